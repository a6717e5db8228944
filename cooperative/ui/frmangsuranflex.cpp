/*
 * Lets the user try out how a payment falls on the open installment rows before pressing OK. fill
 * loads a working copy into m_rows; the money box and the manual button then each run an allocator
 * over that same copy, and the schedule grid and footers are redrawn from it. Whichever allocator
 * ran last therefore decides the rows that result hands over. Code that sets the money box relies
 * on its valueChanged signal to recalculate, and calls edtPembulatan2Change itself when the value
 * would not change. The helpers in installmentsui carry no state and serve any grid.
 */
#include "cooperative/ui/frmangsuranflex.h"

#include "cooperative/ui/coopentrydialog.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/widgethelpers.h"

#include "shell/ui/recordnavigator.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace coopui;
namespace inst = coop::installments;

namespace {

// Yellow marks the group box of the payment method in use and also tints the money box for the due
// rows choice; Orange tints it for the remaining choice that computes the money.
const QString Yellow = QStringLiteral("background-color: #ffff80");
const QString Orange = QStringLiteral("background-color: #ffd8a8");

QString amount(Money m) { return m.toDisplay(2); }
// The two trailing spaces keep a gap between a footer figure and whatever stands to its right.
QString footer(Money m) { return m.toDisplay(2) + QStringLiteral("  "); }
// An unpaid row gets an empty cell, so only the paid ones carry a word.
QString paidText(bool paid) { return paid ? QStringLiteral("Lunas") : QString(); }

} // namespace

namespace installmentsui {

QTableWidget *grid(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *g = named<QTableWidget>(parent, name);
    // The count has to come before the labels, because setHorizontalHeaderLabels only titles
    // columns that exist.
    g->setColumnCount(int(titles.size()));
    g->setHorizontalHeaderLabels(titles);
    g->horizontalHeader()->setDefaultSectionSize(86);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::keepTitlesWhole(g);
    return g;
}

// The row must exist already, so callers set the row count first. The grid takes ownership of each
// new item and deletes the one it replaces, which lets the same row be written again on every
// redraw.
void setRow(QTableWidget *g, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c)
        g->setItem(row, c, new QTableWidgetItem(cells.at(c)));
}

// An invalid date comes out as an empty string, so its cell stays blank.
QString dateText(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QTableWidget *paymentsGrid(QWidget *parent, const char *name)
{
    return grid(parent, name,
                {QStringLiteral("No"), QStringLiteral("Tgl Angsur"), QStringLiteral("Angsuran Pokok"), QStringLiteral("Bunga"),
                 QStringLiteral("Denda"), QStringLiteral("Pembulatan"), QStringLiteral("Total Angsuran")});
}

// Replaces whatever the grid showed: setRowCount drops surplus rows, and the loop overwrites the
// ones kept. The cells follow the column order of paymentsGrid, so the two must be changed
// together.
void fillPayments(QTableWidget *g, const QList<inst::Payment> &payments)
{
    g->setRowCount(int(payments.size()));
    for (int i = 0; i < payments.size(); ++i) {
        const inst::Payment &p = payments.at(i);
        // The stored total does not include the rounding, so it is added for the last column: a
        // total of 1000 with a rounding of 50 shows 50 and then 1050.
        setRow(g, i,
               {QString::number(p.no), dateText(p.paidOn), amount(p.principal), amount(p.interest), amount(p.penalty),
                amount(p.rounding), amount(p.total + p.rounding)});
    }
}

} // namespace installmentsui

using namespace installmentsui;

