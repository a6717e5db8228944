/*
 * Relays bytes between local clients and one database server, and breaks the traffic on request.
 * The sockets are handled in the relay's own thread: a client that is let through gets an upstream
 * socket, and what one side sends is written to the other. The test's thread steers this through
 * atomics, read when a connection or a COMMIT arrives, through a mutex-guarded callback, and
 * through blocking calls for start, cut and shutdown.
 */
#include "tests/support/serverproxy.h"

#include <QAtomicInt>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <utility>

namespace {

// A COM_QUERY packet carrying "COMMIT" (after the 4 header bytes: command 3, then the text).
bool isCommit(const QByteArray &packetStream)
{
    // The literals are split because C is a hex digit: \x03C would be read as one character. A
    // match anywhere in the bytes counts, such as after the header 07 00 00 00 of an eleven-byte
    // COMMIT packet, but only in all capitals or all small letters.
    return packetStream.contains(QByteArrayLiteral("\x03" "COMMIT")) || packetStream.contains(QByteArrayLiteral("\x03" "commit"));
}

} // namespace

struct ServerProxy::Relay : QObject {
    QString host;
    quint16 targetPort = 0;
    QTcpServer *server = nullptr;
    QList<QPair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>> pairs;
    QAtomicInt down{0};
    QAtomicInt silent{0};
    QAtomicInt commitMode{0};   // 0 none, 1 deliver, 2 drop
    QAtomicInt cutCount{0};
    QAtomicInt held{0};
    QSet<QTcpSocket *> heldSockets;
    QMutex nextConnectionMutex;
    std::function<void()> atNextConnection;
    quint16 listening = 0;
    QThread thread;

    void start()
    {
        server = new QTcpServer(this);
        server->listen(QHostAddress::LocalHost, 0);
        listening = server->serverPort();
        connect(server, &QTcpServer::newConnection, this, &Relay::accept);
    }

    void accept()
    {
        while (QTcpSocket *client = server->nextPendingConnection()) {
            client->setParent(this);
            if (down.loadRelaxed()) {
                client->abort();
                client->deleteLater();
                continue;
            }
            if (silent.loadRelaxed()) {
                // Held open and never answered, until the next cut or until the client gives up.
                pairs.append(qMakePair(QPointer<QTcpSocket>(client), QPointer<QTcpSocket>()));
                // The set lets a client be counted out only once: of two held, one giving up
                // leaves `held` at 1.
                heldSockets.insert(client);
                held.ref();
                connect(client, &QTcpSocket::disconnected, this, [this, client] {
                    if (heldSockets.remove(client))
                        held.deref();
                });
                continue;
            }
            std::function<void()> work;
            {
                // Taken out under the lock so that it runs once, but called after the unlock, so
                // `work` may itself call runAtNextConnection(). Connections refused as down or
                // held as silent do not use it up.
                const QMutexLocker lock(&nextConnectionMutex);
                work = std::exchange(atNextConnection, {});
            }
            if (work)
                work();
            // Without it each of the relay's small writes waits for the other side's delayed
            // acknowledgement, some 40 ms: a session's every statement through it took that.
            client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            auto *upstream = new QTcpSocket(this);
            upstream->connectToHost(host, targetPort);
            upstream->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            pairs.append(qMakePair(QPointer<QTcpSocket>(client), QPointer<QTcpSocket>(upstream)));
            QPointer<QTcpSocket> c(client);
            QPointer<QTcpSocket> u(upstream);
            connect(client, &QTcpSocket::readyRead, this, [this, c, u] {
                if (!c || !u)
                    return;
                const QByteArray bytes = c->readAll();
                const int mode = commitMode.loadRelaxed();
                if (mode != 0 && isCommit(bytes)) {
                    // One-shot: later COMMITs pass until cutAtNextCommit() is called again.
                    commitMode.storeRelaxed(0);
                    cutCount.ref();
                    if (mode == 1) {
                        u->write(bytes);
                        // Handed to the system now, since the client's abort below fires `close`,
                        // which shuts this side as well.
                        u->flush();
                        // The server's answer is dropped; its side closes once it answered.
                        disconnect(u, &QTcpSocket::readyRead, nullptr, nullptr);
                        connect(u, &QTcpSocket::readyRead, u, [u] { u->abort(); });
                    } else {
                        u->abort();
                    }
                    c->abort();
                    return;
                }
                // A client may send before the upstream connection stands; its bytes then collect
                // in `pending`, in order, and go out when `connected` fires.
                if (u->state() == QAbstractSocket::ConnectedState)
                    u->write(bytes);
                else
                    pending[u.data()] += bytes;
            });
            connect(upstream, &QTcpSocket::connected, this, [this, u] {
                if (u && pending.contains(u.data()))
                    u->write(pending.take(u.data()));
            });
            connect(upstream, &QTcpSocket::readyRead, this, [c, u] {
                if (c && u)
                    c->write(u->readAll());
            });
            const auto close = [c, u] {
                if (c)
                    c->disconnectFromHost();
                if (u)
                    u->disconnectFromHost();
            };
            connect(client, &QTcpSocket::disconnected, this, close);
            connect(upstream, &QTcpSocket::disconnected, this, close);
        }
    }

    void cutAll()
    {
        for (auto &[c, u] : pairs) {
            if (c)
                c->abort();
            if (u)
                u->abort();
        }
        pairs.clear();
        heldSockets.clear();
        held.storeRelaxed(0);
    }

    QHash<QTcpSocket *, QByteArray> pending;
};

ServerProxy::ServerProxy(const QString &host, int port) : d(std::make_unique<Relay>())
{
    d->host = host;
    d->targetPort = quint16(port);
    d->moveToThread(&d->thread);
    d->thread.start();
    // start() runs in the relay's thread so that the server it creates belongs there; blocking
    // makes port() valid once the constructor returns.
    QMetaObject::invokeMethod(d.get(), [this] { d->start(); }, Qt::BlockingQueuedConnection);
}

ServerProxy::~ServerProxy()
{
    // Sockets and server must be closed in the thread they belong to, while its event loop still
    // runs; only then is the thread stopped and the relay destroyed.
    QMetaObject::invokeMethod(
        d.get(),
        [this] {
            d->cutAll();
            delete d->server;
            d->server = nullptr;
        },
        Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
}

int ServerProxy::port() const { return d->listening; }

QString ServerProxy::address() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

void ServerProxy::cut()
{
    // Must not be reached from the `work` of runAtNextConnection(): that runs in the relay's
    // thread, and a blocking call to its own thread deadlocks.
    QMetaObject::invokeMethod(d.get(), [this] { d->cutAll(); }, Qt::BlockingQueuedConnection);
}

// Open connections go on; to act as a stopped server, set this before cut(), or a client could
// reconnect in between.
void ServerProxy::setDown(bool down) { d->down.storeRelaxed(down ? 1 : 0); }

void ServerProxy::setSilent(bool silent) { d->silent.storeRelaxed(silent ? 1 : 0); }

void ServerProxy::cutAtNextCommit(bool delivered) { d->commitMode.storeRelaxed(delivered ? 1 : 2); }

int ServerProxy::heldUnanswered() const { return d->held.loadRelaxed(); }

int ServerProxy::commitsCut() const { return d->cutCount.loadRelaxed(); }

void ServerProxy::runAtNextConnection(std::function<void()> work)
{
    const QMutexLocker lock(&d->nextConnectionMutex);
    d->atNextConnection = std::move(work);
}
