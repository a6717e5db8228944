#pragma once
// The serial-numbered units still in stock (bought, not sold, not returned to the supplier),
// one row per serial number, grouped by item with the sums of each group and of all.

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace stock {

struct SerialStockRow {
    QString nobeli;
    QDate tglbeli;
    QTime jambeli;
    QString kode;
    QString namabarang;
    QString imeinoseri;
    Money hbeli;
    Money hjual;
    Money laba;    // over every row the serial number is stored on
    QString sup;   // empty where the supplier is gone
};

struct SerialStockGroup {
    QString namabarang;
    QList<SerialStockRow> rows;
    Money hbeli, hjual, laba;
};

struct SerialStock {
    QList<SerialStockGroup> groups;   // by item name, ascending
    Money hbeli, hjual, laba;
};

// A serial number stored on two rows is one unit: its prices come from its first row and its
// profit is the sum over both.
SerialStock loadSerialStock(core::DbContext db);

} // namespace stock
