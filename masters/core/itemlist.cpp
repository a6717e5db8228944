/*
 * Builds the SQL behind the item grid and the group grid beside it, and also deletes an item and
 * reads its stock. Most item lists are one shared SELECT from itemSelect() with a condition added
 * by where(), so they return the same columns in the same order. Conditions are put together from
 * fixed text chosen by enum, with `b` for the item, `k` for its category and `h` for a price row.
 * Values travel separately in the BoundStatement, whose placeholders must match them in number and
 * order.
 */
#include "masters/core/itemlist.h"

#include "shell/core/dminventory.h"
#include "shell/core/likepattern.h"
#include "shell/core/lookups.h"
#include "shell/core/rights.h"
#include "shell/core/savepath.h"
#include "shell/core/rowreader.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

namespace itemlist {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }

// What the grid, its popup and its actions read of an item, idbarang and kode first (the
// delete names the row by them). A list of every column of 50,000 items costs the window
// three times as much to hold, for columns nothing reads; the dialogs read the item afresh.
const QString ItemColumns = QStringLiteral(
    "b.idbarang, b.kode, b.namabarang, b.hpokok, b.hbeli, b.hjual, b.hjualplga, b.hjualplgb, b.non_cukai_ppn, "
    "b.kemasan_qty_total, b.noseri, b.jenis, b.suspend, b.konsi, b.satuan, b.idkategori, b.idsupplierutama, "
    "k.namakategori");

// Every list of the grid.
QString itemSelect()
{
    // The left join keeps items without a category; their namakategori is null.
    return QStringLiteral("SELECT %1 FROM %2 b LEFT JOIN %3 k ON k.idkategori = b.idkategori")
        .arg(ItemColumns, names().Tbl_G5_barang, names().Tbl_G5_kategori);
}

// An item that has a price row meeting `condition` (columns of the price row as h.x). The
// tier groupings list one row per item, so that the row's first column stays the item.
QString hasPriceRow(const QString &condition)
{
    // The condition is pasted after AND without brackets, so one containing OR would have to bring
    // its own.
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 h WHERE h.idbarang = b.idbarang AND %2)")
        .arg(names().Tbl_G5_hjual, condition);
}

QString groupingCondition(Grouping g)
{
    switch (g) {
    case Grouping::JenisBarang: return QStringLiteral("b.jenis = 'Barang'");
    case Grouping::JenisJasa: return QStringLiteral("b.jenis = 'Jasa'");
    case Grouping::Konsinyasi: return QStringLiteral("b.konsi = 1");
    case Grouping::Cukai: return QStringLiteral("b.non_cukai_ppn = 'Cukai'");
    case Grouping::PPn: return QStringLiteral("b.non_cukai_ppn = 'PPn'");
    case Grouping::NonPPn: return QStringLiteral("b.non_cukai_ppn = 'Non PPn'");
    case Grouping::NoSeri: return QStringLiteral("b.noseri = 1");
    // A price row numbered 2 is what marks an item as having tiered prices.
    case Grouping::HargaBertingkat: return hasPriceRow(QStringLiteral("h.nourut = 2"));
    case Grouping::VarianSatuan: return hasPriceRow(QStringLiteral("h.isi_satuan > 1"));
    // Null and 0 both count as no category; the supplier test below works the same way.
    case Grouping::NonKategori: return QStringLiteral("COALESCE(b.idkategori, 0) = 0");
    case Grouping::NonSupplier: return QStringLiteral("COALESCE(b.idsupplierutama, 0) = 0");
    case Grouping::Berhadiah: return hasPriceRow(QStringLiteral("COALESCE(h.hadiah, '') <> ''"));
    }
    // A condition that is true for each row, because the caller may already have written
    // "b.suspend = 0 AND " in front and the SQL needs something after it.
    return QStringLiteral("1 = 1");
}

