#include "pos/core/salesave.h"

#include "pos/core/heldsales.h"
#include "pos/core/payment.h"
#include "pos/core/receiptnumber.h"
#include "pos/core/references.h"
#include "pos/core/salerows.h"
#include "pos/core/salesdocument.h"
#include "pos/core/returnsave.h"
#include "pos/core/storedsales.h"
#include "pos/core/storedversion.h"
#include "pos/core/salesums.h"
#include "pos/core/transfersave.h"
#include "pos/core/wallet.h"

#include "stock/core/stockrecords.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/session.h"
#include "shell/core/shopprofile.h"

#include "schema/ddl.h"

#include <QSqlQuery>
#include <QSysInfo>
#include <algorithm>

namespace salesave {

namespace {

QString &workstationOverride()
{
    static QString name;
    return name;
}

const schema::TableNames &names() { return schema::tableNames(); }

const QString NumberTaken = QStringLiteral("Nomor Nota sudah pernah dipakai");

// The item's sale price becomes the price the line was sold at. The markup over the
// purchase price is kept as it is where the purchase price is 0: no markup follows from it.
void updateMasterPrice(TDMInventory &dm, const BasketLine &line)
{
    RowWriter price(dm, names().Tbl_G5_hjual);
    price.set("hargajual1", line.HSatuan);
    if (!line.HBeli.isZero())
        price.set("markup", (line.HSatuan - line.HBeli).toDouble() / line.HBeli.toDouble() / 0.01);
    price.update(QStringList{QStringLiteral("idbarang"), QStringLiteral("nourut")}, QVariantList{line.IDBarang, 1});
    RowWriter(dm, names().Tbl_G5_barang).set("hjual", line.HSatuan).update("idbarang", line.IDBarang);
}

// An order of an order board paid by this sale with its lines, and the lines of the
// merged-payment list this workstation's board handed over; an order the list pays in full is
// paid. Lists kept before lists had owners are billed by whichever till takes them.
void markServiceOrders(TDMInventory &dm, const SaleHeader &h, const QString &nojual)
{
    const QString orders = names().Tbl_G8_jual_Resto;
    const QString lines = names().Tbl_G8_jual_RestoDtl;
    if (h.paidServiceOrderId >= 1) {
        RowWriter(dm, orders).set("sudah_bayar", true).update("idpenjualan", h.paidServiceOrderId);
        dm.exec(QStringLiteral("UPDATE %1 SET sudah_bayar = ?, nota_bayar = ? WHERE idJual = ? AND sudah_bayar = ?").arg(lines),
                {true, nojual, h.paidServiceOrderId, false});
    }
    if (!h.serviceBillLoaded)
        return;
    const QString billed = names().Tbl_g8_jual_resgo;
    const QString ours = QStringLiteral("((stasiun = ? AND diserahkan = ?) OR stasiun IS NULL OR stasiun = '')");
    const QVariantList owner{workstationName(), true};
    dm.exec(QStringLiteral("UPDATE %1 SET status = ?, nota_bayar = ? WHERE idjualp IN (SELECT idjualp FROM %2 WHERE %3)")
                .arg(lines, billed, ours),
            QVariantList{true, nojual} + owner);
    dm.exec(QStringLiteral("UPDATE %1 SET sudah_bayar = ? WHERE idpenjualan IN (SELECT idjual FROM %2 WHERE %3) "
                           "AND NOT EXISTS (SELECT 1 FROM %4 d WHERE d.idJual = %1.idpenjualan AND d.status = ?)")
                .arg(orders, billed, ours, lines),
            QVariantList{true} + owner + QVariantList{false});
    dm.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(billed, ours), owner);
    dm.touch(orders);
    dm.touch(lines);
    dm.touch(billed);
}

// An edit stores a document again under a new key, with the number the user sees: a document
// edited on another workstation since this window opened it stands under another key with
// that number. Its key, read by a locking read, and whether it is posted.
std::optional<std::pair<qint64, bool>> storedAgainElsewhere(TDMInventory &dm, const SalesDocumentKind &kind, qint64 storedId,
                                                            const QString &number)
{
    const posting::Effects &k = kind.effects;
    QSqlQuery q = dm.exec(QStringLiteral("SELECT %1 AS key_, posted FROM %2 WHERE nojual = ? AND %1 <> ?%3")
                              .arg(k.headerKey, k.headerTable, dm.dialect().forUpdate()),
                          {number, storedId});
    RowReader row(q);
    if (!row.next())
        return std::nullopt;
    return std::pair{row.int64("key_"), row.flag("posted")};
}

// Every item the save moves (the stored version's too, which an edit takes back), locked in
// one order before anything moves; returns which of them the item master holds.
QSet<int> lockItems(TDMInventory &dm, const SaleRecord &r, const std::optional<posting::Document> &previous)
{
    QList<int> items;
    if (previous)
        for (const posting::Line &line : previous->lines)
            items << line.idbarang;
    for (const BasketLine &line : r.lines)
        items << line.IDBarang;
    return stock::StockRecords(dm).lockPresentItems(items);
}

// The header's columns that tell this till's sale from another one with the same key and
// number. A commit cut off on a cluster node that then died was never stored, and the nodes
// that go on hand out its key and its number again, to a sale of another till: the lookup after
// reconnecting knows the sale by what its till wrote, not by key and number alone.
const QStringList OwnHeader{QStringLiteral("nojual"),     QStringLiteral("tgljual"), QStringLiteral("jam"),
                            QStringLiteral("idoperator"), QStringLiteral("shift"),   QStringLiteral("totaljual2")};

// Whether the header's `column` is one of those. A name of another length is passed over
// without comparing its letters: the lookup is made for every sale.
bool ownHeaderColumn(const QString &column)
{
    return std::any_of(OwnHeader.cbegin(), OwnHeader.cend(), [&](const QString &own) {
        return own.size() == column.size() && own.compare(column, Qt::CaseInsensitive) == 0;
    });
}

// The lookup of the header `header` wrote under key `id`: its statement and bound values.
std::pair<QString, QVariantList> ownHeaderLookup(const RowWriter &header, qint64 id)
{
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE idpenjualan = ?").arg(header.table());
    QVariantList params{id};
    const QStringList columns = header.columns();
    const QVariantList values = header.values();
    // A column written empty says nothing of whose sale it is (and equals nothing in SQL).
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (ownHeaderColumn(columns.at(i)) && !values.at(i).isNull()) {
            sql += QStringLiteral(" AND ") + columns.at(i) + QStringLiteral(" = ?");
            params << values.at(i);
        }
    return {sql, params};
}

} // namespace

