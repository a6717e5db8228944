/*
 * Turns waiting source records into journals: one window adapts itself to a SourceKind, lists the
 * records, shows their total and saves a journal for them. applyKind sets up captions, columns and
 * tabs from the kind's description, and FormShow then fills date, number and accounts. Listing
 * must come before saving, because the save sends the record ids kept in m_listing, not what the
 * grid or the totals show. Credit purchases have a second path, where btn4Click reads the open
 * debts and btn5Click posts the purchase ids remembered from that read. A successful save and a
 * debt posting both list again.
 */
#include "journals/ui/frmjurnalsumber.h"

#include "journals/core/cashbook.h"
#include "journals/core/cashform.h"
#include "shell/ui/dateedits.h"
#include "shell/ui/readonlygrid.h"

#include "ledger/core/chart.h"
#include "ledger/core/journalentry.h"

#include "shell/core/cellformat.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/core/waitcursor.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/saveshow.h"
#include "shell/ui/widgethelpers.h"

#include "schema/tablenames.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using journals::SourceKind;

namespace {

const QString FailureHead = QStringLiteral("Data gagal diSimpan !");

template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

TSadrimoCurrencyEdit *amountBox(QWidget *parent, const char *name)
{
    auto *e = named(new TSadrimoCurrencyEdit(parent), name);
    e->setReadOnly(true);
    return e;
}

// A listed value as the grid shows it.
QString shown(const QVariant &v)
{
    // The value's type picks the format, not the column. A double is taken as an amount with 2
    // decimals, while an integer or text falls to the default branch, and a missing field, an
    // invalid variant, becomes an empty cell.
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
        return Money::fromVariant(v).toDisplay(2);
    default:
        return v.toString();
    }
}

// The object name of the list button depends on the kind given at construction; a later
// setJournalKind does not rename the button.
const char *listButtonName(SourceKind k)
{
    switch (k) {
    case SourceKind::SupplierBonus:
        return "Button1";
    case SourceKind::CustomerGift:
    case SourceKind::StockCount:
    case SourceKind::Damaged:
    case SourceKind::SalesReplacement:
        return "btn1";
    default:
        return "btn2";
    }
}

} // namespace

