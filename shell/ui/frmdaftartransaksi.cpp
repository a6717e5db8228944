/*
 * Builds the list window of one transaction kind from its descriptor and keeps its grids in step.
 * Refresh, period, search and sort handlers change the date pickers, SearchActive or the order and
 * then call openPage(), which builds the statements from filter() and has the base open them.
 * qryMasterAfterOpen() lays out the columns, reads the totals and selects a row, which leads to
 * currentChanged() and the document's lines. Choosing a period fills the summary first, and a
 * summary row with a date then narrows the list to that day. Commands ask first, run the kind's
 * handler and reopen the list on success.
 */
#include "shell/ui/frmdaftartransaksi.h"

#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/listpages.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"
#include "shell/core/periods.h"
#include "shell/core/progress.h"
#include "shell/core/seams.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace {

// Hands back the same pointer with its own type, so that a widget can be created, named and
// assigned in one expression.
template <typename W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// The delegate set here is the one showColumns() casts to when it marks flag columns. The view
// does not take ownership of the model, so the caller gives the model a parent of its own.
QTableView *grid(const QString &name, QSqlQueryModel *model, QWidget *parent)
{
    auto *g = named(new QTableView(parent), name);
    g->setModel(model);
    g->setItemDelegate(new ui::GridCellDelegate(g));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// Shows the kind's columns of a result in their order under their titles, and hides the rest.
void showColumns(QTableView *view, const QSqlQueryModel *model, const QList<lists::Column> &columns)
{
    // The record without a row number describes the fields even when the result has no rows, so an
    // empty list still gets its columns and titles.
    const QSqlRecord rec = model->record();
    QHeaderView *h = view->horizontalHeader();
    // Everything is hidden first and then shown by name, so a field that the descriptor does not
    // list, such as a key read for the code alone, never reaches the user.
    for (int c = 0; c < rec.count(); ++c)
        view->setColumnHidden(c, true);
    int visual = 0;
    for (const lists::Column &column : columns) {
        const int logical = rec.indexOf(column.field);
        // A listed field that the result lacks is skipped without advancing `visual`, so the
        // columns after it close up and leave no gap.
        if (logical < 0)
            continue;
        view->setColumnHidden(logical, false);
        // A bar in a title starts a new header line: "Jumlah|Nota" is shown as "Jumlah" above
        // "Nota".
        const QString title = QString(column.title).replace(QLatin1Char('|'), QLatin1Char('\n'));
        const_cast<QSqlQueryModel *>(model)->setHeaderData(logical, Qt::Horizontal, title);
        if (auto *cells = qobject_cast<ui::GridCellDelegate *>(view->itemDelegate()))
            cells->setFlagColumn(logical, column.format == lists::Format::Flag);
        // Never narrower than its title, or the title shows cut off at both ends; an amount
        // column never narrower than the largest amount either side of zero, or its front is
        // cut off.
        int width = std::max(column.width, ui::titleWidth(h, title));
        if (column.format == lists::Format::Money)
            width = std::max(width, ui::figureColumnWidth(view, Money::max()));
        view->setColumnWidth(logical, width);
        // moveSection() takes visual positions, not field indexes, hence the visualIndex() call.
        // If the first listed column is field 4, it goes to position 0, and the next listed one to
        // position 1 wherever the first move has left it. Columns already placed stay put, because
        // later moves land to their right.
        h->moveSection(h->visualIndex(logical), visual++);
    }
}

} // namespace

