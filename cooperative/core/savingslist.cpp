/*
 * Lists the savings ledger rows of one type over a date range, sums them for the footers, and
 * carries out the unposting and deletion of a single stored row. The list and its totals are built
 * on the same FROM and WHERE text, so the footers cover the same rows as the grid. Both commands
 * run inside runSave and follow one path: lock the account and the row, test the state read under
 * that lock, make the change, then write an audit entry. A question answered on screen beforehand
 * therefore decides nothing by itself. The slip of a stored row is worked out backwards from its
 * saved figures.
 */
#include "cooperative/core/savingslist.h"
#include "shell/core/rights.h"

#include "cooperative/core/interestrun.h"
#include "ledger/core/journalwriter.h"

#include "schema/cooperativeseed.h"
#include "schema/tablenames.h"
#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/seams.h"
#include "shell/core/shopprofile.h"

#include <QSqlQuery>

namespace coop::savingslist {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }
const QString &ledger() { return names().Tbl_G13_transaksitabungan; }
const QString &accounts() { return names().Tbl_G13_saldoakhittabungan; }

// The date limits stay in the text as named placeholders, while the type is a plain "?". Whoever
// runs the statement supplies the two kinds separately, as totals does.
QString from() { return QStringLiteral(":") + QString::fromLatin1(liststatement::FromDate); }
QString to() { return QStringLiteral(":") + QString::fromLatin1(liststatement::ToDate); }

// The rows of the list: a row whose member is gone is not listed, nor counted.
QString rowsOfType()
{
    // Both ends of the range are included: 1 to 31 January takes the rows of either day. A row
    // without a date fails both comparisons and is left out.
    return QStringLiteral(" FROM %1 s INNER JOIN %2 a ON s.idanggota = a.idanggota WHERE s.idtabungan = ? AND s.tanggal >= %3 "
                          "AND s.tanggal <= %4")
        .arg(ledger(), names().Tbl_G12_anggota, from(), to());
}

// The stored row as the commands read it, after its account and the row itself are held.
struct StoredRow {
    // While this is false the other fields hold only their defaults, so it has to be tested before
    // posted or no is judged.
    bool found = false;
    QString number;
    QString keterangan;
    Money setoran, pengambilan;
    int no = 0;
    bool posted = false;
    int newest = -1;   // the account's noterakhir; -1 without an account
};

// Both UPDATEs set a column to itself: no value changes, but the write lock is taken and kept
// until the transaction ends, so this belongs inside runSave. The account is reached through the
// ledger row; if that row is gone the subquery gives NULL, no account matches, and the result
// comes back with found false.
StoredRow lockRow(const core::DbContext &db, qint64 id)
{
    StoredRow r;
    // The account first, as every savings save holds it first, then the row; both read by
    // locking selects, which see another workstation's commit this one waited for (a plain
    // read sees the rows as they stood at the transaction's first read, see ledger::postAll).
    db.exec(QStringLiteral("UPDATE %1 SET noterakhir = noterakhir WHERE nomertabungan = "
                           "(SELECT nomertabungan FROM %2 WHERE idtransaksi = ?)")
                .arg(accounts(), ledger()),
            {id});
    db.exec(QStringLiteral("UPDATE %1 SET posted = posted WHERE idtransaksi = ?").arg(ledger()), {id});
    QSqlQuery q = db.exec(QStringLiteral("SELECT keterangan, setoran, pengambilan, no, posted, nomertabungan FROM %1 "
                                         "WHERE idtransaksi = ?%2")
                              .arg(ledger(), db.dialect().forUpdate()),
                          {id});
    RowReader row(q);
    if (!row.next())
        return r;
    r.number = row.text("nomertabungan");
    // Looked up by the number in the row just locked. A missing account gives -1 and a NULL
    // noterakhir reads as 0; with either, a row numbered 0 or higher does not count as older.
    QSqlQuery account =
        db.exec(QStringLiteral("SELECT noterakhir FROM %1 WHERE nomertabungan = ?%2").arg(accounts(), db.dialect().forUpdate()), {r.number});
    r.newest = account.next() ? account.value(0).toInt() : -1;
    r.found = true;
    r.keterangan = row.text("keterangan");
    r.setoran = row.money("setoran");
    r.pengambilan = row.money("pengambilan");
    r.no = row.integer("no");
    r.posted = row.flag("posted");
    return r;
}

