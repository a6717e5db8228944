// Speed of the sales detail report ("Penjualan Detail") over a month of 30,000 sold lines:
// its rows read, laid out and written to a PDF file, beside the bare query reading the same
// rows and writing the same texts, line after line, with QPdfWriter.
//
//   build-bench/bench_reportrender [lines] [rounds]
//
// Prints the median and the slowest time of each path, then `ratio report-render <x>`: the
// report's median over the bare path's.

#include "bench/benchsupport.h"
#include "reports/core/periodreports.h"
#include "shell/core/reportregistry.h"
#include "shell/ui/reportrenderer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

namespace {

const analysis::Period January{QDate(2024, 1, 1), QDate(2024, 1, 31)};

// 200 items, 100 customers and `lines` sold lines, three to a sale, spread over January
// (every tenth sale unposted, so the filter has work) and as many in February.
void generateSales(TDMInventory &dm, int lines)
{
    const schema::TableNames &t = schema::tableNames();
    QElapsedTimer took;
    took.start();
    // A month of 31 days among 59, nine in ten sales posted, three lines each.
    const int sales = int(double(lines) * 59 / 31 / 0.9 / 3 / 2);
    dm.transaction([&] {
        dm.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                               "INSERT INTO %1 (idbarang, kode, namabarang, jenis, hbeli, hjual) "
                               "SELECT i, 'K' || i, 'Barang nomor ' || i, 'Barang', 1000, 1500 FROM n")
                    .arg(t.Tbl_G5_barang));
        dm.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                               "INSERT INTO %1 (kode, nama, alamat1) SELECT 'P' || i, 'Pelanggan ' || i, 'Jalan ' || i FROM n")
                    .arg(t.Tbl_G4_pembeli_1));
        dm.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "INSERT INTO %1 (idpenjualan, nojual, tgljual, jenisjual, posted, idpembeli, totaljual, "
                               "totaljual2, bulan) SELECT i, 'N' || substr('000000' || i, -6), "
                               "date('2024-01-01', '+' || ((i - 1) % 59) || ' days'), 'Tunai', "
                               "CASE WHEN i % 10 = 0 THEN 0 ELSE 1 END, 1 + i % 100, 4500, 4500, 1 FROM n")
                    .arg(t.Tbl_G8_jual_1),
                {2 * sales});
        dm.exec(QStringLiteral("WITH l(k) AS (VALUES (1), (2), (3)) "
                               "INSERT INTO %1 (idJual, idbarang, no_urut, jml, jumlahtotal, hjual1, discrp, hjual2, laba) "
                               "SELECT j.idpenjualan, 1 + (j.idpenjualan * 3 + k) % 200, k, 1, 1, 1500, 0, 1500, 500 "
                               "FROM %2 j CROSS JOIN l")
                    .arg(t.Tbl_G8_jualdtl_1, t.Tbl_G8_jual_1));
    });
    dm.exec(QStringLiteral("ANALYZE"));
    std::printf("%d sales generated in %.1f s\n", 2 * sales, took.elapsed() / 1000.0);
}

// The same rows read bare and every value written as text onto A4 pages, 60 lines a page.
int bareQueryAndPdf(TDMInventory &dm, const QString &path)
{
    const schema::TableNames &t = schema::tableNames();
    QSqlQuery q(dm.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT j.nojual, j.tgljual, d.jumlahtotal, d.hjual1, d.discrp, d.hjual2, b.kode, b.namabarang, "
                             "p.nama FROM %1 j INNER JOIN %2 d ON j.idpenjualan = d.idJual "
                             "LEFT OUTER JOIN %3 b ON d.idbarang = b.idbarang "
                             "LEFT OUTER JOIN %4 p ON j.idpembeli = p.idpembeli "
                             "WHERE j.tgljual BETWEEN ? AND ? AND j.posted = ? ORDER BY j.nojual, d.no_urut")
                  .arg(t.Tbl_G8_jual_1, t.Tbl_G8_jualdtl_1, t.Tbl_G5_barang, t.Tbl_G4_pembeli_1));
    q.addBindValue(January.from);
    q.addBindValue(January.to);
    q.addBindValue(1);
    q.exec();
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(72);
    QPainter painter(&pdf);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    painter.setFont(font);
    int rows = 0;
    int line = 0;
    while (q.next()) {
        if (line == 60) {
            pdf.newPage();
            line = 0;
        }
        const double y = 40 + line * 12;
        const int widths[] = {70, 60, 40, 60, 50, 60, 50, 140};
        double x = 30;
        for (int c = 0; c < 8; ++c) {
            painter.drawText(QPointF(x, y), q.value(c).toString());
            x += widths[c];
        }
        ++line;
        ++rows;
    }
    return rows;
}

void reportToPdf(TDMInventory &dm, const QString &path)
{
    analysis::PeriodReportOptions o;
    o.period = January;
    reports::Report r = reports::layout(analysis::periodReportTemplate(analysis::PeriodReport::SalesDetail, o));
    r.setData(analysis::periodReportRows(dm, analysis::PeriodReport::SalesDetail, o));
    r.setVariable(QStringLiteral("total"), QVariant::fromValue(analysis::postedSalesTotal(dm, January)));
    reports::writePdf(reports::prepare(r), path);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 30000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    bench::Database database;
    TDMInventory &dm = database.dm();
    analysis::registerPeriodLayouts();
    generateSales(dm, lines);
    QTemporaryDir out;
    const QString barePdf = out.filePath(QStringLiteral("bare.pdf"));
    const QString reportPdf = out.filePath(QStringLiteral("report.pdf"));
    std::printf("%d posted lines in January; median of %d runs\n\n", bareQueryAndPdf(dm, barePdf), rounds);

    const auto [report, bare] = bench::measureInTurns(
        rounds, [&](int) { reportToPdf(dm, reportPdf); }, [&](int) { bareQueryAndPdf(dm, barePdf); });
    bench::report("bare query and the same texts with QPdfWriter", bare);
    bench::report("Penjualan Detail to PDF", report);
    std::printf("\nratio report-render %.2f\n", bare.medianUs > 0 ? report.medianUs / bare.medianUs : 0);
    std::printf("report-render seconds %.2f\n", report.medianUs / 1e6);
    return 0;
}
