#pragma once
// Operator rights: boolean columns of G1_Op. They only disable main-menu items.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace rights {

// Whether the operator `userName` holds `rightColumn`. True when no operator is logged in
// (empty user name) or no operator exists at all; false for an unknown user or a name that
// is not a right column. The user name is compared with its exact letter case.
bool hasRight(const QSqlDatabase &db, const QString &userName, const QString &rightColumn);

// A right and the main-menu items (objectNames) disabled while it is false.
struct MenuGuard {
    QString right;
    QStringList items;
};
const QList<MenuGuard> &menuGuards();

// The menu items that the rights of `userName` disable.
QStringList deniedItems(const QSqlDatabase &db, const QString &userName);

} // namespace rights
