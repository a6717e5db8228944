/*
 * Lays a Report out into pages of positioned texts and lines, then paints, prints, saves or
 * reloads them. prepare() makes a Layouter, whose run() sorts the rows for grouping, turns each
 * band into a Block and places the blocks down the pages; page headers and footers are stamped
 * last, when the page count is known. The resulting PreparedReport is plain data in points, so PDF
 * and printer share one layout and drawing measures nothing again. A failure to write or print
 * leaves as ReportError, a stop by the user as core::Cancelled.
 */
#include "shell/ui/reportrenderer.h"

#include "shell/core/displaytext.h"
#include "shell/core/dminventory.h"
#include "shell/core/money.h"
#include "shell/core/progress.h"
#include "shell/core/seams.h"
#include "shell/core/shopprofile.h"
#include "shell/core/wholefile.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace reports {

namespace {

// Margins and column widths come in millimetres while the layout runs in points: 10 mm becomes
// about 28.35 points.
constexpr double PointsPerMm = 72.0 / 25.4;
// Texts are measured at this multiple of their size, so that the rounding of the font
// engine does not make a measured width differ from the printed one.
constexpr int MeasureScale = 16;
constexpr double CellPadding = 3.0;   // points at the left and right of a cell
constexpr double RowPadding = 1.0;    // points above and below a row
constexpr double GroupIndent = 6.0;   // points per group level
// Points left free between a signature's caption and its line, about 15 mm.
constexpr double SignatureSpace = 42.0;

QFont itemFont(int size, bool bold)
{
    // Pixel sizes in the painter's point coordinates keep one size on every device.
    QFont font(QStringLiteral("DejaVu Sans"));
    // Qt refuses a pixel size of zero or less.
    font.setPixelSize(std::max(1, size));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning and hinting the advances grow in step with the size, which measuring at
    // MeasureScale times the size relies on.
    font.setKerning(false);
    return font;
}

// Measures, shrinks, cuts and wraps texts in points. Both caches are keyed by size and boldness
// and live as long as the object; a Layouter holds one, so they last for one report.
class Metrics {
public:
    // A report's cells repeat their texts (dates, amounts, names) many times over: each is
    // measured once per font.
    double width(const QString &text, int size, bool bold)
    {
        QHash<QString, double> &known = m_widths[std::make_pair(size, bold)];
        const auto found = known.constFind(text);
        if (found != known.cend())
            return *found;
        const double w = fm(size, bold).horizontalAdvance(text) / MeasureScale;
        known.insert(text, w);
        return w;
    }
    // Rounded up to a tenth of a point: a height of 188 at 16 times the size is 11.75 points and
    // gives 11.8.
    double lineHeight(int size, bool bold = false) { return std::ceil(fm(size, bold).height() / MeasureScale * 10) / 10; }

    // A figure (an amount, a quantity, a count) is never cut: where it does not fit its width
    // it is drawn in a smaller font, step by step down to half the size, and at that size
    // whole even where it still does not fit. Other text is cut with an ellipsis.
    struct Fitted {
        QString text;
        int size;
    };
    Fitted fit(const QString &text, int size, bool bold, double width)
    {
        if (this->width(text, size, bold) <= width || text.isEmpty())
            return {text, size};
        // Takes an optional sign or bracket, an optional "Rp", then digits with dots, commas and
        // blanks, and a closing bracket or percent sign. "Rp 1.250.000", "(3.500)" and "12,5 %"
        // count as figures; "12 pcs" and "01/02/2024" do not and are cut.
        static const QRegularExpression figure(QStringLiteral("^[\\s(+-]*(Rp\\.?\\s*)?[0-9][0-9.,\\s]*[)%]?\\s*$"));
        if (!figure.match(text).hasMatch())
            return {elide(text, size, bold, width), size};
        // From size 9 the steps go 8, 7, 6, 5 and end at 4, since 9 / 2 is 4 in whole numbers.
        int s = size;
        while (s > std::max(1, size / 2) && this->width(text, s, bold) > width)
            --s;
        return {text, s};
    }

    QString elide(const QString &text, int size, bool bold, double width)
    {
        if (this->width(text, size, bold) <= width)
            return text;
        // The font is MeasureScale times larger, so the width must be too. A column narrower than
        // its padding gives a negative width, taken as zero.
        return fm(size, bold).elidedText(text, Qt::ElideRight, std::max(0.0, width) * MeasureScale);
    }

    // Greedy word wrap; a word longer than the width is broken where it must be.
    QStringList wrap(const QString &text, int size, bool bold, double width)
    {
        QStringList lines;
        // Every paragraph adds at least one line, so blank lines survive and an empty text gives
        // one empty line. Repeated blanks between words shrink to one.
        for (const QString &paragraph : displaytext::withLineBreaks(text).split(QLatin1Char('\n'))) {
            QString line;
            for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                if (this->width(candidate, size, bold) <= width) {
                    line = candidate;
                    continue;
                }
                if (!line.isEmpty())
                    lines << line;
                line = word;
                // Cuts off the longest beginning that fits. Since fit starts at 1, each turn takes
                // at least one character and the loop ends even when the width is zero or
                // negative. With room for four letters "ABCDEFGHIJ" gives "ABCD" and "EFGH", and
                // "IJ" stays in the line for the words that follow.
                while (line.size() > 1 && this->width(line, size, bold) > width) {
                    qsizetype fit = 1;
                    while (fit < line.size() && this->width(line.left(fit + 1), size, bold) <= width)
                        ++fit;
                    lines << line.left(fit);
                    line = line.mid(fit);
                }
            }
            lines << line;
        }
        return lines;
    }

private:
    // QFontMetricsF has no default constructor, hence find and emplace instead of the index
    // operator. A std::map keeps its elements in place, so the returned reference outlives later
    // insertions.
    const QFontMetricsF &fm(int size, bool bold)
    {
        const auto key = std::make_pair(size, bold);
        auto it = m_cache.find(key);
        if (it == m_cache.end())
            it = m_cache.emplace(key, QFontMetricsF(itemFont(size * MeasureScale, bold))).first;
        return it->second;
    }
    std::map<std::pair<int, bool>, QFontMetricsF> m_cache;
    std::map<std::pair<int, bool>, QHash<QString, double>> m_widths;
};

