#include "shell/ui/widgethelpers.h"

#include "shell/core/listsort.h"

#include "shell/core/cellformat.h"
#include "shell/core/dminventory.h"
#include "shell/core/heldrows.h"
#include "shell/core/liststatement.h"
#include "shell/core/money.h"
#include "shell/core/seams.h"

#include "schema/schema.h"
#include "schema/sqlexec.h"

#include <QApplication>
#include <QBrush>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace ui {

void setColorRole(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette pal = widget->palette();
    pal.setColor(role, color);
    widget->setPalette(pal);
}

void fillBackground(QWidget *widget, const QColor &color)
{
    if (!color.isValid())
        return;
    widget->setAutoFillBackground(true);
    setColorRole(widget, QPalette::Window, color);
}

void setSelectionColor(QAbstractItemView *grid, const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Highlight, color);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    grid->setPalette(pal);
}

namespace {

// The field a column shows: known for rows of a statement; other models' columns are judged
// by their values alone.
QString fieldOf(const QModelIndex &index)
{
    if (const auto *rows = qobject_cast<const QSqlQueryModel *>(index.model()))
        return rows->record().fieldName(index.column());
    return {};
}

} // namespace

void GridCellDelegate::setFlagColumn(int column, bool flag)
{
    if (flag)
        m_flagColumns.insert(column);
    else
        m_flagColumns.remove(column);
}

bool GridCellDelegate::isFlag(int column, const QString &field) const
{
    return m_flagColumns.contains(column) || cellformat::isFlagColumn(field);
}

bool GridCellDelegate::showsCheckMark(const QModelIndex &index, bool *checked) const
{
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    if (checked)
        *checked = option.checkState == Qt::Checked;
    return option.features.testFlag(QStyleOptionViewItem::HasCheckIndicator);
}

