/*
 * Holds one open document of the purchase family in memory and keeps its header, basket lines and
 * amounts in step. The constructor sets no date or warehouse, so startNew() or loadStored() has to
 * fill the document first. A change of the lines travels from the basket through linesChanged()
 * into m_amounts and leaves as amountsChanged, the cue to read the figures again. Setters that
 * touch just the header send no signal.
 */
#include "purchasing/core/purchasedocument.h"

#include "pos/core/storedversion.h"
#include "shell/core/dminventory.h"
#include "shell/core/lookups.h"
#include "shell/core/saletexts.h"
#include "shell/core/seams.h"

#include "shell/core/datetexts.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

QString PurchaseHeader::dayName() const { return saletexts::dayName(tglbeli); }

int PurchaseHeader::weekNumber() const { return saletexts::weekNumber(tglbeli); }

// m_basket is handed the address of m_items, so m_items must stay declared before it in the class:
// members are built in declaration order and destroyed in reverse.
PurchaseDocument::PurchaseDocument(TDMInventory &dm, PurchaseKind kind, QObject *parent)
    : QObject(parent), m_dm(dm), m_kind(&PurchaseDocumentKind::of(kind)), m_items(dm), m_basket(&m_items)
{
    connect(&m_basket, &PurchaseBasket::linesChanged, this, &PurchaseDocument::linesChanged);
    // A basket whose sum the totals chain cannot carry is refused by the basket itself.
    m_basket.setTotalCheck([this](Money total) {
        // Tried on a copy, so a refused sum leaves m_amounts as it was.
        PurchaseAmounts trial = m_amounts;
        if (!trial.setTotal(total))
            throw MoneyRangeError();
    });
}

void PurchaseDocument::startNew()
{
    m_header = PurchaseHeader();
    m_header.tglbeli = seams::clock().today();
    m_header.expiryDate = m_header.tglbeli;
    const QList<lookups::Choice> warehouses = lookups::warehouses(m_dm.db(), lookups::WarehouseUse::Purchase);
    if (!warehouses.isEmpty()) {
        m_header.idgudang = int(warehouses.first().id);
        m_header.gudangName = warehouses.first().name;
    }
    m_amounts.reset();
    m_basket.reset();
    Q_EMIT amountsChanged();
}

bool PurchaseDocument::loadStored(int idpembelian)
{
    QSqlQuery h = m_dm.exec(QStringLiteral("SELECT * FROM %1 WHERE idpembelian = ?").arg(m_kind->headerTable),
                            {idpembelian});
    // Checked before startNew(), so a document that is gone leaves the open one untouched.
    if (!h.next())
        return false;
    startNew();
    m_header.storedId = idpembelian;
    // The version opened is the one these rows show: read from them, not again.
    storedversion::Digest version(m_kind->headerTable, m_kind->lineTable);
    // The digest takes the header row, then the lines as they are read; its result is asked for
    // after the last line.
    version.header(h.record());
    m_header.nobeli = m_header.nomerpo = h.value(QStringLiteral("nobeli")).toString();
    m_header.tglbeli = h.value(QStringLiteral("tglbeli")).toDate();
    m_header.tgljatuhtempo = h.value(QStringLiteral("tgljatuhtempo")).toDate();
    m_header.prive = h.value(QStringLiteral("privenota")).toBool();
    setSupplier(h.value(QStringLiteral("idsupplier")).toInt());
    setWarehouse(h.value(QStringLiteral("idgudang")).toInt());
    // A return's follow-up and the purchase it returns are kept on its note.
    if (m_kind->kind == PurchaseKind::Return) {
        // With several notes the one with the highest noreturn wins. The outer join keeps a note
        // whose purchase is not found; its number is then null and becomes an empty string.
        QSqlQuery n = m_dm.exec(QStringLiteral("SELECT r.tindakan, p.nobeli FROM %1 r LEFT OUTER JOIN %2 p "
                                               "ON p.idpembelian = r.idpembelian WHERE r.idretur = ? ORDER BY r.noreturn DESC")
                                    .arg(m_dm.names().Tbl_G10_returnbeli, m_dm.names().Tbl_G7_beli),
                                {idpembelian});
        if (n.next()) {
            m_header.returnAction = ReturnAction(std::clamp(n.value(0).toInt(), 0, 2));
            m_header.returnedNumber = n.value(1).toString();
        }
    }

    // The blank line from startNew() would otherwise stand above the stored lines; a new one is
    // added after them.
    m_basket.removeBlankLines();
    QSqlQuery d = m_dm.exec(QStringLiteral("SELECT * FROM %1 WHERE idbeli = ? ORDER BY no_satu DESC").arg(m_kind->lineTable),
                            {idpembelian});
    while (d.next()) {
        version.line(d.record());
        const auto money = [&d](const char *c) { return Money::fromVariant(d.value(QLatin1String(c))); };
        // The lookup comes first and the stored row then overwrites it. Fields not set below, such
        // as hJual, stay as lookedUp() gave them.
        PurchaseLine l = m_basket.lookedUp(d.value(QStringLiteral("kode_var")).toString());
        l.idBarang = d.value(QStringLiteral("idbarang")).toInt();
        l.namaBrg = d.value(QStringLiteral("nama_var")).toString();
        l.idKodeHarga = d.value(QStringLiteral("idkodeharga")).toInt();
        l.satuanVar = d.value(QStringLiteral("satuan_var")).toString();
        l.jml = l.jmlLama = d.value(QStringLiteral("Jml")).toDouble();
        l.jmlKodeHarga = 1;
        // Goes through double because a decimal text such as "12.00" gives 0 from toInt(); the
        // cast drops the fraction, so 2.9 becomes 2.
        l.jmlCariHarga = int(d.value(QStringLiteral("jumlahpack")).toDouble());
        l.kodeHarga = d.value(QStringLiteral("kodejumlah")).toString();
        l.jmlIsi1 = d.value(QStringLiteral("jml_var")).toDouble();
        l.hSatuan = money("hsatuan");
        l.discPct = d.value(QStringLiteral("discpct")).toDouble();
        l.discRp = money("discrp");
        l.hBeli1 = money("hbeli1");
        l.hBeli2 = money("hbeli2");
        l.noSeri = d.value(QStringLiteral("no_seri")).toString();
        l.noseri = d.value(QStringLiteral("unik")).toBool();
        const QDate expiry = d.value(QStringLiteral("tgl_kadaluwarsa")).toDate();
        // 30 December 1899 is day zero of Delphi dates; it is read as no expiry and becomes a null
        // QDate.
        l.tglExp = expiry == QDate(1899, 12, 30) ? QDate() : expiry;
        if (const std::optional<double> m = purchaseamounts::markupOf(l.hJual, l.hSatuan))
            l.markup = *m;
        m_basket.appendLine(l);
    }
    m_basket.appendBlankLine();
    m_header.storedVersion = version.result();

    // The stored payment comes back with the rest: a credit purchase reopened keeps its
    // down payment instead of starting from nothing paid.
    PurchaseAmounts::Values stored;
    // Summed from the lines just loaded, not read from the header row, so the basket must be
    // filled by now.
    stored.total = m_basket.total();
    stored.ppnPct = h.value(QStringLiteral("ppn")).toDouble();
    stored.ppnbmPct = h.value(QStringLiteral("ppnbm")).toDouble();
    stored.discountRp = Money::fromVariant(h.value(QStringLiteral("discrp3")));
    stored.paid = Money::fromVariant(h.value(QStringLiteral("bayar")));
    m_amounts.restore(stored, purchaseamounts::paymentTypeOf(h.value(QStringLiteral("jenisbeli")).toString()));
    Q_EMIT amountsChanged();
    return true;
}

