// Speed of the sales list and of "Posting Semua".
//
//   build-bench/bench_saleslist [sales] [rounds] [unposted] [posting rounds]
//
// sales-list: the month's page of headers with their customer and the month's count and total
// (aggregate), and a search by customer name, over `sales` sales of 3 lines each (1,000,000 by
// default), beside the bare query reading the same ordered page, in turns.
// post-all: "Posting Semua" of `unposted` unposted sales of 2 or 3 lines (5,000 by default) on
// a database of their own, watched as the program runs it and unwatched, beside a bare
// transaction doing the same work row by row as the posting does: one query reading the
// documents' lines with their customer, then, with statements prepared once, per sale its
// flag and audit row and per line its warehouse stock row, item total and stock-card row.
// The three run in turns over `posting rounds` samples (3 by default), each committed, the
// rows reset untimed between; after the first turn the bare transaction's rows are checked to
// be the posting's. On the run's private MariaDB server the same again, printed as
// `ratio post-all-mariadb <x>`.

#include "bench/benchsetup.h"
#include "bench/listbench.h"
#include "pos/core/saleslists.h"
#include "shell/core/saletexts.h"
#include "shell/core/session.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using bench::prepared;
using bench::run;

const schema::TableNames &t() { return schema::tableNames(); }

// `sales` sales spread over three years up to March 2024, 3 lines each, unposted from `firstUnposted` on.
void generateSales(TDMInventory &dm, int sales, int firstUnposted)
{
    dm.transaction([&] {
        QSqlQuery h(dm.db());
        h.prepare(QStringLiteral("INSERT INTO %1 (idpenjualan, nojual, tgljual, jam, idpembeli, idgudang, jenisjual, "
                                 "totaljual2, posted) VALUES (?, ?, ?, '10:00:00', ?, 2, 'Tunai', ?, ?)")
                      .arg(t().Tbl_G8_jual_1));
        QSqlQuery l(dm.db());
        l.prepare(QStringLiteral("INSERT INTO %1 (idJual, idbarang, idgudang, jml, jumlahtotal, total_jml_var, kode_var, "
                                 "nama_var, hjual2) VALUES (?, ?, 2, 1, 1, 1, ?, ?, 5000)")
                      .arg(t().Tbl_G8_jualdtl_1));
        const QDate end(2024, 3, 31);
        for (int i = 1; i <= sales; ++i) {
            h.addBindValue(i);
            h.addBindValue(QStringLiteral("N%1").arg(i, 8, 10, QLatin1Char('0')));
            h.addBindValue(end.addDays(-((sales - i) * 1095LL / sales)));
            h.addBindValue(1 + i % 50);
            h.addBindValue(15000.0);
            h.addBindValue(i < firstUnposted);
            if (!h.exec())
                qFatal("header");
            for (int k = 0; k < 3; ++k) {
                l.addBindValue(i);
                l.addBindValue(1 + (i + k) % 1000);
                l.addBindValue(QStringLiteral("BRG%1").arg((i + k) % 1000));
                l.addBindValue(QStringLiteral("Barang %1").arg((i + k) % 1000));
                if (!l.exec())
                    qFatal("line");
            }
        }
        for (int c = 1; c <= 50; ++c)
            dm.exec(QStringLiteral("INSERT INTO %1 (idpembeli, kode, nama) VALUES (?, ?, ?)").arg(t().Tbl_G4_pembeli_1),
                    {c + 1, QStringLiteral("P%1").arg(c), QStringLiteral("Pelanggan %1").arg(c)});
        for (int b = 1; b <= 1000; ++b)
            dm.exec(QStringLiteral("INSERT INTO %1 (idgudang, idbarang, jumlah, kemasan_qty_total) VALUES (2, ?, 1000000, 1000000)")
                        .arg(t().Tbl_G6_mbarang_1),
                    {b});
    });
    dm.exec(QStringLiteral("ANALYZE"));
}


constexpr int PostItems = 1000;

