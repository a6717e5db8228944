// Speed of saving a sale of 5 lines with every switch on (direct posting, stock card,
// circulation, daily recap), from the open document to the commit. Beside it, in the same
// run and in turns with it, a bare transaction writing the same rows with statements
// prepared once: the header, 5 lines, 5 warehouse stock rows, 5 item totals, 5 stock-card
// rows, 5 circulation counts, the customer's totals, the recap, the counter and the audit row.
//
//   build-bench/bench_salesave [items] [rounds]
//
// (the item count that bench/run hands every benchmark is not used: a sale has 5 lines.)
//
// Prints the median and the slowest time of each path, then `ratio sale-save <x>`: the
// save's median over the bare transaction's. Both commit every sale. The same again on the
// run's private MariaDB server prints `ratio sale-save-mariadb <x>`.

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

constexpr int Lines = 5;

QString codeOf(int n) { return QStringLiteral("BNC%1").arg(n); }

void fill(TDMInventory &dm)
{
    const schema::TableNames &t = schema::tableNames();
    dm.transaction([&] {
        for (int i = 1; i <= Lines; ++i) {
            const qint64 id = dm.insert(QStringLiteral("INSERT INTO %1 (kode, namabarang, satuan, jenis, hpokok, hbeli, hjual, "
                                                       "hjual2, idkategori, idsupplierutama, suspend, kemasan_qty_total) "
                                                       "VALUES (?, ?, 'Pcs', 'Barang', 4000, 4000, ?, ?, 1, 1, 0, 1000000)")
                                            .arg(t.Tbl_G5_barang),
                                        {codeOf(i), QStringLiteral("Barang %1").arg(i), 5000 + i * 100, 5000 + i * 100});
            dm.exec(QStringLiteral("INSERT INTO %1 (idbarang, kode, namabarang, satuan, isi_satuan, nourut, jumlah1, jumlah2, "
                                   "hargajual1, hbeli, hpokok, hjual, hjual2) VALUES (?, ?, ?, 'Pcs', 1, 1, 0, 100000, ?, "
                                   "4000, 4000, ?, ?)")
                        .arg(t.Tbl_G5_hjual),
                    {id, codeOf(i), QStringLiteral("Barang %1").arg(i), 5000 + i * 100, 5000 + i * 100, 5000 + i * 100});
            dm.exec(QStringLiteral("INSERT INTO %1 (idgudang, idbarang, jumlah, kemasan_qty_total, totaljual) "
                                   "VALUES (2, ?, 1000000, 1000000, 0)")
                        .arg(t.Tbl_G6_mbarang_1),
                    {id});
        }
        dm.exec(QStringLiteral("UPDATE G1_X SET lansungpostingjual = 1"));
    });
    dm.KartuStok = 1;
    dm.Sirkulasi = 1;
    dm.RekapJual = 1;
}

QSqlQuery prepared(TDMInventory &dm, const QString &sql)
{
    QSqlQuery q(dm.db());
    if (!q.prepare(sql))
        qFatal("not prepared: %s", qPrintable(sql));
    return q;
}

void run(QSqlQuery &q, const QVariantList &values)
{
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("bare statement failed");
}

