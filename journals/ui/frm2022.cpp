/*
 * Builds and runs the dialog in which open credit or consignment notes are paid off, for customers
 * or for suppliers; the party kind picks the texts, the columns and a few rules. A period or a
 * radio button narrows the party list, a chosen party brings its totals and open notes, and two
 * arrow buttons move notes between the open and the chosen list. Both lists and the offered money
 * live in m_allocation, from which the grids and money boxes are redrawn, so a slot changes
 * m_allocation first and then calls showNotes or showMoney. Saving hands the chosen notes to
 * saveSettlement and then lists afresh. A second tab posts pending returns to the return balance,
 * which can itself pay notes.
 */
#include "journals/ui/frm2022.h"

#include "shell/ui/dateedits.h"
#include "shell/ui/largefigures.h"
#include "shell/ui/readonlygrid.h"
#include "shell/ui/sadrimocurrencyedit.h"

#include "ledger/core/chart.h"
#include "ledger/core/journalentry.h"
#include "ledger/core/journalwriter.h"

#include "shell/core/datetexts.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/core/textprint.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/widgethelpers.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace journals;

namespace {

// Calendar order matters: fillPeriodTree takes the name of month m from index m - 1.
const QStringList MonthNames{QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maret"),
                             QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
                             QStringLiteral("Juli"),    QStringLiteral("Agustus"),  QStringLiteral("September"),
                             QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Desember")};

// Colours of the original's palette ($BBGGRR) as Qt colours.
const QColor PartyWithBalance(0xFF, 0x00, 0x00);
// Serves two grids: the parties that have a return balance and the overdue notes.
const QColor PartyBackground(0xE7, 0xF8, 0xF5);
const QColor DueBeforePeriod(0x98, 0xCB, 0xCB);
const QColor Overdue(0x00, 0x00, 0xFF);
const QColor NotDueYet(0xFF, 0xFF, 0xB9);
const QColor ReadOnlyMoney(0xE8, 0xE8, 0x00);

// The object name is more than a label: after a refused save btnSimpanClick finds the field to
// focus by this name, so renaming a box here breaks that focus.
QLineEdit *edit(QWidget *parent, const char *name, bool readOnly = true)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

using ui::readOnlyGrid;

// Qt makes radio buttons with the same parent exclude one another, so the group box passed as
// parent defines the group. With the page as parent for all of them, choosing "Bank" would also
// uncheck "Tunai" and "Tgl Jual".
QRadioButton *radio(QWidget *parent, const char *name, const QString &text)
{
    auto *r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

// The row must exist already, so callers set the row count first. The table takes ownership of the
// items and deletes those they replace. A colour left at its invalid default is not applied, and
// the cell keeps the grid's own look.
void setRow(QTableWidget *g, int row, const QStringList &cells, const QColor &fg = QColor(), const QColor &bg = QColor())
{
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells.at(c));
        if (fg.isValid())
            item->setForeground(fg);
        if (bg.isValid())
            item->setBackground(bg);
        g->setItem(row, c, item);
    }
}

// An invalid date gives an empty cell.
QString dateText(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// May be null, so callers test it before they read or write data.
TDMInventory *dataModule() { return TDMInventory::instance(); }

} // namespace

// One constructor serves both party kinds; `customer` switches captions, columns and the
// visibility of some controls. The signals are connected last, after the controls exist and hold
// their first values. Filling cbbcbx1 with its slot already connected, for example, would run
// btnCekClick while edtJmlBayar is not yet created.
SettlementForm::SettlementForm(PartyKind kind, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_policy(partyPolicy(kind))
{
    const bool customer = kind == PartyKind::Customer;
    // Closing only hides the form. It keeps its fields and m_shown, so showing it again does not
    // run FormShow a second time.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(m_policy.caption);
    // The designed size; the first show fits it to the screen, and the layout keeps it no
    // narrower than a 1024 x 768 screen allows.
    resize(1300, 700);

    auto *main = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    main->addWidget(PageControl1);

    // Tab "Bayar".
    auto *ts1 = new QWidget;
    ts1->setObjectName(QStringLiteral("ts1"));
    PageControl1->addTab(ts1, QStringLiteral("Bayar"));
    auto *bayar = new QHBoxLayout(ts1);

    auto *left = new QVBoxLayout;
    tv2 = new QTreeWidget(ts1);
    tv2->setObjectName(QStringLiteral("tv2"));
    tv2->setHeaderHidden(true);
    tv2->setMaximumWidth(200);
    left->addWidget(tv2, 1);
    auto *rg2 = new QGroupBox(ts1);
    rg2->setObjectName(QStringLiteral("rg2"));
    auto *rg2Layout = new QVBoxLayout(rg2);
    rbTglJual = radio(rg2, "rbTglJual", customer ? QStringLiteral("Tgl Jual") : QStringLiteral("Tgl Beli"));
    rbTglJatuhTempo = radio(rg2, "rbTglJatuhTempo", QStringLiteral("Tgl Jatuh Tempo"));
    rbSemua = radio(rg2, "rbSemua", QStringLiteral("Semua"));
    rbHutangAwal = radio(rg2, "rbHutangAwal", QStringLiteral("Hutang Awal"));
    // An opening debt exists as a filter for suppliers only; the customer form hides the button
    // but still creates it, so the loops and slots can use it without a null test.
    rbHutangAwal->setVisible(!customer);
    rbTglJual->setChecked(true);
    for (QRadioButton *r : {rbTglJual, rbTglJatuhTempo, rbSemua, rbHutangAwal})
        rg2Layout->addWidget(r);
    left->addWidget(rg2);
    dbgrd1 = readOnlyGrid(ts1, "dbgrd1", {QStringLiteral("Nama")});
    dbgrd1->horizontalHeader()->setStretchLastSection(true);
    dbgrd1->setMaximumWidth(200);
    left->addWidget(dbgrd1, 2);
    bayar->addLayout(left);

    auto *centre = new QVBoxLayout;
    auto *header = new QHBoxLayout;
    auto *dates = new QFormLayout;
    dtpTanggal = new ui::DateBox(ts1);
    dtpTanggal->setObjectName(QStringLiteral("dtpTanggal"));
    dtpTanggal->setCalendarPopup(true);
    ui::indonesianDates(dtpTanggal, QStringLiteral("dd/MM/yyyy"));
    dates->addRow(QStringLiteral("Tgl Pelunasan"), dtpTanggal);
    cbbcbx1 = new QComboBox(ts1);
    cbbcbx1->setObjectName(QStringLiteral("cbbcbx1"));
    // These texts are data as well as labels: the current one is passed to the party filter and to
    // openNotes, and is saved as the settlement's saleType.
    cbbcbx1->addItems({QStringLiteral("Kredit"), QStringLiteral("Konsinyasi")});
    dates->addRow(QStringLiteral("Jenis Transaksi"), cbbcbx1);
    header->addLayout(dates);
    auto *partyGroup = new QGroupBox(customer ? QStringLiteral("Pelanggan") : QStringLiteral("Supplier"), ts1);
    partyGroup->setObjectName(QStringLiteral("grpPelanggan"));
    auto *partyLayout = new QHBoxLayout(partyGroup);
    dblkcbbGudang = new QComboBox(partyGroup);
    dblkcbbGudang->setObjectName(QStringLiteral("dblkcbbGudang"));
    dblkcbbGudang->setMinimumWidth(150);
    btnCariPelanggan = new QPushButton(QStringLiteral("..."), partyGroup);
    btnCariPelanggan->setObjectName(QStringLiteral("btnCariPelanggan"));
    btnCariPelanggan->setMaximumWidth(32);
    btnCek = new QPushButton(customer ? QStringLiteral("Data  Piutang") : QStringLiteral("Tampilkan"), partyGroup);
    btnCek->setObjectName(QStringLiteral("btnCek"));
    partyLayout->addWidget(dblkcbbGudang, 1);
    partyLayout->addWidget(btnCariPelanggan);
    partyLayout->addWidget(btnCek);
    header->addWidget(partyGroup, 1);
    auto *numbers = new QFormLayout;
    edtNoJurnal = edit(ts1, "edtNoJurnal");
    edtNoBukti = edit(ts1, "edtNoBukti", false);
    edtNoBukti->setMaxLength(20);
    edtPeriode = edit(ts1, "edtPeriode");
    edtThn = edit(ts1, "edtThn");
    numbers->addRow(QStringLiteral("No.Jurnal"), edtNoJurnal);
    numbers->addRow(QStringLiteral("No.Bukti"), edtNoBukti);
    auto *period = new QHBoxLayout;
    period->addWidget(edtPeriode);
    period->addWidget(new QLabel(QStringLiteral("Thn"), ts1));
    period->addWidget(edtThn);
    numbers->addRow(QStringLiteral("Periode"), period);
    header->addLayout(numbers);
    centre->addLayout(header);

    auto *grids = new QHBoxLayout;
    const QString owed = customer ? QStringLiteral("Jml Piutang") : QStringLiteral("Jml Hutang");
    dbgrdMutasiAsal = readOnlyGrid(ts1, "dbgrdMutasiAsal",
                           {QStringLiteral("Nota"), QStringLiteral("Tanggal"), QStringLiteral("Tempo"), owed,
                            customer ? QStringLiteral("Byr Ke") : QStringLiteral("Byr ke")});
    ui::keepLeadingColumnsInView(dbgrdMutasiAsal);
    // Column 3 is the amount owed; the index has to follow if a column is added before it.
    ui::keepAmountsWhole(dbgrdMutasiAsal, {3}, 0);
    grids->addWidget(dbgrdMutasiAsal, 1);
    auto *strip = new QVBoxLayout;
    btn1 = new QToolButton(ts1);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setText(QStringLiteral(">"));
    btn1->setToolTip(QStringLiteral("Bayar"));
    btn2 = new QToolButton(ts1);
    btn2->setObjectName(QStringLiteral("btn2"));
    btn2->setText(QStringLiteral("<"));
    btn2->setToolTip(QStringLiteral("Batal"));
    strip->addStretch();
    strip->addWidget(btn1);
    strip->addWidget(btn2);
    strip->addStretch();
    grids->addLayout(strip);
    dbgrdMutasiTujuan = readOnlyGrid(ts1, "dbgrdMutasiTujuan",
                             {QStringLiteral("Nota"), QStringLiteral("Tanggal"),
                              customer ? QStringLiteral("Piutang") : QStringLiteral("Hutang"), QStringLiteral("Uang Bayar")});
    ui::keepLeadingColumnsInView(dbgrdMutasiTujuan);
    // Columns 2 and 3 are the debt and the money paid on it.
    ui::keepAmountsWhole(dbgrdMutasiTujuan, {2, 3}, 0);
    grids->addWidget(dbgrdMutasiTujuan, 1);
    centre->addLayout(grids, 1);

    auto *bottom = new QGridLayout;
    edtTotalBelanja = edit(ts1, "edtTotalBelanja");
    edtTotalPiutang = edit(ts1, "edtTotalPiutang");
    edtTotalUangRetur = edit(ts1, "edtTotalUangRetur");
    edtSaldoPotong = edit(ts1, "edtSaldoPotong");
    edtTotalQty = edit(ts1, "edtTotalQty");
    const QList<QPair<QString, QLineEdit *>> totals{{QStringLiteral("Total Belanja"), edtTotalBelanja},
                                                    {QStringLiteral("Total Piutang"), edtTotalPiutang},
                                                    {QStringLiteral("Total Uang Retur"), edtTotalUangRetur},
                                                    {QStringLiteral("Saldo Potong Piutang"), edtSaldoPotong},
                                                    {customer ? QStringLiteral("Total Qty Belanja") : QStringLiteral("Belum Posting"),
                                                     edtTotalQty}};
    for (int i = 0; i < totals.size(); ++i) {
        // The sample text has the form dblkcbbGudangClick writes, "Rp " and two decimals; a change
        // of that form belongs here too.
        ui::holdLargestText(totals.at(i).second, QStringLiteral("Rp ") + ui::largestShown(Money::max(), 2, false).toDisplay(2));
        bottom->addWidget(new QLabel(totals.at(i).first, ts1), i, 0);
        bottom->addWidget(totals.at(i).second, i, 1);
    }
    auto *rg1 = new QGroupBox(ts1);
    rg1->setObjectName(QStringLiteral("rg1"));
    // Two rows (the choice, then the account) keep the bottom narrow enough for 1024 dots.
    auto *rg1Layout = new QGridLayout(rg1);
    rbKas = radio(rg1, "rbKas", QStringLiteral("Kas"));
    rbBank = radio(rg1, "rbBank", QStringLiteral("Bank"));
    rbKas->setChecked(true);
    dblkcbb1 = new QComboBox(rg1);
    dblkcbb1->setObjectName(QStringLiteral("dblkcbb1"));
    dblkcbb1->setMinimumWidth(150);
    rg1Layout->addWidget(rbKas, 0, 0);
    rg1Layout->addWidget(rbBank, 0, 1);
    rg1Layout->setColumnStretch(2, 1);
    rg1Layout->addWidget(dblkcbb1, 1, 0, 1, 3);
    bottom->addWidget(rg1, 0, 2, 1, 2);
    mmo1 = new QPlainTextEdit(ts1);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    bottom->addWidget(new QLabel(QStringLiteral("Keterangan"), ts1), 1, 2);
    bottom->addWidget(mmo1, 2, 2, 3, 2);
    auto *rg3 = new QGroupBox(QStringLiteral("Bayar"), ts1);
    rg3->setObjectName(QStringLiteral("rg3"));
    auto *rg3Layout = new QGridLayout(rg3);
    rbTunai = radio(rg3, "rbTunai", QStringLiteral("Tunai"));
    rbSaldo = radio(rg3, "rbSaldo", customer ? QStringLiteral("Saldo Potong Piutang") : QStringLiteral("Saldo Potong Hiutang"));
    rbTunai->setChecked(true);
    cbb1 = new QComboBox(rg3);
    cbb1->setObjectName(QStringLiteral("cbb1"));
    // Editable for a reason: rg3Click sets the text "Saldo", which is not among the items, and a
    // combo box that cannot be edited would ignore it.
    cbb1->setEditable(true);
    cbb1->addItems({QStringLiteral("Cash"), QStringLiteral("Transfer")});
    rg3Layout->addWidget(rbTunai, 0, 0);
    rg3Layout->addWidget(rbSaldo, 0, 1, 1, 2);
    rg3Layout->addWidget(new QLabel(QStringLiteral("via"), rg3), 1, 0);
    rg3Layout->addWidget(cbb1, 1, 1);
    rg3Layout->setColumnStretch(2, 1);
    bottom->addWidget(rg3, 0, 4, 1, 2);
    edtJmlBayar = new TSadrimoCurrencyEdit(ts1);
    edtJmlBayar->setObjectName(QStringLiteral("edtJmlBayar"));
    edtJmlBayar->setNegativeRefused(true);
    edtJmlDibayarkan = edit(ts1, "edtJmlDibayarkan", false);
    edtSisa = edit(ts1, "edtSisa", false);
    bottom->addWidget(new QLabel(QStringLiteral("Jml Bayar"), ts1), 1, 4);
    bottom->addWidget(edtJmlBayar, 1, 5);
    bottom->addWidget(new QLabel(QStringLiteral("Jml Di bayarkan"), ts1), 2, 4);
    bottom->addWidget(edtJmlDibayarkan, 2, 5);
    bottom->addWidget(new QLabel(QStringLiteral("Sisa"), ts1), 3, 4);
    bottom->addWidget(edtSisa, 3, 5);
    auto *buttons = new QHBoxLayout;
    chkCetak = new QCheckBox(QStringLiteral("Cetak"), ts1);
    chkCetak->setObjectName(QStringLiteral("chkCetak"));
    // Hidden for customers, and btnSimpanClick tests the visibility, so a customer payment prints
    // no receipt.
    chkCetak->setVisible(!customer);
    btnSimpan = new QPushButton(QStringLiteral("&Simpan"), ts1);
    btnSimpan->setObjectName(QStringLiteral("btnSimpan"));
    // Stays disabled until showNotes finds at least one chosen note.
    btnSimpan->setEnabled(false);
    btnBatal = new QPushButton(QStringLiteral("&Batal"), ts1);
    btnBatal->setObjectName(QStringLiteral("btnBatal"));
    buttons->addWidget(chkCetak);
    buttons->addWidget(btnSimpan);
    buttons->addWidget(btnBatal);
    bottom->addLayout(buttons, 4, 4, 1, 2);
    centre->addLayout(bottom);
    bayar->addLayout(centre, 1);

    // Tab "Potong Piutang" / "Potong Hutang".
    auto *ts2 = new QWidget;
    ts2->setObjectName(QStringLiteral("ts2"));
    PageControl1->addTab(ts2, customer ? QStringLiteral("Potong Piutang") : QStringLiteral("Potong Hutang"));
    auto *returns = new QVBoxLayout(ts2);
    auto *hint = new QLabel(customer ? QStringLiteral("Klik Kanan di kolom untuk Posting ke Saldo Uang Retur Pelanggan ")
                                     : QStringLiteral("Klik Kanan di kolom untuk  Posting ke Saldo Uang Retur Supplier"),
                            ts2);
    returns->addWidget(hint);
    QStringList returnTitles{QStringLiteral("No Retur"), QStringLiteral("Tgl Retur"), QStringLiteral("Pelanggan|Kode"),
                             QStringLiteral("Pelanggan|Nama"), customer ? QStringLiteral("No Jual") : QStringLiteral("No Beli"),
                             QStringLiteral("Uang Retur"), QStringLiteral("Hari"), QStringLiteral("Jam"), QStringLiteral("Minggu ke")};
    // Two more columns for suppliers, before the last two: 13 instead of 11. ts2Show fills its
    // cells in this same order and under the same condition.
    if (!customer)
        returnTitles << QStringLiteral("Bulan") << QStringLiteral("Tahun");
    returnTitles << QStringLiteral("Admin") << QStringLiteral("Persediaan");
    dbgrdRetur = readOnlyGrid(ts2, "dbgrdRetur", returnTitles);
    // With this policy Qt builds the right-click menu from the widget's own actions, so adding
    // mniP1 to the grid is enough.
    dbgrdRetur->setContextMenuPolicy(Qt::ActionsContextMenu);
    mniP1 = new QAction(customer ? QStringLiteral("Posting ke Saldo Uang Retur Pelanggan")
                                 : QStringLiteral("Posting ke Saldo Uang Retur Supplier"),
                        dbgrdRetur);
    mniP1->setObjectName(customer ? QStringLiteral("mniP1") : QStringLiteral("mniPostingkeSaldoUangReturPembeli1"));
    dbgrdRetur->addAction(mniP1);
    returns->addWidget(dbgrdRetur, 1);
    auto *totalRow = new QHBoxLayout;
    edtTotalRetur = edit(ts2, "edtTotalRetur");
    totalRow->addStretch();
    totalRow->addWidget(new QLabel(QStringLiteral("Total"), ts2));
    totalRow->addWidget(edtTotalRetur);
    returns->addLayout(totalRow);
    auto *ts3 = new QWidget;
    ts3->setObjectName(QStringLiteral("ts3"));
    PageControl1->addTab(ts3, QStringLiteral("Total Saldo"));

    // Runs before the tree's signals are connected, so filling it does not set a period.
    fillPeriodTree();

    connect(dtpTanggal, &QDateEdit::dateChanged, this, &SettlementForm::dtpTanggalChange);
    // Two signals with different work: a change of the current node, by keyboard too, only sets
    // the period, while a click also fetches the parties of that period.
    connect(tv2, &QTreeWidget::currentItemChanged, this, &SettlementForm::tv2Change);
    connect(tv2, &QTreeWidget::itemClicked, this, &SettlementForm::tv2Click);
    // The clicked signal comes from the user's click and not from setChecked, so code that checks
    // a button has to call the slot itself, as FormShow does with rg1Click.
    for (QRadioButton *r : {rbTglJual, rbTglJatuhTempo, rbSemua, rbHutangAwal})
        connect(r, &QRadioButton::clicked, this, &SettlementForm::rg2Click);
    connect(dbgrd1, &QTableWidget::cellDoubleClicked, this, &SettlementForm::dbgrd1DblClick);
    connect(btnCariPelanggan, &QPushButton::clicked, this, &SettlementForm::btnCariPelangganClick);
    // The activated signal comes only from a choice by the user; fillParties and chooseParty
    // change the index without running this slot.
    connect(dblkcbbGudang, &QComboBox::activated, this, &SettlementForm::dblkcbbGudangClick);
    connect(btnCek, &QPushButton::clicked, this, &SettlementForm::btnCekClick);
    // The notes shown are always of the kind the payment is saved as: another kind lists its own.
    connect(cbbcbx1, &QComboBox::currentTextChanged, this, &SettlementForm::btnCekClick);
    connect(btn1, &QToolButton::clicked, this, &SettlementForm::btn1Click);
    connect(btn2, &QToolButton::clicked, this, &SettlementForm::btn2Click);
    connect(dbgrdMutasiAsal, &QTableWidget::cellDoubleClicked, this, &SettlementForm::btn1Click);
    connect(dbgrdMutasiTujuan, &QTableWidget::cellDoubleClicked, this, &SettlementForm::btn2Click);
    connect(rbKas, &QRadioButton::clicked, this, &SettlementForm::rg1Click);
    connect(rbBank, &QRadioButton::clicked, this, &SettlementForm::rg1Click);
    connect(rbTunai, &QRadioButton::clicked, this, &SettlementForm::rg3Click);
    connect(rbSaldo, &QRadioButton::clicked, this, &SettlementForm::rg3Click);
    connect(edtJmlBayar, &TSadrimoCurrencyEdit::valueChanged, this, &SettlementForm::offeredEdited);
    connect(btnSimpan, &QPushButton::clicked, this, &SettlementForm::btnSimpanClick);
    connect(btnBatal, &QPushButton::clicked, this, &SettlementForm::btnBatalClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // The page is recognised by its object name, so the order of the tabs may change. The
        // returns are read afresh whenever the tab is entered.
        if (PageControl1->widget(index)->objectName() == QLatin1String("ts2"))
            ts2Show();
    });
    connect(mniP1, &QAction::triggered, this, &SettlementForm::mniP1Click);
}

// Called at the save, so the values the three fields hold at that moment apply.
PostingContext SettlementForm::context() const { return fromFields(PostingMode, BalanceMode, GlSuffix); }

void SettlementForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        // Set before FormShow, because rg1Click, which FormShow calls, looks at m_shown.
        m_shown = true;
        ui::fitToScreen(this);
        FormShow();
    }
}

