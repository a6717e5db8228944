/*
 * Builds the layouts of the accounting reports in code and ties them to template file names. Each
 * builder starts from ledgerFrame, periodLayout or a plain Report, then adds columns, groups and
 * totals that refer to dataset fields by string, so a renamed query field has to be renamed here
 * too. registerLedgerLayouts hands over the builders as functions, not as finished reports, and
 * has to run before a template name is looked up. Two families of template names share the same
 * statement builders.
 */
#include "reports/core/ledgerlayouts.h"

#include "reports/core/reportquery.h"
#include "shell/core/reportregistry.h"

using namespace reports;

namespace analysis {

namespace {

// Company name on every page, the statement's title and its period under it.
Report ledgerFrame(const QString &title, const QString &period = QStringLiteral("Periode : [Periode]"))
{
    Report r(title);
    r.addPageHeader({QStringLiteral("[Perusahaan]"), QString(), QString()});
    // An empty period adds no subtitle. The period goes in before the builder gets the report
    // back, so a builder's own subtitle, as in the balance sheet, is added after it.
    if (!period.isEmpty())
        r.addSubtitle(period);
    r.setPageFooter({{QStringLiteral("Dicetak tanggal [TglCetak]"), QString(), QStringLiteral("Halaman [Halaman]")}});
    return r;
}

// Money column with two decimals, set on the column after fieldColumn has built it. Callers that
// give no width get 28; the equity totals pass 0 explicitly to override that.
Column amount(const QString &title, const QString &field, double width = 28)
{
    Column c = fieldColumn(title, field, width, Format::Money);
    c.decimals = 2;
    return c;
}

// Starts from a plain Report because a chart of accounts has no period. Its company placeholder is
// [NamaPerusahaan], while ledgerFrame uses [Perusahaan], so switching frames also changes which
// variable must be filled.
Report chartPrintLayout()
{
    Report r(QStringLiteral("DAFTAR PERKIRAAN"));
    r.addPageHeader({QStringLiteral("[NamaPerusahaan]"), QString(), QString()});
    r.addColumn(fieldColumn(QStringLiteral("Kode"), QStringLiteral("kodeakun"), 24));
    r.addColumn(fieldColumn(QStringLiteral("Nama Perkiraan"), QStringLiteral("namaakun")));
    r.addColumn(fieldColumn(QStringLiteral("Sub Perkiraan"), QStringLiteral("namasub"), 50));
    Group g;
    g.field = QStringLiteral("namajenis");
    // With sorting off the layout leaves the row order to the data, so the query should deliver
    // the accounts of one namajenis next to each other.
    g.sort = false;
    r.addGroup(g);
    return r;
}

Report journalLinesLayout()
{
    Report r = periodLayout(QStringLiteral("TRANSAKSI JURNAL"));
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("tanggal"), 20, Format::Date));
    r.addColumn(fieldColumn(QStringLiteral("No. Jurnal"), QStringLiteral("nomorjv"), 26));
    r.addColumn(fieldColumn(QStringLiteral("Kode"), QStringLiteral("kodeakun"), 18));
    r.addColumn(fieldColumn(QStringLiteral("Nama Perkiraan"), QStringLiteral("namaakun"), 40));
    r.addColumn(fieldColumn(QStringLiteral("Keterangan"), QStringLiteral("keterangan")));
    r.addColumn(amount(QStringLiteral("Debet"), QStringLiteral("debet"), 26));
    r.addColumn(amount(QStringLiteral("Kredit"), QStringLiteral("kredit"), 26));
    // The totals refer to columns by field name, not by title or position, so these strings must
    // match the two amount columns above.
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("debet"), QStringLiteral("kredit")});
    return r;
}

