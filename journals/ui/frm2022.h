#pragma once
// The settlement forms: "Pelunasan Piutang" (Tfrm2022, customers' open sale notes) and
// "Pembayaran Hutang" (Tfrm2021, suppliers' open purchase notes), one window given its party
// kind. The user picks a party (party list narrowed by the period tree and the list filter,
// the party box or the search), types the money, and moves notes from the open list to the
// chosen list; each move takes as much of the remaining money as the note needs. The save
// books the payment in one transaction as the opener's posting context says. The second tab
// posts the returns settled against the party's return balance.

#include "journals/core/settlement.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TSadrimoCurrencyEdit;

class SettlementForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString PostingMode MEMBER PostingMode)
    Q_PROPERTY(QString BalanceMode MEMBER BalanceMode)
    Q_PROPERTY(QString GlSuffix MEMBER GlSuffix)
public:
    SettlementForm(journals::PartyKind kind, QWidget *parent);

    QString PostingMode;
    QString BalanceMode;
    QString GlSuffix;

    QTabWidget *PageControl1;
    QTreeWidget *tv2;
    QRadioButton *rbTglJual;
    QRadioButton *rbTglJatuhTempo;
    QRadioButton *rbSemua;
    QRadioButton *rbHutangAwal;
    QTableWidget *dbgrd1;
    QDateEdit *dtpTanggal;
    QComboBox *cbbcbx1;
    QComboBox *dblkcbbGudang;
    QPushButton *btnCariPelanggan;
    QPushButton *btnCek;
    QLineEdit *edtNoJurnal;
    QLineEdit *edtNoBukti;
    QLineEdit *edtPeriode;
    QLineEdit *edtThn;
    QTableWidget *dbgrdMutasiAsal;
    QToolButton *btn1;
    QToolButton *btn2;
    QTableWidget *dbgrdMutasiTujuan;
    QLineEdit *edtTotalBelanja;
    QLineEdit *edtTotalPiutang;
    QLineEdit *edtTotalUangRetur;
    QLineEdit *edtSaldoPotong;
    QLineEdit *edtTotalQty;
    QRadioButton *rbKas;
    QRadioButton *rbBank;
    QComboBox *dblkcbb1;
    QPlainTextEdit *mmo1;
    QRadioButton *rbTunai;
    QRadioButton *rbSaldo;
    QComboBox *cbb1;
    TSadrimoCurrencyEdit *edtJmlBayar;
    QLineEdit *edtJmlDibayarkan;
    QLineEdit *edtSisa;
    QCheckBox *chkCetak;
    QPushButton *btnSimpan;
    QPushButton *btnBatal;
    QTableWidget *dbgrdRetur;
    QLineEdit *edtTotalRetur;
    QAction *mniP1;

    const journals::Allocation &allocation() const { return m_allocation; }
    journals::PostingContext context() const;

public Q_SLOTS:
    void dtpTanggalChange();
    void tv2Change();
    void tv2Click();
    void rg2Click();
    void dbgrd1DblClick();
    void btnCariPelangganClick();
    void dblkcbbGudangClick();
    void btnCekClick();
    void btn1Click();
    void btn2Click();
    void rg1Click();
    void rg3Click();
    void btnSimpanClick();
    void btnBatalClick();
    void ts2Show();
    void mniP1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void fillParties(const QList<journals::PartyRow> &rows);
    void fillPeriodTree();
    void showNotes();
    void offeredEdited();
    void showMoney();
    qint64 party() const;
    void chooseParty(qint64 id);
    QString journalPreview() const;
    void printReceipt();

    journals::PartyKind m_kind;
    const journals::PartyPolicy &m_policy;
    journals::Allocation m_allocation;
    QDate m_periodStart{2008, 2, 4};
    QDate m_periodEnd{2008, 2, 4};
    bool m_shown = false;
    bool m_filling = false;
};

class Tfrm2022 : public SettlementForm {
    Q_OBJECT
public:
    explicit Tfrm2022(QWidget *parent = nullptr);
};

class Tfrm2021 : public SettlementForm {
    Q_OBJECT
public:
    explicit Tfrm2021(QWidget *parent = nullptr);
};
