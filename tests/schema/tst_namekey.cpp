// The form a key's text is stored in: composed, without the marks that show nothing, and with
// the ones that shape or order what is shown kept.

#include "schema/namekey.h"

#include <QTest>

class TestNameKey : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storedAsShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << QStringLiteral("Kopi Susu") << QStringLiteral("Kopi Susu");
        QTest::newRow("decomposed accent composed") << QStringLiteral("Kopi Cafe\u0301") << QStringLiteral("Kopi Caf\u00e9");
        QTest::newRow("zero-width space") << QStringLiteral("Kopi\u200b Susu") << QStringLiteral("Kopi Susu");
        // The zero-width space parts the e from its accent, and composition does not reach across
        // it. The mark therefore has to go before the text is composed; in the other order e and
        // U+0301 would stay two characters.
        QTest::newRow("mark between letter and accent") << QStringLiteral("Cafe\u200b\u0301") << QStringLiteral("Caf\u00e9");
        QTest::newRow("direction mark in latin text") << QStringLiteral("\u200fKopi\u200e") << QStringLiteral("Kopi");
        QTest::newRow("byte-order mark and word joiner") << QStringLiteral("\ufeffKo\u2060pi") << QStringLiteral("Kopi");
        // U+200D is dropped here but kept between the two emoji further down, so its neighbours
        // decide, not the character alone.
        QTest::newRow("joiner after a plain letter") << QStringLiteral("Kopi\u200d") << QStringLiteral("Kopi");
        QTest::newRow("direction mark in arabic text") << QStringLiteral("\u0642\u0647\u0648\u0629 \u200f1") << QStringLiteral("\u0642\u0647\u0648\u0629 \u200f1");
        QTest::newRow("joined emoji") << QStringLiteral("Chef \U0001F468\u200d\U0001F373") << QStringLiteral("Chef \U0001F468\u200d\U0001F373");
        QTest::newRow("non-joiner in persian") << QStringLiteral("\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645") << QStringLiteral("\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645");
        // U+FB01 stays one character: canonical composition leaves it alone, while a compatibility
        // form would turn it into "fi".
        QTest::newRow("compatibility form shown as typed") << QStringLiteral("Kopi \ufb01lter") << QStringLiteral("Kopi \ufb01lter");
    }
    void storedAsShown()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(schema::storedName(typed), stored);
        // Storing a stored name again changes nothing, so a key that is read and saved back stays
        // the same.
        QCOMPARE(schema::storedName(stored), stored);
        // Text as typed and text as stored must meet in one compared form, or a search by the
        // typed text would miss its own row.
        QCOMPARE(schema::comparedName(stored), schema::comparedName(typed));
    }
};

QTEST_GUILESS_MAIN(TestNameKey)
#include "tst_namekey.moc"
