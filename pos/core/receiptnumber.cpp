#include "pos/core/receiptnumber.h"

#include "shell/core/dminventory.h"
#include "shell/core/periods.h"

#include <QSqlQuery>

namespace receiptnumber {

QString yearSuffix(int companyYear) { return QString::number(companyYear).mid(2, 4); }

qint64 lastDrawn(TDMInventory &dm)
{
    // The counter is read by position, as every sales-type form reads it.
    QSqlQuery q = dm.exec(QStringLiteral("SELECT * FROM ") + dm.names().Tbl_G8_NtJualGen);
    return q.next() ? q.value(0).toLongLong() : 0;
}

QString provisional(TDMInventory &dm, const QString &prefix)
{
    return formatReceiptNumber(prefix, lastDrawn(dm) + 1, periods::bookYears(dm.db()).current);
}

} // namespace receiptnumber

QString formatReceiptNumber(const QString &prefix, qint64 number, int companyYear)
{
    return prefix + QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')) + QLatin1Char('.')
           + receiptnumber::yearSuffix(companyYear);
}
