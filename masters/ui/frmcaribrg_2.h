#pragma once
// The purchase item search: mode 1, the purchase columns with the items below their
// minimum stock highlighted, the stock-limit lists of its grid menu, and the tab "Grouping"
// that embeds the application's stock grouping view.

#include "masters/ui/frmcaribrgbase.h"

class QAction;
class QMenu;

class TfrmCariBrg_2 : public TfrmCariBrgBase {
    Q_OBJECT
public:
    explicit TfrmCariBrg_2(QWidget *parent = nullptr);
    ~TfrmCariBrg_2() override;

    QWidget *tsGrouping;
    QMenu *pm1;
    QAction *mniStokDibawahLimit;
    QAction *mniSemua;

    // Text and background colours of a row: blue on a pale ground below the minimum stock.
    static std::pair<QColor, QColor> rowColors(const QSqlRecord &row);

public Q_SLOTS:
    void mniStokDibawahLimitClick();
    void mniSemuaClick();
    void tsGroupingShow();

protected:
    ItemRowsModel *countedDataset() const override { return qryCariBeli; }

private:
    QWidget *m_grouping = nullptr;
};
