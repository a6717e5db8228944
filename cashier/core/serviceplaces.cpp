/*
 * Maintains the places of the boards and the items they offer, and looks up open orders and
 * customers by name. All boards share one place table, split by `cabe_salon`, whereas an item
 * belongs to a board through a flag column on the item row that the board's policy names. Saving
 * and deleting a place first check that its row still exists, and each write records an audit
 * entry inside the same runSave call. The lookups share two row readers that go by column name, so
 * their queries must deliver the same names.
 */
#include "cashier/core/serviceplaces.h"

#include "shell/core/likepattern.h"
#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/references.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/session.h"

#include "schema/ddl.h"

#include <QSqlQuery>
#include <QVariant>

namespace serviceboard {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }
QString placeTable() { return names().Tbl_G8_mejamakan; }

// Expects the six column names that itemSelect lists; a column added to one has to be added to the
// other.
QList<ItemRow> readItems(QSqlQuery &q)
{
    QList<ItemRow> rows;
    RowReader item(q);
    while (item.next()) {
        ItemRow r;
        r.id = item.integer(QStringLiteral("idbarang"));
        r.kode = item.text(QStringLiteral("kode"));
        r.namabarang = item.text(QStringLiteral("namabarang"));
        r.satuan = item.text(QStringLiteral("satuan"));
        r.hpokok = item.money(QStringLiteral("hpokok"));
        r.hjual2 = item.money(QStringLiteral("hjual2"));
        rows << r;
    }
    return rows;
}

// Ends in a space so that callers can append their WHERE part. The table name is already filled in
// here, so a caller's own `%1` belongs to its appended text alone.
QString itemSelect()
{
    return QStringLiteral("SELECT idbarang, kode, namabarang, satuan, hpokok, hjual2 FROM %1 ").arg(names().Tbl_G5_barang);
}

} // namespace

// `cabe_salon` holds the number of the Mode value, so the restaurant's places are those with 1.
// The other boards' places are not listed, although they share the names savePlace checks against.
QList<PlaceRow> places(TDMInventory &dm, Mode mode)
{
    QSqlQuery q = dm.exec(QStringLiteral("SELECT idmeja, meja, keterangan, jmlkursi FROM %1 WHERE cabe_salon = ? ORDER BY idmeja")
                              .arg(placeTable()),
                          {int(mode)});
    QList<PlaceRow> rows;
    RowReader place(q);
    while (place.next())
        rows << PlaceRow{place.integer(QStringLiteral("idmeja")), place.text(QStringLiteral("meja")),
                         place.text(QStringLiteral("keterangan")), place.integer(QStringLiteral("jmlkursi"))};
    return rows;
}

// A five-letter text with the word "Meja" gives "Meja :: 5 Char"; spaces count as characters, and
// an empty text shows the word alone.
QString charLabel(const QString &word, const QString &text)
{
    if (text.isEmpty())
        return word;
    return QStringLiteral("%1 :: %2 Char").arg(word).arg(text.size());
}

// An id above 0 edits that place, any other adds a new one. The two required texts are checked
// before the save is started, and a text of blanks only counts as missing. Each refusal names the
// input field it concerns.
SaveResult savePlace(TDMInventory &dm, const Session &s, const PlaceValue &v)
{
    if (v.meja.trimmed().isEmpty())
        return SaveResult::refusal(PlaceNameMissing, QStringLiteral("edtKode"));
    if (v.keterangan.trimmed().isEmpty())
        return SaveResult::refusal(PlaceNoteMissing, QStringLiteral("edtNama"));
    const QString taken = v.id > 0 ? PlaceTakenOnEdit : PlaceTaken;
    // Covers what the name query below cannot: two workstations may both find a name free and then
    // both write it. When the unique key on `meja` rejects the second write, this gives the same
    // refusal as the query would. Any other key yields nullopt, which leaves the failure to
    // runSave.
    const auto keyRefusal = [&](const schema::UniqueKey &key) -> std::optional<SaveResult> {
        if (key.is(placeTable(), {QStringLiteral("meja")}))
            return SaveResult::taken(taken, QStringLiteral("edtKode"));
        return std::nullopt;
    };
    return runSave(
        core::DbContext(dm).withSession(s), rights::command::ServiceOrder,
        [&]() -> SaveResult {
            // Another workstation may have deleted the place while it was being edited; the update
            // would then match no row and the change would be lost without a word.
            if (v.id > 0)
                if (std::optional<SaveResult> gone = references::goneRefusal(dm, placeTable(), QStringLiteral("idmeja"), v.id))
                    return *gone;
            // Over all boards: a table and a technician never share a name.
            const QVariant other = dm.scalar(
                QStringLiteral("SELECT idmeja FROM %1 WHERE meja = ? AND idmeja <> ?").arg(placeTable()), {v.meja, v.id});
            // The query leaves out the row being edited, so changing only the note of place 7 does
            // not collide with its own name. An invalid or null value means no other place has the
            // name.
            if (other.isValid() && !other.isNull())
                return SaveResult::taken(taken, QStringLiteral("edtKode"));
            // An edit returns the id it came with, an insert the new one. Only a new place gets
            // its board and 4 seats; an edit writes name and note and leaves both of those as they
            // are.
            qint64 id = v.id;
            if (v.id > 0)
                RowWriter(dm, placeTable()).set("meja", v.meja).set("keterangan", v.keterangan).update("idmeja", v.id);
            else
                id = RowWriter(dm, placeTable())
                         .set("meja", v.meja)
                         .set("keterangan", v.keterangan)
                         .set("jmlkursi", 4)
                         .set("cabe_salon", int(v.mode))
                         .insert();
            auditlog::record(dm, s, v.id > 0 ? QStringLiteral("Edit Meja") : QStringLiteral("Tambah Meja"),
                             QStringLiteral("%1 (%2)").arg(v.meja, policy(v.mode).menuText));
            return SaveResult::saved(id);
        },
        keyRefusal);
}

