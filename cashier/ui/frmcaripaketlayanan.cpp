/*
 * Runs one order board from entry to payment, with wording, columns and the number of work stages
 * set by the mode and its policy. The constructor builds every tab once; opening a tab other than
 * the entry tab reloads it from the database. The entry tab collects lines in m_work until
 * SimpanClick() saves them as an order, and the monitoring tab moves saved lines between stages.
 * The payment tab fills m_handOver and closes the dialog, so the caller can take the bill from
 * there. Many handlers find their record through the row key of a grid, where 0 stands for no
 * current row.
 */
#include "cashier/ui/frmcaripaketlayanan.h"

#include "cashier/core/itempictures.h"
#include "cashier/core/serviceplaces.h"
#include "cashier/ui/boardgrid.h"
#include "cashier/ui/frmcaricabe.h"
#include "cashier/ui/frmdataresto.h"
#include "cashier/ui/frmtambahmastermeja.h"
#include "cashier/ui/frmteknik.h"

#include "masters/ui/frmambilfoto.h"
#include "pos/core/tillfiles.h"
#include "shell/ui/widgethelpers.h"
#include "shell/core/dminventory.h"
#include "shell/core/settings.h"
#include "shell/core/seams.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/windowcontext.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

using namespace serviceboard;

namespace {

// An invalid date turns into an empty string, so its cell stays blank.
QString day(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString amount(const Money &m) { return m.toDisplay(); }
// Shows no decimals: 2.6 is displayed as "3", while the value itself keeps its fraction.
QString qty(double v) { return QString::number(v, 'f', 0); }

// The id of each button is its position in `captions`, so checkedId() can be used directly as an
// index. The object names follow the same count: "rg4" gives "rg4_0" and "rg4_1".
QButtonGroup *radios(QWidget *parent, QBoxLayout *layout, const char *name, const QStringList &captions)
{
    auto *group = new QButtonGroup(parent);
    group->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions[i], parent);
        b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        group->addButton(b, i);
        layout->addWidget(b);
    }
    // Needs at least one caption, because button(0) is null in an empty group. Starting with a
    // checked button means checkedId() has a real choice from the beginning.
    group->button(0)->setChecked(true);
    return group;
}

// With ActionsContextMenu, Qt builds the right-click menu from the actions of the grid, in the
// order they were added. Calling this again for the same grid adds another entry to that menu; the
// caller connects the returned action.
QAction *popup(QTableWidget *grid, const QString &text, const char *name)
{
    auto *a = new QAction(text, grid);
    a->setObjectName(QString::fromLatin1(name));
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->addAction(a);
    return a;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without this the dialog could press the button on Enter, for instance when Enter in edtNama
    // is meant to start a search.
    b->setAutoDefault(false);
    return b;
}

// Blocks typing only; the board still fills the field through setValue().
TSadrimoCurrencyEdit *readOnlyAmount(QWidget *parent, const char *name)
{
    TSadrimoCurrencyEdit *e = formwidgets::amountEdit(parent, name);
    e->setReadOnly(true);
    return e;
}

} // namespace

TfrmCariPaketLayanan::TfrmCariPaketLayanan(QWidget *parent, Mode mode)
    : QDialog(parent), m_dm(*TDMInventory::instance()), m_mode(mode), m_policy(policy(mode))
{
    setObjectName(QStringLiteral("frmCariPaket"));
    setWindowTitle(QStringLiteral("Daftar Paket"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order of the tabs matters: the entry tab must be 0, because mniM1Click() jumps to it by
    // index, and the monitoring tab must be 1, because the tab handler below looks it up there.
    PageControl1->addTab(buildEntry(), m_policy.entryTab);
    PageControl1->addTab(buildMonitoring(), m_mode == Mode::Restaurant ? QStringLiteral("Monitoring Pesanan")
                                                                        : QStringLiteral("Monitoring Antrian"));
    const QStringList groupingTitles = m_mode == Mode::Restaurant
                                           ? QStringList{QStringLiteral("Monitoring Dapur"), QStringLiteral("Monitoring  Sudah Dijsajikan")}
                                           : QStringList{QStringLiteral("Grouping Item Antrian"), QStringLiteral("Grouping Item Proses"),
                                                         QStringLiteral("Grouping Item Selesai")};
    // Grouping stage n sits at tab 2 + n. A restaurant has two of them, at tabs 2 and 3; the other
    // modes have three, at tabs 2 to 4.
    for (int stage = 0; stage < groupingTitles.size(); ++stage)
        PageControl1->addTab(buildGrouping(stage), groupingTitles[stage]);
    m_paymentTab = buildPayment();
    PageControl1->addTab(m_paymentTab, QStringLiteral("Bayar Kasir"));
    m_groupedTab = new QWidget(this);
    {
        auto *gl = new QVBoxLayout(m_groupedTab);
        grdGroupingOrder = new QTreeWidget(m_groupedTab);
        grdGroupingOrder->setObjectName(QStringLiteral("grdGroupingOrder"));
        grdGroupingOrder->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdGroupingOrder->setSelectionBehavior(QAbstractItemView::SelectRows);
        QStringList titles = m_mode == Mode::Restaurant
                                 ? QStringList{QStringLiteral("Nama Menu"), QStringLiteral("Kode"), QStringLiteral("Jml")}
                                 : QStringList{QStringLiteral("Jasa - Nama Barang"), QStringLiteral("Kode"), QStringLiteral("Item")};
        titles << QStringLiteral("Tgl Pesan") << QStringLiteral("Jam Pesan") << QStringLiteral("Tgl Selesai")
               << QStringLiteral("Jam Selesai") << QStringLiteral("Keterangan");
        // This ninth title belongs to the extra cell that showGroupedByOrderer() adds in the same
        // mode; the two conditions must stay alike.
        if (m_mode == Mode::Restaurant)
            titles << QStringLiteral("Meja Pesan");
        grdGroupingOrder->setHeaderLabels(titles);
        gl->addWidget(grdGroupingOrder);
    }
    PageControl1->addTab(m_groupedTab, m_mode == Mode::Restaurant ? QStringLiteral("Grouping Order") : QStringLiteral("Grouping"));
    layout->addWidget(PageControl1, 1);
    // Connected after all the tabs are in, since adding the first tab to an empty QTabWidget
    // already changes the current page. The handler compares page pointers for the last two tabs,
    // whose index depends on the mode. The entry tab matches no branch, so returning to it keeps
    // its lists and typed text.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        QWidget *page = PageControl1->currentWidget();
        if (page == m_paymentTab)
            ts4Show();
        else if (page == m_groupedTab)
            showGroupedByOrderer();
        else if (page == PageControl1->widget(1))
            ts3Show();
        else
            for (int stage = 0; stage < groupingGrids.size(); ++stage)
                if (page == PageControl1->widget(2 + stage))
                    showGrouping(stage, groupingGrids[stage]);
    });

    // Refreshes the counters once a second. The timer is a child of the dialog, so it goes away
    // with it.
    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(1000);
    connect(tmr1, &QTimer::timeout, this, &TfrmCariPaketLayanan::tmr1Timer);
    tmr1->start();

    // The customer id a new order is saved with until CariPelangganClick() picks another one.
    m_customerId = 1;
    // The entry tab is open from the start and the tab handler does not load it, so its item and
    // place lists are filled here. The direct tmr1Timer() call spares the header a blank first
    // second.
    ShowFlagged();
    placesRefresh();
    tmr1Timer();
    // Must come after all the pages are built: it styles two grids of the payment tab and searches
    // the dialog for its existing edit fields.
    applyColours();
    resize(1200, 700);
}

