/*
 * Takes the opening balance of each account for the fiscal year and shows the opening balance
 * sheet on a second page. m_rows is the working copy behind the entry grid: showEntry loads it,
 * cellEdited changes it, recomputeTotals sums it and btnSimpanClick hands it to the ledger's core.
 * The sheet is read from the database and not from m_rows, so it does not show figures that are
 * typed but unsaved. FormShow must set m_year before either page is loaded. m_updating tells the
 * form's own writes to the entry grid from the user's edits.
 */
#include "ledger/ui/frmtambahsaldoawalgl.h"

#include "ledger/core/journalwriter.h"
#include "ledger/ui/ledgerwidgets.h"

#include "shell/core/seams.h"
#include "shell/core/writtenfigure.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/figurecelldelegate.h"
#include "shell/ui/largefigures.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/saveshow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Cells that are not editable stay selectable and enabled, so headings and sheet rows can still be
// selected without being changed.
QTableWidgetItem *cell(const QString &text, bool bold, bool editable, bool amount)
{
    auto *item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    if (bold) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }
    if (amount)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QTableWidget *grid(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *g = new QTableWidget(0, int(titles.size()), parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels(titles);
    g->verticalHeader()->hide();
    // Only the first column takes up spare width; a grid with a second text column has to stretch
    // that one itself.
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return g;
}

// The footers' form: thousands separators, two decimals, two blanks.
QString footer(Money m) { return ledgerui::amountText(m) + QStringLiteral("  "); }

// A total under a grid, as wide as the largest sum of balances it shows.
QLineEdit *total(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    // Keeps Tab from stopping at a field that only shows a sum.
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    ui::holdLargestText(e, footer(ui::largestShown(Money::max(), 2, true)));
    return e;
}

// A zero balance shows as an empty cell, so accounts without a balance stand out as blank. The
// footers use footer() instead and do write a zero.
QString amountOrEmpty(Money m) { return m.isZero() ? QString() : ledgerui::amountText(m); }

} // namespace

