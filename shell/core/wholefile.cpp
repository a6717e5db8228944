#include "shell/core/wholefile.h"

#include "shell/core/systemerrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wholefile {

namespace {

DiskFaults g_faults;

// ".<name>.tulis-XXXXXX": the mark and mkostemp's six characters.
constexpr QLatin1StringView TemporaryMark(".tulis-");
constexpr qsizetype RandomLength = 6;
// What a reader or a producer puts beside a temporary file, under its name and one of these.
constexpr const char *Trail[] = {"-wal", "-shm", "-journal"};
constexpr QLatin1StringView ProducedMark("-isi");

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

void removeTrail(const QString &file)
{
    if (file.isEmpty())
        return;
    for (const char *suffix : Trail)
        ::unlink((encoded(file) + suffix).constData());
}

// Whether `text` from `from` on is `length` letters and digits of mkstemp's.
bool isRandom(const QString &text, qsizetype from, qsizetype length)
{
    if (text.size() < from + length)
        return false;
    for (qsizetype i = from; i < from + length; ++i)
        if (text.at(i).unicode() > 127 || !text.at(i).isLetterOrNumber())
            return false;
    return true;
}

// Whether `rest` is what the writer, a reader or a producer puts after a temporary file's
// name: nothing, a database's files, the producer's file with its own, libzip's ".XXXXXX".
bool isTrail(QStringView rest)
{
    if (rest.startsWith(ProducedMark)) {
        rest = rest.mid(ProducedMark.size());
        if (rest.size() == 1 + RandomLength && rest.startsWith(QLatin1Char('.')) && isRandom(rest.toString(), 1, RandomLength))
            return true;
    }
    if (rest.isEmpty())
        return true;
    for (const char *suffix : Trail)
        if (rest == QLatin1StringView(suffix))
            return true;
    return false;
}

// The temporary file that `name` (a file name in a folder) is or grew beside; empty when it
// is none of this program's.
QString temporaryOf(const QString &name)
{
    if (!name.startsWith(QLatin1Char('.')))
        return {};
    const qsizetype at = name.lastIndexOf(TemporaryMark);
    if (at <= 1 || !isRandom(name, at + TemporaryMark.size(), RandomLength))
        return {};
    const qsizetype end = at + TemporaryMark.size() + RandomLength;
    return isTrail(QStringView(name).mid(end)) ? name.left(end) : QString();
}

// An exclusive lock on `path` when no other open file holds one: -1 when it is held (or
// cannot be taken here, where nothing is known of its writer), else the locked file,
// which is still the one under that name.
int lockIfFree(const QString &path, bool directory)
{
    const int flags = O_CLOEXEC | O_NOFOLLOW | (directory ? O_RDONLY | O_DIRECTORY : O_RDWR);
    int fd = ::open(encoded(path).constData(), flags);
    if (fd < 0 && !directory)
        fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return -1;
    struct stat held {}, named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || ::lstat(encoded(path).constData(), &named) != 0
        || held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Locks the new file `fd` as its writer's; false when a cleaner took it meanwhile (it saw an
// unlocked file of a killed writer), and the writer makes another.
bool lockAsWriter(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        // A disk that knows no locks: its cleaners cannot tell a live file either and take none.
        return errno != EWOULDBLOCK;
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

// fsync(), or the failure a test made the disk give.
int flush(int fd)
{
    if (g_faults.flushError != 0) {
        errno = g_faults.flushError;
        return -1;
    }
    return ::fsync(fd);
}

// The name of the group `gid`, its number where it has none.
QString groupName(gid_t gid)
{
    const struct group *g = ::getgrgid(gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

mode_t modeOf(QFileDevice::Permissions p)
{
    mode_t m = 0;
    const auto add = [&](QFileDevice::Permission q, mode_t bit) {
        if (p.testFlag(q))
            m |= bit;
    };
    add(QFileDevice::ReadOwner, S_IRUSR);
    add(QFileDevice::WriteOwner, S_IWUSR);
    add(QFileDevice::ExeOwner, S_IXUSR);
    add(QFileDevice::ReadGroup, S_IRGRP);
    add(QFileDevice::WriteGroup, S_IWGRP);
    add(QFileDevice::ExeGroup, S_IXGRP);
    add(QFileDevice::ReadOther, S_IROTH);
    add(QFileDevice::WriteOther, S_IWOTH);
    add(QFileDevice::ExeOther, S_IXOTH);
    return m;
}

// The file a name stands for: a link is written through, not replaced by a file of its own.
QString targetOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? info.absoluteFilePath() : target;
}

void closeQuietly(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The folder's entry of a renamed file reaches the disk too; a folder that cannot be flushed
// (some network disks) still holds the file, so this is no failure.
void syncFolder(const QString &file)
{
    const int dir = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    ::fsync(dir);
    ::close(dir);
}

} // namespace

Writer::Writer(const QString &path, Options options) : m_path(targetOf(path)), m_options(options) {}

Writer::~Writer()
{
    closeQuietly(m_fd);
    if (!m_committed)
        removeFiles();
    closeQuietly(m_lock);
}

void Writer::removeFiles()
{
    // The locked file last: until it goes, no cleaner takes what lies beside it.
    removeTrail(m_produced);
    removeTrail(m_temporary);
    if (!m_produced.isEmpty())
        ::unlink(encoded(m_produced).constData());
    if (!m_temporary.isEmpty())
        ::unlink(encoded(m_temporary).constData());
    m_produced.clear();
    m_temporary.clear();
}

bool Writer::fail(int code)
{
    m_error = code ? code : EIO;
    closeQuietly(m_fd);
    removeFiles();
    closeQuietly(m_lock);
    return false;
}

bool Writer::open()
{
    if (m_error || !m_temporary.isEmpty())
        return m_error == 0;
    const QFileInfo info(m_path);
    if (info.isDir())
        return fail(EISDIR);
    struct stat old {};
    const bool replacing = ::stat(encoded(m_path).constData(), &old) == 0;
    if (replacing && m_options.existing == Existing::Keep)
        return fail(EEXIST);
    // A file made read-only keeps its content: the rename below would replace it regardless.
    if (replacing && ::access(encoded(m_path).constData(), W_OK) != 0)
        return fail(errno);
    removeLeftovers(info.absolutePath());
    for (int attempt = 0; m_lock < 0; ++attempt) {
        QByteArray name = encoded(info.absolutePath() + QStringLiteral("/.") + info.fileName() + TemporaryMark
                                  + QStringLiteral("XXXXXX"));
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return fail(errno);
        if (lockAsWriter(fd)) {
            m_lock = fd;
            m_temporary = QFile::decodeName(name);
        } else {
            ::close(fd);
            if (attempt == 10)
                return fail(EAGAIN);
        }
    }
    m_fd = ::dup(m_lock);
    if (m_fd < 0)
        return fail(errno);
    if (replacing) {
        m_oldMode = int(old.st_mode & 07777);
        m_oldOwner = int(old.st_uid);
        m_oldGroup = int(old.st_gid);
    }
    if (!keepOwnership(m_fd))
        return fail(m_error ? m_error : errno);
    return true;
}

bool Writer::keepOwnership(int fd)
{
    if (m_oldMode < 0)
        return ::fchmod(fd, modeOf(m_options.permissions)) == 0;
    // A file replaced keeps its group, so that every user of the shop's group goes on with it
    // (the folder's group, that a new file takes, may be another), and its owner where this
    // user may give it.
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if (::getuid() == 0) {
        if (::fchown(fd, uid_t(m_oldOwner), gid_t(m_oldGroup)) != 0) {
            // The owner stays this user's; the group and permissions below still hold.
        }
    } else if (now.st_gid != gid_t(m_oldGroup) && ::fchown(fd, uid_t(-1), gid_t(m_oldGroup)) != 0) {
        // Not a member of the file's group: a group that may do more with the file than
        // anyone else would be shut out of it.
        const int group = (m_oldMode >> 3) & 7;
        const int other = m_oldMode & 7;
        if ((group & ~other) != 0) {
            m_lostGroup = groupName(gid_t(m_oldGroup));
            errno = EPERM;
            return false;
        }
    }
    return ::fchmod(fd, mode_t(m_oldMode)) == 0;
}

bool Writer::write(const QByteArray &bytes)
{
    if (m_fd < 0 && !m_error && m_temporary.isEmpty() && !open())
        return false;
    if (m_error || m_fd < 0)
        return m_error ? false : fail(EBADF);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC);
        done += n;
        m_written += n;
    }
    return true;
}

QString Writer::handOver()
{
    if (m_temporary.isEmpty() && !m_error && !open())
        return {};
    if (m_error)
        return {};
    // A file of its own beside the locked one: a producer that replaces it by a rename (as
    // libzip does) leaves the lock where it was.
    if (m_produced.isEmpty()) {
        m_counted = false;
        closeQuietly(m_fd);
        m_produced = m_temporary + ProducedMark;
        const int fd = ::open(encoded(m_produced).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            fail(errno);
            return {};
        }
        ::close(fd);
    }
    return m_produced;
}

bool Writer::sync()
{
    if (m_error)
        return false;
    if (m_synced)
        return true;
    if (m_temporary.isEmpty() && !open())
        return false;
    // A producer may have put a file of its own under its name: it takes the mode and group
    // the counted file was given.
    if (!m_counted) {
        m_fd = ::open(encoded(m_produced).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (m_fd < 0 || !keepOwnership(m_fd))
            return fail(errno);
    }
    if (g_faults.lostBytes > 0 && m_counted && ::ftruncate(m_fd, qMax<qint64>(0, m_written - g_faults.lostBytes)) != 0)
        return fail(errno);
    if (flush(m_fd) != 0)
        return fail(errno);
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return fail(errno);
    // What the disk holds is what was handed to it, to the byte.
    if (m_counted && st.st_size != m_written)
        return fail(ENOSPC);
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        return fail(errno);
    m_synced = true;
    return true;
}

bool Writer::commit()
{
    if (m_committed)
        return true;
    if (!sync())
        return false;
    const QByteArray from = encoded(m_produced.isEmpty() ? m_temporary : m_produced);
    const QByteArray to = encoded(m_path);
    if (m_options.existing == Existing::Replace) {
        if (::rename(from.constData(), to.constData()) != 0)
            return fail(errno);
    } else if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        // A disk that cannot rename without replacing takes a second name, which fails where
        // the file exists, as the rename should.
        if (errno != EINVAL && errno != ENOSYS)
            return fail(errno);
        if (::link(from.constData(), to.constData()) != 0)
            return fail(errno);
        ::unlink(from.constData());
    }
    m_committed = true;
    syncFolder(m_path);
    // What readers of the temporary file left beside it (a database's -wal and -shm of a
    // read-only check) belongs to no file now; the locked file goes last.
    removeTrail(m_produced);
    removeTrail(m_temporary);
    if (!m_produced.isEmpty())
        ::unlink(encoded(m_temporary).constData());
    closeQuietly(m_lock);
    return true;
}

void Writer::discard()
{
    if (m_committed)
        return;
    const int code = m_error;
    fail(ECANCELED);
    m_error = code ? code : ECANCELED;
}

QString Writer::errorText() const
{
    if (!m_lostGroup.isEmpty())
        return QStringLiteral("file itu milik grup \"%1\", dan pengguna ini bukan anggota grup itu: file baru akan "
                              "tertutup bagi pengguna lain grup itu")
            .arg(m_lostGroup);
    return m_error ? systemerrors::text(m_error) : QString();
}

bool write(const QString &path, const QByteArray &bytes, QString *error, Options options, int *code)
{
    Writer w(path, options);
    const bool ok = w.open() && w.write(bytes) && w.commit();
    if (error)
        *error = w.errorText();
    if (code)
        *code = w.errorCode();
    return ok;
}

int removeLeftovers(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral(".*") + TemporaryMark + QLatin1Char('*')},
                                            QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QHash<QString, QStringList> groups;
    for (const QString &name : names)
        if (const QString base = temporaryOf(name); !base.isEmpty())
            groups[base] << name;
    int removed = 0;
    const auto remove = [&](const QString &name) {
        if (::unlink(encoded(dir.filePath(name)).constData()) == 0)
            ++removed;
    };
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        const QString base = dir.filePath(it.key());
        struct stat st {};
        if (::lstat(encoded(base).constData(), &st) != 0) {
            // What grew beside a temporary file that is gone: nothing writes it any more.
            if (errno == ENOENT)
                for (const QString &name : it.value())
                    remove(name);
            continue;
        }
        const int lock = lockIfFree(base, false);
        if (lock < 0)
            continue;
        for (const QString &name : it.value())
            if (name != it.key())
                remove(name);
        remove(it.key());
        ::close(lock);
    }
    return removed;
}

