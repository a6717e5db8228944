#pragma once
// The monitor of one kind of document: its lines grouped by category under "Grouping " and
// its rankings under "Top Rangking". Each embedded form keeps its own period; the ranking form
// is made the first time its tab is shown.

#include <QWidget>

class QLabel;
class QTabWidget;

class TfrmMonitor : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Sales, Purchases, SalesReturns, PurchaseReturns };
    TfrmMonitor(Kind kind, QWidget *parent = nullptr);

    QWidget *pnl14;
    QLabel *lbl3;
    QTabWidget *pgc1;
    QWidget *ts6;
    QWidget *ts7;
    QWidget *pnl1;
    QWidget *pnl2;

public Q_SLOTS:
    void FormShow();
    void ts7Show();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Kind m_kind;
};

// Opens `className` (a registered window) inside `panel`, filling it, unless the panel holds
// one already; the form shown.
QWidget *hostIn(QWidget *panel, const QString &className);

void registerMonitorWindows();
