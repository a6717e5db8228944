// Speed of saving a sale of 5 lines with every switch on (direct posting, stock card,
// circulation, daily recap), from the open document to the commit. Beside it, in the same
// run and in turns with it, the fastest plain SQL of the same work, in one transaction with
// statements prepared once: it reads what the save must read (the operator's right with the
// posting switch, the items there and locked, the drawn number and that it is free) and
// writes the same rows, each table in one statement: the header, the 5 lines and the 5
// stock-card rows as multi-row inserts, the warehouse rows and the item totals set-based from
// the lines just written, the 5 circulation counts as one multi-row insert-or-add, the
// customer's totals, the recap and the audit row. The header, line and card rows are those a
// first save stored, column for column (every column holding a value); the customer's and the
// recap's the same columns the save adds to.
//
//   build-bench/bench_salesave [items] [rounds]
//
// (the item count that bench/run hands every benchmark is not used: a sale has 5 lines.)
//
// Prints the median and the slowest time of each path, then `ratio sale-save <x>`: the
// save's median over the bare transaction's, and `statements sale-save <save> <bare>`: what
// one of each sent. Both commit every sale. The same again on the run's private MariaDB
// server prints `ratio sale-save-mariadb <x>` (and `commands ...`, the round trips), and
// through the relay in front of it that delays each direction by 0.5 ms `ratio sale-save-lan <x>`.

#include "bench/benchsetup.h"
#include "bench/benchsupport.h"

#include "pos/core/salesave.h"
#include "pos/core/salesdocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::prepared;
using bench::run;
using bench::StoredRow;
using bench::storedRows;
using bench::insertOf;

constexpr int Lines = 5;

QString codeOf(int n) { return QStringLiteral("BNC%1").arg(n); }

void fill(TDMInventory &dm)
{
    dm.transaction([&] {
        for (int i = 1; i <= Lines; ++i)
            bench::addSaleItem(dm, codeOf(i), QStringLiteral("Barang %1").arg(i), 5000 + i * 100);
        dm.exec(QStringLiteral("UPDATE G1_X SET lansungpostingjual = 1"));
    });
    dm.KartuStok = 1;
    dm.Sirkulasi = 1;
    dm.RekapJual = 1;
}

