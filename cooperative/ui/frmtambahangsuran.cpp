/*
 * Records one payment on a loan and, on a second page, lists and prints installments due per
 * collector. A typed number, an old number or a picked member each end in edtNoKartuChange, which
 * loads m_loan. btn9Click fills m_allocation from the schedule dialog, and totalsChanged redraws
 * the amounts, memo and save button from these two members. Saving therefore needs a loan first,
 * then an allocation for that same loan. On the second page rg1Click queries m_due,
 * collectorPicked narrows it to m_shownDue, and both the grid and the print use m_shownDue.
 */
#include "cooperative/ui/frmtambahangsuran.h"

#include "cooperative/core/savings.h"
#include "cooperative/ui/frmangsuranflex.h"
#include "cooperative/ui/frmcarianggota.h"

#include "ledger/core/journalentry.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/windowopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>

using namespace coopui;
using namespace installmentsui;
namespace inst = coop::installments;

namespace {

QString amount(Money m) { return m.toDisplay(2); }
void setAmount(TSadrimoCurrencyEdit *b, Money m) { b->setValue(m); }

// Stands in the due date box while there is no valid due date, both at construction and after a
// loan without one is loaded.
const QString NoDate = QStringLiteral("dd/mm/yyyy");

} // namespace

// Builds both pages first and connects the signals afterwards, so filling the widgets here does
// not run slots that touch widgets not yet created. The pointers have no initial value in the
// class, so nothing may read them before their line here has run.
TfrmTambahAngsuran::TfrmTambahAngsuran(QWidget *parent)
    : CoopEntryDialog(QStringLiteral("Angsuran :: "), parent)
{
    setObjectName(QStringLiteral("frmTambahAngsuran"));
    setWindowTitle(QStringLiteral("Angsuran"));
    dtpc->setObjectName(QStringLiteral("dtpTanggal2"));
    // The print choice of the savings forms leaves its name to the collectors' list choice.
    rg1->setObjectName(QStringLiteral("rgPrint"));
    QList<QWidget *> pages;
    PageControl1 = addPages({QStringLiteral("Angsuran Per Anggota"), QStringLiteral("Jadwal Angsuran Anggota")}, pages);
    ts1 = pages.at(0);
    ts2 = pages.at(1);

    // Page "Angsuran Per Anggota": member and loan status | installment | amount, journal, cash.
    auto *page = new QVBoxLayout(ts1);
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *memberBox = new QGroupBox(QStringLiteral("Anggota"), ts1);
    auto *memberForm = new QFormLayout(memberBox);
    addMemberBoxes(memberForm, true);
    // Only the code and the name are searched; the rest shows the member found.
    for (int i = 2; i < memberBoxes.size(); ++i) {
        // Boxes from index 2 on are filled only by edtNoKartuChange. slip() relies on index 2
        // being the address and index 3 the occupation.
        memberBoxes.at(i)->setEnabled(false);
        searchButtons.at(i)->hide();
    }
    memberForm->setRowVisible(int(memberBoxes.size()) - 1, false);
    left->addWidget(memberBox);
    auto *statusBox = new QGroupBox(QStringLiteral("Status Pinjaman"), ts1);
    auto *statusForm = new QFormLayout(statusBox);
    edtSisaAngsuran = readOnlyAmount(statusBox, "edtSisaAngsuran");
    edtBunga = readOnlyAmount(statusBox, "edtBunga");
    edtDenda = readOnlyAmount(statusBox, "edtDenda");
    edtSudahBayar = readOnlyAmount(statusBox, "edtSudahBayar");
    statusForm->addRow(QStringLiteral("Sisa Pinjaman"), edtSisaAngsuran);
    statusForm->addRow(QStringLiteral("Bunga Terbayar"), edtBunga);
    statusForm->addRow(QStringLiteral("Denda Terbayar"), edtDenda);
    statusForm->addRow(QStringLiteral("Pokok Terbayar"), edtSudahBayar);
    left->addWidget(statusBox);
    columns->addLayout(left, 1);

    auto *installmentBox = new QGroupBox(QStringLiteral("Angsuran"), ts1);
    auto *form = new QFormLayout(installmentBox);
    edtNoKartu = named<QLineEdit>(installmentBox, "edtNoKartu");
    auto *findLoan = named<QPushButton>(installmentBox, "btn7Loan");
    findLoan->setText(QStringLiteral("Cari NK"));
    auto *loanRow = new QHBoxLayout;
    loanRow->addWidget(edtNoKartu, 1);
    loanRow->addWidget(findLoan);
    edtnolama = named<QLineEdit>(installmentBox, "edtnolama");
    edtTglHarus = named<QLineEdit>(installmentBox, "edtTglHarus");
    edtTglHarus->setReadOnly(true);
    edtTglHarus->setText(NoDate);
    edtAngsuranPokok = readOnlyAmount(installmentBox, "edtAngsuranPokok");
    edtAngsuranBunga = readOnlyAmount(installmentBox, "edtAngsuranBunga");
    edtTotalAngsuran = readOnlyAmount(installmentBox, "edtTotalAngsuran");
    edtDendaRp = amountBox(installmentBox, "edtDendaRp");
    // The penalty is the one amount typed by hand on this form; the other amount boxes are
    // read-only and filled by code.
    edtDendaRp->setNegativeRefused(true);
    edtPembulatan = readOnlyAmount(installmentBox, "edtPembulatan");
    edtselisih = readOnlyAmount(installmentBox, "edtselisih");
    btn9 = named<QPushButton>(installmentBox, "btn9");
    btn9->setText(QStringLiteral("Jadwal Angsuran"));
    btn9->setToolTip(QStringLiteral("Jadwal Angsuran"));
    form->addRow(QStringLiteral("No Pinjaman"), loanRow);
    form->addRow(QStringLiteral("No Pinjaman Lama"), edtnolama);
    form->addRow(QStringLiteral("Tgl Harus Angsur"), edtTglHarus);
    form->addRow(QStringLiteral("Tgl Angsur"), dtpc);
    form->addRow(QStringLiteral("Angsuran Pokok"), edtAngsuranPokok);
    form->addRow(QStringLiteral("Angsuran Bunga"), edtAngsuranBunga);
    form->addRow(QStringLiteral("Total Angsuran"), edtTotalAngsuran);
    form->addRow(QStringLiteral("Denda"), edtDendaRp);
    auto *moneyRow = new QHBoxLayout;
    moneyRow->addWidget(edtPembulatan, 1);
    moneyRow->addWidget(btn9);
    form->addRow(QStringLiteral("Total Setelah Pembulatan"), moneyRow);
    form->addRow(QStringLiteral("Selisih Pembulatan"), edtselisih);
    columns->addWidget(installmentBox, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(pnlFoto);
    pnlDisplay = amountDisplay(ts1);
    mmoDisplay = named<QLabel>(ts1, "mmoDisplay");
    mmoDisplay->setWordWrap(true);
    right->addWidget(pnlDisplay);
    right->addWidget(new QLabel(QStringLiteral("Terbilang"), ts1));
    right->addWidget(mmoDisplay);
    // Hands over the four journal edits to be set. Nothing else in this class creates them, so
    // this must run before the date handler and showJournalNumber use them.
    chk1 = addJournalColumn(right, ts1, QStringLiteral("Catatan"), QStringLiteral("Cetak Slip Angsuran"), edtNomerJV,
                            edtNoBukti, edtPeriode, edtYear);
    right->addStretch();
    columns->addLayout(right, 1);
    page->addLayout(columns);
    grd2 = paymentsGrid(ts1, "grd2");
    grd2->horizontalHeader()->setStretchLastSection(true);
    page->addWidget(grd2, 1);

    // Page "Jadwal Angsuran Anggota".
    auto *duePage = new QHBoxLayout(ts2);
    auto *dueLeft = new QVBoxLayout;
    MDBGrid1 = grid(ts2, "MDBGrid1", {QStringLiteral("Petugas")});
    MDBGrid1->horizontalHeader()->setStretchLastSection(true);
    dueLeft->addWidget(MDBGrid1, 1);
    rgJadwal = named<QComboBox>(ts2, "rg1");
    // The order matters: rg1Click takes index 1 as the overdue list and index 0 as the list for
    // the day.
    rgJadwal->addItems({QStringLiteral("Jadwal Angsuran Hari Ini"), QStringLiteral("Jadwal Angsuran Lewat Jatuh Tempo")});
    dueLeft->addWidget(rgJadwal);
    dxButton3 = named<QPushButton>(ts2, "dxButton3");
    dxButton3->setText(QStringLiteral("Print Jadwal Angsuran"));
    dxButton4 = named<QPushButton>(ts2, "dxButton4");
    dxButton4->setText(QStringLiteral("Print Nota Angsuran"));
    dueLeft->addWidget(dxButton3);
    dueLeft->addWidget(dxButton4);
    duePage->addLayout(dueLeft, 1);
    // The twelve columns must keep the order in which showDue writes its values.
    grd3 = grid(ts2, "grd3",
                {QStringLiteral("No Pinjaman"), QStringLiteral("Nama"), QStringLiteral("Angsuran ke"), QStringLiteral("Tgl Angsur"),
                 QStringLiteral("Plafon"), QStringLiteral("Angsuran Pokok"), QStringLiteral("Sisa Pokok"), QStringLiteral("Bunga Rp"),
                 QStringLiteral("Total Angsuran"), QStringLiteral("Total Pembulatan"), QStringLiteral("Petugas"),
                 QStringLiteral("Status")});
    duePage->addWidget(grd3, 4);

    tightenForms(ts1);
    resize(1000, 660);

    connect(edtNoKartu, &QLineEdit::textChanged, this, &TfrmTambahAngsuran::edtNoKartuChange);
    connect(edtnolama, &QLineEdit::textChanged, this, &TfrmTambahAngsuran::edtnolamaChange);
    connect(findLoan, &QPushButton::clicked, this, [this] { findMember(0); });
    connect(edtDendaRp, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmTambahAngsuran::totalsChanged);
    // Keeps the period and year in step with the payment date, so 5 March 2024 gives "3" and
    // "2024". The totals are refreshed because the memo text contains that date.
    connect(dtpc, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        edtPeriode->setText(QString::number(d.month()));
        edtYear->setText(QString::number(d.year()));
        totalsChanged();
    });
    connect(btn9, &QPushButton::clicked, this, &TfrmTambahAngsuran::btn9Click);
    // The activated signal also fires when the same entry is chosen again, so picking it once more
    // reloads the list. Setting the index from code does not fire it.
    connect(rgJadwal, &QComboBox::activated, this, &TfrmTambahAngsuran::rg1Click);
    connect(MDBGrid1, &QTableWidget::itemSelectionChanged, this, &TfrmTambahAngsuran::collectorPicked);
    connect(dxButton3, &QPushButton::clicked, this, &TfrmTambahAngsuran::dxButton3Click);
    connect(dxButton4, &QPushButton::clicked, this, &TfrmTambahAngsuran::dxButton4Click);
    // Puts the form into its empty state. There is no allocation yet, so this also disables the
    // save button.
    totalsChanged();
}

