/*
 * Turns the posted account totals of a year and the posted journal lines into row tables that the
 * ledger reports print. Reports built on yearTotals load a year's accounts once and derive
 * balances, results and signs in memory; the trial balance, the journal lines and the cash flow
 * run SQL of their own. Stored amounts are debit positive, so the credit-side figures are negated
 * on their way into a row. Month arguments index a 13-element array without a range check, so
 * callers have to pass values that were validated first, for instance through reportMonth.
 */
#include "ledger/core/ledgerreports.h"

#include "ledger/core/posting.h"
#include "shell/core/rowreader.h"

#include <algorithm>

namespace ledger {

namespace {

// Keeps the Money type inside a report cell. A blank cell is a plain QVariant() instead, so zero
// and "nothing to show" stay distinct.
QVariant money(Money m) { return QVariant::fromValue(m); }

// Both ends are included, and a range with from above to gives zero: sumOf(j, 1, 0) is how a
// balance at month 0 gets no month added. The index is unchecked, so to may be 12 at most.
Money sumOf(const std::array<Money, 13> &j, int from, int to)
{
    Money s;
    for (int n = from; n <= to; ++n)
        s += j[size_t(n)];
    return s;
}

// Income and expense accounts.
bool isResultType(int type) { return type > 3; }

} // namespace

std::optional<int> twoDigitYear(const QString &text)
{
    bool ok = false;
    int v = text.trimmed().toInt(&ok);
    if (!ok)
        v = 0;
    // A four-digit entry such as 2024 is above 99 and gives no year, while a blank field has
    // become 0 by now and passes as 2000.
    if (v < 0 || v > 99)
        return std::nullopt;
    return v >= 50 ? 1900 + v : 2000 + v;
}

// Unlike twoDigitYear, a text that is no number is refused here rather than read as 0.
std::optional<int> reportMonth(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < 1 || v > 12)
        return std::nullopt;
    return v;
}

QString companyName(const core::DbContext &db)
{
    return db.scalar(QStringLiteral("SELECT CompanyName FROM %1").arg(db.names().Tbl_G1_company)).toString();
}

ReportPeriod defaultReportPeriod(const core::DbContext &db, const QDate &today)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT DefaultPeriodPP, DefaultPeriodYYYY FROM %1").arg(db.names().Tbl_G1_company));
    // Month and year are replaced independently: a company row with month 7 and year 0 gives July
    // of today's year. Without a company row both stay those of today.
    ReportPeriod p{today.month(), today.year()};
    RowReader row(q);
    if (row.next()) {
        if (row.integer("DefaultPeriodPP") > 0)
            p.month = row.integer("DefaultPeriodPP");
        if (row.integer("DefaultPeriodYYYY") > 0)
            p.year = row.integer("DefaultPeriodYYYY");
    }
    return p;
}

QList<YearTotals> yearTotals(const core::DbContext &db, int year, int throughMonth)
{
    const schema::TableNames &n = db.names();
    // The month columns are spelled out for the months asked for, so throughMonth 2 adds ",
    // t.Jumlah1, t.Jumlah2" and 0 adds nothing. The table has its months as columns, hence names
    // built from numbers and not parameters.
    QString cols;
    for (int m = 1; m <= throughMonth; ++m)
        cols += QStringLiteral(", t.Jumlah%1").arg(m);
    // The inner join drops a totals row whose account is no longer in the chart. The order by
    // kodeakun is relied on by callers that print the list as it comes or sort it stably.
    QSqlQuery q = db.execForwardOnly(
        QStringLiteral("SELECT a.idakungl, a.kodeakun, a.namaakun, a.tipeakun, a.keterangan, a.peri, a.cs2, a.cs3, a.idsub, "
                       "t.saldoawal, t.jumlah0%1 FROM %2 t JOIN %3 a ON a.idakungl = t.idakungl "
                       "WHERE t.gltahun = ? AND t.budget = ? ORDER BY a.kodeakun")
            .arg(cols, n.Tbl_glaktual, n.Tbl_glakun),
        {year, ActualBudget});
    QList<YearTotals> list;
    RowReader row(q);
    while (row.next()) {
        YearTotals t;
        t.account.id = row.integer("idakungl");
        t.account.code = row.text("kodeakun");
        t.account.name = row.text("namaakun");
        t.account.type = row.integer("tipeakun");
        t.account.keterangan = row.text("keterangan");
        t.account.peri = row.integer("peri");
        t.account.cs2 = row.integer("cs2");
        t.account.cs3 = row.text("cs3");
        t.account.idsub = row.integer("idsub");
        t.saldoawal = row.money("saldoawal");
        // Starts at 0 because jumlah0 is in the fixed part of the column list. The upper bound has
        // to match the loop that built cols, or a column would be read that was not selected.
        for (int m = 0; m <= throughMonth; ++m)
            t.jumlah[size_t(m)] = row.money(QStringLiteral("jumlah%1").arg(m));
        list << t;
    }
    return list;
}

