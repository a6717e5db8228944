#pragma once
// The cashier window "kasir": one open sales document (its header, basket and amounts) on the
// transaction-document window, with the cashier's keys, the Enter walk through the basket,
// the display panel and the customer labels. The same class serves the return and the
// transfer copies: the document kind says which tables, texts and commands apply.
//
// Paying and saving go through the payment dialog or straight to the sale save; a cancelled
// sale and a deleted basket line are kept as voided. Commands whose windows belong to other
// parts of the program (held orders, reprint, shift report, the cash drawer ...) are hooks: a part that builds one
// installs it with setCommand(); until then the command tells the user it is not available
// and stores nothing.

#include "pos/core/receipt.h"
#include "pos/core/salesave.h"
#include "pos/core/salesdocument.h"
#include "shell/ui/documentwindow.h"

#include <QPointer>
#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class TRunningText;
class TSadrimoCurrencyEdit;
class TSadrimoEdit;

class TfrmJual2 : public TransactionDocumentWindow {
    Q_OBJECT
    Q_PROPERTY(int SaleMode READ saleMode WRITE setSaleMode)
    // The blank basket rows a new transaction starts with; the colour chooser hands it back.
    Q_PROPERTY(int BlankRowCount READ blankRowCount WRITE setBlankRowCount)
public:
    explicit TfrmJual2(QWidget *parent = nullptr);
    TfrmJual2(QWidget *parent, SalesKind kind);
    ~TfrmJual2() override;

    // Commands served by other parts of the program.
    enum class Command {
        HeldOrders,     // F8 and "Pending Penjualan (Sales Order)"
        Reprint,        // "Print Ulang (Nota)", "PRINT ULANG NOTA"
        ShiftReport,    // "Laporan Kasir", "LAPORAN KASIR"
        CashDrawer,     // F11
        ServiceBoard,   // "Cafe Resto", "Bengkel", "Barbershop && Salon"
    };
    using Handler = std::function<void(TfrmJual2 &window, const QString &feature)>;
    // One handler per command for every cashier window; an empty one removes it.
    static void setCommand(Command command, Handler handler);

    // Prints the receipt of a sale just stored. Until one is installed a stored sale is not
    // printed (the sale itself is never held up by it).
    using ReceiptPrinter = std::function<receipt::PrintResult(const salesave::Result &sale)>;
    static void setReceiptPrinter(ReceiptPrinter printer);

    SalesDocument &document() { return *m_doc; }
    int saleMode() const { return m_saleMode; }
    void setSaleMode(int mode) { m_saleMode = mode; }
    int blankRowCount() const;
    // Before the window is shown: it opens on stored sale `id` (stored-sale mode) instead of a
    // new sale; its save replaces that sale and closes the window.
    void openStored(int id)
    {
        m_saleMode = 1;
        m_storedToOpen = id;
    }
    // Kept in the settings file, so the next window starts with it too.
    void setBlankRowCount(int rows);
    // The caption without the stock note: kind prefix, day name and date (and Hijri date).
    QString baseCaption() const { return m_baseCaption; }

    // --- Header ---
    TSadrimoEdit *edtNoFaktur;
    QDateEdit *dtpTanggal;
    QComboBox *dblkcbbPelanggan;
    QPushButton *btnCariPelanggan;
    QComboBox *cbbJenisJual;
    QDateEdit *dtpTempo;
    QLabel *lblTempo;
    QComboBox *dblkcbbGudang;
    QComboBox *dblkcbbSalesman;
    QComboBox *dblkcbbSopir;
    QComboBox *cbxNoFaktur;
    QSpinBox *edtPeriode;
    QSpinBox *edtYear;
    QLabel *DigitalClock1;
    QLabel *lblalatbayar;
    TSadrimoEdit *edtNoKartuCC;
    QLabel *lbl34;
    QLabel *shp1;
    TSadrimoEdit *edtKomisiPct;
    TSadrimoCurrencyEdit *edtKomisi;
    TSadrimoEdit *edtShowFor;
    TSadrimoEdit *edtShowForEdit;
    QLabel *lbl20;    // the customer and price level
    QLabel *lbl28;    // the customer's last purchase
    QLabel *lbl24;    // week number
    QLabel *lbl32;    // store name
    QLabel *lbl33;    // shift
    QLabel *img3;     // the operator's photo

