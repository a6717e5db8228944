#include "pos/core/voids.h"

#include "pos/core/receiptnumber.h"
#include "pos/core/salerows.h"
#include "pos/core/salesave.h"
#include "pos/core/salesdocument.h"
#include "pos/core/storedsales.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/session.h"
#include "shell/core/shopprofile.h"

#include <QSqlQuery>
#include <algorithm>

namespace voids {

namespace {

const QString &HeaderTable = schema::tableNames().Tbl_G8_jual_b;
const QString &LineTable = schema::tableNames().Tbl_G8_jualdtl_b;

SaleRecord recordNow(TDMInventory &dm, const Session &s, const SalesDocument &doc)
{
    return salerows::record(doc, s.shift, s.operatorId, shopprofile::load(dm.db()).langsungPostingJual,
                            seams::onlineState().isOnline(), seams::clock().time());
}

// The voided header holding `nojual`, or 0.
qint64 headerOf(TDMInventory &dm, const QString &nojual)
{
    return dm.scalar(QStringLiteral("SELECT min(idpenjualan) FROM %1 WHERE nojual = ?").arg(HeaderTable), {nojual})
        .toLongLong();
}

// A line as it identifies a recorded goods line: item, quantity and net amount.
struct LineKey {
    int idbarang;
    double jml;
    qint64 net;
    bool operator==(const LineKey &) const = default;
};

// A sale recorded under a header that already holds lines (lines deleted from this sale
// before, or the same stored sale cancelled before): the header takes the sale's values now
// plus the lines it holds that the basket no longer has, and only the basket's lines not yet
// recorded are added.
void mergeInto(TDMInventory &dm, qint64 id, const SaleRecord &r)
{
    QList<BasketLine> pending = r.lines;
    Money extraNet;
    Money extraProfit;
    QSqlQuery q = dm.exec(QStringLiteral("SELECT idbarang, jml, hjual2, laba FROM %1 WHERE idJual = ?").arg(LineTable), {id});
    RowReader storedLine(q);
    while (storedLine.next()) {
        const Money net = storedLine.money(QStringLiteral("hjual2"));
        const LineKey stored{storedLine.integer(QStringLiteral("idbarang")), storedLine.real(QStringLiteral("jml")), net.units()};
        const auto same = std::find_if(pending.begin(), pending.end(), [&](const BasketLine &l) {
            return LineKey{l.IDBarang, l.Jml, l.HJual2.units()} == stored;
        });
        if (same != pending.end()) {
            pending.erase(same);
            continue;
        }
        extraNet += net;
        extraProfit += storedLine.money(QStringLiteral("laba"));
    }
    salerows::headerRow(dm, HeaderTable, r, salerows::formOf(r.type)).update("idpenjualan", id);
    dm.exec(QStringLiteral("UPDATE %1 SET totaljual = totaljual + ?, totaljual2 = totaljual2 + ?, bayar = bayar + ?, "
                           "totallaba = totallaba + ? WHERE idpenjualan = ?")
                .arg(HeaderTable),
            {extraNet.toVariant(), extraNet.toVariant(), extraNet.toVariant(), extraProfit.toVariant(), id});
    for (const BasketLine &line : pending)
        salerows::insertLine(dm, LineTable, r, line, id);
}

} // namespace

Result recordVoidedSale(TDMInventory &dm, const Session &s, const SalesDocument &doc)
{
    Result out;
    const bool isNew = doc.isNew();
    // A kind that keeps no voided records abandons its document without a trace or a number.
    if (!doc.kind().recordsVoids) {
        out.save = SaveResult::saved();
        out.startNew = isNew;
        return out;
    }
    const QString shown = doc.header().nojual.trimmed();
    bool numberTaken = false;
    bool figuresRefused = false;
    out.save = runSave(core::DbContext(dm).withSession(s), rights::command::VoidSale, [&]() -> SaveResult {
        SaleRecord r = recordNow(dm, s, doc);
        if (isNew)
            r.nojual = receiptnumber::draw(dm, dm.AwalanNota);
        if (r.nojual.isEmpty())
            return SaveResult::refusal(QStringLiteral("Nomor Nota belum diisi"), QStringLiteral("edtNoFaktur"));
        const qint64 existing = headerOf(dm, r.nojual);
        // A new sale's drawn number held by a record of another sale: the counter was behind.
        if (isNew && existing != 0 && r.nojual != shown) {
            numberTaken = true;
            return SaveResult::refusal(QStringLiteral("Nomor Nota sudah pernah dipakai"), QStringLiteral("edtNoFaktur"));
        }
        if (r.partyName.trimmed().isEmpty())
            return SaveResult::refusal(QStringLiteral("Pelanggan masih kosong"), QStringLiteral("dblkcbbPelanggan"));
        if (r.amounts.total.isZero())
            return SaveResult::refusal(QStringLiteral("Belum ada transaksi"), QStringLiteral("edtTotal"));
        // The record keeps the figures the cashier had; figures no sale may be stored with
        // are mended first, as for the save.
        if (const std::optional<SaveResult> figures = salesave::figureRefusal(r.amounts)) {
            figuresRefused = true;
            return *figures;
        }
        qint64 id = existing;
        if (id == 0) {
            id = salerows::insertHeader(dm, HeaderTable, r, salerows::formOf(r.type));
            for (const BasketLine &line : r.lines)
                salerows::insertLine(dm, LineTable, r, line, id);
        } else {
            mergeInto(dm, id, r);
        }
        // A voided record moves nothing of its own; attached effects still see it.
        posting::apply(dm, SalesDocumentKind::of(SalesKind::VoidedSale).effects, storedsales::documentOf(dm, r, id), +1);
        auditlog::record(dm, s, QString(), QStringLiteral("Batal penjualan %1").arg(r.nojual));
        out.nojual = r.nojual;
        return SaveResult::saved(id);
    });
    if (numberTaken)
        out.nextNumber = receiptnumber::skipTaken(dm, dm.AwalanNota);
    out.keepSale = figuresRefused;
    if (out.ok()) {
        out.infoText = QStringLiteral("Data berhasil dibatalkan\rTekan Enter untuk melanjutkan transaksi berikutnya");
        out.startNew = isNew;
    } else {
        out.nojual.clear();
    }
    return out;
}

SaveResult recordVoidedLine(TDMInventory &dm, const Session &s, SalesDocument &doc, int row)
{
    if (row < 0 || row >= doc.basket().rowCount())
        return SaveResult::saved();
    const BasketLine line = doc.basket().line(row);
    if (!line.hasItem() || !doc.kind().recordsVoids) {
        doc.basket().removeLine(row);
        return SaveResult::saved();
    }
    const SaveResult result = runSave(core::DbContext(dm).withSession(s), rights::command::VoidSale, [&]() -> SaveResult {
        const SaleRecord r = recordNow(dm, s, doc);
        qint64 id = headerOf(dm, r.nojual);
        if (id == 0) {
            if (const std::optional<SaveResult> figures = salesave::figureRefusal(r.amounts))
                return *figures;
            id = salerows::insertHeader(dm, HeaderTable, r, salerows::HeaderForm::Cash);
        } else {
            dm.exec(QStringLiteral("UPDATE %1 SET totallaba = totallaba + ?, totaljual2 = totaljual2 + ?, "
                                   "totaljual = totaljual + ?, bayar = bayar + ? WHERE nojual = ?")
                        .arg(HeaderTable),
                    {(line.Laba - line.DiscRp2).toVariant(), line.HJual2.toVariant(), line.HJual2.toVariant(),
                     line.HJual2.toVariant(), r.nojual});
        }
        salerows::insertLine(dm, LineTable, r, line, id);
        auditlog::record(dm, s, QString(),
                         QStringLiteral("Hapus item penjualan %1: %2").arg(r.nojual, line.KdBarang));
        return SaveResult::saved(id);
    });
    if (result.ok())
        doc.basket().removeLine(row);
    return result;
}

} // namespace voids