std::optional<SaveResult> figureRefusal(const SaleAmounts::Values &a)
{
    // A document never stores a negative sum: it would lower the customer's totals.
    if (a.paid < Money())
        return SaveResult::refusal(NegativePayment, QStringLiteral("edtBayar"));
    if (a.grandTotal < Money())
        return SaveResult::refusal(NegativeTotal, QStringLiteral("EdtDisctRp"));
    return std::nullopt;
}

Result saveDocument(TDMInventory &dm, const Session &s, const SalesDocument &doc, const Options &options,
                    const DocumentWork &work)
{
    Result out;
    const SalesDocumentKind &kind = doc.kind();
    out.kind = kind.kind;
    const bool isNew = doc.isNew();
    const bool online = seams::onlineState().isOnline();
    bool numberTaken = false;
    std::pair<QString, QVariantList> written;
    const auto taken = [&] {
        numberTaken = true;
        return SaveResult::refusal(NumberTaken, QStringLiteral("edtNoFaktur"));
    };
    // A stored document is edited from its list: the list's right, not the till's.
    const QString &door = isNew ? kind.saveCommand : kind.editCommand;
    out.save = runSave(
        core::DbContext(dm).withSession(s), door,
        [&]() -> SaveResult {
            // The version the window opened, held before anything else is read: a posting or
            // an edit of another workstation finished first is found here, one that comes
            // later waits for this save.
            if (!isNew) {
                if (const std::optional<QString> stale =
                        storedversion::refusal(dm, kind.effects, doc.header().storedId, doc.header().storedVersion)) {
                    // The kind's own word on what became of it (sent, returned, paid) tells more.
                    if (work.checkStored)
                        if (const SaveResult own = work.checkStored(dm, doc.header().storedId); !own.ok())
                            return own;
                    return SaveResult::refusal(*stale);
                }
                if (const auto again = storedAgainElsewhere(dm, kind, doc.header().storedId, doc.header().nojual)) {
                    if (work.checkStored)
                        if (const SaveResult own = work.checkStored(dm, again->first); !own.ok())
                            return own;
                    return SaveResult::refusal(again->second ? posting::AlreadyPosted : storedversion::EditedElsewhere);
                }
            }
            const bool posted = shopprofile::flag(dm.db(), &shopprofile::Profile::langsungPostingJual);
            SaleRecord r = salerows::record(doc, s.shift, s.operatorId, posted, online, seams::clock().time());
            if (work.adjust)
                work.adjust(r);
            // The version an edit replaces, read once for its items' lock and its take-back.
            const std::optional<posting::Document> previous =
                isNew ? std::nullopt : storedsales::load(dm, kind, doc.header().storedId);
            const QSet<int> present = lockItems(dm, r, previous);
            if (isNew)
                r.nojual = receiptnumber::draw(dm, dm.AwalanNota);
            if (r.nojual.isEmpty())
                return SaveResult::refusal(QStringLiteral("Nomor Nota belum diisi"), QStringLiteral("edtNoFaktur"));
            if (isNew
                && core::DbContext(dm).run(QStringLiteral("SELECT 1 FROM %1 WHERE nojual = ?").arg(kind.headerTable),
                                           {r.nojual}, [](QSqlQuery &q) { return q.next(); }))
                return taken();
            if (r.partyName.trimmed().isEmpty())
                return SaveResult::refusal(QStringLiteral("Pelanggan masih kosong"), QStringLiteral("dblkcbbPelanggan"));
            const SaleAmounts::Values &a = r.amounts;
            // A document is its lines: a total without any is no sale, whatever its figures say.
            if (a.total.isZero() || r.lines.isEmpty())
                return SaveResult::refusal(QStringLiteral("Belum ada transaksi"), QStringLiteral("edtTotal"));
            if (a.grandTotal > Money() && a.grandTotal > a.paid && r.type == SaleType::Tunai)
                return SaveResult::refusal(QStringLiteral("Uang Pembayaran belum benar"), QStringLiteral("edtBayar"));
            if (const std::optional<SaveResult> figures = figureRefusal(a))
                return *figures;
            // The save refuses what the paid field refuses, whichever way the cashier reached
            // the save: a credit sale paid in full is no credit sale, and a cash sale is paid
            // at least its amount due ("Total Bayar"), the grand total with its rounding to
            // the customer's savings. Paid between the two, the sale would store as cash and
            // savings a rounding never taken; a customer who keeps it is given no savings by
            // the cashier ("Simpanan" 0), and then the grand total is due.
            if (kind.kind == SalesKind::Sale)
                if (const std::optional<payment::Refusal> refused = payment::checkPaidOnLeave(r.type, a.paid, a.amountDue))
                    return SaveResult::refusal(refused->text, refused->field);

            // Removed by another workstation since the form opened it: saved, the edit would
            // stand as a new document that nobody made.
            if (!isNew && !previous)
                return SaveResult::refusal(posting::Gone);
            // An edited document first takes back what its stored version applied.
            if (!isNew && work.checkStored) {
                const SaveResult replaceable = work.checkStored(dm, doc.header().storedId);
                if (!replaceable.ok())
                    return replaceable;
            }
            if (previous)
                storedsales::takeBack(dm, kind, *previous);
            RowWriter header = salerows::headerRow(dm, kind.headerTable, r, salerows::formOf(r.type));
            const qint64 id = header.insert();
            written = ownHeaderLookup(header, id);
            salerows::insertLines(dm, kind.lineTable, r, id);
            if (work.post) {
                const SaveResult records = work.post(r, id);
                if (!records.ok())
                    return records;
            }
            posting::Document stored = storedsales::documentOf(dm, r, id);
            if (const QList<posting::Line> gone = posting::markGoneItems(stored, present); !gone.isEmpty())
                return SaveResult::refusal(posting::goneItemsText(gone));
            stored.goodsMove = work.goodsMove;
            if (work.document)
                work.document(stored);
            posting::apply(dm, kind.effects, stored, +1);
            auditlog::record(dm, s, QString(), work.auditText.arg(r.nojual, a.grandTotal.toPlain()));
            out.nojual = r.nojual;
            return SaveResult::saved(id);
        },
        [&](const schema::UniqueKey &key) -> std::optional<SaveResult> {
            if (key.is(kind.headerTable, {QStringLiteral("nojual")}))
                return taken();
            return std::nullopt;
        },
        [&](const SaveResult &) { return dm.exec(written.first, written.second).next(); });
    if (numberTaken)
        out.nextNumber = receiptnumber::skipTaken(dm, dm.AwalanNota);
    if (!out.ok()) {
        out.nojual.clear();
        return out;
    }
    out.after.infoText = kind.savedText;
    out.after.print = options.print;
    out.after.poleThanks = options.poleDisplay;
    out.after.startNew = isNew;
    out.after.closeWindow = !isNew;
    out.payment = doc.paymentSplit();
    if (kind.giftNotice)
        out.after.gifts = doc.gifts();
    return out;
}

