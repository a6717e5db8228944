/*
 * Sends a message to a serial device and works out which device a shop's port name means. send()
 * resolves the name through serialDevicePath(), opens the port for this one message and returns
 * true only after the whole buffer has been handed over. The seam at the end gives callers the
 * machine's ports unless others are installed.
 */
#include "shell/core/serialports.h"

#include "shell/core/settings.h"
#include "shell/core/systemerrors.h"

#include <QRegularExpression>
#include <QSerialPort>

bool QtSerialPorts::send(const QString &port, const QByteArray &bytes, QString *error)
{
    QSerialPort p;
    p.setPortName(serialDevicePath(port));
    p.setBaudRate(QSerialPort::Baud9600);
    p.setDataBits(QSerialPort::Data8);
    p.setParity(QSerialPort::NoParity);
    p.setStopBits(QSerialPort::OneStop);
    p.setFlowControl(QSerialPort::NoFlowControl);
    // What failed in a sentence, the system's own words after it.
    const auto fail = [&](const QString &what) {
        if (error)
            *error = what.arg(port) + QStringLiteral(" (%1: %2)").arg(port, systemerrors::translated(p.errorString()));
        return false;
    };
    if (!p.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Port %1 tidak dapat dibuka."));
    qint64 written = 0;
    while (written < bytes.size()) {
        // write() may accept only part of the data, so the loop continues from the first byte not
        // yet taken.
        const qint64 n = p.write(bytes.constData() + written, bytes.size() - written);
        if (n < 0)
            return fail(QStringLiteral("Data tidak terkirim ke port %1."));
        written += n;
    }
    // A port closed before its buffer drained would drop the tail of the message.
    while (p.bytesToWrite() > 0) {
        // The two seconds apply to each wait, not to the whole message: a slow device may take
        // longer as long as some bytes go out each time.
        if (!p.waitForBytesWritten(2000))
            return fail(QStringLiteral("Data tidak terkirim ke port %1."));
    }
    p.close();
    return true;
}

QString serialDevicePath(const QString &port)
{
    // The mapping is looked up first, so it also wins over the COM rule below.
    const QString mapped = Settings().file().readString(QStringLiteral("Serial"), port, QString());
    if (!mapped.isEmpty())
        return mapped;
    static const QRegularExpression com(QStringLiteral("^COM([0-9]+)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(port);
    // COM1 becomes /dev/ttyS0 and com22 /dev/ttyS21. COM0, or a number too large for an int
    // (toInt() then gives 0), is passed on unchanged.
    if (m.hasMatch() && m.captured(1).toInt() > 0)
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    return port;
}

namespace {
SerialPorts *g_ports = nullptr;
}

namespace seams {

SerialPorts &serialPorts()
{
    static QtSerialPorts machine;
    return g_ports ? *g_ports : machine;
}

void setSerialPorts(SerialPorts *ports)
{
    g_ports = ports;
}

} // namespace seams
