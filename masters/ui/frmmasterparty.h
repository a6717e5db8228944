#pragma once
// The list of customers or suppliers: the search panel ("Pencarian": field and text), the
// list tab, the monitoring tab grouped by the last purchase, add and edit through the
// party's dialog, the print of the listed rows and the guarded delete.
//
// What the list shows (all rows, a search, a kind, the rows of a saved code) becomes its base
// statement, so sorting by a title and F5 work on the rows in view.

#include "masters/core/partylogic.h"

#include "shell/ui/frmmaster.h"

class QComboBox;
class QGroupBox;
class QTableWidget;
class QTreeWidget;
class TfrmTambahMasterParty;
class TSadrimoEdit;

class TfrmMasterParty : public TfrmMaster {
    Q_OBJECT
public:
    TfrmMasterParty(party::Kind kind, QWidget *parent);

    QFrame *pnlCari;
    QGroupBox *rg1;
    QComboBox *cbb1;
    TSadrimoEdit *edtCari;
    QWidget *TabSheet2;
    QTreeWidget *grdMonitoring;
    QTableWidget *grdMonitoringFooter;
    QAction *PrintData;

    // Lists the rows of `statement` as the list's new base.
    void showRows(const BoundStatement &statement);

public Q_SLOTS:
    void edtCariKeyPress();
    void TambahClick() override;
    void EditClick() override;
    void PrintClick() override;
    void btnHapusClick() override;
    void FormActivate() override;
    // What the dialogs ask for after a save: the rows with this code.
    void showCode(const QString &code);
    void RefreshMonitoring();

protected:
    void FormShow() override;
    void qryMasterAfterOpen() override;
    // Runs a party dialog the list opened and frees it.
    void runDialog(TfrmTambahMasterParty *dialog, const QString &caption, const QString &mode);
    // The colours of the search panel at activation; descendants add their own panels.
    virtual void colourPanels();

private:
    void tabChanged(int index);

    party::Kind m_kind;
};
