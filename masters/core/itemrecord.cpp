/*
 * Loads and stores items with their price rows, promo text and label queue over the connection of
 * the inventory data module. Rows are mapped to structs by column name, whether they come as a
 * record or from a kept prepared statement. A save checks that code and name are free, then writes
 * the item first, because its tier rows and promo text need its id. In the price table, isi_satuan
 * = 1 marks the tier rows and larger values the variants; reading, deleting and rewriting tiers
 * all rely on that mark.
 */
#include "masters/core/itemrecord.h"

#include "masters/core/itemlist.h"

#include "schema/ddl.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/session.h"
#include "schema/sqlexec.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const schema::TableNames &names() { return schema::tableNames(); }

// The list of unit names comes with the database folder.
const QString &UnitNameTable = names().Tbl_G5_ezko_bremo;

// The board columns an opener may ask a new item to set.
const QStringList BoardFlagColumns = {QStringLiteral("tampil_resto"), QStringLiteral("tampil_bengkel"),
                                      QStringLiteral("tampil_salon")};

// A row is read by its columns' names, from a record in hand or from the current row of a
// kept statement, where the reader's layout found the columns once.
QVariant field(const QSqlRecord &r, const char *column) { return r.value(QLatin1String(column)); }
// Together with the overloads for QSqlRecord this lets the templates below take either kind of
// row; another row type needs its own field and hasField.
QVariant field(const RowReader &r, const char *column) { return r.valueOrNull(QString::fromLatin1(column)); }
bool hasField(const QSqlRecord &r, const char *column) { return r.contains(QLatin1String(column)); }
bool hasField(const RowReader &r, const char *column) { return r.has(QString::fromLatin1(column)); }

template <class Row>
Money money(const Row &r, const char *column) { return Money::fromVariant(field(r, column)); }

// A NULL or a text that is no number reads as 0, so callers cannot tell it from a stored 0.
template <class Row>
int integer(const Row &r, const char *column) { return field(r, column).toInt(); }

template <class Row>
double real(const Row &r, const char *column) { return field(r, column).toDouble(); }

// Any number other than 0 counts as set; NULL counts as not set.
template <class Row>
bool flag(const Row &r, const char *column) { return field(r, column).toInt() != 0; }

template <class Row>
QString str(const Row &r, const char *column) { return field(r, column).toString(); }

// The columns an item is read from, each with how its value is read: one list serves a
// record in hand and the rows of a kept statement, read where its layout found the columns.
struct ItemColumn {
    QString name;
    // A plain function pointer, an instance of readInto for one member, so an entry carries no
    // state beyond its name.
    void (*read)(Item &, const QVariant &);
};

// Writes one column value into the member given as template argument. The conversion follows from
// the member's declared type at compile time, so changing that type in Item changes the reading
// without an edit here.
template <auto Member>
void readInto(Item &i, const QVariant &v)
{
    using T = std::remove_reference_t<decltype(i.*Member)>;
    // The types are compared exactly, so bool and int take separate branches. The last branch
    // depends on T and therefore stops the build only when a member of an unlisted type is put in
    // the column list.
    if constexpr (std::is_same_v<T, QString>)
        i.*Member = v.toString();
    else if constexpr (std::is_same_v<T, bool>)
        i.*Member = v.toInt() != 0;
    else if constexpr (std::is_same_v<T, int>)
        i.*Member = v.toInt();
    else if constexpr (std::is_same_v<T, double>)
        i.*Member = v.toDouble();
    else if constexpr (std::is_same_v<T, Money>)
        i.*Member = Money::fromVariant(v);
    else if constexpr (std::is_same_v<T, QDate>)
        i.*Member = RowReader::dateOf(v);
    else
        static_assert(sizeof(T) == 0, "no reading for this member");
}

// Pairs a column name with the reader of its member; the two are matched by hand in the list, and
// nothing checks that they belong together.
template <auto Member>
ItemColumn column(const char *name)
{
    return {QString::fromLatin1(name), &readInto<Member>};
}

