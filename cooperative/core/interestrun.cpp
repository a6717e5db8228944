#include "cooperative/core/interestrun.h"
#include "shell/core/rights.h"

#include "cooperative/core/savings.h"

#include "ledger/core/journalbook.h"
#include "ledger/core/journalwriter.h"
#include "schema/tablenames.h"
#include "shell/core/datetexts.h"
#include "shell/core/helpers.h"
#include "shell/core/progress.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"

#include <QHash>
#include <QSqlQuery>
#include <optional>

namespace coop::interest {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }

constexpr int DescriptionWidth = 60;

// Amounts go into the rows at four decimals, halves to the even neighbour.
Money stored(double value) { return Money::fromUnits(roundHalfEven((long double)value * Money::Scale)); }

QString runText(Method m)
{
    switch (m) {
    case Method::Daily:
        return QStringLiteral("Bunga harian ");
    case Method::AverageDaily:
        return QStringLiteral("Bunga rata-rata harian ");
    case Method::Lowest:
        break;
    }
    return QStringLiteral("Bunga saldo terendah ");
}

// The run's journal of `member` and `nonMember` interest: the interest expense against the
// savings owed, members and non-members apart, each group only when it has an amount.
struct RunTexts {
    QString keterangan, nota, memo;
    QDate tanggal;   // the run's day, whose month the journal is in
};

ledger::JournalDraft runJournal(const RunTexts &texts, const TypeInfo &type, Money member, Money nonMember)
{
    QList<ledger::JournalLine> lines;
    if (member > Money())
        lines << ledger::JournalLine{1, type.expense, member, {}} << ledger::JournalLine{2, type.savings, -member, {}};
    if (nonMember > Money())
        lines << ledger::JournalLine{3, type.nonMemberExpense, nonMember, {}} << ledger::JournalLine{4, type.nonMemberSavings, -nonMember, {}};
    // The run's journal has no entry time; its number is plain.
    return ledger::JournalDraft{.transtype = QStringLiteral("Bunga"),
                                .keterangan = texts.keterangan,
                                .nota = texts.nota,
                                .memo = texts.memo,
                                .tanggal = texts.tanggal,
                                .gltahun = texts.tanggal.year(),
                                .glperiode = texts.tanggal.month(),
                                .idtrans = 1,
                                .jam = QTime(),
                                .urut = 1,
                                .plainNumber = true,
                                .lines = lines};
}

