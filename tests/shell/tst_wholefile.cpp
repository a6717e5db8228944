#include "shell/core/wholefile.h"
#include "tests/support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

// What the file holds; a missing file holds nothing.
QByteArray contentOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Written as any other program writes, in place.
bool put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

} // namespace

class TestWholeFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A disk that fills midway: the old file stays whole, no part of the new one is left
    // under any name, and the cause is the full disk.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<int>("size");
        QTest::newRow("a file replaced, a few bytes") << true << 40;
        QTest::newRow("a file replaced, larger than the room") << true << 600 * 1024;
        QTest::newRow("a new file") << false << 40;
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(bool, oldFile);
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("disk"));
        const std::unique_ptr<SmallDisk> disk = SmallDisk::newFolder(folder, 256 * 1024);
        if (!disk)
            QSKIP("a memory disk cannot be mounted here (mount -t tmpfs needs root)");
        const QString path = folder + QStringLiteral("/berkas.txt");
        const QByteArray before("isi lama\r\n");
        if (oldFile)
            QVERIFY(put(path, before));
        if (size < 1024)
            QVERIFY(disk->fill());
        QString why;
        int code = 0;
        QVERIFY(!wholefile::write(path, QByteArray(size, 'b'), &why, {}, &code));
        QCOMPARE(code, ENOSPC);
        QCOMPARE(why, QStringLiteral("ruang disk penuh"));
        QCOMPARE(contentOf(path), oldFile ? before : QByteArray());
        QCOMPARE(QFile::exists(path), oldFile);
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(SmallDisk::fillerName());
        QCOMPARE(left, oldFile ? QStringList{QStringLiteral("berkas.txt")} : QStringList());
        disk->freeAgain();
        QVERIFY(wholefile::write(path, QByteArray(40, 'b')));
        QCOMPARE(contentOf(path), QByteArray(40, 'b'));
    }

    // A file replaced keeps what the machine's keeper gave it: its permissions, and a link
    // stays a link to the file it names.
    void replacedFileKeepsItsPermissionsAndLink()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("lain/setting.ini"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("lain"))));
        QVERIFY(put(target, "lama"));
        const QFileDevice::Permissions kept = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(target, kept));
        const QString link = dir.filePath(QStringLiteral("setting.ini"));
        QVERIFY(QFile::link(target, link));
        QVERIFY(wholefile::write(link, "baru"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(contentOf(target), QByteArray("baru"));
        QCOMPARE(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), kept);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("lain"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("setting.ini")});
    }

    // A file that must not be replaced (a key that may have sealed passwords) is not.
    void keptFileIsNeverReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kunci"));
        const wholefile::Options keep{wholefile::Existing::Keep, QFileDevice::ReadOwner | QFileDevice::WriteOwner};
        QVERIFY(wholefile::write(path, "pertama", nullptr, keep));
        int code = 0;
        QVERIFY(!wholefile::write(path, "kedua", nullptr, keep, &code));
        QCOMPARE(code, EEXIST);
        QCOMPARE(contentOf(path), QByteArray("pertama"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kunci")});
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
