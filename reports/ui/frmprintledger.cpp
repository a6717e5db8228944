/*
 * Prints the ledger's journals, account balances, statements and cash flow. The dialogs take their
 * period either from two date fields or from LedgerPeriodEdits, whose take() must succeed before
 * its month and year are used. Rows then go one of two ways: into a named template through
 * fillPrint, followed by the base's print step, or into a layout made in code, which is previewed
 * directly. Several dialogs read the title in lbl1 when shown and again when printing, so an
 * opener has to set it beforehand.
 */
#include "reports/ui/frmprintledger.h"

#include "ledger/core/journalwriter.h"
#include "ledger/core/ledgerreports.h"
#include "ledger/core/profitallocation.h"
#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/reportregistry.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/formwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QShowEvent>
#include <QSpinBox>

using namespace analysis;

namespace {

// The data module the report dialogs read, as the other report dialogs do.
core::DbContext ledgerDb()
{
    return core::DbContext(*TDMInventory::instance());
}

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(80);
    return e;
}

// Builds a report's rows, showing an engine error instead of printing.
bool build(const std::function<void()> &work)
{
    // The wait cursor lives inside the try block, so it is gone before the error message appears.
    // Only DbError is turned into a message and false; other exceptions pass on to the caller.
    try {
        const ui::WaitCursor wait;
        work();
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return false;
    }
    return true;
}

const QString YearRefusalEnglish = QStringLiteral("Period invalid...\rEnter year as 2 digits");
const QString YearRefusal = QStringLiteral("Periode salah...\rMasukkan tahun dalam 2 digit");

} // namespace

// Fills columns 0 to 3 of the given row. The labels and fields are children of the same parent as
// this object, and both fields send their events through eventFilter.
LedgerPeriodEdits::LedgerPeriodEdits(QWidget *parent, QGridLayout *grid, int row, const QString &monthLabel) : QObject(parent)
{
    lblMonth = new QLabel(monthLabel, parent);
    lblMonth->setObjectName(QStringLiteral("lbl2"));
    editGLPeriod = lineEdit(parent, "editGLPeriod");
    lblYear = new QLabel(QStringLiteral("Tahun"), parent);
    lblYear->setObjectName(QStringLiteral("lbl3"));
    editGLYear = lineEdit(parent, "editGLYear");
    grid->addWidget(lblMonth, row, 0);
    grid->addWidget(editGLPeriod, row, 1);
    grid->addWidget(lblYear, row, 2);
    grid->addWidget(editGLYear, row, 3);
    editGLPeriod->installEventFilter(this);
    editGLYear->installEventFilter(this);
}

// Stores the numbers as well as the texts. The year's text being equal to the stored year is how
// eventFilter and take() recognise a year that was not edited.
void LedgerPeriodEdits::show(int m, int y)
{
    month = m;
    year = y;
    editGLPeriod->setText(QString::number(m));
    editGLYear->setText(QString::number(y));
}

bool LedgerPeriodEdits::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the year shows its last two digits, ready to be typed over.
    if (event->type() == QEvent::FocusIn && watched == editGLYear && editGLYear->text() == QString::number(year)) {
        // With 2024 stored the field now reads "24", so take() sees a difference and applies the
        // two-digit rule even if the user types nothing. Coming back to a field that already reads
        // "24" leaves it alone.
        editGLYear->setText(QString::number(year).right(2));
        editGLYear->selectAll();
    } else if (event->type() == QEvent::FocusIn && watched == editGLPeriod) {
        editGLPeriod->selectAll();
    }
    // The base returns false, so the field still handles the focus event itself.
    return QObject::eventFilter(watched, event);
}

