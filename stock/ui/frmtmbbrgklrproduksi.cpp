/*
 * Records a stock count: the user enters item codes and counted quantities in a grid of blank rows
 * and saves them for one warehouse. A code, typed or picked in the search window, is looked up and
 * fills its row; the item's id is kept as hidden data on the code cell, and 0 marks a blank row.
 * Program writes to the grid are bracketed by m_filling so that cellChanged reacts to the user's
 * edits. Saving gathers the rows into one StockCount, and a successful save clears the form for
 * the next count. Enter walks from code to count to the next row.
 */
#include "stock/ui/frmtmbbrgklrproduksi.h"
#include "stock/ui/warehousebox.h"

#include "shell/ui/dateedits.h"

#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/confirmationdialog.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "masters/ui/frmcaribrg.h"
#include "schema/sqlexec.h"
#include "shell/ui/windowcontext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString &NegativeText = stock::CountNegativeText;

// Returns the widget with its own type, so it can be created, named and assigned in one
// expression. The names matter: a refused save finds its field by object name.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Writes a decimal comma, so 2.5 becomes "2,5". enterCode reads such text back with parseQuantity,
// so the two must agree on the format.
QString quantityText(double q) { return QLocale(QLocale::Indonesian).toString(q, 'f', QLocale::FloatingPointShortest); }

std::optional<double> parseQuantity(const QString &text) { return parseNumber(text); }

} // namespace

TfrmTmbBrgKlrProduksi::TfrmTmbBrgKlrProduksi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTmbBrgKlrProduksi"));
    setWindowTitle(QStringLiteral("Penyesuian Stok"));
    auto *main = new QVBoxLayout(this);

    auto *head = new QFormLayout;
    cbGudang = named(new QComboBox(this), "cbGudang");
    // The warehouse is locked while counting, because the stock shown in the rows was looked up
    // for it. Batal and the end of a save attempt unlock it.
    cbGudang->setEnabled(false);
    edtNamaRak = named(new QLineEdit(QStringLiteral("Display"), this), "edtNamaRak");
    edtNamaRak->setMaxLength(15);
    edtNamaRak->setToolTip(QStringLiteral("15 maks"));
    dtpTanggal = named(new ui::DateBox(this), "dtpTanggal");
    dtpTanggal->setCalendarPopup(true);
    ui::indonesianDates(dtpTanggal, QStringLiteral("dd/MM/yyyy"));
    lblJam = named(new QLabel(this), "lblJam");
    head->addRow(QStringLiteral("Gudang"), cbGudang);
    head->addRow(QStringLiteral("Nama Rak/ No Rak"), edtNamaRak);
    head->addRow(QStringLiteral("Tanggal"), dtpTanggal);
    head->addRow(QStringLiteral("Jam"), lblJam);
    auto *note = new QLabel(QStringLiteral("Stok Opname bisa dilakukan setelah melakukan :\nStok awal, Pembelian atau Penjualan"), this);
    auto *mode = named(new QComboBox(this), "cbPilih");
    mode->addItems({QStringLiteral("Stok Akhir = Jml Opname"), QStringLiteral("Stok Akhir = Stok Akhir + Jml Opname")});
    mode->setEnabled(false);
    auto *top = new QHBoxLayout;
    top->addLayout(head, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(note);
    side->addWidget(new QLabel(QStringLiteral("Pilih"), this));
    side->addWidget(mode);
    side->addStretch();
    top->addLayout(side, 1);
    main->addLayout(top);

    grid = named(new QTableWidget(0, ColumnCount, this), "grid");
    grid->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang"),
                                     QStringLiteral("Stok Akhir"), QStringLiteral("Jml Opname"), QStringLiteral("Satuan"),
                                     QStringLiteral("Kategori Barang")});
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(ColNama, QHeaderView::Stretch);
    grid->setColumnWidth(ColNo, 40);
    grid->setColumnWidth(ColKode, 140);
    ui::keepTitlesWhole(grid);
    // Lets eventFilter take F2 and Enter before the table applies its own handling to them.
    grid->installEventFilter(this);
    main->addWidget(grid, 1);

    pnlMerah = named(new QLabel(NegativeText, this), "pnlMerah");
    pnlMerah->setStyleSheet(QStringLiteral("background: red; color: white; padding: 4px;"));
    pnlMerah->hide();
    main->addWidget(pnlMerah);

    auto *buttons = new QHBoxLayout;
    btnSimpan = named(new QPushButton(QStringLiteral("Simpan"), this), "btnSimpan");
    btnBatal = named(new QPushButton(QStringLiteral("Batal"), this), "btnBatal");
    btnKeluar = named(new QPushButton(QStringLiteral("Keluar"), this), "btnKeluar");
    // With auto-default off, Enter on a focused button is not a click; it reaches keyPressEvent
    // and moves the focus on.
    btnSimpan->setAutoDefault(false);
    btnBatal->setAutoDefault(false);
    btnKeluar->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(btnSimpan);
    buttons->addWidget(btnBatal);
    buttons->addWidget(btnKeluar);
    main->addLayout(buttons);

    connect(btnSimpan, &QPushButton::clicked, this, &TfrmTmbBrgKlrProduksi::btnSimpanClick);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmTmbBrgKlrProduksi::btnBatalClick);
    connect(btnKeluar, &QPushButton::clicked, this, &QDialog::close);
    connect(grid, &QTableWidget::cellChanged, this, &TfrmTmbBrgKlrProduksi::cellChanged);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == ColKode)
            searchItem(row);
    });
    // The activated signal comes from a choice by the user, not from a change by the program. One
    // choice locks the box again.
    connect(cbGudang, &QComboBox::activated, this, [this] { cbGudang->setEnabled(false); });

    ui::fillWarehouseBox(cbGudang, [] { return stock::countWarehouses(*TDMInventory::instance()); });
    resize(900, 560);
    Reset();
}