// With noterakhir 7, a row numbered 5 is older and gets refused, while number 7 passes. An account
// that was not found (-1) blocks nothing.
bool olderThanNewest(const StoredRow &r) { return r.newest >= 0 && r.no < r.newest; }

// Without a data module in the context the change goes through with no entry. The text comes from
// the values lockRow read before the change, which is why a row already deleted can still be
// described.
void audit(const core::DbContext &db, const QString &action, const StoredRow &r, qint64 id)
{
    if (TDMInventory *dm = db.dataModule())
        auditlog::record(*dm, db.session(), action,
                         QStringLiteral("%1 %2 idtransaksi=%3 no=%4").arg(r.keterangan, r.number).arg(id).arg(r.no));
}

} // namespace

int defaultType() { return cooperativeid::HolidaySavingsType; }

QList<TypeChoice> listTypes(const core::DbContext &db)
{
    QList<TypeChoice> list;
    // A type whose jenissimp is NULL fails the comparison too and is not offered.
    QSqlQuery q = db.exec(QStringLiteral("SELECT idtabungan, namatabungan FROM %1 WHERE jenissimp < 3 ORDER BY idtabungan")
                              .arg(names().Tbl_G13_tabungan));
    RowReader row(q);
    while (row.next())
        list << TypeChoice{row.integer("idtabungan"), row.text("namatabungan")};
    return list;
}

// Wrapped, so that a title click orders by any column of the result by its plain name.
BoundStatement listStatement(int type)
{
    return {QStringLiteral("SELECT q.* FROM (SELECT s.*, a.nama") + rowsOfType() + QStringLiteral(") q"), {type}};
}

// The key comes last to settle ties, so rows with the same date and time keep one order at every
// refresh. The plain names fit the outer query of listStatement.
QString listOrder() { return QStringLiteral(" ORDER BY tanggal, jam, idtransaksi"); }

// These are the two tables joined in rowsOfType; a table added there belongs here as well, or
// commits to it would not refresh the list.
QStringList listTables() { return {ledger().toLower(), names().Tbl_G12_anggota.toLower()}; }

// Each field must be a column of listStatement's result: nama comes from the member, the others
// from the ledger's own columns.
QList<QPair<QString, QString>> listColumns()
{
    return {{QStringLiteral("tanggal"), QStringLiteral("Periode Waktu|Tanggal")},
            {QStringLiteral("jam"), QStringLiteral("Periode Waktu|Pukul")},
            {QStringLiteral("nama"), QStringLiteral("Nama")},
            {QStringLiteral("nomertabungan"), QStringLiteral("No Simpanan")},
            {QStringLiteral("sandi"), QStringLiteral("Sandi")},
            {QStringLiteral("setoran"), QStringLiteral("Jumlah|Setoran")},
            {QStringLiteral("pengambilan"), QStringLiteral("Jumlah|Pengambilan")},
            {QStringLiteral("saldo"), QStringLiteral("Jumlah|Saldo")},
            {QStringLiteral("posted"), QStringLiteral(" Posted")},
            {QStringLiteral("baru"), QStringLiteral("Baru")}};
}

// An aggregate without GROUP BY returns one row even when nothing matches: the count is then 0 and
// both sums are NULL.
Totals totals(const core::DbContext &db, int type, const QDate &fromDate, const QDate &toDate)
{
    QSqlQuery q = liststatement::run(db.connection(),
                                     QStringLiteral("SELECT COUNT(*) AS jumlah, SUM(s.setoran) AS setoran, SUM(s.pengambilan) AS pengambilan") + rowsOfType(), {type},
                                     {{QString::fromLatin1(liststatement::FromDate), fromDate},
                                      {QString::fromLatin1(liststatement::ToDate), toDate}});
    Totals t;
    RowReader row(q);
    if (row.next()) {
        t.count = row.int64("jumlah");
        t.setoran = row.money("setoran");
        t.pengambilan = row.money("pengambilan");
    }
    return t;
}

// The memo is found by the row's key together with daritrans = 1, so one stored under the same
// idtrans with another daritrans is not shown. The line break and the label are put in even when
// there is no memo.
QString noteText(const core::DbContext &db, qint64 idtransaksi, int idop)
{
    const QString memo = db.scalar(QStringLiteral("SELECT ketmemo FROM %1 WHERE idtrans = ? AND daritrans = 1")
                                       .arg(names().Tbl_G13_transmemo),
                                   {idtransaksi})
                             .toString();
    const QString user =
        db.scalar(QStringLiteral("SELECT username FROM %1 WHERE idoperator = ?").arg(names().Tbl_G1_op), {idop}).toString();
    return memo + QLatin1Char('\n') + QStringLiteral("Operator :") + user;
}

