#include "schema/shopstart.h"

#include "schema/sqlexec.h"
#include "schema/tablenames.h"

namespace schema {

int seedShopStart(const QSqlDatabase &db)
{
    const TableNames &n = tableNames();
    int written = 0;
    if (!exists(db, QStringLiteral("SELECT 1 FROM %1").arg(n.Tbl_G6_gudang))) {
        const QString gudang = QStringLiteral("INSERT INTO %1 (idgudang, namagudang, defaultbeli, defaultjual) "
                                              "VALUES (?, ?, ?, ?)").arg(n.Tbl_G6_gudang);
        // Purchases and sales of a new shop use the same warehouse, so the first sale lowers
        // the stock the first purchase brought in; a sale skips a warehouse without a stock
        // row for the item. GUDANG stays as a second warehouse for those who move goods
        // between the two.
        exec(db, gudang, {1, QStringLiteral("GUDANG"), 0, 0});
        exec(db, gudang, {2, QStringLiteral("TOKO"), 1, 1});
        written += 2;
    }
    if (!exists(db, QStringLiteral("SELECT 1 FROM %1").arg(n.Tbl_G5_kategori))) {
        exec(db, QStringLiteral("INSERT INTO %1 (namakategori, kdkat) VALUES (?, ?)").arg(n.Tbl_G5_kategori),
             {QStringLiteral("UMUM"), QStringLiteral("UMUM")});
        ++written;
    }
    if (!exists(db, QStringLiteral("SELECT 1 FROM %1").arg(n.Tbl_G3_supplier))) {
        exec(db, QStringLiteral("INSERT INTO %1 (kode, nama) VALUES (?, ?)").arg(n.Tbl_G3_supplier),
             {QStringLiteral("UMUM"), QStringLiteral("SUPPLIER UMUM")});
        ++written;
    }
    return written;
}

} // namespace schema
