/*
 * Takes in a stock transfer: its lines are loaded from the server list or typed by code, corrected
 * in the grid and saved as one receipt. m_lines holds the truth and fillGrid redraws the grid from
 * it, while cellChanged carries edits the other way; m_filling keeps a redraw from being taken for
 * an edit. m_loaded holds the id of the loaded transfer and travels with the lines into the save.
 * The server list must be filled by RefreshClick before a transfer can be loaded. ResetReceipt
 * returns the receipt to its empty state when the dialog is built, shown, cancelled or closed.
 */
#include "pos/ui/frmterimamutasi.h"

#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/core/writtenfigure.h"
#include "shell/core/settings.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/readonlygrid.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/confirmationdialog.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/figurecelldelegate.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/windowopeners.h"
#include "stock/core/stockcount.h"
#include "stock/ui/warehousebox.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using transferreceipt::Line;

namespace {

// The object names matter beyond styling: btnSimpanClick finds the field to focus by the name the
// save result gives, so renaming a widget here can break that.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Indonesian separators, no padding zeros: 1234.5 is shown as "1.234,5".
QString number(double q) { return QLocale(QLocale::Indonesian).toString(q, 'f', QLocale::FloatingPointShortest); }
QString amount(const Money &m) { return m.toDisplay(); }

// Must keep the order of the titles of grdServer and of the texts in RefreshClick, since
// TampilkanDataMutasiClick reads the number and the id back from these columns.
enum ServerColumn { SrvId, SrvNomor, SrvTanggal, SrvToko, SrvNilai };

} // namespace

