#include "shell/core/backup.h"

#include "shell/core/apppaths.h"
#include "shell/core/dbcopy.h"
#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "shell/core/settings.h"
#include "shell/core/systemerrors.h"
#include "shell/core/wholefile.h"

#include "schema/ddl.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"
#include "schema/version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSqlQuery>
#include <QThread>

#include <zip.h>

#include <cerrno>
#include <exception>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace backup {

namespace {

QString zipErrorText(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

constexpr qint64 MiB = 1024 * 1024;
// How often a stage that waits for work elsewhere reports.
constexpr int PollMs = 25;

qint64 mebibytes(qint64 bytes) { return (bytes + MiB - 1) / MiB; }

qint64 fileMiB(const QString &file) { return mebibytes(QFileInfo(file).size()); }

// Runs `work` on a thread of its own, with connections of its own, while this thread reports
// a stage that cannot be stopped midway and keeps the windows alive: `measure` tells how far
// the work is.
QString offThread(core::Progress *progress, const QString &text, qint64 total, const std::function<QString()> &work,
                  const std::function<qint64()> &measure)
{
    core::ProgressStage stage(progress, text, total, total > 0 ? QStringLiteral("MB") : QString(), false);
    QString result;
    // What the work throws is thrown here, on the caller's thread: escaping the thread it
    // would end the program.
    std::exception_ptr failure;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            result = work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    thread->start();
    while (!thread->wait(QDeadlineTimer(PollMs)))
        stage.update(measure());
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

// A consistent snapshot of the local database `file`, written by SQLite itself into `copy`.
QString snapshot(const QString &file, const QString &copy)
{
    const dbcopy::DatabaseFile source(file, true);
    if (!source.error().isEmpty())
        return source.error();
    try {
        schema::exec(source.db(), QStringLiteral("VACUUM main INTO ?"), {copy});
    } catch (const schema::DbError &e) {
        return e.message();
    }
    return QString();
}

// What `pragma` finds wrong in the database `file`, the findings one a line.
QString damageOf(const QString &file, const QString &pragma)
{
    const dbcopy::DatabaseFile database(file, true);
    if (!database.error().isEmpty())
        return database.error();
    return damageFound(database.db(), pragma).mid(0, 5).join(QStringLiteral("\r\n"));
}

// What libzip's callbacks need while it compresses: the stage to count and whether to stop.
// The callbacks must not throw through libzip: a stop is kept and asked for by the cancel
// callback, then thrown once libzip returned.
struct PackWatch {
    core::ProgressStage *stage = nullptr;
    qint64 size = 0;
    bool stop = false;
};

void packProgress(zip_t *, double done, void *state)
{
    auto *watch = static_cast<PackWatch *>(state);
    try {
        watch->stage->update(qint64(done * double(watch->size)));
    } catch (const core::Cancelled &) {
        watch->stop = true;
    }
}

int packCancel(zip_t *, void *state) { return static_cast<PackWatch *>(state)->stop ? 1 : 0; }

QString pack(const QString &archivePath, const QString &copy, const char *entryName, core::Progress *progress)
{
    const qint64 size = fileMiB(copy);
    core::ProgressStage stage(progress, QStringLiteral("Memadatkan file backup"), size, QStringLiteral("MB"));
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return zipErrorText(code);
    zip_source_t *src = zip_source_file(za, QFile::encodeName(copy).constData(), 0, -1);
    if (!src) {
        const QString e = QString::fromLocal8Bit(zip_strerror(za));
        zip_discard(za);
        return e;
    }
    const zip_int64_t index = zip_file_add(za, entryName, src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(src);
        const QString e = QString::fromLocal8Bit(zip_strerror(za));
        zip_discard(za);
        return e;
    }
    zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    PackWatch watch{&stage, size, false};
    if (progress) {
        zip_register_progress_callback_with_state(za, 0.001, packProgress, nullptr, &watch);
        zip_register_cancel_callback_with_state(za, packCancel, nullptr, &watch);
    }
    // libzip writes a temporary file of its own and renames it at the end.
    if (zip_close(za) != 0) {
        const QString e = QString::fromLocal8Bit(zip_strerror(za));
        zip_discard(za);
        if (watch.stop)
            throw core::Cancelled();
        return e;
    }
    // Asked to stop as libzip finished: the archive is complete but not checked, so no backup.
    if (watch.stop)
        throw core::Cancelled();
    return QString();
}

QString verify(const QString &archivePath, const QString &copy, const char *entryName, core::Progress *progress)
{
    core::ProgressStage stage(progress, QStringLiteral("Memeriksa file backup"), fileMiB(copy), QStringLiteral("MB"));
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za)
        return zipErrorText(code);
    const auto closer = std::unique_ptr<zip_t, void (*)(zip_t *)>(za, [](zip_t *z) { zip_discard(z); });
    const zip_int64_t index = zip_name_locate(za, entryName, 0);
    if (index < 0)
        return QStringLiteral("Arsip tidak berisi %1").arg(QString::fromLatin1(entryName));
    QFile original(copy);
    if (!original.open(QIODevice::ReadOnly))
        return systemerrors::translated(original.errorString());
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
        || st.size != zip_uint64_t(original.size()))
        return QStringLiteral("Ukuran %1 di dalam arsip tidak sama dengan salinan database").arg(QString::fromLatin1(entryName));
    zip_file_t *entry = zip_fopen_index(za, zip_uint64_t(index), 0);
    if (!entry)
        return QString::fromLocal8Bit(zip_strerror(za));
    QString problem;
    QByteArray packed(1 << 16, Qt::Uninitialized);
    qint64 read = 0;
    // An entry left open when the user stops is closed with the archive.
    const auto entryCloser = std::unique_ptr<zip_file_t, int (*)(zip_file_t *)>(entry, zip_fclose);
    for (;;) {
        // Reading to the end also checks the entry's CRC.
        const zip_int64_t n = zip_fread(entry, packed.data(), zip_uint64_t(packed.size()));
        if (n < 0) {
            problem = QString::fromLocal8Bit(zip_file_strerror(entry));
            break;
        }
        if (n == 0) {
            if (!original.atEnd())
                problem = QStringLiteral("Isi arsip lebih pendek dari salinan database");
            break;
        }
        if (original.read(n) != QByteArray::fromRawData(packed.constData(), qsizetype(n))) {
            problem = QStringLiteral("Isi arsip tidak sama dengan salinan database");
            break;
        }
        read += n;
        stage.set(read / MiB);
    }
    return problem;
}

// A value of an option file, quoted so that any character of a password survives.
QByteArray optionValue(const QString &value)
{
    QByteArray v = value.toUtf8();
    v.replace('\\', "\\\\");
    v.replace('"', "\\\"");
    return '"' + v + '"';
}

// A consistent dump of the server database of `db` into `file`, written by mariadb-dump in one
// transaction (--single-transaction: a snapshot, other workstations go on working). The
// connection's password goes to the program in an option file that only this user can read,
// never on its command line, where every user of the machine could see it.
QString dumpServer(const QSqlDatabase &db, const QString &work, const QString &file, core::Progress *progress)
{
    QString program = QStandardPaths::findExecutable(QStringLiteral("mariadb-dump"));
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("mysqldump"));
    if (program.isEmpty())
        return QStringLiteral("Program mariadb-dump tidak ditemukan");