int TfrmTmbBrgKlrProduksi::warehouse() const { return ui::chosenWarehouse(cbGudang); }

void TfrmTmbBrgKlrProduksi::setCell(int row, int column, const QString &text, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (column == ColStok || column == ColCount)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The table deletes the cell's old item, and the id stored on it goes too. Whoever rewrites
    // the code cell must set the id after this call.
    grid->setItem(row, column, item);
}

// Makes the row blank, with its number, editable code and count cells, and id 0.
void TfrmTmbBrgKlrProduksi::clearRow(int row)
{
    // The old flag is restored rather than set to false, so a caller that is already filling stays
    // guarded. Without the guard, writing the empty code would reach cellChanged, which calls
    // clearRow again without end.
    const bool filling = m_filling;
    m_filling = true;
    for (int c = 0; c < ColumnCount; ++c)
        setCell(row, c, c == ColNo ? QString::number(row + 1) : QString(), c == ColKode || c == ColCount);
    grid->item(row, ColKode)->setData(Qt::UserRole, 0);
    m_filling = filling;
}

// Blanks the rows and renews date and time, but leaves the warehouse and the rack name as they
// are, so several counts can follow for the same rack.
void TfrmTmbBrgKlrProduksi::Reset()
{
    grid->setRowCount(BlankRows);
    for (int r = 0; r < BlankRows; ++r)
        clearRow(r);
    grid->setCurrentCell(0, ColKode);
    dtpTanggal->setDate(seams::clock().today());
    // Only a display of when the form was cleared; the time that is saved is taken in
    // currentCount.
    lblJam->setText(seams::clock().time().toString(QStringLiteral("hh:mm:ss")));
    // A new count: no refusal of the last one stays on screen.
    pnlMerah->hide();
    btnSimpan->setEnabled(true);
}

void TfrmTmbBrgKlrProduksi::btnBatalClick()
{
    Reset();
    cbGudang->setEnabled(true);
}

// The row being entered is passed as the exception, since it may still carry the id of the item it
// held before. Returns -1 when no other row has the item.
int TfrmTmbBrgKlrProduksi::rowOfItem(int idbarang, int except) const
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (r != except && grid->item(r, ColKode) && grid->item(r, ColKode)->data(Qt::UserRole).toInt() == idbarang)
            return r;
    return -1;
}

