#pragma once
// The one reading of an amount, a percent or a quantity a person writes, typed key by key or
// pasted whole, in every box and grid cell: "." groups thousands and "," is the decimal, as the
// program shows its figures. A written amount may carry the rupiah sign ("Rp 1.250.000",
// "Rp. 1.250.000", "Rp1.250.000"), the ",-" of a round amount ("1.250.000,-"), blanks, and a
// "-" or parentheses for a negative ("(1.250.000)"). A text grouped another way
// ("1,250,000.00", "12.5") reads differently by the custom of its writer, so it is refused
// rather than guessed; so are other scripts' digits and exponents.

#include "shell/core/money.h"

#include <QString>
#include <optional>

namespace writtenfigure {

struct Reading {
    // The figure in 1/10000 (Money's units; a percent or quantity has the same), when the
    // text is one.
    std::optional<Money> value;
    // Otherwise why not, in a few words for the person who wrote it.
    QString refusal;
    // The text writes a number beyond 15 whole digits or the range of Money.
    bool tooLarge = false;
    // The text writes a negative ("-5", "(5)"), "-0" included.
    bool negative = false;
    // Decimals written after the ",".
    int decimals = 0;
};

// A whole written figure. An empty text is 0. Decimals beyond the fourth round to it as every
// figure rounds (roundsUp(): a half to the even neighbour).
Reading read(const QString &text);
// The beginning of a written figure that does not read yet ("1.", "1.25", "Rp", "(", "-"):
// what a box holds halfway through typing.
bool isUnfinished(const QString &text);
// `value` rounded to `decimals` (0 to 4) as every figure rounds, a half to the even neighbour:
// a figure pasted into a box of fewer decimals is held as a stored figure of it would be.
Money roundedTo(Money value, int decimals);

// The figure with the decimal comma and no thousands' dots, as a box shows it for typing
// ("1234567,5").
QString typingText(Money value);
// The smallest number of decimals (0 to 4) that writes `value` whole.
int decimalsOf(Money value);

// The refusals a box or a cell gives beyond those of read().
QString negativeRefusal();
QString decimalsRefusal(int decimals);

} // namespace writtenfigure
