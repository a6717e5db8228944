#include "shell/core/dminventory.h"

#include "shell/core/apppaths.h"
#include "shell/core/backup.h"
#include "shell/core/clusterappliers.h"
#include "shell/core/lockwaitaside.h"
#include "shell/core/networkfolder.h"
#include "shell/core/progress.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/startwork.h"
#include "shell/core/systemerrors.h"
#include "shell/core/upgradework.h"
#include "shell/core/waitcursor.h"
#include "shell/core/wholefile.h"
#include "shell/core/xlsxexport.h"

#include "schema/ddl.h"
#include "schema/namekey.h"
#include "schema/namekeys.h"
#include "schema/schema.h"
#include "schema/textindex.h"
#include "schema/version.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QTemporaryFile>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

namespace {
TDMInventory *g_instance = nullptr;
const QString kDbFile = QStringLiteral("inventory.db");
// How often a watched run's wait for another program's lock is told: locally, and on the
// server, whose lock wait counts in whole seconds.
constexpr int WaitReportMs = 250;
constexpr int ServerWaitReportMs = 1000;
// The window "Backup data" only writes backups: a backup is put back by the program's command.
const QString RestoreAdvice =
    QStringLiteral("Pulihkan dari backup terakhir dengan perintah \"inventory --restore-backup FILE.zip\" (tutup program "
                   "di semua komputer dahulu), atau hubungi teknisi.");

// A start message: the sentence the shop owner reads, then the engine's own words for the
// technician.
QString withEngineText(const QString &sentence, const QString &engineText)
{
    return sentence + QStringLiteral("\r\nPesan kesalahan : ") + engineText;
}

QString engineText(const QSqlError &e)
{
    const QString text = e.databaseText().trimmed();
    return text.isEmpty() ? e.driverText().trimmed() : text;
}

QString localOpenFailure(const QString &shownFile, const QSqlError &e)
{
    // SQLITE_CORRUPT and SQLITE_NOTADB: the file's pages are damaged or it is no database.
    const QString code = e.nativeErrorCode();
    if (code == QLatin1String("11") || code == QLatin1String("26"))
        return withEngineText(
            QStringLiteral("Database \"%1\" rusak dan tidak dapat dibuka. ").arg(shownFile) + RestoreAdvice, engineText(e));
    return withEngineText(QStringLiteral("Database \"%1\" tidak dapat dibuka.").arg(shownFile), engineText(e));
}

QString remoteOpenFailure(const QString &server, const QString &user, const QSqlError &e)
{
    // The server's and the client library's error numbers.
    const int code = e.nativeErrorCode().toInt();
    QString sentence;
    switch (code) {
    case 1045:   // access denied: user name or password
        sentence = QStringLiteral("Server database %1 menolak pengguna \"%2\": nama pengguna atau password salah. "
                                  "Periksa nama pengguna dan password server (RemoteUser dan RemotePassword) "
                                  "di file setting \"Dravo 2010.ini\".")
                       .arg(server, user);
        break;
    case 1044:   // no rights on the database
        sentence = QStringLiteral("Pengguna \"%2\" tidak mempunyai hak atas database \"%3\" di server %1. "
                                  "Minta pengelola server memberikan hak itu, atau periksa nama pengguna "
                                  "(RemoteUser) di file setting \"Dravo 2010.ini\".")
                       .arg(server, user, QString::fromLatin1(TDMInventory::RemoteDatabaseName));
        break;
    case 1049:   // unknown database
        sentence = QStringLiteral("Database \"%2\" tidak ada di server %1. Periksa alamat server (RemoteHost) "
                                  "di file setting \"Dravo 2010.ini\", atau buat database itu dengan "
                                  "\"inventory --create-database --remote\".")
                       .arg(server, QString::fromLatin1(TDMInventory::RemoteDatabaseName));
        break;
    case 2002: case 2003: case 2005: case 2006: case 2013:   // no server there, or no answer
        sentence = QStringLiteral("Server database %1 tidak dapat dihubungi. Periksa apakah server menyala dan "
                                  "alamatnya (RemoteHost) di file setting \"Dravo 2010.ini\" benar.")
                       .arg(server);
        break;
    default:
        sentence = QStringLiteral("Koneksi ke server database %1 gagal.").arg(server);
    }
    return withEngineText(sentence, engineText(e));
}


// How many of the engine's findings a message on a damaged database shows: the whole list,
// which can run to a hundred lines and more than a screen, goes into a log beside the file.
constexpr int ShownFindings = 5;

// SQLite's checks end after this many findings: a list that long is no whole list.
constexpr int CheckStopsAt = 100;

// A message on a damaged database `file`: `sentence`, the first of the engine's `findings`,
// and the log that holds them all, written afresh.
QString damageReport(const QString &file, const QString &sentence, const QStringList &findings)
{
    const QString log = damageLogFile(file);
    const bool stopped = findings.size() >= CheckStopsAt;
    const QString stoppedText = QStringLiteral("Pemeriksaan berhenti pada %1 temuan pertama; kerusakannya bisa lebih banyak.")
                                    .arg(findings.size());
    const QString logged = seams::clock().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char(' ')
                           + QDir::toNativeSeparators(file) + QLatin1Char('\n') + sentence + QStringLiteral("\n\n")
                           + findings.join(QLatin1Char('\n')) + QLatin1Char('\n')
                           + (stopped ? QStringLiteral("\n") + stoppedText + QLatin1Char('\n') : QString());
    QString failed;
    const bool written = wholefile::write(log, logged.toUtf8(), &failed);
    QStringList shown = findings.mid(0, ShownFindings);
    if (findings.size() > ShownFindings)
        shown << QStringLiteral("... dan %1 temuan lainnya").arg(findings.size() - ShownFindings);
    const QString where =
        !written ? QStringLiteral("Daftar lengkap hasil pemeriksaan tidak dapat ditulis ke file \"%1\": %2.")
                       .arg(QDir::toNativeSeparators(log), failed)
        : stopped ? stoppedText + QStringLiteral(" Daftar %1 temuan itu ada di file \"%2\".")
                                      .arg(findings.size())
                                      .arg(QDir::toNativeSeparators(log))
                  : QStringLiteral("Daftar lengkap hasil pemeriksaan (%1 temuan) ada di file \"%2\".")
                        .arg(findings.size())
                        .arg(QDir::toNativeSeparators(log));
    return withEngineText(sentence, shown.join(QStringLiteral("\r\n"))) + QStringLiteral("\r\n") + where;
}

// Why the start ends when the structure could not be brought up to the program's: every save
// would meet a column or table the program needs and the database lacks.
QString upgradeFailure(const schema::DbError &e)
{
    if (e.isFull())
        return withEngineText(
            QStringLiteral("Struktur database tidak dapat diperbarui: ruang penyimpanan database penuh. Data yang sudah "
                           "tersimpan tetap utuh, tetapi program tidak dapat bekerja dengan struktur lama dan ditutup. "
                           "Kosongkan ruang disk database (di server: minta pengelola server menambahnya), lalu jalankan "
                           "program lagi."),
            e.detail());
    return withEngineText(QStringLiteral("Struktur database tidak dapat diperbarui, sehingga program tidak dapat bekerja "
                                         "dengan database ini dan ditutup. Data yang sudah tersimpan tetap utuh. Atasi "
                                         "sebab di bawah ini (atau hubungi teknisi), lalu jalankan program lagi."),
                          e.message());
}

// What the start names of the stored rows (rows that share a code and keep its unique index
// from being built, rows the name keys take for one); the database still opens with every row.
// The user hears of it once per database and run, not at every reconnect.
void tellOnce(const QSqlDatabase &db, const QString &text)
{
    static QSet<QString> told;
    const QString key = db.hostName() + QLatin1Char('|') + db.databaseName() + QLatin1Char('|') + text;
    if (text.isEmpty() || told.contains(key))
        return;
    told.insert(key);
    seams::warning(text, QStringLiteral("Peringatan"));
}

void tellDuplicates(const QSqlDatabase &db, const QList<schema::DuplicateRows> &duplicates)
{
    tellOnce(db, schema::duplicatesMessage(duplicates));
}

// Whether SQLite may do `action` to database `database` of a connection whose file is
// damaged: everything but a change of the file itself.
int authorizeOnDamagedFile(void *, int action, const char *table, const char *, const char *database, const char *)
{
    return changesDatabaseFile(action, table, database) ? SQLITE_DENY : SQLITE_OK;
}

sqlite3 *sqliteHandle(const QSqlDatabase &d)
{
    const QVariant handle = d.driver() ? d.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// Makes every statement of the connection `d` that would change its database file fail.
bool refuseWritesToFile(const QSqlDatabase &d)
{
    sqlite3 *connection = sqliteHandle(d);
    return connection && sqlite3_set_authorizer(connection, authorizeOnDamagedFile, nullptr) == SQLITE_OK;
}

// What was saved beside the check before it found the file damaged stays in the write-ahead
// log at the close, instead of being copied into the damaged file.
void keepWriteAheadLog(const QSqlDatabase &d)
{
    if (sqlite3 *connection = sqliteHandle(d))
        sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

} // namespace

QStringList damageFound(const QSqlDatabase &db, const QString &pragma)
{
    try {
        QSqlQuery q = schema::exec(db, QStringLiteral("PRAGMA ") + pragma);
        QStringList problems;
        while (q.next())
            if (q.value(0).toString() != QLatin1String("ok"))
                problems << checkFindings(q.value(0).toString());
        return problems;
    } catch (const schema::DbError &e) {
        return {e.message()};
    }
}

QString damageLogFile(const QString &databaseFile)
{
    return QFileInfo(databaseFile).absoluteDir().filePath(QStringLiteral("inventory-rusak.log"));
}

QString localWriteProblem(const QString &file)
{
    // SQLite writes a journal file beside the database at every save: a folder that takes no
    // new file fails the first save, long after the start. The probe does what SQLite will do.
    const QFileInfo info(file);
    QTemporaryFile probe(info.absolutePath() + QStringLiteral("/inventory-XXXXXX.tmp"));
    if (!probe.open())
        return withEngineText(QStringLiteral("Folder database \"%1\" hanya dapat dibaca (read-only). Program perlu "
                                             "membuat file jurnal di folder itu setiap kali menyimpan data. Berikan "
                                             "hak tulis pada folder itu, lalu jalankan program lagi.")
                                  .arg(QDir::toNativeSeparators(info.absolutePath())),
                              systemerrors::translated(probe.errorString()));
    probe.close();
    // Opened for writing and closed again: the file is not changed.
    QFile db(file);
    if (!db.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return withEngineText(QStringLiteral("Database \"%1\" hanya dapat dibaca (read-only). Berikan hak tulis "
                                             "pada file itu, lalu jalankan program lagi.")
                                  .arg(QDir::toNativeSeparators(file)),
                              systemerrors::translated(db.errorString()));
    return {};
}

static bool clusterNodeReady(const QSqlDatabase &d);

TDMInventory::TDMInventory(QObject *parent) : QObject(parent)
{
    g_instance = this;
    // A statement outside a transaction that finds the server gone reopens the connection
    // and runs again; inside one, the transaction runs again (see transaction()).
    schema::setConnectionRepair([this](const QSqlDatabase &d) {
        if (d.connectionName() != QLatin1String(ConnectionName) || !m_dialect.overNetwork())
            return false;
        m_lost = true;
        return m_txDepth == 0 && reconnect();
    });
    // A cluster node cut off from its cluster cannot wait for the cluster's commits and
    // answers a read with a lock-wait timeout: that is a lost server, not a row another
    // workstation holds. The node is asked which it is.
    // A node that says itself it takes no work is told as such, in Indonesian.
    schema::setErrorReading([this](const QSqlDatabase &d, const schema::DbError &e) -> std::optional<schema::DbError> {
        if (!m_clusterNode || d.connectionName() != QLatin1String(ConnectionName) || !m_dialect.overNetwork())
            return std::nullopt;
        const bool saysNotReady = e.code() == 1047 || e.message().contains(QLatin1String("Not connected to Primary Component"),
                                                                           Qt::CaseInsensitive);
        if (!saysNotReady && (!e.isLockWaitTimeout() || clusterNodeReady(d)))
            return std::nullopt;
        return schema::DbError(withEngineText(NodeNotReadyText, e.message()), QString(), 1047);
    });
    DataModuleCreate();
}

TDMInventory::~TDMInventory()
{
    if (g_instance == this) {
        schema::setConnectionRepair({});
        schema::setErrorReading({});
    }
    DataModuleDestroy();
    if (QSqlDatabase::contains(QString::fromLatin1(ConnectionName))) {
        dropStatementCaches();
        QSqlDatabase::database(QString::fromLatin1(ConnectionName), false).close();
        QSqlDatabase::removeDatabase(QString::fromLatin1(ConnectionName));
    }
    if (g_instance == this)
        g_instance = nullptr;
}

TDMInventory *TDMInventory::instance() { return g_instance; }

QSqlDatabase TDMInventory::mainDb() { return g_instance ? g_instance->db() : QSqlDatabase(); }

std::vector<SharedTable *> TDMInventory::sharedTables()
{
    return {&tblNtJualGen, &tblSecurity, &tblPerusahaan, &tbllogo, &tblNtJualGen2, &tbljs, &tblcompany, &tbl_bremo};
}

void TDMInventory::DataModuleCreate()
{
    AppFolder = apppaths::appFolder();
    const Settings s(AppFolder + QStringLiteral("Dravo 2010.ini"));
    if (const QString unreadable = s.file().unreadableText(); !unreadable.isEmpty()) {
        seams::error(unreadable);
        return;
    }
    DbFolder = s.text(keys::Db);
    BackupFolder = s.text(keys::DbCadangan);
    PrivFolder = s.text(keys::Priv);
    AwalanNota = s.text(keys::AwalanNota);
    AwalanJurnal = s.text(keys::AwalanJurnal);
    SessionMode = s.integer(keys::Localremote);
    RemoteHost = s.text(keys::RemoteHost);
    LetakProg = s.text(keys::LetakProg);
    Cabang = s.integer(keys::Cabang);
    Cabetosa = s.integer(keys::Cabetosa);
    MyOn = s.integer(keys::MyOn);
    LoginLogKey = s.text(keys::MyLogQuorvin);
    Sirkulasi = s.integer(keys::Sirkulasi);
    KartuStok = s.integer(keys::KartuStok);
    RekapJual = s.integer(keys::RekapJual);
    ConnectDatabase();
}

void TDMInventory::DataModuleDestroy() { closeShared(); }

void TDMInventory::closeShared()
{
    for (SharedTable *t : sharedTables())
        t->m_open = false;
}

QSqlDatabase TDMInventory::db() const { return QSqlDatabase::database(QString::fromLatin1(ConnectionName), false); }

bool TDMInventory::isConnected() const
{
    return QSqlDatabase::contains(QString::fromLatin1(ConnectionName)) && db().isOpen();
}

const QString TDMInventory::NodeNotReadyText =
    QStringLiteral("Server database tidak dapat melayani: node cluster ini tidak tergabung dengan cluster-nya "
                   "(atau belum siap setelah bergabung kembali). Koneksi ke server database terputus; data yang "
                   "belum tersimpan TIDAK tersimpan. Silakan ulangi sebentar lagi.");

// Whether the cluster node of `d` takes work: joined to the primary part of its cluster and
// ready. Asked without the wait for the cluster's commits, which such a node cannot give (it
// answers a read with a lock-wait timeout instead); plain queries, never repaired.
static bool clusterNodeReady(const QSqlDatabase &d)
{
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 0")))
        return false;
    const auto status = [&](const QString &name) {
        return q.exec(QStringLiteral("SHOW STATUS LIKE '%1'").arg(name)) && q.next() ? q.value(1).toString() : QString();
    };
    const bool ready = status(QStringLiteral("wsrep_ready")).compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0
                       && status(QStringLiteral("wsrep_cluster_status")).compare(QLatin1String("Primary"), Qt::CaseInsensitive) == 0;
    q.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    return ready;
}

// Every lock wait of a save on the server ends after a few seconds, where the server's own wait
// is most of a minute: the save's one retry loop runs it again, and a till never stands still
// for another's lock (on a cluster, behind a node's applier that waits for a local till).
static QSqlError boundLockWaits(const QSqlDatabase &d)
{
    QSqlQuery q(d);
    return q.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(TDMInventory::ServerLockWaitSeconds))
               ? QSqlError()
               : q.lastError();
}

// On a Galera node a read waits until the node has applied every commit the cluster made before
// it, so that a save never decides on rows older than the last commit (a counter, a stock
// figure, a uniqueness check). A server that is no cluster node has nothing to wait for; a
// node that takes no work is refused as a lost server. `cluster`: whether it is a node.
// Plain queries: a connection being opened is not repaired by reconnecting it.
static QSqlError clusterReadsError(const QSqlDatabase &d, bool *cluster)
{
    *cluster = false;
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("SHOW VARIABLES LIKE 'wsrep_on'")))
        return q.lastError();
    if (!q.next() || q.value(1).toString().compare(QLatin1String("ON"), Qt::CaseInsensitive) != 0)
        return QSqlError();
    *cluster = true;
    if (!q.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1")))
        return q.lastError();
    if (!clusterNodeReady(d))
        return QSqlError(QString(), TDMInventory::NodeNotReadyText, QSqlError::ConnectionError, QStringLiteral("1047"));
    return QSqlError();
}

// The session every connection to the server works in: its names, the strict mode, the
// bounded lock waits and, on a cluster node, the reads that wait for the cluster's commits.
// `named`: whether the names and the mode were set; `cluster`: whether it is a node.
static QSqlError startServerSession(const QSqlDatabase &d, bool *named, bool *cluster)
{
    QSqlQuery names(d);
    *named = names.exec(QStringLiteral("SET NAMES utf8mb4")) && names.exec(QString::fromLatin1(schema::StrictSessionSql));
    if (!*named)
        return names.lastError();
    const QSqlError e = boundLockWaits(d);
    return e.isValid() ? e : clusterReadsError(d, cluster);
}

TDMInventory::ReaderOpener TDMInventory::readerOpener() const
{
    const QSqlDatabase main = db();
    if (!main.isOpen())
        throw schema::DbError(QStringLiteral("Database tidak terbuka"), QString(), schema::DbError::NotOpen);
    struct Where {
        QString driver, host, database, user, options;
        int port;
    };
    const Where where{main.driverName(), main.hostName(), main.databaseName(), main.userName(), main.connectOptions(),
                      main.port()};
    const bool server = m_dialect.overNetwork();
    QString password;
    if (server) {
        const Settings s(AppFolder + QStringLiteral("Dravo 2010.ini"));
        QString why;
        password = s.secret(keys::RemotePassword, &why);
        if (!why.isEmpty())
            throw schema::DbError(s.secretUnreadableText(keys::RemotePassword, why), QString(), schema::DbError::NotOpen);
    }
    return [where, server, password](const QString &name) {
        QSqlDatabase d = QSqlDatabase::addDatabase(where.driver, name);
        d.setHostName(where.host);
        d.setPort(where.port);
        d.setDatabaseName(where.database);
        d.setUserName(where.user);
        d.setConnectOptions(where.options);
        d.setPassword(password);
        const bool opened = d.open();
        d.setPassword(QString());
        if (!opened)
            throw schema::DbError::from(d.lastError());
        bool named = false;
        bool cluster = false;
        const QSqlError e = server ? startServerSession(d, &named, &cluster) : QSqlError();
        if (e.isValid())
            throw schema::DbError::from(e);
        // Never a write, whatever the reading's statement: the file stays the program's own.
        if (!server)
            schema::exec(d, QStringLiteral("PRAGMA query_only = 1"));
        return d;
    };
}

bool TDMInventory::reconnect()
{
    if (!m_dialect.overNetwork() || !QSqlDatabase::contains(QString::fromLatin1(ConnectionName)))
        return isConnected();
    m_lastReconnectMs = QDeadlineTimer::current().deadline();
    QSqlDatabase d = db();
    dropStatementCaches();
    d.close();
    m_txDepth = 0;
    m_streaming = false;
    m_changes.clear();
    const Settings s(AppFolder + QStringLiteral("Dravo 2010.ini"));
    QString why;
    d.setPassword(s.secret(keys::RemotePassword, &why));
    // Without its password the server would be asked with none, and its refusal read as a
    // wrong one.
    if (!why.isEmpty()) {
        d.setPassword(QString());
        m_lostText = s.secretUnreadableText(keys::RemotePassword, why);
        m_lost = true;
        return false;
    }
    const bool opened = d.open();
    d.setPassword(QString());
    if (!opened) {
        m_lostText.clear();
        m_lost = true;
        return false;
    }
    bool named = false;
    const QSqlError cluster = startServerSession(d, &named, &m_clusterNode);
    if (cluster.isValid()) {
        m_lostText = named ? cluster.databaseText() : QString();
        d.close();
        m_lost = true;
        return false;
    }
    m_lost = false;
    m_lostText.clear();
    return true;
}

bool TDMInventory::databaseOnline()
{
    if (!m_dialect.overNetwork())
        return isConnected();
    if (m_txDepth > 0)
        return !m_lost;
    if (m_lost || !isConnected()) {
        // Asking a server that does not answer takes up to the connect timeout: not at every
        // tick of the lamp.
        constexpr qint64 RetryMs = 5000;
        if (m_lastReconnectMs >= 0 && QDeadlineTimer::current().deadline() - m_lastReconnectMs < RetryMs)
            return false;
        return reconnect();
    }
    try {
        schema::exec(db(), QStringLiteral("SELECT 1"));
    } catch (const schema::DbError &) {
        return false;
    }
    return !m_lost;
}

void TDMInventory::dropStatementCaches()
{
    if (!QSqlDatabase::contains(QString::fromLatin1(ConnectionName)))
        return;
    if (QSqlDriver *driver = db().driver())
        qDeleteAll(driver->findChildren<QObject *>(Qt::FindDirectChildrenOnly));
}

bool TDMInventory::ConnectDatabase()
{
    closeShared();
    m_txDepth = 0;
    m_itemTextIndex = false;
    m_damage.clear();
    m_stopReason.clear();
    m_fileCheck.stop();
    m_fileCheckTaken = false;
    m_heldWrites.clear();
    m_lost = false;
    m_clusterNode = false;
    m_streaming = false;
    const QString name = QString::fromLatin1(ConnectionName);
    if (QSqlDatabase::contains(name)) {
        dropStatementCaches();
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }

    QString error;
    // What a backup of this user killed midway left (a copy, a server's password) goes, and
    // what a killed save of the settings left beside their file.
    backup::removeLeftovers();
    wholefile::removeLeftovers(QFileInfo(apppaths::settingsFile()).absolutePath());
    // Only 0 and 1 choose a session; another value keeps the local session.
    const bool remote = SessionMode == 1;
    const bool ok = remote ? connectRemote(&error) : connectLocal(&error);
    if (!ok) {
        seams::error(error);
        return false;
    }

    if (!m_damage.isEmpty()) {
        // Nothing of the start's upgrade goes into a damaged file.
        for (SharedTable *t : sharedTables())
            if (!openShared(*t))
                break;
        Q_EMIT connected();
        return true;
    }
    // A server lost during the upgrade (a cluster node that left its cluster meanwhile) is
    // opened again, through a proxy perhaps on a live node, and the upgrade goes on there.
    constexpr int UpgradeTries = 3;
    for (int attempt = 1;; ++attempt) {
        try {
            try {
                const schema::UpgradeReport report = schema::upgrade(db(), m_dialect.backend(), upgradework::stepsFor(*this));
                for (const QString &f : report.failedIndexes)
                    qWarning("index not built: %s", qPrintable(f));
                tellDuplicates(db(), report.duplicates);
            } catch (const schema::StepRefused &e) {
                // The rows to mend are named; the tables serve as they did before the step, and
                // what every start does on them still runs: the keys the lookups compare, the
                // receipt series of the workstation.
                seams::error(withEngineText(QStringLiteral("Struktur database tidak dapat diperbarui."), e.message()));
            }
            // Only a start that goes on changes the file's journal: a refused one (a later
            // program's database, an upgrade the disk took no room for) leaves it as it was.
            if (!remote && !setLocalJournal())
                return false;
            m_itemTextIndex = schema::ensureItemTextIndex(db(), m_dialect.backend());
            // Rows the keys take for one are named; the program works on with them.
            tellOnce(db(), schema::mendNameKeys(db(), m_dialect.backend()));
            startwork::run(*this);
        } catch (const schema::NewerDatabase &e) {
            return refuseDatabase(e.message());
        } catch (const schema::DbError &e) {
            if (e.isConnectionLost() && m_dialect.overNetwork()) {
                if (attempt < UpgradeTries && reconnect())
                    continue;
                seams::error(withEngineText(QStringLiteral("Koneksi ke server database terputus."), e.detail()));
                return false;
            }
            // An upgrade refused its writes into a file found damaged meanwhile: the damage is told.
            takeFileCheck();
            if (m_damage.isEmpty())
                return refuseDatabase(upgradeFailure(e));
        }
        break;
    }

    if (m_clusterNode)
        clusterappliers::tellAtStart(db());
    for (SharedTable *t : sharedTables())
        if (!openShared(*t))
            break;
    Q_EMIT connected();
    return true;
}

bool TDMInventory::refuseDatabase(const QString &reason)
{
    seams::error(reason);
    m_stopReason = reason;
    m_fileCheck.stop();
    closeShared();
    const QString name = QString::fromLatin1(ConnectionName);
    dropStatementCaches();
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    return false;
}

bool TDMInventory::connectLocal(QString *error)
{
    m_dialect = schema::SqlDialect(schema::Backend::SQLite);
    const QDir folder(DbFolder);
    if (DbFolder.isEmpty() || !folder.exists()) {
        *error = QStringLiteral("Folder database \"%1\" tidak ditemukan.").arg(DbFolder);
        return false;
    }
    const QString file = folder.filePath(kDbFile);
    const QString shown = QDir::toNativeSeparators(file);
    const QFileInfo info(file);
    if (!info.exists()) {
        // Never create an empty database by accident; a new one is made by --create-database.
        *error = QStringLiteral("Database \"%1\" tidak ditemukan.").arg(shown);
        return false;
    }
    if (info.size() == 0) {
        // What a lost or half-copied database leaves. SQLite would take it for a new one and
        // the schema step would fill it with empty tables, hiding the loss.
        *error = QStringLiteral("Database \"%1\" kosong (0 byte): isinya hilang atau belum selesai disalin. ").arg(shown)
                 + RestoreAdvice;
        return false;
    }
    // What a write of this program killed midway left beside the database (a restore's copy).
    wholefile::removeLeftovers(DbFolder);
    if (const QString problem = localWriteProblem(file); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(ConnectionName));
    d.setDatabaseName(file);
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(LocalBusyWaitMs));
    if (!d.open()) {
        *error = localOpenFailure(shown, d.lastError());
        return false;
    }
    // A database of an earlier version keyed names by indexes on it: its upgrade writes
    // through them until it drops them (schema/namekey.h).
    if (!schema::addNameKeyFunction(d)) {
        *error = QStringLiteral("Database \"%1\" tidak dapat dibuka.").arg(shown);
        d.close();
        return false;
    }
    {
        // A file that is not a database, or one whose first pages are damaged, fails here,
        // before anything is written to it.
        QSqlQuery probe(d);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            *error = localOpenFailure(shown, probe.lastError());
            probe = QSqlQuery();
            d.close();
            return false;
        }
    }
    // A page damaged anywhere else (a crash, a failing disk, a copy broken off) would take
    // every save written after it: the whole file is read, and nothing is written into it once
    // it is found damaged. A damaged file stays open for reading only, so that what it still
    // holds can be looked up, and takes no save. The reading grows with the shop's years, so it
    // runs beside the work: on this computer's disk the saves go in meanwhile and stop at its
    // first finding, on a network share (no write beside a reader there) the first save waits
    // for it; only a file whose journal mode the start must still set (which writes the file's
    // header) is read whole first.
    const bool onNetwork = networkfolder::isNetworkFolder(DbFolder);
    QString mode;
    try {
        mode = schema::scalar(d, QStringLiteral("PRAGMA journal_mode")).toString().toLower();
    } catch (const schema::DbError &) {
    }
    const bool checkedBeside =
        mode == (onNetwork ? QLatin1String("delete") : QLatin1String("wal"))
        && m_fileCheck.start(file, d, LocalBusyWaitMs, !onNetwork,
                             [this] { QMetaObject::invokeMethod(this, [this] { takeFileCheck(); }, Qt::QueuedConnection); });
    m_fileCheckTaken = !checkedBeside;
    const QStringList problems = checkedBeside ? QStringList() : damageFound(d);
    if (!problems.isEmpty()) {
        tellDamage(problems);
        // The windows' own work tables in memory stay writable.
        if (!refuseWritesToFile(d)) {
            *error = withEngineText(QStringLiteral("Database \"%1\" tidak dapat dibuka.").arg(shown), m_damage);
            d.close();
            return false;
        }
    }
    try {
        if (!m_damage.isEmpty()) {
            schema::exec(d, QStringLiteral("ATTACH DATABASE ':memory:' AS memory"));
            return true;
        }
        // Every commit reaches the disk; the journal is set once the start has decided to go on.
        schema::exec(d, QStringLiteral("PRAGMA synchronous = FULL"));
        // A page cache that holds the items of a large shop (64 MB instead of 2 MB): the
        // searches and the cashier's lookups then read memory, not the file, on each call.
        // Another computer's change still empties it, so sharing stays safe.
        schema::exec(d, QStringLiteral("PRAGMA cache_size = -65536"));
        schema::exec(d, QStringLiteral("ATTACH DATABASE ':memory:' AS memory"));
    } catch (const schema::DbError &e) {
        *error = withEngineText(QStringLiteral("Database \"%1\" tidak dapat dibuka.").arg(shown), e.message());
        d.close();
        return false;
    }
    return true;
}