void TfrmCariPaketLayanan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The board's designed size, within the screen it opens on.
    if (!m_fitted) {
        // Show events come again when a hidden window reappears. The flag limits the fitting to
        // the first one, so a size the user has chosen since then is kept.
        m_fitted = true;
        ui::fitToScreen(this);
    }
}

// Looked up on every call instead of being stored, so a save uses the session the window context
// holds at that moment.
Session TfrmCariPaketLayanan::session() const { return ui::contextOf(this).session; }

// The shop's colours: the title cells of the payment tab's order and take-away lists, and the
// colour every edit field takes while it has the focus. Unset keys keep the design colours.
void TfrmCariPaketLayanan::applyColours()
{
    const Settings settings;
    // The invalid QColor is the default for a missing key, which lets isValid() tell "not set"
    // from a real colour.
    const QColor titles = settings.color(keys::GridKasir1, QColor());
    if (titles.isValid())
        for (QTableWidget *grid : {dbgrdGridBarang, MDBGrid1})
            grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; }").arg(titles.name()));
    const QColor focus = settings.color(keys::PilihGrd, QColor());
    // findChildren() goes down through all levels, so the fields inside the tabs are reached as
    // well as those placed directly on the dialog.
    if (focus.isValid())
        for (TSadrimoEdit *edit : findChildren<TSadrimoEdit *>())
            edit->setWarnaOnEnter(focus);
}

// Builds the strip above the tabs. The texts and sums stay empty here; tmr1Timer() fills them.
QWidget *TfrmCariPaketLayanan::buildHeader()
{
    auto *strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("pnlHeader"));
    auto *l = new QHBoxLayout(strip);
    auto *words = new QVBoxLayout;
    for (const QString &w : m_policy.headerLabels)
        words->addWidget(new QLabel(openers::plainText(w), strip));
    l->addLayout(words);
    auto *counts = new QGridLayout;
    const char *names[] = {"lbl2", "lbl5", "lbl6", "lbl7", "lbl9", "lbl10"};
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(strip);
        label->setObjectName(QString::fromLatin1(names[i]));
        // Fills column by column, three rows each: label 4 ("lbl9") lands in row 4 % 3 = 1, column
        // 4 / 3 = 1.
        counts->addWidget(label, i % 3, i / 3);
        counterLabels << label;
    }
    // Hidden outside the restaurant but kept in counterLabels, so the positions still match the
    // list from counterTexts().
    counterLabels[5]->setVisible(m_mode == Mode::Restaurant);
    l->addLayout(counts, 1);
    auto *totals = new QFormLayout;
    edtHariIni = readOnlyAmount(strip, "edtHariIni");
    edtBelumBayar = readOnlyAmount(strip, "edtBelumBayar");
    totals->addRow(m_mode == Mode::Restaurant ? QStringLiteral("Order Hari Ini") : QStringLiteral("Total Hari Ini"), edtHariIni);
    totals->addRow(QStringLiteral("Belum Bayar"), edtBelumBayar);
    l->addLayout(totals);
    return strip;
}

