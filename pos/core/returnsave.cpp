/*
 * Saves sales returns and keeps the return record that belongs to a refund or a deduction.
 * `saveReturn` passes the chosen action to the general sale save, and `work` supplies the steps in
 * which a return differs: finding the returned sale, naming it in the posting document and
 * checking a stored return before an edit. `attachRecord` hooks the record into the posting
 * effects, so it is written when the return is posted and removed when it is taken back. Removal
 * is refused once the record or one of its lines was processed further.
 */
#include "pos/core/returnsave.h"

#include "pos/core/references.h"
#include "pos/core/salerows.h"
#include "pos/core/salesdocument.h"

#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"

#include <QSqlQuery>
#include <memory>

namespace returnsave {

namespace {

// The return record of stored return `d`, from its header and lines as the save stored them,
// naming the sale it returns.
void writeRecord(TDMInventory &dm, const posting::Document &d)
{
    const schema::TableNames &n = dm.names();
    QSqlQuery h = dm.exec(QStringLiteral("SELECT nojual, tgljual, jam, totaljual, idpembeli, idoperator FROM %1 "
                                         "WHERE idpenjualan = ?")
                              .arg(n.Tbl_G8_jual_retur),
                          {d.id});
    RowReader header(h);
    // Without a stored header there is nothing to copy, so no record is written.
    if (!header.next())
        return;
    const QString nota = header.text(QStringLiteral("nojual"));
    const QDate date = header.date(QStringLiteral("tgljual"));
    const Money total = header.money(QStringLiteral("totaljual"));
    // Reads `d.returned` unchecked; `recordEffect` calls this function only when it is set.
    const Action action = Action(d.returned->action);
    // The insert returns the new record's key, which every detail line below needs, so the record
    // has to be written first. The whole total starts out as open in "sisa", and "idretur" is the
    // key by which the record is found again for checks and removal.
    const qint64 noreturn = RowWriter(dm, n.Tbl_G10_returnjual)
                                .set("nota", nota)
                                .set("memotindakan", QString())
                                .set("ket", "retjual")
                                .set("tgljual", date)
                                .set("hari", saletexts::dayName(date))
                                .set("jam", header.time(QStringLiteral("jam")))
                                .set("keterangan_tindakan", actionText(action))
                                .set("bayar", total)
                                .set("sisa", total)
                                .set("totaljual", total)
                                .set("totaljual2", total)
                                .set("idpenjualan", d.returned->document)
                                .set("idretur", d.id)
                                .set("idpembeli", header.integer(QStringLiteral("idpembeli")))
                                .set("bulan", date.month())
                                .set("tahun", date.year())
                                .set("mingguke", saletexts::weekNumber(date))
                                .set("idop", header.integer(QStringLiteral("idoperator")))
                                .set("tindakan", int(action))
                                .set("postedgl", false)
                                // Not yet taken up by a settlement: the settlement list looks for exactly these.
                                .set("adminproses", false)
                                .insert();
    h.finish();
    QSqlQuery l = dm.exec(QStringLiteral("SELECT idbarang, hsatuan, hjual1, hjual2, laba, discrp, total_jml_var FROM %1 "
                                         "WHERE idJual = ? ORDER BY no_urut")
                              .arg(n.Tbl_G8_jualdtl_retur),
                          {d.id});
    RowReader line(l);
    // Written together, a few rows a statement.
    QList<RowWriter> lines;
    while (line.next()) {
        RowWriter w(dm, n.Tbl_G10_returnjualdetail);
        // The discount is not kept apart here but added back into the profit: a line stored with
        // profit 4,000 and discount 1,000 gets "laba_RJ" 5,000 and "discrp" 0. The quantity is the
        // line's total from "total_jml_var".
        w.set("notadet", nota)
            .set("ketdet", "Barang Retur")
            .set("hsatuan", line.money(QStringLiteral("hsatuan")))
            .set("hjual1", line.money(QStringLiteral("hjual1")))
            .set("hjual2", line.money(QStringLiteral("hjual2")))
            .set("discrp", Money())
            // The line's profit before its discount, which the line stores taken off.
            .set("laba_RJ", line.money(QStringLiteral("laba")) + line.money(QStringLiteral("discrp")))
            .set("jml", line.real(QStringLiteral("total_jml_var")))
            .set("discpct", 0.0)
            .set("noreturn", noreturn)
            .set("idbarang", line.integer(QStringLiteral("idbarang")))
            // Nothing replaced and nothing journalled yet.
            .set("jml_ganti", 0.0)
            .set("posted_gl_inv", false);
        lines << w;
    }
    l.finish();
    RowWriter::insertTogether(lines);
}

// The return record follows its return: written with the save of a refund or a deduction,
// removed with the return's take-back.
void recordEffect(TDMInventory &dm, const posting::Document &d, int sign)
{
    // A negative sign is the take-back. It does not look at the action: a replacement has no
    // record, so the deletes simply find no rows.
    if (sign < 0)
        removeRecords(dm, salesRecords(dm.names()), d.id);
    else if (d.returned && takesGoodsBack(Action(d.returned->action)))
        writeRecord(dm, d);
}

} // namespace

RecordTables salesRecords(const schema::TableNames &n)
{
    // The condition uses the alias `r`, which `processedQuery` gives the record table; the two
    // have to change together.
    return {n.Tbl_G10_returnjual, n.Tbl_G10_returnjualdetail, QStringLiteral("r.adminproses <> 0 OR r.postedgl <> 0"),
            RecordProcessedText};
}

// Gives a query with one placeholder, the return's key, that yields a row when the record was
// settled or journaled, or when at least one of its lines was. The brackets around the
// alternatives keep them tied to that one return; without them the OR would match records of other
// returns.
QString processedQuery(const RecordTables &t)
{
    // Journaled lines count as the record's own processing.
    return QStringLiteral("SELECT 1 FROM %1 r WHERE r.idretur = ? AND (%2 OR EXISTS "
                          "(SELECT 1 FROM %3 d WHERE d.noreturn = r.noreturn AND d.posted_gl_inv <> 0))")
        .arg(t.records, t.processed, t.lines);
}

void removeRecords(TDMInventory &dm, const RecordTables &t, qint64 id)
{
    // Checked before the first delete, so a refusal leaves record and lines untouched. The throw
    // also stops the surrounding take-back.
    if (dm.exec(processedQuery(t), {id}).next())
        throw SaveRefusal{t.processedText};
    // The lines go first because they are found through their record; with the record deleted, the
    // subquery would no longer find them.
    dm.exec(QStringLiteral("DELETE FROM %1 WHERE noreturn IN (SELECT noreturn FROM %2 WHERE idretur = ?)").arg(t.lines, t.records),
            {id});
    dm.exec(QStringLiteral("DELETE FROM %1 WHERE idretur = ?").arg(t.records), {id});
}

void attachRecord(const posting::Effects &returnEffects)
{
    // Has to be called for the effects of returns before such documents are posted, otherwise they
    // get no return record.
    posting::attach(returnEffects, &recordEffect);
}

// Has three outcomes: 0 for a blank number, meaning that no sale is named, nothing for a number
// that does not exist, and otherwise the sale's key. Callers have to keep 0 and nothing apart,
// since only the latter is an error. Spaces around the number are ignored.
std::optional<qint64> returnedSale(TDMInventory &dm, const QString &number)
{
    if (number.trimmed().isEmpty())
        return 0;
    QSqlQuery q = dm.exec(QStringLiteral("SELECT idpenjualan FROM %1 WHERE nojual = ?").arg(dm.names().Tbl_G8_jual_1),
                          {number.trimmed()});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

QStringList actionItems()
{
    return {QStringLiteral("Ganti Barang"), QStringLiteral("Kembalikan Uang"), QStringLiteral("Potong Piutang")};
}

QString actionText(Action action)
{
    // There is no default label, so a compiler can warn when a new action is added without a text.
    // A replacement gets an empty text.
    switch (action) {
    case Action::Refund:
        return QStringLiteral("Uang Kembali");
    case Action::DeductReceivable:
        return QStringLiteral("Potong Piutang");
    case Action::Replace:
        break;
    }
    return QString();
}

// Decides both whether goods move in `work` and whether `recordEffect` writes a record, which
// keeps the two in step. A newly added action would count as taking goods back.
bool takesGoodsBack(Action action) { return action != Action::Replace; }

salesave::DocumentWork work(TDMInventory &dm, Action action, const QString &returnedNumber)
{
    salesave::DocumentWork work;
    // A refund or a deduction keeps a return record of its goods, attached to the kind; a
    // replacement moves none (a stored return moves goods when it has its record).
    work.goodsMove = takesGoodsBack(action);
    // Shared by the two callbacks below: `post` fills in the sale's key and `document` copies it
    // into the posting document. The shared pointer keeps it alive after this function returns.
    // Until `post` has run the key is 0, so `document` has to come after it.
    auto returned = std::make_shared<posting::Document::Returned>(posting::Document::Returned{int(action), 0});
    // `dm` is captured by reference and has to outlive the returned work, while the number is
    // copied.
    work.post = [&dm, returned, returnedNumber](const SaleRecord &, qint64 id) -> SaveResult {
        const std::optional<qint64> sale = returnedSale(dm, returnedNumber);
        if (!sale)
            return SaveResult::refusal(unknownSaleText(returnedNumber), QStringLiteral("edtNotaJual"));
        // A blank number arrives here as 0 and is saved as a return that names no sale.
        returned->document = *sale;
        return SaveResult::saved(id);
    };
    work.document = [returned](posting::Document &d) { d.returned = *returned; };
    // A return whose record was taken up further stays as it is, told in the edit's words.
    work.checkStored = [](TDMInventory &db, qint64 storedId) -> SaveResult {
        // Asks with the edit use, so the refusal opens with the edit's words and not with those
        // for unposting.
        if (const std::optional<QString> held =
                references::refusal(db, references::salesReturn(), storedId, references::Use::Edit))
            return SaveResult::refusal(*held);
        return SaveResult::saved(storedId);
    };
    work.auditText = QStringLiteral("Simpan retur penjualan %1, total %2");
    return work;
}

QString unknownSaleText(const QString &number)
{
    return QStringLiteral("Nota Jual %1 tidak ditemukan").arg(number.trimmed());
}

salesave::Result saveReturn(TDMInventory &dm, const Session &s, const SalesDocument &doc, Action action,
                            const salesave::Options &options)
{
    // Checked in debug builds only; callers have to pass a document of the return kind.
    Q_ASSERT(doc.kind().kind == SalesKind::Return);
    salesave::Options withAction = options;
    // Replaces whatever action the caller's options held, on a copy, so the argument decides and
    // the caller's options stay unchanged.
    withAction.returnAction = action;
    return salesave::saveSale(dm, s, doc, withAction);
}

} // namespace returnsave
