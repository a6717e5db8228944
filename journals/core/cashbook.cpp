#include "journals/core/cashbook.h"

#include "ledger/core/journalwriter.h"

#include "schema/sqlexec.h"
#include "shell/core/datetexts.h"
#include "shell/core/rowwriter.h"

namespace journals {

namespace {

const QString &balanceTable() { return schema::tableNames().Tbl_G9_saldokas; }

// The lock that keeps other workstations off the account's balance row until the commit.
// SQLite's writing transaction already holds the whole database.
QString lockClause(const core::DbContext &db) { return db.dialect().isSQLite() ? QString() : QStringLiteral(" FOR UPDATE"); }

CashBalance readBalance(const QSqlQuery &q)
{
    CashBalance b;
    b.idsaldo = q.value(0).toLongLong();
    b.account = q.value(1).toInt();
    b.masuk = Money::fromVariant(q.value(2));
    b.keluar = Money::fromVariant(q.value(3));
    b.saldo = Money::fromVariant(q.value(4));
    b.masukGl = Money::fromVariant(q.value(5));
    b.keluarGl = Money::fromVariant(q.value(6));
    b.saldoGl = Money::fromVariant(q.value(7));
    return b;
}

std::optional<CashBalance> selectBalance(const core::DbContext &db, int account, bool lock)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT idsaldo, id_gl, masuk, keluar, saldo, masuk_gl, keluar_gl, saldo_gl "
                                         "FROM %1 WHERE id_gl = ?%2")
                              .arg(balanceTable(), lock ? lockClause(db) : QString()),
                          {account});
    if (!q.next())
        return std::nullopt;
    return readBalance(q);
}

void requireTransaction(const core::DbContext &db)
{
    if (!db.inTransaction())
        throw schema::DbError(QStringLiteral("Kas/Bank hanya dicatat di dalam transaksi penyimpanan"));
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
    // Step 1: the balance before, with the row held until the commit.
    posted.idsaldo = ensureBalanceRow(db, m.account);
    const Twin twin = m.context.twin;
    posted.awal = selectBalance(db, m.account, true)->balanceOf(twin);

    // Step 2: the row.
    const QString book = cashBookTable(twin);
    RowWriter row(db, book);
    row.set(QStringLiteral("tanggal"), m.tanggal)
        .set(QStringLiteral("keterangan"), m.keterangan)
        .set(QStringLiteral("hari"), datetexts::dayName(m.tanggal))
        .set(QStringLiteral("tipeakun"), m.tipeakun)
        .set(QStringLiteral("jam"), m.jam)
        .set(m.direction == Direction::In ? QStringLiteral("Masuk") : QStringLiteral("keluar"), m.amount)
        .set(QStringLiteral("gl"), m.category)
        .set(QStringLiteral("id_kas_bank"), posted.idsaldo)
        .set(QStringLiteral("idoperator"), m.operatorId)
        .set(QStringLiteral("tahun"), m.tanggal.year())
        .set(QStringLiteral("periode"), m.tanggal.month())
        .set(QStringLiteral("mingguke"), ledger::journalWeek(m.tanggal))
        .set(QStringLiteral("posted"), false);
    if (m.recordAccount)
        row.set(QStringLiteral("id_akun_gl"), m.account);
    if (m.lembar13)
        row.set(QStringLiteral("lembar13"), *m.lembar13);
    posted.idtrans = row.insert();

    // Step 3: the totals of the balance mode, then the balance recomputed from them.
    const BalanceColumns columns = balanceColumns(m.context.balance);
    if (!columns.balance.isEmpty()) {
        const QString total = m.direction == Direction::In ? columns.in : columns.out;
        db.exec(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + ? WHERE idsaldo = ?").arg(balanceTable(), total),
                {m.amount.toVariant(), posted.idsaldo});
        db.exec(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%3, 0) - COALESCE(%4, 0) WHERE idsaldo = ?")
                    .arg(balanceTable(), columns.balance, columns.in, columns.out),
                {posted.idsaldo});
    }

    // Steps 4 to 6: the balance after, and the running balance on this movement's own row.
    posted.saldo = selectBalance(db, m.account, false)->balanceOf(twin);
    RowWriter(db, book).set(QStringLiteral("awal"), posted.awal).set(QStringLiteral("saldo"), posted.saldo)
        .update(QStringLiteral("idtrans"), posted.idtrans);
    return posted;
}

} // namespace journals