bool TDMInventory::setLocalJournal()
{
    // On this computer's own disk the write-ahead log lets a till read its items while other
    // programs save; on a network share only the rollback journal works.
    try {
        schema::exec(db(), networkfolder::isNetworkFolder(DbFolder) ? QStringLiteral("PRAGMA journal_mode = DELETE")
                                                                    : QStringLiteral("PRAGMA journal_mode = WAL"));
    } catch (const schema::DbError &e) {
        return refuseDatabase(withEngineText(
            QStringLiteral("Database \"%1\" tidak dapat dibuka.").arg(QDir::toNativeSeparators(db().databaseName())), e.message()));
    }
    return true;
}

QString TDMInventory::damageText() const
{
    const QString shown = QDir::toNativeSeparators(db().databaseName());
    return QStringLiteral("Database \"%1\" rusak, sehingga program tidak menyimpan apa pun ke dalamnya. ").arg(shown)
           + RestoreAdvice;
}

void TDMInventory::tellDamage(const QStringList &problems)
{
    m_damage = damageText();
    seams::error(damageReport(db().databaseName(), m_damage, problems));
}

void TDMInventory::takeFileCheck()
{
    if (std::exchange(m_fileCheckTaken, true))
        return;
    std::optional<ui::WaitCursor> wait;
    if (m_fileCheck.running())
        wait.emplace();
    const QStringList problems = m_fileCheck.findings();
    wait.reset();
    // The check's connection guards every write already; the sentence tells why.
    if (!problems.isEmpty()) {
        keepWriteAheadLog(db());
        tellDamage(problems);
    }
    for (const std::function<void()> &write : std::exchange(m_heldWrites, {})) {
        if (!m_damage.isEmpty())
            break;
        try {
            write();
        } catch (const std::exception &e) {
            seams::error(QString::fromUtf8(e.what()));
        }
    }
}