// A new item column that is to be read needs an entry here. Writing is listed separately in
// setItemColumns, so an entry here alone makes a column read but not stored.
const QList<ItemColumn> &itemColumns()
{
    // Built on the first call and shared by the later ones, so the names are converted once and
    // not for each row.
    static const QList<ItemColumn> columns = {
        column<&Item::idbarang>("idbarang"),
        column<&Item::kode>("kode"),
        column<&Item::namabarang>("namabarang"),
        column<&Item::kodeplu>("kodeplu"),
        column<&Item::satuan>("satuan"),
        column<&Item::jenis>("jenis"),
        column<&Item::non_cukai_ppn>("non_cukai_ppn"),
        column<&Item::tglinputbrg>("tglinputbrg"),
        column<&Item::stokmin>("stokmin"),
        column<&Item::hpokok>("hpokok"),
        column<&Item::hbeli>("hbeli"),
        column<&Item::hbelippn>("hbelippn"),
        column<&Item::hjual>("hjual"),
        column<&Item::hjual2>("hjual2"),
        column<&Item::hjualplga>("hjualplga"),
        column<&Item::hjualplgb>("hjualplgb"),
        column<&Item::diskonpromo>("diskonpromo"),
        column<&Item::diskonpromorp>("diskonpromorp"),
        column<&Item::ppnpct>("ppnpct"),
        column<&Item::ppnrp>("ppnrp"),
        column<&Item::idsupplierutama>("idsupplierutama"),
        column<&Item::idkategori>("idkategori"),
        column<&Item::iddivisi>("iddivisi"),
        column<&Item::iddepartemen>("iddepartemen"),
        column<&Item::idsubkategori>("idsubkategori"),
        column<&Item::suspend>("suspend"),
        column<&Item::konsi>("konsi"),
        column<&Item::pecah>("pecah"),
        column<&Item::pecahtidakaktif>("pecahtidakaktif"),
        column<&Item::pkp>("pkp"),
        column<&Item::noseri>("noseri"),
        column<&Item::variasi>("variasi"),
        column<&Item::tampil_resto>("tampil_resto"),
        column<&Item::tampil_bengkel>("tampil_bengkel"),
        column<&Item::tampil_salon>("tampil_salon"),
        column<&Item::promo_supplier>("promo_supplier"),
        column<&Item::promo_idsup>("promo_idsup"),
        column<&Item::promo_item>("promo_item"),
        column<&Item::id_online>("id_online"),
        column<&Item::kemasan_qty_total>("kemasan_qty_total"),
    };
    return columns;
}

// The item of the current row of a kept statement.
Item itemOf(const RowReader &row)
{
    // Members that have no entry in the list keep their default values.
    Item i;
    for (const ItemColumn &c : itemColumns())
        c.read(i, row.valueOrNull(c.name));
    return i;
}

// Expects an executed query standing before its first row, and reads it to the end. No rows give
// an empty list.
QList<PriceRow> priceRowsOf(QSqlQuery q)
{
    QList<PriceRow> rows;
    while (q.next())
        rows << PriceRow::fromRecord(q.record());
    return rows;
}

} // namespace

Item Item::fromRecord(const QSqlRecord &r)
{
    Item i;
    // A column missing from the record arrives as an invalid QVariant, which the text and number
    // readers turn into empty or 0. A query that selects fewer columns therefore raises no error.
    for (const ItemColumn &c : itemColumns())
        c.read(i, r.value(c.name));
    return i;
}

namespace {

// One mapping for records and for rows of the kept lookup statement. Columns read here without a
// hasField test must also stand in codeLookupColumns, or the lookup by code would lack them.
template <class Row>
PriceRow priceRowOf(const Row &r)
{
    PriceRow p;
    p.idhargajual = integer(r, "idhargajual");
    p.idbarang = integer(r, "idbarang");
    p.kode = str(r, "kode");
    p.namabarang = str(r, "namabarang");
    p.satuan = str(r, "satuan");
    p.isi_satuan = real(r, "isi_satuan");
    p.nourut = integer(r, "nourut");
    p.jumlah1 = integer(r, "jumlah1");
    p.jumlah2 = integer(r, "jumlah2");
    p.hargajual1 = money(r, "hargajual1");
    p.markup = real(r, "markup");
    p.point = integer(r, "point");
    p.nilaipoint = money(r, "nilaipoint");
    p.voucher = money(r, "voucher");
    p.hadiah = str(r, "hadiah");
    p.hbeli = money(r, "hbeli");
    p.hbelippn = money(r, "hbelippn");
    p.hpokok = money(r, "hpokok");
    p.hjual = money(r, "hjual");
    p.hjual2 = money(r, "hjual2");
    p.hjualplga = money(r, "hjualplga");
    p.hjualplgb = money(r, "hjualplgb");
    p.id_online = integer(r, "id_online");
    p.jenis = str(r, "jenis");
    p.promo_idsup = integer(r, "promo_idsup");
    p.suspend = flag(r, "suspend");
    p.noseri = flag(r, "noseri");
    p.garansi = str(r, "garansi");
    p.diskonpromo = real(r, "diskonpromo");
    p.diskonpromorp = money(r, "diskonpromorp");
    // This alias comes from the join in CodeLookup, which adds three item columns at once. One
    // test stands for all three, so a query that selects hargahemat must select the other two as
    // well. Rows read without the join keep the defaults.
    if (hasField(r, "hargahemat")) {
        p.hargahemat = money(r, "hargahemat");
        p.kemasan_qty_total = real(r, "kemasan_qty_total");
        p.promo_idsup2 = integer(r, "promo_idsup2");
    }
    return p;
}

} // namespace

