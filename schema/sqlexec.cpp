#include "schema/sqlexec.h"

#include <QSqlDriver>
#include <QSqlError>
#include <atomic>
#include <cmath>
#include <utility>

namespace schema {

const QString DbError::BusyText =
    QStringLiteral("Database sedang dipakai program lain lebih lama dari batas tunggu, jadi perintah ini tidak "
                   "dijalankan. Silakan ulangi sebentar lagi.");

const QString DbError::ConnectionLostText =
    QStringLiteral("Koneksi ke server database terputus, jadi perintah ini tidak selesai: yang belum tersimpan TIDAK "
                   "tersimpan, data yang sudah tersimpan tetap ada di server. Silakan ulangi setelah koneksi kembali.");

const QString DbError::FullText =
    QStringLiteral("Ruang penyimpanan database penuh, jadi perintah ini tidak dijalankan: tidak ada yang disimpan, data "
                   "yang sudah tersimpan tetap utuh. Kosongkan ruang disk (di server: minta pengelola server menambahnya), "
                   "lalu ulangi.");

static const QString NotANumberText = QStringLiteral("Nilai yang bukan angka (tak hingga atau NaN) tidak dapat disimpan");

static QString errorText(const QSqlError &e)
{
    QString text = e.databaseText().trimmed();
    const QString driver = e.driverText().trimmed();
    if (text.isEmpty())
        text = driver;
    return text.isEmpty() ? QStringLiteral("Kesalahan basis data tidak dikenal") : text;
}

static QString duplicateKeyOf(const QSqlError &e)
{
    const QString text = e.databaseText().trimmed();
    // MariaDB, error 1062: "Duplicate entry 'K001' for key 'ux_g5_barang_kode_ci'" (MySQL puts
    // the table before the key's name).
    if (e.nativeErrorCode() == QLatin1String("1062")) {
        static const QString forKey = QStringLiteral(" for key '");
        const qsizetype at = text.lastIndexOf(forKey);
        if (at < 0 || !text.endsWith(QLatin1Char('\'')))
            return QString();
        const QString key = text.mid(at + forKey.size()).chopped(1);
        return key.mid(key.lastIndexOf(QLatin1Char('.')) + 1);
    }
    // SQLite: "UNIQUE constraint failed: index 'name'" for an index on expressions,
    // "UNIQUE constraint failed: table.a, table.b" for one on plain columns.
    static const QString failed = QStringLiteral("UNIQUE constraint failed: ");
    if (!text.startsWith(failed))
        return QString();
    const QString rest = text.mid(failed.size());
    static const QString index = QStringLiteral("index '");
    if (rest.startsWith(index) && rest.endsWith(QLatin1Char('\'')))
        return rest.mid(index.size()).chopped(1);
    return rest;
}

DbError DbError::from(const QSqlError &error)
{
    const int code = error.nativeErrorCode().toInt();
    DbError e(errorText(error), duplicateKeyOf(error), code);
    const QString sentence = e.isBusy() ? BusyText
                             : e.isConnectionLost() ? ConnectionLostText
                             : e.isFull() ? FullText
                                          : QString();
    if (!sentence.isEmpty()) {
        e.m_detail = e.m_message;
        e.m_message = sentence + QStringLiteral("\r\nPesan kesalahan : ") + e.m_message;
    }
    return e;
}

bool DbError::isFull() const
{
    // SQLITE_FULL, also at a commit, whose error Qt hands over without the number; the
    // server's "The table '...' is full" and "Disk full (...)".
    return m_code == 13 || m_code == 1114 || m_code == 1021
           || m_message.contains(QLatin1String("database or disk is full"), Qt::CaseInsensitive);
}

bool DbError::isBusy() const
{
    // SQLITE_BUSY and SQLITE_LOCKED; the server's error numbers start at 1000.
    return (m_code == 5 || m_code == 6) && m_message.contains(QLatin1String("locked"), Qt::CaseInsensitive);
}

bool DbError::isConnectionLost() const
{
    switch (m_code) {
    case NotOpen:
    case 1053:   // the server is shutting down
    case 1927:   // the connection was killed
    case 2006:   // the server has gone away
    case 2013:   // lost connection during a statement
    case 2055:   // lost connection, with the system error
    case 4031:   // disconnected by the server for inactivity
    case 1047:   // a cluster node not yet (or no longer) ready: "WSREP has not yet prepared node ..."
        return true;
    default:
        // A cluster node cut off from the rest of its cluster says so in its message, under
        // more than one number.
        return m_message.contains(QLatin1String("Not connected to Primary Component"), Qt::CaseInsensitive);
    }
}

namespace {

ConnectionRepair &connectionRepair()
{
    static ConnectionRepair repair;
    return repair;
}

ErrorReading &errorReading()
{
    static ErrorReading reading;
    return reading;
}

thread_local PreparedRunner t_runner = nullptr;

QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantList &params, bool forwardOnly)
{
    if (!db.isOpen())
        throw DbError(QStringLiteral("Database tidak terbuka"), QString(), DbError::NotOpen);
    QSqlQuery q(db);
    q.setForwardOnly(forwardOnly);
    countSent(db.driver(), Sent::Prepare);
    if (!q.prepare(sql))
        throw errorOf(db, q.lastError());
    bindValues(q, params);
    countSent(db.driver(), Sent::Run);
    if (!execPrepared(q))
        throw errorOf(db, q.lastError());
    return q;
}

// Runs the statement; a statement outside a transaction on a connection the server dropped
// runs again on the reopened one (inside a transaction the whole transaction has to run again).
QSqlQuery runRepairing(const QSqlDatabase &db, const QString &sql, const QVariantList &params, bool forwardOnly)
{
    try {
        return run(db, sql, params, forwardOnly);
    } catch (const DbError &e) {
        const ConnectionRepair repair = connectionRepair();
        if (!e.isConnectionLost() || !repair || !repair(db))
            throw;
    }
    return run(db, sql, params, forwardOnly);
}

// Names enough for the statements a save keeps (a few rows a statement of up to 999 values),
// made once; a longer statement makes the rest.
constexpr int KeptNames = 1000;

const QString &keptName(int i)
{
    static const QList<QString> names = [] {
        QList<QString> list;
        list.reserve(KeptNames);
        for (int n = 0; n < KeptNames; ++n)
            list << QStringLiteral(":v") + QString::number(n);
        return list;
    }();
    return names.at(i);
}

std::atomic<qint64> sentStatements{0};
std::atomic<qint64> sentCommands{0};

} // namespace