    const QString options = work + QStringLiteral("/client.cnf");
    {
        QByteArray text = "[client]\n";
        text += "user=" + optionValue(db.userName()) + '\n';
        // The data module forgets the password once connected; the settings keep it.
        QString why;
        const Settings settings;
        const QString password = db.password().isEmpty() ? settings.secret(keys::RemotePassword, &why) : db.password();
        if (!why.isEmpty())
            return settings.secretUnreadableText(keys::RemotePassword, why);
        text += "password=" + optionValue(password) + '\n';
        if (!db.hostName().isEmpty())
            text += "host=" + optionValue(db.hostName()) + '\n';
        if (db.port() > 0)
            text += "port=" + QByteArray::number(db.port()) + '\n';
        for (const QString &option : db.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString o = option.trimmed();
            if (o.startsWith(QLatin1String("UNIX_SOCKET="), Qt::CaseInsensitive))
                text += "socket=" + optionValue(o.mid(12)) + '\n';
        }
        // Only this user may read it, from its first byte on.
        if (!wholefile::write(options, text, &why, {wholefile::Existing::Replace, QFile::ReadOwner | QFile::WriteOwner}))
            return why;
    }

    QProcess dump;
    dump.setStandardOutputFile(file);
    // The option file must be the first argument.
    dump.start(program, {QStringLiteral("--defaults-extra-file=") + options, QStringLiteral("--single-transaction"), QStringLiteral("--quick"),
                         QStringLiteral("--routines"), QStringLiteral("--hex-blob"), QStringLiteral("--default-character-set=utf8mb4"),
                         QStringLiteral("--"), db.databaseName()});
    // The dump's size is all there is to count; stopping ends the program.
    core::ProgressStage stage(progress, QStringLiteral("Menyalin database server"), 0, QStringLiteral("MB"));
    bool finished = dump.waitForStarted(-1);
    try {
        // The windows' events handled meanwhile may notice the end first.
        while (finished && dump.state() != QProcess::NotRunning && !dump.waitForFinished(PollMs))
            stage.update(fileMiB(file));
    } catch (const core::Cancelled &) {
        dump.kill();
        dump.waitForFinished(-1);
        QFile::remove(options);
        throw;
    }
    finished = finished && dump.state() == QProcess::NotRunning;
    QFile::remove(options);
    const QString errors = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
    if (!finished || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0)
        return errors.isEmpty() ? systemerrors::translated(dump.errorString()) : errors;
    // A dump that ran to its end closes with this line.
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly) || written.size() < 64)
        return QStringLiteral("Hasil mariadb-dump kosong");
    written.seek(written.size() - 64);
    if (!written.readAll().contains("-- Dump completed"))
        return QStringLiteral("Hasil mariadb-dump tidak lengkap");
    return QString();
}

} // namespace

