/*
 * Edits an employee's salary slip, keeps its computed figures in step with the typed ones,
 * previews or saves it, and lists past salaries as a tree. Picking an employee fills typed boxes;
 * a change in them goes through inputs() and recompute() to the read-only boxes, and a save hands
 * the same inputs to payroll. While m_filling is set the change handlers return at once, so a
 * method that sets it has to bring the dependent figures up to date itself. A dialog can host the
 * slip, and gives it the host mode and posting settings before first showing it.
 */
#include "cooperative/ui/frmgaji.h"

#include "ledger/core/chart.h"
#include "ledger/core/journalentry.h"
#include "ledger/core/journalwriter.h"
#include "journals/core/cashbook.h"
#include "shell/core/datetexts.h"
#include "shell/core/dminventory.h"
#include "shell/core/reportregistry.h"
#include "shell/core/seams.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/reportrenderer.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"
#include "shell/ui/windowopeners.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Parts the amounts of the slip in two kinds: a computed box is read-only and takes no focus, a
// typed box can be edited and refuses a negative value. Both show two decimals.
TSadrimoCurrencyEdit *amount(QWidget *parent, const char *name, bool computed = false)
{
    auto *e = new TSadrimoCurrencyEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDecimalPlaces(2);
    e->setReadOnly(computed);
    if (computed)
        e->setFocusPolicy(Qt::NoFocus);
    else
        // A wage, an allowance or a deduction typed is never below zero; what the slip
        // computes from them (the net wage) may be.
        e->setNegativeRefused(true);
    return e;
}

QSpinBox *dayCount(QWidget *parent, const char *name, int value)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    // Starting at 1 keeps the working days and the hours per day that go to the payroll
    // computation from ever being zero.
    s->setRange(1, 31);
    s->setValue(value);
    return s;
}

// Hours as a quantity of one decimal, up to 999 and never below zero.
TSadrimoCurrencyEdit *hours(QWidget *parent, const char *name)
{
    TSadrimoCurrencyEdit *e = formwidgets::quantityEdit(parent, name, 1);
    // The limit is given as Money because the box is a currency edit, although it holds a
    // quantity; inputs() reads it back through quantity().
    e->setMaximum(Money::fromRupiah(999));
    e->setNegativeRefused(true);
    return e;
}

QLineEdit *readOnlyText(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

// Enter in the name search lists the matching employees.
class EnterFilter : public QObject {
public:
    // Installing an event filter does not hand it to the watched widget, so it gets a parent that
    // deletes it.
    EnterFilter(QObject *parent, std::function<void()> onEnter) : QObject(parent), m_onEnter(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            // Key_Return is the main Enter key and Key_Enter the one on the keypad; both start the
            // search.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_onEnter();
                // Returning true consumes the key. Otherwise it could travel on to a hosting
                // dialog, where Enter presses the default button.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_onEnter;
};

} // namespace

// --- History ---------------------------------------------------------------------------------

TfrmRiwayatGaji::TfrmRiwayatGaji(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRiwayatGaji"));
    setWindowTitle(QStringLiteral("Riwayat Gaji Karyawan"));
    auto *layout = new QVBoxLayout(this);
    auto *refresh = new QPushButton(QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("btnRefresh"));
    layout->addWidget(refresh, 0, Qt::AlignLeft);
    grdRiwayat = new QTreeWidget(this);
    grdRiwayat->setObjectName(QStringLiteral("grdRiwayat"));
    grdRiwayat->setHeaderLabels({QStringLiteral("Tanggal"), QStringLiteral("Gaji Kotor"), QStringLiteral("Potongan"),
                                 QStringLiteral("Gaji Bersih"), QStringLiteral("Kode"), QStringLiteral("Nama"),
                                 QStringLiteral("Telphone")});
    // The sums of a year are the largest figures of the history.
    for (const int amount : {1, 2, 3})
        grdRiwayat->header()->resizeSection(amount, ui::figureColumnWidth(grdRiwayat, Money::max()));
    layout->addWidget(grdRiwayat);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    layout->addWidget(lblTotal);
    connect(refresh, &QPushButton::clicked, this, &TfrmRiwayatGaji::Refresh);
}

// Reads again at each show event, so a slip saved in the meantime appears when the user comes back
// to the tab.
void TfrmRiwayatGaji::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Refresh();
}

