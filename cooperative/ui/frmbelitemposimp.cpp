/*
 * Shows savings accounts, balances per type and the movements of one account, reading them from
 * the database on request. The accounts grid mirrors m_accounts row by row, so its current row
 * selects the account for the movements and the printed statement. Filling a grid blocks its
 * signals, which is why code that reloads the accounts calls showMovements itself. A title click
 * stores a new order and reads again with it, so the grids do no sorting of their own. A failed
 * read shows the engine's message and leaves the grid concerned empty.
 */
#include "cooperative/ui/frmbelitemposimp.h"

#include "schema/sqlexec.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/readonlygrid.h"
#include "shell/ui/windowcontext.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace coop::savings;

namespace {

// The fields behind the titles of the accounts and per-type grids, in column order.
const QStringList AccountFields{QStringLiteral("tgldaftar"), QStringLiteral("tglsbl"),        QStringLiteral("sandi"),
                                QStringLiteral("nama"),      QStringLiteral("nomertabungan"), QStringLiteral("namatabungan"),
                                QStringLiteral("saldoakhir")};
const QStringList TypeFields{QStringLiteral("namatabungan"), QStringLiteral("saldo"), QStringLiteral("norec")};

// The widget must already stand in a window context with dm set, so this belongs in actions and
// not in the constructor.
core::DbContext dbOf(const QWidget *w) { return core::DbContext(*ui::contextOf(w).dm); }

// The order of a click on `column`: descending unless the column shows the up mark; the
// marks then move.
GridOrder clicked(ListSort &sort, const QStringList &fields, int column)
{
    // Read before markColumn moves the marks; taken afterwards, it would reflect the new mark and
    // not the one the user clicked on.
    const bool descending = sort.mark(column) != ListSort::Mark::Up;
    sort.markColumn(column);
    // value() returns an empty field name for a column outside the list, where indexing would
    // fail.
    return {fields.value(column), descending};
}

} // namespace

