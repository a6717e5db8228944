#pragma once
// The supplier list (caption "Supplier"): the party list with "Setting Promosi" for the
// current supplier and the Delete key, which the window sees before its controls.

#include "masters/ui/frmmasterparty.h"

class TfrmMasterSupplier : public TfrmMasterParty {
    Q_OBJECT
public:
    explicit TfrmMasterSupplier(QWidget *parent = nullptr);

    QAction *SettingPromosi;

public Q_SLOTS:
    void SettingPromosiClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