void TfrmRiwayatGaji::Refresh()
{
    grdRiwayat->clear();
    const AppContext ctx = ui::contextOf(this);
    // Without a data module there is nothing to read and the tree stays empty.
    if (!ctx.dm)
        return;
    // Running sums of gross pay, deductions and net pay. show() writes them into columns 1 to 3,
    // the columns in which the employee rows carry their own amounts.
    struct Sums {
        Money kotor, potongan, bersih;
        void add(const payroll::HistoryRow &r)
        {
            kotor += r.gajikotor;
            potongan += r.potongan;
            bersih += r.gajibersih;
        }
        void show(QTreeWidgetItem *item) const
        {
            item->setText(1, kotor.toDisplay(2));
            item->setText(2, potongan.toDisplay(2));
            item->setText(3, bersih.toDisplay(2));
        }
    };
    // The tree is built in one pass over the rows: `all` runs through to the end, while the sums
    // of a year and a month start again with a new node.
    Sums all;
    QTreeWidgetItem *year = nullptr;
    QTreeWidgetItem *month = nullptr;
    Sums yearSums, monthSums;
    for (const payroll::HistoryRow &r : payroll::history(core::DbContext(*ctx.dm))) {
        // A node begins when the number differs from that of the node in hand, so the rows have to
        // come grouped by year and, within it, by month; a year returning later would get a second
        // node. The plain number is kept under Qt::UserRole because the caption wraps it in text.
        if (!year || year->data(0, Qt::UserRole).toInt() != r.tahun) {
            // The sums of a year are complete only when the next year begins: with rows of 2023,
            // 2023 and 2024, the third row writes the 2023 sums into their node before yearSums
            // starts again from zero.
            if (year)
                yearSums.show(year);
            year = new QTreeWidgetItem(grdRiwayat, {QStringLiteral("Tahun : %1").arg(r.tahun)});
            year->setData(0, Qt::UserRole, r.tahun);
            year->setExpanded(true);
            yearSums = {};
            month = nullptr;
        }
        if (!month || month->data(0, Qt::UserRole).toInt() != r.bulan) {
            if (month)
                monthSums.show(month);
            month = new QTreeWidgetItem(year, {QStringLiteral("Bulan : %1").arg(r.bulan)});
            month->setData(0, Qt::UserRole, r.bulan);
            month->setExpanded(true);
            monthSums = {};
        }
        new QTreeWidgetItem(month, {r.tglgaji, r.gajikotor.toDisplay(2), r.potongan.toDisplay(2), r.gajibersih.toDisplay(2),
                                    r.kode, r.nama, r.telpon});
        // Added after the tests for a new year or month, so that the row counts in the group it
        // opens and not in the one before.
        all.add(r);
        yearSums.add(r);
        monthSums.add(r);
    }
    // No further row follows the last month and the last year, so their sums are written here.
    // With an empty history both pointers are null and the line below shows zero totals.
    if (month)
        monthSums.show(month);
    if (year)
        yearSums.show(year);
    // The year, month and date of every level whole, beside its indentation.
    grdRiwayat->resizeColumnToContents(0);
    lblTotal->setText(QStringLiteral("Total Gaji Kotor %1   Potongan %2   Gaji Bersih %3")
                          .arg(all.kotor.toDisplay(2), all.potongan.toDisplay(2), all.bersih.toDisplay(2)));
}

// --- Salary slip ---------------------------------------------------------------------------------