TfrmTmbBrgKlrProduksi_G::TfrmTmbBrgKlrProduksi_G(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTmbBrgKlrProduksi_G"));
    setWindowTitle(QStringLiteral("Penerimaan Mutasi"));
    auto *outer = new QVBoxLayout(this);
    pgc = named(new QTabWidget(this), "pgc");
    outer->addWidget(pgc);

    auto *receipt = new QWidget(pgc);
    auto *main = new QHBoxLayout(receipt);
    auto *left = new QTabWidget(receipt);
    grdServer = named(new QTableWidget(0, 5, left), "grdServer");
    grdServer->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("No Mutasi"), QStringLiteral("Tgl Mutasi"),
                                          QStringLiteral("Toko Tujuan"), QStringLiteral("Nilai Barang")});
    grdServer->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdServer->setSelectionMode(QAbstractItemView::SingleSelection);
    grdServer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdServer->verticalHeader()->hide();
    grdServer->setContextMenuPolicy(Qt::CustomContextMenu);
    pmServer = new QMenu(this);
    Refresh = pmServer->addAction(QStringLiteral("Refresh"));
    Refresh->setObjectName(QStringLiteral("Refresh"));
    TampilkanDataMutasi = pmServer->addAction(QStringLiteral("Tampilkan Data Mutasi"));
    TampilkanDataMutasi->setObjectName(QStringLiteral("TampilkanDataMutasi"));
    // A table reports the menu position in the coordinates of its viewport, not of the whole
    // widget; mapping from the table would shift the menu by the header's height.
    connect(grdServer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmServer->popup(grdServer->viewport()->mapToGlobal(at)); });
    connect(Refresh, &QAction::triggered, this, &TfrmTmbBrgKlrProduksi_G::RefreshClick);
    connect(TampilkanDataMutasi, &QAction::triggered, this, &TfrmTmbBrgKlrProduksi_G::TampilkanDataMutasiClick);
    left->addTab(grdServer, QStringLiteral("Data Server"));
    left->setMaximumWidth(430);
    ui::keepLeadingColumnsInView(grdServer);
    main->addWidget(left);

    auto *work = new QVBoxLayout;
    auto *head = new QFormLayout;
    edtNota = named(new QLineEdit(receipt), "edtNota");
    edtNota->setMaxLength(25);
    cbGudang = named(new QComboBox(receipt), "cbGudang");
    dtpTanggal = named(new ui::DateBox(receipt), "dtpTanggal");
    dtpTanggal->setCalendarPopup(true);
    ui::indonesianDates(dtpTanggal, QStringLiteral("dd/MM/yyyy"));
    edtTruck = named(new QLineEdit(QStringLiteral("B 1234 XYZ"), receipt), "edtTruck");
    edtTruck->setMaxLength(25);
    edtSopir = named(new QLineEdit(QStringLiteral("Budi"), receipt), "edtSopir");
    edtSopir->setMaxLength(50);
    head->addRow(QStringLiteral("Nota"), edtNota);
    head->addRow(QStringLiteral("Gudang"), cbGudang);
    head->addRow(QStringLiteral("Tanggal"), dtpTanggal);
    head->addRow(QStringLiteral("NO KENDARAAN"), edtTruck);
    head->addRow(QStringLiteral("SOPIR"), edtSopir);
    work->addLayout(head);

    grid = named(new QTableWidget(0, ColumnCount, receipt), "grid");
    // Same order as the texts fillGrid builds for a row; the "#" column shows the stock.
    grid->setHorizontalHeaderLabels({QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang"), QStringLiteral("Qty Mutasi"),
                                     QStringLiteral("Satuan"), QStringLiteral("No"), QStringLiteral("#"),
                                     QStringLiteral("Harga Beli"), QStringLiteral("Harga Jual")});
    grid->verticalHeader()->hide();
    // A quantity received is never below zero.
    auto *received = new FigureCellDelegate(TSadrimoCurrencyEdit::Figure::Quantity, 4, grid);
    received->setNegativeRefused(true);
    setFigureColumn(grid, ColQty, received);
    grid->horizontalHeader()->setSectionResizeMode(ColNama, QHeaderView::Stretch);
    ui::keepTitlesWhole(grid);
    work->addWidget(grid, 1);
    pnlMerah = named(new QLabel(transferreceipt::NegativeText, receipt), "pnlMerah");
    pnlMerah->setStyleSheet(QStringLiteral("background: red; color: white; padding: 4px;"));
    pnlMerah->hide();
    work->addWidget(pnlMerah);
    auto *buttons = new QHBoxLayout;
    btnSimpan = named(new QPushButton(QStringLiteral("Simpan"), receipt), "btnSimpan");
    btnBatal = named(new QPushButton(QStringLiteral("Batal"), receipt), "btnBatal");
    btnCekBarang = named(new QPushButton(QStringLiteral("Cek Barang  Baru"), receipt), "btnCekBarang");
    for (QPushButton *b : {btnSimpan, btnBatal, btnCekBarang}) {
        // Without this, Enter pressed in the dialog could trigger Simpan or Batal.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    work->addLayout(buttons);
    main->addLayout(work, 1);
    pgc->addTab(receipt, QStringLiteral("Mutasi"));

    tsRiwayat = named(new QWidget(pgc), "tsRiwayat");
    auto *history = new QVBoxLayout(tsRiwayat);
    history->setContentsMargins(0, 0, 0, 0);
    pgc->addTab(tsRiwayat, QStringLiteral("Riwayat Penerimaan Mutasi"));
    // The history window is created when its tab is first opened. Later visits find the layout
    // filled and return; if the creation gave nothing, the layout is still empty and the next
    // visit tries again.
    connect(pgc, &QTabWidget::currentChanged, this, [this](int index) {
        if (pgc->widget(index) != tsRiwayat || !tsRiwayat->layout()->isEmpty())
            return;
        if (QWidget *w = windows::create(QStringLiteral("TfrmLapGridRekap2"), ui::contextOf(this), tsRiwayat)) {
            // Qt::Widget takes away the flags of a window of its own, so that it sits inside the
            // tab. Changing the flags hides a widget, hence the show() below.
            w->setWindowFlags(Qt::Widget);
            tsRiwayat->layout()->addWidget(w);
            w->show();
        }
    });

    connect(btnSimpan, &QPushButton::clicked, this, &TfrmTmbBrgKlrProduksi_G::btnSimpanClick);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmTmbBrgKlrProduksi_G::btnBatalClick);
    connect(btnCekBarang, &QPushButton::clicked, this, &TfrmTmbBrgKlrProduksi_G::btnCekBarangClick);
    connect(grid, &QTableWidget::cellChanged, this, &TfrmTmbBrgKlrProduksi_G::cellChanged);
    // The signal activated comes from a choice by the user, not from code setting the index. The
    // box then locks, so that further codes are looked up in the same warehouse, until a save or
    // Batal unlocks it.
    connect(cbGudang, &QComboBox::activated, this, [this] { cbGudang->setEnabled(false); });

    ui::fillWarehouseBox(cbGudang, [] { return stock::countWarehouses(*TDMInventory::instance()); });
    resize(1200, 680);
    // Has to come last, as it touches the grid, the date, the red panel and the save button, which
    // must all exist by then.
    ResetReceipt();
}

