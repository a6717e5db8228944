// Every window of the program shows its dates in Indonesian: a date box whose format or
// calendar shows day or month names, and every calendar, takes the Indonesian names whatever
// language the computer runs in. Every date box is the program's own, which reads a date typed
// whole: Qt's box bends each section as it is typed and takes another day without a word.

#include "app/registerall.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/dateedits.h"
#include "tests/support/testenv.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QTest>
#include <memory>

class TestDateLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The computer's own language is not Indonesian here, as on most installations.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        registerAllWindows();
    }

    void datesInIndonesian_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : windows::names())
            QTest::newRow(qPrintable(name)) << name;
    }

    void datesInIndonesian()
    {
        QFETCH(QString, window);
        TestEnv env;
        const std::unique_ptr<QWidget> w(windows::create(window, nullptr));
        QVERIFY(w);
        QStringList foreign;
        for (const QDateEdit *d : w->findChildren<QDateEdit *>())
            if (!qobject_cast<const ui::DateBox *>(d))
                foreign << d->objectName() + QStringLiteral(" (a Qt date box)");
        for (const QDateTimeEdit *d : w->findChildren<QDateTimeEdit *>()) {
            const bool names = d->displayFormat().contains(QLatin1String("MMM")) || d->displayFormat().contains(QLatin1String("ddd"));
            if ((names || d->calendarPopup()) && d->locale().language() != QLocale::Indonesian)
                foreign << d->objectName();
        }
        for (const QCalendarWidget *c : w->findChildren<QCalendarWidget *>())
            if (c->locale().language() != QLocale::Indonesian && c->parentWidget()
                && !qobject_cast<const QDateTimeEdit *>(c->parentWidget()))
                foreign << c->objectName();
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestDateLanguage)
#include "tst_datelanguage.moc"
