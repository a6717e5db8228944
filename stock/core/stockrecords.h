#pragma once
// The stock records and the movement rules that every goods-moving save, posting, unposting
// and stock count applies: the stock per warehouse and item (G6_mbarang_1), the stock columns
// of the item (G5_barang), the stock card (G14_katustok), the goods circulation
// (G14_sirkulasibarang) and the stock-on-hand snapshots (G6_mbarangsoh).
//
// Every rule runs in the caller's transaction and never commits, catches or reports: a
// failing statement throws schema::DbError and the caller rolls the whole save back. Moves
// are relative updates evaluated by the database (jumlah = jumlah + q), so workstations
// moving the same row never overwrite each other; only the stock count sets a quantity.
//
// Each move that a document can take back (by unposting, deleting or editing it) has its
// exact reverse here. The last-movement dates are the exception: the date a move replaced is
// kept nowhere, so taking a move back restores the quantities and leaves the date.
//
// There is one stock row per warehouse and item and one circulation row per kind, item and
// year (both under a unique index); the rules that may meet a missing row insert it and add
// to it in one statement, so two workstations never both insert it.

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/rowwriter.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

class TDMInventory;

namespace stock {

// The settings [Setting] KartuStok and Sirkulasi, read once by the data module.
struct StockOptions {
    bool stockCard = true;     // the sales and purchase writers add stock-card rows
    bool circulation = true;   // the saves count the goods circulation
    static StockOptions fromDataModule(const TDMInventory &dm);
};

// The cumulative column of the stock row that a stock-out raises.
enum class OutCounter {
    Sold,                // totaljual: a sale or a branch transfer
    ReturnedToSupplier,  // totalreturbeli: a purchase return or damaged goods
};

// What a stock-out does where the warehouse has no row for the item.
enum class MissingRow {
    Skip,    // the cashier's stock-out: the stock stays as it is
    Create,  // the purchase return's stock-out: the row starts below zero
};

// The item's last-movement date that an item-total move sets.
enum class LastDate {
    Purchase,        // tglakhirbeli
    Sale,            // tglakhirjual (also a branch transfer)
    PurchaseReturn,  // tgl_akhir_rb (also damaged goods)
    SalesReturn,     // tgl_akhir_rj
};

// The side of a stock-card row (idtrans) and so the document columns it fills.
enum class CardSide {
    Purchase = 0,    // idbeli, idsuplier
    StockCount = 1,  // no document columns
    Sales = 2,       // idjual, idpelanggan
};

// The kind of a goods-circulation row.
enum class CirculationKind { Purchase, Sale, PurchaseReturn, SalesReturn, Transfer };

// Its stored text: "Pembelian", "Penjualan", "Retur Pembelian", "Retur Penjualan", "Mutasi".
QString circulationText(CirculationKind kind);

// One stock-card row. The location columns are always 3 and 0; month and year come from
// the document date.
struct CardRow {
    CardSide side = CardSide::Sales;
    int idbarang = 0;
    QString nobukti = {};
    QDate tanggal = {};
    QString keterangan = {};
    QString namabarang = {};
    QString kode = {};
    double pc = 0;                 // signed: positive into stock, negative out of it
    std::optional<int> document = {};   // idjual (sales side) or idbeli (purchase side)
    std::optional<int> party = {};      // idpelanggan (sales side) or idsuplier (purchase side)
    // Filled by the cashier's saves only.
    QString hari = {};
    QTime pukul = {};
    std::optional<int> mingguke = {};
};

// How one card column is made, in the one table every card row is made from (cardColumnRules):
// its value in a row written with its values (writeCard) and how the copy from a document's
// stored lines makes it (writeStoredCards). A column's rule is changed here and nowhere else, so
// that a stock count's row and a sale's or a purchase's of the same day carry the same values.
struct CardCopy {
    const schema::SqlDialect &dialect;
    CardSide side;
    int sign = 1;           // the goods' sign of the stored lines
    bool ownLines = false;  // some lines carry a text of their own (o.ket)
};
struct CardColumnRule {
    // Where the copy takes the column from: the document's row of values, bound once for all its
    // lines (v.<column>); the stored line (d.<lineColumn>); or the statement alone.
    enum class Source { Document, Line, Statement };
    QString column;
    // Its value in a row of `row`; none: a row of that side does not fill the column.
    std::function<std::optional<QVariant>(const CardRow &row)> value;
    Source source = Source::Document;
    QString lineColumn = {};
    // What the copy selects; empty: v.<column> or d.<lineColumn> as they stand.
    std::function<QString(const CardCopy &copy)> copied = {};
};
const QList<CardColumnRule> &cardColumnRules();

// Puts `rule` in the place of the rule of its column for as long as it lives: how a test changes
// one column's rule and sees every kind of document follow it.
class ScopedCardRule {
public:
    explicit ScopedCardRule(CardColumnRule rule);
    ~ScopedCardRule();
    ScopedCardRule(const ScopedCardRule &) = delete;
    ScopedCardRule &operator=(const ScopedCardRule &) = delete;

private:
    CardColumnRule m_previous;
};

// The card row of `row` as a row of `table`, the card table's definition in the catalogue:
// each column named with its value, and each checked against the definition.
RowWriter cardRow(const core::DbContext &db, const CardRow &row, const schema::Table &table);

// The stored lines of documents whose card rows are written from the lines themselves (see
// StockRecords::writeStoredCards): their table, the column that names their document, and the
// sign of the goods (a row's pc is the sign times the line's base quantity, total_jml_var).
struct StoredLines {
    QString table = {};
    QString documentColumn = {};
    int sign = 1;
};

// One document of those: its card rows' shared columns (its keterangan the text of every line
// not named in `ownLines`), and the lines, by their row key, that differ: their own text, or
// none for a line that writes no card row.
struct StoredCard {
    CardRow head = {};
    QList<std::pair<qint64, std::optional<QString>>> ownLines = {};
    // How many card rows its stored lines give: the copy that writes fewer (lines not stored,
    // or gone since they were read) throws.
    int rows = 0;
};

// The card rows of one document. Documents of different tables share ids (a purchase and a
// purchase return or write-off, a sale and a branch transfer), so a document is named by its
// side and id together with its number and the text its rows carry.
struct CardDocument {
    CardSide side = CardSide::Sales;
    int document = 0;              // idjual (sales side) or idbeli (purchase side)
    QString nobukti = {};          // empty: rows of any number
    QString text = {};             // the document kind's card text, "%1" the party; empty: any text
};

// One item's quantity in a stock-on-hand snapshot.
struct StockOnHand {
    int idbarang = 0;
    double jumlah = 0;
};

// When and where a snapshot was taken.
struct SnapshotStamp {
    int idgudang = 2;
    QDate day = {};
    QTime time = {};
    QString hari = {};   // the day name, a blank and the date as the workstation shows it
};

class StockRecords {
public:
    // On the data module's connection, with its KartuStok and Sirkulasi settings.
    explicit StockRecords(TDMInventory &dm);
    StockRecords(core::DbContext db, StockOptions options);