QString GridCellDelegate::cellText(const QModelIndex &index) const
{
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option.text;
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Every cell paints through here: its column's field is looked up once.
    const QString field = fieldOf(index);
    if (isFlag(index.column(), field)) {
        // Stored as 0/1 (or a driver's true/false): a check mark, set or not.
        const QVariant value = index.data(Qt::DisplayRole);
        bool number = false;
        const double n = value.toString().trimmed().toDouble(&number);
        const bool set = number ? n != 0 : value.toBool();
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = set ? Qt::Checked : Qt::Unchecked;
        option->text.clear();
        return;
    }
    // The shop's form of the value; a null text where the grid's own form serves.
    const QString text = cellformat::cellText(field, index.data(Qt::DisplayRole));
    if (text.isNull())
        return;
    option->text = text;
    if (!index.data(Qt::TextAlignmentRole).isValid())
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

namespace {

// QTableView's own style option for its cells (initViewItemOption() is protected).
struct ViewOptions : QTableView {
    using QTableView::initViewItemOption;
};

// How long the text of a value is, in characters as the grid would show it, near enough to
// pick the cells worth measuring: a number by its digits, anything else by its text.
int textLength(const QVariant &value)
{
    const int type = value.typeId();
    if (type == QMetaType::QString || type == QMetaType::QByteArray || !value.canConvert<double>())
        return int(value.toString().size());
    const double v = value.toDouble();
    const double whole = std::floor(std::fabs(v));
    int digits = whole >= 1 ? int(std::log10(whole)) + 1 : 1;
    // Thousands separators, the sign, and two decimals where the value has a fraction.
    digits += (digits - 1) / 3 + (v < 0 ? 1 : 0) + (whole != std::fabs(v) ? 3 : 0);
    return digits;
}

// The value widths of the shown columns as last measured, kept on the grid until its rows
// change: a grid that is fitted again because it was resized measures nothing again.
class MeasuredValues : public QObject {
public:
    static MeasuredValues &of(QTableView *grid)
    {
        static const QString name = QStringLiteral("measuredColumnValues");
        auto *m = grid->findChild<MeasuredValues *>(name, Qt::FindDirectChildrenOnly);
        if (!m) {
            m = new MeasuredValues(grid);
            m->setObjectName(name);
        }
        if (m->m_model != grid->model() || m->m_delegate != grid->itemDelegate())
            m->watch(grid->model(), grid->itemDelegate());
        return *m;
    }

    // The width the values of the model column `column` need, as QTableView::sizeHintForColumn()
    // finds it, but with the cells measured through the delegate (the costly part: the style
    // lays each text out) limited to the rows in view and the few of the rows it looks at whose
    // text is longest. Every cell of a list of thousands of rows through the delegate took most
    // of the time of opening it.
    int width(const QTableView *grid, int column)
    {
        const auto found = m_widths.constFind(column);
        if (found != m_widths.cend())
            return *found;
        const int w = measure(grid, column);
        m_widths.insert(column, w);
        return w;
    }

private:
    using QObject::QObject;

    void watch(QAbstractItemModel *model, QAbstractItemDelegate *delegate)
    {
        if (m_model)
            m_model->disconnect(this);
        m_model = model;
        m_delegate = delegate;
        m_widths.clear();
        if (!model)
            return;
        const auto forget = [this] { m_widths.clear(); };
        connect(model, &QAbstractItemModel::modelReset, this, forget);
        connect(model, &QAbstractItemModel::layoutChanged, this, forget);
        connect(model, &QAbstractItemModel::rowsInserted, this, forget);
        connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
        connect(model, &QAbstractItemModel::columnsInserted, this, forget);
        connect(model, &QAbstractItemModel::columnsRemoved, this, forget);
        connect(model, &QAbstractItemModel::dataChanged, this, forget);
        connect(model, &QAbstractItemModel::headerDataChanged, this, forget);
    }

    static int measure(const QTableView *grid, int column)
    {
        const QAbstractItemModel *model = grid->model();
        const QHeaderView *rowsHeader = grid->verticalHeader();
        const int rows = model->rowCount(grid->rootIndex());
        // The rows QTableView looks at: those in view, then as many more (the header's
        // precision, 1000 by default) as lie around them.
        int top = std::max(0, rowsHeader->visualIndexAt(0));
        int bottom = rowsHeader->visualIndexAt(grid->viewport()->height());
        if (!grid->isVisible() || bottom < 0)
            bottom = rows - 1;
        const int precision = grid->horizontalHeader()->resizeContentsPrecision();
        const int looked = precision < 0 ? rows : std::min(rows, std::max(precision, bottom - top + 1));
        const int first = std::max(0, std::min(top, rows - looked));
        // Of those, every row in view and the longest texts are measured.
        constexpr int Longest = 16;
        QList<QPair<int, int>> lengths;   // (length, visual row)
        lengths.reserve(looked);
        QList<int> measured;
        const bool inView = grid->isVisible();
        for (int v = first; v < first + looked; ++v) {
            const int logical = rowsHeader->logicalIndex(v);
            if (rowsHeader->isSectionHidden(logical))
                continue;
            if (inView && v >= top && v <= bottom)
                measured << logical;
            else
                lengths.append({textLength(model->index(logical, column, grid->rootIndex()).data()), logical});
        }
        const auto longer = [](const QPair<int, int> &a, const QPair<int, int> &b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        };
        if (lengths.size() > Longest) {
            std::nth_element(lengths.begin(), lengths.begin() + Longest, lengths.end(), longer);
            lengths.resize(Longest);
        }
        for (const auto &l : std::as_const(lengths))
            measured << l.second;

        QStyleOptionViewItem option;
        (grid->*(&ViewOptions::initViewItemOption))(&option);
        int hint = 0;
        for (int logical : std::as_const(measured)) {
            const QModelIndex index = model->index(logical, column, grid->rootIndex());
            if (const QAbstractItemDelegate *delegate = grid->itemDelegateForIndex(index))
                hint = std::max(hint, delegate->sizeHint(option, index).width());
        }
        return grid->showGrid() ? hint + 1 : hint;
    }

    QPointer<QAbstractItemModel> m_model;
    QPointer<QAbstractItemDelegate> m_delegate;
    QHash<int, int> m_widths;
};

} // namespace

int titleWidth(const QHeaderView *header, const QString &title)
{
    const QFontMetrics metrics = header->fontMetrics();
    int widest = 0;
    for (const QString &line : title.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Both margins, and the sort mark's room that the style keeps beside the text.
    return widest + 2 * margin + header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) / 2 + 4;
}

namespace {

// Widens the sections of a grid's header that are narrower than their titles.
class TitleKeeper final : public QObject {
public:
    // A child of the header: it goes with the header, before a grid's own model (made after
    // the header) is cleared on the way out.
    explicit TitleKeeper(QTableView *grid) : QObject(grid->horizontalHeader()), m_grid(grid)
    {
        QHeaderView *header = grid->horizontalHeader();
        connect(header, &QHeaderView::sectionCountChanged, this, &TitleKeeper::widen);
        connect(header, &QHeaderView::sectionResized, this, [this](int, int, int) {
            // A drag of the user's is left as it is.
            if (QApplication::mouseButtons() == Qt::NoButton)
                widen();
        });
        watch(grid->model());
        grid->installEventFilter(this);
        widen();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_grid && event->type() == QEvent::Show) {
            // A grid given another model since.
            watch(m_grid->model());
            widen();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QAbstractItemModel *model)
    {
        if (!model || model == m_model)
            return;
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        connect(model, &QAbstractItemModel::headerDataChanged, this, &TitleKeeper::widen);
        connect(model, &QAbstractItemModel::modelReset, this, &TitleKeeper::widen);
        connect(model, &QAbstractItemModel::layoutChanged, this, &TitleKeeper::widen);
        connect(model, &QAbstractItemModel::columnsInserted, this, &TitleKeeper::widen);
    }

    void widen()
    {
        if (m_busy || !m_grid->model())
            return;
        m_busy = true;
        QAbstractItemModel *model = m_grid->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            if (title.contains(QLatin1Char('|')))
                model->setHeaderData(c, Qt::Horizontal, columnTitle(title));
        }
        QHeaderView *header = m_grid->horizontalHeader();
        const bool wraps = (int(header->defaultAlignment()) & int(Qt::TextWordWrap)) != 0;
        // A stretched column is as wide as the grid leaves it: the grid is kept wide enough.
        int width = 0;
        bool stretchCut = false;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            QString title = m_grid->model()->headerData(c, Qt::Horizontal).toString();
            if (wraps)
                title.replace(QLatin1Char(' '), QLatin1Char('\n'));
            const int needed = titleWidth(header, title);
            if (header->sectionResizeMode(c) == QHeaderView::Stretch) {
                stretchCut = stretchCut || header->sectionSize(c) < needed;
                width += needed;
                continue;
            }
            if (header->sectionResizeMode(c) == QHeaderView::Interactive && header->sectionSize(c) < needed)
                header->resizeSection(c, needed);
            width += header->sectionSize(c);
        }
        // Worked out again each time, from the widths the columns have now: a grid measured
        // before its columns were fitted would otherwise keep the width of its first sizes.
        if (m_ownMinimum < 0 || m_grid->minimumWidth() != m_ownMinimum)
            m_otherMinimum = m_grid->minimumWidth();
        int minimum = m_otherMinimum;
        if (stretchCut) {
            width += 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
            if (m_grid->verticalHeader()->isVisible())
                width += m_grid->verticalHeader()->width();
            minimum = std::max(minimum, width);
        }
        m_ownMinimum = minimum;
        m_grid->setMinimumWidth(minimum);
        m_busy = false;
    }

    QTableView *m_grid;
    QPointer<QAbstractItemModel> m_model;
    bool m_busy = false;
    int m_otherMinimum = 0;  // the grid's minimum width as others set it
    int m_ownMinimum = -1;   // the minimum width this keeper set last
};

} // namespace

