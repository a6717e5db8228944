/*
 * Holds one open document of the sale family: its header, its basket and its amounts. Changes in
 * the basket reach the amounts through a signal, and amountsChanged then tells listeners to read
 * them again. open prepares what outlasts a single document and ends in startNew; loadStored also
 * goes through startNew and then lays the stored header and lines over the fresh state. Whether
 * the document is new or stored hangs on the stored id, kept together with a digest of the rows
 * read, which the save checks before it replaces them.
 */
#include "pos/core/salesdocument.h"

#include "pos/core/receiptnumber.h"
#include "pos/core/storedversion.h"

#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/lookups.h"
#include "shell/core/seams.h"
#include "shell/core/shopprofile.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

QString SaleHeader::dayName() const { return saletexts::dayName(tgljual); }

int SaleHeader::weekNumber() const { return saletexts::weekNumber(tgljual); }

QString SaleHeader::monthName() const { return saletexts::monthName(tgljual.month()); }

SalesDocument::SalesDocument(TDMInventory &dm, SalesKind kind, QObject *parent)
    : QObject(parent), m_dm(dm), m_kind(&SalesDocumentKind::of(kind)), m_items(dm), m_basket(&m_items)
{
    // The amounts take the new totals before amountsChanged goes out, so a listener reads figures
    // that already match the basket. The kind decides whether the paid amount follows the total.
    connect(&m_basket, &BasketModel::totalsChanged, this, [this](const BasketTotals &t) {
        m_amounts.setBasketTotals(t, m_kind->paidFollowsTotal);
        Q_EMIT amountsChanged();
    });
}

// The session, the warehouse and the value of a point are set here and not in startNew, so they
// carry over from one sale to the next.
void SalesDocument::open(const Session &session, int blankRows)
{
    m_header.session = session;
    QSqlQuery rule = m_dm.exec(QStringLiteral("SELECT point_belanja, nilai_pont FROM %1 ORDER BY id_point")
                                   .arg(m_dm.names().Tbl_G8_belanja_poin));
    // Only the rule with the lowest id_point counts. With no rule both the spend per point and the
    // value of a point are 0.
    const bool hasRule = rule.next();
    m_amounts.setSpendPerPoint(hasRule ? Money::fromVariant(rule.value(0)).units() / Money::Scale : 0);
    m_pointValue = hasRule ? Money::fromVariant(rule.value(1)) : Money();
    // The warehouse marked for sales comes first.
    const QList<lookups::Choice> warehouses = lookups::warehouses(m_dm.db(), lookups::WarehouseUse::Sale);
    m_header.idgudang = warehouses.isEmpty() ? 0 : int(warehouses.first().id);
    startNew(blankRows);
}

// Leaves the document unsaved, with cash as its means of payment. The stored id and version are
// cleared before setParty runs, because setParty hands the customer's price level to the basket
// only while the document is new.
void SalesDocument::startNew(int blankRows)
{
    const shopprofile::Profile profile = shopprofile::load(m_dm.db());
    m_header.tgljual = seams::clock().today();
    m_header.jam = seams::clock().time();
    m_header.companyYear = profile.tahun;
    m_header.storedId = 0;
    m_header.storedVersion.clear();
    m_header.returnedNumber.clear();
    m_amounts.setNewDocument(true);
    m_amounts.reset();
    m_basket.resetEntry();
    m_basket.setPriceEditable(profile.editHargaJual);
    m_directPosting = profile.langsungPostingJual;
    m_header.alatbayar = QStringLiteral("UANG");
    m_header.noKartu.clear();
    m_paymentSplit = {};
    m_header.runningText = m_kind->runningText.isEmpty() ? profile.pesan : m_kind->runningText;
    m_header.tgljatuhtempo = QDate();
    m_header.idsalesman = 0;
    m_header.serviceBillLoaded = false;
    // The walk-in customer, at its own price level.
    setParty(1);
    // A kind without a counter table starts with no number at all.
    m_header.nojual = m_kind->counterTable.isEmpty() ? QString() : receiptnumber::provisional(m_dm, core::DbContext(m_dm).settings().receiptPrefix);
    // At least one row is asked for, even when the caller passes 0 as loadStored does.
    m_basket.reset(std::max(1, blankRows));
}

