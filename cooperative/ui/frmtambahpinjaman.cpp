/*
 * Grants an installment loan, either as a plain loan or by turning a credit sale into one. The
 * loan type held in m_type is the hub: without it no installments, schedule or memo are made. Each
 * change of an amount, the rate or the method runs amountsChanged, which fills the read-only
 * figures, rebuilds m_schedule through btn7Click and then rewrites the memo from both.
 * btnSimpanClick passes the inputs to the core, prints the note from the schedule the core returns
 * and locks the form until btnBatalClick clears it; a correction of a stored loan uses the same
 * path with EditId.
 */
#include "cooperative/ui/frmtambahpinjaman.h"

#include "cooperative/core/loanslip.h"
#include "cooperative/core/types.h"
#include "cooperative/ui/frmanggotasp.h"
#include "cooperative/ui/frmcarianggota.h"

#include "ledger/core/journalentry.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/largefigures.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowcontext.h"

#include "schema/tablenames.h"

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
#include <QSpinBox>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>

using namespace coopui;
namespace loans = coop::loans;
namespace sched = coop::schedule;

namespace {

QTableWidget *plainGrid(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *g = named<QTableWidget>(parent, name);
    g->setColumnCount(int(titles.size()));
    g->setHorizontalHeaderLabels(titles);
    g->horizontalHeader()->setStretchLastSection(true);
    g->horizontalHeader()->setDefaultSectionSize(80);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// A key is stored under Qt::UserRole only if one was given; the double-click slots read it back
// from there instead of parsing the text shown.
QTableWidgetItem *cell(const QString &text, const QVariant &key = {})
{
    auto *item = new QTableWidgetItem(text);
    if (key.isValid())
        item->setData(Qt::UserRole, key);
    return item;
}

QString money2(Money m) { return m.toDisplay(2); }

} // namespace

TfrmTambahPinjaman::TfrmTambahPinjaman(QWidget *parent)
    : CoopEntryDialog(QStringLiteral("Penjualan & Pinjaman :: "), parent)
{
    setObjectName(QStringLiteral("frmTambahPinjaman"));
    setWindowTitle(QStringLiteral("Pinjaman (Penjualan Sistem Angsuran)"));
    // The shared booking inputs under this window's names; the fee and print choices of the
    // savings forms have no place here.
    dtpc->setObjectName(QStringLiteral("dtpTglKredit"));
    rg2->setObjectName(QStringLiteral("rg3"));
    QList<QWidget *> pages;
    PageControl1 = addPages({QStringLiteral("Transaksi Angsuran"), QStringLiteral("Jaminan "), QStringLiteral("Skema Angsuran"),
                             QStringLiteral("Data KSP")},
                            pages);
    // Picked by position, so the order of the titles above decides which page is which.
    ts1 = pages.at(0);
    ts2 = pages.at(1);
    ts3 = pages.at(2);
    ts4 = pages.at(3);
    new QVBoxLayout(ts4);

    // Page "Transaksi Angsuran": member and type | amounts | journal, cash and types.
    auto *columns = new QHBoxLayout(ts1);
    auto *left = new QVBoxLayout;
    auto *memberBox = new QGroupBox(QStringLiteral("Anggota"), ts1);
    auto *memberForm = new QFormLayout(memberBox);
    addMemberBoxes(memberForm, true);
    left->addWidget(memberBox);
    auto *typeBox = named<QGroupBox>(ts1, "grpJenis");
    typeBox->setTitle(QStringLiteral("Jenis Pinjaman"));
    auto *typeForm = new QFormLayout(typeBox);
    // The base's rg2 was renamed to "rg3" above, which frees the name "rg2" for this box; two
    // widgets of one name would make a search by object name ambiguous.
    rg2Kind = named<QComboBox>(typeBox, "rg2");
    // The position is the value: the index is passed to loanTypes as the kind and cast to
    // sched::Kind in scheduleInput. Reordering the entries would change their meaning.
    rg2Kind->addItems({QStringLiteral("Harian "), QStringLiteral("Mingguan"), QStringLiteral("Bulanan")});
    rg2Kind->setCurrentIndex(2);
    dblkcbbJnsPeriode = named<QComboBox>(typeBox, "dblkcbbJnsPeriode");
    edtKartu = named<QLineEdit>(typeBox, "edtKartu");
    edtKartu->setReadOnly(true);
    RxHari = named<QSpinBox>(typeBox, "RxHari");
    RxHari->setRange(1, sched::MaxInstallments);
    RxHari->setSuffix(QStringLiteral(" Kali"));
    edtJmlPeriode = named<QSpinBox>(typeBox, "edtJmlPeriode");
    // Read-only, filled by typeChosen. A spin box silently cuts a value to its range, so the
    // ranges here and for the total days are wide: 30 days in 12 installments must show 360.
    edtJmlPeriode->setRange(0, 100000);
    edtJmlPeriode->setReadOnly(true);
    edtJmlPeriode->setSuffix(QStringLiteral(" Hari Per Angsur"));
    edtTotalHari = named<QSpinBox>(typeBox, "edtTotalHari");
    edtTotalHari->setRange(0, 10000000);
    edtTotalHari->setReadOnly(true);
    edtTotalHari->setSuffix(QStringLiteral(" Hari"));
    dtpTglTempo = named<ui::DateBox>(typeBox, "dtpTglTempo");
    dtpTglTempo->setReadOnly(true);
    // In the shop's form, as the credit date above it.
    ui::indonesianDates(dtpTglTempo, QStringLiteral("dd/MM/yyyy"));
    typeForm->addRow(QStringLiteral("Tanggal Kredit"), dtpc);
    typeForm->addRow(QString(), rg2Kind);
    typeForm->addRow(QStringLiteral("Jenis"), dblkcbbJnsPeriode);
    typeForm->addRow(QStringLiteral("No Transaksi"), edtKartu);
    typeForm->addRow(QStringLiteral("Berapa Kali Angsur"), RxHari);
    typeForm->addRow(QStringLiteral("Jumlah Periode"), edtJmlPeriode);
    typeForm->addRow(QStringLiteral("Total Jumlah Hari"), edtTotalHari);
    typeForm->addRow(QStringLiteral("Tgl Jatuh Tempo"), dtpTglTempo);
    left->addWidget(typeBox);
    columns->addLayout(left, 1);

    auto *middle = new QVBoxLayout;
    auto *amountGroup = new QGroupBox(QStringLiteral("Pinjaman"), ts1);
    auto *amountForm = new QFormLayout(amountGroup);
    edtPlafond = amountBox(amountGroup, "edtPlafond");
    edtPlafond->setNegativeRefused(true);
    edtAngsuranPokok = readOnlyAmount(amountGroup, "edtAngsuranPokok");
    edtAngsuranBunga = readOnlyAmount(amountGroup, "edtAngsuranBunga");
    edtBunga = percentBox(amountGroup, "edtBunga", 3, 100, true);
    // The default rate is set before the signals are connected, so it starts no calculation.
    edtBunga->setFigureValue(0.5);
    edtProvisi = percentBox(amountGroup, "edtProvisi", 3, 100, true);
    edt2 = readOnlyAmount(amountGroup, "edt2");
    edt1 = percentBox(amountGroup, "edt1", 3, 100, true);
    edtResikoKredit = readOnlyAmount(amountGroup, "edtResikoKredit");
    edtAdm = amountBox(amountGroup, "edtAdm");
    edtAdm->setNegativeRefused(true);
    edtTotalAngsuran = readOnlyAmount(amountGroup, "edtTotalAngsuran");
    edtTotal = readOnlyAmount(amountGroup, "edtTotal");
    cbbJnsBunga = named<QComboBox>(amountGroup, "cbbJnsBunga");
    // The index of this list is cast to sched::Method, so the names must stand in the order of
    // that enum.
    cbbJnsBunga->addItems(sched::methodNames());
    edtTtlBunga = readOnlyAmount(amountGroup, "edtTtlBunga");
    lblPinjamanKe = named<QLabel>(amountGroup, "lblPinjamanKe");
    amountForm->addRow(QStringLiteral("Plafond"), edtPlafond);
    amountForm->addRow(QStringLiteral("Angsuran Pokok"), edtAngsuranPokok);
    amountForm->addRow(QStringLiteral("Angsuran Bunga"), edtAngsuranBunga);
    amountForm->addRow(QStringLiteral("Bunga (%)"), edtBunga);
    auto *commission = new QHBoxLayout;
    commission->addWidget(edtProvisi);
    commission->addWidget(edt2);
    amountForm->addRow(QStringLiteral("Provisi (%)"), commission);
    auto *risk = new QHBoxLayout;
    risk->addWidget(edt1);
    risk->addWidget(edtResikoKredit);
    amountForm->addRow(QStringLiteral("Resiko Kredit"), risk);
    amountForm->addRow(QStringLiteral("Administrasi"), edtAdm);
    amountForm->addRow(QStringLiteral("Total Angsuran"), edtTotalAngsuran);
    amountForm->addRow(QStringLiteral("Total Yang Diterima"), edtTotal);
    amountForm->addRow(QStringLiteral("Jenis Bunga"), cbbJnsBunga);
    amountForm->addRow(QStringLiteral("Total Bunga"), edtTtlBunga);
    amountForm->addRow(QStringLiteral("Transaksi ke"), lblPinjamanKe);
    middle->addWidget(amountGroup);
    pnlDisplay = amountDisplay(ts1);
    pnlDisplay->setText(QStringLiteral("Rp.0"));
    mmoDisplay = named<QLabel>(ts1, "mmoDisplay");
    mmoDisplay->setWordWrap(true);
    // Room for the words of the largest amount from the start: lines that came only with the
    // words were taken from the pictures above them.
    mmoDisplay->setMinimumHeight(4 * mmoDisplay->fontMetrics().lineSpacing());
    mmoDisplay->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rg4 = named<QComboBox>(ts1, "rg4");
    rg4->addItems({QStringLiteral("Penjualan"), QStringLiteral("Pinjaman")});
    rg4->setCurrentIndex(1);
    // The user cannot change this; startSale sets it to the sale, btnBatalClick back to the loan,
    // and the save reads the transaction kind from it.
    rg4->setEnabled(false);
    middle->addStretch();
    columns->addLayout(middle, 1);

    auto *right = new QVBoxLayout;
    auto *display = new QFormLayout;
    display->addRow(pnlFoto);
    display->addRow(pnlDisplay);
    display->addRow(mmoDisplay);
    display->addRow(QStringLiteral("Transaksi"), rg4);
    right->addLayout(display);
    // The four journal boxes are passed as arguments and are in use from here on: the number, the
    // voucher, and the period and year that follow the credit date.
    chk1 = addJournalColumn(right, ts1, QStringLiteral("Catatan Jurnal Akuntansi"), QStringLiteral("Cetak Slip Pinjaman"), edtNomerJV,
                            edtNoBukti, edtPeriode, edtYear);
    PageControl2 = named<QTabWidget>(ts1, "PageControl2");
    grdJenis = plainGrid(PageControl2, "grdJenis", {QStringLiteral("Jenis Angsuran")});
    grdJual = plainGrid(PageControl2, "grdJual", {QStringLiteral("No Jual"), QStringLiteral("Piutang")});
    PageControl2->addTab(grdJenis, QStringLiteral("Jenis Angsuran"));
    PageControl2->addTab(grdJual, QStringLiteral("Penjualan Kredit"));
    right->addWidget(PageControl2, 1);
    columns->addLayout(right, 1);

    // Page "Jaminan ".
    auto *collateralPages = named<QTabWidget>(ts2, "PageControl3");
    (new QVBoxLayout(ts2))->addWidget(collateralPages);
    auto *land = new QWidget(collateralPages);
    auto *landForm = new QFormLayout(land);
    edtSertifikat = named<QLineEdit>(land, "edtSertifikat");
    dtpPengesahan = named<ui::DateBox>(land, "dtpPengesahan");
    dtpPengesahan->setCalendarPopup(true);
    ui::indonesianDates(dtpPengesahan, QStringLiteral("dd/MM/yyyy"));
    // The land's area in m2: a quantity, never below zero.
    edtLuas = named<TSadrimoCurrencyEdit>(land, "edtLuas");
    edtLuas->setFigure(TSadrimoCurrencyEdit::Figure::Quantity);
    edtLuas->setMaximum(Money::fromRupiah(1'000'000'000));
    edtLuas->setNegativeRefused(true);
    edtAtasNama1 = named<QLineEdit>(land, "edtAtasNama1");
    edtAlamatLokasi = named<QLineEdit>(land, "edtAlamatLokasi");
    edtNilai1 = amountBox(land, "edtNilai1");
    edtNilai1->setNegativeRefused(true);
    landForm->addRow(QStringLiteral("No Sertifikat"), edtSertifikat);
    landForm->addRow(QStringLiteral("Tgl Pengesahan"), dtpPengesahan);
    landForm->addRow(QStringLiteral("Luas"), edtLuas);
    landForm->addRow(QStringLiteral("Atas Nama"), edtAtasNama1);
    landForm->addRow(QStringLiteral("Alamat Lokasi"), edtAlamatLokasi);
    landForm->addRow(QStringLiteral("Nilai Jaminan"), edtNilai1);
    collateralPages->addTab(land, QStringLiteral("Tanah/ Bangunan"));
    auto *vehicle = new QWidget(collateralPages);
    auto *vehicleForm = new QFormLayout(vehicle);
    edtBPKB = named<QLineEdit>(vehicle, "edtBPKB");
    edtNoPolisi = named<QLineEdit>(vehicle, "edtNoPolisi");
    edtNoMesin = named<QLineEdit>(vehicle, "edtNoMesin");
    edtNoRangka = named<QLineEdit>(vehicle, "edtNoRangka");
    edtMerk = named<QLineEdit>(vehicle, "edtMerk");
    edtTahun = named<QSpinBox>(vehicle, "edtTahun");
    edtTahun->setRange(1900, 9999);
    edtWarna = named<QLineEdit>(vehicle, "edtWarna");
    edtAtasNama2 = named<QLineEdit>(vehicle, "edtAtasNama2");
    edtAlamat2 = named<QLineEdit>(vehicle, "edtAlamat2");
    edtNilai2 = amountBox(vehicle, "edtNilai2");
    edtNilai2->setNegativeRefused(true);
    vehicleForm->addRow(QStringLiteral("Nomor BPKB"), edtBPKB);
    vehicleForm->addRow(QStringLiteral("Nomor Polisi"), edtNoPolisi);
    vehicleForm->addRow(QStringLiteral("Nomor Mesin"), edtNoMesin);
    vehicleForm->addRow(QStringLiteral("Nomor Rangka"), edtNoRangka);
    vehicleForm->addRow(QStringLiteral("Merk/ Type"), edtMerk);
    vehicleForm->addRow(QStringLiteral("Tahun"), edtTahun);
    vehicleForm->addRow(QStringLiteral("Warna"), edtWarna);
    vehicleForm->addRow(QStringLiteral("Atas Nama"), edtAtasNama2);
    vehicleForm->addRow(QStringLiteral("Alamat"), edtAlamat2);
    vehicleForm->addRow(QStringLiteral("Nilai Jaminan"), edtNilai2);
    collateralPages->addTab(vehicle, QStringLiteral("Kendaraan Bermotor"));
    auto *other = new QWidget(collateralPages);
    auto *otherForm = new QFormLayout(other);
    edtKeterangan = named<QLineEdit>(other, "edtKeterangan");
    edtNilai3 = amountBox(other, "edtNilai3");
    edtNilai3->setNegativeRefused(true);
    otherForm->addRow(QStringLiteral("Keterangan"), edtKeterangan);
    otherForm->addRow(QStringLiteral("Nilai Jaminan"), edtNilai3);
    // Ties each text box to its column of the collateral table. The owners of land and vehicle
    // have separate columns, "atasnama" and "atasnama2". A new text box needs a row here, a line
    // in collateral() and a place in the list btnBatalClick clears.
    const std::pair<QLineEdit *, const char *> collateralColumns[] = {
        {edtSertifikat, "nosertifikatbangunan"}, {edtAtasNama1, "atasnama"}, {edtAlamatLokasi, "alamatlokasi"},
        {edtBPKB, "nobpkb"}, {edtNoPolisi, "nopolisi"}, {edtNoMesin, "nomesin"}, {edtNoRangka, "norangka"},
        {edtMerk, "merk"}, {edtWarna, "warna"}, {edtAtasNama2, "atasnama2"}, {edtAlamat2, "alamat2"},
        {edtKeterangan, "keterangan"}};
    for (const auto &[box, column] : collateralColumns)
        ui::limitToColumn(box, schema::tableNames().Tbl_G12_jaminan, QString::fromLatin1(column));
    collateralPages->addTab(other, QStringLiteral("Lainnya"));

    // Page "Skema Angsuran".
    auto *schedulePage = new QVBoxLayout(ts3);
    grdSkema = plainGrid(ts3, "grdSkema",
                         {QStringLiteral("No"), QStringLiteral("Hari"), QStringLiteral("Tgl Angsur"), QStringLiteral("Pinjaman"),
                          QStringLiteral("Pokok"), QStringLiteral("Sisa"), QStringLiteral("Bunga %"), QStringLiteral("Bunga"),
                          QStringLiteral("Total Angsur"), QStringLiteral("Pembulatan"), QStringLiteral("Total Bulat")});
    schedulePage->addWidget(grdSkema);
    auto *scheduleButtons = new QHBoxLayout;
    btn7 = named<QPushButton>(ts3, "btn7");
    btn7->setText(QStringLiteral("Proses"));
    // The button stays hidden because amountsChanged calls its slot after every change.
    btn7->hide();
    btn8 = named<QPushButton>(ts3, "btn8");
    btn8->setText(QStringLiteral("Print Preview"));
    scheduleButtons->addWidget(btn7);
    scheduleButtons->addWidget(btn8);
    scheduleButtons->addStretch();
    schedulePage->addLayout(scheduleButtons);
    // Fits the narrowest till screen (1024 x 768) too: the rows of the first page sit close.
    tightenForms(ts1);
    ui::holdLargestFigures(this);
    resize(990, 650);

    // The connections come after the defaults have been set, so building the form starts no lookup
    // or calculation.
    connect(edit1, &QLineEdit::textChanged, this, &TfrmTambahPinjaman::edit1Change);
    connect(rg2Kind, &QComboBox::currentIndexChanged, this, &TfrmTambahPinjaman::rg2KindClick);
    // activated is sent only for a choice by the user. Code that selects a type, such as
    // grdJenisDblClick, has to call typeChosen itself; reloadTypes relies on not starting it.
    connect(dblkcbbJnsPeriode, &QComboBox::activated, this, &TfrmTambahPinjaman::typeChosen);
    connect(RxHari, &QSpinBox::valueChanged, this, &TfrmTambahPinjaman::RxHariChange);
    for (TSadrimoCurrencyEdit *b : {edtPlafond, edtBunga, edtProvisi, edt1, edtAdm})
        connect(b, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmTambahPinjaman::amountsChanged);
    connect(cbbJnsBunga, &QComboBox::currentIndexChanged, this, &TfrmTambahPinjaman::amountsChanged);
    // Period and year of the journal follow the credit date: a date in March shows 3. The signal
    // comes only with a change, so showEvent fills both boxes the first time.
    connect(dtpc, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        edtPeriode->setText(QString::number(d.month()));
        edtYear->setText(QString::number(d.year()));
    });
    connect(btn7, &QPushButton::clicked, this, &TfrmTambahPinjaman::btn7Click);
    connect(btn8, &QPushButton::clicked, this, &TfrmTambahPinjaman::btn8Click);
    connect(grdJenis, &QTableWidget::cellDoubleClicked, this, &TfrmTambahPinjaman::grdJenisDblClick);
    connect(grdJual, &QTableWidget::cellDoubleClicked, this, &TfrmTambahPinjaman::grdJualDblClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == ts4)
            ts4Show();
    });
    // The credit sales are read again each time their tab is opened, not once at the start.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl2->widget(index) == grdJual)
            showCreditSales();
    });
}