int cellWidth(const QAbstractItemView *grid, const QString &text)
{
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return grid->fontMetrics().horizontalAdvance(text) + 2 * margin + 6;
}

int amountColumnWidth(const QAbstractItemView *grid, int decimals)
{
    // The largest amount the money type holds has as many digits as any stored one; the
    // digits of a grid's font are as wide as each other.
    const Money widest = Money::fromUnits(Money::max().units() - Money::max().units() % 100);
    return cellWidth(grid, widest.toDisplay(decimals));
}

int figureColumnWidth(const QAbstractItemView *grid, Money largest, int decimals)
{
    // Cut below the decimals shown, so that rounding adds no digit.
    const Money widest = Money::fromUnits(largest.units() - largest.units() % 100);
    return cellWidth(grid, QLatin1Char('-') + widest.toDisplay(decimals));
}

void widenAmountColumns(QTableView *grid, const QList<int> &columns, int decimals)
{
    QHeaderView *header = grid->horizontalHeader();
    const int width = amountColumnWidth(grid, decimals);
    for (const int c : columns)
        if (c >= 0 && c < header->count() && header->sectionSize(c) < width)
            header->resizeSection(c, width);
}

void keepAmountsWhole(QTableView *grid, const QList<int> &columns, int decimals)
{
    const auto widen = [grid, columns, decimals] { widenAmountColumns(grid, columns, decimals); };
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionCountChanged, grid, widen);
    widen();
}

