/*
 * Shift report window of the cashier, which in printer mode shows the printer settings tab alone.
 * btn16Click loads a day's figures for one operator into m_figures, showFigures spreads them over
 * the fields, and report() bundles them with date and cashier for printing, saving and the upload.
 * The list tabs keep what they loaded in m_payments, m_credit and m_prices, and their print
 * buttons work from those lists, so loading comes before printing. Printer choices are written as
 * they are made and passed on to open cashier windows; m_loadingPrinter keeps the window's own
 * filling of those controls from being written back.
 */
#include "cashier/ui/frmuang.h"

#include "shell/ui/dateedits.h"

#include "cashier/core/printersettings.h"
#include "cashier/core/shiftprints.h"
#include "pos/core/tilldevices.h"
#include "pos/ui/frmjual2.h"
#include "shell/core/dminventory.h"
#include "shell/core/onlineconnection.h"
#include "shell/core/operators.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/shopprofile.h"
#include "shell/core/waitcursor.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include "schema/sqlexec.h"
#include "shell/ui/windowcontext.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and assigned in one expression. The names matter at run time: btnSimpanClick
// finds the field to correct by its object name.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QDateEdit *dateEdit(QWidget *parent, const char *name, const QDate &date)
{
    auto *d = named(new ui::DateBox(date, parent), name);
    d->setCalendarPopup(true);
    ui::indonesianDates(d, QStringLiteral("dd/MM/yyyy"));
    return d;
}

QString operatorRight() { return QString::fromLatin1(shiftreport::OthersTakingsRight); }

} // namespace

// The three constructors form a chain and the last one does the work. The middle one dereferences
// context.dm, so the parent's context must carry an inventory module, and it opens the window in
// report mode.
TfrmUang::TfrmUang(QWidget *parent) : TfrmUang(ui::contextOf(parent), parent) {}

TfrmUang::TfrmUang(const AppContext &context, QWidget *parent)
    : TfrmUang(*context.dm, context.session, Mode::Report, parent)
{
}

TfrmUang::TfrmUang(TDMInventory &dm, const Session &session, Mode mode, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_session(session)
{
    setObjectName(QStringLiteral("frmUang"));
    // The window deletes itself when closed, so it must be created with new and not used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Laporan Kasir"));
    build();
    for (QTableWidget *grid : {grd1, grdHarga, grdBayar, grdKredit}) {
        // One menu for the four grids: wherever it opens, it acts on the expense list.
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // pm1Popup runs before each opening of the menu. The position arrives in viewport
        // coordinates of the grid that was clicked, so it is mapped through that grid's viewport.
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &at) {
            pm1Popup();
            pm1->popup(grid->viewport()->mapToGlobal(at));
        });
    }
    // These calls need the widgets from build(). The printer settings are filled in under the
    // guard in loadPrinterSettings, so opening the window writes no setting.
    RefreshClick();
    fillOperators();
    showFigures();
    setMode(mode);
    loadPrinterSettings();
}

void TfrmUang::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *strip = new QHBoxLayout;
    auto *heading = named(new QLabel(QStringLiteral("Informasi"), this), "lblInformasi");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    lblStatus = named(new QLabel(this), "lblStatus");
    strip->addWidget(heading);
    strip->addWidget(lblStatus, 1);
    outer->addLayout(strip);

    pc = named(new QTabWidget(this), "pc");
    ts2 = buildCapitalTab();
    ts1 = buildReportTab();
    ts3 = buildPrinterTab();
    ts4 = buildPriceTab();
    // The widgets start with the window as parent and move to the tab page when buildListTab puts
    // them into its layout. The members are set from the struct afterwards, and the connections
    // use the members, so they have to follow the assignments.
    ListTab payments{named(new QPushButton(QStringLiteral("Open"), this), "Button2"),
                     named(new QPushButton(QStringLiteral("Print"), this), "btn21"), named(new QTableWidget(this), "grdBayar")};
    ts6 = buildListTab("ts6", payments, {QStringLiteral("Pembayaran"), QStringLiteral("Jumlah")});
    Button2 = payments.open;
    btn21 = payments.print;
    grdBayar = payments.grid;
    connect(Button2, &QPushButton::clicked, this, &TfrmUang::Button2Click);
    connect(btn21, &QPushButton::clicked, this, &TfrmUang::btn21Click);
    ListTab credit{named(new QPushButton(QStringLiteral("Open"), this), "btn22"),
                   named(new QPushButton(QStringLiteral("Print"), this), "btn23"), named(new QTableWidget(this), "grdKredit")};
    ts5 = buildListTab("ts5", credit, {QStringLiteral("Pelanggan"), QStringLiteral("Kredit")});
    btn22 = credit.open;
    btn23 = credit.print;
    grdKredit = credit.grid;
    connect(btn22, &QPushButton::clicked, this, &TfrmUang::btn22Click);
    connect(btn23, &QPushButton::clicked, this, &TfrmUang::btn23Click);
    named(ts2, "ts2");
    pc->addTab(ts2, QStringLiteral("Modal && Pengeluaran"));
    pc->addTab(ts1, QStringLiteral("Laporan Kasir"));
    pc->addTab(ts3, QStringLiteral("Setting Printer"));
    pc->addTab(ts4, QStringLiteral("Perubahan Harga"));
    pc->addTab(ts6, QStringLiteral("Pembayaran"));
    pc->addTab(ts5, QStringLiteral("Pelanggan Kredit"));
    outer->addWidget(pc, 1);

    // addAction puts the action on the window itself, so F11 works on whichever tab is showing and
    // in both modes, as long as the window is active.
    auto *cashDrawer = new QAction(QStringLiteral("Open Cashdrawer"), this);
    cashDrawer->setObjectName(QStringLiteral("CashDrawer"));
    cashDrawer->setShortcut(QKeySequence(Qt::Key_F11));
    cashDrawer->setShortcutContext(Qt::WindowShortcut);
    addAction(cashDrawer);
    connect(cashDrawer, &QAction::triggered, this, &TfrmUang::CashDrawerExecute);
}

