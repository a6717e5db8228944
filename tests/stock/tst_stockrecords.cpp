// The movement rules on a small fixture, on SQLite through the data module and on the test
// MariaDB server: what each rule changes, row by row, and that its reverse gives the rows
// back.

#include "stock/core/stockrecords.h"

#include "tests/support/backendfixture.h"

#include <QTest>
#include <algorithm>
#include <functional>

using namespace stock;

namespace {

// Renders a value the same way for both databases, which may hand back one column as different
// types. SQLite can return a date as its stored text where the other server returns a QDate; both
// end as 2024-03-01.
QString text(const QVariant &v)
{
    // Tested before the type, since a null date or number still has a type and would otherwise be
    // written as an empty text or as 0.
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
    // Six significant digits: 10.0 reads "10" like the integer, and 10.4999 is still written in
    // full. Finer differences between two amounts do not show in the dumps.
    case QMetaType::Float: return QString::number(v.toDouble());
    default: return v.toString();
    }
}

// Values are separated by single spaces and not quoted, so a text holding spaces cannot be split
// back. Lines are meant to be compared whole or searched for a piece.
QString join(const QVariantList &values)
{
    QStringList parts;
    for (const QVariant &v : values)
        parts << text(v);
    return parts.join(QLatin1Char(' '));
}

// Rows as the dump renders them, written in the cases by these builders.
struct Stock {
    // The fields follow the column order of the "stok" query in dump(), with kemasan standing for
    // kemasan_qty_total. A new column has to be added in both places and in the list below.
    int w = 0;
    int i = 0;
    double jumlah = 0, totalbeli = 0, kemasan = 0, stokAwal = 0, stokakhir = 0, totaljual = 0, totalopname = 0,
           totalreturbeli = 0, totalreturjual = 0;
    // The implicit conversion lets a case put a Stock straight into a QStringList or pass it to
    // contains(), where the line of text is needed.
    operator QString() const
    {
        return QStringLiteral("stok ") + join({w, i, jumlah, totalbeli, kemasan, stokAwal, stokakhir, totaljual,
                                               totalopname, totalreturbeli, totalreturjual});
    }
};

struct Item {
    int i = 0;
    double kemasan_qty = 0, kemasan_qty_total = 0;
    // The word NULL is what text() writes for an empty column. A date is given here as the ISO
    // text the dump shows.
    QString tglakhirbeli = QStringLiteral("NULL"), tglakhirjual = QStringLiteral("NULL"),
            tgl_akhir_rb = QStringLiteral("NULL"), tgl_akhir_rj = QStringLiteral("NULL");
    operator QString() const
    {
        return QStringLiteral("barang ") + join({i, kemasan_qty, kemasan_qty_total, tglakhirbeli, tglakhirjual,
                                                 tgl_akhir_rb, tgl_akhir_rj});
    }
};

// The card columns after NoUrut, in the table's order, as the dump renders them.
QString card(const QString &columns) { return QStringLiteral("kartu ") + columns; }

struct Circulation {
    QString kind;
    int i = 0;
    int year = 0;
    QList<std::pair<int, double>> months = {};
    operator QString() const
    {
        // Thirteen places for jumlah0 to jumlah12, so that a month is its own index. With months
        // {{3, 4}} the line ends in 0 0 0 4 followed by nine zeros. Months not listed are expected
        // to be stored as 0 and not as NULL.
        QVariantList values(13, 0.0);
        for (const auto &[m, q] : months)
            values[m] = q;
        return QStringLiteral("sirkulasi ") + join(QVariantList{kind, i, year} + values);
    }
};

// load() empties these tables. G8_jualdtl_1 is among them for the case that copies cards from
// stored sale lines; dump() does not list it.
const QStringList FixtureTables{QStringLiteral("G5_barang"), QStringLiteral("G6_mbarang_1"),
                                QStringLiteral("G14_katustok"), QStringLiteral("G14_sirkulasibarang"),
                                QStringLiteral("G6_mbarangsoh"), QStringLiteral("G8_jualdtl_1")};

// Item 10 has stock in both warehouses, item 11 in none.
const Stock Stock1_10{.w = 1, .i = 10, .jumlah = 10, .totalbeli = 20, .kemasan = 10, .stokAwal = 3, .totaljual = 8,
                      .totalreturbeli = 1, .totalreturjual = 2};
const Stock Stock2_10{.w = 2, .i = 10, .jumlah = 2, .kemasan = 2};
// The total of 12 is the sum of the item's two stock rows, 10 + 2, which the rules for counting
// have to preserve.
const Item Item10{.i = 10, .kemasan_qty = 5, .kemasan_qty_total = 12, .tglakhirbeli = QStringLiteral("2024-01-02"),
                  .tglakhirjual = QStringLiteral("2024-02-03")};
const Item Item11{.i = 11};
const Circulation Sold10{.kind = QStringLiteral("Penjualan"), .i = 10, .year = 2024, .months = {{3, 4}}};
// Two card rows of one sale: both have 7 as idjual, but the second is a day later and has no hari,
// pukul or mingguke. Removing the sale must take both.
const QString CardSale7a = card(QStringLiteral("7000001.24 2024-03-01 Jumat 09:00:00 Penjualan (UMUM) Gula A001 -1 10 3 0 2 3 2024 1 7 1 NULL NULL NULL NULL NULL"));
const QString CardSale7b = card(QStringLiteral("7000001.24 2024-03-02 NULL NULL Penjualan (UMUM) Gula A001 -1 10 3 0 2 3 2024 NULL 7 1 NULL NULL NULL NULL NULL"));
// This purchase also has the id 7, but in idbeli. It shows whether a removal on the sales side
// looks at the right column.
const QString CardPurchase7 = card(QStringLiteral("F-7 2024-03-01 NULL NULL Pembelian (SUMBER) Gula A001 5 10 3 0 0 3 2024 NULL NULL NULL 7 4 NULL NULL NULL"));

// The fixture's rows in the stock tables, on one backend.
class StockFixture : public BackendFixture {
public:
    explicit StockFixture(bool mariadb) : BackendFixture(mariadb, QStringLiteral("inv_stock"), FixtureTables) { load(); }

    // Hands out rules bound to this backend's context. Without an argument the default options
    // apply, with card and circulation switched on.
    StockRecords records(StockOptions options = {}) const { return {context(), options}; }