void runPaths(TDMInventory &dm, const char *suffix, int rounds)
{
    fill(dm);
    const schema::TableNames &t = schema::tableNames();

    Session till;
    till.operatorId = 1;
    till.userName = QStringLiteral("ADMIN");
    till.shift = 1;
    SalesDocument doc(dm);
    doc.open(till, 0);
    for (int i = 1; i <= Lines; ++i) {
        const int row = doc.basket().appendBlankLine();
        if (!doc.basket().enterCode(row, QStringLiteral("%1*%2").arg(i).arg(codeOf(i))).filled)
            qFatal("basket line not entered");
    }
    doc.amounts().setPaid(doc.amounts().values().amountDue);

    // The rows the save stores, as a first save stored them, to write bare.
    const salesave::Result first = salesave::saveSale(dm, till, doc);
    if (!first.ok())
        qFatal("sale not saved: %s", qPrintable(first.save.message));
    const qint64 firstId = first.save.id.toLongLong();
    const QList<StoredRow> headerRows = storedRows(dm, t.Tbl_G8_jual_1, QStringLiteral("idpenjualan"), firstId);
    const QList<StoredRow> lineRows = storedRows(dm, t.Tbl_G8_jualdtl_1, QStringLiteral("idJual"), firstId);
    const QList<StoredRow> cardRows = storedRows(dm, t.Tbl_G14_katustok, QStringLiteral("idjual"), firstId);
    if (headerRows.size() != 1 || lineRows.size() != Lines || cardRows.size() != Lines)
        qFatal("the first sale's rows not found");
    const QString customerSets = QStringLiteral(
        "simpanan = simpanan + ?, voucher_rp = voucher_rp + ?, poin_nota_rp = poin_nota_rp + ?, poin_brg_rp = poin_brg_rp + ?, "
        "poin_nota = poin_nota + ?, poin_barang = poin_barang + ?, uang_muka_tunai = uang_muka_tunai + ?, "
        "total_piutang_tunai = total_piutang_tunai + ?, total_belanja_tunai = total_belanja_tunai + ?, "
        "laba_tunai = laba_tunai + ?, jual_qty_tunai = jual_qty_tunai + ?, tglakhirbelanja = ?, jamakhirbelanja = ?");
    const schema::SqlDialect &d = dm.dialect();
    const QString marks = QStringList(Lines, QStringLiteral("?")).join(QStringLiteral(", "));
    // What the save must read: the operator's right, the posting switch (with the year the
    // number is made of), the items there and locked, the drawn number and that it is free.
    QSqlQuery door = prepared(dm, QStringLiteral("SELECT o.JualCatat, x.lansungpostingjual, x.tahun FROM G1_op o CROSS JOIN "
                                                 "G1_x x WHERE o.Username = ?"));
    QSqlQuery items = prepared(dm, QStringLiteral("SELECT idbarang FROM %1 WHERE idbarang IN (%2)").arg(t.Tbl_G5_barang, marks)
                                       + d.forUpdate());
    // The number drawn and read back by the same statement.
    QSqlQuery counter = prepared(
        dm, d.isSQLite() ? QStringLiteral("UPDATE %1 SET NextNota = COALESCE(NextNota, 0) + 1 RETURNING NextNota").arg(t.Tbl_G8_NtJualGen)
                         : QStringLiteral("UPDATE %1 SET NextNota = LAST_INSERT_ID(COALESCE(NextNota, 0) + 1)").arg(t.Tbl_G8_NtJualGen));
    QSqlQuery numberFree = prepared(dm, QStringLiteral("SELECT 1 FROM %1 WHERE nojual = ?").arg(t.Tbl_G8_jual_1));
    QSqlQuery header = prepared(dm, insertOf(t.Tbl_G8_jual_1, headerRows.first()));
    // The lines and the card rows each in one statement, as the first sale stored them.
    QSqlQuery line = prepared(dm, schema::insertStatement(t.Tbl_G8_jualdtl_1, lineRows.first().columns, Lines));
    QSqlQuery card = prepared(dm, schema::insertStatement(t.Tbl_G14_katustok, cardRows.first().columns, Lines));
    QSqlQuery customer = prepared(dm, QStringLiteral("UPDATE %1 SET %2 WHERE idpembeli = 1").arg(t.Tbl_G4_pembeli_1, customerSets));
    // The warehouse rows and the item totals moved set-based by the lines just written.
    const QString moved = QStringLiteral("SELECT idbarang, SUM(total_jml_var) AS q, ? AS day FROM %1 WHERE idJual = ? GROUP BY idbarang")
                              .arg(t.Tbl_G8_jualdtl_1);
    QSqlQuery stockRows = prepared(dm, bench::updateFrom(d, t.Tbl_G6_mbarang_1,
                                                         QStringLiteral("jumlah = t.jumlah - s.q, kemasan_qty_total = "
                                                                        "t.kemasan_qty_total - s.q, totaljual = t.totaljual + s.q"),
                                                         moved, QStringLiteral("t.idgudang = 2 AND t.idbarang = s.idbarang")));
    QSqlQuery itemTotals = prepared(dm, bench::updateFrom(d, t.Tbl_G5_barang,
                                                          QStringLiteral("tglakhirjual = s.day, kemasan_qty_total = t.kemasan_qty_total - s.q"),
                                                          moved, QStringLiteral("t.idbarang = s.idbarang")));
    QSqlQuery circulation = prepared(
        dm, d.insertOrAdd(t.Tbl_G14_sirkulasibarang,
                          {QStringLiteral("keterangan"), QStringLiteral("idbarang"), QStringLiteral("gstahun"), QStringLiteral("jumlah3")},
                          {QStringLiteral("keterangan"), QStringLiteral("idbarang"), QStringLiteral("gstahun")},
                          {QStringLiteral("jumlah3")}, Lines));
    // The day's recap row made by the day's first sale and added to by the others, the time
    // of the day's last sale set by the same statement.
    const QStringList recapInfo{QStringLiteral("tanggal"), QStringLiteral("keterangan"), QStringLiteral("hari"),
                                QStringLiteral("jam_awal"), QStringLiteral("bulan"), QStringLiteral("tahun"),
                                QStringLiteral("minggu_ke")};
    const QStringList recapAdded{QStringLiteral("total_1"), QStringLiteral("disc_nota"), QStringLiteral("total_2"),
                                 QStringLiteral("total_laba"), QStringLiteral("total_non_tunai"), QStringLiteral("jum_nota"),
                                 QStringLiteral("total_qty"), QStringLiteral("total_item"), QStringLiteral("uang_muka_tunai"),
                                 QStringLiteral("total_pi_utang_tunai"), QStringLiteral("total_belanja_tunai"),
                                 QStringLiteral("laba_tunai"), QStringLiteral("qty_tunai")};
    QSqlQuery recap = prepared(dm, d.insertOrAdd(t.Tbl_G8_jual_hari, recapInfo + recapAdded, {QStringLiteral("tanggal")},
                                                 recapAdded) +
                                       (d.isSQLite() ? QStringLiteral(", jam_akhir = excluded.jam_awal")
                                                     : QStringLiteral(", jam_akhir = VALUES(jam_awal)")));
    QSqlQuery audit = prepared(dm, QStringLiteral("INSERT INTO G1_myvandupesan (keterangan, ketmemo) VALUES (?, ?)"));
    QVariantList itemKeys;
    for (const StoredRow &l : lineRows)
        itemKeys << l.value(QStringLiteral("idbarang"));
    const double total = doc.amounts().values().grandTotal.toDouble();
    int saved = 0;
    const auto save = [&](int) {
        const salesave::Result r = salesave::saveSale(dm, till, doc);
        if (!r.ok())
            qFatal("sale not saved: %s", qPrintable(r.save.message));
        ++saved;
    };
    const auto bare = [&](int) {
        bench::bareTransaction(dm, [&] {
            run(door, {QStringLiteral("ADMIN")});
            if (!door.next() || !door.value(1).toBool())
                qFatal("no right or no direct posting");
            door.finish();
            run(items, itemKeys);
            if (bench::readRows(items, 1) != Lines)
                qFatal("items gone");
            run(counter, {});
            const qint64 drawn = d.isSQLite() ? (counter.next() ? counter.value(0).toLongLong() : 0)
                                              : counter.lastInsertId().toLongLong();
            counter.finish();
            const QString number = QStringLiteral("B%1").arg(drawn, 8, 10, QLatin1Char('0'));
            run(numberFree, {number});
            if (numberFree.next())
                qFatal("number taken");
            numberFree.finish();
            run(header, headerRows.first().with({{QStringLiteral("nojual"), number}}));
            const qint64 id = header.lastInsertId().toLongLong();
            QVariantList lines;
            QVariantList cards;
            QVariantList counts;
            for (int i = 0; i < Lines; ++i) {
                const StoredRow &l = lineRows.at(i);
                lines << l.with({{QStringLiteral("idJual"), id}});
                cards << cardRows.at(i).with({{QStringLiteral("nobukti"), number}, {QStringLiteral("idjual"), id}});
                counts << QStringLiteral("Penjualan") << l.value(QStringLiteral("idbarang")) << 2024 << l.value(QStringLiteral("jml"));
            }
            run(line, lines);
            run(customer, {0.0, 0.0, 0.0, 0.0, 0, 0, total, 0.0, total, total / 2, 15.0, QStringLiteral("2024-03-05"),
                           QStringLiteral("10:00:00")});
            run(stockRows, {QStringLiteral("2024-03-05"), id});
            run(itemTotals, {QStringLiteral("2024-03-05"), id});
            run(card, cards);
            run(circulation, counts);
            run(recap, {QStringLiteral("2024-03-05"), QStringLiteral("Maret"), QStringLiteral("Selasa"), QStringLiteral("10:00:00"), 3,
                        2024, 10, total, 0.0, total, total / 2, 0.0, 1, 15.0, Lines, total, 0.0, total, total / 2, 15.0});
            run(audit, {QStringLiteral("bench"), number});
        });
    };
    bench::Sent saveSent;
    bench::Sent bareSent;
    const auto [saveTime, bareTime] = bench::measureInTurns(rounds, bench::counted(save, saveSent), bench::counted(bare, bareSent));

    std::printf("%d saves per path, a sale of %d lines, every switch on (%s)\n\n", rounds, Lines, bench::engineName(dm));
    bench::report("bare transaction writing the same rows", bareTime);
    bench::report("sale save: document to commit", saveTime);
    std::printf("\n(%d sales saved)\n", saved);
    std::printf("ratio sale-save%s %.2f\n", suffix, saveTime.medianUs / bareTime.medianUs);
    bench::reportSent("sale-save", suffix, saveSent, bareSent);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 300;
    bench::onEachEngine([&](TDMInventory &dm, const char *suffix) { runPaths(dm, suffix, rounds); }, bench::Lan::Through);
    return 0;
}