int TfrmTmbBrgKlrProduksi_G::warehouse() const { return ui::chosenWarehouse(cbGudang); }

void TfrmTmbBrgKlrProduksi_G::showEvent(QShowEvent *event)
{
    ResetReceipt();
    QDialog::showEvent(event);
    // The size is fitted on the first showing only, so a size the user chose is kept when the
    // dialog is shown again.
    if (!m_fitted) {
        m_fitted = true;
        ui::fitToScreen(this);
    }
}

// Lines and transfer id are dropped together: an id left behind would make the next save stamp a
// transfer whose lines are no longer in the grid. The red panel and the save button go back as
// well, since a negative entry may have changed them.
void TfrmTmbBrgKlrProduksi_G::ResetReceipt()
{
    m_lines.clear();
    m_loaded.reset();
    fillGrid();
    dtpTanggal->setDate(seams::clock().today());
    pnlMerah->hide();
    btnSimpan->setEnabled(true);
}

void TfrmTmbBrgKlrProduksi_G::fillGrid()
{
    // setItem raises cellChanged for the cells written below; the flag makes that slot ignore
    // them.
    m_filling = true;
    // One row more than there are lines, for typing the next code: 3 lines give 4 rows, and row 3
    // is drawn from a default Line, with its figures blank.
    grid->setRowCount(int(m_lines.size()) + 1);
    for (int r = 0; r < grid->rowCount(); ++r) {
        const Line l = r < m_lines.size() ? m_lines[r] : Line{};
        const bool filled = l.filled;
        const QStringList texts{l.code,
                                l.name,
                                filled ? number(l.quantity) : QString(),
                                l.unit,
                                QString::number(r + 1),
                                filled ? number(l.stock) : QString(),
                                filled ? amount(l.buy) : QString(),
                                filled ? amount(l.sell) : QString()};
        for (int c = 0; c < ColumnCount; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            // The code can be edited in any row, the quantity only where a line stands behind it,
            // so the blank last row accepts nothing but a code.
            if (c != ColKode && !(c == ColQty && filled))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid->setItem(r, c, item);
        }
    }
    m_filling = false;
}

