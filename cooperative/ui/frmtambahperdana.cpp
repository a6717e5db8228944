/*
 * Registers a savings account. Typing a member code sets m_member, which decides the offered
 * types, the list of existing accounts and their total; the chosen type decides the number shown,
 * and the amounts decide total, display and memo. btnSimpanClick gathers all this into one
 * Opening, has it booked, then reads the new account back for the grid. After a save the form is
 * locked until btnBatalClick clears it, while the number left on screen lets the deposit and
 * withdrawal dialogs continue with the same account.
 */
#include "cooperative/ui/frmtambahperdana.h"

#include "cooperative/ui/frmanggotasp.h"
#include "cooperative/ui/frmcarianggota.h"
#include "cooperative/ui/frmtambahsetoran.h"

#include "schema/cooperativeseed.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/windowopeners.h"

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

TfrmTambahPerdana::TfrmTambahPerdana(QWidget *parent) : CoopEntryDialog(QStringLiteral("Pendaftaran Simpanan :: "), parent)
{
    setObjectName(QStringLiteral("frmTambahPerdana"));
    setWindowTitle(QStringLiteral("Pendaftaran Simpanan"));
    auto *columns = new QHBoxLayout(pnl3);
    PageControl1 = named<QTabWidget>(pnl3, "PageControl1");
    ts1 = named<QWidget>(PageControl1, "ts1");
    ts5 = named<QWidget>(PageControl1, "ts5");
    PageControl1->addTab(ts1, QStringLiteral("Utama"));
    PageControl1->addTab(ts5, QStringLiteral("Data KSP"));
    columns->addWidget(PageControl1, 3);

    ConvexBtn5 = named<QPushButton>(pnl3, "ConvexBtn5");
    ConvexBtn5->setText(QStringLiteral("SETORAN"));
    ConvexBtn2 = named<QPushButton>(pnl3, "ConvexBtn2");
    ConvexBtn2->setText(QStringLiteral("AMBIL"));
    dblkcbb1 = named<QComboBox>(pnl3, "dblkcbb1");
    cEdtSetoran = amountBox(pnl3, "cEdtSetoran");
    cEdtAdm = amountBox(pnl3, "cEdtAdm");
    // A deposit and its fee are never below zero: the box says so instead of the form putting 0.
    for (TSadrimoCurrencyEdit *b : {cEdtSetoran, cEdtAdm})
        b->setNegativeRefused(true);
    cEdtTotal = amountBox(pnl3, "cEdtTotal");
    cEdtTotal->setReadOnly(true);
    cSaldo = amountBox(pnl3, "cSaldo");
    cSaldo->setReadOnly(true);
    edtSimpanan = named<QLineEdit>(pnl3, "edtSimpanan");
    edtSimpanan->setReadOnly(true);
    edtSimpanan->setToolTip(QStringLiteral("No Simpanan Automatis"));
    pnlDisplay = named<QLabel>(pnl3, "pnlDisplay");
    pnlDisplay->setText(QStringLiteral("Rp.0"));
    grd2 = accountsGrid(pnl3);

    auto *main = new QHBoxLayout(ts1);
    auto *form = new QFormLayout;
    main->addLayout(form, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ConvexBtn5);
    buttons->addWidget(ConvexBtn2);
    form->addRow(buttons);
    addMemberBoxes(form, true);
    form->addRow(QStringLiteral("Total Saldo Simpanan"), cSaldo);
    form->addRow(QStringLiteral("Nama Simpanan"), dblkcbb1);
    form->addRow(QStringLiteral("Setoran Awal"), cEdtSetoran);
    form->addRow(QStringLiteral("Administrasi"), cEdtAdm);
    form->addRow(QStringLiteral("Total Setoran"), cEdtTotal);
    form->addRow(QStringLiteral("No Simpanan Satu"), edtSimpanan);
    addBookingRows(form);
    auto *side = new QVBoxLayout;
    main->addLayout(side, 1);
    side->addWidget(pnlFoto);
    side->addWidget(pnlDisplay);
    side->addWidget(grd2);
    side->addWidget(new QLabel(QStringLiteral("Catatan Jurnal Akuntansi"), ts1));
    side->addWidget(mmo1);

    PageControl2 = named<QTabWidget>(pnl3, "PageControl2");
    auto *types = named<QWidget>(PageControl2, "ts2");
    PageControl2->addTab(types, QStringLiteral("Jenis Simpanan"));
    columns->addWidget(PageControl2, 2);
    auto *right = new QVBoxLayout(types);
    MDBGrid1 = transactionsGrid(types);
    right->addWidget(MDBGrid1);
    right->addWidget(new QLabel(QStringLiteral("Sandi Transaksi : Setoran : 01, Ambil : 02, Bunga : 03"), types));
    cEdtSaldo = amountBox(types, "cEdtSaldo");
    cEdtSaldo->setReadOnly(true);
    auto *saldo = new QFormLayout;
    saldo->addRow(QStringLiteral("Saldo"), cEdtSaldo);
    right->addLayout(saldo);
    chk1 = named<QCheckBox>(types, "chk1");
    chk1->setText(QStringLiteral("Cetak Slip Simpanan"));
    chk1->setChecked(true);
    right->addWidget(chk1);
    right->addWidget(rg1);
    // Fits the narrowest till screen (1024 x 768) too.
    resize(1000, 640);

    connect(edit1, &QLineEdit::textChanged, this, &TfrmTambahPerdana::edit1Change);
    connect(dblkcbb1, &QComboBox::currentIndexChanged, this, &TfrmTambahPerdana::dblkcbb1Click);
    for (TSadrimoCurrencyEdit *b : {cEdtSetoran, cEdtAdm})
        connect(b, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmTambahPerdana::amountsChanged);
    // toggled is sent when the button goes on and when it goes off, so listening to this one
    // button catches a change in either direction.
    connect(rb1, &QRadioButton::toggled, this, &TfrmTambahPerdana::amountsChanged);
    // The member centre is docked when its page is opened, not with the form. The page is compared
    // by widget, so the order of the tabs may change.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == ts5)
            ts5Show();
    });
    connect(ConvexBtn5, &QPushButton::clicked, this, &TfrmTambahPerdana::ConvexBtn5Click);
    connect(ConvexBtn2, &QPushButton::clicked, this, &TfrmTambahPerdana::ConvexBtn2Click);
}