namespace {

// The sale's own records beside its postings: the held order it sells, the item prices, the
// order boards' marks and the wallet's debit. A sale a return or a payment names stays as it is.
DocumentWork saleWork(TDMInventory &dm, const SalesDocument &doc, const Options &options)
{
    DocumentWork work;
    work.checkStored = [](TDMInventory &db, qint64 storedId) -> SaveResult {
        if (const std::optional<QString> held = references::refusal(db, references::sale(), storedId, references::Use::Edit))
            return SaveResult::refusal(*held);
        return SaveResult::saved(storedId);
    };
    work.post = [&dm, &doc, &options](const SaleRecord &r, qint64 id) -> SaveResult {
        if (options.heldOrderId != 0) {
            const SaveResult sold = heldsales::markSold(dm, options.heldOrderId);
            if (!sold.ok())
                return sold;
        }
        if (options.updateMasterPrice)
            for (const BasketLine &line : r.lines)
                updateMasterPrice(dm, line);
        markServiceOrders(dm, doc.header(), r.nojual);
        if (options.wallet) {
            const WalletPayment &w = *options.wallet;
            return wallet::debit(dm, {w.idpembeli, r.nojual, w.amount, w.cash, w.cashHandedOver, w.cashChange});
        }
        return SaveResult::saved(id);
    };
    work.auditText = QStringLiteral("Simpan penjualan %1, total %2");
    return work;
}

} // namespace

