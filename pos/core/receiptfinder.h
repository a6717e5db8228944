#pragma once
// The receipt finder's queries: the latest sales of the branch, sales found by a part of
// their receipt number, and a sale's lines. Sales without a customer row are not listed.

#include "shell/core/money.h"

#include <QList>
#include <QString>

class TDMInventory;

namespace receiptfinder {

struct Sale {
    qint64 idpenjualan = 0;
    QString nojual;
    QString customer;
    Money grandTotal;
};

struct SaleLine {
    QString kode;
    QString namabarang;
    QString unit;
    double qty = 0;
    double contents = 0;
    double totalQty = 0;
    Money unitPrice;
    Money amount;
};

// How many sales the finder lists before a search.
inline constexpr int LatestCount = 10;
// The LatestCount latest sales (highest key first) that have a customer row. Throws
// schema::DbError.
QList<Sale> latest(TDMInventory &dm);
// Sales whose receipt number contains `text`, highest number first.
QList<Sale> search(TDMInventory &dm, const QString &text);
// The lines of sale `idpenjualan` by item name. A line whose item row was deleted shows the
// code and name stored with it.
QList<SaleLine> lines(TDMInventory &dm, qint64 idpenjualan);

} // namespace receiptfinder
