#include "pos/ui/frmjual2.h"

#include "shell/ui/dateedits.h"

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

using basket::Column;

namespace {

QHash<TfrmJual2::Command, TfrmJual2::Handler> &commands()
{
    static QHash<TfrmJual2::Command, TfrmJual2::Handler> handlers;
    return handlers;
}

template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A layout on `owner` (nullptr: one to nest) with its margin all round and its spacing.
template <typename L>
L *laid(QWidget *owner, int margin, int spacing)
{
    L *l = owner ? new L(owner) : new L;
    if (margin >= 0)
        l->setContentsMargins(margin, margin, margin, margin);
    if (spacing >= 0)
        l->setSpacing(spacing);
    return l;
}

QLabel *label(QWidget *parent, const char *name, const QString &text = QString())
{
    return named(new QLabel(text, parent), name);
}

TSadrimoCurrencyEdit *amount(QWidget *parent, const char *name, int decimals = 0)
{
    auto *e = named(new TSadrimoCurrencyEdit(parent), name);
    e->setDecimalPlaces(decimals);
    return e;
}

// A lookup list that keeps its width whatever names it holds.
QComboBox *lookup(QWidget *parent, const char *name, int minimumLength)
{
    auto *c = named(new QComboBox(parent), name);
    c->setMinimumContentsLength(minimumLength);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *d = named(new QDateEdit(parent), name);
    d->setCalendarPopup(true);
    ui::indonesianDates(d, QStringLiteral("dd/MM/yyyy"));
    return d;
}

QSpinBox *spin(QWidget *parent, const char *name, int max = 9999)
{
    auto *s = named(new QSpinBox(parent), name);
    s->setRange(0, max);
    return s;
}

QFrame *panel(QWidget *parent, const char *name)
{
    auto *f = named(new QFrame(parent), name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    return f;
}

// A caption over its field, the way the amount row shows them.
QWidget *captioned(QWidget *parent, const QString &caption, QWidget *field, QWidget *second = nullptr)
{
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(1, 0, 1, 0);
    v->setSpacing(0);
    auto *l = new QLabel(caption, box);
    l->setBuddy(field);
    v->addWidget(l);
    if (second) {
        auto *h = new QHBoxLayout;
        h->setSpacing(1);
        h->addWidget(field, 1);
        h->addWidget(second, 2);
        v->addLayout(h);
    } else {
        v->addWidget(field);
    }
    return box;
}

QGroupBox *choiceGroup(QWidget *parent, const char *name, const QString &title, const QStringList &choices,
                       QButtonGroup *&buttons)
{
    auto *g = named(new QGroupBox(title, parent), name);
    auto *h = new QHBoxLayout(g);
    h->setContentsMargins(2, 0, 2, 0);
    buttons = new QButtonGroup(g);
    for (int i = 0; i < choices.size(); ++i) {
        auto *b = new QRadioButton(choices.at(i), g);
        b->setObjectName(QString::fromLatin1(name) + QStringLiteral("_") + QString::number(i));
        buttons->addButton(b, i);
        h->addWidget(b);
    }
    buttons->button(0)->setChecked(true);
    return g;
}

// What the last-purchase label says, from the days since the party's last purchase (or
// transfer: `visit` names it); a visit dated after today leaves the label as it was.
QString lastPurchaseText(const QDate &today, const QDate &last, const QString &previous, const QString &visit)
{
    // The original counted from its zero date: a customer without a date is tens of
    // thousands of days away.
    const qint64 days = last.isValid() ? last.daysTo(today) : 44780;
    if (days >= 44780)
        return QStringLiteral("Belum Pernah ") + visit;
    if (days == 0)
        return QStringLiteral("Terakhir ") + visit + QStringLiteral(" Hari ini");
    if (days > 0)
        return QStringLiteral("Terakhir ") + visit + QLatin1Char(' ') + QString::number(days) + QStringLiteral(" hari yang lalu");
    return previous;
}

} // namespace

void TfrmJual2::setCommand(Command command, Handler handler)
{
    if (handler)
        commands().insert(command, std::move(handler));
    else
        commands().remove(command);
}

TfrmJual2::TfrmJual2(QWidget *parent) : TfrmJual2(parent, SalesKind::Sale) {}

TfrmJual2::TfrmJual2(QWidget *parent, SalesKind kind)
    : TransactionDocumentWindow(parent), m_doc(new SalesDocument(*TDMInventory::instance(), kind, this))
{
    setObjectName(QStringLiteral("frmJual2"));
    build();
    applyKind();

    bindDocument(*m_doc, {QStringLiteral("GridJual"),
                          {{Column::KdBarang, true, 110},
                           {Column::NamaBarang, false, 220},
                           {Column::Satuanezko, false, 70},
                           {Column::Jml, true, 60},
                           {Column::JmlIsi1, false, 45},
                           {Column::JmlIsi2, false, 70},
                           {Column::HSatuan, false, 90},
                           {Column::HJual1, false, 100},
                           {Column::Hadiah, false, 80},
                           {Column::No, false, 30},
                           {Column::Noseri, false, 40},
                           {Column::SatuanVar, false, 60},
                           {Column::Stokonhand, false, 70}},
                          Column::KdBarang,
                          Column::Satuanezko});
    BasketModel &b = m_doc->basket();
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmAN->popup(grid()->viewport()->mapToGlobal(at)); });
    connect(&b, &BasketModel::entryRefused, this, &TfrmJual2::entryRefused);
    connect(&b, &BasketModel::entryNotice, this, [this](const EntryResult &r) { setMessage(r.message, true); });
    connect(&b, &BasketModel::totalsChanged, this, [this] { showFooters(); });
    for (TSadrimoCurrencyEdit *e : {edtPpnPct, edtPct, EdtDisctRp, edtServicePct, edtServiceRp, edtsos1, edtBayar})
        connect(e, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmJual2::readAmountEdits);
    connect(cbbJenisJual, &QComboBox::currentIndexChanged, this, &TfrmJual2::cbbJenisJualChange);
    connect(dblkcbbPelanggan, &QComboBox::activated, this, &TfrmJual2::dblkcbbPelangganClick);
    // The salesman chosen (by the cashier, a held order or an order board) goes with the document.
    connect(dblkcbbSalesman, &QComboBox::currentIndexChanged, this,
            [this] { m_doc->setSalesman(dblkcbbSalesman->currentData().toInt()); });
    connect(dtpTanggal, &QDateEdit::dateChanged, this, &TfrmJual2::dtpTanggalChange);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const bool wasIn = old && (old == grid() || grid()->isAncestorOf(old));
        const bool isIn = now && (now == grid() || grid()->isAncestorOf(now));
        if (isIn && !wasIn)
            gridEntered();
        else if (wasIn && !isIn && now && now->window() == this)
            gridLeft();
    });
}

