#pragma once
// Copying master tables from one database to another as rows: the master data of the
// server handed to a client, the price tiers handed to the cashier's synchronisation
// folder. Each table is copied in one transaction of the target (its old rows deleted and
// the new ones inserted together), so a table that cannot be copied keeps its old rows;
// every such table is reported.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class TDMInventory;
struct Session;

namespace dbcopy {

// A private connection to an SQLite database file, closed and removed with the object.
// Queries on it must end before it does.
class DatabaseFile {
public:
    DatabaseFile(const QString &file, bool readOnly);
    ~DatabaseFile();
    DatabaseFile(const DatabaseFile &) = delete;
    DatabaseFile &operator=(const DatabaseFile &) = delete;

    QSqlDatabase db() const;
    // Why the file could not be opened; empty when it is open.
    const QString &error() const { return m_error; }

private:
    QString m_name;
    QString m_error;
};

// The tables of "Copy Database Master ", in the order they are copied.
QStringList masterTables();
// The table of "Proses Synchronize" (price tiers).
QStringList priceTables();

struct TableFailure {
    QString table;
    QString message;
};

struct Report {
    QStringList copied;
    QList<TableFailure> failed;
    QString fatal;   // nothing could be copied (a database missing or not opened)

    bool ok() const { return fatal.isEmpty() && failed.isEmpty(); }
    // "Gagal Diproses" with what failed, one line per table.
    QString failureText() const;
};

// Copies `tables` between two open connections. Columns are matched by name; columns the
// target lacks are left out. Each table is a save behind the database copy's door.
Report copyTables(const QSqlDatabase &source, const QSqlDatabase &target, const QStringList &tables);

// "Copy Database Master ": copies `tables` from the database of `sourceFolder` into the
// database of `targetFolder` (the file "inventory.db" of each), behind the database copy's
// door. The target's copied tables are brought up to the catalogue's columns first.
Report copyFolders(const QString &sourceFolder, const QString &targetFolder, const QStringList &tables);

// "Proses Synchronize": the price tiers of the database the program works on (`dm`'s) copied
// into the database of `syncFolder`, behind the till's door, for the operator of `session`.
// The direction is fixed here, whatever a window's boxes hold: the source is never a typed
// folder, and a target that is the working database or the folder holding it is refused
// (SameFolderText) with nothing written.
Report syncPrices(TDMInventory &dm, const Session &session, const QString &syncFolder);
inline const QString SameFolderText = QStringLiteral("Folder tujuan sama dengan folder database");

// The folder inputs of the folder windows, in the order they are checked.
struct FolderInput {
    QString path;
    QString missingText;   // shown when the folder does not exist
};
struct FolderFault {
    int index;             // of the input to focus
    QString text;
};
// First every input must be given ("Ada field yang masih kosong", the first empty one),
// then each must exist (its own text, the first missing one). nullopt when all is well.
std::optional<FolderFault> checkFolders(const QList<FolderInput> &inputs);

} // namespace dbcopy
