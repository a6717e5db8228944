// The starting chart of a new database and of an upgraded one, and the chart's selections.

#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/testenv.h"

#include "journals/core/cashform.h"
#include "journals/core/defaultaccounts.h"
#include "ledger/core/chart.h"
#include "schema/schema.h"
#include "schema/startingchart.h"
#include "schema/version.h"

#include <QTest>

using namespace ledgerfixtures;
using namespace ledger;

namespace {

// Checks the chart of accounts on a database of its own: each test makes a TestEnv and a DbContext
// on it, then compares what the chart's queries return with the fixed ids in ledgerid. The tests
// go from the rows and settings of a new database, through an upgrade of one stripped of its
// chart, to the lists and searches that offer accounts. Account lists are reduced to their ids
// here, in the order given, so a comparison tells which accounts came back and in what order. The
// test class has no fields, so nothing passes between tests through it.
QList<int> ids(const QList<Account> &list)
{
    QList<int> r;
    for (const Account &a : list)
        r << a.id;
    return r;
}

} // namespace

// Qt Test runs the private slots as tests and pairs search_data() with search() by name alone, so
// renaming one without the other leaves the search without its rows.
class TestChart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newDatabaseHoldsTheFixedRows()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // An account that is not found comes back with id 0, so comparing the id with the one
        // asked for proves the row is there. The message names the id that failed.
        for (int id : {1, 2, 5, 6, 9, 10, 22, 23, 32, 51, 52, 58, 61})
            QVERIFY2(accountById(db, id).id == id, qPrintable(QString::number(id)));
        // These ids belong to cash pos categories, not accounts: 5 is also in the list above,
        // where it means a row of glakun.
        for (int id : {5, 43, 45})
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_perkiraan WHERE idperkiraan = ?"), {id}), 1);
        const QList<AccountType> types = accountTypes(db);
        // QCOMPARE leaves the test when it fails, so checking the size first keeps at(3) and at(4)
        // inside the list.
        QCOMPARE(types.size(), 5);
        QCOMPARE(types.at(3).name, QStringLiteral("Pendapatan"));
        QCOMPARE(types.at(4).name, QStringLiteral("Biaya"));
        // A type whose two numbers differ, or are null, drops out of the count and makes it less
        // than 5.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM gljenis WHERE kodejenis = idjenisperkiraan")), 5);
        QCOMPARE(count(db, QStringLiteral("SELECT NextJVID FROM JVCtl_temp")), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT GL_Persediaan_Barang FROM gl_setting_new")), ledgerid::Inventory);
        QCOMPARE(count(db, QStringLiteral("SELECT GL_HPP FROM gl_setting_new")), ledgerid::CostOfGoodsSold);
        // Each account's code agrees with its sub-type and type.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glakun a JOIN glsub s ON s.idsubperkiraan = a.idsub "
                                          "WHERE s.idjenis <> a.tipeakun OR substr(a.kodeakun, 1, 1) <> CAST(a.tipeakun AS TEXT)")),
                 0);
    }

    // Every setting of a new database holds a real row: each box of the settings dialog an
    // account of the type it lists or a cash pos category it offers, every other column an
    // account or a category; the categories the cash form's picks start with are of the class
    // the pick chooses, so a pick never leaves the category box empty. Every cash and bank
    // account has its balance row.
    void newDatabaseFillsEverySetting()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const QMap<QString, int> stored = journals::readDefaultAccounts(db);
        QList<int> categories;
        for (const journals::CategoryChoice &c : journals::visibleCategoriesOf(db, 0))
            categories << c.id;
        for (const journals::DefaultAccountField &f : journals::defaultAccountFields()) {
            // A column missing from the map reads as 0, so the next check catches a field that was
            // not read as well as one with no id stored.
            const int id = stored.value(f.column);
            QVERIFY2(id > 0, qPrintable(f.column));
            // Existing is not enough for an account: it must be in the list built with the field's
            // own type and cash/bank restriction, or the box could not show it.
            if (f.category())
                QVERIFY2(categories.contains(id), qPrintable(f.column));
            else
                QVERIFY2(ids(defaultAccountList(db, f.type, f.withoutCashBank)).contains(id), qPrintable(f.column));
        }
        for (const QString &table : {QStringLiteral("glsetting"), QStringLiteral("gl_setting_new")}) {
            QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1").arg(table));
            QVERIFY(q.next());
            // The columns come from the schema catalogue, so one added to either table is checked
            // without a change here.
            for (const schema::Column &c : schema::findTable(table)->columns) {
                const QString name = c.name.toLower();
                // The name decides which table the id is looked up in. GL_HPP becomes gl_hpp, fits
                // none of the four patterns and is sought in glakun. A new category column must
                // fit one of them, or it is checked as an account.
                const bool category = name.startsWith(QLatin1String("kas_")) || name.startsWith(QLatin1String("ct_"))
                    || name == QLatin1String("setor_modal") || name == QLatin1String("tarik_modal");
                const QString target = category ? QStringLiteral("SELECT count(*) FROM G9_perkiraan WHERE idperkiraan = ?")
                                                : QStringLiteral("SELECT count(*) FROM glakun WHERE idakungl = ?");
                // A setting left null matches no row, since a comparison with null is not true in
                // SQL, and so fails here.
                QVERIFY2(count(db, target, {q.value(c.name)}) == 1, qPrintable(table + QLatin1Char('.') + c.name));
            }
        }
        const journals::PendingReturn refund;
        const QList<journals::CashFormPick> picks{
            journals::pickShift(db, journals::PendingShift{}), journals::pickPurchaseReturn(db, refund),
            journals::pickSalesReturn(db, refund), journals::pickPurchase(db, journals::PendingPurchase{}),
            journals::pickCapital(db)};
        for (const journals::CashFormPick &p : picks) {
            const journals::CategoryChoice chosen = journals::categoryById(db, p.category);
            // Asked before the classes are compared, so that a category that was not found cannot
            // pass by an equal default class.
            QVERIFY(chosen.id > 0);
            QCOMPARE(chosen.classNumber, p.classNumber);
        }
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glakun a WHERE a.kasbank IN ('Kas', 'Bank') AND NOT EXISTS "
                                          "(SELECT 1 FROM G9_saldokas s WHERE s.id_gl = a.idakungl)")),
                 0);
    }

    void upgradeAddsWhatIsMissing()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // An older database: no chart, and a shop account of its own under code 1-1101.
        for (const char *t : {"glakun", "glsub", "gljenis", "G9_perkiraan", "JVCtl_temp"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // One setting gets a value of the shop's own and the other is emptied: the upgrade must
        // keep the 77 and fill only the null.
        db.exec(QStringLiteral("UPDATE gl_setting_new SET GL_HPP = 77, GL_Persediaan_Barang = NULL"));
        // Takes the code of the starting account CashierCapital under another id, so that seeding
        // meets a code already in use.
        db.exec(QStringLiteral("INSERT INTO glakun (idakungl, kodeakun, namaakun, tipeakun) VALUES (40, '1-1101', 'Kas Kecil', 1)"));
        // The upgrade goes by these rows; with step 6 still recorded it would not be applied again
        // and the emptied tables would stay empty.
        db.exec(QStringLiteral("DELETE FROM schema_version WHERE langkah >= 6"));

        const schema::UpgradeReport report = schema::upgrade(env.db(), schema::Backend::SQLite, schema::upgradeSteps());
        QVERIFY(report.appliedSteps.contains(6));
        QCOMPARE(accountById(db, ledgerid::Inventory).code, QStringLiteral("1-1401"));
        // The shop's own account and its code stay; the starting account of that code is left out.
        QCOMPARE(accountById(db, 40).name, QStringLiteral("Kas Kecil"));
        QCOMPARE(accountById(db, ledgerid::CashierCapital).id, 0);
        QCOMPARE(count(db, QStringLiteral("SELECT GL_HPP FROM gl_setting_new")), 77);
        QCOMPARE(count(db, QStringLiteral("SELECT GL_Persediaan_Barang FROM gl_setting_new")), ledgerid::Inventory);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM JVCtl_temp")), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM gljenis")), 5);
        // Run again, nothing more is written.
        QCOMPARE(schema::seedStartingChart(env.db(), schema::Backend::SQLite), 0);
    }

    // Checks with contains() fix only the accounts named, while whole lists are compared where the
    // order matters too.
    void selections()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // An account made by the account editor: no cs3, no cash mark.
        db.exec(QStringLiteral("INSERT INTO glakun (idakungl, kodeakun, namaakun, tipeakun, idsub) VALUES (90, '5-2107', 'Biaya Listrik', 5, 10)"));
        const QList<int> lineAccounts = ids(journalLineAccounts(db));
        // Account 90 has null where other accounts have marks. A filter that only compares those
        // columns with <> would lose it, as null is neither equal nor unequal in SQL.
        QVERIFY(lineAccounts.contains(90));
        QVERIFY(!lineAccounts.contains(ledgerid::ShopCash));
        QVERIFY(!lineAccounts.contains(ledgerid::Bank));
        QVERIFY(!lineAccounts.contains(ledgerid::CurrentYearResult));
        QVERIFY(ids(accountsOfSubType(db, 10)).contains(90));
        QVERIFY(!ids(accountsOfSubType(db, 7)).contains(ledgerid::CurrentYearResult));
        QVERIFY(ids(accountsOfSubType(db, 7)).contains(ledgerid::OwnerDrawings));
        // The number is the part of the code after the type and dash: account 90 has 5-2107, so
        // sub-type 10 goes on with 2107 + 1 = 2108.
        QCOMPARE(nextAccountNumber(db, 10), 2108);
        QCOMPARE(nextAccountNumber(db, 7), 1103);
        QCOMPARE(ids(cashBankAccounts(db, QStringLiteral("Kas"))), (QList<int>{ledgerid::CashierCapital, ledgerid::ShopCash}));
        QCOMPARE(ids(allCashBankAccounts(db)), (QList<int>{ledgerid::CashierCapital, ledgerid::ShopCash, ledgerid::Bank}));
        QCOMPARE(ids(drawingsOf(db, ledgerid::OwnerCapital)), QList<int>{ledgerid::OwnerDrawings});
        QVERIFY(!ids(capitalAccounts(db)).contains(ledgerid::OwnerDrawings));
        // The same type is listed twice, with and without the cash/bank restriction, to show that
        // the flag alone removes the bank.
        QVERIFY(!ids(defaultAccountList(db, 1, true)).contains(ledgerid::Bank));
        QVERIFY(ids(defaultAccountList(db, 1)).contains(ledgerid::Bank));
        for (const ChartPrintRow &r : chartPrint(db))
            QVERIFY(r.account.cs3 != QLatin1String("laba"));
        QVERIFY(ids(resultAccounts(db)).contains(ledgerid::CostOfGoodsSold));
        QVERIFY(!ids(balanceSheetAccounts(db)).contains(ledgerid::CostOfGoodsSold));
    }

    // The enums travel as int, which Qt Test can store in a column without registering them as
    // metatypes; search() casts them back.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("by");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QList<int>>("expected");
        using namespace ledgerid;
        QTest::newRow("code starting with 1-11") << QStringLiteral("1-11") << int(SearchBy::Code) << 1 << int(AccountScope::Any)
                                                 << QList<int>{CashierCapital, ShopCash};
        QTest::newRow("name containing, by name") << QStringLiteral("kas") << int(SearchBy::Name) << 1 << int(AccountScope::Any)
                                                  << QList<int>{CashierCapital, ShopCash, CashShortage, CashSurplus};
        // The same text as the row above, which finds four accounts; the scope takes away the two
        // cash accounts and leaves two.
        QTest::newRow("journal lines keep their restriction") << QStringLiteral("kas") << int(SearchBy::Name) << 1
                                                              << int(AccountScope::JournalLines) << QList<int>{CashShortage, CashSurplus};
        // Of the four accounts found in mode 1, only CashShortage goes.
        QTest::newRow("no expenses in mode 4") << QStringLiteral("kas") << int(SearchBy::Name) << 4 << int(AccountScope::Any)
                                               << QList<int>{CashierCapital, ShopCash, CashSurplus};
        QTest::newRow("no revenue in mode 5") << QStringLiteral("4-") << int(SearchBy::Code) << 5 << int(AccountScope::Any) << QList<int>{};
        // Put unescaped into a LIKE pattern, this text would match every name instead of none.
        QTest::newRow("wildcards are literal") << QStringLiteral("%") << int(SearchBy::Name) << 1 << int(AccountScope::Any) << QList<int>{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(int, by);
        QFETCH(int, mode);
        QFETCH(int, scope);
        QFETCH(QList<int>, expected);
        TestEnv env;
        core::DbContext db(env.dm());
        QList<int> found = ids(searchAccounts(db, text, SearchBy(by), PickMode(mode), AccountScope(scope)));
        // Only a search by name has its order checked; for a search by code both lists are sorted,
        // so just the accounts found must agree.
        if (SearchBy(by) == SearchBy::Code) {
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
        }
        QCOMPARE(found, expected);
    }
};

QTEST_MAIN(TestChart)
#include "tst_chart.moc"
