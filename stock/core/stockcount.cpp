/*
 * Builds the queries a stock count needs and stores a finished count. saveStockCount first makes
 * the checks that need no database, then works inside runSave: it locks the items, inserts the
 * header and handles the lines one after the other. For each counted line StockRecords::setCounted
 * replaces the stock and returns the quantity it found, from which the detail row and the card row
 * both take their difference. The header has to be inserted before the lines, because its id is
 * stored in each detail row and forms the document number on the card.
 */
#include "stock/core/stockcount.h"
#include "schema/ddl.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "stock/core/stockrecords.h"

#include <QSqlQuery>
#include <cmath>

namespace stock {

namespace {
const schema::TableNames &names() { return schema::tableNames(); }
}

// Count 42 becomes "SO42"; the save uses this text as the card rows' nobukti and in the audit
// entry.
QString countDocument(qint64 id) { return QStringLiteral("SO") + QString::number(id); }

QList<Warehouse> countWarehouses(core::DbContext db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT idgudang, namagudang FROM %1 ORDER BY idgudang").arg(names().Tbl_G6_gudang));
    QList<Warehouse> out;
    RowReader row(q);
    while (row.next())
        out << Warehouse{row.integer(QStringLiteral("idgudang")), row.text(QStringLiteral("namagudang"))};
    return out;
}

// BETWEEN includes both ends, so the same date bound to :TGL1 and :TGL2 lists that one day. The
// text sets no order of its own.
QString countListSql()
{
    const schema::TableNames &n = names();
    return QStringLiteral("SELECT s.id, s.tanggal, s.jam, s.namarak, s.idoperator, o.Nama AS nama FROM %1 s "
                          "LEFT OUTER JOIN %2 o ON o.IDOperator = s.idoperator "
                          "WHERE s.tanggal BETWEEN :TGL1 AND :TGL2")
        .arg(n.Tbl_G6_stockop, n.Tbl_G1_op);
}

// The inner join leaves out a line whose item no longer has a row in the item table.
QString countLinesSql()
{
    const schema::TableNames &n = names();
    return QStringLiteral("SELECT b.kode, b.namabarang, d.jmllama, d.selisih, d.jmlbaru, d.idbarang FROM %1 d "
                          "JOIN %2 b ON b.idbarang = d.idbarang WHERE d.id = ? ORDER BY b.namabarang")
        .arg(n.Tbl_G6_stockopdtl, n.Tbl_G5_barang);
}

// Finds the item by code and sums its stock in warehouse `w`; no match and more than one match
// both give an empty result.
std::optional<CountItem> findCountItem(core::DbContext db, int w, const QString &kode)
{
    // The warehouse test stands in the join, not in WHERE, where it would drop items without a
    // stock row in that warehouse. It also puts the placeholder for `w` ahead of the one for the
    // code, which is the order of the bound values. The separate NULL test on jenis is needed
    // because NULL <> 'Jasa' is not true in SQL and would hide items without a kind.
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.idbarang, b.kode, b.namabarang, b.satuan, k.namakategori, COALESCE(SUM(m.jumlah), 0) AS stok "
                                         "FROM %1 b LEFT OUTER JOIN %2 k ON k.idkategori = b.idkategori "
                                         "LEFT OUTER JOIN %3 m ON m.idbarang = b.idbarang AND m.idgudang = ? "
                                         "WHERE %4 AND (b.jenis IS NULL OR b.jenis <> 'Jasa') "
                                         "GROUP BY b.idbarang, b.kode, b.namabarang, b.satuan, k.namakategori")
                              .arg(names().Tbl_G5_barang, names().Tbl_G5_kategori, names().Tbl_G6_mbarang_1,
                                   schema::nameMatch(QStringLiteral("b.kode"), db.dialect().backend())),
                          {w, schema::nameValue(kode, db.dialect().backend())});
    RowReader row(q);
    if (!row.next())
        return std::nullopt;
    // Filled before the next row is asked for, since the reader then leaves this one.
    CountItem item{row.integer(QStringLiteral("idbarang")), row.text(QStringLiteral("kode")),
                   row.text(QStringLiteral("namabarang")), row.text(QStringLiteral("satuan")),
                   row.text(QStringLiteral("namakategori")), row.real(QStringLiteral("stok"))};
    if (row.next())   // the same code on two items: not one item
        return std::nullopt;
    return item;
}

