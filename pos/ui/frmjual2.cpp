/*
 * Drives the till window around one sales document: what the cashier enters goes into `m_doc`, its
 * basket and its amounts, and the controls are painted again from there. The constructor builds
 * the controls, applies the document kind and binds the grid; the first show then reads the
 * settings, fills the lists and starts a new sale or shows a stored one. The amount boxes both
 * show and feed the totals, so a flag keeps a repaint from being read back as input. Saving,
 * voiding and cancelling end either in `NewTransaction()` or in a quiet close. Commands are looked
 * up in one table shared by all windows of this class.
 */
#include "pos/ui/frmjual2.h"

#include "shell/ui/dateedits.h"
#include "shell/ui/largefigures.h"

#include "pos/ui/frmdetailjual.h"
#include "pos/ui/frmhadiah.h"
#include "pos/ui/frmmember.h"
#include "pos/core/documentposting.h"
#include "pos/core/payment.h"
#include "pos/core/tilldevices.h"
#include "pos/core/voids.h"

#include "masters/ui/frmcaribrg.h"
#include "masters/ui/frmsatuan.h"
#include "shell/core/displaytext.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/lookups.h"
#include "shell/core/operators.h"
#include "shell/core/seams.h"
#include "shell/core/saletexts.h"
#include "shell/core/settings.h"
#include "shell/core/themes.h"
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

#include <algorithm>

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

namespace {

// The table is a local static, made on the first call, so a handler can be registered from another
// unit's static initialisation without depending on the order in which units start.
QHash<TfrmJual2::Command, TfrmJual2::Handler> &commands()
{
    static QHash<TfrmJual2::Command, TfrmJual2::Handler> handlers;
    return handlers;
}

// What the last-purchase label says, from the days since the party's last purchase (or
// transfer: `visit` names it); a visit dated after today leaves the label as it was.
QString lastPurchaseText(const QDate &today, const QDate &last, const QString &previous, const QString &visit)
{
    // The original counted from its zero date: a customer without a date is tens of
    // thousands of days away.
    const qint64 days = last.isValid() ? last.daysTo(today) : 44780;
    // No valid date counts as 44780 days and gives "Belum Pernah"; 0 gives "Hari ini"; 12 gives
    // "12 hari yang lalu". A date in the future makes `days` negative, passes all three tests and
    // returns `previous`.
    if (days >= 44780)
        return QStringLiteral("Belum Pernah ") + visit;
    if (days == 0)
        return QStringLiteral("Terakhir ") + visit + QStringLiteral(" Hari ini");
    if (days > 0)
        return QStringLiteral("Terakhir ") + visit + QLatin1Char(' ') + QString::number(days) + QStringLiteral(" hari yang lalu");
    return previous;
}

} // namespace

