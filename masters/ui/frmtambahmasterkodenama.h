#pragma once
// The add/edit dialog of a master row that has a code and a name (categories, sub-
// categories, departments, payment means): the two boxes with counting labels, the checks
// of the table and one statement through the base save.
//
// After a save attempt that got past the required boxes (saved or refused as a duplicate)
// the dialog emits relistRequested() with the typed code and name, so its opener can show
// the rows concerned. Opened from the item dialog (OpenedFrom "Barang") it closes after a
// save.

#include "masters/core/categorylogic.h"
#include "masters/ui/masterdialog.h"

class QLabel;
class TSadrimoEdit;

class TfrmTambahMasterKodeNama : public MasterDialog {
    Q_OBJECT
public:
    TfrmTambahMasterKodeNama(category::Table table, QWidget *parent);

    QLabel *lblKode;
    TSadrimoEdit *edtKode;
    QLabel *lblNama;
    TSadrimoEdit *edtNama;

public Q_SLOTS:
    void btnSimpanClick() override;

Q_SIGNALS:
    void relistRequested(const QString &code, const QString &name);

protected:
    // Failed checks are told in the application's error box instead of the base notice.
    void setErrorBox(bool on) { m_errorBox = on; }
    // The owner column's value of a new row (the sub-category's category).
    virtual QVariant owner() const { return QVariant(); }

private:
    void tell(const QString &message);

    category::Table m_table;
    bool m_errorBox = false;
};
