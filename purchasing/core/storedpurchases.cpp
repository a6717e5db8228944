/*
 * Turns purchase documents, both stored ones and the one open on the screen, into the
 * posting::Document that the shared posting code works on. loadMany() reads the headers first,
 * then the supplier names, the return notes and the lines, and fills them into one hash keyed by
 * header id; load() asks it for a single id. documentOf() builds the same structure from a
 * purchase in memory, and both get their supplier sums from supplierSums(). act() wraps a posting
 * action in one save and hands the posting a loader, so the document is read while that save runs.
 */
#include "purchasing/core/storedpurchases.h"

#include "purchasing/core/purchaseamounts.h"
#include "purchasing/core/purchasewriters.h"

#include "shell/core/batchrows.h"
#include "shell/core/dminventory.h"
#include "shell/core/rights.h"

#include <QSqlQuery>

namespace storedpurchases {

namespace {

// The lambda keeps kind by reference, so the object passed in must outlive the loader. act() meets
// this, because its k lives until runSave() has returned.
posting::Loader loaderOf(const PurchaseDocumentKind &kind)
{
    return [&kind](TDMInventory &dm, qint64 id) { return load(dm, kind, id); };
}

// The third sum is the open debt. A credit purchase of 500 with 200 paid leaves 300; for Tunai it
// is zero whatever was paid. Paid and grand are passed on unchanged in both cases.
posting::SupplierSums supplierSums(PaymentType type, Money paid, Money grand)
{
    // An overpaid cash purchase owes the supplier nothing: the change is not a debt.
    return {purchaseamounts::supplierColumnSuffix(type), paid, type == PaymentType::Tunai ? Money() : grand - paid, grand};
}

} // namespace

std::optional<posting::Document> load(TDMInventory &dm, const PurchaseDocumentKind &kind, qint64 id)
{
    QHash<qint64, posting::Document> found = loadMany(dm, kind, {id});
    if (found.isEmpty())
        return std::nullopt;
    return found.take(id);
}

QHash<qint64, posting::Document> loadMany(TDMInventory &dm, const PurchaseDocumentKind &kind, const QList<qint64> &ids)
{
    using batchrows::eachRow;
    const QVariantList keys = batchrows::distinctKeys(ids);
    QHash<qint64, posting::Document> docs;
    QSet<int> suppliers;
    // The IN list is passed as the literal %1, so that placeholder survives this arg() call and is
    // left for eachRow() to fill with keys. The two-argument arg() replaces both markers in one
    // pass and doesn't touch the inserted %1 again.
    eachRow(dm,
            QStringLiteral("SELECT idpembelian, nobeli, tglbeli, jam, posted, idsupplier, jenisbeli, bayar, totalbeli2 "
                           "FROM %1 WHERE idpembelian IN (%2)")
                .arg(kind.headerTable, QStringLiteral("%1")),
            keys, [&](const RowReader &h) {
                posting::Document d;
                d.id = h.int64(QStringLiteral("idpembelian"));
                d.number = h.text(QStringLiteral("nobeli"));
                d.date = h.value(QStringLiteral("tglbeli")).toDate();
                // The time column may carry fractions of a second, and fromString() gives an
                // invalid time unless the whole text fits the format. Cutting to eight characters
                // turns 14:05:09.000 into 14:05:09.
                d.time = QTime::fromString(h.text(QStringLiteral("jam")).left(8), QStringLiteral("hh:mm:ss"));
                d.posted = h.value(QStringLiteral("posted")).toBool();
                d.party = h.integer(QStringLiteral("idsupplier"));
                d.supplier = supplierSums(purchaseamounts::paymentTypeOf(h.text(QStringLiteral("jenisbeli"))),
                                          h.money(QStringLiteral("bayar")), h.money(QStringLiteral("totalbeli2")));
                // Supplier ids are collected as a set while the headers are read, so each name is
                // looked up once, after the loop, however many documents share the supplier.
                suppliers.insert(d.party);
                docs.insert(d.id, std::move(d));
            });
    if (docs.isEmpty())
        return docs;
    const QHash<int, QString> names = batchrows::namesOf(dm, dm.names().Tbl_G3_supplier, QStringLiteral("idsupplier"), suppliers);
    QVariantList found;
    // Only ids whose header was found go into the queries below. Ids that are gone drop out here
    // and never reach the result.
    for (const QVariant &id : std::as_const(keys))
        if (docs.contains(id.toLongLong()))
            found << id;
    // A supplier without a name row gives an empty partyName; the document itself is still
    // returned.
    for (posting::Document &d : docs)
        d.partyName = names.value(d.party);
    // A return the supplier replaces moved no goods; a write-off keeps no note and always moves.
    if (kind.kind == PurchaseKind::Return) {
        QSet<qint64> noted;
        eachRow(dm, QStringLiteral("SELECT idretur, tindakan FROM %1 WHERE idretur IN (%2)").arg(dm.names().Tbl_G10_returnbeli, QStringLiteral("%1")),
                found, [&](const RowReader &r) {
                    const qint64 id = r.int64(QStringLiteral("idretur"));
                    const auto d = docs.find(id);
                    // The first note row read for a return decides and later rows for the same id
                    // are skipped. A return without any note keeps the goodsMove value it was
                    // created with.
                    if (d == docs.end() || noted.contains(id))
                        return;
                    noted.insert(id);
                    d->goodsMove = r.integer(QStringLiteral("tindakan")) != int(ReturnAction::GantiBarang);
                });
    }
    // A line whose item is gone from the item master finds no item row.
    eachRow(dm,
            QStringLiteral("SELECT d.idbaris, d.idbeli, d.idbarang, d.idgudang, d.Jml, d.total_jml_var, d.bulandet, d.tahundet, d.kode_var, "
                           "d.nama_var, d.satuan_var, b.idbarang AS item_ada FROM %1 d LEFT OUTER JOIN %2 b "
                           "ON b.idbarang = d.idbarang WHERE d.idbeli IN (%3)")
                .arg(kind.lineTable, dm.names().Tbl_G5_barang, QStringLiteral("%1")),
            found, [&](const RowReader &l) {
                // Lines of all the documents arrive mixed in one result, so each finds its owner
                // through idbeli.
                const auto d = docs.find(l.int64(QStringLiteral("idbeli")));
                if (d == docs.end())
                    return;
                d->lines << posting::Line{.key = l.int64(QStringLiteral("idbaris")),
                                          .idbarang = l.integer(QStringLiteral("idbarang")),
                                          .idgudang = l.integer(QStringLiteral("idgudang")),
                                          .qty = l.real(QStringLiteral("Jml")),
                                          .baseQty = l.real(QStringLiteral("total_jml_var")),
                                          .month = l.integer(QStringLiteral("bulandet")),
                                          .year = l.integer(QStringLiteral("tahundet")),
                                          .kode = l.text(QStringLiteral("kode_var")),
                                          .namabarang = l.text(QStringLiteral("nama_var")),
                                          .unit = l.text(QStringLiteral("satuan_var")),
                                          .itemGone = l.value(QStringLiteral("item_ada")).isNull()};
            });
    return docs;
}

// Unlike the lines loadMany() reads, these get no key and no itemGone. Their warehouse, month and
// year come from the header, so all lines of an open document share them.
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
    // This is false only for a Return with GantiBarang. A write-off moves its goods even if its
    // header happens to hold that action, the same rule loadMany() follows.
    d.goodsMove = h.returnAction != ReturnAction::GantiBarang || p.kind != PurchaseKind::Return;
    d.supplier = supplierSums(p.paymentType, p.amounts.paid, p.amounts.grandTotal);
    // The entry grid keeps a blank line for the next item; it is no part of the document.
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

// The right to check is picked from the action and from whether the kind is Return. The check, the
// reading and the posting all go through the one runSave() call, whose result is returned as it
// is.
SaveResult act(TDMInventory &dm, const Session &s, PurchaseKind kind, qint64 id, posting::StoredAction action)
{
    const PurchaseDocumentKind &k = PurchaseDocumentKind::of(kind);
    return runSave(core::DbContext(dm).withSession(s), rights::listCommand(rights::Family::Purchases, kind == PurchaseKind::Return, posting::listAction(action)),
                   [&] { return posting::runStored(dm, s, k.effects, loaderOf(k), id, action); });
}

void takeBack(TDMInventory &dm, const PurchaseDocumentKind &kind, const posting::Document &stored)
{
    posting::takeBack(dm, kind.effects, stored);
}

} // namespace storedpurchases