    // --- Amounts ---
    TSadrimoCurrencyEdit *edtTotal;
    TSadrimoCurrencyEdit *edtDiscount;
    TSadrimoCurrencyEdit *edtTotalQty;
    TSadrimoCurrencyEdit *edtTotalLaba;
    TSadrimoCurrencyEdit *edtPpnPct;
    TSadrimoCurrencyEdit *edtPpnRp;
    TSadrimoCurrencyEdit *edtTotalStlPpn;
    TSadrimoCurrencyEdit *edtPct;
    TSadrimoCurrencyEdit *EdtDisctRp;
    TSadrimoCurrencyEdit *edtServicePct;
    TSadrimoCurrencyEdit *edtServiceRp;
    TSadrimoCurrencyEdit *EdtPajak;
    TSadrimoCurrencyEdit *EdtPPN;
    TSadrimoCurrencyEdit *EdtPPNBM;
    TSadrimoCurrencyEdit *EdtPajakBM;
    TSadrimoCurrencyEdit *EdtTotalSetelahPPN;
    TSadrimoCurrencyEdit *edtGrandTotal;
    TSadrimoCurrencyEdit *edtsos;
    TSadrimoCurrencyEdit *edtsos1;
    TSadrimoCurrencyEdit *edtBayar;
    TSadrimoCurrencyEdit *edtKembalian;
    TSadrimoCurrencyEdit *cPoint;
    TSadrimoCurrencyEdit *cZedizo;
    TSadrimoCurrencyEdit *cVoucher;
    TSadrimoCurrencyEdit *cHargaSatu;
    TSadrimoCurrencyEdit *cNonKas;
    TSadrimoCurrencyEdit *cSimpanLagi;
    TSadrimoCurrencyEdit *cUangByrLagi;
    TSadrimoCurrencyEdit *cUangSisaLagi;
    TSadrimoCurrencyEdit *cTunaiLagi;
    TSadrimoCurrencyEdit *cNonTunaiLagi;
    QFrame *Panel1;
    QFrame *Panel11;
    QFrame *Panel6;
    QFrame *pnl2;
    QFrame *pnl3;
    QLabel *pnlBayar;
    QLabel *pnlKembalian;

    // --- Display ---
    QFrame *PanelDisplay;
    QFrame *Panel4;
    QFrame *pnlUang1;
    QLabel *lblJenisUang;
    QLabel *lblUang;
    QLabel *lbl16;
    QLabel *lblKembaliRp;
    QLabel *shp11;
    QLabel *lbl15;        // item name and refusals
    QLabel *lblDisplay;   // price
    QLabel *lbl4;         // points of the line
    QLabel *lbl29;        // voucher of the line
    QLabel *lbl30;        // gift of the line
    QLabel *lbl27;        // the shopping-points rule
    QLabel *img12;        // the shop's logo

    // --- Entry and settings ---
    QGroupBox *rg2;       // price level "Harga"
    QButtonGroup *rg2Buttons;
    QGroupBox *rg4;       // units "Satu" / "Multi"
    QButtonGroup *rg4Buttons;
    QCheckBox *chk5;
    QCheckBox *chkCetak;
    QCheckBox *chk3;
    QCheckBox *chk2;
    QCheckBox *chk1;
    QSpinBox *rg1;
    QSpinBox *rg3;
    QSpinBox *RxNota;
    QSpinBox *rxGrid;
    QLabel *lbl17;
    QLabel *lbl18;
    QLabel *lbl19;
    QSpinBox *ComDis;
    QLabel *lbl25;
    QSpinBox *BranchNo;
    QLabel *lbl36;
    QLabel *lbl37;
    TSadrimoEdit *edt1;

    // --- Commands ---
    QFrame *Panel13;      // "Tools Kasir"
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *btn5;
    QPushButton *btnPrintUlangNota;
    QPushButton *btnRefreshPrintNota;
    QPushButton *btnSimpan;
    QPushButton *btnBatal;
    TRunningText *RunningText1;
    QMenu *pmAN;
    QAction *HapusItemPenjualan1;
    QAction *mniPending;
    QAction *mniHargaBertingkat;
    QAction *mnicafe;
    QAction *mnibengkel;
    QAction *mnisalon;
    QAction *mniDetail;
    QMenu *pm2;
    QAction *mniPrintUlang;
    QAction *mniLaporanKasir;
    QAction *mniWarna;
    QTimer *tmr1;

    // The entry state of the basket.
    int EntryStage = 0;
    int LineEditing = 0;
    int GridEntered = 0;

public Q_SLOTS:
    // The document window's hooks, as the cashier names them.
    void newDocument() override { NewTransaction(); }
    void saveDocument() override { btnSimpanClick(); }
    void cancelDocument() override { btnBatalClick(); }
    void printDocument() override { runCommand(Command::Reprint, QStringLiteral("Print Ulang Nota")); }

    void NewTransaction();
    void FormActivate();
    void btnBatalClick();
    void Button1Click();
    void btnSimpanClick();
    // After a stored sale: the after-commit devices, the notice, then a new sale (or, for a
    // stored sale being edited, the window closes).
    void saleSaved(const salesave::Result &result);
    // "Warna Display Kasir / Setting Tabel Kasir".
    void mniWarnaClick();
    void Button2Click();
    void btnCariPelangganClick();
    void dblkcbbPelangganClick();
    void cbbJenisJualChange();
    void dtpTanggalChange();
    // The item search for the current line (ellipsis, double click, F2, Enter on an empty code).
    void GridJualEditButtonClick();
    // "Harga Bertingkat": the price-variant picker for the current line.
    void mniH2Click();
    // "Hapus Item Penjualan [Ctrl+Del]".
    void HapusItemPenjualan1Click();
    // The current basket line deleted, after the question when `ask`.
    void deleteCurrentLine(bool ask);
    // "Toko HP  [Detail No-Seri / Imei] ".
    void mniDetailClick();
    void tmr1Timer();

