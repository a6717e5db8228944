#pragma once
// The shift report window "Laporan Kasir": one cashier's takings of a day against the cash
// counted in the drawer, saved locally and sent to the online portal; the receipt printer,
// drawer and cutter settings of the cashier windows ("Setting Printer"); the payment list of
// a period. In printer mode only the printer settings are shown.

#include "shell/core/appcontext.h"
#include "cashier/core/cashiercapital.h"
#include "cashier/core/shiftprints.h"
#include "cashier/core/shiftreport.h"
#include "shell/core/session.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;
class TDMInventory;
class TRadioGroup;
class TSadrimoCurrencyEdit;

class TfrmUang : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Report, Printer };

    // For the window registry: the running program's data module and session, report mode.
    explicit TfrmUang(QWidget *parent = nullptr);
    // As the window registry opens it: the report for the context's operator.
    TfrmUang(const AppContext &context, QWidget *parent);
    TfrmUang(TDMInventory &dm, const Session &session, Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    // The status line of the information strip, in blue.
    void setStatus(const QString &text);

    // The figures as the window shows them, with the shift date and the chosen cashier.
    shiftreport::Report report() const;

    // --- Tabs ---
    QTabWidget *pc;
    QWidget *ts1;
    QWidget *ts2;
    QWidget *ts3;
    QWidget *ts4;
    QWidget *ts5;
    QWidget *ts6;
    QLabel *lblStatus;

    // --- "Laporan Kasir" ---
    QDateEdit *dtpTanggal;
    QComboBox *cbxOperator;
    QLineEdit *edtNamaKasir;
    TRadioGroup *rg1;
    TSadrimoCurrencyEdit *edtGT;
    TSadrimoCurrencyEdit *edtDiscPct;
    TSadrimoCurrencyEdit *edtGrandTotal;
    TSadrimoCurrencyEdit *edtPPNRP;
    TSadrimoCurrencyEdit *edtTtlStlPPN;
    TSadrimoCurrencyEdit *edtDiscRp;
    TSadrimoCurrencyEdit *edtStlDiscRp;
    TSadrimoCurrencyEdit *edtTtlJual;
    TSadrimoCurrencyEdit *edtJual;
    TSadrimoCurrencyEdit *edtKredit;
    TSadrimoCurrencyEdit *edtKonsinyasi;
    TSadrimoCurrencyEdit *edtUangCash;
    TSadrimoCurrencyEdit *edtModal;
    TSadrimoCurrencyEdit *edtSubTotal;
    TSadrimoCurrencyEdit *edtPengeluaran;
    TSadrimoCurrencyEdit *edtTotal;
    TSadrimoCurrencyEdit *edtDrawer;
    TSadrimoCurrencyEdit *edtSelisih;
    TSadrimoCurrencyEdit *edtlaba;
    QDateEdit *dtpTanggal1;
    QDateEdit *dtpTanggal2;
    QPushButton *btn16;
    QPushButton *btnSimpan;
    QPushButton *btn1;
    QPushButton *btn3;    // per cashier: receipts
    QPushButton *btnPrint;   // per cashier: categories
    QPushButton *btn8;    // per cashier: items
    QPushButton *btn10;   // per cashier: expenses
    QPushButton *btn9;    // all cashiers: items
    QPushButton *btn7;    // all cashiers: receipts
    QPushButton *btn12;   // all cashiers: per day
    QPushButton *btn11;   // all cashiers: expenses

    // --- "Modal && Pengeluaran" ---
    TSadrimoCurrencyEdit *edt1;   // the capital's amount
    QLineEdit *edt2;              // the capital's description
    QPushButton *Button1;         // "Simpan Modal"
    QPushButton *btn5;            // "Pengeluaran"
    QTableWidget *grd1;
    QLineEdit *cKeluar;
    QMenu *pm1;

    // --- "Setting Printer" ---
    TRadioGroup *rg2;
    QWidget *grpDrawer;
    QSpinBox *RxNota;
    TRadioGroup *rg3;
    QWidget *grpCutter;
    TRadioGroup *rg4;
    TRadioGroup *rg5;
    QPushButton *btnOpenDrawer;

    // --- "Perubahan Harga" ---
    TRadioGroup *rg7;
    QPushButton *btn17;
    QPushButton *btn18;
    QPushButton *btn19;
    QTableWidget *grdHarga;

    // --- "Pembayaran" ---
    QPushButton *Button2;
    QPushButton *btn21;
    QTableWidget *grdBayar;

    // --- "Pelanggan Kredit" ---
    QPushButton *btn22;
    QPushButton *btn23;
    QTableWidget *grdKredit;

public Q_SLOTS:
    void btn16Click();      // "Tampilkan"
    void btnSimpanClick();  // "&Simpan"
    void btn1Click();       // "   &Print"
    void btn17Click();      // "Tampilkan Perubahan Harga >>"
    void btn19Click();      // the price tags
    void Button2Click();    // "Open" of "Pembayaran"
    void btn21Click();      // "Print" of "Pembayaran"
    void btn22Click();      // "Open" of "Pelanggan Kredit"
    void btn23Click();      // "Print" of "Pelanggan Kredit"
    void cbxOperatorClick();
    void Button1Click();    // "Simpan Modal"
    void btn5Click();       // "Pengeluaran"
    // Reloads the expense list: today's rows of the logged-in operator.
    void RefreshClick();
    void EditClick();
    void HapusClick();
    void UnPostingClick();
    // Reads the printer settings into the printer tab.
    void loadPrinterSettings();
    // F11: kicks the cash drawer open.
    void CashDrawerExecute();
    // Closing hands the layout and spacing to the open cashier windows.
    void done(int result) override;

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Report { Receipts, Categories, Daily, Items, Expenses };
    void printReport(Report which, bool allCashiers);
    shiftprints::Paper paper() const;
    void build();
    QWidget *buildReportTab();
    QWidget *buildPrinterTab();
    // A tab listing labelled amounts: its "Open" and "Print" buttons above the grid.
    struct ListTab {
        QPushButton *open;
        QPushButton *print;
        QTableWidget *grid;
    };
    QWidget *buildPriceTab();
    QWidget *buildListTab(const char *name, ListTab &tab, const QStringList &headers);
    static void showList(QTableWidget *grid, const QList<QPair<QString, Money>> &rows);
    QWidget *buildCapitalTab();
    void pm1Popup();
    // The expense dialog of the cash book, or nullptr when this program has none.
    QWidget *expenseDialog(const QList<QPair<const char *, QVariant>> &fields);
    void fillOperators();
    void showFigures();
    void recalculate();
    void showPrinterGroups();
    void writeDrawer(int index);
    void writeCutterMode(int index);
    void writeCutterCode(int index);
    // After a choice was written: the open cashier windows take it; a refused write is told.
    void printerChoiceWritten(bool written);
    // Every open cashier window takes the settings just written.
    void handToCashierWindows();

    TDMInventory &m_dm;
    Session m_session;
    Mode m_mode = Mode::Report;
    shiftreport::Figures m_figures;
    QList<shiftreport::PaymentLine> m_payments;
    QList<shiftreport::CreditReceipt> m_credit;
    QList<shiftreport::PriceChange> m_prices;
    QList<cashiercapital::ExpenseRow> m_expenses;
    bool m_loadingPrinter = false;
};