QString priceCondition(PriceFilter f)
{
    switch (f) {
    // Read with the captions, hpokok is the last purchase price and hbeli the average price. With
    // hpokok 900 and hbeli 1000 an item falls under BeliKurangRata.
    case PriceFilter::BeliSamaRata: return QStringLiteral("b.hpokok = b.hbeli");
    case PriceFilter::BeliKurangRata: return QStringLiteral("b.hpokok < b.hbeli");
    case PriceFilter::BeliLebihRata: return QStringLiteral("b.hpokok > b.hbeli");
    case PriceFilter::JualSamaBeli: return QStringLiteral("b.hjual = b.hpokok");
    case PriceFilter::JualKurangBeli: return QStringLiteral("b.hjual < b.hpokok");
    case PriceFilter::JualSamaRata: return QStringLiteral("b.hjual = b.hbeli");
    case PriceFilter::JualKurangRata: return QStringLiteral("b.hjual < b.hbeli");
    // One price row with a markup of 0 or less is enough to list the item, even if its other rows
    // have a higher one.
    case PriceFilter::MarkupNol: return hasPriceRow(QStringLiteral("h.markup <= 0"));
    case PriceFilter::Grosir: return QStringLiteral("b.hjualplga > 0");
    case PriceFilter::Sales: return QStringLiteral("b.hjualplgb > 0");
    case PriceFilter::GrosirSalesNol: return QStringLiteral("b.hjualplga = 0 AND b.hjualplgb = 0");
    case PriceFilter::GrosirSalesAda: return QStringLiteral("b.hjualplga > 0 AND b.hjualplgb > 0");
    case PriceFilter::RataNol: return QStringLiteral("b.hbeli <= 0");
    // A condition may use an item column that ItemColumns does not return, as this one does.
    case PriceFilter::DiskonPromo: return QStringLiteral("b.diskonpromo > 0");
    }
    return QStringLiteral("1 = 1");
}

BoundStatement where(const QString &condition, const QVariantList &values = {})
{
    return {itemSelect() + QStringLiteral(" WHERE ") + condition, values};
}

} // namespace

QStringList groupKindCaptions()
{
    return {QStringLiteral("Divisi"), QStringLiteral("Departemen"), QStringLiteral("Kategori"),
            QStringLiteral("Sub Kategori"), QStringLiteral("Supplier")};
}

QStringList groupingCaptions()
{
    // These texts stand in the order of the Grouping enum; a change to one needs the same change
    // in the other.
    return {QStringLiteral("Jenis Barang"),      QStringLiteral("Jenis Jasa"),
            QStringLiteral("Barang Konsinyasi"), QStringLiteral("Barang Cukai"),
            QStringLiteral("Barang PPn"),        QStringLiteral("Barang Non PPn"),
            QStringLiteral("Barang No Seri"),    QStringLiteral("Barang Dengan Harga Bertingkat"),
            QStringLiteral("Barang Varian Satuan"), QStringLiteral("Barang Non Kategori"),
            QStringLiteral("Barang Non Supplier"),  QStringLiteral("Barang Berhadiah")};
}

QStringList stateCaptions()
{
    return {QStringLiteral("Masih Di Jual"), QStringLiteral("Sudah Tidak Dijual"), QStringLiteral("Semua")};
}

QStringList priceFilterCaptions()
{
    // The order follows the PriceFilter enum. In Qt button texts "&&" shows one ampersand, while a
    // single "&" would mark a shortcut letter.
    return {QStringLiteral("Harga Beli Terakhir = Harga Rata-Rata"),
            QStringLiteral("Harga Beli Terakhir < Harga Rata-Rata"),
            QStringLiteral("Harga Beli Terakhir > Harga Rata-Rata"),
            QStringLiteral("Harga Jual = Harga Beli Terakhir"),
            QStringLiteral("Harga Jual < Harga Beli Terakhir"),
            QStringLiteral("Harga Jual = Harga Rata-Rata"),
            QStringLiteral("Harga Jual < Harga Rata-Rata"),
            QStringLiteral("Markup <=0"),
            QStringLiteral("Harga Grosir"),
            QStringLiteral("Harga Sales"),
            QStringLiteral("Harga Grosir && Sales = 0"),
            QStringLiteral("Harga Grosir &&  Sales  > 0"),
            QStringLiteral("Harga Rata - Rata <= 0"),
            QStringLiteral("Diskon Promo")};
}

QStringList dayCaptions()
{
    return {QStringLiteral("Terbeli Hari Ini"), QStringLiteral("Terjual Hari Ini"), QStringLiteral("Belum Laku")};
}

// The one place that knows how the group kinds differ. The item's column mostly bears the name of
// the group's id column, but suppliers have idsupplier in their own table and idsupplierutama in
// the item.
GroupTable groupTable(GroupKind kind)
{
    switch (kind) {
    case GroupKind::Divisi:
        return {names().Tbl_G5_divisi, QStringLiteral("iddivisi"), QStringLiteral("namadivisi"),
                QStringLiteral("Divisi"), QStringLiteral("namadivisi"), QStringLiteral("iddivisi")};
    case GroupKind::Departemen:
        return {names().Tbl_G5_departemen, QStringLiteral("iddepartemen"), QStringLiteral("namadepartemen"),
                QStringLiteral("departemen"), QStringLiteral("namadepartemen"), QStringLiteral("iddepartemen")};
    case GroupKind::Kategori:
        return {names().Tbl_G5_kategori, QStringLiteral("idkategori"), QStringLiteral("namakategori"),
                QStringLiteral("Kategori"), QStringLiteral("namakategori"), QStringLiteral("idkategori")};
    case GroupKind::SubKategori:
        // The empty order column makes groupRows() leave out ORDER BY for sub categories.
        return {names().Tbl_G5_subkategori, QStringLiteral("idsubkategori"), QStringLiteral("namasubkategori"),
                QStringLiteral("subkategori"), QString(), QStringLiteral("idsubkategori")};
    case GroupKind::Supplier:
        return {names().Tbl_G3_supplier, QStringLiteral("idsupplier"), QStringLiteral("nama"),
                QStringLiteral("Supplier"), QStringLiteral("nama"), QStringLiteral("idsupplierutama")};
    }
    return {};
}

