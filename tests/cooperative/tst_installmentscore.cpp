// Installment payments without windows: the grade of an open installment, the allocation of
// one payment over the open schedule rows (automatic and manual, caps, the "Pilih Bayar"
// choices, rounding), a loan paid off in three payments in either book with the cash book,
// journal or admin cash book and the loan agreeing, the refusals storing nothing, and two
// programs paying one installment at once.

#include "cooperative/core/installments.h"
#include "cooperative/core/loans.h"

#include "schema/ledgerids.h"
#include "shell/core/dminventory.h"
#include "tests/cooperative/coopcounts.h"
#include "tests/cooperative/installmentfixture.h"
#include "tests/cooperative/loanfixture.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/workers.h"

#include <QSqlQuery>
#include <QTest>

using namespace coop::installments;

// Checks the payment rules beneath the windows: first the pure functions for grading, allocation
// and memo text, then savePayment() against a database. For the latter, payment() reads the open
// loan and builds an Entry much as a form would, and savePayment() either books it or refuses it
// with a message. An Entry is a snapshot, so after each save the next one has to be built anew;
// several tests keep an old one on purpose to provoke a refusal. The database tests run on SQLite
// and MariaDB. The two list types are declared as metatypes because they serve as columns of test
// data.
Q_DECLARE_METATYPE(QList<qint64>)
Q_DECLARE_METATYPE(QList<bool>)

namespace {

// The member pointer picks which amount to read, so principal and interest share one function. The
// integer division drops fractions of a rupiah; the expected tables hold whole rupiah.
QList<qint64> rupiahOf(const QList<OpenRow> &rows, Money OpenRow::*field)
{
    QList<qint64> out;
    for (const OpenRow &r : rows)
        out << (r.*field).units() / Money::Scale;
    return out;
}

// Keeps the order of the rows, so a result such as {true, false} means the first row is paid and
// the next is not.
QList<bool> paidOf(const QList<OpenRow> &rows)
{
    QList<bool> out;
    for (const OpenRow &r : rows)
        out << r.paid;
    return out;
}

// Builds an entry and stores nothing. By default it pays 309500, and the manual amounts further
// down, 300000 and 9500, add up to the same, so each payment is 500 above an installment of 309000
// whichever method is used.
Entry payment(TDMInventory &dm, const QString &number, const QDate &on, const journals::PostingContext &context, Money penalty,
              Method method = Method::Automatic, Money money = rp(309500))
{
    // Whether a loan was found is not checked, so callers must pass the number of a loan that is
    // still open.
    const Loan l = openLoan(dm, number);
    Entry e;
    e.context = context;
    e.loanNumber = number;
    e.installmentNo = l.installmentNo;
    // The payment date and today start out equal. A test that needs a payment dated backwards
    // changes the first and leaves the second.
    e.tanggal = on;
    e.today = on;
    e.jam = Noon;
    e.penalty = penalty;
    // The rows are read as of the payment day with the loan's own limits, so a late payment is
    // graded on the day it is made.
    const QList<OpenRow> rows = openRows(dm, number, on, l.thresholds);
    // Both kinds of input are passed each time: the automatic method goes by the money, the manual
    // one by the two amounts after it.
    e.allocation = allocation(rows, method, money, rp(300000), rp(9500));
    // The memo states the principal left after this payment. With 900000 open and 300000 allocated
    // it names 600000.
    e.memo = memoText(l.installmentNo, l.remaining - e.allocation.principal, on, l.due);
    e.cashAccount = Cash;
    return e;
}

// Row counts of these tables are compared before and after a refused payment. The cash book tables
// of both kinds and the journal are listed, so a partial booking in any of them would show.
const QStringList Written{QStringLiteral("G12_angsuran"), QStringLiteral("G12_transmemo"), QStringLiteral("G9_kaskeluar"),
                          QStringLiteral("G9_kaskeluar_GL"), QStringLiteral("G9_cashflow"), QStringLiteral("jv"),
                          QStringLiteral("jvdet")};

// Started by its name in separate programs. The entry is built before ready(), so both programs
// have read installment 1 as open before either saves. A refusal is reported as text and still
// returns 0, because losing the race is an expected outcome and not a failed worker.
const workers::Worker payFirst(QStringLiteral("payFirst"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    // Day is 31 January 2024; adding a month lands on 29 February, as the day is cut back to the
    // end of the shorter month.
    const Entry e = payment(dm, w.argument(), Day.addMonths(1), journals::windowInstallment(), Money());
    w.ready();
    const Saved s = savePayment(dm, e);
    w.report(s.save.ok() ? QStringLiteral("saved %1").arg(s.installmentNo) : s.save.message);
    return 0;
});

} // namespace