TfrmGaji::TfrmGaji(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGaji"));
    setWindowTitle(QStringLiteral("SLIP GAJI KARYAWAN"));
    auto *main = new QVBoxLayout(this);
    pnlJudul = new QLabel(QStringLiteral("SLIP GAJI KARYAWAN"), this);
    pnlJudul->setObjectName(QStringLiteral("pnlJudul"));
    main->addWidget(pnlJudul);
    pgGaji = new QTabWidget(this);
    pgGaji->setObjectName(QStringLiteral("pgGaji"));
    main->addWidget(pgGaji);

    auto *slip = new QWidget(pgGaji);
    slip->setObjectName(QStringLiteral("tsSlip"));
    pgGaji->addTab(slip, QStringLiteral("SLIP GAJI KARYAWAN"));
    auto *historyTab = new QWidget(pgGaji);
    historyTab->setObjectName(QStringLiteral("tsRiwayat"));
    // An empty layout for the history widget, which the tab handler below adds through
    // historyTab->layout() at the first visit.
    new QVBoxLayout(historyTab);
    pgGaji->addTab(historyTab, QStringLiteral("Riwayat Gaji Karyawan"));

    // The slip at the left, its receipts under its heading; the employees and the deductions at
    // the right, so that every box holds the largest amount whole on a 1024-dot screen.
    auto *row = new QHBoxLayout(slip);
    auto *side = new QVBoxLayout;
    grdKaryawan = new QTableWidget(0, 1, slip);
    grdKaryawan->setObjectName(QStringLiteral("grdKaryawan"));
    grdKaryawan->setHorizontalHeaderLabels({QStringLiteral(" Nama")});
    grdKaryawan->horizontalHeader()->setStretchLastSection(true);
    grdKaryawan->verticalHeader()->hide();
    grdKaryawan->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdKaryawan->setSelectionMode(QAbstractItemView::SingleSelection);
    grdKaryawan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdKaryawan->setToolTip(QStringLiteral("Pilih Nama"));
    side->addWidget(grdKaryawan, 1);
    imgFoto = new QLabel(slip);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(96, 112);
    imgFoto->setScaledContents(true);

    auto *centre = new QVBoxLayout;
    auto *head = new QGridLayout;
    SadrimoEdit1 = new TSadrimoEdit(slip);
    SadrimoEdit1->setObjectName(QStringLiteral("SadrimoEdit1"));
    SadrimoEdit1->setToolTip(QStringLiteral("ketik nama kemudian enter"));
    // The filter belongs to the form and calls its search, so the employees are queried on Enter
    // and not at each letter typed.
    SadrimoEdit1->installEventFilter(new EnterFilter(this, [this] { SadrimoEdit1Search(); }));
    edtJabatan = readOnlyText(slip, "edtJabatan");
    edtDepartemen = readOnlyText(slip, "edtDepartemen");
    dtpTanggal = new ui::DateBox(slip);
    dtpTanggal->setObjectName(QStringLiteral("dtpTanggal"));
    dtpTanggal->setCalendarPopup(true);
    ui::indonesianDates(dtpTanggal, QStringLiteral("dd/MM/yyyy"));
    edtPeriode = readOnlyText(slip, "edtPeriode");
    edtTahun = readOnlyText(slip, "edtTahun");
    edtNoJurnal = readOnlyText(slip, "edtNoJurnal");
    cbKasBank = new QComboBox(slip);
    cbKasBank->setObjectName(QStringLiteral("cbKasBank"));
    lblSaldo = new QLabel(slip);
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    head->addWidget(new QLabel(QStringLiteral("NAMA"), slip), 0, 0);
    head->addWidget(SadrimoEdit1, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Tanggal"), slip), 0, 2);
    head->addWidget(dtpTanggal, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("JABATAN"), slip), 1, 0);
    head->addWidget(edtJabatan, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("Periode"), slip), 1, 2);
    head->addWidget(edtPeriode, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("DEPARTEMEN"), slip), 2, 0);
    head->addWidget(edtDepartemen, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("Tahun"), slip), 2, 2);
    head->addWidget(edtTahun, 2, 3);
    head->addWidget(new QLabel(QStringLiteral("Kas/Bank"), slip), 3, 0);
    head->addWidget(cbKasBank, 3, 1);
    head->addWidget(new QLabel(QStringLiteral("No Jurnal"), slip), 3, 2);
    head->addWidget(edtNoJurnal, 3, 3);
    head->addWidget(new QLabel(QStringLiteral("Saldo"), slip), 4, 0);
    head->addWidget(lblSaldo, 4, 1);
    head->addWidget(imgFoto, 0, 4, 5, 1, Qt::AlignTop);
    centre->addLayout(head);

    auto *receipts = new QGroupBox(QStringLiteral("PENERIMAAN"), slip);
    auto *r = new QFormLayout(receipts);
    // The last argument, true, marks a figure that recompute() writes. The amounts without it are
    // the ones inputs() reads, so a new box has to be entered in the matching method as well.
    cGajiPokok = amount(receipts, "cGajiPokok");
    // The slip starts with 31 days in the month, 8 hours a day and 31 days present. Neither
    // picking an employee nor clearing the slip resets these counts.
    rxJmlHari = dayCount(receipts, "rxJmlHari", 31);
    rxjam = dayCount(receipts, "rxjam", 8);
    RxSpinEdit1 = dayCount(receipts, "RxSpinEdit1", 31);
    cGajiPerHari = amount(receipts, "cGajiPerHari", true);
    cGajiPerJam = amount(receipts, "cGajiPerJam", true);
    cAbsen = amount(receipts, "cAbsen", true);
    cJam = hours(receipts, "cJam");
    cLembur = amount(receipts, "cLembur", true);
    cTunjanganKerja = amount(receipts, "cTunjanganKerja");
    cTunjanganSales = amount(receipts, "cTunjanganSales");
    cTotalKomestik = amount(receipts, "cTotalKomestik");
    cTotalTransport = amount(receipts, "cTotalTransport");
    cTotalMakan = amount(receipts, "cTotalMakan");
    cKomestikHari = amount(receipts, "cKomestikHari", true);
    cTransportHari = amount(receipts, "cTransportHari", true);
    cMakanHari = amount(receipts, "cMakanHari", true);
    cTunjanganKomestik = amount(receipts, "cTunjanganKomestik", true);
    cTunjanganTransport = amount(receipts, "cTunjanganTransport", true);
    cTunjanganMakan = amount(receipts, "cTunjanganMakan", true);
    cTunjanganKesehatan = amount(receipts, "cTunjanganKesehatan");
    cTotalPenerimaan = amount(receipts, "cTotalPenerimaan", true);
    r->addRow(QStringLiteral("GAJI POKOK"), cGajiPokok);
    // The two longest captions stand on two lines, so that the form fits a 1024-dot screen.
    const auto wrapped = [receipts](const QString &first, const QString &second) {
        return new QLabel(first + QLatin1Char('\n') + second, receipts);
    };
    r->addRow(wrapped(QStringLiteral("GAJI PER HARI"), QStringLiteral("(jml hari dlm 1 bulan)")), rxJmlHari);
    r->addRow(wrapped(QStringLiteral("GAJI PER JAM"), QStringLiteral("(jam kerja per hari)")), rxjam);
    r->addRow(QStringLiteral("Hari Masuk"), RxSpinEdit1);
    // The lambda is called on the spot and returns one container, because a form row has a single
    // field and the two rates are to stand side by side in it.
    r->addRow(QStringLiteral("Gaji Per Hari / Per Jam"), [&] {
        auto *w = new QWidget(receipts);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(cGajiPerHari);
        h->addWidget(cGajiPerJam);
        return w;
    }());
    r->addRow(QStringLiteral("TARGET ABSEN"), cAbsen);
    r->addRow(QStringLiteral("Jml Jam"), cJam);
    r->addRow(QStringLiteral("LEMBUR"), cLembur);
    r->addRow(QStringLiteral("TUNJANGAN KERJA"), cTunjanganKerja);
    r->addRow(QStringLiteral("TUNJANGAN SALES"), cTunjanganSales);
    // Puts one allowance on a row: the amount typed, its rate per day and the allowance that
    // results for the slip. Only the first box is input; recompute() writes the other two.
    const auto perDay = [&](TSadrimoCurrencyEdit *total, TSadrimoCurrencyEdit *day, TSadrimoCurrencyEdit *result) {
        auto *w = new QWidget(receipts);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(total);
        h->addWidget(day);
        h->addWidget(result);
        return w;
    };
    r->addRow(QStringLiteral("TUNJANGAN KOMESTIK"), perDay(cTotalKomestik, cKomestikHari, cTunjanganKomestik));
    r->addRow(QStringLiteral("TUNJANGAN TRANSPORT"), perDay(cTotalTransport, cTransportHari, cTunjanganTransport));
    r->addRow(QStringLiteral("TUNJANGAN MAKAN"), perDay(cTotalMakan, cMakanHari, cTunjanganMakan));
    r->addRow(QStringLiteral("TUNJANGAN KESEHATAN"), cTunjanganKesehatan);
    r->addRow(QStringLiteral("TOTAL PENERIMAAN"), cTotalPenerimaan);
    centre->addWidget(receipts);

    auto *deductions = new QGroupBox(QStringLiteral("POTONGAN"), slip);
    auto *d = new QFormLayout(deductions);
    cPotCuti = amount(deductions, "cPotCuti", true);
    cPotlambat = hours(deductions, "cPotlambat");
    cPotTerlambat = amount(deductions, "cPotTerlambat", true);
    cPotPensiun = amount(deductions, "cPotPensiun");
    cPotKesehatan = amount(deductions, "cPotKesehatan");
    cPotPPH21 = amount(deductions, "cPotPPH21");
    cPotLain = amount(deductions, "cPotLain");
    cTotalPotongan = amount(deductions, "cTotalPotongan", true);
    cGajiBersih = amount(deductions, "cGajiBersih", true);
    d->addRow(QStringLiteral("CUTI"), cPotCuti);
    d->addRow(QStringLiteral("Jam Terlambat"), cPotlambat);
    d->addRow(QStringLiteral("TERLAMBAT"), cPotTerlambat);
    d->addRow(QStringLiteral("IURAN PENSIUN"), cPotPensiun);
    d->addRow(QStringLiteral("DANA KESEHATAN"), cPotKesehatan);
    d->addRow(QStringLiteral("PPH 21"), cPotPPH21);
    d->addRow(QStringLiteral("Lain - Lain"), cPotLain);
    d->addRow(QStringLiteral("TOTAL POTONGAN"), cTotalPotongan);
    d->addRow(QStringLiteral("TOTAL BERSIH"), cGajiBersih);
    mmoMemo = new QPlainTextEdit(deductions);
    mmoMemo->setObjectName(QStringLiteral("mmoMemo"));
    mmoMemo->setMaximumHeight(60);
    d->addRow(QStringLiteral("MEMO"), mmoMemo);
    side->addWidget(deductions);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnPreview = new QPushButton(QStringLiteral("Print Preview"), slip);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    // Despite its name this is the save button: its caption is "Simpan" and its handler,
    // btnBatalClick, stores the slip.
    btnBatal = new QPushButton(QStringLiteral("Simpan"), slip);
    btnBatal->setObjectName(QStringLiteral("btnBatal"));
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnBatal);
    centre->addLayout(buttons);
    row->addLayout(centre, 1);
    row->addLayout(side);

    // Only typed boxes are connected. recompute() writes the computed ones, and a connection from
    // those would call it again from within itself.
    for (TSadrimoCurrencyEdit *e : {cGajiPokok, cTunjanganKerja, cTunjanganSales, cTotalKomestik, cTotalTransport,
                                    cTotalMakan, cTunjanganKesehatan, cPotPensiun, cPotKesehatan, cPotPPH21, cPotLain})
        connect(e, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmGaji::recompute);
    for (QSpinBox *s : {rxJmlHari, rxjam, RxSpinEdit1})
        connect(s, &QSpinBox::valueChanged, this, &TfrmGaji::recompute);
    for (TSadrimoCurrencyEdit *s : {cJam, cPotlambat})
        connect(s, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmGaji::recompute);
    connect(dtpTanggal, &QDateEdit::dateChanged, this, &TfrmGaji::dtpTanggalChange);
    connect(grdKaryawan, &QTableWidget::itemSelectionChanged, this, &TfrmGaji::grdKaryawanRowChange);
    connect(cbKasBank, &QComboBox::currentIndexChanged, this, &TfrmGaji::cbKasBankChange);
    connect(btnPreview, &QPushButton::clicked, this, &TfrmGaji::btnPreviewClick);
    connect(btnBatal, &QPushButton::clicked, this, &TfrmGaji::btnBatalClick);
    // The history is made when its tab is first opened, so its query does not run for a user who
    // only writes slips. Afterwards m_history stays, and later visits refresh it through its show
    // event.
    connect(pgGaji, &QTabWidget::currentChanged, this, [this, historyTab](int index) {
        if (pgGaji->widget(index) != historyTab || m_history)
            return;
        m_history = new TfrmRiwayatGaji(historyTab);
        historyTab->layout()->addWidget(m_history);
        m_history->show();
    });
}

