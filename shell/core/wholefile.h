#pragma once
// A file written whole or not at all. The bytes go to a temporary file beside it, are flushed
// to the disk and checked there (every byte taken, the file's size on the disk), and only then
// does the file take its name, by a rename. A failure at any point (no room, no right, a disk
// gone) leaves the file that was there whole, removes the temporary file and gives the cause.
// A buffered writer that reports a full disk only when it closes, and then renames what it has,
// would put an empty file in the place of a good one.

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
    // Of a new file; a file replaced keeps its own.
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
    // The temporary file, given to a producer that writes it by name (a library, another
    // program) instead of write(): its bytes are not counted, so the caller checks them (reads
    // them back) before commit().
    QString handOver();
    // Where the bytes are until commit(), to be read back by name after sync(); empty before
    // open() and after a failure.
    QString temporaryPath() const { return m_temporary; }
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

    QString m_path;
    QString m_temporary;
    Options m_options;
    int m_fd = -1;
    qint64 m_written = 0;
    bool m_counted = true;   // every byte went through write()
    bool m_synced = false;
    bool m_committed = false;
    int m_error = 0;
};

// Writes `bytes` as the whole file `path`. False on failure, with the cause (in Indonesian) in
// `error` and the system's error number in `code` when given.
[[nodiscard]] bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr, Options options = {},
           int *code = nullptr);

} // namespace wholefile