// Builds the entry page in three columns: the items to pick from, the lines of the order being
// written, and the places or staff with the item picture. Double-clicking an item moves it from
// the first column to the second; nothing is stored before btnSimpan is clicked.
QWidget *TfrmCariPaketLayanan::buildEntry()
{
    auto *page = new QWidget(this);
    auto *l = new QHBoxLayout(page);

    auto *left = new QVBoxLayout;
    auto *search = new QHBoxLayout;
    edtNama = formwidgets::textEdit(page, "edtNama", 50);
    search->addWidget(edtNama, 1);
    auto *show = new QHBoxLayout;
    rg4 = radios(page, show, "rg4", {m_policy.showFlagged, QStringLiteral("Semua")});
    search->addLayout(show);
    QPushButton *add = button(page, "btnTambahItem", QStringLiteral("Tambah"));
    search->addWidget(add);
    left->addLayout(search);
    const QString itemTitle = m_mode == Mode::Restaurant ? QStringLiteral("Menu - Nama Barang") : QStringLiteral("Jasa - Nama Barang");
    MDBGrid2 = boardgrid::make(page, "MDBGrid2", {itemTitle, QStringLiteral("Harga Satuan")});
    // This must stay the first action of the grid, because the connection to itemList() further
    // down fetches it with actions().first().
    popup(MDBGrid2, QStringLiteral("Item Barang"), "mniItemBarang");
    left->addWidget(MDBGrid2, 1);
    auto *note = new QGroupBox(m_mode == Mode::Restaurant ? QStringLiteral("Keterangan Rasa") : QStringLiteral("Keterangan"), page);
    auto *nl = new QHBoxLayout(note);
    SadrimoEdit1 = formwidgets::textEdit(note, "SadrimoEdit1", 50);
    nl->addWidget(SadrimoEdit1, 1);
    if (m_mode == Mode::Restaurant)
        nl->addWidget(new QLabel(QStringLiteral("Asem, Pedes, Gurih"), note));
    auto *kinds = new QGroupBox(note);
    kinds->setObjectName(QStringLiteral("grpKind"));
    auto *kl = new QHBoxLayout(kinds);
    // The group is built even when the policy offers no choice, and radios() checks button 0, so
    // m_policy.kinds needs at least one caption in every mode.
    rg1 = radios(kinds, kl, "rg1", m_policy.kinds);
    // When hidden, MDBGrid2DblClick() ignores the group and takes kind 0.
    kinds->setVisible(m_policy.kindChoosable);
    nl->addWidget(kinds);
    left->addWidget(note);
    l->addLayout(left, 3);

    auto *middle = new QVBoxLayout;
    GridResto = boardgrid::make(page, "GridResto",
                                {m_mode == Mode::Restaurant ? QStringLiteral("Nama Barang") : QStringLiteral("Jasa - Nama Barang"),
                                 QStringLiteral("Hrg Satuan"), m_mode == Mode::Restaurant ? QStringLiteral("Qty") : QStringLiteral("Item"),
                                 QStringLiteral("Keterangan"),
                                 m_mode == Mode::Restaurant ? QStringLiteral("Lokasi - Bungkus")
                                 : m_mode == Mode::Salon    ? QStringLiteral("Jasa")
                                                            : QStringLiteral("Perbaikan - Ganti")});
    // Acts on the unsaved lines in m_work, not on a stored order.
    QAction *remove = popup(GridResto, QStringLiteral("Hapus"), "mniHapusBaris");
    middle->addWidget(GridResto, 1);
    auto *order = new QFormLayout;
    edtTotal = readOnlyAmount(page, "edtTotal");
    order->addRow(QStringLiteral("Total"), edtTotal);
    auto *choice = new QHBoxLayout;
    // Id 0 starts a new order, id 1 adds to an open one. SimpanClick() and CariPelangganClick()
    // both test for 1, so the order of the captions must not change.
    rg3 = radios(page, choice, "rg3", {QStringLiteral("Baru"), m_policy.addingChoice});
    order->addRow(choice);
    auto *name = new QHBoxLayout;
    SadrimoEdit2 = formwidgets::textEdit(page, "SadrimoEdit2", 25);
    // Turns the name into capitals while it is typed. textEdited is not emitted by setText(), so
    // the handler does not call itself. setText() moves the cursor to the end, hence the saved
    // position: typing "x" after the B of "ABCD" leaves the cursor at 3, and it returns to 3 in
    // "ABXCD".
    connect(SadrimoEdit2, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = SadrimoEdit2->cursorPosition();
        SadrimoEdit2->setText(t.toUpper());
        SadrimoEdit2->setCursorPosition(pos);
    });
    btnCariPelanggan = button(page, "btnCariPelanggan", QStringLiteral("..."));
    btnCariPelanggan->setToolTip(QStringLiteral("Klik Data Pelanggan"));
    name->addWidget(SadrimoEdit2, 1);
    name->addWidget(btnCariPelanggan);
    order->addRow(m_mode == Mode::Restaurant ? QStringLiteral("Pemesan") : QStringLiteral("Pelanggan"), name);
    cDeposit = formwidgets::amountEdit(page, "cDeposit");
    RgOrang = new QSpinBox(page);
    RgOrang->setObjectName(QStringLiteral("RgOrang"));
    // The spin box clamps what it is given, so grd1DblClick() with a place of 40 seats would show
    // 35.
    RgOrang->setRange(0, 35);
    RgOrang->setValue(1);
    if (m_mode == Mode::Restaurant) {
        order->addRow(QStringLiteral("Uang Muka"), cDeposit);
        order->addRow(QStringLiteral("Jml Orang"), RgOrang);
    } else {
        // Hidden rather than left out, because SimpanClick() reads both fields in every mode.
        // Being children of the page without a layout, they would otherwise appear in its corner.
        cDeposit->hide();
        RgOrang->hide();
    }
    auto *buttons = new QHBoxLayout;
    btnSimpan = button(page, "btnSimpan", QStringLiteral("Simpan"));
    btnBatal = button(page, "btnBatal", QStringLiteral("&Batal"));
    buttons->addWidget(btnSimpan);
    buttons->addWidget(btnBatal);
    order->addRow(buttons);
    middle->addLayout(order);
    l->addLayout(middle, 3);

    const QStringList placeTitles = m_mode == Mode::Restaurant
                                        ? QStringList{QStringLiteral("Lokasi|Meja"), QStringLiteral("Lokasi|Keterangan")}
                                        : QStringList{m_policy.staffTitle};
    grd1 = boardgrid::make(page, "grd1", placeTitles);
    // A narrow side grid: its few columns share its width. The last one stretched on its own
    // would keep its default width and push the grid past its side.
    grd1->horizontalHeader()->setStretchLastSection(false);
    grd1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The four menu entries work on the current row of grd1, except for "Tambah" and "Refresh",
    // which need none.
    connect(popup(grd1, QStringLiteral("Tambah"), "mniTambahMeja"), &QAction::triggered, this, &TfrmCariPaketLayanan::placeAdd);
    connect(popup(grd1, QStringLiteral("Edit"), "mniEditMeja"), &QAction::triggered, this, &TfrmCariPaketLayanan::placeEdit);
    connect(popup(grd1, QStringLiteral("Hapus"), "H3"), &QAction::triggered, this, &TfrmCariPaketLayanan::placeDelete);
    connect(popup(grd1, QStringLiteral("Refresh"), "R1"), &QAction::triggered, this, &TfrmCariPaketLayanan::placesRefresh);
    auto *side = new QVBoxLayout;
    side->addWidget(grd1, 1);
    img2 = new QLabel(page);
    img2->setObjectName(QStringLiteral("img2"));
    // A fixed size keeps the column from shifting when items with and without a picture follow
    // each other.
    img2->setFixedSize(tillfiles::LogoWidth, tillfiles::LogoHeight);
    img2->setAlignment(Qt::AlignCenter);
    auto *change = new QAction(QStringLiteral("Ganti Gambar"), img2);
    change->setObjectName(QStringLiteral("G1"));
    img2->setContextMenuPolicy(Qt::ActionsContextMenu);
    img2->addAction(change);
    side->addWidget(img2);
    auto *load = button(page, "btnLoadGambar", QStringLiteral("Load Gambar"));
    side->addWidget(load);
    l->addLayout(side, 1);
    connect(change, &QAction::triggered, this, &TfrmCariPaketLayanan::G1Click);
    connect(load, &QPushButton::clicked, this, &TfrmCariPaketLayanan::G1Click);
    // Emitted for a move to another column too, so the picture and the note can be loaded again
    // for the same item.
    connect(MDBGrid2, &QTableWidget::currentCellChanged, this, &TfrmCariPaketLayanan::showPicture);

    connect(MDBGrid2, &QTableWidget::cellDoubleClicked, this, &TfrmCariPaketLayanan::MDBGrid2DblClick);
    connect(edtNama, &QLineEdit::returnPressed, this, &TfrmCariPaketLayanan::edtNamaEnter);
    connect(rg4->button(0), &QAbstractButton::clicked, this, &TfrmCariPaketLayanan::ShowFlagged);
    connect(add, &QPushButton::clicked, this, &TfrmCariPaketLayanan::itemList);
    connect(MDBGrid2->actions().first(), &QAction::triggered, this, &TfrmCariPaketLayanan::itemList);
    connect(remove, &QAction::triggered, this, &TfrmCariPaketLayanan::H2Click);
    connect(btnSimpan, &QPushButton::clicked, this, &TfrmCariPaketLayanan::SimpanClick);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmCariPaketLayanan::BatalClick);
    connect(btnCariPelanggan, &QPushButton::clicked, this, &TfrmCariPaketLayanan::CariPelangganClick);
    connect(grd1, &QTableWidget::cellDoubleClicked, this, &TfrmCariPaketLayanan::grd1DblClick);
    return page;
}