TfrmJual2::~TfrmJual2()
{
    // An open cell editor still hands its value to the basket while the children go; the
    // window no longer listens by then.
    unbindDocument();
    QObject::disconnect(qApp, nullptr, this, nullptr);
}

QSize TfrmJual2::sizeHint() const { return QSize(1366, 768); }

// --- Building ---------------------------------------------------------------------------------------

void TfrmJual2::build()
{
    buildHeader();
    buildDisplay();
    buildTotals();
    buildCommands();
    buildHidden();
    buildMenus();
    cbbJenisJual->addItems({QStringLiteral("Tunai"), QStringLiteral("Kredit"), QStringLiteral("Konsinyasi")});
    tmr1 = named(new QTimer(this), "tmr1");
    tmr1->setInterval(1000);
    connect(tmr1, &QTimer::timeout, this, &TfrmJual2::tmr1Timer);
    buildDevices();
}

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
    btnCariPelanggan->setFocusPolicy(Qt::NoFocus);
    cbbJenisJual = named(new QComboBox(h), "cbbJenisJual");
    lblTempo = label(h, "lblTempo", QStringLiteral("Jatuh Tempo"));
    dtpTempo = dateEdit(h, "dtpTempo");
    dblkcbbGudang = lookup(h, "dblkcbbGudang", 10);
    dblkcbbGudang->setEnabled(false);
    dblkcbbSalesman = lookup(h, "dblkcbbSalesman", 12);
    for (const auto &[member, name] : {std::pair{&lbl20, "lbl20"}, std::pair{&lbl28, "lbl28"},
                                       std::pair{&DigitalClock1, "DigitalClock1"}, std::pair{&shp1, "shp1"},
                                       std::pair{&lbl34, "lbl34"}, std::pair{&lbl32, "lbl32"},
                                       std::pair{&lbl33, "lbl33"}, std::pair{&img3, "img3"}})
        *member = label(h, name);
    shp1->setFixedSize(12, 12);
    shp1->setAutoFillBackground(true);
    img3->setFixedSize(40, 44);
    img3->setScaledContents(true);

    // Texts that grow with the customer's name never widen the window.
    for (QLabel *l : {lbl20, lbl28, lbl32, lbl33})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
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
    g->setColumnStretch(5, 1);
    g->setColumnStretch(8, 1);
}