bool execPrepared(QSqlQuery &query) { return t_runner ? t_runner(query) : query.exec(); }

PreparedRunner setPreparedRunner(PreparedRunner runner) { return std::exchange(t_runner, runner); }

SentCount sentCount() { return {sentStatements.load(std::memory_order_relaxed), sentCommands.load(std::memory_order_relaxed)}; }

void countSent(const QSqlDriver *driver, Sent how)
{
    const bool server = driver && driver->dbmsType() == QSqlDriver::MySqlServer;
    const qint64 statements = how == Sent::Prepare ? 0 : 1;
    const qint64 commands = !server ? statements : how == Sent::Run ? 2 : 1;
    sentStatements.fetch_add(statements, std::memory_order_relaxed);
    sentCommands.fetch_add(commands, std::memory_order_relaxed);
}

QString placeholderName(int i) { return i >= 0 && i < KeptNames ? keptName(i) : QStringLiteral(":v") + QString::number(i); }

QString namedPlaceholders(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + sql.size() / 4);
    QChar quote;
    int next = 0;
    for (const QChar ch : sql) {
        if (!quote.isNull()) {
            // A doubled quote inside quoted text closes and opens it again.
            if (ch == quote)
                quote = QChar();
            out += ch;
        } else if (ch == u'?') {
            out += placeholderName(next++);
        } else {
            if (ch == u'\'' || ch == u'"' || ch == u'`')
                quote = ch;
            out += ch;
        }
    }
    return out;
}

void bindValues(QSqlQuery &query, const QVariantList &params, Binding binding)
{
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QVariant &p = params.at(i);
        // NaN and infinity are no quantity or amount: stored, they would spoil the sums built
        // on them for good (a total of Inf, then NULL). The statement, and its save, fail.
        if ((p.typeId() == QMetaType::Double || p.typeId() == QMetaType::Float) && !std::isfinite(p.toDouble()))
            throw DbError(NotANumberText);
        // A kept name is bound as it is kept, without a copy of it.
        if (binding == Binding::Named && i < KeptNames)
            query.bindValue(keptName(int(i)), p);
        else if (binding == Binding::Named)
            query.bindValue(placeholderName(int(i)), p);
        else
            query.bindValue(int(i), p);
    }
}

void setConnectionRepair(ConnectionRepair repair) { connectionRepair() = std::move(repair); }

void setErrorReading(ErrorReading reading) { errorReading() = std::move(reading); }

DbError errorOf(const QSqlDatabase &db, const QSqlError &error)
{
    DbError e = DbError::from(error);
    // A copy: the reading may run statements that fail and come here again.
    const ErrorReading reading = errorReading();
    if (reading)
        if (std::optional<DbError> read = reading(db, e))
            return *read;
    return e;
}

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    return runRepairing(db, sql, params, false);
}

QSqlQuery execForwardOnly(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    return runRepairing(db, sql, params, true);
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(db, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

QList<QSqlRecord> records(QSqlQuery q)
{
    QList<QSqlRecord> rows;
    while (q.next())
        rows << q.record();
    return rows;
}

qint64 insert(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(db, sql, params);
    const QVariant id = q.lastInsertId();
    if (!id.isValid())
        throw DbError(QStringLiteral("Nomor baris baru tidak diketahui"));
    return id.toLongLong();
}

qsizetype fillToPowerOfTwo(QVariantList &keys)
{
    qsizetype width = 1;
    while (width < keys.size())
        width *= 2;
    while (!keys.isEmpty() && keys.size() < width)
        keys << keys.constLast();
    return width;
}

QList<int> rowGroups(qsizetype rows, int most)
{
    QList<int> sizes;
    for (int size = most; rows >= RowsInOneGroup && size >= RowsInOneGroup; size /= 2)
        while (rows >= size) {
            sizes << size;
            rows -= size;
        }
    if (rows > 0)
        sizes << int(rows);
    return sizes;
}

QString insertStatement(const QString &table, const QStringList &columns, int rows)
{
    QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
        + QStringLiteral(") VALUES ");
    for (int r = 0; r < rows; ++r) {
        sql += r == 0 ? QStringLiteral("(") : QStringLiteral(", (");
        for (qsizetype i = 0; i < columns.size(); ++i)
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        sql += QLatin1Char(')');
    }
    return sql;
}

bool exists(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(db, sql, params);
    return q.next();
}

} // namespace schema
