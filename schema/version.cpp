#include "schema/version.h"

#include "schema/cashbalances.h"
#include "schema/ddl.h"
#include "schema/cooperativeseed.h"
#include "schema/namekey.h"
#include "schema/namekeys.h"
#include "schema/sqlexec.h"
#include "schema/shopstart.h"
#include "schema/startingchart.h"
#include "schema/tablenames.h"

#include <QDeadlineTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlIndex>
#include <QThread>
#include <QUuid>

namespace schema {

namespace {

const QString &versionTable() { return tableNames().Tbl_schema_version; }

void checkOrder(const QList<UpgradeStep> &steps)
{
    int previous = 0;
    for (const UpgradeStep &s : steps) {
        if (s.number <= previous)
            throw DbError(QStringLiteral("Langkah pembaruan database %1 tidak berurutan").arg(s.number));
        previous = s.number;
    }
}

void record(const QSqlDatabase &db, const UpgradeStep &step)
{
    exec(db, QStringLiteral("INSERT INTO %1 (langkah, keterangan, versi) VALUES (?, ?, ?)").arg(versionTable()),
         {step.number, step.description.left(100), programVersion()});
}

// Runs `work` in a transaction of the connection, rolled back when it throws; on SQLite a
// savepoint of the upgrade's own transaction (UpgradeLock).
void inTransaction(const QSqlDatabase &db, Backend backend, const std::function<void()> &work)
{
    if (backend == Backend::SQLite) {
        exec(db, QStringLiteral("SAVEPOINT upgrade_step"));
        try {
            work();
        } catch (...) {
            exec(db, QStringLiteral("ROLLBACK TO upgrade_step"));
            exec(db, QStringLiteral("RELEASE upgrade_step"));
            throw;
        }
        exec(db, QStringLiteral("RELEASE upgrade_step"));
        return;
    }
    QSqlDatabase conn = db;
    if (!conn.transaction())
        throw DbError::from(conn.lastError());
    try {
        work();
    } catch (...) {
        conn.rollback();
        throw;
    }
    if (!conn.commit())
        throw DbError::from(conn.lastError());
}

// How long a program starting on a database another program is upgrading waits for it.
constexpr int UpgradeWaitSeconds = 600;

// The whole upgrade of one database is done by one program at a time: a second program
// starting meanwhile waits and then finds the work done, instead of adding a column or a step
// the first is adding. SQLite: one transaction holding the write lock (BEGIN IMMEDIATE) from
// the first reading of the tables to the last step, waited for longer than a save. A server:
// a named lock of the database, which the server also lets go when the program's connection
// ends. A Galera node refuses named locks, and a row lock holds on its own node only: there
// the program claims the row of schema_kunci by a committed update, which the cluster
// certifies (of two programs claiming it at once on two nodes, the second is refused), and
// gives it back by another; a claim older than the longest wait is taken for a program that
// ended without giving it back.
class UpgradeLock {
public:
    UpgradeLock(const QSqlDatabase &db, Backend backend) : m_db(db), m_backend(backend)
    {
        if (backend == Backend::SQLite) {
            const QVariant usualWait = scalar(db, QStringLiteral("PRAGMA busy_timeout"));
            exec(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(UpgradeWaitSeconds * 1000));
            try {
                exec(db, QStringLiteral("BEGIN IMMEDIATE"));
            } catch (...) {
                exec(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(usualWait.toInt()));
                throw;
            }
            exec(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(usualWait.toInt()));
            m_open = true;
            return;
        }
        QSqlQuery cluster = exec(db, QStringLiteral("SHOW VARIABLES LIKE 'wsrep_on'"));
        if (cluster.next() && cluster.value(1).toString().compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0) {
            claimRow();
            return;
        }
        const QVariant got = scalar(db, QStringLiteral("SELECT GET_LOCK(%1, ?)").arg(lockName()), {UpgradeWaitSeconds});
        if (got.isNull() || got.toInt() != 1)
            throw DbError(waitedTooLongText());
        m_open = true;
    }
    // SQLite keeps what was done up to here, as each step's own commit did before.
    void finish()
    {
        if (!m_open)
            return;
        m_open = false;
        if (m_backend == Backend::SQLite) {
            QSqlQuery q(m_db);
            if (!q.exec(QStringLiteral("COMMIT"))) {
                const DbError e = DbError::from(q.lastError());
                q.exec(QStringLiteral("ROLLBACK"));
                throw e;
            }
        } else {
            release();
        }
    }
    ~UpgradeLock()
    {
        if (!m_open)
            return;
        if (m_backend == Backend::SQLite)
            QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        else
            release();
    }
    UpgradeLock(const UpgradeLock &) = delete;
    UpgradeLock &operator=(const UpgradeLock &) = delete;

private:
    static QString waitedTooLongText()
    {
        return QStringLiteral("Struktur database sedang diperbarui oleh program lain lebih dari %1 menit. "
                              "Tunggu sampai selesai, lalu jalankan program lagi.")
            .arg(UpgradeWaitSeconds / 60);
    }
    // One lock per database of the server.
    static QString lockName() { return QStringLiteral("CONCAT('inventory-upgrade.', DATABASE())"); }
    void release()
    {
        if (m_claim.isEmpty()) {
            QSqlQuery(m_db).exec(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(lockName()));
            return;
        }
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("UPDATE %1 SET pemegang = NULL, sejak = NULL WHERE idkunci = 1 AND pemegang = ?")
                      .arg(tableNames().Tbl_schema_kunci));
        q.addBindValue(m_claim);
        // A claim left held is taken over only once it is stale: the others wait until then.
        if (!q.exec())
            qWarning("upgrade claim not given back: %s", qPrintable(q.lastError().text()));
    }
public:
    // Between two steps: a claim that is renewed is never taken for one left by a program that
    // ended, however long the whole upgrade takes.
    void renew()
    {
        if (m_claim.isEmpty())
            return;
        exec(m_db, QStringLiteral("UPDATE %1 SET sejak = NOW() WHERE idkunci = 1 AND pemegang = ?")
                       .arg(tableNames().Tbl_schema_kunci),
             {m_claim});
    }
private:
    // Each statement commits by itself: the claim is certified before the upgrade's first change.
    void claimRow()
    {
        const Table *t = findTable(tableNames().Tbl_schema_kunci);
        exec(m_db, createTableStatement(*t, Backend::MariaDB).replace(QStringLiteral("CREATE TABLE "),
                                                                       QStringLiteral("CREATE TABLE IF NOT EXISTS ")));
        const QString claim = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString take = QStringLiteral("UPDATE %1 SET pemegang = ?, sejak = NOW() WHERE idkunci = 1 AND "
                                            "(pemegang IS NULL OR sejak < NOW() - INTERVAL %2 SECOND)")
                                 .arg(t->name)
                                 .arg(UpgradeWaitSeconds);
        const QDeadlineTimer deadline{std::chrono::seconds(UpgradeWaitSeconds)};
        bool rowMade = false;
        for (;;) {
            try {
                if (!rowMade) {
                    exec(m_db, QStringLiteral("INSERT IGNORE INTO %1 (idkunci) VALUES (1)").arg(t->name));
                    rowMade = true;
                }
                if (exec(m_db, take, {claim}).numRowsAffected() == 1) {
                    m_claim = claim;
                    m_open = true;
                    return;
                }
            } catch (const DbError &e) {
                // Another node's program claimed it (or made the row) first.
                if (!e.isDeadlock())
                    throw;
            }
            if (deadline.hasExpired())
                throw DbError(waitedTooLongText());
            QThread::msleep(200);
        }
    }

