/*
 * Shows the stock on hand with its purchase and sales values in a sortable table with totals, and
 * offers copying, saving as a snapshot and ways into related windows. One class serves two forms,
 * chosen by m_onHand before build runs: the full one with dates and filters, and a narrower one
 * that shows all stock. Tampilkan and TitleClick set m_order and call fill, which loads m_grid and
 * redraws table and totals from it. SimpanOnHand saves m_grid itself, not the cell texts, so table
 * and m_grid must change together.
 */
#include "stock/ui/frmlapgridpersediaan.h"


#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/windowcontext.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

using namespace stock;

namespace {

// Class name under which the damaged goods window is looked up in the window registry.
const QString DamagedGoodsForm = QStringLiteral("TfrmBeli1_Rusak");
// Names of main window menu items, used both to test whether an item is enabled and to run it, so
// they must match the names used there.
const QString CountListItem = QStringLiteral("mniInventory");
const QString DamagedListItem = QStringLiteral("mniBarangRusak");

// Two decimals in Indonesian form, with two spaces after them: 1250000 gives "1.250.000,00  ".
QString footerAmount(const Money &m)
{
    return QLocale(QLocale::Indonesian).toString(m.toDouble(), 'f', 2) + QStringLiteral("  ");
}

// A missing amount gives a blank cell, while a real zero reads 0,00.
QString amountText(const std::optional<Money> &m)
{
    return m ? QLocale(QLocale::Indonesian).toString(m->toDouble(), 'f', 2) : QString();
}

// False as well when there is no main window, so callers need no test of their own.
bool menuItemAvailable(const QString &name)
{
    return TfrmInventory::instance() && TfrmInventory::instance()->isItemEnabled(name);
}

// Tests again on the click itself, because the state set when the menu opened may no longer hold;
// an item that is not available does nothing.
void runMenuItem(const QString &name)
{
    if (menuItemAvailable(name))
        TfrmInventory::instance()->runMenuItem(name);
}

} // namespace

TfrmLapGridPersediaan::TfrmLapGridPersediaan(QWidget *parent) : TfrmLapGridPersediaan(parent, false) {}

// m_onHand is set in the initialiser list because build reads it for the columns, the size and the
// bottom panel.
TfrmLapGridPersediaan::TfrmLapGridPersediaan(QWidget *parent, bool onHand) : QDialog(parent), m_onHand(onHand)
{
    setObjectName(onHand ? QStringLiteral("frmLapGridPersediaan_Onhand") : QStringLiteral("frmLapGridPersediaan"));
    build();
}