// The first show does the database work; later ones are ignored, so that an entry in progress is
// kept. The defaults for a new loan are skipped in edit mode, where they would overwrite the
// loaded one.
void TfrmTambahPinjaman::showEvent(QShowEvent *event)
{
    CoopEntryDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    fillTypeGrid();
    if (!isEditMode()) {
        edit1->setFocus();
        cbbJnsBunga->setCurrentIndex(0);
        edtTahun->setValue(seams::clock().today().year());
        showJournalNumber();
        reloadTypes();
    }
    edtPeriode->setText(QString::number(dtpc->date().month()));
    edtYear->setText(QString::number(dtpc->date().year()));
    dtpTglTempo->setDate(seams::clock().today());
}

// Only a preview of the next number, shown both as journal and as voucher number. It is asked for
// again after a save, which may have used up the number shown.
void TfrmTambahPinjaman::showJournalNumber()
{
    const AppContext ctx = ui::contextOf(this);
    const QString number = ledger::nextJournalNumberPreview(*ctx.dm, ctx.dm->settings().journalPrefix);
    edtNomerJV->setText(number);
    edtNoBukti->setText(number);
}

void TfrmTambahPinjaman::fillTypeGrid()
{
    grdJenis->setRowCount(0);
    for (const loans::TypeChoice &t : loans::loanTypes(*ui::contextOf(this).dm)) {
        const int row = grdJenis->rowCount();
        grdJenis->insertRow(row);
        // The key is a list of id first and kind second; grdJenisDblClick reads it by these
        // positions.
        grdJenis->setItem(row, 0, cell(t.name, QVariantList{t.id, t.kind}));
    }
}

