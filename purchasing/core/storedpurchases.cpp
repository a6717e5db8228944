#include "purchasing/core/storedpurchases.h"

#include "purchasing/core/purchaseamounts.h"
#include "purchasing/core/purchasewriters.h"

#include "shell/core/dminventory.h"
#include "shell/core/rights.h"

#include <QSqlQuery>

namespace storedpurchases {

namespace {

Money money(const QSqlQuery &q, const QString &column) { return Money::fromVariant(q.value(column)); }

posting::Loader loaderOf(const PurchaseDocumentKind &kind)
{
    return [&kind](TDMInventory &dm, qint64 id) { return load(dm, kind, id); };
}

posting::SupplierSums supplierSums(PaymentType type, Money paid, Money grand)
{
    // An overpaid cash purchase owes the supplier nothing: the change is not a debt.
    return {purchaseamounts::supplierColumnSuffix(type), paid, type == PaymentType::Tunai ? Money() : grand - paid, grand};
}

} // namespace

std::optional<posting::Document> load(TDMInventory &dm, const PurchaseDocumentKind &kind, qint64 id)
{
    QSqlQuery h = dm.exec(QStringLiteral("SELECT * FROM %1 WHERE idpembelian = ?").arg(kind.headerTable), {id});
    if (!h.next())
        return std::nullopt;
    posting::Document d;
    d.id = id;
    d.number = h.value(QStringLiteral("nobeli")).toString();
    d.date = h.value(QStringLiteral("tglbeli")).toDate();
    d.time = QTime::fromString(h.value(QStringLiteral("jam")).toString().left(8), QStringLiteral("hh:mm:ss"));
    d.posted = h.value(QStringLiteral("posted")).toBool();
    d.party = h.value(QStringLiteral("idsupplier")).toInt();
    d.supplier = supplierSums(purchaseamounts::paymentTypeOf(h.value(QStringLiteral("jenisbeli")).toString()),
                              money(h, QStringLiteral("bayar")), money(h, QStringLiteral("totalbeli2")));
    h.finish();
    d.partyName = purchasesave::supplierName(dm, d.party);
    // A return the supplier replaces moved no goods; a write-off keeps no note and always moves.
    if (kind.kind == PurchaseKind::Return) {
        QSqlQuery note = dm.exec(QStringLiteral("SELECT tindakan FROM %1 WHERE idretur = ?").arg(dm.names().Tbl_G10_returnbeli),
                                 {id});
        if (note.next())
            d.goodsMove = note.value(QStringLiteral("tindakan")).toInt() != int(ReturnAction::GantiBarang);
    }
    // A line whose item is gone from the item master finds no item row.
    QSqlQuery l = dm.exec(QStringLiteral("SELECT d.*, b.idbarang AS item_ada FROM %1 d LEFT OUTER JOIN %2 b "
                                         "ON b.idbarang = d.idbarang WHERE d.idbeli = ?")
                              .arg(kind.lineTable, dm.names().Tbl_G5_barang),
                          {id});
    while (l.next())
        d.lines << posting::Line{.idbarang = l.value(QStringLiteral("idbarang")).toInt(),
                                 .idgudang = l.value(QStringLiteral("idgudang")).toInt(),
                                 .qty = l.value(QStringLiteral("Jml")).toDouble(),
                                 .baseQty = l.value(QStringLiteral("total_jml_var")).toDouble(),
                                 .month = l.value(QStringLiteral("bulandet")).toInt(),
                                 .year = l.value(QStringLiteral("tahundet")).toInt(),
                                 .kode = l.value(QStringLiteral("kode_var")).toString(),
                                 .namabarang = l.value(QStringLiteral("nama_var")).toString(),
                                 .unit = l.value(QStringLiteral("satuan_var")).toString(),
                                 .itemGone = l.value(QStringLiteral("item_ada")).isNull()};
    return d;
}

posting::Document documentOf(const PurchaseValue &p, qint64 id, const QTime &time, bool posted,
                             const QString &supplierName)
{
    const PurchaseHeader &h = p.header;
    posting::Document d;
    d.id = id;
    d.number = h.nobeli;
    d.date = h.tglbeli;
    d.time = time;
    d.party = h.idsupplier;
    d.partyName = supplierName;
    d.posted = posted;
    d.goodsMove = h.returnAction != ReturnAction::GantiBarang || p.kind != PurchaseKind::Return;
    d.supplier = supplierSums(p.paymentType, p.amounts.paid, p.amounts.grandTotal);
    for (const PurchaseLine &l : p.lines)
        if (!l.isBlank())
            d.lines << posting::Line{.idbarang = l.idBarang,
                                     .idgudang = h.idgudang,
                                     .qty = l.jml,
                                     .baseQty = l.jmlIsi2(),
                                     .month = h.tglbeli.month(),
                                     .year = h.tglbeli.year(),
                                     .kode = l.kdBarang,
                                     .namabarang = l.namaBrg,
                                     .unit = l.satuanVar};
    return d;
}

SaveResult act(TDMInventory &dm, const Session &s, PurchaseKind kind, qint64 id, posting::StoredAction action)
{
    const PurchaseDocumentKind &k = PurchaseDocumentKind::of(kind);
    return runSave(core::DbContext(dm).withSession(s), rights::listCommand(rights::Family::Purchases, kind == PurchaseKind::Return, posting::listAction(action)),
                   [&] { return posting::runStored(dm, s, k.effects, loaderOf(k), id, action); });
}

std::optional<posting::Document> takeBack(TDMInventory &dm, const PurchaseDocumentKind &kind, qint64 id)
{
    return posting::takeBack(dm, kind.effects, loaderOf(kind), id);
}

} // namespace storedpurchases
