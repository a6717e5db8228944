/*
 * Runs one entry window for purchases, returns to a supplier and write-offs; the kind is fixed
 * when the window is built. The PurchaseDocument behind m_doc holds the header, basket, payment
 * and amounts. Handlers pass what the user enters to it, and showPaymentType(), showAmounts() and
 * showLine() then read the result back onto the controls. Signal blockers and m_showingAmounts
 * keep such refreshes from being taken for input. Saving hands the document's value to
 * purchasesave::save(), and m_formMode (0 for a new document, 1 for a stored one) decides whether
 * the window then starts afresh or closes.
 */
#include "purchasing/ui/frmbeli1.h"

#include "shell/ui/dateedits.h"
#include "shell/ui/largefigures.h"

#include "masters/core/itemrecord.h"
#include "purchasing/ui/frmcaripaketbeli.h"
#include "purchasing/ui/frmdetailbeli.h"
#include "purchasing/ui/frmtambahmasterbarangret.h"

#include "masters/ui/frmcaribrg_2.h"
#include "masters/ui/frmtambahvarianbarang.h"
#include "purchasing/core/purchasesave.h"
#include "purchasing/core/returnsave.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/lookups.h"
#include "shell/core/seams.h"
#include "shell/ui/confirmationdialog.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frmcari.h"
#include "shell/core/settings.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmwarna.h"
#include "shell/ui/recordnavigator.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"
#include "shell/ui/windowcontext.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

using formwidgets::amountEdit;
using formwidgets::textEdit;
using Col = PurchaseBasket::Column;

namespace {

// Hands back the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QDateEdit *dateEdit(QWidget *parent, const char *name, const QString &format)
{
    auto *d = named(new ui::DateBox(parent), name);
    d->setCalendarPopup(true);
    ui::indonesianDates(d, format);
    return d;
}

// A caption with its field below it, in one cell of a grid layout.
void place(QGridLayout *g, int row, int column, QLabel *caption, QWidget *field)
{
    caption->setBuddy(field);
    g->addWidget(caption, row, column);
    g->addWidget(field, row + 1, column);
}

// Each row's id is stored as item data, which is what findData() and currentData() work with
// elsewhere in this window. Clearing and filling change the current index, so a caller whose box
// is connected has to block its signals first.
void fillChoices(QComboBox *box, const QList<lookups::Choice> &rows)
{
    box->clear();
    for (const lookups::Choice &c : rows)
        box->addItem(c.name, c.id);
}

Money percentValue(double pct) { return Money::fromDouble(pct); }

// A field with the caption that names it.
void showWithCaption(QWidget *field, bool visible)
{
    field->setVisible(visible);
    // The caption is found through the buddy link that place() sets. A field put into a layout
    // without place() would be hidden while its caption stayed.
    for (QLabel *l : field->parentWidget()->findChildren<QLabel *>())
        if (l->buddy() == field)
            l->setVisible(visible);
}

const char *windowName(PurchaseKind kind)
{
    switch (kind) {
    case PurchaseKind::Return:
        return "frmBeli1_retur";
    case PurchaseKind::DamagedGoods:
        return "frmBeli1_Rusak";
    default:
        return "frmBeli1";
    }
}

} // namespace