void TfrmTambahAngsuran::showEvent(QShowEvent *event)
{
    CoopEntryDialog::showEvent(event);
    // The rest runs on the first show only. Showing the window again later keeps the loan being
    // worked on and the collector list.
    if (m_shown)
        return;
    m_shown = true;
    edtNoKartu->setFocus();
    edtPeriode->setText(QString::number(dtpc->date().month()));
    edtYear->setText(QString::number(dtpc->date().year()));
    showJournalNumber();
    // The collectors, and those members whose collector is missing under their own name.
    const QSignalBlocker block(MDBGrid1);
    // With the table's signals blocked until the end of this function, filling it cannot run
    // collectorPicked.
    MDBGrid1->setRowCount(0);
    QList<inst::Collector> all = inst::collectors(*ui::contextOf(this).dm);
    // The extra entry has id 0, so picking it selects the due rows whose collectorId is 0.
    all << inst::Collector{0, inst::noCollectorName()};
    for (const inst::Collector &c : std::as_const(all)) {
        const int row = MDBGrid1->rowCount();
        MDBGrid1->insertRow(row);
        auto *item = new QTableWidgetItem(c.name);
        // collectorPicked reads this id back and filters by it, so two collectors with the same
        // name stay apart.
        item->setData(Qt::UserRole, c.id);
        MDBGrid1->setItem(row, 0, item);
    }
}