// An empty handler takes the command out of the table, after which `runCommand()` answers with the
// not-available message. Registering a command a second time replaces its earlier handler, for
// windows already open too.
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
    // `build()` has to run before `applyKind()`, which sets `chkCetak` and searches the window's
    // children by object name.
    build();
    applyKind();

    bindDocument(*m_doc, {QStringLiteral("GridJual"),
                          {{Column::KdBarang, true, 110},
                           {Column::NamaBarang, false, 220},
                           {Column::Satuanezko, false, 70},
                           {Column::Jml, true, 60},
                           {Column::JmlIsi1, false, 45},
                           {Column::JmlIsi2, false, 70},
                           {Column::HSatuan, false, 90, DocumentGrid::Figure::Amount},
                           {Column::HJual1, false, 100, DocumentGrid::Figure::Amount},
                           {Column::Hadiah, false, 80},
                           {Column::No, false, 30},
                           {Column::Noseri, false, 40},
                           {Column::SatuanVar, false, 60},
                           {Column::Stokonhand, false, 70}},
                          Column::KdBarang,
                          Column::Satuanezko});
    // No box of the till cuts the front off a figure, on either till screen.
    ui::holdLargestFigures(this);
    BasketModel &b = m_doc->basket();
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in the coordinates of its viewport, not of the grid with
    // its headers, so the viewport does the mapping; otherwise the menu would open offset by the
    // header.
    connect(grid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmAN->popup(grid()->viewport()->mapToGlobal(at)); });
    connect(&b, &BasketModel::entryRefused, this, &TfrmJual2::entryRefused);
    connect(&b, &BasketModel::entryNotice, this, [this](const EntryResult &r) { setMessage(r.message, true); });
    connect(&b, &BasketModel::totalsChanged, this, [this] { showFooters(); });
    // The seven boxes share one slot, which finds the box that changed through `sender()`. A box
    // added here also needs its branch in `readAmountEdits()`.
    for (TSadrimoCurrencyEdit *e : {edtPpnPct, edtPct, EdtDisctRp, edtServicePct, edtServiceRp, edtsos1, edtBayar})
        connect(e, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmJual2::readAmountEdits);
    connect(cbbJenisJual, &QComboBox::currentIndexChanged, this, &TfrmJual2::cbbJenisJualChange);
    // `activated` comes only from a choice by the user, not from `setCurrentIndex()`. Code that
    // selects a customer itself therefore has to call `dblkcbbPelangganClick()` afterwards, as the
    // search and the held order do.
    connect(dblkcbbPelanggan, &QComboBox::activated, this, &TfrmJual2::dblkcbbPelangganClick);
    // The salesman chosen (by the cashier, a held order or an order board) goes with the document.
    connect(dblkcbbSalesman, &QComboBox::currentIndexChanged, this,
            [this] { m_doc->setSalesman(dblkcbbSalesman->currentData().toInt()); });
    connect(dtpTanggal, &QDateEdit::dateChanged, this, &TfrmJual2::dtpTanggalChange);
    // A cell editor is a child of the grid, so moving between the grid and its editor counts as
    // staying inside. Leaving counts only when the focus lands on another control of this window:
    // a dialog, or another program taking the keyboard, does not call `gridLeft()`, but coming
    // back does call `gridEntered()` again.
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
    // Deleting the children moves the focus, and the `focusChanged` handler would then run on a
    // window whose own part is already destroyed. The base class would cut the connection only
    // after the children are gone.
    QObject::disconnect(qApp, nullptr, this, nullptr);
}

QSize TfrmJual2::sizeHint() const { return QSize(1366, 768); }

void TfrmJual2::applyKind()
{
    const SalesDocumentKind &k = m_doc->kind();
    setWindowTitle(k.caption);
    chkCetak->setChecked(k.printTickedAtStart);
    // Each name is tried as a widget first and as an action second, since the two are hidden by
    // different calls. A name that matches neither is passed over.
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
    // A window gets a show event each time it is shown again; the set-up below must run once, or a
    // second show would start a new sale over the one in progress. `changeEvent()` reads the same
    // flag to ignore activations before the first show.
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
    // The event comes both when the window gains and when it loses activation; only the gain reads
    // the settings again, so changes made in another window appear on return.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_shown)
        FormActivate();
}

void TfrmJual2::fillLookups()
{
    TDMInventory &dm = *TDMInventory::instance();
    // The customers show "Kode;Nama"; the other lists their names.
    const auto fill = [](QComboBox *box, const QList<lookups::Choice> &rows, bool withCode, bool blankFirst) {
        // Adding the first item to an empty combo box makes it current and sends
        // `currentIndexChanged`. Unblocked, filling the salesman list would write a salesman into
        // the document.
        const QSignalBlocker block(box);
        box->clear();
        if (blankFirst)
            box->addItem(QString(), 0);
        for (const lookups::Choice &c : rows)
            box->addItem(withCode ? c.codeAndName() : c.name, int(c.id));
    };
    try {
        const QSqlDatabase db = dm.db();
        // Each item carries its record id as data, which every later `findData()` relies on; the
        // blank salesman has id 0. If a query fails, its list and the ones after it keep what they
        // held, because the rows are read before the box is cleared.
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
        // In any other mode without a stored sale to open, the document is used as it stands, and
        // further down only its date is shown.
        if (m_saleMode == 0 || m_storedToOpen != 0)
            m_doc->open(ui::contextOf(this).session, rxGrid->value());
        if (m_storedToOpen != 0 && !m_doc->loadStored(m_storedToOpen))
            seams::error(posting::Gone);
    } catch (const std::exception &e) {
        seams::error(QString::fromUtf8(e.what()));
    }
    const qint64 spend = m_doc->amounts().spendPerPoint();
    cZedizo->setValue(Money::fromRupiah(spend));
    lbl27->setText(QStringLiteral("Belanja ") + saletexts::currency(Money::fromRupiah(spend))
                   + QStringLiteral(" dapat point 1"));
    // `findData()` gives -1 for a warehouse not in the list; the box then keeps its selection
    // instead of going blank.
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
    // Mode 0 is tested first, so it starts a new sale even when a stored sale number is set.
    if (m_saleMode == 0)
        NewTransaction();
    else if (m_storedToOpen != 0)
        showStoredSale();
    else
        dtpTanggalChange();
    // Said once, as the window opens; the first line entered takes the place.
    if (m_printerMissing && m_doc->kind().printTickedAtStart)
        setMessage(receipt::noPrinterText(), true);
}

