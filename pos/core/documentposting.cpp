#include "pos/core/documentposting.h"

#include "shell/core/auditlog.h"
#include "shell/core/backgroundwait.h"
#include "shell/core/batchrows.h"
#include "shell/core/dbcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "shell/core/rowwriter.h"
#include "shell/core/saletexts.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

#include "schema/schema.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <map>

namespace posting {

namespace {

bool applies(When when, const Document &doc, Scope scope)
{
    switch (when) {
    case When::Never: return false;
    case When::AtSave: return scope == Scope::Save;
    case When::WhenPosted: return scope == Scope::Posting || doc.posted;
    }
    Q_UNREACHABLE();
}

struct Attached {
    const Effects *kind;
    Extra effect;
};

QMutex &registryLock()
{
    static QMutex lock;
    return lock;
}

std::map<int, Attached> &registry()
{
    static std::map<int, Attached> extras;
    return extras;
}

QList<Extra> extrasOf(const Effects &kind)
{
    QMutexLocker locker(&registryLock());
    QList<Extra> out;
    for (const auto &[handle, a] : registry())
        if (a.kind == &kind)
            out << a.effect;
    return out;
}

void moveStock(stock::StockRecords &stock, const Effects &k, const Line &l, int sign)
{
    const double q = l.baseQty;
    switch (k.stockRule) {
    case StockRule::In:
        sign > 0 ? stock.stockIn(l.idgudang, l.idbarang, q) : stock.undoStockIn(l.idgudang, l.idbarang, q);
        break;
    case StockRule::Out:
    case StockRule::OutCreating:
        if (sign > 0)
            stock.stockOut(l.idgudang, l.idbarang, q, k.outCounter,
                           k.stockRule == StockRule::OutCreating ? stock::MissingRow::Create : stock::MissingRow::Skip);
        else
            stock.undoStockOut(l.idgudang, l.idbarang, q, k.outCounter);
        break;
    case StockRule::Back:
        sign > 0 ? stock.stockBack(l.idgudang, l.idbarang, q) : stock.undoStockBack(l.idgudang, l.idbarang, q);
        break;
    }
}

// The item's total and last date. The save's statement sets the date, and moves the quantity
// where the goods move with the save; a posting moves the quantity alone.
void moveItem(stock::StockRecords &stock, const Effects &k, const Document &d, const Line &l, int sign, Scope scope,
              bool quantity)
{
    const double q = k.goodsSign * l.baseQty;
    const bool date = sign > 0 && applies(k.lastDate, d, scope);
    if (date)
        stock.itemTotal(l.idbarang, quantity ? q : 0.0, k.lastDateColumn, d.date);
    else if (quantity)
        stock.undoItemTotal(l.idbarang, -sign * q);
}

// What the card rows of a document's lines share: the document's columns and the kind's
// words with the party. The cashier's rows name the day, the time and the week.
stock::CardRow cardHead(const Effects &k, const Document &d)
{
    stock::CardRow row{.side = k.cardSide,
                       .nobukti = d.number,
                       .tanggal = d.date,
                       .keterangan = k.cardText.arg(d.partyName),
                       .document = int(d.id),
                       .party = d.party};
    if (k.cardSide == stock::CardSide::Sales) {
        row.hari = saletexts::dayName(d.date);
        row.pukul = d.time;
        row.mingguke = saletexts::weekNumber(d.date);
    }
    return row;
}

// The card text of line `l` of the document of `head`: it names the quantity in the line's own
// unit where that is not the item's base unit (the row's quantity is always in base units).
QString cardText(const stock::CardRow &head, const Line &l)
{
    // Made once: "Posting Semua" writes a card row per line of thousands of documents.
    static const QLocale indonesian(QLocale::Indonesian);
    static const int width = schema::textLength(schema::tableNames().Tbl_G14_katustok, QStringLiteral("keterangan"));
    QString text = head.keterangan;
    if (!l.unit.trimmed().isEmpty() && l.qty != l.baseQty)
        text += QStringLiteral(" %1 %2").arg(indonesian.toString(l.qty, 'g', 15), l.unit.trimmed());
    if (width > 0 && text.size() > width)
        text.truncate(width);
    return text;
}

// The row keys of a document's stored lines, in the order they were written, which is the
// order of its lines: a save's document holds its lines as the form gave them, without keys.
QList<qint64> storedLineKeys(TDMInventory &dm, const Effects &k, const Document &d)
{
    const QString key = QString::fromLatin1(schema::RowKeyColumn);
    QList<qint64> keys;
    for (QSqlQuery q = dm.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1").arg(key, k.lineTable, k.lineKey), {d.id});
         q.next();)
        keys << q.value(0).toLongLong();
    if (keys.size() != d.lines.size())
        throw schema::DbError(QStringLiteral("Baris %1 tidak lengkap tersimpan: %2 dari %3").arg(d.number).arg(keys.size()).arg(d.lines.size()));
    return keys;
}

// The one making of a document's stock-card rows, for its save as for its posting: the rows
// are copied from its stored lines (a save writes its lines first), the document's own
// columns and words bound. The text of a line without a unit of its own is the document's,
// and the lines of items gone write none.
stock::StoredCard storedCard(TDMInventory &dm, const Effects &k, const Document &d)
{
    const stock::CardRow head = cardHead(k, d);
    stock::StoredCard card{.head = head};
    card.head.keterangan = cardText(head, Line());
    QList<qint64> keys;
    for (qsizetype at = 0; at < d.lines.size(); ++at) {
        const Line &l = d.lines.at(at);
        std::optional<QString> own;
        if (!l.itemGone) {
            ++card.rows;
            own = cardText(head, l);
            if (*own == card.head.keterangan)
                continue;
        }
        if (l.key == 0 && keys.isEmpty())
            keys = storedLineKeys(dm, k, d);
        card.ownLines.append({l.key != 0 ? l.key : keys.at(at), std::move(own)});
    }
    return card;
}

void markSerialUnit(TDMInventory &dm, const Document &d, const Line &l)
{
    RowWriter(dm, dm.names().Tbl_G5_barangtemp)
        .set("nojual", d.number)
        .set("tgljual", d.date)
        .set("jamjual", d.time)
        .set("hargaterjual", l.soldPrice)
        .set("idpembeli", d.party)
        .set("sales", d.salesman)
        .set("statusjual", true)
        .update("nourut", l.serialUnit);
}

void moveSupplier(TDMInventory &dm, const Document &d, int sign, bool setsDate)
{
    const SupplierSums &s = d.supplier;
    QString set = QStringLiteral("uang_muka_%1 = uang_muka_%1 + ?, total_utang_%1 = total_utang_%1 + ?, "
                                 "total_belanja_%1 = total_belanja_%1 + ?")
                      .arg(s.suffix);
    QVariantList values{(s.paid * double(sign)).toVariant(), (s.debt * double(sign)).toVariant(),
                        (s.grand * double(sign)).toVariant()};
    if (setsDate) {
        set = QStringLiteral("tglakhirkulakan = ?, jamakhirkulakan = ?, ") + set;
        values.prepend(d.time.toString(QStringLiteral("hh:mm:ss")));
        values.prepend(d.date.toString(QStringLiteral("yyyy-MM-dd")));
    }
    values << d.party;
    core::DbContext(dm).write(QStringLiteral("UPDATE %1 SET %2 WHERE idsupplier = ?").arg(dm.names().Tbl_G3_supplier, set),
                              values);
}

void moveParty(TDMInventory &dm, const Effects &k, const Document &d, int sign)
{
    const QDate date = sign > 0 ? d.date : QDate();
    const QTime time = sign > 0 ? d.time : QTime();
    switch (k.partyTotals) {
    case PartyTotals::None: return;
    case PartyTotals::Customer: salesums::applyToCustomer(dm, d.sums, sign, date, time); return;
    case PartyTotals::OwnStore: salesums::applyToParty(dm, k.partyTable, d.sums, sign, date, time); return;
    // Only a purchase being stored sets the date of the last purchase.
    case PartyTotals::Supplier: moveSupplier(dm, d, sign * k.partySign, sign > 0 && k.partySign > 0); return;
    }
}

void moveRecap(TDMInventory &dm, const Effects &k, const Document &d, int sign)
{
    if (dm.RekapJual != 1)
        return;
    switch (k.recap) {
    case Recap::None: return;
    case Recap::Sale: salesums::applyToRecap(dm, d.sums, sign, d.date, sign > 0 ? d.time : QTime()); return;
    case Recap::ReturnDeduction:
        if (sign > 0)
            salesums::deductReturnFromRecap(dm, d.sums, d.date, d.time);
        else
            salesums::restoreReturnToRecap(dm, d.sums, d.date);
        return;
    }
}

QList<int> itemsOf(const Document &d)
{
    QList<int> items;
    for (const Line &l : d.lines)
        items << l.idbarang;
    return items;
}

} // namespace

bool Effects::hasPosting() const { return goods == When::WhenPosted; }

void Effects::setTables(const QString &header, const QString &headerKeyColumn, const QString &lines,
                        const QString &lineKeyColumn)
{
    headerTable = header;
    headerKey = headerKeyColumn;
    lineTable = lines;
    lineKey = lineKeyColumn;
}

void Effects::setGoods(const Goods &g)
{
    goods = When::WhenPosted;
    goodsSign = g.sign;
    stockRule = g.rule;
    outCounter = g.outCounter;
    lastDate = When::AtSave;
    lastDateColumn = g.lastDate;
    cardSide = g.cardSide;
    cardText = g.cardText;
}

namespace {

// The effects of `scope` on the lines of a group of documents of one kind, all with the same
// sign: what each document moves is what it moves alone, its rows kept in `stock` (which keeps
// rows) to be written with the group's, so a group costs a handful of statements per table,
// not a few a line. Returns the lines passed over.
QList<Line> keepLineEffects(TDMInventory &dm, stock::StockRecords &stock, const Effects &k, const QList<const Document *> &docs,
                            int sign, Scope scope)
{
    Q_ASSERT(sign == 1 || sign == -1);
    if (scope == Scope::Save)
        for (const Document *d : docs)
            moveParty(dm, k, *d, sign);
    const bool units = k.serialUnits == SerialUnits::Sold && scope == Scope::Save;
    QList<Line> passedOver;
    for (const Document *d : docs) {
        const bool goods = d->goodsMove;
        // Warehouse row, item total and card: one moment for all three.
        const bool goodsNow = goods && applies(k.goods, *d, scope);
        const bool counted = k.circulation && scope == Scope::Save && (goods || !k.circulationFollowsGoods);
        if (goodsNow && sign > 0)
            stock.writeStoredCards({k.lineTable, k.lineKey, k.goodsSign}, storedCard(dm, k, *d));
        for (const Line &l : d->lines) {
            const bool moves = goodsNow && !l.itemGone;
            if (goodsNow && l.itemGone)
                passedOver << l;
            if (moves)
                moveStock(stock, k, l, sign);
            if (goods && !l.itemGone)
                moveItem(stock, k, *d, l, sign, scope, moves);
            if (units && sign > 0 && l.serialUnit != 0)
                markSerialUnit(dm, *d, l);
            if (counted)
                stock.countCirculation(*k.circulation, l.idbarang, l.year, l.month, sign * l.qty);
        }
    }
    return passedOver;
}

// The effects that follow the lines' rows: the card rows of a document taken back, its serial
// units unsold, and with the save the daily recap and the effects attached to the kind.
void finishEffects(TDMInventory &dm, stock::StockRecords &stock, const Effects &k, const QList<const Document *> &docs, int sign,
                   Scope scope)
{
    const bool units = k.serialUnits == SerialUnits::Sold && scope == Scope::Save;
    for (const Document *d : docs) {
        if (sign < 0 && d->goodsMove && applies(k.goods, *d, scope))
            stock.removeCards({k.cardSide, int(d->id), d->number, k.cardText});
        // The units the document sold are unsold again.
        if (units && sign < 0)
            dm.exec(QStringLiteral("UPDATE %1 SET statusjual = ?, nojual = NULL, tgljual = NULL, jamjual = NULL, "
                                   "hargaterjual = NULL, idpembeli = NULL, sales = NULL WHERE nojual = ?")
                        .arg(dm.names().Tbl_G5_barangtemp),
                    {false, d->number});
    }
    if (scope == Scope::Save) {
        const QList<Extra> extras = extrasOf(k);
        for (const Document *d : docs) {
            moveRecap(dm, k, *d, sign);
            for (const Extra &extra : extras)
                extra(dm, *d, sign);
        }
    }
}

} // namespace

QList<Line> apply(TDMInventory &dm, const Effects &k, const Document &d, int sign, Scope scope)
{
    stock::StockRecords stock(dm);
    stock.keepRows();
    const QList<Line> passedOver = keepLineEffects(dm, stock, k, {&d}, sign, scope);
    stock.writeKeptRows();
    finishEffects(dm, stock, k, {&d}, sign, scope);
    return passedOver;
}

namespace {

QString codesOf(const QList<Line> &lines)
{
    QStringList codes;
    for (const Line &l : lines) {
        const QString code = l.kode.trimmed().isEmpty() ? QStringLiteral("#%1").arg(l.idbarang) : l.kode.trimmed();
        if (!codes.contains(code))
            codes << code;
    }
    return codes.join(QStringLiteral(", "));
}

} // namespace

QString passedOverText(const QList<Line> &lines)
{
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("Baris yang barangnya sudah tidak ada di Data Barang dilewati: %1").arg(codesOf(lines));
}

QList<Line> markGoneItems(Document &d, const QSet<int> &present)
{
    QList<Line> marked;
    for (Line &l : d.lines) {
        if (l.idbarang <= 0)
            continue;
        l.itemGone = !present.contains(l.idbarang);
        if (l.itemGone)
            marked << l;
    }
    return marked;
}

QString goneItemsText(const QList<Line> &lines)
{
    return QStringLiteral("Barang pada baris berikut sudah tidak ada di Data Barang: %1").arg(codesOf(lines));
}

void moveGoodsParts(TDMInventory &dm, const Effects &k, const Document &d, GoodsParts parts, int sign)
{
    Q_ASSERT(sign == 1 || sign == -1);
    if (k.goods == When::Never || !d.goodsMove)
        return;
    stock::StockRecords stock(dm);
    stock.lockItems(itemsOf(d));
    for (const Line &l : d.lines) {
        if (l.itemGone)
            continue;
        if (parts.warehouse)
            moveStock(stock, k, l, sign);
        // Moved as a posting moves it: the quantity alone, the last date stays.
        if (parts.itemTotal)
            moveItem(stock, k, d, l, sign, Scope::Posting, true);
    }
    if (parts.card && sign > 0)
        stock.writeStoredCards({k.lineTable, k.lineKey, k.goodsSign}, storedCard(dm, k, d));
    if (parts.card && sign < 0)
        stock.removeCards({k.cardSide, int(d.id), d.number, k.cardText});
}

int attach(const Effects &kind, Extra effect)
{
    QMutexLocker locker(&registryLock());
    static int next = 0;
    registry().emplace(++next, Attached{&kind, std::move(effect)});
    return next;
}

void detach(int handle)
{
    QMutexLocker locker(&registryLock());
    registry().erase(handle);
}

std::optional<Document> takeBack(TDMInventory &dm, const Effects &k, const Loader &load, qint64 id)
{
    std::optional<Document> stored = load(dm, id);
    if (!stored)
        return std::nullopt;
    stock::StockRecords(dm).lockItems(itemsOf(*stored));
    takeBack(dm, k, *stored);
    return stored;
}

void takeBack(TDMInventory &dm, const Effects &k, const Document &stored)
{
    // An edit reads the version it replaces before its items' lock; on a server another
    // workstation may since have replaced, removed or posted it. Taking back what is no longer
    // stored so would move the stock twice: the header, held by a locking read that sees the
    // newest row, must still be the version read.
    QSqlQuery header = dm.exec(QStringLiteral("SELECT posted FROM %1 WHERE %2 = ?%3")
                                   .arg(k.headerTable, k.headerKey, dm.dialect().forUpdate()),
                               {stored.id});
    if (!header.next())
        throw SaveRefusal{Gone};
    if (header.value(0).toBool() != stored.posted)
        throw SaveRefusal{stored.posted ? NotPosted : AlreadyPosted};
    header.finish();
    apply(dm, k, stored, -1, Scope::Save);
    dm.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.lineTable, k.lineKey), {stored.id});
    dm.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.headerTable, k.headerKey), {stored.id});
}

