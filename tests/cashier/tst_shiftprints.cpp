#include "cashier/core/shiftprints.h"
#include "tests/cashier/shiftfixtures.h"
#include "tests/support/golden.h"
#include "tests/support/testenv.h"

#include "shell/core/rawprint.h"
#include "shell/core/textprint.h"

#include <QTest>

using namespace shiftfixtures;

namespace {

shopprofile::Profile shop()
{
    shopprofile::Profile p;
    p.namaToko = QStringLiteral("TOKO SERBA ADA");
    p.alamat = QStringLiteral("Jl. Merdeka 17");
    p.alamat2 = QStringLiteral("Bandung");
    p.noTelp = QStringLiteral("022-123456");
    return p;
}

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
        const QStringList lines = shiftprints::shiftReport(shop(), shiftReport(), payments(), paper);
        for (const QString &line : lines)
            QVERIFY2(line.size() <= shiftprints::width(paper), qPrintable(line));
        QCOMPARE(lines.filter(QStringLiteral(" : ")).size(), figureLines + 2);   // with "Tanggal" and "Kasir"
        QVERIFY(lines.contains(QStringLiteral("Tanggal : 05/03/2024")));

        QString error;
        QVERIFY2(shiftprints::print(lines, &error), qPrintable(error));
        QCOMPARE(env.printer.jobs.size(), 1);
        const FolderRawPrinter::Job job = env.printer.jobs.first();
        QCOMPARE(job.jobName, QStringLiteral("Print "));
        QCOMPARE(job.queue, RawPrintQueue(TextPrinterName()));
        golden::compare(job.bytes(), QStringLiteral("tests/cashier/golden"), goldenFile);
    }

    // An amount wider than its column keeps every digit; the line grows instead.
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
        shiftreport::Report report = shiftReport();
        report.figures.tunai = rp(123456789012);
        report.figures.drawer = rp(98765432109);
        const QStringList lines =
            shiftprints::shiftReport(shop(), report, {{QStringLiteral("QRIS"), rp(5555555555555)}}, paper);
        const QString text = lines.join(QLatin1Char('\n'));
        QVERIFY(text.contains(QStringLiteral(" : 123.456.789.012\n")));
        QVERIFY(text.contains(QStringLiteral(" : 123.456.859.012\n")));   // total sales
        QVERIFY(text.contains(QStringLiteral(" : Rp.98.765.432.109\n")));
        QVERIFY(text.contains(QStringLiteral("QRIS              :5.555.555.555.555\n")));
    }

    void printerRefusingTheJob()
    {
        TestEnv env;
        env.printer.offline = QStringLiteral("Printer tidak siap");
        QString error;
        QVERIFY(!shiftprints::print(shiftprints::paymentList(shop(), shiftDay(), shiftDay(), payments()), &error));
        QVERIFY2(error.contains(QStringLiteral("Printer tidak siap")), qPrintable(error));
        QVERIFY(env.printer.jobs.isEmpty());
    }

    // The payment list of the period, 32 wide, every line of it.
    void paymentList()
    {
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
        QCOMPARE(lines, expected);
    }
};

QTEST_GUILESS_MAIN(TestShiftPrints)
#include "tst_shiftprints.moc"
