// Speed of the sales list and of "Posting Semua".
//
//   build-bench/bench_saleslist [sales] [rounds] [unposted] [posting rounds]
//
// sales-list: the month's page of headers with their customer and the month's count and total
// (aggregate), and a search by customer name, over `sales` sales of 3 lines each (1,000,000 by
// default), beside the bare query reading the same ordered page, in turns.
// post-all: "Posting Semua" of `unposted` unposted sales of 2 or 3 lines (5,000 by default),
// in the order the sales list gives them, on a database of their own, watched as the program
// runs it and unwatched, beside two postings in plain SQL in a plain transaction. The bare one
// is the fastest SQL of the same rows, set-based: the card rows of every line, the warehouse
// rows, the item totals, the audit rows and the flags, one statement each for all the unposted
// sales at once (seven with BEGIN and COMMIT). The same-work one does what the program must as
// well: it posts the list's keys (bound as one value), on a server holds their headers and then
// their items by key, names the lines of items gone, writes the card rows in the list's order,
// makes a warehouse row where one is missing, and claims the flags by a guarded update whose
// count it checks (`ratio post-all-same`). The four run in turns over `posting rounds` samples
// (3 by default), each committed, the rows reset untimed between; after the first turn each
// baseline's rows are checked to be the posting's, and before the turns the same-work card
// rows' order. Each prints its `ratio` and `statements` lines. On the run's private MariaDB
// server the same again, printed as `ratio post-all-mariadb <x>` and `ratio
// post-all-same-mariadb <x>`, and through the relay in front of it that delays each direction
// by 0.5 ms as `-lan`. The same at ten times the size, 50,000 sales by default, on a local database and
// on the server (`post-all-50k`, `post-all-same-50k` and their `-mariadb`). The first call of
// each, untimed by the ratio, is printed too: a program's first "Posting Semua" prepares its
// statements.

#include "bench/benchsetup.h"
#include "bench/listbench.h"
#include "pos/core/documentposting.h"
#include "pos/core/saleslists.h"
#include "shell/core/saletexts.h"
#include "shell/core/session.h"
#include "shell/ui/progressdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <vector>
#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <string>

namespace {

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

// The order of the card rows, which the bare posting does not keep: the program writes them in
// the list's order.
QByteArray cardOrder(TDMInventory &dm)
{
    QCryptographicHash order(QCryptographicHash::Md5);
    for (QSqlQuery q = dm.exec(QStringLiteral("SELECT idjual, idbarang FROM %1 ORDER BY NoUrut").arg(t().Tbl_G14_katustok)); q.next();)
        order.addData(QStringLiteral("%1:%2,").arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong()).toLatin1());
    return order.result().toHex();
}

// The day's name and the week's number of the date `x` as the cashier's card rows hold them
// (datetexts::dayName, saletexts::weekNumber), in SQL: weekdays counted 1 for Sunday.
QString dayNameOf(const schema::SqlDialect &d, const QString &x)
{
    const QString weekday = d.isSQLite() ? QStringLiteral("strftime('%w', %1)").arg(x) : QStringLiteral("DAYOFWEEK(%1) - 1").arg(x);
    return QStringLiteral("CASE %1 WHEN 0 THEN 'Minggu' WHEN 1 THEN 'Senin' WHEN 2 THEN 'Selasa' WHEN 3 THEN 'Rabu' "
                          "WHEN 4 THEN 'Kamis' WHEN 5 THEN 'Jumat' ELSE 'Sabtu' END")
        .arg(d.isSQLite() ? QStringLiteral("CAST(%1 AS INTEGER)").arg(weekday) : weekday);
}

QString weekNumberOf(const schema::SqlDialect &d, const QString &x)
{
    const bool lite = d.isSQLite();
    const QString n = lite ? QStringLiteral("CAST(strftime('%j', %1) AS INTEGER)").arg(x) : QStringLiteral("DAYOFYEAR(%1)").arg(x);
    const auto weekday = [&](const QString &y) {
        return lite ? QStringLiteral("(CAST(strftime('%w', %1) AS INTEGER) + 1)").arg(y) : QStringLiteral("DAYOFWEEK(%1)").arg(y);
    };
    const QString first = weekday(lite ? QStringLiteral("date(%1, 'start of year')").arg(x) : QStringLiteral("MAKEDATE(YEAR(%1), 1)").arg(x));
    const QString k = QStringLiteral("(CASE WHEN %1 = 1 THEN 1 ELSE 9 - %1 END)").arg(first);
    const QString div = lite ? QStringLiteral("%1 / 7").arg(n) : QStringLiteral("%1 DIV 7").arg(n);
    return QStringLiteral("(%1 + CASE WHEN %2 = 1 THEN 0 ELSE 1 END + CASE WHEN %3 % 7 >= %4 THEN 1 ELSE 0 END)")
        .arg(div, weekday(x), n, k);
}