TfrmAngsuranFlex::TfrmAngsuranFlex(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAngsuranFlex"));
    setWindowTitle(QStringLiteral("Jadwal Angsuran"));
    auto *outer = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("JADWAL  DAN REALISASI  ANGSURAN"), this);
    QFont big = header->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    header->setFont(big);
    outer->addWidget(header);

    auto *top = new QHBoxLayout;
    grpUang = named<QGroupBox>(this, "grpUang");
    grpUang->setTitle(QStringLiteral("Pilih Bayar"));
    auto *moneyForm = new QFormLayout(grpUang);
    rg1 = named<QComboBox>(grpUang, "rg1");
    // The item order must match inst::Choice, because rg1Click casts the index straight to it.
    rg1->addItems({QStringLiteral("Disesuaikan dengan jumlah UANG"), QStringLiteral("Angsuran yang sudah jatuh Tempo"),
                   QStringLiteral("Angsuran dilunasi")});
    edtPembulatan2 = amountBox(grpUang, "edtPembulatan2");
    edtPembulatan2->setNegativeRefused(true);
    edtRealisasi = readOnlyAmount(grpUang, "edtRealisasi");
    rg2 = named<QComboBox>(grpUang, "rg2");
    // manual() compares this index with inst::Method::Manual, so the order of the items is part of
    // the logic.
    rg2->addItems({QStringLiteral("Automatis (Bayar Bunga Kemudian Pokok)"), QStringLiteral("Manual (Isi Total Pokok, Isi Total Bunga)")});
    moneyForm->addRow(rg1);
    moneyForm->addRow(QStringLiteral("Uang Bayar"), edtPembulatan2);
    moneyForm->addRow(QStringLiteral("Sisa Realisasi Angsuran"), edtRealisasi);
    moneyForm->addRow(QStringLiteral("Pilih Metode Bayar"), rg2);
    top->addWidget(grpUang, 2);

    grpManual = named<QGroupBox>(this, "grpManual");
    grpManual->setTitle(QStringLiteral("Manual"));
    auto *manualForm = new QFormLayout(grpManual);
    CurrencyEdit1 = amountBox(grpManual, "CurrencyEdit1");
    CurrencyEdit1->setNegativeRefused(true);
    CurrencyEdit2 = amountBox(grpManual, "CurrencyEdit2");
    CurrencyEdit2->setNegativeRefused(true);
    btn6 = named<QPushButton>(grpManual, "btn6");
    btn6->setText(QStringLiteral("Bayar"));
    manualForm->addRow(QStringLiteral("Total Pokok"), CurrencyEdit1);
    manualForm->addRow(QStringLiteral("Total Bunga"), CurrencyEdit2);
    manualForm->addRow(btn6);
    top->addWidget(grpManual, 1);

    auto *discount = named<QGroupBox>(this, "grpPotong");
    discount->setTitle(QStringLiteral("Potong Bunga"));
    auto *discountForm = new QFormLayout(discount);
    auto *note = new QLabel(QStringLiteral("Potongan bunga dapat diberikan kepada peminjam\n"
                                           "yang melunasi tepat waktu atau sebelum\n"
                                           "tanggal jatuh tempo, sesuai kebijakan\n"
                                           "yang telah disepakati."),
                            discount);
    RxHari = named<QSpinBox>(discount, "RxHari");
    RxHari->setRange(1, 99);
    RxHari->setValue(36);
    RxHari->setSuffix(QStringLiteral(" s/d akhir periode"));
    cPotBunga = readOnlyAmount(discount, "cPotBunga");
    btn7 = named<QPushButton>(discount, "btn7");
    btn7->setText(QStringLiteral("Hitung"));
    discountForm->addRow(note);
    discountForm->addRow(QStringLiteral("Mulai angsuran ke"), RxHari);
    discountForm->addRow(cPotBunga, btn7);
    top->addWidget(discount, 2);
    outer->addLayout(top);

    PageControl1 = named<QTabWidget>(this, "PageControl1");
    // showRows fills these columns by position, so a title added or moved here needs the same
    // change there.
    grdJadwal = grid(PageControl1, "grdJadwal",
                     {QStringLiteral("Angsuran ke"), QStringLiteral("Tgl Angsur"), QStringLiteral("Angsuran Pokok"),
                      QStringLiteral("Bunga Rp"), QStringLiteral("Bulat"), QStringLiteral("Total Angsuran"),
                      QStringLiteral("Realisasi Angsuran"), QStringLiteral("Lunas"), QStringLiteral("Pokok Terbayar"),
                      QStringLiteral("Bunga Terbayar"), QStringLiteral("Tempo Angsuran"), QStringLiteral("Selisih Hari"),
                      QStringLiteral("Keterangan")});
    grdRealisasi = paymentsGrid(PageControl1, "grdRealisasi");
    grdLunas = grid(PageControl1, "grdLunas",
                    {QStringLiteral("Angsuran ke"), QStringLiteral("Tgl Angsur"), QStringLiteral("Tgl Lunas"),
                     QStringLiteral("Angsuran Pokok"), QStringLiteral("Bunga Rp"), QStringLiteral("Bulat"),
                     QStringLiteral("Total Angsuran"), QStringLiteral("Lunas"), QStringLiteral("Keterangan")});
    auto *schedulePage = new QWidget(PageControl1);
    auto *scheduleLayout = new QVBoxLayout(schedulePage);
    scheduleLayout->setContentsMargins(0, 0, 0, 0);
    scheduleLayout->addWidget(grdJadwal);
    auto *footers = new QHBoxLayout;
    lblBulat = named<QLabel>(schedulePage, "lblBulat");
    lblPokok = named<QLabel>(schedulePage, "lblPokok");
    lblBunga = named<QLabel>(schedulePage, "lblBunga");
    footers->addStretch();
    footers->addWidget(new QLabel(QStringLiteral("Bulat"), schedulePage));
    footers->addWidget(lblBulat);
    footers->addWidget(new QLabel(QStringLiteral("Jumlah Pokok Terbayar"), schedulePage));
    footers->addWidget(lblPokok);
    footers->addWidget(new QLabel(QStringLiteral("Jumlah Bunga Terbayar"), schedulePage));
    footers->addWidget(lblBunga);
    scheduleLayout->addLayout(footers);
    PageControl1->addTab(schedulePage, QStringLiteral("Jadwal Angsuran"));
    PageControl1->addTab(grdRealisasi, QStringLiteral("Realisasi Angsuran"));
    PageControl1->addTab(grdLunas, QStringLiteral("Angsuran Sudah Lunas Yang ( Lancar - Tidak Lancar - Macet )"));
    outer->addWidget(PageControl1, 1);

    auto *buttons = new QHBoxLayout;
    // The navigator moves through the grid of the page shown.
    dbnvgr1 = new TDBNavigator(this);
    // The first page is bound by hand because the currentChanged handler is connected only after
    // the tabs have been added and so misses the initial selection.
    dbnvgr1->setView(grdJadwal);
    buttons->addWidget(dbnvgr1);
    btn2 = named<QPushButton>(this, "btn2");
    btn2->setText(QStringLiteral("OK"));
    // OK stays off until there is money to pay or the manual method is chosen; the slots below
    // switch it.
    btn2->setEnabled(false);
    btnBatal = named<QPushButton>(this, "btnBatal");
    btnBatal->setText(QStringLiteral("Batal"));
    buttons->addStretch();
    buttons->addWidget(btn2);
    buttons->addWidget(btnBatal);
    outer->addLayout(buttons);
    resize(1000, 600);

    connect(edtPembulatan2, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmAngsuranFlex::edtPembulatan2Change);
    for (TSadrimoCurrencyEdit *b : {edtPembulatan2, CurrencyEdit1, CurrencyEdit2})
        connect(b, &TSadrimoCurrencyEdit::editingFinished, this, &TfrmAngsuranFlex::edtPembulatan2Exit);
    // activated fires on a user's pick, even of the item already selected, so picking the same
    // choice again recomputes the money. A change of index made by code does not trigger it.
    connect(rg1, &QComboBox::activated, this, &TfrmAngsuranFlex::rg1Click);
    connect(rg2, &QComboBox::currentIndexChanged, this, &TfrmAngsuranFlex::rg2Click);
    connect(btn6, &QPushButton::clicked, this, &TfrmAngsuranFlex::btn6Click);
    connect(btn7, &QPushButton::clicked, this, &TfrmAngsuranFlex::btn7Click);
    connect(btn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnBatal, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        // The array follows the order of the addTab calls. The range check below covers the -1
        // that currentChanged sends when no page is left.
        QTableWidget *const grids[] = {grdJadwal, grdRealisasi, grdLunas};
        if (page >= 0 && page < 3)
            dbnvgr1->setView(grids[page]);
    });
    // Brings the enabled states, colours and footers in line with the initial method; m_rows is
    // still empty here, so the schedule grid stays empty too.
    rg2Click();
}

