/*
 * Checks the report engine from its data to the paper. A Report describes columns, groups, totals
 * and variables; prepare() lays it out as a PreparedReport, whose pages hold placed items; that is
 * then written as a PDF, saved and loaded, or printed. The tests read the result either from the
 * prepared items or from the text taken back out of the PDF. Most build on numberedList(), whose
 * rows have three cells each, so a count of row cells divided by 3 is a count of rows. Layouts
 * registered under a template name and the errors thrown as ReportError are tested as well.
 */
#include "shell/core/money.h"
#include "shell/core/progress.h"
#include "shell/core/report.h"
#include "shell/core/reportregistry.h"
#include "shell/ui/reportrenderer.h"
#include "tests/support/testenv.h"

#include "tests/shell/reporttesting.h"

#include <QProcess>
#include <QSortFilterProxyModel>
#include <QSqlQueryModel>
#include <QTest>

using namespace reports;
using namespace reporttesting;

namespace {

// Sales lines of two regions and three towns, deliberately out of order.
ReportData salesData()
{
    // The values of each row below follow this order.
    const QStringList fields{QStringLiteral("wilayah"), QStringLiteral("kota"), QStringLiteral("barang"),
                             QStringLiteral("qty"), QStringLiteral("jumlah"), QStringLiteral("tanggal")};
    // The two Bandung rows stand on either side of Bogor, so grouping without sorting first would
    // print that town twice. The amount 250000.5 lies exactly between two whole rupiah and tests
    // the rounding.
    QList<QVariantList> rows{
        {"Timur", "Surabaya", "Gula Pasir 1 kg", 4.5, 1000000.0, QDate(2024, 3, 2)},
        {"Barat", "Bandung", "Beras Pandan 5 kg", 2, 1234567.0, QDate(2024, 3, 1)},
        {"Barat", "Bogor", "Minyak Goreng 2 L", 10, 250000.5, QDate(2024, 3, 3)},
        {"Barat", "Bandung", "Kopi Bubuk", 1.25, 1234567.0, QDate(2024, 3, 4)},
        {"Timur", "Malang", "Teh Celup", 3, 99000.0, QDate(2024, 3, 5)},
    };
    return ReportData(fields, rows);
}

// Its texts draw on three sources: [NamaToko] comes from the shop profile, [Periode] is set on the
// report, and [Kasir] is found by the resolver.
Report salesReport()
{
    Report r(QStringLiteral("LAPORAN PENJUALAN"));
    r.addShopPageHeader();
    r.addSubtitle(QStringLiteral("[NamaToko]"));
    r.addHeaderField(QStringLiteral("Periode"), QStringLiteral("[Periode]"));
    r.addHeaderField(QStringLiteral("Kasir"), QStringLiteral("[Kasir]"));
    r.addColumn(rowNumberColumn());
    r.addColumn(fieldColumn(QStringLiteral("Tanggal"), QStringLiteral("tanggal"), 25, Format::Date));
    r.addColumn(fieldColumn(QStringLiteral("Barang"), QStringLiteral("barang"), 0));
    r.addColumn(fieldColumn(QStringLiteral("Qty"), QStringLiteral("qty"), 20, Format::Quantity));
    r.addColumn(fieldColumn(QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 35, Format::Money));
    // Groups are added from the outermost inwards: region first, then the towns within it. This
    // order also decides how the rows are sorted.
    Group region;
    region.field = QStringLiteral("wilayah");
    region.header = QStringLiteral("Wilayah [Grup]");
    // In a footer [Grup] is the group's value and [JumlahBaris] the number of its rows, so Barat
    // prints "(3 baris)".
    region.footer = QStringLiteral("Total Wilayah [Grup] ([JumlahBaris] baris)");
    region.sums = {QStringLiteral("qty"), QStringLiteral("jumlah")};
    r.addGroup(region);
    Group town;
    town.field = QStringLiteral("kota");
    town.header = QStringLiteral("Kota [Grup]");
    town.footer = QStringLiteral("Sub Total [Grup]");
    // The town sums only the amount, so its sub-total line shows no quantity, unlike those of the
    // region and the grand total.
    town.sums = {QStringLiteral("jumlah")};
    r.addGroup(town);
    r.setTotals(QStringLiteral("Grand Total"), {QStringLiteral("qty"), QStringLiteral("jumlah")});
    r.setData(salesData());
    r.setVariable(QStringLiteral("Periode"), QStringLiteral("01-03-2024 s/d 05-03-2024"));
    // An invalid QVariant means that the name is not known here, and the text then keeps its
    // brackets. The name is compared in any case, as names set with setVariable() are.
    r.setVariableResolver([](const QString &name) {
        return name.compare(QStringLiteral("kasir"), Qt::CaseInsensitive) == 0 ? QVariant(QStringLiteral("ADMIN")) : QVariant();
    });
    return r;
}

// A plain numbered list of `rows` rows, optionally in groups of the given sizes.
Report numberedList(int rows, const QList<int> &groupSizes = {})
{
    QList<QVariantList> data;
    int group = 0;
    // Without group sizes value() falls back to the number of rows, so the list is one run.
    int left = groupSizes.value(0, rows);
    for (int i = 1; i <= rows; ++i) {
        // Goes on to the next group when the current one is full. Sizes {100, 120, 80} give rows 1
        // to 100, 101 to 220 and 221 to 300. Rows beyond the sum of the sizes stay in the last
        // group. A size must be at least 1: a later size of 0 would take left to -1, and it would
        // not meet 0 again.
        if (left == 0 && group + 1 < groupSizes.size())
            left = groupSizes.at(++group);
        --left;
        // The group number has two digits so that sorting by text keeps the order of the numbers:
        // "Grup 02" comes before "Grup 10".
        data.append({QStringLiteral("Grup %1").arg(group + 1, 2, 10, QLatin1Char('0')), QStringLiteral("Baris %1").arg(i), i * 1000});
    }
    Report r(QStringLiteral("Daftar Panjang"));
    // Tests count on these three cells per row, with the number first. Another column here would
    // break their division by 3.
    r.addColumn(rowNumberColumn());
    r.addColumn(fieldColumn(QStringLiteral("Keterangan"), QStringLiteral("ket"), 0));
    r.addColumn(fieldColumn(QStringLiteral("Nilai"), QStringLiteral("nilai"), 30, Format::Money));
    if (!groupSizes.isEmpty()) {
        // The header is left at its default, which still prints: groupHeaderNeverLastOnPage()
        // counts one header for each group.
        Group g;
        g.field = QStringLiteral("grup");
        g.footer = QStringLiteral("Jumlah [Grup]");
        g.sums = {QStringLiteral("nilai")};
        r.addGroup(g);
    }
    r.setData(ReportData({QStringLiteral("grup"), QStringLiteral("ket"), QStringLiteral("nilai")}, data));
    return r;
}

// Everything on a page between the page header and the page footer, top to bottom.
QList<PageItem> bodyItems(const PreparedReport &r, int page)
{
    // Rules and other items that are not text are left out, so the last entry is the lowest text
    // of the body even when a line is drawn below it.
    QList<PageItem> items;
    for (const PageItem &i : r.pages.at(page).items) {
        if (i.kind == PageItem::Text && i.role != ItemRole::PageHeader && i.role != ItemRole::PageFooter)
            items << i;
    }
    // A stable sort keeps the cells of one row, which share their top edge, in the order in which
    // they were laid out.
    std::stable_sort(items.begin(), items.end(), [](const PageItem &a, const PageItem &b) { return a.rect.top() < b.rect.top(); });
    return items;
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formats_data()
    {
        QTest::addColumn<QVariant>("value");
        // The format travels as an int and is cast back in formats().
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("money") << QVariant(1234567.0) << int(Format::Money) << 0 << "1.234.567";
        // Halves go to the even neighbour: 2,5 prints 2, where ordinary rounding would give 3.
        QTest::newRow("money rounds half to even") << QVariant(2.5) << int(Format::Money) << 0 << "2";
        QTest::newRow("money decimals") << QVariant(1234.5) << int(Format::Money) << 2 << "1.234,50";
        QTest::newRow("money value") << QVariant::fromValue(Money::fromRupiah(-75000)) << int(Format::Money) << 0 << "-75.000";
        QTest::newRow("money text") << QVariant(QStringLiteral("1500000")) << int(Format::Money) << 0 << "1.500.000";
        QTest::newRow("integer") << QVariant(1234567) << int(Format::Integer) << 0 << "1.234.567";
        QTest::newRow("quantity whole") << QVariant(12.0) << int(Format::Quantity) << 0 << "12";
        QTest::newRow("quantity fraction") << QVariant(1234.25) << int(Format::Quantity) << 0 << "1.234,25";
        // The sum is 0.30000000000000004 as a double; a quantity must not show that tail.
        QTest::newRow("quantity float noise") << QVariant(0.1 + 0.2) << int(Format::Quantity) << 0 << "0,3";
        QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << int(Format::Date) << 0 << "05-03-2024";
        // A date may also arrive as the ISO text in which it is stored, and it prints like a
        // QDate.
        QTest::newRow("stored date text") << QVariant(QStringLiteral("2024-12-31")) << int(Format::Date) << 0 << "31-12-2024";
        // No value is not zero: a missing amount leaves its cell blank.
        QTest::newRow("null money prints empty") << QVariant() << int(Format::Money) << 0 << "";
        QTest::newRow("empty text") << QVariant(QString()) << int(Format::Text) << 0 << "";
        QTest::newRow("text") << QVariant(QStringLiteral("Jl. Mawar 3")) << int(Format::Text) << 0 << "Jl. Mawar 3";
    }

    void formats()
    {
        QFETCH(QVariant, value);
        QFETCH(int, format);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(formatValue(value, Format(format), decimals), expected);
    }

    // Names are found in any case, and a value prints by its type: a date as day, month and year,
    // Money with its thousands grouped. A name that neither setVariable() nor the resolver knows
    // stays in the text with its brackets.
    void variables()
    {
        Report r;
        r.setVariable(QStringLiteral("NamaToko"), QStringLiteral("Toko Sumber Rejeki"));
        r.setVariable(QStringLiteral("tgl1"), QDate(2024, 3, 1));
        r.setVariable(QStringLiteral("Total"), QVariant::fromValue(Money::fromRupiah(1500000)));
        r.setVariableResolver([](const QString &name) { return name == QLatin1String("A") ? QVariant(QStringLiteral("0")) : QVariant(); });
        // Looks into the report at each call, so variables set further down are found as well.
        const auto lookup = [&](const QString &name) { return r.variable(name); };
        QCOMPARE(substitute(QStringLiteral("[namatoko] - [TGL1] - [Total] - [A] - [Tidak Ada]"), lookup),
                 QStringLiteral("Toko Sumber Rejeki - 01-03-2024 - 1.500.000 - 0 - [Tidak Ada]"));
        // A variable set to nothing prints nothing rather than its name.
        r.setVariable(QStringLiteral("kosong"), QVariant());
        QCOMPARE(substitute(QStringLiteral("<[kosong]>"), lookup), QStringLiteral("<>"));
        // A year is its four digits; another whole number of the same size is grouped.
        r.setVariable(QStringLiteral("Tahun"), 2024);
        // Both variables hold the int 2024, so the name alone makes the difference between 2024
        // and 2.024.
        r.setVariable(QStringLiteral("Jumlah"), 2024);
        QCOMPARE(substitute(QStringLiteral("Tahun : [Tahun], [Jumlah]"), lookup), QStringLiteral("Tahun : 2024, 2.024"));
    }

    void twoGroupsRenderToPdf()
    {
        // The expected print date is a fixed 05-03-2024, so the environment has to supply today's
        // date instead of the machine's clock.
        TestEnv env;
        // An UPDATE adds no row: the profile must already be in the test database.
        env.dm().exec(QStringLiteral("UPDATE %1 SET namatoko = ?, alamat = ?, notelp = ?").arg(env.dm().names().Tbl_G1_x),
                      {QStringLiteral("Toko Sumber Rejeki"), QStringLiteral("Jl. Pahlawan 12 Semarang"), QStringLiteral("024-765432")});
        const PreparedReport prepared = prepare(salesReport());
        QCOMPARE(prepared.pageCount(), 1);
        const QString pdf = env.root() + QStringLiteral("/penjualan.pdf");
        writePdf(prepared, pdf);
        const QString text = pdfText(pdf);
        const QStringList lines = squeezedLines(text);

        QVERIFY2(lineIndex(lines, QStringLiteral("LAPORAN PENJUALAN")) >= 0, qPrintable(text));
        // Page header and header fields from the shop profile and the caller's variables.
        QVERIFY2(lineIndex(lines, QStringLiteral("Toko Sumber Rejeki Tanggal Cetak: 05-03-2024")) >= 0, qPrintable(text));
        QVERIFY(lineIndex(lines, QStringLiteral("Jl. Pahlawan 12 Semarang")) >= 0);
        QVERIFY(lineIndex(lines, QStringLiteral("024-765432")) >= 0);
        QVERIFY2(lineIndex(lines, QStringLiteral("Periode : 01-03-2024 s/d 05-03-2024")) >= 0, qPrintable(text));
        QVERIFY(lineIndex(lines, QStringLiteral("Kasir : ADMIN")) >= 0);
        // A name that was not resolved would stay in its brackets, so one search for "[" covers
        // the placeholders of the whole page.
        QCOMPARE(lineIndex(lines, QStringLiteral("[")), -1);
        QVERIFY(lineIndex(lines, QStringLiteral("No Tanggal Barang Qty Jumlah")) >= 0);

        // Rows come grouped (sorted by region, then town) with their sub-totals in order.
        const QStringList expected{
            QStringLiteral("Wilayah Barat"),
            QStringLiteral("Kota Bandung"),
            QStringLiteral("1 01-03-2024 Beras Pandan 5 kg 2 1.234.567"),
            QStringLiteral("2 04-03-2024 Kopi Bubuk 1,25 1.234.567"),
            QStringLiteral("Sub Total Bandung 2.469.134"),
            QStringLiteral("Kota Bogor"),
            QStringLiteral("3 03-03-2024 Minyak Goreng 2 L 10 250.000"),
            QStringLiteral("Sub Total Bogor 250.000"),
            QStringLiteral("Total Wilayah Barat (3 baris) 13,25 2.719.134"),
            QStringLiteral("Wilayah Timur"),
            QStringLiteral("Kota Malang"),
            QStringLiteral("4 05-03-2024 Teh Celup 3 99.000"),
            QStringLiteral("Sub Total Malang 99.000"),
            QStringLiteral("Kota Surabaya"),
            QStringLiteral("5 02-03-2024 Gula Pasir 1 kg 4,5 1.000.000"),
            QStringLiteral("Sub Total Surabaya 1.000.000"),
            QStringLiteral("Total Wilayah Timur (2 baris) 7,5 1.099.000"),
            QStringLiteral("Grand Total 20,75 3.818.134"),
            QStringLiteral("Halaman 1 dari 1"),
        };
        // The rows are numbered 1 to 5 straight through the groups. Barat adds up to 2 x 1.234.567
        // + 250.000,5 = 2.719.134,5, which prints as 2.719.134 by rounding the half to even, and
        // its quantities to 2 + 1,25 + 10 = 13,25. With Timur's 1.099.000 and 7,5 the grand total
        // is 3.818.134 and 20,75.
        const QString missing = missingInOrder(lines, expected);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void longReportPages()
    {
        TestEnv env;
        const PreparedReport prepared = prepare(numberedList(300));
        const int pages = prepared.pageCount();
        // Fewer pages would leave too few breaks for the checks below to mean much.
        QVERIFY(pages > 3);
        const QString pdf = env.root() + QStringLiteral("/panjang.pdf");
        writePdf(prepared, pdf);
        QCOMPARE(pdfPageCount(pdf), pages);

        // The extracted text parts its pages with form feeds, so piece p is page p. Whatever
        // follows the last form feed is not looked at.
        const QStringList pdfPagesText = pdfText(pdf).split(QLatin1Char('\f'));
        QStringList numbers;
        for (int p = 0; p < pages; ++p) {
            const QStringList lines = squeezedLines(pdfPagesText.at(p));
            QVERIFY2(lineIndex(lines, QStringLiteral("Halaman %1 dari %2").arg(p + 1).arg(pages)) >= 0, qPrintable(pdfPagesText.at(p)));
            // The column titles head every page, the report title only the first.
            QVERIFY(lineIndex(lines, QStringLiteral("No Keterangan Nilai")) >= 0);
            QCOMPARE(lineIndex(lines, QStringLiteral("Daftar Panjang")) >= 0, p == 0);
            // The cells come row by row, so each third one, from the first, is a row number. This
            // holds as long as no cell wraps into several items.
            const QStringList cells = prepared.texts(p, ItemRole::Row);
            for (int i = 0; i < cells.size(); i += 3)
                numbers << cells.at(i);
            // No page break leaves a page nearly empty.
            if (p + 1 < pages)
                QVERIFY(cells.size() / 3 > 40);
        }
        QStringList expected;
        for (int i = 1; i <= 300; ++i)
            expected << Money::fromRupiah(i).toDisplay();
        // The numbers of all pages put together must run from 1 to 300, which shows that no row is
        // lost, doubled or moved at a page break.
        QCOMPARE(numbers, expected);
    }

    // Watched, the layout counts the rows and the PDF the pages, and both give what they give
    // unwatched; stopped, the layout ends and the PDF written so far is removed.
    void watchedAndStoppedRendering()
    {
        TestEnv env;
        // The groups add headers and footers to the layout, yet the stage must count 300, the data
        // rows alone.
        const Report report = numberedList(300, {100, 120, 80});
        const PreparedReport unwatched = prepare(report);
        // One reporter serves both steps; prepare() and writePdf() each announce a stage of their
        // own on it, hence the two stages below.
        std::unique_ptr<core::Progress> progress = env.progress.reporter(QStringLiteral("Daftar Panjang"));
        const PreparedReport watched = prepare(report, progress.get());
        QCOMPARE(watched.pageCount(), unwatched.pageCount());
        for (int p = 0; p < watched.pageCount(); ++p)
            QCOMPARE(watched.pages.at(p).items, unwatched.pages.at(p).items);
        const QString pdf = env.root() + QStringLiteral("/diawasi.pdf");
        writePdf(watched, pdf, progress.get());
        QCOMPARE(pdfPageCount(pdf), watched.pageCount());
        QCOMPARE(env.progress.stages.size(), 2);
        QCOMPARE(env.progress.stages.at(0).text, QStringLiteral("Menyusun halaman laporan"));
        QCOMPARE(env.progress.stages.at(0).total, qint64(300));
        QCOMPARE(env.progress.stages.at(0).unit, QStringLiteral("baris"));
        QCOMPARE(env.progress.stages.at(0).counts.last(), qint64(300));
        QCOMPARE(env.progress.stages.at(1).text, QStringLiteral("Mencetak halaman"));
        QCOMPARE(env.progress.stages.at(1).total, qint64(watched.pageCount()));
        QCOMPARE(env.progress.stages.at(1).counts.last(), qint64(watched.pageCount()));

        env.progress.clear();
        // The beginning of the stage's text is enough to name the stage that is to be stopped.
        env.progress.stopIn(QStringLiteral("Menyusun halaman"), 100);
        progress = env.progress.reporter();
        QVERIFY_THROWS_EXCEPTION(core::Cancelled, prepare(report, progress.get()));

        env.progress.clear();
        // Stopping at the second page means that output has begun, so there is something to clean
        // up. The layout made earlier is used again, and only the PDF stage runs here.
        env.progress.stopIn(QStringLiteral("Mencetak halaman"), 2);
        progress = env.progress.reporter();
        const QString stopped = env.root() + QStringLiteral("/berhenti.pdf");
        QVERIFY_THROWS_EXCEPTION(core::Cancelled, writePdf(watched, stopped, progress.get()));
        QVERIFY(env.progress.stopGranted);
        // Nobody should take half a report for a whole one, so the file must be gone after the
        // exception.
        QVERIFY(!QFile::exists(stopped));
    }

    void pageBreakBoundary()
    {
        TestEnv env;
        // The number of rows on a full first page is measured, not written down, because it
        // depends on the fonts of the machine. The list must be longer than a page, or this would
        // merely count its rows.
        const int firstPage = int(prepare(numberedList(200)).texts(0, ItemRole::Row).size() / 3);
        QVERIFY(firstPage > 0);
        // Exactly a page full must not open a second, empty page. The list has no totals, so
        // nothing follows its last row.
        QCOMPARE(prepare(numberedList(firstPage)).pageCount(), 1);
        const PreparedReport more = prepare(numberedList(firstPage + 1));
        QCOMPARE(more.pageCount(), 2);
        // The one row too many is the first on the new page and keeps its running number.
        QCOMPARE(more.texts(1, ItemRole::Row).first(), Money::fromRupiah(firstPage + 1).toDisplay());
    }

    void groupHeaderNeverLastOnPage()
    {
        TestEnv env;
        // Measured as in pageBreakBoundary(); here it only says how far the loop has to go.
        const int firstPage = int(prepare(numberedList(200)).texts(0, ItemRole::Row).size() / 3);
        // Move the second group's header down the first page a row at a time, past the bottom.
        for (int before = 1; before <= firstPage + 2; ++before) {
            // With before = 3, rows 1 to 3 are the first group and rows 4 to 8 the second. The
            // second header thus comes after `before` rows and the first group's footer.
            Report r = numberedList(before + 5, {before, 5});
            const PreparedReport prepared = prepare(r);
            int headers = 0;
            for (int p = 0; p < prepared.pageCount(); ++p) {
                const QList<PageItem> body = bodyItems(prepared, p);
                QVERIFY(!body.isEmpty());
                // A header at the bottom would stand apart from its rows, so it has to move to the
                // next page together with the first of them.
                QVERIFY2(body.last().role != ItemRole::GroupHeader,
                         qPrintable(QStringLiteral("%1 rows before: page %2 ends with %3").arg(before).arg(p + 1).arg(body.last().text)));
                headers += int(prepared.texts(p, ItemRole::GroupHeader).size());
            }
            // Two groups give two headers over all pages: moving one must neither lose it nor
            // print it twice, and a group that runs on does not repeat its header.
            QCOMPARE(headers, 2);
        }
    }

    void rollPaper()
    {
        TestEnv env;
        Report r = numberedList(40);
        // On a roll only the width, 58 mm, is given. The height follows from the content, so 40
        // rows make one long page instead of several.
        r.setRoll(58);
        r.setMargins(QMarginsF(2, 2, 2, 2));
        r.setFontSize(7);
        // Takes away the page footer with its page numbers, which a single strip has no use for.
        r.setPageFooter({});
        r.setTotals(QStringLiteral("Total"), {QStringLiteral("nilai")});
        const PreparedReport prepared = prepare(r);
        QCOMPARE(prepared.pageCount(), 1);
        const QSizeF mm = prepared.pageSize.size(QPageSize::Millimeter);
        // The size is converted back to millimetres, so the width is compared after rounding.
        QCOMPARE(qRound(mm.width()), 58);
        QVERIFY(mm.height() > 100);
        // Item rectangles are in points, so the edges of the paper must be taken in points too,
        // not in the millimetres used above.
        const double right = prepared.pageSizePoints().width();
        const double bottom = prepared.pageSizePoints().height();
        for (const PageItem &i : prepared.pages.first().items) {
            QVERIFY2(i.rect.right() <= right, qPrintable(i.text));
            QVERIFY2(i.rect.bottom() <= bottom, qPrintable(i.text));
        }
        // The values run from 1.000 to 40.000, which adds up to 1.000 x 820 = 820.000. The caption
        // comes first among the total's texts and the sum last.
        QCOMPARE(prepared.texts(0, ItemRole::Total).last(), QStringLiteral("820.000"));
        const QString pdf = env.root() + QStringLiteral("/struk.pdf");
        writePdf(prepared, pdf);
        QCOMPARE(pdfPageCount(pdf), 1);
        QVERIFY(pdfText(pdf).contains(QStringLiteral("820.000")));
    }

    void longTextsWrapOrAreCut()
    {
        TestEnv env;
        const QString address = QStringLiteral("Jalan Raya Pahlawan Nomor 123 Kelurahan Sukamaju Kecamatan Banyumanik");
        Report r(QStringLiteral("Alamat"));
        r.addColumn(fieldColumn(QStringLiteral("Kode"), QStringLiteral("kode"), 15));
        Column wrapped = fieldColumn(QStringLiteral("Alamat"), QStringLiteral("alamat"), 40);
        wrapped.wrap = true;
        r.addColumn(wrapped);
        // The same field a second time but without wrap, so that one row shows both ways of
        // treating a text that is too long.
        r.addColumn(fieldColumn(QStringLiteral("Potong"), QStringLiteral("alamat"), 40));
        r.setData(ReportData({QStringLiteral("kode"), QStringLiteral("alamat")}, {{QStringLiteral("C-0001-PANJANG-SEKALI"), address}}));
        const QStringList cells = prepare(r).texts(0, ItemRole::Row);
        // Code cut to its column, address over several lines, its copy cut with an ellipsis.
        QVERIFY(cells.first().endsWith(QChar(0x2026)));
        // The first cell is the code and the last the cut copy. What lies between are the lines of
        // the wrapped address, each an item of its own.
        const QStringList addressLines = cells.mid(1, cells.size() - 2);
        QVERIFY(addressLines.size() >= 3);
        // Joined with single blanks the lines give the address again, so it was broken at blanks
        // and lost no word.
        QCOMPARE(addressLines.join(QLatin1Char(' ')), address);
        QVERIFY(cells.last().endsWith(QChar(0x2026)));
        // Without its ellipsis the cut text must be a true beginning of the address.
        QVERIFY(address.startsWith(cells.last().chopped(1)));
    }

    // Amounts far beyond a column's designed width (a month of a busy shop, and the largest the
    // money type holds) print whole in their rows, group sums and totals, in a smaller font
    // where they must, in the prepared pages and in the PDF.
    void figuresAreNeverCut_data()
    {
        QTest::addColumn<qint64>("rupiah");
        QTest::newRow("a month of sales") << qint64(1901153760);
        // The largest amount is held in units; divided by the scale it gives the whole rupiah that
        // fromRupiah() expects.
        QTest::newRow("the largest amount") << Money::MaxUnits / Money::Scale;
    }
    void figuresAreNeverCut()
    {
        QFETCH(qint64, rupiah);
        TestEnv env;
        Report r(QStringLiteral("Neraca Saldo"));
        r.addColumn(fieldColumn(QStringLiteral("Perkiraan"), QStringLiteral("nama"), 0));
        r.addColumn(fieldColumn(QStringLiteral("Debet"), QStringLiteral("debet"), 18, Format::Money));
        Group g;
        g.field = QStringLiteral("grup");
        g.footer = QStringLiteral("Jumlah");
        g.sums = {QStringLiteral("debet")};
        r.addGroup(g);
        // With a single row the group's sum and the total equal the amount, so one text is looked
        // for in three places. A second row would take the largest amount beyond what Money can
        // hold.
        r.setTotals(QStringLiteral("Total"), {QStringLiteral("debet")});
        const QVariant amount = QVariant::fromValue(Money::fromRupiah(rupiah));
        r.setData(ReportData({QStringLiteral("grup"), QStringLiteral("nama"), QStringLiteral("debet")},
                             {{QStringLiteral("A"), QStringLiteral("Kas"), amount}}));
        // Formatted by the same function and format as the column, so the comparison is with the
        // whole figure.
        const QString figure = formatValue(amount, Format::Money, 0);
        const PreparedReport prepared = prepare(r);
        int shown = 0;
        for (const PageItem &i : prepared.pages.at(0).items) {
            // An ellipsis anywhere on the page would mean that something was cut, whether a figure
            // or a caption.
            QVERIFY2(!i.text.contains(QChar(0x2026)), qPrintable(i.text));
            if (i.text == figure) {
                ++shown;
                // The column is too narrow for the figure at the report's own size, so a smaller
                // font shows that the text was fitted and does not run over its edge.
                QVERIFY(i.fontSize < r.fontSize());
            }
        }
        QCOMPARE(shown, 3);   // the row, the group's sum, the total

        const QString pdf = env.root() + QStringLiteral("/neraca.pdf");
        writePdf(prepared, pdf);
        QCOMPARE(pdfText(pdf).count(figure), 3);
    }

    void dataFromModelAndQuery()
    {
        TestEnv env;
        const QString table = env.dm().names().Tbl_G4_pembeli_1;
        for (const auto &[kode, nama] : {std::pair{"P-01", "Budi"}, std::pair{"P-02", "Citra"}, std::pair{"P-03", "Adi"}})
            env.dm().exec(QStringLiteral("INSERT INTO %1 (kode, nama) VALUES (?, ?)").arg(table), {kode, nama});

        QSqlQueryModel model;
        // The three rows added above get ids over 1, so the condition leaves out a customer that
        // the database starts with.
        model.setQuery(QStringLiteral("SELECT idpembeli, kode, nama FROM %1 WHERE idpembeli > 1").arg(table), env.db());
        // The heading differs from the field on purpose: fields() must give the database name
        // "nama", also through the proxy, because columns and groups refer to fields.
        model.setHeaderData(2, Qt::Horizontal, QStringLiteral("Nama Pelanggan"));
        QSortFilterProxyModel sorted;
        sorted.setSourceModel(&model);
        // Sorted by name the rows are Adi, Budi and Citra, with the codes P-03, P-01 and P-02.
        // Reading row 2 as P-02 shows that the proxy's order was taken, not the order of the
        // source.
        sorted.sort(2);
        ReportData data = ReportData::fromModel(sorted);
        QCOMPARE(data.fields(), (QStringList{"idpembeli", "kode", "nama"}));
        QCOMPARE(data.rowCount(), 3);
        QCOMPARE(data.value(0, QStringLiteral("NAMA")).toString(), QStringLiteral("Adi"));
        QCOMPARE(data.value(2, QStringLiteral("Kode")).toString(), QStringLiteral("P-02"));
        // An unknown field gives an invalid value instead of an error.
        QVERIFY(!data.value(0, QStringLiteral("tidak_ada")).isValid());

        QSqlQuery query = env.dm().exec(QStringLiteral("SELECT kode, nama FROM %1 WHERE idpembeli > 1 ORDER BY kode").arg(table));
        data = ReportData::fromQuery(query);
        QCOMPARE(data.rowCount(), 3);
        // In the order of the codes the names are Budi, Citra and Adi, so row 1 is Citra.
        QCOMPARE(data.value(1, QStringLiteral("nama")).toString(), QStringLiteral("Citra"));
        // A query read once already is read again from its first row.
        QCOMPARE(ReportData::fromQuery(query).rowCount(), 3);
        // This query was not run. It must be refused, since an empty report would look as if there
        // were no sales.
        QSqlQuery closed(env.db());
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportData::fromQuery(closed));
    }

    void emptyDataStillPrintsItsFrame()
    {
        TestEnv env;
        Report r = numberedList(0, {});
        r.setTotals(QStringLiteral("Jumlah [JumlahBaris] baris"), {QStringLiteral("nilai")});
        const PreparedReport prepared = prepare(r);
        QCOMPARE(prepared.pageCount(), 1);
        // Over no rows the count and the sum are both 0, and the sum prints "0", whereas a null
        // amount in a cell prints nothing.
        QCOMPARE(prepared.texts(0, ItemRole::Total), (QStringList{"Jumlah 0 baris", "0"}));
        QCOMPARE(prepared.texts(0, ItemRole::PageFooter), QStringList{QStringLiteral("Halaman 1 dari 1")});
    }

    void closingBlock()
    {
        TestEnv env;
        Report r = numberedList(3);
        r.addSummaryField(QStringLiteral("Total"), QStringLiteral("[Total]"));
        r.addSummaryField(QStringLiteral("Bayar"), QStringLiteral("[Bayar]"));
        r.addNote(QStringLiteral("Terbilang: [rp]"));
        r.setSignatures({QStringLiteral("Penerima"), QStringLiteral("Hormat Kami")});
        // The variables are set after the fields that name them: placeholders are filled in by
        // prepare(), so values may be given at any time before it.
        r.setVariable(QStringLiteral("Total"), QVariant::fromValue(Money::fromRupiah(6000)));
        r.setVariable(QStringLiteral("Bayar"), QVariant::fromValue(Money::fromRupiah(10000)));
        r.setVariable(QStringLiteral("rp"), QStringLiteral("enam ribu rupiah"));
        const PreparedReport prepared = prepare(r);
        const QStringList lines = squeezedLines(prepared.pageText(0));
        const int total = lineIndex(lines, QStringLiteral("Total 6.000"));
        // "3 Baris 3 3.000" is the last row: its number, its text and its value. The closing block
        // must stand below it.
        QVERIFY2(total > lineIndex(lines, QStringLiteral("3 Baris 3 3.000")), qPrintable(prepared.pageText(0)));
        // The payment, the note and the signatures are each compared with the line of the total.
        QVERIFY(lineIndex(lines, QStringLiteral("Bayar 10.000")) > total);
        QVERIFY(lineIndex(lines, QStringLiteral("Terbilang: enam ribu rupiah")) > total);
        QVERIFY(lineIndex(lines, QStringLiteral("Penerima Hormat Kami")) > total);
    }

    void landscapePaper()
    {
        TestEnv env;
        Report r = numberedList(5);
        r.setPage(QPageSize(QPageSize::A4), QPageLayout::Landscape);
        const PreparedReport prepared = prepare(r);
        QVERIFY(prepared.pageSizePoints().width() > prepared.pageSizePoints().height());
        const QString pdf = env.root() + QStringLiteral("/lebar.pdf");
        writePdf(prepared, pdf);
        QProcess p;
        // Needs the pdfinfo program on the path. If it cannot be started, its output is empty and
        // the check below fails.
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished(60000);
        // A4 measures 595 x 842 points, so a landscape page has the larger figure first.
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("842 x 595")));
    }

    void reportWithoutColumnsIsRefused()
    {
        TestEnv env;
        try {
            prepare(Report(QStringLiteral("Kosong")));
            // Reached only if prepare() did not throw. The exception is caught by hand because its
            // message is checked too.
            QFAIL("no error");
        } catch (const ReportError &e) {
            QCOMPARE(e.message(), QStringLiteral("Laporan \"Kosong\" tidak mempunyai kolom"));
        }
    }

    void layoutsByTemplateName()
    {
        // A layout is kept under its bare file name, without the folder, so a program may ask for
        // it with whatever path its template once had. Both kinds of slash part the folder from
        // the name, and case does not count.
        registerLayout(QStringLiteral("Report\\fr_Uji_Coba.frf"), [] { return Report(QStringLiteral("Pertama")); });
        QVERIFY(hasLayout(QStringLiteral("fr_Uji_Coba.frf")));
        QCOMPARE(layout(QStringLiteral("C:\\Program\\Report\\FR_UJI_COBA.FRF")).title(), QStringLiteral("Pertama"));
        QCOMPARE(layout(QStringLiteral("/opt/program/Report/fr_Uji_Coba.frf")).title(), QStringLiteral("Pertama"));
        QVERIFY(layoutNames().contains(QStringLiteral("fr_Uji_Coba.frf")));
        // Registering the same name again replaces the earlier layout, here also in another case.
        registerLayout(QStringLiteral("fr_uji_coba.frf"), [] { return Report(QStringLiteral("Kedua")); });
        QCOMPARE(layout(QStringLiteral("fr_Uji_Coba.frf")).title(), QStringLiteral("Kedua"));
        // Every call builds a fresh report: the caller's data and variables do not stay behind.
        Report first = layout(QStringLiteral("fr_Uji_Coba.frf"));
        first.setVariable(QStringLiteral("pss"), QStringLiteral("x"));
        QVERIFY(!layout(QStringLiteral("fr_Uji_Coba.frf")).variable(QStringLiteral("pss")).isValid());
    }

    void unknownLayoutIsAnError()
    {
        QVERIFY(!hasLayout(QStringLiteral("fr_Tidak_Ada.frf")));
        try {
            layout(QStringLiteral("Report\\fr_Tidak_Ada.frf"));
            QFAIL("no error");
        } catch (const ReportError &e) {
            // The message repeats the name as it was asked for, with its folder, though the search
            // goes by the bare file name.
            QCOMPARE(e.message(), QStringLiteral("Laporan \"Report\\fr_Tidak_Ada.frf\" tidak ditemukan"));
        }
    }

    void preparedReportFile()
    {
        TestEnv env;
        const PreparedReport prepared = prepare(salesReport());
        const QString path = env.root() + QStringLiteral("/penjualan.lap");
        prepared.save(path);
        const PreparedReport loaded = PreparedReport::load(path);
        QCOMPARE(loaded.title, prepared.title);
        QCOMPARE(loaded.pageCount(), prepared.pageCount());
        // The items are compared whole, not just their texts, so a loaded report prints as the
        // saved one did.
        QCOMPARE(loaded.pages.first().items, prepared.pages.first().items);
        QCOMPARE(loaded.pageSizePoints(), prepared.pageSizePoints());

        // A roll has no standard paper size and its height came from the content, so the file has
        // to carry the measures themselves.
        Report roll = numberedList(5);
        roll.setRoll(76);
        const PreparedReport receipt = prepare(roll);
        // Saved to the path of the first report, which it must replace.
        receipt.save(path);
        QCOMPARE(PreparedReport::load(path).pageSizePoints(), receipt.pageSizePoints());

        QFile junk(env.root() + QStringLiteral("/bukan.lap"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("bukan laporan");
        // Closing writes the buffered text to the disk, so load() meets a file with foreign
        // content and not an empty one.
        junk.close();
        QVERIFY_THROWS_EXCEPTION(ReportError, PreparedReport::load(junk.fileName()));
        QVERIFY_THROWS_EXCEPTION(ReportError, PreparedReport::load(env.root() + QStringLiteral("/tidak-ada.lap")));
        // Saving does not create missing folders. This failure, like the foreign file and the
        // missing one, comes as a ReportError, so callers need to catch just one type.
        QVERIFY_THROWS_EXCEPTION(ReportError, prepared.save(env.root() + QStringLiteral("/tidak/ada/folder.lap")));
    }

    void pdfToAnUnwritablePlace()
    {
        TestEnv env;
        // The report itself is sound and laid out first, so the error comes from opening the file.
        QVERIFY_THROWS_EXCEPTION(ReportError, writePdf(prepare(numberedList(2)), env.root() + QStringLiteral("/tidak/ada/x.pdf")));
    }

    void printing()
    {
        TestEnv env;
        PdfPrinter printer;
        const PreparedReport prepared = prepare(numberedList(120));
        // The printer has no path yet, which stands for a user who closes the print dialog:
        // print() then returns false and does not throw.
        QVERIFY(!print(prepared, true));   // cancelled
        printer.path = env.root() + QStringLiteral("/printer.pdf");
        QVERIFY(print(prepared, false));
        // The flag given to print() reaches the printer at each call, also at the one that was
        // cancelled.
        QCOMPARE(printer.asked, (QList<bool>{true, false}));
        QCOMPARE(pdfPageCount(printer.path), prepared.pageCount());
        // Relies on 120 rows taking more than one page.
        QVERIFY(pdfText(printer.path).contains(QStringLiteral("Halaman 2 dari %1").arg(prepared.pageCount())));
    }
};

// Laying out text with fonts needs a GUI application, so the main without one would not do here.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
