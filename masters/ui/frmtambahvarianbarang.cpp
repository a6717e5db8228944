/*
 * Edits the price rows of one item in m_list, which the grid shows through the model hjualtemp.
 * The buttons change m_list directly and then call reload() on the model, since the grid would
 * otherwise keep showing the old rows. The header boxes supply the prices for new rows, loading,
 * conversion and saving, and are read at each click, so a later change of a box counts from the
 * next click on. ItemId has to be set before a load or a save, either by the opener or by
 * LoadItem(). Nothing reaches the database until btnSimpanClick().
 */
#include "masters/ui/frmtambahvarianbarang.h"

#include "masters/core/itempricing.h"
#include "masters/ui/itemwidgets.h"

#include "shell/ui/figurecelldelegate.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/ui/frminventory.h"
#include "schema/sqlexec.h"
#include "shell/ui/widgethelpers.h"
#include "schema/tablenames.h"
#include "shell/ui/windowcontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace itemwidgets;

namespace {

const QStringList UnitChoices = {"Pcs", "Bungkus", "Botol", "Biji", "Kaleng", "Renteng", "Slop",
                                 "Box", "Ball",    "Kg",    "Gram", "Liter",  "Meter"};

} // namespace

TfrmTambahVarianBarang::TfrmTambahVarianBarang(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTambahVarianBarang"));
    setWindowTitle(QStringLiteral("Varian Barang"));
    resize(900, 560);
    auto *main = new QVBoxLayout(this);

    auto *head = new QGroupBox(this);
    auto *form = new QFormLayout(head);
    kindChoice(form, head, rbBarang, rbJasa);
    edtKode = textEdit(head, "edtKode", 25);
    ui::limitToColumn(edtKode, schema::tableNames().Tbl_G5_barang, QStringLiteral("kode"));
    countedRow(form, new QLabel(QStringLiteral("Kode Barang"), head), edtKode, lblJmlKode, "lblJmlKode",
               QStringLiteral(" digit"));
    edtNama = textEdit(head, "edtNama", 35);
    ui::limitToColumn(edtNama, schema::tableNames().Tbl_G5_barang, QStringLiteral("namabarang"));
    countedRow(form, new QLabel(QStringLiteral("Nama Barang"), head), edtNama, lblJmlNama, "lblJmlNama",
               QStringLiteral(" Char"));
    cbb1 = choiceBox(head, "cbb1", UnitChoices, true, QStringLiteral("Pcs"));
    form->addRow(QStringLiteral("Satuan"), cbb1);
    cStokMin = amountEdit(head, "cStokMin");
    form->addRow(QStringLiteral("Stok Minimal"), cStokMin);
    cbb2 = choiceBox(head, "cbb2", {"PPn", "Cukai", "Non PPn"}, false, QStringLiteral("PPn"));
    form->addRow(QStringLiteral("Pajak"), cbb2);
    chk3 = switchBox(head, "chk3", QStringLiteral("Konsinyasi"), QStringLiteral("Bukan Konsinyasi"));
    chk1 = switchBox(head, "chk1", QStringLiteral("Barang Paket"), QStringLiteral("Bukan Barang Paket"));
    form->addRow(QString(), chk3);
    form->addRow(QString(), chk1);
    cHargaBeli = amountEdit(head, "cHargaBeli");
    cHargaPokok = amountEdit(head, "cHargaPokok");
    cHargaJual1 = amountEdit(head, "cHargaJual1");
    form->addRow(QStringLiteral("Harga Beli"), cHargaBeli);
    form->addRow(QStringLiteral("Harga Pokok"), cHargaPokok);
    form->addRow(QStringLiteral("Harga Jual"), cHargaJual1);
    // A stock level, a cost and a price are never below zero, as in the item dialog.
    for (TSadrimoCurrencyEdit *e : {cStokMin, cHargaBeli, cHargaPokok, cHargaJual1})
        e->setNegativeRefused(true);
    P1 = amountEdit(head, "P1", 2);
    cMin1 = amountEdit(head, "cMin1");
    cMax1 = amountEdit(head, "cMax1");
    // A quantity held in a money box: 100 set here comes back as the count 100 through
    // wholeNumber() in btnTambahClick(), as the upper quantity of a new row.
    cMax1->setValue(Money::fromRupiah(100));
    cLaba1 = amountEdit(head, "cLaba1");
    margin1 = amountEdit(head, "margin1", 2);
    // These boxes are in no layout row and are not seen, but their values are used:
    // btnTambahClick() reads P1, cMin1 and cMax1, and priceChanged() reads cLaba1 back for the
    // margin.
    for (QWidget *hidden : {static_cast<QWidget *>(P1), static_cast<QWidget *>(cMin1), static_cast<QWidget *>(cMax1),
                            static_cast<QWidget *>(cLaba1), static_cast<QWidget *>(margin1)})
        hidden->hide();
    main->addWidget(head);

    // The two long price commands on a row of their own: in one row the commands are wider
    // than a 1024-dot screen.
    auto *buttons = new QGridLayout;
    // Places a button in the grid over `span` columns. The first row uses five columns of one
    // button each; the two long captions below take two columns each, 0 to 1 and 2 to 3.
    const auto button = [&](const char *name, const char *caption, int row, int column, int span) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default otherwise, and Enter in one of the boxes
        // would then press one of them, for example add a row.
        b->setAutoDefault(false);
        buttons->addWidget(b, row, column, 1, span);
        return b;
    };
    btnTambah = button("btnTambah", "Tambah", 0, 0, 1);
    btnHapus = button("btnHapus", "Hapus", 0, 1, 1);
    btnLihatVarian = button("btnLihatVarian", "Lihat Data Varian", 0, 2, 1);
    btnSemuaData = button("btnSemuaData", "Semua Data", 0, 3, 1);
    btnKali = button("btnKali", "Harga Beli Kemasan = Harga Beli x Isi Qty", 1, 0, 2);
    btnBagi = button("btnBagi", "Harga Beli Kemasan = Harga Beli / Isi Qty", 1, 2, 2);
    btnSimpan = button("btnSimpan", "Simpan", 0, 4, 1);
    main->addLayout(buttons);

    // The model is given m_list itself to work on, so the list has to live as long as the model;
    // as a member of the dialog it does.
    hjualtemp = new VariantListModel(m_list, this);
    hjualtemp->setObjectName(QStringLiteral("hjualtemp"));
    grd1 = new QTableView(this);
    grd1->setObjectName(QStringLiteral("grd1"));
    grd1->setModel(hjualtemp);
    grd1->verticalHeader()->hide();
    // The figure cells take what the header's boxes take, whatever the machine's locale.
    const std::pair<VariantListModel::Column, std::pair<TSadrimoCurrencyEdit::Figure, int>> figureColumns[] = {
        {VariantListModel::IsiQty, {TSadrimoCurrencyEdit::Figure::Quantity, 2}},
        {VariantListModel::HargaBeli, {TSadrimoCurrencyEdit::Figure::Amount, 0}},
        {VariantListModel::HargaJual, {TSadrimoCurrencyEdit::Figure::Amount, 0}},
        {VariantListModel::QtyMin, {TSadrimoCurrencyEdit::Figure::Quantity, 0}},
        {VariantListModel::QtyMax, {TSadrimoCurrencyEdit::Figure::Quantity, 0}},
    };
    // One delegate per column, because kind, decimals and maximum differ. The grid is the parent
    // and so destroys them; a view does not take ownership of its delegates.
    for (const auto &[column, figure] : figureColumns) {
        auto *delegate = new FigureCellDelegate(figure.first, figure.second, grd1);
        delegate->setNegativeRefused(true);
        // A count stops where its whole-number column does, and says so.
        if (column == VariantListModel::QtyMin || column == VariantListModel::QtyMax)
            delegate->setMaximum(largestCount());
        setFigureColumn(grd1, column, delegate);
    }
    // The profit is an amount too, shown whole however large.
    ui::keepAmountsWhole(grd1, {VariantListModel::Laba}, 0);
    // The model reports an entry it does not take by signal, and the dialog shows the reason, so
    // the model needs no window of its own.
    connect(hjualtemp, &VariantListModel::entryRefused, this, [](const QString &why) { seams::error(why); });
    main->addWidget(grd1, 1);

    connect(btnTambah, &QPushButton::clicked, this, &TfrmTambahVarianBarang::btnTambahClick);
    connect(btnHapus, &QPushButton::clicked, this, &TfrmTambahVarianBarang::btnHapusClick);
    connect(btnLihatVarian, &QPushButton::clicked, this, &TfrmTambahVarianBarang::btnLihatVarianClick);
    connect(btnSemuaData, &QPushButton::clicked, this, &TfrmTambahVarianBarang::btnSemuaDataClick);
    connect(btnKali, &QPushButton::clicked, this, &TfrmTambahVarianBarang::btnKaliClick);
    connect(btnBagi, &QPushButton::clicked, this, &TfrmTambahVarianBarang::btnBagiClick);
    connect(btnSimpan, &QPushButton::clicked, this, &TfrmTambahVarianBarang::btnSimpanClick);
    connect(cHargaJual1, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmTambahVarianBarang::priceChanged);
    // The filter sees a key before the box does, so PriceTyped is already 1 when the typed key
    // changes the value and priceChanged() runs.
    cHargaJual1->installEventFilter(this);
}

