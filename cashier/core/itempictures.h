#pragma once
// The pictures of items the order boards show beside their item list: one JPEG per item in a
// white 180 x 213 frame, with its description.

#include "shell/core/saveresult.h"

#include <QImage>
#include <QString>

class TDMInventory;
struct Session;

namespace itempictures {

struct Picture {
    QImage image;   // null when the item has none or it cannot be read
    QString note;   // empty when the item has no picture row
};

Picture load(TDMInventory &dm, qint64 idbarang);

// Replaces the item's picture by `picture` framed, with `note`, in one transaction.
SaveResult save(TDMInventory &dm, const Session &s, qint64 idbarang, const QImage &picture, const QString &note);

} // namespace itempictures
