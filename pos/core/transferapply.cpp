/*
 * Brings the received transfer lines whose postedstok is still false into a warehouse's stock.
 * Codes without an item come first: createNewItems() makes items of them, and applyStock() refuses
 * while one is left. applyStock() then marks each line, adds its quantity and writes its stock
 * card. The same two queries feed the lists shown through read() and the saves, which run them
 * again inside runSave() and so do not depend on what a window read earlier.
 */
#include "pos/core/transferapply.h"
#include "shell/core/helpers.h"

#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "stock/core/stockrecords.h"

namespace transferapply {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }

QList<KnownLine> knownLines(core::DbContext db, int warehouse)
{
    // The inner join on the stock table needs a row for the item in this warehouse. A line whose
    // item has none is missing here and, as its code is known, from newCodes() too; it stays
    // unposted until such a row exists.
    QSqlQuery q = db.exec(QStringLiteral("SELECT k.idkirim, k.notabeli, b.idbarang, b.kode AS kode_lokal, "
                                         "b.namabarang AS namabarang_lokal, s.jumlah AS stok, "
                                         "k.namabarang AS namabarang_kirim, k.nett AS jml_kirim, "
                                         "k.hargakg AS hbeli_baru, k.totalharga AS hjual_baru FROM %1 k "
                                         "INNER JOIN %2 b ON b.kode = k.kodebarang "
                                         "INNER JOIN %3 s ON s.idbarang = b.idbarang AND s.idgudang = ? "
                                         "WHERE k.postedstok = ? ORDER BY k.idkirim")
                              .arg(names().Tbl_G15_kirimbarang, names().Tbl_G5_barang, names().Tbl_G6_mbarang_1),
                          {warehouse, false});
    QList<KnownLine> out;
    RowReader row(q);
    while (row.next())
        out << KnownLine{row.int64(QStringLiteral("idkirim")),         row.text(QStringLiteral("notabeli")),
                         row.integer(QStringLiteral("idbarang")),      row.text(QStringLiteral("kode_lokal")),
                         row.text(QStringLiteral("namabarang_lokal")), row.real(QStringLiteral("stok")),
                         row.text(QStringLiteral("namabarang_kirim")), row.real(QStringLiteral("jml_kirim")),
                         row.money(QStringLiteral("hbeli_baru")),      row.money(QStringLiteral("hjual_baru"))};
    return out;
}

// The codes no item has, in the order of their first line, with that line's name and prices.
QList<NewCode> newCodes(core::DbContext db)
{
    const QString lines = names().Tbl_G15_kirimbarang;
    QSqlQuery q = db.exec(QStringLiteral("SELECT g.kodebarang, f.namabarang, g.jml_kirim, f.hargakg AS hbeli_baru, "
                                         "f.totalharga AS hjual_baru FROM (SELECT k.kodebarang, SUM(k.nett) AS jml_kirim, "
                                         "MIN(k.idkirim) AS pertama FROM %1 k WHERE k.postedstok = ? AND NOT EXISTS "
                                         "(SELECT 1 FROM %2 b WHERE b.kode = k.kodebarang) GROUP BY k.kodebarang) g "
                                         "INNER JOIN %1 f ON f.idkirim = g.pertama ORDER BY g.pertama")
                              .arg(lines, names().Tbl_G5_barang),
                          {false});
    QList<NewCode> out;
    RowReader row(q);
    while (row.next())
        out << NewCode{row.text(QStringLiteral("kodebarang")), row.text(QStringLiteral("namabarang")),
                       row.real(QStringLiteral("jml_kirim")), row.money(QStringLiteral("hbeli_baru")),
                       row.money(QStringLiteral("hjual_baru"))};
    return out;
}