// Fills the header from the stored item and leaves the rows of the list alone; they come with
// load(). An unknown id returns false before anything is set, so the dialog keeps its former
// content.
bool TfrmTambahVarianBarang::LoadItem(int idbarang)
{
    const std::optional<Item> item = ItemRecord().item(idbarang);
    if (!item)
        return false;
    ItemId = item->idbarang;
    OnlineId = item->id_online;
    edtKode->setText(item->kode);
    edtNama->setText(item->namabarang);
    cbb1->setCurrentText(item->satuan);
    // On a combo box that is not editable, setCurrentText() changes nothing when the text is not
    // among the choices; the earlier choice then stays.
    cbb2->setCurrentText(item->non_cukai_ppn);
    cHargaBeli->setValue(item->hpokok);
    cHargaPokok->setValue(item->hbeli);
    // Set after the two boxes above, because a change of this one runs priceChanged(), which
    // computes from both. Set earlier, the profit would rest on the figures of the item before.
    cHargaJual1->setValue(item->hjual2);
    chk3->setChecked(item->konsi);
    (item->isService() ? rbJasa : rbBarang)->setChecked(true);
    return true;
}

// Tells a typed price from one set by code. The key itself is not looked at, so Tab or an arrow
// key in the price box counts as typing too. The event is passed on, and the box handles the key
// as usual.
bool TfrmTambahVarianBarang::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cHargaJual1 && event->type() == QEvent::KeyPress)
        PriceTyped = 1;
    return QDialog::eventFilter(watched, event);
}

