// The cooperative's books stay exact through every save and take-back, on both engines and in
// either book (the shop's cash book with its admin cash-book rows, or the ledger's cash book
// with journals): savings openings, deposits and withdrawals saved, corrected and deleted, an
// interest run and the delete of its rows, and loans and installment sales saved, corrected,
// deleted, saved again and paid. After each step every savings account is what its rows give,
// each interest journal is the sum of its rows, each loan's totals are its payments, each cash
// account's balance is its book with every row starting where the one before it ended, no
// memo, schedule, collateral or admin cash-book row outlives its own row, each journal's header
// is its lines, and in the ledger's books the savings owed are the sum of the balances.

#include "cooperative/core/installments.h"
#include "cooperative/core/interestrun.h"
#include "cooperative/core/loanlist.h"
#include "cooperative/core/loans.h"
#include "cooperative/core/savings.h"
#include "cooperative/core/savingslist.h"

#include "schema/cooperativeseed.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "tests/cooperative/coopcounts.h"
#include "tests/cooperative/loanlistfixture.h"
#include "tests/cooperative/savingsfixture.h"
#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"

#include <QSqlQuery>
#include <QTest>

using namespace coop;

namespace {

// The type setUpSavings gives its rate and accounts, runMonth pays interest on and
// savingsfixture::opening puts into an opening; the three must agree, or the run would find no
// accounts of its type.
constexpr int Type = cooperativeid::HolidaySavingsType;
// Serves members and non-members alike, so that bookFaults can compare one account's journal lines
// with the sum of all balances.
constexpr int Owed = cooperativeid::AccountVoluntarySavings;
constexpr int InterestExpense = cooperativeid::AccountSavingsInterest;

QString shown(Money m) { return m.toPlain(); }

// Lists the figures in a fixed order (balance, newest row, previous date, lowest, interest days,
// balance days, fees), so the stored and recomputed sides of a fault can be compared position by
// position.
QString figuresText(const savings::AccountFigures &f)
{
    return QStringList{shown(f.balance), QString::number(f.newest), f.tglsbl.toString(Qt::ISODate), shown(f.lowest),
                       shown(f.interestDays), shown(f.balanceDays), shown(f.fees)}
        .join(QLatin1Char('/'));
}

// Recomputes from the transaction rows what the savings tables and interest journals store, and
// appends one line per difference instead of stopping at the first, so that a failed step shows
// its whole effect.
void savingsFaults(TDMInventory &dm, QStringList &faults)
{
    QSqlQuery a = dm.exec(QStringLiteral("SELECT nomertabungan FROM G13_saldoakhittabungan ORDER BY nomertabungan"));
    while (a.next()) {
        const QString n = a.value(0).toString();
        const savings::AccountFigures stored = savings::storedFigures(dm, n).value();
        const savings::AccountFigures rows = savings::figuresFromRows(dm, n);
        if (stored != rows)
            faults << QStringLiteral("account %1 holds %2, its rows give %3").arg(n, figuresText(stored), figuresText(rows));
    }
    // Each interest journal is the sum of its rows, members and non-members apart.
    QSqlQuery j = dm.exec(QStringLiteral("SELECT idjv, jumlah FROM jv WHERE transtype = 'Bunga'"));
    while (j.next()) {
        const qint64 idjv = j.value(0).toLongLong();
        // Both start at zero, so a journal whose rows of one kind are all deleted must have zero
        // on that kind's line too.
        Money member, nonMember;
        QSqlQuery r = dm.exec(QStringLiteral("SELECT t.setoran, a.status FROM G13_transaksitabungan t JOIN G12_anggota a "
                                             "ON a.idanggota = t.idanggota WHERE t.jvlama = ? AND t.sandi = '03'"),
                              {idjv});
        // The conditional picks the variable to add to: status 1 is a non-member, as setUpSavings
        // enters B01, and any other status counts as a member.
        while (r.next())
            (r.value(1).toInt() == 1 ? nonMember : member) += Money::fromVariant(r.value(0));
        const Money header = Money::fromVariant(j.value(1));
        const Money memberLine = money(dm, QStringLiteral("SELECT COALESCE(sum(jumlah), 0) FROM jvdet WHERE idjv = ? AND seq = 1"), {idjv});
        const Money otherLine = money(dm, QStringLiteral("SELECT COALESCE(sum(jumlah), 0) FROM jvdet WHERE idjv = ? AND seq = 3"), {idjv});
        if (header != member + nonMember || memberLine != member || otherLine != nonMember)
            faults << QStringLiteral("interest journal %1: header %2, lines %3 and %4; rows %5 and %6")
                          .arg(QString::number(idjv), shown(header), shown(memberLine), shown(otherLine), shown(member), shown(nonMember));
    }
    // The loop above starts from the journals and cannot see a row whose journal is gone, so those
    // are counted from the other side. A row with a null jvlama matches no journal and is counted
    // as well.
    const int lost = dm.scalar(QStringLiteral("SELECT count(*) FROM G13_transaksitabungan t WHERE t.sandi = '03' AND NOT EXISTS "
                                              "(SELECT 1 FROM jv WHERE jv.idjv = t.jvlama)"))
                         .toInt();
    if (lost > 0)
        faults << QStringLiteral("%1 interest rows without their journal").arg(lost);
    // Savings and loans keep their memos in one table, and daritrans tells them apart (1 here, 2
    // in loanFaults). Without the filter a loan's memo would be looked up among the savings rows
    // by an unrelated id.
    const int memos = dm.scalar(QStringLiteral("SELECT count(*) FROM G13_transmemo m WHERE m.daritrans = 1 AND NOT EXISTS "
                                               "(SELECT 1 FROM G13_transaksitabungan t WHERE t.idtransaksi = m.idtrans)"))
                          .toInt();
    if (memos > 0)
        faults << QStringLiteral("%1 savings memos without their row").arg(memos);
}

// Compares the totals stored on a loan with its payments, principal only. After one installment of
// 309,000 on a loan of 900,000, the loan must show 300,000 paid, 600,000 open and 1 installment;
// the 9,000 interest enters neither total.
void loanFaults(TDMInventory &dm, QStringList &faults)
{
    QSqlQuery l = dm.exec(QStringLiteral("SELECT idpeminjaman, plafon, yangsudah_diangsur, sisaangsuran, sdhangsur "
                                         "FROM G12_transaksipeminjman"));
    while (l.next()) {
        const qint64 id = l.value(0).toLongLong();
        QSqlQuery p = dm.exec(QStringLiteral("SELECT COALESCE(sum(angsuranpokok), 0), count(*) FROM G12_angsuran WHERE idpeminjaman = ?"),
                              {id});
        // An aggregate without GROUP BY gives exactly one row, even for a loan with no payments,
        // and COALESCE then makes the sum zero rather than null.
        p.next();
        const Money paid = Money::fromVariant(p.value(0));
        const Money plafon = Money::fromVariant(l.value(1));
        if (Money::fromVariant(l.value(2)) != paid || Money::fromVariant(l.value(3)) != plafon - paid || l.value(4).toInt() != p.value(1).toInt())
            faults << QStringLiteral("loan %1: paid %2, open %3, %4 installments; its payments %5 in %6")
                          .arg(QString::number(id), shown(Money::fromVariant(l.value(2))), shown(Money::fromVariant(l.value(3))),
                               l.value(4).toString(), shown(paid), p.value(1).toString());
    }
    // The placeholder takes the column that points to the loan, because the tables name it
    // differently. The alias x must be the one used in the fragments below.
    const QString noLoan = QStringLiteral(" NOT EXISTS (SELECT 1 FROM G12_transaksipeminjman l WHERE l.idpeminjaman = x.%1)");
    // The first part of each pair ends in WHERE or AND so that the condition can be appended
    // directly, and begins with the table name, which the message cuts out as the first word.
    const QList<std::pair<QString, QString>> owned{
        {QStringLiteral("G12_jadwalangsuran x WHERE"), noLoan.arg(QStringLiteral("idpinjaman"))},
        {QStringLiteral("G12_jaminan x WHERE"), noLoan.arg(QStringLiteral("idpinjaman"))},
        {QStringLiteral("G12_angsuran x WHERE"), noLoan.arg(QStringLiteral("idpeminjaman"))},
        {QStringLiteral("G12_transmemo x WHERE x.daritrans = 2 AND"), noLoan.arg(QStringLiteral("idtrans"))}};
    for (const auto &[table, orphan] : owned) {
        const int n = dm.scalar(QStringLiteral("SELECT count(*) FROM ") + table + orphan).toInt();
        if (n > 0)
            faults << QStringLiteral("%1 rows of %2 without their loan").arg(n).arg(table.section(QLatin1Char(' '), 0, 0));
    }
}

// Walks each cash account's rows in idtrans order as a chain. A row that starts at 100,000 with
// 50,000 in and 20,000 out must end at 130,000, and the next row must start at 130,000.
void cashFaults(TDMInventory &dm, QStringList &faults)
{
    // The two books have separate tables and separate balance columns in the same G9_saldokas row,
    // so both are checked whichever book the test posts to; a save that touched the wrong one
    // would show up.
    for (const auto &[book, balance] : {std::pair{QStringLiteral("G9_kaskeluar"), QStringLiteral("saldo")},
                                        std::pair{QStringLiteral("G9_kaskeluar_GL"), QStringLiteral("saldo_gl")}}) {
        QSqlQuery b = dm.exec(QStringLiteral("SELECT idsaldo, %1 FROM G9_saldokas").arg(balance));
        while (b.next()) {
            const qint64 idsaldo = b.value(0).toLongLong();
            // Starts at zero, so an account's first row must start at zero, and an account without
            // rows must have a zero balance.
            Money running;
            QSqlQuery r = dm.exec(QStringLiteral("SELECT idtrans, awal, saldo, COALESCE(Masuk, 0), COALESCE(keluar, 0) FROM %1 "
                                                 "WHERE id_kas_bank = ? ORDER BY idtrans")
                                      .arg(book),
                                  {idsaldo});
            while (r.next()) {
                const Money awal = Money::fromVariant(r.value(1));
                const Money after = awal + Money::fromVariant(r.value(3)) - Money::fromVariant(r.value(4));
                if (awal != running || Money::fromVariant(r.value(2)) != after)
                    faults << QStringLiteral("%1 row %2 runs %3 to %4 after %5").arg(book, r.value(0).toString(), shown(awal),
                                                                                      shown(Money::fromVariant(r.value(2))), shown(running));
                // Carries the computed amount on, not the stored saldo, so a wrong saldo cannot
                // become the basis for judging the rows after it.
                running = after;
            }
            if (Money::fromVariant(b.value(1)) != running)
                faults << QStringLiteral("%1 of balance row %2 is %3, its book %4")
                              .arg(balance, QString::number(idsaldo), shown(Money::fromVariant(b.value(1))), shown(running));
        }
    }
    // The admin cash book goes with the shop's cash book, hence the lookup in G9_kaskeluar alone.
    // A row with a null id_trans finds no partner and is counted too.
    const int flows = dm.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow c WHERE NOT EXISTS "
                                               "(SELECT 1 FROM G9_kaskeluar k WHERE k.idtrans = c.id_trans)"))
                          .toInt();
    if (flows > 0)
        faults << QStringLiteral("%1 admin cash-book rows without their cash-book row").arg(flows);
}

