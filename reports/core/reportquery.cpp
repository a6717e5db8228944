/*
 * Builds the pieces that report statements and layouts have in common. Conditions gathers SQL
 * fragments and their bound values side by side: where() gives the text and values() the matching
 * list for reportRows, which runs the select and turns its rows into report data. The layout
 * helpers further down supply the period frame, the summed groups and the formatted columns.
 */
#include "reports/core/reportquery.h"

#include <QSqlQuery>

namespace analysis {

Conditions &Conditions::add(const QString &condition, const QVariantList &values)
{
    // Text and values grow together, so the n-th ? in where() meets the n-th value; a condition
    // must bring as many values as it has placeholders.
    m_parts << condition;
    m_values << values;
    return *this;
}

Conditions &Conditions::period(const QString &column, const Period &period)
{
    return add(column + QStringLiteral(" BETWEEN ? AND ?"), {period.from, period.to});
}

QString Conditions::where() const
{
    // With nothing added, the text still stands after WHERE. Parts are joined without brackets, so
    // a condition containing OR needs its own.
    return m_parts.isEmpty() ? QStringLiteral("1 = 1") : m_parts.join(QStringLiteral(" AND "));
}

QList<Choice> choices(const core::DbContext &db, const QString &sql)
{
    QList<Choice> out;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

QList<Choice> categoryChoices(const core::DbContext &db)
{
    return choices(db, QStringLiteral("SELECT idkategori, namakategori FROM %1 ORDER BY namakategori")
                           .arg(db.names().Tbl_G5_kategori));
}

QList<Choice> supplierChoices(const core::DbContext &db)
{
    return choices(db, QStringLiteral("SELECT idsupplier, nama FROM %1 ORDER BY nama").arg(db.names().Tbl_G3_supplier));
}

reports::ReportData reportRows(const core::DbContext &db, const QString &sql, const QVariantList &values)
{
    // A forward-only result cannot be stepped back, so its rows have to be taken in one pass.
    QSqlQuery q = db.execForwardOnly(sql, values);
    return reports::ReportData::fromQuery(q);
}

} // namespace analysis

namespace analysis {

using namespace reports;

Report periodLayout(const QString &title, const QString &fromVariable, const QString &toVariable)
{
    Report r(title);
    r.addPageHeader({QStringLiteral("[NamaPerusahaan]"), QString(), QString()});
    r.addSubtitle(QStringLiteral("Periode : [%1] s/d [%2]").arg(fromVariable, toVariable));
    return r;
}

Group breakGroup(const QString &field, const QStringList &sums, const QString &header)
{
    Group g;
    g.field = field;
    g.sort = false;
    g.header = header;
    g.footer = QStringLiteral("Jumlah [Grup]");
    g.sums = sums;
    return g;
}

Column moneyColumn(const QString &title, const QString &field, double width)
{
    return fieldColumn(title, field, width, Format::Money);
}

Column quantityColumn(const QString &title, const QString &field, double width)
{
    return fieldColumn(title, field, width, Format::Quantity);
}

} // namespace analysis
