#pragma once
// What the cashier windows send to the customer pole display (two lines of 20 characters,
// plain text without line ends) and to the cash drawer, through the serial seam.

#include <QByteArray>
#include <QString>

namespace tilldevices {

inline constexpr int PoleWidth = 20;

// The pole display's port: "COM" and the number of [Setting] COMDISPLAY.
QString polePort(int comNumber);
// The drawer's port: [Setting] DrawerPort ("COM22" unless a shop changed it).
QString drawerPort();

// A label and an amount on one line of 20: the blanks go between them (none when the two
// already take 20 or more).
QByteArray labelLine(const QString &label, const QString &amount);

// The messages of the pole display.
QByteArray itemMessage(const QString &itemName, const QString &priceText);   // item confirmed
QByteArray totalMessage(const QString &amountText);                          // paid field entered
QByteArray payMessage(const QString &paidText, const QString &changeText);   // payment done
QByteArray thanksMessage();                                                  // after save/cancel/void
QByteArray testMessage();   // "TES PD"
QByteArray clearMessage();  // "CLEAR PD"
QByteArray resetMessage();  // the third pole-display command

// Sends one message to the pole display on COM`comNumber`; false with the reason in `error`.
bool showOnPole(int comNumber, const QByteArray &message, QString *error);
// Kicks the cash drawer: the single byte 7, nothing else, whatever the drawer codes say.
bool openDrawer(QString *error);

} // namespace tilldevices
