/*
 * Turns one loan's figures and its installment plan into two printable reports, a schedule and a
 * note. Each report takes its table from the plan's rows and its header and summary fields from
 * the slip, looked up by variable name as the bracketed placeholders in the layouts ask for them.
 * The layouts are built in code and registered by template name, at the latest when a print first
 * finds its own missing. Slip and plan reach the report separately and are not compared, so the
 * caller must pass a pair belonging to the same loan.
 */
#include "cooperative/core/loanslip.h"

#include "shell/core/reportregistry.h"

#include <QHash>
#include <functional>

namespace coop::loans {

// Looks the name up in a table of getters that is built once, on the first call, and shared by all
// later ones. The getters capture nothing and read the slip passed in, so the table never holds on
// to a loan's data.
QVariant slipVariable(const LoanSlip &s, const QString &name)
{
    // Money goes through QVariant::fromValue because QVariant has no constructor for an
    // application type; strings, numbers and dates convert directly.
    static const QHash<QString, std::function<QVariant(const LoanSlip &)>> values{
        {QStringLiteral("noanggota"), [](const LoanSlip &v) { return QVariant(v.memberCode); }},
        {QStringLiteral("nama"), [](const LoanSlip &v) { return QVariant(v.memberName); }},
        {QStringLiteral("alamat"), [](const LoanSlip &v) { return QVariant(v.address); }},
        {QStringLiteral("kerja"), [](const LoanSlip &v) { return QVariant(v.job); }},
        {QStringLiteral("plafon"), [](const LoanSlip &v) { return QVariant::fromValue(v.amount); }},
        {QStringLiteral("bunga"), [](const LoanSlip &v) { return QVariant(v.ratePercent); }},
        {QStringLiteral("jenisbunga"), [](const LoanSlip &v) { return QVariant(v.methodText); }},
        {QStringLiteral("tanggal"), [](const LoanSlip &v) { return QVariant(v.tanggal); }},
        {QStringLiteral("angsur"), [](const LoanSlip &v) { return QVariant(v.count); }},
        {QStringLiteral("targetbunga"), [](const LoanSlip &v) { return QVariant::fromValue(v.totalInterest); }},
        {QStringLiteral("diterima"), [](const LoanSlip &v) { return QVariant::fromValue(v.paidOut); }},
        {QStringLiteral("provisi"), [](const LoanSlip &v) { return QVariant::fromValue(v.commission); }},
        {QStringLiteral("resiko"), [](const LoanSlip &v) { return QVariant::fromValue(v.risk); }},
        {QStringLiteral("nokartu"), [](const LoanSlip &v) { return QVariant(v.number); }},
        {QStringLiteral("jaminan1"), [](const LoanSlip &v) { return QVariant(v.certificate); }},
        {QStringLiteral("atasnama1"), [](const LoanSlip &v) { return QVariant(v.landOwner); }},
        {QStringLiteral("nilaijaminan1"), [](const LoanSlip &v) { return QVariant::fromValue(v.landValue); }},
        {QStringLiteral("jaminan2"), [](const LoanSlip &v) { return QVariant(v.bpkb); }},
        {QStringLiteral("atasnama2"), [](const LoanSlip &v) { return QVariant(v.vehicleOwner); }},
        {QStringLiteral("nilaijaminan2"), [](const LoanSlip &v) { return QVariant::fromValue(v.vehicleValue); }},
        {QStringLiteral("jaminan3"), [](const LoanSlip &v) { return QVariant(v.other); }},
        {QStringLiteral("nilaijaminan3"), [](const LoanSlip &v) { return QVariant::fromValue(v.otherValue); }},
        {QStringLiteral("terbilang"), [](const LoanSlip &v) { return QVariant(v.words); }},
    };
    // Only the requested name is lowered, so "Plafon" finds "plafon", but a key added to the table
    // with a capital letter could never be found. A name without a key gives an invalid QVariant
    // rather than an error.
    const auto it = values.constFind(name.toLower());
    return it == values.cend() ? QVariant() : (*it)(s);
}

// Makes one table row per installment, in the plan's order. A plan without rows still yields the
// column names, with no data beneath them.
reports::ReportData scheduleData(const schedule::Schedule &plan)
{
    // The cells carry no names of their own: their order here must match the name list below.
    QList<QVariantList> rows;
    for (const schedule::Row &r : plan.rows)
        rows << QVariantList{r.no,
                             r.dayName,
                             r.due,
                             QVariant::fromValue(r.amount),
                             QVariant::fromValue(r.principal),
                             QVariant::fromValue(r.remaining),
                             r.ratePercent,
                             QVariant::fromValue(r.interest),
                             QVariant::fromValue(r.total),
                             QVariant::fromValue(r.rounding),
                             QVariant::fromValue(r.roundedTotal)};
    // Eleven names for eleven cells, paired by position: the fifth, "pokok", is r.principal and
    // the sixth, "sisa", is r.remaining. Swapping two on one side only would still compile and
    // print amounts under the wrong heading. "bunga" here is the row's interest amount, while the
    // slip variable of that name is the rate in percent.
    return reports::ReportData({QStringLiteral("no1"), QStringLiteral("hari"), QStringLiteral("tglangsur"), QStringLiteral("pinjaman"),
                                QStringLiteral("pokok"), QStringLiteral("sisa"), QStringLiteral("bungapct"), QStringLiteral("bunga"),
                                QStringLiteral("totalangsur"), QStringLiteral("bulat"), QStringLiteral("totalbulat1")},
                               rows);
}

namespace {

using reports::Format;

// The header both prints share: the member, the loan and its collateral.
void addLoanHeader(reports::Report &r)
{
    r.addShopPageHeader();
    r.addHeaderField(QStringLiteral("No Pinjaman"), QStringLiteral("[nokartu]"));
    r.addHeaderField(QStringLiteral("Tanggal"), QStringLiteral("[tanggal]"));
    r.addHeaderField(QStringLiteral("No Anggota"), QStringLiteral("[noanggota]"));
    r.addHeaderField(QStringLiteral("Nama"), QStringLiteral("[nama]"));
    r.addHeaderField(QStringLiteral("Alamat"), QStringLiteral("[alamat]"));
    r.addHeaderField(QStringLiteral("Pekerjaan"), QStringLiteral("[kerja]"));
    r.addHeaderField(QStringLiteral("Plafon"), QStringLiteral("[plafon]"));
    r.addHeaderField(QStringLiteral("Terbilang"), QStringLiteral("[terbilang]"));
    // One field joins three variables with fixed text: a rate of 12 and a count of 10 give a line
    // of the form "12 % method, 10 kali angsur".
    r.addHeaderField(QStringLiteral("Bunga"), QStringLiteral("[bunga] % [jenisbunga], [angsur] kali angsur"));
}

// The second argument of each column must be a name from scheduleData(). That table also carries
// "pinjaman", "bungapct" and "bulat", which are not printed here.
void addScheduleColumns(reports::Report &r)
{
    r.addColumn(reports::fieldColumn(QStringLiteral("No"), QStringLiteral("no1"), 10, Format::Integer));
    r.addColumn(reports::fieldColumn(QStringLiteral("Hari"), QStringLiteral("hari"), 16));
    r.addColumn(reports::fieldColumn(QStringLiteral("Jatuh Tempo"), QStringLiteral("tglangsur"), 22, Format::Date));
    r.addColumn(reports::fieldColumn(QStringLiteral("Pokok"), QStringLiteral("pokok"), 0, Format::Money));
    r.addColumn(reports::fieldColumn(QStringLiteral("Bunga"), QStringLiteral("bunga"), 0, Format::Money));
    r.addColumn(reports::fieldColumn(QStringLiteral("Total Angsuran"), QStringLiteral("totalangsur"), 0, Format::Money));
    r.addColumn(reports::fieldColumn(QStringLiteral("Dibulatkan"), QStringLiteral("totalbulat1"), 0, Format::Money));
    r.addColumn(reports::fieldColumn(QStringLiteral("Sisa Pokok"), QStringLiteral("sisa"), 0, Format::Money));
    // Totals are named by field, not by heading. "sisa" is left out because a balance does not add
    // up: 300 repaid in three parts of 100 leaves 200, 100 and 0, whose sum says nothing about the
    // loan.
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("pokok"), QStringLiteral("bunga"), QStringLiteral("totalangsur"),
                                          QStringLiteral("totalbulat1")});
}