// Moves the typed texts into month and year, the values the reports read. A refused text gets the
// focus and is selected, the message is shown, and the caller must stop on false. The month is
// stored before the year is looked at.
bool LedgerPeriodEdits::take(const QString &yearRefusal)
{
    // isHidden() is true only after an explicit hide, so a month field that a statement has hidden
    // is not checked and the month given to show() remains.
    if (editGLPeriod->isVisible() || !editGLPeriod->isHidden()) {
        const std::optional<int> m = ledger::reportMonth(editGLPeriod->text());
        if (!m) {
            editGLPeriod->setFocus();
            editGLPeriod->selectAll();
            seams::error(ledger::MonthRefusal);
            return false;
        }
        month = *m;
    }
    // The year as shown (four digits) stands; a typed one takes the two-digit rule.
    if (editGLYear->text() != QString::number(year)) {
        const std::optional<int> y = ledger::twoDigitYear(editGLYear->text());
        if (!y) {
            editGLYear->setFocus();
            editGLYear->selectAll();
            seams::error(yearRefusal);
            return false;
        }
        year = *y;
    }
    // Writing the full year back makes the next take() treat it as unchanged, so a second print
    // does not put it through the two-digit rule again.
    editGLYear->setText(QString::number(year));
    return true;
}

// The month is not padded: March 2024 gives "3/2024".
QString LedgerPeriodEdits::periodText() const { return QStringLiteral("%1/%2").arg(month).arg(year); }

// ---------------------------------------------------------------------------------------------

TfrmPrintTanggal::TfrmPrintTanggal(QWidget *parent) : TfrmPrintGL(parent), m_grid(new QGridLayout)
{
    // dtp1, dtp2 and rg3 are the same widgets that m_period holds, so the pointers and m_period
    // cannot disagree about the period.
    m_period = reportui::addPeriod(pnl2, m_grid, 0);
    dtp1 = m_period.from;
    dtp2 = m_period.to;
    rg3 = m_period.choice;
    body()->addLayout(m_grid);
    connect(rg3, &TRadioGroup::itemClicked, this, [this] { m_period.apply(); });
}

QVariant TfrmPrintTanggal::frReport1GetValue(const QString &name) const
{
    if (name == QLatin1String("A"))
        return QStringLiteral("0");
    if (name == QLatin1String("tgl1"))
        return dtp1->date();
    if (name == QLatin1String("tgl2"))
        return dtp2->date();
    return TfrmPrintGL::frReport1GetValue(name);
}

TfrmPrintJurnal::TfrmPrintJurnal(QWidget *parent) : TfrmPrintTanggal(parent)
{
    setObjectName(QStringLiteral("frmPrintJurnal"));
}

void TfrmPrintJurnal::showEvent(QShowEvent *event)
{
    TfrmPrintGL::showEvent(event);
    if (event->spontaneous())
        return;
    // The chart print takes no period.
    const bool chart = lbl1->text() == QLatin1String("Daftar Perkiraan");
    // findChildren also reaches nested widgets. Hiding them one by one, instead of hiding pnl2,
    // leaves pb1 as it is.
    for (QWidget *w : pnl2->findChildren<QWidget *>()) {
        if (w != pb1 && chart)
            w->hide();
    }
    const QDate today = seams::clock().today();
    // The journal starts with the single current day as its period, whatever rg3 shows.
    dtp1->setDate(today);
    dtp2->setDate(today);
}

void TfrmPrintJurnal::btnCetakClick()
{
    const core::DbContext db = ledgerDb();
    const bool chart = lbl1->text() == QLatin1String("Daftar Perkiraan");
    // One flag picks both the template and the rows, so they match; the dates are used for the
    // journal alone.
    if (!reportui::fillPrint(*this, QString::fromLatin1(chart ? ChartPrintTemplate : JournalLinesTemplate), [&] {
            return chart ? ledger::chartPrintRows(db) : ledger::journalLineRows(db, dtp1->date(), dtp2->date());
        }))
        return;
    TfrmPrintGL::btnCetakClick();
}

// ---------------------------------------------------------------------------------------------

