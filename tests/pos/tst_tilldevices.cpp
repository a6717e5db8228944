// The pole display's messages and the drawer kick, byte for byte, through the serial seam.

#include "pos/core/tilldevices.h"
#include "tests/support/testenv.h"

#include <QTest>

// Compares the pole messages with literal bytes, one data row each, then sends a message or the
// drawer kick through the recording serial port of TestEnv, whose sent list gives port and bytes.
// Each device test builds its own environment, so settings, records and broken ports do not carry
// over between tests or rows. Ports listed as broken make a send fail, which lets the error texts
// be checked without hardware.
class TestTillDevices : public QObject {
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
    void poleGoesToItsComPort();
    void drawerSendsOneBell_data();
    void drawerSendsOneBell();
    void brokenPortIsReported();
};

void TestTillDevices::messages_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("bytes");
    // Two fields of 20 characters: the 26-character name is cut to its first 20, and the
    // 6-character price gets 14 spaces before it, 40 bytes in all.
    QTest::newRow("item: name cut, price right-aligned")
        << tilldevices::itemMessage(QStringLiteral("SABUN MANDI WANGI 100 GRAM"), QStringLiteral("12.500"))
        << QByteArray("SABUN MANDI WANGI 10              12.500");
    QTest::newRow("item: short name padded")
        << tilldevices::itemMessage(QStringLiteral("GULA"), QStringLiteral("1.000"))
        << QByteArray("GULA                               1.000");
    // TOTAL (5), 3 spaces and the amount (12) fill the first 20 characters; BELANJA is padded with
    // 13 spaces to fill the second.
    QTest::newRow("total with a 12-character amount")
        << tilldevices::totalMessage(QStringLiteral("1.234.567,00"))
        << QByteArray("TOTAL   1.234.567,00BELANJA             ");
    QTest::newRow("total with six characters")
        << tilldevices::totalMessage(QStringLiteral("12.500"))
        << QByteArray("TOTAL         12.500BELANJA             ");
    // 7 + 17 is 24 characters, over the 20 of a line: no space is left between them and no digit
    // is dropped.
    QTest::newRow("an amount too wide is sent whole")
        << tilldevices::labelLine(QStringLiteral("Kembali"), QStringLiteral("1.234.567.890.123"))
        << QByteArray("Kembali1.234.567.890.123");
    QTest::newRow("pay and change")
        << tilldevices::payMessage(QStringLiteral("50.000"), QStringLiteral("2.500"))
        << QByteArray("Bayar         50.000Kembali        2.500");
    QTest::newRow("thanks after reset")
        << tilldevices::thanksMessage() << QByteArray("\x1b@    TERIMA KASIH     ATAS KUNJUNGANNYA  ");
    // The length is given because the second byte is NUL; without it QByteArray would stop there
    // and hold one byte.
    QTest::newRow("TES PD") << tilldevices::testMessage() << QByteArray("\x1f\x00", 2);
    QTest::newRow("CLEAR PD") << tilldevices::clearMessage() << QByteArray("\x0c\x0b");
    QTest::newRow("reset") << tilldevices::resetMessage() << QByteArray("\x1b@\x1bQA");
}

void TestTillDevices::messages()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, bytes);
    QCOMPARE(message, bytes);
}

void TestTillDevices::poleGoesToItsComPort()
{
    TestEnv env(TestEnv::Options{false, false});
    QString error;
    QVERIFY(tilldevices::showOnPole(3, tilldevices::clearMessage(), &error));
    QCOMPARE(env.serial.sent.size(), 1);
    QCOMPARE(env.serial.sent[0].port, QStringLiteral("COM3"));
}

void TestTillDevices::drawerSendsOneBell_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("port");
    QTest::newRow("default port") << QString() << QStringLiteral("COM22");
    QTest::newRow("shop's own port") << QStringLiteral("COM4") << QStringLiteral("COM4");
}

void TestTillDevices::drawerSendsOneBell()
{
    QFETCH(QString, setting);
    QFETCH(QString, port);
    TestEnv env(TestEnv::Options{false, false});
    // The drawer codes of the receipt printer play no part in the kick.
    env.setSetting(QStringLiteral("Setting"), QStringLiteral("drawer1"), QStringLiteral("3"));
    // The default row leaves DrawerPort unwritten, so it checks the fallback for a missing
    // setting.
    if (!setting.isEmpty())
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("DrawerPort"), setting);
    QString error;
    QVERIFY(tilldevices::openDrawer(&error));
    QCOMPARE(env.serial.sent.size(), 1);
    QCOMPARE(env.serial.sent[0].port, port);
    // Count first, then character: one byte of value 7, the ASCII bell.
    QCOMPARE(env.serial.sent[0].bytes, QByteArray(1, 7));
}

void TestTillDevices::brokenPortIsReported()
{
    TestEnv env(TestEnv::Options{false, false});
    // No DrawerPort is set here, so the kick goes to the default COM22.
    env.serial.broken << QStringLiteral("COM22");
    QString error;
    QVERIFY(!tilldevices::openDrawer(&error));
    // An Indonesian sentence first, the port's own words after it.
    QCOMPARE(error, QStringLiteral("Laci uang (COM22) tidak dapat dibuka.\r\nCOM22: No such file or directory"));
    // Emptied so that the drawer's text cannot be taken for the pole's.
    error.clear();
    env.serial.broken << QStringLiteral("COM3");
    QVERIFY(!tilldevices::showOnPole(3, tilldevices::clearMessage(), &error));
    QCOMPARE(error, QStringLiteral("Layar pelanggan (COM3) tidak dapat dihubungi.\r\nCOM3: No such file or directory"));
}

QTEST_GUILESS_MAIN(TestTillDevices)
#include "tst_tilldevices.moc"
