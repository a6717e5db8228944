/*
 * Turns an error number, or the system's own words for it, into Indonesian through one table of
 * codes and texts. text() searches the table by number; translated() looks the words up in a hash
 * built from strerror() of the same codes, then hands the code it finds to text(). A row added to
 * the table therefore serves both directions. Words the hash does not hold come back as they were
 * given.
 */
#include "shell/core/systemerrors.h"

#include <QHash>

#include <cerrno>
#include <cstring>

namespace systemerrors {

namespace {

struct Reason {
    int code;
    const char *text;
};

// The reasons a shop meets: files and folders, devices, the network, the print server.
constexpr Reason Reasons[] = {
    {EPERM, "tindakan tidak diizinkan"},
    {ENOENT, "file atau folder tidak ada"},
    {EINTR, "terhenti di tengah jalan"},
    {EIO, "kesalahan baca/tulis perangkat"},
    {ENXIO, "perangkat tidak ada"},
    {EBADF, "sambungan ke file atau perangkat tidak berlaku lagi"},
    {EAGAIN, "sementara tidak tersedia, coba lagi"},
    {ENOMEM, "memori tidak cukup"},
    {EACCES, "akses ditolak"},
    {EBUSY, "perangkat sedang dipakai"},
    {EEXIST, "file sudah ada"},
    {ENODEV, "perangkat tidak ada"},
    {ENOTDIR, "bukan sebuah folder"},
    {EISDIR, "sebuah folder, bukan file"},
    {EINVAL, "nilai tidak sah"},
    {EMFILE, "terlalu banyak file terbuka"},
    {ENOSPC, "ruang disk penuh"},
    {EROFS, "disk hanya dapat dibaca"},
    {EPIPE, "sambungan terputus"},
    {ENAMETOOLONG, "nama file terlalu panjang"},
    {ENOTCONN, "tidak tersambung"},
    {ENETDOWN, "jaringan mati"},
    {ENETUNREACH, "jaringan tidak dapat dijangkau"},
    {ECONNABORTED, "sambungan dibatalkan"},
    {ECONNRESET, "sambungan diputus oleh pihak lain"},
    {ETIMEDOUT, "waktu sambungan habis"},
    {ECONNREFUSED, "sambungan ditolak"},
    {EHOSTDOWN, "komputer tujuan mati"},
    {EHOSTUNREACH, "komputer tujuan tidak dapat dijangkau"},
    {EADDRNOTAVAIL, "alamat tidak tersedia"},
};

// The system's own words for each reason above (the C library's, as Qt passes them on).
const QHash<QString, int> &systemWords()
{
    // Built at the first call and kept, with strerror's words as they were then; where two codes
    // share their words the later row wins, as insert replaces.
    static const QHash<QString, int> words = [] {
        QHash<QString, int> out;
        for (const Reason &r : Reasons)
            out.insert(QString::fromLocal8Bit(std::strerror(r.code)).toLower(), r.code);
        // Words Qt gives for the same reasons in its own text.
        out.insert(QStringLiteral("unknown error"), -1);
        return out;
    }();
    return words;
}

} // namespace

QString text(int code)
{
    for (const Reason &r : Reasons)
        if (r.code == code)
            return QString::fromUtf8(r.text);
    // -1, the code stored for "unknown error", ends here; an unlisted code of 0 or more keeps its
    // number in the text.
    return code < 0 ? QStringLiteral("kesalahan yang tidak dikenal") : QStringLiteral("kesalahan sistem nomor %1").arg(code);
}

QString translated(const QString &reason)
{
    // "Permission denied." loses its full stop and its capital, finds EACCES and gives "akses
    // ditolak".
    QString key = reason.trimmed();
    if (key.endsWith(QLatin1Char('.')))
        key.chop(1);
    const auto it = systemWords().constFind(key.toLower());
    return it == systemWords().cend() ? reason : text(*it);
}

} // namespace systemerrors
