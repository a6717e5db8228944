/*
 * Hands a picked day to the item list in Target, when the opener asked for that by CallerCode.
 */
#include "masters/ui/frmtanggal.h"

#include "shell/ui/dateedits.h"

#include "masters/ui/frmmasterbarang.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

TfrmTanggal::TfrmTanggal(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTanggal"));
    setWindowTitle(QStringLiteral("Calender"));
    VolgaCalendar2 = new QCalendarWidget(this);
    VolgaCalendar2->setObjectName(QStringLiteral("VolgaCalendar2"));
    ui::indonesianDates(VolgaCalendar2);
    auto *box = new QVBoxLayout(this);
    box->addWidget(VolgaCalendar2);
    box->setSizeConstraint(QLayout::SetFixedSize);
    // Both signals are needed: clicked covers the mouse, activated covers Enter on a day.
    connect(VolgaCalendar2, &QCalendarWidget::clicked, this, &TfrmTanggal::VolgaCalendar2SelectDate);
    connect(VolgaCalendar2, &QCalendarWidget::activated, this, &TfrmTanggal::VolgaCalendar2SelectDate);
}

// Selecting by code emits neither clicked nor activated, so it starts no search in the list.
void TfrmTanggal::setDate(const QDate &date) { VolgaCalendar2->setSelectedDate(date); }

void TfrmTanggal::VolgaCalendar2SelectDate(const QDate &date)
{
    // Target is a QPointer and turns null when the list is destroyed, so a calendar left open does
    // nothing then.
    if (CallerCode == 100 && Target)
        Target->showPriceChanges(date);
}