void TfrmLapGridPersediaan::build()
{
    // The order here is the column order of the table. cellText and fill choose text and alignment
    // by field name, so a new field needs a branch in cellText too.
    m_columns = {{QStringLiteral("kode"), QStringLiteral("Barcode")},
                 {QStringLiteral("namabarang"), QStringLiteral("Nama Barang")},
                 {QStringLiteral("tglakhirbeli"), QStringLiteral("Terakhir Beli ")},
                 {QStringLiteral("tglakhirjual"), QStringLiteral("Terakhir Jual")},
                 {QStringLiteral("jml"), QStringLiteral("Total Qty")},
                 {QStringLiteral("hargabeli"), QStringLiteral("Harga Beli")},
                 {QStringLiteral("jumlah"), QStringLiteral("Nilai Beli")},
                 {QStringLiteral("hjual2"), QStringLiteral("Harga Jual")},
                 {QStringLiteral("jumlah2"), QStringLiteral("Nilai Jual")}};
    if (m_onHand) {
        // Without the last-movement dates; the quantity is simply "Qty" there.
        m_columns.removeIf([](const Column &c) { return c.field.startsWith(QLatin1String("tgl")); });
        // With the two date columns gone the list starts kode, namabarang, jml, so index 2 is the
        // quantity; before the removal it would be tglakhirbeli.
        m_columns[2].title = QStringLiteral("Qty");
        resize(924, 480);
    }
    auto *main = new QVBoxLayout(this);
    grdPersediaan = new QTableWidget(0, int(m_columns.size()), this);
    grdPersediaan->setObjectName(QStringLiteral("grdPersediaan"));
    QStringList titles;
    for (const Column &c : m_columns)
        titles << c.title;
    grdPersediaan->setHorizontalHeaderLabels(titles);
    grdPersediaan->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPersediaan->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdPersediaan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPersediaan->verticalHeader()->hide();
    // Column 1 is the item name in both forms, since the columns removed from the narrower one
    // come after it.
    grdPersediaan->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdPersediaan->horizontalHeader()->setSectionsClickable(true);
    connect(grdPersediaan->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmLapGridPersediaan::TitleClick);
    main->addWidget(grdPersediaan, 1);

    auto *footer = new QHBoxLayout;
    lblJumlahData = new QLabel(this);
    lblJumlahData->setObjectName(QStringLiteral("lblJumlahData"));
    lblNilaiBeli = new QLabel(this);
    lblNilaiBeli->setObjectName(QStringLiteral("lblNilaiBeli"));
    lblNilaiJual = new QLabel(this);
    lblNilaiJual->setObjectName(QStringLiteral("lblNilaiJual"));
    footer->addWidget(lblJumlahData);
    footer->addStretch();
    footer->addWidget(new QLabel(QStringLiteral("Nilai Beli"), this));
    footer->addWidget(lblNilaiBeli);
    footer->addWidget(new QLabel(QStringLiteral("Nilai Jual"), this));
    footer->addWidget(lblNilaiJual);
    main->addLayout(footer);

    pnlBawah = new QFrame(this);
    pnlBawah->setObjectName(QStringLiteral("pnlBawah"));
    auto *bar = new QHBoxLayout(pnlBawah);
    btnTampilkan = new QPushButton(QStringLiteral("Tampilkan"), pnlBawah);
    btnTampilkan->setObjectName(QStringLiteral("btnTampilkan"));
    // Push buttons in a dialog are auto-default, so without this the Enter key could start a
    // reload.
    btnTampilkan->setAutoDefault(false);
    bar->addWidget(btnTampilkan);
    auto *group = new QGroupBox(QStringLiteral("Persediaan "), pnlBawah);
    group->setObjectName(QStringLiteral("gbPersediaan"));
    auto *choices = new QGridLayout(group);
    rgPersediaan = new QButtonGroup(this);
    for (int i = 0; i < StockFilterCount; ++i) {
        // "&&" shows a single ampersand.
        auto *radio = new QRadioButton(stockFilterCaption(static_cast<StockFilter>(i)), group);
        radio->setObjectName(QStringLiteral("rbPersediaan%1").arg(i));
        // The button id is the StockFilter value, which lets filter() cast the checked id straight
        // back.
        rgPersediaan->addButton(radio, i);
        // Fills downwards, four to a column: choice 5 lands in row 1 of column 1.
        choices->addWidget(radio, i % 4, i / 4);
    }
    rgPersediaan->button(static_cast<int>(StockFilter::All))->setChecked(true);
    bar->addWidget(group, 1);
    auto *difference = new QGridLayout;
    edtSelisih = new QLineEdit(pnlBawah);
    edtSelisih->setObjectName(QStringLiteral("edtSelisih"));
    edtSelisih->setReadOnly(true);
    edtSelisih->setAlignment(Qt::AlignRight);
    edtPersen = new QLineEdit(pnlBawah);
    edtPersen->setObjectName(QStringLiteral("edtPersen"));
    edtPersen->setReadOnly(true);
    edtPersen->setAlignment(Qt::AlignRight);
    difference->addWidget(new QLabel(QStringLiteral("Selisih Nilai Persediaan"), pnlBawah), 0, 0, 1, 2);
    difference->addWidget(edtSelisih, 1, 0);
    difference->addWidget(edtPersen, 1, 1);
    bar->addLayout(difference);
    main->addWidget(pnlBawah);
    // The panel is built in both forms and only hidden in the narrower one, so fill can write to
    // its edit fields without testing the form.
    pnlBawah->setVisible(!m_onHand);
    connect(btnTampilkan, &QPushButton::clicked, this, &TfrmLapGridPersediaan::Tampilkan);

    pmGrid = ui::popupMenu(this, grdPersediaan, "pmGrid");
    mniRefresh = ui::menuItem(pmGrid, "mniRefresh", QStringLiteral("Refresh"));
    mniPilihSemua = ui::menuItem(pmGrid, "mniPilihSemua", QStringLiteral("Pilih Semua"));
    mniCopy = ui::menuItem(pmGrid, "mniCopy", QStringLiteral("Copy To Clipboard"));
    mniPenyesuaian = ui::menuItem(pmGrid, "mniPenyesuaian", QStringLiteral("Penyesuaian Stok"));
    mniRiwayatPenyesuaian = ui::menuItem(pmGrid, "mniRiwayatPenyesuaian", QStringLiteral("Riwayat Penyesuaian Stok"));
    mniBarangRusak = ui::menuItem(pmGrid, "mniBarangRusak", QStringLiteral("Barang Rusak (Tidak Bisa Retur Pembelian) "));
    mniRiwayatBarangRusak = ui::menuItem(pmGrid, "mniRiwayatBarangRusak", QStringLiteral("Riwayat Barang Rusak"));
    mniSimpanOnHand = ui::menuItem(pmGrid, "mniSimpanOnHand", QStringLiteral("Simpan Sebagai Stok On Hand"));
    mniRiwayatOnHand = ui::menuItem(pmGrid, "mniRiwayatOnHand", QStringLiteral("Riwayat Stok On Hand"));
    mniSettingRak = ui::menuItem(pmGrid, "mniSettingRak", QStringLiteral("Setting Rak Display"));
    connect(mniRefresh, &QAction::triggered, this, &TfrmLapGridPersediaan::Tampilkan);
    connect(mniPilihSemua, &QAction::triggered, this, &TfrmLapGridPersediaan::PilihSemua);
    connect(mniCopy, &QAction::triggered, this, &TfrmLapGridPersediaan::CopyToClipboard);
    connect(mniPenyesuaian, &QAction::triggered, this, &TfrmLapGridPersediaan::Penyesuaian);
    connect(mniSimpanOnHand, &QAction::triggered, this, &TfrmLapGridPersediaan::SimpanOnHand);
    connect(mniRiwayatOnHand, &QAction::triggered, this, &TfrmLapGridPersediaan::RiwayatOnHand);
    connect(mniRiwayatPenyesuaian, &QAction::triggered, this, [] { runMenuItem(CountListItem); });
    connect(mniRiwayatBarangRusak, &QAction::triggered, this, [] { runMenuItem(DamagedListItem); });
    // The menu key is set and logged before the window is created. The form is owned here: it gets
    // its FormMode before it runs and is deleted once runModal returns.
    connect(mniBarangRusak, &QAction::triggered, this, [this] {
        if (TfrmInventory *mainWindow = TfrmInventory::instance()) {
            mainWindow->setMenuKey(QStringLiteral("Input Barang Rusak"));
            mainWindow->LogMenuClick();
        }
        QWidget *form = windows::create(DamagedGoodsForm, this);
        if (!form)
            return;
        form->setProperty("FormMode", 0);
        openers::runModal(form);
        delete form;
    });
    // The ways out are offered only where their windows are there to open.
    connect(pmGrid, &QMenu::aboutToShow, this, [this] {
        mniRiwayatPenyesuaian->setEnabled(menuItemAvailable(CountListItem));
        mniRiwayatBarangRusak->setEnabled(menuItemAvailable(DamagedListItem));
        mniBarangRusak->setEnabled(windows::isRegistered(DamagedGoodsForm));
        // The history window is itself the on-hand form, so it does not offer to open another one.
        mniRiwayatOnHand->setEnabled(!m_onHand);
        mniSettingRak->setEnabled(false);
    });
}