// The interest rows of a run, inserted a group of accounts at a time: every row holds the
// run's values (the columns set before the first row) and then its account's own ones. A
// plain multi-row insert, whose count of rows the server knows before it hands out their
// keys: the keys of one run follow one another, where an INSERT ... SELECT leaves gaps
// behind each statement, and the tills' own inserts into the table do not wait for the
// statement to end. As many rows go to a statement as the engine takes well
// (schema::SqlDialect::rowsPerStatement), in groups of a few sizes (schema::rowGroups) whose
// statements stay prepared. On a server the run's values are bound once, into variables of
// the session that every row reads, so that a row binds only its account's values (a third
// of them); SQLite, which takes values without a round trip, binds them in every row.
class RunRows {
public:
    RunRows(const core::DbContext &db, const RowWriter &run)
        : m_db(db), m_table(run.table()), m_shared(run.columns().size()),
          m_runValues(db.dialect().sharedValues(QStringLiteral("jasa"), m_shared))
    {
        if (!m_runValues.setStatement.isEmpty())
            db.exec(m_runValues.setStatement, run.values());
    }
    // What a row binds of `row`, which holds the run's columns and then the account's.
    QVariantList bound(const RowWriter &row) const
    {
        const QVariantList values = row.values();
        return m_runValues.perRow ? values : values.mid(m_shared);
    }
    // Inserts the rows whose bound() values come one after the other in `values`, each row's
    // own columns named by `row`. Returns the key the first row drew (0 without rows); every
    // later row's key is higher. The server tells the first key of a multi-row insert, SQLite
    // the last, where the rows of one statement are keyed one after the other (the
    // transaction holds the database).
    qint64 insert(const RowWriter &row, const QVariantList &values) const
    {
        const QStringList columns = row.columns();
        const qsizetype own = columns.size() - m_shared;
        const qsizetype width = m_runValues.perRow ? columns.size() : own;
        if (own <= 0 || values.isEmpty())
            return 0;
        Q_ASSERT(values.size() % width == 0);
        const QString one = QLatin1Char('(') + (m_runValues.placeholders + QStringList(own, QStringLiteral("?"))).join(QStringLiteral(", "))
            + QLatin1Char(')');
        const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(m_table, columns.join(QStringLiteral(", ")));
        qsizetype first = 0;
        qint64 firstKey = 0;
        for (const int n : schema::rowGroups(values.size() / width, m_db.dialect().rowsPerStatement(int(columns.size()), Group))) {
            const qint64 key = m_db.run(head + QStringList(n, one).join(QStringLiteral(", ")), values.mid(first * width, n * width),
                                        [](QSqlQuery &q) { return q.lastInsertId().toLongLong(); });
            if (first == 0)
                firstKey = m_db.dialect().firstInsertedKey(key, n);
            first += n;
        }
        m_db.noteChange(m_table, core::ChangeKind::Insert);
        return firstKey;
    }
    // The most accounts a statement writes on a server: seven values an account, well inside
    // the server's 65,535 of a statement, and behind a shop's LAN each statement fewer is a
    // round trip saved.
    static constexpr int Group = 4096;

private:
    core::DbContext m_db;
    QString m_table;
    qsizetype m_shared = 0;
    schema::SqlDialect::SharedValues m_runValues;
};

} // namespace

QString methodName(Method m)
{
    switch (m) {
    case Method::Daily:
        return QStringLiteral("Saldo Harian");
    case Method::AverageDaily:
        return QStringLiteral("Saldo Rata-Rata Harian");
    case Method::Lowest:
        break;
    }
    return QStringLiteral("Saldo Terendah");
}

double Figures::of(Method m) const
{
    switch (m) {
    case Method::Daily:
        return dailyInterest;
    case Method::AverageDaily:
        return averageInterest;
    case Method::Lowest:
        break;
    }
    return lowestInterest;
}

LedgerSums sums(const QList<LedgerRow> &rows)
{
    LedgerSums s;
    for (const LedgerRow &r : rows) {
        qint64 d = r.tanggal.daysTo(r.tglsbl);
        if (d == 0)
            d = 1;
        s.interestDays += r.saldobunga * double(d);
        s.balanceDays += r.saldo * double(d);
    }
    return s;
}

Figures figuresFromSums(const LedgerSums &s, double lowestBalance, double ratePercent, int monthDays)
{
    Figures f;
    f.lowestInterest = lowestBalance * ratePercent / 100.0 * monthDays / 365.0;
    f.averageInterest = s.interestDays;
    f.averageBalance = s.balanceDays / 30.0;
    f.dailyInterest = s.balanceDays * ratePercent / 100.0 / 365.0;
    return f;
}

Figures figures(const QList<LedgerRow> &rows, double lowestBalance, double ratePercent, int monthDays)
{
    return figuresFromSums(sums(rows), lowestBalance, ratePercent, monthDays);
}

bool TypeInfo::accountsSet() const
{
    return account != 0 && expense != 0 && savings != 0 && admin != 0 && nonMemberSavings != 0 && nonMemberExpense != 0;
}

TypeInfo typeInfo(const core::DbContext &db, int type)
{
    TypeInfo t;
    QSqlQuery q = db.exec(QStringLiteral("SELECT namatabungan, bunga, idakun, idakunbebanbunga, idakunsimpanan, idakunadministrasi, "
                                         "idsimpnona, idbunganona FROM %1 WHERE idtabungan = ?")
                              .arg(names().Tbl_G13_tabungan),
                          {type});
    RowReader row(q);
    if (row.next()) {
        t.found = true;
        t.name = row.text("namatabungan");
        t.rate = row.real("bunga");
        t.account = row.integer("idakun");
        t.expense = row.integer("idakunbebanbunga");
        t.savings = row.integer("idakunsimpanan");
        t.admin = row.integer("idakunadministrasi");
        t.nonMemberSavings = row.integer("idsimpnona");
        t.nonMemberExpense = row.integer("idbunganona");
    }
    return t;
}

