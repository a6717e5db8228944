#include "shell/ui/dateedits.h"

#include "shell/core/datetexts.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>

namespace ui {

void indonesianDates(QDateTimeEdit *edit, const QString &format)
{
    // The calendar popup takes the box's locale.
    edit->setLocale(datetexts::indonesian());
    edit->setDisplayFormat(format);
}

void indonesianDates(QCalendarWidget *calendar) { calendar->setLocale(datetexts::indonesian()); }

} // namespace ui
