/*
 * Builds one entry window for two journal kinds, where the kind given at construction decides the
 * captions, the visible amount column, the accounts the search offers and a few steps after
 * saving. FormShow prepares a new entry or loads a stored journal, and the date, account switch,
 * account list and grid then keep the derived boxes current through their signals. Totals, saving
 * and templates read the widgets through one snapshot, journal(), so the widgets are the single
 * source of the entry. The year box must be filled before the balances are read, because the
 * ledger balance is asked for that year.
 */
#include "journals/ui/frmjurnalkasbank.h"

#include "ledger/core/chart.h"
#include "ledger/core/journalwriter.h"
#include "ledger/ui/frmcari2.h"
#include "ledger/ui/journallinegrid.h"

#include "shell/core/datetexts.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/windowopeners.h"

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
#include <QVBoxLayout>
#include <memory>

namespace {

QLineEdit *readOnlyEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

CashJournalForm::CashJournalForm(journals::CashJournalKind kind, QWidget *parent) : TfrmTambahMaster(parent), m_kind(kind)
{
    const bool receipt = kind == journals::CashJournalKind::Receipt;
    m_caption = receipt ? QStringLiteral("Jurnal Kas/Bank Masuk") : QStringLiteral("Jurnal Kas/Bank Keluar");
    setWindowTitle(m_caption);
    resize(900, 640);

    auto *layout = new QVBoxLayout(pnl3);
    auto *form = new QFormLayout;
    dtpTanggal = new ui::DateBox(pnl3);
    dtpTanggal->setObjectName(QStringLiteral("dtpTanggal"));
    dtpTanggal->setCalendarPopup(true);
    ui::indonesianDates(dtpTanggal, QStringLiteral("dd/MM/yyyy"));
    edtPeriode = readOnlyEdit(pnl3, "edtPeriode");
    edtYear = readOnlyEdit(pnl3, "edtYear");
    edtNomerJV = readOnlyEdit(pnl3, "edtNomerJV");
    edtNoBukti = new QLineEdit(pnl3);
    edtNoBukti->setObjectName(QStringLiteral("edtNoBukti"));
    edtNoBukti->setMaxLength(20);
    edtKeterangan = new QLineEdit(pnl3);
    edtKeterangan->setObjectName(QStringLiteral("edtKeterangan"));
    edtKeterangan->setMaxLength(70);
    mmo1 = new QPlainTextEdit(pnl3);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->setMaximumHeight(50);
    auto *period = new QHBoxLayout;
    period->addWidget(dtpTanggal);
    period->addWidget(new QLabel(QStringLiteral("Periode"), pnl3));
    period->addWidget(edtPeriode);
    period->addWidget(new QLabel(QStringLiteral("Tahun"), pnl3));
    period->addWidget(edtYear);
    form->addRow(QStringLiteral("Tanggal"), period);
    form->addRow(QStringLiteral("No Jurnal"), edtNomerJV);
    form->addRow(QStringLiteral("No Bukti"), edtNoBukti);
    form->addRow(QStringLiteral("Keterangan"), edtKeterangan);
    form->addRow(QStringLiteral("Catatan"), mmo1);

    auto *rg1 = new QGroupBox(receipt ? QStringLiteral("Perkiraan") : QString(), pnl3);
    rg1->setObjectName(QStringLiteral("rg1"));
    auto *kinds = new QHBoxLayout(rg1);
    rbKas = new QRadioButton(QStringLiteral("Kas"), rg1);
    rbKas->setObjectName(QStringLiteral("rbKas"));
    // Checked before the signals are connected, so rg1Click does not run here; FormShow fills the
    // account list of a new entry.
    rbKas->setChecked(true);
    rbBank = new QRadioButton(QStringLiteral("Bank"), rg1);
    rbBank->setObjectName(QStringLiteral("rbBank"));
    kinds->addWidget(rbKas);
    kinds->addWidget(rbBank);
    dblkcbb1 = new QComboBox(rg1);
    dblkcbb1->setObjectName(QStringLiteral("dblkcbb1"));
    dblkcbb1->setMinimumWidth(260);
    kinds->addWidget(dblkcbb1);
    form->addRow(rg1);
    edtSaldo = readOnlyEdit(pnl3, "edtSaldo");
    edtSaldoNeraca = readOnlyEdit(pnl3, "edtSaldoNeraca");
    auto *balances = new QHBoxLayout;
    balances->addWidget(new QLabel(QStringLiteral("Saldo Cashflow"), pnl3));
    balances->addWidget(edtSaldo);
    balances->addWidget(new QLabel(QStringLiteral("Saldo Neraca"), pnl3));
    balances->addWidget(edtSaldoNeraca);
    form->addRow(balances);
    layout->addLayout(form);

    auto *templates = new QHBoxLayout;
    btn1 = new QPushButton(QStringLiteral("Simpan Default Jurnal"), pnl3);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(QStringLiteral("Cari Default Jurnal"), pnl3);
    btn2->setObjectName(QStringLiteral("btn2"));
    templates->addWidget(btn1);
    templates->addWidget(btn2);
    templates->addStretch();
    layout->addLayout(templates);

    dbgrd1 = new JournalLineGrid(pnl3, "dbgrd1");
    dbgrd1->horizontalHeader()->setSectionResizeMode(JournalLineGrid::ColName, QHeaderView::Stretch);
    // The form shows and walks the amount column of its side only.
    const int amountColumn = receipt ? JournalLineGrid::ColCredit : JournalLineGrid::ColDebit;
    // A receipt shows the credit column for its lines and a payment the debit column. The same
    // choice goes to setAmountColumns, so the hidden column and the walked one must be changed
    // together.
    dbgrd1->setColumnHidden(receipt ? JournalLineGrid::ColDebit : JournalLineGrid::ColCredit, true);
    dbgrd1->setAmountColumns({amountColumn});
    dbgrd1->setAccountSearch([this] { return searchAccount(); });
    layout->addWidget(dbgrd1, 1);

    // updateTotals writes both boxes whatever the kind, so both exist and the one for the hidden
    // column is just made invisible.
    edtDebet = readOnlyEdit(pnl3, "edtDebet");
    edtKredit = readOnlyEdit(pnl3, "edtKredit");
    (receipt ? edtDebet : edtKredit)->setVisible(false);
    mmoDisplay = new QPlainTextEdit(pnl3);
    mmoDisplay->setObjectName(QStringLiteral("mmoDisplay"));
    mmoDisplay->setReadOnly(true);
    mmoDisplay->setMaximumHeight(44);
    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Terbilang"), pnl3));
    totals->addWidget(mmoDisplay, 1);
    totals->addWidget(new QLabel(QStringLiteral("Total"), pnl3));
    totals->addWidget(edtDebet);
    totals->addWidget(edtKredit);
    layout->addLayout(totals);

    connect(dtpTanggal, &QDateEdit::dateChanged, this, &CashJournalForm::dtpTanggalChange);
    // The two buttons exclude each other, so rbKas toggles on a switch in either direction.
    // Connecting rbBank as well would refill the account list twice per switch.
    connect(rbKas, &QRadioButton::toggled, this, &CashJournalForm::rg1Click);
    connect(dblkcbb1, &QComboBox::currentIndexChanged, this, &CashJournalForm::dblkcbb1Click);
    connect(btn1, &QPushButton::clicked, this, &CashJournalForm::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &CashJournalForm::btn2Click);
    connect(dbgrd1, &JournalLineGrid::linesChanged, this, &CashJournalForm::updateTotals);
    updateTotals();
}

QString CashJournalForm::keterangan() const { return edtKeterangan->text(); }
void CashJournalForm::setKeterangan(const QString &text) { edtKeterangan->setText(text); }

// Serves as the grid's search callback. An empty Account means no choice, whether the data module
// is absent or the dialog was cancelled.
ledger::Account CashJournalForm::searchAccount()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return {};
    const bool receipt = m_kind == journals::CashJournalKind::Receipt;
    TfrmCari2 search(receipt ? ledger::PickMode::NoExpenses : ledger::PickMode::NoRevenue, ledger::AccountScope::Any,
                     ledger::defaultAccountList(*dm, journals::lineAccountType(m_kind)), this);
    return openers::runModal(&search) == QDialog::Accepted ? search.chosen() : ledger::Account{};
}

