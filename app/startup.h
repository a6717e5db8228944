#pragma once

#include <QStringList>

// The command "--create-database FOLDER [--remote HOST[:PORT]]"; returns the exit code.
int runCreateDatabase(const QStringList &args);
// The command "--restore-backup ARCHIVE": the backup put back into the database folder of the
// settings; returns the exit code.
int runRestoreBackup(const QStringList &args);
// Runs the command the arguments ask for; returns the exit code.
int runCommandLine(const QStringList &args);
// True when the arguments ask for a command instead of the program's windows.
bool isCommandLine(const QStringList &args);
