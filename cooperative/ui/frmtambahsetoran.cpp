#include "cooperative/ui/frmtambahsetoran.h"

#include "cooperative/core/savingsslip.h"

#include "journals/core/postingcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/core/shopprofile.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/windowcontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

using namespace coop::savings;

namespace {

template <class W>
W *named(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QDoubleSpinBox *amountBox(QWidget *parent, const char *name)
{
    auto *b = named<QDoubleSpinBox>(parent, name);
    b->setRange(-1e12, 1e12);
    b->setDecimals(2);
    b->setGroupSeparatorShown(true);
    return b;
}

Money moneyOf(const QDoubleSpinBox *b) { return Money::fromDouble(b->value()); }

core::DbContext dbOf(const QObject *o) { return core::DbContext(*ui::contextOf(o).dm); }

} // namespace

void printSavingsReceipt(QWidget *parent, const Slip &slip, bool textSlip)
{
    if (!textSlip) {
        TfrmPreview::instance()->preview(note(slip));
        return;
    }
    QString error;
    if (!printSlip(slip, &error))
        seams::error(error);
    Q_UNUSED(parent);
}

SavingsMovementDialog::SavingsMovementDialog(Kind kind, QWidget *parent) : TfrmTambahMaster(parent), m_kind(kind)
{
    const bool out = kind == Kind::Withdrawal;
    m_prefix = out ? QStringLiteral("Pengambilan Simpanan :: ") : QStringLiteral("Setoran Simpanan :: ");
    setWindowTitle(out ? QStringLiteral("Pengambilan Simpanan") : QStringLiteral("Setoran Simpanan"));
    auto *columns = new QHBoxLayout(pnl3);
    auto *form = new QFormLayout;
    columns->addLayout(form, 1);
    edit1 = named<QLineEdit>(pnl3, "edit1");
    Edit2 = named<QLineEdit>(pnl3, "Edit2");
    Edit3 = named<QLineEdit>(pnl3, "Edit3");
    Edit4 = named<QLineEdit>(pnl3, "Edit4");
    for (QLineEdit *e : {edit1, Edit2, Edit3, Edit4})
        e->setReadOnly(true);
    edtSimpanan = named<QLineEdit>(pnl3, "edtSimpanan");
    edtNamaSimpanan = named<QLineEdit>(pnl3, "dblkcbb1");
    edtNamaSimpanan->setReadOnly(true);
    cEdtJumlah = amountBox(pnl3, out ? "cEdtPengambilan" : "cEdtSetoran");
    cEdtAdm = amountBox(pnl3, "cEdtAdm");
    cEdtTotal = amountBox(pnl3, "cEdtTotal");
    cEdtTotal->setReadOnly(true);
    cEdtSaldo = amountBox(pnl3, "cEdtSaldo");
    cEdtSaldo->setReadOnly(true);
    rb1 = named<QRadioButton>(pnl3, "rb1");
    rb1->setText(QStringLiteral("Minus Biaya"));
    rb2 = named<QRadioButton>(pnl3, "rb2");
    rb2->setText(QStringLiteral("Plus Biaya"));
    rb2->setChecked(true);
    dtpc = named<QDateEdit>(pnl3, "dtpc");
    dtpc->setCalendarPopup(true);
    rg2 = named<QComboBox>(pnl3, "rg2");
    rg2->addItems({QStringLiteral("Kas"), QStringLiteral("Bank")});
    dblkcbb2 = named<QComboBox>(pnl3, "dblkcbb2");
    mmo1 = named<QPlainTextEdit>(pnl3, "mmo1");
    pnlDisplay = named<QLabel>(pnl3, "pnlDisplay");
    pnlDisplay->setText(QStringLiteral("Rp.0"));
    chkSlip = named<QCheckBox>(pnl3, "chkSlip");
    chkSlip->setText(out ? QStringLiteral("Cetak Slip Pengambilan") : QStringLiteral("Cetak Slip Setoran"));
    chkSlip->setChecked(true);
    rg1 = named<QComboBox>(pnl3, "rg1");
    rg1->addItems({QStringLiteral("Print Preview"), QStringLiteral("Print 58 Generic Text Only")});
    form->addRow(QStringLiteral("No Simpanan Satu"), edtSimpanan);
    form->addRow(QStringLiteral("No Induk"), edit1);
    form->addRow(QStringLiteral("Nama"), Edit2);
    form->addRow(QStringLiteral("Alamat"), Edit3);
    form->addRow(QStringLiteral("Pekerjaan"), Edit4);
    form->addRow(QStringLiteral("Nama Simpanan"), edtNamaSimpanan);
    form->addRow(out ? QStringLiteral("Pengambilan") : QStringLiteral("Setoran"), cEdtJumlah);
    form->addRow(QStringLiteral("Administrasi"), cEdtAdm);
    form->addRow(out ? QStringLiteral("Total Pengambilan") : QStringLiteral("Total Setoran"), cEdtTotal);
    auto *fees = new QHBoxLayout;
    fees->addWidget(rb1);
    fees->addWidget(rb2);
    form->addRow(QString(), fees);
    form->addRow(QStringLiteral("Tanggal"), dtpc);
    form->addRow(rg2, dblkcbb2);
    form->addRow(QStringLiteral("Catatan Jurnal Akuntansi"), mmo1);
    auto *right = new QVBoxLayout;
    columns->addLayout(right, 1);
    right->addWidget(pnlDisplay);
    MDBGrid1 = named<QTableWidget>(pnl3, "MDBGrid1");
    MDBGrid1->setColumnCount(5);
    MDBGrid1->setHorizontalHeaderLabels({QStringLiteral("Tanggal"), QStringLiteral("Sandi"), QStringLiteral("Setoran"),
                                         QStringLiteral("Pengambilan"), QStringLiteral("Saldo")});
    MDBGrid1->horizontalHeader()->setStretchLastSection(true);
    right->addWidget(new QLabel(QStringLiteral("Daftar 10 Transaksi Terakhir"), pnl3));
    right->addWidget(MDBGrid1);
    auto *saldo = new QFormLayout;
    saldo->addRow(QStringLiteral("Saldo"), cEdtSaldo);
    right->addLayout(saldo);
    auto *checks = new QHBoxLayout;
    checks->addWidget(chkSlip);
    if (out) {
        chk1 = named<QCheckBox>(pnl3, "chk1");
        chk1->setText(QStringLiteral("Penutupan Simpanan"));
        checks->addWidget(chk1);
        connect(chk1, &QCheckBox::clicked, this, &SavingsMovementDialog::chk1Click);
    }
    right->addLayout(checks);
    right->addWidget(rg1);

    connect(edtSimpanan, &QLineEdit::textChanged, this, &SavingsMovementDialog::edtSimpananExit);
    for (QDoubleSpinBox *b : {cEdtJumlah, cEdtAdm})
        connect(b, &QDoubleSpinBox::valueChanged, this, &SavingsMovementDialog::amountsChanged);
    connect(rb1, &QRadioButton::toggled, this, &SavingsMovementDialog::amountsChanged);
    connect(rg2, &QComboBox::currentIndexChanged, this, &SavingsMovementDialog::rg2Click);
    connect(dtpc, &QDateEdit::dateChanged, this, &SavingsMovementDialog::dtpcChange);
    resize(1000, 600);
}

Fee SavingsMovementDialog::fee() const { return rb1->isChecked() ? Fee::Minus : Fee::Plus; }

void SavingsMovementDialog::showEvent(QShowEvent *event)
{
    TfrmTambahMaster::showEvent(event);
    if (!m_periodEnd.isValid()) {
        m_periodEnd = LastDayOfMonth(seams::clock().today());
        if (!isEditMode())
            dtpc->setDate(seams::clock().today());
        dtpcChange();
        rg2Click();
        edtSimpanan->setFocus();
    }
}

void SavingsMovementDialog::dtpcChange() { setWindowTitle(dateCaption(m_prefix, dtpc->date()).caption); }

void SavingsMovementDialog::rg2Click()
{
    dblkcbb2->clear();
    for (const CashChoice &c : cashAccounts(dbOf(this), rg2->currentText()))
        dblkcbb2->addItem(c.name, c.id);
}

void SavingsMovementDialog::fillGrid()
{
    MDBGrid1->setRowCount(0);
    for (const TxRow &r : m_view.lastTen) {
        const int row = MDBGrid1->rowCount();
        MDBGrid1->insertRow(row);
        const QStringList cells{r.tanggal.toString(QStringLiteral("dd/MM/yyyy")), r.sandi, r.setoran.toDisplay(2),
                                r.pengambilan.toDisplay(2), r.saldo.toDisplay(2)};
        for (int c = 0; c < cells.size(); ++c)
            MDBGrid1->setItem(row, c, new QTableWidgetItem(cells.at(c)));
    }
}

void SavingsMovementDialog::edtSimpananExit()
{
    m_view = account(dbOf(this), edtSimpanan->text());
    edit1->setText(m_view.memberCode);
    Edit2->setText(m_view.memberName);
    Edit3->setText(m_view.address);
    Edit4->setText(m_view.job);
    edtNamaSimpanan->setText(m_view.typeName);
    cEdtSaldo->setValue(m_view.balance.toDouble());
    fillGrid();
    if (!m_view.found)
        return;
    if (!isEditMode()) {
        btnSimpan->setEnabled(m_view.lastPosted);
        if (!m_view.lastPosted) {
            seams::info(notPostedText(), QStringLiteral("Pesan"));
            return;
        }
    }
    if (chk1)
        cEdtJumlah->setValue(chk1->isChecked() ? m_view.balance.toDouble() : 0.0);
}

void SavingsMovementDialog::chk1Click()
{
    if (chk1->isChecked()) {
        if (seams::confirm(QStringLiteral("Apakah anda yakin menutup simpanan"), QStringLiteral("Peringatan"))) {
            cEdtJumlah->setValue(m_view.balance.toDouble());
        } else {
            cEdtJumlah->setValue(0);
            chk1->setChecked(false);
        }
    }
    amountsChanged();
}

void SavingsMovementDialog::amountsChanged()
{
    for (QDoubleSpinBox *b : {cEdtJumlah, cEdtAdm})
        if (b->value() < 0)
            b->setValue(0);
    const Amounts a = amounts(m_kind, moneyOf(cEdtJumlah), moneyOf(cEdtAdm), fee());
    cEdtTotal->setValue(a.total.toDouble());
    pnlDisplay->setText(a.total.isZero() ? QString() : currencyText(a.total) + QLatin1Char(' '));
    const bool closing = chk1 && chk1->isChecked();
    mmo1->setPlainText(memoText(m_kind, moneyOf(cEdtJumlah), moneyOf(cEdtAdm), fee(), closing).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    mmo1->setStyleSheet(closing ? QStringLiteral("color: red") : QString());
}

void SavingsMovementDialog::btnSimpanClick()
{
    Movement m;
    m.kind = m_kind;
    m.context = journals::fromFields(PostingMode, BalanceMode, GlSuffix);
    m.number = edtSimpanan->text().trimmed();
    m.amount = moneyOf(cEdtJumlah);
    m.fee = moneyOf(cEdtAdm);
    m.choice = fee();
    m.closing = chk1 && chk1->isChecked();
    m.tanggal = dtpc->date();
    m.jam = seams::clock().time();
    m.periodEnd = m_periodEnd.isValid() ? m_periodEnd : LastDayOfMonth(seams::clock().today());
    m.memo = mmo1->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    m.cashAccount = dblkcbb2->currentData().toInt();
    const AppContext ctx = ui::contextOf(this);
    m.operatorId = ctx.session.operatorId;
    const Saved s = saveMovement(*ctx.dm, m);
    if (!s.save.ok()) {
        showSaved(s.save);
        return;
    }
    if (chkSlip->isChecked()) {
        const shopprofile::Profile shop = shopprofile::load(ctx.dm->db());
        Slip slip;
        slip.kind = m_kind;
        slip.shopName = shop.namaToko;
        slip.shopAddress = shop.alamat;
        slip.shopPhone = shop.noTelp;
        slip.shopAddress2 = shop.alamat2;
        slip.printedAt = seams::clock().now();
        slip.memberCode = m_view.memberCode;
        slip.memberName = m_view.memberName;
        slip.address = m_view.address;
        slip.job = m_view.job;
        slip.number = m.number;
        slip.typeName = m_view.typeName;
        slip.tanggal = m.tanggal;
        slip.amount = m.closing ? s.before : m.amount;
        slip.fee = m.fee;
        slip.choice = m.choice;
        slip.total = s.total;
        slip.before = s.before;
        slip.after = s.after;
        printSavingsReceipt(this, slip, rg1->currentIndex() == 1);
    }
    showSaved(s.save);
    cEdtJumlah->setValue(0);
    cEdtAdm->setValue(0);
    if (chk1)
        chk1->setChecked(false);
    edtSimpananExit();
    btnSimpan->setEnabled(false);
    btnBatal->setText(QStringLiteral("Clear Layar"));
}

void SavingsMovementDialog::btnBatalClick()
{
    if (isEditMode()) {
        TfrmTambahMaster::btnBatalClick();
        return;
    }
    edtSimpanan->clear();
    cEdtJumlah->setValue(0);
    cEdtAdm->setValue(0);
    btnSimpan->setEnabled(true);
    btnBatal->setText(QStringLiteral("&Batal"));
    edtSimpanan->setFocus();
}

TfrmTambahSetoran::TfrmTambahSetoran(QWidget *parent) : SavingsMovementDialog(Kind::Deposit, parent)
{
    setObjectName(QStringLiteral("frmTambahSetoran"));
}

TfrmTambahPengambilan::TfrmTambahPengambilan(QWidget *parent) : SavingsMovementDialog(Kind::Withdrawal, parent)
{
    setObjectName(QStringLiteral("frmTambahPengambilan"));
}