void keepTitlesWhole(QTableView *grid)
{
    static const char *const kept = "titlesKeptWhole";
    if (grid->property(kept).toBool())
        return;
    grid->setProperty(kept, true);
    new TitleKeeper(grid);
}

void fitColumns(QTableView *grid, int stretch)
{
    QHeaderView *header = grid->horizontalHeader();
    const QAbstractItemModel *model = grid->model();
    if (!model)
        return;
    // A title is measured and drawn on its lines, never elided to one.
    header->setTextElideMode(Qt::ElideNone);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setMinimumHeight(0);
    const QFontMetrics metrics = header->fontMetrics();
    struct Need {
        int logical;
        QString title;
        int pad;     // what the header adds around a title: margins, room for a sort mark
        int whole;   // the title on its own lines, and the values
        int narrow;  // the title broken between its words, and the values
    };
    MeasuredValues &measured = MeasuredValues::of(grid);
    QList<Need> needs;
    int whole = 0;
    int titleLines = 1;
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (header->isSectionHidden(c))
            continue;
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        const QStringList lines = title.split(QLatin1Char('\n'));
        titleLines = std::max(titleLines, int(lines.size()));
        int lineWidth = 0;
        int wordWidth = 0;
        for (const QString &line : lines) {
            lineWidth = std::max(lineWidth, metrics.horizontalAdvance(line));
            for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                wordWidth = std::max(wordWidth, metrics.horizontalAdvance(word));
        }
        const int pad = std::max(0, header->sectionSizeHint(c) - lineWidth);
        const int values = measured.width(grid, c);
        const int narrow = std::max(values, wordWidth + pad);
        // The stretched column takes what is left: its title on one line where everything
        // fits, else only its longest word, its title wrapped in the room the others leave.
        const Need n{c, title, pad, std::max(values, lineWidth + pad), narrow};
        needs << n;
        whole += n.whole;
    }
    const bool wrap = whole > grid->viewport()->width();
    if (wrap)
        header->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(int(Qt::TextWordWrap)));
    int others = 0;
    for (const Need &n : std::as_const(needs))
        if (n.logical != stretch)
            others += wrap ? n.narrow : n.whole;
    int lines = titleLines;
    for (const Need &n : std::as_const(needs)) {
        header->setSectionResizeMode(n.logical, QHeaderView::Interactive);
        const int width = wrap ? n.narrow : n.whole;
        header->resizeSection(n.logical, width);
        if (wrap) {
            const int room = n.logical == stretch ? std::max(width, grid->viewport()->width() - others) : width;
            const int height = metrics.boundingRect(QRect(0, 0, std::max(1, room - n.pad), 10000), Qt::TextWordWrap, n.title).height();
            lines = std::max(lines, (height + metrics.lineSpacing() - 1) / metrics.lineSpacing());
        }
    }
    if (lines > titleLines)
        header->setMinimumHeight(header->sizeHint().height() + (lines - titleLines) * metrics.lineSpacing());
    if (stretch >= 0 && stretch < header->count() && !header->isSectionHidden(stretch))
        header->setSectionResizeMode(stretch, QHeaderView::Stretch);
}