// Writes the item and its first price row, tied by the id the first insert returns. It runs inside
// the caller's runSave(), and the caller must have checked that code and name are free.
qint64 insertItem(TDMInventory &dm, const NewCode &c)
{
    const QString pcs = QStringLiteral("Pcs");
    // The received sum goes to minorder only. No stock is added here: the lines stay unposted and
    // applyStock() brings their quantity in later.
    const qint64 id = RowWriter(dm, names().Tbl_G5_barang)
                          .set("kode", c.code)
                          .set("namabarang", c.name.left(schema::textLength(names().Tbl_G5_barang, QStringLiteral("namabarang"))))
                          .set("satuan", pcs)
                          .set("jenis", "Barang")
                          .set("hbeli", c.buy)
                          .set("hpokok", c.buy)
                          .set("hbelippn", c.buy)
                          .set("hjual", c.sell)
                          .set("hjual2", c.sell)
                          .set("minorder", c.quantity)
                          .set("idsupplierutama", 1)
                          .set("idkategori", 1)
                          .set("suspend", false)
                          .set("konsi", false)
                          .set("kemasan_qty_total", 0.0)
                          .insert();
    // The price row repeats the item's code, name, unit and prices, so both inserts must be given
    // the same values. The name is cut by this table's own column length.
    RowWriter(dm, names().Tbl_G5_hjual)
        .set("idbarang", id)
        .set("hargajual1", c.sell)
        .set("jumlah1", 0)
        .set("jumlah2", 1001)
        .set("markup", markup(c.buy, c.sell))
        .set("nourut", 1)
        .set("point", 0)
        .set("nilaipoint", Money())
        .set("voucher", Money())
        .set("kode", c.code)
        .set("namabarang", c.name.left(schema::textLength(names().Tbl_G5_hjual, QStringLiteral("namabarang"))))
        .set("satuan", pcs)
        .set("hbeli", c.buy)
        .set("hbelippn", c.buy)
        .set("hpokok", c.buy)
        .set("hjual", c.sell)
        .set("hjual2", c.sell)
        .set("hjualplga", Money())
        .set("hjualplgb", Money())
        .set("isi_satuan", 1.0)
        .insert();
    return id;
}

} // namespace

int startWarehouse(const QList<int> &choices)
{
    // first() below needs a list that is not empty; 0 stands for no warehouse.
    if (choices.isEmpty())
        return 0;
    const int preferred = Settings().integer(keys::GudangMutasi);
    // The configured warehouse counts only while it is among the choices.
    return choices.contains(preferred) ? preferred : choices.first();
}

QList<stock::Warehouse> sellingWarehouses(core::DbContext db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT idgudang, namagudang FROM %1 WHERE defaultjual <> 0 ORDER BY idgudang")
                              .arg(names().Tbl_G6_gudang));
    QList<stock::Warehouse> out;
    RowReader row(q);
    while (row.next())
        out << stock::Warehouse{row.integer(QStringLiteral("idgudang")), row.text(QStringLiteral("namagudang"))};
    return out;
}

// With the same stored data no line is in both lists: the first needs an item with the line's
// code, the second needs that there is none.
Lists read(core::DbContext db, int warehouse) { return {knownLines(db, warehouse), newCodes(db)}; }

QList<ItemWithoutStock> itemsWithoutStock(core::DbContext db)
{
    // A null jumlah comes from an item without any stock row, in whatever warehouse, and also from
    // a row that holds no quantity.
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.idbarang, b.kode, b.namabarang FROM %1 b "
                                         "LEFT OUTER JOIN %2 s ON s.idbarang = b.idbarang WHERE s.jumlah IS NULL "
                                         "ORDER BY b.idbarang")
                              .arg(names().Tbl_G5_barang, names().Tbl_G6_mbarang_1));
    QList<ItemWithoutStock> out;
    RowReader row(q);
    while (row.next())
        out << ItemWithoutStock{row.integer(QStringLiteral("idbarang")), row.text(QStringLiteral("kode")),
                                row.text(QStringLiteral("namabarang"))};
    return out;
}

// The surcharge in percent of the purchase price: 8000 bought and 10000 sold give 25, and a sale
// below the purchase price gives a negative figure. A zero purchase price gives 0 instead of a
// division by zero.
double markup(const Money &buy, const Money &sell)
{
    if (buy == Money())
        return 0;
    return (sell - buy).toDouble() / buy.toDouble() * 100.0;
}

NewItems createNewItems(TDMInventory &dm, int warehouse)
{
    NewItems out;
    out.save = runSave(dm, rights::command::TransferReceipt, [&]() -> SaveResult {
        // Emptied at the start of the body, so that the list holds the codes of one run only.
        out.skipped.clear();
        stock::StockRecords records(dm);
        const ItemRecord items(dm);
        // The name is checked as cut to the column, since that is how insertItem() stores it; two
        // long names that differ only beyond the cut would otherwise pass as different.
        const int nameLength = schema::textLength(names().Tbl_G5_barang, QStringLiteral("namabarang"));
        int made = 0;
        for (const NewCode &c : newCodes(dm)) {
            // Read inside the run, so a code made earlier in it counts too.
            if (const std::optional<ItemTaken> taken = items.taken(c.code, c.name.left(nameLength))) {
                // A skipped code does not stop the others from being saved, but while no item
                // carries it applyStock() refuses the whole run.
                out.skipped << SkippedCode{c, *taken};
                continue;
            }
            // Without a stock row in this warehouse knownLines() would leave the new item's lines
            // out and applyStock() would never reach them.
            records.ensureRow(warehouse, int(insertItem(dm, c)));
            ++made;
        }
        return SaveResult::saved(made);
    });
    // After a failed save only the failure is reported, without a list of skipped codes.
    if (!out.save.ok())
        out.skipped.clear();
    return out;
}