// What is not as the rows say, after a step; empty when the books are exact.
QStringList bookFaults(TDMInventory &dm, bool ledger)
{
    QStringList faults;
    savingsFaults(dm, faults);
    loanFaults(dm, faults);
    cashFaults(dm, faults);
    faults << ledgerfixtures::unevenJournals(dm);
    // Deposits and withdrawals reach the journals only in the ledger's books, so in the shop's
    // book this account would not add up to the balances.
    if (ledger) {
        // Journal lines carry debits as positive and credits as negative amounts. Savings owed are
        // a credit, so the sum is negated before it is compared with the balances.
        const Money owed = -money(dm, QStringLiteral("SELECT COALESCE(sum(jumlah), 0) FROM jvdet WHERE idakungl = ?"), {Owed});
        const Money balances = money(dm, QStringLiteral("SELECT COALESCE(sum(saldoakhir), 0) FROM G13_saldoakhittabungan"));
        if (owed != balances)
            faults << QStringLiteral("the ledger owes %1 on savings, the accounts hold %2").arg(shown(owed), shown(balances));
    }
    return faults;
}

// A macro, because QVERIFY2 returns from the function it stands in: inside a helper it would leave
// the helper and the test would go on. It expects locals named dm and ledger, and a string literal
// as step.
#define CHECK_BOOKS(step)                                                                                                     \
    do {                                                                                                                      \
        const QStringList faults_ = bookFaults(dm, ledger);                                                                   \
        QVERIFY2(faults_.isEmpty(), qPrintable(QStringLiteral(step) + QStringLiteral(": ") + faults_.join(QStringLiteral("; ")))); \
    } while (false)