PriceRow PriceRow::fromRecord(const QSqlRecord &r) { return priceRowOf(r); }

ItemRecord::ItemRecord() : m_dm(TDMInventory::instance()) {}

// --- Reading ----------------------------------------------------------------------------------

std::optional<Item> ItemRecord::item(int idbarang) const
{
    QSqlQuery q = m_dm->exec(QStringLiteral("SELECT * FROM %1 WHERE idbarang = ?").arg(names().Tbl_G5_barang),
                             {idbarang});
    if (!q.next())
        return std::nullopt;
    return Item::fromRecord(q.record());
}

std::optional<Item> ItemRecord::itemByCode(const QString &kode) const
{
    // Kept prepared with where its columns stand: the till and the forms look an item up by
    // its code again and again.
    const schema::Backend backend = m_dm->dialect().backend();
    // One text per backend, since the comparison of names differs between them. Being static, each
    // is put together once. The order SQLite, MariaDB must agree with the index chosen in the call
    // below.
    static const QString sql[] = {
        QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY idbarang")
            .arg(names().Tbl_G5_barang, schema::nameMatch(QStringLiteral("kode"), schema::Backend::SQLite)),
        QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY idbarang")
            .arg(names().Tbl_G5_barang, schema::nameMatch(QStringLiteral("kode"), schema::Backend::MariaDB)),
    };
    // The value goes through nameValue for the same backend whose nameMatch is in the text; the
    // two halves of the comparison have to agree.
    return core::DbContext(*m_dm).run(sql[backend == schema::Backend::SQLite ? 0 : 1], {schema::nameValue(kode, backend)}, [](QSqlQuery &q, RowReader::Layout &layout) -> std::optional<Item> {
        RowReader row(q, layout);
        // Only the first row is used. Through the ORDER BY, the item with the lowest id wins if
        // several match the code.
        if (!row.next())
            return std::nullopt;
        return itemOf(row);
    });
}

// Condition and order become part of the SQL text, so they must be fixed strings from the code;
// anything variable belongs in values, one for each question mark and in the same order. The order
// text may carry a LIMIT too, as bandRow does.
QList<PriceRow> ItemRecord::priceRowsWhere(const QString &condition, const QVariantList &values,
                                           const QString &order) const
{
    return priceRowsOf(m_dm->exec(
        QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(names().Tbl_G5_hjual, condition, order), values));
}

// Gives the tiers stored under exactly this code; rows of the same item with another code are left
// out. Equal tier numbers fall back to the order of writing.
QList<PriceRow> ItemRecord::tierRows(int idbarang, const QString &kode) const
{
    return priceRowsWhere(QStringLiteral("idbarang = ? AND isi_satuan = 1 AND kode = ?"), {idbarang, kode},
                          QStringLiteral("nourut, idhargajual"));
}

// The counterpart of tierRows: rows for packs of more than one piece, the dearest first, whatever
// their code.
QList<PriceRow> ItemRecord::variantRows(int idbarang) const
{
    return priceRowsWhere(QStringLiteral("idbarang = ? AND isi_satuan > 1"), {idbarang},
                          QStringLiteral("hargajual1 DESC, idhargajual"));
}

QList<PriceRow> ItemRecord::priceRows(int idbarang) const
{
    return priceRowsWhere(QStringLiteral("idbarang = ?"), {idbarang}, QStringLiteral("hargajual1 DESC, idhargajual"));
}

QString ItemRecord::promoText(int idbarang) const
{
    return m_dm
        ->scalar(QStringLiteral("SELECT ketpromo FROM %1 WHERE idbarang = ?").arg(names().Tbl_G5_barangpromo),
                 {idbarang})
        .toString();
}

// The column name goes into the SQL text, so it must come from the code and not from input; only
// the value is bound.
bool ItemRecord::takenAsKey(const QString &column, const QString &value, int ownId) const
{
    QList<int> ids;
    QSqlQuery q = m_dm->exec(QStringLiteral("SELECT idbarang FROM %1 WHERE %2")
                                 .arg(names().Tbl_G5_barang, schema::nameMatch(column, m_dm->dialect().backend())),
                             {schema::nameValue(value, m_dm->dialect().backend())});
    RowReader row(q);
    while (row.next())
        ids << row.integer(QStringLiteral("idbarang"));
    // A match on the item itself means not taken, even if other items match too. With matches 7
    // and 9, item 7 may keep its code, while a new item with id 0 is refused.
    return !ids.isEmpty() && !ids.contains(ownId);
}

bool ItemRecord::codeTaken(const QString &kode, int ownId) const
{
    return takenAsKey(QStringLiteral("kode"), kode, ownId);
}

bool ItemRecord::nameTaken(const QString &namabarang, int ownId) const
{
    return takenAsKey(QStringLiteral("namabarang"), namabarang, ownId);
}

