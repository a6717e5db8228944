/*
 * Loads, saves and deletes the login accounts with their boolean rights, and turns a rejected
 * change into a Fault that yields a message and, where one fits, the box to correct.
 * rightColumns() takes the rights from the schema catalogue, and blank(), load() and save() all
 * build on that list, so they agree on the columns. save() and remove() do their database checks
 * inside the body handed to runSave(), so that a check and the write it guards share one
 * transaction. checkDelete() can be asked beforehand without writing anything; remove() asks it
 * again because the rows may have changed in between.
 */
#include "shell/core/operators.h"
#include "shell/core/rights.h"

#include "shell/core/dminventory.h"
#include "shell/core/lookups.h"
#include "shell/core/rowreader.h"
#include "shell/core/passwordhash.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"

#include "schema/ddl.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QSqlQuery>

namespace operators {

namespace {

QString table() { return schema::tableNames().Tbl_G1_op; }

// Goes into the SQL text as a column name, since a placeholder can bind only values; it comes from
// a constant, not from input.
QString adminRight() { return QString::fromLatin1(AdminRight); }

QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

// Another operator already uses this user name. Compared without letter case, as its key
// compares: the login box only types capitals, so "budi" next to "BUDI" could never log in
// and only confuses.
bool usernameTaken(const QSqlDatabase &db, const QString &username, int ownId)
{
    // Leaving out ownId lets an operator keep its own name on an update; a new operator passes 0.
    // The column match and the bound value both depend on the backend, so nameMatch() and
    // nameValue() must be given the same one.
    return schema::exists(db,
                          QStringLiteral("SELECT IDOperator FROM %1 WHERE %2 AND IDOperator <> ?")
                              .arg(table(), schema::nameMatch(QStringLiteral("Username"), schema::backendOf(db))),
                          {schema::nameValue(username, schema::backendOf(db)), ownId});
}

// Reads the stored right and not the edited one, so that save() can tell a right being taken away
// from one that was not held before.
bool holdsAdminRight(const QSqlDatabase &db, int id)
{
    return schema::scalar(db, QStringLiteral("SELECT %1 FROM %2 WHERE IDOperator = ?").arg(adminRight(), table()), {id}).toBool();
}

// Counts the holders besides `id`. With holders 1 and 4, asking for 4 gives 1; with 4 as the only
// holder it gives 0, which together with holdsAdminRight() means that `id` is the last one.
int otherAdministrators(const QSqlDatabase &db, int id)
{
    return schema::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 1 AND IDOperator <> ?").arg(table(), adminRight()),
                          {id})
        .toInt();
}

int operatorCount(const QSqlDatabase &db)
{
    return schema::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table())).toInt();
}

bool hasSales(const QSqlDatabase &db, int id)
{
    // MAX over no rows is NULL, which converts to 0, while a match gives back the id itself. For a
    // positive id the result is therefore above 0 exactly when a sale carries this operator.
    return schema::scalar(db, QStringLiteral("SELECT MAX(idoperator) FROM %1 WHERE idoperator = ?").arg(schema::tableNames().Tbl_G8_jual_1),
                          {id})
               .toInt()
           > 0;
}

} // namespace

QStringList rightColumns()
{
    // The catalogue is fixed for the program's run; every save's door asks for the list.
    static const QStringList columns = [] {
        QStringList out;
        if (const schema::Table *t = schema::findTable(table())) {
            // Each Boolean column of the table counts as a right. A new one joins loading and
            // saving without a change here, and so would a Boolean column meant for something
            // else.
            for (const schema::Column &c : t->columns)
                if (c.type == schema::ColType::Boolean)
                    out << c.name;
        }
        return out;
    }();
    return columns;
}

Operator blank()
{
    Operator op;
    // Each right is present as an explicit false, so the map has the same keys as one filled by
    // load(), and operator== can compare the two.
    for (const QString &c : rightColumns())
        op.rights.insert(c, false);
    return op;
}

