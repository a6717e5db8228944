/*
 * Describes the ranking windows for sales, purchases, their returns and voided sales, and builds
 * the statement behind each of their grids. A RankingKind picks the tables and the form, a
 * RankingKey picks the grid, and rankingStatement combines both: tablesOf gives the sources,
 * keyShape the way to the shown names, countsDocuments the meaning of the count. rankingColumns
 * describes the same result for the grid, so its field names have to equal the statement's result
 * names. Nothing is run here; the caller gets the text together with the values to bind.
 */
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
    // rankingStatement joins detail to header by idjual and idpenjualan for the sales, sales
    // return and void tables, and by idbeli and idpembelian for both purchase kinds. A further
    // pair of tables has to follow one of these two patterns.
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
    // A receipt of three lines adds 1 to the count of its customer or operator, through no_satu on
    // its first line, but one per line to the counts of its items.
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

// How a grid reaches its key. The lines are summed first per what a line names itself (its
// item, or its document's customer or operator), which is all the work over the lines; the
// names are joined to those few sums afterwards, and the grids of an item's category, main
// supplier and tax flag sum the items' sums once more. Joining the names to every line and
// grouping the lines by them took twice as long.
struct KeyShape {
    QString lineKey;        // what the lines are summed per
    QString joins;          // the names reached from the line key's sums (g.rankkey)
    QStringList select;     // the shown names: "expression AS name" or a plain column
    QStringList regroup;    // the key of the items' own grids; empty: one row per line key
};