// Builds the order list above and one grid for each work stage below it. Selecting an order fills
// the stage grids; their context menus move a single line to the next stage or back.
QWidget *TfrmCariPaketLayanan::buildMonitoring()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    const bool resto = m_mode == Mode::Restaurant;
    MDBGrid9 = boardgrid::make(page, "MDBGrid9",
                               resto ? QStringList{QStringLiteral("No"), QStringLiteral("Pemesan"), QStringLiteral("Waktu|Tgl"),
                                                   QStringLiteral("Waktu|Pukul"), QStringLiteral("Total Harga"), QStringLiteral("Orang"),
                                                   QStringLiteral("Qty|Order"), QStringLiteral("Qty|Saji")}
                                     : QStringList{QStringLiteral("No"), QStringLiteral("Pelanggan"), QStringLiteral("Waktu|Tgl"),
                                                   QStringLiteral("Waktu|Pukul"), QStringLiteral("Total Harga"), QStringLiteral("Item|Antri"),
                                                   QStringLiteral("Item|Proses"), QStringLiteral("Item|Selesai")});
    MDBGrid9->setSortingEnabled(false);
    // The header emits sectionClicked only while its sections are clickable, and
    // MDBGrid9TitleClick() depends on that signal.
    MDBGrid9->horizontalHeader()->setSectionsClickable(true);
    connect(MDBGrid9->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmCariPaketLayanan::MDBGrid9TitleClick);
    connect(popup(MDBGrid9, resto ? QStringLiteral("Hapus Pesanan") : QStringLiteral("Hapus Antrian"), "H1"), &QAction::triggered,
            this, &TfrmCariPaketLayanan::H1Click);
    connect(popup(MDBGrid9, resto ? QStringLiteral("Tambah Order") : QStringLiteral("Tambah Layanan"), "mniM1"), &QAction::triggered,
            this, &TfrmCariPaketLayanan::mniM1Click);
    // showOrders() blocks this signal while it refills the grid, so ts3Show() calls
    // showStageLines() itself.
    connect(MDBGrid9, &QTableWidget::itemSelectionChanged, this, &TfrmCariPaketLayanan::showStageLines);
    l->addWidget(MDBGrid9, 1);
    auto *stages = new QHBoxLayout;
    const char *names[] = {"MDBGrid3", "MDBGrid22", "MDBGrid5"};
    // m_policy.stages must be 2 or 3: `names` has three entries, and the commands below use
    // stageGrids[1] without a check. The position in stageGrids is the stage number that
    // showStageLines() and lineCommand() work with.
    for (int stage = 0; stage < m_policy.stages; ++stage) {
        auto *box = new QGroupBox(m_policy.stagePanels[stage], page);
        auto *bl = new QVBoxLayout(box);
        const QString staff = m_mode == Mode::Restaurant ? QStringLiteral("Keterangan Rasa") : m_policy.staffTitle;
        QTableWidget *grid = boardgrid::make(box, names[stage],
                                             {m_mode == Mode::Restaurant ? QStringLiteral("Menu-Nama Barang") : QStringLiteral("Jasa - Nama Barang"),
                                              m_mode == Mode::Restaurant ? QStringLiteral("Qty") : QStringLiteral("Item"),
                                              QStringLiteral("Waktu|Tgl"), QStringLiteral("Waktu|Pukul"), staff,
                                              m_mode == Mode::Restaurant ? QStringLiteral("Lokasi-Bungkus") : QStringLiteral("Keterangan")});
        bl->addWidget(grid);
        stages->addWidget(box);
        stageGrids << grid;
    }
    // The inner lambda copies the command, because it runs long after this function and its local
    // variables are gone.
    auto command = [this](QTableWidget *grid, const QString &text, const char *name, LineCommand c) {
        connect(popup(grid, text, name), &QAction::triggered, this, [this, c] { lineCommand(c); });
    };
    // Each command has to hang on the grid that lineCommand() reads its line from: Start on stage
    // 0, Finish and UndoStart on stage 1, UndoFinish on stage 2.
    command(stageGrids[0], m_policy.startCommand, "mniS2", LineCommand::Start);
    // An empty text in the policy means that the mode has no such command, so no blank menu entry
    // is made.
    if (!m_policy.assignCommand.isEmpty())
        connect(popup(stageGrids[1], m_policy.assignCommand, "mniM2"), &QAction::triggered, this, &TfrmCariPaketLayanan::mniM2Click);
    // With two stages a line ends in stage 1, so neither Finish nor UndoFinish is offered.
    if (m_policy.stages == 3)
        command(stageGrids[1], m_policy.finishCommand, "mniS3", LineCommand::Finish);
    command(stageGrids[1], m_policy.undoStartCommand, "S1", LineCommand::UndoStart);
    if (m_policy.stages == 3)
        command(stageGrids[2], m_policy.undoFinishCommand, "mniB3", LineCommand::UndoFinish);
    l->addLayout(stages, 1);
    return page;
}

// Builds one grouping page: the lines of a stage above and three sums of them below. It has to be
// called for stages 0, 1, 2 in that order, since it appends its grids to shared lists that are
// later read by position.
QWidget *TfrmCariPaketLayanan::buildGrouping(int stage)
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    const bool resto = m_mode == Mode::Restaurant;
    // The name pointer points into a temporary QByteArray and is valid only until this statement
    // ends.
    QTableWidget *grid = boardgrid::make(
        page, QStringLiteral("grdGrouping%1").arg(stage).toLatin1().constData(),
        {stage == 2 ? QStringLiteral("Qty") : resto ? QStringLiteral("Qty") : QStringLiteral("Item"),
         resto ? QStringLiteral("Menu-Nama Barang") : QStringLiteral("Item Barang - Jasa"), QStringLiteral("Waktu|Tgl"),
         QStringLiteral("Waktu|Pukul"), resto ? QStringLiteral("Keterangan Rasa") : m_policy.staffTitle,
         resto ? QStringLiteral("Meja") : QStringLiteral("Keterangan"), resto ? QStringLiteral("Pemesan") : QStringLiteral("Pelanggan")});
    l->addWidget(grid, 3);
    groupingGrids << grid;
    const QString sumTitle = resto || stage == 2 ? QStringLiteral("Qty") : QStringLiteral("Item");
    const QStringList keyTitles = resto ? QStringList{QStringLiteral("Menu-Nama Barang"), QStringLiteral("Meja Pesan"), QStringLiteral("Lokas - Bungkus")}
                                        : QStringList{QStringLiteral("Item Barang - Jasa"), m_policy.staffTitle, QStringLiteral("Keterangan")};
    const char *sumNames[] = {"grdSumItem%1", "grdSumPlace%1", "grdSumKind%1"};
    auto *sums = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        QTableWidget *sum = boardgrid::make(page, QString::fromLatin1(sumNames[k]).arg(stage).toLatin1().constData(),
                                            {keyTitles[k], sumTitle});
        sums->addWidget(sum);
        // Three grids are added per stage, so grid k of a stage is found at stage * 3 + k.
        groupingSumGrids << sum;
    }
    l->addLayout(sums, 1);
    return page;
}

