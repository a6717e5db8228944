#pragma once
// The cash pos categories ("Perkiraan Pos Kas"): the visible categories by class, added and
// changed through the category editor, deleted while no cash-book row is booked on them.

#include "shell/ui/frmmaster.h"

class TfrmMasterPerkiraan : public TfrmMaster {
    Q_OBJECT
public:
    explicit TfrmMasterPerkiraan(QWidget *parent = nullptr);

public Q_SLOTS:
    void FormActivate() override;
    void TambahClick() override;
    void EditClick() override;
    void btnHapusClick() override;

protected:
    void FormShow() override;
    void qryMasterAfterOpen() override;
};
