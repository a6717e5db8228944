#include "ledger/core/posting.h"
#include "shell/core/rights.h"

#include "ledger/core/journalwriter.h"

#include "shell/core/money.h"
#include "shell/core/progress.h"
#include "shell/core/savepath.h"

#include <QHash>
#include <QList>
#include <array>

namespace ledger {

namespace {

struct Key {
    int account;
    int year;
    bool operator==(const Key &o) const { return account == o.account && year == o.year; }
};

size_t qHash(const Key &k, size_t seed = 0) { return ::qHash(qint64(k.account) << 32 | quint32(k.year), seed); }

using Periods = std::array<Money, 12>;

QStringList periodColumns()
{
    QStringList c;
    for (int p = 1; p <= 12; ++p)
        c << QStringLiteral("Jumlah%1").arg(p);
    return c;
}

// Adds the period amounts into the row of (account, year, "A"), making the row when missing.
void addTotals(const core::DbContext &db, const Key &k, const Periods &amounts)
{
    const QString table = db.names().Tbl_glaktual;
    const QStringList periods = periodColumns();
    static const QStringList keys{QStringLiteral("idakungl"), QStringLiteral("gltahun"), QStringLiteral("budget")};
    const QString sql = db.dialect().insertOrAdd(table, keys + periods, keys, periods);
    QVariantList values{k.account, k.year, ActualBudget};
    for (const Money &m : amounts)
        values << m.toVariant();
    db.exec(sql, values);
}

// The total rows of the journal's accounts that hold nothing any more.
void removeEmptyTotals(const core::DbContext &db, qint64 idjv, int year)
{
    QStringList zero{QStringLiteral("COALESCE(saldoawal, 0) = 0"), QStringLiteral("COALESCE(jumlah0, 0) = 0")};
    for (const QString &c : periodColumns())
        zero << QStringLiteral("COALESCE(%1, 0) = 0").arg(c);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE gltahun = ? AND idakungl IN (SELECT idakungl FROM %2 WHERE idjv = ?) AND %3")
                .arg(db.names().Tbl_glaktual, db.names().Tbl_jvdet, zero.join(QStringLiteral(" AND "))),
            {year, idjv});
}

} // namespace

int unpostedCount(const core::DbContext &db)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE posted = ?").arg(db.names().Tbl_jv), {false}).toInt();
}

void addJournalToTotals(const core::DbContext &db, qint64 idjv, int sign)
{
    const schema::TableNames &n = db.names();
    QSqlQuery q = db.exec(QStringLiteral("SELECT d.idakungl, j.gltahun, j.glperiode, d.jumlah FROM %1 d JOIN %2 j ON j.idjv = d.idjv "
                                         "WHERE d.idjv = ?")
                              .arg(n.Tbl_jvdet, n.Tbl_jv),
                          {idjv});
    QHash<Key, Periods> totals;
    while (q.next()) {
        const int period = q.value(2).toInt();
        Periods &p = totals[Key{q.value(0).toInt(), q.value(1).toInt()}];
        if (period >= 1 && period <= 12)
            {
            const Money amount = Money::fromVariant(q.value(3));
            p[period - 1] = p[period - 1] + (sign < 0 ? -amount : amount);
        }
    }
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        addTotals(db, it.key(), it.value());
}

