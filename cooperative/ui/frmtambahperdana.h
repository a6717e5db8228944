#pragma once
// "Pendaftaran Simpanan": opens a savings account for a member with its first deposit. The
// number shown is the type's next one; the save draws it again inside its transaction. The
// page "Data KSP" docks the member centre; "SETORAN" and "AMBIL" open the deposit and the
// withdrawal in this form's own books.

#include "cooperative/ui/coopentrydialog.h"

class QTabWidget;

class TfrmTambahPerdana : public CoopEntryDialog {
    Q_OBJECT
public:
    explicit TfrmTambahPerdana(QWidget *parent = nullptr);

    QTabWidget *PageControl1;   // "Utama", "Data KSP"
    QWidget *ts1, *ts5;
    QTabWidget *PageControl2;   // "Jenis Simpanan"
    QComboBox *dblkcbb1;
    TSadrimoCurrencyEdit *cEdtSetoran, *cEdtAdm, *cEdtTotal, *cSaldo, *cEdtSaldo;
    QLineEdit *edtSimpanan;
    QLabel *pnlDisplay;
    QTableWidget *grd2;         // the member's accounts
    QTableWidget *MDBGrid1;     // the new account's rows
    QCheckBox *chk1;
    QPushButton *ConvexBtn5;    // "SETORAN"
    QPushButton *ConvexBtn2;    // "AMBIL"

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;
    void edit1Change();
    void dblkcbb1Click();
    void amountsChanged();
    void ts5Show();
    void ConvexBtn5Click();
    void ConvexBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;
    CoopMemberSearch *memberSearch() override;
    void memberChosen(const QSqlRecord &row) override;

private:
    void reloadTypes(bool holidayOnly);
    void openMovement(class SavingsMovementDialog *d);

    coop::savings::MemberInfo m_member;
    bool m_shown = false;
};
