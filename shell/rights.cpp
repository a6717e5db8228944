/*
 * Answers whether an operator holds a right and which menu items to disable for the rights not
 * held. deniedItems walks the menuGuards table and asks hasRight about each entry, and hasRight
 * reads the operator's row from the database. No answer is cached here, so a caller sees changed
 * rights by asking again, at the cost of up to two statements for each guard.
 */
#include "rights.h"

#include <schema.h>
#include <sqlexec.h>
#include <tablenames.h>

#include <QSqlQuery>

namespace rights {

namespace {

// Looks the name up in the program's schema description, not in the database. Only a Boolean
// column of G1_Op matches, in any letter case, so a column of another type is refused; if the
// table is not described, no name passes.
bool isRightColumn(const QString &name)
{
    const schema::Table *op = schema::findTable(QStringLiteral("G1_Op"));
    if (!op)
        return false;
    for (const schema::Column &c : op->columns) {
        if (c.type == schema::ColType::Boolean && c.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// The checks run from the widest grant to the narrowest: no login, no operators, the column name,
// then the stored value. The order matters: with an empty user name the result is true even for a
// column that does not exist.
bool hasRight(const QSqlDatabase &db, const QString &userName, const QString &rightColumn)
{
    const QString table = schema::tableNames().Tbl_G1_op;
    if (userName.isEmpty())
        return true;
    // Looks for any operator row at all, not for this user; once one exists, a user name without a
    // row gets no rights.
    if (!schema::exists(db, QStringLiteral("SELECT IDOperator FROM %1").arg(table)))
        return true;
    // The column name reaches the statement text, so only a known right column may pass.
    if (!isRightColumn(rightColumn))
        return false;
    // Identifiers cannot be bound as parameters, so the column and table names go into the text
    // while the user name is bound.
    QSqlQuery q = schema::exec(db, QStringLiteral("SELECT Username, %1 FROM %2 WHERE Username = ?").arg(rightColumn, table),
                               {userName});
    // A server collation may match names without regard to case; the check must not.
    while (q.next()) {
        // If the server returns both "kasir" and "Kasir" for "Kasir", the first is skipped and the
        // second decides. A null right reads as false.
        if (q.value(0).toString() == userName)
            return q.value(1).toBool();
    }
    return false;
}

// Each right must name a Boolean column of G1_Op, because hasRight answers false for an unknown
// name and the items would then be denied to every logged-in operator. One right can cover several
// items: JualDaftarReturn guards both DaftarReturnPenjualan and mniReturJual.
const QList<MenuGuard> &menuGuards()
{
    static const QList<MenuGuard> guards{
        {QStringLiteral("StockOpname"), {QStringLiteral("Backupdata1"), QStringLiteral("Membukafilebackup1")}},
        {QStringLiteral("RepairTable"), {QStringLiteral("Repair")}},
        {QStringLiteral("AturHakAkses"), {QStringLiteral("Operator1")}},
        {QStringLiteral("SettingProgram"), {QStringLiteral("SettingProgram1")}},
        {QStringLiteral("MasterBarang"), {QStringLiteral("Barang")}},
        {QStringLiteral("MasterSupplier"), {QStringLiteral("Supplier")}},
        {QStringLiteral("MasterPelanggan"), {QStringLiteral("Pelanggan")}},
        {QStringLiteral("MasterSalesman"), {QStringLiteral("Sales")}},
        {QStringLiteral("BeliCatat"), {QStringLiteral("Pembelian")}},
        {QStringLiteral("BeliDaftarBeli"), {QStringLiteral("DaftarPembelian")}},
        {QStringLiteral("BeliDaftarReturn"), {QStringLiteral("DaftarReturnPembelian"), QStringLiteral("mniReturBeli")}},
        {QStringLiteral("JualCatat"), {QStringLiteral("Penjualan")}},
        {QStringLiteral("JualDaftarJual"), {QStringLiteral("DaftarPenjualan")}},
        {QStringLiteral("JualDaftarReturn"), {QStringLiteral("DaftarReturnPenjualan"), QStringLiteral("mniReturJual")}},
        {QStringLiteral("JurnalDetail"),
         {QStringLiteral("PosKas"), QStringLiteral("mniKasBank"), QStringLiteral("mnisettingaruskas"),
          QStringLiteral("DaftarTransKAS"), QStringLiteral("mniDaftarKasMulti"), QStringLiteral("Kasmasukuangkasir"),
          QStringLiteral("Kasmasukreturbeli"), QStringLiteral("Kasmasukpiutang"), QStringLiteral("Kasmasukangsuran"),
          QStringLiteral("Kasmasuksimpanan"), QStringLiteral("Kasmasuksetoran"), QStringLiteral("mniKaskeluarbeli"),
          QStringLiteral("Kaskeluarreturjual"), QStringLiteral("Kaskeluarhutang"), QStringLiteral("Kaskeluarsimpanan"),
          QStringLiteral("Kaskeluarkasir"), QStringLiteral("Kaskeluargaji")}},
        {QStringLiteral("LapStokBarang"),
         {QStringLiteral("LapNilaiAsetBarang"), QStringLiteral("LapStokDibawahLimit"), QStringLiteral("LapDaftarHargaJual"),
          QStringLiteral("LapBarangTidakLaku"), QStringLiteral("LapMutasi"), QStringLiteral("LapStokOpname"),
          QStringLiteral("LapKartuStok"), QStringLiteral("LapPersediaanLokasi"), QStringLiteral("PersediaanPerSupplier1")}},
        {QStringLiteral("LapPembelian"),
         {QStringLiteral("LapPembelianTotal"), QStringLiteral("LapPembelianDetail"), QStringLiteral("LapPembelianPerSupplier"),
          QStringLiteral("LapPembelianPerKategori"), QStringLiteral("LapReturPembelian"),
          QStringLiteral("LapPemesananBarang")}},
        {QStringLiteral("LapHutang"),
         {QStringLiteral("LapHutangPerSupplier"), QStringLiteral("LapPembayaranHutang"),
          QStringLiteral("LapAnalisaUmurHutang")}},
        {QStringLiteral("LapPenjualan"),
         {QStringLiteral("LapPenjualanTotal"), QStringLiteral("LapPenjualanDetail"), QStringLiteral("LapPenjualanPerPelanggan"),
          QStringLiteral("LapPenjualanPerKasir"), QStringLiteral("LapPenjualanPerKasir1"), QStringLiteral("LapReturPenjualan"),
          QStringLiteral("LapRangkingJual"), QStringLiteral("LapPenjualanPerKategori"), QStringLiteral("LapPenjualanPerSales"),
          QStringLiteral("LapPesananBarang"), QStringLiteral("LapPenjualanJasa"), QStringLiteral("LapPenjualanPerSupplier")}},
        {QStringLiteral("LapPiutang"),
         {QStringLiteral("LapPiutangPerPelanggan"), QStringLiteral("LapPelunasanPiutang"),
          QStringLiteral("LapAnalisaUmurPiutang")}},
        {QStringLiteral("LapLaba"),
         {QStringLiteral("LapLabaRugiTotal"), QStringLiteral("LapLabaRugiPerKategori"), QStringLiteral("LapLabaRugiperSupplier"),
          QStringLiteral("LapLabaRugiperPelanggan"), QStringLiteral("LabaPerThn"), QStringLiteral("LapTransaksiPos"),
          QStringLiteral("LapPenerimaanPengeluaran")}},
    };
    return guards;
}

QStringList deniedItems(const QSqlDatabase &db, const QString &userName)
{
    QStringList denied;
    for (const MenuGuard &g : menuGuards()) {
        // A right not held adds its whole item list. With no login hasRight is true throughout, so
        // the result stays empty.
        if (!hasRight(db, userName, g.right))
            denied << g.items;
    }
    return denied;
}

} // namespace rights
