#pragma once
// The shopping-points rule editor (caption "Poin Belanja"): "Minimal Belanja" of shopping
// earns "Poin" points worth "Nilai Point" each. The save replaces the rule in one
// transaction; the values stay in the boxes, so a second save stores them again.
// The points view that opens it reloads the rule on rulesChanged(), after every save attempt.

#include "masters/ui/masterdialog.h"

class TSadrimoCurrencyEdit;

class TfrmTambahMasterSupplier3 : public MasterDialog {
    Q_OBJECT
public:
    explicit TfrmTambahMasterSupplier3(QWidget *parent = nullptr);

    TSadrimoCurrencyEdit *cHargaJual1;   // "Minimal Belanja"
    TSadrimoCurrencyEdit *cHargaJual2;   // "Nilai Point"
    TSadrimoCurrencyEdit *cIsi;          // "Poin", read-only

public Q_SLOTS:
    void btnSimpanClick() override;

Q_SIGNALS:
    void rulesChanged();
};