// Copies the loaded sale into the controls. The signals of the date, customer, warehouse, salesman
// and sale type boxes are blocked, because the document already holds these values and their
// handlers would write them into it a second time.
void TfrmJual2::showStoredSale()
{
    const SaleHeader &h = m_doc->header();
    const auto choose = [](QComboBox *box, int id) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(box->findData(id));
    };
    {
        const QSignalBlocker block(dtpTanggal);
        dtpTanggal->setDate(h.tgljual);
    }
    // Called by hand after the blocked change, so the caption, month, year and week are refreshed
    // exactly once, even when the date box already showed this date and would have sent no signal.
    dtpTanggalChange();
    choose(dblkcbbPelanggan, h.idpembeli);
    choose(dblkcbbGudang, h.idgudang);
    choose(dblkcbbSalesman, h.idsalesman);
    // The stock and the commission of the stored sale stay where they were booked.
    dblkcbbGudang->setEnabled(false);
    dblkcbbSalesman->setEnabled(false);
    {
        const QSignalBlocker block(cbbJenisJual);
        cbbJenisJual->setCurrentText(saleTypeText(m_doc->amounts().saleType()));
    }
    const bool tunai = m_doc->amounts().saleType() == SaleType::Tunai;
    // The due date belongs to sales that are not `Tunai`; a cash sale hides both the box and its
    // label.
    dtpTempo->setVisible(!tunai);
    lblTempo->setVisible(!tunai);
    if (h.tgljatuhtempo.isValid())
        dtpTempo->setDate(h.tgljatuhtempo);
    edtNoFaktur->setText(h.nojual);
    lblalatbayar->setText(h.alatbayar);
    RunningText1->setCaption(h.runningText);
    EntryStage = 0;
    LineEditing = 1;
    readyForEntry();
}

// The last step of both a new and a stored sale: it paints the customer, amounts and footers from
// the document, so the document must be complete before the call. Whether the price column can be
// edited is asked of the basket each time.
void TfrmJual2::readyForEntry()
{
    grid()->setEditable(Column::Satuanezko, false);
    grid()->setEditable(Column::HSatuan, m_doc->basket().priceEditable());
    showCustomer();
    showAmounts();
    showFooters();
    btnBatal->setEnabled(true);
    btnSimpan->setEnabled(true);
    // The cell is chosen before the focus is given, so that the grid is already on the first item
    // code when the focus handler reports it as entered.
    grid()->goTo(0, Column::KdBarang);
    grid()->setFocus();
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
    // This box supplies the blank line count passed to `open()` and `startNew()`, so it has to be
    // read before either of them.
    rxGrid->setValue(s.integer(keys::Style));
    lbl17->setText(QString::number(s.integer(keys::Drawer1)));
    lbl18->setText(QString::number(s.integer(keys::Cutter1)));
    lbl19->setText(s.text(keys::Cutter));
    ComDis->setValue(s.integer(keys::ComDisplay));
    BranchNo->setValue(s.integer(keys::Cabang));
    lbl25->setText(QString::number(s.integer(keys::Cabang)));
    // Without a receipt printer the till does not print until one is chosen (in the printer
    // settings, also reached from this window); then the print switch is as the kind starts it.
    const bool missing = !receipt::printerChosen(s);
    // The print switch is touched only when the printer state has changed. Without this test every
    // return to the window would undo a tick the cashier had set or cleared.
    if (missing != m_printerMissing) {
        m_printerMissing = missing;
        chkCetak->setChecked(!missing && m_doc->kind().printTickedAtStart);
        // The label is cleared only while it still shows the printer warning; an item name or a
        // refusal stays. The text is compared with its line breaks because `setMessage()` stored
        // it that way.
        if (!missing && lbl15->text() == displaytext::withLineBreaks(receipt::noPrinterText()))
            setMessage(QString(), false);
    }
}