std::optional<ItemTaken> ItemRecord::taken(const QString &kode, const QString &namabarang, int ownId) const
{
    // The code is tested before the name, so when both are taken the user hears about the code.
    if (codeTaken(kode, ownId))
        return ItemTaken::Code;
    if (nameTaken(namabarang, ownId))
        return ItemTaken::Name;
    return std::nullopt;
}

// Translates a unique key into the same answer taken() gives, so both ways of finding a duplicate
// end in one message. Other keys yield nothing and are left to the caller.
std::optional<ItemTaken> ItemRecord::takenBy(const schema::UniqueKey &key)
{
    if (key.is(names().Tbl_G5_barang, {QStringLiteral("kode")}))
        return ItemTaken::Code;
    if (key.is(names().Tbl_G5_barang, {QStringLiteral("namabarang")}))
        return ItemTaken::Name;
    return std::nullopt;
}

QString itemTakenMessage(ItemTaken taken)
{
    return taken == ItemTaken::Code ? QStringLiteral("Kode Barang sudah ada") : QStringLiteral("Nama Barang sudah ada");
}

// Adds the input to focus. The names are the ones the checks in itempricing::checkEntry use for an
// empty code or name.
SaveResult itemTakenRefusal(ItemTaken taken)
{
    return SaveResult::taken(itemTakenMessage(taken),
                             taken == ItemTaken::Code ? QStringLiteral("edtKode") : QStringLiteral("edtNama"));
}

// Stricter than codeTaken: it also searches the price rows, and one hit at another item is enough
// even if the item itself carries the code. The item's own rows are excluded in the SQL.
bool ItemRecord::priceCodeTakenByOther(const QString &kode, int ownId) const
{
    for (const QString &table : {names().Tbl_G5_barang, names().Tbl_G5_hjual}) {
        const schema::Backend backend = m_dm->dialect().backend();
        if (schema::exists(m_dm->db(),
                           QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND idbarang <> ?")
                               .arg(table, schema::nameMatch(QStringLiteral("kode"), backend)),
                           {schema::nameValue(kode, backend), ownId}))
            return true;
    }
    return false;
}

// --- Lookups ------------------------------------------------------------------------------------

namespace {

// The code lookup of the till runs once per scan: its statement is prepared once per
// connection and kept with the connection's driver (so it ends with the connection), with
// where its columns stand.
const QStringList &codeLookupColumns()
{
    // Must cover each column priceRowOf reads unconditionally. The names are listed one by one
    // because the constructor of CodeLookup puts the table alias before each.
    static const QStringList columns = {
        QStringLiteral("idhargajual"), QStringLiteral("idbarang"),  QStringLiteral("kode"),
        QStringLiteral("namabarang"),  QStringLiteral("satuan"),    QStringLiteral("isi_satuan"),
        QStringLiteral("nourut"),      QStringLiteral("jumlah1"),   QStringLiteral("jumlah2"),
        QStringLiteral("hargajual1"),  QStringLiteral("markup"),    QStringLiteral("point"),
        QStringLiteral("nilaipoint"),  QStringLiteral("voucher"),   QStringLiteral("hadiah"),
        QStringLiteral("hbeli"),       QStringLiteral("hbelippn"),  QStringLiteral("hpokok"),
        QStringLiteral("hjual"),       QStringLiteral("hjual2"),    QStringLiteral("hjualplga"),
        QStringLiteral("hjualplgb"),   QStringLiteral("id_online"), QStringLiteral("jenis"),
        QStringLiteral("promo_idsup"), QStringLiteral("suspend"),   QStringLiteral("noseri"),
        QStringLiteral("garansi"),     QStringLiteral("diskonpromo"), QStringLiteral("diskonpromorp"),
    };
    return columns;
}

// Without the Q_OBJECT macro findChild cannot search for this class by type, so the object is
// recognised by its name alone.
class CodeLookup : public QObject {
public:
    CodeLookup(const QSqlDatabase &db, QObject *driver) : QObject(driver), query(db)
    {
        // Has to be the same text priceRowsByCode searches for. No other child of the driver may
        // use it, because the object found is cast to CodeLookup unchecked.
        setObjectName(QStringLiteral("priceRowsByCode"));
        // Set before prepare so that it applies to the statement; the rows are read once from
        // first to last.
        query.setForwardOnly(true);
        QString list;
        // Each name ends with a comma and a space, so the list runs straight into the item columns
        // that follow it in the SELECT.
        for (const QString &c : codeLookupColumns())
            list += QStringLiteral("h.") + c + QStringLiteral(", ");
        schema::countSent(db.driver(), schema::Sent::Prepare);
        // The LEFT JOIN keeps price rows whose item is gone; their three item columns are NULL.
        // The aliases are needed because hjual2 and promo_idsup are selected from the price table
        // as well, and a reading by name could not tell the two apart.
        prepared = query.prepare(QStringLiteral("SELECT %1b.hjual2 AS hargahemat, b.kemasan_qty_total, "
                                                "b.promo_idsup AS promo_idsup2 FROM %2 h LEFT JOIN %3 b "
                                                "ON b.idbarang = h.idbarang WHERE %4 ORDER BY h.nourut, "
                                                "h.idhargajual")
                                     .arg(list, names().Tbl_G5_hjual, names().Tbl_G5_barang,
                                          schema::nameMatch(QStringLiteral("h.kode"), schema::backendOf(db))));
    }
    QSqlQuery query;
    // Belongs to this one statement and is discarded with it; a layout from another query would
    // point at the wrong columns.
    RowReader::Layout layout;
    // Stays false when preparing fails. The lookup then skips the run and takes the error path,
    // where the object is deleted.
    bool prepared = false;
};

QList<PriceRow> readPriceRows(QSqlQuery &q, RowReader::Layout &layout)
{
    QList<PriceRow> rows;
    RowReader row(q, layout);
    while (row.next())
        rows.append(priceRowOf(row));
    // The statement stays prepared but holds no read lock between scans.
    q.finish();
    return rows;
}

} // namespace