namespace {

// One stored line back in the basket, with the cost its stored profit was taken from.
BasketLine storedLine(const QSqlQuery &d)
{
    const auto money = [&d](const char *c) { return Money::fromVariant(d.value(QLatin1String(c))); };
    const auto text = [&d](const char *c) { return d.value(QLatin1String(c)).toString(); };
    BasketLine l;
    l.IDBarang = d.value(QStringLiteral("idbarang")).toInt();
    l.KdBarang = text("kode").isEmpty() ? text("kode_var") : text("kode");
    l.NamaBarang = text("namabarang").isEmpty() ? text("nama_var") : text("namabarang");
    // Both quantities start equal, at the stored one.
    l.Jml = l.JmlLama = d.value(QStringLiteral("jml")).toDouble();
    l.jml_isi_1 = d.value(QStringLiteral("jml_var")).toDouble();
    l.satuan_var = text("satuan_var");
    l.KodeHarga = text("kodejumlah");
    l.JmlCariHarga = d.value(QStringLiteral("jumlahpack")).toDouble();
    l.HSatuan = money("hsatuan");
    l.DiscPct = d.value(QStringLiteral("discpct")).toDouble();
    l.DiscRp2 = money("discrp");
    l.HJual1 = money("hjual1");
    l.HJual2 = money("hjual2");
    l.TotalLaba = money("laba");
    l.point = d.value(QStringLiteral("point")).toInt();
    l.pointrupiah = money("point_rp");
    l.voucher = money("voucher");
    l.noseri = d.value(QStringLiteral("unik")).toBool();
    if (l.noseri)
        l.no_seri = text("no_seri");
    l.garansi = text("garansi");
    // The stored profit is after the line discount: the unit cost follows from it.
    const double quantity = d.value(QStringLiteral("jumlahtotal")).toDouble();
    // Turns the profit formula round. With a unit price of 10,000, a quantity of 2, a line
    // discount of 1,000 and a stored profit of 3,000, the margin per unit is (3,000 + 1,000) / 2 =
    // 2,000 and the cost 8,000. A quantity of 0 would divide by zero, so the cost then keeps its
    // default.
    if (quantity != 0)
        l.HBeli = l.HSatuan - Money::fromDouble((l.TotalLaba + l.DiscRp2).toDouble() / quantity);
    return l;
}

} // namespace

// Returns false before anything is changed when the id has no header, so the document open until
// then stays as it was.
bool SalesDocument::loadStored(int id)
{
    QSqlQuery h = m_dm.exec(QStringLiteral("SELECT * FROM %1 WHERE idpenjualan = ?").arg(m_kind->headerTable), {id});
    if (!h.next())
        return false;
    const auto money = [&h](const char *c) { return Money::fromVariant(h.value(QLatin1String(c))); };
    startNew(0);
    // The version opened is the one these rows show: read from them, not again.
    storedversion::Digest version(m_kind->headerTable, m_kind->lineTable);
    version.header(h.record());
    // The version stays empty until the lines have been read too. Marking the document stored
    // before setParty keeps the customer's price level from being applied to it.
    markStored(id, h.value(QStringLiteral("nojual")).toString(), {});
    m_header.tgljual = h.value(QStringLiteral("tgljual")).toDate();
    m_header.jam = h.value(QStringLiteral("jam")).toTime();
    setParty(h.value(QStringLiteral("idpembeli")).toInt());
    m_header.idgudang = h.value(QStringLiteral("idgudang")).toInt();
    m_header.idsalesman = h.value(QStringLiteral("idsalesman")).toInt();
    m_header.alatbayar = h.value(QStringLiteral("alatbayar")).toString();
    const std::optional<SaleType> type = saleTypeFromText(h.value(QStringLiteral("jenisjual")).toString());
    const QDate due = h.value(QStringLiteral("tgljatuhtempo")).toDate();
    const double taxPct = h.value(QStringLiteral("ppn")).toDouble();
    const double luxuryPct = h.value(QStringLiteral("ppnbm")).toDouble();
    const Money discount = money("discrp3");
    const Money paid = money("uangbayar");
    // The percents typed when it was stored, which its receipt prints.
    const double discountPct = h.value(QStringLiteral("discpct")).toDouble();
    const double servicePct = h.value(QStringLiteral("servicepct")).toDouble();
    // Each header value needed is copied out above, because a finished query gives no more values.
    h.finish();

    // Takes away the blank row startNew left, so the stored lines begin at the first row; a blank
    // one follows them again after the loop.
    m_basket.removeBlankLines();
    // The left join keeps a line whose item is no longer in the item master; storedLine then falls
    // back to the code and name stored with the line. The lines enter the basket and the digest in
    // no_urut order.
    QSqlQuery d = m_dm.exec(QStringLiteral("SELECT d.*, i.kode, i.namabarang FROM %1 d LEFT JOIN %2 i ON i.idbarang = d.idbarang "
                                           "WHERE d.idJual = ? ORDER BY d.no_urut")
                                .arg(m_kind->lineTable, m_dm.names().Tbl_G5_barang),
                            {id});
    while (d.next()) {
        version.line(d.record());
        m_basket.appendLine(storedLine(d));
    }
    m_basket.appendBlankLine();
    m_header.storedVersion = version.result();

    m_amounts.setTaxPct(taxPct);
    m_amounts.setLuxuryTaxPct(luxuryPct);
    m_amounts.setServicePct(servicePct);
    // The stored discount stands, also where it was typed in rupiah after its percent.
    m_amounts.setDiscountPct(discountPct);
    m_amounts.setDiscountRp(discount);
    // A stored type the cashier does not know leaves the type the document holds.
    if (type)
        setSaleType(*type);
    m_amounts.setPaid(paid);
    // Comes after setSaleType, which puts its own due date in the header and would overwrite the
    // stored one.
    m_header.tgljatuhtempo = due;
    Q_EMIT amountsChanged();
    return true;
}