// Lists the types of the kind selected in rg2Kind and selects the former one if it is among them.
// Otherwise findData gives -1 and the box shows no choice, rather than the first type, which
// nobody picked. m_type is left as it was.
void TfrmTambahPinjaman::reloadTypes()
{
    const int keep = dblkcbbJnsPeriode->currentData().toInt();
    const QSignalBlocker block(dblkcbbJnsPeriode);
    dblkcbbJnsPeriode->clear();
    for (const loans::TypeChoice &t : loans::loanTypes(*ui::contextOf(this).dm, rg2Kind->currentIndex()))
        dblkcbbJnsPeriode->addItem(t.name, t.id);
    dblkcbbJnsPeriode->setCurrentIndex(dblkcbbJnsPeriode->findData(keep));
}

void TfrmTambahPinjaman::rg2KindClick() { reloadTypes(); }

void TfrmTambahPinjaman::grdJenisDblClick(int row)
{
    const QVariantList key = grdJenis->item(row, 0)->data(Qt::UserRole).toList();
    {
        // Without the blocker a change of the kind would run rg2KindClick and fill the list twice.
        const QSignalBlocker block(rg2Kind);
        rg2Kind->setCurrentIndex(key.value(1).toInt());
    }
    // The list has to hold the types of the new kind before the type can be found in it by its id.
    // The call of typeChosen then does what a choice by hand would have done.
    reloadTypes();
    dblkcbbJnsPeriode->setCurrentIndex(dblkcbbJnsPeriode->findData(key.value(0)));
    typeChosen();
}

