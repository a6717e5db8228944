/*
 * Prints profit per item group and per customer. The two item dialogs share one implementation and
 * differ in the report value handed to the protected constructor, which decides title, choice
 * list, template and rows. The customer dialog has no choice list; it builds its own two date
 * fields and fills one fixed template. In both paths the base's print step runs only after the
 * template was filled.
 */
#include "reports/ui/frmprintlabarugi.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>

using namespace analysis;

namespace {

// Builds the names before the base constructor runs, since that takes them as an argument. Only
// the two period names are replaced here; the other members of n.period keep their defaults.
TfrmPrintPilih::Names itemProfitNames(const QString &label)
{
    TfrmPrintPilih::Names n{"lbl2", "dblkcbbKategori", label, {}};
    n.period.from = "dtpTanggal1";
    n.period.to = "dtpTanggal2";
    return n;
}

} // namespace

TfrmPrintLabaRugiBarang::TfrmPrintLabaRugiBarang(QWidget *parent)
    : TfrmPrintLabaRugiBarang(parent, ItemProfitReport::Category, QStringLiteral("Kategori Barang"))
{
    setObjectName(QStringLiteral("frmPrintLabaRugiBarang"));
}

// The report is fixed for the life of the dialog: lbl1 is written from it, and later code reads
// m_report, so changing the label's text would not change what is printed.
TfrmPrintLabaRugiBarang::TfrmPrintLabaRugiBarang(QWidget *parent, ItemProfitReport report, const QString &label)
    : TfrmPrintPilih(parent, itemProfitNames(label)), m_report(report)
{
    lbl1->setText(itemProfitReports().title(report));
    for (QDateEdit *d : {dtpDari, dtpSampai})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

QList<Choice> TfrmPrintLabaRugiBarang::loadChoices() { return itemProfitChoices(*TDMInventory::instance(), m_report); }

void TfrmPrintLabaRugiBarang::btnCetakClick()
{
    if (!checkChoice())
        return;
    if (!reportui::fillPrint(*this, itemProfitReports().templateName(m_report), [&] {
            return itemProfitRows(*TDMInventory::instance(), m_report, m_period.period(), chosen());
        }))
        return;
    TfrmPrintGL::btnCetakClick();
}

TfrmPrintLabaRugiSupplier::TfrmPrintLabaRugiSupplier(QWidget *parent)
    : TfrmPrintLabaRugiBarang(parent, ItemProfitReport::Supplier, QStringLiteral("Suplier"))
{
    // Runs after the shared constructor and gives this dialog its own object name; everything else
    // is inherited.
    setObjectName(QStringLiteral("frmPrintLabaRugiSupplier"));
}

TfrmPrintGL1::TfrmPrintGL1(QWidget *parent) : TfrmPrintGL(parent)
{
    setObjectName(QStringLiteral("frmPrintGL1"));
    lbl1->setText(QString::fromLatin1(CustomerProfitTitle));
    auto *grid = new QGridLayout;
    dtp1 = reportui::datePicker(pnl2, "dtp1");
    dtp2 = reportui::datePicker(pnl2, "dtp2");
    for (QDateEdit *d : {dtp1, dtp2})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto *lbl2 = new QLabel(QStringLiteral("Mulai Tanggal"), pnl2);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    auto *lbl3 = new QLabel(QStringLiteral("Sampai Dengan"), pnl2);
    lbl3->setObjectName(QStringLiteral("lbl3"));
    grid->addWidget(lbl2, 0, 0);
    grid->addWidget(dtp1, 0, 1);
    grid->addWidget(lbl3, 1, 0);
    grid->addWidget(dtp2, 1, 1);
    body()->addLayout(grid);
}

void TfrmPrintGL1::showEvent(QShowEvent *event)
{
    TfrmPrintGL::showEvent(event);
    // Only a show requested by the program resets the period to the current month; a window
    // restored by the system keeps the dates entered.
    if (event->spontaneous())
        return;
    const QDate today = seams::clock().today();
    dtp1->setDate(reportui::firstDayOfMonth(today));
    dtp2->setDate(reportui::lastDayOfMonth(today));
}

QVariant TfrmPrintGL1::frReport1GetValue(const QString &name) const
{
    // This template asks for "Tanggal1" and "Tanggal2", while other period dialogs answer "tgl1"
    // and "tgl2"; the comparison is case-sensitive.
    if (name == QLatin1String("Tanggal1"))
        return dtp1->date();
    if (name == QLatin1String("Tanggal2"))
        return dtp2->date();
    return TfrmPrintGL::frReport1GetValue(name);
}

void TfrmPrintGL1::btnCetakClick()
{
    if (!reportui::fillPrint(*this, QString::fromLatin1(CustomerProfitTemplate), [&] {
            return customerProfitRows(*TDMInventory::instance(), {dtp1->date(), dtp2->date()});
        }))
        return;
    TfrmPrintGL::btnCetakClick();
}
