#pragma once
// The list of stored stock counts by period, with the lines of the chosen count; the way
// into a new count.

#include "shell/ui/frmmaster.h"

class QSqlQueryModel;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmDaftarSOP : public TfrmMaster {
    Q_OBJECT
public:
    explicit TfrmDaftarSOP(QWidget *parent = nullptr);

    QTreeWidget *tv1;
    QTableView *grdDetail;
    QSqlQueryModel *qryDetail;

    // The count's lines under the current count, or none.
    void loadDetail();

public Q_SLOTS:
    void TambahClick() override;
    void FormActivate() override;

protected:
    void FormShow() override;
    void qryMasterAfterOpen() override;
};