// jumlah[0] is left out because saving an opening balance writes the same amount to saldoawal and
// jumlah0; adding both would count it twice. With saldoawal 100, jumlah0 100, jumlah1 20 and
// jumlah2 -5, the balance through month 2 is 115.
Money balanceThrough(const YearTotals &t, int month) { return t.saldoawal + sumOf(t.jumlah, 1, month); }

// The carried saldoawal of the result accounts is part of this figure, not just the months. The
// totals must have been loaded at least through month, since months left unread count as zero
// here.
Money resultThrough(const QList<YearTotals> &totals, int month)
{
    Money r;
    for (const YearTotals &t : totals) {
        if (isResultType(t.account.type))
            r += balanceThrough(t, month);
    }
    return r;
}

int retainedEarningsAccount(const core::DbContext &db)
{
    const schema::TableNames &n = db.names();
    const int id = db.scalar(QStringLiteral("SELECT RetEarningGLAccntID FROM %1").arg(n.Tbl_G1_company)).toInt();
    if (id > 0)
        return id;
    // The fallback takes the lowest id among the accounts marked "laba". With no such account the
    // result is 0, which matches no line of the balance sheet, because lines with account 0 are
    // skipped before the comparison.
    return db.scalar(QStringLiteral("SELECT idakungl FROM %1 WHERE cs3 = ? ORDER BY idakungl").arg(n.Tbl_glakun),
                     {QStringLiteral("laba")})
        .toInt();
}

reports::ReportData chartPrintRows(const core::DbContext &db)
{
    reports::ReportData data({QStringLiteral("idakungl"), QStringLiteral("kodeakun"), QStringLiteral("namaakun"),
                              QStringLiteral("tipeakun"), QStringLiteral("keterangan"), QStringLiteral("kodesub"),
                              QStringLiteral("namasub"), QStringLiteral("namajenis")},
                             {});
    // The values follow the order of the field names above; the row order is that of chartPrint.
    for (const ChartPrintRow &r : chartPrint(db))
        data.appendRow({r.account.id, r.account.code, r.account.name, r.account.type, r.account.keterangan, r.subCode,
                        r.subName, r.typeName});
    return data;
}

reports::ReportData journalLineRows(const core::DbContext &db, const QDate &from, const QDate &to)
{
    const schema::TableNames &n = db.names();
    // The left join keeps a posted line even when its account is missing from the chart; code and
    // name are then empty. Lines of one day are ordered by idglhistory, so repeated prints list
    // them alike.
    QSqlQuery q = db.exec(QStringLiteral("SELECT h.idglhistory, h.tanggal, h.nomorjv, h.idakungl, a.kodeakun, a.namaakun, "
                                         "h.keterangan, h.jumlah FROM %1 h LEFT JOIN %2 a ON a.idakungl = h.idakungl "
                                         "WHERE h.tanggal >= ? AND h.tanggal <= ? ORDER BY h.tanggal, h.idglhistory")
                              .arg(n.Tbl_glhistory, n.Tbl_glakun),
                          {from, to});
    reports::ReportData data({QStringLiteral("idglhistory"), QStringLiteral("tanggal"), QStringLiteral("nomorjv"),
                              QStringLiteral("idakungl"), QStringLiteral("kodeakun"), QStringLiteral("namaakun"),
                              QStringLiteral("keterangan"), QStringLiteral("jumlah"), QStringLiteral("debet"),
                              QStringLiteral("kredit")},
                             {});
    RowReader row(q);
    while (row.next()) {
        const Money j = row.money("jumlah");
        // The signed amount is kept in jumlah and also split over two columns. -250 gives an empty
        // debet and a kredit of 250; a zero amount counts as not positive and shows as 0 in
        // kredit.
        data.appendRow({row.value("idglhistory"), row.date("tanggal"), row.value("nomorjv"), row.value("idakungl"),
                        row.value("kodeakun"), row.value("namaakun"), row.value("keterangan"), money(j),
                        j > Money() ? money(j) : QVariant(), j > Money() ? QVariant() : money(-j)});
    }
    return data;
}