void TfrmLapGridPersediaan::showEvent(QShowEvent *event)
{
    // Read at each show rather than once in the constructor, so a window shown again on a later
    // day gets the new date.
    m_dayText = stock::dayText(seams::clock().today());
    if (m_onHand)
        setWindowTitle(QStringLiteral("KASIR :: ") + m_dayText);
    QDialog::showEvent(event);
}

// The radio buttons are hidden in the on-hand form, so their state is not consulted there. With no
// button checked the id is -1, which max turns into 0, the first filter.
StockFilter TfrmLapGridPersediaan::filter() const
{
    if (m_onHand)
        return StockFilter::All;
    return static_cast<StockFilter>(std::max(0, rgPersediaan->checkedId()));
}

void TfrmLapGridPersediaan::Tampilkan()
{
    // Back to the default order, so the sort arrow is hidden too; the menu's Refresh comes here as
    // well and drops a chosen sort.
    m_order = {};
    grdPersediaan->horizontalHeader()->setSortIndicatorShown(false);
    fill();
}

void TfrmLapGridPersediaan::TitleClick(int column)
{
    if (column < 0 || column >= m_columns.size())
        return;
    const QString field = m_columns.at(column).field;
    // The first click on a title sorts down, each further click on it turns the order.
    const StockGridOrder before = m_order;
    // Must come before the field is replaced, as it compares with the old one. Clicking jml sorts
    // descending, jml again ascending, and kode after that descending.
    m_order.descending = m_order.field == field ? !m_order.descending : true;
    m_order.field = field;
    if (!fill()) {
        m_order = before;
        return;
    }
    QHeaderView *header = grdPersediaan->horizontalHeader();
    // The arrow is set only after a successful load. It is purely a mark: the rows already come
    // sorted from loadStockGrid, and the table's own sorting is not switched on.
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, m_order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Text of one field of a row. Dates that are not valid give empty text.
QString TfrmLapGridPersediaan::cellText(const StockGridRow &row, const QString &field) const
{
    const QLocale id(QLocale::Indonesian);
    if (field == QLatin1String("kode"))
        return row.kode;
    if (field == QLatin1String("namabarang"))
        return row.namabarang;
    if (field == QLatin1String("tglakhirbeli"))
        return row.tglakhirbeli.toString(QStringLiteral("dd/MM/yyyy"));
    if (field == QLatin1String("tglakhirjual"))
        return row.tglakhirjual.toString(QStringLiteral("dd/MM/yyyy"));
    if (field == QLatin1String("jml"))
        return row.jml ? id.toString(*row.jml, 'f', QLocale::FloatingPointShortest) : QString();
    if (field == QLatin1String("hargabeli"))
        return amountText(row.hargabeli);
    if (field == QLatin1String("hjual2"))
        return amountText(row.hjual2);
    if (field == QLatin1String("jumlah"))
        return amountText(row.jumlah);
    // Whatever field was not matched above ends here, so this serves jumlah2, and a new column
    // without its own branch would show that amount.
    return amountText(row.jumlah2);
}

// Loads the rows for the current filter and order and redraws everything from them. Returns false
// after a database error or a stop by the user, which TitleClick uses to undo its change of order.
bool TfrmLapGridPersediaan::fill()
{
    const ui::WaitCursor wait;
    try {
        const std::unique_ptr<core::Progress> progress = seams::startProgress(QStringLiteral("Nilai Persediaan"));
        // When the load throws, the assignment does not take place, so m_grid still matches the
        // rows on screen.
        m_grid = loadStockGrid(*TDMInventory::instance(), filter(), m_order, progress.get());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        return false;
    } catch (const core::Cancelled &) {
        // The grid keeps what it showed.
        seams::info(core::StoppedText, QStringLiteral("Informasi"));
        return false;
    }
    // Stays true from the first successful load on, even if that load found no rows; SimpanOnHand
    // refuses to save until then.
    m_loaded = true;
    grdPersediaan->clearContents();
    grdPersediaan->setRowCount(int(m_grid.rows.size()));
    for (int r = 0; r < m_grid.rows.size(); ++r) {
        for (int c = 0; c < m_columns.size(); ++c) {
            // The field name decides the alignment: dates are centred, code and name keep the
            // default, and the rest are numbers and go right.
            const QString &field = m_columns.at(c).field;
            auto *item = new QTableWidgetItem(cellText(m_grid.rows.at(r), field));
            if (field.startsWith(QLatin1String("tgl")))
                item->setTextAlignment(Qt::AlignCenter);
            else if (field != QLatin1String("kode") && field != QLatin1String("namabarang"))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdPersediaan->setItem(r, c, item);
        }
    }
    // The number of rows and the totals come from m_grid, so they describe the whole load and not
    // the selection.
    lblJumlahData->setText(QStringLiteral("Jumlah Data :") + QString::number(m_grid.rows.size()));
    lblNilaiBeli->setText(footerAmount(m_grid.totals.nilaibeli));
    lblNilaiJual->setText(footerAmount(m_grid.totals.nilaijual));
    const QLocale id(QLocale::Indonesian);
    // The difference is shown in whole units and the percentage with one decimal, without a
    // percent sign.
    edtSelisih->setText(id.toString(m_grid.totals.difference().toDouble(), 'f', 0));
    edtPersen->setText(id.toString(m_grid.totals.percentage(), 'f', 1));
    return true;
}

void TfrmLapGridPersediaan::PilihSemua()
{
    const ui::WaitCursor wait;
    grdPersediaan->clearSelection();
    grdPersediaan->selectAll();
}

void TfrmLapGridPersediaan::CopyToClipboard()
{
    QStringList titles;
    for (const Column &c : m_columns)
        titles << c.title;
    // Selected rows can come in the order they were picked, so they are sorted back into screen
    // order: 5, 2, 3 is copied as 2, 3, 5.
    QList<int> rows;
    for (const QModelIndex &index : grdPersediaan->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    QList<QStringList> lines;
    for (int r : rows) {
        QStringList fields;
        for (int c = 0; c < m_columns.size(); ++c)
            fields << (grdPersediaan->item(r, c) ? grdPersediaan->item(r, c)->text() : QString());
        lines << fields;
    }
    QGuiApplication::clipboard()->setText(stockGridCopyText(titles, lines));
}

// Saves the rows of the last successful load as an on-hand snapshot. It takes all of them,
// whatever rows are selected in the table.
void TfrmLapGridPersediaan::SimpanOnHand()
{
    // Only answer 0, the position of Yes in the list, goes on; any other result leaves without
    // saving.
    if (seams::messages().ask(QStringLiteral("Simpan Sebagai Stok On Hand "), QStringLiteral("Informasi"),
                              MsgIcon::Information, {QStringLiteral("Yes"), QStringLiteral("No")}, QColor()) != 0)
        return;
    // Nothing shown, nothing to keep.
    if (!m_loaded)
        return;
    SaveResult r;
    {
        const ui::WaitCursor wait;
        if (TfrmInventory *main = TfrmInventory::instance()) {
            main->setMenuKey(QStringLiteral("Stok On Hand"));
            main->LogMenuClick();
        }
        // Read once, so date, time and day text belong to the same moment even when the save runs
        // across midnight.
        const QDateTime now = seams::clock().now();
        const SnapshotStamp stamp{2, now.date(), now.time(), stock::dayText(now.date())};
        // Recorded under this action, whatever the window was opened by.
        Session session = ui::contextOf(this).session;
        session.menuKey = QStringLiteral("Stok On Hand");
        r = saveStockOnHand(*TDMInventory::instance(), session, m_grid.rows, stamp);
    }
    if (ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !")))
        seams::info(QStringLiteral("Data Berhasil Disimpan"), QStringLiteral("Informasi"));
}

// Opens the on-hand form by its registered name. The unique_ptr owns the window and deletes it
// after runModal returns, so the window must not delete itself on closing.
void TfrmLapGridPersediaan::RiwayatOnHand()
{
    if (m_onHand)
        return;
    const std::unique_ptr<QWidget> window(
        openers::createFrom(this, QStringLiteral("TfrmLapGridPersediaan_Onhand"), QStringLiteral("Riwayat Stok On Hand")));
    if (!window)
        return;
    window->setWindowTitle(QStringLiteral("Stok On Hand"));
    openers::runModal(window.get());
}

void TfrmLapGridPersediaan::Penyesuaian()
{
    // The stock count list opens this same window class from its own TambahClick, with "Tambah" as
    // the last text instead.
    openers::runFrom(this, QStringLiteral("TfrmTmbBrgKlrProduksi"), QStringLiteral("Penyesuaian"));
}
