#pragma once
// "Pendaftaran Simpanan": opens a savings account for a member with its first deposit. The
// number shown is the type's next one; the save draws it again inside its transaction.

#include "cooperative/core/savings.h"

#include "shell/ui/frmtambahmaster.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TfrmTambahPerdana : public TfrmTambahMaster {
    Q_OBJECT
public:
    explicit TfrmTambahPerdana(QWidget *parent = nullptr);

    QString PostingMode;
    QString BalanceMode;
    QString GlSuffix;

    QLineEdit *edit1, *Edit2;
    QComboBox *dblkcbb1;
    QDoubleSpinBox *cEdtSetoran, *cEdtAdm, *cEdtTotal;
    QLineEdit *edtSimpanan;
    QRadioButton *rb1, *rb2;
    QDateEdit *dtpc;
    QComboBox *rg2, *dblkcbb2;
    QPlainTextEdit *mmo1;
    QCheckBox *chk1;
    QComboBox *rg1;
    QPushButton *ConvexBtn5;   // "SETORAN"
    QPushButton *ConvexBtn2;   // "AMBIL"

public Q_SLOTS:
    void btnSimpanClick() override;
    void edit1Change();
    void dblkcbb1Click();
    void amountsChanged();
    void dtpcChange();
    void rg2Click();
    void ConvexBtn5Click();
    void ConvexBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    coop::savings::MemberInfo m_member;
    QDate m_periodEnd;
};
