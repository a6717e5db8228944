// Programs started at once on a database of an older version: one of them upgrades it, the
// others wait for it and find nothing left to do; none reports a failed upgrade, and every
// column and step is there once.

#include "schema/ddl.h"
#include "schema/schema.h"
#include "schema/version.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/workers.h"

#include <QSqlRecord>
#include <QTest>

namespace {

// Starts the program's data module at the same moment as the other copies and reports what
// it was shown.
const workers::Worker startOnOlderDatabase(QStringLiteral("startOnOlderDatabase"), [](workers::Context &w) {
    w.ready();
    w.dataModule();
    for (const QString &text : w.messages.texts())
        w.report(text);
    return 0;
});

// The database of `dm` made older: the record of its steps gone, so that every step runs
// again, and the last column of every table that can lose it, so that the catalogue pass
// adds them again. Returns how many columns went.
int makeOlder(TDMInventory &dm)
{
    const QSqlDatabase db = dm.db();
    int dropped = 0;
    for (const schema::Table &t : schema::catalogue()) {
        const schema::Column &last = t.columns.constLast();
        if (t.columns.size() < 3 || last.type == schema::ColType::AutoInc || t.primaryKey().contains(last.name))
            continue;
        bool indexed = false;
        for (const schema::Index &ix : t.indexes)
            indexed = indexed || ix.columns.contains(last.name);
        if (indexed)
            continue;
        try {
            schema::exec(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t.name, last.name));
            ++dropped;
        } catch (const schema::DbError &) {
            // A column a view or trigger names stays.
        }
    }
    schema::exec(db, QStringLiteral("DELETE FROM schema_version"));
    return dropped;
}

} // namespace

class TestUpgradeRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programsStartingTogetherUpgradeOnce_data() { BackendFixture::addBackendColumn(); }
    void programsStartingTogetherUpgradeOnce()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        TestEnv &env = session.env();
        const int dropped = makeOlder(env.dm());
        QVERIFY2(dropped > 50, qPrintable(QString::number(dropped)));
        env.stopDataModule();

        const QList<workers::Result> results = workers::run(QStringLiteral("startOnOlderDatabase"), 3, env);
        for (const workers::Result &r : results)
            QVERIFY2(r.ok() && r.reports.isEmpty(), qPrintable(workers::describe(results)));

        TDMInventory &dm = env.startDataModule();
        QVERIFY(env.messages.shown.isEmpty());
        for (const schema::Table &t : schema::catalogue()) {
            const QSqlRecord rec = dm.db().record(t.name);
            for (const schema::Column &c : t.columns)
                QVERIFY2(rec.indexOf(c.name) >= 0, qPrintable(t.name + QLatin1Char('.') + c.name));
        }
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM schema_version")).toInt(),
                 int(schema::upgradeSteps().size()));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(DISTINCT langkah) FROM schema_version")).toInt(),
                 int(schema::upgradeSteps().size()));
        QVERIFY(schema::upgrade(dm.db(), dm.dialect().backend()).appliedSteps.isEmpty());
    }
};

WORKERS_TEST_MAIN(TestUpgradeRace)
#include "tst_upgraderace.moc"