// Each year is a bold node with twelve months below it. The year is kept under UserRole on both
// levels, the month under UserRole + 1 on the month nodes only; tv2Change tells the levels apart
// by that.
void SettlementForm::fillPeriodTree()
{
    tv2->clear();
    TDMInventory *dm = dataModule();
    if (!dm)
        return;
    for (int year : periodYears(*dm)) {
        auto *node = new QTreeWidgetItem(tv2, {QString::number(year)});
        QFont bold = node->font(0);
        bold.setBold(true);
        node->setFont(0, bold);
        node->setData(0, Qt::UserRole, year);
        for (int m = 1; m <= 12; ++m) {
            auto *month = new QTreeWidgetItem(node, {MonthNames.at(m - 1)});
            month->setData(0, Qt::UserRole, year);
            month->setData(0, Qt::UserRole + 1, m);
        }
    }
}

// Start values of the first show: today's date, credit notes, a proposed number, the parties that
// owe or are owed, and the cash accounts. No party is chosen yet, so both note lists stay empty.
void SettlementForm::FormShow()
{
    dtpTanggal->setDate(seams::clock().today());
    // Called directly as well, so that period and caption are filled even if the box already held
    // today's date and signalled no change.
    dtpTanggalChange();
    cbbcbx1->setCurrentText(QStringLiteral("Kredit"));
    edtNoJurnal->setText(journalPreview());
    // Only a proposal: the user may type another number, and what stands in this box is saved as
    // the voucher number.
    edtNoBukti->setText(edtNoJurnal->text());
    if (TDMInventory *dm = dataModule())
        fillParties(partiesOwing(*dm, m_kind));
    rbKas->setChecked(true);
    rg1Click();
    showMoney();
}

