/*
 * Adds or edits one item of goods or service: basic data, four quantity-tier prices, two
 * customer-level prices, promotion text and grouping. OpenForAdd() or OpenForEdit() sets the mode
 * and fills the lookups; after that the widgets hold the state, and the slots tied to them in
 * connectRules() recompute prices, profits and quantities as values change. Two shared members
 * steer that chain: m_quiet switches the rules off while code fills the fields, and PriceTyped
 * tells whether the mark-up or the price leads. Saving reads the widgets back into an entry to
 * check and an item to store.
 */
#include "masters/ui/frmtambahmasterbarang3.h"

#include "masters/ui/frmcaribrgstok.h"
#include "masters/core/itempricing.h"
#include "masters/core/itemrecord.h"
#include "masters/core/itemsearch.h"
#include "masters/ui/itemwidgets.h"

#include "shell/core/dminventory.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/core/seams.h"
#include "shell/ui/widgethelpers.h"
#include "schema/tablenames.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/windowcontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>

using namespace itemwidgets;
using itempricing::TierCount;

namespace {

const QStringList UnitChoices = {"Pcs", "Bungkus", "Biji", "Kg", "Gram", "Liter", "Meter", "m2", "m3"};
const QString Pesan = QStringLiteral("Pesan");
const QString StockCountWindow = QStringLiteral("TfrmTmbBrgKlrProduksi");
// The largest quantity (Stok Minimal, Maks Qty, Jml Poin): they are stored as whole numbers.
const Money MaxQuantity = Money::fromRupiah(999'999'999);

// Refills a lookup with rows keyed by their first column; the choice is kept where it still exists.
void fillLookup(QComboBox *box, const QList<QSqlRecord> &rows, const std::function<QString(const QSqlRecord &)> &text)
{
    // The id is read first because clear() drops the current row. Qt makes the first row added to
    // an empty box current, so the chooseId() at the end is needed: if id 7 was chosen, it selects
    // the new position of 7, or no row at all if 7 is gone.
    const int chosen = TfrmTambahMasterBarang3::lookupId(box);
    const QSignalBlocker block(box);
    box->clear();
    for (const QSqlRecord &r : rows)
        box->addItem(text(r), r.value(0).toInt());
    TfrmTambahMasterBarang3::chooseId(box, chosen);
}

// The text of a lookup row: one of its columns.
std::function<QString(const QSqlRecord &)> field(const char *name)
{
    return [name](const QSqlRecord &r) { return r.value(QLatin1String(name)).toString(); };
}

QString numbered(const char *prefix, int n) { return QString::fromLatin1(prefix) + QString::number(n); }

double percentOf(const TSadrimoCurrencyEdit *e) { return e->percent().toDouble(); }

// Sets a computed value without running the rules of the receiving field.
void setQuiet(TSadrimoCurrencyEdit *e, const std::function<Money()> &compute)
{
    // With the signals blocked, valueChanged does not reach the slots of connectRules(), so a
    // mark-up derived from a price starts no calculation of its own.
    const QSignalBlocker block(e);
    e->setComputed(compute);
}

} // namespace

TfrmTambahMasterBarang3::TfrmTambahMasterBarang3(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterBarang3"));
    // Without a main window OperatorId keeps its initial value. The id goes along with the item at
    // the save.
    if (TfrmInventory *main = TfrmInventory::instance())
        OperatorId = main->session().operatorId;

    // A screen too small for the whole form scrolls it; the buttons below stay in view.
    auto *layout = new QVBoxLayout(pnl3);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new ui::FittingScrollArea(pnl3);
    scroll->setObjectName(QStringLiteral("sbForm"));
    layout->addWidget(scroll);
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *data = new QWidget(PageControl1);
    data->setObjectName(QStringLiteral("tsData"));
    PageControl1->addTab(data, QStringLiteral("Data"));
    scroll->setWidget(PageControl1);

    auto *columns = new QHBoxLayout(data);
    auto *left = new QWidget(data);
    columns->addWidget(left);
    // This part has to be built before the price tab: buildPriceTab() calls arrange(), which sizes
    // btnCariSupplier, a button created here.
    buildDataTab(left);
    PageControl2 = new QTabWidget(data);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto *prices = new QWidget(PageControl2);
    prices->setObjectName(QStringLiteral("tsHarga"));
    PageControl2->addTab(prices, QStringLiteral("Harga && Promosi"));
    auto *grouping = new QWidget(PageControl2);
    grouping->setObjectName(QStringLiteral("tsGrouping"));
    PageControl2->addTab(grouping, QStringLiteral("Grouping"));
    columns->addWidget(PageControl2, 1);
    buildPriceTab(prices);
    buildGroupingTab(grouping);

    // Every entry field takes the selection colour of the settings while it has the focus.
    if (ColorSelect.isValid())
        for (TSadrimoEdit *e : findChildren<TSadrimoEdit *>())
            e->setWarnaOnEnter(ColorSelect);
    // Connected last, because the rules reach fields of every part built above, and because
    // defaults set while building, such as the 11 in cKalkPpn, must not start them.
    connectRules();
}

// --- Layout -------------------------------------------------------------------------------------

