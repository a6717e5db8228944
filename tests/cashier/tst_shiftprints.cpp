/*
 * Checks the text of the shift's printed reports against the two paper widths, from the lines a
 * report function returns to the bytes that reach the printer queue. The fixtures fill a database
 * or hand over ready figures, a scope or a paper is chosen, and the resulting list of lines is
 * compared whole, by line or by substring. Printing is a separate step that takes the finished
 * lines, so just two tests touch the printer. Most tests take their cases from a _data function of
 * the same name, whose columns must match the QFETCH names and types.
 */
#include "cashier/core/shiftprints.h"
#include "tests/cashier/shiftfixtures.h"
#include "tests/support/golden.h"
#include "tests/support/testenv.h"

#include "shell/core/rawprint.h"
#include "shell/core/textprint.h"
#include "shell/core/dminventory.h"

#include <QTest>

using namespace shiftfixtures;

namespace {

// The shop name is 14 characters long, so centred on 32 columns it has 9 blanks on each side; the
// payment list below spells this out.
shopprofile::Profile shop()
{
    shopprofile::Profile p;
    p.namaToko = QStringLiteral("TOKO SERBA ADA");
    p.alamat = QStringLiteral("Jl. Merdeka 17");
    p.alamat2 = QStringLiteral("Bandung");
    p.noTelp = QStringLiteral("022-123456");
    return p;
}

// Two lines are equal in name and amount on purpose: a report that grouped or removed duplicates
// would lose one of them.
QList<shiftreport::PaymentLine> payments()
{
    return {{QStringLiteral("UANG"), rp(180000)}, {QStringLiteral("Kredit"), rp(25000)}, {QStringLiteral("Kredit"), rp(25000)}};
}

} // namespace

