/*
 * Books one cash transaction with its journal, either typed by hand or prefilled from a record
 * that still waits to be processed. The left side holds the entry and the tabs on the right list
 * waiting shifts, returns and cash purchases; a double click turns a row into a
 * journals::CashFormPick, which applyPick writes into the fields, while the record's key is kept
 * in a member. On save, entry() gathers fields and keys for journals::saveCashForm. Success clears
 * the keys, reloads the lists and disables the save button until btnBatalClick enables it again.
 * Grid rows and the m_ lists must stay in step, because handlers use the row number as list index.
 */
#include "journals/ui/frmtambahmasterkas2022.h"

#include "ledger/core/chart.h"
#include "ledger/core/journalwriter.h"

#include "shell/core/datetexts.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/ui/tabpages.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/saveshow.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString InfoCaption = QStringLiteral("Informasi");

// Makes a display box that code can still fill. The range is set here because QSpinBox clamps
// values: with the default maximum of 99 the year 2024 would show as 99. Two digits give 0 to 99,
// any other count gives 0 to 9999.
QSpinBox *readOnlySpin(QWidget *parent, const char *name, int digits)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setReadOnly(true);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setRange(0, digits == 2 ? 99 : 9999);
    return s;
}

QString dayDate(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString clockText(const QTime &t) { return t.toString(QStringLiteral("HH:mm:ss")); }

// Puts the cells in columns 0, 1, 2 and so on, so their order must match the titles given to
// sourceGrid. The row must already exist, which is why loadLists sets the row count first. The
// grid owns the new items and deletes the ones they replace.
void fillRow(QTableWidget *grid, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c)
        grid->setItem(row, c, new QTableWidgetItem(cells.at(c)));
}

// Gives -1 when the grid has no current cell, so callers check for a negative row before indexing
// a list.
int currentRow(const QTableWidget *grid) { return grid->currentRow(); }

} // namespace

