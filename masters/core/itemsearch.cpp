/*
 * Builds the SELECT statements behind the item lists, runs them under a row cap and presents the
 * rows to a grid. Each builder returns SQL text together with a value list bound by position, so
 * the helpers that append a condition append its value in the same step. The builders touch no
 * database; run() adds the limit, executes and collects the records, and the captions are derived
 * from its result. ItemRowsModel is independent of the searches: a caller hands it columns and
 * rows, and it looks cells up by field name.
 */
#include "masters/core/itemsearch.h"

#include "shell/core/dminventory.h"
#include "shell/core/money.h"

#include <QSqlQuery>
#include "schema/namekey.h"
#include "schema/textindex.h"
#include <cmath>

namespace itemsearch {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }

const QString SaleColumns =
    QStringLiteral("idbarang, namabarang, kode, hjual, satuan, hjualplga, hjualplgb, kemasan_qty_total");

// The chosen price is aliased to `hjual`, so a grid column bound to that field works for the sale
// and purchase lists alike. The searches pass `hbeli`, the initial purchase list `hpokok`.
QString purchaseColumns(const QString &priceColumn)
{
    return QStringLiteral("idbarang, namabarang, kode, %1 AS hjual, hjualplga, hjualplgb, kemasan_qty_total, "
                          "stokmin, tglakhirbeli, tglakhirjual")
        .arg(priceColumn);
}

// COALESCE keeps items whose `jenis` is null: a bare NULL <> 'Jasa' yields NULL, and WHERE would
// drop the row.
const QString NotService = QStringLiteral("COALESCE(jenis, '') <> 'Jasa'");

QString boxColumn(Box box) { return box == Box::Code ? QStringLiteral("kode") : QStringLiteral("namabarang"); }

QString warehouseSelect(WarehouseColumns columns)
{
    QString list = QStringLiteral("b.idbarang, b.namabarang, b.kode, b.hjual, ");
    if (columns == WarehouseColumns::Full)
        list += QStringLiteral("b.hjualplga, b.hjualplgb, ");
    list += QStringLiteral("b.suspend, k.namakategori, b.satuan");
    if (columns == WarehouseColumns::Full)
        list += QStringLiteral(", b.kemasan_qty_total");
    if (columns == WarehouseColumns::WithStock)
        list += QStringLiteral(", COALESCE(m.jumlah, 0) AS jumlah");
    // The text ends inside the last ON clause, so the caller can append either a further join
    // condition or a WHERE.
    return QStringLiteral("SELECT %1 FROM %2 b LEFT JOIN %3 k ON k.idkategori = b.idkategori "
                          "LEFT JOIN %4 m ON m.idbarang = b.idbarang")
        .arg(list, names().Tbl_G5_barang, names().Tbl_G5_kategori, names().Tbl_G6_mbarang_1);
}

// The warehouse lists under `condition` (bound by `values`). The stock window lists every
// item with its stock in the warehouse, 0 for one that never moved there (it has no stock row
// yet); the other searches list the items the warehouse holds.
Statement warehouseStatement(const Filters &f, const QString &condition, QVariantList values, const QString &tail = {})
{
    const bool everyItem = f.warehouseColumns == WarehouseColumns::WithStock;
    QString sql = warehouseSelect(f.warehouseColumns);
    // The warehouse test belongs to the join here, so an item without a stock row survives with
    // null stock columns. Its placeholder then precedes those of `condition`, which is why the id
    // is prepended to the values.
    if (everyItem) {
        sql += QStringLiteral(" AND m.idgudang = ? WHERE ") + condition;
        values.prepend(f.warehouseId);
    } else {
        // Tested in WHERE, the null `idgudang` of an unmatched join row fails, so the left join
        // acts as an inner one. The placeholder now comes last, and so does the value.
        sql += QStringLiteral(" WHERE ") + condition + QStringLiteral(" AND m.idgudang = ?");
        values << f.warehouseId;
    }
    // Further terms are joined with AND, so a `condition` with a top-level OR would need its own
    // parentheses.
    return Statement{sql + QStringLiteral(" AND COALESCE(b.jenis, '') <> 'Jasa'") + tail, values};
}

