// Speed of the sales detail report ("Penjualan Detail") over a month of 30,000 sold lines:
// its rows read, laid out and written to a PDF file, beside the bare query reading the same
// rows and the same texts written at their places with QPdfWriter.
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

// The same rows read bare, and the report's texts (laid out once beforehand) written at their
// places with QPdfWriter.
int bareQueryAndPdf(TDMInventory &dm, const QString &path, const reports::PreparedReport &texts)
{
    const schema::TableNames &t = schema::tableNames();
    QSqlQuery q(dm.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT j.idpenjualan, j.nojual, j.tgljual, j.jenisjual, j.totaljual2, j.idpembeli, d.idbarang, "
                             "d.jml, d.jumlahtotal, d.satuan_var, d.hjual1, d.discrp, d.hjual2, d.laba, b.kode, "
                             "b.namabarang, p.kode, p.nama, p.alamat1 FROM %1 j INNER JOIN %2 d ON j.idpenjualan = d.idJual "
                             "LEFT OUTER JOIN %3 b ON d.idbarang = b.idbarang "
                             "LEFT OUTER JOIN %4 p ON j.idpembeli = p.idpembeli "
                             "WHERE j.tgljual BETWEEN ? AND ? AND j.posted = ? ORDER BY j.nojual, d.no_urut")
                  .arg(t.Tbl_G8_jual_1, t.Tbl_G8_jualdtl_1, t.Tbl_G5_barang, t.Tbl_G4_pembeli_1));
    q.addBindValue(January.from);
    q.addBindValue(January.to);
    q.addBindValue(1);
    schema::countSent(q.driver(), schema::Sent::Run);
    q.exec();
    const int rows = bench::readRows(q, 19);

    QPdfWriter pdf(path);
    pdf.setPageLayout(texts.pageLayout());
    QPainter painter(&pdf);
    const double scale = pdf.logicalDpiX() / 72.0;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    for (int p = 0; p < texts.pageCount(); ++p) {
        if (p > 0)
            pdf.newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.setFont(font);
        for (const reports::PageItem &item : texts.pages.at(p).items) {
            if (item.kind == reports::PageItem::Text)
                painter.drawText(item.rect, item.align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, item.text);
        }
        painter.restore();
    }
    return rows;
}

// The report as the program makes it: watched by `watcher` (nullptr: unwatched).
void reportToPdf(TDMInventory &dm, const QString &path, core::Progress *watcher)
{
    analysis::PeriodReportOptions o;
    o.period = January;
    reports::Report r = reports::layout(analysis::periodReportTemplate(analysis::PeriodReport::SalesDetail, o));
    r.setData(analysis::periodReportRows(dm, analysis::PeriodReport::SalesDetail, o));
    r.setVariable(QStringLiteral("total"), QVariant::fromValue(analysis::postedSalesTotal(dm, January)));
    reports::writePdf(reports::prepare(r, watcher), path, watcher);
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
    analysis::PeriodReportOptions o;
    o.period = January;
    reports::Report layout = reports::layout(analysis::periodReportTemplate(analysis::PeriodReport::SalesDetail, o));
    layout.setData(analysis::periodReportRows(dm, analysis::PeriodReport::SalesDetail, o));
    const reports::PreparedReport texts = reports::prepare(layout);
    std::printf("%d posted lines in January on %d pages; median of %d runs\n\n", bareQueryAndPdf(dm, barePdf, texts),
                texts.pageCount(), rounds);

    bench::Watcher watcher;
    // Watched, bare and unwatched in turns, so that a drift of the machine's speed weighs alike.
    const std::vector<bench::Timing> t = bench::measureAllInTurns(
        rounds, {[&](int) { reportToPdf(dm, reportPdf, &watcher); }, [&](int) { bareQueryAndPdf(dm, barePdf, texts); },
                 [&](int) { reportToPdf(dm, reportPdf, nullptr); }});
    const bench::Timing &report = t[0];
    const bench::Timing &bare = t[1];
    const bench::Timing &unwatched = t[2];
    bench::report("bare query and the same texts with QPdfWriter", bare);
    bench::report("Penjualan Detail to PDF", report);
    bench::report("the same, unwatched", unwatched);
    std::printf("(watched: %lld reports; watched / unwatched %.3f)\n", watcher.reports,
                unwatched.medianUs > 0 ? report.medianUs / unwatched.medianUs : 0);
    std::printf("\nratio report-render %.2f\n", bare.medianUs > 0 ? report.medianUs / bare.medianUs : 0);
    bench::reportSent("report-render", "", bench::sentBy([&] { reportToPdf(dm, reportPdf, nullptr); }),
                      bench::sentBy([&] { bareQueryAndPdf(dm, barePdf, texts); }));
    std::printf("report-render seconds %.2f\n", report.medianUs / 1e6);
    return 0;
}