void TfrmJual2::buildDisplay()
{
    QFrame *s = sideArea();
    s->setFixedWidth(250);
    auto *v = laid<QVBoxLayout>(s, 2, 2);

    PanelDisplay = panel(s, "PanelDisplay");
    auto *d = laid<QVBoxLayout>(PanelDisplay, 3, -1);
    img12 = label(PanelDisplay, "img12");
    img12->setFixedHeight(70);
    img12->setAlignment(Qt::AlignCenter);
    lbl15 = label(PanelDisplay, "lbl15");
    lbl15->setWordWrap(true);
    lbl15->setAutoFillBackground(true);
    lblDisplay = label(PanelDisplay, "lblDisplay");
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
    for (QWidget *w : {static_cast<QWidget *>(img12), static_cast<QWidget *>(lbl15), static_cast<QWidget *>(lblDisplay),
                       static_cast<QWidget *>(lbl4), static_cast<QWidget *>(lbl29), static_cast<QWidget *>(lbl30),
                       static_cast<QWidget *>(lbl27)})
        d->addWidget(w);
    v->addWidget(PanelDisplay);

    Panel4 = panel(s, "Panel4");
    auto *p4 = laid<QVBoxLayout>(Panel4, 3, -1);
    pnlUang1 = panel(Panel4, "pnlUang1");
    auto *u = laid<QGridLayout>(pnlUang1, 3, -1);
    lblJenisUang = label(pnlUang1, "lblJenisUang", QStringLiteral("Total"));
    lblUang = label(pnlUang1, "lblUang");
    lblUang->setFont(big);
    lblUang->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl16 = label(pnlUang1, "lbl16", QStringLiteral("Kembali"));
    lblKembaliRp = label(pnlUang1, "lblKembaliRp");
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
    rg4->setEnabled(false);
    v->addWidget(rg4);

    chk3 = named(new QCheckBox(QStringLiteral("POLE DISPLAY "), s), "chk3");
    chk2 = named(new QCheckBox(QStringLiteral("Tampilkan Stok Pada Display "), s), "chk2");
    chk1 = named(new QCheckBox(QStringLiteral("Display Tampil"), s), "chk1");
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
    for (TSadrimoCurrencyEdit *e : {edtTotal, edtDiscount, edtTotalQty, edtPpnRp, edtTotalStlPpn})
        e->setReadOnly(true);
    for (TSadrimoCurrencyEdit *e : {edtPpnPct, edtPct, edtServicePct})
        e->setMaximumWidth(60);
    g->addWidget(captioned(Panel1, QStringLiteral("Total"), edtTotal), 0, 0);
    g->addWidget(captioned(Panel1, QStringLiteral("Discount"), edtDiscount), 0, 1);
    g->addWidget(captioned(Panel1, QStringLiteral("Total Qty"), edtTotalQty), 0, 2);
    g->addWidget(captioned(Panel1, QStringLiteral("PPN [F1]"), edtPpnPct, edtPpnRp), 1, 0);
    g->addWidget(captioned(Panel1, QStringLiteral("Total Stl PPN"), edtTotalStlPpn), 1, 1);
    g->addWidget(captioned(Panel1, QStringLiteral("Discount Rp[F12]"), edtPct, EdtDisctRp), 1, 2);
    g->addWidget(captioned(Panel1, QStringLiteral("Service"), edtServicePct, edtServiceRp), 0, 3);
    h->addWidget(Panel1, 3);

    Panel11 = panel(t, "Panel11");
    auto *gt = laid<QVBoxLayout>(Panel11, 1, -1);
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
    gt->addWidget(captioned(Panel11, QStringLiteral("Grand Total"), edtGrandTotal));
    auto *sos = new QHBoxLayout;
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
    edtBayar = amount(Panel6, "edtBayar");
    edtKembalian = amount(Panel6, "edtKembalian");
    edtKembalian->setReadOnly(true);
    p6->addWidget(pnlBayar, 0, 0);
    p6->addWidget(new QLabel(QStringLiteral("[+]"), Panel6), 0, 1);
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
    auto *tools = laid<QHBoxLayout>(Panel13, 1, 2);
    Button1 = named(new QPushButton(QStringLiteral("SISTEM PEMBAYARAN [F3]"), Panel13), "Button1");
    Button2 = named(new QPushButton(QStringLiteral("Simpanan Pembulat 500"), Panel13), "Button2");
    btn5 = named(new QPushButton(QStringLiteral("LAPORAN KASIR"), Panel13), "btn5");
    btnPrintUlangNota = named(new QPushButton(QStringLiteral("PRINT ULANG NOTA"), Panel13), "btnPrintUlangNota");
    btnRefreshPrintNota = named(new QPushButton(QStringLiteral("REFRESH PRINT NOTA"), Panel13), "btnRefreshPrintNota");
    for (QPushButton *b : {Button1, Button2, btn5, btnPrintUlangNota, btnRefreshPrintNota}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        tools->addWidget(b);
    }
    tools->addStretch(1);
    rows->addWidget(Panel13);
    auto *h = new QHBoxLayout;
    h->setSpacing(3);
    rows->addLayout(h);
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
    EdtTotalSetelahPPN = amount(hidden, "EdtTotalSetelahPPN");
    for (const auto &[member, name] :
         {std::pair{&cPoint, "cPoint"}, std::pair{&cZedizo, "cZedizo"}, std::pair{&cVoucher, "cVoucher"},
          std::pair{&cHargaSatu, "cHargaSatu"}, std::pair{&cNonKas, "cNonKas"}, std::pair{&cSimpanLagi, "cSimpanLagi"},
          std::pair{&cUangByrLagi, "cUangByrLagi"}, std::pair{&cUangSisaLagi, "cUangSisaLagi"},
          std::pair{&cTunaiLagi, "cTunaiLagi"}, std::pair{&cNonTunaiLagi, "cNonTunaiLagi"}})
        *member = amount(hidden, name);
    chk5 = named(new QCheckBox(hidden), "chk5");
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
    for (QWidget *w : hidden->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        l->addWidget(w);
}

void TfrmJual2::buildMenus()
{
    pmAN = named(new QMenu(this), "pmAN");
    const auto item = [this](QMenu *menu, const char *name, const QString &caption) {
        return ui::menuItem(menu, name, caption);
    };
    HapusItemPenjualan1 = item(pmAN, "HapusItemPenjualan1", QStringLiteral("Hapus Item Penjualan [Ctrl+Del]"));
    mniPending = item(pmAN, "mniPending", QStringLiteral("Pending Penjualan (Sales Order)"));
    mniHargaBertingkat = item(pmAN, "mniH2", QStringLiteral("Harga Bertingkat"));
    mnicafe = item(pmAN, "mnicafe", QStringLiteral("Cafe Resto"));
    mnibengkel = item(pmAN, "mnibengkel", QStringLiteral("Bengkel"));
    mnisalon = item(pmAN, "mnisalon", QStringLiteral("Barbershop && Salon"));
    mniDetail = item(pmAN, "mniDetail", QStringLiteral("Toko HP  [Detail No-Seri / Imei] "));
    pm2 = named(new QMenu(this), "pm2");
    mniPrintUlang = item(pm2, "mniPrintUlang", QStringLiteral("Print Ulang (Nota)"));
    mniLaporanKasir = item(pm2, "mniLaporanKasir", QStringLiteral("Laporan Kasir"));
    mniWarna = item(pm2, "mniWarna", QStringLiteral("Warna Display Kasir / Setting Tabel Kasir"));

    connect(HapusItemPenjualan1, &QAction::triggered, this, &TfrmJual2::HapusItemPenjualan1Click);
    connect(mniPending, &QAction::triggered, this,
            [this] { runCommand(Command::HeldOrders, QStringLiteral("Pending Penjualan (Sales Order)")); });
    connect(mniHargaBertingkat, &QAction::triggered, this, &TfrmJual2::mniH2Click);
    for (QAction *a : {mnicafe, mnibengkel, mnisalon})
        connect(a, &QAction::triggered, this, [this, a] { runCommand(Command::ServiceBoard, openers::plainText(a->text())); });
    connect(mniDetail, &QAction::triggered, this, &TfrmJual2::mniDetailClick);
    connect(mniPrintUlang, &QAction::triggered, this,
            [this] { runCommand(Command::Reprint, QStringLiteral("Print Ulang (Nota)")); });
    connect(mniLaporanKasir, &QAction::triggered, this,
            [this] { runCommand(Command::ShiftReport, QStringLiteral("Laporan Kasir")); });
    connect(mniWarna, &QAction::triggered, this, &TfrmJual2::mniWarnaClick);
}

void TfrmJual2::applyKind()
{
    const SalesDocumentKind &k = m_doc->kind();
    setWindowTitle(k.caption);
    chkCetak->setChecked(k.printTickedAtStart);
    for (const QString &name : k.hiddenCommands) {
        if (auto *w = findChild<QWidget *>(name))
            w->hide();
        else if (auto *a = findChild<QAction *>(name))
            a->setVisible(false);
    }
    applyKindCommands();
}

// --- Showing -----------------------------------------------------------------------------------------

void TfrmJual2::showEvent(QShowEvent *event)
{
    TransactionDocumentWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    ui::fitToScreen(this);
    FormShow();
    // Once more when the layout has settled with the sale's texts in: the screen bounds the
    // window, not the first texts its controls asked room for.
    QTimer::singleShot(0, this, [this] {
        setMinimumSize(layout()->totalMinimumSize());
        ui::fitToScreen(this);
    });
    tmr1->start();
}

void TfrmJual2::changeEvent(QEvent *event)
{
    TransactionDocumentWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_shown)
        FormActivate();
}

