/*
 * Looks up, checks, stores and deletes serial-numbered units in Tbl_G5_barangtemp and builds the
 * statements for lists of units and serial items. serialsOf() turns typed text into the lists that
 * checkItem(), checkAll() and storeNewUnits() take; chosen units leave as Unit values through
 * pushUnits(). The flags statusjual, statusRB and statusRJ decide which units most functions see,
 * and the configured stock location links storing with two of the lists.
 */
#include "masters/core/serialunits.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/likepattern.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"

#include <algorithm>
#include <QSet>
#include <QSqlQuery>

namespace serial {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }

constexpr IntKey StockLocationKey{"Setting", "LokasiNoSeri", 2};

// A unit is in stock while both flags are 0. The checks, the store, the duplicate list and the
// purchase returns share this condition, so a change here shifts them all together.
const QString InStock = QStringLiteral("statusjual = 0 AND statusRB = 0");

QString unitColumns() { return QStringLiteral("nourut, idbarang, kode, namabarang, imeinoseri, hbeli, hjual"); }

Unit unitFrom(const RowReader &row)
{
    Unit u;
    u.nourut = row.int64(QStringLiteral("nourut"));
    u.idbarang = row.int64(QStringLiteral("idbarang"));
    u.kode = row.text(QStringLiteral("kode"));
    u.namabarang = row.text(QStringLiteral("namabarang"));
    u.imeinoseri = row.text(QStringLiteral("imeinoseri"));
    u.hbeli = row.money(QStringLiteral("hbeli"));
    u.hjual = row.money(QStringLiteral("hjual"));
    return u;
}

QList<Unit> unitsOfQuery(QSqlQuery q)
{
    QList<Unit> units;
    RowReader row(q);
    while (row.next())
        units << unitFrom(row);
    return units;
}

const QString ItemColumns = QStringLiteral("idbarang, namabarang, kode, hjual, noseri");

QString serialItemsWhere() { return QStringLiteral("suspend = 0 AND noseri = 1"); }

} // namespace

// Read from the settings on each call. storeNewUnits() writes it to new units while unitsOf() and
// unitsWithSerial() filter on it, so after a change of the setting, units stored under the earlier
// location drop out of those two lists.
int stockLocation() { return Settings().integer(StockLocationKey); }

// Order and repeats are kept. Trimming also removes the CR of CR LF line ends, so "A1\r\n\r\n A2 "
// gives "A1" and "A2".
QStringList serialsOf(const QString &text)
{
    QStringList serials;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString s = line.trimmed();
        if (!s.isEmpty())
            serials << s;
    }
    return serials;
}

// One query fetches the item's stock; the comparison is made in memory on the exact text. With A,
// B and C in stock and the list B, D: found is B, notFound is D, unchecked is A and C. A serial
// given twice is reported twice.
ItemCheck checkItem(TDMInventory &dm, qint64 idbarang, const QStringList &serials)
{
    const QList<Unit> stock = unitsOfQuery(dm.exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE idbarang = ? AND %3 ORDER BY nourut").arg(unitColumns(), names().Tbl_G5_barangtemp, InStock),
        {idbarang}));
    QSet<QString> inStock;
    for (const Unit &u : stock)
        inStock.insert(u.imeinoseri);
    ItemCheck c;
    QSet<QString> named;
    for (const QString &s : serials) {
        named.insert(s);
        (inStock.contains(s) ? c.found : c.notFound) << s;
    }
    for (const Unit &u : stock)
        if (!named.contains(u.imeinoseri))
            c.unchecked << u.imeinoseri;
    return c;
}

// Asks for one serial at a time across all items, so a serial held by two units brings both.
// Repeats in the list are skipped, in contrast to checkItem().
BulkCheck checkAll(TDMInventory &dm, const QStringList &serials)
{
    BulkCheck c;
    QSet<qint64> listed;
    QSet<QString> asked;
    for (const QString &s : serials) {
        if (asked.contains(s))
            continue;
        asked.insert(s);
        const QList<Unit> units = unitsOfQuery(dm.exec(
            QStringLiteral("SELECT %1 FROM %2 WHERE imeinoseri = ? AND %3 ORDER BY nourut").arg(unitColumns(), names().Tbl_G5_barangtemp, InStock),
            {s}));
        if (units.isEmpty())
            c.notFound << s;
        for (const Unit &u : units) {
            // Two spellings in the list may match the same row if the database compares text
            // loosely; the key keeps a unit from being listed twice.
            if (!listed.contains(u.nourut)) {
                listed.insert(u.nourut);
                c.units << u;
            }
        }
    }
    return c;
}

QString duplicateText(const QString &serial) { return QStringLiteral("No Seri - Imei %1 sudah ada").arg(serial); }

QString nothingToStoreText() { return QStringLiteral("Tidak ada No Seri - Imei yang disimpan"); }