// Creates widgets and connections only. Number, categories, accounts and lists are loaded by
// FormShow, since they depend on properties the caller sets after construction or on data that may
// have changed by then.
TfrmTambahMasterKas2022::TfrmTambahMasterKas2022(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterKas2022"));
    setWindowTitle(QStringLiteral("Tambah Pendapatan & Biaya lain"));
    resize(1000, 660);

    auto *layout = new QHBoxLayout(pnl3);
    auto *left = new QVBoxLayout;
    layout->addLayout(left, 3);

    auto *header = new QGroupBox(pnl3);
    auto *headerGrid = new QGridLayout(header);
    edtBulan = readOnlySpin(header, "edtBulan", 2);
    edtTahun = readOnlySpin(header, "edtTahun", 4);
    edtNoJurnal = new QLineEdit(header);
    edtNoJurnal->setObjectName(QStringLiteral("edtNoJurnal"));
    edtNoJurnal->setReadOnly(true);
    edtNoJurnal->setMaxLength(20);
    edtNoBukti = new QLineEdit(header);
    edtNoBukti->setObjectName(QStringLiteral("edtNoBukti"));
    edtNoBukti->setMaxLength(20);
    headerGrid->addWidget(new QLabel(QStringLiteral("Bulan"), header), 0, 0);
    headerGrid->addWidget(edtBulan, 0, 1);
    headerGrid->addWidget(new QLabel(QStringLiteral("Tahun"), header), 0, 2);
    headerGrid->addWidget(edtTahun, 0, 3);
    headerGrid->addWidget(new QLabel(QStringLiteral("No.Jurnal"), header), 1, 0);
    headerGrid->addWidget(edtNoJurnal, 1, 1, 1, 3);
    headerGrid->addWidget(new QLabel(QStringLiteral("No.Bukti"), header), 2, 0);
    headerGrid->addWidget(edtNoBukti, 2, 1, 1, 3);
    left->addWidget(header);
    pnlJumlah = new QLabel(QStringLiteral("Rp.0"), pnl3);
    pnlJumlah->setObjectName(QStringLiteral("pnlJumlah"));
    pnlJumlah->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnlJumlah->setStyleSheet(QStringLiteral("background: black; color: yellow; font-size: 18pt; padding: 4px;"));
    left->addWidget(pnlJumlah);

    auto *rgTipePos = new QGroupBox(QStringLiteral("Tipe Pos Kas"), pnl3);
    rgTipePos->setObjectName(QStringLiteral("rgTipePos"));
    auto *types = new QGridLayout(rgTipePos);
    const QStringList classes{QStringLiteral("Aset "), QStringLiteral("Kewajiban"), QStringLiteral("Modal"),
                              QStringLiteral("Pendapatan"), QStringLiteral("Biaya")};
    // The position in this list plus one is the class number passed to loadCategories, so the
    // order of the captions matters. The grid is filled column by column, three rows high: index 2
    // lands in row 2, column 0, and index 3 in row 0, column 1.
    for (int i = 0; i < classes.size(); ++i) {
        auto *rb = new QRadioButton(classes.at(i), rgTipePos);
        rb->setObjectName(QStringLiteral("rbTipe%1").arg(i + 1));
        types->addWidget(rb, i % 3, i / 3);
        rbTipe << rb;
        // Uses clicked and not toggled, because clicked does not fire on setChecked. applyPick can
        // therefore check a button without rgTipePosClick reloading the categories and dropping
        // the picked one.
        connect(rb, &QRadioButton::clicked, this, &TfrmTambahMasterKas2022::rgTipePosClick);
    }
    rbTipe.at(2)->setChecked(true);
    left->addWidget(rgTipePos);

    auto *form = new QFormLayout;
    dblkcbbPos = new QComboBox(pnl3);
    dblkcbbPos->setObjectName(QStringLiteral("dblkcbbPos"));
    dtpTanggal = new ui::DateBox(pnl3);
    dtpTanggal->setObjectName(QStringLiteral("dtpTanggal"));
    dtpTanggal->setCalendarPopup(true);
    ui::indonesianDates(dtpTanggal, QStringLiteral("dd/MM/yyyy"));
    edtKeterangan = new TSadrimoEdit(pnl3);
    edtKeterangan->setObjectName(QStringLiteral("edtKeterangan"));
    edtKeterangan->setToolTip(QStringLiteral("ketik keterangan transaksi ...."));
    edtKeterangan->setMaxLength(40);
    edtJumlah = new TSadrimoCurrencyEdit(pnl3);
    edtJumlah->setObjectName(QStringLiteral("edtJumlah"));
    lblArah = new QLabel(QStringLiteral("[Masuk]"), pnl3);
    lblArah->setObjectName(QStringLiteral("lblArah"));
    auto *amount = new QHBoxLayout;
    amount->addWidget(edtJumlah, 1);
    amount->addWidget(lblArah);
    mmoCatatan = new QPlainTextEdit(pnl3);
    mmoCatatan->setObjectName(QStringLiteral("mmoCatatan"));
    mmoCatatan->setMaximumHeight(80);
    form->addRow(QStringLiteral("Nama Pos"), dblkcbbPos);
    form->addRow(QStringLiteral("Tanggal"), dtpTanggal);
    form->addRow(QStringLiteral("Keterangan"), edtKeterangan);
    form->addRow(QStringLiteral("Jumlah"), amount);
    form->addRow(QStringLiteral("Catatan Jurnal Akuntansi"), mmoCatatan);
    left->addLayout(form);

    auto *accounts = new QGroupBox(QStringLiteral("Perkiraan"), pnl3);
    auto *accountRow = new QHBoxLayout(accounts);
    rbKas = new QRadioButton(QStringLiteral("Kas"), accounts);
    rbKas->setObjectName(QStringLiteral("rbKas"));
    // Checked before toggled is connected, so no accounts are loaded yet; FormShow does that
    // through rgKasBankClick.
    rbKas->setChecked(true);
    rbBank = new QRadioButton(QStringLiteral("Bank"), accounts);
    rbBank->setObjectName(QStringLiteral("rbBank"));
    dblkcbbAkun = new QComboBox(accounts);
    dblkcbbAkun->setObjectName(QStringLiteral("dblkcbbAkun"));
    dblkcbbAkun->setMinimumWidth(200);
    accountRow->addWidget(rbKas);
    accountRow->addWidget(rbBank);
    accountRow->addWidget(dblkcbbAkun, 1);
    left->addWidget(accounts);
    left->addStretch();

    pgc1 = ui::tabWidget(pnl3, "pgc1");
    pgc1->setDocumentMode(true);
    layout->addWidget(pgc1, 4);

    auto *ts7 = new QWidget(pgc1);
    ts7->setObjectName(QStringLiteral("ts7"));
    auto *shiftLayout = new QVBoxLayout(ts7);
    grdKasir = sourceGrid(ts7, "grdKasir",
                          {QStringLiteral("Tanggal"), QStringLiteral("Kasir"), QStringLiteral("Modal"), QStringLiteral("Penjualan"),
                           QStringLiteral("Uang Drawer")});
    shiftLayout->addWidget(grdKasir, 1);
    auto *shiftInfo = new QHBoxLayout;
    lblShift = new QLabel(ts7);
    lblShift->setObjectName(QStringLiteral("lblShift"));
    imgKasir = new QLabel(ts7);
    imgKasir->setObjectName(QStringLiteral("imgKasir"));
    imgKasir->setFixedSize(110, 130);
    imgKasir->setScaledContents(true);
    shiftInfo->addWidget(lblShift, 1);
    shiftInfo->addWidget(imgKasir);
    shiftLayout->addLayout(shiftInfo);
    addMarks(grdKasir, journals::SourceList::Shifts, QStringLiteral("Proses - Jangan Tampil Lagi  "),
             QStringLiteral("Jangan Tampil lagi Semua"));

    auto *ts2 = new QWidget(pgc1);
    ts2->setObjectName(QStringLiteral("ts2"));
    auto *ts2Layout = new QVBoxLayout(ts2);
    grdReturBeli = sourceGrid(ts2, "grdReturBeli",
                              {QStringLiteral("Tanggal"), QStringLiteral("Hari"), QStringLiteral("Pukul"), QStringLiteral("Uang Retur"),
                               QStringLiteral("Nota"), QStringLiteral("Suplier")});
    ts2Layout->addWidget(grdReturBeli);
    addMarks(grdReturBeli, journals::SourceList::PurchaseReturns, QStringLiteral("Jangan Tampilkan Lagi"),
             QStringLiteral("Jangan Tampil Lagi Semua"));

    auto *ts3 = new QWidget(pgc1);
    ts3->setObjectName(QStringLiteral("ts3"));
    auto *ts3Layout = new QVBoxLayout(ts3);
    grdReturJual = sourceGrid(ts3, "grdReturJual",
                              {QStringLiteral("Tanggal"), QStringLiteral("Hari"), QStringLiteral("Pukul"), QStringLiteral("Uang Retur"),
                               QStringLiteral("Pelanggan"), QStringLiteral("Nota")});
    mmoReturJual = new QPlainTextEdit(ts3);
    mmoReturJual->setObjectName(QStringLiteral("mmoReturJual"));
    mmoReturJual->setReadOnly(true);
    mmoReturJual->setMaximumHeight(70);
    ts3Layout->addWidget(grdReturJual, 1);
    ts3Layout->addWidget(mmoReturJual);
    addMarks(grdReturJual, journals::SourceList::SalesReturns, QStringLiteral("Jangan Tampilkan Lagi"),
             QStringLiteral("Jangan Tampil Lagi Semua"));

    auto *ts4 = new QWidget(pgc1);
    ts4->setObjectName(QStringLiteral("ts4"));
    auto *ts4Layout = new QVBoxLayout(ts4);
    grdBeli = sourceGrid(ts4, "grdBeli",
                         {QStringLiteral("Hari"), QStringLiteral("Tanggal"), QStringLiteral("Pukul"), QStringLiteral("Nota Beli"),
                          QStringLiteral("Bayar"), QStringLiteral("Supplier")});
    ts4Layout->addWidget(grdBeli);
    addMarks(grdBeli, journals::SourceList::Purchases, QStringLiteral("Pembelian ---> Jangan Tampilkan Lagi "),
             QStringLiteral("Jangan Tampil Lagi Semua"));

    auto *ts1 = new QWidget(pgc1);
    ts1->setObjectName(QStringLiteral("ts1"));
    auto *ts1Layout = new QVBoxLayout(ts1);
    btnModal = new QPushButton(QStringLiteral("Pemberian Modal Kasir"), ts1);
    btnModal->setObjectName(QStringLiteral("btnModal"));
    btnModal->setToolTip(QStringLiteral("Jumlah Total Uang = Jumlah"));
    ts1Layout->addWidget(btnModal);
    ts1Layout->addStretch();

    // The tabs appear in the order of these calls, not in the order the pages were built above, so
    // the capital page comes first and is the one open at the start.
    pgc1->addTab(ts1, QStringLiteral("Pemberian Modal Kasir"));
    pgc1->addTab(ts2, QStringLiteral("Uang Ganti Retur Beli"));
    pgc1->addTab(ts3, QStringLiteral("Uang Ganti Retur Jual"));
    pgc1->addTab(ts4, QStringLiteral("Pembelian Tunai"));
    pgc1->addTab(ts7, QStringLiteral("Setoran Kasir"));

    connect(dtpTanggal, &QDateEdit::dateChanged, this, &TfrmTambahMasterKas2022::dtpTanggalChange);
    connect(dblkcbbPos, &QComboBox::currentIndexChanged, this, &TfrmTambahMasterKas2022::dblkcbbPosChange);
    // One connection is enough: the two buttons share a parent and exclude each other, so rbKas
    // toggles on each switch in either direction. Connecting rbBank as well would load the
    // accounts twice.
    connect(rbKas, &QRadioButton::toggled, this, &TfrmTambahMasterKas2022::rgKasBankClick);
    connect(edtJumlah, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmTambahMasterKas2022::edtJumlahChange);
    connect(grdKasir, &QTableWidget::cellDoubleClicked, this, &TfrmTambahMasterKas2022::grdKasirDblClick);
    connect(grdKasir, &QTableWidget::currentCellChanged, this, [this](int row) { showShift(row); });
    connect(grdReturBeli, &QTableWidget::cellDoubleClicked, this, &TfrmTambahMasterKas2022::grdReturBeliDblClick);
    connect(grdReturJual, &QTableWidget::cellDoubleClicked, this, &TfrmTambahMasterKas2022::grdReturJualDblClick);
    // The range check is needed because the row is -1 when no cell is current, and because
    // loadLists replaces m_salesReturns before it resizes the grid. A signal sent while the grid
    // shrinks can carry a row that the new list no longer has.
    connect(grdReturJual, &QTableWidget::currentCellChanged, this, [this](int row) {
        mmoReturJual->setPlainText(row >= 0 && row < m_salesReturns.size() ? m_salesReturns.at(row).memo : QString());
    });
    connect(grdBeli, &QTableWidget::cellDoubleClicked, this, &TfrmTambahMasterKas2022::grdBeliDblClick);
    connect(btnModal, &QPushButton::clicked, this, &TfrmTambahMasterKas2022::btnModalClick);
}