TfrmPrintGLBesar::TfrmPrintGLBesar(QWidget *parent) : TfrmPrintGL(parent)
{
    setObjectName(QStringLiteral("frmPrintGLBesar"));
    lbl1->setText(QStringLiteral("Buku Besar"));
    // Only the object names change; code that uses the pointers btnCetak and btnBatal is not
    // affected, but a search by name must use the new ones.
    btnCetak->setObjectName(QStringLiteral("btnPrint"));
    btnBatal->setObjectName(QStringLiteral("btnTutup"));
    auto *grid = new QGridLayout;
    period = new LedgerPeriodEdits(pnl2, grid, 0, QStringLiteral("Bulan"));
    grid->addWidget(new QLabel(QStringLiteral("Perkiraan"), pnl2), 1, 0);
    cbxAkun = new QComboBox(pnl2);
    cbxAkun->setObjectName(QStringLiteral("cbxAkun"));
    cbxAkun->setMinimumWidth(300);
    grid->addWidget(cbxAkun, 1, 1, 1, 2);
    chk1 = new QCheckBox(QStringLiteral("Semua"), pnl2);
    chk1->setObjectName(QStringLiteral("chk1"));
    chk1->setChecked(true);
    grid->addWidget(chk1, 1, 3);
    body()->addLayout(grid);
    connect(chk1, &QCheckBox::clicked, this, &TfrmPrintGLBesar::chk1Click);
}

void TfrmPrintGLBesar::showEvent(QShowEvent *event)
{
    TfrmPrintGL::showEvent(event);
    if (event->spontaneous())
        return;
    const core::DbContext db = ledgerDb();
    // The chart is loaded while the list is empty, so a second show reuses it and a load that
    // failed is tried again. Each entry carries the account id as its data.
    if (cbxAkun->count() == 0) {
        build([&] {
            for (const ledger::Account &a : ledger::wholeChart(db))
                cbxAkun->addItem(a.code + QStringLiteral("  ") + a.name, a.id);
            // Sorts by the shown text, which begins with the code, so the order is that of text: a
            // code "110" comes before "20". The ids move with their entries.
            cbxAkun->model()->sort(0);
        });
    }
    // Adding the first entry to an empty combo box selects it; index -1 undoes that and stands for
    // all accounts.
    cbxAkun->setCurrentIndex(-1);
    build([&] {
        const ledger::ReportPeriod p = ledger::defaultReportPeriod(db, seams::clock().today());
        period->show(p.month, p.year);
    });
    period->editGLPeriod->setFocus();
}

// The check box only steers the combo box; btnCetakClick looks at the selected index, not at chk1.
// That is why ticking it must clear the selection.
void TfrmPrintGLBesar::chk1Click()
{
    if (chk1->isChecked()) {
        cbxAkun->setCurrentIndex(-1);
        chk1->setText(QStringLiteral("Semua"));
    } else {
        // Keeps an account the user has already picked and otherwise takes the first. An empty
        // list stays at -1.
        if (cbxAkun->currentIndex() < 0 && cbxAkun->count() > 0)
            cbxAkun->setCurrentIndex(0);
        chk1->setText(QStringLiteral("Pilih"));
    }
}

QVariant TfrmPrintGLBesar::frReport1GetValue(const QString &name) const
{
    if (name == QLatin1String("Periode"))
        return period->periodText();
    if (name == QLatin1String("Perusahaan"))
        return ledger::companyName(ledgerDb());
    return TfrmPrintGL::frReport1GetValue(name);
}

void TfrmPrintGLBesar::btnCetakClick()
{
    if (!period->take(YearRefusalEnglish))
        return;
    // Stays without a value when no account is selected, which asks for the whole ledger;
    // otherwise it holds the id stored by showEvent.
    std::optional<int> account;
    if (cbxAkun->currentIndex() >= 0)
        account = cbxAkun->currentData().toInt();
    reports::Report r = generalLedgerLayout();
    // Reading the rows inside build() means a database error is shown and no preview opens. The
    // report is then moved into previewReport, so r must not be used afterwards.
    if (!build([&] { r.setData(ledger::generalLedgerRows(ledgerDb(), period->year, period->month, account)); }))
        return;
    previewReport(std::move(r));
}