void TfrmJual2::NewTransaction()
{
    // Both buttons stay off while the form is between two sales; `readyForEntry()` turns them on
    // again at the end.
    btnBatal->setEnabled(false);
    btnSimpan->setEnabled(false);
    // The link to the held order is dropped here, or `saveOptions()` would pass the former order's
    // id along with the next sale.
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
    // The signal is left on so that the document also gets salesman 0. Without a blank item the
    // index becomes -1, whose empty data still reads as 0.
    dblkcbbSalesman->setCurrentIndex(dblkcbbSalesman->findData(0));
    edtNoFaktur->setText(h.nojual);
    EntryStage = 0;
    chk5->setChecked(false);
    readyForEntry();
}

// Moves the chosen date into the document first, then builds the texts from it: 5 March 2024 sets
// month 3 and year 2024 and puts "05/03/2024" in the caption. The caption is kept in
// `m_baseCaption`, so `showLine()` can append an item's stock to it without piling one text on
// another.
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
    // Each `setValue()` below may report a change. Without the flag, `readAmountEdits()` would
    // take these figures for typed ones and write them into the totals while half the boxes still
    // show the old state.
    m_showingAmounts = true;
    const SaleAmounts::Values &v = m_doc->amounts().values();
    // Percents and quantities are kept as numbers: one beyond its box shows as too large.
    edtTotal->setValue(v.total);
    edtDiscount->setValue(v.lineDiscount);
    edtTotalQty->setFigureValue(v.totalQty);
    edtTotalLaba->setValue(v.totalProfit);
    edtPpnPct->setFigureValue(v.taxPct);
    edtPpnRp->setValue(v.taxRp);
    edtTotalStlPpn->setValue(v.totalAfterTax);
    edtPct->setFigureValue(v.discountPct);
    EdtDisctRp->setValue(v.discountRp);
    edtServicePct->setFigureValue(v.servicePct);
    edtServiceRp->setValue(v.serviceRp);
    EdtPajak->setFigureValue(v.secondTaxPct);
    EdtPPN->setValue(v.secondTaxRp);
    EdtPPNBM->setFigureValue(v.luxuryTaxPct);
    EdtPajakBM->setValue(v.luxuryTaxRp);
    EdtTotalSetelahPPN->setValue(v.totalAfterSecondTax);
    edtGrandTotal->setValue(v.grandTotal);
    // Two boxes with nearly the same name: `edtsos` shows the amount due, `edtsos1` the savings.
    // Only `edtsos1` is among the boxes read back into the totals.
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

// Takes one typed figure into the totals and repaints all boxes, since one figure can change
// others. It depends on `sender()`, so it does nothing when called directly rather than through a
// signal.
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
    // The whole amounts object was copied just above, so a setter that throws part of the way
    // through can be undone completely.
    try {
        if (edit == edtPpnPct)
            a.setTaxPct(edit->percent().toDouble());
        else if (edit == edtPct)
            a.setDiscountPct(edit->percent().toDouble());
        else if (edit == EdtDisctRp)
            a.setDiscountRp(v);
        else if (edit == edtServicePct)
            a.setServicePct(edit->percent().toDouble());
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
    // Also needed after a refusal: the totals are back to their former state, and the repaint
    // removes the refused figure from its box.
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
    // A failed query is not reported here: the labels are then written from this default value,
    // and the sale goes on.
    SalesDocument::PartyStanding standing;
    try {
        standing = m_doc->partyStanding();
    } catch (const schema::DbError &) {
    }
    // The customer's name: the list shows code and name together.
    lbl20->setText(QStringLiteral("Pelanggan ") + priceLevelText(level) + QStringLiteral(" (")
                   + h.partyName + QStringLiteral(") ") + QStringLiteral(" Saldo Poin :")
                   + QString::number(standing.points));
    // The label's present text is passed in because a last visit dated in the future must leave it
    // unchanged.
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
    // The row is checked against the basket before `line(row)` is read, since this can be called
    // for a row without an item. The title is left as it was in that case, and also when `chk2` is
    // not ticked.
    if (chk2->isChecked() && row >= 0 && row < b.rowCount() && b.line(row).hasItem())
        setWindowTitle(m_baseCaption + m_doc->stockCaption(b.line(row).IDBarang));
}