// Makes an empty grid whose rows are selected whole and one at a time, so the current row stands
// for one record. With ActionsContextMenu the actions that addMarks attaches to the grid become
// its right-click menu.
QTableWidget *TfrmTambahMasterKas2022::sourceGrid(QWidget *page, const char *name, const QStringList &titles)
{
    auto *grid = new QTableWidget(0, int(titles.size()), page);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    return grid;
}

// Gives a grid its two menu actions, one for the current row and one for the whole list. Their
// object names come from the grid's name, for example grdKasirSatu and grdKasirSemua, so renaming
// a grid renames its actions.
void TfrmTambahMasterKas2022::addMarks(QTableWidget *grid, journals::SourceList list, const QString &one, const QString &all)
{
    auto *single = new QAction(one, grid);
    single->setObjectName(grid->objectName() + QStringLiteral("Satu"));
    auto *every = new QAction(all, grid);
    every->setObjectName(grid->objectName() + QStringLiteral("Semua"));
    grid->addAction(single);
    grid->addAction(every);
    connect(single, &QAction::triggered, this, [this, list, grid] { mark(list, grid, false); });
    connect(every, &QAction::triggered, this, [this, list, grid] { mark(list, grid, true); });
}

// Marks one waiting record, or a whole list, as processed without booking a journal. The single
// form needs a current row; the form for all works without one.
void TfrmTambahMasterKas2022::mark(journals::SourceList list, QTableWidget *grid, bool all)
{
    TDMInventory *dm = TDMInventory::instance();
    const int row = currentRow(grid);
    if (!dm || (!all && row < 0))
        return;
    const QString question = all ? QStringLiteral("Ubah Status Semua Sudah Diproses (Data Tidak Tampil Lagi)")
                                 : QStringLiteral("Ubah Status Sudah Diproses (Data Tidak Tampil Lagi)");
    // Only answer 0 goes on, so the OK button must stay first in the list.
    if (seams::messages().ask(question, InfoCaption, MsgIcon::Information, {QStringLiteral("OK"), QStringLiteral("Cancel")}) != 0)
        return;
    // Stays 0 when the whole list is marked. For one record the row number is looked up in the
    // list that filled the grid: shifts and purchases give their id, both kinds of return their
    // noreturn.
    qint64 key = 0;
    if (!all) {
        switch (list) {
        case journals::SourceList::Shifts:
            key = m_shifts.at(row).id;
            break;
        case journals::SourceList::PurchaseReturns:
            key = m_purchaseReturns.at(row).noreturn;
            break;
        case journals::SourceList::SalesReturns:
            key = m_salesReturns.at(row).noreturn;
            break;
        case journals::SourceList::Purchases:
            key = m_purchases.at(row).id;
            break;
        }
    }
    // The result is shown but not tested, because the lists are read again after a failure as
    // well.
    ui::showSave(this, journals::markProcessed(*dm, list, key), QStringLiteral("Data gagal diSimpan !"));
    loadLists();
}

