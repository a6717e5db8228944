/*
 * Lets the user pick a date range and shows query results in uniformly drawn grids. The radio
 * buttons and the tree all write into the same two date pickers, and period() reads them back, so
 * the range has a single source. The handlers here only set dates; refreshing is left to
 * mniE1Click of the derived form. For a grid, open() fills the model first and showColumns() comes
 * after it, because it looks the columns up in the model's record.
 */
#include "reports/ui/analysisform.h"

#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/periods.h"
#include "shell/core/seams.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/periodtree.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

TAnalysisForm::TAnalysisForm(const QString &objectName, const QString &refreshCaption, bool refillOnShow, QWidget *parent)
    : QWidget(parent), m_refillOnShow(refillOnShow)
{
    setObjectName(objectName);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *left = new QVBoxLayout;
    m_top = new QWidget(this);
    auto *top = new QHBoxLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    const ui::PeriodHeader header = ui::addPeriodHeader(m_top, top);
    dtpTanggal1 = header.from;
    dtpTanggal2 = header.to;
    rb1 = header.today;
    rb2 = header.thisMonth;
    top->addStretch();
    left->addWidget(m_top);
    m_body = new QVBoxLayout;
    left->addLayout(m_body, 1);
    outer->addLayout(left, 1);

    // The tree folds to a narrow strip at the right edge; it starts folded.
    const ui::FoldingTree fold = ui::addFoldingTree(this, outer);
    btnFold = fold.button;
    FoldPanel1 = fold.panel;
    tv1 = fold.tree;

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    mniE1 = pm1->addAction(refreshCaption);
    mniE1->setObjectName(QStringLiteral("mniE1"));
    // mniE1Click is pure virtual here; the call is dispatched when the item is triggered, so the
    // derived form's version runs.
    connect(mniE1, &QAction::triggered, this, &TAnalysisForm::mniE1Click);
    connect(rb1, &QRadioButton::clicked, this, &TAnalysisForm::rb1Click);
    connect(rb2, &QRadioButton::clicked, this, &TAnalysisForm::rb2Click);
    // This signal also fires when code changes the current node, not only on a click, so resetting
    // the tree can pass through tv1Change too.
    connect(tv1, &QTreeWidget::currentItemChanged, this, &TAnalysisForm::tv1Change);
}

void TAnalysisForm::popupOn(QAbstractScrollArea *grid)
{
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position relative to its viewport, not to its frame and headers,
    // so the viewport has to do the mapping or the menu opens offset.
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint &at) { pm1->popup(grid->viewport()->mapToGlobal(at)); });
}

analysis::Period TAnalysisForm::period() const { return {dtpTanggal1->date(), dtpTanggal2->date()}; }

void TAnalysisForm::showEvent(QShowEvent *event)
{
    // The first show fills the pickers in either mode. Later shows keep the user's dates unless
    // the form asked for a refill, and the filling is done before the base class handles the
    // event.
    if (m_refillOnShow || !m_filled)
        FormShow();
    m_filled = true;
    QWidget::showEvent(event);
}

void TAnalysisForm::FormShow() { ui::resetPeriodPicker(tv1, dtpTanggal1, dtpTanggal2); }

void TAnalysisForm::rb1Click() { ui::pickToday(dtpTanggal1, dtpTanggal2); }

void TAnalysisForm::rb2Click() { ui::pickThisMonth(dtpTanggal1, dtpTanggal2); }

void TAnalysisForm::tv1Change() { ui::setPeriodFromNode(tv1->currentItem(), dtpTanggal1, dtpTanggal2); }

namespace analysisui {

QString open(QSqlQueryModel *model, const BoundStatement &statement)
{
    try {
        model->setQuery(liststatement::run(TDMInventory::mainDb(), statement.sql, statement.values));
    } catch (const schema::DbError &e) {
        // Emptying the model keeps rows of an earlier period from standing under the newly chosen
        // dates.
        model->clear();
        return e.message();
    }
    // setQuery does not throw; an error the query carries is found only in lastError, so this path
    // is needed beside the catch. The message is taken before clear(), which resets the model's
    // error.
    if (model->lastError().isValid()) {
        const QString message = schema::DbError::from(model->lastError()).message();
        model->clear();
        return message;
    }
    // The model loads rows in batches when the driver cannot report a result size. Fetching to the
    // end makes its row count the full one.
    while (model->canFetchMore())
        model->fetchMore();
    return {};
}

QString cellText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = value.toDouble();
        // Less than half a cent from a whole number counts as whole: 1500000.0 gives "1.500.000"
        // and 2.004 gives "2", while 1234.5 gives "1.234,50".
        const bool whole = std::abs(v - std::round(v)) < 0.005;
        return QLocale(QLocale::Indonesian).toString(v, 'f', whole ? 0 : 2);
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QLocale(QLocale::Indonesian).toString(value.toLongLong());
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return value.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    default: break;
    }
    return value.toString();
}

} // namespace analysisui

namespace {

class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The view's locale is ignored on purpose of uniformity: cellText formats with its own,
    // whatever the system setting.
    QString displayText(const QVariant &value, const QLocale &) const override { return analysisui::cellText(value); }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Alignment follows the type of the value itself, not the column, so a null cell or a text
        // keeps the default alignment.
        const int type = index.data().typeId();
        if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong)
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

} // namespace

namespace analysisui {

QTableView *grid(QWidget *parent, const QString &name, QSqlQueryModel *model)
{
    auto *g = new QTableView(parent);
    g->setObjectName(name);
    g->setModel(model);
    // A view does not take ownership of its delegate; the parent given here makes it go with the
    // grid.
    g->setItemDelegate(new CellDelegate(g));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->setVisible(false);
    return g;
}

void showColumns(QTableView *view, const QList<std::pair<QString, QString>> &columns)
{
    auto *model = qobject_cast<QSqlQueryModel *>(view->model());
    const QSqlRecord rec = model->record();
    QHeaderView *h = view->horizontalHeader();
    // All columns are hidden first, so a result column that is not listed stays out of sight.
    for (int c = 0; c < rec.count(); ++c)
        view->setColumnHidden(c, true);
    int visual = 0;
    for (const auto &[field, title] : columns) {
        const int logical = rec.indexOf(field);
        // A listed field the result lacks is skipped without using up a position, so the next one
        // closes the gap.
        if (logical < 0)
            continue;
        view->setColumnHidden(logical, false);
        model->setHeaderData(logical, Qt::Horizontal, QString(title).replace(QLatin1Char('|'), QLatin1Char('\n')));
        // Each move shifts other sections, so the present position is looked up anew. With result
        // columns a, b, c and the list c, a: c moves from 2 to 0, giving c, a, b; a then already
        // sits at 1, and b is hidden.
        h->moveSection(h->visualIndex(logical), visual++);
    }
}

} // namespace analysisui
