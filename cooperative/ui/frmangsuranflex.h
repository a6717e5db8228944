#pragma once
// "Jadwal Angsuran": how one payment is spread over a loan's open schedule rows, by the money
// received (interest first, row after row) or by totals of principal and interest typed in.
// The payment form fills it, shows it modally and on OK takes result(); the dialog stores
// nothing. The allocation itself is coop::installments'.

#include "cooperative/core/installments.h"

#include <QDialog>

class TDBNavigator;
class QComboBox;
class TSadrimoCurrencyEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

// The grids the payment form and this dialog share.
namespace installmentsui {
QTableWidget *grid(QWidget *parent, const char *name, const QStringList &titles);
void setRow(QTableWidget *grid, int row, const QStringList &cells);
QString dateText(const QDate &d);
// The loan's stored payments: "No", "Tgl Angsur" ... "Total Angsuran" (with the rounding).
QTableWidget *paymentsGrid(QWidget *parent, const char *name);
void fillPayments(QTableWidget *grid, const QList<coop::installments::Payment> &payments);
} // namespace installmentsui

class TfrmAngsuranFlex : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAngsuranFlex(QWidget *parent = nullptr);

    // The open rows of the loan (graded), its stored payments and its paid rows; `money` is
    // the payment form's money received (normally 0), `today` the day the due rows end on.
    void fill(const QList<coop::installments::OpenRow> &rows, const QList<coop::installments::Payment> &history,
              const QList<coop::installments::SettledRow> &settled, Money money, const QDate &today);
    // The allocation as the dialog shows it, for the payment form after OK.
    coop::installments::Allocation result() const;
    const QList<coop::installments::OpenRow> &rows() const { return m_rows; }

    QComboBox *rg1;                 // "Pilih Bayar"
    TSadrimoCurrencyEdit *edtPembulatan2; // "Uang Bayar"
    TSadrimoCurrencyEdit *edtRealisasi;   // "Sisa Realisasi Angsuran"
    QComboBox *rg2;                 // "Pilih Metode Bayar"
    QGroupBox *grpUang, *grpManual;
    TSadrimoCurrencyEdit *CurrencyEdit1, *CurrencyEdit2;   // "Total Pokok", "Total Bunga"
    QPushButton *btn6;              // "Bayar"
    QSpinBox *RxHari;               // "Mulai angsuran ke"
    TSadrimoCurrencyEdit *cPotBunga;
    QPushButton *btn7;              // "Hitung"
    QPushButton *btn2;              // OK
    QPushButton *btnBatal;
    QTabWidget *PageControl1;
    QTableWidget *grdJadwal, *grdRealisasi, *grdLunas;
    QLabel *lblPokok, *lblBunga, *lblBulat;   // the footers
    TDBNavigator *dbnvgr1;          // bound to the grid of the page shown

public Q_SLOTS:
    void edtPembulatan2Change();
    void edtPembulatan2Exit();
    void rg1Click();
    void rg2Click();
    void btn6Click();
    void btn7Click();

private:
    void showRows();
    void showFooters();
    bool manual() const;

    QList<coop::installments::OpenRow> m_rows;
    QDate m_today;
};
