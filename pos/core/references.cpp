/*
 * Describes which records hold a sale or a sales return, and decides whether a document may be
 * unposted. The two builder functions combine table names, refusal texts and the holding queries
 * into a `Kind`; `sale` and `salesReturn` each build theirs once and hand out a reference.
 * `unpostRefusal` takes such a kind, or none, and returns either the reason for a refusal or
 * nothing.
 */
#include "pos/core/references.h"

#include "pos/core/documentposting.h"
#include "pos/core/returnsave.h"

#include "schema/tablenames.h"
#include "shell/core/dminventory.h"

#include <QDate>
#include <QSqlQuery>

namespace references {

namespace {

const QString UnpostHead = QStringLiteral("un posting tidak bisa diproses");
const QString ReturnedReason = QStringLiteral("data telah diretur");

} // namespace

Kind documentKind(const QString &headerTable, const QString &headerKey, const QString &returnTable,
                  const QString &returnKey, const QString &paymentTable, const QString &paymentKey,
                  const QString &paidReason)
{
    // The order is fixed by `Kind`: table, key, the opening words for unposting, editing and
    // deleting, then the holding records with their reasons.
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
    // The holding query is passed in ready-made, because a return record holds its document only
    // once it is processed, not by merely existing.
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
    // Built on the first call and kept until the program ends, so the table names of that first
    // call stay in use.
    static const Kind k = documentKind(n.Tbl_G8_jual_1, QStringLiteral("idpenjualan"), n.Tbl_G10_returnjual,
                                       QStringLiteral("idpenjualan"), n.Tbl_G11_bayarpiutang, QStringLiteral("idjual"),
                                       QStringLiteral("bayar piutang sudah dilakukan "));
    return k;
}

const Kind &salesReturn()
{
    const schema::TableNames &n = schema::tableNames();
    // Uses the query that `removeRecords` also runs, so the check and the removal agree on what
    // counts as processed.
    static const Kind k = returnKind(n.Tbl_G8_jual_retur, QStringLiteral("idpenjualan"),
                                     returnsave::processedQuery(returnsave::salesRecords(n)),
                                     returnsave::RecordProcessedReason);
    return k;
}

std::optional<QString> unpostRefusal(TDMInventory &dm, const QString &headerTable, const QString &headerKey,
                                     const QString &dateColumn, const Kind *heldBy, qint64 id)
{
    // The lock has to come before the checks below; taken later, another workstation could add a
    // payment between check and unposting.
    QSqlQuery h = dm.exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4").arg(dateColumn, headerTable, headerKey, dm.dialect().forUpdate()), {id});
    if (!h.next())
        return posting::Gone;
    const QDate date = h.value(0).toDate();
    // Ends the header query before further statements run; the date has already been copied out.
    h.finish();
    if (heldBy)
        if (const std::optional<QString> held = refusal(dm, *heldBy, id, Use::Unpost))
            return held;
    const int bookYear = dm.scalar(QStringLiteral("SELECT tahun FROM %1").arg(dm.names().Tbl_G1_x)).toInt();
    // With book year 2024, a document dated 31 December 2023 is refused. A missing date has year 0
    // and is refused as well.
    if (date.year() != bookYear)
        return OutsideYearText;
    return std::nullopt;
}

} // namespace references
