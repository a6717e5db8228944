#include "journals/core/cashierexpense.h"

#include "journals/core/cashbook.h"
#include "journals/core/cashform.h"

#include "cashier/core/cashiercapital.h"

#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"

namespace journals {

namespace {

// The cash book's description holds 40 characters; the mark is kept whole, since the shift
// report finds its expenses by it.
constexpr int CashBookTextWidth = 40;

QString describe(const CashierExpense &e, bool out)
{
    if (e.editId != 0 || !out || !e.markKasir)
        return e.keterangan.left(CashBookTextWidth);
    return e.keterangan.left(CashBookTextWidth - CashierMark.size()) + CashierMark;
}

} // namespace

namespace {

// Whether `idtrans` is a row of the expense entry that the session reaches: not one the
// administrator booked, and for a cashier one his own list shows.
bool isExpenseRow(const core::DbContext &db, qint64 idtrans)
{
    const cashiercapital::RowCondition reach = cashiercapital::reachableRows(db, QStringLiteral("k"));
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 k WHERE k.idtrans = ? AND %2%3")
                         .arg(db.names().Tbl_G9_kaskeluar, reach.sql, db.dialect().forUpdate()),
                     QVariantList{idtrans} + reach.values)
               .toInt()
           > 0;
}

// Whether the session's entries are the shift report's only: without the cash book's right an
// operator books his own expenses of today, and an edit keeps the row's day.
bool shiftOnly(const core::DbContext &db) { return !cashiercapital::keepsTheCashBook(db); }

const QString GoneText = QStringLiteral("Data sudah tidak ada");

// The row's movement with its posted mark set; the rest as `change` makes it.
SaveResult amendExpense(const core::DbContext &db, qint64 idtrans, bool posted, const std::function<void(CashMovement &)> &change)
{
    if (!isExpenseRow(db, idtrans))
        return SaveResult::refusal(GoneText);
    CashMovement m = storedCash(db, Twin::Shop, idtrans).movement;
    m.context = cashierExpenseEntry();
    m.posted = posted;
    if (change)
        change(m);
    amendCash(db, idtrans, m);
    return SaveResult::saved(idtrans);
}

} // namespace

SaveResult saveCashierExpense(core::DbContext db, const CashierExpense &e)
{
    return runSave(db, rights::command::CashierMoney, [&]() -> SaveResult {
        const CategoryChoice category = categoryById(db, e.category);
        const bool out = category.tipe == QLatin1String("Keluar");
        if (category.id == 0 || (!out && category.tipe != QLatin1String("Masuk")))
            return SaveResult::refusal(QStringLiteral("Perkiraan belum diisi"), FocusExpenseCategory);
        if (e.keterangan.trimmed().isEmpty())
            return SaveResult::refusal(QStringLiteral("Keterangan belum diisi"), FocusExpenseText);
        if (e.jumlah <= Money())
            return SaveResult::refusal(QStringLiteral("Belum ada transaksi"), FocusExpenseAmount);
        // An edit posts the row.
        if (e.editId != 0)
            return amendExpense(db, e.editId, true, [&](CashMovement &m) {
                m.category = category.id;
                if (!shiftOnly(db))
                    m.tanggal = e.tanggal;
                m.keterangan = describe(e, out);
                m.direction = out ? Direction::Out : Direction::In;
                m.amount = e.jumlah;
            });
        CashMovement m;
        m.context = cashierExpenseEntry();
        m.onNoAccount = true;
        m.category = category.id;
        m.tanggal = shiftOnly(db) ? db.clock().today() : e.tanggal;
        m.keterangan = describe(e, out);
        m.direction = out ? Direction::Out : Direction::In;
        m.amount = e.jumlah;
        // A logged-in operator books in his own name.
        const Session who = cashiercapital::actingSession(db);
        m.operatorId = who.isLoggedIn() ? who.operatorId : e.operatorId;
        m.tipeakun = category.tipeakun.left(11);
        m.jam = e.jam;
        return SaveResult::saved(postCash(db, m).idtrans);
    });
}

SaveResult deleteCashierExpense(core::DbContext db, qint64 idtrans)
{
    return runSave(db, rights::command::CashierMoney, [&]() -> SaveResult {
        if (!isExpenseRow(db, idtrans))
            return SaveResult::refusal(GoneText);
        takeBackCash(db, cashierExpenseEntry(), idtrans);
        return SaveResult::saved(idtrans);
    });
}

SaveResult unpostCashierExpense(core::DbContext db, qint64 idtrans)
{
    return runSave(db, rights::command::CashierMoney, [&] { return amendExpense(db, idtrans, false, {}); });
}

void installCashierExpenseCommands() { cashiercapital::setExpenseCommands({deleteCashierExpense, unpostCashierExpense}); }

} // namespace journals
