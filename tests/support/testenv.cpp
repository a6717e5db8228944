/*
 * Gives a test its own program environment and takes it down again. TestEnv makes a temporary
 * folder, installs its recorders and scripted objects as the program's seams, writes the settings,
 * copies in a database and starts the data module, in that order. The recorders keep what the
 * program showed or reported, for the test to read afterwards. A separate part hands out scratch
 * databases on a MariaDB server: it checks that the server is marked private and locks the
 * database name against other test programs. Setup that fails ends the program through qFatal, so
 * no test goes on with half an environment.
 */
#include "tests/support/testenv.h"
#include "tests/support/servertaking.h"

#include "shell/core/apppaths.h"
#include "shell/core/counters.h"
#include "shell/core/databasecreator.h"
#include "shell/core/rights.h"

#include "schema/ddl.h"
#include "shell/ui/widgetseams.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QSqlError>
#include <QTest>
#include <QThread>

void ScriptedMessages::show(const QString &text, const QString &caption, MsgIcon icon, const QColor &background)
{
    // A notice is recorded before the real box opens, so code that runs while the box is up
    // already finds it in the list.
    shown << Shown{text, caption, icon, {}, 0, background};
    if (m_real)
        seams::boxMessages().show(text, caption, icon, background);
}

// Queued captions are used up before queued indexes, whatever the order they were queued in: after
// answer(1) and answer("Yes"), the first question gets "Yes" and the second gets button 1. Real
// boxes leave both queues untouched.
int ScriptedMessages::ask(const QString &text, const QString &caption, MsgIcon icon, const QStringList &buttons,
                          const QColor &background)
{
    int answer = -1;
    if (m_real) {
        answer = seams::boxMessages().ask(text, caption, icon, buttons, background);
    } else if (!m_captionAnswers.isEmpty()) {
        // A caption the box does not offer gives -1, the same value as escape, and does not count
        // as unanswered.
        answer = int(buttons.indexOf(m_captionAnswers.takeFirst()));
    } else if (!m_answers.isEmpty()) {
        answer = m_answers.takeFirst();
    } else {
        ++unanswered;
    }
    // The entry holds the answer, so it can be added only now. A box shown while a real question
    // is still open is therefore listed before that question.
    shown << Shown{text, caption, icon, buttons, answer, background};
    return answer;
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.text;
    return out;
}

// Keeps nothing of its own but the run's title and writes the rest into its owner, so the
// RecordingProgress must outlive every reporter it has started.
class ProgressRecorder final : public core::Progress {
public:
    ProgressRecorder(RecordingProgress &owner, const QString &title) : m_owner(owner), m_title(title) {}
    void stage(const QString &text, qint64 total, const QString &unit, bool cancellable) override
    {
        m_owner.stages << RecordingProgress::Stage{m_title, text, total, unit, cancellable, {}};
    }
    void advance(qint64 done) override
    {
        // Counts go to the newest stage in the owner's list, whichever reporter added it. A count
        // that comes before the first stage is dropped.
        if (!m_owner.stages.isEmpty())
            m_owner.stages.last().counts << done;
    }
    bool cancelRequested() override
    {
        if (m_owner.stages.isEmpty() || !m_owner.wantsStop(m_owner.stages.last()))
            return false;
        m_owner.stopGranted = true;
        return true;
    }

private:
    RecordingProgress &m_owner;
    QString m_title;
};

std::unique_ptr<core::Progress> RecordingProgress::start(const QString &title)
{
    titles << title;
    return std::make_unique<ProgressRecorder>(*this, title);
}

bool RecordingProgress::wantsStop(const Stage &current) const
{
    // contains() is true for an empty string, so without the first check a run would be stopped
    // although no test had called stopIn.
    if (m_stopText.isEmpty() || !current.text.contains(m_stopText))
        return false;
    // A stage that has not counted yet stands at 0, so stopIn with its default of 0 stops it
    // before its first count. With a fromCount of 3, counts 1 and 2 let the run go on and 3 stops
    // it.
    const qint64 count = current.counts.isEmpty() ? 0 : current.counts.last();
    return count >= m_stopFrom;
}

QList<RecordingProgress::Stage> RecordingProgress::stagesWith(const QString &part) const
{
    QList<Stage> found;
    for (const Stage &s : stages)
        if (s.text.contains(part))
            found << s;
    return found;
}

namespace {

// A new database costs a password hash and some hundred statements; make it once per test
// program and copy the file for every test.
QString templateDatabase()
{
    // Static, so the folder with the template lasts until the program ends and later tests can
    // still copy from it.
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        const CreateResult r = dbcreate::createLocal(dir.path(), TestEnv::adminPassword());
        if (!r.ok)
            qFatal("test database not created: %s", qPrintable(r.message));
        made = true;
    }
    return dir.filePath(QStringLiteral("inventory.db"));
}

} // namespace

