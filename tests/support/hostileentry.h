#pragma once
// Texts no amount, percent or quantity box may take for another figure, and the two ways a
// user puts them into a box: typed key by key, or pasted whole.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

namespace hostile {

inline QStringList texts()
{
    return {
        QStringLiteral("1234567890123456789012345"),   // 25 digits
        QStringLiteral("1e20"),
        QStringLiteral("1e308"),
        QStringLiteral("inf"),
        QStringLiteral("nan"),
        QStringLiteral("-5"),
        QStringLiteral("abc"),
        QStringLiteral("'\"; --"),
        QStringLiteral("%_\\"),
        QStringLiteral("12,345,6"),
        QStringLiteral("1,234,567,890,123"),
        QStringLiteral("922337203685477,5807"),       // the largest amount
        QStringLiteral("-922337203685477,5808"),      // one below the smallest
        QStringLiteral("99999999999999,99"),
        QStringLiteral("\uFF11\uFF12\uFF13"),            // full-width digits
        QStringLiteral("\u0661\u0662\u0663"),            // Arabic-Indic digits
        QStringLiteral("5\uFF10\uFF10\uFF10"),           // ASCII, then full-width
        QStringLiteral("250000,50"),                   // the decimal comma
        QStringLiteral("1.500.000"),                   // dots between thousands
        QStringLiteral("0,00001"),                     // below every figure's smallest step
        // Amounts as people write them: each is the figure it writes, or refused with a word.
        QStringLiteral("Rp 1.250.000"),
        QStringLiteral("Rp1.250.000"),
        QStringLiteral("1.250.000,-"),
        QStringLiteral("(1.250.000)"),
        QStringLiteral("1,250,000.00"),                // grouped the English way: ambiguous
        QStringLiteral("1.234.567,89"),
        QStringLiteral("12,3456"),                     // more decimals than a box shows
        QStringLiteral("1.250,50"),
    };
}

// `text` typed into `widget` key by key; a character beyond ASCII, which Qt Test has no key
// for, comes as a key event carrying it, as an input method or a foreign keyboard sends it.
inline void keyClicks(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The box's text replaced by `text`, key by key.
inline void type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    keyClicks(box, text);
}

// The box's text replaced by `text` from the clipboard.
inline void paste(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QApplication::clipboard()->setText(text);
    box->paste();
}

} // namespace hostile