// Counts the text as given, not as kept: 23 characters show as "Max 20 Digit 23 digit", while
// setInvoiceNumber() stores the first 20.
QString PurchaseDocument::invoiceLengthLabel(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Max 20 Digit");
    return QStringLiteral("Max 20 Digit %1 digit").arg(text.size());
}

void PurchaseDocument::setInvoiceNumber(const QString &text)
{
    m_header.nobeli = text.left(InvoiceNumberWidth);
    m_header.nomerpo = m_header.nobeli;
}

void PurchaseDocument::setDate(const QDate &date) { m_header.tglbeli = date; }

namespace {

// The display name of a header key: `column` of the row of `table` whose `key` is `id`.
QString nameOf(TDMInventory &dm, const QString &table, const char *key, const char *column, int id)
{
    // Table and column names cannot be bound as parameters, so they are put into the text and must
    // come from the program itself, as they do in both callers.
    return dm.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QLatin1String(column), table, QLatin1String(key)),
                     {id})
        .toString();
}

} // namespace

void PurchaseDocument::setSupplier(int idsupplier)
{
    m_header.idsupplier = idsupplier;
    m_header.supplierName = nameOf(m_dm, m_dm.names().Tbl_G3_supplier, "idsupplier", "nama", idsupplier);
}

void PurchaseDocument::setWarehouse(int idgudang)
{
    m_header.idgudang = idgudang;
    m_header.gudangName = nameOf(m_dm, m_dm.names().Tbl_G6_gudang, "idgudang", "namagudang", idgudang);
}

// The due date counts from today, not from the purchase date: credit chosen on 17 December is due
// on 24 December, replacing a date set before. Cash leaves the due date as it is. loadStored()
// passes the type to restore() instead, which keeps the stored due date.
void PurchaseDocument::setPaymentType(PaymentType type)
{
    if (type != PaymentType::Tunai)
        m_header.tgljatuhtempo = seams::clock().today().addDays(7);
    m_amounts.setPaymentType(type);
    Q_EMIT amountsChanged();
}

bool PurchaseDocument::setTaxRates(double ppnPct, double ppnbmPct)
{
    // The signal goes out for a refused value too, so a listener showing the typed text can return
    // to the amounts still in force. setDiscountRp() and setPaid() do the same.
    const bool taken = m_amounts.setTaxRates(ppnPct, ppnbmPct);
    Q_EMIT amountsChanged();
    return taken;
}