void TfrmJual2::setMessage(const QString &text, bool warning)
{
    lbl15->setText(displaytext::withLineBreaks(text));
    QPalette p = lbl15->palette();
    p.setColor(QPalette::Window, warning ? QColor(Qt::yellow) : QColor(Qt::white));
    lbl15->setPalette(p);
}

void TfrmJual2::entryRefused(const EntryResult &result)
{
    // The grid is marked for every refusal, including one that asks for neither a message box nor
    // the label and so shows no text.
    grid()->setRefused(true);
    if (result.show == EntryResult::Show::MessageBox)
        seams::messages().show(result.message, seams::applicationTitle(), MsgIcon::Error);
    else if (result.show == EntryResult::Show::Label)
        setMessage(result.message, true);
}

// Returns whether the window may close. A "Ya" is not enough by itself: the sale is then recorded
// as voided, and a sale that has to be kept holds the window open. A quiet close skips both the
// question and the record.
bool TfrmJual2::confirmClose()
{
    if (m_quietClose)
        return true;
    const int answer = ConfirmationDialog(QStringLiteral("Anda ingin keluar ?"), DialogKind::Confirmation,
                                          {DialogButton::Yes, DialogButton::No},
                                          {QStringLiteral("Ya"), QStringLiteral("Tidak")}, QStringLiteral("Konfirmasi"));
    if (answer != mrYes)
        return false;
    return recordVoidedSale();
}

// --- Commands ----------------------------------------------------------------------------------------

void TfrmJual2::runCommand(Command command, const QString &feature)
{
    // `constFind()` leaves the table unchanged for an unknown command, where `[]` would insert an
    // empty handler that fails when called.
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
    // `v` refers to the live values, not to a copy: setting the box below runs
    // `readAmountEdits()`, so the payment is already in the totals when `edtBayarExit()` is asked.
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
    // The dialog works on this window's own document. The guarded pointer becomes null if the
    // dialog is destroyed while it runs, and deleting null does nothing.
    QPointer<TfrmMember> dialog = new TfrmMember(*TDMInventory::instance(), m_doc->header().session, *m_doc, this);
    dialog->setSaveOptions(saveOptions());
    connect(dialog, &TfrmMember::saleSaved, this, &TfrmJual2::saleSaved);
    openers::runModal(dialog);
    delete dialog;
    // Painted again however the dialog ended. After a stored sale `saleSaved()` may already have
    // started the next one, and then this is the new sale's number.
    edtNoFaktur->setText(m_doc->header().nojual);
    showAmounts();
}

void TfrmJual2::btnSimpanClick()
{
    GridEntered = 0;
    const salesave::Result result = saveByKind();
    // The new number goes into the document and the box together, before the outcome is shown, so
    // the two agree whether or not the save succeeded.
    if (!result.nextNumber.isEmpty()) {
        m_doc->setStored(0, result.nextNumber);
        edtNoFaktur->setText(result.nextNumber);
    }
    // After a failed save `saleSaved()` is not called, so the basket is not emptied and the
    // cashier can try again.
    if (ui::showSave(this, result.save, m_doc->kind().failedText))
        saleSaved(result);
    EntryStage = 0;
}

