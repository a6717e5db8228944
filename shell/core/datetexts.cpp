#include "shell/core/datetexts.h"

#include <array>

namespace datetexts {

QLocale indonesian() { return QLocale(QLocale::Indonesian, QLocale::Indonesia); }

QString text(const QDate &date, const QString &format) { return indonesian().toString(date, format); }

QString dayName(const QDate &date)
{
    // Qt's own name for Friday is "Jumat" as well; the list keeps the names the stored rows hold.
    static const std::array<const char *, 7> names{"Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Minggu"};
    return date.isValid() ? QString::fromLatin1(names[std::size_t(date.dayOfWeek() - 1)]) : QString();
}

QString dayAndDate(const QDate &date)
{
    return dayName(date) + QLatin1Char(' ') + text(date, QStringLiteral("dd MMM yyyy"));
}

} // namespace datetexts
