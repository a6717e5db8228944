#pragma once
// Date boxes in Indonesian: day and month names (in the box and in its calendar) from the
// Indonesian locale, set on the box alone, so the number fields of a window keep theirs.

#include <QString>

class QCalendarWidget;
class QDateTimeEdit;

namespace ui {

// Shows the box's date in `format` ("dddd, dd MMMM yyyy") with Indonesian names.
void indonesianDates(QDateTimeEdit *edit, const QString &format);
// A calendar with Indonesian month and day names.
void indonesianDates(QCalendarWidget *calendar);

} // namespace ui
