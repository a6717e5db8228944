/*
 * Cuts the address at its last colon when a port from 1 to 65535 follows; "db:3307" gives {"db",
 * 3307}, "db:0" stays whole.
 */
#include "shell/core/hostport.h"

std::pair<QString, int> splitHostPort(const QString &hostPort, int defaultPort)
{
    const QString t = hostPort.trimmed();
    const int colon = t.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && !t.contains(QLatin1Char(']'))) {
        bool ok = false;
        const int port = t.mid(colon + 1).toInt(&ok);
        if (ok && port > 0 && port < 65536)
            return {t.left(colon), port};
    }
    return {t, defaultPort};
}
