#include "stock/core/stockrecords.h"

#include "stock/core/stockcard.h"

#include "shell/core/batchrows.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"

#include "schema/sqlexec.h"

#include <QSqlQuery>
#include <algorithm>
#include <utility>

namespace stock {

namespace {

const QString &SnapshotTable = schema::tableNames().Tbl_G6_mbarangsoh;

// Every writer stores location 3 ("Gudang Barang Jadi", stockcard.h's CardLocation) and
// second location 0, which the stock card print selects by.
constexpr int CardSecondLocation = 0;

const QStringList StockKey{QStringLiteral("idgudang"), QStringLiteral("idbarang")};

QString counterColumn(OutCounter counter)
{
    return counter == OutCounter::Sold ? QStringLiteral("totaljual") : QStringLiteral("totalreturbeli");
}

QString dateColumn(LastDate date)
{
    switch (date) {
    case LastDate::Purchase: return QStringLiteral("tglakhirbeli");
    case LastDate::Sale: return QStringLiteral("tglakhirjual");
    case LastDate::PurchaseReturn: return QStringLiteral("tgl_akhir_rb");
    case LastDate::SalesReturn: return QStringLiteral("tgl_akhir_rj");
    }
    Q_UNREACHABLE();
}

// The card's document and party columns by side; empty on the stock count's side.
std::pair<QString, QString> documentColumns(CardSide side)
{
    switch (side) {
    case CardSide::Purchase: return {QStringLiteral("idbeli"), QStringLiteral("idsuplier")};
    case CardSide::Sales: return {QStringLiteral("idjual"), QStringLiteral("idpelanggan")};
    case CardSide::StockCount: break;
    }
    return {};
}

QString isoDate(const QDate &d) { return d.toString(Qt::ISODate); }

// A column left empty is stored as NULL, as in the rows of writers that do not fill it.
QVariant orNull(const QTime &t)
{
    return t.isValid() ? QVariant(t.toString(QStringLiteral("hh:mm:ss"))) : QVariant(QMetaType::fromType<QString>());
}

using Row = QList<std::pair<QString, QVariant>>;

// A quantity as the stock records keep it: to four decimals, as Quantity holds it. One beyond
// its range throws MoneyRangeError and the caller's save rolls back.
double kept(double q) { return Quantity::fromDouble(q).toDouble(); }

// "<column> = <column> + ?", the sum kept to four decimals as well, so that the item's total,
// its warehouse rows and its card agree to the last decimal however many moves they took.
QString added(const QString &column) { return QStringLiteral("%1 = ROUND(%1 + ?, 4)").arg(column); }

// A write that runs for every line of a save or a posting: kept prepared on the connection,
// its table noted for the open lists.
void write(const core::DbContext &db, const QString &table, core::ChangeKind kind, const QString &sql,
           const QVariantList &values)
{
    db.run(sql, values, [](QSqlQuery &) {});
    db.noteChange(table, kind);
}

std::pair<QStringList, QVariantList> columnsAndValues(const Row &row)
{
    QStringList columns;
    QVariantList values;
    for (const auto &[column, value] : row) {
        columns << column;
        values << value;
    }
    return {columns, values};
}

void insertRow(const core::DbContext &db, const QString &table, const Row &row)
{
    const auto [columns, values] = columnsAndValues(row);
    write(db, table, core::ChangeKind::Insert, schema::insertStatement(table, columns), values);
}

} // namespace

namespace {

// A row's key as one text, to find the row again among the kept ones.
QString keyText(const QVariantList &key)
{
    QString text;
    for (const QVariant &v : key) {
        text += v.toString();
        text += QChar(0x1f);
    }
    return text;
}

// The rows one set-based statement moves, and the items one lock names: well inside what
// both engines bind to a statement.
constexpr int MostMovedRows = 1024;
constexpr qsizetype MostLockedItems = 4096;

// The one table of the card's columns. The month and year follow the document's date, the
// locations are the ones the stock card print selects by, the goods come from the line in the
// item's stock unit.
QList<CardColumnRule> &rules()
{
    using Source = CardColumnRule::Source;
    const auto of = [](auto get) {
        return [get](const CardRow &row) -> std::optional<QVariant> { return QVariant(get(row)); };
    };
    const auto intOrNull = [](const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(); };
    // A document or party column (documentColumns), filled on its side alone.
    const auto onSide = [intOrNull](CardSide side, bool party) {
        const auto [document, partyColumn] = documentColumns(side);
        return CardColumnRule{party ? partyColumn : document, [intOrNull, side, party](const CardRow &row) -> std::optional<QVariant> {
                                  if (row.side != side)
                                      return std::nullopt;
                                  return intOrNull(party ? row.party : row.document);
                              }};
    };
    static QList<CardColumnRule> table{
        {QStringLiteral("nobukti"), of([](const CardRow &r) { return r.nobukti; })},
        {QStringLiteral("tanggal"), of([](const CardRow &r) { return r.tanggal; })},
        {QStringLiteral("hari"), of([](const CardRow &r) { return r.hari.isEmpty() ? QString() : r.hari; })},
        {QStringLiteral("pukul"), of([](const CardRow &r) { return r.pukul; })},
        {QStringLiteral("keterangan"), of([](const CardRow &r) { return r.keterangan; }), Source::Document, {},
         [](const CardCopy &c) { return c.ownLines ? QStringLiteral("COALESCE(o.ket, v.keterangan)") : QStringLiteral("v.keterangan"); }},
        {QStringLiteral("namabarang"), of([](const CardRow &r) { return r.namabarang; }), Source::Line, QStringLiteral("nama_var")},
        {QStringLiteral("kode"), of([](const CardRow &r) { return r.kode; }), Source::Line, QStringLiteral("kode_var")},
        {QStringLiteral("pc"), of([](const CardRow &r) { return kept(r.pc); }), Source::Line, QStringLiteral("total_jml_var"),
         [](const CardCopy &c) { return QStringLiteral("ROUND(%1d.total_jml_var, 4)").arg(c.sign < 0 ? QStringLiteral("-") : QString()); }},
        {QStringLiteral("idbarang"), of([](const CardRow &r) { return r.idbarang; }), Source::Line, QStringLiteral("idbarang")},
        {QStringLiteral("idlokasi"), of([](const CardRow &) { return CardLocation; }), Source::Statement, {},
         [](const CardCopy &) { return QString::number(CardLocation); }},
        {QStringLiteral("idatl"), of([](const CardRow &) { return CardSecondLocation; }), Source::Statement, {},
         [](const CardCopy &) { return QString::number(CardSecondLocation); }},
        {QStringLiteral("idtrans"), of([](const CardRow &r) { return static_cast<int>(r.side); }), Source::Statement, {},
         [](const CardCopy &c) { return QString::number(static_cast<int>(c.side)); }},
        {QStringLiteral("periode"), of([](const CardRow &r) { return r.tanggal.month(); }), Source::Statement, {},
         [](const CardCopy &c) { return c.dialect.monthOf(QStringLiteral("v.tanggal")); }},
        {QStringLiteral("tahun"), of([](const CardRow &r) { return r.tanggal.year(); }), Source::Statement, {},
         [](const CardCopy &c) { return c.dialect.yearOf(QStringLiteral("v.tanggal")); }},
        {QStringLiteral("mingguke"), [intOrNull](const CardRow &r) -> std::optional<QVariant> { return intOrNull(r.mingguke); }},
        onSide(CardSide::Sales, false),
        onSide(CardSide::Sales, true),
        onSide(CardSide::Purchase, false),
        onSide(CardSide::Purchase, true),
    };
    return table;
}

const schema::Table &cardTable()
{
    static const schema::Table &table = *schema::findTable(schema::tableNames().Tbl_G14_katustok);
    return table;
}

// The card columns a stored document's row of values gives, each bound as writeCard() binds
// it: the ones neither its lines nor the statement give. Every document of a kind sets the same.
QList<const CardColumnRule *> storedCardColumns(const CardRow &head)
{
    QList<const CardColumnRule *> shared;
    for (const CardColumnRule &rule : rules())
        if (rule.source == CardColumnRule::Source::Document && rule.value(head))
            shared << &rule;
    return shared;
}

} // namespace

void StockRecords::insertOrKeep(RowWriter row)
{
    if (!m_keeping) {
        row.insert();
        return;
    }
    const QStringList columns = row.columns();
    for (Kept &k : m_kept) {
        if (k.table == row.table() && k.columns == columns) {
            k.values << row.values();
            ++k.rows;
            return;
        }
    }
    m_kept.append({row.table(), columns, row.values(), 1});
}

bool StockRecords::KeptMoves::sameKind(const KeptMoves &other) const
{
    return table == other.table && keys == other.keys && added == other.added && plain == other.plain
        && create == other.create;
}

void StockRecords::keepMove(const KeptMoves &kind, const QVariantList &key, const QList<double> &by, const QVariantList &plain)
{
    Q_ASSERT(m_keeping);
    QList<Quantity> sums;
    sums.reserve(by.size());
    for (double b : by)
        sums << Quantity::fromDouble(b);
    // A move joins the kept moves of its table only when they are of its kind: moves of
    // another kind in between go to the database between them.
    KeptMoves *last = nullptr;
    for (auto it = m_moves.rbegin(); it != m_moves.rend() && !last; ++it)
        if (it->table == kind.table)
            last = &*it;
    if (!last || !last->sameKind(kind)) {
        m_moves.append(kind);
        last = &m_moves.last();
    }
    const QString text = keyText(key);
    if (const auto found = last->at.constFind(text); found != last->at.cend()) {
        KeptMoves::Row &row = last->rows[found.value()];
        for (qsizetype c = 0; c < sums.size(); ++c)
            row.added[c] += sums.at(c);
        row.plain = plain;
        return;
    }
    last->at.insert(text, last->rows.size());
    last->rows.append({key, sums, plain});
}

void StockRecords::writeMoves(const KeptMoves &m, const std::function<void()> &between) const
{
    const schema::SqlDialect &dialect = m_db.dialect();
    const int most = dialect.rowsPerStatement(int(m.keys.size() + m.added.size() + m.plain.size()), MostMovedRows);
    for (qsizetype first = 0; first < m.rows.size(); first += most) {
        const qsizetype rows = std::min<qsizetype>(most, m.rows.size() - first);
        QVariantList values;
        for (qsizetype r = first; r < first + rows; ++r) {
            const KeptMoves::Row &row = m.rows.at(r);
            values << row.key;
            for (const Quantity &q : row.added)
                values << q.toDouble();
            values << row.plain;
        }
        // A group of rows is filled up to a power of two, so that a few kept statements serve
        // groups of any size.
        int width = 1;
        while (width < rows)
            width *= 2;
        const KeptMoves::Row &last = m.rows.at(first + rows - 1);
        if (m.create) {
            // The last row again with nothing to add: it leaves that row as the one before did.
            Q_ASSERT(m.plain.isEmpty());
            for (qsizetype r = rows; r < width; ++r) {
                values << last.key;
                for (qsizetype c = 0; c < m.added.size(); ++c)
                    values << 0.0;
            }
            write(m_db, m.table, m.kind, dialect.insertOrAdd(m.table, m.keys + m.added, m.keys, m.added, width), values);
            if (between)
                between();
            continue;
        }
        // Rows without a key, which meet no row.
        QVariantList none;
        for (const QVariant &v : last.key)
            none << QVariant(v.metaType());
        for (qsizetype c = 0; c < m.added.size(); ++c)
            none << QVariant(QMetaType::fromType<double>());
        for (const QVariant &v : last.plain)
            none << QVariant(v.metaType());
        for (qsizetype r = rows; r < width; ++r)
            values << none;
        QStringList columns;
        QStringList sets;
        QStringList match;
        for (qsizetype c = 0; c < m.keys.size(); ++c) {
            columns << QStringLiteral("k%1").arg(c);
            match << QStringLiteral("%1.%2 = v.k%3").arg(m.table, m.keys.at(c)).arg(c);
        }
        for (qsizetype c = 0; c < m.added.size(); ++c) {
            columns << QStringLiteral("a%1").arg(c);
            sets << QStringLiteral("%1 = ROUND(%1 + v.a%2, 4)").arg(m.added.at(c)).arg(c);
        }
        for (qsizetype c = 0; c < m.plain.size(); ++c) {
            columns << QStringLiteral("p%1").arg(c);
            sets << QStringLiteral("%1 = v.p%2").arg(m.plain.at(c)).arg(c);
        }
        const QString sql = dialect.updateFrom(m.table, sets, dialect.valueRows(columns, width), QStringLiteral("v"),
                                               match.join(QStringLiteral(" AND ")));
        write(m_db, m.table, m.kind, sql, values);
        if (between)
            between();
    }
}

void StockRecords::keepRows() { m_keeping = true; }

void StockRecords::writeKeptRows(const std::function<void()> &between)
{
    m_keeping = false;
    // The moves first: on a cluster the item rows are the ones the tills' writes meet, and a
    // streamed posting holds them across the cluster once their statement is certified.
    for (const KeptMoves &m : std::exchange(m_moves, {}))
        writeMoves(m, between);
    writeKeptInserts(between);
}

void StockRecords::writeKeptInserts(const std::function<void()> &between)
{
    // A statement takes up to StoredCardsPerStatement documents and OwnLinesPerStatement lines
    // of their own (padded to a power of two, three values each), well inside the engines'
    // limits of bound values, and each part within what SQLite prepares quickly.
    const schema::SqlDialect &dialect = m_db.dialect();
    for (const auto &[lines, documents] : std::exchange(m_storedCards, {})) {
        const int most = dialect.rowsPerStatement(int(storedCardColumns(documents.constFirst().head).size() + 1),
                                                  StoredCardsPerStatement);
        const int mostOwn = dialect.rowsPerStatement(3, OwnLinesPerStatement);
        qsizetype first = 0;
        qsizetype own = 0;
        for (qsizetype at = 0; at < documents.size(); ++at) {
            const qsizetype next = documents.at(at).ownLines.size();
            if (at > first && (at - first == most || own + next > mostOwn)) {
                insertStoredCards(lines, documents.mid(first, at - first));
                if (between)
                    between();
                first = at;
                own = 0;
            }
            own += next;
        }
        if (first < documents.size())
            insertStoredCards(lines, documents.mid(first));
    }
    for (const Kept &k : std::exchange(m_kept, {})) {
        const qsizetype width = k.columns.size();
        qsizetype first = 0;
        for (const int rows : schema::rowGroups(k.rows, dialect.rowsPerStatement(int(width), KeptRowsPerStatement))) {
            write(m_db, k.table, core::ChangeKind::Insert, schema::insertStatement(k.table, k.columns, rows),
                  k.values.mid(first * width, rows * width));
            if (between)
                between();
            first += rows;
        }
    }
}

void StockRecords::moveItemTotal(int i, double by, const QStringList &plain, const QVariantList &values)
{
    static const QStringList totalOnly{QStringLiteral("kemasan_qty_total")};
    if (m_keeping) {
        keepMove({.table = m_db.names().Tbl_G5_barang, .keys = {QStringLiteral("idbarang")}, .added = totalOnly, .plain = plain},
                 {i}, {by}, values);
        return;
    }
    QStringList assignments;
    for (const QString &c : plain)
        assignments << QStringLiteral("%1 = ?").arg(c);
    moveItem(i, totalOnly, {by}, assignments, values);
}

StockOptions StockOptions::fromDataModule(const TDMInventory &dm)
{
    return {dm.KartuStok == 1, dm.Sirkulasi == 1};
}

QString circulationText(CirculationKind kind)
{
    switch (kind) {
    case CirculationKind::Purchase: return QStringLiteral("Pembelian");
    case CirculationKind::Sale: return QStringLiteral("Penjualan");
    case CirculationKind::PurchaseReturn: return QStringLiteral("Retur Pembelian");
    case CirculationKind::SalesReturn: return QStringLiteral("Retur Penjualan");
    case CirculationKind::Transfer: return QStringLiteral("Mutasi");
    }
    Q_UNREACHABLE();
}

StockRecords::StockRecords(TDMInventory &dm) : StockRecords(dm, StockOptions::fromDataModule(dm)) {}

StockRecords::StockRecords(core::DbContext db, StockOptions options) : m_db(std::move(db)), m_options(options) {}

QSet<int> StockRecords::lockPresentItems(const QList<int> &items)
{
    QList<int> ids;
    for (int i : items)
        if (i > 0)
            ids << i;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QVariantList keys;
    for (int i : std::as_const(ids))
        keys << i;
    QSet<int> found;
    const QString &table = m_db.names().Tbl_G5_barang;
    // In ascending order, in one statement as long as the list allows: the server locks the
    // rows in the order of the keys it is given.
    batchrows::eachGroup(
        keys,
        [&](const QVariantList &group) {
            m_db.run(m_db.dialect().lockByKeys(table, QStringLiteral("idbarang"), int(group.size())), group, [&found](QSqlQuery &q) {
                while (q.next())
                    found.insert(q.value(0).toInt());
            });
        },
        m_db.dialect().rowsPerStatement(1, MostLockedItems));
    return found;
}

void StockRecords::lockItems(const QList<int> &items)
{
    if (!m_db.dialect().transactionHoldsDatabase())
        lockPresentItems(items);
}

QList<int> StockRecords::itemsOf(const QString &lineTable, const QString &documentColumn, int document) const
{
    QList<int> ids;
    QSqlQuery q = m_db.exec(QStringLiteral("SELECT idbarang FROM %1 WHERE %2 = ?").arg(lineTable, documentColumn), {document});
    RowReader line(q);
    while (line.next())
        ids << line.integer(QStringLiteral("idbarang"));
    return ids;
}

void StockRecords::ensureRow(int w, int i)
{
    m_db.exec(m_db.dialect().insertOrIgnore(m_db.names().Tbl_G6_mbarang_1)
                  + QStringLiteral(" (idgudang, idbarang, jumlah, stokAwal) VALUES (?, ?, 0, 0)"),
              {w, i});
}

void StockRecords::moveRow(int w, int i, const RowMove &move, MissingRow missing)
{
    const QString table = m_db.names().Tbl_G6_mbarang_1;
    QStringList columns{QStringLiteral("jumlah"), QStringLiteral("kemasan_qty_total")};
    QList<double> by{move.jumlah, move.kemasan};
    if (!move.counter.isEmpty()) {
        columns << move.counter;
        by << move.counterBy;
    }
    const bool create = missing == MissingRow::Create;
    if (m_keeping) {
        keepMove({.table = table,
                  .kind = create ? core::ChangeKind::Insert : core::ChangeKind::Update,
                  .keys = StockKey,
                  .added = columns,
                  .create = create},
                 {w, i}, by);
        return;
    }
    QVariantList values;
    for (double b : by)
        values << kept(b);
    if (create) {
        write(m_db, table, core::ChangeKind::Insert, m_db.dialect().insertOrAdd(table, StockKey + columns, StockKey, columns),
              QVariantList{w, i} + values);
        return;
    }
    QStringList sets;
    for (const QString &c : columns)
        sets << added(c);
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE idgudang = ? AND idbarang = ?").arg(table, sets.join(QStringLiteral(", ")));
    write(m_db, table, core::ChangeKind::Update, sql, values + QVariantList{w, i});
}

void StockRecords::moveItem(int i, const QStringList &columns, const QList<double> &by, const QStringList &assignments,
                            const QVariantList &values)
{
    const QString table = m_db.names().Tbl_G5_barang;
    QStringList sets = assignments;
    for (const QString &c : columns)
        sets << added(c);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE idbarang = ?").arg(table, sets.join(QStringLiteral(", ")));
    QVariantList bound = values;
    bound.reserve(values.size() + by.size() + 1);
    for (double b : by)
        bound << kept(b);
    bound << i;
    write(m_db, table, core::ChangeKind::Update, sql, bound);
}

void StockRecords::stockIn(int w, int i, double q)
{
    moveRow(w, i, {q, q, QStringLiteral("totalbeli"), q}, MissingRow::Create);
}

void StockRecords::undoStockIn(int w, int i, double q)
{
    moveRow(w, i, {-q, -q, QStringLiteral("totalbeli"), -q}, MissingRow::Skip);
}

void StockRecords::stockOut(int w, int i, double q, OutCounter counter, MissingRow missing)
{
    moveRow(w, i, {-q, -q, counterColumn(counter), q}, missing);
}

void StockRecords::undoStockOut(int w, int i, double q, OutCounter counter)
{
    moveRow(w, i, {q, q, counterColumn(counter), -q}, MissingRow::Skip);
}

void StockRecords::stockBack(int w, int i, double q)
{
    moveRow(w, i, {q, q, QStringLiteral("totalreturjual"), q}, MissingRow::Create);
}

void StockRecords::undoStockBack(int w, int i, double q)
{
    moveRow(w, i, {-q, -q, QStringLiteral("totalreturjual"), -q}, MissingRow::Skip);
}

void StockRecords::transferIn(int w, int i, double q)
{
    moveRow(w, i, {q, q, {}, 0}, MissingRow::Skip);
    moveItem(i, {QStringLiteral("kemasan_qty_total")}, {q});
}

void StockRecords::postingMove(int w, int i, double a, double b, int sign)
{
    Q_ASSERT(sign == 1 || sign == -1);
    moveRow(w, i, {sign * a, sign * b, {}, 0}, MissingRow::Skip);
    moveItem(i, {QStringLiteral("kemasan_qty"), QStringLiteral("kemasan_qty_total")}, {sign * a, sign * b});
}

void StockRecords::itemTotal(int i, double q, LastDate date, const QDate &t)
{
    // Made once for each date: every line of a save sets one.
    static const QStringList columns[] = {{dateColumn(LastDate::Purchase)}, {dateColumn(LastDate::Sale)},
                                          {dateColumn(LastDate::PurchaseReturn)}, {dateColumn(LastDate::SalesReturn)}};
    moveItemTotal(i, q, columns[int(date)], {isoDate(t)});
}

void StockRecords::undoItemTotal(int i, double q) { moveItemTotal(i, -q, {}, {}); }

const QList<CardColumnRule> &cardColumnRules() { return rules(); }

ScopedCardRule::ScopedCardRule(CardColumnRule rule)
{
    for (CardColumnRule &r : rules())
        if (r.column == rule.column) {
            m_previous = std::exchange(r, std::move(rule));
            return;
        }
    qFatal("No card column %s", qPrintable(rule.column));
}

ScopedCardRule::~ScopedCardRule()
{
    for (CardColumnRule &r : rules())
        if (r.column == m_previous.column)
            r = std::move(m_previous);
}

RowWriter cardRow(const core::DbContext &db, const CardRow &row, const schema::Table &table)
{
    RowWriter w(db, table);
    for (const CardColumnRule &rule : rules())
        if (const std::optional<QVariant> value = rule.value(row))
            w.setValue(rule.column, *value);
    return w;
}

bool StockRecords::writeCard(const CardRow &row)
{
    if (row.side != CardSide::StockCount && !m_options.stockCard)
        return false;
    const schema::Table &table = cardTable();
    insertOrKeep(cardRow(m_db, row, table));
    return true;
}

bool StockRecords::writeStoredCards(const StoredLines &lines, const StoredCard &document)
{
    if (!m_options.stockCard)
        return false;
    if (!m_keeping) {
        insertStoredCards(lines, {document});
        return true;
    }
    for (auto &[kept, documents] : m_storedCards)
        if (kept.table == lines.table && kept.documentColumn == lines.documentColumn && kept.sign == lines.sign) {
            documents << document;
            return true;
        }
    m_storedCards.append({lines, {document}});
    return true;
}

void StockRecords::insertStoredCards(const StoredLines &lines, const QList<StoredCard> &documents)
{
    const schema::Table &table = cardTable();
    const schema::Table *lineTable = schema::findTable(lines.table);
    const QString key = QString::fromLatin1(schema::RowKeyColumn);
    const CardRow &first = documents.constFirst().head;
    if (!lineTable || !lineTable->hasColumn(lines.documentColumn) || !lineTable->hasColumn(key)
        || std::any_of(rules().begin(), rules().end(), [&](const CardColumnRule &r) {
               return r.value(first) && (!table.hasColumn(r.column) || (r.source == CardColumnRule::Source::Line && !lineTable->hasColumn(r.lineColumn)));
           }))
        throw RowWriterError(QStringLiteral("Baris kartu stok tidak dapat disalin dari tabel %1").arg(lines.table));
    const QString document = documentColumns(first.side).first;

    const schema::SqlDialect &dialect = m_db.dialect();
    // The documents' rows, in their order, with each column's definition found once: a posting
    // binds thousands of documents' values.
    const QList<const CardColumnRule *> shared = storedCardColumns(first);
    QStringList sharedNames;
    QList<const schema::Column *> sharedColumns;
    for (const CardColumnRule *rule : shared) {
        sharedNames << rule->column;
        sharedColumns << table.column(rule->column);
    }
    QVariantList values;
    values.reserve(documents.size() * (shared.size() + 1));
    QVariantList row(shared.size());
    int pos = 0;
    for (const StoredCard &d : documents) {
        for (qsizetype at = 0; at < shared.size(); ++at)
            row[at] = RowWriter::bindValue(table, *sharedColumns.at(at), *shared.at(at)->value(d.head), dialect.backend());
        values << pos++;
        values << row;
    }
    // Filled up to a power of two with rows that meet no line, so that a few kept statements
    // serve groups of any size.
    int width = 1;
    while (width < documents.size())
        width *= 2;
    const QVariantList noDocument(shared.size() + 1, QVariant(QMetaType::fromType<int>()));
    for (int r = int(documents.size()); r < width; ++r)
        values << noDocument;

    // The lines whose row is not the document's: their own text, or none written.
    QVariantList own;
    int owned = 0;
    for (const StoredCard &d : documents)
        for (const auto &[line, text] : d.ownLines) {
            own << line << (text ? QVariant(*text) : QVariant(QMetaType::fromType<QString>())) << int(text.has_value());
            ++owned;
        }
    int ownWidth = 0;
    if (owned > 0) {
        ownWidth = 1;
        while (ownWidth < owned)
            ownWidth *= 2;
        for (int r = owned; r < ownWidth; ++r)
            own << QVariant(QMetaType::fromType<qint64>()) << QVariant(QMetaType::fromType<QString>()) << 0;
    }

    const CardCopy copy{dialect, first.side, lines.sign, owned > 0};
    QStringList columns;
    QStringList picked;
    for (const CardColumnRule &rule : rules()) {
        if (!rule.value(first))
            continue;
        columns << rule.column;
        if (rule.copied)
            picked << rule.copied(copy);
        else
            picked << (rule.source == CardColumnRule::Source::Line ? QStringLiteral("d.") + rule.lineColumn
                                                                     : QStringLiteral("v.") + rule.column);
    }
    // The lines reached by their documents: the lines this select reads are held until the
    // commit, and the tills add lines of their own sales all the while.
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (%4) v %8 %5 d ON d.%6 = v.%7")
                      .arg(table.name, columns.join(QStringLiteral(", ")), picked.join(QStringLiteral(", ")),
                           dialect.valueRows(QStringList{QStringLiteral("pos")} + sharedNames, width), lineTable->name,
                           lines.documentColumn, document, dialect.inOrderJoin());
    if (owned > 0)
        sql += QStringLiteral(" LEFT JOIN (%1) o ON o.baris = d.%2 WHERE o.baris IS NULL OR o.tulis = 1")
                   .arg(dialect.valueRows({QStringLiteral("baris"), QStringLiteral("ket"), QStringLiteral("tulis")}, ownWidth), key);
    sql += QStringLiteral(" ORDER BY v.pos, d.%1").arg(key);
    int rows = 0;
    for (const StoredCard &d : documents)
        rows += d.rows;
    const int written = m_db.run(sql, values + own, [](QSqlQuery &q) { return q.numRowsAffected(); });
    m_db.noteChange(table.name, core::ChangeKind::Insert);
    if (written != rows)
        throw schema::DbError(QStringLiteral("Kartu stok: %1 baris tertulis dari %2 baris dokumen").arg(written).arg(rows));
}

void StockRecords::removeCards(const CardDocument &document)
{
    const QString column = documentColumns(document.side).first;
    Q_ASSERT(!column.isEmpty());
    if (column.isEmpty())
        return;
    QString where = QStringLiteral("idtrans = ? AND %1 = ?").arg(column);
    QVariantList values{static_cast<int>(document.side), document.document};
    if (!document.nobukti.isEmpty()) {
        where += QStringLiteral(" AND nobukti = ?");
        values << document.nobukti;
    }
    // The party's name follows the kind's own words, so the words before it tell the kinds apart.
    const QString words = document.text.section(QStringLiteral("%1"), 0, 0);
    if (!words.isEmpty()) {
        where += QStringLiteral(" AND keterangan LIKE ?");
        values << QString(words + QLatin1Char('%'));
    }
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_db.names().Tbl_G14_katustok, where), values);
}