// The common end of a save from the button and from the payment dialog. The order matters: the
// stored number, the devices and the gift notice all belong to this sale, and `NewTransaction()`
// replaces it in the document.
void TfrmJual2::saleSaved(const salesave::Result &result)
{
    // The number the form showed was provisional: another workstation, or another node of a
    // cluster, may have taken it meanwhile. The cashier reads the one the sale is stored and
    // printed under.
    showStoredNumber(result.nojual);
    afterSaleDevices(result);
    if (!result.after.infoText.isEmpty())
        seams::messages().show(result.after.infoText, QStringLiteral("Informasi"), MsgIcon::Information);
    // The notice reads the basket, so it comes before the basket is emptied.
    if (!result.after.gifts.isEmpty())
        TfrmHadiah::showFor(*m_doc, this);
    else
        TfrmHadiah::closeFor(this);
    EntryStage = 0;
    // Closing wins when both flags are set; with neither, the stored sale stays on the form.
    if (result.after.closeWindow)
        closeQuietly();
    else if (result.after.startNew)
        NewTransaction();
}

// The result tells the caller whether it may go on, not whether a record was written: a record
// that failed without `keepSale` still returns true.
bool TfrmJual2::recordVoidedSale()
{
    GridEntered = 0;
    const voids::Result r = voids::recordVoidedSale(*TDMInventory::instance(), m_doc->header().session, *m_doc);
    if (!r.nextNumber.isEmpty()) {
        m_doc->setStored(0, r.nextNumber);
        edtNoFaktur->setText(r.nextNumber);
    }
    if (r.ok())
        showStoredNumber(r.nojual);
    if (ui::showSave(this, r.save, m_doc->kind().failedText) && !r.infoText.isEmpty())
        seams::messages().show(r.infoText, QStringLiteral("Informasi"), MsgIcon::Information);
    return !r.keepSale;
}

void TfrmJual2::showStoredNumber(const QString &nojual)
{
    if (nojual.isEmpty())
        return;
    // Only a document that is still new takes the number; one already stored keeps its own, and
    // just the box is written.
    if (m_doc->isNew())
        m_doc->setStored(0, nojual);
    edtNoFaktur->setText(nojual);
}

void TfrmJual2::closeQuietly()
{
    // `confirmClose()` reads this flag. It is cleared after `reject()`, so a window that is opened
    // again asks its question as usual.
    m_quietClose = true;
    reject();
    m_quietClose = false;
}

int TfrmJual2::blankRowCount() const { return rxGrid->value(); }

void TfrmJual2::setBlankRowCount(int rows)
{
    // The count within the box's range; what the box shows afterwards is what the file holds.
    rxGrid->setValue(themes::storeBlankRows(Settings(), std::clamp(rows, rxGrid->minimum(), rxGrid->maximum())));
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
    // The amounts are changed directly here, not through a box, so nothing would show the new
    // figures without the repaint that follows.
    m_doc->amounts().roundSavingsTo500();
    showAmounts();
}

void TfrmJual2::btnBatalClick()
{
    // Cancelling the edit of a stored sale leaves that sale as it is: nothing was voided.
    if (m_storedToOpen != 0) {
        closeQuietly();
        return;
    }
    // A refused record (an empty sale, a number already voided) does not stop the cancel; a
    // sale refused for its figures stays, to be mended and cancelled with a record.
    if (!recordVoidedSale())
        return;
    poleMoment(tilldevices::thanksMessage());
    // The sale has just been recorded as voided. Closing in the ordinary way would ask the cashier
    // and record it a second time, hence the quiet close.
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
        // The first value of the chosen record is taken as the customer id. An id that is not in
        // the list changes neither the box nor the document.
        const int id = search->currentRecord().value(0).toInt();
        const int at = dblkcbbPelanggan->findData(id);
        if (at >= 0) {
            dblkcbbPelanggan->setCurrentIndex(at);
            dblkcbbPelangganClick();
        }
    }
    delete search;
}

// An empty selection reads as id 0 and leaves the document's customer alone. The labels are
// painted after `setParty()`, because price level, name and points are read from the document.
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
    // A text that is no known sale type leaves everything as it was. The type is set before the
    // due date is read, so the date box shows the document's date for the new type.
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

// Brings the controls in line with a held order already loaded into the document. The order id is
// kept first, so that `saveOptions()` passes it on when the sale is saved. A customer, warehouse
// or salesman missing from its list leaves that box unchanged.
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
    // Called by hand because the box sends no signal when it already shows this type; the due date
    // and the amounts must be refreshed in that case too.
    cbbJenisJualChange();
    dblkcbbPelangganClick();
}