// Recomputes the hidden figures after a change of the selling price. The percentage P1 follows
// only once a key was pressed in the price box; a price set by LoadItem() before that leaves P1 as
// it was. Profit and margin follow on both ways.
void TfrmTambahVarianBarang::priceChanged()
{
    const Money price = cHargaJual1->value();
    // Figures computed from typed prices may leave any amount: they then say "terlalu besar".
    if (PriceTyped == 1)
        P1->setFigureValue(itempricing::percentFromPrice(price, cHargaBeli->value()));
    // The computation is passed as a function, so that setComputed() runs it and can deal with a
    // result no amount can hold.
    cLaba1->setComputed([&] { return itempricing::profit(price, cHargaPokok->value()); });
    // Has to come after the profit, since it reads that box back.
    margin1->setFigureValue(itempricing::margin(cLaba1->value(), price));
}

// Takes a snapshot of the header boxes for adding and saving. Unit, minimum stock, tax and the two
// switches are not part of it; the unit goes into a new row separately in btnTambahClick().
VariantHeader TfrmTambahVarianBarang::header() const
{
    VariantHeader h;
    h.itemId = ItemId;
    h.onlineId = OnlineId;
    h.kode = edtKode->text();
    h.namabarang = edtNama->text();
    h.service = rbJasa->isChecked();
    h.purchase = cHargaBeli->value();
    h.averageCost = cHargaPokok->value();
    h.price = cHargaJual1->value();
    return h;
}