namespace {

QString workFolderPattern(const QString &prefix) { return prefix + QStringLiteral("-XXXXXX"); }

} // namespace

WorkFolder::WorkFolder(const QString &prefix)
{
    removeLeftoverFolders(prefix);
    for (int attempt = 0; m_lock < 0 && attempt < 10; ++attempt) {
        QByteArray name = encoded(QDir::temp().filePath(workFolderPattern(prefix)));
        if (!::mkdtemp(name.data())) {
            m_error = errno;
            return;
        }
        const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && lockAsWriter(fd)) {
            m_lock = fd;
            m_path = QFile::decodeName(name);
        } else if (fd >= 0) {
            ::close(fd);
        } else {
            m_error = errno;
            ::rmdir(name.constData());
            return;
        }
    }
    if (m_lock < 0 && m_error == 0)
        m_error = EAGAIN;
}

WorkFolder::~WorkFolder()
{
    if (m_lock < 0)
        return;
    QDir(m_path).removeRecursively();
    ::close(m_lock);
}

QString WorkFolder::errorText() const { return m_error ? systemerrors::text(m_error) : QString(); }

int removeLeftoverFolders(const QString &prefix)
{
    const QDir temp = QDir::temp();
    int removed = 0;
    for (const QFileInfo &info : temp.entryInfoList({prefix + QStringLiteral("-??????")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // Only this user's: another user's job is not ours to judge, and its files not ours to read.
        if (info.isSymLink() || info.ownerId() != ::getuid())
            continue;
        const int lock = lockIfFree(info.absoluteFilePath(), true);
        if (lock < 0)
            continue;
        if (QDir(info.absoluteFilePath()).removeRecursively())
            ++removed;
        ::close(lock);
    }
    return removed;
}

void setDiskFaults(const DiskFaults &faults) { g_faults = faults; }

} // namespace wholefile
