#include "pos/core/storedsales.h"

#include "pos/core/salerows.h"

#include "shell/core/dminventory.h"
#include "shell/core/saletexts.h"

#include <QSqlQuery>

namespace storedsales {

namespace {

Money money(const QSqlQuery &q, const QString &column) { return Money::fromVariant(q.value(column)); }

posting::Loader loaderOf(const SalesDocumentKind &kind)
{
    return [&kind](TDMInventory &dm, qint64 id) { return load(dm, kind, id); };
}

QString nameOf(TDMInventory &dm, const QString &table, int party)
{
    return dm.scalar(QStringLiteral("SELECT nama FROM %1 WHERE idpembeli = ?").arg(table), {party}).toString();
}

QString salesmanName(TDMInventory &dm, int idsalesman)
{
    if (idsalesman == 0)
        return QString();
    return dm.scalar(QStringLiteral("SELECT nama FROM %1 WHERE idsalesman = ?").arg(dm.names().Tbl_G2_salesman),
                     {idsalesman})
        .toString();
}

} // namespace

std::optional<posting::Document> load(TDMInventory &dm, const SalesDocumentKind &kind, qint64 id)
{
    QSqlQuery h = dm.exec(QStringLiteral("SELECT * FROM %1 WHERE idpenjualan = ?").arg(kind.headerTable), {id});
    if (!h.next())
        return std::nullopt;
    posting::Document d;
    d.id = id;
    d.number = h.value(QStringLiteral("nojual")).toString();
    d.date = h.value(QStringLiteral("tgljual")).toDate();
    d.time = QTime::fromString(h.value(QStringLiteral("jam")).toString().left(8), QStringLiteral("hh:mm:ss"));
    d.posted = h.value(QStringLiteral("posted")).toBool();
    d.party = h.value(QStringLiteral("idpembeli")).toInt();
    const int idsalesman = h.value(QStringLiteral("idsalesman")).toInt();
    SaleSums &s = d.sums;
    s.type = saleTypeFromText(h.value(QStringLiteral("jenisjual")).toString()).value_or(SaleType::Tunai);
    s.idpembeli = d.party;
    s.paid = money(h, QStringLiteral("uangbayar"));
    s.total = money(h, QStringLiteral("totaljual"));
    s.discNota = money(h, QStringLiteral("discrp3"));
    s.grandTotal = money(h, QStringLiteral("totaljual2"));
    s.changeOrDebt = s.type == SaleType::Tunai ? money(h, QStringLiteral("kembalian")) : s.grandTotal - s.paid;
    s.profit = money(h, QStringLiteral("totallaba"));
    s.savings = money(h, QStringLiteral("simpanan_belanja"));
    s.points = h.value(QStringLiteral("point_belanja")).toInt();
    s.pointsRp = money(h, QStringLiteral("point_belanja_rp"));
    h.finish();
    d.partyName = nameOf(dm, kind.partyTable, d.party);
    d.salesman = salesmanName(dm, idsalesman);
    // A return puts its goods back when it kept a return record (a refund or a deduction).
    if (kind.kind == SalesKind::Return)
        d.goodsMove = dm.exec(QStringLiteral("SELECT 1 FROM %1 WHERE nota = ?").arg(dm.names().Tbl_G10_returnjual),
                              {d.number})
                          .next();
    QSqlQuery l = dm.exec(QStringLiteral("SELECT * FROM %1 WHERE idJual = ?").arg(kind.lineTable), {id});
    while (l.next()) {
        posting::Line line;
        line.idbarang = l.value(QStringLiteral("idbarang")).toInt();
        line.idgudang = l.value(QStringLiteral("idgudang")).toInt();
        line.qty = l.value(QStringLiteral("jml")).toDouble();
        line.baseQty = l.value(QStringLiteral("total_jml_var")).toDouble();
        line.month = l.value(QStringLiteral("bulandet")).toInt();
        line.year = l.value(QStringLiteral("tahundet")).toInt();
        line.kode = l.value(QStringLiteral("kode_var")).toString();
        line.namabarang = l.value(QStringLiteral("nama_var")).toString();
        line.soldPrice = money(l, QStringLiteral("hjual2"));
        d.lines << line;
        s.quantity += l.value(QStringLiteral("jumlahtotal")).toDouble();
        s.items += 1;
        const int point = l.value(QStringLiteral("point")).toInt();
        s.basketPoints += point;
        s.basketPointsRp += money(l, QStringLiteral("point_rp")) * double(point);
        s.voucher += money(l, QStringLiteral("voucher"));
    }
    return d;
}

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
                                 .serialUnit = l.noseri ? qint64(l.jd_seri) : 0,
                                 .soldPrice = l.HJual2};
    return d;
}

SaveResult act(TDMInventory &dm, const Session &s, SalesKind kind, qint64 id, posting::StoredAction action)
{
    const SalesDocumentKind &k = SalesDocumentKind::of(kind);
    return posting::runStored(dm, s, k.effects, loaderOf(k), id, action);
}

void takeBack(TDMInventory &dm, const SalesDocumentKind &kind, qint64 id)
{
    posting::takeBack(dm, kind.effects, loaderOf(kind), id);
}

} // namespace storedsales
