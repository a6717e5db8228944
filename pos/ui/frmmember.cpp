/*
 * Takes the payment for one sale. m_split holds the amounts and the fields are a view of it: a
 * handler passes the typed value to m_split, showSplit writes the results back, and pushToDocument
 * copies them to m_doc. The customer is held in m_member, which edtCariChange replaces on a code
 * lookup, and the rows of grd1 mirror m_means. Saving checks the split against a freshly read
 * wallet balance, stores the document and emits saleSaved. The m_showing flag ties the handlers
 * together, keeping values written by the program from being taken as input.
 */
#include "pos/ui/frmmember.h"

#include "pos/core/salesdocument.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/frmcari.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"

#include "masters/ui/frmtambahmasterdivisi2.h"

#include "schema/tablenames.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSqlRecord>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Amounts are whole, without decimals. The field is created without a parent, so the caller has to
// put it into a layout, which gives it one.
TSadrimoCurrencyEdit *amountEdit(const char *name, bool readOnly = false)
{
    auto *e = named(new TSadrimoCurrencyEdit, name);
    e->setDecimalPlaces(0);
    e->setReadOnly(readOnly);
    e->setTabOnEnter(true);
    return e;
}

// Marks edtBayar1 while cash is being entered; eventFilter sets it back to white when that field
// loses the focus.
const QColor CashColour(Qt::yellow);

} // namespace

