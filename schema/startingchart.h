#pragma once
// The starting chart of accounts: the five main types, the sub-types, the accounts that the
// program names by fixed id (ledgerids.h) and the ordinary ones the settings point at, the
// cash pos categories, the template counter row, and every column of the default settings
// (glsetting) and of the posting-role map (gl_setting_new) pointing at these accounts and
// categories (docs/posting-roles.md lists them). A new database gets all of it; an older one
// gets what it lacks: a row whose id, code or name is already taken is left as the shop made
// it, and a setting already made is kept.

#include "schema/ddl.h"

#include <QSqlDatabase>
#include <QString>

namespace schema {

struct ChartAccount {
    int id;
    const char *code;
    const char *name;
    int subId;
    const char *kasbank;  // "Kas", "Bank" or empty
    const char *cs3;      // "laba" on the current year's result account
    int peri;             // 1 on a drawings account
    int cs2;              // on a drawings account: its capital account
};

// The accounts of the starting chart, in code order.
const QList<ChartAccount> &startingAccounts();

// Inserts what the database lacks of the starting chart; the number of rows written.
int seedStartingChart(const QSqlDatabase &db, Backend backend);

} // namespace schema
