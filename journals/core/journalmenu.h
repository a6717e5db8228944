#pragma once
// The counts of the journal menu: for each of its buttons, how many records of that kind still
// wait to be journaled or deposited, and the caption that shows it. The record journals' own
// kinds are counted by the condition their forms list by, so a button never promises rows
// its form does not show.

#include "shell/core/dbcontext.h"

#include <QList>
#include <QString>

namespace journals {

struct MenuCount {
    QString button;   // objectName of the button
    int count = 0;
    QString caption;  // the label with the count
};

// Every counted button, in the menu's order.
QList<MenuCount> journalMenuCounts(const core::DbContext &db);

// The buttons whose counts journalMenuCounts() gives.
const QStringList &countedButtons();

} // namespace journals