QList<VoluntaryType> voluntaryTypes(const core::DbContext &db)
{
    QList<VoluntaryType> list;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT idtabungan, namatabungan FROM %1 WHERE jenissimp = 2 ORDER BY namatabungan").arg(names().Tbl_G13_tabungan));
    RowReader row(q);
    while (row.next())
        list.append({row.integer("idtabungan"), row.text("namatabungan")});
    return list;
}

Totals Preview::totals(Method m) const
{
    Totals t;
    for (const AccountRow &r : rows)
        (r.memberStatus == 1 ? t.nonMember : t.member) += r.f.of(m);
    return t;
}

namespace {

// The preview, or for a run by `method` only what that method credits: the month's sum the
// method does not need is left out, and with it a second count of every ledger row's days,
// which costs as much as reading the rows (the lowest balance needs no sum at all). The
// figures of the other methods are then left at what no sum gives.
//
// Inside the run the rows are read by locking selects: the accounts are held by then, and a
// plain read would see them as they stood before a deposit the run waited for (see
// ledger::postAll). The month's ledger rows are only read, and every save that changes them
// holds their account first, so a shared lock is enough for them; on a server it reads the
// month's rows in about half the time a select for update takes.
Preview previewFor(const core::DbContext &db, int type, const QDate &today, std::optional<Method> method, bool held = false)
{
    const QString lock = held ? db.dialect().forUpdate() : QString();
    const QString shared = held ? db.dialect().forShare() : QString();
    Preview p;
    p.type = typeInfo(db, type);
    const int monthDays = today.daysInMonth();
    // The month's ledger is summed by the database, one row per account number as stored
    // (in the order of its index); numbers that differ only in letter case are one account.
    const schema::SqlDialect &sql = db.dialect();
    const QString days = sql.daysBetween(QStringLiteral("tanggal"), QStringLiteral("coalesce(tglsbl, tanggal)"));
    const bool interestDays = !method || *method == Method::AverageDaily;
    const bool balanceDays = !method || *method == Method::Daily;
    QHash<QString, LedgerSums> ledger;
    if (interestDays || balanceDays)
        db.run(QStringLiteral("SELECT nomertabungan, %2 AS bungahari_, %3 AS saldohari_ FROM %1 "
                              "WHERE idtabungan = ? AND glyear = ? AND glperiod = ? GROUP BY nomertabungan%4")
                   .arg(names().Tbl_G13_transaksitabungan,
                        interestDays ? QStringLiteral("sum(saldobunga * coalesce(nullif(%1, 0), 1))").arg(days) : QStringLiteral("0"),
                        balanceDays ? QStringLiteral("sum(saldo * coalesce(nullif(%1, 0), 1))").arg(days) : QStringLiteral("0"), shared),
               {type, today.year(), today.month()}, [&](QSqlQuery &t, RowReader::Layout &layout) {
                   RowReader row(t, layout);
                   while (row.next()) {
                       LedgerSums &sums = ledger[row.text("nomertabungan").toUpper()];
                       sums.interestDays += row.real("bungahari_");
                       sums.balanceDays += row.real("saldohari_");
                   }
               });
    db.run(QStringLiteral("SELECT s.idanggota, s.nomertabungan, a.nama, a.status, s.saldoakhir, s.saldorendahsekarang, "
                          "s.noterakhir FROM %1 s JOIN %2 a ON a.idanggota = s.idanggota "
                          "WHERE s.idtabungan = ? ORDER BY s.nomertabungan%3")
               .arg(names().Tbl_G13_saldoakhittabungan, names().Tbl_G12_anggota, lock),
           {type}, [&](QSqlQuery &q, RowReader::Layout &layout) {
               RowReader row(q, layout);
               while (row.next()) {
                   AccountRow r;
                   r.memberId = row.int64("idanggota");
                   r.number = row.text("nomertabungan");
                   r.name = row.text("nama");
                   r.memberStatus = row.integer("status");
                   r.balance = row.money("saldoakhir");
                   r.lowest = row.money("saldorendahsekarang");
                   r.lastNo = row.integer("noterakhir");
                   r.f = figuresFromSums(ledger.value(r.number.toUpper()), r.lowest.toDouble(), p.type.rate, monthDays);
                   p.rows.append(r);
               }
           });
    return p;
}

} // namespace