void TfrmTambahMasterKas2022::FormShow()
{
    TfrmTambahMaster::FormShow();
    m_context = journals::fromFields(PostingMode, BalanceMode, GlSuffix);
    dtpTanggal->setDate(seams::clock().today());
    // setDate emits dateChanged only when the date really changes. Showing the form again on the
    // same day would emit nothing, so the date parts and the title are refreshed by hand.
    dtpTanggalChange();
    // Must come before the voucher text, which journalNumberText builds from the NextJournalId
    // read here. The voucher number thus starts equal to the journal number, but the user may
    // change it.
    readJournalNumber();
    edtNoBukti->setText(journalNumberText());
    loadCategories(0);
    rgKasBankClick();
    loadLists();
}

// Reads the next id for display. entry() does not carry NextJournalId; saveCashForm gets the
// prefix and the voucher text instead, so the number shown here does not fix the one that is
// booked. Without a data module the old number stays.
void TfrmTambahMasterKas2022::readJournalNumber()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    NextJournalId = journals::nextJournalId(*dm);
    edtNoJurnal->setText(journalNumberText());
}

// Joins the data module's prefix with NextJournalId, so the text is only as fresh as the last
// readJournalNumber. Without a data module the prefix is empty.
QString TfrmTambahMasterKas2022::journalNumberText() const
{
    const TDMInventory *dm = TDMInventory::instance();
    return ledger::journalNumber(dm ? dm->AwalanJurnal : QString(), NextJournalId);
}

