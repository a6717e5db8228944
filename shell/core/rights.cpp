#include "shell/core/rights.h"

#include "shell/core/operators.h"
#include "shell/core/statementcache.h"
#include "shell/core/windowregistry.h"

#include "schema/ddl.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace rights {

namespace {

// Whether the operator `userName` holds each of `wanted`, in the same order, read in one
// statement. Everything counts as held when nobody is logged in or no operator exists at all;
// an unknown user and a name that is not a right column hold nothing.
int &setupCount()
{
    static int count = 0;
    return count;
}

bool setupFlag() { return setupCount() > 0; }

// Whether the program has operators at all: without any, nobody can log in to be refused.
bool anyOperator(const QSqlDatabase &db)
{
    const QString table = schema::tableNames().Tbl_G1_op;
    return schema::exists(db, QStringLiteral("SELECT IDOperator FROM %1").arg(table))
        && schema::exec(db, QStringLiteral("SELECT IDOperator FROM %1").arg(table)).next();
}

// How a check treats a door reached with no operator: a window opened before the login
// (the start menu opens none of the back office) passes; a writing command passes only for
// the setup work or in a program that has no operators.
enum class Nobody { Passes, SetupOnly };

QList<bool> held(const QSqlDatabase &db, const QString &userName, const QStringList &wanted,
                 Nobody nobody = Nobody::Passes)
{
    const QString table = schema::tableNames().Tbl_G1_op;
    if (userName.isEmpty() && nobody == Nobody::SetupOnly)
        return QList<bool>(wanted.size(), setupFlag() || !anyOperator(db));
    if (userName.isEmpty())
        return QList<bool>(wanted.size(), true);
    // Every save passes here inside its transaction: the statements are kept. The operator's
    // own row, once found, tells that operators exist; only without it is the table asked.
    core::StatementCache &kept = core::StatementCache::of(db);
    // On a server a save's transaction reads at REPEATABLE READ, and its first plain read fixes
    // the snapshot every later plain read sees. This read comes first in every save, before the
    // work takes its locks: a plain read here would let the work, after waiting for another
    // workstation's lock, read rows as they were before that workstation committed. A shared
    // lock reads the newest row and fixes no snapshot.
    const bool server = schema::backendOf(db) == schema::Backend::MariaDB;
    const QString share = server ? QStringLiteral(" LOCK IN SHARE MODE") : QString();
    const auto noOperator = [&] {
        return !kept.run(QStringLiteral("SELECT IDOperator FROM %1%2").arg(table, share), {},
                         [](QSqlQuery &q) { return q.next(); });
    };
    QList<bool> out(wanted.size(), false);
    // Column names reach the statement text, so only the catalogue's right columns may pass.
    const QStringList rightColumns = operators::rightColumns();
    QStringList columns;
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        for (const QString &c : rightColumns) {
            if (c.size() == wanted.at(i).size() && c.compare(wanted.at(i), Qt::CaseInsensitive) == 0) {
                columns << c;
                positions << i;
                break;
            }
        }
    }
    bool found = false;
    if (!columns.isEmpty()) {
        // The user name compares as at the login (schema/namekey.h): one row holds it.
        const schema::Backend backend = schema::backendOf(db);
        const QString sql = QStringLiteral("SELECT Username, %1 FROM %2 WHERE %4%3")
                                .arg(columns.join(QStringLiteral(", ")), table, share,
                                     schema::nameMatch(QStringLiteral("Username"), backend));
        kept.run(sql, {schema::nameValue(userName, backend)}, [&](QSqlQuery &q, RowReader::Layout &layout) {
            RowReader row(q, layout);
            if (row.next()) {
                for (qsizetype k = 0; k < positions.size(); ++k)
                    out[positions.at(k)] = row.flag(columns.at(k));
                found = true;
            }
        });
    }
    if (!found && noOperator())
        return QList<bool>(wanted.size(), true);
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

namespace {

// The rights as the rights editor names them on its boxes; the report rights by their tab too,
// since "Penjualan" alone would be the sales tab's.
const QList<std::pair<QString, QString>> &captions()
{
    static const QList<std::pair<QString, QString>> all{
        {QStringLiteral("RepairTable"), QStringLiteral("Tools Program")},
        {QStringLiteral("AturHakAkses"), QStringLiteral("Hak Akses User")},
        {QStringLiteral("SettingProgram"), QStringLiteral("Setting Program")},
        {QStringLiteral("MasterBarang"), QStringLiteral("Master Barang")},
        {QStringLiteral("MasterPelanggan"), QStringLiteral("Master Pelanggan")},
        {QStringLiteral("MasterSupplier"), QStringLiteral("Master Supplier")},
        {QStringLiteral("MasterSalesman"), QStringLiteral("Master Sales")},
        {QStringLiteral("BeliCatat"), QStringLiteral("Catat Pembelian")},
        {QStringLiteral("BeliDaftarBeli"), QStringLiteral("Daftar Pembelian")},
        {QStringLiteral("BeliDaftarReturn"), QStringLiteral("Daftar Retur Pembelian")},
        {QStringLiteral("JualCatat"), QStringLiteral("Catat penjualan")},
        {QStringLiteral("JualDaftarJual"), QStringLiteral("Daftar Penjualan")},
        {QStringLiteral("JualDaftarReturn"), QStringLiteral("Daftar Return penjualan")},
        {QStringLiteral("JurnalDetail"), QStringLiteral("Keuangan")},
        {QStringLiteral("LapStokBarang"), QStringLiteral("Laporan Persediaan")},
        {QStringLiteral("LapPenjualan"), QStringLiteral("Laporan Penjualan")},
        {QStringLiteral("LapPembelian"), QStringLiteral("Laporan Pembelian")},
        {QStringLiteral("LapLaba"), QStringLiteral("Laporan Keuangan")},
    };
    return all;
}

Door door(const char *name, std::initializer_list<const char *> rights)
{
    Door d{QString::fromLatin1(name), {}, false};
    for (const char *r : rights)
        d.rights << QString::fromLatin1(r);
    return d;
}

QList<Door> build()
{
    QList<Door> t;
    // The administration of the program.
    for (const char *w : {"TfrmOperator", "TfrmSecurity"})
        t << door(w, {"AturHakAkses"});
    // The shop settings, and what rewrites the settings of every workstation: the colour
    // themes, the database copy, the shift schedule.
    for (const char *w : {"TfrmSettingProgram", "Tfrmwarna", "TfrmPathDBSalin", "TfrmTambahMasterShift"})
        t << door(w, {"SettingProgram"});

    // The master lists, purchases and sales, as the main menu guards them.
    t << door("TfrmMasterBarang", {"MasterBarang"}) << door("TfrmDaftarSOP", {"MasterBarang"})
      << door("TfrmMasterSupplier", {"MasterSupplier"}) << door("TfrmMasterPelanggan", {"MasterPelanggan"})
      << door("TfrmMasterGrosir_Voucher", {"MasterPelanggan"}) << door("TfrmMasterSales", {"MasterSalesman"})
      << door("TfrmBeli1", {"BeliCatat"}) << door("TfrmBeli1_Rusak", {"BeliCatat"})
      << door("TfrmDaftarBeli", {"BeliDaftarBeli"}) << door("TfrmDaftarBeli_Order", {"BeliDaftarBeli"})
      << door("TfrmDaftarBeli_Rusak", {"BeliDaftarBeli"}) << door("TfrmDaftarBeli_Retur", {"BeliDaftarReturn"})
      << door("TfrmBeli1_retur", {"BeliDaftarReturn"})
      // The sales list opens a stored sale in the cashier window to edit it; the transfer
      // form is opened only from the transfers list.
      << door("TfrmJual2", {"JualCatat", "JualDaftarJual"}) << door("TfrmJual2_mutasi", {"JualDaftarJual"})
      << door("TfrmDaftarJual", {"JualDaftarJual"}) << door("TfrmDaftarJual_Order", {"JualDaftarJual"})
      << door("TfrmDaftarJual_Batal", {"JualDaftarJual"}) << door("TfrmDaftarJual_Mutasi", {"JualDaftarJual"})
      << door("TfrmDaftarJual_Retur2", {"JualDaftarReturn"}) << door("TfrmJual2_retur", {"JualDaftarReturn"})
      // The online monitoring window: the online products and the stores' turnover and profit.
      << door("TfrmMasterGrosir", {"MasterBarang", "LapLaba"});

    // The back office of money: the accounting window and everything it opens, the cash
    // book, the cooperative's savings, loans and payroll.
    for (const char *w : {"TFExcelKeDBGridGL", "TfrmDaftarJV2", "TfrmJVsPost", "TfrmTambahMasterJV",
                          "TfrmTambahMasterJVmasuk", "TfrmTambahMasterJVkeluar", "TfrmMenuJurnal",
                          "TfrmTambahMasterPerkiraanGL", "TfrmTambahMasterPerkiraanGL2", "TfrmTambahMasterSubGL",
                          "TfrmTambahMasterSettingAkun", "TfrmTambahSaldoAwalGL", "TfrmTambahMasterTutupGL",
                          "TfrmTambahMasterAlokasi", "TfrmTambahJVADM", "TfrmTambahJVBR", "TfrmTambahJVCR",
                          "TfrmTambahJVGRB", "TfrmTambahJVGRJ", "TfrmTambahJVHP", "TfrmTambahJVHS", "TfrmTambahJVRB",
                          "TfrmTambahJVRJ", "TfrmTambahJVSO", "TfrmMasterPerkiraan", "TfrmTambahMasterPerkiraan",
                          "TfrmTambahMasterKas2022", "TfrmTambahMasterSaldoKas", "TfrmMasterKas", "Tfrm2021", "Tfrm2022",
                          "TfrmBeliTempo", "TfrmJualTempo", "TfrmTambahPerdana", "TfrmTambahSetoran",
                          "TfrmTambahPengambilan", "TfrmTambahAngsuran", "TfrmDaftarSimpanan2", "TfrmDaftarPinjaman",
                          "TfrmDaftarSimpRekap", "TfrmBeliTempoSimp", "TfrmLapGridAngsuran", "TfrmMasterSimpan",
                          "TfrmMasterPinjam", "TfrmMasterKSPMember", "TfrmTambahMasterAKSP",
                          "TfrmTambahMasterJnsSimpanan", "TfrmTambahMasterJnsPinjaman", "TfrmTambahBeriBunga",
                          "TfrmJurnalGaji", "TfrmGaji", "TfrmRiwayatGaji"})
        t << door(w, {"JurnalDetail"});
    // A credit sale of the sales list is put on installments there.
    t << door("TfrmTambahPinjaman", {"JurnalDetail", "JualDaftarJual"});

    // Reports, by the report rights of their menu items; a dialog that serves several menus
    // opens for any of their rights (the menu item itself stays disabled without its own).
    t << door("TfrmPrintBarang", {"LapStokBarang"}) << door("TfrmPrintBarangSup", {"LapStokBarang"})
      << door("TfrmPrintBeli", {"LapPembelian"}) << door("TfrmPrintJual", {"LapPenjualan"})
      << door("TfrmPrintGL2", {"LapStokBarang", "LapPembelian", "LapPenjualan", "LapLaba"})
      << door("TfrmPrintLabaRugiBarang", {"LapLaba"}) << door("TfrmPrintLabaRugiSupplier", {"LapLaba"})
      << door("TfrmPrintGL1", {"LapLaba"});
    for (const char *w : {"TfrmPrintJurnal", "TfrmPrintGLBesar", "TfrmNeracaPercobaan", "TfrmPrintLabaGL",
                          "TfrmPrintLabaGLThn", "TfrmPrintJualGL"})
        t << door(w, {"JurnalDetail", "LapLaba"});

    // The item editor and what it opens (its count, its variants), the item groups and the
    // service boards' item lists: the item master's.
    for (const char *w : {"TfrmTambahMasterBarang3", "TfrmTmbBrgKlrProduksi", "TfrmTambahVarianBarang",
                          "TfrmTambahMasterKategori", "TfrmTambahMasterKategori2", "TfrmTambahMasterDepartemen",
                          "TfrmMasterBarang2"})
        t << door(w, {"MasterBarang"});
    // The price labels are printed from the tools menu the till keeps as well.
    t << door("TfrmBarcode", {"JualCatat", "MasterBarang"});
    t << door("Tfrmcekseri", {"MasterBarang", "BeliCatat"})
      << door("TfrmTambahMasterBarangRET", {"BeliDaftarReturn", "JualDaftarReturn"})
      << door("TfrmTambahMasterPelanggan", {"MasterPelanggan"}) << door("TfrmTambahMasterSales", {"MasterSalesman"});
    for (const char *w : {"TfrmTambahMasterSupplier", "TfrmTambahMasterSupplier2", "TfrmTambahMasterSupplier3",
                          "TfrmTmbBrgKlrProduksiPromo"})
        t << door(w, {"MasterSupplier"});
    for (const char *w : {"TfrmPromo", "TfrmPromo2"})
        t << door(w, {"MasterBarang", "MasterSupplier"});
    // The customers' vouchers.
    for (const char *w : {"TfrmVoucher", "TfrmGridBelanjaLaba", "TfrmLapGridSinkronVoucher"})
        t << door(w, {"MasterPelanggan"});
    // The stock windows.
    for (const char *w : {"TfrmGroupingStok", "TfrmLapGridPersediaan", "TfrmLapGridPersediaan_Onhand",
                          "TfrmBeliKategoriSeriStok", "TfrmPrintJual2"})
        t << door(w, {"MasterBarang", "LapStokBarang"});
    // The goods received from the other stores come from the transfers list's menu.
    for (const char *w : {"TfrmTmbBrgKlrProduksi_G", "Tfrmstok_G", "TfrmLapGridRekap2"})
        t << door(w, {"JualDaftarJual"});
    t << door("TfrmGroupingStokGrosir", {"MasterBarang"});
    for (const char *w : {"TfrmGridLabaPivot", "TfrmGridOmsetPivot", "TfrmLapGridJualNota"})
        t << door(w, {"MasterBarang", "LapLaba"});
    // The analyses and monitors that the lists embed or open, for the list's right or the report's.
    for (const char *w : {"TfrmJualKategori", "TfrmJualKategoriSeri2", "TfrmJualRangking", "TfrmJualRangking_Batal",
                          "TfrmMonitorJual", "TfrmGrafik4"})
        t << door(w, {"JualDaftarJual", "LapPenjualan"});
    for (const char *w : {"TfrmJualKategori_Retur", "TfrmJualKategoriSeriRet", "TfrmJualRangking_Retur",
                          "TfrmMonitorJual_Retur"})
        t << door(w, {"JualDaftarReturn", "LapPenjualan"});
    for (const char *w : {"TfrmBeliKategori", "TfrmBeliKategoriSeri2", "TfrmBeliRangking", "TfrmMonitorBeli", "TfrmGrafik5"})
        t << door(w, {"BeliDaftarBeli", "LapPembelian"});
    for (const char *w : {"TfrmBeliKategori_Retur", "TfrmBeliKategoriSeriRet", "TfrmBeliRangking_Retur",
                          "TfrmMonitorBeli_Retur"})
        t << door(w, {"BeliDaftarReturn", "LapPembelian"});
    // The money back office's own dialogs, the cooperative's centre and the report picker.
    for (const char *w : {"TfrmAnggotaSP", "TfrmPrintGLVKQ"})
        t << door(w, {"JurnalDetail"});
    t << door("TfrmLaporan2", {"JurnalDetail", "LapLaba"});
    // The backup, as the main menu guards it.
    t << door("TfrmBackUp", {"StockOpname"});
    // The service boards and their dialogs (their places and staff, the merged bill) are the
    // till's, as its sale is, and so are the payment means its member dialog adds and the
    // shift report of the cashier's money with its expenses.
    for (const char *w : {"TfrmCariPaketResto", "TfrmCariPaketBengkel", "TfrmCariPaketSalon", "TfrmDataResto",
                          "TfrmTeknik", "TfrmCariCabe", "TfrmTambahMasterMeja", "TfrmTambahMasterDivisi2"})
        t << door(w, {"JualCatat", "JualDaftarJual"});
    for (const char *w : {"TfrmUang", "TfrmTambahMasterKas"})
        t << door(w, {"JualCatat", "JurnalDetail"});
    // Open to every operator: the searches and pickers, the till's own dialogs, and the till's
    // folder settings (whose save asks for the settings right itself).
    for (const char *w : {"TfrmAbout", "TfrmAmbilFoto", "TfrmCari", "TfrmCari3", "TfrmCariAnggota", "TfrmCariBrg",
                          "TfrmCariBrgGRS", "TfrmCariBrgRET", "TfrmCariBrgSeri", "TfrmCariBrgStok", "TfrmCariBrg_2",
                          "TfrmCariKat", "TfrmCariNota", "TfrmSatuan", "TfrmTanggal", "TfrmPathDBSalinCasche"})
        t << Door{QString::fromLatin1(w), {}, false, true};

    // The commands that write.
    for (const QString &c : {command::PostJournals, command::UnpostJournal, command::DeleteJournal, command::CloseYear,
                             command::OpeningBalances, command::Chart, command::DefaultAccounts,
                             command::ProfitAllocation, command::InterestRun, command::Payroll, command::UnpostSavings,
                             command::DeleteSavings, command::UnpostLoan, command::DeleteLoan})
        t << Door{c, {QStringLiteral("JurnalDetail")}, true};
    const auto commandOf = [&t](const QString &c, std::initializer_list<const char *> rights) {
        Door d = door("", rights);
        d.name = c;
        d.command = true;
        t << d;
    };
    for (const QString &c : {command::ShopSettings, command::ShiftSchedule, command::Settings, command::DatabaseCopy,
                             command::FolderSettings})
        commandOf(c, {"SettingProgram"});
    commandOf(command::Operators, {"AturHakAkses"});

    // Every save of the rest of the program, by the right of the window that makes it.
    for (const QString &c : {command::ItemSave, command::StockCount})
        commandOf(c, {"MasterBarang"});
    // The category search sends to the online server only from the item master.
    commandOf(command::CategoryUpload, {"MasterBarang"});
    commandOf(command::CustomerSave, {"MasterPelanggan"});
    commandOf(command::SupplierSave, {"MasterSupplier"});
    commandOf(command::SalesmanSave, {"MasterSalesman"});
    for (const QString &c : {command::MemberSave, command::Journal, command::CashBook, command::Cooperative})
        commandOf(c, {"JurnalDetail"});
    commandOf(command::LedgerReports, {"JurnalDetail", "LapLaba"});
    commandOf(command::InstallmentSale, {"JurnalDetail", "JualDaftarJual"});
    // The till's own work: a new sale is the till's, the save of a stored one the sales list's,
    // which opens it in the till to change it, with whatever else the till does meanwhile.
    commandOf(command::SaleSave, {"JualCatat"});
    commandOf(command::SaleEdit, {"JualDaftarJual"});
    for (const QString &c : {command::HeldSale, command::VoidSale, command::ServiceOrder, command::PaymentMeans,
                             command::PriceSync})
        commandOf(c, {"JualCatat", "JualDaftarJual"});
    commandOf(command::CashierMoney, {"JualCatat", "JurnalDetail"});
    commandOf(command::PointsToWallet, {"JualCatat", "MasterPelanggan"});
    commandOf(command::PriceLabels, {"JualCatat", "MasterBarang"});
    for (const QString &c : {command::PostSales, command::UnpostSale, command::DeleteSale, command::Transfers,
                             command::TransferReceipt})
        commandOf(c, {"JualDaftarJual"});
    for (const QString &c : {command::SaleReturnSave, command::PostSaleReturns, command::UnpostSaleReturn,
                             command::DeleteSaleReturn})
        commandOf(c, {"JualDaftarReturn"});
    commandOf(command::PurchaseSave, {"BeliCatat"});
    commandOf(command::PurchaseEdit, {"BeliDaftarBeli"});
    for (const QString &c : {command::PostPurchases, command::UnpostPurchase, command::DeletePurchase})
        commandOf(c, {"BeliDaftarBeli"});
    for (const QString &c : {command::PurchaseReturnSave, command::PostPurchaseReturns, command::UnpostPurchaseReturn,
                             command::DeletePurchaseReturn})
        commandOf(c, {"BeliDaftarReturn"});
    commandOf(command::SerialUnits, {"MasterBarang", "BeliCatat"});
    commandOf(command::SerialReturn, {"BeliDaftarReturn", "JualDaftarReturn"});
    return t;
}

QString passing(const QSqlDatabase &db, const QString &userName, const QString &doorName, const QString &feature,
                Nobody nobody = Nobody::Passes)
{
    const Door *d = findDoor(doorName);
    if (!d || d->everyone || held(db, userName, d->rights, nobody).contains(true))
        return QString();
    return refusalText(doorName, feature);
}

} // namespace

QList<Door> checkedTable(QList<Door> table)
{
    QSet<QString> names;
    for (const Door &d : std::as_const(table)) {
        if (d.command && (d.everyone || d.rights.isEmpty()))
            throw std::logic_error("rights table: the command \"" + d.name.toStdString() + "\" is open to everyone");
        if (d.everyone != d.rights.isEmpty())
            throw std::logic_error("rights table: the door \"" + d.name.toStdString()
                                   + "\" is open to everyone and names rights, or neither");
        if (names.contains(d.name))
            throw std::logic_error("rights table: the door \"" + d.name.toStdString() + "\" stands twice");
        names.insert(d.name);
    }
    return table;
}

const QString NotACommandText = QStringLiteral("\"%1\" tidak terdaftar sebagai perintah.");

const QString OutsideSaveText = QStringLiteral("Perintah ini hanya dapat dijalankan sebagai bagian dari penyimpanan.");

const Door *findDoor(const QString &name)
{
    // Every save looks its command's door up; each name stands once in the table.
    static const QHash<QString, const Door *> byName = [] {
        QHash<QString, const Door *> all;
        for (const Door &d : doors())
            all.insert(d.name, &d);
        return all;
    }();
    return byName.value(name);
}

const QString &listCommand(Family family, bool returns, ListAction action)
{
    static const QString table[2][2][3] = {
        {{command::PostSales, command::UnpostSale, command::DeleteSale},
         {command::PostSaleReturns, command::UnpostSaleReturn, command::DeleteSaleReturn}},
        {{command::PostPurchases, command::UnpostPurchase, command::DeletePurchase},
         {command::PostPurchaseReturns, command::UnpostPurchaseReturn, command::DeletePurchaseReturn}}};
    return table[int(family)][returns ? 1 : 0][int(action)];
}

void setSetupWork(bool on) { setupCount() += on ? 1 : (setupCount() > 0 ? -1 : 0); }
bool setupWork() { return setupFlag(); }

QString refusalText(const QString &doorName, const QString &feature)
{
    const Door *d = findDoor(doorName);
    if (!d || d->everyone)
        return QString();
    QStringList names;
    for (const QString &r : d->rights)
        names << rightCaption(r);
    const QString rights = names.join(QStringLiteral("\" atau \""));
    if (!d->command) {
        if (feature.isEmpty())
            return QStringLiteral("Anda tidak memiliki hak akses \"%1\", jadi jendela ini tidak dapat dibuka.").arg(rights);
        return QStringLiteral("Anda tidak memiliki hak akses \"%1\", jadi \"%2\" tidak dapat dibuka.").arg(rights, feature);
    }
    return QStringLiteral("Anda tidak memiliki hak akses \"%1\", jadi \"%2\" tidak dapat dijalankan.")
        .arg(rights, feature.isEmpty() ? doorName : feature);
}

const QList<Door> &doors()
{
    static const QList<Door> t = checkedTable(build());
    return t;
}

QString rightCaption(const QString &right)
{
    for (const auto &[column, caption] : captions()) {
        if (column.compare(right, Qt::CaseInsensitive) == 0)
            return caption;
    }
    return right;
}

QString windowRefusal(const QSqlDatabase &db, const QString &userName, const QString &className, const QString &feature)
{
    return passing(db, userName, className, feature);
}

QSet<QString> refusedWindows(const QSqlDatabase &db, const QString &userName, const QStringList &classNames)
{
    QStringList wanted;
    for (const QString &name : classNames) {
        if (const Door *d = findDoor(name)) {
            for (const QString &r : d->rights)
                if (!wanted.contains(r))
                    wanted << r;
        }
    }
    const QList<bool> holds = held(db, userName, wanted);
    QSet<QString> refused;
    for (const QString &name : classNames) {
        const Door *d = findDoor(name);
        if (!d || d->everyone)
            continue;
        const bool passes = std::any_of(d->rights.cbegin(), d->rights.cend(),
                                        [&](const QString &r) { return holds.at(wanted.indexOf(r)); });
        if (!passes)
            refused.insert(name);
    }
    return refused;
}

std::optional<SaveResult> commandRefusal(const QSqlDatabase &db, const Session &session, const QString &command)
{
    // Without an operator of its own the command works for whoever is logged in here.
    const Session &who = session.isLoggedIn() ? session : windows::context().session;
    if (who.setupWork && setupFlag())
        return std::nullopt;
    const QString &userName = who.userName;
    // A command that is not in the table has no right to pass by, nor has the door of a
    // window open to every operator: it never writes.
    const Door *door = findDoor(command);
    const QString no = door && !door->everyone ? passing(db, userName, command, QString(), Nobody::SetupOnly)
                                               : NotACommandText.arg(command);
    if (no.isEmpty())
        return std::nullopt;
    SaveResult r = SaveResult::refusal(no);
    r.caption = QStringLiteral("Peringatan");
    return r;
}

std::optional<SaveResult> commandRefusal(const core::DbContext &db, const QString &command)
{
    return commandRefusal(db.connection(), db.session(), command);
}

const QString NotAdminText =
    QStringLiteral("Username ini tidak memiliki hak akses Admin.\r\nSilakan login sebagai Kasir.");

bool mayLogInAsAdmin(const QSqlDatabase &db, const QString &userName)
{
    QStringList backOffice;
    for (const Door &d : doors()) {
        for (const QString &r : d.rights) {
            if (r != QLatin1String("JualCatat") && !backOffice.contains(r))
                backOffice << r;
        }
    }
    return held(db, userName, backOffice).contains(true);
}

} // namespace rights
