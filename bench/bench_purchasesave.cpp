// Speed of saving a purchase of 20 lines with every switch on (direct posting, stock card,
// goods circulation, a changed sale price queued on every line), beside the fastest plain SQL
// of the same work: one transaction that reads what the save must read (the operator's right
// with the posting switch and the supplier's name, the number free, the items there and
// locked) and writes the rows a first save stored, each table in one statement (multi-row
// inserts of bound values for the lines, the label queue, the card rows and the circulation
// counts, one multi-row insert-or-add for the warehouse rows, the item totals set-based from
// the lines just written); the two in turns, each sample committed.
//
//   build-bench/bench_purchasesave [items] [rounds]
//
// Prints the median and the slowest time of each path, then `ratio purchase-save <x>`: the
// save's median over the bare transaction's, and `statements purchase-save <save> <bare>`. The
// same again on the run's private MariaDB server prints `ratio purchase-save-mariadb <x>`.

#include "bench/benchsetup.h"
#include "bench/benchsupport.h"
#include "purchasing/core/purchasedocument.h"
#include "purchasing/core/purchasesave.h"

#include "shell/core/session.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

using bench::insertOf;
using bench::prepared;
using bench::run;
using bench::StoredRow;
using bench::storedRows;

constexpr int Lines = 20;

QString codeOf(int n) { return QStringLiteral("899%1").arg(n, 7, 10, QLatin1Char('0')); }

// The supplier, and purchases posted at once.
void prepareShop(TDMInventory &dm)
{
    const schema::TableNames &t = schema::tableNames();
    dm.exec(QStringLiteral("INSERT INTO %1 (kode, nama) VALUES ('S1', 'Pemasok')").arg(t.Tbl_G3_supplier));
    dm.exec(QStringLiteral("UPDATE %1 SET langsungpostingbeli = 1").arg(t.Tbl_G1_x));
}

// The items and their four quantity bands as bench::generateItems makes them, generated
// set-based in statements both engines take.
void generateItems(TDMInventory &dm, int items)
{
    const schema::TableNames &t = schema::tableNames();
    const schema::SqlDialect &d = dm.dialect();
    bench::makeNumbers(dm, items);
    const QString code = d.concat({QStringLiteral("'899'"),
                                   QStringLiteral("substr(%1, -7)").arg(d.concat({QStringLiteral("'0000000'"), QStringLiteral("i")}))});
    dm.transaction([&] {
        dm.exec(QStringLiteral("INSERT INTO %1 (kode, namabarang, satuan, jenis, hpokok, hbeli, hbelippn, hjual, hjual2, "
                               "idkategori, idsupplierutama, suspend, kemasan_qty_total) "
                               "SELECT %2, %3, 'Pcs', 'Barang', 1000 + (i % 500) * 100, 1000 + (i % 500) * 100, "
                               "1000 + (i % 500) * 100, 1250 + (i % 500) * 125, 1250 + (i % 500) * 125, 1, 1, 0, 100 "
                               "FROM bench_n WHERE i <= ? ORDER BY i")
                    .arg(t.Tbl_G5_barang, code, d.concat({QStringLiteral("'Barang '"), QStringLiteral("i")})),
                {items});
        dm.exec(QStringLiteral("INSERT INTO %1 (idbarang, kode, namabarang, satuan, isi_satuan, nourut, jumlah1, jumlah2, "
                               "hargajual1, hbeli, hpokok, hjual, hjual2) "
                               "SELECT b.idbarang, b.kode, b.namabarang, 'Pcs', 1, tier, low, high, b.hjual - (tier - 1) * 10, "
                               "b.hbeli, b.hpokok, b.hjual, b.hjual2 FROM %2 b CROSS JOIN (SELECT 1 AS tier, 0 AS low, "
                               "10 AS high UNION ALL SELECT 2, 11, 50 UNION ALL SELECT 3, 51, 100 UNION ALL SELECT 4, 101, "
                               "1000) bands ORDER BY b.idbarang, tier")
                    .arg(t.Tbl_G5_hjual, t.Tbl_G5_barang));
    });
    bench::analyze(dm, {t.Tbl_G5_barang, t.Tbl_G5_hjual});
}