// The descriptor is kept by reference and read for as long as the window lives, so it must outlive
// the window.
TfrmDaftarTransaksi::TfrmDaftarTransaksi(const lists::ListKind &kind, QWidget *parent)
    : TfrmMaster(parent), m_kind(kind)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);
    lblMaster->setText(kind.title);
    PeriodTreeName = QStringLiteral("tv1");
    PageControl1->setTabText(0, kind.firstPage);
    for (const QString &page : kind.furtherPages) {
        auto *w = new QWidget;
        w->setObjectName(page);
        const QString hosted = listpages::hostedWindow(kind.formClass, page);
        // The tab can be chosen only when the page has a hosted window and that class is
        // registered. The page stays empty here; pageShown() fills it on first use and finds the
        // class again by the tab's text, so the text must remain the page name.
        PageControl1->setTabEnabled(PageControl1->addTab(w, page), !hosted.isEmpty() && windows::isRegistered(hosted));
    }
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmDaftarTransaksi::pageShown);
    // The commands are in the popup; the base's buttons are not used by the lists.
    pnl2->setVisible(false);
    Tambah->setVisible(false);
    Detail->setVisible(false);

    // Left: the period tree over its summary; right: the list, its footer and the lines.
    auto *split = new QSplitter(Qt::Horizontal, pnl1Master);
    auto *left = new QSplitter(Qt::Vertical, split);
    tv1 = named(new QTreeWidget(left), QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    qryTgl = named(new QSqlQueryModel(this), QStringLiteral("qryTgl"));
    MDBGrid2 = grid(QStringLiteral("MDBGrid2"), qryTgl, left);
    auto *right = new QWidget(split);
    auto *rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    searchBar = new QHBoxLayout;
    rg1 = named(new QWidget(right), QStringLiteral("rg1"));
    auto *choices = new QHBoxLayout(rg1);
    choices->setContentsMargins(0, 0, 0, 0);
    for (const lists::SearchField &f : kind.search) {
        auto *b = new QRadioButton(f.caption, rg1);
        // The size is read before the button is appended, so the names run rg1_0, rg1_1 and so on.
        // A button's position in searchChoices equals its field's position in kind.search, and
        // filter() passes that position on as searchField.
        b->setObjectName(QStringLiteral("rg1_%1").arg(searchChoices.size()));
        choices->addWidget(b);
        searchChoices << b;
    }
    // One choice is checked from the start, because filter() sets searchField only for a checked
    // button.
    if (!searchChoices.isEmpty())
        searchChoices.first()->setChecked(true);
    edtCari = named(new QLineEdit(right), QStringLiteral("edtCari"));
    searchBar->addWidget(rg1);
    searchBar->addWidget(edtCari, 1);
    rightBox->addLayout(searchBar);
    // The base grid moves into the right side.
    grd1->setParent(right);
    rightBox->addWidget(grd1, 3);
    auto *footer = new QHBoxLayout;
    lblJumlah = named(new QLabel(right), QStringLiteral("lblJumlah"));
    lblFooter = named(new QLabel(right), QStringLiteral("lblFooter"));
    lblFooter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer->addWidget(lblJumlah);
    footer->addStretch();
    footer->addWidget(lblFooter);
    rightBox->addLayout(footer);
    qryDetail = named(new QSqlQueryModel(this), QStringLiteral("qryDetail"));
    MDBGrid1 = grid(QStringLiteral("MDBGrid1"), qryDetail, right);
    rightBox->addWidget(MDBGrid1, 2);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 800});
    pnl1Master->layout()->addWidget(split);
    DetailDataSetName = QStringLiteral("qryDetail");

    // The popup: the base's edit, delete and refresh, then the postings and the prints.
    const auto item = [](const QString &name, const QString &text, QMenu *menu) {
        return named(menu->addAction(text), name);
    };
    Posting = item(QStringLiteral("Posting"), QStringLiteral("Posting"), pm1);
    PostingSemua = item(QStringLiteral("PostingSemua"), QStringLiteral("Posting Semua"), pm1);
    unPosting = item(QStringLiteral("unPosting"), QStringLiteral("Un Posting"), pm1);
    p1 = named(pm1->addMenu(QStringLiteral("Print No Nota/Faktur")), QStringLiteral("p1"));
    // The submenu and its entry in the popup are two objects. Both carry the name, and it is the
    // entry that is hidden below and enabled in pm1Popup().
    p1->menuAction()->setObjectName(QStringLiteral("p1"));
    mniNotaKecil = item(QStringLiteral("mniNotaKecil"), QStringLiteral("Kecil"), p1);
    mniNotaBesar = item(QStringLiteral("mniNotaBesar"), QStringLiteral("Besar "), p1);
    p1->addSeparator();
    mniDesainKecil = item(QStringLiteral("mniDesainKecil"), QStringLiteral("Desain Kecil"), p1);
    mniDesainBesar = item(QStringLiteral("mniDesainBesar"), QStringLiteral("Desain Besar"), p1);
    // What a kind never offers is hidden once, here. What depends on the current row is enabled or
    // disabled at each opening of the popup, in pm1Popup().
    Edit->setVisible(kind.offers(lists::Command::Edit));
    Hapus->setVisible(kind.offers(lists::Command::Delete));
    Posting->setVisible(kind.offers(lists::Command::Post));
    PostingSemua->setVisible(kind.offers(lists::Command::PostAll));
    unPosting->setVisible(kind.offers(lists::Command::Unpost));
    p1->menuAction()->setVisible(kind.offers(lists::Command::Print));
    connect(Posting, &QAction::triggered, this, &TfrmDaftarTransaksi::PostingClick);
    connect(PostingSemua, &QAction::triggered, this, &TfrmDaftarTransaksi::PostingSemuaClick);
    connect(unPosting, &QAction::triggered, this, &TfrmDaftarTransaksi::unPostingClick);
    connect(mniNotaKecil, &QAction::triggered, this, &TfrmDaftarTransaksi::mniNotaKecilClick);
    connect(mniNotaBesar, &QAction::triggered, this, &TfrmDaftarTransaksi::mniNotaBesarClick);
    connect(mniDesainKecil, &QAction::triggered, this, &TfrmDaftarTransaksi::mniDesainClick);
    connect(mniDesainBesar, &QAction::triggered, this, &TfrmDaftarTransaksi::mniDesainClick);
    connect(pm1, &QMenu::aboutToShow, this, &TfrmDaftarTransaksi::pm1Popup);

    // textEdited comes from typing only, not from setText(). Typing marks the search as active but
    // opens nothing; Enter does that through edtCariSearch().
    connect(edtCari, &QLineEdit::textEdited, this, [this] { SearchActive = 1; });
    connect(edtCari, &QLineEdit::returnPressed, this, &TfrmDaftarTransaksi::edtCariSearch);
    // editingFinished is also sent on Enter, while the field still has the focus, and the search
    // must stay active then. When the focus has gone elsewhere the flag drops, and the next
    // opening ignores the text although it still stands in the field.
    connect(edtCari, &QLineEdit::editingFinished, this, [this] {
        if (!edtCari->hasFocus())
            SearchActive = 0;
    });
    connect(tv1, &QTreeWidget::currentItemChanged, this, &TfrmDaftarTransaksi::tv1Change);
    // The selection model belongs to the model set in grid(): another setModel() call would
    // replace it, and this connection would then no longer report row changes.
    connect(MDBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmDaftarTransaksi::MDBGrid2Changed);
    MDBGrid2->horizontalHeader()->setSectionsClickable(true);
    connect(MDBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmDaftarTransaksi::MDBGrid2TitleClick);
    connect(grd1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmDaftarTransaksi::currentChanged);
}