    // Every row of the stock tables, one line each, in a fixed order.
    QStringList dump() const
    {
        QStringList lines;
        // Appends one line per row of the query, starting with the table's label. The column count
        // is taken from the result, so the queries below can change without touching this part.
        const auto add = [&](const QString &label, const QString &sql) {
            QSqlQuery q = exec(sql);
            const int columns = q.record().count();
            while (q.next()) {
                QVariantList values;
                for (int c = 0; c < columns; ++c)
                    values << q.value(c);
                lines << label + QLatin1Char(' ') + join(values);
            }
        };
        add(QStringLiteral("stok"), QStringLiteral("SELECT idgudang, idbarang, jumlah, totalbeli, kemasan_qty_total, stokAwal, "
                                                   "stokakhir, totaljual, totalopname, totalreturbeli, totalreturjual "
                                                   "FROM G6_mbarang_1"));
        add(QStringLiteral("barang"), QStringLiteral("SELECT idbarang, kemasan_qty, kemasan_qty_total, tglakhirbeli, "
                                                     "tglakhirjual, tgl_akhir_rb, tgl_akhir_rj FROM G5_barang"));
        add(QStringLiteral("kartu"), QStringLiteral("SELECT nobukti, tanggal, hari, pukul, keterangan, namabarang, kode, pc, "
                                                    "idbarang, idlokasi, idatl, idtrans, periode, tahun, mingguke, idjual, "
                                                    "idpelanggan, idbeli, idsuplier, Ball, Dz, Isi FROM G14_katustok"));
        QString months;
        // Builds ", jumlah0, jumlah1" and so on up to jumlah12, in the order in which Circulation
        // writes its values.
        for (int m = 0; m <= 12; ++m)
            months += QStringLiteral(", jumlah%1").arg(m);
        add(QStringLiteral("sirkulasi"),
            QStringLiteral("SELECT keterangan, idbarang, gstahun%1 FROM G14_sirkulasibarang").arg(months));
        add(QStringLiteral("soh"), QStringLiteral("SELECT idgudang, idbarang, jumlah, stokAwal, tglsoh, jam, hari "
                                                  "FROM G6_mbarangsoh"));
        // The queries name no order and the databases may return rows differently. Sorting the
        // finished lines makes two dumps comparable.
        lines.sort();
        return lines;
    }

private:
    void load()
    {
        // Emptied first, so that a dump holds just the rows inserted below.
        for (const QString &t : FixtureTables)
            exec(QStringLiteral("DELETE FROM ") + t);
        const QString item = QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, kemasan_qty, "
                                            "kemasan_qty_total, tglakhirbeli, tglakhirjual) VALUES (?, ?, ?, ?, ?, ?, ?)");
        // These values are repeated in Stock1_10, Item10 and the other constants above. Change
        // both together; rules() checks a few of them before it applies anything.
        exec(item, {10, QStringLiteral("A001"), QStringLiteral("Gula"), 5, 12, QStringLiteral("2024-01-02"),
                    QStringLiteral("2024-02-03")});
        exec(item, {11, QStringLiteral("A002"), QStringLiteral("Kopi"), 0, 0, QVariant(), QVariant()});
        const QString stock = QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, totalbeli, "
                                             "kemasan_qty_total, stokAwal, totaljual, totalreturbeli, totalreturjual) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        exec(stock, {1, 10, 10, 20, 10, 3, 8, 1, 2});
        exec(stock, {2, 10, 2, 0, 2, 0, 0, 0, 0});
        // Only jumlah3 is given; the other months are left to the table's defaults, which the dump
        // is expected to show as 0.
        exec(QStringLiteral("INSERT INTO G14_sirkulasibarang (keterangan, idbarang, gstahun, jumlah3) VALUES (?, ?, ?, ?)"),
             {QStringLiteral("Penjualan"), 10, 2024, 4});
        // Item 10, location 3, period 3 and the year 2024 are fixed in the statement. The
        // placeholders cover what differs between the three card rows.
        const QString cardRow = QStringLiteral(
            "INSERT INTO G14_katustok (nobukti, tanggal, hari, pukul, keterangan, namabarang, kode, pc, idbarang, "
            "idlokasi, idatl, idtrans, periode, tahun, mingguke, idjual, idpelanggan, idbeli, idsuplier) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 10, 3, 0, ?, 3, 2024, ?, ?, ?, ?, ?)");
        const QVariant none;
        exec(cardRow, {"7000001.24", "2024-03-01", "Jumat", "09:00:00", "Penjualan (UMUM)", "Gula", "A001", -1, 2, 1,
                       7, 1, none, none});
        exec(cardRow, {"7000001.24", "2024-03-02", none, none, "Penjualan (UMUM)", "Gula", "A001", -1, 2, none, 7, 1,
                       none, none});
        exec(cardRow, {"F-7", "2024-03-01", none, none, "Pembelian (SUMBER)", "Gula", "A001", 5, 0, none, none, none, 7,
                       4});
    }
};

// What changed from `before` to `after`: "-" and "+" lines, sorted.
QStringList difference(const QStringList &before, const QStringList &after)
{
    // Compares the dumps as collections with repeats: each line of the old dump cancels one equal
    // line of the new one. What is left over on either side is a change, so an altered row shows
    // as a "-" line and a "+" line.
    QStringList out;
    QStringList rest = after;
    for (const QString &line : before) {
        if (!rest.removeOne(line))
            out << QLatin1Char('-') + line;
    }
    for (const QString &line : rest)
        out << QLatin1Char('+') + line;
    out.sort();
    return out;
}

// Builds the expected result in the form difference() returns, sorted the same way. A pair must
// really differ: an unchanged row would be listed twice here, while difference() leaves it out.
QStringList changes(std::initializer_list<std::pair<QString, QString>> replaced, const QStringList &added = {})
{
    QStringList out;
    for (const auto &[from, to] : replaced)
        out << QLatin1Char('-') + from << QLatin1Char('+') + to;
    for (const QString &line : added)
        out << QLatin1Char('+') + line;
    out.sort();
    return out;
}

QStringList added(const QStringList &lines) { return changes({}, lines); }

using Move = std::function<void(StockRecords &)>;

// Runs the builder once for each database. The prefix keeps the row names apart, and the flag
// becomes the first column of each row.
void addBackendRows(const std::function<void(const QString &prefix, bool mariadb)> &rows)
{
    rows(QStringLiteral("sqlite: "), false);
    rows(QStringLiteral("mariadb: "), true);
}

