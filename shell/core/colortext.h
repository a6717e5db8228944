#pragma once
// Colour texts of the settings file: a colour name such as "clBtnFace" (letter case
// ignored), "$" with eight hex digits 00BBGGRR, or a plain decimal number in that layout.

#include <QColor>
#include <QString>
#include <optional>

std::optional<QColor> colorFromText(const QString &text);
// The colour of the text, or `fallback` (the design colour) when the text is empty or no colour.
QColor colorOr(const QString &text, const QColor &fallback);
// The "$00BBGGRR" form of a colour, as the settings file stores it.
QString colorToText(const QColor &color);
