#include "dminventory.h"

#include "apppaths.h"
#include "seams.h"
#include "settings.h"
#include "widgethelpers.h"
#include "xlsxexport.h"

#include <ddl.h>
#include <schema.h>
#include <textindex.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace {
TDMInventory *g_instance = nullptr;
const QString kDbFile = QStringLiteral("inventory.db");

// Rows that share a code keep its unique index from being built; the database still opens
// with every row. The user hears of it once per database and run, not at every reconnect.
void tellDuplicates(const QSqlDatabase &db, const QList<schema::DuplicateRows> &duplicates)
{
    static QSet<QString> told;
    const QString text = schema::duplicatesMessage(duplicates);
    const QString key = db.hostName() + QLatin1Char('|') + db.databaseName() + QLatin1Char('|') + text;
    if (text.isEmpty() || told.contains(key))
        return;
    told.insert(key);
    seams::warning(text, QStringLiteral("Peringatan"));
}
} // namespace

std::pair<QString, int> splitHostPort(const QString &hostPort, int defaultPort)
{
    const QString t = hostPort.trimmed();
    const int colon = t.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && !t.contains(QLatin1Char(']'))) {
        bool ok = false;
        const int port = t.mid(colon + 1).toInt(&ok);
        if (ok && port > 0 && port < 65536)
            return {t.left(colon), port};
    }
    return {t, defaultPort};
}

TDMInventory::TDMInventory(QObject *parent) : QObject(parent)
{
    g_instance = this;
    DataModuleCreate();
}

TDMInventory::~TDMInventory()
{
    DataModuleDestroy();
    if (QSqlDatabase::contains(QString::fromLatin1(ConnectionName))) {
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

bool TDMInventory::ConnectDatabase()
{
    closeShared();
    m_txDepth = 0;
    m_itemTextIndex = false;
    const QString name = QString::fromLatin1(ConnectionName);
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }

    QString error;
    // Only 0 and 1 choose a session; another value keeps the local session.
    const bool remote = SessionMode == 1;
    const bool ok = remote ? connectRemote(&error) : connectLocal(&error);
    if (!ok) {
        seams::error(error);
        return false;
    }

    try {
        const schema::UpgradeReport report = schema::ensureSchema(db(), m_dialect.backend(), schema::catalogue());
        for (const QString &f : report.failedIndexes)
            qWarning("index not built: %s", qPrintable(f));
        tellDuplicates(db(), report.duplicates);
        m_itemTextIndex = m_dialect.isSQLite() && schema::ensureItemTextIndex(db());
    } catch (const schema::DbError &e) {
        seams::error(QStringLiteral("Struktur database tidak dapat diperbarui.\r\nPesan kesalahan : ") + e.message());
    }

    for (SharedTable *t : sharedTables())
        if (!openShared(*t))
            break;
    Q_EMIT connected();
    return true;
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
    if (!QFileInfo::exists(file)) {
        // Never create an empty database by accident; a new one is made by --create-database.
        *error = QStringLiteral("Database \"%1\" tidak ditemukan.").arg(QDir::toNativeSeparators(file));
        return false;
    }
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(ConnectionName));
    d.setDatabaseName(file);
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500"));
    if (!d.open()) {
        *error = d.lastError().text();
        return false;
    }
    try {
        // The folder may be shared: no write-ahead log; every commit reaches the disk.
        schema::exec(d, QStringLiteral("PRAGMA journal_mode = DELETE"));
        schema::exec(d, QStringLiteral("PRAGMA synchronous = FULL"));
        // A page cache that holds the items of a large shop (64 MB instead of 2 MB): the
        // searches and the cashier's lookups then read memory, not the file, on each call.
        // Another computer's change still empties it, so sharing stays safe.
        schema::exec(d, QStringLiteral("PRAGMA cache_size = -65536"));
        schema::exec(d, QStringLiteral("ATTACH DATABASE ':memory:' AS memory"));
        // A file that is not a database fails here, not later in some form.
        schema::exec(d, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const schema::DbError &e) {
        *error = e.message();
        d.close();
        return false;
    }
    return true;
}

bool TDMInventory::connectRemote(QString *error)
{
    m_dialect = schema::SqlDialect(schema::Backend::MariaDB);
    const Settings s(AppFolder + QStringLiteral("Dravo 2010.ini"));
    const auto [host, port] = splitHostPort(RemoteHost);
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QString::fromLatin1(ConnectionName));
    d.setHostName(host);
    d.setPort(port);
    d.setDatabaseName(QString::fromLatin1(RemoteDatabaseName));
    d.setUserName(s.text(keys::RemoteUser));
    d.setPassword(s.secret(keys::RemotePassword));
    d.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
    const bool opened = d.open();
    d.setPassword(QString());
    if (!opened) {
        *error = d.lastError().text();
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
        schema::exec(d, QStringLiteral("SET NAMES utf8mb4"));
    } catch (const schema::DbError &e) {
        *error = e.message();
        d.close();
        return false;
    }
    return true;
}

