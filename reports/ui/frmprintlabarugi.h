#pragma once
// The profit reports: per item grouped by category (TfrmPrintLabaRugiBarang) or by the item's
// main supplier (TfrmPrintLabaRugiSupplier), for one group or for all, and per customer
// (TfrmPrintGL1).

#include "reports/core/profitreports.h"
#include "reports/ui/reportdialogs.h"

class TfrmPrintLabaRugiBarang : public TfrmPrintPilih {
    Q_OBJECT
public:
    explicit TfrmPrintLabaRugiBarang(QWidget *parent = nullptr);

public Q_SLOTS:
    void btnCetakClick() override;

protected:
    TfrmPrintLabaRugiBarang(QWidget *parent, analysis::ItemProfitReport report, const QString &label);
    QList<analysis::Choice> loadChoices() override;

private:
    analysis::ItemProfitReport m_report;
};

class TfrmPrintLabaRugiSupplier : public TfrmPrintLabaRugiBarang {
    Q_OBJECT
public:
    explicit TfrmPrintLabaRugiSupplier(QWidget *parent = nullptr);
};

class TfrmPrintGL1 : public TfrmPrintGL {
    Q_OBJECT
public:
    explicit TfrmPrintGL1(QWidget *parent = nullptr);

    QDateEdit *dtp1;   // "Mulai Tanggal"
    QDateEdit *dtp2;   // "Sampai Dengan"

    QVariant frReport1GetValue(const QString &name) const override;

public Q_SLOTS:
    void btnCetakClick() override;

protected:
    void showEvent(QShowEvent *event) override;
};
