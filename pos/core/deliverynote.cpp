/*
 * Builds the printed note of one stored transfer in two steps: a layout with bracketed variables
 * and named columns, then the values read from the transfer's header and lines. registerLayout()
 * must have run before report(), which fetches the layout under the same TemplateName. The two
 * steps are linked by name only, so a variable or field renamed on one side must be renamed on the
 * other.
 */
#include "pos/core/deliverynote.h"

#include "shell/core/reportregistry.h"

#include <QSqlQuery>

namespace deliverynote {

namespace {

using reports::Report;

Report layout()
{
    Report r(QStringLiteral("SURAT JALAN"));
    r.setPage(QPageSize(QPageSize::A4));
    r.addShopPageHeader();
    r.addHeaderField(QStringLiteral("No. Mutasi"), QStringLiteral("[NoMutasi]"));
    r.addHeaderField(QStringLiteral("Tanggal"), QStringLiteral("[Tanggal]"));
    r.addHeaderField(QStringLiteral("Dari"), QStringLiteral("[NamaToko]"));
    r.addHeaderField(QStringLiteral("Kepada"), QStringLiteral("[TokoTujuan]"));
    r.addHeaderField(QStringLiteral("Sales"), QStringLiteral("[Sales]"));
    r.addColumn(reports::rowNumberColumn());
    r.addColumn(reports::fieldColumn(QStringLiteral("Kode"), QStringLiteral("kode_var"), 30));
    reports::Column name = reports::fieldColumn(QStringLiteral("Nama Barang"), QStringLiteral("nama_var"), 0);
    name.wrap = true;
    r.addColumn(name);
    r.addColumn(reports::fieldColumn(QStringLiteral("Qty"), QStringLiteral("jumlahtotal"), 18, reports::Format::Quantity));
    r.addColumn(reports::fieldColumn(QStringLiteral("Satuan"), QStringLiteral("satuan_var"), 20));
    r.addNote(QStringLiteral("Barang di atas telah diterima dalam keadaan baik dan cukup."));
    r.setSignatures({QStringLiteral("Pengirim"), QStringLiteral("Pembawa"), QStringLiteral("Penerima")});
    return r;
}

} // namespace

void registerLayout() { reports::registerLayout(TemplateName, layout); }

std::optional<reports::Report> report(core::DbContext db, qint64 id)
{
    const schema::TableNames &n = db.names();
    // Outer joins keep the header row when the store or salesman is not found; an inner join would
    // drop it and the transfer would pass for gone. Values are read by position, as two of the
    // columns are both called nama.
    QSqlQuery h = db.exec(QStringLiteral("SELECT b.nojual, b.tgljual, p.kode, p.nama, s.nama FROM %1 b "
                                         "LEFT OUTER JOIN %2 p ON b.idpembeli = p.idpembeli "
                                         "LEFT OUTER JOIN %3 s ON b.idsalesman = s.idsalesman WHERE b.idpenjualan = ?")
                              .arg(n.Tbl_G8_jual_m, n.Tbl_G1_mytoko, n.Tbl_G2_salesman),
                          {id});
    if (!h.next())
        return std::nullopt;
    Report r = reports::layout(TemplateName);
    r.setVariable(QStringLiteral("NoMutasi"), h.value(0).toString());
    r.setVariable(QStringLiteral("Tanggal"), h.value(1).toDate());
    const QString code = h.value(2).toString().trimmed();
    const QString store = h.value(3).toString().trimmed();
    // Code B01 and store Timur print as "B01 - Timur"; with a blank code, or a NULL one from the
    // outer join, the store name stands alone.
    r.setVariable(QStringLiteral("TokoTujuan"), code.isEmpty() ? store : code + QStringLiteral(" - ") + store);
    r.setVariable(QStringLiteral("Sales"), h.value(4).toString());
    h.finish();
    // Lines with the same no_urut are ordered by idbarang.
    QSqlQuery lines = db.exec(QStringLiteral("SELECT kode_var, nama_var, jumlahtotal, satuan_var FROM %1 WHERE idJual = ? "
                                             "ORDER BY no_urut, idbarang")
                                  .arg(n.Tbl_G8_jualdtl_m),
                              {id});
    r.setData(reports::ReportData::fromQuery(lines));
    return r;
}

} // namespace deliverynote
