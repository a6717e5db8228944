/*
 * Draws two bar charts of one kind of turnover, per year and per month of a chosen year, each on
 * its own button. A press reads the bars from the database into m_years or m_months, and draw()
 * rebuilds the whole chart from that list: series, axes and the amounts written over the bars. The
 * amounts are plain text items of the chart, found again through the data they carry, so
 * placeLabels() must run after the axes are attached and again whenever the plot area changes. A
 * failed read empties the list and the chart before the message is shown.
 */
#include "reports/ui/frmgrafik.h"

#include "shell/core/cellformat.h"
#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/periods.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/windowcontext.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

TfrmGrafik::TfrmGrafik(analysis::ChartKind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    const analysis::ChartForm &form = analysis::chartForm(kind);
    setObjectName(form.objectName);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(2, 2, 2, 2);
    // Both views are built here so that both get the resize connection. Their charts have no
    // series yet, which placeLabels() has to allow for.
    const auto chart = [this](const char *name) {
        auto *view = new QChartView(new QChart, this);
        view->setObjectName(QString::fromLatin1(name));
        view->setRenderHint(QPainter::Antialiasing);
        view->chart()->legend()->setAlignment(Qt::AlignRight);
        // The bars' labels follow the bars when the chart is resized.
        connect(view->chart(), &QChart::plotAreaChanged, this, [this, view] { placeLabels(view); });
        return view;
    };
    auto *yearBar = new QHBoxLayout;
    btn1 = new QPushButton(form.yearButton, this);
    btn1->setObjectName(QStringLiteral("btn1"));
    yearBar->addWidget(btn1);
    yearBar->addStretch();
    box->addLayout(yearBar);
    DBChart2 = chart("DBChart2");
    box->addWidget(DBChart2, 1);
    auto *monthBar = new QHBoxLayout;
    btn2 = new QPushButton(form.monthButton, this);
    btn2->setObjectName(QStringLiteral("btn2"));
    edtYearku2 = new QSpinBox(this);
    edtYearku2->setObjectName(QStringLiteral("edtYearku2"));
    edtYearku2->setRange(0, 9999);
    monthBar->addWidget(btn2);
    monthBar->addWidget(edtYearku2);
    monthBar->addStretch();
    box->addLayout(monthBar);
    DBChart1 = chart("DBChart1");
    // The month chart keeps its height along the bottom where the screen allows.
    DBChart1->setMinimumHeight(200);
    DBChart1->setMaximumHeight(386);
    box->addWidget(DBChart1, 1);
    connect(btn1, &QPushButton::clicked, this, &TfrmGrafik::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TfrmGrafik::btn2Click);
}

void TfrmGrafik::showEvent(QShowEvent *event)
{
    FormShow();
    QWidget::showEvent(event);
}

// Runs at each show event, so a year typed earlier gives way to the profile's year when the window
// is shown again. On a database error the spin box keeps the value it had.
void TfrmGrafik::FormShow()
{
    try {
        edtYearku2->setValue(analysis::profileYear(*TDMInventory::instance()));
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

// The wait cursor lives only in the inner block, so it is gone before the chart is drawn and
// before an error message waits for the user. The failure text is carried out of the block for
// that reason.
void TfrmGrafik::btn1Click()
{
    QString failed;
    {
        const ui::WaitCursor wait;
        try {
            m_years = analysis::yearBars(*TDMInventory::instance(), m_kind);
        } catch (const schema::DbError &e) {
            // Cleared so that yearBars() agrees with the chart, which is then drawn empty instead
            // of keeping the bars of an earlier press.
            m_years.clear();
            failed = e.message();
        }
    }
    draw(DBChart2, m_years, true);
    if (!failed.isEmpty())
        seams::error(failed);
}

// Same course as btn1Click(), but for the year standing in edtYearku2 at the moment of the press.
// A later change of the year leaves the chart alone until the button is pressed again.
void TfrmGrafik::btn2Click()
{
    QString failed;
    {
        const ui::WaitCursor wait;
        try {
            m_months = analysis::monthBars(*TDMInventory::instance(), m_kind, edtYearku2->value());
        } catch (const schema::DbError &e) {
            m_months.clear();
            failed = e.message();
        }
    }
    draw(DBChart1, m_months, false);
    if (!failed.isEmpty())
        seams::error(failed);
}

namespace {

// The caption of a bar on its category axis: the year, or the month's name.
QString categoryOf(const analysis::ChartBar &bar, bool years)
{
    // Months count from 1 and the list of names from 0, so month 1 takes entry 0. A number without
    // a name in the list is shown as the number itself.
    return years ? QString::number(bar.x) : periods::monthNames().value(bar.x - 1, QString::number(bar.x));
}

// The percentage as the shop writes it ("75 %").
QString shareText(double percent) { return QLocale(QLocale::Indonesian).toString(percent, 'f', 0) + QStringLiteral(" %"); }

} // namespace

// Rebuilds the chart from nothing, so it can be called any number of times and with an empty list.
// The bar's position in the list is its category, its set and its label's place alike; the three
// loops must keep the same order.
void TfrmGrafik::draw(QChartView *view, const QList<analysis::ChartBar> &bars, bool withShares)
{
    QChart *chart = view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes()) {
        // removeAxis() hands the axis back to the caller, so it has to be deleted here or each
        // redraw would leave the old axes behind.
        chart->removeAxis(axis);
        delete axis;
    }
    // The labels belong to the chart and not to the series, so removeAllSeries() leaves them;
    // without this the old amounts would stand among the new bars.
    qDeleteAll(labelsOf(view));
    // Each bar in its own colour over its own category: a set per bar, holding its amount in
    // its category only (the stacked form draws the empty places as nothing).
    auto *series = new QStackedBarSeries;
    QStringList categories;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const analysis::ChartBar &bar = bars.at(i);
        const QString category = categoryOf(bar, withShares);
        categories << category;
        const QString mark = withShares ? category + QStringLiteral(" : ") + shareText(bar.percent) : category;
        auto *set = new QBarSet(QStringLiteral("%1  %2").arg(mark, cellformat::moneyText(bar.total)));
        // The legend text also holds the amount, so the mark is kept apart for marks() to return:
        // "2022 : 25 %" out of "2022 : 25 %  3.000.000".
        set->setProperty("mark", mark);
        // Three bars of 10, 20 and 30 become the sets (10, 0, 0), (0, 20, 0) and (0, 0, 30), so
        // each stack is as high as its one amount.
        for (qsizetype c = 0; c < bars.size(); ++c)
            *set << (c == i ? bar.total.toDouble() : 0.0);
        series->append(set);
    }
    series->setBarWidth(0.7);
    chart->addSeries(series);
    auto *axisX = new QBarCategoryAxis;
    axisX->append(categories);
    chart->addAxis(axisX, Qt::AlignBottom);
    // An axis can be attached only once both it and the series are in the chart, hence addSeries()
    // and addAxis() first.
    series->attachAxis(axisX);
    // Amounts on the value axis as the grids show them ("3.000.000").
    chart->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    chart->setLocalizeNumbers(true);
    auto *axisY = new QValueAxis;
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    double top = 0;
    for (const analysis::ChartBar &bar : bars)
        top = std::max(top, bar.total.toDouble());
    // Room above the highest bar for its label.
    axisY->setRange(0, top > 0 ? top * 1.2 : 1);
    axisY->applyNiceNumbers();
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);

    // Each bar's amount (and its share) over it, in the axis labels' colour on the chart's
    // background: readable whatever colour the bar has.
    const QColor ink = axisX->labelsColor();
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const analysis::ChartBar &bar = bars.at(i);
        QString text = cellformat::moneyText(bar.total);
        if (withShares)
            text += QLatin1Char('\n') + shareText(bar.percent);
        auto *label = new QGraphicsSimpleTextItem(text, chart);
        label->setBrush(ink);
        label->setData(BarLabelRole, int(i));
        label->setData(BarValueRole, bar.total.toDouble());
    }
    placeLabels(view);
}