// The card rows of the unposted sales' lines `from` gives (headers h, lines d), day, week and
// text made in SQL, in the order `order`.
QString cardCopy(const schema::SqlDialect &d, const QString &from, const QString &order)
{
    return QStringLiteral("INSERT INTO %1 (nobukti, tanggal, hari, pukul, keterangan, namabarang, kode, pc, idbarang, idlokasi, "
                          "idatl, idtrans, periode, tahun, mingguke, idjual, idpelanggan) "
                          "SELECT h.nojual, h.tgljual, %2, h.jam, %3, d.nama_var, d.kode_var, -d.total_jml_var, d.idbarang, 3, 0, "
                          "2, %4, %5, %6, h.idpenjualan, h.idpembeli FROM %7 LEFT JOIN %8 p ON p.idpembeli = h.idpembeli "
                          "WHERE h.posted = 0 ORDER BY %9")
        .arg(t().Tbl_G14_katustok, dayNameOf(d, QStringLiteral("h.tgljual")),
             d.concat({QStringLiteral("'Penjualan ('"), QStringLiteral("COALESCE(p.nama, '')"), QStringLiteral("')'")}),
             d.monthOf(QStringLiteral("h.tgljual")), d.yearOf(QStringLiteral("h.tgljual")), weekNumberOf(d, QStringLiteral("h.tgljual")),
             from, t().Tbl_G4_pembeli_1, order);
}

// The bare posting of every unposted sale, set-based: the card rows in the order of the keys, the
// warehouse rows, the item totals, the audit rows and the flags, each table in one statement
// for every sale at once; lines of items no longer in the item master are passed over.
void barePosting(TDMInventory &dm)
{
    const schema::SqlDialect &d = dm.dialect();
    const QString lines = QStringLiteral("%1 h JOIN %2 d ON d.idJual = h.idpenjualan JOIN %3 b ON b.idbarang = d.idbarang")
                              .arg(t().Tbl_G8_jual_1, t().Tbl_G8_jualdtl_1, t().Tbl_G5_barang);
    bench::bareTransaction(dm, [&] {
        bench::runText(dm, cardCopy(d, lines, QStringLiteral("h.idpenjualan")));
        bench::runText(dm, bench::updateFrom(d, t().Tbl_G6_mbarang_1,
                                             QStringLiteral("jumlah = t.jumlah - s.q, kemasan_qty_total = t.kemasan_qty_total - s.q, "
                                                            "totaljual = t.totaljual + s.q"),
                                             QStringLiteral("SELECT d.idgudang, d.idbarang, SUM(d.total_jml_var) AS q FROM %1 "
                                                            "WHERE h.posted = 0 GROUP BY d.idgudang, d.idbarang")
                                                 .arg(lines),
                                             QStringLiteral("t.idgudang = s.idgudang AND t.idbarang = s.idbarang")));
        bench::runText(dm, bench::updateFrom(d, t().Tbl_G5_barang, QStringLiteral("kemasan_qty_total = t.kemasan_qty_total - s.q"),
                                             QStringLiteral("SELECT d.idbarang, SUM(d.total_jml_var) AS q FROM %1 WHERE h.posted = 0 "
                                                            "GROUP BY d.idbarang")
                                                 .arg(lines),
                                             QStringLiteral("t.idbarang = s.idbarang")));
        bench::runText(dm, QStringLiteral("INSERT INTO G1_myvandupesan (keterangan, ketmemo) SELECT NULL, %1 FROM %2 "
                                          "WHERE posted = 0 ORDER BY idpenjualan")
                               .arg(d.concat({QStringLiteral("'Posting '"), QStringLiteral("nojual")}), t().Tbl_G8_jual_1));
        bench::runText(dm, QStringLiteral("UPDATE %1 SET posted = 1 WHERE posted = 0").arg(t().Tbl_G8_jual_1));
    });
}

// The list's keys as one bound value, a table of its own in each statement: `pos` their place
// in the list, `k` the key.
QString listKeys(const schema::SqlDialect &d)
{
    if (d.isSQLite())
        return QStringLiteral("(SELECT key AS pos, value AS k FROM json_each(?))");
    return QStringLiteral("JSON_TABLE(?, '$[*]' COLUMNS (pos FOR ORDINALITY, k BIGINT PATH '$'))");
}