void TfrmTambahPerdana::showEvent(QShowEvent *event)
{
    CoopEntryDialog::showEvent(event);
    // A window can be shown more than once; the types and the focus are set the first time only,
    // so a later show does not disturb an entry in progress.
    if (m_shown)
        return;
    m_shown = true;
    reloadTypes(true);
    edit1->setFocus();
}

// Refills the type list and selects the former type again if it is still offered; otherwise the
// first entry stays selected, as Qt does when an empty list gets its first item.
void TfrmTambahPerdana::reloadTypes(bool holidayOnly)
{
    const int keep = dblkcbb1->currentData().toInt();
    dblkcbb1->clear();
    // Until a member is chosen only the holiday savings are offered.
    for (const CashChoice &t : openableTypes(*ui::contextOf(this).dm, m_member.status))
        if (!holidayOnly || t.id == cooperativeid::HolidaySavingsType)
            dblkcbb1->addItem(t.name, t.id);
    const int at = dblkcbb1->findData(keep);
    if (at >= 0)
        dblkcbb1->setCurrentIndex(at);
    // Clearing and filling may already have called this slot through currentIndexChanged, at
    // moments when the list was incomplete. The last call settles balance and number for the final
    // selection, also when the list ends up empty.
    dblkcbb1Click();
}

// Runs on every change of the code text, so a half-typed code that matches nobody blanks the other
// boxes again.
void TfrmTambahPerdana::edit1Change()
{
    m_member = memberByCode(*ui::contextOf(this).dm, edit1->text());
    // The order must match memberBoxes from index 1 on: box 1 takes the name, box 2 the address.
    // Box 0 is skipped, and a further member box would need a further value here.
    const QStringList values{m_member.name, m_member.address, m_member.job, m_member.sim, m_member.ktp, m_member.nopegawai};
    for (int i = 1; i < memberBoxes.size(); ++i)
        memberBoxes.at(i)->setText(values.at(i - 1));
    // The search is offered only while the code gives no member.
    searchButtons.at(0)->setEnabled(m_member.id == 0);
    pnlFoto->showMember(m_member.id);
    // Must follow the lookup, because the types are chosen by the status in m_member.
    reloadTypes(false);
}

CoopMemberSearch *TfrmTambahPerdana::memberSearch()
{
    auto *search = new TfrmCariAnggota(this);
    search->SearchMode = QStringLiteral("Pinjam");
    return search;
}

void TfrmTambahPerdana::memberChosen(const QSqlRecord &row)
{
    // The code box looks the member up again, with the rest of the boxes.
    fillMemberBoxes(row);
}

// Refreshes the member's accounts and the proposed number, so it also serves as a refresh after a
// member change and after a save. Without a member it asks for no accounts and the total is zero.
void TfrmTambahPerdana::dblkcbb1Click()
{
    const AppContext ctx = ui::contextOf(this);
    const QList<MemberAccount> accounts = m_member.id > 0 ? memberAccounts(*ctx.dm, m_member.id) : QList<MemberAccount>{};
    Money total;
    for (const MemberAccount &a : accounts)
        total += a.saldo;
    cSaldo->setValue(total);
    fillAccounts(grd2, accounts);
    // In edit mode the account has its number already; it must not be replaced by the next free
    // one.
    if (!isEditMode())
        edtSimpanan->setText(nextAccountNumber(*ctx.dm, dblkcbb1->currentData().toInt()));
}

