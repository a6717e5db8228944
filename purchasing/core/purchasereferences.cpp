/*
 * Builds the rules that tell which records hold a stored purchase or a purchase return, each set
 * once at its first use.
 */
#include "purchasing/core/purchasereferences.h"

#include "purchasing/core/returnsave.h"

#include "schema/tablenames.h"

namespace references {

namespace {

const QString PaidReason = QStringLiteral("bayar hutang sudah dilakukan ");

} // namespace

const Kind &purchase()
{
    const schema::TableNames &n = schema::tableNames();
    // Tables and columns go in by position: a return note points at the purchase through
    // idpembelian, a debt payment through idbeli.
    static const Kind k = documentKind(n.Tbl_G7_beli, QStringLiteral("idpembelian"), n.Tbl_G10_returnbeli,
                                       QStringLiteral("idpembelian"), n.Tbl_G11_bayarhutang, QStringLiteral("idbeli"),
                                       PaidReason);
    return k;
}

const Kind &purchaseReturn()
{
    const schema::TableNames &n = schema::tableNames();
    // A lambda, so that the payment rule can be added before the kind becomes constant. It goes
    // from return to note to purchase to payment.
    static const Kind k = [&] {
        Kind r = returnKind(n.Tbl_G7_beli_retur, QStringLiteral("idpembelian"),
                            returnsave::processedQuery(returnsave::noteRecords(n)), returnsave::NoteProcessedReason);
        // The purchase its note names is paid: the note's amount is in that payment.
        r.rules << Rule{QStringLiteral("SELECT 1 FROM %1 WHERE idbeli IN (SELECT idpembelian FROM %2 WHERE idretur = ?)")
                            .arg(n.Tbl_G11_bayarhutang, n.Tbl_G10_returnbeli),
                        PaidReason};
        return r;
    }();
    return k;
}

} // namespace references
