#include "shell/ui/frmpathdbsalin.h"

#include "shell/ui/admindialog.h"
#include "shell/ui/confirmationdialog.h"
#include "shell/core/dbcopy.h"
#include "shell/core/dminventory.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

bool TPathDBFolderDialog::confirmed(const QString &question)
{
    return ConfirmationDialog(question, DialogKind::Confirmation, {DialogButton::Ok, DialogButton::Cancel},
                              {QStringLiteral("Ya"), QStringLiteral("Tidak")}, QStringLiteral("Peringatan"))
           == mrOk;
}

namespace {

const QString FolderQuestion = QStringLiteral("Anda yakin ingin mengubah Setting Folder  Synchronize ?");
const QString MissingDatabase = QStringLiteral("Folder Database yang Anda pilih tidak ada");
const QString MissingDownload = QStringLiteral("Folder Download yang Anda pilih tidak ada");

} // namespace

// --- Shared ----------------------------------------------------------------------------------

TPathDBFolderDialog::TPathDBFolderDialog(QWidget *parent) : TEntryDialog(parent) { move(535, 56); }

QLineEdit *TPathDBFolderDialog::addFolderInput(QWidget *owner, QGridLayout *grid, int row, const char *name,
                                               const QString &caption)
{
    auto *label = new QLabel(caption, owner);
    auto *edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(320);
    auto *choose = new QToolButton(owner);
    choose->setObjectName(QString::fromLatin1(name) + QStringLiteral("Browse"));
    choose->setText(QStringLiteral("..."));
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(choose, row, 2);
    connect(choose, &QToolButton::clicked, this, [edit, caption] {
        const QString folder = seams::fileDialogs().existingFolder(caption.trimmed(), edit->text());
        if (!folder.isEmpty())
            edit->setText(folder);
    });
    return edit;
}

bool TPathDBFolderDialog::foldersGiven(const QList<std::pair<QLineEdit *, QString>> &inputs)
{
    QList<dbcopy::FolderInput> checks;
    for (const auto &[edit, missing] : inputs)
        checks << dbcopy::FolderInput{edit->text(), missing};
    if (const std::optional<dbcopy::FolderFault> fault = dbcopy::checkFolders(checks)) {
        refuse(fault->text, inputs.at(fault->index).first);
        return false;
    }
    return true;
}

bool TPathDBFolderDialog::confirmFolders(const QList<std::pair<QLineEdit *, QString>> &inputs)
{
    return foldersGiven(inputs) && confirmed(FolderQuestion);
}

void TPathDBFolderDialog::refuse(const QString &text, QLineEdit *input)
{
    seams::messages().show(text, QStringLiteral("Pesan"), MsgIcon::Error, Settings().color(keys::Grid, QColor()));
    if (input->isVisible())
        input->setFocus();
}

bool TPathDBFolderDialog::writeSettings(const QList<std::pair<TextKey, QString>> &values)
{
    const Settings s;
    for (const auto &[key, value] : values) {
        if (!s.write(key, value)) {
            seams::error(s.notWrittenText(QStringLiteral("Setting folder")));
            return false;
        }
    }
    return true;
}

void TPathDBFolderDialog::tellCopy(const dbcopy::Report &report)
{
    if (report.ok())
        seams::info(QStringLiteral("Berhasil Diproses"), QStringLiteral("Informasi"));
    else
        seams::messages().show(report.failureText(), QStringLiteral("Informasi"), MsgIcon::Error);
}

// --- Copy Database -----------------------------------------------------------------------------

TfrmPathDBSalin::TfrmPathDBSalin(QWidget *parent) : TPathDBFolderDialog(parent)
{
    setObjectName(QStringLiteral("frmPathDBSalin"));
    auto *main = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Salin Data Master Server ke Client"), this);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    main->addWidget(heading);
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("mmo1"));
    memo->setReadOnly(true);
    memo->setPlainText(QStringLiteral("1. Pilih Database Local Site\n"
                                      "2. Letakan File yang di copy pada Simpan Folder Baru \n"
                                      "3. Kemudian Simpan Setting Folder\n"
                                      "4. Klik Copy Database Master "));
    memo->setMaximumHeight(90);
    main->addWidget(memo);

    auto *group = new QGroupBox(QStringLiteral("Database"), this);
    group->setObjectName(QStringLiteral("grpDatabase"));
    auto *grid = new QGridLayout(group);
    edtDB = addFolderInput(group, grid, 0, "edtDB", QStringLiteral("Database Local Site"));
    DirectoryDownload = addFolderInput(group, grid, 1, "DirectoryDownload", QStringLiteral("Simpan Folder Baru "));
    // Carried, not shown: the private and upload folders of the settings file.
    edtPriv = new QLineEdit(group);
    edtPriv->setObjectName(QStringLiteral("edtPriv"));
    edtPriv->hide();
    DirectoryUpload = new QLineEdit(group);
    DirectoryUpload->setObjectName(QStringLiteral("DirectoryUpload"));
    DirectoryUpload->hide();
    dxButton1 = entryButton(group, QStringLiteral("dxButton1"), QStringLiteral("Simpan Setting Folder"));
    btn1 = entryButton(group, QStringLiteral("btn1"), QStringLiteral("Copy Database Master "));
    btn1->setToolTip(QStringLiteral("Copy Database Master Ke Folder Tujuan"));
    grid->addWidget(dxButton1, 2, 1, Qt::AlignLeft);
    grid->addWidget(btn1, 3, 1, Qt::AlignLeft);
    main->addWidget(group);

    connect(dxButton1, &QPushButton::clicked, this, &TfrmPathDBSalin::dxButton1Click);
    connect(btn1, &QPushButton::clicked, this, &TfrmPathDBSalin::btn1Click);

    // FormCreate.
    const Settings s;
    edtDB->setText(s.text(keys::Db));
    edtPriv->setText(s.text(keys::Priv));
    DirectoryUpload->setText(s.text(keys::UploadNota));
    DirectoryDownload->setText(s.text(keys::DbLokal));
    setWindowTitle(QStringLiteral("Backup sebelumnya :: ") + s.text(keys::DbBackup));
}

