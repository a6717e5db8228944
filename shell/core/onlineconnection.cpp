#include "shell/core/onlineconnection.h"

#include "shell/core/backgroundwait.h"
#include "shell/core/hostport.h"
#include "shell/core/settings.h"
#include "schema/sqlexec.h"

#include <QAtomicInteger>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <optional>
#include <tuple>

const QString OnlineConnection::NotSetUpText = QStringLiteral("Koneksi online belum diatur");

namespace {

// The online account as the settings hold it, read on the caller's thread.
struct Account {
    QString host;
    int port = 0;
    QString database;
    QString user;
    QString password;
    // Why the stored password could not be opened: the account is not tried without it.
    QString passwordProblem;
    int timeoutSeconds = 5;
};

std::optional<Account> account()
{
    const Settings settings;
    const QString hostPort = settings.text(keys::OnlineHost);
    if (hostPort.isEmpty())
        return std::nullopt;
    Account a;
    std::tie(a.host, a.port) = splitHostPort(hostPort, settings.integer(keys::OnlinePort));
    a.database = settings.text(keys::OnlineDatabase);
    a.user = settings.text(keys::OnlineUser);
    QString why;
    a.password = settings.secret(keys::OnlinePassword, &why);
    if (!why.isEmpty())
        a.passwordProblem = settings.secretUnreadableText(keys::OnlinePassword, why);
    a.timeoutSeconds = std::max(1, settings.integer(keys::OnlineTimeout));
    return a;
}

void configure(QSqlDatabase &d, const Account &a)
{
    d.setHostName(a.host);
    d.setPort(a.port);
    d.setDatabaseName(a.database);
    d.setUserName(a.user);
    // A statement on a connection the server no longer answers gives up after a while; a
    // long report still has the time it needs.
    d.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=30;MYSQL_OPT_WRITE_TIMEOUT=30")
                            .arg(a.timeoutSeconds));
}

// Opens `d` with the account's password, which the connection does not keep.
bool connect(QSqlDatabase &d, const Account &a, QString *error)
{
    if (!a.passwordProblem.isEmpty()) {
        if (error)
            *error = a.passwordProblem;
        return false;
    }
    d.setPassword(a.password);
    bool opened = d.open();
    d.setPassword(QString());
    if (opened) {
        QSqlQuery strict(d);
        opened = strict.exec(QString::fromLatin1(schema::StrictSessionSql));
        if (!opened) {
            if (error)
                *error = strict.lastError().text();
            d.close();
        }
        return opened;
    }
    if (error)
        *error = d.lastError().text();
    return opened;
}

// Runs `work` on a connection of its own, on the calling thread (a worker thread of
// read()/send()): one connect; when the connection is lost during the work (and, in a
// transaction, before its commit began) one connect more and the work again.
OnlineConnection::Sent runOnce(const QString &name, const Account &a, bool inTransaction, const OnlineConnection::Work &work)
{
    OnlineConnection::Sent out;
    // Last, once no handle of the connection is left.
    const auto removed = qScopeGuard([&] { QSqlDatabase::removeDatabase(name); });
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        const auto closed = qScopeGuard([&] { d.close(); });
        configure(d, a);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            if (!connect(d, a, &out.error))
                break;
            try {
                if (inTransaction && !d.transaction())
                    throw schema::DbError::from(d.lastError());
                work(d);
                if (inTransaction && !d.commit()) {
                    const schema::DbError e = schema::DbError::from(d.lastError());
                    d.rollback();
                    out.error = e.message();
                    out.commitUnknown = e.isConnectionLost();
                    break;
                }
                out.error.clear();
                break;
            } catch (const schema::DbError &e) {
                if (inTransaction)
                    d.rollback();
                out.error = e.message();
                if (!e.isConnectionLost())
                    break;
                d.close();
            } catch (...) {
                // A stopped run leaves nothing open on the server.
                if (inTransaction)
                    d.rollback();
                throw;
            }
        }
    }
    return out;
}

OnlineConnection::Sent runOnline(const QString &baseName, bool inTransaction, const OnlineConnection::Work &work)
{
    const std::optional<Account> a = account();
    if (!a)
        return {OnlineConnection::NotSetUpText, false};
    static QAtomicInteger<int> serial = 0;
    const QString name = QStringLiteral("%1#%2").arg(baseName).arg(serial.fetchAndAddRelaxed(1));
    OnlineConnection::Sent out;
    background::run([&] { out = runOnce(name, *a, inTransaction, work); });
    return out;
}

} // namespace

OnlineConnection::OnlineConnection(QString connectionName) : m_name(std::move(connectionName)) {}

OnlineConnection::~OnlineConnection()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QString OnlineConnection::read(const Work &work) const { return runOnline(m_name, false, work).error; }

OnlineConnection::Sent OnlineConnection::send(const Work &work) const { return runOnline(m_name, true, work); }

bool OnlineConnection::open(QString *error)
{
    if (isOpen())
        return true;
    const std::optional<Account> a = account();
    if (!a) {
        if (error)
            *error = NotSetUpText;
        return false;
    }
    QSqlDatabase d = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    configure(d, *a);
    return connect(d, *a, error);
}

void OnlineConnection::close()
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        d.close();
    }
}

bool OnlineConnection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase OnlineConnection::db() const { return QSqlDatabase::database(m_name, false); }