TfrmJurnalSumber::TfrmJurnalSumber(SourceKind kind, QWidget *parent) : TfrmTambahMaster(parent), m_kind(kind)
{
    // The first four characters of the class name are replaced by frm, so a className of
    // TfrmSample would give the object name frmSample.
    setObjectName(QStringLiteral("frm") + journals::sourceKindInfo(kind).className.mid(4));
    // The inherited buttons are hidden because dxButton1 takes over saving; it is connected to
    // btnSimpanClick below.
    btnSimpan->setVisible(false);
    btnBatal->setVisible(false);
    auto *main = new QVBoxLayout(pnl3);

    auto *header = new QGroupBox(pnl3);
    auto *grid = new QGridLayout(header);
    dtpTanggal = named(new ui::DateBox(header), "dtpTanggal");
    ui::indonesianDates(dtpTanggal, QStringLiteral("dd/MM/yyyy"));
    dtpTanggal->setCalendarPopup(true);
    edtPeriode = named(new QSpinBox(header), "edtPeriode");
    edtYear = named(new QSpinBox(header), "edtYear");
    // A spin box stops at 99 by default, so without this range setValue(2024) would show 99.
    edtYear->setRange(0, 9999);
    for (QSpinBox *s : {edtPeriode, edtYear}) {
        s->setReadOnly(true);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    edtNomerJV = named(new QLineEdit(header), "edtNomerJV");
    edtNomerJV->setReadOnly(true);
    edtNomerJV->setMaxLength(20);
    edtNoBukti = named(new QLineEdit(header), "edtNoBukti");
    edtNoBukti->setMaxLength(20);
    DigitalClock1 = named(new QLabel(header), "DigitalClock1");
    grid->addWidget(new QLabel(QStringLiteral("Tanggal"), header), 0, 0);
    grid->addWidget(dtpTanggal, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Periode"), header), 0, 2);
    grid->addWidget(edtPeriode, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Tahun"), header), 0, 4);
    grid->addWidget(edtYear, 0, 5);
    grid->addWidget(DigitalClock1, 0, 6);
    grid->addWidget(new QLabel(QStringLiteral("No.Jurnal"), header), 1, 0);
    grid->addWidget(edtNomerJV, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("No.Bukti"), header), 1, 2);
    grid->addWidget(edtNoBukti, 1, 3, 1, 3);

    auto *texts = new QGroupBox(pnl3);
    auto *textForm = new QFormLayout(texts);
    edtKeterangan = named(new QLineEdit(texts), "edtKeterangan");
    ui::limitToColumn(edtKeterangan, schema::tableNames().Tbl_jv, QStringLiteral("keterangan"));
    mmo1 = named(new QPlainTextEdit(texts), "mmo1");
    mmo1->setMaximumHeight(60);
    textForm->addRow(QStringLiteral("Keterangan"), edtKeterangan);
    textForm->addRow(QStringLiteral("Detail"), mmo1);

    grpAkun = named(new QGroupBox(pnl3), "grpAkun");
    auto *akun = new QHBoxLayout(grpAkun);
    rbKas = named(new QRadioButton(QStringLiteral("Kas"), grpAkun), "rbKas");
    rbBank = named(new QRadioButton(QStringLiteral("Bank"), grpAkun), "rbBank");
    rbKas->setChecked(true);
    dblkcbb1 = named(new QComboBox(grpAkun), "dblkcbb1");
    edtSaldoCashflow = amountBox(grpAkun, "edtSaldoCashflow");
    edtSaldoNeraca = amountBox(grpAkun, "edtSaldoNeraca");
    akun->addWidget(rbKas);
    akun->addWidget(rbBank);
    akun->addWidget(dblkcbb1, 1);
    akun->addWidget(new QLabel(QStringLiteral("Saldo Cashflow"), grpAkun));
    akun->addWidget(edtSaldoCashflow);
    akun->addWidget(new QLabel(QStringLiteral("Saldo Neraca"), grpAkun));
    akun->addWidget(edtSaldoNeraca);

    btnList = new QPushButton(pnl3);
    btnList->setObjectName(QString::fromLatin1(listButtonName(kind)));
    // In a dialog a push button can react to Enter by default; this is turned off so that Enter in
    // a text box does not start a listing.
    btnList->setAutoDefault(false);

    pgcList = named(new QTabWidget(pnl3), "pgcList");
    // The page is created as a child but not added as a tab; applyKind inserts it for credit
    // purchases.
    tsPostingHutang = named(new QWidget(pgcList), "tsPostingHutang");
    auto *debts = new QVBoxLayout(tsPostingHutang);
    auto *debtRow = new QHBoxLayout;
    edtHutangKredit = amountBox(tsPostingHutang, "edtHutangKredit");
    edtHutangKonsinyasi = amountBox(tsPostingHutang, "edtHutangKonsinyasi");
    edtTotalHutang = amountBox(tsPostingHutang, "edtTotalHutang");
    btn4 = named(new QPushButton(QStringLiteral("Open >>"), tsPostingHutang), "btn4");
    btn5 = named(new QPushButton(QStringLiteral("Lanjut >>"), tsPostingHutang), "btn5");
    btn5->setEnabled(false);
    debtRow->addWidget(new QLabel(QStringLiteral("Hutang Kredit"), tsPostingHutang));
    debtRow->addWidget(edtHutangKredit);
    debtRow->addWidget(new QLabel(QStringLiteral("Hutang Konsinyasi"), tsPostingHutang));
    debtRow->addWidget(edtHutangKonsinyasi);
    debtRow->addWidget(new QLabel(QStringLiteral("Total Hutang"), tsPostingHutang));
    debtRow->addWidget(edtTotalHutang);
    debtRow->addWidget(btn4);
    debtRow->addWidget(btn5);
    debts->addLayout(debtRow);
    grdHutang = ui::readOnlyGrid(tsPostingHutang, "grdHutang",
                                         {QStringLiteral("Nota Beli"), QStringLiteral("Tanggal"), QStringLiteral("Pukul"),
                                          QStringLiteral("Supplier"), QStringLiteral("Jenis Beli"), QStringLiteral("Jumlah Hutang")});
    debts->addWidget(grdHutang);
    grdData = ui::readOnlyGrid(pgcList, "grdData", {});
    grdGrouping = named(new QTreeWidget(pgcList), "grdGrouping");
    pgcList->addTab(grdData, QStringLiteral("Data Barang"));
    pgcList->addTab(grdGrouping, QStringLiteral("Grouping"));

    auto *bottom = named(new QGroupBox(QStringLiteral("Terbilang"), pnl3), "grpTerbilang");
    auto *sums = new QGridLayout(bottom);
    edtDebet = amountBox(bottom, "edtDebet");
    edtTotalJual = amountBox(bottom, "edtTotalJual");
    edtLaba = amountBox(bottom, "edtLaba");
    mmoDisplay = named(new QPlainTextEdit(bottom), "mmoDisplay");
    mmoDisplay->setReadOnly(true);
    mmoDisplay->setMaximumHeight(48);
    dxButton1 = named(new QPushButton(QStringLiteral("&Simpan"), bottom), "dxButton1");
    dxButton1->setEnabled(false);
    dxButton1->setAutoDefault(false);
    // applyKind finds this label and the next two again by object name, so the names here and
    // there must stay the same.
    auto *lblTotal = named(new QLabel(QStringLiteral("Total"), bottom), "lblTotal");
    auto *lblTotalJual = named(new QLabel(QStringLiteral("Total Jual"), bottom), "lblTotalJual");
    auto *lblLaba = named(new QLabel(QStringLiteral("Laba"), bottom), "lblLaba");
    sums->addWidget(lblTotal, 0, 0);
    sums->addWidget(edtDebet, 0, 1);
    sums->addWidget(lblTotalJual, 0, 2);
    sums->addWidget(edtTotalJual, 0, 3);
    sums->addWidget(lblLaba, 0, 4);
    sums->addWidget(edtLaba, 0, 5);
    sums->addWidget(mmoDisplay, 1, 0, 1, 5);
    sums->addWidget(dxButton1, 1, 5);

    main->addWidget(header);
    main->addWidget(texts);
    main->addWidget(grpAkun);
    main->addWidget(btnList, 0, Qt::AlignLeft);
    main->addWidget(pgcList, 1);
    main->addWidget(bottom);
    resize(1000, 640);

    connect(dtpTanggal, &QDateEdit::dateChanged, this, &TfrmJurnalSumber::dtpTanggalChange);
    connect(btnList, &QPushButton::clicked, this, &TfrmJurnalSumber::btnListClick);
    connect(edtDebet, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmJurnalSumber::edtDebetChange);
    connect(edtTotalJual, &TSadrimoCurrencyEdit::valueChanged, this, &TfrmJurnalSumber::edtDebetChange);
    connect(rbKas, &QRadioButton::toggled, this, &TfrmJurnalSumber::rg1Click);
    connect(dblkcbb1, &QComboBox::currentIndexChanged, this, &TfrmJurnalSumber::dblkcbb1Click);
    connect(dxButton1, &QPushButton::clicked, this, &TfrmJurnalSumber::btnSimpanClick);
    connect(btn4, &QPushButton::clicked, this, &TfrmJurnalSumber::btn4Click);
    connect(btn5, &QPushButton::clicked, this, &TfrmJurnalSumber::btn5Click);
    auto *clock = new QTimer(this);
    // The label is more than display: btnSimpanClick and btn5Click parse its text back into the
    // time they save, so its format must match theirs.
    const auto showTime = [this] { DigitalClock1->setText(seams::clock().time().toString(QStringLiteral("hh:mm:ss"))); };
    connect(clock, &QTimer::timeout, this, showTime);
    // Run once now, as the timer first fires after a second and the label would be empty until
    // then.
    showTime();
    clock->start(1000);
    applyKind();
}

// Gives the cash-book code of the current kind as a number, and 0 for a kind outside the cash
// book.
int TfrmJurnalSumber::journalKind() const
{
    const journals::SourceKindInfo &i = journals::sourceKindInfo(m_kind);
    return i.cashBook ? i.code.toInt() : 0;
}

void TfrmJurnalSumber::setJournalKind(int journalKind)
{
    // A kind of the other journal is not this form's: the form keeps its own.
    const std::optional<SourceKind> k = journals::cashBookKind(journalKind);
    if (!k || journals::sourceKindInfo(*k).className != journals::sourceKindInfo(m_kind).className)
        return;
    // The window title is not rewritten here but by FormShow and by a date change, so the kind has
    // to be set before the form is shown for its title to match.
    m_kind = *k;
    applyKind();
}

// Runs at construction and again after a change of kind, so a step added here has to set both
// states, on and off, rather than rely on the former kind.
void TfrmJurnalSumber::applyKind()
{
    const journals::SourceKindInfo &info = journals::sourceKindInfo(m_kind);
    btnList->setText(info.listButton);
    QStringList titles;
    // A bar in a title marks a line break, so Nilai|Beli gives a header of two lines.
    for (const journals::GridColumn &c : info.columns)
        titles << QString(c.title).replace(QLatin1Char('|'), QLatin1Char('\n'));
    // The count comes before the labels because the table labels just the columns it already has.
    grdData->setColumnCount(int(titles.size()));
    grdData->setHorizontalHeaderLabels(titles);
    grdGrouping->setHeaderLabels(titles);
    const bool credit = m_kind == SourceKind::CreditSales || m_kind == SourceKind::CreditPurchases;
    pgcList->setTabText(pgcList->indexOf(grdData), info.cashBook && credit ? QStringLiteral("Data") : QStringLiteral("Data Barang"));
    pgcList->setTabVisible(pgcList->indexOf(grdGrouping), !info.groupField.isEmpty());
    // The debt posting comes first on the credit purchases.
    const int debts = pgcList->indexOf(tsPostingHutang);
    if (m_kind == SourceKind::CreditPurchases && debts < 0)
        pgcList->insertTab(0, tsPostingHutang, QStringLiteral("Posting Hutang"));
    else if (m_kind != SourceKind::CreditPurchases && debts >= 0)
        pgcList->removeTab(debts);
    tsPostingHutang->setVisible(m_kind == SourceKind::CreditPurchases);
    pgcList->setCurrentIndex(0);
    grpAkun->setVisible(info.cashAccount);
    // SalesReturn shows cost, sale and profit, SalesReplacement two amounts, and the other kinds
    // the total alone.
    const bool sale = m_kind == SourceKind::SalesReturn || m_kind == SourceKind::SalesReplacement;
    edtTotalJual->setVisible(sale);
    findChild<QLabel *>(QStringLiteral("lblTotalJual"))->setVisible(sale);
    edtLaba->setVisible(m_kind == SourceKind::SalesReturn);
    findChild<QLabel *>(QStringLiteral("lblLaba"))->setVisible(m_kind == SourceKind::SalesReturn);
    findChild<QLabel *>(QStringLiteral("lblTotal"))
        ->setText(m_kind == SourceKind::SalesReturn      ? QStringLiteral("Total HPP")
                  : m_kind == SourceKind::SalesReplacement ? QStringLiteral("Nilai Beli")
                                                           : QStringLiteral("Total"));
}

QString TfrmJurnalSumber::prefix() const
{
    const TDMInventory *dm = TDMInventory::instance();
    return dm ? dm->AwalanJurnal : QString();
}

// Shows the next number as a preview and empties the box without a data module. The save gets the
// prefix, not this box.
void TfrmJurnalSumber::readJournalNumber()
{
    TDMInventory *dm = TDMInventory::instance();
    edtNomerJV->setText(dm ? ledger::nextJournalNumberPreview(*dm, prefix()) : QString());
}

void TfrmJurnalSumber::FormShow()
{
    dtpTanggal->setDate(seams::clock().today());
    // Called directly as well, because setDate signals nothing when the box already holds today's
    // date, and period, year and title would stay unset.
    dtpTanggalChange();
    readJournalNumber();
    // Needs the year box filled above, because reading the balances can use it.
    if (journals::sourceKindInfo(m_kind).cashAccount)
        rg1Click();
    TfrmTambahMaster::FormShow();
}

void TfrmJurnalSumber::dtpTanggalChange()
{
    const QDate d = dtpTanggal->date();
    edtPeriode->setValue(d.month());
    edtYear->setValue(d.year());
    // The code is compared for cash-book kinds alone. One with code 7 would get its label as the
    // title, while one with code 5 or 23, like a kind outside the cash book, goes through
    // sourceCaption.
    const journals::SourceKindInfo &info = journals::sourceKindInfo(m_kind);
    // The admin journals show their title alone; the others the date, week and Hijri date.
    if (info.cashBook && info.code.toInt() != 5 && info.code.toInt() != 23)
        setWindowTitle(info.label);
    else
        setWindowTitle(journals::sourceCaption(info.label, d, !info.cashBook));
}

void TfrmJurnalSumber::btnListClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    const journals::SourceKindInfo &info = journals::sourceKindInfo(m_kind);
    m_listing = journals::listSource(*dm, m_kind);
    grdData->setRowCount(int(m_listing.rows.size()));
    // The columns of amounts (the listed fractions, which the grid shows as amounts) as wide
    // as the largest amount they can hold.
    QList<int> amounts;
    // A column counts as an amount as soon as one row holds a double in it, and the scan of that
    // column stops there. With no rows the list stays empty.
    for (int c = 0; c < info.columns.size(); ++c)
        for (const journals::SourceRow &row : std::as_const(m_listing.rows))
            if (row.fields.value(info.columns.at(c).field).typeId() == QMetaType::Double) {
                amounts << c;
                break;
            }
    ui::widenAmountColumns(grdData, amounts);
    grdGrouping->clear();
    QHash<QString, QTreeWidgetItem *> groups;
    for (int r = 0; r < m_listing.rows.size(); ++r) {
        const journals::SourceRow &row = m_listing.rows.at(r);
        QStringList cells;
        for (int c = 0; c < info.columns.size(); ++c) {
            cells << shown(row.fields.value(info.columns.at(c).field));
            grdData->setItem(r, c, new QTableWidgetItem(cells.last()));
        }
        if (info.groupField.isEmpty())
            continue;
        const QString group = row.fields.value(info.groupField).toString();
        // The reference points into the hash, where an unknown group starts as null, so the
        // assignment below stores the new parent for later rows. Rows of groups A, B, A give two
        // parents, with the first and third row under A.
        QTreeWidgetItem *&parentItem = groups[group];
        if (!parentItem) {
            parentItem = new QTreeWidgetItem(grdGrouping, {group});
            parentItem->setExpanded(true);
        }
        new QTreeWidgetItem(parentItem, cells);
    }
    if (info.cashBook)
        mmo1->setPlainText(m_listing.memo);
    edtDebet->setValue(m_listing.total);
    edtTotalJual->setValue(m_listing.sale);
    edtLaba->setValue(m_listing.profit);
    dxButton1->setEnabled(!m_listing.rows.isEmpty());
    // Each listing overwrites both texts, so what the user types there has to come after it.
    edtNoBukti->setText(edtNomerJV->text());
    edtKeterangan->setText(info.defaultText);
}

void TfrmJurnalSumber::edtDebetChange()
{
    Money total = edtDebet->value();
    // A replacement has two amounts and spells their sum: 100000 and 150000 are written out as
    // 250000.
    if (m_kind == SourceKind::SalesReplacement)
        total = total + edtTotalJual->value();
    mmoDisplay->setPlainText(Terbilang(total) + QStringLiteral(" Rupiah"));
}

void TfrmJurnalSumber::rg1Click()
{
    TDMInventory *dm = TDMInventory::instance();
    // Holds the signals back to the end of the method, so filling the list starts no balance
    // reads; the direct call at the end does it once.
    const QSignalBlocker block(dblkcbb1);
    dblkcbb1->clear();
    if (dm)
        for (const ledger::Account &a : ledger::cashBankAccounts(*dm, rbBank->isChecked() ? QStringLiteral("Bank") : QStringLiteral("Kas")))
            dblkcbb1->addItem(a.name, a.id);
    dblkcbb1->setCurrentIndex(dblkcbb1->count() > 0 ? 0 : -1);
    dblkcbb1Click();
}

void TfrmJurnalSumber::dblkcbb1Click()
{
    TDMInventory *dm = TDMInventory::instance();
    const int account = dblkcbb1->currentIndex() >= 0 ? dblkcbb1->currentData().toInt() : 0;
    if (!dm || account == 0) {
        edtSaldoCashflow->setValue(Money());
        edtSaldoNeraca->setValue(Money());
        return;
    }
    const std::optional<journals::CashBalance> b = journals::balanceRow(*dm, account);
    // The mode picks the source: MYGL shows saldoGl and the ledger balance of the year in edtYear,
    // while another mode shows saldo and leaves the second box at a default Money.
    const bool ledgerSide = BalanceMode == QLatin1String("MYGL");
    edtSaldoCashflow->setValue(b ? (ledgerSide ? b->saldoGl : b->saldo) : Money());
    edtSaldoNeraca->setValue(ledgerSide ? journals::ledgerBalance(*dm, account, edtYear->value()) : Money());
}

void TfrmJurnalSumber::btnSimpanClick()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    journals::SourceJournal j;
    j.kind = m_kind;
    j.tanggal = dtpTanggal->date();
    j.nota = edtNoBukti->text();
    j.keterangan = edtKeterangan->text();
    j.memo = mmo1->toPlainText();
    j.jam = QTime::fromString(DigitalClock1->text(), QStringLiteral("hh:mm:ss"));
    if (const TfrmInventory *main = TfrmInventory::instance())
        j.operatorId = main->session().operatorId;
    // FormShow leaves the list unfilled for a kind without a cash account, so such a journal goes
    // out with account 0.
    j.cashAccount = dblkcbb1->currentIndex() >= 0 ? dblkcbb1->currentData().toInt() : 0;
    j.ids = m_listing.ids();
    const journals::SourceJournalSaved s = journals::saveSourceJournal(*dm, j, prefix());
    if (!ui::showSave(this, s.save, FailureHead)) {
        // Rows journaled elsewhere in the meantime: the list shows what still waits.
        if (s.save.message == journals::SourceChangedText)
            btnListClick();
        return;
    }
    emit saved();
    // Read before listing again, because btnListClick copies this number into edtNoBukti.
    readJournalNumber();
    MessageText = QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya");
    ShowInfo();
    edtKeterangan->clear();
    // btnListClick writes the memo for cash-book kinds alone, so without this the others would
    // carry the old memo into the next journal.
    mmo1->clear();
    btnListClick();
}