    const StockOptions &options() const { return m_options; }

    // Locks the item rows (G5_barang) of every item a save is going to move, in the order of
    // their ids, before the save moves any: every move of an item's stock, totals and
    // circulation comes after this lock, so two saves of the same items in different line
    // orders wait for each other instead of deadlocking. Repeats and ids below 1 are ignored.
    // One statement locks them all, in ascending order. On SQLite the write transaction
    // already holds the whole database: nothing is sent.
    void lockItems(const QList<int> &items);
    // The same, telling which of the items the item master holds, as the statement that locks
    // them found them (on SQLite a plain read): an item found stays until the commit, and one
    // not found cannot come in its place meanwhile.
    QSet<int> lockPresentItems(const QList<int> &items);
    // The items of the lines of a stored document (`documentColumn` = `document`), which its
    // take-back moves.
    QList<int> itemsOf(const QString &lineTable, const QString &documentColumn, int document) const;

    // The stock row of (w, i) with zero stock, unless it exists.
    void ensureRow(int w, int i);

    // A purchase line: jumlah, totalbeli and kemasan_qty_total of (w, i) grow by q; a missing
    // row is created with q in all three.
    void stockIn(int w, int i, double q);
    void undoStockIn(int w, int i, double q);

    // A sale, transfer, purchase return or damaged-goods line: jumlah and kemasan_qty_total
    // of (w, i) fall by q and the counter column grows by q.
    void stockOut(int w, int i, double q, OutCounter counter, MissingRow missing = MissingRow::Skip);
    void undoStockOut(int w, int i, double q, OutCounter counter);

    // A sales-return line: jumlah, totalreturjual and kemasan_qty_total of (w, i) grow by q;
    // a missing row is created with q, so the goods back are in a warehouse as in the item's total.
    void stockBack(int w, int i, double q);
    void undoStockBack(int w, int i, double q);

    // A received branch transfer line applied to stock: jumlah and kemasan_qty_total of (w, i)
    // and the item's kemasan_qty_total grow by q. A missing row is not created.
    void transferIn(int w, int i, double q);

    // Posting (sign +1 for a purchase, -1 for a sale) and unposting (the opposite sign) by the
    // transaction lists: jumlah of (w, i) and kemasan_qty of the item move by sign * a,
    // kemasan_qty_total of both by sign * b. A missing stock row is not created.
    void postingMove(int w, int i, double a, double b, int sign);

    // The item's kemasan_qty_total moves by the signed q and the last-movement date becomes t.
    void itemTotal(int i, double q, LastDate date, const QDate &t);
    // Takes back the quantity of itemTotal(i, q, ...); the date stays.
    void undoItemTotal(int i, double q);

    // Writes the row when the stock card is switched on; a stock count's row always.
    // Returns whether it wrote.
    bool writeCard(const CardRow &row);
    // The card rows of the stored lines of a document, in the order of their row keys, when
    // the stock card is switched on: how a document's save and its posting alike write them.
    // The server copies them from where the lines are stored, a group of documents a
    // statement, so that a posting's thousands of lines are not sent back to it value by value.
    bool writeStoredCards(const StoredLines &lines, const StoredCard &document);
    // Removes every card row that one document wrote, also rows written while the stock card
    // was switched off since.
    void removeCards(const CardDocument &document);

