/*
 * Prints sales per person, with the title in lbl1 choosing the report. The same title supplies the
 * list of persons, the template and the rows, and the template's named values are answered here
 * before the base is asked.
 */
#include "reports/ui/frmprintjual.h"

#include "reports/core/partyreports.h"
#include "shell/core/dminventory.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/sadrimocurrencyedit.h"

#include <QGridLayout>
#include <QLabel>

using namespace analysis;

TfrmPrintJual::TfrmPrintJual(QWidget *parent)
    : TfrmPrintPilih(parent, Names{"lbl4", "dblkcbb1", QStringLiteral("Pelanggan"), {}})
{
    setObjectName(QStringLiteral("frmPrintJual"));
    // A whole percent from 0 to 100, no more decimals than it shows.
    edtPct = formwidgets::percentEdit(pnl2, "edtPct", 0);
    edtPct->setMaximum(Money::fromRupiah(100));
    edtPct->setNegativeRefused(true);
    edtPct->hide();
    grid()->addWidget(edtPct, 3, 1);
}

QList<Choice> TfrmPrintJual::loadChoices()
{
    const std::optional<PersonReport> report = personReports().byTitle(lbl1->text());
    // An unknown title leaves the list empty instead of falling back to some report.
    return report ? personChoices(*TDMInventory::instance(), *report) : QList<Choice>{};
}

QVariant TfrmPrintJual::frReport1GetValue(const QString &name) const
{
    // The percentage goes out as text, and is answered even while edtPct is hidden.
    if (name == QLatin1String("A"))
        return QString::number(edtPct->percent().toDouble());
    if (name == QLatin1String("jual"))
        return 0;
    return TfrmPrintPilih::frReport1GetValue(name);
}

void TfrmPrintJual::btnCetakClick()
{
    const std::optional<PersonReport> report = personReports().byTitle(lbl1->text());
    // The title is tested first, so an unknown one ends the click before checkChoice runs.
    if (!report || !checkChoice())
        return;
    if (!reportui::fillPrint(*this, personReports().templateName(*report), [&] {
            return personReportRows(*TDMInventory::instance(), *report, m_period.period(), chosen());
        }))
        return;
    TfrmPrintGL::btnCetakClick();
}
