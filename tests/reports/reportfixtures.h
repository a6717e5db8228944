#pragma once
// A small month of business for the report queries: January 2024 with posted and unposted,
// cash and credit sales and purchases, a sale of a deleted customer, employee and operator,
// a purchase of a deleted supplier, purchases without lines, and one sale and one stock count
// in February.
//
// Sales (nojual, day, type, posted, customer, employee, operator, totaljual2, totallaba,
// discrp3) and their lines (item, quantity, hjual2, laba):
//   N001  5 Jan  Tunai   posted    Ani(1)  Sari(1)  kasir1(1)  300  100  0     A 2 300 100
//   N002  5 Jan  Kredit  posted    gone(3) gone(9)  gone(8)    500  150  10    B 5 500 150
//   N003 10 Jan  Tunai   unposted  Budi(2) Tono(2)  kasir1(1)  200   80  null  A 1 150 50; J 1 50 30
//   N004  1 Feb  Tunai   posted    Ani(1)  Sari(1)  kasir2(2) 1000  900  0     J 2 1000 900
//   N005 20 Jan  Tunai   posted    Budi(2) Tono(2)  kasir1(1)  150   40  0     J 1 150 40
// Items: A "Sabun" (category 1 "Alat", main supplier 1, hbeli 100), B "Sikat" (category 2
// "Bahan", supplier 2, hbeli 0), J "Servis" (category 1, no main supplier, service, hbeli 50).
// Purchases (nobeli, day, type, posted, prive, supplier, totalbeli2, lines):
//   B001 3 Jan Tunai      posted   no   Sumber(1) 1000  A 10 x 100
//   B002 4 Jan Kredit     posted   no   gone(7)    400  B 4 x 100
//   B003 6 Jan Tunai      unposted no   Jaya(2)    250  no lines
//   B004 7 Jan Tunai      posted   yes  Sumber(1)   70  A 1 x 70
//   B005 8 Jan Konsinyasi posted   no   Jaya(2)     90  no lines

#include "shell/core/dbcontext.h"

#include <QDate>