namespace savingsgrid {

QString amountText(Money amount) { return amount.toDisplay(amount.rounded() == amount ? 0 : 2); }

QString dateText(const QDate &date) { return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Rebuilds the cells without emitting currentCellChanged, so a caller whose other views depend on
// the current row has to update them afterwards. An empty list clears the grid.
void fill(QTableWidget *grid, const QList<QStringList> &rows, const QList<int> &numeric)
{
    // Taken before the rows change, because shrinking the grid can move the current cell.
    const int current = grid->currentRow();
    const QSignalBlocker quiet(grid);
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // Surplus cells are skipped, since an item set outside the grid's columns would not be
        // taken over by it.
        for (int c = 0; c < rows.at(r).size() && c < grid->columnCount(); ++c) {
            auto *item = new QTableWidgetItem(rows.at(r).at(c));
            if (numeric.contains(c))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    // The row is kept by number, not by content: row 3 of 5 stays row 3 even if a new order puts
    // another account there. Row 7 with only 5 new rows, or no current row (-1), falls back to row
    // 0.
    if (!rows.isEmpty())
        grid->setCurrentCell(current >= 0 && current < rows.size() ? current : 0, 0);
}

void popupOn(QTableWidget *grid, QMenu *menu)
{
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the context object, so the connection ends with it. A scroll area reports the
    // position in viewport coordinates, hence the mapping through viewport() and not through the
    // grid, which would be off by the headers.
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint &at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
}

// Only marks the header and leaves the rows alone. A negative column makes all titles plain and
// hides the arrow.
void markTitles(QTableWidget *grid, int marked, bool descending)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        // A column without a header item returns null here and is skipped.
        if (QTableWidgetItem *title = grid->horizontalHeaderItem(c))
            title->setForeground(c == marked ? QBrush(Qt::blue) : grid->palette().windowText());
    }
    QHeaderView *h = grid->horizontalHeader();
    h->setSortIndicatorShown(marked >= 0);
    if (marked >= 0)
        h->setSortIndicator(marked, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

} // namespace savingsgrid

TfrmBeliTempoSimp::TfrmBeliTempoSimp(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBeliTempoSimp"));
    setWindowTitle(QStringLiteral("Saldo Simpanan Per Anggota"));
    dbgrdSaldo = ui::readOnlyGrid(this, "dbgrdSaldo",
                                  {QStringLiteral("Tgl Daftar"), QStringLiteral("Tgl Transaksi Akhir"), QStringLiteral("No"),
                                   QStringLiteral("Nama"), QStringLiteral("No Simpanan"), QStringLiteral("Nama Simpanan"),
                                   QStringLiteral("Saldo")});
    dbgrdJenis = ui::readOnlyGrid(this, "dbgrdJenis",
                                  {QStringLiteral("Nama Simpanan"), QStringLiteral("Jumlah\nSaldo"), QStringLiteral("Jumlah\nNomer")});
    dbgrdTransaksi = ui::readOnlyGrid(this, "dbgrdTransaksi",
                                      {QStringLiteral("Tanggal"), QStringLiteral("Jam"), QStringLiteral("Sandi"),
                                       QStringLiteral("Keterangan"), QStringLiteral("Setoran"), QStringLiteral("Pengambilan"),
                                       QStringLiteral("Saldo")});
    for (QTableWidget *g : {dbgrdSaldo, dbgrdJenis, dbgrdTransaksi})
        ui::keepLeadingColumnsInView(g);
    lblTotalSaldo = new QLabel(this);
    lblTotalSaldo->setObjectName(QStringLiteral("lblTotalSaldo"));
    lblTotalNomer = new QLabel(this);
    lblTotalNomer->setObjectName(QStringLiteral("lblTotalNomer"));
    for (QLabel *l : {lblTotalSaldo, lblTotalNomer})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *typePane = new QWidget(this);
    auto *typeBox = new QVBoxLayout(typePane);
    typeBox->setContentsMargins(0, 0, 0, 0);
    typeBox->setSpacing(0);
    typeBox->addWidget(dbgrdJenis, 1);
    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(lblTotalSaldo);
    footer->addSpacing(12);
    footer->addWidget(lblTotalNomer);
    typeBox->addLayout(footer);

    auto *split = new QSplitter(Qt::Horizontal, this);
    // Being created with split as parent makes this its first pane, so the movements grid added
    // later is pane 1 and the stretch factors below fit that order.
    auto *left = new QSplitter(Qt::Vertical, split);
    left->addWidget(dbgrdSaldo);
    left->addWidget(typePane);
    left->setStretchFactor(0, 3);
    left->setStretchFactor(1, 1);
    split->addWidget(dbgrdTransaksi);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(2, 2, 2, 2);
    box->addWidget(split);

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    mniE1 = pm1->addAction(QStringLiteral("Refresh"));
    mniE1->setObjectName(QStringLiteral("mniE1"));
    pm1->addSeparator();
    mnip1 = pm1->addAction(QStringLiteral("Print Riwayat Simpanan"));
    mnip1->setObjectName(QStringLiteral("mnip1"));
    connect(mniE1, &QAction::triggered, this, &TfrmBeliTempoSimp::mniE1Click);
    connect(mnip1, &QAction::triggered, this, &TfrmBeliTempoSimp::mnip1Click);
    for (QTableWidget *g : {dbgrdSaldo, dbgrdJenis, dbgrdTransaksi})
        savingsgrid::popupOn(g, pm1);

    // Moving sideways within a row keeps the same account, so the movements are read again only
    // when the row changes.
    connect(dbgrdSaldo, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous)
            showMovements();
    });
    // A header emits sectionClicked only when its sections are clickable. The movements grid has
    // no title sorting and is left out.
    for (QTableWidget *g : {dbgrdSaldo, dbgrdJenis})
        g->horizontalHeader()->setSectionsClickable(true);
    connect(dbgrdSaldo->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmBeliTempoSimp::dbgrdSaldoTitleClick);
    connect(dbgrdJenis->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmBeliTempoSimp::dbgrdJenisTitleClick);
}

// Depends on m_accounts and the grid being filled together. The range check covers a grid with no
// current row, which reports -1.
std::optional<AccountBalance> TfrmBeliTempoSimp::currentAccount() const
{
    const int row = dbgrdSaldo->currentRow();
    if (row < 0 || row >= m_accounts.size())
        return std::nullopt;
    return m_accounts.at(row);
}

