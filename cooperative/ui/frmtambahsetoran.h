#pragma once
// The savings deposit ("Setoran Simpanan") and withdrawal ("Pengambilan Simpanan", with the
// closing of an account) dialogs: one screen for both, told apart by the movement's kind.
// The opener sets the posting strings; the dialog reads its boxes into a movement, calls the
// core save and prints the member's slip after the commit. A correction (mode "Edit", opened
// on a stored row by edit()) replaces that row and what it booked.

#include "cooperative/ui/coopentrydialog.h"

class SavingsMovementDialog : public CoopEntryDialog {
    Q_OBJECT
public:
    SavingsMovementDialog(coop::savings::Kind kind, QWidget *parent);

    QLineEdit *edtSimpanan;
    QLineEdit *edtNamaSimpanan;
    TSadrimoCurrencyEdit *cEdtJumlah;   // "Setoran" or "Pengambilan"
    TSadrimoCurrencyEdit *cEdtAdm;
    TSadrimoCurrencyEdit *cEdtTotal;
    TSadrimoCurrencyEdit *cEdtSaldo;
    TSadrimoCurrencyEdit *cSaldo;       // "Total Saldo Simpanan"
    QTableWidget *MDBGrid1;
    QTableWidget *grd2;
    QLabel *pnlDisplay;
    QCheckBox *chkSlip;
    QCheckBox *chk1 = nullptr;    // "Penutupan Simpanan" (withdrawal only)

    const coop::savings::AccountView &shownAccount() const { return m_view; }
    // Mode "Edit" on the stored row `idtransaksi`: its account, date, amounts and fee choice.
    bool edit(qint64 idtransaksi);

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;
    void edtSimpananExit();
    void amountsChanged();
    void chk1Click();

protected:
    void showEvent(QShowEvent *event) override;
    CoopMemberSearch *memberSearch() override;
    void memberChosen(const QSqlRecord &row) override;

private:
    coop::savings::Kind m_kind;
    coop::savings::AccountView m_view;
    qint64 m_editRow = 0;
    bool m_shown = false;
};

class TfrmTambahSetoran : public SavingsMovementDialog {
    Q_OBJECT
public:
    explicit TfrmTambahSetoran(QWidget *parent = nullptr);
};

class TfrmTambahPengambilan : public SavingsMovementDialog {
    Q_OBJECT
public:
    explicit TfrmTambahPengambilan(QWidget *parent = nullptr);
};