// The document is created before any control because its kind decides the title and which controls
// are built; as a child of the window it is deleted with it. buildReturnControls() has to follow
// the header and totals builders, whose buttons and layouts it changes. ResetForm() comes last,
// when the controls it writes to exist, are connected and have their choices.
TfrmBeli1::TfrmBeli1(QWidget *parent, PurchaseKind kind)
    : TransactionDocumentWindow(parent), m_doc(new PurchaseDocument(*TDMInventory::instance(), kind, this))
{
    setObjectName(QString::fromLatin1(windowName(kind)));
    setWindowTitle(m_doc->kind().caption);
    buildHeader();
    buildTotals();
    buildHidden();
    if (!isPurchase())
        buildReturnControls();

    bindDocument(*m_doc, {QStringLiteral("GridBeli"),
                          {{Col::Kode, true, 110},
                           {Col::Nama, false, 210},
                           {Col::Satuan, false, 70},
                           {Col::Qty, true, 55},
                           {Col::Isi, false, 45},
                           {Col::TotalQty, false, 65},
                           {Col::StokOnHand, false, 65},
                           {Col::Expired, true, 85},
                           {Col::HSatuan, true, 90, DocumentGrid::Figure::Amount},
                           {Col::HBeli1, false, 95, DocumentGrid::Figure::Amount},
                           {Col::DiscPct, true, 50, DocumentGrid::Figure::Percent},
                           {Col::DiscRp, true, 80, DocumentGrid::Figure::Amount},
                           {Col::HBeli2, false, 95, DocumentGrid::Figure::Amount},
                           {Col::Unik, false, 40},
                           {Col::No, false, 30}},
                          Col::Kode,
                          Col::Satuan});
    PurchaseBasket &b = m_doc->basket();

    pmBeli = named(ui::popupMenu(this, grid(), "pmBeli"), "pmBeli");
    mniH1 = ui::menuItem(pmBeli, "mniH1", QStringLiteral("Hapus Item Pembelian"));
    mniPO = ui::menuItem(pmBeli, "mniPO", QStringLiteral("Order Pembelian (Purchase Order)"));
    mniSeri = ui::menuItem(pmBeli, "mniSeri", QStringLiteral("Masukan No - Seti / Imei"));
    mniH2 = ui::menuItem(pmBeli, "mniH2", QStringLiteral("Harga Varian"));
    connect(mniH1, &QAction::triggered, this, &TfrmBeli1::mniH1Click);
    connect(mniPO, &QAction::triggered, this, &TfrmBeli1::mniPOClick);
    connect(mniSeri, &QAction::triggered, this, &TfrmBeli1::mniSeriClick);
    connect(mniH2, &QAction::triggered, this, &TfrmBeli1::mniH2Click);

    // No box of the purchase cuts the front off a figure, on either till screen.
    ui::holdLargestFigures(this);
    connect(&b, &PurchaseBasket::entryRefused, this, [](const QString &message) {
        seams::messages().show(message, QStringLiteral("Informasi"), MsgIcon::Information);
    });
    for (TSadrimoCurrencyEdit *e : {EdtPajak, EdtPPNBM, EdtDisctRp, EdtBayar})
        connect(e, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmBeli1::readAmountEdits);
    // The activated signal comes only from a choice by the user. Code that sets the index, as
    // ResetForm() and openStored() do, therefore doesn't run the payment rule and must call
    // showPaymentType() itself.
    connect(cbbCbxJenisBeli, &QComboBox::activated, this, &TfrmBeli1::cbbCbxJenisBeliChange);
    connect(dtpTanggal, &QDateEdit::dateChanged, this, &TfrmBeli1::dtpTanggalChange);
    connect(dtpTempo, &QDateEdit::dateChanged, this, [this](const QDate &d) { m_doc->setDueDate(d); });
    connect(dtpExpired, &QDateEdit::dateChanged, this, [this](const QDate &d) { m_doc->setExpiryDate(d); });
    // Using clicked rather than toggled means that ResetForm() can untick the box without changing
    // the document. The date is read back afterwards because the editor must show what the
    // document now holds.
    connect(chkED, &QCheckBox::clicked, this, [this](bool on) {
        m_doc->setExpiryForAll(on);
        dtpExpired->setDate(m_doc->header().expiryDate);
    });
    connect(chk2, &QCheckBox::toggled, this, [this](bool on) { m_doc->setPrive(on); });
    // With nothing selected currentData() is invalid and converts to 0, so an empty box reaches
    // the document as supplier id 0.
    connect(dblkcbbSupplier, &QComboBox::currentIndexChanged, this,
            [this] { m_doc->setSupplier(dblkcbbSupplier->currentData().toInt()); });
    connect(dblkcbbGudang, &QComboBox::currentIndexChanged, this,
            [this] { m_doc->setWarehouse(dblkcbbGudang->currentData().toInt()); });
    // textChanged also fires when code sets the text, and openStored() relies on that to fill the
    // length label and the order number. The order number is taken from the header after the call,
    // so it shows whatever the document made of the new invoice number.
    connect(edtNoFaktur, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_doc->setInvoiceNumber(text);
        lblNoFaktur->setText(PurchaseDocument::invoiceLengthLabel(text));
        edtNoPO->setText(m_doc->header().nomerpo);
    });
    connect(btnSimpan, &QPushButton::clicked, this, &TfrmBeli1::btnSimpanClick);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmBeli1::btnBatalClick);
    connect(btn1, &QPushButton::clicked, this, &TfrmBeli1::btn1Click);
    connect(btnCariSupplier, &QPushButton::clicked, this, &TfrmBeli1::btnCariSupplierClick);
    // The timer is only prepared here; the first showEvent() starts it.
    tmr1 = named(new QTimer(this), "tmr1");
    tmr1->setInterval(1000);
    connect(tmr1, &QTimer::timeout, this, &TfrmBeli1::tmr1Timer);

    fillLookups();
    ResetForm();
}

TfrmBeli1::~TfrmBeli1()
{
    // An open cell editor still hands its value to the basket while the children go.
    unbindDocument();
}

QSize TfrmBeli1::sizeHint() const { return QSize(1366, 768); }

// --- Building ------------------------------------------------------------------------------

