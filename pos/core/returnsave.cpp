#include "pos/core/returnsave.h"

#include "pos/core/salerows.h"
#include "pos/core/salesdocument.h"

#include "shell/core/dminventory.h"
#include "shell/core/rowwriter.h"

namespace returnsave {

namespace {

qint64 insertReturnRecord(TDMInventory &dm, const SaleRecord &r, Action action)
{
    const Money total = r.amounts.total;
    return RowWriter(dm, dm.names().Tbl_G10_returnjual)
        .set("nota", r.nojual)
        .set("memotindakan", QString())
        .set("ket", "retjual")
        .set("tgljual", r.tgljual)
        .set("hari", saletexts::dayName(r.tgljual))
        .set("jam", r.jam)
        .set("keterangan_tindakan", actionText(action))
        .set("bayar", total)
        .set("sisa", total)
        .set("totaljual", total)
        .set("totaljual2", total)
        // A return names no sale it reverses.
        .set("idpenjualan", 0)
        .set("idpembeli", r.idpembeli)
        .set("bulan", r.tgljual.month())
        .set("tahun", r.tgljual.year())
        .set("mingguke", saletexts::weekNumber(r.tgljual))
        .set("idop", r.idoperator)
        .set("tindakan", int(action))
        .set("postedgl", false)
        // Not yet taken up by a settlement: the settlement list looks for exactly these.
        .set("adminproses", false)
        .insert();
}

void insertReturnRecordLine(TDMInventory &dm, const SaleRecord &r, const BasketLine &line, qint64 noreturn)
{
    RowWriter(dm, dm.names().Tbl_G10_returnjualdetail)
        .set("notadet", r.nojual)
        .set("ketdet", "Barang Retur")
        .set("hsatuan", line.HSatuan)
        .set("hjual1", line.HJual1)
        .set("hjual2", line.HJual2)
        .set("discrp", Money())
        .set("laba_RJ", line.Laba)
        .set("jml", line.jml_isi_2)
        .set("discpct", 0.0)
        .set("noreturn", noreturn)
        .set("idbarang", line.IDBarang)
        // Nothing replaced and nothing journalled yet.
        .set("jml_ganti", 0.0)
        .set("posted_gl_inv", false)
        .insert();
}

} // namespace

QStringList actionItems()
{
    return {QStringLiteral("Ganti Barang"), QStringLiteral("Kembalikan Uang"), QStringLiteral("Potong Piutang")};
}

QString actionText(Action action)
{
    switch (action) {
    case Action::Refund:
        return QStringLiteral("Uang Kembali");
    case Action::DeductReceivable:
        return QStringLiteral("Potong Piutang");
    case Action::Replace:
        break;
    }
    return QString();
}

bool takesGoodsBack(Action action) { return action != Action::Replace; }

salesave::DocumentWork work(TDMInventory &dm, Action action)
{
    salesave::DocumentWork work;
    // A refund or a deduction keeps a return record of its goods; a replacement moves none
    // (a stored return moves goods when it has its record).
    work.goodsMove = takesGoodsBack(action);
    work.post = [&dm, action](const SaleRecord &r, qint64 id) -> SaveResult {
        if (!takesGoodsBack(action))
            return SaveResult::saved(id);
        const qint64 noreturn = insertReturnRecord(dm, r, action);
        for (const BasketLine &line : r.lines)
            insertReturnRecordLine(dm, r, line, noreturn);
        return SaveResult::saved(id);
    };
    work.auditText = QStringLiteral("Simpan retur penjualan %1, total %2");
    return work;
}

salesave::Result saveReturn(TDMInventory &dm, const Session &s, const SalesDocument &doc, Action action,
                            const salesave::Options &options)
{
    Q_ASSERT(doc.kind().kind == SalesKind::Return);
    salesave::Options withAction = options;
    withAction.returnAction = action;
    return salesave::saveSale(dm, s, doc, withAction);
}

} // namespace returnsave