QString keysText(const QList<qint64> &keys)
{
    QStringList each;
    each.reserve(keys.size());
    for (qint64 k : keys)
        each << QString::number(k);
    return QLatin1Char('[') + each.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A posting in plain SQL that does the work the program must, each table in one statement for
// the whole list: the list's keys bound (one value), on a server the headers and then the
// items held by key, the lines of items gone from the item master named (read), the card rows
// in the list's order, the warehouse rows moved and made where missing, the item totals, the
// audit rows, and the guarded claim of the flags, whose count is checked.
class SameWorkPosting {
public:
    explicit SameWorkPosting(TDMInventory &dm) : m_dm(dm)
    {
        const schema::SqlDialect &d = dm.dialect();
        const QString k = listKeys(d);
        const QString lines = QStringLiteral("%1 k %2 %3 h ON h.idpenjualan = k.k %2 %4 d ON d.idJual = h.idpenjualan")
                                  .arg(k, d.inOrderJoin(), t().Tbl_G8_jual_1, t().Tbl_G8_jualdtl_1);
        const QString present = QStringLiteral("%1 JOIN %2 b ON b.idbarang = d.idbarang").arg(lines, t().Tbl_G5_barang);
        if (!d.isSQLite()) {
            m_statements << bench::prepared(dm, QStringLiteral("SELECT h.idpenjualan FROM %1 k %2 %3 h ON h.idpenjualan = k.k FOR UPDATE")
                                                    .arg(k, d.inOrderJoin(), t().Tbl_G8_jual_1));
            m_statements << bench::prepared(dm, QStringLiteral("SELECT b.idbarang FROM (SELECT DISTINCT d.idbarang FROM %1 "
                                                               "WHERE h.posted = 0) i %2 %3 b ON b.idbarang = i.idbarang FOR UPDATE")
                                                    .arg(lines, d.inOrderJoin(), t().Tbl_G5_barang));
        }
        m_gone = bench::prepared(dm, QStringLiteral("SELECT d.kode_var FROM %1 LEFT JOIN %2 b ON b.idbarang = d.idbarang "
                                                    "WHERE h.posted = 0 AND b.idbarang IS NULL")
                                         .arg(lines, t().Tbl_G5_barang));
        m_statements << bench::prepared(dm, cardCopy(d, present, QStringLiteral("k.pos, d.idbaris")));
        m_statements << bench::prepared(
            dm, d.insertSelectedOrAdd(t().Tbl_G6_mbarang_1,
                                      {QStringLiteral("idgudang"), QStringLiteral("idbarang"), QStringLiteral("jumlah"),
                                       QStringLiteral("kemasan_qty_total"), QStringLiteral("totaljual")},
                                      {QStringLiteral("idgudang"), QStringLiteral("idbarang")},
                                      {QStringLiteral("jumlah"), QStringLiteral("kemasan_qty_total"), QStringLiteral("totaljual")},
                                      QStringLiteral("SELECT d.idgudang, d.idbarang, -SUM(d.total_jml_var) AS a, -SUM(d.total_jml_var) AS b, "
                                                     "SUM(d.total_jml_var) AS c FROM %1 WHERE h.posted = 0 GROUP BY d.idgudang, d.idbarang")
                                          .arg(present)));
        m_statements << bench::prepared(
            dm, bench::updateFrom(d, t().Tbl_G5_barang, QStringLiteral("kemasan_qty_total = ROUND(t.kemasan_qty_total - s.q, 4)"),
                                  QStringLiteral("SELECT d.idbarang, SUM(d.total_jml_var) AS q FROM %1 WHERE h.posted = 0 GROUP BY d.idbarang")
                                      .arg(present),
                                  QStringLiteral("t.idbarang = s.idbarang")));
        m_statements << bench::prepared(dm, QStringLiteral("INSERT INTO G1_myvandupesan (keterangan, ketmemo) SELECT NULL, %1 FROM %2 k "
                                                           "%3 %4 h ON h.idpenjualan = k.k WHERE h.posted = 0 ORDER BY k.pos")
                                                .arg(d.concat({QStringLiteral("'Posting '"), QStringLiteral("h.nojual")}), k,
                                                     d.inOrderJoin(), t().Tbl_G8_jual_1));
        m_claim = bench::prepared(dm, bench::updateFrom(d, t().Tbl_G8_jual_1, QStringLiteral("posted = 1"),
                                                        QStringLiteral("SELECT k FROM %1 k").arg(k),
                                                        QStringLiteral("t.idpenjualan = s.k AND t.posted = 0")));
    }

    void post(const QList<qint64> &keys)
    {
        const QVariantList list{keysText(keys)};
        bench::bareTransaction(m_dm, [&] {
            // The locks, then the lines passed over, then the rows.
            for (qsizetype at = 0; at < m_statements.size(); ++at) {
                if (at == (m_dm.dialect().isSQLite() ? 0 : 2)) {
                    bench::run(m_gone, list);
                    while (m_gone.next())
                        m_passedOver << m_gone.value(0).toString();
                }
                bench::run(m_statements[at], list);
            }
            bench::run(m_claim, list);
            if (m_claim.numRowsAffected() != keys.size())
                qFatal("the same-work posting claimed %d of %lld", m_claim.numRowsAffected(), qint64(keys.size()));
        });
    }

private:
    TDMInventory &m_dm;
    QList<QSqlQuery> m_statements;
    QSqlQuery m_gone;
    QSqlQuery m_claim;
    QStringList m_passedOver;
};

void postAll(TDMInventory &dm, const char *suffix, int sales, int rounds)
{
    generateUnposted(dm, sales);
    dm.KartuStok = 1;
    const lists::ListKind &k = saleslists::kind(saleslists::List::Sales);
    const QList<qint64> keys = lists::unpostedKeys(dm, k, {QDate(2000, 1, 1), QDate(2024, 3, 31)}, k.defaultOrder);
    if (keys.size() != sales)
        qFatal("unposted sales not generated");
    bench::Watcher watcher;
    const auto program = [&](core::Progress *progress) {
        const SaveResult r = saleslists::postAll(dm, Session(), saleslists::List::Sales, keys, progress);
        if (!r.ok() || r.id.toLongLong() != sales)
            qFatal("posting failed: %s", qPrintable(r.message));
    };
    SameWorkPosting same(dm);
    program(nullptr);
    const QByteArray order = cardOrder(dm);
    resetPosting(dm);
    same.post(keys);
    if (cardOrder(dm) != order)
        qFatal("the same-work posting wrote its card rows in another order than the program");
    resetPosting(dm);
    std::vector<bench::Sent> sent;
    const std::vector<bench::Timing> times =
        bench::measureWrites(rounds, program, watcher, {[&] { barePosting(dm); }, [&] { same.post(keys); }},
                             [&] { resetPosting(dm); }, [&] { return postedRows(dm); }, sent);
    const bench::Timing &bare = times[2];
    const bench::Timing &sameWork = times[3];
    std::printf("\npost-all%s: %d unposted sales of 2 or 3 lines (%s), median of %d\n", suffix, sales, bench::engineName(dm),
                rounds);
    bench::report("bare transaction, same rows (set-based)", bare);
    bench::report("plain SQL doing the program's work (same-work)", sameWork);
    bench::report("Posting Semua", times[0]);
    bench::report("the same, unwatched", times[1]);
    std::printf("(watched: %lld reports; watched / unwatched %.3f)\n", watcher.reports, times[0].medianUs / times[1].medianUs);
    std::printf("(first in the program, its statements prepared: Posting Semua %.1f ms, bare %.1f ms, same-work %.1f ms)\n",
                times[0].firstUs / 1000, bare.firstUs / 1000, sameWork.firstUs / 1000);
    std::printf("ratio post-all%s %.2f\n", suffix, times[0].medianUs / bare.medianUs);
    bench::reportSent("post-all", suffix, sent[0], sent[1]);
    std::printf("ratio post-all-same%s %.2f\n", suffix, times[0].medianUs / sameWork.medianUs);
    bench::reportSent("post-all-same", suffix, sent[0], sent[2]);
}


// How the windows' thread fares through "Posting Semua" as the list window runs it: the keys of
// the period read with a stage of their own, then the posting, each report to the program's
// progress dialog. A timer of the windows' thread measures the longest stand of its events;
// the dialog's first paint is timed from the click; "Batal", pressed at the second report of
// the posting's stage (or, with the rows held, 0.3 s into the try after the second told wait),
// is timed to the run's end.
struct WindowRun {
    double standMs = 0;
    double firstPaintMs = -1;
    double stopMs = -1;
    bool stopped = false;
};

class TimedDialog final : public core::Progress, public QObject {
public:
    TimedDialog(const QElapsedTimer &since, const QString &pressIn, int pressAfterMs, WindowRun &run)
        : m_dialog(QStringLiteral("Posting Semua")), m_since(since), m_pressIn(pressIn), m_pressAfterMs(pressAfterMs), m_run(run)
    {
        m_dialog.installEventFilter(this);
    }
    void stage(const QString &text, qint64 total, const QString &unit, bool cancellable) override
    {
        m_stage = text;
        m_dialog.stage(text, total, unit, cancellable);
        pressAtSecond();
    }
    void advance(qint64 done) override
    {
        m_dialog.advance(done);
        pressAtSecond();
    }
    bool cancelRequested() override { return m_dialog.cancelRequested(); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_run.firstPaintMs < 0)
            m_run.firstPaintMs = double(m_since.nsecsElapsed()) / 1e6;
        return QObject::eventFilter(watched, event);
    }
    qint64 pressedNs = -1;

private:
    void pressAtSecond()
    {
        if (m_pressIn.isEmpty() || m_armed || !m_stage.startsWith(m_pressIn) || ++m_reports < 2)
            return;
        m_armed = true;
        const auto press = [this] {
            pressedNs = m_since.nsecsElapsed();
            m_dialog.btnBatal->click();
        };
        if (m_pressAfterMs > 0)
            QTimer::singleShot(m_pressAfterMs, &m_dialog, press);
        else
            press();
    }

    TfrmProgress m_dialog;
    const QElapsedTimer &m_since;
    QString m_pressIn;
    int m_pressAfterMs;
    bool m_armed = false;
    WindowRun &m_run;
    QString m_stage;
    int m_reports = 0;   // of the stages whose text starts with m_pressIn
};