TfrmTambahSaldoAwalGL::TfrmTambahSaldoAwalGL(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahSaldoAwalGL"));
    setWindowTitle(QStringLiteral("Saldo Awal Perkiraan"));
    Mode = QStringLiteral("Tambah");
    auto *box = new QVBoxLayout(pnl3);
    auto *top = new QHBoxLayout;
    lblHint = new QLabel(pnl3);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    btnTampilkan = new QPushButton(QStringLiteral("Tampilkan"), pnl3);
    btnTampilkan->setObjectName(QStringLiteral("btnTampilkan"));
    btnTampilkan->setAutoDefault(false);
    top->addWidget(lblHint, 1);
    top->addWidget(btnTampilkan);
    box->addLayout(top);

    PageControl1 = new QTabWidget(pnl3);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Created without a parent because addTab gives the page to the tab widget.
    tsSaldoAwal = new QWidget;
    tsSaldoAwal->setObjectName(QStringLiteral("tsSaldoAwal"));
    tsNeracaAwal = new QWidget;
    tsNeracaAwal->setObjectName(QStringLiteral("tsNeracaAwal"));
    PageControl1->addTab(tsSaldoAwal, QStringLiteral("Saldo Awal"));
    PageControl1->addTab(tsNeracaAwal, QStringLiteral("Neraca Awal"));
    box->addWidget(PageControl1, 1);

    auto *entry = new QVBoxLayout(tsSaldoAwal);
    grdSaldo = grid(tsSaldoAwal, "grdSaldo", {QStringLiteral("Keterangan"), QStringLiteral("Debet"), QStringLiteral("Kredit")});
    grdSaldo->setColumnWidth(ColDebit, 170);
    grdSaldo->setColumnWidth(ColCredit, 170);
    // A balance stands in its own column: the cell's edit takes no "-", and says so, where a
    // typed minus would otherwise turn into the same amount in that column without a word.
    for (const int column : {ColDebit, ColCredit}) {
        auto *amounts = new FigureCellDelegate(TSadrimoCurrencyEdit::Figure::Amount, 2, grdSaldo);
        amounts->setNegativeRefused(true);
        setFigureColumn(grdSaldo, column, amounts);
    }
    grdSaldo->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts an edit, so figures can be typed straight down a column. Headings and the
    // text column stay closed through their item flags, not through these triggers.
    grdSaldo->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    entry->addWidget(grdSaldo, 1);
    auto *entryFoot = new QHBoxLayout;
    edtTotalDebet = total(tsSaldoAwal, "edtTotalDebet");
    edtTotalKredit = total(tsSaldoAwal, "edtTotalKredit");
    entryFoot->addStretch(1);
    entryFoot->addWidget(new QLabel(QStringLiteral("Debet"), tsSaldoAwal));
    entryFoot->addWidget(edtTotalDebet);
    entryFoot->addWidget(new QLabel(QStringLiteral("Kredit"), tsSaldoAwal));
    entryFoot->addWidget(edtTotalKredit);
    entry->addLayout(entryFoot);

    auto *sheet = new QVBoxLayout(tsNeracaAwal);
    auto *captions = new QHBoxLayout;
    captions->addWidget(new QLabel(QStringLiteral("Aktiva"), tsNeracaAwal), 1, Qt::AlignCenter);
    captions->addWidget(new QLabel(QStringLiteral("Pasiva"), tsNeracaAwal), 1, Qt::AlignCenter);
    sheet->addLayout(captions);
    grdNeraca = grid(tsNeracaAwal, "grdNeraca",
                     {QStringLiteral("Keterangan"), QStringLiteral("Jumlah"), QStringLiteral("Keterangan"), QStringLiteral("Jumlah")});
    grdNeraca->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Whole rows are selected because selectionText copies a row only when all of it is selected.
    grdNeraca->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNeraca->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdNeraca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::keepAmountsWhole(grdNeraca, {1, 3});
    sheet->addWidget(grdNeraca, 1);
    auto *sheetFoot = new QHBoxLayout;
    edtTotalAktiva = total(tsNeracaAwal, "edtTotalAktiva");
    edtTotalPasiva = total(tsNeracaAwal, "edtTotalPasiva");
    sheetFoot->addWidget(new QLabel(QStringLiteral("Jumlah"), tsNeracaAwal));
    sheetFoot->addWidget(edtTotalAktiva);
    sheetFoot->addStretch(1);
    sheetFoot->addWidget(new QLabel(QStringLiteral("Jumlah"), tsNeracaAwal));
    sheetFoot->addWidget(edtTotalPasiva);
    sheet->addLayout(sheetFoot);

    pmNeraca = new QMenu(this);
    pmNeraca->setObjectName(QStringLiteral("pmNeraca"));
    PilihSemua = pmNeraca->addAction(QStringLiteral("Pilih Semua"), this, &TfrmTambahSaldoAwalGL::PilihSemuaClick);
    CopyToClipboard = pmNeraca->addAction(QStringLiteral("Copy To Clipboard"), this, &TfrmTambahSaldoAwalGL::CopyToClipboardClick);
    PilihSemua->setObjectName(QStringLiteral("PilihSemua"));
    CopyToClipboard->setObjectName(QStringLiteral("CopyToClipboard"));
    grdNeraca->setContextMenuPolicy(Qt::CustomContextMenu);
    // A table reports this position in viewport coordinates, so it must be mapped from the
    // viewport; mapping from the grid would put the menu off by the header's height.
    connect(grdNeraca, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmNeraca->popup(grdNeraca->viewport()->mapToGlobal(at)); });

    connect(btnTampilkan, &QPushButton::clicked, this, &TfrmTambahSaldoAwalGL::btnTampilkanClick);
    // Connected only after the tabs are added. Adding the first tab already emits currentChanged,
    // which would load the entry page from the database before FormShow has set m_year.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmTambahSaldoAwalGL::pageChanged);
    // itemChanged also fires when the form itself writes a cell, so each such write to this grid
    // must be made with m_updating set.
    connect(grdSaldo, &QTableWidget::itemChanged, this, &TfrmTambahSaldoAwalGL::cellEdited);
    resize(900, 640);
}

void TfrmTambahSaldoAwalGL::FormShow()
{
    TfrmTambahMaster::FormShow();
    // The year is read once per showing and then used for loading and saving alike, so the rows
    // are saved to the year they were listed for.
    m_year = ledger::fiscalYear(ledgerui::dbOf(this));
    lblHint->setText(QStringLiteral("Isilah saldo awal akun tahun %1 dengan nilai positif").arg(m_year));
    // The form opens with an empty grid; the rows are first listed by btnTampilkan or by a change
    // of page.
    m_rows.clear();
    grdSaldo->setRowCount(0);
    recomputeTotals();
}

