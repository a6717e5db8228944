#include "journals/core/cashbook.h"

#include "ledger/core/journalwriter.h"

#include "schema/sqlexec.h"
#include "shell/core/datetexts.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"

namespace journals {

namespace {

const QString &balanceTable() { return schema::tableNames().Tbl_G9_saldokas; }

CashBalance readBalance(const RowReader &row)
{
    CashBalance b;
    b.idsaldo = row.int64("idsaldo");
    b.account = row.integer("id_gl");
    b.masuk = row.money("masuk");
    b.keluar = row.money("keluar");
    b.saldo = row.money("saldo");
    b.masukGl = row.money("masuk_gl");
    b.keluarGl = row.money("keluar_gl");
    b.saldoGl = row.money("saldo_gl");
    return b;
}

std::optional<CashBalance> selectBalance(const core::DbContext &db, int account, bool lock)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT idsaldo, id_gl, masuk, keluar, saldo, masuk_gl, keluar_gl, saldo_gl "
                                         "FROM %1 WHERE id_gl = ?%2")
                              .arg(balanceTable(), lock ? db.dialect().forUpdate() : QString()),
                          {account});
    RowReader row(q);
    if (!row.next())
        return std::nullopt;
    return readBalance(row);
}

void requireTransaction(const core::DbContext &db)
{
    if (!db.inTransaction())
        throw schema::DbError(QStringLiteral("Kas/Bank hanya dicatat di dalam transaksi penyimpanan"));
}

// Adds `in` and `out` (either may be negative) to the totals of `columns` on the balance row,
// then recomputes its balance from them.
void addToTotals(const core::DbContext &db, const BalanceColumns &columns, qint64 idsaldo, const Money &in, const Money &out)
{
    if (columns.balance.isEmpty())
        return;
    db.exec(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + ?, %3 = COALESCE(%3, 0) + ? WHERE idsaldo = ?")
                .arg(balanceTable(), columns.in, columns.out),
            {in.toVariant(), out.toVariant(), idsaldo});
    db.exec(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%3, 0) - COALESCE(%4, 0) WHERE idsaldo = ?")
                .arg(balanceTable(), columns.balance, columns.in, columns.out),
            {idsaldo});
}

// Whether the rows of the context's cash book carry the balance its balance mode moves, so
// that a change of one row's amount runs on through the rows after it. A row booked without a
// balance mode holds the untouched balance, awal equal to saldo.
bool movesRunningBalance(const PostingContext &context)
{
    const QString moved = balanceColumns(context.balance).balance;
    return !moved.isEmpty() && moved.compare(balanceColumn(context.twin), Qt::CaseInsensitive) == 0;
}

// The columns of a row that its movement describes, apart from the amount and from what the
// booking itself fixed (the time, the operator and the balance row).
void describe(RowWriter &row, const CashMovement &m)
{
    row.set(QStringLiteral("tanggal"), m.tanggal)
        .set(QStringLiteral("keterangan"), m.keterangan)
        .set(QStringLiteral("hari"), datetexts::dayName(m.tanggal))
        .set(QStringLiteral("tipeakun"), m.tipeakun)
        .set(QStringLiteral("gl"), m.category)
        .set(QStringLiteral("tahun"), m.tanggal.year())
        .set(QStringLiteral("periode"), m.tanggal.month())
        .set(QStringLiteral("mingguke"), ledger::journalWeek(m.tanggal))
        .set(QStringLiteral("posted"), m.posted);
    if (m.counterAccount > 0)
        row.set(QStringLiteral("id_akun_gl"), m.counterAccount);
    else if (m.recordAccount)
        row.set(QStringLiteral("id_akun_gl"), m.account);
    if (m.lembar13)
        row.set(QStringLiteral("lembar13"), *m.lembar13);
}

// A booked row as the take-back needs it, held until the commit.
struct HeldRow {
    qint64 idtrans = 0;
    qint64 idsaldo = 0;           // 0: on no account
    int account = 0;
    Money masuk, keluar, awal, saldo;
};