// Loads the terms of the selected type into m_type and the boxes, then recalculates. With an
// unknown type or none, m_type is marked as not found and the boxes keep their contents.
void TfrmTambahPinjaman::typeChosen()
{
    const AppContext ctx = ui::contextOf(this);
    m_type = loans::loanType(*ctx.dm, dblkcbbJnsPeriode->currentData().toInt());
    if (!m_type.found)
        return;
    {
        // Blocked so that the new count does not start a calculation of its own; the one at the
        // end of the method covers count and days together.
        const QSignalBlocker block(RxHari);
        // The count is kept between 1 and sched::MaxInstallments, so a type stored with 0 shows 1.
        RxHari->setValue(qBound(1, m_type.count, sched::MaxInstallments));
    }
    edtJmlPeriode->setValue(m_type.days);
    // Multiplied by the count read back from the box, not by m_type.count, so the total fits the
    // bounded value: 30 days and 12 installments give 360.
    edtTotalHari->setValue(m_type.days * RxHari->value());
    // A loan being corrected keeps its number.
    if (!isEditMode())
        edtKartu->setText(loans::nextLoanNumber(*ctx.dm, m_type.id));
    amountsChanged();
}

void TfrmTambahPinjaman::RxHariChange()
{
    edtTotalHari->setValue(m_type.days * RxHari->value());
    // With no amount entered there is nothing to divide, so only the days are refreshed.
    if (edtPlafond->value() > Money())
        amountsChanged();
}