// `sales` unposted sales of March 2024 on 50 customers, every other one of 3 lines and the
// rest of 2, over 1,000 items in stock in warehouse 2, generated set-based on either engine.
void generateUnposted(TDMInventory &dm, int sales)
{
    const schema::SqlDialect &d = dm.dialect();
    const auto text = [&](const char *head, const QString &number) { return d.concat({QString::fromLatin1(head), number}); };
    bench::makeNumbers(dm, std::max(sales, PostItems));
    dm.transaction([&] {
        dm.exec(QStringLiteral("INSERT INTO %1 (idbarang, kode, namabarang, satuan, jenis, hpokok, hbeli, hjual, hjual2, "
                               "idkategori, idsupplierutama, suspend, kemasan_qty_total) SELECT i, %2, %3, 'Pcs', 'Barang', "
                               "4000, 4000, 5000, 5000, 1, 1, 0, 1000000 FROM bench_n WHERE i <= ?")
                    .arg(t().Tbl_G5_barang, text("'BRG'", QStringLiteral("i")), text("'Barang '", QStringLiteral("i"))),
                {PostItems});
        dm.exec(QStringLiteral("INSERT INTO %1 (idgudang, idbarang, jumlah, kemasan_qty_total) SELECT 2, i, 1000000, 1000000 "
                               "FROM bench_n WHERE i <= ?")
                    .arg(t().Tbl_G6_mbarang_1),
                {PostItems});
        dm.exec(QStringLiteral("INSERT INTO %1 (idpembeli, kode, nama) SELECT i + 1, %2, %3 FROM bench_n WHERE i <= 50")
                    .arg(t().Tbl_G4_pembeli_1, text("'P'", QStringLiteral("i")), text("'Pelanggan '", QStringLiteral("i"))));
        dm.exec(QStringLiteral("INSERT INTO %1 (idpenjualan, nojual, tgljual, jam, idpembeli, idgudang, jenisjual, totaljual2, "
                               "posted) SELECT i, %2, %3, '10:00:00', 2 + i % 50, 2, 'Tunai', 15000, ? FROM bench_n WHERE i <= ?")
                    .arg(t().Tbl_G8_jual_1,
                         text("'N'", QStringLiteral("substr(%1, -8)").arg(text("'00000000'", QStringLiteral("i")))),
                         text("'2024-03-'", QStringLiteral("substr(%1, -2)").arg(text("'0'", QStringLiteral("(1 + i % 28)"))))),
                {false, sales});
        for (int k = 0; k < 3; ++k) {
            const QString item = QStringLiteral("(1 + (i + %1) % %2)").arg(k).arg(PostItems);
            dm.exec(QStringLiteral("INSERT INTO %1 (idJual, idbarang, idgudang, jml, jumlahtotal, total_jml_var, kode_var, "
                                   "nama_var, hjual2) SELECT i, %2, 2, 1, 1, 1, %3, %4, 5000 FROM bench_n WHERE i <= ? %5")
                        .arg(t().Tbl_G8_jualdtl_1, item, text("'BRG'", item), text("'Barang '", item),
                             k == 2 ? QStringLiteral("AND i % 2 = 0") : QString()),
                    {sales});
        }
    });
    bench::analyze(dm, {t().Tbl_G5_barang, t().Tbl_G6_mbarang_1, t().Tbl_G8_jual_1, t().Tbl_G8_jualdtl_1});
}

// Every sale unposted again, the stock as generated, no card or audit rows.
void resetPosting(TDMInventory &dm)
{
    dm.transaction([&] {
        dm.exec(QStringLiteral("UPDATE %1 SET posted = ?").arg(t().Tbl_G8_jual_1), {false});
        dm.exec(QStringLiteral("UPDATE %1 SET jumlah = 1000000, kemasan_qty_total = 1000000, totaljual = 0").arg(t().Tbl_G6_mbarang_1));
        dm.exec(QStringLiteral("UPDATE %1 SET kemasan_qty_total = 1000000").arg(t().Tbl_G5_barang));
        dm.exec(QStringLiteral("DELETE FROM %1").arg(t().Tbl_G14_katustok));
        dm.exec(QStringLiteral("DELETE FROM G1_myvandupesan"));
    });
}