// Shows the next journal number as a preview in both boxes. The number is for display only:
// btnSimpanClick does not pass it to savePayment. It is refreshed on the first show and after each
// successful save.
void TfrmTambahAngsuran::showJournalNumber()
{
    const AppContext ctx = ui::contextOf(this);
    const QString number = ledger::nextJournalNumberPreview(*ctx.dm, ctx.dm->settings().journalPrefix);
    edtNomerJV->setText(number);
    edtNoBukti->setText(number);
}

// Creates the search window with this dialog as its Qt parent, so it is deleted with the dialog at
// the latest. The mode and title make it search by loan number.
CoopMemberSearch *TfrmTambahAngsuran::memberSearch()
{
    auto *search = new TfrmCari3(this);
    search->SearchMode = QStringLiteral("Angsur");
    search->CardTitle = QStringLiteral("No Pinjaman");
    return search;
}

void TfrmTambahAngsuran::memberChosen(const QSqlRecord &row)
{
    // The loan number finds the loan and shows its member again.
    fillMemberBoxes(row);
    // Setting the text runs edtNoKartuChange, which loads the loan. If the number is already in
    // the box, Qt sends no signal and the loaded loan stays. A row without this column gives an
    // empty text.
    edtNoKartu->setText(row.value(QStringLiteral("nomerkartu")).toString());
}

