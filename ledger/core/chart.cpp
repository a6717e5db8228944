/*
 * Reads the chart of accounts for lists, searches and the chart print. The account selections
 * share one path: a function supplies the WHERE and ORDER BY part, accounts() puts it behind the
 * common SELECT, and readAccount turns the rows into Account values. The shared conditions on the
 * mark and on the result account are written once and inserted where a list needs them. Nothing
 * here writes to the database.
 */
#include "ledger/core/chart.h"

#include "shell/core/rowreader.h"
#include "shell/core/likepattern.h"

namespace ledger {

namespace {

// COALESCE is needed because comparing NULL gives neither true nor false in SQL: without it,
// accounts whose mark was never set would drop out of the lists. Both conditions use the alias a,
// so a query that takes them must name the account table a.
const QString NoCashBank = QStringLiteral("COALESCE(a.kasbank, '') = ''");
const QString NotResult = QStringLiteral("COALESCE(a.cs3, '') <> 'laba'");

// Ends with a space, so the part added by a caller can start directly with WHERE or ORDER BY.
QString selectAccounts(const core::DbContext &db)
{
    return QStringLiteral("SELECT a.idakungl, a.kodeakun, a.namaakun, a.tipeakun, a.keterangan, a.kasbank, a.idsub, a.cs3, "
                          "a.cs2, a.peri FROM %1 a ")
        .arg(db.names().Tbl_glakun);
}

// Columns are fetched by name, so a field added here must also be added to selectAccounts.
Account readAccount(const RowReader &row)
{
    Account a;
    a.id = row.integer("idakungl");
    a.code = row.text("kodeakun");
    a.name = row.text("namaakun");
    a.type = row.integer("tipeakun");
    a.keterangan = row.text("keterangan");
    a.kasbank = row.text("kasbank");
    a.idsub = row.integer("idsub");
    a.cs3 = row.text("cs3");
    a.cs2 = row.integer("cs2");
    a.peri = row.integer("peri");
    return a;
}

// The tail is SQL text and its values travel separately: params must hold one value per question
// mark, in the same order.
QList<Account> accounts(const core::DbContext &db, const QString &tail, const QVariantList &params = {})
{
    QSqlQuery q = db.exec(selectAccounts(db) + tail, params);
    QList<Account> list;
    RowReader row(q);
    while (row.next())
        list << readAccount(row);
    return list;
}

} // namespace

QList<Account> wholeChart(const core::DbContext &db) { return accounts(db, QStringLiteral("ORDER BY a.tipeakun, a.kodeakun")); }

QList<AccountType> accountTypes(const core::DbContext &db)
{
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT idjenisperkiraan, namajenis FROM %1 ORDER BY idjenisperkiraan").arg(db.names().Tbl_gljenis));
    QList<AccountType> list;
    RowReader row(q);
    while (row.next())
        list << AccountType{row.integer("idjenisperkiraan"), row.text("namajenis")};
    return list;
}

QList<SubType> subTypesOf(const core::DbContext &db, int type)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT idsubperkiraan, kodesub, namasub, idjenis, aktiva, kasbank FROM %1 "
                                         "WHERE idjenis = ? ORDER BY kodesub")
                              .arg(db.names().Tbl_glsub),
                          {type});
    QList<SubType> list;
    RowReader row(q);
    while (row.next())
        list << SubType{row.integer("idsubperkiraan"), row.text("kodesub"), row.text("namasub"),
                        row.integer("idjenis"), row.integer("aktiva"), row.integer("kasbank")};
    return list;
}

QList<Account> accountsOfSubType(const core::DbContext &db, int idsub)
{
    return accounts(db, QStringLiteral("WHERE a.idsub = ? AND %1 ORDER BY a.kodeakun").arg(NotResult), {idsub});
}

// Takes the four digits after the type and the dash, so "1-1103" leads to 1104. Without accounts
// it starts from the sub-type's own code, where "1-1100" leads to 1101. An unknown sub-type yields
// an empty code, which counts as 0 and gives 1.
int nextAccountNumber(const core::DbContext &db, int idsub)
{
    // Codes are sorted as text, which agrees with the order of the numbers as long as the codes of
    // a sub-type share their front part and have four digits.
    const QList<Account> list =
        accounts(db, QStringLiteral("WHERE a.idsub = ? AND %1 ORDER BY a.kodeakun DESC").arg(NotResult), {idsub});
    if (!list.isEmpty())
        return list.first().code.mid(2, 4).toInt() + 1;
    const QString subCode =
        db.scalar(QStringLiteral("SELECT kodesub FROM %1 WHERE idsubperkiraan = ?").arg(db.names().Tbl_glsub), {idsub}).toString();
    return subCode.mid(2, 4).toInt() + 1;
}

QList<Account> journalLineAccounts(const core::DbContext &db)
{
    return accounts(db, QStringLiteral("WHERE %1 AND %2 ORDER BY a.tipeakun, a.namaakun").arg(NoCashBank, NotResult));
}

