/*
 * Lets the user find serial-numbered units and hand them to the caller, either through an item
 * search or through a pasted list of serials. Both ways fill m_units: a change of item row opens
 * that item's units through itemRowChanged and openUnits, and the bulk check replaces the list
 * with the units it found. The sales button pushes that whole list into SalesBasket, while the
 * purchase button builds one new line for each serial typed in mmo3. The caller sets SearchMode
 * and the baskets before the user acts, since the searches by code, name and serial run in Sale
 * mode only.
 */
#include "masters/ui/frmcaribrgseri.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression. The object name is what findChild looks a widget up by.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Reads the fields by name, so the column order of the query does not matter. A field the query
// lacks comes back as an invalid variant, which turns into 0 for the ids and empty text for the
// strings.
serial::Unit unitOf(const QSqlRecord &r)
{
    serial::Unit u;
    u.nourut = r.value(QStringLiteral("nourut")).toLongLong();
    u.idbarang = r.value(QStringLiteral("idbarang")).toLongLong();
    u.kode = r.value(QStringLiteral("kode")).toString();
    u.namabarang = r.value(QStringLiteral("namabarang")).toString();
    u.imeinoseri = r.value(QStringLiteral("imeinoseri")).toString();
    u.hbeli = Money::fromVariant(r.value(QStringLiteral("hbeli")));
    u.hjual = Money::fromVariant(r.value(QStringLiteral("hjual")));
    return u;
}

} // namespace