Preview preview(const core::DbContext &db, int type, const QDate &today) { return previewFor(db, type, today, std::nullopt); }

QString alreadyRunText() { return QStringLiteral("Proses Pemberian Bunga Pernah DiLakukan"); }
QString accountsMissingText() { return QStringLiteral("Akun/Perkiraan \r\nbelum disetting"); }

QString refusal(const core::DbContext &db, int type, const QDate &today)
{
    if (db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE tahun = ? AND periode = ? AND idsimpanan = ?")
                      .arg(names().Tbl_G13_PemberianJasa),
                  {today.year(), today.month(), type})
            .toInt()
        > 0)
        return alreadyRunText();
    const int fiscal = ledger::fiscalYear(db);
    if (fiscal != today.year())
        return QStringLiteral("Permberian Jasa Simpanan tidak sesuai dengan tahun berjalan ") + QString::number(fiscal);
    if (today != LastDayOfMonth(today))
        return QStringLiteral("Permberian Jasa Simpanan harus tanggal ") + LastDayOfMonth(today).toString(QStringLiteral("dd/MM/yyyy"))
               + QStringLiteral(" (akhir bulan)");
    return {};
}

QString memoText(const QString &typeName, Method m, const Totals &t)
{
    QString memo = QStringLiteral("Pemberian Jasa Simpanan ") + typeName + QLatin1Char('\n') + methodName(m) + QLatin1Char('\n');
    if (t.member > 0)
        memo += QStringLiteral("Anggota ") + savings::currencyText(stored(t.member)) + QLatin1Char(' ');
    if (t.nonMember > 0)
        memo += QStringLiteral("Non Anggota ") + savings::currencyText(stored(t.nonMember)) + QLatin1Char(' ');
    return memo;
}

QString backupFileName(const QDate &today)
{
    return QStringLiteral("BackupJasaSimpanan%1%2%3.zip").arg(today.day()).arg(today.month()).arg(today.year());
}