// Builds the payment page. The open orders are on the left; on the right are the amounts of the
// selected order and, in inner tabs, its items, its single lines and the merged bill. It offers
// two ways out: btnOK pays the selected order, btn2 the lines gathered on the merged bill.
QWidget *TfrmCariPaketLayanan::buildPayment()
{
    auto *page = new QWidget(this);
    auto *l = new QHBoxLayout(page);
    const bool resto = m_mode == Mode::Restaurant;
    auto *left = new QVBoxLayout;
    dbgrdGridBarang = boardgrid::make(
        page, "dbgrdGridBarang",
        resto ? QStringList{QStringLiteral("No"), QStringLiteral("Pemesan"), QStringLiteral("Waktu Pesan|Tanggal"),
                            QStringLiteral("Waktu Pesan|Pukul"), QStringLiteral("Waktu Selesai|Tanggal"), QStringLiteral("Waktu Selesai|Pukul"),
                            QStringLiteral("Total Harga"), QStringLiteral("Uang Muka"), QStringLiteral("Qty|Order"), QStringLiteral("Qty|Saji")}
              : QStringList{QStringLiteral("No"), QStringLiteral("Pelanggan"), QStringLiteral("Waktu Pesan|Tanggal"),
                            QStringLiteral("Waktu Pesan|Pukul"), QStringLiteral("Waktu Selesai|Tanggal"), QStringLiteral("Waktu Selesai|Pukul"),
                            QStringLiteral("Total Harga"), QStringLiteral("Item|Antrian"), QStringLiteral("Item|Proses"),
                            QStringLiteral("Item|Selesai")});
    connect(popup(dbgrdGridBarang, QStringLiteral("Bayar Gabung Semua"), "mniB1"), &QAction::triggered, this,
            &TfrmCariPaketLayanan::mniB1Click);
    connect(popup(dbgrdGridBarang, QStringLiteral("Batal Bayar Gabung Semua"), "mniB2"), &QAction::triggered, this,
            &TfrmCariPaketLayanan::mniB2Click);
    // Blocked during a refill by showOrders(), so ts4Show() updates the amounts with a call of its
    // own.
    connect(dbgrdGridBarang, &QTableWidget::itemSelectionChanged, this, &TfrmCariPaketLayanan::paymentOrderChanged);
    // A double click does the same as the OK button, including closing the board.
    connect(dbgrdGridBarang, &QTableWidget::cellDoubleClicked, this, &TfrmCariPaketLayanan::btnOKClick);
    left->addWidget(dbgrdGridBarang, 2);
    const QStringList billTitles{QStringLiteral("Nama Barang"), QStringLiteral("Qty"), QStringLiteral("Satuan"), QStringLiteral("Total Harga")};
    auto *takeAway = new QLabel(QStringLiteral("BUNGKUS"), page);
    MDBGrid1 = boardgrid::make(page, "MDBGrid1", billTitles);
    takeAway->setVisible(resto);
    // Hidden outside the restaurant but still created, because paymentOrderChanged() fills it and
    // applyColours() styles it in every mode.
    MDBGrid1->setVisible(resto);
    left->addWidget(takeAway);
    left->addWidget(MDBGrid1, 1);
    l->addLayout(left, 3);

    auto *right = new QVBoxLayout;
    auto *amounts = new QFormLayout;
    edtGrandTotal = readOnlyAmount(page, "edtGrandTotal");
    edtBayarRes = formwidgets::amountEdit(page, "edtBayarRes");
    edtTotalBayar = readOnlyAmount(page, "edtTotalBayar");
    edtsos1Res = formwidgets::amountEdit(page, "edtsos1Res");
    edtKembali = readOnlyAmount(page, "edtKembali");
    amounts->addRow(QStringLiteral("Grand Total"), edtGrandTotal);
    amounts->addRow(QStringLiteral("Uang Muka"), edtBayarRes);
    amounts->addRow(QStringLiteral("Total Bayar"), edtTotalBayar);
    amounts->addRow(QStringLiteral("Bayar [+]"), edtsos1Res);
    amounts->addRow(QStringLiteral("Kembali"), edtKembali);
    btnOK = button(page, "btnOK", QStringLiteral("&OK"));
    amounts->addRow(btnOK);
    right->addLayout(amounts);
    // Change is what was paid minus what is due: 50,000 paid on 42,000 gives 8,000, and the result
    // is negative while too little is entered. A new total is handled in paymentOrderChanged(),
    // because this signal follows the paid amount alone.
    connect(edtsos1Res, &TSadrimoCurrencyEdit::valueChanged, this,
            [this](Money paid) { edtKembali->setValue(paid - edtTotalBayar->value()); });
    connect(btnOK, &QPushButton::clicked, this, &TfrmCariPaketLayanan::btnOKClick);

    auto *sub = new QTabWidget(page);
    sub->setObjectName(QStringLiteral("pcBayar"));
    MDBGrid8 = boardgrid::make(page, "MDBGrid8",
                               {resto ? QStringLiteral("Nama Barang") : QStringLiteral("Item Barang - Jasa"), QStringLiteral("Qty"),
                                QStringLiteral("Satuan"), QStringLiteral("Total Harga")});
    sub->addTab(MDBGrid8, resto ? QStringLiteral("Group  Barang") : QStringLiteral("Group  Jasa - Nama Barang"));
    MDBGrid10 = boardgrid::make(page, "MDBGrid10", billTitles);
    connect(MDBGrid10, &QTableWidget::cellDoubleClicked, this, &TfrmCariPaketLayanan::MDBGrid10DblClick);
    m_mergedTab = new QWidget(page);
    auto *ml = new QVBoxLayout(m_mergedTab);
    MDBGrid11 = boardgrid::make(m_mergedTab, "MDBGrid11", billTitles);
    connect(popup(MDBGrid11, QStringLiteral("Lihat Sumber Data"), "mniLihatSumber"), &QAction::triggered, this,
            &TfrmCariPaketLayanan::LihatSumberData);
    btn2 = button(m_mergedTab, "btn2", QStringLiteral("BAYAR KASIR"));
    connect(btn2, &QPushButton::clicked, this, &TfrmCariPaketLayanan::btn2Click);
    ml->addWidget(MDBGrid11, 1);
    ml->addWidget(btn2);
    // Every board offers "Bayar Gabung Semua" on its orders, so every board shows the lines
    // one by one and the merged bill with "BAYAR KASIR": what was put on the bill is paid
    // at the till.
    sub->addTab(MDBGrid10, QStringLiteral("Detail Order"));
    sub->addTab(m_mergedTab, QStringLiteral("Bayar Masing - Masing / Gabung Pemesan"));
    // The merged bill is read when its tab is opened, so lines picked on the other tabs before
    // that are included.
    connect(sub, &QTabWidget::currentChanged, this, [this, sub](int) {
        if (sub->currentWidget() == m_mergedTab)
            ts11Show();
    });
    right->addWidget(sub, 1);
    l->addLayout(right, 2);
    return page;
}

// Runs every second on the thread of the window, so a slow count would be felt as stutter. The
// date comes from the application clock on every run, which carries the counters over midnight
// without a restart.
void TfrmCariPaketLayanan::tmr1Timer()
{
    const Counters c = counters(m_dm, m_mode, seams::clock().today());
    const QStringList texts = counterTexts(m_mode, c);
    // value(i) returns an empty text past the end of the list, so a label without a counter is
    // cleared and no index goes out of range.
    for (int i = 0; i < counterLabels.size(); ++i)
        counterLabels[i]->setText(texts.value(i));
    edtHariIni->setValue(c.today);
    edtBelumBayar->setValue(c.unpaid);
}

void TfrmCariPaketLayanan::showItems(const QList<ItemRow> &items)
{
    // Stored before the grid is filled: a change of the current cell calls showPicture(), which
    // looks up its row in m_items. Row n of MDBGrid2 must stay item n of this list, as
    // currentItemId() and MDBGrid2DblClick() index it by row.
    m_items = items;
    QList<QStringList> rows;
    QList<QVariant> keys;
    for (const ItemRow &i : items) {
        rows << QStringList{i.namabarang, amount(i.hjual2)};
        keys << i.id;
    }
    boardgrid::fill(MDBGrid2, rows, keys);
    // Called directly so that picture and note fit the new list even when the refill does not
    // change the current cell.
    showPicture();
}

// Gives 0 when no row is current, for instance after a search without a result; showPicture() and
// G1Click() take 0 as "no item".
qint64 TfrmCariPaketLayanan::currentItemId() const
{
    const int row = MDBGrid2->currentRow();
    return row >= 0 && row < m_items.size() ? m_items[row].id : 0;
}

void TfrmCariPaketLayanan::showPicture()
{
    const qint64 id = currentItemId();
    const itempictures::Picture picture = id ? itempictures::load(m_dm, id) : itempictures::Picture{};
    // Replaces whatever was typed in the note with the stored note of the item. A note for an
    // order line therefore has to be typed after its item is selected.
    SadrimoEdit1->setText(picture.note);
    // The empty pixmap clears the label, so the picture of the previous item does not stay behind.
    img2->setPixmap(picture.image.isNull() ? QPixmap() : QPixmap::fromImage(picture.image));
}

void TfrmCariPaketLayanan::G1Click()
{
    // Taken before the camera window opens, so the picture is stored for the item that was current
    // at the click.
    const qint64 id = currentItemId();
    if (!id)
        return;
    // The window is a child of the board and could be deleted with it while the modal loop runs.
    // The QPointer then turns null, which the check below catches, and deleting null does nothing.
    QPointer<TfrmAmbilFoto> camera = new TfrmAmbilFoto(this);
    const int answer = openers::runModal(camera);
    if (camera && answer == QDialog::Accepted) {
        const SaveResult r = itempictures::save(m_dm, session(), id, camera->picture(), SadrimoEdit1->text());
        // Reloads only after showSave() returns true; otherwise the typed note stays in the field
        // for another try.
        if (ui::showSave(this, r, QStringLiteral("Gambar gagal disimpan")))
            showPicture();
    }
    delete camera;
}