    // --- Devices and the till's tools (frmjual2devices.cpp) ---
    // Sends `message` to the pole display while "POLE DISPLAY " is ticked (true when it is
    // not); a port that cannot be opened fails with the reason in `error`.
    bool sendToPole(const QByteArray &message, QString *error = nullptr);
    // "POLE DISPLAY " ticked or unticked: the display's port is opened again.
    void chk3Click();
    // F11: the drawer kick.
    void CashDrawer1Execute();
    // The paid field entered and left, the save button reached.
    void edtBayarEnter();
    bool edtBayarExit();
    void btnSimpanEnter();
    void btnRefreshPrintNotaClick();
    void GantiLogoClick();
    // The held sales order whose lines the basket took over (0: none); its sale removes it.
    int heldOrderId() const { return m_heldOrderId; }
    void setHeldOrderId(int id) { m_heldOrderId = id; }
    // Held order `orderId` was taken over into the document: the header shows its customer,
    // warehouse, salesman and sale type, and its sale will remove it.
    void heldOrderTaken(int orderId);

protected:
    bool keyPressed(Key key, QKeyEvent *event) override;
    bool otherKeyPressed(QKeyEvent *event) override;
    void gridEnter(const QModelIndex &index) override;
    bool confirmClose() override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    QSize sizeHint() const override;

private:
    void build();
    void buildHeader();
    void buildDisplay();
    void buildTotals();
    void buildCommands();
    void buildHidden();
    void buildMenus();
    void fillLookups();
    void FormShow();
    // The header controls from the stored sale the document loaded.
    void showStoredSale();
    // The document shown in full, the buttons enabled and the cursor on the first code.
    void readyForEntry();
    void applyKind();
    // Every amount edit and display from the document.
    void showAmounts() override;
    void showCustomer();
    void showLine(int row) override;
    void searchItem() override { GridJualEditButtonClick(); }
    void showFooters();
    void entryRefused(const EntryResult &result);
    void setMessage(const QString &text, bool warning);
    void runCommand(Command command, const QString &feature);
    void gridEntered();
    void gridLeft();
    // Space in the grid: the unit column of the current line opens with the line's units.
    void unitStep();
    void readAmountEdits();
    // Enter in the paid field: a cash sale with nothing paid is paid the amount due; a paid
    // amount that suits the sale type leads on to the save button.
    void edtBayarEnterKey();
    salesave::Options saveOptions() const;
    // The open sale kept as voided; a refusal or a failure is shown. False when the sale must
    // stay open (refused for its figures), so that the cancel or the close does not go on.
    bool recordVoidedSale();
    // The number a stored sale or void took, in the number box.
    void showStoredNumber(const QString &nojual);
    // Closes the window without the exit question (a stored sale was saved or cancelled).
    void closeQuietly();
    // The devices' buttons, the logo menu, the extra menu entries and the focus moments.
    void buildDevices();
    // The line the cashier confirmed, on the pole display.
    void showItemOnPole(int row);
    // A message for the pole display at a moment of the sale; a failing port is reported.
    void poleMoment(const QByteArray &message);
    // The steps after a stored sale: print, thanks, and a reprint offered after a failed print.
    void afterSaleDevices(const salesave::Result &result);

    // The return's and the transfer's own parts (frmjual2kinds.cpp).
    void applyKindCommands();
    // Saves the open document as its kind saves: a sale, a return with the chosen follow-up
    // action, a transfer.
    salesave::Result saveByKind();
    // A key the kind handles itself; true when it did.
    bool kindKey(Key key);
    // "PRINT ULANG NOTA" of a return or transfer: the slip of the document last stored here.
    void printKindSlip();
    void refreshPrintFiles();
    void btnSerialReturnClick();

    QGroupBox *rg5 = nullptr;            // "Tindakan Selanjutnya" of a return
    QButtonGroup *rg5Buttons = nullptr;
    TSadrimoEdit *edtNotaJual = nullptr; // a return: the receipt number of the sale it returns
    QString m_lastStored;                // the number of the document last stored here

    SalesDocument *m_doc;
    int m_saleMode = 0;
    int m_storedToOpen = 0;
    QString m_baseCaption;
    bool m_shown = false;
    bool m_showingAmounts = false;
    bool m_quietClose = false;
    bool m_printerMissing = false;   // no receipt printer chosen: printing is off
    int m_heldOrderId = 0;
};

// The sales return and the branch transfer: the cashier window on those kinds, under the
// class names the menu, the lists and the usage log know them by. Nothing but the kind.
class TfrmJual2_retur : public TfrmJual2 {
    Q_OBJECT
public:
    explicit TfrmJual2_retur(QWidget *parent = nullptr) : TfrmJual2(parent, SalesKind::Return) {}
};

class TfrmJual2_mutasi : public TfrmJual2 {
    Q_OBJECT
public:
    explicit TfrmJual2_mutasi(QWidget *parent = nullptr) : TfrmJual2(parent, SalesKind::Transfer) {}
};