void TDMInventory::writeByItself(const std::function<void()> &write)
{
    // Nothing goes into a file known damaged; its user was told why.
    if (!m_damage.isEmpty())
        return;
    if (!m_fileCheckTaken && (m_fileCheck.writesWait() || m_fileCheck.foundDamage())) {
        m_heldWrites.push_back(write);
        return;
    }
    write();
}

void TDMInventory::fileCheckBeforeSave()
{
    if (m_fileCheckTaken)
        return;
    if (m_fileCheck.foundDamage())
        throw schema::DbError(damageText());
    if (!m_fileCheck.writesWait()) {
        // Ended (its verdict is taken now) or reading beside the save, which goes in.
        if (!m_fileCheck.running())
            takeFileCheck();
        return;
    }
    // A save on a file that takes no write while it is read waits in the progress window,
    // where "Batal" gives it up.
    if (std::unique_ptr<core::Progress> progress = seams::startProgress(QStringLiteral("Pemeriksaan File Database"))) {
        core::ProgressStage stage(progress.get(), QStringLiteral("Menunggu pemeriksaan keutuhan file database selesai"));
        while (!m_fileCheck.waitForEnd(50))
            stage.update(0);
    }
    takeFileCheck();
}

bool TDMInventory::connectRemote(QString *error)
{
    m_dialect = schema::SqlDialect(schema::Backend::MariaDB);
    const Settings s(AppFolder + QStringLiteral("Dravo 2010.ini"));
    const auto [host, port] = splitHostPort(RemoteHost);
    const QString server = QStringLiteral("%1:%2").arg(host).arg(port);
    const QString user = s.text(keys::RemoteUser);
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QString::fromLatin1(ConnectionName));
    d.setHostName(host);
    d.setPort(port);
    d.setDatabaseName(QString::fromLatin1(RemoteDatabaseName));
    d.setUserName(user);
    QString why;
    d.setPassword(s.secret(keys::RemotePassword, &why));
    if (!why.isEmpty()) {
        d.setPassword(QString());
        *error = s.secretUnreadableText(keys::RemotePassword, why);
        return false;
    }
    // An update counts the rows it found, as SQLite does, not only the ones whose values it
    // changed: a guarded claim tells so how many rows it took.
    d.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;CLIENT_FOUND_ROWS"));
    const bool opened = d.open();
    d.setPassword(QString());
    if (!opened) {
        *error = remoteOpenFailure(server, user, d.lastError());
        return false;
    }
    try {
        // Statements name tables in the letter case the registry gives them; the server
        // must compare table names without regard to case, as the local database does.
        const int lower = schema::scalar(d, QStringLiteral("SELECT @@lower_case_table_names")).toInt();
        if (lower == 0) {
            *error = QStringLiteral("Server database harus dijalankan dengan lower_case_table_names=1.");
            d.close();
            return false;
        }
        // A node that takes no work now is a lost server: opened again, through a proxy the
        // connection may reach a live node; a few tries, a second apart.
        constexpr int NodeTries = 3;
        for (int attempt = 1;; ++attempt) {
            bool named = false;
            const QSqlError e = startServerSession(d, &named, &m_clusterNode);
            if (!e.isValid())
                break;
            const schema::DbError failure = schema::DbError::from(e);
            if (!named || !failure.isConnectionLost() || attempt >= NodeTries)
                throw failure;
            d.close();
            QThread::msleep(1000);
            d.setPassword(s.secret(keys::RemotePassword, &why));
            const bool again = why.isEmpty() && d.open();
            d.setPassword(QString());
            if (!again) {
                *error = why.isEmpty() ? remoteOpenFailure(server, user, d.lastError())
                                       : s.secretUnreadableText(keys::RemotePassword, why);
                return false;
            }
        }
    } catch (const schema::DbError &e) {
        *error = withEngineText(QStringLiteral("Koneksi ke server database %1 gagal.").arg(server), e.message());
        d.close();
        return false;
    }
    return true;
}