// Runs on every change of the code text. The values must stand in the order of memberBoxes from
// index 1 on, box 0 being skipped; slip() counts on that order too when it takes the address from
// box 2 and the job from box 3.
void TfrmTambahPinjaman::edit1Change()
{
    const AppContext ctx = ui::contextOf(this);
    m_member = coop::savings::memberByCode(*ctx.dm, edit1->text());
    MemberId = m_member.id;
    MemberStatus = m_member.status;
    const QStringList values{m_member.name, m_member.address, m_member.job, m_member.sim, m_member.ktp, m_member.nopegawai};
    for (int i = 1; i < memberBoxes.size(); ++i)
        memberBoxes.at(i)->setText(values.at(i - 1));
    // Only the first search button is ever enabled here, and only while the code gives no member;
    // the others are switched off.
    searchButtons.at(0)->setEnabled(m_member.id == 0);
    for (int i = 1; i < searchButtons.size(); ++i)
        searchButtons.at(i)->setEnabled(false);
    pnlFoto->showMember(MemberId);
    // How many loans the member has is asked for a new entry only; a correction leaves the label
    // alone.
    if (!isEditMode())
        lblPinjamanKe->setText(QString::number(loans::loanCountWith(*ctx.dm, MemberId)));
}

CoopMemberSearch *TfrmTambahPinjaman::memberSearch()
{
    auto *search = new TfrmCariAnggota(this);
    search->SearchMode = QStringLiteral("Pinjam");
    return search;
}