QSqlQuery list(const QSqlDatabase &db)
{
    return schema::exec(
        db, QStringLiteral("SELECT IDOperator, Nama, Username, id_karyawan FROM %1 ORDER BY IDOperator").arg(table()));
}

std::optional<Operator> load(const QSqlDatabase &db, int id)
{
    const QStringList rights = rightColumns();
    // Pwd is not selected, so an Operator does not carry the hash; save() reads it itself when the
    // password box was left untouched.
    QSqlQuery q = schema::exec(db,
                               QStringLiteral("SELECT IDOperator, Nama, Username, id_karyawan, %1 FROM %2 WHERE IDOperator = ?")
                                   .arg(rights.join(QStringLiteral(", ")), table()),
                               {id});
    RowReader row(q);
    if (!row.next())
        return std::nullopt;
    Operator op;
    op.id = row.integer(QStringLiteral("IDOperator"));
    op.nama = row.text(QStringLiteral("Nama"));
    op.username = row.text(QStringLiteral("Username"));
    op.employeeId = row.integer(QStringLiteral("id_karyawan"));
    for (const QString &right : rights)
        op.rights.insert(right, row.value(right).toBool());
    return op;
}

const QList<RightGroup> &rightGroups()
{
    // Built once, so the returned reference stays valid. The administrator right is in none of the
    // groups, so setGroup() with one of them leaves that right as it was.
    static const QList<RightGroup> groups{
        {QStringLiteral("btn2"), QStringLiteral("btn1"),
         names({"MasterBarang", "MasterPelanggan", "MasterSupplier", "MasterSalesman", "MasterKaryawan", "MasterGudang",
                "MasterKategori", "MasterSopir", "MasterBiaya"})},
        {QStringLiteral("btn8"), QStringLiteral("btn7"),
         names({"BeliCatat", "BeliDaftarHutang", "BeliBayarHutang", "BeliDaftarBeli", "BeliReturn", "BeliDaftarReturn",
                "BeliHapusData"})},
        {QStringLiteral("btn6"), QStringLiteral("btn5"),
         names({"JualCatat", "JualDaftarPiutang", "JualBayarPiutang", "JualDaftarJual", "JualReturn", "JualDaftarReturn",
                "JualHapusData"})},
        {QStringLiteral("btnGeneralAll"), QStringLiteral("btnGeneralNone"),
         names({"LapStokBarang", "LapPenjualan", "LapPembelian", "LapLaba", "Giro", "LapPiutang", "LapHutang", "LapHistoris",
                "LapDeviasi"})},
    };
    return groups;
}

void setGroup(QMap<QString, bool> &rights, const RightGroup &group, bool value)
{
    for (const QString &c : group.columns)
        rights.insert(c, value);
}

QString message(Fault fault)
{
    // There is no default branch, so a compiler that checks enum switches can point out a Fault
    // added without a text. The return after the switch serves None.
    switch (fault) {
    case Fault::EmptyUsername: return QStringLiteral("Field 'User Name' tidak boleh kosong");
    case Fault::EmptyName: return QStringLiteral("Field 'Nama' tidak boleh kosong");
    case Fault::EmptyPassword: return QStringLiteral("Field 'Password' tidak boleh kosong");
    case Fault::DuplicateUsername: return QStringLiteral("Username sudah ada");
    case Fault::LastAdministrator:
        return QStringLiteral("Operator ini satu-satunya yang memiliki hak 'Hak Akses User',\r"
                              "jadi hak tersebut tidak dapat dicabut");
    case Fault::LoggedIn: return QStringLiteral("Data ini sedang digunakan,\rjadi tidak dapat dihapus");
    case Fault::LastAdministratorDelete:
        return QStringLiteral("Operator ini satu-satunya yang memiliki hak 'Hak Akses User',\r"
                              "jadi tidak dapat dihapus");
    case Fault::HasSales: return QStringLiteral("Data ini tidak boleh dihapus");
    case Fault::OnlyOperator:
        return QStringLiteral("Operator ini satu-satunya operator yang terdaftar,\r"
                              "jadi tidak dapat dihapus");
    case Fault::NoRight: return rights::refusalText(rights::command::Operators);
    case Fault::None: break;
    }
    return QString();
}