// Copies the customer's name and id from the document header. The points and savings are not
// looked up here; they arrive with edtCariChange, and btn2Click can fetch the wallet balance by id
// alone.
TfrmMember::TfrmMember(TDMInventory &dm, const Session &session, SalesDocument &doc, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_session(session), m_doc(doc)
{
    setObjectName(QStringLiteral("frmMember"));
    setWindowTitle(QStringLiteral("SISTEM PEMBAYARAN"));
    // The dialog object survives closing, so its owner can still read it afterwards and has to
    // destroy it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Must run first, as everything below writes to widgets created there.
    build();
    // The hidden sale type mirrors the cashier's; only "Tunai" and "Kredit" occur there.
    const SaleType type = m_doc.amounts().saleType();
    (type == SaleType::Tunai ? rgTunai : type == SaleType::Kredit ? rgKredit : rgKonsinyasi)->setChecked(true);
    m_member.nama = m_doc.header().partyName;
    m_member.idpembeli = m_doc.header().idpembeli;
    // Customer id 1 is shown as the general customer, whatever name the header carries.
    pnl2->setText(m_doc.header().idpembeli == 1 ? QStringLiteral("PELANGGAN UMUM") : m_doc.header().partyName);
    FormShow();
}

// Creates the widgets without parents and lets the layouts adopt them. The signals are connected
// at the end, so the initial values set on the way do not run a handler.
void TfrmMember::build()
{
    auto *top = new QVBoxLayout(this);

    auto *memberBox = new QGroupBox(QStringLiteral("KODE MEMBER"));
    auto *memberRow = new QHBoxLayout(memberBox);
    edtCari = named(new TSadrimoEdit, "edtCari");
    btnCariPelanggan = named(new QPushButton(QStringLiteral("...")), "btnCariPelanggan");
    pnl2 = named(new QLabel, "pnl2");
    pnl2->setMinimumWidth(260);
    memberRow->addWidget(edtCari);
    memberRow->addWidget(btnCariPelanggan);
    memberRow->addWidget(pnl2, 1);
    top->addWidget(memberBox);

    // The sale type is kept but not shown.
    auto *rg1 = named(new QGroupBox, "rg1");
    auto *rg1Row = new QHBoxLayout(rg1);
    rgTunai = named(new QRadioButton(QStringLiteral("TUNAI")), "rg1Tunai");
    rgKredit = named(new QRadioButton(QStringLiteral("KREDIT")), "rg1Kredit");
    rgKonsinyasi = named(new QRadioButton(QStringLiteral("KONSINYASI")), "rg1Konsinyasi");
    // Adding the buttons to this layout makes them children of rg1, and radio buttons exclude each
    // other within one parent. The wallet choice has its own box, rg4, so the two choices stay
    // independent.
    for (QRadioButton *b : {rgTunai, rgKredit, rgKonsinyasi})
        rg1Row->addWidget(b);
    rg1->hide();
    top->addWidget(rg1);

    auto *middle = new QHBoxLayout;
    auto *payForm = new QFormLayout;
    cGrandTotal = amountEdit("cGrandTotal", true);
    edtBayar1 = amountEdit("edtBayar1");
    cNonTunai = amountEdit("cNonTunai");
    edtNoKartu = named(new TSadrimoEdit, "edtNoKartu");
    ui::limitToColumn(edtNoKartu, schema::tableNames().Tbl_G8_jual_1, QStringLiteral("no_kartu"));
    edtNoKartu->setTabOnEnter(true);
    cUangByr = amountEdit("cUangByr");
    cUangSisa = amountEdit("cUangSisa", true);
    cSimpanan2 = amountEdit("cSimpanan2");
    cGTSimpan = amountEdit("cGTSimpan", true);
    auto *btnBayarSimpanan = named(new QPushButton(QStringLiteral("Bayar")), "btnBayarSimpanan");
    payForm->addRow(QStringLiteral("TOTAL"), cGrandTotal);
    payForm->addRow(QStringLiteral("CASH"), edtBayar1);
    payForm->addRow(QStringLiteral("NON CASH"), cNonTunai);
    payForm->addRow(QStringLiteral("NO KARTU DEBET/KREDIT"), edtNoKartu);
    payForm->addRow(QStringLiteral("BAYAR CASH"), cUangByr);
    payForm->addRow(QStringLiteral("KEMBALI"), cUangSisa);
    // The extra savings are kept but not shown.
    auto *savingsRow = new QWidget;
    savingsRow->setObjectName(QStringLiteral("pnlTambahSimpanan"));
    auto *savingsLayout = new QHBoxLayout(savingsRow);
    savingsLayout->setContentsMargins(0, 0, 0, 0);
    savingsLayout->addWidget(new QLabel(QStringLiteral("Tambah Simpanan ")));
    savingsLayout->addWidget(cSimpanan2);
    savingsLayout->addWidget(btnBayarSimpanan);
    savingsLayout->addWidget(cGTSimpan);
    // showSplit still writes to cSimpanan2 and cGTSimpan, so the fields have to exist although the
    // row is hidden.
    savingsRow->hide();
    payForm->addRow(savingsRow);
    middle->addLayout(payForm, 1);

    auto *meansBox = new QGroupBox(QStringLiteral("ALAT BAYAR"));
    auto *meansLayout = new QVBoxLayout(meansBox);
    edtCari2 = named(new TSadrimoEdit, "edtCari2");
    // Row i shows m_means.at(i). paymentMeans, editMeans and H1Click use the row number as the
    // index, so the grid must not be sorted or filtered on its own.
    grd1 = named(new QTableWidget(0, 2), "grd1");
    grd1->setHorizontalHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Alat Bayar")});
    grd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd1->setSelectionMode(QAbstractItemView::SingleSelection);
    grd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd1->verticalHeader()->hide();
    grd1->horizontalHeader()->setStretchLastSection(true);
    meansLayout->addWidget(edtCari2);
    meansLayout->addWidget(grd1);
    middle->addWidget(meansBox, 1);
    top->addLayout(middle);

    auto *memberValues = new QGroupBox(QStringLiteral("SALDO MEMBER"));
    auto *valuesGrid = new QGridLayout(memberValues);
    cSimpanan = amountEdit("cSimpanan", true);
    cPoinNota = amountEdit("cPoinNota", true);
    cPoinNota1 = amountEdit("cPoinNota1", true);
    cPoinbarang = amountEdit("cPoinbarang", true);
    cPoinbarang1 = amountEdit("cPoinbarang1", true);
    cTotalPointRp = amountEdit("cTotalPointRp", true);
    valuesGrid->addWidget(new QLabel(QStringLiteral("Simpanan")), 0, 0);
    valuesGrid->addWidget(cSimpanan, 0, 2);
    valuesGrid->addWidget(new QLabel(QStringLiteral("Poin Nota")), 1, 0);
    valuesGrid->addWidget(cPoinNota, 1, 1);
    valuesGrid->addWidget(cPoinNota1, 1, 2);
    valuesGrid->addWidget(new QLabel(QStringLiteral("Poin Barang")), 2, 0);
    valuesGrid->addWidget(cPoinbarang, 2, 1);
    valuesGrid->addWidget(cPoinbarang1, 2, 2);
    valuesGrid->addWidget(new QLabel(QStringLiteral("Total Rupiah")), 3, 0);
    valuesGrid->addWidget(cTotalPointRp, 3, 2);
    dxButton1 = named(new QPushButton(QStringLiteral("Mutasi Poin ke Saldo Dompet")), "dxButton1");
    valuesGrid->addWidget(dxButton1, 4, 0, 1, 3);

    auto *walletBox = new QGroupBox(QStringLiteral("DOMPET MEMBER"));
    auto *walletGrid = new QGridLayout(walletBox);
    auto *rg4 = named(new QGroupBox, "rg4");
    auto *rg4Row = new QHBoxLayout(rg4);
    rg4Lain = named(new QRadioButton(QStringLiteral("Alat Bayar Lainnya")), "rg4Lain");
    rg4Dompet = named(new QRadioButton(QStringLiteral("Potong Saldo Dompet")), "rg4Dompet");
    rg4Lain->setChecked(true);
    rg4Row->addWidget(rg4Lain);
    rg4Row->addWidget(rg4Dompet);
    cDompet = amountEdit("cDompet", true);
    cDompetSaldoSisa = amountEdit("cDompetSaldoSisa", true);
    btn2 = named(new QPushButton(QStringLiteral("DOMPET MEMBER")), "btn2");
    walletGrid->addWidget(rg4, 0, 0, 1, 2);
    walletGrid->addWidget(cDompet, 1, 0);
    walletGrid->addWidget(btn2, 1, 1);
    walletGrid->addWidget(cDompetSaldoSisa, 2, 0);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(memberValues, 1);
    bottom->addWidget(walletBox, 1);
    top->addLayout(bottom);

    btnSimpan = named(new QPushButton(QStringLiteral("SIMPAN PENJUALAN")), "btnSimpan");
    // Stays off until edtCari2Change finds at least one payment means.
    btnSimpan->setEnabled(false);
    top->addWidget(btnSimpan);

    connect(edtCari, &QLineEdit::textChanged, this, &TfrmMember::edtCariChange);
    // cGrandTotal and cGTSimpan are read-only and written by showSplit, whose m_showing flag makes
    // the handler return at once. Typing in edtBayar1 is what gets through.
    for (TSadrimoCurrencyEdit *e : {cGrandTotal, edtBayar1, cGTSimpan})
        connect(e, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmMember::edtBayar1Change);
    connect(cNonTunai, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmMember::cNonTunaiChange);
    connect(cUangByr, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmMember::cUangByrChange);
    connect(cSimpanan2, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmMember::cSimpanan2Change);
    connect(edtCari2, &QLineEdit::textChanged, this, &TfrmMember::edtCari2Change);
    connect(edtNoKartu, &QLineEdit::textChanged, this, &TfrmMember::edtNoKartuChange);
    // Another row means another payment means, which the document has to carry before the sale is
    // saved.
    connect(grd1, &QTableWidget::currentCellChanged, this, [this] { pushToDocument(); });
    // clicked fires for the user's choice and not for setChecked, so the constructor and showSplit
    // can set these buttons without running the handlers.
    for (QRadioButton *b : {rgTunai, rgKredit, rgKonsinyasi})
        connect(b, &QRadioButton::clicked, this, &TfrmMember::rg1Click);
    for (QRadioButton *b : {rg4Lain, rg4Dompet})
        connect(b, &QRadioButton::clicked, this, &TfrmMember::rg4Click);
    connect(btn2, &QPushButton::clicked, this, &TfrmMember::btn2Click);
    connect(btnBayarSimpanan, &QPushButton::clicked, this, &TfrmMember::btnBayarSimpananClick);
    connect(dxButton1, &QPushButton::clicked, this, &TfrmMember::dxButton1Click);
    connect(btnSimpan, &QPushButton::clicked, this, &TfrmMember::btnSimpanClick);
    connect(btnCariPelanggan, &QPushButton::clicked, this, &TfrmMember::btnCariPelangganClick);
    QMenu *menu = ui::popupMenu(this, grd1, "pmBank");
    connect(ui::menuItem(menu, "T1", QStringLiteral("Tambah")), &QAction::triggered, this, &TfrmMember::T1Click);
    connect(ui::menuItem(menu, "E1", QStringLiteral("Edit")), &QAction::triggered, this, &TfrmMember::E1Click);
    connect(ui::menuItem(menu, "H1", QStringLiteral("Hapus")), &QAction::triggered, this, &TfrmMember::H1Click);
    connect(ui::menuItem(menu, "R1", QStringLiteral("Refresh")), &QAction::triggered, this, &TfrmMember::R1Click);
    // The split has to know which kind of amount is being entered before the first digit arrives,
    // so the focus is watched as well as the value.
    for (QWidget *w : {static_cast<QWidget *>(edtBayar1), static_cast<QWidget *>(cUangByr),
                       static_cast<QWidget *>(cNonTunai)})
        w->installEventFilter(this);
    dxButton1->setEnabled(false);
}

// Called from the constructor rather than on showing. The means are loaded first, which already
// pushes once while the split has no total; the push after start() replaces that with the real
// amounts. The focus goes to the list so a means can be picked straight away.
void TfrmMember::FormShow()
{
    edtCari2Change();
    m_split.start(m_doc.amounts().values().amountDue);
    showSplit();
    pushToDocument();
    grd1->setFocus();
}

// Empty when no row is current or the row lies beyond m_means. The second case matters while
// edtCari2Change refills the grid: m_means may already hold 2 entries while the current row is
// still 3.
QString TfrmMember::paymentMeans() const
{
    const int row = grd1->currentRow();
    return row >= 0 && row < m_means.size() ? m_means.at(row).bank : QString();
}

bool TfrmMember::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Either cash field switches the split to cash entry, which can change the amounts, so the
        // fields and the document are refreshed. For cNonTunai only the split is told; its fields
        // follow once a value is typed.
        if (watched == edtBayar1 || watched == cUangByr) {
            edtBayar1->setColor(CashColour);
            m_split.enterCash();
            showSplit();
            pushToDocument();
        } else if (watched == cNonTunai) {
            m_split.enterNonCash();
        }
    } else if (event->type() == QEvent::FocusOut && watched == edtBayar1) {
        edtBayar1->setColor(Qt::white);
    }
    // The event is passed on in every case, so the fields keep their normal focus behaviour.
    return QDialog::eventFilter(watched, event);
}