// The reads and saves of the slip go through here and so carry the session of the window. The
// context must hold a data module, since its pointer is dereferenced; Refresh() tests for it
// first.
core::DbContext TfrmGaji::db() const
{
    const AppContext ctx = ui::contextOf(this);
    return core::DbContext(*ctx.dm).withSession(ctx.session);
}

// Each show puts the date back to today and reloads the employees, the accounts and the journal
// number, but leaves the amounts typed in the slip alone.
void TfrmGaji::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Refresh();
}

void TfrmGaji::Refresh()
{
    if (!ui::contextOf(this).dm)
        return;
    const core::DbContext c = db();
    // Holds back the date handler during setDate(), so that it does not run a second time beside
    // the direct call below.
    m_filling = true;
    dtpTanggal->setDate(c.clock().today());
    m_filling = false;
    // Called directly because setDate() signals nothing when the box already holds today's date;
    // the period, the year and the caption could then stay unset.
    dtpTanggalChange();
    fillEmployees(payroll::employees(c));
    // The net pay leaves from a cash or a bank account.
    cbKasBank->blockSignals(true);
    // With the signals blocked, clearing and filling the combo does not query a balance at each
    // change of index; the one call after unblocking reads it for the final choice.
    cbKasBank->clear();
    for (const ledger::Account &a : ledger::allCashBankAccounts(c))
        cbKasBank->addItem(a.name, a.id);
    // The first account is chosen after each reload, or none, index -1, when there are no
    // accounts.
    cbKasBank->setCurrentIndex(cbKasBank->count() > 0 ? 0 : -1);
    cbKasBank->blockSignals(false);
    cbKasBankChange();
    // This is only a preview of the next number, so it is read again after each save.
    edtNoJurnal->setText(ledger::nextJournalNumberPreview(c, c.settings().journalPrefix));
}

