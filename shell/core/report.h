#pragma once
// A printed report described in code: title, header fields, columns over rows of data, groups
// with sub-totals, grand totals, a closing block and the page header and footer. No window is
// involved; `reports::prepare` (reportrenderer.h) lays it out into pages.
//
// Texts may hold variables in square brackets ("[NamaToko]", "[Periode]"): the caller's own
// (`setVariable`, `setVariableResolver`), the shop profile, and the page numbers. A variable
// that nothing answers stays in the text as written, so a misspelt name shows on paper.

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

class QAbstractItemModel;
class QSqlQuery;

namespace reports {

// Raised for a report that cannot be found, prepared, written or printed; the message is
// meant for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The rows a report runs over, read once when the caller hands them over. Field names are
// matched without regard to letter case, as the stored column names are.
class ReportData {
public:
    ReportData() = default;
    ReportData(QStringList fields, QList<QVariantList> rows);
    // Every row of the query, from the first (the query must be a select that has run).
    static ReportData fromQuery(QSqlQuery &query);
    // The rows of a model as it shows them (sorted or filtered through a proxy); field names
    // are the column names of the SQL model underneath, else the horizontal headers.
    static ReportData fromModel(QAbstractItemModel &model);

    const QStringList &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const;   // -1 when there is no such field
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    int rowCount() const { return int(m_rows.size()); }
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString &field) const { return value(row, fieldIndex(field)); }
    const QVariantList &row(int row) const { return m_rows.at(row); }
    void appendRow(QVariantList row) { m_rows.append(std::move(row)); }
    // Reorders the rows; rows that compare equal keep their order.
    void stableSort(const std::function<bool(int a, int b)> &less);

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
};

// One row while the report is being laid out.
class RowView {
public:
    RowView(const ReportData &data, int row, int number) : m_data(data), m_row(row), m_number(number) {}
    QVariant value(const QString &field) const { return m_data.value(m_row, field); }
    // 1 for the first row printed, counted over the whole report.
    int number() const { return m_number; }

private:
    const ReportData &m_data;
    int m_row;
    int m_number;
};

using ValueFunction = std::function<QVariant(const RowView &)>;

enum class Format {
    Text,
    Integer,   // whole number with "." between thousands
    Quantity,  // number with "." between thousands and up to four decimals after ",", no trailing zeros
    Money,     // Money::toDisplay with the column's decimals
    Date,      // "dd-MM-yyyy"
};

// A value as the report prints it in the given format; null and empty values print empty.
QString formatValue(const QVariant &value, Format format, int decimals = 0);

struct Column {
    QString id;            // name used by sub-totals and totals; the field when empty
    QString title;
    QString field;         // source field of the data, unless `value` is set
    ValueFunction value;   // computed value
    double width = 0;      // millimetres; 0 shares the width that the others leave
    Format format = Format::Text;
    int decimals = 0;
    Qt::Alignment align = {};   // left for text and dates, right for numbers when unset
    bool wrap = false;          // long texts wrap onto more lines instead of being cut

    QString key() const { return id.isEmpty() ? field : id; }
    Qt::Alignment alignment() const;
};

// A column showing a field of the data.
Column fieldColumn(const QString &title, const QString &field, double width = 0, Format format = Format::Text);
// A column that numbers the rows 1, 2, 3 ...
Column rowNumberColumn(const QString &title = QStringLiteral("No"), double width = 10);

struct Group {
    QString field;          // the rows are grouped by this field ...
    ValueFunction key;      // ... or by this computed value (which may read `field`)
    // Text of a group value in the header and footer ("[Grup]"); the value itself when unset.
    std::function<QString(const QVariant &)> text;
    QString header = QStringLiteral("[Grup]");   // empty: no header line
    // Label of the sub-total line; "[Grup]" and "[JumlahBaris]" (rows of the group) may be used.
    // With no footer text and no sums there is no sub-total line.
    QString footer;
    QStringList sums;       // column keys summed in the sub-total line
    bool sort = true;       // rows are put in order of the key first (stable); else a group breaks on every change
    bool optional = false;  // skipped when the data has no `field` (one layout serving several tables)
};

// A label and a value printed as "label : value"; an empty label prints the value alone.
struct Field {
    QString label;
    QString value;
};

// A line of the page header or footer: three texts at the left, centre and right.
struct PageLine {
    QString left;
    QString center;
    QString right;
};

class Report {
public:
    Report() = default;
    explicit Report(QString title) : m_title(std::move(title)) {}

