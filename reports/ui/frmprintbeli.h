#pragma once
// The purchases of a period per supplier ("Pembelian Per Supplier") or their lines per item
// category ("Pembelian Per Kategori"), for one supplier or category or for all.

#include "reports/ui/reportdialogs.h"

class TfrmPrintBeli : public TfrmPrintPilih {
    Q_OBJECT
public:
    explicit TfrmPrintBeli(QWidget *parent = nullptr);

    TRadioGroup *rg2;    // the kind of payable; both reports print "HUTANG (Kredit)", so it stays hidden
    QVariant frReport1GetValue(const QString &name) const override;

public Q_SLOTS:
    void btnCetakClick() override;

protected:
    QList<analysis::Choice> loadChoices() override;
};
