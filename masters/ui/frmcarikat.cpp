/*
 * Searches the categories, opens the category dialog to add or edit one, and sends the listed
 * categories to the online database. The base search form asks this class for its statements and
 * columns, and the dialog reports back through showName, which relists by name. The send goes
 * through a rights check, a connection and a question, in that order, and each can end it.
 */
#include "masters/ui/frmcarikat.h"

#include "schema/sqlexec.h"
#include "shell/core/rights.h"

#include "masters/core/categorylogic.h"
#include "masters/core/categoryupload.h"
#include "masters/ui/frmtambahmasterkategori.h"
#include "shell/ui/formwidgets.h"

#include "shell/core/dminventory.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/windowopeners.h"

#include <QMenu>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

// The values are placed by position, so their order must stay that of the members of UploadRow:
// id, name, code.
category::UploadRow categoryOf(const QSqlRecord &row)
{
    return {row.value(QStringLiteral("idkategori")).toLongLong(), row.value(QStringLiteral("namakategori")).toString(),
            row.value(QStringLiteral("kdkat")).toString()};
}

} // namespace

TfrmCariKat::TfrmCariKat(QWidget *parent) : TfrmCariBase(parent)
{
    setObjectName(QStringLiteral("frmCariKat"));
    TransferOnline = pmGrid->addAction(QStringLiteral("Transfer Online"));
    TransferOnline->setObjectName(QStringLiteral("TransferOnline"));
    connect(TransferOnline, &QAction::triggered, this, &TfrmCariKat::TransferOnlineClick);
}

BoundStatement TfrmCariKat::listStatement() const { return category::allCategories(); }

BoundStatement TfrmCariKat::searchStatement(int keyIndex, const QString &text) const
{
    // Key 0 searches by code; any other key searches by name.
    return category::searchCategories(keyIndex == 0 ? category::SearchField::Kode : category::SearchField::Nama, text);
}

QList<QPair<QString, QString>> TfrmCariKat::gridColumns() const
{
    return {{QStringLiteral("kdkat"), QStringLiteral("Kode")}, {QStringLiteral("namakategori"), QStringLiteral("Kategori")}};
}

// The code is ignored: the list shows the categories that carry the name.
void TfrmCariKat::showName(const QString &, const QString &name) { openRows(category::categoriesNamed(name)); }

void TfrmCariKat::runDialog(const QString &caption, const QString &mode, const QSqlRecord &row)
{
    auto *dialog = new TfrmTambahMasterKategori;
    dialog->setWindowTitle(caption);
    dialog->Mode = mode;
    dialog->OpenedFrom = QStringLiteral("Cari");
    // An empty record means a new category: the boxes and RecordId are left as the dialog made
    // them.
    if (!row.isEmpty()) {
        const category::UploadRow category = categoryOf(row);
        dialog->RecordId = QString::number(category.id);
        dialog->edtNama->setText(category.name);
        dialog->edtKode->setText(category.code);
    }
    // Connected before the dialog runs, because its relist requests arrive while it is still open.
    connect(dialog, &TfrmTambahMasterKodeNama::relistRequested, this, &TfrmCariKat::showName);
    openers::runModal(dialog);
    delete dialog;
}

void TfrmCariKat::btnTambahClick()
{
    runDialog(QStringLiteral("Tambah Master Kategori"), QStringLiteral("Tambah"), QSqlRecord());
}

void TfrmCariKat::btnEditClick()
{
    const QSqlRecord row = currentRecord();
    if (row.isEmpty())
        return;
    runDialog(QStringLiteral("Edit Master Kategori"), QStringLiteral("Edit"), row);
}

void TfrmCariKat::TransferOnlineClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // The rows come from the list on screen, so a search done before narrows what is sent.
    QList<category::UploadRow> rows;
    for (int r = 0; r < qryCari->rowCount(); ++r)
        rows.append(categoryOf(qryCari->record(r)));
    const core::DbContext session = core::DbContext(*dm).withSession(ui::contextOf(this).session);
    // An operator the send would refuse is told so before he is asked whether to send.
    try {
        if (const std::optional<SaveResult> no = rights::refused(session, rights::command::CategoryUpload)) {
            seams::warning(no->message, QStringLiteral("Peringatan"));
            return;
        }
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    category::CategoryUpload upload(dm->ZConnection1);
    QString error;
    // The connection is made before the question, so the user does not confirm a send that cannot
    // start.
    if (!upload.connect(&error)) {
        seams::error(category::CategoryUpload::failureText(error));
        return;
    }
    if (!askYesNo(QStringLiteral("Yakin Ingin Mengirim Data Barang"), QStringLiteral("Informasi"), MsgIcon::Question))
        return;
    // The callback shows the running number in the window title while the send works.
    const category::UploadResult result = ui::whileWaiting(
        [&] { return upload.send(session, rows, [this](int number) { setWindowTitle(QString::number(number)); }); });
    if (!result.ok)
        seams::error(result.message());
}
