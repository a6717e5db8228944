// What a grid cell shows for a stored value: amounts and fractions in the shop's form, a
// year as its digits, everything else left to the grid.

#include "shell/core/cellformat.h"

#include <QTest>

class TestCellFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cellText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");   // null: the grid's own text
        QTest::newRow("whole amount") << QStringLiteral("totaljual2") << QVariant(3000000.0) << QStringLiteral("3.000.000");
        QTest::newRow("amount with cents") << QStringLiteral("hjual") << QVariant(12500.5) << QStringLiteral("12.500,50");
        QTest::newRow("amount as text") << QStringLiteral("hjual") << QVariant(QStringLiteral("1500")) << QStringLiteral("1.500");
        QTest::newRow("fraction") << QStringLiteral("jml") << QVariant(1250.5) << QStringLiteral("1.250,5");
        QTest::newRow("year") << QStringLiteral("tahun") << QVariant(2024) << QStringLiteral("2024");
        QTest::newRow("ledger year") << QStringLiteral("gltahun") << QVariant(qint64(2023)) << QStringLiteral("2023");
        QTest::newRow("year as text") << QStringLiteral("Tahun") << QVariant(QStringLiteral("2022")) << QStringLiteral("2022");
        QTest::newRow("whole number") << QStringLiteral("idbarang") << QVariant(2024) << QString();
        QTest::newRow("text") << QStringLiteral("kode") << QVariant(QStringLiteral("MSN")) << QString();
        QTest::newRow("no year") << QStringLiteral("tahun") << QVariant() << QString();
        // A purchase line without an expiry date, as the entry leaves it.
        QTest::newRow("no expiry date") << QStringLiteral("tgl_kadaluwarsa") << QVariant(QStringLiteral("1899-12-30")) << "";
        QTest::newRow("no expiry date from a server") << QStringLiteral("tgl_kadaluwarsa") << QVariant(QDate(1899, 12, 30)) << "";
        QTest::newRow("expiry date") << QStringLiteral("tgl_kadaluwarsa") << QVariant(QStringLiteral("2025-01-31")) << QString();
    }
    void cellText()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        const QString shown = cellformat::cellText(field, value);
        QCOMPARE(shown.isNull(), expected.isNull());
        QCOMPARE(shown, expected);
    }
};

QTEST_MAIN(TestCellFormat)
#include "tst_cellformat.moc"
