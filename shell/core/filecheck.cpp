#include "shell/core/filecheck.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>

struct FileCheck::State {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    // Set by stop(): the check's findings are no verdict on the file.
    bool stopped = false;
    // The file takes the guarded connection's writes while the check reads it.
    bool writesBeside = false;
    // What the check found so far; the last one comes with `done`.
    QStringList findings;
    // The check's own connection while it reads, for stop() to interrupt.
    sqlite3 *reader = nullptr;

    // The verdict for a write of the guarded connection, as far as the check has come: beside
    // the reading a write goes in until the first finding; else it waits for the check's end.
    bool fileMayBeWritten()
    {
        std::unique_lock lock(mutex);
        if (!writesBeside)
            ended.wait(lock, [this] { return done; });
        return !stopped && findings.isEmpty();
    }

    void found(const QStringList &more)
    {
        const std::lock_guard lock(mutex);
        findings << more;
    }
};

namespace {

std::mutex hookMutex;
std::function<void()> beforeReading;

// What the guarded connection may do: everything but a change of its database file, which
// goes by the check's verdict so far.
int authorize(void *state, int action, const char *table, const char *, const char *database, const char *)
{
    if (!changesDatabaseFile(action, table, database))
        return SQLITE_OK;
    return static_cast<FileCheck::State *>(state)->fileMayBeWritten() ? SQLITE_OK : SQLITE_DENY;
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// Reads the file, telling `state` each finding as it comes.
void readEveryPage(FileCheck::State &state, const QByteArray &path, int busyWaitMs)
{
    {
        std::function<void()> hook;
        {
            const std::lock_guard lock(hookMutex);
            hook = beforeReading;
        }
        if (hook)
            hook();
    }
    sqlite3 *reader = nullptr;
    if (sqlite3_open_v2(path.constData(), &reader, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(reader ? sqlite3_errmsg(reader) : "out of memory");
        sqlite3_close(reader);
        state.found({why});
        return;
    }
    sqlite3_busy_timeout(reader, busyWaitMs);
    {
        const std::lock_guard lock(state.mutex);
        if (state.stopped) {
            sqlite3_close(reader);
            return;
        }
        state.reader = reader;
    }
    sqlite3_stmt *check = nullptr;
    int rc = sqlite3_prepare_v2(reader, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(check, 0));
            if (text && qstrcmp(text, "ok") != 0)
                state.found(checkFindings(QString::fromUtf8(text)));
        }
    }
    // A check the damage stops is one finding, the engine's words.
    if (rc != SQLITE_DONE)
        state.found({QString::fromUtf8(sqlite3_errmsg(reader))});
    sqlite3_finalize(check);
    {
        const std::lock_guard lock(state.mutex);
        state.reader = nullptr;
    }
    sqlite3_close(reader);
}

} // namespace

QStringList checkFindings(const QString &row)
{
    QStringList lines;
    for (const QString &line : row.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!(line.startsWith(QLatin1String("*** in database ")) && line.endsWith(QLatin1String(" ***"))))
            lines << line;
    return lines;
}

bool changesDatabaseFile(int action, const char *table, const char *database)
{
    // The switch under which the schema table takes writes of its own.
    if (action == SQLITE_PRAGMA)
        return qstricmp(table, "writable_schema") == 0;
    if (!database || qstrcmp(database, "main") != 0)
        return false;
    switch (action) {
    case SQLITE_INSERT: case SQLITE_UPDATE: case SQLITE_DELETE:
        return qstricmp(table, "sqlite_master") != 0 && qstricmp(table, "sqlite_schema") != 0;
    case SQLITE_CREATE_TABLE: case SQLITE_CREATE_INDEX: case SQLITE_CREATE_TRIGGER: case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE: case SQLITE_DROP_TABLE: case SQLITE_DROP_INDEX: case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW: case SQLITE_DROP_VTABLE: case SQLITE_ALTER_TABLE: case SQLITE_REINDEX: case SQLITE_ANALYZE:
        return true;
    default:
        return false;
    }
}

FileCheck::~FileCheck() { stop(); }

void FileCheck::setBeforeReading(std::function<void()> hook)
{
    const std::lock_guard lock(hookMutex);
    beforeReading = std::move(hook);
}

bool FileCheck::start(const QString &file, const QSqlDatabase &guarded, int busyWaitMs, bool writesBeside,
                      std::function<void()> finished)
{
    stop();
    sqlite3 *connection = handleOf(guarded);
    if (!connection)
        return false;
    auto state = std::make_shared<State>();
    state->writesBeside = writesBeside;
    // The guard holds the state for as long as the connection may call it: the state is only
    // let go by the next start(), after its connection was closed, or with this object.
    if (sqlite3_set_authorizer(connection, authorize, state.get()) != SQLITE_OK)
        return false;
    m_state = state;
    m_thread = std::thread([state, path = QFile::encodeName(file), busyWaitMs, finished = std::move(finished)] {
        readEveryPage(*state, path, busyWaitMs);
        bool stopped = false;
        {
            const std::lock_guard lock(state->mutex);
            state->done = true;
            stopped = state->stopped;
        }
        state->ended.notify_all();
        if (finished && !stopped)
            finished();
    });
    return true;
}

bool FileCheck::running() const
{
    if (!m_state)
        return false;
    const std::lock_guard lock(m_state->mutex);
    return !m_state->done;
}

bool FileCheck::writesWait() const
{
    if (!m_state)
        return false;
    const std::lock_guard lock(m_state->mutex);
    return !m_state->done && !m_state->writesBeside;
}

bool FileCheck::foundDamage() const
{
    if (!m_state)
        return false;
    const std::lock_guard lock(m_state->mutex);
    return !m_state->stopped && !m_state->findings.isEmpty();
}

bool FileCheck::waitForEnd(int ms)
{
    if (!m_state)
        return true;
    std::unique_lock lock(m_state->mutex);
    return m_state->ended.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_state->done; });
}

QStringList FileCheck::findings()
{
    if (!m_state)
        return {};
    std::unique_lock lock(m_state->mutex);
    m_state->ended.wait(lock, [this] { return m_state->done; });
    return m_state->stopped ? QStringList() : m_state->findings;
}

void FileCheck::stop()
{
    if (m_state) {
        const std::lock_guard lock(m_state->mutex);
        if (!m_state->done) {
            m_state->stopped = true;
            if (m_state->reader)
                sqlite3_interrupt(m_state->reader);
        }
    }
    if (m_thread.joinable())
        m_thread.join();
}
