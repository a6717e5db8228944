// Speed of saving a purchase of 20 lines with every switch on (direct posting, stock card,
// goods circulation, a changed sale price queued on every line), beside a bare transaction
// that writes the same rows with prepared statements and no checks; the two in turns, each
// sample committed.
//
//   build-bench/bench_purchasesave [items] [rounds]
//
// Prints the median and the slowest time of each path, then `ratio purchase-save <x>`: the
// save's median over the bare transaction's. The same again on the run's private MariaDB
// server prints `ratio purchase-save-mariadb <x>`.

#include "bench/benchsetup.h"
#include "bench/benchsupport.h"
#include "purchasing/core/purchasedocument.h"
#include "purchasing/core/purchasesave.h"

#include "shell/core/session.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

constexpr int Lines = 20;

QString codeOf(int n) { return QStringLiteral("899%1").arg(n, 7, 10, QLatin1Char('0')); }

// The supplier, and purchases posted at once.
void prepareShop(TDMInventory &dm)
{
    const schema::TableNames &t = schema::tableNames();
    dm.exec(QStringLiteral("INSERT INTO %1 (kode, nama) VALUES ('S1', 'Pemasok')").arg(t.Tbl_G3_supplier));
    dm.exec(QStringLiteral("UPDATE %1 SET langsungpostingbeli = 1").arg(t.Tbl_G1_x));
}

// The rows of one purchase written straight: the same tables, columns and moves as the save.
class BareWriter {
public:
    explicit BareWriter(TDMInventory &dm) : m_dm(dm)
    {
        const schema::TableNames &t = schema::tableNames();
        prepare(m_header, QStringLiteral("INSERT INTO %1 (nobeli, tglbeli, jenisbeli, jam, nomerpo, hari, pro_time, "
                                         "discrp, ppn, ppnbm, totalsetelahppn, discrp3, bayar, sisa, totalbeli1, "
                                         "totalbeli2, idsupplier, idoperator, idgudang, mingguke, bulan, tahun, "
                                         "privenota, lunas, posted, posted_admin_kredit, upload) VALUES "
                                         "(?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, 0, ?, 0, ?, ?, 1, 1, 1, 10, 3, 2024, 0, 1, "
                                         "1, 1, 1)")
                              .arg(t.Tbl_G7_beli));
        prepare(m_supplier, QStringLiteral("UPDATE %1 SET tglakhirkulakan = ?, jamakhirkulakan = ?, "
                                           "uang_muka_tunai = uang_muka_tunai + ?, total_utang_tunai = "
                                           "total_utang_tunai + 0, total_belanja_tunai = total_belanja_tunai + ? "
                                           "WHERE idsupplier = 1")
                                .arg(t.Tbl_G3_supplier));
        prepare(m_line, QStringLiteral("INSERT INTO %1 (kodejumlah, no_seri, nobeli, tglbelidet, tgl_kadaluwarsa, "
                                       "notapo, haridet, kode_var, nama_var, satuan_var, hsatuan, hbeli1, hbeli2, "
                                       "discrp, discpct, jumlahpack, jumlahtotal, Jml, jml_var, total_jml_var, "
                                       "idgudang, idbarang, idkodeharga, idbeli, idsupplier, minggukedet, bulandet, "
                                       "tahundet, no_satu, unik) VALUES ('', '', ?, '2024-03-05', '1899-12-30', ?, "
                                       "'Selasa', ?, ?, 'Pcs', ?, ?, ?, 0, 0, 0, ?, ?, 1, ?, 1, ?, ?, ?, 1, 10, 3, "
                                       "2024, ?, 0)")
                            .arg(t.Tbl_G7_belidtl));
        prepare(m_stock, QStringLiteral("UPDATE %1 SET jumlah = jumlah + ?, totalbeli = totalbeli + ?, "
                                        "kemasan_qty_total = kemasan_qty_total + ? WHERE idgudang = 1 AND idbarang = ?")
                             .arg(t.Tbl_G6_mbarang_1));
        prepare(m_item, QStringLiteral("UPDATE %1 SET tglakhirbeli = '2024-03-05', kemasan_qty_total = "
                                       "kemasan_qty_total + ? WHERE idbarang = ?")
                            .arg(t.Tbl_G5_barang));
        prepare(m_card, QStringLiteral("INSERT INTO %1 (nobukti, tanggal, keterangan, namabarang, kode, pc, idlokasi, "
                                       "idbarang, idatl, idtrans, periode, tahun, idbeli, idsuplier) VALUES "
                                       "(?, '2024-03-05', 'Pembelian (Pemasok)', ?, ?, ?, 3, ?, 0, 0, 3, 2024, ?, 1)")
                            .arg(t.Tbl_G14_katustok));
        // The line's count added to the item's row of the year, made by the first purchase.
        const QStringList circulationKey{QStringLiteral("keterangan"), QStringLiteral("idbarang"), QStringLiteral("gstahun")};
        prepare(m_circulation, dm.dialect().insertOrAdd(t.Tbl_G14_sirkulasibarang, circulationKey + QStringList{QStringLiteral("jumlah3")},
                                                        circulationKey, {QStringLiteral("jumlah3")}));
        prepare(m_queue, QStringLiteral("INSERT INTO %1 (idbarang, hargalama, hargabaru, tglinput, idoperator, "
                                        "tglbeli) VALUES (?, ?, ?, '2024-03-05', 1, '2024-03-05')")
                             .arg(t.Tbl_G5_barangcetak));
        prepare(m_audit, QStringLiteral("INSERT INTO %1 (keterangan, ketmemo) VALUES ('Pembelian', ?)")
                             .arg(t.Tbl_G1_myvandupesan));
    }