    QSqlDatabase m_db;
    Backend m_backend;
    bool m_open = false;
    QString m_claim;   // this program's claim of the cluster's row, while it holds it
};

// Gives a table made without a key its catalogue key, keeping its rows and their values. The
// catalogue pass before the steps has added a missing row number as a plain column: MariaDB
// makes it anew as the key in its place, numbering the stored rows, and turns a natural key into
// the primary key in place; SQLite copies the rows into the table made anew.
void addPrimaryKey(const QSqlDatabase &db, Backend b, const Table &t)
{
    if (!db.primaryIndex(t.name).isEmpty())
        return;
    qsizetype number = -1;
    QStringList kept;
    for (qsizetype i = 0; i < t.columns.size(); ++i) {
        if (t.columns.at(i).type == ColType::AutoInc)
            number = i;
        else
            kept << t.columns.at(i).name;
    }
    if (b == Backend::MariaDB) {
        if (number < 0) {
            exec(db, QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (%2)").arg(t.name, t.primaryKey().join(QStringLiteral(", "))));
            return;
        }
        const Column &key = t.columns.at(number);
        const QString place = number == 0 ? QStringLiteral(" FIRST")
                                          : QStringLiteral(" AFTER ") + t.columns.at(number - 1).name;
        exec(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t.name, key.name));
        exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2%3").arg(t.name, columnDefinition(key, b), place));
        return;
    }
    const QString old = t.name + QStringLiteral("_lama");
    exec(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(t.name, old));
    exec(db, createTableStatement(t, b));
    exec(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(t.name, kept.join(QStringLiteral(", ")), old));
    exec(db, QStringLiteral("DROP TABLE %1").arg(old));
    // An index that stored duplicates keep out stays out, as the catalogue pass leaves it.
    ensureSchema(db, b, {t});
}

// Whether SQLite refused a write for the rows it would store (a key they share or lack).
bool refusedByRows(const DbError &e)
{
    constexpr int Constraint = 19;   // SQLITE_CONSTRAINT, the low byte of its extended codes
    return (e.code() & 0xff) == Constraint || e.message().contains(QLatin1String("constraint failed"), Qt::CaseInsensitive);
}

// A server database's texts under the collation of textCollation(); stored texts that would
// become one are named and nothing changes, so the step runs again at the next start.
void giveTextCollation(const QSqlDatabase &db, Backend b)
{
    if (b != Backend::MariaDB)
        return;
    const QList<DuplicateRows> left = convertTextCollation(db);
    if (!left.isEmpty())
        throw StepRefused(collationCollisionsMessage(left));
}

void addPrimaryKey(const QSqlDatabase &db, Backend b, const QString &name)
{
    const Table *t = findTable(name);
    if (!t)
        throw DbError(QStringLiteral("Tabel \"%1\" tidak dikenal").arg(name));
    addPrimaryKey(db, b, *t);
}

} // namespace