// Gives the savings type a rate of 6 and its accounts, then adds the two holders. The non-members'
// columns (those ending in nona) get the same accounts as the members', which the single
// comparison in bookFaults relies on.
void setUpSavings(TDMInventory &dm)
{
    dm.exec(QStringLiteral("UPDATE G13_tabungan SET bunga = 6, jenissimp = 2, idakun = ?, idakunbebanbunga = ?, idakunsimpanan = ?, "
                           "idakunadministrasi = ?, idkasnona = ?, idsimpnona = ?, idadmnona = ?, idbunganona = ? WHERE idtabungan = ?"),
            {Cash, InterestExpense, Owed, cooperativeid::AccountSavingsAdministration, Cash, Owed,
             cooperativeid::AccountSavingsAdministration, InterestExpense, Type});
    // The year in which all dates of the savings test fall.
    dm.exec(QStringLiteral("UPDATE G1_Company SET FiscalYear = 2024"));
    // A01 has status 0 and B01 status 1, so that an interest run has both a member and a
    // non-member to pay.
    for (const auto &[code, status] : {std::pair{QStringLiteral("A01"), 0}, std::pair{QStringLiteral("B01"), 1}})
        dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, status) VALUES (?, ?, ?)"),
                {code, QStringLiteral("Anggota ") + code, status});
}