std::optional<HeldRow> heldRow(const core::DbContext &db, const QString &book, qint64 idtrans)
{
    // The account's balance row is held first, as postCash() holds it: every workstation that
    // books or takes back on one account waits at the same row, so none waits for another's
    // cash-book row while holding the balance.
    const QVariant idsaldo = db.scalar(QStringLiteral("SELECT COALESCE(id_kas_bank, 0) FROM %1 WHERE idtrans = ?").arg(book), {idtrans});
    if (!idsaldo.isValid() || idsaldo.isNull())
        return std::nullopt;
    if (idsaldo.toLongLong() != 0)
        db.exec(QStringLiteral("SELECT idsaldo FROM %1 WHERE idsaldo = ?%2").arg(balanceTable(), db.dialect().forUpdate()), {idsaldo});
    QSqlQuery q = db.exec(QStringLiteral("SELECT k.idtrans, COALESCE(k.id_kas_bank, 0) AS id_kas_bank, COALESCE(s.id_gl, 0) AS id_gl, "
                                         "k.Masuk, k.keluar, "
                                         "k.awal, k.saldo FROM %1 k LEFT JOIN %2 s ON s.idsaldo = k.id_kas_bank "
                                         "WHERE k.idtrans = ?%3")
                              .arg(book, balanceTable(), db.dialect().forUpdate()),
                          {idtrans});
    RowReader row(q);
    if (!row.next())
        return std::nullopt;
    HeldRow r;
    r.idtrans = row.int64("idtrans");
    r.idsaldo = row.int64("id_kas_bank");
    r.account = r.idsaldo != 0 ? row.integer("id_gl") : 0;
    r.masuk = row.money("Masuk");
    r.keluar = row.money("keluar");
    r.awal = row.money("awal");
    r.saldo = row.money("saldo");
    return r;
}

// The one step behind every take-back: the row's money becomes `in` and `out` (both 0 when the
// row goes). The totals of the context's balance mode move by the difference, and the
// account's later rows shift by it in one statement. Returns the difference the row's own
// running balance takes.
Money resettle(const core::DbContext &db, const PostingContext &context, const QString &book, const HeldRow &row,
               const Money &in, const Money &out)
{
    if (row.idsaldo == 0)
        return {};
    addToTotals(db, balanceColumns(context.balance), row.idsaldo, in - row.masuk, out - row.keluar);
    if (!movesRunningBalance(context))
        return {};
    const Money shift = (in - out) - (row.masuk - row.keluar);
    if (!shift.isZero())
        db.exec(QStringLiteral("UPDATE %1 SET awal = COALESCE(awal, 0) + ?, saldo = COALESCE(saldo, 0) + ? "
                               "WHERE id_kas_bank = ? AND idtrans > ?")
                    .arg(book),
                {shift.toVariant(), shift.toVariant(), row.idsaldo, row.idtrans});
    return shift;
}

// The cash-flow rows the row's save linked to it: its id, written by the same save (same date,
// time and operator), so that a row of the other cash book that happens to have the same id
// keeps its own. Only a context whose saves link cash-flow rows has any.
QList<qint64> linkedFlows(const core::DbContext &db, const PostingContext &context, const QString &book, qint64 idtrans)
{
    if (!context.linksCashFlow())
        return {};
    const auto same = [](const char *a, const char *b) {
        return QStringLiteral("(k.%1 = f.%2 OR (k.%1 IS NULL AND f.%2 IS NULL))").arg(QLatin1String(a), QLatin1String(b));
    };
    QSqlQuery q = db.exec(QStringLiteral("SELECT f.idcs FROM %1 f JOIN %2 k ON k.idtrans = f.id_trans WHERE k.idtrans = ? "
                                         "AND %3 AND %4 AND %5 ORDER BY f.idcs")
                              .arg(db.names().Tbl_G9_cashflow, book, same("tanggal", "tanggal"), same("jam", "pukul"),
                                   same("idoperator", "id_operator")),
                          {idtrans});
    QList<qint64> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

void removeFlows(const core::DbContext &db, const QList<qint64> &ids)
{
    for (const qint64 id : ids)
        db.exec(QStringLiteral("DELETE FROM %1 WHERE idcs = ?").arg(db.names().Tbl_G9_cashflow), {id});
}

} // namespace

std::optional<CashBalance> balanceRow(const core::DbContext &db, int account) { return selectBalance(db, account, false); }

qint64 ensureBalanceRow(const core::DbContext &db, int account)
{
    requireTransaction(db);
    if (const auto b = selectBalance(db, account, true))
        return b->idsaldo;
    // Another workstation may make the same row at the same moment: the unique account key
    // keeps one, and this insert gives way to it.
    db.exec(db.dialect().insertOrIgnore(balanceTable())
                + QStringLiteral(" (id_gl, masuk, keluar, saldo, masuk_gl, keluar_gl, saldo_gl) VALUES (?, 0, 0, 0, 0, 0, 0)"),
            {account});
    const auto made = selectBalance(db, account, true);
    if (!made)
        throw schema::DbError(QStringLiteral("Saldo kas perkiraan %1 tidak dapat dibuat").arg(account));
    return made->idsaldo;
}

