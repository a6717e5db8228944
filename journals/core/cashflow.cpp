/*
 * Writes a single cash-flow row from a CashFlowRow and returns the id of the insert.
 */
#include "journals/core/cashflow.h"

#include "shell/core/datetexts.h"
#include "shell/core/rowwriter.h"

namespace journals {

qint64 writeCashFlow(const core::DbContext &db, const CashFlowRow &r)
{
    // The row belongs to a larger save. Outside a transaction it would stay behind when a later
    // step of that save fails.
    if (!db.inTransaction())
        throw schema::DbError(QStringLiteral("Kas admin toko hanya dicatat di dalam transaksi penyimpanan"));
    // The day name is worked out from tanggal here, so the two cannot disagree, and posted_gl is
    // not left to the caller: each row starts unjournaled.
    return RowWriter(db, db.names().Tbl_G9_cashflow)
        .set(QStringLiteral("tanggal"), r.tanggal)
        .set(QStringLiteral("hari"), datetexts::dayName(r.tanggal))
        .set(QStringLiteral("pukul"), r.pukul)
        .set(QStringLiteral("nama_poskas"), r.namaPoskas)
        .set(QStringLiteral("keterangan"), r.keterangan)
        .set(QStringLiteral("maskul"), r.moneyOut ? QStringLiteral("Keluar") : QStringLiteral("Masuk"))
        .set(QStringLiteral("jumlah_rp"), r.jumlah)
        .set(QStringLiteral("id_trans"), r.idTrans)
        .set(QStringLiteral("id_poskas"), r.category)
        .set(QStringLiteral("id_akungl"), r.counterAccount)
        .set(QStringLiteral("id_operator"), r.operatorId)
        .set(QStringLiteral("kredit_jual"), r.kreditJual)
        .set(QStringLiteral("kredit_konsi"), r.kreditKonsi)
        .set(QStringLiteral("kredit_beli"), r.kreditBeli)
        .set(QStringLiteral("jurnal_hpp"), r.jurnalHpp)
        .set(QStringLiteral("kredit_pinjam"), r.kreditPinjam)
        .set(QStringLiteral("posted_gl"), false)
        .insert();
}

} // namespace journals
