// The cashier window's panels: the header with the party, the display, the amounts, the
// commands, the controls kept out of sight and the menus.
#include "pos/ui/frmjual2.h"

#include "shell/ui/dateedits.h"
#include "shell/ui/largefigures.h"
#include "shell/ui/widgethelpers.h"
#include "pos/ui/frmdetailjual.h"
#include "pos/ui/frmhadiah.h"
#include "pos/ui/frmmember.h"
#include "pos/core/payment.h"
#include "pos/core/tilldevices.h"
#include "pos/core/voids.h"
#include "masters/ui/frmcaribrg.h"
#include "masters/ui/frmsatuan.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/lookups.h"
#include "shell/core/operators.h"
#include "shell/core/seams.h"
#include "shell/core/saletexts.h"
#include "shell/core/settings.h"
#include "shell/ui/confirmationdialog.h"
#include "shell/ui/frmcari.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/runningtext.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frmwarna.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"
#include "schema/sqlexec.h"
#include "shell/ui/windowcontext.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include "pos/ui/jual2widgets.h"

using basket::Column;
using namespace jual2widgets;

// --- Building ---------------------------------------------------------------------------------------

void TfrmJual2::build()
{
    // Each part makes widgets that later steps use, so the order counts: the sale kinds go into
    // the box buildHeader made, and buildDevices comes last, with the panels in place. buildHeader
    // reads captions from m_doc, which must therefore be set before build runs.
    buildHeader();
    buildDisplay();
    buildTotals();
    buildCommands();
    buildHidden();
    buildMenus();
    // Filling an empty combo box selects its first entry, so the box starts on Tunai; the indexes
    // are 0, 1 and 2 in this order.
    cbbJenisJual->addItems({QStringLiteral("Tunai"), QStringLiteral("Kredit"), QStringLiteral("Konsinyasi")});
    tmr1 = named(new QTimer(this), "tmr1");
    tmr1->setInterval(1000);
    connect(tmr1, &QTimer::timeout, this, &TfrmJual2::tmr1Timer);
    buildDevices();
}