UpgradeStep structureStep(int number, const QString &description, const QStringList &tables)
{
    return UpgradeStep{number, UpgradeStep::Kind::Structure, description, [tables](const QSqlDatabase &db, Backend b) {
                           QList<Table> defined;
                           for (const QString &name : tables) {
                               const Table *t = findTable(name);
                               if (!t)
                                   throw DbError(QStringLiteral("Tabel \"%1\" tidak dikenal").arg(name));
                               defined << *t;
                           }
                           // Indexes that stored duplicates keep out are reported by the
                           // catalogue pass before the steps, and the database still opens.
                           ensureSchema(db, b, defined);
                       }};
}

UpgradeStep seedStep(int number, const QString &description, const QString &table, const QVariantMap &values,
                     const QStringList &keyColumns)
{
    return UpgradeStep{
        number, UpgradeStep::Kind::Seed, description, [=](const QSqlDatabase &db, Backend b) {
            QStringList where;
            QVariantList keys;
            for (const QString &k : keyColumns) {
                where << k + QStringLiteral(" = ?");
                keys << values.value(k);
            }
            const QString present = QStringLiteral("SELECT 1 FROM %1%2")
                                        .arg(table, where.isEmpty() ? QString()
                                                                    : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")));
            if (exists(db, present, keys))
                return;
            if (values.isEmpty())
                exec(db, SqlDialect(b).insertDefaultRow(table));
            else
                exec(db, insertStatement(table, values.keys()), values.values());
        }};
}

UpgradeStep dataStep(int number, const QString &description,
                     std::function<void(const QSqlDatabase &db, Backend backend)> run)
{
    return UpgradeStep{number, UpgradeStep::Kind::Data, description, std::move(run)};
}

UpgradeStep programStep(int number, const QString &description, std::function<bool(const QSqlDatabase &db)> pending)
{
    UpgradeStep step{number, UpgradeStep::Kind::Program, description, {}};
    step.run = [step, pending = std::move(pending)](const QSqlDatabase &db, Backend) {
        if (pending(db))
            throw DbError(programStepMissingText(step));
    };
    return step;
}

QString programStepMissingText(const UpgradeStep &step)
{
    return QStringLiteral("Langkah pembaruan database %1 (%2) hanya dapat dijalankan oleh program Inventory")
        .arg(step.number)
        .arg(step.description);
}

static QStringList cooperativeTableNames()
{
    QStringList names;
    for (const Table &t : cooperativeTables())
        names << t.name;
    return names;
}

const QList<UpgradeStep> &upgradeSteps()
{
    static const QList<UpgradeStep> steps = [] {
        QStringList all;
        for (const Table &t : catalogue())
            all << t.name;
        const TableNames &n = tableNames();
        return QList<UpgradeStep>{
            structureStep(1, QStringLiteral("Tabel, kolom dan indeks katalog"), all),
            // Databases made before these tables existed got the tables from the upgrade but
            // not the single row their counters and settings are read from.
            seedStep(2, QStringLiteral("Baris penghitung nomor order"), n.Tbl_G1_Generator, {}),
            seedStep(3, QStringLiteral("Baris pengaturan jurnal baru"), n.Tbl_gl_setting_new, {}),
            seedStep(4, QStringLiteral("Baris pengaturan poin belanja"), n.Tbl_G8_belanja_poin, {}),
            // Invoice numbers were once unique per supplier; the catalogue's invoice key is now
            // the only one, so that a collision is always reported as the number taken.
            dataStep(5, QStringLiteral("Indeks lama nomor faktur per supplier"),
                     [](const QSqlDatabase &db, Backend b) {
                         const QString old = QStringLiteral("ux_g7_beli_idsupplier_nobeli");
                         exec(db, b == Backend::SQLite ? QStringLiteral("DROP INDEX IF EXISTS %1").arg(old)
                                                       : QStringLiteral("DROP INDEX IF EXISTS %1 ON G7_beli").arg(old));
                     }),
            // The chart of accounts, cash categories and posting roles that statements name
            // by fixed id, and the template counter row.
            dataStep(6, QStringLiteral("Bagan perkiraan awal"),
                     [](const QSqlDatabase &db, Backend b) { seedStartingChart(db, b); }),
            // Journal kinds longer than the first width of the column.
            dataStep(7, QStringLiteral("Lebar kolom jenis jurnal"),
                     [](const QSqlDatabase &db, Backend b) {
                         if (b == Backend::MariaDB)
                             exec(db, QStringLiteral("ALTER TABLE jv MODIFY transtype VARCHAR(20)"));
                     }),
            // Cash pos categories are unique by code and by name.
            structureStep(8, QStringLiteral("Kode dan nama pos kas unik"), {n.Tbl_G9_perkiraan}),
            // Cash and bank accounts marked before the cash book kept a balance row for each.
            dataStep(9, QStringLiteral("Saldo kas per perkiraan kas dan bank"),
                     [](const QSqlDatabase &db, Backend) { seedCashBalances(db); }),
            // The sales orders' own tables, which their list reads.
            structureStep(10, QStringLiteral("Tabel order penjualan"), {n.Tbl_G8_jual_o, n.Tbl_G8_jualdtl_o}),
            // The sales list reads a date range in number order.
            structureStep(11, QStringLiteral("Indeks tanggal dan nomor penjualan"), {n.Tbl_G8_jual_1}),
            // The cooperative's tables, then the savings types the type editor cannot make
            // and the holiday-savings type the savings forms start with.
            structureStep(12, QStringLiteral("Tabel koperasi simpan pinjam"), cooperativeTableNames()),
            dataStep(13, QStringLiteral("Jenis simpanan awal koperasi"),
                     [](const QSqlDatabase &db, Backend b) { seedCooperative(db, b); }),
            // The profit allocation's shares per capital account.
            structureStep(14, QStringLiteral("Tabel alokasi laba"), {n.Tbl_hitungshu}),
            // The received branch transfer lines.
            structureStep(15, QStringLiteral("Tabel penerimaan mutasi"), {n.Tbl_G15_kirimbarang}),
            // Closed savings accounts take no more movements; a savings row records the
            // cash-book row and the books it was posted in, so that a correction replaces them.
            structureStep(16, QStringLiteral("Penutupan simpanan"),
                          {n.Tbl_G13_saldoakhittabungan, n.Tbl_G13_transaksitabungan}),
            // The savings journals' role accounts.
            dataStep(17, QStringLiteral("Akun peran simpanan"),
                     [](const QSqlDatabase &db, Backend b) { seedCooperative(db, b); }),
            // The record journals mark exactly the rows they listed, found by a key.
            dataStep(18, QStringLiteral("Kunci baris sumber jurnal persediaan"),
                     [n](const QSqlDatabase &db, Backend b) {
                         for (const QString &t : {n.Tbl_G3_bonus_supplier, n.Tbl_G4_bonus_pelanggan, n.Tbl_G5_barang_opname,
                                                  n.Tbl_G10_returnbelidetail, n.Tbl_G10_returnjualdetail})
                             addPrimaryKey(db, b, t);
                     }),
            // A loan records the cash-book row and the books of its payout, so that a
            // correction replaces them.
            structureStep(19, QStringLiteral("Pembukuan pinjaman"), {n.Tbl_G12_transaksipeminjman}),
            // The portal's yearly turnover and profit per store, kept for the charts.
            structureStep(20, QStringLiteral("Grafik omset dan laba toko"), {n.Tbl_G1_grafik_mytoko}),
            // Every default account, posting role and cash category a form books on, the
            // balance rows of the cash accounts, and the warehouse, category and supplier the
            // first purchase and item need; what the shop set stays.
            dataStep(21, QStringLiteral("Isian awal setting perkiraan, pos kas, kategori dan supplier"),
                     [](const QSqlDatabase &db, Backend b) {
                         seedStartingChart(db, b);
                         seedCooperative(db, b);
                         seedShopStart(db);
                     }),
            // A return record belongs to its return document, found by its key: the records
            // stored before name theirs by number (a sales return's under "retjual", a purchase
            // return's with its supplier); a returned serial unit's has no document.
            dataStep(22, QStringLiteral("Kunci dokumen catatan retur"),
                     [n](const QSqlDatabase &db, Backend) {
                         exec(db, QStringLiteral("UPDATE %1 SET idretur = (SELECT MAX(r.idpenjualan) FROM %2 r "
                                                 "WHERE r.nojual = %1.nota) WHERE idretur IS NULL AND ket = 'retjual'")
                                      .arg(n.Tbl_G10_returnjual, n.Tbl_G8_jual_retur));
                         exec(db, QStringLiteral("UPDATE %1 SET idretur = (SELECT MAX(r.idpembelian) FROM %2 r "
                                                 "WHERE r.nobeli = %1.nota AND r.idsupplier = %1.idsupplier) "
                                                 "WHERE idretur IS NULL")
                                      .arg(n.Tbl_G10_returnbeli, n.Tbl_G7_beli_retur));
                     }),
            // The staff assigned to an order line are its note, which the boards and lists read.
            dataStep(23, QStringLiteral("Teknisi pada keterangan pesanan"),
                     [n](const QSqlDatabase &db, Backend) {
                         exec(db, QStringLiteral("UPDATE %1 SET keterangan = teknisi, teknisi = NULL "
                                                 "WHERE teknisi IS NOT NULL AND teknisi <> ''")
                                      .arg(n.Tbl_G8_jual_RestoDtl));
                     }),
            // Purchases, returns, write-offs and transfers stored unposted before every document
            // moved its warehouse stock, item total and card at one moment: the item total and
            // card their save moved are taken back for their posting to move (a transfer's
            // warehouse row, which it never moved, moves now), so that each moves once.
            programStep(UnpostedGoodsStep, QStringLiteral("Stok dokumen yang belum diposting"), [n](const QSqlDatabase &db) {
                for (const QString &t : {n.Tbl_G7_beli, n.Tbl_G7_beli_retur, n.Tbl_G8_jual_retur, n.Tbl_G8_jual_m})
                    if (exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE posted IS NULL OR posted = ?").arg(t), {false}))
                        return true;
                return false;
            }),
            // The interest run reads a savings type's month in account order from one index.
            structureStep(25, QStringLiteral("Indeks bulan simpanan per rekening"), {n.Tbl_G13_transaksitabungan}),
            // Every table has a primary key: a cluster node certifies and applies another node's
            // change of a row by it.
            // A table whose stored rows share a natural key (or leave it empty) keeps none
            // until they are mended, and the step runs again at the next start. MariaDB commits
            // each table's new key as it is made, so the other tables keep theirs meanwhile;
            // SQLite takes back the whole step.
            dataStep(26, QStringLiteral("Kunci utama setiap tabel"),
                     [](const QSqlDatabase &db, Backend b) {
                         QStringList refused;
                         for (const Table &t : catalogue()) {
                             try {
                                 addPrimaryKey(db, b, t);
                             } catch (const DbError &e) {
                                 // Only rows that share (or lack) the key hold a table back;
                                 // a full disk or a lost connection ends the step.
                                 if (e.isFull() || e.isConnectionLost() || (b == Backend::SQLite && !refusedByRows(e)))
                                     throw;
                                 if (b == Backend::SQLite)
                                     throw StepRefused(e.message(), e.duplicateKey(), e.code());
                                 refused << QStringLiteral("%1 (%2): %3").arg(t.name, t.primaryKey().join(QStringLiteral(", ")),
                                                                              e.message());
                             }
                         }
                         if (!refused.isEmpty())
                             throw StepRefused(QStringLiteral("Kunci utama belum dapat dibuat:\r\n") + refused.join(QStringLiteral("\r\n")));
                     }),
            // A server's texts were compared under a collation that takes every emoji for every
            // other ("Kopi 😀" the same name as "Kopi 🍵") and "é" for "e", where the local
            // database tells them apart. Stored names that would become one name are named and
            // nothing changes; the step runs again at the next start, once they are mended.
            dataStep(27, QStringLiteral("Urutan huruf yang membedakan emoji"), giveTextCollation),
            // The step before found the server's UCA 14 collation only where the program's
            // connection was not utf8mb4, so a server database kept taking "Cafe" for "Café";
            // the same change again, with the collation found. SQLite's keys that take texts
            // looking the same for one come from the catalogue pass, which names the stored
            // rows that keep one of them out.
            dataStep(28, QStringLiteral("Urutan huruf yang membedakan aksen"), giveTextCollation),
            // SQLite's keys of names were indexes on a function only this program has, so that
            // no other SQLite tool could check, dump or edit the file: they become stored key
            // columns (the catalogue pass adds them and their plain indexes), filled here.
            // Rows that would share a key are named by the start, which fills keys again.
            dataStep(29, QStringLiteral("Kunci nama tersimpan tanpa fungsi program"),
                     [](const QSqlDatabase &db, Backend b) {
                         if (b != Backend::SQLite)
                             return;
                         QStringList old;
                         QSqlQuery q = exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                                               "AND sql LIKE ?"),
                                            {QStringLiteral("%") + QLatin1String(NameKeyFunction) + QStringLiteral("(%")});
                         while (q.next())
                             old << q.value(0).toString();
                         q.finish();
                         for (const QString &index : std::as_const(old))
                             exec(db, QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(index));
                         fillNameKeys(db, b);
                     }),
            // A receipt prints the discount and service percents the cashier typed: the sale
            // keeps them beside its amounts, whose quotient is another percent.
            structureStep(30, QStringLiteral("Persen diskon dan service pada nota"),
                          {n.Tbl_G8_jual_1, n.Tbl_G8_jual_b, n.Tbl_G8_jual_o, n.Tbl_G8_jual_retur, n.Tbl_G8_jual_m}),
            // The keys took a dotted capital I for a letter of its own, where the server's
            // collation takes it for "i" with the dot above, and kept the blanks around a text
            // another tool stored: the keys of every text but plain ASCII are made again. Rows
            // that become one are held apart and named by the start.
            dataStep(31, QStringLiteral("Kunci nama dengan huruf I bertitik dan spasi di tepi"),
                     [](const QSqlDatabase &db, Backend b) {
                         if (b != Backend::SQLite)
                             return;
                         for (const Table &t : catalogue())
                             for (const Column &c : t.columns)
                                 if (t.comparedAsName(c.name)) {
                                     exec(db, QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 IS NOT NULL AND (%3 GLOB '*[^ -~]*' "
                                                             "OR %3 GLOB ' *' OR %3 GLOB '* ')")
                                                  .arg(t.name, keyColumnName(c.name), c.name));
                                     // The triggers gave a text with blanks around the key of
                                     // its blanks: the start makes them anew.
                                     for (const char *change : {"tambah", "ubah"})
                                         exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1_%2_%3")
                                                      .arg(t.name, keyColumnName(c.name), QLatin1String(change)));
                                 }
                         fillNameKeys(db, b);
                     }),
        };
    }();
    return steps;
}

