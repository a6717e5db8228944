#pragma once
// Small routines that screens all over the system share: an amount in Indonesian words,
// the Hijri date of a calendar date, month arithmetic, and typed numbers. None of them keeps
// state.

#include "shell/core/money.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// The amount's whole rupiah (after rounding to two decimals, a half away from zero) in
// Indonesian words: "Satu Juta Dua Ratus ...", "SeRibu" for a lone thousand, "Minus " in
// front of a negative amount. No currency word: callers that print a sum append " Rupiah".
// 0 and any amount whose whole part rounds to 0 give the empty text (-0.4 gives "Minus").
QString Terbilang(Money amount);

// A date of the tabular Islamic calendar. It is its own value, not packed into a QDate:
// 29 Shafar of most Hijri years is not a day of the Gregorian calendar.
struct HijriDate {
    int year = 0;
    int month = 0;   // 1 = Muharram ... 12 = Zulhijjah
    int day = 0;

    bool isValid() const { return month >= 1 && month <= 12 && day >= 1 && day <= 30; }
    bool operator==(const HijriDate &) const = default;
};

// The Hijri date of `date` moved by `dayOffset` days (the arithmetic calendar reckoned
// through the Julian day number; dates up to 14 October 1582 are read as Julian dates).
// An invalid `date` gives an invalid HijriDate.
HijriDate GregorianToHijri(int dayOffset, const QDate &date);

// "Muharram" ... "Zulhijjah" for 1 to 12 (the apostrophe of "Rabi’ul" and "Sya’ban" is the
// typographic right single quote); empty for any other number.
QString HijriMonthName(int month);

// The caption form of the entry windows: day in two digits, the month name, the year in
// four digits ("01 Ramadhan 1445"). Callers add their own suffix ("  Hijriah"). Empty for an
// invalid date.
QString HijriDateCaption(const HijriDate &date);

// 28 to 31; 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);
// Day 1 and the last day of the month holding `date` (invalid for an invalid date).
QDate FirstDayOfMonth(const QDate &date);
QDate LastDayOfMonth(const QDate &date);

// A number typed by a user, read as every figure box reads one (writtenfigure::read(): "."
// between thousands, "," before the decimals, "1.234,5"). Nothing for a text that is no
// number or is ambiguous ("12.5"), for an empty text, and for NaN or infinity ("nan", "inf"): no quantity or
// amount is one, and every reading of a typed number goes through here. A number beyond any
// figure reads as the largest double of its sign, which every range check refuses.
std::optional<double> parseNumber(const QString &text);
// A value handed over as a number or as typed text, read as parseNumber() reads it.
std::optional<double> numberOf(const QVariant &value);

// The refusal of an entry whose amount, or a figure it leads to, would leave the range of
// Money.
QString moneyRangeRefusal();
// The largest quantity an entry takes: the largest Quantity. Beyond it a stored sum no longer
// keeps the smaller quantities added to it to their last decimal.
double largestQuantity();
// The refusal of a quantity, or a sum of quantities, beyond the range of Quantity.
QString quantityRangeRefusal();
// The refusal of a percent beyond the range of Percent.
QString percentRangeRefusal();
// The largest count a whole-number column stores (a minimum or maximum quantity of a price):
// 2.147.483.647. One past it would wrap into another count.
Money largestCount();
// The refusal of a count beyond largestCount(), naming it.
QString countRangeRefusal();
// The refusal of a typed text that is no number, NaN or infinity included.
QString notANumberRefusal(const QString &typed);
