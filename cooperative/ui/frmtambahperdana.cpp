#include "cooperative/ui/frmtambahperdana.h"

#include "cooperative/core/savingsslip.h"
#include "cooperative/ui/frmtambahsetoran.h"

#include "schema/cooperativeseed.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/seams.h"
#include "shell/core/shopprofile.h"
#include "shell/ui/windowcontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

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

} // namespace

TfrmTambahPerdana::TfrmTambahPerdana(QWidget *parent) : TfrmTambahMaster(parent)
{
    setObjectName(QStringLiteral("frmTambahPerdana"));
    setWindowTitle(QStringLiteral("Pendaftaran Simpanan"));
    auto *form = new QFormLayout(pnl3);
    edit1 = named<QLineEdit>(pnl3, "edit1");
    Edit2 = named<QLineEdit>(pnl3, "Edit2");
    Edit2->setReadOnly(true);
    dblkcbb1 = named<QComboBox>(pnl3, "dblkcbb1");
    cEdtSetoran = amountBox(pnl3, "cEdtSetoran");
    cEdtAdm = amountBox(pnl3, "cEdtAdm");
    cEdtTotal = amountBox(pnl3, "cEdtTotal");
    cEdtTotal->setReadOnly(true);
    edtSimpanan = named<QLineEdit>(pnl3, "edtSimpanan");
    edtSimpanan->setReadOnly(true);
    edtSimpanan->setToolTip(QStringLiteral("No Simpanan Automatis"));
    rb1 = named<QRadioButton>(pnl3, "rb1");
    rb1->setText(QStringLiteral("Minus Biaya"));
    rb2 = named<QRadioButton>(pnl3, "rb2");
    rb2->setText(QStringLiteral("Plus Biaya"));
    rb2->setChecked(true);
    dtpc = named<QDateEdit>(pnl3, "dtpc");
    rg2 = named<QComboBox>(pnl3, "rg2");
    rg2->addItems({QStringLiteral("Kas"), QStringLiteral("Bank")});
    dblkcbb2 = named<QComboBox>(pnl3, "dblkcbb2");
    mmo1 = named<QPlainTextEdit>(pnl3, "mmo1");
    chk1 = named<QCheckBox>(pnl3, "chk1");
    chk1->setText(QStringLiteral("Cetak Slip Simpanan"));
    chk1->setChecked(true);
    rg1 = named<QComboBox>(pnl3, "rg1");
    rg1->addItems({QStringLiteral("Print Preview"), QStringLiteral("Print 58 Generic Text Only")});
    ConvexBtn5 = named<QPushButton>(pnl3, "ConvexBtn5");
    ConvexBtn5->setText(QStringLiteral("SETORAN"));
    ConvexBtn2 = named<QPushButton>(pnl3, "ConvexBtn2");
    ConvexBtn2->setText(QStringLiteral("AMBIL"));
    form->addRow(ConvexBtn5, ConvexBtn2);
    form->addRow(QStringLiteral("No Induk"), edit1);
    form->addRow(QStringLiteral("Nama"), Edit2);
    form->addRow(QStringLiteral("Nama Simpanan"), dblkcbb1);
    form->addRow(QStringLiteral("Setoran Awal"), cEdtSetoran);
    form->addRow(QStringLiteral("Administrasi"), cEdtAdm);
    form->addRow(QStringLiteral("Total Setoran"), cEdtTotal);
    form->addRow(QStringLiteral("No Simpanan Satu"), edtSimpanan);
    form->addRow(rb1, rb2);
    form->addRow(QStringLiteral("Tanggal"), dtpc);
    form->addRow(rg2, dblkcbb2);
    form->addRow(QStringLiteral("Catatan Jurnal Akuntansi"), mmo1);
    form->addRow(chk1, rg1);
    connect(edit1, &QLineEdit::textChanged, this, &TfrmTambahPerdana::edit1Change);
    connect(dblkcbb1, &QComboBox::currentIndexChanged, this, &TfrmTambahPerdana::dblkcbb1Click);
    for (QDoubleSpinBox *b : {cEdtSetoran, cEdtAdm})
        connect(b, &QDoubleSpinBox::valueChanged, this, &TfrmTambahPerdana::amountsChanged);
    connect(rb1, &QRadioButton::toggled, this, &TfrmTambahPerdana::amountsChanged);
    connect(dtpc, &QDateEdit::dateChanged, this, &TfrmTambahPerdana::dtpcChange);
    connect(rg2, &QComboBox::currentIndexChanged, this, &TfrmTambahPerdana::rg2Click);
    connect(ConvexBtn5, &QPushButton::clicked, this, &TfrmTambahPerdana::ConvexBtn5Click);
    connect(ConvexBtn2, &QPushButton::clicked, this, &TfrmTambahPerdana::ConvexBtn2Click);
}

void TfrmTambahPerdana::showEvent(QShowEvent *event)
{
    TfrmTambahMaster::showEvent(event);
    if (m_periodEnd.isValid())
        return;
    m_periodEnd = LastDayOfMonth(seams::clock().today());
    dtpc->setDate(seams::clock().today());
    dtpcChange();
    rg2Click();
    // Until a member is chosen only the holiday savings are offered.
    dblkcbb1->clear();
    for (const CashChoice &t : openableTypes(*ui::contextOf(this).dm, 0))
        if (t.id == cooperativeid::HolidaySavingsType)
            dblkcbb1->addItem(t.name, t.id);
    edit1->setFocus();
}

