#pragma once
// "Calender": a one-month calendar. Opened by the item list with CallerCode 100, a chosen
// day shows the items whose price changed that day in the list; the calendar stays open for
// another day. Any other CallerCode only shows the calendar.

#include <QDate>
#include <QDialog>
#include <QPointer>

class QCalendarWidget;
class TfrmMasterBarang;

class TfrmTanggal : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int CallerCode MEMBER CallerCode)
public:
    explicit TfrmTanggal(QWidget *parent = nullptr);

    int CallerCode = 0;
    // The list a chosen day acts on.
    QPointer<TfrmMasterBarang> Target;
    QCalendarWidget *VolgaCalendar2;

    void setDate(const QDate &date);

public Q_SLOTS:
    void VolgaCalendar2SelectDate(const QDate &date);
};
