/*
 * Drives the shell's edit components as a user would, by key, click, paste and focus change, and
 * checks text, value, colour and signals after each step. Most tests come in pairs: a `_data` slot
 * lays out rows and the slot of the same name runs once per row. The edit tests share the form
 * built here, whose extra plain line edit gives the focus a place to go, because a money edit
 * shows one text while it is typed in and another once it is left. The gradient panel is judged by
 * the pixels it paints, and the running text by calling its tick by hand. Amounts are compared in
 * Money units, 10000 to the rupiah.
 */
#include "shell/ui/figurecelldelegate.h"
#include "shell/ui/gradientpanel.h"
#include "shell/ui/runningtext.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/support/hostileentry.h"
#include "tests/support/testenv.h"
#include "tests/support/tillscreens.h"
#include "shell/ui/widgethelpers.h"
#include "shell/core/writtenfigure.h"

#include <QApplication>
#include <QFontMetrics>
#include <QClipboard>
#include <QFormLayout>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A small form with three edits in tab order and one plain line edit to leave them for.
struct Form {
    // Declared first because the initialisers below pass its address as parent. The edits are its
    // children, so destroying the window deletes them and the raw pointers need no clean-up.
    QWidget window;
    TSadrimoEdit *a = new TSadrimoEdit(&window);
    TSadrimoEdit *b = new TSadrimoEdit(&window);
    TSadrimoCurrencyEdit *c = new TSadrimoCurrencyEdit(&window);
    // A plain QLineEdit, not one of the components under test; moving the focus here is how the
    // tests leave an edit and trigger what it does on losing the focus.
    QLineEdit *other = new QLineEdit(&window);

    // The order in the layout loop follows the order of creation, which also gives the tab order
    // a, b, c. The object names are what the Enter test uses to find its starting edit and to tell
    // where the focus went.
    Form()
    {
        auto *l = new QVBoxLayout(&window);
        // The list type is spelled out because the four pointers have three different types and
        // would not deduce to one.
        for (QWidget *w : std::initializer_list<QWidget *>{a, b, c, other})
            l->addWidget(w);
        a->setObjectName(QStringLiteral("a"));
        b->setObjectName(QStringLiteral("b"));
        c->setObjectName(QStringLiteral("c"));
        other->setObjectName(QStringLiteral("other"));
        // The plain edit is outside the chain of Enter moves.
        other->setFocusPolicy(Qt::ClickFocus);
        // Showing and activating is only requested here. Qt gives the keyboard focus to widgets of
        // the active window, so a test that moves the focus must first wait with
        // qWaitForWindowActive.
        window.show();
        window.activateWindow();
    }
};

// The form with its money edit holding `rupiah`; what the edit refuses is counted.
struct MoneyForm : Form {
    // Initialised before the constructor body runs, so a refusal raised by the first setValue
    // would be counted as well. The base class is complete by then, so `c` is already valid.
    QSignalSpy refused{c, &TSadrimoCurrencyEdit::refused};
    explicit MoneyForm(qint64 rupiah) { c->setValue(Money::fromRupiah(rupiah)); }
    // The edit holds `units` and its text reads as them.
    bool holds(qint64 units) const
    {
        // Checks value and text separately, because the two could drift apart. The text is read
        // back as a written figure instead of being compared as a string, so typing form and
        // display form both pass: "1234567,5" and "1.234.567,50" are the same 12345675000 units.
        return c->value() == Money::fromUnits(units) && writtenfigure::read(c->text()).value == Money::fromUnits(units);
    }
};

// Renders the panel without showing it: grab() paints the widget into a pixmap. Callers use widget
// coordinates as image coordinates, which holds while the device pixel ratio is 1.
QImage paint(TGradientPanel &p, int w = 100, int h = 100)
{
    p.resize(w, h);
    return p.grab().toImage();
}

} // namespace

