#pragma once
// "Sub Jenis Perkiraan": the sub-types of the five fixed main types. The left half holds the
// inputs (main type, the two typed digits of the code, the name, and for assets the current /
// fixed and cash / bank / other choices), the right half lists the sub-types with a pop-up
// "Baru", "Edit", "Hapus", "Refresh". Saves and deletes go through the chart's core.

#include "ledger/core/chart.h"

#include "shell/ui/frmtambahmaster.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QTableWidget;

class TfrmTambahMasterSubGL : public TfrmTambahMaster {
    Q_OBJECT
public:
    explicit TfrmTambahMasterSubGL(QWidget *parent = nullptr);

    QComboBox *cbJenis;
    QLineEdit *edJenis;
    QLineEdit *edKode;
    QLineEdit *edNama;
    QGroupBox *grpAktiva;
    QButtonGroup *rgAktiva;
    QGroupBox *grpKasBank;
    QButtonGroup *rgKasBank;
    QTableWidget *grdSub;
    QMenu *pmSub;
    QAction *Baru;
    QAction *Edit;
    QAction *Hapus;
    QAction *Refresh;

    // The sub-type on grid row `row`.
    ledger::SubType rowAt(int row) const;

public Q_SLOTS:
    void btnSimpanClick() override;
    void BaruClick();
    void EditClick();
    void HapusClick();
    void RefreshClick();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int chosenType() const;
    void typeChosen();
    void showGroups(int type);
    void list(int type); // 0: every type
    void rowChanged();
    void putRow(const ledger::SubType &s);
    void selectSubType(int id);
    void setMode(const QString &mode);

    QList<ledger::SubType> m_rows;
    int m_id = 0;
    bool m_loading = false;
};