class TestShiftPrints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "Laporan Kasir" of the shift as the receipt printer gets it: the job "Print " on the
    // receipt queue, the day of the figures, every figure, both equal payment lines.
    void shiftReportBytes_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("goldenFile");
        QTest::addColumn<int>("figureLines");
        // The narrow layout needs one line with " : " more than the wide one. Adding a figure to
        // the report changes both numbers and both golden files.
        QTest::newRow("75 mm") << true << QStringLiteral("laporankasir-75mm.txt") << 19;
        QTest::newRow("60 mm") << false << QStringLiteral("laporankasir-60mm.txt") << 20;
    }
    void shiftReportBytes()
    {
        QFETCH(bool, wide);
        const shiftprints::Paper paper = wide ? shiftprints::Paper::Mm75 : shiftprints::Paper::Mm60;
        QFETCH(QString, goldenFile);
        QFETCH(int, figureLines);
        TestEnv env;
        // Printed the morning after: the report still names the shift's day.
        env.clock.set(QDateTime(shiftDay().addDays(1), QTime(7, 0)));
        // The expected count of lines with " : " is 19 + 2 + 3 = 24 on the wide paper and 20 + 2 +
        // 3 = 25 on the narrow one.
        const QStringList lines = shiftprints::shiftReport(shop(), shiftReport(), payments(), paper);
        for (const QString &line : lines)
            QVERIFY2(line.size() <= shiftprints::width(paper), qPrintable(line));
        // The figure lines, "Tanggal", "Kasir" and one line per payment.
        QCOMPARE(lines.filter(QStringLiteral(" : ")).size(), figureLines + 2 + payments().size());
        // The clock stands at the 6th, so this date can only come from the report's own figures.
        QVERIFY(lines.contains(QStringLiteral("Tanggal : 05/03/2024")));

        QString error;
        // On failure the printer's own message is shown as the reason.
        QVERIFY2(shiftprints::print(lines, &error), qPrintable(error));
        // The whole report is one job, not one job for each line.
        QCOMPARE(env.printer.jobs.size(), 1);
        const FolderRawPrinter::Job job = env.printer.jobs.first();
        QCOMPARE(job.jobName, QStringLiteral("Print "));
        QCOMPARE(job.queue, RawPrintQueue(TextPrinterName()));
        // Compares the raw bytes, so control codes, line ends and the encoding are covered too,
        // which the list of lines does not show.
        golden::compare(job.bytes(), QStringLiteral("tests/cashier/golden"), goldenFile);
    }

    // An amount wider than its column keeps every digit, and no line runs past the paper:
    // the label gives its blanks, or the figure goes to a line of its own.
    void amountsAreNeverCut_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::newRow("75 mm") << true;
        QTest::newRow("60 mm") << false;
    }
    void amountsAreNeverCut()
    {
        QFETCH(bool, wide);
        const shiftprints::Paper paper = wide ? shiftprints::Paper::Mm75 : shiftprints::Paper::Mm60;
        TestEnv env;
        // Starts from the usual shift and raises just two figures, so totals that are calculated
        // from them have to widen as well.
        shiftreport::Report report = shiftReport();
        report.figures.tunai = rp(123456789012);
        report.figures.drawer = rp(98765432109);
        const QStringList lines =
            shiftprints::shiftReport(shop(), report, {{QStringLiteral("QRIS"), rp(5555555555555)}}, paper);
        const QString text = lines.join(QLatin1Char('\n'));
        for (const QString &line : lines)
            QVERIFY2(line.size() <= shiftprints::width(paper), qPrintable(line));
        // The line break in the searched text pins the last digit to the end of its line: a figure
        // that was cut or carried over would not match.
        QVERIFY(text.contains(QStringLiteral(" : 123.456.789.012\n")));
        QVERIFY(text.contains(QStringLiteral(" : 123.456.859.012\n")));   // total sales
        // Searched without the colon, so the text also matches when the amount stands apart from
        // its label.
        QVERIFY(text.contains(QStringLiteral(" 98.765.432.109\n")));
        QVERIFY(text.contains(QStringLiteral(": 5.555.555.555.555\n")));
    }

    void printerRefusingTheJob()
    {
        TestEnv env;
        // Any job sent from here on is refused with this text.
        env.printer.offline = QStringLiteral("Printer tidak siap");
        QString error;
        QVERIFY(!shiftprints::print(shiftprints::paymentList(shop(), shiftDay(), shiftDay(), payments()), &error));
        // The printer's text must be somewhere in the error; words around it are allowed.
        QVERIFY2(error.contains(QStringLiteral("Printer tidak siap")), qPrintable(error));
        QVERIFY(env.printer.jobs.isEmpty());
    }

    // The sales and expense reports of the shift's rows: which rows and totals each prints.
    void salesAndExpenseReports_data()
    {
        QTest::addColumn<int>("report");      // 0 per receipt, 1 per day, 2 expenses
        QTest::addColumn<int>("cashier");     // 0: every cashier
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        // The cashier's line is padded to 11 and ends with a blank. It serves both ways: expected
        // where one cashier is chosen, and absent where the report covers all of them.
        const QString kasir = PadRight(QStringLiteral("Kasir ="), 11) + QStringLiteral("KASIR1 ");
        // The total and the net sales differ by 1.500, so printing one in place of the other is
        // noticed. The receipt in the second list belongs to another cashier and must not appear.
        QTest::newRow("receipts of the cashier, 60 mm")
            << 0 << int(Cashier) << false
            << QStringList{QStringLiteral("05/03/2024              21:05:09"),
                           QStringLiteral("7000001.01") + PadLeft(QStringLiteral("1.000"), 10) + QLatin1Char(' ') + PadLeft(QStringLiteral("100.000"), 11),
                           kasir,
                           PadRight(QStringLiteral("Total"), 15) + QStringLiteral(" : Rp.") + PadLeft(QStringLiteral("251.500"), 11),
                           PadRight(QStringLiteral("Net Sales"), 15) + QStringLiteral(" : Rp.") + PadLeft(QStringLiteral("250.000"), 11)}
            << QStringList{QStringLiteral("7000005.01")};
        // Adds the other cashier's receipt to the net sales: 250.000 + 999.000 = 1.249.000.
        QTest::newRow("receipts of every cashier, 75 mm")
            << 0 << 0 << true
            << QStringList{QStringLiteral("7000005.01") + PadLeft(QStringLiteral("999.000"), 10) + QLatin1Char(' ')
                               + PadLeft(QStringLiteral("0"), 7) + QLatin1Char(' ') + PadLeft(QStringLiteral("999.000"), 11),
                           PadLeft(QStringLiteral("Net Sales"), 19) + QStringLiteral(" : Rp.") + PadLeft(QStringLiteral("1.249.000"), 15)}
            << QStringList{kasir};
        // A cashier is set here, yet the 5th shows 1.249.000, the net sales of all cashiers: the
        // daily report does not narrow its sums by operator. The total is 777.000 + 1.249.000 =
        // 2.026.000.
        QTest::newRow("per day, 60 mm")
            << 1 << int(Cashier) << false
            << QStringList{PadRight(QStringLiteral("04/03/2024"), 15) + PadLeft(QStringLiteral("777.000"), 17),
                           PadRight(QStringLiteral("05/03/2024"), 15) + PadLeft(QStringLiteral("1.249.000"), 17),
                           PadRight(QStringLiteral("Total"), 15) + QStringLiteral(": Rp.") + PadLeft(QStringLiteral("2.026.000"), 12)}
            << QStringList{};
        // The expense of 9.000 is another cashier's and is left out, so the total stays at 25.000.
        QTest::newRow("expenses of the cashier, 75 mm")
            << 2 << int(Cashier) << true
            << QStringList{PadRight(QStringLiteral("Parkir (KASIR)"), 25) + PadLeft(QStringLiteral("15.000"), 15), kasir,
                           PadLeft(QStringLiteral("Total"), 26) + QStringLiteral(": Rp.") + PadLeft(QStringLiteral("25.000"), 9)}
            << QStringList{QStringLiteral("Bayar Listrik"), QStringLiteral("Galon (Kasir)")};
        // With every cashier the total grows by just that one expense, 25.000 + 9.000 = 34.000.
        // "Bayar Listrik" is in neither report, so it is not left out because of its cashier.
        QTest::newRow("expenses of every cashier, 60 mm")
            << 2 << 0 << false
            << QStringList{PadRight(QStringLiteral("Galon (Kasir)"), 24) + PadLeft(QStringLiteral("9.000"), 8),
                           PadLeft(QStringLiteral("Total"), 18) + QStringLiteral(": Rp.") + PadLeft(QStringLiteral("34.000"), 9)}
            << QStringList{QStringLiteral("Bayar Listrik"), kasir};
    }
    void salesAndExpenseReports()
    {
        QFETCH(int, report);
        QFETCH(int, cashier);
        QFETCH(bool, wide);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        TestEnv env;
        addShift(env.dm());
        shiftprints::ReportScope scope;
        scope.shop = shop();
        // 0 stands for every cashier here; the user name is set all the same, and the report must
        // then not print it.
        scope.operatorId = cashier;
        scope.userName = QStringLiteral("KASIR1");
        // Only the daily report needs a second day, the one before the shift. The other two would
        // otherwise take in receipts or expenses of that day.
        scope.from = report == 1 ? shiftDay().addDays(-1) : shiftDay();
        scope.to = shiftDay();
        scope.shiftDay = shiftDay();
        // The time of printing is handed over in the scope and appears in the heading as 21:05:09,
        // so these reports need no clock.
        scope.now = QTime(21, 5, 9);
        scope.paper = wide ? shiftprints::Paper::Mm75 : shiftprints::Paper::Mm60;
        const QStringList lines = report == 0   ? shiftprints::receiptsReport(env.dm(), scope)
                                  : report == 1 ? shiftprints::dailyReport(env.dm(), scope)
                                                : shiftprints::expenseReport(env.dm(), scope);
        // contains() on a list asks for an equal line, so padding and column positions are checked
        // as well. A failure prints the whole report.
        for (const QString &line : expected)
            QVERIFY2(lines.contains(line), qPrintable(QStringLiteral("missing \"%1\" in\n%2").arg(line, lines.join(QLatin1Char('\n')))));
        // filter() looks for a part of a line, so unwanted text is found wherever it stands.
        for (const QString &text : absent)
            QVERIFY2(lines.filter(text).isEmpty(), qPrintable(text));
    }

    // Sales per category and per item, from the sale lines of the shift's receipts.
    void categoryAndItemReports_data()
    {
        QTest::addColumn<bool>("items");
        QTest::addColumn<int>("cashier");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QStringList>("expected");
        // The net sales of 250.000 come from the receipts, not from the lines above, which add up
        // to 19.000 + 30.000 = 49.000.
        QTest::newRow("categories of the cashier, 60 mm")
            << false << int(Cashier) << false
            << QStringList{PadRight(QStringLiteral("Perlengkapan Mandi"), 23) + PadLeft(QStringLiteral("19.000"), 9),
                           PadRight(QStringLiteral("Minuman"), 23) + PadLeft(QStringLiteral("30.000"), 9),
                           PadRight(QStringLiteral("Net Sales"), 15) + QLatin1Char(' ') + PadLeft(QStringLiteral("250.000"), 16)};
        // The item report's total is the sum of its printed lines, 49.000, unlike the net sales of
        // the category report.
        QTest::newRow("items of the cashier, 75 mm")
            << true << int(Cashier) << true
            << QStringList{PadRight(QStringLiteral("Sabun Mandi"), 18) + QLatin1Char(' ') + PadLeft(QStringLiteral("2"), 9)
                               + QLatin1Char(' ') + PadLeft(QStringLiteral("19.000"), 11),
                           PadLeft(QStringLiteral("Total"), 19) + QStringLiteral(" : Rp.") + PadLeft(QStringLiteral("49.000"), 15)};
        // On narrow paper the name has a line of its own and the quantity and amount follow below.
        // The soap adds up over two receipts: 2 + 5 = 7 pieces and 19.000 + 50.000 = 69.000; with
        // 30.000 of coffee the total is 99.000.
        QTest::newRow("items of every cashier, 60 mm")
            << true << 0 << false
            << QStringList{PadRight(QStringLiteral("Sabun Mandi"), 18),
                           PadLeft(QStringLiteral("7"), 19) + QLatin1Char(' ') + PadLeft(QStringLiteral("69.000"), 12),
                           PadLeft(QStringLiteral("Total"), 11) + QStringLiteral(" : Rp.") + PadLeft(QStringLiteral("99.000"), 15)};
    }
    void categoryAndItemReports()
    {
        QFETCH(bool, items);
        QFETCH(int, cashier);
        QFETCH(bool, wide);
        QFETCH(QStringList, expected);
        TestEnv env;
        addShift(env.dm());
        TDMInventory &dm = env.dm();
        withoutGeneralGroups(dm);
        dm.exec(QStringLiteral("INSERT INTO G5_kategori (idkategori, namakategori) VALUES (1, 'Perlengkapan Mandi'), (2, 'Minuman')"));
        dm.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, idkategori) VALUES "
                               "(1, 'BRG1', 'Sabun Mandi', 1), (2, 'BRG2', 'Kopi Bubuk', 2)"));
        // The ids of the receipts are given by the database, so a line finds its receipt by
        // number. The placeholder inside comes first in the statement, which is why nojual is the
        // first bound value.
        const QString nojualId = QStringLiteral("(SELECT idpenjualan FROM G8_jual_1 WHERE nojual = ?)");
        // Adds one sale line to a receipt that addShift stored. The amounts are for the whole
        // line, not for a piece: 20000 less 1000 gives 19000 for 2 pieces, and the report prints
        // 19.000 without multiplying.
        const auto line = [&](const char *nojual, int item, double jml, qint64 hjual1, qint64 discrp) {
            dm.exec(QStringLiteral("INSERT INTO G8_jualdtl_1 (idJual, idbarang, jml, hjual1, discrp, hjual2) VALUES (%1, ?, ?, ?, ?, ?)")
                        .arg(nojualId),
                    {QString::fromLatin1(nojual), item, jml, double(hjual1), double(discrp), double(hjual1 - discrp)});
        };
        line("7000001.01", 1, 2, 20000, 1000);
        line("7000002.01", 2, 3, 30000, 0);
        line("7000005.01", 1, 5, 50000, 0);   // another cashier's

        shiftprints::ReportScope scope;
        scope.shop = shop();
        scope.operatorId = cashier;
        scope.userName = QStringLiteral("KASIR1");
        scope.from = shiftDay();
        scope.to = shiftDay();
        scope.shiftDay = shiftDay();
        scope.now = QTime(21, 5, 9);
        scope.paper = wide ? shiftprints::Paper::Mm75 : shiftprints::Paper::Mm60;
        // Both reports read the same rows and the same scope, so the cases differ just in how the
        // lines are grouped.
        const QStringList lines = items ? shiftprints::itemReport(dm, scope) : shiftprints::categoryReport(dm, scope);
        for (const QString &text : expected)
            QVERIFY2(lines.contains(text), qPrintable(QStringLiteral("missing \"%1\" in\n%2").arg(text, lines.join(QLatin1Char('\n')))));
    }

    // Every report of the shift with figures of 6 to 13 digits, on both papers: no line runs
    // past the paper, and every figure is printed whole.
    void reportsKeepToThePaper_data()
    {
        QTest::addColumn<int>("report");   // receipts, categories, items, days, expenses, payments
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("digits");
        // The position of a name is the report's number in the switch of the test, so the two have
        // to be changed together.
        const char *names[] = {"receipts", "categories", "items", "days", "expenses", "payments"};
        // Five reports on two papers with four lengths give 40 cases; the payment list adds 4 more
        // on its single paper.
        for (int report = 0; report < 6; ++report)
            for (const bool wide : {true, false})
                for (const int digits : {6, 9, 11, 13})
                    if (report < 5 || !wide)   // the lists have one paper
                        QTest::addRow("%s, %s, %d digits", names[report], wide ? "75 mm" : "60 mm", digits) << report << wide << digits;
    }
    void reportsKeepToThePaper()
    {
        QFETCH(int, report);
        QFETCH(bool, wide);
        QFETCH(int, digits);
        // Builds a number whose neighbouring digits differ, 9, 8, 7 and so on, starting again at 9
        // after 0: 6 digits give 987654, 11 give 98765432109. A digit lost at either end therefore
        // changes the text.
        qint64 big = 0;
        for (int i = 0; i < digits; ++i)
            big = big * 10 + (9 - i % 10);
        TestEnv env;
        TDMInventory &dm = env.dm();
        withoutGeneralGroups(dm);
        const QDate d = shiftDay();
        // The smaller amounts are fractions of the same number, so the other columns of the
        // receipt grow along with the main one.
        addReceipt(dm, {"7000001.01", d, Cashier, "Tunai", "UANG", big, big, 0, big, big / 10, big / 9, big / 8, big / 7});
        addExpense(dm, d, Cashier, QStringLiteral("Beli Plastik Untuk Kasir Besar"), big / 3);
        // The category, item and expense names are long as well, so labels and figures compete for
        // the same line.
        dm.exec(QStringLiteral("INSERT INTO G5_kategori (idkategori, namakategori) VALUES (1, 'Perlengkapan Mandi Dan Cuci')"));
        dm.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, idkategori) VALUES "
                               "(1, 'BRG1', 'Sabun Mandi Wangi Sekali Harum', 1)"));
        // Takes the receipt's id straight from the table, which holds a single receipt here. The
        // quantity has a decimal place to widen its column, and 13 digits still fit a double
        // exactly.
        dm.exec(QStringLiteral("INSERT INTO G8_jualdtl_1 (idJual, idbarang, jml, hjual1, discrp, hjual2) "
                               "SELECT idpenjualan, 1, 1234.5, ?, 0, ? FROM G8_jual_1"),
                {double(big), double(big)});

        shiftprints::ReportScope scope;
        scope.shop = shop();
        scope.operatorId = Cashier;
        scope.userName = QStringLiteral("KASIR1");
        scope.from = d;
        scope.to = d;
        scope.shiftDay = d;
        scope.now = QTime(21, 5, 9);
        scope.paper = wide ? shiftprints::Paper::Mm75 : shiftprints::Paper::Mm60;
        QStringList lines;
        // The figures that must be printed whole. Most reports show the amount itself, so this is
        // the default, and a case adds to it or replaces it.
        QList<qint64> figures{big};
        switch (report) {
        // The receipts report must also print the ninth part and the sum of both. With 6 digits
        // these are 109.739 and 1.097.393, so the sum has one digit more than the amount.
        case 0: lines = shiftprints::receiptsReport(dm, scope); figures << big / 9 << big + big / 9; break;
        case 1: lines = shiftprints::categoryReport(dm, scope); break;
        case 2: lines = shiftprints::itemReport(dm, scope); break;
        case 3: lines = shiftprints::dailyReport(dm, scope); break;
        // The expense was stored as a third of the number, so the full amount is not expected in
        // this report.
        case 4: lines = shiftprints::expenseReport(dm, scope); figures = {big / 3}; break;
        // The payment list takes no scope and no paper, so the scope's paper is set afterwards
        // just for the width check below.
        default:
            lines = shiftprints::paymentList(shop(), d, d, {{QStringLiteral("KARTU KREDIT BANK MANDIRI"), rp(big)}});
            scope.paper = shiftprints::Paper::Mm60;   // the lists are 32 wide
            break;
        }
        // The failing line is printed with its length, which shows at once how far it runs over.
        for (const QString &line : lines)
            QVERIFY2(line.size() <= shiftprints::width(scope.paper),
                     qPrintable(QStringLiteral("%1 characters: \"%2\"").arg(line.size()).arg(line)));
        const QString text = lines.join(QLatin1Char('\n'));
        // Looks for the grouped digits in the joined text. A figure broken over two lines would
        // have a line break inside and not be found.
        for (const qint64 figure : figures)
            QVERIFY2(text.contains(rp(figure).toDisplay(0)), qPrintable(rp(figure).toDisplay(0) + QLatin1Char('\n') + text));
    }

    // The payment list of the period, 32 wide, every line of it.
    void paymentList()
    {
        // The title has 15 characters, which leaves 17 blanks: 8 go to the left and 9 to the
        // right. The two dates stand at the edges, 10 + 12 + 10 = 32.
        const QStringList lines = shiftprints::paymentList(shop(), shiftDay(), shiftDay().addDays(2), payments());
        const QStringList expected{
            QStringLiteral("        Alat Pembayaran         "),
            QStringLiteral("         TOKO SERBA ADA         "),
            QStringLiteral("05/03/2024            07/03/2024"),
            QString(32, QLatin1Char('-')),
            QStringLiteral("Alat Bayar                 Total"),
            QString(32, QLatin1Char('-')),
            QStringLiteral("UANG                     180.000"),
            QStringLiteral("Kredit                    25.000"),
            QStringLiteral("Kredit                    25.000"),
            QString(32, QLatin1Char('-')),
            QString(), QString(), QString(), QString(), QString()};
        // Compares the complete list, so the order of the lines and the five empty ones at the end
        // count too. Those feed the paper past the last rule.
        QCOMPARE(lines, expected);

        // The credit list is the same list with its own title and column.
        const QStringList credit = shiftprints::creditList(
            shop(), shiftDay(), shiftDay().addDays(2), {{QStringLiteral("Budi"), QStringLiteral("7000021.01"), shiftDay(), rp(30000)}});
        // Checked by position: 0 is the title, 4 the column heading and 6 the first entry, as in
        // the list above.
        QCOMPARE(credit.at(0), PadCenter(QStringLiteral("Pelanggan Kredit"), 32));
        QCOMPARE(credit.at(4), PadRight(QStringLiteral("Pelanggan"), 17) + PadLeft(QStringLiteral("Total"), 15));
        // The name has 24 columns and the amount 8, again 32 together.
        QCOMPARE(credit.at(6), PadRight(QStringLiteral("Budi"), 24) + PadLeft(QStringLiteral("30.000"), 8));
        // One entry instead of three: 6 lines of heading, 1 entry, the closing rule and 5 empty
        // lines make 13.
        QCOMPARE(credit.size(), 13);
    }
};

// No widget is used, so a QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(TestShiftPrints)
#include "tst_shiftprints.moc"
