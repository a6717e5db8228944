#pragma once
// A cashier's shift on 5 March 2024: cash, credit and consignment receipts, cashier expenses
// and capital of cashier 3, with rows of another cashier and another day that the report
// must leave out. The figures the shift must show are listed with it.

#include "cashier/core/shiftreport.h"
#include "shell/core/money.h"
#include "shell/core/session.h"

#include "schema/sqlexec.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace shiftfixtures {

inline Money rp(qint64 rupiah) { return Money::fromRupiah(rupiah); }

inline QDate shiftDay() { return QDate(2024, 3, 5); }

inline constexpr int Cashier = 3;
inline constexpr int OtherCashier = 4;

// The logged-in cashier of the tests.
inline Session cashier()
{
    Session s;
    s.operatorId = Cashier;
    s.userName = QStringLiteral("KASIR1");
    // A name of the fixture, no operator of the database: its saves are setup work.
    s.setupWork = true;
    s.shift = 2;
    s.menuKey = QStringLiteral("Laporan Kasir");
    return s;
}

// Operators 3 and 4 next to the administrator (1) of a new database; neither may see other
// cashiers' takings.
template <typename Db>
void addCashiers(const Db &db)
{
    db.exec(QStringLiteral("INSERT INTO G1_op (IDOperator, Nama, Username, Pwd, id_karyawan) VALUES (?, ?, ?, 'x', 0)"),
                 {Cashier, QStringLiteral("Siti Aminah"), QStringLiteral("KASIR1")});
    db.exec(QStringLiteral("INSERT INTO G1_op (IDOperator, Nama, Username, Pwd, id_karyawan) VALUES (?, ?, ?, 'x', 0)"),
                 {OtherCashier, QStringLiteral("Budi Santoso"), QStringLiteral("KASIR2")});
}

struct Receipt {
    const char *nojual;
    QDate day;
    int cashier;
    const char *jenisjual;
    const char *alatbayar;
    qint64 totaljual2;
    qint64 bayar;
    qint64 uangmuka;
    qint64 kas;
    qint64 discrp;    // item discounts
    qint64 discrp3;   // receipt discount
    qint64 ppnrp;
    qint64 laba;
};

// `db`: anything with exec(sql, params): the data module or a test backend.
template <typename Db>
void addReceipt(const Db &db, const Receipt &r)
{
    db.exec(
                 QStringLiteral("INSERT INTO G8_jual_1 (nojual, tgljual, jenisjual, alatbayar, totaljual, totaljual2, bayar, "
                                "uangmuka, kas, discrp, discrp3, ppnrp, totallaba, idoperator, posted) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                 {QString::fromLatin1(r.nojual), r.day.toString(QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(r.jenisjual),
                  QString::fromLatin1(r.alatbayar), double(r.totaljual2 + r.discrp3), double(r.totaljual2), double(r.bayar),
                  double(r.uangmuka), double(r.kas), double(r.discrp), double(r.discrp3), double(r.ppnrp), double(r.laba),
                  r.cashier});
}

template <typename Db>
void addExpense(const Db &db, const QDate &day, int cashier, const QString &text, qint64 amount)
{
    db.exec(QStringLiteral("INSERT INTO G9_kaskeluar (tanggal, keterangan, keluar, Masuk, idoperator, posted) "
                                    "VALUES (?, ?, ?, 0, ?, 0)"),
                 {day.toString(QStringLiteral("yyyy-MM-dd")), text, double(amount), cashier});
}

template <typename Db>
void addCapital(const Db &db, const QDate &day, int cashier, qint64 amount)
{
    db.exec(QStringLiteral("INSERT INTO G9_kasbon (keterangan, tanggal, deposit, idoperator) VALUES ('Modal Kasir', ?, ?, ?)"),
                 {day.toString(QStringLiteral("yyyy-MM-dd")), double(amount), cashier});
}

// The shift: cash 180000, credit 50000, consignment 20000, capital 200000 (a correction of
// -50000 included), expenses 10000 + 15000; item discounts 2000, receipt discounts 1500,
// tax 5000, profit 49000.
template <typename Db>
void addShift(const Db &db)
{
    const QDate d = shiftDay();
    addReceipt(db, {"7000001.01", d, Cashier, "Tunai", "UANG", 100000, 100000, 0, 100000, 2000, 1000, 0, 20000});
    addReceipt(db, {"7000002.01", d, Cashier, "Tunai", "UANG", 80000, 70000, 10000, 80000, 0, 500, 5000, 15000});
    addReceipt(db, {"7000003.01", d, Cashier, "Kredit", "UANG", 50000, 0, 0, 0, 0, 0, 0, 10000});
    addReceipt(db, {"7000004.01", d, Cashier, "Konsinyasi", "UANG", 20000, 0, 0, 0, 0, 0, 0, 4000});
    // Not this shift: another cashier, another day.
    addReceipt(db, {"7000005.01", d, OtherCashier, "Tunai", "UANG", 999000, 999000, 0, 999000, 0, 0, 0, 1000});
    addReceipt(db, {"7000006.01", d.addDays(-1), Cashier, "Tunai", "UANG", 777000, 777000, 0, 777000, 0, 0, 0, 1000});

    addExpense(db, d, Cashier, QStringLiteral("Beli Plastik (Kasir)"), 10000);
    addExpense(db, d, Cashier, QStringLiteral("Parkir (KASIR)"), 15000);
    addExpense(db, d, Cashier, QStringLiteral("Bayar Listrik"), 40000);
    addExpense(db, d, OtherCashier, QStringLiteral("Galon (Kasir)"), 9000);
    addExpense(db, d.addDays(1), Cashier, QStringLiteral("Galon (Kasir)"), 8000);

    addCapital(db, d, Cashier, 250000);
    addCapital(db, d, Cashier, -50000);
    addCapital(db, d, OtherCashier, 300000);
    addCapital(db, d.addDays(-1), Cashier, 100000);
}

// The figures of that shift with 350000 counted in the drawer.
inline shiftreport::Figures shiftFigures()
{
    shiftreport::Figures f;
    f.discBarang = rp(2000);
    f.ppn = rp(5000);
    f.discNota = rp(1500);
    f.tunai = rp(180000);
    f.kredit = rp(50000);
    f.konsinyasi = rp(20000);
    f.uangCash = rp(180000);
    f.modal = rp(200000);
    f.pengeluaran = rp(25000);
    f.laba = rp(49000);
    f.drawer = rp(350000);
    return f;
}

inline shiftreport::Report shiftReport()
{
    return {shiftDay(), Cashier, QStringLiteral("Siti Aminah"), shiftFigures()};
}

} // namespace shiftfixtures
