/*
 * Shows customers or suppliers in one window, with m_kind choosing the statements, the columns and
 * the dialog. FormShow and showRows put a statement into BaseSql and BaseValues before they hand
 * over to the base list, and qryMasterAfterOpen lays out the columns from the record that comes
 * back. Add and edit build the dialog for the kind and pass it to runDialog, which frees it and
 * routes its relist request to showCode. The monitoring page runs its own query when it is opened
 * and leaves the base statement alone.
 */
#include "masters/ui/frmmasterparty.h"

#include "masters/ui/frmtambahmasterpelanggan.h"
#include "masters/ui/frmtambahmastersupplier.h"
#include "masters/ui/masterlist.h"

#include "masters/core/partylogic.h"
#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/core/seams.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/windowopeners.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QSqlQueryModel>

namespace {

// The type is read from each value, not from its column: a double goes through Money and gets two
// decimals, while an integer 5 stays "5" and an amount that arrives as text is shown as it came.
QString cellText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        return Money::fromVariant(v).toDisplay(2);
    return v.toString();
}

} // namespace

// Extends what the base constructor has built (PageControl1, pm1). Descendants may append further
// pages, since tabChanged compares page pointers and not tab positions.
TfrmMasterParty::TfrmMasterParty(party::Kind kind, QWidget *parent) : TfrmMaster(parent), m_kind(kind)
{
    const party::Definition &d = party::definition(kind);
    const SearchPanel search = addSearchPanel(this);
    pnlCari = search.panel;
    rg1 = search.group;
    cbb1 = search.field;
    edtCari = search.text;
    connect(edtCari, &QLineEdit::returnPressed, this, &TfrmMasterParty::edtCariKeyPress);

    // The monitoring tab: grouped rows and the footer sums.
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Monitoring"));
    auto *monitor = new QVBoxLayout(TabSheet2);
    grdMonitoring = new QTreeWidget(TabSheet2);
    grdMonitoring->setObjectName(QStringLiteral("grdMonitoring"));
    QStringList titles;
    for (const party::Shown &c : d.monitorColumns)
        titles << c.title;
    grdMonitoring->setHeaderLabels(titles);
    // One row and no columns yet: RefreshMonitoring sets the column count from the totals, so it
    // need not match the columns of the tree above.
    grdMonitoringFooter = new QTableWidget(1, 0, TabSheet2);
    grdMonitoringFooter->setObjectName(QStringLiteral("grdMonitoringFooter"));
    grdMonitoringFooter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMonitoringFooter->setMaximumHeight(60);
    monitor->addWidget(grdMonitoring, 1);
    monitor->addWidget(grdMonitoringFooter);
    // Connected once the page, the tree and the footer exist, because tabChanged and
    // RefreshMonitoring use all three.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmMasterParty::tabChanged);

    PrintData = pm1->addAction(QStringLiteral("Print Data %1").arg(d.noun));
    PrintData->setObjectName(QStringLiteral("PrintData"));
    connect(PrintData, &QAction::triggered, this, &TfrmMasterParty::PrintClick);
}

// Goes back to all rows and to the first search field. The statement and its values must be set
// before the base FormShow takes over; the text in edtCari is not touched here.
void TfrmMasterParty::FormShow()
{
    const BoundStatement all = party::allRows(m_kind);
    BaseSql = all.sql;
    BaseValues = all.values;
    cbb1->setCurrentIndex(0);
    TfrmMaster::FormShow();
}

void TfrmMasterParty::FormActivate()
{
    TfrmMaster::FormActivate();
    colourPanels();
    if (TfrmInventory *main = TfrmInventory::instance())
        main->ActiveListCode = party::definition(m_kind).listCode;
}

void TfrmMasterParty::colourPanels()
{
    colourSearchPanel({pnlCari, rg1, cbb1, edtCari}, ColorFontPanel);
}

// Hides the whole record, then shows what the definition lists. Hidden columns stay in the model,
// and the delete depends on that: it reads the id from column 0 whether or not it is visible.
void TfrmMasterParty::qryMasterAfterOpen()
{
    const party::Definition &d = party::definition(m_kind);
    const QSqlRecord rec = qryMaster->record();
    for (int c = 0; c < rec.count(); ++c)
        grd1->setColumnHidden(c, true);
    // The listed columns in their own order, whatever the table's.
    QHeaderView *header = grd1->horizontalHeader();
    // Positions fill from the left, and the visual index is asked again on each pass because
    // earlier moves shift it. With columns 0 1 2 3 4 and the list wanting 4 then 1, the first pass
    // gives 4 0 1 2 3, and the second finds column 1 at position 2 and moves it to 1: 4 1 0 2 3.
    for (int i = 0; i < d.listColumns.size(); ++i) {
        const int c = rec.indexOf(d.listColumns.at(i).column);
        // A listed column that the statement does not return gives -1 and is skipped.
        if (c < 0)
            continue;
        grd1->setColumnHidden(c, false);
        // A '|' in a title marks a line break in the header.
        qryMaster->setHeaderData(c, Qt::Horizontal, QString(d.listColumns.at(i).title).replace(QLatin1Char('|'), QLatin1Char('\n')));
        header->moveSection(header->visualIndex(c), i);
    }
}

void TfrmMasterParty::showRows(const BoundStatement &statement)
{
    BaseSql = statement.sql;
    BaseValues = statement.values;
    RefreshClick();
}

