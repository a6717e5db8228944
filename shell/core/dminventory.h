#pragma once
// The data module: owner of the connection to database "Inventory", the tables every
// subsystem shares, the remote online-data connection and the values read once at start
// from the settings file. Created before any window, destroyed last.

#include "shell/core/appsettings.h"
#include "shell/core/changenotice.h"
#include "shell/core/filecheck.h"
#include "shell/core/hostport.h"
#include "shell/core/onlineconnection.h"
#include "shell/core/xlsxexport.h"

#include "schema/dialect.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

class QAbstractItemModel;
namespace core {
class DbContext;
}

// A table the data module keeps open for the whole run.
class SharedTable {
public:
    explicit SharedTable(QString name) : m_name(std::move(name)) {}
    const QString &name() const { return m_name; }
    bool isOpen() const { return m_open; }

private:
    friend class TDMInventory;
    QString m_name;
    bool m_open = false;
};

class TDMInventory : public QObject {
    Q_OBJECT
public:
    static constexpr const char *ConnectionName = "Inventory";
    static constexpr const char *RemoteDatabaseName = "LOCO";
    // How long a statement on the local database waits for a lock another program of this
    // computer holds before it fails: longer than the longest save. With the write-ahead
    // log a read never waits for a save; a save waits behind the others saving at once.
    static constexpr int LocalBusyWaitMs = 30000;
    // How long a statement on the server waits for a row another workstation holds before
    // its transaction runs again (see transaction()).
    static constexpr int ServerLockWaitSeconds = 5;

    // Runs DataModuleCreate: reads the settings, then connects.
    explicit TDMInventory(QObject *parent = nullptr);
    ~TDMInventory() override;

    // The single instance of the running program (nullptr before creation).
    static TDMInventory *instance();
    // DBMain of the single instance, or an invalid connection when there is none (a statement
    // on it fails with an error instead of crashing).
    static QSqlDatabase mainDb();

private:
    // Declared before the names below that refer to it.
    core::AppSettings m_settings;

public:
    // Values read once at start from "Dravo 2010.ini", as the logic reads them.
    const core::AppSettings &settings() const { return m_settings; }
    // The same values under their old names; setting one changes what settings() holds.
    QString &AppFolder = m_settings.appFolder;
    QString &DbFolder = m_settings.dbFolder;
    QString &BackupFolder = m_settings.backupFolder;
    QString &PrivFolder = m_settings.privFolder;
    QString &AwalanNota = m_settings.receiptPrefix;
    QString &AwalanJurnal = m_settings.journalPrefix;
    int &SessionMode = m_settings.sessionMode;
    QString &RemoteHost = m_settings.remoteHost;
    QString &LetakProg = m_settings.printFolder;
    int &Cabang = m_settings.branch;
    int &Cabetosa = m_settings.branchOnline;
    int &MyOn = m_settings.online;
    QString &LoginLogKey = m_settings.loginLogKey;
    int &Sirkulasi = m_settings.circulation;
    int &KartuStok = m_settings.stockCard;
    int &RekapJual = m_settings.salesSummary;

    // The shared tables, in the order they are opened.
    SharedTable tblNtJualGen{QStringLiteral("G8_NtJualGen")};
    SharedTable tblSecurity{QStringLiteral("G1_Op")};
    SharedTable tblPerusahaan{QStringLiteral("G1_X")};
    SharedTable tbllogo{QStringLiteral("G1_logo")};
    SharedTable tblNtJualGen2{QStringLiteral("G1_bonus")};
    SharedTable tbljs{QStringLiteral("glsetting")};
    SharedTable tblcompany{QStringLiteral("G1_Company")};
    SharedTable tbl_bremo{QStringLiteral("gl_setting_new")};
    std::vector<SharedTable *> sharedTables();

    // The remote online-data connection; connected by the forms that need it.
    OnlineConnection ZConnection1;

    void DataModuleCreate();
    // (Re)makes the connection and opens the shared tables. False when the database could
    // not be connected; the user has been shown why.
    bool ConnectDatabase();
    void DataModuleDestroy();
    // Export of a list window's rows to a spreadsheet; `dataSet` nullptr means "not open".
    // Reads every row of an SQL model, not only those it has fetched for the grid; `columns`
    // is what the list says of its columns (xlsxexport.h).
    void ExportToExcel(QAbstractItemModel *dataSet, const XlsxColumns &columns = {});

