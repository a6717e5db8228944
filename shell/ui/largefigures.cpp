/*
 * Works out the widest text a money box can show and sizes boxes to hold it, and draws a label
 * whose font shrinks to fit. holdLargestFigures combines the first two steps for a whole window,
 * so it has to run after the boxes have their maximum and decimals.
 */
#include "shell/ui/largefigures.h"

#include "shell/core/money.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/widgethelpers.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace ui {

QString largestFigure(const TSadrimoCurrencyEdit *box)
{
    // Cut below the decimals shown, so that rounding adds no digit.
    const Money largest = box->maximum();
    // The last two of the four decimal places in the units are cut off before formatting.
    QString text = Money::fromUnits(largest.units() - largest.units() % 100).toDisplay(box->decimalPlaces());
    if (!box->negativeRefused())
        text.prepend(QLatin1Char('-'));
    return text;
}

Money largestShown(Money maximum, int decimals, bool negativeRefused)
{
    // In ten-thousandths this is 999,999,999,999.99.
    constexpr Money everyday = Money::fromUnits(9'999'999'999'999'900);
    const Money top = std::min(maximum < Money() ? -maximum : maximum, everyday);
    // Cut below the decimals shown, so that rounding adds no digit.
    qint64 step = 1;
    // Two decimals give a step of 100 units, none gives 10,000, and four or more leave the figure
    // uncut.
    for (int d = std::clamp(decimals, 0, 4); d < 4; ++d)
        step *= 10;
    const Money cut = Money::fromUnits(top.units() - top.units() % step);
    return negativeRefused ? cut : -cut;
}

Money largestShown(const TSadrimoCurrencyEdit *box)
{
    return largestShown(box->maximum(), box->decimalPlaces(), box->negativeRefused());
}

void holdLargestText(QLineEdit *box, const QString &widest)
{
    box->setMinimumWidth(lineEditWidth(box, box->fontMetrics().horizontalAdvance(widest)));
}

void holdLargestFigures(QWidget *window)
{
    for (TSadrimoCurrencyEdit *box : window->findChildren<TSadrimoCurrencyEdit *>())
        holdLargestText(box, largestFigure(box));
}

FigureLabel::FigureLabel(QWidget *parent) : QLabel(parent) {}

QSize FigureLabel::minimumSizeHint() const
{
    // Without a figure it takes no more room than a plain label.
    if (text().isEmpty())
        return QLabel::minimumSizeHint();
    // Measured in the application's font for this class, not in the label's own large one, so a
    // big font does not raise the width asked for.
    const QString largest = QStringLiteral("Rp") + Money::fromUnits(Money::max().units() - Money::max().units() % 100).toDisplay(2);
    const int frame = 2 * frameWidth() + 2 * margin();
    return {QFontMetrics(QApplication::font(this)).horizontalAdvance(largest) + frame, fontMetrics().height() + frame};
}

QSize FigureLabel::sizeHint() const { return minimumSizeHint(); }

QFont FigureLabel::shownFont() const
{
    QFont f = font();
    const int room = contentsRect().width() - 2 * margin();
    const QString shown = text();
    // Shrinks by half a point at a time and stops at 5 points, so the loop ends even when the room
    // is zero. A font sized in pixels reports a negative point size and is left as it is.
    while (QFontMetrics(f).horizontalAdvance(shown) > room && f.pointSizeF() > 5)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    return f;
}

void FigureLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shownFont());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin())), int(alignment()), text());
}

} // namespace ui
