/*
 * Lists what customers bought in a period, with the profit, and adds that period's history to the
 * vouchers. The radio buttons and the year and month tree only set the two date boxes; nothing is
 * queried until "Preview" runs btnSimpanClick. A successful query stores its period in m_listed,
 * and the two voucher commands work from that stored period, not from the date boxes. They
 * therefore do nothing until a list has been opened.
 */
#include "cashier/ui/frmgridbelanjalaba.h"

#include "shell/ui/dateedits.h"

#include "cashier/ui/cashierwidgets.h"
#include "shell/ui/gridcopy.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"

#include <QDateEdit>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace vouchers;

TfrmGridBelanjaLaba::TfrmGridBelanjaLaba(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGridBelanjaLaba"));
    setWindowFlags(Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto date = [this](const char *name) {
        auto *d = new ui::DateBox(this);
        d->setObjectName(QString::fromLatin1(name));
        ui::indonesianDates(d, QStringLiteral("dddd, dd MMMM yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    dtp1 = date("dtp1");
    dtp2 = date("dtp2");
    rb1 = new QRadioButton(QStringLiteral("Hari ini"), this);
    rb1->setObjectName(QStringLiteral("rb1"));
    // Set before the connections below, and those listen to clicked, which setChecked does not
    // emit. The dates are first filled by FormShow calling rb1Click.
    rb1->setChecked(true);
    rb2 = new QRadioButton(QStringLiteral("Bulan ini"), this);
    rb2->setObjectName(QStringLiteral("rb2"));
    top->addWidget(new QLabel(QStringLiteral("Dari Tanggal"), this));
    top->addWidget(dtp1);
    top->addWidget(new QLabel(QStringLiteral("Sampai Tanggal"), this));
    top->addWidget(dtp2);
    top->addWidget(rb1);
    top->addWidget(rb2);
    btnSimpan = cashierwidgets::button(this, top, "btnSimpan", QStringLiteral("Preview"));
    top->addStretch();
    layout->addLayout(top);
    lblHeader = cashierwidgets::headerLine(this, QStringLiteral("Riwayat Belanja Pelanggan"));
    layout->addWidget(lblHeader);

    auto *body = new QHBoxLayout;
    // The model must exist before the grid that is built on it; btnSimpanClick later refills this
    // same model.
    qry2 = new QSqlQueryModel(this);
    grd1 = ui::rowGrid(this, "grd1", qry2);
    // Several rows can be selected for copying. The voucher commands ignore the selection.
    grd1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    body->addWidget(grd1, 1);
    tv1 = new QTreeWidget(this);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    tv1->setMaximumWidth(200);
    body->addWidget(tv1);
    layout->addLayout(body, 1);

    pmGrid = ui::popupMenu(this, grd1, "pmGrid");
    P1 = ui::menuItem(pmGrid, "P1", QStringLiteral("Pilih Semua"));
    C1 = ui::menuItem(pmGrid, "C1", QStringLiteral("Copy To Clipboard"));
    pmGrid->addSeparator();
    mniM1 = ui::menuItem(pmGrid, "mniM1", QStringLiteral("Masukan Voucher"));
    pmGrid->addSeparator();
    mniO1 = ui::menuItem(pmGrid, "mniO1", QStringLiteral("Masukan Perhitungan Voucher  Cek Member Baru"));

    connect(rb1, &QRadioButton::clicked, this, &TfrmGridBelanjaLaba::rb1Click);
    connect(rb2, &QRadioButton::clicked, this, &TfrmGridBelanjaLaba::rb2Click);
    connect(tv1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { tv1Change(item); });
    connect(btnSimpan, &QPushButton::clicked, this, &TfrmGridBelanjaLaba::btnSimpanClick);
    connect(P1, &QAction::triggered, this, &TfrmGridBelanjaLaba::P1Click);
    connect(C1, &QAction::triggered, this, &TfrmGridBelanjaLaba::C1Click);
    connect(mniM1, &QAction::triggered, this, &TfrmGridBelanjaLaba::mniM1Click);
    connect(mniO1, &QAction::triggered, this, &TfrmGridBelanjaLaba::mniO1Click);
}

void TfrmGridBelanjaLaba::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The view keeps its list and dates between tab changes.
    if (!m_shown) {
        // Set on the first show only, so coming back to the view does not reset the dates or
        // rebuild the tree.
        m_shown = true;
        FormShow();
    }
}

// Builds the tree with years at the top and months beneath, then sets both dates to today.
// tv1Change relies on this shape: the year is read back from the item's text and the month from
// its position.
void TfrmGridBelanjaLaba::FormShow()
{
    // Clearing may report a change to no current item, which tv1Change ignores.
    tv1->clear();
    const QDate today = seams::clock().today();
    // Without a data module the tree still offers the current year.
    QList<int> years{today.year()};
    if (TDMInventory *dm = TDMInventory::instance())
        years = profileYears(dm->db(), today.year());
    QFont bold = tv1->font();
    bold.setBold(true);
    for (int y : years) {
        auto *year = new QTreeWidgetItem(tv1, {QString::number(y)});
        year->setFont(0, bold);
        // The months must be added in calendar order, because their index becomes the month
        // number.
        for (const QString &m : monthNames())
            new QTreeWidgetItem(year, {m});
    }
    rb1Click();
}

void TfrmGridBelanjaLaba::rb1Click()
{
    const QDate today = seams::clock().today();
    dtp1->setDate(today);
    dtp2->setDate(today);
}

// Sets both ends from monthPeriod, the same helper the tree uses, so the button and the current
// month's node give equal dates.
void TfrmGridBelanjaLaba::rb2Click()
{
    const QDate today = seams::clock().today();
    const Period p = monthPeriod(today.year(), today.month());
    dtp1->setDate(p.from);
    dtp2->setDate(p.to);
}

// Turns the chosen node into a period. An item with a parent is a month: the third child under
// "2024" has index 2, so monthPeriod gets 2024 and 3. An item without a parent is a year, and its
// text alone gives the period.
void TfrmGridBelanjaLaba::tv1Change(QTreeWidgetItem *item)
{
    if (!item)
        return;
    Period p;
    if (QTreeWidgetItem *year = item->parent())
        p = monthPeriod(year->text(0).toInt(), year->indexOfChild(item) + 1);
    else
        p = yearPeriod(item->text(0).toInt());
    dtp1->setDate(p.from);
    dtp2->setDate(p.to);
}

void TfrmGridBelanjaLaba::btnSimpanClick()
{
    ui::WaitCursor wait;
    // Taken once, so the query and m_listed get exactly the same dates.
    const Period p{dtp1->date(), dtp2->date()};
    if (!ui::openModel(qry2, historyStatement(p))) {
        // After a failed query no period counts as listed, which keeps the voucher commands from
        // adding one the user has not seen.
        m_listed.reset();
        return;
    }
    // Remembered apart from the date boxes: if they are changed after "Preview", the vouchers
    // still get the period that was listed.
    m_listed = p;
    ui::showColumns(grd1, qry2,
                    {{QStringLiteral("kode"), QStringLiteral("Kode")},
                     {QStringLiteral("nama"), QStringLiteral("Pelanggan")},
                     {QStringLiteral("alamat1"), QStringLiteral("Alamat")},
                     {QStringLiteral("telpon"), QStringLiteral("Telpon")},
                     {QStringLiteral("total"), QStringLiteral("Total Belanja")},
                     {QStringLiteral("totallaba"), QStringLiteral("Laba")},
                     {QStringLiteral("jml"), QStringLiteral("Jml Nota")}});
    lblHeader->setText(QStringLiteral("Belanja Pelanggan :: ") + QString::number(qry2->rowCount()));
}

void TfrmGridBelanjaLaba::P1Click() { grd1->selectAll(); }

void TfrmGridBelanjaLaba::C1Click() { gridcopy::copySelectedRows(grd1); }

void TfrmGridBelanjaLaba::mniM1Click() { addToVouchers(AddMode::ExistingOnly); }

void TfrmGridBelanjaLaba::mniO1Click() { addToVouchers(AddMode::AddNewCustomers); }

// Shared by both voucher commands, which differ only in the mode passed on to addHistory. It asks
// first, then saves, then reports the outcome.
void TfrmGridBelanjaLaba::addToVouchers(AddMode mode)
{
    TDMInventory *dm = TDMInventory::instance();
    // Nothing listed yet: there is nothing to add.
    if (!dm || !m_listed)
        return;
    // The answer is the index of the button, so 0 is "Yes"; anything else leaves without saving.
    if (seams::messages().ask(QString::fromLatin1(AddQuestion), QStringLiteral("Informasi"), MsgIcon::Information,
                              {QStringLiteral("Yes"), QStringLiteral("No")})
        != 0)
        return;
    // Declared outside the block so the result outlives the wait cursor, which ends with the
    // block, before a message waits for the user.
    SaveResult r;
    {
        ui::WaitCursor wait;
        // Hands over the whole listed period, not the rows selected in the grid. The check above
        // guarantees that m_listed holds a value here.
        r = addHistory(*dm, ui::contextOf(this).session, *m_listed, mode);
    }
    if (!r.ok()) {
        seams::error(r.message);
        return;
    }
    seams::info(QString::fromLatin1(AddedText), QStringLiteral("Informasi"));
}
