#include "pos/core/returnsave.h"

#include "pos/core/salerows.h"
#include "pos/core/salesdocument.h"
#include "pos/core/salesums.h"

#include "stock/core/stockrecords.h"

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

salesave::Result saveReturn(TDMInventory &dm, const Session &s, const SalesDocument &doc, Action action,
                            const salesave::Options &options)
{
    salesave::DocumentWork work;
    work.post = [&](const SaleRecord &r, qint64 id) -> SaveResult {
        const SalesDocumentKind &kind = doc.kind();
        const bool back = takesGoodsBack(action);
        const qint64 noreturn = back ? insertReturnRecord(dm, r, action) : 0;
        stock::StockRecords stock(dm);
        const QString cardText = kind.stockCardText.arg(r.partyName);
        for (const BasketLine &line : r.lines) {
            salerows::insertLine(dm, kind.lineTable, r, line, id);
            if (back) {
                if (r.posted)
                    stock.stockBack(r.idgudang, line.IDBarang, line.jml_isi_2);
                stock.itemTotal(line.IDBarang, line.jml_isi_2, stock::LastDate::SalesReturn, r.tgljual);
                insertReturnRecordLine(dm, r, line, noreturn);
                // The card follows the goods that came back; a replacement moved none.
                stock.writeCard(salesave::cardRowOf(r, line, id, cardText, line.Jml));
            }
            stock.countCirculation(stock::CirculationKind::SalesReturn, line.IDBarang, r.tgljual.year(),
                                   r.tgljual.month(), line.Jml);
        }
        if (dm.RekapJual == 1)
            salesums::deductReturnFromRecap(dm, SaleSums::of(r), r.tgljual, r.jam);
        return SaveResult::saved(id);
    };
    work.auditText = QStringLiteral("Simpan retur penjualan %1, total %2");
    return salesave::saveDocument(dm, s, doc, options, work);
}

} // namespace returnsave