// For example, " budi " becomes "BUDI". save() uses this form for the empty test, the duplicate
// check and the stored value alike.
QString storedUsername(const QString &typed) { return typed.trimmed().toUpper(); }

QString faultField(Fault fault)
{
    switch (fault) {
    case Fault::EmptyUsername:
    case Fault::DuplicateUsername: return QStringLiteral("edtUsername");
    case Fault::EmptyName: return QStringLiteral("edtNama");
    case Fault::EmptyPassword: return QStringLiteral("edtPassword");
    // LastAdministrator and the faults of a delete belong to no text box, so they end in the empty
    // string.
    default: break;
    }
    return QString();
}

namespace {

// Shared by the checks before and inside the transaction and by the unique key handler, so a
// duplicate user name gives the same answer whichever of them notices it.
SaveResult refusalOf(Fault fault)
{
    return SaveResult::refusal(message(fault), faultField(fault),
                               fault == Fault::DuplicateUsername ? SaveResult::Reason::Taken : SaveResult::Reason::None);
}

} // namespace

// The order goes from cheap to costly: the right, the checks that need no stored row, the slow
// hash, then the checks that read the table. The first failure decides the answer, so an operator
// with neither user name nor name is told about the user name only.
SaveResult save(TDMInventory &dm, const Session &session, const Operator &given, const QString &password)
{
    if (const auto no = rights::refused(dm.db(), session, rights::command::Operators))
        return *no;
    Operator op = given;
    op.username = storedUsername(op.username);
    if (op.username.isEmpty())
        return refusalOf(Fault::EmptyUsername);
    // Only the test trims: a name of blanks is refused, but an accepted name goes to the writer
    // with its outer blanks.
    if (op.nama.trimmed().isEmpty())
        return refusalOf(Fault::EmptyName);
    // Hashed before the transaction opens: the hash takes its time on purpose, and no other
    // program should wait for it.
    QString hash;
    if (!password.isEmpty()) {
        hash = passwordhash::hash(password);
        // Must stop here: the body below reads an empty hash as an untouched box, and would
        // otherwise save the operator with the old password and report success.
        if (hash.isEmpty())
            return SaveResult::failure(QStringLiteral("Password tidak dapat di-hash"));
    }
    const QSqlDatabase db = dm.db();
    return runSave(
        core::DbContext(dm).withSession(session), rights::command::Operators,
        [&] {
            // Untouched box: keep the stored password, which must exist. An account without a
            // password would let anybody in who knows the user name.
            if (hash.isEmpty()) {
                // A new operator has no row to ask, so its stored password counts as empty and an
                // untouched box is refused.
                const QString stored =
                    op.id == 0 ? QString()
                               : schema::scalar(db, QStringLiteral("SELECT Pwd FROM %1 WHERE IDOperator = ?").arg(table()), {op.id})
                                     .toString();
                if (stored.isEmpty())
                    return refusalOf(Fault::EmptyPassword);
            }
            if (usernameTaken(db, op.username, op.id))
                return refusalOf(Fault::DuplicateUsername);
            // Refused only when all four hold: the operator is already stored, the edit leaves the
            // right out, the stored row has it, and nobody else does. The order keeps the two
            // queries away from a save that leaves the right in place.
            if (op.id != 0 && !op.rights.value(adminRight()) && holdsAdminRight(db, op.id) && otherAdministrators(db, op.id) == 0)
                return refusalOf(Fault::LastAdministrator);

            RowWriter w(dm, table());
            w.set("Nama", op.nama).set("Username", op.username).set("id_karyawan", op.employeeId);
            // Pwd is named only when there is a new hash, so an update without one keeps the
            // stored hash.
            if (!hash.isEmpty())
                w.set("Pwd", hash);
            // A right missing from the map reads as false, so a partly filled map clears the
            // rights it does not mention.
            for (const QString &r : rightColumns())
                w.set(r, op.rights.value(r));
            if (op.id == 0)
                return SaveResult::saved(int(w.insert()));
            // Asked before the update: a server counts only the rows an update changed.
            if (!schema::exists(db, QStringLiteral("SELECT IDOperator FROM %1 WHERE IDOperator = ?").arg(table()), {op.id}))
                throw schema::DbError(QStringLiteral("Data operator tidak ditemukan (mungkin sudah dihapus)"));
            w.update("IDOperator", op.id);
            return SaveResult::saved(op.id);
        },
        // Another workstation stored the same user name after the check read: the unique key
        // refused the row.
        [](const schema::UniqueKey &key) -> std::optional<SaveResult> {
            if (key.is(table(), {QStringLiteral("Username")}))
                return refusalOf(Fault::DuplicateUsername);
            // Only the user name key has a fault of its own; a clash on another key is left to
            // runSave().
            return std::nullopt;
        });
}