// Derives the read-only month and year and the window title from the date. For 5 March 2024 the
// boxes show 3 and 2024 and the title holds the day name, 05/03/2024, the journal week and the
// Hijri date.
void TfrmTambahMasterKas2022::dtpTanggalChange()
{
    const QDate d = dtpTanggal->date();
    edtBulan->setValue(d.month());
    edtTahun->setValue(d.year());
    setWindowTitle(QStringLiteral("INPUT  :: %1 %2 :: Minggu ke %3 :: %4")
                       .arg(datetexts::dayName(d), dayDate(d))
                       .arg(ledger::journalWeek(d))
                       .arg(HijriDateCaption(GregorianToHijri(0, d)) + QStringLiteral("  Hijriah")));
}

// Refills the category box for one class and selects `select`, or nothing when it is 0. Signals
// are blocked because clearing the box and adding the first item both change the current index,
// and each change would look a category up. The direction label is then updated once by the direct
// call at the end.
void TfrmTambahMasterKas2022::loadCategories(int classNumber, int select)
{
    TDMInventory *dm = TDMInventory::instance();
    dblkcbbPos->blockSignals(true);
    dblkcbbPos->clear();
    if (dm)
        for (const journals::CategoryChoice &c : journals::visibleCategoriesOf(*dm, classNumber))
            dblkcbbPos->addItem(c.nama, c.id);
    // A default category of another class leaves the box empty: the save then asks for one.
    dblkcbbPos->setCurrentIndex(select != 0 ? dblkcbbPos->findData(select) : -1);
    dblkcbbPos->blockSignals(false);
    dblkcbbPosChange();
}

