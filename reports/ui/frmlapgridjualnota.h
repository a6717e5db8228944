#pragma once
// "Riwayat Penjualan": every store's turnover, profit and receipt count on the online portal
// for the year or month chosen in the tree at the right, today's figures on request, one
// store's months or days, and that store's cashier shift reports. It reads the portal and
// writes nothing; a portal that cannot be reached is told and leaves the window as it was.

#include "reports/core/portalturnover.h"
#include "shell/core/onlineconnection.h"

#include <QWidget>

class QAction;
class TDBNavigator;
class QLabel;
class QMenu;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmLapGridJualNota : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLapGridJualNota(QWidget *parent = nullptr);

    QLabel *lblTitle;
    QTreeWidget *tv1;
    QTableWidget *MDBGrid1;   // the stores of the period
    QTableWidget *MDBGrid2;   // the stores of today
    QTableWidget *MDBGrid6;   // the current store per month or per day
    TDBNavigator *dbnvgr1;    // moves through MDBGrid6
    QTableWidget *MDBGrid3;   // the current store's shift reports
    QMenu *pm2;
    QAction *mniP2;           // "Refresh" of today's stores
    QMenu *pm3;
    QAction *mniDetail;       // "Detail Penjualan Barang", not in use

    const portalturnover::Period &period() const { return m_period; }
    qint64 currentStore() const { return m_store; }

public Q_SLOTS:
    void FormShow();
    void tv1Change();
    void MDBGrid1DblClick();
    void MDBGrid6TitleClick(int column);
    void ZQuery7AfterScroll();
    void mniP2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Runs `work` on the portal; false (the failure shown) when it could not.
    bool onPortal(const std::function<void(const QSqlDatabase &)> &work);
    void showStores(QTableWidget *grid, const QList<portalturnover::StoreRow> &rows, bool markOwn);
    void openDrillDown();
    void showShiftReports(const QList<portalturnover::ShiftRow> &rows);

    OnlineConnection m_portal;
    QString m_year;
    portalturnover::Period m_period;
    qint64 m_store = 0;
    QList<portalturnover::StoreRow> m_stores;
    QList<portalturnover::PeriodRow> m_days;
    int m_sortColumn = -1;
    bool m_sortDescending = true;
    bool m_shown = false;
};