void TfrmBeli1::buildHeader()
{
    // place() uses row 0 for captions and row 1 for fields, one column per field. Row 2 holds the
    // extras below them; its cell in column 4 is left free here and buildReturnControls() fills
    // it.
    auto *g = new QGridLayout(headerArea());
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(1);
    QWidget *h = headerArea();

    dblkcbbSupplier = named(new QComboBox(h), "dblkcbbSupplier");
    dblkcbbSupplier->setMinimumWidth(130);
    btnCariSupplier = named(new QPushButton(QStringLiteral("..."), h), "btnCariSupplier");
    btnCariSupplier->setMaximumWidth(28);
    auto *supplierRow = new QWidget(h);
    auto *sr = new QHBoxLayout(supplierRow);
    sr->setContentsMargins(0, 0, 0, 0);
    sr->addWidget(dblkcbbSupplier, 1);
    sr->addWidget(btnCariSupplier);
    place(g, 0, 0, new QLabel(QStringLiteral("Supplier"), h), supplierRow);
    // The caption's buddy is the container around the box and its search button. The proxy sends
    // focus given to that container on to the box.
    g->itemAtPosition(1, 0)->widget()->setFocusProxy(dblkcbbSupplier);

    edtNoFaktur = textEdit(h, "edtNoFaktur", PurchaseDocument::InvoiceNumberWidth);
    lblNoFaktur = named(new QLabel(QStringLiteral("max 20 Digit"), h), "lblNoFaktur");
    place(g, 0, 1, new QLabel(QStringLiteral("No Faktur"), h), edtNoFaktur);
    g->addWidget(lblNoFaktur, 2, 1);

    dtpTanggal = dateEdit(h, "dtpTanggal", QStringLiteral("ddd, dd MMM yyyy"));
    place(g, 0, 2, new QLabel(QStringLiteral("Tanggal"), h), dtpTanggal);
    DigitalClock1 = named(new QLabel(h), "DigitalClock1");
    g->addWidget(DigitalClock1, 2, 2);

    cbbCbxJenisBeli = formwidgets::choiceBox(h, "cbbCbxJenisBeli",
                                             {QStringLiteral("Tunai"), QStringLiteral("Kredit"), QStringLiteral("Konsinyasi")},
                                             false, QStringLiteral("Tunai"));
    place(g, 0, 3, new QLabel(QStringLiteral("Jenis Transaksi"), h), cbbCbxJenisBeli);
    chk3 = named(new QCheckBox(QStringLiteral("Cek Barang Supplier"), h), "chk3");
    g->addWidget(chk3, 2, 3);

    dtpTempo = dateEdit(h, "dtpTempo", QStringLiteral("dd/MM/yyyy"));
    lblTempo = named(new QLabel(QStringLiteral("Tanggal Tempo"), h), "lblTempo");
    place(g, 0, 4, lblTempo, dtpTempo);

    dblkcbbGudang = named(new QComboBox(h), "dblkcbbGudang");
    dblkcbbGudang->setEnabled(false);
    place(g, 0, 5, new QLabel(QStringLiteral("Lokasi"), h), dblkcbbGudang);

    lblMinggu = named(new QLabel(h), "lblMinggu");
    g->addWidget(lblMinggu, 2, 5, Qt::AlignRight);

    // The sale prices of the current line, two to a row: the side panel is narrow, and a
    // caption squeezed beside three others would show cut ("Harga Jual Pri").
    auto *prices = new QGridLayout;
    prices->setSpacing(1);
    prices->addWidget(new QLabel(QStringLiteral("Harga Jual berdasarkan MarkUp dari HPP"), h), 0, 0, 1, 2);
    // Pointers to the member pointers let one loop create the four edits and store each in its own
    // member. The order here must match salePrices(), whose entries 0 to 3 showLine() writes to
    // these edits.
    TSadrimoCurrencyEdit **tiers[] = {&cHargaJual1, &cHargaJual2, &cHargaJual3, &cHargaJual4};
    const char *tierNames[] = {"cHargaJual1", "cHargaJual2", "cHargaJual3", "cHargaJual4"};
    for (int i = 0; i < 4; ++i) {
        *tiers[i] = amountEdit(h, tierNames[i]);
        (*tiers[i])->setReadOnly(true);
        // Two prices share a row and each takes two grid rows, caption and field. For i = 3 this
        // gives row 3, column 1, with the field in row 4, so the next free row is 5.
        place(prices, 1 + 2 * (i / 2), i % 2, new QLabel(QStringLiteral("Harga Jual %1").arg(i + 1), h), *tiers[i]);
    }
    dbedt1 = amountEdit(h, "dbedt1");
    dbedt1->setReadOnly(true);
    dbedt2 = amountEdit(h, "dbedt2");
    dbedt3 = amountEdit(h, "dbedt3");
    place(prices, 5, 0, new QLabel(QStringLiteral("Harga Netto"), h), dbedt1);
    place(prices, 7, 0, new QLabel(QStringLiteral("Harga Jual Prima"), h), dbedt2);
    place(prices, 7, 1, new QLabel(QStringLiteral("Harga Jual Premium"), h), dbedt3);
    // One expiry date for every line.
    dtpExpired = dateEdit(h, "dtpExpired", QStringLiteral("dd/MM/yyyy"));
    place(prices, 9, 0, new QLabel(QStringLiteral("Expired Date"), h), dtpExpired);
    chkED = named(new QCheckBox(QStringLiteral("Expired Semua Barang Sama"), h), "chkED");
    prices->addWidget(chkED, 11, 0, 1, 2);
    auto *side = new QVBoxLayout(sideArea());
    side->setContentsMargins(2, 2, 2, 2);
    side->addLayout(prices);
    side->addStretch();
    sideArea()->setMaximumWidth(330);
}

void TfrmBeli1::buildTotals()
{
    QWidget *t = totalsArea();
    auto *row = new QHBoxLayout(t);
    row->setContentsMargins(4, 2, 4, 2);

    shpInternet = named(new QLabel(t), "shpInternet");
    shpInternet->setFixedSize(14, 14);
    shpInternet->setAutoFillBackground(true);
    lblInternet = named(new QLabel(t), "lblInternet");
    row->addWidget(shpInternet);
    row->addWidget(lblInternet);

    auto *amounts = new QGridLayout;
    amounts->setVerticalSpacing(0);
    edtTotal = amountEdit(t, "edtTotal");
    edtTotal->setReadOnly(true);
    EdtDisctRp = amountEdit(t, "EdtDisctRp");
    EdtGrandTotal = amountEdit(t, "EdtGrandTotal");
    EdtGrandTotal->setReadOnly(true);
    EdtBayar = amountEdit(t, "EdtBayar");
    EdtKembalian = amountEdit(t, "EdtKembalian");
    EdtKembalian->setReadOnly(true);
    lblBayar = named(new QLabel(QStringLiteral("&Bayar"), t), "lblBayar");
    lblKembalian = named(new QLabel(QStringLiteral("&Kembalian"), t), "lblKembalian");
    place(amounts, 0, 0, new QLabel(QStringLiteral("Total"), t), edtTotal);
    place(amounts, 0, 1, new QLabel(QStringLiteral("Discount [Rp]"), t), EdtDisctRp);
    place(amounts, 0, 2, new QLabel(QStringLiteral("Grand Total"), t), EdtGrandTotal);
    place(amounts, 0, 3, lblBayar, EdtBayar);
    place(amounts, 0, 4, lblKembalian, EdtKembalian);
    lblTier = named(new QLabel(t), "lblTier");
    // Row 2 lies below the caption and field rows of place(), and the span of five covers all the
    // amount columns.
    amounts->addWidget(lblTier, 2, 0, 1, 5);
    row->addLayout(amounts, 1);

    QWidget *c = commandArea();
    auto *cmd = new QHBoxLayout(c);
    cmd->setContentsMargins(4, 2, 4, 2);
    btn1 = named(new QPushButton(QStringLiteral("Order Barang"), c), "btn1");
    btnSimpan = named(new QPushButton(QStringLiteral("&Simpan"), c), "btnSimpan");
    btnBatal = named(new QPushButton(QStringLiteral("&Batal"), c), "btnBatal");
    cmd->addWidget(btn1);
    // The basket's record navigator beside the basket button.
    dbnvgr1 = new TDBNavigator(c);
    dbnvgr1->setView(grid());
    cmd->addWidget(dbnvgr1);
    cmd->addStretch();
    cmd->addWidget(btnSimpan);
    cmd->addWidget(btnBatal);
}