// A band of the report laid out from its own top; placed on a page as a whole.
struct Block {
    QList<PageItem> items;
    double height = 0;

    void text(ItemRole role, const QRectF &rect, const QString &text, int size, bool bold, int align)
    {
        // An empty text adds no item; the height of the block is set by the caller and does not
        // depend on it.
        if (!text.isEmpty())
            items.append({PageItem::Text, role, rect, text, size, bold, align});
    }
    // `text` in `rect`, fitted to its width (see Metrics::fit).
    void fitted(Metrics &metrics, ItemRole role, const QRectF &rect, const QString &text, int size, bool bold, int align)
    {
        const Metrics::Fitted f = metrics.fit(text, size, bold, rect.width());
        this->text(role, rect, f.text, f.size, bold, align);
    }
    void line(ItemRole role, double x1, double y, double x2)
    {
        // A rule is kept as a rectangle of no height; paintPage draws it from the top left to the
        // bottom right corner.
        items.append({PageItem::Line, role, QRectF(QPointF(x1, y), QPointF(x2, y)), QString(), 0, false, 0});
    }
    bool isEmpty() const { return items.isEmpty(); }
};

// The shop profile and the moment of printing, which every report may show.
QVariantHash standardVariables()
{
    QVariantHash v;
    // The clock is read once, so that date and time belong to the same moment. The keys are in
    // lower case because lookup() searches in lower case.
    const QDateTime now = seams::clock().now();
    v.insert(QStringLiteral("tglcetak"), now.date());
    v.insert(QStringLiteral("jamcetak"), now.time().toString(QStringLiteral("hh:mm:ss")));
    TDMInventory *dm = TDMInventory::instance();
    if (dm && dm->isConnected())
        v.insert(shopprofile::reportHeading(dm->db()));
    return v;
}

// Three-way comparison used both to sort the rows and to notice that a group ends, so the two
// agree on which keys are equal. Blank keys come first and equal one another. Two keys that both
// read as numbers compare by value: "9" comes before "10", and "007" equals "7". Other pairs
// compare as text without regard to case.
int compareKeys(const QVariant &a, const QVariant &b)
{
    const bool aBlank = a.isNull() || !a.isValid();
    const bool bBlank = b.isNull() || !b.isValid();
    if (aBlank || bBlank)
        return int(bBlank) - int(aBlank);
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber)
        return x < y ? -1 : (x > y ? 1 : 0);
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

// One layout of one report. The constructor settles what is the same for the whole run: groups,
// column positions, header and footer heights and the lower limit. run() then moves m_y down the
// last page of m_pages. The report is held by reference and must outlive the object, and run()
// adds to m_pages, so an object serves a single run.
class Layouter {
public:
    explicit Layouter(const Report &report);
    PreparedReport run(core::Progress *progress);

private:
    QVariant lookup(const QString &name) const;
    QString fill(const QString &text) const
    {
        return substitute(text, [this](const QString &name) { return lookup(name); });
    }
    QList<PageLine> visibleLines(const QList<PageLine> &lines);
    double lineHeight(bool bold = false) { return m_metrics.lineHeight(m_size, bold); }

    QVariant cellValue(const Column &column, const RowView &row) const
    {
        return column.value ? column.value(row) : row.value(column.field);
    }
    QVariant groupKey(const Group &group, const RowView &row) const
    {
        return group.key ? group.key(row) : row.value(group.field);
    }
    QString groupText(const Group &group, const QVariant &key) const
    {
        return group.text ? group.text(key) : variableText(key);
    }

    Block titleBlock();
    // One text per line of each column's cell, the cells side by side.
    Block cellsBlock(ItemRole role, const QList<QStringList> &cells, bool bold);
    Block columnHeaderBlock();
    Block rowBlock(const RowView &row);
    Block groupHeaderBlock(int level, const QString &text);
    Block sumsBlock(ItemRole role, const QString &label, const QStringList &sums, const QHash<QString, Money> &totals,
                    double indent);
    Block summaryBlock();
    Block notesBlock();
    Block signaturesBlock();
    Block pageLinesBlock(ItemRole role, const QList<PageLine> &lines);

    void place(const Block &block, double keep = 0);
    void append(const Block &block);
    static void appendTo(PreparedPage &page, const Block &block, double y);
    void startPage();
    void accumulate(QHash<QString, Money> &totals, const QStringList &sums, const RowView &row) const;
    void closeGroup(int level);

    const Report &m_report;
    Metrics m_metrics;
    int m_size;
    ReportData m_data;
    QList<Group> m_groups;
    QVariantHash m_standard;
    // Values that hold for the moment, such as the page number or the group's text. They are set
    // just before a band's texts are filled and win over other variables of the same name.
    QVariantHash m_local;
    QRectF m_paper;
    double m_left = 0;
    double m_right = 0;
    double m_top = 0;
    // The lowest point a band may reach before place() turns to a new page.
    double m_limit = 0;
    double m_headerHeight = 0;
    double m_footerHeight = 0;
    QList<PageLine> m_headerLines;
    QList<PageLine> m_footerLines;
    // Left edge and width of the columns in points, by the same index as the report's columns.
    QList<double> m_x;
    QList<double> m_w;
    double m_y = 0;
    // False while the current page holds nothing placed by place(); such a page takes the next
    // band whatever its height.
    bool m_bodyOnPage = false;
    QList<PreparedPage> m_pages;