void TfrmTambahPinjaman::memberChosen(const QSqlRecord &row)
{
    // The code box looks the member up again; the save takes the accounts of its kind.
    fillMemberBoxes(row);
    reloadTypes();
}

// Gathers what the schedule depends on from the boxes and m_type. Once a type is loaded its own
// kind counts, even if rg2Kind has been moved since; the days per installment come from the type
// as well.
sched::Input TfrmTambahPinjaman::scheduleInput() const
{
    sched::Input in;
    in.amount = moneyOf(edtPlafond);
    in.count = RxHari->value();
    in.ratePercent = percentOf(edtBunga);
    in.method = sched::Method(cbbJnsBunga->currentIndex());
    in.kind = m_type.found ? m_type.kind : sched::Kind(rg2Kind->currentIndex());
    in.daysPerInstallment = m_type.days;
    in.start = dtpc->date();
    return in;
}

// Central recalculation; its order matters. First negative inputs are set to zero, then the
// figures are filled, then the schedule is built, and the memo comes last because it needs both.
void TfrmTambahPinjaman::amountsChanged()
{
    for (TSadrimoCurrencyEdit *b : {edtPlafond, edtBunga, edtProvisi, edt1})
        if (b->value() < Money())
            b->setValue(Money());
    const Money p = moneyOf(edtPlafond);
    // Without a type there are no installments yet: nothing is divided.
    const int n = m_type.found ? RxHari->value() : 0;
    const loans::Amounts a = loans::amounts(p, n, percentOf(edtBunga), percentOf(edtProvisi), percentOf(edt1), moneyOf(edtAdm));
    // These boxes are results and not connected to this slot, so filling them does not start it
    // again.
    edtAngsuranPokok->setValue(a.principal);
    edtAngsuranBunga->setValue(a.interest);
    edtTotalAngsuran->setValue(a.installment);
    edt2->setValue(a.commission);
    edtResikoKredit->setValue(a.risk);
    edtTotal->setValue(a.paidOut);
    // With no amount the figure and the words are both blank. The words are kept in the label,
    // from where slip() takes them for print.
    pnlDisplay->setText(p.isZero() ? QString() : coop::savings::currencyText(p));
    mmoDisplay->setText(p.isZero() ? QString() : Terbilang(p) + QStringLiteral(" Rupiah"));
    btn7Click();
    rewriteMemo();
}

// Reads the principal from its box and the interest from m_schedule, so both must be up to date.
// Without a type it returns and leaves the old text standing.
void TfrmTambahPinjaman::rewriteMemo()
{
    if (!m_type.found)
        return;
    setMemo(loans::memoText(m_type.name, sched::Method(cbbJnsBunga->currentIndex()), percentOf(edtBunga), RxHari->value(),
                            moneyOf(edtAngsuranPokok), m_schedule.totalInterest, moneyOf(edtAdm)));
}

