#include "schema/cashbalances.h"

#include "schema/ddl.h"
#include "schema/dialect.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

namespace schema {

int seedCashBalances(const QSqlDatabase &db, int account)
{
    const TableNames &n = tableNames();
    // Another workstation may make the same row at the same moment: the unique account key
    // keeps one, and this insert gives way to it.
    QString sql = SqlDialect(backendOf(db)).insertOrIgnore(n.Tbl_G9_saldokas)
                  + QStringLiteral(" (id_gl, masuk, keluar, saldo, masuk_gl, keluar_gl, saldo_gl) "
                                   "SELECT a.idakungl, 0, 0, 0, 0, 0, 0 FROM %1 a "
                                   "WHERE TRIM(COALESCE(a.kasbank, '')) IN ('Kas', 'Bank') "
                                   "AND NOT EXISTS (SELECT 1 FROM %2 s WHERE s.id_gl = a.idakungl)")
                        .arg(n.Tbl_glakun, n.Tbl_G9_saldokas);
    QVariantList params;
    if (account > 0) {
        sql += QStringLiteral(" AND a.idakungl = ?");
        params << account;
    }
    return exec(db, sql, params).numRowsAffected();
}

} // namespace schema
