/*
 * Runs several copies of the test program at once and gathers what each one did. Workers enter a
 * shared table by name during static initialisation, so a copy started with the worker's name in
 * its environment finds its function there. The two sides talk in lines: a copy writes its reports
 * and a ready mark to stdout, then blocks on stdin until the test writes the go line. The test
 * reads all the pipes in turn while it waits, then kills what is still running at the deadline and
 * turns each process into a result.
 */
#include "tests/support/workers.h"

#include "shell/core/apppaths.h"
#include "shell/core/counters.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QProcess>
#include <cstdio>
#include <iostream>
#include <string>

namespace workers {

namespace {

// How a copy learns what it is.
const char *const WorkerVariable = "INVENTORY_TEST_WORKER";
const char *const IndexVariable = "INVENTORY_TEST_WORKER_INDEX";
const char *const CountVariable = "INVENTORY_TEST_WORKER_COUNT";
const char *const ArgumentVariable = "INVENTORY_TEST_WORKER_ARGUMENT";
const char *const AppFolderVariable = "INVENTORY_TEST_WORKER_APP_FOLDER";

// Lines a copy writes on stdout: its reports, and the one line saying it is ready. The test
// answers that with one line on the copy's stdin when every copy is ready.
const QByteArray ReportMark = "report ";
const QByteArray ReadyLine = "ready";
// Carries its own line break because it is written to the pipe as it stands, while the ready line
// gets its break from writeLine().
const QByteArray GoLine = "go\n";

QHash<QString, Function> &registry()
{
    // Built at the first call, so a Worker in another source file can register whatever the order
    // in which static objects are initialised.
    static QHash<QString, Function> functions;
    return functions;
}

void writeLine(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    // Stdout is a pipe here and would be buffered: without the flush the ready line could stay in
    // the copy while it waits for an answer to it.
    std::fflush(stdout);
}

// One started copy, with what it wrote so far.
struct Copy {
    std::unique_ptr<QProcess> process;
    QByteArray pending;   // stdout not yet split into lines
    QByteArray errors;
    bool ready = false;
    Result result;

    // A process still starting counts as running, so it is not mistaken for one that has ended.
    bool running() const { return process->state() != QProcess::NotRunning; }

    // Waits up to `ms` for output, then takes the complete lines of stdout and all of stderr,
    // so that the copy never blocks on a full pipe.
    void read(int ms)
    {
        if (running())
            process->waitForReadyRead(ms);
        pending += process->readAllStandardOutput();
        errors += process->readAllStandardError();
        qsizetype end;
        // An unfinished line stays in `pending`: after "ready\nrep" the copy is ready and "rep"
        // waits for its rest. Lines that are neither the ready line nor a report are dropped.
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (line == ReadyLine)
                ready = true;
            else if (line.startsWith(ReportMark))
                result.reports << QString::fromUtf8(line.mid(ReportMark.size()));
        }
    }
};

} // namespace

// A second worker under the same name replaces the first.
Worker::Worker(const QString &name, Function function) { registry().insert(name, std::move(function)); }

Context::Context(int index, int count, QString argument, QString appFolder)
    : m_index(index), m_count(count), m_argument(std::move(argument)), m_appFolder(std::move(appFolder))
{
    // Reads the member, since the parameter has been moved from.
    apppaths::setAppFolder(m_appFolder);
    seams::setClock(&clock);
    seams::setMessages(&messages);
    core::Counters::supplyStartWork();
}

Context::~Context()
{
    // The data module goes first, while the clock and the messages are still installed; left to
    // the member destructors it would outlive both settings.
    m_dm.reset();
    seams::setClock(nullptr);
    seams::setMessages(nullptr);
}

TDMInventory &Context::dataModule()
{
    if (!m_dm) {
        m_dm = std::make_unique<TDMInventory>();
        if (!m_dm->isConnected()) {
            std::cerr << "worker " << m_index << " not connected: " << messages.texts().join(QLatin1Char('\n')).toStdString()
                      << std::endl;
            std::exit(3);
        }
    }
    return *m_dm;
}

void Context::ready()
{
    writeLine(ReadyLine);
    std::string line;
    // Also returns when stdin is closed, so a copy does not wait forever for a test that has
    // ended.
    std::getline(std::cin, line);
}

void Context::report(const QString &line)
{
    QString text = line;
    // A line break inside a report would end it early for the reader, and the rest would be
    // dropped as an unknown line.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    writeLine(ReportMark + text.toUtf8());
}

bool isWorkerProcess() { return qEnvironmentVariableIsSet(WorkerVariable); }

