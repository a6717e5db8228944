#pragma once
// Where the program's own files are: the folder of the program file, which holds the
// settings file "Dravo 2010.ini", the logo and the report folders.

#include <QString>

namespace apppaths {

// Folder of the running program file, with a trailing "/".
QString appFolder();
// Tests run the system from a folder of their own.
void setAppFolder(const QString &folder);

QString settingsFile();          // appFolder() + "Dravo 2010.ini"
QString withTrailingSlash(const QString &folder);

} // namespace apppaths
