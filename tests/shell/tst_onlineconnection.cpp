#include "tests/support/testenv.h"

#include <QFile>
#include <QTest>

class TestOnlineConnection : public QObject {
    Q_OBJECT

    static void configure(const TestEnv &env, const QString &password)
    {
        const Settings s = env.settings();
        s.write(keys::OnlineHost, QStringLiteral("%1:%2").arg(testmariadb::host()).arg(testmariadb::port()));
        s.write(keys::OnlineDatabase, QStringLiteral("inv_online"));
        s.write(keys::OnlineUser, testmariadb::user());
        QVERIFY(s.writeSecret(keys::OnlinePassword, password));
    }

private Q_SLOTS:
    void notConfiguredSaysSo()
    {
        TestEnv env;
        QString error;
        QVERIFY(!env.dm().ZConnection1.open(&error));
        QCOMPARE(error, QStringLiteral("Koneksi online belum diatur"));
        QVERIFY(!env.dm().ZConnection1.isOpen());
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
};

QTEST_MAIN(TestOnlineConnection)
#include "tst_onlineconnection.moc"