QString programVersion() { return QStringLiteral(INVENTORY_VERSION); }

NewerDatabase::NewerDatabase(int databaseStep, const QString &databaseVersion, int programStep)
    : DbError(QStringLiteral("Database ini sudah diperbarui oleh program Inventory %1 (langkah pembaruan database %2), "
                             "sedangkan program di komputer ini (versi %3) hanya mengenal langkah sampai %4. Program ini "
                             "tidak menulis apa pun ke database itu dan ditutup. Pasang program %5 di komputer ini "
                             "(semua komputer toko diperbarui bersama), lalu jalankan program lagi.")
                  .arg(databaseVersion.isEmpty() ? QStringLiteral("yang lebih baru") : QStringLiteral("versi ") + databaseVersion)
                  .arg(databaseStep)
                  .arg(programVersion())
                  .arg(programStep)
                  .arg(databaseVersion.isEmpty() ? QStringLiteral("versi terbaru")
                                                 : QStringLiteral("versi %1 atau yang lebih baru").arg(databaseVersion)))
{
}

int lastAppliedStep(const QSqlDatabase &db)
{
    return scalar(db, QStringLiteral("SELECT max(langkah) FROM %1").arg(versionTable())).toInt();
}

void refuseNewer(const QSqlDatabase &db, const QList<UpgradeStep> &steps)
{
    if (steps.isEmpty() || !hasTables(db, {*findTable(versionTable())}))
        return;
    const int last = lastAppliedStep(db);
    if (last <= steps.last().number)
        return;
    QString version;
    try {
        version = scalar(db, QStringLiteral("SELECT versi FROM %1 WHERE langkah = ?").arg(versionTable()), {last}).toString();
    } catch (const DbError &) {
        // Recorded by a program that kept no version beside its steps.
    }
    throw NewerDatabase(last, version.trimmed(), steps.last().number);
}

