#pragma once
// Whether a database folder lies on this computer's own disk or on a network share. SQLite's
// write-ahead log keeps readers apart from a writer through shared memory beside the database:
// that works for the programs of one computer on its own disk, never across a network file
// system, where the rollback journal has to stay.

#include <QByteArray>
#include <QString>

namespace networkfolder {

// Whether a mounted file system of type `type` (as the system names it: "ext4", "nfs4",
// "cifs", "fuse.sshfs") is reached over the network.
bool isNetworkFileSystem(const QByteArray &type);

// Whether the folder `path` is on a network share: a UNC path ("\\server\share"), a drive
// the system maps to a share, or a mount of a network file system.
bool isNetworkFolder(const QString &path);

// Tests: the folder `path` and what lies under it are taken for a network share, as the
// program works on one; an empty path ends that.
void takeForShare(const QString &path);

} // namespace networkfolder