// Code, name and prices come from `item`, supplier and category from the stored item row. The
// result carries the number of units stored, not a key: the list A, A, B gives 2.
SaveResult storeNewUnits(TDMInventory &dm, const Session &s, const ItemInfo &item, const QStringList &serials)
{
    const QString units = names().Tbl_G5_barangtemp;
    // An empty list stores nothing, and a notice of a save would say otherwise.
    if (std::none_of(serials.cbegin(), serials.cend(), [](const QString &serial) { return !serial.trimmed().isEmpty(); }))
        return SaveResult::refusal(nothingToStoreText(), QStringLiteral("mmoTidakDitemukan"));
    return runSave(core::DbContext(dm).withSession(s), rights::command::SerialUnits, [&]() -> SaveResult {
        QSqlQuery owner = dm.exec(QStringLiteral("SELECT idsupplierutama, idkategori FROM %1 WHERE idbarang = ?").arg(names().Tbl_G5_barang),
                                  {item.idbarang});
        RowReader itemRow(owner);
        if (!itemRow.next())
            return SaveResult::refusal(QStringLiteral("Data barang tidak ditemukan"));
        const int supplier = itemRow.integer(QStringLiteral("idsupplierutama"));
        const int category = itemRow.integer(QStringLiteral("idkategori"));
        // Taken once, so the whole batch shares one purchase date and time.
        const QDateTime now = seams::clock().now();
        const int location = stockLocation();
        QSet<QString> stored;
        for (const QString &serial : serials) {
            // A repeat within the list is passed over. Without this, the check below would find
            // the row just inserted and refuse the batch as a duplicate.
            if (stored.contains(serial))
                continue;
            // A serial is blocked by units in stock alone, so one whose earlier unit was sold can
            // be stored again. A refusal here may follow inserts for earlier serials and relies on
            // runSave()'s transaction to take them back.
            if (schema::exists(dm.db(), QStringLiteral("SELECT 1 FROM %1 WHERE imeinoseri = ? AND %2").arg(units, InStock), {serial}))
                return SaveResult::refusal(duplicateText(serial));
            RowWriter(dm, units)
                .set(QStringLiteral("kode"), item.kode)
                .set(QStringLiteral("namabarang"), item.namabarang)
                .set(QStringLiteral("nobeli"), QStringLiteral("new stok"))
                .set(QStringLiteral("imeinoseri"), serial)
                .set(QStringLiteral("garansi"), QStringLiteral("Garansi"))
                .set(QStringLiteral("lokasi"), QStringLiteral("MY TOKO"))
                .set(QStringLiteral("tglbeli"), now.date())
                .set(QStringLiteral("jambeli"), now.time())
                .set(QStringLiteral("hbeli"), item.buyPrice)
                .set(QStringLiteral("hjual"), item.sellPrice)
                .set(QStringLiteral("idbarang"), item.idbarang)
                .set(QStringLiteral("idsupplierutama"), supplier)
                .set(QStringLiteral("idkategori"), category)
                .set(QStringLiteral("idlokasi"), location)
                .set(QStringLiteral("statusjual"), false)
                .set(QStringLiteral("statusRB"), false)
                .set(QStringLiteral("statusRJ"), false)
                .set(QStringLiteral("cek"), false)
                .set(QStringLiteral("jmlnoseri"), 1)
                .insert();
            stored.insert(serial);
        }
        auditlog::record(dm, s, QString(),
                         QStringLiteral("INSERT INTO %1 idbarang=%2 (%3 noseri)").arg(units).arg(item.idbarang).arg(stored.size()));
        return SaveResult::saved(int(stored.size()));
    });
}

// Groups by serial alone, so units of different items with the same serial count together. Sums
// jmlnoseri, which storeNewUnits() sets to 1: two such units give 2 and are listed, a single one
// gives 1 and is not.
BoundStatement duplicateSerials()
{
    return {QStringLiteral("SELECT MIN(namabarang) AS namabarang, imeinoseri, SUM(jmlnoseri) AS jml FROM %1 WHERE %2 "
                           "GROUP BY imeinoseri HAVING SUM(jmlnoseri) > 1 ORDER BY jml DESC")
                .arg(names().Tbl_G5_barangtemp, InStock),
            {}};
}

BoundStatement unsoldWithSerial(const QString &serial)
{
    return {QStringLiteral("SELECT nourut, namabarang, imeinoseri, tglbeli, hbeli, hjual, newsecond, lokasi FROM %1 "
                           "WHERE statusjual = 0 AND imeinoseri = ? ORDER BY nourut")
                .arg(names().Tbl_G5_barangtemp),
            {serial}};
}