PostResult postAll(core::DbContext db, core::Progress *progress)
{
    if (const auto no = rights::refused<PostResult>(db, rights::command::PostJournals))
        return *no;
    PostResult r;
    // Another workstation's posting or ledger change is waited for only briefly: the user is
    // asked whether to try again.
    const core::DbContext run = db.withLockWait(PostingLockWaitMs).asLongWork();
    r.save = runSave(run, rights::command::PostJournals, [&]() -> SaveResult {
        r.posted = 0;
        r.failedNumber.clear();
        const schema::TableNames &n = db.names();
        core::ProgressStage checking(progress, QStringLiteral("Memeriksa jurnal yang akan diposting"));
        const int fiscal = fiscalYear(db);
        // The journals of this run: the unposted ones up to the highest id committed now. A
        // journal written meanwhile draws a higher number (the counter row serialises the
        // draws), so it waits for the next run. On the server the run's rows are locked
        // against a second posting; a local database is locked as a whole by the transaction.
        const bool server = db.dialect().backend() == schema::Backend::MariaDB;
        QSqlQuery waiting = db.exec(QStringLiteral("SELECT count(*), max(idjv), min(idjv) FROM %1 WHERE posted = ?").arg(n.Tbl_jv), {false});
        waiting.next();
        const int journals = waiting.value(0).toInt();
        if (journals == 0)
            return SaveResult::saved(0);
        const qint64 last = waiting.value(1).toLongLong();
        const qint64 first = waiting.value(2).toLongLong();
        waiting.finish();
        if (server)
            db.exec(QStringLiteral("SELECT idjv FROM %1 WHERE posted = ? AND idjv <= ? FOR UPDATE").arg(n.Tbl_jv), {false, last});
        const QString inRun = QStringLiteral("j.posted = ? AND j.idjv <= ?");
        const QVariantList runParams{false, last};

        // A journal that cannot be posted stops the whole run, named.
        QSqlQuery bad = db.exec(QStringLiteral("SELECT j.nomorjv, j.gltahun, j.glperiode FROM %1 j WHERE %2 "
                                               "AND (j.glperiode < 1 OR j.glperiode > 12 OR j.glperiode IS NULL OR j.gltahun < ?) "
                                               "ORDER BY j.idjv")
                                    .arg(n.Tbl_jv, inRun),
                                runParams + QVariantList{fiscal});
        if (bad.next()) {
            r.failedNumber = bad.value(0).toString();
            const int period = bad.value(2).toInt();
            return SaveResult::refusal(period < 1 || period > 12 ? QStringLiteral("Periode %1 jurnal di luar 1 sampai 12").arg(period)
                                                                 : QStringLiteral("Tahun %1 jurnal sudah ditutup").arg(bad.value(1).toInt()));
        }
        // A failure further on concerns the run as a whole.
        r.failedNumber = db.scalar(QStringLiteral("SELECT nomorjv FROM %1 WHERE idjv = ?").arg(n.Tbl_jv), {first}).toString();
        if (journals > 1)
            r.failedNumber += QStringLiteral(" - ") +
                              db.scalar(QStringLiteral("SELECT nomorjv FROM %1 WHERE idjv = ?").arg(n.Tbl_jv), {last}).toString();

        checking.check();
        core::ProgressStage copying(progress, QStringLiteral("Menyalin baris jurnal ke buku besar"), journals,
                                    QStringLiteral("jurnal"));
        db.exec(QStringLiteral("INSERT INTO %1 (GLTahun, GLPeriode, IdAkunGL, Source, NomorJV, IDJV, Tanggal, Jumlah, Keterangan, "
                               "transtype) SELECT j.gltahun, j.glperiode, d.idakungl, j.source, j.nomorjv, j.idjv, j.tanggal, "
                               "d.jumlah, SUBSTR(j.keterangan, 1, 60), j.transtype FROM %2 d JOIN %3 j ON j.idjv = d.idjv "
                               "WHERE %4 ORDER BY j.idjv, d.seq")
                    .arg(n.Tbl_glhistory, n.Tbl_jvdet, n.Tbl_jv, inRun),
                runParams);
        QSqlQuery sums = db.exec(QStringLiteral("SELECT d.idakungl, j.gltahun, j.glperiode, SUM(d.jumlah) FROM %1 d "
                                                "JOIN %2 j ON j.idjv = d.idjv WHERE %3 GROUP BY d.idakungl, j.gltahun, j.glperiode")
                                     .arg(n.Tbl_jvdet, n.Tbl_jv, inRun),
                                 runParams);
        QHash<Key, Periods> totals;
        while (sums.next()) {
            Periods &p = totals[Key{sums.value(0).toInt(), sums.value(1).toInt()}];
            const int period = sums.value(2).toInt();
            p[period - 1] = p[period - 1] + Money::fromVariant(sums.value(3));
        }
        copying.set(journals);
        core::ProgressStage adding(progress, QStringLiteral("Menjumlah saldo akun"), totals.size(), QStringLiteral("akun"));
        for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
            addTotals(db, it.key(), it.value());
            adding.tick();
        }
        adding.finish();
        core::ProgressStage marking(progress, QStringLiteral("Menandai jurnal yang sudah diposting"));
        db.exec(QStringLiteral("UPDATE %1 SET posted = ? WHERE posted = ? AND idjv <= ?").arg(n.Tbl_jv), {true, false, last});
        marking.check();
        r.posted = journals;
        r.failedNumber.clear();
        return SaveResult::saved(r.posted);
    });
    if (r.save.ok())
        r.failedNumber.clear();
    return r;
}

const QString LedgerHeldText =
    QStringLiteral("Tidak dapat melakukan lock pada tabel JV... tabel ini sedang diupdate oleh user lain.");

bool heldElsewhere(const SaveResult &r)
{
    if (!r.failed())
        return false;
    for (const char *busy : {"database is locked", "database table is locked", "database is busy", "Lock wait timeout"}) {
        if (r.message.contains(QLatin1String(busy), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QStringList unpostYearNotice(int fiscal)
{
    return {QStringLiteral("Un Posting tidak dizinkan"), QStringLiteral("untuk periode transaksi tidak sesuai dengan"),
            QStringLiteral("Tahun Berjalan %1").arg(fiscal)};
}

SaveResult unpostJournal(core::DbContext db, qint64 idjv)
{
    return runSave(db, rights::command::UnpostJournal, [&]() -> SaveResult {
        const schema::TableNames &n = db.names();
        QSqlQuery q = db.exec(QStringLiteral("SELECT posted, gltahun FROM %1 WHERE idjv = ?").arg(n.Tbl_jv), {idjv});
        if (!q.next())
            return SaveResult::refusal(QStringLiteral("Jurnal sudah tidak ada"));
        if (!q.value(0).toBool())
            return SaveResult::refusal(QStringLiteral("Jurnal belum diposting"));
        const int year = q.value(1).toInt();
        const int fiscal = fiscalYear(db);
        if (year != fiscal)
            return SaveResult::refusal(unpostYearNotice(fiscal).join(QLatin1Char('\n')));
        db.exec(QStringLiteral("UPDATE %1 SET posted = ? WHERE idjv = ?").arg(n.Tbl_jv), {false, idjv});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE IDJV = ?").arg(n.Tbl_glhistory), {idjv});
        addJournalToTotals(db, idjv, -1);
        removeEmptyTotals(db, idjv, year);
        return SaveResult::saved(idjv);
    });
}

} // namespace ledger
