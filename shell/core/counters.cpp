#include "shell/core/counters.h"

#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/core/startwork.h"

namespace core {

namespace {

const QString &GeneratorTable = schema::tableNames().Tbl_G1_Generator;

struct Place {
    QString table;
    QString column;
};

Place placeOf(Counter counter, const schema::TableNames &names)
{
    switch (counter) {
    case Counter::Receipt: return {names.Tbl_G8_NtJualGen, QStringLiteral("NextNota")};
    case Counter::Transfer: return {names.Tbl_G8_NtJualGen, QStringLiteral("nextmutasi")};
    case Counter::Receivable: return {names.Tbl_G8_NtJualGen, QStringLiteral("notapiutang")};
    case Counter::SalesOrder: return {GeneratorTable, QStringLiteral("next_nota_so")};
    case Counter::PurchaseOrder: return {GeneratorTable, QStringLiteral("next_nota_po")};
    case Counter::Journal: return {names.Tbl_jvctl, QStringLiteral("NextJVID")};
    }
    Q_UNREACHABLE();
}

// A counter row made with the columns' defaults holds NULL, which counts as 0.
QString valueOf(const Place &p) { return QStringLiteral("COALESCE(%1, 0)").arg(p.column); }

qint64 readValue(const QVariant &v, const Place &p)
{
    // The database set-up writes the single row of each counter table; nothing else inserts it.
    if (!v.isValid())
        throw schema::DbError(QStringLiteral("Tabel %1 tidak berisi penghitung nomor").arg(p.table));
    return v.toLongLong();
}

// The first value of the first row, by a statement kept on the connection: every save draws
// its number here.
QVariant firstValue(const DbContext &db, const QString &sql)
{
    return db.run(sql, {}, [](QSqlQuery &q) { return q.next() ? q.value(0) : QVariant(); });
}

QString padded(qint64 number, int digits) { return QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0')); }

// The statement that reads the company year a document number ends with, as the shop profile holds it.
QString companyYearSql(const DbContext &db) { return QStringLiteral("SELECT tahun FROM %1").arg(db.names().Tbl_G1_x); }

// On a cluster every till's sale would write the one receipt counter row, and each node's
// applier of another node's sale waits for that row behind the local tills: the receipt
// numbers of each prefix come from rows of the prefix's own instead, one for each node the
// prefix is used on. Numbers stay unique, as each carries its prefix and each node of a prefix
// draws from a block of its own; a prefix's series goes on from where it stood (its first
// number after the shared counter's). One server keeps the shared row.
bool onCluster(const DbContext &db) { return db.dataModule() && db.dataModule()->isClusterNode(); }

bool ownSeries(const DbContext &db, Counter counter) { return counter == Counter::Receipt && onCluster(db); }

// The prefixes' rows: the last number of the blocks their nodes took.
QString seriesTable(const DbContext &db) { return db.names().Tbl_G8_NtJualAwalan; }
// The nodes' rows of each prefix: the last number drawn and the end of the node's block.
QString blockTable(const DbContext &db) { return db.names().Tbl_G8_NtJualAwalanNode; }
// A prefix used on a single node (a workstation of its own prefix) numbers on without a gap,
// one used on several nodes gives each node's tills the numbers of their node's block.
constexpr qint64 BlockSize = Counters::SeriesBlock;
// The row of the node the connection is on, named by the statement itself.
const QString ThisNodesRow = QStringLiteral("awalan = ? AND node = @@wsrep_node_name");

// The counter's value and, with `year`, the company year beside it, of the first row read.
std::pair<QVariant, int> numberAndYear(QSqlQuery &q, bool year)
{
    const bool found = q.next();
    return {found ? q.value(0) : QVariant(), found && year ? q.value(1).toInt() : 0};
}

int changed(const DbContext &db, const QString &sql, const QVariantList &params)
{
    return db.run(sql, params, [](QSqlQuery &q) { return q.numRowsAffected(); });
}

// Gives the connection's node the prefix's next block: the prefix's row moves on by a block,
// and the node's row draws from the block's first number on. The start does it, in a
// transaction of its own; a sale only once its node's block is used up.
void takeBlock(const DbContext &db, const QString &prefix)
{
    if (changed(db, QStringLiteral("UPDATE %1 SET NextNota = NextNota + ? WHERE awalan = ?").arg(seriesTable(db)), {BlockSize, prefix}) != 1)
        throw schema::DbError(QStringLiteral("Penghitung nomor nota awalan \"%1\" belum ada di server database. "
                                             "Tutup program lalu buka kembali.")
                                  .arg(prefix));
    const qint64 end = db.run(QStringLiteral("SELECT NextNota FROM %1 WHERE awalan = ?").arg(seriesTable(db)), {prefix},
                              [](QSqlQuery &q) { return q.next() ? q.value(0).toLongLong() : 0; });
    const QVariantList block{end - BlockSize, end, prefix};
    if (changed(db, QStringLiteral("UPDATE %1 SET NextNota = ?, akhir = ? WHERE %2").arg(blockTable(db), ThisNodesRow), block) == 0)
        db.write(QStringLiteral("INSERT INTO %1 (NextNota, akhir, awalan, node) VALUES (?, ?, ?, @@wsrep_node_name)").arg(blockTable(db)),
                 block);
}

// Advances the receipt counter of the prefix's block on the connection's node, whose row the
// start made (Counters::startSeries). A sale makes no counter row while the start has made
// its node's: the update of a missing row holds the room where the row would go, and a node
// applying another node's new row there waits behind it, for as long as the server's own lock
// wait when this till is already in its commit; every till of that node then stands still
// behind its applier. The same wait comes of a row the tills of two nodes both write. Only a
// block used up, or a connection moved to a node the start did not run on (through a proxy,
// after its node stopped), has the sale take a block itself.
void advanceSeries(const DbContext &db, const QString &prefix)
{
    const QString next = QStringLiteral("UPDATE %1 SET NextNota = NextNota + 1 WHERE %2 AND NextNota < akhir").arg(blockTable(db), ThisNodesRow);
    if (changed(db, next, {prefix}) == 1)
        return;
    takeBlock(db, prefix);
    changed(db, next, {prefix});
}

// Advances the counter and reads the value it now holds, and with `year` the company year in
// the same statement (0 without the profile's row; its first row, as numberOf() reads it): a
// save's number costs one read.
std::pair<qint64, int> advance(const DbContext &db, Counter counter, bool year, const QString &prefix)
{
    const Place p = placeOf(counter, db.names());
    if (!db.inTransaction())
        throw schema::DbError(QStringLiteral("Nomor %1 hanya dapat diambil di dalam transaksi").arg(p.column));
    if (ownSeries(db, counter)) {
        advanceSeries(db, prefix);
        const QString read = QStringLiteral("SELECT NextNota%1 FROM %2 WHERE %3")
                                 .arg(year ? QStringLiteral(", (%1 LIMIT 1)").arg(companyYearSql(db)) : QString(), blockTable(db), ThisNodesRow);
        const auto [value, companyYear] = db.run(read, {prefix}, [year](QSqlQuery &q) { return numberAndYear(q, year); });
        return {readValue(value, p), companyYear};
    }
    // Update first: the database adds 1 under the row's write lock, so a second workstation
    // waits for this transaction and then reads a number of its own.
    db.write(QStringLiteral("UPDATE %1 SET %2 = %3 + 1").arg(p.table, p.column, valueOf(p)));
    const QString read = QStringLiteral("SELECT %1%2 FROM %3")
                             .arg(p.column, year ? QStringLiteral(", (%1 LIMIT 1)").arg(companyYearSql(db)) : QString(), p.table);
    const auto [value, companyYear] = db.run(read, {}, [year](QSqlQuery &q) { return numberAndYear(q, year); });
    return {readValue(value, p), companyYear};
}

} // namespace

qint64 Counters::peek(Counter counter, bool held) const
{
    const Place p = placeOf(counter, m_db.names());
    return readValue(m_db.scalar(QStringLiteral("SELECT %1 + 1 FROM %2%3").arg(valueOf(p), p.table, held ? m_db.dialect().forUpdate() : QString())),
                     p);
}

qint64 Counters::peekFor(Counter counter, const QString &prefix) const
{
    if (!ownSeries(m_db, counter))
        return peek(counter);
    const Place p = placeOf(counter, m_db.names());
    return readValue(m_db.scalar(QStringLiteral("SELECT COALESCE((SELECT NextNota FROM %1 WHERE %2 AND NextNota < akhir), "
                                                "(SELECT NextNota FROM %3 WHERE awalan = ?), (SELECT %4 FROM %5 LIMIT 1)) + 1")
                                     .arg(blockTable(m_db), ThisNodesRow, seriesTable(m_db), valueOf(p), p.table),
                                 {prefix, prefix}),
                     p);
}

qint64 Counters::draw(Counter counter) { return advance(m_db, counter, false, QString()).first; }

void Counters::takeBackSeries()
{
    const QString series = seriesTable(m_db);
    if (m_db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(series)).toInt() == 0)
        return;
    m_db.transaction([&] {
        const Place p = placeOf(Counter::Receipt, m_db.names());
        // The prefixes' rows hold the end of the last block taken, past every number drawn.
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %3")
                      .arg(p.table, p.column,
                           m_db.dialect().greatest({valueOf(p), QStringLiteral("(SELECT COALESCE(MAX(NextNota), 0) FROM %1)").arg(series)})));
        m_db.exec(QStringLiteral("DELETE FROM %1").arg(blockTable(m_db)));
        m_db.exec(QStringLiteral("DELETE FROM %1").arg(series));
    });
}