// Clears the allocation and the loan id it belongs to together, because edtNoKartuChange compares
// that id. It does not redraw; its callers reach totalsChanged afterwards through
// edtNoKartuChange.
void TfrmTambahAngsuran::discardAllocation()
{
    m_allocation = {};
    m_allocatedLoan = 0;
}

// Loads the loan for the number in the box and redraws the whole first page. It runs on each
// keystroke, so a half-typed number that finds nothing is a normal case. Save and cancel call it
// directly, because unchanged text sends no signal.
void TfrmTambahAngsuran::edtNoKartuChange()
{
    const AppContext ctx = ui::contextOf(this);
    // Taken before m_loan is overwritten. The member boxes are cleared only when a loan was shown
    // before, so a code or name typed for a search is left alone while no loan is found.
    const bool hadLoan = m_loan.found;
    // An allocation made for loan id 12 survives when the reload gives 12 again, and is dropped
    // when the id differs.
    m_loan = inst::openLoan(*ctx.dm, edtNoKartu->text());
    // Another loan than the one allocated: that allocation no longer applies.
    if (m_allocatedLoan != m_loan.id)
        discardAllocation();
    LoanId = m_loan.id;
    MemberId = m_loan.memberId;
    InstallmentNo = m_loan.installmentNo;
    LastPaymentPosted = m_loan.lastPaymentPosted;
    if (m_loan.found) {
        // The order must match memberBoxes, and there must be at least six boxes, since each value
        // goes to the box with the same index.
        const QStringList values{m_loan.memberCode, m_loan.memberName, m_loan.address, m_loan.occupation, m_loan.sim, m_loan.ktp};
        for (int i = 0; i < values.size(); ++i)
            memberBoxes.at(i)->setText(values.at(i));
        setWindowTitle(m_loan.memberStatus == 1 ? QStringLiteral("Angsuran - Non Anggota") : QStringLiteral("Angsuran - Anggota"));
    } else if (hadLoan) {
        // The member shown belonged to the loan no longer found.
        for (QLineEdit *b : std::as_const(memberBoxes))
            b->clear();
    }
    {
        // Without the blocker this would run edtnolamaChange, which looks up the old number and
        // writes edtNoKartu again while its change is still being handled.
        const QSignalBlocker block(edtnolama);
        edtnolama->setText(m_loan.oldNumber);
    }
    setAmount(edtSudahBayar, m_loan.principalPaid);
    setAmount(edtSisaAngsuran, m_loan.remaining);
    setAmount(edtBunga, m_loan.interestPaid);
    setAmount(edtDenda, m_loan.penaltyPaid);
    fillPayments(grd2, m_loan.history);
    // When the last payment is not yet posted, m_blocked keeps the save button off in
    // totalsChanged, even with an allocation. It must be set before that call below.
    m_blocked = !m_loan.lastPaymentPosted;
    if (m_blocked)
        seams::messages().show(inst::notPostedText(), QStringLiteral("Informasi"), MsgIcon::Information);
    edtTglHarus->setText(m_loan.due.isValid() ? dateText(m_loan.due) : NoDate);
    totalsChanged();
    pnlFoto->showMember(MemberId);
}

// Runs on each keystroke. An old number that is not found leaves the current loan as it is; one
// that is found goes into edtNoKartu, whose change loads the loan.
void TfrmTambahAngsuran::edtnolamaChange()
{
    const QString number = inst::numberOfOldLoan(*ui::contextOf(this).dm, edtnolama->text());
    if (!number.isEmpty())
        edtNoKartu->setText(number);
}