    // DBMain: the connection every statement and transaction of the system runs on.
    QSqlDatabase db() const;
    bool isConnected() const;
    // Reopens the connection to the server after it was lost (the server restarted, the
    // network dropped it): statements prepared and kept on the old connection are dropped,
    // the password is read again from the settings. False when the server still does not
    // answer; the next statement tries again. A local session has nothing to reopen.
    bool reconnect();
    // What opens, on the thread that calls it, a connection of its own named `name` to this
    // session's database, in the session's settings: a long read beside the windows' thread
    // (shell/core/asideread.h). Made on the program's thread, it holds all it needs; the
    // caller closes and removes the connection. Both throw schema::DbError when it cannot be
    // opened.
    using ReaderOpener = std::function<QSqlDatabase(const QString &name)>;
    ReaderOpener readerOpener() const;
    // Whether the database answers, for the online lamp: the server is asked (and a lost
    // connection reopened, at most once every few seconds); a local database always answers.
    bool databaseOnline();
    const schema::SqlDialect &dialect() const { return m_dialect; }
    const schema::TableNames &names() const { return schema::tableNames(); }
    // The local database's trigram index over item codes and names, which the "contains"
    // searches use to narrow their candidates.
    bool hasItemTextIndex() const { return m_itemTextIndex; }
    // Why the local database takes no save: its file was found damaged at the start, so it
    // is open for reading only. Empty while it can be written.
    const QString &damage() const { return m_damage; }
    // Runs a write the program makes by itself (a usage count), never waiting for the start's
    // whole-file check: where the file takes no write before the check's end, the write is
    // held and made then, on this thread; into a file found damaged it is never made.
    void writeByItself(const std::function<void()> &write);
    // Why the program cannot work on its database and ends at the start, as its user was told:
    // the database was upgraded past this program's last step by a later program, or its
    // upgrade failed and left a structure the program cannot use. Nothing was written, and the
    // connection is closed. Empty while the program may go on.
    const QString &stopReason() const { return m_stopReason; }

    // Runs `work` in a transaction: starts one unless one is open, commits when `work`
    // returns, rolls back on any exception and passes the exception on. Inside it no failed
    // statement runs again by itself. On the server, a transaction chosen as a deadlock's
    // victim or aborted by a cluster runs again from the start (up to 15 times, 100 ms
    // apart; then it fails with ConflictText), as does one whose statement waited too long
    // for a lock (ServerLockWaitSeconds; once more, when `lockWaitMs` is not given), and one
    // whose connection was lost before it committed, once the connection is reopened; `work` must therefore read
    // everything it needs afresh. A connection lost during the commit itself throws a DbError
    // whose commitUnknown() is set: the caller has to look up whether its rows were stored. On SQLite the
    // transaction takes the write lock at its start (BEGIN IMMEDIATE), so two programs never
    // both read a uniqueness check or a counter and then both write; it waits for the lock
    // as long as any statement does (LocalBusyWaitMs). Work started inside an open
    // transaction runs in a savepoint of it: an exception takes back what that work wrote,
    // then passes on. `lockWaitMs` (above 0) shortens the wait for what another workstation
    // holds, for work whose user is asked whether to try again rather than kept waiting; it
    // does not apply to work inside an open transaction. `longWork` (a posting of many
    // documents) runs, on a Galera cluster node, with streaming replication for the
    // transaction alone (the open one, when it runs inside one): each statement is certified
    // as it is written, and its rows are from then on locked on every node, so the tills'
    // writes wait for the commit instead of aborting the long work at its end. A part of
    // such a transaction that throws is not taken back to its savepoint: the whole
    // transaction is, even when the owner's work goes on. A long work its user stopped
    // (core::Cancelled) leaves its undoing to the server: the connection is closed, not rolled
    // back, and opened anew. Elsewhere it changes nothing.
    void transaction(const std::function<void()> &work, int lockWaitMs = 0, bool longWork = false);
    // The failure of a save that collided with other workstations' saves at every try.
    static const QString ConflictText;
    // What a statement meets on a cluster node cut off from the rest of its cluster (or not
    // yet joined to it): the server is as good as lost; the engine's own text follows it.
    static const QString NodeNotReadyText;
    bool inTransaction() const { return m_txDepth > 0; }
    // The connection is to a node of a Galera cluster (wsrep_on), as read at the last connect.
    bool isClusterNode() const { return m_clusterNode; }
    // Records a change of `table` by the open transaction (its row `id` when known, else 0):
    // the outermost commit tells the open lists through changesCommitted(); a rollback, or
    // the savepoint that took the work back, drops it. Outside a transaction nothing is kept.
    // Every write path records its own changes: the row writer does, and so do the statement
    // shortcuts below for the INSERT, UPDATE or DELETE they run.
    void noteChange(const QString &table, core::ChangeKind kind, qint64 id = 0) const;
    // Rows of `table` changed, which ones not said.
    void touch(const QString &table) { noteChange(table, core::ChangeKind::Update); }
    // A row of `table` that another workstation removed, found gone by a save or a delete of
    // this program: the open lists read again, told as after a commit (the deleting one was
    // the other's), once the events run on after the save's end.
    void tellRemovedElsewhere(const QString &table, qint64 id);

