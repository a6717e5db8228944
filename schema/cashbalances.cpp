#include "schema/cashbalances.h"

#include "schema/sqlexec.h"
#include "schema/tablenames.h"

namespace schema {

int seedCashBalances(const QSqlDatabase &db)
{
    const TableNames &n = tableNames();
    return exec(db, QStringLiteral("INSERT INTO %1 (id_gl, masuk, keluar, saldo, masuk_gl, keluar_gl, saldo_gl) "
                                   "SELECT a.idakungl, 0, 0, 0, 0, 0, 0 FROM %2 a "
                                   "WHERE TRIM(COALESCE(a.kasbank, '')) IN ('Kas', 'Bank') "
                                   "AND NOT EXISTS (SELECT 1 FROM %1 s WHERE s.id_gl = a.idakungl)")
                        .arg(n.Tbl_G9_saldokas, n.Tbl_glakun))
        .numRowsAffected();
}

} // namespace schema
