/*
 * Composes the byte messages for the pole display and the drawer and sends them over the serial
 * seam. The message functions only build bytes and open no port; the caller hands the result to
 * showOnPole(). That and openDrawer() each pair a port name with a failure sentence and go through
 * sendTo(), where a failed send becomes one error text.
 */
#include "pos/core/tilldevices.h"

#include "shell/core/serialports.h"
#include "shell/core/settings.h"

namespace tilldevices {

namespace {
// The length is passed along so that a zero byte counts as data, as in {31, 0}; read as a C string
// it would end there.
QByteArray bytes(std::initializer_list<char> b) { return QByteArray(b.begin(), int(b.size())); }
QByteArray text(const QString &s) { return s.toLatin1(); }

// The device's failure as the cashier reads it: what did not work, then the port's detail.
bool sendTo(const QString &port, const QByteArray &message, const QString &failure, QString *error)
{
    QString detail;
    if (seams::serialPorts().send(port, message, &detail))
        return true;
    if (error)
        *error = failure.arg(port) + QStringLiteral("\r\n") + detail;
    return false;
}
} // namespace

QString polePort(int comNumber) { return QStringLiteral("COM") + QString::number(comNumber); }

QString drawerPort() { return Settings().text(keys::DrawerPort); }

QByteArray labelLine(const QString &label, const QString &amount)
{
    // "TOTAL" (5) with "12.500" (6) leaves 9 blanks.
    const qsizetype blanks = qMax<qsizetype>(0, PoleWidth - label.size() - amount.size());
    return text(label + QString(blanks, QLatin1Char(' ')) + amount);
}

QByteArray itemMessage(const QString &itemName, const QString &priceText)
{
    // A long name is cut at 20 so that the price starts on the second line.
    return text(itemName.left(PoleWidth).leftJustified(PoleWidth)) + text(priceText.rightJustified(PoleWidth));
}

QByteArray totalMessage(const QString &amountText)
{
    return labelLine(QStringLiteral("TOTAL"), amountText) + labelLine(QStringLiteral("BELANJA"), QString());
}

QByteArray payMessage(const QString &paidText, const QString &changeText)
{
    return labelLine(QStringLiteral("Bayar"), paidText) + labelLine(QStringLiteral("Kembali"), changeText);
}

QByteArray thanksMessage()
{
    return bytes({27, 64}) + text(QStringLiteral("    TERIMA KASIH    ")) + text(QStringLiteral(" ATAS KUNJUNGANNYA  "));
}

QByteArray testMessage() { return bytes({31, 0}); }
QByteArray clearMessage() { return bytes({12, 11}); }
QByteArray resetMessage() { return bytes({27, 64, 27, 81, 65}); }

bool showOnPole(int comNumber, const QByteArray &message, QString *error)
{
    return sendTo(polePort(comNumber), message, QStringLiteral("Layar pelanggan (%1) tidak dapat dihubungi."), error);
}

bool openDrawer(QString *error)
{
    return sendTo(drawerPort(), bytes({7}), QStringLiteral("Laci uang (%1) tidak dapat dibuka."), error);
}

} // namespace tilldevices
