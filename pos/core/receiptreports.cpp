/*
 * Builds printable receipts and invoices from the data of a stored sale. `registerLayouts` files a
 * builder for each design under its template name and has to run before `report` or `listInvoice`,
 * which look the design up by that name. Both let `filled` add the item rows and the head, then
 * install a resolver that answers the bracketed names in the design. The cashier's resolver is
 * `variable`; the lists' resolver answers a few names itself and leaves the rest to `variable`.
 */
#include "pos/core/receiptreports.h"

#include "shell/core/helpers.h"
#include "shell/core/reportregistry.h"

namespace receiptreports {

namespace {

using reports::Column;
using reports::Format;
using reports::Report;

// Position 0 belongs to layout 3 and position 3 to layout 6, so the order has to match the numbers
// used in `registerLayouts`.
const char *const Templates[] = {
    "\\report\\frNotaPenjualan2.fr3",
    "\\report\\frNotaPenjualan3.fr3",
    "\\report\\frNotaPenjualan_BesarKwartoJual2011.frf",
    "\\report\\frNotaPenjualan_BesarKwartoJual2011dua.frf",
};
// Small first, large second: `listTemplateName` picks the position from its flag.
const char *const ListTemplates[] = {
    "Report Kestu\\fr_Nota_Jual_Kecil.frf",
    "Report Kestu\\fr_Nota_Jual_Besar.frf",
};

Column money(const QString &title, const QString &field, double width)
{
    return reports::fieldColumn(title, field, width, Format::Money);
}
Column quantity(const QString &title, const QString &field, double width)
{
    return reports::fieldColumn(title, field, width, Format::Quantity);
}
// Item names wrap rather than lose their end in a narrow column.
Column itemName(const QString &title)
{
    // The field name has to be one of those `filled` gives its rows; the same holds for the
    // columns added below.
    Column c = reports::fieldColumn(title, QStringLiteral("namabarang"), 0);
    c.wrap = true;
    return c;
}

// The roll receipts: shop, number, date and cashier at the top, the lines, then the totals.
Report roll(double widthMm, bool narrow)
{
    Report r;
    r.setRoll(widthMm);
    r.setMargins({2, 2, 2, 2});
    r.setFontSize(8);
    r.setPageFooter({});
    r.addColumn(itemName(QStringLiteral("Nama Brg")));
    r.addColumn(quantity(QStringLiteral("Qty"), QStringLiteral("jml"), 8));
    // The narrow roll leaves the unit price out: the name needs the room.
    if (!narrow)
        r.addColumn(money(QStringLiteral("Harga"), QStringLiteral("hsatuan"), 14));
    r.addColumn(money(QStringLiteral("Ttl Hrg"), QStringLiteral("hjual2"), 16));
    r.addSummaryField(QStringLiteral("Total"), QStringLiteral("[TotalJual]"));
    r.addSummaryField(QStringLiteral("Discount"), QStringLiteral("[Disc]"));
    r.addSummaryField(QStringLiteral("GrandTotal"), QStringLiteral("[TotalJual2]"));
    // Here the label is a variable too: "[Bayar]" prints as "Bayar" for a cash sale and as "Uang
    // Muka" otherwise, and "[Kembali]" below changes to "Sisa" in the same way.
    r.addSummaryField(QStringLiteral("[Bayar]"), QStringLiteral("[UangBayar]"));
    r.addSummaryField(QStringLiteral("[Kembali]"), QStringLiteral("[Kembalian]"));
    return r;
}

// The invoices: the stored design of a sale invoice, on A5 (small) or A4 (large) paper.
// `changeLabel` names the variable of the label beside the change; the lists' invoices add
// the line of their message.
Report invoice(QPageSize::PageSizeId paper, const QString &changeLabel = QStringLiteral("[Kembali]"),
               bool withMessage = false)
{
    // The title is resolved per document, which lets one design print "FAKTUR JUAL" for the
    // cashier and "FAKTUR PENJUALAN" for the lists.
    Report r(QStringLiteral("[FAKTUR]"));
    r.setPage(QPageSize(paper));
    r.addHeaderField(QStringLiteral("Kepada"), QStringLiteral("[Nama]"));
    r.addHeaderField(QStringLiteral("Alamat"), QStringLiteral("[Alamat]"));
    r.addHeaderField(QStringLiteral("Kota"), QStringLiteral("[Kota]"));
    r.addHeaderField(QStringLiteral("Telp"), QStringLiteral("[Telpon]"));
    r.addHeaderField(QStringLiteral("No. Nota"), QStringLiteral("[NoJual]"));
    r.addHeaderField(QStringLiteral("Tanggal"), QStringLiteral("[Tanggal]"));
    r.addHeaderField(QStringLiteral("Jatuh Tempo"), QStringLiteral("[TglJatuhTempo]"));
    r.addHeaderField(QStringLiteral("Sales"), QStringLiteral("[Sales]"));
    r.addColumn(reports::rowNumberColumn());
    r.addColumn(reports::fieldColumn(QStringLiteral("Kode"), QStringLiteral("kode"), 25));
    r.addColumn(itemName(QStringLiteral("Nama Barang")));
    r.addColumn(money(QStringLiteral("Harga"), QStringLiteral("hsatuan"), 22));
    r.addColumn(quantity(QStringLiteral("Qty"), QStringLiteral("jml"), 14));
    r.addColumn(quantity(QStringLiteral("Disc %"), QStringLiteral("discpct"), 14));
    r.addColumn(money(QStringLiteral("Disc"), QStringLiteral("discrp"), 18));
    r.addColumn(money(QStringLiteral("Jumlah"), QStringLiteral("hjual2"), 24));
    r.addSummaryField(QStringLiteral("Total"), QStringLiteral("[TotalJual]"));
    r.addSummaryField(QStringLiteral("Discount"), QStringLiteral("[Disc]"));
    r.addSummaryField(QStringLiteral("Grand Total"), QStringLiteral("[TotalJual2]"));
    r.addSummaryField(QStringLiteral("[Bayar]"), QStringLiteral("[UangBayar]"));
    // The amount is "[Sisa]" for both users of this design, but the label differs. The lists pass
    // "[Kembalian]", which `listVariable` answers with a label; in `variable` that same name is an
    // amount, so the cashier's invoices have to use "[Kembali]".
    r.addSummaryField(changeLabel, QStringLiteral("[Sisa]"));
    r.addNote(QStringLiteral("Terbilang : [rp]"));
    if (withMessage)
        r.addNote(QStringLiteral("[pesan]"));
    r.setSignatures({QStringLiteral("Penerima"), QStringLiteral("Kepala Bengkel")});
    return r;
}

// Index 0 alone counts as cash; any other sale type gets the down payment labels and a due date.
bool cash(const receipt::Data &d) { return d.saleTypeIndex == 0; }
// Amounts as the text receipts print them.
QVariant amount(Money m) { return QVariant::fromValue(receipt::wholeRupiah(m)); }

} // namespace

QString templateName(int layout)
{
    // The check keeps the index within the array: layout 5 reads position 2, while 2 or 7 would
    // fall outside and give an empty name instead.
    if (layout < 3 || layout > 6)
        return {};
    return QString::fromLatin1(Templates[layout - 3]);
}

void registerLayouts()
{
    // The 72 mm roll keeps the unit price column and the 58 mm roll drops it. What is registered
    // is a function that builds the design, so no document data is involved yet.
    reports::registerLayout(templateName(3), [] { return roll(72, false); });
    reports::registerLayout(templateName(4), [] { return roll(58, true); });
    reports::registerLayout(templateName(5), [] { return invoice(QPageSize::A5); });
    reports::registerLayout(templateName(6), [] { return invoice(QPageSize::A4); });
    // The list invoices reuse the A5 and A4 design, with the label name that `listVariable`
    // understands and the extra message note.
    reports::registerLayout(listTemplateName(false),
                            [] { return invoice(QPageSize::A5, QStringLiteral("[Kembalian]"), true); });
    reports::registerLayout(listTemplateName(true),
                            [] { return invoice(QPageSize::A4, QStringLiteral("[Kembalian]"), true); });
}

QString listTemplateName(bool large) { return QString::fromLatin1(ListTemplates[large ? 1 : 0]); }

// Names whose meaning differs on the lists' invoices are answered first, because `variable` knows
// most of them with another result. Moving the fallback up would bring back the cashier's wording.
QVariant listVariable(const receipt::Data &d, const QString &name)
{
    // The labels follow the payment state and not the sale type: a credit sale that has been paid
    // in full prints "Bayar" and "Kembali".
    if (name == QLatin1String("Bayar"))
        return d.paidInFull ? QStringLiteral("Bayar") : QStringLiteral("Uang Muka");
    if (name == QLatin1String("Kembalian"))
        return d.paidInFull ? QStringLiteral("Kembali") : QStringLiteral("Sisa");
    // The amount has to follow the same flag as the label above: change handed back when paid in
    // full, otherwise what is still owed.
    if (name == QLatin1String("Sisa"))
        return amount(d.paidInFull ? d.changeGiven : d.rest);
    if (name == QLatin1String("FAKTUR"))
        return QStringLiteral("FAKTUR PENJUALAN");
    // Tax is added before the amount is put into words: a grand total of 100,000 with 10,000 tax
    // is spelled out as 110,000.
    if (name == QLatin1String("rp"))
        return Terbilang(d.grandTotal + d.taxRp) + QStringLiteral(" Rupiah");
    // An empty text is still a valid value, unlike the invalid variant that `variable` returns for
    // an unknown name.
    if (name == QLatin1String("pesan"))
        return QString();
    return variable(d, name);
}

// Compares the name with each known one, case included, and returns at the first match. It serves
// as the cashier's resolver and as the fallback of `listVariable`, so a change here also reaches
// the lists' invoices unless they answer that name themselves.
QVariant variable(const receipt::Data &d, const QString &name)
{
    if (name == QLatin1String("Bayar"))
        return cash(d) ? QStringLiteral("Bayar") : QStringLiteral("Uang Muka");
    if (name == QLatin1String("Kembali"))
        return cash(d) ? QStringLiteral("Kembali") : QStringLiteral("Sisa");
    // One amount under two names: the rolls ask for "[Kembalian]" and the invoices for "[Sisa]".
    if (name == QLatin1String("Sisa") || name == QLatin1String("Kembalian"))
        return amount(d.change);
    // A cash sale has no due date to print, so the field stays empty. Both branches are wrapped in
    // QVariant because the conditional needs one common type.
    if (name == QLatin1String("TglJatuhTempo"))
        return cash(d) ? QVariant(QString()) : QVariant(d.dueDate);
    if (name == QLatin1String("NoJual"))
        return d.nojual;
    if (name == QLatin1String("Sales"))
        return d.salesmanName;
    if (name == QLatin1String("Tanggal"))
        return d.date;
    if (name == QLatin1String("Nama"))
        return d.customerName;
    if (name == QLatin1String("Operator"))
        return d.userName;
    if (name == QLatin1String("TotalJual"))
        return amount(d.total);
    if (name == QLatin1String("Disc"))
        return amount(d.discountRp);
    if (name == QLatin1String("TotalJual2"))
        return amount(d.grandTotal);
    if (name == QLatin1String("UangBayar"))
        return amount(d.paid);
    if (name == QLatin1String("FAKTUR"))
        return QStringLiteral("FAKTUR JUAL");
    // Spells out the grand total alone; the lists' version adds the tax.
    if (name == QLatin1String("rp"))
        return Terbilang(d.grandTotal) + QStringLiteral(" Rupiah");
    // The shop's profile and the customer's own fields of the invoice.
    if (name == QLatin1String("NamaToko"))
        return d.shop.namaToko;
    if (name == QLatin1String("AlamatToko"))
        return d.shop.alamat;
    if (name == QLatin1String("Alamat2"))
        return d.shop.alamat2;
    if (name == QLatin1String("NoTelp"))
        return d.shop.noTelp;
    if (name == QLatin1String("Alamat"))
        return d.customerAddress;
    if (name == QLatin1String("Kota"))
        return d.customerTown;
    if (name == QLatin1String("Telpon"))
        return d.customerPhone;
    // An invalid variant marks a name that is not a receipt variable.
    return {};
}

namespace {

// The layout `r` filled with the document's lines and its head.
Report filled(Report r, const receipt::Data &d)
{
    // The values of a row are matched to the field names below by position, so a new field has to
    // be added at the same place in both lists. Money goes through `amount` for whole rupiah,
    // while quantity and discount percent are passed on unchanged.
    QList<QVariantList> rows;
    for (const receipt::Line &l : d.lines)
        rows << QVariantList{l.code, l.name, l.unit, l.qty, amount(l.unitPrice), l.discPct, amount(l.discRp),
                             amount(l.amount)};
    r.setData(reports::ReportData({QStringLiteral("kode"), QStringLiteral("namabarang"), QStringLiteral("satuan"),
                                   QStringLiteral("jml"), QStringLiteral("hsatuan"), QStringLiteral("discpct"),
                                   QStringLiteral("discrp"), QStringLiteral("hjual2")},
                                  rows));
    // A roll gets its head as finished text straight from the data, here and not in `roll`, since
    // the design is built before a document is known. The invoices already carry their customer
    // and number fields as variables and need just the shop's header.
    if (r.isRoll()) {
        r.addSubtitle(d.shop.namaToko);
        r.addSubtitle(d.shop.alamat);
        r.addSubtitle(d.shop.alamat2);
        r.addSubtitle(d.shop.noTelp);
        r.addHeaderField(QString(), d.nojual + QStringLiteral("  ") + d.customerName);
        r.addHeaderField(QString(), d.date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") +
                                        d.time.toString(QStringLiteral("HH:mm:ss")));
        r.addHeaderField(QStringLiteral("Kasir"), d.userName);
        // Lines that are empty or hold only spaces are skipped so that they take up no paper; the
        // others print untrimmed.
        for (const QString &line : {d.shop.nota, d.shop.nota1, d.shop.nota2})
            if (!line.trimmed().isEmpty())
                r.addNote(line);
    } else {
        r.addShopPageHeader();
    }
    return r;
}

} // namespace

Report report(const receipt::Data &d, int layout)
{
    // Callers have to pass 3 to 6, as any other number looks up an empty template name, under
    // which nothing is registered here.
    Report r = filled(reports::layout(templateName(layout)), d);
    // The data is captured by value because the resolver travels with the returned report and may
    // be called after the caller's `d` is gone.
    r.setVariableResolver([d](const QString &name) { return variable(d, name); });
    return r;
}

Report listInvoice(const receipt::Data &d, bool large)
{
    // Same steps as `report`, but with the template chosen by size and the lists' own meaning of
    // the variables.
    Report r = filled(reports::layout(listTemplateName(large)), d);
    r.setVariableResolver([d](const QString &name) { return listVariable(d, name); });
    return r;
}

} // namespace receiptreports
