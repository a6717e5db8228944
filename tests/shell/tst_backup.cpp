/*
 * Exercises writing and restoring shop backups from end to end. Archives are made through
 * backup::write or the backup window and then judged from outside, with the unzip program and a
 * separate database connection. Restores work on a database folder whose data module was stopped
 * first, in this process or through a copy of the program named by INVENTORY_BINARY. Some tests
 * start this same executable again with an environment variable set; the child then takes another
 * branch of the same test function, so that a killed process or another user can be played. Tests
 * that need a shop build a local TestEnv and take its paths, settings, recorded messages and
 * database from it.
 */
#include "shell/core/apppaths.h"
#include "shell/core/backup.h"
#include "shell/core/counters.h"
#include "shell/core/dbcopy.h"
#include "shell/core/progress.h"
#include "shell/core/settings.h"
#include "shell/core/wholefile.h"
#include "shell/ui/frmbackup.h"
#include "tests/support/backendfixture.h"
#include "tests/support/asnobody.h"
#include "tests/support/readonlyfile.h"
#include "tests/support/smalldisk.h"
#include "tests/support/testenv.h"

#include "schema/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTest>
#include <QTextStream>
#include <QToolButton>

#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

// toInt() gives 0 for a value that is no number, so a query without a result counts as no
// customers.
int customers(const QSqlDatabase &db) { return schema::scalar(db, QStringLiteral("SELECT COUNT(*) FROM G4_pembeli_1")).toInt(); }

// Customer codes are unique: the new ones follow those stored.
void addCustomers(TestEnv &env, int n)
{
    // The count serves as the next number, which holds while codes run on without gaps: a new shop
    // has one customer, so 300 more become P1 to P300, and the next call starts at P301.
    const int first = customers(env.db());
    // The rows go in as one transaction, so a batch of 300 does not cost 300 commits.
    env.dm().transaction([&] {
        for (int i = first; i < first + n; ++i)
            env.dm().exec(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES (?, ?)"),
                          {QStringLiteral("P%1").arg(i), QStringLiteral("Pelanggan %1").arg(i)});
    });
}

// The defaults are what a failed step leaves behind: -1 for a number that was not obtained, an
// empty text for a check that did not run. Comparing with 0, "ok" or a real count therefore fails
// without a separate error field.
struct Unzipped {
    int testExit = -1;
    QString integrity;
    int customers = -1;
};

// Checks the archive with the standard tool, then opens the database it holds.
Unzipped unzip(const QString &archive, const QString &folder)
{
    Unzipped u;
    QProcess test;
    test.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
    // waitForFinished() is also false when the program could not be started, so a computer without
    // unzip gives testExit -1 and not a wrong verdict on the archive.
    if (!test.waitForFinished(60000))
        return u;
    // Kept even when a later step fails: a caller can then tell an archive that is broken
    // (testExit not 0) from a sound one whose entry is missing or unusable.
    u.testExit = test.exitCode();
    QProcess extract;
    const QString file = QDir(folder).filePath(QStringLiteral("restored.db"));
    extract.setStandardOutputFile(file);
    // With -p the entry's bytes go to standard output, which was sent to the file above. That way
    // the copy gets the name restored.db and does not touch an inventory.db in the same folder.
    extract.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, QStringLiteral("inventory.db")});
    if (!extract.waitForFinished(60000) || extract.exitCode() != 0)
        return u;
    // The second argument is true where the tests go on to read the file and false where they
    // create or change it.
    const dbcopy::DatabaseFile restored(file, true);
    if (restored.error().isEmpty()) {
        QSqlQuery q(restored.db());
        q.exec(QStringLiteral("PRAGMA integrity_check"));
        // integrity_check gives one row "ok" for a sound database and rows of findings otherwise,
        // so the first row is enough to tell the two apart.
        if (q.next())
            u.integrity = q.value(0).toString();
        u.customers = customers(restored.db());
    }
    return u;
}

// An archive made by hand holding one entry.
bool zipHolding(const QString &archive, const char *entry, const QByteArray &bytes)
{
    // The caller's `bytes` must stay unchanged until zip_close() below, since the source keeps a
    // pointer and the last argument 0 tells libzip not to free it. An empty array gives an entry
    // of zero bytes.
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return false;
    // libzip reads the buffer when the archive is closed.
    zip_source_t *src = zip_source_buffer(za, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    // A source belongs to the archive once zip_file_add() succeeds. On failure it is still the
    // caller's, so it is freed here; zip_source_free() accepts null, which covers a source that
    // was not made.
    if (!src || zip_file_add(za, entry, src, 0) < 0) {
        zip_source_free(src);
        zip_discard(za);
        return false;
    }
    // The file is written at this point, so this result, and not that of zip_file_add(), says
    // whether the archive exists on disk.
    return zip_close(za) == 0;
}

// A file that is missing or cannot be read gives the same empty array as an empty file. Callers
// that compare two results should know that the file exists.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The database of another program: a sound SQLite file without a shop's tables.
QByteArray otherProgramsDatabase(const QString &folder)
{
    const QString file = folder + QStringLiteral("/lain.db");
    {
        // The inner block closes the connection before the file is read below, so the bytes
        // returned are those of a finished database.
        const dbcopy::DatabaseFile other(file, false);
        schema::exec(other.db(), QStringLiteral("CREATE TABLE catatan (id INTEGER PRIMARY KEY, isi TEXT)"));
        schema::exec(other.db(), QStringLiteral("INSERT INTO catatan (isi) VALUES ('belanja')"));
    }
    return fileBytes(file);
}

// The shop's database of `env` as a restore unpacks it, in write-ahead mode, with `fault`:
// "damaged" (a page of sales overwritten), "unversioned" (no record of its upgrades), "newer"
// (upgraded by a later program).
QByteArray walShopWith(TestEnv &env, const QString &fault)
{
    // The numbers 1 to 300 padded to 200 digits make about 60,000 bytes, some fifteen pages of
    // 4096 bytes. The sales table thus has several leaf pages, and a second one can be picked for
    // damage.
    env.dm().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                 "INSERT INTO G8_jual_1 (nojual) SELECT printf('%0200d', i) FROM n"));
    const QString copy = env.root() + QStringLiteral("/salinan-wal.db");
    // VACUUM INTO writes the committed content into one new file while the shop stays open. It
    // also lays the pages out anew, which is why the page to damage is looked up in the copy and
    // not in env's database.
    schema::exec(env.db(), QStringLiteral("VACUUM INTO ?"), {copy});
    int leaf = 0;
    {
        const dbcopy::DatabaseFile shop(copy, false);
        // The mode is stored in the file header and so stays after the connection closes: bytes 18
        // and 19 become 2. A later opening of the copy makes -wal and -shm files beside it.
        schema::exec(shop.db(), QStringLiteral("PRAGMA journal_mode = WAL"));
        // OFFSET 1 skips the first leaf and takes the second. With fewer than two leaves there is
        // no row and the result is 0, which the check before the overwriting rejects.
        leaf = schema::scalar(shop.db(), QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'G8_jual_1' AND "
                                                        "pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET 1")).toInt();
        if (fault == QLatin1String("unversioned"))
            schema::exec(shop.db(), QStringLiteral("DELETE FROM schema_version"));
        // The recorded step is one above the last that this build knows: if that were 12, the copy
        // would claim step 13, as if a later program had upgraded it.
        if (fault == QLatin1String("newer"))
            schema::exec(shop.db(), QStringLiteral("INSERT INTO schema_version (langkah, keterangan, versi) VALUES (?, ?, ?)"),
                         {schema::upgradeSteps().constLast().number + 1, QStringLiteral("Langkah berikutnya"),
                          QStringLiteral("9.0")});
    }
    // Pages are counted from 1, so page 5 starts at byte (5 - 1) * 4096 = 16384. Page 1 is left
    // alone because it holds the file header and the schema. The connection is closed by now, so
    // SQLite cannot write its own version of the page over the damage.
    if (fault == QLatin1String("damaged") && leaf > 1) {
        QFile f(copy);
        if (f.open(QIODevice::ReadWrite) && f.seek(qint64(leaf - 1) * 4096))
            f.write(QByteArray(4096, '\xA5'));
    }
    return fileBytes(copy);
}

