/*
 * Lets the user enter or correct one deposit into, or withdrawal from, a savings account; a shared
 * window does the work for both, and m_kind picks captions, widget names and the closing option. A
 * change of the savings number runs a lookup that stores the account in m_view and fills the
 * member boxes, balances and recent transactions from it. Changes of amount, fee or fee choice
 * recompute the total, the large display and the journal memo. Saving packs the inputs into a
 * Movement for saveMovement; a new entry then resets for the next one, while an edit keeps its
 * inputs.
 */
#include "cooperative/ui/frmtambahsetoran.h"

#include "cooperative/ui/frmcarianggota.h"

#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/ui/windowcontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>

using namespace coop::savings;
using namespace coopui;

// Signals are connected after the widgets are built and filled, so construction itself triggers no
// lookup or recalculation through them. chk1 is created only for a withdrawal, which is why code
// shared by both kinds tests it for null.
SavingsMovementDialog::SavingsMovementDialog(Kind kind, QWidget *parent)
    : CoopEntryDialog(kind == Kind::Withdrawal ? QStringLiteral("Pengambilan Simpanan :: ") : QStringLiteral("Setoran Simpanan :: "),
                      parent),
      m_kind(kind)
{
    const bool out = kind == Kind::Withdrawal;
    setWindowTitle(out ? QStringLiteral("Pengambilan Simpanan") : QStringLiteral("Setoran Simpanan"));
    auto *columns = new QHBoxLayout(pnl3);
    auto *pages = named<QTabWidget>(pnl3, "PageControl1");
    auto *main = named<QWidget>(pages, "ts1");
    pages->addTab(main, QStringLiteral("Utama"));
    columns->addWidget(pages, 3);
    auto *mainColumns = new QHBoxLayout(main);
    auto *form = new QFormLayout;
    mainColumns->addLayout(form, 1);
    edtSimpanan = named<QLineEdit>(pnl3, "edtSimpanan");
    edtNamaSimpanan = named<QLineEdit>(pnl3, "dblkcbb1");
    edtNamaSimpanan->setReadOnly(true);
    cEdtJumlah = amountBox(pnl3, out ? "cEdtPengambilan" : "cEdtSetoran");
    cEdtAdm = amountBox(pnl3, "cEdtAdm");
    // The amount and its fee are never below zero: the box says so instead of the form putting 0.
    for (TSadrimoCurrencyEdit *b : {cEdtJumlah, cEdtAdm})
        b->setNegativeRefused(true);
    cEdtTotal = amountBox(pnl3, "cEdtTotal");
    cEdtTotal->setReadOnly(true);
    cEdtSaldo = amountBox(pnl3, "cEdtSaldo");
    cEdtSaldo->setReadOnly(true);
    cSaldo = amountBox(pnl3, "cSaldo");
    cSaldo->setReadOnly(true);
    pnlDisplay = named<QLabel>(pnl3, "pnlDisplay");
    pnlDisplay->setText(QStringLiteral("Rp.0"));
    grd2 = accountsGrid(pnl3);
    form->addRow(QStringLiteral("No Simpanan Satu"), edtSimpanan);
    addMemberBoxes(form, !out);
    form->addRow(QStringLiteral("Nama Simpanan"), edtNamaSimpanan);
    form->addRow(out ? QStringLiteral("Pengambilan") : QStringLiteral("Setoran"), cEdtJumlah);
    form->addRow(QStringLiteral("Administrasi"), cEdtAdm);
    form->addRow(out ? QStringLiteral("Total Pengambilan") : QStringLiteral("Total Setoran"), cEdtTotal);
    addBookingRows(form);
    auto *side = new QVBoxLayout;
    mainColumns->addLayout(side, 1);
    side->addWidget(pnlFoto);
    side->addWidget(pnlDisplay);
    side->addWidget(new QLabel(out ? QStringLiteral("Saldo Semua Simpanan") : QStringLiteral("Semua Saldo Simpanan"), main));
    side->addWidget(grd2);
    auto *total = new QFormLayout;
    total->addRow(QStringLiteral("Total Saldo Simpanan"), cSaldo);
    side->addLayout(total);
    side->addWidget(new QLabel(QStringLiteral("Catatan Jurnal Akuntansi"), main));
    side->addWidget(mmo1);

    auto *lastTen = named<QTabWidget>(pnl3, "PageControl2");
    auto *list = named<QWidget>(lastTen, "ts2");
    lastTen->addTab(list, QStringLiteral("Daftar 10 Transaksi Terakhir"));
    columns->addWidget(lastTen, 2);
    auto *right = new QVBoxLayout(list);
    MDBGrid1 = transactionsGrid(list);
    right->addWidget(MDBGrid1);
    right->addWidget(new QLabel((out ? QStringLiteral("Ket Sandi") : QStringLiteral("Sandi Transaksi"))
                                    + QStringLiteral(" : Setoran : 01, Ambil : 02, Bunga : 03"),
                                list));
    auto *saldo = new QFormLayout;
    saldo->addRow(QStringLiteral("Saldo"), cEdtSaldo);
    right->addLayout(saldo);
    chkSlip = named<QCheckBox>(list, "chkSlip");
    chkSlip->setText(out ? QStringLiteral("Cetak Slip Pengambilan") : QStringLiteral("Cetak Slip Setoran"));
    chkSlip->setChecked(true);
    auto *checks = new QHBoxLayout;
    checks->addWidget(chkSlip);
    if (out) {
        chk1 = named<QCheckBox>(list, "chk1");
        chk1->setText(QStringLiteral("Penutupan Simpanan"));
        checks->addWidget(chk1);
        // Uses clicked, not toggled: clicked comes from the user, so the setChecked(false) calls
        // elsewhere do not bring up the closing question.
        connect(chk1, &QCheckBox::clicked, this, &SavingsMovementDialog::chk1Click);
    }
    right->addLayout(checks);
    right->addWidget(rg1);

    // Despite the slot's name this fires on every change of the text, including setText from
    // edit() and memberChosen(), not when the box loses focus.
    connect(edtSimpanan, &QLineEdit::textChanged, this, &SavingsMovementDialog::edtSimpananExit);
    for (TSadrimoCurrencyEdit *b : {cEdtJumlah, cEdtAdm})
        connect(b, &TSadrimoCurrencyEdit::valueChanged, this, &SavingsMovementDialog::amountsChanged);
    connect(rb1, &QRadioButton::toggled, this, &SavingsMovementDialog::amountsChanged);
    // Fits the narrowest till screen (1024 x 768) too.
    resize(1000, 640);
}

