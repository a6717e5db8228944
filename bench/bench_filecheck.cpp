// What the checks around the database file cost on a shop's year of data (by default 100,000
// sales of 3 lines each, a stock-card row per line, 1,000 items):
//
//   build-bench/bench_filecheck [sales] [rounds]
//
// start-check: the whole-file check every backup runs, and the start beside its work (PRAGMA
// quick_check), on the local database, beside the bare sequential read of the same file.
// start, start-5y: the data module's start on a year's and on five years' local database, up
// to the moment the main window can be built on it, beside the same bare read of the file.
// start-five-years: the start on five years' database beside a new shop's start, in the same
// turns: the start's time must not grow with the file (goal: at most 1.3). The start goes on
// to the login and the first sale, where a write could wait for the whole-file check: that
// path to the first stored write, cold and warm, is bench_firstsale's.
// collation-step-mariadb: the upgrade step that gives a server database made under
// utf8mb4_general_ci the collation that tells emoji apart, beside the bare conversion of the same
// tables (ALTER TABLE ... CONVERT TO); on the private MariaDB server of bench/run only.

#include "bench/benchsetup.h"
#include "bench/shopyears.h"
#include "shell/core/apppaths.h"

#include "schema/ddl.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

using bench::generateYear;
using bench::makeShop;
using bench::readWhole;

void startCheck(int sales, int rounds)
{
    QTemporaryDir dir;
    bench::prepareLocalDatabase(dir);
    TDMInventory dm;
    if (!dm.isConnected())
        qFatal("database not connected");
    bench::generateItems(dm, 1000);
    generateYear(dm, sales);
    dm.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const QString file = dm.db().databaseName();
    const qint64 size = QFileInfo(file).size();
    const auto check = [&](int) {
        if (!damageFound(dm.db()).isEmpty())
            qFatal("the generated database is damaged");
    };
    // The fastest plain reading of every page of the file.
    const auto read = [&](int) { readWhole(file); };
    bench::Sent checkSent;
    bench::Sent readSent;
    const std::vector<bench::Timing> times =
        bench::measureAllInTurns(rounds, {bench::counted(check, checkSent), bench::counted(read, readSent)});
    std::printf("\nstart-check: %d sales, %d lines, %d stock-card rows; file %.1f MB (SQLite, a file in a temporary folder), "
                "median of %d\n",
                sales, 3 * sales, 3 * sales, size / 1e6, rounds);
    bench::report("PRAGMA quick_check of the whole file", times[0]);
    bench::report("baseline: the file read from start to end", times[1]);
    std::printf("ratio start-check %.2f\n", times[0].medianUs / times[1].medianUs);
    bench::reportSent("start-check", "", checkSent, readSent);
}

// `path`: the start on `years` years' database beside the plain read of its file; with
// `besideNewShop` also beside a new shop's start, in the same turns (`ratio start-five-years`).
void start(const char *path, int years, int sales, int rounds, bool besideNewShop)
{
    QTemporaryDir dir;
    const QString file = makeShop(dir, years, sales);
    const QString folder = dir.filePath(QStringLiteral("app")) + QLatin1Char('/');
    QTemporaryDir newDir;
    const QString newFolder = newDir.filePath(QStringLiteral("app")) + QLatin1Char('/');
    if (besideNewShop)
        makeShop(newDir, 0, 0);
    const qint64 size = QFileInfo(file).size();
    // Each start's data module ends untimed after its turn: its end is no part of the start.
    std::optional<TDMInventory> program;
    const auto startIn = [&](const QString &programFolder) {
        return [&, programFolder](int) {
            apppaths::setAppFolder(programFolder);
            program.emplace();
            if (!program->isConnected() || !program->damage().isEmpty())
                qFatal("the start failed");
        };
    };
    const auto ended = [&](int) { program.reset(); };
    bench::Sent startSent;
    bench::Sent readSent;
    bench::Sent newSent;
    std::vector<std::function<void(int)>> paths{bench::counted(startIn(folder), startSent),
                                                bench::counted([&](int) { readWhole(file); }, readSent)};
    std::vector<std::function<void(int)>> between{ended, {}};
    if (besideNewShop) {
        paths.push_back(bench::counted(startIn(newFolder), newSent));
        between.push_back(ended);
    }
    const std::vector<bench::Timing> times = bench::measureAllInTurns(rounds, paths, between);
    std::printf("\n%s: %d sales a year for %d year(s), %d lines, %d stock-card rows; file %.1f MB (SQLite), median of %d\n",
                path, sales, years, 3 * years * sales, 3 * years * sales, size / 1e6, rounds);
    bench::report("the data module's start, up to the main window", times[0]);
    bench::report("baseline: the file read from start to end", times[1]);
    if (besideNewShop)
        bench::report("baseline: a new shop's start, up to the main window", times[2]);
    std::printf("ratio %s %.2f\n", path, times[0].medianUs / times[1].medianUs);
    bench::reportSent(path, "", startSent, readSent);
    if (!besideNewShop)
        return;
    // The start waits for nothing that grows with the file: goal at most 1.3.
    std::printf("ratio start-five-years %.2f\n", times[0].medianUs / times[2].medianUs);
    bench::reportSent("start-five-years", "", startSent, newSent);
}