void TfrmMasterParty::edtCariKeyPress()
{
    // Index 1 alone searches by name; index 0, and -1 for no selection, search by code.
    const auto field = cbb1->currentIndex() == 1 ? party::SearchField::Nama : party::SearchField::Kode;
    showRows(party::search(m_kind, field, edtCari->text()));
}

void TfrmMasterParty::showCode(const QString &code) { showRows(party::withCode(m_kind, code)); }

// Takes over the dialog: it must come from new, and the caller must not use it afterwards. The
// relist request is connected before the dialog runs, because the dialog is deleted as soon as
// runModal returns.
void TfrmMasterParty::runDialog(TfrmTambahMasterParty *dialog, const QString &caption, const QString &mode)
{
    dialog->setWindowTitle(caption);
    dialog->Mode = mode;
    dialog->OpenedFrom = QStringLiteral("Master");
    connect(dialog, &TfrmTambahMasterParty::relistRequested, this, &TfrmMasterParty::showCode);
    openers::runModal(dialog);
    delete dialog;
}

namespace {

// The caller owns the result. Whatever is not Customer gets the supplier dialog, so a further kind
// would need its own branch here.
TfrmTambahMasterParty *newDialog(party::Kind kind)
{
    if (kind == party::Kind::Customer)
        return new TfrmTambahMasterPelanggan;
    return new TfrmTambahMasterSupplier;
}

} // namespace

void TfrmMasterParty::TambahClick()
{
    runDialog(newDialog(m_kind), QStringLiteral("Tambah Master %1").arg(party::definition(m_kind).noun),
              QStringLiteral("Tambah"));
}

void TfrmMasterParty::EditClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    TfrmTambahMasterParty *dialog = newDialog(m_kind);
    // The row is read before the dialog runs: a relist requested from the dialog replaces the
    // model's rows, and this row number could then mean another party.
    dialog->fillFrom(qryMaster->record(row));
    runDialog(dialog, QStringLiteral("Edit Master %1").arg(party::definition(m_kind).noun), QStringLiteral("Edit"));
}

void TfrmMasterParty::btnHapusClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // A protected party is turned away before DeleteCurrentRow is reached. MessageText has to be
    // set first, as ShowWarning takes no text of its own.
    if (party::isProtected(m_kind, qryMaster->record(row).value(0))) {
        MessageText = party::protectedText();
        ShowWarning();
        return;
    }
    // The callback removes the record that DeleteCurrentRow hands it, not the row number read
    // above, and takes the id from its column 0.
    DeleteCurrentRow(party::definition(m_kind).tableCaption, [this](TDMInventory &dm, const QSqlRecord &rec) {
        return party::remove(dm, ui::contextOf(this).session, m_kind, rec.value(0).toLongLong());
    });
}

void TfrmMasterParty::PrintClick() { previewListedRows(*qryMaster, party::definition(m_kind).noun); }

// The search panel belongs to the list page alone. On a page other than the list and the
// monitoring, pnl2 keeps the state it had.
void TfrmMasterParty::tabChanged(int index)
{
    QWidget *page = PageControl1->widget(index);
    pnlCari->setVisible(page == TabSheet1);
    if (page == TabSheet1 || page == TabSheet2)
        pnl2->setVisible(true);
    // Queried at each visit, so the figures are as fresh as the last switch to the page.
    if (page == TabSheet2)
        RefreshMonitoring();
}

// Fills the tree and the footer from two separate calls. Without a database it leaves the page as
// it was; on a DbError it shows the message and keeps what had been filled up to then.
void TfrmMasterParty::RefreshMonitoring()
{
    const party::Definition &d = party::definition(m_kind);
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    grdMonitoring->clear();
    try {
        const BoundStatement rows = party::monitoringRows(m_kind);
        QSqlQuery q = dm->exec(rows.sql, rows.values);
        QTreeWidgetItem *group = nullptr;
        QVariant groupValue;
        while (q.next()) {
            const QVariant value = q.value(d.monitorGroup);
            // A new group starts whenever the value differs from the row before, so the rows must
            // arrive ordered by monitorGroup: 3, 3, 5 gives two groups, but 3, 5, 3 would give
            // three. The test on `group` covers the first row, which has nothing to compare with.
            if (!group || value != groupValue) {
                group = new QTreeWidgetItem(grdMonitoring, QStringList{value.toString()});
                // Lets the group's text run across the whole row instead of being cut at the first
                // column. It takes effect only for an item already in a tree, which the parent
                // given above ensures.
                group->setFirstColumnSpanned(true);
                groupValue = value;
            }
            QStringList cells;
            for (const party::Shown &c : d.monitorColumns)
                cells << cellText(q.value(c.column));
            new QTreeWidgetItem(group, cells);
        }
        grdMonitoring->expandAll();
        // The totals are not added up from the rows just read; they come from their own call, each
        // with its title.
        const QList<QPair<QString, Money>> totals = party::monitoringTotals(dm->db(), m_kind);
        grdMonitoringFooter->setColumnCount(int(totals.size()));
        QList<int> sums;
        for (int i = 0; i < totals.size(); ++i) {
            grdMonitoringFooter->setHorizontalHeaderItem(i, new QTableWidgetItem(totals.at(i).first));
            grdMonitoringFooter->setItem(0, i, new QTableWidgetItem(totals.at(i).second.toDisplay(2)));
            sums << i;
        }
        ui::widenAmountColumns(grdMonitoringFooter, sums);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}