void TfrmCariPaketLayanan::ShowFlagged() { showItems(boardItems(m_dm, m_mode)); }

// Searches by the typed text without passing the mode, unlike ShowFlagged(), which asks for the
// items of this board.
void TfrmCariPaketLayanan::edtNamaEnter() { showItems(findItems(m_dm, edtNama->text())); }

// Adds one line per double click: choosing the same item twice gives two lines rather than one
// with quantity 2. Name, price and note are copied into the line, so later changes in the item
// list or the note field do not touch it.
void TfrmCariPaketLayanan::MDBGrid2DblClick()
{
    const int row = MDBGrid2->currentRow();
    if (row < 0 || row >= m_items.size())
        return;
    const ItemRow &item = m_items[row];
    WorkLine l;
    l.idbarang = item.id;
    l.namabarang = item.namabarang;
    l.hsatuan = item.hjual2;
    l.keterangan = SadrimoEdit1->text();
    // checkedId() is -1 when no button is checked; qMax() turns that into the first kind.
    const int kind = m_policy.kindChoosable ? qMax(0, rg1->checkedId()) : 0;
    // value() yields an empty value if the policy has no entry for this kind.
    l.lokasi = m_policy.kindValues.value(kind);
    m_work << l;
    showWork();
}

// Redraws the grid and the total from m_work, and is called after each change to that list. Row n
// shows m_work[n], which H2Click() relies on. The quantity is a fixed "1" because a line stands
// for a single piece.
void TfrmCariPaketLayanan::showWork()
{
    QList<QStringList> rows;
    for (const WorkLine &l : m_work)
        rows << QStringList{l.namabarang, amount(l.hsatuan), QStringLiteral("1"), l.keterangan, l.lokasi};
    boardgrid::fill(GridResto, rows);
    edtTotal->setValue(workTotal(m_work));
}

void TfrmCariPaketLayanan::H2Click()
{
    const int row = GridResto->currentRow();
    if (row < 0 || row >= m_work.size())
        return;
    m_work.removeAt(row);
    showWork();
}

// Drops the unsaved lines only; the name, the chosen customer and the target order stay as they
// are.
void TfrmCariPaketLayanan::BatalClick()
{
    m_work.clear();
    showWork();
}