void SavingsMovementDialog::showEvent(QShowEvent *event)
{
    CoopEntryDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    (isEditMode() ? static_cast<QWidget *>(cEdtJumlah) : edtSimpanan)->setFocus();
}

// Loads a stored movement for correction. Returns false, with the window untouched, when the row
// does not exist or belongs to the other kind.
bool SavingsMovementDialog::edit(qint64 idtransaksi)
{
    const StoredMovement s = storedMovement(*ui::contextOf(this).dm, idtransaksi);
    if (!s.found || s.kind != m_kind)
        return false;
    // Must come before the number is set: setText runs the lookup at once, and in edit mode that
    // lookup skips the posted check and leaves the amount alone.
    Mode = QStringLiteral("Edit");
    m_editRow = idtransaksi;
    setWindowTitle(m_kind == Kind::Withdrawal ? QStringLiteral("Edit Pengambilan") : QStringLiteral("Edit Setoran"));
    edtSimpanan->setText(s.number);
    // The number and member boxes are locked so a correction stays on the account it was booked
    // to.
    edtSimpanan->setReadOnly(true);
    for (QLineEdit *b : std::as_const(memberBoxes))
        b->setReadOnly(true);
    dtpc->setDate(s.tanggal);
    (s.choice == Fee::Minus ? rb1 : rb2)->setChecked(true);
    cEdtAdm->setValue(s.fee);
    cEdtJumlah->setValue(s.amount);
    return true;
}

CoopMemberSearch *SavingsMovementDialog::memberSearch()
{
    auto *search = new TfrmCari3(this);
    search->SearchMode = QStringLiteral("Simpan");
    search->CardTitle = QStringLiteral("No Simpanan");
    return search;
}

void SavingsMovementDialog::memberChosen(const QSqlRecord &row)
{
    fillMemberBoxes(row);
    // This starts the lookup, which writes the member boxes again from the account. QLineEdit
    // signals only a real change, so picking the number already shown does not repeat it.
    edtSimpanan->setText(row.value(QStringLiteral("nomerkartu")).toString());
}

// Runs for partly typed numbers too, so an unknown number is normal: the boxes are overwritten
// with the result first, then the method returns without a message. Also called directly after a
// save to refresh the balances.
void SavingsMovementDialog::edtSimpananExit()
{
    const AppContext ctx = ui::contextOf(this);
    m_view = account(*ctx.dm, edtSimpanan->text());
    const MemberInfo member = memberByCode(*ctx.dm, m_view.memberCode);
    // The order must match memberBoxes, which may hold at most seven boxes because values.at(i)
    // has nothing past index 6.
    const QStringList values{m_view.memberCode, m_view.memberName, m_view.address, m_view.job,
                             member.sim,        member.ktp,        member.nopegawai};
    for (int i = 0; i < memberBoxes.size(); ++i)
        memberBoxes.at(i)->setText(values.at(i));
    edtNamaSimpanan->setText(m_view.typeName);
    cEdtSaldo->setValue(m_view.balance);
    cSaldo->setValue(m_view.memberTotal);
    fillTransactions(MDBGrid1, m_view.lastTen);
    fillAccounts(grd2, m_view.accounts);
    // The pictures are the last step of a lookup that goes through.
    pnlFoto->showMember(0);
    if (!m_view.found)
        return;
    // A new entry is refused while lastPosted is false: saving is disabled, and the return leaves
    // the amount as it was and no member picture loaded.
    if (!isEditMode()) {
        btnSimpan->setEnabled(m_view.lastPosted);
        if (!m_view.lastPosted) {
            seams::info(notPostedText(), QStringLiteral("Pesan"));
            return;
        }
        // For a withdrawal the lookup sets the amount: with closing ticked and a balance of
        // 150,000 it becomes 150,000, otherwise zero. An amount typed before the number is
        // therefore lost.
        if (chk1)
            cEdtJumlah->setValue(chk1->isChecked() ? m_view.balance : Money());
    }
    pnlFoto->showMember(m_view.memberId);
}