// These fields are in no layout and are hidden, but they are still in use: showAmounts() and
// dtpTanggalChange() write to them, and the two rate edits are connected to readAmountEdits().
// Removing one means removing those uses too.
void TfrmBeli1::buildHidden()
{
    QWidget *h = headerArea();
    edtNoPO = textEdit(h, "edtNoPO", PurchaseDocument::InvoiceNumberWidth);
    chk2 = named(new QCheckBox(QStringLiteral("Prive"), h), "chk2");
    EdtPajak = amountEdit(h, "EdtPajak", 5);
    EdtPPNBM = amountEdit(h, "EdtPPNBM", 5);
    EdtPPN = amountEdit(h, "EdtPPN");
    EdtPajakBM = amountEdit(h, "EdtPajakBM");
    EdtTotalSetelahPPN = amountEdit(h, "EdtTotalSetelahPPN");
    edtPeriode = named(new QSpinBox(h), "edtPeriode");
    edtYear = named(new QSpinBox(h), "edtYear");
    // A spin box stops at 99 by default, which would cut a year such as 2024 to 99. The month box
    // can keep the default range.
    edtYear->setRange(0, 9999);
    for (QWidget *w : std::initializer_list<QWidget *>{edtNoPO, chk2, EdtPajak, EdtPPNBM, EdtPPN, EdtPajakBM,
                                                        EdtTotalSetelahPPN, edtPeriode, edtYear})
        w->hide();
}

// Runs only for returns and write-offs. A purchase window has no rg1 or edtNoFakturBeli, which is
// why the shared methods test these pointers before using them.
void TfrmBeli1::buildReturnControls()
{
    btn1->setText(QStringLiteral("Retur Barang"));
    btn2 = named(new QPushButton(QStringLiteral("Barang Dengan No Seri"), commandArea()), "btn2");
    rg1 = named(new TRadioGroup(QStringLiteral("Tindakan Selanjutnya"), commandArea()), "rg1");
    rg1->setColumns(3);
    // The order of the choices must match the ReturnAction values, because openStored() turns the
    // stored action into an index and btnSimpanClick() turns the index back into an action.
    rg1->setItems(returnsave::actionChoices());
    rg1->setItemIndex(0);
    // The purchase the goods came from, when its invoice is at hand: the return note names it,
    // and the purchase is then kept as it was bought. Under the due date, in the header.
    auto *returned = named(new QWidget(headerArea()), "pnlNoFakturBeli");
    auto *returnedRow = new QHBoxLayout(returned);
    returnedRow->setContentsMargins(0, 0, 0, 0);
    returnedRow->addWidget(named(new QLabel(QStringLiteral("Faktur Beli"), returned), "lblNoFakturBeli"));
    edtNoFakturBeli = named(new TSadrimoEdit(returned), "edtNoFakturBeli");
    edtNoFakturBeli->setMaxLength(PurchaseDocument::InvoiceNumberWidth);
    returnedRow->addWidget(edtNoFakturBeli, 1);
    // Neither cast is checked. They hold because buildHeader() gives the header area a grid layout
    // and buildTotals() gives the command area a horizontal one; a change of layout there has to
    // be followed here.
    static_cast<QGridLayout *>(headerArea()->layout())->addWidget(returned, 2, 4);
    auto *cmd = static_cast<QHBoxLayout *>(commandArea()->layout());
    // The second insert at position 0 pushes the others along, so the row reads rg1, btn1, btn2
    // and then the navigator.
    cmd->insertWidget(1, btn2);
    cmd->insertWidget(0, rg1);
    connect(btn2, &QPushButton::clicked, this, &TfrmBeli1::btn2Click);
    // A return settles nothing at the counter and takes no invoice discount.
    for (QWidget *w : std::initializer_list<QWidget *>{EdtDisctRp, EdtGrandTotal})
        showWithCaption(w, false);
    // A write-off has no follow-up and neither fills the basket from the supplier nor
    // returns single units.
    if (m_doc->kind().kind == PurchaseKind::DamagedGoods)
        for (QWidget *w : std::initializer_list<QWidget *>{rg1, btn1, btn2, dbnvgr1, returned})
            w->hide();
}

void TfrmBeli1::fillLookups()
{
    TDMInventory &dm = m_doc->dataModule();
    // The first item added to an empty box becomes current. Without the blockers, filling the
    // lists would set the first supplier and warehouse in the document.
    const QSignalBlocker s(dblkcbbSupplier);
    const QSignalBlocker g(dblkcbbGudang);
    fillChoices(dblkcbbSupplier, lookups::suppliers(dm.db()));
    fillChoices(dblkcbbGudang, lookups::warehouses(dm.db(), lookups::WarehouseUse::Purchase));
}

void TfrmBeli1::showEvent(QShowEvent *event)
{
    TransactionDocumentWindow::showEvent(event);
    // The work below is for the first showing only. Later show events, for example after the
    // window was hidden, would otherwise resize it again and undo the user's arrangement.
    if (m_shown)
        return;
    m_shown = true;
    ui::fitToScreen(this);
    FormActivate();
    // Called once directly so that the lamp and clock are filled at once and not only after the
    // first second.
    tmr1Timer();
    tmr1->start();
}

void TfrmBeli1::changeEvent(QEvent *event)
{
    TransactionDocumentWindow::changeEvent(event);
    // Picks up a theme changed while another window was active. Activation before the first show
    // is left out through m_shown.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_shown)
        ui::applyStoredTheme(this);
}

void TfrmBeli1::FormActivate()
{
    const Settings s;
    const QColor from = s.color(keys::GridColorFrom, QColor());
    const QColor to = s.color(keys::GridColorTo, QColor());
    // If only one of the two colours is set, it is used at both ends and the header is plain; if
    // neither is set, the palette stays as it was. Object mode stretches the gradient from top to
    // bottom of the area whatever its size.
    if (from.isValid() || to.isValid()) {
        QPalette p = headerArea()->palette();
        QLinearGradient g(0, 0, 0, 1);
        g.setCoordinateMode(QGradient::ObjectMode);
        g.setColorAt(0, from.isValid() ? from : to);
        g.setColorAt(1, to.isValid() ? to : from);
        p.setBrush(QPalette::Window, QBrush(g));
        headerArea()->setPalette(p);
        headerArea()->setAutoFillBackground(true);
    }
    const QColor panels = s.color(keys::PanelKasir2, QColor());
    for (QWidget *w : {static_cast<QWidget *>(totalsArea()), static_cast<QWidget *>(commandArea())})
        ui::fillBackground(w, panels);
    ui::fillBackground(grid()->horizontalHeader(), s.color(keys::GridKasir1, QColor()));
}

