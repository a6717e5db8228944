#pragma once
// The usage log (table G1_iklan: first use, last use and number of uses per menu key). It
// writes at once, outside any transaction, so that a later rollback of the caller's work
// keeps the count. The audit log of saves is auditlog.h.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace usagelog {

// Counts one use of `key`: the first use stores the first-use date and time with count 1 and
// leaves the last-use columns empty; every later use raises the count and sets the last use.
void countUse(const QSqlDatabase &db, const QString &key, const QDateTime &when);
// The same in the program's database, as a write the program makes by itself: it never waits
// for the start's whole-file check (TDMInventory::writeByItself).
void countUse(const QString &key, const QDateTime &when);

// What the login dialog tells about the use of the program so far.
struct LoginUsage {
    int days = 0;    // from the first to the last counted login
    int logins = 0;
    QString daysText() const;
    QString loginsText() const;
};
LoginUsage loginUsage(const QSqlDatabase &db, const QString &loginKey);

// The stored text forms of dates and times in the log.
QString dateText(const QDate &d);
QString timeText(const QTime &t);
// Reads a stored time whatever its form ("07:00:00", "7:00:00", "07:00" or a time value).
QTime parseTime(const QVariant &v);

} // namespace usagelog
