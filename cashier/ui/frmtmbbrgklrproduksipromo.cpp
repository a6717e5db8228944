/*
 * Entry window for a supplier's purchase promotion, built around a grid whose rows live in
 * PromoLinesModel. A typed code leaves the model as a signal, takeCode looks the item up and puts
 * the changed rows back with setLines; a typed quantity is stored by the model itself. Both ways
 * end in a model signal that makes showSums recompute the minimum purchase and profit. The
 * estimate, the printed notice and the save read the same rows, and NewEntry puts the grid back to
 * empty rows after a save, a cancel, a show or a close.
 */
#include "cashier/ui/frmtmbbrgklrproduksipromo.h"

#include "shell/ui/dateedits.h"

#include "masters/core/partylogic.h"
#include "cashier/ui/cashierwidgets.h"
#include "masters/ui/frmcaribrggrs.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/core/session.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frmcari.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"
#include "schema/sqlexec.h"
#include "shell/ui/windowcontext.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

using namespace supplierpromo;

namespace {

QString amountText(Money m) { return m.toDisplay(0); }

} // namespace

// ---- The item rows ---------------------------------------------------------------------------

void PromoLinesModel::setLines(const QList<PromoLine> &lines)
{
    // The reset makes the view forget its current cell, so callers that want the cursor somewhere
    // set it again afterwards. It also sends modelReset, on which the window refreshes its sums.
    beginResetModel();
    m_lines = lines;
    endResetModel();
}

int PromoLinesModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }

int PromoLinesModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant PromoLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The titles stand in the order of the Column enum, thirteen for a ColumnCount of 13. A column
    // added to the enum needs its title at the same place, or the headings after it shift.
    static const QStringList titles{QStringLiteral("No"),         QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang"),
                                    QStringLiteral("Qty Stok"),   QStringLiteral("Qty Jual"),    QStringLiteral("Kategori Barang"),
                                    QStringLiteral("Satuan"),     QStringLiteral("Harga Beli"),  QStringLiteral("Harga Jual"),
                                    QStringLiteral("Total Jual"), QStringLiteral("Laba"),        QStringLiteral("Laba Total"),
                                    QStringLiteral("Laba Min Item")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles.size())
        return titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant PromoLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const PromoLine &l = m_lines.at(index.row());
    // Quantities and amounts, from Ball to the last column, are aligned right; Jenis and Satuan
    // lie in that range but hold text.
    if (role == Qt::TextAlignmentRole && index.column() >= Ball && index.column() != Jenis && index.column() != Satuan)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (index.column() == No) {
        if (role == Qt::BackgroundRole)
            return QColor(Qt::lightGray);
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (index.column() == No)
        return index.row() + 1;
    // The code comes before the hasItem test, so it is returned for an empty row as well; the
    // columns below stay blank until the row has an item.
    if (index.column() == KdBarang)
        return l.kode;
    if (!l.hasItem())
        return {};
    switch (index.column()) {
    case NamaBarang: return l.nama;
    case Ball: return l.stok;
    case Pc: return l.qty;
    case Jenis: return l.jenis;
    case Satuan: return l.satuan;
    case HrgBeli: return amountText(l.hrgBeli);
    // An item may have no sale price. The cells that depend on it then stay blank, so a missing
    // price can't be read as a price of 0.
    case HrgJual: return l.hrgJual ? QVariant(amountText(*l.hrgJual)) : QVariant();
    case HrgJualTotal: return l.hrgJual ? QVariant(amountText(l.totalJual())) : QVariant();
    case Laba: return l.hrgJual ? QVariant(amountText(l.laba())) : QVariant();
    case LabaTotal: return l.hrgJual ? QVariant(amountText(l.labaTotal())) : QVariant();
    case LabaMinItem: return amountText(l.labaMinItem);
    default: return {};
    }
}