// Two amount columns with different roles: each group footer adds up fiskal, while the closing net
// result adds up koreksi. The result is a plain sum, so deductions must arrive as negative values:
// koreksi of 500 and -300 close at 200.
Report incomeStatementLayout()
{
    Report r = ledgerFrame(QStringLiteral("LAPORAN LABA RUGI"));
    r.addColumn(fieldColumn(QStringLiteral("Kode"), QStringLiteral("kode"), 22));
    r.addColumn(fieldColumn(QStringLiteral("Nama Perkiraan"), QStringLiteral("nama")));
    r.addColumn(amount(QStringLiteral("Jumlah"), QStringLiteral("fiskal")));
    r.addColumn(amount(QStringLiteral("Laba (Rugi)"), QStringLiteral("koreksi")));
    Group g;
    g.field = QStringLiteral("keterangan");
    g.footer = QStringLiteral("Jumlah [Grup]");
    g.sums = {QStringLiteral("fiskal")};
    g.sort = false;
    r.addGroup(g);
    r.setTotals(QStringLiteral("Laba (Rugi) Bersih"), {QStringLiteral("koreksi")});
    return r;
}

// One record fills both halves of a printed row: kode, nama and jumlah on the asset side, kode1,
// nama1 and jumlah1 on the liability and equity side. The query has to pair the two lists row by
// row, and each side gets its own total. The subtitle tells apart the two variants, which are
// otherwise identical.
Report balanceSheetLayout(const QString &subtitle)
{
    Report r = ledgerFrame(QStringLiteral("NERACA"));
    r.setPage(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    r.addSubtitle(subtitle);
    r.addColumn(fieldColumn(QStringLiteral("Kode"), QStringLiteral("kode"), 18));
    r.addColumn(fieldColumn(QStringLiteral("Aktiva"), QStringLiteral("nama")));
    r.addColumn(amount(QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 30));
    r.addColumn(fieldColumn(QStringLiteral("Kode"), QStringLiteral("kode1"), 18));
    r.addColumn(fieldColumn(QStringLiteral("Kewajiban dan Modal"), QStringLiteral("nama1")));
    r.addColumn(amount(QStringLiteral("Jumlah"), QStringLiteral("jumlah1"), 30));
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("jumlah"), QStringLiteral("jumlah1")});
    return r;
}

// The names are close but differ in meaning: the placeholder [Modal] in the header is the opening
// capital, while the dataset field modal in the only column is the result of the current year.
Report equityTotalsLayout()
{
    Report r = ledgerFrame(QStringLiteral("LAPORAN PERUBAHAN MODAL"), QStringLiteral("Tahun : [Tahun]"));
    r.addHeaderField(QStringLiteral("Modal Awal"), QStringLiteral("[Modal]"));
    r.addHeaderField(QStringLiteral("Setoran Modal"), QStringLiteral("[ModalSetor]"));
    r.addHeaderField(QStringLiteral("Prive"), QStringLiteral("[Prive]"));
    r.addColumn(amount(QStringLiteral("Laba (Rugi) Tahun Berjalan"), QStringLiteral("modal"), 0));
    return r;
}