void runPaths(TDMInventory &dm, const char *suffix, int items, int rounds)
{
    generateItems(dm, items);
    prepareShop(dm);

    // A purchase of 20 items, each line with a new sale price for the label queue.
    PurchaseDocument doc(dm);
    doc.startNew();
    doc.setSupplier(1);
    for (int i = 0; i < Lines; ++i) {
        const int row = doc.basket().ensureBlankLine();
        if (!doc.basket().enterCode(row, QStringLiteral("%1*%2").arg(1 + i % 5).arg(codeOf(1 + i * (items / Lines)))))
            qFatal("purchase line not entered");
        doc.basket().setSalePrice(row, 1, doc.basket().line(row).hJual + Money::fromRupiah(100));
    }
    PurchaseValue purchase = doc.value();
    Session session;
    session.operatorId = 1;

    int saved = 0;
    const auto save = [&](int) {
        purchase.header.nobeli = purchase.header.nomerpo = QStringLiteral("S-%1").arg(saved++);
        if (!purchasesave::savePurchase(dm, session, purchase).ok())
            qFatal("purchase not saved");
    };
    // The rows the save stores, as a first save stored them, to write bare.
    save(0);
    const schema::TableNames &t = schema::tableNames();
    const schema::SqlDialect &d = dm.dialect();
    const qint64 firstId = dm.scalar(QStringLiteral("SELECT max(idpembelian) FROM %1").arg(t.Tbl_G7_beli)).toLongLong();
    const QList<StoredRow> headerRows = storedRows(dm, t.Tbl_G7_beli, QStringLiteral("idpembelian"), firstId);
    const QList<StoredRow> lineRows = storedRows(dm, t.Tbl_G7_belidtl, QStringLiteral("idbeli"), firstId);
    const QList<StoredRow> cardRows = storedRows(dm, t.Tbl_G14_katustok, QStringLiteral("idbeli"), firstId);
    if (headerRows.size() != 1 || lineRows.size() != Lines || cardRows.size() != Lines)
        qFatal("the first purchase's rows not found");
    const QString marks = QStringList(Lines, QStringLiteral("?")).join(QStringLiteral(", "));
    // What the save must read: the operator's right with the posting switch and the supplier's
    // name for the card, the number free, the items there and locked.
    QSqlQuery door = prepared(dm, QStringLiteral("SELECT o.BeliCatat, x.langsungpostingbeli, s.nama FROM G1_op o CROSS JOIN "
                                                 "G1_x x CROSS JOIN %1 s WHERE o.Username = ? AND s.idsupplier = ?")
                                      .arg(t.Tbl_G3_supplier));
    // The number compared as the invoice key's index compares it (on SQLite its stored key).
    QSqlQuery numberFree = prepared(dm, QStringLiteral("SELECT 1 FROM %1 WHERE %2")
                                            .arg(t.Tbl_G7_beli, schema::keyMatch(schema::purchaseInvoiceKey(), d.backend())));
    QSqlQuery present = prepared(dm, QStringLiteral("SELECT idbarang FROM %1 WHERE idbarang IN (%2)").arg(t.Tbl_G5_barang, marks)
                                       + d.forUpdate());
    QSqlQuery header = prepared(dm, insertOf(t.Tbl_G7_beli, headerRows.first()));
    // Each table's rows in one statement: the lines, the label queue, the warehouse rows made
    // or added to, the card rows and the circulation counts as multi-row statements, the item
    // totals set-based from the lines just written.
    QSqlQuery lines = prepared(dm, schema::insertStatement(t.Tbl_G7_belidtl, lineRows.first().columns, Lines));
    QSqlQuery queue = prepared(dm, schema::insertStatement(t.Tbl_G5_barangcetak,
                                                           {QStringLiteral("idbarang"), QStringLiteral("hargalama"),
                                                            QStringLiteral("hargabaru"), QStringLiteral("tglinput"),
                                                            QStringLiteral("idoperator"), QStringLiteral("tglbeli")},
                                                           Lines));
    QSqlQuery supplier = prepared(dm, QStringLiteral("UPDATE %1 SET tglakhirkulakan = ?, jamakhirkulakan = ?, "
                                                     "uang_muka_tunai = uang_muka_tunai + ?, total_utang_tunai = "
                                                     "total_utang_tunai + 0, total_belanja_tunai = total_belanja_tunai + ? "
                                                     "WHERE idsupplier = 1")
                                          .arg(t.Tbl_G3_supplier));
    const QStringList moved{QStringLiteral("jumlah"), QStringLiteral("kemasan_qty_total"), QStringLiteral("totalbeli")};
    QSqlQuery stockRows = prepared(dm, d.insertOrAdd(t.Tbl_G6_mbarang_1, QStringList{QStringLiteral("idgudang"), QStringLiteral("idbarang")} + moved,
                                                     {QStringLiteral("idgudang"), QStringLiteral("idbarang")}, moved, Lines));
    QSqlQuery cards = prepared(dm, schema::insertStatement(t.Tbl_G14_katustok, cardRows.first().columns, Lines));
    const QDate today = QDate::currentDate();
    const QString month = QStringLiteral("jumlah%1").arg(today.month());
    const QStringList circulationKey{QStringLiteral("keterangan"), QStringLiteral("idbarang"), QStringLiteral("gstahun")};
    QSqlQuery circulation = prepared(dm, d.insertOrAdd(t.Tbl_G14_sirkulasibarang, circulationKey + QStringList{month},
                                                       circulationKey, {month}, Lines));
    QSqlQuery itemTotals = prepared(
        dm, bench::updateFrom(d, t.Tbl_G5_barang, QStringLiteral("tglakhirbeli = s.day, kemasan_qty_total = t.kemasan_qty_total + s.q"),
                              QStringLiteral("SELECT idbarang, SUM(total_jml_var) AS q, ? AS day FROM %1 WHERE idbeli = ? "
                                             "GROUP BY idbarang")
                                  .arg(t.Tbl_G7_belidtl),
                              QStringLiteral("t.idbarang = s.idbarang")));
    QSqlQuery audit = prepared(dm, QStringLiteral("INSERT INTO %1 (keterangan, ketmemo) VALUES ('Pembelian', ?)").arg(t.Tbl_G1_myvandupesan));
    QVariantList itemKeys;
    for (const StoredRow &l : lineRows)
        itemKeys << l.value(QStringLiteral("idbarang"));
    const QString day = today.toString(Qt::ISODate);
    const QVariant grand = purchase.amounts.grandTotal.toVariant();
    int written = 0;
    const auto bare = [&](int) {
        bench::bareTransaction(dm, [&] {
            const QString number = QStringLiteral("B-%1").arg(written++);
            run(door, {QStringLiteral("ADMIN"), 1});
            if (!door.next() || !door.value(1).toBool())
                qFatal("no right or no direct posting");
            door.finish();
            run(numberFree, {schema::nameValue(number, d.backend())});
            if (numberFree.next())
                qFatal("number taken");
            numberFree.finish();
            run(present, itemKeys);
            if (bench::readRows(present, 1) != Lines)
                qFatal("items gone");
            run(header, headerRows.first().with({{QStringLiteral("nobeli"), number}, {QStringLiteral("nomerpo"), number}}));
            const QVariant id = header.lastInsertId();
            QVariantList lineValues, queueValues, stockValues, cardValues, counts;
            for (int i = 0; i < Lines; ++i) {
                const StoredRow &l = lineRows.at(i);
                const PurchaseLine &p = purchase.lines.at(i);
                const QVariant item = l.value(QStringLiteral("idbarang"));
                const QVariant q = l.value(QStringLiteral("total_jml_var"));
                lineValues << l.with({{QStringLiteral("idbeli"), id}, {QStringLiteral("nobeli"), number}, {QStringLiteral("notapo"), number}});
                queueValues << item << p.hJualDefault.toVariant() << p.hJual.toVariant() << day << 1 << day;
                stockValues << l.value(QStringLiteral("idgudang")) << item << q << q << q;
                cardValues << cardRows.at(i).with({{QStringLiteral("nobukti"), number}, {QStringLiteral("idbeli"), id}});
                counts << QStringLiteral("Pembelian") << item << today.year() << l.value(QStringLiteral("Jml"));
            }
            run(lines, lineValues);
            run(queue, queueValues);
            run(supplier, {day, QStringLiteral("10:15:00"), grand, grand});
            run(stockRows, stockValues);
            run(cards, cardValues);
            run(circulation, counts);
            run(itemTotals, {day, id});
            run(audit, {number});
        });
    };
    bench::Sent saveSent;
    bench::Sent bareSent;
    const auto [saveTiming, bareTiming] = bench::measureInTurns(rounds, bench::counted(save, saveSent), bench::counted(bare, bareSent));

    std::printf("%d saves per path, a purchase of %d lines over %d items (%s)\n\n", rounds, Lines, items,
                bench::engineName(dm));
    bench::report("bare transaction writing the same rows", bareTiming);
    bench::report("purchase save: checks, rows, stock, card, circulation", saveTiming);
    std::printf("ratio purchase-save%s %.2f\n", suffix, saveTiming.medianUs / bareTiming.medianUs);
    bench::reportSent("purchase-save", suffix, saveSent, bareSent);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? std::max(Lines, atoi(argv[1])) : 5000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 300;
    bench::onEachEngine([&](TDMInventory &dm, const char *suffix) { runPaths(dm, suffix, items, rounds); });
    return 0;
}