void TfrmTmbBrgKlrProduksi_G::RefreshClick()
{
    // Emptied before the read, so that after an error no outdated transfers can be picked.
    grdServer->setRowCount(0);
    TDMInventory *dm = TDMInventory::instance();
    QList<transferreceipt::Incoming> transfers;
    // The reader reports failure through its returned text; an empty text means the transfers were
    // read.
    if (const QString error = transferreceipt::readIncoming(dm->ZConnection1, dtpTanggal->date(), dm->MyOn, transfers);
        !error.isEmpty()) {
        seams::error(error);
        return;
    }
    grdServer->setRowCount(int(transfers.size()));
    for (int r = 0; r < transfers.size(); ++r) {
        const transferreceipt::Incoming &t = transfers.at(r);
        const QStringList texts{QString::number(t.id), t.number, t.sent.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                t.destination, amount(t.value)};
        for (int c = 0; c < texts.size(); ++c)
            grdServer->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    // Selecting the first row also makes it the current one, so Tampilkan Data Mutasi works
    // without a click in the list.
    if (grdServer->rowCount() > 0)
        grdServer->selectRow(0);
}

void TfrmTmbBrgKlrProduksi_G::TampilkanDataMutasiClick()
{
    const int row = grdServer->currentRow();
    // The current row is -1 while the list has none, and item() would then give a null pointer
    // below.
    if (row < 0)
        return;
    const QString nota = grdServer->item(row, SrvNomor)->text();
    QList<Line> lines;
    if (const QString error = transferreceipt::readLines(TDMInventory::instance()->ZConnection1, nota, lines); !error.isEmpty()) {
        seams::error(error);
        return;
    }
    // Lines, note number and transfer id change only after a good read, so a failed one leaves the
    // former receipt whole. A good one replaces lines typed by hand as well.
    m_lines = lines;
    edtNota->setText(nota);
    // The save stamps this transfer, wherever the list's selection goes meanwhile.
    m_loaded = grdServer->item(row, SrvId)->text().toLongLong();
    fillGrid();
}

void TfrmTmbBrgKlrProduksi_G::enterCode(int row, const QString &code)
{
    // The call comes through a timer, after the edit that caused it, so the grid may have been
    // redrawn with fewer rows in between.
    if (row < 0 || row >= grid->rowCount())
        return;
    const std::optional<stock::CountItem> item = ui::lookUpInWarehouse(cbGudang, code);
    // Looks for the same item in another row, comparing the code found by the lookup, not the
    // typed text, without regard to case. Without an item the loop doesn't run and other stays -1.
    int other = -1;
    for (int r = 0; item && r < m_lines.size(); ++r)
        if (r != row && m_lines[r].code.compare(item->kode, Qt::CaseInsensitive) == 0)
            other = r;
    if (item && other < 0) {
        Line l;
        l.filled = true;
        l.item = item->idbarang;
        l.code = item->kode;
        l.name = item->namabarang;
        l.unit = item->satuan;
        l.category = item->kategori;
        l.stock = item->stock;
        // A row with a line behind it is replaced, the blank last row appends. With 3 lines, a
        // code typed in row 1 overwrites that line, and one in row 3 becomes the fourth; fillGrid
        // then adds a new blank row.
        if (row < m_lines.size())
            m_lines[row] = l;
        else
            m_lines << l;
        fillGrid();
        grid->setCurrentCell(row, ColQty);
        return;
    }
    // A code already in the grid counts one more piece there; the typed row is cancelled.
    if (other >= 0)
        m_lines[other].quantity += 1;
    fillGrid();
    grid->setCurrentCell(row, ColKode);
}

void TfrmTmbBrgKlrProduksi_G::cellChanged(int row, int column)
{
    if (m_filling)
        return;
    const QString text = grid->item(row, column)->text();
    if (column == ColKode) {
        // Looking up at once would let fillGrid replace the items while the cell's editor is still
        // handing over its text; the zero timer waits until control is back in the event loop.
        if (!text.trimmed().isEmpty())
            QTimer::singleShot(0, this, [this, row, text] { enterCode(row, text); });
        return;
    }
    if (column != ColQty || row >= m_lines.size())
        return;
    const writtenfigure::Reading written = writtenfigure::read(text);
    // Empty for a blank cell, for text that is no figure, and for a figure that doesn't fit a
    // Quantity. The last case counts as too large below, beside the figures the reader itself
    // finds too large.
    const std::optional<Quantity> value =
        text.trimmed().isEmpty() || !written.value ? std::nullopt : Quantity::tryFromMoney(*written.value);
    const bool tooLarge = written.tooLarge || (written.value && !value);
    // Zero is accepted. A good quantity also takes back the red panel and the closed save button
    // left by an earlier negative one.
    if (value && *value >= Quantity()) {
        m_lines[row].quantity = value->toDouble();
        pnlMerah->hide();
        btnSimpan->setEnabled(true);
        return;
    }
    // Setting the text raises cellChanged again; without the flag the restored figure would run
    // through this slot a second time.
    m_filling = true;
    grid->item(row, column)->setText(number(m_lines[row].quantity));
    m_filling = false;
    // What is no quantity keeps the one before, and says why.
    QString refusal = tooLarge ? quantityRangeRefusal() : written.refusal;
    // A value that gets this far is negative, as the others returned above. For -3 the old
    // quantity is back in the cell, the panel shows and saving stays closed until a valid quantity
    // is entered.
    if (value) {
        pnlMerah->show();
        btnSimpan->setEnabled(false);
        refusal = transferreceipt::NegativeText;
    }
    // A blanked cell gets its old figure back without a message. Other refusals are shown through
    // the timer, so that no message box opens in the middle of the edit.
    if (!text.trimmed().isEmpty())
        QTimer::singleShot(0, this, [refusal] { seams::error(refusal); });
}

void TfrmTmbBrgKlrProduksi_G::btnSimpanClick()
{
    // A quantity still open in a cell editor isn't in m_lines yet. Moving the focus to the grid
    // closes the editor and commits it through cellChanged, before the lines are copied into the
    // receipt.
    if (QWidget *editor = grid->focusWidget(); editor && editor != grid)
        grid->setFocus();
    transferreceipt::Receipt receipt;
    receipt.number = edtNota->text();
    receipt.warehouse = warehouse();
    receipt.truck = edtTruck->text();
    receipt.driver = edtSopir->text();
    receipt.lines = m_lines;
    // Empty when no transfer was loaded since the last reset, as with lines typed by hand.
    receipt.transfer = m_loaded;
    TDMInventory *dm = TDMInventory::instance();
    // The lambda bounds the life of the wait cursor: it is gone before any of the messages below
    // opens.
    const SaveResult r = [&] {
        const ui::WaitCursor wait;
        return transferreceipt::save(*dm, dm->ZConnection1, receipt);
    }();
    if (r.ok()) {
        seams::info(transferreceipt::SavedText, seams::applicationTitle());
        // Clearing the lines and the id keeps a second press of Simpan from booking the same
        // receipt again. After a refusal or a failure they stay, so the user can correct and
        // retry.
        m_lines.clear();
        m_loaded.reset();
        // The empty receipt is told apart by its text, so EmptyText has to be the very message the
        // save returns. It is shown in the colour from the settings.
        fillGrid();
    } else if (r.refused() && r.message == transferreceipt::EmptyText) {
        seams::messages().show(r.message, QStringLiteral("Pesan"), MsgIcon::Error, Settings().color(keys::Pnl1, QColor()));
    } else if (r.refused() && !r.message.isEmpty()) {
        seams::error(r.message);
    } else if (r.failed()) {
        seams::error(transferreceipt::failureText(r.message));
    }
    // The result names its field by object name; when no widget of that name is found, the focus
    // stays where it is.
    if (auto *field = findChild<QWidget *>(r.field))
        field->setFocus();
    cbGudang->setEnabled(true);
}

void TfrmTmbBrgKlrProduksi_G::btnBatalClick()
{
    ResetReceipt();
    cbGudang->setEnabled(true);
}

void TfrmTmbBrgKlrProduksi_G::btnCekBarangClick()
{
    // Created without a parent, so the unique_ptr is the sole owner and deletes the window once
    // runModal returns. The registry may give null, and then nothing opens.
    std::unique_ptr<QWidget> w(windows::create(QStringLiteral("Tfrmstok_G"), ui::contextOf(this), nullptr));
    if (w)
        openers::runModal(w.get());
}

void TfrmTmbBrgKlrProduksi_G::closeEvent(QCloseEvent *event)
{
    const int answer = ConfirmationDialog(transferreceipt::CloseQuestion, DialogKind::Confirmation,
                                          {DialogButton::Yes, DialogButton::No},
                                          {QStringLiteral("Ya"), QStringLiteral("Tidak")}, QStringLiteral("Konfirmasi"));
    // Anything but Yes keeps the dialog open with its lines untouched. The question comes even
    // when the receipt is empty.
    if (answer != mrYes) {
        event->ignore();
        return;
    }
    ResetReceipt();
    event->accept();
}