// Id 0 turns the document back into a new one with no version. For another id the version is read
// from the database at this moment, not from rows loaded earlier.
void SalesDocument::setStored(int storedId, const QString &number)
{
    markStored(storedId, number, storedId == 0 ? QByteArray() : storedversion::stored(m_dm, m_kind->effects, storedId));
}

void SalesDocument::markStored(int storedId, const QString &number, const QByteArray &version)
{
    m_header.storedId = storedId;
    m_header.storedVersion = version;
    m_header.nojual = number;
    m_amounts.setNewDocument(storedId == 0);
}

// An id without a row is kept with an empty name, and the save refuses a blank name. The price
// level then comes from status 0.
void SalesDocument::setParty(int idpembeli)
{
    QSqlQuery q = m_dm.exec(QStringLiteral("SELECT nama, status FROM %1 WHERE idpembeli = ?").arg(m_kind->partyTable),
                            {idpembeli});
    const bool found = q.next();
    m_header.idpembeli = idpembeli;
    m_header.partyName = found ? q.value(0).toString() : QString();
    if (isNew())
        m_basket.setPriceLevel(priceLevelFromStatus(found ? q.value(1).toInt() : 0));
}

// A type other than cash falls due seven days from today, not from the document's date: set on 3
// March, it is due on 10 March. Each call replaces a due date set before.
void SalesDocument::setSaleType(SaleType type)
{
    m_amounts.setSaleType(type);
    m_header.tgljatuhtempo = type == SaleType::Tunai ? QDate() : seams::clock().today().addDays(7);
    Q_EMIT amountsChanged();
}

void SalesDocument::setPaymentMeans(const QString &means, const QString &cardNumber)
{
    m_header.alatbayar = means;
    m_header.noKartu = cardNumber;
}

// Drops the non-cash part and the payment split except its savingAgain value, which outlives the
// switch to cash. The card number is passed back in because setPaymentMeans overwrites both
// fields.
void SalesDocument::payInCash()
{
    setPaymentMeans(QStringLiteral("UANG"), m_header.noKartu);
    m_amounts.setNonCash(Money());
    receipt::PaymentSplit left;
    left.savingAgain = m_paymentSplit.savingAgain;
    m_paymentSplit = left;
}

// Read from the party table at each call, so it shows the stored points and last visit. A party
// without a row gives the default values.
SalesDocument::PartyStanding SalesDocument::partyStanding() const
{
    PartyStanding out;
    QSqlQuery q = m_dm.exec(QStringLiteral("SELECT kode, poin_nota, tglakhirbelanja FROM %1 WHERE idpembeli = ?")
                                .arg(m_kind->partyTable),
                            {m_header.idpembeli});
    if (q.next()) {
        out.kode = q.value(0).toString();
        out.points = q.value(1).toInt();
        out.lastVisit = q.value(2).toDate();
    }
    return out;
}

// Worked out from the basket as it stands at the call. saveDocument asks for it after the commit,
// so the basket must still hold the sold lines then.
QList<GiftRow> SalesDocument::gifts() const { return giftRows(m_dm, m_basket.lines()); }

// Sums the item's stock rows. Because of the GROUP BY, an item without any gives no row instead of
// an empty sum, and the caption is empty. A service whose sum is -12 is shown as 12 sold.
QString SalesDocument::stockCaption(int idbarang) const
{
    QSqlQuery q = m_dm.exec(QStringLiteral("SELECT sum(s.jumlah), b.jenis FROM %1 s JOIN %2 b ON b.idbarang = s.idbarang "
                                           "WHERE s.idbarang = ? GROUP BY s.idbarang, b.jenis")
                                .arg(m_dm.names().Tbl_G6_mbarang_1, m_dm.names().Tbl_G5_barang),
                            {idbarang});
    if (!q.next())
        return QString();
    const double stock = q.value(0).toDouble();
    // A service has no stock: its sales show as a falling figure.
    if (q.value(1).toString() == QLatin1String("Jasa"))
        return QStringLiteral(" :: Jasa Terjual = ") + QString::number(-stock) + QLatin1Char(' ');
    return QStringLiteral(" :: Stok Barang = ") + QString::number(stock) + QLatin1Char(' ');
}
