#pragma once
// What every test needs: a fresh program folder with its settings file and a fresh database,
// a fixed clock, scripted answers to message boxes and file dialogs.

#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "shell/core/seams.h"
#include "shell/core/serialports.h"
#include "shell/core/settings.h"
#include "tests/support/testprinter.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class FixedClock final : public Clock {
public:
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &t) { m_now = t; }

private:
    QDateTime m_now{QDate(2024, 3, 5), QTime(10, 15, 0)};
};

class ScriptedMessages final : public Messages {
public:
    struct Shown {
        QString text;
        QString caption;
        MsgIcon icon;
        QStringList buttons;   // empty for a notice
        int answer = 0;
        QColor background;
    };

    void show(const QString &text, const QString &caption, MsgIcon icon, const QColor &background) override;
    int ask(const QString &text, const QString &caption, MsgIcon icon, const QStringList &buttons,
            const QColor &background) override;

    // Every box from now on is the real QMessageBox, recorded here and answered by whatever
    // presses its keys (see modalkeys.h), so that what its closing does to the focus is tested.
    void useRealBoxes(bool real = true) { m_real = real; }

    // The next question is answered with this button (by index, -1 = escape, or by caption).
    void answer(int buttonIndex) { m_answers << buttonIndex; }
    void answer(const QString &buttonCaption) { m_captionAnswers << buttonCaption; }

    QList<Shown> shown;
    // Questions that came without a scripted answer (they were escaped).
    int unanswered = 0;
    QStringList texts() const;
    void clear() { shown.clear(); unanswered = 0; }

private:
    QList<int> m_answers;
    QStringList m_captionAnswers;
    bool m_real = false;
};

class ScriptedFileDialogs final : public FileDialogs {
public:
    QString saveFileName(const QString &, const QString &, const QString &) override { return take(); }
    QString openFileName(const QString &, const QString &, const QString &) override { return take(); }
    QString existingFolder(const QString &, const QString &) override { return take(); }
    void answer(const QString &path) { m_answers << path; }

private:
    QString take() { return m_answers.isEmpty() ? QString() : m_answers.takeFirst(); }
    QStringList m_answers;
};

class RecordingDesktop final : public Desktop {
public:
    // `opens` false: the workstation has no web browser.
    bool openUrl(const QString &url) override
    {
        urls << url;
        return opens;
    }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        programs << (QStringList{program} + arguments).join(QLatin1Char(' '));
        return true;
    }
    QStringList urls;
    QStringList programs;
    bool opens = true;
};

// Online unless a test says otherwise.
class SwitchableOnlineState final : public OnlineState {
public:
    bool isOnline() override { return online; }
    bool online = true;
};

// Long runs recorded instead of shown: each stage with the counts it reported. A test stops a
// run by naming a stage (a part of its text) and the count from which it asks to stop.
class RecordingProgress final : public ProgressDisplay {
public:
    struct Stage {
        QString title;          // of the run
        QString text;
        qint64 total = 0;
        QString unit;
        bool cancellable = false;
        QList<qint64> counts;   // as reported, in order
    };

    std::unique_ptr<core::Progress> start(const QString &title) override;
    // A reporter for a core function a test calls itself.
    std::unique_ptr<core::Progress> reporter(const QString &title = QString()) { return start(title); }

    // The run asks to stop once a stage whose text holds `stageText` has counted `fromCount`.
    void stopIn(const QString &stageText, qint64 fromCount = 0)
    {
        m_stopText = stageText;
        m_stopFrom = fromCount;
    }
    void clear()
    {
        stages.clear();
        titles.clear();
        stopGranted = false;
        m_stopText.clear();
    }
    // The stages whose text holds `part`.
    QList<Stage> stagesWith(const QString &part) const;

    QStringList titles;         // of the runs started
    QList<Stage> stages;
    bool stopGranted = false;   // a run was told to stop

private:
    friend class ProgressRecorder;
    bool wantsStop(const Stage &current) const;
    QString m_stopText;
    qint64 m_stopFrom = 0;
};

// Serial messages captured per port; a port listed in `broken` cannot be opened.
class RecordingSerialPorts final : public SerialPorts {
public:
    struct Sent {
        QString port;
        QByteArray bytes;
    };
    bool send(const QString &port, const QByteArray &bytes, QString *error) override
    {
        if (broken.contains(port)) {
            if (error)
                *error = port + QStringLiteral(": No such file or directory");
            return false;
        }
        sent.append({port, bytes});
        return true;
    }
    QList<Sent> sent;
    QStringList broken;
};

// The fixtures write their rows with no operator, as the setup does (rights::setupWork()):
// on while one is alive. A test of the rights names its operators' sessions, or turns it off
// to be a program that has operators.
class SetupWork {
public:
    SetupWork();
    ~SetupWork();
    SetupWork(const SetupWork &) = delete;
    SetupWork &operator=(const SetupWork &) = delete;
};