// Tests without SESSION(env) need no database. In the others addLoan() supplies one loan of three
// installments, 300000 of principal and 9000 of interest each, due on 29 February, 31 March and 30
// April 2024.
class TestInstallmentsCore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void grading_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("grade");
        // Each limit still belongs to the better grade: with 30/60/90, day 30 is "Lancar" and day
        // 31 "Kurang Lancar". Limits of zero make the first late day "Macet". With 50/30/90 the
        // limits are out of order: 40 days have passed the second limit and give "Ragu-Ragu"
        // although the first is not reached, while 20 days have passed none.
        const struct {
            int k, r, m, d;
            const char *g;
        } rows[] = {
            {30, 60, 90, -5, "Lancar"},        {30, 60, 90, 30, "Lancar"},   {30, 60, 90, 31, "Kurang Lancar"},
            {30, 60, 90, 60, "Kurang Lancar"}, {30, 60, 90, 61, "Ragu-Ragu"}, {30, 60, 90, 90, "Ragu-Ragu"},
            {30, 60, 90, 91, "Macet"},         {0, 0, 0, 0, "Lancar"},        {0, 0, 0, -3, "Lancar"},
            {0, 0, 0, 1, "Macet"},             {50, 30, 90, 40, "Ragu-Ragu"}, {50, 30, 90, 20, "Lancar"},
        };
        for (const auto &x : rows)
            QTest::addRow("K%d R%d M%d d%d", x.k, x.r, x.m, x.d) << x.k << x.r << x.m << x.d << QString::fromUtf8(x.g);
    }
    void grading()
    {
        QFETCH(int, k);
        QFETCH(int, r);
        QFETCH(int, m);
        QFETCH(int, days);
        QFETCH(QString, grade);
        // The full name is needed because the fetched variable called grade hides the function.
        // The next check takes two dates instead of a day count and must agree, also when the
        // payment is early and the count negative.
        QCOMPARE(coop::installments::grade(days, Thresholds{k, r, m}), grade);
        QCOMPARE(coop::installments::grade(Day, Day.addDays(days), Thresholds{k, r, m}), grade);
    }

    void allocationTable_data()
    {
        // One rounding per open row, so the length of this list is also the number of rows, each
        // with 100000 of principal and 10000 of interest. Automatic cases leave the two manual
        // amounts at zero, and manual cases leave the money at zero.
        QTest::addColumn<QList<qint64>>("roundings");
        QTest::addColumn<int>("method");
        QTest::addColumn<qint64>("money");       // automatic
        QTest::addColumn<qint64>("principal");   // manual
        QTest::addColumn<qint64>("interest");
        QTest::addColumn<QList<qint64>>("principalPaid");
        QTest::addColumn<QList<qint64>>("interestPaid");
        QTest::addColumn<QList<bool>>("paid");
        QTest::addColumn<qint64>("difference");
        using L = QList<qint64>;
        using B = QList<bool>;
        const int a = int(Method::Automatic), m = int(Method::Manual);
        // 150000 pays the first row's 110000. The 40000 left goes to the second row's interest
        // first, 10000, and then 30000 to its principal.
        QTest::newRow("auto: one paid, the next in part") << L{0, 0} << a << qint64(150000) << qint64(0) << qint64(0)
                                                           << L{100000, 30000} << L{10000, 10000} << B{true, false} << qint64(0);
        // With 5000 the interest is not even covered, so no principal is paid at all.
        QTest::newRow("auto: less than the interest") << L{0, 0} << a << qint64(5000) << qint64(0) << qint64(0) << L{0, 0}
                                                       << L{5000, 0} << B{false, false} << qint64(0);
        QTest::newRow("auto: exactly one row") << L{0, 0} << a << qint64(110000) << qint64(0) << qint64(0) << L{100000, 0}
                                                << L{10000, 0} << B{true, false} << qint64(0);
        // 110500 covers the row and its rounding. The 500 is reported as difference and not added
        // to the principal.
        QTest::newRow("auto: rounding paid with the row") << L{500, 500} << a << qint64(110500) << qint64(0) << qint64(0)
                                                           << L{100000, 0} << L{10000, 0} << B{true, false} << qint64(500);
        // Short of the rounding: the principal stays at what is open, the rest is difference.
        QTest::newRow("auto: principal capped below the rounding") << L{500} << a << qint64(110200) << qint64(0) << qint64(0)
                                                                    << L{100000} << L{10000} << B{false} << qint64(200);
        QTest::newRow("auto: nothing") << L{0} << a << qint64(0) << qint64(0) << qint64(0) << L{0} << L{0} << B{false} << qint64(0);
        // 330000 is offered for rows worth 220000. Both are paid in full and the other 110000 is
        // kept as difference, so no money disappears from the sums.
        QTest::newRow("manual: more than the schedule") << L{0, 0} << m << qint64(0) << qint64(300000) << qint64(30000)
                                                         << L{100000, 100000} << L{10000, 10000} << B{true, true} << qint64(110000);
        // The interest is 1000 more than the two rows need, which is just enough for their
        // roundings of 500 each.
        QTest::newRow("manual: rounding covered by what is left") << L{500, 500} << m << qint64(0) << qint64(200000)
                                                                   << qint64(21000) << L{100000, 100000} << L{10000, 10000}
                                                                   << B{true, true} << qint64(1000);
        // Principal and interest are fully paid, yet the row stays open because its rounding of
        // 500 is not.
        QTest::newRow("manual: rounding not covered") << L{500} << m << qint64(0) << qint64(100000) << qint64(10000) << L{100000}
                                                       << L{10000} << B{false} << qint64(0);
        // Manual amounts do not help each other out: 150000 of principal fills one row and half
        // the next, but with no interest given neither row counts as paid.
        QTest::newRow("manual: principal only") << L{0, 0} << m << qint64(0) << qint64(150000) << qint64(0) << L{100000, 50000}
                                                 << L{0, 0} << B{false, false} << qint64(0);
    }
    void allocationTable()
    {
        QFETCH(QList<qint64>, roundings);
        QFETCH(int, method);
        QFETCH(qint64, money);
        QFETCH(qint64, principal);
        QFETCH(qint64, interest);
        QFETCH(QList<qint64>, principalPaid);
        QFETCH(QList<qint64>, interestPaid);
        QFETCH(QList<bool>, paid);
        QFETCH(qint64, difference);
        const Allocation got = allocation(rowsWith(roundings), Method(method), rp(money), rp(principal), rp(interest));
        QCOMPARE(rupiahOf(got.rows, &OpenRow::principalPaid), principalPaid);
        QCOMPARE(rupiahOf(got.rows, &OpenRow::interestPaid), interestPaid);
        QCOMPARE(paidOf(got.rows), paid);
        // The expected totals are added up from the expected rows, so a total that disagrees with
        // its own rows fails even when each row is right.
        qint64 p = 0, i = 0;
        for (int k = 0; k < principalPaid.size(); ++k) {
            p += principalPaid.at(k);
            i += interestPaid.at(k);
        }
        QCOMPARE(got.principal, rp(p));
        QCOMPARE(got.interest, rp(i));
        // Received is what was handed over, including the part that ends up as difference: 330000
        // in the manual case that exceeds the schedule.
        QCOMPARE(got.received, method == int(Method::Automatic) ? rp(money) : rp(principal + interest));
        QCOMPARE(got.difference, rp(difference));
    }

    void capsAndChoices()
    {
        QList<OpenRow> rows = rowsWith({500, 0, 0});
        // 110500 + 110000 + 110000, with the rounding of the first row included. Capping changes
        // an amount only when it is above this total.
        QCOMPARE(openTotal(rows), rp(330500));
        QCOMPARE(capped(rp(400000), rows), rp(330500));
        QCOMPARE(capped(rp(1000), rows), rp(1000));
        QCOMPARE(choiceMoney(rows, Choice::ByMoney, Day.addMonths(2)), Money());
        // Two months after Day the first two rows are due, 110500 + 110000. Paying off takes the
        // third as well and works on Day itself, before anything is due.
        QCOMPARE(choiceMoney(rows, Choice::DueRows, Day.addMonths(2)), rp(220500));
        QCOMPARE(choiceMoney(rows, Choice::PayOff, Day), rp(330500));
        allocateAutomatic(rows, choiceMoney(rows, Choice::PayOff, Day));
        QCOMPARE(paidOf(rows), (QList<bool>{true, true, true}));
        QCOMPARE(roundingTotal(rows), rp(500));
        // From installment 2 on, two rows remain with 10000 each.
        QCOMPARE(interestFrom(rows, 2), rp(20000));
        // The same rows are allocated a second time with less money, 110500. The marks of the
        // first run must not survive: only the first row may be paid afterwards.
        allocateAutomatic(rows, choiceMoney(rows, Choice::DueRows, Day.addMonths(1)));
        QCOMPARE(paidOf(rows), (QList<bool>{true, false, false}));
        QCOMPARE(interestPaid(rows), rp(10000));
    }

    void memo()
    {
        // The payment date comes before the due date in the arguments. Paid on 20 April and due on
        // 31 March is late; equal dates and an earlier payment get their own wording below.
        QCOMPARE(memoText(2, rp(300000), QDate(2024, 4, 20), QDate(2024, 3, 31)),
                 QStringLiteral("Angsuran ke-2, Sisa Pokok 300.000,00\r\nTanggal angsuran terlambat dari tanggal harus bayar 31/03/2024"));
        QVERIFY(memoText(1, Money(), Day, Day).endsWith(QStringLiteral("sesuai dengan tanggal seharusnya 31/01/2024")));
        QVERIFY(memoText(1, Money(), Day, Day.addDays(1)).contains(QStringLiteral("lebih awal")));
    }

    void paidOffInThreePayments_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("ledger");
        // Each backend is combined with both posting contexts, which gives four runs of the whole
        // loan.
        for (const bool mariadb : {false, true}) {
            const QString b = QString::fromLatin1(mariadb ? "mariadb " : "sqlite ");
            QTest::newRow(qPrintable(b + "menu")) << mariadb << false;
            QTest::newRow(qPrintable(b + "accounting window")) << mariadb << true;
        }
    }
    void paidOffInThreePayments()
    {
        QFETCH(bool, ledger);
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QString number = addLoan(dm);
        const journals::PostingContext context = ledger ? journals::windowInstallment() : journals::menuInstallment();
        QVERIFY(!context.postingMode().isEmpty());
        // Clears what is in the journal and the cash flow after the loan was entered, so the sums
        // below come from the payments alone.
        dm.exec(QStringLiteral("DELETE FROM jv"));
        dm.exec(QStringLiteral("DELETE FROM jvdet"));
        dm.exec(QStringLiteral("DELETE FROM G9_cashflow"));

        Loan l = openLoan(dm, number);
        QVERIFY(l.found);
        QCOMPARE(l.principalDue, rp(300000));
        QCOMPARE(l.interestDue, rp(9000));
        QCOMPARE(l.installmentNo, 1);
        QCOMPARE(l.due, QDate(2024, 2, 29));

        // On time, automatic.
        Saved s = savePayment(dm, payment(dm, number, QDate(2024, 2, 29), context, Money()));
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        QCOMPARE(s.installmentNo, 1);
        // Late by twenty days with a penalty: the schedule's due date, graded on the day.
        l = openLoan(dm, number);
        // The loan had to be read again after the save; the earlier copy would still show
        // installment 1.
        QCOMPARE(l.installmentNo, 2);
        QCOMPARE(l.due, QDate(2024, 3, 31));
        const Entry late = payment(dm, number, QDate(2024, 4, 20), context, rp(5000));
        QVERIFY(late.memo.contains(QStringLiteral("terlambat")));
        s = savePayment(dm, late);
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        // The late payment keeps the due date of the schedule, 31 March, and not the day it was
        // made.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT tglharusbayar FROM G12_angsuran WHERE idangsuran = ?"), {s.id}).toDate(),
                 QDate(2024, 3, 31));
        // The last one by hand, rounding included: the loan is paid off.
        s = savePayment(dm, payment(dm, number, QDate(2024, 4, 30), context, Money(), Method::Manual));
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        // The save reports the payoff itself, and reading the loan again confirms that it is no
        // longer open.
        QVERIFY(s.paidOff);
        QVERIFY(!openLoan(dm, number).found);

        // Money received: three times 309,500 and the penalty.
        checkPaidOff(dm, number, ledger, Cash, rp(5000), rp(1500));
        // A failed check inside checkPaidOff() leaves only that function. Stopping here keeps the
        // real failure from being buried under those that follow from it.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(dm.scalar(QStringLiteral("SELECT tglakhirangsur FROM G12_transaksipeminjman")).toDate(), QDate(2024, 4, 30));
        QSqlQuery rows = dm.exec(QStringLiteral("SELECT angsuranke, status, pokokbayar, bungabayar, keterangan FROM G12_jadwalangsuran "
                                                "WHERE nopinjaman = ? ORDER BY angsuranke"),
                                 {number});
        // The second installment was 20 days late and is still "Lancar", so the loan's first limit
        // was not passed.
        const QStringList grades{QStringLiteral("Lancar"), QStringLiteral("Lancar"), QStringLiteral("Lancar")};
        int k = 0;
        while (rows.next()) {
            // The schedule holds 300000 and 9000 although 309500 was paid each time: the extra 500
            // is booked as rounding and never raises the principal or interest of a row.
            QCOMPARE(rows.value(1).toBool(), true);
            QCOMPARE(Money::fromVariant(rows.value(2)), rp(300000));
            QCOMPARE(Money::fromVariant(rows.value(3)), rp(9000));
            QCOMPARE(rows.value(4).toString(), grades.at(k++));
        }
        // Without this count the loop would also pass on a schedule with no rows.
        QCOMPARE(k, 3);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(DISTINCT angsuranke) FROM G12_angsuran")).toInt(), 3);
        QCOMPARE(money(dm, QStringLiteral("SELECT sum(angsuranpokok) FROM G12_angsuran")), rp(900000));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G12_transmemo WHERE daritrans = 3")).toInt(), 3);

        if (ledger) {
            // These accounts carry negative amounts in the journal, so each sum is negated before
            // comparing. Three payments give 900000 of principal, 27000 of interest and 1500 of
            // rounding; with the penalty of 5000 that is 933500, or 3 x 309500 + 5000.
            QCOMPARE(-money(dm, QStringLiteral("SELECT sum(jumlah) FROM jvdet WHERE idakungl = ?"), {Receivable}), rp(900000));
            QCOMPARE(-money(dm, QStringLiteral("SELECT sum(jumlah) FROM jvdet WHERE idakungl = ?"), {Interest}), rp(27000));
            QCOMPARE(-money(dm, QStringLiteral("SELECT sum(jumlah) FROM jvdet WHERE idakungl = ?"), {Penalty}), rp(5000));
            QCOMPARE(-money(dm, QStringLiteral("SELECT sum(jumlah) FROM jvdet WHERE idakungl = ?"), {Rounding}), rp(1500));
        }
    }

    void refusals_data()
    {
        // The text is compared as a whole, so a case fails when the payment is refused for another
        // reason than the one it was built for.
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("text");
        for (const bool mariadb : {false, true}) {
            const QString b = QString::fromLatin1(mariadb ? "mariadb " : "sqlite ");
            QTest::newRow(qPrintable(b + "before the loan")) << mariadb << QStringLiteral("early")
                << QStringLiteral("Tanggal angsuran sekarang 30/01/2024 tidak boleh mundur\r\nDari tanggal pinjaman 31/01/2024");
            QTest::newRow(qPrintable(b + "before the last payment")) << mariadb << QStringLiteral("back")
                << QStringLiteral("Tanggal angsuran sekarang 28/02/2024 tidak boleh mundur\r\nDari tanggal angsuran sebelumnya 29/02/2024");
            QTest::newRow(qPrintable(b + "already processed")) << mariadb << QStringLiteral("stale") << processedText(1);
            QTest::newRow(qPrintable(b + "last payment unposted")) << mariadb << QStringLiteral("unposted") << notPostedText();
            QTest::newRow(qPrintable(b + "no allocation")) << mariadb << QStringLiteral("none") << noAllocationText();
            QTest::newRow(qPrintable(b + "unknown loan")) << mariadb << QStringLiteral("unknown") << QStringLiteral("No Induk belum diisi");
        }
    }
    void refusals()
    {
        QFETCH(QString, which);
        QFETCH(QString, text);
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QString number = addLoan(dm);
        const journals::PostingContext context = journals::windowInstallment();
        Entry e = payment(dm, number, QDate(2024, 2, 29), context, Money());
        // Except for "early", which needs a loan without payments, each case pays the first
        // installment properly and then builds a new entry for the second. What is refused below
        // is therefore never the first payment.
        if (which != QStringLiteral("early")) {
            const Saved first = savePayment(dm, e);
            QVERIFY2(first.save.ok(), qPrintable(first.save.message));
            e = payment(dm, number, QDate(2024, 2, 29), context, Money());
        }
        // Each case spoils one thing in an otherwise valid entry, or in the stored payment for
        // "unposted". The stale case sets the number back to 1, the installment just paid; the
        // early case dates the payment one day before the loan, 30 January.
        if (which == QStringLiteral("early"))
            e.tanggal = Day.addDays(-1);
        else if (which == QStringLiteral("back"))
            e.tanggal = QDate(2024, 2, 28);
        else if (which == QStringLiteral("stale"))
            e.installmentNo = 1;
        else if (which == QStringLiteral("unposted"))
            dm.exec(QStringLiteral("UPDATE G12_angsuran SET posted = ?"), {false});
        else if (which == QStringLiteral("none"))
            e.allocation = Allocation{};
        else
            e.loanNumber = QStringLiteral("XX");
        // Taken after the case is set up, so the first payment is already counted and any
        // difference can only come from the refused save.
        const QList<int> before = countsOf(dm, Written);
        const Money paid = money(dm, QStringLiteral("SELECT yangsudah_diangsur FROM G12_transaksipeminjman"));
        const Saved s = savePayment(dm, e);
        QVERIFY(!s.save.ok());
        QCOMPARE(s.save.message, text);
        QCOMPARE(countsOf(dm, Written), before);
        // The loan's paid amount is an update and not a new row, so the row counts would not
        // reveal a change to it.
        QCOMPARE(money(dm, QStringLiteral("SELECT yangsudah_diangsur FROM G12_transaksipeminjman")), paid);
    }

    // A loan that continues an old number counts the old payments: the number shown, the
    // number stored, the duplicate check and the memo all use the same count.
    void earlierInstallmentsUnderAnOldNumber_data() { BackendFixture::addBackendColumn(); }
    void earlierInstallmentsUnderAnOldNumber()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QString number = addLoan(dm);
        // With two old installments and none paid here, the next number is 2 + 0 + 1 = 3. After
        // one payment it is 2 + 1 + 1 = 4.
        dm.exec(QStringLiteral("UPDATE G12_transaksipeminjman SET angsurlama = 2"));
        const journals::PostingContext context = journals::menuInstallment();
        const Entry first = payment(dm, number, QDate(2024, 2, 29), context, Money());
        QCOMPARE(first.installmentNo, 3);
        QVERIFY(first.memo.startsWith(QStringLiteral("Angsuran ke-3,")));
        const Saved s = savePayment(dm, first);
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        QCOMPARE(s.installmentNo, 3);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT angsuranke FROM G12_angsuran")).toInt(), 3);
        QCOMPARE(openLoan(dm, number).installmentNo, 4);
        // The same installment again, as a second till still showing it, is refused.
        const Saved again = savePayment(dm, first);
        QVERIFY(!again.save.ok());
        QCOMPARE(again.save.message, processedText(3));
        QCOMPARE(count(dm, QStringLiteral("G12_angsuran")), 1);
        // Built from a fresh reading of the loan, so it carries number 4 and is accepted where the
        // old entry was refused.
        const Saved next = savePayment(dm, payment(dm, number, QDate(2024, 3, 31), context, Money()));
        QVERIFY2(next.save.ok(), qPrintable(next.save.message));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT max(angsuranke) FROM G12_angsuran")).toInt(), 4);
    }

    void collectorLists_data() { BackendFixture::addBackendColumn(); }
    void collectorLists()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QString number = addLoan(dm);
        addCollectedMember(dm);
        // The first member has no collector: kept, under its own heading, after the named ones.
        const QList<DueRow> today = dueList(dm, QDate(2024, 2, 29), false);
        QCOMPARE(today.size(), 2);
        QCOMPARE(today.at(0).collectorName, QStringLiteral("Budi"));
        // The 1100 is the installment of the member that addCollectedMember() adds, and the
        // fixture loan's 309000 follows in the second row.
        QCOMPARE(today.at(0).total, rp(1100));
        QCOMPARE(today.at(1).collectorName, noCollectorName());
        QCOMPARE(today.at(1).number, number);
        QCOMPARE(today.at(1).rounded, rp(309000));
        // With false the due date must match exactly, so 30 March finds nothing. With true
        // everything unpaid up to and including the day is listed, which on 31 March makes three.
        QCOMPARE(dueList(dm, QDate(2024, 3, 30), false).size(), 0);
        QCOMPARE(dueList(dm, QDate(2024, 3, 31), true).size(), 3);
        // Only the named collector is returned; the heading for members without one belongs to the
        // due list.
        QCOMPARE(collectors(dm).size(), 1);
    }

    void twoProgramsPayOneInstallment_data() { BackendFixture::addBackendColumn(); }
    void twoProgramsPayOneInstallment()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QString number = addLoan(dm);
        // The test's own data module is stopped while the two programs work, so dm must not be
        // used from here on. A new one is started to read the result.
        env->stopDataModule();
        const QList<workers::Result> results = workers::run(QStringLiteral("payFirst"), 2, *env, number);
        QStringList lines;
        for (const workers::Result &r : results) {
            QVERIFY2(r.ok(), qPrintable(r.errors));
            lines << r.reports;
        }
        // Either program may win, so the reports are sorted before comparing: one saved, the other
        // told that installment 1 is already processed.
        lines.sort();
        QCOMPARE(lines, (QStringList{processedText(1), QStringLiteral("saved 1")}));
        TDMInventory &again = env->startDataModule();
        QCOMPARE(count(again, QStringLiteral("G12_angsuran")), 1);
        // 300000 is the principal of one installment. Had both programs booked it, the loan would
        // show 600000 even if only one payment row remained.
        QCOMPARE(money(again, QStringLiteral("SELECT yangsudah_diangsur FROM G12_transaksipeminjman")), rp(300000));
        QCOMPARE(count(again, QStringLiteral("G9_kaskeluar_GL")), 2);
    }
};

WORKERS_TEST_MAIN(TestInstallmentsCore)
#include "tst_installmentscore.moc"
