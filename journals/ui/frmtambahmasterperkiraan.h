#pragma once
// The editor of one cash pos category: code and name with their length shown above them,
// "Normal Saldo" (Masuk or Keluar) and the account class. A new category leaves the editor
// open and empty for the next one; a changed one closes it.

#include "journals/core/cashcategories.h"

#include "masters/ui/masterdialog.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSqlRecord;
class TSadrimoEdit;

class TfrmTambahMasterPerkiraan : public MasterDialog {
    Q_OBJECT
public:
    explicit TfrmTambahMasterPerkiraan(QWidget *parent = nullptr);

    QLabel *lblKode;
    TSadrimoEdit *edtKode;
    QLabel *lblNama;
    TSadrimoEdit *edtNama;
    QComboBox *cbbTipe;
    QGroupBox *rgTipeAkun;
    QList<QRadioButton *> rbTipeAkun;

    // An "Edit" dialog takes the row's values (RecordId, OldCode and the boxes).
    void fillFrom(const QSqlRecord &row);
    journals::CashCategory category() const;

public Q_SLOTS:
    void btnSimpanClick() override;

protected:
    void FormShow() override;

private:
    void countLengths();
    QButtonGroup *m_classes;
};