void TfrmJual2::fillLookups()
{
    TDMInventory &dm = *TDMInventory::instance();
    // The customers show "Kode;Nama"; the other lists their names.
    const auto fill = [](QComboBox *box, const QList<lookups::Choice> &rows, bool withCode, bool blankFirst) {
        const QSignalBlocker block(box);
        box->clear();
        if (blankFirst)
            box->addItem(QString(), 0);
        for (const lookups::Choice &c : rows)
            box->addItem(withCode ? c.codeAndName() : c.name, int(c.id));
    };
    try {
        const QSqlDatabase db = dm.db();
        fill(dblkcbbPelanggan, lookups::parties(db, m_doc->kind().partyTable), true, false);
        fill(dblkcbbSalesman, lookups::salesmen(db), false, true);
        fill(dblkcbbGudang, lookups::warehouses(db, lookups::WarehouseUse::Sale), false, false);
    } catch (const schema::DbError &e) {
        seams::error(e.message());
    }
}

void TfrmJual2::FormShow()
{
    TDMInventory &dm = *TDMInventory::instance();
    BranchNo->setValue(dm.Cabang);
    // The settings first: a new sale takes its blank lines from them.
    FormActivate();
    fillLookups();
    try {
        if (m_saleMode == 0)
            m_doc->open(ui::contextOf(this).session, rxGrid->value());
    } catch (const std::exception &e) {
        seams::error(QString::fromUtf8(e.what()));
    }
    const qint64 spend = m_doc->amounts().spendPerPoint();
    cZedizo->setValue(Money::fromRupiah(spend));
    lbl27->setText(QStringLiteral("Belanja ") + saletexts::currency(Money::fromRupiah(spend))
                   + QStringLiteral(" dapat point 1"));
    const int warehouse = dblkcbbGudang->findData(m_doc->header().idgudang);
    if (warehouse >= 0)
        dblkcbbGudang->setCurrentIndex(warehouse);
    const QString logo = dm.AppFolder + QStringLiteral("logo2.jpg");
    QPixmap picture;
    if (QFile::exists(logo) && picture.load(logo))
        img12->setPixmap(picture.scaled(img12->width(), img12->height(), Qt::KeepAspectRatio));
    // The operator's photo; none, or one that cannot be read, leaves the picture empty.
    try {
        const QImage photo = operators::employeePhoto(dm.db(), ui::contextOf(this).session.employeeId);
        if (!photo.isNull())
            img3->setPixmap(QPixmap::fromImage(photo));
    } catch (const schema::DbError &) {
    }
    if (m_saleMode == 0)
        NewTransaction();
    else
        dtpTanggalChange();
}

void TfrmJual2::FormActivate()
{
    const Settings s;
    ui::fillBackground(PanelDisplay, s.color(keys::PanelKasir1, QColor()));
    ui::fillBackground(Panel4, s.color(keys::PanelKasir1, QColor()));
    ui::fillBackground(pnlUang1, s.color(keys::PanelKasir1, QColor()));
    for (QWidget *w : {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(Panel11), static_cast<QWidget *>(Panel6),
                       static_cast<QWidget *>(pnlBayar), static_cast<QWidget *>(pnlKembalian)})
        ui::fillBackground(w, s.color(keys::PanelKasir2, QColor()));
    ui::fillBackground(grid()->horizontalHeader(), s.color(keys::GridKasir1, QColor()));
    ui::setSelectionColor(grid(), s.color(keys::PilihGrd, QColor()));
    rg1->setValue(s.integer(keys::Xl));
    RxNota->setValue(s.integer(keys::Reverse));
    rg3->setValue(s.integer(keys::Laci));
    rxGrid->setValue(s.integer(keys::Style));
    lbl17->setText(QString::number(s.integer(keys::Drawer1)));
    lbl18->setText(QString::number(s.integer(keys::Cutter1)));
    lbl19->setText(s.text(keys::Cutter));
    ComDis->setValue(s.integer(keys::ComDisplay));
    BranchNo->setValue(s.integer(keys::Cabang));
    lbl25->setText(QString::number(s.integer(keys::Cabang)));
}