void TfrmTambahPerdana::dtpcChange() { setWindowTitle(dateCaption(QStringLiteral("Pendaftaran Simpanan :: "), dtpc->date()).caption); }

void TfrmTambahPerdana::rg2Click()
{
    dblkcbb2->clear();
    for (const CashChoice &c : cashAccounts(*ui::contextOf(this).dm, rg2->currentText()))
        dblkcbb2->addItem(c.name, c.id);
}

void TfrmTambahPerdana::edit1Change()
{
    m_member = memberByCode(*ui::contextOf(this).dm, edit1->text());
    Edit2->setText(m_member.name);
    const int keep = dblkcbb1->currentData().toInt();
    dblkcbb1->clear();
    for (const CashChoice &t : openableTypes(*ui::contextOf(this).dm, m_member.status))
        dblkcbb1->addItem(t.name, t.id);
    const int at = dblkcbb1->findData(keep);
    if (at >= 0)
        dblkcbb1->setCurrentIndex(at);
    dblkcbb1Click();
}

void TfrmTambahPerdana::dblkcbb1Click()
{
    edtSimpanan->setText(nextAccountNumber(*ui::contextOf(this).dm, dblkcbb1->currentData().toInt()));
}

void TfrmTambahPerdana::amountsChanged()
{
    for (QDoubleSpinBox *b : {cEdtSetoran, cEdtAdm})
        if (b->value() < 0)
            b->setValue(0);
    const Fee choice = rb1->isChecked() ? Fee::Minus : Fee::Plus;
    cEdtTotal->setValue(amounts(Kind::Opening, moneyOf(cEdtSetoran), moneyOf(cEdtAdm), choice).total.toDouble());
    mmo1->setPlainText(memoText(Kind::Opening, moneyOf(cEdtSetoran), moneyOf(cEdtAdm), choice).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TfrmTambahPerdana::btnSimpanClick()
{
    const AppContext ctx = ui::contextOf(this);
    Opening o;
    o.context = journals::fromFields(PostingMode, BalanceMode, GlSuffix);
    o.memberId = m_member.id;
    o.memberCode = edit1->text().trimmed();
    o.memberName = Edit2->text().trimmed();
    o.type = dblkcbb1->currentData().toInt();
    o.deposit = moneyOf(cEdtSetoran);
    o.fee = moneyOf(cEdtAdm);
    o.choice = rb1->isChecked() ? Fee::Minus : Fee::Plus;
    o.tanggal = dtpc->date();
    o.jam = seams::clock().time();
    o.periodEnd = m_periodEnd.isValid() ? m_periodEnd : LastDayOfMonth(seams::clock().today());
    o.memo = mmo1->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    o.cashAccount = dblkcbb2->currentData().toInt();
    o.operatorId = ctx.session.operatorId;
    const Saved s = openAccount(*ctx.dm, o);
    if (!s.save.ok()) {
        showSaved(s.save);
        return;
    }
    edtSimpanan->setText(s.number);
    if (chk1->isChecked()) {
        const shopprofile::Profile shop = shopprofile::load(ctx.dm->db());
        Slip slip;
        slip.kind = Kind::Opening;
        slip.shopName = shop.namaToko;
        slip.shopAddress = shop.alamat;
        slip.shopPhone = shop.noTelp;
        slip.shopAddress2 = shop.alamat2;
        slip.printedAt = seams::clock().now();
        slip.memberCode = o.memberCode;
        slip.memberName = o.memberName;
        slip.address = m_member.address;
        slip.job = m_member.job;
        slip.number = s.number;
        slip.typeName = dblkcbb1->currentText();
        slip.tanggal = o.tanggal;
        slip.amount = o.deposit;
        slip.fee = o.fee;
        slip.choice = o.choice;
        slip.total = s.total;
        slip.after = s.after;
        printSavingsReceipt(this, slip, rg1->currentIndex() == 1);
    }
    showSaved(s.save);
    btnSimpan->setEnabled(false);
    btnBatal->setText(QStringLiteral("Clear Layar"));
}

void TfrmTambahPerdana::ConvexBtn5Click()
{
    // The movements opened from here are booked in the opener's own mode.
    TfrmTambahSetoran d(this);
    d.Mode = QStringLiteral("Tambah");
    d.PostingMode = PostingMode;
    d.BalanceMode = BalanceMode;
    d.GlSuffix = GlSuffix;
    d.edtSimpanan->setText(edtSimpanan->text());
    d.exec();
}

void TfrmTambahPerdana::ConvexBtn2Click()
{
    TfrmTambahPengambilan d(this);
    d.Mode = QStringLiteral("Tambah");
    d.PostingMode = PostingMode;
    d.BalanceMode = BalanceMode;
    d.GlSuffix = GlSuffix;
    d.edtSimpanan->setText(edtSimpanan->text());
    d.exec();
}