// Recomputes what the form shows from m_loan and m_allocation without reading the database, so it
// can be called after each change. With 100,000 principal and 20,000 interest due the total is
// 120,000, and a remaining loan of 500,000 enters the memo as 400,000. The penalty is not part of
// these sums; it goes to the save and the slip on its own.
void TfrmTambahAngsuran::totalsChanged()
{
    // Before an allocation the form shows what is due; after it, what the allocation pays.
    const bool allocated = !m_allocation.empty();
    const Money principal = allocated ? m_allocation.principal : m_loan.principalDue;
    const Money interest = allocated ? m_allocation.interest : m_loan.interestDue;
    setAmount(edtAngsuranPokok, principal);
    setAmount(edtAngsuranBunga, interest);
    const Money total = principal + interest;
    setAmount(edtTotalAngsuran, total);
    setAmount(edtPembulatan, m_allocation.received);
    setAmount(edtselisih, allocated ? m_allocation.difference : Money());
    // Saving needs both an allocation from the schedule dialog and a last payment that is posted.
    btnSimpan->setEnabled(allocated && !m_blocked);
    // The large display stays empty while the total is zero. Otherwise it shows the money
    // received, which can differ from principal plus interest.
    pnlDisplay->setText(total.isZero() ? QString() : coop::savings::currencyText(m_allocation.received));
    // slip() copies this text as the amount in words, so the label is also a source for the
    // receipt.
    mmoDisplay->setText(Terbilang(m_allocation.received) + QStringLiteral(" Rupiah"));
    if (m_loan.found)
        setMemo(inst::memoText(InstallmentNo, m_loan.remaining - principal, dtpc->date(), m_loan.due));
    else
        setMemo(QString());
}

// Lets the user spread the money over the open rows in a modal dialog. Cancelling it keeps an
// earlier allocation, while accepting replaces it. Nothing is stored in the database until
// btnSimpanClick.
void TfrmTambahAngsuran::btn9Click()
{
    const AppContext ctx = ui::contextOf(this);
    const QDate today = seams::clock().today();
    TfrmAngsuranFlex flex(this);
    // The amount of the earlier allocation is handed in again, so the dialog knows it when opened
    // a second time. Rows are read as of the clock's day, not the payment date on the form.
    flex.fill(inst::openRows(*ctx.dm, m_loan.number, today, m_loan.thresholds), m_loan.history,
              inst::settledRows(*ctx.dm, m_loan.number), m_allocation.received, today);
    if (openers::runModal(&flex) != QDialog::Accepted)
        return;
    m_allocation = flex.result();
    // Ties the allocation to this loan, so that loading another one discards it.
    m_allocatedLoan = m_loan.id;
    totalsChanged();
}

// Collects the receipt data from the form, m_loan and m_allocation. It must run before the
// allocation is discarded and the loan reloaded.
inst::PaymentSlip TfrmTambahAngsuran::slip() const
{
    inst::PaymentSlip s;
    s.tanggal = dtpc->date();
    s.memberCode = edit1->text();
    s.memberName = Edit2->text();
    s.address = memberBoxes.at(2)->text();
    s.job = memberBoxes.at(3)->text();
    s.number = m_loan.number;
    s.installmentNo = InstallmentNo;
    // m_loan still holds the balance from before this payment: 500,000 remaining less 100,000
    // allocated principal prints 400,000.
    s.remainingAfter = m_loan.remaining - m_allocation.principal;
    s.principal = m_allocation.principal;
    s.interest = m_allocation.interest;
    s.rounding = m_allocation.difference;
    s.penalty = moneyOf(edtDendaRp);
    s.words = mmoDisplay->text();
    return s;
}

