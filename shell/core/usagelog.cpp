/*
 * Keeps one row per key in a usage table and turns the login row into greeting texts. A count
 * tries an UPDATE and falls back to an INSERT, both taking their date and time texts from the one
 * moment passed in. The overload without a database picks the connection and leaves the counting
 * to the other one. For the greeting, loginUsage() reads the row back into a LoginUsage, whose
 * text methods choose their wording from its two numbers.
 */
#include "shell/core/usagelog.h"

#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"

#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QSqlQuery>

namespace usagelog {

QString dateText(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString timeText(const QTime &t) { return t.toString(QStringLiteral("HH:mm:ss")); }

QTime parseTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    const QString s = v.toString().trimmed();
    // fromString() must match the whole text, so the formats are tried in turn: "7:05" fails
    // "H:m:s" and matches "H:m", while "07:05:09.250" gets through only with the last. Text that
    // fits none gives an invalid QTime.
    for (const char *format : {"H:m:s", "H:m", "H:m:s.z"}) {
        const QTime t = QTime::fromString(s, QLatin1String(format));
        if (t.isValid())
            return t;
    }
    return QTime();
}

void countUse(const QSqlDatabase &db, const QString &key, const QDateTime &when)
{
    const QString table = schema::tableNames().Tbl_G1_iklan;
    const QString date = dateText(when.date());
    const QString time = timeText(when.time());
    // Updating first and inserting only when nothing matched keeps the window in which two
    // workstations could both insert a first row for one key as small as it can be.
    QSqlQuery q = schema::exec(db,
                               QStringLiteral("UPDATE %1 SET jmlklik = COALESCE(jmlklik, 0) + 1, tglakhirklik = ?, "
                                              "jamakhirklik = ? WHERE menu = ?")
                                   .arg(table),
                               {date, time, key});
    if (q.numRowsAffected() > 0)
        return;
    schema::exec(db,
                 QStringLiteral("INSERT INTO %1 (menu, tglawalklik, jamawalklik, jmlklik) VALUES (?, ?, ?, 1)")
                     .arg(table),
                 {key, date, time});
}

void countUse(const QString &key, const QDateTime &when)
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm) {
        countUse(TDMInventory::mainDb(), key, when);
        return;
    }
    dm->writeByItself([dm, key, when] { countUse(dm->db(), key, when); });
}

QString LoginUsage::daysText() const
{
    return days != 0 ? QStringLiteral(" Selamat Anda Sudah %1 Hari Menggunakan Aplikasi ").arg(days)
                     : QStringLiteral(" Selamat Hari Ini Anda Mulai Menggunakan Aplikasi");
}

QString LoginUsage::loginsText() const
{
    // After a second login on the first day, days is still 0 but logins is 2, so the count is
    // tested too and " Login 2 Kali " appears.
    return days != 0 || logins != 0 ? QStringLiteral(" Login %1 Kali ").arg(logins) : QStringLiteral(" Login");
}

LoginUsage loginUsage(const QSqlDatabase &db, const QString &loginKey)
{
    LoginUsage u;
    QSqlQuery q = schema::exec(db,
                               QStringLiteral("SELECT tglawalklik, tglakhirklik, jmlklik FROM %1 WHERE menu = ?")
                                   .arg(schema::tableNames().Tbl_G1_iklan),
                               {loginKey});
    RowReader row(q);
    if (!row.next())
        return u;
    // The span is a difference: first on the 1st and last on the 11th gives 10 days.
    const QDate first = row.date(QStringLiteral("tglawalklik"));
    const QDate last = row.date(QStringLiteral("tglakhirklik"));
    // Until a second login fills the last use there is no span to count.
    if (first.isValid() && last.isValid())
        u.days = int(first.daysTo(last));
    u.logins = row.integer(QStringLiteral("jmlklik"));
    return u;
}

} // namespace usagelog
