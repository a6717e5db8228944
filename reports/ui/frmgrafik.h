#pragma once
// The turnover of sales or purchases as bar charts: a bar per year marked with its share of
// all years, and a bar per month of a chosen year. Nothing is drawn before a button is pressed.

#include "reports/core/linegrids.h"

#include <QWidget>

class QChartView;
class QGraphicsSimpleTextItem;
class QPushButton;
class QSpinBox;

class TfrmGrafik : public QWidget {
    Q_OBJECT
public:
    TfrmGrafik(analysis::ChartKind kind, QWidget *parent = nullptr);

    QChartView *DBChart2;   // per year
    QChartView *DBChart1;   // per month of edtYearku2
    QPushButton *btn1;
    QPushButton *btn2;
    QSpinBox *edtYearku2;
    // The bars drawn now.
    const QList<analysis::ChartBar> &yearBars() const { return m_years; }
    const QList<analysis::ChartBar> &monthBars() const { return m_months; }
    // The mark of each drawn bar ("2022 : 25 %"), left to right, as the legend names it.
    QStringList marks(const QChartView *chart) const;
    // The text over each drawn bar, left to right: its amount ("3.000.000") and, per year,
    // its share on a second line ("75 %").
    QStringList barLabels(const QChartView *chart) const;
    // The captions of the category axis, left to right.
    QStringList categories(const QChartView *chart) const;

public Q_SLOTS:
    void FormShow();
    void btn1Click();
    void btn2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Where a bar's label keeps the bar's place and its amount.
    static constexpr int BarLabelRole = 0;
    static constexpr int BarValueRole = 1;

    void draw(QChartView *view, const QList<analysis::ChartBar> &bars, bool withShares);
    QList<QGraphicsSimpleTextItem *> labelsOf(const QChartView *view) const;
    void placeLabels(QChartView *view);

    analysis::ChartKind m_kind;
    QList<analysis::ChartBar> m_years;
    QList<analysis::ChartBar> m_months;
};

void registerChartWindows();