QWidget *TfrmUang::buildReportTab()
{
    auto *page = named(new QWidget(this), "ts1");
    auto *l = new QHBoxLayout(page);

    auto *left = new QVBoxLayout;
    auto *headPanel = new QFormLayout;
    const QDate today = seams::clock().today();
    dtpTanggal = dateEdit(page, "dtpTanggal", today);
    cbxOperator = named(new QComboBox(page), "cbxOperator");
    edtNamaKasir = named(new QLineEdit(page), "edtNamaKasir");
    edtNamaKasir->setReadOnly(true);
    headPanel->addRow(QStringLiteral("Tanggal"), dtpTanggal);
    headPanel->addRow(QStringLiteral("&Operator"), cbxOperator);
    headPanel->addRow(QStringLiteral("Kasir"), edtNamaKasir);
    left->addLayout(headPanel);
    rg1 = named(new TRadioGroup(QString(), page), "rg1");
    rg1->setItems({QStringLiteral("Generic/Text Only (75 mm)"), QStringLiteral("Generic/Text Only (60 mm)")});
    rg1->setItemIndex(1);
    left->addWidget(rg1);

    auto *figures = named(new QGroupBox(QStringLiteral("Laporan Uang Dalam Cashdrawer"), page), "pnlUang");
    // Two columns of figures: the sales down to "Total Penjualan", then the cash; one column
    // would be taller than a till screen.
    auto *columns = new QHBoxLayout(figures);
    auto *salesForm = new QFormLayout;
    auto *cashForm = new QFormLayout;
    columns->addLayout(salesForm);
    columns->addLayout(cashForm);
    // figure() captures form by reference and adds its row to whatever form points to, so setting
    // it to cashForm further down sends the later figures to the second column. The order of the
    // calls is the order on screen.
    QFormLayout *form = salesForm;
    const auto figure = [&](const char *name, const QString &caption) {
        TSadrimoCurrencyEdit *e = formwidgets::amountEdit(figures, name, 0);
        e->setReadOnly(true);
        form->addRow(caption, e);
        return e;
    };
    edtGT = figure("edtGT", QStringLiteral("Ttl Sbl Disc Barang"));
    edtDiscPct = figure("edtDiscPct", QStringLiteral("Discount Per Barang  "));
    edtGrandTotal = figure("edtGrandTotal", QStringLiteral("Total Stl Disc Barang"));
    edtPPNRP = figure("edtPPNRP", QStringLiteral("Ppn Rp"));
    edtTtlStlPPN = figure("edtTtlStlPPN", QStringLiteral("Ttl Stl Disc Brg + Ppn Rp"));
    edtDiscRp = figure("edtDiscRp", QStringLiteral("Discount Per Nota"));
    edtStlDiscRp = figure("edtStlDiscRp", QStringLiteral("Total Stl Per Nota"));
    edtTtlJual = figure("edtTtlJual", QStringLiteral("Total Penjualan"));
    form = cashForm;
    edtJual = figure("edtJual", QStringLiteral("Uang Tunai"));
    edtKredit = figure("edtKredit", QStringLiteral("Uang Kredit"));
    edtKonsinyasi = figure("edtKonsinyasi", QStringLiteral("Konsinyasi"));
    edtUangCash = figure("edtUangCash", QStringLiteral("Uang Cash Penjualan"));
    edtModal = figure("edtModal", QStringLiteral("Uang Modal"));
    edtSubTotal = figure("edtSubTotal", QStringLiteral("Sub Total Uang  Cash"));
    edtPengeluaran = figure("edtPengeluaran", QStringLiteral("Pengeluaran"));
    edtTotal = figure("edtTotal", QStringLiteral("Total Uang Tunai  Cash"));
    edtDrawer = figure("edtDrawer", QStringLiteral("Uang dlm Cash Drawer"));
    // The counted cash is the one figure the user types. Its valueChanged goes into
    // m_figures.drawer, and recalculate() then shows the derived figures again, edtSelisih among
    // them.
    edtDrawer->setReadOnly(false);
    form->addRow(QString(), new QLabel(QStringLiteral("(silahkan diisi)"), figures));
    edtSelisih = figure("edtSelisih", QStringLiteral("Selisih Uang Cash"));
    edtlaba = figure("edtlaba", QStringLiteral("Laba"));
    edtlaba->setFrame(false);
    left->addWidget(figures);

    auto *buttons = new QHBoxLayout;
    btn16 = named(new QPushButton(QStringLiteral("Tampilkan"), page), "btn16");
    btnSimpan = named(new QPushButton(QStringLiteral("&Simpan"), page), "btnSimpan");
    btn1 = named(new QPushButton(QStringLiteral("   &Print"), page), "btn1");
    for (QPushButton *b : {btn16, btnSimpan, btn1})
        buttons->addWidget(b);
    left->addLayout(buttons);
    l->addLayout(left, 1);

    auto *right = named(new QGroupBox(QStringLiteral("Laporan Penjualan Kasir"), page), "pnlLaporan");
    auto *rf = new QFormLayout(right);
    dtpTanggal1 = dateEdit(right, "dtpTanggal1", today);
    dtpTanggal2 = dateEdit(right, "dtpTanggal2", today);
    rf->addRow(QStringLiteral("Dari"), dtpTanggal1);
    rf->addRow(QStringLiteral("s/d"), dtpTanggal2);
    auto *perCashier = named(new QGroupBox(QStringLiteral("Per Kasir"), right), "grpPerKasir");
    auto *pl = new QVBoxLayout(perCashier);
    auto *total = named(new QGroupBox(QStringLiteral("Total"), right), "grpTotal");
    auto *tl = new QVBoxLayout(total);
    // Each button is tied to a report and a scope: false prints for the operator chosen in
    // cbxOperator, true passes operator 0. The pair is copied into the click handler, because the
    // arguments are gone once this lambda returns.
    const auto reportButton = [this](QGroupBox *group, QVBoxLayout *layout, const char *name, const QString &caption,
                                     Report which, bool allCashiers) {
        auto *b = named(new QPushButton(caption, group), name);
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, which, allCashiers] { printReport(which, allCashiers); });
        return b;
    };
    const QString head = QStringLiteral("Laporan \nPer ");
    btn3 = reportButton(perCashier, pl, "btn3", head + QStringLiteral("Nota\n"), Report::Receipts, false);
    btnPrint = reportButton(perCashier, pl, "btnPrint", head + QStringLiteral("Kategori"), Report::Categories, false);
    btn8 = reportButton(perCashier, pl, "btn8", head + QStringLiteral("Barang"), Report::Items, false);
    btn10 = reportButton(perCashier, pl, "btn10", QStringLiteral("Laporan \nPengeluaran"), Report::Expenses, false);
    btn7 = reportButton(total, tl, "btn7", head + QStringLiteral("Nota"), Report::Receipts, true);
    btn9 = reportButton(total, tl, "btn9", head + QStringLiteral("Barang"), Report::Items, true);
    btn12 = reportButton(total, tl, "btn12", head + QStringLiteral("Tanggal"), Report::Daily, true);
    btn11 = reportButton(total, tl, "btn11", QStringLiteral("Laporan \nPengeluaran"), Report::Expenses, true);
    rf->addRow(perCashier);
    rf->addRow(total);
    l->addWidget(right);

    connect(btn16, &QPushButton::clicked, this, &TfrmUang::btn16Click);
    connect(btnSimpan, &QPushButton::clicked, this, &TfrmUang::btnSimpanClick);
    connect(btn1, &QPushButton::clicked, this, &TfrmUang::btn1Click);
    // activated is sent for a choice by the user and not for setCurrentIndex, which is why
    // fillOperators calls cbxOperatorClick itself.
    connect(cbxOperator, &QComboBox::activated, this, &TfrmUang::cbxOperatorClick);
    connect(edtDrawer, &TSadrimoCurrencyEdit::valueChanged, this, [this](Money value) {
        m_figures.drawer = value;
        recalculate();
    });
    return page;
}