Qt::ItemFlags PromoLinesModel::flags(const QModelIndex &index) const
{
    // A quantity needs an item to belong to, so Pc opens for editing on filled rows, while the
    // code can be typed on any row.
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == KdBarang || (index.column() == Pc && m_lines.at(index.row()).hasItem()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool PromoLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // The code isn't stored here. The signal leads to takeCode, which may replace all rows through
    // setLines, so nothing after the emit may rely on the index or on a row reference. An empty or
    // unchanged code is accepted without a lookup; otherwise leaving the editor untouched would
    // enter the item once more.
    if (index.column() == KdBarang) {
        const QString code = value.toString().trimmed();
        if (!code.isEmpty() && code != m_lines.at(index.row()).kode)
            Q_EMIT codeTyped(index.row(), code);
        return true;
    }
    // Text that isn't a number is turned down silently and the old quantity stays. With 5 in the
    // cell, typing -1 also leaves 5 but sends quantityRefused(true), which shows the notice and
    // disables Simpan; typing 3 next stores 3 and sends false, which undoes both. 0 is accepted.
    if (index.column() == Pc) {
        const std::optional<double> typed = parseNumber(value.toString());
        if (!typed)
            return false;
        const double qty = *typed;
        if (qty < 0) {
            Q_EMIT quantityRefused(true);
            return false;
        }
        m_lines[index.row()].qty = qty;
        // The whole row is announced, since totals in other columns depend on the quantity.
        Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
        Q_EMIT quantityRefused(false);
        return true;
    }
    return false;
}

// ---- The window ------------------------------------------------------------------------------

TfrmTmbBrgKlrProduksiPromo::TfrmTmbBrgKlrProduksiPromo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTmbBrgKlrProduksiPromo"));
    resize(1000, 640);
    auto *main = new QVBoxLayout(this);

    auto *header = new QHBoxLayout;
    auto *dates = new QFormLayout;
    dtp1 = new ui::DateBox(this);
    dtp1->setObjectName(QStringLiteral("dtp1"));
    ui::indonesianDates(dtp1, QStringLiteral("dd/MM/yyyy"));
    dtp1->setCalendarPopup(true);
    edtBulan = cashierwidgets::readOnlyField(this, "edtBulan");
    edtTahun = cashierwidgets::readOnlyField(this, "edtTahun");
    edtNoBukti = cashierwidgets::readOnlyField(this, "edtNoBukti");
    dates->addRow(QStringLiteral("Tanggal"), dtp1);
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Bulan"), this));
    period->addWidget(edtBulan);
    period->addWidget(new QLabel(QStringLiteral("Tahun"), this));
    period->addWidget(edtTahun);
    dates->addRow(period);
    dates->addRow(QStringLiteral("No Bukti"), edtNoBukti);
    header->addLayout(dates);

    auto *promo = new QGroupBox(QStringLiteral("Nama Promosi"), this);
    auto *promoForm = new QFormLayout(promo);
    edtKode = formwidgets::textEdit(promo, "edtKode", 25);
    edtNama = formwidgets::textEdit(promo, "edtNama", 35);
    promoForm->addRow(QStringLiteral("Kode Promo"), edtKode);
    promoForm->addRow(QStringLiteral("Nama Promo"), edtNama);
    header->addWidget(promo);

    auto *supplier = new QGroupBox(QStringLiteral("Supplier Utama"), this);
    auto *supplierRow = new QHBoxLayout(supplier);
    dblkcbbSupplier = new QComboBox(supplier);
    dblkcbbSupplier->setObjectName(QStringLiteral("dblkcbbSupplier"));
    dblkcbbSupplier->setMinimumWidth(220);
    btnCariSupplier = new QPushButton(QStringLiteral("..."), supplier);
    btnCariSupplier->setObjectName(QStringLiteral("btnCariSupplier"));
    supplierRow->addWidget(dblkcbbSupplier, 1);
    supplierRow->addWidget(btnCariSupplier);
    header->addWidget(supplier);
    main->addLayout(header);

    lblNotice = new QLabel(QStringLiteral("Jml Fisik tidak boleh lebih kecil dari Nol !!!"), this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblNotice->hide();
    main->addWidget(lblNotice);

    tblJualTemp = new PromoLinesModel(this);
    tblJualTemp->setObjectName(QStringLiteral("tblJualTemp"));
    GridJual = new QTableView(this);
    GridJual->setObjectName(QStringLiteral("GridJual"));
    GridJual->setModel(tblJualTemp);
    ui::keepTitlesWhole(GridJual);
    GridJual->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    GridJual->verticalHeader()->hide();
    // eventFilter handles F2 and Enter ahead of the grid, which would otherwise take F2 as its own
    // edit key.
    GridJual->installEventFilter(this);
    main->addWidget(GridJual, 1);

    auto *footer = new QHBoxLayout;
    auto *amounts = new QFormLayout;
    auto amount = [this](const char *name, bool typed) {
        TSadrimoCurrencyEdit *e = formwidgets::amountEdit(this, name);
        e->setReadOnly(!typed);
        return e;
    };
    edtTotal = amount("edtTotal", true);
    cVoucher = amount("cVoucher", true);
    cMinBelanja = amount("cMinBelanja", false);
    cMinLaba = amount("cMinLaba", false);
    cMinLabaBersih = amount("cMinLabaBersih", false);
    amounts->addRow(QStringLiteral("MInimal Belanja"), edtTotal);
    amounts->addRow(QStringLiteral("Nilai Voucher"), cVoucher);
    auto *computed = new QFormLayout;
    computed->addRow(QStringLiteral("Minimal Belanja 1 Qty"), cMinBelanja);
    computed->addRow(QStringLiteral("Minimal Laba"), cMinLaba);
    computed->addRow(QStringLiteral("Minimal Laba Bersih"), cMinLabaBersih);
    footer->addLayout(amounts);
    footer->addLayout(computed);
    footer->addStretch();
    btn1 = cashierwidgets::button(this, footer, "btn1", QStringLiteral("Hitung Estimasi"));
    btn2 = cashierwidgets::button(this, footer, "btn2", QStringLiteral("Cetak Generic"));
    btnSimpan = cashierwidgets::button(this, footer, "btnSimpan", QStringLiteral("Simpan"));
    btnBatal = cashierwidgets::button(this, footer, "btnBatal", QStringLiteral("Batal"));
    main->addLayout(footer);

    connect(dtp1, &QDateEdit::dateChanged, this, &TfrmTmbBrgKlrProduksiPromo::dtp1Change);
    connect(btn1, &QPushButton::clicked, this, &TfrmTmbBrgKlrProduksiPromo::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TfrmTmbBrgKlrProduksiPromo::btn2Click);
    connect(btnSimpan, &QPushButton::clicked, this, &TfrmTmbBrgKlrProduksiPromo::btnSimpanClick);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmTmbBrgKlrProduksiPromo::btnBatalClick);
    connect(btnCariSupplier, &QPushButton::clicked, this, &TfrmTmbBrgKlrProduksiPromo::btnCariSupplierClick);
    connect(GridJual, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == PromoLinesModel::KdBarang)
            GridJualEditButtonClick();
    });
    connect(tblJualTemp, &PromoLinesModel::codeTyped, this,
            [this](int row, const QString &code) { takeCode(row, code, false); });
    connect(tblJualTemp, &PromoLinesModel::quantityRefused, this, [this](bool refused) {
        lblNotice->setVisible(refused);
        btnSimpan->setEnabled(!refused);
    });
    // A changed quantity arrives as dataChanged and a replaced list as modelReset, so both are
    // needed to keep the sums current.
    connect(tblJualTemp, &QAbstractItemModel::dataChanged, this, &TfrmTmbBrgKlrProduksiPromo::showSums);
    connect(tblJualTemp, &QAbstractItemModel::modelReset, this, &TfrmTmbBrgKlrProduksiPromo::showSums);

    // The warehouse is read once and then used by the item search and the code lookup. Filling the
    // form comes last, after the connections, so that the reset in NewEntry already reaches
    // showSums.
    if (TDMInventory *dm = TDMInventory::instance())
        m_warehouse = workingWarehouse(dm->db());
    loadSuppliers();
    NewEntry();
}

