#pragma once
// What the report dialogs share: the period with its "Hari ini" / "Bulan ini" choice, and a
// dialog that prints for one chosen entry of a list (a person, a supplier, a category) or,
// with "Semua", for every one.

#include "reports/core/reportquery.h"
#include "shell/ui/frmprintgl.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class TRadioGroup;

namespace reportui {

// The two date pickers and the choice that fills them, placed on rows `row` and `row + 1`
// of `grid`.
struct PeriodControls {
    QDateEdit *from = nullptr;
    QDateEdit *to = nullptr;
    TRadioGroup *choice = nullptr;   // "Hari ini", "Bulan ini"

    analysis::Period period() const;
    // "Hari ini": today in both; "Bulan ini": the first and the last day of this month.
    void apply() const;
};
struct PeriodNames {
    const char *from = "dtp1";
    const char *to = "dtp2";
    QString fromLabel = QStringLiteral("Dari Tanggal");
    QString toLabel = QStringLiteral("Sampai Tanggal");
};
PeriodControls addPeriod(QWidget *parent, QGridLayout *grid, int row, const PeriodNames &names = {});
QDateEdit *datePicker(QWidget *parent, const char *name);

// The first and the last day of the month of `date`.
QDate firstDayOfMonth(const QDate &date);
QDate lastDayOfMonth(const QDate &date);

// The message of a missing choice, "Pilih salah satu", with the focus put on `box`.
void askToChoose(QWidget *box);

// Runs the report's query under the wait cursor into the dialog's print rows and names its
// template; false (the error shown) when the database fails.
bool fillPrint(TfrmPrintGL &dialog, const QString &templateName, const std::function<reports::ReportData()> &rows);

} // namespace reportui

// A print dialog over a list of choices and "Semua".
class TfrmPrintPilih : public TfrmPrintGL {
    Q_OBJECT
public:
    struct Names {
        const char *label = "lbl4";
        const char *box = "dblkcbb1";
        QString labelText;
        reportui::PeriodNames period;
    };
    TfrmPrintPilih(QWidget *parent, const Names &names);

    QLabel *lblPilih;
    QComboBox *cbbPilih;
    QCheckBox *chkSemua;
    QDateEdit *dtpDari;
    QDateEdit *dtpSampai;
    TRadioGroup *rg3;

    // The chosen key; none with "Semua".
    std::optional<int> chosen() const;
    // Whether a choice is made or "Semua" is checked; otherwise asks for one.
    bool checkChoice();

    QVariant frReport1GetValue(const QString &name) const override;

public Q_SLOTS:
    void chkSemuaClick();
    void rg3Click();

protected:
    void showEvent(QShowEvent *event) override;
    // The entries of the list for the dialog's title.
    virtual QList<analysis::Choice> loadChoices() = 0;
    QGridLayout *grid() const { return m_grid; }
    reportui::PeriodControls m_period;

private:
    QGridLayout *m_grid;
};
