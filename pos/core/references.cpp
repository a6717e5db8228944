#include "pos/core/references.h"

#include "pos/core/returnsave.h"

#include "schema/tablenames.h"

namespace references {

namespace {

const QString UnpostHead = QStringLiteral("un posting tidak bisa diproses");
const QString ReturnedReason = QStringLiteral("data telah diretur");

} // namespace

Kind documentKind(const QString &headerTable, const QString &headerKey, const QString &returnTable,
                  const QString &returnKey, const QString &paymentTable, const QString &paymentKey,
                  const QString &paidReason)
{
    return {headerTable,
            headerKey,
            UnpostHead,
            QStringLiteral("edit tidak bisa diproses"),
            QStringLiteral("hapus tidak bisa diproses"),
            {naming(returnTable, returnKey, ReturnedReason), naming(paymentTable, paymentKey, paidReason)}};
}

Kind returnKind(const QString &headerTable, const QString &headerKey, const QString &processedQuery,
                const QString &processedReason)
{
    return {headerTable,
            headerKey,
            UnpostHead,
            QStringLiteral("Data tidak bisa diedit"),
            QStringLiteral("Data tidak bisa dihapus"),
            {{processedQuery, processedReason}}};
}

const Kind &sale()
{
    const schema::TableNames &n = schema::tableNames();
    static const Kind k = documentKind(n.Tbl_G8_jual_1, QStringLiteral("idpenjualan"), n.Tbl_G10_returnjual,
                                       QStringLiteral("idpenjualan"), n.Tbl_G11_bayarpiutang, QStringLiteral("idjual"),
                                       QStringLiteral("bayar piutang sudah dilakukan "));
    return k;
}

const Kind &salesReturn()
{
    const schema::TableNames &n = schema::tableNames();
    static const Kind k = returnKind(n.Tbl_G8_jual_retur, QStringLiteral("idpenjualan"),
                                     returnsave::processedQuery(returnsave::salesRecords(n)),
                                     returnsave::RecordProcessedReason);
    return k;
}

} // namespace references