    struct OpenGroup {
        QVariant key;
        QString text;
        int rows = 0;
        QHash<QString, Money> totals;
    };
    // The groups now open, outermost first: the index is the level in m_groups.
    QList<OpenGroup> m_open;
};

Layouter::Layouter(const Report &report)
    : m_report(report), m_size(report.fontSize()), m_data(report.data()), m_standard(standardVariables())
{
    // Later code reads the first and last column position without asking whether there is one.
    if (report.columns().isEmpty())
        throw ReportError(QStringLiteral("Laporan \"%1\" tidak mempunyai kolom").arg(report.title()));
    for (const Group &g : report.groups()) {
        // Levels count the groups kept here, so from now on they index m_groups and not the
        // report's own list.
        if (g.optional && !m_data.hasField(g.field))
            continue;
        m_groups.append(g);
    }
    // The full sheet without margins, since these are subtracted by hand below: A4 upright is 595
    // by 842 points.
    m_paper = QPageLayout(report.pageSize(), report.orientation(), QMarginsF()).fullRect(QPageLayout::Point);
    const QMarginsF margins = report.margins() * PointsPerMm;
    m_left = margins.left();
    m_right = m_paper.width() - margins.right();
    m_top = margins.top();

    // Columns: fixed widths as given, the rest shared by the columns without a width.
    const double available = m_right - m_left;
    double fixed = 0;
    int shared = 0;
    for (const Column &c : report.columns()) {
        fixed += c.width * PointsPerMm;
        shared += c.width <= 0 ? 1 : 0;
    }
    const double minimumShared = 15 * PointsPerMm;
    // A column without a width is promised 15 mm; where the fixed widths leave less than that,
    // they shrink together. With 190 mm available, 200 mm fixed and one shared column the scale is
    // (190 - 15) / 200 = 0.875, and the shared column gets the remaining 15 mm. With no shared
    // column the same 200 mm shrink to 190. Fixed widths that fit are not stretched.
    const double scale = fixed > 0 && fixed + shared * minimumShared > available
                             ? std::max(0.0, available - shared * minimumShared) / fixed
                             : 1.0;
    const double rest = shared > 0 ? std::max(0.0, available - fixed * scale) / shared : 0;
    double x = m_left;
    for (const Column &c : report.columns()) {
        const double w = c.width > 0 ? c.width * PointsPerMm * scale : rest;
        m_x << x;
        m_w << w;
        x += w;
    }

    m_local.insert(QStringLiteral("halaman"), 1);
    m_local.insert(QStringLiteral("jumlahhalaman"), 1);
    m_headerLines = visibleLines(report.pageHeader());
    m_footerLines = visibleLines(report.pageFooter());
    const double gap = 4;
    // The same line height as in pageLinesBlock(), so the room kept free here matches what is
    // stamped at the end.
    m_headerHeight = m_headerLines.isEmpty() ? 0 : m_headerLines.size() * lineHeight() + gap;
    m_footerHeight = m_footerLines.isEmpty() ? 0 : m_footerLines.size() * lineHeight() + gap;
    // A roll has no lower limit, so place() does not break it and the report stays on one long
    // page.
    m_limit = report.isRoll() ? std::numeric_limits<double>::infinity()
                              : m_paper.height() - margins.bottom() - m_footerHeight;
}

// The values of the moment come first, then the report's own variables, then the standard ones. A
// report can thus replace the print date or a shop heading but not the page number. An unknown
// name gives an invalid value.
QVariant Layouter::lookup(const QString &name) const
{
    const QString key = name.toLower();
    auto it = m_local.constFind(key);
    if (it != m_local.constEnd())
        return it.value();
    const QVariant own = m_report.variable(name);
    if (own.isValid())
        return own;
    it = m_standard.constFind(key);
    return it != m_standard.constEnd() ? it.value() : QVariant();
}

// Drops the lines whose three parts are blank once filled, such as those for shop data that is not
// there. It is decided once for the report, so the room for header and footer is the same on each
// page.
QList<PageLine> Layouter::visibleLines(const QList<PageLine> &lines)
{
    QList<PageLine> visible;
    for (const PageLine &l : lines) {
        if (!(fill(l.left).trimmed().isEmpty() && fill(l.center).trimmed().isEmpty() && fill(l.right).trimmed().isEmpty()))
            visible.append(l);
    }
    return visible;
}

Block Layouter::pageLinesBlock(ItemRole role, const QList<PageLine> &lines)
{
    Block b;
    const double lh = lineHeight();
    const double width = m_right - m_left;
    for (const PageLine &l : lines) {
        const QRectF rect(m_left, b.height, width, lh);
        b.fitted(m_metrics, role, rect, fill(l.left), m_size, false, Qt::AlignLeft);
        b.fitted(m_metrics, role, rect, fill(l.center), m_size, false, Qt::AlignHCenter);
        b.fitted(m_metrics, role, rect, fill(l.right), m_size, false, Qt::AlignRight);
        b.height += lh;
    }
    return b;
}

