#pragma once
// The settings dialog "Setting Perkiraan": the fifteen accounts of purchasing and sales
// (glsetting), the cash pos categories of money in and out (glsetting), and the accounts and
// categories the cash form, the journals and the cooperative book on (the posting-role map
// gl_setting_new, and the cashier float's account of glsetting). Each box lists the ledger
// accounts of one type, or the cash pos categories. Storing writes the boxes' columns into
// their rows and keeps every other column; a box left empty stores an empty column. A table
// without its row gets one.
//
// A save that meets an empty setting names it by its box: settingNotSetText().

#include "shell/core/dbcontext.h"
#include "shell/core/saveresult.h"

#include <QList>
#include <QMap>
#include <QString>

namespace journals {

struct DefaultAccountField {
    QString column;           // the column of glsetting or gl_setting_new; also the box's name
    QString label;            // the caption beside the box
    QString tab;              // the tab that holds the box
    int type = 0;             // the account type listed; 0: a cash pos category box
    bool withoutCashBank = false;
    bool postingRole = false; // a column of gl_setting_new, else of glsetting

    bool category() const { return type == 0; }
};

// Every box, tab by tab in the order of the dialog.
const QList<DefaultAccountField> &defaultAccountFields();
// The tabs in their order.
QStringList defaultAccountTabs();

// The stored value of every box by its column; 0 for an empty column or no row.
QMap<QString, int> readDefaultAccounts(const core::DbContext &db);

// Stores the boxes given in `accounts` (0: empty) in one transaction; boxes not given keep
// their stored value.
SaveResult saveDefaultAccounts(core::DbContext db, const QMap<QString, int> &accounts);


// The refusal of a save that books on the setting of `column` (glsetting or gl_setting_new)
// while it holds nothing: the box as the user knows it and where it is set.
QString settingNotSetText(const QString &column);

} // namespace journals