// The purchase conditions: consignment flag and, when asked, the supplier.
void purchaseFilter(const Filters &f, QString &where, QVariantList &values)
{
    where += QStringLiteral(" AND konsi = ?");
    values << int(f.konsi);
    // Both conditions start with AND, so `where` must already hold a complete condition when this
    // is called.
    if (f.perSupplier) {
        where += QStringLiteral(" AND idsupplierutama = ?");
        values << f.supplierId;
    }
}

// The "contains" condition on the box's column of the item row `alias` ("" or "b."): the
// bound LIKE decides; the trigram index, where there is one, only spares reading every item.
void containsCondition(const QString &alias, Box box, const QString &text, const Filters &f, QString &where,
                       QVariantList &values)
{
    // The condition is appended without a leading AND: `where` must be empty or end in "AND ". The
    // values follow the order of the placeholders: pattern, then the whole text if it holds a NUL,
    // then the index query.
    const QString column = boxColumn(box);
    const likepattern::Search search = likepattern::search(names().Tbl_G5_barang, column, text, f.backend, alias);
    where += search.condition;
    values << search.pattern;
    // SQLite's LIKE reads a pattern up to its first NUL character; the text as a whole is
    // still looked for, as literally as any other.
    if (text.contains(QChar(0))) {
        where += QStringLiteral(" AND INSTR(%1%2, ?) > 0").arg(alias, column);
        values << text;
    }
    // An empty query, from a missing index or a text the index cannot serve, leaves the LIKE
    // condition to work alone.
    const QString query = f.textIndex ? schema::itemTextQuery(column, text) : QString();
    if (query.isEmpty())
        return;
    // The alias matters in the warehouse statement, where both the item and the stock table have
    // an `idbarang`.
    const QString index = schema::itemTextIndexTable();
    where += QStringLiteral(" AND %1idbarang IN (SELECT rowid FROM %2 WHERE %2 MATCH ?)").arg(alias, index);
    values << query;
}

} // namespace

std::optional<Statement> searchStatement(int mode, Box box, const QString &text, const Filters &f)
{
    const QString column = boxColumn(box);
    QString where;
    QVariantList values;
    switch (mode) {
    case int(Mode::Sale):
        if (text.isEmpty())
            return std::nullopt;
        where = QStringLiteral("suspend = 0 AND ");
        containsCondition(QString(), box, text, f, where, values);
        return Statement{QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                             .arg(SaleColumns, names().Tbl_G5_barang, where, column),
                         values};
    case int(Mode::Purchase):
        if (text.isEmpty())
            return std::nullopt;
        where = QStringLiteral("suspend = 0 AND ");
        containsCondition(QString(), box, text, f, where, values);
        purchaseFilter(f, where, values);
        where += QStringLiteral(" AND ") + NotService;
        return Statement{QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                             .arg(purchaseColumns(QStringLiteral("hbeli")), names().Tbl_G5_barang, where, column),
                         values};
    // There is no check for empty text, so an empty box still runs this search. Suspended items
    // are not filtered out; `suspend` is among the selected columns instead.
    case int(Mode::Warehouse):
        containsCondition(QStringLiteral("b."), box, text, f, where, values);
        return warehouseStatement(f, where, values);
    default:
        return std::nullopt;
    }
}

Statement promoStatement(PromoList list)
{
    QString condition;
    switch (list) {
    case PromoList::Supplier: condition = QStringLiteral("promo_supplier = 1"); break;
    case PromoList::Item: condition = QStringLiteral("promo_item = 1"); break;
    // AND binds tighter than OR: without the parentheses, a suspended item with promo_item = 1
    // would be listed.
    case PromoList::Either: condition = QStringLiteral("(promo_supplier = 1 OR promo_item = 1)"); break;
    }
    return {QStringLiteral("SELECT %1 FROM %2 WHERE suspend = 0 AND %3").arg(SaleColumns, names().Tbl_G5_barang, condition),
            {}};
}