void TfrmTambahMasterBarang3::buildDataTab(QWidget *page)
{
    // The object names given to the fields are more than labels: btnSimpanClick() finds the field
    // of a fault by its name and compares the name of a taken field with that of edtNama, so
    // renaming one breaks that link.
    auto *form = new QFormLayout(page);
    // Tight rows: the column has to fit the height of a small screen.
    form->setVerticalSpacing(3);
    form->setContentsMargins(0, 0, 0, 0);
    kindChoice(form, page, rbBarang, rbJasa);
    edtKode = textEdit(page, "edtKode", 25);
    ui::limitToColumn(edtKode, schema::tableNames().Tbl_G5_barang, QStringLiteral("kode"));
    countedRow(form, new QLabel(QStringLiteral("Barcode"), page), edtKode, lblJmlKode, "lblJmlKode",
               QStringLiteral(" digit"));
    edtNama = textEdit(page, "edtNama", 35);
    ui::limitToColumn(edtNama, schema::tableNames().Tbl_G5_barang, QStringLiteral("namabarang"));
    lblNama = new QLabel(QStringLiteral("Nama Barang"), page);
    lblNama->setObjectName(QStringLiteral("lblNama"));
    countedRow(form, lblNama, edtNama, lblJmlNama, "lblJmlNama", QStringLiteral(" digit"));
    cbb1 = choiceBox(page, "cbb1", UnitChoices, true, QStringLiteral("Pcs"));
    form->addRow(QStringLiteral("Satuan"), cbb1);
    cStokMin = amountEdit(page, "cStokMin");
    cStokMin->setMaximum(MaxQuantity);
    cStokMin->setNegativeRefused(true);
    form->addRow(QStringLiteral("Stok Minimal"), cStokMin);
    edtkodeplu = textEdit(page, "edtkodeplu", 25);
    ui::limitToColumn(edtkodeplu, schema::tableNames().Tbl_G5_barang, QStringLiteral("kodeplu"));
    form->addRow(QStringLiteral("Kode PLU"), edtkodeplu);
    cHargaBeli = amountEdit(page, "cHargaBeli");
    form->addRow(QStringLiteral("Harga Beli Terakhir"), cHargaBeli);
    cHargaPokok = amountEdit(page, "cHargaPokok");
    form->addRow(QStringLiteral("Harga Beli Rata-Rata"), cHargaPokok);
    // Out of sight but still part of the record: purchaseChanged() fills it for a new item and
    // loadItem() for an existing one, and readItem() stores it when an item is added.
    cHargaNetto = amountEdit(page, "cHargaNetto");
    cHargaNetto->hide();
    // A cost is never below zero: a "-" typed is refused with a word, as in every price box.
    for (TSadrimoCurrencyEdit *e : {cHargaBeli, cHargaPokok, cHargaNetto})
        e->setNegativeRefused(true);
    lookupRow(form, page, QStringLiteral("Supplier Utama"), "dblkcbbSupplier", "btnCariSupplier", QStringLiteral("..."),
              dblkcbbSupplier, btnCariSupplier);
    btnCekStok = new QPushButton(QStringLiteral("Cek Stok"), page);
    btnCekStok->setObjectName(QStringLiteral("btnCekStok"));
    btn7 = new QPushButton(QStringLiteral("Stok Opname"), page);
    btn7->setObjectName(QStringLiteral("btn7"));
    // The count window belongs to the stock folder; without it the entry stays disabled.
    btn7->setEnabled(windows::isRegistered(StockCountWindow));
    auto *stockButtons = new QHBoxLayout;
    stockButtons->addWidget(btnCekStok);
    stockButtons->addWidget(btn7);
    stockButtons->addStretch();
    form->addRow(QString(), stockButtons);

    grpCekKode = new QGroupBox(page);
    grpCekKode->setObjectName(QStringLiteral("grpCekKode"));
    auto *check = new QHBoxLayout(grpCekKode);
    chkCekKode = new QCheckBox(QStringLiteral("CEK KODE BARANG"), grpCekKode);
    chkCekKode->setObjectName(QStringLiteral("chkCekKode"));
    btnEditKode = new QPushButton(QStringLiteral("EDIT >>"), grpCekKode);
    btnEditKode->setObjectName(QStringLiteral("btnEditKode"));
    // codeCheck() enables the button once the typed code is found to exist, and eventFilter()
    // reads this state as the answer of that check.
    btnEditKode->setEnabled(false);
    check->addWidget(chkCekKode);
    check->addWidget(btnEditKode);
    // Stays hidden while an item is edited; OpenForAdd() shows it.
    grpCekKode->hide();
    form->addRow(grpCekKode);

    grpKalkulator = new QGroupBox(QStringLiteral("Kalkulator"), page);
    grpKalkulator->setObjectName(QStringLiteral("grpKalkulator"));
    auto *calc = new QFormLayout(grpKalkulator);
    calc->setVerticalSpacing(3);
    cKalkTotalPpn = amountEdit(grpKalkulator, "cKalkTotalPpn");
    cKalkTotal = amountEdit(grpKalkulator, "cKalkTotal");
    // Computed from the total with tax at every change: a figure typed there would be put back.
    cKalkTotal->setReadOnly(true);
    cKalkIsi = amountEdit(grpKalkulator, "cKalkIsi");
    cKalkPpn = percentEdit(grpKalkulator, "cKalkPpn", 2);
    // clearQuietly() puts the same 11 back for the next item, so a new default has to be changed
    // in both places.
    cKalkPpn->setValue(Money::fromRupiah(11));
    cKalkPerPcs = amountEdit(grpKalkulator, "cKalkPerPcs", 2);
    cKalkPerPcsPpn = amountEdit(grpKalkulator, "cKalkPerPcsPpn", 2);
    calc->addRow(QStringLiteral("Harg Beli Total + PPn"), cKalkTotalPpn);
    calc->addRow(QStringLiteral("Harga Beli Total"), cKalkTotal);
    calc->addRow(QStringLiteral("Isi Karton"), cKalkIsi);
    calc->addRow(QStringLiteral("PPn %"), cKalkPpn);
    calc->addRow(QStringLiteral("Harga Beli Per Pcs"), cKalkPerPcs);
    calc->addRow(QStringLiteral("Harga Beli + PPn "), cKalkPerPcsPpn);
    form->addRow(grpKalkulator);
}