// Looks the code up in the chosen warehouse and keeps each item on one row. An unknown code blanks
// the row; an item already on another row blanks this one and raises the count there; otherwise
// the row is filled and the cursor moves to its count.
void TfrmTmbBrgKlrProduksi::enterCode(int row, const QString &code)
{
    if (row < 0 || row >= grid->rowCount())
        return;
    const std::optional<stock::CountItem> item = ui::lookUpInWarehouse(cbGudang, code);
    const int other = item ? rowOfItem(item->idbarang, row) : -1;
    if (!item || other >= 0) {
        clearRow(row);
        if (other >= 0) {
            // A second scan of the same code counts one more piece.
            const double counted = parseQuantity(grid->item(other, ColCount)->text()).value_or(0) + 1;
            // An empty count becomes 1 and a count of 4 becomes 5. m_filling is off here, so the
            // new number passes through cellChanged and gets the same range check as a typed one.
            grid->item(other, ColCount)->setText(quantityText(counted));
        }
        grid->setCurrentCell(row, ColKode);
        return;
    }
    m_filling = true;
    setCell(row, ColKode, item->kode, true);
    // Comes after setCell, which has just replaced the item that carries the id.
    grid->item(row, ColKode)->setData(Qt::UserRole, item->idbarang);
    setCell(row, ColNama, item->namabarang, false);
    setCell(row, ColStok, quantityText(item->stock), false);
    // The count starts blank even when the same code is entered again in its own row, so a
    // quantity typed there before is dropped.
    setCell(row, ColCount, QString(), true);
    setCell(row, ColSatuan, item->satuan, false);
    setCell(row, ColJenis, item->kategori, false);
    m_filling = false;
    grid->setCurrentCell(row, ColCount);
}

// Runs after a user's edit and after the raised count from enterCode. Only the code and count
// columns need handling, as the other cells are not editable.
void TfrmTmbBrgKlrProduksi::cellChanged(int row, int column)
{
    if (m_filling)
        return;
    if (column == ColKode) {
        const QString code = grid->item(row, ColKode)->text();
        if (code.trimmed().isEmpty())
            clearRow(row);
        else
            enterCode(row, code);
    } else if (column == ColCount) {
        countChanged(row);
    }
}

// Accepts a count from 0 up to largestQuantity(). Anything else empties the cell, and a negative
// number also shows the red panel and blocks saving.
void TfrmTmbBrgKlrProduksi::countChanged(int row)
{
    QTableWidgetItem *cell = grid->item(row, ColCount);
    const QString text = cell->text();
    // Emptying a cell leaves the panel and the save button as they are. After a negative count, a
    // valid count in some row or a Reset enables saving again.
    if (text.trimmed().isEmpty())
        return;
    const std::optional<double> value = parseQuantity(text);
    if (value && *value >= 0 && *value <= largestQuantity()) {
        pnlMerah->hide();
        btnSimpan->setEnabled(true);
        return;
    }
    // The guard keeps this emptying from coming back as another change. The typed text was copied
    // above, so the refusal can still quote it.
    m_filling = true;
    cell->setText(QString());
    m_filling = false;
    const bool negative = value && *value < 0;
    if (negative) {
        pnlMerah->show();
        btnSimpan->setEnabled(false);
    }
    // No number (NaN and infinity included), or more than any stock can hold: said, and the
    // cell stays empty.
    const QString refusal = negative ? NegativeText : value ? quantityRangeRefusal() : notANumberRefusal(text);
    // The count arrives while the grid is still closing the cell's editor: the box is shown
    // once the grid is done with it, so that its own event loop never closes the editor a
    // second time under the grid.
    QTimer::singleShot(0, this, [refusal] { seams::error(refusal); });
}

void TfrmTmbBrgKlrProduksi::searchItem(int row)
{
    auto *search = new TfrmCariBrg(this);
    search->setSearchMode(3);
    search->WarehouseId = warehouse();
    const bool chosen = search->exec() == QDialog::Accepted;
    const QString code = chosen ? search->selectedCode() : QString();
    delete search;
    // Opening the search locks the warehouse even when nothing is picked.
    cbGudang->setEnabled(false);
    if (chosen && !code.isEmpty()) {
        enterCode(row, code);
        // Overrides the cell enterCode chose. From the stock column, Enter leads on to the count.
        grid->setCurrentCell(row, ColStok);
    }
}

// Adds one line for each grid row, blank ones included with id 0, so a line's position in the list
// equals its row in the grid.
stock::StockCount TfrmTmbBrgKlrProduksi::currentCount() const
{
    stock::StockCount c;
    c.idgudang = warehouse();
    c.rack = edtNamaRak->text();
    c.tanggal = dtpTanggal->date();
    // Read from the clock at the moment of saving, not from the time label.
    c.jam = seams::clock().time();
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QTableWidgetItem *code = grid->item(r, ColKode);
        stock::CountLine line;
        line.idbarang = code ? code->data(Qt::UserRole).toInt() : 0;
        if (line.idbarang > 0) {
            line.kode = code->text();
            line.namabarang = grid->item(r, ColNama)->text();
            // Text that does not parse leaves the line without a counted value, which keeps it
            // distinct from a count of 0.
            line.counted = parseQuantity(grid->item(r, ColCount)->text());
        }
        c.lines << line;
    }
    return c;
}

