#pragma once
// What the installment tests share: open schedule rows for the allocation, a monthly loan type with collectibility thresholds and a
// loan of 900,000 in three installments of 309,000 saved through the loan entry's core.

#include "cooperative/core/installments.h"
#include "cooperative/core/loans.h"

#include "schema/ledgerids.h"
#include "shell/core/dminventory.h"
#include "tests/cooperative/coopcounts.h"
#include "tests/cooperative/loanfixture.h"

#include <QSqlQuery>
#include <QTest>

namespace {

constexpr int Rounding = ledgerid::ReplacementFromSupplier;

// Rows of 100,000 principal and 10,000 interest open, with the rounding amounts given.
QList<coop::installments::OpenRow> rowsWith(const QList<qint64> &roundings)
{
    QList<coop::installments::OpenRow> rows;
    int no = 0;
    for (const qint64 r : roundings) {
        coop::installments::OpenRow row;
        row.no = ++no;
        row.due = Day.addMonths(no);
        row.principal = rp(100000);
        row.interest = rp(10000);
        row.rounding = rp(r);
        row.total = rp(110000 + r);
        rows << row;
    }
    return rows;
}

int addType(TDMInventory &dm)
{
    dm.exec(QStringLiteral("INSERT INTO G12_periode (keterangan, periode, jumlahhari, harminbul, format, counter, akunkas, "
                           "akunpinjaman, akunpendapatanbunga, akunprovisi, akundenda, akunresikokredit, idadmanggota, akunstatus, "
                           "jmlharikuranglancar, jmlhariragu, jmlharimacet) "
                           "VALUES ('Bulanan', 3, 30, 2, 'PJ', 1, ?, ?, ?, ?, ?, ?, ?, ?, 30, 60, 90)"),
            {Cash, Receivable, Interest, Commission, Penalty, Risk, Admin, Rounding});
    return dm.scalar(QStringLiteral("SELECT idperiode FROM G12_periode WHERE keterangan = 'Bulanan'")).toInt();
}

// A loan of 900,000 in three monthly installments at 1 % flat: 300,000 + 9,000 each, a whole
// 500 with no rounding; what a payment brings beyond it is its rounding difference.
QString addLoan(TDMInventory &dm)
{
    coop::loans::Entry e;
    e.context = journals::windowLoan();
    e.memberId = addMember(dm);
    e.memberCode = QStringLiteral("A01");
    e.memberName = QStringLiteral("Siti Aminah");
    e.type = addType(dm);
    e.tanggal = Day;
    e.jam = Noon;
    e.amount = rp(900000);
    e.count = 3;
    e.ratePercent = 1;
    e.method = coop::schedule::Method::Flat;
    e.cashAccount = Cash;
    const coop::loans::Saved s = coop::loans::saveLoan(dm, e);
    if (!s.save.ok())
        qFatal("%s", qPrintable(s.save.message));
    return s.number;
}

// Collector "Budi" with member "Rina", whose loan B1 has an installment of 1,000 + 100 due on
// 29 February 2024.
void addCollectedMember(TDMInventory &dm)
{
    dm.exec(QStringLiteral("INSERT INTO G12_petugas (kode, nama) VALUES ('P1', 'Budi')"));
    dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, status, idpetugas) VALUES ('A02', 'Rina', 0, ?)"),
            {dm.scalar(QStringLiteral("SELECT idpetugas FROM G12_petugas")).toInt()});
    const qint64 member = dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = 'A02'")).toLongLong();
    dm.exec(QStringLiteral("INSERT INTO G12_jadwalangsuran (nopinjaman, tglangsur, angsuranke, angsuranpokok, bungarupiah, "
                           "pembulat, idanggota, status) VALUES ('B1', ?, 1, 1000, 100, 0, ?, ?)"),
            {QDate(2024, 2, 29), member, false});
}

// The loan of addLoan() paid off with `penalty` and `rounding` besides its installments, and
// the money received booked alike in the cash book and its balance, and in the journal's cash
// line (the accounting window's books) or the admin cash book (the shop's).
void checkPaidOff(TDMInventory &dm, const QString &number, bool ledger, int cash, Money penalty, Money rounding)
{
    QSqlQuery loan = dm.exec(QStringLiteral("SELECT sudahlunas, sisaangsuran, yangsudah_diangsur, aktualbunga, denda, sdhangsur "
                                            "FROM G12_transaksipeminjman WHERE nomerkartu = ?"),
                             {number});
    QVERIFY(loan.next());
    QCOMPARE(loan.value(0).toBool(), true);
    QCOMPARE(Money::fromVariant(loan.value(1)), Money());
    QCOMPARE(Money::fromVariant(loan.value(2)), rp(900000));
    QCOMPARE(Money::fromVariant(loan.value(3)), rp(27000));
    QCOMPARE(Money::fromVariant(loan.value(4)), penalty);
    QCOMPARE(loan.value(5).toInt(), 3);
    QCOMPARE(money(dm, QStringLiteral("SELECT sum(bulat) FROM G12_angsuran")), rounding);

    const Money received = rp(927000) + penalty + rounding;
    const QString book = ledger ? QStringLiteral("G9_kaskeluar_GL") : QStringLiteral("G9_kaskeluar");
    QCOMPARE(money(dm, QStringLiteral("SELECT sum(masuk) FROM %1").arg(book)), received);
    QCOMPARE(money(dm, QStringLiteral("SELECT %1 FROM G9_saldokas WHERE id_gl = ?")
                           .arg(ledger ? QStringLiteral("masuk_gl") : QStringLiteral("masuk")),
                   {cash}),
             received);
    if (ledger) {
        QCOMPARE(count(dm, QStringLiteral("G9_cashflow")), 0);
        QCOMPARE(count(dm, QStringLiteral("jv")), 3);
        QCOMPARE(money(dm, QStringLiteral("SELECT sum(jumlah) FROM jvdet WHERE idakungl = ?"), {cash}), received);
        QCOMPARE(money(dm, QStringLiteral("SELECT sum(jumlah) FROM jvdet")), Money());
        QCOMPARE(money(dm, QStringLiteral("SELECT sum(jumlah) FROM jv")), received);
    } else {
        QCOMPARE(count(dm, QStringLiteral("jv")), 0);
        QCOMPARE(money(dm, QStringLiteral("SELECT sum(jumlah_rp) FROM G9_cashflow")), received);
        QCOMPARE(money(dm, QStringLiteral("SELECT sum(jumlah_rp) FROM G9_cashflow WHERE nama_poskas = 'Denda'")), penalty);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow WHERE id_trans IS NULL OR id_trans = 0")).toInt(), 0);
    }
}

} // namespace
