#include "shell/core/rights.h"

#include "shell/core/operators.h"
#include "shell/core/rowreader.h"

#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QSqlQuery>

namespace rights {

namespace {

// Whether the operator `userName` holds each of `wanted`, in the same order, read in one
// statement. Everything counts as held when nobody is logged in or no operator exists at all;
// an unknown user and a name that is not a right column hold nothing.
QList<bool> held(const QSqlDatabase &db, const QString &userName, const QStringList &wanted)
{
    const QString table = schema::tableNames().Tbl_G1_op;
    if (userName.isEmpty() || !schema::exists(db, QStringLiteral("SELECT IDOperator FROM %1").arg(table)))
        return QList<bool>(wanted.size(), true);
    QList<bool> out(wanted.size(), false);
    // Column names reach the statement text, so only the catalogue's right columns may pass.
    const QStringList rightColumns = operators::rightColumns();
    QStringList columns;
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        for (const QString &c : rightColumns) {
            if (c.compare(wanted.at(i), Qt::CaseInsensitive) == 0) {
                columns << c;
                positions << i;
                break;
            }
        }
    }
    if (columns.isEmpty())
        return out;
    QSqlQuery q = schema::exec(db,
                               QStringLiteral("SELECT Username, %1 FROM %2 WHERE Username = ?")
                                   .arg(columns.join(QStringLiteral(", ")), table),
                               {userName});
    // A server collation may match names without regard to case; the check must not.
    RowReader row(q);
    while (row.next()) {
        if (row.text(QStringLiteral("Username")) != userName)
            continue;
        for (qsizetype k = 0; k < positions.size(); ++k)
            out[positions.at(k)] = row.value(columns.at(k)).toBool();
        break;
    }
    return out;
}

} // namespace

bool hasRight(const QSqlDatabase &db, const QString &userName, const QString &rightColumn)
{
    return held(db, userName, {rightColumn}).first();
}

const QList<MenuGuard> &menuGuards()
{
    static const QList<MenuGuard> guards{
        {QStringLiteral("StockOpname"), {QStringLiteral("Backupdata1"), QStringLiteral("Membukafilebackup1")}},
        {QStringLiteral("RepairTable"), {QStringLiteral("Repair")}},
        {QStringLiteral("AturHakAkses"), {QStringLiteral("Operator1")}},
        // The colour themes and the database copy rewrite the settings file like the shop
        // settings do; the copy also overwrites another database's master tables.
        {QStringLiteral("SettingProgram"), {QStringLiteral("SettingProgram1"), QStringLiteral("W2"), QStringLiteral("mniP1")}},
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
    QStringList guarded;
    for (const MenuGuard &g : menuGuards())
        guarded << g.right;
    const QList<bool> holds = held(db, userName, guarded);
    QStringList denied;
    for (qsizetype i = 0; i < holds.size(); ++i) {
        if (!holds.at(i))
            denied << menuGuards().at(i).items;
    }
    return denied;
}

const QList<WindowGuard> &windowGuards()
{
    static const QList<WindowGuard> guards{
        {QStringLiteral("TfrmOperator"), QStringLiteral("AturHakAkses"), QStringLiteral("Hak Akses User")},
        {QStringLiteral("TfrmSettingProgram"), QStringLiteral("SettingProgram"), QStringLiteral("Setting Program")},
        {QStringLiteral("Tfrmwarna"), QStringLiteral("SettingProgram"), QStringLiteral("Setting Program")},
        {QStringLiteral("TfrmPathDBSalin"), QStringLiteral("SettingProgram"), QStringLiteral("Setting Program")},
    };
    return guards;
}

QString windowRefusal(const QSqlDatabase &db, const QString &userName, const QString &className, const QString &feature)
{
    for (const WindowGuard &g : windowGuards()) {
        if (g.className != className)
            continue;
        if (hasRight(db, userName, g.right))
            return QString();
        return QStringLiteral("Anda tidak memiliki hak akses \"%1\", jadi \"%2\" tidak dapat dibuka.")
            .arg(g.rightCaption, feature);
    }
    return QString();
}

} // namespace rights