static QString unrepaired(const SharedTable &t)
{
    return QStringLiteral("Tabel %1 rusak dan tidak dapat diperbaiki.").arg(t.name());
}

bool TDMInventory::openShared(SharedTable &t)
{
    const QSqlDatabase d = db();
    try {
        schema::exec(d, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(t.name()));
    } catch (const schema::DbError &) {
        return true; // a table that cannot be opened stays closed; the start goes on
    }
    if (!m_dialect.overNetwork()) {
        auto check = [&]() { return damageFound(d, QStringLiteral("integrity_check(%1)").arg(t.name())); };
        // The damage was told already, and a file open for reading takes no repair.
        if (!m_damage.isEmpty()) {
            if (!check().isEmpty())
                return false;
            t.m_open = true;
            return true;
        }
        try {
            if (!check().isEmpty()) {
                // A table damaged with the file is the file's damage, told as such.
                takeFileCheck();
                if (!m_damage.isEmpty())
                    return false;
                // The part SQLite can rebuild without the user: the table's indexes.
                schema::exec(d, QStringLiteral("REINDEX %1").arg(t.name()));
                const QStringList left = check();
                if (!left.isEmpty()) {
                    seams::error(damageReport(d.databaseName(), unrepaired(t), left));
                    return false;
                }
            }
        } catch (const schema::DbError &e) {
            seams::error(damageReport(d.databaseName(), unrepaired(t), {e.message()}));
            return false;
        }
    }
    t.m_open = true;
    return true;
}

