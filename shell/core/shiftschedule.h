#pragma once
// The start times of the three daily work shifts: three rows of G1_iklan with menu "SHIFT",
// read by the login to propose the shift (loginlogic.h).

#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <array>

class TDMInventory;

namespace shiftschedule {

inline constexpr const char *MenuKey = "SHIFT";

struct Shift {
    int number = 0;   // 1 to 3
    QTime start;
};

// The schedule as designed: 07:01, 15:01 and 23:01.
std::array<QTime, 3> defaultStarts();
// The stored shifts' rows (number, start) ordered by number; throws schema::DbError.
QSqlQuery list(const QSqlDatabase &db);
// The stored shifts ordered by number.
QList<Shift> load(const QSqlDatabase &db);
// The stored start times, the designed time where a shift is not stored.
std::array<QTime, 3> storedStarts(const QSqlDatabase &db);

// The login counts the shifts whose start has passed, so the starts must rise from shift 1
// to shift 3 within one day. Empty when they do; otherwise the text to show.
QString checkStarts(const std::array<QTime, 3> &starts);

// Replaces every "SHIFT" row by the three shifts with `starts` and the day `today`, in one
// transaction of `dm` (runSave()): starts that do not rise are refused with checkStarts()'s
// text and nothing is written; a database failure keeps the earlier schedule whole.
SaveResult save(TDMInventory &dm, const std::array<QTime, 3> &starts, const QDate &today);

} // namespace shiftschedule