QString defaultArchiveName(const QString &lastFolder, const QDate &today)
{
    const QString name = QStringLiteral("BackupZELM-%1-%2-%3.zip")
                             .arg(today.day())
                             .arg(today.month())
                             .arg(today.year(), 4, 10, QLatin1Char('0'));
    const QString folder = lastFolder.trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return name;
    return apppaths::withTrailingSlash(QDir::fromNativeSeparators(folder)) + name;
}

QString folderOf(const QString &archivePath)
{
    return apppaths::withTrailingSlash(QFileInfo(archivePath).absolutePath());
}

const QString CancelledText = QStringLiteral("Backup dibatalkan, file backup tidak ditulis");

QString write(const QSqlDatabase &db, const QString &archivePath, core::Progress *progress)
{
    const bool server = schema::backendOf(db) != schema::Backend::SQLite;
    if (!db.isOpen())
        return server ? QStringLiteral("Database server (MariaDB) tidak terbuka") : QStringLiteral("Database tidak terbuka");
    const QFileInfo target(archivePath);
    if (archivePath.trimmed().isEmpty() || target.fileName().isEmpty())
        return QStringLiteral("Nama file backup belum diisi");
    if (!target.absoluteDir().exists())
        return QStringLiteral("Folder \"%1\" tidak ada").arg(QDir::toNativeSeparators(target.absolutePath()));
    if (target.isDir())
        return QStringLiteral("\"%1\" adalah folder, bukan nama file").arg(QDir::toNativeSeparators(target.absoluteFilePath()));

    // The copy, and for a server the option file with its password in clear, in a folder
    // that only this user reads; a backup killed midway leaves it to the next one or the
    // program's next start.
    wholefile::WorkFolder work(QString::fromLatin1(WorkFolderPrefix));
    if (!work.isValid())
        return QStringLiteral("Folder sementara tidak dapat dibuat: ") + work.errorText();
    const char *entry = server ? DumpEntryName : EntryName;
    const QString copy = work.filePath(QString::fromLatin1(entry));
    // The archive is packed and read back under a temporary name beside it, and takes its name
    // only when checked: an older archive of that name stays whole when anything fails or the
    // user stops.
    wholefile::Writer archive(target.absoluteFilePath());
    try {
        if (server) {
            const QString dumpError = dumpServer(db, work.path(), copy, progress);
            if (!dumpError.isEmpty())
                return QStringLiteral("Salinan database server tidak dapat dibuat.\r\nPesan kesalahan : ") + dumpError;
        } else {
            // The copy and its check read the file through connections of their own, on a
            // thread of their own, while the windows stay alive.
            const QString file = db.databaseName();
            // A damaged database would be packed as far as it reads; the last backup before
            // the damage is the one to keep and to put back.
            const QString sourceDamage = offThread(progress, QStringLiteral("Memeriksa database"), 0,
                                                   [&] { return damageOf(file, QStringLiteral("quick_check")); },
                                                   [] { return qint64(0); });
            if (!sourceDamage.isEmpty())
                return QStringLiteral("Database rusak, sehingga backup tidak dibuat: backup ini tidak akan utuh. Simpan backup "
                                      "terakhir yang ada dan pulihkan database dari backup itu, atau hubungi teknisi.\r\n"
                                      "Pesan kesalahan : ")
                       + sourceDamage;
            core::throwIfCancelled(progress);
            const QString copyError = offThread(progress, QStringLiteral("Menyalin database"), fileMiB(file),
                                                [&] { return snapshot(file, copy); }, [&] { return fileMiB(copy); });
            if (!copyError.isEmpty())
                return QStringLiteral("Salinan database tidak dapat dibuat.\r\nPesan kesalahan : ") + copyError;
            core::throwIfCancelled(progress);
            const QString damage = offThread(progress, QStringLiteral("Memeriksa salinan database"), 0,
                                             [&] { return damageOf(copy, QStringLiteral("integrity_check")); }, [] { return qint64(0); });
            if (!damage.isEmpty())
                return QStringLiteral("Salinan database rusak.\r\nPesan kesalahan : ") + damage;
        }
        core::throwIfCancelled(progress);

        const QString notWritten = QStringLiteral("File backup gagal ditulis.\r\nPesan kesalahan : ");
        const QString packed = archive.handOver();
        if (packed.isEmpty())
            return notWritten + archive.errorText();
        const QString packError = pack(packed, copy, entry, progress);
        if (!packError.isEmpty())
            return notWritten + packError;
        if (!archive.sync())
            return notWritten + archive.errorText();
        const QString verifyError = verify(packed, copy, entry, progress);
        if (!verifyError.isEmpty())
            return QStringLiteral("File backup gagal diperiksa.\r\nPesan kesalahan : ") + verifyError;
        if (!archive.commit())
            return notWritten + archive.errorText();
    } catch (const core::Cancelled &) {
        // An archive not checked to its end is no backup; the writer takes it away.
        return CancelledText;
    }
    return QString();
}