void runPaths(TDMInventory &dm, const char *suffix, int rounds)
{
    fill(dm);
    const schema::TableNames &t = schema::tableNames();

    Session till;
    till.operatorId = 1;
    till.userName = QStringLiteral("KASIR");
    till.shift = 1;
    SalesDocument doc(dm);
    doc.open(till, 0);
    for (int i = 1; i <= Lines; ++i) {
        const int row = doc.basket().appendBlankLine();
        if (!doc.basket().enterCode(row, QStringLiteral("%1*%2").arg(i).arg(codeOf(i))).filled)
            qFatal("basket line not entered");
    }
    doc.amounts().setPaid(doc.amounts().values().amountDue);

    // The same rows, written bare.
    QSqlQuery counter = prepared(dm, QStringLiteral("UPDATE %1 SET NextNota = NextNota + 1").arg(t.Tbl_G8_NtJualGen));
    QSqlQuery header = prepared(dm, QStringLiteral("INSERT INTO %1 (nojual, tgljual, jenisjual, jam, totaljual, totaljual2, "
                                                   "uangbayar, bayar, kas, posted, lunas, idpembeli, idgudang, shift, "
                                                   "shift_1) VALUES (?, '2024-03-05', 'Tunai', '10:00:00', ?, ?, ?, ?, ?, "
                                                   "1, 1, 1, 2, 1, ?)")
                                                .arg(t.Tbl_G8_jual_1));
    QSqlQuery customer = prepared(dm, QStringLiteral("UPDATE %1 SET simpanan = simpanan + ?, uang_muka_tunai = uang_muka_tunai + ?, "
                                                     "total_belanja_tunai = total_belanja_tunai + ?, laba_tunai = laba_tunai + ?, "
                                                     "jual_qty_tunai = jual_qty_tunai + ?, tglakhirbelanja = '2024-03-05' "
                                                     "WHERE idpembeli = 1")
                                                  .arg(t.Tbl_G4_pembeli_1));
    QSqlQuery line = prepared(dm, QStringLiteral("INSERT INTO %1 (tgljualdet, kode_var, nama_var, hsatuan, hjual1, hjual2, jml, "
                                                 "jumlahtotal, total_jml_var, idgudang, idJual, idbarang, no_urut) "
                                                 "VALUES ('2024-03-05', ?, ?, ?, ?, ?, ?, ?, ?, 2, ?, ?, ?)")
                                              .arg(t.Tbl_G8_jualdtl_1));
    QSqlQuery stockRow = prepared(dm, QStringLiteral("UPDATE %1 SET jumlah = jumlah - ?, kemasan_qty_total = kemasan_qty_total - ?, "
                                                     "totaljual = totaljual + ? WHERE idgudang = 2 AND idbarang = ?")
                                                  .arg(t.Tbl_G6_mbarang_1));
    QSqlQuery item = prepared(dm, QStringLiteral("UPDATE %1 SET tglakhirjual = '2024-03-05', kemasan_qty_total = "
                                                 "kemasan_qty_total - ? WHERE idbarang = ?")
                                              .arg(t.Tbl_G5_barang));
    QSqlQuery card = prepared(dm, QStringLiteral("INSERT INTO %1 (nobukti, tanggal, keterangan, namabarang, kode, pc, idbarang, "
                                                 "idlokasi, idatl, idtrans, periode, tahun, idjual, idpelanggan) "
                                                 "VALUES (?, '2024-03-05', 'Penjualan (PELANGGAN UMUM)', ?, ?, ?, ?, 3, 0, 2, 3, "
                                                 "2024, ?, 1)")
                                              .arg(t.Tbl_G14_katustok));
    QSqlQuery circulation = prepared(
        dm, dm.dialect().insertOrAdd(t.Tbl_G14_sirkulasibarang,
                                     {QStringLiteral("keterangan"), QStringLiteral("idbarang"), QStringLiteral("gstahun"),
                                      QStringLiteral("jumlah3")},
                                     {QStringLiteral("keterangan"), QStringLiteral("idbarang"), QStringLiteral("gstahun")},
                                     {QStringLiteral("jumlah3")}));
    QSqlQuery recap = prepared(dm, dm.dialect().insertOrAdd(t.Tbl_G8_jual_hari,
                                                            {QStringLiteral("tanggal"), QStringLiteral("total_1"),
                                                             QStringLiteral("total_2"), QStringLiteral("jum_nota"),
                                                             QStringLiteral("total_qty")},
                                                            {QStringLiteral("tanggal")},
                                                            {QStringLiteral("total_1"), QStringLiteral("total_2"),
                                                             QStringLiteral("jum_nota"), QStringLiteral("total_qty")}));
    QSqlQuery audit = prepared(dm, QStringLiteral("INSERT INTO G1_myvandupesan (keterangan, ketmemo) VALUES (?, ?)"));
    const double total = doc.amounts().values().grandTotal.toDouble();
    int saved = 0;
    const auto save = [&](int) {
        const salesave::Result r = salesave::saveSale(dm, till, doc);
        if (!r.ok())
            qFatal("sale not saved: %s", qPrintable(r.save.message));
        ++saved;
    };
    int bareSales = 0;
    const auto bare = [&](int) {
        dm.transaction([&] {
            run(counter, {});
            const QString number = QStringLiteral("B%1").arg(++bareSales, 8, 10, QLatin1Char('0'));
            run(header, {number, total, total, total, total, total, total});
            const qint64 id = header.lastInsertId().toLongLong();
            run(customer, {0.0, total, total, total / 2, 15.0});
            for (const BasketLine &l : doc.basket().lines()) {
                run(line, {l.KdBarang, l.NamaBarang, l.HSatuan.toDouble(), l.HJual1.toDouble(), l.HJual2.toDouble(), l.Jml,
                           l.JumlahTotal, l.jml_isi_2, id, l.IDBarang, l.No});
                run(stockRow, {l.jml_isi_2, l.jml_isi_2, l.jml_isi_2, l.IDBarang});
                run(item, {l.jml_isi_2, l.IDBarang});
                run(card, {number, l.NamaBarang, l.KdBarang, -l.Jml, l.IDBarang, id});
                run(circulation, {QStringLiteral("Penjualan"), l.IDBarang, 2024, l.Jml});
            }
            run(recap, {QStringLiteral("2024-03-05"), total, total, 1, 15.0});
            run(audit, {QStringLiteral("bench"), number});
        });
    };
    const auto [saveTime, bareTime] = bench::measureInTurns(rounds, save, bare);

    std::printf("%d saves per path, a sale of %d lines, every switch on (%s)\n\n", rounds, Lines, bench::engineName(dm));
    bench::report("bare transaction writing the same rows", bareTime);
    bench::report("sale save: document to commit", saveTime);
    std::printf("\n(%d sales saved)\n", saved);
    std::printf("ratio sale-save%s %.2f\n", suffix, saveTime.medianUs / bareTime.medianUs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 300;
    bench::onEachEngine([&](TDMInventory &dm, const char *suffix) { runPaths(dm, suffix, rounds); });
    return 0;
}