KeyShape keyShape(RankingKind kind, RankingKey key)
{
    const schema::TableNames &n = schema::tableNames();
    // g is the subquery of sums in rankingStatement and rankkey its key column, so this join works
    // only outside that subquery. As an outer join it keeps the sums of an item whose record is
    // gone, with null names.
    const QString item = QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G5_barang + QStringLiteral(" b ON b.idbarang = g.rankkey");
    const QString byItem = QStringLiteral("d.idbarang");
    switch (key) {
    case RankingKey::Item:
        // The item grid of the voids has no tax column in rankingColumns, so the flag is not
        // selected for it.
        if (kind == RankingKind::Voids)
            return {byItem, item, {QStringLiteral("b.namabarang"), QStringLiteral("b.kode")}, {}};
        return {byItem, item, {QStringLiteral("b.namabarang"), QStringLiteral("b.kode"), QStringLiteral("b.non_cukai_ppn")}, {}};
    case RankingKey::Category:
        // Grouping by id and name keeps two categories of the same name apart. Items without a
        // category have null in both and fall together into one row.
        return {byItem,
                item + QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G5_kategori + QStringLiteral(" k ON b.idkategori = k.idkategori"),
                {QStringLiteral("k.namakategori")},
                {QStringLiteral("k.idkategori"), QStringLiteral("k.namakategori")}};
    case RankingKey::Supplier:
        return {byItem,
                item + QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G3_supplier +
                    QStringLiteral(" s ON b.idsupplierutama = s.idsupplier"),
                {QStringLiteral("s.nama AS namasupplier")},
                {QStringLiteral("s.idsupplier"), QStringLiteral("s.nama")}};
    case RankingKey::Customer:
        // The customer stands in the document's header, so the sums per line key are already the
        // grid's rows and no second grouping is needed. The operator below works the same way.
        return {QStringLiteral("j.idpembeli"),
                QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G4_pembeli_1 + QStringLiteral(" p ON g.rankkey = p.idpembeli"),
                {QStringLiteral("p.nama AS namaplg")},
                {}};
    case RankingKey::Operator:
        return {QStringLiteral("j.idoperator"),
                QStringLiteral(" LEFT OUTER JOIN ") + n.Tbl_G1_op + QStringLiteral(" o ON g.rankkey = o.idoperator"),
                {QStringLiteral("o.nama AS namaopr")},
                {}};
    case RankingKey::Tax:
        // The flag is shown under the name Pajak, which is the field rankingColumns gives this
        // grid.
        return {byItem, item, {QStringLiteral("b.non_cukai_ppn AS Pajak")}, {QStringLiteral("b.non_cukai_ppn")}};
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
    // These names have to match the aliases and columns that keyShape selects. Item and Tax give
    // an empty text because rankingColumns sets up their columns itself.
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
    // rankingStatement compares these texts with jenisbeli or jenisjual, so they are data and not
    // just display. The empty text of All stands for no condition.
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
    // The numeric value of the kind is the index into this table, so the entries have to stand in
    // the order of the enum. The purchase forms list no customer grid and the void form no tax
    // grid; rankingStatement refuses a key that its form does not list.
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
    // The numbers do not follow the order of the keys, so a grid's name cannot be worked out from
    // its key.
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
    // These fields are also the only ones rankingStatement accepts for sorting. The category grid
    // of the sales gets namakategori, jmltotal, belanja, laba, record and point; that of the
    // purchases ends with record and has no laba or point.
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
    const Tables t = tablesOf(kind);
    const bool purchases = form.purchases;

    // The sums, by their result names, and what each sums over the lines.
    QList<QPair<QString, QString>> sums;
    sums << qMakePair(QStringLiteral("jmltotal"),
                      kind == RankingKind::Voids ? QStringLiteral("SUM(d.jumlahtotal)") : QStringLiteral("SUM(d.total_jml_var)"));
    // belanja holds the purchase amount for purchases and the sales amount otherwise, so the grids
    // can use one field name for both.
    sums << qMakePair(QStringLiteral("belanja"), purchases ? QStringLiteral("SUM(d.hbeli2)") : QStringLiteral("SUM(d.hjual2)"));
    if (!purchases)
        sums << qMakePair(QStringLiteral("laba"), QStringLiteral("SUM(d.laba)"));
    // The line tables keep no counting column: every line counts one.
    sums << qMakePair(QStringLiteral("record"),
                      countsDocuments(kind, key) ? QStringLiteral("SUM(d.no_satu)") : QStringLiteral("COUNT(*)"));
    if (!purchases)
        sums << qMakePair(QStringLiteral("point"), QStringLiteral("SUM(d.point)"));
    const KeyShape shape = keyShape(kind, key);

    QStringList perLine{shape.lineKey + QStringLiteral(" AS rankkey")};
    QStringList select;
    // Each sum is taken per line key in the inner query. Grids without a regroup key pass it on;
    // the others add it up once more, which works because sums and counts are additive: two items
    // of one category with 5 and 7 pieces on 2 and 3 lines give 12 pieces and a record of 5.
    for (const auto &[name, sum] : std::as_const(sums)) {
        perLine << sum + QStringLiteral(" AS ") + name;
        select << (shape.regroup.isEmpty() ? QStringLiteral("g.%1 AS %1") : QStringLiteral("SUM(g.%1) AS %1")).arg(name);
    }
    select << shape.select;

    Conditions where;
    // On a form without a payment filter `type` has no effect, whatever the caller passes.
    const QString typeText = form.paymentFilter ? paymentTypeText(type) : QString();
    if (!typeText.isEmpty())
        where.add(purchases ? QStringLiteral("j.jenisbeli = ?") : QStringLiteral("j.jenisjual = ?"), {typeText});
    where.period(purchases ? QStringLiteral("j.tglbeli") : QStringLiteral("j.tgljual"), period);
    // The conditions stand inside the subquery because the date and payment type are gone once the
    // lines are summed. Text and values come from the same Conditions object, which keeps
    // placeholders and bound values in step.
    const QString lines = QStringLiteral("SELECT ") + perLine.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t.detail +
                          QStringLiteral(" d LEFT OUTER JOIN ") + t.header +
                          (purchases ? QStringLiteral(" j ON d.idbeli = j.idpembelian") : QStringLiteral(" j ON d.idjual = j.idpenjualan")) +
                          QStringLiteral(" WHERE ") + where.where() + QStringLiteral(" GROUP BY ") + shape.lineKey;
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + lines +
                  QStringLiteral(") g") + shape.joins;
    if (!shape.regroup.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + shape.regroup.join(QStringLiteral(", "));

    // Without an order field there is no ORDER BY, and the order of the rows is up to the
    // database.
    if (!orderField.isEmpty()) {
        // A column name cannot be bound, so orderField becomes part of the statement's text.
        // Comparing it with this grid's own fields keeps other text out and also refuses a field
        // the result lacks, such as laba in a purchase grid.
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