namespace {

// Holds the stored headers of `ids` before anything of them is read. An edit another
// workstation is saving (one that keeps the document's key, as a purchase's does) finishes
// first, and the lines read are the ones it stored; one started later waits for this
// transaction. On a server a plain read before this lock would fix the transaction's snapshot
// at the edit's old lines. A local database's write transaction holds the whole file already.
void holdHeaders(TDMInventory &dm, const Effects &k, const QList<qint64> &ids, core::ProgressStage *stage = nullptr)
{
    if (dm.dialect().transactionHoldsDatabase())
        return;
    const core::DbContext db(dm);
    batchrows::eachGroup(batchrows::distinctKeys(ids), [&](const QVariantList &group) {
        db.run(dm.dialect().lockByKeys(k.headerTable, k.headerKey, int(group.size())), group, [](QSqlQuery &) {});
        if (stage)
            stage->check();
    }, batchrows::groupSize(dm.dialect()));
}

// Posting (+1) or unposting (-1) documents read inside the transaction, their headers held
// since before that read: the flags move first, with a guard, in one statement, and the guard
// alone decides which of them this posting moves. A document another workstation posted (or
// unposted) since the list read it is not claimed, and passed over; the others' effects are
// kept in `stock` (which keeps rows; the caller writes them) and an audit row is written for
// each. Returns the documents it moved, in their order; the lines it passed over go to
// `passedOver`.
QList<const Document *> setFlags(TDMInventory &dm, const Session &s, const Effects &k, const QList<const Document *> &docs,
                                 int sign, stock::StockRecords &stock, QList<Line> &passedOver,
                                 const std::function<void()> &between = {})
{
    const bool posting = sign > 0;
    QVariantList keys;
    for (const Document *d : docs)
        keys << d->id;
    const qsizetype width = schema::fillToPowerOfTwo(keys);
    const core::DbContext db(dm);
    const QString claim = dm.dialect().updateByKeys(k.headerTable, {QStringLiteral("posted = %1").arg(int(posting))}, k.headerKey,
                                                    int(width), QStringLiteral("%1.posted = %2").arg(k.headerTable).arg(int(!posting)));
    // The rows the guard found, on both engines (the server's connection counts found rows,
    // not only changed ones), so a claim that found fewer than it was given says so.
    const int claimed = db.run(claim, keys, [](QSqlQuery &q) { return q.numRowsAffected(); });
    QList<const Document *> moved = docs;
    if (claimed != docs.size()) {
        // Those read already so were changed before the read, the headers being held since:
        // the guard passed them over.
        moved.removeIf([posting](const Document *d) { return d->posted == posting; });
        if (moved.size() != claimed)
            throw schema::DbError(QStringLiteral("Posting: %1 dari %2 faktur berubah selama diposting")
                                      .arg(docs.size() - claimed)
                                      .arg(docs.size()));
    }
    if (between)
        between();
    QStringList told;
    for (const Document *d : std::as_const(moved)) {
        dm.noteChange(k.headerTable, core::ChangeKind::Update, d->id);
        told << QStringLiteral("%1 %2").arg(posting ? QStringLiteral("Posting") : QStringLiteral("Unposting"), d->number);
    }
    passedOver << keepLineEffects(dm, stock, k, moved, sign, Scope::Posting);
    if (between)
        between();
    finishEffects(dm, stock, k, moved, sign, Scope::Posting);
    auditlog::recordAll(dm, s, QString(), told);
    return moved;
}

// Posting (+1) or unposting (-1) a stored document: refused when it is already so.
SaveResult setPosted(TDMInventory &dm, const Session &s, const Effects &k, const Loader &load, qint64 id, int sign)
{
    return runSave(dm, rights::InsideSave, [&]() -> SaveResult {
        holdHeaders(dm, k, {id});
        std::optional<Document> stored = load(dm, id);
        if (!stored)
            return SaveResult::refusal(Gone);
        const bool posting = sign > 0;
        const QString refusal = posting ? AlreadyPosted : NotPosted;
        if (stored->posted == posting)
            return SaveResult::refusal(refusal);
        stock::StockRecords stock(dm);
        stock.lockItems(itemsOf(*stored));
        stock.keepRows();
        QList<Line> passedOver;
        const bool moved = !setFlags(dm, s, k, {&*stored}, sign, stock, passedOver).isEmpty();
        stock.writeKeptRows();
        // Changed since it was read: posted or unposted by another workstation, or replaced by
        // an edit that stored it anew, or removed. A locking read finds the newest row, where a
        // plain one would still find the row this transaction first read.
        if (!moved)
            return SaveResult::refusal(dm.exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?%3")
                                                   .arg(k.headerTable, k.headerKey, dm.dialect().forUpdate()),
                                               {id})
                                               .next()
                                           ? refusal
                                           : Gone);
        SaveResult done = SaveResult::saved(id);
        done.message = passedOverText(passedOver);
        return done;
    });
}

} // namespace

