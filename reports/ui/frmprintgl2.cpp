/*
 * Turns one dialog into several period reports: the title in lbl1 selects the report, and
 * options() packs the dates, type, detail and check boxes into the value that picks both template
 * and rows. The option controls start hidden with usable presets, so a report whose opener shows
 * none of them still gets defined options. Values the template asks for by name come from the
 * controls and from m_ket and m_total, which a print sets first.
 */
#include "reports/ui/frmprintgl2.h"

#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/ui/formwidgets.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QShowEvent>

using namespace analysis;

TfrmPrintGL2::TfrmPrintGL2(QWidget *parent) : TfrmPrintGL(parent)
{
    setObjectName(QStringLiteral("frmPrintGL2"));
    auto *grid = new QGridLayout;
    m_period = reportui::addPeriod(pnl2, grid, 0);
    dtp1 = m_period.from;
    dtp2 = m_period.to;
    rg3 = m_period.choice;

    const auto group = [this](const char *name, const QStringList &items, int preset) {
        auto *g = new TRadioGroup(QString(), pnl2);
        g->setObjectName(QString::fromLatin1(name));
        g->setColumns(int(items.size()));
        g->setItems(items);
        g->setItemIndex(preset);
        g->hide();
        return g;
    };
    // The presets matter even for hidden groups: rg2 starts on its first type and rg1 on index 1,
    // which options() reads as a recap.
    rg2 = group("rg2", typeCaptions(), 0);
    rg1 = group("rg1", detailCaptions(), 1);
    grid->addWidget(rg2, 2, 0, 1, 3);
    grid->addWidget(rg1, 3, 0, 1, 3);
    chk1 = new QCheckBox(QStringLiteral("Prive"), pnl2);
    chk1->setObjectName(QStringLiteral("chk1"));
    chk1->hide();
    chk2 = new QCheckBox(QStringLiteral("Group Bulan"), pnl2);
    chk2->setObjectName(QStringLiteral("chk2"));
    chk2->hide();
    grid->addWidget(chk1, 4, 0);
    grid->addWidget(chk2, 4, 1);
    body()->addLayout(grid);

    connect(rg3, &TRadioGroup::itemClicked, this, &TfrmPrintGL2::rg3Click);
    connect(chk2, &QCheckBox::clicked, this, &TfrmPrintGL2::chk2Click);
}

void TfrmPrintGL2::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; skipping them keeps the dates the user has entered.
    TfrmPrintGL::showEvent(event);
    if (!event->spontaneous())
        m_period.apply();
}

void TfrmPrintGL2::rg3Click() { m_period.apply(); }

void TfrmPrintGL2::chk2Click()
{
    // The year is taken from the end date: with dtp2 at 15 March 2024 the period becomes 1 January
    // to 31 December 2024. Clearing the box goes to the current month, not back to the earlier
    // dates.
    if (chk2->isChecked()) {
        const int year = dtp2->date().year();
        dtp1->setDate(QDate(year, 1, 1));
        dtp2->setDate(QDate(year, 12, 31));
        return;
    }
    const QDate today = seams::clock().today();
    dtp1->setDate(reportui::firstDayOfMonth(today));
    dtp2->setDate(reportui::lastDayOfMonth(today));
}

PeriodReportOptions TfrmPrintGL2::options() const
{
    PeriodReportOptions o;
    o.period = m_period.period();
    o.recap = rg1->itemIndex() != 0;
    o.typeIndex = rg2->itemIndex();
    // The sales total offers three types: its third is "Semua".
    if (rg2->items().size() == 3 && o.typeIndex == 2)
        o.typeIndex = 3;
    o.prive = chk1->isChecked();
    o.groupMonth = chk2->isChecked();
    return o;
}

QVariant TfrmPrintGL2::frReport1GetValue(const QString &name) const
{
    if (name == QLatin1String("tgl1"))
        return dtp1->date();
    if (name == QLatin1String("tgl2"))
        return dtp2->date();
    if (name == QLatin1String("ket"))
        return m_ket;
    if (name == QLatin1String("total"))
        return QVariant::fromValue(m_total);
    return TfrmPrintGL::frReport1GetValue(name);
}

void TfrmPrintGL2::btnCetakClick()
{
    // Cleared at the start because only the sales detail computes a total; a later print of
    // another report must not show the old one.
    m_total = Money();
    const std::optional<PeriodReport> report = periodReports().byTitle(lbl1->text());
    if (!report)
        return;
    // A type or detail choice that the report reads must be made.
    if (rg2->isVisibleTo(this) && rg2->itemIndex() < 0) {
        reportui::askToChoose(rg2);
        return;
    }
    // isVisibleTo(this) is false for a group left hidden, so such a group passes unchecked with
    // whatever index it has.
    if (rg1->isVisibleTo(this) && rg1->itemIndex() < 0) {
        reportui::askToChoose(rg1);
        return;
    }
    const PeriodReportOptions o = options();
    m_ket = typeText(rg2->items(), rg2->itemIndex());
    if (!reportui::fillPrint(*this, periodReportTemplate(*report, o), [&] {
            TDMInventory &dm = *TDMInventory::instance();
            if (*report == PeriodReport::SalesDetail)
                m_total = postedSalesTotal(dm, o.period);
            return periodReportRows(dm, *report, o);
        }))
        return;
    TfrmPrintGL::btnCetakClick();
}