// ---------------------------------------------------------------------------------------------

TfrmNeracaPercobaan::TfrmNeracaPercobaan(QWidget *parent) : TfrmPrintGL(parent)
{
    setObjectName(QStringLiteral("frmNeracaPercobaan"));
    setWindowTitle(QStringLiteral("Laporan Neraca Saldo"));
    btnCetak->setObjectName(QStringLiteral("btnPrint"));
    btnBatal->setObjectName(QStringLiteral("btnTutup"));
    auto *grid = new QGridLayout;
    period = new LedgerPeriodEdits(pnl2, grid, 0, QStringLiteral("Periode"));
    body()->addLayout(grid);
}

void TfrmNeracaPercobaan::showEvent(QShowEvent *event)
{
    TfrmPrintGL::showEvent(event);
    if (event->spontaneous())
        return;
    setWindowTitle(QStringLiteral("Laporan Neraca Saldo"));
    // If the default period cannot be read, period->show() is not reached and the fields stay as
    // they were.
    build([&] {
        const ledger::ReportPeriod p = ledger::defaultReportPeriod(ledgerDb(), seams::clock().today());
        period->show(p.month, p.year);
    });
}

QVariant TfrmNeracaPercobaan::frReport1GetValue(const QString &name) const
{
    if (name == QLatin1String("Periode"))
        return period->periodText();
    if (name == QLatin1String("Perusahaan"))
        return ledger::companyName(ledgerDb());
    return TfrmPrintGL::frReport1GetValue(name);
}

void TfrmNeracaPercobaan::btnCetakClick()
{
    // Has to come first: the rows below and the "Periode" value both use the month and year that
    // take() stores.
    if (!period->take(YearRefusal))
        return;
    reports::Report r = trialBalanceLayout();
    if (!build([&] { r.setData(ledger::trialBalanceRows(ledgerDb(), period->year, period->month)); }))
        return;
    previewReport(std::move(r));
}

// ---------------------------------------------------------------------------------------------

TfrmPrintLabaGL::TfrmPrintLabaGL(QWidget *parent) : TfrmPrintLabaGL(parent, ledgerStatementTemplates())
{
    setObjectName(QStringLiteral("frmPrintLabaGL"));
}

// Holds everything the ledger statements and TfrmPrintGLVKQ share; the two dialogs differ in their
// template set and object name.
TfrmPrintLabaGL::TfrmPrintLabaGL(QWidget *parent, const StatementTemplates &templates)
    : TfrmPrintGL(parent), m_templates(templates)
{
    auto *grid = new QGridLayout;
    period = new LedgerPeriodEdits(pnl2, grid, 0, QStringLiteral("Periode"));
    rg1 = new TRadioGroup(QStringLiteral("Pilih"), pnl2);
    rg1->setObjectName(QStringLiteral("rg1"));
    rg1->setColumns(2);
    grid->addWidget(rg1, 1, 0, 1, 4);
    body()->addLayout(grid);
}

void TfrmPrintLabaGL::showEvent(QShowEvent *event)
{
    TfrmPrintGL::showEvent(event);
    if (event->spontaneous())
        return;
    const QString title = lbl1->text();
    // An opener that set no choices gets the ones of its statement.
    if (rg1->items().isEmpty()) {
        // The order of the items is fixed by btnCetakClick, which compares with index 1: the
        // end-of-period balance sheet here, and the equity per owner below. The equity group is
        // hidden with index 0 preset, so the totals are printed unless an opener supplied its own
        // items and index.
        if (title == QLatin1String("Neraca")) {
            rg1->setItems({QStringLiteral("Dengan Periode Berjalan"), QStringLiteral("Sampai Akhir Periode")});
            rg1->setItemIndex(0);
        } else if (title == QLatin1String("Perubahan Modal")) {
            rg1->setItems({QStringLiteral("Semua"), QStringLiteral("Detail")});
            rg1->setItemIndex(0);
            rg1->hide();
        } else {
            rg1->hide();
        }
    }
    // Equity is computed for a whole year. Hiding the month field also makes take() skip its
    // check.
    if (title == QLatin1String("Perubahan Modal")) {
        period->lblMonth->hide();
        period->editGLPeriod->hide();
    }
    const QDate today = seams::clock().today();
    period->show(today.month(), today.year());
}