// The number shown is a preview. The save passes only the prefix AwalanJurnal and not this text,
// so the box must not be taken for the number a journal gets. Without a data module it is empty.
QString SettlementForm::journalPreview() const
{
    TDMInventory *dm = dataModule();
    return dm ? ledger::nextJournalNumberPreview(*dm, dm->AwalanJurnal) : QString();
}

// Besides the period boxes this sets the window title, which btn2Click copies into the memo; a
// change to the title's form therefore changes saved text too.
void SettlementForm::dtpTanggalChange()
{
    const QDate d = dtpTanggal->date();
    edtPeriode->setText(QString::number(d.month()));
    edtThn->setText(QString::number(d.year()));
    setWindowTitle(QStringLiteral("%1 :: %2 %3 :: Minggu ke %4 :: %5")
                       .arg(m_policy.caption, datetexts::dayName(d), dateText(d))
                       .arg(ledger::journalWeek(d))
                       .arg(HijriDateCaption(GregorianToHijri(0, d)) + QStringLiteral("  Hijriah")));
}

// Turns the current node into the period m_periodStart to m_periodEnd, both days included.
// February 2024 gives 01/02/2024 to 29/02/2024, the node 2024 gives 01/01/2024 to 31/12/2024. The
// period also decides the colours in showNotes.
void SettlementForm::tv2Change()
{
    const QTreeWidgetItem *node = tv2->currentItem();
    if (!node)
        return;
    const int year = node->data(0, Qt::UserRole).toInt();
    // A year node has no month stored, and an absent value reads as 0, which selects the whole
    // year below.
    const int month = node->data(0, Qt::UserRole + 1).toInt();
    if (month > 0) {
        m_periodStart = QDate(year, month, 1);
        // Needs m_periodStart set first: the length of the month is read from it.
        m_periodEnd = QDate(year, month, m_periodStart.daysInMonth());
    } else {
        m_periodStart = QDate(year, 1, 1);
        m_periodEnd = QDate(year, 12, 31);
    }
    dtpTanggalChange();
}

