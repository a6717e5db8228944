#include "shell/core/wholefile.h"
#include "tests/support/smalldisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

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

// The files of `folder`, hidden ones too.
QStringList filesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

const char *const WriterFolder = "TULIS_DI_FOLDER";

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
        SMALL_DISK_OR_SKIP(disk, folder);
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

    // Each check of the writer holds the old file: a disk that took fewer bytes than it was
    // given, a flush that failed. The cause is told and nothing is left beside the file.
    void everyCheckHoldsTheOldFile_data()
    {
        QTest::addColumn<qint64>("lostBytes");
        QTest::addColumn<int>("flushError");
        QTest::addColumn<int>("code");
        QTest::newRow("the disk takes fewer bytes") << qint64(3) << 0 << ENOSPC;
        QTest::newRow("the flush fails") << qint64(0) << EIO << EIO;
    }
    void everyCheckHoldsTheOldFile()
    {
        QFETCH(qint64, lostBytes);
        QFETCH(int, flushError);
        QFETCH(int, code);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("setting.ini"));
        QVERIFY(put(path, "lama"));
        wholefile::setDiskFaults({lostBytes, flushError});
        QString why;
        int got = 0;
        const bool written = wholefile::write(path, QByteArray(100, 'b'), &why, {}, &got);
        wholefile::setDiskFaults({});
        QVERIFY(!written);
        QCOMPARE(got, code);
        QCOMPARE(why, code == ENOSPC ? QStringLiteral("ruang disk penuh") : QStringLiteral("kesalahan baca/tulis perangkat"));
        QCOMPARE(contentOf(path), QByteArray("lama"));
        QCOMPARE(filesOf(dir.path()), QStringList{QStringLiteral("setting.ini")});
    }

    // What a writer killed midway left beside the file (its temporary file, what a database
    // check and a library put beside that) goes at the next write into the folder; a live
    // writer's file stays, and so does every file that is not this program's.
    void killedWriterLeavesNothingForLong()
    {
        if (const QByteArray folder = qgetenv(WriterFolder); !folder.isEmpty()) {
            // The writer that is killed: it holds its temporary file and waits.
            wholefile::Writer w(QFile::decodeName(folder) + QStringLiteral("/foto.jp2"));
            QVERIFY(w.open() && w.write(QByteArray(5000, 'j')) && w.sync());
            QVERIFY(put(w.temporaryPath() + QStringLiteral("-shm"), "indeks"));
            QTextStream(stdout) << "SIAP" << Qt::endl;
            ::pause();
            return;
        }
        QTemporaryDir dir;
        const QString folder = dir.path();
        QVERIFY(put(folder + QStringLiteral("/foto.jp2"), "lama"));
        // Not this program's, though alike.
        const QStringList others{QStringLiteral(".foto.jp2.tulis-abc"), QStringLiteral("foto.jp2.tulis-abcdef"),
                                 QStringLiteral(".catatan.tulis-abcdef.lama"), QStringLiteral(".catatan.swp")};
        for (const QString &name : others)
            QVERIFY(put(folder + QLatin1Char('/') + name, "lain"));
        // What a killed packer left: its temporary file, the producer's, the library's own.
        for (const QString &name : {QStringLiteral(".b.zip.tulis-Q1w2E3"), QStringLiteral(".b.zip.tulis-Q1w2E3-isi"),
                                    QStringLiteral(".b.zip.tulis-Q1w2E3-isi.zX81kA"), QStringLiteral(".inventory.db.tulis-Zz0099-wal")})
            QVERIFY(put(folder + QLatin1Char('/') + name, "sisa"));

        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(WriterFolder), folder);
        writer.setProcessEnvironment(environment);
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("killedWriterLeavesNothingForLong")});
        QVERIFY(writer.waitForStarted());
        while (!writer.readAllStandardOutput().contains("SIAP"))
            QVERIFY2(writer.waitForReadyRead(30000), writer.readAllStandardError().constData());
        const QStringList live = filesOf(folder).filter(QStringLiteral(".foto.jp2.tulis-"));
        QCOMPARE(live.size(), 3);   // its file, its -shm, and the look-alike

        // Another program's write into the folder takes what the killed ones left, not the
        // live writer's file.
        QVERIFY(wholefile::write(folder + QStringLiteral("/lain.txt"), "isi"));
        QStringList expected = others + live + QStringList{QStringLiteral("foto.jp2"), QStringLiteral("lain.txt")};
        expected.removeDuplicates();
        expected.sort();
        QCOMPARE(filesOf(folder), expected);

        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(contentOf(folder + QStringLiteral("/foto.jp2")), QByteArray("lama"));
        QCOMPARE(wholefile::removeLeftovers(folder), 2);
        expected = others + QStringList{QStringLiteral("foto.jp2"), QStringLiteral("lain.txt")};
        expected.sort();
        QCOMPARE(filesOf(folder), expected);
    }

    // A user outside a file's group who may still write it (through the rights of everyone)
    // would give the new file a group of its own, shutting the file's group out: the write is
    // refused with the reason, and the file stays as it was.
    void groupThatWouldBeShutOutRefusesTheWrite()
    {
        if (const QByteArray path = qgetenv(WriterFolder); !path.isEmpty()) {
            QString why;
            QVERIFY(!wholefile::write(QFile::decodeName(path), "baru", &why));
            QCOMPARE(why, QStringLiteral("file itu milik grup \"root\", dan pengguna ini bukan anggota grup itu: file baru "
                                         "akan tertutup bagi pengguna lain grup itu"));
            return;
        }
        if (::geteuid() != 0)
            QSKIP("a file of another user's group is made only by root");
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                      | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                                      | QFile::WriteOther | QFile::ExeOther));
        const QString path = dir.filePath(QStringLiteral("catatan.txt"));
        QVERIFY(put(path, "lama"));
        // The group reads and writes it, everyone else may only write it.
        QVERIFY(::chown(QFile::encodeName(path).constData(), 0, 0) == 0 && ::chmod(QFile::encodeName(path).constData(), 0662) == 0);
        QProcess nobody;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(WriterFolder), path);
        nobody.setProcessEnvironment(environment);
        nobody.setProcessChannelMode(QProcess::MergedChannels);
        nobody.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                                 QStringLiteral("--clear-groups"), QStringLiteral("--"),
                                                 QCoreApplication::applicationFilePath(),
                                                 QStringLiteral("groupThatWouldBeShutOutRefusesTheWrite")});
        QVERIFY(nobody.waitForFinished(60000));
        const QByteArray output = nobody.readAll();
        QVERIFY2(nobody.exitStatus() == QProcess::NormalExit && nobody.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : TestWholeFile::groupThatWouldBeShutOutRefusesTheWrite()"), output.constData());
        QCOMPARE(contentOf(path), QByteArray("lama"));
        QCOMPARE(filesOf(dir.path()), QStringList{QStringLiteral("catatan.txt")});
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
