#include "shell/core/onlineconnection.h"

#include "shell/core/dminventory.h"
#include "shell/core/settings.h"
#include "schema/sqlexec.h"

#include <QSqlError>

OnlineConnection::OnlineConnection(QString connectionName) : m_name(std::move(connectionName)) {}

OnlineConnection::~OnlineConnection()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

bool OnlineConnection::open(QString *error)
{
    if (isOpen())
        return true;
    const Settings settings;
    const QString host = settings.text(keys::OnlineHost);
    if (host.isEmpty()) {
        if (error)
            *error = QStringLiteral("Koneksi online belum diatur");
        return false;
    }
    QSqlDatabase d = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    const auto [h, port] = splitHostPort(host, settings.integer(keys::OnlinePort));
    d.setHostName(h);
    d.setPort(port);
    d.setDatabaseName(settings.text(keys::OnlineDatabase));
    d.setUserName(settings.text(keys::OnlineUser));
    d.setPassword(settings.secret(keys::OnlinePassword));
    d.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=30;MYSQL_OPT_WRITE_TIMEOUT=30"));
    if (!d.open()) {
        if (error)
            *error = d.lastError().text();
        d.setPassword(QString());
        return false;
    }
    d.setPassword(QString());
    return true;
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

QString OnlineConnection::inTransaction(const std::function<void()> &work) const
{
    if (!isOpen())
        return QStringLiteral("Koneksi online belum terbuka");
    QSqlDatabase d = db();
    if (!d.transaction())
        return d.lastError().text();
    try {
        work();
    } catch (const schema::DbError &e) {
        d.rollback();
        return e.message();
    } catch (...) {
        // Work the user stopped (or any other end) leaves nothing open on the server.
        d.rollback();
        throw;
    }
    if (d.commit())
        return QString();
    const QString error = d.lastError().text();
    d.rollback();
    return error;
}
