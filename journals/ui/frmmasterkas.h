#pragma once
// "Daftar Transaksi Keuangan": the shop's cash-book rows of one cash account over a period,
// each with its category and the account's balance before and after it; the account's
// balance; the way into the journal menu in its cash setting; the print of the listed rows;
// and, on pages of their own, the payables and receivables due monitors.

#include "shell/ui/frmmaster.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmMasterKas : public TfrmMaster {
    Q_OBJECT
public:
    explicit TfrmMasterKas(QWidget *parent = nullptr);

    QFrame *pnlSaldo;
    QRadioButton *rbKas;
    QRadioButton *rbBank;
    QGroupBox *grpSaldo;
    QLineEdit *edtSaldo;
    QComboBox *dblkcbbKas;
    QTreeWidget *tv1;
    QWidget *tsHutang;
    QTabWidget *pcHutang;
    QWidget *tsHutangTempo;
    QWidget *tsPiutang;
    QTabWidget *pcPiutang;
    QWidget *tsPiutangTempo;
    QAction *MenuJurnal;
    QAction *Print;

    // The balance row the list filters on (0: the account has none, nothing is listed).
    qint64 idSaldo() const { return m_idsaldo; }

public Q_SLOTS:
    void FormActivate() override;
    void RefreshClick() override;
    void rb1Click() override;
    void PrintClick() override;
    // The chosen account's balance row: its balance shown, its id kept for the list.
    void dblkcbbKasClick();
    void tv1Click(QTreeWidgetItem *node);
    void MenuJurnalClick();
    void PageControl1Change(int index);

protected:
    void FormShow() override;
    void qryMasterAfterOpen() override;

private:
    // The list of the chosen account over the two dates, in booking order.
    void openList();
    template <class Monitor>
    void dock(QWidget *page);

    qint64 m_idsaldo = 0;
};
