/*
 * Turns sales, expense and shift figures into lists of fixed-width text lines and sends such a
 * list to the receipt printer. The reports that take a ReportScope share one path: opening()
 * builds the top, the rows follow from a query or an expense list, and a dashed rule, totals and
 * blank lines close the paper. periodWhere() ties the sales queries to the same period and
 * cashier, and dayTotals() feeds both the daily report and the closing totals of the receipt and
 * category reports. The shift report, the two tab lists and the price tags get their data from the
 * caller, apart from the price tiers, which are read per item. Builders only return lines; print()
 * is the one step that touches the print file and the printer.
 */
#include "cashier/core/shiftprints.h"

#include "cashier/core/cashierdates.h"
#include "pos/core/receipt.h"
#include "shell/core/dbcontext.h"
#include "shell/core/rowreader.h"
#include "shell/core/textprint.h"

#include <QSqlQuery>

namespace shiftprints {

namespace {

// Totals are added up as Money and pass through here only when printed, so a printed total can
// differ slightly from the sum of the printed rows if amounts carry fractions of a rupiah.
QString amount(const Money &m) { return receipt::wholeRupiah(m).toDisplay(0); }

QString dashes(int w) { return RepeatChar(QLatin1Char('-'), w); }

// The head every report starts with: title and the shop's name, address, phone and town.
QStringList head(const QString &title, const shopprofile::Profile &shop, int w)
{
    return {PadCenter(title, w), PadCenter(shop.namaToko, w), PadCenter(shop.alamat, w), PadCenter(shop.noTelp, w),
            PadCenter(shop.alamat2, w)};
}

QStringList blankLines(int count)
{
    // Empty strings become empty lines on paper; the reports end with four or five of them. A
    // count of zero gives an empty list.
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString();
    return lines;
}

bool isWide(const ReportScope &s) { return s.paper == Paper::Mm75; }

// A figure (an amount, a receipt number) keeps every character, and no line runs past the
// paper: a row too wide gives way (PrintRow).
PrintRow row(const ReportScope &s) { return PrintRow(width(s.paper)); }

// The date line under the head: the first and the last day of the period, or the shift's
// day and the time of printing.
QString dateLine(const ReportScope &s, bool period)
{
    // The two halves fill the line exactly: 20 + 20 = 40 on 75 mm paper, 16 + 16 = 32 on 60 mm.
    const int half = isWide(s) ? 20 : 16;
    // `period` decides only what is printed here. The rows of a report are selected by `from` and
    // `to` in either case, so changing this flag does not change the figures.
    const QString right = period ? cashierdates::dayText(s.to) : s.now.toString(QStringLiteral("hh:mm:ss"));
    return PadRight(cashierdates::dayText(period ? s.from : s.shiftDay), half) + PadLeft(right, half);
}

QStringList cashierLine(const ReportScope &s)
{
    // Operator 0 stands for all cashiers. The empty list adds nothing when streamed into the
    // report, so the closing dashes are left out together with the name.
    if (s.operatorId == 0)
        return {};
    // The name printed is the scope's userName; it is not looked up from operatorId, so the caller
    // must fill both consistently.
    return {PadRight(QStringLiteral("Kasir ="), 11) + PadRight(s.userName, 7), dashes(width(s.paper))};
}

// Returns the condition and appends its values to `params` in the order of the question marks.
// Placeholders are positional: a query with a marker before this condition must put that value
// into `params` first, as itemReport does. The query must also give the sales table the alias `j`.
QString periodWhere(const ReportScope &s, QVariantList &params)
{
    // BETWEEN takes in both end days, so one day is printed by setting `from` and `to` alike. A
    // `from` later than `to` matches no receipt.
    params << s.from.toString(QStringLiteral("yyyy-MM-dd")) << s.to.toString(QStringLiteral("yyyy-MM-dd"));
    if (s.operatorId == 0)
        return QStringLiteral("j.tgljual BETWEEN ? AND ?");
    params << s.operatorId;
    return QStringLiteral("j.tgljual BETWEEN ? AND ? AND j.idoperator = ?");
}

// A sales or expense report's opening: the head, the date line, the column titles between dashes.
QStringList opening(const ReportScope &s, const QString &title, bool periodLine, const QString &titles)
{
    // Gives five head lines, then the date line, a rule, the titles and a second rule. `titles`
    // must already be padded to the paper's width by the caller, since it is added as it stands.
    const int w = width(s.paper);
    QStringList lines = head(title, s.shop, w);
    lines << dateLine(s, periodLine) << dashes(w) << titles << dashes(w);
    return lines;
}

// The sums of one day's receipts. `net` is summed from its own column, totaljual2, and is not
// worked out as total minus disc.
struct DayTotal {
    QDate day;
    Money total;
    Money disc;
    Money net;
};

// Reads one row per day that has receipts, oldest first; a day without receipts has no entry
// rather than a zero one. COALESCE counts an empty amount as 0, so a day whose receipts all lack a
// discount sums to 0 instead of NULL.
QList<DayTotal> dayTotals(const core::DbContext &db, const ReportScope &s)
{
    QVariantList params;
    const QString where = periodWhere(s, params);
    QSqlQuery q = db.exec(QStringLiteral("SELECT j.tgljual, SUM(COALESCE(j.totaljual, 0)) AS totaljual, "
                                         "SUM(COALESCE(j.discrp3, 0)) AS discrp3, "
                                         "SUM(COALESCE(j.totaljual2, 0)) AS totaljual2 FROM %1 j WHERE %2 GROUP BY j.tgljual "
                                         "ORDER BY j.tgljual")
                              .arg(db.names().Tbl_G8_jual_1, where),
                          params);
    QList<DayTotal> days;
    RowReader day(q);
    while (day.next())
        days.append({day.date(QStringLiteral("tgljual")), day.money(QStringLiteral("totaljual")),
                     day.money(QStringLiteral("discrp3")), day.money(QStringLiteral("totaljual2"))});
    return days;
}

// The three total lines of the receipt and category reports: the period's sales before and
// after the receipt discounts, and those discounts.
QList<QPair<QString, Money>> salesTotals(const core::DbContext &db, const ReportScope &scope)
{
    // Starts from zero amounts, so a period without receipts still prints the three total lines,
    // each with 0.
    Money total, disc, net;
    for (const DayTotal &d : dayTotals(db, scope)) {
        total += d.total;
        disc += d.disc;
        net += d.net;
    }
    return {{QStringLiteral("Total"), total}, {QStringLiteral("Discount"), disc}, {QStringLiteral("Net Sales"), net}};
}

} // namespace

QStringList receiptsReport(const core::DbContext &db, const ReportScope &scope)
{
    const bool wide = isWide(scope);
    const int w = width(scope.paper);
    // A chosen cashier changes three things together: the title, the date line (shift day and time
    // instead of the period) and, through periodWhere and cashierLine, the rows counted and the
    // name printed below them.
    const bool perCashier = scope.operatorId != 0;
    // The narrow paper has no room for the Total column, so it shows discount and net sale only.
    // Both title rows fill the line: 9 + 11 + 8 + 12 = 40 and 9 + 11 + 12 = 32.
    const QString titles = wide ? PadRight(QStringLiteral("No Faktur"), 9) + PadLeft(QStringLiteral("Total"), 11)
                                      + PadLeft(QStringLiteral("Disc"), 8) + PadLeft(QStringLiteral("NetSale"), 12)
                                : PadRight(QStringLiteral("No Faktur"), 9) + PadLeft(QStringLiteral("Discount"), 11)
                                      + PadLeft(QStringLiteral("NetSale"), 12);
    QStringList lines = opening(scope, perCashier ? QStringLiteral("Laporan Per Nota Per Kasir") : QStringLiteral("Laporan Per Nota Total"),
                                !perCashier, titles);
    QVariantList params;
    const QString where = periodWhere(scope, params);
    // A receipt without a customer row is a receipt all the same.
    QSqlQuery q = db.exec(QStringLiteral("SELECT j.nojual, j.totaljual, j.discrp3, j.totaljual2 FROM %1 j LEFT JOIN %2 p "
                                         "ON p.idpembeli = j.idpembeli WHERE %3 ORDER BY j.tgljual, j.nojual")
                              .arg(db.names().Tbl_G8_jual_1, db.names().Tbl_G4_pembeli_1, where),
                          params);
    RowReader sale(q);
    while (sale.next()) {
        PrintRow line = row(scope);
        // The columns add up to the titles' width: 9 + 11 + 1 + 7 + 1 + 11 = 40 on wide paper, 9 +
        // 11 + 1 + 11 = 32 on narrow. Change a width here and the titles above must change with
        // it.
        line.figure(sale.text(QStringLiteral("nojual")), 9, 1);
        if (wide)
            line.figure(amount(sale.money(QStringLiteral("totaljual"))), 11).space(1).figure(amount(sale.money(QStringLiteral("discrp3"))), 7);
        else
            line.figure(amount(sale.money(QStringLiteral("discrp3"))), 11);
        lines << line.space(1).figure(amount(sale.money(QStringLiteral("totaljual2"))), 11).lines();
    }
    lines << dashes(w) << cashierLine(scope);
    // The totals come from a second query under the same condition, not from the rows just
    // printed. A change to the selection above must also be made in dayTotals, or the totals no
    // longer belong to the list.
    const QList<QPair<QString, Money>> totals = salesTotals(db, scope);
    for (const auto &[label, value] : totals)
        lines << row(scope).text(label, wide ? 19 : 15, wide ? 0 : 1).literal(QStringLiteral(" : Rp."), 0)
                     .figure(amount(value), wide ? 15 : 11).lines();
    // One line of spaces as wide as the paper comes before the four empty ones, so this report
    // ends with five blank-looking lines as well.
    lines << QString(w, QLatin1Char(' ')) << blankLines(4);
    return lines;
}

// Sums the receipt lines per category for the period. The title is the same with or without a
// chosen cashier; for operator 0 the rows cover all cashiers and the cashier line is missing.
QStringList categoryReport(const core::DbContext &db, const ReportScope &scope)
{
    const bool wide = isWide(scope);
    const int w = width(scope.paper);
    QStringList lines = opening(scope, QStringLiteral("Laporan Per Kategori Per Kasir"), true,
                                PadRight(QStringLiteral("Nama Kategori"), wide ? 28 : 20) + QLatin1Char(' ')
                                    + PadLeft(QStringLiteral("Total"), 11));
    QVariantList params;
    const QString where = periodWhere(scope, params);
    // Grouping by the category's id keeps two categories of the same name apart. The LEFT JOIN
    // keeps items without a matching category, which print with an empty label, while the plain
    // join on the item table leaves out lines whose item row no longer exists.
    QSqlQuery q = db.exec(QStringLiteral("SELECT k.namakategori, SUM(COALESCE(d.hjual1, 0) - COALESCE(d.discrp, 0)) AS total FROM %1 d "
                                         "JOIN %2 j ON j.idpenjualan = d.idJual JOIN %3 b ON b.idbarang = d.idbarang "
                                         "LEFT JOIN %4 k ON k.idkategori = b.idkategori WHERE %5 "
                                         "GROUP BY b.idkategori, k.namakategori ORDER BY b.idkategori")
                              .arg(db.names().Tbl_G8_jualdtl_1, db.names().Tbl_G8_jual_1, db.names().Tbl_G5_barang,
                                   db.names().Tbl_G5_kategori, where),
                          params);
    RowReader category(q);
    while (category.next())
        lines << row(scope).text(category.text(QStringLiteral("namakategori")), wide ? 25 : 23, 1, true)
                     .figure(amount(category.money(QStringLiteral("total"))), wide ? 15 : 9).lines();
    lines << dashes(w) << cashierLine(scope);
    // These totals are read from the receipts' own columns, whereas the rows above sum hjual1 less
    // discrp from the receipt lines. The two need not agree, because receipt discounts are not
    // spread over the categories.
    const QList<QPair<QString, Money>> totals = salesTotals(db, scope);
    for (const auto &[label, value] : totals)
        lines << row(scope).text(label, wide ? 19 : 15, wide ? 0 : 1).space(1).figure(amount(value), wide ? 20 : 16).lines();
    lines << blankLines(5);
    return lines;
}

QStringList itemReport(const core::DbContext &db, const ReportScope &scope)
{
    const bool wide = isWide(scope);
    const int w = width(scope.paper);
    const bool perCashier = scope.operatorId != 0;
    QStringList lines = opening(scope, perCashier ? QStringLiteral("Laporan Per Barang Per Kasir") : QStringLiteral("Laporan Per Barang Total"),
                                !perCashier,
                                PadRight(QStringLiteral("Nama Barang"), wide ? 20 : 12) + PadLeft(QStringLiteral("Terjual"), 8)
                                    + PadLeft(QStringLiteral("Total"), 12));
    // The 1 belongs to `j.posted = ?`, the first marker in the query, so it must be in the list
    // before periodWhere appends the dates and the cashier.
    QVariantList params{1};
    const QString where = periodWhere(scope, params);
    // Groups by item id, so two items sharing a name get separate rows; the order is by category,
    // then item. The posted filter is not in dayTotals, so this report's total can differ from
    // that of the receipt report.
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.namabarang, SUM(COALESCE(d.jml, 0)) AS jml, SUM(COALESCE(d.hjual2, 0)) AS hjual2 FROM %1 d "
                                         "JOIN %2 j ON j.idpenjualan = d.idJual JOIN %3 b ON b.idbarang = d.idbarang "
                                         "WHERE j.posted = ? AND %4 GROUP BY d.idbarang, b.namabarang, b.idkategori "
                                         "ORDER BY b.idkategori, d.idbarang")
                              .arg(db.names().Tbl_G8_jualdtl_1, db.names().Tbl_G8_jual_1, db.names().Tbl_G5_barang, where),
                          params);
    Money total;
    RowReader item(q);
    while (item.next()) {
        const QString name = item.text(QStringLiteral("namabarang"));
        // A quantity prints without trailing zeros: 3 becomes "3" and 2.5 becomes "2.5".
        const QString quantity = QString::number(item.real(QStringLiteral("jml")));
        const Money sold = item.money(QStringLiteral("hjual2"));
        total += sold;
        // Wide paper holds an item in one row: 18 + 1 + 9 + 1 + 11 = 40. Narrow paper puts the
        // name on a line of its own and the figures below it: 19 + 1 + 12 = 32.
        if (wide)
            lines << row(scope).text(name, 18, 1, true).space(1).figure(quantity, 9).space(1).figure(amount(sold), 11).lines();
        else
            lines << PadRight(name, 18) << row(scope).figure(quantity, 19).space(1).figure(amount(sold), 12).lines();
    }
    lines << dashes(w) << cashierLine(scope);
    lines << row(scope).text(QStringLiteral("Total"), wide ? 19 : 11, 0).literal(QStringLiteral(" : Rp."), 0)
                 .figure(amount(total), 15).lines();
    lines << blankLines(5);
    return lines;
}

