#pragma once
// The connection to the remote online database (products, price tiers, categories,
// suppliers, stores, transfers). Host, database, user and password are settings; the
// password is kept in the settings file only in encrypted form.

#include <QSqlDatabase>
#include <QString>
#include <functional>

class OnlineConnection {
public:
    explicit OnlineConnection(QString connectionName = QStringLiteral("ZConnection1"));
    ~OnlineConnection();
    OnlineConnection(const OnlineConnection &) = delete;
    OnlineConnection &operator=(const OnlineConnection &) = delete;

    // Connects with the current settings when not connected. False with `error` filled
    // when the server cannot be reached or refuses the account.
    bool open(QString *error = nullptr);
    void close();
    bool isOpen() const;
    // The connection; a caller that writes several rows wraps them in one transaction.
    QSqlDatabase db() const;
    // Runs `work` in one transaction of the remote side: empty when it committed, else why it
    // did not (rolled back, so the server keeps nothing of it). A schema::DbError thrown by
    // `work` ends it; any other exception (a stopped run) is passed on after the rollback.
    QString inTransaction(const std::function<void()> &work) const;

private:
    QString m_name;
};
