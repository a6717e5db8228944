#pragma once
// A small memory disk (tmpfs) mounted over a folder for as long as the value lives, so that a
// test meets a disk that really fills. Only root may mount; a test skips where it cannot.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <memory>

class SmallDisk {
public:
    SmallDisk(const QString &folder, qint64 bytes) : m_folder(folder)
    {
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"), folder});
        m_mounted = mount.waitForFinished(30000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
    }
    // Lazily: a file a failed test left open does not keep the disk.
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool isMounted() const { return m_mounted; }
    // The disk holds `bytes` from now on, its files kept: the room a freed disk has again.
    bool resize(qint64 bytes)
    {
        return m_mounted
               && QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,size=%1").arg(bytes),
                                                              m_folder})
                      == 0;
    }

    // Takes every byte the disk has left with a file of its own; false when the disk did not
    // fill. freeAgain() gives the room back.
    bool fill() const
    {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray chunk(4096, 'x');
        while (filler.write(chunk) == chunk.size()) {
        }
        // What a partial page may still take.
        while (filler.write("x", 1) == 1) {
        }
        return true;
    }
    void freeAgain() const { QFile::remove(fillerPath()); }
    // An older file `path` holding `bytes`, which a write meeting the full disk must keep.
    static bool placeOldFile(const QString &path, const QByteArray &bytes)
    {
        QFile old(path);
        return old.open(QIODevice::WriteOnly) && old.write(bytes) == bytes.size();
    }
    static QString fillerName() { return QStringLiteral("isi-disk"); }

    // A new folder `folder` on a disk of `bytes`; nullptr when no disk can be mounted here.
    static std::unique_ptr<SmallDisk> newFolder(const QString &folder, qint64 bytes)
    {
        if (!QDir().mkpath(folder))
            return nullptr;
        auto disk = std::make_unique<SmallDisk>(folder, bytes);
        return disk->isMounted() ? std::move(disk) : nullptr;
    }

    // The database folder `folder` with its file `name` moved onto a disk of the file's size
    // and `headroom` bytes more; nullptr when no disk can be mounted here.
    static std::unique_ptr<SmallDisk> under(const QString &folder, const QString &name, qint64 headroom)
    {
        const QString file = folder + QLatin1Char('/') + name;
        const QString kept = QFileInfo(folder).absolutePath() + QStringLiteral("/kept-") + name;
        const qint64 size = QFileInfo(file).size();
        if (!QFile::rename(file, kept))
            return nullptr;
        auto disk = std::make_unique<SmallDisk>(folder, size + headroom);
        const bool placed = disk->isMounted() && QFile::copy(kept, file);
        if (!placed) {
            disk.reset();
            QFile::rename(kept, file);
            return nullptr;
        }
        QFile::remove(kept);
        return disk;
    }

private:
    QString fillerPath() const { return m_folder + QLatin1Char('/') + fillerName(); }

    QString m_folder;
    bool m_mounted = false;
};

// In a test function: `var`, a small disk (256 KB) mounted as the new folder `folder`, or the
// test skipped where no disk can be mounted.
#define SMALL_DISK_OR_SKIP(var, folder)                                                                                \
    const std::unique_ptr<SmallDisk> var = SmallDisk::newFolder(folder, 256 * 1024);                                   \
    if (!var)                                                                                                          \
    QSKIP("a memory disk cannot be mounted here (mount -t tmpfs needs root)")