QStringList dailyReport(const core::DbContext &db, const ReportScope &scope)
{
    const bool wide = isWide(scope);
    const int w = width(scope.paper);
    // A copy with the cashier cleared makes dayTotals count all cashiers, even when the caller's
    // scope names one. The caller's scope stays as it was and still supplies the paper and the
    // head.
    ReportScope all = scope;
    all.operatorId = 0;
    QStringList lines = opening(scope, QStringLiteral("Laporan Per Tanggal"), false,
                                PadRight(QStringLiteral("Tanggal"), wide ? 28 : 20) + QLatin1Char(' ') + PadLeft(QStringLiteral("Total"), 11));
    Money total;
    for (const DayTotal &d : dayTotals(db, all)) {
        // Adds up the net amounts, the same ones the rows show, so gross sales and discounts do
        // not appear in this report.
        total += d.net;
        lines << row(scope).text(cashierdates::dayText(d.day), 15).figure(amount(d.net), wide ? 25 : 17).lines();
    }
    lines << dashes(w);
    lines << row(scope).text(QStringLiteral("Total"), 15, wide ? 0 : 1).literal(QStringLiteral(": Rp."))
                 .figure(amount(total), wide ? 20 : 12).lines();
    lines << blankLines(5);
    return lines;
}

QStringList expenseReport(const core::DbContext &db, const ReportScope &scope)
{
    const bool wide = isWide(scope);
    const int w = width(scope.paper);
    const bool perCashier = scope.operatorId != 0;
    QStringList lines = opening(scope, perCashier ? QStringLiteral("Laporan Pengeluaran") : QStringLiteral("Laporan Pengeluaran Total"),
                                true, PadRight(QStringLiteral("Keterangan"), wide ? 25 : 17) + PadLeft(QStringLiteral("Total"), 15));
    Money total;
    for (const shiftreport::Expense &e : shiftreport::cashierExpenses(db, scope.from, scope.to, scope.operatorId)) {
        // The amount is added before the test below, so an expense of zero or less gets no row but
        // still counts in the total.
        total += e.biaya;
        if (e.biaya > Money())
            lines << row(scope).text(e.keterangan, wide ? 25 : 24, 1, true).figure(amount(e.biaya), wide ? 15 : 8).lines();
    }
    lines << dashes(w) << cashierLine(scope);
    lines << row(scope).text(QStringLiteral("Total"), wide ? 26 : 18, 0).literal(QStringLiteral(": Rp.")).figure(amount(total), 9).lines();
    lines << blankLines(5);
    return lines;
}