QVariant TfrmPrintLabaGL::frReport1GetValue(const QString &name) const
{
    if (name == QLatin1String("Perusahaan"))
        return m_company;
    if (name == QLatin1String("Periode"))
        return period->periodText();
    // This and the next two amounts are those of the latest equity print; the other statements
    // leave them untouched.
    if (name == QLatin1String("Modal"))
        return QVariant::fromValue(Modal);
    if (name == QLatin1String("ModalSetor"))
        return QVariant::fromValue(ModalSetor);
    if (name == QLatin1String("Prive"))
        return QVariant::fromValue(Prive);
    if (name == QLatin1String("Tahun"))
        return period->year;
    return TfrmPrintGL::frReport1GetValue(name);
}

void TfrmPrintLabaGL::btnCetakClick()
{
    if (!period->take(YearRefusal))
        return;
    const QString title = lbl1->text();
    const int year = period->year;
    const int month = period->month;
    const core::DbContext db = ledgerDb();
    bool ok = true;
    if (title == QLatin1String("Laba Rugi Per Bulan")) {
        ok = reportui::fillPrint(*this, m_templates.incomeStatement,
                                 [&] { return ledger::incomeStatementRows(db, year, month); });
    } else if (title == QLatin1String("Neraca")) {
        // Both balance sheets use the same rows for the same month; only the template differs.
        ok = reportui::fillPrint(*this, rg1->itemIndex() == 1 ? m_templates.balanceSheetEnd : m_templates.balanceSheetRunning,
                                 [&] { return ledger::balanceSheetRows(db, year, month); });
    } else if (title == QLatin1String("Perubahan Modal") && rg1->itemIndex() == 1) {
        // Declared outside the lambda because the save result and the header amounts are needed
        // once fillPrint has returned.
        ledger::OwnerEquity owners;
        ok = reportui::fillPrint(*this, m_templates.equityOwners, [&] {
            owners = ledger::equityByOwner(db, year);
            return owners.rows;
        });
        // Filling the rows and saving can end differently, so the save is checked separately. The
        // test for ok comes first because a failed fill may have left owners empty; a failed save
        // shows its message and stops the print.
        if (ok && !owners.save.ok()) {
            seams::error(owners.save.message);
            ok = false;
        }
        Modal = owners.header.modal;
        ModalSetor = owners.header.modalSetor;
        Prive = owners.header.prive;
    } else if (title == QLatin1String("Perubahan Modal")) {
        ok = reportui::fillPrint(*this, m_templates.equityTotals, [&] {
            const ledger::EquityTotals e = ledger::equityTotals(db, year);
            Modal = e.modal;
            ModalSetor = e.modalSetor;
            Prive = e.prive;
            // The template gets a single row with one column, "modal", holding the resulting
            // equity; the other three amounts reach it by name through frReport1GetValue.
            return reports::ReportData({QStringLiteral("modal")}, {{QVariant::fromValue(e.result)}});
        });
    } else {
        // A title that names no statement prints nothing.
        return;
    }
    if (!ok)
        return;
    // Must be read before the base's print step, since "Perusahaan" is answered from m_company and
    // not from the database.
    build([&] { m_company = ledger::companyName(db); });
    TfrmPrintGL::btnCetakClick();
}

