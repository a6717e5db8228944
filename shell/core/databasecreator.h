#pragma once
// Making a new database: every table of the catalogue and the rows a working shop needs
// (walk-in customer 1, the counters, the shop profile, the company row, the warehouses and
// a first administrator "ADMIN").

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct CreateResult {
    bool ok = false;
    QString message;      // why it failed, or a summary of what was made
    QStringList made;     // one line per thing made
};

namespace dbcreate {

// A new local database "inventory.db" in `folder` (created when missing). Refuses a folder
// that already holds a database.
CreateResult createLocal(const QString &folder, const QString &adminPassword);

// A new database "LOCO" on a MariaDB server. Refuses a server whose "LOCO" already holds
// the tables.
CreateResult createRemote(const QString &host, int port, const QString &user, const QString &password,
                          const QString &adminPassword);

// Every table of the catalogue and the starting rows on an open, empty database, with every
// upgrade step of today recorded as applied; the lines of what was made. Throws DbError.
QStringList build(QSqlDatabase &db, const QString &adminPassword);

// The starting rows, on a connection whose tables exist and are empty. Throws DbError.
QStringList seed(const QSqlDatabase &db, const QString &adminPassword);

} // namespace dbcreate