SetupWork::SetupWork() { rights::setSetupWork(true); }
SetupWork::~SetupWork() { rights::setSetupWork(false); }

TestEnv::TestEnv() : TestEnv(Options{}) {}

// The member m_setup is built before this body runs, so setup work is already switched on for all
// the steps below.
TestEnv::TestEnv(Options options)
{
    QDir(root()).mkpath(QStringLiteral("app"));
    QDir(root()).mkpath(QStringLiteral("print"));
    // The start's work the program supplies before its data module.
    core::Counters::supplyStartWork();
    qputenv("INVENTORY_KEY_FILE", QFile::encodeName(m_dir.filePath(QStringLiteral("secret.key"))));
    apppaths::setAppFolder(appFolder());
    seams::setClock(&clock);
    seams::setMessages(&messages);
    seams::setFileDialogs(&files);
    seams::setDesktop(&desktop);
    seams::setOnlineState(&onlineState);
    seams::setProgressDisplay(&progress);
    printer.setFolder(m_dir.filePath(QStringLiteral("printer")));
    seams::setRawPrinter(&printer);
    seams::setSerialPorts(&serial);

    // The settings go into the app folder set above, and they must be written before the data
    // module starts, because it reads them then.
    const Settings s = settings();
    if (!s.write(keys::Db, dbFolder()) || !s.write(keys::Priv, m_dir.filePath(QStringLiteral("priv")))
        || !s.write(keys::LetakProg, printFolder()))
        qFatal("the test's settings file %s was not written", qPrintable(apppaths::settingsFile()));

    // The settings name dbFolder() in either case. Without createDatabase that folder is not made,
    // so the program meets a path that does not exist.
    if (options.createDatabase) {
        QDir(root()).mkpath(QStringLiteral("data"));
        if (!QFile::copy(templateDatabase(), dbFolder() + QStringLiteral("/inventory.db")))
            qFatal("test database not copied");
    }
    if (options.startDataModule)
        startDataModule();
}

TestEnv::~TestEnv()
{
    // The data module goes first, while the seams still point to live objects. They are cleared
    // next because those objects are members of this one and are destroyed right after this body.
    m_dm.reset();
    seams::setClock(nullptr);
    seams::setMessages(nullptr);
    seams::setFileDialogs(nullptr);
    seams::setDesktop(nullptr);
    seams::setOnlineState(nullptr);
    seams::setProgressDisplay(nullptr);
    seams::setRawPrinter(nullptr);
    seams::setSerialPorts(nullptr);
    apppaths::setAppFolder(QString());
}

QString TestEnv::appFolder() const { return m_dir.filePath(QStringLiteral("app")) + QLatin1Char('/'); }
QString TestEnv::dbFolder() const { return m_dir.filePath(QStringLiteral("data")); }
QString TestEnv::printFolder() const { return m_dir.filePath(QStringLiteral("print")); }

QString TestEnv::otherDatabaseFolder(const QString &name) const
{
    const QString folder = m_dir.filePath(name);
    // QFile::copy does not overwrite, so asking twice for the same name in one test ends the
    // program.
    if (!QDir().mkpath(folder) || !QFile::copy(templateDatabase(), folder + QStringLiteral("/inventory.db")))
        qFatal("database folder %s not made", qPrintable(folder));
    return folder;
}
Settings TestEnv::settings() const { return Settings(apppaths::settingsFile()); }

void TestEnv::setSetting(const QString &section, const QString &key, const QString &value) const
{
    if (!settings().file().writeString(section, key, value))
        qFatal("setting %s/%s not written", qPrintable(section), qPrintable(key));
}

TDMInventory &TestEnv::dm()
{
    if (!m_dm)
        startDataModule();
    return *m_dm;
}

TDMInventory &TestEnv::startDataModule()
{
    // Assigning alone would build the new module while the old one still lived; the reset makes
    // sure they never overlap. References taken from dm() earlier are invalid from here on.
    m_dm.reset();
    m_dm = std::make_unique<TDMInventory>();
    return *m_dm;
}

void TestEnv::stopDataModule() { m_dm.reset(); }