// Lists the parties with notes sold or due in the clicked period. With "Semua" or "Hutang Awal"
// checked the period plays no part, and the click leaves the party list alone.
void SettlementForm::tv2Click()
{
    TDMInventory *dm = dataModule();
    if (!dm || rbSemua->isChecked() || rbHutangAwal->isChecked())
        return;
    // A click on the node that is already current signals no change of node. Without this call the
    // period would stay at today after rg2Click had set it.
    tv2Change();
    const PartyFilter f = rbTglJual->isChecked() ? PartyFilter::SaleDate : PartyFilter::DueDate;
    fillParties(partiesByFilter(*dm, m_kind, f, cbbcbx1->currentText(), m_periodStart, m_periodEnd));
}

// Counterpart of tv2Click for the two choices without a period. The two date choices fetch nothing
// here, because they need a click in the tree to name the period.
void SettlementForm::rg2Click()
{
    TDMInventory *dm = dataModule();
    if (!dm || !(rbSemua->isChecked() || rbHutangAwal->isChecked()))
        return;
    // With the period starting today, showNotes colours a note due yesterday as due before the
    // period and not as overdue.
    m_periodStart = m_periodEnd = seams::clock().today();
    const PartyFilter f = rbSemua->isChecked() ? PartyFilter::All : PartyFilter::OpeningDebt;
    fillParties(partiesByFilter(*dm, m_kind, f, cbbcbx1->currentText(), m_periodStart, m_periodEnd));
}

