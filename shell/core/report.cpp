/*
 * Holds the data side of a report: rows copied out of a query or model, values turned into text,
 * and the page, header and variable settings. The copies are independent of their source, so later
 * sorting touches neither query nor model. Values become text by a column's format or, for
 * variables, by their own type. Bracketed names in a text are replaced through a lookup function,
 * for which a report's own variables and its resolver can serve.
 */
#include "shell/core/report.h"

#include "shell/core/cellformat.h"
#include "shell/core/money.h"

#include <QSizeF>
#include <QAbstractProxyModel>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <algorithm>
#include <numeric>

namespace reports {

// ---- data ---------------------------------------------------------------------------------

ReportData::ReportData(QStringList fields, QList<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

ReportData ReportData::fromQuery(QSqlQuery &query)
{
    if (!query.isActive() || !query.isSelect())
        throw ReportError(QStringLiteral("Data laporan belum dibuka"));
    const QSqlRecord record = query.record();
    QStringList fields;
    for (int i = 0; i < record.count(); ++i)
        fields << record.fieldName(i);
    ReportData data(fields, {});
    // A forward-only query cannot go back, so one already on a row is read from that row onwards:
    // standing on the third row, the first two are left out. Any other query is rewound.
    const bool fromStart = !(query.isForwardOnly() && query.at() != QSql::BeforeFirstRow);
    for (bool ok = fromStart ? query.first() : query.isValid(); ok; ok = query.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row << query.value(i);
        data.appendRow(std::move(row));
    }
    return data;
}

ReportData ReportData::fromModel(QAbstractItemModel &model)
{
    // An SQL model hands its rows out in portions; the report wants all of them.
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    // Proxies are peeled off only to find the SQL model beneath, whose record knows the real field
    // names.
    const QAbstractItemModel *source = &model;
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(source))
        source = proxy->sourceModel();
    const auto *sql = qobject_cast<const QSqlQueryModel *>(source);
    const int columns = model.columnCount();
    QStringList fields;
    for (int c = 0; c < columns; ++c) {
        // Equal column counts are the only test, so a proxy must keep the SQL model's column order
        // for the names to fit. Otherwise the header titles serve as field names.
        if (sql && sql->columnCount() == columns)
            fields << sql->record().fieldName(c);
        else
            fields << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    ReportData data(fields, {});
    // Read through the given model, not its source, so a proxy's filter and sorting hold; EditRole
    // gives the value and not its display text.
    for (int r = 0; r < model.rowCount(); ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << model.data(model.index(r, c), Qt::EditRole);
        data.appendRow(std::move(row));
    }
    return data;
}

// With duplicate names the first wins. The -1 for an unknown name may go straight into value(),
// which answers it with an invalid value.
int ReportData::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ReportData::value(int row, int field) const
{
    if (row < 0 || row >= m_rows.size() || field < 0)
        return {};
    const QVariantList &values = m_rows.at(row);
    // A row may be shorter than the field list; its missing cells are invalid values.
    return field < values.size() ? values.at(field) : QVariant();
}

void ReportData::stableSort(const std::function<bool(int, int)> &less)
{
    // Row numbers are sorted instead of rows, because `less` looks its rows up by number and
    // m_rows must stand still meanwhile. Keys B, A, B give the order 1, 0, 2: the two B rows keep
    // their sequence.
    QList<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    QList<QVariantList> sorted;
    sorted.reserve(m_rows.size());
    for (int i : order)
        sorted.append(m_rows.at(i));
    m_rows = std::move(sorted);
}

// ---- formats ------------------------------------------------------------------------------

namespace {

bool isBlank(const QVariant &value)
{
    // Zero is not blank, nor is a text of spaces.
    return !value.isValid() || value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

QDate toDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString();
    // Only the first ten characters count, so "2024-03-07T10:15:00" gives 7 March 2024. Text in
    // another order gives an invalid date, which formatValue() answers by showing the text
    // unchanged.
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return date;
}

QString quantityText(double value)
{
    QString text = Money::fromDouble(value).toDisplay(4);
    // "12,5000" becomes "12,5"; "3,0000" becomes "3," and then loses its comma too. This relies on
    // the decimals being there: a bare "100" would be cut to "1".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    // A tiny negative value rounded to "-0,0000" would otherwise keep its sign.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

QString formatValue(const QVariant &value, Format format, int decimals)
{
    if (isBlank(value))
        return {};
    switch (format) {
    case Format::Text:
        // Dates go through variableText() to be shown day first, as toString() would give the ISO
        // form.
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            return variableText(value);
        return value.toString();
    case Format::Integer:
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        return Money::fromRupiah(qint64(std::llround(value.toDouble()))).toDisplay();
    case Format::Quantity:
        return quantityText(value.toDouble());
    case Format::Money:
        // The only format that heeds `decimals`.
        return Money::fromVariant(value).toDisplay(decimals);
    case Format::Date: {
        const QDate date = toDate(value);
        return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : value.toString();
    }
    }
    return value.toString();
}

QString variableText(const QVariant &value)
{
    if (isBlank(value))
        return {};
    // Tested apart from the switch, since a registered type's id is not a constant usable as a
    // case label.
    if (value.userType() == qMetaTypeId<Money>())
        return value.value<Money>().toDisplay();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return formatValue(value, Format::Integer);
    case QMetaType::Double:
    case QMetaType::Float:
        return formatValue(value, Format::Quantity);
    default:
        return value.toString();
    }
}

namespace {

// A year variable as its digits; a null text for any other variable or value.
QString yearText(const QString &name, const QVariant &value)
{
    // Keeps 2024 as "2024", whatever the Integer format would add to a number. A value such as
    // "2024/2025" is no number, so it gives a null text and variableText() writes it.
    if (!cellformat::isYearField(name) || isBlank(value))
        return {};
    bool ok = false;
    const qint64 year = value.toString().trimmed().toLongLong(&ok);
    return ok ? QString::number(year) : QString();
}

} // namespace

QString substitute(const QString &text, const std::function<QVariant(const QString &)> &lookup)
{
    // A name needs at least one character and holds no bracket: "[]" stays plain text, and in
    // "[[Kota]]" only the inner pair is replaced.
    static const QRegularExpression variable(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    QString out;
    qsizetype last = 0;
    auto it = variable.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // `last` is the end of the previous match. In "Kota: [Kota]!" the match spans 6 to 12, so
        // "Kota: " is copied first and "!" after the loop. Inserted values are not searched again,
        // so brackets inside them stay.
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString name = m.captured(1).trimmed();
        const QVariant value = lookup(name);
        // Invalid means unknown, and the placeholder stays visible with its brackets; a valid but
        // blank value leaves nothing in its place.
        if (!value.isValid())
            out += m.captured(0);
        else if (const QString year = yearText(name, value); !year.isNull())
            out += year;
        else
            out += variableText(value);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// ---- columns and report -------------------------------------------------------------------

Qt::Alignment Column::alignment() const
{
    // Vertical flags are dropped; an alignment without a horizontal part falls back to the
    // format's side.
    if (align & Qt::AlignHorizontal_Mask)
        return align & Qt::AlignHorizontal_Mask;
    const bool number = format == Format::Integer || format == Format::Quantity || format == Format::Money;
    return number ? Qt::AlignRight : Qt::AlignLeft;
}

Column fieldColumn(const QString &title, const QString &field, double width, Format format)
{
    Column c;
    c.title = title;
    c.field = field;
    c.width = width;
    c.format = format;
    return c;
}

Column rowNumberColumn(const QString &title, double width)
{
    Column c;
    c.id = QStringLiteral("#no");
    c.title = title;
    c.width = width;
    c.format = Format::Integer;
    // Computed from the row view, so the column needs no field in the data.
    c.value = [](const RowView &row) { return QVariant(row.number()); };
    return c;
}

void Report::setPage(const QPageSize &size, QPageLayout::Orientation orientation)
{
    m_pageSize = size;
    m_orientation = orientation;
    // Needed when the report was set to a roll before.
    m_roll = false;
}

void Report::setRoll(double widthMm)
{
    // The height is only a placeholder: the prepared page takes the length of its content.
    m_pageSize = QPageSize(QSizeF(widthMm, widthMm), QPageSize::Millimeter);
    m_orientation = QPageLayout::Portrait;
    m_roll = true;
}

void Report::addShopPageHeader()
{
    // The bracketed names follow substitute()'s pattern; empty strings hold the place of unused
    // cells.
    addPageHeader({QStringLiteral("[NamaToko]"), QString(), QStringLiteral("Tanggal Cetak: [TglCetak]")});
    addPageHeader({QStringLiteral("[AlamatToko]"), QString(), QString()});
    addPageHeader({QStringLiteral("[Alamat2]"), QString(), QString()});
    addPageHeader({QStringLiteral("[NoTelp]"), QString(), QString()});
}

// Names are stored in lower case, so "NamaToko" and "namatoko" are one variable and the later
// value wins.
void Report::setVariable(const QString &name, const QVariant &value) { m_variables.insert(name.toLower(), value); }

QVariant Report::variable(const QString &name) const
{
    const auto it = m_variables.constFind(name.toLower());
    // A variable set without a value becomes an empty string, which substitute() writes as
    // nothing; an invalid result would leave the placeholder standing.
    if (it != m_variables.constEnd())
        return it.value().isValid() ? it.value() : QVariant(QString());
    // Asked only for names not set here, and given the name as written, not in lower case.
    return m_resolver ? m_resolver(name) : QVariant();
}

} // namespace reports
