#pragma once
// The address of a database server as the settings hold it.

#include <QString>
#include <utility>

// Splits "host" or "host:port" (default port 3306).
std::pair<QString, int> splitHostPort(const QString &hostPort, int defaultPort = 3306);