namespace {

// Whether another process holds a lock on `length` bytes of `path` from `start`.
bool lockedByOther(const QString &path, off_t start, off_t length)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

// What unpacking found: nothing wrong, or the side that failed with its reason; `code` is
// the system's error number of a failed write.
struct Unpacked {
    enum class Side { None, Archive, Folder } side = Side::None;
    QString why;
    int code = 0;
    qint64 size = -1;   // of the database in the archive, where the archive tells it
};

Unpacked archiveFailure(const QString &why) { return {Unpacked::Side::Archive, why, 0, -1}; }

// Unpacks the entry EntryName of `archivePath` through `out`, read to its end (which checks its
// CRC) and on the disk before it is used.
Unpacked unpack(const QString &archivePath, wholefile::Writer &out)
{
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za)
        return archiveFailure(zipErrorText(code));
    const auto closer = std::unique_ptr<zip_t, void (*)(zip_t *)>(za, [](zip_t *z) { zip_discard(z); });
    const zip_int64_t index = zip_name_locate(za, EntryName, 0);
    if (index < 0)
        return archiveFailure(zip_name_locate(za, DumpEntryName, 0) >= 0
                                  ? QStringLiteral("Arsip ini backup database server (MariaDB): pulihkan dengan program mariadb di server.")
                                  : QStringLiteral("Arsip tidak berisi %1").arg(QString::fromLatin1(EntryName)));
    Unpacked u;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
        u.size = qint64(st.size);
    zip_file_t *entry = zip_fopen_index(za, zip_uint64_t(index), 0);
    if (!entry)
        return archiveFailure(QString::fromLocal8Bit(zip_strerror(za)));
    const auto entryCloser = std::unique_ptr<zip_file_t, int (*)(zip_file_t *)>(entry, zip_fclose);
    // The writer's error number tells a full disk from a folder without the right to write.
    const auto folderFailure = [&u, &out] {
        u.side = Unpacked::Side::Folder;
        u.code = out.errorCode();
        u.why = out.errorText();
        return u;
    };
    if (!out.open())
        return folderFailure();
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t n = zip_fread(entry, chunk.data(), zip_uint64_t(chunk.size()));
        if (n < 0)
            return archiveFailure(QString::fromLocal8Bit(zip_file_strerror(entry)));
        if (n == 0)
            break;
        if (!out.write(QByteArray::fromRawData(chunk.constData(), qsizetype(n))))
            return folderFailure();
    }
    if (!out.sync())
        return folderFailure();
    return u;
}