// A program "mariadb-dump" in `bin` that runs the shell lines `body`.
bool fakeDump(const QString &bin, const QString &body)
{
    // The fixed name lets the script stand in for the real tool once `bin` comes first in PATH.
    QFile script(bin + QStringLiteral("/mariadb-dump"));
    if (!script.open(QIODevice::WriteOnly) || script.write(QStringLiteral("#!/bin/sh\n").toUtf8() + body.toUtf8()) < 0)
        return false;
    // Closing writes out what is buffered, and Linux refuses to run a file that is still open for
    // writing.
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The restore command of a program whose folder is `appFolder` (its settings file there), run
// as a shop's technician runs it: the exit code and what it printed.
struct CommandRun {
    // Stays -1 when the program did not start, ran out of time or was ended by a signal, so it
    // cannot be mistaken for a refusal with exit code 1.
    int exit = -1;
    QString out;
    QString err;
};
// What the started program `p` did by its end.
CommandRun outcome(QProcess &p)
{
    CommandRun run;
    // After two minutes the run is given up with empty output. The QProcess is a local of the
    // caller, and its destructor kills a program that is still running.
    if (!p.waitForFinished(120000))
        return run;
    // exitCode() has no meaning after a crash, hence the look at exitStatus() first.
    run.exit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

CommandRun runRestoreCommand(const QString &appFolder, const QString &archive)
{
    CommandRun run;
    // `appFolder` must end with a slash, as the name is simply appended. The program is copied
    // there so that it finds the settings file beside itself.
    const QString program = appFolder + QStringLiteral("inventory");
    // QFile::copy() does not overwrite, so a program left by an earlier call in the same folder
    // would make the copy fail.
    QFile::remove(program);
    // Without INVENTORY_BINARY the source name is empty and the copy fails, which the caller sees
    // as exit code -1.
    if (!QFile::copy(qEnvironmentVariable("INVENTORY_BINARY"), program))
        return run;
    QProcess p;
    p.start(program, {QStringLiteral("--restore-backup"), archive});
    return outcome(p);
}

// Two users of one shop's computer, each with a group of their own, both in the shop's group;
// made once on this computer. False where users cannot be made.
const char *const ShopGroup = "toko";
// useradd -U gives a user a group of the same name, and runAs relies on that when it passes the
// user name as the group too.
const char *const UserA = "tokoa";
const char *const UserB = "tokob";
int quietly(const QString &program, const QStringList &arguments)
{
    // The output is dropped and failure of whatever kind becomes -1, so callers can compare with 0
    // alone.
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
bool shopUsers()
{
    // With -f groupadd succeeds when the group is already there, so repeated runs on one computer
    // do no harm.
    quietly(QStringLiteral("groupadd"), {QStringLiteral("-f"), QString::fromLatin1(ShopGroup)});
    // A user that `id` already knows is kept. New ones get the shop's group as a supplementary
    // group (-G), no home folder (-M) and no login shell.
    for (const char *user : {UserA, UserB})
        if (quietly(QStringLiteral("id"), {QString::fromLatin1(user)}) != 0)
            quietly(QStringLiteral("useradd"), {QStringLiteral("-M"), QStringLiteral("-U"), QStringLiteral("-G"),
                                                QString::fromLatin1(ShopGroup), QStringLiteral("-s"),
                                                QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(user)});
    // The answer comes from looking the users and the group up, not from the exit codes above, so
    // accounts made by an earlier run count as well.
    return quietly(QStringLiteral("id"), {QString::fromLatin1(UserA)}) == 0
           && quietly(QStringLiteral("id"), {QString::fromLatin1(UserB)}) == 0 && ::getgrnam(ShopGroup);
}

// Runs `program` as the shop's user `user`, with the groups the system gives that user.
CommandRun runAs(const char *user, const QString &program, const QStringList &arguments, QProcessEnvironment environment)
{
    // The users have no home folder of their own, so programs that look for HOME are given the
    // temporary folder.
    environment.insert(QStringLiteral("HOME"), QDir::tempPath());
    QProcess p;
    p.setProcessEnvironment(environment);
    // setpriv changes to the user's ids and then runs the program. --init-groups loads the
    // supplementary groups, without which the user would lack the shop's group, and "--" keeps the
    // program's own options from being read as setpriv's. Changing to another user needs root.
    p.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=") + QString::fromLatin1(user),
                                                   QStringLiteral("--regid=") + QString::fromLatin1(user),
                                                   QStringLiteral("--init-groups"), QStringLiteral("--"), program}
                                           + arguments);
    return outcome(p);
}

// Group and permission bits of a path, compared as a pair. A path that cannot be examined gives an
// empty group and mode -1, which equals the ownership of no real file.
struct Ownership {
    QString group;
    int mode = -1;
    bool operator==(const Ownership &) const = default;
};
Ownership ownershipOf(const QString &path)
{
    struct stat st {};
    // Failure returns the defaults instead of ending the test, so the comparison in the caller
    // reports it.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // A group id without a name is shown as its number. The mask 07777 drops the file type and
    // keeps the permission, set-id and sticky bits: a regular file's 0100660 becomes 0660.
    const struct group *g = ::getgrgid(st.st_gid);
    return {g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid), int(st.st_mode & 07777)};
}
// QCOMPARE uses this to print the two sides of a failed comparison and frees the text afterwards.
// The mode is written as four octal digits, for example "toko 0660".
char *toString(const Ownership &o) { return QTest::toString(QStringLiteral("%1 %2").arg(o.group).arg(o.mode, 4, 8, QLatin1Char('0'))); }

bool chownTo(const QString &path, const char *user, const char *group, mode_t mode)
{
    const struct group *g = ::getgrnam(group);
    QProcess id;
    // The user's number is asked from the `id` program, the group's from the system call above.
    id.start(QStringLiteral("id"), {QStringLiteral("-u"), QString::fromLatin1(user)});
    if (!g || !id.waitForFinished(10000))
        return false;
    const uid_t uid = uid_t(id.readAllStandardOutput().trimmed().toUInt());
    // The mode is set after the owner, because a change of owner can clear the set-id bits.
    return ::chown(QFile::encodeName(path).constData(), uid, g->gr_gid) == 0
           && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// What a child of the two-users test does, and the folder of its program.
const char *const ShopRole = "TOKO_PERAN";
// Read by the children of secondUserOfTheShopKeepsItOpen, which have no TestEnv and would not know
// the shop's folder otherwise.
const char *const ShopFolder = "TOKO_FOLDER";

// Where a child of a killed-write test works.
const char *const KilledFolder = "TERBUNUH_DI";

} // namespace