namespace {

// A failure while taking back a failed transaction: the first error is the one to report.
void quietly(const std::function<void()> &step)
{
    try {
        step();
    } catch (const schema::DbError &) {
    }
}

// A statement of the transaction's own frame on the server, never repaired by reconnecting:
// a lost connection there is the transaction's to handle.
void frameStatement(const QSqlDatabase &d, const QString &sql)
{
    QSqlQuery q(d);
    schema::countSent(d.driver(), schema::Sent::Text);
    if (!q.exec(sql))
        throw schema::errorOf(d, q.lastError());
}

bool commitOnServer(QSqlDatabase &d)
{
    schema::countSent(d.driver(), schema::Sent::Text);
    return d.commit();
}

// The savepoint a transaction on the server opens with: a transaction the server ended has
// none, whatever ran on the connection since.
const QString OwnSavepoint = QStringLiteral("sp0");

// Long work on a cluster node replicates every statement as a fragment of its own: a posting
// writes a group's rows statement by statement, and the first statement that writes a row
// locks it on every node from then on.
const QString StreamingText =
    QStringLiteral("SET SESSION wsrep_trx_fragment_unit = 'statements', wsrep_trx_fragment_size = 1");

const QString StreamedPartText =
    QStringLiteral("Data TIDAK tersimpan: sebagian dari proses ini gagal, maka seluruh proses dibatalkan.");

const QString EndedByServerText =
    QStringLiteral("Server database membatalkan transaksi ini karena bertabrakan dengan penyimpanan dari komputer lain.");

// Whether the server still holds the transaction this program opened. A cluster node that
// aborts a transaction for a write of another node (and a server that ends it otherwise) does
// not always tell the statement that comes next; the transaction's first savepoint is then
// gone. The error to run the whole work again by, or nothing while the transaction stands.
std::optional<schema::DbError> endedByServer(const QSqlDatabase &d)
{
    QSqlQuery q(d);
    schema::countSent(d.driver(), schema::Sent::Text);
    if (q.exec(QStringLiteral("RELEASE SAVEPOINT ") + OwnSavepoint))
        return std::nullopt;
    const schema::DbError e = schema::errorOf(d, q.lastError());
    if (e.isConnectionLost() || e.isDeadlock())
        return e;
    return schema::DbError(EndedByServerText + QStringLiteral("\r\nPesan kesalahan : ") + e.message(), QString(), 1213);
}

// Whether the work's failure already says what the retry loop needs (a deadlock, a cluster's
// abort, a lost connection) or is a stop the user asked for, which stays one.
bool toldAlready(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const core::Cancelled &) {
        return true;
    } catch (const schema::DbError &e) {
        return e.isDeadlock() || e.isConnectionLost();
    } catch (...) {
        return false;
    }
}

