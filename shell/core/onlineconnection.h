#pragma once
// The connection to the remote online database (products, price tiers, categories,
// suppliers, stores, transfers, the portal's turnover). Host, database, user, password and the
// connect timeout are settings; the password is kept in the settings file only in encrypted
// form.
//
// Reads and sends go through read() and send(): each runs on a connection of its own, opened
// once with the settings' short timeout, away from the window's thread while the window keeps
// repainting under the wait cursor; a connection the server drops during a read, or during a
// send before its commit began, is opened once more and the work runs again; whatever still
// fails is one text for one message. A work that reports its progress does so through
// background::onWaitingThread(). No window works on the long-lived connection of open() and
// db(): one the server dropped meanwhile would fail the window's first try.

#include <QSqlDatabase>
#include <QString>
#include <functional>

class OnlineConnection {
public:
    explicit OnlineConnection(QString connectionName = QStringLiteral("ZConnection1"));
    ~OnlineConnection();
    OnlineConnection(const OnlineConnection &) = delete;
    OnlineConnection &operator=(const OnlineConnection &) = delete;

    using Work = std::function<void(const QSqlDatabase &)>;

    // Runs the reading `work` on the online database. Empty when it ran through; else why not
    // (the server not set up or unreachable, the connection lost twice, a schema::DbError
    // thrown by `work`). `work` runs on another thread: it reads the connection it is given
    // into values and touches no window and no other connection.
    QString read(const Work &work) const;

    struct Sent {
        QString error;            // empty: committed on the server
        bool commitUnknown = false;   // the connection broke during the commit itself
        bool ok() const { return error.isEmpty(); }
    };
    // Runs `work` in one transaction on the online database, as read() runs a read: committed
    // when it returns, rolled back when it throws schema::DbError (the server keeps nothing of
    // it). Run once more on a new connection when the connection was lost before the commit
    // began; never after, since the server may hold it already.
    Sent send(const Work &work) const;

    // Connects the long-lived connection with the current settings when not connected.
    // False with `error` filled when the server cannot be reached or refuses the account.
    bool open(QString *error = nullptr);
    void close();
    bool isOpen() const;
    // The long-lived connection.
    QSqlDatabase db() const;

    // The text of a connection attempt that found no online database set up.
    static const QString NotSetUpText;

private:
    QString m_name;
};