// Builds all pages first and connects last, because grd1 has a selection model only once rowGrid
// has given it qryItems. Setting another model on grd1 later would create a new selection model
// and silently drop the itemRowChanged connection.
TfrmCariBrgSeri::TfrmCariBrgSeri(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCariBrgSeri"));
    setWindowTitle(QStringLiteral("Data Barang"));
    auto *main = new QVBoxLayout(this);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    main->addWidget(PageControl1, 1);

    TabBarang = named(new QWidget, "TabBarang");
    auto *barang = new QGridLayout(TabBarang);
    edtKode = named(new TSadrimoEdit(TabBarang), "edtKode");
    edtNama = named(new TSadrimoEdit(TabBarang), "edtNama");
    SadrimoEdit1 = named(new TSadrimoEdit(TabBarang), "SadrimoEdit1");
    chk1 = named(new QCheckBox(QStringLiteral("Barang Noseri"), TabBarang), "chk1");
    auto *search = new QHBoxLayout;
    // The element type is spelled out because the four pointers have different classes, from which
    // a braced list cannot deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{edtKode, edtNama, SadrimoEdit1, chk1})
        search->addWidget(w);
    barang->addLayout(search, 0, 0, 1, 2);
    qryItems = named(new QSqlQueryModel(this), "qryItems");
    grd1 = ui::rowGrid(TabBarang, "grd1", qryItems);
    barang->addWidget(grd1, 1, 0);
    lblJumlahBarang = named(new QLabel(TabBarang), "lblJumlahBarang");
    barang->addWidget(lblJumlahBarang, 2, 0);
    PageControl2 = named(new QTabWidget(TabBarang), "PageControl2");
    qryUnits = named(new QSqlQueryModel(this), "qryUnits");
    auto *stockPage = named(new QWidget, "TabStok");
    MDBGrid1 = ui::rowGrid(stockPage, "MDBGrid1", qryUnits);
    lblJumlahSeri = named(new QLabel(stockPage), "lblJumlahSeri");
    auto *stockBox = new QVBoxLayout(stockPage);
    stockBox->addWidget(MDBGrid1);
    stockBox->addWidget(lblJumlahSeri);
    PageControl2->addTab(stockPage, QStringLiteral("Stok No Seri"));
    auto *newPage = named(new QWidget, "TabBaru");
    mmo3 = named(new QPlainTextEdit(newPage), "mmo3");
    mmo3->setToolTip(QStringLiteral("Masukan atau scan noseri-imei per barang "));
    auto *newBox = new QVBoxLayout(newPage);
    newBox->addWidget(new QLabel(QStringLiteral("Masukan Imei - No Seri"), newPage));
    newBox->addWidget(mmo3);
    PageControl2->addTab(newPage, QStringLiteral("Baru"));
    barang->addWidget(PageControl2, 1, 1);
    PageControl1->addTab(TabBarang, QStringLiteral("Barang"));

    TabGrosir = named(new QWidget, "TabGrosir");
    auto *grosir = new QGridLayout(TabGrosir);
    mmo2 = named(new QPlainTextEdit(TabGrosir), "mmo2");
    mmo2->setToolTip(QStringLiteral("Masukan atau scan noseri-imei per barang "));
    mmo1 = named(new QPlainTextEdit(TabGrosir), "mmo1");
    MDBGrid3 = named(new QTableWidget(0, 5, TabGrosir), "MDBGrid3");
    MDBGrid3->setHorizontalHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Nama Barang"), QStringLiteral("Hsrga Beli"),
                                         QStringLiteral("Harga Jual"), QStringLiteral("Imei - No Seri")});
    MDBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grosir->addWidget(new QLabel(QStringLiteral("Masukan Imei - No Seri"), TabGrosir), 0, 0);
    grosir->addWidget(new QLabel(QStringLiteral("Imei - No Seri tidak ditemukan"), TabGrosir), 0, 1);
    grosir->addWidget(mmo2, 1, 0);
    grosir->addWidget(mmo1, 1, 1);
    grosir->addWidget(MDBGrid3, 2, 0, 1, 2);
    PageControl1->addTab(TabGrosir, QStringLiteral("Grosir No-Seri"));

    auto *buttons = new QHBoxLayout;
    btnCekNoSeri = named(new QPushButton(QStringLiteral("CEK NO SERI"), this), "btnCekNoSeri");
    btnPenjualan = named(new QPushButton(QStringLiteral("PENJUALAN"), this), "btnPenjualan");
    btnPembelian = named(new QPushButton(QStringLiteral("Pembelian"), this), "btnPembelian");
    for (QPushButton *b : {btnCekNoSeri, btnPenjualan, btnPembelian}) {
        // Push buttons in a QDialog are auto-default, so Enter in a search box would also press
        // one of them. The boxes use Enter to start their search.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    main->addLayout(buttons);

    connect(edtKode, &QLineEdit::returnPressed, this, &TfrmCariBrgSeri::edtKodeEnter);
    connect(edtNama, &QLineEdit::returnPressed, this, &TfrmCariBrgSeri::edtNamaEnter);
    connect(SadrimoEdit1, &QLineEdit::returnPressed, this, &TfrmCariBrgSeri::SadrimoEdit1Enter);
    // The clicked signal follows the user's clicks only; ticking the box from code does not reopen
    // the list.
    connect(chk1, &QCheckBox::clicked, this, &TfrmCariBrgSeri::chk1Click);
    connect(grd1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmCariBrgSeri::itemRowChanged);
    // A double click in either grid accepts the dialog, after which the caller reads
    // selectedUnit().
    connect(grd1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(MDBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(btnCekNoSeri, &QPushButton::clicked, this, &TfrmCariBrgSeri::btnCekNoSeriClick);
    connect(btnPenjualan, &QPushButton::clicked, this, &TfrmCariBrgSeri::btnPenjualanClick);
    connect(btnPembelian, &QPushButton::clicked, this, &TfrmCariBrgSeri::btnPembelianClick);
    // The unit list stays while the user works in it, and follows the item list again
    // when the item grid takes the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Focus going to another widget leaves the lock as it was, so pressing a button or typing
        // in mmo3 after working in the unit grid keeps the unit list in place.
        if (now == MDBGrid1)
            m_unitsLocked = true;
        else if (now == grd1)
            m_unitsLocked = false;
    });
    resize(900, 560);
}

