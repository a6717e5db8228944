/*
 * Enters one cash or bank movement and shows the balance of the chosen account beside it.
 * Direction and type of pos together decide which categories are offered, while the Kas/Bank
 * choice decides which accounts are, and the account decides the balance shown. Each of these
 * choices has a slot that refills what depends on it, and FormShow runs them once so that the form
 * opens filled. btnSimpanClick gathers the widgets into an AdminCashEntry, saves it and reads the
 * balance again. The save button then stays disabled until btnBatalClick enables it.
 */
#include "journals/ui/frmtambahmastersaldokas.h"

#include "journals/core/admincashentry.h"
#include "journals/core/cashform.h"

#include "ledger/core/chart.h"
#include "ledger/core/journalentry.h"

#include "shell/core/datetexts.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/saveshow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// Returns the same pointer with its own type, so that a widget can be created, named and assigned
// to its member in one expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

TfrmTambahMasterSaldoKas::TfrmTambahMasterSaldoKas(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahMasterSaldoKas"));
    auto *form = new QFormLayout(pnl3);
    dtpTanggal = named(new ui::DateBox(pnl3), "dtpTanggal");
    ui::indonesianDates(dtpTanggal, QStringLiteral("dddd, dd MMMM yyyy"));
    dtpTanggal->setCalendarPopup(true);
    edtBulan = named(new QSpinBox(pnl3), "edtBulan");
    edtTahun = named(new QSpinBox(pnl3), "edtTahun");
    // A spin box stops at 99 by default, which would cut a year such as 2024 down to 99. Months
    // fit the default range.
    edtTahun->setRange(0, 9999);
    for (QSpinBox *s : {edtBulan, edtTahun}) {
        s->setReadOnly(true);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    DigitalClock1 = named(new QLabel(pnl3), "DigitalClock1");
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(dtpTanggal);
    dateRow->addWidget(new QLabel(QStringLiteral("Bulan"), pnl3));
    dateRow->addWidget(edtBulan);
    dateRow->addWidget(new QLabel(QStringLiteral("Tahun"), pnl3));
    dateRow->addWidget(edtTahun);
    dateRow->addWidget(DigitalClock1);
    edtNomerJV = named(new QLineEdit(pnl3), "edtNomerJV");
    edtNomerJV->setReadOnly(true);
    edtNoBukti = named(new QLineEdit(pnl3), "edtNoBukti");
    edtNoBukti->setReadOnly(true);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(edtNomerJV);
    numbers->addWidget(new QLabel(QStringLiteral("No.Bukti"), pnl3));
    numbers->addWidget(edtNoBukti);
    auto *types = named(new QGroupBox(QStringLiteral("Tipe Pos Kas"), pnl3), "rg1");
    auto *typeRow = new QHBoxLayout(types);
    const QStringList typeNames{QStringLiteral("Aset "), QStringLiteral("Kewajiban"), QStringLiteral("Modal"), QStringLiteral("Pendapatan"),
                                QStringLiteral("Biaya")};
    for (int i = 0; i < typeNames.size(); ++i) {
        auto *rb = new QRadioButton(typeNames.at(i), types);
        rb->setObjectName(QStringLiteral("rbTipe%1").arg(i + 1));
        typeRow->addWidget(rb);
        rg1 << rb;
        // clicked fires for the user's clicks but not for setChecked, so code that changes the
        // type has to call rg1Click itself, as setTipePos does.
        connect(rb, &QRadioButton::clicked, this, &TfrmTambahMasterSaldoKas::rg1Click);
    }
    dblkcbbPos = named(new QComboBox(pnl3), "dblkcbbPos");
    edtKeterangan = named(new TSadrimoEdit(pnl3), "edtKeterangan");
    edtKeterangan->setToolTip(QStringLiteral("ketik keterangan transaksi ...."));
    edtKeterangan->setMaxLength(40);
    edtJumlah = named(new TSadrimoCurrencyEdit(pnl3), "edtJumlah");
    pnlJumlah = named(new QLabel(pnl3), "pnlJumlah");
    auto *accounts = new QHBoxLayout;
    rbKas = named(new QRadioButton(QStringLiteral("Kas"), pnl3), "rbKas");
    rbBank = named(new QRadioButton(QStringLiteral("Bank"), pnl3), "rbBank");
    // Checked before the connect below, so building the form does not start loading accounts.
    rbKas->setChecked(true);
    dblkcbb2 = named(new QComboBox(pnl3), "dblkcbb2");
    edtSaldo = named(new TSadrimoCurrencyEdit(pnl3), "edtSaldo");
    edtSaldo->setReadOnly(true);
    accounts->addWidget(rbKas);
    accounts->addWidget(rbBank);
    accounts->addWidget(dblkcbb2, 1);
    accounts->addWidget(new QLabel(QStringLiteral("Saldo"), pnl3));
    accounts->addWidget(edtSaldo);
    form->addRow(QStringLiteral("Tanggal"), dateRow);
    form->addRow(QStringLiteral("No.Jurnal"), numbers);
    form->addRow(types);
    form->addRow(QStringLiteral("Nama Pos"), dblkcbbPos);
    form->addRow(QStringLiteral("Keterangan"), edtKeterangan);
    form->addRow(QStringLiteral("Jumlah"), edtJumlah);
    form->addRow(QString(), pnlJumlah);
    form->addRow(QStringLiteral("Perkiraan"), accounts);
    connect(dtpTanggal, &QDateEdit::dateChanged, this, &TfrmTambahMasterSaldoKas::dtpTanggalChange);
    // Kas and Bank exclude each other, so a change to either one toggles rbKas. Connecting this
    // one button covers both directions and loads the accounts once per change.
    connect(rbKas, &QRadioButton::toggled, this, &TfrmTambahMasterSaldoKas::rg2Click);
    connect(dblkcbb2, &QComboBox::currentIndexChanged, this, &TfrmTambahMasterSaldoKas::dblkcbb2Click);
    connect(edtJumlah, &TSadrimoCurrencyEdit::valueChanged, this,
            [this](Money v) { pnlJumlah->setText(v.toDisplay(2) + QLatin1Char(' ')); });
    btnSimpan->setShortcut(QKeySequence(Qt::Key_F2));
    auto *clock = new QTimer(this);
    const auto showTime = [this] { DigitalClock1->setText(seams::clock().time().toString(QStringLiteral("hh:mm:ss"))); };
    connect(clock, &QTimer::timeout, this, showTime);
    // The first timeout comes a second after start, so the label is filled at once. btnSimpanClick
    // parses its text as the time of the entry and needs the same "hh:mm:ss" format.
    showTime();
    clock->start(1000);
    // Index 3 is "Pendapatan", type 4. The category list is still empty here and is filled by
    // setDirection, setTipePos or FormShow.
    rg1.at(3)->setChecked(true);
}

// The category list is filtered by direction, so it is loaded again whenever the direction is set.
void TfrmTambahMasterSaldoKas::setDirection(const QString &direction)
{
    m_direction = direction;
    rg1Click();
}

// Counts the types from 1, as setTipePos expects them; 0 means that no button is checked.
int TfrmTambahMasterSaldoKas::tipePos() const
{
    for (int i = 0; i < rg1.size(); ++i)
        if (rg1.at(i)->isChecked())
            return i + 1;
    return 0;
}

// A type outside 1 to 5 leaves the chosen button alone, but the categories are reloaded all the
// same.
void TfrmTambahMasterSaldoKas::setTipePos(int type)
{
    if (type >= 1 && type <= rg1.size())
        rg1.at(type - 1)->setChecked(true);
    rg1Click();
}

void TfrmTambahMasterSaldoKas::FormShow()
{
    dtpTanggal->setDate(seams::clock().today());
    // dateChanged stays silent when the box already holds today's date, so the month, year and
    // title are filled by a direct call.
    dtpTanggalChange();
    if (TDMInventory *dm = TDMInventory::instance()) {
        // A preview for display: both boxes show the same number, and btnSimpanClick does not pass
        // it on with the entry.
        edtNomerJV->setText(ledger::nextJournalNumberPreview(*dm, dm->AwalanJurnal));
        edtNoBukti->setText(edtNomerJV->text());
    }
    rg1Click();
    rg2Click();
    TfrmTambahMaster::FormShow();
}

void TfrmTambahMasterSaldoKas::dtpTanggalChange()
{
    const QDate d = dtpTanggal->date();
    edtBulan->setValue(d.month());
    edtTahun->setValue(d.year());
    setWindowTitle(QStringLiteral("INPUT  :: %1 %2 :: Minggu ke %3 :: %4  Hijriah")
                       .arg(datetexts::dayName(d), datetexts::text(d, QStringLiteral("dd/MM/yyyy")))
                       .arg(ledger::journalWeek(d))
                       .arg(HijriDateCaption(GregorianToHijri(0, d))));
}

// Offers the categories of the checked type whose tipe equals the direction exactly. With type 4
// and "Masuk", a type 4 category marked "Keluar" is left out. The old list is cleared first, so
// without a data module the box ends up empty.
void TfrmTambahMasterSaldoKas::rg1Click()
{
    TDMInventory *dm = TDMInventory::instance();
    dblkcbbPos->clear();
    if (!dm)
        return;
    for (const journals::CategoryChoice &c : journals::visibleCategoriesOf(*dm, tipePos()))
        if (c.tipe == m_direction)
            dblkcbbPos->addItem(c.nama, c.id);
    // A combo box selects its first item by itself when it is filled. Resetting to -1 makes the
    // user pick a category instead of posting on whichever comes first.
    dblkcbbPos->setCurrentIndex(-1);
}

void TfrmTambahMasterSaldoKas::rg2Click()
{
    TDMInventory *dm = TDMInventory::instance();
    // Clearing and refilling would each emit currentIndexChanged and read a balance for a passing
    // selection. The signals are held back, and the one call at the end reads the balance of the
    // final selection.
    const QSignalBlocker block(dblkcbb2);
    dblkcbb2->clear();
    if (dm)
        for (const ledger::Account &a : ledger::cashBankAccounts(*dm, rbBank->isChecked() ? QStringLiteral("Bank") : QStringLiteral("Kas")))
            dblkcbb2->addItem(a.name, a.id);
    dblkcbb2->setCurrentIndex(dblkcbb2->count() > 0 ? 0 : -1);
    dblkcbb2Click();
}

// Without an account nothing is queried, and an account that has no balance row shows zero.
void TfrmTambahMasterSaldoKas::dblkcbb2Click()
{
    TDMInventory *dm = TDMInventory::instance();
    const int account = dblkcbb2->currentIndex() >= 0 ? dblkcbb2->currentData().toInt() : 0;
    const std::optional<journals::CashBalance> b = dm && account ? journals::balanceRow(*dm, account) : std::nullopt;
    edtSaldo->setValue(b ? b->saldo : Money());
}

void TfrmTambahMasterSaldoKas::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    journals::AdminCashEntry e;
    e.direction = m_direction;
    // 0 stands for "nothing chosen" in both category and account, and goes to saveAdminCashEntry
    // like that.
    e.category = dblkcbbPos->currentIndex() >= 0 ? dblkcbbPos->currentData().toInt() : 0;
    e.account = dblkcbb2->currentIndex() >= 0 ? dblkcbb2->currentData().toInt() : 0;
    e.tanggal = dtpTanggal->date();
    e.keterangan = edtKeterangan->text();
    e.jumlah = edtJumlah->value();
    e.jam = QTime::fromString(DigitalClock1->text(), QStringLiteral("hh:mm:ss"));
    if (const TfrmInventory *main = TfrmInventory::instance())
        e.operatorId = main->session().operatorId;
    const journals::AdminCashSaved s = journals::saveAdminCashEntry(*dm, e);
    // After a failed save the input stays in place and the button stays enabled for another try.
    if (!ui::showSave(this, s.save, QStringLiteral("Data gagal diSimpan !")))
        return;
    emit saved();
    seams::messages().show(QStringLiteral("Data berhasil di simpan"), QStringLiteral("Informasi"), MsgIcon::Information);
    // The save may have moved the balance of the selected account. The selection itself has not
    // changed, so no signal would refresh edtSaldo.
    dblkcbb2Click();
    // Keeps a second click, or F2, from posting the same entry twice.
    btnSimpan->setEnabled(false);
}

// Opens the form for the next entry. Date, type, direction and account keep their values, so a
// series of similar entries needs just a new category, description and amount.
void TfrmTambahMasterSaldoKas::btnBatalClick()
{
    btnSimpan->setEnabled(true);
    edtKeterangan->clear();
    edtJumlah->setValue(Money());
    dblkcbbPos->setCurrentIndex(-1);
}