Money ledgerBalance(const core::DbContext &db, int account, int year)
{
    return Money::fromVariant(db.scalar(
        QStringLiteral("SELECT sum(COALESCE(jumlah0, 0) + COALESCE(Jumlah1, 0) + COALESCE(Jumlah2, 0) + COALESCE(Jumlah3, 0) "
                       "+ COALESCE(Jumlah4, 0) + COALESCE(Jumlah5, 0) + COALESCE(Jumlah6, 0) + COALESCE(Jumlah7, 0) "
                       "+ COALESCE(Jumlah8, 0) + COALESCE(Jumlah9, 0) + COALESCE(Jumlah10, 0) + COALESCE(Jumlah11, 0) "
                       "+ COALESCE(Jumlah12, 0)) FROM %1 WHERE idakungl = ? AND gltahun = ?")
            .arg(db.names().Tbl_glaktual),
        {account, year}));
}

PostedCash postCash(const core::DbContext &db, const CashMovement &m)
{
    requireTransaction(db);
    PostedCash posted;
    if (m.onNoAccount) {
        RowWriter row(db, cashBookTable(m.context.twin));
        row.set(QStringLiteral("gl"), m.category)
            .set(QStringLiteral("tanggal"), m.tanggal)
            .set(QStringLiteral("keterangan"), m.keterangan)
            .set(m.direction == Direction::In ? QStringLiteral("Masuk") : QStringLiteral("keluar"), m.amount)
            .set(QStringLiteral("idoperator"), m.operatorId)
            .set(QStringLiteral("tipeakun"), m.tipeakun)
            .set(QStringLiteral("jam"), m.jam)
            .set(QStringLiteral("tahun"), m.tanggal.year())
            .set(QStringLiteral("periode"), m.tanggal.month());
        posted.idtrans = row.insert();
        return posted;
    }
    // Step 1: the balance before, with the row held until the commit.
    posted.idsaldo = ensureBalanceRow(db, m.account);
    const Twin twin = m.context.twin;
    posted.awal = selectBalance(db, m.account, true)->balanceOf(twin);

    // Step 2: the row.
    const QString book = cashBookTable(twin);
    RowWriter row(db, book);
    describe(row, m);
    row.set(QStringLiteral("jam"), m.jam)
        .set(m.direction == Direction::In ? QStringLiteral("Masuk") : QStringLiteral("keluar"), m.amount)
        .set(QStringLiteral("id_kas_bank"), posted.idsaldo)
        .set(QStringLiteral("idoperator"), m.operatorId);
    posted.idtrans = row.insert();

    // Step 3: the totals of the balance mode, then the balance recomputed from them.
    const bool in = m.direction == Direction::In;
    addToTotals(db, balanceColumns(m.context.balance), posted.idsaldo, in ? m.amount : Money(), in ? Money() : m.amount);

    // Steps 4 to 6: the balance after, and the running balance on this movement's own row
    // (read by a locking select: a plain one may see the row as it stood before this
    // transaction's wait, see ledger::postAll).
    posted.saldo = selectBalance(db, m.account, true)->balanceOf(twin);
    RowWriter(db, book).set(QStringLiteral("awal"), posted.awal).set(QStringLiteral("saldo"), posted.saldo)
        .update(QStringLiteral("idtrans"), posted.idtrans);
    return posted;
}