// The single source of what the window is about: the page, the totals, the posting of all
// documents and the summary's dates are taken from it. The search text counts only while
// SearchActive is 1 and the field is not empty; otherwise the range alone decides.
lists::Filter TfrmDaftarTransaksi::filter() const
{
    lists::Filter f{dtpTanggal1->date(), dtpTanggal2->date()};
    f.only = m_only;
    if (SearchActive == 1 && !edtCari->text().isEmpty()) {
        for (int i = 0; i < searchChoices.size(); ++i)
            if (searchChoices.at(i)->isChecked())
                f.searchField = i;
        f.searchText = edtCari->text();
    }
    return f;
}

// Without a current row, or for a field the result does not have, the value is an invalid
// QVariant. The callers rely on its conversions: 0 as a key, false as the posted flag, an empty
// text as the number.
QVariant TfrmDaftarTransaksi::currentValue(const QString &field) const
{
    const int row = currentRow();
    if (row < 0)
        return {};
    return qryMaster->record(row).value(field);
}

// The base's tables are appended to the kind's own, so a subclass or kind adds to the export and
// does not replace what the base gives.
XlsxColumns TfrmDaftarTransaksi::exportColumns() const
{
    XlsxColumns columns = lists::exportColumns(m_kind);
    columns.tables += TfrmMaster::exportColumns().tables;
    return columns;
}

