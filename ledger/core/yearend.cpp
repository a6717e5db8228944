/*
 * Closes a fiscal year in the ledger and supplies the date, file name, count and texts shown
 * before a close. closeYear does its work inside one runSave call: it moves the company row to the
 * next year, checks the journals and the retained-earnings account, adds up the ledger totals row
 * by row and writes them as opening amounts of the new year. The order matters, because the first
 * update takes the lock that the later checks rely on. The other public functions only read or
 * format.
 */
#include "ledger/core/yearend.h"
#include "shell/core/rowreader.h"
#include "shell/core/rights.h"

#include "ledger/core/journalwriter.h"
#include "ledger/core/openingbalances.h"
#include "ledger/core/posting.h"

#include "schema/ledgerids.h"
#include "shell/core/progress.h"
#include "shell/core/savepath.h"

#include <QList>

namespace ledger {

const QString YearClosedText = QStringLiteral("Tutup tahun\rselesai di proses");

namespace {

// The opening amount and the twelve periods of a total row: its balance at the year's end.
QString closingSumColumns()
{
    // COALESCE turns a NULL amount into 0, and the aliases give rowTotal one spelling to read.
    QStringList c{QStringLiteral("COALESCE(g.jumlah0, 0) AS jumlah0")};
    for (int p = 1; p <= 12; ++p)
        c << QStringLiteral("COALESCE(g.Jumlah%1, 0) AS jumlah%1").arg(p);
    return c.join(QStringLiteral(", "));
}

// Adds the columns that closingSumColumns selects, jumlah0 to jumlah12, so both loops must cover
// the same range. An opening amount of 100 with periods of 20 and -5 gives 115.
Money rowTotal(const RowReader &row)
{
    Money sum;
    for (int i = 0; i < 13; ++i)
        sum += row.money(QStringLiteral("jumlah%1").arg(i));
    return sum;
}

} // namespace

// Relies on daysInMonth, so leap years come out right: 10 February 2024 gives 29 February 2024.
QDate lastDayOfMonth(const QDate &day)
{
    return QDate(day.year(), day.month(), day.daysInMonth());
}

QString closeBackupName(const QString &folder, const QDate &lastDay)
{
    // 31 December 2024 gives BackupTutupTahun31122024.zip. Only the year is padded, to four
    // digits; the last day of a month has two digits anyway.
    const QString name = QStringLiteral("BackupTutupTahun%1%2%3.zip").arg(lastDay.day()).arg(lastDay.month()).arg(lastDay.year(), 4, 10, QLatin1Char('0'));
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Counts without a lock, so the figure can be out of date by the time of the close; closeYear
// counts again inside its transaction.
int unpostedJournalsOfYear(const core::DbContext &db, int year)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE posted = ? AND gltahun = ?").arg(db.names().Tbl_jv), {false, year})
        .toInt();
}

QString unpostedRefusalText(int year, int unposted)
{
    return QStringLiteral("Masih ada %1 jurnal tahun %2 yang belum diposting").arg(unposted).arg(year);
}

QStringList closeCheckLines(int year, int unposted, const QString &email, const QString &web)
{
    const QString rule(134, QLatin1Char('-'));
    auto centred = [](const QString &s) {
        // Centres by padding on the left only: a text of 34 characters gets 50 spaces, and one
        // longer than the rule gets none.
        const int pad = qMax(0, (134 - int(s.size())) / 2);
        return QString(pad, QLatin1Char(' ')) + s;
    };
    QStringList lines{rule,
                      QStringLiteral("Untuk menghindari hal-hal yang tidak diinginkan, silahkan backup data terlebih dahulu sebelum proses "
                                     "tutup tahun:"),
                      QStringLiteral("1. Pilih/buat folder jika ingin folder baru."),
                      QStringLiteral("2. Klik tombol Simpan Backup."),
                      rule,
                      centred(email),
                      centred(web),
                      rule};
    lines << (unposted == 0 ? QStringLiteral("Semua jurnal tahun %1 sudah diposting").arg(year) : unpostedRefusalText(year, unposted));
    return lines;
}

YearCloseResult closeYear(core::DbContext db, int expectedYear, const std::function<void(int step)> &afterStep,
                          core::Progress *progress)
{
    // Without the right to close, the function returns here, before any transaction is begun.
    if (const auto no = rights::refused<YearCloseResult>(db, rights::command::CloseYear))
        return *no;
    YearCloseResult r;
    auto step = [&](int n) {
        if (afterStep)
            afterStep(n);
    };
    r.save = runSave(db, rights::command::CloseYear, [&]() -> SaveResult {
        const schema::TableNames &n = db.names();
        // Both sums are reset inside the lambda, so running it again would not add to figures left
        // by an earlier run.
        r.carried = 0;
        r.result = Money();
        const int next = expectedYear + 1;
        core::ProgressStage checking(progress, QStringLiteral("Memeriksa tahun buku %1").arg(expectedYear));
        // Advancing the company row first both guards the year and keeps a second close out:
        // it stays locked until this transaction ends, and a close of an already closed year
        // changes no row.
        QSqlQuery moved = db.exec(QStringLiteral("UPDATE %1 SET FiscalYear = ?, periode = ? WHERE FiscalYear = ?").arg(n.Tbl_G1_company),
                                  {next, 1, expectedYear});
        if (moved.numRowsAffected() < 1)
            return SaveResult::refusal(fiscalYearRefusal(expectedYear, fiscalYear(db)));
        // Read by locking selects, which see a posting this close waited for (see postAll).
        const QString lock = db.dialect().forUpdate();
        const int unposted = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE posted = ? AND gltahun = ?%2").arg(n.Tbl_jv, lock),
                                       {false, expectedYear})
                                 .toInt();
        // The company row has already been moved at this point, so this refusal and the next one
        // rely on runSave to undo that update.
        if (unposted > 0)
            return SaveResult::refusal(unpostedRefusalText(expectedYear, unposted));
        // An unset account reads as 0 and is refused, as is a number that no longer exists in the
        // chart of accounts.
        const int retained = db.scalar(QStringLiteral("SELECT tutupnona FROM %1%2").arg(n.Tbl_G1_company, lock)).toInt();
        if (retained <= 0 || db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE idakungl = ?").arg(n.Tbl_glakun), {retained}).toInt() == 0)
            return SaveResult::refusal(QStringLiteral("Perkiraan laba ditahan untuk tutup tahun belum diisi"));
        step(1);
        db.exec(QStringLiteral("UPDATE %1 SET tahun = ?").arg(n.Tbl_G1_x), {next});
        step(2);

        core::ProgressStage reading(progress, QStringLiteral("Menghitung saldo akhir tahun %1").arg(expectedYear));
        struct Carry {
            int account;
            QString budget;
            Money amount;
        };
        QList<Carry> carry;
        QSqlQuery q = db.exec(QStringLiteral("SELECT g.idakungl, g.budget, a.tipeakun, %1 FROM %2 g JOIN %3 a ON a.idakungl = g.idakungl "
                                             "WHERE g.gltahun = ? ORDER BY a.tipeakun, g.idakungl, g.budget%4")
                                  .arg(closingSumColumns(), n.Tbl_glaktual, n.Tbl_glakun, lock),
                              {expectedYear});
        RowReader row(q);
        while (row.next()) {
            const int type = row.integer("tipeakun");
            const Money total = rowTotal(row);
            // Types above equity go into the result, assets to equity are carried, and anything
            // below assets is left out. Amounts are added with their stored sign: result rows of
            // -500 and 300 give -200.
            if (type > ledgerid::TypeEquity)
                r.result += total;
            else if (type >= ledgerid::TypeAssets)
                carry << Carry{row.integer("idakungl"), row.text("budget"), total};
        }
        // The result joins the closing balance of the retained-earnings account, which may
        // itself be a balance-sheet account with a row of its own.
        bool retainedCarried = false;
        for (Carry &c : carry)
            if (c.account == retained && c.budget == ActualBudget) {
                // Only the row with the actual budget takes the result. With a balance of -1000
                // and a result of -200, the account opens the new year at -1200.
                c.amount += r.result;
                retainedCarried = true;
            }
        // Without such a row the result gets one of its own, even when it is 0.
        if (!retainedCarried)
            carry << Carry{retained, ActualBudget, r.result};
        core::ProgressStage carrying(progress, QStringLiteral("Memindahkan saldo ke tahun %1").arg(next), carry.size(),
                                     QStringLiteral("akun"));
        for (const Carry &c : carry) {
            // A row posted into the new year before the close keeps its periods.
            setOpeningAmount(db, c.account, next, c.amount, c.budget, true);
            ++r.carried;
            step(3);
            carrying.tick();
        }
        // Last look for a stop request while the whole carry can still be rolled back.
        carrying.check();
        r.closedYear = expectedYear;
        db.noteChange(n.Tbl_glaktual, core::ChangeKind::Update);
        // The save carries the new year, while closedYear keeps the one just closed.
        return SaveResult::saved(next);
    });
    // After a failure the other fields may hold partial figures, so callers must look at save
    // first.
    return r;
}

} // namespace ledger
