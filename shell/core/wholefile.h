#pragma once
// A file written whole or not at all. The bytes go to a temporary file beside it, are flushed
// to the disk and checked there (every byte taken, the file's size on the disk), and only then
// does the file take its name, by a rename. A failure at any point (no room, no right, a disk
// gone) leaves the file that was there whole, removes the temporary file and gives the cause.
// A buffered writer that reports a full disk only when it closes, and then renames what it has,
// would put an empty file in the place of a good one.
//
// The temporary file is named ".<name>.tulis-XXXXXX" and locked (flock) by its writer for the
// writer's life: a writer killed midway leaves it unlocked, and the next write into that
// folder (or the program's next start) takes it away with what grew beside it (a database's
// "-wal" and "-shm", a library's own temporary file), while a live writer's file, of this
// program or another program of the shop, stays.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace wholefile {

enum class Existing {
    Replace,   // the new file takes the place of the old one, with the old one's permissions
    Keep,      // a file of that name is never replaced: the write fails with EEXIST
};

struct Options {
    Existing existing = Existing::Replace;
    // Of a new file; a file replaced keeps its own mode and its group (where this user is not a
    // member of that group, and the group may do more with the file than anyone else, the
    // write is refused: the new file would shut the group's other users out).
    QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
};

class Writer {
public:
    explicit Writer(const QString &path, Options options = {});
    // A temporary file not committed is removed.
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // Makes the temporary file (empty) beside the file.
    [[nodiscard]] bool open();
    [[nodiscard]] bool write(const QByteArray &bytes);
    // A temporary file, given to a producer that writes it by name (a library, another
    // program) instead of write(): its bytes are not counted, so the caller checks them (reads
    // them back) before commit(). The producer may replace it by a rename of its own.
    QString handOver();
    // Where the bytes are until commit(), to be read back by name after sync(); empty before
    // open() and after a failure. What a reader makes beside it (a database's -wal, -shm) goes
    // with it.
    QString temporaryPath() const { return m_produced.isEmpty() ? m_temporary : m_produced; }
    // Flushes the temporary file to the disk and checks its size against what write() took;
    // the file does not take its name yet, so that what was written can be read first.
    [[nodiscard]] bool sync();
    // sync() unless done, then the temporary file takes the file's name.
    [[nodiscard]] bool commit();
    // Gives up: the temporary file is removed now, not at the end of the writer's life.
    void discard();

    // The system's error number of the failure (ENOSPC, EACCES, EEXIST ...), 0 when none.
    int errorCode() const { return m_error; }
    // The failure in Indonesian, empty when none.
    QString errorText() const;

private:
    bool fail(int code);
    bool keepOwnership(int fd);
    void removeFiles();

    QString m_path;
    QString m_temporary;   // locked by m_lock for the writer's life
    QString m_produced;    // the producer's file, after handOver()
    Options m_options;
    int m_lock = -1;
    int m_fd = -1;
    int m_oldMode = -1;    // of the file replaced
    int m_oldOwner = -1;
    int m_oldGroup = -1;
    qint64 m_written = 0;
    bool m_counted = true;   // every byte went through write()
    bool m_synced = false;
    bool m_committed = false;
    int m_error = 0;
    QString m_lostGroup;   // the group the file would have lost
};

// Writes `bytes` as the whole file `path`. False on failure, with the cause (in Indonesian) in
// `error` and the system's error number in `code` when given.
[[nodiscard]] bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr, Options options = {},
           int *code = nullptr);

// Removes what writers of this program killed midway left in `folder`: temporary files no live
// writer holds, with what grew beside them. Returns how many files went.
int removeLeftovers(const QString &folder);

// A folder of a job's own (a copy of the database, an option file with a password), under the
// system's temporary folder as "<prefix>-XXXXXX", only this user's, locked for the job's life
// and removed with its files at its end. A job killed midway leaves it to
// removeLeftoverFolders(), which the next such job and the program's start call.
class WorkFolder {
public:
    explicit WorkFolder(const QString &prefix);
    ~WorkFolder();
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;
    bool isValid() const { return m_lock >= 0; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + QLatin1Char('/') + name; }
    // The cause in Indonesian when not valid.
    QString errorText() const;

private:
    QString m_path;
    int m_lock = -1;
    int m_error = 0;
};
// Removes the folders of this user's jobs named `prefix` that no live job holds.
int removeLeftoverFolders(const QString &prefix);

// What a test makes the disk do to the writers: take `lostBytes` fewer bytes than written
// (the file comes short), or fail the flush with `flushError`. Zeroes are the real disk.
struct DiskFaults {
    qint64 lostBytes = 0;
    int flushError = 0;
};
void setDiskFaults(const DiskFaults &faults);

} // namespace wholefile