QWidget *TfrmUang::buildPrinterTab()
{
    auto *page = named(new QWidget(this), "ts3");
    auto *l = new QVBoxLayout(page);
    rg2 = named(new TRadioGroup(QStringLiteral("Setting Driver"), page), "rg2");
    rg2->setItems(printersettings::layoutNames());
    l->addWidget(rg2);

    auto *drawerBox = named(new QGroupBox(page), "grpDrawer");
    grpDrawer = drawerBox;
    auto *dl = new QVBoxLayout(drawerBox);
    auto *spacing = new QHBoxLayout;
    RxNota = named(new QSpinBox(drawerBox), "RxNota");
    RxNota->setRange(0, 35);
    spacing->addWidget(new QLabel(QStringLiteral("Jarak Nota"), drawerBox));
    spacing->addWidget(RxNota);
    spacing->addWidget(new QLabel(QStringLiteral("Baris"), drawerBox));
    spacing->addStretch(1);
    dl->addLayout(spacing);
    rg3 = named(new TRadioGroup(QStringLiteral("Code Open Drawer"), drawerBox), "rg3");
    rg3->setColumns(2);
    rg3->setItems(printersettings::drawerNames());
    dl->addWidget(rg3);
    l->addWidget(drawerBox);

    auto *cutterBox = named(new QGroupBox(QStringLiteral("Setting Cutter"), page), "grpCutter");
    grpCutter = cutterBox;
    auto *cl = new QHBoxLayout(cutterBox);
    rg4 = named(new TRadioGroup(QStringLiteral("None / Autocutter"), cutterBox), "rg4");
    rg4->setItems({QStringLiteral("None Cutter"), QStringLiteral("Auttocutter")});
    rg5 = named(new TRadioGroup(QStringLiteral("Code Auttocutter"), cutterBox), "rg5");
    rg5->setColumns(2);
    rg5->setItems(printersettings::cutterNames());
    cl->addWidget(rg4);
    cl->addWidget(rg5);
    l->addWidget(cutterBox);

    btnOpenDrawer = named(new QPushButton(QStringLiteral("Open Cashdrawer [F11]"), page), "btnOpenDrawer");
    l->addWidget(btnOpenDrawer);
    l->addStretch(1);

    // A click writes the layout it lands on, also the one already marked: a new shop has no
    // layout written until it chooses one, and its first choice is often the marked one.
    // A click on a layout the file just refused finds the group showing the stored one again.
    const auto chooseLayout = [this](int index) {
        // An index that is no longer the marked one is dropped. If layout 1 is stored and writing
        // layout 2 fails, the group goes back to 1, and a click signal that still carries 2 stops
        // here instead of failing a second time.
        if (m_loadingPrinter || index < 0 || index != rg2->itemIndex())
            return;
        printerChoiceWritten(printersettings::writeLayout(index));
    };
    connect(rg2, &TRadioGroup::itemIndexChanged, this, [this, chooseLayout](int index) {
        showPrinterGroups();
        chooseLayout(index);
    });
    connect(rg2, &TRadioGroup::itemClicked, this, chooseLayout);
    connect(RxNota, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_loadingPrinter)
            return;
        printerChoiceWritten(printersettings::writeSpacing(value));
    });
    connect(rg3, &TRadioGroup::itemIndexChanged, this, &TfrmUang::writeDrawer);
    connect(rg4, &TRadioGroup::itemIndexChanged, this, &TfrmUang::writeCutterMode);
    connect(rg5, &TRadioGroup::itemIndexChanged, this, &TfrmUang::writeCutterCode);
    connect(btnOpenDrawer, &QPushButton::clicked, this, &TfrmUang::CashDrawerExecute);
    return page;
}

