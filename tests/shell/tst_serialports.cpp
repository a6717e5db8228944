// The machine's serial ports through a pseudo-terminal pair: what the program writes to one
// end must arrive whole at the other, and a port that is not there is reported.

#include "shell/core/serialports.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class TestSerialPorts : public QObject {
    Q_OBJECT

private slots:
    void portNames_data();
    void portNames();
    void bytesArriveThroughPseudoTerminal();
    void missingPortIsReported();
};

void TestSerialPorts::portNames_data()
{
    QTest::addColumn<QString>("mapping");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("path");
    QTest::newRow("first COM port") << "" << "COM1" << "/dev/ttyS0";
    QTest::newRow("drawer default") << "" << "COM22" << "/dev/ttyS21";
    QTest::newRow("mapped") << "/dev/ttyUSB0" << "COM22" << "/dev/ttyUSB0";
    QTest::newRow("path as it is") << "" << "/dev/pts/7" << "/dev/pts/7";
    QTest::newRow("COM0 is no COM port") << "" << "COM0" << "COM0";
}

void TestSerialPorts::portNames()
{
    QFETCH(QString, mapping);
    QFETCH(QString, port);
    QFETCH(QString, path);
    TestEnv env(TestEnv::Options{false, false});
    if (!mapping.isEmpty())
        env.setSetting(QStringLiteral("Serial"), port, mapping);
    QCOMPARE(serialDevicePath(port), path);
}

void TestSerialPorts::bytesArriveThroughPseudoTerminal()
{
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("socat is missing");
        QSKIP("socat is missing");
    }
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("tty-device"));
    const QString out = dir.filePath(QStringLiteral("received"));
    // One end is the port the program opens; the other end's bytes go to a file.
    QProcess pair;
    pair.start(socat, {QStringLiteral("-u"), QStringLiteral("PTY,link=%1,raw,echo=0").arg(device),
                       QStringLiteral("OPEN:%1,creat,append").arg(out)});
    QVERIFY(pair.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(device), 10000);

    QtSerialPorts ports;
    QByteArray bytes("    TERIMA KASIH    ");
    bytes.prepend(QByteArray("\x1b@", 2));
    bytes.append(QByteArray(1, '\0'));
    QString error;
    QVERIFY2(ports.send(device, bytes, &error), qPrintable(error));
    QVERIFY2(ports.send(device, QByteArray(1, 7), &error), qPrintable(error));

    const auto received = [&] {
        QFile f(out);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QTRY_COMPARE_WITH_TIMEOUT(received(), bytes + QByteArray(1, 7), 10000);
    pair.terminate();
    pair.waitForFinished();
}

void TestSerialPorts::missingPortIsReported()
{
    QTemporaryDir dir;
    QtSerialPorts ports;
    QString error;
    QVERIFY(!ports.send(dir.filePath(QStringLiteral("no-such-port")), QByteArray(1, 7), &error));
    QVERIFY(error.contains(QStringLiteral("no-such-port")));
    // The user reads what failed first, in Indonesian; the system's words come after it.
    QVERIFY2(error.startsWith(QStringLiteral("Port ")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral(" tidak dapat dibuka. (")), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestSerialPorts)
#include "tst_serialports.moc"
