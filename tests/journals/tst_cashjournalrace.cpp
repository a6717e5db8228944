// A journal edited on one workstation while another posts or deletes it, on the server:
// the edit waits for the other's transaction and then finds the journal as that left it. A
// journal posted meanwhile is not rewritten (the ledger holds its lines), one deleted meanwhile
// does not come back; either way the edit is refused and the cash book still adds up.

#include "tests/journals/cashbookchecks.h"
#include "tests/journals/cashjournalfixtures.h"
#include "tests/support/backendfixture.h"

#include "journals/core/cashjournal.h"
#include "ledger/core/journalbook.h"
#include "ledger/core/posting.h"

#include "schema/ledgerids.h"
#include "schema/sqlexec.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

using namespace journals;

namespace {

enum class Journal { General, Cash };

Money rp(qint64 rupiah) { return Money::fromRupiah(rupiah); }

using cashjournalfixtures::receipt;

enum class Other { Posts, Deletes };

// A general journal of `amount` from the shop's cash to cash sales.
ledger::JournalEntry entry(qint64 amount)
{
    ledger::JournalEntry e;
    e.tanggal = QDate(2024, 3, 15);
    e.nota = QStringLiteral("BU-1");
    e.keterangan = QStringLiteral("Koreksi kas");
    e.lines << ledger::EntryLine{ledgerid::ShopCash, {}, {}, rp(amount), {}}
            << ledger::EntryLine{ledgerid::CashSales, {}, {}, {}, rp(amount)};
    return e;
}

// Saves the journal of the kind at `amount`, new (editId 0) or in place of `editId`.
SaveResult saveJournal(const core::DbContext &db, Journal kind, qint64 amount, const QString &prefix, qint64 editId = 0)
{
    if (kind == Journal::General) {
        const ledger::EntrySaved e = ledger::saveJournalEntry(db, entry(amount), prefix, editId);
        return e.save.ok() ? SaveResult::saved(e.idjv) : e.save;
    }
    const CashJournalSaved c = saveCashJournal(db, receipt(amount), prefix, editId);
    return c.save.ok() ? SaveResult::saved(c.idjv) : c.save;
}


} // namespace

Q_DECLARE_METATYPE(Other)
Q_DECLARE_METATYPE(Journal)

namespace {

// Another workstation edits journal `idjv` of the kind to 5,000, on a connection of its own,
// in the edit's own transaction; `done` once it returned.
void otherWorkstationEdits(const BackendFixture &fixture, const Session &session, Journal kind, qint64 idjv,
                           const QString &prefix, std::atomic<bool> &done, SaveResult *edit)
{
    QString name;
    {
        QSqlDatabase connection = fixture.secondConnection();
        name = connection.connectionName();
        // It waits for this workstation as long as a save would.
        schema::exec(connection, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 30"));
        *edit = saveJournal(core::DbContext(connection, fixture.dialect()).withSession(session), kind, 5000, prefix, idjv);
    }
    QSqlDatabase::removeDatabase(name);
    done = true;
}

} // namespace

class TestCashJournalRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The editor changes the journal from 1,000 to 5,000 while the other workstation posts or
    // deletes it.
    void editMeetsAnotherWorkstation_data()
    {
        QTest::addColumn<Journal>("journal");
        QTest::addColumn<Other>("other");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("general journal, posting all") << Journal::General << Other::Posts << ledger::JournalPostedText;
        QTest::newRow("cash journal, posting all") << Journal::Cash << Other::Posts << ledger::JournalPostedText;
        QTest::newRow("cash journal, deleting it") << Journal::Cash << Other::Deletes << ledger::JournalGoneText;
    }
    void editMeetsAnotherWorkstation()
    {
        QFETCH(Journal, journal);
        QFETCH(Other, other);
        QFETCH(QString, refusal);
        REQUIRE_MARIADB();
        // One database for the rows, each on a journal of its own: a whole session on the
        // server takes a while to make.
        static const auto fixture = std::make_unique<BackendFixture>(true);
        core::DbContext db(fixture->dm());
        const QString prefix = fixture->dm().AwalanJurnal;
        const SaveResult first = saveJournal(db, journal, 1000, prefix);
        QVERIFY2(first.ok(), qPrintable(first.message));
        const qint64 idjv = first.id.toLongLong();
        const QVariant cashRow = db.scalar(QStringLiteral("SELECT idtrans FROM jv WHERE idjv = ?"), {idjv});

        // This workstation posts or deletes and keeps its transaction open until the other's
        // edit waits for one of its locks (or has returned without waiting), then commits.
        std::atomic<bool> editDone = false;
        SaveResult edit;
        SaveResult done;
        std::thread editor;
        db.transaction([&] {
            done = other == Other::Posts ? ledger::postAll(db).save : ledger::deleteJournal(db, idjv).save;
            if (editor.joinable())
                return;
            editor = std::thread(otherWorkstationEdits, std::cref(*fixture), db.session(), journal, idjv, prefix,
                                 std::ref(editDone), &edit);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            // The other's statement still running after a while on an idle server waits for a lock.
            while (!editDone && std::chrono::steady_clock::now() < deadline
                   && db.scalar(QStringLiteral("SELECT count(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() "
                                               "AND DB = DATABASE() AND INFO IS NOT NULL AND TIME_MS > 200"))
                              .toInt()
                          == 0)
                std::this_thread::yield();
        });
        editor.join();
        QVERIFY2(done.ok(), qPrintable(done.message));

        QVERIFY2(edit.refused(), qPrintable(edit.message));
        QCOMPARE(edit.message, refusal);
        const auto count = [&](const QString &sql) { return db.scalar(sql, {idjv}).toInt(); };
        if (other == Other::Posts) {
            // Posted at 1,000, as the ledger holds it; nothing is left for the next posting.
            QCOMPARE(count(QStringLiteral("SELECT posted FROM jv WHERE idjv = ?")), 1);
            QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT jumlah FROM jv WHERE idjv = ?"), {idjv})), rp(1000));
            QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT sum(jumlah) FROM jvdet WHERE idjv = ? AND jumlah > 0"), {idjv})),
                     rp(1000));
            QCOMPARE(ledger::unpostedCount(db), 0);
            if (journal == Journal::Cash)
                QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL WHERE idtrans = ?"), {cashRow}).toInt(), 1);
        } else {
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM jv WHERE idjv = ?")), 0);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM jvdet WHERE idjv = ?")), 0);
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL WHERE idtrans = ?"), {cashRow}).toInt(), 0);
        }
        QCOMPARE(cashbookchecks::brokenRunningBalances(db, true), QStringList());
    }
};

QTEST_MAIN(TestCashJournalRace)
#include "tst_cashjournalrace.moc"