QVariant TfrmTmbBrgKlrProduksiPromo::idSupplier() const { return dblkcbbSupplier->currentData(); }

void TfrmTmbBrgKlrProduksiPromo::setIdSupplier(const QVariant &id)
{
    // The id is kept besides being selected, because loadSuppliers rebuilds the list at each show
    // and would lose it. An id that isn't in the list gives -1 from findData, which leaves no
    // supplier selected.
    m_pendingSupplier = id;
    dblkcbbSupplier->setCurrentIndex(dblkcbbSupplier->findData(id.toLongLong()));
}

QString TfrmTmbBrgKlrProduksiPromo::title() const
{
    // Every opener uses the window for the supplier promotion, whatever number it passes.
    return QStringLiteral("PROMO BELANJA SUPPLIER");
}

void TfrmTmbBrgKlrProduksiPromo::loadSuppliers()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    dblkcbbSupplier->clear();
    for (const party::SupplierChoice &c : party::supplierChoices(dm->db()))
        dblkcbbSupplier->addItem(c.nama + QStringLiteral(" - ") + c.kode, c.id);
    // Adding to an empty combo box selects its first entry, so the index is set after the filling.
    // Without an id from setIdSupplier the box shows no supplier.
    dblkcbbSupplier->setCurrentIndex(m_pendingSupplier.isValid() ? dblkcbbSupplier->findData(m_pendingSupplier.toLongLong()) : -1);
}

