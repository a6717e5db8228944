#pragma once
// The default posting accounts (glsetting, one row): the fifteen accounts of purchasing and
// sales that the settings dialog shows, each chosen from the ledger accounts of one type.
// Storing writes those fifteen columns into the row and keeps every other column (cash
// categories and accounts other forms read); a box left empty stores an empty column. A table
// without its row gets one.

#include "shell/core/dbcontext.h"
#include "shell/core/saveresult.h"

#include <QList>
#include <QMap>
#include <QString>

namespace journals {

struct DefaultAccountField {
    QString column;           // the glsetting column
    QString label;            // the caption beside the box
    QString tab;              // "Pembelian" or "Penjualan"
    int type = 0;             // the account type listed
    bool withoutCashBank = false;
};

// The fifteen boxes, in the order of the dialog.
const QList<DefaultAccountField> &defaultAccountFields();

// The stored accounts by column; 0 for an empty column or no row.
QMap<QString, int> readDefaultAccounts(const core::DbContext &db);

// Stores the fifteen accounts (0: empty) in one transaction.
SaveResult saveDefaultAccounts(core::DbContext db, const QMap<QString, int> &accounts);

} // namespace journals