// --- The document on the screen ---------------------------------------------------------------

void TfrmBeli1::ResetForm()
{
    // Must come first: the dates and the warehouse shown below are read from the header that this
    // call prepares.
    m_doc->startNew();
    const PurchaseHeader &h = m_doc->header();
    {
        // With these blocked, emptying the controls isn't passed to the document as input. The
        // number label has to be set by hand for the same reason, since the handler that normally
        // does it doesn't run.
        const QSignalBlocker b1(edtNoFaktur);
        const QSignalBlocker b2(dblkcbbSupplier);
        const QSignalBlocker b3(dblkcbbGudang);
        edtNoFaktur->clear();
        edtNoPO->clear();
        if (edtNoFakturBeli)
            edtNoFakturBeli->clear();
        lblNoFaktur->setText(PurchaseDocument::invoiceLengthLabel(QString()));
        dblkcbbSupplier->setCurrentIndex(-1);
        dblkcbbGudang->setCurrentIndex(dblkcbbGudang->findData(h.idgudang));
        chkED->setChecked(false);
        chk2->setChecked(false);
    }
    dtpTanggal->setDate(h.tglbeli);
    dtpExpired->setDate(h.expiryDate);
    // This sets the box alone, without reaching the document; the labels and visible fields follow
    // in showPaymentType().
    cbbCbxJenisBeli->setCurrentIndex(0);
    cbbCbxJenisBeli->setEnabled(true);
    // Undoes the locks that openStored() puts on the supplier and the invoice number.
    dblkcbbSupplier->setEnabled(true);
    btnCariSupplier->setEnabled(true);
    edtNoFaktur->setReadOnly(false);
    showPaymentType();
    // Setting the date editor to the date it already shows emits no signal, so the period, title
    // and week label are refreshed by a direct call.
    dtpTanggalChange();
    showAmounts();
    grid()->goTo(0, Col::Kode);
}

bool TfrmBeli1::openStored(int idpembelian)
{
    // If the document can't be loaded, this returns before any control or m_formMode has changed.
    if (!m_doc->loadStored(idpembelian))
        return false;
    // Set before the dates are written, because dtpTanggalChange() would otherwise put the caption
    // of a new document into the title.
    m_formMode = 1;
    const PurchaseHeader &h = m_doc->header();
    {
        // Only the two boxes are blocked, as the document already holds their values. The invoice
        // number is set unblocked, so its handler fills the length label and the order number.
        const QSignalBlocker b1(dblkcbbSupplier);
        const QSignalBlocker b2(dblkcbbGudang);
        dblkcbbSupplier->setCurrentIndex(dblkcbbSupplier->findData(h.idsupplier));
        dblkcbbGudang->setCurrentIndex(dblkcbbGudang->findData(h.idgudang));
    }
    edtNoFaktur->setText(h.nobeli);
    // A stored document keeps its invoice number and supplier while it is edited; the date,
    // payment and lines stay open.
    edtNoFaktur->setReadOnly(true);
    dblkcbbSupplier->setEnabled(false);
    btnCariSupplier->setEnabled(false);
    chk2->setChecked(h.prive);
    if (rg1)
        rg1->setItemIndex(int(h.returnAction));
    if (edtNoFakturBeli)
        edtNoFakturBeli->setText(h.returnedNumber);
    cbbCbxJenisBeli->setCurrentIndex(int(m_doc->paymentType()));
    if (h.tgljatuhtempo.isValid())
        dtpTempo->setDate(h.tgljatuhtempo);
    dtpTanggal->setDate(h.tglbeli);
    showPaymentType();
    dtpTanggalChange();
    showAmounts();
    setWindowTitle(QStringLiteral("Edit pembelian"));
    return true;
}

void TfrmBeli1::dtpTanggalChange()
{
    m_doc->setDate(dtpTanggal->date());
    // The date is read back from the document instead of the editor, so the period and year always
    // agree with what will be saved.
    const QDate d = m_doc->header().tglbeli;
    edtPeriode->setValue(d.month());
    edtYear->setValue(d.year());
    if (m_formMode == 0)
        setWindowTitle(m_doc->caption());
    lblMinggu->setText(m_doc->weekLabel());
}

void TfrmBeli1::showPaymentType()
{
    const PaymentType type = m_doc->paymentType();
    const auto [pay, rest] = PurchaseDocument::paymentCaptions(type);
    lblBayar->setText(pay);
    lblKembalian->setText(rest);
    // Konsinyasi counts as credit here. A cash purchase thus shows only the payment, a credit
    // purchase also the remainder and due date, and a cash return neither payment nor remainder.
    const bool credit = type != PaymentType::Tunai;
    // A return's payment follows its grand total unseen; a credit return shows what is owed.
    lblBayar->setVisible(isPurchase());
    EdtBayar->setVisible(isPurchase());
    lblKembalian->setVisible(credit);
    EdtKembalian->setVisible(credit);
    lblTempo->setVisible(credit);
    dtpTempo->setVisible(credit);
    if (credit && m_doc->header().tgljatuhtempo.isValid()) {
        // Without the blocker, showing the due date would send it back through setDueDate() as if
        // the user had typed it.
        const QSignalBlocker b(dtpTempo);
        dtpTempo->setDate(m_doc->header().tgljatuhtempo);
    }
}

void TfrmBeli1::cbbCbxJenisBeliChange()
{
    // An empty box has index -1, which max() turns into 0, Tunai. The cast relies on the box
    // listing its entries in the order of the PaymentType values.
    m_doc->setPaymentType(PaymentType(std::max(0, cbbCbxJenisBeli->currentIndex())));
    showPaymentType();
    showAmounts();
}

