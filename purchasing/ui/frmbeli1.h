#pragma once
// The purchase window "Catat Pembelian": one open purchase document (header, basket and
// amounts) on the transaction-document window, with the purchase keys, the Enter walk
// through the lines, the payment by payment type and the save. A new purchase is reset after
// its save; a stored purchase opened for editing closes after its save.

#include "purchasing/core/purchasedocument.h"
#include "shell/ui/documentwindow.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTimer;
class TDBNavigator;
class TRadioGroup;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmBeli1 : public TransactionDocumentWindow {
    Q_OBJECT
    Q_PROPERTY(int FormMode READ formMode WRITE setFormMode)
public:
    // The purchase, or another document of the purchase family on the same window: the
    // return ("TfrmBeli1_retur") and the write-off of damaged goods ("TfrmBeli1_Rusak").
    explicit TfrmBeli1(QWidget *parent = nullptr, PurchaseKind kind = PurchaseKind::Purchase);
    ~TfrmBeli1() override;

    PurchaseDocument &document() { return *m_doc; }
    // 0 a new purchase, 1 a stored one being corrected; the opener sets it before showing.
    int formMode() const { return m_formMode; }
    void setFormMode(int mode) { m_formMode = mode; }
    // Edit mode on the stored purchase `idpembelian`: its header and lines, the supplier and
    // the invoice number read-only. False when the purchase is gone.
    bool openStored(int idpembelian);

    // --- Header ---
    QComboBox *dblkcbbSupplier;
    QPushButton *btnCariSupplier;
    TSadrimoEdit *edtNoFaktur;
    QLabel *lblNoFaktur;
    QDateEdit *dtpTanggal;
    QLabel *DigitalClock1;
    QCheckBox *chk3;
    QComboBox *cbbCbxJenisBeli;
    QDateEdit *dtpTempo;
    QLabel *lblTempo;
    QComboBox *dblkcbbGudang;
    TSadrimoCurrencyEdit *dbedt1;
    QDateEdit *dtpExpired;
    QCheckBox *chkED;
    TSadrimoCurrencyEdit *cHargaJual1;
    TSadrimoCurrencyEdit *cHargaJual2;
    TSadrimoCurrencyEdit *cHargaJual3;
    TSadrimoCurrencyEdit *cHargaJual4;
    TSadrimoCurrencyEdit *dbedt2;
    TSadrimoCurrencyEdit *dbedt3;
    QLabel *lblMinggu;
    QLabel *lblTier;

    // --- Hidden carriers ---
    TSadrimoEdit *edtNoPO;
    QCheckBox *chk2;
    TSadrimoCurrencyEdit *EdtPajak;
    TSadrimoCurrencyEdit *EdtPPNBM;
    TSadrimoCurrencyEdit *EdtPPN;
    TSadrimoCurrencyEdit *EdtPajakBM;
    TSadrimoCurrencyEdit *EdtTotalSetelahPPN;
    QSpinBox *edtPeriode;
    QSpinBox *edtYear;

    // --- Amounts and commands ---
    QLabel *shpInternet;
    QLabel *lblInternet;
    TSadrimoCurrencyEdit *edtTotal;
    TSadrimoCurrencyEdit *EdtDisctRp;
    TSadrimoCurrencyEdit *EdtGrandTotal;
    QLabel *lblBayar;
    TSadrimoCurrencyEdit *EdtBayar;
    QLabel *lblKembalian;
    TSadrimoCurrencyEdit *EdtKembalian;
    QPushButton *btnSimpan;
    QPushButton *btnBatal;
    QPushButton *btn1;
    TDBNavigator *dbnvgr1;       // moves through the basket
    // The return: "Tindakan Selanjutnya" and "Barang Dengan No Seri" (none on a purchase;
    // hidden on a write-off).
    TRadioGroup *rg1 = nullptr;
    QPushButton *btn2 = nullptr;
    TSadrimoEdit *edtNoFakturBeli = nullptr;   // a return: the invoice of the purchase it returns
    QMenu *pmBeli;
    QAction *mniH1;
    QAction *mniPO;
    QAction *mniSeri;
    QAction *mniH2;
    QTimer *tmr1;

public Q_SLOTS:
    void newDocument() override { ResetForm(); }
    void saveDocument() override { btnSimpanClick(); }
    void cancelDocument() override { btnBatalClick(); }

    void ResetForm();
    void btnSimpanClick();
    void btnBatalClick();
    void btnCariSupplierClick();
    // "Order Barang" ("Retur Barang"): one line per item of the supplier.
    void btn1Click();
    // "Barang Dengan No Seri": one serial unit returned to its supplier.
    void btn2Click();
    // The colours of the settings file, each time the window becomes active.
    void FormActivate();
    // "Hapus Item Pembelian".
    void mniH1Click();
    // "Order Pembelian (Purchase Order)": a held order recalled into the lines.
    void mniPOClick();
    // "Masukan No - Seti / Imei".
    void mniSeriClick();
    // "Harga Varian".
    void mniH2Click();
    // The item search for the current line.
    void GridBeliEditButtonClick();
    void cbbCbxJenisBeliChange();
    void dtpTanggalChange();
    void tmr1Timer();

protected:
    bool keyPressed(Key key, QKeyEvent *event) override;
    bool otherKeyPressed(QKeyEvent *event) override;
    void gridEnter(const QModelIndex &index) override;
    bool confirmClose() override;
    void gridFocusChanged(bool entered) override;
    void focusMoved(QWidget *old, QWidget *now) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    QSize sizeHint() const override;

private:
    void buildHeader();
    void buildTotals();
    void buildHidden();
    void buildReturnControls();
    bool isPurchase() const { return m_doc->kind().kind == PurchaseKind::Purchase; }
    void fillLookups();
    void showAmounts() override;
    void showLine(int row) override;
    void searchItem() override { GridBeliEditButtonClick(); }
    void showPaymentType();
    void readAmountEdits();
    void goToBlankLine();

    PurchaseDocument *m_doc;
    int m_formMode = 0;
    bool m_shown = false;
    bool m_showingAmounts = false;
    bool m_closeWithoutAsking = false;
};

// The return and the write-off: the purchase window on those kinds, under the class names
// the menu, the stock value grid and the usage log know them by. Nothing but the kind.
class TfrmBeli1_retur : public TfrmBeli1 {
    Q_OBJECT
public:
    explicit TfrmBeli1_retur(QWidget *parent = nullptr) : TfrmBeli1(parent, PurchaseKind::Return) {}
};

class TfrmBeli1_Rusak : public TfrmBeli1 {
    Q_OBJECT
public:
    explicit TfrmBeli1_Rusak(QWidget *parent = nullptr) : TfrmBeli1(parent, PurchaseKind::DamagedGoods) {}
};