qint64 TfrmDaftarTransaksi::currentKey() const { return currentValue(m_kind.headerKey).toLongLong(); }

// The search is off and both pickers stand on today before the list opens, because openPage()
// reads them through filter(). A failure to read the book year is shown, but the list is opened
// all the same, with m_bookYear as it was.
void TfrmDaftarTransaksi::FormShow()
{
    FillPeriodTree();
    SearchActive = 0;
    const QDate today = seams::clock().today();
    dtpTanggal1->setDate(today);
    dtpTanggal2->setDate(today);
    pnl6->setVisible(true);
    try {
        m_bookYear = periods::bookYears(TDMInventory::mainDb()).current;
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    openPage();
}

// Set at each activation, not just at opening, so that with several lists open the main window's
// code follows the one in front.
void TfrmDaftarTransaksi::FormActivate()
{
    TfrmMaster::FormActivate();
    if (TfrmInventory *main = TfrmInventory::instance())
        main->ActiveListCode = m_kind.activeListCode;
}

// Both arguments are remembered, so a call without them also forgets the clicked sort and the
// single-document view. A caller that wants to keep the sort passes m_order back in.
void TfrmDaftarTransaksi::openPage(const QString &order, qint64 only)
{
    m_order = order;
    // Must be stored before filter() is called below, which copies m_only into the filter.
    m_only = only;
    const lists::Filter f = filter();
    const BoundStatement s = lists::page(m_kind, f, order.isEmpty() ? m_kind.defaultOrder : order, m_kind.pageSize);
    // The same page with an empty order goes into BaseSql and BaseValues, and the sorted one into
    // CurrentSql and CurrentValues. Both are built from one filter, so they cannot differ in range
    // or search.
    const BoundStatement unsorted = lists::page(m_kind, f, QString(), m_kind.pageSize);
    BaseSql = unsorted.sql;
    BaseValues = unsorted.values;
    CurrentSql = s.sql;
    CurrentValues = s.values;
    OpenMasterQueryByDate();
}

void TfrmDaftarTransaksi::qryMasterAfterOpen()
{
    showColumns(grd1, qryMaster, m_kind.columns);
    lists::Totals t;
    try {
        // The totals are read with the same filter as the page but cover the whole range, while
        // the page is limited to pageSize. With 340 documents and 100 rows loaded the label reads
        // "Jumlah Nota: 340 (tampil 100)".
        t = lists::readTotals(TDMInventory::mainDb(), m_kind, filter());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    lblFooter->setText(titleOf(m_kind.footerField) + QStringLiteral(": ") + lists::footerText(t.total));
    lblJumlah->setText(QStringLiteral("Jumlah Nota: %1 (tampil %2)").arg(t.count).arg(qryMaster->rowCount()));
    // Setting the current index makes the selection model call currentChanged(). logicalIndex(0)
    // picks the leftmost column as moved by showColumns(), not the first field of the query, which
    // may be hidden. With no rows no signal comes, so currentChanged() is called directly to clear
    // the previous document's lines.
    if (qryMaster->rowCount() > 0)
        grd1->setCurrentIndex(qryMaster->index(0, grd1->horizontalHeader()->logicalIndex(0)));
    else
        currentChanged();
}

QString TfrmDaftarTransaksi::titleOf(const QString &field) const
{
    for (const lists::Column &c : m_kind.columns)
        if (c.field == field)
            return c.title;
    return field;
}

// Follows the current header: loads its lines, puts its amount into words and copies its month and
// year to the period fields. pm1Popup() later takes the year from there to decide which commands
// are enabled.
void TfrmDaftarTransaksi::currentChanged()
{
    const qint64 key = currentKey();
    // Without a document the lines and the words are cleared, but the month and year keep their
    // last values. pm1Popup() passes hasRow as false in that case.
    if (key == 0) {
        qryDetail->clear();
        mmoDisplay.clear();
        return;
    }
    const BoundStatement s = lists::lines(m_kind, key);
    DetailSql = s.sql;
    DetailValues = s.values;
    if (OpenDetailQuery())
        showColumns(MDBGrid1, qryDetail, m_kind.lineColumns);
    // The words cover the document's total plus its "ppnrp" amount: 100000 and 11000 are spelled
    // out as 111000, followed by " Rupiah".
    const Money total = Money::fromVariant(currentValue(m_kind.totalColumn)) +
                        Money::fromVariant(currentValue(QStringLiteral("ppnrp")));
    mmoDisplay = Terbilang(total) + QStringLiteral(" Rupiah");
    const QDate date = currentValue(m_kind.dateColumn).toDate();
    edtPeriode->setValue(date.month());
    edtYear->setValue(date.year());
}

// The button belongs to the window but is in no layout yet; the caller places it, for instance in
// searchBar.
QPushButton *TfrmDaftarTransaksi::namedButton(const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(name);
    return b;
}

void TfrmDaftarTransaksi::runMainMenuItem(const QString &name)
{
    if (TfrmInventory *main = TfrmInventory::instance())
        main->runMenuItem(name);
}

// The search text stays in the field but no longer counts, and the list returns to the kind's
// default order and to the whole range.
void TfrmDaftarTransaksi::RefreshClick()
{
    SearchActive = 0;
    openPage();
}

void TfrmDaftarTransaksi::rb1Click()
{
    SearchActive = 0;
    const QDate today = seams::clock().today();
    dtpTanggal1->setDate(today);
    dtpTanggal2->setDate(today);
    dtpTanggal1->setEnabled(false);
    dtpTanggal2->setEnabled(false);
    openPage();
}

// Sets the range from the first to the last day of the current month, in February 2024 from the
// 1st to the 29th, and unlocks the pickers that rb1Click() locks.
void TfrmDaftarTransaksi::rb2Click()
{
    SearchActive = 0;
    const QDate today = seams::clock().today();
    dtpTanggal1->setDate(QDate(today.year(), today.month(), 1));
    dtpTanggal2->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    dtpTanggal1->setEnabled(true);
    dtpTanggal2->setEnabled(true);
    openPage();
}

// The field names are gathered in result order, so that the clicked logical column indexes them
// directly, wherever the column is shown. No order clause means that the column cannot be sorted
// by, and the list stays as it is.
void TfrmDaftarTransaksi::grd1TitleClick(int column)
{
    QStringList fields;
    const QSqlRecord rec = qryMaster->record();
    for (int i = 0; i < rec.count(); ++i)
        fields << rec.fieldName(i);
    const std::optional<QString> order = sortState().orderClause(column, fields);
    if (!order)
        return;
    openPage(*order);
    // Marked after the reopening, because that runs showColumns(), which sets the header titles
    // again.
    MarkSortColumn(column);
}

// The flag is set again because Enter may come on a text that was not edited since a refresh had
// switched the search off. An empty text lists the whole range.
void TfrmDaftarTransaksi::edtCariSearch()
{
    SearchActive = 1;
    openPage();
}

// Choosing a node opens the summary only. The list follows when openSummary() selects the first
// row and MDBGrid2Changed() finds a date in it.
void TfrmDaftarTransaksi::tv1Change()
{
    QTreeWidgetItem *node = tv1->currentItem();
    if (!node)
        return;
    SearchActive = 0;
    ChoosePeriodNode(node);
    // Another period starts in date order.
    m_summarySort = ListSort();
    m_summaryOrder = {};
    openSummary();
}

void TfrmDaftarTransaksi::MDBGrid2TitleClick(int column)
{
    // Nothing is summed before a period is chosen.
    if (!tv1->currentItem() || column < 0 || column >= qryTgl->columnCount())
        return;
    // Selecting a day has set both pickers to that day, and openSummary() reads them through
    // filter(). Without setting the period again, a sort would sum that single day.
    SetPeriodFromMonth();
    // The present mark must be read before markColumn() changes it. The flag is false on the first
    // click on a column and true when the column is already marked Up.
    m_summaryOrder = {qryTgl->record().fieldName(column), m_summarySort.mark(column) == ListSort::Mark::Up};
    m_summarySort.markColumn(column);
    openSummary();
}

void TfrmDaftarTransaksi::openSummary()
{
    // A MonthNumber of "0" stands for a whole year and sums by month; any other value sums by day.
    const bool byMonth = MonthNumber == QLatin1String("0");
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    const BoundStatement s = lists::summary(m_kind, core::DbContext(*dm).dialect(), byMonth, m_summaryOrder);
    try {
        ui::fillModel(qryTgl, liststatement::runForwardOnly(TDMInventory::mainDb(), s.sql, s.values, lists::dates(filter())));
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    const QSqlRecord rec = qryTgl->record();
    for (int c = 0; c < rec.count(); ++c)
        MDBGrid2->setColumnHidden(c, true);
    showColumns(MDBGrid2, qryTgl,
                {byMonth ? lists::Column{QStringLiteral("bulan"), m_kind.summaryMonthTitle, lists::Format::Text, 65}
                         : lists::Column{m_kind.dateColumn, m_kind.summaryDayTitle, lists::Format::Date, 100},
                 {QStringLiteral("total"), QStringLiteral("Jumlah|Total Harga"), lists::Format::Money, 100},
                 {QStringLiteral("nota"), QStringLiteral("Jumlah|Nota"), lists::Format::Quantity, 50}});
    ui::showSortMarks(MDBGrid2, qryTgl, m_summarySort);
    // Selecting a row here triggers MDBGrid2Changed(), so a daily summary opens the list on its
    // first day at once.
    if (qryTgl->rowCount() > 0)
        MDBGrid2->setCurrentIndex(qryTgl->index(0, rec.indexOf(QStringLiteral("total"))));
}

// A row without a valid date, as in a summary by month, leaves the pickers and the list alone. A
// day's row sets both pickers to that day and opens the list on it.
void TfrmDaftarTransaksi::MDBGrid2Changed()
{
    const QModelIndex i = MDBGrid2->currentIndex();
    if (!i.isValid())
        return;
    const QDate date = qryTgl->record(i.row()).value(m_kind.dateColumn).toDate();
    if (!date.isValid())
        return;
    dtpTanggal1->setDate(date);
    dtpTanggal2->setDate(date);
    openPage();
}

void TfrmDaftarTransaksi::pm1Popup()
{
    const lists::RowState row{.hasRow = currentKey() != 0,
                              .posted = currentValue(m_kind.postedColumn).toBool(),
                              .year = edtYear->value(),
                              .bookYear = m_bookYear};
    const QList<QPair<QAction *, lists::Command>> actions{{Edit, lists::Command::Edit},
                                                          {Hapus, lists::Command::Delete},
                                                          {Posting, lists::Command::Post},
                                                          {PostingSemua, lists::Command::PostAll},
                                                          {unPosting, lists::Command::Unpost},
                                                          {p1->menuAction(), lists::Command::Print}};
    for (const auto &[action, command] : actions)
        action->setEnabled(m_kind.enabled(command, row));
}

// On success `failureHead` carries the saved text instead, as the callers choose it by r.ok(). A
// refusal shows its own message, a failure only the head, so a caller that wants the engine's
// message must append it. A success with neither text nor message is silent.
void TfrmDaftarTransaksi::showResult(const SaveResult &r, const QString &failureHead, bool tellSaved)
{
    if (r.refused()) {
        seams::warning(r.message, QStringLiteral("Peringatan"));
        return;
    }
    if (r.failed()) {
        seams::error(failureHead);
        return;
    }
    // A posting or unposting tells, beside its notice, which lines it passed over.
    QStringList told;
    if (tellSaved)
        told << failureHead;
    if (!r.message.isEmpty())
        told << r.message;
    if (!told.isEmpty())
        seams::info(told.join(QStringLiteral("\r\n")), QStringLiteral("Informasi"));
}

void TfrmDaftarTransaksi::runOnRow(const lists::RowAction &action, const QString &question, const QString &savedText,
                                   const QString &failureHead, bool withEngineMessage, bool showRowAlone)
{
    // The key is taken before the question is asked, so the action works on the document that the
    // question names.
    const qint64 key = currentKey();
    TDMInventory *dm = TDMInventory::instance();
    if (key == 0 || !dm || !action)
        return;
    if (!seams::confirm(question.arg(currentValue(m_kind.numberColumn).toString()), QStringLiteral("Konfirmasi")))
        return;
    const SaveResult r = action(*dm, ui::contextOf(this).session, key);
    showResult(r, r.ok() ? savedText : withEngineMessage ? failureHead + r.message : failureHead, !savedText.isEmpty());
    // The clicked sort is kept. Only an unposting passes its key and so shows that document alone;
    // after a refusal or failure the list is not reopened.
    if (r.ok())
        openPage(m_order, showRowAlone ? key : 0);
}

void TfrmDaftarTransaksi::PostingClick()
{
    runOnRow(m_kind.handlers.post, m_kind.texts.postQuestion, m_kind.texts.posted, m_kind.texts.postFailed, false);
}

// The empty saved text means that a success is told only if the handler left a message, such as
// the lines it passed over. A failure is shown with the engine's message added.
void TfrmDaftarTransaksi::unPostingClick()
{
    runOnRow(m_kind.handlers.unpost, m_kind.texts.unpostQuestion, QString(), m_kind.texts.unpostFailed, true, true);
}

void TfrmDaftarTransaksi::btnHapusClick()
{
    runOnRow(m_kind.handlers.remove, m_kind.texts.deleteQuestion, m_kind.texts.deleted, m_kind.texts.deleteFailed, false);
}

void TfrmDaftarTransaksi::PostingSemuaClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm || !m_kind.handlers.postAll)
        return;
    if (!seams::confirm(m_kind.texts.postAllQuestion, QStringLiteral("Konfirmasi")))
        return;
    // Every unposted document of the period is posted, not only the page shown: the progress
    // counts them all, from the reading of their keys on.
    SaveResult r;
    {
        // The inner block ends the wait cursor and the progress before the result is told and the
        // list reopened.
        const ui::WaitCursor wait;
        const std::unique_ptr<core::Progress> progress = seams::startProgress(QStringLiteral("Posting Semua"));
        QList<qint64> keys;
        try {
            core::ProgressStage reading(progress.get(), lists::PostAllReadingText, 0, lists::PostAllUnit);
            // The keys are collected in the order in which the list shows the documents, so they
            // are handed to the posting in that order.
            keys = lists::unpostedKeys(*dm, m_kind, filter(),
                                       m_order.isEmpty() ? m_kind.defaultOrder : m_order, &reading);
        } catch (const schema::DbError &) {
            seams::error(m_kind.texts.postFailed);
            return;
        } catch (const core::Cancelled &) {
            r = SaveResult::stopped(core::CancelledText);
        }
        // A stop during the reading leaves r cancelled, and then nothing is posted. A stop during
        // the posting itself comes back in the handler's own result.
        if (!r.cancelled())
            r = m_kind.handlers.postAll(*dm, ui::contextOf(this).session, keys, progress.get());
    }
    showResult(r, r.ok() ? m_kind.texts.posted : m_kind.texts.postFailed, true);
    if (r.ok())
        openPage(m_order);
}

void TfrmDaftarTransaksi::mniDesainClick()
{
    seams::info(QStringLiteral("Desain nota sudah menjadi bagian dari program dan tidak dapat diubah di sini"),
                QStringLiteral("Informasi"));
}

void TfrmDaftarTransaksi::pageShown(int index)
{
    // The hosted windows keep periods of their own: the list's date range is hidden meanwhile.
    pnl6->setVisible(index <= 0);
    if (index <= 0)
        return;
    QWidget *page = PageControl1->widget(index);
    const QString hosted = listpages::hostedWindow(m_kind.formClass, PageControl1->tabText(index));
    // A page that already has a child widget was filled on an earlier visit, so its window and
    // what was entered there are kept.
    if (hosted.isEmpty() || !page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
        return;
    const ui::WaitCursor wait;
    QWidget *form = windows::create(hosted, ui::contextOf(this), page);
    if (!form)
        return;
    // Makes the form an ordinary child instead of a window of its own. Changing the flags hides a
    // widget, hence the show() at the end.
    form->setWindowFlags(Qt::Widget);
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(form);
    form->show();
}