// Rebuilds m_schedule and its grid from the current inputs. Without a type the schedule is empty,
// which also empties the grid and sets the total interest from an empty schedule.
void TfrmTambahPinjaman::btn7Click()
{
    m_schedule = m_type.found ? sched::build(scheduleInput()) : sched::Schedule{};
    // Painting is held back until all rows are in, so a long schedule does not repaint row by row.
    grdSkema->setUpdatesEnabled(false);
    grdSkema->setRowCount(0);
    for (const sched::Row &r : std::as_const(m_schedule.rows)) {
        const int row = grdSkema->rowCount();
        grdSkema->insertRow(row);
        // The order must match the eleven titles given to grdSkema in the constructor.
        const QStringList cells{QString::number(r.no),  r.dayName,           r.due.toString(QStringLiteral("dd/MM/yyyy")),
                                money2(r.amount),       money2(r.principal), money2(r.remaining),
                                QString::number(r.ratePercent), money2(r.interest), money2(r.total),
                                money2(r.rounding),     money2(r.roundedTotal)};
        for (int c = 0; c < cells.size(); ++c)
            grdSkema->setItem(row, c, cell(cells.at(c)));
    }
    grdSkema->setUpdatesEnabled(true);
    // An empty schedule has no last due date; the box then keeps the date it shows.
    if (m_schedule.lastDue.isValid())
        dtpTglTempo->setDate(m_schedule.lastDue);
    edtTtlBunga->setValue(m_schedule.totalInterest);
}

// Takes the data for the printed papers from the boxes as they stand. The loan number comes from
// edtKartu, so a caller that prints after a save has to write the final number there first.
loans::LoanSlip TfrmTambahPinjaman::slip() const
{
    loans::LoanSlip s;
    s.memberCode = edit1->text();
    s.memberName = Edit2->text();
    s.address = memberBoxes.at(2)->text();
    s.job = memberBoxes.at(3)->text();
    s.amount = moneyOf(edtPlafond);
    s.ratePercent = percentOf(edtBunga);
    s.methodText = cbbJnsBunga->currentText();
    s.tanggal = dtpc->date();
    s.count = RxHari->value();
    s.totalInterest = m_schedule.totalInterest;
    s.paidOut = moneyOf(edtTotal);
    s.commission = moneyOf(edt2);
    s.risk = moneyOf(edtResikoKredit);
    s.number = edtKartu->text();
    s.certificate = edtSertifikat->text();
    s.landOwner = edtAtasNama1->text();
    s.landValue = moneyOf(edtNilai1);
    s.bpkb = edtBPKB->text();
    s.vehicleOwner = edtAtasNama2->text();
    s.vehicleValue = moneyOf(edtNilai2);
    s.other = edtKeterangan->text();
    s.otherValue = moneyOf(edtNilai3);
    s.words = mmoDisplay->text();
    return s;
}

// Prints m_schedule as last built, the same one the grid shows.
void TfrmTambahPinjaman::btn8Click() { TfrmPreview::instance()->preview(loans::scheduleReport(slip(), m_schedule)); }

// Reads all three collateral pages, whichever is open, so one loan can carry land, a vehicle and
// something else together.
loans::Collateral TfrmTambahPinjaman::collateral() const
{
    loans::Collateral c;
    c.certificate = edtSertifikat->text();
    c.certifiedOn = dtpPengesahan->date();
    c.landOwner = edtAtasNama1->text();
    c.landAddress = edtAlamatLokasi->text();
    c.landValue = moneyOf(edtNilai1);
    // The area box holds a quantity, so it is read through quantity() and not as an amount of
    // money.
    c.area = edtLuas->quantity().toDouble();
    c.bpkb = edtBPKB->text();
    c.plate = edtNoPolisi->text();
    c.engine = edtNoMesin->text();
    c.chassis = edtNoRangka->text();
    c.make = edtMerk->text();
    c.colour = edtWarna->text();
    c.vehicleOwner = edtAtasNama2->text();
    c.vehicleAddress = edtAlamat2->text();
    c.vehicleYear = edtTahun->value();
    c.vehicleValue = moneyOf(edtNilai2);
    c.other = edtKeterangan->text();
    c.otherValue = moneyOf(edtNilai3);
    return c;
}

void TfrmTambahPinjaman::showCreditSales()
{
    grdJual->setRowCount(0);
    for (const loans::CreditSale &s : loans::creditSales(*ui::contextOf(this).dm)) {
        const int row = grdJual->rowCount();
        grdJual->insertRow(row);
        grdJual->setItem(row, 0, cell(s.number, s.id));
        // The amount is stored as Money beside its text, so that the double click gets the exact
        // value and not the displayed two decimals.
        grdJual->setItem(row, 1, cell(money2(s.remaining), QVariant::fromValue(s.remaining)));
    }
}

void TfrmTambahPinjaman::grdJualDblClick(int row)
{
    startSale(grdJual->item(row, 0)->data(Qt::UserRole).toLongLong(), grdJual->item(row, 1)->data(Qt::UserRole).value<Money>());
}

// Switches the entry to a credit sale: rg4 makes the save book a sale and SaleId names it. Setting
// the amount runs amountsChanged if it differs from the old one.
void TfrmTambahPinjaman::startSale(qint64 saleId, Money remaining)
{
    SaleId = saleId;
    rg4->setCurrentIndex(0);
    edtPlafond->setValue(remaining);
}