// Fills the grid and the combo box with the same parties in the same order, and keeps the chosen
// party if the new list still holds it.
void SettlementForm::fillParties(const QList<PartyRow> &rows)
{
    const qint64 chosen = party();
    // While set, dblkcbbGudangClick returns at once, so a half-filled list loads no totals.
    m_filling = true;
    dbgrd1->setRowCount(int(rows.size()));
    dblkcbbGudang->clear();
    for (int i = 0; i < rows.size(); ++i) {
        const PartyRow &p = rows.at(i);
        // Only a balance above zero is highlighted; zero or a negative one is shown in plain
        // black.
        const bool balance = p.saldoUangRetur > Money();
        setRow(dbgrd1, i, {p.nama}, balance ? PartyWithBalance : QColor(Qt::black), balance ? PartyBackground : QColor());
        // The grid shows just the name, so the id travels with the item for dbgrd1DblClick.
        dbgrd1->item(i, 0)->setData(Qt::UserRole, p.id);
        dblkcbbGudang->addItem(p.nama, p.id);
    }
    // Needed even when nothing was chosen: Qt selects the first item added to an empty combo box.
    // findData gives -1 for a missing party, which leaves none chosen instead of the first by
    // accident.
    dblkcbbGudang->setCurrentIndex(dblkcbbGudang->findData(chosen));
    m_filling = false;
}

