#pragma once
// Supplier promotions reached by a basket: the basket's line amounts summed per promotion
// supplier, joined with the supplier's promotion rows whose minimum spending is not 0, kept
// where the sum reaches that minimum. The gift notice after a save shows them, the receipts
// print their gift texts.

#include "pos/core/basketline.h"

#include "shell/core/money.h"

#include <QList>
#include <QString>

class TDMInventory;

struct GiftRow {
    QString nama;          // the promotion's name
    int idsup = 0;
    Money total;           // the supplier's lines, net
    Money bayar;
    Money sisahutang;
    QString kota;
    QString ket_hadiah;    // the gift
    Money belanja_min;     // the spending the gift asks for

    bool operator==(const GiftRow &) const = default;
};

// Ordered by supplier, then as the promotions were written. Throws schema::DbError.
QList<GiftRow> giftRows(TDMInventory &dm, const QList<BasketLine> &lines);