class TestEnv {
public:
    struct Options {
        bool createDatabase = true;   // a new database in dbFolder()
        bool startDataModule = true;  // a TDMInventory connected to it
    };

    TestEnv();
    explicit TestEnv(Options options);
    ~TestEnv();
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    static QString adminPassword() { return QStringLiteral("rahasia-admin"); }

    QString root() const { return m_dir.path(); }
    QString appFolder() const;    // with trailing "/"; holds "Dravo 2010.ini"
    QString dbFolder() const;
    QString printFolder() const;
    // A folder `name` under root() holding a new shop's database file of its own, as a
    // client's or a synchronisation folder does; its path.
    QString otherDatabaseFolder(const QString &name) const;
    Settings settings() const;
    void setSetting(const QString &section, const QString &key, const QString &value) const;

    TDMInventory &dm();
    QSqlDatabase db() { return dm().db(); }
    // (Re)creates the data module, which reads the settings file again.
    TDMInventory &startDataModule();
    void stopDataModule();

    FixedClock clock;
    ScriptedMessages messages;
    ScriptedFileDialogs files;
    RecordingDesktop desktop;
    SwitchableOnlineState onlineState;
    RecordingProgress progress;
    // Raw print jobs land in root() + "/printer".
    FolderRawPrinter printer;
    RecordingSerialPorts serial;

private:
    SetupWork m_setup;
    QTemporaryDir m_dir;
    std::unique_ptr<TDMInventory> m_dm;
};

// Takes the general item category and the general supplier a new database starts with out of
// `dm`'s database, and numbers both tables from 1 again: for tests of an exact set of groups
// and suppliers of their own, which know them by the ids they were given.
void withoutGeneralGroups(TDMInventory &dm);

// A write a test's setup makes (a setting, a file) must be made: one refused ends the test
// program there, instead of a test that goes on over the setting it did not get.
inline void mustBeWritten(bool written, const char *what, const char *file, int line)
{
    if (!written)
        qFatal("%s:%d: not written: %s", file, line, what);
}
#define WRITTEN(expr) mustBeWritten((expr), #expr, __FILE__, __LINE__)

// A scratch database on the test MariaDB server that scripts/test starts (the variables
// INVENTORY_TEST_MARIADB=host:port, INVENTORY_TEST_DB_USER, INVENTORY_TEST_DB_PASSWORD).
// The tests drop and recreate databases on it, so they use a server only when it is marked
// as the private one of this run (INVENTORY_TEST_MARIADB_PRIVATE=1, which only scripts/test
// sets): a server named by hand, perhaps a shop's, is never touched.
namespace testmariadb {
// A server is named and marked as private.
bool available();
// Skip message when it is not (a failure when CI is set).
QString unavailableReason();
QString host();
int port();
QString user();
QString password();
// A new empty database `name` (dropped first if it exists), opened on connection `connection`.
// Aborts the test program on a server that is not marked as private.
QSqlDatabase freshDatabase(const QString &name, const QString &connection);
// A connection on `connection` to the server with no default database, for the work of a test
// program on database `name`, which may not be there; the same guard.
QSqlDatabase serverFor(const QString &name, const QString &connection);
// Drops database `name` if it exists; the same guard.
void dropDatabase(const QString &name);
} // namespace testmariadb

// Skips the test when the private MariaDB server is missing; fails it instead under CI.
#define REQUIRE_MARIADB()                                                                         \
    do {                                                                                          \
        if (!testmariadb::available()) {                                                          \
            if (qEnvironmentVariableIsSet("CI"))                                                  \
                QFAIL(qPrintable(testmariadb::unavailableReason()));                              \
            QSKIP(qPrintable(testmariadb::unavailableReason()));                                  \
        }                                                                                         \
    } while (false)

// Whether the backend of the current data row (column "mariadb") is there: a row for the
// server without one is skipped (failed on CI, as REQUIRE_MARIADB does) and gets false.
inline bool rowBackendReady()
{
    QFETCH(bool, mariadb);
    bool ready = !mariadb;
    if (mariadb)
        [&ready] {
            REQUIRE_MARIADB();
            ready = true;
        }();
    return ready;
}

// Skips the test when the private CUPS scheduler is missing; fails it instead under CI.
#define REQUIRE_CUPS()                                                                            \
    do {                                                                                          \
        if (!testcups::available()) {                                                             \
            if (qEnvironmentVariableIsSet("CI"))                                                  \
                QFAIL(qPrintable(testcups::unavailableReason()));                                 \
            QSKIP(qPrintable(testcups::unavailableReason()));                                     \
        }                                                                                         \
    } while (false)
