// The chart editors, opening balances and the year-end close: their checks and texts, and
// that each stores all of its rows or none.

#include "ledger/core/accounttree.h"
#include "ledger/core/accounttypes.h"
#include "ledger/core/chart.h"
#include "ledger/core/openingbalances.h"
#include "ledger/core/profitallocation.h"
#include "ledger/core/yearend.h"
#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"

#include <QTest>
#include <optional>

using namespace ledgerfixtures;
using namespace ledger;

namespace {

// Runs the chart editors, opening balances and year-end close on fresh databases and checks both
// the returned texts and the stored rows. The helpers here seed and read glaktual, the ledger
// totals with one opening amount and a column per period, where debits are positive and credits
// negative. A save or close answers with a result that is ok, refused by a check or failed on a
// database error, and the tests keep these apart. Tests marked with a backend column run on
// MariaDB as well. The server's sql_mode has to be changed before a fixture opens its sessions.
void setTotals(const core::DbContext &db, int account, int year, qint64 opening, const QMap<int, qint64> &periods = {})
{
    // The opening amount goes into both saldoawal and jumlah0, because opening() below expects the
    // two to agree.
    db.exec(QStringLiteral("INSERT INTO glaktual (idakungl, gltahun, budget, saldoawal, jumlah0) VALUES (?, ?, 'A', ?, ?)"),
            {account, year, rp(opening).toVariant(), rp(opening).toVariant()});
    // The key is the period and becomes part of the column name, 3 giving Jumlah3. A column name
    // cannot be bound as a value, so it is put into the text while the amounts are bound.
    for (auto it = periods.cbegin(); it != periods.cend(); ++it)
        db.exec(QStringLiteral("UPDATE glaktual SET Jumlah%1 = ? WHERE idakungl = ? AND gltahun = ?").arg(it.key()),
                {rp(it.value()).toVariant(), account, year});
}

// Returns the opening amount, or a marker that no test uses as a real balance: -999999999 for a
// missing row and -888888888 when saldoawal and jumlah0 differ. A failed comparison then shows
// which of the two happened.
Money opening(const core::DbContext &db, int account, int year)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT saldoawal, jumlah0 FROM glaktual WHERE idakungl = ? AND gltahun = ? AND budget = 'A'"),
                          {account, year});
    if (!q.next())
        return rp(-999999999);
    if (Money::fromVariant(q.value(0)) != Money::fromVariant(q.value(1)))
        return rp(-888888888);
    return Money::fromVariant(q.value(0));
}

// Counts the rows whatever their budget mark, so a second row for the same account and year shows
// as 2.
int rowsOf(const core::DbContext &db, int account, int year)
{
    return count(db, QStringLiteral("SELECT count(*) FROM glaktual WHERE idakungl = ? AND gltahun = ?"), {account, year});
}

// Fills a copy of the listing from signed amounts: 700 becomes a debit of 700, -700 a credit of
// 700, and 0 clears both sides. Rows whose account is not in the map keep their amounts, and a map
// entry whose account is not listed has no effect.
QList<OpeningRow> withAmounts(QList<OpeningRow> rows, const QMap<int, qint64> &signedAmounts)
{
    for (OpeningRow &r : rows)
        if (signedAmounts.contains(r.account)) {
            const qint64 a = signedAmounts.value(r.account);
            r.debit = a > 0 ? rp(a) : Money();
            r.credit = a < 0 ? rp(-a) : Money();
        }
    return rows;
}

// Gives 0 for a code that is not stored, which the tests use to show that a refused sub-type left
// no row.
int subTypeId(const core::DbContext &db, const QString &code)
{
    return db.scalar(QStringLiteral("SELECT idsubperkiraan FROM glsub WHERE kodesub = ?"), {code}).toInt();
}

// The test server's global sql_mode set to `mode` while it lives; sessions opened meanwhile
// start with it.
class GlobalSqlMode {
public:
    // Opens a connection of its own, apart from the program's sessions, and leaves it registered
    // for the destructor. The account used must be allowed to set global variables.
    explicit GlobalSqlMode(const QString &mode)
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), Connection);
        admin.setHostName(testmariadb::host());
        admin.setPort(testmariadb::port());
        admin.setUserName(testmariadb::user());
        admin.setPassword(testmariadb::password());
        // A constructor has no result to hand back, so a failed connection ends the test program
        // here.
        if (!admin.open())
            qFatal("no admin connection: %s", qPrintable(admin.lastError().text()));
        // The old mode must be read before the new one is set, or the destructor would restore the
        // wrong value.
        m_before = schema::scalar(admin, QStringLiteral("SELECT @@GLOBAL.sql_mode")).toString();
        schema::exec(admin, QStringLiteral("SET GLOBAL sql_mode = '%1'").arg(mode));
    }
    // Puts back the mode found at construction, so later tests start from the server's own
    // setting.
    ~GlobalSqlMode()
    {
        {
            // The handle lives in an inner block because Qt requires that no QSqlDatabase copy is
            // left when removeDatabase is called.
            QSqlDatabase admin = QSqlDatabase::database(Connection);
            schema::exec(admin, QStringLiteral("SET GLOBAL sql_mode = '%1'").arg(m_before));
        }
        QSqlDatabase::removeDatabase(Connection);
    }
    // A copy would restore the mode and remove the connection a second time.
    GlobalSqlMode(const GlobalSqlMode &) = delete;
    GlobalSqlMode &operator=(const GlobalSqlMode &) = delete;