// Takes its own copy of the rows, so allocations tried here do not touch the caller's list. m_rows
// and m_today must be set before the recalculation at the end, which reads both. The selections in
// rg1 and rg2 are left as they are.
void TfrmAngsuranFlex::fill(const QList<inst::OpenRow> &rows, const QList<inst::Payment> &history,
                            const QList<inst::SettledRow> &settled, Money money, const QDate &today)
{
    m_rows = rows;
    m_today = today;
    fillPayments(grdRealisasi, history);
    grdLunas->setRowCount(int(settled.size()));
    for (int i = 0; i < settled.size(); ++i) {
        const inst::SettledRow &r = settled.at(i);
        setRow(grdLunas, i,
               {QString::number(r.no), dateText(r.due), dateText(r.paidOn), amount(r.principal), amount(r.interest),
                amount(r.rounding), amount(r.total), paidText(r.paid), r.label});
    }
    {
        // With the signal blocked, the call below is the single recalculation, and it also runs
        // when the money is the value already in the box, such as 0.
        const QSignalBlocker block(edtPembulatan2);
        edtPembulatan2->setValue(money);
    }
    edtPembulatan2Change();
}

bool TfrmAngsuranFlex::manual() const { return rg2->currentIndex() == int(inst::Method::Manual); }

// Recalculates from the money box: the allocator writes into m_rows, and both displays are then
// rebuilt from it, so they must come after. rg2Click and fill also call it directly to force a
// redraw.
void TfrmAngsuranFlex::edtPembulatan2Change()
{
    // The manual method keeps the money box at zero when it is switched on, so OK cannot depend on
    // that amount there.
    btn2->setEnabled(moneyOf(edtPembulatan2) > Money() || manual());
    inst::allocateAutomatic(m_rows, moneyOf(edtPembulatan2));
    showRows();
    showFooters();
}

