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
    QStringList rights;
    bool command = false;   // a command; else a window
};
const QList<Door> &doors();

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
} // namespace command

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