    // Shortcuts to the statement helpers on DBMain. A write through them (INSERT INTO x,
    // UPDATE x, DELETE FROM x) inside a transaction records its table and kind itself.
    QSqlQuery exec(const QString &sql, const QVariantList &params = {}) const;
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;
    qint64 insert(const QString &sql, const QVariantList &params = {}) const;

Q_SIGNALS:
    void connected();
    // After the outermost commit: what the committed work changed, in the order it was
    // recorded. A rollback tells nothing.
    void changesCommitted(const core::ChangeNotices &changes);
    // The same commit's tables (lower case), for listeners that need no more.
    void tablesChanged(const QSet<QString> &tables);

private:
    bool connectLocal(QString *error);
    // The local file's journal: the write-ahead log on this computer's disk, the rollback
    // journal on a share. False, the database refused, when it cannot be set.
    bool setLocalJournal();
    bool connectRemote(QString *error);
    // Opens one shared table; false ends the connect step (a damage that cannot be repaired).
    bool openShared(SharedTable &t);
    void closeShared();
    // Tells `reason`, closes the connection and keeps the reason (stopReason()); false.
    bool refuseDatabase(const QString &reason);

    schema::SqlDialect m_dialect;
    void runTransaction(const std::function<void()> &work, int lockWaitMs, bool longWork);
    // A part of the open transaction failed and its savepoint was gone with the whole
    // transaction: the owner takes everything back and fails with the part's error.
    void transactionLost(const std::exception_ptr &failure, const schema::DbError &rollbackError);
    std::optional<schema::DbError> m_lostTransaction;
    // Records the change a statement given as text makes, read from its head.
    void noteStatement(const QString &sql) const;
    friend class core::DbContext;
    // Statement caches kept on the connection's driver end with the connection.
    void dropStatementCaches();

    bool m_lost = false;
    // Why the last reconnect found the server unable to work, where it said so; else empty.
    QString m_lostText;
    qint64 m_lastReconnectMs = -1;
    // The connection is to a Galera node (wsrep_on), read at every connect.
    bool m_clusterNode = false;
    // The open transaction replicates as it goes, from the first long work in it on: the
    // outermost transaction sets the session back at its end.
    bool m_streaming = false;
    // The open transaction holds a long work (transaction()'s `longWork`, also in a part of it).
    bool m_longWork = false;
    void streamFromHere();

    int m_txDepth = 0;
    // What the open transaction changed; recorded through const paths, hence mutable.
    mutable core::ChangeNotices m_changes;
    bool m_itemTextIndex = false;
    QString m_damage;
    QString m_stopReason;
    // The local file read whole beside the start; its verdict is taken once, when it ends, or
    // by the first save that must wait for it.
    FileCheck m_fileCheck;
    bool m_fileCheckTaken = false;
    // Waits for the check's end (the start's steps on a file found damaged) and takes its verdict.
    void takeFileCheck();
    // What the first save asks of the check: nothing while it reads beside the save; a refusal
    // once it found damage; its end where the file takes no write beside it.
    void fileCheckBeforeSave();
    void tellDamage(const QStringList &problems);
    QString damageText() const;
    // The program's own writes held until the check ends.
    std::vector<std::function<void()>> m_heldWrites;
};

// What SQLite's check `pragma` ("quick_check" reads every page of the file, "integrity_check"
// also each index against its table, "integrity_check(t)" one table) finds wrong in `db`;
// empty for a whole database; one finding a line. A check the damage stops is one finding,
// the engine's words.
QStringList damageFound(const QSqlDatabase &db, const QString &pragma = QStringLiteral("quick_check"));

// Where the start writes everything the check of a damaged local database `databaseFile`
// found (the message shows the first findings): a log beside the database, written whole.
QString damageLogFile(const QString &databaseFile);

// Why a local database file cannot be written (its folder takes no new file, so SQLite cannot
// write its journal, or the file itself is read-only), as the message the start shows; empty
// when it can. Changes nothing.
QString localWriteProblem(const QString &file);