void TfrmTambahMasterBarang3::buildPriceTab(QWidget *page)
{
    auto *outer = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    outer->addLayout(grid);
    // One column per price (the four tiers, then the two customer levels) and one row per
    // figure: six narrow columns fit a small screen where fourteen did not.
    enum Figure { MinQty, MaxQty, Markup, Price, Margin, Profit, EstimatedProfit, Points, PointValue, VoucherRow, Gift,
                  SavingPrevious, SavingBasic };
    // The captions have to keep the order of the enum, because an enumerator serves as index into
    // this list and, plus 1, as grid row: Price is 3, its caption is "Harga Jual Satuan" and its
    // row is 4. Row 0 is left for the price captions and column 0 for these labels.
    const QStringList figures = {"Min Qty",    "Maks Qty",   "Mark up", "Harga Jual Satuan", "Margin",
                                 "Laba",       "Estimasi Minimal Laba", "Jml Poin", "Nilai Poin", "Voucher",
                                 "Keterangan Hadiah", "Hemat Harga Grosir", "Hemat Harga Basic"};
    for (int f = 0; f < figures.size(); ++f)
        grid->addWidget(new QLabel(figures.at(f), page), f + 1, 0);
    // A cell of a price column; its accessible name is what a refused entry calls it.
    const auto place = [&](QWidget *cell, const QString &priceCaption, int figure, int column) {
        cell->setAccessibleName(priceCaption + QStringLiteral(" - ") + figures.at(figure));
        grid->addWidget(cell, figure + 1, column);
    };
    const auto figureEdit = [&](const char *prefix, int n, int decimals, bool readOnly) {
        TSadrimoCurrencyEdit *e = amountEdit(page, numbered(prefix, n).toLatin1().constData(), decimals);
        e->setReadOnly(readOnly);
        return e;
    };
    for (int i = 0; i < TierCount; ++i) {
        // The arrays count from 0, the names, captions and columns from 1: cHargaJual[0] is named
        // "cHargaJual1", stands under "Harga Jual 1" and sits in column 1.
        const int n = i + 1;
        const int column = n;
        const QString caption = QStringLiteral("Harga Jual %1").arg(n);
        grid->addWidget(new QLabel(caption, page), 0, column, Qt::AlignHCenter);
        cMin[i] = figureEdit("cMin", n, 0, true);
        cMax[i] = figureEdit("cMax", n, 0, false);
        P[i] = figureEdit("P", n, 2, false);
        P[i]->setFigure(TSadrimoCurrencyEdit::Figure::Percent);
        cHargaJual[i] = figureEdit("cHargaJual", n, 0, false);
        margin[i] = figureEdit("margin", n, 2, true);
        margin[i]->setFigure(TSadrimoCurrencyEdit::Figure::Percent);
        cLaba[i] = figureEdit("cLaba", n, 0, true);
        EsLaba[i] = figureEdit("EsLaba", n, 0, true);
        JmlPoint[i] = figureEdit("JmlPoint", n, 0, false);
        NPoin[i] = figureEdit("NPoin", n, 0, false);
        Voucher[i] = figureEdit("Voucher", n, 0, false);
        Kethadiah[i] = textEdit(page, numbered("Kethadiah", n).toLatin1().constData(), 35);
        ui::limitToColumn(Kethadiah[i], schema::tableNames().Tbl_G5_hjual, QStringLiteral("hadiah"));
        cHemat[i] = figureEdit("cHemat", n, 0, true);
        HR[i] = figureEdit("HR", n, 0, true);
        // Quantities and points go to whole-number columns.
        cMax[i]->setMaximum(MaxQuantity);
        JmlPoint[i]->setMaximum(MaxQuantity);
        // A count, a mark-up, a price, points and a voucher are never below zero.
        for (TSadrimoCurrencyEdit *e : {cMax[i], P[i], cHargaJual[i], JmlPoint[i], NPoin[i], Voucher[i]})
            e->setNegativeRefused(true);
        // One cell per figure, in the order of the enum. The index picks both the row and the
        // caption used in the accessible name, so a cell out of order would stand beside the wrong
        // label.
        const QList<QWidget *> cells = {cMin[i],     cMax[i],  P[i],       cHargaJual[i], margin[i], cLaba[i], EsLaba[i],
                                        JmlPoint[i], NPoin[i], Voucher[i], Kethadiah[i],  cHemat[i], HR[i]};
        for (int f = 0; f < cells.size(); ++f)
            place(cells.at(f), caption, f, column);
        // A gift text is as wide as an amount: the column stays narrow, the text scrolls.
        Kethadiah[i]->setMinimumWidth(cHargaJual[i]->minimumSizeHint().width());
        Kethadiah[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    // What arrange() works with is recorded before its first call. m_tierRows is the caption row
    // plus the 13 figures, 14 in all, which makes row 14 the first free one below the tiers.
    m_priceGrid = grid;
    m_pageMargins = outer->contentsMargins();
    m_tierRows = int(figures.size()) + 1;
    // The customer levels have just these four figures. Their cells are not put into the grid here
    // but noted in m_levelCells with a row and a level, so that arrange() can move them. Level 0
    // marks a second set of row labels, needed when the levels stand below the tiers.
    const QList<Figure> levelFigures = {Markup, Price, Margin, Profit};
    for (const Figure f : levelFigures)
        m_levelCells.append({new QLabel(figures.at(f), page), f + 1, 0});
    // Creates the four fields of one customer level and stores them in the members passed by
    // reference. The list of cells has to follow the order of levelFigures, since one index pairs
    // a field with its figure.
    const auto level = [&](int n, const QString &caption, const char *price, const char *pct, const char *mrg,
                           const char *prf, TSadrimoCurrencyEdit *&priceEdit, TSadrimoCurrencyEdit *&pctEdit,
                           TSadrimoCurrencyEdit *&marginEdit, TSadrimoCurrencyEdit *&profitEdit) {
        pctEdit = percentEdit(page, pct, 2);
        pctEdit->setNegativeRefused(true);
        priceEdit = amountEdit(page, price, 0);
        priceEdit->setNegativeRefused(true);
        marginEdit = percentEdit(page, mrg, 2);
        marginEdit->setReadOnly(true);
        profitEdit = amountEdit(page, prf, 0);
        profitEdit->setReadOnly(true);
        m_levelCells.append({new QLabel(caption, page), 0, n});
        const QList<TSadrimoCurrencyEdit *> cells = {pctEdit, priceEdit, marginEdit, profitEdit};
        for (int c = 0; c < cells.size(); ++c) {
            cells.at(c)->setAccessibleName(caption + QStringLiteral(" - ") + figures.at(levelFigures.at(c)));
            m_levelCells.append({cells.at(c), levelFigures.at(c) + 1, n});
        }
    };
    level(1, QStringLiteral("Harga Grosir"), "cHrgpel1", "P5", "Margin5", "cLaba5", cHrgpel1, P5, Margin5, cLaba5);
    level(2, QStringLiteral("Harga Sales"), "cHrgpel2", "P6", "Margin6", "cLaba6", cHrgpel2, P6, Margin6, cLaba6);
    // A first placement in the wide form; FormShow() decides again when the screen is known.
    arrange(false);

    auto *promo = new QFormLayout;
    outer->addLayout(promo);
    auto *discount = new QHBoxLayout;
    cdiskon = percentEdit(page, "cdiskon", 2);
    cdiskonrp = amountEdit(page, "cdiskonrp", 0);
    for (TSadrimoCurrencyEdit *e : {cdiskon, cdiskonrp})
        e->setNegativeRefused(true);
    discount->addWidget(cdiskon);
    discount->addWidget(cdiskonrp);
    promo->addRow(QStringLiteral("Beri Diskon 100 % Untuk Bonus"), discount);
    cbb2 = choiceBox(page, "cbb2", {"PPn", "Cukai", "Non PPn"}, false, QStringLiteral("PPn"));
    promo->addRow(QStringLiteral("Pajak (PPN_Cukai && Non PPN"), cbb2);
    chk3 = switchBox(page, "chk3", QStringLiteral("Konsinyasi"), QStringLiteral("Bukan Konsinyasi"));
    // As wide as its caption: on a small screen the price columns make the form wider than
    // the dialog, and a switch stretched along them would reach past its right edge.
    chk3->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    promo->addRow(QString(), chk3);
    mmo1 = new QPlainTextEdit(page);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    // Three lines: a promotion text is short, and the form has to fit a small screen.
    mmo1->setFixedHeight(mmo1->fontMetrics().lineSpacing() * 3 + 2 * mmo1->frameWidth()
                         + int(2 * mmo1->document()->documentMargin()));
    promo->addRow(QStringLiteral("PESAN PROMOSI"), mmo1);

    cPPnpct = percentEdit(page, "cPPnpct", 2);
    cPPnrp = amountEdit(page, "cPPnrp", 0);
    for (TSadrimoCurrencyEdit *e : {cPPnpct, cPPnrp})
        e->setNegativeRefused(true);
    chk1 = switchBox(page, "chk1", QStringLiteral("Barang Paket"), QStringLiteral("Bukan Barang Paket"));
    chk2 = switchBox(page, "chk2", QStringLiteral("Barang Paket Aktif"), QStringLiteral("Barang Paket Tidak Aktif"));
    chk4 = switchBox(page, "chk4", QStringLiteral("PPn"), QStringLiteral("Non PPn"), true);
    chk4->setText(QStringLiteral("PKP"));
    // Hidden fields still carry data: loadItem() fills them and readItem() reads them back, so an
    // edited item keeps these values. The casts give the braced list a single element type, which
    // the loop needs.
    for (QWidget *hidden : {static_cast<QWidget *>(cPPnpct), static_cast<QWidget *>(cPPnrp),
                            static_cast<QWidget *>(chk1), static_cast<QWidget *>(chk2), static_cast<QWidget *>(chk4)})
        hidden->hide();
}

// Puts the customer levels to the right of the tiers or, when narrow, below them. Each call sets
// both states in full, so it can be repeated and switched back. In the wide form the price of
// level 1 goes to row 4, column 5; in the narrow form the same cell goes to row 14 + 4 = 18,
// column 1.
void TfrmTambahMasterBarang3::arrange(bool narrow)
{
    // A spacing of -1 hands the choice back to the style, which undoes an earlier narrow setting.
    m_priceGrid->setHorizontalSpacing(narrow ? 2 : -1);
    QLayout *page = m_priceGrid->parentWidget()->layout();
    page->setContentsMargins(narrow ? QMargins(2, m_pageMargins.top(), 2, m_pageMargins.bottom()) : m_pageMargins);
    // "..." as wide as its dots rather than as a button's usual width.
    const int dots = btnCariSupplier->fontMetrics().horizontalAdvance(btnCariSupplier->text()) + 16;
    btnCariSupplier->setMinimumWidth(narrow ? dots : 0);
    btnCariSupplier->setMaximumWidth(narrow ? dots : QWIDGETSIZE_MAX);
    for (const LevelCell &cell : std::as_const(m_levelCells)) {
        // On the first call the grid does not hold the widget yet, and removing it then has no
        // effect. In the wide form the level 0 labels stay out of the grid and hidden, as the
        // labels of the tiers serve both.
        m_priceGrid->removeWidget(cell.widget);
        if (cell.level == 0) {
            cell.widget->setVisible(narrow);
            if (narrow)
                m_priceGrid->addWidget(cell.widget, m_tierRows + cell.row, 0);
            continue;
        }
        const int row = narrow ? m_tierRows + cell.row : cell.row;
        const int column = narrow ? cell.level : TierCount + cell.level;
        m_priceGrid->addWidget(cell.widget, row, column, cell.row == 0 ? Qt::AlignHCenter : Qt::Alignment());
    }
}

void TfrmTambahMasterBarang3::buildGroupingTab(QWidget *page)
{
    auto *outer = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    lookupRow(form, page, QStringLiteral("Kategori"), "dblkcbbKategori", "btnCariKategori", QStringLiteral("..."),
              dblkcbbKategori, btnCariKategori);
    pmKategori = ui::popupMenu(this, dblkcbbKategori, "pmKategori");
    connect(ui::menuItem(pmKategori, "mniTambahKategori", QStringLiteral("Tambah Kategori")), &QAction::triggered, this,
            &TfrmTambahMasterBarang3::btnCariKategoriClick);
    dblkcbb1 = new QComboBox(page);
    dblkcbb1->setObjectName(QStringLiteral("dblkcbb1"));
    form->addRow(QStringLiteral("Divisi"), dblkcbb1);
    lookupRow(form, page, QStringLiteral("Departemen"), "dblkcbb2", "btnTambahDepartemen", QStringLiteral("+"), dblkcbb2,
              btnTambahDepartemen);
    dblkcbb3 = new QComboBox(page);
    dblkcbb3->setObjectName(QStringLiteral("dblkcbb3"));
    form->addRow(QStringLiteral("Sub Kategori"), dblkcbb3);

    // qryKategori gets the same rows as the box dblkcbbKategori. qrySubKategori is filled in
    // fillSubCategories(), for the category chosen in the box, for the current row of the category
    // grid, or for the full list.
    qryKategori = new ItemRowsModel(this);
    qryKategori->setObjectName(QStringLiteral("qryKategori"));
    qryKategori->setColumns({{QStringLiteral("kdkat"), QStringLiteral("Kode")},
                             {QStringLiteral("namakategori"), QStringLiteral("Nama Kategori")}});
    qrySubKategori = new ItemRowsModel(this);
    qrySubKategori->setObjectName(QStringLiteral("qrySubKategori"));
    qrySubKategori->setColumns({{QStringLiteral("kdsub"), QStringLiteral("Kode")},
                                {QStringLiteral("namasubkategori"), QStringLiteral("Nama Sub Kategori")}});
    auto *lists = new QHBoxLayout;
    grdKategori = ui::rowGrid(page, "grdKategori", qryKategori);
    grdSubKategori = ui::rowGrid(page, "grdSubKategori", qrySubKategori);
    lists->addWidget(grdKategori);
    lists->addWidget(grdSubKategori);
    outer->addLayout(lists, 1);
    for (QTableView *g : {grdKategori, grdSubKategori})
        ui::setSelectionColor(g, ColorSelect);
    pmSubKategori = ui::popupMenu(this, grdSubKategori, "pmSubKategori");
    connect(ui::menuItem(pmSubKategori, "mniSubTambah", QStringLiteral("Tambah")), &QAction::triggered, this,
            &TfrmTambahMasterBarang3::SubKategoriTambahClick);
    connect(ui::menuItem(pmSubKategori, "mniSubEdit", QStringLiteral("Edit")), &QAction::triggered, this,
            &TfrmTambahMasterBarang3::SubKategoriEditClick);
    connect(ui::menuItem(pmSubKategori, "mniSubRefreshAll", QStringLiteral("Refresh All")), &QAction::triggered, this,
            &TfrmTambahMasterBarang3::SubKategoriRefreshAllClick);
}

// --- Rules --------------------------------------------------------------------------------------

std::array<TfrmTambahMasterBarang3::PriceSet, 6> TfrmTambahMasterBarang3::priceSets() const
{
    // The position in this array is the set number that percentChanged() and priceChanged()
    // receive: 0 to 3 are the tiers, 4 and 5 the customer levels. A number below TierCount
    // therefore means a tier, which has further figures to refresh.
    return {{{cHargaJual[0], P[0], margin[0], cLaba[0]},
             {cHargaJual[1], P[1], margin[1], cLaba[1]},
             {cHargaJual[2], P[2], margin[2], cLaba[2]},
             {cHargaJual[3], P[3], margin[3], cLaba[3]},
             {cHrgpel1, P5, Margin5, cLaba5},
             {cHrgpel2, P6, Margin6, cLaba6}}};
}

void TfrmTambahMasterBarang3::connectRules()
{
    const auto sets = priceSets();
    // The lambdas keep the set number by value and look the fields up again when they run. The
    // event filter on both fields records in PriceTyped which of the two the user is typing in.
    for (int s = 0; s < int(sets.size()); ++s) {
        connect(sets[s].percent, &TSadrimoCurrencyEdit::valueChanged, this, [this, s] { percentChanged(s); });
        connect(sets[s].price, &TSadrimoCurrencyEdit::valueChanged, this, [this, s] { priceChanged(s); });
        sets[s].percent->installEventFilter(this);
        sets[s].price->installEventFilter(this);
    }
    // Starts at 1 because the order check compares a maximum with the one before it, which the
    // first tier lacks. The first maximum still gets its signal below, since the minimum of the
    // second tier depends on it.
    for (int i = 1; i < TierCount; ++i) {
        connect(cMax[i], &TSadrimoCurrencyEdit::valueChanged, this, [this, i] { maxQtyChanged(i); });
        cMax[i]->installEventFilter(this);
        cMin[i]->installEventFilter(this);
    }
    connect(cMax[0], &TSadrimoCurrencyEdit::valueChanged, this, [this] { maxQtyChanged(0); });
    connect(cHargaBeli, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmTambahMasterBarang3::purchaseChanged);
    connect(cHargaPokok, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmTambahMasterBarang3::costChanged);
    // Works one way: a new percentage rewrites the rupiah amount from the first tier's price,
    // while an amount typed in cdiskonrp leaves the percentage alone.
    connect(cdiskon, &TSadrimoCurrencyEdit::valueChanged, this, [this] {
        if (!m_quiet)
            cdiskonrp->setComputed(
                [this] { return itempricing::discountRupiah(cHargaJual[0]->value(), percentOf(cdiskon)); });
    });
    for (TSadrimoCurrencyEdit *e : {cKalkTotalPpn, cKalkTotal, cKalkIsi, cKalkPpn})
        connect(e, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmTambahMasterBarang3::calculatorChanged);
    // The price per piece can be typed as well as computed. purchaseChanged() ends by refreshing
    // cKalkPerPcsPpn from it; the calculator does not write to cHargaBeli.
    connect(cKalkPerPcs, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmTambahMasterBarang3::purchaseChanged);

    // A gift text refreshes the name's counter too.
    for (TSadrimoEdit *gift : Kethadiah)
        connect(gift, &QLineEdit::textChanged, this,
                [this] { lblJmlNama->setText(lengthText(edtNama->text(), QStringLiteral(" digit"))); });
    connect(rbJasa, &QRadioButton::toggled, this, &TfrmTambahMasterBarang3::kindChanged);
    connect(chk4, &QCheckBox::toggled, this, [this](bool on) { chk4->setText(on ? QStringLiteral("PPn") : QStringLiteral("Non PPn")); });
    edtKode->installEventFilter(this);

    // The signal activated comes from a user's choice and not from setCurrentIndex(), so filling
    // the form does not run this slot. Code that changes the category has to refresh the
    // sub-categories itself.
    connect(dblkcbbKategori, &QComboBox::activated, this, &TfrmTambahMasterBarang3::categoryChanged);
    // The connection belongs to the selection model the grid has now; giving the grid another
    // model would replace it and lose this slot.
    connect(grdKategori->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                fillSubCategories(qryKategori->record(current.row()).value(QStringLiteral("idkategori")).toInt(),
                                  false);
            });
    connect(btnCariSupplier, &QPushButton::clicked, this, &TfrmTambahMasterBarang3::btnCariSupplierClick);
    connect(btnCariKategori, &QPushButton::clicked, this, &TfrmTambahMasterBarang3::btnCariKategoriClick);
    connect(btnTambahDepartemen, &QPushButton::clicked, this, &TfrmTambahMasterBarang3::btnTambahDepartemenClick);
    connect(btnEditKode, &QPushButton::clicked, this, &TfrmTambahMasterBarang3::btnEditKodeClick);
    connect(btnCekStok, &QPushButton::clicked, this, &TfrmTambahMasterBarang3::btnCekStokClick);
    connect(btn7, &QPushButton::clicked, this, &TfrmTambahMasterBarang3::btn7Click);
}

// Acts when the mark-up leads (PriceTyped 0) and works the price out from the last purchase price,
// not from the average cost. The new price then fires priceChanged(), which refreshes profit and
// margin but, with PriceTyped at 0, leaves the mark-up alone, so the two fields do not chase each
// other.
void TfrmTambahMasterBarang3::percentChanged(int set)
{
    if (m_quiet || PriceTyped != 0)
        return;
    const PriceSet s = priceSets()[set];
    s.price->setComputed([&] { return itempricing::priceFromPercent(cHargaBeli->value(), percentOf(s.percent)); });
}

// Reached by typed and computed prices alike. When the price leads (PriceTyped 1), the mark-up is
// derived from it and written quietly; profit and margin follow in either case. A tier also
// refreshes the figures that compare tiers, passing its number counted from 1, so set 0 becomes
// tier 1. Sets 4 and 5 have no such figures.
void TfrmTambahMasterBarang3::priceChanged(int set)
{
    if (m_quiet)
        return;
    const PriceSet s = priceSets()[set];
    const Money price = s.price->value();
    if (PriceTyped == 1)
        setQuiet(s.percent,
                 [&] { return Money::fromDouble(itempricing::percentFromPrice(price, cHargaBeli->value())); });
    showProfit(s);
    if (set < TierCount)
        refreshFigures(set + 1);
}

// Profit is measured against the average cost in cHargaPokok, whereas the mark-up is based on
// cHargaBeli; the two can differ, as the average cost can be loaded or typed on its own. The
// margin is worked out from that profit and the price.
void TfrmTambahMasterBarang3::showProfit(const PriceSet &s)
{
    const Money price = s.price->value();
    const Money cost = cHargaPokok->value();
    s.profit->setComputed([&] { return itempricing::profit(price, cost); });
    s.margin->setComputed(
        [&] { return Money::fromDouble(itempricing::margin(itempricing::profit(price, cost), price)); });
}

// changedTier is a tier number counted from 1 when it comes from priceChanged(). A change of cost
// or quantity passes 0, and OpenForEdit() passes TierCount after loading. The figures now on
// screen are read first and handed to recomputeFigures() as its starting point.
void TfrmTambahMasterBarang3::refreshFigures(int changedTier)
{
    std::array<Money, TierCount> prices;
    std::array<int, TierCount> minQty;
    itempricing::Figures figures;
    for (int i = 0; i < TierCount; ++i) {
        prices[i] = cHargaJual[i]->value();
        minQty[i] = itempricing::wholeNumber(cMin[i]->value());
        figures[i] = {EsLaba[i]->value(), cHemat[i]->value(), HR[i]->value()};
    }
    try {
        figures = itempricing::recomputeFigures(prices, cHargaPokok->value(), minQty, changedTier, figures);
    } catch (const MoneyRangeError &) {
        // Figures beyond any amount: shown as such; nothing stores them, so the save goes on.
        for (int i = 0; i < TierCount; ++i) {
            EsLaba[i]->showTooLarge();
            if (i > 0) {
                cHemat[i]->showTooLarge();
                HR[i]->showTooLarge();
            }
        }
        return;
    }
    // The first tier has no earlier tier to save against, so its two saving boxes are left alone,
    // here and in the branch above.
    for (int i = 0; i < TierCount; ++i) {
        EsLaba[i]->setValue(figures[i].estimatedProfit);
        if (i > 0) {
            cHemat[i]->setValue(figures[i].savingPrevious);
            HR[i]->setValue(figures[i].savingBasic);
        }
    }
}

// While an item is added, its average cost and net price follow the purchase price and the first
// maximum is set to 1000; an edited item keeps its own values. A changed cHargaPokok runs
// costChanged() in turn, and a changed maximum runs maxQtyChanged().
void TfrmTambahMasterBarang3::purchaseChanged()
{
    if (m_quiet)
        return;
    const Money purchase = cHargaBeli->value();
    if (!isEditMode()) {
        cHargaNetto->setValue(purchase);
        cHargaPokok->setValue(purchase);
        cMax[0]->setValue(Money::fromRupiah(1000));
    }
    // A mark-up of 0 counts as not given: a price of 5,000 beside it stays, instead of being
    // worked out anew from 0 %. percentChanged() also leaves the prices alone unless the mark-up
    // leads.
    const auto sets = priceSets();
    for (int s = 0; s < int(sets.size()); ++s)
        if (sets[s].percent->value() > Money())
            percentChanged(s);
    cKalkPerPcsPpn->setComputed(
        [this] { return itempricing::calculatorWithTax(cKalkPerPcs->value(), percentOf(cKalkPpn)); });
}

// percentChanged() works from cHargaBeli, so the direct effect of a new average cost is on profit,
// margin and the tier figures rather than on the price.
void TfrmTambahMasterBarang3::costChanged()
{
    if (m_quiet)
        return;
    const auto sets = priceSets();
    for (int s = 0; s < int(sets.size()); ++s) {
        if (sets[s].percent->value() > Money())
            percentChanged(s);
        // The profit follows the cost even where the price stays.
        showProfit(sets[s]);
    }
    refreshFigures(0);
}

// The argument is an array index. The range is cut to the tiers whose minimum is computed: 0
// refreshes minimum 1, 2 refreshes minimums 2 and 3, and 3 refreshes just 3. The figures come last
// because they take the minimum quantities as input.
void TfrmTambahMasterBarang3::maxQtyChanged(int tier)
{
    if (m_quiet)
        return;
    // The Min Qty of this tier and of the next follow the maximum they start from.
    for (int i = std::max(tier, 1); i <= std::min(tier + 1, TierCount - 1); ++i)
        showMinQty(i);
    refreshFigures(0);
}

// Needs an index of 1 or more, because it reads the maximum of the tier before. tierMinQty() takes
// the tier number counted from 1, hence the + 1.
void TfrmTambahMasterBarang3::showMinQty(int tier)
{
    cMin[tier]->setValue(Money::fromRupiah(itempricing::tierMinQty(
        tier + 1, itempricing::wholeNumber(cMax[tier - 1]->value()), itempricing::wholeNumber(cMax[tier]->value()))));
}

// Needs an index of 1 or more. A maximum of 0 passes whatever stands before it; another value has
// to exceed the previous maximum. After a maximum of 10, both 8 and 10 are refused and 11 passes.
// A refusal shows the message first and then puts the focus back on the box.
bool TfrmTambahMasterBarang3::checkMaxOrder(int tier)
{
    const int max = itempricing::wholeNumber(cMax[tier]->value());
    if (max == 0 || max > itempricing::wholeNumber(cMax[tier - 1]->value()))
        return true;
    seams::messages().show(itempricing::maxQtyOrderMessage(tier + 1), QStringLiteral("Error"), MsgIcon::Error);
    ui::focusField(cMax[tier]);
    return false;
}

void TfrmTambahMasterBarang3::calculatorChanged()
{
    if (m_quiet)
        return;
    // The order of the steps matters, since each reads the box that the one before has written:
    // first the total, then the price per piece, then that price with tax. The tax rate is read
    // once and used at both ends.
    const double tax = percentOf(cKalkPpn);
    cKalkTotal->setComputed([&] { return itempricing::calculatorTotal(cKalkTotalPpn->value(), tax); });
    cKalkPerPcs->setComputed(
        [this] { return itempricing::calculatorPerPiece(cKalkTotal->value(), cKalkIsi->value().toDouble()); });
    cKalkPerPcsPpn->setComputed([&] { return itempricing::calculatorWithTax(cKalkPerPcs->value(), tax); });
}

void TfrmTambahMasterBarang3::kindChanged()
{
    lblNama->setText(rbJasa->isChecked() ? QStringLiteral("Nama Jasa") : QStringLiteral("Nama Barang"));
}

// Does three jobs before the watched field handles the event: it notes which side of a price set
// is being typed, checks the item code on Enter, and checks the order of the maximums when a
// quantity box loses the focus.
bool TfrmTambahMasterBarang3::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // Because the filter runs ahead of the field, PriceTyped is already right when the key
        // leads to valueChanged. One flag serves all six sets: a key in a price box makes prices
        // lead everywhere, a key in a mark-up box makes mark-ups lead. Keys in other fields leave
        // it as it is.
        const auto sets = priceSets();
        for (const PriceSet &s : sets) {
            if (watched == s.price)
                PriceTyped = 1;
            else if (watched == s.percent)
                PriceTyped = 0;
        }
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == edtKode && (key == Qt::Key_Return || key == Qt::Key_Enter) && chkCekKode->isChecked()) {
            codeCheck();
            if (btnEditKode->isEnabled())
                return true;   // the code is taken: the focus stays on it
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Switching to another window or opening a menu over the box does not count as leaving it,
        // so these two reasons start no check.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Putting the focus back on a refused box leaves another one, whose check would put it
        // back in turn without end: one check at a time.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_checkingOrder) {
            // The flag goes back to its old value when this block is left, by whatever way.
            // Meanwhile the message and the refocusing in checkMaxOrder() can send further
            // FocusOut events through this filter, which then pass without a check.
            const QScopedValueRollback checking(m_checkingOrder, true);
            for (int i = 1; i < TierCount; ++i)
                if (watched == cMax[i] || watched == cMin[i])
                    checkMaxOrder(i);
        }
    }
    return TfrmTambahMaster::eventFilter(watched, event);
}