// The chart has child items of its own; only the text items carrying a BarLabelRole value are
// ours. They are sorted by that place, which gives barLabels() its left to right order.
QList<QGraphicsSimpleTextItem *> TfrmGrafik::labelsOf(const QChartView *view) const
{
    QList<QGraphicsSimpleTextItem *> out;
    for (QGraphicsItem *item : view->chart()->childItems()) {
        auto *label = dynamic_cast<QGraphicsSimpleTextItem *>(item);
        if (label && label->data(BarLabelRole).isValid())
            out << label;
    }
    std::sort(out.begin(), out.end(), [](const QGraphicsSimpleTextItem *a, const QGraphicsSimpleTextItem *b) {
        return a->data(BarLabelRole).toInt() < b->data(BarLabelRole).toInt();
    });
    return out;
}

void TfrmGrafik::placeLabels(QChartView *view)
{
    QChart *chart = view->chart();
    const QList<QAbstractSeries *> series = chart->series();
    // The plot area can change before the first draw, when there is no series to map through and
    // first() would have nothing to return.
    if (series.isEmpty())
        return;
    for (QGraphicsSimpleTextItem *label : labelsOf(view)) {
        // The top of the bar, centred over it, in the chart's own coordinates.
        const QPointF top = chart->mapToPosition(QPointF(label->data(BarLabelRole).toInt(), label->data(BarValueRole).toDouble()),
                                                 series.first());
        const QRectF box = label->boundingRect();
        // A label 100 wide over a bar centred at 250 starts at 200, and its lower edge ends 2
        // above the bar.
        label->setPos(top.x() - box.width() / 2, top.y() - box.height() - 2);
    }
}

QStringList TfrmGrafik::barLabels(const QChartView *chart) const
{
    QStringList out;
    for (const QGraphicsSimpleTextItem *label : labelsOf(chart))
        out << label->text();
    return out;
}

QStringList TfrmGrafik::categories(const QChartView *chart) const
{
    // Before the first draw there is no category axis and the answer is an empty list.
    for (QAbstractAxis *axis : chart->chart()->axes(Qt::Horizontal))
        if (auto *c = qobject_cast<QBarCategoryAxis *>(axis))
            return c->categories();
    return {};
}

QStringList TfrmGrafik::marks(const QChartView *chart) const
{
    QStringList out;
    for (QAbstractSeries *s : chart->chart()->series()) {
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(s)) {
            for (const QBarSet *set : bars->barSets())
                out << set->property("mark").toString();
        }
    }
    return out;
}

void registerChartWindows()
{
    // The kind is captured by value because the factory is called after this loop has ended.
    for (analysis::ChartKind kind : {analysis::ChartKind::Sales, analysis::ChartKind::Purchases})
        windows::registerWindow(analysis::chartForm(kind).formClass,
                                [kind](QWidget *parent) -> QWidget * { return new TfrmGrafik(kind, parent); });
}
