#pragma once
// The check behind the login dialog: operator, password and the proposed work shift.

#include <QSqlDatabase>
#include <QString>
#include <QTime>

namespace login {

enum class Outcome { Ok, UnknownUser, WrongPassword, NotAdmin };

struct Result {
    Outcome outcome = Outcome::UnknownUser;
    int operatorId = 0;   // IDOperator
    int employeeId = 0;   // id_karyawan
    // The password was stored as typed by an older version and is now stored as a hash.
    bool converted = false;
};

// Checks `userName` (exact letter case) and `password` against G1_Op. A password still
// stored as typed (at most 10 characters, not a hash) is accepted once and replaced by its
// hash; an empty stored password never matches. A login `asAdmin` also needs an operator whom
// the rights allow into the back office (rights::mayLogInAsAdmin), else NotAdmin.
Result check(const QSqlDatabase &db, const QString &userName, const QString &password, bool asAdmin = false);

// The shift (1 to 3) to propose at `now`: the number of "SHIFT" rows of G1_iklan whose start
// time has passed; 3 when none has (the time lies before the first start of the day).
int proposedShift(const QSqlDatabase &db, const QTime &now);

} // namespace login