bool StockRecords::countCirculation(CirculationKind kind, int i, int year, int month, double q)
{
    if (!m_options.circulation)
        return false;
    if (month < 1 || month > 12)
        throw schema::DbError(QStringLiteral("Bulan %1 tidak ada di sirkulasi barang").arg(month));
    const QStringList column{QStringLiteral("jumlah") + QString::number(month)};
    static const QStringList key{QStringLiteral("keterangan"), QStringLiteral("idbarang"), QStringLiteral("gstahun")};
    const QString table = m_db.names().Tbl_G14_sirkulasibarang;
    const QVariantList keyValues{circulationText(kind), i, year};
    if (m_keeping)
        keepMove({.table = table, .kind = core::ChangeKind::Insert, .keys = key, .added = column, .create = true}, keyValues, {q});
    else
        write(m_db, table, core::ChangeKind::Insert, m_db.dialect().insertOrAdd(table, key + column, key, column),
              keyValues + QVariantList{kept(q)});
    return true;
}

bool StockRecords::undoCirculation(CirculationKind kind, int i, int year, int month, double q)
{
    return countCirculation(kind, i, year, month, -q);
}

Quantity StockRecords::setCounted(int w, int i, Quantity n)
{
    // The row is locked by the read itself, so a sale of another workstation either went
    // before it (and is part of the previous quantity) or waits until the count commits (and
    // moves the counted quantity); the difference and the card rows then add up. SQLite has
    // no row locks: its write transaction already holds the whole database.
    const QString stock = m_db.names().Tbl_G6_mbarang_1;
    const QString lock = m_db.dialect().forUpdate();
    QSqlQuery row = m_db.exec(QStringLiteral("SELECT jumlah, kemasan_qty_total FROM %1 WHERE idgudang = ? AND idbarang = ?")
                                  .arg(stock) + lock,
                              {w, i});
    Quantity before;
    Quantity beforeTotal;
    RowReader stored(row);
    if (stored.next()) {
        before = Quantity::fromDouble(stored.real(QStringLiteral("jumlah")));
        beforeTotal = Quantity::fromDouble(stored.real(QStringLiteral("kemasan_qty_total")));
    } else {
        ensureRow(w, i);
    }
    // The item's total is the sum over its warehouses: it moves by what this row changes.
    moveItem(i, {QStringLiteral("kemasan_qty_total")}, {(n - beforeTotal).toDouble()});
    m_db.exec(QStringLiteral("UPDATE %1 SET jumlah = ?, kemasan_qty_total = ? WHERE idgudang = ? AND idbarang = ?").arg(stock),
              {n.toVariant(), n.toVariant(), w, i});
    return before;
}

void StockRecords::recordStockOnHand(const QList<StockOnHand> &items, const SnapshotStamp &stamp)
{
    for (const StockOnHand &item : items)
        insertRow(m_db, SnapshotTable,
                  {
                      {QStringLiteral("idgudang"), stamp.idgudang},
                      {QStringLiteral("idbarang"), item.idbarang},
                      {QStringLiteral("jumlah"), item.jumlah},
                      {QStringLiteral("stokAwal"), item.jumlah},
                      {QStringLiteral("tglsoh"), isoDate(stamp.day)},
                      {QStringLiteral("jam"), orNull(stamp.time)},
                      {QStringLiteral("hari"), stamp.hari},
                  });
}

} // namespace stock