QWidget *TfrmUang::buildPriceTab()
{
    auto *page = named(new QWidget(this), "ts4");
    auto *l = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    rg7 = named(new TRadioGroup(QString(), page), "rg7");
    rg7->setItems({QStringLiteral("Belum Cetak"), QStringLiteral("Sudah Cetak")});
    rg7->setItemIndex(0);
    btn17 = named(new QPushButton(QStringLiteral("Tampilkan Perubahan Harga >>"), page), "btn17");
    btn18 = named(new QPushButton(QStringLiteral("Cetak Label Barcode && Harga"), page), "btn18");
    btn19 = named(new QPushButton(QStringLiteral("Cetak Harga Vazur _ Printer Mini 60 "), page), "btn19");
    top->addWidget(rg7);
    for (QPushButton *b : {btn17, btn18, btn19})
        top->addWidget(b);
    top->addStretch(1);
    l->addLayout(top);
    grdHarga = named(new QTableWidget(0, 4, page), "grdHarga");
    grdHarga->setHorizontalHeaderLabels(
        {QStringLiteral("Kode"), QStringLiteral("Nama Barang"), QStringLiteral("Harga Lama"), QStringLiteral("Harga Jual Baru")});
    grdHarga->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHarga->horizontalHeader()->setStretchLastSection(true);
    ui::keepAmountsWhole(grdHarga, {2, 3}, 0);
    l->addWidget(grdHarga, 1);
    connect(btn17, &QPushButton::clicked, this, &TfrmUang::btn17Click);
    connect(btn18, &QPushButton::clicked, this, [this] {
        // The label window is created by its class name. If that gives no dialog, the result is
        // deleted, which does nothing for null, and a message says the function isn't available;
        // otherwise the dialog runs modally and is deleted by hand afterwards.
        QWidget *labels = windows::create(QStringLiteral("TfrmBarcode"), this);
        auto *dialog = qobject_cast<QDialog *>(labels);
        if (!dialog) {
            delete labels;
            seams::info(openers::notAvailableText(QStringLiteral("Cetak Label Barcode & Harga")), QStringLiteral("Informasi"));
            return;
        }
        dialog->exec();
        delete dialog;
    });
    connect(btn19, &QPushButton::clicked, this, &TfrmUang::btn19Click);
    return page;
}