// Whether the work's failure is a stop its user asked for.
bool stoppedByUser(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const core::Cancelled &) {
        return true;
    } catch (...) {
        return false;
    }
}

// The first `most` words of a statement, up to its first "(": every write of a save is read
// here, and its head names the table.
QList<QStringView> headWords(const QString &sql, qsizetype most)
{
    QList<QStringView> words;
    words.reserve(most);
    const qsizetype end = sql.size();
    qsizetype at = 0;
    while (words.size() < most && at < end) {
        while (at < end && sql.at(at).isSpace())
            ++at;
        const qsizetype from = at;
        while (at < end && !sql.at(at).isSpace() && sql.at(at) != u'(')
            ++at;
        if (at > from)
            words << QStringView(sql).sliced(from, at - from);
        if (at < end && sql.at(at) == u'(')
            break;
    }
    return words;
}

// The change a statement given as text makes: its table (as written) and kind, read from the
// statement's head ("INSERT [OR x] INTO t", "REPLACE INTO t", "UPDATE t", "DELETE FROM t");
// no table for any other statement. Writes through the row writer and work that names its
// tables do not need it; it keeps the lists told of a statement that names none.
std::optional<core::ChangeNotice> statementChange(const QString &sql)
{
    // INSERT OR <x> INTO <table>: five words at most, read where they stand in the statement.
    const QList<QStringView> words = headWords(sql, 5);
    const auto is = [&](qsizetype i, QLatin1StringView keyword) {
        return i < words.size() && words.at(i).compare(keyword, Qt::CaseInsensitive) == 0;
    };
    const auto notice = [&](qsizetype at, core::ChangeKind kind) -> std::optional<core::ChangeNotice> {
        if (at >= words.size())
            return std::nullopt;
        QString table = words.at(at).toString();
        table.remove(QLatin1Char('`')).remove(QLatin1Char('"')).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (table.isEmpty())
            return std::nullopt;
        return core::ChangeNotice{table, kind, 0};
    };
    if (is(0, QLatin1StringView("INSERT"))) {
        const qsizetype into = is(1, QLatin1StringView("OR")) ? 3 : 1;
        return is(into, QLatin1StringView("INTO")) ? notice(into + 1, core::ChangeKind::Insert) : std::nullopt;
    }
    if (is(0, QLatin1StringView("REPLACE")))
        return is(1, QLatin1StringView("INTO")) ? notice(2, core::ChangeKind::Insert) : std::nullopt;
    if (is(0, QLatin1StringView("UPDATE")))
        return notice(1, core::ChangeKind::Update);
    if (is(0, QLatin1StringView("DELETE")))
        return is(1, QLatin1StringView("FROM")) ? notice(2, core::ChangeKind::Delete) : std::nullopt;
    return std::nullopt;
}

} // namespace

