/*
 * Flattens a sale record into sums and moves a party's row and the day's recap row by them. Each
 * move pairs a column with a signed value, so taking a sale back is the same statement with the
 * sign turned. The arithmetic is left to the database (a = a + ?), so no row is read first and no
 * total read earlier is written back. Sales added and returns deducted may make the recap row; the
 * opposite moves only update a row that is there.
 */
#include "pos/core/salesums.h"

#include "pos/core/salerows.h"

#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"

#include "schema/sqlexec.h"

#include <QStringList>
#include <utility>

// The amounts are read as they stand and not recalculated, so r.amounts must already match
// r.lines. items counts lines whatever their quantity: a line of 3 pieces and one of 5 give 2.
SaleSums SaleSums::of(const SaleRecord &r)
{
    const SaleAmounts::Values &a = r.amounts;
    SaleSums s;
    s.type = r.type;
    s.idpembeli = r.idpembeli;
    s.paid = a.paid;
    s.changeOrDebt = r.changeOrDebt();
    s.total = a.total;
    s.discNota = a.discountRp;
    s.grandTotal = a.grandTotal;
    s.profit = r.profit();
    s.quantity = a.totalQty;
    s.items = int(r.lines.size());
    s.savings = a.savings;
    s.voucher = a.voucher;
    s.points = a.points;
    s.pointsRp = r.pointsRp();
    s.basketPoints = a.basketPoints;
    s.basketPointsRp = a.basketPointValue;
    return s;
}

