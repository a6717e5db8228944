#pragma once
// The ledger report dialogs: the chart and journal print, the general ledger, the trial
// balance, the statements of one month or year and the yearly income statement by semester.

#include "reports/core/ledgerlayouts.h"
#include "reports/ui/reportdialogs.h"
#include "shell/core/money.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

// The month and the year of a ledger report: the year is typed with two digits (50 and above
// in the 1900s) and shown with four.
class LedgerPeriodEdits : public QObject {
    Q_OBJECT
public:
    LedgerPeriodEdits(QWidget *parent, QGridLayout *grid, int row, const QString &monthLabel);
    QLabel *lblMonth;
    QLineEdit *editGLPeriod;
    QLabel *lblYear;
    QLineEdit *editGLYear;
    int month = 1;
    int year = 2000;

    void show(int month, int year);
    // Takes both edits; false (the error shown, the focus on the edit) when one is refused.
    bool take(const QString &yearRefusal);
    QString periodText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A ledger report over a date range with "Hari ini" / "Bulan ini"; answers "tgl1", "tgl2" and
// "A" ("0").
class TfrmPrintTanggal : public TfrmPrintGL {
    Q_OBJECT
public:
    explicit TfrmPrintTanggal(QWidget *parent);
    QDateEdit *dtp1;
    QDateEdit *dtp2;
    TRadioGroup *rg3;
    QVariant frReport1GetValue(const QString &name) const override;

protected:
    QGridLayout *grid() const { return m_grid; }
    reportui::PeriodControls m_period;

private:
    QGridLayout *m_grid;
};

class TfrmPrintJurnal : public TfrmPrintTanggal {
    Q_OBJECT
public:
    explicit TfrmPrintJurnal(QWidget *parent = nullptr);

public Q_SLOTS:
    void btnCetakClick() override;

protected:
    void showEvent(QShowEvent *event) override;
};

// The general ledger of one month, for every account or one.
class TfrmPrintGLBesar : public TfrmPrintGL {
    Q_OBJECT
public:
    explicit TfrmPrintGLBesar(QWidget *parent = nullptr);
    LedgerPeriodEdits *period;
    QComboBox *cbxAkun;
    QCheckBox *chk1;
    QVariant frReport1GetValue(const QString &name) const override;

public Q_SLOTS:
    void btnCetakClick() override;
    void chk1Click();

protected:
    void showEvent(QShowEvent *event) override;
};

// The trial balance at the end of one month.
class TfrmNeracaPercobaan : public TfrmPrintGL {
    Q_OBJECT
public:
    explicit TfrmNeracaPercobaan(QWidget *parent = nullptr);
    LedgerPeriodEdits *period;
    QVariant frReport1GetValue(const QString &name) const override;

public Q_SLOTS:
    void btnCetakClick() override;

protected:
    void showEvent(QShowEvent *event) override;
};

// The income statement of a month, the balance sheet and the changes in equity.
class TfrmPrintLabaGL : public TfrmPrintGL {
    Q_OBJECT
public:
    explicit TfrmPrintLabaGL(QWidget *parent = nullptr);
    LedgerPeriodEdits *period;
    TRadioGroup *rg1;
    Money Modal;
    Money ModalSetor;
    Money Prive;
    QVariant frReport1GetValue(const QString &name) const override;

public Q_SLOTS:
    void btnCetakClick() override;

protected:
    TfrmPrintLabaGL(QWidget *parent, const analysis::StatementTemplates &templates);
    void showEvent(QShowEvent *event) override;

private:
    const analysis::StatementTemplates &m_templates;
    QString m_company;
};

// The same statements under the profit allocation's templates.
class TfrmPrintGLVKQ : public TfrmPrintLabaGL {
    Q_OBJECT
public:
    explicit TfrmPrintGLVKQ(QWidget *parent = nullptr);
};

// The income statement of one year by month, for one half of the year.
class TfrmPrintLabaGLThn : public TfrmPrintGL {
    Q_OBJECT
public:
    explicit TfrmPrintLabaGLThn(QWidget *parent = nullptr);
    TRadioGroup *rg1;
    QSpinBox *editGLYear;
    QVariant frReport1GetValue(const QString &name) const override;

public Q_SLOTS:
    void btnCetakClick() override;

protected:
    void showEvent(QShowEvent *event) override;
};

// Money in and out over a date range (title "Cashflow").
// "Hari ini" also splits off the cash of the day's credit sales.
class TfrmPrintJualGL : public TfrmPrintTanggal {
    Q_OBJECT
public:
    explicit TfrmPrintJualGL(QWidget *parent = nullptr);
    QCheckBox *chkSemua;
    QVariant frReport1GetValue(const QString &name) const override;

public Q_SLOTS:
    void btnCetakClick() override;

protected:
    void showEvent(QShowEvent *event) override;
};