bool TDMInventory::openShared(SharedTable &t)
{
    const QSqlDatabase d = db();
    try {
        schema::exec(d, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(t.name()));
    } catch (const schema::DbError &) {
        return true; // a table that cannot be opened stays closed; the start goes on
    }
    if (m_dialect.isSQLite()) {
        auto check = [&]() {
            QSqlQuery q = schema::exec(d, QStringLiteral("PRAGMA integrity_check(%1)").arg(t.name()));
            QStringList problems;
            while (q.next())
                if (q.value(0).toString() != QLatin1String("ok"))
                    problems << q.value(0).toString();
            return problems;
        };
        try {
            if (!check().isEmpty()) {
                // The part SQLite can rebuild without the user: the table's indexes.
                schema::exec(d, QStringLiteral("REINDEX %1").arg(t.name()));
                const QStringList left = check();
                if (!left.isEmpty()) {
                    seams::error(QStringLiteral("Tabel %1 rusak dan tidak dapat diperbaiki.\r\nPesan kesalahan : %2")
                                     .arg(t.name(), left.join(QStringLiteral("\r\n"))));
                    return false;
                }
            }
        } catch (const schema::DbError &e) {
            seams::error(QStringLiteral("Tabel %1 rusak dan tidak dapat diperbaiki.\r\nPesan kesalahan : %2")
                             .arg(t.name(), e.message()));
            return false;
        }
    }
    t.m_open = true;
    return true;
}

namespace {

// How long a save of a local database waits for the write lock that another program holds:
// several programs saving at once queue up for it, each holding it for a few milliseconds,
// and none of them should fail for having waited behind the others.
constexpr int WriterBusyTimeoutMs = 20000;

// A failure while taking back a failed transaction: the first error is the one to report.
void quietly(const std::function<void()> &step)
{
    try {
        step();
    } catch (const schema::DbError &) {
    }
}

} // namespace

void TDMInventory::transaction(const std::function<void()> &work)
{
    QSqlDatabase d = db();
    if (m_txDepth > 0) {
        const QString savepoint = QStringLiteral("sp%1").arg(m_txDepth);
        schema::exec(d, QStringLiteral("SAVEPOINT ") + savepoint);
        ++m_txDepth;
        try {
            work();
        } catch (...) {
            --m_txDepth;
            // A server that ended the whole transaction (a deadlock) has no savepoint left;
            // the owner's rollback follows either way.
            quietly([&] {
                schema::exec(d, QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
                schema::exec(d, QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
            });
            throw;
        }
        --m_txDepth;
        schema::exec(d, QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
        return;
    }
    if (!d.isOpen())
        throw schema::DbError(QStringLiteral("Database tidak terbuka"));

    const bool local = m_dialect.isSQLite();
    int readerTimeout = 0;
    const auto restoreTimeout = [&] {
        if (local)
            quietly([&] { schema::exec(d, QStringLiteral("PRAGMA busy_timeout = %1").arg(readerTimeout)); });
    };
    if (local) {
        readerTimeout = schema::scalar(d, QStringLiteral("PRAGMA busy_timeout")).toInt();
        schema::exec(d, QStringLiteral("PRAGMA busy_timeout = %1").arg(WriterBusyTimeoutMs));
        try {
            schema::exec(d, QStringLiteral("BEGIN IMMEDIATE"));
        } catch (...) {
            restoreTimeout();
            throw;
        }
    } else if (!d.transaction()) {
        throw schema::DbError::from(d.lastError());
    }
    const auto rollback = [&] {
        if (local)
            quietly([&] { schema::exec(d, QStringLiteral("ROLLBACK")); });
        else
            d.rollback();
        restoreTimeout();
    };

    m_txDepth = 1;
    try {
        work();
    } catch (...) {
        m_txDepth = 0;
        rollback();
        throw;
    }
    m_txDepth = 0;
    if (local) {
        try {
            schema::exec(d, QStringLiteral("COMMIT"));
        } catch (...) {
            rollback();
            throw;
        }
        restoreTimeout();
    } else if (!d.commit()) {
        const schema::DbError error = schema::DbError::from(d.lastError());
        rollback();
        throw error;
    }
}

QSqlQuery TDMInventory::exec(const QString &sql, const QVariantList &params) const
{
    return schema::exec(db(), sql, params);
}

QVariant TDMInventory::scalar(const QString &sql, const QVariantList &params) const
{
    return schema::scalar(db(), sql, params);
}

qint64 TDMInventory::insert(const QString &sql, const QVariantList &params) const
{
    return schema::insert(db(), sql, params);
}

void TDMInventory::ExportToExcel(const QAbstractItemModel *dataSet)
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
    QString error;
    bool ok = false;
    {
        // A command-line run has no cursor to show.
        std::optional<ui::WaitCursor> wait;
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            wait.emplace();
        ok = writeXlsx(path, *dataSet, &error);
    }
    if (!ok)
        seams::error(QStringLiteral("Data gagal diexport.\r\nPesan kesalahan : ") + error);
}
