/*
 * Builds the descriptions of four document lists (sales, orders, cancelled sales and returns) and
 * carries out what their commands ask. documentKind() ties a list to its tables and posting
 * effects; kind() adds columns, texts and handlers, and those handlers lead back to post(),
 * unpost(), remove() and postAll() below. Each of these four runs inside runSave() under the right
 * of its action, with the refusals checked in there before anything is changed. The stored
 * document is fetched through a loader that refers to the document kind, so kinds have to be
 * long-lived objects.
 */
#include "pos/core/saleslists.h"

#include "pos/core/documentposting.h"
#include "pos/core/receipt.h"
#include "pos/core/receiptreports.h"
#include "pos/core/references.h"
#include "pos/core/salesdocumentkind.h"
#include "pos/core/storedsales.h"

#include "shell/core/listquestions.h"
#include "shell/core/dminventory.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/progress.h"

#include <QSqlQuery>

namespace saleslists {

namespace {

using lists::Column;
using lists::Command;
using lists::Format;
using lists::RowNeeds;

const schema::TableNames &names() { return schema::tableNames(); }

// Orders are stored like cancelled sales, in tables of their own, and move nothing.
SalesDocumentKind orderKind()
{
    // A copy, because of() hands out the one shared cancelled-sale kind, which has to keep its own
    // tables.
    SalesDocumentKind k = SalesDocumentKind::of(SalesKind::VoidedSale);
    // The table names stand twice: withEffects() already copied them into effects when the kind
    // was built. Setting only k.headerTable would leave the posting working on Tbl_G8_jual_b while
    // the list shows Tbl_G8_jual_o.
    k.headerTable = k.effects.headerTable = names().Tbl_G8_jual_o;
    k.lineTable = k.effects.lineTable = names().Tbl_G8_jualdtl_o;
    return k;
}

posting::Loader loaderOf(const SalesDocumentKind &k)
{
    // The lambda holds a reference to k, not a copy, so k must outlive the loader. The kinds from
    // documentKind() are statics and do; a local SalesDocumentKind passed here would dangle.
    return [&k](TDMInventory &dm, qint64 id) { return storedsales::load(dm, k, id); };
}

posting::BatchLoader batchLoaderOf(const SalesDocumentKind &k)
{
    // The counterpart for postMany(): it takes a whole list of ids per call where loaderOf() takes
    // one. The same lifetime rule holds for k.
    return [&k](TDMInventory &dm, const QList<qint64> &ids) { return storedsales::loadMany(dm, k, ids, storedsales::Reading::Goods); };
}

QList<Column> saleColumns(bool isReturn)
{
    return lists::documentColumns(QStringLiteral("jual"), QStringLiteral("Jual"), QStringLiteral("Nota"), isReturn,
                                  {{QStringLiteral("kode"), QStringLiteral("Pelanggan|Kode"), Format::Text, 80},
                                   {QStringLiteral("nama"), QStringLiteral("Pelanggan|Nama"), Format::Text, 160}},
                                  QStringLiteral("Keterangan| Posted"));
}

QList<Column> lineColumns()
{
    QList<Column> c{{QStringLiteral("kode_var"), QStringLiteral("Kode Brg & Jasa"), Format::Text, 100},
                    {QStringLiteral("nama_var"), QStringLiteral("Nama Barang & Jasa"), Format::Text, 200}};
    c << lists::packColumns(QStringLiteral("Harga Jual"), QStringLiteral("Kemasan|Total Oty"), QStringLiteral("hjual1"));
    c << Column{QStringLiteral("hjual2"), QStringLiteral("Grand Total"), Format::Money, 100}
      << Column{QStringLiteral("no_seri"), QStringLiteral("No Seri - No Imei"), Format::Text, 120}
      << Column{QStringLiteral("garansi"), QStringLiteral("Garansi"), Format::Text, 80};
    return c;
}

lists::ListKind base(List list, const SalesDocumentKind &doc)
{
    lists::ListKind k =
        familyBase(doc.headerTable, doc.lineTable, names().Tbl_G4_pembeli_1,
                   {QStringLiteral("kode"), QStringLiteral("nama")},
                   {QStringLiteral("kode"), QStringLiteral("namabarang"), QStringLiteral("id_online")});
    k.columns = saleColumns(list == List::Returns);
    k.lineColumns = lineColumns();
    // The same field familyBase() names as totalColumn; change the two together.
    k.footerField = QStringLiteral("totaljual2");
    k.summaryDayTitle = list == List::Returns ? QStringLiteral("Tgl Retur") : QStringLiteral("Tgl Jual");
    k.summaryMonthTitle = QStringLiteral("Bulan");
    // The prefixes tell the two tables apart: nojual is the header's number column, nama one of
    // the party columns passed above.
    k.search = {{QStringLiteral("Faktur Jual"), QStringLiteral("b.nojual")},
                {QStringLiteral("Pelanggan"), QStringLiteral("p.nama")}};
    // Only a sale reopens in the cashier window: its save stores into the sales tables, which
    // an order, a cancelled sale or a return would be moved into.
    k.commands = {{Command::Edit, list == List::Sales ? RowNeeds::Unposted : RowNeeds::Never},
                  {Command::Delete, RowNeeds::Unposted},
                  {Command::Post, RowNeeds::Unposted},
                  {Command::PostAll, RowNeeds::Unposted},
                  {Command::Unpost, RowNeeds::PostedInBookYear},
                  {Command::Print, RowNeeds::Always}};
    // The order of the functions matters: post, unpost and remove have the same signature, so the
    // compiler would not notice two of them swapped.
    k.handlers = lists::handlersOf<List>(list, {&post, &unpost, &remove, &postAll});
    k.texts = {.postQuestion = postQuestion(QStringLiteral("%1")),
               .postAllQuestion = postAllQuestion(),
               .unpostQuestion = unpostQuestion(QStringLiteral("%1")),
               .deleteQuestion = deleteQuestion(QStringLiteral("%1")),
               .posted = PostedText,
               .postFailed = PostFailedText,
               .unpostFailed = UnpostFailedText,
               .deleted = DeletedText,
               .deleteFailed = DeleteFailedText};
    return k;
}

// What tells the four lists apart beyond their tables.
struct Window {
    const char *formClass;
    const char *caption;
    const char *title;
    int activeListCode;
    const char *firstPage;
    const char *furtherPages;   // separated by "|"
};

lists::ListKind listOf(List list)
{
    // Indexed by int(list), so the rows must stand in the order of the List values: sales, orders,
    // cancelled sales, returns. A new list needs its row at the matching place here and in kind().
    static const Window windows[] = {
        {"TfrmDaftarJual", "Daftar Penjualan", "Daftar Penjualan", 14, "Riwayat Penjualan", "Barang No Seri|Grafik"},
        {"TfrmDaftarJual_Order", "Daftar Order Penjualan", "Daftar Order Penjualan", 14, "Riwayat Penjualan",
         "Data Order Online"},
        {"TfrmDaftarJual_Batal", "Daftar Batal Penjualan", "Daftar Batal  Penjualan", 14, "Riwayat Batal Penjualan",
         "Top Rangking"},
        {"TfrmDaftarJual_Retur2", "Daftar  Retur Penjualan", "Daftar Retur Penjualan", 16, "Riwayat Retur Penjualan",
         "Barang No Seri"},
    };
    const Window &w = windows[int(list)];
    lists::ListKind k = base(list, documentKind(list));
    k.formClass = QString::fromLatin1(w.formClass);
    k.objectName = k.formClass.mid(1);   // "TfrmDaftarJual" -> "frmDaftarJual"
    k.caption = QString::fromLatin1(w.caption);
    k.title = QString::fromLatin1(w.title);
    k.activeListCode = w.activeListCode;
    k.firstPage = QString::fromLatin1(w.firstPage);
    // "Barang No Seri|Grafik" gives two further pages, "Top Rangking" without a bar gives one.
    k.furtherPages = QString::fromLatin1(w.furtherPages).split(QLatin1Char('|'));
    return k;
}

// Posting (+1) or unposting (-1) of one document, inside the caller's transaction or its own.
SaveResult setPosted(TDMInventory &dm, const Session &s, List list, qint64 id, int sign)
{
    const SalesDocumentKind &k = documentKind(list);
    // Only a sign above 0 posts; every other value, 0 included, unposts.
    return sign > 0 ? posting::postStored(dm, s, k.effects, loaderOf(k), id)
                    : posting::unpostStored(dm, s, k.effects, loaderOf(k), id);
}

// The records that hold a document of the list: a sale is held by its return and by a payment
// of its receivable, a return by its processed record; orders and cancelled sales have no
// such rows.
const references::Kind *heldBy(List list)
{
    if (list == List::Sales)
        return &references::sale();
    if (list == List::Returns)
        return &references::salesReturn();
    // With null, referenced() finds no reason to refuse, while unpostRefusal() passes the null on,
    // so references::unpostRefusal() has to accept it.
    return nullptr;
}

// Why `use` of the document is refused by the records that name it, or nothing.
std::optional<QString> referenced(TDMInventory &dm, List list, qint64 id, references::Use use)
{
    if (const references::Kind *k = heldBy(list))
        return references::refusal(dm, *k, id, use);
    return std::nullopt;
}

const QString &listCommand(List list, rights::ListAction action)
{
    // Only returns have rights of their own here; orders and cancelled sales pass under the same
    // rights as sales.
    return rights::listCommand(rights::Family::Sales, list == List::Returns, action);
}

core::DbContext as(TDMInventory &dm, const Session &s) { return core::DbContext(dm).withSession(s); }

// Why the document may not be unposted, or nothing.
std::optional<QString> unpostRefusal(TDMInventory &dm, List list, qint64 id)
{
    return references::unpostRefusal(dm, documentKind(list).headerTable, QStringLiteral("idpenjualan"), QStringLiteral("tgljual"),
                                     heldBy(list), id);
}

} // namespace

const SalesDocumentKind &documentKind(List list)
{
    // SalesKind has no value for orders, so their kind is built here on the first call and kept.
    // Callers get references that stay valid for the rest of the run, which the loaders rely on.
    static const SalesDocumentKind orders = orderKind();
    switch (list) {
    case List::Sales: return SalesDocumentKind::of(SalesKind::Sale);
    case List::Orders: return orders;
    case List::Voids: return SalesDocumentKind::of(SalesKind::VoidedSale);
    case List::Returns: return SalesDocumentKind::of(SalesKind::Return);
    }
    // The switch has no default, so a compiler can warn when a new List value lacks its case;
    // reaching this point is undefined behaviour.
    Q_UNREACHABLE();
}

// Holds the column names the family's tables share, while the caller supplies the tables and the
// party and item columns. The header's key is idpenjualan but its lines point to it by idJual, the
// same pair withEffects() gives the posting.
lists::ListKind familyBase(const QString &headerTable, const QString &lineTable, const QString &partyTable,
                           const QStringList &partyColumns, const QStringList &itemColumns)
{
    lists::ListKind k;
    k.headerTable = headerTable;
    k.headerKey = QStringLiteral("idpenjualan");
    k.dateColumn = QStringLiteral("tgljual");
    k.numberColumn = QStringLiteral("nojual");
    k.totalColumn = QStringLiteral("totaljual2");
    k.countColumn = QStringLiteral("norec");
    k.postedColumn = QStringLiteral("posted");
    // The leading space lets the clause be appended directly to a statement.
    k.defaultOrder = QStringLiteral(" ORDER BY nojual DESC");
    k.partyTable = partyTable;
    k.partyKey = QStringLiteral("idpembeli");
    k.partyColumns = partyColumns;
    k.lineTable = lineTable;
    k.lineKey = QStringLiteral("idJual");
    k.itemTable = schema::tableNames().Tbl_G5_barang;
    k.itemKey = QStringLiteral("idbarang");
    k.itemColumns = itemColumns;
    return k;
}

const lists::ListKind &kind(List list)
{
    // All four descriptions are built together on the first call, and the order must follow the
    // List values because the result is picked by index.
    static const lists::ListKind kinds[] = {listOf(List::Sales), listOf(List::Orders), listOf(List::Voids),
                                            listOf(List::Returns)};
    return kinds[int(list)];
}

SaveResult post(TDMInventory &dm, const Session &s, List list, qint64 id)
{
    return runSave(as(dm, s), listCommand(list, rights::ListAction::Post), [&] { return setPosted(dm, s, list, id, +1); });
}

SaveResult postAll(TDMInventory &dm, const Session &s, List list, const QList<qint64> &ids, core::Progress *progress)
{
    const SalesDocumentKind &k = documentKind(list);
    // Needs a name: an unnamed temporary would end at the semicolon, whereas this one lasts until
    // runSave() has returned.
    const core::WatchedRun watched(progress);
    // All the ids go through one runSave(), under the same right as posting a single document.
    return runSave(as(dm, s), listCommand(list, rights::ListAction::Post),
                   [&] { return posting::postMany(dm, s, k.effects, batchLoaderOf(k), ids, progress); });
}

SaveResult unpost(TDMInventory &dm, const Session &s, List list, qint64 id)
{
    return runSave(as(dm, s), listCommand(list, rights::ListAction::Unpost), [&]() -> SaveResult {
        // Asked before setPosted(), so a refused document keeps its postings untouched.
        if (const std::optional<QString> refusal = unpostRefusal(dm, list, id))
            return SaveResult::refusal(*refusal);
        const SaveResult undone = setPosted(dm, s, list, id, -1);
        if (!undone.ok())
            return undone;
        // Counts how often the document was unposted, and only after the unposting succeeded.
        // COALESCE covers a row never counted: NULL becomes 1, 2 becomes 3.
        dm.exec(QStringLiteral("UPDATE %1 SET unposting = COALESCE(unposting, 0) + 1 WHERE idpenjualan = ?")
                    .arg(documentKind(list).headerTable),
                {id});
        return undone;
    });
}

std::optional<QString> editRefusal(TDMInventory &dm, List list, qint64 id)
{
    // Looks only at the records that name the document, so orders and cancelled sales are not
    // refused here. The posted state is covered by the Edit command's RowNeeds in base().
    return referenced(dm, list, id, references::Use::Edit);
}

SaveResult remove(TDMInventory &dm, const Session &s, List list, qint64 id)
{
    const SalesDocumentKind &k = documentKind(list);
    return runSave(as(dm, s), listCommand(list, rights::ListAction::Delete), [&]() -> SaveResult {
        // The flag is read anew, since the row on screen may be older than the table: the document
        // may have been posted or deleted meanwhile.
        QSqlQuery h = dm.exec(QStringLiteral("SELECT posted FROM %1 WHERE idpenjualan = ?").arg(k.headerTable), {id});
        if (!h.next())
            return SaveResult::refusal(posting::Gone);
        // A NULL flag reads as false and so counts as unposted.
        if (h.value(0).toBool())
            return SaveResult::refusal(posting::AlreadyPosted);
        // Releases the SELECT before further statements run on the connection.
        h.finish();
        if (const std::optional<QString> held = referenced(dm, list, id, references::Use::Delete))
            return SaveResult::refusal(*held);
        return posting::removeStored(dm, s, k.effects, loaderOf(k), id);
    });
}

std::optional<reports::Report> invoice(TDMInventory &dm, List list, qint64 id, bool large)
{
    const std::optional<receipt::Data> data = receipt::loadStored(dm, documentKind(list), id, {});
    // When no stored data comes back there is no report, so the caller must test the result before
    // using it.
    if (!data)
        return std::nullopt;
    return receiptreports::listInvoice(*data, large);
}

QString postQuestion(const QString &number) { return lists::postQuestion(number); }

QString postAllQuestion() { return lists::postAllQuestion(); }

// The word "penjualan" goes into the question of all four lists, since base() calls this for each
// of them.
QString unpostQuestion(const QString &number) { return lists::unpostQuestion(number, QStringLiteral("penjualan")); }

QString deleteQuestion(const QString &number)
{
    return QStringLiteral("Anda ingin ") + QStringLiteral("ingin menghapus\r\nNo Faktur %1 ??").arg(number);
}

} // namespace saleslists
