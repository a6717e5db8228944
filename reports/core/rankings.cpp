#include "reports/core/rankings.h"

#include "schema/tablenames.h"

#include <algorithm>
#include <stdexcept>

namespace analysis {

namespace {

struct Tables {
    QString detail;
    QString header;
};

Tables tablesOf(RankingKind kind)
{
    const schema::TableNames &n = schema::tableNames();
    switch (kind) {
    case RankingKind::Sales: return {n.Tbl_G8_jualdtl_1, n.Tbl_G8_jual_1};
    case RankingKind::SalesReturns: return {n.Tbl_G8_jualdtl_retur, n.Tbl_G8_jual_retur};
    case RankingKind::Purchases: return {n.Tbl_G7_belidtl, n.Tbl_G7_beli};
    case RankingKind::PurchaseReturns: return {n.Tbl_G7_belidtl_retur, n.Tbl_G7_beli_retur};
    case RankingKind::Voids: return {n.Tbl_G8_jualdtl_b, n.Tbl_G8_jual_b};
    }
    return {};
}

// Whether the grid counts documents (the first line of each carries no_satu = 1) rather than
// lines.
bool countsDocuments(RankingKind kind, RankingKey key)
{
    switch (key) {
    case RankingKey::Item:
    case RankingKey::Category: return false;
    case RankingKey::Customer:
    case RankingKey::Operator: return true;
    case RankingKey::Supplier: return kind == RankingKind::Purchases || kind == RankingKind::PurchaseReturns ||
                                      kind == RankingKind::Voids;
    case RankingKey::Tax: return kind == RankingKind::Purchases || kind == RankingKind::PurchaseReturns;
    }
    return false;
}

// The key's own columns: the shown names first, then what the rows are grouped by.
struct KeyColumns {
    QStringList select;   // "expression AS name" or a plain column
    QStringList groupBy;
};

KeyColumns keyColumns(RankingKind kind, RankingKey key)
{
    // The names go into the grouping too: they depend on the key alone, and a server that
    // refuses ungrouped columns takes the statement as well.
    switch (key) {
    case RankingKey::Item:
        if (kind == RankingKind::Voids)
            return {{QStringLiteral("b.namabarang"), QStringLiteral("b.kode")},
                    {QStringLiteral("d.idbarang"), QStringLiteral("b.namabarang"), QStringLiteral("b.kode")}};
        return {{QStringLiteral("b.namabarang"), QStringLiteral("b.kode"), QStringLiteral("b.non_cukai_ppn")},
                {QStringLiteral("d.idbarang"), QStringLiteral("b.namabarang"), QStringLiteral("b.kode"),
                 QStringLiteral("b.non_cukai_ppn")}};
    case RankingKey::Category:
        return {{QStringLiteral("k.namakategori")}, {QStringLiteral("k.idkategori"), QStringLiteral("k.namakategori")}};
    case RankingKey::Supplier:
        return {{QStringLiteral("s.nama AS namasupplier")}, {QStringLiteral("s.idsupplier"), QStringLiteral("s.nama")}};
    case RankingKey::Customer:
        return {{QStringLiteral("p.nama AS namaplg")}, {QStringLiteral("j.idpembeli"), QStringLiteral("p.nama")}};
    case RankingKey::Operator:
        return {{QStringLiteral("o.nama AS namaopr")}, {QStringLiteral("j.idoperator"), QStringLiteral("o.nama")}};
    case RankingKey::Tax:
        return {{QStringLiteral("b.non_cukai_ppn AS Pajak")}, {QStringLiteral("b.non_cukai_ppn")}};
    }
    return {};
}

QString nameTitle(RankingKey key)
{
    switch (key) {
    case RankingKey::Category: return QStringLiteral("Kategori");
    case RankingKey::Supplier: return QStringLiteral("Supplier");
    case RankingKey::Customer: return QStringLiteral("Pelanggan");
    case RankingKey::Operator: return QStringLiteral("Kasir Operator");
    case RankingKey::Item:
    case RankingKey::Tax: break;
    }
    return {};
}

QString nameField(RankingKey key)
{
    switch (key) {
    case RankingKey::Category: return QStringLiteral("namakategori");
    case RankingKey::Supplier: return QStringLiteral("namasupplier");
    case RankingKey::Customer: return QStringLiteral("namaplg");
    case RankingKey::Operator: return QStringLiteral("namaopr");
    case RankingKey::Item:
    case RankingKey::Tax: break;
    }
    return {};
}

} // namespace

QString paymentTypeText(PaymentType type)
{
    switch (type) {
    case PaymentType::All: return {};
    case PaymentType::Cash: return QStringLiteral("Tunai");
    case PaymentType::Credit: return QStringLiteral("Kredit");
    case PaymentType::Consignment: return QStringLiteral("Konsinyasi");
    }
    return {};
}

const QStringList &paymentTypeCaptions()
{
    static const QStringList captions{QStringLiteral("Semua"), QStringLiteral("Tunai"), QStringLiteral("Kredit"),
                                      QStringLiteral("Konsinyasi")};
    return captions;
}

const RankingForm &rankingForm(RankingKind kind)
{
    using K = RankingKey;
    const QString refresh = QStringLiteral("Refresh Tampil Data");
    static const RankingForm forms[] = {
        {QStringLiteral("TfrmJualRangking"), QStringLiteral("frmJualRangking"), false, true,
         {K::Item, K::Category, K::Customer, K::Operator, K::Supplier, K::Tax}, refresh},
        {QStringLiteral("TfrmJualRangking_Retur"), QStringLiteral("frmJualRangking_Retur"), false, false,
         {K::Item, K::Category, K::Customer, K::Operator, K::Supplier, K::Tax}, refresh},
        {QStringLiteral("TfrmBeliRangking"), QStringLiteral("frmBeliRangking"), true, true,
         {K::Item, K::Category, K::Operator, K::Supplier, K::Tax}, refresh},
        {QStringLiteral("TfrmBeliRangking_Retur"), QStringLiteral("frmBeliRangking_Retur"), true, false,
         {K::Item, K::Category, K::Operator, K::Supplier, K::Tax}, refresh},
        {QStringLiteral("TfrmJualRangking_Batal"), QStringLiteral("frmJualRangking_Batal"), false, false,
         {K::Item, K::Category, K::Customer, K::Operator, K::Supplier}, QStringLiteral("Refresh")},
    };
    return forms[int(kind)];
}

QList<RankingKind> rankingKinds()
{
    return {RankingKind::Sales, RankingKind::SalesReturns, RankingKind::Purchases, RankingKind::PurchaseReturns,
            RankingKind::Voids};
}

QString rankingGridName(RankingKey key)
{
    switch (key) {
    case RankingKey::Item: return QStringLiteral("MDBGrid1");
    case RankingKey::Category: return QStringLiteral("MDBGrid5");
    case RankingKey::Customer: return QStringLiteral("MDBGrid4");
    case RankingKey::Operator: return QStringLiteral("MDBGrid3");
    case RankingKey::Supplier: return QStringLiteral("MDBGrid2");
    case RankingKey::Tax: return QStringLiteral("MDBGrid6");
    }
    return {};
}

QList<RankingColumn> rankingColumns(RankingKind kind, RankingKey key)
{
    const bool purchases = rankingForm(kind).purchases;
    const bool voids = kind == RankingKind::Voids;
    // Keyed grids band their sums under "Jumlah"; the tax grid has one-line titles.
    const QString band = key == RankingKey::Tax ? QString() : QStringLiteral("Jumlah|");
    QList<RankingColumn> out;
    if (key == RankingKey::Item) {
        out << RankingColumn{QStringLiteral("kode"), QStringLiteral("Item|Kode")}
            << RankingColumn{QStringLiteral("namabarang"), QStringLiteral("Item|Nama Barang")};
        if (!voids)
            out << RankingColumn{QStringLiteral("non_cukai_ppn"), QStringLiteral("Pajak")};
    } else if (key == RankingKey::Tax) {
        out << RankingColumn{QStringLiteral("Pajak"), QStringLiteral("Pajak")};
    } else {
        out << RankingColumn{nameField(key), nameTitle(key)};
    }
    out << RankingColumn{QStringLiteral("jmltotal"), band + (voids ? QStringLiteral("Qty") : QStringLiteral("Total Qty")), true};
    if (purchases) {
        // The category grid's title has two blanks, as the window has always shown it.
        out << RankingColumn{QStringLiteral("belanja"),
                             band + (key == RankingKey::Category ? QStringLiteral("Total  Beli") : QStringLiteral("Total Beli")),
                             true}
            << RankingColumn{QStringLiteral("record"), band + QStringLiteral("Nota"), true};
        return out;
    }
    out << RankingColumn{QStringLiteral("belanja"), band + QStringLiteral("Total Jual"), true}
        << RankingColumn{QStringLiteral("laba"), band + QStringLiteral("Laba"), true}
        << RankingColumn{QStringLiteral("record"), band + QStringLiteral("Nota"), true}
        << RankingColumn{QStringLiteral("point"), band + QStringLiteral("Point"), true};
    return out;
}

BoundStatement rankingStatement(RankingKind kind, RankingKey key, PaymentType type, const Period &period,
                                const QString &orderField, bool descending)
{
    const RankingForm &form = rankingForm(kind);
    if (!form.keys.contains(key))
        throw std::invalid_argument("the form has no grid of this key");
    const schema::TableNames &n = schema::tableNames();
    const Tables t = tablesOf(kind);
    const bool purchases = form.purchases;

    QStringList select;
    select << (kind == RankingKind::Voids ? QStringLiteral("SUM(d.jumlahtotal) AS jmltotal")
                                          : QStringLiteral("SUM(d.total_jml_var) AS jmltotal"));
    select << (purchases ? QStringLiteral("SUM(d.hbeli2) AS belanja") : QStringLiteral("SUM(d.hjual2) AS belanja"));
    if (!purchases)
        select << QStringLiteral("SUM(d.laba) AS laba");
    // The line tables keep no counting column: every line counts one.
    select << (countsDocuments(kind, key) ? QStringLiteral("SUM(d.no_satu) AS record") : QStringLiteral("COUNT(*) AS record"));
    if (!purchases)
        select << QStringLiteral("SUM(d.point) AS point");
    const KeyColumns keyed = keyColumns(kind, key);
    select << keyed.select;

    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t.detail +
                  QStringLiteral(" d LEFT OUTER JOIN ") + t.header +
                  (purchases ? QStringLiteral(" j ON d.idbeli = j.idpembelian") : QStringLiteral(" j ON d.idjual = j.idpenjualan"));
    if (key == RankingKey::Customer)
        sql += QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G4_pembeli_1 + QStringLiteral(" p ON j.idpembeli = p.idpembeli");
    if (key == RankingKey::Operator)
        sql += QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G1_op + QStringLiteral(" o ON j.idoperator = o.idoperator");
    sql += QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G5_barang + QStringLiteral(" b ON b.idbarang = d.idbarang");
    if (key == RankingKey::Category)
        sql += QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G5_kategori + QStringLiteral(" k ON b.idkategori = k.idkategori");
    if (key == RankingKey::Supplier)
        sql += QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G3_supplier + QStringLiteral(" s ON b.idsupplierutama = s.idsupplier");

    Conditions where;
    const QString typeText = form.paymentFilter ? paymentTypeText(type) : QString();
    if (!typeText.isEmpty())
        where.add(purchases ? QStringLiteral("j.jenisbeli = ?") : QStringLiteral("j.jenisjual = ?"), {typeText});
    where.period(purchases ? QStringLiteral("j.tglbeli") : QStringLiteral("j.tgljual"), period);
    sql += QStringLiteral(" WHERE ") + where.where() + QStringLiteral(" GROUP BY ") + keyed.groupBy.join(QStringLiteral(", "));

    if (!orderField.isEmpty()) {
        const QList<RankingColumn> columns = rankingColumns(kind, key);
        const bool known = std::any_of(columns.cbegin(), columns.cend(),
                                       [&](const RankingColumn &c) { return c.field == orderField; });
        if (!known)
            throw std::invalid_argument("not a column of this grid");
        sql += QStringLiteral(" ORDER BY ") + orderField + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    return {sql, where.values()};
}

} // namespace analysis
