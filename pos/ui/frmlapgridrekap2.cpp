/*
 * Fills four grids from deliveryhistory queries, all bound to the two date pickers. readList loads
 * the receipts, driver and vehicle lists for the dates the pickers hold at that moment, byGroup
 * narrows the receipts to one driver or vehicle, and DetailBarangClick loads the lines of the
 * current receipt. Later queries take their key from the text in column 0 of a grid's current row,
 * so that column has to keep the receipt number or the group's name. Each read catches DbError
 * itself and reports it through seams::error.
 */
#include "pos/ui/frmlapgridrekap2.h"

#include "pos/core/deliveryhistory.h"
#include "pos/ui/readonlygrid.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/periodtree.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Returns the pointer it was given, so a widget can be created, named and stored in one
// expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The format follows the variant's type and not the field. A double of 1234.5 becomes "1.234,5",
// and a null double converts to 0 and shows as "0", while a null date gives an empty text.
QString shown(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double)
        return QLocale(QLocale::Indonesian).toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    return v.toString();
}

// Takes the query by value and moves it on, so a caller can pass a query result directly. The
// formatter ignores the field name, which leaves shown() to decide by type alone.
void fill(QTableWidget *t, QSqlQuery q, const QStringList &fields)
{
    ui::fillGrid(t, std::move(q), fields, [](const QString &, const QVariant &v) { return shown(v); });
}

// The order matches the headings of grdNota. titleClick passes the clicked column number together
// with this list, so a heading that moves must move here too, or the sort would use another field.
const QStringList NotaFields{QStringLiteral("notabeli"), QStringLiteral("tglkirim"), QStringLiteral("jam"),
                             QStringLiteral("truck"), QStringLiteral("sopir")};
// In both summary lists the group's name stays first, because byGroup reads it from column 0.
const QStringList SopirFields{QStringLiteral("sopir"), QStringLiteral("nett"), QStringLiteral("jml")};
const QStringList TruckFields{QStringLiteral("truck"), QStringLiteral("nett"), QStringLiteral("jml")};

} // namespace