// Ticking asks for confirmation and proposes the whole balance; declining zeroes the amount and
// removes the tick. Unticking leaves the amount as it stands.
void SavingsMovementDialog::chk1Click()
{
    if (chk1->isChecked()) {
        if (seams::confirm(QStringLiteral("Apakah anda yakin menutup simpanan"), QStringLiteral("Peringatan"))) {
            cEdtJumlah->setValue(m_view.balance);
        } else {
            cEdtJumlah->setValue(Money());
            chk1->setChecked(false);
        }
    }
    // Called explicitly because the memo depends on the tick as well, and that can change while
    // the amount does not.
    amountsChanged();
}

void SavingsMovementDialog::amountsChanged()
{
    // Negative values are put back to zero before calculating. Should setValue signal again, the
    // nested run finds no negative value in that box, so the recursion ends.
    for (TSadrimoCurrencyEdit *b : {cEdtJumlah, cEdtAdm})
        if (b->value() < Money())
            b->setValue(Money());
    const Amounts a = amounts(m_kind, moneyOf(cEdtJumlah), moneyOf(cEdtAdm), feeChoice());
    cEdtTotal->setValue(a.total);
    pnlDisplay->setText(a.total.isZero() ? QString() : currencyText(a.total) + QLatin1Char(' '));
    const bool closing = chk1 && chk1->isChecked();
    setMemo(memoText(m_kind, moneyOf(cEdtJumlah), moneyOf(cEdtAdm), feeChoice(), closing), closing);
}

void SavingsMovementDialog::btnSimpanClick()
{
    Movement m;
    m.kind = m_kind;
    m.context = postingContext();
    m.number = edtSimpanan->text().trimmed();
    m.amount = moneyOf(cEdtJumlah);
    m.fee = moneyOf(cEdtAdm);
    m.choice = feeChoice();
    m.closing = chk1 && chk1->isChecked();
    m.tanggal = dtpc->date();
    m.jam = seams::clock().time();
    m.periodEnd = periodEnd();
    m.memo = memo();
    m.cashAccount = dblkcbb2->currentData().toInt();
    // Carries the row chosen by edit(), so the save knows which movement it corrects.
    m.replaces = m_editRow;
    const AppContext ctx = ui::contextOf(this);
    m.operatorId = ctx.session.operatorId;
    const Saved s = saveMovement(*ctx.dm, m);
    // A failed save returns here with all inputs kept, so the user can correct them and try again.
    if (!s.save.ok()) {
        showSaved(s.save);
        return;
    }
    // Printed before the reset below, since the lookup replaces m_view. When the account is closed
    // the slip shows s.before instead of the entered amount.
    if (chkSlip->isChecked())
        printReceipt(m_kind, s, m_view.typeName, m.closing ? s.before : m.amount, m.fee);
    showSavedNotice();
    if (!showSaved(s.save) || isEditMode())
        return;
    cEdtJumlah->setValue(Money());
    cEdtAdm->setValue(Money());
    // Must be cleared before the lookup, which would otherwise propose the balance as the next
    // withdrawal.
    if (chk1)
        chk1->setChecked(false);
    // Called by hand because the number has not changed, so textChanged would not refresh the
    // balance and the last transactions.
    edtSimpananExit();
    // Has to follow the lookup, which sets this button from lastPosted. It stops the same entry
    // from being saved twice; the clear button or a lookup of another posted account enables it
    // again.
    btnSimpan->setEnabled(false);
    btnBatal->setText(QStringLiteral("Clear Layar"));
}

// In edit mode the base class handles cancelling. For a new entry the button empties the form and
// keeps the window open, whichever caption it shows.
void SavingsMovementDialog::btnBatalClick()
{
    if (isEditMode()) {
        TfrmTambahMaster::btnBatalClick();
        return;
    }
    edtSimpanan->clear();
    cEdtJumlah->setValue(Money());
    cEdtAdm->setValue(Money());
    btnSimpan->setEnabled(true);
    btnBatal->setText(QStringLiteral("&Batal"));
    // Only the first search button stays usable after clearing.
    for (int b = 0; b < searchButtons.size(); ++b)
        searchButtons.at(b)->setEnabled(b == 0);
    edit1->setFocus();
}

TfrmTambahSetoran::TfrmTambahSetoran(QWidget *parent) : SavingsMovementDialog(Kind::Deposit, parent)
{
    setObjectName(QStringLiteral("frmTambahSetoran"));
}

// Passing Kind::Withdrawal is what makes the base constructor create chk1, and with it the whole
// account closing path.
TfrmTambahPengambilan::TfrmTambahPengambilan(QWidget *parent) : SavingsMovementDialog(Kind::Withdrawal, parent)
{
    setObjectName(QStringLiteral("frmTambahPengambilan"));
}
