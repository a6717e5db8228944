#pragma once
// Operator rights: boolean columns of G1_Op. They disable main-menu items, decide who may log
// in as an administrator, and stand in every door (window and writing command) they guard.

#include "shell/core/dbcontext.h"
#include "shell/core/saveresult.h"
#include "shell/core/session.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace rights {

// Whether the operator `userName` holds `rightColumn`. True when no operator is logged in
// (empty user name) or no operator exists at all; false for an unknown user or a name that
// is not a right column. The user name is compared with its exact letter case.
bool hasRight(const QSqlDatabase &db, const QString &userName, const QString &rightColumn);

// A right and the main-menu items (objectNames) disabled while it is false.
struct MenuGuard {
    QString right;
    QStringList items;
};
const QList<MenuGuard> &menuGuards();

// The menu items that the rights of `userName` disable.
QStringList deniedItems(const QSqlDatabase &db, const QString &userName);

// The doors of the program: every window a right guards, by its class name, and every command
// that writes with a right of its own, by the name the user knows it under. Whatever menu,
// button, list or login reaches a door, the same check stands in it: windows::create() for
// the windows, the command's own core function at its start for the commands. An operator
// holding any one of a door's rights passes it; a door that is not in the table is open to
// every operator (searches, pickers, the cashier's own dialogs).
struct Door {
    QString name;
    QStringList rights;     // empty: every operator passes (everyone)
    bool command = false;   // a command; else a window
    bool everyone = false;  // a door the Parts open to every operator (the till and its dialogs)
};
// The table is checked as it is built: a command door open to everyone (or naming no right)
// and a name standing twice throw std::logic_error, so such a table never serves a check.
const QList<Door> &doors();
// The check doors() passes its table through: `table` as it is, or std::logic_error. A
// command's door names the rights it takes (a door open to every operator would let a
// command write for anyone, even with nobody logged in), and no two doors share a name (the
// first would silently stand for both).
QList<Door> checkedTable(QList<Door> table);
// The door named `name`; nullptr when there is none.
const Door *findDoor(const QString &name);

// The command-line setup (creating a database) and the tests' own fixtures work with no
// operator: while this is on, a writing command without a session passes. Off in the program.
// Each fixture turns it on for its lifetime and off again: it is on while any one is alive.
void setSetupWork(bool on);
bool setupWork();

// The commands of the table.
namespace command {
inline const QString PostJournals = QStringLiteral("Posting Jurnal");
inline const QString UnpostJournal = QStringLiteral("Un Posting Jurnal");
inline const QString DeleteJournal = QStringLiteral("Hapus Jurnal");
inline const QString CloseYear = QStringLiteral("Tutup Tahun");
inline const QString OpeningBalances = QStringLiteral("Saldo Awal");
inline const QString Chart = QStringLiteral("Perkiraan");
inline const QString DefaultAccounts = QStringLiteral("Setting Perkiraan");
inline const QString ProfitAllocation = QStringLiteral("Persentase Modal");
inline const QString InterestRun = QStringLiteral("Pemberian Jasa Simpanan");
inline const QString Payroll = QStringLiteral("Gaji Karyawan");
inline const QString UnpostSavings = QStringLiteral("Un Posting Simpanan");
inline const QString DeleteSavings = QStringLiteral("Hapus Simpanan");
inline const QString UnpostLoan = QStringLiteral("Un Posting Angsuran");
inline const QString DeleteLoan = QStringLiteral("Hapus Angsuran");
inline const QString ShopSettings = QStringLiteral("Setting Program");
inline const QString ShiftSchedule = QStringLiteral("Jadwal Shift Kerja");
inline const QString Operators = QStringLiteral("Hak Akses User");

// The masters.
inline const QString ItemSave = QStringLiteral("Simpan Barang");
inline const QString StockCount = QStringLiteral("Stok Opname");
inline const QString CategoryUpload = QStringLiteral("Transfer Online Kategori");
inline const QString CustomerSave = QStringLiteral("Simpan Pelanggan");
inline const QString SupplierSave = QStringLiteral("Simpan Supplier");
inline const QString SalesmanSave = QStringLiteral("Simpan Sales");
inline const QString MemberSave = QStringLiteral("Simpan Anggota");
// The till's own work.
inline const QString SaleSave = QStringLiteral("Simpan Penjualan");
// A stored sale opened from the sales list and saved again.
inline const QString SaleEdit = QStringLiteral("Edit Penjualan");
inline const QString SaleReturnSave = QStringLiteral("Simpan Retur Penjualan");
inline const QString HeldSale = QStringLiteral("Simpan Pesanan");
inline const QString VoidSale = QStringLiteral("Batal Penjualan");
inline const QString ServiceOrder = QStringLiteral("Pesanan Layanan");
inline const QString CashierMoney = QStringLiteral("Uang Kasir");
inline const QString PointsToWallet = QStringLiteral("Pindah Poin");
inline const QString PaymentMeans = QStringLiteral("Kartu Bank");
inline const QString PriceLabels = QStringLiteral("Cetak Label");
inline const QString PriceSync = QStringLiteral("Proses Synchronize");
// The sales lists: posting ("Posting Semua" too), unposting and deleting.
inline const QString PostSales = QStringLiteral("Posting Penjualan");
inline const QString UnpostSale = QStringLiteral("Un Posting Penjualan");
inline const QString DeleteSale = QStringLiteral("Hapus Penjualan");
inline const QString PostSaleReturns = QStringLiteral("Posting Retur Penjualan");
inline const QString UnpostSaleReturn = QStringLiteral("Un Posting Retur Penjualan");
inline const QString DeleteSaleReturn = QStringLiteral("Hapus Retur Penjualan");
// Purchasing and its lists.
inline const QString PurchaseSave = QStringLiteral("Simpan Pembelian");
// A stored purchase or write-off opened from its list and saved again.
inline const QString PurchaseEdit = QStringLiteral("Edit Pembelian");
inline const QString PurchaseReturnSave = QStringLiteral("Simpan Retur Pembelian");
inline const QString PostPurchases = QStringLiteral("Posting Pembelian");
inline const QString UnpostPurchase = QStringLiteral("Un Posting Pembelian");
inline const QString DeletePurchase = QStringLiteral("Hapus Pembelian");
inline const QString PostPurchaseReturns = QStringLiteral("Posting Retur Pembelian");
inline const QString UnpostPurchaseReturn = QStringLiteral("Un Posting Retur Pembelian");
inline const QString DeletePurchaseReturn = QStringLiteral("Hapus Retur Pembelian");
// Goods between the stores.
inline const QString TransferReceipt = QStringLiteral("Penerimaan Mutasi");
inline const QString Transfers = QStringLiteral("Mutasi Barang");
// The money books.
inline const QString Journal = QStringLiteral("Jurnal");
inline const QString CashBook = QStringLiteral("Kas");
inline const QString Cooperative = QStringLiteral("Simpan Pinjam");
// Whatever a shop-settings window writes beside the profile, and the copy of a database.
inline const QString Settings = QStringLiteral("Setting");
inline const QString DatabaseCopy = QStringLiteral("Copy Database");
inline const QString FolderSettings = QStringLiteral("Simpan Setting Folder");
inline const QString SerialUnits = QStringLiteral("Nomor Seri");
inline const QString SerialReturn = QStringLiteral("Retur Nomor Seri");
inline const QString InstallmentSale = QStringLiteral("Angsuran Penjualan");
inline const QString LedgerReports = QStringLiteral("Laporan Keuangan");
} // namespace command

