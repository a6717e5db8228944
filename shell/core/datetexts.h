#pragma once
// Dates as the shop reads them: Indonesian day and month names in every caption, label and
// date box, whatever language the computer runs in. Numbers are not touched: only the texts
// of dates go through here.

#include <QDate>
#include <QLocale>
#include <QString>

namespace datetexts {

// The locale whose day and month names every date text takes.
QLocale indonesian();

// `date` in the QDate format `format` ("dddd, dd MMMM yyyy"), with Indonesian names.
QString text(const QDate &date, const QString &format);

// "Senin" ... "Minggu"; empty for an invalid date.
QString dayName(const QDate &date);

// The day and the date of the document windows' captions: "Kamis 17 Des 2026".
QString dayAndDate(const QDate &date);

} // namespace datetexts