QString skippedText(const QList<SkippedCode> &skipped)
{
    QStringList lines{QStringLiteral("Barang berikut tidak disimpan sebagai barang baru:")};
    // The three texts go in with one arg() call, so a percent sign with a digit in an item's name
    // is not taken for a place to fill.
    for (const SkippedCode &s : skipped)
        lines << QStringLiteral("%1 - %2 : %3").arg(s.code.code, s.code.name, itemTakenMessage(s.taken));
    lines << QStringLiteral("Perbaiki kode atau nama barangnya di Master Barang, lalu Proses lagi.");
    return lines.join(QStringLiteral("\r\n"));
}

SaveResult applyStock(TDMInventory &dm, int warehouse)
{
    return runSave(dm, rights::command::TransferReceipt, [&]() -> SaveResult {
        // Checked before anything is written: the lines of an unknown code are not in knownLines()
        // and would be passed over silently.
        if (!newCodes(dm).isEmpty())
            return SaveResult::refusal(NewCodesWaitingText);
        const QList<KnownLine> lines = knownLines(dm, warehouse);
        stock::StockRecords records(dm);
        QList<int> items;
        for (const KnownLine &l : lines)
            items << l.item;
        // All items are locked in one call before the first quantity moves. An item on two lines
        // is in the list twice.
        records.lockItems(items);
        // Taken once, so that every card of the run bears the same day even past midnight.
        const QDate today = seams::clock().today();
        int applied = 0;
        for (const KnownLine &l : lines) {
            // A line stored before its quantity was checked at the receipt, beyond any stock.
            if (!Quantity::tryFromDouble(l.quantity))
                return SaveResult::refusal(quantityRangeRefusal());
            // Another workstation may have applied it since it was read: then it is left alone.
            const QSqlQuery mark = dm.exec(QStringLiteral("UPDATE %1 SET postedstok = ? WHERE idkirim = ? AND postedstok = ?")
                                               .arg(names().Tbl_G15_kirimbarang),
                                           {true, l.line, false});
            // One changed row means this save has claimed the line; the mark therefore comes
            // before the stock movement. Of 5 lines read with 2 marked elsewhere meanwhile, 3 are
            // applied and counted.
            if (mark.numRowsAffected() != 1)
                continue;
            // Stock and card take the same quantity, so the card accounts for exactly what was
            // added.
            records.transferIn(warehouse, l.item, l.quantity);
            stock::CardRow card;
            card.side = stock::CardSide::Purchase;
            card.idbarang = l.item;
            card.nobukti = l.receipt;
            card.tanggal = today;
            card.keterangan = CardText;
            card.namabarang = l.localName;
            card.kode = l.code;
            card.pc = l.quantity;
            records.writeCard(card);
            ++applied;
        }
        return SaveResult::saved(applied);
    });
}

SaveResult zeroOpeningStock(TDMInventory &dm, int warehouse)
{
    return runSave(dm, rights::command::TransferReceipt, [&]() -> SaveResult {
        // A row in any warehouse excludes the item, so one stocked only elsewhere gets no row in
        // `warehouse`.
        QSqlQuery q = dm.exec(QStringLiteral("SELECT b.idbarang FROM %1 b WHERE NOT EXISTS "
                                             "(SELECT 1 FROM %2 s WHERE s.idbarang = b.idbarang) ORDER BY b.idbarang")
                                  .arg(names().Tbl_G5_barang, names().Tbl_G6_mbarang_1));
        QList<int> items;
        while (q.next())
            items << q.value(0).toInt();
        // The ids are all read and the query is released before the same connection starts
        // writing.
        q.finish();
        stock::StockRecords records(dm);
        for (int item : items)
            records.ensureRow(warehouse, item);
        return SaveResult::saved(int(items.size()));
    });
}

bool hasAppliedLines(core::DbContext db, const QString &number)
{
    // One applied line is enough, even when others of the same notabeli are still unposted.
    return db.exec(QStringLiteral("SELECT 1 FROM %1 WHERE notabeli = ? AND postedstok = ?").arg(names().Tbl_G15_kirimbarang),
                   {number, true})
        .next();
}

QString processCaption(int fresh, int known)
{
    // 2 fresh and 5 known read "barang baru :: 2 barang baru lama :: 5".
    return QStringLiteral("barang baru :: %1 barang baru lama :: %2").arg(fresh).arg(known);
}

QString withoutStockCaption(int count) { return QStringLiteral(" Jumlah :: %1").arg(count); }

} // namespace transferapply