RunResult run(core::DbContext db, const Run &r, core::Progress *progress)
{
    if (const auto no = rights::refused<RunResult>(db, rights::command::InterestRun))
        return *no;
    RunResult out;
    const schema::TableNames &n = names();
    out.save = runSave(
        db, rights::command::InterestRun,
        [&]() -> SaveResult {
            out = RunResult{};
            // Every account of the type is held before anything is read: a deposit another
            // workstation is saving finishes first and the run reads the balance it left; one
            // started later waits for the run. Read first, the run would write back a balance
            // without that deposit. A local database's transaction holds the whole database
            // from its start.
            if (!db.dialect().transactionHoldsDatabase())
                db.exec(QStringLiteral("UPDATE %1 SET noterakhir = noterakhir WHERE idtabungan = ?")
                            .arg(n.Tbl_G13_saldoakhittabungan),
                        {r.type});
            const QString focusType = QStringLiteral("dblkcbbSimpanan");
            const QString refused = refusal(db, r.type, r.today);
            if (!refused.isEmpty())
                return SaveResult::refusal(refused, focusType);
            const core::ProgressStage reading(progress, QStringLiteral("Membaca rekening dan transaksi bulan ini"));
            const Preview p = previewFor(db, r.type, r.today, r.method, true);
            if (!p.type.found || !p.type.accountsSet())
                return SaveResult::refusal(accountsMissingText(), focusType);
            // What each account is credited, as its row stores it; the journal is their sum.
            QList<Money> credits;
            Money member, nonMember;
            for (const AccountRow &a : p.rows) {
                credits << stored(a.f.of(r.method));
                (a.memberStatus == 1 ? nonMember : member) += credits.constLast();
            }
            // A month whose interest is 0 for every account is a run too: its record closes the
            // month and its rows carry the balances into the next one. The ledger holds no
            // journal without lines, so such a run has none (its rows name journal 0, its
            // record no number).
            const bool nothing = member <= Money() && nonMember <= Money();

            const RunTexts texts{QStringLiteral("Jasa Simpanan (") + p.type.name + QLatin1Char(')'),
                                 QStringLiteral("%1/%2").arg(r.today.month(), 2, 10, QLatin1Char('0')).arg(r.today.year()),
                                 r.memo.isEmpty() ? memoText(p.type.name, r.method, Totals{member.toDouble(), nonMember.toDouble()})
                                                  : r.memo,
                                 r.today};
            ledger::WrittenJournal w;
            if (!nothing) {
                w = ledger::writeJournal(db, runJournal(texts, p.type, member, nonMember), QString());
                if (!w.ok())
                    return SaveResult::refusal(w.refusal, focusType);
            }

            // December's interest opens January of the next year, where the next run reads it.
            const QDate nextFirst = r.today.addMonths(1).addDays(1 - r.today.addMonths(1).day());
            const QDate nextLast = LastDayOfMonth(nextFirst);
            core::ProgressStage writing(progress, QStringLiteral("Menulis jasa simpanan"), p.rows.size(), QStringLiteral("rekening"));
            // The interest rows go a group of accounts at a time, on a server one statement a
            // group: the run's values set once, each account's own ones after them.
            RowWriter row(db, n.Tbl_G13_transaksitabungan);
            row.set(QStringLiteral("tanggal"), nextFirst)
                .set(QStringLiteral("jam"), r.jam)
                .set(QStringLiteral("keterangan"), QStringLiteral("Bunga"))
                .set(QStringLiteral("idtabungan"), r.type)
                .set(QStringLiteral("sandi"), QStringLiteral("03"))
                .set(QStringLiteral("posted"), true)
                .set(QStringLiteral("idop"), r.operatorId)
                .set(QStringLiteral("kodetrans"), QStringLiteral("A"))
                .set(QStringLiteral("glyear"), nextFirst.year())
                .set(QStringLiteral("glperiod"), nextFirst.month())
                .set(QStringLiteral("tglsbl"), nextLast)
                .set(QStringLiteral("bunga"), p.type.rate)
                .set(QStringLiteral("statusbunga"), true)
                .set(QStringLiteral("jvlama"), w.idjv);
            const RunRows rows(db, row);
            QVariantList group;
            qint64 firstKey = 0;
            for (qsizetype i = 0; i < p.rows.size(); ++i) {
                const AccountRow &a = p.rows.at(i);
                const Money after = a.balance + credits.at(i);
                row.set(QStringLiteral("idanggota"), a.memberId)
                    .set(QStringLiteral("setoran"), credits.at(i))
                    .set(QStringLiteral("saldo"), after)
                    .set(QStringLiteral("nomertabungan"), a.number)
                    .set(QStringLiteral("transdescription"),
                         (QStringLiteral("Bunga, ") + a.name + QStringLiteral(" (") + a.number + QLatin1Char(')')).left(DescriptionWidth))
                    .set(QStringLiteral("saldobunga"), savings::dailyInterest(after, p.type.rate))
                    .set(QStringLiteral("no"), a.lastNo + 1);
                group << rows.bound(row);
                if ((i + 1) % RunRows::Group == 0 || i + 1 == p.rows.size()) {
                    const qint64 key = rows.insert(row, group);
                    if (firstKey == 0)
                        firstKey = key;
                    group.clear();
                    writing.set(i + 1);
                }
            }
            writing.finish();
            // The interest row starts each account's next month: its lowest balance and
            // accumulators start again from it.
            savings::startPeriodsFromInterest(db, r.type, nextFirst, firstKey);

            RowWriter(db, n.Tbl_G13_PemberianJasa)
                .set("nobukti", w.nomorjv)
                .set("tanggal", r.today)
                .set("tahun", r.today.year())
                .set("periode", r.today.month())
                .set("transdescription", (runText(r.method) + p.type.name).left(DescriptionWidth))
                .set("idsimpanan", r.type)
                .insert();
            out.idjv = w.idjv;
            out.accounts = int(p.rows.size());
            out.member = member;
            out.nonMember = nonMember;
            return SaveResult::saved(w.idjv);
        },
        [](const schema::UniqueKey &) -> std::optional<SaveResult> {
            return SaveResult::refusal(alreadyRunText(), QStringLiteral("dblkcbbSimpanan"));
        });
    if (!out.save.ok()) {
        const SaveResult kept = out.save;
        out = RunResult{};
        out.save = kept;
    }
    return out;
}