// The tables every shop's database has held from its first day.
QStringList shopTables()
{
    const schema::TableNames &t = schema::tableNames();
    return {t.Tbl_G1_op, t.Tbl_G1_x, t.Tbl_G5_barang, t.Tbl_G4_pembeli_1, t.Tbl_schema_version};
}

// Why the database file `file` (whose whole-file check passed) is not a shop's: an empty file,
// another program's database, a file without the record of its upgrades. Empty when it is one.
QString notAShop(const QString &file)
{
    if (QFileInfo(file).size() == 0)
        return QStringLiteral("%1 di dalam file backup kosong (0 byte)").arg(QString::fromLatin1(EntryName));
    const dbcopy::DatabaseFile database(file, true);
    if (!database.error().isEmpty())
        return database.error();
    try {
        QStringList missing;
        for (const QString &table : shopTables())
            if (schema::scalar(database.db(),
                               QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                               {table})
                    .toInt()
                == 0)
                missing << table;
        if (!missing.isEmpty())
            return QStringLiteral("tabel %1 tidak ada di dalamnya").arg(missing.join(QStringLiteral(", ")));
        if (schema::lastAppliedStep(database.db()) <= 0)
            return QStringLiteral("tabel %1 tidak mencatat satu pun langkah pembaruan database")
                .arg(schema::tableNames().Tbl_schema_version);
        // A later program's database: this program would set the working one aside for a file
        // its next start refuses.
        schema::refuseNewer(database.db());
    } catch (const schema::DbError &e) {
        return e.message();
    }
    return QString();
}

