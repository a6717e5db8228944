#include "shell/core/operators.h"

#include "shell/core/dminventory.h"
#include "shell/core/passwordhash.h"
#include "shell/core/saverunner.h"

#include "schema/ddl.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QSqlQuery>

namespace operators {

namespace {

QString table() { return schema::tableNames().Tbl_G1_op; }

QString adminRight() { return QString::fromLatin1(AdminRight); }

QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

// Another operator already uses this user name. Compared in capitals: the login box only
// types capitals, so "budi" next to "BUDI" could never log in and only confuses.
bool usernameTaken(const QSqlDatabase &db, const QString &username, int ownId)
{
    return schema::exists(db, QStringLiteral("SELECT IDOperator FROM %1 WHERE UPPER(Username) = ? AND IDOperator <> ?").arg(table()),
                          {username.toUpper(), ownId});
}

bool holdsAdminRight(const QSqlDatabase &db, int id)
{
    return schema::scalar(db, QStringLiteral("SELECT %1 FROM %2 WHERE IDOperator = ?").arg(adminRight(), table()), {id}).toBool();
}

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
    return schema::scalar(db, QStringLiteral("SELECT MAX(idoperator) FROM %1 WHERE idoperator = ?").arg(schema::tableNames().Tbl_G8_jual_1),
                          {id})
               .toInt()
           > 0;
}

} // namespace

QStringList rightColumns()
{
    QStringList out;
    if (const schema::Table *t = schema::findTable(table())) {
        for (const schema::Column &c : t->columns)
            if (c.type == schema::ColType::Boolean)
                out << c.name;
    }
    return out;
}

Operator blank()
{
    Operator op;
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
    QSqlQuery q = schema::exec(db,
                               QStringLiteral("SELECT IDOperator, Nama, Username, id_karyawan, %1 FROM %2 WHERE IDOperator = ?")
                                   .arg(rights.join(QStringLiteral(", ")), table()),
                               {id});
    if (!q.next())
        return std::nullopt;
    Operator op;
    op.id = q.value(0).toInt();
    op.nama = q.value(1).toString();
    op.username = q.value(2).toString();
    op.employeeId = q.value(3).toInt();
    for (int i = 0; i < rights.size(); ++i)
        op.rights.insert(rights.at(i), q.value(4 + i).toBool());
    return op;
}

const QList<RightGroup> &rightGroups()
{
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
    case Fault::None: break;
    }
    return QString();
}

Fault save(TDMInventory &dm, Operator &op, const QString &password)
{
    op.username = op.username.trimmed().toUpper();
    if (op.username.isEmpty())
        return Fault::EmptyUsername;
    if (op.nama.trimmed().isEmpty())
        return Fault::EmptyName;
    const QSqlDatabase db = dm.db();
    QString hash;
    if (password.isEmpty()) {
        // Untouched box: keep the stored password, which must exist. An account without a
        // password would let anybody in who knows the user name.
        const QString stored = op.id == 0 ? QString()
                                          : schema::scalar(db, QStringLiteral("SELECT Pwd FROM %1 WHERE IDOperator = ?").arg(table()),
                                                           {op.id})
                                                .toString();
        if (stored.isEmpty())
            return Fault::EmptyPassword;
    } else {
        hash = passwordhash::hash(password);
        if (hash.isEmpty())
            throw schema::DbError(QStringLiteral("Password tidak dapat di-hash"));
    }

    const QStringList rights = rightColumns();
    const int storedId = op.id;
    std::optional<Fault> refusal;
    try {
        refusal = checkedSave<Fault>(
            dm,
            [&]() -> std::optional<Fault> {
                if (usernameTaken(db, op.username, op.id))
                    return Fault::DuplicateUsername;
                if (op.id != 0 && !op.rights.value(adminRight()) && holdsAdminRight(db, op.id)
                    && otherAdministrators(db, op.id) == 0)
                    return Fault::LastAdministrator;
                return std::nullopt;
            },
            [&] {
                QStringList cols{QStringLiteral("Nama"), QStringLiteral("Username"), QStringLiteral("id_karyawan")};
                QVariantList values{op.nama, op.username, op.employeeId};
                if (!hash.isEmpty()) {
                    cols << QStringLiteral("Pwd");
                    values << hash;
                }
                for (const QString &r : rights) {
                    cols << r;
                    values << (op.rights.value(r) ? 1 : 0);
                }
                if (op.id == 0) {
                    op.id = int(schema::insert(db, schema::insertStatement(table(), cols), values));
                    return;
                }
                // Asked before the update: a server counts only the rows an update changed.
                if (!schema::exists(db, QStringLiteral("SELECT IDOperator FROM %1 WHERE IDOperator = ?").arg(table()), {op.id}))
                    throw schema::DbError(QStringLiteral("Data operator tidak ditemukan (mungkin sudah dihapus)"));
                QStringList sets;
                for (const QString &c : cols)
                    sets << c + QStringLiteral(" = ?");
                schema::exec(db, QStringLiteral("UPDATE %1 SET %2 WHERE IDOperator = ?").arg(table(), sets.join(QStringLiteral(", "))),
                             values + QVariantList{op.id});
            },
            // Another workstation stored the same user name after the check read: the unique
            // key refused the row.
            [](const schema::UniqueKey &key) -> std::optional<Fault> {
                if (key.is(table(), {QStringLiteral("Username")}))
                    return Fault::DuplicateUsername;
                return std::nullopt;
            });
    } catch (...) {
        op.id = storedId;   // a new operator's row was taken back
        throw;
    }
    return refusal.value_or(Fault::None);
}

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
    Fault fault = Fault::None;
    dm.transaction([&] {
        const QSqlDatabase db = dm.db();
        fault = checkDelete(db, id, loggedInId);
        if (fault == Fault::None && hasSales(db, id))
            fault = Fault::HasSales;
        if (fault != Fault::None)
            return;
        schema::exec(db, QStringLiteral("DELETE FROM %1 WHERE IDOperator = ?").arg(table()), {id});
    });
    return fault;
}

QList<Employee> employees(const QSqlDatabase &db)
{
    QList<Employee> out;
    QSqlQuery q = schema::exec(db, QStringLiteral("SELECT idsalesman, nama, kode FROM %1 ORDER BY nama")
                                       .arg(schema::tableNames().Tbl_G2_salesman));
    while (q.next())
        out << Employee{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

QImage employeePhoto(const QSqlDatabase &db, int employeeId)
{
    if (employeeId == 0)
        return QImage();
    const QByteArray bytes = schema::scalar(db, QStringLiteral("SELECT foto FROM %1 WHERE idanggota = ?")
                                                    .arg(schema::tableNames().Tbl_G2_anggotafoto),
                                            {employeeId})
                                 .toByteArray();
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

} // namespace operators