// Gives 0 when no party is chosen; callers take that as "none".
qint64 SettlementForm::party() const
{
    return dblkcbbGudang->currentIndex() >= 0 ? dblkcbbGudang->currentData().toLongLong() : 0;
}

// Looks in the present list first, so a narrowed list stays as it is when it holds the party. An
// id that the full list lacks too leaves no party chosen.
void SettlementForm::chooseParty(qint64 id)
{
    int index = dblkcbbGudang->findData(id);
    if (index < 0) {
        // A party the narrowed list does not hold: every party, then choose it.
        if (TDMInventory *dm = dataModule())
            fillParties(partiesByFilter(*dm, m_kind, PartyFilter::All, QString(), {}, {}));
        index = dblkcbbGudang->findData(id);
    }
    // Setting the index in code does not emit activated, so the callers load the notes themselves.
    dblkcbbGudang->setCurrentIndex(index);
}

void SettlementForm::dbgrd1DblClick()
{
    const QTableWidgetItem *item = dbgrd1->item(dbgrd1->currentRow(), 0);
    if (!item)
        return;
    chooseParty(item->data(Qt::UserRole).toLongLong());
    btnCekClick();
    dblkcbbGudangClick();
}

// The search window comes from the window registry by name, so nothing happens when none is
// registered. The result is read from the dialog before it is deleted; a cancelled search leaves
// id at 0 and changes nothing.
void SettlementForm::btnCariPelangganClick()
{
    if (!windows::isRegistered(QStringLiteral("TfrmCari")))
        return;
    QWidget *w = windows::create(QStringLiteral("TfrmCari"), this);
    auto *dialog = qobject_cast<QDialog *>(w);
    // A registered window that is no dialog cannot be run modally, and the form has to delete it
    // itself.
    if (!dialog) {
        delete w;
        return;
    }
    // Set before exec, so that the dialog knows which kind of party to look for.
    dialog->setProperty("SearchKind", m_kind == PartyKind::Customer ? QStringLiteral("Pembeli") : QStringLiteral("Supplier"));
    qint64 id = 0;
    if (dialog->exec() == QDialog::Accepted) {
        // A dialog that sets SelectedId names the party itself; otherwise the id is taken from the
        // first column of the current row in its list.
        const QVariant named = dialog->property("SelectedId");
        if (named.isValid())
            id = named.toLongLong();
        else if (auto *view = dialog->findChild<QAbstractItemView *>(); view && view->currentIndex().isValid())
            id = view->model()->index(view->currentIndex().row(), 0).data(Qt::EditRole).toLongLong();
    }
    delete dialog;
    if (id <= 0)
        return;
    chooseParty(id);
    // The customer's notes follow at once; for a supplier the user asks for them with "Tampilkan".
    if (m_kind == PartyKind::Customer)
        btnCekClick();
}

// Loads the totals of the chosen party. For a customer it goes on to the open notes, and that call
// has to come last because it uses the balance stored here.
void SettlementForm::dblkcbbGudangClick()
{
    TDMInventory *dm = dataModule();
    if (!dm || m_filling)
        return;
    const PartyTotals t = partyTotals(*dm, m_kind, party());
    const auto rupiah = [](const Money &m) { return QStringLiteral("Rp ") + m.toDisplay(2); };
    edtTotalBelanja->setText(rupiah(t.belanja));
    edtTotalPiutang->setText(rupiah(t.piutang));
    edtTotalUangRetur->setText(rupiah(t.totalUangRetur));
    edtSaldoPotong->setText(rupiah(t.saldoUangRetur));
    // The exact amount is kept beside the text, so rg3Click need not parse it back out of "Rp ..."
    // with its separators.
    edtSaldoPotong->setProperty("amount", QVariant::fromValue(t.saldoUangRetur));
    edtTotalQty->setText(t.hasQty ? Money::fromDouble(t.qty).toDisplay(2) : QString());
    if (m_kind == PartyKind::Customer)
        btnCekClick();
}

// Starts the payment over: both lists and the offered money are dropped, and the open notes of the
// chosen party and kind are read again. Notes moved to the right before are given up. Without a
// party the lists stay empty.
void SettlementForm::btnCekClick()
{
    TDMInventory *dm = dataModule();
    m_allocation = Allocation{};
    if (dm && party() > 0)
        m_allocation.open = openNotes(*dm, m_kind, cbbcbx1->currentText(), party());
    edtJmlBayar->setValue(Money());
    // Has to follow the reset to zero: when the return balance pays, it puts the balance back in
    // as the offered money.
    rg3Click();
    showNotes();
}

