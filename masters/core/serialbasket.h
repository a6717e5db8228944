#pragma once
// Where a serial-numbered unit goes when a serial dialog hands it on: the basket of the
// sales document it was given (a unit from stock, with its own key and prices) or, later,
// the lines of a purchase document (a new serial with the prices typed or taken from the
// stock). The dialogs know only this interface, never the window that holds the document.

#include "shell/core/money.h"

#include <QString>

namespace serial {

struct Unit {
    qint64 nourut = 0;       // 0 for a serial that is not in stock yet
    qint64 idbarang = 0;
    QString kode;
    QString namabarang;
    QString imeinoseri;
    Money hbeli;
    Money hjual;
};

class UnitBasket {
public:
    virtual ~UnitBasket() = default;
    // Drops the lines that hold no item, before a batch of units is appended.
    virtual void removeBlankLines() = 0;
    // Appends one line for the unit; its own prices stand, whatever the line's rules set.
    virtual void addUnit(const Unit &unit) = 0;
};

} // namespace serial