// What a posting leaves behind, to compare the bare transaction's rows with the program's.
QString postedRows(TDMInventory &dm)
{
    QStringList out;
    for (const QString &sql :
         {QStringLiteral("SELECT count(*), sum(pc), sum(idbarang * pc), min(keterangan), max(keterangan), min(hari), max(mingguke), "
                         "sum(idjual), sum(idpelanggan), max(nobukti), min(tanggal) FROM %1")
              .arg(t().Tbl_G14_katustok),
          QStringLiteral("SELECT sum(idbarang * jumlah), sum(kemasan_qty_total), sum(idbarang * totaljual) FROM %1").arg(t().Tbl_G6_mbarang_1),
          QStringLiteral("SELECT sum(idbarang * kemasan_qty_total) FROM %1").arg(t().Tbl_G5_barang),
          QStringLiteral("SELECT count(*), max(ketmemo) FROM G1_myvandupesan"),
          QStringLiteral("SELECT count(*) FROM %1 WHERE posted = 0").arg(t().Tbl_G8_jual_1)}) {
        QSqlQuery q = dm.exec(sql);
        q.next();
        for (int c = 0; c < q.record().count(); ++c)
            out << q.value(c).toString();
    }
    return out.join(QLatin1Char(' '));
}

// The bare posting of every unposted sale: the lines read once, then the rows written with
// statements prepared once.
void barePosting(TDMInventory &dm)
{
    QSqlQuery flag = prepared(dm, QStringLiteral("UPDATE %1 SET posted = ? WHERE idpenjualan = ? AND posted = ?").arg(t().Tbl_G8_jual_1));
    QSqlQuery stockRow = prepared(dm, QStringLiteral("UPDATE %1 SET jumlah = jumlah - ?, kemasan_qty_total = kemasan_qty_total - ?, "
                                                     "totaljual = totaljual + ? WHERE idgudang = ? AND idbarang = ?")
                                          .arg(t().Tbl_G6_mbarang_1));
    QSqlQuery item = prepared(dm, QStringLiteral("UPDATE %1 SET kemasan_qty_total = kemasan_qty_total - ? WHERE idbarang = ?")
                                      .arg(t().Tbl_G5_barang));
    QSqlQuery card = prepared(dm, QStringLiteral("INSERT INTO %1 (nobukti, tanggal, hari, pukul, keterangan, namabarang, kode, pc, "
                                                 "idbarang, idlokasi, idatl, idtrans, periode, tahun, mingguke, idjual, idpelanggan) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 3, 0, 2, ?, ?, ?, ?, ?)")
                                      .arg(t().Tbl_G14_katustok));
    QSqlQuery audit = prepared(dm, QStringLiteral("INSERT INTO G1_myvandupesan (keterangan, ketmemo) VALUES (?, ?)"));
    dm.transaction([&] {
        QSqlQuery lines(dm.db());
        lines.setForwardOnly(true);
        if (!lines.exec(QStringLiteral("SELECT h.idpenjualan, h.nojual, h.tgljual, h.jam, h.idpembeli, p.nama, d.idgudang, "
                                       "d.idbarang, d.total_jml_var, d.nama_var, d.kode_var FROM %1 h JOIN %2 d ON d.idJual = "
                                       "h.idpenjualan LEFT JOIN %3 p ON p.idpembeli = h.idpembeli WHERE h.posted = 0 "
                                       "ORDER BY h.idpenjualan")
                            .arg(t().Tbl_G8_jual_1, t().Tbl_G8_jualdtl_1, t().Tbl_G4_pembeli_1)))
            qFatal("bare read failed");
        qint64 current = 0;
        QString day;
        int week = 0;
        QString text;
        while (lines.next()) {
            const qint64 id = lines.value(0).toLongLong();
            const QString number = lines.value(1).toString();
            const QDate date = lines.value(2).toDate();
            if (id != current) {
                current = id;
                run(flag, {true, id, false});
                run(audit, {QString(), QStringLiteral("Posting ") + number});
                day = saletexts::dayName(date);
                week = saletexts::weekNumber(date);
                text = QStringLiteral("Penjualan (%1)").arg(lines.value(5).toString());
            }
            const double q = lines.value(8).toDouble();
            const QVariant idbarang = lines.value(7);
            run(stockRow, {q, q, q, lines.value(6), idbarang});
            run(item, {q, idbarang});
            run(card, {number, date.toString(Qt::ISODate), day, lines.value(3).toTime().toString(QStringLiteral("hh:mm:ss")),
                       text, lines.value(9), lines.value(10), -q, idbarang, date.month(), date.year(), week, id,
                       lines.value(4)});
        }
    });
}

