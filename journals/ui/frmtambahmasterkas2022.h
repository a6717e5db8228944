#pragma once
// The multi-mode cash form: one movement of money through a cash or bank account, picked from
// one of five source tabs (the opener leaves exactly one visible): "Pemberian Modal Kasir"
// (ts1), "Uang Ganti Retur Beli" (ts2), "Uang Ganti Retur Jual" (ts3), "Pembelian Tunai" (ts4)
// and "Setoran Kasir" (ts7). The opener's PostingMode, BalanceMode and GlSuffix decide what
// the save writes (journals::saveCashForm); the form reads its widgets and the picked row.

#include "journals/core/cashform.h"

#include "shell/ui/frmtambahmaster.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmTambahMasterKas2022 : public TfrmTambahMaster {
    Q_OBJECT
    Q_PROPERTY(QString PostingMode MEMBER PostingMode)
    Q_PROPERTY(QString BalanceMode MEMBER BalanceMode)
    Q_PROPERTY(QString GlSuffix MEMBER GlSuffix)
    Q_PROPERTY(QString EntryKind MEMBER EntryKind)
public:
    explicit TfrmTambahMasterKas2022(QWidget *parent = nullptr);

    QString PostingMode;
    QString BalanceMode;
    QString GlSuffix;
    QString EntryKind;
    qint64 NextJournalId = 0;

    QSpinBox *edtBulan;
    QSpinBox *edtTahun;
    QLineEdit *edtNoJurnal;
    QLineEdit *edtNoBukti;
    QLabel *pnlJumlah;
    QList<QRadioButton *> rbTipe;   // "Aset " .. "Biaya", classes 1 to 5
    QComboBox *dblkcbbPos;
    QDateEdit *dtpTanggal;
    TSadrimoEdit *edtKeterangan;
    TSadrimoCurrencyEdit *edtJumlah;
    QLabel *lblArah;
    QPlainTextEdit *mmoCatatan;
    QRadioButton *rbKas;
    QRadioButton *rbBank;
    QComboBox *dblkcbbAkun;
    QTabWidget *pgc1;
    QTableWidget *grdKasir;
    QTableWidget *grdReturBeli;
    QTableWidget *grdReturJual;
    QTableWidget *grdBeli;
    QLabel *lblShift;
    QLabel *imgKasir;
    QPlainTextEdit *mmoReturJual;
    QPushButton *btnModal;

    // The entry as the widgets and the picks hold it.
    journals::CashFormEntry entry() const;
    QString journalNumberText() const;

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;
    void dtpTanggalChange();
    void rgTipePosClick();
    void dblkcbbPosChange();
    void rgKasBankClick();
    void edtJumlahChange();
    void grdKasirDblClick();
    void grdReturBeliDblClick();
    void grdReturJualDblClick();
    void grdBeliDblClick();
    void btnModalClick();

protected:
    void FormShow() override;

private:
    QTableWidget *sourceGrid(QWidget *page, const char *name, const QStringList &titles);
    void addMarks(QTableWidget *grid, journals::SourceList list, const QString &one, const QString &all);
    void mark(journals::SourceList list, QTableWidget *grid, bool all);
    void loadLists();
    void loadCategories(int classNumber, int select = 0);
    void applyPick(const journals::CashFormPick &pick);
    void showShift(int row);
    void readJournalNumber();

    journals::PostingContext m_context;
    QList<journals::PendingShift> m_shifts;
    QList<journals::PendingReturn> m_purchaseReturns;
    QList<journals::PendingReturn> m_salesReturns;
    QList<journals::PendingPurchase> m_purchases;
    qint64 m_shift = 0;
    qint64 m_purchaseReturn = 0;
    qint64 m_salesReturn = 0;
    qint64 m_purchase = 0;
};