// Gathers the form into one entry and saves it. On failure the message is shown and the form keeps
// its content, so the user can correct it and try again. On success it prints, then reloads the
// same loan with its new balance.
void TfrmTambahAngsuran::btnSimpanClick()
{
    const AppContext ctx = ui::contextOf(this);
    inst::Entry e;
    // An opener that names no books still receives the money into the shop's books.
    e.context = PostingMode.trimmed().isEmpty() ? journals::menuInstallment() : postingContext();
    e.loanNumber = edtNoKartu->text();
    e.installmentNo = InstallmentNo;
    // The payment date chosen by the user and the clock's current day are passed separately, since
    // they may differ.
    e.tanggal = dtpc->date();
    e.jam = seams::clock().time();
    e.today = seams::clock().today();
    e.penalty = moneyOf(edtDendaRp);
    e.allocation = m_allocation;
    e.memo = memo();
    // With no cash account selected the data is empty and toInt gives 0.
    e.cashAccount = dblkcbb2->currentData().toInt();
    e.operatorId = ctx.session.operatorId;
    const inst::Saved s = inst::savePayment(*ctx.dm, e);
    if (!s.save.ok()) {
        showSaved(s.save);
        return;
    }
    // Taken now, because the steps below empty the allocation and reload the loan.
    const inst::PaymentSlip printed = slip();
    if (chk1->isChecked())
        TfrmPreview::instance()->preview(inst::paymentReceipt(printed));
    showSavedNotice();
    showSaved(s.save);
    // Must come before the reload. The loan id stays the same, so edtNoKartuChange would keep the
    // paid allocation and leave the save button ready for a second payment.
    discardAllocation();
    {
        const QSignalBlocker block(edtDendaRp);
        edtDendaRp->setValue(Money());
    }
    // Called directly because the number in the box has not changed and sends no signal. It brings
    // in the new balance, history and next installment.
    edtNoKartuChange();
    btnBatal->setText(QStringLiteral("Clear Layar"));
    showJournalNumber();
}

void TfrmTambahAngsuran::btnBatalClick()
{
    PageControl1->setCurrentWidget(ts1);
    // Cleared here as well, since edtNoKartuChange clears these boxes only when a loan had been
    // found.
    for (QLineEdit *b : std::as_const(memberBoxes))
        b->clear();
    discardAllocation();
    {
        const QSignalBlocker block(edtDendaRp);
        edtDendaRp->setValue(Money());
    }
    {
        const QSignalBlocker block(edtnolama);
        edtnolama->clear();
    }
    edtNoKartu->clear();
    // Clearing a box that is already empty sends no signal, so this call makes sure the page is
    // reset in that case too.
    edtNoKartuChange();
    rg2Click();
    btnBatal->setText(QStringLiteral("&Batal"));
    edtNoKartu->setFocus();
}

// Reads the due list for the date on the first page, not for the clock's day, and starts with the
// rows of each collector shown. Until it has run, m_due is empty and picking a collector shows
// nothing.
void TfrmTambahAngsuran::rg1Click()
{
    CollectorName = QStringLiteral("Semua Petugas");
    m_dueOverdue = rgJadwal->currentIndex() == 1;
    m_due = inst::dueList(*ui::contextOf(this).dm, dtpc->date(), m_dueOverdue);
    m_shownDue = m_due;
    {
        const QSignalBlocker block(MDBGrid1);
        MDBGrid1->clearSelection();
    }
    showDue();
}

// Filters the rows already read, without a new query. m_due itself stays whole, so the user can
// switch between collectors. With collector ids 3, 0 and 3 in m_due, picking id 3 leaves two rows.
// The name is kept for the printed report.
void TfrmTambahAngsuran::collectorPicked()
{
    const QList<QTableWidgetItem *> picked = MDBGrid1->selectedItems();
    if (picked.isEmpty())
        return;
    const int id = picked.first()->data(Qt::UserRole).toInt();
    CollectorName = picked.first()->text();
    m_shownDue.clear();
    for (const inst::DueRow &r : std::as_const(m_due))
        if (r.collectorId == id)
            m_shownDue << r;
    showDue();
}

void TfrmTambahAngsuran::showDue()
{
    // Setting the row count first also drops surplus rows left from a longer list.
    grd3->setRowCount(int(m_shownDue.size()));
    for (int i = 0; i < m_shownDue.size(); ++i) {
        const inst::DueRow &r = m_shownDue.at(i);
        setRow(grd3, i,
               {r.number, r.memberName, QString::number(r.no), dateText(r.due), amount(r.amount), amount(r.principal),
                amount(r.remaining), amount(r.interest), amount(r.total), amount(r.rounded), r.collectorName, QString()});
    }
}

// Prints the rows now shown in grd3, so a picked collector limits the print as well. The flag
// chooses between the due list (false) and the billing notes (true).
void TfrmTambahAngsuran::printDue(bool billing)
{
    TfrmPreview::instance()->preview(inst::dueReport(billing, m_shownDue, CollectorName, m_dueOverdue, dtpc->date()));
}

void TfrmTambahAngsuran::dxButton3Click() { printDue(false); }
void TfrmTambahAngsuran::dxButton4Click() { printDue(true); }
