#pragma once
// Layouts of the master-data lists. "fr_Data_Pelanggan.frf" prints the rows of the customer,
// supplier or employee list; the report variable "pss" names what is listed ("Pelanggan",
// "Supplier", "Karyawan"). Customers come grouped by their kind with a count per kind.

#include "shell/core/report.h"

class QAbstractItemModel;

namespace reports {

inline constexpr const char *DataPelangganTemplate = "fr_Data_Pelanggan.frf";

// Registers the layouts above (done once by the layout registry itself).
void registerMasterLayouts();

// The list print over the rows a list window shows, with "pss" set.
Report masterListReport(QAbstractItemModel &rows, const QString &pss);

} // namespace reports
