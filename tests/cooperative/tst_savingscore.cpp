// Savings accounts without windows: the amounts of both fee choices and the daily interest,
// the opening with its number, rows and postings in either mode, every refusal storing
// nothing, a month of movements across a month end with the interest accumulators, the cash
// book, the journal and the account balance agreeing after each movement, the slip, and two
// programs depositing into one account at once.

#include "cooperative/core/savings.h"
#include "cooperative/core/savingslist.h"
#include "cooperative/core/savingsslip.h"
#include "journals/core/sourcejournal.h"

#include "schema/cooperativeseed.h"
#include "schema/ledgerids.h"
#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "tests/cooperative/coopcounts.h"
#include "tests/cooperative/savingsfixture.h"
#include "tests/ledger/ledgerfixtures.h"
#include "tests/stock/stocktestsupport.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/workers.h"

#include <QSqlQuery>
#include <QTest>

using namespace coop::savings;

namespace {

// Two days before the end of January, so that a few days' step crosses into February. 2024 is a
// leap year, which the tests with a period end on 29 February rely on.
const QDate Day(2024, 1, 29);
// Half past nine in the morning, whatever the name says; it serves as the time of a journal and of
// a printed slip.
const QTime Noon(9, 30, 0);
// The type that the openings use; the test of numbers finds its accounts beginning with 7SHR.
constexpr int Type = cooperativeid::HolidaySavingsType;
constexpr int Cash = ledgerid::ShopCash;



// The rows that `rows` adds, once per backend; the backend is the data column "mariadb".
template <class Rows>
void withBackendColumn(Rows rows)
{
    // The column is added here, after those the caller has added. Each row must therefore give its
    // own values first and `mariadb` last, because QTest fills columns by position.
    QTest::addColumn<bool>("mariadb");
    for (const bool mariadb : {false, true})
        rows(mariadb, QString::fromLatin1(mariadb ? "mariadb " : "sqlite "));
}

// Returns the id found by code. The default code serves tests with one member; a test with two
// must pass different codes, or the lookup could return the wrong one.
qint64 addMember(TDMInventory &dm, const QString &code = QStringLiteral("A01"))
{
    dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, alamat1, usaha, status) VALUES (?, 'Siti Aminah', 'Jl. Mawar', "
                           "'Guru', 0)"),
            {code});
    return dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = ?"), {code}).toLongLong();
}

// Fills in the member code, the name and the date Day, so the tests state just what varies. Since
// the code is fixed at A01, the one test with a second member calls the fixture directly.
Opening opening(qint64 member, Money deposit, Money fee, Fee choice, const journals::PostingContext &context)
{
    return savingsfixture::opening(member, QStringLiteral("A01"), QStringLiteral("Siti Aminah"), deposit, fee, choice, Day, context);
}

using savingsfixture::movement;

// The tables whose row counts are compared before and after a save, the cash mode's and the ledger
// mode's together. A table that a save starts to write belongs in this list, or the refusal tests
// would not notice rows left in it.
const QStringList Written{QStringLiteral("G13_transaksitabungan"), QStringLiteral("G13_saldoakhittabungan"),
                          QStringLiteral("G13_transmemo"),         QStringLiteral("G9_kaskeluar"),
                          QStringLiteral("G9_kaskeluar_GL"),       QStringLiteral("G9_cashflow"),
                          QStringLiteral("jv"),                    QStringLiteral("jvdet")};

QList<int> counts(TDMInventory &dm) { return countsOf(dm, Written); }

// Ledger mode: the cash book's net on the cash account, the journal lines on it, and the
// account balances with the fees taken.
void checkBooksAgree(TDMInventory &dm)
{
    // A cash-book row may leave its in or out column NULL, and NULL in a subtraction makes the
    // whole result NULL; COALESCE counts it as zero.
    const Money cashBook = money(dm, QStringLiteral("SELECT sum(COALESCE(Masuk, 0) - COALESCE(keluar, 0)) FROM G9_kaskeluar_GL"));
    const Money journal = money(dm, QStringLiteral("SELECT sum(jumlah) FROM jvdet WHERE idakungl = ?"), {Cash});
    // Savings are owed to the members, so deposits stand as credits, which are negative in jvdet.
    // The sign is turned to compare them with the account balances.
    const Money owed = -money(dm, QStringLiteral("SELECT sum(jumlah) FROM jvdet WHERE idakungl = ?"),
                              {cooperativeid::AccountVoluntarySavings});
    // With no fee taken there is no line on this account, and sum() over no rows gives NULL, hence
    // the COALESCE.
    const Money fees = -money(dm, QStringLiteral("SELECT COALESCE(sum(jumlah), 0) FROM jvdet WHERE idakungl = ?"),
                              {cooperativeid::AccountSavingsAdministration});
    const Money balances = money(dm, QStringLiteral("SELECT sum(saldoakhir) FROM G13_saldoakhittabungan"));
    // After an opening of 100,000 with a fee of 5,000 on top, cash book and journal both hold
    // 105,000, the savings account 100,000 and the fee account 5,000. A failed comparison returns
    // from this helper alone; the calling test goes on.
    QCOMPARE(cashBook, journal);
    QCOMPARE(owed, balances);
    QCOMPARE(journal, balances + fees);
    QCOMPARE(money(dm, QStringLiteral("SELECT saldo_gl FROM G9_saldokas WHERE id_gl = ?"), {Cash}), cashBook);
    // The header of each journal must carry an amount too; the sums above come from the lines and
    // would not show a missing one.
    QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM jv WHERE jumlah IS NULL")).toInt(), 0);
    QCOMPARE(ledgerfixtures::unevenJournals(dm), QStringList());
}

// The argument: the account, how many deposits, and "operator" for a program where the
// administrator is logged in (its door reads the operator's rights before the account is held).
// `argument`: a member and how many accounts to open for it; reports "opened <number>" or why not.
const workers::Worker openAccounts(QStringLiteral("openAccounts"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const QStringList args = w.argument().split(QLatin1Char(' '));
    // The arguments are taken apart before ready(), so that after it both programs go straight to
    // their openings.
    w.ready();
    for (int i = 0; i < args.at(1).toInt(); ++i) {
        const Saved s = openAccount(dm, opening(args.at(0).toLongLong(), rp(100000), Money(), Fee::Plus, journals::windowSavings()));
        // The new number is reported, and the test looks for numbers given twice. A refusal is
        // reported as its text, which the test then rejects because it does not begin with "opened
        // ".
        w.report(s.save.ok() ? QStringLiteral("opened %1").arg(s.number) : s.save.message);
    }
    return 0;
});