// Collects conditions and their values side by side. The text adds exactly one value, while pick
// mode and scope add fixed conditions without values, so the order of the question marks stays
// simple.
QList<Account> searchAccounts(const core::DbContext &db, const QString &text, SearchBy by, PickMode mode, AccountScope scope)
{
    QStringList where;
    QVariantList params;
    // The pattern begins with a wildcard. A code search cuts off that first character, so a typed
    // 11 matches codes that begin with 11 and not codes that merely contain it; the name search
    // keeps the pattern whole.
    const QString pattern = likepattern::containsPattern(text);
    if (by == SearchBy::Code) {
        where << likepattern::containsCondition(QStringLiteral("a.kodeakun"));
        params << pattern.mid(1);  // starting with the text
    } else {
        where << likepattern::containsCondition(QStringLiteral("a.namaakun"));
        params << pattern;
    }
    if (mode == PickMode::NoExpenses)
        where << QStringLiteral("a.tipeakun <> 5");
    else if (mode == PickMode::NoRevenue)
        where << QStringLiteral("a.tipeakun <> 4");
    if (scope == AccountScope::JournalLines)
        where << NoCashBank << NotResult;
    // The list cannot be empty here, because either search kind has added its condition, so WHERE
    // is always followed by something.
    QString tail = QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "));
    // A code search asks for no order, so a caller must not rely on one.
    if (by == SearchBy::Name)
        tail += QStringLiteral(" ORDER BY a.namaakun");
    return accounts(db, tail, params);
}

QList<Account> cashBankAccounts(const core::DbContext &db, const QString &kasbank)
{
    return accounts(db, QStringLiteral("WHERE a.kasbank = ? ORDER BY a.idakungl"), {kasbank});
}

QList<Account> allCashBankAccounts(const core::DbContext &db)
{
    return accounts(db, QStringLiteral("WHERE COALESCE(a.kasbank, '') <> '' ORDER BY a.idakungl"));
}

// The optional condition is pasted into the text and brings no value of its own, so the single
// bound type fits both forms.
QList<Account> defaultAccountList(const core::DbContext &db, int type, bool withoutCashBank)
{
    return accounts(db, QStringLiteral("WHERE a.tipeakun = ?%1 ORDER BY a.kodeakun")
                            .arg(withoutCashBank ? QStringLiteral(" AND ") + NoCashBank : QString()),
                    {type});
}

QList<Account> balanceSheetAccounts(const core::DbContext &db)
{
    return accounts(db, QStringLiteral("WHERE a.tipeakun BETWEEN 1 AND 3 ORDER BY a.kodeakun"));
}

QList<Account> resultAccounts(const core::DbContext &db)
{
    return accounts(db, QStringLiteral("WHERE a.tipeakun IN (4, 5) ORDER BY a.kodeakun"));
}

QList<Account> capitalAccounts(const core::DbContext &db)
{
    // An account with no peri counts as capital, since NULL is read as 0. Drawings carry 1 and are
    // picked up by drawingsOf.
    return accounts(db, QStringLiteral("WHERE a.tipeakun = 3 AND COALESCE(a.peri, 0) = 0 ORDER BY a.kodeakun"));
}

QList<Account> drawingsOf(const core::DbContext &db, int capitalAccount)
{
    // A drawings account holds the id of its capital account in cs2, which is what ties the two
    // together.
    return accounts(db, QStringLiteral("WHERE a.tipeakun = 3 AND a.peri = 1 AND a.cs2 = ? ORDER BY a.kodeakun"), {capitalAccount});
}

QList<ChartPrintRow> chartPrint(const core::DbContext &db)
{
    const schema::TableNames &n = db.names();
    // Left joins keep an account in the print even when its sub-type or main type row is missing;
    // an inner join would silently drop it.
    QSqlQuery q = db.exec(QStringLiteral("SELECT a.idakungl, s.kodesub, s.namasub, j.namajenis FROM %1 a "
                                         "LEFT JOIN %2 s ON s.idsubperkiraan = a.idsub LEFT JOIN %3 j ON j.idjenisperkiraan = a.tipeakun "
                                         "WHERE %4 ORDER BY a.tipeakun, a.kodeakun")
                              .arg(n.Tbl_glakun, n.Tbl_glsub, n.Tbl_gljenis, NotResult));
    QList<ChartPrintRow> rows;
    RowReader row(q);
    // The account itself is read again by id for each printed row, so the print costs one more
    // query per account than the joined one.
    while (row.next())
        rows << ChartPrintRow{accountById(db, row.integer("idakungl")), row.text("kodesub"), row.text("namasub"),
                              row.text("namajenis")};
    return rows;
}

Account accountById(const core::DbContext &db, int id)
{
    // An unknown id gives a default Account, whose id is 0. The savers in accounttree.cpp test for
    // that 0 to tell whether the account exists.
    const QList<Account> list = accounts(db, QStringLiteral("WHERE a.idakungl = ?"), {id});
    return list.isEmpty() ? Account{} : list.first();
}

} // namespace ledger