namespace salesums {

namespace {

using Moves = QList<std::pair<QString, QVariant>>;

// The overloads let one list mix money, fractional and whole numbers. With sign -1 a paid 50000 is
// bound as -50000.
QVariant signedValue(Money m, int sign) { return (m * double(sign)).toVariant(); }
QVariant signedValue(double v, int sign) { return v * sign; }
QVariant signedValue(int v, int sign) { return v * sign; }

// "UPDATE table SET a = a + ?, b = b + ?<tail> WHERE key = ?" adding `moves`, with their values
// in the same order (the caller adds the tail's and the key's).
std::pair<QString, QVariantList> additions(const QString &table, const Moves &moves, const QString &tail, const QString &key)
{
    QStringList columns;
    QVariantList values;
    columns.reserve(moves.size());
    // Room for the values the caller appends: at most the tail's date and time, then the key.
    values.reserve(moves.size() + 3);
    for (const auto &[column, value] : moves) {
        columns << column;
        values << value;
    }
    // Moves of a by 5 and b by -2 give "a = a + ?, b = b + ?" with the values 5 and -2; a
    // subtraction needs no SQL of its own.
    QStringList sets;
    for (const QString &c : columns)
        sets << QStringLiteral("%1 = %1 + ?").arg(c);
    return {QStringLiteral("UPDATE %1 SET %2%3 WHERE %4 = ?").arg(table, sets.join(QStringLiteral(", ")), tail, key), values};
}

} // namespace

void applyToCustomer(TDMInventory &dm, const SaleSums &s, int sign, const QDate &date, const QTime &time)
{
    applyToParty(dm, dm.names().Tbl_G4_pembeli_1, s, sign, date, time);
}

void applyToParty(TDMInventory &dm, const QString &table, const SaleSums &s, int sign, const QDate &date,
                  const QTime &time)
{
    // The suffix picks the columns of the sale's type. A reversal must carry the type the addition
    // had, or it takes the amounts out of another type's columns.
    const QString suffix = saleTypeSuffix(s.type);
    const Moves moves{
        {QStringLiteral("simpanan"), signedValue(s.savings, sign)},
        {QStringLiteral("voucher_rp"), signedValue(s.voucher, sign)},
        {QStringLiteral("poin_nota_rp"), signedValue(s.pointsRp, sign)},
        {QStringLiteral("poin_brg_rp"), signedValue(s.basketPointsRp, sign)},
        {QStringLiteral("poin_nota"), signedValue(s.points, sign)},
        {QStringLiteral("poin_barang"), signedValue(s.basketPoints, sign)},
        {QStringLiteral("uang_muka_") + suffix, signedValue(s.paid, sign)},
        {QStringLiteral("total_piutang_") + suffix, signedValue(s.changeOrDebt, sign)},
        {QStringLiteral("total_belanja_") + suffix, signedValue(s.grandTotal, sign)},
        {QStringLiteral("laba_") + suffix, signedValue(s.profit, sign)},
        {QStringLiteral("jual_qty_") + suffix, signedValue(s.quantity, sign)},
    };
    // Only an addition carries the date and time columns. A subtraction leaves them as they are,
    // since the sums hold no earlier shopping date to go back to.
    auto [sql, values] = additions(table, moves, sign > 0 ? QStringLiteral(", tglakhirbelanja = ?, jamakhirbelanja = ?") : QString(),
                                   QStringLiteral("idpembeli"));
    // Bound in placeholder order: the moves, then date and time, then the customer's key in the
    // write below.
    if (sign > 0)
        values << date.toString(Qt::ISODate) << time.toString(QStringLiteral("hh:mm:ss"));
    core::DbContext(dm).write(sql, values << s.idpembeli);
}

namespace {

// The recap columns a document adds to; `notes` is what it adds to the count of receipts.
Moves recapMoves(const SaleSums &s, int sign, int notes)
{
    // total_non_tunai takes what the payment left open: a grand total of 100000 with 30000 paid
    // adds 70000. The receipt count is signed too, so a sale subtracted with notes 1 takes one
    // receipt off.
    const QString suffix = saleTypeSuffix(s.type);
    return Moves{
        {QStringLiteral("total_1"), signedValue(s.total, sign)},
        {QStringLiteral("disc_nota"), signedValue(s.discNota, sign)},
        {QStringLiteral("total_2"), signedValue(s.grandTotal, sign)},
        {QStringLiteral("total_laba"), signedValue(s.profit, sign)},
        {QStringLiteral("total_non_tunai"), signedValue(s.grandTotal - s.paid, sign)},
        {QStringLiteral("jum_nota"), signedValue(notes, sign)},
        {QStringLiteral("total_qty"), signedValue(s.quantity, sign)},
        {QStringLiteral("total_item"), signedValue(s.items, sign)},
        {QStringLiteral("uang_muka_") + suffix, signedValue(s.paid, sign)},
        {QStringLiteral("total_pi_utang_") + suffix, signedValue(s.changeOrDebt, sign)},
        {QStringLiteral("total_belanja_") + suffix, signedValue(s.grandTotal, sign)},
        {QStringLiteral("laba_") + suffix, signedValue(s.profit, sign)},
        {QStringLiteral("qty_") + suffix, signedValue(s.quantity, sign)},
    };
}

// The day's first document makes the row and later ones add to it in one statement, so two
// tills closing their first document of the day at once never make two rows.
void addToRecapRow(TDMInventory &dm, const Moves &moves, const QDate &date, const QTime &time)
{
    const QString table = dm.names().Tbl_G8_jual_hari;
    const QString isoDate = date.toString(Qt::ISODate);
    const QString clock = time.toString(QStringLiteral("hh:mm:ss"));
    // These seven describe the day and the values below must keep their order. They stay out of
    // `added`, so a row that exists keeps its own, jam_awal among them.
    QStringList columns{QStringLiteral("tanggal"), QStringLiteral("keterangan"), QStringLiteral("hari"),
                        QStringLiteral("jam_awal"), QStringLiteral("bulan"), QStringLiteral("tahun"),
                        QStringLiteral("minggu_ke")};
    QVariantList values{isoDate, saletexts::monthName(date.month()), saletexts::dayName(date), clock,
                        date.month(), date.year(), saletexts::weekNumber(date)};
    QStringList added;
    for (const auto &[column, value] : moves) {
        added << column;
        values << value;
    }
    // The time of the day's last receipt, once the row counts more than one: set by the same
    // statement, from the count as it stands before the addition.
    const schema::SqlDialect &d = dm.dialect();
    // The proposed jam_awal is this document's own time, not the row's first one. With one receipt
    // stored and one added, 1 + 1 = 2 sets jam_akhir; the first sale on a row a return made gives
    // 0 + 1 = 1 and leaves it.
    const QString last = QStringLiteral("jam_akhir = CASE WHEN ROUND(jum_nota + %1, 4) > 1 THEN %2 ELSE jam_akhir END")
                             .arg(d.proposed(QStringLiteral("jum_nota")), d.proposed(QStringLiteral("jam_awal")));
    const core::DbContext db(dm);
    db.write(d.insertOrAdd(table, columns + added, {QStringLiteral("tanggal")}, added, 1, {last}), values);
    // Noted as an update whether the statement made the row or added to it.
    db.noteChange(table, core::ChangeKind::Update);
}

} // namespace

namespace {

// Moves the existing row of `date`; the time of its last sale stays.
void moveRecapRow(TDMInventory &dm, const Moves &moves, const QDate &date)
{
    // A plain UPDATE: when the date has no row it matches nothing and makes none.
    auto [sql, values] = additions(dm.names().Tbl_G8_jual_hari, moves, QString(), QStringLiteral("tanggal"));
    core::DbContext(dm).write(sql, values << date.toString(Qt::ISODate));
}

} // namespace

void applyToRecap(TDMInventory &dm, const SaleSums &s, int sign, const QDate &date, const QTime &time)
{
    const Moves moves = recapMoves(s, sign, 1);
    if (sign < 0) {
        moveRecapRow(dm, moves, date);
        return;
    }
    addToRecapRow(dm, moves, date, time);
}

void restoreReturnToRecap(TDMInventory &dm, const SaleSums &s, const QDate &date)
{
    // The same sums with the sign turned undo the deduction exactly: 40000 taken off total_2 comes
    // back as +40000, and with notes 0 the receipt count does not move.
    moveRecapRow(dm, recapMoves(s, +1, 0), date);
}

void deductReturnFromRecap(TDMInventory &dm, const SaleSums &s, const QDate &date, const QTime &time)
{
    // Goes the way of an addition although the sign is -1, because the return may be the day's
    // first document. The row then starts with negative amounts and no receipts.
    addToRecapRow(dm, recapMoves(s, -1, 0), date, time);
}

} // namespace salesums
