#pragma once
// The colour themes of the whole system: eight themes in three variants, each a set of colour
// texts for the [View] section of the settings file. Every window reads its colours from
// there when it is created or activated, so writing a theme is all it takes for windows
// opened afterwards; open windows are recoloured by the chooser.

#include "shell/core/settings.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

namespace themes {

inline constexpr int SwatchCount = 8;    // themes 1 to 8, the chooser's pnl1 to pnl8
inline constexpr int VariantCount = 3;   // variants 0 to 2, [Setting] style2

// The number of empty rows the cashier's basket grid shows below the entered lines
// ([Setting] Style) as the chooser offers it.
inline constexpr int MinBlankRows = 1;
inline constexpr int MaxBlankRows = 15;

// The [View] keys of theme `swatch` (1 to 8) in `variant`, with their colour texts, in the
// order they are written; a key the variant leaves as it was is not in the list. A variant
// outside 0 to 2 (a hand-edited file) gives the colours of variant 0.
QList<QPair<QString, QString>> colours(int variant, int swatch);

// The colour that shows theme `swatch` (1 to 8) in the chooser.
QColor swatchColour(int swatch);

// [Setting] style2 as stored (0 when missing or not a number).
int storedVariant(const Settings &settings);

// Writes theme `swatch` in `variant`: [Setting] style2 := variant, then its [View] keys.
// False when the settings file could not be written.
[[nodiscard]] bool write(const Settings &settings, int variant, int swatch);

// [Setting] Style := rows, unless the file holds them already; a write the file refuses is
// told. The count the file holds afterwards: what a box of the count shows.
int storeBlankRows(const Settings &settings, int rows);

} // namespace themes
