// Posting into the ledger totals and posted lines, and unposting as its exact inverse.

#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/backendfixture.h"
#include "tests/support/golden.h"
#include "tests/support/testenv.h"

#include "ledger/core/journalbook.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace ledgerfixtures;
using namespace ledger;

// Drives journals through writing, posting, unposting and deleting against a database, and checks
// the totals, the posted lines and the unposted count afterwards. The test functions share no
// state: each builds its own environment and works through its own DbContext. The usual path is
// draft() to write() to postAll(), with the outcome read from the returned result and then from
// the database, so that a wrong report and a wrong table are caught separately. Qt Test runs the
// private slots itself and takes the rows for a function from the slot with the same name plus
// "_data".
class TestPosting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nothingToPost()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // An empty ledger is a successful run with a count of 0, not a refusal, and it must not
        // leave total rows behind.
        QCOMPARE(unpostedCount(db), 0);
        const PostResult r = postAll(db);
        QVERIFY(r.save.ok());
        QCOMPARE(r.posted, 0);
        QVERIFY(totals(db).isEmpty());
    }

    void postingExamples()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // Two lines on one account in one month both add into its period column.
        const qint64 first = write(db, draft({{ledgerid::Inventory, 70}, {ledgerid::Inventory, 30}, {ledgerid::TradePayable, -100}}));
        // A credit of 120 in period 5 lowers Jumlah5.
        write(db, draft({{ledgerid::Equipment, 120}, {ledgerid::TradePayable, -120}}, QDate(2024, 5, 2)));
        // Another year than the fiscal year gets its own row, made with budget "A".
        write(db, draft({{ledgerid::Inventory, 40}, {ledgerid::TradePayable, -40}}, QDate(2025, 1, 9)));
        // The count is of journals, not lines: three journals, though they hold 3 + 2 + 2 lines.
        QCOMPARE(unpostedCount(db), 3);

        const PostResult r = postAll(db);
        QVERIFY2(r.save.ok(), qPrintable(r.save.message));
        QCOMPARE(r.posted, 3);
        QCOMPARE(unpostedCount(db), 0);
        // Amounts keep their sign and add up per account, year and period: 70 + 30 gives 100 for
        // Inventory, while the credit stays at -100.
        QCOMPARE(period(db, ledgerid::Inventory, 2024, 3), rp(100));
        QCOMPARE(period(db, ledgerid::TradePayable, 2024, 3), rp(-100));
        QCOMPARE(period(db, ledgerid::TradePayable, 2024, 5), rp(-120));
        QCOMPARE(period(db, ledgerid::Inventory, 2025, 1), rp(40));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glaktual WHERE idakungl = ? AND gltahun = 2025 AND budget = 'A'"),
                       {ledgerid::Inventory}),
                 1);
        // Posted lines are kept one for one, 3 + 2 + 2 = 7, so the two Inventory lines that merge
        // into one total remain separate here.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glhistory")), 7);
        // Ordering by the key puts the journal's first line first, so the amount expected below is
        // 70 and not the 30 of the second line on the same account.
        QSqlQuery h = db.exec(QStringLiteral("SELECT GLTahun, GLPeriode, IdAkunGL, Source, NomorJV, Tanggal, Jumlah, Keterangan, "
                                             "transtype FROM glhistory WHERE IDJV = ? ORDER BY IdGLHistory"),
                              {first});
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toInt(), 2024);
        QCOMPARE(h.value(1).toInt(), 3);
        QCOMPARE(h.value(2).toInt(), ledgerid::Inventory);
        QCOMPARE(h.value(3).toString(), QStringLiteral("GL"));
        QCOMPARE(h.value(4).toString(), QStringLiteral("0000000001"));
        // The date and the description were not passed for this journal; they are the defaults of
        // draft().
        QCOMPARE(h.value(5).toDate(), QDate(2024, 3, 5));
        QCOMPARE(Money::fromVariant(h.value(6)), rp(70));
        QCOMPARE(h.value(7).toString(), QStringLiteral("Jurnal uji"));
        QCOMPARE(h.value(8).toString(), QStringLiteral("Umum"));

        // Posting again finds nothing and changes nothing.
        const QMap<QString, QString> before = totals(db);
        QCOMPARE(postAll(db).posted, 0);
        QCOMPARE(totals(db), before);
    }

    void longDescriptionIsCutInPostedLines()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // The 70 characters exceed what a posted line keeps, and posting must shorten them to the
        // first 60 instead of failing. Both lines carry the same text, so the query below needs no
        // order.
        write(db, draft({{ledgerid::Inventory, 1}, {ledgerid::TradePayable, -1}}, QDate(2024, 3, 5), QString(70, QLatin1Char('x'))));
        QVERIFY(postAll(db).save.ok());
        QCOMPARE(db.scalar(QStringLiteral("SELECT Keterangan FROM glhistory")).toString(), QString(60, QLatin1Char('x')));
    }

    void unpostRestoresExactly()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // A first posted journal gives Inventory a March total of its own, so unposting the second
        // one has to take its amount out of a shared total and cannot simply clear it.
        write(db, draft({{ledgerid::Inventory, 500}, {ledgerid::TradePayable, -500}}, QDate(2024, 3, 1)));
        QVERIFY(postAll(db).save.ok());
        const QMap<QString, QString> before = totals(db);
        const int historyBefore = count(db, QStringLiteral("SELECT count(*) FROM glhistory"));

        const qint64 id = write(db, draft({{ledgerid::Inventory, 100}, {ledgerid::Equipment, -100}}, QDate(2024, 3, 20)));
        QVERIFY(postAll(db).save.ok());
        // 500 from the first journal plus 100 from the second.
        QCOMPARE(period(db, ledgerid::Inventory, 2024, 3), rp(600));
        QCOMPARE(period(db, ledgerid::Equipment, 2024, 3), rp(-100));

        const SaveResult r = unpostJournal(db, id);
        QVERIFY2(r.ok(), qPrintable(r.message));
        // Equipment was touched by the second journal alone, so equality with the earlier snapshot
        // also covers an account that had no total before.
        QCOMPARE(totals(db), before);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glhistory")), historyBefore);
        QCOMPARE(count(db, QStringLiteral("SELECT posted FROM jv WHERE idjv = ?"), {id}), 0);
        // Unposting twice is refused.
        QVERIFY(unpostJournal(db, id).refused());
        QCOMPARE(totals(db), before);
    }

    void unpostOnlyInTheFiscalYear()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // Posting accepts a 2025 journal while the fiscal year is 2024; taking it back is what the
        // year rule forbids.
        const qint64 id = write(db, draft({{ledgerid::Inventory, 100}, {ledgerid::TradePayable, -100}}, QDate(2025, 2, 1)));
        QVERIFY(postAll(db).save.ok());
        const SaveResult r = unpostJournal(db, id);
        QVERIFY(r.refused());
        QCOMPARE(r.message, unpostYearNotice(2024).join(QLatin1Char('\n')));
        // The text is spelled out as well, because the comparison with unpostYearNotice() alone
        // would still pass if that function's wording changed.
        QCOMPARE(r.message, QStringLiteral("Un Posting tidak dizinkan\nuntuk periode transaksi tidak sesuai dengan\nTahun Berjalan 2024"));
        // A refusal must leave the posted amount in place.
        QCOMPARE(period(db, ledgerid::Inventory, 2025, 2), rp(100));
    }

    // A journal that cannot be posted stops the run: none of the five is posted.
    void allOrNothing_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("period");
        // 13 and 0 lie just outside the periods 1 to 12, in an otherwise valid year; the last row
        // has a valid period in a year that does not take postings.
        QTest::newRow("period beyond 12") << 2024 << 13;
        QTest::newRow("period 0") << 2024 << 0;
        QTest::newRow("closed year") << 2023 << 6;
    }
    void allOrNothing()
    {
        QFETCH(int, year);
        QFETCH(int, period);
        TestEnv env;
        core::DbContext db(env.dm());
        for (int i = 1; i <= 5; ++i) {
            JournalDraft d = draft({{ledgerid::Inventory, 10 * i}, {ledgerid::TradePayable, -10 * i}});
            // The bad journal sits in the middle, so a run that stored journals one by one would
            // leave the first two posted and fail the checks below. Year and period are set after
            // draft(), which leaves the journal's date unchanged.
            if (i == 3) {
                d.gltahun = year;
                d.glperiode = period;
            }
            write(db, d);
        }
        const PostResult r = postAll(db);
        QVERIFY(r.save.refused());
        // A refusal names the one journal at fault. Numbers follow the order of writing in a fresh
        // database, so the third journal is 0000000003.
        QCOMPARE(r.failedNumber, QStringLiteral("0000000003"));
        QCOMPARE(unpostedCount(db), 5);
        QVERIFY(totals(db).isEmpty());
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glhistory")), 0);
    }

    // Watched, the posting names its stages and counts the journals and accounts, and stores
    // what it stores unwatched; stopped at any stage, no journal of the run stays posted.
    void watchedAndStopped_data()
    {
        // The values must match the stage names that posting reports, letter for letter; the null
        // string stands for a run that goes to its end.
        QTest::addColumn<QString>("stopAt");
        QTest::newRow("not stopped") << QString();
        QTest::newRow("checking") << QStringLiteral("Memeriksa jurnal");
        QTest::newRow("copying lines") << QStringLiteral("Menyalin baris jurnal");
        QTest::newRow("adding totals") << QStringLiteral("Menjumlah saldo akun");
        QTest::newRow("marking") << QStringLiteral("Menandai jurnal");
    }
    void watchedAndStopped()
    {
        QFETCH(QString, stopAt);
        TestEnv env;
        core::DbContext db(env.dm());
        for (int i = 1; i <= 4; ++i)
            write(db, draft({{ledgerid::Inventory, 10 * i}, {ledgerid::Equipment, i}, {ledgerid::TradePayable, -11 * i}}));
        // The fifth journal adds a second month but no new account, which matters for the count of
        // totals checked at the end.
        write(db, draft({{ledgerid::Inventory, 5}, {ledgerid::TradePayable, -5}}, QDate(2024, 6, 1)));
        // What the posting stores unwatched, taken back again.
        struct RolledBack {};
        QMap<QString, QString> unwatched;
        try {
            // Throwing out of the transaction undoes the finished posting inside it, while the map
            // filled in memory survives. The local exception type keeps the catch from swallowing
            // any other error.
            db.transaction([&] {
                if (postAll(db).save.ok())
                    unwatched = totals(db);
                throw RolledBack();
            });
        } catch (const RolledBack &) {
        }
        // Shows that the inner posting succeeded; the next check shows it was undone, so the
        // watched run starts from the same five unposted journals.
        QVERIFY(!unwatched.isEmpty());
        QVERIFY(totals(db).isEmpty());
        if (!stopAt.isEmpty())
            env.progress.stopIn(stopAt);
        const std::unique_ptr<core::Progress> progress = env.progress.reporter();
        const PostResult r = postAll(db, progress.get());
        if (!stopAt.isEmpty()) {
            // Being stopped is an outcome of its own, apart from refused and failed, and reports
            // no journals as posted.
            QVERIFY(r.save.cancelled());
            QCOMPARE(r.save.message, core::CancelledText);
            QCOMPARE(r.posted, 0);
            QCOMPARE(unpostedCount(db), 5);
            QVERIFY(totals(db).isEmpty());
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glhistory")), 0);
            return;
        }
        QVERIFY2(r.save.ok(), qPrintable(r.save.message));
        QCOMPARE(r.posted, 5);
        QCOMPARE(totals(db), unwatched);
        const QList<RecordingProgress::Stage> copied = env.progress.stagesWith(QStringLiteral("Menyalin baris jurnal"));
        QCOMPARE(copied.size(), 1);
        QCOMPARE(copied.first().total, qint64(5));
        QCOMPARE(copied.first().unit, QStringLiteral("jurnal"));
        QCOMPARE(copied.first().counts.last(), qint64(5));
        // The three accounts' totals of 2024.
        const QList<RecordingProgress::Stage> added = env.progress.stagesWith(QStringLiteral("Menjumlah saldo akun"));
        QCOMPARE(added.size(), 1);
        // Progress counts an account once per year, not per period: Inventory and TradePayable
        // have amounts in March and June, yet the total is 3 and not 5.
        QCOMPARE(added.first().total, qint64(3));
        QCOMPARE(added.first().counts.last(), qint64(3));
    }

    // A generated history of journals written, posted in runs, unposted and deleted: the
    // ledger holds the rows of the file beside this test, the same on both engines, and adds
    // up after every run.
    void generatedHistoryKeepsItsRows_data() { BackendFixture::addBackendColumn(); }
    void generatedHistoryKeepsItsRows()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        core::DbContext db(fixture->dm());
        // The fixed seed makes the history repeatable. Adding, removing or reordering any draw
        // below shifts all later ones and so changes the rows compared at the end.
        QRandomGenerator random(8103);
        const int accounts[] = {ledgerid::ShopCash, ledgerid::CashSales, ledgerid::Inventory, ledgerid::TradePayable, ledgerid::Equipment};
        QStringList runs;
        for (int step = 0; step < 160; ++step) {
            // Of twelve values, 0 to 7 write a journal, 8 and 9 post, and 10 and 11 take a journal
            // back.
            const int what = random.bounded(12);
            if (what < 8) {
                // Two to four lines, the last one balancing; now and then another year.
                Lines lines;
                qint64 sum = 0;
                // The upper bound is exclusive, so this draws one to three lines, and the
                // balancing line makes it two to four.
                for (int k = random.bounded(1, 4); k > 0; --k) {
                    const qint64 amount = random.bounded(-5000000, 5000000);
                    lines << qMakePair(accounts[random.bounded(5)], amount);
                    sum += amount;
                }
                lines << qMakePair(accounts[random.bounded(5)], -sum);
                // Drawn one after the other: the order in which a call's arguments are worked
                // out is the compiler's, and the stored history must not depend on it.
                const int dayOfMonth = random.bounded(1, 29);
                const int month = random.bounded(1, 13);
                const QDate day(random.bounded(6) == 0 ? 2025 : 2024, month, dayOfMonth);
                // The text reaches up to 70 characters, for example "Jurnal 159 " with 59 more, so
                // some descriptions pass the 60 that posted lines keep.
                JournalDraft d = draft(lines, day, QStringLiteral("Jurnal %1 ").arg(step) + QString(random.bounded(60), QLatin1Char('x')));
                // Adds 0 to 99 units to every line but the last, so that amounts are not all
                // whole. The last line makes no draw.
                for (JournalLine &l : d.lines)
                    l.amount = Money::fromUnits(l.amount.units() + (l.seq == d.lines.size() ? 0 : random.bounded(100)));
                Money balance;
                for (const JournalLine &l : d.lines)
                    balance += l.amount;
                // The balance includes the last line, so subtracting it brings the sum back to
                // zero: if the others gained 37 units together, the last one loses 37.
                d.lines.last().amount -= balance;
                write(db, d);
            } else if (what < 10) {
                const PostResult r = postAll(db);
                QVERIFY2(r.save.ok(), qPrintable(r.save.message));
                // The size of each run goes into the compared text too, so a run that takes too
                // few or too many journals shows up even if later runs even it out.
                runs << QString::number(r.posted);
                QCOMPARE(unbookedLines(db), QStringList());
            } else {
                // A journal of the fiscal year taken back: unposted when posted, else deleted.
                const QList<qint64> ids = [&] {
                    QList<qint64> l;
                    // Unposting refuses other years, so only 2024 is offered. The order makes the
                    // same random index pick the same journal on both engines.
                    QSqlQuery q = db.exec(QStringLiteral("SELECT idjv FROM jv WHERE gltahun = 2024 ORDER BY idjv"));
                    while (q.next())
                        l << q.value(0).toLongLong();
                    return l;
                }();
                if (ids.isEmpty())
                    continue;
                const qint64 id = ids.at(random.bounded(int(ids.size())));
                const bool posted = count(db, QStringLiteral("SELECT posted FROM jv WHERE idjv = ?"), {id}) == 1;
                const SaveResult r = posted ? unpostJournal(db, id) : deleteJournal(db, id).save;
                QVERIFY2(r.ok(), qPrintable(r.message));
                QCOMPARE(unbookedLines(db), QStringList());
            }
        }
        // Posts what the last steps left open, so the compared tables hold no journal still
        // waiting.
        QVERIFY(postAll(db).save.ok());
        QCOMPARE(unbookedLines(db), QStringList());
        QString rows = QStringLiteral("runs ") + runs.join(QLatin1Char(' ')) + QLatin1Char('\n');
        // The posted lines in the order of their keys, which the engines number apart once
        // rows were deleted: the order is what the reports read.
        rows += tableText(db, QStringLiteral("glhistory"), QStringLiteral("IdGLHistory")).remove(QRegularExpression(QStringLiteral("(?m)^\\d+\\|")));
        // These two tables go in with their columns untouched, sorted by key so that the text does
        // not depend on the order in which an engine returns rows.
        for (const auto &[table, order] : {std::pair{"glaktual", "idakungl, gltahun, budget"}, std::pair{"jv", "idjv"}})
            rows += tableText(db, QString::fromLatin1(table), QString::fromLatin1(order));
        // Both data rows compare with the same file, so a difference between the engines fails as
        // surely as a changed result.
        golden::compare(rows.toUtf8(), QStringLiteral("tests/ledger/golden"), QStringLiteral("posting-riwayat.txt"));
    }

    void databaseFailureRollsBackEveryJournal()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        for (int i = 1; i <= 5; ++i)
            write(db, draft({{ledgerid::Inventory, i}, {ledgerid::TradePayable, -i}}));
        // The posted lines of the third journal cannot be stored.
        db.exec(QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON glhistory WHEN NEW.IDJV = 3 "
                               "BEGIN SELECT RAISE(ABORT, 'disk penuh'); END"));
        const PostResult r = postAll(db);
        QVERIFY(r.save.failed());
        QVERIFY2(r.save.message.contains(QLatin1String("disk penuh")), qPrintable(r.save.message));
        // Unlike a refusal, a database error is reported with the number range of the whole run,
        // not with the journal that set it off.
        QCOMPARE(r.failedNumber, QStringLiteral("0000000001 - 0000000005"));
        QCOMPARE(unpostedCount(db), 5);
        QVERIFY(totals(db).isEmpty());
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glhistory")), 0);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated meta-object code has to be
// included below for the program to link.
QTEST_MAIN(TestPosting)
#include "tst_posting.moc"
