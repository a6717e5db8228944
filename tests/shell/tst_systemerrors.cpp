// The system's reasons for a failure reach the user in Indonesian, whichever way they came:
// an error number, the C library's words, a file's or a port's error text.

#include "shell/core/systemerrors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

class TestSystemErrors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void systemWords_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("indonesian");
        QTest::newRow("print job gone") << EBADF << QStringLiteral("sambungan ke file atau perangkat tidak berlaku lagi");
        QTest::newRow("missing file") << ENOENT << QStringLiteral("file atau folder tidak ada");
        QTest::newRow("no right") << EACCES << QStringLiteral("akses ditolak");
        QTest::newRow("server away") << ECONNREFUSED << QStringLiteral("sambungan ditolak");
        QTest::newRow("disk full") << ENOSPC << QStringLiteral("ruang disk penuh");
    }
    void systemWords()
    {
        QFETCH(int, code);
        QFETCH(QString, indonesian);
        QCOMPARE(systemerrors::text(code), indonesian);
        const QString english = QString::fromLocal8Bit(std::strerror(code));
        QCOMPARE(systemerrors::translated(english), indonesian);
        // A library that ends the words with a full stop says the same.
        QCOMPARE(systemerrors::translated(english + QLatin1Char('.')), indonesian);
    }

    void otherTextsStay()
    {
        QCOMPARE(systemerrors::translated(QStringLiteral("Printer tidak siap")), QStringLiteral("Printer tidak siap"));
        QCOMPARE(systemerrors::translated(QString()), QString());
        QVERIFY(systemerrors::text(100000).contains(QStringLiteral("100000")));
    }

    // What QFile tells of a file that is not there.
    void fileErrorText()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("tidak-ada/Print.txt")));
        QVERIFY(!file.open(QIODevice::ReadOnly));
        QCOMPARE(systemerrors::translated(file.errorString()), QStringLiteral("file atau folder tidak ada"));
    }
};

QTEST_MAIN(TestSystemErrors)
#include "tst_systemerrors.moc"
