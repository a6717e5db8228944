#pragma once
// The backup archive: a standard ZIP file holding one entry "inventory.db", a consistent
// copy of the local database taken while the program keeps it open (SQLite's VACUUM INTO;
// the live file is never copied as it lies on disk). A backup is put back by hand: close
// the program, unzip the archive and put inventory.db into the database folder.
// A server (MariaDB) session is backed up as one entry "inventory.sql", a consistent dump
// made by mariadb-dump in one transaction; it is put back with the mariadb client.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace core {
class Progress;
}

namespace backup {

inline constexpr const char *EntryName = "inventory.db";
inline constexpr const char *DumpEntryName = "inventory.sql";

// The proposed archive for `today`: "BackupZELM-<day>-<month>-<year>.zip" (day and month
// without leading zeros) in the folder of the last backup ([Setting] dbbackup2) when that
// folder exists, else without a folder.
QString defaultArchiveName(const QString &lastFolder, const QDate &today);
// The folder of an archive name with a trailing "/", the form [Setting] dbbackup2 keeps.
QString folderOf(const QString &archivePath);

// Writes the archive `archivePath` (an existing file of that name is replaced only by a
// complete archive) and checks it: the archive is opened again and its entry read back and
// compared with the copy. Returns the empty text on success, else the text to show. Its
// stages (copy, check, packing, reading back) are told to `progress`; the local copy is taken
// on a thread of its own, so the windows stay alive. Stopped, it writes no archive (an older
// one of that name stays unless it was already replaced) and returns CancelledText.
QString write(const QSqlDatabase &db, const QString &archivePath, core::Progress *progress = nullptr);
extern const QString CancelledText;

} // namespace backup