void CashJournalForm::FormShow()
{
    TfrmTambahMaster::FormShow();
    TDMInventory *dm = TDMInventory::instance();
    if (!isEditMode()) {
        // setDate signals a change only when the date differs from the one in the box, so the slot
        // is also called directly to make sure period, year and title are filled.
        dtpTanggal->setDate(seams::clock().today());
        dtpTanggalChange();
        if (dm) {
            // A preview for display: the save is given the prefix, not this number.
            JournalNumber = ledger::nextJournalNumberPreview(*dm, dm->AwalanJurnal);
            edtNomerJV->setText(JournalNumber);
        }
        rg1Click();
        return;
    }
    if (!dm || JournalId <= 0)
        return;
    const journals::CashJournal j = journals::storedCashJournal(*dm, m_kind, JournalId);
    const ledger::StoredJournal stored = ledger::readJournal(*dm, JournalId);
    // While this is set, dtpTanggalChange returns at once, so loading the date leaves the title
    // alone and derives no period or year. Those two come from the stored journal below; a later
    // change by the user derives them again from the new date.
    m_filling = true;
    dtpTanggal->setDate(j.tanggal);
    m_filling = false;
    edtPeriode->setText(QString::number(stored.glperiode));
    edtYear->setText(QString::number(stored.gltahun));
    edtNomerJV->setText(stored.nomorjv);
    edtNoBukti->setText(j.nota);
    edtKeterangan->setText(j.keterangan);
    mmo1->setPlainText(j.memo);
    // The edit offers every cash and bank account and keeps the journal's own.
    dblkcbb1->blockSignals(true);
    dblkcbb1->clear();
    for (const ledger::Account &a : ledger::allCashBankAccounts(*dm))
        dblkcbb1->addItem(a.name, a.id);
    // findData gives -1 for an account that is not in the list; the box then has no selection, the
    // balances are cleared and journal() reports account 0.
    dblkcbb1->setCurrentIndex(dblkcbb1->findData(j.cashAccount));
    dblkcbb1->blockSignals(false);
    dblkcbb1Click();
    loadLines(j);
}