void TfrmCariBrgSeri::showBulkOnly()
{
    // Hiding the tab keeps its page and widgets alive, so the methods that read the item and unit
    // grids still work, on empty lists.
    PageControl1->setTabVisible(PageControl1->indexOf(TabBarang), false);
    PageControl1->setCurrentWidget(TabGrosir);
}

void TfrmCariBrgSeri::openItems(const BoundStatement &statement)
{
    ui::openModel(qryItems, statement);
    ui::showColumns(grd1, qryItems,
                    {{QStringLiteral("kode"), QStringLiteral("KODE BARANG")},
                     {QStringLiteral("namabarang"), QStringLiteral("NAMA BARANG")},
                     {QStringLiteral("hjual"), QStringLiteral("HARGA")}});
    lblJumlahBarang->setText(QStringLiteral("Jumlah :") + QString::number(qryItems->rowCount()));
    // Making row 0 current fires itemRowChanged, which loads that item's units. An empty result
    // has no row to select, so the units are emptied here, unless they are locked. The query must
    // deliver a field kode: without it indexOf gives -1 and no row becomes current.
    if (qryItems->rowCount() > 0)
        grd1->setCurrentIndex(qryItems->index(0, qryItems->record().indexOf(QStringLiteral("kode"))));
    else if (!m_unitsLocked)
        openUnits({});
}

void TfrmCariBrgSeri::openUnits(const BoundStatement &statement)
{
    // From here m_units follows qryUnits row by row, until a bulk check replaces it. An empty
    // statement stands for "no item" and leaves both the grid and the list empty.
    m_units.clear();
    if (statement.sql.isEmpty())
        qryUnits->clear();
    else
        ui::openModel(qryUnits, statement);
    for (int r = 0; r < qryUnits->rowCount(); ++r)
        m_units << unitOf(qryUnits->record(r));
    ui::showColumns(MDBGrid1, qryUnits,
                    {{QStringLiteral("imeinoseri"), QStringLiteral("No Seri/ Imei")},
                     {QStringLiteral("hjual"), QStringLiteral("Harga Jual Lama")}});
    lblJumlahSeri->setText(QStringLiteral("Jumlah :") + QString::number(qryUnits->rowCount()));
    if (qryUnits->rowCount() > 0)
        MDBGrid1->setCurrentIndex(qryUnits->index(0, qryUnits->record().indexOf(QStringLiteral("imeinoseri"))));
}

void TfrmCariBrgSeri::edtKodeEnter()
{
    // In another mode, or with an empty box, Enter leaves both lists as they are.
    if (SearchMode == int(serial::Mode::Sale) && !edtKode->text().isEmpty())
        openItems(serial::itemsContaining(serial::Box::Kode, edtKode->text()));
}

void TfrmCariBrgSeri::edtNamaEnter()
{
    if (SearchMode == int(serial::Mode::Sale) && !edtNama->text().isEmpty())
        openItems(serial::itemsContaining(serial::Box::Nama, edtNama->text()));
}

// Mode 1 is passed on as it is and every other value becomes 0, so a SearchMode of 3 lists the
// items of mode 0.
void TfrmCariBrgSeri::chk1Click() { openItems(serial::serialItems(serial::Mode(SearchMode == 1 ? 1 : 0))); }

void TfrmCariBrgSeri::SadrimoEdit1Enter()
{
    // Works the other way round from the item search: the units are found first, and the item list
    // is then set to the item they belong to.
    if (SearchMode != int(serial::Mode::Sale) || SadrimoEdit1->text().isEmpty())
        return;
    // The lock must be set before openItems below. That call selects the item row, and
    // itemRowChanged would otherwise replace the units found by serial with the whole stock of the
    // item.
    m_unitsLocked = true;
    openUnits(serial::unitsWithSerial(SadrimoEdit1->text()));
    // The first unit decides the item when several match. With no match the item list is asked for
    // id -1.
    const qint64 item = m_units.isEmpty() ? -1 : m_units.first().idbarang;
    openItems(serial::itemOf(item));
}

