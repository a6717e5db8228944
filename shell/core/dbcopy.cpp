/*
 * Copies tables row by row between two databases, one save per table. The folder copy and the
 * price synchronisation first check that source and target are usable and not the same place, then
 * open the target, bring its columns up to date and hand both connections to the copying loop. A
 * fault found before the first table ends the run as the report's fatal text; a fault in one table
 * is listed and the loop goes on. Copying between two open connections skips those checks and the
 * column step.
 */
#include "shell/core/dbcopy.h"

#include "shell/core/dminventory.h"
#include "shell/core/rights.h"
#include "shell/core/savepath.h"
#include "shell/core/session.h"

#include "schema/ddl.h"
#include "schema/namekey.h"
#include "schema/schema.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace dbcopy {

namespace {

const QString kDbFile = QStringLiteral("inventory.db");

// One table: the target's old rows go only together with the arrival of the new ones.
// Columns are matched by name, so the values pass as the source holds them: the row writer's
// typed columns would refuse the texts a source keeps in a date column.
SaveResult copyTable(const QSqlDatabase &source, const QSqlDatabase &target, const QString &table, const QString &command,
                     const Session &session)
{
    // Any driver other than QMYSQL is treated as SQLite.
    const schema::Backend backend =
        target.driverName().startsWith(QLatin1String("QMYSQL")) ? schema::Backend::MariaDB : schema::Backend::SQLite;
    return runSave(core::DbContext(target, schema::SqlDialect(backend)).withSession(session), command, [&] {
        // A table the target lacks gives an empty record, and is refused before anything is
        // deleted.
        const QSqlRecord targetColumns = target.record(table);
        if (targetColumns.isEmpty())
            return SaveResult::refusal(QStringLiteral("tabel tidak ada di database tujuan"));
        QSqlQuery rows(source);
        rows.setForwardOnly(true);
        // A table name cannot be bound as a parameter, so it is put into the text: `tables` must
        // hold names from the catalogue, never typed input.
        if (!rows.exec(QStringLiteral("SELECT * FROM %1").arg(table)))
            throw schema::DbError::from(rows.lastError());
        const QSqlRecord sourceColumns = rows.record();
        QList<int> take;
        QStringList names;
        // `take` holds source positions and `names` the matching columns, in step. Source columns
        // (kode, lama, harga) and target columns (harga, kode) give take = 0, 2 and names = kode,
        // harga, so the insert's second value is read from source column 2. The target's own
        // column order does not matter.
        for (int i = 0; i < sourceColumns.count(); ++i) {
            const QString name = sourceColumns.fieldName(i);
            if (targetColumns.indexOf(name) < 0)
                continue;
            take << i;
            names << name;
        }
        // Checked before the delete: without a shared column the old rows would go and nothing
        // could replace them.
        if (take.isEmpty())
            return SaveResult::refusal(QStringLiteral("tidak ada kolom yang sama"));

        schema::exec(target, QStringLiteral("DELETE FROM %1").arg(table));
        QSqlQuery insert(target);
        // Prepared once for all rows; the loop below only binds new values.
        if (!insert.prepare(schema::insertStatement(table, names)))
            throw schema::DbError::from(insert.lastError());
        int copied = 0;
        while (rows.next()) {
            for (int k = 0; k < take.size(); ++k)
                insert.bindValue(k, rows.value(take.at(k)));
            if (!insert.exec())
                throw schema::DbError::from(insert.lastError());
            ++copied;
        }
        // next() returns false at the end and on a read error alike. Without this check a reading
        // broken off halfway would be saved as a complete, shorter table.
        if (rows.lastError().isValid())
            throw schema::DbError::from(rows.lastError());
        return SaveResult::saved(copied);
    });
}

QList<schema::Table> definitions(const QStringList &tables)
{
    QList<schema::Table> out;
    // A name the catalogue does not know is left out, so the schema step passes it by; copyTable()
    // still tries it and refuses it if the target has no such table.
    for (const QString &t : tables)
        if (const schema::Table *def = schema::findTable(t))
            out << *def;
    return out;
}

Report copyAll(const QSqlDatabase &source, const QSqlDatabase &target, const QStringList &tables, const QString &command,
               const Session &session)
{
    Report r;
    for (const QString &table : tables) {
        const SaveResult copied = copyTable(source, target, table, command, session);
        if (copied.ok())
            r.copied << table;
        else
            r.failed << TableFailure{table, copied.message};
    }
    return r;
}

QString missingText(const QFileInfo &file)
{
    return QStringLiteral("Database \"%1\" tidak ditemukan").arg(QDir::toNativeSeparators(file.filePath()));
}

// Opens the existing database `file` to be written, brought up to the catalogue's columns of
// `tables`, and copies them from `source` into it.
Report copyInto(const QSqlDatabase &source, const QFileInfo &file, const QStringList &tables, const QString &command,
                const Session &session)
{
    Report r;
    // Checked first because SQLite creates a missing file when it opens one for writing, and the
    // copy would then go into a new, empty database.
    if (!file.exists()) {
        r.fatal = missingText(file);
        return r;
    }
    const DatabaseFile target(file.filePath(), false);
    if (!target.error().isEmpty()) {
        r.fatal = target.error();
        return r;
    }
    try {
        schema::ensureSchema(target.db(), schema::Backend::SQLite, definitions(tables));
    } catch (const schema::DbError &e) {
        r.fatal = e.message();
        return r;
    }
    return copyAll(source, target.db(), tables, command, session);
}

// Whether `a` and `b` name one existing file or folder (links followed).
bool samePlace(const QString &a, const QString &b)
{
    // A path that does not exist has an empty canonical path; without the test for it, two missing
    // paths would count as the same place.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

// The random name keeps connections apart: copyFolders() has two of these objects open at once,
// and adding a connection under a name in use would replace the first.
DatabaseFile::DatabaseFile(const QString &file, bool readOnly)
    : m_name(QStringLiteral("dbfile-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    d.setDatabaseName(file);
    // A lock held by another program is waited for up to 1.5 seconds before a statement fails.
    d.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1500")
                                 : QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500"));
    // SQLite functions belong to one connection, so name_key has to be added to each one opened
    // here. A failure is told through error(), like a file that does not open.
    if (!d.open())
        m_error = d.lastError().text();
    else if (!schema::addNameKeyFunction(d))
        m_error = QStringLiteral("Fungsi name_key tidak dapat dipasang");
}

DatabaseFile::~DatabaseFile()
{
    // The handle is a temporary that is gone before the next line; removing a connection still in
    // use leaves its queries unusable. The false keeps the lookup from opening it again.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase DatabaseFile::db() const { return QSqlDatabase::database(m_name, false); }

QStringList masterTables()
{
    const schema::TableNames &t = schema::tableNames();
    return {t.Tbl_G5_barang, t.Tbl_G5_hjual, t.Tbl_G5_kategori, t.Tbl_G5_subkategori, t.Tbl_G3_supplier, t.Tbl_G4_pembeli_1};
}

QStringList priceTables() { return {schema::tableNames().Tbl_G5_hjual}; }

QString Report::failureText() const
{
    QString text = QStringLiteral("Gagal Diproses");
    // A fatal text stands alone; the list of tables is added only without one.
    if (!fatal.isEmpty())
        return text + QStringLiteral("\r\n") + fatal;
    if (!failed.isEmpty())
        text += QStringLiteral("\r\nTabel yang tidak tersalin :");
    for (const TableFailure &f : failed)
        text += QStringLiteral("\r\n") + f.table + QStringLiteral(" : ") + f.message;
    return text;
}

// The target's tables must already exist: a missing one is reported as failed, not created.
Report copyTables(const QSqlDatabase &source, const QSqlDatabase &target, const QStringList &tables)
{
    return copyAll(source, target, tables, rights::command::DatabaseCopy, Session());
}

Report copyFolders(const QString &sourceFolder, const QString &targetFolder, const QStringList &tables)
{
    Report r;
    const QFileInfo sourceFile(QDir(sourceFolder).filePath(kDbFile));
    const QFileInfo targetFile(QDir(targetFolder).filePath(kDbFile));
    if (!sourceFile.exists()) {
        r.fatal = missingText(sourceFile);
        return r;
    }
    // A target that does not exist never matches here; copyInto() reports it as missing.
    if (samePlace(sourceFile.filePath(), targetFile.filePath())) {
        r.fatal = SameFolderText;
        return r;
    }
    const DatabaseFile source(sourceFile.filePath(), true);
    if (!source.error().isEmpty()) {
        r.fatal = source.error();
        return r;
    }
    return copyInto(source.db(), targetFile, tables, rights::command::DatabaseCopy, Session());
}

Report syncPrices(TDMInventory &dm, const Session &session, const QString &syncFolder)
{
    Report r;
    const QString folder = syncFolder.trimmed();
    // An empty folder would make the file name relative, and the database would be looked for in
    // the program's current directory.
    if (folder.isEmpty()) {
        r.fatal = QStringLiteral("Ada field yang masih kosong");
        return r;
    }
    const QFileInfo targetFile(QDir(folder).filePath(kDbFile));
    // The folder of the working database, and its file under any other name (a link): a copy
    // into either would rewrite the prices the till sells at.
    const QString working = dm.dialect().databaseFile(dm.db().databaseName());
    // When the dialect names no file for the working database, only the folders are compared.
    if (samePlace(folder, dm.DbFolder) || (!working.isEmpty() && samePlace(targetFile.filePath(), working))) {
        r.fatal = SameFolderText;
        return r;
    }
    return copyInto(dm.db(), targetFile, priceTables(), rights::command::PriceSync, session);
}

std::optional<FolderFault> checkFolders(const QList<FolderInput> &inputs)
{
    // Two passes, so an empty input is told before a missing folder that stands earlier: for a
    // missing folder at 0 and blanks at 1, the fault has index 1. Blanks alone count as empty.
    for (int i = 0; i < inputs.size(); ++i)
        if (inputs.at(i).path.trimmed().isEmpty())
            return FolderFault{i, QStringLiteral("Ada field yang masih kosong")};
    for (int i = 0; i < inputs.size(); ++i)
        if (!QFileInfo(inputs.at(i).path.trimmed()).isDir())
            return FolderFault{i, inputs.at(i).missingText};
    return std::nullopt;
}

} // namespace dbcopy