void CashJournalForm::dtpTanggalChange()
{
    if (m_filling)
        return;
    const QDate d = dtpTanggal->date();
    edtPeriode->setText(QString::number(d.month()));
    edtYear->setText(QString::number(d.year()));
    // The first arg call fills %1 to %3 in one pass and the next two fill %4 and %5, so the calls
    // must stay in the order of the numbers.
    setWindowTitle(QStringLiteral("%1 :: %2 %3 :: Minggu ke %4 :: %5")
                       .arg(m_caption, datetexts::dayName(d), d.toString(QStringLiteral("dd/MM/yyyy")))
                       .arg(ledger::journalWeek(d))
                       .arg(HijriDateCaption(GregorianToHijri(0, d)) + QStringLiteral("  Hijriah")));
}

void CashJournalForm::rg1Click()
{
    // Set before the check for the data module, so journal() follows the switch even when no
    // accounts can be read.
    AccountKind = rbBank->isChecked() ? QStringLiteral("Bank") : QStringLiteral("Kas");
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // Adding the first item to an empty combo box selects it and signals; with signals off the
    // balances are read once, by the direct call below.
    dblkcbb1->blockSignals(true);
    dblkcbb1->clear();
    for (const ledger::Account &a : ledger::cashBankAccounts(*dm, AccountKind))
        dblkcbb1->addItem(a.name, a.id);
    dblkcbb1->setCurrentIndex(dblkcbb1->count() > 0 ? 0 : -1);
    dblkcbb1->blockSignals(false);
    dblkcbb1Click();
}

void CashJournalForm::dblkcbb1Click()
{
    TDMInventory *dm = TDMInventory::instance();
    const int account = dblkcbb1->currentIndex() >= 0 ? dblkcbb1->currentData().toInt() : 0;
    if (!dm || account == 0) {
        edtSaldo->clear();
        edtSaldoNeraca->clear();
        return;
    }
    edtSaldoNeraca->setText(journals::ledgerBalance(*dm, account, edtYear->text().toInt()).toDisplay());
    const auto balance = journals::balanceRow(*dm, account);
    // An account without a balance row shows a default Money here; an empty box is kept for no
    // account at all.
    edtSaldo->setText((balance ? balance->saldoGl : Money()).toDisplay());
}

void CashJournalForm::addLine(const ledger::EntryLine &line) { dbgrd1->appendLine(line); }

// Replaces the grid's lines and leaves the header fields alone; the callers set those themselves.
void CashJournalForm::loadLines(const journals::CashJournal &j)
{
    dbgrd1->clearLines();
    for (const ledger::EntryLine &l : j.lines)
        dbgrd1->appendLine(l);
    updateTotals();
}

void CashJournalForm::updateTotals()
{
    // The snapshot is taken once, so the two sums and the amount in words come from the same
    // lines.
    const journals::CashJournal j = journal();
    const std::optional<ledger::LineSums> sums = ledger::lineSums(j.lines);
    if (!sums) {
        // Lines past any amount: the totals say so, and the save refuses them.
        for (QLineEdit *total : {edtDebet, edtKredit})
            total->setText(QStringLiteral("terlalu besar"));
        mmoDisplay->clear();
        return;
    }
    edtDebet->setText(sums->debit.toDisplay());
    edtKredit->setText(sums->credit.toDisplay());
    mmoDisplay->setPlainText(Terbilang(j.total()) + QStringLiteral(" Rupiah"));
}