TfrmPrintGLVKQ::TfrmPrintGLVKQ(QWidget *parent) : TfrmPrintLabaGL(parent, allocationStatementTemplates())
{
    setObjectName(QStringLiteral("frmPrintGLVKQ"));
}

// ---------------------------------------------------------------------------------------------

TfrmPrintLabaGLThn::TfrmPrintLabaGLThn(QWidget *parent) : TfrmPrintGL(parent)
{
    setObjectName(QStringLiteral("frmPrintLabaGLThn"));
    rg1 = new TRadioGroup(QString(), pnl2);
    rg1->setObjectName(QStringLiteral("rg1"));
    rg1->setItems({QStringLiteral("Januari - Juni  ... Semester 1"), QStringLiteral("Juli - Desember ...  Semester 2")});
    rg1->setItemIndex(1);
    auto *grid = new QGridLayout;
    grid->addWidget(rg1, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Tahun"), pnl2), 1, 0);
    editGLYear = new QSpinBox(pnl2);
    editGLYear->setObjectName(QStringLiteral("editGLYear"));
    // The spin box clamps to this range, so a fiscal year outside it would be shown as 1900 or
    // 2999.
    editGLYear->setRange(1900, 2999);
    grid->addWidget(editGLYear, 1, 1);
    body()->addLayout(grid);
}

void TfrmPrintLabaGLThn::showEvent(QShowEvent *event)
{
    TfrmPrintGL::showEvent(event);
    if (event->spontaneous())
        return;
    build([&] { editGLYear->setValue(ledger::fiscalYear(ledgerDb())); });
}

QVariant TfrmPrintLabaGLThn::frReport1GetValue(const QString &name) const
{
    if (name == QLatin1String("Tahun"))
        return editGLYear->value();
    // The page header names the shop, as in every other report of the base.
    return TfrmPrintGL::frReport1GetValue(name);
}

void TfrmPrintLabaGLThn::btnCetakClick()
{
    const int year = editGLYear->value();
    // Index 0 asks for the template of semester 1 and any other index for semester 2. The rows are
    // fetched by year alone, so the semester is decided by the template.
    if (!reportui::fillPrint(*this, semesterTemplate(rg1->itemIndex() == 0 ? 1 : 2),
                             [&] { return ledger::yearlyIncomeRows(ledgerDb(), year); }))
        return;
    TfrmPrintGL::btnCetakClick();
}

// ---------------------------------------------------------------------------------------------

TfrmPrintJualGL::TfrmPrintJualGL(QWidget *parent) : TfrmPrintTanggal(parent)
{
    setObjectName(QStringLiteral("frmPrintJualGL"));
    chkSemua = new QCheckBox(QStringLiteral("Semua"), pnl2);
    chkSemua->setObjectName(QStringLiteral("chkSemua"));
    chkSemua->setChecked(true);
    chkSemua->hide();
    // Row 3 of the inherited grid, below the period controls.
    grid()->addWidget(chkSemua, 3, 0);
}

void TfrmPrintJualGL::showEvent(QShowEvent *event)
{
    // The period is applied anew on each show the program asks for, but not when the system
    // restores the window.
    TfrmPrintGL::showEvent(event);
    if (!event->spontaneous())
        m_period.apply();
}

QVariant TfrmPrintJualGL::frReport1GetValue(const QString &name) const
{
    // Answered here with a constant 0, so the name never reaches the base classes.
    if (name == QLatin1String("total"))
        return 0;
    return TfrmPrintTanggal::frReport1GetValue(name);
}

void TfrmPrintJualGL::btnCetakClick()
{
    // True for any index but 1, including -1 when nothing is selected. The flag goes to
    // cashFlowRows together with both dates.
    const bool today = rg3->itemIndex() != 1;
    if (!reportui::fillPrint(*this, QString::fromLatin1(CashFlowTemplate),
                             [&] { return ledger::cashFlowRows(ledgerDb(), dtp1->date(), dtp2->date(), today); }))
        return;
    TfrmPrintGL::btnCetakClick();
}