void TfrmMember::keyPressEvent(QKeyEvent *event)
{
    // F3 closes the dialog as it opened it, Esc as any dialog.
    if (event->key() == Qt::Key_F3) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Writes the whole split back to the fields. The flag is needed because setValue emits
// valueChanged: after a cash entry, writing cNonTunai would otherwise run cNonTunaiChange and feed
// the computed amount back as if typed. The flag does not nest: the call ends by clearing it, so
// it must not be made inside another section that relies on m_showing.
void TfrmMember::showSplit()
{
    m_showing = true;
    cGrandTotal->setValue(m_split.total());
    edtBayar1->setValue(m_split.cash());
    cNonTunai->setValue(m_split.nonCash());
    cUangByr->setValue(m_split.handedOver());
    cUangSisa->setValue(m_split.handedChange());
    cSimpanan2->setValue(m_split.extraSavings());
    cGTSimpan->setValue(m_split.totalWithSavings());
    cDompetSaldoSisa->setValue(m_split.walletLeft());
    rg4Dompet->setChecked(m_split.source() == payment::Split::Source::Wallet);
    rg4Lain->setChecked(m_split.source() == payment::Split::Source::OtherMeans);
    m_showing = false;
}

// These fields have no change handlers, so no m_showing guard is needed. Point counts go through
// Money only because the fields take amounts; the rupiah worth of the points stands in the field
// next to each.
void TfrmMember::showMember()
{
    pnl2->setText(m_member.nama);
    cSimpanan->setValue(m_member.simpanan);
    cPoinNota->setValue(Money::fromRupiah(m_member.poinNota));
    cPoinNota1->setValue(m_member.poinNotaRp);
    cPoinbarang->setValue(Money::fromRupiah(m_member.poinBarang));
    cPoinbarang1->setValue(m_member.poinBarangRp);
    cTotalPointRp->setValue(m_member.pointsTotalRp());
    cDompet->setValue(m_member.saldo);
    dxButton1->setEnabled(m_member.canMovePoints());
}

// The cashier's paid amount, non-cash part, payment means, card number and the split its
// receipt prints follow the dialog.
void TfrmMember::pushToDocument()
{
    // Without a selected means the payment is recorded as "UANG". The same text goes to
    // setPaymentMeans and to recorded(), so the means and the split in the document agree.
    const QString means = paymentMeans().isEmpty() ? QStringLiteral("UANG") : paymentMeans();
    m_split.applyTo(m_doc);
    m_doc.setPaymentMeans(means, edtNoKartu->text());
    m_doc.setPaymentSplit(m_split.recorded(means));
}

// Finds the field by the object name given in build, so renaming a widget there breaks the link to
// the names a refusal carries. An unknown name is ignored.
void TfrmMember::focusField(const QString &name)
{
    if (auto *w = findChild<QWidget *>(name))
        w->setFocus();
}

// Runs on every change of the code, so a half-typed code is looked up too. A code that is not
// found also replaces m_member and puts the basket back on the Umum price level. dxButton1Click
// calls it to read the balances again.
void TfrmMember::edtCariChange()
{
    m_member = wallet::findByCode(m_dm, edtCari->text());
    // The member becomes the cashier's customer at once, priced at the member level.
    m_doc.setParty(m_member.idpembeli);
    m_doc.basket().setPriceLevel(m_member.found ? PriceLevel::Grosir : PriceLevel::Umum);
    showMember();
}

// The total goes into the split before the cash, so the cash is weighed against the total on
// display. While showSplit is writing, the handler does nothing.
void TfrmMember::edtBayar1Change()
{
    if (m_showing)
        return;
    m_split.setTotal(cGrandTotal->value());
    m_split.setCash(edtBayar1->value());
    showSplit();
    pushToDocument();
}

// Follows the same path as the other amount fields: the typed value goes into the split, the
// split's results go back to all fields, and then the document is updated. Pushing before the
// split has the value would leave the document one entry behind.
void TfrmMember::cNonTunaiChange()
{
    if (m_showing)
        return;
    m_split.setNonCash(cNonTunai->value());
    showSplit();
    pushToDocument();
}

void TfrmMember::cUangByrChange()
{
    if (m_showing)
        return;
    m_split.setHandedOver(cUangByr->value());
    showSplit();
    pushToDocument();
}

void TfrmMember::cSimpanan2Change()
{
    if (m_showing)
        return;
    m_split.setExtraSavings(cSimpanan2->value());
    showSplit();
    pushToDocument();
}

// Puts the computed savings into the split directly. showSplit writes cSimpanan2 under the guard,
// so cSimpanan2Change will not push and it has to be done here.
void TfrmMember::btnBayarSimpananClick()
{
    m_split.setExtraSavings(payment::savingsToNextThousand(m_split.total()));
    showSplit();
    pushToDocument();
}

// m_means is replaced before the grid, as the signals sent while the rows change read it through
// paymentMeans. setItem takes ownership of the new item and deletes the one it replaces.
void TfrmMember::edtCari2Change()
{
    m_means = payment::findMeans(m_dm, edtCari2->text());
    grd1->setRowCount(int(m_means.size()));
    for (int i = 0; i < m_means.size(); ++i) {
        grd1->setItem(i, 0, new QTableWidgetItem(m_means.at(i).kdbank));
        grd1->setItem(i, 1, new QTableWidgetItem(m_means.at(i).bank));
    }
    // Selecting the cell that is already current emits no signal, although row 0 may now be a
    // different means. The explicit push at the end covers that case, and the empty list too.
    if (!m_means.isEmpty())
        grd1->setCurrentCell(0, 0);
    btnSimpan->setEnabled(!m_means.isEmpty());
    pushToDocument();
}

void TfrmMember::edtNoKartuChange() { pushToDocument(); }

void TfrmMember::rg1Click()
{
    const SaleType type = rgTunai->isChecked() ? SaleType::Tunai : rgKredit->isChecked() ? SaleType::Kredit
                                                                                        : SaleType::Konsinyasi;
    m_doc.setSaleType(type);
}

// Switches between the wallet and the other means. The search text decides which means are listed,
// and the selected row then becomes the means recorded in the document.
void TfrmMember::rg4Click()
{
    const bool wallet = rg4Dompet->isChecked();
    m_showing = true;
    edtCari2->setText(wallet ? QStringLiteral("saldo") : QString());
    m_showing = false;
    // setText emits nothing when the text stays the same, so the list is read explicitly.
    edtCari2Change();
    m_split.choose(wallet ? payment::Split::Source::Wallet : payment::Split::Source::OtherMeans);
    showSplit();
    pushToDocument();
    // Replaces the state edtCari2Change has just set: after a choice the button follows the total
    // and not the number of means found.
    btnSimpan->setEnabled(!m_split.total().isZero());
}

// Pays from the wallet with a balance read at this moment. payFromWallet may switch the source by
// itself, hence the comparison with the source before the call.
void TfrmMember::btn2Click()
{
    m_member.saldo = wallet::balance(m_dm, m_member.idpembeli);
    cDompet->setValue(m_member.saldo);
    const payment::Split::Source before = m_split.source();
    m_split.payFromWallet(m_member.saldo);
    if (m_split.source() != before) {
        // The choice changed: its own rule runs, then the wallet's share stays as paid.
        const Money nonCash = m_split.nonCash();
        // rg4Click reads the choice from the buttons, and showSplit has not run since the source
        // changed, so they have to be set by hand first.
        rg4Dompet->setChecked(m_split.source() == payment::Split::Source::Wallet);
        rg4Lain->setChecked(m_split.source() == payment::Split::Source::OtherMeans);
        rg4Click();
        // Repeats what a user's entry does, focus first and then the value, to put back the amount
        // kept above after the new choice was applied. payFromWallet then runs again on that
        // state.
        m_split.enterNonCash();
        m_split.setNonCash(nonCash);
        m_split.payFromWallet(m_member.saldo);
    }
    showSplit();
    pushToDocument();
}

// Moves the member's points into the wallet after a confirmation. With no points worth moving it
// says so and returns the focus to the code field.
void TfrmMember::dxButton1Click()
{
    if (m_member.pointsTotalRp().isZero()) {
        seams::info(QStringLiteral("Tidak Ada Saldo\rTidak Bisa DiMutasi"), QStringLiteral("Informasi"));
        edtCari->setFocus();
        return;
    }
    if (!seams::confirm(QStringLiteral("Yakin Ingin Memindahkan Saldo"), QStringLiteral("Informasi")))
        return;
    const SaveResult r = wallet::movePointsToWallet(m_dm, m_session, m_member.idpembeli);
    ui::showSave(this, r, QStringLiteral("Data gagal diSimpan !"));
    // Read again after success and failure alike, so the points and the balance on display are the
    // stored ones. The lookup goes by the code in edtCari.
    edtCariChange();
}

// The order matters: check, push to the document, save, and only on success clear the dialog and
// announce the sale.
void TfrmMember::btnSimpanClick()
{
    // The balance is read anew, since the one in cDompet dates from the last lookup and may have
    // changed.
    const Money balance = wallet::balance(m_dm, m_member.idpembeli);
    const std::optional<payment::Refusal> refused =
        m_split.checkSave(m_doc.amounts().saleType(), m_doc.amounts().values().grandTotal, balance);
    if (refused) {
        // The fields are redrawn from the split before the message, and the focus moves to the
        // field named in the refusal after it.
        showSplit();
        seams::messages().show(refused->text, refused->caption, refused->icon);
        focusField(refused->field);
        return;
    }
    // saveSale works on the document, so the split, means and card number have to be in it by now.
    pushToDocument();
    // A copy, so the wallet payment of this sale does not stay in m_options.
    salesave::Options options = m_options;
    if (m_split.source() == payment::Split::Source::Wallet)
        options.wallet = salesave::WalletPayment{m_doc.header().idpembeli, m_split.nonCash(), m_split.cash(),
                                                 m_split.handedOver(), m_split.handedChange()};
    const salesave::Result result = salesave::saveSale(m_dm, m_session, m_doc, options);
    // Another workstation stored the number first: the sale takes the next one, which the
    // till shows when the dialog closes.
    if (!result.nextNumber.isEmpty())
        m_doc.setStored(0, result.nextNumber);
    // After a failed save the split and the button are left as they are, so the cashier can try
    // again.
    if (!ui::showSave(this, result.save, m_doc.kind().failedText))
        return;
    // The disabled button keeps a second click from storing the sale again. The total is cleared
    // in the split and the fields only: with no pushToDocument here, the document still holds the
    // saved amounts when saleSaved is emitted.
    btnSimpan->setEnabled(false);
    m_split.setTotal(Money());
    showSplit();
    cDompet->setValue(wallet::balance(m_dm, m_member.idpembeli));
    Q_EMIT saleSaved(result);
}

// Only sets the code; the change of edtCari then loads the member through edtCariChange.
// Cancelling, or a record without a code, keeps the present customer.
void TfrmMember::btnCariPelangganClick()
{
    TfrmCari search(this);
    search.SearchKind = QStringLiteral("Pembeli");
    if (search.exec() != QDialog::Accepted)
        return;
    const QString code = search.currentRecord().value(QStringLiteral("kode")).toString();
    if (!code.isEmpty())
        edtCari->setText(code);
}

void TfrmMember::editMeans(bool add)
{
    const int row = grd1->currentRow();
    // Editing needs a valid row, while adding works with an empty list.
    if (!add && (row < 0 || row >= m_means.size()))
        return;
    TfrmTambahMasterDivisi2 dialog(this);
    dialog.Mode = add ? QStringLiteral("Tambah") : QStringLiteral("Edit");
    dialog.OpenedFrom = QStringLiteral("Master");
    dialog.setWindowTitle(add ? QStringLiteral("Tambah Alat Pembayaran") : QStringLiteral("Edit Alat Pembayaran"));
    if (!add) {
        // This reference is good only until exec(): a relist replaces m_means while the dialog is
        // open. The values are therefore handed to the dialog within this block.
        const payment::Means &m = m_means.at(row);
        dialog.RecordId = QString::number(m.idbank);
        dialog.OldCode = m.kdbank;
        dialog.edtKode->setText(m.kdbank);
        dialog.edtNama->setText(m.bank);
    }
    // A stored means shows in the list at once.
    connect(&dialog, &TfrmTambahMasterKodeNama::relistRequested, this, [this] { edtCari2Change(); });
    dialog.exec();
}

void TfrmMember::T1Click() { editMeans(true); }

void TfrmMember::E1Click() { editMeans(false); }

void TfrmMember::H1Click()
{
    const int row = grd1->currentRow();
    if (row < 0 || row >= m_means.size())
        return;
    // A copy, so the question and the delete concern the same means even if m_means is replaced in
    // between.
    const payment::Means m = m_means.at(row);
    if (!seams::confirm(payment::deleteMeansQuestion(m), QStringLiteral("Peringatan")))
        return;
    // A means deleted meanwhile elsewhere is told gone; either way the list shows what is stored.
    ui::showSave(this, payment::deleteMeans(m_dm, m_session, m), QStringLiteral("Data gagal dihapus !"));
    R1Click();
}

// Clears the search and reads the list again. The explicit call is needed when the search was
// already empty, because clear() then emits no change.
void TfrmMember::R1Click()
{
    const ui::WaitCursor wait;
    m_showing = true;
    edtCari2->clear();
    m_showing = false;
    edtCari2Change();
}
