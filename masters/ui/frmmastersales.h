#pragma once
// The employee list (caption "Sales", opened by the main menu's "Karyawan"): the search panel,
// the grid with the address and the photo of the current employee beside it, add and edit
// through the employee dialog, the print of the listed rows and the guarded delete (an
// employee named on a sale stays).
//
// What the list shows (all rows, a search, the rows of a saved code) becomes its base
// statement, so sorting by a title and F5 work on the rows in view.

#include "masters/core/employeelogic.h"

#include "shell/ui/frmmaster.h"

#include <QImage>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class TfrmTambahMasterSales;
class TSadrimoEdit;

class TfrmMasterSales : public TfrmMaster {
    Q_OBJECT
public:
    explicit TfrmMasterSales(QWidget *parent = nullptr);

    QFrame *pnlCari;
    QGroupBox *rg1;
    QComboBox *cbb1;
    TSadrimoEdit *edtCari;
    QPlainTextEdit *mmoAlamat;
    QLabel *imgFoto;
    QAction *PrintData;

    // The photo of the current employee; a null image for none.
    QImage photo() const { return m_photo; }
    // Lists the rows of `statement` as the list's new base.
    void showRows(const BoundStatement &statement);

public Q_SLOTS:
    // Colours of the settings file, and the list's number in the main window.
    void FormActivate() override;
    void TambahClick() override;
    void EditClick() override;
    void btnHapusClick() override;
    // "Print Data Karyawan".
    void PrintClick() override;
    // Enter in the search box.
    void edtCariKeyPress();
    // What the dialog asks for after a save: the employees with this code.
    void showCode(const QString &code);

protected:
    void FormShow() override;
    void qryMasterAfterOpen() override;

private:
    void currentRowChanged();
    void runDialog(TfrmTambahMasterSales *dialog, const QString &caption, const QString &mode);

    QImage m_photo;
};
