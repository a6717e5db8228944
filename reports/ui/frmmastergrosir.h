#pragma once
// "Monitoring Data Online": the online product transfer, the stores' turnover report, the
// turnover and profit pivots and the sales list, each placed in its page the first time the
// page is shown. The window keeps no data of its own. Its guests belong to their pages, so
// closing the window takes nothing from another window that shows the same class.

#include <QDialog>

class QTabWidget;

class TfrmMasterGrosir : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMasterGrosir(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *ts5, *ts1, *ts9, *ts10, *ts11, *ts12;
    QWidget *pnl1, *pnl9, *pnl10, *pnl11, *pnl12;

    // The guest placed in `panel`, or nullptr while its page has not been shown.
    QWidget *guest(const QWidget *panel) const;

public Q_SLOTS:
    void ts1Show();
    void ts9Show();
    void ts10Show();
    void ts11Show();
    void ts12Show();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pageShown(int index);
    // The window of class `className` in `panel`, made once; with `listMode`, set as the
    // list's mode before it is first shown.
    void dock(QWidget *panel, const QString &className, const QString &listMode = QString());
};
