// The loan list without windows: what unposting and deleting a loan do to the loan, its
// schedule, collateral and memo, the cash book, the admin cash book, the journal and the
// converted credit sale, on both backends; the refusals (paid, unposted or deleted elsewhere,
// journal posted) storing nothing; two programs unposting one loan; the search and the three
// footers; the popup's rules; and the years of the installment history.

#include "cooperative/core/loanlist.h"
#include "cooperative/core/loans.h"

#include "shell/core/dminventory.h"
#include "shell/core/listkind.h"
#include "tests/cooperative/coopcounts.h"
#include "tests/cooperative/loanlistfixture.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/workers.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace ll = coop::loanlist;

namespace {

// The order counts: unpostThenDelete() compares the counts of these tables by position, as loan,
// schedule, collateral, memo.
const QStringList LoanTables{QStringLiteral("G12_transaksipeminjman"), QStringLiteral("G12_jadwalangsuran"),
                             QStringLiteral("G12_jaminan"), QStringLiteral("G12_transmemo")};
// The tables outside the loan's own that a save may write to. Their row counts before the save are
// what a delete has to bring back.
const QStringList Books{QStringLiteral("G9_kaskeluar"), QStringLiteral("G9_kaskeluar_GL"), QStringLiteral("G9_cashflow"),
                        QStringLiteral("jv"), QStringLiteral("jvdet")};

// Every stored value of the cash balances, to tell that a payout was taken back whole.
QStringList balances(TDMInventory &dm)
{
    QStringList out;
    QSqlQuery q = dm.exec(QStringLiteral("SELECT * FROM G9_saldokas ORDER BY 1"));
    // The columns are taken from the query itself, so a column added to the table is compared as
    // well.
    const int columns = q.record().count();
    while (q.next()) {
        QStringList row;
        // Numbers are written with two decimals, so snapshots compare as plain text however the
        // engine returns its numbers. The ordering in the query keeps the rows in place between
        // two snapshots.
        for (int i = 0; i < columns; ++i)
            row << QString::number(q.value(i).toDouble(), 'f', 2);
        out << row.join(QLatin1Char(' '));
    }
    return out;
}

bool posted(TDMInventory &dm, qint64 id)
{
    return dm.scalar(QStringLiteral("SELECT posted FROM G12_transaksipeminjman WHERE idpeminjaman = ?"), {id}).toBool();
}

// The work of one workstation in twoProgramsUnpostOneLoan(), found by its name, with the loan's id
// as its argument. The data module is opened and the id read before ready(), which leaves just the
// unposting after it.
const workers::Worker unpostLoan(QStringLiteral("unpostLoan"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const qint64 id = w.argument().toLongLong();
    w.ready();
    // Any refusal other than the expected one is reported in its own words, so it makes the test's
    // comparison fail and shows why.
    const SaveResult r = ll::unpost(dm, id);
    // A report is one line: the refusal is named, not quoted.
    w.report(r.ok() ? QStringLiteral("unposted") : r.message == ll::UnpostedText ? QStringLiteral("refused") : r.message);
    // A refusal is one of the two outcomes wanted, so it too ends the worker normally; the report
    // tells them apart.
    return 0;
});

} // namespace