Report equityOwnersLayout()
{
    Report r = ledgerFrame(QStringLiteral("LAPORAN PERUBAHAN MODAL PER PEMODAL"), QStringLiteral("Tahun : [Tahun]"));
    r.setPage(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    r.addColumn(fieldColumn(QStringLiteral("Pemodal"), QStringLiteral("namarekening")));
    r.addColumn(fieldColumn(QStringLiteral("%"), QStringLiteral("persentase"), 14, Format::Quantity));
    r.addColumn(amount(QStringLiteral("Modal Awal"), QStringLiteral("modalawal")));
    r.addColumn(amount(QStringLiteral("Laba Bersih"), QStringLiteral("lababersih")));
    r.addColumn(amount(QStringLiteral("Setoran"), QStringLiteral("modalsetor")));
    r.addColumn(amount(QStringLiteral("Prive"), QStringLiteral("prived")));
    r.addColumn(amount(QStringLiteral("Kenaikan"), QStringLiteral("kenaikan")));
    r.addColumn(amount(QStringLiteral("Modal Akhir"), QStringLiteral("modalakhir")));
    // Every amount column is totalled; persentase is left out. A new amount column needs its field
    // added here as well, or its total stays blank.
    r.setTotals(QStringLiteral("Total"), {QStringLiteral("modalawal"), QStringLiteral("lababersih"), QStringLiteral("modalsetor"),
                                          QStringLiteral("prived"), QStringLiteral("kenaikan"), QStringLiteral("modalakhir")});
    return r;
}

// Groups the rows by keterangan and puts the group value into both texts, so a value of "Masuk"
// gives "Kas Masuk" above and "Total Kas Masuk" below. There is no grand total across the groups.
Report cashFlowLayout()
{
    Report r = periodLayout(QStringLiteral("LAPORAN KAS MASUK DAN KELUAR"));
    r.addColumn(fieldColumn(QStringLiteral("Keterangan"), QStringLiteral("nama")));
    r.addColumn(amount(QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 36));
    Group g;
    g.field = QStringLiteral("keterangan");
    g.sort = false;
    g.header = QStringLiteral("Kas [Grup]");
    g.footer = QStringLiteral("Total Kas [Grup]");
    g.sums = {QStringLiteral("jumlah")};
    r.addGroup(g);
    return r;
}

// Indexed from 0, so month m is found at m - 1.
const char *const MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};

// Six month columns on a landscape page. Semester 1 covers months 1 to 6, and any other value
// covers 7 to 12, though the title prints the number as given.
Report semesterLayout(int semester)
{
    Report r(QStringLiteral("LAPORAN LABA RUGI SEMESTER %1").arg(semester));
    r.addPageHeader({QStringLiteral("[NamaPerusahaan]"), QString(), QString()});
    r.addSubtitle(QStringLiteral("Tahun : [Tahun]"));
    r.setPage(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    r.addColumn(fieldColumn(QStringLiteral("Perkiraan"), QStringLiteral("namaakun")));
    QStringList sums;
    // last is fixed once from the starting month: semester 2 starts at m = 7, so last = 12 and the
    // fields are jumlah7 to jumlah12. They keep the calendar month number and do not restart at
    // jumlah1.
    for (int m = semester == 1 ? 1 : 7, last = m + 5; m <= last; ++m) {
        const QString field = QStringLiteral("jumlah%1").arg(m);
        r.addColumn(amount(QString::fromLatin1(MonthNames[m - 1]), field, 28));
        // Collected in the same loop as the columns, so the group footer sums exactly the months
        // that are shown.
        sums << field;
    }
    Group g;
    g.field = QStringLiteral("keterangan");
    g.footer = QStringLiteral("Jumlah [Grup]");
    g.sums = sums;
    g.sort = false;
    r.addGroup(g);
    return r;
}

} // namespace

Report generalLedgerLayout()
{
    Report r = ledgerFrame(QStringLiteral("Buku Besar"));
    r.setPage(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    r.addColumn(fieldColumn(QStringLiteral("No Akun"), QStringLiteral("NomorJV"), 30));
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("Tanggal"), 22, Format::Date));
    r.addColumn(fieldColumn(QStringLiteral("Nama Akun"), QStringLiteral("Keterangan")));
    r.addColumn(amount(QStringLiteral("Debet"), QStringLiteral("Debit")));
    r.addColumn(amount(QStringLiteral("Kredit"), QStringLiteral("Credit")));
    r.addColumn(amount(QStringLiteral("Saldo"), QStringLiteral("Saldo"), 32));
    Group g;
    g.field = QStringLiteral("Akun");
    g.sort = false;
    g.footer = QStringLiteral("Total periode ini");
    // Saldo is not summed in the footer; only the debit and credit movements of each Akun are.
    g.sums = {QStringLiteral("Debit"), QStringLiteral("Credit")};
    r.addGroup(g);
    return r;
}

