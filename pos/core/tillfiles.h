#pragma once
// Files of the till in the program folders: the shop's logo the cashier's display shows, and
// the raw receipt files the text layouts leave behind.

#include <QImage>
#include <QString>

namespace tillfiles {

inline constexpr int LogoWidth = 180;
inline constexpr int LogoHeight = 213;

// The logo file "logo2.jpg" of the program folder `appFolder` (with its trailing "/").
QString logoPath(const QString &appFolder);

// `picture` drawn into a white 180 x 213 frame: a picture at least as wide as tall takes the
// frame's width, a taller one its height, each keeping its proportions, centred.
QImage framedLogo(const QImage &picture);
// The framed picture stored as JPEG in logoPath(); false with the reason in `error`.
bool saveLogo(const QImage &framed, const QString &appFolder, QString *error);

// Deletes "Print.txt" and "print.bat" of the receipt print folder; missing files are no error.
void removeReceiptFiles();

} // namespace tillfiles
