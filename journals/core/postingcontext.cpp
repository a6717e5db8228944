/*
 * Translates between the posting contexts that the forms work with and the strings the openers
 * pass. The named functions build the contexts, most of them through shop() or ledgerSide(), and
 * openerCases() lists which opener passes which. postingMode(), balanceModeText() and glSuffix()
 * write a context out as strings, and fromFields() reads them back; both directions share
 * modeNames() and Suffix. A context from any of the named functions comes back equal from that
 * round trip. The last functions turn a twin or a balance mode into table and column names.
 */
#include "journals/core/postingcontext.h"

#include "schema/tablenames.h"

namespace journals {

namespace {

// One posting-mode string and the pair of side and source it stands for, read in both directions.
struct ModeName {
    const char *text;
    Side side;
    Source source;
};

// Every posting-mode string of the openers with what it means.
const QList<ModeName> &modeNames()
{
    // Keep both the texts and the pairs of side and source unique: fromFields() and postingMode()
    // stop at the first match, so a repeated one would never be reached. A pair that a form must
    // pass on as a string needs a row here.
    static const QList<ModeName> names{
        {"KAS_KASIR", Side::AdminShop, Source::CashierTakings},
        {"KAS_RB", Side::AdminShop, Source::PurchaseReturnRefund},
        {"KAS_BELI", Side::AdminShop, Source::CashPurchase},
        {"KAS_RJ", Side::AdminShop, Source::SalesReturnRefund},
        {"KAS_PIU", Side::AdminShop, Source::ReceivableSettlement},
        {"KAS_HIU", Side::AdminShop, Source::PayableSettlement},
        {"KAS_SIMPANAN", Side::AdminShop, Source::Savings},
        {"KAS_PINJAM", Side::AdminShop, Source::Loan},
        {"KAS_ANGSUR", Side::AdminShop, Source::Installment},
        {"MOKASIR", Side::AdminShop, Source::CashierCapital},
        {"TRIMKASIR", Side::Ledger, Source::CashierTakings},
        {"RB", Side::Ledger, Source::PurchaseReturnRefund},
        {"RJ", Side::Ledger, Source::SalesReturnRefund},
        {"GL_BELI", Side::Ledger, Source::CashPurchase},
        {"KASGL", Side::Ledger, Source::Settlement},
        {"GL_SIMPANAN", Side::Ledger, Source::Savings},
        {"GL_PINJAM", Side::Ledger, Source::Loan},
        {"GL_ANGSUR", Side::Ledger, Source::Installment},
        {"GL_GAJI", Side::Ledger, Source::Salary},
    };
    return names;
}

// Written by glSuffix() and compared by fromFields(), so the two cannot drift apart. It is an
// object at namespace scope, so static initialisers in other source files must not count on it
// being set up yet.
const QString Suffix = QStringLiteral("_GL");

// shop() and ledgerSide() keep side, balance and twin in step, so that a caller picks just the
// source. Contexts that mix these fields are written out in full below.
PostingContext shop(Source source) { return {Side::AdminShop, source, BalanceMode::Shop, Twin::Shop}; }
PostingContext ledgerSide(Source source) { return {Side::Ledger, source, BalanceMode::Ledger, Twin::Ledger}; }

} // namespace

// Looks the pair up in modeNames(): Ledger with Savings gives "GL_SIMPANAN". A pair without a row,
// such as None with None, gives an empty string, which fromFields() reads back as none.
QString PostingContext::postingMode() const
{
    for (const ModeName &m : modeNames())
        if (m.side == side && m.source == source)
            return QString::fromLatin1(m.text);
    return {};
}

QString PostingContext::balanceModeText() const
{
    // The cases name each mode and there is no default, so a compiler can warn when a new mode is
    // added without a text.
    switch (balance) {
    case BalanceMode::Shop:
        return QStringLiteral("MYKAS");
    case BalanceMode::Ledger:
        return QStringLiteral("MYGL");
    case BalanceMode::None:
        break;
    }
    return {};
}

// Follows the twin alone; the balance mode has no say in it.
QString PostingContext::glSuffix() const { return twin == Twin::Ledger ? Suffix : QString(); }

// On the menu side the two settlements have a source each, unlike on the window side.
PostingContext menuCashierTakings() { return shop(Source::CashierTakings); }
PostingContext menuPurchaseReturnRefund() { return shop(Source::PurchaseReturnRefund); }
PostingContext menuCashPurchase() { return shop(Source::CashPurchase); }
PostingContext menuSalesReturnRefund() { return shop(Source::SalesReturnRefund); }
PostingContext menuCashierCapital() { return shop(Source::CashierCapital); }
PostingContext menuReceivableSettlement() { return shop(Source::ReceivableSettlement); }
PostingContext menuPayableSettlement() { return shop(Source::PayableSettlement); }
PostingContext menuSavings() { return shop(Source::Savings); }
PostingContext menuLoan() { return shop(Source::Loan); }
PostingContext menuInstallment() { return shop(Source::Installment); }

PostingContext windowCashierTakings() { return ledgerSide(Source::CashierTakings); }
PostingContext windowPurchaseReturnRefund() { return ledgerSide(Source::PurchaseReturnRefund); }
PostingContext windowCashPurchase() { return ledgerSide(Source::CashPurchase); }
PostingContext windowSalesReturnRefund() { return ledgerSide(Source::SalesReturnRefund); }
// Equal to a default PostingContext and to cashierExpenseEntry(), so a form cannot tell these
// apart by the context. All three of its strings are empty.
PostingContext windowCashierCapital() { return {Side::None, Source::None, BalanceMode::None, Twin::Shop}; }
// Serves receivables and payables alike; the receiving form has to know from elsewhere which of
// the two it settles.
PostingContext windowSettlement() { return ledgerSide(Source::Settlement); }
PostingContext windowSavings() { return ledgerSide(Source::Savings); }
PostingContext windowLoan() { return ledgerSide(Source::Loan); }
PostingContext windowInstallment() { return ledgerSide(Source::Installment); }
PostingContext windowSalary() { return ledgerSide(Source::Salary); }
// Side is None although the ledger's balance and cash book are used, so writesJournal() is false
// for this context and postingMode() is empty.
PostingContext windowCashJournal() { return {Side::None, Source::None, BalanceMode::Ledger, Twin::Ledger}; }

// Differs from cashierExpenseEntry() in the balance mode alone: this one moves the shop's totals,
// the other moves none.
PostingContext adminCashEntry() { return {Side::None, Source::None, BalanceMode::Shop, Twin::Shop}; }
PostingContext cashierExpenseEntry() { return {Side::None, Source::None, BalanceMode::None, Twin::Shop}; }

// The three strings are read independently and their combination is not checked: "KAS_BELI" with
// "MYGL" and "_GL" gives the AdminShop side with the ledger's balance and cash book.
PostingContext fromFields(const QString &postingMode, const QString &balanceMode, const QString &glSuffix)
{
    PostingContext c;
    const QString mode = postingMode.trimmed();
    for (const ModeName &m : modeNames()) {
        // Surrounding spaces and case do not matter, but the whole text must match: " kas_rb "
        // finds KAS_RB, and "RB" finds the ledger row, not KAS_RB. Without a match, side and
        // source stay None.
        if (mode.compare(QLatin1String(m.text), Qt::CaseInsensitive) == 0) {
            c.side = m.side;
            c.source = m.source;
            break;
        }
    }
    const QString balance = balanceMode.trimmed();
    if (balance.compare(QLatin1String("MYKAS"), Qt::CaseInsensitive) == 0)
        c.balance = BalanceMode::Shop;
    else if (balance.compare(QLatin1String("MYGL"), Qt::CaseInsensitive) == 0)
        c.balance = BalanceMode::Ledger;
    // Whatever is not the suffix, an empty string included, means the shop's cash book; there is
    // no third outcome.
    c.twin = glSuffix.trimmed().compare(Suffix, Qt::CaseInsensitive) == 0 ? Twin::Ledger : Twin::Shop;
    return c;
}

// A caption alone does not identify a row: "Pembelian" stands under both Menu and Window with
// different contexts, so look up by opener and caption together. Some captions end in a space or
// hold a doubled ampersand, which an exact comparison has to reproduce. The contexts come from the
// named functions, so a change there shows up here as well.
const QList<OpenerCase> &openerCases()
{
    const QString menu = QStringLiteral("Menu");
    const QString window = QStringLiteral("Window");
    const QString cashForm = QStringLiteral("TfrmTambahMasterKas2022");
    static const QList<OpenerCase> cases{
        {menu, QStringLiteral("Penjualan ( Uang Kasir )"), cashForm, menuCashierTakings()},
        {menu, QStringLiteral("Ganti Uang Retur Beli"), cashForm, menuPurchaseReturnRefund()},
        {menu, QStringLiteral("Pembelian"), cashForm, menuCashPurchase()},
        {menu, QStringLiteral("Ganti Uang Retur Jual"), cashForm, menuSalesReturnRefund()},
        {menu, QStringLiteral("Pemberian Modal Kasir"), cashForm, menuCashierCapital()},
        {window, QStringLiteral("Penjualan - Setoran Kasir"), cashForm, windowCashierTakings()},
        {window, QStringLiteral("Uang Retur Pembelian"), cashForm, windowPurchaseReturnRefund()},
        {window, QStringLiteral("Pembelian"), cashForm, windowCashPurchase()},
        {window, QStringLiteral("Uang Retur Penjualan"), cashForm, windowSalesReturnRefund()},
        {window, QStringLiteral("Pemberian Modal Kasir"), cashForm, windowCashierCapital()},
        {menu, QStringLiteral("Pelunasan Piutang Pelanggan"), QStringLiteral("Tfrm2022"), menuReceivableSettlement()},
        {window, QStringLiteral("Pelunasan Piutang Pelanggan"), QStringLiteral("Tfrm2022"), windowSettlement()},
        {menu, QStringLiteral("Pembayaran Hutang"), QStringLiteral("Tfrm2021"), menuPayableSettlement()},
        {window, QStringLiteral("Pembayaran Hutang Supplier"), QStringLiteral("Tfrm2021"), windowSettlement()},
        {menu, QStringLiteral("Kas Masuk Admin Toko"), QStringLiteral("TfrmTambahMasterSaldoKas"), adminCashEntry()},
        {menu, QStringLiteral("Kas Keluar Admin Toko"), QStringLiteral("TfrmTambahMasterSaldoKas"), adminCashEntry()},
        {window, QStringLiteral("Admin Toko - Kas Kecil"), QStringLiteral("TfrmTambahJVADM"), windowCashJournal()},
        {menu, QStringLiteral("Pendaftaran Simpanan Hari Raya"), QStringLiteral("TfrmTambahPerdana"), menuSavings()},
        {window, QStringLiteral("Pendaftaran Simpanan"), QStringLiteral("TfrmTambahPerdana"), windowSavings()},
        {menu, QStringLiteral("Setoran Simpanan Hari Raya"), QStringLiteral("TfrmTambahSetoran"), menuSavings()},
        {window, QStringLiteral("Setoran Simpanan"), QStringLiteral("TfrmTambahSetoran"), windowSavings()},
        {menu, QStringLiteral("Pengambilan Simpanan Raya"), QStringLiteral("TfrmTambahPengambilan"), menuSavings()},
        {window, QStringLiteral("Pengambilan Simpanan"), QStringLiteral("TfrmTambahPengambilan"), windowSavings()},
        {menu, QStringLiteral("Penjualan Sistem Angsuran "), QStringLiteral("TfrmTambahPinjaman"), menuLoan()},
        {window, QStringLiteral("Penjualan Angsuran && Pinjaman"), QStringLiteral("TfrmTambahPinjaman"), windowLoan()},
        {menu, QStringLiteral("Angsuran Penjualan "), QStringLiteral("TfrmTambahAngsuran"), menuInstallment()},
        {window, QStringLiteral("Angsuran Penjualan"), QStringLiteral("TfrmTambahAngsuran"), windowInstallment()},
        {window, QStringLiteral("Gaji Karyawan"), QStringLiteral("TfrmJurnalGaji"), windowSalary()},
        {window, QStringLiteral("JURNAL KAS MASUK"), QStringLiteral("TfrmTambahMasterJVmasuk"), windowCashJournal()},
        {window, QStringLiteral("JURNAL KAS KELUAR"), QStringLiteral("TfrmTambahMasterJVkeluar"), windowCashJournal()},
    };
    return cases;
}

// The names come from the global schema::tableNames(), so no database context is needed.
QString cashBookTable(Twin twin)
{
    const schema::TableNames &n = schema::tableNames();
    return twin == Twin::Ledger ? n.Tbl_G9_kaskeluar_GL : n.Tbl_G9_kaskeluar;
}

// The same column names appear in balanceColumns() as the balance; change them together, or a form
// would read one running balance and move another.
QString balanceColumn(Twin twin) { return twin == Twin::Ledger ? QStringLiteral("saldo_gl") : QStringLiteral("saldo"); }

// BalanceMode::None gives three empty names. A caller has to test for that mode before it puts the
// names into SQL.
BalanceColumns balanceColumns(BalanceMode mode)
{
    switch (mode) {
    case BalanceMode::Shop:
        return {QStringLiteral("masuk"), QStringLiteral("keluar"), QStringLiteral("saldo")};
    case BalanceMode::Ledger:
        return {QStringLiteral("masuk_gl"), QStringLiteral("keluar_gl"), QStringLiteral("saldo_gl")};
    case BalanceMode::None:
        break;
    }
    return {};
}

} // namespace journals
