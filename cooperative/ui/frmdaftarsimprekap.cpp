/*
 * Fills the grids of the savings recap from the ledger and links them. The pickers hold the day
 * range and m_year the year of the month grid; the tree and the filter popups set both, and the
 * load methods query with them. Each query runs through one helper that turns a database error
 * into a message and a false result. The lists of days, months and years run parallel to the rows
 * of their grids, so a row index leads back to the date or year behind it. Loading the days also
 * reloads the movements of the current day.
 */
#include "cooperative/ui/frmdaftarsimprekap.h"

#include "cooperative/core/savingsrecap.h"
#include "cooperative/ui/frmbelitemposimp.h"

#include "schema/sqlexec.h"
#include "shell/core/periods.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/periodtree.h"
#include "shell/ui/readonlygrid.h"
#include "shell/ui/windowcontext.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace coop::savings;

namespace {

// Precondition: the context of the window around `w` holds a data module, since the pointer is
// dereferenced here.
core::DbContext dbOf(const QWidget *w) { return core::DbContext(*ui::contextOf(w).dm); }

// Runs `read`; a database failure is shown and gives false.
template <class Read>
bool reading(Read &&read)
{
    // Only schema::DbError becomes a message; another exception passes on to the caller. The
    // callers assign their rows inside `read`, so after a failure their list is still empty and
    // their grid is filled with nothing.
    try {
        read();
        return true;
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return false;
    }
}

// The order matches the deposit, withdrawal and balance columns of the day, month and year grids,
// so each loader only puts its own leading cells in front.
QStringList sums(const RecapRow &r)
{
    return {savingsgrid::amountText(r.setoran), savingsgrid::amountText(r.ambil), savingsgrid::amountText(r.saldo)};
}

} // namespace

TfrmDaftarSimpRekap::TfrmDaftarSimpRekap(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDaftarSimpRekap"));
    setWindowTitle(QStringLiteral("Riwayat Rekap Simpanan"));

    auto *top = new QHBoxLayout;
    const ui::PeriodHeader period = ui::addPeriodHeader(this, top);
    dtpTanggal1 = period.from;
    dtpTanggal2 = period.to;
    rb1 = period.today;
    rb2 = period.thisMonth;
    top->addStretch(1);

    const QString setoran = QStringLiteral("Setoran"), ambil = QStringLiteral("Ambil"), saldo = QStringLiteral("Saldo");
    dbgrdHari = ui::readOnlyGrid(this, "dbgrdHari", {QStringLiteral("Tanggal"), setoran, ambil, saldo});
    dbgrdBulan = ui::readOnlyGrid(this, "dbgrdBulan",
                                  {QStringLiteral("Bulan"), QStringLiteral("Tahun"), QStringLiteral("Jumlah\nSetoran"),
                                   QStringLiteral("Jumlah\nAmbil"), QStringLiteral("Jumlah\nSaldo")});
    dbgrdTransaksi = ui::readOnlyGrid(this, "dbgrdTransaksi",
                                      {QStringLiteral("Tgl Bayar"), QStringLiteral("Pukul"), QStringLiteral("No Simpanan"), setoran,
                                       ambil, saldo, QStringLiteral("Kode"), QStringLiteral("Anggota")});
    dbgrdTahun = ui::readOnlyGrid(this, "dbgrdTahun", {QStringLiteral("Tahun"), setoran, ambil, saldo});
    dbgrdJenis = ui::readOnlyGrid(this, "dbgrdJenis", {QStringLiteral("Nama Simpanan"), saldo, QStringLiteral("Nomer")});

    // Four small grids share the width beside the movements: narrower columns keep each
    // grid's leading ones in view on a 1024-dot screen.
    for (QTableWidget *g : {dbgrdHari, dbgrdBulan, dbgrdTahun, dbgrdJenis}) {
        g->horizontalHeader()->setDefaultSectionSize(85);
        ui::keepLeadingColumnsInView(g);
    }

    // A splitter takes in a child as soon as it is constructed with the splitter as parent. So
    // left and right get indexes 0 and 1 of split, and below gets index 1 of right because the
    // movements grid is added first; the stretch factors rely on these indexes.
    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *left = new QSplitter(Qt::Vertical, split);
    left->addWidget(dbgrdHari);
    left->addWidget(dbgrdBulan);
    auto *right = new QSplitter(Qt::Vertical, split);
    right->addWidget(dbgrdTransaksi);
    auto *below = new QSplitter(Qt::Horizontal, right);
    below->addWidget(dbgrdTahun);
    below->addWidget(dbgrdJenis);
    right->setStretchFactor(0, 2);
    right->setStretchFactor(1, 1);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);

    auto *leftColumn = new QVBoxLayout;
    leftColumn->addLayout(top);
    leftColumn->addWidget(split, 1);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addLayout(leftColumn, 1);
    // The period tree folds to a narrow strip at the right edge; it starts folded.
    const ui::FoldingTree fold = ui::addFoldingTree(this, outer);
    btnFold = fold.button;
    FoldPanel1 = fold.panel;
    tv1 = fold.tree;

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    mniE1 = pm1->addAction(QStringLiteral("Refresh"));
    mniE1->setObjectName(QStringLiteral("mniE1"));
    pm2 = new QMenu(this);
    pm2->setObjectName(QStringLiteral("pm2"));
    mniD1 = pm2->addAction(QStringLiteral("Filter Per Bulan"));
    mniD1->setObjectName(QStringLiteral("mniD1"));
    pm3 = new QMenu(this);
    pm3->setObjectName(QStringLiteral("pm3"));
    mniF1 = pm3->addAction(QStringLiteral("Filter Per Tahun"));
    mniF1->setObjectName(QStringLiteral("mniF1"));
    for (QTableWidget *g : {dbgrdHari, dbgrdTransaksi, dbgrdJenis})
        savingsgrid::popupOn(g, pm1);
    savingsgrid::popupOn(dbgrdBulan, pm2);
    savingsgrid::popupOn(dbgrdTahun, pm3);

    connect(mniE1, &QAction::triggered, this, &TfrmDaftarSimpRekap::mniE1Click);
    connect(mniD1, &QAction::triggered, this, &TfrmDaftarSimpRekap::mniD1Click);
    connect(mniF1, &QAction::triggered, this, &TfrmDaftarSimpRekap::mniF1Click);
    connect(rb1, &QRadioButton::clicked, this, &TfrmDaftarSimpRekap::rb1Click);
    connect(rb2, &QRadioButton::clicked, this, &TfrmDaftarSimpRekap::rb2Click);
    connect(tv1, &QTreeWidget::currentItemChanged, this, &TfrmDaftarSimpRekap::tv1Change);
    // Moving sideways changes the cell but not the day, so the movements are queried again only
    // when the row differs.
    connect(dbgrdHari, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous)
            showDay();
    });

    // Comes after the connections, so that a tree node made current here already goes through
    // tv1Change.
    ui::resetPeriodPicker(tv1, dtpTanggal1, dtpTanggal2);
}