Block Layouter::titleBlock()
{
    Block b;
    const double width = m_right - m_left;
    // Each wrapped line becomes its own item. The title is set 5 above the report's font size and
    // the subtitles 1 above it: 14 and 10 for a size of 9.
    const auto centred = [&](ItemRole role, const QString &text, int size, bool bold) {
        for (const QString &line : m_metrics.wrap(fill(text), size, bold, width)) {
            const double lh = m_metrics.lineHeight(size, bold);
            b.text(role, QRectF(m_left, b.height, width, lh), line, size, bold, Qt::AlignHCenter);
            b.height += lh;
        }
    };
    if (!m_report.title().isEmpty())
        centred(ItemRole::Title, m_report.title(), m_size + 5, true);
    for (const QString &s : m_report.subtitles())
        centred(ItemRole::Header, s, m_size + 1, false);
    if (!m_report.headerFields().isEmpty()) {
        b.height += 4;
        double labelWidth = 0;
        for (const Field &f : m_report.headerFields())
            labelWidth = std::max(labelWidth, m_metrics.width(fill(f.label), m_size, false));
        // The widest label sets the column for all fields, so the colons stand below each other.
        // Half the width is the most it may take, which leaves room for the values; longer labels
        // are fitted.
        labelWidth = std::min(labelWidth, width / 2);
        const QString colon = QStringLiteral(" : ");
        const double colonWidth = m_metrics.width(colon, m_size, false);
        const double lh = lineHeight();
        for (const Field &f : m_report.headerFields()) {
            // A field without a label runs over the full width, with no colon.
            if (f.label.isEmpty()) {
                b.fitted(m_metrics, ItemRole::Header, QRectF(m_left, b.height, width, lh), fill(f.value), m_size, false,
                         Qt::AlignLeft);
            } else {
                const double valueX = labelWidth + colonWidth;
                b.fitted(m_metrics, ItemRole::Header, QRectF(m_left, b.height, labelWidth, lh), fill(f.label), m_size,
                         false, Qt::AlignLeft);
                b.text(ItemRole::Header, QRectF(m_left + labelWidth, b.height, colonWidth, lh), colon.trimmed(),
                       m_size, false, Qt::AlignHCenter);
                b.fitted(m_metrics, ItemRole::Header, QRectF(m_left + valueX, b.height, width - valueX, lh), fill(f.value),
                         m_size, false, Qt::AlignLeft);
            }
            b.height += lh;
        }
    }
    if (!b.isEmpty())
        b.height += 6;
    return b;
}

// The tallest cell sets the height of the band, and shorter ones stay at the top: three lines of
// 11.8 points make 37.4 with the padding. `cells` goes by column index and must not hold more
// entries than the report has columns.
Block Layouter::cellsBlock(ItemRole role, const QList<QStringList> &cells, bool bold)
{
    Block b;
    const double lh = lineHeight(bold);
    qsizetype lines = 1;
    for (int i = 0; i < cells.size(); ++i) {
        const int align = int(m_report.columns().at(i).alignment());
        for (int j = 0; j < cells.at(i).size(); ++j)
            b.fitted(m_metrics, role, QRectF(m_x.at(i) + CellPadding, RowPadding + j * lh, m_w.at(i) - 2 * CellPadding, lh),
                     cells.at(i).at(j), m_size, bold, align);
        lines = std::max(lines, cells.at(i).size());
    }
    b.height = lines * lh + 2 * RowPadding;
    return b;
}

Block Layouter::columnHeaderBlock()
{
    QList<QStringList> titles;
    // Wrapped in bold because cellsBlock() draws them in bold; measured in the normal weight, a
    // line could turn out too wide.
    for (int i = 0; i < m_report.columns().size(); ++i)
        titles << m_metrics.wrap(fill(m_report.columns().at(i).title), m_size, true, m_w.at(i) - 2 * CellPadding);
    Block b = cellsBlock(ItemRole::ColumnHeader, titles, true);
    b.line(ItemRole::ColumnHeader, m_x.first(), 0, m_x.last() + m_w.last());
    b.line(ItemRole::ColumnHeader, m_x.first(), b.height, m_x.last() + m_w.last());
    return b;
}

Block Layouter::rowBlock(const RowView &row)
{
    QList<QStringList> cells;
    for (int i = 0; i < m_report.columns().size(); ++i) {
        const Column &c = m_report.columns().at(i);
        const QString text = formatValue(cellValue(c, row), c.format, c.decimals);
        const double width = m_w.at(i) - 2 * CellPadding;
        // A column that does not wrap gives one line, which cellsBlock() shrinks if it is a figure
        // and otherwise cuts.
        cells << (c.wrap ? m_metrics.wrap(text, m_size, false, width) : QStringList{text});
    }
    return cellsBlock(ItemRole::Row, cells, false);
}

Block Layouter::groupHeaderBlock(int level, const QString &text)
{
    Block b;
    const double lh = lineHeight(true);
    // Each level moves the text 6 points to the right, and it may run across the columns up to the
    // table's right edge.
    const double x = m_x.first() + CellPadding + level * GroupIndent;
    const double width = m_x.last() + m_w.last() - x;
    b.fitted(m_metrics, ItemRole::GroupHeader, QRectF(x, 3 + RowPadding, width, lh), text, m_size, true, Qt::AlignLeft);
    b.height = 3 + lh + 2 * RowPadding;
    return b;
}

