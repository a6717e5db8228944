#pragma once
// "Daftar Angsuran": the loans and installment sales of a credit-date range (coop::loanlist)
// on the list window base, with the payments, memo and deductions of the current loan, the
// footers of the amount lent, paid and still to pay, and the loan's commands: the correction
// and the schedule in the loan entry, unposting while nothing is paid, and the delete of an
// unposted loan. The page "Riwayat Angsuran" docks the installment history.

#include "cooperative/core/loanlist.h"
#include "shell/ui/frmdaftartransaksi.h"

class QPlainTextEdit;
class QTabWidget;
class TfrmTambahPinjaman;

class TfrmDaftarPinjaman : public TfrmDaftarTransaksi {
    Q_OBJECT
public:
    explicit TfrmDaftarPinjaman(QWidget *parent = nullptr);

    // Footers under the three amount columns.
    QLabel *lblPlafon;
    QLabel *lblSudahAngsur;
    QLabel *lblSisaAngsuran;
    // The current loan's figures.
    QLineEdit *AngsuranBunga, *Provisi, *provisirp, *danaresiko, *AngsuranPokok, *TotalYangDiTerima, *username;
    QTabWidget *PageControl2;       // "Detail Angsuran", "Memo"
    QPlainTextEdit *DBMemo1;
    QAction *PrintSlip;             // "Print Slip Pinjaman": the loan note in the preview
    QAction *Skema;                 // "Print Skema Angsuran"
    QAction *mniD1;                 // "Desain"

    // The footers' texts as shown.
    coop::loanlist::Footers shownFooters() const { return m_footers; }

public Q_SLOTS:
    void EditClick() override;
    void PrintClick() override;
    void SkemaClick();
    void btnHapusClick() override;
    void loanUnpostingClick();
    void loanPopup();

protected:
    void qryMasterAfterOpen() override;

private:
    void loanChanged();
    // The loan entry filled with the current loan (its caption is the entry's date caption);
    // nullptr when the loan is gone.
    TfrmTambahPinjaman *loanDialog();
    void act(const lists::RowAction &action, const QString &question, bool deleting);

    coop::loanlist::Footers m_footers;
};