void TfrmJual2::NewTransaction()
{
    btnBatal->setEnabled(false);
    btnSimpan->setEnabled(false);
    m_heldOrderId = 0;
    try {
        m_doc->startNew(rxGrid->value());
    } catch (const std::exception &e) {
        seams::error(QString::fromUtf8(e.what()));
    }
    const SaleHeader &h = m_doc->header();
    {
        const QSignalBlocker block(dtpTanggal);
        dtpTanggal->setDate(h.tgljual);
    }
    dtpTanggalChange();
    for (QLabel *l : {lbl15, lblDisplay, lbl4, lbl29, lbl30, lblKembaliRp})
        l->clear();
    edtNoKartuCC->clear();
    lblalatbayar->setText(h.alatbayar);
    lbl37->setText(QStringLiteral("0"));
    edt1->setText(QStringLiteral("0"));
    {
        const QSignalBlocker block(cbbJenisJual);
        cbbJenisJual->setCurrentIndex(0);
    }
    cbbJenisJual->setEnabled(true);
    const int walkIn = dblkcbbPelanggan->findData(h.idpembeli);
    {
        const QSignalBlocker block(dblkcbbPelanggan);
        dblkcbbPelanggan->setCurrentIndex(walkIn);
    }
    RunningText1->setCaption(h.runningText);
    pnlBayar->setText(QStringLiteral("Bayar"));
    pnlKembalian->setText(QStringLiteral("Kembali"));
    dtpTempo->hide();
    lblTempo->hide();
    dblkcbbSalesman->setCurrentIndex(dblkcbbSalesman->findData(0));
    edtNoFaktur->setText(h.nojual);
    EntryStage = 0;
    chk5->setChecked(false);
    grid()->setEditable(Column::Satuanezko, false);
    grid()->setEditable(Column::HSatuan, m_doc->basket().priceEditable());
    showCustomer();
    showAmounts();
    showFooters();
    btnBatal->setEnabled(true);
    btnSimpan->setEnabled(true);
    grid()->goTo(0, Column::KdBarang);
    grid()->setFocus();
}

void TfrmJual2::dtpTanggalChange()
{
    const QDate date = dtpTanggal->date();
    m_doc->setDate(date);
    edtPeriode->setValue(date.month());
    edtYear->setValue(date.year());
    const SaleHeader &h = m_doc->header();
    m_baseCaption = m_doc->kind().captionPrefix + h.dayName() + QLatin1Char(' ') + date.toString(QStringLiteral("dd/MM/yyyy"));
    if (m_doc->kind().hijriInCaption) {
        const HijriDate hijri = GregorianToHijri(0, date);
        if (hijri.isValid())
            m_baseCaption += QStringLiteral(" :: ") + HijriDateCaption(hijri) + QStringLiteral("  Hijriah");
    }
    setWindowTitle(m_baseCaption);
    lbl24->setText(QStringLiteral("minggu ke ") + QString::number(h.weekNumber()));
}

void TfrmJual2::showAmounts()
{
    m_showingAmounts = true;
    const SaleAmounts::Values &v = m_doc->amounts().values();
    const auto pct = [](double p) { return Money::fromDouble(p); };
    edtTotal->setValue(v.total);
    edtDiscount->setValue(v.lineDiscount);
    edtTotalQty->setValue(Money::fromDouble(v.totalQty));
    edtTotalLaba->setValue(v.totalProfit);
    edtPpnPct->setValue(pct(v.taxPct));
    edtPpnRp->setValue(v.taxRp);
    edtTotalStlPpn->setValue(v.totalAfterTax);
    edtPct->setValue(pct(v.discountPct));
    EdtDisctRp->setValue(v.discountRp);
    edtServicePct->setValue(pct(v.servicePct));
    edtServiceRp->setValue(v.serviceRp);
    EdtPajak->setValue(pct(v.secondTaxPct));
    EdtPPN->setValue(v.secondTaxRp);
    EdtPPNBM->setValue(pct(v.luxuryTaxPct));
    EdtPajakBM->setValue(v.luxuryTaxRp);
    EdtTotalSetelahPPN->setValue(v.totalAfterSecondTax);
    edtGrandTotal->setValue(v.grandTotal);
    edtsos->setValue(v.amountDue);
    edtsos1->setValue(v.savings);
    edtBayar->setValue(v.paid);
    edtKembalian->setValue(v.change);
    cPoint->setValue(Money::fromRupiah(v.points));
    cVoucher->setValue(v.voucher);
    cHargaSatu->setValue(v.savingTotal);
    cNonKas->setValue(v.nonCash);
    edtKomisi->setValue(v.commission);
    lblUang->setText(saletexts::currency(v.amountDue));
    m_showingAmounts = false;
}

void TfrmJual2::readAmountEdits()
{
    if (m_showingAmounts)
        return;
    SaleAmounts &a = m_doc->amounts();
    auto *edit = qobject_cast<TSadrimoCurrencyEdit *>(sender());
    if (!edit)
        return;
    const Money v = edit->value();
    // A figure the totals cannot carry leaves them as they were, and says so.
    const SaleAmounts before = a;
    try {
        if (edit == edtPpnPct)
            a.setTaxPct(v.toDouble());
        else if (edit == edtPct)
            a.setDiscountPct(v.toDouble());
        else if (edit == EdtDisctRp)
            a.setDiscountRp(v);
        else if (edit == edtServicePct)
            a.setServicePct(v.toDouble());
        else if (edit == edtServiceRp)
            a.setServiceRp(v);
        else if (edit == edtsos1)
            a.setSavings(v);
        else if (edit == edtBayar)
            a.setPaid(v);
    } catch (const MoneyRangeError &) {
        a = before;
        seams::messages().show(moneyRangeRefusal(), QStringLiteral("Informasi"), MsgIcon::Information);
    }
    showAmounts();
}

void TfrmJual2::showFooters()
{
    const BasketModel &b = m_doc->basket();
    gridFooter()->setText(QStringLiteral("Qty ") + b.quantityFooter() + QStringLiteral("   Total Qty ") + b.piecesFooter()
                          + QStringLiteral("   ") + b.pointsFooter());
}

void TfrmJual2::showCustomer()
{
    const SaleHeader &h = m_doc->header();
    const PriceLevel level = m_doc->basket().priceLevel();
    if (QAbstractButton *b = rg2Buttons->button(int(level)))
        b->setChecked(true);
    SalesDocument::PartyStanding standing;
    try {
        standing = m_doc->partyStanding();
    } catch (const schema::DbError &) {
    }
    // The customer's name: the list shows code and name together.
    lbl20->setText(QStringLiteral("Pelanggan ") + priceLevelText(level) + QStringLiteral(" (")
                   + h.partyName + QStringLiteral(") ") + QStringLiteral(" Saldo Poin :")
                   + QString::number(standing.points));
    lbl28->setText(lastPurchaseText(seams::clock().today(), standing.lastVisit, lbl28->text(), m_doc->kind().visitWord));
}