// Moves only the pickers: the chosen year and month stay as they were and no grid is read.
void TfrmDaftarSimpRekap::rb1Click() { ui::pickToday(dtpTanggal1, dtpTanggal2); }

void TfrmDaftarSimpRekap::rb2Click() { ui::pickThisMonth(dtpTanggal1, dtpTanggal2); }

// Takes over the node's period without querying, so walking through the tree does not read the
// ledger at each step.
void TfrmDaftarSimpRekap::tv1Change()
{
    const periods::Range range = ui::nodeRange(tv1->currentItem());
    // A node without a valid range leaves the pickers, the year and the month untouched.
    if (!range.from.isValid())
        return;
    m_year = range.from.year();
    m_month = range.monthNumber;
    dtpTanggal1->setDate(range.from);
    dtpTanggal2->setDate(range.to);
}

void TfrmDaftarSimpRekap::pickPeriod(int year, int month)
{
    m_year = year;
    m_month = month;
    // Year 2024 with month 2 gives 1 to 29 February, as daysInMonth() counts the leap day; year
    // 2024 with month 0 gives 1 January to 31 December.
    const QDate from(year, month == 0 ? 1 : month, 1);
    dtpTanggal1->setDate(from);
    dtpTanggal2->setDate(month == 0 ? QDate(year, 12, 31) : QDate(year, month, from.daysInMonth()));
}

bool TfrmDaftarSimpRekap::loadDays()
{
    QList<RecapRow> rows;
    const bool read = reading([&] { rows = recapPerDay(dbOf(this), dtpTanggal1->date(), dtpTanggal2->date()); });
    // Replaced before the grid is filled, so that a row change raised by the fill already finds
    // the new days.
    m_days.clear();
    QList<QStringList> cells;
    for (const RecapRow &r : rows) {
        m_days << r.tanggal;
        cells << QStringList{savingsgrid::dateText(r.tanggal)} + sums(r);
    }
    savingsgrid::fill(dbgrdHari, cells, {1, 2, 3});
    // Called outright because a refill can leave the row index as it was, and then no row change
    // would replace the old movements.
    showDay();
    return read;
}