void TfrmTambahSaldoAwalGL::btnTampilkanClick()
{
    if (PageControl1->currentWidget() == tsNeracaAwal)
        showSheet();
    else
        showEntry();
}

// Each change of page loads the page afresh, by the same choice as btnTampilkanClick.
void TfrmTambahSaldoAwalGL::pageChanged(int index)
{
    if (PageControl1->widget(index) == tsNeracaAwal)
        showSheet();
    else
        showEntry();
}

void TfrmTambahSaldoAwalGL::showEntry()
{
    const ui::WaitCursor wait;
    // Replaces the working copy with a new listing, so figures typed since the last save are gone
    // after a reload or a trip to the other page.
    m_rows = ledger::openingEntryListing(ledgerui::dbOf(this), m_year);
    m_updating = true;
    // Going through zero rows drops the old items, with their fonts and flags, before the new ones
    // are made.
    grdSaldo->setRowCount(0);
    grdSaldo->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const ledger::OpeningRow &row = m_rows.at(r);
        // A row without a positive account number is a heading: bold, and with closed amount
        // cells. cellEdited applies the same test before it changes a row.
        const bool account = row.account > 0;
        grdSaldo->setItem(r, ColText, cell(row.text, !account, false, false));
        grdSaldo->setItem(r, ColDebit, cell(QString(), false, account, true));
        grdSaldo->setItem(r, ColCredit, cell(QString(), false, account, true));
        // Needs both amount cells in place, since it writes into the existing items. They are
        // created empty above so that the amounts are formatted in one place.
        putAmounts(r);
    }
    m_updating = false;
    recomputeTotals();
}

void TfrmTambahSaldoAwalGL::showSheet()
{
    const ui::WaitCursor wait;
    const QList<ledger::BalanceSheetRow> rows = ledger::openingBalanceSheet(ledgerui::dbOf(this), m_year);
    grdNeraca->setRowCount(0);
    grdNeraca->setRowCount(int(rows.size()));
    Money left, right;
    for (int r = 0; r < rows.size(); ++r) {
        const ledger::BalanceSheetRow &row = rows.at(r);
        // Each side is judged alone, since one grid row can hold a heading on the left and an
        // account on the right. Account 0 with an empty text is neither, and stays plain.
        const bool leftHeading = row.leftAccount == 0;
        const bool rightHeading = row.rightAccount == 0;
        grdNeraca->setItem(r, 0, cell(row.leftText, leftHeading && !row.leftText.isEmpty(), false, false));
        grdNeraca->setItem(r, 1, cell(amountOrEmpty(row.left), false, false, true));
        grdNeraca->setItem(r, 2, cell(row.rightText, rightHeading && !row.rightText.isEmpty(), false, false));
        grdNeraca->setItem(r, 3, cell(amountOrEmpty(row.right), false, false, true));
        // Every row is added, headings included, so a heading that carried a subtotal would be
        // counted twice.
        left += row.left;
        right += row.right;
    }
    edtTotalAktiva->setText(footer(left));
    edtTotalPasiva->setText(footer(right));
}

void TfrmTambahSaldoAwalGL::putAmounts(int row)
{
    // Restores the earlier state and does not simply clear it. showEntry calls this in its loop
    // with the flag already set; clearing it would let the next cell it fills run into cellEdited
    // as if the user had typed it.
    const bool was = m_updating;
    m_updating = true;
    grdSaldo->item(row, ColDebit)->setText(amountOrEmpty(m_rows.at(row).debit));
    grdSaldo->item(row, ColCredit)->setText(amountOrEmpty(m_rows.at(row).credit));
    m_updating = was;
}

