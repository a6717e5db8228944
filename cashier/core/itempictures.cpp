/*
 * Reads and replaces the single picture row of an item in the item photo table. Saving turns the
 * framed picture into a JPEG, swaps the row and records the change in the audit log; loading
 * decodes the stored bytes again.
 */
#include "cashier/core/itempictures.h"

#include "masters/core/photoimage.h"
#include "pos/core/tillfiles.h"
#include "schema/tablenames.h"
#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

#include <QSqlQuery>

namespace itempictures {

namespace {
QString table() { return schema::tableNames().Tbl_G5_barangfoto; }
} // namespace

Picture load(TDMInventory &dm, qint64 idbarang)
{
    Picture out;
    // The column idanggota holds the item's id in this table, so the idbarang is bound to it here
    // and in save.
    QSqlQuery q = dm.exec(QStringLiteral("SELECT foto, keterangan FROM %1 WHERE idanggota = ?").arg(table()), {idbarang});
    RowReader row(q);
    if (!row.next())
        return out;
    out.note = row.text(QStringLiteral("keterangan"));
    // A picture that cannot be read leaves the box empty, without a message.
    out.image = photo::fromJpeg(row.value(QStringLiteral("foto")).toByteArray());
    return out;
}

SaveResult save(TDMInventory &dm, const Session &s, qint64 idbarang, const QImage &picture, const QString &note)
{
    const QByteArray jpeg = photo::toJpeg(tillfiles::framedLogo(picture));
    return runSave(core::DbContext(dm).withSession(s), rights::command::ServiceOrder, [&]() -> SaveResult {
        // Deleting first serves a first picture and a replacement alike; without it an insert
        // would leave two rows, and load reads only the first.
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idanggota = ?").arg(table()), {idbarang});
        RowWriter(dm, table()).set("idanggota", idbarang).set("foto", jpeg).set("keterangan", note).insert();
        auditlog::record(dm, s, QStringLiteral("Gambar Barang"), QStringLiteral("Gambar barang %1 diganti").arg(idbarang));
        return SaveResult::saved(idbarang);
    });
}

} // namespace itempictures