journals::CashJournal CashJournalForm::journal() const
{
    journals::CashJournal j;
    j.kind = m_kind;
    j.tanggal = dtpTanggal->date();
    j.nota = edtNoBukti->text();
    j.keterangan = edtKeterangan->text();
    j.memo = mmo1->toPlainText();
    j.accountKind = AccountKind;
    j.cashAccount = dblkcbb1->currentIndex() >= 0 ? dblkcbb1->currentData().toInt() : 0;
    // The time is that of the call, so each snapshot carries a fresh one; without a main window
    // the operator keeps its default.
    j.jam = seams::clock().time();
    if (const TfrmInventory *main = TfrmInventory::instance())
        j.operatorId = main->session().operatorId;
    j.lines = dbgrd1->lines();
    return j;
}

void CashJournalForm::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    // Id 0 asks for a new journal; an edit passes its own id. A refused save returns below with
    // the widgets untouched, so the user can correct and save again.
    const journals::CashJournalSaved saved = journals::saveCashJournal(*dm, journal(), dm->AwalanJurnal, isEditMode() ? JournalId : 0);
    if (!ui::showSave(this, saved.save, QStringLiteral("Data gagal diSimpan !")))
        return;
    MessageText = ledger::EntrySavedText;
    ShowInfo();
    // Written with this-> because the local result above hides the signal of the same name.
    emit this->saved();
    if (isEditMode()) {
        accept();
        return;
    }
    // After a new entry the window stays open: the lines go, while date, account and description
    // stay for the next one.
    btnBatalClick();
    JournalNumber = ledger::nextJournalNumberPreview(*dm, dm->AwalanJurnal);
    edtNomerJV->setText(JournalNumber);
    if (m_kind == journals::CashJournalKind::Receipt) {
        edtNoBukti->setText(JournalNumber);
        dblkcbb1Click();
    }
}

void CashJournalForm::btnBatalClick() { dbgrd1->clearLines(); }

void CashJournalForm::btn1Click()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    const journals::CashJournalSaved saved = journals::saveCashJournalTemplate(*dm, journal(), dm->AwalanJurnal);
    if (!ui::showSave(this, saved.save, QStringLiteral("Data gagal diSimpan !")))
        return;
    MessageText = ledger::EntrySavedText;
    ShowInfo();
}

void CashJournalForm::btn2Click()
{
    // The template picker of the ledger, when the program has it: it tells the chosen
    // template by its TemplateId.
    TDMInventory *dm = TDMInventory::instance();
    if (!dm || !windows::isRegistered(QStringLiteral("TfrmCari_Jurnal")))
        return;
    // The pointer owns the picker although it also has a parent, so it is deleted on each return
    // below instead of living as long as this form.
    const std::unique_ptr<QWidget> picker(windows::create(QStringLiteral("TfrmCari_Jurnal"), this));
    auto *dialog = qobject_cast<QDialog *>(picker.get());
    if (!dialog)
        return;
    dialog->setProperty("TemplateKind", journal().transtype());
    if (dialog->exec() != QDialog::Accepted)
        return;
    // A picker that set no TemplateId gives 0 here, as a missing property converts to 0, and the
    // form stays as it was.
    const qint64 id = dialog->property("TemplateId").toLongLong();
    if (id <= 0)
        return;
    journals::CashJournal j;
    j.kind = m_kind;
    journals::fillFromLines(j, ledger::templateLines(*dm, id));
    for (const ledger::TemplateRow &t : ledger::templates(*dm, journal().transtype()))
        if (t.idjv == id)
            edtKeterangan->setText(t.keterangan);
    if (j.cashAccount != 0) {
        int index = dblkcbb1->findData(j.cashAccount);
        // The template's account may be outside the current list, for example a bank account while
        // Kas is chosen. It is then appended: with three accounts at 0 to 2, findData gives -1,
        // the count becomes 4 and the new index is 3.
        if (index < 0) {
            const ledger::Account a = ledger::accountById(*dm, j.cashAccount);
            dblkcbb1->addItem(a.name, a.id);
            index = dblkcbb1->count() - 1;
        }
        // Signals are on here, so a changed index reads the balances of the template's account by
        // itself.
        dblkcbb1->setCurrentIndex(index);
    }
    loadLines(j);
}

TfrmTambahMasterJVmasuk::TfrmTambahMasterJVmasuk(QWidget *parent) : CashJournalForm(journals::CashJournalKind::Receipt, parent)
{
    setObjectName(QStringLiteral("frmTambahMasterJVmasuk"));
}

TfrmTambahMasterJVkeluar::TfrmTambahMasterJVkeluar(QWidget *parent) : CashJournalForm(journals::CashJournalKind::Payment, parent)
{
    setObjectName(QStringLiteral("frmTambahMasterJVkeluar"));
}