// The first fault found wins: a sole operator who is also logged in and holds the administrator
// right gets OnlyOperator. Sales are not looked at here, so None does not yet promise that
// remove() will succeed.
Fault checkDelete(const QSqlDatabase &db, int id, int loggedInId)
{
    if (operatorCount(db) <= 1)
        return Fault::OnlyOperator;
    if (id == loggedInId)
        return Fault::LoggedIn;
    if (holdsAdminRight(db, id) && otherAdministrators(db, id) == 0)
        return Fault::LastAdministratorDelete;
    return Fault::None;
}

Fault remove(TDMInventory &dm, int id, int loggedInId)
{
    // Both are set from inside the body, because the SaveResult does not say which check failed:
    // `fault` keeps that, and `passed` shows whether the body was entered at all.
    Fault fault = Fault::None;
    bool passed = false;
    const SaveResult r = runSave(core::DbContext(dm), rights::command::Operators, [&] {
        passed = true;
        const QSqlDatabase db = dm.db();
        fault = checkDelete(db, id, loggedInId);
        // Asked only when the other checks passed, so that an earlier fault is not overwritten.
        if (fault == Fault::None && hasSales(db, id))
            fault = Fault::HasSales;
        if (fault != Fault::None)
            return SaveResult::refusal(message(fault));
        schema::exec(db, QStringLiteral("DELETE FROM %1 WHERE IDOperator = ?").arg(table()), {id});
        return SaveResult::saved(id);
    });
    // The editor tells a database failure apart from a fault: it passes on, rolled back.
    if (r.failed())
        throw schema::DbError(r.message);
    // A refusal without the body having run came from the right check in front of it. Once the
    // body has run, `fault` already holds the reason.
    if (!passed && r.refused())
        return Fault::NoRight;
    return fault;
}

QList<Employee> employees(const QSqlDatabase &db)
{
    QList<Employee> out;
    for (const lookups::Choice &c : lookups::salesmen(db))
        out << Employee{int(c.id), c.name, c.code};
    return out;
}

QImage employeePhoto(const QSqlDatabase &db, int employeeId)
{
    // 0 stands for no employee, so the database is not asked.
    if (employeeId == 0)
        return QImage();
    const QByteArray bytes = schema::scalar(db, QStringLiteral("SELECT foto FROM %1 WHERE idanggota = ?")
                                                    .arg(schema::tableNames().Tbl_G2_anggotafoto),
                                            {employeeId})
                                 .toByteArray();
    // fromData() also gives a null image for bytes it cannot decode, so the caller has a single
    // case to test.
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

} // namespace operators
