#include "ledger/core/posting.h"
#include "shell/core/rowreader.h"
#include "shell/core/rights.h"

#include "ledger/core/journalwriter.h"

#include "shell/core/money.h"
#include "shell/core/progress.h"
#include "shell/core/savepath.h"

#include <QList>
#include <QMap>
#include <array>
#include <utility>

namespace ledger {

namespace {

QStringList periodColumns()
{
    QStringList c;
    for (int p = 1; p <= 12; ++p)
        c << QStringLiteral("Jumlah%1").arg(p);
    return c;
}

// Takes the posted lines of journal `idjv` out of the totals of their accounts and years,
// summed by the writing statement itself from the lines, which the transaction holds: what
// goes out of the totals is exactly what the ledger lines hold.
void takeOutPostedLines(const core::DbContext &db, qint64 idjv)
{
    const schema::TableNames &n = db.names();
    const QStringList periods = periodColumns();
    QStringList sums;
    for (int p = 1; p <= 12; ++p)
        sums << QStringLiteral("-ROUND(SUM(CASE WHEN GLPeriode = %1 THEN Jumlah ELSE 0 END), 4) AS p%1").arg(p);
    static const QStringList keys{QStringLiteral("idakungl"), QStringLiteral("gltahun"), QStringLiteral("budget")};
    const QString select = QStringLiteral("SELECT IdAkunGL AS a, GLTahun AS y, ? AS b, %1 FROM %2 WHERE IDJV = ? GROUP BY IdAkunGL, GLTahun")
                               .arg(sums.join(QStringLiteral(", ")), n.Tbl_glhistory);
    db.exec(db.dialect().insertSelectedOrAdd(n.Tbl_glaktual, keys + periods, keys, periods, select), {ActualBudget, idjv});
}

// The fiscal year, held against a year-end close until the transaction ends. Both the
// posting and the unposting hold it before the journals, in the order the close takes them.
int heldFiscalYear(const core::DbContext &db)
{
    return db.scalar(QStringLiteral("SELECT FiscalYear FROM %1%2").arg(db.names().Tbl_G1_company, db.dialect().forUpdate())).toInt();
}

} // namespace

int unpostedCount(const core::DbContext &db)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE posted = ?").arg(db.names().Tbl_jv), {false}).toInt();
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
        const QString lock = db.dialect().forUpdate();
        core::ProgressStage checking(progress, QStringLiteral("Memeriksa jurnal yang akan diposting"));
        // On the server a transaction reads at REPEATABLE READ: a plain select sees the rows
        // as they stood at the transaction's first plain read, whenever that came, also when
        // this transaction waited for another workstation's change after it (the door reads
        // the operator's rights with a shared lock, which fixes no snapshot), while a locking
        // statement (a select for update, an insert from a select, an update) sees the newest
        // rows. A journal edited or deleted meanwhile would then be copied into the
        // ledger as it is now and added into the totals as it was. So what a save writes from
        // rows it holds is read by a locking statement, or derived in the statement that
        // writes it; never by a plain read. Every save that holds rows and writes from them
        // keeps to this.
        const int fiscal = heldFiscalYear(db);
        // The journals of this run: the unposted ones committed now, held against a second
        // posting and against their editors. A journal written meanwhile draws a higher number
        // (the counter row serialises the draws), so it waits for the next run. A local
        // database is held as a whole by the transaction. The first journal that cannot be
        // posted stops the whole run, named.
        QSqlQuery waiting = db.exec(QStringLiteral("SELECT count(*) AS banyak, min(idjv) AS idawal, max(idjv) AS idakhir, "
                                                   "min(CASE WHEN glperiode < 1 OR glperiode > 12 OR glperiode IS NULL "
                                                   "OR gltahun < ? THEN idjv END) AS idsalah FROM %1 WHERE posted = ?%2")
                                        .arg(n.Tbl_jv, lock),
                                    {fiscal, false});
        RowReader pending(waiting);
        pending.next();
        const int journals = pending.integer("banyak");
        if (journals == 0)
            return SaveResult::saved(0);
        const qint64 first = pending.int64("idawal");
        const qint64 last = pending.int64("idakhir");
        const QVariant bad = pending.value("idsalah");
        waiting.finish();
        if (!bad.isNull()) {
            QSqlQuery j = db.exec(QStringLiteral("SELECT nomorjv, gltahun, glperiode FROM %1 WHERE idjv = ?%2").arg(n.Tbl_jv, lock), {bad});
            RowReader journal(j);
            journal.next();
            r.failedNumber = journal.text("nomorjv");
            const int period = journal.integer("glperiode");
            return SaveResult::refusal(period < 1 || period > 12 ? QStringLiteral("Periode %1 jurnal di luar 1 sampai 12").arg(period)
                                                                 : QStringLiteral("Tahun %1 jurnal sudah ditutup").arg(journal.integer("gltahun")));
        }
        // A failure further on concerns the run as a whole.
        QSqlQuery ends = db.exec(QStringLiteral("SELECT nomorjv FROM %1 WHERE idjv IN (?, ?) ORDER BY idjv%2").arg(n.Tbl_jv, lock),
                                 {first, last});
        QStringList numbers;
        while (ends.next())
            numbers << ends.value(0).toString();
        r.failedNumber = numbers.join(QStringLiteral(" - "));
        const QString inRun = QStringLiteral("j.posted = ? AND j.idjv BETWEEN ? AND ?");
        const QVariantList runParams{false, first, last};

