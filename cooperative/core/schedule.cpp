/*
 * Computes a loan's repayment plan in fixed-point money. build works out the equal principal and
 * the flat interest once, then walks the installments in order, setting due date, interest by
 * method and rounded total for each. It then rewrites the last row so that the principals add up
 * to the amount lent, and only after that sums the interest. The small functions it uses are
 * public, so other code can get the same figures for a single installment.
 */
#include "cooperative/core/schedule.h"

#include "shell/core/datetexts.h"

#include <algorithm>

namespace coop::schedule {

QStringList methodNames() { return {QStringLiteral("Efektif"), QStringLiteral("Flat"), QStringLiteral("PKBL")}; }

// The enum value is the index into methodNames, so both must keep the same order; value() gives an
// empty string for an index outside the list.
QString methodName(Method method) { return methodNames().value(int(method)); }

Money principalPerInstallment(Money amount, int count)
{
    return count < 1 ? Money() : amount / double(count);
}

Money flatInterest(Money amount, double ratePercent) { return amount.percent(ratePercent); }

QDate dueDate(Kind kind, int daysPerInstallment, const QDate &start, int k)
{
    if (kind == Kind::Monthly)
        // Counted from the start every time, so a short month does not pull later days down.
        return start.addMonths(k);
    // Widened before multiplying so that the product cannot overflow an int. With 7 days per
    // installment, the third falls 21 days after the start.
    return start.addDays(qint64(k) * daysPerInstallment);
}

Money roundedUp(Money total)
{
    // To the thousand with a half going down, then 500 more when that fell below the total.
    constexpr qint64 thousand = 1000 * Money::Scale;
    const qint64 units = total.units();
    qint64 q = units / thousand;
    // 1250 goes to 1000, falls short and ends at 1500; 1500 has a remainder of exactly half, also
    // goes to 1000 and ends at 1500; 1750 goes straight to 2000.
    if (units % thousand > thousand / 2)
        ++q;
    const Money r = Money::fromUnits(q * thousand);
    return r >= total ? r : r + Money::fromRupiah(500);
}

namespace {

void finish(Row &row)
{
    row.total = row.principal + row.interest;
    row.roundedTotal = roundedUp(row.total);
    row.rounding = row.roundedTotal - row.total;
}

} // namespace

Schedule build(const Input &input)
{
    Schedule s;
    const int n = std::min(input.count, MaxInstallments);
    // Leaves before the division and before rows.last(), which needs at least one row.
    if (n < 1 || input.amount <= Money())
        return s;
    const Money a = principalPerInstallment(input.amount, n);
    const Money f = flatInterest(input.amount, input.ratePercent);
    Money after12, after24;
    for (int k = 1; k <= n; ++k) {
        Row row;
        row.no = k;
        row.due = dueDate(input.kind, input.daysPerInstallment, input.start, k);
        row.dayName = datetexts::dayName(row.due);
        row.amount = input.amount;
        row.remaining = input.amount - a * double(k);
        row.ratePercent = input.ratePercent;
        row.principal = a;
        switch (input.method) {
        case Method::Effective:
            // Adding one installment back to what remains gives the principal owed before this
            // payment.
            row.interest = (row.remaining + a).percent(input.ratePercent);
            break;
        case Method::Flat:
            row.interest = f;
            break;
        case Method::Pkbl:
            if (k <= 12)
                row.interest = f;
            else if (k <= 24)
                row.interest = after12.percent(input.ratePercent);
            else
                row.interest = after24.percent(input.ratePercent);
            // Recorded after this row's interest is set, so the new base counts from the next row
            // on. For 3600000 over 36 installments at 1 percent, the interest is 36000 up to row
            // 12, 24000 up to row 24 and 12000 after that.
            if (k == 12)
                after12 = row.remaining;
            if (k == 24)
                after24 = row.remaining;
            break;
        }
        finish(row);
        s.rows << row;
    }
    // The last installment takes what the division left over.
    Row &last = s.rows.last();
    // 100 over 3 gives 33.3333 per installment and leaves 0.0001, so the last principal is
    // 33.3334. The totals depend on the principal, hence the second finish.
    last.principal = a + last.remaining;
    last.remaining = Money();
    finish(last);
    s.lastDue = last.due;
    for (const Row &r : std::as_const(s.rows))
        s.totalInterest += r.interest;
    return s;
}

} // namespace coop::schedule
