/*
 * Builds the sheet for entering a year's opening balances and the two-sided opening balance sheet,
 * and saves the amounts entered. Both listings collect headings, sub-types and accounts as rows
 * with a numeric key, sort them by that key, and then place the stored saldoawal through a map
 * from account id to row number. The maps must therefore be filled after sorting. Saving checks
 * the rights and the balance of debit and credit first, then the fiscal year and each account
 * inside runSave, and writes signed amounts through setOpeningAmount.
 */
#include "ledger/core/openingbalances.h"
#include "shell/core/rowreader.h"
#include "shell/core/rights.h"

#include "ledger/core/chart.h"
#include "ledger/core/journalwriter.h"
#include "ledger/core/posting.h"

#include "schema/ledgerids.h"
#include "shell/core/savepath.h"

#include <QHash>
#include <algorithm>

namespace ledger {

const QString OpeningUnbalancedText = QStringLiteral("Nilai saldo awal harus balance");
const QString OpeningSheetShownText = QStringLiteral("Saldo awal disimpan dari tab Saldo Awal");
const QString OpeningSavedText = QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya");

namespace {

const QString FourBlanks(4, QLatin1Char(' '));
const QString TwoBlanks(2, QLatin1Char(' '));
const QString EightBlanks(8, QLatin1Char(' '));

struct SubRow {
    QString code;
    QString name;
    int type;
    int aktiva;
};

// Without a value for aktiva all sub-types of the type are returned. With one, a null in the table
// counts as 0, so such a sub-type is listed with the current assets.
QList<SubRow> subTypes(const core::DbContext &db, int type, std::optional<int> aktiva, bool descending)
{
    QString sql = QStringLiteral("SELECT kodesub, namasub, idjenis, aktiva FROM %1 WHERE idjenis = ?").arg(db.names().Tbl_glsub);
    QVariantList params{type};
    if (aktiva) {
        sql += QStringLiteral(" AND COALESCE(aktiva, 0) = ?");
        params << *aktiva;
    }
    sql += descending ? QStringLiteral(" ORDER BY kodesub DESC") : QStringLiteral(" ORDER BY kodesub");
    QList<SubRow> rows;
    QSqlQuery q = db.exec(sql, params);
    RowReader row(q);
    while (row.next())
        rows << SubRow{row.text("kodesub"), row.text("namasub"), row.integer("idjenis"), row.integer("aktiva")};
    return rows;
}

// Sub-types of a type in descending code order, then its heading one key below the smallest.
void addSection(const core::DbContext &db, QList<ListingRow> &out, int type, std::optional<int> aktiva, const QString &heading)
{
    // The rows are put in order later by sorted(), which places the heading before its group
    // through its key: a smallest code of "1-2000" has key 12000, so the heading gets 11999. A
    // type without sub-types gets no heading.
    const QList<SubRow> subs = subTypes(db, type, aktiva, true);
    qint64 smallest = 0;
    for (const SubRow &s : subs) {
        const qint64 key = listingKey(s.code);
        out << ListingRow{s.code, TwoBlanks + s.name, 0, key, false};
        smallest = smallest == 0 ? key : std::min(smallest, key);
    }
    if (!subs.isEmpty())
        out << ListingRow{QString(), heading, 0, smallest - 1, false};
}

// condition becomes part of the SQL text, so it must be built from fixed text, with its values
// passed in params in the order of the placeholders.
void addAccounts(const core::DbContext &db, QList<ListingRow> &out, const QString &condition, const QVariantList &params)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT idakungl, kodeakun, namaakun FROM %1 WHERE %2 ORDER BY kodeakun").arg(db.names().Tbl_glakun, condition),
                          params);
    RowReader row(q);
    while (row.next())
        out << ListingRow{row.text("kodeakun"), EightBlanks + row.text("namaakun"), row.integer("idakungl"), listingKey(row.text("kodeakun")),
                          false};
}

// The asset side, common to both listings.
QList<ListingRow> assetListing(const core::DbContext &db)
{
    // The first heading is marked keyless so that it stays on top whatever keys follow. Accounts
    // are added last, so that a sub-type precedes an account with the same key.
    QList<ListingRow> left;
    left << ListingRow{QString(), QStringLiteral("AKTIVA LANCAR"), 0, 0, true};
    for (const SubRow &s : subTypes(db, ledgerid::TypeAssets, 0, false))
        left << ListingRow{s.code, FourBlanks + s.name, 0, listingKey(s.code), false};
    addSection(db, left, ledgerid::TypeAssets, 1, QStringLiteral("AKTIVA TETAP"));
    addAccounts(db, left, QStringLiteral("tipeakun = ?"), {ledgerid::TypeAssets});
    return left;
}