// Cuts money above the open total down to it: with 500 open, an entry of 700 becomes 500, and the
// changed value runs the allocation again. Waiting for the end of editing leaves figures alone
// while they are being typed.
void TfrmAngsuranFlex::edtPembulatan2Exit()
{
    const Money open = inst::openTotal(m_rows);
    if (moneyOf(edtPembulatan2) > open)
        edtPembulatan2->setValue(open);
}

void TfrmAngsuranFlex::rg1Click()
{
    const auto choice = inst::Choice(rg1->currentIndex());
    // Only ByMoney takes typed money; for the other choices the amount is computed, so the box is
    // locked against edits.
    edtPembulatan2->setReadOnly(choice != inst::Choice::ByMoney);
    edtPembulatan2->setStyleSheet(choice == inst::Choice::ByMoney ? QString() : choice == inst::Choice::DueRows ? Yellow : Orange);
    const Money money = inst::choiceMoney(m_rows, choice, m_today);
    // Setting an equal value brings no change signal, so the recalculation is called directly. If
    // the box holds 0 and the choice yields 0, the first branch runs; if the choice yields 300,
    // setValue leads to the slot.
    if (moneyOf(edtPembulatan2) == money)
        edtPembulatan2Change();
    else
        edtPembulatan2->setValue(money);
}