void withoutGeneralGroups(TDMInventory &dm)
{
    // Deletes all rows of both tables, so it has to run before the test adds groups or suppliers
    // of its own.
    for (const QString &table : {QStringLiteral("G5_kategori"), QStringLiteral("G3_supplier")}) {
        dm.exec(QStringLiteral("DELETE FROM %1").arg(table));
        // Deleting rows does not reset the numbering. SQLite keeps the last id in sqlite_sequence,
        // where removing the table's row restarts it at 1; the server needs the counter set on the
        // table itself.
        if (dm.db().driverName() == QLatin1String("QSQLITE"))
            dm.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table});
        else
            dm.exec(QStringLiteral("ALTER TABLE %1 AUTO_INCREMENT = 1").arg(table));
    }
}

namespace testmariadb {

namespace {

// Taken once for the program's whole run (tests/support/servertaking.h).
QString takeServer() { return servertaking::take(); }

QString address()
{
    static const QString server = takeServer();
    return server;
}

} // namespace

QString host() { return splitHostPort(address()).first; }
int port() { return splitHostPort(address()).second; }
QString user() { return qEnvironmentVariable("INVENTORY_TEST_DB_USER"); }
QString password() { return qEnvironmentVariable("INVENTORY_TEST_DB_PASSWORD"); }

namespace {

// Held until the program ends: the test programs share one server and run side by side.
void claimName(const QString &name)
{
    static QHash<QString, std::shared_ptr<QLockFile>> held;
    // Lower case, so that "Shop" and "shop" share one lock. A second claim by the same program
    // returns at once instead of waiting for its own lock.
    const QString key = name.toLower();
    if (held.contains(key))
        return;
    // QLockFile cannot be copied, so the hash holds it through a shared pointer.
    auto lock = std::make_shared<QLockFile>(
        QDir::temp().filePath(QStringLiteral("inventory-test-%1-%2-%3.lock").arg(host()).arg(port()).arg(key)));
    lock->setStaleLockTime(0);   // never stale by age; one of a program that died is taken over
    if (!lock->tryLock(10 * 60 * 1000))
        qFatal("test database %s stays in use by another test program", qPrintable(name));
    held.insert(key, lock);
}

bool named() { return !qEnvironmentVariable("INVENTORY_TEST_MARIADB").isEmpty(); }
bool markedPrivate() { return qEnvironmentVariable("INVENTORY_TEST_MARIADB_PRIVATE") == QLatin1String("1"); }

// Runs `statements` on the server as the test user, without a default database.
void administer(const QStringList &statements)
{
    // The guard stands before any connection is made, so no statement reaches a server that is not
    // marked private.
    if (!available())
        qFatal("refused to change databases: %s", qPrintable(unavailableReason()));
    const QString connection = QStringLiteral("testmariadb-admin");
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connection);
        admin.setHostName(host());
        admin.setPort(port());
        admin.setUserName(user());
        admin.setPassword(password());
        if (!admin.open())
            qFatal("test MariaDB not reachable: %s", qPrintable(admin.lastError().text()));
        QSqlQuery q(admin);
        for (const QString &sql : statements)
            if (!q.exec(sql))
                qFatal("test database statement failed: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        admin.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace

bool available() { return named() && markedPrivate(); }

QString unavailableReason()
{
    if (!named())
        return QStringLiteral("no test MariaDB server (INVENTORY_TEST_MARIADB is not set; run scripts/test)");
    return QStringLiteral("the MariaDB server %1 is not marked as the private test server "
                          "(INVENTORY_TEST_MARIADB_PRIVATE=1, set by scripts/test); the tests drop databases "
                          "and run only there")
        .arg(qEnvironmentVariable("INVENTORY_TEST_MARIADB"));
}

void dropDatabase(const QString &name)
{
    claimName(name);
    administer({QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name)});
}

namespace {

QSqlDatabase opened(const QString &connection, const QString &database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connection);
    db.setHostName(host());
    db.setPort(port());
    db.setUserName(user());
    db.setPassword(password());
    db.setDatabaseName(database);
    if (!db.open())
        qFatal("test database not opened: %s", qPrintable(db.lastError().text()));
    return db;
}

} // namespace

// The name is claimed before the drop; otherwise a test program running alongside could lose a
// database it is still using.
QSqlDatabase freshDatabase(const QString &name, const QString &connection)
{
    claimName(name);
    administer({QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name),
                QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE %2")
                    .arg(name, QString::fromLatin1(schema::PreferredTextCollation))});
    return opened(connection, name);
}

// Does not go through administer(), so it makes the private server check itself before it claims
// the name.
QSqlDatabase serverFor(const QString &name, const QString &connection)
{
    if (!available())
        qFatal("refused to change databases: %s", qPrintable(unavailableReason()));
    claimName(name);
    return opened(connection, QString());
}

} // namespace testmariadb
