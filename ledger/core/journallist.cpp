/*
 * Builds the list query and its footer total from the same two pieces, the date range clause and
 * the filter conditions, so both cover the same rows. The list statement leaves the range
 * placeholders open, while the total binds them and runs at once.
 */
#include "ledger/core/journallist.h"

#include "shell/core/likepattern.h"

namespace ledger {

namespace {

const QString AllKinds = QStringLiteral("Semua");

// The conditions after the range, with their values.
BoundStatement narrowing(const JournalFilter &filter)
{
    BoundStatement b;
    // Text of blanks only counts as no filter.
    const QString text = filter.text.trimmed();
    if (!text.isEmpty()) {
        // The column is one of two fixed names; the searched text travels as a bound value.
        b.sql += QStringLiteral(" AND ") + likepattern::containsCondition(filter.byNumber ? QStringLiteral("nomorjv")
                                                                                         : QStringLiteral("keterangan"));
        b.values << likepattern::containsPattern(text);
    }
    // Values are appended in the order of their conditions, text before kind, because positional
    // placeholders depend on it.
    if (!filter.kind.isEmpty() && filter.kind != AllKinds) {
        b.sql += QStringLiteral(" AND transtype = ?");
        b.values << filter.kind;
    }
    return b;
}

// Both end dates are included. The WHERE is already open, so further conditions start with AND.
QString inRange()
{
    return QStringLiteral(" FROM %1 WHERE tanggal >= :TGL1 AND tanggal <= :TGL2").arg(schema::tableNames().Tbl_jv);
}

} // namespace

QString journalListSql()
{
    return QStringLiteral("SELECT idjv, nomorjv, tanggal, transtype, keterangan, jumlah, glperiode, gltahun, posted")
        + inRange();
}

BoundStatement journalListStatement(const JournalFilter &filter)
{
    const BoundStatement n = narrowing(filter);
    return {journalListSql() + n.sql, n.values};
}

Money journalListTotal(const core::DbContext &db, const QDate &from, const QDate &to, const JournalFilter &filter)
{
    const BoundStatement n = narrowing(filter);
    QVariantMap range{{QString::fromLatin1(liststatement::FromDate), from}, {QString::fromLatin1(liststatement::ToDate), to}};
    const BoundStatement b = liststatement::bind(QStringLiteral("SELECT SUM(jumlah)") + inRange() + n.sql, n.values, range);
    // SUM yields NULL when no journal matches, so the conversion receives a null value then.
    return Money::fromVariant(db.scalar(b.sql, b.values));
}

} // namespace ledger
