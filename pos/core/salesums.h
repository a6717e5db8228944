#pragma once
// The running sums a sale adds to: the customer's totals, points and savings
// (G4_pembeli_1) and the daily recap of sales (G8_jual_hari). A save adds its sale's sums;
// editing a stored sale first subtracts those of the stored version, from the same place.

#include "shell/core/money.h"
#include "shell/core/saletexts.h"

#include <QDate>
#include <QTime>

class TDMInventory;
struct SaleRecord;

struct SaleSums {
    SaleType type = SaleType::Tunai;
    int idpembeli = 1;
    Money paid;
    Money changeOrDebt;    // the change of a cash sale, the remaining debt of another type
    Money total;           // sum of the line amounts
    Money discNota;        // the receipt discount
    Money grandTotal;
    Money profit;          // after the line discounts
    double quantity = 0;
    int items = 0;         // lines with an item
    Money savings;
    Money voucher;
    int points = 0;        // the receipt's points
    Money pointsRp;
    int basketPoints = 0;  // the lines' points
    Money basketPointsRp;

    static SaleSums of(const SaleRecord &r);
};

namespace salesums {

// Adds (sign +1) or subtracts (sign -1) the sale's sums to its customer's row; an addition
// also sets the last shopping date and time.
void applyToCustomer(TDMInventory &dm, const SaleSums &s, int sign, const QDate &date, const QTime &time);
// The same on the party table `table` (the shop's own stores keep the customers' sums).
void applyToParty(TDMInventory &dm, const QString &table, const SaleSums &s, int sign, const QDate &date,
                  const QTime &time);
// Adds the sale to the recap row of `date`, made by the day's first sale (the time of the
// first sale stays, the last sale's time follows), or subtracts it from that row.
void applyToRecap(TDMInventory &dm, const SaleSums &s, int sign, const QDate &date, const QTime &time);
// A sales return takes its amounts off the recap row of `date` (made when the day has none
// yet); it is no receipt of a sale, so the count of receipts stays.
void deductReturnFromRecap(TDMInventory &dm, const SaleSums &s, const QDate &date, const QTime &time);
// Takes that deduction back (the return is unposted or deleted).
void restoreReturnToRecap(TDMInventory &dm, const SaleSums &s, const QDate &date);

} // namespace salesums