    // Paper. A4 portrait with 10 mm margins unless set. A roll (receipt printer) has a
    // width only: the report becomes one page as long as its content.
    void setPage(const QPageSize &size, QPageLayout::Orientation orientation = QPageLayout::Portrait);
    void setRoll(double widthMm);
    void setMargins(const QMarginsF &millimetres) { m_margins = millimetres; }
    const QPageSize &pageSize() const { return m_pageSize; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    bool isRoll() const { return m_roll; }
    const QMarginsF &margins() const { return m_margins; }

    void setFontSize(int points) { m_fontSize = points; }
    int fontSize() const { return m_fontSize; }

    // Printed once, at the top of the first page.
    void setTitle(const QString &title) { m_title = title; }
    const QString &title() const { return m_title; }
    void addSubtitle(const QString &line) { m_subtitles << line; }
    const QStringList &subtitles() const { return m_subtitles; }
    void addHeaderField(const QString &label, const QString &value) { m_headerFields.append({label, value}); }
    void addHeaderLine(const QString &line) { m_headerFields.append({QString(), line}); }
    const QList<Field> &headerFields() const { return m_headerFields; }

    // Printed on every page.
    void addPageHeader(const PageLine &line) { m_pageHeader.append(line); }
    void setPageFooter(QList<PageLine> lines) { m_pageFooter = std::move(lines); }
    const QList<PageLine> &pageHeader() const { return m_pageHeader; }
    const QList<PageLine> &pageFooter() const { return m_pageFooter; }
    // Shop name, address and telephone at the left and the print date at the right.
    void addShopPageHeader();

    void addColumn(Column column) { m_columns.append(std::move(column)); }
    const QList<Column> &columns() const { return m_columns; }
    void addGroup(Group group) { m_groups.append(std::move(group)); }
    const QList<Group> &groups() const { return m_groups; }

    // The grand-total line after the last row; "[JumlahBaris]" is the number of rows.
    void setTotals(const QString &label, const QStringList &sums)
    {
        m_totalLabel = label;
        m_totals = sums;
        m_hasTotals = true;
    }
    bool hasTotals() const { return m_hasTotals; }
    const QString &totalLabel() const { return m_totalLabel; }
    const QStringList &totals() const { return m_totals; }

    // The closing block after the totals: label/value lines aligned at the right, free
    // lines (wrapped to the page width) and signature captions side by side.
    void addSummaryField(const QString &label, const QString &value) { m_summary.append({label, value}); }
    void addNote(const QString &line) { m_notes << line; }
    void setSignatures(const QStringList &captions) { m_signatures = captions; }
    const QList<Field> &summary() const { return m_summary; }
    const QStringList &notes() const { return m_notes; }
    const QStringList &signatures() const { return m_signatures; }

    void setData(ReportData data) { m_data = std::move(data); }
    const ReportData &data() const { return m_data; }

    // Variables, looked up without regard to letter case; the caller's values come first,
    // then the resolver (the "get value" callback of a report screen).
    void setVariable(const QString &name, const QVariant &value);
    void setVariableResolver(std::function<QVariant(const QString &name)> resolver) { m_resolver = std::move(resolver); }
    // Invalid when neither a value nor the resolver answers.
    QVariant variable(const QString &name) const;

private:
    QPageSize m_pageSize{QPageSize::A4};
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    bool m_roll = false;
    QMarginsF m_margins{10, 10, 10, 10};
    int m_fontSize = 9;
    QString m_title;
    QStringList m_subtitles;
    QList<Field> m_headerFields;
    QList<PageLine> m_pageHeader;
    QList<PageLine> m_pageFooter{{QString(), QString(), QStringLiteral("Halaman [Halaman] dari [JumlahHalaman]")}};
    QList<Column> m_columns;
    QList<Group> m_groups;
    bool m_hasTotals = false;
    QString m_totalLabel;
    QStringList m_totals;
    QList<Field> m_summary;
    QStringList m_notes;
    QStringList m_signatures;
    ReportData m_data;
    QVariantHash m_variables;   // keys in lower case
    std::function<QVariant(const QString &)> m_resolver;
};

// Replaces every "[name]" whose `lookup` answers with a valid value (formatted as the report
// prints values: dates "dd-MM-yyyy", money and numbers in Indonesian form).
QString substitute(const QString &text, const std::function<QVariant(const QString &)> &lookup);
// A variable's value as text.
QString variableText(const QVariant &value);

} // namespace reports