// Lays the header out on a grid of three rows and ten columns: fields on the first two rows, the
// status line on the third, the picture down the last column. Widgets are made first and placed
// afterwards, so the order of creation does not decide where they stand, though Qt's default tab
// order still follows it.
void TfrmJual2::buildHeader()
{
    QFrame *h = headerArea();
    auto *g = new QGridLayout(h);
    g->setContentsMargins(3, 2, 3, 2);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);

    edtNoFaktur = named(new TSadrimoEdit(h), "edtNoFaktur");
    edtNoFaktur->setReadOnly(true);
    dtpTanggal = dateEdit(h, "dtpTanggal");
    lbl24 = label(h, "lbl24");
    dblkcbbPelanggan = lookup(h, "dblkcbbPelanggan", 14);
    btnCariPelanggan = named(new QPushButton(QStringLiteral("..."), h), "btnCariPelanggan");
    btnCariPelanggan->setFixedWidth(28);
    // A click leaves the keyboard focus where it was, so the mouse does not pull the cashier out
    // of the field in use.
    btnCariPelanggan->setFocusPolicy(Qt::NoFocus);
    cbbJenisJual = named(new QComboBox(h), "cbbJenisJual");
    lblTempo = label(h, "lblTempo", QStringLiteral("Jatuh Tempo"));
    dtpTempo = dateEdit(h, "dtpTempo");
    dblkcbbGudang = lookup(h, "dblkcbbGudang", 10);
    // Starts locked; F7 tests this state and leaves the focus alone while the box is off.
    dblkcbbGudang->setEnabled(false);
    dblkcbbSalesman = lookup(h, "dblkcbbSalesman", 12);
    // The list pairs the address of each member pointer with its object name, and the loop fills
    // the member through it. A braced list needs one element type, so a member of another pointer
    // type cannot join it and has to be made singly, as above.
    for (const auto &[member, name] : {std::pair{&lbl20, "lbl20"}, std::pair{&lbl28, "lbl28"},
                                       std::pair{&DigitalClock1, "DigitalClock1"}, std::pair{&shp1, "shp1"},
                                       std::pair{&lbl34, "lbl34"}, std::pair{&lbl32, "lbl32"},
                                       std::pair{&lbl33, "lbl33"}, std::pair{&img3, "img3"}})
        *member = label(h, name);
    shp1->setFixedSize(12, 12);
    shp1->setAutoFillBackground(true);
    img3->setFixedSize(40, 44);
    // The picture is stretched to 40 by 44 whatever its own proportions.
    img3->setScaledContents(true);

    // Texts that grow with the customer's name never widen the window.
    for (QLabel *l : {lbl20, lbl28, lbl32, lbl33})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The customer with the points and the last visit break onto more lines where a narrow
    // screen leaves them too little width.
    for (QLabel *l : {lbl20, lbl28})
        l->setWordWrap(true);
    auto *pelanggan = new QHBoxLayout;
    pelanggan->setSpacing(1);
    pelanggan->addWidget(dblkcbbPelanggan, 1);
    pelanggan->addWidget(btnCariPelanggan);
    auto *tempo = new QHBoxLayout;
    tempo->addWidget(lblTempo);
    tempo->addWidget(dtpTempo);

    g->addWidget(new QLabel(m_doc->kind().numberCaption.isEmpty() ? QStringLiteral("No. Nota")
                                                                   : m_doc->kind().numberCaption, h), 0, 0);
    g->addWidget(edtNoFaktur, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tanggal"), h), 0, 2);
    g->addWidget(dtpTanggal, 0, 3);
    g->addWidget(new QLabel(m_doc->kind().partyCaption, h), 0, 4);
    g->addLayout(pelanggan, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Jenis [F6]"), h), 0, 6);
    g->addWidget(cbbJenisJual, 0, 7);
    g->addLayout(tempo, 0, 8);
    g->addWidget(lbl24, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Gudang [F7]"), h), 1, 0);
    g->addWidget(dblkcbbGudang, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Salesman"), h), 1, 4);
    g->addWidget(dblkcbbSalesman, 1, 5);
    // lbl20 and lbl28 each span columns 6 to 8, under the sale kind and the due date; the status
    // line takes columns 0 to 5 and so ends where lbl28 begins.
    g->addWidget(lbl20, 1, 6, 1, 3);
    g->addWidget(lbl28, 2, 6, 1, 3);
    auto *status = new QHBoxLayout;
    status->addWidget(DigitalClock1);
    status->addWidget(shp1);
    status->addWidget(lbl34);
    status->addWidget(lbl32);
    status->addWidget(lbl33);
    status->addStretch(1);
    g->addLayout(status, 2, 0, 1, 6);
    g->addWidget(img3, 0, 9, 3, 1);
    // Spare width goes in equal parts to column 5, with the customer and the salesman, and column
    // 8, with the due date; 100 extra pixels give each 50.
    g->setColumnStretch(5, 1);
    g->setColumnStretch(8, 1);
}

void TfrmJual2::buildDisplay()
{
    QFrame *s = sideArea();
    // The column keeps this width whatever its texts hold, so a long one has to wrap, as lbl27 is
    // set to do.
    s->setFixedWidth(250);
    auto *v = laid<QVBoxLayout>(s, 2, 2);

    PanelDisplay = panel(s, "PanelDisplay");
    // Close lines, so that the column holds the note of several lines on a till's screen.
    auto *d = laid<QVBoxLayout>(PanelDisplay, 3, 2);
    img12 = label(PanelDisplay, "img12");
    img12->setFixedHeight(70);
    img12->setAlignment(Qt::AlignCenter);
    // A note of several lines (no receipt printer) keeps every line when the column is short.
    lbl15 = named(new ui::WholeLinesLabel(PanelDisplay), "lbl15");
    lbl15->setAutoFillBackground(true);
    lblDisplay = label(PanelDisplay, "lblDisplay");
    // One copied font serves three figures: the display, lblUang and lblKembaliRp. With a base of
    // 9 points it becomes 15 points, bold.
    QFont big = lblDisplay->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lblDisplay->setFont(big);
    lblDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl4 = label(PanelDisplay, "lbl4");
    lbl29 = label(PanelDisplay, "lbl29");
    lbl30 = label(PanelDisplay, "lbl30");
    lbl27 = label(PanelDisplay, "lbl27");
    lbl27->setWordWrap(true);
    // The order of the list is the order from top to bottom. The casts give the braced list one
    // element type, which it needs when its pointers are declared with different ones.
    for (QWidget *w : {static_cast<QWidget *>(img12), static_cast<QWidget *>(lbl15), static_cast<QWidget *>(lblDisplay),
                       static_cast<QWidget *>(lbl4), static_cast<QWidget *>(lbl29), static_cast<QWidget *>(lbl30),
                       static_cast<QWidget *>(lbl27)})
        d->addWidget(w);
    v->addWidget(PanelDisplay);

    Panel4 = panel(s, "Panel4");
    auto *p4 = laid<QVBoxLayout>(Panel4, 3, -1);
    pnlUang1 = panel(Panel4, "pnlUang1");
    auto *u = laid<QGridLayout>(pnlUang1, 3, 2);
    // This caption and lbl16 start with the same texts that gridEntered puts back whenever it
    // runs, so a change of wording has to be made in both places.
    lblJenisUang = label(pnlUang1, "lblJenisUang", QStringLiteral("Total"));
    lblUang = named(new ui::FigureLabel(pnlUang1), "lblUang");
    lblUang->setFont(big);
    lblUang->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl16 = label(pnlUang1, "lbl16", QStringLiteral("Kembali"));
    lblKembaliRp = named(new ui::FigureLabel(pnlUang1), "lblKembaliRp");
    lblKembaliRp->setFont(big);
    lblKembaliRp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shp11 = label(pnlUang1, "shp11");
    u->addWidget(lblJenisUang, 0, 0);
    u->addWidget(lblUang, 1, 0, 1, 2);
    u->addWidget(lbl16, 2, 0);
    u->addWidget(shp11, 2, 1);
    u->addWidget(lblKembaliRp, 3, 0, 1, 2);
    p4->addWidget(pnlUang1);
    v->addWidget(Panel4);

    rg2 = choiceGroup(s, "rg2", QStringLiteral("Harga"),
                      {priceLevelText(PriceLevel::Umum), priceLevelText(PriceLevel::Grosir),
                       priceLevelText(PriceLevel::Sales)},
                      rg2Buttons);
    // The level follows the customer; the cashier does not choose it.
    rg2->setEnabled(false);
    v->addWidget(rg2);
    rg4 = choiceGroup(s, "rg4", QString(), {QStringLiteral("Satu"), QStringLiteral("Multi")}, rg4Buttons);
    // The group is closed to mouse and keyboard but still carries the entry mode: gridEnter
    // branches on its checked id, and unitStep checks button 1 from code, which works on a
    // disabled group.
    rg4->setEnabled(false);
    v->addWidget(rg4);

    chk3 = named(new QCheckBox(QStringLiteral("POLE DISPLAY "), s), "chk3");
    chk2 = named(new QCheckBox(QStringLiteral("Tampilkan Stok Pada Display "), s), "chk2");
    chk1 = named(new QCheckBox(QStringLiteral("Display Tampil"), s), "chk1");
    // Checked before the connection is made, so the handler does not run for this first state; the
    // caption and the panel already match it.
    chk1->setChecked(true);
    connect(chk1, &QCheckBox::toggled, this, [this](bool on) {
        PanelDisplay->setVisible(on);
        chk1->setText(on ? QStringLiteral("Display Tampil") : QStringLiteral("Display Tidak Tampil"));
    });
    for (QCheckBox *c : {chk3, chk2, chk1}) {
        c->setFocusPolicy(Qt::NoFocus);
        v->addWidget(c);
    }
    v->addStretch(1);
}

void TfrmJual2::buildTotals()
{
    QFrame *t = totalsArea();
    auto *h = laid<QHBoxLayout>(t, 1, 2);

    Panel1 = panel(t, "Panel1");
    auto *g = laid<QGridLayout>(Panel1, 1, 2);
    edtTotal = amount(Panel1, "edtTotal");
    edtDiscount = amount(Panel1, "edtDiscount");
    edtTotalQty = amount(Panel1, "edtTotalQty", 2);
    edtPpnPct = amount(Panel1, "edtPpnPct", 2);
    edtPpnRp = amount(Panel1, "edtPpnRp");
    edtTotalStlPpn = amount(Panel1, "edtTotalStlPpn");
    edtPct = amount(Panel1, "edtPct", 2);
    EdtDisctRp = amount(Panel1, "EdtDisctRp");
    edtServicePct = amount(Panel1, "edtServicePct", 2);
    edtServiceRp = amount(Panel1, "edtServiceRp");
    // These are results and cannot be typed over. The three rates, EdtDisctRp and edtServiceRp are
    // left open for entry here.
    for (TSadrimoCurrencyEdit *e : {edtTotal, edtDiscount, edtTotalQty, edtPpnRp, edtTotalStlPpn})
        e->setReadOnly(true);
    for (TSadrimoCurrencyEdit *e : {edtPpnPct, edtPct, edtServicePct})
        e->setFigure(TSadrimoCurrencyEdit::Figure::Percent);
    // Tax and service are rates; the discount below zero is a card's surcharge.
    for (TSadrimoCurrencyEdit *e : {edtPpnPct, edtServicePct})
        e->setNegativeRefused(true);
    edtTotalQty->setFigure(TSadrimoCurrencyEdit::Figure::Quantity);
    // Three rows of three, so that every box holds the largest amount whole and the row of
    // totals still fits a 1024-pixel screen.
    g->addWidget(captioned(Panel1, QStringLiteral("Total"), edtTotal), 0, 0);
    g->addWidget(captioned(Panel1, QStringLiteral("Discount"), edtDiscount), 0, 1);
    g->addWidget(captioned(Panel1, QStringLiteral("Total Qty"), edtTotalQty), 0, 2);
    // Where captioned gets two fields, the rate and its amount share one box: the PPN, the receipt
    // discount and the service.
    g->addWidget(captioned(Panel1, QStringLiteral("PPN [F1]"), edtPpnPct, edtPpnRp), 1, 0);
    g->addWidget(captioned(Panel1, QStringLiteral("Total Stl PPN"), edtTotalStlPpn), 1, 1);
    g->addWidget(captioned(Panel1, QStringLiteral("Discount Rp[F12]"), edtPct, EdtDisctRp), 1, 2);
    g->addWidget(captioned(Panel1, QStringLiteral("Service"), edtServicePct, edtServiceRp), 2, 0);
    // The three panels share the width 3 to 2 to 2: of 700 pixels they get 300, 200 and 200, as
    // long as no panel needs more for its contents.
    h->addWidget(Panel1, 3);

    Panel11 = panel(t, "Panel11");
    // Its three rows as close as the totals beside them.
    auto *gt = laid<QVBoxLayout>(Panel11, 1, 2);
    edtGrandTotal = amount(Panel11, "edtGrandTotal");
    edtGrandTotal->setReadOnly(true);
    pnl2 = panel(Panel11, "pnl2");
    auto *p2 = laid<QVBoxLayout>(pnl2, 0, -1);
    edtsos = amount(pnl2, "edtsos");
    edtsos->setReadOnly(true);
    p2->addWidget(captioned(pnl2, QStringLiteral("Total Bayar"), edtsos));
    pnl3 = panel(Panel11, "pnl3");
    auto *p3 = laid<QVBoxLayout>(pnl3, 0, -1);
    edtsos1 = amount(pnl3, "edtsos1");
    p3->addWidget(captioned(pnl3, QStringLiteral("Simpanan"), edtsos1));
    // The grand total stands on top although pnl2 and pnl3 were filled earlier: the order of
    // adding to the layout decides, not the order of creation.
    gt->addWidget(captioned(Panel11, QStringLiteral("Grand Total"), edtGrandTotal));
    auto *sos = new QVBoxLayout;
    sos->setSpacing(2);
    sos->addWidget(pnl2);
    sos->addWidget(pnl3);
    gt->addLayout(sos);
    h->addWidget(Panel11, 2);

    Panel6 = panel(t, "Panel6");
    auto *p6 = laid<QGridLayout>(Panel6, 1, -1);
    pnlBayar = label(Panel6, "pnlBayar", QStringLiteral("Bayar"));
    pnlKembalian = label(Panel6, "pnlKembalian", QStringLiteral("Kembali"));
    for (QLabel *l : {pnlBayar, pnlKembalian})
        l->setAutoFillBackground(true);
    // F4 and the pad's plus move here only while the field is visible, and Enter inside it goes to
    // edtBayarEnterKey rather than to the basket walk.
    edtBayar = amount(Panel6, "edtBayar");
    // The fields the cashier types a payment or a receipt discount into show it by colour.
    for (TSadrimoCurrencyEdit *e : {edtBayar, edtPct, EdtDisctRp})
        e->setWarnaOnEnter(formwidgets::enterColour());
    edtKembalian = amount(Panel6, "edtKembalian");
    edtKembalian->setReadOnly(true);
    p6->addWidget(pnlBayar, 0, 0);
    // The keys that reach the paid field.
    p6->addWidget(named(new QLabel(QStringLiteral("[+] [F4]"), Panel6), "lblKeyBayar"), 0, 1);
    p6->addWidget(edtBayar, 1, 0, 1, 2);
    p6->addWidget(pnlKembalian, 2, 0, 1, 2);
    p6->addWidget(edtKembalian, 3, 0, 1, 2);
    h->addWidget(Panel6, 2);
}

void TfrmJual2::buildCommands()
{
    QFrame *c = commandArea();
    // Two rows, so that a 1024-pixel screen holds them: the cashier's tools, then the sale's own.
    auto *rows = laid<QVBoxLayout>(c, 1, 1);
    Panel13 = panel(c, "Panel13");
    // applyKindCommands later puts the return's controls at the front of this layout and finds it
    // by a cast to QBoxLayout; with a grid layout here they would be left out of the row.
    auto *tools = laid<QHBoxLayout>(Panel13, 1, 2);
    Button1 = named(new QPushButton(QStringLiteral("SISTEM PEMBAYARAN [F3]"), Panel13), "Button1");
    Button2 = named(new QPushButton(QStringLiteral("Simpanan Pembulat 500"), Panel13), "Button2");
    btn5 = named(new QPushButton(QStringLiteral("LAPORAN KASIR"), Panel13), "btn5");
    btnPrintUlangNota = named(new QPushButton(QStringLiteral("PRINT ULANG NOTA"), Panel13), "btnPrintUlangNota");
    btnRefreshPrintNota = named(new QPushButton(QStringLiteral("REFRESH PRINT NOTA"), Panel13), "btnRefreshPrintNota");
    for (QPushButton *b : {Button1, Button2, btn5, btnPrintUlangNota, btnRefreshPrintNota}) {
        b->setFocusPolicy(Qt::NoFocus);
        // In a dialog Qt lets Enter press an autoDefault button; here Enter belongs to the basket
        // and the paid field.
        b->setAutoDefault(false);
        tools->addWidget(b);
    }
    tools->addStretch(1);
    rows->addWidget(Panel13);
    auto *h = new QHBoxLayout;
    h->setSpacing(3);
    rows->addLayout(h);
    // The letters after the ampersands, R here and S and B on the two buttons below, give Alt
    // shortcuts and have to differ. printKindSlip passes the state of this box on to the print.
    chkCetak = named(new QCheckBox(QStringLiteral("P&rint"), c), "chkCetak");
    chkCetak->setChecked(true);
    chkCetak->setFocusPolicy(Qt::NoFocus);
    h->addWidget(chkCetak);
    lblalatbayar = label(c, "lblalatbayar", QStringLiteral("UANG"));
    h->addWidget(lblalatbayar);
    RunningText1 = named(new TRunningText(c), "RunningText1");
    RunningText1->setContinuous(true);
    RunningText1->setDirect(TRunningText::diRightToLeft);
    RunningText1->setMinimumWidth(60);
    // Stretch 1 gives the running text the spare width, which keeps the two buttons at the far
    // end; on a narrow screen it shrinks down to 60 pixels.
    h->addWidget(RunningText1, 1);
    btnSimpan = named(new QPushButton(QStringLiteral("&SIMPAN"), c), "btnSimpan");
    btnBatal = named(new QPushButton(QStringLiteral("&BATAL"), c), "btnBatal");
    for (QPushButton *b : {btnSimpan, btnBatal}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        h->addWidget(b);
    }

    connect(Button1, &QPushButton::clicked, this, &TfrmJual2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmJual2::Button2Click);
    // The lambda names this window as its context, which lets applyKindCommands remove the
    // connection by receiver when a return gives btn5 another job. The two print buttons are
    // rewired the same way, so these connections must be made before it runs; made later, one
    // click would do both actions.
    connect(btn5, &QPushButton::clicked, this, [this] { runCommand(Command::ShiftReport, QStringLiteral("Laporan Kasir")); });
    connect(btnPrintUlangNota, &QPushButton::clicked, this, &TfrmJual2::printDocument);
    connect(btnRefreshPrintNota, &QPushButton::clicked, this, &TfrmJual2::btnRefreshPrintNotaClick);
    connect(btnSimpan, &QPushButton::clicked, this, &TfrmJual2::btnSimpanClick);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmJual2::btnBatalClick);
}

void TfrmJual2::buildHidden()
{
    // Fields the save, the loaders and the settings keep; not shown.
    auto *hidden = new QFrame(this);
    // Being hidden, the frame keeps its children off the screen too, yet they hold and change
    // their values like other widgets.
    hidden->setObjectName(QStringLiteral("pnlHidden"));
    hidden->hide();
    auto *l = new QHBoxLayout(hidden);
    dblkcbbSopir = named(new QComboBox(hidden), "dblkcbbSopir");
    cbxNoFaktur = named(new QComboBox(hidden), "cbxNoFaktur");
    edtPeriode = spin(hidden, "edtPeriode", 12);
    edtYear = spin(hidden, "edtYear");
    edtNoKartuCC = named(new TSadrimoEdit(hidden), "edtNoKartuCC");
    edtKomisiPct = named(new TSadrimoEdit(hidden), "edtKomisiPct");
    edtKomisi = amount(hidden, "edtKomisi");
    edtShowFor = named(new TSadrimoEdit(hidden), "edtShowFor");
    edtShowForEdit = named(new TSadrimoEdit(hidden), "edtShowForEdit");
    edtTotalLaba = amount(hidden, "edtTotalLaba");
    EdtPajak = amount(hidden, "EdtPajak", 2);
    EdtPPN = amount(hidden, "EdtPPN");
    EdtPPNBM = amount(hidden, "EdtPPNBM", 2);
    EdtPajakBM = amount(hidden, "EdtPajakBM");
    for (TSadrimoCurrencyEdit *e : {EdtPajak, EdtPPNBM})
        e->setFigure(TSadrimoCurrencyEdit::Figure::Percent);
    EdtTotalSetelahPPN = amount(hidden, "EdtTotalSetelahPPN");
    for (const auto &[member, name] :
         {std::pair{&cPoint, "cPoint"}, std::pair{&cZedizo, "cZedizo"}, std::pair{&cVoucher, "cVoucher"},
          std::pair{&cHargaSatu, "cHargaSatu"}, std::pair{&cNonKas, "cNonKas"}, std::pair{&cSimpanLagi, "cSimpanLagi"},
          std::pair{&cUangByrLagi, "cUangByrLagi"}, std::pair{&cUangSisaLagi, "cUangSisaLagi"},
          std::pair{&cTunaiLagi, "cTunaiLagi"}, std::pair{&cNonTunaiLagi, "cNonTunaiLagi"}})
        *member = amount(hidden, name);
    // The Enter walk keeps some of its state in these hidden widgets: chk5 is set by unitStep and
    // cleared when a line is finished in steps, lbl36 takes the number of units, and lbl37 and
    // edt1 are put back to 0, the text they start with.
    chk5 = named(new QCheckBox(hidden), "chk5");
    // rg1 and rg3 are made by spin, unlike rg2 and rg4, which are groups of choices; the alike
    // names do not mean alike types.
    rg1 = spin(hidden, "rg1", 6);
    rg3 = spin(hidden, "rg3", 1);
    RxNota = spin(hidden, "RxNota", 99);
    rxGrid = spin(hidden, "rxGrid", 99);
    lbl17 = label(hidden, "lbl17");
    lbl18 = label(hidden, "lbl18");
    lbl19 = label(hidden, "lbl19");
    ComDis = spin(hidden, "ComDis", 255);
    lbl25 = label(hidden, "lbl25");
    BranchNo = spin(hidden, "BranchNo");
    lbl36 = label(hidden, "lbl36");
    lbl37 = label(hidden, "lbl37", QStringLiteral("0"));
    edt1 = named(new TSadrimoEdit(hidden), "edt1");
    edt1->setText(QStringLiteral("0"));
    // Kept last, so that every field made above gets into the layout without being listed. Only
    // direct children are taken: a combo box or spin box has inner widgets of its own, which must
    // stay where they are.
    for (QWidget *w : hidden->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        l->addWidget(w);
}

void TfrmJual2::buildMenus()
{
    pmAN = named(new QMenu(this), "pmAN");
    const auto item = [](QMenu *menu, const char *name, const QString &caption) {
        return ui::menuItem(menu, name, caption);
    };
    HapusItemPenjualan1 = item(pmAN, "HapusItemPenjualan1", QStringLiteral("Hapus Item Penjualan [Ctrl+Del]"));
    // Its visibility is a switch for the key as well: F8 opens the held orders only while this
    // entry is visible.
    mniPending = item(pmAN, "mniPending", QStringLiteral("Pending Penjualan (Sales Order)"));
    mniHargaBertingkat = item(pmAN, "mniH2", QStringLiteral("Harga Bertingkat"));
    mnicafe = item(pmAN, "mnicafe", QStringLiteral("Cafe Resto"));
    mnibengkel = item(pmAN, "mnibengkel", QStringLiteral("Bengkel"));
    // The doubled ampersand shows as one; a single one would be taken as a shortcut mark.
    mnisalon = item(pmAN, "mnisalon", QStringLiteral("Barbershop && Salon"));
    mniDetail = item(pmAN, "mniDetail", QStringLiteral("Toko HP  [Detail No-Seri / Imei] "));
    pm2 = named(new QMenu(this), "pm2");
    mniPrintUlang = item(pm2, "mniPrintUlang", QStringLiteral("Print Ulang (Nota)"));
    mniLaporanKasir = item(pm2, "mniLaporanKasir", QStringLiteral("Laporan Kasir"));
    mniWarna = item(pm2, "mniWarna", QStringLiteral("Warna Display Kasir / Setting Tabel Kasir"));

    // The Ctrl+Del in the caption is only text here; the key itself is handled in otherKeyPressed,
    // which calls deleteCurrentLine directly.
    connect(HapusItemPenjualan1, &QAction::triggered, this, &TfrmJual2::HapusItemPenjualan1Click);
    connect(mniPending, &QAction::triggered, this,
            [this] { runCommand(Command::HeldOrders, QStringLiteral("Pending Penjualan (Sales Order)")); });
    connect(mniHargaBertingkat, &QAction::triggered, this, &TfrmJual2::mniH2Click);
    // The three entries run one command and differ only in the caption handed over. The action is
    // captured by value, as the loop variable is gone by the time an entry is clicked.
    for (QAction *a : {mnicafe, mnibengkel, mnisalon})
        connect(a, &QAction::triggered, this, [this, a] { runCommand(Command::ServiceBoard, openers::plainText(a->text())); });
    connect(mniDetail, &QAction::triggered, this, &TfrmJual2::mniDetailClick);
    connect(mniPrintUlang, &QAction::triggered, this,
            [this] { runCommand(Command::Reprint, QStringLiteral("Print Ulang (Nota)")); });
    connect(mniLaporanKasir, &QAction::triggered, this,
            [this] { runCommand(Command::ShiftReport, QStringLiteral("Laporan Kasir")); });
    connect(mniWarna, &QAction::triggered, this, &TfrmJual2::mniWarnaClick);
}
