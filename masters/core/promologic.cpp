/*
 * Stores, reads and removes the gift terms of supplier promotions and the single shopping-points
 * rule, and builds the statements and totals that go with them. Writes run inside runSave() under
 * the SupplierSave right; the two saves delete the earlier rows first and then insert one. Items
 * belong to a promotion through promo_idsup in Tbl_G5_barang, which the lists and totals filter on
 * and deletePromo() clears.
 */
#include "masters/core/promologic.h"

#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QSqlQuery>

namespace promo {

namespace {

const schema::TableNames &tables() { return schema::tableNames(); }

} // namespace

QString defaultGiftText() { return QStringLiteral("Voucher 5000"); }

// Sorts by idsuppromo descending and reads just the first row: with rows 4 and 9 for a supplier,
// the terms of 9 come back. No row gives nullopt, which is distinct from stored amounts of zero.
std::optional<Terms> latestTerms(const QSqlDatabase &db, qint64 idsupplier)
{
    QSqlQuery q = schema::exec(db,
                               QStringLiteral("SELECT belanja_min, nilai_hadiah, ket_hadiah FROM %1 WHERE idsupplier = ? "
                                              "ORDER BY idsuppromo DESC")
                                   .arg(tables().Tbl_G3_supplier_promo),
                               {idsupplier});
    RowReader row(q);
    if (!row.next())
        return std::nullopt;
    return Terms{row.money(QStringLiteral("belanja_min")), row.money(QStringLiteral("nilai_hadiah")),
                 row.text(QStringLiteral("ket_hadiah"))};
}

// The code is tested before the name, so with both missing the code's text is returned. Blanks
// alone count as missing.
QString checkSupplier(const SupplierPromo &p)
{
    if (p.kode.trimmed().isEmpty())
        return QStringLiteral("Kode Supplier belum diisi");
    if (p.nama.trimmed().isEmpty())
        return QStringLiteral("Nama Supplier belum diisi");
    return QString();
}

SaveResult saveSupplierPromo(TDMInventory &dm, const Session &session, const SupplierPromo &p)
{
    return runSave(core::DbContext(dm).withSession(session), rights::command::SupplierSave, [&] {
        // Checked before the DELETE, so a refusal for a missing code or name touches no row.
        const QString problem = checkSupplier(p);
        if (!problem.isEmpty())
            return SaveResult::refusal(problem);
        const QString table = tables().Tbl_G3_supplier_promo;
        // Keyed by supplier, not by idsuppromo: however many rows the supplier had, one remains.
        // An idsuppromo read before the save no longer names a row afterwards.
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idsupplier = ?").arg(table), {p.idsupplier});
        const qint64 id = RowWriter(dm, table)
                              .set("kode", p.kode)
                              .set("nama", p.nama)
                              .set("alamat1", p.alamat1)
                              .set("kota", p.kota)
                              .set("kodepos", p.kodepos)
                              .set("telpon", p.telpon)
                              .set("fax", p.fax)
                              .set("belanja_min", p.belanjaMin)
                              .set("nilai_hadiah", p.nilaiHadiah)
                              .set("ket_hadiah", p.ketHadiah)
                              .set("idsupplier", p.idsupplier)
                              .insert();
        return SaveResult::saved(id);
    });
}

SaveResult deletePromo(TDMInventory &dm, const Session &session, qint64 idsuppromo, qint64 idsupplier)
{
    return runSave(core::DbContext(dm).withSession(session), rights::command::SupplierSave, [&] {
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idsuppromo = ?").arg(tables().Tbl_G3_supplier_promo), {idsuppromo});
        // The marks hold the supplier's id, not the promotion's, so idsupplier must be the owner
        // of idsuppromo; another id would clear the marks of a different supplier's items.
        dm.exec(QStringLiteral("UPDATE %1 SET promo_idsup = 0, promo_supplier = 0 WHERE promo_idsup = ?")
                    .arg(tables().Tbl_G5_barang),
                {idsupplier});
        return SaveResult::saved(idsuppromo);
    });
}

QString deleteQuestion(const QString &kode)
{
    return QStringLiteral("Anda yakin ingin menghapus\r\nPromo Supplier %1 ??").arg(kode);
}

BoundStatement promotions() { return {QStringLiteral("SELECT * FROM %1").arg(tables().Tbl_G3_supplier_promo), {}}; }

// Rows sharing a code fold into one. Two rows with hpokok 8000 and 9000, both with hjual 10000,
// give hbeli 9000, hjual 10000 and laba 2000 + 1000 = 3000: laba adds up the rows and is not the
// difference of the two prices shown.
BoundStatement promoItems(qint64 idsupplier)
{
    return {QStringLiteral("SELECT kode, MAX(namabarang) AS namabarang, MAX(hpokok) AS hbeli, MAX(hjual) AS hjual, "
                           "SUM(hjual - hpokok) AS laba FROM %1 WHERE promo_idsup = ? GROUP BY kode")
                .arg(tables().Tbl_G5_barang),
            {idsupplier}};
}

ItemTotals promoItemTotals(const QSqlDatabase &db, qint64 idsupplier)
{
    QSqlQuery q = schema::exec(db,
                               QStringLiteral("SELECT SUM(hjual) AS hjual, SUM(hjual - hpokok) AS laba FROM %1 WHERE promo_idsup = ?")
                                   .arg(tables().Tbl_G5_barang),
                               {idsupplier});
    ItemTotals t;
    RowReader sums(q);
    if (sums.next()) {
        t.hjual = sums.money(QStringLiteral("hjual"));
        t.laba = sums.money(QStringLiteral("laba"));
    }
    return t;
}

QString footerText(Money amount) { return amount.toDisplay(2) + QStringLiteral("  "); }

SaveResult savePointsRule(TDMInventory &dm, const Session &session, const PointsRule &rule)
{
    return runSave(core::DbContext(dm).withSession(session), rights::command::SupplierSave, [&] {
        const QString table = tables().Tbl_G8_belanja_poin;
        // No WHERE: the table is emptied so that one rule remains, which pointsRule() needs
        // because it takes the first row without an ORDER BY.
        dm.exec(QStringLiteral("DELETE FROM %1").arg(table));
        RowWriter(dm, table)
            .set("point_belanja", rule.minimalBelanja)
            .set("nilai_pont", rule.nilaiPoint)
            .set("jml_point", rule.poin)
            .insert();
        return SaveResult::saved();
    });
}

std::optional<PointsRule> pointsRule(const QSqlDatabase &db)
{
    QSqlQuery q = schema::exec(
        db, QStringLiteral("SELECT point_belanja, nilai_pont, jml_point FROM %1").arg(tables().Tbl_G8_belanja_poin));
    RowReader row(q);
    if (!row.next())
        return std::nullopt;
    return PointsRule{row.money(QStringLiteral("point_belanja")), row.money(QStringLiteral("nilai_pont")),
                      row.integer(QStringLiteral("jml_point"))};
}

} // namespace promo
