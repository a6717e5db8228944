/*
 * Builds the printable report of one stored document in two reads: the header row for the fields
 * at the top and the invoice total, then the lines for the table. The list kind supplies the table
 * names and the line statement, so held orders and purchases share one layout and differ in their
 * title.
 */
#include "purchasing/core/purchaseinvoice.h"

#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/liststatement.h"

#include <QSqlQuery>

namespace purchaseinvoice {

QString titleOf(purchaselists::List list)
{
    return list == purchaselists::List::Orders ? QStringLiteral("ORDER PEMBELIAN") : QStringLiteral("Faktur Pembelian");
}

std::optional<reports::Report> invoice(TDMInventory &dm, purchaselists::List list, qint64 id)
{
    const lists::ListKind &k = purchaselists::kind(list);
    QSqlQuery h = dm.exec(QStringLiteral("SELECT b.nobeli, b.tglbeli, b.jenisbeli, b.totalbeli2, p.nama, p.alamat1 "
                                         "FROM %1 b LEFT OUTER JOIN %2 p ON b.idsupplier = p.idsupplier "
                                         "WHERE b.idpembelian = ?")
                              .arg(k.headerTable, k.partyTable),
                          {id});
    // The supplier is joined with an outer join, so a document whose supplier is not found still
    // prints, with name and address empty.
    if (!h.next())
        return std::nullopt;
    const Money total = Money::fromVariant(h.value(3));
    reports::Report r(titleOf(list));
    r.addShopPageHeader();
    r.addHeaderField(QStringLiteral("No Faktur"), h.value(0).toString());
    r.addHeaderField(QStringLiteral("Tanggal"), h.value(1).toDate().toString(QStringLiteral("dd-MM-yyyy")));
    r.addHeaderField(QStringLiteral("Jenis"), h.value(2).toString());
    r.addHeaderField(QStringLiteral("Supplier"), h.value(4).toString());
    r.addHeaderField(QStringLiteral("Alamat"), h.value(5).toString());
    // Ends the header query before the lines are read; h has no values after this, which is why
    // the total was taken out above.
    h.finish();

    const BoundStatement lines = lists::lines(k, id);
    QSqlQuery l = dm.exec(lines.sql, lines.values);
    r.setData(reports::ReportData::fromQuery(l));
    r.addColumn(reports::rowNumberColumn());
    r.addColumn(reports::fieldColumn(QStringLiteral("Kode Barang"), QStringLiteral("kode"), 28));
    r.addColumn(reports::fieldColumn(QStringLiteral("Nama Barang"), QStringLiteral("namabarang")));
    r.addColumn(reports::fieldColumn(QStringLiteral("Satuan"), QStringLiteral("satuan_var"), 16));
    r.addColumn(reports::fieldColumn(QStringLiteral("Qty"), QStringLiteral("jumlahtotal"), 14, reports::Format::Quantity));
    r.addColumn(reports::fieldColumn(QStringLiteral("Harga Satuan"), QStringLiteral("hsatuan"), 26, reports::Format::Money));
    r.addColumn(reports::fieldColumn(QStringLiteral("Disc Rp"), QStringLiteral("discrp"), 20, reports::Format::Money));
    r.addColumn(reports::fieldColumn(QStringLiteral("Total Harga"), QStringLiteral("hbeli2"), 28, reports::Format::Money));
    // This sum comes from the printed lines, while "Total Faktur" below is the header's
    // totalbeli2, so the two figures can differ.
    r.setTotals(QStringLiteral("Jumlah"), {QStringLiteral("hbeli2")});
    r.addSummaryField(QStringLiteral("Total Faktur"), total.toDisplay(2));
    r.addNote(QStringLiteral("Terbilang : [rp]"));
    r.setSignatures({QStringLiteral("Diterima oleh"), QStringLiteral("Hormat kami")});
    r.setVariable(QStringLiteral("BELI"), titleOf(list));
    // Fills the [rp] mark in the note above, as "BELI" fills [BELI] in the title; the names must
    // match the marks.
    r.setVariable(QStringLiteral("rp"), Terbilang(total) + QStringLiteral(" Rupiah"));
    r.setTitle(QStringLiteral("[BELI]"));
    return r;
}

} // namespace purchaseinvoice
