#pragma once
// The rows a shop's first forms need beside the chart: the two warehouses that purchases and
// sales start from, a general item category and a general supplier, so that the first item
// can be saved before the shop has made groups or suppliers of its own. A new database gets
// them; an older one gets those of a kind it has none of.

#include <QSqlDatabase>

namespace schema {

// Inserts what the database lacks of these rows; the number of rows written.
int seedShopStart(const QSqlDatabase &db);

} // namespace schema
