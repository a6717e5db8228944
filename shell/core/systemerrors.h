#pragma once
// The operating system's and the libraries' reasons for a failure, in Indonesian. A reason
// reaches the user inside a message of ours ("Gagal mencetak ke printer ...: (akses
// ditolak)"); the system gives it in English ("Permission denied"), which a shop cannot read.

#include <QString>

namespace systemerrors {

// The reason of the system error number `code` (errno).
QString text(int code);

// `reason` as given by the system or a library (strerror's words, as QFile::errorString(),
// QSerialPort::errorString() and CUPS pass them on) in Indonesian where it is one of the
// system's reasons; any other text as it is.
QString translated(const QString &reason);

} // namespace systemerrors