// Why the database folder could not take the unpacked backup, in the words a shop acts on.
QString folderFailureText(const QString &dbFolder, const Unpacked &u)
{
    const QString shown = QDir::toNativeSeparators(dbFolder);
    const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    switch (u.code) {
    case ENOSPC:
    case EDQUOT: {
        const QString needed = u.size >= 0 ? indonesian.formattedDataSize(u.size, 1, QLocale::DataSizeTraditionalFormat)
                                           : QStringLiteral("sebesar database di dalam file backup");
        const QString free =
            indonesian.formattedDataSize(QStorageInfo(dbFolder).bytesAvailable(), 1, QLocale::DataSizeTraditionalFormat);
        return QStringLiteral("Ruang disk folder database \"%1\" tidak cukup untuk memulihkan backup, database tidak "
                              "diubah. Perlu %2, tersedia %3: kosongkan ruang disk itu, lalu pulihkan lagi.")
            .arg(shown, needed, free);
    }
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Folder database \"%1\" tidak dapat ditulis, database tidak diubah. Berikan hak tulis atas "
                              "folder itu kepada pengguna yang menjalankan program, lalu pulihkan lagi.\r\nPesan kesalahan : %2")
            .arg(shown, u.why);
    default:
        return QStringLiteral("File backup tidak dapat dipulihkan ke folder database \"%1\", database tidak diubah.\r\n"
                              "Pesan kesalahan : %2")
            .arg(shown, u.why);
    }
}

// Whether the archive `archivePath` can be opened and holds an entry `entryName`.
bool archiveHolds(const QString &archivePath, const char *entryName)
{
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code);
    if (!za)
        return false;
    const bool found = zip_name_locate(za, entryName, 0) >= 0;
    zip_discard(za);
    return found;
}

} // namespace

void removeLeftovers() { wholefile::removeLeftoverFolders(QString::fromLatin1(WorkFolderPrefix)); }

bool databaseInUse(const QString &file)
{
    // SQLite's own locks (its unix VFS): every connection to a database in write-ahead mode
    // holds a read lock on the shared-memory file's lock bytes from 120 on while it is open;
    // a transaction of the rollback journal locks the bytes from 1 GiB on of the file itself.
    return lockedByOther(file + QStringLiteral("-shm"), 120, 9) || lockedByOther(file, 0x40000000, 512);
}

QString restore(const QString &archivePath, const QString &dbFolder, const QDateTime &stamp, QStringList *setAside)
{
    const QDir folder(dbFolder);
    if (dbFolder.trimmed().isEmpty() || !folder.exists())
        return QStringLiteral("Folder database \"%1\" tidak ditemukan.").arg(QDir::toNativeSeparators(dbFolder));
    if (!QFileInfo(archivePath).isFile())
        return QStringLiteral("File backup \"%1\" tidak ditemukan.").arg(QDir::toNativeSeparators(archivePath));
    // A database file that is a link is restored where it leads: the writer writes through the
    // link, and what is set aside must be the file it replaces, its logs beside it.
    const QString named = folder.filePath(QString::fromLatin1(EntryName));
    const QString file = QFileInfo(named).isSymLink() && QFileInfo::exists(named) ? QFileInfo(named).canonicalFilePath() : named;
    if (databaseInUse(file))
        return QStringLiteral("Database \"%1\" sedang dibuka oleh program lain. Tutup program di semua komputer, lalu "
                              "pulihkan lagi.")
            .arg(QDir::toNativeSeparators(file));

    // Beside the database, so that it takes its place by a rename; taken away on any failure.
    wholefile::Writer unpacked(file);
    const auto failed = [](const QString &sentence, const QString &why) {
        return sentence + QStringLiteral("\r\nPesan kesalahan : ") + why;
    };
    const Unpacked u = unpack(archivePath, unpacked);
    if (u.side == Unpacked::Side::Archive)
        return failed(QStringLiteral("File backup tidak dapat dibuka, database tidak diubah."), u.why);
    if (u.side == Unpacked::Side::Folder) {
        // The room is counted without what the failed copy took.
        unpacked.discard();
        return folderFailureText(dbFolder, u);
    }
    if (const QString damage = damageOf(unpacked.temporaryPath(), QStringLiteral("integrity_check")); !damage.isEmpty())
        return failed(QStringLiteral("Database di dalam file backup rusak, database tidak diubah."), damage);
    // A sound SQLite file is not yet a shop: an empty one, or another program's, would open as
    // a shop without a single row.
    if (const QString why = notAShop(unpacked.temporaryPath()); !why.isEmpty())
        return failed(QStringLiteral("File backup tidak berisi database toko, database tidak diubah."), why);

    // The database with its log and index, as one: a log without its own file is never kept
    // beside another.
    const QString mark = QString::fromLatin1(SetAsideMark) + stamp.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QList<QPair<QString, QString>> moved;
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        const QString name = file + suffix;
        if (!QFileInfo::exists(name))
            continue;
        if (!QFile::rename(name, name + mark)) {
            for (const auto &[from, to] : moved)
                QFile::rename(to, from);
            return failed(QStringLiteral("Database lama tidak dapat disisihkan, database tidak diubah."),
                          QStringLiteral("\"%1\" tidak dapat diganti namanya").arg(QDir::toNativeSeparators(name)));
        }
        moved.append({name, name + mark});
    }
    if (!unpacked.commit()) {
        for (const auto &[from, to] : moved)
            QFile::rename(to, from);
        return failed(QStringLiteral("File backup tidak dapat dipasang, database tidak diubah."), unpacked.errorText());
    }
    if (setAside)
        for (const auto &[from, to] : moved)
            *setAside << to;
    return QString();
}