BoundStatement groupRows(GroupKind kind, const QString &search)
{
    const GroupTable t = groupTable(kind);
    // The category grid lists only what it shows; the others list the whole row.
    const QString columns = kind == GroupKind::Kategori ? QStringLiteral("idkategori, namakategori") : QStringLiteral("*");
    // A search of spaces alone becomes empty here and lists the whole table.
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        // Search results carry no ORDER BY; only the full list below is sorted.
        const likepattern::Search s = likepattern::search(t.table, t.nameColumn, text, lookups::sessionBackend());
        return {QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns, t.table, s.condition), {s.pattern}};
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns, t.table);
    if (!t.orderColumn.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + t.orderColumn;
    return {sql, {}};
}

BoundStatement groupRowsOrdered(GroupKind kind, const QString &column, bool descending)
{
    const GroupTable t = groupTable(kind);
    const QString columns = kind == GroupKind::Kategori ? QStringLiteral("idkategori, namakategori") : QStringLiteral("*");
    // Only a column name of the table itself may be pasted; anything else keeps the name order.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A column name cannot be a bound value, so its form is checked instead. "namakategori"
    // passes, while an empty text or "nama desc", with its space, falls back to the name column.
    const QString order = plain.match(column).hasMatch() ? column : t.nameColumn;
    return {QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 %4")
                .arg(columns, t.table, order, descending ? QStringLiteral("DESC") : QStringLiteral("ASC")),
            {}};
}

// The text ends in " AND " so that callers can put it straight before their own condition.
// dayFilter() relies on that ending being exactly five characters.
QString stateCondition(State state)
{
    switch (state) {
    case State::MasihDijual: return QStringLiteral("b.suspend = 0 AND ");
    case State::TidakDijual: return QStringLiteral("b.suspend = 1 AND ");
    case State::Semua: return QString();
    }
    return QString();
}

BoundStatement grouping(Grouping g, State state) { return where(stateCondition(state) + groupingCondition(g)); }

BoundStatement groupSelection(Grouping g, State state, GroupKind kind, const QVariant &groupId)
{
    // For items still sold of type Barang from supplier 7 the condition reads "b.suspend = 0 AND
    // b.jenis = 'Barang' AND b.idsupplierutama = ?", with 7 bound.
    return where(stateCondition(state) + groupingCondition(g) + QStringLiteral(" AND b.%1 = ?").arg(groupTable(kind).itemColumn),
                 {groupId});
}

BoundStatement priceFilter(PriceFilter f) { return where(QStringLiteral("b.suspend = 0 AND ") + priceCondition(f)); }

BoundStatement dayFilter(Day day, State state, const QDate &today)
{
    // The bought and sold filters return at once and ignore the state; only the never-sold one
    // goes on to use it.
    switch (day) {
    case Day::TerbeliHariIni: return where(QStringLiteral("b.tglakhirbeli = ?"), {today});
    case Day::TerjualHariIni: return where(QStringLiteral("b.tglakhirjual = ?"), {today});
    case Day::BelumLaku: break;
    }
    // The state filter comes after the day's own condition here.
    const QString st = stateCondition(state);
    // The last five characters, " AND ", are cut because the state now stands at the end.
    // "b.suspend = 0 AND " becomes "b.suspend = 0", and the empty text of Semua adds nothing.
    return where(QStringLiteral("b.tglakhirjual IS NULL") + (st.isEmpty() ? QString() : QStringLiteral(" AND ") + st.left(st.size() - 5)));
}

BoundStatement search(SearchField field, const QString &text, State state)
{
    // Compared as every search of a name or code compares (schema/namekey.h).
    const likepattern::Search s = likepattern::search(names().Tbl_G5_barang,
                                                      field == SearchField::Kode ? QStringLiteral("kode") : QStringLiteral("namabarang"),
                                                      text, lookups::sessionBackend(), QStringLiteral("b."));
    // The "b." prefix given to the search ties its column to the item table.
    return where(stateCondition(state) + s.condition, {s.pattern});
}