Report trialBalanceLayout()
{
    Report r = ledgerFrame(QStringLiteral("Neraca Saldo"));
    r.addColumn(fieldColumn(QStringLiteral("No Akun"), QStringLiteral("KodeAkun"), 24));
    r.addColumn(fieldColumn(QStringLiteral("Nama Akun"), QStringLiteral("NamaAkun")));
    r.addColumn(fieldColumn(QStringLiteral("Tipe Akun"), QStringLiteral("AccountTypeName"), 24));
    r.addColumn(amount(QStringLiteral("Debet"), QStringLiteral("Debet"), 30));
    r.addColumn(amount(QStringLiteral("Kredit"), QStringLiteral("Kredit"), 30));
    // The totals row carries an empty label here, unlike the other statements.
    r.setTotals(QString(), {QStringLiteral("Debet"), QStringLiteral("Kredit")});
    return r;
}

// The initializer is positional and must follow the member order of StatementTemplates: equity
// totals, equity owners, income statement, running balance sheet, year-end balance sheet. All
// members are strings, so a swapped pair would compile and bind a layout to the wrong name.
const StatementTemplates &ledgerStatementTemplates()
{
    static const StatementTemplates t{QStringLiteral("fr_GL_PerubahanModal.frf"), QStringLiteral("fr_GL_PerubahanModal_Pemodal.frf"),
                                      QStringLiteral("fr_GL_LabaRugi_PerBulan.frf"),
                                      QStringLiteral("fr_GL_Neraca_PeriodeBerjalan.frf"),
                                      QStringLiteral("fr_GL_Neraca_AkhirPeriode.frf")};
    return t;
}

const StatementTemplates &allocationStatementTemplates()
{
    static const StatementTemplates t{QStringLiteral("frLaporanPerubahanModal.frf"),
                                      QStringLiteral("frLaporanPerubahanModalpemodal.frf"),
                                      QStringLiteral("frLaporanLabaRugiPerBulan.frf"),
                                      QStringLiteral("frLaporanNeracaPeriodeBerjalan.frf"),
                                      QStringLiteral("frLaporanNeracaAkhirPeriode.frf")};
    return t;
}

// Maps 1 to the first template and any other number to the second, the same split semesterLayout
// uses for its months.
QString semesterTemplate(int semester)
{
    return QStringLiteral("fr_GL_LaporanLabaRugiSemester%1.frf").arg(semester == 1 ? 1 : 2);
}

void registerLedgerLayouts()
{
    registerLayout(QString::fromLatin1(ChartPrintTemplate), chartPrintLayout);
    registerLayout(QString::fromLatin1(JournalLinesTemplate), journalLinesLayout);
    registerLayout(QString::fromLatin1(CashFlowTemplate), cashFlowLayout);
    // Taking addresses is fine here because both functions return references to static objects
    // that outlive the loop.
    for (const StatementTemplates *t : {&ledgerStatementTemplates(), &allocationStatementTemplates()}) {
        registerLayout(t->equityTotals, equityTotalsLayout);
        registerLayout(t->equityOwners, equityOwnersLayout);
        registerLayout(t->incomeStatement, incomeStatementLayout);
        // Wrapped in a lambda because balanceSheetLayout needs its subtitle, while the other
        // builders take no argument and are passed directly.
        registerLayout(t->balanceSheetRunning, [] { return balanceSheetLayout(QStringLiteral("Dengan Periode Berjalan")); });
        registerLayout(t->balanceSheetEnd, [] { return balanceSheetLayout(QStringLiteral("Sampai Akhir Periode")); });
    }
    // s is captured by value, since the layout may be built after the loop variable is gone. For s
    // = 2 the second semester template is bound to the layout of months 7 to 12.
    for (int s = 1; s <= 2; ++s)
        registerLayout(semesterTemplate(s), [s] { return semesterLayout(s); });
}

} // namespace analysis