void TfrmJual2::showLine(int row)
{
    const LineDisplay d = m_doc->basket().display(row);
    setMessage(d.itemName, false);
    lblDisplay->setText(d.price);
    lbl4->setText(d.point);
    lbl29->setText(d.voucher);
    lbl30->setText(d.gift);
    rg4Buttons->button(m_doc->basket().unitMode() == BasketModel::UnitMode::Multi ? 1 : 0)->setChecked(true);
    const BasketModel &b = m_doc->basket();
    if (chk2->isChecked() && row >= 0 && row < b.rowCount() && b.line(row).hasItem())
        setWindowTitle(m_baseCaption + m_doc->stockCaption(b.line(row).IDBarang));
}

void TfrmJual2::setMessage(const QString &text, bool warning)
{
    lbl15->setText(text);
    QPalette p = lbl15->palette();
    p.setColor(QPalette::Window, warning ? QColor(Qt::yellow) : QColor(Qt::white));
    lbl15->setPalette(p);
}

void TfrmJual2::entryRefused(const EntryResult &result)
{
    grid()->setRefused(true);
    if (result.show == EntryResult::Show::MessageBox)
        seams::messages().show(result.message, seams::applicationTitle(), MsgIcon::Error);
    else if (result.show == EntryResult::Show::Label)
        setMessage(result.message, true);
}

// --- The grid ----------------------------------------------------------------------------------------

void TfrmJual2::gridEntered()
{
    LineEditing = 1;
    GridEntered = 1;
    lblJenisUang->setText(QStringLiteral("Total"));
    lbl16->setText(QStringLiteral("Kembali"));
    if (!grid()->currentIndex().isValid())
        grid()->goTo(0, Column::KdBarang);
}

void TfrmJual2::gridLeft() { LineEditing = 0; }

void TfrmJual2::gridEnter(const QModelIndex &index)
{
    BasketModel &b = m_doc->basket();
    const int row = index.row();
    if (index.isValid() && row < b.rowCount()) {
        const BasketLine &l = b.line(row);
        if (l.KdBarang.isEmpty()) {
            // A code typed here that went into an earlier line leaves this one empty: the
            // cashier goes on with the next code, the search is for Enter on an empty cell.
            if (!grid()->enterFromEditor())
                GridJualEditButtonClick();
            return;
        }
        const int column = index.column();
        if (!l.hasItem() && (rg4Buttons->checkedId() == 0 || column == Column::KdBarang)) {
            // A code that found no item keeps the line and its quantity for the next code
            // typed there, in either unit mode.
            grid()->goTo(row, Column::KdBarang);
            return;
        }
        if (rg4Buttons->checkedId() == 0) {
            EntryStage = 0;
            lbl37->setText(QStringLiteral("0"));
            edt1->setText(QStringLiteral("0"));
            b.finishLine(row);
            // A line that went into an earlier one is blank again and takes the next code.
            if (!b.line(row).isEmpty())
                grid()->goTo(row + 1, Column::KdBarang);
        } else if (column == Column::KdBarang) {
            EntryStage = 0;
            lbl37->setText(QStringLiteral("0"));
            lbl36->setText(QString::number(b.unitChoices(row).size()));
            grid()->setEditable(Column::Satuanezko, true);
            grid()->goTo(row, Column::Satuanezko, true);
            return;
        } else if (column == Column::Satuanezko) {
            EntryStage = 3;
            grid()->goTo(row, Column::Jml);
            return;
        } else {
            EntryStage = 0;
            b.finishLine(row);
            int next = 0;
            for (int r = 0; r < b.rowCount(); ++r)
                if (b.line(r).hasItem())
                    next = r + 1;
            grid()->setEditable(Column::Satuanezko, false);
            grid()->goTo(next, Column::KdBarang);
            chk5->setChecked(false);
        }
    }
    if (b.firstEmptyLine() < 0) {
        EntryStage = 0;
        const int added = b.appendBlankLine();
        grid()->setEditable(Column::Satuanezko, false);
        grid()->goTo(added, Column::KdBarang);
        chk5->setChecked(false);
    }
    showItemOnPole(row);
}

void TfrmJual2::unitStep()
{
    const int row = currentRow();
    BasketModel &b = m_doc->basket();
    if (row < 0 || row >= b.rowCount() || !b.line(row).hasItem())
        return;
    grid()->setEditable(Column::Satuanezko, true);
    EntryStage = 3;
    rg4Buttons->button(1)->setChecked(true);
    chk5->setChecked(true);
    lbl36->setText(QString::number(b.unitChoices(row).size()));
    b.chooseUnit(row, b.line(row).IDKodeHarga);
    grid()->goTo(row, Column::Satuanezko, true);
}

void TfrmJual2::GridJualEditButtonClick()
{
    BasketModel &b = m_doc->basket();
    int row = currentRow();
    if (row < 0) {
        row = b.firstEmptyLine() >= 0 ? b.firstEmptyLine() : b.appendBlankLine();
        grid()->goTo(row, Column::KdBarang);
    }
    if (m_saleMode == 2 || !b.line(row).KdBarang.isEmpty() || b.pendingQuantity())
        return;
    EntryStage = 0;
    chk5->setChecked(false);
    QPointer<TfrmCariBrg> search = new TfrmCariBrg(this);
    search->setSearchMode(0);
    search->openInitialList(itemsearch::InitialList::Unsuspended);
    const int answer = openers::runModal(search);
    if (search && answer == QDialog::Accepted && search->selectedId() != 0) {
        const EntryResult r = b.enterPickedItem(row, search->selectedCode(), search->selectedId());
        if (!r.ok)
            entryRefused(r);
        EntryStage = 3;
        chk5->setChecked(false);
        showLine(row);
    }
    delete search;
    grid()->setFocus();
}