// The checks run in a fixed order and the first that fails decides the message and the field named
// in the refusal; nothing has been written by then.
SaveResult saveStockCount(TDMInventory &dm, const Session &s, const StockCount &count)
{
    const QString rack = count.rack.trimmed();
    if (rack.isEmpty())
        return SaveResult::refusal(RackMissingText, QStringLiteral("edtNamaRak"));
    if (count.idgudang <= 0)
        return SaveResult::refusal(QString(), QStringLiteral("cbGudang"));
    // The first row stands for the whole grid: without an item there the count is refused as
    // empty, whatever rows follow.
    if (count.lines.isEmpty() || count.lines.first().idbarang <= 0)
        return SaveResult::refusal(CountEmptyText, QStringLiteral("grid"));
    // A typed 0 is a count and an empty cell is not, so a grid with a single 0 passes while one
    // with only empty cells is refused.
    bool anyCounted = false;
    for (const CountLine &line : count.lines) {
        anyCounted = anyCounted || (line.idbarang > 0 && line.counted.has_value());
        // A count of NaN or infinity would make the item's stock a figure no sum recovers from.
        if (line.idbarang > 0 && line.counted && !std::isfinite(*line.counted))
            return SaveResult::refusal(QStringLiteral("Jml Opname %1 bukan angka yang benar").arg(line.kode),
                                       QStringLiteral("grid"));
        // Nor can it be below zero, or hold more than a quantity: the item's total, a sum over
        // its warehouses, would lose the other warehouses' stock beside it for good.
        if (line.idbarang > 0 && line.counted && *line.counted < 0)
            return SaveResult::refusal(CountNegativeText, QStringLiteral("grid"));
        // Tested here so that Quantity::fromDouble inside the transaction meets only figures
        // within its range.
        if (line.idbarang > 0 && line.counted && !Quantity::tryFromDouble(*line.counted))
            return SaveResult::refusal(quantityRangeRefusal(), QStringLiteral("grid"));
    }
    if (!anyCounted)
        return SaveResult::refusal(CountEmptyText, QStringLiteral("grid"));

    return runSave(core::DbContext(dm).withSession(s), rights::command::StockCount, [&]() -> SaveResult {
        QList<int> items;
        for (const CountLine &line : count.lines)
            items << line.idbarang;
        // The ids go in as they stand: lockPresentItems drops those of 0 or less, removes
        // duplicates and sorts the rest. The ascending order lets two saves that share items wait
        // for each other instead of deadlocking. Items of rows without a count are locked too.
        StockRecords(dm).lockItems(items);
        const qint64 id = RowWriter(dm, names().Tbl_G6_stockop)
                              .set(QStringLiteral("tanggal"), count.tanggal)
                              .set(QStringLiteral("jam"), count.jam)
                              .set(QStringLiteral("idoperator"), s.operatorId)
                              .set(QStringLiteral("namarak"), rack)
                              .insert();
        const QString document = countDocument(id);
        StockRecords records(dm);
        // An item listed twice is counted twice, and the last count stands. With 10 in stock and
        // counts of 8 and then 5, the second pass finds 8, so the differences are -2 and -3 and
        // still add up to the whole change of -5.
        for (const CountLine &line : count.lines) {
            if (line.idbarang <= 0 || !line.counted)
                continue;
            const Quantity counted = Quantity::fromDouble(*line.counted);
            // Measured now, inside the transaction: what was sold while the count was open
            // is part of the difference, and the card rows keep adding up to the stock.
            const Quantity before = records.setCounted(count.idgudang, line.idbarang, counted);
            // Counted minus previous: 12 in stock and 10 counted give -2, a movement out of stock
            // on the card. Subtracting as Quantity keeps the result to four decimals, without the
            // rounding remainders of doubles.
            const Quantity difference = counted - before;
            RowWriter(dm, names().Tbl_G6_stockopdtl)
                .set(QStringLiteral("id"), id)
                .set(QStringLiteral("idbarang"), line.idbarang)
                .set(QStringLiteral("selisih"), difference.toDouble())
                .set(QStringLiteral("jmllama"), before.toDouble())
                .set(QStringLiteral("jmlbaru"), counted.toDouble())
                .set(QStringLiteral("namarakdet"), rack)
                .insert();
            // A count that matches the stock still gets its detail row and a card row with 0.
            // writeCard stores this side even when the stock card option is off. The document and
            // party stay unset, as a count has no columns for them.
            CardRow card;
            card.side = CardSide::StockCount;
            card.idbarang = line.idbarang;
            card.nobukti = document;
            card.tanggal = count.tanggal;
            card.keterangan = QStringLiteral("Stok Opname");
            card.namabarang = line.namabarang;
            card.kode = line.kode;
            card.pc = difference.toDouble();
            records.writeCard(card);
        }
        auditlog::record(dm, s, QStringLiteral("Stok Opname"), document + QStringLiteral(" ") + rack);
        return SaveResult::saved(id);
    });
}

} // namespace stock
