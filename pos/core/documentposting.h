#pragma once
// What a stored document does to the shop's running state, and the one function that does
// it. Every document kind of the sale and purchase families carries its effects as data
// (Effects): which stock rule its lines move the warehouse by, the item's total and last
// date, its stock-card rows, its circulation, its party's running sums, the daily recap and
// its serial units, each with the moment it happens. apply() runs them on one document with
// a sign inside the caller's transaction: +1 when the document is saved or posted, -1 when
// it is unposted, edited (the stored version first) or deleted. The reverse is the same list
// of effects with the other sign, so a take-back never misses or doubles a part.
//
// When an effect happens is the kind's data and the document's posted flag together: an
// effect marked WhenPosted is applied by the save of a document stored posted, and for a
// document stored unposted by the later posting of a transaction list (and taken back by
// its unposting); an effect marked AtSave always follows the save. The goods of every kind
// (warehouse stock, item total and card) move at one such moment, when posted; circulation,
// last dates and serial units follow the save.
//
// A line whose item is gone from the item master moves no goods: posting and unposting pass
// over it, and the list is told which lines they passed over.
//
// Other subsystems (journals, the cash book) attach their own effects to a kind through
// attach(): apply() calls them with the document and the sign in the same transaction.

#include "pos/core/postingeffects.h"
#include "pos/core/salesums.h"

#include "shell/core/listkind.h"
#include "shell/core/money.h"
#include "shell/core/rights.h"
#include "shell/core/saveresult.h"

#include "schema/dialect.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

class TDMInventory;
struct Session;
namespace core {
class Progress;
}

