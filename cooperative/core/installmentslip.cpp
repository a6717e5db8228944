/*
 * Builds the printed papers of installment payments: the receipt for one payment, and the due list
 * or billing list for a set of due rows. The layouts are registered by name with the report
 * registry and hold titles, columns and bracketed variables. The report functions fetch a layout
 * by name, registering all three first if it is missing, and then put in the data. Columns find
 * their values by field name and brackets by variable name, so a name changed in a layout must
 * also change in the data or variables that feed it.
 */
#include "cooperative/core/installmentslip.h"

#include "shell/core/reportregistry.h"

#include <QHash>
#include <functional>

namespace coop::installments {

namespace {

using reports::Format;

// Wraps the amount as a Money inside the variant instead of turning it into text or a plain
// number, so formatting is left to the Money columns and the report.
QVariant money(Money m) { return QVariant::fromValue(m); }

// Gets the named layout and makes sure it is there first, so callers need no registration at
// startup. One missing name registers all three layouts.
reports::Report filled(const char *name)
{
    if (!reports::hasLayout(QString::fromLatin1(name)))
        registerInstallmentLayouts();
    return reports::layout(QString::fromLatin1(name));
}

// The columns shared by the due list and the billing list. They show seven of the twelve fields
// that dueData() supplies; a field name here must match one there exactly.
void addDueColumns(reports::Report &r)
{
    r.addColumn(reports::fieldColumn(QStringLiteral("No Pinjaman"), QStringLiteral("nopinjaman"), 24));
    r.addColumn(reports::fieldColumn(QStringLiteral("Nama"), QStringLiteral("nama"), 36));
    r.addColumn(reports::fieldColumn(QStringLiteral("Ke"), QStringLiteral("angsuranke"), 8, Format::Integer));
    r.addColumn(reports::fieldColumn(QStringLiteral("Tgl Angsur"), QStringLiteral("tglangsur"), 20, Format::Date));
    r.addColumn(reports::fieldColumn(QStringLiteral("Angsuran Pokok"), QStringLiteral("angsuranpokok"), 0, Format::Money));
    r.addColumn(reports::fieldColumn(QStringLiteral("Bunga Rp"), QStringLiteral("bungarupiah"), 0, Format::Money));
    r.addColumn(reports::fieldColumn(QStringLiteral("Total Pembulatan"), QStringLiteral("angsuranpokokreal"), 0, Format::Money));
}

} // namespace

// Answers one bracketed variable of the receipt layout. An unknown name gives an invalid QVariant,
// not an error, so a misspelt bracket does not fail here.
QVariant slipVariable(const PaymentSlip &s, const QString &name)
{
    // Built once, on the first call, and shared by all slips after that. The lambdas therefore
    // take the slip as an argument; one that captured s would keep pointing at the first slip.
    static const QHash<QString, std::function<QVariant(const PaymentSlip &)>> values{
        {QStringLiteral("tanggal"), [](const PaymentSlip &v) { return QVariant(v.tanggal); }},
        {QStringLiteral("noanggota"), [](const PaymentSlip &v) { return QVariant(v.memberCode); }},
        {QStringLiteral("nama"), [](const PaymentSlip &v) { return QVariant(v.memberName); }},
        {QStringLiteral("alamat"), [](const PaymentSlip &v) { return QVariant(v.address); }},
        {QStringLiteral("kerja"), [](const PaymentSlip &v) { return QVariant(v.job); }},
        {QStringLiteral("nokartu"), [](const PaymentSlip &v) { return QVariant(v.number); }},
        {QStringLiteral("angsuranke"), [](const PaymentSlip &v) { return QVariant(v.installmentNo); }},
        {QStringLiteral("sisapinjaman"), [](const PaymentSlip &v) { return money(v.remainingAfter); }},
        {QStringLiteral("pokok"), [](const PaymentSlip &v) { return money(v.principal); }},
        {QStringLiteral("bunga"), [](const PaymentSlip &v) { return money(v.interest); }},
        {QStringLiteral("bulat"), [](const PaymentSlip &v) { return money(v.rounding); }},
        {QStringLiteral("denda"), [](const PaymentSlip &v) { return money(v.penalty); }},
        {QStringLiteral("totalangsuran"), [](const PaymentSlip &v) { return money(v.principal + v.interest); }},
        {QStringLiteral("diterima"), [](const PaymentSlip &v) { return money(v.principal + v.interest + v.rounding + v.penalty); }},
        {QStringLiteral("terbilang"), [](const PaymentSlip &v) { return QVariant(v.words); }},
    };
    // The name is lowered before the lookup, so [Tanggal] and [tanggal] give the same value. New
    // keys must be written in lower case or they are never found.
    const auto it = values.constFind(name.toLower());
    return it == values.cend() ? QVariant() : (*it)(s);
}

// The row's "jumlah" and the variable "diterima" are the same sum worked out in two places, so
// change them together. With principal 100000, interest 15000, rounding 500 and penalty 2000 both
// give 117500, while "totalangsuran" gives 115000 because it leaves out rounding and penalty.
reports::Report paymentReceipt(const PaymentSlip &s)
{
    reports::Report r = filled(ReceiptTemplate);
    // One line: what this payment paid, part by part.
    r.setData(reports::ReportData({QStringLiteral("angsuranke"), QStringLiteral("pokok"), QStringLiteral("bunga"),
                                   QStringLiteral("denda"), QStringLiteral("bulat"), QStringLiteral("jumlah")},
                                  {QVariantList{s.installmentNo, money(s.principal), money(s.interest), money(s.penalty),
                                                money(s.rounding), money(s.principal + s.interest + s.rounding + s.penalty)}}));
    // The slip is captured by value because the report is returned and can ask for variables after
    // the caller's slip is gone.
    r.setVariableResolver([s](const QString &n) { return slipVariable(s, n); });
    return r;
}

QString dueHeading(bool overdueToo)
{
    return overdueToo ? QStringLiteral("Jadwal Angsuran Lewat Jatuh Tempo Tanggal") : QStringLiteral("Jadwal Angsuran Tanggal ");
}

// Turns the due rows into report data, one line per row in the order given. An empty list gives
// the field names with no lines.
reports::ReportData dueData(const QList<DueRow> &rows)
{
    QList<QVariantList> out;
    // Values are matched to the field names below by position alone, so both lists must keep the
    // same order and length. For example, r.rounded is tenth here and "angsuranpokokreal" is tenth
    // there.
    for (const DueRow &r : rows)
        out << QVariantList{r.number,      r.memberName,       r.no,           r.due,           money(r.amount),
                            money(r.principal), money(r.remaining), money(r.interest), money(r.total), money(r.rounded),
                            r.collectorId, r.collectorName};
    return reports::ReportData({QStringLiteral("nopinjaman"), QStringLiteral("nama"), QStringLiteral("angsuranke"),
                                QStringLiteral("tglangsur"), QStringLiteral("plafon"), QStringLiteral("angsuranpokok"),
                                QStringLiteral("sisapokok"), QStringLiteral("bungarupiah"), QStringLiteral("totalangsuran"),
                                QStringLiteral("angsuranpokokreal"), QStringLiteral("idpetugas"), QStringLiteral("namapetugas")},
                               out);
}

// Both lists take the same data and variables; `billing` only picks the layout. The rows are
// printed as passed: `collector`, `overdueToo` and `day` only fill the heading and filter nothing,
// so they must agree with how the rows were chosen.
reports::Report dueReport(bool billing, const QList<DueRow> &rows, const QString &collector, bool overdueToo, const QDate &day)
{
    reports::Report r = filled(billing ? BillingTemplate : DueListTemplate);
    r.setData(dueData(rows));
    r.setVariable(QStringLiteral("petugas"), collector);
    r.setVariable(QStringLiteral("keterangan"), dueHeading(overdueToo));
    r.setVariable(QStringLiteral("tanggal"), day);
    return r;
}

void registerInstallmentLayouts()
{
    reports::registerLayout(QString::fromLatin1(ReceiptTemplate), [] {
        reports::Report r(QStringLiteral("NOTA ANGSURAN"));
        r.addShopPageHeader();
        r.addHeaderField(QStringLiteral("Tanggal"), QStringLiteral("[tanggal]"));
        r.addHeaderField(QStringLiteral("No Pinjaman"), QStringLiteral("[nokartu]"));
        r.addHeaderField(QStringLiteral("No Anggota"), QStringLiteral("[noanggota]"));
        r.addHeaderField(QStringLiteral("Nama"), QStringLiteral("[nama]"));
        r.addHeaderField(QStringLiteral("Alamat"), QStringLiteral("[alamat]"));
        r.addHeaderField(QStringLiteral("Pekerjaan"), QStringLiteral("[kerja]"));
        r.addColumn(reports::fieldColumn(QStringLiteral("Ke"), QStringLiteral("angsuranke"), 10, Format::Integer));
        r.addColumn(reports::fieldColumn(QStringLiteral("Pokok"), QStringLiteral("pokok"), 0, Format::Money));
        r.addColumn(reports::fieldColumn(QStringLiteral("Bunga"), QStringLiteral("bunga"), 0, Format::Money));
        r.addColumn(reports::fieldColumn(QStringLiteral("Denda"), QStringLiteral("denda"), 0, Format::Money));
        r.addColumn(reports::fieldColumn(QStringLiteral("Pembulatan"), QStringLiteral("bulat"), 0, Format::Money));
        r.addColumn(reports::fieldColumn(QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 0, Format::Money));
        // Two totals on purpose: the first is principal plus interest, the second adds rounding
        // and penalty.
        r.addSummaryField(QStringLiteral("Total Angsuran"), QStringLiteral("[totalangsuran]"));
        r.addSummaryField(QStringLiteral("Jumlah Diterima"), QStringLiteral("[diterima]"));
        r.addSummaryField(QStringLiteral("Sisa Pinjaman"), QStringLiteral("[sisapinjaman]"));
        // The amount in words comes ready-made from the slip and is not worked out from the
        // figures here, so whoever fills the slip must keep the two in step.
        r.addNote(QStringLiteral("Terbilang: [terbilang]"));
        r.setSignatures({QStringLiteral("Penyetor"), QStringLiteral("Petugas")});
        return r;
    });
    reports::registerLayout(QString::fromLatin1(DueListTemplate), [] {
        reports::Report r(QStringLiteral("JADWAL ANGSURAN ANGGOTA"));
        r.addShopPageHeader();
        r.addHeaderLine(QStringLiteral("[keterangan] [tanggal]"));
        r.addHeaderField(QStringLiteral("Petugas"), QStringLiteral("[petugas]"));
        addDueColumns(r);
        r.setTotals(QStringLiteral("Total"), {QStringLiteral("angsuranpokok"), QStringLiteral("bungarupiah"),
                                              QStringLiteral("angsuranpokokreal")});
        return r;
    });
    reports::registerLayout(QString::fromLatin1(BillingTemplate), [] {
        reports::Report r(QStringLiteral("TAGIHAN ANGSURAN"));
        r.addShopPageHeader();
        r.addHeaderLine(QStringLiteral("[keterangan] [tanggal]"));
        r.addHeaderField(QStringLiteral("Petugas"), QStringLiteral("[petugas]"));
        addDueColumns(r);
        // Only the rounded amount is totalled here, where the due list also sums principal and
        // interest.
        r.setTotals(QStringLiteral("Total Tagihan"), {QStringLiteral("angsuranpokokreal")});
        r.setSignatures({QStringLiteral("Anggota"), QStringLiteral("Petugas")});
        return r;
    });
}

} // namespace coop::installments