QString deleteQuestion(const QString &number)
{
    return QStringLiteral("Anda yakin ingin menghapus data %1\r\npada simpanan' ??\r\nTekan Ya Untuk Melanjutkan").arg(number);
}

QString unpostQuestion(const QString &name)
{
    return QStringLiteral("Anda yakin ingin unposting data %1\r\npada Simpanan' ??\r\nTekan Ya Untuk Melanjutkan").arg(name);
}

QString deletedElsewhereText() { return QStringLiteral("Data ini sudah dihapus\r\noleh user lain"); }
QString unpostedElsewhereText() { return QStringLiteral("Data ini sudah diunposting\r\noleh user lain"); }
QString deletedText() { return QStringLiteral("Data Berhasil Dihapus"); }
QString deleteFailedText() { return QStringLiteral("Data Gagal Dihapus. Silakan diulangi lagi"); }

QString unpostFailedText(const QString &engineMessage)
{
    return QStringLiteral("Data gagal di un posting !\r\nPesan kesalahan : \r\n") + engineMessage;
}

QStringList notNewestLines()
{
    return {QStringLiteral("UnPosting tidak dizinkan"), QStringLiteral("untuk Simpanan yang lebih kecil dari"),
            QStringLiteral("Simpanan terakhir")};
}

QString notNewestNotice() { return notNewestLines().join(QStringLiteral("\r\n")); }

// Takes no lock, so the answer may be out of date by the time the user confirms; unpost repeats
// the test under the lock. The outer join keeps a row whose account is missing, and it then counts
// as newest, in line with olderThanNewest.
bool isNewest(const core::DbContext &db, qint64 idtransaksi)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT t.no, a.noterakhir FROM %1 t LEFT OUTER JOIN %2 a ON a.nomertabungan = t.nomertabungan "
                                         "WHERE t.idtransaksi = ?")
                              .arg(ledger(), accounts()),
                          {idtransaksi});
    RowReader row(q);
    if (!row.next())
        return false;
    return row.isNull("noterakhir") || row.integer("no") >= row.integer("noterakhir");
}

// The order of the tests matters: posted and the sequence number mean something only once the row
// is known to exist, and the first test that fails picks the message the user sees.
SaveResult unpost(core::DbContext db, qint64 idtransaksi)
{
    return runSave(db, rights::command::UnpostSavings, [&]() -> SaveResult {
        const StoredRow r = lockRow(db, idtransaksi);
        if (!r.found)
            return SaveResult::refusal(deletedElsewhereText());
        if (!r.posted)
            return SaveResult::refusal(unpostedElsewhereText());
        if (olderThanNewest(r))
            return SaveResult::refusal(notNewestNotice());
        RowWriter(db, ledger()).set("posted", false).update(QStringLiteral("idtransaksi"), idtransaksi);
        audit(db, QStringLiteral("UnPosting Simpanan"), r, idtransaksi);
        return SaveResult::saved(idtransaksi);
    });
}

// Tests the flag the opposite way to unpost: a row that is posted is refused, so a posted row has
// to be unposted first. Nothing is taken back until all three tests have passed.
SaveResult remove(core::DbContext db, qint64 idtransaksi)
{
    return runSave(db, rights::command::DeleteSavings, [&]() -> SaveResult {
        const StoredRow r = lockRow(db, idtransaksi);
        if (!r.found)
            return SaveResult::refusal(deletedElsewhereText());
        if (r.posted)
            return SaveResult::refusal(savings::editedElsewhereText());
        // Only the account's newest row: the balance and sequence of the rows after an older
        // one would no longer follow from it.
        if (olderThanNewest(r))
            return SaveResult::refusal(savings::notNewestText());
        // Has to come before the journal step, because its result supplies the journal's key, the
        // movement code and whether the row was the account's opening.
        const savings::TakenBack t = savings::takeBackRow(db, idtransaksi, true);
        if (!t.refusal.ok())
            return t.refusal;
        // The code decides what happens to the journal. An interest row shares its journal with
        // the other rows of the run, so that journal is brought up to date and not simply removed;
        // any other row's journal goes whole, and a key of 0 means there is none to remove.
        if (t.sandi == QLatin1String("03")) {
            // An interest row: the run's journal is again the sum of the rows it still has.
            const SaveResult j = interest::runAfterTakeBack(db, {t.type, t.opens, t.journal});
            // The row has already been taken back here, so a refusal must be returned to runSave;
            // carrying on would report a delete whose journal no longer agrees.
            if (!j.ok())
                return j;
        } else if (t.journal > 0 && ledger::removeJournal(db, t.journal) == ledger::Removal::Posted) {
            return SaveResult::refusal(savings::journalPostedText());
        }
        // Deleting an opening takes its account along, so views of the accounts table need the
        // notice as well as those of the ledger.
        if (t.opening)
            db.noteChange(accounts(), core::ChangeKind::Delete);
        db.noteChange(ledger(), core::ChangeKind::Delete, idtransaksi);
        audit(db, QStringLiteral("Hapus Simpanan"), r, idtransaksi);
        return SaveResult::saved(idtransaksi);
    });
}