// A sale of two pieces of item 10, hence pc = -2: goods going out are negative on the card. The
// document id is the caller's choice, while number, date and text stay the same unless the caller
// changes them.
CardRow saleCard(int document)
{
    return {.side = CardSide::Sales, .idbarang = 10, .nobukti = QStringLiteral("7000009.24"), .tanggal = QDate(2024, 3, 5),
            .keterangan = QStringLiteral("Penjualan (UMUM)"), .namabarang = QStringLiteral("Gula"),
            .kode = QStringLiteral("A001"), .pc = -2, .document = document, .party = 1, .hari = QStringLiteral("Selasa"),
            .pukul = QTime(10, 15), .mingguke = 1};
}

// The fixture's rows after `moves` ran one by one; the same moves kept and written together
// must leave the same rows (the test fails otherwise).
QStringList keptAsOneByOne(bool mariadb, const std::function<void(StockRecords &)> &moves)
{
    // Each run has a fixture of its own, and the inner block ends the first before the second is
    // made: both are set up under the same name and tables.
    QStringList oneByOne;
    {
        StockFixture b(mariadb);
        StockRecords records = b.records();
        b.transaction([&] { moves(records); });
        oneByOne = b.dump();
    }
    StockFixture b(mariadb);
    StockRecords records = b.records();
    b.transaction([&] {
        // keepRows() comes before the first move, and writeKeptRows() runs inside the same
        // transaction, so the collected rows are committed or rolled back with it.
        records.keepRows();
        moves(records);
        records.writeKeptRows();
    });
    // QCOMPARE returns from the function it stands in without a value, which this function cannot
    // do. In the lambda it only marks the test as failed, so callers have to look at
    // QTest::currentTestFailed() before going on.
    [&] { QCOMPARE(b.dump(), oneByOne); }();
    return oneByOne;
}

} // namespace

Q_DECLARE_METATYPE(Move)
Q_DECLARE_METATYPE(StockOptions)

class TestStockRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row names a rule to apply, the exact changes expected from it and, where there is one,
    // its reverse with the changes that remain. Both lists are differences from the untouched
    // fixture and name every changed row, so a side effect elsewhere fails the case too.
    void rules_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<StockOptions>("options");
        QTest::addColumn<Move>("apply");
        QTest::addColumn<QStringList>("applied");   // the rows it changes
        QTest::addColumn<Move>("reverse");          // empty: the rule has none
        QTest::addColumn<QStringList>("left");      // what stays changed after the reverse

        const StockOptions on;
        // Card and circulation both switched off, for the rows that show which rules heed the
        // settings.
        const StockOptions off{.stockCard = false, .circulation = false};
        const QDate day(2024, 3, 5);
        const Move none;
        const QStringList same;

        addBackendRows([&](const QString &p, bool mariadb) {
            // Starts a row and streams the database flag at once, so what follows at each use
            // begins with the options column.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(p + QLatin1String(name))) << mariadb;
            };

            // The row is made with zeros in all its amounts. When it exists already, as in the
            // next case, nothing changes.
            row("ensure row: missing") << on << Move([](StockRecords &s) { s.ensureRow(1, 11); })
                                       << added({Stock{.w = 1, .i = 11}}) << none << same;
            row("ensure row: existing") << on << Move([](StockRecords &s) { s.ensureRow(1, 10); }) << same << none
                                        << same;

            Stock in = Stock1_10;
            // Goods coming in raise the stock, the pack total and the bought total together: 10 +
            // 3 = 13, and 20 + 3 = 23 for totalbeli.
            in.jumlah = 13, in.totalbeli = 23, in.kemasan = 13;
            row("stock in: existing row") << on << Move([](StockRecords &s) { s.stockIn(1, 10, 3); })
                                          << changes({{Stock1_10, in}})
                                          << Move([](StockRecords &s) { s.undoStockIn(1, 10, 3); }) << same;
            // The row stays (with nothing in it): an item that moved in a warehouse keeps its row there.
            row("stock in: missing row") << on << Move([](StockRecords &s) { s.stockIn(1, 11, 2.5); })
                                         << added({Stock{.w = 1, .i = 11, .jumlah = 2.5, .totalbeli = 2.5, .kemasan = 2.5}})
                                         << Move([](StockRecords &s) { s.undoStockIn(1, 11, 2.5); })
                                         << added({Stock{.w = 1, .i = 11}});

            Stock sold = Stock1_10;
            // 10 - 4 = 6 in stock, and the sold counter goes from 8 to 12. The reverse must name
            // the same counter, or the amount would be taken from another one.
            sold.jumlah = 6, sold.kemasan = 6, sold.totaljual = 12;
            row("stock out: sale") << on << Move([](StockRecords &s) { s.stockOut(1, 10, 4, OutCounter::Sold); })
                                   << changes({{Stock1_10, sold}})
                                   << Move([](StockRecords &s) { s.undoStockOut(1, 10, 4, OutCounter::Sold); }) << same;
            Stock returned = Stock1_10;
            // The same movement of 4, booked on the other counter: totalreturbeli goes from 1 to 5
            // and totaljual stays at 8.
            returned.jumlah = 6, returned.kemasan = 6, returned.totalreturbeli = 5;
            row("stock out: purchase return")
                << on << Move([](StockRecords &s) { s.stockOut(1, 10, 4, OutCounter::ReturnedToSupplier, MissingRow::Create); })
                << changes({{Stock1_10, returned}})
                << Move([](StockRecords &s) { s.undoStockOut(1, 10, 4, OutCounter::ReturnedToSupplier); }) << same;
            Stock negative = Stock2_10;
            // The stock is not stopped at zero: 2 - 5 = -3. This keeps the reverse exact, since
            // adding 5 again gives 2.
            negative.jumlah = -3, negative.kemasan = -3, negative.totaljual = 5;
            row("stock out: below zero") << on << Move([](StockRecords &s) { s.stockOut(2, 10, 5, OutCounter::Sold); })
                                         << changes({{Stock2_10, negative}})
                                         << Move([](StockRecords &s) { s.undoStockOut(2, 10, 5, OutCounter::Sold); })
                                         << same;
            // Without MissingRow::Create a sale leaves a missing row missing, and its reverse does
            // the same. Neither must create one.
            row("stock out: sale, missing row")
                << on << Move([](StockRecords &s) { s.stockOut(1, 11, 4, OutCounter::Sold); }) << same
                << Move([](StockRecords &s) { s.undoStockOut(1, 11, 4, OutCounter::Sold); }) << same;
            // With MissingRow::Create the row starts at zero and ends at -4. The reverse brings
            // the amounts back to zero but does not delete the row.
            row("stock out: purchase return, missing row")
                << on << Move([](StockRecords &s) { s.stockOut(1, 11, 4, OutCounter::ReturnedToSupplier, MissingRow::Create); })
                << added({Stock{.w = 1, .i = 11, .jumlah = -4, .kemasan = -4, .totalreturbeli = 4}})
                << Move([](StockRecords &s) { s.undoStockOut(1, 11, 4, OutCounter::ReturnedToSupplier); })
                << added({Stock{.w = 1, .i = 11}});

            Stock back = Stock1_10;
            // Goods returned by a customer come back in: 10 + 2 = 12, with totalreturjual going
            // from 2 to 4.
            back.jumlah = 12, back.kemasan = 12, back.totalreturjual = 4;
            row("stock back: existing row") << on << Move([](StockRecords &s) { s.stockBack(1, 10, 2); })
                                            << changes({{Stock1_10, back}})
                                            << Move([](StockRecords &s) { s.undoStockBack(1, 10, 2); }) << same;
            row("stock back: missing row")
                << on << Move([](StockRecords &s) { s.stockBack(1, 11, 2); })
                << added({Stock{.w = 1, .i = 11, .jumlah = 2, .kemasan = 2, .totalreturjual = 2}})
                << Move([](StockRecords &s) { s.undoStockBack(1, 11, 2); }) << added({Stock{.w = 1, .i = 11}});

            Stock postedSale = Stock1_10;
            // The two quantities go to different columns: 2 to jumlah and 6 to kemasan_qty_total,
            // each times the sign. The stock row becomes 10 - 2 = 8 and 10 - 6 = 4.
            postedSale.jumlah = 8, postedSale.kemasan = 4;
            Item postedSaleItem = Item10;
            // The item's own columns move by the same amounts: 5 - 2 = 3 and 12 - 6 = 6.
            postedSaleItem.kemasan_qty = 3, postedSaleItem.kemasan_qty_total = 6;
            row("posting move: sale") << on << Move([](StockRecords &s) { s.postingMove(1, 10, 2, 6, -1); })
                                      << changes({{Stock1_10, postedSale}, {Item10, postedSaleItem}})
                                      << Move([](StockRecords &s) { s.postingMove(1, 10, 2, 6, +1); }) << same;
            Stock postedPurchase = Stock2_10;
            // With the sign +1 both amounts are added: 2 + 2 = 4 and 2 + 6 = 8 in the warehouse, 7
            // and 18 on the item. The reverse is the same call with the other sign.
            postedPurchase.jumlah = 4, postedPurchase.kemasan = 8;
            Item postedPurchaseItem = Item10;
            postedPurchaseItem.kemasan_qty = 7, postedPurchaseItem.kemasan_qty_total = 18;
            row("posting move: purchase") << on << Move([](StockRecords &s) { s.postingMove(2, 10, 2, 6, +1); })
                                          << changes({{Stock2_10, postedPurchase}, {Item10, postedPurchaseItem}})
                                          << Move([](StockRecords &s) { s.postingMove(2, 10, 2, 6, -1); }) << same;
            Item postedMissing = Item11;
            // The warehouse has no row and gets none, yet the item's columns still move, from 0 to
            // -1 and -3.
            postedMissing.kemasan_qty = -1, postedMissing.kemasan_qty_total = -3;
            row("posting move: missing row") << on << Move([](StockRecords &s) { s.postingMove(1, 11, 1, 3, -1); })
                                             << changes({{Item11, postedMissing}})
                                             << Move([](StockRecords &s) { s.postingMove(1, 11, 1, 3, +1); }) << same;

            // The date a move replaced is kept nowhere: taking the move back leaves the new one.
            Item saleDate = Item10;
            // 12 - 4 = 8. The reverse is given the same signed amount, -4, and takes it away
            // again: 8 + 4 = 12.
            saleDate.kemasan_qty_total = 8, saleDate.tglakhirjual = QStringLiteral("2024-03-05");
            Item saleDateOnly = Item10;
            saleDateOnly.tglakhirjual = QStringLiteral("2024-03-05");
            row("item total: sale") << on << Move([day](StockRecords &s) { s.itemTotal(10, -4, LastDate::Sale, day); })
                                    << changes({{Item10, saleDate}})
                                    << Move([](StockRecords &s) { s.undoItemTotal(10, -4); })
                                    << changes({{Item10, saleDateOnly}});
            Item purchaseDate = Item11;
            purchaseDate.kemasan_qty_total = 3, purchaseDate.tglakhirbeli = QStringLiteral("2024-03-05");
            row("item total: purchase") << on << Move([day](StockRecords &s) { s.itemTotal(11, 3, LastDate::Purchase, day); })
                                        << changes({{Item11, purchaseDate}}) << none << same;
            Item returnDates = Item11;
            // Two calls on one item: the total becomes -3 + 2 = -1, while each kind of return
            // writes its own date column. The second date is a day later, so a mix-up would show.
            returnDates.kemasan_qty_total = -1, returnDates.tgl_akhir_rb = QStringLiteral("2024-03-05"),
            returnDates.tgl_akhir_rj = QStringLiteral("2024-03-06");
            row("item total: returns") << on << Move([day](StockRecords &s) {
                s.itemTotal(11, -3, LastDate::PurchaseReturn, day);
                s.itemTotal(11, 2, LastDate::SalesReturn, day.addDays(1));
            }) << changes({{Item11, returnDates}}) << none << same;

            // Period 3 and year 2024 follow from the card's date. On the sales side the document 9
            // lands in idjual and the party 1 in idpelanggan, while idbeli and idsuplier stay
            // NULL.
            const QString saleRow = card(QStringLiteral(
                "7000009.24 2024-03-05 Selasa 10:15:00 Penjualan (UMUM) Gula A001 -2 10 3 0 2 3 2024 1 9 1 NULL NULL NULL NULL NULL"));
            row("card: sale") << on << Move([](StockRecords &s) { QVERIFY(s.writeCard(saleCard(9))); }) << added({saleRow})
                              << Move([](StockRecords &s) { s.removeCards({CardSide::Sales, 9}); }) << same;
            // The return value tells whether a row was written: false here, and the table is
            // untouched.
            row("card: switched off") << off << Move([](StockRecords &s) { QVERIFY(!s.writeCard(saleCard(9))); }) << same
                                      << none << same;
            // The day's name, the time and the week are not given and must be stored as NULL. On
            // the purchase side document and party go to idbeli and idsuplier, and the November
            // date gives period 11.
            const CardRow purchase{.side = CardSide::Purchase, .idbarang = 11, .nobukti = QStringLiteral("F-12"),
                                   .tanggal = QDate(2024, 11, 30), .keterangan = QStringLiteral("Pembelian (SUMBER)"),
                                   .namabarang = QStringLiteral("Kopi"), .kode = QStringLiteral("A002"), .pc = 6,
                                   .document = 12, .party = 4};
            row("card: purchase") << on << Move([purchase](StockRecords &s) { QVERIFY(s.writeCard(purchase)); })
                                  << added({card(QStringLiteral("F-12 2024-11-30 NULL NULL Pembelian (SUMBER) Kopi A002 6 11 3 "
                                                                "0 0 11 2024 NULL NULL NULL 12 4 NULL NULL NULL"))})
                                  << Move([](StockRecords &s) { s.removeCards({CardSide::Purchase, 12}); }) << same;
            const CardRow count{.side = CardSide::StockCount, .idbarang = 10, .nobukti = QStringLiteral("SO3"),
                                .tanggal = day, .keterangan = QStringLiteral("Stok Opname"),
                                .namabarang = QStringLiteral("Gula"), .kode = QStringLiteral("A001"), .pc = -1.5};
            // A stock count is written to the card even with the card switched off, unlike the
            // sale above. It carries no document or party, so all four of those columns stay NULL.
            row("card: stock count, card switched off")
                << off << Move([count](StockRecords &s) { QVERIFY(s.writeCard(count)); })
                << added({card(QStringLiteral("SO3 2024-03-05 NULL NULL Stok Opname Gula A001 -1.5 10 3 0 1 3 2024 NULL NULL "
                                              "NULL NULL NULL NULL NULL NULL"))})
                << none << same;
            // Removing works with the card switched off as well, so rows written earlier can still
            // be taken away. Both rows of sale 7 go, and purchase 7 stays.
            row("card: remove a sale's rows") << off << Move([](StockRecords &s) { s.removeCards({CardSide::Sales, 7}); })
                                              << QStringList{QLatin1Char('-') + CardSale7a, QLatin1Char('-') + CardSale7b}
                                              << none << same;

            Circulation more = Sold10;
            // The new amount is added to the month's column: 4 + 2 = 6.
            more.months = {{3, 6}};
            row("circulation: existing row")
                << on << Move([](StockRecords &s) { QVERIFY(s.countCirculation(CirculationKind::Sale, 10, 2024, 3, 2)); })
                << changes({{Sold10, more}})
                << Move([](StockRecords &s) { s.undoCirculation(CirculationKind::Sale, 10, 2024, 3, 2); }) << same;
            Circulation otherMonth = Sold10;
            // The year has one row with a column per month, so December's 1.5 goes into the
            // existing row and March keeps its 4.
            otherMonth.months = {{3, 4}, {12, 1.5}};
            row("circulation: another month")
                << on << Move([](StockRecords &s) { s.countCirculation(CirculationKind::Sale, 10, 2024, 12, 1.5); })
                << changes({{Sold10, otherMonth}})
                << Move([](StockRecords &s) { s.undoCirculation(CirculationKind::Sale, 10, 2024, 12, 1.5); }) << same;
            // A kind not counted before for this item and year gets a row of its own. The reverse
            // sets the month back to 0 and leaves the row in place.
            row("circulation: new kind")
                << on << Move([](StockRecords &s) { s.countCirculation(CirculationKind::PurchaseReturn, 10, 2024, 3, 2); })
                << added({Circulation{.kind = QStringLiteral("Retur Pembelian"), .i = 10, .year = 2024, .months = {{3, 2}}}})
                << Move([](StockRecords &s) { s.undoCirculation(CirculationKind::PurchaseReturn, 10, 2024, 3, 2); })
                << added({Circulation{.kind = QStringLiteral("Retur Pembelian"), .i = 10, .year = 2024}});
            row("circulation: new year")
                << on << Move([](StockRecords &s) { s.countCirculation(CirculationKind::Sale, 10, 2025, 1, 1); })
                << added({Circulation{.kind = QStringLiteral("Penjualan"), .i = 10, .year = 2025, .months = {{1, 1}}}})
                << none << same;
            // With circulation switched off the call answers false and the existing row keeps its
            // 4.
            row("circulation: switched off")
                << off << Move([](StockRecords &s) { QVERIFY(!s.countCirculation(CirculationKind::Sale, 10, 2024, 3, 2)); })
                << same << none << same;

            // The item's total stays the sum over its warehouses: 12 - 2 + 7.
            Stock counted = Stock2_10;
            // A count replaces the stock instead of being added to it. The item's total then moves
            // by the difference, 7 - 2 = 5.
            counted.jumlah = 7, counted.kemasan = 7;
            Item countedItem = Item10;
            countedItem.kemasan_qty_total = 17;
            row("stock count: existing row") << on << Move([](StockRecords &s) { s.setCounted(2, 10, Quantity::fromDouble(7)); })
                                             << changes({{Stock2_10, counted}, {Item10, countedItem}}) << none << same;
            Item countedNew = Item11;
            // The missing row counts as zero stock, so the whole 4 is the difference and the
            // item's total goes from 0 to 4.
            countedNew.kemasan_qty_total = 4;
            row("stock count: missing row") << on << Move([](StockRecords &s) { s.setCounted(1, 11, Quantity::fromDouble(4)); })
                                            << changes({{Item11, countedNew}}, {Stock{.w = 1, .i = 11, .jumlah = 4, .kemasan = 4}})
                                            << none << same;

            row("stock on hand") << on << Move([day](StockRecords &s) {
                // Each pair is an item and its quantity, written to both jumlah and stokAwal. The
                // stamp names no warehouse here and the rows come out under 2. A negative quantity
                // is stored as it is.
                s.recordStockOnHand({{10, 12}, {11, -1}},
                                    {.day = day, .time = QTime(10, 15, 30), .hari = QStringLiteral("Selasa 05/03/2024")});
            }) << added({QStringLiteral("soh 2 10 12 12 2024-03-05 10:15:30 Selasa 05/03/2024"),
                         QStringLiteral("soh 2 11 -1 -1 2024-03-05 10:15:30 Selasa 05/03/2024")})
                                 << none << same;
        });
    }

    void rules()
    {
        QFETCH(bool, mariadb);
        QFETCH(StockOptions, options);
        QFETCH(Move, apply);
        QFETCH(QStringList, applied);
        QFETCH(Move, reverse);
        QFETCH(QStringList, left);
        if (mariadb)
            REQUIRE_MARIADB();
        StockFixture b(mariadb);
        const QStringList original = b.dump();
        // Makes sure that the constants match the stored rows. If they had drifted apart, the
        // expected changes below would fail in a way that is harder to read.
        QVERIFY(original.contains(Stock1_10));
        QVERIFY(original.contains(Item10));
        QVERIFY(original.contains(CardPurchase7));

        StockRecords records = b.records(options);
        // The rule and its reverse each run in a transaction of their own, so the reverse works on
        // committed rows, as a later correction of a document does.
        b.transaction([&] { apply(records); });
        QCOMPARE(difference(original, b.dump()), applied);
        // An empty std::function means that the case has no reverse to run.
        if (reverse) {
            b.transaction([&] { reverse(records); });
            // Measured against the original rows and not against those after the rule, so an empty
            // list means that everything was given back.
            QCOMPARE(difference(original, b.dump()), left);
        }
    }

    // A sale line of an item the warehouse has no row for: no stock row appears, while the
    // item's total, the card and the circulation still move; unposting the sale takes every
    // card row of it away, the one of its save included.
    void saleOfAnItemWithoutStockRow_data() { BackendFixture::addBackendColumn(); }
    void saleOfAnItemWithoutStockRow()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        StockFixture b(mariadb);
        StockRecords records = b.records();
        // The id 7 is used on purpose: the fixture already holds two card rows of sale 7, so the
        // removal below has three rows to take.
        CardRow line = saleCard(7);
        line.idbarang = 11;
        b.transaction([&] {
            records.stockOut(1, 11, 3, OutCounter::Sold);
            records.itemTotal(11, -3, LastDate::Sale, line.tanggal);
            records.writeCard(line);
            records.countCirculation(CirculationKind::Sale, 11, 2024, 3, 3);
        });
        // Looks for item 11 in any warehouse; the anchor and the number keep the 11 from matching
        // an amount further along the line.
        QVERIFY(b.dump().filter(QRegularExpression(QStringLiteral("^stok \\d+ 11 "))).isEmpty());
        QCOMPARE(b.dump().filter(QStringLiteral("barang 11 ")),
                 (QStringList{Item{.i = 11, .kemasan_qty_total = -3, .tglakhirjual = QStringLiteral("2024-03-05")}}));
        QCOMPARE(b.dump().filter(QStringLiteral("sirkulasi Penjualan 11 ")),
                 (QStringList{Circulation{.kind = QStringLiteral("Penjualan"), .i = 11, .year = 2024, .months = {{3, 3}}}}));

        // Unposting removes by side and document id alone, so neither the number nor the item of a
        // card row matters: the new row differs from the fixture's in both.
        b.transaction([&] { records.removeCards({CardSide::Sales, 7}); });
        QVERIFY(b.dump().filter(QStringLiteral(" Penjualan (UMUM) ")).isEmpty());
        QVERIFY(b.dump().contains(CardPurchase7));   // idbeli 7 is another document
    }

    // Documents of different tables share ids: removing the rows of one takes none of the
    // other's, on the purchase side (a purchase and a return under one id, even one number)
    // and on the sales side (a sale and a transfer under one id).
    void cardsOfOneDocumentOnly_data() { BackendFixture::addBackendColumn(); }
    void cardsOfOneDocumentOnly()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        StockFixture b(mariadb);
        StockRecords records = b.records();
        const CardRow purchase{.side = CardSide::Purchase, .idbarang = 11, .nobukti = QStringLiteral("F-12"),
                               .tanggal = QDate(2024, 3, 5), .keterangan = QStringLiteral("Pembelian (SUMBER)"),
                               .namabarang = QStringLiteral("Kopi"), .kode = QStringLiteral("A002"), .pc = 6,
                               .document = 12, .party = 4};
        // The return shares side, id and number with the purchase. Only the text in keterangan can
        // tell the two apart.
        CardRow purchaseReturn = purchase;
        purchaseReturn.keterangan = QStringLiteral("Retur Pembelian (SUMBER)");
        purchaseReturn.pc = -2;
        CardRow sale = saleCard(12);
        CardRow transfer = saleCard(12);
        // The transfer shares side and id with the sale but has its own number and another name in
        // its text.
        transfer.nobukti = QStringLiteral("7000010.24");
        transfer.keterangan = QStringLiteral("Penjualan (CABANG DUA)");
        b.transaction([&] {
            for (const CardRow &row : {purchase, purchaseReturn, sale, transfer})
                QVERIFY(records.writeCard(row));
        });
        // Three card rows from the fixture and the four just written.
        QCOMPARE(b.dump().filter(QStringLiteral("kartu ")).size(), 3 + 4);

        b.transaction([&] {
            // With number and text given, a row has to fit them as well as the id. The %1 stands
            // for the name in brackets, and the pattern has to match from the start of the text,
            // or "Retur Pembelian (SUMBER)" would be caught by it too.
            records.removeCards({CardSide::Purchase, 12, QStringLiteral("F-12"), QStringLiteral("Pembelian (%1)")});
            records.removeCards({CardSide::Sales, 12, QStringLiteral("7000009.24"), QStringLiteral("Penjualan (%1)")});
        });
        const QStringList left = b.dump().filter(QStringLiteral("kartu "));
        QCOMPARE(left.filter(QStringLiteral(" Retur Pembelian (SUMBER) ")).size(), 1);
        // The lookbehind skips lines where "Retur " stands before the word, and Kopi leaves out
        // the fixture's own purchase of Gula.
        QVERIFY(left.filter(QRegularExpression(QStringLiteral(" (?<!Retur )Pembelian \\(SUMBER\\) Kopi"))).isEmpty());
        QCOMPARE(left.filter(QStringLiteral(" Penjualan (CABANG DUA) ")).size(), 1);
        QVERIFY(left.filter(QStringLiteral("kartu 7000009.24 ")).isEmpty());
        // The fixture's older rows of other documents stay.
        QVERIFY(left.contains(CardPurchase7));
        QVERIFY(left.contains(CardSale7a));
    }

    // The card row names each column with its value and is checked against the card table's
    // definition: with "hari" and "pukul" swapped in a copy of the catalogue's table, a text
    // lands in the time column and the row is refused before it reaches the database; the
    // catalogue's own table takes the row, each value in its column.
    void cardRowFollowsTheCatalogue_data() { BackendFixture::addBackendColumn(); }
    void cardRowFollowsTheCatalogue()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        StockFixture b(mariadb);
        const schema::Table &table = *schema::findTable(schema::tableNames().Tbl_G14_katustok);
        // A copy, so that the shared catalogue stays as it is for other cases.
        schema::Table swapped = table;
        const auto at = [&](const char *name) {
            return std::find_if(swapped.columns.begin(), swapped.columns.end(),
                                [&](const schema::Column &c) { return c.name == QLatin1StringView(name); });
        };
        // Swaps just the names; type and the rest of the definition stay in place. "hari" now
        // names the time column, so the text "Selasa" meets a column that cannot hold it.
        std::swap(at("hari")->name, at("pukul")->name);
        const QStringList before = b.dump();
        // The error has to be the row writer's own. A database error would mean that the statement
        // had already been sent.
        QVERIFY_THROWS_EXCEPTION(RowWriterError, b.transaction([&] { cardRow(b.context(), saleCard(9), swapped).insert(); }));
        QCOMPARE(b.dump(), before);

        // The same card with the unswapped table goes in, which shows that the refusal came from
        // the swap and not from the values.
        b.transaction([&] { cardRow(b.context(), saleCard(9), table).insert(); });
        const QStringList added = b.dump().filter(QStringLiteral("kartu 7000009.24 "));
        QCOMPARE(added, QStringList{card(QStringLiteral("7000009.24 2024-03-05 Selasa 10:15:00 Penjualan (UMUM) Gula A001 -2 "
                                                        "10 3 0 2 3 2024 1 9 1 NULL NULL NULL NULL NULL"))});
    }

    // Counts of one kind, item and year always land in its one row, also when the counts
    // come from several documents; the database refuses a second row for the key.
    void circulationKeepsOneRowPerKey_data() { BackendFixture::addBackendColumn(); }
    void circulationKeepsOneRowPerKey()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        StockFixture b(mariadb);
        StockRecords records = b.records();
        // Each count runs in its own transaction, like three separate documents. The first creates
        // the row and the other two must find it: 2 + 2 + 2 = 6 in month 5.
        for (int n = 0; n < 3; ++n)
            b.transaction([&] { records.countCirculation(CirculationKind::Purchase, 11, 2024, 5, 2); });
        b.transaction([&] { records.countCirculation(CirculationKind::Purchase, 11, 2024, 6, 1); });
        QCOMPARE(b.dump().filter(QStringLiteral("sirkulasi Pembelian 11 ")),
                 (QStringList{Circulation{.kind = QStringLiteral("Pembelian"), .i = 11, .year = 2024,
                                          .months = {{5, 6}, {6, 1}}}}));
        // A second row for the same kind, item and year, inserted past the rules, is refused by
        // the table's own unique key.
        QVERIFY_THROWS_EXCEPTION(schema::DbError,
                                 b.exec(QStringLiteral("INSERT INTO G14_sirkulasibarang (keterangan, idbarang, gstahun) "
                                                       "VALUES ('Pembelian', 11, 2024)")));
        // The stock table guards its key in the same way: warehouse 1 already has a row for item
        // 10.
        QVERIFY_THROWS_EXCEPTION(schema::DbError,
                                 b.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang) VALUES (1, 10)")));
    }

    // Rows kept and written together are the rows the same moves write one by one: stock rows
    // made and added to twice in one statement, more card rows than one statement takes,
    // counts of one key and of two months, and item totals moved and taken back, an item
    // moved again before others, with two kinds of last date and more items than one
    // statement takes.
    void keptRowsAreTheRowsWrittenOneByOne_data() { BackendFixture::addBackendColumn(); }
    void keptRowsAreTheRowsWrittenOneByOne()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto moves = [](StockRecords &records) {
            // This row does not exist yet and is added to again two moves later, so the kept
            // version has to merge both: 4 + 2 = 6.
            records.stockIn(1, 11, 4);
            records.stockOut(2, 10, 1, OutCounter::Sold, MissingRow::Create);
            records.stockIn(1, 11, 2);
            records.stockBack(2, 11, 3);
            records.itemTotal(11, 6, LastDate::Purchase, QDate(2024, 3, 5));
            records.itemTotal(10, -1.25, LastDate::Sale, QDate(2024, 3, 6));
            // Item 11 has a purchase date from its first move and now gets a sale date too. Both
            // must survive the merging, and the amounts come to 6 + 0.3333 - 0.1111 = 6.2222.
            records.itemTotal(11, 0.3333, LastDate::Sale, QDate(2024, 3, 6));
            records.itemTotal(10, -2, LastDate::Sale, QDate(2024, 3, 6));
            records.undoItemTotal(11, 0.1111);
            records.itemTotal(10, 3, LastDate::Purchase, QDate(2024, 3, 5));
            // Items without a row move nothing either way.
            for (int n = 0; n < StockRecords::KeptRowsPerStatement + 3; ++n)
                records.itemTotal(100 + n, 1, LastDate::Sale, QDate(2024, 3, 6));
            // Item 10 comes back after more items than one statement takes, so its moves may be
            // spread over several statements. They must still add up: 12 - 1.25 - 2 + 3 + 0.5 =
            // 12.25.
            records.itemTotal(10, 0.5, LastDate::Sale, QDate(2024, 3, 6));
            for (int n = 0; n < StockRecords::KeptRowsPerStatement + 3; ++n) {
                CardRow row = saleCard(20 + n);
                row.pc = -n;
                records.writeCard(row);
                // Alternates between item 10 in month 3 and item 11 in month 4, so two keys are
                // each counted many times over.
                records.countCirculation(CirculationKind::Sale, 10 + n % 2, 2024, 3 + n % 2, 1);
            }
        };
        const QStringList oneByOne = keptAsOneByOne(mariadb, moves);
        // The helper returns its list even when the two ways differ, so the checks below are
        // skipped once a failure is recorded.
        if (QTest::currentTestFailed())
            return;
        // All these cards share the number set in saleCard(), so counting it gives the rows
        // written. None may be lost where one statement ends and the next begins.
        QCOMPARE(oneByOne.filter(QStringLiteral("kartu 7000009.24 ")).size(), StockRecords::KeptRowsPerStatement + 3);
        QVERIFY(oneByOne.contains(Stock{.w = 1, .i = 11, .jumlah = 6, .totalbeli = 6, .kemasan = 6}));
        QVERIFY(oneByOne.contains(Item{.i = 10, .kemasan_qty = 5, .kemasan_qty_total = 12.25,
                                       .tglakhirbeli = QStringLiteral("2024-03-05"), .tglakhirjual = QStringLiteral("2024-03-06")}));
        QVERIFY(oneByOne.contains(Item{.i = 11, .kemasan_qty_total = 6.2222, .tglakhirbeli = QStringLiteral("2024-03-05"),
                                       .tglakhirjual = QStringLiteral("2024-03-06")}));
    }

    // Kept, the moves of every rule and their reverses leave the rows that the moves one by
    // one leave: a row moved by several rules in turn, rows missing (made, or left alone, as
    // the rule says; one made and moved again), and more rows than one statement moves.
    void keptMovesAreTheMovesOneByOne_data() { BackendFixture::addBackendColumn(); }
    void keptMovesAreTheMovesOneByOne()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto moves = [](StockRecords &records) {
            // None of these items has a stock row, and taking back a stock-in must not create one.
            // Their number makes the kept moves fill more than one statement.
            for (int n = 0; n < 1100; ++n)
                records.undoStockIn(1, 1000 + n, 1);
            records.stockOut(1, 10, 1.5, OutCounter::Sold);
            records.stockOut(1, 10, 0.25, OutCounter::Sold);
            records.undoStockOut(2, 10, 1, OutCounter::ReturnedToSupplier);
            // The order matters here. There is no row for item 11 in warehouse 1 yet, so this sale
            // changes nothing; the row is made by stockBack() further down. Applied after that,
            // the sale would leave 0.5 instead of 1.5.
            records.stockOut(1, 11, 1, OutCounter::Sold);
            // Creates the row at -2. The next line gives back 0.5, so stock and pack total end at
            // -1.5 and the return counter at 1.5.
            records.stockOut(2, 11, 2, OutCounter::ReturnedToSupplier, MissingRow::Create);
            records.undoStockOut(2, 11, 0.5, OutCounter::ReturnedToSupplier);
            records.stockIn(1, 10, 3);
            records.undoStockIn(1, 10, 1.125);
            records.stockBack(1, 11, 2);
            records.undoStockBack(1, 11, 0.5);
            records.undoStockBack(1, 10, 0.3333);
            records.stockOut(1, 10, 0.3333, OutCounter::Sold);
            records.undoItemTotal(10, 2.5);
            records.undoItemTotal(11, 1);
            records.itemTotal(10, 1, LastDate::Sale, QDate(2024, 3, 6));
            // A very small amount at the end, to show that merging loses no decimals: 12 - 2.5 + 1
            // - 0.0001 = 10.4999. Taking back a total sets no date, so the sale date is that of
            // the line before.
            records.undoItemTotal(10, 0.0001);
        };
        const QStringList oneByOne = keptAsOneByOne(mariadb, moves);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(oneByOne.contains(Stock{.w = 2, .i = 11, .jumlah = -1.5, .kemasan = -1.5, .totalreturbeli = 1.5}));
        QVERIFY(oneByOne.contains(Stock{.w = 1, .i = 11, .jumlah = 1.5, .kemasan = 1.5, .totalreturjual = 1.5}));
        QVERIFY(oneByOne.contains(Item{.i = 10, .kemasan_qty = 5, .kemasan_qty_total = 10.4999,
                                       .tglakhirbeli = QStringLiteral("2024-01-02"), .tglakhirjual = QStringLiteral("2024-03-06")}));
    }

    // A rule that fails throws to the save, which takes back everything it moved before: a
    // month the circulation has not, or a card copy that finds fewer stored lines than the
    // document's card rows need (lines not written before it, or gone since they were read).
    void failingRuleTakesTheSaveBack_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("cardOfLinesNotStored");
        // Every combination of database and kind of failure, four rows in all.
        for (const bool mariadb : {false, true})
            for (const bool card : {false, true})
                QTest::addRow("%s, %s", mariadb ? "database server" : "local database",
                              card ? "a card of lines not stored" : "month 13") << mariadb << card;
    }
    void failingRuleTakesTheSaveBack()
    {
        QFETCH(bool, mariadb);
        QFETCH(bool, cardOfLinesNotStored);
        if (mariadb)
            REQUIRE_MARIADB();
        StockFixture b(mariadb);
        const QStringList original = b.dump();
        StockRecords records = b.records();
        QVERIFY_THROWS_EXCEPTION(schema::DbError, b.transaction([&] {
            // This move and the card after it succeed. They are the work that has to disappear
            // when the later step throws.
            records.stockIn(1, 10, 5);
            records.writeCard(saleCard(9));
            if (!cardOfLinesNotStored) {
                // The circulation has columns for the months up to 12, so month 13 must end in an
                // error and not in a count that is silently dropped.
                records.countCirculation(CirculationKind::Purchase, 10, 2024, 13, 5);
                return;
            }
            // One of the document's two lines stored.
            b.exec(QStringLiteral("INSERT INTO G8_jualdtl_1 (idJual, idbarang, idgudang, jml, total_jml_var, kode_var, nama_var) "
                                  "VALUES (9, 10, 2, 2, 2, 'A001', 'Gula')"));
            // Two card rows are asked for, but one line of document 9 is stored. The shortfall
            // must throw, since a card with fewer rows than the document has lines would not show.
            records.writeStoredCards({.table = QStringLiteral("G8_jualdtl_1"), .documentColumn = QStringLiteral("idJual"), .sign = -1},
                                     {.head = saleCard(9), .rows = 2});
        }));
        // Stock, totals and cards are back as they were, although the stock and card moves came
        // before the failure.
        QCOMPARE(b.dump(), original);
    }

    void optionsFollowTheSettings_data()
    {
        QTest::addColumn<int>("kartuStok");   // -1: not in the settings file
        QTest::addColumn<int>("sirkulasi");
        QTest::addColumn<bool>("stockCard");
        QTest::addColumn<bool>("circulation");
        // With neither key in the settings file both features are on.
        QTest::newRow("defaults") << -1 << -1 << true << true;
        QTest::newRow("both off") << 0 << 0 << false << false;
        // A value of 2 for the circulation reads as off, so being different from 0 is not enough
        // to switch it on.
        QTest::newRow("card only") << 1 << 2 << true << false;
    }
    void optionsFollowTheSettings()
    {
        QFETCH(int, kartuStok);
        QFETCH(int, sirkulasi);
        QFETCH(bool, stockCard);
        QFETCH(bool, circulation);
        // The data module is left unstarted so that the settings are in the file before anything
        // reads them.
        TestEnv env({.createDatabase = true, .startDataModule = false});
        if (kartuStok >= 0)
            WRITTEN(env.settings().write(keys::KartuStok, kartuStok));
        if (sirkulasi >= 0)
            WRITTEN(env.settings().write(keys::Sirkulasi, sirkulasi));
        // Starting the module comes after the writes. The rules are then built from it without
        // explicit options, which makes them take the options from the settings.
        const StockRecords records(env.startDataModule());
        QCOMPARE(records.options().stockCard, stockCard);
        QCOMPARE(records.options().circulation, circulation);
    }

};

QTEST_MAIN(TestStockRecords)
#include "tst_stockrecords.moc"
