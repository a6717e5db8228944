/*
 * Reads back from the online database what this store has sent: headers, totals per destination
 * and the lines of one transfer. The header queries share the same conditions for store and
 * period, whose text and values come from paired helpers. Values are bound by position, so each
 * query must join the values in the order of its conditions. The caller supplies the open
 * connection and walks the returned query.
 */
#include "pos/core/transferremote.h"

#include "shell/core/settings.h"
#include "schema/sqlexec.h"

namespace transferremote {

namespace {

// This store's rows only.
QString ownRows() { return QStringLiteral("m.id_toko = ? AND m.id_pendaftar = ?"); }

// Store first, then registrant, as ownRows() expects them. A blank setting becomes 0.
QVariantList ownValues()
{
    const Settings settings;
    return {settings.text(keys::IdToko).trimmed().toInt(), settings.text(keys::IdPendaftar).trimmed().toInt()};
}

// The sending day of a header in [from, to]: the day's whole last day counts.
QString inRange() { return QStringLiteral("m.tgl_mutasi >= ? AND m.tgl_mutasi < ?"); }
// For 1 to 31 March this binds 1 March and 1 April, so the hours of 31 March are included.
QVariantList rangeValues(const QDate &from, const QDate &to) { return {from, to.addDays(1)}; }

} // namespace

QSqlQuery headers(const QSqlDatabase &db, const QDate &from, const QDate &to, std::optional<qint64> destination)
{
    QVariantList values = ownValues() + rangeValues(from, to);
    QString sql = QStringLiteral("SELECT m.*, t.nama_toko AS toko_tujuan FROM tb_mutasi m "
                                 "LEFT OUTER JOIN tb_toko t ON t.id_toko = m.id_toko_tujuan WHERE ") +
                  ownRows() + QStringLiteral(" AND ") + inRange();
    // The extra condition stands last, so its value is appended last. With a destination the
    // newest transfer comes first, without one the server's key order applies.
    if (destination) {
        sql += QStringLiteral(" AND m.id_toko_tujuan = ? ORDER BY m.tgl_mutasi DESC");
        values << *destination;
    } else {
        sql += QStringLiteral(" ORDER BY m.id_mutasi");
    }
    return schema::exec(db, sql, values);
}

QSqlQuery perDestination(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    // Rows are grouped by store id alone, so the name has to pass through an aggregate; MAX also
    // leaves it NULL for a store without a tb_toko row.
    return schema::exec(db,
                        QStringLiteral("SELECT MAX(t.nama_toko) AS toko_tujuan, m.id_toko_tujuan, "
                                       "SUM(m.total_harga_beli) AS total_harga_beli, "
                                       "SUM(m.total_harga_jual) AS total_harga_jual FROM tb_mutasi m "
                                       "LEFT OUTER JOIN tb_toko t ON t.id_toko = m.id_toko_tujuan WHERE ") +
                            ownRows() + QStringLiteral(" AND ") + inRange() +
                            QStringLiteral(" GROUP BY m.id_toko_tujuan ORDER BY m.id_toko_tujuan"),
                        ownValues() + rangeValues(from, to));
}

QSqlQuery lines(const QSqlDatabase &db, const QString &number)
{
    return schema::exec(db,
                        QStringLiteral("SELECT d.kode_produk, d.produk, d.satuan, d.harga_beli, d.harga_jual, d.qty_mutasi, "
                                       "d.qty_isi_mutasi, d.jumlah_produk_mutasi, d.qty_diterima, d.qty_isi_terima, "
                                       "d.jumlah_produk_terima FROM tb_mutasi_detail d "
                                       "LEFT OUTER JOIN tb_produk p ON p.id_produk = d.id_produk WHERE d.no_mutasi = ?"),
                        {number});
}

// A month outside 1 to 12, such as 0, stands for the whole year. Both ends are inclusive: February
// 2024 gives the 1st and the 29th.
std::pair<QDate, QDate> periodRange(int year, int month)
{
    if (month < 1 || month > 12)
        return {QDate(year, 1, 1), QDate(year, 12, 31)};
    const QDate first(year, month, 1);
    return {first, QDate(year, month, first.daysInMonth())};
}

} // namespace transferremote
