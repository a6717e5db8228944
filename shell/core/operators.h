#pragma once
// The operators (login accounts of G1_Op) and their rights as the users and rights editor
// keeps them: loading, the checks of a save, the password kept only as its hash, the guarded
// delete. The administrator right "AturHakAkses" is never left without a holder: the last
// operator holding it can neither lose it nor be deleted.

#include "shell/core/saveresult.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <optional>

class TDMInventory;
struct Session;

namespace operators {

// The right that opens this editor; somebody must always hold it.
inline constexpr const char *AdminRight = "AturHakAkses";

struct Operator {
    int id = 0;            // IDOperator; 0 for an operator not stored yet
    QString nama;
    QString username;
    int employeeId = 0;    // id_karyawan; 0 for none
    // Every right column of G1_Op, by its catalogue name.
    QMap<QString, bool> rights;

    bool operator==(const Operator &) const = default;
};

// The boolean right columns of G1_Op, in their stored order.
QStringList rightColumns();
// A new operator: every right false.
Operator blank();
// The rows of the operator list (IDOperator, Nama, Username, id_karyawan) by id; throws
// schema::DbError.
QSqlQuery list(const QSqlDatabase &db);
// The stored operator `id`; nullopt when there is none.
std::optional<Operator> load(const QSqlDatabase &db, int id);

// The columns one All/None button pair sets, including columns without a check box.
struct RightGroup {
    QString allButton;
    QString noneButton;
    QStringList columns;
};
const QList<RightGroup> &rightGroups();
void setGroup(QMap<QString, bool> &rights, const RightGroup &group, bool value);

enum class Fault {
    None,
    EmptyUsername,
    EmptyName,
    EmptyPassword,
    DuplicateUsername,
    LastAdministrator,   // the save would take the administrator right from its last holder
    OnlyOperator,        // delete: the table holds no other operator
    LoggedIn,            // delete: the operator is logged in
    LastAdministratorDelete,
    HasSales,            // delete: sales carry this operator
    NoRight,             // delete: the operator deleting lacks the right of this editor
};
// The text the editor shows for a fault; empty for None.
QString message(Fault fault);

// The user name as it is stored: trimmed and in capitals (the login box types capitals).
QString storedUsername(const QString &typed);
// The objectName of the editor's box a save fault names; empty for the others.
QString faultField(Fault fault);

// Saves `op` in one transaction of `dm` (runSave()). `password` is what was typed into the
// password box: empty text means "untouched" and keeps the stored hash; an operator that has
// no stored password must get one. The user name is stored as storedUsername() makes it.
// The result carries the operator's id; a fault is a refusal with message(fault) on the box
// faultField() names (a user name another operator holds: SaveResult::Reason::Taken) and
// writes nothing; a database failure is rolled back and returned with its message.
SaveResult save(TDMInventory &dm, const Session &session, const Operator &op, const QString &password);

// The checks that refuse a delete before the user is asked (OnlyOperator, LoggedIn,
// LastAdministratorDelete), or None.
Fault checkDelete(const QSqlDatabase &db, int id, int loggedInId);
// Deletes operator `id` in one transaction after repeating those checks and refusing an
// operator that sales carry, through the save path behind the operators' door (NoRight for
// an operator without it). Throws schema::DbError on a database failure (rolled back).
Fault remove(TDMInventory &dm, int id, int loggedInId);

// An employee of the lookup and the photo of an employee (a null image when there is none
// or it cannot be read).
struct Employee {
    int id = 0;
    QString nama;
    QString kode;
};
QList<Employee> employees(const QSqlDatabase &db);
QImage employeePhoto(const QSqlDatabase &db, int employeeId);

} // namespace operators