void TfrmUang::btn17Click()
{
    // Sets the start of the report period to today. That date is shared: the payment list, the
    // credit list and the sales reports read it as well.
    dtpTanggal1->setDate(seams::clock().today());
    try {
        m_prices = shiftreport::priceChanges(m_dm, dtpTanggal1->date(), rg7->itemIndex() == 1);
    } catch (const schema::DbError &e) {
        // Clearing the list empties the grid below and keeps btn19Click from working with the
        // prices of an earlier load.
        seams::error(e.message());
        m_prices.clear();
    }
    grdHarga->setRowCount(int(m_prices.size()));
    for (int row = 0; row < m_prices.size(); ++row) {
        const shiftreport::PriceChange &c = m_prices.at(row);
        const QStringList cells{c.kode, c.namabarang, c.hargalama.toDisplay(0), c.hjual.toDisplay(0)};
        for (int col = 0; col < cells.size(); ++col)
            grdHarga->setItem(row, col, new QTableWidgetItem(cells.at(col)));
    }
}

void TfrmUang::btn19Click()
{
    const ui::WaitCursor wait;
    // A successful print returns at once. A failed print reports through the pointer, a database
    // failure while the tags are built through the exception, and both end in the one message
    // below.
    QString error;
    try {
        if (shiftprints::print(shiftprints::priceTags(m_dm, dtpTanggal->date(), seams::clock().time(), m_prices), &error))
            return;
    } catch (const schema::DbError &e) {
        error = e.message();
    }
    seams::error(error);
}

QWidget *TfrmUang::buildListTab(const char *name, ListTab &tab, const QStringList &headers)
{
    auto *page = named(new QWidget(this), name);
    auto *l = new QVBoxLayout(page);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(tab.open);
    buttons->addWidget(tab.print);
    buttons->addStretch(1);
    l->addLayout(buttons);
    tab.grid->setColumnCount(2);
    tab.grid->setHorizontalHeaderLabels(headers);
    tab.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tab.grid->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(tab.grid, 1);
    return page;
}

void TfrmUang::showList(QTableWidget *grid, const QList<QPair<QString, Money>> &rows)
{
    // setRowCount drops surplus rows with their items, and setItem gives the new item to the grid
    // and deletes the one it replaces. Going from 8 rows to 3 therefore leaves neither old rows
    // nor stray items behind.
    grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        grid->setItem(row, 0, new QTableWidgetItem(rows.at(row).first));
        auto *amount = new QTableWidgetItem(rows.at(row).second.toDisplay(0));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, 1, amount);
    }
}

void TfrmUang::setMode(Mode mode)
{
    m_mode = mode;
    // The modes show opposite tabs: Printer leaves ts3 alone visible, Report shows the other five.
    // Tabs are looked up by their page, so their order in build() can change freely. The current
    // tab is set afterwards, since the one that was current may just have been hidden.
    const bool printer = mode == Mode::Printer;
    for (QWidget *tab : {ts2, ts1, ts4, ts6, ts5})
        pc->setTabVisible(pc->indexOf(tab), !printer);
    pc->setTabVisible(pc->indexOf(ts3), printer);
    pc->setCurrentWidget(printer ? ts3 : ts1);
    setWindowTitle(printer ? QStringLiteral("Setting Printer/Open Cashdrawer") : QStringLiteral("Laporan Kasir"));
}

