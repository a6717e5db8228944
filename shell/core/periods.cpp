/*
 * Supplies the years and month names of the period nodes and turns a chosen node into its first
 * and last day, reading any text that is not a month name as the whole year.
 */
#include "shell/core/periods.h"

#include "shell/core/helpers.h"
#include "shell/core/rowreader.h"

#include "schema/sqlexec.h"
#include "schema/tablenames.h"

namespace periods {

const QStringList &monthNames()
{
    static const QStringList names{
        QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maret"),
        QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("Agustus"),  QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Desember")};
    return names;
}

// indexOf() gives -1 for an unknown name, so adding 1 makes that 0 and "Januari" 1.
int monthNumber(const QString &name) { return int(monthNames().indexOf(name)) + 1; }

QList<int> years(int firstYear, int currentYear)
{
    QList<int> out;
    for (int y = firstYear; y <= currentYear; ++y)
        out << y;
    return out;
}

BookYears bookYears(const QSqlDatabase &db)
{
    QSqlQuery q = schema::exec(db, QStringLiteral("SELECT awaltahun, tahun FROM ") + schema::tableNames().Tbl_G1_x);
    RowReader row(q);
    if (!row.next())
        return {};
    return {row.integer(QStringLiteral("awaltahun")), row.integer(QStringLiteral("tahun"))};
}

Range rangeOf(const QString &yearText, const QString &monthName)
{
    Range r;
    bool ok = false;
    const int year = yearText.trimmed().toInt(&ok);
    r.monthNumber = monthNumber(monthName);
    // QDate has no year 0, so "0" is turned away here too. Both dates stay null, though
    // monthNumber is already set.
    if (!ok || !QDate(year, 1, 1).isValid())
        return r;
    if (r.monthNumber == 0) {
        r.from = QDate(year, 1, 1);
        r.to = QDate(year, 12, 31);
        return r;
    }
    r.from = QDate(year, r.monthNumber, 1);
    // The last day follows the year: "Februari" of 2024 has 29 days and ends on the 29th.
    r.monthDays = DaysInMonth(year, r.monthNumber);
    r.to = QDate(year, r.monthNumber, r.monthDays);
    return r;
}

} // namespace periods
