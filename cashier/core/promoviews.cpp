/*
 * Builds the two read statements behind the promotion views; both bind no values, and the table
 * names are filled in from the schema.
 */
#include "cashier/core/promoviews.h"

#include "schema/tablenames.h"

namespace promoviews {

BoundStatement itemPromotions()
{
    const schema::TableNames &n = schema::tableNames();
    // COALESCE makes a null gift count as blank. The inner join leaves out tiers whose item row
    // does not exist.
    return {QStringLiteral("SELECT h.idbarang, h.jumlah1, h.jumlah2, h.markup, h.hargajual1, h.nourut, h.idhargajual, "
                           "h.disc_h1, h.dich_rp1, h.point, h.nilaipoint, h.voucher, h.hadiah, b.kode, b.namabarang "
                           "FROM %1 h JOIN %2 b ON b.idbarang = h.idbarang "
                           "WHERE h.voucher > 0 OR TRIM(COALESCE(h.hadiah, '')) <> '' "
                           "ORDER BY b.kode, h.point, h.nourut")
                .arg(n.Tbl_G5_hjual, n.Tbl_G5_barang),
            {}};
}

BoundStatement pointsRule()
{
    return {QStringLiteral("SELECT * FROM %1").arg(schema::tableNames().Tbl_G8_belanja_poin), {}};
}

} // namespace promoviews