class TestLoanList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Unposting changes the flag only; deleting the unposted loan then takes back all its
    // save wrote, in the books it was posted in, and frees the credit sale it converted.
    void unpostThenDelete_data()
    {
        // Each backend runs the same three rows, one for each book a loan can be saved in, since
        // each book has its own rows to take back.
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("book");
        perBackend([](bool mariadb, const QString &b) {
            QTest::newRow(qPrintable(b + "cash book")) << mariadb << int(Book::Cash);
            QTest::newRow(qPrintable(b + "ledger")) << mariadb << int(Book::Ledger);
            QTest::newRow(qPrintable(b + "installment sale")) << mariadb << int(Book::Sale);
        });
    }
    void unpostThenDelete()
    {
        QFETCH(int, book);
        SESSION(env);
        TDMInventory &dm = env->dm();
        const qint64 member = addMember(dm);
        const int type = loanType(dm);
        // 0 means that no sale is converted; the check at the end of the test relies on that too.
        const qint64 sale = book == int(Book::Sale) ? creditSale(dm) : 0;
        // Taken after the member, type and credit sale are stored and before the loan is, so the
        // difference is what the loan's save wrote.
        const QList<int> booksBefore = countsOf(dm, Books);
        const QStringList balancesBefore = balances(dm);
        const qint64 id = saveLoan(dm, member, type, Book(book), Day, rp(900000), sale);
        QVERIFY(posted(dm, id));
        const QList<int> loanRows = countsOf(dm, LoanTables);
        // One loan, three schedule rows, one collateral and one memo. Without this check, finding
        // zeros after the delete would prove little.
        QCOMPARE(loanRows, (QList<int>{1, 3, 1, 1}));
        const QList<int> booksSaved = countsOf(dm, Books);
        // Makes sure that the save did write to the books; otherwise coming back to the counts
        // before it would hold without any work done.
        QVERIFY(booksSaved != booksBefore);
        const QStringList balancesSaved = balances(dm);
        // Of the three books, the ledger is the one whose loan writes a journal at its save.
        QCOMPARE(count(dm, QStringLiteral("jv")), book == int(Book::Ledger) ? 1 : 0);

        // Unposting: only the flag.
        const SaveResult unposted = ll::unpost(dm, id);
        // From here to the next delete the counts and balances must equal those after the save:
        // money paid out stays booked while the loan is merely unposted.
        QVERIFY2(unposted.ok(), qPrintable(unposted.message));
        QVERIFY(!posted(dm, id));
        QCOMPARE(countsOf(dm, LoanTables), loanRows);
        QCOMPARE(countsOf(dm, Books), booksSaved);
        QCOMPARE(balances(dm), balancesSaved);
        QCOMPARE(money(dm, QStringLiteral("SELECT plafon FROM G12_transaksipeminjman")), rp(900000));
        // A second unposting is refused by the loan's stored state, with a text of its own rather
        // than a silent success.
        QCOMPARE(ll::unpost(dm, id).message, ll::UnpostedText);

        // Deleting: the loan and every row its save wrote.
        const SaveResult removed = ll::remove(dm, id);
        QVERIFY2(removed.ok(), qPrintable(removed.message));
        QCOMPARE(countsOf(dm, LoanTables), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(countsOf(dm, Books), booksBefore);
        // Row counts cannot show a balance that was changed in place, so the values themselves are
        // compared with those before the loan.
        QCOMPARE(balances(dm), balancesBefore);
        if (sale) {
            // Offered for conversion again, as before the save.
            const QList<coop::loans::CreditSale> offered = coop::loans::creditSales(dm);
            QCOMPARE(offered.size(), 1);
            QCOMPARE(offered.first().id, sale);
        }
        // Once deleted, the loan is reported as gone by both actions, not as unposted.
        QCOMPARE(ll::remove(dm, id).message, ll::GoneText);
        QCOMPARE(ll::unpost(dm, id).message, ll::GoneText);
    }

    // What is refused stores nothing.
    void refusals_data()
    {
        // The state column is made of words that refusals() looks for. "unposted paid" sets up
        // both conditions, "journal" and "journaled" share the unposting step, and "posted"
        // matches none, leaving the loan as saved.
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        const QString paid = ll::paidNotice().join(QStringLiteral("\r\n"));
        perBackend([&](bool mariadb, const QString &b) {
            QTest::newRow(qPrintable(b + "unpost paid")) << mariadb << "unpost" << "paid" << paid;
            QTest::newRow(qPrintable(b + "unpost paid, schedule row only")) << mariadb << "unpost" << "installment" << paid;
            QTest::newRow(qPrintable(b + "delete paid")) << mariadb << "delete" << "unposted paid" << paid;
            QTest::newRow(qPrintable(b + "delete posted")) << mariadb << "delete" << "posted" << ll::PostedAgainText;
            QTest::newRow(qPrintable(b + "delete journal posted")) << mariadb << "delete" << "journal" << ll::JournalPostedText;
            QTest::newRow(qPrintable(b + "delete admin rows journaled"))
                << mariadb << "delete" << "journaled" << coop::posting::flowsJournaledText();
        });
    }
    void refusals()
    {
        QFETCH(QString, action);
        QFETCH(QString, state);
        QFETCH(QString, message);
        SESSION(env);
        TDMInventory &dm = env->dm();
        // The admin cash book's rows come with a loan of the shop's books.
        const qint64 id = saveLoan(dm, addMember(dm), loanType(dm), state == QLatin1String("journaled") ? Book::Cash : Book::Ledger);
        // Just the payment row is added, without touching the loan's totals or its schedule, so
        // the row alone has to be enough for the refusal.
        if (state.contains(QLatin1String("paid")))
            dm.exec(QStringLiteral("INSERT INTO G12_angsuran (idpeminjaman, tglbayar, angsuranke, totalangsuran) "
                                   "VALUES (?, ?, 1, 309000)"),
                    {id, Day.addMonths(1)});
        // The opposite case: a schedule row marked as paid with no payment row behind it. This too
        // must count as paid.
        if (state == QLatin1String("installment"))
            dm.exec(QStringLiteral("UPDATE G12_jadwalangsuran SET status = ?, pokokbayar = 300000 WHERE idpinjaman = ? AND "
                                   "angsuranke = 1"),
                    {true, id});
        // A posted loan is refused for being posted, so the loan is unposted first to let the
        // delete get as far as the reason under test. The database holds one loan, so no id is
        // needed.
        if (state.contains(QLatin1String("unposted")) || state.startsWith(QLatin1String("journal")))
            dm.exec(QStringLiteral("UPDATE G12_transaksipeminjman SET posted = ?"), {false});
        // One journaled row among the loan's admin rows is enough to stop the whole delete.
        if (state == QLatin1String("journaled"))
            dm.exec(QStringLiteral("UPDATE G9_cashflow SET posted_gl = ?, nomer_jv = 'J1' WHERE nama_poskas = 'Provisi'"), {true});
        if (state == QLatin1String("journal"))
            dm.exec(QStringLiteral("UPDATE jv SET posted = ?"), {true});
        // Taken after the state is set up, so any difference later comes from the refused action
        // itself.
        const QList<int> before = countsOf(dm, LoanTables + Books);
        const bool postedBefore = posted(dm, id);
        const SaveResult r = action == QLatin1String("unpost") ? ll::unpost(dm, id) : ll::remove(dm, id);
        QVERIFY(r.refused());
        QCOMPARE(r.message, message);
        QCOMPARE(countsOf(dm, LoanTables + Books), before);
        QCOMPARE(posted(dm, id), postedBefore);
    }

    // Two workstations unpost one loan at once: one does, the other is told it was done.
    void twoProgramsUnpostOneLoan_data() { BackendFixture::addBackendColumn(); }
    void twoProgramsUnpostOneLoan()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const qint64 id = saveLoan(dm, addMember(dm), loanType(dm), Book::Cash);
        // Closes this program's data module before the workers open theirs. The dm reference must
        // not be used after this; the last check takes the module that startDataModule() returns.
        env->stopDataModule();
        const QList<workers::Result> results = workers::run(QStringLiteral("unpostLoan"), 2, *env, QString::number(id));
        QStringList lines;
        for (const workers::Result &r : results) {
            QVERIFY2(r.ok(), qPrintable(r.errors));
            lines << r.reports;
        }
        // Either worker may win, so the reports are sorted. Two times "unposted" would mean that
        // both believed they had done it.
        lines.sort();
        QCOMPARE(lines, (QStringList{QStringLiteral("refused"), QStringLiteral("unposted")}));
        QVERIFY(!posted(env->startDataModule(), id));
    }

    // The search narrows the list and its footers alike.
    void searchAndFooters_data()
    {
        // Field -1 searches nothing, 0 the loan number and 1 the name. The period holds two loans,
        // 900000 + 600000 = 1500000, with 100000 paid on the first; the third loan of 700000 lies
        // outside and is in no row's total.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<qint64>("lent");
        QTest::addColumn<qint64>("paid");
        QTest::newRow("no search") << -1 << QString() << 2 << qint64(1500000) << qint64(100000);
        QTest::newRow("name AB") << 1 << QStringLiteral("AB") << 1 << qint64(900000) << qint64(100000);
        QTest::newRow("name ab, any case") << 1 << QStringLiteral("ab") << 1 << qint64(900000) << qint64(100000);
        QTest::newRow("number") << 0 << QStringLiteral("PJ") << 2 << qint64(1500000) << qint64(100000);
        QTest::newRow("nothing found") << 1 << QStringLiteral("Zaenal") << 0 << qint64(0) << qint64(0);
        // The search text must reach the query as a value. Taken as part of the statement, its
        // condition would match every loan instead of none.
        QTest::newRow("quote is text") << 1 << QStringLiteral("' OR 1=1 --") << 0 << qint64(0) << qint64(0);
    }
    void searchAndFooters()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(qint64, lent);
        QFETCH(qint64, paid);
        TestEnv env;
        TDMInventory &dm = env.dm();
        const int type = loanType(dm);
        dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, status) VALUES ('A02', 'Abdul Bakri', 0)"));
        dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, status) VALUES ('A03', 'Siti', 0)"));
        const qint64 abdul = saveLoan(dm, dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = 'A02'")).toLongLong(),
                                      type, Book::Cash);
        saveLoan(dm, dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = 'A03'")).toLongLong(), type, Book::Cash,
                 Day, rp(600000));
        // Outside the period.
        saveLoan(dm, dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = 'A02'")).toLongLong(), type, Book::Cash,
                 Day.addMonths(2), rp(700000));
        // Set directly on the loan with no payment row stored, so the paid footer has to come from
        // this column.
        dm.exec(QStringLiteral("UPDATE G12_transaksipeminjman SET yangsudah_diangsur = 100000 WHERE idpeminjaman = ?"), {abdul});
        // The period is January 2024. The loan saved two months later belongs to the same borrower
        // as the first, so a search by name that ignored the period would find two rows instead of
        // one.
        lists::Filter f{QDate(2024, 1, 1), QDate(2024, 1, 31), field, text};
        const BoundStatement s = lists::rows(ll::kind(), f, QString());
        QSqlQuery q = liststatement::run(dm.db(), s.sql, s.values, lists::dates(f));
        int found = 0;
        while (q.next())
            ++found;
        QCOMPARE(found, rows);
        // Given the same filter as the list, so rows and sums must narrow together. With no search
        // the remaining sum is 1500000 - 100000 = 1400000.
        const ll::Footers footers = ll::footers(dm.db(), f);
        QCOMPARE(footers.lent, rp(lent));
        QCOMPARE(footers.paid, rp(paid));
        QCOMPARE(footers.remaining(), rp(lent - paid));
    }

    void popupRules_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<bool>("isPosted");
        QTest::addColumn<QVariant>("baru");
        QTest::addColumn<QString>("expected");   // edit delete unpost print, unpost visible
        // An empty list allows no action but still shows the unpost entry. Print is allowed
        // whenever there is a row.
        QTest::newRow("empty list") << false << false << QVariant() << "0000 1";
        QTest::newRow("posted") << true << true << QVariant(false) << "0011 1";
        QTest::newRow("unposted") << true << false << QVariant(false) << "1101 1";
        QTest::newRow("posted, baru empty") << true << true << QVariant() << "0011 1";
        // Compared with the rows above, a true baru hides the unpost entry and changes none of the
        // four permissions; an empty one counts as false.
        QTest::newRow("posted, baru") << true << true << QVariant(true) << "0011 0";
        QTest::newRow("unposted, baru") << true << false << QVariant(true) << "1101 0";
    }
    void popupRules()
    {
        QFETCH(bool, hasRow);
        QFETCH(bool, isPosted);
        QFETCH(QVariant, baru);
        QFETCH(QString, expected);
        const ll::Menu m = ll::menu(hasRow, isPosted, baru);
        const auto bit = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
        // Puts the five flags in the order of the expected text, so "0011 1" reads as unpost and
        // print allowed, and unpost visible.
        const QString shown = bit(m.edit) + bit(m.remove) + bit(m.unpost) + bit(m.print) + QLatin1Char(' ') + bit(m.unpostVisible);
        QCOMPARE(shown, expected);
    }

    // The history's years come from its payments (and take in the current year); the server
    // gives the first and last day as dates, a local database as text.
    void historyYears_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QStringList>("paidOn");
        QTest::addColumn<QList<int>>("years");
        perBackend([](bool mariadb, const QString &b) {
            QTest::newRow(qPrintable(b + "none")) << mariadb << QStringList{} << QList<int>{2024};
            // The years run without gaps from the first payment to the current year: 2023 is
            // listed although nothing was paid in it.
            QTest::newRow(qPrintable(b + "older years")) << mariadb << QStringList{QStringLiteral("2021-05-02"), QStringLiteral("2022-12-31")}
                                                         << QList<int>{2021, 2022, 2023, 2024};
            QTest::newRow(qPrintable(b + "this year")) << mariadb << QStringList{QStringLiteral("2024-02-29")} << QList<int>{2024};
            // A payment after the current year stretches the list forward, and 2024 stays in it
            // without a payment.
            QTest::newRow(qPrintable(b + "a later year")) << mariadb << QStringList{QStringLiteral("2025-01-01")} << QList<int>{2024, 2025};
        });
    }
    void historyYears()
    {
        QFETCH(bool, mariadb);
        QFETCH(QStringList, paidOn);
        QFETCH(QList<int>, years);
        if (mariadb)
            REQUIRE_MARIADB();
        // The fixture names just the payments table, which is all that this question needs; no
        // loan has to exist for the rows added below.
        BackendFixture fx(mariadb, QStringLiteral("loanhistoryyears"), {QStringLiteral("G12_angsuran")});
        for (const QString &d : paidOn)
            fx.exec(QStringLiteral("INSERT INTO G12_angsuran (idpeminjaman, tglbayar) VALUES (1, ?)"), {QDate::fromString(d, Qt::ISODate)});
        // The current year is passed in as 2024, so the result does not depend on the day the test
        // is run.
        QCOMPARE(ll::paymentYears(fx.context(), 2024), years);
    }
};

// Stands in place of QTEST_MAIN because this program also registers a worker for the test with two
// programs.
WORKERS_TEST_MAIN(TestLoanList)
#include "tst_loanlist.moc"
