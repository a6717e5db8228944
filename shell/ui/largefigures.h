#pragma once
// Figures shown whole however large: the boxes of a window as wide as the largest figure each
// takes, and a label of one large figure.

#include "shell/core/money.h"

#include <QLabel>

class QLineEdit;
class TSadrimoCurrencyEdit;

namespace ui {

// The text of the largest figure `box` takes, as it shows it at rest: its maximum with the
// decimals it shows, and a "-" where it takes one.
QString largestFigure(const TSadrimoCurrencyEdit *box);
// The largest figure `box` shows whole in any window: its maximum, or twelve digits before the
// comma where that is less (no shop writes a thousand billion rupiah), cut to the decimals
// it shows and below zero where it takes a "-": the widest text it shows at rest.
Money largestShown(const TSadrimoCurrencyEdit *box);
// The same rule for any figure: the largest of `maximum` and twelve digits, cut to `decimals`,
// below zero unless `negativeRefused`. Boxes, grid cells and totals alike.
Money largestShown(Money maximum, int decimals, bool negativeRefused);
// A box that shows a figure in a form of its window's own (a total "1.234,00  "): at least as
// wide as `widest`, that form of the largest figure it shows.
void holdLargestText(QLineEdit *box, const QString &widest);
// Every amount, percent and quantity box of `window` at least as wide as its largest figure,
// so that no form squeezed onto a small screen cuts the front off a figure. For a window
// built, its boxes' kinds and decimals set.
void holdLargestFigures(QWidget *window);

// A label of one figure in a large font ("233.086.418.631", "Rp233.086.418.631,00") that
// always shows its figure whole. Where the room the window gives it is too narrow for the
// figure in its font, the figure is drawn in a smaller one; the label asks only for the room
// the largest amount takes in the window's own font, so a long figure never widens its window
// nor runs over what stands beside it.
class FigureLabel : public QLabel {
    Q_OBJECT
public:
    explicit FigureLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // The font the text is drawn in: the label's, made smaller until the text fits its width.
    QFont shownFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ui