// Asks, marks the sale in the database and only then loads it into the form. It returns false when
// the user declines or the mark fails, and in both cases the form is unchanged; true means that
// the mark was stored.
bool TfrmTambahPinjaman::convertSale(qint64 saleId, const QString &number)
{
    if (!seams::confirm(loans::convertQuestion(number), QStringLiteral("Konfirmasi")))
        return false;
    const AppContext ctx = ui::contextOf(this);
    const SaveResult marked = loans::markForInstallments(*ctx.dm, saleId);
    if (!marked.ok()) {
        ui::showSave(nullptr, marked, QString());
        return false;
    }
    // The caller gives only the id, so the remaining amount is looked up in the list of credit
    // sales.
    for (const loans::CreditSale &s : loans::creditSales(*ctx.dm))
        if (s.id == saleId)
            startSale(s.id, s.remaining);
    return true;
}

void TfrmTambahPinjaman::ts4Show() { TfrmAnggotaSP::dockInto(ts4, 2, edit1); }

// Hands the inputs to the core as one entry, with the percentages and not the amounts shown for
// them. On failure the message appears and the form stays as it is.
void TfrmTambahPinjaman::btnSimpanClick()
{
    const AppContext ctx = ui::contextOf(this);
    loans::Entry e;
    e.context = postingContext();
    e.transaction = rg4->currentIndex() == 0 ? loans::Transaction::Sale : loans::Transaction::Loan;
    e.saleId = SaleId;
    // The id of the loan being corrected; 0 stands for a new one.
    e.replaces = isEditMode() ? EditId : 0;
    e.memberId = MemberId;
    e.memberCode = edit1->text().trimmed();
    e.memberName = Edit2->text().trimmed();
    // 0 is passed when no type has been loaded.
    e.type = m_type.found ? m_type.id : 0;
    e.tanggal = dtpc->date();
    e.jam = seams::clock().time();
    e.amount = moneyOf(edtPlafond);
    e.count = RxHari->value();
    e.ratePercent = percentOf(edtBunga);
    e.commissionPercent = percentOf(edtProvisi);
    e.riskPercent = percentOf(edt1);
    e.admin = moneyOf(edtAdm);
    e.method = sched::Method(cbbJnsBunga->currentIndex());
    e.collateral = collateral();
    e.memo = memo();
    e.cashAccount = dblkcbb2->currentData().toInt();
    e.operatorId = ctx.session.operatorId;
    const loans::Saved s = loans::saveLoan(*ctx.dm, e);
    if (!s.save.ok()) {
        showSaved(s.save);
        return;
    }
    // Must come before slip() below, which reads the number from this box; until now it held only
    // the proposed one.
    edtKartu->setText(s.number);
    // The note prints the schedule returned by the save, not the m_schedule of the screen.
    if (chk1->isChecked())
        TfrmPreview::instance()->preview(loans::loanNote(slip(), s.schedule));
    showSavedNotice();
    // A correction closes the window here.
    showSaved(s.save);
    if (isEditMode())
        return;
    edtKartu->clear();
    // Keeps a second click from booking the same loan again; btnBatalClick enables the button.
    btnSimpan->setEnabled(false);
    btnBatal->setText(QStringLiteral("Clear Layar"));
    // Leaves the tab of credit sales, so that opening it again changes the tab and reads the list
    // afresh.
    PageControl2->setCurrentWidget(grdJenis);
    showJournalNumber();
}

// In edit mode this is the base's cancel; otherwise it clears the form for the next loan. The
// rate, the other percentages, the fee, the interest method and the number of installments are not
// touched and carry over.
void TfrmTambahPinjaman::btnBatalClick()
{
    if (isEditMode()) {
        TfrmTambahMaster::btnBatalClick();
        return;
    }
    PageControl1->setCurrentWidget(ts1);
    // Clearing the code box runs edit1Change, which resets the member, the photo and the loan
    // count.
    for (QLineEdit *b : std::as_const(memberBoxes))
        b->clear();
    for (QLineEdit *b : {edtSertifikat, edtAtasNama1, edtAlamatLokasi, edtBPKB, edtNoPolisi, edtNoMesin, edtNoRangka, edtMerk, edtWarna,
                         edtAtasNama2, edtAlamat2, edtKeterangan})
        b->clear();
    for (TSadrimoCurrencyEdit *b : {edtNilai1, edtNilai2, edtNilai3, edtLuas})
        b->setValue(Money());
    // Dropped before the amount is cleared, so that the recalculations below find no type and end
    // with an empty schedule.
    m_type = {};
    SaleId = 0;
    rg4->setCurrentIndex(1);
    edtKartu->clear();
    edtPlafond->setValue(Money());
    // Called directly as well, because a box that was already zero may report no change, and
    // figures of the former type would remain.
    amountsChanged();
    // rewriteMemo returns early without a type, so the memo has to be emptied here.
    setMemo(QString());
    reloadTypes();
    // reloadTypes selects the former type again; this removes that choice, to match the emptied
    // m_type.
    dblkcbbJnsPeriode->setCurrentIndex(-1);
    btnSimpan->setEnabled(true);
    btnBatal->setText(QStringLiteral("&Batal"));
    edit1->setFocus();
}
