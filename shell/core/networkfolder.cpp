/*
 * Decides whether a path is on a network share by tests in turn, the first match answering yes.
 * The folder set by takeForShare() comes first, then the form of the path, on Windows the drive
 * type, and last the mount's file system type. That folder is one setting for the whole process.
 */
#include "shell/core/networkfolder.h"

#include <QDir>
#include <QStorageInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace networkfolder {

bool isNetworkFileSystem(const QByteArray &type)
{
    const QByteArray t = type.trimmed().toLower();
    if (t.isEmpty())
        return false;
    // A FUSE mount names its program after the dot ("fuse.sshfs"); the program decides.
    const QByteArray base = t.startsWith("fuse.") ? t.mid(5) : t;
    static const char *const network[] = {"nfs",  "nfs4",   "cifs",   "smb3",      "smbfs",  "smb",  "smb2",
                                          "ncpfs", "ncp",   "afs",    "afpfs",     "9p",     "sshfs", "davfs",
                                          "davfs2", "webdav", "ceph", "glusterfs", "lustre", "gfs2", "ocfs2",
                                          "coda",  "curlftpfs", "s3fs", "rclone"};
    for (const char *n : network) {
        // The whole name must match, so a type missing from the list counts as local.
        if (base == n)
            return true;
    }
    return false;
}

namespace {
QString takenForShare;
}

void takeForShare(const QString &path) { takenForShare = path.isEmpty() ? QString() : QDir::cleanPath(path); }

bool isNetworkFolder(const QString &path)
{
    if (!takenForShare.isEmpty()) {
        const QString clean = QDir::cleanPath(path);
        // The added slash keeps siblings out: with "/data/a" set, "/data/a/b" matches but
        // "/data/ab" does not.
        if (clean == takenForShare || clean.startsWith(takenForShare + QLatin1Char('/')))
            return true;
    }
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//")))
        return true;
#ifdef Q_OS_WIN
    const QString root = QDir::toNativeSeparators(QStorageInfo(path).rootPath());
    if (!root.isEmpty() && GetDriveTypeW(reinterpret_cast<LPCWSTR>(root.utf16())) == DRIVE_REMOTE)
        return true;
#endif
    // A path whose storage cannot be determined, such as one that does not exist, ends as not
    // networked.
    const QStorageInfo storage(path);
    return storage.isValid() && isNetworkFileSystem(storage.fileSystemType());
}

} // namespace networkfolder
