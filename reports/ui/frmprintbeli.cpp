/*
 * Prints purchase reports whose kind is read from the title in lbl1, so that title steers the
 * choice list, the template and the rows alike. A print first needs a known title and a valid
 * choice, then fills the template, and only after that reaches the base's own print step.
 */
#include "reports/ui/frmprintbeli.h"

#include "reports/core/partyreports.h"
#include "shell/core/dminventory.h"
#include "shell/ui/formwidgets.h"

#include <QGridLayout>

using namespace analysis;

TfrmPrintBeli::TfrmPrintBeli(QWidget *parent)
    : TfrmPrintPilih(parent, Names{"lbl4", "dblkcbb1", QStringLiteral("Supplier"), {}})
{
    setObjectName(QStringLiteral("frmPrintBeli"));
    rg2 = new TRadioGroup(QStringLiteral("Hutang"), pnl2);
    rg2->setObjectName(QStringLiteral("rg2"));
    rg2->setItems({QStringLiteral("HUTANG (Kredit)")});
    rg2->setItemIndex(0);
    rg2->hide();
    grid()->addWidget(rg2, 3, 0, 1, 3);
}

QList<Choice> TfrmPrintBeli::loadChoices()
{
    // A title that matches no purchase report still loads a list, that of the suppliers;
    // btnCetakClick has no such fallback and stops.
    const PurchaseReport report = purchaseReports().byTitle(lbl1->text()).value_or(PurchaseReport::Supplier);
    return purchaseChoices(*TDMInventory::instance(), report);
}

QVariant TfrmPrintBeli::frReport1GetValue(const QString &name) const
{
    if (name == QLatin1String("HUTANG"))
        return QStringLiteral("HUTANG (Kredit)");
    return TfrmPrintPilih::frReport1GetValue(name);
}

void TfrmPrintBeli::btnCetakClick()
{
    const std::optional<PurchaseReport> report = purchaseReports().byTitle(lbl1->text());
    if (!report || !checkChoice())
        return;
    if (!reportui::fillPrint(*this, purchaseReports().templateName(*report), [&] {
            return purchaseReportRows(*TDMInventory::instance(), *report, m_period.period(), chosen());
        }))
        return;
    TfrmPrintGL::btnCetakClick();
}
