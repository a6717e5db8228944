#pragma once
// The backup archive: a standard ZIP file holding one entry "inventory.db", a consistent
// copy of the local database taken while the program keeps it open (SQLite's VACUUM INTO;
// the live file is never copied as it lies on disk). A backup is put back whole by restore()
// ("inventory --restore-backup ARCHIVE"), or by hand as the README says.
// A server (MariaDB) session is backed up as one entry "inventory.sql", a consistent dump
// made by mariadb-dump in one transaction; it is put back with the mariadb client.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Settings;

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

// Puts the local database of the archive `archivePath` back into `dbFolder`, whole. The entry
// is unpacked beside the database and checked first. Then the database and the files SQLite
// keeps beside it (the write-ahead log "-wal" and its index "-shm", which belong to that file
// alone: opened with the backup, they would write the crashed database's last saves into it)
// are set aside under their names followed by SetAsideMark and `stamp` (yyyyMMdd-HHmmss),
// never deleted, and the unpacked file takes the database's name. Refused while a program of
// this computer has the database open. Returns the empty text on success, else the text to
// show; `setAside` receives the names given to the files set aside.
QString restore(const QString &archivePath, const QString &dbFolder, const QDateTime &stamp,
                QStringList *setAside = nullptr);
inline constexpr const char *SetAsideMark = ".disisihkan-";

// restore() into the database folder the workstation's settings file names: the command
// "inventory --restore-backup". A workstation whose database is on a server has no local
// database to put back: refused with where its data is and how a server backup is put back.
struct WorkstationRestore {
    QString problem;       // empty on success
    QString folder;        // the database folder restored into
    QStringList setAside;
};
WorkstationRestore restoreWorkstation(const Settings &settings, const QString &archivePath, const QDateTime &stamp);
// Removes what backups of this user killed midway left in the system's temporary folder (a
// database copy or dump, a server's option file with its password); a backup running stays.
void removeLeftovers();
inline constexpr const char *WorkFolderPrefix = "inventory-backup";
// Whether a program of this computer has the SQLite database `file` open.
bool databaseInUse(const QString &file);

} // namespace backup