void Counters::startSeries(const QString &prefix)
{
    if (!onCluster(m_db)) {
        takeBackSeries();
        return;
    }
    // Plain reads outside a transaction hold nothing another node's write could wait for.
    if (m_db.exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND NextNota < akhir").arg(blockTable(m_db), ThisNodesRow), {prefix}).next())
        return;
    const QString series = seriesTable(m_db);
    const bool made = m_db.exec(QStringLiteral("SELECT 1 FROM %1 WHERE awalan = ?").arg(series), {prefix}).next();
    const Place p = placeOf(Counter::Receipt, m_db.names());
    const qint64 shared = made ? 0 : readValue(m_db.scalar(QStringLiteral("SELECT %1 FROM %2").arg(valueOf(p), p.table)), p);
    m_db.transaction([&] {
        // Bound values only: the statement reads no row the tills write. Another node's start
        // of the prefix at the same moment leaves its row, and this one takes a block after it.
        if (!made)
            m_db.exec(m_db.dialect().insertOrIgnore(series) + QStringLiteral(" (awalan, NextNota) VALUES (?, ?)"), {prefix, shared});
        takeBlock(m_db, prefix);
    });
}

void Counters::supplyStartWork()
{
    startwork::supply(QStringLiteral("receipt series"), [](TDMInventory &dm) { Counters(dm).startSeries(dm.AwalanNota); });
}

QString Counters::NumberFormat::text(const QString &prefix, qint64 value, int companyYear) const
{
    QString out = prefix + padded(value, digits);
    if (yearSuffix)
        out += QLatin1Char('.') + QString::number(companyYear).mid(2, 4);
    return out;
}

Counters::NumberFormat Counters::formatOf(Counter counter)
{
    switch (counter) {
    case Counter::Receipt:
    case Counter::Transfer:
    case Counter::Receivable:
    case Counter::SalesOrder:
    case Counter::PurchaseOrder: return {6, true};
    case Counter::Journal: return {9, false};
    }
    Q_UNREACHABLE();
}

QString Counters::numberOf(Counter counter, qint64 value, const QString &prefix) const
{
    const NumberFormat format = formatOf(counter);
    // The shop profile's year; a database without its profile row gives 0.
    const int year = format.yearSuffix ? firstValue(m_db, companyYearSql(m_db)).toInt() : 0;
    return format.text(prefix, value, year);
}

QString Counters::peekNumber(Counter counter, const QString &prefix) const
{
    return numberOf(counter, peekFor(counter, prefix), prefix);
}

QString Counters::drawNumber(Counter counter, const QString &prefix)
{
    const NumberFormat format = formatOf(counter);
    const auto [value, year] = advance(m_db, counter, format.yearSuffix, prefix);
    return format.text(prefix, value, year);
}

QString Counters::documentNumber(const QString &prefix, qint64 number, int companyYear)
{
    return formatOf(Counter::Receipt).text(prefix, number, companyYear);
}

QString Counters::journalNumber(const QString &prefix, qint64 number)
{
    return formatOf(Counter::Journal).text(prefix, number, 0);
}

} // namespace core
