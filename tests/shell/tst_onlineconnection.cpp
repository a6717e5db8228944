// The online connection: the account from the settings with the password kept encrypted; reads
// and sends that connect once with the settings' timeout, take up a connection the server
// dropped once (a send only before its commit began), and keep the window's event loop
// running, under the wait cursor, while they wait for a server that does not answer.

#include "tests/support/serverproxy.h"
#include "tests/support/testenv.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// A loopback port whose listening queue is full: a connect to it is never answered, as with a
// server behind a dropped cable.
class SilentHost {
public:
    SilentHost()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&a), size);
        ::listen(m_listener, 0);
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &size);
        m_port = ntohs(a.sin_port);
        // Never accepted: these fill the queue, and the kernel drops every later connect.
        for (int i = 0; i < 3; ++i) {
            const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(c, reinterpret_cast<sockaddr *>(&a), size);
            m_fillers.push_back(c);
        }
    }
    ~SilentHost()
    {
        for (int c : m_fillers)
            ::close(c);
        ::close(m_listener);
    }
    SilentHost(const SilentHost &) = delete;
    SilentHost &operator=(const SilentHost &) = delete;
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

private:
    int m_listener = -1;
    int m_port = 0;
    std::vector<int> m_fillers;
};

const QString OnlineDb = QStringLiteral("inv_online");

int rowsOf(const QSqlDatabase &db) { return schema::scalar(db, QStringLiteral("SELECT COUNT(*) FROM kirim")).toInt(); }

} // namespace

class TestOnlineConnection : public QObject {
    Q_OBJECT

    static void configure(const TestEnv &env, const QString &password, const QString &host = QString())
    {
        const Settings s = env.settings();
        WRITTEN(s.write(keys::OnlineHost,
                host.isEmpty() ? QStringLiteral("%1:%2").arg(testmariadb::host()).arg(testmariadb::port()) : host));
        WRITTEN(s.write(keys::OnlineDatabase, OnlineDb));
        WRITTEN(s.write(keys::OnlineUser, testmariadb::user()));
        QVERIFY(s.writeSecret(keys::OnlinePassword, password));
    }

    // The online database with an empty table `kirim`, seen through `connection`.
    static QSqlDatabase freshOnline(const QString &connection)
    {
        QSqlDatabase db = testmariadb::freshDatabase(OnlineDb, connection);
        schema::exec(db, QStringLiteral("CREATE TABLE kirim (id INT NOT NULL PRIMARY KEY) ENGINE=InnoDB"));
        return db;
    }

private Q_SLOTS:
    void notConfiguredSaysSo()
    {
        TestEnv env;
        QString error;
        QVERIFY(!env.dm().ZConnection1.open(&error));
        QCOMPARE(error, QStringLiteral("Koneksi online belum diatur"));
        QVERIFY(!env.dm().ZConnection1.isOpen());
        QCOMPARE(env.dm().ZConnection1.read([](const QSqlDatabase &) {}), QStringLiteral("Koneksi online belum diatur"));
    }