void TfrmTmbBrgKlrProduksi::btnSimpanClick()
{
    // A cell still being typed counts.
    if (QWidget *editor = grid->focusWidget(); editor && editor != grid)
        grid->setFocus();
    // The lambda ends the wait cursor before any of the messages below is shown. The rows are read
    // inside it, after the focus change above has closed an open editor.
    const SaveResult r = [&] {
        const ui::WaitCursor wait;
        return stock::saveStockCount(*TDMInventory::instance(), ui::contextOf(this).session, currentCount());
    }();
    // A refusal without a message only moves the focus to the field at fault. With a message, the
    // box comes first and the focus after it. The entered rows stay in both cases, so the user can
    // correct them and save again.
    if (r.refused() && r.message.isEmpty()) {
        if (auto *field = findChild<QWidget *>(r.field))
            field->setFocus();
    } else if (r.refused()) {
        seams::messages().show(r.message, QStringLiteral("Pesan"), MsgIcon::Error, Settings().color(keys::Pnl1, QColor()));
        if (auto *field = findChild<QWidget *>(r.field))
            field->setFocus();
    } else if (!ui::showSave(this, r, stock::CountFailedText)) {
        // shown
    } else {
        seams::info(QStringLiteral("Data berhasil disimpan"), seams::applicationTitle());
        Reset();
    }
    // Reached after success, refusal and failure alike, so the warehouse can be changed after each
    // attempt.
    cbGudang->setEnabled(true);
}

// Closing asks first, and any answer but yes keeps the window and its rows. After a yes the form
// is cleared, so an instance shown again starts blank.
void TfrmTmbBrgKlrProduksi::closeEvent(QCloseEvent *event)
{
    const int answer = ConfirmationDialog(QStringLiteral("Anda ingin keluar ?"), DialogKind::Confirmation,
                                          {DialogButton::Yes, DialogButton::No},
                                          {QStringLiteral("Ya"), QStringLiteral("Tidak")}, QStringLiteral("Konfirmasi"));
    if (answer != mrYes) {
        event->ignore();
        return;
    }
    Reset();
    event->accept();
}

void TfrmTmbBrgKlrProduksi::keyPressEvent(QKeyEvent *event)
{
    // Enter moves to the next field as Tab would. It is left out while the grid has the focus,
    // because there eventFilter decides where Enter goes.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !grid->hasFocus()) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmTmbBrgKlrProduksi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int row = grid->currentRow();
        // F2 opens the item search in the code column only; in other columns the key goes on to
        // the table.
        if (key->key() == Qt::Key_F2 && grid->currentColumn() == ColKode) {
            searchItem(row);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const int column = grid->currentColumn();
            // Row and column are captured by value because the walk may run later from the event
            // queue. A blank code opens the search, a filled one leads to the count, and so does
            // the stock column. From any other column it goes to the next row's code: the count in
            // row 3 leads to the code in row 4, while the last row stays put.
            const auto walk = [this, row, column] {
                if (column == ColKode) {
                    const QTableWidgetItem *code = grid->item(row, ColKode);
                    if (!code || code->text().trimmed().isEmpty())
                        searchItem(row);
                    else
                        grid->setCurrentCell(row, ColCount);
                } else if (column == ColStok) {
                    grid->setCurrentCell(row, ColCount);
                } else if (row + 1 < grid->rowCount()) {
                    grid->setCurrentCell(row + 1, ColKode);
                }
            };
            const QWidget *focus = QApplication::focusWidget();
            // No editor holds the focus in these cases, so nothing has to be closed and the walk
            // can run at once.
            if (!focus || focus == grid || !grid->isAncestorOf(focus)) {
                walk();
                return true;
            }
            // Enter typed in a cell's editor: the editor takes its value and closes first (the
            // grid does that after this key); moving the cell now would close it under the
            // grid. The walk follows, unless taking the value already moved the cell.
            QMetaObject::invokeMethod(
                this,
                [this, row, column, walk] {
                    // A newly accepted code has already sent the cursor to the count through
                    // enterCode, so the walk is skipped. A typed count leaves the cursor where it
                    // was, and the walk takes it to the next row.
                    if (grid->currentRow() == row && grid->currentColumn() == column)
                        walk();
                },
                Qt::QueuedConnection);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