void TfrmJurnalSumber::btn4Click()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    const ui::WaitCursor wait;
    const journals::OpenDebts d = journals::openDebts(*dm);
    edtHutangKredit->setValue(d.credit);
    edtHutangKonsinyasi->setValue(d.consignment);
    edtTotalHutang->setValue(d.total());
    // Rebuilt in the order of the grid rows; the ids are not shown but are what btn5Click posts.
    m_debtPurchases.clear();
    grdHutang->setRowCount(int(d.purchases.size()));
    // The order matches the six headings given to grdHutang in the constructor; a new field needs
    // a heading there and a higher bound in the inner loop.
    const char *fields[] = {"nobeli", "tglbeli", "jam", "nama", "jenisbeli", "sisa"};
    for (int r = 0; r < d.purchases.size(); ++r) {
        const QVariantMap &p = d.purchases.at(r);
        m_debtPurchases << p.value(QStringLiteral("idpembelian")).toLongLong();
        for (int c = 0; c < 6; ++c)
            grdHutang->setItem(r, c, new QTableWidgetItem(shown(p.value(QString::fromLatin1(fields[c])))));
    }
    btn5->setEnabled(d.total() > Money());
    edtKeterangan->setText(QStringLiteral("Pembelian Kredit & Konsinyasi"));
    mmo1->setPlainText(d.memo);
}

void TfrmJurnalSumber::btn5Click()
{
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return;
    journals::DebtPosting p;
    p.tanggal = dtpTanggal->date();
    p.jam = QTime::fromString(DigitalClock1->text(), QStringLiteral("hh:mm:ss"));
    if (const TfrmInventory *main = TfrmInventory::instance())
        p.operatorId = main->session().operatorId;
    p.purchases = m_debtPurchases;
    // Declared outside the block so that the wait cursor is gone before showSave reports the
    // result.
    SaveResult r;
    {
        const ui::WaitCursor wait;
        r = journals::postDebts(*dm, p);
    }
    // The result does not change the steps below: after success and failure alike the list is read
    // again and btn5 goes off, so another posting has to start with btn4.
    ui::showSave(this, r, FailureHead);
    pgcList->setCurrentWidget(grdData);
    btnListClick();
    btn5->setEnabled(false);
}