// Keeps m_employees and the grid in step: row i shows entry i, and grdKaryawanRowChange looks the
// employee up by that index. Both have to change together.
void TfrmGaji::fillEmployees(const QList<payroll::Employee> &list)
{
    m_employees = list;
    // Blocked so that the refill and the cleared selection do not load an employee into the slip;
    // that is left to the user's own choice of a row.
    grdKaryawan->blockSignals(true);
    grdKaryawan->setRowCount(int(list.size()));
    for (int i = 0; i < list.size(); ++i)
        grdKaryawan->setItem(i, 0, new QTableWidgetItem(list.at(i).nama));
    grdKaryawan->clearSelection();
    grdKaryawan->blockSignals(false);
}

// Derives the period, year, day name, journal week and caption from the slip's date. For 5 March
// 2024 the period box shows 3 and the year box 2024.
void TfrmGaji::dtpTanggalChange()
{
    if (m_filling)
        return;
    const QDate d = dtpTanggal->date();
    edtPeriode->setText(QString::number(d.month()));
    edtTahun->setText(QString::number(d.year()));
    DayName = datetexts::dayName(d);
    WeekNo = ledger::journalWeek(d);
    const QString caption = payroll::dateCaption(d);
    setWindowTitle(caption);
    // The signal goes out only in the mode that TfrmJurnalGaji sets, whose window title follows
    // it. Elsewhere the caption stays on this widget.
    if (HostMode == QLatin1String("MYKAS"))
        emit captionChanged(caption);
}

