#pragma once
// The portal rows the tests of the portal windows start from: three stores (one without
// figures), turnover over three months of 2025 and one day of 2024, and shift reports.

#include "schema/sqlexec.h"

#include <QSqlDatabase>

// The portal rows every test of the folder's portal windows starts from.
namespace portalrows {
inline void fill(const QSqlDatabase &remote)
{
    schema::exec(remote, QStringLiteral("INSERT INTO tb_toko (id_toko, nama_toko) VALUES (1, 'Toko Barat'), (2, 'Toko Timur'), "
                                        "(3, 'Toko Utara')"));
    schema::exec(remote, QStringLiteral("INSERT INTO tb_omset_jual (id_toko, tgl_jual, total_jual2, total_laba, jml_nota) VALUES "
                                        "(1, '2025-01-31', 1000, 100, 3), (1, '2025-02-01', 2000, 200, 5), "
                                        "(1, '2025-02-01', 500, -50, 1), (1, '2025-03-15', 700, 70, 2), "
                                        "(2, '2025-03-01', 4000, 400, 10), (2, '2024-12-31', 9000, 900, 20)"));
    schema::exec(remote, QStringLiteral("INSERT INTO tb_uang_kasir (tanggal, operator, jual_tunai, laba, id_toko, shift) VALUES "
                                        "('2025-01-31', 'ANI', 1000, 100, 1, 1), ('2025-02-01', 'BUDI', 2500, 150, 1, 2), "
                                        "('2025-03-15', 'CICI', 700, 70, 1, 1), ('2025-03-01', 'DEDI', 4000, 400, 2, 1)"));
}
} // namespace portalrows