void TfrmUang::setStatus(const QString &text)
{
    lblStatus->setText(text);
    lblStatus->setStyleSheet(QStringLiteral("color: blue;"));
}

void TfrmUang::fillOperators()
{
    cbxOperator->clear();
    try {
        QSqlQuery q = operators::list(m_dm.db());
        while (q.next())
            cbxOperator->addItem(q.value(QStringLiteral("Username")).toString(), q.value(QStringLiteral("IDOperator")).toInt());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    // findData gives -1 for an operator who isn't in the list, which leaves the box without a
    // selection; cbxOperatorClick then clears the cashier's name.
    cbxOperator->setCurrentIndex(cbxOperator->findData(m_session.operatorId));
    // Another cashier's takings are for those who may see every cashier's sales.
    cbxOperator->setEnabled(rights::hasRight(m_dm.db(), m_session.userName, operatorRight()));
    cbxOperatorClick();
}

void TfrmUang::cbxOperatorClick()
{
    const QVariant id = cbxOperator->currentData();
    // The name stays empty when nothing is selected, the operator isn't found or the read fails,
    // so the field doesn't keep the name of the cashier chosen before.
    QString name;
    if (id.isValid()) {
        try {
            if (const std::optional<operators::Operator> op = operators::load(m_dm.db(), id.toInt()))
                name = op->nama;
        } catch (const schema::DbError &e) {
            seams::error(e.message());
        }
    }
    edtNamaKasir->setText(name);
}

shiftreport::Report TfrmUang::report() const
{
    // Date, operator and name are read from the controls at the time of the call, the figures from
    // m_figures as last loaded. After a change of date or operator, btn16Click has to run first
    // for the two to match.
    return {dtpTanggal->date(), cbxOperator->currentData().toInt(), edtNamaKasir->text(), m_figures};
}

void TfrmUang::btn16Click()
{
    const ui::WaitCursor wait;
    try {
        // load replaces the whole struct, so the counted cash the user typed is put aside and put
        // back. If load throws, the assignment doesn't happen and the earlier figures stay on
        // screen.
        const Money drawer = m_figures.drawer;
        m_figures = shiftreport::load(m_dm, dtpTanggal->date(), cbxOperator->currentData().toInt());
        m_figures.drawer = drawer;
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
    showFigures();
    // The payment list is refreshed too, since btn1Click prints it along with the figures. It
    // covers dtpTanggal1 to dtpTanggal2, not dtpTanggal.
    Button2Click();
}

void TfrmUang::recalculate() { showFigures(); }

void TfrmUang::showFigures()
{
    // edtDrawer isn't written here: it is the input, and its valueChanged is what leads here
    // through recalculate(). The first ten fields take values stored in m_figures; from edtTtlJual
    // on they call methods of Figures.
    const shiftreport::Figures &f = m_figures;
    const auto show = [](TSadrimoCurrencyEdit *e, const std::function<Money()> &value) { e->setComputed(value); };
    show(edtDiscPct, [&] { return f.discBarang; });
    show(edtPPNRP, [&] { return f.ppn; });
    show(edtDiscRp, [&] { return f.discNota; });
    show(edtJual, [&] { return f.tunai; });
    show(edtKredit, [&] { return f.kredit; });
    show(edtKonsinyasi, [&] { return f.konsinyasi; });
    show(edtUangCash, [&] { return f.uangCash; });
    show(edtModal, [&] { return f.modal; });
    show(edtPengeluaran, [&] { return f.pengeluaran; });
    show(edtlaba, [&] { return f.laba; });
    show(edtTtlJual, [&] { return f.totalPenjualan(); });
    show(edtStlDiscRp, [&] { return f.stlPerNota(); });
    show(edtTtlStlPPN, [&] { return f.ttlStlPpn(); });
    show(edtGrandTotal, [&] { return f.grandTotal(); });
    show(edtGT, [&] { return f.sblDiscBarang(); });
    show(edtSubTotal, [&] { return f.subTotal(); });
    show(edtTotal, [&] { return f.total(); });
    show(edtSelisih, [&] { return f.selisih(); });
}

void TfrmUang::btnSimpanClick()
{
    // The report is taken once, so the save, a repeated save and the upload all work with the same
    // figures, even with questions and messages in between.
    const shiftreport::Report r = report();
    SaveResult result;
    {
        const ui::WaitCursor wait;
        result = shiftreport::save(m_dm, m_session, r);
    }
    // A refusal of this kind turns into a question. A yes saves again with the last argument true,
    // a no ends without saving. The first wait cursor lives in its own block so that it is gone
    // while the question is open.
    if (result.refusedAsTaken()) {
        if (!seams::confirm(result.message, QStringLiteral("Konfirmasi")))
            return;
        const ui::WaitCursor wait;
        result = shiftreport::save(m_dm, m_session, r, true);
    }
    if (result.refused()) {
        // The refusal names its field by object name. ts1 is brought forward first, because a
        // field on a hidden page can't take the focus.
        seams::error(result.message);
        if (QWidget *field = findChild<QWidget *>(result.field)) {
            pc->setCurrentWidget(ts1);
            field->setFocus();
        }
        return;
    }
    // A save that failed for another reason stops here, so the upload is tried only after the
    // local save has succeeded.
    if (!ui::showSave(this, result, QStringLiteral("Data gagal diSimpan !")))
        return;
    seams::info(QStringLiteral("Data berhasil disimpan di (Server Lokal)"), QStringLiteral("Informasi"));
    shiftreport::UploadResult sent;
    {
        const ui::WaitCursor wait;
        // Whatever comes of the upload, the local save stands; uploadNotice turns the result into
        // the message below. The connection object lives for this block alone.
        OnlineConnection portal(QStringLiteral("ZConnection3"));
        sent = shiftreport::upload(m_dm, portal, m_session, r, shiftreport::portalIds());
    }
    seams::info(shiftreport::uploadNotice(sent).join(QStringLiteral("\r\n")), QStringLiteral("Informasi"));
}

void TfrmUang::btn1Click()
{
    // The payment lines come from m_payments as last loaded, by btn16Click or Button2Click; they
    // aren't read again here.
    const QStringList lines = shiftprints::shiftReport(shopprofile::load(m_dm.db()), report(), m_payments, paper());
    QString error;
    if (!shiftprints::print(lines, &error))
        seams::error(error);
}

shiftprints::Paper TfrmUang::paper() const
{
    // An index other than 0 gives 60 mm, also -1 when nothing is marked.
    return rg1->itemIndex() == 0 ? shiftprints::Paper::Mm75 : shiftprints::Paper::Mm60;
}

void TfrmUang::printReport(Report which, bool allCashiers)
{
    // The scope carries the period from the right side of the tab as well as the shift day from
    // the left. The total reports pass operator 0 instead of the chosen id: with operator 7
    // selected, btn3 prints for 7 and btn7 for 0.
    shiftprints::ReportScope scope;
    scope.shop = shopprofile::load(m_dm.db());
    scope.operatorId = allCashiers ? 0 : cbxOperator->currentData().toInt();
    scope.userName = m_session.userName;
    scope.from = dtpTanggal1->date();
    scope.to = dtpTanggal2->date();
    scope.shiftDay = dtpTanggal->date();
    scope.now = seams::clock().time();
    scope.paper = paper();
    QString error;
    try {
        QStringList lines;
        switch (which) {
        case Report::Receipts: lines = shiftprints::receiptsReport(m_dm, scope); break;
        case Report::Categories: lines = shiftprints::categoryReport(m_dm, scope); break;
        case Report::Daily: lines = shiftprints::dailyReport(m_dm, scope); break;
        case Report::Items: lines = shiftprints::itemReport(m_dm, scope); break;
        case Report::Expenses: lines = shiftprints::expenseReport(m_dm, scope); break;
        }
        if (shiftprints::print(lines, &error))
            return;
    } catch (const schema::DbError &e) {
        error = e.message();
    }
    seams::error(error);
}

void TfrmUang::Button2Click()
{
    // The rows stay in m_payments, which btn21Click and btn1Click print later. A failed read
    // empties the list, so neither the grid nor the printouts keep rows from an earlier period.
    try {
        m_payments = shiftreport::paymentLines(m_dm, dtpTanggal1->date(), dtpTanggal2->date(), cbxOperator->currentData().toInt());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        m_payments.clear();
    }
    showList(grdBayar, shiftprints::labelled(m_payments, &shiftreport::PaymentLine::label, &shiftreport::PaymentLine::amount));
}

void TfrmUang::btn22Click()
{
    // The grid shows nama and sisa of each receipt; the rows stay in m_credit, where btn23Click
    // takes them for printing.
    try {
        m_credit = shiftreport::creditReceipts(m_dm, dtpTanggal1->date(), dtpTanggal2->date(), cbxOperator->currentData().toInt());
    } catch (const schema::DbError &e) {
        seams::error(e.message());
        m_credit.clear();
    }
    showList(grdKredit, shiftprints::labelled(m_credit, &shiftreport::CreditReceipt::nama, &shiftreport::CreditReceipt::sisa));
}

void TfrmUang::btn23Click()
{
    // The period on the printout is read from the date boxes now, the rows are those of the last
    // btn22Click, so the list has to be loaded again after a date changes.
    QString error;
    if (!shiftprints::print(shiftprints::creditList(shopprofile::load(m_dm.db()), dtpTanggal1->date(), dtpTanggal2->date(), m_credit),
                            &error))
        seams::error(error);
}

void TfrmUang::btn21Click()
{
    const QStringList lines =
        shiftprints::paymentList(shopprofile::load(m_dm.db()), dtpTanggal1->date(), dtpTanggal2->date(), m_payments);
    QString error;
    if (!shiftprints::print(lines, &error))
        seams::error(error);
}

void TfrmUang::loadPrinterSettings()
{
    // Setting the controls sends the same change signals as a choice by the user. m_loadingPrinter
    // makes their handlers return before writing; otherwise loading would write each value back
    // and, through handToCashierWindows, activate the cashier windows. The groups are brought up
    // to date once more at the end, when all values are in place.
    const printersettings::Values v = printersettings::load();
    m_loadingPrinter = true;
    rg2->setItemIndex(v.layout);
    rg3->setItemIndex(v.drawer);
    RxNota->setValue(v.spacing);
    rg4->setItemIndex(v.cutterMode);
    rg5->setItemIndex(v.cutter);
    m_loadingPrinter = false;
    showPrinterGroups();
}

void TfrmUang::showPrinterGroups()
{
    // The drawer and cutter groups are shown for raw text layouts and hidden for the rest. The
    // cutter code shows when rg4 stands on index 1, "Auttocutter"; with index 0 or nothing marked
    // it is hidden.
    const bool raw = printersettings::isRawTextLayout(rg2->itemIndex());
    grpDrawer->setVisible(raw);
    grpCutter->setVisible(raw);
    rg5->setVisible(rg4->itemIndex() > 0);
}

void TfrmUang::writeDrawer(int index)
{
    // Index -1 means nothing is marked, which is no choice to store.
    if (m_loadingPrinter || index < 0)
        return;
    printerChoiceWritten(printersettings::writeDrawer(index));
}

void TfrmUang::writeCutterMode(int index)
{
    // Comes before the guard, so rg5 appears or disappears with the mode also while settings are
    // loading.
    showPrinterGroups();
    if (m_loadingPrinter || index < 0)
        return;
    printerChoiceWritten(printersettings::writeCutterMode(index));
}

void TfrmUang::writeCutterCode(int index)
{
    if (m_loadingPrinter || index < 0)
        return;
    printerChoiceWritten(printersettings::writeCutter(index));
}

void TfrmUang::printerChoiceWritten(bool written)
{
    if (written) {
        handToCashierWindows();
        return;
    }
    // The choices go back to what the file holds, which is what the till prints with.
    seams::error(printersettings::notWrittenText());
    // The reload runs under m_loadingPrinter, so putting the old choices back doesn't try to write
    // again and fail in a loop.
    loadPrinterSettings();
}

void TfrmUang::handToCashierWindows()
{
    // The cashier windows read these settings whenever they become active; an open one
    // reads them now, so its next receipt already follows the choice.
    QList<TfrmJual2 *> open;
    // A cashier window may stand by itself or sit inside another top-level window, so both cases
    // are searched. The windows are gathered before the first FormActivate runs, which keeps the
    // calls out of the search.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *kasir = qobject_cast<TfrmJual2 *>(w))
            open << kasir;
        open << w->findChildren<TfrmJual2 *>();
    }
    for (TfrmJual2 *kasir : open)
        kasir->FormActivate();
}

void TfrmUang::CashDrawerExecute()
{
    QString error;
    if (!tilldevices::openDrawer(&error))
        seams::error(error);
}

void TfrmUang::changeEvent(QEvent *event)
{
    // When the window becomes active the settings are read anew, so changes made elsewhere in the
    // meantime show up. Losing activation sends the same event, hence the isActiveWindow test.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        loadPrinterSettings();
}

void TfrmUang::done(int result)
{
    // Esc, the close button and a program closing it all end here.
    handToCashierWindows();
    QDialog::done(result);
}

void TfrmUang::keyPressEvent(QKeyEvent *event)
{
    // Enter moves to the next field like Tab. Passed on to QDialog it could press the default
    // button, so finishing an amount in the drawer field might start an action. Other keys, Esc
    // among them, keep the dialog's usual handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
