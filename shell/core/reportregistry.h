#pragma once
// Report layouts by template name. Every report template that a screen asks for by file name
// ("Report Kestu\fr_Data_Pelanggan.frf", "\report\frNotaPenjualan2.fr3") is a layout written
// in code and registered under that file's name; no template file is read. The folder in
// front of the name and the letter case do not matter, as they did not for the files.

#include "shell/core/report.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace reports {

using LayoutBuilder = std::function<Report()>;

// "C:\prog\Report Kestu\FR_Data_Pelanggan.frf" -> "fr_data_pelanggan.frf".
QString templateKey(const QString &templateName);

// A later registration under the same name replaces the earlier one.
void registerLayout(const QString &templateName, LayoutBuilder builder);
bool hasLayout(const QString &templateName);
// A fresh report of the layout, ready for the caller's data and variables; ReportError
// naming the template when no layout is registered under that name.
Report layout(const QString &templateName);
// The registered names, as given at registration.
QStringList layoutNames();

} // namespace reports