TfrmLapGridRekap2::TfrmLapGridRekap2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLapGridRekap2"));
    setWindowTitle(QStringLiteral("Muatan Truck"));
    auto *main = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    dtpTanggal1 = named(new ui::DateBox(this), "dtpTanggal1");
    dtpTanggal2 = named(new ui::DateBox(this), "dtpTanggal2");
    for (QDateEdit *d : {dtpTanggal1, dtpTanggal2}) {
        d->setCalendarPopup(true);
        ui::indonesianDates(d, QStringLiteral("dddd, dd MMMM yyyy"));
    }
    rb1 = named(new QRadioButton(QStringLiteral("Hari ini"), this), "rb1");
    rb2 = named(new QRadioButton(QStringLiteral("Bulan ini"), this), "rb2");
    // setChecked does not emit clicked, so this only marks the button. showEvent is what puts
    // today into the pickers.
    rb1->setChecked(true);
    btnPreview = named(new QPushButton(QStringLiteral("Preview"), this), "btnPreview");
    head->addWidget(new QLabel(QStringLiteral("Dari Tanggal"), this));
    head->addWidget(dtpTanggal1);
    head->addWidget(new QLabel(QStringLiteral("Sampai Tanggal"), this));
    head->addWidget(dtpTanggal2);
    head->addWidget(rb1);
    head->addWidget(rb2);
    head->addWidget(btnPreview);
    head->addStretch();
    main->addLayout(head);

    auto *grids = new QGridLayout;
    grdNota = ui::actionsGrid(this, "grdNota", {QStringLiteral("Nota"), QStringLiteral("Tanggal"), QStringLiteral("Jam"),
                                      QStringLiteral("Kendaraan"), QStringLiteral("Sopir")});
    grdDetail = ui::actionsGrid(this, "grdDetail", {QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang"), QStringLiteral("Jml"),
                                          QStringLiteral("Baru")});
    grdSopir = ui::actionsGrid(this, "grdSopir", {QStringLiteral("Sopir"), QStringLiteral("Qty"), QStringLiteral("Item Muatan")});
    grdTruck = ui::actionsGrid(this, "grdTruck", {QStringLiteral("Kendaraan"), QStringLiteral("Qty"), QStringLiteral("Item Muatan")});
    grids->addWidget(grdNota, 0, 0);
    grids->addWidget(grdDetail, 0, 1);
    grids->addWidget(grdSopir, 1, 0);
    grids->addWidget(grdTruck, 1, 1);
    tv1 = named(new QTreeWidget(this), "tv1");
    tv1->setHeaderHidden(true);
    tv1->setMaximumWidth(160);
    grids->addWidget(tv1, 0, 2, 2, 1);
    main->addLayout(grids, 1);

    // Each action is a child of the grid it serves and is destroyed with it.
    DetailBarang = new QAction(QStringLiteral("Detail Barang"), grdNota);
    DetailBarang->setObjectName(QStringLiteral("DetailBarang"));
    Hapus = new QAction(QStringLiteral("Hapus"), grdNota);
    Hapus->setObjectName(QStringLiteral("Hapus"));
    grdNota->addActions({DetailBarang, Hapus});
    NoMuatanSopir = new QAction(QStringLiteral("No Muatan"), grdSopir);
    NoMuatanSopir->setObjectName(QStringLiteral("NoMuatanSopir"));
    grdSopir->addAction(NoMuatanSopir);
    NoMuatanTruck = new QAction(QStringLiteral("No Muatan"), grdTruck);
    NoMuatanTruck->setObjectName(QStringLiteral("NoMuatanTruck"));
    grdTruck->addAction(NoMuatanTruck);

    connect(btnPreview, &QPushButton::clicked, this, &TfrmLapGridRekap2::btnPreviewClick);
    connect(DetailBarang, &QAction::triggered, this, &TfrmLapGridRekap2::DetailBarangClick);
    // The slot takes no arguments, so Qt drops the row and column of the double click. The clicked
    // cell has become the current one by then, and currentNota finds the receipt through it.
    connect(grdNota, &QTableWidget::cellDoubleClicked, this, &TfrmLapGridRekap2::DetailBarangClick);
    connect(Hapus, &QAction::triggered, this, &TfrmLapGridRekap2::HapusClick);
    connect(NoMuatanSopir, &QAction::triggered, this, [this] { byGroup(true); });
    connect(NoMuatanTruck, &QAction::triggered, this, [this] { byGroup(false); });
    connect(tv1, &QTreeWidget::currentItemChanged, this, &TfrmLapGridRekap2::tv1Change);
    // grdDetail is left out because titleClick has no field list for it; any grid other than
    // grdNota and grdSopir is treated as the vehicles grid.
    for (QTableWidget *grid : {grdNota, grdSopir, grdTruck})
        connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, grid](int column) { titleClick(grid, column); });
    connect(rb1, &QRadioButton::clicked, this, [this] {
        dtpTanggal1->setDate(seams::clock().today());
        dtpTanggal2->setDate(seams::clock().today());
    });
    // Today is read once, so both ends come from the same month. On 15 February 2024 the pickers
    // get 1 February and, through daysInMonth, 29 February.
    connect(rb2, &QRadioButton::clicked, this, [this] {
        const QDate today = seams::clock().today();
        dtpTanggal1->setDate(QDate(today.year(), today.month(), 1));
        dtpTanggal2->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    });
}

// Runs whenever the widget is shown, so the tree is filled anew and both pickers go back to today.
// A database error in the tree is reported and the dates are still set.
void TfrmLapGridRekap2::showEvent(QShowEvent *event)
{
    {
        // Without the blocker, a current item changing while the tree fills would run tv1Change
        // and write that node's period into the pickers.
        const QSignalBlocker quiet(tv1);
        try {
            ui::fillPeriodTree(tv1, true);
        } catch (const schema::DbError &e) {
            seams::error(e.message());
        }
    }
    dtpTanggal1->setDate(seams::clock().today());
    dtpTanggal2->setDate(seams::clock().today());
    QWidget::showEvent(event);
}

// Empty when no row is current or the cell has no item; HapusClick relies on that to stop before
// asking anything.
QString TfrmLapGridRekap2::currentNota() const
{
    const int r = grdNota->currentRow();
    return r < 0 || !grdNota->item(r, 0) ? QString() : grdNota->item(r, 0)->text();
}

// Reads the whole period in the usual order, which also undoes a narrowing by byGroup. Since
// readList handles its own errors, one failing list does not keep the next from being read.
void TfrmLapGridRekap2::btnPreviewClick()
{
    const ui::WaitCursor wait;
    for (QTableWidget *grid : {grdSopir, grdTruck, grdNota})
        readList(grid);
}