// Redraws both grids from m_allocation. Row i must stay note i of its list, because btn1Click and
// btn2Click use the grid's current row as the index into that list.
void SettlementForm::showNotes()
{
    const QDate today = seams::clock().today();
    dbgrdMutasiAsal->setRowCount(int(m_allocation.open.size()));
    for (int i = 0; i < m_allocation.open.size(); ++i) {
        const OpenNote &n = m_allocation.open.at(i);
        // Later rules win: before the period, overdue, due today, not yet due.
        QColor fg(Qt::black);
        QColor bg;
        if (n.tempo < m_periodStart)
            bg = DueBeforePeriod;
        // With today 15 June and the period June, a note due 20 May only gets the background
        // above, one due 10 June the overdue colours, and one due 20 June the colour for not yet
        // due. With the period July, a note due 20 June meets the first rule and then the last,
        // which wins.
        if (n.tempo >= m_periodStart && n.tempo < today) {
            fg = Overdue;
            bg = PartyBackground;
        }
        if (n.tempo == today) {
            fg = Qt::black;
            bg = Qt::white;
        }
        if (n.tempo > today) {
            fg = Qt::black;
            bg = NotDueYet;
        }
        setRow(dbgrdMutasiAsal, i,
               {n.number, dateText(n.tanggal), dateText(n.tempo), n.amount.toDisplay(), QString::number(n.paymentNo)}, fg, bg);
    }
    dbgrdMutasiTujuan->setRowCount(int(m_allocation.chosen.size()));
    for (int i = 0; i < m_allocation.chosen.size(); ++i) {
        const OpenNote &n = m_allocation.chosen.at(i);
        // For a chosen note `outstanding` is the debt and `amount` the payment on it, while the
        // open grid shows `amount` as the sum owed.
        setRow(dbgrdMutasiTujuan, i, {n.number, dateText(n.tanggal), n.outstanding.toDisplay(), n.amount.toDisplay()});
    }
    btnSimpan->setEnabled(!m_allocation.chosen.isEmpty());
    showMoney();
}

// Takes a typed amount over at once. Notes already chosen keep their payments; only the two result
// boxes change.
void SettlementForm::offeredEdited()
{
    m_allocation.offered = edtJmlBayar->value();
    showMoney();
}

void SettlementForm::showMoney()
{
    edtJmlDibayarkan->setText(m_allocation.allocated().toDisplay());
    edtSisa->setText(m_allocation.difference().toDisplay());
}

// Moves the current open note to the chosen ones, paid from the offered money. If the money does
// not suffice, a message appears and the grids and the memo stay as they were.
void SettlementForm::btn1Click()
{
    const int row = dbgrdMutasiAsal->currentRow();
    if (row < 0 || row >= m_allocation.open.size())
        return;
    // Reads the amount box once more, so the allocation works with the money the box holds now.
    offeredEdited();
    if (m_allocation.allocate(row) == Allocation::Move::NotEnoughMoney) {
        seams::error(NotEnoughMoneyText);
        return;
    }
    // The memo is written anew from the chosen notes, one line each; text the user typed there
    // before is replaced.
    QStringList memo;
    for (const OpenNote &n : m_allocation.chosen)
        memo << m_policy.memoLine + n.number;
    mmo1->setPlainText(memo.join(QLatin1Char('\n')));
    showNotes();
}

// Gives the current chosen note back to the open ones and writes the memo anew, replacing typed
// text as btn1Click does. Here the memo starts with the window title, and a customer's lines have
// their own wording.
void SettlementForm::btn2Click()
{
    const int row = dbgrdMutasiTujuan->currentRow();
    if (row < 0 || row >= m_allocation.chosen.size())
        return;
    m_allocation.takeBack(row);
    QStringList memo{windowTitle() + QStringLiteral(", Operator :")};
    const QString line = m_kind == PartyKind::Customer ? QStringLiteral("NO FAKTUR : ") : m_policy.memoLine;
    for (const OpenNote &n : m_allocation.chosen)
        memo << line + n.number;
    mmo1->setPlainText(memo.join(QLatin1Char('\n')));
    showNotes();
}

// Fills the account list for cash or bank and chooses the first account. With no account the index
// is -1, and btnSimpanClick then passes account 0.
void SettlementForm::rg1Click()
{
    TDMInventory *dm = dataModule();
    const QString kind = rbBank->isChecked() ? QStringLiteral("Bank") : QStringLiteral("Kas");
    dblkcbb1->clear();
    if (dm)
        for (const ledger::Account &a : ledger::cashBankAccounts(*dm, kind))
            dblkcbb1->addItem(a.name, a.id);
    dblkcbb1->setCurrentIndex(dblkcbb1->count() > 0 ? 0 : -1);
    // On the supplier form a change between cash and bank leaves the "via" text alone once the
    // form has been shown; there rg3Click sets it.
    if (m_kind == PartyKind::Customer || !m_shown)
        cbb1->setCurrentText(rbBank->isChecked() ? QStringLiteral("Transfer") : QStringLiteral("Cash"));
}

// Switches between paying with money and paying from the party's return balance. The balance is
// offered in full; going back to money restores the "via" text but leaves the amount in the box.
void SettlementForm::rg3Click()
{
    const bool balance = rbSaldo->isChecked();
    if (balance) {
        const Money saldo = Money::fromVariant(edtSaldoPotong->property("amount"));
        edtJmlBayar->setValue(saldo);
        // Set here as well, so the offer does not depend on the box signalling a change, which it
        // need not do when it already shows this amount.
        m_allocation.offered = saldo;
        cbb1->setCurrentText(QStringLiteral("Saldo"));
    } else {
        cbb1->setCurrentText(rbBank->isChecked() ? QStringLiteral("Transfer") : QStringLiteral("Cash"));
    }
    // The receivable form keeps the balance's money from being typed over.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{edtJmlBayar, edtJmlDibayarkan, edtSisa}) {
        // The two result boxes are computed and become read-only in both cases; the amount box
        // only when a customer pays from the balance. A supplier payment from the balance can
        // still be lowered by typing.
        e->setReadOnly(e != edtJmlBayar || (balance && m_kind == PartyKind::Customer));
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, balance ? ReadOnlyMoney : QColor(Qt::white));
        e->setPalette(pal);
    }
    showMoney();
}

