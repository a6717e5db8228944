/*
 * Supplies the report dialogs with a period filled from a choice, and with a base dialog for
 * printing one list entry or all. The base dialog's constructor only lays out the controls; when
 * the program shows it, the period is set afresh and the list loaded through the subclass's
 * loadChoices(). checkChoice() belongs before chosen(), which gives nothing both for "Semua" and
 * for a missing choice. fillPrint() turns a database failure into a message and false.
 */
#include "reports/ui/reportdialogs.h"

#include "schema/sqlexec.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/widgethelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>

namespace reportui {

analysis::Period PeriodControls::period() const { return {from->date(), to->date()}; }

void PeriodControls::apply() const
{
    // Today is read once, so both dates come from the same day even around midnight.
    const QDate today = seams::clock().today();
    // An index other than 1 counts as today, also -1 for no choice. On 10 February 2024 "Bulan
    // ini" gives 1 to 29 February, days still to come included.
    const bool month = choice->itemIndex() == 1;
    from->setDate(month ? firstDayOfMonth(today) : today);
    to->setDate(month ? lastDayOfMonth(today) : today);
}

QDateEdit *datePicker(QWidget *parent, const char *name)
{
    auto *d = new ui::DateBox(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    ui::indonesianDates(d, QStringLiteral("dddd, dd MMMM yyyy"));
    return d;
}

PeriodControls addPeriod(QWidget *parent, QGridLayout *grid, int row, const PeriodNames &names)
{
    PeriodControls p;
    p.from = datePicker(parent, names.from);
    p.to = datePicker(parent, names.to);
    grid->addWidget(new QLabel(names.fromLabel, parent), row, 0);
    grid->addWidget(p.from, row, 1);
    grid->addWidget(new QLabel(names.toLabel, parent), row + 1, 0);
    grid->addWidget(p.to, row + 1, 1);
    p.choice = new TRadioGroup(QString(), parent);
    p.choice->setObjectName(QStringLiteral("rg3"));
    p.choice->setItems({QStringLiteral("Hari ini"), QStringLiteral("Bulan ini")});
    p.choice->setItemIndex(0);
    ui::setColorRole(p.choice, QPalette::Window, Settings().color(keys::PrintPanel2, QColor()));
    // The choice spans both date rows. Connecting it to apply() and the first call of apply() are
    // left to the caller.
    grid->addWidget(p.choice, row, 2, 2, 1);
    return p;
}

QDate firstDayOfMonth(const QDate &date) { return QDate(date.year(), date.month(), 1); }

QDate lastDayOfMonth(const QDate &date) { return QDate(date.year(), date.month(), date.daysInMonth()); }

void askToChoose(QWidget *box)
{
    seams::messages().show(QStringLiteral("Pilih salah satu"), QStringLiteral("Informasi"), MsgIcon::Question);
    box->setFocus();
}

bool fillPrint(TfrmPrintGL &dialog, const QString &templateName, const std::function<reports::ReportData()> &rows)
{
    dialog.TemplateName = templateName;
    try {
        // The cursor object is destroyed before the handler runs, so the error message appears
        // without this wait cursor.
        const ui::WaitCursor wait;
        dialog.printData = rows();
    } catch (const schema::DbError &e) {
        // Rows of an earlier print must not remain under the new template name.
        dialog.printData = {};
        seams::error(e.message());
        return false;
    }
    return true;
}

} // namespace reportui

TfrmPrintPilih::TfrmPrintPilih(QWidget *parent, const Names &names) : TfrmPrintGL(parent)
{
    m_grid = new QGridLayout;
    lblPilih = new QLabel(names.labelText, pnl2);
    lblPilih->setObjectName(QString::fromLatin1(names.label));
    cbbPilih = new QComboBox(pnl2);
    cbbPilih->setObjectName(QString::fromLatin1(names.box));
    cbbPilih->setMinimumWidth(240);
    chkSemua = new QCheckBox(QStringLiteral("Semua"), pnl2);
    chkSemua->setObjectName(QStringLiteral("chkSemua"));
    ui::setColorRole(chkSemua, QPalette::Window, Settings().color(keys::PrintPanel2, QColor()));
    m_grid->addWidget(lblPilih, 0, 0);
    m_grid->addWidget(cbbPilih, 0, 1);
    m_grid->addWidget(chkSemua, 0, 2);
    m_period = reportui::addPeriod(pnl2, m_grid, 1, names.period);
    dtpDari = m_period.from;
    dtpSampai = m_period.to;
    rg3 = m_period.choice;
    body()->addLayout(m_grid);
    connect(chkSemua, &QCheckBox::toggled, this, &TfrmPrintPilih::chkSemuaClick);
    connect(rg3, &TRadioGroup::itemClicked, this, &TfrmPrintPilih::rg3Click);
    // Called by hand because a box that starts unchecked sends no toggled signal.
    chkSemuaClick();
}

std::optional<int> TfrmPrintPilih::chosen() const
{
    if (chkSemua->isChecked() || cbbPilih->currentIndex() < 0)
        return std::nullopt;
    return cbbPilih->currentData().toInt();
}

bool TfrmPrintPilih::checkChoice()
{
    if (chkSemua->isChecked() || cbbPilih->currentIndex() >= 0)
        return true;
    reportui::askToChoose(cbbPilih);
    return false;
}

QVariant TfrmPrintPilih::frReport1GetValue(const QString &name) const
{
    if (name == QLatin1String("tgl1"))
        return dtpDari->date();
    if (name == QLatin1String("tgl2"))
        return dtpSampai->date();
    return TfrmPrintGL::frReport1GetValue(name);
}

void TfrmPrintPilih::chkSemuaClick()
{
    // The index is left alone, so unchecking "Semua" brings the earlier choice back.
    const bool all = chkSemua->isChecked();
    cbbPilih->setEnabled(!all);
    ui::setColorRole(cbbPilih, QPalette::Base, all ? cbbPilih->palette().color(QPalette::Button) : QColor(Qt::white));
}

void TfrmPrintPilih::rg3Click() { m_period.apply(); }

void TfrmPrintPilih::showEvent(QShowEvent *event)
{
    TfrmPrintGL::showEvent(event);
    // A spontaneous show comes from the window system, such as after minimising, and must not
    // throw away the dates and the choice entered.
    if (event->spontaneous())
        return;
    m_period.apply();
    cbbPilih->clear();
    try {
        for (const analysis::Choice &c : loadChoices())
            cbbPilih->addItem(c.name, c.key);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    // Adding to an empty combo box selects its first entry; -1 makes the user choose, and
    // checkChoice() relies on it to notice a missing choice.
    cbbPilih->setCurrentIndex(-1);
}
