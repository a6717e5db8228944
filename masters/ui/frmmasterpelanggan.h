#pragma once
// The customer list (caption "Pelanggan"): the party list with the kind filter "Pelanggan"
// and the tab of online customers.

#include "masters/ui/frmmasterparty.h"

class TRadioGroup;

class TfrmMasterPelanggan : public TfrmMasterParty {
    Q_OBJECT
public:
    explicit TfrmMasterPelanggan(QWidget *parent = nullptr);

    TRadioGroup *rg3;
    QWidget *TabSheet3;

public Q_SLOTS:
    void rg3Click(int index);
};
