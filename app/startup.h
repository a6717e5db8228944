#pragma once

#include <QStringList>

// The command "--create-database FOLDER [--remote HOST[:PORT]]"; returns the exit code.
int runCreateDatabase(const QStringList &args);
// True when the arguments ask for a command instead of the program's windows.
bool isCommandLine(const QStringList &args);