// The savings forms and list as the tests drive them, in one book.
struct Savings {
    // A reference, so the session must outlive this object.
    TDMInventory &dm;
    journals::PostingContext context;

    // A refused save only warns with its message here; the test fails when it checks the number
    // returned.
    QString open(const QString &code, qint64 amount, qint64 fee, savings::Fee choice, const QDate &day)
    {
        const qint64 member = dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = ?"), {code}).toLongLong();
        const savings::Saved s = savings::openAccount(
            dm, savingsfixture::opening(member, code, QStringLiteral("Anggota ") + code, rp(amount), rp(fee), choice, day, context));
        if (!s.save.ok())
            qWarning("%s", qPrintable(s.save.message));
        return s.number;
    }

    savings::Movement movement(savings::Kind kind, const QString &number, qint64 amount, qint64 fee, savings::Fee choice,
                               const QDate &day) const
    {
        return savingsfixture::movement(kind, number, rp(amount), rp(fee), choice, day, context);
    }

    // Returns the id of the saved row, which the callers require to be above zero.
    qint64 move(savings::Kind kind, const QString &number, qint64 amount, qint64 fee, savings::Fee choice, const QDate &day)
    {
        const savings::Saved s = savings::saveMovement(dm, movement(kind, number, amount, fee, choice, day));
        if (!s.save.ok())
            qWarning("%s", qPrintable(s.save.message));
        return s.idtransaksi;
    }