void TfrmTambahVarianBarang::btnTambahClick()
{
    m_list.add(header(), cbb1->currentText(), P1->value().toDouble(), itempricing::wholeNumber(cMin1->value()),
               itempricing::wholeNumber(cMax1->value()));
    hjualtemp->reload();
    // Selects the new row, which is the last: with three rows in the list that is index 2. The
    // reload has to come first, as the model gives no valid index for a row it does not know yet.
    grd1->setCurrentIndex(hjualtemp->index(int(m_list.lines.size()) - 1, VariantListModel::Kode));
}

void TfrmTambahVarianBarang::btnHapusClick()
{
    const QModelIndex current = grd1->currentIndex();
    // Without a current cell, as in an empty grid, there is no row to remove.
    if (!current.isValid())
        return;
    // The grid shows the model without a sorting or filtering layer, so its row number is also the
    // position in m_list. A proxy model between them would need its index mapped back here.
    m_list.remove(current.row());
    hjualtemp->reload();
}

// Shared by both load buttons; `allRows` chooses between the item's variants and all its rows. The
// purchase price is passed as it stands in its box, not as it is stored.
void TfrmTambahVarianBarang::load(bool allRows)
{
    try {
        m_list.load(ItemRecord(), ItemId, cHargaBeli->value(), allRows);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    // Runs after a database error too, so that the grid shows whatever m_list holds by then.
    hjualtemp->reload();
}

void TfrmTambahVarianBarang::btnLihatVarianClick() { load(false); }

void TfrmTambahVarianBarang::btnSemuaDataClick() { load(true); }

void TfrmTambahVarianBarang::btnKaliClick()
{
    // True belongs to the button captioned with "x", false to the one with "/". Both start from
    // the purchase price in the header, not from the one in the row.
    m_list.convert(cHargaBeli->value(), true);
    hjualtemp->reload();
}

void TfrmTambahVarianBarang::btnBagiClick()
{
    m_list.convert(cHargaBeli->value(), false);
    hjualtemp->reload();
}

// Saves the list with the header as it is now and shows one of three results: a refusal, with the
// field it concerns, a failure with its error text, or success. None of them closes the dialog
// here, so the user can correct and save again.
void TfrmTambahVarianBarang::btnSimpanClick()
{
    const VariantHeader h = header();
    const ItemRecord record;
    SaveResult result;
    {
        // The wait cursor lasts until the end of this block, so it is gone before a message box
        // asks for a click.
        const ui::WaitCursor wait;
        // Holds back repainting of the grid while the save works on the list.
        grd1->setUpdatesEnabled(false);
        result = m_list.save(ui::contextOf(this).session, h, record);
        grd1->setUpdatesEnabled(true);
    }
    if (result.refused())
        refuse(this, result.message, result.caption, MsgIcon::Error, result.field);
    else if (result.failed())
        seams::error(QStringLiteral("Data gagal disimpan. Silakan diulangi lagi !\r\nPesan kesalahan :\r\n") + result.message);
    else
        seams::messages().show(QStringLiteral("Data berhasil disimpan"), QStringLiteral("Pesan"), MsgIcon::Information);
}