constexpr int TickMs = 5;
// "Batal" pressed this long into a lock-wait try of a second.
constexpr int PressInTryMs = 300;

WindowRun postAllInWindow(TDMInventory &dm, const QString &pressIn, int pressAfterMs = 0)
{
    const lists::ListKind &k = saleslists::kind(saleslists::List::Sales);
    WindowRun run;
    QElapsedTimer since;
    run.standMs = bench::longestStand(TickMs, [&] {
        since.start();
        TimedDialog dialog(since, pressIn, pressAfterMs, run);
        SaveResult r;
        try {
            core::ProgressStage reading(&dialog, lists::PostAllReadingText, 0, lists::PostAllUnit);
            const QList<qint64> keys =
                lists::unpostedKeys(dm, k, {QDate(2000, 1, 1), QDate(2024, 3, 31)}, k.defaultOrder, &reading);
            reading.finish();
            r = saleslists::postAll(dm, Session(), saleslists::List::Sales, keys, &dialog);
        } catch (const core::Cancelled &) {
            r = SaveResult::stopped(core::CancelledText);
        }
        run.stopped = r.cancelled();
        if (dialog.pressedNs >= 0)
            run.stopMs = double(since.nsecsElapsed() - dialog.pressedNs) / 1e6;
        if (!r.ok() && !run.stopped)
            qFatal("posting in the window failed: %s", qPrintable(r.message));
    });
    return run;
}

