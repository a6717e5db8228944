#pragma once
// "Angsuran": one payment on an open loan or installment sale. The loan number finds the loan
// and shows what is due and what was paid; "Jadwal Angsuran" (TfrmAngsuranFlex) spreads the
// money over the open schedule rows; the save (coop::installments) stores the payment with
// the loan, its schedule, the cash book and the opener's books in one transaction and
// prints the receipt. The second page lists the installments due per collector and prints
// the collectors' due list and billing notes.

#include "cooperative/core/installments.h"
#include "cooperative/core/installmentslip.h"
#include "cooperative/ui/coopentrydialog.h"

class QTabWidget;

class TfrmTambahAngsuran : public CoopEntryDialog {
    Q_OBJECT
public:
    explicit TfrmTambahAngsuran(QWidget *parent = nullptr);

    qint64 LoanId = 0;
    qint64 MemberId = 0;
    int InstallmentNo = 0;
    bool LastPaymentPosted = true;
    QString CollectorName = QStringLiteral("Semua Petugas");

    QTabWidget *PageControl1;   // "Angsuran Per Anggota", "Jadwal Angsuran Anggota"
    QWidget *ts1, *ts2;
    QLineEdit *edtNoKartu, *edtnolama, *edtTglHarus;
    TSadrimoCurrencyEdit *edtAngsuranPokok, *edtAngsuranBunga, *edtTotalAngsuran, *edtDendaRp, *edtPembulatan, *edtselisih;
    QPushButton *btn9;          // "Jadwal Angsuran"
    TSadrimoCurrencyEdit *edtSisaAngsuran, *edtBunga, *edtDenda, *edtSudahBayar;
    QLabel *pnlDisplay, *mmoDisplay;
    QTableWidget *grd2;         // the loan's stored payments
    QLineEdit *edtNomerJV, *edtNoBukti, *edtPeriode, *edtYear;
    QCheckBox *chk1;            // "Cetak Slip Angsuran"
    // Page "Jadwal Angsuran Anggota".
    QTableWidget *MDBGrid1;     // collectors
    QComboBox *rgJadwal;        // objectName rg1: "Jadwal Angsuran Hari Ini", "... Lewat Jatuh Tempo"
    QPushButton *dxButton3, *dxButton4;
    QTableWidget *grd3;

    const coop::installments::Loan &loan() const { return m_loan; }
    const coop::installments::Allocation &allocation() const { return m_allocation; }
    // The due list as grd3 shows it (the collector picked, or all).
    const QList<coop::installments::DueRow> &dueRows() const { return m_shownDue; }

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;
    void edtNoKartuChange();
    void edtnolamaChange();
    void totalsChanged();
    void btn9Click();
    void rg1Click();
    void collectorPicked();
    void dxButton3Click();
    void dxButton4Click();

protected:
    void showEvent(QShowEvent *event) override;
    CoopMemberSearch *memberSearch() override;
    void memberChosen(const QSqlRecord &row) override;

private:
    void showJournalNumber();
    void showDue();
    void printDue(bool billing);
    void discardAllocation();
    coop::installments::PaymentSlip slip() const;

    coop::installments::Loan m_loan;
    coop::installments::Allocation m_allocation;
    qint64 m_allocatedLoan = 0;
    bool m_blocked = false;
    QList<coop::installments::DueRow> m_due, m_shownDue;
    bool m_dueOverdue = false;
    bool m_shown = false;
};