// Follows m_year and not the pickers. Without a chosen year the read counts as successful, so the
// grid is emptied and a refresh still goes on to the years and the types.
bool TfrmDaftarSimpRekap::loadMonths()
{
    QList<RecapRow> rows;
    // Before a year is chosen there is no year to sum.
    const bool read = m_year == 0 || reading([&] { rows = recapPerMonth(dbOf(this), m_year); });
    m_months.clear();
    QList<QStringList> cells;
    for (const RecapRow &r : rows) {
        // The pair holds the year first although the grid shows the month first; mniD1Click relies
        // on the order of the pair.
        m_months << std::pair{r.tahun, r.bulan};
        cells << QStringList{QString::number(r.bulan), QString::number(r.tahun)} + sums(r);
    }
    savingsgrid::fill(dbgrdBulan, cells, {0, 1, 2, 3, 4});
    return read;
}

// No period is passed, so neither the pickers nor the chosen year narrow this grid. m_years gives
// mniF1Click the year of a row.
bool TfrmDaftarSimpRekap::loadYears()
{
    QList<RecapRow> rows;
    const bool read = reading([&] { rows = recapPerYear(dbOf(this)); });
    m_years.clear();
    QList<QStringList> cells;
    for (const RecapRow &r : rows) {
        m_years << r.tahun;
        cells << QStringList{QString::number(r.tahun)} + sums(r);
    }
    savingsgrid::fill(dbgrdTahun, cells, {0, 1, 2, 3});
    return read;
}

bool TfrmDaftarSimpRekap::loadTypes()
{
    QList<TypeBalance> rows;
    const bool read = reading([&] { rows = typeBalances(dbOf(this)); });
    QList<QStringList> cells;
    for (const TypeBalance &t : rows)
        cells << QStringList{t.namatabungan, savingsgrid::amountText(t.saldo), QString::number(t.norec)};
    savingsgrid::fill(dbgrdJenis, cells, {1, 2});
    return read;
}

void TfrmDaftarSimpRekap::showDay()
{
    // Without a current row the index is -1; the list then stays empty and the movements grid is
    // cleared, as it is after a failed read.
    const int row = dbgrdHari->currentRow();
    QList<DayMovement> rows;
    if (row >= 0 && row < m_days.size())
        reading([&] { rows = movementsOfDay(dbOf(this), m_days.at(row)); });
    QList<QStringList> cells;
    for (const DayMovement &m : rows)
        cells << QStringList{savingsgrid::dateText(m.tanggal), m.jam.toString(QStringLiteral("hh:mm:ss")), m.nomertabungan,
                             savingsgrid::amountText(m.setoran), savingsgrid::amountText(m.pengambilan),
                             savingsgrid::amountText(m.saldo), m.kode, m.nama};
    savingsgrid::fill(dbgrdTransaksi, cells, {3, 4, 5});
}

// If the months fail, for instance, the days are already new, the month grid is empty, and the
// year and type grids keep what they showed.
void TfrmDaftarSimpRekap::mniE1Click()
{
    const ui::WaitCursor wait;
    // A grid that cannot be read shows its message once and stops the refresh there.
    (void)(loadDays() && loadMonths() && loadYears() && loadTypes());
}

// Narrows the pickers to the month of the current row and reads only the days; the month grid
// stays, so another month can be picked from it.
void TfrmDaftarSimpRekap::mniD1Click()
{
    const int row = dbgrdBulan->currentRow();
    if (row < 0 || row >= m_months.size())
        return;
    pickPeriod(m_months.at(row).first, m_months.at(row).second);
    const ui::WaitCursor wait;
    loadDays();
}

// Chooses the whole year and reads only its months. The pickers move as well, but the day grid
// keeps its rows until a refresh or a month filter reads them.
void TfrmDaftarSimpRekap::mniF1Click()
{
    const int row = dbgrdTahun->currentRow();
    if (row < 0 || row >= m_years.size())
        return;
    pickPeriod(m_years.at(row), 0);
    const ui::WaitCursor wait;
    loadMonths();
}
