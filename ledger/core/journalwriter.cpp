/*
 * Writes, replaces and removes journals inside a transaction that the caller commits. A new
 * journal passes the rights check and the draft check, draws its number, and then gets its header
 * and lines. Replacing and removing first lock the stored header and stop if it is gone or posted.
 * Refusals are returned before any row changes, while a missing counter row throws.
 */
#include "ledger/core/journalwriter.h"

#include "shell/core/rowreader.h"
#include "shell/core/counters.h"
#include "shell/core/rights.h"
#include "shell/core/rowwriter.h"
#include "shell/core/saletexts.h"
#include "shell/core/savepath.h"

#include <QMap>
#include <QSet>

namespace ledger {

const QString JournalEmptyText = QStringLiteral("Belum ada transaksi");
const QString JournalUnbalancedText = QStringLiteral("Transaksi Tidak Balance");

QString unknownAccountText(int account)
{
    return QStringLiteral("Perkiraan %1 tidak ada dalam daftar perkiraan").arg(account);
}

// The sign decides the side: amounts 500, -300 and -200 give a debit total of 500 here and a
// credit total of 500 below. Zero lines count on neither side.
Money JournalDraft::debitTotal() const
{
    Money sum;
    for (const JournalLine &l : lines)
        if (l.amount > Money())
            sum = sum + l.amount;
    return sum;
}

Money JournalDraft::creditTotal() const
{
    Money sum;
    for (const JournalLine &l : lines)
        if (l.amount < Money())
            sum = sum - l.amount;
    return sum;
}

QString journalNumber(const QString &prefix, qint64 id) { return core::Counters::journalNumber(prefix, id); }

// Adds the days that 1 January lies after its Monday, then counts full weeks. If 1 January is a
// Wednesday (w = 3), the first Sunday has d = 4 and (4 + 2) / 7 + 1 = 1; the Monday after it has d
// = 5 and gives 2. Week 1 can therefore be short, and an invalid date gives 0.
int journalWeek(const QDate &date)
{
    if (!date.isValid())
        return 0;
    const int d = date.dayOfYear() - 1;
    const int w = QDate(date.year(), 1, 1).dayOfWeek();  // Monday 1 .. Sunday 7
    return (d + w - 1) / 7 + 1;
}

QString checkDraft(const core::DbContext &db, const JournalDraft &draft)
{
    if (draft.lines.isEmpty())
        return JournalEmptyText;
    if (draft.debitTotal() != draft.creditTotal())
        return JournalUnbalancedText;
    // Remembers accounts already found, so one used on several lines is looked up once.
    QSet<int> known;
    for (const JournalLine &l : draft.lines) {
        if (known.contains(l.account))
            continue;
        const QVariant found =
            db.scalar(QStringLiteral("SELECT idakungl FROM %1 WHERE idakungl = ?").arg(db.names().Tbl_glakun), {l.account});
        if (!found.isValid() || found.isNull())
            return unknownAccountText(l.account);
        known.insert(l.account);
    }
    return {};
}

namespace {

struct BookTables {
    QString header;
    QString lines;
};

BookTables tablesOf(const core::DbContext &db, JournalBook book)
{
    const schema::TableNames &n = db.names();
    if (book == JournalBook::Templates)
        return {n.Tbl_jv_temp, n.Tbl_jvdet_temp};
    return {n.Tbl_jv, n.Tbl_jvdet};
}

// Shared by new and replaced journals, so both start unposted and both take the debit total as the
// header amount. The caller must have checked the draft and settled the id and number.
void insert(const core::DbContext &db, const JournalDraft &draft, JournalBook book, qint64 idjv, const QString &nomorjv)
{
    const BookTables t = tablesOf(db, book);
    RowWriter header(db, t.header);
    header.set("idjv", idjv)
        .set("gltahun", draft.gltahun)
        .set("glperiode", draft.glperiode)
        .set("nomorjv", nomorjv)
        .set("source", "GL")
        .set("transtype", draft.transtype)
        .set("keterangan", draft.keterangan)
        .set("jumlah", draft.debitTotal())
        .set("tanggal", draft.tanggal)
        .set("idtrans", draft.idtrans)
        .set("nota", draft.nota)
        .set("posted", false)
        .set("memo", draft.memo);
    // Templates have the base columns only.
    if (book == JournalBook::Journals) {
        if (draft.dayTimeWeek)
            header.set("jv_hari", saletexts::dayName(draft.tanggal))
                .set("jv_jam", draft.jam)
                .set("jv_minggu", journalWeek(draft.tanggal));
        // Without a value the column is left out of the insert, not written as 0.
        if (draft.urut)
            header.set("urut", *draft.urut);
    }
    header.insert();
    for (const JournalLine &l : draft.lines) {
        RowWriter line(db, t.lines);
        line.set("idjv", idjv).set("seq", l.seq).set("idakungl", l.account).set("jumlah", l.amount);
        // Labels in the draft are ignored unless it asks for labelled lines, and templates do not
        // store them.
        if (book == JournalBook::Journals && draft.labelledLines)
            line.set("keterangan_cs", l.label);
        line.insert();
    }
}

// Why the journal writer may not write for the session of `db`: inside a save that passed its
// own door the caller's right covers the journal; called on its own it is the journal's door.
QString doorRefusal(const core::DbContext &db)
{
    if (insideCheckedSave())
        return QString();
    const std::optional<SaveResult> no = rights::commandRefusal(db, rights::command::Journal);
    return no ? no->message : QString();
}

} // namespace

WrittenJournal writeJournal(const core::DbContext &db, const JournalDraft &draft, const QString &prefix, JournalBook book)
{
    WrittenJournal w;
    w.refusal = doorRefusal(db);
    // The draft is checked before the counter moves, so a refused draft uses up no number.
    if (w.refusal.isEmpty())
        w.refusal = checkDraft(db, draft);
    if (!w.ok())
        return w;
    const schema::TableNames &n = db.names();
    const QString counter = book == JournalBook::Templates ? n.Tbl_JVCtl_temp : n.Tbl_jvctl;
    // The update locks the counter row until the caller commits: a second workstation waits
    // here and then draws the number after this one.
    db.exec(QStringLiteral("UPDATE %1 SET NextJVID = NextJVID + 1").arg(counter));
    // Read back in the same transaction, so it sees the increment above: a counter at 41 becomes
    // 42, and 42 is the new id.
    const QVariant drawn = db.scalar(QStringLiteral("SELECT NextJVID FROM %1").arg(counter));
    // An UPDATE on an empty counter table changes no row and raises no error, so the missing
    // counter shows only here.
    if (!drawn.isValid() || drawn.isNull())
        throw schema::DbError(QStringLiteral("Tabel %1 tidak berisi penghitung nomor jurnal").arg(counter));
    w.idjv = drawn.toLongLong();
    w.nomorjv = draft.plainNumber ? QString::number(w.idjv) : journalNumber(prefix, w.idjv);
    insert(db, draft, book, w.idjv, w.nomorjv);
    return w;
}

const QString JournalGoneText = QStringLiteral("Jurnal sudah tidak ada");
const QString JournalPostedText = QStringLiteral("Jurnal sudah diposting");

// The dialect's locking clause is appended to the SELECT. A missing journal returns the default
// result with found false, which callers must test before using the other fields.
HeldJournal holdJournal(const core::DbContext &db, qint64 idjv)
{
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT nomorjv, posted FROM %1 WHERE idjv = ?%2").arg(db.names().Tbl_jv, db.dialect().forUpdate()), {idjv});
    HeldJournal h;
    RowReader row(q);
    if (!row.next())
        return h;
    h.found = true;
    h.nomorjv = row.text("nomorjv");
    h.posted = row.flag("posted");
    return h;
}

// The removal effects do not run here, because the journal lives on under its id and rows linked
// to it stay valid.
WrittenJournal replaceJournal(const core::DbContext &db, qint64 idjv, const JournalDraft &draft)
{
    WrittenJournal w;
    w.refusal = doorRefusal(db);
    if (!w.ok())
        return w;
    const schema::TableNames &n = db.names();
    const HeldJournal held = holdJournal(db, idjv);
    if (!held.found) {
        w.refusal = JournalGoneText;
        return w;
    }
    if (held.posted) {
        w.refusal = JournalPostedText;
        return w;
    }
    // These are set before the draft check, so a refused result can already carry an id and
    // number; ok() is what tells whether the journal was replaced.
    w.idjv = idjv;
    w.nomorjv = held.nomorjv;
    // Checked before the deletes, so a refused draft leaves the stored rows as they were.
    w.refusal = checkDraft(db, draft);
    if (!w.ok())
        return w;
    db.exec(QStringLiteral("DELETE FROM %1 WHERE idjv = ?").arg(n.Tbl_jvdet), {idjv});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE idjv = ?").arg(n.Tbl_jv), {idjv});
    insert(db, draft, JournalBook::Journals, idjv, w.nomorjv);
    return w;
}

namespace {

// The static inside the function is built on first use, so an effect can be attached even while
// other globals are still being initialised.
QMap<QString, RemovalEffect> &removalEffects()
{
    static QMap<QString, RemovalEffect> effects;
    return effects;
}

} // namespace

// The map is sorted by name, so effects run in name order and not in the order they were attached.
// One effect must not rely on another having run first unless the names ensure it.
void attachRemovalEffect(const QString &name, RemovalEffect effect) { removalEffects().insert(name, std::move(effect)); }

Removal removeJournal(const core::DbContext &db, qint64 idjv)
{
    const schema::TableNames &n = db.names();
    // Held until the commit, so that a posting run on another workstation cannot post it
    // between this check and the delete.
    const HeldJournal held = holdJournal(db, idjv);
    if (!held.found)
        return Removal::Gone;
    if (held.posted)
        return Removal::Posted;
    // Reached only after both refusals, so linked rows stay untouched when the journal does.
    for (const RemovalEffect &effect : std::as_const(removalEffects()))
        effect(db, idjv);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE idjv = ?").arg(n.Tbl_jvdet), {idjv});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE idjv = ?").arg(n.Tbl_jv), {idjv});
    return Removal::Removed;
}

// Without a stored value this gives 0, which matches no real calendar year in the check below.
int fiscalYear(const core::DbContext &db)
{
    return db.scalar(QStringLiteral("SELECT FiscalYear FROM %1").arg(db.names().Tbl_G1_company)).toInt();
}

QString fiscalYearRefusal(int year, int fiscal)
{
    if (year == fiscal)
        return {};
    return QStringLiteral("Periode Tahun %1 tidak sesuai dengan\nTahun Fiskal %2 yang sedang berjalan").arg(year).arg(fiscal);
}

} // namespace ledger
