#include "purchasing/core/returnsave.h"

#include "purchasing/core/purchasewriters.h"
#include "purchasing/core/storedpurchases.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/seams.h"
#include "shell/core/session.h"
#include "shell/core/shopprofile.h"

#include <QSqlQuery>
#include <QStringList>

namespace returnsave {

namespace {

// Damaged goods awaiting their journal (id_trans 0).
constexpr int DamagedGoodsTrans = 0;

qint64 writeNote(TDMInventory &dm, const Session &s, const PurchaseValue &p, const QTime &time)
{
    const PurchaseHeader &h = p.header;
    const Money total = p.amounts.total;
    return RowWriter(dm, dm.names().Tbl_G10_returnbeli)
        .set("nota", h.nobeli)
        .set("memotindakan", QString::fromUtf8(""))
        .set("tglreturn", h.tglbeli)
        .set("jam", time)
        .set("hari", h.dayName())
        .set("keterangan_tindakan", actionText(h.returnAction))
        .set("totalreturn1", total)
        .set("discrp", Money())
        .set("sisa", total)
        .set("bulan", h.tglbeli.month())
        .set("tahun", h.tglbeli.year())
        .set("mingguke", h.weekNumber())
        .set("idop", s.operatorId)
        .set("idsupplier", h.idsupplier)
        // The form does not know which purchase the goods came from.
        .set("idpembelian", 0)
        .set("tindakan", int(h.returnAction))
        .set("lunas", false)
        .set("postedgl", false)
        .set("adminproses", false)
        .insert();
}

void writeNoteLine(TDMInventory &dm, const PurchaseHeader &h, const PurchaseLine &l, qint64 noreturn)
{
    RowWriter w(dm, dm.names().Tbl_G10_returnbelidetail);
    noteLineColumns(w, {h.nobeli, noreturn, l.idBarang, l.hSatuan, l.discRp, l.jmlIsi2(), l.discPct})
        .set("hbeli1", l.hBeli1)
        .set("hbeli2", l.hBeli2)
        .insert();
}

void writeDamagedGoods(TDMInventory &dm, const Session &s, const PurchaseHeader &h, const PurchaseLine &l,
                       const QTime &time)
{
    RowWriter(dm, dm.names().Tbl_G5_barang_rusak)
        .set("id_trans", DamagedGoodsTrans)
        .set("nilai_beli", l.hBeli2)
        .set("nilai_jual", l.hJual * l.jmlIsi2())
        .set("id_operator_inv", s.operatorId)
        .set("posted_gl", false)
        .set("tanggal", h.tglbeli)
        .set("pukul", time)
        .set("no_bukti", h.nobeli)
        .set("kode_barang", l.kdBarang)
        .set("nama_barang", l.namaBrg)
        .set("satuan", storedText(l.satuanVar))
        .set("harga_beli", l.hSatuan)
        .set("jml_rusak", l.jmlIsi2())
        .set("lokasi", storedText(h.gudangName))
        .insert();
}

QString auditText(const PurchaseDocumentKind &k, const PurchaseValue &p)
{
    return QStringLiteral("%1 %2 supplier %3 total %4")
        .arg(k.caption, p.header.nobeli)
        .arg(p.header.idsupplier)
        .arg(p.amounts.total.toPlain());
}

} // namespace

QString actionText(ReturnAction action)
{
    switch (action) {
    case ReturnAction::PotongHutang:
        return QStringLiteral("Potong Hutang");
    case ReturnAction::GantiBarang:
        return QStringLiteral("Ganti Barang");
    case ReturnAction::UangKembali:
        return QStringLiteral("Uang Kembali");
    }
    return QString();
}

RowWriter &noteLineColumns(RowWriter &w, const NoteLine &line)
{
    return w.set("notadet", line.nota)
        .set("ketdet", "Barang Retur")
        .set("hsatuan", line.hsatuan)
        .set("discrp", line.discrp)
        .set("jml", line.jml)
        .set("discpct", line.discpct)
        .set("noreturn", line.noreturn)
        .set("idbarang", line.idbarang)
        .set("jml_ganti", 0.0)
        .set("posted_gl_inv", false);
}

QStringList actionChoices()
{
    return {QStringLiteral("Potong Hutang"), QStringLiteral("Proses Ganti Barang"), QStringLiteral("Uang Kembali")};
}

std::optional<QString> removeBeside(TDMInventory &dm, PurchaseKind kind, const QString &number)
{
    const schema::TableNames &t = dm.names();
    if (kind == PurchaseKind::Return) {
        QSqlQuery n = dm.exec(QStringLiteral("SELECT noreturn, lunas, postedgl, totalreturn1, sisa FROM %1 WHERE nota = ?")
                                  .arg(t.Tbl_G10_returnbeli),
                              {number});
        QList<qint64> notes;
        while (n.next()) {
            if (n.value(1).toBool() || n.value(2).toBool() ||
                Money::fromVariant(n.value(3)) != Money::fromVariant(n.value(4)))
                return NoteProcessedText;
            notes << n.value(0).toLongLong();
        }
        n.finish();
        for (qint64 note : notes) {
            dm.exec(QStringLiteral("DELETE FROM %1 WHERE noreturn = ?").arg(t.Tbl_G10_returnbelidetail), {note});
            dm.exec(QStringLiteral("DELETE FROM %1 WHERE noreturn = ?").arg(t.Tbl_G10_returnbeli), {note});
        }
    }
    if (kind == PurchaseKind::DamagedGoods) {
        if (dm.exec(QStringLiteral("SELECT 1 FROM %1 WHERE no_bukti = ? AND (posted_gl = ? OR id_trans <> 0)")
                        .arg(t.Tbl_G5_barang_rusak),
                    {number, true})
                .next())
            return WriteOffJournaledText;
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE no_bukti = ?").arg(t.Tbl_G5_barang_rusak), {number});
    }
    return std::nullopt;
}

SaveResult saveReturn(TDMInventory &dm, const Session &session, const PurchaseValue &document)
{
    const PurchaseDocumentKind &k = PurchaseDocumentKind::of(document.kind);
    if (k.kind != PurchaseKind::Return && k.kind != PurchaseKind::DamagedGoods)
        return SaveResult::failure(QStringLiteral("Dokumen ini tidak disimpan sebagai retur pembelian"));
    const bool writeOff = k.kind == PurchaseKind::DamagedGoods;
    // A write-off has no follow-up: its goods always leave the stock.
    PurchaseValue p = document;
    if (writeOff)
        p.header.returnAction = ReturnAction::PotongHutang;
    return runSave(dm, [&] {
        if (const std::optional<SaveResult> refused = purchasesave::check(dm, k, p))
            return *refused;
        purchasesave::lockItems(dm, k, p);
        if (!p.header.isNew()) {
            // The stored version's note still tells whether its goods moved: it goes after it.
            const std::optional<posting::Document> stored = storedpurchases::takeBack(dm, k, p.header.storedId);
            if (!stored)
                return SaveResult::refusal(posting::Gone);
            if (const std::optional<QString> refusal = removeBeside(dm, k.kind, stored->number))
                return SaveResult::refusal(*refusal);
        }
        const PurchaseHeader &h = p.header;
        const bool posted = shopprofile::load(dm.db()).langsungPostingBeli;
        const QTime time = seams::clock().time();
        const QString supplier = purchasesave::supplierName(dm, h.idsupplier);

        const qint64 id = purchasesave::writeHeader(dm, k, p, session, time, posted);
        const qint64 noreturn = writeOff ? 0 : writeNote(dm, session, p, time);
        for (int row = 0; row < p.lines.size(); ++row) {
            const PurchaseLine &l = p.lines.at(row);
            if (l.isBlank())
                continue;
            purchasesave::writeLine(dm, k, p, l, id, row == 0);
            if (writeOff)
                writeDamagedGoods(dm, session, h, l, time);
            else
                writeNoteLine(dm, h, l, noreturn);
            if (k.priceQueue)
                purchasesave::queuePriceChange(dm, session, l, h.tglbeli);
        }
        // Goods the supplier will replace stay where they are until the replacement comes
        // (the document's goodsMove).
        posting::apply(dm, k.effects, storedpurchases::documentOf(p, id, time, posted, supplier), +1);
        auditlog::record(dm, session, k.menuKey, auditText(k, p));
        return SaveResult::saved(id);
    });
}

} // namespace returnsave