void postAll(TDMInventory &dm, const char *suffix, int sales, int rounds)
{
    generateUnposted(dm, sales);
    dm.KartuStok = 1;
    const lists::ListKind &k = saleslists::kind(saleslists::List::Sales);
    const QList<qint64> keys = lists::unpostedKeys(dm.db(), k, {QDate(2000, 1, 1), QDate(2024, 3, 31)}, QString());
    if (keys.size() != sales)
        qFatal("unposted sales not generated");
    bench::Watcher watcher;
    const auto program = [&](core::Progress *progress) {
        const SaveResult r = saleslists::postAll(dm, Session(), saleslists::List::Sales, keys, progress);
        if (!r.ok() || r.id.toLongLong() != sales)
            qFatal("posting failed: %s", qPrintable(r.message));
    };
    QString posted;
    const auto resetAfter = [&](int) { resetPosting(dm); };
    const std::vector<bench::Timing> times = bench::measureAllInTurns(
        rounds, {[&](int) { program(&watcher); }, [&](int) { program(nullptr); }, [&](int round) {
                     barePosting(dm);
                     if (round == 0 && postedRows(dm) != posted)
                         qFatal("the bare transaction wrote other rows than the posting:\n%s\n%s", qPrintable(postedRows(dm)),
                                qPrintable(posted));
                 }},
        {[&](int round) {
             if (round == 0)
                 posted = postedRows(dm);
             resetPosting(dm);
         },
         resetAfter, resetAfter});
    std::printf("\npost-all%s: %d unposted sales of 2 or 3 lines (%s), median of %d\n", suffix, sales, bench::engineName(dm),
                rounds);
    bench::report("bare transaction, same rows", times[2]);
    bench::report("Posting Semua", times[0]);
    bench::report("the same, unwatched", times[1]);
    std::printf("(watched: %lld reports; watched / unwatched %.3f)\n", watcher.reports, times[0].medianUs / times[1].medianUs);
    std::printf("ratio post-all%s %.2f\n", suffix, times[0].medianUs / times[2].medianUs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int sales = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const int unposted = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5000;
    const int postRounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
    bench::Database database;
    TDMInventory &dm = database.dm();
    bench::generateItems(dm, 1000);
    generateSales(dm, sales, sales - unposted + 1);
    const lists::ListKind &k = saleslists::kind(saleslists::List::Sales);
    const lists::Filter month{QDate(2024, 3, 1), QDate(2024, 3, 31)};
    lists::Filter search = month;
    search.searchField = 1;
    search.searchText = QStringLiteral("Pelanggan 7");
    std::printf("%d sales of 3 lines; median of %d runs\n\n", sales, rounds);

    const double ratio = bench::measureView(dm, k, month, rounds, "sales list, month with total");
    const bench::Timing found = bench::measure(rounds, [&](int) { bench::readView(dm, k, search); });
    bench::report("sales list, search by customer", found);
    std::printf("\nratio sales-list %.2f\n\n", ratio);

    bench::onEachEngine([&](TDMInventory &engine, const char *suffix) { postAll(engine, suffix, unposted, postRounds); });
    return 0;
}