namespace reportfixture {

inline const QDate January1(2024, 1, 1);
inline const QDate January31(2024, 1, 31);

// The tables the reports read.
inline const QStringList Tables{"G4_pembeli_1", "G2_salesman", "G1_op",        "G5_kategori",  "G3_supplier", "G5_barang",
                                "G8_jual_1",    "G8_jualdtl_1", "G7_beli",     "G7_belidtl",   "G6_stockop",  "G6_stockopdtl"};

inline void load(const core::DbContext &dm)
{
    // A new database brings its own first rows (the walk-in customer, the administrator).
    for (const char *table : {"G4_pembeli_1", "G2_salesman", "G1_op", "G5_kategori", "G3_supplier", "G5_barang"})
        dm.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    dm.exec(QStringLiteral("INSERT INTO G4_pembeli_1 (idpembeli, kode, nama, alamat1) VALUES "
                           "(1, 'C1', 'Ani', 'Jl. Mawar'), (2, 'C2', 'Budi', 'Jl. Melati')"));
    dm.exec(QStringLiteral("INSERT INTO G2_salesman (idsalesman, kode, nama) VALUES (1, 'K1', 'Sari'), (2, 'K2', 'Tono')"));
    dm.exec(QStringLiteral("INSERT INTO G1_op (IDOperator, Nama, Username) VALUES (1, 'Kasir Satu', 'kasir1'), "
                           "(2, 'Kasir Dua', 'kasir2')"));
    dm.exec(QStringLiteral("INSERT INTO G5_kategori (idkategori, namakategori) VALUES (1, 'Alat'), (2, 'Bahan')"));
    dm.exec(QStringLiteral("INSERT INTO G3_supplier (idsupplier, kode, nama) VALUES (1, 'S1', 'Sumber'), (2, 'S2', 'Jaya')"));
    dm.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, idkategori, idsupplierutama, jenis, hbeli, hjual) "
                           "VALUES (1, 'A', 'Sabun', 1, 1, 'Barang', 100, 150), (2, 'B', 'Sikat', 2, 2, 'Barang', 0, 100), "
                           "(3, 'J', 'Servis', 1, NULL, 'Jasa', 50, 150)"));
    const QString sale = QStringLiteral(
        "INSERT INTO G8_jual_1 (idpenjualan, nojual, tgljual, jenisjual, posted, idpembeli, idsalesman, idoperator, "
        "totaljual, totaljual2, bayar, sisa, totallaba, discrp3, bulan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const struct {
        int id;
        const char *no;
        QDate day;
        const char *type;
        int posted, customer, employee, op;
        int total, paid, profit;
        QVariant discount;
    } sales[] = {{1, "N001", QDate(2024, 1, 5), "Tunai", 1, 1, 1, 1, 300, 300, 100, 0},
                 {2, "N002", QDate(2024, 1, 5), "Kredit", 1, 3, 9, 8, 500, 100, 150, 10},
                 {3, "N003", QDate(2024, 1, 10), "Tunai", 0, 2, 2, 1, 200, 200, 80, QVariant()},
                 {4, "N004", QDate(2024, 2, 1), "Tunai", 1, 1, 1, 2, 1000, 1000, 900, 0},
                 {5, "N005", QDate(2024, 1, 20), "Tunai", 1, 2, 2, 1, 150, 150, 40, 0}};
    for (const auto &s : sales)
        dm.exec(sale, {s.id, QString::fromLatin1(s.no), s.day, QString::fromLatin1(s.type), s.posted, s.customer, s.employee,
                       s.op, s.total, s.total, s.paid, s.total - s.paid, s.profit, s.discount, s.day.month()});
    const QString line = QStringLiteral("INSERT INTO G8_jualdtl_1 (idJual, idbarang, no_urut, jml, jumlahtotal, hjual1, "
                                        "discrp, hjual2, laba) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?)");
    const struct {
        int sale, item, order;
        double qty;
        int amount, profit;
    } lines[] = {{1, 1, 1, 2, 300, 100}, {2, 2, 1, 5, 500, 150}, {3, 1, 1, 1, 150, 50},
                 {3, 3, 2, 1, 50, 30},   {4, 3, 1, 2, 1000, 900}, {5, 3, 1, 1, 150, 40}};
    for (const auto &l : lines)
        dm.exec(line, {l.sale, l.item, l.order, l.qty, l.qty, l.amount / l.qty, l.amount, l.profit});

    const QString purchase = QStringLiteral(
        "INSERT INTO G7_beli (idpembelian, nobeli, tglbeli, tgljatuhtempo, jenisbeli, posted, privenota, idsupplier, "
        "totalbeli1, totalbeli2, bayar, sisa, bulan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)");
    const struct {
        int id;
        const char *no;
        int day;
        const char *type;
        int posted, prive, supplier, total, paid;
    } purchases[] = {{1, "B001", 3, "Tunai", 1, 0, 1, 1000, 1000},     {2, "B002", 4, "Kredit", 1, 0, 7, 400, 0},
                     {3, "B003", 6, "Tunai", 0, 0, 2, 250, 250},       {4, "B004", 7, "Tunai", 1, 1, 1, 70, 70},
                     {5, "B005", 8, "Konsinyasi", 1, 0, 2, 90, 0}};
    for (const auto &p : purchases)
        dm.exec(purchase, {p.id, QString::fromLatin1(p.no), QDate(2024, 1, p.day), QDate(2024, 2, p.day),
                           QString::fromLatin1(p.type), p.posted, p.prive, p.supplier, p.total, p.total, p.paid,
                           p.total - p.paid});
    const QString purchaseLine = QStringLiteral("INSERT INTO G7_belidtl (idbeli, nobeli, idbarang, jml, jumlahtotal, hbeli1, "
                                                "discrp, hbeli2) VALUES (?, ?, ?, ?, ?, ?, 0, ?)");
    dm.exec(purchaseLine, {1, QStringLiteral("B001"), 1, 10, 10, 100, 1000});
    dm.exec(purchaseLine, {2, QStringLiteral("B002"), 2, 4, 4, 100, 400});
    dm.exec(purchaseLine, {4, QStringLiteral("B004"), 1, 1, 1, 70, 70});

    dm.exec(QStringLiteral("INSERT INTO G6_stockop (id, tanggal, namarak) VALUES (1, ?, 'R1'), (2, ?, 'R2')"),
            {QDate(2024, 1, 15), QDate(2024, 2, 15)});
    dm.exec(QStringLiteral("INSERT INTO G6_stockopdtl (id, idbarang, jmllama, jmlbaru, selisih) VALUES "
                           "(1, 2, 5, 5, 0), (1, 1, 10, 8, -2), (2, 1, 8, 9, 1)"));
}

} // namespace reportfixture
