#include "shell/ui/frmpathdb.h"

#include "shell/core/apppaths.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmPathDB::TfrmPathDB(QWidget *parent) : TPathDBFolderDialog(parent)
{
    setObjectName(QStringLiteral("frmPathDB"));
    setWindowTitle(QStringLiteral("Setting Data"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    auto *main = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    edtDB = addFolderInput(this, grid, 0, "edtDB", QStringLiteral("Letak Database"));
    edtPriv = addFolderInput(this, grid, 1, "edtPriv", QStringLiteral("Folder Priv"));
    grid->addWidget(new QLabel(QStringLiteral("Awalan Komputer"), this), 2, 0);
    edtAwalan = new QLineEdit(this);
    edtAwalan->setObjectName(QStringLiteral("edtAwalan"));
    edtAwalan->setMaxLength(1);
    edtAwalan->setMaximumWidth(40);
    edtAwalan->setToolTip(QStringLiteral("Awalan Nota "));
    grid->addWidget(edtAwalan, 2, 1, Qt::AlignLeft);
    main->addLayout(grid);
    btnSimpan = entryButton(this, QStringLiteral("btnSimpan"), QStringLiteral("Simpan"));
    main->addWidget(btnSimpan, 0, Qt::AlignRight);
    connect(btnSimpan, &QPushButton::clicked, this, &TfrmPathDB::btnSimpanClick);

    const Settings s;
    edtDB->setText(s.file().readString(QStringLiteral("Setting"), QStringLiteral("db")));
    edtPriv->setText(s.file().readString(QStringLiteral("Setting"), QStringLiteral("priv")));
    edtAwalan->setText(s.file().readString(QStringLiteral("Setting"), QStringLiteral("Awalan")));

    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmPathDB::btnSimpanClick()
{
    if (!foldersGiven({{edtDB, QStringLiteral("Folder Database yang Anda pilih tidak ada")},
                       {edtPriv, QStringLiteral("Folder Priv yang Anda pilih tidak ada")}}))
        return;
    if (edtAwalan->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Awalan No Nota belum di isi"), edtAwalan);
        return;
    }
    if (!confirmed(QStringLiteral("Anda yakin ingin mengubah letak file database?")))
        return;
    // A settings file that does not take them would start the program on the old folder.
    if (!writeSettings({{keys::Db, edtDB->text()}, {keys::Priv, edtPriv->text()}, {keys::AwalanNota, edtAwalan->text()}}))
        return;
    // Whether the main program could be started is not the setup program's concern: the
    // settings are written, and the user starts it by hand if it did not come up.
    seams::desktop().startProgram(apppaths::appFolder() + QStringLiteral("inventory"), {});
    accept();
}
