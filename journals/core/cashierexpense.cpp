#include "journals/core/cashierexpense.h"

#include "journals/core/cashform.h"

#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"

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

SaveResult saveCashierExpense(core::DbContext db, const CashierExpense &e)
{
    return runSave(db, [&]() -> SaveResult {
        const CategoryChoice category = categoryById(db, e.category);
        const bool out = category.tipe == QLatin1String("Keluar");
        if (category.id == 0 || (!out && category.tipe != QLatin1String("Masuk")))
            return SaveResult::refusal(QStringLiteral("Perkiraan belum diisi"), FocusExpenseCategory);
        if (e.keterangan.trimmed().isEmpty())
            return SaveResult::refusal(QStringLiteral("Keterangan belum diisi"), FocusExpenseText);
        if (e.jumlah <= Money())
            return SaveResult::refusal(QStringLiteral("Belum ada transaksi"), FocusExpenseAmount);
        RowWriter w(db, db.names().Tbl_G9_kaskeluar);
        w.set(QStringLiteral("gl"), category.id)
            .set(QStringLiteral("tanggal"), e.tanggal)
            .set(QStringLiteral("keterangan"), describe(e, out));
        if (e.editId != 0) {
            w.set(QStringLiteral("keluar"), out ? e.jumlah : Money())
                .set(QStringLiteral("Masuk"), out ? Money() : e.jumlah)
                .set(QStringLiteral("posted"), true);
            if (w.update(QStringLiteral("idtrans"), e.editId) == 0)
                return SaveResult::refusal(QStringLiteral("Data sudah tidak ada"));
            return SaveResult::saved(e.editId);
        }
        w.set(out ? QStringLiteral("keluar") : QStringLiteral("Masuk"), e.jumlah)
            .set(QStringLiteral("idoperator"), e.operatorId)
            .set(QStringLiteral("tipeakun"), category.tipeakun.left(11))
            .set(QStringLiteral("jam"), e.jam)
            .set(QStringLiteral("tahun"), e.tanggal.year())
            .set(QStringLiteral("periode"), e.tanggal.month());
        return SaveResult::saved(w.insert());
    });
}

} // namespace journals
