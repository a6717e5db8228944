#pragma once
// "Pinjaman (Penjualan Sistem Angsuran)": a loan to a member or non-member, or an installment
// sale of a credit sale the sales list marked for conversion. The schedule is rebuilt from
// the inputs whenever they change and shown on "Skema Angsuran"; the save (coop::loans) draws
// the loan number again inside its transaction. "Data KSP" docks the member centre.

#include "cooperative/core/loans.h"
#include "cooperative/core/loanslip.h"
#include "cooperative/ui/coopentrydialog.h"

class QSpinBox;
class QTabWidget;

class TfrmTambahPinjaman : public CoopEntryDialog {
    Q_OBJECT
public:
    explicit TfrmTambahPinjaman(QWidget *parent = nullptr);

    // Takes a credit sale offered on "Penjualan Kredit" as the installment sale to enter.
    void startSale(qint64 saleId, Money remaining);
    // The sales list's conversion: asks whether sale `number` becomes an installment sale,
    // offers it for conversion and takes it; false when it was not taken (the window is not
    // to be shown then).
    Q_INVOKABLE bool convertSale(qint64 saleId, const QString &number);

    qint64 MemberId = 0;
    int MemberStatus = 0;
    qint64 SaleId = 0;
    qint64 EditId = 0;          // mode "Edit": the loan being corrected

    QTabWidget *PageControl1;   // "Transaksi Angsuran", "Jaminan ", "Skema Angsuran", "Data KSP"
    QWidget *ts1, *ts2, *ts3, *ts4;
    QComboBox *rg2Kind;         // "Harian ", "Mingguan", "Bulanan" (objectName rg2)
    QComboBox *dblkcbbJnsPeriode;
    QLineEdit *edtKartu;
    QSpinBox *RxHari;
    QSpinBox *edtJmlPeriode, *edtTotalHari;
    QDateEdit *dtpTglTempo;
    TSadrimoCurrencyEdit *edtPlafond, *edtAngsuranPokok, *edtAngsuranBunga, *edtBunga, *edtProvisi, *edt2, *edt1, *edtResikoKredit,
        *edtAdm, *edtTotalAngsuran, *edtTotal, *edtTtlBunga;
    QComboBox *cbbJnsBunga;
    QLabel *lblPinjamanKe;
    QLabel *pnlDisplay;
    QLabel *mmoDisplay;
    QComboBox *rg4;             // "Penjualan", "Pinjaman"
    QLineEdit *edtNomerJV, *edtNoBukti, *edtPeriode, *edtYear;
    QCheckBox *chk1;            // "Cetak Slip Pinjaman"
    QTabWidget *PageControl2;   // "Jenis Angsuran", "Penjualan Kredit"
    QTableWidget *grdJenis, *grdJual;
    // Collateral.
    QLineEdit *edtSertifikat, *edtAtasNama1, *edtAlamatLokasi;
    QDateEdit *dtpPengesahan;
    TSadrimoCurrencyEdit *edtLuas, *edtNilai1;
    QLineEdit *edtBPKB, *edtNoPolisi, *edtNoMesin, *edtNoRangka, *edtMerk, *edtWarna, *edtAtasNama2, *edtAlamat2;
    QSpinBox *edtTahun;
    TSadrimoCurrencyEdit *edtNilai2;
    QLineEdit *edtKeterangan;
    TSadrimoCurrencyEdit *edtNilai3;
    QTableWidget *grdSkema;
    QPushButton *btn7;          // "Proses"
    QPushButton *btn8;          // "Print Preview"

    const coop::schedule::Schedule &schedule() const { return m_schedule; }

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;
    void edit1Change();
    void rg2KindClick();
    void typeChosen();
    void RxHariChange();
    void amountsChanged();
    void btn7Click();
    void btn8Click();
    void grdJenisDblClick(int row);
    void grdJualDblClick(int row);
    void ts4Show();
    void showCreditSales();

protected:
    void showEvent(QShowEvent *event) override;
    CoopMemberSearch *memberSearch() override;
    void memberChosen(const QSqlRecord &row) override;

private:
    void reloadTypes();
    void fillTypeGrid();
    void showJournalNumber();
    coop::schedule::Input scheduleInput() const;
    coop::loans::LoanSlip slip() const;
    coop::loans::Collateral collateral() const;
    void rewriteMemo();

    coop::loans::LoanType m_type;
    coop::savings::MemberInfo m_member;
    coop::schedule::Schedule m_schedule;
    bool m_shown = false;
};