// Finds the kept statement on the driver or creates it, binds the code and reads the rows. A code
// without rows gives an empty list; failures are thrown.
QList<PriceRow> ItemRecord::priceRowsByCode(const QString &kode) const
{
    // The loop has no condition of its own: it ends by a return or a throw, and a second round
    // happens only after a successful reconnect.
    for (int attempt = 1;; ++attempt) {
        // Fetched anew in each round, so that the second one works with the reopened connection
        // and its driver.
        const QSqlDatabase db = m_dm->db();
        if (!db.isOpen() && !m_dm->reconnect())
            throw schema::DbError(QStringLiteral("Database tidak terbuka"), QString(), schema::DbError::NotOpen);
        QSqlDriver *driver = db.driver();
        // A direct child is enough, since the constructor makes the driver its parent.
        auto *lookup = static_cast<CodeLookup *>(
            driver->findChild<QObject *>(QStringLiteral("priceRowsByCode"), Qt::FindDirectChildrenOnly));
        if (!lookup)
            lookup = new CodeLookup(db, driver);
        QSqlQuery &q = lookup->query;
        if (lookup->prepared) {
            // Position 0 is the only placeholder of the statement.
            q.bindValue(0, schema::nameValue(kode, m_dm->dialect().backend()));
            schema::countSent(driver, schema::Sent::Run);
            if (q.exec())
                return readPriceRows(q, lookup->layout);
        }
        // A statement that failed is prepared afresh next time; one whose connection the
        // server dropped runs once more on the reopened connection (no transaction holds
        // the lookup).
        const schema::DbError error = schema::DbError::from(q.lastError());
        // The error was copied out before this line because q refers into the object deleted here.
        delete lookup;
        // The order of the tests matters: reconnect comes last, so it is tried only on the first
        // round, for a lost connection and outside a transaction. Inside a transaction the earlier
        // statements went with the connection, and running this one alone on a new one would hide
        // that.
        if (attempt > 1 || !error.isConnectionLost() || m_dm->inTransaction() || !m_dm->reconnect())
            throw error;
    }
}

// Counts units, not rows: four tiers of one code in the same unit count as 1. Rows whose unit is
// NULL are not counted.
int ItemRecord::unitCountByCode(const QString &kode) const
{
    return m_dm
        ->scalar(QStringLiteral("SELECT count(DISTINCT satuan) FROM %1 WHERE kode = ?").arg(names().Tbl_G5_hjual),
                 {kode})
        .toInt();
}