// The loop's own stand on this machine, the baseline of the stands: the same timer over an
// idle loop of `ms`.
double idleStand(double ms) { return bench::idleStand(TickMs, ms); }

// A window shown alone: the time to its first paint, the baseline of the dialog's.
double aloneFirstPaint()
{
    struct Watch : QObject {
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && ms < 0)
                ms = double(since.nsecsElapsed()) / 1e6;
            return false;
        }
        QElapsedTimer since;
        double ms = -1;
    } watch;
    TfrmProgress alone(QStringLiteral("Posting Semua"));
    alone.installEventFilter(&watch);
    watch.since.start();
    alone.show();
    while (watch.ms < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return watch.ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// "Posting Semua" in its window, posted to its end and stopped in its posting stage, in turns
// with the baselines: `post-all-stand` (the longest stand of the windows' events beside that of
// an idle loop as long), `post-all-first-paint` (the dialog's first paint after the click beside
// a window shown alone) and `post-all-stop` ("Batal" answered, beside the idle loop's stand).
// On a server, with another connection holding every sale's header, the same through the
// lock-wait tries: `post-all-lock-wait-stand` and `post-all-lock-wait-stop`, "Batal" pressed
// 0.3 s into a try and taken at its end.
void postAllWindow(TDMInventory &dm, const char *suffix, int sales, int rounds)
{
    std::vector<double> stand, idle, paint, alone, stop, stopIdle;
    for (int round = 0; round < rounds; ++round) {
        resetPosting(dm);
        const WindowRun whole = postAllInWindow(dm, QString());
        if (whole.stopped)
            qFatal("the posting in the window stopped unasked");
        stand.push_back(whole.standMs);
        paint.push_back(whole.firstPaintMs);
        idle.push_back(idleStand(whole.standMs * 2));
        alone.push_back(aloneFirstPaint());
        resetPosting(dm);
        const WindowRun stopped = postAllInWindow(dm, posting::PostManyPostingText);
        if (!stopped.stopped || stopped.stopMs < 0)
            qFatal("the posting in the window was not stopped");
        stop.push_back(stopped.stopMs);
        stopIdle.push_back(idleStand(stopped.standMs * 2));
    }
    std::printf("\npost-all-window%s: %d unposted sales in the window with its progress dialog (%s), median of %d\n", suffix,
                sales, bench::engineName(dm), rounds);
    std::printf("  longest stand of the windows' events  %8.1f ms   (an idle loop beside it: %.1f ms)\n", median(stand),
                median(idle));
    std::printf("  dialog's first paint after the click  %8.1f ms   (a window shown alone: %.1f ms)\n", median(paint),
                median(alone));
    std::printf("  \"Batal\" answered after                %8.1f ms   (an idle loop's stand: %.1f ms)\n", median(stop),
                median(stopIdle));
    std::printf("ratio post-all-stand%s %.2f\n", suffix, median(stand) / median(idle));
    std::printf("ratio post-all-first-paint%s %.2f\n", suffix, median(paint) / median(alone));
    std::printf("ratio post-all-stop%s %.2f\n", suffix, median(stop) / median(stopIdle));
    if (dm.dialect().isSQLite())
        return;

    // Another workstation holds every sale's header: the posting waits in tries of a second.
    std::vector<double> waitStand, waitIdle, waitStop;
    for (int round = 0; round < rounds; ++round) {
        resetPosting(dm);
        const QString name = QStringLiteral("bench-holder");
        {
            QSqlDatabase holder = bench::otherWorkstation(dm, name);
            schema::exec(holder, QStringLiteral("START TRANSACTION"));
            schema::exec(holder, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idpenjualan > 0 FOR UPDATE").arg(t().Tbl_G8_jual_1));
            // Pressed in the middle of the try after the second wait told.
            const WindowRun held =
                postAllInWindow(dm, core::WaitingText.left(core::WaitingText.indexOf(QLatin1String("%1"))), PressInTryMs);
            schema::exec(holder, QStringLiteral("ROLLBACK"));
            if (!held.stopped || held.stopMs < 0)
                qFatal("the waiting posting was not stopped");
            waitStand.push_back(held.standMs);
            waitStop.push_back(held.stopMs);
            waitIdle.push_back(idleStand(held.standMs * 2));
        }
        QSqlDatabase::removeDatabase(name);
    }
    std::printf("  while another workstation holds the rows, through its lock-wait tries:\n");
    std::printf("  longest stand of the windows' events  %8.1f ms   (an idle loop beside it: %.1f ms)\n", median(waitStand),
                median(waitIdle));
    std::printf("  \"Batal\" pressed 0.3 s into a try answered after %.1f ms (at the try's end)\n", median(waitStop));
    std::printf("ratio post-all-lock-wait-stand%s %.2f\n", suffix, median(waitStand) / median(waitIdle));
    std::printf("ratio post-all-lock-wait-stop%s %.2f\n", suffix, median(waitStop) / median(waitIdle));
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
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

    const bench::Timing found = bench::measure(rounds, [&](int) { bench::readView(dm, k, search); });
    bench::report("sales list, search by customer", found);
    bench::measureView(dm, k, month, rounds, "sales list, month with total", "sales-list");
    std::printf("\n");

    bench::onEachEngine(
        [&](TDMInventory &engine, const char *suffix) {
            postAll(engine, suffix, unposted, postRounds);
            if (std::string(suffix) != "-lan")
                postAllWindow(engine, suffix, unposted, postRounds);
        },
        bench::Lan::Through);
    // Ten times the size: what grows faster than its rows shows here and hides at 5,000.
    bench::onEachEngine([&](TDMInventory &engine, const char *suffix) {
        postAll(engine, (std::string("-50k") + suffix).c_str(), 10 * unposted, postRounds);
    });
    return 0;
}