// Starts a new entry with the document number asked for again, EmptyRows blank rows and today's
// date. The supplier, the promotion's code and name and the typed amounts aren't touched here.
void TfrmTmbBrgKlrProduksiPromo::NewEntry()
{
    if (TDMInventory *dm = TDMInventory::instance())
        edtNoBukti->setText(documentNumber(dm->db()));
    tblJualTemp->setLines(QList<PromoLine>(EmptyRows));
    GridJual->setCurrentIndex(tblJualTemp->index(0, PromoLinesModel::KdBarang));
    dtp1->setDate(seams::clock().today());
    // setDate sends dateChanged only when the date differs; the direct call fills the caption,
    // month and year also when the date was already today.
    dtp1Change();
    lblNotice->hide();
    btnSimpan->setEnabled(true);
}

void TfrmTmbBrgKlrProduksiPromo::dtp1Change()
{
    const QDate d = dtp1->date();
    setWindowTitle(caption(title(), d));
    edtBulan->setText(QString::number(d.month()));
    edtTahun->setText(QString::number(d.year()));
}

void TfrmTmbBrgKlrProduksiPromo::showSums()
{
    cMinBelanja->setValue(minimalBelanja1Qty(tblJualTemp->lines()));
    cMinLaba->setValue(minimalLaba(tblJualTemp->lines()));
}

// Shared end of both ways to enter an item: a typed code comes with withSalePrice false, a code
// from the search with true. The rows are changed in a copy and put back as a whole, so the model
// resets once. A lookup that fails or finds nothing leaves the grid as it was.
void TfrmTmbBrgKlrProduksiPromo::takeCode(int row, const QString &code, bool withSalePrice)
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm || row < 0)
        return;
    std::optional<PromoLine> item;
    try {
        item = findItem(dm->db(), m_warehouse, code, withSalePrice);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return;
    }
    if (!item)
        return;
    QList<PromoLine> lines = tblJualTemp->lines();
    // takeItem returns the row it changed. Say the code is entered on row 4: a result of 4 moves
    // the cursor to the quantity of row 4, while a result of 1, where the item was already listed,
    // keeps it on the code of row 4.
    const int changed = takeItem(lines, row, *item);
    tblJualTemp->setLines(lines);
    // A new row goes on to its quantity; one more unit on a listed row leaves the cursor where it was.
    GridJual->setCurrentIndex(changed == row ? tblJualTemp->index(row, PromoLinesModel::Pc)
                                             : tblJualTemp->index(row, PromoLinesModel::KdBarang));
}

void TfrmTmbBrgKlrProduksiPromo::GridJualEditButtonClick()
{
    // With no current cell the item goes to the first row. A cancelled search or an empty code
    // changes nothing.
    const QModelIndex current = GridJual->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    TfrmCariBrgGRS search(this);
    search.setSearchMode(3);
    search.WarehouseId = int(m_warehouse);
    search.openList(itemSearch(m_warehouse));
    if (openers::runModal(&search) != QDialog::Accepted)
        return;
    const QString code = search.selectedCode();
    if (!code.isEmpty())
        takeCode(row, code, true);
}

void TfrmTmbBrgKlrProduksiPromo::btn1Click()
{
    // applyEstimate works on a copy of the rows, and putting the copy back shows what it changed.
    // cMinLabaBersih is set here and nowhere else, so it shows the last estimate until the button
    // is pressed again.
    QList<PromoLine> lines = tblJualTemp->lines();
    const Money bersih = applyEstimate(lines, edtTotal->value(), cVoucher->value());
    tblJualTemp->setLines(lines);
    GridJual->setCurrentIndex(tblJualTemp->index(0, PromoLinesModel::KdBarang));
    cMinLabaBersih->setValue(bersih);
}

void TfrmTmbBrgKlrProduksiPromo::btn2Click()
{
    ui::WaitCursor wait;
    printNotice(tblJualTemp->lines(), {edtKode->text(), edtTotal->value(), cVoucher->value(), seams::clock().now(), dtp1->date()});
}