void TfrmBeli1::showAmounts()
{
    // While this is set, readAmountEdits() ignores value changes. Otherwise the first field
    // written could store a figure and start a new refresh while the remaining fields still show
    // old amounts.
    m_showingAmounts = true;
    const PurchaseAmounts::Values &v = m_doc->amounts().values();
    edtTotal->setValue(v.total);
    EdtPajak->setValue(percentValue(v.ppnPct));
    EdtPPNBM->setValue(percentValue(v.ppnbmPct));
    EdtPPN->setValue(v.ppnRp);
    EdtPajakBM->setValue(v.ppnbmRp);
    EdtTotalSetelahPPN->setValue(v.totalAfterTax);
    EdtDisctRp->setValue(v.discountRp);
    EdtGrandTotal->setValue(v.grandTotal);
    EdtBayar->setValue(v.paid);
    EdtKembalian->setValue(v.remainder);
    // The remainder is red while nothing is owed back, black when the payment falls short.
    ui::setColorRole(EdtKembalian, QPalette::Text, v.remainder >= Money() ? QColor(Qt::red) : QColor(Qt::black));
    m_showingAmounts = false;
    // The sale prices and tier notice of the current line are refreshed together with the totals,
    // so callers of showAmounts() needn't do it.
    showLine(currentRow());
}

void TfrmBeli1::readAmountEdits()
{
    if (m_showingAmounts)
        return;
    // One slot serves four edits and tells them apart by sender(), so it works only when called
    // through their signals. The two rates are passed together, because setTaxRates() takes both.
    auto *edit = qobject_cast<TSadrimoCurrencyEdit *>(sender());
    bool taken = true;
    if (edit == EdtPajak || edit == EdtPPNBM)
        taken = m_doc->setTaxRates(EdtPajak->value().toDouble(), EdtPPNBM->value().toDouble());
    else if (edit == EdtDisctRp)
        taken = m_doc->setDiscountRp(EdtDisctRp->value());
    else if (edit == EdtBayar)
        taken = m_doc->setPaid(EdtBayar->value());
    // A figure the totals cannot carry is said and the field shows the amount still in force.
    if (!taken)
        seams::messages().show(moneyRangeRefusal(), QStringLiteral("Informasi"), MsgIcon::Information);
    // Runs after a refusal as well: it replaces the refused figure with the amount the document
    // kept.
    showAmounts();
}

void TfrmBeli1::showLine(int row)
{
    const PurchaseBasket &b = m_doc->basket();
    // Row -1 means there is no current line. The fields are then emptied so that they don't go on
    // showing the prices of a line that was left or deleted.
    if (row < 0 || row >= b.rowCount()) {
        for (TSadrimoCurrencyEdit *e : {cHargaJual1, cHargaJual2, cHargaJual3, cHargaJual4, dbedt1, dbedt2, dbedt3})
            e->setValue(Money());
        lblTier->clear();
        return;
    }
    const std::array<Money, 4> prices = m_doc->salePrices(row);
    cHargaJual1->setValue(prices[0]);
    cHargaJual2->setValue(prices[1]);
    cHargaJual3->setValue(prices[2]);
    cHargaJual4->setValue(prices[3]);
    const PurchaseLine &l = b.line(row);
    dbedt1->setValue(l.hNetto);
    dbedt2->setValue(l.hrga);
    dbedt3->setValue(l.hrgb);
    lblTier->setText(m_doc->tierNotice(row));
}


void TfrmBeli1::tmr1Timer()
{
    const bool online = seams::onlineState().isOnline();
    m_doc->setOnline(online);
    // The lamp also goes out when the database's server does not answer.
    const bool lamp = online && m_doc->dataModule().databaseOnline();
    ui::setColorRole(shpInternet, QPalette::Window, lamp ? QColor(Qt::green) : QColor(Qt::red));
    lblInternet->setText(lamp ? QStringLiteral("Connect") : QStringLiteral("DisConnect"));
    DigitalClock1->setText(seams::clock().time().toString(QStringLiteral("HH:mm:ss")));
}

void TfrmBeli1::gridFocusChanged(bool entered) { m_doc->basket().setAmountsFollowQuantity(entered); }

void TfrmBeli1::focusMoved(QWidget *old, QWidget *now)
{
    if (!now || now->window() != this)
        return;
    // Leaving the payment field tells how the payment stands against the grand total.
    if (old == EdtBayar) {
        const QString message = m_doc->paymentExitMessage();
        if (!message.isEmpty())
            seams::messages().show(message, QStringLiteral("Error"), MsgIcon::Error);
        // Only a credit payment that covers the whole grand total leaves the focus where
        // the user put it; every other payment goes on to the save.
        const PurchaseAmounts::Values &v = m_doc->amounts().values();
        // With a grand total of 500, a credit payment of 200 sends the focus to btnSimpan and one
        // of 500 leaves it alone; a cash payment goes on to the button whatever its amount. The
        // change made here is itself a move to btnSimpan, the case handled below.
        if (now != btnSimpan && (m_doc->paymentType() == PaymentType::Tunai || v.paid < v.grandTotal)) {
            btnSimpan->setFocus();
            return;
        }
    }
    if (now == btnSimpan) {
        // The payment is settled when the button gets the focus, so the user sees the final
        // amounts before pressing it.
        m_doc->settlePayment();
        showAmounts();
    }
}

// --- Lines -------------------------------------------------------------------------------------

void TfrmBeli1::goToBlankLine()
{
    PurchaseBasket &b = m_doc->basket();
    // The unit cell was open for the line just finished; on the new line it stays closed until a
    // code has been confirmed.
    grid()->setEditable(Col::Satuan, false);
    grid()->goTo(b.ensureBlankLine(), Col::Kode);
}

