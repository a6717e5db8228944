/*
 * Makes a new shop database, either a local SQLite file or the database LOCO on a MySQL server,
 * and fills it with the rows a shop starts from. createLocal() and createRemote() check that they
 * would not overwrite an existing shop, open a connection of their own and hand it to fill(). That
 * calls build(), which makes the tables first and then has seed() write the rows in a transaction.
 * Errors below travel as schema::DbError, and fill() turns them into the message of the
 * CreateResult.
 */
#include "shell/core/databasecreator.h"

#include "shell/core/passwordhash.h"
#include "shell/core/rowwriter.h"
#include "shell/core/seams.h"

#include "schema/namekeys.h"
#include "schema/cooperativeseed.h"
#include "schema/ddl.h"
#include "schema/namekey.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"
#include "schema/shopstart.h"
#include "schema/startingchart.h"
#include "schema/tablenames.h"
#include "schema/version.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QUuid>

namespace dbcreate {

using schema::exec;

// Expects the tables to exist and the caller to hold the transaction: a throw halfway leaves
// earlier rows for build() to roll back. The returned texts list what was made, in the order shown
// to the user.
QStringList seed(const QSqlDatabase &db, const QString &adminPassword)
{
    const schema::TableNames &t = schema::tableNames();
    const schema::SqlDialect dialect(schema::backendOf(db));
    // Read once, so the shop profile and the company row carry the same year even when midnight
    // passes in between.
    const QDate today = seams::clock().today();
    QStringList made;

    exec(db, QStringLiteral("INSERT INTO %1 (idpembeli, kode, nama) VALUES (1, ?, ?)").arg(t.Tbl_G4_pembeli_1),
         {QStringLiteral("UMUM"), QStringLiteral("PELANGGAN UMUM")});
    made << QStringLiteral("pelanggan umum (nomor 1)");

    // The counters hold the last number issued, so 0 makes the first draw give 1. The row itself
    // must exist: Counters only updates it, and throws when it finds none.
    exec(db, QStringLiteral("INSERT INTO %1 (NextNota, nextmutasi, notapiutang) VALUES (0, 0, 0)").arg(t.Tbl_G8_NtJualGen));
    exec(db, dialect.insertDefaultRow(QStringLiteral("G1_Generator")));
    exec(db, QStringLiteral("INSERT INTO %1 (NextJVID) VALUES (0)").arg(t.Tbl_jvctl));
    made << QStringLiteral("penghitung nomor nota, order dan jurnal");

    // Sales and purchases post at once: otherwise a new shop's stock would not move until
    // someone found the switches.
    exec(db,
         QStringLiteral("INSERT INTO %1 (namatoko, tahun, awaltahun, lansungpostingjual, langsungpostingbeli) "
                        "VALUES (?, ?, ?, 1, 1)")
             .arg(t.Tbl_G1_x),
         {QStringLiteral("TOKO"), today.year(), today.year()});
    made << QStringLiteral("profil toko (tahun %1)").arg(today.year());

    // The date fills year and month twice: in May 2024 the four bound values after the name are
    // 2024, 2024, 5 and 5.
    exec(db,
         QStringLiteral("INSERT INTO G1_Company (CompanyNo, CompanyName, FiscalYear, DefaultPeriodYYYY, "
                        "DefaultPeriodPP, periode) VALUES (1, ?, ?, ?, ?, ?)"),
         {QStringLiteral("TOKO"), today.year(), today.year(), today.month(), today.month()});
    made << QStringLiteral("data perusahaan");

    schema::seedStartingChart(db, schema::backendOf(db));
    made << QStringLiteral("bagan perkiraan awal, setting perkiraan dan pos kas");
    schema::seedCooperative(db, schema::backendOf(db));
    made << QStringLiteral("jenis simpanan koperasi");
    exec(db, dialect.insertDefaultRow(t.Tbl_G8_belanja_poin));

    schema::seedShopStart(db);
    made << QStringLiteral("gudang GUDANG dan TOKO, kategori UMUM, supplier UMUM");

    // An empty hash is taken as failure and stops the whole creation, so no administrator is
    // stored without a usable password.
    const QString hash = passwordhash::hash(adminPassword);
    if (hash.isEmpty())
        throw schema::DbError(QStringLiteral("Password tidak dapat di-hash"));
    RowWriter admin(core::DbContext(db, dialect), t.Tbl_G1_op);
    // The boolean columns are taken from the catalogue, so a right added to this table later is
    // granted here without a change to this code.
    admin.set("Nama", "Administrator").set("Username", "ADMIN").set("Pwd", hash).set("id_karyawan", 0);
    // The first administrator holds every right.
    for (const schema::Column &c : schema::findTable(t.Tbl_G1_op)->columns)
        if (c.type == schema::ColType::Boolean)
            admin.set(c.name, true);
    admin.insert();
    made << QStringLiteral("administrator ADMIN");
    return made;
}

// The tables are made before the transaction opens, because MySQL commits implicitly at a CREATE
// TABLE and would end a transaction already begun.
QStringList build(QSqlDatabase &db, const QString &adminPassword)
{
    const schema::UpgradeReport rep = schema::ensureSchema(db, schema::backendOf(db), schema::catalogue());
    if (!db.transaction())
        throw schema::DbError(db.lastError().text());
    QStringList made;
    try {
        made = seed(db, adminPassword);
        // The starting rows written by plain statements get their stored keys of names.
        schema::ensureKeyTriggers(db, schema::backendOf(db));
        schema::fillNameKeys(db, schema::backendOf(db));
        // The starting rows are today's: the upgrade steps of today have nothing left to do.
        schema::recordApplied(db);
    } catch (...) {
        // Catches every exception type, so the transaction is not left open, and passes the same
        // one on for fill() to report.
        db.rollback();
        throw;
    }
    if (!db.commit())
        throw schema::DbError(db.lastError().text());
    // Put in front because the tables came first, though their count joins the list only after the
    // commit.
    made.prepend(QStringLiteral("%1 tabel").arg(rep.createdTables.size()));
    return made;
}

// Success is set only after build() has returned, thus after the commit. Only schema::DbError
// becomes a message; other exceptions pass through to the caller.
static CreateResult fill(QSqlDatabase &db, const QString &adminPassword, const QString &where)
{
    CreateResult r;
    try {
        r.made = build(db, adminPassword);
        r.ok = true;
        r.message = QStringLiteral("Database baru dibuat di %1").arg(where);
    } catch (const schema::DbError &e) {
        r.message = QStringLiteral("Database gagal dibuat.\nPesan kesalahan : ") + e.message();
    }
    return r;
}

CreateResult createLocal(const QString &folder, const QString &adminPassword)
{
    CreateResult r;
    if (adminPassword.isEmpty()) {
        r.message = QStringLiteral("Password administrator tidak boleh kosong.");
        return r;
    }
    QDir dir(folder);
    const QString file = dir.filePath(QStringLiteral("inventory.db"));
    // Must come before the open, since SQLite creates a missing file by itself. It also guards the
    // removal at the end, which may delete only a file this call made.
    if (QFile::exists(file)) {
        r.message = QStringLiteral("Folder \"%1\" sudah berisi database; tidak ada yang diubah.").arg(folder);
        return r;
    }
    if (!dir.exists() && !QDir().mkpath(folder)) {
        r.message = QStringLiteral("Folder \"%1\" tidak dapat dibuat.").arg(folder);
        return r;
    }
    // A random name keeps this connection from replacing one already registered, as addDatabase()
    // does with an equal name.
    const QString conn = QStringLiteral("create-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The handle lives in a block of its own: Qt wants no QSqlDatabase copy left when
        // removeDatabase() runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(file);
        if (!db.open()) {
            r.message = QStringLiteral("Database gagal dibuat.\nPesan kesalahan : ") + db.lastError().text();
        } else {
            r = fill(db, adminPassword, QDir::toNativeSeparators(dir.absolutePath()));
            db.close();
        }
    }
    // The connection goes before the file, because Windows refuses to delete a file that is still
    // open.
    QSqlDatabase::removeDatabase(conn);
    if (!r.ok)
        QFile::remove(file); // leave no half-made database behind
    return r;
}

CreateResult createRemote(const QString &host, int port, const QString &user, const QString &password,
                          const QString &adminPassword)
{
    CreateResult r;
    if (adminPassword.isEmpty()) {
        r.message = QStringLiteral("Password administrator tidak boleh kosong.");
        return r;
    }
    const QString conn = QStringLiteral("create-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // No database name is set yet: LOCO may not exist, and naming it would make the open fail.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), conn);
        db.setHostName(host);
        db.setPort(port);
        db.setUserName(user);
        db.setPassword(password);
        if (!db.open()) {
            r.message = QStringLiteral("Server database tidak dapat dihubungi.\nPesan kesalahan : ") + db.lastError().text();
        } else {
            // Covers the steps up to fill(), which reports its own DbError in the result it
            // returns.
            try {
                if (schema::scalar(db, QStringLiteral("SELECT @@lower_case_table_names")).toInt() == 0)
                    throw schema::DbError(QStringLiteral("Server database harus dijalankan dengan lower_case_table_names=1."));
                exec(db, QStringLiteral("CREATE DATABASE IF NOT EXISTS LOCO CHARACTER SET utf8mb4 COLLATE ")
                             + schema::textCollation(db));
                // The database name takes effect only at an open, hence the close and second open.
                // The session settings belong to a connection, so they are sent after it, before
                // the first table is made.
                db.close();
                db.setDatabaseName(QStringLiteral("LOCO"));
                if (!db.open())
                    throw schema::DbError(db.lastError().text());
                exec(db, QString::fromLatin1(schema::StrictSessionSql));
                // The operator table decides whether a shop is there, as CREATE DATABASE IF NOT
                // EXISTS does not tell. A LOCO that exists without that table is filled like a new
                // one.
                if (schema::exists(db, QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = 'LOCO' "
                                                      "AND lower(table_name) = 'g1_op'")))
                    r.message = QStringLiteral("Database LOCO di server %1 sudah ada; tidak ada yang diubah.").arg(host);
                else
                    r = fill(db, adminPassword, QStringLiteral("server %1:%2, database LOCO").arg(host).arg(port));
            } catch (const schema::DbError &e) {
                r.message = QStringLiteral("Database gagal dibuat.\nPesan kesalahan : ") + e.message();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    return r;
}

} // namespace dbcreate