// Collects the form into a Settlement and saves it. A refusal shows its message, puts the focus on
// the field it names and keeps the rest of the entry. After a success or a failed write the form
// is made ready for the next payment.
void SettlementForm::btnSimpanClick()
{
    TDMInventory *dm = dataModule();
    if (!dm)
        return;
    // The "via" box can be edited, so its text may have been changed since the balance was chosen;
    // this puts "Saldo" and the full balance back before they are read.
    if (m_kind == PartyKind::Customer && rbSaldo->isChecked())
        rg3Click();
    Settlement s;
    s.kind = m_kind;
    s.context = context();
    s.way = rbSaldo->isChecked() ? PayWay::ReturnBalance : PayWay::Cash;
    s.saleType = cbbcbx1->currentText();
    s.party = party();
    s.partyName = dblkcbbGudang->currentText();
    s.cashAccount = dblkcbb1->currentIndex() >= 0 ? dblkcbb1->currentData().toInt() : 0;
    s.via = cbb1->currentText();
    s.bukti = edtNoBukti->text();
    s.memo = mmo1->toPlainText();
    s.tanggal = dtpTanggal->date();
    s.jam = seams::clock().time();
    // Without a main window operatorId keeps its default.
    if (const TfrmInventory *main = TfrmInventory::instance())
        s.operatorId = main->session().operatorId;
    s.notes = m_allocation.chosen;

    const SettlementSaved saved = saveSettlement(*dm, s, dm->AwalanJurnal);
    if (saved.save.refused()) {
        seams::error(saved.save.message);
        // A chosen note changed meanwhile elsewhere: the lists show the notes as they stand.
        if (saved.listAgain) {
            btnCekClick();
            if (party() > 0)
                dblkcbbGudangClick();
        }
        if (QWidget *field = findChild<QWidget *>(saved.save.field))
            field->setFocus();
        return;
    }
    if (saved.save.ok()) {
        // Must come before btnCekClick below, which empties the m_allocation that the receipt is
        // made from.
        if (chkCetak->isVisible() && chkCetak->isChecked())
            printReceipt();
        seams::messages().show(QStringLiteral("Data berhasil di simpan!"), seams::applicationTitle(), MsgIcon::Information);
    } else {
        seams::messages().show(QStringLiteral("Data gagal disimpan. Silakan ulangi lagi!"), seams::applicationTitle(), MsgIcon::Error);
    }
    // The next payment gets a new proposal, which also replaces a voucher number the user typed.
    edtNoJurnal->setText(journalPreview());
    edtNoBukti->setText(edtNoJurnal->text());
    btnCekClick();
    // Reads the totals again, because the payment may have changed the debt and the return
    // balance.
    if (party() > 0)
        dblkcbbGudangClick();
    btnSimpan->setEnabled(false);
    // showNotes does not touch the memo, so the text of this payment has to be removed here.
    mmo1->clear();
}

// Relies on m_allocation still holding the saved payment. The print file is begun, filled line by
// line, stored and then sent, in this order.
void SettlementForm::printReceipt()
{
    const QStringList lines = settlementReceipt(dblkcbbGudang->currentText(), dtpTanggal->date(), m_allocation);
    PrepareDotMatrixPrint();
    for (const QString &l : lines)
        DotMatrixAddLine(l);
    QString error;
    // If the file cannot be stored, the second call is skipped and nothing is sent; `error` then
    // tells why the first one failed.
    if (!DotMatrixSaveFile(&error) || !SendPrintFile(QStringLiteral("Print "), &error))
        seams::error(error);
}

// Drops the payment and empties both grids, the open notes included; btnCek lists them again.
// Party and memo stay, and showNotes disables the save button because no note is chosen.
void SettlementForm::btnBatalClick()
{
    m_allocation = Allocation{};
    edtJmlBayar->setValue(Money());
    showNotes();
}

// Reads the pending returns and their total afresh, on entering the tab and after a posting.
void SettlementForm::ts2Show()
{
    TDMInventory *dm = dataModule();
    if (!dm)
        return;
    edtTotalRetur->setText(pendingReturnTotal(*dm, m_kind).toDisplay());
    const QList<PendingReturnBalance> rows = pendingReturns(*dm, m_kind);
    dbgrdRetur->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const PendingReturnBalance &r = rows.at(i);
        // The order follows the titles set in the constructor; a column added there needs its cell
        // at the same place here.
        QStringList cells{QString::number(r.noreturn), dateText(r.tanggal), r.kode, r.nama, r.nota, r.amount.toDisplay(), r.hari,
                          r.jam, QString::number(r.mingguke)};
        if (m_kind == PartyKind::Supplier)
            cells << QString::number(r.bulan) << QString::number(r.tahun);
        cells << (r.admin ? QStringLiteral("True") : QStringLiteral("False"))
              << (r.persediaan ? QStringLiteral("True") : QStringLiteral("False"));
        setRow(dbgrdRetur, i, cells);
    }
}

// Posts the pending returns of this party kind as a whole, whichever row was right-clicked, hence
// the question first.
void SettlementForm::mniP1Click()
{
    TDMInventory *dm = dataModule();
    if (!dm)
        return;
    if (seams::messages().ask(QStringLiteral("Anda yakin ingin melakukan Posting\nSEMUA Faktur"), QStringLiteral("Konfirmasi"),
                              MsgIcon::Question, {QStringLiteral("Ya"), QStringLiteral("Tidak")})
        != 0)
        return;
    const SaveResult r = postReturnBalances(*dm, m_kind);
    if (r.ok())
        seams::info(returnPostedText(m_kind), QStringLiteral("Informasi"));
    else
        seams::error(ReturnPostFailedText);
    // Runs after a failure too, so the grid shows what is still pending.
    ts2Show();
}

// The customer form, which settles receivables. It differs from the supplier form just by the kind
// passed on and the object name.
Tfrm2022::Tfrm2022(QWidget *parent) : SettlementForm(PartyKind::Customer, parent) { setObjectName(QStringLiteral("frm2022")); }

Tfrm2021::Tfrm2021(QWidget *parent) : SettlementForm(PartyKind::Supplier, parent) { setObjectName(QStringLiteral("frm2021")); }
