/*
 * Builds one ranking window for each kind of document, with a grid and a query model for every key
 * the kind's form lists. A refresh runs the grids in turn, while a click on a column title runs
 * that grid alone again in the clicked order. Both go through run(), which puts the statement
 * together from the payment type and period set at that moment. Failures travel back as text,
 * empty for success, and are shown once the wait cursor is gone.
 */
#include "reports/ui/frmrangking.h"

#include "shell/core/progress.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

using analysis::RankingKey;

namespace {

QList<std::pair<QString, QString>> titled(analysis::RankingKind kind, RankingKey key)
{
    QList<std::pair<QString, QString>> out;
    for (const analysis::RankingColumn &c : analysis::rankingColumns(kind, key))
        out.append({c.field, c.title});
    return out;
}

} // namespace

TfrmRangking::TfrmRangking(analysis::RankingKind kind, QWidget *parent)
    : TAnalysisForm(analysis::rankingForm(kind).objectName, analysis::rankingForm(kind).refreshCaption, false, parent),
      m_kind(kind)
{
    const analysis::RankingForm &form = analysis::rankingForm(kind);
    rg1 = new QGroupBox(topBar());
    rg1->setObjectName(QStringLiteral("rg1"));
    auto *typeBox = new QHBoxLayout(rg1);
    typeBox->setContentsMargins(4, 0, 4, 0);
    m_types = new QButtonGroup(this);
    // The button id is the caption's index, and paymentType() casts it straight to the enum, so
    // the captions have to stay in the order of the PaymentType values.
    for (int i = 0; i < analysis::paymentTypeCaptions().size(); ++i) {
        auto *b = new QRadioButton(analysis::paymentTypeCaptions().at(i), rg1);
        b->setObjectName(QStringLiteral("rg1_%1").arg(i));
        m_types->addButton(b, i);
        typeBox->addWidget(b);
    }
    // checkedId() is -1 while no button is checked, so one is checked from the start.
    m_types->button(0)->setChecked(true);
    qobject_cast<QHBoxLayout *>(topBar()->layout())->insertWidget(6, rg1);
    rg1->setVisible(form.paymentFilter);

    for (RankingKey key : form.keys) {
        auto *model = new QSqlQueryModel(this);
        m_queries.insert(key, model);
        QTableView *g = analysisui::grid(this, analysis::rankingGridName(key), model);
        g->horizontalHeader()->setSectionsClickable(true);
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, key](int c) { titleClick(key, c); });
        // The cancelled form's refresh is on every grid; the others' on the item grid.
        if (key == RankingKey::Item || kind == analysis::RankingKind::Voids)
            popupOn(g);
        m_grids.insert(key, g);
    }

    // The item grid over the category and supplier grids at the left; the others at the right.
    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *leftSplit = new QSplitter(Qt::Vertical, split);
    leftSplit->addWidget(m_grids.value(RankingKey::Item));
    auto *below = new QSplitter(Qt::Horizontal, leftSplit);
    below->addWidget(m_grids.value(RankingKey::Category));
    below->addWidget(m_grids.value(RankingKey::Supplier));
    auto *rightSplit = new QSplitter(Qt::Vertical, split);
    for (RankingKey key : {RankingKey::Customer, RankingKey::Operator, RankingKey::Tax}) {
        if (QTableView *g = m_grids.value(key))
            rightSplit->addWidget(g);
    }
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    body()->addWidget(split);
}

// The buttons count only where they are shown; a kind without the payment filter gets All,
// whatever is checked.
analysis::PaymentType TfrmRangking::paymentType() const
{
    return analysis::rankingForm(m_kind).paymentFilter ? analysis::PaymentType(m_types->checkedId()) : analysis::PaymentType::All;
}

QString TfrmRangking::run(RankingKey key, const QString &orderField, bool descending)
{
    QTableView *g = m_grids.value(key);
    const QString failed = analysisui::open(
        m_queries.value(key), analysis::rankingStatement(m_kind, key, paymentType(), period(), orderField, descending));
    // The columns are set up again only when the query opened; after a failure they are not
    // touched here.
    if (failed.isEmpty())
        analysisui::showColumns(g, titled(m_kind, key));
    return failed;
}

void TfrmRangking::mniE1Click()
{
    QStringList failures;
    // The block below ends the wait cursor and the progress before a message is shown, so the
    // outcome is carried out of it in stopped and failures.
    bool stopped = false;
    {
        const ui::WaitCursor wait;
        const QList<RankingKey> keys = analysis::rankingForm(m_kind).keys;
        const std::unique_ptr<core::Progress> progress = seams::startProgress(QStringLiteral("Top Rangking"));
        try {
            // Each grid is one grouped query over the period's lines; between them the
            // window stays alive and the user may stop (the grids not yet read stay as they were).
            core::ProgressStage grids(progress.get(), QStringLiteral("Menghitung peringkat"), keys.size(), QStringLiteral("grid"));
            for (RankingKey key : keys) {
                grids.check();
                const QString failed = run(key);
                if (!failed.isEmpty())
                    failures << failed;
                grids.set(grids.done() + 1);
            }
        } catch (const core::Cancelled &) {
            stopped = true;
        }
    }
    if (stopped)
        seams::info(core::StoppedText, QStringLiteral("Informasi"));
    // One message for the grids that could not load; the others show their rows.
    if (!failures.isEmpty())
        seams::error(failures.join(QLatin1Char('\n')));
}

void TfrmRangking::titleClick(RankingKey key, int column)
{
    QTableView *g = m_grids.value(key);
    // fieldName() is empty for a column outside the result, as when no query has been opened yet,
    // and the click then does nothing.
    const QString field = m_queries.value(key)->record().fieldName(column);
    if (field.isEmpty())
        return;
    QHeaderView *h = g->horizontalHeader();
    // Descending on the first click, then alternating; the other titles lose their marker.
    const auto last = m_sort.value(key);
    // Example with a field qty: without an entry last is (empty, false), which gives descending;
    // after that (qty, true) gives ascending and (qty, false) descending again.
    const bool descending = !(last.first == field && last.second);
    QString failed;
    {
        const ui::WaitCursor wait;
        failed = run(key, field, descending);
    }
    // The sort is remembered only after success, so a click that failed is tried in the same
    // direction the next time.
    if (!failed.isEmpty()) {
        seams::error(failed);
        return;
    }
    m_sort.insert(key, {field, descending});
    // Looked up by name in the new result, since the position in the old one need not hold.
    const int shown = m_queries.value(key)->record().indexOf(field);
    h->setSortIndicatorShown(true);
    h->setSortIndicator(shown, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void registerRankingWindows()
{
    // kind is captured by value because the function may be called long after the loop variable is
    // gone.
    for (analysis::RankingKind kind : analysis::rankingKinds())
        windows::registerWindow(analysis::rankingForm(kind).formClass,
                                [kind](QWidget *parent) -> QWidget * { return new TfrmRangking(kind, parent); });
}