// Leads the Enter key through a line: from the code to the unit, from there to the quantity, and
// then to the code of the next blank line. An Enter on an untouched line opens the item search
// instead, unless enterFromEditor() reports otherwise.
void TfrmBeli1::gridEnter(const QModelIndex &index)
{
    PurchaseBasket &b = m_doc->basket();
    const int row = index.row();
    if (!index.isValid() || row >= b.rowCount())
        return;
    const PurchaseLine &l = b.line(row);
    if (l.kdBarang.isEmpty() && l.isBlank()) {
        if (!grid()->enterFromEditor())
            GridBeliEditButtonClick();
        return;
    }
    switch (index.column()) {
    case Col::Kode:
        // A code without an item stays for the user to correct.
        if (l.isBlank())
            return;
        // The code is confirmed first and the unit cell opened next, so the cell can already be
        // edited when the cursor arrives. Leaving the unit closes it again.
        b.confirmCode(row);
        grid()->setEditable(Col::Satuan, true);
        grid()->goTo(row, Col::Satuan, true);
        return;
    case Col::Satuan:
        grid()->setEditable(Col::Satuan, false);
        grid()->goTo(row, Col::Qty);
        return;
    case Col::Qty:
        b.finishLine(row);
        goToBlankLine();
        return;
    default:
        // With three lines all filled, a fourth is added and the cursor goes there. If one of the
        // three is still blank, the base class decides where Enter leads.
        if (b.filledLineCount() == b.rowCount())
            goToBlankLine();
        else
            TransactionDocumentWindow::gridEnter(index);
    }
}

void TfrmBeli1::GridBeliEditButtonClick()
{
    PurchaseBasket &b = m_doc->basket();
    int row = currentRow();
    // In a column other than the code nothing happens. Without any current line, as after a click
    // on no cell, the picked item goes to a blank line.
    if (row < 0 || grid()->currentIndex().column() != Col::Kode) {
        if (row >= 0)
            return;
        row = b.ensureBlankLine();
    }
    // The dialog could be destroyed while its own event loop runs, and a QPointer is then null. So
    // it is tested before the answer is read, and the delete at the end does no harm in either
    // case. The other dialogs here are held the same way.
    QPointer<TfrmCariBrg_2> search = new TfrmCariBrg_2(this);
    search->setSearchMode(1);
    // The consignment filter, the supplier and the check box are set before openInitialList(), so
    // that the first list can already take them into account.
    search->KonsiFilter1 = m_doc->paymentType() == PaymentType::Konsinyasi ? QStringLiteral("True") : QStringLiteral("False");
    search->SupplierId = m_doc->header().idsupplier;
    search->chk1->setChecked(chk3->isChecked());
    search->openInitialList(itemsearch::InitialList::Purchase);
    const int answer = openers::runModal(search);
    if (search && answer == QDialog::Accepted && search->selectedId() != 0)
        b.enterPickedItem(row, search->selectedCode(), search->selectedId());
    delete search;
    grid()->goTo(row, Col::Kode);
    grid()->setFocus();
}

void TfrmBeli1::mniH1Click()
{
    PurchaseBasket &b = m_doc->basket();
    const int row = currentRow();
    if (row < 0 || row >= b.rowCount())
        return;
    b.removeLine(row);
    // Deleting the last line would leave an empty grid; the blank line guarantees a row to stand
    // on. The min() keeps the cursor inside: row 3 with three rows left becomes row 2.
    b.ensureBlankLine();
    grid()->goTo(std::min(row, b.rowCount() - 1), Col::Kode);
}

void TfrmBeli1::btn1Click()
{
    // False is answered with the notice that no supplier was chosen, and the focus goes to the box
    // where one can be picked.
    if (!m_doc->orderSupplierItems()) {
        seams::messages().show(PurchaseDocument::noSupplierText(), QStringLiteral("Informasi"), MsgIcon::Information);
        dblkcbbSupplier->setFocus();
        return;
    }
    m_doc->basket().ensureBlankLine();
}

void TfrmBeli1::mniH2Click()
{
    const int row = currentRow();
    if (row < 0 || m_doc->basket().line(row).isBlank())
        return;
    const PurchaseLine &l = m_doc->basket().line(row);
    QPointer<TfrmTambahVarianBarang> editor = new TfrmTambahVarianBarang(this);
    editor->setWindowTitle(QStringLiteral("Tambah Varian Barang"));
    editor->edtKode->setText(l.kdBarang);
    editor->edtNama->setText(l.namaBrg);
    editor->ItemId = l.idBarang;
    editor->OnlineId = l.idOnBrg;
    // If the item is no longer found, the editor still opens, with its price fields as the dialog
    // set them up.
    if (const std::optional<Item> item = m_doc->items().item(l.idBarang)) {
        editor->cHargaBeli->setValue(item->hpokok);
        editor->cHargaPokok->setValue(item->hbeli);
        editor->cHargaJual1->setValue(item->hjual);
    }
    openers::runModal(editor);
    delete editor;
}

void TfrmBeli1::mniSeriClick()
{
    // The dialog edits this window's basket; the window's mode stays what it was.
    QPointer<Tfrmdetailbeli> dialog = new Tfrmdetailbeli(*m_doc, this);
    openers::runModal(dialog);
    delete dialog;
    m_doc->basket().ensureBlankLine();
}

void TfrmBeli1::btn2Click()
{
    QPointer<TfrmTambahMasterBarangRET> dialog = new TfrmTambahMasterBarangRET(this);
    dialog->setTransaksi(0);
    dialog->Mode = QStringLiteral("Tambah");
    openers::runModal(dialog);
    delete dialog;
}

void TfrmBeli1::mniPOClick()
{
    QPointer<TfrmCariPaketBeli> dialog = new TfrmCariPaketBeli(*m_doc, this);
    // While the dialog is open it can ask for the purchase to be cleared, which does the same as
    // pressing Batal in this window.
    connect(dialog, &TfrmCariPaketBeli::clearRequested, this, &TfrmBeli1::btnBatalClick);
    const int answer = openers::runModal(dialog);
    // The chosen order is copied out before the dialog is deleted; 0 stands for none and ends the
    // method, as does closing without accepting.
    const int chosen = dialog ? dialog->selectedOrderId() : 0;
    delete dialog;
    if (answer != QDialog::Accepted || chosen == 0)
        return;
    // The order is written straight into the document, so the screen only has to catch up. The
    // supplier box is blocked because the document already has that supplier, and the payment type
    // needs the explicit refresh because setting its index runs no handler.
    if (heldorders::recall(m_doc->dataModule(), chosen, *m_doc)) {
        const QSignalBlocker b(dblkcbbSupplier);
        dblkcbbSupplier->setCurrentIndex(dblkcbbSupplier->findData(m_doc->header().idsupplier));
        cbbCbxJenisBeli->setCurrentIndex(int(m_doc->paymentType()));
        showPaymentType();
        showAmounts();
        goToBlankLine();
    }
}

