#pragma once
// The portal's turnover (and, in its second form, profit) of every store per month of a year:
// the year tree at the right, the pivot grid, the store-totals and store-months charts and the
// all-stores area chart. A run reads the portal and replaces the local cache of its measure and
// year; the charts read that cache.

#include "reports/core/portalpivot.h"

#include <QWidget>

class QAction;
class QChartView;
class QMenu;
class QTableWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class PortalPivotWindow : public QWidget {
    Q_OBJECT
public:
    PortalPivotWindow(portalpivot::Measure measure, QWidget *parent);

    QTreeWidget *tv1;
    QTableWidget *MDBGrid1;
    QTabWidget *pgc1;
    QChartView *dbcht2;   // store totals
    QChartView *dbcht1;   // the current store's months
    QChartView *dbcht3;   // all stores per month
    QMenu *pm1;
    QAction *mniR1;       // "Refresh Omset"
    QAction *P1;          // "Pilih Semua"
    QAction *C1;          // "Copy To Clipboard"

    // Reads year `year` from the portal; false (message shown, grid and cache as they were)
    // when the portal cannot be read.
    bool run(int year);
    // A title click: the year shown is read from the portal again and shown ordered by the
    // clicked column, highest first; the cache stays as the last run left it.
    void MDBGrid1TitleClick(int column);
    int year() const { return m_year; }
    // The grid's titles, then the selected rows in selection order, tab after every cell.
    QString clipboardText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Reads `year` from the portal, a dropped connection tried once more; false with `error`.
    bool readPortal(int year, QList<portalpivot::Row> &rows, QString &error) const;
    void fillYears();
    void showRows(const QList<portalpivot::Row> &rows);
    void showCharts();
    void showStoreMonths();

    portalpivot::Measure m_measure;
    int m_year = 0;
    bool m_filled = false;
    QList<portalpivot::Row> m_cache;
};

class TfrmGridOmsetPivot : public PortalPivotWindow {
    Q_OBJECT
public:
    explicit TfrmGridOmsetPivot(QWidget *parent = nullptr);
};

class TfrmGridLabaPivot : public PortalPivotWindow {
    Q_OBJECT
public:
    explicit TfrmGridLabaPivot(QWidget *parent = nullptr);
};