reports::ReportData generalLedgerRows(const core::DbContext &db, int year, int month, std::optional<int> account)
{
    reports::ReportData data({QStringLiteral("KodeAkun"), QStringLiteral("NamaAkun"), QStringLiteral("Akun"),
                              QStringLiteral("NomorJV"), QStringLiteral("Tanggal"), QStringLiteral("Keterangan"),
                              QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Saldo")},
                             {});
    // The month's lines of all accounts are read in one query and grouped below, even when a
    // single account is asked for. This avoids a query per account in the loop over the totals.
    QSqlQuery lines = db.execForwardOnly(QStringLiteral("SELECT idakungl, nomorjv, tanggal, keterangan, jumlah FROM %1 "
                                                        "WHERE gltahun = ? AND glperiode = ? ORDER BY idakungl, idjv, idglhistory")
                                             .arg(db.names().Tbl_glhistory),
                                         {year, month});
    // Each inner list holds nomorjv, tanggal, keterangan and jumlah at positions 0 to 3; the loop
    // below reads them by these positions.
    QHash<int, QList<QVariantList>> byAccount;
    RowReader line(lines);
    while (line.next())
        byAccount[line.integer("idakungl")].append(
            {line.value("nomorjv"), line.date("tanggal"), line.value("keterangan"), line.value("jumlah")});
    // The totals rows decide which accounts appear, so lines of an account without a totals row in
    // the year are not listed. Loading through month is enough, as no later column is read.
    for (const YearTotals &t : yearTotals(db, year, month)) {
        if (account && *account != t.account.id)
            continue;
        const QString akun = t.account.code + QLatin1Char(' ') + t.account.name;
        // The opening is the balance at the end of the month before. For month 2 with saldoawal
        // 100, jumlah1 20 and jumlah2 -5 it is 120, and the closing row shows 115; for month 1 it
        // is saldoawal alone.
        const Money opening = balanceThrough(t, month - 1);
        data.appendRow({t.account.code, t.account.name, akun, {}, {}, QStringLiteral("Saldo Awal"), {}, {}, money(opening)});
        for (const QVariantList &l : byAccount.value(t.account.id)) {
            const Money j = Money::fromVariant(l.at(3));
            data.appendRow({t.account.code, t.account.name, akun, l.at(0), l.at(1), l.at(2),
                            j > Money() ? money(j) : QVariant(), j > Money() ? QVariant() : money(-j), {}});
        }
        // The closing figure comes from the totals row and not from adding up the lines printed
        // above it, so the two agree as long as totals and lines were posted together.
        data.appendRow({t.account.code, t.account.name, akun, {}, {}, QStringLiteral("Saldo Akhir"), {}, {},
                        money(opening + t.jumlah[size_t(month)])});
    }
    return data;
}

// An unknown type gives an empty text. isResultType is wider than this list: it takes any type
// above 3, so a new type 6 would count in the result while having no name here.
QString accountTypeName(int type)
{
    switch (type) {
    case 1: return QStringLiteral("Aktiva");
    case 2: return QStringLiteral("Kewajiban");
    case 3: return QStringLiteral("Modal");
    case 4: return QStringLiteral("Pendapatan");
    case 5: return QStringLiteral("Biaya");
    default: return {};
    }
}

reports::ReportData trialBalanceRows(const core::DbContext &db, int year, int month)
{
    reports::ReportData data({QStringLiteral("KodeAkun"), QStringLiteral("NamaAkun"), QStringLiteral("AccountTypeName"),
                              QStringLiteral("Debet"), QStringLiteral("Kredit")},
                             {});
    // Only what the rows show is read: the balance through the month and the month's own
    // amount, over every account of the year; the further account fields are not shown.
    const schema::TableNames &n = db.names();
    // Month 0 is the opening month: its amount is not part of the balance.
    QString cols = month < 1 ? QStringLiteral(", t.jumlah0") : QString();
    // Keeps the names of the selected month columns, so that the row loop below adds up exactly
    // the columns that were put into the statement.
    QStringList months;
    for (int m = 1; m <= month; ++m) {
        cols += QStringLiteral(", t.Jumlah%1").arg(m);
        months << QStringLiteral("jumlah%1").arg(m);
    }
    // Kept prepared (one statement a month): the report is a few milliseconds, of which
    // preparing the statement afresh took a good part.
    db.run(QStringLiteral("SELECT a.kodeakun, a.namaakun, a.tipeakun, t.saldoawal%1 FROM %2 t "
                          "JOIN %3 a ON a.idakungl = t.idakungl WHERE t.gltahun = ? AND t.budget = ? "
                          "ORDER BY a.kodeakun")
               .arg(cols, n.Tbl_glaktual, n.Tbl_glakun),
           {year, ActualBudget}, [&](QSqlQuery &q, RowReader::Layout &layout) {
               RowReader row(q, layout);
               // Named once: a year's accounts are read row after row.
               static const QString opening = QStringLiteral("saldoawal"), zero = QStringLiteral("jumlah0"),
                                    code = QStringLiteral("kodeakun"), name = QStringLiteral("namaakun"),
                                    type = QStringLiteral("tipeakun");
               while (row.next()) {
                   Money balance = row.money(opening);
                   Money inMonth = month < 1 ? row.money(zero) : Money();
                   // inMonth is overwritten on each pass and so ends as the amount of the last
                   // column, the report month, while balance gathers them all.
                   for (const QString &column : std::as_const(months)) {
                       inMonth = row.money(column);
                       balance += inMonth;
                   }
                   // Both have to be zero for an account to be left out. With saldoawal -50 and
                   // jumlah1 50, month 1 ends at balance 0 but had a movement of 50, so the
                   // account is shown with 0 on both sides.
                   if (balance.isZero() && inMonth.isZero())
                       continue;
                   // The balance goes to one side and the other shows 0 rather than a blank: -80
                   // gives Debet 0 and Kredit 80.
                   data.appendRow({row.text(code), row.text(name), accountTypeName(row.integer(type)),
                                   money(balance > Money() ? balance : Money()), money(balance < Money() ? -balance : Money())});
               }
           });
    return data;
}

reports::ReportData incomeStatementRows(const core::DbContext &db, int year, int month)
{
    reports::ReportData data({QStringLiteral("kode"), QStringLiteral("nama"), QStringLiteral("keterangan"),
                              QStringLiteral("awalperiode"), QStringLiteral("fiskal"), QStringLiteral("koreksi")},
                             {});
    // The amounts are looked up by account id because the rows follow the chart, not the totals.
    // An account without a totals row gets a default Money and is still printed, with zero.
    QHash<int, Money> amounts;
    for (const YearTotals &t : yearTotals(db, year))
        amounts.insert(t.account.id, t.jumlah[size_t(month)]);
    for (const Account &a : resultAccounts(db)) {
        const Money j = amounts.value(a.id);
        // Income of 500 is stored as -500 and gives 500 in fiskal and 500 in koreksi; an expense
        // of 300 gives 300 and -300.
        const Money unsigned_ = j < Money() ? -j : j;
        // The opening column shows the selected year's month too: one year, one figure.
        data.appendRow({a.code, a.name, a.keterangan, money(unsigned_), money(unsigned_), money(-j)});
    }
    // The callback gets two row numbers, and column 0 is kode. The codes are compared as text, so
    // "10" would come before "9".
    data.stableSort([&](int x, int y) { return data.value(x, 0).toString() < data.value(y, 0).toString(); });
    return data;
}

// The second character is skipped as a separator: "1-1100" gives "1" and "1100", so 11100. At most
// seven digits are taken, which fits an int. A code with other characters in those places does not
// convert and gives 0, which sorts at the top.
int balanceSheetKey(const QString &code)
{
    if (code.isEmpty())
        return 0;
    return (code.left(1) + code.mid(2, 6)).toInt();
}

namespace {

// One line of either side before the sides are paired. account 0 marks a heading or sub-type line,
// which gets no amounts; jumlah is the balance through the month and bulan the month's own amount.
struct SheetLine {
    int key = 0;
    QString code;
    QString name;
    int account = 0;
    Money jumlah;
    Money bulan;
};

QString indent(int blanks, const QString &name) { return QString(blanks, QLatin1Char(' ')) + name; }

void addSubTypes(QList<SheetLine> &side, const QList<SubType> &subs, int blanks)
{
    for (const SubType &s : subs)
        side.append({balanceSheetKey(s.code), s.code, indent(blanks, s.name), 0, {}, {}});
}

// 0 doubles as "nothing seen yet", so an empty list returns 0. The callers test for an empty list
// before they subtract 1 for a heading key.
int lowestKey(const QList<SubType> &subs)
{
    int low = 0;
    for (const SubType &s : subs) {
        const int k = balanceSheetKey(s.code);
        if (low == 0 || k < low)
            low = k;
    }
    return low;
}

// Works on its own copy, so the caller's list keeps its order. The final sort by key rearranges
// the lines anyway; this order remains visible just between sub-types whose keys are equal.
QList<SubType> descending(QList<SubType> subs)
{
    std::stable_sort(subs.begin(), subs.end(), [](const SubType &a, const SubType &b) { return a.code > b.code; });
    return subs;
}

} // namespace

reports::ReportData balanceSheetRows(const core::DbContext &db, int year, int month)
{
    QList<SheetLine> assets;
    QList<SheetLine> claims;

    QList<SubType> current, fixed;
    // aktiva 0 puts an asset sub-type under the current assets; any other value puts it under the
    // fixed assets.
    for (const SubType &s : subTypesOf(db, 1))
        (s.aktiva == 0 ? current : fixed).append(s);
    // Key 0 and first place in the list keep this heading on top, because the later sort is
    // stable.
    assets.append({0, {}, QStringLiteral("AKTIVA LANCAR"), 0, {}, {}});
    addSubTypes(assets, current, 4);
    fixed = descending(fixed);
    addSubTypes(assets, fixed, 2);
    // The heading is given a key one below its lowest sub-type so that sorting puts it directly
    // before the group: a lowest key of 12000 gives 11999. Without fixed asset sub-types there is
    // no heading.
    if (!fixed.isEmpty())
        assets.append({lowestKey(fixed) - 1, {}, QStringLiteral("AKTIVA TETAP"), 0, {}, {}});

    const QList<SubType> liabilities = descending(subTypesOf(db, 2));
    const QList<SubType> equity = descending(subTypesOf(db, 3));
    addSubTypes(claims, liabilities, 2);
    // This heading is added even when there are no liability sub-types, then with key 0 at the
    // top; MODAL below appears only with equity sub-types.
    claims.append({liabilities.isEmpty() ? 0 : lowestKey(liabilities) - 1, {}, QStringLiteral("KEWAJIBAN"), 0, {}, {}});
    addSubTypes(claims, equity, 2);
    if (!equity.isEmpty())
        claims.append({lowestKey(equity) - 1, {}, QStringLiteral("MODAL"), 0, {}, {}});

    // Accounts are appended after the sub-types, so in the stable sort a sub-type comes before an
    // account with the same key. Accounts without a sub-type are left out, and all types other
    // than 1 go to the right side.
    for (const Account &a : balanceSheetAccounts(db)) {
        if (a.idsub <= 0)
            continue;
        (a.type == 1 ? assets : claims).append({balanceSheetKey(a.code), a.code, indent(8, a.name), a.id, {}, {}});
    }

    const QList<YearTotals> totals = yearTotals(db, year);
    const int retained = retainedEarningsAccount(db);
    // Holds pointers into totals, so that list has to stay alive and unchanged until both sides
    // are filled.
    QHash<int, const YearTotals *> byAccount;
    Money monthResult;
    for (const YearTotals &t : totals) {
        byAccount.insert(t.account.id, &t);
        if (isResultType(t.account.type))
            monthResult += t.jumlah[size_t(month)];
    }
    // sign turns the ledger's sign into the one the side prints: 1 for assets, -1 for liabilities
    // and equity, so that a credit balance shows as positive. Account lines without a totals row
    // stay at zero.
    const auto fill = [&](QList<SheetLine> &side, int sign) {
        for (SheetLine &l : side) {
            if (l.account == 0)
                continue;
            const YearTotals *t = byAccount.value(l.account);
            if (t) {
                l.jumlah = balanceThrough(*t, month) * double(sign);
                l.bulan = t->jumlah[size_t(month)] * double(sign);
            }
            // The carried balance of the retained earnings plus the result of the year so far:
            // the same rule before and after a year-end close moves the result over.
            if (l.account == retained) {
                // The result is still ledger-signed while the line has been flipped already, so
                // subtracting adds a profit: a carried balance of -1000 shows as 1000, and a
                // result of -200 makes it 1200. This stands outside the test for a totals row, so
                // the line gets the result even when the account has none.
                l.jumlah -= resultThrough(totals, month);
                l.bulan -= monthResult;
            }
        }
    };
    fill(assets, 1);
    fill(claims, -1);
    const auto byKey = [](const SheetLine &a, const SheetLine &b) { return a.key < b.key; };
    // The sort has to be stable: equal keys rely on the order in which headings, sub-types and
    // accounts were appended.
    std::stable_sort(assets.begin(), assets.end(), byKey);
    std::stable_sort(claims.begin(), claims.end(), byKey);

    reports::ReportData data({QStringLiteral("no"), QStringLiteral("kode"), QStringLiteral("nama"), QStringLiteral("jumlah"),
                              QStringLiteral("bulan"), QStringLiteral("idgl"), QStringLiteral("no1"), QStringLiteral("kode1"),
                              QStringLiteral("nama1"), QStringLiteral("jumlah1"), QStringLiteral("bulan1"),
                              QStringLiteral("idgl1")},
                             {});
    const qsizetype rows = std::max(assets.size(), claims.size());
    // Gives the six cells of one side, and six empty ones once that side has run out, so both
    // halves together fill the twelve fields. Headings get blank amounts, while an account without
    // movements shows 0.
    const auto side = [](const QList<SheetLine> &s, qsizetype i) -> QVariantList {
        if (i >= s.size())
            return {{}, {}, {}, {}, {}, {}};
        const SheetLine &l = s.at(i);
        const bool amount = l.account != 0;
        return {int(i + 1), l.code, l.name, amount ? money(l.jumlah) : QVariant(), amount ? money(l.bulan) : QVariant(),
                l.account};
    };
    for (qsizetype i = 0; i < rows; ++i)
        data.appendRow(side(assets, i) + side(claims, i));
    return data;
}

EquityTotals equityTotals(const core::DbContext &db, int year)
{
    EquityTotals e;
    for (const YearTotals &t : yearTotals(db, year)) {
        const Money moved = sumOf(t.jumlah, 1, 12);
        // Subtracting turns credits into positive figures. An equity account with peri other than
        // 0 or 1 counts in modal but its movements go to neither capital paid in nor drawings.
        if (t.account.type == 3) {
            e.modal -= t.jumlah[0];
            if (t.account.peri == 0)
                e.modalSetor -= moved;
            else if (t.account.peri == 1)
                e.prive -= moved;
        } else if (isResultType(t.account.type)) {
            // The result takes column 0 along with the twelve months, whereas moved above covers
            // the months alone.
            e.result -= sumOf(t.jumlah, 0, 12);
        }
    }
    return e;
}

reports::ReportData yearlyIncomeRows(const core::DbContext &db, int year)
{
    QStringList fields{QStringLiteral("keterangan"), QStringLiteral("namaakun")};
    for (int n = 0; n <= 12; ++n)
        fields << QStringLiteral("jumlah%1").arg(n);
    // The second block puts a 0 before the number, giving jumlah00 to jumlah012. These do not
    // collide with jumlah0 to jumlah12 of the first block.
    for (int n = 0; n <= 12; ++n)
        fields << QStringLiteral("jumlah0%1").arg(n);
    reports::ReportData data(fields, {});
    const QString income = QStringLiteral("Pendapatan");
    const QString expense = QStringLiteral("Biaya");
    QList<YearTotals> rows;
    // Accounts are chosen by the exact text in keterangan, not by their type, so another spelling
    // leaves an account out of this report.
    for (const YearTotals &t : yearTotals(db, year)) {
        if (t.account.keterangan == income || t.account.keterangan == expense)
            rows << t;
    }
    // Descending text order puts "Pendapatan" before "Biaya"; being stable, it keeps the order by
    // code inside both groups.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const YearTotals &a, const YearTotals &b) { return a.account.keterangan > b.account.keterangan; });
    for (const YearTotals &t : rows) {
        QVariantList shown, signedRow;
        for (int n = 0; n <= 12; ++n) {
            // Income stored as -500 gives 500 in both blocks. An expense of 300 gives a = -300,
            // shown as 300 in the first block and as -300 in the second.
            const Money a = -t.jumlah[size_t(n)];
            shown << money(t.account.keterangan == income ? a : -a);
            signedRow << money(a);
        }
        data.appendRow(QVariantList{t.account.keterangan, t.account.name} + shown + signedRow);
    }
    return data;
}

reports::ReportData cashFlowRows(const core::DbContext &db, const QDate &from, const QDate &to, bool today)
{
    const schema::TableNames &n = db.names();
    // The column, table and date names become part of the SQL text, so they have to be fixed names
    // from the code; the two dates are bound as parameters.
    const auto total = [&](const QString &sum, const QString &table, const QString &date) {
        return Money::fromVariant(
            db.scalar(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3 >= ? AND %3 <= ?").arg(sum, table, date), {from, to}));
    };
    // Without COALESCE a null in one of the two columns would make the sum of that record null and
    // lose the other amount.
    const Money purchases = total(QStringLiteral("COALESCE(uangmuka, 0) + COALESCE(bayar, 0)"), n.Tbl_G7_beli, QStringLiteral("tglbeli"));
    const Money debts = total(QStringLiteral("jmlbayar"), n.Tbl_G11_bayarhutang, QStringLiteral("tglbayar"));
    const Money sales = total(QStringLiteral("COALESCE(uangmuka, 0) + COALESCE(bayar, 0)"), n.Tbl_G8_jual_1, QStringLiteral("tgljual"));
    const Money settled = total(QStringLiteral("jmlbayar"), n.Tbl_G11_bayarpiutang, QStringLiteral("tglbayar"));
    // This amount is moved, not added: it is subtracted from the settlements and shown on its own
    // line. With 900 settled and 200 of credit cash the lines are 700 and 200. Without today it is
    // zero and its line drops out below.
    const Money creditCash = today ? total(QStringLiteral("bayarpiutang"), n.Tbl_G8_jual_1, QStringLiteral("tgljual")) : Money();

    QList<QVariantList> in, out;
    // side is the comparison operator put into the SQL. Payments take the debit lines and receipts
    // the credit lines, which leaves out the opposite lines of the same journals; sign then makes
    // the sum positive.
    const auto journalLines = [&](const QString &kind, const QString &side, int sign, QList<QVariantList> &into,
                                  const QString &direction) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT a.namaakun, SUM(g.jumlah) AS jumlah FROM %1 g LEFT JOIN %2 a ON a.idakungl = g.idakungl "
                                             "WHERE g.transtype = ? AND g.jumlah %3 0 AND g.tanggal >= ? AND g.tanggal <= ? "
                                             "GROUP BY g.idakungl, a.namaakun ORDER BY a.namaakun")
                                  .arg(n.Tbl_glhistory, n.Tbl_glakun, side),
                              {kind, from, to});
        RowReader row(q);
        while (row.next())
            into.append({row.text("namaakun"), money(row.money("jumlah") * double(sign)), direction});
    };
    const QString masuk = QStringLiteral("Masuk");
    const QString keluar = QStringLiteral("Keluar");
    journalLines(QStringLiteral("Kas/Bank Keluar"), QStringLiteral(">"), 1, out, keluar);
    journalLines(QStringLiteral("Kas/Bank Masuk"), QStringLiteral("<"), -1, in, masuk);
    out.append({QStringLiteral("Pembelian"), money(purchases), keluar});
    out.append({QStringLiteral("Bayar Hutang"), money(debts), keluar});
    in.append({QStringLiteral("Penjualan Tunai"), money(sales), masuk});
    in.append({QStringLiteral("Pelunasan Piutang"), money(settled - creditCash), masuk});
    in.append({QStringLiteral("Uang Tunai Penjualan Kredit Hari Ini"), money(creditCash), masuk});

    reports::ReportData data({QStringLiteral("nama"), QStringLiteral("jumlah"), QStringLiteral("keterangan")}, {});
    // Joining in before out fixes the printed order. The test drops zero lines and also negative
    // ones, such as settlements smaller than the credit cash taken out of them.
    for (const QVariantList &row : in + out) {
        if (Money::fromVariant(row.at(1)) > Money())
            data.appendRow(row);
    }
    return data;
}

} // namespace ledger