// The column widths in the reports are written out as numbers that add up to 40 or 32. A new paper
// size therefore needs its own column widths in the reports, not just a value here.
int width(Paper paper) { return paper == Paper::Mm75 ? 40 : 32; }

QStringList shiftReport(const shopprofile::Profile &shop, const shiftreport::Report &report,
                        const QList<shiftreport::PaymentLine> &payments, Paper paper)
{
    const int w = width(paper);
    const bool wide = paper == Paper::Mm75;
    const shiftreport::Figures &f = report.figures;
    QStringList lines = head(QStringLiteral("Laporan Kasir"), shop, w);
    lines << dashes(w);
    // The day of the figures, not the day of printing: a report printed the morning after
    // must still say which shift it counts.
    lines << PadRight(QStringLiteral("Tanggal"), 7) + QStringLiteral(" : ") + PadRight(cashierdates::dayText(report.day), 10);
    lines << PadRight(QStringLiteral("Kasir"), 7) + QStringLiteral(" : ") + PadRight(report.cashierName, 14);
    lines << dashes(w);

    // One line of the figures with a label for each paper; the narrow label has to fit a column of
    // 15 characters, the wide one 23.
    struct Row {
        const char *wideLabel;   // nullptr: no line on 75 mm paper
        const char *narrowLabel;
        Money value;
    };
    // The order of this table is the order on paper: sales figures down to the sales total, then
    // the money, ending in the total. Figures written with parentheses are worked out by the
    // Figures object, the others are stored fields.
    const Row rows[] = {
        {"Ttl Sbl Disc Brg", "TtlSblDiscBrg", f.sblDiscBarang()},
        {"Discount Per Brg", "DiscPerBrg", f.discBarang},
        {"Ttl Stl Disc Brg", "TtlStlDiscBrg", f.grandTotal()},
        {"PPN", "PPN", f.ppn},
        {"Ttl Stl Disc Brg + PPN", "StlDiscBrgPPN", f.ttlStlPpn()},
        {"Discount Per Nota", "DiscPerNota", f.discNota},
        {"Ttl Stl Per Nota", "StlPerNota", f.stlPerNota()},
        {nullptr, "Service", f.service},
        {"Total Penjualan", "TtlPenjualan", f.totalPenjualan()},
        {"Uang Tunai", "Uang Tunai", f.tunai},
        {"Uang Kredit", "Uang Kredit", f.kredit},
        {"Konsinyasi", "Konsinyasi", f.konsinyasi},
        {"Uang Cash Jual", "Uang Cash Jual", f.uangCash},
        {"Uang Modal", "Uang Modal", f.modal},
        {"Sub Total Uang", "Sub Total Uang", f.subTotal()},
        {"Pengeluaran", "Pengeluaran", f.pengeluaran},
        {"Total Uang", "Total Uang", f.total()},
    };
    for (const Row &r : rows) {
        // Skips "Service" on wide paper. Without this check its null label would print as a row
        // with an empty name.
        if (wide && !r.wideLabel)
            continue;
        // The parts fill the line: 23 + 3 + 14 = 40 on wide paper, 15 + 3 + 14 = 32 on narrow.
        lines << PrintRow(w).text(QString::fromLatin1(wide ? r.wideLabel : r.narrowLabel), wide ? 23 : 15, wide ? 0 : 1)
                     .literal(QStringLiteral(" : "), 0).figure(amount(r.value), 14).lines();
    }
    // A table of its own because these rows carry "Rp." after the colon. The three extra
    // characters come off the figure, 11 instead of 14, so the right edge stays in line with the
    // rows above. Both labels must be set here, as this loop has no check for a null one.
    const struct {
        const char *wideLabel;
        const char *narrowLabel;
        Money value;
    } cashRows[] = {
        {"Uang dlm drawer", "Uang dlm drawer", f.drawer},
        {"Selisih Uang", "Selisih Uang", f.selisih()},
        {"Informasi Uang Retur", "Info Uang Retur", f.uangRetur},
    };
    for (const auto &r : cashRows) {
        lines << PrintRow(w).text(QString::fromLatin1(wide ? r.wideLabel : r.narrowLabel), wide ? 23 : 15)
                     .literal(QStringLiteral(" : Rp."), 0).figure(amount(r.value), 11).lines();
    }
    // The star line has 32 characters on both papers and is filled up with spaces on the wide one.
    // The payment rows below follow the same width, 17 + 2 + 13 = 32, whatever the paper.
    lines << dashes(w) << PadRight(RepeatChar(QLatin1Char('*'), 32), w);
    for (const shiftreport::PaymentLine &p : payments)
        lines << PrintRow(w).text(p.label, 17, 1, true).literal(QStringLiteral(" :"), 0).figure(amount(p.amount), 13).lines();
    lines << blankLines(5);
    return lines;
}