    void write(const QString &nobeli, const PurchaseValue &v)
    {
        m_dm.transaction([&] {
            const Money grand = v.amounts.grandTotal;
            run(m_header, {nobeli, QStringLiteral("2024-03-05"), QStringLiteral("Tunai"), QStringLiteral("10:15:00"),
                           nobeli, QStringLiteral("Selasa"), QStringLiteral("Connect"), grand.toVariant(),
                           grand.toVariant(), grand.toVariant(), grand.toVariant()});
            const QVariant id = m_header.lastInsertId();
            run(m_supplier, {QStringLiteral("2024-03-05"), QStringLiteral("10:15:00"), grand.toVariant(), grand.toVariant()});
            for (int row = 0; row < v.lines.size(); ++row) {
                const PurchaseLine &l = v.lines.at(row);
                if (l.isBlank())
                    continue;
                run(m_line, {nobeli, nobeli, l.kdBarang, l.namaBrg, l.hSatuan.toVariant(), l.hBeli1.toVariant(),
                             l.hBeli2.toVariant(), l.jml, l.jml, l.jmlIsi2(), l.idBarang, l.idKodeHarga, id, row == 0});
                run(m_stock, {l.jmlIsi2(), l.jmlIsi2(), l.jmlIsi2(), l.idBarang});
                run(m_item, {l.jmlIsi2(), l.idBarang});
                run(m_card, {nobeli, l.namaBrg, l.kdBarang, l.jml, l.idBarang, id});
                run(m_circulation, {QStringLiteral("Pembelian"), l.idBarang, 2024, l.jml});
                run(m_queue, {l.idBarang, l.hJualDefault.toVariant(), l.hJual.toVariant()});
            }
            run(m_audit, {nobeli});
        });
    }

private:
    void prepare(QSqlQuery &q, const QString &sql)
    {
        q = QSqlQuery(m_dm.db());
        if (!q.prepare(sql))
            qFatal("bare statement not prepared: %s", qPrintable(sql));
    }
    static void run(QSqlQuery &q, const QVariantList &values)
    {
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec())
            qFatal("bare statement failed");
    }

    TDMInventory &m_dm;
    QSqlQuery m_header, m_supplier, m_line, m_stock, m_item, m_card, m_circulation, m_queue, m_audit;
};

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
    BareWriter bare(dm);
    int written = 0;
    const auto [save, bareTiming] = bench::measureInTurns(
        rounds,
        [&](int) {
            purchase.header.nobeli = purchase.header.nomerpo = QStringLiteral("S-%1").arg(saved++);
            if (!purchasesave::savePurchase(dm, session, purchase).ok())
                qFatal("purchase not saved");
        },
        [&](int) { bare.write(QStringLiteral("B-%1").arg(written++), purchase); });

    std::printf("%d saves per path, a purchase of %d lines over %d items (%s)\n\n", rounds, Lines, items,
                bench::engineName(dm));
    bench::report("bare transaction writing the same rows", bareTiming);
    bench::report("purchase save: checks, rows, stock, card, circulation", save);
    std::printf("ratio purchase-save%s %.2f\n", suffix, save.medianUs / bareTiming.medianUs);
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