void TfrmPathDBSalin::dxButton1Click()
{
    if (!confirmFolders({{edtDB, MissingDatabase},
                         {edtPriv, QStringLiteral("Folder Priv yang Anda pilih tidak ada")},
                         {DirectoryUpload, QStringLiteral("Folder Upload yang Anda pilih tidak ada")},
                         {DirectoryDownload, MissingDownload}}))
        return;
    if (!writeSettings({{keys::Db, edtDB->text().trimmed()},
                        {keys::Priv, edtPriv->text().trimmed()},
                        {keys::DbLokal, DirectoryDownload->text().trimmed()}}))
        return;
    accept();
}

void TfrmPathDBSalin::btn1Click()
{
    if (!confirmed(QStringLiteral("Anda yakin ingin Copy Data Master ?")))
        return;
    tellCopy(ui::whileWaiting([&] {
        return dbcopy::copyFolders(edtDB->text().trimmed(), DirectoryDownload->text().trimmed(), dbcopy::masterTables());
    }));
}

// --- Synchronize Harga Grosir --------------------------------------------------------------------

TfrmPathDBSalinCasche::TfrmPathDBSalinCasche(QWidget *parent) : TPathDBFolderDialog(parent)
{
    setObjectName(QStringLiteral("frmPathDBSalinCasche"));
    setWindowTitle(QStringLiteral("Synchronize Harga Grosir"));
    auto *main = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Synchronize Harga Grosir"), this);
    group->setObjectName(QStringLiteral("grpSynchronize"));
    auto *grid = new QGridLayout(group);
    edtDB = addFolderInput(group, grid, 0, "edtDB", QStringLiteral("Database Local Site"));
    DirectoryDownload = addFolderInput(group, grid, 1, "DirectoryDownload", QStringLiteral("Folder Synchronize"));
    dxButton1 = entryButton(group, QStringLiteral("dxButton1"), QStringLiteral("Simpan Setting Folder"));
    dxButton2 = entryButton(group, QStringLiteral("dxButton2"), QStringLiteral("Proses Synchronize"));
    grid->addWidget(dxButton1, 2, 1, Qt::AlignLeft);
    grid->addWidget(dxButton2, 3, 1, Qt::AlignLeft);
    main->addWidget(group);

    connect(dxButton1, &QPushButton::clicked, this, &TfrmPathDBSalinCasche::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &TfrmPathDBSalinCasche::dxButton2Click);

    const Settings s;
    edtDB->setText(s.text(keys::Db));
    DirectoryDownload->setText(s.text(keys::LetakProg));
}

void TfrmPathDBSalinCasche::dxButton1Click()
{
    // The window is the till's, the folders are the workstation's: only the settings right
    // rewrites them, as it does the database copy beside it.
    const AppContext context = ui::contextOf(this);
    if (context.dm) {
        if (const std::optional<SaveResult> no =
                rights::commandRefusal(context.dm->db(), context.session, rights::command::FolderSettings)) {
            ui::showSave(this, *no, QString());
            return;
        }
    }
    if (!confirmFolders({{edtDB, MissingDatabase}, {DirectoryDownload, MissingDownload}}))
        return;
    if (!writeSettings({{keys::Db, edtDB->text().trimmed()}, {keys::LetakProg, DirectoryDownload->text().trimmed()}}))
        return;
    accept();
}

void TfrmPathDBSalinCasche::dxButton2Click()
{
    // The till's own synchronisation of the wholesale prices: from the database the program
    // works on, whatever "Database Local Site" holds, to the synchronisation folder.
    const AppContext context = ui::contextOf(this);
    dbcopy::Report report;
    if (context.dm)
        report = ui::whileWaiting([&] { return dbcopy::syncPrices(*context.dm, context.session, DirectoryDownload->text()); });
    else
        report.fatal = QStringLiteral("Database tidak terbuka");
    tellCopy(report);
}