SaveResult postStored(TDMInventory &dm, const Session &s, const Effects &kind, const Loader &load, qint64 id)
{
    return setPosted(dm, s, kind, load, id, +1);
}

SaveResult unpostStored(TDMInventory &dm, const Session &s, const Effects &kind, const Loader &load, qint64 id)
{
    return setPosted(dm, s, kind, load, id, -1);
}

SaveResult removeStored(TDMInventory &dm, const Session &s, const Effects &kind, const Loader &load, qint64 id)
{
    return runSave(dm, rights::InsideSave, [&]() -> SaveResult {
        const std::optional<Document> gone = takeBack(dm, kind, load, id);
        if (!gone)
            return SaveResult::refusal(Gone);
        auditlog::record(dm, s, QString(), QStringLiteral("Hapus %1").arg(gone->number));
        return SaveResult::saved(id);
    });
}

SaveResult postMany(TDMInventory &dm, const Session &s, const Effects &kind, const BatchLoader &load,
                    const QList<qint64> &ids, core::Progress *progress)
{
    return runSave(core::DbContext(dm).asLongWork(), rights::InsideSave, [&]() -> SaveResult {
        // Read a part at a time, each within a moment, so that the window answers meanwhile.
        core::ProgressStage reading(progress, PostManyReadingText, ids.size(), PostManyUnit);
        holdHeaders(dm, kind, ids, &reading);
        // Freed beside the window once the posting is done or stopped: a stop answers at once.
        auto documents = std::make_shared<QHash<qint64, Document>>();
        const auto letGo = qScopeGuard([&documents] { background::letGo(std::move(documents)); });
        QHash<qint64, Document> &stored = *documents;
        const qsizetype part = PostManyReadPart;
        for (qsizetype at = 0; at < ids.size(); at += part) {
            QHash<qint64, Document> read = load(dm, ids.mid(at, part));
            for (auto d = read.begin(); d != read.end(); ++d)
                stored.insert(d.key(), std::move(d.value()));
            reading.update(std::min(at + part, ids.size()));
        }
        // The documents found, each once, in the list's order, with how far into the list each
        // is; the claim passes over the ones posted already.
        QList<const Document *> found;
        QList<qint64> reached;
        QSet<qint64> named;
        QList<int> items;
        for (qsizetype at = 0; at < ids.size(); ++at) {
            if (at % part == 0)
                reading.check();
            const auto d = stored.constFind(ids.at(at));
            if (d == stored.constEnd() || named.contains(d->id))
                continue;
            named.insert(d->id);
            found << &*d;
            reached << at + 1;
            items << itemsOf(*d);
        }
        reading.finish();
        stock::StockRecords stock(dm);
        qint64 posted = 0;
        core::ProgressStage step(progress, PostManyPostingText, ids.size(), PostManyUnit);
        QList<Line> passedOver;
        // The moves of the rows every group moves are summed over the whole batch and written
        // at its end, each row once, with the card rows. The items are locked, once and in one
        // ascending order, only for that end: the tills write the same item rows all day, and on
        // a cluster every item row this node holds is one that a till's sale replicated from
        // another node aborts the whole posting for, until the posting's own write of that row
        // is certified.
        stock.keepRows();
        const qsizetype groupSize = postManyGroup(dm.dialect());
        for (qsizetype at = 0; at < found.size(); at += groupSize) {
            const QList<const Document *> group = found.mid(at, groupSize);
            // A group on a server takes a few tenths of a second: its statements are watched
            // one by one, so that "Batal" answers within one of them.
            posted += setFlags(dm, s, kind, group, +1, stock, passedOver, [&step] { step.check(); }).size();
            step.update(reached.at(at + group.size() - 1));
        }
        step.set(ids.size());
        step.finish();
        core::ProgressStage writing(progress, PostManyStockText);
        stock.lockItems(items);
        writing.check();
        stock.writeKeptRows([&writing] { writing.check(); });
        SaveResult done = SaveResult::saved(posted);
        done.message = passedOverText(passedOver);
        return done;
    });
}

rights::ListAction listAction(StoredAction action)
{
    switch (action) {
    case StoredAction::Post: return rights::ListAction::Post;
    case StoredAction::Unpost: return rights::ListAction::Unpost;
    case StoredAction::Remove: return rights::ListAction::Delete;
    }
    Q_UNREACHABLE();
}

SaveResult runStored(TDMInventory &dm, const Session &s, const Effects &kind, const Loader &load, qint64 id,
                     StoredAction action)
{
    switch (action) {
    case StoredAction::Post:
        return postStored(dm, s, kind, load, id);
    case StoredAction::Unpost:
        return unpostStored(dm, s, kind, load, id);
    case StoredAction::Remove:
        break;
    }
    return removeStored(dm, s, kind, load, id);
}

} // namespace posting