bool PurchaseDocument::setDiscountRp(Money discount)
{
    const bool taken = m_amounts.setDiscountRp(discount);
    Q_EMIT amountsChanged();
    return taken;
}

bool PurchaseDocument::setPaid(Money paid)
{
    const bool taken = m_amounts.setPaid(paid);
    Q_EMIT amountsChanged();
    return taken;
}

void PurchaseDocument::settlePayment()
{
    m_amounts.settle();
    Q_EMIT amountsChanged();
}

void PurchaseDocument::setExpiryForAll(bool on)
{
    m_header.expiryForAll = on;
    m_header.expiryDate = seams::clock().today().addDays(120);
}

std::pair<QString, QString> PurchaseDocument::paymentCaptions(PaymentType type)
{
    if (type == PaymentType::Tunai)
        return {QStringLiteral("&Bayar"), QStringLiteral("&Kembalian")};
    return {QStringLiteral("&Uang Muka"), QStringLiteral("&Sisa")};
}

QString PurchaseDocument::caption() const
{
    return QStringLiteral("Operator :: ") + datetexts::dayAndDate(m_header.tglbeli);
}

QString PurchaseDocument::weekLabel() const { return QStringLiteral("minggu ke ") + QString::number(m_header.weekNumber()); }

// Extra tier t applies from bertingkat t + 2 on. With bertingkat 3, tierPrice[0] and tierPrice[1]
// fill the second and third place and the fourth stays 0. The array has room for three extra
// tiers, so a larger ExtraTiers needs a larger array.
std::array<Money, 4> PurchaseDocument::salePrices(int row) const
{
    const PurchaseLine &l = m_basket.line(row);
    std::array<Money, 4> prices{l.hJual, Money(), Money(), Money()};
    for (int t = 0; t < PurchaseLine::ExtraTiers; ++t)
        if (l.bertingkat >= t + 2)
            prices[std::size_t(t + 1)] = l.tierPrice[std::size_t(t)];
    return prices;
}

QString PurchaseDocument::tierNotice(int row) const
{
    return m_basket.line(row).bertingkat >= 2
        ? QStringLiteral("# Ada Harga Bertingkat, MarkUp dan Harga Jual hanya bisa di edit #")
        : QString();
}

Money PurchaseDocument::taxedUnitPrice(int row) const
{
    const PurchaseLine &l = m_basket.line(row);
    const PurchaseAmounts::Values &v = m_amounts.values();
    return purchaseamounts::taxedUnitPrice(l.hBeli2, l.jml, v.ppnPct, v.ppnbmPct);
}

// Adds to the basket: lines already filled in stay ahead of the supplier's items. True means that
// a supplier was set, even if no item was found.
bool PurchaseDocument::orderSupplierItems()
{
    if (m_header.idsupplier == 0)
        return false;
    const schema::TableNames &t = m_dm.names();
    m_basket.removeBlankLines();
    QSqlQuery q = m_dm.exec(QStringLiteral("SELECT g.idbarang, g.kode, g.namabarang, g.satuan, g.hpokok, "
                                           "g.kemasan_qty_total, (SELECT min(h.idhargajual) FROM %2 h "
                                           "WHERE h.idbarang = g.idbarang AND h.isi_satuan = 1) AS idhargajual "
                                           "FROM %1 g WHERE g.idsupplierutama = ? ORDER BY g.idbarang")
                                .arg(t.Tbl_G5_barang, t.Tbl_G5_hjual),
                            {m_header.idsupplier});
    while (q.next()) {
        // An item without a price row of isi_satuan 1 has a null min() here and is left out, as
        // there is no key for idKodeHarga.
        if (q.value(6).isNull())
            continue;
        const QString kode = q.value(1).toString();
        PurchaseLine l = m_basket.lookedUp(kode);
        l.idBarang = q.value(0).toInt();
        l.namaBrg = q.value(2).toString();
        l.satuanVar = q.value(3).toString();
        l.kodeHarga = kode;
        // With quantity 1 and no discount the three prices are equal: an hpokok of 5000 gives 5000
        // in each.
        l.hSatuan = l.hBeli1 = l.hBeli2 = Money::fromVariant(q.value(4));
        l.discRp = Money();
        l.jml = l.jmlLama = l.jmlIsi1 = 1;
        l.jmlCariHarga = 1;
        l.stokOnHand = q.value(5).toDouble();
        l.idKodeHarga = q.value(6).toInt();
        m_basket.appendLine(l);
    }
    return true;
}

PurchaseValue PurchaseDocument::value() const
{
    PurchaseValue v;
    v.kind = m_kind->kind;
    v.header = m_header;
    v.paymentType = m_amounts.paymentType();
    v.amounts = m_amounts.values();
    v.lines = m_basket.lines();
    return v;
}

void PurchaseDocument::linesChanged()
{
    // The result is not used, as the check set in the constructor is where a sum out of range is
    // refused.
    m_amounts.setTotal(m_basket.total());
    Q_EMIT amountsChanged();
}
