/*
 * Builds a page that lists installment payments between two dates. The tree and the two radio
 * buttons only move the date boxes; the query runs when btnSimpanClick reads those boxes, so they
 * are the single source of the period. Rows go into qry1 and reach the grid through a sorting
 * proxy. The first show event fills the tree and sets both dates to today, and later shows leave
 * the user's choices alone. Database errors are caught where they occur and reported through
 * seams::error.
 */
#include "cooperative/ui/frmlapgridangsuran.h"

#include "cooperative/core/loanlist.h"

#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/liststatement.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/gridcopy.h"
#include "shell/ui/periodtree.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QSqlRecord>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTreeWidget>

namespace {

// Hands back the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QDateEdit *dateBox(QWidget *parent, const char *name)
{
    auto *d = named(new ui::DateBox(parent), name);
    d->setCalendarPopup(true);
    ui::indonesianDates(d, QStringLiteral("dddd, dd MMMM yyyy"));
    return d;
}

} // namespace

TfrmLapGridAngsuran::TfrmLapGridAngsuran(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLapGridAngsuran"));
    setWindowTitle(QStringLiteral("Riwayat Angsuran"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);

    auto *header = new QHBoxLayout;
    lblJudul = named(new QLabel(QStringLiteral("Riwayat Angsuran"), this), "lblJudul");
    // font() gives a copy, so the changed font must be set back on the label. A 9 point default
    // becomes 13 point.
    QFont big = lblJudul->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    lblJudul->setFont(big);
    // The title on its own line: the period beside it would not fit a 1024 screen.
    box->addWidget(lblJudul);
    // Both buttons have the same parent, which makes them mutually exclusive without a
    // QButtonGroup.
    rb1 = named(new QRadioButton(QStringLiteral("Hari ini"), this), "rb1");
    rb2 = named(new QRadioButton(QStringLiteral("Bulan ini"), this), "rb2");
    header->addWidget(rb1);
    header->addWidget(rb2);
    header->addWidget(new QLabel(QStringLiteral("Dari Tanggal"), this));
    dtpTanggal1 = dateBox(this, "dtpTanggal1");
    header->addWidget(dtpTanggal1);
    header->addWidget(new QLabel(QStringLiteral("Sampai Tanggal"), this));
    dtpTanggal2 = dateBox(this, "dtpTanggal2");
    header->addWidget(dtpTanggal2);
    btnSimpan = named(new QPushButton(QStringLiteral("Preview"), this), "btnSimpan");
    header->addWidget(btnSimpan);
    header->addStretch();
    box->addLayout(header);

    auto *split = new QSplitter(Qt::Horizontal, this);
    tv1 = named(new QTreeWidget(split), "tv1");
    tv1->setHeaderHidden(true);
    tv1->setMaximumWidth(180);
    qry1 = named(new QSqlQueryModel(this), "qry1");
    // Sorting by a header click happens in this proxy and does not run the query again. After a
    // sort, a row number in the grid is no longer the row number in qry1; map it through the proxy
    // first.
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(qry1);
    grd1 = ui::rowGrid(split, "grd1", m_sorted);
    grd1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grd1->setSortingEnabled(true);
    // Adding tree and grid in this order puts the grid at index 1, the index that setStretchFactor
    // gives the spare width to.
    split->addWidget(tv1);
    split->addWidget(grd1);
    split->setStretchFactor(1, 1);
    box->addWidget(split, 1);

    pm1 = ui::popupMenu(this, grd1, "pm1");
    mniPilihSemua = ui::menuItem(pm1, "mniPilihSemua", QStringLiteral("Pilih Semua"));
    mniCopy = ui::menuItem(pm1, "mniCopy", QStringLiteral("Copy To Clipboard"));

    connect(tv1, &QTreeWidget::currentItemChanged, this, &TfrmLapGridAngsuran::tv1Change);
    // clicked comes from the user's click and not from setChecked, so checking a button in code
    // would not move the dates.
    connect(rb1, &QRadioButton::clicked, this, &TfrmLapGridAngsuran::rb1Click);
    connect(rb2, &QRadioButton::clicked, this, &TfrmLapGridAngsuran::rb2Click);
    connect(btnSimpan, &QPushButton::clicked, this, &TfrmLapGridAngsuran::btnSimpanClick);
    connect(mniPilihSemua, &QAction::triggered, this, &TfrmLapGridAngsuran::PilihSemuaClick);
    connect(mniCopy, &QAction::triggered, this, &TfrmLapGridAngsuran::CopyToClipboardClick);
}

void TfrmLapGridAngsuran::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events repeat whenever the page comes back into view; without this test each return
    // would reset the dates to today and rebuild the tree.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrmLapGridAngsuran::FormShow()
{
    const QDate today = seams::clock().today();
    {
        // Filling can change the current node, which would run tv1Change on a half-built tree. The
        // block ends with this scope, before the dates are set.
        const QSignalBlocker quiet(tv1);
        // The current year is the fallback: with no data module, or when paymentYears throws, the
        // assignment below does not happen and the tree still gets one year.
        QList<int> years{today.year()};
        if (TDMInventory *dm = ui::contextOf(this).dm) {
            try {
                years = coop::loanlist::paymentYears(*dm, today.year());
            } catch (const schema::DbError &e) {
                seams::error(e.message());
            }
        }
        ui::fillPeriodTree(tv1, years, true);
    }
    dtpTanggal1->setDate(today);
    dtpTanggal2->setDate(today);
}

void TfrmLapGridAngsuran::tv1Change() { ui::setPeriodFromNode(tv1->currentItem(), dtpTanggal1, dtpTanggal2); }

void TfrmLapGridAngsuran::rb1Click() { ui::pickToday(dtpTanggal1, dtpTanggal2); }

void TfrmLapGridAngsuran::rb2Click() { ui::pickThisMonth(dtpTanggal1, dtpTanggal2); }

void TfrmLapGridAngsuran::btnSimpanClick()
{
    TDMInventory *dm = ui::contextOf(this).dm;
    if (!dm)
        return;
    const ui::WaitCursor wait;
    const BoundStatement s = coop::loanlist::historyStatement();
    try {
        // The dates are bound as QDate values under the statement's own placeholder names, so the
        // long display format of the boxes does not matter. If runForwardOnly throws, fillModel is
        // never entered and the former rows stay.
        ui::fillModel(qry1, liststatement::runForwardOnly(core::DbContext(*dm).connection(), s.sql, s.values,
                                                          {{QString::fromLatin1(liststatement::FromDate), dtpTanggal1->date()},
                                                           {QString::fromLatin1(liststatement::ToDate), dtpTanggal2->date()}}));
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    const QList<QPair<QString, QString>> columns = coop::loanlist::historyColumns();
    ui::showColumns(grd1, qry1, columns);
    // In the order of the titles, not of the table.
    QHeaderView *header = grd1->horizontalHeader();
    // Next free place from the left. With table columns id, B, A and titles in the order A, B, the
    // first move gives A, id, B and the second A, B, id. The visual index is looked up anew each
    // time because every move shifts other columns.
    int visual = 0;
    for (const auto &[field, title] : columns) {
        // The proxy reorders rows but not columns, so a field's index in qry1 is also its logical
        // section in the grid's header.
        const int logical = qry1->record().indexOf(field);
        // A field the result lacks gives -1; it is skipped without advancing the counter, so no
        // gap arises.
        if (logical >= 0)
            header->moveSection(header->visualIndex(logical), visual++);
    }
    // The period already names the payment dates.
    grd1->setColumnHidden(qry1->record().indexOf(QStringLiteral("tglbayar")), true);
}

// Selecting more than one row relies on the ExtendedSelection mode set in the constructor.
void TfrmLapGridAngsuran::PilihSemuaClick() { grd1->selectAll(); }

void TfrmLapGridAngsuran::CopyToClipboardClick() { gridcopy::copySelectedRows(grd1); }
