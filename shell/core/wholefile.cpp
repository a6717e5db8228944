#include "shell/core/wholefile.h"

#include "shell/core/systemerrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wholefile {

namespace {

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
    if (!m_committed && !m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
}

bool Writer::fail(int code)
{
    m_error = code ? code : EIO;
    closeQuietly(m_fd);
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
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
    const bool replacing = ::stat(QFile::encodeName(m_path).constData(), &old) == 0;
    if (replacing && m_options.existing == Existing::Keep)
        return fail(EEXIST);
    // A file made read-only keeps its content: the rename below would replace it regardless.
    if (replacing && ::access(QFile::encodeName(m_path).constData(), W_OK) != 0)
        return fail(errno);
    QByteArray name = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".tulis-XXXXXX"));
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0)
        return fail(errno);
    m_temporary = QFile::decodeName(name);
    // A file replaced keeps its permissions, and its owner where this user may give it.
    if (replacing) {
        if (::getuid() == 0 && ::fchown(m_fd, old.st_uid, old.st_gid) != 0) {
            // The owner stays this user's; the permissions below still hold.
        }
        if (::fchmod(m_fd, old.st_mode & 07777) != 0)
            return fail(errno);
    } else if (::fchmod(m_fd, modeOf(m_options.permissions)) != 0) {
        return fail(errno);
    }
    return true;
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
    m_counted = false;
    closeQuietly(m_fd);
    return m_temporary;
}

bool Writer::sync()
{
    if (m_error)
        return false;
    if (m_synced)
        return true;
    if (m_temporary.isEmpty() && !open())
        return false;
    // A producer may have put a file of its own under the temporary name.
    if (!m_counted) {
        m_fd = ::open(QFile::encodeName(m_temporary).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return fail(errno);
    }
    if (::fsync(m_fd) != 0)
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
    const QByteArray from = QFile::encodeName(m_temporary);
    const QByteArray to = QFile::encodeName(m_path);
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

QString Writer::errorText() const { return m_error ? systemerrors::text(m_error) : QString(); }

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

} // namespace wholefile
