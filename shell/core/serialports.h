#pragma once
// The till's serial devices (customer pole display, cash drawer) behind one seam. A message
// is one open-write-close of the port at 9600 baud, 8 data bits, no parity, 1 stop bit, as
// the devices expect; tests install ports that capture the bytes or use a pseudo-terminal.

#include <QByteArray>
#include <QString>

class SerialPorts {
public:
    virtual ~SerialPorts() = default;
    // Opens the port named `port`, writes `bytes` and closes it; false with the reason in
    // `error` when the port cannot be opened or written.
    virtual bool send(const QString &port, const QByteArray &bytes, QString *error) = 0;
};

// The machine's serial ports through QSerialPort.
class QtSerialPorts final : public SerialPorts {
public:
    bool send(const QString &port, const QByteArray &bytes, QString *error) override;
};

// The device a port name stands for. Shops name ports "COM1", "COM22"; on this system a name
// may be mapped in the settings' [Serial] section (COM22=/dev/ttyUSB0); an unmapped "COMn"
// is /dev/ttyS(n-1); a path or any other name is used as it is.
QString serialDevicePath(const QString &port);

namespace seams {
SerialPorts &serialPorts();
// Installation; the seam does not take ownership. nullptr restores the machine's ports.
void setSerialPorts(SerialPorts *ports);
} // namespace seams