QString placeDeleteQuestion(const QString &meja)
{
    return QStringLiteral("dan yakin ingin menghapus data %1\r\npada tabel Meja ??").arg(meja) + QStringLiteral("\r\n")
           + QStringLiteral("Tekan Ya Untuk Melanjutkan");
}

SaveResult deletePlace(TDMInventory &dm, const Session &s, int id)
{
    return runSave(core::DbContext(dm).withSession(s), rights::command::ServiceOrder, [&]() -> SaveResult {
        if (std::optional<SaveResult> gone = references::goneRefusal(dm, placeTable(), QStringLiteral("idmeja"), id))
            return *gone;
        // Read before the delete, because the audit entry names the place and the row is gone by
        // then.
        const QString meja = dm.scalar(QStringLiteral("SELECT meja FROM %1 WHERE idmeja = ?").arg(placeTable()), {id}).toString();
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idmeja = ?").arg(placeTable()), {id});
        dm.touch(placeTable());
        auditlog::record(dm, s, QStringLiteral("Hapus Meja"), meja);
        return SaveResult::saved(id);
    });
}

// `suspend` is not tested here, so a suspended item stays listed as long as its flag is set, while
// findItems leaves it out.
QList<ItemRow> boardItems(TDMInventory &dm, Mode mode)
{
    // The flag column comes from the policy, never from outside.
    QSqlQuery q = dm.exec(itemSelect() + QStringLiteral("WHERE %1 = ? ORDER BY namabarang").arg(policy(mode).flagColumn), {true});
    return readItems(q);
}

QList<ItemRow> findItems(TDMInventory &dm, const QString &text)
{
    // The search supplies a condition for the SQL text and a pattern to bind. The condition comes
    // after `suspend = ?`, so the pattern has to be the second bound value.
    const likepattern::Search name = likepattern::search(names().Tbl_G5_barang, QStringLiteral("namabarang"), text, dm.dialect().backend());
    QSqlQuery q = dm.exec(itemSelect() + QStringLiteral("WHERE suspend = ? AND %1 ORDER BY namabarang").arg(name.condition),
                          {false, name.pattern});
    return readItems(q);
}

// Asks for the right to save items, not the one for service orders, because it changes the item's
// own row. Only the flag column of this board's policy is written; taking an item off a board does
// not delete it.
SaveResult setOnBoard(TDMInventory &dm, const Session &s, Mode mode, int idbarang, bool shown)
{
    return runSave(core::DbContext(dm).withSession(s), rights::command::ItemSave, [&]() -> SaveResult {
        RowWriter(dm, names().Tbl_G5_barang).set(policy(mode).flagColumn, shown).update("idbarang", idbarang);
        auditlog::record(dm, s, shown ? QStringLiteral("Item Paket") : QStringLiteral("Hapus Item Paket"),
                         QStringLiteral("Barang %1 (%2)").arg(idbarang).arg(policy(mode).menuText));
        return SaveResult::saved(idbarang);
    });
}

// Rows of idpembeli, nama and idpenjualan.
static QList<OpenOrder> readOrders(QSqlQuery &q)
{
    // Both searches below end here, which is why each delivers its name as `nama` and has an
    // `idpenjualan` column.
    QList<OpenOrder> rows;
    RowReader order(q);
    while (order.next())
        rows << OpenOrder{order.integer(QStringLiteral("idpembeli")), order.text(QStringLiteral("nama")),
                          order.integer(QStringLiteral("idpenjualan"))};
    return rows;
}

// Matches the typed text anywhere in the order's name, so "ud" finds "Budi"; an empty text lists
// the board's unpaid orders that have a name. `nojual` is that name, renamed to `nama` for
// readOrders.
QList<OpenOrder> findOpenOrders(TDMInventory &dm, Mode mode, const QString &text)
{
    QSqlQuery q = dm.exec(QStringLiteral("SELECT idpembeli, nojual AS nama, idpenjualan FROM %1 WHERE sudah_bayar = ? AND cabe_salon = ? "
                                         "AND nojual LIKE ? ORDER BY nojual, idpenjualan")
                              .arg(names().Tbl_G8_jual_Resto),
                          {false, int(mode), QLatin1Char('%') + text + QLatin1Char('%')});
    return readOrders(q);
}

// A customer found here has no order attached, so `idpenjualan` is a constant 0.
QList<OpenOrder> findCustomers(TDMInventory &dm, const QString &text)
{
    const likepattern::Search name = likepattern::search(names().Tbl_G4_pembeli_1, QStringLiteral("nama"), text, dm.dialect().backend());
    QSqlQuery q = dm.exec(QStringLiteral("SELECT idpembeli, nama, 0 AS idpenjualan FROM %1 WHERE %2 ORDER BY nama, idpembeli")
                              .arg(names().Tbl_G4_pembeli_1, name.condition),
                          {name.pattern});
    return readOrders(q);
}

} // namespace serviceboard