// The commands of the sales and purchase lists: the returns lists have rights of their own;
// the orders, voids, transfers and damaged goods go with the sales or purchases list.
enum class Family { Sales, Purchases };
enum class ListAction { Post, Unpost, Delete };
const QString &listCommand(Family family, bool returns, ListAction action);

// A part of a save that runs only inside another command's save (a document's posting, a
// journal of a cash entry): that command's right covers it, and on its own it is refused.
inline const QString InsideSave = QStringLiteral("Bagian Simpan");
// What such a part says when it was called on its own.
extern const QString OutsideSaveText;
// What a command refuses whose name is no command door of the table ("%1" the name): a
// name the table lacks, or a window's door that every operator passes.
extern const QString NotACommandText;

// How the rights editor names a right ("Keuangan" for JurnalDetail); the column itself for
// a right it shows no box for.
QString rightCaption(const QString &right);

// What refuses an operator without the rights of the door `door`, which the user reached as
// `feature` (a menu text or caption; empty: a window is "jendela ini", a command its own
// name); empty for a door that is not in the table.
QString refusalText(const QString &door, const QString &feature = QString());
// Why the operator `userName` may not open the window `className` (refusalText()); empty when
// the window is not in the table or he holds one of its rights (hasRight).
QString windowRefusal(const QSqlDatabase &db, const QString &userName, const QString &className, const QString &feature);
// Which of the windows `classNames` the operator may not open, read in one statement (the main
// menu asks for all its windows at every login).
QSet<QString> refusedWindows(const QSqlDatabase &db, const QString &userName, const QStringList &classNames);

// What a command refused for want of a right returns (nothing when the operator may run it):
// the refusal as a SaveResult, or as a result `Result` that carries one as its member `save`.
// The one-line check at a command's start:
//     if (const auto no = rights::refused<PostResult>(db, rights::command::PostJournals))
//         return *no;
// The operator is the session's; a session without one (a window that handed over only the
// data module) works for the operator logged in at this workstation.
// A door that is not in the table refuses as well: every writing command names its own.
std::optional<SaveResult> commandRefusal(const core::DbContext &db, const QString &command);
std::optional<SaveResult> commandRefusal(const QSqlDatabase &db, const Session &session, const QString &command);

template <class Result>
std::optional<Result> refusalAs(const std::optional<SaveResult> &no)
{
    if constexpr (std::is_same_v<Result, SaveResult>) {
        return no;
    } else {
        if (!no)
            return std::nullopt;
        Result r;
        r.save = *no;
        return r;
    }
}
template <class Result = SaveResult>
std::optional<Result> refused(const core::DbContext &db, const QString &command)
{
    return refusalAs<Result>(commandRefusal(db, command));
}
template <class Result = SaveResult>
std::optional<Result> refused(const QSqlDatabase &db, const Session &session, const QString &command)
{
    return refusalAs<Result>(commandRefusal(db, session, command));
}

// Thrown by windows::create() for a window the operator may not open; what() is the refusal.
// The main window, the window openers and the application's last guard show it as it is.
class Refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether `userName` may log in as an administrator: he must hold a right of the back office,
// any right of the doors beyond the cashier's own sale.
bool mayLogInAsAdmin(const QSqlDatabase &db, const QString &userName);
// What the login dialog says to an operator who may not.
extern const QString NotAdminText;

} // namespace rights