Block Layouter::sumsBlock(ItemRole role, const QString &label, const QStringList &sums,
                          const QHash<QString, Money> &totals, double indent)
{
    Block b;
    const double lh = lineHeight(true);
    const QList<Column> &columns = m_report.columns();
    // The first summed column ends the room for the label. It stays at the column count when
    // nothing is summed; the label then has the whole width and no figure is drawn.
    int first = int(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        if (sums.contains(columns.at(i).key())) {
            first = i;
            break;
        }
    }
    const double tableRight = m_x.last() + m_w.last();
    const double labelX = m_x.first() + CellPadding + indent;
    const double labelRight = first < columns.size() ? m_x.at(first) - CellPadding : tableRight - CellPadding;
    double y = RowPadding;
    if (!label.isEmpty()) {
        // A label too wide for the columns before the first sum gets a line of its own, and the
        // figures move one line down. This also happens when the very first column is summed, as
        // no room is left beside it.
        const bool own = m_metrics.width(label, m_size, true) > labelRight - labelX;
        const double width = own ? tableRight - labelX : labelRight - labelX;
        b.fitted(m_metrics, role, QRectF(labelX, y, width, lh), label, m_size, true, Qt::AlignLeft);
        if (own && first < columns.size())
            y += lh;
    }
    for (int i = first; i < columns.size(); ++i) {
        const Column &c = columns.at(i);
        if (!sums.contains(c.key()))
            continue;
        const Money sum = totals.value(c.key());
        // A money column is formatted from the Money value itself, other columns from a plain
        // number.
        const QVariant value = c.format == Format::Money ? QVariant::fromValue(sum) : QVariant(sum.toDouble());
        const double width = m_w.at(i) - 2 * CellPadding;
        // A sum is neither text nor date, so under such a column it is shown as a quantity.
        const Format shown = c.format == Format::Text || c.format == Format::Date ? Format::Quantity : c.format;
        b.fitted(m_metrics, role, QRectF(m_x.at(i) + CellPadding, y, width, lh), formatValue(value, shown, c.decimals),
                 m_size, true, int(c.alignment()));
    }
    b.height = y + lh + RowPadding;
    // The rule above the sums starts at the group's indent, so it shows the level that is being
    // closed.
    b.line(role, m_x.first() + indent, 0, tableRight);
    return b;
}

Block Layouter::summaryBlock()
{
    Block b;
    if (m_report.summary().isEmpty())
        return b;
    const double lh = lineHeight();
    double labelWidth = 0;
    // Values get at least 30 mm, so short amounts do not crowd the labels, and at most half the
    // width. The block is set from the right margin inwards: first the values, then the labels to
    // their left.
    double valueWidth = 30 * PointsPerMm;
    for (const Field &f : m_report.summary()) {
        labelWidth = std::max(labelWidth, m_metrics.width(fill(f.label), m_size, false));
        valueWidth = std::max(valueWidth, m_metrics.width(fill(f.value), m_size, true));
    }
    const double width = m_right - m_left;
    valueWidth = std::min(valueWidth, width / 2);
    labelWidth = std::min(labelWidth, width - valueWidth - CellPadding * 2);
    const double valueX = m_right - CellPadding - valueWidth;
    const double labelX = valueX - CellPadding * 2 - labelWidth;
    b.height = 4;
    for (const Field &f : m_report.summary()) {
        b.fitted(m_metrics, ItemRole::Summary, QRectF(labelX, b.height, labelWidth, lh), fill(f.label), m_size, false,
                 Qt::AlignLeft);
        b.fitted(m_metrics, ItemRole::Summary, QRectF(valueX, b.height, valueWidth, lh), fill(f.value), m_size, true,
                 Qt::AlignRight);
        b.height += lh;
    }
    return b;
}

// The notes form one block, which place() moves to the next page as a whole.
Block Layouter::notesBlock()
{
    Block b;
    const double lh = lineHeight();
    const double width = m_right - m_left;
    for (const QString &note : m_report.notes()) {
        for (const QString &line : m_metrics.wrap(fill(note), m_size, false, width)) {
            b.text(ItemRole::Summary, QRectF(m_left, 4 + b.height, width, lh), line, m_size, false, Qt::AlignLeft);
            b.height += lh;
        }
    }
    if (!b.isEmpty())
        b.height += 4;
    return b;
}

Block Layouter::signaturesBlock()
{
    Block b;
    const QStringList &captions = m_report.signatures();
    if (captions.isEmpty())
        return b;
    const double lh = lineHeight();
    // The width is shared evenly: three captions on 540 points get 180 each, with text and line
    // centred in it.
    const double width = (m_right - m_left) / captions.size();
    const QString blank = QStringLiteral("(____________________)");
    for (int i = 0; i < captions.size(); ++i) {
        const double x = m_left + i * width;
        b.fitted(m_metrics, ItemRole::Summary, QRectF(x, 8, width, lh), fill(captions.at(i)), m_size, false,
                 Qt::AlignHCenter);
        b.fitted(m_metrics, ItemRole::Summary, QRectF(x, 8 + lh + SignatureSpace, width, lh), blank, m_size, false,
                 Qt::AlignHCenter);
    }
    b.height = 8 + 2 * lh + SignatureSpace;
    return b;
}

void Layouter::appendTo(PreparedPage &page, const Block &block, double y)
{
    // The item is copied because the block stays unchanged. Only y is shifted: the x positions in
    // a block are already those of the page.
    for (PageItem item : block.items) {
        item.rect.translate(0, y);
        page.items.append(item);
    }
}

// Puts a block down without asking for room. startPage() needs this for the column headings:
// through place() they could start yet another page. A page must exist.
void Layouter::append(const Block &block)
{
    appendTo(m_pages.last(), block, m_y);
    m_y += block.height;
}

void Layouter::place(const Block &block, double keep)
{
    // A block without items takes no room, whatever its height says, so absent parts such as notes
    // or signatures need no test by the caller.
    if (block.isEmpty())
        return;
    // A band that does not fit goes to the next page, and so does one that must stay with
    // the band after it (a group header with its first row); a page holding nothing but its
    // headers keeps whatever comes, so an oversized band cannot loop.
    if (m_bodyOnPage && m_y + block.height + keep > m_limit)
        startPage();
    append(block);
    m_bodyOnPage = true;
}

