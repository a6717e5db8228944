// One printed page per family of analysis reports, compared with its golden text: the period
// reports (the sales detail), the sales per person (per employee), the purchases per supplier
// and the profit per item (per category).

#include "reports/core/partyreports.h"
#include "reports/core/periodreports.h"
#include "reports/core/profitreports.h"
#include "reports/core/reportlayouts.h"
#include "shell/core/reportregistry.h"
#include "shell/ui/reportrenderer.h"
#include "tests/reports/reportfixtures.h"
#include "tests/support/golden.h"
#include "tests/support/testenv.h"

#include <QTest>

using namespace analysis;

namespace {

// The same bounds select the rows and fill the printed tgl1 and tgl2, so the dates on a page and
// its content describe one month.
const Period January{reportfixture::January1, reportfixture::January31};

// The steps run in a fixed order: the layout is found by its template name, receives the rows,
// then the three shared variables and the caller's own. Preparing comes last because it turns the
// report into pages from what has been set so far.
QByteArray printed(const QString &templateName, reports::ReportData rows, const QVariantHash &variables)
{
    reports::Report r = reports::layout(templateName);
    r.setData(std::move(rows));
    r.setVariable(QStringLiteral("NamaPerusahaan"), QStringLiteral("Toko Maju"));
    r.setVariable(QStringLiteral("tgl1"), January.from);
    r.setVariable(QStringLiteral("tgl2"), January.to);
    for (auto it = variables.begin(); it != variables.end(); ++it)
        r.setVariable(it.key(), it.value());
    const reports::PreparedReport prepared = reports::prepare(r);
    QString text;
    // Each page is closed by a "--" line, so a moved page break changes the text too: two pages
    // give the first text, "--", the second text, "--".
    for (int p = 0; p < prepared.pageCount(); ++p)
        text += prepared.pageText(p) + QStringLiteral("\n--\n");
    return text.toUtf8();
}

} // namespace

class TestReportPrints : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this once before the data rows. printed() looks its layouts up by name and
    // depends on this registration.
    void initTestCase() { registerAnalysisLayouts(); }

    // The value of a row is both the branch selector in prints() and the name of its golden file.
    void prints_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("period reports") << "penjualan-detail.txt";
        QTest::newRow("sales per person") << "penjualan-perkaryawan.txt";
        QTest::newRow("purchases per supplier or category") << "pembelian-persupplier.txt";
        QTest::newRow("profit per item") << "labarugi-perkategori.txt";
    }
    void prints()
    {
        QFETCH(QString, family);
        TestEnv env;
        reportfixture::load(env.dm());
        QByteArray text;
        if (family == QLatin1String("penjualan-detail.txt")) {
            PeriodReportOptions o;
            o.period = January;
            // Template and rows are asked for with the same report and options, since the layout
            // has to fit the fields of the rows it is given.
            text = printed(periodReportTemplate(PeriodReport::SalesDetail, o),
                           periodReportRows(env.dm(), PeriodReport::SalesDetail, o),
                           {{QStringLiteral("total"), QVariant::fromValue(postedSalesTotal(env.dm(), January))}});
        } else if (family == QLatin1String("penjualan-perkaryawan.txt")) {
            text = printed(personReports().templateName(PersonReport::Employee),
                           personReportRows(env.dm(), PersonReport::Employee, January, std::nullopt),
                           {{QStringLiteral("A"), QStringLiteral("5")}});
        } else if (family == QLatin1String("pembelian-persupplier.txt")) {
            text = printed(purchaseReports().templateName(PurchaseReport::Supplier),
                           purchaseReportRows(env.dm(), PurchaseReport::Supplier, January, std::nullopt),
                           {{QStringLiteral("HUTANG"), QStringLiteral("HUTANG (Kredit)")}});
        } else {
            // This branch takes whatever family the tests above did not match, so a new data row
            // needs a branch of its own or it prints the profit per category.
            text = printed(itemProfitReports().templateName(ItemProfitReport::Category),
                           itemProfitRows(env.dm(), ItemProfitReport::Category, January, std::nullopt), {});
        }
        golden::compare(text, QStringLiteral("tests/reports/golden"), family);
    }
};

// The Q_OBJECT class is defined in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestReportPrints)
#include "tst_reportprints.moc"