QList<ListingRow> sorted(QList<ListingRow> rows)
{
    // Keyless rows come first, the others by key. Stability matters, because rows with equal keys
    // keep the order in which they were added.
    std::stable_sort(rows.begin(), rows.end(), [](const ListingRow &a, const ListingRow &b) {
        if (a.keyless != b.keyless)
            return a.keyless;
        return a.key < b.key;
    });
    return rows;
}

// In SQL a null compared with 'laba' is neither true nor false, so without COALESCE the accounts
// with an empty cs3 would be filtered out too.
const QString NotResult = QStringLiteral("COALESCE(cs3, '') <> 'laba'");

} // namespace

// The first character and the third to eighth form the number: "2-1050" gives 21050. A code that
// does not convert gives 0 and sorts ahead of the positive keys.
qint64 listingKey(const QString &code)
{
    if (code.isEmpty())
        return 0;
    return (code.left(1) + code.mid(2, 6)).toLongLong();
}

// A negative entry is taken as its absolute value. The credit side is cleared only when the debit
// is above zero, so entering 0 here leaves an existing credit alone; applyCredit does the same the
// other way round.
void applyDebit(OpeningRow &row, Money amount)
{
    row.debit = amount < Money() ? -amount : amount;
    if (row.debit > Money())
        row.credit = Money();
}

void applyCredit(OpeningRow &row, Money amount)
{
    row.credit = amount < Money() ? -amount : amount;
    if (row.credit > Money())
        row.debit = Money();
}

QList<OpeningRow> openingEntryListing(const core::DbContext &db, int year)
{
    QList<ListingRow> left = assetListing(db);
    addSection(db, left, ledgerid::TypeLiabilities, std::nullopt, QStringLiteral("KEWAJIBAN"));
    addSection(db, left, ledgerid::TypeEquity, std::nullopt, QStringLiteral("MODAL"));
    addSection(db, left, ledgerid::TypeRevenue, std::nullopt, QStringLiteral("PENDAPATAN"));
    addSection(db, left, ledgerid::TypeExpenses, std::nullopt, QStringLiteral("BIAYA"));
    // Outside the assets, accounts with a peri other than 0 and the result account cannot be
    // entered here. The asset accounts were added by assetListing without these conditions.
    addAccounts(db, left, QStringLiteral("tipeakun > ? AND COALESCE(peri, 0) = 0 AND ") + NotResult, {ledgerid::TypeAssets});

    QList<OpeningRow> rows;
    QHash<int, int> rowOf;
    for (const ListingRow &l : sorted(left)) {
        // The row number is taken before the row is appended, so it equals the index the row is
        // about to get. Headings and sub-types have account 0 and stay out of the map.
        if (l.account > 0)
            rowOf.insert(l.account, int(rows.size()));
        rows << OpeningRow{l.text, l.account, Money(), Money()};
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT idakungl, saldoawal FROM %1 WHERE gltahun = ? AND budget = ?").arg(db.names().Tbl_glaktual),
                          {year, ActualBudget});
    RowReader row(q);
    while (row.next()) {
        // The query returns all accounts of the year, including those the listing leaves out;
        // these are passed over.
        const auto it = rowOf.constFind(row.integer("idakungl"));
        if (it == rowOf.cend())
            continue;
        const Money amount = row.money("saldoawal");
        OpeningRow &r = rows[*it];
        // The signed amount is split over two columns: 120 becomes a debit of 120, -75 a credit of
        // 75.
        if (amount >= Money())
            r.debit = amount;
        else
            r.credit = -amount;
    }
    return rows;
}