// Setting a box to zero sends valueChanged and enters this slot again. The nested run finds no
// negative amount and ends, and the outer run then computes the same result.
void TfrmTambahPerdana::amountsChanged()
{
    for (TSadrimoCurrencyEdit *b : {cEdtSetoran, cEdtAdm})
        if (b->value() < Money())
            b->setValue(Money());
    const Money total = amounts(Kind::Opening, moneyOf(cEdtSetoran), moneyOf(cEdtAdm), feeChoice()).total;
    cEdtTotal->setValue(total);
    // A zero total blanks the display.
    pnlDisplay->setText(total.isZero() ? QString() : currencyText(total) + QLatin1Char(' '));
    setMemo(memoText(Kind::Opening, moneyOf(cEdtSetoran), moneyOf(cEdtAdm), feeChoice()));
}

void TfrmTambahPerdana::ts5Show() { TfrmAnggotaSP::dockInto(ts5, 1, edit1); }

void TfrmTambahPerdana::btnSimpanClick()
{
    const AppContext ctx = ui::contextOf(this);
    Opening o;
    o.context = postingContext();
    o.memberId = m_member.id;
    o.memberCode = edit1->text().trimmed();
    o.memberName = Edit2->text().trimmed();
    o.type = dblkcbb1->currentData().toInt();
    o.deposit = moneyOf(cEdtSetoran);
    o.fee = moneyOf(cEdtAdm);
    o.choice = feeChoice();
    o.tanggal = dtpc->date();
    o.jam = seams::clock().time();
    o.periodEnd = periodEnd();
    o.memo = memo();
    o.cashAccount = dblkcbb2->currentData().toInt();
    o.operatorId = ctx.session.operatorId;
    // On failure the method leaves after the message with the entry untouched, so it can be
    // corrected and saved again.
    const Saved s = openAccount(*ctx.dm, o);
    if (!s.save.ok()) {
        showSaved(s.save);
        return;
    }
    edtSimpanan->setText(s.number);
    // The slip takes its amounts from the booked entry, not from the boxes.
    if (chk1->isChecked())
        printReceipt(Kind::Opening, s, dblkcbb1->currentText(), o.deposit, o.fee);
    showSavedNotice();
    showSaved(s.save);
    const AccountView v = account(*ctx.dm, s.number);
    fillTransactions(MDBGrid1, v.lastTen);
    cEdtSaldo->setValue(v.balance);
    // Brings the new account into the list and the total, but also writes the next free number
    // into edtSimpanan. The line after it puts the saved number back, which openMovement hands on.
    dblkcbb1Click();
    edtSimpanan->setText(s.number);
    // A second click would open a second account with the same deposit; btnBatalClick enables the
    // button again.
    btnSimpan->setEnabled(false);
    btnBatal->setText(QStringLiteral("Clear Layar"));
}

void TfrmTambahPerdana::btnBatalClick()
{
    if (isEditMode()) {
        TfrmTambahMaster::btnBatalClick();
        return;
    }
    // Clearing the code box runs edit1Change, which resets m_member along with the types and the
    // photo.
    for (QLineEdit *b : std::as_const(memberBoxes))
        b->clear();
    cEdtSetoran->setValue(Money());
    cEdtAdm->setValue(Money());
    MDBGrid1->setRowCount(0);
    grd2->setRowCount(0);
    btnSimpan->setEnabled(true);
    btnBatal->setText(QStringLiteral("&Batal"));
    edit1->setFocus();
}

// Takes ownership of the dialog: it is set up, run modally and deleted here, so the caller must
// not use it afterwards. The books have to be set before it runs.
void TfrmTambahPerdana::openMovement(SavingsMovementDialog *d)
{
    // The movements opened from here are booked in the opener's own books.
    d->Mode = QStringLiteral("Tambah");
    d->PostingMode = PostingMode;
    d->BalanceMode = BalanceMode;
    d->GlSuffix = GlSuffix;
    // Hands on the number on screen, which after a save is that of the new account.
    d->edtSimpanan->setText(edtSimpanan->text());
    openers::runModal(d);
    delete d;
}

void TfrmTambahPerdana::ConvexBtn5Click() { openMovement(new TfrmTambahSetoran(this)); }

void TfrmTambahPerdana::ConvexBtn2Click() { openMovement(new TfrmTambahPengambilan(this)); }