    // The list unposts the row and its form corrects it, without books of its own.
    qint64 correct(qint64 id, savings::Kind kind, qint64 amount, qint64 fee, savings::Fee choice)
    {
        // The row must be unposted before it can be replaced. A refusal gives 0, which fails the
        // caller's check on the id.
        if (!savingslist::unpost(dm, id).ok())
            return 0;
        const savings::StoredMovement stored = savings::storedMovement(dm, id);
        // Account number and date come from the stored row, so a correction changes the amount,
        // fee and fee choice and stays on its day. movement() also fills in this object's books,
        // which is why they are cleared next.
        savings::Movement m = movement(kind, stored.number, amount, fee, choice, stored.tanggal);
        m.context = journals::PostingContext{};
        // Marks the save as a replacement of the unposted row instead of a new movement. Callers
        // go on with the id returned, not with the old one.
        m.replaces = id;
        const savings::Saved s = savings::saveMovement(dm, m);
        if (!s.save.ok())
            qWarning("%s", qPrintable(s.save.message));
        return s.idtransaksi;
    }

    // Takes the row back first and deletes it only if that succeeded; otherwise the refusal of the
    // unposting stands as the result, so one check and one warning cover both steps.
    bool remove(qint64 id)
    {
        const SaveResult u = savingslist::unpost(dm, id);
        const SaveResult d = u.ok() ? savingslist::remove(dm, id) : u;
        if (!d.ok())
            qWarning("%s", qPrintable(d.message));
        return d.ok();
    }

    // The highest id is the account's newest interest row. With no such row max() is null and the
    // result is 0.
    qint64 interestRow(const QString &number)
    {
        return dm.scalar(QStringLiteral("SELECT max(idtransaksi) FROM G13_transaksitabungan WHERE nomertabungan = ? AND sandi = '03'"),
                         {number})
            .toLongLong();
    }
};

// Runs the interest of the tested type by the daily method as of the given day. The run is handed
// no posting context, so it is called alike in both books.
interest::RunResult runMonth(TDMInventory &dm, const QDate &day)
{
    interest::Run r;
    r.type = Type;
    r.method = interest::Method::Daily;
    r.today = day;
    r.jam = QTime(16, 0);
    return interest::run(dm, r);
}

// One installment of 309,000 (principal 300,000, interest 9,000) paid a month after the loan.
installments::Saved payFirst(TDMInventory &dm, const QString &number, const journals::PostingContext &context)
{
    // Day is 31 January 2024, and addMonths falls back to the last day of a shorter month, so the
    // payment is made on 29 February 2024.
    const QDate on = Day.addMonths(1);
    const installments::Loan l = installments::openLoan(dm, number);
    installments::Entry e;
    e.context = context;
    e.loanNumber = number;
    e.installmentNo = l.installmentNo;
    e.tanggal = on;
    e.today = on;
    e.jam = Noon;
    // The open rows are read as of the payment date with the loan's own thresholds, and must be
    // read before the allocation that spreads the 309,000 over them.
    const QList<installments::OpenRow> rows = installments::openRows(dm, number, on, l.thresholds);
    e.allocation = installments::allocation(rows, installments::Method::Automatic, rp(309000), Money(), Money());
    // The loan was opened before this payment, so the memo's remaining amount is reduced by the
    // principal just allocated: 900,000 less 300,000 gives 600,000. The allocation must therefore
    // come first.
    e.memo = installments::memoText(l.installmentNo, l.remaining - e.allocation.principal, on, l.due);
    e.cashAccount = Cash;
    return installments::savePayment(dm, e);
}

// The tests keep a loan's id, but a payment opens the loan by its number.
QString loanNumber(TDMInventory &dm, qint64 id)
{
    return dm.scalar(QStringLiteral("SELECT nomerkartu FROM G12_transaksipeminjman WHERE idpeminjaman = ?"), {id}).toString();
}

} // namespace