Result saveSale(TDMInventory &dm, const Session &s, const SalesDocument &doc, const Options &options)
{
    // One entry for the family: the document's kind names its own records.
    switch (doc.kind().kind) {
    case SalesKind::Transfer: return saveDocument(dm, s, doc, options, transfersave::work());
    case SalesKind::Return:
        return saveDocument(dm, s, doc, options, returnsave::work(dm, options.returnAction, doc.header().returnedNumber));
    default: return saveDocument(dm, s, doc, options, saleWork(dm, doc, options));
    }
}

QStringList thanksLines() { return {QStringLiteral("    TERIMA KASIH    "), QStringLiteral(" ATAS KUNJUNGANNYA  ")}; }

QStringList afterCommit(const Result &sale, Devices &devices)
{
    QStringList failures;
    const auto report = [&](const QString &head, const QString &error) {
        const QString text = saveFailureText(head, error);
        failures << text;
        seams::messages().show(text, seams::applicationTitle(), MsgIcon::Error);
    };
    QString error;
    if (sale.after.print && !devices.printReceipt(sale, &error))
        report(QStringLiteral("Data sudah disimpan, nota gagal dicetak !"), error);
    error.clear();
    if (sale.after.poleThanks && !devices.showThanks(&error))
        report(QStringLiteral("Data sudah disimpan, layar pelanggan gagal dihubungi !"), error);
    return failures;
}

QString workstationName()
{
    const QString name = workstationOverride();
    return name.isEmpty() ? QSysInfo::machineHostName() : name;
}

void setWorkstationName(const QString &name) { workstationOverride() = name; }

} // namespace salesave