void TfrmTambahSaldoAwalGL::cellEdited(QTableWidgetItem *item)
{
    // Leaves out the form's own writes, the text column and grid rows that have no entry in
    // m_rows.
    if (m_updating || !item || item->column() == ColText || item->row() >= m_rows.size())
        return;
    // A reference into m_rows, so the amount applied below changes the working copy that is later
    // saved.
    ledger::OpeningRow &row = m_rows[item->row()];
    if (row.account <= 0)
        return;
    const writtenfigure::Reading typed = writtenfigure::read(item->text());
    // A text no amount reads as keeps the figure the account had, and says why.
    if (!typed.value) {
        // The old figure goes back before the message appears, so the refused text is not left in
        // the grid behind it.
        putAmounts(item->row());
        seams::error(typed.refusal);
        return;
    }
    if (item->column() == ColDebit)
        ledger::applyDebit(row, *typed.value);
    else
        ledger::applyCredit(row, *typed.value);
    // Both cells are written again from the row, so the grid shows what applyDebit or applyCredit
    // left on either side, and the typed text takes the standard form with separators and two
    // decimals.
    putAmounts(item->row());
    recomputeTotals();
}

// Setting the text raises itemChanged, so the amount passes through cellEdited with its reading,
// refusal and totals, just like a user's edit. A cell that does not exist is ignored.
void TfrmTambahSaldoAwalGL::typeAmount(int row, EntryColumn column, const QString &text)
{
    if (QTableWidgetItem *item = grdSaldo->item(row, column))
        item->setText(text);
}

void TfrmTambahSaldoAwalGL::recomputeTotals()
{
    Money debit, credit;
    // Sums the working copy and not the cell texts, so blank cells and formatting play no part in
    // the totals.
    for (const ledger::OpeningRow &r : std::as_const(m_rows)) {
        debit += r.debit;
        credit += r.credit;
    }
    edtTotalDebet->setText(footer(debit));
    edtTotalKredit->setText(footer(credit));
}

void TfrmTambahSaldoAwalGL::btnSimpanClick()
{
    // Leaving the current cell posts a pending edit.
    const QModelIndex current = grdSaldo->currentIndex();
    // The editor closes when the current index becomes invalid, and its figure reaches m_rows
    // through cellEdited before the save below reads it. The second call puts the cursor back.
    grdSaldo->setCurrentIndex(QModelIndex());
    grdSaldo->setCurrentIndex(current);
    // The sheet only displays stored balances, so saving is refused while it is in front.
    if (PageControl1->currentWidget() == tsNeracaAwal) {
        refuseWithInfo(ledger::OpeningSheetShownText, grdNeraca);
        return;
    }
    const SaveResult r = ui::whileWaiting([&] { return ledger::saveOpeningBalances(ledgerui::dbOf(this), m_year, m_rows); });
    // A refusal by the core is shown with its own message and points back to the entry grid; other
    // failures go to showSave with the general text.
    if (r.refused()) {
        refuseWithInfo(r.message, grdSaldo);
        return;
    }
    if (!ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !")))
        return;
    MessageText = ledger::OpeningSavedText;
    ShowInfo();
    emit saved();
}

void TfrmTambahSaldoAwalGL::btnBatalClick()
{
    // Drops the unsaved figures. With m_rows emptied first, an edit that arrives while the grid
    // rows go finds no entry and is ignored by cellEdited.
    m_rows.clear();
    grdSaldo->setRowCount(0);
    grdNeraca->setRowCount(0);
    recomputeTotals();
}

void TfrmTambahSaldoAwalGL::PilihSemuaClick() { grdNeraca->selectAll(); }

// Builds tab-separated text that a spreadsheet can take. The line of column titles comes first in
// any case, and every cell is followed by a tab, the last one too: two selected rows give three
// lines with four tabs each.
QString TfrmTambahSaldoAwalGL::selectionText() const
{
    QString text;
    for (int c = 0; c < grdNeraca->columnCount(); ++c)
        text += grdNeraca->horizontalHeaderItem(c)->text() + QLatin1Char('\t');
    text += QLatin1Char('\n');
    for (int r = 0; r < grdNeraca->rowCount(); ++r) {
        if (!grdNeraca->selectionModel()->isRowSelected(r, QModelIndex()))
            continue;
        for (int c = 0; c < grdNeraca->columnCount(); ++c) {
            const QTableWidgetItem *item = grdNeraca->item(r, c);
            // A position without an item still adds its tab, so later columns keep their place.
            text += (item ? item->text() : QString()) + QLatin1Char('\t');
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// With no row selected, the clipboard receives the line of titles alone.
void TfrmTambahSaldoAwalGL::CopyToClipboardClick() { QApplication::clipboard()->setText(selectionText()); }