// Each test takes one session through a chain of steps that build on each other and checks all
// books after each, so the first failure names the step that upset them. The steps cannot be
// reordered freely.
class TestCoopBooks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savingsStayExact_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("ledger");
        // The values must be streamed in the order of the columns added above.
        perBackend([](bool mariadb, const QString &b) {
            QTest::newRow(qPrintable(b + QStringLiteral("cash"))) << mariadb << false;
            QTest::newRow(qPrintable(b + QStringLiteral("ledger"))) << mariadb << true;
        });
    }

    void savingsStayExact()
    {
        QFETCH(bool, ledger);
        SESSION(env);
        TDMInventory &dm = env->dm();
        setUpSavings(dm);
        using savings::Fee;
        using savings::Kind;
        // The context decides which book the saves write to, and the ledger flag which checks
        // CHECK_BOOKS makes; both come from the same column so that they agree.
        Savings s{dm, ledger ? journals::windowSavings() : journals::menuSavings()};
        const QDate jan(2024, 1, 1);

        const QString a = s.open(QStringLiteral("A01"), 500000, 2000, Fee::Minus, jan.addDays(2));
        QVERIFY(!a.isEmpty());
        CHECK_BOOKS("opening A");
        const QString b = s.open(QStringLiteral("B01"), 300000, 0, Fee::Plus, jan.addDays(2));
        QVERIFY(!b.isEmpty());
        CHECK_BOOKS("opening B of a non-member");
        const QString c = s.open(QStringLiteral("A01"), 100000, 1000, Fee::Plus, jan.addDays(3));
        // Account C has no row but its opening, so the last row listed is the opening, and
        // deleting it must take the whole account away. A and B remain, hence the count of 2.
        QVERIFY(s.remove(savings::account(dm, c).lastTen.constLast().id));
        QCOMPARE(count(dm, QStringLiteral("G13_saldoakhittabungan")), 2);
        CHECK_BOOKS("opening C deleted");

        QVERIFY(s.move(Kind::Deposit, a, 150000, 1000, Fee::Plus, jan.addDays(9)) > 0);
        CHECK_BOOKS("deposit");
        // A second row on the same date makes the order within a day matter when the figures are
        // recomputed from the rows.
        qint64 id = s.move(Kind::Deposit, a, 20000, 0, Fee::Plus, jan.addDays(9));
        QVERIFY(id > 0);
        CHECK_BOOKS("deposit on the same day");
        id = s.correct(id, Kind::Deposit, 25000, 500, Fee::Minus);
        QVERIFY(id > 0);
        CHECK_BOOKS("deposit corrected");
        QVERIFY(s.remove(id));
        CHECK_BOOKS("deposit deleted");

        id = s.move(Kind::Withdrawal, a, 400000, 2000, Fee::Minus, jan.addDays(19));
        QVERIFY(id > 0);
        CHECK_BOOKS("withdrawal");
        // Replaces the 400,000 by 100,000 and the fee choice by the other one, so both the amount
        // and the way the fee is booked have to be reversed and posted anew.
        id = s.correct(id, Kind::Withdrawal, 100000, 1000, Fee::Plus);
        QVERIFY(id > 0);
        CHECK_BOOKS("withdrawal corrected");
        QVERIFY(s.move(Kind::Deposit, b, 50000, 0, Fee::Plus, jan.addDays(24)) > 0);
        CHECK_BOOKS("deposit of the non-member");

        const QDate monthEnd = LastDayOfMonth(jan);
        const interest::RunResult run = runMonth(dm, monthEnd);
        QVERIFY2(run.save.ok(), qPrintable(run.save.message));
        // Both sums must be above zero, or the comparison of the journal's two lines with their
        // rows would hold without testing anything.
        QVERIFY(run.member > Money() && run.nonMember > Money());
        CHECK_BOOKS("interest run");
        // Dated 1 February 2024 and saved on top of the interest. It is removed again below, so
        // that the second run starts from the same deposits as the first.
        id = s.move(Kind::Deposit, a, 10000, 0, Fee::Plus, monthEnd.addDays(1));
        QVERIFY(id > 0);
        CHECK_BOOKS("deposit on the interest row's day");
        QVERIFY(s.remove(id));
        CHECK_BOOKS("that deposit deleted");
        QVERIFY(s.remove(s.interestRow(a)));
        CHECK_BOOKS("member's interest row deleted");
        QVERIFY(s.remove(s.interestRow(b)));
        // Once the last interest row is deleted no record of the run may remain, and the same
        // month can be run again below.
        QCOMPARE(count(dm, QStringLiteral("G13_PemberianJasa")), 0);
        CHECK_BOOKS("non-member's interest row deleted");
        const interest::RunResult again = runMonth(dm, monthEnd);
        QVERIFY2(again.save.ok(), qPrintable(again.save.message));
        // The rows are back to what they were before the first run, so the second must pay the
        // same total; a difference would mean that a delete left some figure behind.
        QCOMPARE(again.member + again.nonMember, run.member + run.nonMember);
        CHECK_BOOKS("interest run again");
    }

    void loansStayExact_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("book");
        QTest::addColumn<bool>("ledger");
        // An installment sale is booked in the shop's cash book, so its row has ledger false like
        // the cash row; only its transaction and the credit sale behind it differ.
        perBackend([](bool mariadb, const QString &b) {
            QTest::newRow(qPrintable(b + QStringLiteral("cash"))) << mariadb << int(Book::Cash) << false;
            QTest::newRow(qPrintable(b + QStringLiteral("ledger"))) << mariadb << int(Book::Ledger) << true;
            QTest::newRow(qPrintable(b + QStringLiteral("installment sale"))) << mariadb << int(Book::Sale) << false;
        });
    }

    void loansStayExact()
    {
        QFETCH(int, book);
        QFETCH(bool, ledger);
        SESSION(env);
        TDMInventory &dm = env->dm();
        const qint64 member = addMember(dm);
        const int type = loanType(dm);
        // Only the installment sale has a credit sale to convert; 0 stands for none.
        const qint64 sale = book == int(Book::Sale) ? creditSale(dm) : 0;
        // Kept unchanged throughout: the correction works on a copy, so the same entry can be
        // saved a second time after the delete.
        loans::Entry e = loanEntry(dm, member, type, Book(book), Day, rp(900000), sale);

        loans::Saved s = loans::saveLoan(dm, e);
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        CHECK_BOOKS("loan saved");
        QVERIFY(loanlist::unpost(dm, s.id).ok());
        // The loan list hands the correction neither books nor sale.
        loans::Entry correction = e;
        correction.context = journals::PostingContext{};
        correction.saleId = 0;
        correction.replaces = s.id;
        // A different amount makes the correction replace the schedule and totals; anything left
        // over from the 900,000 would show up in the checks.
        correction.amount = rp(600000);
        // The result goes back into s, so that the following unposting and delete use the id of
        // the corrected loan.
        s = loans::saveLoan(dm, correction);
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        CHECK_BOOKS("loan corrected");
        QVERIFY(loanlist::unpost(dm, s.id).ok());
        const SaveResult removed = loanlist::remove(dm, s.id);
        QVERIFY2(removed.ok(), qPrintable(removed.message));
        QCOMPARE(count(dm, QStringLiteral("G12_transaksipeminjman")), 0);
        CHECK_BOOKS("loan deleted");

        // The credit sale is offered again and converted again.
        s = loans::saveLoan(dm, e);
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        CHECK_BOOKS("loan saved again");
        // The installment must go to the same book as the loan, because the checks for the ledger
        // depend on the one flag.
        const installments::Saved paid =
            payFirst(dm, loanNumber(dm, s.id), ledger ? journals::windowInstallment() : journals::menuInstallment());
        QVERIFY2(paid.save.ok(), qPrintable(paid.save.message));
        CHECK_BOOKS("first installment paid");
        // A loan with a payment can no longer be unposted. The refusal carries the notice's lines
        // joined by CR LF, and the check after it shows that the refused attempt left the books in
        // order.
        QCOMPARE(loanlist::unpost(dm, s.id).message, loanlist::paidNotice().join(QStringLiteral("\r\n")));
        CHECK_BOOKS("unposting refused");
    }
};

// Supplies main() for the test class. As the class is defined in a .cpp file, the moc output for
// its Q_OBJECT has to be included below it.
QTEST_MAIN(TestCoopBooks)
#include "tst_coopbooks.moc"