int runWorkerProcess(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString name = qEnvironmentVariable(WorkerVariable);
    const auto found = registry().constFind(name);
    if (found == registry().constEnd()) {
        std::cerr << "no worker named " << name.toStdString() << std::endl;
        return 2;
    }
    Context context(qEnvironmentVariableIntValue(IndexVariable), qEnvironmentVariableIntValue(CountVariable),
                    qEnvironmentVariable(ArgumentVariable), qEnvironmentVariable(AppFolderVariable));
    return (*found)(context);
}

namespace {

QList<Result> runCopies(const QString &name, int copies, const TestEnv &env, const QString &argument, int timeoutMs,
                        int workMs)
{
    // Only a hung copy meets this deadline: a machine busy with other work runs the copies, and a
    // cluster's nodes beside them, several times slower than an idle one, and a copy that works
    // on is never counted as hung for it.
    constexpr int BusyMachine = 4;
    // The default of 120000 ms thus allows 480000 ms.
    QDeadlineTimer deadline(qint64(timeoutMs) * BusyMachine);
    // A negative count gives an empty list instead of a huge size.
    std::vector<Copy> started(size_t(std::max(copies, 0)));
    for (int i = 0; i < copies; ++i) {
        Copy &c = started[size_t(i)];
        c.result.index = i;
        c.process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(WorkerVariable), name);
        environment.insert(QString::fromLatin1(IndexVariable), QString::number(i));
        environment.insert(QString::fromLatin1(CountVariable), QString::number(copies));
        environment.insert(QString::fromLatin1(ArgumentVariable), argument);
        environment.insert(QString::fromLatin1(AppFolderVariable), env.appFolder());
        c.process->setProcessEnvironment(environment);
        // No arguments are passed: the environment alone makes the new process a worker.
        c.process->start(QCoreApplication::applicationFilePath(), {});
    }

    const auto anyRunning = [&] {
        for (const Copy &c : started)
            if (c.running())
                return true;
        return false;
    };
    // Everybody ready (or ended) before anybody goes.
    const auto allReady = [&] {
        bool all = true;
        for (Copy &c : started) {
            // Every copy is read on each pass, even after one was found not ready, so that no pipe
            // fills up meanwhile.
            c.read(5);
            all = all && (c.ready || !c.running());
        }
        return all;
    };
    bool ready = false;
    while (!ready && !deadline.hasExpired())
        ready = allReady();
    for (Copy &c : started) {
        if (c.running()) {
            c.process->write(GoLine);
            c.process->waitForBytesWritten(1000);
        }
    }
    // run() passes -1 and keeps one deadline for start and work together; runAndKill() starts a
    // new one at the go.
    if (workMs >= 0)
        deadline = QDeadlineTimer(workMs);
    while (anyRunning() && !deadline.hasExpired())
        for (Copy &c : started)
            c.read(10);

    QList<Result> results;
    for (Copy &c : started) {
        // Noted before the kill, after which the copy no longer runs. Copies that runAndKill()
        // stops therefore count as crashed too.
        const bool timedOut = c.running();
        if (timedOut) {
            c.process->kill();
            c.process->waitForFinished(5000);
        }
        // Takes what was written between the last read and the end of the process.
        c.read(0);
        // A process that never started still has the normal exit status, so its error is asked for
        // separately.
        c.result.crashed = timedOut || c.process->exitStatus() != QProcess::NormalExit
            || c.process->error() == QProcess::FailedToStart;
        c.result.exitCode = c.process->exitCode();
        c.result.errors = QString::fromLocal8Bit(c.errors);
        results << c.result;
    }
    return results;
}

} // namespace

QList<Result> run(const QString &name, int copies, const TestEnv &env, const QString &argument, int timeoutMs)
{
    return runCopies(name, copies, env, argument, timeoutMs, -1);
}

QList<Result> runAndKill(const QString &name, int copies, const TestEnv &env, const QString &argument, int workMs)
{
    return runCopies(name, copies, env, argument, 120000, workMs);
}

QString describe(const QList<Result> &results)
{
    QStringList out;
    for (const Result &r : results)
        out << QStringLiteral("copy %1: exit %2%3, %4 reports\n%5")
                   .arg(r.index)
                   .arg(r.exitCode)
                   .arg(r.crashed ? QStringLiteral(" (crashed or timed out)") : QString())
                   .arg(r.reports.size())
                   .arg(r.errors.trimmed());
    return out.join(QLatin1Char('\n'));
}

// Grouped by copy, in copy order, so the list does not tell which copy reported first.
QStringList allReports(const QList<Result> &results)
{
    QStringList out;
    for (const Result &r : results)
        out << r.reports;
    return out;
}

} // namespace workers
