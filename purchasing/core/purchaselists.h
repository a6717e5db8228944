#pragma once
// The lists of the purchase family: stored purchases, held purchase orders, damaged-goods
// write-offs and purchase returns, each a list kind (shell/core/listkind.h) on its own
// tables, with the posting, unposting and delete that its popup runs.
//
// Posting and unposting are the document kind's posting effects with sign +1 and -1
// (storedpurchases::act): a purchase stored posted moved its warehouse stock at the save and
// is never moved again; one stored unposted moves its warehouse stock (a missing stock row
// is made) when posted and takes exactly that back when unposted. The item total, the card
// and the circulation follow the save, so the save and the list move one set of columns.
// Each function is one transaction that re-reads the posted flag inside it, so two
// workstations posting one document post it once and the second is told.
//
// A return and a write-off share the return tables: a write-off is the header whose number
// has damaged-goods rows, a return every other one. Each posts with its own kind's sign and
// stock-card label, and its delete also removes what it wrote beside the document (the
// return note, the damaged-goods rows), or is refused once those were processed further.

#include "pos/core/references.h"
#include "purchasing/core/purchasesave.h"
#include "purchasing/core/returnsave.h"
#include "shell/core/listkind.h"
#include "shell/core/saveresult.h"

#include <QList>
#include <QString>

class TDMInventory;
struct PurchaseDocumentKind;
struct Session;

namespace purchaselists {

enum class List { Purchases, Orders, DamagedGoods, Returns };

const lists::ListKind &kind(List list);
// The document kind whose tables and effects the list's documents have.
const PurchaseDocumentKind &documentKind(List list);

SaveResult post(TDMInventory &dm, const Session &s, List list, qint64 id);
// Posts every document of `ids` still unposted, in that order, in one transaction; the ones
// another workstation posted meanwhile are passed over. SaveResult::id: how many it posted.
SaveResult postAll(TDMInventory &dm, const Session &s, List list, const QList<qint64> &ids,
                   core::Progress *progress = nullptr);
// Refused while a record names the document (purchasing/core/purchasereferences.h: a
// purchase's return note or debt payment, a return's processed note or the payment of the
// purchase its note names), and outside the company year.
SaveResult unpost(TDMInventory &dm, const Session &s, List list, qint64 id);
// Why the document may not be opened for editing, or nothing: a purchase or return a record
// names stays as it is (its save refuses it too).
std::optional<QString> editRefusal(TDMInventory &dm, List list, qint64 id);
// Takes back what the document's save applied and removes it, a return's note or a
// write-off's damaged goods with it; a posted document is refused (it is unposted first), and
// so is a document a record names.
SaveResult remove(TDMInventory &dm, const Session &s, List list, qint64 id);
// Removes every line of item `idbarang` from the unposted purchase `id` (lines entered
// twice go together) as an edit of the purchase: what the lines moved is taken back and the
// header's totals are those of the lines left. SaveResult::id: the purchase's id afterwards.
SaveResult removeItemLines(TDMInventory &dm, const Session &s, qint64 id, int idbarang);

// Texts of the list's questions and notices.
QString postQuestion(const QString &number);
QString postAllQuestion();
QString unpostQuestion(const QString &number);
QString deleteQuestion(const QString &number);
QString removeItemQuestion(const QString &item);
inline const QString ReturnedText = QStringLiteral("un posting tidak bisa diproses\r\ndata telah diretur");
inline const QString PaidText = QStringLiteral("un posting tidak bisa diproses\r\nbayar hutang sudah dilakukan ");
inline const QString &OutsideYearText = references::OutsideYearText;
inline const QString &NoteProcessedText = returnsave::NoteProcessedText;
inline const QString &ReturnedDeleteText = purchasesave::ReturnedDeleteText;
inline const QString &WriteOffJournaledText = returnsave::WriteOffJournaledText;
inline const QString ItemLinesFailedText = QStringLiteral("Data gagal dihapus !\r\nPesan kesalahan : \r\n");

} // namespace purchaselists