void TfrmJual2::mniH2Click()
{
    BasketModel &b = m_doc->basket();
    const int row = currentRow();
    if (row < 0 || !b.line(row).hasItem())
        return;
    QPointer<TfrmSatuan> picker = new TfrmSatuan(this);
    picker->ItemId = b.line(row).IDBarang;
    picker->ItemCode = b.line(row).KdBarang;
    picker->Load();
    const int answer = openers::runModal(picker);
    if (picker && answer == QDialog::Accepted && !picker->selectedCode().isEmpty()) {
        const int priceId = picker->selectedPriceId();
        EntryResult r = b.enterCode(row, picker->selectedCode());
        if (r.ok && priceId != 0 && r.mergedInto < 0 && b.line(row).IDKodeHarga != priceId)
            r = b.chooseUnit(row, priceId);
        if (!r.ok)
            entryRefused(r);
        grid()->goTo(row, Column::Satuanezko);
    }
    delete picker;
}

void TfrmJual2::HapusItemPenjualan1Click()
{
    BasketModel &b = m_doc->basket();
    const int row = currentRow();
    if (row < 0 || row >= b.rowCount())
        return;
    if (b.line(row).hasItem() && !confirmDelete(QStringLiteral("Yakin Ingin Menghapus Data")))
        return;
    GridEntered = 0;
    ui::showSave(this, voids::recordVoidedLine(*TDMInventory::instance(), m_doc->header().session, *m_doc, row),
                 m_doc->kind().failedText);
    if (b.rowCount() == 0)
        b.appendBlankLine();
    grid()->goTo(std::min(row, b.rowCount() - 1), Column::KdBarang);
}

void TfrmJual2::mniDetailClick()
{
    auto *detail = new Tfrmdetailjual(*m_doc, this);
    openers::runModal(detail);
    delete detail;
    m_saleMode = 0;
}

// --- Keys --------------------------------------------------------------------------------------------

bool TfrmJual2::keyPressed(Key key, QKeyEvent *event)
{
    if (kindKey(key))
        return true;
    switch (key) {
    case Key::F1:
        edtPpnPct->setFocus();
        return true;
    case Key::F2:
        if (!gridHasFocus())
            return false;
        GridJualEditButtonClick();
        return true;
    case Key::F3:
        if (Button1->isEnabled() && Button1->isVisible())
            Button1Click();
        return true;
    case Key::F5:
        btnCariPelangganClick();
        return true;
    case Key::F6:
        cbbJenisJual->setFocus();
        return true;
    case Key::F7:
        if (dblkcbbGudang->isEnabled())
            dblkcbbGudang->setFocus();
        return true;
    case Key::F8:
        runCommand(Command::HeldOrders, QStringLiteral("Pending Penjualan (Sales Order)"));
        return true;
    case Key::F9:
        btnBatalClick();
        return true;
    case Key::F11:
        runCommand(Command::CashDrawer, QStringLiteral("Open Cashdrawer"));
        return true;
    case Key::F12:
        edtPct->setFocus();
        return true;
    case Key::NumpadPlus:
        if (edtBayar->isVisible()) {
            edtBayar->setFocus();
            return true;
        }
        return false;
    case Key::Insert:
        grid()->setFocus();
        return true;
    case Key::Delete:
        // Lines go through the grid's menu; in a text field Delete deletes text.
        if (!gridHasFocus() || gridIsEditing())
            return false;
        seams::messages().show(QStringLiteral("Klik Kanan Untuk Menghapus Data"), QStringLiteral("Informasi"),
                               MsgIcon::Information);
        return true;
    case Key::Escape:
    case Key::F4:
    case Key::F10:
        break;
    }
    return TransactionDocumentWindow::keyPressed(key, event);
}

bool TfrmJual2::otherKeyPressed(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier && gridHasFocus() && !gridIsEditing()) {
        HapusItemPenjualan1Click();
        return true;
    }
    // Space opens the unit of the current line, in the grid only: in a text field it is a blank.
    if (event->key() == Qt::Key_Space && mods == Qt::NoModifier && gridHasFocus() && !gridIsEditing()) {
        unitStep();
        return true;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && QApplication::focusWidget() && edtBayar->isAncestorOf(QApplication::focusWidget())) {
        edtBayarEnterKey();
        return true;
    }
    if (enter && QApplication::focusWidget() && dtpTanggal->isAncestorOf(QApplication::focusWidget())) {
        grid()->setFocus();
        return true;
    }
    return false;
}

bool TfrmJual2::confirmClose()
{
    if (m_quietClose)
        return true;
    const int answer = ConfirmationDialog(QStringLiteral("Anda ingin keluar ?"), DialogKind::Confirmation,
                                          {DialogButton::Yes, DialogButton::No},
                                          {QStringLiteral("Ya"), QStringLiteral("Tidak")}, QStringLiteral("Konfirmasi"));
    if (answer != mrYes)
        return false;
    recordVoidedSale();
    return true;
}

// --- Commands ----------------------------------------------------------------------------------------

void TfrmJual2::runCommand(Command command, const QString &feature)
{
    const auto it = commands().constFind(command);
    if (it != commands().cend()) {
        (*it)(*this, feature);
        return;
    }
    seams::messages().show(openers::notAvailableText(feature), QStringLiteral("Informasi"), MsgIcon::Information);
}

void TfrmJual2::edtBayarEnterKey()
{
    const SaleType type = m_doc->amounts().saleType();
    const SaleAmounts::Values &v = m_doc->amounts().values();
    const Money paid = payment::paidOnEnter(type, v.paid, v.amountDue);
    if (paid != v.paid)
        edtBayar->setValue(paid);
    if (edtBayarExit() && m_saleMode == 0)
        btnSimpan->setFocus();
}