// Turns the checked button into its class number: "Biaya" at index 4 loads class 5. No category is
// passed on, so the box ends up empty and the user has to choose again.
void TfrmTambahMasterKas2022::rgTipePosClick()
{
    for (int i = 0; i < rbTipe.size(); ++i)
        if (rbTipe.at(i)->isChecked())
            loadCategories(i + 1);
}

// Shows the type of the chosen category beside the amount. With nothing chosen, no data module or
// a lookup that returns id 0, the label falls back to "[Masuk]".
void TfrmTambahMasterKas2022::dblkcbbPosChange()
{
    TDMInventory *dm = TDMInventory::instance();
    const int id = dblkcbbPos->currentIndex() >= 0 ? dblkcbbPos->currentData().toInt() : 0;
    const journals::CategoryChoice c = dm && id != 0 ? journals::categoryById(*dm, id) : journals::CategoryChoice{};
    lblArah->setText(c.id != 0 ? c.tipe : QStringLiteral("[Masuk]"));
}

// Reloads the accounts for the checked button and selects the first. An account chosen by hand is
// lost on each call, including those after a save and from btnBatalClick. With no accounts the
// index is -1 and entry() passes 0.
void TfrmTambahMasterKas2022::rgKasBankClick()
{
    TDMInventory *dm = TDMInventory::instance();
    dblkcbbAkun->clear();
    if (!dm)
        return;
    for (const ledger::Account &a : ledger::cashBankAccounts(*dm, rbBank->isChecked() ? QStringLiteral("Bank") : QStringLiteral("Kas")))
        dblkcbbAkun->addItem(a.name, a.id);
    dblkcbbAkun->setCurrentIndex(dblkcbbAkun->count() > 0 ? 0 : -1);
}

void TfrmTambahMasterKas2022::edtJumlahChange() { pnlJumlah->setText(QStringLiteral("Rp.") + edtJumlah->value().toDisplay()); }

// Reads the four waiting lists again and rebuilds their grids. Each list is replaced together with
// its rows, in the same order, because mark and the double-click handlers use the grid row as
// index into it. Sorting a grid on its own would make them act on the wrong record.
void TfrmTambahMasterKas2022::loadLists()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    m_shifts = journals::pendingShifts(*dm);
    grdKasir->setRowCount(int(m_shifts.size()));
    for (int r = 0; r < m_shifts.size(); ++r) {
        const journals::PendingShift &s = m_shifts.at(r);
        fillRow(grdKasir, r, {dayDate(s.tanggal), s.kasir, s.modal.toDisplay(), s.totalPenjualan.toDisplay(), s.uangDrawer.toDisplay()});
    }
    m_purchaseReturns = journals::pendingPurchaseReturns(*dm);
    grdReturBeli->setRowCount(int(m_purchaseReturns.size()));
    for (int r = 0; r < m_purchaseReturns.size(); ++r) {
        const journals::PendingReturn &p = m_purchaseReturns.at(r);
        fillRow(grdReturBeli, r, {dayDate(p.tanggal), p.hari, clockText(p.jam), p.uangRetur.toDisplay(), p.nota, p.nama});
    }
    // Here the name comes before the receipt number, the reverse of the purchase returns above, to
    // match the titles of this grid.
    m_salesReturns = journals::pendingSalesReturns(*dm);
    grdReturJual->setRowCount(int(m_salesReturns.size()));
    for (int r = 0; r < m_salesReturns.size(); ++r) {
        const journals::PendingReturn &p = m_salesReturns.at(r);
        fillRow(grdReturJual, r, {dayDate(p.tanggal), p.hari, clockText(p.jam), p.uangRetur.toDisplay(), p.nama, p.nota});
    }
    m_purchases = journals::pendingCashPurchases(*dm);
    grdBeli->setRowCount(int(m_purchases.size()));
    for (int r = 0; r < m_purchases.size(); ++r) {
        const journals::PendingPurchase &p = m_purchases.at(r);
        fillRow(grdBeli, r, {p.hari, dayDate(p.tanggal), clockText(p.jam), p.nobeli, p.bayar.toDisplay(), p.supplier});
    }
    // Needed because the current row number may stay the same while another shift moves into that
    // row; currentCellChanged would then not fire and the old details would remain.
    showShift(currentRow(grdKasir));
}

