/*
 * Checks an admin cash entry and posts it as one movement through postCash(), inside the save that
 * runSave() carries out. Each refusal names the control to focus, and nothing is written before
 * the last check has passed.
 */
#include "journals/core/admincashentry.h"

#include "journals/core/cashform.h"

#include "shell/core/savepath.h"
#include "shell/core/rights.h"

namespace journals {

AdminCashSaved saveAdminCashEntry(core::DbContext db, const AdminCashEntry &e)
{
    AdminCashSaved out;
    out.save = runSave(db, rights::command::CashBook, [&]() -> SaveResult {
        const CategoryChoice category = categoryById(db, e.category);
        // A category of the other side, or of neither, is not one the form offers.
        if (category.id == 0 || category.tipe != e.direction
            || (category.tipe != QLatin1String("Masuk") && category.tipe != QLatin1String("Keluar")))
            return SaveResult::refusal(QStringLiteral("Perkiraan belum diisi"), FocusAdminCategory);
        if (e.keterangan.trimmed().isEmpty())
            return SaveResult::refusal(QStringLiteral("Keterangan belum diisi"), FocusAdminText);
        // The amount must be positive because the direction alone decides whether it is booked as
        // Masuk or keluar.
        if (e.jumlah <= Money())
            return SaveResult::refusal(QStringLiteral("Belum ada transaksi"), FocusAdminAmount);
        if (e.account == 0)
            return SaveResult::refusal(QStringLiteral("Perkiraan Kas/Bank belum diisi"), FocusAdminAccount);
        CashMovement m;
        m.context = adminCashEntry();
        m.account = e.account;
        m.direction = category.tipe == QLatin1String("Masuk") ? Direction::In : Direction::Out;
        m.amount = e.jumlah;
        m.tanggal = e.tanggal;
        // Text beyond 40 characters is cut, not refused; the trimming above serves only the check,
        // so outer spaces are stored.
        m.keterangan = e.keterangan.left(40);
        m.category = category.id;
        m.tipeakun = category.tipeakun.left(11);
        m.jam = e.jam;
        m.operatorId = e.operatorId;
        // postCash() throws outside a transaction, so it has to stay within this save. After a
        // refusal out.cash keeps its defaults.
        out.cash = postCash(db, m);
        return SaveResult::saved(out.cash.idtrans);
    });
    return out;
}

} // namespace journals