// Looks up the typed code and leaves the result in btnEditKode, where enabled means that the code
// exists. A database error is shown and leaves the button as it was.
void TfrmTambahMasterBarang3::codeCheck()
{
    bool taken = false;
    try {
        taken = ItemRecord().codeTaken(edtKode->text());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    if (!taken) {
        btnEditKode->setEnabled(false);
        return;
    }
    MessageText = QStringLiteral("Kode Barang sudah ada");
    ShowInfo();
    edtKode->setFocus();
    Q_EMIT codeFound(edtKode->text());
    btnEditKode->setEnabled(true);
}

void TfrmTambahMasterBarang3::btnEditKodeClick()
{
    // The signal carries no code; a listener has received it from codeFound() at the time of the
    // check. The button then stays disabled until another check finds a taken code.
    Q_EMIT editExistingRequested();
    btnEditKode->setEnabled(false);
}

// --- Lookups ------------------------------------------------------------------------------------

int TfrmTambahMasterBarang3::lookupId(const QComboBox *lookup)
{
    // 0 stands for "nothing chosen", here as in chooseId(), so no row of a lookup may use 0 as its
    // id.
    return lookup->currentIndex() < 0 ? 0 : lookup->currentData().toInt();
}

void TfrmTambahMasterBarang3::chooseId(QComboBox *lookup, int id)
{
    const QSignalBlocker block(lookup);
    // For an id without a row findData() returns -1, which also leaves the box without a choice;
    // the rows therefore have to be loaded first. As the signals are blocked, a caller that needs
    // the effects of a change has to start them.
    lookup->setCurrentIndex(id == 0 ? -1 : lookup->findData(id));
}

void TfrmTambahMasterBarang3::OpenLookups()
{
    // Can be run again on a filled form, since fillLookup() keeps the choices. Each query is
    // finished before its box is cleared, so after a database error the boxes not reached yet keep
    // their old rows.
    try {
        const ItemRecord record;
        fillLookup(dblkcbbSupplier, record.lookupRows(ItemLookup::Suppliers), [](const QSqlRecord &r) {
            return r.value(QStringLiteral("nama")).toString() + QStringLiteral("  -  ")
                   + r.value(QStringLiteral("kode")).toString();
        });
        // The category box and the category grid show the same rows.
        const QList<QSqlRecord> categories = record.lookupRows(ItemLookup::Categories);
        fillLookup(dblkcbbKategori, categories, field("namakategori"));
        qryKategori->setRows(categories);
        fillLookup(dblkcbb1, record.lookupRows(ItemLookup::Divisions), field("namadivisi"));
        fillLookup(dblkcbb2, record.lookupRows(ItemLookup::Departments), field("namadepartemen"));
        // Comes last because it depends on the category that fillLookup() has just restored. The
        // sub-category chosen before survives if it is among the rows of that category.
        fillSubCategories(lookupId(dblkcbbKategori), false);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

// The rows go to the grid in both cases, but to the box dblkcbb3 just when all is false. Listing
// everything in the grid thus leaves the sub-category chosen for the item alone.
void TfrmTambahMasterBarang3::fillSubCategories(int idkategori, bool all)
{
    try {
        const QList<QSqlRecord> rows = ItemRecord().subCategoryRows(idkategori, all);
        qrySubKategori->setRows(rows);
        if (!all)
            fillLookup(dblkcbb3, rows, field("namasubkategori"));
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void TfrmTambahMasterBarang3::categoryChanged() { fillSubCategories(lookupId(dblkcbbKategori), false); }

// Opens a picker by its class name and returns the chosen id. The result is 0 when the name yields
// no dialog, when the user cancels or when no row is current; the callers then change nothing.
int TfrmTambahMasterBarang3::pickWith(const QString &className, const QString &searchKind)
{
    QWidget *w = windows::create(className, this);
    // The cast gives null both for a missing window and for one that is not a dialog, and deleting
    // a null pointer does nothing, so one branch covers both.
    auto *dialog = qobject_cast<QDialog *>(w);
    if (!dialog) {
        delete w;
        return 0;
    }
    // The concrete class is not known here, so the value is passed as a Qt property. It has to be
    // set before exec(), which does not return until the dialog closes.
    if (!searchKind.isEmpty())
        dialog->setProperty("SearchKind", searchKind);
    int id = 0;
    if (dialog->exec() == QDialog::Accepted) {
        // The picker names its choice, or its grid's current row holds it in the first column.
        const QVariant named = dialog->property("SelectedId");
        if (named.isValid()) {
            id = named.toInt();
        } else if (auto *grid = dialog->findChild<QAbstractItemView *>()) {
            const QModelIndex current = grid->currentIndex();
            if (current.isValid())
                id = grid->model()->index(current.row(), 0).data(Qt::EditRole).toInt();
        }
    }
    // Created with this form as parent, the dialog would otherwise stay in memory until the form
    // itself is destroyed.
    delete dialog;
    return id;
}

void TfrmTambahMasterBarang3::btnCariSupplierClick()
{
    const int id = pickWith(QStringLiteral("TfrmCari"), QStringLiteral("Supplier"));
    if (id == 0)
        return;
    // The lists are read again before the choice is made: the picker may name a row they do not
    // hold yet, and chooseId() would then leave the box empty.
    OpenLookups();
    chooseId(dblkcbbSupplier, id);
}

void TfrmTambahMasterBarang3::btnCariKategoriClick()
{
    const int id = pickWith(QStringLiteral("TfrmCariKat"), QString());
    if (id == 0)
        return;
    OpenLookups();
    chooseId(dblkcbbKategori, id);
    // Has to be called by hand, as chooseId() blocks the signals; without it the sub-categories
    // shown would still be those of the category chosen before.
    categoryChanged();
}

// Opens a grouping dialog with mode, record id and caption set, and tells whether something was
// saved in it. An empty code or name leaves the dialog's own field as it is. If the class name
// yields no TfrmTambahMaster, the result is false, the same as for no save.
bool TfrmTambahMasterBarang3::runGroupingDialog(const QString &className, const QString &mode, const QString &caption,
                                                const QString &recordId, const QString &code, const QString &name)
{
    QWidget *w = windows::create(className, this);
    auto *dialog = qobject_cast<TfrmTambahMaster *>(w);
    if (!dialog) {
        delete w;
        return false;
    }
    dialog->Mode = mode;
    dialog->RecordId = recordId;
    dialog->setWindowTitle(caption);
    // Opened from the item dialog: the grouping dialogs close after a save, and a new
    // sub-category belongs to the category chosen here.
    dialog->setProperty("OpenedFrom", QStringLiteral("Barang"));
    dialog->setProperty("IdKategori", lookupId(dblkcbbKategori));
    if (auto *e = dialog->findChild<TSadrimoEdit *>(QStringLiteral("edtKode")); e && !code.isEmpty())
        e->setText(code);
    if (auto *e = dialog->findChild<TSadrimoEdit *>(QStringLiteral("edtNama")); e && !name.isEmpty())
        e->setText(name);
    dialog->exec();
    // The number of saves is asked instead of the result of exec(), so a save followed by a cancel
    // still counts. It has to be read before the dialog is deleted.
    const bool saved = dialog->savedCount() > 0;
    delete dialog;
    return saved;
}

void TfrmTambahMasterBarang3::btnTambahDepartemenClick()
{
    // After a save the lists are read again. The new department is then offered, but the earlier
    // choice stays.
    if (runGroupingDialog(QStringLiteral("TfrmTambahMasterDepartemen"), QStringLiteral("Tambah"),
                          QStringLiteral("Tambah Departemen"), QString(), QString(), QString()))
        OpenLookups();
}

void TfrmTambahMasterBarang3::SubKategoriTambahClick()
{
    // categoryChanged() reads the sub-categories again for the chosen category, which also brings
    // the grid back from a full list made by SubKategoriRefreshAllClick().
    if (runGroupingDialog(QStringLiteral("TfrmTambahMasterKategori2"), QStringLiteral("Tambah"),
                          QStringLiteral("Tambah Master Sub Kategori"), QString(), QString(), QString()))
        categoryChanged();
}

void TfrmTambahMasterBarang3::SubKategoriEditClick()
{
    // Nothing happens without a current row. The row's idsubkategori goes along as record id, its
    // code and name as the texts to start from; a row without a code starts with "01".
    const QModelIndex current = grdSubKategori->currentIndex();
    if (!current.isValid())
        return;
    const QSqlRecord row = qrySubKategori->record(current.row());
    QString code = row.value(QStringLiteral("kdsub")).toString();
    if (code.isEmpty())
        code = QStringLiteral("01");
    if (runGroupingDialog(QStringLiteral("TfrmTambahMasterKategori2"), QStringLiteral("Edit"),
                          QStringLiteral("Edit Master Sub Kategori"), row.value(QStringLiteral("idsubkategori")).toString(),
                          code, row.value(QStringLiteral("namasubkategori")).toString()))
        categoryChanged();
}

void TfrmTambahMasterBarang3::SubKategoriRefreshAllClick() { fillSubCategories(0, true); }

void TfrmTambahMasterBarang3::btnCekStokClick()
{
    TfrmCariBrgStok stock(this);
    stock.exec();
}

void TfrmTambahMasterBarang3::btn7Click()
{
    // A new count of its own: the window takes nothing from the item being edited.
    openers::runFrom(this, StockCountWindow, btn7->text());
}

void TfrmTambahMasterBarang3::FormShow()
{
    // The lookups are filled before the width is measured, as their texts can widen the boxes. The
    // wide arrangement is then restored first, so that the size hint is that of the wide form even
    // if an earlier showing had made it narrow.
    TfrmTambahMaster::FormShow();
    OpenLookups();
    // Six price columns beside the data column want a wide screen; on a narrower one the two
    // customer levels go below the tiers rather than the form scrolling sideways.
    arrange(false);
    if (const QScreen *s = screen()) {
        // The difference is 0 while the window has no frame yet, and 8 pixels are assumed then. On
        // a screen with 1366 pixels available, a hint of 1358 gives exactly 1366 and stays wide,
        // while 1359 goes narrow.
        const int frame = frameGeometry().width() - geometry().width();
        arrange(sizeHint().width() + (frame > 0 ? frame : 8) > s->availableGeometry().width());
    }
    ui::fitToScreen(this);
}

// --- Opening ------------------------------------------------------------------------------------

void TfrmTambahMasterBarang3::OpenForAdd(const QString &callerKind, const QString &extraFlagColumn,
                                         const QString &extraFlagValue)
{
    // Caller kind and extra flag are kept for btnSimpanClick(): the kind "Master" makes it send
    // itemListRefresh(), and the flag column with its value goes along with the item. The fields
    // are not touched, so the defaults set while building stand.
    setWindowTitle(QStringLiteral("Tambah Master Barang & Jasa"));
    Mode = QStringLiteral("Tambah");
    CallerKind = callerKind;
    ExtraFlagColumn = extraFlagColumn;
    ExtraFlagValue = extraFlagValue;
    grpCekKode->show();
    OpenLookups();
}

bool TfrmTambahMasterBarang3::OpenForEdit(int idbarang, const QString &callerKind)
{
    // The database is read into locals before the form is changed, so a missing item or a failed
    // query returns false with the fields as they were.
    std::optional<Item> item;
    QList<PriceRow> tiers;
    QString promo;
    try {
        const ItemRecord record;
        item = record.item(idbarang);
        if (!item)
            return false;
        tiers = record.tierRows(idbarang, item->kode);
        promo = record.promoText(idbarang);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return false;
    }
    setWindowTitle(QStringLiteral("Edit Master Barang & Jasa "));
    Mode = QStringLiteral("Edit");
    CallerKind = callerKind;
    RecordId = QString::number(idbarang);
    OnlineId = item->id_online;
    // For goods the stored price leads: a later change of the purchase price leaves the prices
    // alone until a key is pressed in a mark-up box.
    if (!item->isService())
        PriceTyped = 1;
    // Has to come before loadItem(), which selects rows in these lists by id.
    OpenLookups();

    // With the rules running, each value set below would recompute others, and stored amounts
    // could be overwritten while the rest is still being loaded.
    m_quiet = true;
    loadItem(*item);
    for (int i = 0; i < TierCount; ++i) {
        // An item may have fewer price rows than the form has tiers. With two rows, the third and
        // fourth tier are set to zero and an empty gift text, so nothing from an earlier state
        // remains.
        const bool has = i < tiers.size();
        const PriceRow row = has ? tiers.at(i) : PriceRow();
        cHargaJual[i]->setValue(has ? row.hargajual1 : Money());
        cMax[i]->setValue(Money::fromRupiah(has ? row.jumlah2 : 0));
        P[i]->setComputed([&] { return Money::fromDouble(has ? row.markup : 0); });
        JmlPoint[i]->setValue(Money::fromRupiah(has ? row.point : 0));
        NPoin[i]->setValue(has ? row.nilaipoint : Money());
        Voucher[i]->setValue(has ? row.voucher : Money());
        Kethadiah[i]->setText(has ? row.hadiah : QString());
    }
    // The first tier's price as it was loaded, handed to the save together with the new prices;
    // zero if the item has no price row.
    OldPrice = tiers.isEmpty() ? Money() : tiers.first().hargajual1;
    mmo1->setPlainText(promo);
    m_quiet = false;

    // The figures of what was loaded.
    for (int i = 1; i < TierCount; ++i)
        showMinQty(i);
    // Were the price to lead here, priceChanged() would replace each stored mark-up with one
    // worked out from the price. With 2 it just fills in profit, margin and the tier figures, and
    // the old direction is restored afterwards.
    const int typed = PriceTyped;
    PriceTyped = 2;   // neither follows the other while the figures are refreshed
    const auto sets = priceSets();
    for (int s = 0; s < int(sets.size()); ++s)
        priceChanged(s);
    PriceTyped = typed;
    refreshFigures(TierCount);
    return true;
}

void TfrmTambahMasterBarang3::loadItem(const Item &i)
{
    (i.isService() ? rbJasa : rbBarang)->setChecked(true);
    // These assignments rely on the caller having set m_quiet; otherwise the purchase price, the
    // cost and the prices would start the rules one after another.
    edtKode->setText(i.kode);
    edtNama->setText(i.namabarang);
    cbb1->setCurrentText(i.satuan);
    cStokMin->setValue(Money::fromRupiah(i.stokmin));
    edtkodeplu->setText(i.kodeplu);
    // A last purchase price of 0 or less is shown as 1.
    cHargaBeli->setValue(i.hpokok > Money() ? i.hpokok : Money::fromRupiah(1));
    // The names run crosswise: hpokok is shown in cHargaBeli and hbeli in cHargaPokok. readItem()
    // stores them back by the same pairing, so the two methods have to be changed together.
    cHargaPokok->setValue(i.hbeli);
    cHargaNetto->setValue(i.hbelippn);
    chooseId(dblkcbbSupplier, i.idsupplierutama);
    cHrgpel1->setValue(i.hjualplga);
    cHrgpel2->setValue(i.hjualplgb);
    // With m_quiet set, the percentage does not recompute the rupiah amount, so the stored amount
    // set next stands even if the two do not match.
    cdiskon->setComputed([&] { return Money::fromDouble(i.diskonpromo); });
    cdiskonrp->setValue(i.diskonpromorp);
    cbb2->setCurrentText(i.non_cukai_ppn);
    chk3->setChecked(i.konsi);
    cPPnpct->setComputed([&] { return Money::fromDouble(i.ppnpct); });
    cPPnrp->setValue(i.ppnrp);
    chk1->setChecked(i.pecah);
    chk2->setChecked(i.pecahtidakaktif);
    chk4->setChecked(i.pkp);
    chooseId(dblkcbbKategori, i.idkategori);
    chooseId(dblkcbb1, i.iddivisi);
    chooseId(dblkcbb2, i.iddepartemen);
    // The sub-category box has to hold the rows of this category before one of them can be chosen
    // by id.
    fillSubCategories(i.idkategori, false);
    chooseId(dblkcbb3, i.idsubkategori);
}

// --- Save ---------------------------------------------------------------------------------------

itempricing::ItemEntry TfrmTambahMasterBarang3::readEntry() const
{
    // Gathers what checkEntry() judges. The tiers collected here are also the ones
    // btnSimpanClick() turns into price rows, so the prices saved are those that were checked. A
    // lookup without a choice goes in as 0.
    itempricing::ItemEntry e;
    e.service = rbJasa->isChecked();
    e.code = edtKode->text();
    e.name = edtNama->text();
    e.categoryId = lookupId(dblkcbbKategori);
    e.supplierId = lookupId(dblkcbbSupplier);
    e.purchase = cHargaBeli->value();
    e.averageCost = cHargaPokok->value();
    for (int i = 0; i < TierCount; ++i) {
        itempricing::TierInput &t = e.tiers[i];
        t.price = cHargaJual[i]->value();
        t.maxQty = itempricing::wholeNumber(cMax[i]->value());
        t.markup = percentOf(P[i]);
        t.points = JmlPoint[i]->value().toDouble();
        t.pointValue = NPoin[i]->value();
        t.voucher = Voucher[i]->value();
        t.gift = Kethadiah[i]->text();
    }
    return e;
}

Item TfrmTambahMasterBarang3::readItem() const
{
    // The counterpart of loadItem(): a field added to one belongs in the other as well, or an edit
    // would not carry its value through. A new item goes out with id 0.
    Item i;
    i.idbarang = isEditMode() ? RecordId.toInt() : 0;
    i.kode = edtKode->text();
    i.namabarang = edtNama->text();
    i.kodeplu = edtkodeplu->text();
    i.satuan = cbb1->currentText();
    i.jenis = rbJasa->isChecked() ? QStringLiteral("Jasa") : QStringLiteral("Barang");
    i.non_cukai_ppn = cbb2->currentText();
    i.tglinputbrg = seams::clock().today();
    i.stokmin = itempricing::wholeNumber(cStokMin->value());
    i.hpokok = cHargaBeli->value();
    i.hbeli = cHargaPokok->value();
    // An edited item stores the last purchase price as the price including tax.
    i.hbelippn = isEditMode() ? i.hpokok : cHargaNetto->value();
    // Both columns take the first tier's price. The full set of tiers travels apart from the item,
    // as the price rows made in btnSimpanClick().
    i.hjual = i.hjual2 = cHargaJual[0]->value();
    i.hjualplga = cHrgpel1->value();
    i.hjualplgb = cHrgpel2->value();
    i.diskonpromo = percentOf(cdiskon);
    i.diskonpromorp = cdiskonrp->value();
    i.ppnpct = percentOf(cPPnpct);
    i.ppnrp = cPPnrp->value();
    i.idsupplierutama = lookupId(dblkcbbSupplier);
    i.idkategori = lookupId(dblkcbbKategori);
    i.iddivisi = lookupId(dblkcbb1);
    i.iddepartemen = lookupId(dblkcbb2);
    i.idsubkategori = lookupId(dblkcbb3);
    i.konsi = chk3->isChecked();
    i.pecah = chk1->isChecked();
    i.pecahtidakaktif = chk2->isChecked();
    i.pkp = chk4->isChecked();
    i.id_online = OnlineId;
    return i;
}

void TfrmTambahMasterBarang3::btnSimpanClick()
{
    // An amount too large to store is named before any check reads it as 0.
    if (refuseTooLarge(this))
        return;
    const itempricing::ItemEntry entry = readEntry();
    // The fault names its field by object name. One kind is shown through refuse(), the other
    // through refuseWithInfo() with the widget looked up by that name; either way the method ends
    // before anything is saved.
    if (const std::optional<itempricing::EntryFault> fault = itempricing::checkEntry(entry)) {
        if (fault->errorBox)
            refuse(this, fault->message, Pesan, MsgIcon::Error, fault->field);
        else
            refuseWithInfo(fault->message, findChild<QWidget *>(fault->field));
        return;
    }

    const ItemRecord record;
    // The common ending after a save and after a refusal for a taken code or name. It asks the
    // item list to refresh with the given text, and moves the focus to the code box if that is
    // empty, as it is once a new item has been saved and the form cleared.
    const auto finish = [this](const QString &text, bool byName) {
        if (CallerKind == QLatin1String("Master"))
            Q_EMIT itemListRefresh(text, byName);
        if (edtKode->text().isEmpty())
            edtKode->setFocus();
    };

    ItemSave item;
    item.item = readItem();
    item.tiers = itempricing::tierRows(entry.tiers);
    item.promo = mmo1->toPlainText();
    item.onlineId = OnlineId;
    item.extraFlagColumn = ExtraFlagColumn;
    // The flag arrives as text: "True" in upper or lower case counts as set, other text, including
    // none, as not set.
    item.extraFlagValue = ExtraFlagValue.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    item.oldPrice = OldPrice;
    item.operatorId = OperatorId;
    item.day = seams::clock().today();
    // Taken from the item and not from edtKode later on, because clearQuietly() empties that box
    // before finish() is called.
    const QString savedCode = item.item.kode;
    const SaveResult result = record.save(ui::contextOf(this).session, item);
    const bool ok = showSaved(result);
    // For a taken code or name the list is refreshed with the text that clashed, and the second
    // argument tells whether it is the name. A field name other than that of edtNama counts as the
    // code. Returning here keeps the entry on screen to be changed.
    if (result.refusedAsTaken()) {
        TSadrimoEdit *field = result.field == edtNama->objectName() ? edtNama : edtKode;
        return finish(field->text(), field == edtNama);
    }
    // After a new item RecordId holds its id and the form is emptied for the next one. An edited
    // item is not cleared.
    if (ok && !isEditMode()) {
        RecordId = result.id.toString();
        clearQuietly();
    }
    finish(savedCode, false);
}

void TfrmTambahMasterBarang3::clearQuietly()
{
    // Emptying the fields with the rules on would fill some of them again: a changed purchase
    // price, for example, would set the first maximum to 1000.
    m_quiet = true;
    ClearInputs();
    mmo1->clear();
    // The next item starts from the defaults the dialog opened with, not from empty boxes:
    // an item saved without its unit or tax class would go out so on every receipt.
    cbb1->setCurrentText(QStringLiteral("Pcs"));
    cbb2->setCurrentText(QStringLiteral("PPn"));
    cKalkPpn->setValue(Money::fromRupiah(11));
    m_quiet = false;
}

void TfrmTambahMasterBarang3::btnBatalClick()
{
    // Cancelling an edit is left to the base class. While adding, the button just empties the form
    // for a fresh entry.
    if (isEditMode()) {
        TfrmTambahMaster::btnBatalClick();
        return;
    }
    clearQuietly();
}