// Every catalogue table as a database made before the step left it.
void makeOld(TDMInventory &dm)
{
    dm.exec(QStringLiteral("ALTER DATABASE CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
    for (const schema::Table &table : schema::catalogue()) {
        QStringList changes{QStringLiteral("DEFAULT CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")};
        QSqlQuery c = dm.exec(QStringLiteral("SELECT column_name, column_type, is_nullable FROM information_schema.columns "
                                             "WHERE table_schema = DATABASE() AND lower(table_name) = lower(?) "
                                             "AND collation_name IS NOT NULL AND collation_name <> 'utf8mb4_nopad_bin'"),
                              {table.name});
        while (c.next())
            changes << QStringLiteral("MODIFY COLUMN %1 %2 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci%3")
                           .arg(c.value(0).toString(), c.value(1).toString(),
                                c.value(2).toString() == QLatin1String("NO") ? QStringLiteral(" NOT NULL") : QString());
        if (changes.size() > 1)
            dm.exec(QStringLiteral("ALTER TABLE %1 ").arg(table.name) + changes.join(QStringLiteral(", ")));
    }
}

void collationStep(int sales, int rounds)
{
    if (!bench::remoteServerNamed()) {
        std::printf("\n(no private MariaDB server named: collation-step-mariadb is left out)\n");
        return;
    }
    QTemporaryDir dir;
    bench::prepareRemoteDatabase(dir);
    TDMInventory dm;
    if (!dm.isConnected())
        qFatal("database not connected");
    generateYear(dm, sales);
    const auto step = [&](int) {
        if (!schema::convertTextCollation(dm.db()).isEmpty())
            qFatal("names collide");
    };
    // The same tables given the same collation by the bare statement, without the step's
    // reading of the columns and its check of the unique keys first.
    const QString target = schema::textCollation(dm.db());
    const auto convert = [&](int) {
        dm.exec(QStringLiteral("ALTER DATABASE CHARACTER SET utf8mb4 COLLATE ") + target);
        for (const schema::Table &table : schema::catalogue())
            dm.exec(QStringLiteral("ALTER TABLE %1 CONVERT TO CHARACTER SET utf8mb4 COLLATE %2").arg(table.name, target));
    };
    const auto old = [&](int) { makeOld(dm); };
    old(0);
    bench::Sent stepSent;
    bench::Sent convertSent;
    const std::vector<bench::Timing> times =
        bench::measureAllInTurns(rounds, {bench::counted(step, stepSent), bench::counted(convert, convertSent)}, {old, old});
    std::printf("\ncollation-step-mariadb: %d sales, %d lines, %d stock-card rows (%s), median of %d\n", sales, 3 * sales,
                3 * sales, bench::engineName(dm), rounds);
    bench::report("the collation step over every table", times[0]);
    bench::report("baseline: every table converted (ALTER TABLE ... CONVERT TO)", times[1]);
    std::printf("ratio collation-step-mariadb %.2f\n", times[0].medianUs / times[1].medianUs);
    bench::reportSent("collation-step", "-mariadb", stepSent, convertSent);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int sales = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    startCheck(sales, rounds);
    start("start", 1, sales, rounds, false);
    start("start-5y", 5, sales, rounds, true);
    collationStep(sales, rounds);
    return 0;
}