namespace posting {

struct Line {
    // The stored line's row key; 0 for a line not yet stored.
    qint64 key = 0;
    int idbarang = 0;
    int idgudang = 0;
    double qty = 0;          // in the line's unit: card and circulation
    double baseQty = 0;      // in the item's base unit: stock and item total
    int month = 0;           // of the document date
    int year = 0;
    // The card columns of the line.
    QString kode = {};
    QString namabarang = {};
    QString unit = {};       // the line's unit, named on its card row when it is not the base unit
    // A sold serial unit (G5_barangtemp.nourut), 0: none, and its price.
    qint64 serialUnit = 0;
    Money soldPrice = {};
    // The item is no longer in the item master: the line moves no goods.
    bool itemGone = false;
};

// The supplier's running sums of one payment type.
struct SupplierSums {
    QString suffix;          // the payment type's column suffix
    Money paid;
    Money debt;
    Money grand;
};

struct Document {
    qint64 id = 0;
    QString number;
    QDate date;
    QTime time;
    int party = 0;
    QString partyName;
    QString salesman;        // the serial units' seller
    bool posted = false;
    // Goods that stay where they are (a replacement) move no stock, item total or card.
    bool goodsMove = true;
    QList<Line> lines;
    SaleSums sums;           // customer, own store and recap
    SupplierSums supplier;
    // What a return names beside its goods, for the effects attached to its kind: its
    // follow-up (the stored `tindakan`) and the document it returns (0: none named). Set by
    // the save; a take-back needs only the return's own id.
    struct Returned {
        int action = 0;
        qint64 document = 0;
    };
    std::optional<Returned> returned;
};

enum class Scope {
    Save,     // what the save applies (and an edit or delete takes back)
    Posting,  // what a transaction list's posting applies (and its unposting takes back)
};

// Applies the kind's effects of `scope` to the document with `sign` (+1 or -1), and the
// attached effects of the kind with the save. Returns the lines whose goods it passed over
// because their item is gone. Throws on a database failure, and SaveRefusal where an attached
// effect refuses.
QList<Line> apply(TDMInventory &dm, const Effects &kind, const Document &doc, int sign, Scope scope = Scope::Save);

// What a posting tells its list about the lines it passed over; empty for none.
QString passedOverText(const QList<Line> &lines);

// A save's own document, built from what the form holds, marks the lines whose item is no
// longer in the item master, as the lock of its items found them
// (stock::StockRecords::lockPresentItems); the save is refused with goneItemsText(), naming
// them, rather than writing stock for an item that is gone. Returns the marked lines.
QList<Line> markGoneItems(Document &d, const QSet<int> &present);
QString goneItemsText(const QList<Line> &lines);

// Parts of a document's goods moved on their own, line by line as apply() moves them, its
// items locked first: what a database kept from a program that moved them at different
// moments left a document stored unposted half moved, and its upgrade moves the parts that
// bring it to the one moment of its kind. A document that moves no goods, and the lines of
// items gone, move nothing; the card's take-back removes every card row of the document.
struct GoodsParts {
    bool warehouse = false;
    bool itemTotal = false;
    bool card = false;
};
void moveGoodsParts(TDMInventory &dm, const Effects &kind, const Document &doc, GoodsParts parts, int sign);

// An effect another subsystem adds to a kind: called by apply() within the save scope, with
// the document and the sign, inside the save's transaction. It refuses by throwing
// SaveRefusal (shell/core/savepath.h), which rolls the whole save back.
using Extra = std::function<void(TDMInventory &, const Document &, int sign)>;
// Attaches an effect to the kind (its Effects object); returns a handle for detach().
int attach(const Effects &kind, Extra effect);
void detach(int handle);

// A stored document of a kind read back for its take-back, or nothing when it is gone.
using Loader = std::function<std::optional<Document>(TDMInventory &, qint64 id)>;

// The stored documents of a kind among `ids`, by id, read together, with what their posting
// moves at least (their sums may be left out: a posting does not move them); the ids that are
// gone are left out.
using BatchLoader = std::function<QHash<qint64, Document>(TDMInventory &, const QList<qint64> &ids)>;

// The entry points of the transaction lists, each one transaction through runSave:
// posting a stored unposted document applies its posting effects and marks it posted;
// unposting takes them back and marks it unposted ("... sudah diposting" / "... belum
// diposting" when it already is so); deleting takes back what it applied and removes its
// header and lines.
enum class StoredAction { Post, Unpost, Remove };
// The list command of the rights table that an action is.
rights::ListAction listAction(StoredAction action);
SaveResult runStored(TDMInventory &dm, const Session &s, const Effects &kind, const Loader &load, qint64 id,
                     StoredAction action);
SaveResult postStored(TDMInventory &dm, const Session &s, const Effects &kind, const Loader &load, qint64 id);
SaveResult unpostStored(TDMInventory &dm, const Session &s, const Effects &kind, const Loader &load, qint64 id);
SaveResult removeStored(TDMInventory &dm, const Session &s, const Effects &kind, const Loader &load, qint64 id);
// "Posting Semua": posts each document of `ids` still unposted, in that order, in one
// transaction, with the same rows as posting each alone. Their headers are held, and the
// documents read together; then they are posted a group of postManyGroup() at a time, each group
// claimed by one guarded flag update, as a single posting is, so that one another
// workstation posted meanwhile is passed over. Their items are locked once, at the end, and
// the rows of the whole batch written together, a handful of statements a table.
// SaveResult::id: how many it posted; SaveResult::message: the lines passed over
// (passedOverText), as a single posting and unposting tell them. Its stages are
// told to `progress` (PostManyPostingText counts the documents of `ids` in PostManyUnit, a
// group at a time, PostManyStockText writes the batch's stock rows, and a wait for another
// workstation's lock is told as it goes); stopped, nothing of it stays.
SaveResult postMany(TDMInventory &dm, const Session &s, const Effects &kind, const BatchLoader &load,
                    const QList<qint64> &ids, core::Progress *progress = nullptr);
inline const QString &PostManyReadingText = lists::PostAllReadingText;
inline const QString PostManyPostingText = QStringLiteral("Posting faktur");
inline const QString &PostManyUnit = lists::PostAllUnit;
inline const QString PostManyStockText = QStringLiteral("Menyimpan stok dan kartu stok");
constexpr qsizetype PostManyGroup = 512;
// The documents postMany() reads at a time: about a tenth of a second on a server.
constexpr qsizetype PostManyReadPart = 4096;
// The group of postMany() on a database of `dialect`: PostManyGroup on a local database; on a
// server, where each group's claim and audit rows cost their round trips, ServerPostManyGroup,
// the keys one statement holds there.
constexpr qsizetype ServerPostManyGroup = 8192;
inline qsizetype postManyGroup(const schema::SqlDialect &dialect)
{
    return dialect.groupSize(PostManyGroup, ServerPostManyGroup);
}

// The same within the caller's transaction: takes back what the stored document applied and
// removes its header and lines. Returns the document as it was, or nothing when it is gone.
std::optional<Document> takeBack(TDMInventory &dm, const Effects &kind, const Loader &load, qint64 id);
// The same for a stored document the caller read and whose items it locked (a save that
// replaces it locks them with its own). Refuses (SaveRefusal: Gone, AlreadyPosted or
// NotPosted) when the stored header is no longer the version read.
void takeBack(TDMInventory &dm, const Effects &kind, const Document &stored);

// The refusals.
inline const QString AlreadyPosted = QStringLiteral("Transaksi ini sudah diposting");
inline const QString NotPosted = QStringLiteral("Transaksi ini belum diposting");
inline const QString Gone = QStringLiteral("Transaksi tidak ditemukan");

} // namespace posting