// Both prints pass through here and differ only in the template name. The layout supplies the
// structure; the rows and the resolver are then set on this report, so the layouts themselves
// contain no loan data.
reports::Report filled(const char *name, const LoanSlip &s, const schedule::Schedule &plan)
{
    // Registers on demand, so a print works even if nobody called registerLoanLayouts()
    // beforehand. A layout already present under this name is used as it is.
    if (!reports::hasLayout(QString::fromLatin1(name)))
        registerLoanLayouts();
    reports::Report r = reports::layout(QString::fromLatin1(name));
    r.setData(scheduleData(plan));
    // The slip is captured by value because the resolver goes out with the returned report and may
    // be called after the caller's slip is gone.
    r.setVariableResolver([s](const QString &n) { return slipVariable(s, n); });
    return r;
}

} // namespace

reports::Report scheduleReport(const LoanSlip &s, const schedule::Schedule &plan) { return filled(ScheduleTemplate, s, plan); }

reports::Report loanNote(const LoanSlip &s, const schedule::Schedule &plan) { return filled(NoteTemplate, s, plan); }

// Registers both layouts together under the constants that filled() looks up. The builders capture
// nothing, so they stay valid however long the registry keeps them.
void registerLoanLayouts()
{
    reports::registerLayout(QString::fromLatin1(ScheduleTemplate), [] {
        reports::Report r(QStringLiteral("JADWAL ANGSURAN"));
        addLoanHeader(r);
        addScheduleColumns(r);
        // This figure comes from the slip's totalInterest, whereas the total under the "Bunga"
        // column is summed from the plan's rows.
        r.addSummaryField(QStringLiteral("Total Bunga"), QStringLiteral("[targetbunga]"));
        return r;
    });
    reports::registerLayout(QString::fromLatin1(NoteTemplate), [] {
        reports::Report r(QStringLiteral("NOTA PINJAMAN"));
        addLoanHeader(r);
        // The three kinds of collateral share one field: land certificate, vehicle document and
        // anything else, in that order.
        r.addHeaderField(QStringLiteral("Jaminan"), QStringLiteral("[jaminan1] [jaminan2] [jaminan3]"));
        addScheduleColumns(r);
        r.addSummaryField(QStringLiteral("Provisi"), QStringLiteral("[provisi]"));
        r.addSummaryField(QStringLiteral("Resiko Kredit"), QStringLiteral("[resiko]"));
        r.addSummaryField(QStringLiteral("Total Bunga"), QStringLiteral("[targetbunga]"));
        r.addSummaryField(QStringLiteral("Total Yang Diterima"), QStringLiteral("[diterima]"));
        r.setSignatures({QStringLiteral("Peminjam"), QStringLiteral("Petugas")});
        return r;
    });
}

} // namespace coop::loans
