#pragma once
// The savings deposit ("Setoran Simpanan") and withdrawal ("Pengambilan Simpanan", with the
// closing of an account) dialogs: one screen for both, told apart by the movement's kind.
// The opener sets the posting strings; the dialog reads its boxes into a movement, calls the
// core save and prints the member's slip after the commit.

#include "cooperative/core/savingsslip.h"

#include "shell/ui/frmtambahmaster.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;

class SavingsMovementDialog : public TfrmTambahMaster {
    Q_OBJECT
public:
    SavingsMovementDialog(coop::savings::Kind kind, QWidget *parent);

    QString PostingMode;
    QString BalanceMode;
    QString GlSuffix;

    QLineEdit *edtSimpanan;
    QLineEdit *edit1, *Edit2, *Edit3, *Edit4;
    QLineEdit *edtNamaSimpanan;
    QDoubleSpinBox *cEdtJumlah;   // "Setoran" or "Pengambilan"
    QDoubleSpinBox *cEdtAdm;
    QDoubleSpinBox *cEdtTotal;
    QDoubleSpinBox *cEdtSaldo;
    QRadioButton *rb1, *rb2;
    QDateEdit *dtpc;
    QComboBox *rg2;
    QComboBox *dblkcbb2;
    QPlainTextEdit *mmo1;
    QTableWidget *MDBGrid1;
    QLabel *pnlDisplay;
    QCheckBox *chkSlip;
    QComboBox *rg1;               // "Print Preview" / "Print 58 Generic Text Only"
    QCheckBox *chk1 = nullptr;    // "Penutupan Simpanan" (withdrawal only)

    const coop::savings::AccountView &shownAccount() const { return m_view; }

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;
    void edtSimpananExit();
    void amountsChanged();
    void rg2Click();
    void dtpcChange();
    void chk1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    coop::savings::Fee fee() const;
    void fillGrid();

    coop::savings::Kind m_kind;
    coop::savings::AccountView m_view;
    QString m_prefix;
    QDate m_periodEnd;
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

// Prints a savings receipt by the form's choice; a printer that fails is reported, the save
// stands.
void printSavingsReceipt(QWidget *parent, const coop::savings::Slip &slip, bool textSlip);