    void connectsWithTheSettingsAndClosesAgain()
    {
        REQUIRE_MARIADB();
        {
            QSqlDatabase db = testmariadb::freshDatabase(QStringLiteral("inv_online"), QStringLiteral("online-setup"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("online-setup"));
        TestEnv env;
        configure(env, testmariadb::password());
        // The password is in the file only in encrypted form.
        QFile ini(env.settings().file().path());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains(testmariadb::password().toUtf8()));

        OnlineConnection &online = env.dm().ZConnection1;
        QString error;
        QVERIFY2(online.open(&error), qPrintable(error));
        QVERIFY(online.isOpen());
        QCOMPARE(schema::scalar(online.db(), QStringLiteral("SELECT DATABASE()")).toString(), QStringLiteral("inv_online"));
        online.close();
        QVERIFY(!online.isOpen());
    }

    void wrongPasswordIsAClearFailure()
    {
        REQUIRE_MARIADB();
        TestEnv env;
        configure(env, QStringLiteral("not-the-password"));
        QString error;
        QVERIFY(!env.dm().ZConnection1.open(&error));
        QVERIFY(error.contains(QStringLiteral("denied"), Qt::CaseInsensitive));
        QVERIFY(!error.contains(QStringLiteral("not-the-password")));
    }

    // The server drops the connection once in the middle of the work: a read and a send whose
    // commit has not begun connect again and run once more, and the send is stored once.
    void droppedConnectionIsTakenUpOnce_data()
    {
        QTest::addColumn<bool>("sending");
        QTest::newRow("read") << false;
        QTest::newRow("send") << true;
    }
    void droppedConnectionIsTakenUpOnce()
    {
        REQUIRE_MARIADB();
        QFETCH(bool, sending);
        QSqlDatabase check = freshOnline(QStringLiteral("online-check"));
        TestEnv env;
        ServerProxy proxy(testmariadb::host(), testmariadb::port());
        configure(env, testmariadb::password(), proxy.address());
        const OnlineConnection online(QStringLiteral("online-dropped"));
        int runs = 0;
        const OnlineConnection::Work work = [&](const QSqlDatabase &db) {
            ++runs;
            if (sending)
                schema::exec(db, QStringLiteral("INSERT INTO kirim (id) VALUES (1)"));
            if (runs == 1)
                proxy.cut();
            schema::exec(db, QStringLiteral("SELECT COUNT(*) FROM kirim"));
        };
        const QString error = sending ? online.send(work).error : online.read(work);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(runs, 2);
        QTRY_COMPARE(rowsOf(check), sending ? 1 : 0);

        // Dropped again on the second run: one failure, and a send leaves nothing.
        runs = 0;
        schema::exec(check, QStringLiteral("DELETE FROM kirim"));
        const OnlineConnection::Work cutEachTime = [&](const QSqlDatabase &db) {
            ++runs;
            if (sending)
                schema::exec(db, QStringLiteral("INSERT INTO kirim (id) VALUES (2)"));
            proxy.cut();
            schema::exec(db, QStringLiteral("SELECT 1"));
        };
        QVERIFY(!(sending ? online.send(cutEachTime).error : online.read(cutEachTime)).isEmpty());
        QCOMPARE(runs, 2);
        QTRY_COMPARE(rowsOf(check), 0);
        check = {};
        QSqlDatabase::removeDatabase(QStringLiteral("online-check"));
    }

    // The connection breaks during the commit itself: the server may hold the rows, so the send
    // does not run again and says that it cannot tell.
    void sendNotRunAgainOnceItsCommitBegan()
    {
        REQUIRE_MARIADB();
        QSqlDatabase check = freshOnline(QStringLiteral("online-commit"));
        TestEnv env;
        ServerProxy proxy(testmariadb::host(), testmariadb::port());
        configure(env, testmariadb::password(), proxy.address());
        int runs = 0;
        const OnlineConnection::Sent sent = OnlineConnection(QStringLiteral("online-commit-cut")).send([&](const QSqlDatabase &db) {
            ++runs;
            schema::exec(db, QStringLiteral("INSERT INTO kirim (id) VALUES (1)"));
            proxy.cutAtNextCommit(true);
        });
        QVERIFY(!sent.ok());
        QVERIFY(sent.commitUnknown);
        QCOMPARE(runs, 1);
        QCOMPARE(proxy.commitsCut(), 1);
        QTRY_COMPARE(rowsOf(check), 1);
        check = {};
        QSqlDatabase::removeDatabase(QStringLiteral("online-commit"));
    }

    // A server that answers no connect: one attempt, which ends after the settings' timeout;
    // meanwhile the window's timers tick under the wait cursor. Nothing of the work runs.
    void silentServerIsAskedOnceWhileTheWindowGoesOn()
    {
        TestEnv env;
        SilentHost silent;
        configure(env, QStringLiteral("geheim"), silent.address());
        WRITTEN(env.settings().write(keys::OnlineTimeout, 1));
        int ticks = 0;
        bool busy = true;
        QTimer clock;
        QObject::connect(&clock, &QTimer::timeout, [&] {
            ++ticks;
            const QCursor *cursor = QGuiApplication::overrideCursor();
            busy = busy && cursor && cursor->shape() == Qt::WaitCursor;
        });
        clock.start(20);
        int runs = 0;
        const QString error = OnlineConnection(QStringLiteral("online-silent")).read([&](const QSqlDatabase &) { ++runs; });
        clock.stop();
        QVERIFY(!error.isEmpty());
        QCOMPARE(runs, 0);
        QVERIFY(ticks > 0);
        QVERIFY(busy);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A server that refuses each connect at once is asked once per read, not twice.
    void refusingServerIsAskedOncePerRead()
    {
        TestEnv env;
        QTcpServer refusing;
        QVERIFY(refusing.listen(QHostAddress::LocalHost));
        int connects = 0;
        QObject::connect(&refusing, &QTcpServer::newConnection, [&] {
            while (QTcpSocket *s = refusing.nextPendingConnection()) {
                ++connects;
                s->abort();
                s->deleteLater();
            }
        });
        configure(env, QStringLiteral("geheim"), QStringLiteral("127.0.0.1:%1").arg(refusing.serverPort()));
        const OnlineConnection online(QStringLiteral("online-refused"));
        QVERIFY(!online.read([](const QSqlDatabase &) {}).isEmpty());
        QCOMPARE(connects, 1);
        QVERIFY(!online.send([](const QSqlDatabase &) {}).ok());
        QCOMPARE(connects, 2);
    }
};

QTEST_MAIN(TestOnlineConnection)
#include "tst_onlineconnection.moc"