// Collects the entry page into one OrderEntry and saves it. If the save is refused or fails, the
// function returns before m_work is cleared, so the user can correct the entry and save again.
void TfrmCariPaketLayanan::SimpanClick()
{
    OrderEntry e;
    e.mode = m_mode;
    e.adding = rg3->checkedId() == 1;
    // Handed over for a new order as well; `adding` tells which of the two is meant.
    e.targetOrderId = m_targetOrderId;
    e.name = SadrimoEdit2->text();
    e.customerId = m_customerId;
    e.downPayment = cDeposit->value();
    e.persons = RgOrang->value();
    // The place is passed as the text of the first cell of the current row, not as its id, and is
    // empty when no row is current.
    e.place = grd1->currentRow() >= 0 && grd1->item(grd1->currentRow(), 0) ? grd1->item(grd1->currentRow(), 0)->text() : QString();
    e.moment = serviceboard::now();
    e.lines = m_work;
    const SaveResult r = saveOrder(m_dm, session(), e);
    // A refusal is handled apart from other results because it carries the field concerned, which
    // refuse() receives along with the message.
    if (r.refused()) {
        formwidgets::refuse(this, r.message, QApplication::applicationName(), MsgIcon::Error, r.field);
        return;
    }
    if (!ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !")))
        return;
    m_work.clear();
    showWork();
    seams::messages().show(Saved, QStringLiteral("Informasi"), MsgIcon::Information);
    // Brings the new order into the header at once instead of at the next tick.
    tmr1Timer();
}

// Uses one search dialog for two purposes: with "adding" chosen it looks for an open order,
// otherwise for a customer. Cancelling leaves the name and the ids untouched.
void TfrmCariPaketLayanan::CariPelangganClick()
{
    if (rg3->checkedId() == 1) {
        TfrmCariCabe dialog(this, m_mode);
        if (openers::runModal(&dialog) != QDialog::Accepted)
            return;
        const OpenOrder o = dialog.picked();
        m_customerId = o.customerId;
        SadrimoEdit2->setText(o.name);
        // Set in this branch alone; a customer picked for a new order brings no order to add to.
        m_targetOrderId = o.orderId;
        return;
    }
    TfrmCariCabe dialog(this, m_mode, true);
    if (openers::runModal(&dialog) != QDialog::Accepted)
        return;
    const OpenOrder c = dialog.picked();
    m_customerId = c.customerId;
    SadrimoEdit2->setText(c.name);
}

// Fills both the monitoring and the payment order list. The cells must follow the titles given in
// buildMonitoring() and buildPayment(): monitoring has 8 columns, payment 10, because it inserts
// the finishing date and time before the total.
void TfrmCariPaketLayanan::showOrders(QTableWidget *grid, const QList<OrderRow> &orders)
{
    QList<QStringList> rows;
    QList<QVariant> keys;
    const bool resto = m_mode == Mode::Restaurant;
    const bool payment = grid == dbgrdGridBarang;
    for (const OrderRow &o : orders) {
        QStringList r{QString::number(o.id), o.name, day(o.tglpesan), o.jampesan};
        if (payment)
            r << day(o.tglselesai) << o.jamselesai;
        r << amount(o.total);
        if (resto)
            r << (payment ? amount(o.downPayment) : QString::number(o.persons)) << QString::number(o.qtyOrder)
              << QString::number(o.qtySaji);
        else
            r << QString::number(o.queue()) << QString::number(o.qtySaji) << QString::number(o.qtySaji2);
        rows << r;
        keys << o.id;
    }
    // Keeps the refill from reloading the detail grids through itemSelectionChanged. The callers
    // have to refresh those details afterwards.
    grid->blockSignals(true);
    boardgrid::fill(grid, rows, keys);
    grid->blockSignals(false);
    // Painted after the fill, because the fill replaces the rows and with them their colours. Row
    // i is orders[i], as the rows were added in list order.
    for (int i = 0; i < orders.size(); ++i) {
        const RowColours c = rowColours(m_mode, orders[i]);
        if (c.apply)
            boardgrid::paintRow(grid, i, c.text, c.background);
    }
}

// Reloads the order list in the current sort order and then the lines of the current order.
void TfrmCariPaketLayanan::ts3Show()
{
    const QList<OrderRow> orders = monitoredOrders(m_dm, m_mode, m_orderSort);
    showOrders(MDBGrid9, orders);
    setWindowTitle(QStringLiteral("Jumlah Order :: %1").arg(orders.size()));
    showStageLines();
}

void TfrmCariPaketLayanan::MDBGrid9TitleClick(int column)
{
    // Stored in the member, so later reloads, for instance after a line was moved, keep the chosen
    // order.
    m_orderSort = nextSort(m_orderSort, column);
    // The grid itself never sorts: the list comes sorted from the query, the header only shows it.
    QHeaderView *header = MDBGrid9->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, m_orderSort.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    for (int c = 0; c < MDBGrid9->columnCount(); ++c)
        if (QTableWidgetItem *title = MDBGrid9->horizontalHeaderItem(c))
            title->setForeground(c == column ? QBrush(Qt::blue) : QBrush());
    ts3Show();
}

// Loads the lines of the current order into each stage grid. Without a current order the key is 0
// and the lines are asked for order 0.
void TfrmCariPaketLayanan::showStageLines()
{
    const int order = boardgrid::key(MDBGrid9).toInt();
    for (int stage = 0; stage < stageGrids.size(); ++stage) {
        QList<QStringList> rows;
        QList<QVariant> keys;
        for (const LineRow &l : orderLines(m_dm, order, stage)) {
            // The two time columns change their meaning with the stage: stage 0 shows when the
            // line was ordered, stages 1 and 2 show the finishing date and time.
            const bool started = stage > 0;
            rows << QStringList{l.namabarang, qty(l.jml), day(started ? l.tglselesai : l.tglpesan),
                                started ? l.jamselesai : l.jampesan,
                                l.keterangan, l.lokasi};
            // The id of the single line, which lineCommand() and mniM2Click() read back.
            keys << l.idjualp;
        }
        boardgrid::fill(stageGrids[stage], rows, keys);
    }
}

// Moves the selected line one stage on or back and redraws the board around the same order.
// Without a selected line nothing is saved, but the lists are still reloaded.
void TfrmCariPaketLayanan::lineCommand(LineCommand command)
{
    // Start takes its line from grid 0, UndoFinish from grid 2, Finish and UndoStart from grid 1.
    const int stage = command == LineCommand::Start ? 0 : command == LineCommand::UndoFinish ? 2 : 1;
    const int line = boardgrid::key(stageGrids[stage]).toInt();
    // Read before the reload, which may leave another row current.
    const int order = boardgrid::key(MDBGrid9).toInt();
    if (line > 0 && !ui::showSave(this, moveLine(m_dm, session(), line, command, serviceboard::now()), QStringLiteral("Data gagal diSimpan !")))
        return;
    // The order just worked on also becomes the target that SimpanClick() passes along.
    m_targetOrderId = order;
    ts3Show();
    // ts3Show() has refilled the list, so the order is selected again by its key, and the stage
    // grids are loaded once more for the row that is current then.
    boardgrid::select(MDBGrid9, order);
    showStageLines();
}

void TfrmCariPaketLayanan::H1Click()
{
    const int order = boardgrid::key(MDBGrid9).toInt();
    if (order <= 0)
        return;
    // The question is built from the down payment of the order, so the user learns about it before
    // deleting.
    const QString question = deleteQuestion(downPaymentOf(m_dm, order));
    // ask() returns the position of the chosen button: 0 is "Yes", and any other result cancels.
    if (seams::messages().ask(question, QStringLiteral("Informasi"), MsgIcon::Information, {QStringLiteral("Yes"), QStringLiteral("No")}) != 0)
        return;
    ui::showSave(this, deleteOrder(m_dm, session(), order), QStringLiteral("Data gagal dihapus !"));
    // Reloaded whether or not the deletion succeeded, so the list shows what is really stored.
    ts3Show();
}

// Prepares the entry tab for adding to the current order: it selects the adding choice, sets the
// target and copies the name from column 1. Nothing is saved until lines are picked and
// SimpanClick() runs.
void TfrmCariPaketLayanan::mniM1Click()
{
    const int order = boardgrid::key(MDBGrid9).toInt();
    if (order <= 0)
        return;
    rg3->button(1)->setChecked(true);
    m_targetOrderId = order;
    SadrimoEdit2->setText(MDBGrid9->item(MDBGrid9->currentRow(), 1)->text());
    PageControl1->setCurrentIndex(0);
}

void TfrmCariPaketLayanan::mniM2Click()
{
    const int line = boardgrid::key(stageGrids[1]).toInt();
    TfrmTeknik dialog(this, m_mode, boardgrid::key(MDBGrid9).toInt(), line);
    openers::runModal(&dialog);
    // The order is read back from the dialog after it closes, so the board selects the one the
    // dialog holds at that point.
    boardgrid::select(MDBGrid9, dialog.OrderId);
}

// Rebuilds the tree from the open lines, with one top row per orderer and that orderer's lines
// below it. The cells follow the titles set in the constructor.
void TfrmCariPaketLayanan::showGroupedByOrderer()
{
    grdGroupingOrder->clear();
    for (const LineGroup &group : linesByOrderer(openLines(m_dm, m_mode))) {
        auto *top = new QTreeWidgetItem(grdGroupingOrder, {QStringLiteral("Pelanggan : ") + group.orderer});
        // Takes effect only for an item already in a tree, which the constructor above ensures by
        // getting the tree as parent.
        top->setFirstColumnSpanned(true);
        for (const LineRow &l : group.lines) {
            QStringList cells{l.namabarang, l.kode, qty(l.jml), day(l.tglpesan), l.jampesan, day(l.tglselesai), l.jamselesai, l.keterangan};
            if (m_mode == Mode::Restaurant)
                cells << l.mejapesan;
            // The parent row takes ownership, so the pointer need not be kept; the next clear()
            // deletes it.
            new QTreeWidgetItem(top, cells);
        }
    }
    // New rows start collapsed, so without this only the orderers would be visible.
    grdGroupingOrder->expandAll();
}

void TfrmCariPaketLayanan::showGrouping(int stage, QTableWidget *grid)
{
    QList<QStringList> rows;
    // Read once and used for the list and all three sums, so the figures below agree with the rows
    // above.
    const QList<LineRow> lines = openLines(m_dm, m_mode, stage);
    for (const LineRow &l : lines)
        rows << QStringList{qty(l.jml), l.namabarang, day(l.tglpesan), l.jampesan,
                            l.keterangan,
                            m_mode == Mode::Restaurant ? l.mejapesan : l.lokasi, l.nojual};
    boardgrid::fill(grid, rows);
    const SumBy by[] = {SumBy::Item, SumBy::Place, SumBy::Kind};
    for (int k = 0; k < 3; ++k) {
        QList<QStringList> sumRows;
        for (const QtySum &sum : sumLines(lines, by[k]))
            sumRows << QStringList{sum.key, qty(sum.qty)};
        // The index follows the order in which buildGrouping() added the grids: stage 1 with k = 2
        // is grid 1 * 3 + 2 = 5.
        boardgrid::fill(groupingSumGrids[stage * 3 + k], sumRows);
    }
}

// Reloads the orders to be paid, then the bill and amounts of the current one.
void TfrmCariPaketLayanan::ts4Show()
{
    const QList<OrderRow> orders = openOrders(m_dm, m_mode, true);
    showOrders(dbgrdGridBarang, orders);
    setWindowTitle(QStringLiteral("Daftar Paket : Jml %1").arg(orders.size()));
    paymentOrderChanged();
}

// Turns bill lines into cells for the grids that share the four columns name, quantity, unit price
// and total: MDBGrid8, MDBGrid1 and MDBGrid11.
QList<QStringList> TfrmCariPaketLayanan::billRows(const QList<BillLine> &lines) const
{
    QList<QStringList> rows;
    for (const BillLine &l : lines)
        rows << QStringList{l.namabarang, qty(l.jml), amount(l.hsatuan), amount(l.hjual2)};
    return rows;
}

// Refreshes everything on the payment tab that depends on the current order: the item sums, the
// take-away list, the single lines and the amounts.
void TfrmCariPaketLayanan::paymentOrderChanged()
{
    const int order = boardgrid::key(dbgrdGridBarang).toInt();
    boardgrid::fill(MDBGrid8, billRows(unpaidByItem(m_dm, order)));
    boardgrid::fill(MDBGrid1, billRows(takeAwayByItem(m_dm, order)));
    QList<QStringList> rows;
    QList<QVariant> keys;
    for (const LineRow &l : unpaidLines(m_dm, order)) {
        rows << QStringList{l.namabarang, qty(l.jml), amount(l.hsatuan), amount(l.hsatuan)};
        // MDBGrid10 is keyed by line, not by order, because a double click picks a single line for
        // the merged bill.
        keys << l.idjualp;
    }
    boardgrid::fill(MDBGrid10, rows, keys);
    Money total;
    Money deposit;
    // The amounts are taken from the stored order and not from the grid, whose cells hold
    // formatted text. If no order matches, both keep their default value.
    for (const OrderRow &o : openOrders(m_dm, m_mode, true))
        if (o.id == order) {
            total = o.total;
            deposit = o.downPayment;
        }
    edtGrandTotal->setValue(total);
    edtBayarRes->setValue(deposit);
    // A total of 100,000 with a deposit of 30,000 leaves 70,000 to pay; with 100,000 entered as
    // paid, the next line shows 30,000 change.
    edtTotalBayar->setValue(total - deposit);
    // Computed here as well because the paid amount may still stand from the order shown before.
    edtKembali->setValue(edtsos1Res->value() - edtTotalBayar->value());
}

// Adds to or removes from the merged bill of this mode. The key means a line in MDBGrid10 and an
// order in dbgrdGridBarang, so `grid` and `change` must fit together, as in the three callers
// below.
void TfrmCariPaketLayanan::changeList(QTableWidget *grid, ListChange change)
{
    const int id = boardgrid::key(grid).toInt();
    if (id <= 0)
        return;
    // The namespace is needed: inside the class, the plain name would find this method instead.
    ui::showSave(this, serviceboard::changeList(m_dm, session(), ownList(m_mode), change, id), QStringLiteral("Data gagal diSimpan !"));
    paymentOrderChanged();
}

void TfrmCariPaketLayanan::MDBGrid10DblClick() { changeList(MDBGrid10, ListChange::PickLine); }
void TfrmCariPaketLayanan::mniB1Click() { changeList(dbgrdGridBarang, ListChange::PickOrder); }
void TfrmCariPaketLayanan::mniB2Click() { changeList(dbgrdGridBarang, ListChange::UnpickOrder); }

void TfrmCariPaketLayanan::ts11Show() { boardgrid::fill(MDBGrid11, billRows(mergedBill(m_dm, ownList(m_mode)))); }

void TfrmCariPaketLayanan::LihatSumberData()
{
    TfrmDataResto dialog(this, m_mode);
    openers::runModal(&dialog);
    // The source window works on the same bill, so both the merged bill and the order amounts are
    // read again after it closes.
    ts11Show();
    paymentOrderChanged();
}

// Takes the merged bill over for payment and closes the board.
void TfrmCariPaketLayanan::btn2Click()
{
    // Nothing picked: nothing goes to the till.
    if (mergedBill(m_dm, ownList(m_mode)).isEmpty())
        return;
    m_handOver = takeOverList(m_dm, ownList(m_mode));
    // The board closes with reject() here, so its dialog result looks like a cancel. This flag is
    // what tells the caller that m_handOver holds a bill.
    m_billHandedOver = true;
    reject();
}

void TfrmCariPaketLayanan::btnOKClick()
{
    const int order = boardgrid::key(dbgrdGridBarang).toInt();
    if (order <= 0)
        return;
    // Set before accept(), with the amount typed as paid, so the data is ready when the modal call
    // returns.
    m_handOver = takeOverOrder(m_dm, order, edtsos1Res->value());
    accept();
}

// Reloads the places. Each row is keyed by the place id, which editing, deleting and the double
// click on a row use.
void TfrmCariPaketLayanan::placesRefresh()
{
    QList<QStringList> rows;
    QList<QVariant> keys;
    for (const PlaceRow &p : places(m_dm, m_mode)) {
        rows << QStringList{p.meja, p.keterangan};
        keys << p.id;
    }
    boardgrid::fill(grd1, rows, keys);
}

// Opens the same dialog for adding and editing. Editing needs a current row; adding does not.
void TfrmCariPaketLayanan::openPlaceDialog(bool edit)
{
    const int id = boardgrid::key(grd1).toInt();
    if (edit && id <= 0)
        return;
    TfrmTambahMasterMeja dialog(this);
    if (edit) {
        PlaceRow row;
        // The place is read again by id because the grid shows only part of it; the number of
        // seats, for instance, has no column.
        for (const PlaceRow &p : places(m_dm, m_mode))
            if (p.id == id)
                row = p;
        dialog.openForEdit(m_mode, row);
    } else {
        dialog.openForAdd(m_mode);
    }
    // Refreshes the list on each save attempt, while the dialog is still open.
    connect(&dialog, &TfrmTambahMasterMeja::saveAttempted, this, &TfrmCariPaketLayanan::placesRefresh);
    openers::runModal(&dialog);
}

void TfrmCariPaketLayanan::placeAdd() { openPlaceDialog(false); }
void TfrmCariPaketLayanan::placeEdit() { openPlaceDialog(true); }

void TfrmCariPaketLayanan::placeDelete()
{
    const int id = boardgrid::key(grd1).toInt();
    if (id <= 0)
        return;
    // Column 0 holds the name for the question. The current row exists here, since the key was
    // greater than 0.
    const QString meja = grd1->item(grd1->currentRow(), 0)->text();
    if (seams::messages().ask(placeDeleteQuestion(meja), QStringLiteral("Peringatan"), MsgIcon::Error,
                              {QStringLiteral("Yes"), QStringLiteral("No")}) == 0) {
        const SaveResult r = deletePlace(m_dm, session(), id);
        if (r.failed())
            seams::messages().show(PlaceDeleteFailed + r.message, QApplication::applicationName(), MsgIcon::Error);
        else if (r.refused())   // deleted meanwhile elsewhere: told, and listed again below
            seams::messages().show(r.message, QStringLiteral("Pesan"), MsgIcon::Information);
    }
    // Runs after "No" as well and after every kind of result, so a place removed elsewhere
    // disappears from the list.
    placesRefresh();
}

// Copies the seats of the double-clicked place into the number of persons, within the limits of
// the spin box.
void TfrmCariPaketLayanan::grd1DblClick()
{
    const int id = boardgrid::key(grd1).toInt();
    for (const PlaceRow &p : places(m_dm, m_mode))
        if (p.id == id)
            RgOrang->setValue(p.seats);
}

void TfrmCariPaketLayanan::itemList()
{
    // Through the door of the item master, as the item list of the main menu.
    const std::unique_ptr<QWidget> list(
        openers::createFrom(this, QStringLiteral("TfrmMasterBarang2"), QStringLiteral("Item Barang")));
    if (!list)
        return;
    // Set by name before the window runs, so this code needs no knowledge of its class; the enum
    // travels as a plain int.
    list->setProperty("BoardMode", int(m_mode));
    openers::runModal(list.get());
}

void TfrmCariPaketLayanan::keyPressEvent(QKeyEvent *event)
{
    // Reached only by keys the focused widget did not take. On the payment tab, Down then jumps to
    // the order list; once the list has the focus, the key goes on to QDialog.
    if (event->key() == Qt::Key_Down && PageControl1->currentWidget() == m_paymentTab && !dbgrdGridBarang->hasFocus()) {
        dbgrdGridBarang->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}