bool TfrmBeliTempoSimp::loadAccounts()
{
    try {
        m_accounts = accountBalances(dbOf(this), m_accountOrder);
    } catch (const schema::DbError &e) {
        // A throwing read leaves the old list in place, so it is cleared along with the grid;
        // otherwise currentAccount could return an account no longer on show.
        m_accounts.clear();
        savingsgrid::fill(dbgrdSaldo, {}, {});
        seams::error(e.message());
        return false;
    }
    QList<QStringList> rows;
    for (const AccountBalance &a : m_accounts)
        rows << QStringList{savingsgrid::dateText(a.tgldaftar), savingsgrid::dateText(a.tglsbl), a.sandi, a.nama, a.nomertabungan,
                            a.namatabungan, savingsgrid::amountText(a.saldoakhir)};
    // Column 6 is the balance, the only one aligned as a number.
    savingsgrid::fill(dbgrdSaldo, rows, {6});
    return true;
}

bool TfrmBeliTempoSimp::loadTypes()
{
    QList<TypeBalance> types;
    TypeBalance all;
    try {
        types = typeBalances(dbOf(this), m_typeOrder);
        // Read in the same try as the rows, so a failure of either clears both and no total stands
        // under rows it does not belong to.
        all = allBalances(dbOf(this));
    } catch (const schema::DbError &e) {
        savingsgrid::fill(dbgrdJenis, {}, {});
        lblTotalSaldo->clear();
        lblTotalNomer->clear();
        seams::error(e.message());
        return false;
    }
    QList<QStringList> rows;
    for (const TypeBalance &t : types)
        rows << QStringList{t.namatabungan, savingsgrid::amountText(t.saldo), QString::number(t.norec)};
    savingsgrid::fill(dbgrdJenis, rows, {1, 2});
    // The total keeps two decimals in every case, unlike the cells, which drop them for whole
    // amounts.
    lblTotalSaldo->setText(all.saldo.toDisplay(2) + QStringLiteral("  "));
    lblTotalNomer->setText(QString::number(all.norec));
    return true;
}

// With no current account, or after a failed read, the list stays empty and the grid is cleared,
// so movements of an earlier account do not remain on show.
void TfrmBeliTempoSimp::showMovements()
{
    QList<AccountMovement> movements;
    if (const auto account = currentAccount()) {
        try {
            movements = accountMovements(dbOf(this), account->nomertabungan);
        } catch (const schema::DbError &e) {
            seams::error(e.message());
        }
    }
    QList<QStringList> rows;
    for (const AccountMovement &m : movements)
        rows << QStringList{savingsgrid::dateText(m.tanggal), m.jam.toString(QStringLiteral("hh:mm:ss")), m.sandi, m.keterangan,
                            savingsgrid::amountText(m.setoran), savingsgrid::amountText(m.pengambilan),
                            savingsgrid::amountText(m.saldo)};
    savingsgrid::fill(dbgrdTransaksi, rows, {4, 5, 6});
}

void TfrmBeliTempoSimp::mniE1Click()
{
    const ui::WaitCursor wait;
    // A grid that cannot be read shows its message once and stops the refresh there; the
    // movements follow whatever account is current then (none when none could be read).
    if (loadAccounts())
        loadTypes();
    showMovements();
}

void TfrmBeliTempoSimp::mnip1Click()
{
    // Nothing to print before an account is chosen.
    const auto account = currentAccount();
    if (!account)
        return;
    QString error;
    try {
        // The statement is read anew for the account and stamped with the seam's clock. A print
        // that reports false and a read that throws both end in the message below; success returns
        // first.
        if (printStatement(statement(dbOf(this), *account, seams::clock().now()), &error))
            return;
    } catch (const schema::DbError &e) {
        error = e.message();
    }
    seams::error(error);
}

void TfrmBeliTempoSimp::dbgrdSaldoTitleClick(int column)
{
    // The order has to be stored before loadAccounts, which reads it from m_accountOrder.
    m_accountOrder = clicked(m_accountSort, AccountFields, column);
    savingsgrid::markTitles(dbgrdSaldo, column, m_accountOrder.descending);
    const ui::WaitCursor wait;
    loadAccounts();
    // The same row number may now hold a different account, and the fill emitted no signal, so the
    // movements are refreshed here even if the read failed.
    showMovements();
}

// The movements do not depend on this grid, so only the types and their totals are read again.
void TfrmBeliTempoSimp::dbgrdJenisTitleClick(int column)
{
    m_typeOrder = clicked(m_typeSort, TypeFields, column);
    savingsgrid::markTitles(dbgrdJenis, column, m_typeOrder.descending);
    const ui::WaitCursor wait;
    loadTypes();
}