// Shows the details and the cashier's picture for one shift. The image is cleared first, so the
// previous cashier's picture cannot remain when the row is out of range or no new picture loads.
void TfrmTambahMasterKas2022::showShift(int row)
{
    TDMInventory *dm = TDMInventory::instance();
    imgKasir->clear();
    if (row < 0 || row >= m_shifts.size() || !dm) {
        lblShift->clear();
        return;
    }
    const journals::PendingShift &s = m_shifts.at(row);
    lblShift->setText(QStringLiteral("Shift : %1\nPengeluaran : %2\nMulai : %3\nSelesai : %4")
                          .arg(s.shift)
                          .arg(s.pengeluaran.toDisplay(), clockText(s.jamMulai), clockText(s.jamSelesai)));
    // A missing or unreadable picture leaves the image empty.
    QPixmap photo;
    if (photo.loadFromData(journals::cashierPhoto(*dm, s.operatorId)))
        imgKasir->setPixmap(photo);
}

// Copies a pick into the fields. classNumber must be 1 to 5, since it indexes the radio buttons: 4
// checks the one at index 3, "Pendapatan". loadCategories must run for that class before the
// category can be selected, so it does both. The source key is not touched here; the double-click
// handlers set it themselves.
void TfrmTambahMasterKas2022::applyPick(const journals::CashFormPick &pick)
{
    rbTipe.at(pick.classNumber - 1)->setChecked(true);
    loadCategories(pick.classNumber, pick.category);
    edtJumlah->setValue(pick.jumlah);
    edtJumlahChange();
    edtKeterangan->setText(pick.keterangan);
    mmoCatatan->setPlainText(pick.memo);
}

// Takes the current row, which the double click has just set, and keeps the shift's id so that
// entry() can tell saveCashForm which record the booking settles. The fields stay editable
// afterwards; the key does not depend on them.
void TfrmTambahMasterKas2022::grdKasirDblClick()
{
    TDMInventory *dm = TDMInventory::instance();
    const int row = currentRow(grdKasir);
    if (!dm || row < 0)
        return;
    m_shift = m_shifts.at(row).id;
    applyPick(journals::pickShift(*dm, m_shifts.at(row)));
}

void TfrmTambahMasterKas2022::grdReturBeliDblClick()
{
    TDMInventory *dm = TDMInventory::instance();
    const int row = currentRow(grdReturBeli);
    if (!dm || row < 0)
        return;
    m_purchaseReturn = m_purchaseReturns.at(row).noreturn;
    applyPick(journals::pickPurchaseReturn(*dm, m_purchaseReturns.at(row)));
}

// The key kept for a return is its noreturn, the same value mark passes for this list.
void TfrmTambahMasterKas2022::grdReturJualDblClick()
{
    TDMInventory *dm = TDMInventory::instance();
    const int row = currentRow(grdReturJual);
    if (!dm || row < 0)
        return;
    m_salesReturn = m_salesReturns.at(row).noreturn;
    applyPick(journals::pickSalesReturn(*dm, m_salesReturns.at(row)));
}