void Layouter::startPage()
{
    m_pages.append(PreparedPage());
    // Leaves the page header's room free; its text is stamped at the end of run(). The column
    // headings are repeated on each new page.
    m_y = m_top + m_headerHeight;
    append(columnHeaderBlock());
    m_bodyOnPage = false;
}

void Layouter::accumulate(QHash<QString, Money> &totals, const QStringList &sums, const RowView &row) const
{
    for (const Column &c : m_report.columns()) {
        // Adds what the cell shows, calculated columns included, and keeps it under the column's
        // key, where sumsBlock() looks for it.
        if (sums.contains(c.key()))
            totals[c.key()] += Money::fromVariant(cellValue(c, row));
    }
}

void Layouter::closeGroup(int level)
{
    // Takes the innermost group, so `level` must be the last index of m_open. It leaves the list
    // even when the group has no footer to show.
    const OpenGroup open = m_open.takeLast();
    const Group &group = m_groups.at(level);
    if (group.footer.isEmpty() && group.sums.isEmpty())
        return;
    // These names hold for this footer and are removed afterwards, so that later bands do not pick
    // up the text or row count of a closed group.
    m_local.insert(QStringLiteral("grup"), open.text);
    m_local.insert(QStringLiteral("jumlahbaris"), open.rows);
    place(sumsBlock(ItemRole::GroupFooter, fill(group.footer), group.sums, open.totals, level * GroupIndent));
    m_local.remove(QStringLiteral("grup"));
    m_local.remove(QStringLiteral("jumlahbaris"));
}