// Qt Test finds the tests through the private slots, so a slot's name ties it to its `_data`
// partner: rename both or the rows are no longer used. QFETCH looks a column up by name and type,
// so the names and types given to addColumn must match it exactly.
class TestEditComponents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A figure cell shows at least its column's decimals, and every decimal the figure holds.
    void figureCellShowsItsDecimals_data()
    {
        // The delegate is built for 2 decimals, so 12.5 is padded to "12,50", while 0.1234 keeps
        // its four decimals instead of being cut to "0,12".
        QTest::addColumn<double>("held");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 1200.0 << "1.200,00";
        QTest::newRow("one decimal") << 12.5 << "12,50";
        QTest::newRow("four decimals") << 0.1234 << "0,1234";
        QTest::newRow("negative") << -1250000.5 << "-1.250.000,50";
    }
    void figureCellShowsItsDecimals()
    {
        QFETCH(double, held);
        QFETCH(QString, shown);
        const FigureCellDelegate delegate(TSadrimoCurrencyEdit::Figure::Amount, 2, nullptr);
        // The C locale is passed in, yet dots between thousands and a decimal comma are expected:
        // the format must not depend on the locale the view hands over.
        QCOMPARE(delegate.displayText(QVariant(held), QLocale::c()), shown);
    }
    // A text cell opened in its figure editor: a figure shows as that figure, an empty cell as
    // 0, and a text that is no figure as it stands, never as 0; closed again untouched, the
    // cell keeps what it held.
    void figureCellOpensWhatItHolds_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("shown");
        // What the model holds after the editor has written back. A figure comes back in plain
        // digits, so "1.250", read as one thousand two hundred and fifty, returns as "1250", and
        // an empty cell returns as "0". Text that is no figure must survive unchanged.
        QTest::addColumn<QString>("kept");
        QTest::newRow("figure") << "1.250" << "1.250,00" << "1250";
        QTest::newRow("empty") << "" << "0,00" << "0";
        QTest::newRow("no figure") << "abc" << "abc" << "abc";
    }
    void figureCellOpensWhatItHolds()
    {
        QFETCH(QString, held);
        QFETCH(QString, shown);
        QFETCH(QString, kept);
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), held, Qt::EditRole);
        const FigureCellDelegate delegate(TSadrimoCurrencyEdit::Figure::Amount, 2, nullptr);
        // Must be declared before the editor. Locals are destroyed in reverse order, so the
        // unique_ptr deletes the editor first and the editor leaves its parent's child list; the
        // other way round it would be deleted twice.
        QWidget parent;
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
        // The delegate returns a plain QWidget. The cast proves it made a money edit, and the
        // QVERIFY stops the test before a null pointer is used.
        auto *edit = qobject_cast<TSadrimoCurrencyEdit *>(editor.get());
        QVERIFY(edit);
        delegate.setEditorData(edit, model.index(0, 0));
        QCOMPARE(edit->text(), shown);
        // Called straight after setEditorData with nothing typed in between, which makes this the
        // "opened and closed untouched" case.
        delegate.setModelData(edit, &model, model.index(0, 0));
        QCOMPARE(model.data(model.index(0, 0)).toString(), kept);
    }
    void focusColourComesAndGoes()
    {
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // The window may have given its first edit the focus on activation. Moving it away first
        // makes sure the colour set next is the resting colour of an edit without focus.
        f.other->setFocus();
        f.a->setColor(Qt::white);
        QCOMPARE(f.a->warnaOnEnter(), f.b->warnaOnEnter());   // the edit's own colour at first
        f.a->setWarnaOnEnter(Qt::yellow);
        f.a->setFocus();
        QCOMPARE(f.a->color(), QColor(Qt::yellow));
        // Going to another of the coloured edits, not the plain one, shows that losing the focus
        // restores the colour whichever widget takes over.
        f.b->setFocus();
        QCOMPARE(f.a->color(), QColor(Qt::white));

        // The colour it goes back to is the one it had when it gained the focus.
        f.a->setColor(QColor(10, 20, 30));
        f.a->setFocus();
        QCOMPARE(f.a->color(), QColor(Qt::yellow));
        f.other->setFocus();
        QCOMPARE(f.a->color(), QColor(10, 20, 30));

        // The money edit behaves alike.
        f.c->setColor(Qt::white);
        f.c->setWarnaOnEnter(Qt::cyan);
        f.c->setFocus();
        QCOMPARE(f.c->color(), QColor(Qt::cyan));
        f.a->setFocus();
        QCOMPARE(f.c->color(), QColor(Qt::white));
    }

    // The rows walk the ring a, b, c. Neither wrap may stop at the plain edit: Enter on c goes to
    // a, and Shift+Enter on a goes to c.
    void enterMovesTheFocus_data()
    {
        QTest::addColumn<bool>("tabOnEnter");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("to");
        QTest::newRow("next") << true << "a" << false << "b";
        QTest::newRow("money edit also") << true << "b" << false << "c";
        QTest::newRow("last wraps to first") << true << "c" << false << "a";
        QTest::newRow("shift goes back") << true << "b" << true << "a";
        QTest::newRow("shift from the first wraps to the last") << true << "a" << true << "c";
        QTest::newRow("off: Enter stays") << false << "a" << false << "a";
    }

    void enterMovesTheFocus()
    {
        QFETCH(bool, tabOnEnter);
        QFETCH(QString, from);
        QFETCH(bool, shift);
        QFETCH(QString, to);
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // The cast gives the list one element type; c is a TSadrimoCurrencyEdit, which derives
        // from TSadrimoEdit. The same relation lets findChild below return c for the name "c".
        for (TSadrimoEdit *e : {f.a, f.b, static_cast<TSadrimoEdit *>(f.c)})
            e->setTabOnEnter(tabOnEnter);
        auto *start = f.window.findChild<TSadrimoEdit *>(from);
        start->setFocus();
        // Watches the edit Enter is pressed in, not the one that receives the focus. One signal is
        // expected in all rows, so moving the focus must neither swallow returnPressed nor send it
        // twice, and it comes with the option off too.
        QSignalSpy returned(start, &QLineEdit::returnPressed);
        QTest::keyClick(start, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        // The edit's own Enter handling still runs (a search box searches on it).
        QCOMPARE(returned.size(), 1);
    }

    void moneyTypedAndShown_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("typed");
        // Ten-thousandths of a rupiah: "1234567,5" is 1234567.5 × 10000 = 12345675000.
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("shown");
        QTest::newRow("decimals with a comma") << 2 << "1234567,5" << Q_INT64_C(12345675000) << "1.234.567,50";
        QTest::newRow("the dot groups thousands") << 2 << "12.500" << Q_INT64_C(125000000) << "12.500,00";
        QTest::newRow("negative") << 2 << "-2500" << Q_INT64_C(-25000000) << "-2.500,00";
        // Keys that are not taken leave no trace and do not end the entry: "a1b2" gives 12,
        // "1,5,2" gives 1,52 and "12-3" gives 123. The keys after a dropped one still count.
        QTest::newRow("letters are not taken") << 2 << "a1b2" << Q_INT64_C(120000) << "12,00";
        QTest::newRow("a second comma is not taken") << 2 << "1,5,2" << Q_INT64_C(15200) << "1,52";
        QTest::newRow("minus only in front") << 2 << "12-3" << Q_INT64_C(1230000) << "123,00";
        // The third decimal is dropped, not rounded: "0,125" stays 0,12 or 1200 units. Pasting
        // differs, as the rows for pasted amounts round.
        QTest::newRow("no decimal beyond those shown") << 2 << "0,125" << Q_INT64_C(1200) << "0,12";
        QTest::newRow("no decimals") << 0 << "1000" << Q_INT64_C(10000000) << "1.000";
        // With no decimals to show, the ",4" adds nothing to the value: 2500000 × 10000 =
        // 25000000000 units, not 25000004000.
        QTest::newRow("millions without decimals") << 0 << "2500000,4" << Q_INT64_C(25000000000) << "2.500.000";
        QTest::newRow("nothing typed") << 2 << "" << Q_INT64_C(0) << "0,00";
        // These characters are digits to Unicode, so a check such as QChar::isDigit would let them
        // through. The expected values come from the ASCII digit in each text alone, 5 and 7.
        QTest::newRow("full-width digits are not taken") << 2 << QStringLiteral("5\uFF11\uFF12\uFF13") << Q_INT64_C(50000) << "5,00";
        QTest::newRow("Arabic-Indic digits are not taken") << 2 << QStringLiteral("\u0661\u0662\u06637") << Q_INT64_C(70000) << "7,00";
    }

    void moneyTypedAndShown()
    {
        QFETCH(int, decimals);
        QFETCH(QString, typed);
        QFETCH(qint64, units);
        QFETCH(QString, shown);
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // Set before the edit gets the focus, so that both the typing form and the display form
        // follow the number of decimals under test.
        f.c->setDecimalPlaces(decimals);
        f.c->setFocus();
        QCOMPARE(f.c->text(), QStringLiteral("0"));   // typing form, all selected
        // Typing nothing would leave the selected "0" in place. Delete empties the box, so the row
        // really covers an empty text, which has to count as 0 and show "0,00" once left.
        if (typed.isEmpty())
            QTest::keyClick(f.c, Qt::Key_Delete);
        // The rows hold characters beyond Latin-1, which QTest::keyClicks cannot send as
        // themselves, since it narrows each character to Latin-1.
        hostile::keyClicks(f.c, typed);
        QCOMPARE(f.c->value(), Money::fromUnits(units));
        f.other->setFocus();
        QCOMPARE(f.c->text(), shown);
        // Compared again after leaving: reformatting the text for display must not change the
        // value.
        QCOMPARE(f.c->value(), Money::fromUnits(units));
    }

    void moneySetValue()
    {
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QSignalSpy changed(f.c, &TSadrimoCurrencyEdit::valueChanged);
        f.c->setValue(Money::fromUnits(12345675000));
        QCOMPARE(f.c->text(), QStringLiteral("1.234.567,50"));
        QCOMPARE(changed.size(), 1);
        // Setting the same value again must not signal. Forms that set the value back from inside
        // valueChanged depend on this, or the two would call each other without end.
        f.c->setValue(Money::fromUnits(12345675000));
        QCOMPARE(changed.size(), 1);
        f.c->setFocus();
        // Gaining the focus turns "1.234.567,50" into the typing form: no dots and no padded
        // decimals.
        QCOMPARE(f.c->text(), QStringLiteral("1234567,5"));
        // The same value has to be reachable by property name, with Money as the type inside the
        // QVariant.
        QCOMPARE(f.c->property("Value").value<Money>(), Money::fromUnits(12345675000));
    }

    // A digit that would take the amount beyond the edit's maximum is not taken: the edit keeps
    // the last amount that fits, as typed, and never becomes too large by typing.
    void moneyTypedUpToTheMaximum_data()
    {
        QTest::addColumn<qint64>("maximum");   // in rupiah; 0: the range of Money
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<qint64>("units");
        // Fourteen nines fit, but a fifteenth would make 999999999999999, above the top of about
        // 922337203685477,58. The digits after it are refused for the same reason, so the box
        // stays at fourteen.
        QTest::newRow("sixteen nines") << qint64(0) << "9999999999999999" << "99999999999999"
                                       << Q_INT64_C(999999999999990000);
        // The first fourteen digits are in range. The final 8 would give 922337203685478, just
        // over the top, so that key alone is dropped and 92233720368547 remains.
        QTest::newRow("one rupiah past the top") << qint64(0) << "922337203685478" << "92233720368547"
                                                 << Q_INT64_C(922337203685470000);
        QTest::newRow("negative past the top") << qint64(0) << "-922337203685478" << "-92233720368547"
                                               << Q_INT64_C(-922337203685470000);
        // 922337203685477,58 is 9223372036854775800 units, 7 below the largest 64-bit integer. A
        // conversion through double would not hold this exactly.
        QTest::newRow("decimals up to those shown at the top") << qint64(0) << "922337203685477,58075" << "922337203685477,58"
                                                               << Q_INT64_C(9223372036854775800);
        QTest::newRow("the top") << qint64(0) << "922337203685477" << "922337203685477" << Q_INT64_C(9223372036854770000);
        // Fifteen digits are kept here, against fourteen for the nines: 123456789012345 is below
        // the top, so what counts is the amount and not the length of the text.
        QTest::newRow("thirty digits") << qint64(0) << "123456789012345678901234567890" << "123456789012345"
                                       << Q_INT64_C(1234567890123450000);
        // With a maximum of 999999999 the tenth digit is refused, leaving 100000000, which is
        // 1000000000000 units.
        QTest::newRow("quantity beyond its column") << qint64(999999999) << "1000000000" << "100000000"
                                                    << Q_INT64_C(1000000000000);
        QTest::newRow("quantity at its limit") << qint64(999999999) << "999999999" << "999999999"
                                               << Q_INT64_C(9999999990000);
    }
    void moneyTypedUpToTheMaximum()
    {
        QFETCH(qint64, maximum);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(qint64, units);
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // 0 in the row means that no maximum is set, so the edit's own default range is tested.
        if (maximum > 0)
            f.c->setMaximum(Money::fromRupiah(maximum));
        // A starting figure that is in none of the rows, so a box that ignored the typing would
        // not pass by chance. It is selected on entry and the first key replaces it.
        f.c->setValue(Money::fromRupiah(7));
        // Every form echoes the value it read back into its fields, as the entry windows do.
        connect(f.c, &TSadrimoCurrencyEdit::valueChanged, f.c, [&f](Money v) { f.c->setValue(v); });
        f.c->setFocus();
        QTest::keyClicks(f.c, typed);
        QVERIFY(!f.c->isTooLarge());
        QCOMPARE(f.c->text(), kept);
        QCOMPARE(f.c->value(), Money::fromUnits(units));
        // Leaving the box reformats the text. Near the top this must neither round the amount past
        // the range nor lose its last digits.
        f.other->setFocus();
        QCOMPARE(f.c->value(), Money::fromUnits(units));
    }

    // Set from outside beyond its maximum, the edit is too large, reads 0 and shows it in red;
    // an amount typed or set again puts it right.
    void moneySetBeyondTheMaximum()
    {
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // The normal text colour is read before anything turns red, so that the test can later
        // check that this very colour returns.
        const QColor ink = f.c->palette().color(QPalette::Text);
        f.c->setMaximum(Money::fromRupiah(1000));
        f.c->setValue(Money::fromRupiah(1001));
        QVERIFY(f.c->isTooLarge());
        // The amount that did not fit is not reported through value(): 1001 against a maximum of
        // 1000 reads as 0. A caller has to ask isTooLarge() to tell this apart from a real 0.
        QCOMPARE(f.c->value(), Money());
        QCOMPARE(f.c->palette().color(QPalette::Text), QColor(Qt::red));
        f.c->setFocus();
        QTest::keyClicks(f.c, QStringLiteral("500"));   // all selected on entry: replaced
        QVERIFY(!f.c->isTooLarge());
        QCOMPARE(f.c->value(), Money::fromRupiah(500));
        QCOMPARE(f.c->palette().color(QPalette::Text), ink);
        f.c->setValue(Money::max());
        QVERIFY(f.c->isTooLarge());
        // value() already reads 0 while the box is too large, so this 0 equals what it reports.
        // Setting it must still clear the state; a shortcut for "same value" that looked at
        // value() alone would leave the box red.
        f.c->setValue(Money());
        QVERIFY(!f.c->isTooLarge());
    }

    // The form echoing the value back while it is typed leaves the typed text alone.
    void moneyEchoKeepsTheTypedText()
    {
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        connect(f.c, &TSadrimoCurrencyEdit::valueChanged, f.c, [&f](Money v) { f.c->setValue(v); });
        f.c->setFocus();
        // If the echo rewrote the text from the value, "1," would turn into "1" and the 5 typed
        // next would make 15. The expected 15000 units are 1,5.
        QTest::keyClicks(f.c, QStringLiteral("1,"));
        QCOMPARE(f.c->text(), QStringLiteral("1,"));
        QTest::keyClicks(f.c, QStringLiteral("5"));
        QCOMPARE(f.c->value(), Money::fromUnits(15000));
        QTest::keyClick(f.c, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.c, Qt::Key_Delete);
        // An emptied box stays empty while it has the focus, although its value is 0 and the form
        // sets that 0 back. Writing "0" here would put a digit in the way of the next key.
        QCOMPARE(f.c->text(), QString());
        QCOMPARE(f.c->value(), Money());
    }

    // What the box cannot take it refuses and says why: a pasted text that is no figure of the
    // box leaves the figure it held, a key it cannot take is not typed.
    void refusedEntrySaysWhy_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("pasted");
        // Whether the box is told to take no negative figures. It is on just in the rows where the
        // minus or the parentheses are the reason for the refusal.
        QTest::addColumn<bool>("negativeRefused");
        QTest::addColumn<qint64>("units");
        // 5000 rupiah, the figure the test body puts in the box. The pasted rows expect it back
        // untouched, since a paste is taken whole or not at all.
        const qint64 held = Q_INT64_C(50000000);
        QTest::newRow("full-width pasted") << QStringLiteral("\uFF11\uFF12\uFF13") << true << false << held;
        QTest::newRow("Arabic-Indic pasted") << QStringLiteral("\u0661\u0662\u0663") << true << false << held;
        QTest::newRow("mixed with ASCII pasted") << QStringLiteral("12\uFF13") << true << false << held;
        QTest::newRow("English grouping pasted") << QStringLiteral("1,250,000.00") << true << false << held;
        // A dot separates groups of three, so "12.5" is neither 12,5 nor 125. It is refused
        // instead of guessed at.
        QTest::newRow("a decimal point pasted") << QStringLiteral("12.5") << true << false << held;
        QTest::newRow("an exponent pasted") << QStringLiteral("1e308") << true << false << held;
        QTest::newRow("letters pasted") << QStringLiteral("abc") << true << false << held;
        QTest::newRow("the sign alone pasted") << QStringLiteral("Rp") << true << false << held;
        QTest::newRow("beyond any amount pasted") << QStringLiteral("99999999999999999") << true << false << held;
        QTest::newRow("negative pasted where none is") << QStringLiteral("-5") << true << true << held;
        QTest::newRow("parentheses pasted where none is") << QStringLiteral("(5)") << true << true << held;
        // In the typed rows one key is refused and the rest are kept: "1a" leaves 1, "1,234"
        // leaves 1,23, "1.2345" leaves 1234, and "-5" leaves 5. This is why the test can expect
        // exactly one refusal for typed and pasted rows alike.
        QTest::newRow("a letter typed") << QStringLiteral("1a") << false << false << Q_INT64_C(10000);
        QTest::newRow("a third decimal typed") << QStringLiteral("1,234") << false << false << Q_INT64_C(12300);
        QTest::newRow("a group of four typed") << QStringLiteral("1.2345") << false << false << Q_INT64_C(12340000);
        QTest::newRow("a minus typed where none is") << QStringLiteral("-5") << false << true << Q_INT64_C(50000);
    }
    void refusedEntrySaysWhy()
    {
        QFETCH(QString, entered);
        QFETCH(bool, pasted);
        QFETCH(bool, negativeRefused);
        QFETCH(qint64, units);
        MoneyForm f(5000);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.c->setNegativeRefused(negativeRefused);
        pasted ? hostile::paste(f.c, entered) : hostile::type(f.c, entered);
        // Checked before the focus leaves, so that the clean-up on leaving cannot hide a wrong
        // text. On failure the message shows what the box contained.
        QVERIFY2(f.holds(units), qPrintable(f.c->text()));
        QCOMPARE(f.refused.size(), 1);
        QVERIFY(!f.c->lastRefusal().isEmpty());
        f.other->setFocus();
        // Leaving must bring the display form of the same figure. The refused count is taken
        // before this step, so it covers the entry alone.
        QCOMPARE(f.c->text(), Money::fromUnits(units).toDisplay(2));
    }

    // The ways people write an amount, typed key by key and pasted whole, are the figure they
    // write; a pasted decimal beyond those shown rounds, a half away from zero.
    void writtenAmountsTypedAndPasted_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("shown");
        const struct {
            const char *name;
            QString written;
            qint64 units;
            const char *shown;
        } rows[] = {
            {"dots between thousands", QStringLiteral("1.250.000"), Q_INT64_C(12500000000), "1.250.000,00"},
            {"thousands and decimals", QStringLiteral("1.234.567,89"), Q_INT64_C(12345678900), "1.234.567,89"},
            {"rupiah sign and blank", QStringLiteral("Rp 1.250.000"), Q_INT64_C(12500000000), "1.250.000,00"},
            {"rupiah sign alone", QStringLiteral("Rp1.250.000"), Q_INT64_C(12500000000), "1.250.000,00"},
            {"rupiah sign with a dot", QStringLiteral("Rp. 1.250.000"), Q_INT64_C(12500000000), "1.250.000,00"},
            {"round amount's dash", QStringLiteral("1.250.000,-"), Q_INT64_C(12500000000), "1.250.000,00"},
            {"parentheses", QStringLiteral("(1.250.000)"), Q_INT64_C(-12500000000), "-1.250.000,00"},
            {"minus", QStringLiteral("-2.500"), Q_INT64_C(-25000000), "-2.500,00"},
            {"plain", QStringLiteral("1234567,5"), Q_INT64_C(12345675000), "1.234.567,50"},
        };
        // Each row is used twice, once typed and once pasted, so both ways in must agree on the
        // same units. The name is built from both parts to keep the row names distinct.
        for (const auto &r : rows)
            for (const bool pasted : {false, true})
                QTest::addRow("%s, %s", r.name, pasted ? "pasted" : "typed") << r.written << pasted << r.units << QString::fromLatin1(r.shown);
        // These rows are pasted only, because typing stops at the second decimal. Exact halves go
        // to the even neighbour: 12,345 becomes 12,34 and 12,355 becomes 12,36. Anything past the
        // half goes up, so 12,3451 becomes 12,35. The sign makes no difference: -12,345 becomes
        // -12,34.
        QTest::newRow("a third decimal pasted, a half to even") << QStringLiteral("12,345") << true << Q_INT64_C(123400) << "12,34";
        QTest::newRow("a third decimal pasted, an odd half up") << QStringLiteral("12,355") << true << Q_INT64_C(123600) << "12,36";
        QTest::newRow("a third decimal pasted past a half") << QStringLiteral("12,3451") << true << Q_INT64_C(123500) << "12,35";
        QTest::newRow("a third decimal pasted rounds down") << QStringLiteral("12,344") << true << Q_INT64_C(123400) << "12,34";
        QTest::newRow("a negative half to even") << QStringLiteral("-12,345") << true << Q_INT64_C(-123400) << "-12,34";
    }
    void writtenAmountsTypedAndPasted()
    {
        QFETCH(QString, written);
        QFETCH(bool, pasted);
        QFETCH(qint64, units);
        QFETCH(QString, shown);
        // 7 is the result of none of the rows, so an entry that was silently ignored fails the
        // check.
        MoneyForm f(7);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        pasted ? hostile::paste(f.c, written) : hostile::type(f.c, written);
        QVERIFY2(f.holds(units), qPrintable(f.c->text()));
        QCOMPARE(f.refused.size(), 0);
        f.other->setFocus();
        QCOMPARE(f.c->text(), shown);
        QCOMPARE(f.c->value(), Money::fromUnits(units));
    }

    // The keypad's decimal key types the decimal comma, whichever character its keyboard gives.
    void keypadDecimalTypesTheComma_data()
    {
        QTest::addColumn<QString>("keyText");
        QTest::newRow("a period") << QStringLiteral(".");
        QTest::newRow("a comma") << QStringLiteral(",");
    }
    void keypadDecimalTypesTheComma()
    {
        QFETCH(QString, keyText);
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.c->setFocus();
        QTest::keyClicks(f.c, QStringLiteral("12"));
        // The event is built by hand because it has to carry the keypad modifier together with the
        // character the keyboard gives. Without the modifier a period is the dot between
        // thousands, and "12.5" would not be twelve and a half.
        QKeyEvent key(QEvent::KeyPress, keyText == QLatin1String(".") ? Qt::Key_Period : Qt::Key_Comma, Qt::KeypadModifier, keyText);
        QApplication::sendEvent(f.c, &key);
        QTest::keyClicks(f.c, QStringLiteral("5"));
        QCOMPARE(f.c->text(), QStringLiteral("12,5"));
        QCOMPARE(f.c->value(), Money::fromUnits(125000));
    }

    // A text left halfway is no figure: the box gives back the one it had before it was typed
    // into, and says why; a key it cannot take it says why as well.
    void unfinishedTextGivesTheFigureBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");   // the text left in the box
        // Each of these texts could still become a figure with more keys, such as "1.250", "-5" or
        // "(12)". That is why nothing is refused while typing and the decision waits until the
        // focus leaves.
        QTest::newRow("a group cut short") << QStringLiteral("1.25") << QStringLiteral("1.25");
        QTest::newRow("a minus alone") << QStringLiteral("-") << QStringLiteral("-");
        QTest::newRow("a parenthesis open") << QStringLiteral("(12") << QStringLiteral("(12");
    }
    void unfinishedTextGivesTheFigureBack()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        MoneyForm f(5000);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QSignalSpy changed(f.c, &TSadrimoCurrencyEdit::valueChanged);
        hostile::type(f.c, typed);
        QCOMPARE(f.c->text(), kept);
        // No refusal yet. The single one expected below therefore comes from leaving the box, not
        // from a key.
        QCOMPARE(f.refused.size(), 0);
        f.other->setFocus();
        QCOMPARE(f.c->value(), Money::fromRupiah(5000));
        QCOMPARE(f.c->text(), QStringLiteral("5.000,00"));
        QCOMPARE(f.refused.size(), 1);
        // Whatever the form heard on the way, it last heard the figure the box holds.
        QCoreApplication::processEvents();
        // No signal at all is acceptable, and last() must not be called on an empty list.
        if (!changed.isEmpty())
            QCOMPARE(changed.last().first().value<Money>(), Money::fromRupiah(5000));
    }
    // A box showing 0 gives way to what is typed, however the focus came and wherever the
    // cursor stands.
    void zeroReplacedByTyping_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("clicked into") << "click";
        QTest::newRow("clicked twice") << "click twice";
        QTest::newRow("cursor put after the 0") << "end";
        QTest::newRow("cursor put before the 0") << "home";
        QTest::newRow("tabbed into") << "tab";
    }
    void zeroReplacedByTyping()
    {
        QFETCH(QString, how);
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // Starts in the edit just before the money edit, so that one Tab reaches it and a click
        // has to bring the focus over.
        f.b->setFocus();
        // Covers both click rows. The second click comes when the box already has the focus, so
        // the typing must replace the 0 without relying on a selection made on entry.
        if (how.startsWith(QLatin1String("click"))) {
            QTest::mouseClick(f.c, Qt::LeftButton, {}, QPoint(4, f.c->height() / 2));
            if (how == QLatin1String("click twice"))
                QTest::mouseClick(f.c, Qt::LeftButton, {}, QPoint(4, f.c->height() / 2));
        } else if (how == QLatin1String("tab")) {
            QTest::keyClick(f.b, Qt::Key_Tab);
        } else {
            f.c->setFocus();
            // End and Home drop the selection and leave the cursor beside the 0. Plain insertion
            // would then give "0123" or "1230" instead of "123".
            QTest::keyClick(f.c, how == QLatin1String("end") ? Qt::Key_End : Qt::Key_Home);
        }
        QCOMPARE(QApplication::focusWidget(), f.c);
        QCOMPARE(f.c->text(), QStringLiteral("0"));
        QTest::keyClicks(f.c, QStringLiteral("123"));
        QCOMPARE(f.c->text(), QStringLiteral("123"));
        QCOMPARE(f.c->value(), Money::fromRupiah(123));
        // A figure other than 0 is typed on as usual once the cursor is placed in it.
        QTest::keyClick(f.c, Qt::Key_End);
        QTest::keyClicks(f.c, QStringLiteral("0"));
        QCOMPARE(f.c->value(), Money::fromRupiah(1230));
    }

    // A figure computed beyond the range says so instead of escaping as an exception.
    void moneyComputedTooLarge()
    {
        Form f;
        // The box takes a function and not a value, so the sum is worked out under the box's
        // control. value() gives the result at once, with no focus change or event loop needed.
        f.c->setComputed([] { return Money::fromRupiah(1234); });
        QCOMPARE(f.c->value(), Money::fromRupiah(1234));
        QVERIFY(!f.c->isTooLarge());
        // 900000000000000 fits, but twice that is 1.8e15, above the top of about 9.2e14. The
        // failure therefore happens inside the function, during the multiplication, before there
        // is a Money to hand over.
        f.c->setComputed([] { return Money::fromRupiah(900000000000000) * 2.0; });
        QVERIFY(f.c->isTooLarge());
        QCOMPARE(f.c->value(), Money());
        QCOMPARE(f.c->text(), QStringLiteral("terlalu besar"));
        f.c->setComputed([] { return Money::fromDouble(1e300); });
        QVERIFY(f.c->isTooLarge());
        // A later result within range must clear the state and bring back the normal display, not
        // leave the words standing.
        f.c->setComputed([] { return Money::fromRupiah(5); });
        QVERIFY(!f.c->isTooLarge());
        QCOMPARE(f.c->text(), QStringLiteral("5,00"));
    }

    // A box showing "terlalu besar" that the focus reaches, by Tab or by a click, and leaves
    // again (Enter, Tab) refuses nothing of its own: it is no text typed. It stays too large
    // until a figure comes, typed (where the box is writable) or computed.
    void tooLargeTakesTheFocusQuietly_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only result") << true;
        QTest::newRow("writable") << false;
    }
    void tooLargeTakesTheFocusQuietly()
    {
        QFETCH(bool, readOnly);
        MoneyForm f(0);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.c->setFigure(TSadrimoCurrencyEdit::Figure::Percent);
        // Set before the figure, as in the two rows: a read-only box can still be given figures by
        // the program, it just cannot be typed in.
        f.c->setReadOnly(readOnly);
        f.c->setTabOnEnter(true);
        f.c->setFigureValue(-98765432109.0);
        QVERIFY(f.c->isTooLarge());
        f.b->setFocus();
        // First visit: in by Tab and out by Enter, with tabOnEnter on. The second visit below
        // comes in by setFocus and a click and goes out by a focus change.
        QTest::keyClick(f.b, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.c);
        QTest::keyClick(f.c, Qt::Key_Return);
        f.c->setFocus();
        QTest::mouseClick(f.c, Qt::LeftButton);
        f.other->setFocus();
        QCoreApplication::processEvents();
        // The words "terlalu besar" are no figure, so treating them as typed text on leaving would
        // raise a refusal. None may be raised on either visit.
        QCOMPARE(f.refused.size(), 0);
        QVERIFY(f.c->isTooLarge());
        QCOMPARE(f.c->text(), QStringLiteral("terlalu besar"));
        QCOMPARE(f.c->palette().color(QPalette::Text), QColor(Qt::red));
        f.c->setFigureValue(12.5);
        QVERIFY(!f.c->isTooLarge());
        QCOMPARE(f.c->text(), QStringLiteral("12,50"));
        QVERIFY(f.c->palette().color(QPalette::Text) != QColor(Qt::red));
        // The rest types into the box, which a read-only one does not accept.
        if (readOnly)
            return;
        f.c->setFigureValue(-98765432109.0);
        f.c->setFocus();
        // The words must give way to the first key, just as a selected figure does. The box then
        // holds 7 percent, with no refusal for the text that was replaced.
        QTest::keyClicks(f.c, QStringLiteral("7"));
        f.other->setFocus();
        QCOMPARE(f.refused.size(), 0);
        QVERIFY(!f.c->isTooLarge());
        QCOMPARE(f.c->percent(), Percent::fromMoney(Money::fromRupiah(7)));
    }

    // A form refuses an amount too large to store by naming its field, and brings the field
    // into view on its tab; read-only figures are not refused (nothing stores them).
    void refuseTooLargeNamesTheField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("caption from its form row")
            << "harga" << "max" << "Nilai terlalu besar: Harga Beli\r(paling besar 922.337.203.685.477,58)";
        // This field's form row has an empty label, so the name can only come from its accessible
        // name. Its maximum is shown without decimals, as "1.000", because the field has none.
        QTest::newRow("caption from its accessible name")
            << "qty" << "1001" << "Nilai terlalu besar: Jumlah Barang\r(paling besar 1.000)";
    }
    void refuseTooLargeNamesTheField()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Created before the widgets so that it is in place when messages come; the messages the
        // form shows are collected in it and read back below.
        TestEnv env(TestEnv::Options{false, false});
        QWidget window;
        auto *tabs = new QTabWidget(&window);
        auto *first = new QWidget;
        // An edit on the first tab that holds the focus, so that the jump to a field on the second
        // tab can be seen.
        auto *front = new TSadrimoEdit(first);
        tabs->addTab(first, QStringLiteral("Satu"));
        auto *second = new QWidget;
        auto *form = new QFormLayout(second);
        auto *figure = new TSadrimoCurrencyEdit(second);
        // Placed ahead of the other two fields and left too large for the whole test. The later
        // call has to pass over it to reach the field that is meant.
        figure->setReadOnly(true);
        form->addRow(QStringLiteral("Laba"), figure);
        auto *harga = new TSadrimoCurrencyEdit(second);
        harga->setObjectName(QStringLiteral("harga"));
        form->addRow(QStringLiteral("Harga Beli"), harga);
        auto *qty = new TSadrimoCurrencyEdit(second);
        qty->setObjectName(QStringLiteral("qty"));
        qty->setAccessibleName(QStringLiteral("Jumlah Barang"));
        qty->setDecimalPlaces(0);
        qty->setMaximum(Money::fromRupiah(1000));
        form->addRow(QString(), qty);
        tabs->addTab(second, QStringLiteral("Dua"));
        (new QVBoxLayout(&window))->addWidget(tabs);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        front->setFocus();

        // First half: the only field that is too large is read-only. The check must let the form
        // through, show no message and leave the tab where it is.
        figure->showTooLarge();
        QVERIFY(!refuseTooLarge(&window));
        QVERIFY(env.messages.shown.isEmpty());
        QCOMPARE(tabs->currentWidget(), first);

        // A stored figure beyond what the field takes (typing stops at the last digit it holds).
        auto *edit = window.findChild<TSadrimoCurrencyEdit *>(field);
        // "max" stands for a field with the default maximum. No rupiah amount can be passed in
        // that exceeds the range of Money, so the state is set directly; for the other field 1001
        // is over its maximum of 1000.
        if (typed == QLatin1String("max"))
            edit->showTooLarge();
        else
            edit->setValue(Money::fromRupiah(typed.toLongLong()));
        // The focus goes back to the first tab, where the field to be named is hidden. Only then
        // do the checks on tab, visibility and focus prove that the call moved them.
        front->setFocus();
        QVERIFY(refuseTooLarge(&window));
        QCOMPARE(env.messages.texts(), QStringList{message});
        QCOMPARE(env.messages.shown[0].caption, QStringLiteral("Pesan"));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Error);
        QCOMPARE(tabs->currentWidget(), second);
        QVERIFY(edit->isVisible());
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    // The field a failed check names is brought into view in a scrolled form too.
    void focusFieldScrollsItIntoView()
    {
        QWidget window;
        auto *area = new ui::FittingScrollArea(&window);
        auto *inner = new QWidget;
        auto *column = new QVBoxLayout(inner);
        QList<TSadrimoCurrencyEdit *> edits;
        // Forty edits make the column far taller than the window, which is later set to a quarter
        // of its height, so most of them start out of view.
        for (int i = 0; i < 40; ++i) {
            edits << new TSadrimoCurrencyEdit(inner);
            column->addWidget(edits.last());
        }
        area->setWidget(inner);
        (new QVBoxLayout(&window))->addWidget(area);
        // As large as the contents ask, up to the screen: here a quarter of them.
        QVERIFY(area->sizeHint().height() >= inner->sizeHint().height());
        window.resize(300, inner->sizeHint().height() / 4);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The last, the first, then one in the middle: the area has to scroll down, back up, and
        // to a place that is neither end.
        for (int i : {39, 0, 20}) {
            ui::focusField(edits[i]);
            // The edit's rectangle in viewport coordinates. It must lie inside completely, so an
            // edit cut off at the border fails.
            const QRect inView(edits[i]->mapTo(area->viewport(), QPoint(0, 0)), edits[i]->size());
            QVERIFY2(area->viewport()->rect().contains(inView), qPrintable(QString::number(i)));
        }
    }

    // A money edit squeezed by its form still shows the amounts a shop types, whole.
    void moneyShownWholeWhenSqueezed_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<qint64>("rupiah");
        QTest::newRow("a thousand") << 0 << qint64(1000);
        QTest::newRow("billions") << 0 << qint64(-9999999999);
        QTest::newRow("billions with decimals") << 2 << qint64(-9999999999);
    }
    void moneyShownWholeWhenSqueezed()
    {
        QFETCH(int, decimals);
        QFETCH(qint64, rupiah);
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        auto *money = new TSadrimoCurrencyEdit(&window);
        money->setDecimalPlaces(decimals);
        // The stretch of 10 against the money edit's 0 gives spare width to the plain edit, so the
        // money edit is not wide by luck.
        row->addWidget(new QLineEdit(&window), 10);
        row->addWidget(money);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(10, window.height());   // as small as the layout lets it be
        // The new size reaches the layout through events, so the width is polled until it settles
        // at the minimum the edit itself asks for.
        QTRY_COMPARE(money->width(), money->minimumSizeHint().width());
        // Set after the squeeze: the width was fixed before the amount was known, so the minimum
        // has to allow for it in advance.
        money->setValue(Money::fromRupiah(rupiah));
        QVERIFY2(tillscreens::showsWhole(money), qPrintable(money->text()));
    }

    void gradientBandColours_data()
    {
        QTest::addColumn<QColor>("start");
        QTest::addColumn<QColor>("end");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("expected");
        const QColor black(0, 0, 0), white(255, 255, 255);
        QTest::newRow("first band") << black << white << 64 << 0 << black;
        QTest::newRow("last band is the end colour") << black << white << 64 << 63 << white;
        // The index runs over count - 1 steps, so with three bands the middle one is 255 × 1/2 =
        // 127.5, rounded to 128.
        QTest::newRow("middle of three, half to even") << black << white << 3 << 1 << QColor(128, 128, 128);
        // With a single band count - 1 is 0, so the step cannot be worked out by dividing; the
        // start colour is expected.
        QTest::newRow("one band is the start") << QColor(10, 20, 30) << white << 1 << 0 << QColor(10, 20, 30);
        // Two of five steps is 0.4 of the way: red falls from 255 by 102 to 153, green rises to
        // 102, and blue is equal at both ends and stays 100.
        QTest::newRow("channels apart") << QColor(255, 0, 100) << QColor(0, 255, 100) << 6 << 2
                                        << QColor(153, 102, 100);
    }

    void gradientBandColours()
    {
        QFETCH(QColor, start);
        QFETCH(QColor, end);
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(QColor, expected);
        QCOMPARE(TGradientPanel::bandColor(start, end, count, index), expected);
    }

    void gradientPainting_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("count");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("fromColour");   // else the ColorTo
        using G = TGradientPanel;
        // A count of one paints two halves and not one plain surface: at height 100, rows 0 to 49
        // have the first colour and rows 50 to 99 the second.
        QTest::newRow("one band: upper half") << int(G::TopToBottom) << 1 << QPoint(50, 10) << true;
        QTest::newRow("one band: up to half the height") << int(G::TopToBottom) << 1 << QPoint(50, 49) << true;
        QTest::newRow("one band: lower half") << int(G::TopToBottom) << 1 << QPoint(50, 50) << false;
        QTest::newRow("top to bottom: top row") << int(G::TopToBottom) << 64 << QPoint(50, 0) << true;
        QTest::newRow("top to bottom: bottom row") << int(G::TopToBottom) << 64 << QPoint(50, 99) << false;
        QTest::newRow("bottom to top: top row") << int(G::BottomToTop) << 64 << QPoint(50, 0) << false;
        QTest::newRow("left to right: left") << int(G::LeftToRight) << 64 << QPoint(0, 50) << true;
        QTest::newRow("right to left: right") << int(G::RightToLeft) << 64 << QPoint(99, 50) << true;
        QTest::newRow("edges to centre: corner") << int(G::EdgesToCenter) << 8 << QPoint(0, 0) << true;
        QTest::newRow("edges to centre: centre") << int(G::EdgesToCenter) << 8 << QPoint(50, 50) << false;
        // The bands spread up and down from the horizontal middle line, so the bottom row, not the
        // side, shows the second colour.
        QTest::newRow("hcentre to edges: middle") << int(G::HCenterToEdges) << 8 << QPoint(50, 50) << true;
        QTest::newRow("hcentre to edges: bottom") << int(G::HCenterToEdges) << 8 << QPoint(50, 99) << false;
        // For the corner directions the first colour sits in the corner the direction is named
        // after, and the second in the corner opposite.
        QTest::newRow("top left ends in its corner") << int(G::TopLeft) << 8 << QPoint(0, 0) << true;
        QTest::newRow("top left: far corner") << int(G::TopLeft) << 8 << QPoint(99, 99) << false;
        QTest::newRow("bottom right ends in its corner") << int(G::BottomRight) << 8 << QPoint(99, 99) << true;
        QTest::newRow("elliptic in: outside") << int(G::EllipticIn) << 8 << QPoint(0, 0) << true;
        QTest::newRow("elliptic in: centre") << int(G::EllipticIn) << 8 << QPoint(50, 50) << false;
        QTest::newRow("elliptic out: centre") << int(G::EllipticOut) << 8 << QPoint(50, 50) << true;
    }

    void gradientPainting()
    {
        QFETCH(int, direction);
        QFETCH(int, count);
        QFETCH(QPoint, at);
        QFETCH(bool, fromColour);
        TGradientPanel p;
        p.setColorFrom(QColor(255, 0, 0));
        p.setColorTo(QColor(0, 0, 255));
        // The colours are compared exactly, so the points must lie in the first or last band,
        // where the colour is not mixed.
        p.setColorCount(count);
        p.setDirection(TGradientPanel::Direction(direction));
        const QImage img = paint(p);
        QCOMPARE(img.pixelColor(at), fromColour ? QColor(255, 0, 0) : QColor(0, 0, 255));
    }

    void gradientTilesWithoutGaps()
    {
        // Every pixel is one of the band colours, whatever the size and direction.
        const QColor from(255, 0, 0), to(0, 0, 255);
        QSet<QRgb> bands;
        // Both orders go into the set, so a direction may lay its bands from either end and a
        // channel may round from either side without being reported as a gap.
        for (int i = 0; i < 5; ++i)
            bands << TGradientPanel::bandColor(from, to, 5, i).rgb() << TGradientPanel::bandColor(to, from, 5, i).rgb();
        // Walks the enumerators by number, so the directions must stay consecutive, with
        // TopToBottom first and BottomRight last. One added outside that span would not be tested.
        for (int d = TGradientPanel::TopToBottom; d <= TGradientPanel::BottomRight; ++d) {
            // 97, 31 and 13 do not divide by 5, so band borders fall between pixels, where
            // rounding could leave a line of background showing. One size is wide and the other
            // tall.
            for (const QSize size : {QSize(97, 31), QSize(13, 200)}) {
                TGradientPanel p;
                p.setColorFrom(from);
                p.setColorTo(to);
                p.setColorCount(5);
                p.setDirection(TGradientPanel::Direction(d));
                const QImage img = paint(p, size.width(), size.height());
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x)
                        QVERIFY2(bands.contains(img.pixel(x, y)),
                                 qPrintable(QStringLiteral("direction %1 gap at %2,%3").arg(d).arg(x).arg(y)));
            }
        }
    }

    void gradientCountIsKeptInRange()
    {
        TGradientPanel p;
        QCOMPARE(p.colorCount(), 64);
        QCOMPARE(p.size(), QSize(100, 100));
        // A count out of range is moved to the nearest limit, 1 or 255, and not ignored: after 0
        // the panel has 1 band, not the 64 it had before.
        p.setColorCount(0);
        QCOMPARE(p.colorCount(), 1);
        p.setColorCount(1000);
        QCOMPARE(p.colorCount(), 255);
    }

    void runningTextSpeed_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("kept");
        // Speed is held between 1 and 1000. The default of 100 is checked before each row, so a
        // row that changed nothing would show.
        QTest::newRow("above 1000") << 5000 << 1000;
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -5 << 1;
        QTest::newRow("within") << 250 << 250;
    }

    void runningTextSpeed()
    {
        QFETCH(int, set);
        QFETCH(int, kept);
        TRunningText t;
        QCOMPARE(t.speed(), 100);
        t.setSpeed(set);
        QCOMPARE(t.speed(), kept);
    }

    void runningTextRunsItsPassesAndStops()
    {
        TRunningText t;
        t.resize(200, 40);
        t.setCaption(QStringLiteral("Selamat Datang"));
        t.setSteps(4);
        t.setNumRepeat(2);
        const QPoint rest = t.textOrigin();
        // A tick while the text is off must not advance it, or the first pass would start partway.
        t.tick();   // ignored while off
        QCOMPARE(t.position(), 0);

        t.setActive(true);
        QVERIFY(t.timerRunning());
        // Two passes of four steps are 8 ticks. They are called directly and no events are
        // processed in between, so the running timer cannot slip in extra ones and the count is
        // exact.
        for (int i = 0; i < 8; ++i)
            t.tick();
        QCOMPARE(t.passes(), 2);
        // Still active when the last pass is complete; it takes the ninth tick to find no pass
        // left and stop.
        QVERIFY(t.active());
        t.tick();   // no pass left: the marquee stops and the text is back at rest
        QVERIFY(!t.active());
        QVERIFY(!t.timerRunning());
        QCOMPARE(t.textOrigin(), rest);
    }

    void runningTextContinuous()
    {
        TRunningText t;
        t.setSteps(3);
        t.setContinuous(true);
        t.setActive(true);
        for (int i = 0; i < 100; ++i)
            t.tick();
        QVERIFY(t.active());
        // Without end, passes are not counted, while the position still wraps at the number of
        // steps: after 100 ticks of 3 steps it is 1.
        QCOMPARE(t.passes(), 0);
        QCOMPARE(t.position(), 100 % 3);
    }

    void runningTextPositions_data()
    {
        QTest::addColumn<int>("direct");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expect");
        QTest::newRow("left to right starts outside on the left") << 0 << 0 << "left-outside";
        QTest::newRow("left to right halfway: text centred") << 0 << 5 << "centred";
        QTest::newRow("right to left starts at the right edge") << 1 << 0 << "right-edge";
        QTest::newRow("top to bottom starts above") << 2 << 0 << "above";
        QTest::newRow("bottom to top starts at the bottom edge") << 3 << 0 << "bottom-edge";
    }

    void runningTextPositions()
    {
        QFETCH(int, direct);
        QFETCH(int, position);
        QFETCH(QString, expect);
        TRunningText t;
        t.resize(300, 50);
        t.setCaption(QStringLiteral("Promo"));
        t.setSteps(10);
        t.setContinuous(true);
        t.setDirect(TRunningText::Direct(direct));
        // Taken before the text is started. A sideways run keeps the resting y and an up or down
        // run keeps the resting x, so the expected points are built from it.
        const QPoint rest = t.textOrigin();
        t.setActive(true);
        for (int i = 0; i < position; ++i)
            t.tick();
        const QFontMetrics fm(t.font());
        // Works the text's size out again from the same font: the advance plus 2 pixels, and the
        // font's height. The exact comparisons below depend on these margins matching those of the
        // component.
        const int tw = fm.horizontalAdvance(t.caption()) + 2;
        const int th = fm.height();
        const QPoint at = t.textOrigin();
        if (expect == QLatin1String("left-outside"))
            QCOMPARE(at, QPoint(-tw, rest.y()));
        else if (expect == QLatin1String("right-edge"))
            QCOMPARE(at, QPoint(300, rest.y()));
        else if (expect == QLatin1String("centred"))
            QVERIFY(std::abs(at.x() + tw / 2 - 150) <= 1);
        else if (expect == QLatin1String("above"))
            QCOMPARE(at, QPoint(rest.x(), -th - 2));
        else
            QCOMPARE(at, QPoint(rest.x(), 50));
    }

    void runningTextRestPlaces_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("where");
        QTest::newRow("left, top") << int(Qt::AlignLeft) << int(TRunningText::tlTop) << "0,0";
        // The texts in this column are keys that the test body compares letter by letter to choose
        // a formula, with the centre as the fallback; a changed key must be changed in both
        // places.
        QTest::newRow("right, bottom") << int(Qt::AlignRight) << int(TRunningText::tlBottom) << "W-w,H-h-2";
        QTest::newRow("centre, centre") << int(Qt::AlignHCenter) << int(TRunningText::tlCenter) << "(W-w)/2,(H-h-2)/2";
    }

    void runningTextRestPlaces()
    {
        QFETCH(int, alignment);
        QFETCH(int, layout);
        QFETCH(QString, where);
        TRunningText t;
        // The sides are odd, and the centre formulas halve in whole numbers, so the expected place
        // follows the same rounding down as the division here.
        t.resize(301, 51);
        t.setCaption(QStringLiteral("Promo"));
        t.setAlignment(Qt::Alignment(alignment));
        t.setTextLayout(TRunningText::TextLayout(layout));
        const QFontMetrics fm(t.font());
        const int w = fm.horizontalAdvance(t.caption()) + 2;
        const int h = fm.height();
        QPoint expected;
        if (where == QLatin1String("0,0"))
            expected = {0, 0};
        else if (where == QLatin1String("W-w,H-h-2"))
            expected = {301 - w, 51 - h - 2};
        else
            expected = {(301 - w) / 2, (51 - h - 2) / 2};
        QCOMPARE(t.textOrigin(), expected);
    }
};

// Supplies main() with a QApplication, which widgets need. The class is declared in a .cpp file,
// so the moc output has to be included below, after the class is complete.
QTEST_MAIN(TestEditComponents)
#include "tst_editcomponents.moc"
