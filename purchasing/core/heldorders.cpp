/*
 * Keeps purchase orders in the header and line tables that the HeldOrder document kind names.
 * save() writes a header and its lines under a freshly drawn number, recall() reads them back into
 * a purchase document, and remove() deletes them. The header's idpembelian is the key that ties
 * them together: the line rows carry it as idbeli. save() and remove() go through runSave() with
 * the purchase-save right, while the list functions only read or build a statement.
 */
#include "purchasing/core/heldorders.h"

#include "purchasing/core/linecolumns.h"
#include "purchasing/core/purchasedocument.h"
#include "purchasing/core/storedpurchases.h"

#include "shell/core/auditlog.h"
#include "shell/core/counters.h"
#include "shell/core/rowreader.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/session.h"

#include <QSqlQuery>

namespace heldorders {

namespace {

const PurchaseDocumentKind &orderKind() { return PurchaseDocumentKind::of(PurchaseKind::HeldOrder); }

} // namespace

QList<Order> orders(TDMInventory &dm, const QString &search)
{
    const PurchaseDocumentKind &k = orderKind();
    // The inner join takes the supplier's name from its table, so an order whose idsupplier
    // matches no supplier row does not appear in the list.
    QString sql = QStringLiteral("SELECT b.idpembelian, b.nobeli, b.tglbeli, p.nama, b.totalbeli2, b.posted FROM %1 b "
                                 "JOIN %2 p ON b.idsupplier = p.idsupplier")
                      .arg(k.headerTable, dm.names().Tbl_G3_supplier);
    QVariantList values;
    if (!search.isEmpty()) {
        sql += QStringLiteral(" WHERE b.nobeli LIKE ?");
        // The search is bound as a value and matches anywhere in the number: "12" becomes "%12%"
        // and finds both "A0125" and "B12".
        values << QLatin1Char('%') + search + QLatin1Char('%');
    }
    sql += QStringLiteral(" ORDER BY b.nobeli DESC");
    QList<Order> list;
    QSqlQuery q = dm.exec(sql, values);
    RowReader order(q);
    while (order.next())
        list << Order{order.integer(QStringLiteral("idpembelian")), order.text(QStringLiteral("nobeli")),
                      order.date(QStringLiteral("tglbeli")), order.text(QStringLiteral("nama")),
                      order.money(QStringLiteral("totalbeli2")), order.value(QStringLiteral("posted")).toBool()};
    return list;
}

// Builds the statement without running it; the caller executes it with the bound id. Names and
// codes come from the goods table, not from the texts stored on the line, and a line without a
// matching goods row is left out by the join.
BoundStatement orderLines(int orderId)
{
    return {QStringLiteral("SELECT b.kode, b.namabarang, d.satuan_var, d.jumlahtotal, d.jml_var, d.total_jml_var, "
                           "d.hsatuan, d.hbeli2 FROM %1 d JOIN %2 b ON d.idbarang = b.idbarang WHERE d.idbeli = ?")
                .arg(orderKind().lineTable, schema::tableNames().Tbl_G5_barang),
            {orderId}};
}

QString listCaption(int count) { return QStringLiteral("Daftar Paket : Jml %1").arg(count); }

QString provisionalNumber(TDMInventory &dm)
{
    // Peeking leaves the counter as it is, so the number save() draws later can differ from the
    // one shown.
    return core::Counters(dm).peekNumber(core::Counter::PurchaseOrder, dm.AwalanNota);
}

SaveResult save(TDMInventory &dm, const Session &session, const PurchaseValue &purchase, const QString &numberShown,
                QString *number)
{
    // Only emptiness is tested here; the text of `numberShown` is never stored.
    if (numberShown.isEmpty())
        return SaveResult::refusal(QStringLiteral("No Order belum diisi"), QStringLiteral("edtNoOrder"));
    const PurchaseDocumentKind &k = orderKind();
    QString drawn;
    const SaveResult result = runSave(core::DbContext(dm).withSession(session), rights::command::PurchaseSave, [&] {
        // Drawn inside the save and kept in a variable outside the lambda, because it is needed
        // again for the audit entry and for the caller's `number`.
        drawn = core::Counters(dm).drawNumber(core::Counter::PurchaseOrder, dm.AwalanNota);
        const PurchaseHeader &h = purchase.header;
        const PurchaseAmounts::Values &a = purchase.amounts;
        const qint64 id = RowWriter(dm, k.headerTable)
                              .set("nobeli", drawn)
                              .set("jenisbeli", purchaseamounts::paymentTypeText(purchase.paymentType))
                              .set("tglbeli", h.tglbeli)
                              .set("totalbeli1", a.total)
                              .set("totalbeli2", a.grandTotal)
                              .set("discrp", a.discountRp)
                              .set("idsupplier", h.idsupplier)
                              .set("idgudang", h.idgudang)
                              .set("idoperator", session.operatorId)
                              // Received only when a purchase is made from it.
                              .set("posted", false)
                              .set("lunas", true)
                              .insert();
        for (const PurchaseLine &l : purchase.lines) {
            // Blank lines are skipped, since the basket keeps an empty entry line that must not
            // become a row.
            if (l.isBlank())
                continue;
            RowWriter w(dm, k.lineTable);
            // The shared columns tie the line to the new header through `id`. The quantity is then
            // written twice, as jml and as jmlorder, so both start equal.
            setLineColumns(w, l, h.idgudang, id)
                .set("jml", l.jml)
                .set("jmlorder", l.jml)
                .insert();
        }
        // An order moves nothing of its own; attached effects still see it.
        PurchaseValue stored = purchase;
        // Works on a copy because `purchase` is const; the effects must see the drawn number, not
        // whatever the entry form held.
        stored.header.nobeli = drawn;
        posting::apply(dm, k.effects, storedpurchases::documentOf(stored, id, QTime(), false, QString()), +1);
        auditlog::record(dm, session, k.menuKey,
                         QStringLiteral("Order pembelian %1 supplier %2").arg(drawn).arg(h.idsupplier));
        return SaveResult::saved(id);
    });
    // The caller's string changes only after a successful save, so a refused or failed one leaves
    // it as it was.
    if (result.ok() && number)
        *number = drawn;
    return result;
}

// Works in two phases: the order is read into local variables first, and the document's header and
// lines are set only afterwards. When the header is not found, the function returns before any of
// those changes, so a purchase already being entered stays as it is.
bool recall(TDMInventory &dm, int orderId, PurchaseDocument &document)
{
    const PurchaseDocumentKind &k = orderKind();
    struct Header {
        int idsupplier = 0;
        int idgudang = 0;
        Money discount;
    };
    // Stays empty when no header row is found, which tells a missing order apart from one that has
    // no lines.
    std::optional<Header> header;
    QList<PurchaseLine> lines;
    // Header and lines read together, so a deletion in between cannot split them.
    dm.transaction([&] {
        QSqlQuery h = dm.exec(QStringLiteral("SELECT idsupplier, idgudang, discrp FROM %1 WHERE idpembelian = ?")
                                  .arg(k.headerTable),
                              {orderId});
        RowReader head(h);
        if (!head.next())
            return;
        header = Header{head.integer(QStringLiteral("idsupplier")), head.integer(QStringLiteral("idgudang")),
                        head.money(QStringLiteral("discrp"))};
        // Closes the header's result set before the next query opens on the same connection, as
        // some database drivers allow only one active result.
        h.finish();
        QSqlQuery d = dm.exec(QStringLiteral("SELECT * FROM %1 WHERE idbeli = ?").arg(k.lineTable), {orderId});
        while (d.next()) {
            const auto money = [&d](const char *c) { return Money::fromVariant(d.value(QLatin1String(c))); };
            // Starts from the basket's lookup of the stored code, then overwrites the fields below
            // from the order, so the quantities, prices and name that were ordered win over the
            // looked-up ones. Fields not assigned here keep what the lookup gave.
            PurchaseLine l = document.basket().lookedUp(d.value(QStringLiteral("kode_var")).toString());
            l.idBarang = d.value(QStringLiteral("idbarang")).toInt();
            l.idKodeHarga = d.value(QStringLiteral("idkodeharga")).toInt();
            // Both quantities start equal, so the recalled line shows no difference between its
            // old and present amount.
            l.jml = l.jmlLama = d.value(QStringLiteral("jml")).toDouble();
            l.jmlIsi1 = d.value(QStringLiteral("jml_var")).toDouble();
            // The stored number is read as a double and cut to a whole one: 12.0 gives 12, and
            // 12.7 would also give 12.
            l.jmlCariHarga = int(d.value(QStringLiteral("jumlahpack")).toDouble());
            l.kodeHarga = d.value(QStringLiteral("kodejumlah")).toString();
            l.hSatuan = money("hsatuan");
            l.discRp = money("discrp");
            l.hBeli1 = money("hbeli1");
            l.hBeli2 = money("hbeli2");
            l.namaBrg = d.value(QStringLiteral("nama_var")).toString();
            lines << l;
        }
    });
    if (!header)
        return false;
    document.setSupplier(header->idsupplier);
    document.setWarehouse(header->idgudang);
    document.setDiscountRp(header->discount);
    document.setPaymentType(PaymentType::Tunai);
    PurchaseBasket &basket = document.basket();
    // Blank lines go first, otherwise the empty entry line would end up between the lines already
    // entered and the recalled ones. ensureBlankLine() then puts one back after the last.
    basket.removeBlankLines();
    for (const PurchaseLine &l : lines)
        basket.appendLine(l);
    basket.ensureBlankLine();
    // Remembers which order the lines came from, so that saving the purchase can mark it received.
    document.setRecalledOrder(orderId);
    return true;
}

SaveResult remove(TDMInventory &dm, const Session &session, int orderId)
{
    const PurchaseDocumentKind &k = orderKind();
    return runSave(core::DbContext(dm).withSession(session), rights::command::PurchaseSave, [&] {
        // Lines go before their header, so that no line refers to a deleted header between the two
        // statements.
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idbeli = ?").arg(k.lineTable), {orderId});
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE idpembelian = ?").arg(k.headerTable), {orderId});
        auditlog::record(dm, session, k.menuKey, QStringLiteral("Hapus order pembelian %1").arg(orderId));
        return SaveResult::saved(orderId);
    });
}

} // namespace heldorders
