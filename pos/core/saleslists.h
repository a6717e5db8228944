#pragma once
// The lists of the sale family: stored sales, sales orders, cancelled sales and sales
// returns, each a list kind (shell/core/listkind.h) on its own header and line tables, with
// the posting, unposting and delete that its popup runs.
//
// Posting and unposting are the document kind's posting effects with sign +1 and -1
// (posting::postStored / unpostStored): a sale stored posted moved its stock at the save and
// is never moved again; one stored unposted moves its stock, item total and card when posted
// and takes exactly that back when unposted. Orders and cancelled sales move no goods, so
// their posting sets the flag alone; a return's posting takes its goods back into stock.
// Each function is one transaction that re-reads the posted flag inside it, so two
// workstations posting one document post it once and the second is told.

#include "pos/core/references.h"
#include "shell/core/listkind.h"
#include "shell/core/saveresult.h"

#include "shell/core/report.h"

#include <QList>
#include <QString>
#include <optional>

class TDMInventory;
struct SalesDocumentKind;
struct Session;

namespace saleslists {

enum class List { Sales, Orders, Voids, Returns };

const lists::ListKind &kind(List list);

// What every list of the sale family shares: the header's key, date, number, total, count and
// posted columns in number order, the line and item joins; the party is the list's own.
lists::ListKind familyBase(const QString &headerTable, const QString &lineTable, const QString &partyTable,
                           const QStringList &partyColumns, const QStringList &itemColumns);
// The document kind whose tables and effects the list's documents have.
const SalesDocumentKind &documentKind(List list);

SaveResult post(TDMInventory &dm, const Session &s, List list, qint64 id);
// Posts every document of `ids` still unposted, in that order, in one transaction; the ones
// another workstation posted meanwhile are passed over. SaveResult::id: how many it posted.
SaveResult postAll(TDMInventory &dm, const Session &s, List list, const QList<qint64> &ids,
                   core::Progress *progress = nullptr);
// Refused while a record names the document (pos/core/references.h: a sale's return or
// receivable payment, a return's processed record), and for a document dated outside the
// shop's company year; counts the unposting on the header.
SaveResult unpost(TDMInventory &dm, const Session &s, List list, qint64 id);
// Why the document may not be opened for editing, or nothing: a sale a return or a payment
// names stays as it was sold (its save refuses it too).
std::optional<QString> editRefusal(TDMInventory &dm, List list, qint64 id);
// Takes back what the document's save applied and removes it; a posted document is refused
// (it is unposted first), and so is a document a record names.
SaveResult remove(TDMInventory &dm, const Session &s, List list, qint64 id);

// The small or large invoice ("Kecil", "Besar ") of document `id` of the list; nothing when
// it is gone. Throws schema::DbError, and reports::ReportError without the layouts registered.
std::optional<reports::Report> invoice(TDMInventory &dm, List list, qint64 id, bool large);

// Texts of the list's questions and notices.
QString postQuestion(const QString &number);
QString postAllQuestion();
QString unpostQuestion(const QString &number);
QString deleteQuestion(const QString &number);
inline const QString PostedText = QStringLiteral("Data Berhasil Diposting");
inline const QString PostFailedText = QStringLiteral("Gagal melakukan posting. Silakan diulangi lagi");
inline const QString UnpostFailedText = QStringLiteral("Data gagal di un posting !\r\nPesan kesalahan : \r\n");
inline const QString DeletedText = QStringLiteral("Data Berhasil Dihapus");
inline const QString DeleteFailedText = QStringLiteral("Data Gagal Dihapus. Silakan diulangi lagi");
inline const QString ReturnedText = QStringLiteral("un posting tidak bisa diproses\r\ndata telah diretur");
inline const QString PaidText = QStringLiteral("un posting tidak bisa diproses\r\nbayar piutang sudah dilakukan ");
inline const QString &OutsideYearText = references::OutsideYearText;
inline const QString DesignText =
    QStringLiteral("Desain nota sudah menjadi bagian dari program dan tidak dapat diubah di sini");


} // namespace saleslists
