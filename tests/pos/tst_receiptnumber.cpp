// Receipt numbers: the prefix, the counter's next value in six or more digits, "." and the
// year digits; the provisional number a new document shows.

#include "pos/core/receiptnumber.h"
#include "shell/core/counters.h"

#include "tests/support/testenv.h"

#include <QTest>

// The formatter is checked first with fixed numbers, then the provisional number that feeds it
// from the database counter, the shop's year and the prefix setting.
class TestReceiptNumber : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void format_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("text");
        // 42 is padded to 000042, with the prefix 7 before it and 24 from 2024 behind it.
        QTest::newRow("six digits") << "7" << qint64(42) << 2024 << "7000042.24";
        QTest::newRow("first number") << "7" << qint64(1) << 2024 << "7000001.24";
        QTest::newRow("six digits in full") << "7" << qint64(999999) << 2024 << "7999999.24";
        // Six digits are a minimum and not a limit: one past 999999 the number grows by a digit
        // and nothing is cut off.
        QTest::newRow("seven digits") << "7" << qint64(1000000) << 2024 << "71000000.24";
        QTest::newRow("a three-digit year gives one digit") << "7" << qint64(42) << 202 << "7000042.2";
        QTest::newRow("a longer prefix") << "AB" << qint64(42) << 2025 << "AB000042.25";
        QTest::newRow("no prefix") << "" << qint64(42) << 2024 << "000042.24";
    }
    void format()
    {
        QFETCH(QString, prefix);
        QFETCH(qint64, number);
        QFETCH(int, year);
        QFETCH(QString, text);
        QCOMPARE(core::Counters::documentNumber(prefix, number, year), text);
    }

    // The suffix is what follows the first two digits of the year, not the year modulo 100: 202
    // gives 2 and not 02, 20245 gives 245 and not 45.
    void yearSuffix_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("four digits") << 2024 << "24";
        QTest::newRow("three digits") << 202 << "2";
        QTest::newRow("five digits") << 20245 << "245";
    }
    void yearSuffix()
    {
        QFETCH(int, year);
        QFETCH(QString, suffix);
        QCOMPARE(core::Counters::documentNumber(QStringLiteral("7"), 42, year), QStringLiteral("7000042.") + suffix);
    }

    // The counter's next value with the shop profile's year; reading it moves nothing.
    void provisional_data()
    {
        QTest::addColumn<qint64>("nextNota");
        QTest::addColumn<QString>("number");
        // The column holds the last number used, so 41 shows 42 and a new database, at 0, shows 1.
        QTest::newRow("41") << qint64(41) << "7000042.24";
        QTest::newRow("999999") << qint64(999999) << "71000000.24";
        QTest::newRow("a new database") << qint64(0) << "7000001.24";
    }
    void provisional()
    {
        QFETCH(qint64, nextNota);
        QFETCH(QString, number);
        TestEnv env;
        TDMInventory &dm = env.dm();
        dm.exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = ?"), {nextNota});
        dm.exec(QStringLiteral("UPDATE G1_x SET tahun = 2024"));
        QCOMPARE(dm.AwalanNota, QStringLiteral("7"));
        QCOMPARE(receiptnumber::provisional(dm, dm.AwalanNota), number);
        // The second call must give the same number; had the first one taken it, this would be one
        // higher.
        QCOMPARE(receiptnumber::provisional(dm, dm.AwalanNota), number);
        QCOMPARE(core::Counters(dm).peek(core::Counter::Receipt), nextNota + 1);
    }

    void prefixFromSettings()
    {
        TestEnv env;
        // The setting is written before the data module starts, so that AwalanNota already holds 3
        // when it is read below.
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("Awalan"), QStringLiteral("3"));
        TDMInventory &dm = env.startDataModule();
        dm.exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = 7"));
        // The counter at 7 gives 8, and only the prefix differs from the default case.
        QCOMPARE(receiptnumber::provisional(dm, dm.AwalanNota), QStringLiteral("3000008.24"));
    }
};

QTEST_MAIN(TestReceiptNumber)
#include "tst_receiptnumber.moc"