WorkstationRestore restoreWorkstation(const Settings &settings, const QString &archivePath, const QDateTime &stamp)
{
    WorkstationRestore r;
    // A file the reader does not know reads as every default: its folder would be named wrongly.
    if (const QString unreadable = settings.file().unreadableText(); !unreadable.isEmpty()) {
        r.problem = unreadable;
        return r;
    }
    // As the data module chooses its session: only 1 is the server's.
    if (settings.integer(keys::Localremote) == 1) {
        // A local shop's archive holds no inventory.sql for the lines below to put back.
        if (archiveHolds(archivePath, EntryName) && !archiveHolds(archivePath, DumpEntryName)) {
            r.problem = QStringLiteral("File backup \"%1\" berisi database lokal (%2), bukan backup database server. "
                                       "Database workstation ini ada di server database %3 (database %4), bukan di folder "
                                       "komputer ini: tidak ada yang dipulihkan. Backup database lokal dipulihkan di "
                                       "komputer yang memakai database lokal (Localremote=0 di file setting), dengan "
                                       "\"inventory --restore-backup\".")
                            .arg(QDir::toNativeSeparators(archivePath), QString::fromLatin1(EntryName),
                                 settings.text(keys::RemoteHost), QString::fromLatin1(TDMInventory::RemoteDatabaseName));
            return r;
        }
        r.problem = QStringLiteral("Database workstation ini ada di server database %1 (database %2), bukan di folder "
                                   "komputer ini: tidak ada yang dipulihkan. Backup server dipulihkan di server itu, "
                                   "setelah program di semua komputer ditutup: keluarkan inventory.sql dari file backup, "
                                   "lalu jalankan\r\n"
                                   "  mariadb -e \"DROP DATABASE IF EXISTS %2; CREATE DATABASE %2 CHARACTER SET utf8mb4 "
                                   "COLLATE %3\"\r\n"
                                   "  mariadb %2 < inventory.sql")
                         .arg(settings.text(keys::RemoteHost), QString::fromLatin1(TDMInventory::RemoteDatabaseName),
                              QString::fromLatin1(schema::PreferredTextCollation));
        return r;
    }
    r.folder = settings.text(keys::Db);
    r.problem = restore(archivePath, r.folder, stamp, &r.setAside);
    return r;
}

} // namespace backup