void TDMInventory::noteStatement(const QString &sql) const
{
    if (m_txDepth == 0)
        return;
    if (const std::optional<core::ChangeNotice> change = statementChange(sql))
        noteChange(change->table, change->kind);
}

void TDMInventory::noteChange(const QString &table, core::ChangeKind kind, qint64 id) const
{
    if (m_txDepth == 0 || table.isEmpty())
        return;
    // Rows of a long save come one table after another: the lower-case name of the last
    // notice serves again, without a new string for every row.
    const bool sameTable = !m_changes.isEmpty() && m_changes.constLast().table.compare(table, Qt::CaseInsensitive) == 0;
    core::ChangeNotice notice{sameTable ? m_changes.constLast().table : table.toLower(), kind, id};
    // Lines written one after another into one table without their keys say nothing more
    // than the first.
    if (!m_changes.isEmpty() && m_changes.constLast() == notice)
        return;
    m_changes.append(std::move(notice));
}

void TDMInventory::tellRemovedElsewhere(const QString &table, qint64 id)
{
    const core::ChangeNotices gone{{table.toLower(), core::ChangeKind::Delete, id}};
    QMetaObject::invokeMethod(
        this,
        [this, gone] {
            Q_EMIT changesCommitted(gone);
            Q_EMIT tablesChanged(core::changedTables(gone));
        },
        Qt::QueuedConnection);
}

