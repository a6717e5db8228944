#pragma once
// "Setting Perkiraan": the default accounts of purchasing and sales, the cash pos categories of
// money in and out, and the accounts and categories the forms post on, each chosen from the
// ledger accounts of its type or from the cash pos categories. "&Simpan" (also F2) stores them
// and closes; "&Batal" empties every box.

#include "shell/ui/frmtambahmaster.h"

#include <QMap>

class QComboBox;
class QTabWidget;

class TfrmTambahMasterSettingAkun : public TfrmTambahMaster {
    Q_OBJECT
public:
    explicit TfrmTambahMasterSettingAkun(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    // The boxes by their column (also their objectName).
    QMap<QString, QComboBox *> boxes;

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent *event) override;
};