void TfrmGaji::grdKaryawanRowChange()
{
    const int row = grdKaryawan->currentRow();
    // An index of -1 means no current row, as after clearSlip(); the slip then keeps its contents.
    if (row < 0 || row >= m_employees.size())
        return;
    const payroll::Employee &e = m_employees.at(row);
    EmployeeId = e.id;
    QPixmap picture;
    // An employee without a readable picture gets an empty pixmap, which removes the picture of
    // the employee chosen before.
    if (!picture.loadFromData(payroll::employeePicture(db(), e.id)))
        picture = QPixmap();
    imgFoto->setPixmap(picture);
    // Each setValue() below could start a computation from a mix of the former and the new
    // employee's figures. The flag holds these back, and one recompute() follows when the set is
    // complete.
    m_filling = true;
    SadrimoEdit1->setText(e.nama);
    edtJabatan->setText(e.jabatan);
    edtDepartemen->setText(e.departemen);
    cGajiPokok->setValue(e.pay.gajipokok);
    cTunjanganKerja->setValue(e.pay.tunjangankerja);
    cTunjanganSales->setValue(e.pay.tunjangansales);
    cTotalKomestik->setValue(e.pay.tunjangankomestik);
    cTotalTransport->setValue(e.pay.tunjangantransport);
    cTotalMakan->setValue(e.pay.tunjanganmakan);
    cTunjanganKesehatan->setValue(e.pay.tunjangankesehatan);
    cPotPensiun->setValue(e.pay.iuranpensiun);
    // The income tax, the other deductions, the hours, the day counts and the memo are not filled
    // from the employee, so they keep what was typed.
    cPotKesehatan->setValue(e.pay.danakesehatan);
    m_filling = false;
    recompute();
}

void TfrmGaji::SadrimoEdit1Search() { fillEmployees(payroll::employees(db(), SadrimoEdit1->text())); }

void TfrmGaji::cbKasBankChange()
{
    // An empty combo has no data and gives 0, for which no balance is queried.
    const int account = cbKasBank->currentData().toInt();
    const std::optional<journals::CashBalance> row = account > 0 ? journals::balanceRow(db(), account) : std::nullopt;
    // Without a balance row the label shows zero. Otherwise the posting settings decide which of
    // the row's two balances counts: saldoGl in Ledger mode, saldo in the other case.
    const Money saldo = !row ? Money() : posting.balance == journals::BalanceMode::Ledger ? row->saldoGl : row->saldo;
    lblSaldo->setText(saldo.toDisplay(2));
}