Statement stockLimitStatement(const Filters &f, bool belowLimitOnly)
{
    QString where = QStringLiteral("suspend = 0");
    // The comparison is strict: with `stokmin` 5, a stock of 4 is listed and a stock of 5 is not.
    if (belowLimitOnly)
        where += QStringLiteral(" AND kemasan_qty_total < stokmin");
    QVariantList values;
    purchaseFilter(f, where, values);
    where += QStringLiteral(" AND ") + NotService;
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY kode")
                .arg(purchaseColumns(QStringLiteral("hbeli")), names().Tbl_G5_barang, where),
            values};
}

Statement initialStatement(InitialList list, const Filters &f)
{
    switch (list) {
    case InitialList::Unsuspended:
        return {QStringLiteral("SELECT * FROM %1 WHERE suspend = 0").arg(names().Tbl_G5_barang), {}};
    case InitialList::All:
        return {QStringLiteral("SELECT * FROM %1").arg(names().Tbl_G5_barang), {}};
    case InitialList::Warehouse:
        return warehouseStatement(f, QStringLiteral("1 = 1"), {}, QStringLiteral(" ORDER BY b.kode"));
    case InitialList::Purchase: {
        // A neutral first condition, which gives purchaseFilter() something to append its AND to.
        QString where = QStringLiteral("1 = 1");
        QVariantList values;
        purchaseFilter(f, where, values);
        return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY namabarang")
                    .arg(purchaseColumns(QStringLiteral("hpokok")), names().Tbl_G5_barang, where),
                values};
    }
    }
    return {};
}

// LIMIT is appended to the end of the text, so a statement must not carry a LIMIT or a closing
// semicolon of its own.
Result run(TDMInventory &dm, const Statement &statement)
{
    Result result;
    QSqlQuery q = dm.exec(statement.sql + QStringLiteral(" LIMIT %1").arg(RowLimit + 1), statement.values);
    while (q.next()) {
        // With RowLimit 77 the query asks for 78 rows. Exactly 77 matches end the loop with `more`
        // false; a 78th sets it and is not stored.
        if (result.rows.size() == RowLimit) {
            result.more = true;
            break;
        }
        result.rows << q.record();
    }
    return result;
}

namespace {

QString moreNote(const Result &r)
{
    return r.more ? QStringLiteral(" (lebih dari %1 barang cocok, persempit pencarian)").arg(RowLimit) : QString();
}

} // namespace

QString countCaption(const Result &result)
{
    return QStringLiteral(" Data Barang :: ") + QString::number(result.rows.size()) + moreNote(result);
}

QString plainCaption(const Result &result) { return QStringLiteral("Data Barang") + moreNote(result); }

} // namespace itemsearch

// --- Grid model -----------------------------------------------------------------------------------

ItemRowsModel::ItemRowsModel(QObject *parent) : QAbstractTableModel(parent) {}

void ItemRowsModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void ItemRowsModel::setRows(const QList<QSqlRecord> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

// A table has no child rows, so a valid parent reports 0; columnCount() follows the same rule.
int ItemRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int ItemRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant ItemRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const QSqlRecord &r = m_rows.at(index.row());
    // A field the record lacks gives an invalid value, so its cell stays blank.
    const QVariant v = r.value(m_columns.at(index.column()).field);
    // Decided by the type the driver delivered, not by content: digits stored as text are not
    // right-aligned.
    const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
                        || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::UInt
                        || v.typeId() == QMetaType::ULongLong;
    switch (role) {
    case Qt::DisplayRole:
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            // Whole amounts show no decimals, others two: 1500.0 asks for 0 places, 12.5 for 2.
            // Only doubles are formatted; integers pass through unchanged.
            return Money::fromDouble(d).toDisplay(std::floor(d) == d ? 0 : 2);
        }
        return v;
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole:
        return number ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case Qt::ForegroundRole:
    // The style function runs for each cell and each of the two roles, so it should stay cheap. An
    // invalid colour becomes an empty value, which leaves the view's default.
    case Qt::BackgroundRole: {
        if (!m_style)
            return {};
        const auto [text, background] = m_style(r);
        const QColor c = role == Qt::ForegroundRole ? text : background;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

QVariant ItemRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).title;
    // Row headers and other roles fall back to Qt's default, which numbers sections from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}
