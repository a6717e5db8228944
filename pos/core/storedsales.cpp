/*
 * Reads stored sales documents into the form the posting effects work on, and builds the same form
 * from a sale record. A batch is read in steps: the headers first, then names, return records and
 * lines for the ids that were found, put together in memory by document id. A goods reading stops
 * at what moves stock and leaves the sums and descriptive texts at their defaults. act runs a
 * posting action as a save and gives it a loader, so the document is read while the action runs
 * and not before.
 */
#include "pos/core/storedsales.h"

#include "pos/core/salerows.h"

#include "shell/core/batchrows.h"
#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/rights.h"
#include "shell/core/rowreader.h"
#include "shell/core/savepath.h"
#include "shell/core/saletexts.h"

#include <QSet>
#include <QSqlQuery>

namespace storedsales {

namespace {

// The loader keeps a reference to the kind, which must therefore outlive it.
posting::Loader loaderOf(const SalesDocumentKind &kind)
{
    return [&kind](TDMInventory &dm, qint64 id) { return load(dm, kind, id); };
}

QString salesmanName(TDMInventory &dm, int idsalesman)
{
    // 0 stands for no salesman, so no query is made for it.
    if (idsalesman == 0)
        return QString();
    return dm.scalar(QStringLiteral("SELECT nama FROM %1 WHERE idsalesman = ?").arg(dm.names().Tbl_G2_salesman),
                     {idsalesman})
        .toString();
}

using batchrows::eachRow;
using batchrows::namesOf;

// The columns readHeader and readLine read, and no others: a posting of every unposted
// sale reads thousands of rows, and the driver fetches each column of a row it steps to. What
// a posting moves needs the first ones alone.
const QString GoodsHeaderColumns = QStringLiteral("idpenjualan, nojual, tgljual, jam, posted, idpembeli");
// Built from the goods columns, which must be defined above it because the constants of a file are
// initialised in order. A column readHeader reads before its early return belongs in the goods
// list, one read after it belongs here.
const QString HeaderColumns = GoodsHeaderColumns + QStringLiteral(
    ", idsalesman, jenisjual, uangbayar, totaljual, discrp3, totaljual2, kembalian, totallaba, simpanan_belanja, "
    "point_belanja, point_belanja_rp");
// d is the line table and b the item table, as loadMany's query names them.
const QString LineGoodsColumns = QStringLiteral("d.idbaris, d.idJual, d.idbarang, d.idgudang, d.jml, d.total_jml_var");
// Of the texts a posting reads the ones it uses alone: the code of a line whose item is gone,
// which it names, and the unit of a line whose quantity is not in base units, which its card
// row names (cardText tells when). The names and other texts of thousands of lines are not
// fetched to be thrown away.
const QString GoodsLineColumns = LineGoodsColumns + QStringLiteral(
    ", CASE WHEN b.idbarang IS NULL THEN d.kode_var END AS kode_var, "
    "CASE WHEN d.jml = d.total_jml_var THEN NULL ELSE d.satuan_var END AS satuan_var");
const QString LineColumns = LineGoodsColumns + QStringLiteral(
    ", d.kode_var, d.nama_var, d.satuan_var, d.bulandet, d.tahundet, d.hjual2, d.jumlahtotal, d.point, d.point_rp, d.voucher");

// The header's time, "hh:mm:ss" as stored, taken digit by digit: a batch reads thousands of
// headers and the format parser took a good part of reading them. Any other text goes to it.
QTime clockTime(const QString &stored)
{
    // Cut to eight characters, so "08:15:30.000" still reads as 08:15:30.
    const QStringView t = QStringView(stored).left(8);
    // Gives the two digits' value ("15" is 1 * 10 + 5) or -1 when either is no digit, which no
    // pair of digits can give.
    const auto two = [&t](int at) {
        const char16_t a = t[at].unicode(), b = t[at + 1].unicode();
        return a >= u'0' && a <= u'9' && b >= u'0' && b <= u'9' ? (a - u'0') * 10 + (b - u'0') : -1;
    };
    // The length is tested first, since the indexing here and in `two` needs all eight characters.
    // Digits out of range, as in "25:00:00", pass and make an invalid QTime.
    if (t.size() == 8 && t[2] == u':' && t[5] == u':') {
        const int h = two(0), m = two(3), s = two(6);
        if (h >= 0 && m >= 0 && s >= 0)
            return QTime(h, m, s);
    }
    return QTime::fromString(t.toString(), QStringLiteral("hh:mm:ss"));
}

void readHeader(const RowReader &h, posting::Document &d, int &idsalesman, Reading reading)
{
    d.id = h.int64(QStringLiteral("idpenjualan"));
    d.number = h.text(QStringLiteral("nojual"));
    d.date = h.value(QStringLiteral("tgljual")).toDate();
    d.time = clockTime(h.text(QStringLiteral("jam")));
    d.posted = h.value(QStringLiteral("posted")).toBool();
    d.party = h.integer(QStringLiteral("idpembeli"));
    // From here on a goods reading keeps the defaults: idsalesman as the caller set it, and sums
    // whose idpembeli is 1 and not the header's party. Such sums must not be applied to a customer
    // or to the recap.
    if (reading == Reading::Goods)
        return;
    idsalesman = h.integer(QStringLiteral("idsalesman"));
    SaleSums &s = d.sums;
    // An unknown type text counts as a cash sale.
    s.type = saleTypeFromText(h.text(QStringLiteral("jenisjual"))).value_or(SaleType::Tunai);
    s.idpembeli = d.party;
    s.paid = h.money(QStringLiteral("uangbayar"));
    s.total = h.money(QStringLiteral("totaljual"));
    s.discNota = h.money(QStringLiteral("discrp3"));
    s.grandTotal = h.money(QStringLiteral("totaljual2"));
    // Needs the type, the paid amount and the grand total set above. A cash sale takes its stored
    // change; for another type 100000 with 30000 paid leaves a debt of 70000.
    s.changeOrDebt = s.type == SaleType::Tunai ? h.money(QStringLiteral("kembalian")) : s.grandTotal - s.paid;
    s.profit = h.money(QStringLiteral("totallaba"));
    s.savings = h.money(QStringLiteral("simpanan_belanja"));
    s.points = h.integer(QStringLiteral("point_belanja"));
    s.pointsRp = h.money(QStringLiteral("point_belanja_rp"));
}

void readLine(const RowReader &l, posting::Document &d, Reading reading)
{
    posting::Line line;
    line.key = l.int64(QStringLiteral("idbaris"));
    line.idbarang = l.integer(QStringLiteral("idbarang"));
    line.idgudang = l.integer(QStringLiteral("idgudang"));
    line.qty = l.real(QStringLiteral("jml"));
    line.baseQty = l.real(QStringLiteral("total_jml_var"));
    // In a goods reading this is filled only for a line whose item is gone, and the unit below
    // only where jml differs from total_jml_var.
    line.kode = l.text(QStringLiteral("kode_var"));
    line.unit = l.text(QStringLiteral("satuan_var"));
    line.itemGone = l.value(QStringLiteral("item_ada")).isNull();
    if (reading == Reading::Goods) {
        d.lines << line;
        return;
    }
    line.namabarang = l.text(QStringLiteral("nama_var"));
    line.month = l.integer(QStringLiteral("bulandet"));
    line.year = l.integer(QStringLiteral("tahundet"));
    line.soldPrice = l.money(QStringLiteral("hjual2"));
    d.lines << line;
    // Quantity, line count, basket points and vouchers are summed from the lines and not read from
    // the header. Reading a line twice would count it twice.
    SaleSums &s = d.sums;
    s.quantity += l.real(QStringLiteral("jumlahtotal"));
    s.items += 1;
    const int point = l.integer(QStringLiteral("point"));
    s.basketPoints += point;
    // point_rp is the value of one point: 3 points at 500 add 1500.
    s.basketPointsRp += l.money(QStringLiteral("point_rp")) * double(point);
    s.voucher += l.money(QStringLiteral("voucher"));
}

} // namespace

std::optional<posting::Document> load(TDMInventory &dm, const SalesDocumentKind &kind, qint64 id)
{
    // A single document takes the batch's path, so both are read by the same rules.
    QHash<qint64, posting::Document> found = loadMany(dm, kind, {id});
    if (found.isEmpty())
        return std::nullopt;
    return found.take(id);
}

// The result has no order and lacks the ids without a header, so a caller that needs an order
// walks its own list and looks each id up.
QHash<qint64, posting::Document> loadMany(TDMInventory &dm, const SalesDocumentKind &kind, const QList<qint64> &ids, Reading reading)
{
    const bool whole = reading == Reading::Whole;
    // Each id is asked for once, so a repeated one cannot bring its lines in twice.
    const QVariantList keys = batchrows::distinctKeys(ids);
    QHash<qint64, posting::Document> docs;
    QHash<qint64, int> salesmen;
    QSet<int> parties;
    QSet<int> salesmanIds;
    // The "%1" handed in as the last argument stays in the text as the place for eachRow's keys;
    // the lookups below do the same.
    eachRow(dm,
            QStringLiteral("SELECT %1 FROM %2 WHERE idpenjualan IN (%3)")
                .arg(whole ? HeaderColumns : GoodsHeaderColumns, kind.headerTable, QStringLiteral("%1")),
            keys, [&](const RowReader &h) {
                posting::Document d;
                int idsalesman = 0;
                readHeader(h, d, idsalesman, reading);
                parties.insert(d.party);
                if (idsalesman != 0)
                    salesmanIds.insert(idsalesman);
                // Kept beside the documents, which hold only the salesman's name, until the names
                // are read in one go.
                salesmen.insert(d.id, idsalesman);
                docs.insert(d.id, std::move(d));
            });
    if (docs.isEmpty())
        return docs;
    const QHash<int, QString> partyNames = namesOf(dm, kind.partyTable, QStringLiteral("idpembeli"), parties);
    const QHash<int, QString> salesmanNames =
        whole ? namesOf(dm, dm.names().Tbl_G2_salesman, QStringLiteral("idsalesman"), salesmanIds) : QHash<int, QString>();
    // Only ids with a header go on, so lines left without one are not read.
    QVariantList found;
    for (const QVariant &id : std::as_const(keys))
        if (docs.contains(id.toLongLong()))
            found << id;
    // A return puts its goods back when it kept a return record (a refund or a deduction).
    QSet<qint64> recorded;
    if (kind.kind == SalesKind::Return)
        eachRow(dm, QStringLiteral("SELECT idretur FROM %1 WHERE idretur IN (%2)").arg(dm.names().Tbl_G10_returnjual, QStringLiteral("%1")),
                found, [&](const RowReader &r) { recorded.insert(r.int64(QStringLiteral("idretur"))); });
    for (posting::Document &d : docs) {
        d.partyName = partyNames.value(d.party);
        d.salesman = salesmanNames.value(salesmen.value(d.id));
        // Other kinds keep the default of goodsMove.
        if (kind.kind == SalesKind::Return)
            d.goodsMove = recorded.contains(d.id);
    }
    // A line whose item is gone from the item master finds no item row.
    eachRow(dm,
            QStringLiteral("SELECT %1, b.idbarang AS item_ada FROM %2 d LEFT OUTER JOIN %3 b ON b.idbarang = d.idbarang "
                           "WHERE d.idJual IN (%4)")
                .arg(whole ? LineColumns : GoodsLineColumns, kind.lineTable, dm.names().Tbl_G5_barang, QStringLiteral("%1")),
            found,
            [&](const RowReader &l) {
                // Looked up with find, because operator[] would add an empty document for an id
                // that is not there.
                const auto d = docs.find(l.int64(QStringLiteral("idJual")));
                if (d != docs.end())
                    readLine(l, *d, reading);
            });
    return docs;
}

// Works from the record and not from stored rows, so line keys and itemGone keep their defaults.
// Every line takes the record's one warehouse and the month and year of the sale date, where a
// stored line has its own.
posting::Document documentOf(TDMInventory &dm, const SaleRecord &r, qint64 id)
{
    posting::Document d;
    d.id = id;
    d.number = r.nojual;
    d.date = r.tgljual;
    d.time = r.jam;
    d.party = r.idpembeli;
    d.partyName = r.partyName;
    d.salesman = salesmanName(dm, r.idsalesman);
    d.posted = r.posted;
    d.sums = SaleSums::of(r);
    for (const BasketLine &l : r.lines)
        d.lines << posting::Line{.idbarang = l.IDBarang,
                                 .idgudang = r.idgudang,
                                 .qty = l.Jml,
                                 .baseQty = l.jml_isi_2,
                                 .month = r.tgljual.month(),
                                 .year = r.tgljual.year(),
                                 .kode = l.KdBarang,
                                 .namabarang = l.NamaBarang,
                                 .unit = l.satuan_var,
                                 .serialUnit = l.noseri ? qint64(l.jd_seri) : 0,
                                 .soldPrice = l.HJual2};
    return d;
}

SaveResult act(TDMInventory &dm, const Session &s, SalesKind kind, qint64 id, posting::StoredAction action)
{
    // The command tells only returns apart, so orders and cancelled sales come under the same
    // rights as sales.
    const SalesDocumentKind &k = SalesDocumentKind::of(kind);
    return runSave(core::DbContext(dm).withSession(s), rights::listCommand(rights::Family::Sales, kind == SalesKind::Return, posting::listAction(action)),
                   [&] { return posting::runStored(dm, s, k.effects, loaderOf(k), id, action); });
}

void takeBack(TDMInventory &dm, const SalesDocumentKind &kind, const posting::Document &stored)
{
    // Uses the document as the caller read it, without loading it again, so it has to be read
    // before its rows are overwritten.
    posting::takeBack(dm, kind.effects, stored);
}

bool returned(TDMInventory &dm, qint64 id)
{
    // A sale not stored yet has no positive id and is answered without a query. In this table
    // idpenjualan names the sale and idretur the return that loadMany looks for.
    return id > 0
           && dm.exec(QStringLiteral("SELECT 1 FROM %1 WHERE idpenjualan = ?").arg(dm.names().Tbl_G10_returnjual), {id}).next();
}

} // namespace storedsales