// Collects the typed values into the one structure that both recompute() and the save use, so the
// figures on screen and the saved slip start from the same input.
payroll::Inputs TfrmGaji::inputs() const
{
    payroll::Inputs in;
    in.pay.gajipokok = cGajiPokok->value();
    in.pay.tunjangankerja = cTunjanganKerja->value();
    in.pay.tunjangansales = cTunjanganSales->value();
    // The three per-day allowances are taken from the cTotal boxes, where the amount is typed.
    // cTunjanganKomestik and its two neighbours hold results and must not be fed back as input.
    in.pay.tunjangankomestik = cTotalKomestik->value();
    in.pay.tunjangantransport = cTotalTransport->value();
    in.pay.tunjanganmakan = cTotalMakan->value();
    in.pay.tunjangankesehatan = cTunjanganKesehatan->value();
    in.pay.iuranpensiun = cPotPensiun->value();
    in.pay.danakesehatan = cPotKesehatan->value();
    in.workingDays = rxJmlHari->value();
    in.hoursPerDay = rxjam->value();
    in.daysPresent = RxSpinEdit1->value();
    // Hours are read as a quantity with one decimal, so 2.5 typed in the box arrives as 2.5 hours.
    in.overtimeHours = cJam->quantity().toDouble();
    in.lateHours = cPotlambat->quantity().toDouble();
    in.pph21 = cPotPPH21->value();
    in.potonganLain = cPotLain->value();
    return in;
}

// Rebuilds the computed boxes from the typed ones as a whole, whichever box changed, so the order
// in which figures are typed does not matter.
void TfrmGaji::recompute()
{
    if (m_filling)
        return;
    const std::optional<payroll::Slip> computed = payroll::computeInRange(inputs());
    if (!computed) {
        // Salaries that add up past any amount: the slip's figures say so, the save refuses.
        for (TSadrimoCurrencyEdit *e : {cGajiPerHari, cGajiPerJam, cAbsen, cLembur, cKomestikHari, cTransportHari,
                                        cMakanHari, cTunjanganKomestik, cTunjanganTransport, cTunjanganMakan,
                                        cTotalPenerimaan, cPotCuti, cPotTerlambat, cTotalPotongan, cGajiBersih})
            e->showTooLarge();
        // The typed boxes are untouched, so lowering a figure brings back a computable slip and
        // normal results.
        return;
    }
    const payroll::Slip &s = *computed;
    cGajiPerHari->setValue(s.dayRate);
    cGajiPerJam->setValue(s.hourRate);
    cAbsen->setValue(s.absen);
    cLembur->setValue(s.lembur);
    cKomestikHari->setValue(s.komestikHari);
    cTransportHari->setValue(s.transportHari);
    cMakanHari->setValue(s.makanHari);
    cTunjanganKomestik->setValue(s.tunjanganKomestik);
    cTunjanganTransport->setValue(s.tunjanganTransport);
    cTunjanganMakan->setValue(s.tunjanganMakan);
    cTotalPenerimaan->setValue(s.totalPenerimaan);
    cPotCuti->setValue(s.potCuti);
    cPotTerlambat->setValue(s.potTerlambat);
    cTotalPotongan->setValue(s.totalPotongan);
    cGajiBersih->setValue(s.gajiBersih);
}

// Answers the placeholders of the slip report with what the form shows at that moment. Names are
// compared in capitals, so "gaji" finds GAJI and returns the basic wage as text with two decimals.
QVariant TfrmGaji::variable(const QString &name) const
{
    const QHash<QString, const TSadrimoCurrencyEdit *> amounts{
        {QStringLiteral("GAJI"), cGajiPokok},        {QStringLiteral("ABSEN"), cAbsen},
        {QStringLiteral("LEMBUR"), cLembur},         {QStringLiteral("KERJA"), cTunjanganKerja},
        {QStringLiteral("SALES"), cTunjanganSales},  {QStringLiteral("KOSMETIK"), cTunjanganKomestik},
        {QStringLiteral("TRANSPORT"), cTunjanganTransport}, {QStringLiteral("MAKAN"), cTunjanganMakan},
        {QStringLiteral("KESEHATAN"), cTunjanganKesehatan}, {QStringLiteral("TERIMA"), cTotalPenerimaan},
        {QStringLiteral("CUTI"), cPotCuti},          {QStringLiteral("TERLAMBAT"), cPotTerlambat},
        {QStringLiteral("PENSIUN"), cPotPensiun},    {QStringLiteral("PPH"), cPotPPH21},
        {QStringLiteral("DANASEHAT"), cPotKesehatan}, {QStringLiteral("LAINNYA"), cPotLain},
        {QStringLiteral("POTONGAN"), cTotalPotongan}, {QStringLiteral("BERSIH"), cGajiBersih},
    };
    const QString key = name.toUpper();
    if (key == QLatin1String("NAMA"))
        return SadrimoEdit1->text();
    if (key == QLatin1String("JABATAN"))
        return edtJabatan->text();
    // A name missing from the table gives a null pointer here, and the method then returns an
    // invalid QVariant.
    if (const auto *e = amounts.value(key))
        return e->value().toDisplay(2);
    return {};
}

