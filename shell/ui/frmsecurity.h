#pragma once
// "Hak Akses User": one operator's name, user name, password, linked employee and rights
// by tab. Opened by the operator list for a new operator (id 0) or a stored one.

#include "shell/ui/admindialog.h"
#include "shell/core/operators.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSize;
class QTabWidget;
class TSadrimoEdit;

// The employee photo "img2" of the operator windows: a framed picture of `size`.
QLabel *makeEmployeePhoto(QWidget *parent, const QSize &size);
// Shows the photo of employee `employeeId` (0: none) in `label`; empty when there is none.
void showEmployeePhoto(QLabel *label, int employeeId);

class TfrmSecurity : public TEditDialog {
    Q_OBJECT
public:
    explicit TfrmSecurity(QWidget *parent = nullptr, int operatorId = 0);

    // The operator's id once stored (0 while a new operator is not saved).
    int operatorId() const { return m_loaded.id; }
    // The operator as the inputs show it now.
    operators::Operator currentOperator() const;
    // Whether anything differs from the stored operator (a typed password included).
    bool isModified() const override;

    TSadrimoEdit *edtNama;
    TSadrimoEdit *edtUsername;
    TSadrimoEdit *edtPassword;
    QComboBox *dblkcbbSalesman;
    QLabel *img2;
    QTabWidget *pgcSecurity;
    QPushButton *btnOk;
    QPushButton *btnBatal;
    QHash<QString, QCheckBox *> checks;   // by right column

public Q_SLOTS:
    void FormShow();
    // Saves; true when stored (the dialog then closes).
    bool btnOKClick();
    void btnBatalClick();
    void dblkcbbSalesmanClick();
    void setGroupClick(const QString &buttonName);

protected:
    bool saveAndClose() override { return btnOKClick(); }
    void showEvent(QShowEvent *event) override;

private:
    void buildRights();
    void showOperator();

    operators::Operator m_loaded;
    // Every right column, those without a check box included (All/None set them).
    QMap<QString, bool> m_rights;
};