QTableView *rowGrid(QWidget *parent, const char *name, QAbstractItemModel *model)
{
    auto *grid = new QTableView(parent);
    grid->setItemDelegate(new GridCellDelegate(grid));
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    keepTitlesWhole(grid);
    return grid;
}

void fillModel(QSqlQueryModel *model, QSqlQuery &&query)
{
    model->setQuery(heldrows::hold(std::move(query)));
    while (model->canFetchMore())
        model->fetchMore();
}

bool openModel(QSqlQueryModel *model, const BoundStatement &statement)
{
    const TDMInventory *dm = TDMInventory::instance();
    if (!dm || statement.sql.isEmpty()) {
        model->clear();
        return false;
    }
    try {
        fillModel(model, schema::execForwardOnly(dm->db(), statement.sql, statement.values));
        return true;
    } catch (const schema::DbError &e) {
        model->clear();
        seams::error(e.message());
        return false;
    }
}

QString columnTitle(QString title) { return title.replace(QLatin1Char('|'), QLatin1Char('\n')); }

void showColumns(QTableView *grid, QSqlQueryModel *model, const QList<QPair<QString, QString>> &columns)
{
    const QSqlRecord rec = model->record();
    for (int c = 0; c < rec.count(); ++c) {
        bool listed = false;
        for (const auto &[field, title] : columns) {
            if (field.compare(rec.fieldName(c), Qt::CaseInsensitive) == 0) {
                model->setHeaderData(c, Qt::Horizontal, columnTitle(title));
                listed = true;
            }
        }
        grid->setColumnHidden(c, !listed);
    }
}

void showSortMarks(QTableView *grid, QAbstractItemModel *model, const ListSort &sort)
{
    const int marked = sort.markedColumn();
    for (int c = 0; c < model->columnCount(); ++c)
        model->setHeaderData(c, Qt::Horizontal, c == marked ? QVariant(QBrush(Qt::blue)) : QVariant(), Qt::ForegroundRole);
    QHeaderView *h = grid->horizontalHeader();
    h->setSortIndicatorShown(marked >= 0);
    if (marked >= 0)
        h->setSortIndicator(marked, sort.mark(marked) == ListSort::Mark::Up ? Qt::AscendingOrder : Qt::DescendingOrder);
}

QMenu *popupMenu(QWidget *owner, QWidget *target, const char *name)
{
    auto *menu = new QMenu(owner);
    menu->setObjectName(QString::fromLatin1(name));
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(target, &QWidget::customContextMenuRequested, menu, [menu, target](const QPoint &pos) {
        auto *view = qobject_cast<QAbstractItemView *>(target);
        menu->popup((view ? view->viewport() : target)->mapToGlobal(pos));
    });
    return menu;
}

QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// --- Fitting the screen, finding a field ---------------------------------------------------

FittingScrollArea::FittingScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

QSize FittingScrollArea::sizeHint() const
{
    const int f = 2 * frameWidth();
    QSize s(f, f);
    if (widget())
        s += widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
    return s;
}

WholeLinesLabel::WholeLinesLabel(QWidget *parent) : QLabel(parent) { setWordWrap(true); }

QSize WholeLinesLabel::minimumSizeHint() const
{
    QSize s = QLabel::minimumSizeHint();
    if (wordWrap() && !text().isEmpty())
        s.setHeight(std::max(s.height(), heightForWidth(width())));
    return s;
}

void WholeLinesLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Another width breaks the lines elsewhere: the layout asks again.
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}