salesave::Options TfrmJual2::saveOptions() const
{
    salesave::Options o;
    o.print = chkCetak->isChecked();
    o.poleDisplay = chk3->isChecked();
    o.heldOrderId = m_heldOrderId;
    return o;
}

void TfrmJual2::Button1Click()
{
    QPointer<TfrmMember> dialog = new TfrmMember(*TDMInventory::instance(), m_doc->header().session, *m_doc, this);
    dialog->setSaveOptions(saveOptions());
    connect(dialog, &TfrmMember::saleSaved, this, &TfrmJual2::saleSaved);
    openers::runModal(dialog);
    delete dialog;
    edtNoFaktur->setText(m_doc->header().nojual);
    showAmounts();
}

void TfrmJual2::btnSimpanClick()
{
    GridEntered = 0;
    const salesave::Result result = saveByKind();
    if (!result.nextNumber.isEmpty()) {
        m_doc->setStored(0, result.nextNumber);
        edtNoFaktur->setText(result.nextNumber);
    }
    if (ui::showSave(this, result.save, m_doc->kind().failedText))
        saleSaved(result);
    EntryStage = 0;
}

void TfrmJual2::saleSaved(const salesave::Result &result)
{
    afterSaleDevices(result);
    if (!result.after.infoText.isEmpty())
        seams::messages().show(result.after.infoText, QStringLiteral("Informasi"), MsgIcon::Information);
    // The notice reads the basket, so it comes before the basket is emptied.
    if (!result.after.gifts.isEmpty())
        TfrmHadiah::showFor(*m_doc, this);
    EntryStage = 0;
    if (result.after.closeWindow)
        closeQuietly();
    else if (result.after.startNew)
        NewTransaction();
}

void TfrmJual2::recordVoidedSale()
{
    GridEntered = 0;
    const voids::Result r = voids::recordVoidedSale(*TDMInventory::instance(), m_doc->header().session, *m_doc);
    if (!r.nextNumber.isEmpty()) {
        m_doc->setStored(0, r.nextNumber);
        edtNoFaktur->setText(r.nextNumber);
    }
    if (ui::showSave(this, r.save, m_doc->kind().failedText) && !r.infoText.isEmpty())
        seams::messages().show(r.infoText, QStringLiteral("Informasi"), MsgIcon::Information);
}

void TfrmJual2::closeQuietly()
{
    m_quietClose = true;
    reject();
    m_quietClose = false;
}

int TfrmJual2::blankRowCount() const { return rxGrid->value(); }

void TfrmJual2::setBlankRowCount(int rows)
{
    rxGrid->setValue(rows);
    Settings().write(keys::Style, rxGrid->value());
}

void TfrmJual2::mniWarnaClick()
{
    QPointer<Tfrmwarna> chooser = new Tfrmwarna(this);
    chooser->WarnaFromCashier = true;
    chooser->setWindowTitle(QStringLiteral("Pilih Warna Display Kasir"));
    chooser->setTargets({this});
    chooser->setBlankRows(blankRowCount());
    openers::runModal(chooser);
    delete chooser;
}

void TfrmJual2::Button2Click()
{
    m_doc->amounts().roundSavingsTo500();
    showAmounts();
}

void TfrmJual2::btnBatalClick()
{
    // A refused record (an empty sale, a number already voided) does not stop the cancel.
    recordVoidedSale();
    poleMoment(tilldevices::thanksMessage());
    if (m_saleMode == 0)
        NewTransaction();
    else
        closeQuietly();
}

void TfrmJual2::btnCariPelangganClick()
{
    QPointer<TfrmCari> search = new TfrmCari(this);
    search->SearchKind = QStringLiteral("Pembeli");
    const int answer = openers::runModal(search);
    if (search && answer == QDialog::Accepted) {
        const int id = search->currentRecord().value(0).toInt();
        const int at = dblkcbbPelanggan->findData(id);
        if (at >= 0) {
            dblkcbbPelanggan->setCurrentIndex(at);
            dblkcbbPelangganClick();
        }
    }
    delete search;
}

void TfrmJual2::dblkcbbPelangganClick()
{
    const int id = dblkcbbPelanggan->currentData().toInt();
    if (id == 0)
        return;
    m_doc->setParty(id);
    showCustomer();
}

void TfrmJual2::cbbJenisJualChange()
{
    const std::optional<SaleType> type = saleTypeFromText(cbbJenisJual->currentText());
    if (!type)
        return;
    m_doc->setSaleType(*type);
    const bool tunai = *type == SaleType::Tunai;
    dtpTempo->setVisible(!tunai);
    lblTempo->setVisible(!tunai);
    if (!tunai)
        dtpTempo->setDate(m_doc->header().tgljatuhtempo);
    showAmounts();
}

void TfrmJual2::tmr1Timer()
{
    // Online: the workstation's network and the database it saves to (a server may be gone
    // while the network is up).
    const bool online = seams::onlineState().isOnline() && TDMInventory::instance()->databaseOnline();
    QPalette p = shp1->palette();
    p.setColor(QPalette::Window, online ? QColor(0x00, 0xff, 0x00) : QColor(Qt::red));
    shp1->setPalette(p);
    lbl34->setText(online ? QStringLiteral("Connect") : QStringLiteral("DisConnect"));
    DigitalClock1->setText(seams::clock().time().toString(QStringLiteral("HH:mm:ss")));
}

void TfrmJual2::heldOrderTaken(int orderId)
{
    setHeldOrderId(orderId);
    const SaleHeader &h = m_doc->header();
    const auto choose = [](QComboBox *box, int id) {
        const QSignalBlocker block(box);
        const int at = box->findData(id);
        if (at >= 0)
            box->setCurrentIndex(at);
    };
    choose(dblkcbbPelanggan, h.idpembeli);
    choose(dblkcbbGudang, h.idgudang);
    choose(dblkcbbSalesman, h.idsalesman);
    cbbJenisJual->setCurrentText(saleTypeText(m_doc->amounts().saleType()));
    cbbJenisJualChange();
    dblkcbbPelangganClick();
}