        checking.check();
        core::ProgressStage copying(progress, QStringLiteral("Menyalin baris jurnal ke buku besar"), journals,
                                    QStringLiteral("jurnal"));
        db.exec(QStringLiteral("INSERT INTO %1 (GLTahun, GLPeriode, IdAkunGL, Source, NomorJV, IDJV, Tanggal, Jumlah, Keterangan, "
                               "transtype) SELECT j.gltahun, j.glperiode, d.idakungl, j.source, j.nomorjv, j.idjv, j.tanggal, "
                               "d.jumlah, SUBSTR(j.keterangan, 1, 60), j.transtype FROM %2 d JOIN %3 j ON j.idjv = d.idjv "
                               "WHERE %4 ORDER BY j.idjv, d.seq")
                    .arg(n.Tbl_glhistory, n.Tbl_jvdet, n.Tbl_jv, inRun),
                runParams);
        copying.set(journals);
        copying.finish();
        // The totals of the lines just copied, summed by a locking select of the same rows
        // (which the copy holds until the commit), then added a group of account years to a
        // statement.
        QSqlQuery sums = db.exec(QStringLiteral("SELECT d.idakungl, j.gltahun, j.glperiode, SUM(d.jumlah) AS jumlah FROM %1 d "
                                                "JOIN %2 j ON j.idjv = d.idjv WHERE %3 GROUP BY d.idakungl, j.gltahun, j.glperiode%4")
                                     .arg(n.Tbl_jvdet, n.Tbl_jv, inRun, lock),
                                 runParams);
        QMap<std::pair<int, int>, std::array<Money, 12>> totals;
        RowReader sum(sums);
        while (sum.next())
            totals[{sum.integer("idakungl"), sum.integer("gltahun")}][sum.integer("glperiode") - 1] += sum.money("jumlah");
        sums.finish();
        core::ProgressStage adding(progress, QStringLiteral("Menjumlah saldo akun"), totals.size(), QStringLiteral("akun"));
        static const QStringList keys{QStringLiteral("idakungl"), QStringLiteral("gltahun"), QStringLiteral("budget")};
        const QStringList periods = periodColumns();
        constexpr int Group = 50;
        QVariantList values;
        int rows = 0;
        int added = 0;
        for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
            values << it.key().first << it.key().second << ActualBudget;
            for (const Money &m : it.value())
                values << m.toVariant();
            if (++rows == Group || std::next(it) == totals.cend()) {
                db.exec(db.dialect().insertOrAdd(n.Tbl_glaktual, keys + periods, keys, periods, rows), values);
                values.clear();
                added += std::exchange(rows, 0);
                adding.set(added);
            }
        }
        adding.finish();
        core::ProgressStage marking(progress, QStringLiteral("Menandai jurnal yang sudah diposting"));
        db.exec(QStringLiteral("UPDATE %1 SET posted = ? WHERE posted = ? AND idjv BETWEEN ? AND ?").arg(n.Tbl_jv),
                QVariantList{true} + runParams);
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
        const int fiscal = heldFiscalYear(db);
        // Held, so that a second workstation unposting it waits and then finds it unposted.
        QSqlQuery q = db.exec(QStringLiteral("SELECT posted, gltahun FROM %1 WHERE idjv = ?%2").arg(n.Tbl_jv, db.dialect().forUpdate()),
                              {idjv});
        RowReader row(q);
        if (!row.next())
            return SaveResult::refusal(QStringLiteral("Jurnal sudah tidak ada"));
        if (!row.flag("posted"))
            return SaveResult::refusal(QStringLiteral("Jurnal belum diposting"));
        const int year = row.integer("gltahun");
        q.finish();
        if (year != fiscal)
            return SaveResult::refusal(unpostYearNotice(fiscal).join(QLatin1Char('\n')));
        db.exec(QStringLiteral("UPDATE %1 SET posted = ? WHERE idjv = ?").arg(n.Tbl_jv), {false, idjv});
        // Exactly what its posting added: its posted lines, taken out of the totals before
        // they go. A total row left all zero goes too, as if the journal had never been posted.
        takeOutPostedLines(db, idjv);
        QStringList zero{QStringLiteral("COALESCE(saldoawal, 0) = 0"), QStringLiteral("COALESCE(jumlah0, 0) = 0")};
        for (const QString &c : periodColumns())
            zero << QStringLiteral("COALESCE(%1, 0) = 0").arg(c);
        db.exec(QStringLiteral("DELETE FROM %1 WHERE gltahun = ? AND idakungl IN (SELECT IdAkunGL FROM %2 WHERE IDJV = ?) AND %3")
                    .arg(n.Tbl_glaktual, n.Tbl_glhistory, zero.join(QStringLiteral(" AND "))),
                {year, idjv});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE IDJV = ?").arg(n.Tbl_glhistory), {idjv});
        return SaveResult::saved(idjv);
    });
}

} // namespace ledger