QList<BalanceSheetRow> openingBalanceSheet(const core::DbContext &db, int year)
{
    const QList<ListingRow> left = sorted(assetListing(db));
    QList<ListingRow> right;
    addSection(db, right, ledgerid::TypeLiabilities, std::nullopt, QStringLiteral("KEWAJIBAN"));
    addSection(db, right, ledgerid::TypeEquity, std::nullopt, QStringLiteral("MODAL"));
    // The result account is not excluded here, unlike in the entry listing, because the right side
    // has to show the year's result.
    addAccounts(db, right, QStringLiteral("tipeakun IN (?, ?) AND COALESCE(peri, 0) = 0"), {ledgerid::TypeLiabilities, ledgerid::TypeEquity});
    right = sorted(right);

    QList<BalanceSheetRow> rows;
    const qsizetype count = std::max(left.size(), right.size());
    QHash<int, int> leftOf, rightOf;
    // The shorter side leaves its half of the row at the defaults. The maps are filled here since
    // a row number is known only once both sides are sorted.
    for (qsizetype i = 0; i < count; ++i) {
        BalanceSheetRow r;
        if (i < left.size()) {
            r.leftText = left[i].text;
            r.leftAccount = left[i].account;
            if (r.leftAccount > 0)
                leftOf.insert(r.leftAccount, int(i));
        }
        if (i < right.size()) {
            r.rightText = right[i].text;
            r.rightAccount = right[i].account;
            if (r.rightAccount > 0)
                rightOf.insert(r.rightAccount, int(i));
        }
        rows << r;
    }
    const schema::TableNames &n = db.names();
    // The year's result first; a stored row of the retained-earnings account replaces it.
    const int retained = db.scalar(QStringLiteral("SELECT RetEarningGLAccntID FROM %1").arg(n.Tbl_G1_company)).toInt();
    // An unset account reads as 0, which is not in the map as only ids above 0 are inserted, so
    // the sum is then skipped.
    if (rightOf.contains(retained)) {
        const Money result = Money::fromVariant(
            db.scalar(QStringLiteral("SELECT SUM(g.jumlah0) FROM %1 g JOIN %2 a ON a.idakungl = g.idakungl WHERE g.gltahun = ? AND a.tipeakun IN (?, ?)")
                          .arg(n.Tbl_glaktual, n.Tbl_glakun),
                      {year, ledgerid::TypeRevenue, ledgerid::TypeExpenses}));
        // Profit is negative in the ledger, so it is negated to show as positive on the right
        // side, like the amounts read below.
        rows[rightOf.value(retained)].right = -result;
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT idakungl, saldoawal FROM %1 WHERE gltahun = ? AND budget = ?").arg(n.Tbl_glaktual),
                          {year, ActualBudget});
    RowReader row(q);
    while (row.next()) {
        const int account = row.integer("idakungl");
        const Money amount = row.money("saldoawal");
        if (leftOf.contains(account))
            rows[leftOf.value(account)].left = amount;
        if (rightOf.contains(account))
            rows[rightOf.value(account)].right = -amount;
    }
    return rows;
}

void setOpeningAmount(const core::DbContext &db, int account, int year, Money amount, const QString &budget, bool makeEmpty)
{
    const QString table = db.names().Tbl_glaktual;
    // Locking: a row a posting made while this save waited is seen (see postAll).
    const int rows = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE idakungl = ? AND gltahun = ? AND budget = ?%2")
                                   .arg(table, db.dialect().forUpdate()),
                               {account, year, budget})
                         .toInt();
    // An existing row is updated even to zero, which is how an earlier opening balance is cleared;
    // a missing row is created for zero only with makeEmpty. The amount goes to saldoawal and
    // jumlah0 alike, and both statements have to keep the two equal, since some reports read one
    // and some the other.
    if (rows > 0)
        db.exec(QStringLiteral("UPDATE %1 SET saldoawal = ?, jumlah0 = ? WHERE idakungl = ? AND gltahun = ? AND budget = ?").arg(table),
                {amount.toVariant(), amount.toVariant(), account, year, budget});
    else if (!amount.isZero() || makeEmpty)
        db.exec(QStringLiteral("INSERT INTO %1 (idakungl, gltahun, budget, saldoawal, jumlah0) VALUES (?, ?, ?, ?, ?)").arg(table),
                {account, year, budget, amount.toVariant(), amount.toVariant()});
}

SaveResult saveOpeningBalances(core::DbContext db, int year, const QList<OpeningRow> &rows)
{
    if (const auto no = rights::refused(db, rights::command::OpeningBalances))
        return *no;
    // The sums run over all rows passed in, before anything is written. A sheet with zeros
    // throughout is balanced and passes.
    Money debit, credit;
    for (const OpeningRow &r : rows) {
        debit += r.debit;
        credit += r.credit;
    }
    if (debit != credit)
        return SaveResult::refusal(OpeningUnbalancedText);
    return runSave(db, rights::command::OpeningBalances, [&]() -> SaveResult {
        const QString yearRefusal = fiscalYearRefusal(year, fiscalYear(db));
        if (!yearRefusal.isEmpty())
            return SaveResult::refusal(yearRefusal);
        // Headings and sub-types come along in the sheet with account 0 and are skipped.
        for (const OpeningRow &r : rows) {
            if (r.account <= 0)
                continue;
            // An unknown account ends the loop at that row, with a refusal handed to runSave as
            // the outcome of the whole save.
            if (accountById(db, r.account).id == 0)
                return SaveResult::refusal(unknownAccountText(r.account));
            // The two columns become one ledger-signed amount: a credit of 400 is stored as -400.
            setOpeningAmount(db, r.account, year, r.debit - r.credit);
        }
        // The change is noted once for the table, after the last row, and is not reached when a
        // row was refused.
        db.noteChange(db.names().Tbl_glaktual, core::ChangeKind::Update);
        return SaveResult::saved(year);
    });
}

} // namespace ledger