// Prints from the form and not from a stored slip, so a slip can be looked at before it is saved.
// The same resolver serves the report's variables and its data rows, which keeps the two in
// agreement.
void TfrmGaji::btnPreviewClick()
{
    try {
        reports::Report r = reports::layout(QString::fromLatin1(payroll::SlipTemplate));
        const auto answer = [this](const QString &name) { return variable(name); };
        r.setVariableResolver(answer);
        r.setData(payroll::slipData(answer));
        TfrmPreview *preview = TfrmPreview::instance();
        // The report has to have its resolver and data by now, since prepare() works from them
        // before the window opens.
        preview->setReport(reports::prepare(r));
        openers::runModal(preview);
    } catch (const reports::ReportError &e) {
        // Only report errors become a message here; another exception passes on.
        seams::error(e.message());
    }
}

// Empties the slip for the next employee. The date, the account and the three day and hour counts
// stay, as they often hold for the following slip too.
void TfrmGaji::clearSlip()
{
    m_filling = true;
    // 0 stands for no employee chosen; the next row picked sets a new id.
    EmployeeId = 0;
    SadrimoEdit1->clear();
    edtJabatan->clear();
    edtDepartemen->clear();
    imgFoto->clear();
    // Covers typed and computed boxes alike. With m_filling set no recompute() runs, so the
    // computed figures have to be zeroed here as well.
    for (TSadrimoCurrencyEdit *e : findChildren<TSadrimoCurrencyEdit *>())
        e->setValue(Money());
    cJam->setValue(Money());
    cPotlambat->setValue(Money());
    mmoMemo->clear();
    const QSignalBlocker quiet(grdKaryawan);
    grdKaryawan->clearSelection();
    // The current cell is removed along with the selection because grdKaryawanRowChange goes by
    // currentRow(), which clearSelection() leaves in place.
    grdKaryawan->setCurrentCell(-1, -1);
    m_filling = false;
}

// Sends the slip to payroll and, only after a successful save, renews the balance and the journal
// number and clears the form. Clearing comes after the save because the request is built from the
// boxes.
void TfrmGaji::btnBatalClick()
{
    payroll::SlipSave s;
    s.employeeId = EmployeeId;
    s.nama = SadrimoEdit1->text();
    s.jabatan = edtJabatan->text();
    s.slipDate = dtpTanggal->date();
    // The request carries the typed inputs and none of the computed boxes.
    s.inputs = inputs();
    s.memo = mmoMemo->toPlainText();
    s.cashAccount = cbKasBank->currentData().toInt();
    s.posting = posting;
    // A refused or failed save keeps what was typed.
    if (!ui::showSave(this, payroll::saveSlip(db(), s), QStringLiteral("Data gagal diSimpan !")))
        return;
    // The account stays selected, so no index change would renew its balance; the handler is
    // called directly.
    cbKasBankChange();
    const core::DbContext c = db();
    edtNoJurnal->setText(ledger::nextJournalNumberPreview(c, c.settings().journalPrefix));
    clearSlip();
    seams::info(QStringLiteral("Berhasil disimpan"), QStringLiteral("Informasi"));
}

// --- Host ----------------------------------------------------------------------------------------

TfrmJurnalGaji::TfrmJurnalGaji(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmJurnalGaji"));
    setWindowTitle(QStringLiteral("Gaji Karyawan"));
    // The layout stays empty until the first show, when the slip is created and added to it.
    new QVBoxLayout(this);
    resize(1000, 660);
}

void TfrmJurnalGaji::showEvent(QShowEvent *event)
{
    // The slip is made once and kept, so closing and reopening the same dialog finds the amounts
    // typed before. Its caption signal is therefore connected only once as well.
    if (!m_form) {
        m_form = new TfrmGaji(this);
        layout()->addWidget(m_form);
        connect(m_form, &TfrmGaji::captionChanged, this, &QWidget::setWindowTitle);
    }
    // The heading inside the slip is not needed here, as the dialog's title bar carries the
    // caption.
    m_form->pnlJudul->hide();
    m_form->HostMode = QStringLiteral("MYKAS");
    // Read from the dialog's fields at each show, so a caller sets the posting mode, balance mode
    // and suffix before showing it. The settings decide which balance the slip displays and travel
    // with each save.
    m_form->posting = journals::fromFields(PostingMode, BalanceMode, GlSuffix);
    QDialog::showEvent(event);
    // At the first show this call triggers the slip's Refresh(), which already uses HostMode for
    // the caption and posting for the balance. Both therefore have to be set above it.
    m_form->show();
}