void recordApplied(const QSqlDatabase &db, const QList<UpgradeStep> &steps)
{
    checkOrder(steps);
    const int last = lastAppliedStep(db);
    for (const UpgradeStep &s : steps)
        if (s.number > last)
            record(db, s);
}

UpgradeReport upgrade(const QSqlDatabase &db, Backend backend, const QList<UpgradeStep> &steps)
{
    checkOrder(steps);
    refuseNewer(db, steps);
    // Most starts find nothing to do. That is asked without the lock, so that a program starting
    // while another program holds a save or a long posting does not wait for its end.
    if (!ensureSchema(db, backend, catalogue(), true).changed() && (steps.isEmpty() || lastAppliedStep(db) >= steps.last().number))
        return {};
    UpgradeLock lock(db, backend);
    UpgradeReport report;
    try {
        // Upgraded by a later program while this one waited for the lock.
        refuseNewer(db, steps);
        report = ensureSchema(db, backend, catalogue());
        const int last = lastAppliedStep(db);
        for (const UpgradeStep &s : steps) {
            if (s.number <= last)
                continue;
            inTransaction(db, backend, [&] {
                s.run(db, backend);
                record(db, s);
            });
            report.appliedSteps << s.number;
            lock.renew();
        }
    } catch (...) {
        // The steps before the failing one stay applied.
        lock.finish();
        throw;
    }
    lock.finish();
    return report;
}

UpgradeReport upgrade(const QSqlDatabase &db, Backend backend) { return upgrade(db, backend, upgradeSteps()); }

} // namespace schema