// Switches between the two ways of paying so that only one set of inputs is enabled, then
// recalculates so the rows do not keep the allocation of the method just left.
void TfrmAngsuranFlex::rg2Click()
{
    const bool byHand = manual();
    // The casts give the braced list one element type; a button and two currency boxes would not
    // deduce to a common one.
    for (QWidget *w : {static_cast<QWidget *>(btn6), static_cast<QWidget *>(CurrencyEdit1), static_cast<QWidget *>(CurrencyEdit2)})
        w->setEnabled(byHand);
    edtPembulatan2->setEnabled(!byHand);
    if (!byHand) {
        CurrencyEdit1->setValue(Money());
        CurrencyEdit2->setValue(Money());
    }
    // The QGroupBox selector keeps the colour on the box itself; a bare background rule would
    // spread to the child widgets as well.
    grpManual->setStyleSheet(byHand ? QStringLiteral("QGroupBox { %1 }").arg(Yellow) : QString());
    grpUang->setStyleSheet(byHand ? QString() : QStringLiteral("QGroupBox { %1 }").arg(Yellow));
    // One recalculation results either way: a box holding 250 is set to zero and its signal runs
    // the slot, while a box already at zero needs the direct call.
    if (byHand && moneyOf(edtPembulatan2) != Money())
        edtPembulatan2->setValue(Money());
    else
        edtPembulatan2Change();
}

// Typed totals reach the rows only through this button; editing the two boxes alone allocates
// nothing. Like the automatic path, it changes m_rows first and redraws afterwards.
void TfrmAngsuranFlex::btn6Click()
{
    btn2->setEnabled(moneyOf(CurrencyEdit1) + moneyOf(CurrencyEdit2) > Money() || !manual());
    inst::allocateManual(m_rows, moneyOf(CurrencyEdit1), moneyOf(CurrencyEdit2));
    showRows();
    showFooters();
}

// For display only: the interest from the chosen installment number on is shown, but m_rows stays
// unchanged and result does not include it.
void TfrmAngsuranFlex::btn7Click() { cPotBunga->setValue(inst::interestFrom(m_rows, RxHari->value())); }

// Principal and interest are summed from the allocated rows, whereas the money received is read
// from the input boxes of the current method.
inst::Allocation TfrmAngsuranFlex::result() const
{
    inst::Allocation a;
    a.rows = m_rows;
    a.principal = inst::principalPaid(m_rows);
    a.interest = inst::interestPaid(m_rows);
    a.received = manual() ? moneyOf(CurrencyEdit1) + moneyOf(CurrencyEdit2) : moneyOf(edtPembulatan2);
    // What the rows did not take up: 1000 received against 700 principal and 250 interest leaves
    // 50.
    a.difference = a.received - a.principal - a.interest;
    return a;
}

void TfrmAngsuranFlex::showRows()
{
    // Painting is held back while the cells are replaced and must be switched on again below, or
    // the grid would stop repainting.
    grdJadwal->setUpdatesEnabled(false);
    grdJadwal->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const inst::OpenRow &r = m_rows.at(i);
        // The day count runs from the due date to m_today, so it is positive when overdue: due on
        // the 10th and today the 15th gives 5, today the 7th gives -3.
        setRow(grdJadwal, i,
               {QString::number(r.no), dateText(r.due), amount(r.principal), amount(r.interest), amount(r.rounding), amount(r.total),
                amount(r.applied), paidText(r.paid), amount(r.principalPaid), amount(r.interestPaid), dateText(r.due),
                QString::number(r.due.daysTo(m_today)), r.label});
    }
    grdJadwal->setUpdatesEnabled(true);
}

void TfrmAngsuranFlex::showFooters()
{
    lblPokok->setText(footer(inst::principalPaid(m_rows)));
    lblBunga->setText(footer(inst::interestPaid(m_rows)));
    lblBulat->setText(footer(inst::roundingTotal(m_rows)));
    // Nothing is connected to this box's valueChanged, so setting it here does not start another
    // recalculation.
    edtRealisasi->setValue(inst::openTotal(m_rows));
}
