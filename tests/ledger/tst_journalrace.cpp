// Several workstations writing journals into one database at once, locally and on the server:
// every journal gets a number of its own, holds exactly its own lines, and the counter counts
// the journals.

#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/backendfixture.h"
#include "tests/support/workers.h"

#include <QSet>
#include <QTest>

using namespace ledgerfixtures;

namespace {

// Writes `argument` journals whose amounts name the copy and the journal (copy * 1000 + n),
// reporting "<idjv> <nomorjv> <amount>" after each commit or "failed <message>".
const workers::Worker writeJournals(QStringLiteral("writeJournals"), [](workers::Context &w) {
    // The worker's data module also holds AwalanJurnal, the number prefix handed to the writer
    // below.
    TDMInventory &dm = w.dataModule();
    core::DbContext db(dm);
    const int journals = w.argument().toInt();
    // Set-up ends here: the connection and the journal count are in hand before the contested
    // writes begin.
    w.ready();
    for (int n = 1; n <= journals; ++n) {
        // Index 0 writes 1001 to 1015 and index 3 writes 4001 to 4015, so an amount tells which
        // copy wrote which journal. The ranges stay apart up to 1000 journals a copy.
        const qint64 amount = (w.index() + 1) * 1000 + n;
        // Declared outside the lambda because the report below needs it after the transaction has
        // ended.
        ledger::WrittenJournal written;
        try {
            db.transaction([&] {
                written = ledger::writeJournal(db, draft({{ledgerid::Inventory, amount}, {ledgerid::TradePayable, -amount}}),
                                               dm.AwalanJurnal);
            });
        } catch (const schema::DbError &e) {
            // The loop goes on after an error, so a copy still sends one report per journal and
            // the test fails on the error's text instead of on a missing report.
            w.report(QStringLiteral("failed ") + e.message());
            continue;
        }
        // A refusal is returned, not thrown, so it passes the catch above and has to be told apart
        // here. The test splits the good form at its spaces, so the three fields must hold none.
        w.report(written.ok() ? QStringLiteral("%1 %2 %3").arg(written.idjv).arg(written.nomorjv).arg(amount)
                              : QStringLiteral("failed ") + written.refusal);
    }
    return 0;
});

} // namespace

class TestJournalRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workstationsWritingAtOnce_data() { BackendFixture::addBackendColumn(); }
    void workstationsWritingAtOnce()
    {
        QFETCH(bool, mariadb);
        const int copies = 4;
        const int journals = 15;
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        core::DbContext db(fixture->dm());

        // The name must match the one the worker was registered under. The copies reach the
        // fixture's database through env().
        const QList<workers::Result> results = workers::run(QStringLiteral("writeJournals"), copies, fixture->env(), QString::number(journals));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok() && r.reports.size() == journals, qPrintable(workers::describe(results)));
        // A set drops duplicates, so an id or number given out twice shows as a size below 60.
        QSet<QString> ids;
        QSet<QString> numbers;
        for (const QString &line : workers::allReports(results)) {
            QVERIFY2(!line.startsWith(QLatin1String("failed")), qPrintable(line));
            const QStringList parts = line.split(QLatin1Char(' '));
            ids.insert(parts.at(0));
            numbers.insert(parts.at(1));
            // The journal holds exactly the lines its writer gave it.
            const Money amount = rp(parts.at(2).toLongLong());
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jvdet WHERE idjv = ?"), {parts.at(0).toLongLong()}), 2);
            QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT jumlah FROM jvdet WHERE idjv = ? AND seq = 1"),
                                                  {parts.at(0).toLongLong()})),
                     amount);
            QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT jumlah FROM jv WHERE idjv = ?"), {parts.at(0).toLongLong()})),
                     amount);
            QCOMPARE(db.scalar(QStringLiteral("SELECT nomorjv FROM jv WHERE idjv = ?"), {parts.at(0).toLongLong()}).toString(),
                     parts.at(1));
        }
        QCOMPARE(ids.size(), copies * journals);
        QCOMPARE(numbers.size(), copies * journals);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), copies * journals);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jvdet")), 2 * copies * journals);
        // NextJVID holds the last id given. With 60 different ids, a counter and a highest id of
        // 60 mean that no number was skipped.
        QCOMPARE(count(db, QStringLiteral("SELECT NextJVID FROM jvctl")), copies * journals);
        QCOMPARE(count(db, QStringLiteral("SELECT max(idjv) FROM jv")), copies * journals);
    }
};

WORKERS_TEST_MAIN(TestJournalRace)
#include "tst_journalrace.moc"
