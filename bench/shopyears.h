#pragma once
// A shop's years of sales for the benchmarks of the start and of what follows it: the sales,
// their lines and their stock-card rows of a year generated set-based by the database itself,
// and a shop's local database of some years (a new shop's for none).

#include "bench/benchsetup.h"

#include <QFile>
#include <QTemporaryDir>

namespace bench {

// The year's rows, generated set-based by the database itself.
inline void generateYear(TDMInventory &dm, int sales)
{
    const schema::TableNames &t = schema::tableNames();
    const bool lite = dm.dialect().isSQLite();
    makeNumbers(dm, 3 * sales);
    const QString number = lite ? QStringLiteral("'N' || substr('00000000' || i, -8)") : QStringLiteral("CONCAT('N', LPAD(i, 8, '0'))");
    const QString day = lite ? QStringLiteral("date('2024-01-01', '+' || (i % 365) || ' days')")
                             : QStringLiteral("DATE_ADD('2024-01-01', INTERVAL i % 365 DAY)");
    const QString item = lite ? QStringLiteral("'Barang ' || (i % 1000)") : QStringLiteral("CONCAT('Barang ', i % 1000)");
    const QString code = lite ? QStringLiteral("'BRG' || (i % 1000)") : QStringLiteral("CONCAT('BRG', i % 1000)");
    const QString receipt = lite ? QStringLiteral("'N' || substr('00000000' || (1 + (i - 1) / 3), -8)")
                                 : QStringLiteral("CONCAT('N', LPAD(1 + (i - 1) DIV 3, 8, '0'))");
    const QString sale = lite ? QStringLiteral("1 + (i - 1) / 3") : QStringLiteral("1 + (i - 1) DIV 3");
    const QString lineDay = lite ? QStringLiteral("date('2024-01-01', '+' || (((i - 1) / 3) % 365) || ' days')")
                                 : QStringLiteral("DATE_ADD('2024-01-01', INTERVAL ((i - 1) DIV 3) % 365 DAY)");
    dm.transaction([&] {
        dm.exec(QStringLiteral("INSERT INTO %1 (nojual, tgljual, jam, idpembeli, idgudang, jenisjual, totaljual2, posted) "
                               "SELECT %2, %3, '10:00:00', 1 + i % 50, 2, 'Tunai', 15000, 1 FROM bench_n WHERE i <= ?")
                    .arg(t.Tbl_G8_jual_1, number, day),
                {sales});
        dm.exec(QStringLiteral("INSERT INTO %1 (idJual, idbarang, idgudang, jml, jumlahtotal, total_jml_var, kode_var, "
                               "nama_var, hjual2, tgljualdet) SELECT %2, 1 + i % 1000, 2, 1, 1, 1, %3, %4, 5000, %5 "
                               "FROM bench_n WHERE i <= ?")
                    .arg(t.Tbl_G8_jualdtl_1, sale, code, item, lineDay),
                {3 * sales});
        dm.exec(QStringLiteral("INSERT INTO %1 (nobukti, tanggal, pukul, keterangan, namabarang, kode, pc, idbarang) "
                               "SELECT %2, %3, '10:00:00', 'Penjualan', %4, %5, -1, 1 + i % 1000 FROM bench_n WHERE i <= ?")
                    .arg(t.Tbl_G14_katustok, receipt, lineDay, item, code),
                {3 * sales});
    });
    dm.exec(QStringLiteral("DROP TABLE bench_n"));
}

// The fastest plain reading of every page of `file`.
inline void readWhole(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("not read");
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    while (f.read(chunk.data(), chunk.size()) > 0) {
    }
}

// A shop's local database of `years` years of `sales` sales (a new shop's for 0 years) in
// `dir`, with the program folder whose settings point at it; its file.
inline QString makeShop(const QTemporaryDir &dir, int years, int sales)
{
    prepareLocalDatabase(dir);
    TDMInventory dm;
    if (!dm.isConnected())
        qFatal("database not connected");
    if (years > 0) {
        generateItems(dm, 1000);
        generateYear(dm, years * sales);
    }
    dm.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return dm.db().databaseName();
}

} // namespace bench