// The missing group and empty name passed for grdNota ask for the receipts of the whole period,
// where byGroup passes a group and a name instead.
void TfrmLapGridRekap2::readList(QTableWidget *grid, const QString &order)
{
    TDMInventory &dm = *TDMInventory::instance();
    const QDate from = dtpTanggal1->date();
    const QDate to = dtpTanggal2->date();
    using deliveryhistory::Group;
    try {
        if (grid == grdNota)
            fill(grdNota, deliveryhistory::receipts(dm, from, to, std::nullopt, QString(), order), NotaFields);
        else if (grid == grdSopir)
            fill(grdSopir, deliveryhistory::summary(dm, Group::Driver, from, to, order), SopirFields);
        else
            fill(grdTruck, deliveryhistory::summary(dm, Group::Vehicle, from, to, order), TruckFields);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void TfrmLapGridRekap2::titleClick(QTableWidget *grid, int column)
{
    // The first click on a grid creates its default entry here. Each grid keeps its own sort
    // state, so sorting one leaves the others' marks alone.
    ListSort &sort = m_sorts[grid];
    const std::optional<QString> order =
        sort.orderClause(column, grid == grdNota ? NotaFields : grid == grdSopir ? SopirFields : TruckFields);
    // A column without an order clause changes neither the rows nor the marks.
    if (!order)
        return;
    {
        const ui::WaitCursor wait;
        readList(grid, *order);
    }
    // The mark is set before the arrow is drawn, since mark(column) below reads it back.
    sort.markColumn(column);
    // The default brush takes the blue off the column sorted before, so one title at most stays
    // coloured.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (QTableWidgetItem *title = grid->horizontalHeaderItem(c))
            title->setForeground(c == column ? QBrush(Qt::blue) : QBrush());
    QHeaderView *h = grid->horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(column, sort.mark(column) == ListSort::Mark::Up ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TfrmLapGridRekap2::tv1Change()
{
    ui::setPeriodFromNode(tv1->currentItem(), dtpTanggal1, dtpTanggal2);
}

// Replaces the receipts list with those of the driver or vehicle in the current row of its summary
// grid, using the dates now in the pickers. Without a current row nothing is read.
void TfrmLapGridRekap2::byGroup(bool driver)
{
    QTableWidget *source = driver ? grdSopir : grdTruck;
    const int r = source->currentRow();
    if (r < 0)
        return;
    try {
        fill(grdNota,
             deliveryhistory::receipts(*TDMInventory::instance(), dtpTanggal1->date(), dtpTanggal2->date(),
                                       driver ? deliveryhistory::Group::Driver : deliveryhistory::Group::Vehicle,
                                       source->item(r, 0)->text()),
             NotaFields);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

// With no current receipt the query gets an empty number; HapusClick can reach that case after its
// refresh.
void TfrmLapGridRekap2::DetailBarangClick()
{
    try {
        fill(grdDetail, deliveryhistory::lines(*TDMInventory::instance(), currentNota()),
             {QStringLiteral("kodebarang"), QStringLiteral("namabarang"), QStringLiteral("nett"), QStringLiteral("baru")});
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void TfrmLapGridRekap2::HapusClick()
{
    const QString nota = currentNota();
    if (nota.isEmpty())
        return;
    // The answer is the index of the button: 0 is "Yes", and any other result leaves the receipt
    // alone.
    if (seams::messages().ask(deliveryhistory::deleteQuestion(nota), QStringLiteral("Peringatan"), MsgIcon::Error,
                              {QStringLiteral("Yes"), QStringLiteral("No")}) != 0)
        return;
    TDMInventory *dm = TDMInventory::instance();
    // The lambda limits the wait cursor to the delete itself, so it is gone before a message
    // appears.
    const SaveResult r = [&] {
        const ui::WaitCursor wait;
        return deliveryhistory::remove(*dm, dm->ZConnection1, nota);
    }();
    // A refusal shows its own message as a warning, while any other failure puts the general
    // failure text in front.
    if (r.refused())
        seams::messages().show(r.message, QStringLiteral("Peringatan"), MsgIcon::Warning);
    else if (!r.ok())
        seams::error(deliveryhistory::DeleteFailedText + r.message);
    // The lists are read again whatever the outcome, and they must come first: the detail grid is
    // then loaded for the receipt that is current after the refresh.
    btnPreviewClick();
    DetailBarangClick();
}