void TDMInventory::transaction(const std::function<void()> &work, int lockWaitMs, bool longWork)
{
    QSqlDatabase d = db();
    if (m_txDepth > 0) {
        if (longWork) {
            m_longWork = true;
            streamFromHere();
        }
        const QString savepoint = QStringLiteral("sp%1").arg(m_txDepth);
        schema::exec(d, QStringLiteral("SAVEPOINT ") + savepoint);
        // What the savepoint's work marks goes with it when it is taken back.
        const qsizetype changesBefore = m_changes.size();
        ++m_txDepth;
        try {
            work();
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            --m_txDepth;
            m_changes.resize(changesBefore);
            // A streamed transaction taken back to a savepoint leaves the fragments it had
            // replicated on the other nodes, holding their rows, whether it then commits or
            // rolls back (MariaDB 10.11): the whole transaction goes instead.
            if (m_streaming) {
                transactionLost(failure, schema::DbError(StreamedPartText));
                throw;
            }
            // A long work its user stopped goes with its whole transaction, which the server
            // undoes behind a closed connection (below): taken back to the savepoint here, the
            // window would stand still for as long as the undoing takes.
            if (m_longWork && !m_dialect.transactionHoldsDatabase() && stoppedByUser(failure)) {
                transactionLost(failure, schema::DbError(core::CancelledText));
                throw;
            }
            try {
                schema::exec(d, QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
                schema::exec(d, QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
            } catch (const schema::DbError &gone) {
                // A server that ended the whole transaction (a deadlock, a cluster's abort, a
                // lost connection) has no savepoint left: the work before this part is gone
                // too, even when the owner's work catches this failure and goes on.
                transactionLost(failure, gone);
            }
            throw;
        }
        --m_txDepth;
        schema::exec(d, QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
        return;
    }
    // The server's own advice for a deadlock and a cluster's abort: run the transaction
    // again. A lock held past the server's lock wait is waited for once more only, and not
    // at all by work whose user is asked whether to try again.
    constexpr int Tries = 15;
    constexpr int LockWaitTries = 2;
    constexpr int PauseMs = 100;
    int lockWaits = 0;
    // A watched run (a long posting) on the server waits for another workstation's rows in
    // tries of a second, each the whole transaction, and tells its user of the wait between
    // them, where "Batal" stays alive, as long as its usual waits would have lasted. Its
    // statements run beside the windows, which take their events through every try.
    const bool toldWait = m_dialect.overNetwork() && lockWaitMs <= 0 && core::runWatched();
    std::optional<lockwait::EventsWhileWaiting> beside;
    if (toldWait)
        beside.emplace();
    QElapsedTimer waited;
    waited.start();
    qint64 waitBoundMs = -1;
    for (int attempt = 1;; ++attempt) {
        try {
            runTransaction(work, toldWait ? ServerWaitReportMs : lockWaitMs, longWork);
            return;
        } catch (const schema::DbError &e) {
            if (e.commitUnknown() || !m_dialect.overNetwork())
                throw;
            if (toldWait && e.isLockWaitTimeout()) {
                if (waitBoundMs < 0)
                    waitBoundMs = LockWaitTries * 1000
                                  * schema::scalar(d, QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).toLongLong();
                if (waited.elapsed() < waitBoundMs) {
                    core::reportWait(waited.elapsed());
                    // A try that only waited is no collision: it leaves the tries of those.
                    --attempt;
                    continue;
                }
                throw schema::DbError(ConflictText + QStringLiteral("\r\nPesan kesalahan : ") + e.message(), QString(), e.code());
            }
            const bool lockWait = e.isLockWaitTimeout() && lockWaitMs <= 0;
            if (e.isDeadlock() || lockWait) {
                if (attempt >= Tries || (lockWait && ++lockWaits >= LockWaitTries))
                    throw schema::DbError(ConflictText + QStringLiteral("\r\nPesan kesalahan : ") + e.message(),
                                          QString(), e.code());
                QThread::msleep(PauseMs);
                continue;
            }
            // Nothing of a transaction whose connection was lost before its commit is
            // stored: it runs again on the reopened connection.
            if (e.isConnectionLost() && attempt < Tries && reconnect())
                continue;
            // A connection that could not be opened again says why where the server told it
            // (a cluster node that takes no work).
            if (e.code() == schema::DbError::NotOpen && !m_lostText.isEmpty())
                throw schema::DbError(m_lostText, QString(), schema::DbError::NotOpen);
            throw;
        }
    }
}

void TDMInventory::streamFromHere()
{
    if (!m_clusterNode || m_streaming)
        return;
    // Marked before it is sent: the transaction's end sets the session back also when the
    // answer to it was lost.
    m_streaming = true;
    frameStatement(db(), StreamingText);
}

const QString TDMInventory::ConflictText =
    QStringLiteral("Data TIDAK tersimpan: penyimpanan ini berulang kali bertabrakan dengan penyimpanan dari komputer "
                   "lain. Silakan simpan lagi.");

void TDMInventory::transactionLost(const std::exception_ptr &failure, const schema::DbError &rollbackError)
{
    if (!m_lostTransaction) {
        try {
            std::rethrow_exception(failure);
        } catch (const schema::DbError &e) {
            m_lostTransaction = e;
        } catch (...) {
            m_lostTransaction = rollbackError;
        }
    }
    // What the owner's work runs after a failure it caught would otherwise be stored
    // statement by statement: it goes into a transaction that is never committed. On a server
    // the transaction runs without autocommit (see runTransaction()), which already keeps it
    // there; a new transaction would commit what ran since the server ended this one.
    if (m_dialect.transactionHoldsDatabase())
        quietly([&] { schema::exec(db(), QStringLiteral("BEGIN IMMEDIATE")); });
}

void TDMInventory::runTransaction(const std::function<void()> &work, int lockWaitMs, bool longWork)
{
    QSqlDatabase d = db();
    if (!d.isOpen())
        throw schema::DbError(QStringLiteral("Database tidak terbuka"), QString(), schema::DbError::NotOpen);
    if (m_txDepth == 0)
        fileCheckBeforeSave();
    if (!m_damage.isEmpty())
        throw schema::DbError(m_damage);

    const bool local = m_dialect.transactionHoldsDatabase();
    // A short wait applies to taking the lock only; the server's lock wait counts in whole
    // seconds.
    const bool shortWait = lockWaitMs > 0;
    QVariant usualWait;
    const auto restoreSession = [&] {
        if (std::exchange(m_streaming, false))
            quietly([&] { frameStatement(d, QStringLiteral("SET SESSION wsrep_trx_fragment_size = 0")); });
        if (!usualWait.isValid())
            return;
        if (local)
            quietly([&] { schema::exec(d, QStringLiteral("PRAGMA busy_timeout = %1").arg(usualWait.toInt())); });
        else
            quietly([&] { schema::exec(d, QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(usualWait.toInt())); });
        usualWait = QVariant();
    };
    if (local) {
        // A watched run (a long posting) takes the lock in short tries and tells its user of
        // the wait between them, where "Batal" stays alive, instead of one silent wait in
        // the engine that freezes the window.
        const bool toldWait = !shortWait && m_txDepth == 0 && core::runWatched();
        if (shortWait || toldWait) {
            usualWait = schema::scalar(d, QStringLiteral("PRAGMA busy_timeout"));
            schema::exec(d, QStringLiteral("PRAGMA busy_timeout = %1").arg(shortWait ? lockWaitMs : WaitReportMs));
        }
        try {
            QElapsedTimer waited;
            waited.start();
            for (;;) {
                try {
                    schema::exec(d, QStringLiteral("BEGIN IMMEDIATE"));
                    break;
                } catch (const schema::DbError &e) {
                    if (!toldWait || !e.isBusy() || waited.elapsed() >= LocalBusyWaitMs)
                        throw;
                    core::reportWait(waited.elapsed());
                }
            }
        } catch (...) {
            restoreSession();
            throw;
        }
        // A local database is held whole from here: the usual wait serves the commit, which
        // may have to wait for readers of a database on a network folder.
        restoreSession();
    } else {
        if (shortWait) {
            usualWait = schema::scalar(d, QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout"));
            schema::exec(d, QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(std::max(1, (lockWaitMs + 999) / 1000)));
        }
        // Without autocommit while the transaction lasts: a statement that runs after the server
        // ended the transaction unannounced (a cluster's abort) then waits in a transaction of
        // its own for this program's commit or rollback, instead of being stored by itself.
        // The savepoint tells before the commit whether the transaction is still the one
        // opened here.
        try {
            if (longWork)
                streamFromHere();
            frameStatement(d, QStringLiteral("SET autocommit = 0"));
            frameStatement(d, QStringLiteral("SAVEPOINT ") + OwnSavepoint);
        } catch (...) {
            quietly([&] { frameStatement(d, QStringLiteral("ROLLBACK")); });
            quietly([&] { frameStatement(d, QStringLiteral("SET autocommit = 1")); });
            restoreSession();
            throw;
        }
    }
    const auto rollback = [&] {
        if (local) {
            quietly([&] { schema::exec(d, QStringLiteral("ROLLBACK")); });
        } else {
            schema::countSent(d.driver(), schema::Sent::Text);
            d.rollback();
            quietly([&] { frameStatement(d, QStringLiteral("SET autocommit = 1")); });
        }
        restoreSession();
    };

    m_txDepth = 1;
    m_longWork = longWork;
    m_changes.clear();
    m_lostTransaction.reset();
    try {
        work();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        m_txDepth = 0;
        m_changes.clear();
        m_lostTransaction.reset();
        if (!local && std::exchange(m_longWork, false) && stoppedByUser(failure)) {
            // A long work stopped by its user has written much, which the server takes about
            // as long to undo as it took to write: the window would stand still meanwhile.
            // The connection is closed instead; the server undoes the work behind it (its rows
            // stay held until then, nothing of it is ever committed) while the program goes on
            // on a connection opened anew.
            reconnect();
            std::rethrow_exception(failure);
        }
        // A refusal or failure in a transaction the server had already ended was decided on
        // rows read outside it (a cluster's abort for another node's write of the same
        // rows): the whole work runs again.
        const std::optional<schema::DbError> ended = local || toldAlready(failure) ? std::nullopt : endedByServer(d);
        rollback();
        if (ended)
            throw *ended;
        std::rethrow_exception(failure);
    }
    m_txDepth = 0;
    if (const std::optional<schema::DbError> lost = std::exchange(m_lostTransaction, std::nullopt)) {
        m_changes.clear();
        rollback();
        throw *lost;
    }
    if (!local)
        if (const std::optional<schema::DbError> ended = endedByServer(d)) {
            m_changes.clear();
            rollback();
            throw *ended;
        }
    const core::ChangeNotices changed = std::exchange(m_changes, {});
    if (local) {
        try {
            schema::exec(d, QStringLiteral("COMMIT"));
        } catch (...) {
            rollback();
            throw;
        }
        restoreSession();
    } else if (!commitOnServer(d)) {
        const schema::DbError error = schema::errorOf(d, d.lastError());
        rollback();
        if (error.isConnectionLost()) {
            m_lost = true;
            throw error.asCommitUnknown();
        }
        throw error;
    } else {
        quietly([&] { frameStatement(d, QStringLiteral("SET autocommit = 1")); });
        restoreSession();
    }
    if (!changed.isEmpty()) {
        Q_EMIT changesCommitted(changed);
        Q_EMIT tablesChanged(core::changedTables(changed));
    }
}

QSqlQuery TDMInventory::exec(const QString &sql, const QVariantList &params) const
{
    noteStatement(sql);
    return schema::exec(db(), sql, params);
}

QVariant TDMInventory::scalar(const QString &sql, const QVariantList &params) const
{
    return schema::scalar(db(), sql, params);
}

qint64 TDMInventory::insert(const QString &sql, const QVariantList &params) const
{
    noteStatement(sql);
    return schema::insert(db(), sql, params);
}

void TDMInventory::ExportToExcel(QAbstractItemModel *dataSet, const XlsxColumns &columns)
{
    if (!dataSet)
        return;
    if (dataSet->rowCount() == 0) {
        seams::warning(QStringLiteral("Tidak ada data yang akan diexport"), QStringLiteral("Informasi"));
        return;
    }
    QString path = seams::fileDialogs().saveFileName(QStringLiteral("Export ke Excel"), QString(),
                                                     QStringLiteral("File Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xlsx");
    XlsxResult written;
    {
        const ui::WaitCursor wait;
        written = writeXlsx(path, *dataSet, columns);
    }
    if (!written.ok) {
        seams::error(withEngineText(QStringLiteral("Data gagal diexport."), written.error));
        return;
    }
    if (written.cutTexts > 0)
        seams::warning(QStringLiteral("Data sudah diexport ke \"%1\", tetapi %2 isian teks lebih panjang dari %3 karakter "
                                      "(batas satu sel Excel) dan dipotong.")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(written.cutTexts)
                           .arg(QLocale(QLocale::Indonesian).toString(XlsxCellTextLimit)),
                       QStringLiteral("Informasi"));
}