void TfrmTmbBrgKlrProduksiPromo::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // Moving the current cell closes an editor still open on another cell and commits its text, so
    // this has to happen before the rows are read below.
    GridJual->setCurrentIndex(tblJualTemp->index(0, PromoLinesModel::KdBarang));
    Promotion p;
    p.kode = edtKode->text();
    p.nama = edtNama->text();
    p.idsupplier = dblkcbbSupplier->currentData().toLongLong();
    p.belanjaMin = edtTotal->value();
    p.nilaiVoucher = cVoucher->value();
    p.lines = tblJualTemp->lines();
    // Replacing the supplier's promotion is asked first, outside the save.
    if (!refusal(p)) {
        // A promotion that refusal() objects to skips the question and goes on to savePromotion.
        // Answering no ends here with the entry intact.
        const std::optional<StoredPromotion> stored = storedPromotion(*dm, p.idsupplier);
        if (stored && !seams::confirm(replaceQuestion(*stored), QStringLiteral("Konfirmasi")))
            return;
    }
    SaveResult r;
    {
        ui::WaitCursor wait;
        r = savePromotion(*dm, ui::contextOf(this).session, p);
    }
    // A refused or failed save keeps the list: the user corrects it and saves again.
    if (!ui::showSave(this, r, QStringLiteral("Data gagal disimpan. Silakan diulangi lagi")))
        return;
    seams::info(QStringLiteral("Data berhasil disimpan"), seams::applicationTitle());
    NewEntry();
}

void TfrmTmbBrgKlrProduksiPromo::btnBatalClick() { NewEntry(); }

void TfrmTmbBrgKlrProduksiPromo::btnCariSupplierClick()
{
    TfrmCari search(this);
    search.SearchKind = QStringLiteral("Supplier");
    if (openers::runModal(&search) != QDialog::Accepted)
        return;
    const QSqlRecord r = search.currentRecord();
    if (r.isEmpty())
        return;
    setIdSupplier(r.value(QStringLiteral("idsupplier")));
    edtKode->setText(r.value(QStringLiteral("kode")).toString());
    edtNama->setText(r.value(QStringLiteral("nama")).toString());
}

// m_closing is cleared so that a window shown a second time asks again before it closes. The
// supplier list is read afresh and selects the id given through setIdSupplier, which may have been
// set before the window was shown.
void TfrmTmbBrgKlrProduksiPromo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::fitToScreen(this);
    m_closing = false;
    loadSuppliers();
    NewEntry();
}

void TfrmTmbBrgKlrProduksiPromo::closeEvent(QCloseEvent *event)
{
    // m_closing must be true before QDialog::closeEvent runs, because that calls reject() on a
    // visible dialog, and reject() would ask the same question again.
    if (m_closing || seams::confirm(QStringLiteral("Anda ingin keluar ?"), QStringLiteral("Konfirmasi"))) {
        m_closing = true;
        NewEntry();
        event->accept();
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
}

void TfrmTmbBrgKlrProduksiPromo::reject()
{
    // Escape asks like the close button does.
    if (!m_closing && !seams::confirm(QStringLiteral("Anda ingin keluar ?"), QStringLiteral("Konfirmasi")))
        return;
    m_closing = true;
    NewEntry();
    QDialog::reject();
}

bool TfrmTmbBrgKlrProduksiPromo::eventFilter(QObject *watched, QEvent *event)
{
    // F2 on a code cell, and Enter on a code cell whose row has no item, open the search;
    // returning true keeps the grid from starting its own editor as well. Otherwise Enter walks
    // through the entry: from the quantity of row 2 to the code of row 3, from another column to
    // the quantity of its own row. On the last row's quantity it stays put.
    if (watched == GridJual && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QModelIndex current = GridJual->currentIndex();
        const bool onCode = current.isValid() && current.column() == PromoLinesModel::KdBarang;
        const bool emptyRow = current.isValid() && !tblJualTemp->lines().at(current.row()).hasItem();
        if (onCode && (key->key() == Qt::Key_F2 || ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && emptyRow))) {
            GridJualEditButtonClick();
            return true;
        }
        // While a cell is edited its editor has the keys; here the grid itself has them.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && current.isValid()) {
            // Stock goes on to the quantity, the quantity to the next row's code.
            if (current.column() == PromoLinesModel::Pc && current.row() + 1 < tblJualTemp->rowCount())
                GridJual->setCurrentIndex(tblJualTemp->index(current.row() + 1, PromoLinesModel::KdBarang));
            else if (current.column() != PromoLinesModel::Pc)
                GridJual->setCurrentIndex(tblJualTemp->index(current.row(), PromoLinesModel::Pc));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
