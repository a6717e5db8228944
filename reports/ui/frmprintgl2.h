#pragma once
// One dialog for the period reports on sales, purchases, gross profit and stock counts; the
// title its opener writes into lbl1 chooses the report, and the opener shows the options that
// report takes.

#include "reports/core/periodreports.h"
#include "reports/ui/reportdialogs.h"

class QCheckBox;

class TfrmPrintGL2 : public TfrmPrintGL {
    Q_OBJECT
public:
    explicit TfrmPrintGL2(QWidget *parent = nullptr);

    QDateEdit *dtp1;
    QDateEdit *dtp2;
    TRadioGroup *rg3;   // "Hari ini", "Bulan ini"
    TRadioGroup *rg2;   // the type: "Tunai", "Kredit", "Konsinyasi", "Semua "; hidden
    TRadioGroup *rg1;   // "Detail ", "Rekap"; hidden
    QCheckBox *chk1;    // "Prive"; hidden
    QCheckBox *chk2;    // "Group Bulan"; hidden

    analysis::PeriodReportOptions options() const;
    QVariant frReport1GetValue(const QString &name) const override;

public Q_SLOTS:
    void btnCetakClick() override;
    void rg3Click();
    void chk2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    reportui::PeriodControls m_period;
    QString m_ket;
    Money m_total;
};
