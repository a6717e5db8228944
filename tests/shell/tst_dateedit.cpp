// The program's date box: a date typed whole, in figures or with separators, over any kind of
// date the box shows, is the date typed, or it is refused with a message and the box keeps
// its date. Qt's own box bent each section to fit the others as it was typed (31 over the day
// of a November date became the 30th), and the box took the bent date without a word.

#include "shell/core/datetexts.h"
#include "shell/ui/dateedits.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with the box under test and a plain edit to leave it for.
struct Form {
    QWidget window;
    ui::DateBox *box = new ui::DateBox(&window);
    QLineEdit *other = new QLineEdit(&window);

    // A box for a date not known yet (a birth date) shows "-" at its least date, NoDate.
    static inline const QDate NoDate{1900, 1, 1};

    Form(const QString &format, const QDate &shown)
    {
        auto *l = new QVBoxLayout(&window);
        l->addWidget(box);
        l->addWidget(other);
        ui::indonesianDates(box, format);
        if (shown == NoDate) {
            box->setMinimumDate(NoDate);
            box->setSpecialValueText(QStringLiteral("-"));
        }
        box->setDate(shown);
        window.show();
        window.activateWindow();
        box->setFocus();
    }

    // As a person does: the section clicked into is the one typed over.
    void typeOver(QDateTimeEdit::Section section, const QString &keys)
    {
        box->setCurrentSection(section);
        QTest::keyClicks(box, keys);
    }
};

// What ends a typing that did not fill the year.
enum class End { Nothing, Enter, Leave };

} // namespace

Q_DECLARE_METATYPE(QDateTimeEdit::Section)
Q_DECLARE_METATYPE(End)

class TestDateEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedIsTheDate_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QDateTimeEdit::Section>("section");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<End>("end");
        // An invalid date: refused, the shown date kept, with a message naming the typed one.
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("message");

        // Every kind of date a box shows: one in the middle of a month of 30 days, an early
        // day of February, the last day of a long month, a leap day, one of a long format
        // with day and month names.
        struct Shown {
            const char *name;
            const char *format;
            QDate date;
        };
        const Shown shownDates[] = {
            {"15/11/2026", "dd/MM/yyyy", QDate(2026, 11, 15)},
            {"10/02/2026", "dd/MM/yyyy", QDate(2026, 2, 10)},
            {"31/01/2026", "dd/MM/yyyy", QDate(2026, 1, 31)},
            {"29/02/2024", "dd/MM/yyyy", QDate(2024, 2, 29)},
            {"Senin, 30 November 2026", "dddd, dd MMMM yyyy", QDate(2026, 11, 30)},
            {"05 Jan 2026", "dd MMM yyyy", QDate(2026, 1, 5)},
            {"no date yet", "dd/MM/yyyy", Form::NoDate},
        };
        struct Typed {
            const char *keys;
            QDate date;  // invalid: there is no such day
            const char *written;
        };
        const Typed typedDates[] = {
            {"31122026", QDate(2026, 12, 31), ""},
            {"29022024", QDate(2024, 2, 29), ""},
            {"01032027", QDate(2027, 3, 1), ""},
            {"31/12/2026", QDate(2026, 12, 31), ""},
            {"1/2/2026", QDate(2026, 2, 1), ""},
            {"30-4-2025", QDate(2025, 4, 30), ""},
            {"31.1.2026", QDate(2026, 1, 31), ""},
            {"31022026", QDate(), "Tanggal 31/02/2026 tidak ada."},
            {"29022025", QDate(), "Tanggal 29/02/2025 tidak ada."},
            {"31/4/2026", QDate(), "Tanggal 31/04/2026 tidak ada."},
            {"32012026", QDate(), "Tanggal 32/01/2026 tidak ada."},
            {"00122026", QDate(), "Tanggal 00/12/2026 tidak ada."},
            {"15132026", QDate(), "Tanggal 15/13/2026 tidak ada."},
        };
        for (const Shown &s : shownDates)
            for (const Typed &t : typedDates)
                QTest::addRow("%s over %s", t.keys, s.name)
                    << QString::fromLatin1(s.format) << s.date << QDateTimeEdit::DaySection << QString::fromLatin1(t.keys)
                    << End::Nothing << (t.date.isValid() ? t.date : s.date) << QString::fromLatin1(t.written);

        // A part of the date, typed over its section: the rest stays as shown; a part that
        // makes a day that does not exist is refused, never moved to the month's last day.
        const QString f = QStringLiteral("dd/MM/yyyy");
        QTest::newRow("month over 15/11") << f << QDate(2026, 11, 15) << QDateTimeEdit::MonthSection << QStringLiteral("02") << End::Enter
                                          << QDate(2026, 2, 15) << QString();
        QTest::newRow("month 02 over 31/01") << f << QDate(2026, 1, 31) << QDateTimeEdit::MonthSection << QStringLiteral("02") << End::Enter
                                             << QDate(2026, 1, 31) << QStringLiteral("Tanggal 31/02/2026 tidak ada.");
        QTest::newRow("month and year over 31/01") << f << QDate(2026, 1, 31) << QDateTimeEdit::MonthSection << QStringLiteral("032027")
                                                   << End::Nothing << QDate(2027, 3, 31) << QString();
        QTest::newRow("year over leap day") << f << QDate(2024, 2, 29) << QDateTimeEdit::YearSection << QStringLiteral("2025")
                                            << End::Nothing << QDate(2024, 2, 29) << QStringLiteral("Tanggal 29/02/2025 tidak ada.");
        QTest::newRow("day alone, Enter") << f << QDate(2026, 11, 15) << QDateTimeEdit::DaySection << QStringLiteral("3") << End::Enter
                                          << QDate(2026, 11, 3) << QString();
        QTest::newRow("day 31 alone over November, left") << f << QDate(2026, 11, 15) << QDateTimeEdit::DaySection << QStringLiteral("31")
                                                          << End::Leave << QDate(2026, 11, 15) << QStringLiteral("Tanggal 31/11/2026 tidak ada.");
        QTest::newRow("day and month, left") << f << QDate(2026, 11, 15) << QDateTimeEdit::DaySection << QStringLiteral("3112")
                                             << End::Leave << QDate(2026, 12, 31) << QString();
        QTest::newRow("short year") << f << QDate(2026, 11, 15) << QDateTimeEdit::DaySection << QStringLiteral("1/2/26") << End::Enter
                                    << QDate(2026, 11, 15)
                                    << QStringLiteral("\"1/2/26\" bukan tanggal. Tulis tahunnya 4 angka, misalnya 15/11/2026.");
        QTest::newRow("over the whole date") << f << QDate(2026, 11, 15) << QDateTimeEdit::NoSection << QStringLiteral("31122026")
                                             << End::Nothing << QDate(2026, 12, 31) << QString();
        QTest::newRow("typing taken back") << f << QDate(2026, 11, 15) << QDateTimeEdit::DaySection << QStringLiteral("31\b\b2") << End::Enter
                                           << QDate(2026, 11, 2) << QString();

        // The Right and Left arrows (">" and "<") move between the sections as a separator
        // does: right after a section filled an arrow is the separator written anyway, over a
        // section not typed it passes to the next (or the one before) and leaves it as it is.
        const QDate dec10(2026, 12, 10);
        const QDateTimeEdit::Section day = QDateTimeEdit::DaySection;
        const struct {
            const char *name;
            const char *keys;
            End end;
            QDate expected;
        } arrows[] = {
            {"full sections, Right after each", "31>10>2025", End::Nothing, QDate(2025, 10, 31)},
            {"short sections, Right ends each", "3>4>2025", End::Nothing, QDate(2025, 4, 3)},
            {"Right over the month", "31>>2025", End::Nothing, QDate(2025, 12, 31)},
            {"Right before typing", ">05", End::Enter, QDate(2026, 5, 10)},
            {"Right twice before typing", ">>2025", End::Nothing, QDate(2025, 12, 10)},
            {"Left back to the day", "30>02<<28", End::Enter, QDate(2026, 2, 28)},
            {"Left keeps what was typed", "0211<<15", End::Leave, QDate(2026, 11, 15)},
        };
        for (const auto &a : arrows)
            QTest::newRow(a.name) << f << dec10 << day << QString::fromLatin1(a.keys) << a.end << a.expected << QString();
        QTest::newRow("arrows, long format") << QStringLiteral("dddd, dd MMMM yyyy") << dec10 << day << QStringLiteral("31>10>2025")
                                             << End::Nothing << QDate(2025, 10, 31) << QString();
        QTest::newRow("arrows, no such day") << f << QDate(2026, 11, 15) << day << QStringLiteral("31>02>2026") << End::Nothing
                                             << QDate(2026, 11, 15) << QStringLiteral("Tanggal 31/02/2026 tidak ada.");
    }
    void typedIsTheDate()
    {
        QFETCH(QString, format);
        QFETCH(QDate, shown);
        QFETCH(QDateTimeEdit::Section, section);
        QFETCH(QString, keys);
        QFETCH(End, end);
        QFETCH(QDate, expected);
        QFETCH(QString, message);

        TestEnv env({false, false});
        Form form(format, shown);
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QSignalSpy changes(form.box, &QDateEdit::dateChanged);
        // No section: the whole date selected, with the cursor at its end.
        if (section == QDateTimeEdit::NoSection) {
            form.box->setCurrentSection(QDateTimeEdit::YearSection);
            form.box->selectAll();
        } else {
            form.box->setCurrentSection(section);
        }
        // Real keys on the box, as a person presses them.
        for (const QChar c : keys) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(form.box, Qt::Key_Backspace);
            else if (c == QLatin1Char('>'))
                QTest::keyClick(form.box, Qt::Key_Right);
            else if (c == QLatin1Char('<'))
                QTest::keyClick(form.box, Qt::Key_Left);
            else
                QTest::keyClicks(form.box, QString(c));
        }
        if (end == End::Enter)
            QTest::keyClick(form.box, Qt::Key_Return);
        else if (end == End::Leave)
            form.other->setFocus();

        QCOMPARE(form.box->date(), expected);
        QVERIFY(!form.box->isTyping());
        QCOMPARE(form.box->text(), expected == Form::NoDate ? QStringLiteral("-") : datetexts::text(expected, format));
        // The date typed is announced once, never a bent date on the way to it.
        for (const QList<QVariant> &change : changes)
            QCOMPARE(change.at(0).toDate(), expected);
        QCOMPARE(env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Each figure shows in the box as it is typed, the rest of the date as it was, with the
    // events of a slow typist run between the keys: a box that showed the old date until the
    // year was begun left a cashier typing a day with nothing on the screen.
    void figuresShowAsTyped_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QDateTimeEdit::Section>("section");
        QTest::addColumn<QString>("keys");
        // What the box shows after each key, "|" between them.
        QTest::addColumn<QString>("texts");
        const QDate nov15(2026, 11, 15);
        QTest::newRow("day first") << QStringLiteral("dd/MM/yyyy") << nov15 << QDateTimeEdit::DaySection << QStringLiteral("15082023")
                                   << QStringLiteral("1/11/2026|15/11/2026|15/0/2026|15/08/2026|15/08/2|15/08/20|15/08/202|15/08/2023");
        QTest::newRow("separators") << QStringLiteral("dd/MM/yyyy") << nov15 << QDateTimeEdit::DaySection << QStringLiteral("3/4/")
                                    << QStringLiteral("3/11/2026|3/11/2026|3/4/2026|3/4/2026");
        QTest::newRow("month first") << QStringLiteral("dd/MM/yyyy") << nov15 << QDateTimeEdit::MonthSection << QStringLiteral("02")
                                     << QStringLiteral("15/0/2026|15/02/2026");
        QTest::newRow("long format") << QStringLiteral("dd MMM yyyy") << QDate(2026, 1, 5) << QDateTimeEdit::DaySection
                                     << QStringLiteral("2803") << QStringLiteral("2 Jan 2026|28 Jan 2026|28 0 2026|28 03 2026");
    }
    void figuresShowAsTyped()
    {
        QFETCH(QString, format);
        QFETCH(QDate, shown);
        QFETCH(QDateTimeEdit::Section, section);
        QFETCH(QString, keys);
        QFETCH(QString, texts);
        TestEnv env({false, false});
        Form form(format, shown);
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.box->setCurrentSection(section);
        const QStringList expected = texts.split(QLatin1Char('|'));
        QCOMPARE(expected.size(), keys.size());
        for (int i = 0; i < keys.size(); ++i) {
            QTest::keyClicks(form.box, QString(keys.at(i)));
            QTest::qWait(30);
            QCOMPARE(form.box->findChild<QLineEdit *>()->text(), expected.at(i));
        }
    }

    // The same with a real keyboard and mouse (xdotool through the X server), where the test
    // runs on one (tests/e2e/datebox.sh): the day clicked, then 15082023 a key at a time.
    void realKeysShowAsTyped()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs an X server and xdotool");
        TestEnv env({false, false});
        Form form(QStringLiteral("dd/MM/yyyy"), QDate(2026, 11, 15));
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        const auto xdotool = [](const QStringList &arguments) {
            QProcess run;
            run.start(QStringLiteral("xdotool"), arguments);
            return run.waitForFinished(10000) && run.exitCode() == 0;
        };
        // A click on the day, at the box's left.
        const QPoint day = form.box->mapToGlobal(QPoint(8, form.box->height() / 2));
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(day.x()), QString::number(day.y()), QStringLiteral("click"),
                         QStringLiteral("1")}));
        QTRY_COMPARE(form.box->currentSection(), QDateTimeEdit::DaySection);
        auto *line = form.box->findChild<QLineEdit *>();
        const QStringList expected = QStringLiteral("1/11/2026|15/11/2026|15/0/2026|15/08/2026|15/08/2|15/08/20|15/08/202|15/08/2023")
                                         .split(QLatin1Char('|'));
        const QString keys = QStringLiteral("15082023");
        for (int i = 0; i < keys.size(); ++i) {
            QVERIFY(xdotool({QStringLiteral("key"), QString(keys.at(i))}));
            QTRY_COMPARE_WITH_TIMEOUT(line->text(), expected.at(i), 5000);
            // A slow typist: the box stays as typed while nothing else happens.
            QTest::qWait(300);
            QCOMPARE(line->text(), expected.at(i));
        }
        QCOMPARE(form.box->date(), QDate(2023, 8, 15));
    }

    // A date pasted is read as one typed; a text that is no date is said so.
    void pastedIsTheDate_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("message");
        QTest::newRow("figures") << QStringLiteral("31122026") << QDate(2026, 12, 31) << QString();
        QTest::newRow("separators") << QStringLiteral(" 29/02/2024 ") << QDate(2024, 2, 29) << QString();
        QTest::newRow("no such day") << QStringLiteral("31-02-2026") << QDate(2026, 11, 15) << QStringLiteral("Tanggal 31/02/2026 tidak ada.");
        QTest::newRow("not a date") << QStringLiteral("besok") << QDate(2026, 11, 15) << QStringLiteral("\"besok\" bukan tanggal.");
    }
    void pastedIsTheDate()
    {
        QFETCH(QString, pasted);
        QFETCH(QDate, expected);
        QFETCH(QString, message);
        TestEnv env({false, false});
        Form form(QStringLiteral("dd/MM/yyyy"), QDate(2026, 11, 15));
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QApplication::clipboard()->setText(pasted);
        form.box->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keySequence(form.box, QKeySequence::Paste);
        QCOMPARE(form.box->date(), expected);
        QCOMPARE(env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // A date beyond the box's range is refused, not moved to its edge.
    void outsideTheRange()
    {
        TestEnv env({false, false});
        Form form(QStringLiteral("dd/MM/yyyy"), QDate(2026, 11, 15));
        form.box->setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.typeOver(QDateTimeEdit::DaySection, QStringLiteral("01012027"));
        QCOMPARE(form.box->date(), QDate(2026, 11, 15));
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Tanggal 01/01/2027 di luar batas 01/01/2026 sampai 31/12/2026.")});
    }
};

QTEST_MAIN(TestDateEdit)
#include "tst_dateedit.moc"