SaveResult runAfterTakeBack(const core::DbContext &db, const InterestRowTaken &taken)
{
    const schema::TableNames &n = names();
    // The rows of the run as they stand now, found by the month they open: another
    // workstation taking back a row of the same run commits first, and its row is not
    // counted again.
    QSqlQuery q = db.exec(QStringLiteral("SELECT t.setoran, a.status FROM %1 t LEFT OUTER JOIN %2 a "
                                         "ON a.idanggota = t.idanggota WHERE t.idtabungan = ? AND t.glyear = ? "
                                         "AND t.glperiod = ? AND t.sandi = ?%3")
                              .arg(n.Tbl_G13_transaksitabungan, n.Tbl_G12_anggota, db.dialect().forUpdate()),
                          {taken.type, taken.opens.year(), taken.opens.month(), QStringLiteral("03")});
    Money member, nonMember;
    bool any = false;
    RowReader row(q);
    while (row.next()) {
        any = true;
        (row.integer("status") == 1 ? nonMember : member) += row.money("setoran");
    }
    q.finish();
    const ledger::StoredJournal j = taken.journal > 0 ? ledger::readJournal(db, taken.journal) : ledger::StoredJournal{};
    if (j.idjv != 0 && j.posted)
        return SaveResult::refusal(savings::journalPostedText());
    const bool nothing = member <= Money() && nonMember <= Money();
    // The journal goes with the last row worth more than 0: the ledger holds no journal
    // without lines. The rows left name no journal then.
    if (j.idjv != 0 && nothing) {
        if (ledger::removeJournal(db, j.idjv) == ledger::Removal::Posted)
            return SaveResult::refusal(savings::journalPostedText());
        db.exec(QStringLiteral("UPDATE %1 SET jvlama = ? WHERE jvlama = ? AND sandi = ?").arg(n.Tbl_G13_transaksitabungan),
                {0, j.idjv, QStringLiteral("03")});
        db.exec(QStringLiteral("UPDATE %1 SET nobukti = ? WHERE nobukti = ?").arg(n.Tbl_G13_PemberianJasa), {QString(), j.nomorjv});
    } else if (j.idjv != 0) {
        const ledger::WrittenJournal w = ledger::replaceJournal(
            db, j.idjv, runJournal({j.keterangan, j.nota, j.memo, j.tanggal}, typeInfo(db, taken.type), member, nonMember));
        if (!w.ok())
            return SaveResult::refusal(w.refusal);
    }
    // The run's record goes only with the last of its rows, so that the month may run again.
    if (!any) {
        const QDate month = taken.opens.addMonths(-1);
        db.exec(QStringLiteral("DELETE FROM %1 WHERE idsimpanan = ? AND tahun = ? AND periode = ?").arg(n.Tbl_G13_PemberianJasa),
                {taken.type, month.year(), month.month()});
    }
    return SaveResult::saved(j.idjv);
}

} // namespace coop::interest