private:
    // The fixed connection name allows one live object at a time: adding a connection under a name
    // in use replaces the first.
    static constexpr QLatin1StringView Connection{"global-sql-mode"};
    QString m_before;
};

} // namespace

// A test with a slot of the same name ending in _data runs once per row added there. QFETCH finds
// a value by column name and type, so both must match the addColumn call.
class TestLedgerEditors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- year-end close ----

    void closeCarriesBalancesAndBooksTheResult()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // The closing balance is the opening plus all periods: 1000000 + 500000 - 200000 =
        // 1300000, which becomes the opening of 2025.
        setTotals(db, ledgerid::ShopCash, 2024, 1000000, {{3, 500000}, {7, -200000}});
        // Revenue is a credit and so negative. With the salaries below the result is -10000000 +
        // 7000000 = -3000000, a profit of three million.
        setTotals(db, ledgerid::CashSales, 2024, 0, {{2, -10000000}});
        setTotals(db, ledgerid::Salaries, 2024, 0, {{2, 7000000}});
        setTotals(db, ledgerid::TradePayable, 2024, -400000);
        const YearCloseResult r = closeYear(db, 2024);
        QVERIFY2(r.save.ok(), qPrintable(r.save.message));
        QCOMPARE(r.result, rp(-3000000));
        QCOMPARE(fiscalYear(db), 2025);
        QCOMPARE(db.scalar(QStringLiteral("SELECT periode FROM G1_Company")).toInt(), 1);
        // The year is kept in two tables, the company's and the shop's, and the close must move
        // both.
        QCOMPARE(db.scalar(QStringLiteral("SELECT tahun FROM G1_x")).toInt(), 2025);
        QCOMPARE(opening(db, ledgerid::ShopCash, 2025), rp(1300000));
        QCOMPARE(opening(db, ledgerid::TradePayable, 2025), rp(-400000));
        // The company row names the account that takes the year's result, so the test reads it
        // there instead of assuming an id.
        const int retained = db.scalar(QStringLiteral("SELECT tutupnona FROM G1_Company")).toInt();
        QCOMPARE(opening(db, retained, 2025), rp(-3000000));
        // Revenue and expenses live on only in the result.
        QCOMPARE(rowsOf(db, ledgerid::CashSales, 2025), 0);
        QCOMPARE(rowsOf(db, ledgerid::Salaries, 2025), 0);
        // The closed year is untouched.
        QCOMPARE(opening(db, ledgerid::ShopCash, 2024), rp(1000000));
        // The new year's opening rows are the closing balances: they balance.
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT SUM(saldoawal) FROM glaktual WHERE gltahun = 2025"))), rp(1300000 - 400000 - 3000000));

        // The same year again is refused: it is closed.
        const YearCloseResult again = closeYear(db, 2024);
        QVERIFY(again.save.refused());
        QCOMPARE(fiscalYear(db), 2025);
    }

    // A journal dated in 2025 is posted while 2024 is still open, so the 2025 rows exist before
    // the close. The close must add the opening to them: a second row would double the account,
    // and an overwritten one would lose the 250 of period 1.
    void closeMergesWithRowsPostedIntoTheNewYear()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        setTotals(db, ledgerid::ShopCash, 2024, 1000000);
        setTotals(db, ledgerid::OwnerCapital, 2024, -1000000);
        write(db, draft({{ledgerid::ShopCash, 250}, {ledgerid::OwnerCapital, -250}}, QDate(2025, 1, 10)));
        // Posting is what creates the 2025 rows in glaktual; an unposted journal would leave the
        // close nothing to merge with.
        QVERIFY(postAll(db).save.ok());
        QVERIFY(closeYear(db, 2024).save.ok());
        QCOMPARE(rowsOf(db, ledgerid::ShopCash, 2025), 1);
        QCOMPARE(opening(db, ledgerid::ShopCash, 2025), rp(1000000));
        QCOMPARE(period(db, ledgerid::ShopCash, 2025, 1), rp(250));
        QCOMPARE(opening(db, ledgerid::OwnerCapital, 2025), rp(-1000000));
        QCOMPARE(period(db, ledgerid::OwnerCapital, 2025, 1), rp(-250));
    }

    void closeRefusedWhileJournalsOfTheYearAreUnposted()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // The two journals carry the draft's default date in March 2024, so they fall in the year
        // to be closed.
        write(db, draft({{ledgerid::ShopCash, 10}, {ledgerid::OwnerCapital, -10}}));
        write(db, draft({{ledgerid::ShopCash, 10}, {ledgerid::OwnerCapital, -10}}));
        QCOMPARE(unpostedJournalsOfYear(db, 2024), 2);
        const YearCloseResult r = closeYear(db, 2024);
        QVERIFY(r.save.refused());
        QCOMPARE(r.save.message, QStringLiteral("Masih ada 2 jurnal tahun 2024 yang belum diposting"));
        QCOMPARE(fiscalYear(db), 2024);
        // The last line of the list shown before a close gives the same count of unposted
        // journals.
        QVERIFY(closeCheckLines(2024, 2, QStringLiteral("a@b"), QStringLiteral("w")).last().contains(QStringLiteral("2 jurnal")));
    }

    // A failure after any written step leaves the old year whole.
    void closeFailingMidwayChangesNothing_data()
    {
        // The value is the step number that closeYear passes to its callback after a write; the
        // row names say what has been written by then.
        QTest::addColumn<int>("failAt");
        QTest::newRow("after the company year") << 1;
        QTest::newRow("after the shop year") << 2;
        QTest::newRow("after the first carried row") << 3;
    }
    void closeFailingMidwayChangesNothing()
    {
        QFETCH(int, failAt);
        TestEnv env;
        core::DbContext db(env.dm());
        // The two balances give the close rows to carry over, without which step 3 would not be
        // reached.
        setTotals(db, ledgerid::ShopCash, 2024, 1000000);
        setTotals(db, ledgerid::OwnerCapital, 2024, -1000000);
        const QMap<QString, QString> before = totals(db);
        const int shopYear = db.scalar(QStringLiteral("SELECT tahun FROM G1_x")).toInt();
        // Throwing from the callback stands for a database error at that point and must undo all
        // steps before it.
        const YearCloseResult r = closeYear(db, 2024, [&](int step) {
            if (step == failAt)
                throw schema::DbError(QStringLiteral("gagal di tengah"));
        });
        // This must be a failure and not a refusal: the checks had passed and the error came while
        // writing.
        QVERIFY(r.save.failed());
        QCOMPARE(fiscalYear(db), 2024);
        QCOMPARE(db.scalar(QStringLiteral("SELECT tahun FROM G1_x")).toInt(), shopYear);
        QCOMPARE(totals(db), before);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glaktual WHERE gltahun = 2025")), 0);
    }

    void backupNames_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        // Day, month and year are joined without leading zeros, so 31, 3 and 2024 give 3132024. An
        // empty folder gives the bare name.
        QTest::newRow("march") << QDate(2024, 3, 5) << QString() << QStringLiteral("BackupTutupTahun3132024.zip");
        QTest::newRow("december") << QDate(2024, 12, 2) << QStringLiteral("/data/cadangan")
                                  << QStringLiteral("/data/cadangan/BackupTutupTahun31122024.zip");
        // The last day of February 2024 is the 29th, and a folder that already ends in a slash
        // gets no second one.
        QTest::newRow("leap february") << QDate(2024, 2, 10) << QStringLiteral("/x/") << QStringLiteral("/x/BackupTutupTahun2922024.zip");
    }
    void backupNames()
    {
        QFETCH(QDate, today);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        // The date in the name is the end of the month, not today: 5 March gives 31.
        QCOMPARE(closeBackupName(folder, lastDayOfMonth(today)), name);
    }

    // ---- opening balances ----

    void openingBalancesSaveBothBackends_data() { BackendFixture::addBackendColumn(); }
    void openingBalancesSaveBothBackends()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture f(mariadb);
        core::DbContext db(f.dm());
        const int year = fiscalYear(db);
        QList<OpeningRow> rows = openingEntryListing(db, year);
        // Unbalanced: refused, nothing written.
        SaveResult r = saveOpeningBalances(db, year, withAmounts(rows, {{ledgerid::ShopCash, 5000000}, {ledgerid::OwnerCapital, -4000000}}));
        QVERIFY(r.refused());
        QCOMPARE(r.message, QStringLiteral("Nilai saldo awal harus balance"));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glaktual")), 0);

        r = saveOpeningBalances(db, year, withAmounts(rows, {{ledgerid::ShopCash, 5000000}, {ledgerid::OwnerCapital, -5000000}}));
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(opening(db, ledgerid::ShopCash, year), rp(5000000));
        QCOMPARE(opening(db, ledgerid::OwnerCapital, year), rp(-5000000));
        // The listing holds many accounts, but those without an amount get no row.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glaktual")), 2);

        // Read back into the listing, and cleared again: the rows stay with 0, one per account.
        rows = openingEntryListing(db, year);
        bool found = false;
        for (const OpeningRow &o : rows)
            if (o.account == ledgerid::OwnerCapital) {
                // The stored -5000000 comes back as a positive amount in the credit column.
                QCOMPARE(o.credit, rp(5000000));
                QCOMPARE(o.debit, Money());
                found = true;
            }
        // Without this flag the loop would pass unnoticed if the account were missing from the
        // listing.
        QVERIFY(found);
        // Amounts of 0 on both accounts balance and are written over the old ones. An account that
        // already has a row is updated even when its new amount is 0.
        r = saveOpeningBalances(db, year, withAmounts(rows, {{ledgerid::ShopCash, 0}, {ledgerid::OwnerCapital, 0}}));
        QVERIFY(r.ok());
        QCOMPARE(opening(db, ledgerid::ShopCash, year), Money());
        QCOMPARE(rowsOf(db, ledgerid::ShopCash, year), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glaktual")), 2);
    }

    void openingBalancesRefusedRowStoresNothing()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        QList<OpeningRow> rows = withAmounts(openingEntryListing(db, 2024), {{ledgerid::ShopCash, 700}});
        // The unknown account takes the credit of 700, so the rows balance and only the account
        // check can refuse. It stands last, after a row that could have been stored, which makes
        // the count of 0 below meaningful.
        rows << OpeningRow{QStringLiteral("hilang"), 9999, Money(), rp(700)};
        const SaveResult r = saveOpeningBalances(db, 2024, rows);
        QVERIFY(r.refused());
        QCOMPARE(r.message, unknownAccountText(9999));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glaktual")), 0);
        // Another year than the fiscal year is refused too.
        QVERIFY(saveOpeningBalances(db, 2023, withAmounts(openingEntryListing(db, 2024), {})).refused());
    }

    void openingListingShape()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const QList<OpeningRow> rows = openingEntryListing(db, 2024);
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.first().text, QStringLiteral("AKTIVA LANCAR"));
        QStringList headings;
        for (const OpeningRow &r : rows) {
            // Headings have no account and start at the margin; rows without an account that start
            // with a blank are left out here.
            if (r.account == 0 && !r.text.startsWith(QLatin1Char(' ')))
                headings << r.text;
            // Drawings and the result account are not listed.
            QVERIFY(r.account != ledgerid::OwnerDrawings);
            QVERIFY(r.account != ledgerid::CurrentYearResult);
        }
        QVERIFY(headings.contains(QStringLiteral("KEWAJIBAN")));
        QVERIFY(headings.contains(QStringLiteral("MODAL")));
        // The key is the code without its dash, read as a number, so codes sort as 11100 before
        // 11102.
        QCOMPARE(listingKey(QStringLiteral("1-1100")), 11100);
        QCOMPARE(listingKey(QStringLiteral("1-1102")), 11102);
        // The balance sheet: the result of revenue and expenses stands on the result account's side.
        setTotals(db, ledgerid::ShopCash, 2024, 300);
        // The capital of -300 is shown as 300 on the right, opposite the cash of 300 on the left,
        // so both columns add up to the same sum.
        setTotals(db, ledgerid::OwnerCapital, 2024, -300);
        const QList<BalanceSheetRow> sheet = openingBalanceSheet(db, 2024);
        Money left, right;
        for (const BalanceSheetRow &s : sheet) {
            left += s.left;
            right += s.right;
        }
        QCOMPARE(left, rp(300));
        QCOMPARE(right, rp(300));
    }

    void typedAmountRules_data()
    {
        QTest::addColumn<bool>("debitColumn");
        QTest::addColumn<qint64>("typed");
        QTest::addColumn<qint64>("debit");
        QTest::addColumn<qint64>("credit");
        // A negative amount typed as a credit is taken without its sign, so -250 gives a credit of
        // 250 and leaves the debit at 0.
        QTest::newRow("negative credit") << false << qint64(-250) << qint64(0) << qint64(250);
        // A row holds an amount on one side only, so typing a debit of 100 removes the credit of
        // 40.
        QTest::newRow("debit clears credit") << true << qint64(100) << qint64(100) << qint64(0);
        // Typing 0 is no entry for the other side: the credit of 40 stays.
        QTest::newRow("zero debit keeps credit") << true << qint64(0) << qint64(0) << qint64(40);
    }
    void typedAmountRules()
    {
        QFETCH(bool, debitColumn);
        QFETCH(qint64, typed);
        QFETCH(qint64, debit);
        QFETCH(qint64, credit);
        // Each row of the table starts from a credit of 40 and no debit.
        OpeningRow r{QString(), 1, Money(), rp(40)};
        if (debitColumn)
            applyDebit(r, rp(typed));
        else
            applyCredit(r, rp(typed));
        QCOMPARE(r.debit, rp(debit));
        QCOMPARE(r.credit, rp(credit));
    }

    // ---- sub-types ----

    void subTypeChecks()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // The code is the type, a dash and the number filled up with zeros on the right to four
        // digits, so type 2 and number 77 give 2-7700 further down.
        QCOMPARE(subTypeCode(1, QStringLiteral("11")), QStringLiteral("1-1100"));
        // A text with anything but digits gives an empty text; the leading 1 of 1a is not kept.
        QCOMPARE(wholeNumberOrEmpty(QStringLiteral("1a")), QString());
        QCOMPARE(wholeNumberOrEmpty(QStringLiteral("12")), QStringLiteral("12"));
        // The first field is the id, with 0 for a new sub-type, and the second the type. A missing
        // type is reported first, then the number, then the name.
        QCOMPARE(saveSubType(db, {0, 0, QStringLiteral("77"), QStringLiteral("x"), 0, 0}).message, SubTypeTypeMissingText);
        QCOMPARE(saveSubType(db, {0, 2, QStringLiteral(" "), QStringLiteral("x"), 0, 0}).message, QStringLiteral("Kode Perkiraan belum diisi"));
        QCOMPARE(saveSubType(db, {0, 2, QStringLiteral("77"), QStringLiteral(""), 0, 0}).message, QStringLiteral("Nama Perkiraan belum diisi"));
        const SaveResult made = saveSubType(db, {0, 2, QStringLiteral("77"), QStringLiteral("Utang Baru"), 0, 2});
        QVERIFY2(made.ok(), qPrintable(made.message));
        const int id = subTypeId(db, QStringLiteral("2-7700"));
        QVERIFY(id > 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT kode FROM glsub WHERE idsubperkiraan = ?"), {id}).toInt(), 2);
        // A code already in use has a refusal of its own kind, which callers can tell from a
        // missing field.
        QVERIFY(saveSubType(db, {0, 2, QStringLiteral("77"), QStringLiteral("Lagi"), 0, 0}).refusedAsTaken());
        // Editing without changing the number is no clash.
        QVERIFY(saveSubType(db, {id, 2, QStringLiteral("77"), QStringLiteral("Utang Lain"), 0, 2}).ok());
        // With an account under it, it keeps code and type and cannot be deleted.
        QVERIFY(saveAccount(db, {0, 2, id, QStringLiteral("7701"), QStringLiteral("Utang X"), 0}).ok());
        // The number changes from 77 to 78 here and the type from 2 to 3 in the next check; both
        // would change the code that the account below it was built on.
        QCOMPARE(saveSubType(db, {id, 2, QStringLiteral("78"), QStringLiteral("Utang Lain"), 0, 2}).message, SubTypeInUseChangeText);
        QCOMPARE(saveSubType(db, {id, 3, QStringLiteral("77"), QStringLiteral("Utang Lain"), 0, 2}).message, SubTypeInUseChangeText);
        const SaveResult del = deleteSubType(db, id);
        QVERIFY(del.refused());
        QCOMPARE(del.message, QStringLiteral("Hapus data tidak dizinkan\nkarena telah diisi nama perkiraan"));
    }

    // A text longer than its column is refused by the one length check, in the program's own
    // words, on both engines; a server whose global sql_mode is empty gives the program's
    // sessions no room to cut a text either: what goes past the check is refused by the server.
    void textsKeepToTheirColumns_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("looseServer");
        // The loose server is paired with MariaDB alone, since SQLite has no sql_mode.
        const std::tuple<const char *, bool, bool> rows[] = {
            {"sqlite", false, false}, {"mariadb", true, false}, {"mariadb, global sql_mode empty", true, true}};
        for (const auto &[row, mariadb, loose] : rows)
            QTest::newRow(row) << mariadb << loose;
    }
    void textsKeepToTheirColumns()
    {
        QFETCH(bool, mariadb);
        QFETCH(bool, looseServer);
        if (mariadb)
            REQUIRE_MARIADB();
        // Must be declared before the fixture: the mode is then set before the fixture's sessions
        // open and restored after they are gone, as locals are destroyed in reverse order.
        std::optional<GlobalSqlMode> loose;
        if (looseServer)
            loose.emplace(QString());
        BackendFixture f(mariadb);
        core::DbContext db(f.dm());
        const QString name = QStringLiteral("Biaya Pemeliharaan Kendaraan Operasional Kantor Pusat Bandung");   // 61
        // Builds the expected refusal, which names the database column and the most characters it
        // takes.
        const auto tooLong = [](const char *column, int most) {
            return QStringLiteral("Isian %1 terlalu panjang: paling banyak %2 karakter.").arg(QLatin1String(column)).arg(most);
        };

        // One character over the limit of 30 is refused and exactly 30 is accepted, which fixes
        // the limit from both sides.
        SaveResult r = saveSubType(db, {0, 2, QStringLiteral("77"), name.left(31), 0, 2});
        QCOMPARE(r.message, tooLong("namasub", 30));
        QCOMPARE(subTypeId(db, QStringLiteral("2-7700")), 0);
        QVERIFY(saveSubType(db, {0, 2, QStringLiteral("77"), name.left(30), 0, 2}).ok());
        const int sub = subTypeId(db, QStringLiteral("2-7700"));
        // Editing goes through the same length check as adding, and the stored name stays as it
        // was.
        QCOMPARE(saveSubType(db, {sub, 2, QStringLiteral("77"), name.left(50), 0, 2}).message, tooLong("namasub", 30));
        QCOMPARE(db.scalar(QStringLiteral("SELECT namasub FROM glsub WHERE idsubperkiraan = ?"), {sub}).toString(), name.left(30));

        QCOMPARE(saveAccount(db, {0, 2, sub, QStringLiteral("7701"), name.left(51), 0}).message, tooLong("namaakun", 50));
        r = saveAccount(db, {0, 2, sub, QStringLiteral("7701"), name.left(50), 0});
        QVERIFY2(r.ok(), qPrintable(r.message));
        // The whole name of 61 characters is tried on an existing account, after 51 was refused
        // for a new one.
        QCOMPARE(saveAccount(db, {r.id.toInt(), 2, sub, QStringLiteral("7701"), name, 0}).message, tooLong("namaakun", 50));
        QCOMPARE(accountById(db, r.id.toInt()).name, name.left(50));
        QCOMPARE(addAllocation(db, ledgerid::OwnerCapital, name.left(51), 60).message, tooLong("namarekening", 50));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM hitungshu")), 0);

        if (mariadb) {
            // The session has strict mode even when the server's global mode was emptied, so the
            // program's connections must set it themselves.
            QVERIFY2(db.scalar(QStringLiteral("SELECT @@SESSION.sql_mode")).toString().contains(QLatin1String("STRICT_ALL_TABLES")),
                     qPrintable(db.scalar(QStringLiteral("SELECT @@SESSION.sql_mode")).toString()));
            // Writes straight to the table, past the length check. In strict mode MariaDB raises
            // an error for 61 characters in a column of 30, where a loose session would cut the
            // text and only warn. SQLite does not enforce text lengths, so this part is for
            // MariaDB.
            QVERIFY_THROWS_EXCEPTION(schema::DbError, db.exec(QStringLiteral("UPDATE glsub SET namasub = ? WHERE idsubperkiraan = ?"),
                                                              {name, sub}));
            QCOMPARE(db.scalar(QStringLiteral("SELECT namasub FROM glsub WHERE idsubperkiraan = ?"), {sub}).toString(), name.left(30));
        }
    }

    // ---- accounts ----

    void newAccountTakesNumberMarkAndBalanceRow()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        QVERIFY(saveSubType(db, {0, 1, QStringLiteral("19"), QStringLiteral("Kas Cabang"), 0, 0}).ok());
        const int sub = subTypeId(db, QStringLiteral("1-1900"));
        // In a sub-type without accounts the first number is the one after its own, 1901 for
        // 1-1900; once 1901 is taken, 1902 follows.
        QCOMPARE(nextAccountNumber(db, sub), 1901);
        QCOMPARE(defaultMarkOfSubType(db, sub), QStringLiteral("Kas"));
        // The form data has no field for the cash mark; the account takes the default of its
        // sub-type.
        const SaveResult r = saveAccount(db, {0, 1, sub, QStringLiteral("1901"), QStringLiteral("Kas Cabang A"), 1});
        QVERIFY2(r.ok(), qPrintable(r.message));
        const Account a = accountById(db, r.id.toInt());
        QCOMPARE(a.code, QStringLiteral("1-1901"));
        QCOMPARE(a.type, 1);
        QCOMPARE(a.idsub, sub);
        // The last field was given as 1 but is stored as 0, because an asset account does not
        // carry this flag.
        QCOMPARE(a.peri, 0);
        QCOMPARE(a.kasbank, QStringLiteral("Kas"));
        // An account marked as cash gets exactly one balance row when it is made.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_saldokas WHERE id_gl = ?"), {a.id}), 1);
        QCOMPARE(nextAccountNumber(db, sub), 1902);
        // The same number again is taken; a rename keeps the code.
        QVERIFY(saveAccount(db, {0, 1, sub, QStringLiteral("1901"), QStringLiteral("Lain"), 0}).refusedAsTaken());
        // The account's own code does not count as taken when its id is passed along.
        QVERIFY(saveAccount(db, {a.id, 1, sub, QStringLiteral("1901"), QStringLiteral("Kas Cabang B"), 0}).ok());
        QCOMPARE(accountById(db, a.id).name, QStringLiteral("Kas Cabang B"));
        QCOMPARE(accountById(db, a.id).code, QStringLiteral("1-1901"));
        // An unused account goes, with its empty cash balance row.
        QVERIFY(deleteAccount(db, a.id).ok());
        // Looking up an account that is gone gives one with id 0.
        QCOMPARE(accountById(db, a.id).id, 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_saldokas WHERE id_gl = ?"), {a.id}), 0);
    }

    void accountInputChecks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("sub");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Each row leaves out one field and fills the others, so the message can come from that
        // field alone.
        QTest::newRow("no type") << 0 << 1 << "1" << "n" << "Tipe Perkiraan belum diisi";
        QTest::newRow("no sub-type") << 1 << 0 << "1" << "n" << "Sub Jenis Perkiraan";
        // Number and name are checked without their blanks, so a blank entry counts as missing.
        QTest::newRow("no number") << 1 << 1 << " " << "n" << "Kode Perkiraan belum diisi";
        QTest::newRow("no name") << 1 << 1 << "1" << "  " << "Nama Perkiraan belum diisi";
    }
    void accountInputChecks()
    {
        QFETCH(int, type);
        QFETCH(int, sub);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TestEnv env;
        core::DbContext db(env.dm());
        const SaveResult r = saveAccount(db, {0, type, sub, number, name, 0});
        QVERIFY(r.refused());
        QCOMPARE(r.message, message);
    }

    void peri_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("peri");
        // The flag is passed as 1 in both rows, but only the equity account, type 3, keeps it; the
        // liability, type 2, stores 0.
        QTest::newRow("equity prive") << 3 << 1;
        QTest::newRow("liability ignores it") << 2 << 0;
    }
    void peri()
    {
        QFETCH(int, type);
        QFETCH(int, peri);
        TestEnv env;
        core::DbContext db(env.dm());
        QVERIFY(saveSubType(db, {0, type, QStringLiteral("88"), QStringLiteral("S"), 0, 0}).ok());
        // The sub-type's code begins with the type, so it is built from the fetched value: 3-8800
        // or 2-8800.
        const SaveResult r = saveAccount(db, {0, type, subTypeId(db, QStringLiteral("%1-8800").arg(type)), QStringLiteral("8801"), QStringLiteral("A"), 1});
        QVERIFY(r.ok());
        QCOMPARE(accountById(db, r.id.toInt()).peri, peri);
        QCOMPARE(accountById(db, r.id.toInt()).kasbank, QString());
    }

    // Whatever names an account keeps it from being deleted.
    void deleteGuard_data()
    {
        QTest::addColumn<QString>("use");
        // Each statement makes one table refer to the new account; :id is replaced in the text
        // before it runs, not bound.
        QTest::newRow("ledger totals") << "INSERT INTO glaktual (idakungl, gltahun, budget) VALUES (:id, 2024, 'A')";
        // The line alone is enough, without a journal header and before any posting.
        QTest::newRow("unposted journal line") << "INSERT INTO jvdet (idjv, seq, idakungl, jumlah) VALUES (1, 1, :id, 5)";
        QTest::newRow("default account") << "UPDATE glsetting SET idkasjual = :id";
        QTest::newRow("posting role") << "UPDATE gl_setting_new SET GL_Gaji = :id";
        QTest::newRow("cash book row") << "INSERT INTO G9_kaskeluar (id_kas_bank, tanggal) VALUES (:id, '2024-01-01')";
        // A balance of 10 blocks the deletion, while an empty balance row is deleted together with
        // its account.
        QTest::newRow("cash balance") << "INSERT INTO G9_saldokas (id_gl, saldo) VALUES (:id, 10)";
    }
    void deleteGuard()
    {
        QFETCH(QString, use);
        TestEnv env;
        core::DbContext db(env.dm());
        QVERIFY(saveSubType(db, {0, 5, QStringLiteral("88"), QStringLiteral("Biaya Uji"), 0, 0}).ok());
        const int id = saveAccount(db, {0, 5, subTypeId(db, QStringLiteral("5-8800")), QStringLiteral("8801"), QStringLiteral("Biaya"), 0}).id.toInt();
        QVERIFY(id > 0);
        // An UPDATE on an empty settings table would change nothing and leave the account unused,
        // so a default row is added first. The table is the second word of the statement, such as
        // glsetting.
        if (use.startsWith(QStringLiteral("UPDATE")) &&
            count(db, QStringLiteral("SELECT count(*) FROM ") + use.section(QLatin1Char(' '), 1, 1)) == 0)
            db.exec(QStringLiteral("INSERT INTO ") + use.section(QLatin1Char(' '), 1, 1) + QStringLiteral(" DEFAULT VALUES"));
        db.exec(QString(use).replace(QStringLiteral(":id"), QString::number(id)));
        const SaveResult r = deleteAccount(db, id);
        QVERIFY(r.refused());
        QCOMPARE(r.message, QStringLiteral("Hapus data tidak dizinkan\nkarena sudah diproses\ndalam transaksi"));
        QCOMPARE(accountById(db, id).id, id);
    }

    // A cash pos category of the settings whose number happens to be the account's does not
    // name the account.
    void categorySettingWithTheSameNumber()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        QVERIFY(saveSubType(db, {0, 5, QStringLiteral("88"), QStringLiteral("Biaya Uji"), 0, 0}).ok());
        const int id = saveAccount(db, {0, 5, subTypeId(db, QStringLiteral("5-8800")), QStringLiteral("8801"), QStringLiteral("Biaya"), 0}).id.toInt();
        // These columns hold category numbers, unlike idkasjual and GL_Gaji in the test above,
        // which hold accounts. A guard that compared the id with every settings column would
        // wrongly refuse this deletion.
        db.exec(QStringLiteral("UPDATE glsetting SET kas_modal = ?, ct_jual_tunai = ?"), {id, id});
        db.exec(QStringLiteral("UPDATE gl_setting_new SET KAS_HPP = ?, Kas_Gaji = ?"), {id, id});
        QVERIFY(deleteAccount(db, id).ok());
        QCOMPARE(accountById(db, id).id, 0);
    }

    void cashMarks()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        QVERIFY(saveSubType(db, {0, 1, QStringLiteral("18"), QStringLiteral("Lain"), 0, 2}).ok());
        const int sub = subTypeId(db, QStringLiteral("1-1800"));
        const int id = saveAccount(db, {0, 1, sub, QStringLiteral("1801"), QStringLiteral("Deposito"), 0}).id.toInt();
        // This sub-type gives no default mark, so the account starts without one and without a
        // balance row.
        QCOMPARE(accountById(db, id).kasbank, QString());
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_saldokas WHERE id_gl = ?"), {id}), 0);
        // Setting the mark later must also add the balance row that a marked account gets when it
        // is made.
        QVERIFY(setCashMark(db, id, QStringLiteral("Bank")).ok());
        QCOMPARE(accountById(db, id).kasbank, QStringLiteral("Bank"));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_saldokas WHERE id_gl = ?"), {id}), 1);
        QVERIFY(setCashMark(db, id, QString()).ok());
        QCOMPARE(accountById(db, id).kasbank, QString());
        bool listed = false;
        // The list of cash and bank accounts goes by the mark, so the account has to drop out once
        // the mark is cleared.
        for (const Account &a : allCashBankAccounts(db))
            listed = listed || a.id == id;
        QVERIFY(!listed);
        // The mark is not free text: a word that is not one of the known marks is refused.
        QVERIFY(setCashMark(db, id, QStringLiteral("Dompet")).refused());
        QCOMPARE(deleteQuestionText(QStringLiteral("1-1801")),
                 QStringLiteral("dan yakin ingin menghapus data 1-1801\r\npada tabel Perkiraan ??\r\nTekan Ya Untuk Melanjutkan"));
    }
};

QTEST_MAIN(TestLedgerEditors)
#include "tst_ledgereditors.moc"
