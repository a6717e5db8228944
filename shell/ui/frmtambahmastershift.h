#pragma once
// "Jadwal Shift Kerja": the start times of the three daily work shifts, which the login uses
// to propose an operator's shift.

#include "shell/ui/frmtambahmaster.h"

class QSqlQueryModel;
class QTableView;
class QTimeEdit;

class TfrmTambahMasterShift : public TfrmTambahMaster {
    Q_OBJECT
public:
    explicit TfrmTambahMasterShift(QWidget *parent = nullptr);

    QTimeEdit *dtp1;
    QTimeEdit *dtp2;
    QTimeEdit *dtp3;
    QTableView *MDBGrid1;
    QSqlQueryModel *qryShift;

    // Lists the stored schedule and puts its times into the pickers.
    void loadSchedule();

public Q_SLOTS:
    void btnSimpanClick() override;
    void btnBatalClick() override;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent *event) override;
};