    // Adds q to month `month` (1 to 12) of the circulation row (kind, i, year) when the
    // circulation is switched on. Returns whether it counted.
    bool countCirculation(CirculationKind kind, int i, int year, int month, double q);
    bool undoCirculation(CirculationKind kind, int i, int year, int month, double q);

    // A stock count: jumlah and kemasan_qty_total of (w, i) become n, and the item's
    // kemasan_qty_total moves by the same difference, so it stays the sum over all
    // warehouses. A missing row is created. Returns the jumlah the row held until then (0 for
    // a missing row), read under a lock of the row so that no move of another connection
    // comes between that reading and the new quantity. The quantities are exact to their
    // four decimals, so the difference written to the count and its card is the row's move.
    Quantity setCounted(int w, int i, Quantity n);

    // One snapshot row per item, each with its quantity as both jumlah and stokAwal.
    void recordStockOnHand(const QList<StockOnHand> &items, const SnapshotStamp &stamp);

    // From keepRows() on, the moves of the warehouse rows, of the items' totals and of the
    // circulation, and the card rows, are kept, and writeKeptRows() writes them together: the
    // lines of one document or of a whole group of documents in a handful of statements per
    // table, not one a line, which a server answers one at a time. The card rows go in the
    // order they came, up to KeptRowsPerStatement to a statement. The moves of one row are
    // summed (exactly, in four decimals, as each move of its own rounds), and each row moved
    // by one statement: a set-based update of the rows that are there (UPDATE ... JOIN), or
    // for the rules that make a missing row, an insert that adds to a row already there.
    // Moves of another kind (other columns, another rule) that come between are written after
    // the ones before them, so that every row ends as the moves one by one leave it. Nothing
    // else a document's moves write reads those rows.
    // `between` is called between the statements (a long run's count, which may stop it).
    void keepRows();
    void writeKeptRows(const std::function<void()> &between = {});
    static constexpr int KeptRowsPerStatement = 1024;
    // Stored documents whose card rows one statement copies from their lines: on a server, where
    // each statement costs its round trips, a posting of thousands in two or three statements
    // (nine values a document and three an own line, within the server's 65,535); on a local
    // database rowsPerStatement() bounds them lower.
    static constexpr int StoredCardsPerStatement = 4096;
    static constexpr int OwnLinesPerStatement = 4096;

private:
    // Writes the card rows kept so far and goes on keeping.
    void writeKeptInserts(const std::function<void()> &between = {});
    void insertStoredCards(const StoredLines &lines, const QList<StoredCard> &documents);
    // Stored documents' card rows kept, by their lines; a posting keeps these alone, never
    // beside card rows of values.
    QList<std::pair<StoredLines, QList<StoredCard>>> m_storedCards;
    // Card rows kept to insert together: one list per table and columns.
    struct Kept {
        QString table;
        QStringList columns;
        QVariantList values;
        int rows = 0;
    };
    // Moves kept of rows of one table and unique key: each row once, with the sums of what its
    // moves add to `added` and the last values they gave the `plain` columns.
    struct KeptMoves {
        QString table = {};
        core::ChangeKind kind = core::ChangeKind::Update;
        QStringList keys = {};
        QStringList added = {};
        QStringList plain = {};
        bool create = false;   // a missing row is made, else it is left alone
        struct Row {
            QVariantList key;
            QList<Quantity> added;
            QVariantList plain;
        };
        QList<Row> rows = {};
        QHash<QString, qsizetype> at = {};   // a row's key (keyText) to its place in `rows`
        bool sameKind(const KeptMoves &other) const;
    };
    // Inserts a row now, or keeps it with the card rows.
    void insertOrKeep(RowWriter row);
    // Keeps a move of `kind`: `by` added to the `added` columns of the row of `key`, its
    // `plain` columns set to `plain`.
    void keepMove(const KeptMoves &kind, const QVariantList &key, const QList<double> &by, const QVariantList &plain = {});
    void writeMoves(const KeptMoves &moves, const std::function<void()> &between) const;
    struct RowMove {
        double jumlah = 0;
        double kemasan = 0;
        QString counter;   // cumulative column moved by counterBy; empty for none
        double counterBy = 0;
    };
    void moveRow(int w, int i, const RowMove &move, MissingRow missing);
    // The item's kemasan_qty_total moves by `by`, beside the `plain` columns set to `values`;
    // now or kept.
    void moveItemTotal(int i, double by, const QStringList &plain, const QVariantList &values);
    // Adds `by` to the item's `columns`, beside the plain `assignments` with their `values`.
    void moveItem(int i, const QStringList &columns, const QList<double> &by, const QStringList &assignments = {},
                  const QVariantList &values = {});

    core::DbContext m_db;
    StockOptions m_options;
    bool m_keeping = false;
    QList<Kept> m_kept;
    QList<KeptMoves> m_moves;
};

} // namespace stock