void TfrmCariBrgSeri::itemRowChanged()
{
    if (m_unitsLocked)
        return;
    const QModelIndex i = grd1->currentIndex();
    // After the item list is reopened there may be no current row to read an id from.
    if (!i.isValid())
        return;
    openUnits(serial::unitsOf(qryItems->record(i.row()).value(QStringLiteral("idbarang")).toLongLong()));
}

serial::Unit TfrmCariBrgSeri::selectedUnit() const
{
    // A selected unit wins. Without one the result names only the item, with serial, prices and
    // nourut left at their defaults, which is what the purchase button needs for an item that has
    // no units yet.
    const QModelIndex u = MDBGrid1->currentIndex();
    if (u.isValid())
        return unitOf(qryUnits->record(u.row()));
    serial::Unit none;
    const QModelIndex i = grd1->currentIndex();
    if (i.isValid()) {
        const QSqlRecord r = qryItems->record(i.row());
        none.idbarang = r.value(QStringLiteral("idbarang")).toLongLong();
        none.kode = r.value(QStringLiteral("kode")).toString();
        none.namabarang = r.value(QStringLiteral("namabarang")).toString();
    }
    return none;
}

void TfrmCariBrgSeri::btnCekNoSeriClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    const ui::WaitCursor wait;
    try {
        // If the check throws, nothing below it has run, so m_units, the table and mmo1 keep their
        // earlier content.
        const serial::BulkCheck c = serial::checkAll(*dm, serial::serialsOf(mmo2->toPlainText()));
        for (const QString &s : c.notFound)
            mmo1->appendPlainText(s);
        // This makes the units found the list that the sales button hands on, in place of the
        // units of the current item.
        m_units = c.units;
        // The rows must exist before setItem, which ignores cells outside the table. The table
        // owns the items and deletes the one a new item replaces.
        MDBGrid3->setRowCount(int(c.units.size()));
        for (int r = 0; r < c.units.size(); ++r) {
            const serial::Unit &u = c.units.at(r);
            const QStringList cells{u.kode, u.namabarang, u.hbeli.toDisplay(), u.hjual.toDisplay(), u.imeinoseri};
            for (int col = 0; col < cells.size(); ++col)
                MDBGrid3->setItem(r, col, new QTableWidgetItem(cells.at(col)));
        }
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void TfrmCariBrgSeri::btnPenjualanClick()
{
    // Hands on the whole of m_units, not just the selected row. The dialog then ends through
    // close(), which counts as rejected, so a caller waiting for acceptance does not take the
    // selected unit as well.
    if (SalesBasket) {
        const ui::WaitCursor wait;
        serial::pushUnits(*SalesBasket, m_units);
    }
    close();
}

void TfrmCariBrgSeri::btnPembelianClick()
{
    if (PurchaseBasket) {
        const ui::WaitCursor wait;
        // The selected unit serves as a template: each line copies its item and prices and gets
        // its own serial.
        const serial::Unit current = selectedUnit();
        const QModelIndex i = grd1->currentIndex();
        const Money itemPrice = i.isValid() ? Money::fromVariant(qryItems->record(i.row()).value(QStringLiteral("hjual"))) : Money();
        for (const QString &s : serial::serialsOf(mmo3->toPlainText())) {
            serial::Unit line = current;
            // The copied nourut belongs to a unit already in stock, and a new serial must not
            // carry it.
            line.nourut = 0;
            line.imeinoseri = s;
            // With no units listed there is no earlier price to copy, so both prices come from the
            // item's hjual. Two serials typed for an item priced 150 then give two lines with
            // hbeli and hjual 150.
            if (m_units.isEmpty())
                line.hbeli = line.hjual = itemPrice;
            PurchaseBasket->addUnit(line);
        }
    }
    close();
}
