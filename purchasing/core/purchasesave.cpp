/*
 * Stores a new or edited purchase in one runSave action, while save() sends returns and write-offs
 * on to returnsave. An edit is a replacement: the stored version is loaded, its effects are taken
 * back and its rows removed, and the new version is written under the same key. After the header
 * come the lines, serial units and price labels, and finally the posting effects of the document
 * as it was stored. The order matters, because the old version must be read before it is removed
 * and its key must be free before the header is inserted.
 */
#include "purchasing/core/purchasesave.h"
#include "purchasing/core/purchasereferences.h"

#include "purchasing/core/linecolumns.h"
#include "purchasing/core/purchasewriters.h"
#include "purchasing/core/returnsave.h"
#include "purchasing/core/storedpurchases.h"

#include "pos/core/salesave.h"
#include "pos/core/storedversion.h"

#include "schema/ddl.h"
#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/session.h"
#include "shell/core/shopprofile.h"
#include "shell/core/writtenfigure.h"
#include "stock/core/stockrecords.h"

#include <QSqlQuery>
#include <algorithm>

namespace purchasesave {

namespace {

// The date a line without its own expiry date is stored with (day zero).
const QDate NoExpiry(1899, 12, 30);


} // namespace

// Shared by the lookup in check and the unique-key handler of savePurchase, so the user gets the
// same message whichever of the two finds the number in use.
SaveResult invoiceTaken() { return SaveResult::refusal(QStringLiteral("Nomor faktur sudah pernah dipakai"), QStringLiteral("edtNoFaktur")); }

// Returns the first refusal that applies, or nothing when the purchase may be stored. It writes
// nothing. The number is tested for being empty before it is looked up, and only a new purchase is
// looked up, since an edited one would find itself.
std::optional<SaveResult> check(TDMInventory &dm, const PurchaseDocumentKind &k, const PurchaseValue &p)
{
    const PurchaseHeader &h = p.header;
    const PurchaseAmounts::Values &a = p.amounts;
    if (p.lines.isEmpty())
        return SaveResult::refusal(QStringLiteral("Data masih kosong"), QStringLiteral("GridBeli"));
    if (h.nobeli.isEmpty())
        return SaveResult::refusal(QStringLiteral("Nomor Faktur masih kosong"), QStringLiteral("edtNoFaktur"));
    if (h.idgudang == 0)
        return SaveResult::refusal(QStringLiteral("Gudang masih kosong"), QStringLiteral("dblkcbbGudang"));
    // Compared as the invoice key's index compares (return headers look their numbers up alike).
    // Every save asks: the statement is kept prepared.
    if (h.isNew()
        && core::DbContext(dm).run(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(k.headerTable, schema::keyMatch(schema::purchaseInvoiceKey(), dm.dialect().backend())),
            {schema::nameValue(h.nobeli, dm.dialect().backend())}, [](QSqlQuery &q) { return q.next(); }))
        return invoiceTaken();
    if (h.idsupplier == 0)
        return SaveResult::refusal(QStringLiteral("Nama Supplier belum diisi"), QStringLiteral("dblkcbbSupplier"));
    // A purchase whose lines are all blank ends here too: such lines make the list non-empty but
    // add nothing to the total.
    if (a.grandTotal.isZero())
        return SaveResult::refusal(QStringLiteral("Tidak ada barang yang dibeli"), QStringLiteral("GridBeli"));
    // A line never stores a negative amount: its discount lies between 0 and its gross.
    for (const PurchaseLine &l : p.lines) {
        // Blank lines are not stored, so their figures are not judged.
        if (l.isBlank())
            continue;
        if (l.discRp < Money())
            return SaveResult::refusal(writtenfigure::negativeRefusal(), QStringLiteral("GridBeli"));
        // A discount equal to the gross is allowed and makes the line free: gross 50,000 less
        // 50,000 leaves 0. With 50,001 the line would go below zero and is refused.
        if (l.discRp > l.hBeli1 || l.hBeli2 < Money())
            return SaveResult::refusal(purchaseamounts::discountAboveLineRefusal(), QStringLiteral("GridBeli"));
    }
    // A purchase never stores a negative sum: it would lower the supplier's totals.
    if (a.grandTotal < Money())
        return SaveResult::refusal(salesave::NegativeTotal, QStringLiteral("EdtDisctRp"));
    if (a.paid < Money())
        return SaveResult::refusal(salesave::NegativePayment, QStringLiteral("EdtBayar"));
    // Cash has to cover the total, and credit has to leave something owing. With a total of 100,
    // paying 80 is refused as cash and accepted as credit, while paying 100 or more is accepted as
    // cash and refused as credit by the next test.
    if (a.grandTotal > Money() && a.paid < a.grandTotal && p.paymentType == PaymentType::Tunai)
        return SaveResult::refusal(QStringLiteral("Uang Pembayaran lebih kecil dari Grand Total"), QStringLiteral("EdtBayar"));
    if (a.grandTotal > Money() && a.paid >= a.grandTotal && p.paymentType == PaymentType::Kredit)
        return SaveResult::refusal(QStringLiteral("Uang Pembayaran lebih besar atau sama dengan Grand Total"),
                                   QStringLiteral("EdtBayar"));
    return std::nullopt;
}

namespace {

// Takes back every effect of a stored purchase and removes it (storedpurchases::takeBack),
// then its serial units still in stock. The units that have left (sold, or returned to the
// supplier) stay, moved to the new version's number and supplier; the new version keeps them
// for its lines instead of receiving them again.
QList<qint64> takeBack(TDMInventory &dm, const PurchaseDocumentKind &k, const posting::Document &stored, const PurchaseHeader &next)
{
    const schema::TableNames &t = dm.names();
    storedpurchases::takeBack(dm, k, stored);
    // Number and supplier are those of the stored version, because the edit may have changed both
    // and the units are still filed under the old ones.
    const QString nobeli = stored.number;
    const int idsupplier = stored.party;
    // COALESCE makes an unset flag count as 0, so a unit that was never marked as sold or returned
    // is deleted along with those marked 0.
    dm.exec(QStringLiteral("DELETE FROM %1 WHERE nobeli = ? AND idsupplierutama = ? AND COALESCE(statusjual, 0) = 0 "
                           "AND COALESCE(statusRB, 0) = 0")
                .arg(t.Tbl_G5_barangtemp),
            {nobeli, idsupplier});
    // After the delete, the units still found under the old number are exactly those that have
    // left. They are read in key order, so lines that match several of them claim the oldest key
    // first.
    QList<qint64> left;
    QSqlQuery u = dm.exec(QStringLiteral("SELECT nourut FROM %1 WHERE nobeli = ? AND idsupplierutama = ? ORDER BY nourut")
                              .arg(t.Tbl_G5_barangtemp),
                          {nobeli, idsupplier});
    while (u.next())
        left << u.value(QStringLiteral("nourut")).toLongLong();
    u.finish();
    // Without this the units would stay under the old number, and the next edit, which searches by
    // the stored number and supplier, would not find them.
    if (!left.isEmpty())
        dm.exec(QStringLiteral("UPDATE %1 SET nobeli = ?, idsupplierutama = ? WHERE nobeli = ? AND idsupplierutama = ?")
                    .arg(t.Tbl_G5_barangtemp),
                {next.nobeli, next.idsupplier, nobeli, idsupplier});
    return left;
}

// The unit among `left` that a serial line of the new version stands for (same item and
// serial number); it is taken from the list. 0: none, the line receives a new unit.
qint64 takeLeftUnit(TDMInventory &dm, QList<qint64> &left, const PurchaseLine &l)
{
    // writeSerialUnit stores a dash for an empty serial, so the same dash is needed here or a line
    // without a serial would never match its unit.
    const QString serial = l.noSeri.isEmpty() ? QStringLiteral("-") : l.noSeri;
    for (int i = 0; i < left.size(); ++i) {
        QSqlQuery q = dm.exec(QStringLiteral("SELECT idbarang, imeinoseri FROM %1 WHERE nourut = ?")
                                  .arg(dm.names().Tbl_G5_barangtemp),
                              {left.at(i)});
        // Taking the unit off the list keeps two lines from claiming the same one. If units 41 and
        // 42 both have a dash for the same item, the first such line gets 41, the second 42 and a
        // third gets 0. The loop ends with the removal, so the shifted indexes do no harm.
        if (q.next() && q.value(QStringLiteral("idbarang")).toInt() == l.idBarang
            && q.value(QStringLiteral("imeinoseri")).toString() == serial)
            return left.takeAt(i);
    }
    return 0;
}

} // namespace

// Inserts the header and returns the key that the lines and the posted document refer to. `time`
// and `posted` come from the caller so that the header agrees with the other records of the same
// save.
qint64 writeHeader(TDMInventory &dm, const PurchaseDocumentKind &k, const PurchaseValue &p, const Session &s,
                   const QTime &time, bool posted)
{
    const PurchaseHeader &h = p.header;
    const PurchaseAmounts::Values &a = p.amounts;
    const bool cash = p.paymentType == PaymentType::Tunai;
    RowWriter w(dm, k.headerTable);
    // An edited purchase keeps its key: return notes and serial units refer to it.
    if (!h.isNew())
        w.set("idpembelian", h.storedId);
    w.set("nobeli", h.nobeli).set("tglbeli", h.tglbeli);
    // A cash purchase has no due date, so the column is left out of the insert instead of being
    // given a value.
    if (!cash)
        w.set("tgljatuhtempo", h.tgljatuhtempo);
    // The one discount amount goes into both discrp and discrp3, so a change to either has to keep
    // them equal.
    w.set("jenisbeli", purchaseamounts::paymentTypeText(p.paymentType))
        .set("jam", time)
        .set("nomerpo", h.nomerpo)
        .set("hari", h.dayName())
        .set("pro_time", h.online ? QStringLiteral("Connect") : QStringLiteral("DisConnect"))
        .set("discrp", a.discountRp)
        .set("ppn", a.ppnPct)
        .set("ppnbm", a.ppnbmPct)
        .set("totalsetelahppn", a.totalAfterTax)
        .set("discrp3", a.discountRp)
        .set("bayar", a.paid);
    if (!cash)
        w.set("uangmuka", a.paid);
    // Credit of 500 with 200 paid leaves 300 owing. Cash leaves zero even when more than the total
    // was handed over, as the surplus is not a negative debt.
    w.set("sisa", cash ? Money() : a.grandTotal - a.paid)
        .set("totalbeli1", a.total)
        .set("totalbeli2", a.grandTotal)
        .set("mingguke", h.weekNumber())
        .set("idsupplier", h.idsupplier)
        .set("idoperator", s.operatorId)
        .set("idgudang", h.idgudang)
        .set("bulan", h.tglbeli.month())
        .set("tahun", h.tglbeli.year())
        .set("privenota", h.prive)
        .set("lunas", cash)
        .set("posted", posted);
    if (cash)
        w.set("posted_admin_kredit", true);
    w.set("upload", h.online);
    const qint64 id = w.insert();
    // An edit is also an insert, which is why the old header must be gone by now. The known key is
    // returned in that case, and the one from the insert only for a new purchase.
    return h.isNew() ? id : h.storedId;
}

// Prepares the row without writing it, so that savePurchase can collect the rows and insert them
// together.
RowWriter lineRow(TDMInventory &dm, const PurchaseDocumentKind &k, const PurchaseValue &p, const PurchaseLine &l, qint64 id,
                  bool first)
{
    const PurchaseHeader &h = p.header;
    // With expiryForAll the header's date replaces the line's own, even when the header's date is
    // not valid. The line then gets NoExpiry and its own date is not consulted.
    QDate expiry = h.expiryForAll ? h.expiryDate : l.tglExp;
    if (!expiry.isValid())
        expiry = NoExpiry;
    RowWriter w(dm, k.lineTable);
    // Number, date, week, month, year and supplier repeat the header's values on each line. They
    // stay in step because an edit writes every line anew; code that updates only the header would
    // leave them behind.
    setLineColumns(w, l, h.idgudang, id)
        .set("kodejumlah", storedText(l.kodeHarga))
        .set("no_seri", storedText(l.noSeri))
        .set("nobeli", h.nobeli)
        .set("tglbelidet", h.tglbeli)
        .set("tgl_kadaluwarsa", expiry)
        .set("notapo", h.nomerpo)
        .set("haridet", h.dayName())
        .set("discpct", l.discPct)
        .set("jumlahpack", double(l.jmlCariHarga))
        .set("Jml", l.jml)
        .set("idsupplier", h.idsupplier)
        .set("minggukedet", h.weekNumber())
        .set("bulandet", h.tglbeli.month())
        .set("tahundet", h.tglbeli.year())
        .set("no_satu", first ? 1 : 0)
        .set("unik", l.noseri);
    return w;
}

std::optional<RowWriter> priceChangeRow(TDMInventory &dm, const Session &s, const PurchaseLine &l, const QDate &documentDate,
                                        const QDate &today)
{
    // Any difference queues a label, a lower price as well as a higher one: 10,000 to 12,000 and
    // 10,000 to 9,000 both do, an unchanged 10,000 does not.
    if (l.hJual == l.hJualDefault)
        return std::nullopt;
    RowWriter w(dm, dm.names().Tbl_G5_barangcetak);
    // tglinput is the day of the save and tglbeli the date on the document, and the two differ
    // when a purchase is entered later than it was made.
    w.set("idbarang", l.idBarang)
        .set("hargalama", l.hJualDefault)
        .set("hargabaru", l.hJual)
        .set("tglinput", today)
        .set("idoperator", s.operatorId)
        .set("tglbeli", documentDate);
    return w;
}

// Gives an empty text when no supplier has this key.
QString supplierName(TDMInventory &dm, int idsupplier)
{
    return core::DbContext(dm).run(QStringLiteral("SELECT nama FROM %1 WHERE idsupplier = ?").arg(dm.names().Tbl_G3_supplier),
                                   {idsupplier}, [](QSqlQuery &q) { return q.next() ? q.value(0).toString() : QString(); });
}

namespace {

// Writes one unit for the line and looks at no quantity, so each serial number needs a line of its
// own. The warehouse is stored both by name and by key, and both must come from the same header.
void writeSerialUnit(TDMInventory &dm, const PurchaseValue &p, const PurchaseLine &l, const QTime &time)
{
    const PurchaseHeader &h = p.header;
    RowWriter(dm, dm.names().Tbl_G5_barangtemp)
        .set("kode", l.kdBarang)
        .set("namabarang", l.namaBrg)
        .set("nobeli", h.nobeli)
        .set("imeinoseri", l.noSeri.isEmpty() ? QStringLiteral("-") : l.noSeri)
        .set("garansi", l.garansi.isEmpty() ? QStringLiteral("-") : l.garansi)
        .set("lokasi", h.gudangName)
        .set("tglbeli", h.tglbeli)
        .set("jambeli", time)
        .set("hbeli", l.hSatuan)
        .set("hjual", l.hJual)
        .set("idbarang", l.idBarang)
        .set("idsupplierutama", h.idsupplier)
        .set("idkategori", 1)
        .set("idlokasi", h.idgudang)
        .insert();
}

QString auditText(const PurchaseValue &p)
{
    // The count leaves out blank lines: three items and the empty entry line are logged as 3
    // baris.
    return QStringLiteral("Pembelian %1 supplier %2 %3 grand total %4 (%5 baris)")
        .arg(p.header.nobeli)
        .arg(p.header.idsupplier)
        .arg(purchaseamounts::paymentTypeText(p.paymentType), p.amounts.grandTotal.toPlain())
        .arg(std::count_if(p.lines.cbegin(), p.lines.cend(), [](const PurchaseLine &l) { return !l.isBlank(); }));
}

} // namespace

// Compares the version the form was opened with against the one stored now, so that an edit made
// from old data does not overwrite what another workstation saved in between. A new document has
// nothing to compare.
std::optional<SaveResult> storedVersionRefusal(TDMInventory &dm, const PurchaseDocumentKind &k, const PurchaseValue &p)
{
    if (p.header.isNew())
        return std::nullopt;
    if (const std::optional<QString> stale = storedversion::refusal(dm, k.effects, p.header.storedId, p.header.storedVersion))
        return SaveResult::refusal(*stale);
    return std::nullopt;
}

// An empty result has two meanings, a new document or a stored one that is gone. The caller tells
// them apart with isNew().
std::optional<posting::Document> replaced(TDMInventory &dm, const PurchaseDocumentKind &k, const PurchaseValue &p)
{
    return p.header.isNew() ? std::nullopt : storedpurchases::load(dm, k, p.header.storedId);
}

// Covers the items of both versions, because taking back moves the stock of the old lines and
// applying moves that of the new ones. Changing items 3 and 5 into 5 and 8 asks for 3, 5 and 8.
// The returned set holds the items that still exist, for the later check on gone items.
QSet<int> lockItems(TDMInventory &dm, const PurchaseValue &p, const std::optional<posting::Document> &previous)
{
    QList<int> items;
    if (previous)
        for (const posting::Line &l : previous->lines)
            items << l.idbarang;
    for (const PurchaseLine &l : p.lines)
        items << l.idBarang;
    return stock::StockRecords(dm).lockPresentItems(items);
}

bool returned(TDMInventory &dm, qint64 id)
{
    // An id of 0 or less belongs to no stored purchase and is answered without a query.
    return id > 0
           && dm.exec(QStringLiteral("SELECT 1 FROM %1 WHERE idpembelian = ?").arg(dm.names().Tbl_G10_returnbeli), {id}).next();
}

QString cardText(const QString &supplierName) { return PurchaseDocumentKind::of(PurchaseKind::Purchase).stockCardText.arg(supplierName); }

SaveResult save(TDMInventory &dm, const Session &session, const PurchaseValue &document)
{
    // One entry for the family: the document's kind names its save.
    switch (document.kind) {
    case PurchaseKind::Purchase: return savePurchase(dm, session, document);
    case PurchaseKind::Return:
    case PurchaseKind::DamagedGoods: return returnsave::saveReturn(dm, session, document);
    // Leaves the switch and ends in the failure below, since a held order is not stored through
    // this entry.
    case PurchaseKind::HeldOrder: break;
    }
    return SaveResult::failure(QStringLiteral("Dokumen ini tidak disimpan dari sini"));
}

SaveResult savePurchase(TDMInventory &dm, const Session &session, const PurchaseValue &purchase)
{
    const PurchaseDocumentKind &k = PurchaseDocumentKind::of(purchase.kind);
    // Guards against direct callers: the code below writes serial units and price labels and
    // applies the purchase's own reference rules, which do not fit the other kinds.
    if (k.kind != PurchaseKind::Purchase)
        return SaveResult::failure(QStringLiteral("Dokumen ini tidak disimpan sebagai pembelian"));
    // A stored purchase is edited from the purchase list: the list's right, not the entry's.
    return runSave(
        core::DbContext(dm).withSession(session),
        purchase.header.isNew() ? rights::command::PurchaseSave : rights::command::PurchaseEdit,
        [&] {
            // Comes before check, so an outdated form is told to the user first instead of a
            // complaint about figures that no longer count.
            if (const std::optional<SaveResult> stale = storedVersionRefusal(dm, k, purchase))
                return *stale;
            if (const std::optional<SaveResult> refused = check(dm, k, purchase))
                return *refused;
            const PurchaseHeader &h = purchase.header;
            const schema::TableNames &t = dm.names();
            // Must be read while the old version is still stored: the locks need its items and
            // takeBack needs its lines, number and supplier.
            const std::optional<posting::Document> previous = replaced(dm, k, purchase);
            // Removed by another workstation since the form opened it, as a return's save says.
            if (!h.isNew() && !previous)
                return SaveResult::refusal(posting::Gone);
            // The locks are taken before the first stock movement, so that another save cannot
            // change the same items between taking back and applying.
            const QSet<int> present = lockItems(dm, purchase, previous);
            // The shop's setting decides for edits as well, so an edited purchase is stored with
            // the current setting and not with the flag it had before.
            const bool posted = shopprofile::flag(dm.db(), &shopprofile::Profile::langsungPostingBeli);
            // Read once and used for the header, the serial units and the posted document, so that
            // all three agree. An edited purchase therefore carries the time of its latest save.
            const QTime time = seams::clock().time();
            const QString supplier = supplierName(dm, h.idsupplier);

            QList<qint64> leftUnits;
            // Has to come before takeBack, which removes the very purchase that a return note or a
            // debt payment refers to.
            if (!h.isNew())
                if (const std::optional<QString> held =
                        references::refusal(dm, references::purchase(), h.storedId, references::Use::Edit))
                    return SaveResult::refusal(*held);
            if (previous)
                leftUnits = takeBack(dm, k, *previous, h);

            const qint64 id = writeHeader(dm, k, purchase, session, time, posted);
            // The lines and the labels they queue are written together, a few rows a statement.
            QList<RowWriter> lines;
            QList<RowWriter> labels;
            const QDate today = seams::clock().today();
            for (int row = 0; row < purchase.lines.size(); ++row) {
                const PurchaseLine &l = purchase.lines.at(row);
                if (l.isBlank())
                    continue;
                lines << lineRow(dm, k, purchase, l, id, row == 0);
                // takeLeftUnit changes the list, so it is asked for serial lines only. If serials
                // A and B were bought and A has been sold, takeBack deletes B and keeps A. The
                // line for A then claims the kept unit, and the line for B receives a new one.
                if (l.noseri && takeLeftUnit(dm, leftUnits, l) == 0)
                    writeSerialUnit(dm, purchase, l, time);
                if (std::optional<RowWriter> label = priceChangeRow(dm, session, l, h.tglbeli, today))
                    labels << *label;
            }
            RowWriter::insertTogether(lines);
            RowWriter::insertTogether(labels);
            posting::Document stored = storedpurchases::documentOf(purchase, id, time, posted, supplier);
            // Compares the lines with the items found when the locks were taken. Rows have been
            // written by this point, so the refusal depends on runSave undoing the transaction.
            if (const QList<posting::Line> gone = posting::markGoneItems(stored, present); !gone.isEmpty())
                return SaveResult::refusal(posting::goneItemsText(gone));
            posting::apply(dm, k.effects, stored, +1);
            // Marks the held order this purchase was made from as posted and gives it the purchase
            // date. An id of 0 means the purchase was not made from an order.
            if (h.recalledOrderId != 0)
                RowWriter(dm, t.Tbl_G7_beliPO)
                    .set("posted", true)
                    .set("tglterima", h.tglbeli)
                    .update("idpembelian", h.recalledOrderId);
            auditlog::record(dm, session, k.menuKey, auditText(purchase));
            return SaveResult::saved(id);
        },
        [&](const schema::UniqueKey &key) -> std::optional<SaveResult> {
            // Reached when check could not see the clash: another workstation stored the number
            // after the lookup, or an edit changed its number to one in use, which check does not
            // look up. A violation of any other key is handed back to runSave.
            if (key.is(k.headerTable, schema::purchaseInvoiceKey().columns))
                return invoiceTaken();
            return std::nullopt;
        });
}

} // namespace purchasesave