void TfrmTambahMasterKas2022::grdBeliDblClick()
{
    TDMInventory *dm = TDMInventory::instance();
    const int row = currentRow(grdBeli);
    if (!dm || row < 0)
        return;
    m_purchase = m_purchases.at(row).id;
    applyPick(journals::pickPurchase(*dm, m_purchases.at(row)));
}

// Prefills the form for handing out cashier capital. No source key is set, because there is no
// waiting record behind this button. The category box is locked so the picked category stays.
void TfrmTambahMasterKas2022::btnModalClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    applyPick(journals::pickCapital(*dm));
    dblkcbbPos->setEnabled(false);
}

// Collects what is on screen into one value without changing the form. Category and account are 0
// when nothing is selected, and a category with an empty name also counts as none. The time is the
// moment of the call, not the moment the form was opened.
journals::CashFormEntry TfrmTambahMasterKas2022::entry() const
{
    journals::CashFormEntry e;
    e.context = journals::fromFields(PostingMode, BalanceMode, GlSuffix);
    e.tanggal = dtpTanggal->date();
    e.jam = seams::clock().time();
    e.keterangan = edtKeterangan->text();
    e.jumlah = edtJumlah->value();
    e.category = dblkcbbPos->currentIndex() >= 0 && !dblkcbbPos->currentText().isEmpty() ? dblkcbbPos->currentData().toInt() : 0;
    e.cashAccount = dblkcbbAkun->currentIndex() >= 0 ? dblkcbbAkun->currentData().toInt() : 0;
    e.nota = edtNoBukti->text();
    e.memo = mmoCatatan->toPlainText();
    if (const TfrmInventory *main = TfrmInventory::instance())
        e.operatorId = main->session().operatorId;
    // A key of 0 means that no record of that kind was picked.
    e.shift = m_shift;
    e.purchaseReturn = m_purchaseReturn;
    e.salesReturn = m_salesReturn;
    e.purchase = m_purchase;
    return e;
}

// Saves the entry and keeps the form open. The check of the button's state also stops calls that
// do not come from a click, so the same entry is not booked again after a save.
void TfrmTambahMasterKas2022::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm || !btnSimpan->isEnabled())
        return;
    const journals::CashFormSaved saved = journals::saveCashForm(*dm, entry(), dm->AwalanJurnal);
    // On failure the fields and keys stay as they are, so the user can correct the entry and save
    // again.
    if (!ui::showSave(this, saved.save, QStringLiteral("Data gagal diSimpan !"))) {
        // A record booked elsewhere leaves the lists.
        if (saved.save.message == journals::SourceTakenText)
            loadLists();
        return;
    }
    // Cleared as soon as the save succeeded, so the next entry is not tied to a record that is
    // already booked.
    m_shift = m_purchaseReturn = m_salesReturn = m_purchase = 0;
    readJournalNumber();
    edtNoBukti->setText(journalNumberText());
    seams::messages().show(QStringLiteral("Data berhasil di simpan"), InfoCaption, MsgIcon::Information);
    // The local variable `saved` hides the signal of the same name; `this->` reaches the signal.
    emit this->saved();
    rgKasBankClick();
    loadLists();
    // The fields still show the entry just booked, and a second press would book it twice.
    // btnBatalClick enables the button again once it has emptied them.
    btnSimpan->setEnabled(false);
}

// Does not close the dialog but prepares it for the next entry. Date, voucher number and class
// button keep their values. Clearing the category also sets the direction label back through
// dblkcbbPosChange.
void TfrmTambahMasterKas2022::btnBatalClick()
{
    btnSimpan->setEnabled(true);
    edtKeterangan->clear();
    edtJumlah->setValue(Money());
    edtJumlahChange();
    mmoCatatan->clear();
    dblkcbbPos->setCurrentIndex(-1);
    // Forgets any picked record; otherwise an entry typed by hand afterwards would be saved as the
    // booking of that record.
    m_shift = m_purchaseReturn = m_salesReturn = m_purchase = 0;
    rgKasBankClick();
}