// --- Supplier, save and closing -----------------------------------------------------------------

void TfrmBeli1::btnCariSupplierClick()
{
    QPointer<TfrmCari> search = new TfrmCari(this);
    search->SearchKind = QStringLiteral("Supplier");
    const int answer = openers::runModal(search);
    if (search && answer == QDialog::Accepted) {
        // The first field of the chosen record is the supplier id. The box isn't blocked here,
        // since its change signal is what carries the choice to the document. A supplier missing
        // from the box leaves the selection as it was.
        const int at = dblkcbbSupplier->findData(search->currentRecord().value(0).toInt());
        if (at >= 0)
            dblkcbbSupplier->setCurrentIndex(at);
    }
    delete search;
}

void TfrmBeli1::btnSimpanClick()
{
    // An open cell editor hands its value over before the purchase is read.
    grid()->setFocus();
    m_doc->setDate(dtpTanggal->date());
    // The follow-up choice and the returned invoice have no change handlers, so the document
    // learns of them only here. A write-off also passes through with its hidden group at index 0;
    // its goods move regardless of the action, as documentOf() checks the kind.
    if (rg1)
        m_doc->setReturnAction(ReturnAction(std::max(0, rg1->itemIndex())));
    if (edtNoFakturBeli)
        m_doc->setReturnedNumber(edtNoFakturBeli->text().trimmed());
    const Session &session = ui::contextOf(this).session;
    const SaveResult r = purchasesave::save(m_doc->dataModule(), session, m_doc->value());
    if (r.ok())
        seams::messages().show(m_doc->kind().savedText, QStringLiteral("Informasi"), MsgIcon::Information);
    else
        ui::showSave(this, r, m_doc->kind().failedText);
    // After a refusal everything stays as typed, so the user can correct the entry and save again.
    if (r.refused())
        return;
    // An opened document closes after a successful save and also after a failed one that wasn't a
    // refusal. The flag makes confirmClose() skip its question.
    if (m_formMode == 1) {
        m_closeWithoutAsking = true;
        close();
        return;
    }
    // A new document is cleared only once it is stored. After a failure the entries remain and the
    // cursor returns to the first line.
    if (r.ok())
        ResetForm();
    else
        grid()->goTo(0, Col::Kode);
}

void TfrmBeli1::btnBatalClick()
{
    // A new document is cleared without asking. A stored one goes through close(), where the user
    // can still answer no; the window then stays open with its changes.
    if (m_formMode == 0)
        ResetForm();
    else
        close();
    showPaymentType();
}

bool TfrmBeli1::confirmClose()
{
    if (m_closeWithoutAsking)
        return true;
    const int answer = ConfirmationDialog(QStringLiteral("Anda ingin keluar ?"), DialogKind::Confirmation,
                                          {DialogButton::Yes, DialogButton::No},
                                          {QStringLiteral("Ya"), QStringLiteral("Tidak")}, QStringLiteral("Konfirmasi"));
    // Only an explicit yes lets the window close.
    return answer == mrYes;
}

// --- Keys ----------------------------------------------------------------------------------------

bool TfrmBeli1::keyPressed(Key key, QKeyEvent *event)
{
    // True means the key has been dealt with here; false lets it go on to the control that has the
    // focus. Keys not listed are left to the base class.
    switch (key) {
    case Key::F5:
        dblkcbbSupplier->setFocus();
        return true;
    case Key::F7:
        // The warehouse is always the purchase warehouse: its box stays disabled.
        return true;
    case Key::F8:
        dtpTanggal->setFocus();
        return true;
    case Key::F9:
        btnBatalClick();
        return true;
    case Key::F12:
        btnSimpanClick();
        return true;
    case Key::F2:
        // F2 opens the item search only from within the grid.
        if (!gridHasFocus())
            return false;
        GridBeliEditButtonClick();
        return true;
    case Key::NumpadPlus:
        // While a cell is being edited, the plus belongs to the text being typed and must not jump
        // to the payment.
        if (!gridHasFocus() || gridIsEditing())
            return false;
        EdtBayar->setFocus();
        return true;
    default:
        break;
    }
    return TransactionDocumentWindow::keyPressed(key, event);
}

bool TfrmBeli1::otherKeyPressed(QKeyEvent *event)
{
    QWidget *focus = QApplication::focusWidget();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (focus == cbbCbxJenisBeli && event->key() >= Qt::Key_1 && event->key() <= Qt::Key_3) {
        // The keys only recaption the payment fields; the payment rule runs on a choice
        // from the list.
        const QSignalBlocker b(cbbCbxJenisBeli);
        // Key 1 gives index 0, Tunai, and key 3 gives index 2, Konsinyasi. The captions are set
        // directly from the key, because the document's payment type is left as it was.
        cbbCbxJenisBeli->setCurrentIndex(event->key() - Qt::Key_1);
        const auto [pay, rest] = PurchaseDocument::paymentCaptions(PaymentType(event->key() - Qt::Key_1));
        lblBayar->setText(pay);
        lblKembalian->setText(rest);
        return true;
    }
    // Space offers the current line's units again (the unit cell is closed once a unit was
    // chosen); the key itself goes on to where it was typed.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        const int row = currentRow();
        if (row >= 0 && row < m_doc->basket().rowCount() && !m_doc->basket().line(row).isBlank())
            grid()->setEditable(Col::Satuan, true);
        return false;
    }
    // Outside the grid, Enter moves on like Tab. Push buttons are left out so that they get the
    // key themselves, and the window test leaves popups and dialogs alone.
    if (enter && focus && !gridHasFocus() && focus->window() == this && !qobject_cast<QPushButton *>(focus)) {
        focusNextChild();
        return true;
    }
    return false;
}
