#pragma once
// The posted sales of a period per employee ("Penjualan Per Karyawan") or per cashier
// ("Penjualan Per Kasir Total"), for one person or for all.

#include "reports/ui/reportdialogs.h"

class TSadrimoCurrencyEdit;

class TfrmPrintJual : public TfrmPrintPilih {
    Q_OBJECT
public:
    explicit TfrmPrintJual(QWidget *parent = nullptr);

    TSadrimoCurrencyEdit *edtPct;    // the percentage of the employee report; hidden unless its opener shows it
    QVariant frReport1GetValue(const QString &name) const override;

public Q_SLOTS:
    void btnCetakClick() override;

protected:
    QList<analysis::Choice> loadChoices() override;
};