SaveResult deleteUnit(TDMInventory &dm, const Session &s, qint64 nourut)
{
    const QString units = names().Tbl_G5_barangtemp;
    return runSave(core::DbContext(dm).withSession(s), rights::command::SerialUnits, [&]() -> SaveResult {
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE nourut = ?").arg(units), {nourut});
        auditlog::record(dm, s, QString(), QStringLiteral("DELETE FROM %1 WHERE nourut=%2").arg(units).arg(nourut));
        return SaveResult::saved(nourut);
    });
}

QString deleteQuestion(const QString &serial)
{
    return QStringLiteral("dan yakin ingin menghapus data %1\r\npada tabel stok ??\r\nTekan Ya Untuk Melanjutkan").arg(serial);
}

QString deleteFailureText(const QString &error)
{
    return QStringLiteral("Data gagal dihapus !\r\nPesan kesalahan : \r\n") + error;
}

BoundStatement itemsContaining(Box box, const QString &text)
{
    // A column name cannot be bound as a value, so it is picked from two constants; the typed text
    // travels as a bound value.
    const QString column = box == Box::Kode ? QStringLiteral("kode") : QStringLiteral("namabarang");
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4 ORDER BY %5")
                .arg(ItemColumns, names().Tbl_G5_barang, serialItemsWhere(), likepattern::containsCondition(column), column),
            {likepattern::containsPattern(text)}};
}

BoundStatement serialItems(Mode mode)
{
    // Outside a sale the purchase price is delivered under the name hjual, so a reader finds the
    // price in the same column in both modes.
    const QString columns = mode == Mode::Sale ? ItemColumns : QStringLiteral("idbarang, namabarang, kode, hbeli AS hjual, noseri");
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY kode").arg(columns, names().Tbl_G5_barang, serialItemsWhere()), {}};
}

BoundStatement unitsOf(qint64 idbarang)
{
    return {QStringLiteral("SELECT * FROM %1 WHERE idbarang = ? AND %2 AND idlokasi = ? ORDER BY nourut")
                .arg(names().Tbl_G5_barangtemp, InStock),
            {idbarang, stockLocation()}};
}

BoundStatement unitsWithSerial(const QString &text)
{
    // The bound values must keep the order of the placeholders: the location first, then the
    // pattern.
    return {QStringLiteral("SELECT * FROM %1 WHERE idlokasi = ? AND statusjual = 0 AND %2 ORDER BY imeinoseri")
                .arg(names().Tbl_G5_barangtemp, likepattern::containsCondition(QStringLiteral("imeinoseri"))),
            {stockLocation(), likepattern::containsPattern(text)}};
}

BoundStatement itemOf(qint64 idbarang)
{
    return {QStringLiteral("SELECT %1 FROM %2 WHERE idbarang = ?").arg(ItemColumns, names().Tbl_G5_barang), {idbarang}};
}

// Looks at no status flag, so a sold unit is found as well. A missing key gives a default Unit,
// recognisable by nourut 0.
Unit unitByKey(TDMInventory &dm, qint64 nourut)
{
    const QList<Unit> units = unitsOfQuery(
        dm.exec(QStringLiteral("SELECT %1 FROM %2 WHERE nourut = ?").arg(unitColumns(), names().Tbl_G5_barangtemp), {nourut}));
    return units.isEmpty() ? Unit() : units.first();
}

namespace {

// A purchase return takes units still in stock; otherwise the unit must be sold and have statusRJ
// 0.
QString returnCondition(ReturnKind kind)
{
    return kind == ReturnKind::ReturBeli ? InStock : QStringLiteral("statusjual = 1 AND statusRJ = 0");
}

} // namespace

BoundStatement returnUnits(ReturnKind kind, ReturnBox box, const QString &text)
{
    const QString column = box == ReturnBox::Kode   ? QStringLiteral("kode")
                           : box == ReturnBox::Nama ? QStringLiteral("namabarang")
                                                    : QStringLiteral("imeinoseri");
    return {QStringLiteral("SELECT * FROM %1 WHERE %2 AND %3 ORDER BY %4")
                .arg(names().Tbl_G5_barangtemp, likepattern::containsCondition(column), returnCondition(kind), column),
            {likepattern::containsPattern(text)}};
}

BoundStatement returnUnitsBetween(ReturnKind kind, const QDate &from, const QDate &to)
{
    // Purchase returns are searched by purchase date, the others by sale date. Both ends of the
    // range are included.
    const QString column = kind == ReturnKind::ReturBeli ? QStringLiteral("tglbeli") : QStringLiteral("tgljual");
    return {QStringLiteral("SELECT * FROM %1 WHERE %2 AND %3 >= ? AND %3 <= ?")
                .arg(names().Tbl_G5_barangtemp, returnCondition(kind), column),
            {from, to}};
}

void pushUnits(UnitBasket &basket, const QList<Unit> &units)
{
    // Done once, before the first unit, so the new lines do not follow empty ones. It also happens
    // when `units` is empty.
    basket.removeBlankLines();
    for (const Unit &u : units)
        basket.addUnit(u);
}

} // namespace serial