namespace {

// The two lists of the window's tabs: title, shop, period, then one labelled amount a row.
QStringList listReport(const QString &title, const QString &column, const shopprofile::Profile &shop, const QDate &from,
                       const QDate &to, const QList<QPair<QString, Money>> &rows)
{
    // Fixed at the narrow width, so the list fits either paper. The rows use 24 + 8 and the titles
    // 17 + 15, both 32, which keeps the amounts flush with "Total" on the right.
    const int w = 32;
    QStringList lines{PadCenter(title, w), PadCenter(shop.namaToko, w),
                      PadRight(cashierdates::dayText(from), 16) + PadLeft(cashierdates::dayText(to), 16), dashes(w),
                      PadRight(column, 17) + PadLeft(QStringLiteral("Total"), 15), dashes(w)};
    for (const auto &[label, value] : rows)
        lines << PrintRow(w).text(label, 24, 1, true).figure(amount(value), 8).lines();
    lines << dashes(w) << blankLines(5);
    return lines;
}

} // namespace

QStringList paymentList(const shopprofile::Profile &shop, const QDate &from, const QDate &to,
                        const QList<shiftreport::PaymentLine> &payments)
{
    // The member pointers pick which two fields become label and amount, so payments and credit
    // receipts share one layout without a common type.
    return listReport(QStringLiteral("Alat Pembayaran"), QStringLiteral("Alat Bayar"), shop, from, to,
                      labelled(payments, &shiftreport::PaymentLine::label, &shiftreport::PaymentLine::amount));
}

