#pragma once
// "Setting Perkiraan": the fifteen default accounts of purchasing and sales, each chosen from
// the ledger accounts of its type. "&Simpan" (also F2) stores them and closes; "&Batal"
// empties every box.

#include "shell/ui/frmtambahmaster.h"

#include <QMap>

class QComboBox;
class QTabWidget;

class TfrmTambahMasterSettingAkun : public TfrmTambahMaster {
    Q_OBJECT
public:
    explicit TfrmTambahMasterSettingAkun(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    // The account boxes by their glsetting column (also their objectName).
    QMap<QString, QComboBox *> boxes;

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent *event) override;
};
