#include "reports/ui/frmgrafik.h"

#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/periods.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/windowcontext.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmGrafik::TfrmGrafik(analysis::ChartKind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    const analysis::ChartForm &form = analysis::chartForm(kind);
    setObjectName(form.objectName);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(2, 2, 2, 2);
    const auto chart = [this](const char *name) {
        auto *view = new QChartView(new QChart, this);
        view->setObjectName(QString::fromLatin1(name));
        view->setRenderHint(QPainter::Antialiasing);
        view->chart()->legend()->setAlignment(Qt::AlignRight);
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

void TfrmGrafik::FormShow()
{
    try {
        edtYearku2->setValue(analysis::profileYear(*TDMInventory::instance()));
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void TfrmGrafik::btn1Click()
{
    QString failed;
    {
        const ui::WaitCursor wait;
        try {
            m_years = analysis::yearBars(*TDMInventory::instance(), m_kind);
        } catch (const schema::DbError &e) {
            m_years.clear();
            failed = e.message();
        }
    }
    draw(DBChart2, m_years, true);
    if (!failed.isEmpty())
        seams::error(failed);
}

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

void TfrmGrafik::draw(QChartView *view, const QList<analysis::ChartBar> &bars, bool withShares)
{
    QChart *chart = view->chart();
    chart->removeAllSeries();
    auto *series = new QBarSeries;
    // A set per bar: each bar in its own colour, with its value in the legend.
    for (const analysis::ChartBar &bar : bars) {
        const QString x = withShares ? QString::number(bar.x) : periods::monthNames().value(bar.x - 1, QString::number(bar.x));
        const QString mark = withShares ? QStringLiteral("%1 : %2 %").arg(x, QLocale(QLocale::Indonesian).toString(bar.percent, 'f', 0))
                                        : x;
        auto *set = new QBarSet(QStringLiteral("%1  %2").arg(mark, bar.total.toDisplay()));
        set->setProperty("mark", mark);
        *set << bar.total.toDouble();
        series->append(set);
    }
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(series);
    chart->createDefaultAxes();
}

QStringList TfrmGrafik::marks(const QChartView *chart) const
{
    QStringList out;
    for (QAbstractSeries *s : chart->chart()->series()) {
        if (auto *bars = qobject_cast<QBarSeries *>(s)) {
            for (const QBarSet *set : bars->barSets())
                out << set->property("mark").toString();
        }
    }
    return out;
}

void registerChartWindows()
{
    for (analysis::ChartKind kind : {analysis::ChartKind::Sales, analysis::ChartKind::Purchases})
        windows::registerWindow(analysis::chartForm(kind).formClass,
                                [kind](QWidget *parent) -> QWidget * { return new TfrmGrafik(kind, parent); });
}