namespace {

// The frame the window manager has put around `window`, asked of the window system: the
// widget's own frame geometry is brought up to date only when the window moves, and a window
// the manager frames where it already was does not move.
QMargins frameOf(const QWidget *window)
{
    if (const QWindow *handle = window->windowHandle(); handle && window->isVisible())
        return handle->frameMargins();
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Fits the window once more when its window manager has put the frame around it: the first
// fit, made before the window was on the screen, could only guess the frame, and the window
// manager may have placed the window itself (a title bar above the screen's top). Ends with
// that fit; a screen without a window manager never shows a frame, and the watch ends once the
// window has been active.
class FrameWatch final : public QObject {
public:
    explicit FrameWatch(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("frameWatch"));
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            break;
        default:
            return false;
        }
        const bool framed = !frameOf(m_window).isNull();
        if (framed || event->type() == QEvent::WindowActivate) {
            m_window->removeEventFilter(this);
            deleteLater();
            if (framed)
                QTimer::singleShot(0, m_window, [window = QPointer<QWidget>(m_window)] {
                    if (window && window->isVisible())
                        fitToScreen(window);
                });
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void fitToScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect inner = window->geometry();
    QMargins frame = frameOf(window);
    // A window manager tells its frame only once the window is on the screen: until then
    // allow for a title bar and borders, and fit again when the frame is there.
    if (frame.isNull()) {
        frame = QMargins(4, 32, 4, 4);
        if (!window->findChild<QObject *>(QStringLiteral("frameWatch"), Qt::FindDirectChildrenOnly))
            new FrameWatch(window);
    }
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    // The size the window was given (its designed size) is kept where it is larger than what
    // its layout asks: a dialog around a list asks only for a small list.
    const QSize size = window->sizeHint().expandedTo(window->size()).boundedTo(room).expandedTo(window->minimumSize());
    const QPoint centre = inner.center();
    // Centred where it was, then pushed inside the free area; placed by its inside, whose
    // position does not depend on what the widget last heard of its frame.
    QRect placed(QPoint(), size + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    placed.moveCenter(centre);
    placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() - placed.width() + 1)));
    placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() - placed.height() + 1)));
    window->setGeometry(QRect(placed.topLeft() + QPoint(frame.left(), frame.top()), size));
}

int lineEditWidth(const QLineEdit *edit, int textWidth)
{
    // The style option QLineEdit gives itself (its own initStyleOption() is not public).
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = edit->textMargins();
    // As QLineEdit measures itself: 2 pixels inside either side, and the cursor.
    const int inner = textWidth + 2 * 2 + margins.left() + margins.right() + 1;
    return edit->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit->fontMetrics().height()), edit)
        .width();
}

void focusField(QWidget *field)
{
    if (!field)
        return;
    bool switched = false;
    for (QWidget *w = field; w && !w->isWindow(); w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!stack || stack->currentWidget() == w)
            continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
        switched = true;
    }
    // A page just brought forward gets its geometry from a pending layout request.
    if (switched)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The whole field, not only its cursor as ensureWidgetVisible() sees an edit.
    for (QWidget *w = field->parentWidget(); w; w = w->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(w);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(field))
            continue;
        const QPoint centre = field->mapTo(area->widget(), field->rect().center());
        area->ensureVisible(centre.x(), centre.y(), field->width() / 2 + 4, field->height() / 2 + 4);
    }
    field->setFocus(Qt::OtherFocusReason);
}

QString fieldCaption(const QWidget *field)
{
    const auto clean = [](QString text) {
        text.remove(QLatin1Char('&'));
        text = text.trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        return text.trimmed();
    };
    if (!field->accessibleName().isEmpty())
        return field->accessibleName();
    for (const QLabel *label : field->window()->findChildren<QLabel *>())
        if (label->buddy() == field && !clean(label->text()).isEmpty())
            return clean(label->text());
    // A form row whose field is a layout holding the field (a box with its button).
    if (const QWidget *parent = field->parentWidget()) {
        for (const QFormLayout *form : parent->findChildren<QFormLayout *>()) {
            for (int row = 0; row < form->rowCount(); ++row) {
                QLayoutItem *item = form->itemAt(row, QFormLayout::FieldRole);
                const QLayout *inside = item ? item->layout() : nullptr;
                if (!inside || inside->indexOf(field) < 0)
                    continue;
                if (QLayoutItem *l = form->itemAt(row, QFormLayout::LabelRole))
                    if (const auto *label = qobject_cast<const QLabel *>(l->widget()))
                        return clean(label->text());
            }
        }
    }
    return field->objectName();
}

} // namespace ui

void ui::limitToColumn(QLineEdit *edit, const QString &table, const QString &column)
{
    const int length = schema::textLength(table, column);
    if (edit && length > 0)
        edit->setMaxLength(length);
}