// The value list is empty because :TGL1 and :TGL2 are named placeholders, which the caller has to
// bind before running it.
BoundStatement priceChanges()
{
    // Picks one column from the newest queue row of the period, and is used once for each price.
    // With changes 1000 to 1100 on the 3rd and 1100 to 1250 on the 9th, a period covering both
    // shows 1100 and 1250.
    const QString latest = QStringLiteral("(SELECT c.%2 FROM %1 c WHERE c.idbarang = b.idbarang AND c.tglinput >= :TGL1 "
                                          "AND c.tglinput <= :TGL2 ORDER BY c.tglinput DESC LIMIT 1) AS %2");
    const QString queue = names().Tbl_G5_barangcetak;
    // EXISTS keeps one row per item however many changes it had; joining the queue would repeat
    // the item for each.
    return {QStringLiteral("SELECT %1, %2, %3 FROM %4 b LEFT JOIN %5 k ON k.idkategori = b.idkategori "
                           "WHERE EXISTS (SELECT 1 FROM %6 c WHERE c.idbarang = b.idbarang AND c.tglinput >= :TGL1 "
                           "AND c.tglinput <= :TGL2)")
                .arg(ItemColumns, latest.arg(queue, QStringLiteral("hargalama")), latest.arg(queue, QStringLiteral("hargabaru")),
                     names().Tbl_G5_barang, names().Tbl_G5_kategori, queue),
            {}};
}

BoundStatement startingWith(QChar letter)
{
    return where(QStringLiteral("b.namabarang LIKE ?"), {QString(letter) + QLatin1Char('%')});
}

BoundStatement singleItem(qint64 idbarang) { return where(QStringLiteral("b.idbarang = ?"), {idbarang}); }

BoundStatement items(const QList<qint64> &ids)
{
    // "IN ()" is not valid in common SQL dialects, so an empty list gets a condition that matches
    // no row.
    if (ids.isEmpty())
        return where(QStringLiteral("1 = 0"), {});
    QStringList marks;
    QVariantList values;
    // Marks and values grow together, so each id has its own placeholder. An id given twice still
    // lists its item once.
    for (qint64 id : ids) {
        marks << QStringLiteral("?");
        values << id;
    }
    return where(QStringLiteral("b.idbarang IN (%1)").arg(marks.join(QStringLiteral(", "))), values);
}

const references::Kind &referencedBy()
{
    static const references::Kind kind = references::masterKind(schema::Master::Item, QStringLiteral("Data ini tidak boleh dihapus"));
    return kind;
}

// The tables in the last argument are those cleared along with the item.
SaveResult remove(TDMInventory &dm, const Session &session, qint64 idbarang)
{
    // Its prices and promotions go with it: a price row left behind would keep its unit code
    // taken for a new item.
    return references::removeRecord(core::DbContext(dm).withSession(session), rights::command::ItemSave, referencedBy(), idbarang,
                                    {names().Tbl_G5_hjual, names().Tbl_G5_barangpromo});
}

QList<StockRow> stockOf(TDMInventory &dm, qint64 idbarang)
{
    // The left join keeps stock whose warehouse row is missing, with no name. COALESCE lets an
    // item with a null jenis through; without it the comparison would be null and drop the row.
    QSqlQuery q = dm.exec(QStringLiteral("SELECT g.namagudang, m.kemasan_qty_total, b.satuan, b.isi FROM %1 m "
                                         "JOIN %2 b ON b.idbarang = m.idbarang LEFT JOIN %3 g ON g.idgudang = m.idgudang "
                                         "WHERE m.idbarang = ? AND COALESCE(b.jenis, '') <> 'Jasa' ORDER BY m.idgudang")
                              .arg(names().Tbl_G6_mbarang_1, names().Tbl_G5_barang, names().Tbl_G6_gudang),
                          {idbarang});
    QList<StockRow> rows;
    RowReader stock(q);
    while (stock.next()) {
        StockRow r;
        r.namagudang = stock.text(QStringLiteral("namagudang"));
        r.stok = stock.real(QStringLiteral("kemasan_qty_total"));
        r.satuan = stock.text(QStringLiteral("satuan"));
        r.isi = stock.integer(QStringLiteral("isi"));
        // Guards the division: with isi 0 both counts stay 0, but the row is still listed.
        if (r.isi != 0) {
            // Stock is rounded to whole pieces before it is split. With 26 pieces and 12 to a
            // pack, box is 2 and box2 is 2. For a negative stock both carry the minus sign: -26
            // gives -2 and -2.
            const qint64 whole = qint64(std::nearbyint(r.stok));
            r.box = whole / r.isi;
            r.box2 = whole % r.isi;
        }
        rows << r;
    }
    return rows;
}

} // namespace itemlist