QStringList creditList(const shopprofile::Profile &shop, const QDate &from, const QDate &to,
                       const QList<shiftreport::CreditReceipt> &receipts)
{
    return listReport(QStringLiteral("Pelanggan Kredit"), QStringLiteral("Pelanggan"), shop, from, to,
                      labelled(receipts, &shiftreport::CreditReceipt::nama, &shiftreport::CreditReceipt::sisa));
}

QStringList priceTags(const core::DbContext &db, const QDate &day, const QTime &now,
                      const QList<shiftreport::PriceChange> &changes)
{
    const int w = 32;
    QStringList lines;
    // Each item gets its own tag between dashed rules, and its tiers are read from the database
    // inside the loop. An item without tiers still prints its name and rules; an empty list of
    // changes gives just the four blank lines.
    for (const shiftreport::PriceChange &c : changes) {
        lines << dashes(w) << PadRight(cashierdates::dayText(day), 16) + PadLeft(now.toString(QStringLiteral("hh:mm:ss")), 16);
        lines << PadRight(c.namabarang, 28) + QLatin1Char(' ') + PadLeft(QStringLiteral("HRG"), 3) << dashes(w);
        for (const shiftreport::PriceTier &t : shiftreport::priceTiers(db, c.idbarang)) {
            // Builds the quantity range, unit and contents of a tier. With jumlah1 1, jumlah2 11,
            // satuan "PCS" and isi 12 the text is "1-11 PCS-@12"; isi is rounded to a whole
            // number, so 11.6 also prints as 12.
            const QString range = amount(Money::fromRupiah(t.jumlah1)) + QLatin1Char('-') + amount(Money::fromRupiah(t.jumlah2))
                                  + QLatin1Char(' ') + t.satuan + QStringLiteral("-@") + QString::number(qRound(t.isi));
            // The range is set as a figure, not as text, so a long one is kept whole like the
            // price beside it.
            lines << PrintRow(w).figure(range, 21, 1).figure(amount(t.harga), 11).lines();
        }
        lines << dashes(w);
    }
    lines << blankLines(4);
    return lines;
}

bool print(const QStringList &lines, QString *error)
{
    // The print functions take no handle and share one pending print, so the order is fixed:
    // prepare, add the lines, save, send. Two print-outs must not be mixed between these steps.
    PrepareDotMatrixPrint();
    for (const QString &line : lines)
        DotMatrixAddLine(line);
    QString why;
    // A failed save ends the job here and nothing is sent to the printer. `error` may be null, so
    // the reason is caught in a local string first and copied only when the caller asked for it.
    if (!DotMatrixSaveFile(&why)) {
        if (error)
            *error = why;
        return false;
    }
    return SendPrintFile(QStringLiteral("Print "), error);
}

} // namespace shiftprints
