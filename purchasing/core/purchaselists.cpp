/*
 * Describes the four purchase lists as lists::ListKind values and runs the posting, unposting and
 * deletion that their popups ask for. A List value is turned into a PurchaseKind and then into a
 * PurchaseDocumentKind, which supplies the tables and posting effects for the list's queries and
 * actions alike. kind() hands out descriptors built once, and those of the lists that post carry
 * the functions below as handlers. The actions wrap their work in runSave under the list's right
 * and leave the change itself to storedpurchases, posting or purchasesave. Unposting and deletion
 * first ask the reference rules whether another record holds the document.
 */
#include "purchasing/core/purchaselists.h"

#include "purchasing/core/purchasedocument.h"
#include "purchasing/core/purchasedocumentkind.h"
#include "purchasing/core/purchasereferences.h"
#include "purchasing/core/purchasesave.h"
#include "purchasing/core/returnsave.h"
#include "purchasing/core/storedpurchases.h"

#include "shell/core/listquestions.h"
#include "shell/core/dminventory.h"
#include "shell/core/progress.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

#include <QSqlQuery>

namespace purchaselists {

namespace {

using lists::Column;
using lists::Command;
using lists::Format;
using lists::RowNeeds;
using posting::StoredAction;

const schema::TableNames &names() { return schema::tableNames(); }

PurchaseKind purchaseKindOf(List list)
{
    // There is no default branch, so a compiler that warns about unhandled enum values points here
    // when List grows. Reaching the end with any other value is undefined behaviour.
    switch (list) {
    case List::Purchases: return PurchaseKind::Purchase;
    case List::Orders: return PurchaseKind::HeldOrder;
    case List::DamagedGoods: return PurchaseKind::DamagedGoods;
    case List::Returns: return PurchaseKind::Return;
    }
    Q_UNREACHABLE();
}

QList<Column> headerColumns(List list)
{
    return lists::documentColumns(QStringLiteral("beli"), QStringLiteral("Beli"), QStringLiteral("No"),
                                  list == List::Returns,
                                  {{QStringLiteral("nama"), QStringLiteral("Supplier"), Format::Text, 170}},
                                  QStringLiteral("Keterangan|Posted"));
}

QList<Column> lineColumns()
{
    QList<Column> c{{QStringLiteral("kode"), QStringLiteral("Kode Barang"), Format::Text, 100},
                    {QStringLiteral("namabarang"), QStringLiteral("Nama Barang"), Format::Text, 200}};
    c << lists::packColumns(QStringLiteral("Harga Beli"), QStringLiteral("Kemasan|Total_Qty"), QStringLiteral("hbeli1"));
    c << Column{QStringLiteral("hbeli2"), QStringLiteral("Total Harga"), Format::Money, 100}
      << Column{QStringLiteral("tgl_kadaluwarsa"), QStringLiteral("Expired\nDate"), Format::Date, 80}
      << Column{QStringLiteral("garansi"), QStringLiteral("Garansi"), Format::Text, 80}
      << Column{QStringLiteral("no_seri"), QStringLiteral("No Seri - Imei"), Format::Text, 120};
    return c;
}

// The write-offs among the return headers: those with damaged-goods rows under their number.
QString writeOffCondition(bool writeOff)
{
    // With true the first argument is empty and the text reads EXISTS (...), with false it reads
    // NOT EXISTS (...), so a header of the shared table falls in exactly one of the two lists. The
    // condition only works in a query that gives the header table the alias b.
    return QStringLiteral("%1 EXISTS (SELECT 1 FROM %2 r WHERE r.no_bukti = b.nobeli)")
        .arg(writeOff ? QString() : QStringLiteral("NOT"), names().Tbl_G5_barang_rusak);
}

// Fills in what the lists have in common and what follows from the list itself: its header
// condition, the commands it allows and their handlers. listOf adds the names and titles of the
// window.
lists::ListKind base(List list)
{
    const PurchaseDocumentKind &doc = documentKind(list);
    lists::ListKind k;
    k.headerTable = doc.headerTable;
    k.headerKey = QStringLiteral("idpembelian");
    k.dateColumn = QStringLiteral("tglbeli");
    k.numberColumn = QStringLiteral("nobeli");
    k.totalColumn = QStringLiteral("totalbeli2");
    // Every header is one document; no writer keeps a count column.
    k.countColumn = QStringLiteral("1");
    k.postedColumn = QStringLiteral("posted");
    k.defaultOrder = QStringLiteral(" ORDER BY idpembelian DESC");
    k.partyTable = names().Tbl_G3_supplier;
    k.partyKey = QStringLiteral("idsupplier");
    k.partyColumns = QStringList{QStringLiteral("nama"), QStringLiteral("alamat1"), QStringLiteral("telpon")};
    k.lineTable = doc.lineTable;
    k.lineKey = QStringLiteral("idbeli");
    k.itemTable = names().Tbl_G5_barang;
    k.itemKey = QStringLiteral("idbarang");
    k.itemColumns = QStringList{QStringLiteral("kode"), QStringLiteral("namabarang")};
    k.columns = headerColumns(list);
    k.lineColumns = lineColumns();
    k.footerField = QStringLiteral("totalbeli2");
    k.summaryDayTitle = list == List::Returns ? QStringLiteral("Tgl Retur") : QStringLiteral("Tgl Beli");
    k.summaryMonthTitle = QStringLiteral("Bulan");
    // The fields are written with aliases, b for the header and p for the supplier, so the query
    // that searches must use the same ones.
    k.search = {{QStringLiteral("Faktur Beli"), QStringLiteral("b.nobeli")},
                {QStringLiteral("Supplier"), QStringLiteral("p.nama")}};
    // Purchases and orders have header tables of their own and need no condition. Without it the
    // two lists on the return tables would each show the other's documents as well.
    if (list == List::Returns || list == List::DamagedGoods)
        k.headerCondition = writeOffCondition(list == List::DamagedGoods);
    // Orders do not post. For them every command below becomes Never except Print, which stays
    // available on any row.
    const bool posts = list != List::Orders;
    const RowNeeds unposted = posts ? RowNeeds::Unposted : RowNeeds::Never;
    // A purchase and a return reopen in the purchase window of their kind, whose save
    // replaces them in their own tables.
    k.commands = {{Command::Edit, list == List::Purchases || list == List::Returns ? RowNeeds::Unposted : RowNeeds::Never},
                  {Command::Delete, unposted},
                  {Command::Post, unposted},
                  {Command::PostAll, unposted},
                  {Command::Unpost, posts ? RowNeeds::PostedInBookYear : RowNeeds::Never},
                  {Command::Print, RowNeeds::Always}};
    // Orders keep no handlers, in step with their commands. The functions go in by position, and
    // post, unpost and remove have the same signature, so swapping two of them would still compile
    // and run the wrong action.
    if (posts) {
        k.handlers = lists::handlersOf<List>(list, {&post, &unpost, &remove, &postAll});
    }
    k.texts = {.postQuestion = postQuestion(QStringLiteral("%1")),
               .postAllQuestion = postAllQuestion(),
               .unpostQuestion = unpostQuestion(QStringLiteral("%1")),
               .deleteQuestion = deleteQuestion(QStringLiteral("%1")),
               .posted = QStringLiteral("Data Berhasil Diposting"),
               .postFailed = QStringLiteral("Gagal melakukan posting. Silakan diulangi lagi"),
               .unpostFailed = QStringLiteral("Data gagal di un posting !\r\nPesan kesalahan : \r\n"),
               .deleted = QStringLiteral("Data Berhasil Dihapus"),
               .deleteFailed = QStringLiteral("Data Gagal Dihapus. Silakan diulangi lagi")};
    return k;
}

// What tells the four lists apart beyond their tables.
struct Window {
    const char *formClass;
    const char *caption;
    const char *title;
    int activeListCode;
    const char *furtherPages;   // separated by "|"
};

lists::ListKind listOf(List list)
{
    // Each list has its own active-list code, so the colour chooser recolours the window
    // that is active and no other.
    static const Window windows[] = {
        {"TfrmDaftarBeli", "Daftar Pembelian", "Daftar Pembelian", 10, "Barang  No Seri|Grafik"},
        {"TfrmDaftarBeli_Order", "Daftar Order Pembelian", "Daftar Order Pembelian", 11, ""},
        {"TfrmDaftarBeli_Rusak", "Daftar Pembelian", "Daftar Barang Rusak", 13, ""},
        {"TfrmDaftarBeli_Retur", "Daftar Retur Pembelian", "Daftar Retur Pembelian", 12, "Barang  No Seri"},
    };
    // The List value is the index, so the rows must stand in the order of the enum: DamagedGoods
    // is 2 and takes the third row with code 13, Returns is 3 and takes the last with code 12. A
    // new list needs its row at the matching place.
    const Window &w = windows[int(list)];
    lists::ListKind k = base(list);
    k.formClass = QString::fromLatin1(w.formClass);
    k.objectName = k.formClass.mid(1);   // "TfrmDaftarBeli" -> "frmDaftarBeli"
    k.caption = QString::fromLatin1(w.caption);
    k.title = QString::fromLatin1(w.title);
    k.activeListCode = w.activeListCode;
    k.firstPage = QStringLiteral("Riwayat Pembelian");
    // An empty text is skipped because split keeps empty parts and would give one page without a
    // name. "Barang  No Seri|Grafik" gives two pages.
    if (*w.furtherPages)
        k.furtherPages = QString::fromLatin1(w.furtherPages).split(QLatin1Char('|'));
    return k;
}

// The records that hold a document of the list (purchasing/core/purchasereferences.h);
// orders and write-offs have no such rows.
const references::Kind *heldBy(List list)
{
    if (list == List::Purchases)
        return &references::purchase();
    if (list == List::Returns)
        return &references::purchaseReturn();
    // Null means that no reference rule exists for the list, and referenced() then lets the
    // document through without a query.
    return nullptr;
}

// Why `use` of the document is refused by the records that name it, or nothing.
std::optional<QString> referenced(TDMInventory &dm, List list, qint64 id, references::Use use)
{
    if (const references::Kind *k = heldBy(list))
        return references::refusal(dm, *k, id, use);
    return std::nullopt;
}

// Why the document may not be unposted, or nothing.
std::optional<QString> unpostRefusal(TDMInventory &dm, List list, qint64 id)
{
    // The date column goes along because unposting is also refused outside the company year, a
    // check that applies whether or not heldBy gives a kind.
    return references::unpostRefusal(dm, documentKind(list).headerTable, QStringLiteral("idpembelian"), QStringLiteral("tglbeli"),
                                     heldBy(list), id);
}

} // namespace

const PurchaseDocumentKind &documentKind(List list) { return PurchaseDocumentKind::of(purchaseKindOf(list)); }

namespace {

// Only the returns list is set apart here. Write-offs are stored in the return tables, yet their
// commands are looked up in the same way as those of purchases and orders.
const QString &listCommand(List list, rights::ListAction action)
{
    return rights::listCommand(rights::Family::Purchases, list == List::Returns, action);
}

core::DbContext as(TDMInventory &dm, const Session &s) { return core::DbContext(dm).withSession(s); }

} // namespace

const lists::ListKind &kind(List list)
{
    // Built at the first call and kept for the rest of the run, together with the table names read
    // at that moment. The entries follow the order of the enum, which is the index below.
    static const lists::ListKind kinds[] = {listOf(List::Purchases), listOf(List::Orders), listOf(List::DamagedGoods),
                                            listOf(List::Returns)};
    return kinds[int(list)];
}

SaveResult post(TDMInventory &dm, const Session &s, List list, qint64 id)
{
    // An id has a meaning only together with its list: purchase 7 and return 7 are different
    // documents in different tables. The kind passed here decides which one is read and which
    // effects are applied.
    return runSave(as(dm, s), listCommand(list, rights::ListAction::Post),
                   [&] { return storedpurchases::act(dm, s, purchaseKindOf(list), id, StoredAction::Post); });
}

SaveResult postAll(TDMInventory &dm, const Session &s, List list, const QList<qint64> &ids, core::Progress *progress)
{
    const PurchaseDocumentKind &k = documentKind(list);
    // Lets postMany fetch several documents of this kind in one call instead of loading them one
    // at a time.
    const posting::BatchLoader load = [&k](TDMInventory &db, const QList<qint64> &keys) {
        return storedpurchases::loadMany(db, k, keys);
    };
    // Stays alive until the function returns, so it spans the whole runSave call and not just the
    // loop over the documents.
    const core::WatchedRun watched(progress);
    return runSave(as(dm, s), listCommand(list, rights::ListAction::Post),
                   [&] { return posting::postMany(dm, s, k.effects, load, ids, progress); });
}

SaveResult unpost(TDMInventory &dm, const Session &s, List list, qint64 id)
{
    return runSave(as(dm, s), listCommand(list, rights::ListAction::Unpost), [&]() -> SaveResult {
        // Asked inside the same runSave as the unposting, so the answer and the change belong to
        // one transaction.
        if (const std::optional<QString> refusal = unpostRefusal(dm, list, id))
            return SaveResult::refusal(*refusal);
        return storedpurchases::act(dm, s, purchaseKindOf(list), id, StoredAction::Unpost);
    });
}

// Answers only for the moment the window opens. savePurchase asks the purchase rules again in its
// own transaction, since a note or payment may be added while the user is typing.
std::optional<QString> editRefusal(TDMInventory &dm, List list, qint64 id)
{
    return referenced(dm, list, id, references::Use::Edit);
}

SaveResult remove(TDMInventory &dm, const Session &s, List list, qint64 id)
{
    const PurchaseDocumentKind &k = documentKind(list);
    return runSave(as(dm, s), listCommand(list, rights::ListAction::Delete), [&]() -> SaveResult {
        // The flag is read afresh because the list on screen may be older than the stored row. A
        // NULL flag converts to false and counts as unposted.
        QSqlQuery h = dm.exec(QStringLiteral("SELECT posted FROM %1 WHERE idpembelian = ?").arg(k.headerTable), {id});
        if (!h.next())
            return SaveResult::refusal(posting::Gone);
        if (h.value(0).toBool())
            return SaveResult::refusal(posting::AlreadyPosted);
        // Only the first row is needed, so the open result is released before further statements
        // run on the connection.
        h.finish();
        if (const std::optional<QString> held = referenced(dm, list, id, references::Use::Delete))
            return SaveResult::refusal(*held);
        // A return's note and a write-off's damaged goods go with it (the kinds' attached effects).
        return storedpurchases::act(dm, s, purchaseKindOf(list), id, StoredAction::Remove);
    });
}

// Loads the purchase, cuts the lines and saves the rest through savePurchase, so stock, totals and
// serial units are handled as in any other edit. That save runs in a runSave of its own inside
// this one and checks the rights of an edit on top of the delete right. If no lines or a zero
// total remain, its check refuses and the purchase has to be deleted as a whole.
SaveResult removeItemLines(TDMInventory &dm, const Session &s, qint64 id, int idbarang)
{
    return runSave(as(dm, s), rights::command::DeletePurchase, [&]() -> SaveResult {
        QSqlQuery h = dm.exec(QStringLiteral("SELECT posted FROM %1 WHERE idpembelian = ?").arg(names().Tbl_G7_beli), {id});
        if (!h.next())
            return SaveResult::refusal(posting::Gone);
        if (h.value(0).toBool())
            return SaveResult::refusal(posting::AlreadyPosted);
        h.finish();
        PurchaseDocument doc(dm);
        if (!doc.loadStored(int(id)))
            return SaveResult::refusal(posting::Gone);
        // Runs from the last row up because removing a line shifts the later ones. Going down with
        // matches in rows 2 and 3, removing row 2 would move the other match into its place and
        // the next step would skip it.
        for (int row = doc.basket().rowCount() - 1; row >= 0; --row)
            if (doc.basket().line(row).idBarang == idbarang)
                doc.basket().removeLine(row);
        return purchasesave::savePurchase(dm, s, doc.value());
    });
}

QString postQuestion(const QString &number) { return lists::postQuestion(number); }

QString postAllQuestion() { return lists::postAllQuestion(); }

QString unpostQuestion(const QString &number) { return lists::unpostQuestion(number, QStringLiteral("pembelian")); }

QString deleteQuestion(const QString &number)
{
    return QStringLiteral("Anda yakin ingin menghapus\r\nNo Faktur %1 ??").arg(number);
}

QString removeItemQuestion(const QString &item)
{
    // The item text is filled into the middle piece before the pieces are joined, so the outer two
    // are never searched for markers.
    return QStringLiteral("Anda ingin ") + QStringLiteral("dan yakin ingin menghapus data %1\r\npada tabel beli ??").arg(item) +
           QStringLiteral("\r\nTekan Ya Untuk Melanjutkan");
}

} // namespace purchaselists
