#pragma once
// Several programs at once against one database. A test starts N copies of a worker, each in
// a process of its own, lets them start their work at the same moment and collects what each
// one reported, to show that saves running side by side (items, customers, counters, sales)
// store each key once and tell the losers why.
//
// A worker is a function, registered under a name at namespace scope of the test file:
//
//     const workers::Worker saveCodes(QStringLiteral("saveCodes"), [](workers::Context &w) {
//         TDMInventory &dm = w.dataModule();      // the test's database, through its settings
//         const int codes = w.argument().toInt();
//         w.ready();                              // every copy waits here, then all go at once
//         for (int i = 0; i < codes; ++i)
//             w.report(...);                      // one line per outcome, for the test to count
//         return 0;                               // the copy's exit code
//     });
//
// The test file ends with WORKERS_TEST_MAIN(TestClass) instead of QTEST_MAIN(TestClass): the
// test program starts itself again for every copy, with INVENTORY_TEST_WORKER naming the
// worker, and such a start runs the worker instead of the tests. A test then runs
//
//     const QList<workers::Result> results = workers::run(QStringLiteral("saveCodes"), 4, env, QStringLiteral("40"));
//
// and reads each copy's exit code and report lines. The copies open the database that the
// settings file of the test's program folder names, a local folder or a server (a remote
// session), as the program would; they see the same key file for the settings' secrets.
// A copy has a fixed clock (the test's time) and scripted messages, whose texts it may
// report; it runs without windows (QCoreApplication).

#include "tests/support/testenv.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

namespace workers {

class Context;
using Function = std::function<int(Context &)>;

// Registers `function` under `name` while the test program starts.
class Worker {
public:
    Worker(const QString &name, Function function);
};

// What a running copy knows and can do.
class Context {
public:
    Context(int index, int count, QString argument, QString appFolder);
    ~Context();
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;

    int index() const { return m_index; }        // 0 .. count() - 1
    int count() const { return m_count; }
    const QString &argument() const { return m_argument; }
    const QString &appFolder() const { return m_appFolder; }

    // The data module on the test's database, made at the first call. A copy that cannot
    // connect ends at once with exit code 3 and the messages it was shown on stderr.
    TDMInventory &dataModule();

    // Tells the test this copy is ready and waits until every copy is; then all of them go
    // on at the same moment. A copy that never calls it is waited for only by its end.
    void ready();
    // One line for the test (Result::reports), in the order reported; line breaks become
    // blanks.
    void report(const QString &line);

    FixedClock clock;
    ScriptedMessages messages;

private:
    // A copy is a fixture of the test, as the test's own TestEnv is.
    SetupWork m_setup;
    int m_index;
    int m_count;
    QString m_argument;
    QString m_appFolder;
    std::unique_ptr<TDMInventory> m_dm;
};

// The outcome of one copy.
struct Result {
    int index = 0;
    int exitCode = -1;
    bool crashed = false;     // killed, crashed or not finished in time
    QStringList reports;      // its report() lines
    QString errors;           // what it wrote to stderr (Qt's warnings among it)
    bool ok() const { return !crashed && exitCode == 0; }
};

// Starts `copies` copies of the worker `name` against the database of `env`'s program folder,
// lets them go together once all are ready and waits for all of them (a copy still running
// after `timeoutMs` is killed and counted as crashed). Results in copy order.
QList<Result> run(const QString &name, int copies, const TestEnv &env, const QString &argument = QString(),
                  int timeoutMs = 120000);
// The same for copies that work until they are killed: each is killed `workMs` after the go,
// however long the copies took to start (within two minutes).
QList<Result> runAndKill(const QString &name, int copies, const TestEnv &env, const QString &argument, int workMs);
// Every result's exit code, crash and stderr, for a failure message.
QString describe(const QList<Result> &results);
// All copies' report lines together.
QStringList allReports(const QList<Result> &results);

// For WORKERS_TEST_MAIN: whether this process was started as a copy, and running it.
bool isWorkerProcess();
int runWorkerProcess(int argc, char *argv[]);

} // namespace workers

// The main() of a test program with workers: a copy runs its worker, any other start the
// tests of `TestObject` as QTEST_MAIN does.
#define WORKERS_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char *argv[])                                                              \
    {                                                                                             \
        if (workers::isWorkerProcess())                                                           \
            return workers::runWorkerProcess(argc, argv);                                         \
        QTEST_MAIN_SETUP()                                                                        \
        TestObject tc;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                \
        return QTest::qExec(&tc, argc, argv);                                                     \
    }
