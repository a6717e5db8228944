#pragma once
// Operator rights: boolean columns of G1_Op. They disable main-menu items, and the openers of
// the setting windows refuse an operator without the right.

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

// A window that changes how the whole program works (settings, operators, the database
// folders): only an operator holding `right` may open it, by whatever path it is opened.
struct WindowGuard {
    QString className;
    QString right;
    QString rightCaption;   // as the rights editor names the right
};
const QList<WindowGuard> &windowGuards();

// Why `userName` may not open the window `className` that the user knows as `feature`; empty
// when the window is not guarded or the operator holds its right (hasRight above).
QString windowRefusal(const QSqlDatabase &db, const QString &userName, const QString &className, const QString &feature);

} // namespace rights