// The outer joins let a row still give a slip when its member or type is gone. The stored
// keterangan decides the kind, and any other text, such as that of an interest row, returns with
// found false before the shop's data is loaded.
StoredSlip storedSlip(const core::DbContext &db, qint64 idtransaksi)
{
    StoredSlip s;
    QSqlQuery q = db.exec(QStringLiteral("SELECT t.keterangan, t.nomertabungan, t.tanggal, t.setoran, t.pengambilan, t.administrasi, "
                                         "t.admid, t.saldo, a.sandi, a.nama, a.alamat1, a.usaha, n.namatabungan FROM %1 t "
                                         "LEFT OUTER JOIN %2 a ON t.idanggota = a.idanggota "
                                         "LEFT OUTER JOIN %3 n ON t.idtabungan = n.idtabungan WHERE t.idtransaksi = ?")
                              .arg(ledger(), names().Tbl_G12_anggota, names().Tbl_G13_tabungan),
                          {idtransaksi});
    RowReader row(q);
    if (!row.next())
        return s;
    const QString kind = row.text("keterangan");
    savings::Slip &slip = s.slip;
    if (kind == QLatin1String("Perdana"))
        slip.kind = savings::Kind::Opening;
    else if (kind == QLatin1String("Setoran"))
        slip.kind = savings::Kind::Deposit;
    else if (kind == QLatin1String("Ambil"))
        slip.kind = savings::Kind::Withdrawal;
    else
        return s;
    s.found = true;
    const shopprofile::Profile shop = shopprofile::load(db.connection());
    slip.shopName = shop.namaToko;
    slip.shopAddress = shop.alamat;
    slip.shopPhone = shop.noTelp;
    slip.shopAddress2 = shop.alamat2;
    // The time of this printing, not the time the row was booked.
    slip.printedAt = seams::clock().now();
    slip.number = row.text("nomertabungan");
    slip.tanggal = row.date("tanggal");
    slip.fee = row.money("administrasi");
    slip.choice = row.integer("admid") == 0 ? savings::Fee::Minus : savings::Fee::Plus;
    // Example: a deposit stored with setoran 98 and fee 2 gives an amount of 100 under Fee::Minus,
    // but 98 under Fee::Plus. A withdrawal uses pengambilan as stored.
    const bool out = slip.kind == savings::Kind::Withdrawal;
    // The amount as its form took it: a deposit with the fee taken from it showed the fee within.
    slip.amount = out ? row.money("pengambilan")
                      : row.money("setoran") + (slip.choice == savings::Fee::Minus ? slip.fee : Money());
    const savings::Amounts a = savings::amounts(slip.kind, slip.amount, slip.fee, slip.choice);
    slip.total = a.total;
    slip.after = row.money("saldo");
    // The ledger keeps only the balance after the movement, so the one before is derived: saldo
    // 500 with a change of 98 gives 402. This relies on change being negative when the balance
    // fell.
    slip.before = slip.after - a.change;
    // This is the member's code: the query takes sandi from the member table, whereas the ledger's
    // own sandi holds the movement code.
    slip.memberCode = row.text("sandi");
    slip.memberName = row.text("nama");
    slip.address = row.text("alamat1");
    slip.job = row.text("usaha");
    slip.typeName = row.text("namatabungan");
    return s;
}

} // namespace coop::savingslist