// The argument reads "<account> <count>" with an optional third word "operator". Each deposit is
// 1,000 without a fee on the day after Day, and its running number is reported so that the test
// can look for numbers given twice.
const workers::Worker depositInto(QStringLiteral("depositInto"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const QStringList args = w.argument().split(QLatin1Char(' '));
    core::DbContext db(dm);
    // value() gives an empty string when the third word is absent, where at() would need it to be
    // there. Without the word the context stays as built from the data module, with no session
    // added.
    if (args.value(2) == QLatin1String("operator"))
        db = db.withSession(adminSession());
    w.ready();
    for (int i = 0; i < args.at(1).toInt(); ++i) {
        const Saved s = saveMovement(db, movement(Kind::Deposit, args.at(0), rp(1000), Money(), Fee::Plus, Day.addDays(1),
                                                  journals::windowSavings()));
        w.report(s.save.ok() ? QStringLiteral("saved %1").arg(s.no) : s.save.message);
    }
    return 0;
});

} // namespace

class TestSavingsCore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void amounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("minus");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("net");
        QTest::addColumn<qint64>("change");
        QTest::addColumn<qint64>("cash");
        // The table works with an amount of 100,000 and a fee of 5,000. Minus takes the fee out of
        // the money handed over: 100,000 comes into the till and 95,000 reaches the account. Plus
        // takes it on top: 105,000 comes in and the full 100,000 is booked. The LL suffix matters,
        // as QTest wants the value's type to match the qint64 column.
        QTest::newRow("opening minus") << int(Kind::Opening) << true << 100000LL << 95000LL << 95000LL << 100000LL;
        QTest::newRow("opening plus") << int(Kind::Opening) << false << 105000LL << 100000LL << 100000LL << 105000LL;
        QTest::newRow("deposit minus") << int(Kind::Deposit) << true << 100000LL << 95000LL << 95000LL << 100000LL;
        QTest::newRow("deposit plus") << int(Kind::Deposit) << false << 105000LL << 100000LL << 100000LL << 105000LL;
        // The balance falls by the full 100,000, but the member receives 95,000. The fee never
        // leaves the till, so that is also the cash that goes out.
        QTest::newRow("withdrawal minus") << int(Kind::Withdrawal) << true << 95000LL << 95000LL << -100000LL << 95000LL;
        // The payout is the whole amount; the fee paid on top stays in the till.
        QTest::newRow("withdrawal plus") << int(Kind::Withdrawal) << false << 100000LL << 100000LL << -100000LL << 95000LL;
    }

    // The change of the balance carries a sign, negative for a withdrawal. The cash does not: it
    // is a positive amount for withdrawals too, and the kind tells its direction.
    void amounts()
    {
        QFETCH(int, kind);
        QFETCH(bool, minus);
        QFETCH(qint64, total);
        QFETCH(qint64, net);
        QFETCH(qint64, change);
        QFETCH(qint64, cash);
        const Amounts a = coop::savings::amounts(Kind(kind), rp(100000), rp(5000), minus ? Fee::Minus : Fee::Plus);
        QCOMPARE(a.total, rp(total));
        QCOMPARE(a.net, rp(net));
        QCOMPARE(a.change, rp(change));
        QCOMPARE(a.cash, rp(cash));
    }

    void dailyInterest_data()
    {
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("units");   // ten-thousandths
        // A year's interest over 365 days, rounded to ten-thousandths: 100,000 x 6 % / 365 =
        // 16.43836, kept as 16.4384 or 164,384 units. The function takes no date, so a leap year
        // changes nothing.
        QTest::newRow("6 % of 100,000") << 100000LL << 6.0 << 164384LL;
        QTest::newRow("no rate") << 100000LL << 0.0 << 0LL;
        // The exact result is half a unit: 365 x 0.005 % / 365 = 0.00005. Half goes to the even
        // neighbour, here 0; in the next row 1.5 units become 2. Rounding half up would give 1 in
        // this row.
        QTest::newRow("half to even down") << 365LL << 0.005 << 0LL;
        QTest::newRow("half to even up") << 365LL << 0.015 << 2LL;
        QTest::newRow("12 % of 1,250,000") << 1250000LL << 12.0 << 4109589LL;
    }

    void dailyInterest()
    {
        QFETCH(qint64, balance);
        QFETCH(double, rate);
        QFETCH(qint64, units);
        QCOMPARE(coop::savings::dailyInterest(rp(balance), rate), Money::fromUnits(units));
    }

    void dateCaptionCountsWeeksFromMonday()
    {
        // 1 January 2023 was a Sunday: week 1; Monday 2 January is week 2.
        QCOMPARE(dateCaption(QString(), QDate(2023, 1, 1)).week, 1);
        // Week 1 runs from 1 January to the first Sunday, however short that is; in 2023 it is a
        // single day.
        QCOMPARE(dateCaption(QString(), QDate(2023, 1, 2)).week, 2);
        // 1 January 2024 was a Monday: Sunday 7 January is week 1, Monday 8 January week 2.
        QCOMPARE(dateCaption(QString(), QDate(2024, 1, 7)).week, 1);
        QCOMPARE(dateCaption(QString(), QDate(2024, 1, 8)).week, 2);
        const DateCaption c = dateCaption(QStringLiteral("Pendaftaran Simpanan :: "), QDate(2024, 3, 5));
        // 5 March is day 65 of 2024, a year that begins on a Monday: 64 days have passed, nine
        // full weeks and one day, so it lies in week 10.
        QCOMPARE(c.caption, QStringLiteral("Pendaftaran Simpanan :: Selasa 05/03/2024 :: Minggu ke 10 :: ") + c.hijriText);
        // The two spaces before "Hijriah" are part of the text and must stay as they are for this
        // check.
        QVERIFY(c.hijriText.endsWith(QStringLiteral("1445  Hijriah")));
    }

    void openingNumbersAndPosts_data()
    {
        QTest::addColumn<bool>("ledger");
        // The mode is nothing but the posting context handed to the save: windowSavings() books in
        // the ledger, menuSavings() in the cash tables.
        withBackendColumn([](bool mariadb, const QString &backend) {
            QTest::newRow(qPrintable(backend + QStringLiteral("cash mode"))) << false << mariadb;
            QTest::newRow(qPrintable(backend + QStringLiteral("ledger mode"))) << true << mariadb;
        });
    }

    void openingNumbersAndPosts()
    {
        QFETCH(bool, ledger);
        SESSION(env);
        TDMInventory &dm = env->dm();
        const qint64 member = addMember(dm);
        // The counter holds the last number used, so 41 makes 42 the next, written with four
        // digits. The rate is set for the interest figure checked on the account.
        dm.exec(QStringLiteral("UPDATE G13_tabungan SET counter = 41, bunga = 6 WHERE idtabungan = ?"), {Type});
        // Asking for the next number does not take it: the opening below still gets 0042, and the
        // counter then stands at 42 rather than 43.
        QCOMPARE(nextAccountNumber(dm, Type), QStringLiteral("7SHR0042"));
        const Saved s = openAccount(dm, opening(member, rp(100000), rp(5000), Fee::Plus,
                                                ledger ? journals::windowSavings() : journals::menuSavings()));
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        QCOMPARE(s.number, QStringLiteral("7SHR0042"));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT counter FROM G13_tabungan WHERE idtabungan = ?"), {Type}).toInt(), 42);
        QSqlQuery a = dm.exec(QStringLiteral("SELECT saldoakhir, noterakhir, saldobunga, totaladministrasi, idtransaksi "
                                             "FROM G13_saldoakhittabungan WHERE nomertabungan = '7SHR0042'"));
        QVERIFY(a.next());
        // The balance leaves out the fee, which is kept apart in totaladministrasi. The interest
        // already holds one day, 16.4384 on 100,000 at 6 %.
        QCOMPARE(Money::fromVariant(a.value(0)), rp(100000));
        QCOMPARE(a.value(1).toInt(), 1);
        QCOMPARE(Money::fromVariant(a.value(2)), Money::fromUnits(164384));
        QCOMPARE(Money::fromVariant(a.value(3)), rp(5000));
        // The account row points to its newest transaction, which after the opening is the opening
        // itself.
        QCOMPARE(a.value(4).toLongLong(), s.idtransaksi);
        QSqlQuery t = dm.exec(QStringLiteral("SELECT no, sandi, keterangan, setoran, saldo, posted FROM G13_transaksitabungan"));
        QVERIFY(t.next());
        QCOMPARE(t.value(0).toInt(), 1);
        QCOMPARE(t.value(1).toString(), QStringLiteral("01"));
        QCOMPARE(t.value(2).toString(), QStringLiteral("Perdana"));
        QVERIFY(t.value(5).toBool());
        QCOMPARE(count(dm, QStringLiteral("G13_transmemo")), 1);
        // The two modes keep separate cash books, so the table to check depends on the mode.
        // Either one takes the whole 105,000 in one row, fee included.
        const QString book = ledger ? QStringLiteral("G9_kaskeluar_GL") : QStringLiteral("G9_kaskeluar");
        QCOMPARE(money(dm, QStringLiteral("SELECT Masuk FROM ") + book), rp(105000));
        // The text breaks off within the member's name: it ends at 40 characters, and the last of
        // them is the space after the first name. Trimming either side would break the comparison.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT keterangan FROM ") + book).toString(),
                 QStringLiteral("Pendaftaran Simpanan (7SHR0042)A01,Siti "));
        if (ledger) {
            // Ledger mode leaves the admin table G9_cashflow empty, because the journal written
            // with the save takes its place.
            QCOMPARE(count(dm, QStringLiteral("G9_cashflow")), 0);
            QSqlQuery l = dm.exec(QStringLiteral("SELECT keterangan_cs, idakungl, jumlah FROM jvdet ORDER BY seq"));
            QStringList lines;
            while (l.next())
                lines << l.value(0).toString() + QLatin1Char('/') + l.value(1).toString() + QLatin1Char('/')
                             + Money::fromVariant(l.value(2)).toPlain();
            // The order by seq is cash, savings, fee, and the amounts cancel out: 105,000 -
            // 100,000 - 5,000 = 0.
            QCOMPARE(lines, (QStringList{QStringLiteral("Kas-Bank Setoran Perdana/2/105000"),
                                         QStringLiteral("Simpanan Hari Raya Perdana/901/-100000"),
                                         QStringLiteral("Administrasi Simpanan Hari Raya/905/-5000")}));
            QCOMPARE(dm.scalar(QStringLiteral("SELECT transtype FROM jv")).toString(), QStringLiteral("Kas/Bank Masuk"));
            checkBooksAgree(dm);
        } else {
            // Cash mode writes no journal. It leaves two admin rows, the deposit and the fee, each
            // with the account it is to be journaled against later.
            QCOMPARE(count(dm, QStringLiteral("jv")), 0);
            QSqlQuery c = dm.exec(QStringLiteral("SELECT nama_poskas, jumlah_rp, id_poskas, id_akungl FROM G9_cashflow ORDER BY idcs"));
            QVERIFY(c.next());
            QCOMPARE(c.value(0).toString(), QStringLiteral("Setoran"));
            QCOMPARE(Money::fromVariant(c.value(1)), rp(100000));
            QCOMPARE(c.value(2).toInt(), 45);
            // Against the accounts of the savings roles, as the ledger mode's journal.
            QCOMPARE(c.value(3).toInt(), cooperativeid::AccountVoluntarySavings);
            QVERIFY(c.next());
            QCOMPARE(c.value(0).toString(), QStringLiteral("Adminitrasi"));
            QCOMPARE(c.value(3).toInt(), cooperativeid::AccountSavingsAdministration);
        }
        // The first deposit finds the opening as the account's newest row.
        const Saved d = saveMovement(dm, movement(Kind::Deposit, s.number, rp(1000), Money(), Fee::Plus, Day,
                                                  ledger ? journals::windowSavings() : journals::menuSavings()));
        QVERIFY2(d.save.ok(), qPrintable(d.save.message));
        QCOMPARE(d.no, 2);
        // The deposit reads the balance the opening left, 100,000 without the fee.
        QCOMPARE(d.before, rp(100000));
        QCOMPARE(account(dm, s.number).lastTen.size(), 2);
    }

    // A new database names the savings journals' accounts; an older one whose roles are empty
    // gets them from the upgrade, and a role the cooperative set stays as it is.
    void savingsRolesAreSeeded_data() { BackendFixture::addBackendColumn(); }

    void savingsRolesAreSeeded()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        // A function and not a stored value, because the roles are read twice: as a new database
        // has them and after the upgrade below.
        const auto roles = [&dm] {
            QSqlQuery q = dm.exec(QStringLiteral("SELECT GL_Utang_Simpanan, GL_Admin_Simpanan FROM gl_setting_new"));
            return q.next() ? QList<int>{q.value(0).toInt(), q.value(1).toInt()} : QList<int>{};
        };
        const QList<int> seeded{cooperativeid::AccountVoluntarySavings, cooperativeid::AccountSavingsAdministration};
        QCOMPARE(roles(), seeded);
        // The fee makes the journal need both roles. Its three lines, cash, savings and fee, show
        // that the seeded accounts can be booked on.
        const Saved o = openAccount(dm, opening(addMember(dm), rp(100000), rp(500), Fee::Plus, journals::windowSavings()));
        QVERIFY2(o.save.ok(), qPrintable(o.save.message));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM jvdet")).toInt(), 3);

        // Makes the database look like an older one: one role is empty, the other set to an
        // account that differs from the seeded one. If the upgrade overwrote set roles, the second
        // value would change back.
        dm.exec(QStringLiteral("UPDATE gl_setting_new SET GL_Utang_Simpanan = NULL, GL_Admin_Simpanan = ?"),
                {cooperativeid::AccountSavingsInterest});
        // `mariadb` comes from SESSION above, as this test fetches no column itself. A result
        // above zero says the seeding did write something.
        QVERIFY(schema::seedCooperative(dm.db(), mariadb ? schema::Backend::MariaDB : schema::Backend::SQLite) > 0);
        QCOMPARE(roles(), (QList<int>{cooperativeid::AccountVoluntarySavings, cooperativeid::AccountSavingsInterest}));
    }

    void refusalsStoreNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("fee");
        QTest::addColumn<bool>("minus");
        // The state is a key that refusalsStoreNothing() turns into a change of the account; an
        // empty one leaves it as opened, with a balance of 100,000.
        QTest::addColumn<QString>("state");   // what happened to the account before
        QTest::addColumn<QString>("message");
        withBackendColumn([](bool mariadb, const QString &backend) {
            // The reference in the return type is needed: without it the lambda would return
            // QTestData by value, which cannot be copied. The values then flow into the row, with
            // `mariadb` last as the column order wants.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(backend + QLatin1String(name)));
            };
            row("opening of nothing") << int(Kind::Opening) << 0LL << 0LL << false << QString()
                                      << QStringLiteral("Tidak Ada Transaksi") << mariadb;
            // With Minus the fee comes out of the deposit, and 100 - 500 would leave a negative
            // amount for the account.
            row("opening fee above deposit") << int(Kind::Opening) << 100LL << 500LL << true << QString()
                                             << feeAboveAmountText() << mariadb;
            row("opening after interest run")
                << int(Kind::Opening) << 100LL << 0LL << false << QStringLiteral("interest")
                << QStringLiteral("Pendaftaran simpanan tidak bisa di lakukan \r\njika pemberian jasa telah diproses") << mariadb;
            row("zero deposit") << int(Kind::Deposit) << 0LL << 0LL << false << QString() << QStringLiteral("Tidak Ada Transaksi")
                                << mariadb;
            row("negative deposit") << int(Kind::Deposit) << -10LL << 0LL << false << QString()
                                    << QStringLiteral("Tidak Ada Transaksi") << mariadb;
            row("fee above deposit") << int(Kind::Deposit) << 100LL << 500LL << true << QString() << feeAboveAmountText()
                                     << mariadb;
            // One more than the balance of 100,000, which puts the limit exactly at the balance.
            row("withdrawal above balance") << int(Kind::Withdrawal) << 100001LL << 0LL << false << QString()
                                            << aboveBalanceText() << mariadb;
            row("closed account") << int(Kind::Deposit) << 100LL << 0LL << false << QStringLiteral("closed")
                                  << closedAccountText() << mariadb;
            row("newest row unposted") << int(Kind::Withdrawal) << 100LL << 0LL << false << QStringLiteral("unposted")
                                       << notPostedText() << mariadb;
            row("no such account") << int(Kind::Deposit) << 100LL << 0LL << false << QStringLiteral("missing")
                                   << noAccountText() << mariadb;
        });
    }

    void refusalsStoreNothing()
    {
        QFETCH(int, kind);
        QFETCH(qint64, amount);
        QFETCH(qint64, fee);
        QFETCH(bool, minus);
        QFETCH(QString, state);
        QFETCH(QString, message);
        SESSION(env);
        TDMInventory &dm = env->dm();
        const qint64 member = addMember(dm);
        // An account is opened for the opening rows as well. Their refused opening is therefore
        // the second one, and the counts before it are not zero.
        const Saved opened = openAccount(dm, opening(member, rp(100000), Money(), Fee::Plus, journals::windowSavings()));
        QVERIFY(opened.save.ok());
        QString number = opened.number;
        // Marks the interest of this savings type as processed for the year and month of Day, the
        // date the refused opening carries.
        if (state == QLatin1String("interest"))
            dm.exec(QStringLiteral("INSERT INTO G13_PemberianJasa (tahun, periode, idsimpanan) VALUES (?, ?, ?)"),
                    {Day.year(), Day.month(), Type});
        // The closing is a real withdrawal that writes rows of its own. It is given an amount of
        // zero and still leaves a balance of zero, because closing pays out whatever the account
        // holds.
        if (state == QLatin1String("closed")) {
            Movement close = movement(Kind::Withdrawal, number, Money(), Money(), Fee::Plus, Day, journals::windowSavings());
            close.closing = true;
            const Saved c = saveMovement(dm, close);
            QVERIFY2(c.save.ok(), qPrintable(c.save.message));
            QCOMPARE(c.after, Money());
        }
        // The update has no WHERE: the opening's row is the one row in the table, and so the
        // account's newest.
        if (state == QLatin1String("unposted"))
            dm.exec(QStringLiteral("UPDATE G13_transaksitabungan SET posted = 0"));
        if (state == QLatin1String("missing"))
            number = QStringLiteral("7XX9999");
        // Taken after the state was prepared, so that the rows of the closing do not count as left
        // behind by the refusal.
        const QList<int> before = counts(dm);
        // A refused opening must not use up a number either; the row counts would not show that.
        const int counter = dm.scalar(QStringLiteral("SELECT counter FROM G13_tabungan WHERE idtabungan = ?"), {Type}).toInt();
        const Fee choice = minus ? Fee::Minus : Fee::Plus;
        const Saved s = Kind(kind) == Kind::Opening
                            ? openAccount(dm, opening(member, rp(amount), rp(fee), choice, journals::windowSavings()))
                            : saveMovement(dm, movement(Kind(kind), number, rp(amount), rp(fee), choice, Day,
                                                        journals::windowSavings()));
        QVERIFY(s.save.refused());
        QCOMPARE(s.save.message, message);
        QCOMPARE(counts(dm), before);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT counter FROM G13_tabungan WHERE idtabungan = ?"), {Type}).toInt(), counter);
    }

    void monthAcrossMonthEnd_data() { BackendFixture::addBackendColumn(); }

    void monthAcrossMonthEnd()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        dm.exec(QStringLiteral("UPDATE G13_tabungan SET bunga = 6 WHERE idtabungan = ?"), {Type});
        const qint64 member = addMember(dm);
        const auto ctx = journals::windowSavings();
        const Saved o = openAccount(dm, opening(member, rp(100000), Money(), Fee::Plus, ctx));
        QVERIFY(o.save.ok());
        checkBooksAgree(dm);
        const QString n = o.number;
        // 16.4384, the interest that one day of the opening balance adds.
        const Money i100 = coop::savings::dailyInterest(rp(100000), 6);

        // One movement and the balance expected after it. The balances are written out by hand, so
        // they check amounts() as well as the save.
        struct Step {
            Kind kind;
            qint64 amount, fee;
            Fee choice;
            QDate date;
            qint64 balance;
        };
        // Opening 29 January: 100,000. Each step: the accumulators expected after it.
        const QList<Step> steps{
            {Kind::Deposit, 50000, 0, Fee::Plus, QDate(2024, 1, 29), 150000},      // same day
            {Kind::Deposit, 20000, 1000, Fee::Minus, QDate(2024, 2, 2), 169000},   // 3 whole days between (30, 31 Jan, 1 Feb)
            {Kind::Withdrawal, 30000, 500, Fee::Plus, QDate(2024, 2, 2), 139000},  // same day
            {Kind::Withdrawal, 9000, 500, Fee::Minus, QDate(2024, 2, 5), 130000},  // 2 days
        };
        // From here the test keeps the accumulators itself, by the rules below, and compares them
        // with the stored ones after each step. `accInt` gathers daily interest and `accBal` daily
        // balances; both start with the opening day counted once.
        Money accInt = i100;
        Money accBal = rp(100000);
        Money lastInterest = i100;
        Money lastBalance = rp(100000);
        QDate lastDate = Day;
        Money balance = rp(100000);
        for (const Step &s : steps) {
            const Saved r = saveMovement(dm, movement(s.kind, n, rp(s.amount), rp(s.fee), s.choice, s.date, ctx));
            QVERIFY2(r.save.ok(), qPrintable(r.save.message));
            const Amounts a = coop::savings::amounts(s.kind, rp(s.amount), rp(s.fee), s.choice);
            // Interest for this day was already added on the old balance. A second movement on the
            // same day takes it out again, and the interest on the new balance goes in below, so
            // the day counts once. After the first step `accInt` is just the 24.6575 of 150,000.
            if (s.date == lastDate) {
                accInt -= lastInterest;
            } else {
                // Counts the days strictly between the two movements, since the earlier day is
                // already in the sums. From 29 January to 2 February is 4 - 1 = 3 days. A movement
                // on the next day gives 0 and adds nothing.
                const qint64 days = lastDate.daysTo(s.date) - 1;
                accInt += lastInterest * double(days);
                accBal += lastBalance * double(days);
            }
            // The fee choice decides here: 20,000 less a fee of 1,000 makes 169,000 of 150,000,
            // while the withdrawal of 30,000 with its fee on top lowers the balance by exactly
            // 30,000.
            balance += a.change;
            QCOMPARE(balance, rp(s.balance));
            QCOMPARE(r.before, balance - a.change);
            QCOMPARE(r.after, balance);
            const Money interest = coop::savings::dailyInterest(balance, 6);
            accInt += interest;
            // Adds the change and not the new balance. In the second step `accBal` goes from
            // 150,000 to 150,000 + 3 x 150,000 + 19,000 = 619,000; after the last one it is
            // 858,000.
            accBal += a.change;
            QSqlQuery q = dm.exec(QStringLiteral("SELECT saldoakhir, saldobunga, saldorata, noterakhir, tglsbl "
                                                 "FROM G13_saldoakhittabungan WHERE nomertabungan = ?"),
                                  {n});
            QVERIFY(q.next());
            QCOMPARE(Money::fromVariant(q.value(0)), balance);
            QCOMPARE(Money::fromVariant(q.value(1)), accInt);
            QCOMPARE(Money::fromVariant(q.value(2)), accBal);
            // The account keeps the number of its newest row, which the next movement continues.
            QCOMPARE(q.value(3).toInt(), r.no);
            QCOMPARE(q.value(4).toDate(), s.date);
            // The previous row holds until this one.
            QCOMPARE(dm.scalar(QStringLiteral("SELECT tglsbl FROM G13_transaksitabungan WHERE nomertabungan = ? AND no = ?"),
                               {n, r.no - 1})
                         .toDate(),
                     s.date);
            checkBooksAgree(dm);
            // Set after the comparisons, since the next step needs the interest, balance and date
            // of this one for the days in between.
            lastInterest = interest;
            lastBalance = balance;
            lastDate = s.date;
        }
        // A withdrawal never makes the average balance grow.
        QVERIFY(money(dm, QStringLiteral("SELECT saldorata FROM G13_saldoakhittabungan")) < accBal + rp(1));
        // Opening and four movements make five rows, fewer than the ten the view can hold. The
        // newest comes last, here a withdrawal with code 02. The member's total equals the balance
        // because there is one account.
        const AccountView v = account(dm, n);
        QCOMPARE(v.lastTen.size(), 5);
        QCOMPARE(v.lastTen.constLast().sandi, QStringLiteral("02"));
        QCOMPARE(v.balance, rp(130000));
        QCOMPARE(v.memberTotal, rp(130000));
    }

    // On a new database the admin shop's rows of a cash-mode opening and deposit name the
    // accounts of the savings roles, so the admin shop journals them: the money against the
    // savings owed, the fee against its income.
    void cashModeRowsAreJournaled_data() { BackendFixture::addBackendColumn(); }
    void cashModeRowsAreJournaled()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        // menuSavings() is the cash mode, which writes admin rows and leaves the journal to the
        // admin shop.
        const auto ctx = journals::menuSavings();
        const Saved o = openAccount(dm, opening(addMember(dm), rp(100000), rp(5000), Fee::Plus, ctx));
        QVERIFY2(o.save.ok(), qPrintable(o.save.message));
        const Saved d = saveMovement(dm, movement(Kind::Deposit, o.number, rp(20000), rp(1000), Fee::Plus, Day, ctx));
        QVERIFY2(d.save.ok(), qPrintable(d.save.message));
        core::DbContext db(dm);
        const journals::SourceListing waiting = journals::listSource(db, journals::SourceKind::AdminCashIn);
        // Two movements with a fee leave two rows each: one for the savings, one for the fee.
        QCOMPARE(waiting.rows.size(), 4);
        journals::SourceJournal j;
        // Gathers the waiting rows into one journal, as the admin shop would: a single cash
        // account on one side, and on the other the accounts the rows name.
        j.kind = journals::SourceKind::AdminCashIn;
        j.tanggal = Day;
        j.nota = QStringLiteral("BKM-1");
        j.keterangan = journals::sourceKindInfo(j.kind).defaultText;
        j.jam = Noon;
        j.operatorId = 1;
        j.cashAccount = Cash;
        j.ids = waiting.ids();
        const journals::SourceJournalSaved saved = journals::saveSourceJournal(db, j, dm.AwalanJurnal);
        QVERIFY2(saved.save.ok(), qPrintable(saved.save.message));
        // Turns the sign, as both accounts are credited. COALESCE makes an account without lines
        // count as zero, so a missing booking fails as 0 and not as NULL.
        const auto booked = [&](int account) {
            return -money(dm, QStringLiteral("SELECT COALESCE(sum(jumlah), 0) FROM jvdet WHERE idakungl = ?"), {account});
        };
        // Savings of 100,000 + 20,000 and fees of 5,000 + 1,000. Had the rows lost their accounts,
        // the money would not arrive on these two.
        QCOMPARE(booked(cooperativeid::AccountVoluntarySavings), rp(120000));
        QCOMPARE(booked(cooperativeid::AccountSavingsAdministration), rp(6000));
        QCOMPARE(ledgerfixtures::unevenJournals(dm), QStringList());
    }

    // A deposit deleted gives the row before it back the period end its save cut off: an
    // account opened in February with a January date ends with its twin that never had the
    // deposit, row for row and in every interest figure.
    void deletedDepositGivesBackThePeriodEnd_data() { BackendFixture::addBackendColumn(); }
    void deletedDepositGivesBackThePeriodEnd()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        dm.exec(QStringLiteral("UPDATE G13_tabungan SET bunga = 6 WHERE idtabungan = ?"), {Type});
        const auto ctx = journals::windowSavings();
        // The last day of February although the account is dated 10 January: the period end is
        // entered with the opening and not derived from its date. That is what a later delete
        // could get wrong.
        const QDate enteredEnd(2024, 2, 29);
        // Opens the account and its twin with the same figures; member and code are all that
        // differs, so a difference found later must come from the deposit.
        const auto open = [&](const QString &code) {
            Opening o = savingsfixture::opening(addMember(dm, code), code, QStringLiteral("Siti Aminah"), rp(100000), Money(),
                                                Fee::Plus, QDate(2024, 1, 10), ctx);
            o.periodEnd = enteredEnd;
            const Saved saved = openAccount(dm, o);
            return saved.number;
        };
        const QString account = open(QStringLiteral("A01"));
        const QString twin = open(QStringLiteral("A02"));
        QVERIFY(!account.isEmpty() && !twin.isEmpty());
        // This save cuts the opening's row off at 20 January, as each new movement ends the row
        // before it on its own date. The period end of 29 February must come back from there.
        Movement m = movement(Kind::Deposit, account, rp(50000), Money(), Fee::Plus, QDate(2024, 1, 20), ctx);
        m.periodEnd = enteredEnd;
        const Saved deposit = saveMovement(dm, m);
        QVERIFY2(deposit.save.ok(), qPrintable(deposit.save.message));
        // Two steps in this order, as the list does it: the row is unposted first and removed
        // after that.
        const SaveResult unposted = coop::savingslist::unpost(dm, deposit.idtransaksi);
        QVERIFY2(unposted.ok(), qPrintable(unposted.message));
        const SaveResult removed = coop::savingslist::remove(dm, deposit.idtransaksi);
        QVERIFY2(removed.ok(), qPrintable(removed.message));

        // Writes the rows and the account figures as text, so that two accounts can be compared at
        // once and a difference can be read in the failure message. Numbers and ids are left out,
        // because they differ between the twins anyway.
        const auto rowsOf = [&](const QString &number) {
            QStringList out;
            QSqlQuery q = dm.exec(QStringLiteral("SELECT no, tanggal, tglsbl, saldo, saldobunga FROM G13_transaksitabungan "
                                                 "WHERE nomertabungan = ? ORDER BY no"),
                                  {number});
            while (q.next())
                out << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(q.value(0).toInt())
                           .arg(q.value(1).toDate().toString(Qt::ISODate), q.value(2).toDate().toString(Qt::ISODate),
                                Money::fromVariant(q.value(3)).toPlain(), Money::fromVariant(q.value(4)).toPlain());
            // The account's own line comes last in the list, so first() below is the opening's
            // row.
            QSqlQuery a = dm.exec(QStringLiteral("SELECT saldoakhir, saldobunga, saldorata, tglsbl, saldorendahsekarang "
                                                 "FROM G13_saldoakhittabungan WHERE nomertabungan = ?"),
                                  {number});
            if (a.next())
                out << QStringLiteral("account %1 %2 %3 %4 %5")
                           .arg(Money::fromVariant(a.value(0)).toPlain(), Money::fromVariant(a.value(1)).toPlain(),
                                Money::fromVariant(a.value(2)).toPlain(), a.value(3).toDate().toString(Qt::ISODate),
                                Money::fromVariant(a.value(4)).toPlain());
            return out;
        };
        QCOMPARE(rowsOf(account), rowsOf(twin));
        // Equality alone would also hold if both accounts had the same wrong date. This pins the
        // opening's row to the period end that was entered.
        QVERIFY(rowsOf(account).first().contains(QStringLiteral("2024-02-29")));
    }

    // A correction of the newest deposit or withdrawal replaces its row, memo, cash-book row,
    // admin rows and journal: afterwards the books hold exactly what a save of the corrected
    // movement would have written, the journal keeps its number, and no old row remains.
    void correctionReplacesTheEarlierRows_data()
    {
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<int>("kind");
        withBackendColumn([](bool mariadb, const QString &backend) {
            // Two backends, two modes and two kinds give eight rows.
            for (const bool ledger : {false, true})
                for (const Kind kind : {Kind::Deposit, Kind::Withdrawal})
                    QTest::newRow(qPrintable(backend + (ledger ? QStringLiteral("ledger ") : QStringLiteral("cash "))
                                             + (kind == Kind::Deposit ? QStringLiteral("deposit") : QStringLiteral("withdrawal"))))
                        << ledger << int(kind) << mariadb;
        });
    }

    void correctionReplacesTheEarlierRows()
    {
        QFETCH(bool, ledger);
        QFETCH(int, kind);
        SESSION(env);
        TDMInventory &dm = env->dm();
        dm.exec(QStringLiteral("UPDATE G13_tabungan SET bunga = 6 WHERE idtabungan = ?"), {Type});
        // Openings and first deposits use the mode's own context; the correction further down gets
        // an empty one on purpose.
        const auto ctx = ledger ? journals::windowSavings() : journals::menuSavings();
        const qint64 member = addMember(dm);
        // Two twin accounts: one corrected, one booked right the first time.
        const QString fixed = openAccount(dm, opening(member, rp(100000), Money(), Fee::Plus, ctx)).number;
        // Both accounts belong to the same member and get the same first deposit, so that they
        // stand equal at 105,000 before the wrong movement.
        const QString right = openAccount(dm, opening(member, rp(100000), Money(), Fee::Plus, ctx)).number;
        const QDate later = Day.addDays(4);
        QVERIFY(saveMovement(dm, movement(Kind::Deposit, fixed, rp(5000), Money(), Fee::Plus, Day.addDays(2), ctx)).save.ok());
        QVERIFY(saveMovement(dm, movement(Kind::Deposit, right, rp(5000), Money(), Fee::Plus, Day.addDays(2), ctx)).save.ok());
        // Differs from the correction in amount, fee and fee choice alike, so a figure left over
        // from it would show in the comparison with the twin.
        const Saved wrong = saveMovement(dm, movement(Kind(kind), fixed, rp(30000), rp(1000), Fee::Minus, later, ctx));
        QVERIFY2(wrong.save.ok(), qPrintable(wrong.save.message));
        // The transaction names its journal in jvlama. In cash mode there is no journal and the
        // text is empty; it is compared later in ledger mode alone.
        const QString journalBefore = dm.scalar(QStringLiteral("SELECT nomorjv FROM jv WHERE idjv = (SELECT jvlama FROM "
                                                               "G13_transaksitabungan WHERE idtransaksi = ?)"),
                                                {wrong.idtransaksi})
                                          .toString();
        // Taken with the wrong movement in place. A correction replaces rows one for one, so the
        // counts must be the same after it.
        const QList<int> before = counts(dm);

        // The list unposts the row, and the correction, opened without posting strings,
        // books in the row's own books.
        dm.exec(QStringLiteral("UPDATE G13_transaksitabungan SET posted = 0 WHERE idtransaksi = ?"), {wrong.idtransaksi});
        // The amount comes back as it was entered, 30,000 with the choice Minus, and not as the
        // net of 29,000, so that a form can show it for correction.
        const StoredMovement stored = storedMovement(dm, wrong.idtransaksi);
        QVERIFY(stored.found);
        QCOMPARE(stored.amount, rp(30000));
        QCOMPARE(stored.choice, Fee::Minus);
        // The empty posting context names no books. The save has to take them from the row it
        // replaces, which the cash-book and journal checks below confirm.
        Movement correction = movement(Kind(kind), fixed, rp(12000), rp(500), Fee::Plus, later, journals::PostingContext{});
        // This id makes the save a correction; the same movement without it would be added as a
        // further row.
        correction.replaces = wrong.idtransaksi;
        const Saved c = saveMovement(dm, correction);
        QVERIFY2(c.save.ok(), qPrintable(c.save.message));
        QCOMPARE(counts(dm), before);
        // The running number stays while the row itself is new: the next checks find neither the
        // old idtransaksi nor its memo.
        QCOMPARE(c.no, wrong.no);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G13_transaksitabungan WHERE idtransaksi = ?"), {wrong.idtransaksi})
                     .toInt(),
                 0);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G13_transmemo WHERE idtrans = ?"), {wrong.idtransaksi}).toInt(), 0);
        if (ledger) {
            QCOMPARE(dm.scalar(QStringLiteral("SELECT nomorjv FROM jv WHERE idjv = (SELECT jvlama FROM G13_transaksitabungan "
                                              "WHERE idtransaksi = ?)"),
                               {c.idtransaksi})
                         .toString(),
                     journalBefore);
        }

        // The twin books the right movement directly. Both accounts should end at 117,000 for the
        // deposit and at 93,000 for the withdrawal, as the fee of 500 comes on top.
        const Saved r = saveMovement(dm, movement(Kind(kind), right, rp(12000), rp(500), Fee::Plus, later, ctx));
        QVERIFY(r.save.ok());
        QCOMPARE(c.after, r.after);
        // Every figure of the account, the lowest balance of the month included.
        const std::optional<AccountFigures> corrected = storedFigures(dm, fixed);
        QVERIFY(corrected);
        QCOMPARE(*corrected, storedFigures(dm, right).value());
        // A second and independent measure: the figures worked out anew from the account's rows
        // must equal the stored ones, so the twins cannot just be wrong alike.
        QCOMPARE(*corrected, figuresFromRows(dm, fixed));
        // Cash book, its balance and the admin or ledger side agree with the accounts.
        const QString book = ledger ? QStringLiteral("G9_kaskeluar_GL") : QStringLiteral("G9_kaskeluar");
        // Sums the whole cash book, both accounts together, because the cash balance it is
        // compared with covers both too.
        const Money cashBook = money(dm, QStringLiteral("SELECT sum(COALESCE(Masuk, 0) - COALESCE(keluar, 0)) FROM ") + book);
        // G9_saldokas keeps a balance for each mode in one row, saldo_gl for the ledger and saldo
        // for the cash mode.
        QCOMPARE(money(dm, QStringLiteral("SELECT ") + (ledger ? QStringLiteral("saldo_gl") : QStringLiteral("saldo"))
                               + QStringLiteral(" FROM G9_saldokas WHERE id_gl = ?"),
                       {Cash}),
                 cashBook);
        if (ledger) {
            checkBooksAgree(dm);
        } else {
            // Without a journal the fees are taken from the account rows. Cash then has to equal
            // what the members own plus the fees kept.
            const Money fees = money(dm, QStringLiteral("SELECT sum(totaladministrasi) FROM G13_saldoakhittabungan"));
            const Money balances = money(dm, QStringLiteral("SELECT sum(saldoakhir) FROM G13_saldoakhittabungan"));
            QCOMPARE(cashBook, balances + fees);
            // Looks for admin rows whose cash-book row is gone, which a correction would leave if
            // it replaced one table and not the other.
            QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow c WHERE NOT EXISTS (SELECT 1 FROM G9_kaskeluar k "
                                              "WHERE k.idtrans = c.id_trans)"))
                         .toInt(),
                     0);
        }
        // A row that is not the account's newest is not corrected.
        Movement old = correction;
        // Number 2 is the first deposit of 5,000, with the corrected movement as number 3 after
        // it. Later balances build on it, so the correction is refused.
        old.replaces = dm.scalar(QStringLiteral("SELECT idtransaksi FROM G13_transaksitabungan WHERE nomertabungan = ? AND no = 2"),
                                 {fixed})
                           .toLongLong();
        // Counted again after the twin's movement, as the earlier counts no longer fit.
        const QList<int> kept = counts(dm);
        QCOMPARE(saveMovement(dm, old).save.message, notNewestText());
        QCOMPARE(counts(dm), kept);
    }

    void closingMarksTheAccount_data() { BackendFixture::addBackendColumn(); }

    void closingMarksTheAccount()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const Saved o = openAccount(dm, opening(addMember(dm), rp(75000), Money(), Fee::Plus, journals::menuSavings()));
        QVERIFY(o.save.ok());
        // The amount of 1 is there to be ignored: with `closing` set the withdrawal takes the
        // whole 75,000, as the stored row shows.
        Movement close = movement(Kind::Withdrawal, o.number, rp(1), Money(), Fee::Plus, Day.addDays(3), journals::menuSavings());
        close.closing = true;
        const Saved c = saveMovement(dm, close);
        QVERIFY2(c.save.ok(), qPrintable(c.save.message));
        QCOMPARE(money(dm, QStringLiteral("SELECT pengambilan FROM G13_transaksitabungan WHERE no = 2")), rp(75000));
        QVERIFY(account(dm, o.number).closed);
        // 75,000 came in with the opening and went out with the closing, so the cash account is
        // back at zero.
        QCOMPARE(money(dm, QStringLiteral("SELECT saldo FROM G9_saldokas WHERE id_gl = ?"), {Cash}), Money());
        // The admin row of a withdrawal is marked as money going out.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT maskul FROM G9_cashflow WHERE nama_poskas = 'Ambil'")).toString(),
                 QStringLiteral("Keluar"));
    }

    void slipLinesAreThirtyTwoWide()
    {
        Slip s;
        s.kind = Kind::Deposit;
        s.shopName = QStringLiteral("Koperasi Maju");
        s.printedAt = QDateTime(Day, Noon);
        s.memberCode = QStringLiteral("A01");
        s.memberName = QStringLiteral("Siti Aminah Binti Ahmad");   // 23 characters: cut to 16
        s.number = QStringLiteral("7SHR0001");
        s.typeName = QStringLiteral("Simpanan Hari Raya");
        s.total = rp(1250000);
        s.before = rp(100000);
        s.after = rp(1350000);
        const QStringList lines = slipLines(s);
        // The loop stops before the last line, which is no printed text but a control sequence for
        // the printer, checked separately below. Empty lines may stay empty; they are not filled
        // up to 32.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(lines.at(i).isEmpty() || lines.at(i).size() == 32, qPrintable(lines.at(i)));
        // Label and colon take 16 characters, which leaves 16 for the value: names are cut there
        // and amounts are set to the right edge.
        QVERIFY(lines.contains(QStringLiteral("NAMA ANGGOTA  : Siti Aminah Bint")));
        QVERIFY(lines.contains(QStringLiteral("SALDO AWAL    :          100.000")));
        QVERIFY(lines.contains(QStringLiteral("SETORAN       :        1.250.000")));
        QVERIFY(lines.contains(QStringLiteral("SALDO AKHIR   :        1.350.000")));
        QCOMPARE(lines.constLast(), QString(QChar(27)) + QLatin1Char('i'));
        // A balance wider than its column keeps every digit on the paper.
        s.after = rp(1234567890123);
        // With its points the figure has 17 characters, one more than the column. The label gives
        // up a space instead, 15 + 17 = 32, so the line is still no wider than the paper.
        const QStringList wide = slipLines(s);
        for (const QString &line : wide)
            QVERIFY2(line.size() <= 32, qPrintable(line));
        QVERIFY(wide.contains(QStringLiteral("SALDO AKHIR  : 1.234.567.890.123")));
        // The same slip also feeds named variables. The title follows the kind, so the kind is
        // changed between these checks while the rest of the slip stays.
        QCOMPARE(noteVariable(s, QStringLiteral("slip")).toString(), QStringLiteral("SLIP SETORAN"));
        s.kind = Kind::Withdrawal;
        s.choice = Fee::Minus;
        QCOMPARE(noteVariable(s, QStringLiteral("slip")).toString(), QStringLiteral("SLIP PENGAMBILAN"));
        QCOMPARE(noteVariable(s, QStringLiteral("angka")).toString(), QStringLiteral("(-)"));
        s.kind = Kind::Opening;
        QCOMPARE(noteVariable(s, QStringLiteral("slip")).toString(), QStringLiteral("SLIP SIMPANAN DAN SETORAN AWAL"));
    }

    void twoProgramsDepositIntoOneAccount_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("loggedIn");
        // The column `mariadb` was added first here, so the rows begin with it, unlike those made
        // through withBackendColumn().
        perBackend([](bool mariadb, const QString &b) {
            QTest::newRow(qPrintable(b + QStringLiteral("setup"))) << mariadb << false;
            QTest::newRow(qPrintable(b + QStringLiteral("operator"))) << mariadb << true;
        });
    }

    void twoProgramsDepositIntoOneAccount()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const Saved o = openAccount(dm, opening(addMember(dm), rp(100000), Money(), Fee::Plus, journals::windowSavings()));
        QVERIFY(o.save.ok());
        // The test closes its own data module while the workers write. `dm` must not be used from
        // here on; the results are read through the one started afterwards.
        env->stopDataModule();
        const int each = 10;
        QFETCH(bool, loggedIn);
        // Two programs run depositInto on the same account, ten deposits each. The third word
        // decides whether they work with an operator's session, which reads the rights before the
        // account is held.
        const QList<workers::Result> results =
            workers::run(QStringLiteral("depositInto"), 2, *env,
                         o.number + QStringLiteral(" ") + QString::number(each) + (loggedIn ? QStringLiteral(" operator") : QString()));
        QStringList numbers;
        for (const workers::Result &r : results) {
            QVERIFY2(r.ok(), qPrintable(r.errors));
            for (const QString &line : r.reports) {
                QVERIFY2(line.startsWith(QStringLiteral("saved ")), qPrintable(line));
                // Cuts off the six characters of "saved " and keeps the running number.
                numbers << line.mid(6);
            }
        }
        TDMInventory &again = env->startDataModule();
        // A number given to two deposits would fall away here and leave fewer than 20.
        numbers.removeDuplicates();
        QCOMPARE(numbers.size(), 2 * each);
        // 100,000 + 20 x 1,000 = 120,000. If one program had worked from a balance the other had
        // already changed, a deposit would be missing from this sum.
        QCOMPARE(money(again, QStringLiteral("SELECT saldoakhir FROM G13_saldoakhittabungan")), rp(100000 + 2 * each * 1000));
        // Twenty deposits and the opening make 21, and each has its own journal number as well.
        QCOMPARE(again.scalar(QStringLiteral("SELECT count(DISTINCT no) FROM G13_transaksitabungan")).toInt(), 2 * each + 1);
        QCOMPARE(again.scalar(QStringLiteral("SELECT count(DISTINCT nomorjv) FROM jv")).toInt(), 2 * each + 1);
        checkBooksAgree(again);
    }

    // Two programs opening accounts of one type at once: each account takes the next number of
    // the type's counter, read after the other program's opening committed.
    void twoProgramsOpenAccountsOfOneType_data() { BackendFixture::addBackendColumn(); }
    void twoProgramsOpenAccountsOfOneType()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const qint64 member = addMember(dm);
        env->stopDataModule();
        const int each = 10;
        const QList<workers::Result> results =
            workers::run(QStringLiteral("openAccounts"), 2, *env, QStringLiteral("%1 %2").arg(member).arg(each));
        QStringList numbers;
        for (const workers::Result &r : results) {
            QVERIFY2(r.ok(), qPrintable(r.errors));
            for (const QString &line : r.reports) {
                QVERIFY2(line.startsWith(QStringLiteral("opened ")), qPrintable(line));
                numbers << line.mid(7);
            }
        }
        TDMInventory &again = env->startDataModule();
        // Distinct numbers show that no two openings read the same counter value; the count of
        // account rows below shows that none was lost.
        numbers.removeDuplicates();
        QCOMPARE(numbers.size(), 2 * each);
        QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM G13_saldoakhittabungan")).toInt(), 2 * each);
        // Twenty openings of 100,000 without a fee must leave 2,000,000 in the cash book, on the
        // cash account's journal lines and in the balances.
        checkBooksAgree(again);
    }
};

WORKERS_TEST_MAIN(TestSavingsCore)
#include "tst_savingscore.moc"