StoredCash storedCash(const core::DbContext &db, Twin twin, qint64 idtrans)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT k.idtrans, COALESCE(k.id_kas_bank, 0) AS idsaldo, s.id_gl, k.awal, k.saldo, k.Masuk, "
                                         "k.keluar, k.tanggal, k.keterangan, k.gl, k.tipeakun, k.jam, k.idoperator, k.id_akun_gl, "
                                         "k.lembar13, k.posted FROM %1 k LEFT JOIN %2 s ON s.idsaldo = k.id_kas_bank "
                                         "WHERE k.idtrans = ?")
                              .arg(cashBookTable(twin), balanceTable()),
                          {idtrans});
    StoredCash stored;
    RowReader r(q);
    if (!r.next())
        return stored;
    stored.idtrans = r.int64(QStringLiteral("idtrans"));
    stored.idsaldo = r.int64(QStringLiteral("idsaldo"));
    stored.awal = r.money(QStringLiteral("awal"));
    stored.saldo = r.money(QStringLiteral("saldo"));
    CashMovement &m = stored.movement;
    m.context.twin = twin;
    m.account = stored.idsaldo != 0 ? r.integer(QStringLiteral("id_gl")) : 0;
    const Money in = r.money(QStringLiteral("Masuk"));
    const Money out = r.money(QStringLiteral("keluar"));
    m.direction = out > Money() ? Direction::Out : Direction::In;
    m.amount = m.direction == Direction::Out ? out : in;
    m.tanggal = r.date(QStringLiteral("tanggal"));
    m.keterangan = r.text(QStringLiteral("keterangan"));
    m.category = r.integer(QStringLiteral("gl"));
    m.tipeakun = r.text(QStringLiteral("tipeakun"));
    m.jam = r.time(QStringLiteral("jam"));
    m.operatorId = r.integer(QStringLiteral("idoperator"));
    m.recordAccount = !r.isNull(QStringLiteral("id_akun_gl")) && r.integer(QStringLiteral("id_akun_gl")) == m.account;
    if (!r.isNull(QStringLiteral("id_akun_gl")) && !m.recordAccount)
        m.counterAccount = r.integer(QStringLiteral("id_akun_gl"));
    if (!r.isNull(QStringLiteral("lembar13")))
        m.lembar13 = r.money(QStringLiteral("lembar13"));
    m.posted = r.flag(QStringLiteral("posted"));
    return stored;
}

bool takeBackCash(const core::DbContext &db, const PostingContext &context, qint64 idtrans)
{
    requireTransaction(db);
    const QString book = cashBookTable(context.twin);
    const std::optional<HeldRow> row = heldRow(db, book, idtrans);
    if (!row)
        return false;
    resettle(db, context, book, *row, Money(), Money());
    removeFlows(db, linkedFlows(db, context, book, idtrans));
    db.exec(QStringLiteral("DELETE FROM %1 WHERE idtrans = ?").arg(book), {idtrans});
    return true;
}

bool flowsJournaled(const core::DbContext &db, const PostingContext &context, qint64 idtrans)
{
    for (const qint64 id : linkedFlows(db, context, cashBookTable(context.twin), idtrans))
        if (db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE idcs = ? AND posted_gl = ?").arg(db.names().Tbl_G9_cashflow),
                      {id, true})
                .toInt()
            > 0)
            return true;
    return false;
}

PostedCash amendCash(const core::DbContext &db, qint64 idtrans, const CashMovement &m, const std::optional<QList<CashFlowRow>> &flows)
{
    requireTransaction(db);
    const QString book = cashBookTable(m.context.twin);
    const std::optional<HeldRow> row = heldRow(db, book, idtrans);
    if (!row)
        return {};
    if (m.account == 0 && row->account != 0)
        throw schema::DbError(QStringLiteral("Perkiraan Kas/Bank belum dipilih"));
    const QList<qint64> linked = linkedFlows(db, m.context, book, idtrans);
    const bool in = m.direction == Direction::In;
    PostedCash amended;
    const bool moved = m.account != row->account;
    if (!moved) {
        // In its place: the later rows and the totals follow the difference.
        const Money shift = resettle(db, m.context, book, *row, in ? m.amount : Money(), in ? Money() : m.amount);
        amended = {idtrans, row->idsaldo, row->awal, row->saldo + shift};
        RowWriter rewrite(db, book);
        describe(rewrite, m);
        rewrite.set(QStringLiteral("Masuk"), in ? m.amount : Money()).set(QStringLiteral("keluar"), in ? Money() : m.amount);
        if (!shift.isZero())
            rewrite.set(QStringLiteral("saldo"), amended.saldo);
        rewrite.update(QStringLiteral("idtrans"), idtrans);
    } else {
        resettle(db, m.context, book, *row, Money(), Money());
        db.exec(QStringLiteral("DELETE FROM %1 WHERE idtrans = ?").arg(book), {idtrans});
        amended = postCash(db, m);
    }

    if (flows) {
        removeFlows(db, linked);
        for (CashFlowRow f : *flows) {
            f.idTrans = amended.idtrans;
            writeCashFlow(db, f);
        }
    } else {
        for (const qint64 id : linked) {
            RowWriter follow(db, db.names().Tbl_G9_cashflow);
            follow.set(QStringLiteral("id_trans"), amended.idtrans)
                .set(QStringLiteral("tanggal"), m.tanggal)
                .set(QStringLiteral("hari"), datetexts::dayName(m.tanggal));
            if (moved)
                follow.set(QStringLiteral("pukul"), m.jam).set(QStringLiteral("id_operator"), m.operatorId);
            follow.update(QStringLiteral("idcs"), id);
        }
    }
    return amended;
}

} // namespace journals