// Finds the tier that applies to a quantity. Both ends of a range belong to it: with 0 to 10 and
// 11 to 20, a quantity of 10 takes the first row, 11 the second, and 21 gives none. Should ranges
// overlap, the lowest tier number wins.
std::optional<PriceRow> ItemRecord::bandRow(int idbarang, const QString &kode, const QString &satuan,
                                            double quantity) const
{
    const QList<PriceRow> rows = priceRowsWhere(
        QStringLiteral("kode = ? AND idbarang = ? AND satuan = ? AND jumlah1 <= ? AND jumlah2 >= ?"),
        {kode, idbarang, satuan, quantity, quantity}, QStringLiteral("nourut, idhargajual LIMIT 1"));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// The code matters only for the Tiers view; the other views ignore it.
QList<QSqlRecord> ItemRecord::pickerRows(int idbarang, PickerView view, const QString &kode) const
{
    const QString table = names().Tbl_G5_hjual;
    // One row per code (name): the first written, so the grouping is the same on both backends.
    const auto firstPer = [&](const QString &column) {
        // Of rows 5 and 6 with code A and 9 with code B, it returns 5 and 9, each as a complete
        // row.
        return QStringLiteral("SELECT * FROM %1 WHERE idhargajual IN (SELECT min(idhargajual) FROM %1 "
                              "WHERE idbarang = ? GROUP BY %2) ORDER BY %2")
            .arg(table, column);
    };
    switch (view) {
    case PickerView::GroupByCode:
        return schema::records(m_dm->exec(firstPer(QStringLiteral("kode")), {idbarang}));
    case PickerView::GroupByName:
        return schema::records(m_dm->exec(firstPer(QStringLiteral("namabarang")), {idbarang}));
    case PickerView::All:
        return schema::records(m_dm->exec(
            QStringLiteral("SELECT * FROM %1 WHERE idbarang = ? ORDER BY kode, idhargajual").arg(table), {idbarang}));
    case PickerView::Tiers:
        return schema::records(m_dm->exec(
            QStringLiteral("SELECT * FROM %1 WHERE idbarang = ? AND kode = ? ORDER BY idhargajual").arg(table),
            {idbarang, kode}));
    }
    // Reached only for a view without a case above; it gives an empty list and no error.
    return {};
}

// The unit names are the rows with idbarang 0. The filter stands in the inner query only, which is
// enough because the outer one picks rows by their key. A name that occurs several times appears
// once, with its lowest id.
QList<PriceRow> ItemRecord::unitNames() const
{
    return priceRowsOf(m_dm->exec(QStringLiteral("SELECT * FROM %1 WHERE idhargajual IN (SELECT min(idhargajual) "
                                                 "FROM %1 WHERE idbarang = 0 GROUP BY satuan) ORDER BY satuan")
                                      .arg(UnitNameTable)));
}

// --- Choices of the item dialog ----------------------------------------------------------------

QList<QSqlRecord> ItemRecord::lookupRows(ItemLookup lookup) const
{
    QString sql;
    // In each of the four queries the key comes first and the name second, and the rows are sorted
    // by that name. A new lookup should keep to this.
    switch (lookup) {
    case ItemLookup::Suppliers:
        sql = QStringLiteral("SELECT idsupplier, nama, kode FROM %1 ORDER BY nama").arg(names().Tbl_G3_supplier);
        break;
    case ItemLookup::Categories:
        sql = QStringLiteral("SELECT idkategori, namakategori, kdkat FROM %1 ORDER BY namakategori")
                  .arg(names().Tbl_G5_kategori);
        break;
    case ItemLookup::Divisions:
        sql = QStringLiteral("SELECT iddivisi, namadivisi FROM %1 ORDER BY namadivisi").arg(names().Tbl_G5_divisi);
        break;
    case ItemLookup::Departments:
        sql = QStringLiteral("SELECT iddepartemen, namadepartemen FROM %1 ORDER BY namadepartemen")
                  .arg(names().Tbl_G5_departemen);
        break;
    }
    return schema::records(m_dm->exec(sql));
}

// With all set, idkategori is ignored and the sub-categories of all categories are returned.
QList<QSqlRecord> ItemRecord::subCategoryRows(int idkategori, bool all) const
{
    const QString select = QStringLiteral("SELECT idsubkategori, namasubkategori, kdsub, idkategori FROM %1")
                               .arg(names().Tbl_G5_subkategori);
    if (all)
        return schema::records(m_dm->exec(select + QStringLiteral(" ORDER BY namasubkategori")));
    return schema::records(m_dm->exec(select + QStringLiteral(" WHERE idkategori = ? ORDER BY namasubkategori"), {idkategori}));
}

// --- Writing ------------------------------------------------------------------------------------

// The price columns an item and its price rows share.
template <class Row>
static RowWriter &setPriceColumns(RowWriter &w, const Row &r)
{
    // Compiled for both Item and PriceRow, so these seven members must have the same names in
    // both. A price column added here is written to both tables and has to exist in each.
    return w.set("hbeli", r.hbeli)
        .set("hbelippn", r.hbelippn)
        .set("hpokok", r.hpokok)
        .set("hjual", r.hjual)
        .set("hjual2", r.hjual2)
        .set("hjualplga", r.hjualplga)
        .set("hjualplgb", r.hjualplgb);
}

// The columns an item's insert and its edit both write.
static RowWriter &setItemColumns(RowWriter &w, const Item &i)
{
    // Leaves out the input date, the suspend flag and the online id, which the callers add where
    // they apply. Columns read into Item but set by none of them, such as noseri or variasi, keep
    // their stored value on an edit.
    return setPriceColumns(w, i)
        .set("kode", i.kode)
        .set("namabarang", i.namabarang)
        .set("satuan", i.satuan)
        .set("jenis", i.jenis)
        .set("kodeplu", i.kodeplu)
        .set("non_cukai_ppn", i.non_cukai_ppn)
        .set("stokmin", i.stokmin)
        .set("ppnrp", i.ppnrp)
        .set("diskonpromorp", i.diskonpromorp)
        .set("diskonpromo", i.diskonpromo)
        .set("ppnpct", i.ppnpct)
        .set("idsupplierutama", i.idsupplierutama)
        .set("idkategori", i.idkategori)
        .set("iddivisi", i.iddivisi)
        .set("iddepartemen", i.iddepartemen)
        .set("idsubkategori", i.idsubkategori)
        .set("konsi", i.konsi)
        .set("pecah", i.pecah)
        .set("pecahtidakaktif", i.pecahtidakaktif)
        .set("pkp", i.pkp);
}

int ItemRecord::insertItem(const Item &i, const QString &extraFlagColumn, bool extraFlagValue) const
{
    RowWriter w(*m_dm, names().Tbl_G5_barang);
    // The input date and the suspend flag are written on insert only, so a later edit cannot
    // change them. The online id is not written for a new item.
    setItemColumns(w, i).set("tglinputbrg", i.tglinputbrg).set("suspend", i.suspend);
    // The opener names the column; only the board flags may be named, never free text.
    QString flagColumn = extraFlagColumn.trimmed();
    // Accepts a name with a leading comma, blanks or capitals: ", Tampil_Resto " becomes
    // "tampil_resto".
    if (flagColumn.startsWith(QLatin1Char(',')))
        flagColumn = flagColumn.mid(1).trimmed();
    flagColumn = flagColumn.toLower();
    // An empty or unlisted name is passed over without an error, and the item is stored without
    // the flag.
    if (BoardFlagColumns.contains(flagColumn))
        w.set(flagColumn, extraFlagValue);
    // The new key, which write() needs before it can store the tier rows.
    return int(w.insert());
}

void ItemRecord::updateItem(const Item &i) const
{
    RowWriter w(*m_dm, names().Tbl_G5_barang);
    // Nothing is sent until update, the last call of the chain, which limits the change to this
    // one item.
    setItemColumns(w, i).set("id_online", i.id_online).update("idbarang", i.idbarang);
}

// Stores one price row and returns its key. Columns not named here, such as garansi, noseri or
// suspend, get the table's defaults even if the PriceRow holds a value for them.
int ItemRecord::insertPriceRow(const PriceRow &p, bool withOnlineId) const
{
    RowWriter w(*m_dm, names().Tbl_G5_hjual);
    w.set("idbarang", p.idbarang)
        .set("kode", p.kode)
        .set("namabarang", p.namabarang)
        .set("satuan", p.satuan)
        .set("isi_satuan", p.isi_satuan)
        .set("nourut", p.nourut)
        .set("jumlah1", p.jumlah1)
        .set("jumlah2", p.jumlah2)
        .set("hargajual1", p.hargajual1)
        .set("markup", p.markup)
        .set("point", p.point)
        .set("nilaipoint", p.nilaipoint)
        .set("voucher", p.voucher)
        .set("hadiah", p.hadiah);
    setPriceColumns(w, p);
    // NULL and 0 are kept apart: without an online id the column is NULL, whatever the struct
    // holds.
    if (withOnlineId)
        w.set("id_online", p.id_online);
    else
        w.setNull("id_online");
    // An empty jenis is stored as NULL. Tier rows take this branch, since insertTierRows does not
    // set it.
    if (p.jenis.isEmpty())
        w.setNull("jenis");
    else
        w.set("jenis", p.jenis);
    return int(w.insert());
}

// Stores the tiers of an item that already has its id. Each row repeats the item's code, name,
// unit and prices, so a change to any of these requires the rows to be written again.
void ItemRecord::insertTierRows(const Item &i, const QList<itempricing::TierRow> &rows, int firstOnlineId,
                                std::optional<int> otherOnlineId) const
{
    for (const itempricing::TierRow &t : rows) {
        PriceRow p;
        p.idbarang = i.idbarang;
        p.kode = i.kode;
        p.namabarang = i.namabarang;
        p.satuan = i.satuan;
        // Marks the row as a tier; without it, tierRows and deleteTierRows would not find the row.
        p.isi_satuan = 1;
        p.nourut = t.nourut;
        p.jumlah1 = t.jumlah1;
        p.jumlah2 = t.jumlah2;
        p.hargajual1 = t.price;
        p.markup = t.markup;
        p.point = t.point;
        p.nilaipoint = t.pointValue;
        p.voucher = t.voucher;
        p.hadiah = t.gift;
        p.hbeli = i.hbeli;
        p.hbelippn = i.hbelippn;
        p.hpokok = i.hpokok;
        p.hjual = i.hjual;
        p.hjual2 = i.hjual2;
        p.hjualplga = i.hjualplga;
        p.hjualplgb = i.hjualplgb;
        // An online id of 5 and three tiers give 5, NULL, NULL when no other id is passed, and 5,
        // 5, 5 when 5 is passed for the others. The 0 is only a filler, as the call below then
        // writes NULL.
        p.id_online = t.nourut == 1 ? firstOnlineId : otherOnlineId.value_or(0);
        insertPriceRow(p, t.nourut == 1 || otherOnlineId.has_value());
    }
}

// Unlike tierRows it does not look at the code, so the tiers are also found when the edit has just
// changed the item's code. Variants, with isi_satuan above 1, stay.
void ItemRecord::deleteTierRows(int idbarang) const
{
    m_dm->exec(QStringLiteral("DELETE FROM %1 WHERE idbarang = ? AND isi_satuan = 1").arg(names().Tbl_G5_hjual),
               {idbarang});
}

// Deleting first leaves a single promo row per item. An empty text still writes a row, with an
// empty value.
void ItemRecord::replacePromo(int idbarang, const QString &text) const
{
    m_dm->exec(QStringLiteral("DELETE FROM %1 WHERE idbarang = ?").arg(names().Tbl_G5_barangpromo), {idbarang});
    RowWriter(*m_dm, names().Tbl_G5_barangpromo).set("idbarang", idbarang).set("ketpromo", text).insert();
}

// Adds a row each time and does not replace earlier ones of the same item. One day serves as both
// the input date and the purchase date.
void ItemRecord::queueLabel(int idbarang, Money oldPrice, Money newPrice, int operatorId, const QDate &day) const
{
    RowWriter(*m_dm, names().Tbl_G5_barangcetak)
        .set("idbarang", idbarang)
        .set("hargalama", oldPrice)
        .set("hargabaru", newPrice)
        .set("tglinput", day)
        .set("idoperator", operatorId)
        .set("tglbeli", day)
        .insert();
}

// Stores a new item or rewrites an existing one and returns its id. It does not check whether code
// or name are free; save() does that before calling it.
int ItemRecord::write(const ItemSave &s) const
{
    // A copy, because a new item receives its id here. The local name hides the member function
    // item(), which is why the test below calls it through this.
    Item item = s.item;
    // An id of 0 stands for a new item. Its tiers, apart from the first, get no online id, and no
    // promo row is written for an empty text.
    if (item.idbarang == 0) {
        item.idbarang = insertItem(item, s.extraFlagColumn, s.extraFlagValue);
        insertTierRows(item, s.tiers, s.onlineId, std::nullopt);
        if (!s.promo.isEmpty())
            replacePromo(item.idbarang, s.promo);
        return item.idbarang;
    }
    // Another workstation may have deleted the item meanwhile: its rows are not rewritten.
    if (!this->item(item.idbarang))
        throw schema::DbError(QStringLiteral("Barang tidak ditemukan"));
    updateItem(item);
    // The old tiers must go before the new ones are inserted, as the delete would otherwise remove
    // both. Rewriting all of them also drops tiers that no longer have a price.
    deleteTierRows(item.idbarang);
    insertTierRows(item, s.tiers, s.onlineId, s.onlineId);
    // Called for an empty text too, so that clearing the promo in an edit takes effect.
    replacePromo(item.idbarang, s.promo);
    // A label is queued only for a changed selling price, compared with the old price the caller
    // passed in, not with the stored one.
    if (item.hjual != s.oldPrice)
        queueLabel(item.idbarang, s.oldPrice, item.hjual, s.operatorId, s.day);
    return item.idbarang;
}

// Runs the checks and the write under the item-save right. A duplicate comes back as a refusal
// with its message and input, not as an exception from here.
SaveResult ItemRecord::save(const Session &session, const ItemSave &s) const
{
    ItemSave own = s;
    // An operator set by the caller is kept; 0 means the one of the session.
    if (own.operatorId == 0)
        own.operatorId = session.operatorId;
    return runSave(
        core::DbContext(*m_dm).withSession(session), rights::command::ItemSave,
        [&] {
            // Passing the item's own id keeps an edit from colliding with itself; a new item
            // passes 0.
            if (const std::optional<ItemTaken> t = taken(own.item.kode, own.item.namabarang, own.item.idbarang))
                return itemTakenRefusal(*t);
            return SaveResult::saved(write(own));
        },
        [](const schema::UniqueKey &key) -> std::optional<SaveResult> {
            // Covers a code or name stored by another workstation between the check and the write:
            // the key the database refuses leads to the same message as the check.
            if (const std::optional<ItemTaken> t = takenBy(key))
                return itemTakenRefusal(*t);
            return std::nullopt;
        });
}

SaveResult ItemRecord::deleteItem(const Session &session, int idbarang) const
{
    return itemlist::remove(*m_dm, session, idbarang);
}