PreparedReport Layouter::run(core::Progress *progress)
{
    // Groups need their rows together.
    QList<int> sortLevels;
    // A group that does not ask for sorting relies on the order in which the data came.
    for (int i = 0; i < m_groups.size(); ++i) {
        if (m_groups.at(i).sort)
            sortLevels << i;
    }
    if (!sortLevels.isEmpty()) {
        // The comparison looks rows up by their old index while m_data is being reordered, so it
        // needs a copy that stands still. Rows with equal keys keep their order, because the sort
        // is stable.
        const ReportData unsorted = m_data;
        m_data.stableSort([&](int a, int b) {
            const RowView ra(unsorted, a, 0);
            const RowView rb(unsorted, b, 0);
            for (int level : sortLevels) {
                const int c = compareKeys(groupKey(m_groups.at(level), ra), groupKey(m_groups.at(level), rb));
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
    }

    // The first page is set up here and not by startPage(), because its title block stands above
    // the column headings.
    m_pages.append(PreparedPage());
    m_y = m_top + m_headerHeight;
    place(titleBlock());
    append(columnHeaderBlock());

    QHash<QString, Money> grand;
    core::ProgressStage rows(progress, QStringLiteral("Menyusun halaman laporan"), m_data.rowCount(), QStringLiteral("baris"));
    for (int r = 0; r < m_data.rowCount(); ++r) {
        rows.tick();
        // The number passed to the row counts from 1 through the whole report, after sorting.
        const RowView row(m_data, r, r + 1);
        QList<QVariant> keys;
        for (const Group &g : m_groups)
            keys << groupKey(g, row);
        // Counts the outer groups that go on. With the keys A and 1 open, a row with A and 2 gives
        // 1: the second level closes and opens anew, the first continues. A change further out
        // closes the inner levels too, even where their keys are equal. On the first row nothing
        // is open and it stays 0.
        int changed = 0;
        while (changed < m_open.size() && compareKeys(m_open.at(changed).key, keys.at(changed)) == 0)
            ++changed;
        // Innermost first, so that subtotals come before the total of the group around them.
        while (m_open.size() > changed)
            closeGroup(int(m_open.size()) - 1);

        // Built before the headers are placed, because its height decides whether they may stay on
        // this page.
        const Block rowBand = rowBlock(row);
        QList<Block> headers;
        for (int level = changed; level < m_groups.size(); ++level) {
            const Group &g = m_groups.at(level);
            const QString text = groupText(g, keys.at(level));
            // Opened even without a header, since the footer still needs its totals and row count.
            m_open.append({keys.at(level), text, 0, {}});
            if (!g.header.isEmpty()) {
                m_local.insert(QStringLiteral("grup"), text);
                headers << groupHeaderBlock(level, fill(g.header));
                m_local.remove(QStringLiteral("grup"));
            }
        }
        for (int i = 0; i < headers.size(); ++i) {
            // A header must have room for the headers below it and the first row. With two headers
            // of 20 points and a row of 14, the first asks for 34 points beyond its own height and
            // the second for 14, so they move to the next page together.
            double keep = rowBand.height;
            for (int j = i + 1; j < headers.size(); ++j)
                keep += headers.at(j).height;
            place(headers.at(i), keep);
        }
        place(rowBand);
        // Counted after the old groups were closed above, so a footer does not include the row
        // that ended its group.
        for (int level = 0; level < m_open.size(); ++level) {
            m_open[level].rows += 1;
            accumulate(m_open[level].totals, m_groups.at(level).sums, row);
        }
        accumulate(grand, m_report.totals(), row);
    }
    while (!m_open.isEmpty())
        closeGroup(int(m_open.size()) - 1);

    if (m_report.hasTotals()) {
        // In the total's label the row count is that of the whole report.
        m_local.insert(QStringLiteral("jumlahbaris"), m_data.rowCount());
        place(sumsBlock(ItemRole::Total, fill(m_report.totalLabel()), m_report.totals(), grand, 0));
        m_local.remove(QStringLiteral("jumlahbaris"));
    }
    place(summaryBlock());
    place(notesBlock());
    place(signaturesBlock());

    PreparedReport out;
    out.title = fill(m_report.title());
    out.orientation = m_report.orientation();
    out.pageSize = m_report.pageSize();
    const double bottomMargin = m_report.margins().bottom() * PointsPerMm;
    if (m_report.isRoll()) {
        // The roll is cut to its content: where the last band ended, plus footer and bottom
        // margin. The width stays as it was.
        const double height = m_y + m_footerHeight + bottomMargin;
        out.pageSize = QPageSize(QSizeF(m_paper.width() / PointsPerMm, height / PointsPerMm), QPageSize::Millimeter,
                                 QString(), QPageSize::ExactMatch);
    }
    // The 4 points are the gap already counted in m_footerHeight; on a sheet the footer starts
    // that far below m_limit.
    const double footerTop = m_report.isRoll() ? m_y + 4 : m_paper.height() - bottomMargin - m_footerHeight + 4;
    const int count = int(m_pages.size());
    // The page count is known only now that the last band is placed, so headers and footers of all
    // pages are filled here, in the room kept free for them.
    m_local.insert(QStringLiteral("jumlahhalaman"), count);
    for (int i = 0; i < count; ++i) {
        m_local.insert(QStringLiteral("halaman"), i + 1);
        appendTo(m_pages[i], pageLinesBlock(ItemRole::PageHeader, m_headerLines), m_top);
        appendTo(m_pages[i], pageLinesBlock(ItemRole::PageFooter, m_footerLines), footerTop);
    }
    out.pages = m_pages;
    return out;
}

} // namespace

PreparedReport prepare(const Report &report, core::Progress *progress) { return Layouter(report).run(progress); }

// ---- prepared report ----------------------------------------------------------------------

QPageLayout PreparedReport::pageLayout() const { return QPageLayout(pageSize, orientation, QMarginsF()); }

QSizeF PreparedReport::pageSizePoints() const { return pageLayout().fullRect(QPageLayout::Point).size(); }

QString PreparedReport::pageText(int page) const
{
    if (page < 0 || page >= pages.size())
        return {};
    QList<const PageItem *> texts;
    for (const PageItem &item : pages.at(page).items) {
        if (item.kind == PageItem::Text)
            texts << &item;
    }
    // Tops are compared in tenths of a point: 99.98 and 100.02 both give 1000 and count as one
    // row.
    const auto row = [](const PageItem *i) { return std::lround(i->rect.top() * 10); };
    // The left, centre and right parts of a page line share one rectangle and so compare as equal;
    // the stable sort keeps them in that order.
    std::stable_sort(texts.begin(), texts.end(), [&](const PageItem *a, const PageItem *b) {
        return row(a) != row(b) ? row(a) < row(b) : a->rect.left() < b->rect.left();
    });
    QStringList lines;
    // A value no item has, so the first text starts a line and lines.last() has something to add
    // to.
    long current = std::numeric_limits<long>::min();
    for (const PageItem *item : texts) {
        if (row(item) != current) {
            lines << item->text;
            current = row(item);
        } else {
            lines.last() += QStringLiteral("  ") + item->text;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList PreparedReport::texts(int page, ItemRole role) const
{
    QStringList out;
    if (page < 0 || page >= pages.size())
        return out;
    for (const PageItem &item : pages.at(page).items) {
        if (item.kind == PageItem::Text && item.role == role)
            out << item.text;
    }
    return out;
}

namespace {
constexpr quint32 FileMagic = 0x56564C50;   // "VVLP"
// load() accepts this number alone: a change to what save() writes, or to its order, needs a new
// one.
constexpr quint16 FileVersion = 1;
} // namespace

void PreparedReport::save(const QString &path) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes how strings, rectangles and numbers are encoded, whichever Qt runs the program; load()
    // must set the same.
    out.setVersion(QDataStream::Qt_6_4);
    out << FileMagic << FileVersion << title << qint32(pageSize.id()) << pageSize.size(QPageSize::Millimeter)
        << qint32(orientation) << qint32(pages.size());
    for (const PreparedPage &page : pages) {
        out << qint32(page.items.size());
        for (const PageItem &i : page.items)
            out << quint8(i.kind) << quint8(i.role) << i.rect << i.text << qint32(i.fontSize) << i.bold << qint32(i.align);
    }
    // The file is touched only after the whole report has been encoded without error.
    if (out.status() != QDataStream::Ok || !wholefile::write(path, bytes))
        throw ReportError(QStringLiteral("File laporan tidak dapat ditulis: %1").arg(path));
}

PreparedReport PreparedReport::load(const QString &path)
{
    const ReportError unreadable(QStringLiteral("File laporan tidak dapat dibaca: %1").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (magic != FileMagic || version != FileVersion)
        throw unreadable;
    PreparedReport r;
    qint32 id = 0;
    QSizeF sizeMm;
    qint32 orientation = 0;
    qint32 pageCount = 0;
    in >> r.title >> id >> sizeMm >> orientation >> pageCount;
    // Checked before use: the id must lie within Qt's list of page sizes and the size in
    // millimetres must not be empty.
    if (in.status() != QDataStream::Ok || pageCount < 0 || id < 0 || id > QPageSize::LastPageSize || sizeMm.isEmpty())
        throw unreadable;
    // An exact match keeps Qt from replacing a custom size, such as that of a cut roll, by a
    // similar standard one.
    r.pageSize = id != QPageSize::Custom ? QPageSize(QPageSize::PageSizeId(id))
                                         : QPageSize(sizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    r.orientation = orientation == QPageLayout::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    for (qint32 p = 0; p < pageCount && in.status() == QDataStream::Ok; ++p) {
        PreparedPage page;
        qint32 items = 0;
        in >> items;
        // A count larger than the data ends at the first failed read, and the check after the
        // loops then refuses the file. A page whose count is negative stays empty.
        for (qint32 n = 0; n < items && in.status() == QDataStream::Ok; ++n) {
            PageItem i;
            quint8 kind = 0;
            quint8 role = 0;
            qint32 size = 0;
            qint32 align = 0;
            in >> kind >> role >> i.rect >> i.text >> size >> i.bold >> align;
            // Checked before the numbers become enum values. A kind added after Line or a role
            // added after PageFooter needs this limit moved.
            if (kind > PageItem::Line || role > quint8(ItemRole::PageFooter))
                throw unreadable;
            i.kind = PageItem::Kind(kind);
            i.role = ItemRole(role);
            i.fontSize = size;
            i.align = align;
            page.items.append(i);
        }
        r.pages.append(page);
    }
    if (in.status() != QDataStream::Ok)
        throw unreadable;
    return r;
}

// ---- devices ------------------------------------------------------------------------------

void paintPage(QPainter &painter, const PreparedReport &report, int page)
{
    if (page < 0 || page >= report.pages.size())
        return;
    // Expects a painter already scaled to points, as render() does; its pen and font are given
    // back unchanged.
    painter.save();
    painter.setPen(QPen(Qt::black, 0.5));
    for (const PageItem &item : report.pages.at(page).items) {
        if (item.kind == PageItem::Line) {
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            continue;
        }
        painter.setFont(itemFont(item.fontSize, item.bold));
        // The layout measured every text to fit; a little slack keeps rounding from cutting it.
        const QRectF rect = item.rect.adjusted(-1, 0, 1, 0);
        painter.drawText(rect, int(item.align) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, item.text);
    }
    painter.restore();
}

void render(const PreparedReport &report, QPagedPaintDevice &device, core::Progress *progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("Laporan tidak dapat dicetak"));
    // From points to the device's dots: at 600 dpi one point is 8.33 dots, so one layout has the
    // same size on every device.
    const double sx = device.logicalDpiX() / 72.0;
    const double sy = device.logicalDpiY() / 72.0;
    try {
        core::ProgressStage pages(progress, QStringLiteral("Mencetak halaman"), report.pageCount(), QStringLiteral("halaman"));
        for (int i = 0; i < report.pageCount(); ++i) {
            pages.tick();
            // The device starts with its first page open; a call before page 0 would put out an
            // empty one.
            if (i > 0)
                device.newPage();
            // Saved and restored for each page, or the scale would multiply from page to page.
            painter.save();
            painter.scale(sx, sy);
            paintPage(painter, report, i);
            painter.restore();
        }
    } catch (const core::Cancelled &) {
        // A print job stopped midway is taken back from the printer's queue where it can be.
        if (auto *printer = dynamic_cast<QPrinter *>(&device))
            printer->abort();
        painter.end();
        throw;
    }
    // The device's last pages, and a job's sending, happen here.
    if (!painter.end())
        throw ReportError(QStringLiteral("Laporan tidak dapat dicetak"));
}

namespace {

// Made in memory and written whole: a part of the report is no PDF of it, and an older file
// of the name stays as it was when anything fails or the user stops.
void writePdf(const PreparedReport &report, const QString &path, const QPageLayout &layout, core::Progress *progress)
{
    QByteArray bytes;
    // Writer and buffer end with this block, so the bytes are complete before they go to the file.
    // A stop by the user is not caught here and passes on with nothing written.
    try {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setTitle(report.title);
        writer.setCreator(seams::applicationTitle());
        render(report, writer, progress);
    } catch (const ReportError &) {
        // render() speaks of printing; here the message names the file instead.
        throw ReportError(QStringLiteral("File PDF tidak dapat ditulis: %1").arg(path));
    }
    if (QString why; !wholefile::write(path, bytes, &why))
        throw ReportError(QStringLiteral("File PDF tidak dapat ditulis: %1 (%2)").arg(path, why));
}

} // namespace

void writePdf(const PreparedReport &report, const QString &path, core::Progress *progress)
{
    writePdf(report, path, report.pageLayout(), progress);
}

namespace {

class DialogPrinterChooser final : public PrinterChooser {
public:
    bool choose(QPrinter &printer, bool ask, QWidget *parent) override
    {
        // Without a question the printer stays as print() set it up, but at least one must be
        // installed; otherwise print() returns false.
        if (!ask)
            return !QPrinterInfo::availablePrinters().isEmpty();
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

// Not owned: whoever installs a chooser keeps it alive until it is replaced. Null stands for the
// dialogs.
PrinterChooser *installedChooser = nullptr;

} // namespace

PrinterChooser &printerChooser()
{
    static DialogPrinterChooser dialogs;
    return installedChooser ? *installedChooser : dialogs;
}

void setPrinterChooser(PrinterChooser *chooser) { installedChooser = chooser; }

// False means that nothing was printed, because the report is empty or no printer was chosen.
// Failures are thrown, as is a stop by the user.
bool print(const PreparedReport &report, bool ask, QWidget *parent, core::Progress *progress)
{
    if (report.isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // The layout counts from the corner of the paper and contains the margins; otherwise the
    // printer's own margins would shift it.
    printer.setFullPage(true);
    printer.setDocName(report.title);
    // Set before the choice, so that a dialog starts from the report's paper and orientation.
    printer.setPageLayout(report.pageLayout());
    if (!printerChooser().choose(printer, ask, parent))
        return false;
    // Printed to a file from the print dialog: written as the preview saves one, so that a
    // full disk is told and an older file of the name stays.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Uses the printer's layout and not the report's, because the dialog may have changed it.
        writePdf(report, printer.outputFileName(), printer.pageLayout(), progress);
        return true;
    }
    render(report, printer, progress);
    return true;
}

} // namespace reports
