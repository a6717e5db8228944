#include "shell/core/loginlogic.h"

#include "shell/core/passwordhash.h"
#include "shell/core/rights.h"
#include "shell/core/rowreader.h"
#include "shell/core/shiftschedule.h"

#include "schema/ddl.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QSqlQuery>

namespace login {

namespace {
// Whether a stored Pwd is a password kept as typed by an older version.
bool isLegacyPassword(const QString &stored) { return !passwordhash::isHash(stored) && stored.size() <= 10; }
} // namespace

Result check(const QSqlDatabase &db, const QString &userName, const QString &password, bool asAdmin)
{
    const QString table = schema::tableNames().Tbl_G1_op;
    // A user name is one name by the rule of every name (schema/namekey.h), as its unique key
    // keeps it: a row another tool wrote in small letters is the user typed in capitals.
    const schema::Backend backend = schema::backendOf(db);
    QSqlQuery q = schema::exec(db, QStringLiteral("SELECT IDOperator, Username, Pwd, id_karyawan FROM %1 WHERE %2")
                                       .arg(table, schema::nameMatch(QStringLiteral("Username"), backend)),
                               {schema::nameValue(userName, backend)});
    Result r;
    bool found = false;
    QString stored;
    RowReader row(q);
    if (row.next()) {
        found = true;
        r.operatorId = row.integer(QStringLiteral("IDOperator"));
        stored = row.text(QStringLiteral("Pwd"));
        r.employeeId = row.integer(QStringLiteral("id_karyawan"));
    }
    if (!found)
        return r;

    bool match = false;
    if (passwordhash::isHash(stored))
        match = passwordhash::verify(stored, password);
    else if (isLegacyPassword(stored))
        match = !stored.isEmpty() && stored == password;
    if (!match) {
        r.outcome = Outcome::WrongPassword;
        return r;
    }
    if (!passwordhash::isHash(stored)) {
        const QString hash = passwordhash::hash(password);
        if (hash.isEmpty())
            throw schema::DbError(QStringLiteral("Password tidak dapat di-hash"));
        schema::exec(db, QStringLiteral("UPDATE %1 SET Pwd = ? WHERE IDOperator = ?").arg(table), {hash, r.operatorId});
        r.converted = true;
    }
    r.outcome = asAdmin && !rights::mayLogInAsAdmin(db, userName) ? Outcome::NotAdmin : Outcome::Ok;
    return r;
}

int proposedShift(const QSqlDatabase &db, const QTime &now)
{
    int passed = 0;
    // Start times are compared as times: a stored "7:00:00" sorts after "15:00:00" as text.
    for (const shiftschedule::Shift &s : shiftschedule::load(db)) {
        if (s.start.isValid() && s.start <= now)
            ++passed;
    }
    return passed == 0 ? 3 : std::min(passed, 3);
}

} // namespace login
