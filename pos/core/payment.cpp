/*
 * Checks and divides the payment of a sale, and looks up or deletes the payment means. In Split,
 * m_cashEntry tells which part leads: while it is set, follow() derives the non-cash part from the
 * cash, otherwise setNonCash() derives the cash. start() resets everything for a new total, the
 * setters and payFromWallet() move the parts, and checkSave() judges them. applyTo() then hands
 * the amounts to the document and recorded() hands them to the receipt.
 */
#include "pos/core/payment.h"

#include "pos/core/salesdocument.h"

#include "shell/core/dminventory.h"
#include "shell/core/likepattern.h"
#include "shell/core/listdelete.h"
#include "shell/core/references.h"
#include "shell/core/rights.h"
#include "shell/core/rowreader.h"

#include <QSqlQuery>

namespace payment {

namespace {

const QString TunaiShort = QStringLiteral("Jenis penjualan adalah Tunai\rJumlah uang pembayaran lebih kecil dari Total Harga");
const QString KreditOver = QStringLiteral("Jenis penjualan adalah Kredit\rJumlah uang pembayaran lebih besar dari Total Harga");

// The integer division drops any fraction of a rupiah, towards zero.
qint64 wholeRupiah(Money m) { return m.units() / Money::Scale; }

} // namespace

Money paidOnEnter(SaleType type, Money paid, Money amountDue)
{
    return type == SaleType::Tunai && paid.isZero() ? amountDue : paid;
}

std::optional<Refusal> checkPaidOnLeave(SaleType type, Money paid, Money amountDue)
{
    if (type == SaleType::Tunai && paid < amountDue)
        return Refusal{TunaiShort, QStringLiteral("Peringatan"), MsgIcon::Error, QStringLiteral("edtBayar")};
    // Equality falls on opposite sides in the two checks: with 50000 due, paying exactly 50000
    // passes for a cash sale and is refused for a credit sale.
    if (type == SaleType::Kredit && paid >= amountDue)
        return Refusal{KreditOver, QStringLiteral("Peringatan"), MsgIcon::Error, QStringLiteral("edtBayar")};
    return std::nullopt;
}

Money changeAtSave(Money paid, Money amountDue) { return paid >= amountDue ? paid - amountDue : amountDue - paid; }

Money savingsToNextThousand(Money total)
{
    // A total of 12300 leaves 300, so the result is 700; 12000 leaves 0 and gives a full 1000. The
    // result is never 0.
    return Money::fromRupiah(1000 - wholeRupiah(total) % 1000);
}

// The code has to equal the whole trimmed search, whereas the name may contain it anywhere.
QList<Means> findMeans(TDMInventory &dm, const QString &search)
{
    const QString table = dm.names().Tbl_G6_kartubank;
    const QString text = search.trimmed();
    QSqlQuery q = text.isEmpty()
        ? dm.exec(QStringLiteral("SELECT idbank, kdbank, bank FROM %1 ORDER BY kdbank").arg(table))
        : dm.exec(QStringLiteral("SELECT idbank, kdbank, bank FROM %1 WHERE kdbank = ? OR %2 ORDER BY kdbank")
                      .arg(table, likepattern::containsCondition(QStringLiteral("bank"))),
                  {text, likepattern::containsPattern(text)});
    QList<Means> out;
    RowReader row(q);
    while (row.next())
        out << Means{row.integer(QStringLiteral("idbank")), row.text(QStringLiteral("kdbank")), row.text(QStringLiteral("bank"))};
    return out;
}

QString deleteMeansQuestion(const Means &m)
{
    return QStringLiteral("dan yakin ingin menghapus data %1\r\npada tabel bank' ??").arg(m.kdbank)
           + QStringLiteral("\r\nTekan Ya Untuk Melanjutkan");
}

SaveResult deleteMeans(TDMInventory &dm, const Session &session, const Means &m)
{
    // Built on the first call and reused by later ones.
    static const references::Kind means = references::masterKind(schema::Master::Bank, ListDelete::refusedText());
    return references::removeRecord(core::DbContext(dm).withSession(session), rights::command::PaymentMeans, means, m.idbank);
}

void Split::start(Money total)
{
    *this = Split();
    m_total = total;
    m_nonCash = total;
}

void Split::follow()
{
    if (m_cashEntry)
        m_nonCash = m_total - m_cash;
}

void Split::setTotal(Money total)
{
    m_total = total;
    follow();
}

void Split::enterCash()
{
    m_cashEntry = true;
    follow();
}

void Split::setCash(Money cash)
{
    m_cash = cash;
    follow();
}

// With a total of 100000 and cash not leading, 75000 here sets cash to 25000. While cash leads,
// only the non-cash part changes.
void Split::setNonCash(Money nonCash)
{
    m_nonCash = nonCash;
    if (!m_cashEntry)
        m_cash = m_total - nonCash;
}

// For a total of 50000, a balance of 23400 gives 23000 from the wallet, 27000 in cash and 400
// left. A balance of 80000 pays all 50000 and leaves 30000. With 900 there is no whole thousand,
// so the source becomes other means and cash carries the total. Cash entry is switched off first
// because setNonCash() would otherwise leave the cash part alone.
void Split::payFromWallet(Money balance)
{
    m_cashEntry = false;
    const qint64 thousands = wholeRupiah(balance) / 1000;
    m_source = thousands != 0 ? Source::Wallet : Source::OtherMeans;
    setNonCash(balance > m_total ? m_total : Money::fromRupiah(thousands * 1000));
    m_walletLeft = balance - m_nonCash;
    // Happens only with a negative balance: -1500 truncates to -1 thousand, and -1000 is more than
    // -1500.
    if (m_nonCash > balance)
        m_source = Source::OtherMeans;
}

void Split::choose(Source source)
{
    m_source = source;
    if (source == Source::OtherMeans) {
        // Cleared before follow() runs; while cash leads, an earlier cash amount would otherwise
        // be taken off the non-cash part again.
        m_cash = Money();
        m_nonCash = m_total;
        follow();
    } else {
        setNonCash(m_total);
    }
}

// The first failing check wins, so a shortage in the cash handed over is told before anything
// about the wallet or the sale type.
std::optional<Refusal> Split::checkSave(SaleType type, Money grandTotal, Money walletBalance)
{
    if (m_handedOver < m_cash)
        return Refusal{QStringLiteral("Bayar Cash\rlebih kecil dari Jumlah Cash"), QStringLiteral("Error"),
                       MsgIcon::Information, QStringLiteral("cUangByr")};
    if (m_source == Source::Wallet && m_nonCash > walletBalance) {
        m_source = Source::OtherMeans;
        return Refusal{QStringLiteral("Non Cash\rlebih besar dari Saldo Dompet"), QStringLiteral("Error"),
                       MsgIcon::Information, QStringLiteral("rg4")};
    }
    if (type == SaleType::Tunai && grandTotal > paid())
        return Refusal{TunaiShort, QStringLiteral("Error"), MsgIcon::Error, QStringLiteral("edtBayar1")};
    // Only the cash part counts here: for a grand total of 100000, 40000 cash with 60000 non-cash
    // passes as credit. The cash sale above counts both parts.
    if (type == SaleType::Kredit && m_cash >= grandTotal)
        return Refusal{KreditOver, QStringLiteral("Error"), MsgIcon::Error, QStringLiteral("edtBayar1")};
    return std::nullopt;
}

// Only the sum and the non-cash part reach the document; the cash handed over, its change and the
// extra savings travel through recorded().
void Split::applyTo(SalesDocument &doc) const
{
    doc.amounts().setPaid(paid());
    doc.amounts().setNonCash(m_nonCash);
}

receipt::PaymentSplit Split::recorded(const QString &meansLabel) const
{
    return {meansLabel, m_nonCash, m_cash, m_handedOver, handedChange(), m_extraSavings};
}

} // namespace payment