// Qt Test runs the private slots as tests, and a slot named like a test with "_data" added
// supplies its rows. The tests that start this executable again pass their own function name as a
// string, so renaming such a test means changing that string as well.
class TestBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultName_data()
    {
        QTest::addColumn<QString>("lastFolder");   // "<tmp>" stands for an existing folder
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("expected");
        // "Error" is what the setting reads as when no backup was recorded; the window test below
        // sees the same word in a new shop. It must not be taken for a folder name.
        QTest::newRow("no backup yet") << "Error" << QDate(2024, 3, 5) << "BackupZELM-5-3-2024.zip";
        QTest::newRow("empty setting") << "" << QDate(2024, 3, 5) << "BackupZELM-5-3-2024.zip";
        QTest::newRow("two-digit day and month") << "Error" << QDate(2024, 12, 25) << "BackupZELM-25-12-2024.zip";
        // This row and the next expect the same result: the slash is added when it is missing and
        // not doubled when it is there.
        QTest::newRow("last folder") << "<tmp>" << QDate(2024, 3, 5) << "<tmp>/BackupZELM-5-3-2024.zip";
        QTest::newRow("last folder with slash") << "<tmp>/" << QDate(2024, 3, 5) << "<tmp>/BackupZELM-5-3-2024.zip";
        // A folder that no longer exists is dropped from the proposal, leaving the bare file name.
        QTest::newRow("folder gone") << "/no/such/folder/" << QDate(2024, 3, 5) << "BackupZELM-5-3-2024.zip";
    }

    void defaultName()
    {
        QFETCH(QString, lastFolder);
        QFETCH(QDate, today);
        QFETCH(QString, expected);
        // The rows cannot know the temporary folder's path, so the mark in both texts is replaced
        // here. The folder must exist until the comparison, as the proposal depends on its
        // existence.
        QTemporaryDir dir;
        lastFolder.replace(QStringLiteral("<tmp>"), dir.path());
        expected.replace(QStringLiteral("<tmp>"), dir.path());
        QCOMPARE(backup::defaultArchiveName(lastFolder, today), expected);
    }

    void windowProposesAndGuardsTheName()
    {
        // Must be made before the window, which reads the settings and the day while it is built.
        TestEnv env;
        TfrmBackUp w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Backup data"));
        QCOMPARE(w.lbl1->text(), QStringLiteral("Backup sebelumnya :: Error"));
        // The expected name holds a fixed day, 5 March 2024, so the window has to take the date
        // from the test environment and not from the computer's clock.
        QCOMPARE(w.edtNamaFile->text(), QStringLiteral("BackupZELM-5-3-2024.zip"));
        QCOMPARE(w.SpeedButton1->toolTip(), QStringLiteral("Pilih directory untuk menyimpan file backup"));
        QVERIFY(w.btnOK->isEnabled());
        w.edtNamaFile->clear();
        QVERIFY(!w.btnOK->isEnabled());
        // A name made of blanks counts as no name, so the button has to stay off for it too.
        w.edtNamaFile->setText(QStringLiteral("   "));
        QVERIFY(!w.btnOK->isEnabled());
        // Prepares the answer of the next file dialog. It has no extension on purpose: the window
        // adds ".zip" before it shows the name.
        env.files.answer(env.root() + QStringLiteral("/pilihan"));
        w.SpeedButton1->click();
        QCOMPARE(w.edtNamaFile->text(), QDir::toNativeSeparators(env.root() + QStringLiteral("/pilihan.zip")));
        QVERIFY(w.btnOK->isEnabled());
    }

    void backupHoldsEveryRow()
    {
        TestEnv env;
        addCustomers(env, 300);
        const QString folder = env.root() + QStringLiteral("/cadangan");
        QDir().mkpath(folder);
        // An older file of the same name is replaced.
        QFile old(folder + QStringLiteral("/harian.zip"));
        // The old content is no zip. If the backup did not replace it, unzip -t would fail below.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("bukan zip");
        old.close();

        TfrmBackUp w;
        w.show();
        w.edtNamaFile->setText(folder + QStringLiteral("/harian.zip"));
        QVERIFY(w.btnOKClick());
        QVERIFY(env.messages.shown.isEmpty());
        QVERIFY(!w.isVisible());
        // Two settings record a backup: the archive's full path, shown as the previous backup, and
        // its folder with a closing slash, from which the next name is proposed.
        QCOMPARE(env.settings().text(keys::DbBackup), folder + QStringLiteral("/harian.zip"));
        QCOMPARE(env.settings().text(keys::DbBackup2), folder + QStringLiteral("/"));

        const Unzipped u = unzip(folder + QStringLiteral("/harian.zip"), env.root());
        QCOMPARE(u.testExit, 0);
        QCOMPARE(u.integrity, QStringLiteral("ok"));
        // The copy is compared with the live database and with a number worked out by hand: 1
        // customer of a new shop plus 300 added gives 301. The literal would catch a mistake that
        // affects both counts alike.
        QCOMPARE(u.customers, customers(env.db()));
        QCOMPARE(u.customers, 301);

        // The database stayed open and usable.
        QVERIFY(env.dm().isConnected());
        // Writing one more row shows that the backup left no lock or open transaction on the
        // shop's connection: 301 becomes 302.
        addCustomers(env, 1);
        QCOMPARE(customers(env.db()), 302);

        // The next proposal lies in the same folder.
        TfrmBackUp next;
        // A second window is built after the first has recorded its backup, since the label and
        // the proposal come from the settings at that time.
        QCOMPARE(next.lbl1->text(), QStringLiteral("Backup sebelumnya :: ") + folder + QStringLiteral("/harian.zip"));
        QCOMPARE(next.edtNamaFile->text(), folder + QStringLiteral("/BackupZELM-5-3-2024.zip"));
    }

    // Watched, the backup goes through its stages and writes a whole archive; stopped at any
    // of them it writes none, and an older archive of the name stays whole, also when the new
    // one was packed and only its reading back was stopped.
    void stoppedBackupWritesNoArchive_data()
    {
        // The texts must match those that backup::write reports. The list compared at the end of
        // the test also holds the first check of the database, for which there is no row here.
        QTest::addColumn<QString>("stage");
        QTest::newRow("copying") << "Menyalin database";
        QTest::newRow("checking the copy") << "Memeriksa salinan database";
        QTest::newRow("packing") << "Memadatkan file backup";
        QTest::newRow("reading back") << "Memeriksa file backup";
    }
    void stoppedBackupWritesNoArchive()
    {
        QFETCH(QString, stage);
        TestEnv env;
        addCustomers(env, 50);
        const QString archive = env.root() + QStringLiteral("/b.zip");
        QFile old(archive);
        // The sentence written here is what must be read back after the stop, so a replaced,
        // emptied or removed archive would show.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("arsip lama");
        old.close();

        // Arms the stop before the reporter is made. The backup runs normally up to the named
        // stage and is cancelled there.
        env.progress.stopIn(stage);
        std::unique_ptr<core::Progress> progress = env.progress.reporter();
        QCOMPARE(backup::write(env.db(), archive, progress.get()), backup::CancelledText);
        // Makes sure the stop was really taken up in the named stage, so the row does not pass
        // because of some other end.
        QVERIFY(env.progress.stopGranted);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("arsip lama"));
        old.close();
        // Hidden files are listed too, so a half-written temporary archive beside the target would
        // be found. The database itself lies in a subfolder and does not appear.
        QCOMPARE(QDir(env.root()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("b.zip")});

        // Drops the armed stop and the stages recorded so far. The second run therefore goes to
        // its end, and the list below holds its stages alone.
        env.progress.clear();
        progress = env.progress.reporter();
        QCOMPARE(backup::write(env.db(), archive, progress.get()), QString());
        QStringList stages;
        for (const RecordingProgress::Stage &s : env.progress.stages)
            stages << s.text;
        QCOMPARE(stages, (QStringList{QStringLiteral("Memeriksa database"), QStringLiteral("Menyalin database"),
                                      QStringLiteral("Memeriksa salinan database"),
                                      QStringLiteral("Memadatkan file backup"), QStringLiteral("Memeriksa file backup")}));
        // The positions refer to the list compared just above: 0 the first check, 1 the copying, 3
        // the packing. Adding or moving a stage means changing them together.
        QVERIFY(!env.progress.stages.first().cancellable);
        QVERIFY(!env.progress.stages.at(1).cancellable);
        QVERIFY(env.progress.stages.at(3).cancellable);
        const Unzipped u = unzip(archive, env.root());
        QCOMPARE(u.testExit, 0);
        QCOMPARE(u.integrity, QStringLiteral("ok"));
        QCOMPARE(u.customers, customers(env.db()));
    }

    // A database damaged where no start step reads is packed by no backup: the last good
    // backup stays the one to put back, and the message says so.
    void damagedDatabaseIsNotBackedUp()
    {
        TestEnv env;
        // As in walShopWith, 300 long numbers spread the table over several pages so that there is
        // a second leaf to damage.
        env.dm().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                     "INSERT INTO G8_jual_1 (nojual) SELECT printf('%0200d', i) FROM n"));
        const int leaf = env.dm().scalar(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'G8_jual_1' "
                                                        "AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET 1")).toInt();
        // Page 1 holds the header and the schema; damaging it would keep the database from
        // opening, and that is another case. A value of 0 means that no leaf was found.
        QVERIFY(leaf > 1);
        // The database must be closed before its file is changed by hand, or SQLite could still
        // serve the sound page from memory or write it back from its log.
        env.stopDataModule();
        {
            QFile f(env.dbFolder() + QStringLiteral("/inventory.db"));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Moves to the start of the page, which is one page length less than its number
            // suggests because pages are counted from 1.
            f.seek(qint64(leaf - 1) * 4096);
            f.write(QByteArray(4096, '\xA5'));
        }
        // The damaged shop opens normally, and that is the point of the case: it is the backup
        // that has to notice the damage.
        env.startDataModule();
        env.messages.shown.clear();
        const QString archive = env.root() + QStringLiteral("/b.zip");
        const QString told = backup::write(env.db(), archive);
        // Just the beginning is compared, since details that depend on the damage follow it.
        QVERIFY2(told.startsWith(QStringLiteral("Database rusak, sehingga backup tidak dibuat: backup ini tidak akan utuh. "
                                                "Simpan backup terakhir yang ada dan pulihkan database dari backup itu")),
                 qPrintable(told));
        QVERIFY(!QFile::exists(archive));
    }

    // A backup put back after a crash: the crash's write-ahead log and its index are set
    // aside with the database they belong to, so that the backup opens as it was written and
    // nothing of the crashed database is lost.
    void backupIsPutBackWholeAfterACrash()
    {
        TestEnv env;
        addCustomers(env, 5);
        const QString archive = env.root() + QStringLiteral("/b.zip");
        QCOMPARE(backup::write(env.db(), archive), QString());
        // With 1 customer in a new shop and 5 added, the backup holds 6. The 7 added next exist in
        // the crashed database but not in the archive, so the two can be told apart by their
        // counts.
        const int backedUp = customers(env.db());
        addCustomers(env, 7);
        // What a power cut leaves: the database with its log of the last saves beside it.
        const QString file = env.dbFolder() + QStringLiteral("/inventory.db");
        const QString crash = env.root() + QStringLiteral("/crash");
        QVERIFY(QDir().mkpath(crash));
        // The last saves must still be in the log. If they were already in the main file, losing
        // the log would not show and the test would prove nothing.
        QVERIFY(QFileInfo(file + QStringLiteral("-wal")).size() > 0);
        // Copied while the shop is open, so the three files are caught as they stand at that
        // moment, without the tidying of a normal close.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QVERIFY(QFile::copy(file + suffix, crash + QStringLiteral("/inventory.db") + suffix));
        // A normal close moves the log into the database and removes the side files. For that
        // reason the crash copy is taken before it and put back after it.
        env.stopDataModule();
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            // Removed first because QFile::copy() refuses to overwrite an existing file.
            QFile::remove(file + suffix);
            QVERIFY(QFile::copy(crash + QStringLiteral("/inventory.db") + suffix, file + suffix));
        }

        // Not while another program has the database open.
        {
            QProcess other;
            // The sqlite3 shell plays the other program. It opens the file at its first statement,
            // so the test waits for the answer to a query; from then until its input is closed it
            // holds the database.
            other.start(QStringLiteral("sqlite3"), {file});
            QVERIFY(other.waitForStarted());
            other.write("SELECT count(*) FROM sqlite_master;\n");
            QVERIFY(other.waitForReadyRead(10000));
            const QString told = backup::restore(archive, env.dbFolder(), QDateTime::currentDateTime());
            // The end of its input makes the shell leave. That happens after the restore was
            // refused, so the file was open throughout the attempt.
            other.closeWriteChannel();
            QVERIFY(other.waitForFinished(10000));
            QVERIFY2(told.contains(QStringLiteral("sedang dibuka oleh program lain")), qPrintable(told));
        }
        // The shell may have moved the log into the database and removed it when it closed. The
        // crashed state is put back so that the real restore meets all three files again.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            QFile::remove(file + suffix);
            QVERIFY(QFile::copy(crash + QStringLiteral("/inventory.db") + suffix, file + suffix));
        }

        QStringList setAside;
        // The time is passed in and not read from the clock, so the names of the files set aside
        // are known: 5 March 2024, 10:15:00 gives 20240305-101500.
        QCOMPARE(backup::restore(archive, env.dbFolder(), QDateTime(QDate(2024, 3, 5), QTime(10, 15, 0)), &setAside), QString());
        const QString mark = QStringLiteral(".disisihkan-20240305-101500");
        QCOMPARE(setAside, (QStringList{file + mark, file + QStringLiteral("-wal") + mark, file + QStringLiteral("-shm") + mark}));
        // entryList() sorts by name, and "-" comes before ".". That puts the marked -shm and -wal
        // files ahead of the marked database. The restored database has no side files at this
        // point.
        QCOMPARE(QDir(env.dbFolder()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("inventory.db"), QStringLiteral("inventory.db-shm") + mark,
                              QStringLiteral("inventory.db-wal") + mark, QStringLiteral("inventory.db") + mark}));

        TDMInventory &dm = env.startDataModule();
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        // Back to the 6 customers of the archive. A log left from the crash would have brought in
        // the later saves or broken the file.
        QCOMPARE(customers(dm.db()), backedUp);
        QCOMPARE(dm.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // The files set aside are the crashed database whole, its last saves with it.
        const QString kept = env.root() + QStringLiteral("/kept");
        QVERIFY(QDir().mkpath(kept));
        // SQLite finds a log by the database's name with "-wal" added, so the mark has to go from
        // the names before the old database can be opened with its last saves.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QVERIFY(QFile::copy(file + suffix + mark, kept + QStringLiteral("/inventory.db") + suffix));
        const dbcopy::DatabaseFile old(kept + QStringLiteral("/inventory.db"), true);
        // 6 from before the backup and 7 from after it give 13, and those 7 were at the crash
        // still in the log.
        QCOMPARE(customers(old.db()), backedUp + 7);
    }

    // Two users of one shop share its folder through its group: a restore and a settings
    // save by the second leave the files the group's, with their modes, and the first user
    // starts and saves as before.
    void secondUserOfTheShopKeepsItOpen()
    {
        // Empty in the parent. A child finds its part here: "simpan" saves one setting and leaves,
        // another value starts the shop, adds a customer and saves. No TestEnv is made in a child,
        // as it works in the parent's shop.
        const QByteArray role = qgetenv(ShopRole);
        if (!role.isEmpty()) {
            // Has to come before Settings and the data module, which find their files through this
            // folder.
            apppaths::setAppFolder(qEnvironmentVariable(ShopFolder));
            if (role == "simpan") {
                QVERIFY(Settings().write(keys::DbBackup, QStringLiteral("/backup/oleh-b.zip")));
                return;
            }
            ScriptedMessages messages;
            seams::setMessages(&messages);
            core::Counters::supplyStartWork();
            {
                // The inner block ends the data module before the message handler is taken away,
                // so messages at closing still have somewhere to go.
                TDMInventory dm;
                QVERIFY2(dm.isConnected(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
                QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
                dm.exec(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES ('A1', 'Pelanggan A')"));
                QVERIFY(Settings().write(keys::DbBackup, QStringLiteral("/backup/oleh-a.zip")));
            }
            // The handler is a local object, so the pointer to it is withdrawn before the function
            // returns.
            seams::setMessages(nullptr);
            return;
        }
        if (!asnobody::isRoot())
            QSKIP("two users of one shop are made only by root (useradd, setpriv)");
        if (!shopUsers())
            QSKIP("the shop's users cannot be made here (useradd)");
        TestEnv env;
        const QString archive = env.root() + QStringLiteral("/b.zip");
        QCOMPARE(backup::write(env.db(), archive), QString());
        // Closes the database before its file changes owner and is replaced by another process.
        env.stopDataModule();
        const QString program = env.appFolder() + QStringLiteral("inventory");
        QVERIFY(QFile::copy(qEnvironmentVariable("INVENTORY_BINARY"), program));
        const QString ini = env.appFolder() + QStringLiteral("Dravo 2010.ini");
        const QString file = env.dbFolder() + QStringLiteral("/inventory.db");
        // The shop's folders are A's and the group's, without the bit that gives new files
        // the folder's group; the files are A's, the group's to write.
        QVERIFY(::chmod(QFile::encodeName(env.root()).constData(), 0755) == 0);
        // Owner root, readable by others: the second user has to read the archive but need not
        // write it.
        QVERIFY(::chmod(QFile::encodeName(archive).constData(), 0644) == 0);
        QVERIFY(::chmod(QFile::encodeName(program).constData(), 0755) == 0);
        // Mode 0770 leaves out the bit 02000. A file that the second user creates here therefore
        // starts in that user's own group, and it becomes the shop's just when the program sets
        // the group itself.
        for (const QString &folder : {env.appFolder(), env.dbFolder()})
            QVERIFY(chownTo(folder, UserA, ShopGroup, 0770));
        for (const QString &f : {ini, file})
            QVERIFY(chownTo(f, UserA, ShopGroup, 0660));
        // The key file, where one is in use, is shared in the same way because both users'
        // programs need it.
        if (const QString key = qEnvironmentVariable("INVENTORY_KEY_FILE"); QFile::exists(key))
            QVERIFY(chownTo(key, UserA, ShopGroup, 0660));
        const Ownership shared{QString::fromLatin1(ShopGroup), 0660};
        // Checks the starting state, so the same comparison after the restore and the save really
        // speaks about what those did.
        QCOMPARE(ownershipOf(file), shared);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ShopFolder), env.appFolder());
        // The second user runs the real restore command, with the program copied into the shop's
        // folder so that it takes this shop's settings.
        const CommandRun restored = runAs(UserB, program, {QStringLiteral("--restore-backup"), archive}, environment);
        QVERIFY2(restored.exit == 0, qPrintable(restored.out + restored.err));
        QCOMPARE(ownershipOf(file), shared);
        // The restore unpacks under a name with ".tulis-" beside the database; none of these may
        // remain after a success.
        QCOMPARE(QDir(env.dbFolder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tulis-")), QStringList());

        const QString self = QCoreApplication::applicationFilePath();
        environment.insert(QString::fromLatin1(ShopRole), QStringLiteral("simpan"));
        // The child is this test program limited to this one function, and its exit code is 0 when
        // the checks in its branch pass.
        const CommandRun saved = runAs(UserB, self, {QStringLiteral("secondUserOfTheShopKeepsItOpen")}, environment);
        QVERIFY2(saved.exit == 0, qPrintable(saved.out + saved.err));
        QCOMPARE(ownershipOf(ini), shared);

        // Replaces the role in the same environment. The first user now works with files that the
        // second one wrote last, which is where a wrong group or mode would shut the shop.
        environment.insert(QString::fromLatin1(ShopRole), QStringLiteral("mulai"));
        const CommandRun started = runAs(UserA, self, {QStringLiteral("secondUserOfTheShopKeepsItOpen")}, environment);
        QVERIFY2(started.exit == 0, qPrintable(started.out + started.err));
        // The value of the first user has replaced the "oleh-b" saved just before, so the first
        // user could write the settings file after the second had.
        QCOMPARE(env.settings().text(keys::DbBackup), QStringLiteral("/backup/oleh-a.zip"));
        QCOMPARE(ownershipOf(ini), shared);
    }

    // A restore killed while it unpacks and checks the backup beside the database leaves
    // that copy and the files its check made; the next start takes them away, and the
    // database opens as it was.
    void killedRestoreLeavesNothingAfterTheNextStart()
    {
        // Set just in the child, to the shop's database folder.
        if (const QString folder = qEnvironmentVariable(KilledFolder); !folder.isEmpty()) {
            // The restore that is killed, stopped where it checks the unpacked copy.
            wholefile::Writer unpacked(folder + QStringLiteral("/inventory.db"));
            QVERIFY(unpacked.open() && unpacked.write(fileBytes(folder + QStringLiteral("/../salinan.db"))) && unpacked.sync());
            // The unpacked copy is in write-ahead mode, so opening and reading it makes side files
            // with its temporary name. Both objects stay alive until the kill, whose effect is
            // that no destructor runs and the files remain.
            const dbcopy::DatabaseFile checked(unpacked.temporaryPath(), true);
            QVERIFY(checked.error().isEmpty());
            QVERIFY(customers(checked.db()) > 0);
            // Tells the parent that the copy and its side files now exist. Qt::endl empties the
            // buffer; without it the word would stay in the child, as standard output is a pipe
            // here.
            QTextStream(stdout) << "SIAP" << Qt::endl;
            ::pause();
            return;
        }
        TestEnv env;
        addCustomers(env, 4);
        // 1 customer of a new shop and 4 added, so 5 are expected after the restart.
        const int before = customers(env.db());
        // A copy of the shop in write-ahead mode, as a restore unpacks it.
        const QString copy = env.root() + QStringLiteral("/salinan.db");
        // Lies in the test's root folder, one level above the database folder, where the child
        // finds it as "../salinan.db". It is not itself in the folder that is examined.
        schema::exec(env.db(), QStringLiteral("VACUUM INTO ?"), {copy});
        {
            const dbcopy::DatabaseFile wal(copy, false);
            schema::exec(wal.db(), QStringLiteral("PRAGMA journal_mode = WAL"));
        }
        // The parent lets go of the database, so the files found later come from the child or the
        // restart.
        env.stopDataModule();
        const QStringList beforeKill = QDir(env.dbFolder()).entryList(QDir::Files | QDir::Hidden);

        QProcess restore;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(KilledFolder), env.dbFolder());
        restore.setProcessEnvironment(environment);
        restore.start(QCoreApplication::applicationFilePath(), {QStringLiteral("killedRestoreLeavesNothingAfterTheNextStart")});
        QVERIFY(restore.waitForStarted());
        // The kill has to wait for the word: sent earlier, it could hit the child before there was
        // anything to leave behind. The wait also ends with an error text if nothing arrives
        // within 30 seconds.
        while (!restore.readAllStandardOutput().contains("SIAP"))
            QVERIFY2(restore.waitForReadyRead(30000), restore.readAllStandardError().constData());
        ::kill(pid_t(restore.processId()), SIGKILL);
        QVERIFY(restore.waitForFinished(30000));
        const QStringList left = QDir(env.dbFolder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tulis-"));
        // At least the copy itself and one side file must be left. Otherwise there would be
        // nothing for the next start to clear, and the check after it would pass for no reason.
        QVERIFY2(left.size() >= 2, qPrintable(left.join(QLatin1Char(' '))));

        // This start is the step under test: it has to clear the remains without a message and
        // leave the database as it was.
        TDMInventory &dm = env.startDataModule();
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(customers(dm.db()), before);
        QCOMPARE(QDir(env.dbFolder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tulis-")), QStringList());
        QVERIFY(beforeKill.contains(QStringLiteral("inventory.db")));
    }

    // A server backup killed while it dumps leaves its work folder: the option file with the
    // server's password in clear, the dump so far. The next start takes it away.
    void killedServerBackupLeavesNoPassword()
    {
        REQUIRE_MARIADB();
        if (const QString bin = qEnvironmentVariable(KilledFolder); !bin.isEmpty()) {
            const BackendFixture session(true);
            qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
            backup::write(session.env().db(), session.env().root() + QStringLiteral("/server.zip"));
            // Reached when backup::write returns, which means that the script did not end this
            // process.
            QFAIL("the dump was not killed");
        }
        TestEnv env;
        const QString bin = env.root() + QStringLiteral("/bin");
        const QString temp = env.root() + QStringLiteral("/tmp");
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(temp));
        // The script takes the option file's path from its first argument, cuts off
        // "--defaults-extra-file=" and writes the folder of that file here, which tells the parent
        // where to look. Then it prints the start of a dump and kills the process that started it;
        // the sleep keeps the dump itself running a while longer.
        const QString seen = env.root() + QStringLiteral("/folder.txt");
        // A dump that has written part of the shop when the backup is killed.
        QVERIFY(fakeDump(bin, QStringLiteral("f=\"${1#--defaults-extra-file=}\"\ndirname \"$f\" > '%1'\n"
                                             "echo 'CREATE TABLE G4_pembeli_1 (idpembeli int);'\nkill -9 $PPID\nsleep 30\n")
                                  .arg(seen)));

        // The backup takes this program's test server, not one another program holds: the
        // server is taken before the temporary folder, where the servers' locks are, changes.
        QVERIFY(testmariadb::port() > 0);
        // A null value means that the variable was not set, which differs from being set to
        // nothing; the two are put back differently below.
        const QByteArray tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp));
        QProcess backupRun;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(KilledFolder), bin);
        backupRun.setProcessEnvironment(environment);
        backupRun.start(QCoreApplication::applicationFilePath(), {QStringLiteral("killedServerBackupLeavesNoPassword")});
        const bool ended = backupRun.waitForFinished(120000);
        // The script ends its line with a line break, which must go before the text can be used as
        // a path.
        const QString work = QString::fromUtf8(fileBytes(seen)).trimmed();
        // Looked at before the restart, since the restart is expected to remove it. Both findings
        // are kept in variables and judged later.
        const bool leftBehind = QFile::exists(work + QStringLiteral("/client.cnf"));
        // Runs while TMPDIR still names the test's folder, because the work folder to be cleared
        // lies under it.
        env.startDataModule();
        const bool gone = !QFileInfo::exists(work);
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
        // The checks start after TMPDIR is back: a failed check leaves the function at once, and
        // the later tests would then run with the changed folder.
        QVERIFY(ended);
        // An end by SIGKILL is reported as CrashExit, so a child that left normally through its
        // own failure is told apart.
        QCOMPARE(backupRun.exitStatus(), QProcess::CrashExit);
        QVERIFY2(leftBehind, qPrintable(work + QStringLiteral("\n") + QString::fromUtf8(backupRun.readAll())));
        // The folder must lie in the test's own temporary folder; otherwise its disappearance
        // could have another cause.
        QVERIFY(work.startsWith(temp));
        QVERIFY2(gone, qPrintable(work));
        QVERIFY(env.dm().isConnected());
    }

    // The restore command puts a backup into the database the settings file names; on a
    // workstation whose database is on a server it restores nothing and says where the data
    // is and how it is put back there.
    void restoreCommandFollowsTheSettings_data()
    {
        QTest::addColumn<QString>("localremote");
        QTest::addColumn<bool>("serverArchive");
        QTest::addColumn<bool>("restored");
        // The columns mean: where the settings place the database ("0" this computer, "1" a
        // server), whether the archive holds a server's dump, and whether the restore may go
        // through.
        QTest::newRow("local database") << "0" << false << true;
        QTest::newRow("database on a server, a server's archive") << "1" << true << false;
        QTest::newRow("database on a server, a local shop's archive") << "1" << false << false;
    }
    void restoreCommandFollowsTheSettings()
    {
        QFETCH(QString, localremote);
        QFETCH(bool, serverArchive);
        QFETCH(bool, restored);
        TestEnv env;
        const QString archive = env.root() + QStringLiteral("/b.zip");
        // The server's archive is made by hand with a one-line dump, so this row needs no database
        // server.
        if (serverArchive)
            QVERIFY(zipHolding(archive, "inventory.sql", "-- Dump completed\n"));
        else
            QCOMPARE(backup::write(env.db(), archive), QString());
        const int backedUp = customers(env.db());
        // Changes made after the backup show which database is there at the end: 1 customer if it
        // was restored, 4 if it was left alone.
        addCustomers(env, 3);
        env.stopDataModule();
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("Localremote"), localremote);
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("RemoteHost"), QStringLiteral("server-toko:3306"));
        // The result carries the problem in words (empty on success), the folder restored into and
        // the files set aside; the branches below check them against one another.
        const backup::WorkstationRestore r =
            backup::restoreWorkstation(env.settings(), archive, QDateTime(QDate(2024, 3, 5), QTime(10, 15, 0)));
        if (restored) {
            QCOMPARE(r.problem, QString());
            QCOMPARE(r.folder, env.dbFolder());
            QVERIFY(!r.setAside.isEmpty());
        } else if (serverArchive) {
            QVERIFY2(r.problem.startsWith(QStringLiteral("Database workstation ini ada di server database server-toko:3306 "
                                                         "(database LOCO), bukan di folder komputer ini: tidak ada yang "
                                                         "dipulihkan.")),
                     qPrintable(r.problem));
            QVERIFY2(r.problem.contains(QStringLiteral("mariadb LOCO < inventory.sql")), qPrintable(r.problem));
        } else {
            // Told as the local shop's archive it is, without the lines for a server's dump.
            QCOMPARE(r.problem, QStringLiteral("File backup \"%1\" berisi database lokal (inventory.db), bukan backup "
                                               "database server. Database workstation ini ada di server database "
                                               "server-toko:3306 (database LOCO), bukan di folder komputer ini: tidak ada "
                                               "yang dipulihkan. Backup database lokal dipulihkan di komputer yang memakai "
                                               "database lokal (Localremote=0 di file setting), dengan \"inventory "
                                               "--restore-backup\".")
                                    .arg(archive));
        }
        // A refusal must come before the working database is moved, so neither the result nor the
        // folder may know of a file set aside.
        if (!restored) {
            QVERIFY(r.setAside.isEmpty());
            QCOMPARE(QDir(env.dbFolder()).entryList(QDir::Files).filter(QLatin1String(backup::SetAsideMark)), QStringList());
        }
        // Switched back to the local database in each case, since the count below is about the
        // file in this computer's folder.
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("Localremote"), QStringLiteral("0"));
        QCOMPARE(customers(env.startDataModule().db()), restored ? backedUp : backedUp + 3);
    }

    // A settings file the program cannot read is told as such, not as a missing database
    // folder (every key of it would read as its default), and nothing is restored.
    void restoreOfUnreadableSettingsTellsTheFile()
    {
        TestEnv env;
        const QString archive = env.root() + QStringLiteral("/b.zip");
        QCOMPARE(backup::write(env.db(), archive), QString());
        env.stopDataModule();
        QFile ini(env.appFolder() + QStringLiteral("Dravo 2010.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The content would be a proper setting if it were read correctly, but it is stored in
        // UTF-32 with its byte order mark. The folder it names does not matter; the message has to
        // be about the file.
        ini.write(QStringEncoder(QStringConverter::Utf32LE, QStringEncoder::Flag::WriteBom)(QStringLiteral("[Setting]\r\ndb=D:/Data\r\n")));
        ini.close();
        const Settings settings = env.settings();
        const backup::WorkstationRestore r =
            backup::restoreWorkstation(settings, archive, QDateTime(QDate(2024, 3, 5), QTime(10, 15, 0)));
        // Two empty texts would be equal too, so the next comparison means something just when
        // there is a text.
        QVERIFY(!settings.file().unreadableText().isEmpty());
        QCOMPARE(r.problem, settings.file().unreadableText());
        QVERIFY(r.setAside.isEmpty());
    }

    // A good backup that the database folder cannot take is not told as a damaged one: the
    // message names the folder and why (no room, with the room needed; no right to write),
    // and the database stays as it was.
    void restoreNamesTheFolderThatCannotTakeIt_data()
    {
        // The second column is the expected beginning of the message. %1 and %2 are filled in by
        // the test, which is where the folder and the size become known.
        QTest::addColumn<bool>("full");   // else a folder the user may not write
        QTest::addColumn<QString>("says");
        QTest::newRow("full disk") << true << "Ruang disk folder database \"%1\" tidak cukup untuk memulihkan backup, "
                                              "database tidak diubah. Perlu %2, tersedia ";
        QTest::newRow("read-only folder") << false << "Folder database \"%1\" tidak dapat ditulis, database tidak diubah. "
                                                      "Berikan hak tulis atas folder itu kepada pengguna yang menjalankan "
                                                      "program, lalu pulihkan lagi.\r\nPesan kesalahan : akses ditolak";
    }
    void restoreNamesTheFolderThatCannotTakeIt()
    {
        QFETCH(bool, full);
        QFETCH(QString, says);
        // Root may write to a folder whatever its permission bits say, so this row runs again as
        // an ordinary user and the root run ends here.
        if (!full && asnobody::isRoot()) {
            asnobody::rerun();
            return;
        }
        TestEnv env;
        const QString archive = env.root() + QStringLiteral("/b.zip");
        QCOMPARE(backup::write(env.db(), archive), QString());
        // Makes the working database differ from the archive, so an unwanted restore would change
        // the count.
        addCustomers(env, 3);
        const int before = customers(env.db());
        env.stopDataModule();
        const QString file = env.dbFolder() + QStringLiteral("/inventory.db");
        // Measured after the close, when the log has gone into the file. It serves both to size
        // the disk and to work out the room named in the message.
        const qint64 size = QFileInfo(file).size();
        std::unique_ptr<SmallDisk> disk;
        std::unique_ptr<ReadOnlyFile> readOnly;
        if (full) {
            // The database on a disk with room for itself and a quarter of another copy.
            disk = SmallDisk::under(env.dbFolder(), QStringLiteral("inventory.db"), size / 4);
            if (!disk)
                QSKIP("a memory disk cannot be mounted here (mount -t tmpfs needs root)");
            // The size is written the Indonesian way with one decimal, as the program shows it to
            // the user, so it has to be formatted here with the same locale and format.
            says = says.arg(env.dbFolder(), QLocale(QLocale::Indonesian, QLocale::Indonesia)
                                                 .formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat));
        } else {
            readOnly = std::make_unique<ReadOnlyFile>(file, ReadOnlyFile::Part::Folder);
            QVERIFY(readOnly->isSet());
            says = says.arg(env.dbFolder());
        }
        // The whole file is kept for a comparison byte by byte, which is stricter than counting
        // customers.
        const QByteArray bytes = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const QString told = backup::restore(archive, env.dbFolder(), QDateTime::currentDateTime());
        QVERIFY2(told.startsWith(says), qPrintable(told));
        // Neither a partial copy nor a file set aside may be in the folder after the refusal.
        QCOMPARE(QDir(env.dbFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("inventory.db")});
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == bytes);
        // Gives the folder its write permission back before the shop starts, as the database makes
        // its side files there.
        readOnly.reset();
        QCOMPARE(customers(env.startDataModule().db()), before);
        // Locals go in reverse order, so the small disk is taken away before `env`. The database
        // on it has to be closed by then.
        env.stopDataModule();
    }

    void restoreRefusesWhatIsNoLocalBackup_data()
    {
        QTest::addColumn<QByteArray>("content");   // empty: a server backup
        QTest::addColumn<QString>("says");
        QTest::newRow("server backup") << QByteArray() << "Arsip ini backup database server (MariaDB)";
        QTest::newRow("no zip") << QByteArray("bukan arsip") << "File backup tidak dapat dibuka, database tidak diubah.";
    }
    void restoreRefusesWhatIsNoLocalBackup()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        TestEnv env;
        const QString archive = env.root() + QStringLiteral("/b.zip");
        // The empty content marks the row for a server's archive, which is built here with the
        // name a server's dump has inside the archive.
        if (content.isEmpty()) {
            int code = 0;
            zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
            QVERIFY(za);
            // Static, so the bytes are still there when zip_close() reads them; the size given
            // leaves out the closing zero byte.
            static const char dump[] = "-- Dump completed\n";
            zip_file_add(za, "inventory.sql", zip_source_buffer(za, dump, sizeof dump - 1, 0), 0);
            QCOMPARE(zip_close(za), 0);
        } else {
            QFile f(archive);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const QString file = env.dbFolder() + QStringLiteral("/inventory.db");
        const int before = customers(env.db());
        env.stopDataModule();
        const QString told = backup::restore(archive, env.dbFolder(), QDateTime::currentDateTime());
        QVERIFY2(told.contains(says), qPrintable(told));
        // A refused archive must not cause the working database to be renamed, and no unpacked
        // file may stay.
        QCOMPARE(QDir(env.dbFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("inventory.db")});
        QCOMPARE(customers(env.startDataModule().db()), before);
    }

    // A restore takes only a shop's database: an empty file, another program's SQLite file or
    // a shop's file without the record of its upgrades is refused with a word and a non-zero
    // exit, and the working database stays as it was; a shop's backup is put back.
    void restoreTakesOnlyAShopsDatabase_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("why");   // empty: restored
        QTest::newRow("empty file") << "empty" << "inventory.db di dalam file backup kosong (0 byte)";
        QTest::newRow("another program's database")
            << "other" << "tabel G1_op, G1_x, G5_barang, G4_pembeli_1, schema_version tidak ada di dalamnya";
        QTest::newRow("a shop without its upgrade record")
            << "unversioned" << "tabel schema_version tidak mencatat satu pun langkah pembaruan database";
        QTest::newRow("damaged zip") << "damaged zip" << "";
        // What a check of the unpacked copy made beside it (its -wal, -shm) goes with it.
        QTest::newRow("a damaged shop in write-ahead mode") << "wal damaged" << "";
        QTest::newRow("a shop in write-ahead mode without its upgrade record")
            << "wal unversioned" << "tabel schema_version tidak mencatat satu pun langkah pembaruan database";
        // The next start would refuse it, with the working database set aside.
        QTest::newRow("a later program's shop in write-ahead mode") << "wal newer" << "Database ini sudah diperbarui oleh program Inventory versi 9.0";
        QTest::newRow("a shop") << "shop" << "";
    }
    void restoreTakesOnlyAShopsDatabase()
    {
        QFETCH(QString, content);
        QFETCH(QString, why);
        TestEnv env;
        const QString archive = env.root() + QStringLiteral("/b.zip");
        // Counted before the 3 customers are added below: a restore gives this number back, a
        // refusal leaves 3 more.
        const int backedUp = customers(env.db());
        if (content == QLatin1String("empty")) {
            QVERIFY(zipHolding(archive, "inventory.db", QByteArray()));
        } else if (content == QLatin1String("other")) {
            QVERIFY(zipHolding(archive, "inventory.db", otherProgramsDatabase(env.root())));
        } else if (content.startsWith(QLatin1String("wal "))) {
            // mid(4) removes the leading "wal ", so "wal newer" asks for the fault "newer".
            const QByteArray shop = walShopWith(env, content.mid(4));
            QCOMPARE(shop.mid(18, 2), QByteArray("\x02\x02", 2));   // the header of write-ahead mode
            QVERIFY(zipHolding(archive, "inventory.db", shop));
        } else {
            QCOMPARE(backup::write(env.db(), archive), QString());
            // A real backup is taken apart, its upgrade record emptied and the file packed again,
            // so the missing record is the one thing that sets it apart from a good backup.
            if (content == QLatin1String("unversioned")) {
                const QString copy = env.root() + QStringLiteral("/salinan.db");
                QVERIFY(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-d"), env.root() + QStringLiteral("/u"), archive}) == 0);
                QVERIFY(QFile::rename(env.root() + QStringLiteral("/u/inventory.db"), copy));
                {
                    const dbcopy::DatabaseFile db(copy, false);
                    schema::exec(db.db(), QStringLiteral("DELETE FROM schema_version"));
                }
                QVERIFY(zipHolding(archive, "inventory.db", fileBytes(copy)));
            } else if (content == QLatin1String("damaged zip")) {
                // Cut in the middle, as a copy that stopped halfway leaves it.
                const QByteArray whole = fileBytes(archive);
                // Opened for truncation after its bytes were read. A zip keeps its directory at
                // the end of the file, so the first half alone cannot be opened as an archive.
                QFile f(archive);
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(whole.left(whole.size() / 2));
            }
        }
        addCustomers(env, 3);
        env.stopDataModule();
        const QString file = env.dbFolder() + QStringLiteral("/inventory.db");
        // Read after the stop, when the log has been merged, so the file is complete and should
        // not change until the comparison.
        const QByteArray before = fileBytes(file);

        // The real program is run here and not backup::restore, because the exit code and the
        // printed words are part of what is promised.
        const CommandRun run = runRestoreCommand(env.appFolder(), archive);
        if (content == QLatin1String("shop")) {
            QVERIFY2(run.exit == 0, qPrintable(run.err));
            QVERIFY2(run.out.startsWith(QStringLiteral("Backup sudah dipulihkan ke %1").arg(env.dbFolder())), qPrintable(run.out));
            QCOMPARE(customers(env.startDataModule().db()), backedUp);
            return;
        }
        // Exactly 1 is asked for: -1 from CommandRun would mean that the program did not start,
        // crashed or ran out of time.
        QCOMPARE(run.exit, 1);
        QCOMPARE(run.out, QString());
        // Where the reason comes from a library or goes on with details, just the beginning is
        // compared. The last branch knows the whole text, including the line break the command
        // adds.
        if (content == QLatin1String("damaged zip"))
            QVERIFY2(run.err.startsWith(QStringLiteral("File backup tidak dapat dibuka, database tidak diubah.\r\nPesan kesalahan : ")),
                     qPrintable(run.err));
        else if (content == QLatin1String("wal damaged"))
            QVERIFY2(run.err.startsWith(QStringLiteral("Database di dalam file backup rusak, database tidak diubah.\r\nPesan kesalahan : ")),
                     qPrintable(run.err));
        else if (content.startsWith(QLatin1String("wal ")))
            QVERIFY2(run.err.startsWith(QStringLiteral("File backup tidak berisi database toko, database tidak diubah.\r\nPesan kesalahan : ")
                                        + why),
                     qPrintable(run.err));
        else
            QCOMPARE(run.err, QStringLiteral("File backup tidak berisi database toko, database tidak diubah.\r\nPesan kesalahan : ")
                                  + why + QLatin1Char('\n'));
        QCOMPARE(QDir(env.dbFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("inventory.db")});
        QVERIFY(fileBytes(file) == before);
        // The shop must still start without a message after the refusal, with the customers added
        // after the backup.
        TDMInventory &dm = env.startDataModule();
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(customers(dm.db()), backedUp + 3);
    }

    // The disk of the program folder full, a backup to another disk is written, and the
    // settings file that cannot take its record stays whole (the database folder, the
    // server account) instead of keeping only the new lines; the window says so.
    void backupWithTheProgramDiskFullKeepsTheSettings()
    {
        TestEnv env;
        const QString ini = env.appFolder() + QStringLiteral("Dravo 2010.ini");
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("RemoteUser"), QStringLiteral("shop"));
        // Kept as bytes for two uses: to fill the file again on the small disk, and to compare at
        // the end.
        const QByteArray settings = fileBytes(ini);
        QVERIFY(settings.contains("db="));
        // The new disk is mounted over the program folder and hides what was there, so the
        // settings file has to be written again on it before the disk is filled.
        const std::unique_ptr<SmallDisk> disk = SmallDisk::newFolder(env.appFolder(), 256 * 1024);
        if (!disk)
            QSKIP("a memory disk cannot be mounted here (mount -t tmpfs needs root)");
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(settings), settings.size());
        }
        // Done after the settings file is in place. From here on there is no room for another copy
        // of it.
        QVERIFY(disk->fill());

        const QString archive = env.root() + QStringLiteral("/b.zip");
        TfrmBackUp w;
        w.show();
        w.edtNamaFile->setText(archive);
        // The click still counts as a success, as the archive itself was written; the settings
        // that could not be saved are told in a message.
        QVERIFY(w.btnOKClick());
        QCOMPARE(env.messages.texts(),
                 QStringList{QStringLiteral("Backup tersimpan di \"%1\", tetapi file setting tidak dapat ditulis.").arg(archive)});
        QVERIFY(fileBytes(ini) == settings);
        QCOMPARE(unzip(archive, env.root()).integrity, QStringLiteral("ok"));
    }

    void nameWithoutFolderLiesInProgramFolder()
    {
        TestEnv env;
        TfrmBackUp w;
        w.show();
        QVERIFY(w.btnOKClick());
        // appFolder() ends with a slash, so the name is added directly. The name in the box has no
        // folder, because a new shop has none recorded.
        QVERIFY(QFile::exists(env.appFolder() + QStringLiteral("BackupZELM-5-3-2024.zip")));
    }

    // A failed write tells why and leaves the record of the last backup alone.
    void failedWriteKeepsRecord_data()
    {
        QTest::addColumn<QString>("archive");   // "<root>" stands for the test folder
        QTest::addColumn<bool>("needsNonRoot");
        QTest::addColumn<QString>("says");
        // The rows expect different words because a missing folder and a name that is a folder
        // have messages of their own; the other two share the general one.
        QTest::newRow("folder missing") << "<root>/tidak-ada/b.zip" << false << "tidak ada";
        QTest::newRow("name is a folder") << "<root>/data" << false << "adalah folder, bukan nama file";
        // The system's /proc refuses new files even from root, so this row needs no change of
        // user.
        QTest::newRow("folder refuses files") << "/proc/b.zip" << false << "File backup gagal ditulis.";
        QTest::newRow("read-only folder") << "<root>/ro/b.zip" << true << "File backup gagal ditulis.";
    }

    void failedWriteKeepsRecord()
    {
        QFETCH(QString, archive);
        QFETCH(bool, needsNonRoot);
        QFETCH(QString, says);
        // The permission bits of the read-only folder do not hold root back, so that row is run
        // again as an ordinary user.
        if (needsNonRoot && asnobody::isRoot()) {
            asnobody::rerun();
            return;
        }
        TestEnv env;
        // An earlier backup is recorded first, so the test can see that a failed one does not
        // replace it.
        WRITTEN(env.settings().write(keys::DbBackup, QStringLiteral("/lama/b.zip")));
        WRITTEN(env.settings().write(keys::DbBackup2, QStringLiteral("/lama/")));
        archive.replace(QStringLiteral("<root>"), env.root());
        QDir().mkpath(env.root() + QStringLiteral("/ro"));
        QFile::setPermissions(env.root() + QStringLiteral("/ro"), QFile::ReadOwner | QFile::ExeOwner);

        TfrmBackUp w;
        w.show();
        w.edtNamaFile->setText(archive);
        QVERIFY(!w.btnOKClick());
        // The window stays open after a failure, so the user can correct the name and try again.
        QVERIFY(w.isVisible());
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.shown.first().text.contains(says));
        QCOMPARE(env.messages.shown.first().caption, seams::applicationTitle());
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QCOMPARE(env.settings().text(keys::DbBackup), QStringLiteral("/lama/b.zip"));
        QCOMPARE(env.settings().text(keys::DbBackup2), QStringLiteral("/lama/"));
        QVERIFY(env.dm().isConnected());
        // The folder gets its write permission back at the end of the test.
        QFile::setPermissions(env.root() + QStringLiteral("/ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void remoteSessionNotOpenIsRefused()
    {
        TestEnv env;
        const QString name = QStringLiteral("backup-remote");
        {
            // The connection is registered but not opened, so backup::write has to recognise the
            // session by its driver and refuse it without a server.
            QSqlDatabase remote = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            const QString archive = env.root() + QStringLiteral("/remote.zip");
            const QString error = backup::write(remote, archive);
            QVERIFY(error.contains(QStringLiteral("MariaDB")));
            QVERIFY(!QFile::exists(archive));
        }
        // Called after the block, since Qt wants no QSqlDatabase object of that name left when the
        // connection is removed. The object inside the block is gone by then.
        QSqlDatabase::removeDatabase(name);
    }

    // A server session is dumped in one transaction and packed; the dump restores the rows.
    void serverSessionIsDumped()
    {
        REQUIRE_MARIADB();
        const BackendFixture session(true);
        TestEnv &env = session.env();
        // The quotes in the name check that the dump escapes text; they come back below as \' in
        // the SQL.
        env.dm().exec(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES (?, ?)"),
                      {QStringLiteral("SRV1"), QStringLiteral("Pelanggan Server 'Unik'")});
        const QString archive = env.root() + QStringLiteral("/server.zip");
        QCOMPARE(backup::write(env.db(), archive), QString());
        QProcess test;
        test.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
        QVERIFY(test.waitForFinished(60000));
        QCOMPARE(test.exitCode(), 0);
        QProcess extract;
        extract.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, QString::fromLatin1(backup::DumpEntryName)});
        QVERIFY(extract.waitForFinished(60000));
        const QByteArray dump = extract.readAllStandardOutput();
        QVERIFY(dump.contains("CREATE TABLE"));
        QVERIFY(dump.contains("Pelanggan Server \\'Unik\\'"));
        // mariadb-dump writes this line last, so its presence shows that the dump was not cut off.
        QVERIFY(dump.contains("-- Dump completed"));

        // A refused login leaves no archive behind.
        const QString wrong = QStringLiteral("backup-wrong-password");
        {
            QSqlDatabase clone = QSqlDatabase::cloneDatabase(env.db(), wrong);
            // The right password is needed once, to open the clone. The wrong one set afterwards
            // leaves that session open but is the one the dump program is given, so its own login
            // fails.
            clone.setPassword(env.settings().secret(keys::RemotePassword));
            QVERIFY(clone.open());
            clone.setPassword(QStringLiteral("salah-sandi"));
            const QString failed = env.root() + QStringLiteral("/gagal.zip");
            const QString error = backup::write(clone, failed);
            QVERIFY2(error.contains(QStringLiteral("Access denied")), qPrintable(error));
            QVERIFY(!QFile::exists(failed));
        }
        // The clone has left its block, so the connection can be removed without being in use.
        QSqlDatabase::removeDatabase(wrong);
    }

    // The password reaches the dump program through an option file, never its command line.
    void serverPasswordStaysOffTheCommandLine()
    {
        REQUIRE_MARIADB();
        const BackendFixture session(true);
        TestEnv &env = session.env();
        const QString bin = env.root() + QStringLiteral("/bin");
        QVERIFY(QDir().mkpath(bin));
        const QString args = env.root() + QStringLiteral("/args.txt");
        // The script writes its arguments as the first line of the file and adds the content of
        // the option file after it. It then prints a dump with the usual closing line, which
        // backup::write accepts without an error.
        QVERIFY(fakeDump(bin, QStringLiteral("echo \"$@\" > '%1'\ncat \"${1#--defaults-extra-file=}\" >> '%1'\n"
                                             "echo '-- dump palsu untuk uji: isi tidak penting, hanya baris penutupnya yang diperiksa'\n"
                                             "echo '-- Dump completed on hari ini'\n")
                                  .arg(args)));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ':' + path);
        const QString error = backup::write(env.db(), env.root() + QStringLiteral("/palsu.zip"));
        qputenv("PATH", path);
        QCOMPARE(error, QString());
        QFile seen(args);
        QVERIFY(seen.open(QIODevice::ReadOnly));
        // The order matters: the first line read is the command line, and the rest of the file is
        // the option file.
        const QString commandLine = QString::fromUtf8(seen.readLine());
        const QString options = QString::fromUtf8(seen.readAll());
        const QString password = env.settings().secret(keys::RemotePassword);
        // contains() is true for an empty text, so an empty password would make the next check
        // fail for the wrong reason.
        QVERIFY(!password.isEmpty());
        QVERIFY2(!commandLine.contains(password), qPrintable(commandLine));
        QVERIFY(commandLine.contains(QStringLiteral("--single-transaction")));
        // The other half of the promise: the password is handed over after all, through the file.
        QVERIFY(options.contains(QStringLiteral("password=")));
    }
};

// Makes the main function with a Qt application object, which the windows need, and runs the test
// functions named on the command line, or the whole class without a name. The .moc file after it
// is needed because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
