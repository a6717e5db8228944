/*
 * Stores a purchase return or a write-off, new or edited, through the one path in saveReturn. It
 * refuses what may not be stored, takes back the version being edited, inserts the new header and
 * rows, then hands a posting::Document to posting::apply. The return note isn't written in that
 * path: noteEffect, attached to the return kind, builds it from the rows just inserted, so they
 * have to be in the tables before apply runs. Damaged-goods rows go the other way: the save
 * inserts them and writeOffEffect only removes them. Both effects remove their rows when called
 * with a negative sign.
 */
#include "purchasing/core/returnsave.h"

#include "purchasing/core/purchasereferences.h"
#include "purchasing/core/purchasewriters.h"
#include "purchasing/core/storedpurchases.h"

#include "pos/core/returnsave.h"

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
#include <QStringList>

namespace returnsave {

namespace {

// Damaged goods awaiting their journal (id_trans 0).
constexpr int DamagedGoodsTrans = 0;

// The return note of stored return `d`, from its header and lines as the save stored them,
// naming the purchase it returns.
void writeNote(TDMInventory &dm, const posting::Document &d)
{
    // Everything but the purchase and the follow-up is read back from the stored header, so the
    // note carries the same day, week and operator as the return itself. The caller must have
    // checked that d.returned is set, as it is read without a test below.
    const schema::TableNames &t = dm.names();
    QSqlQuery h = dm.exec(QStringLiteral("SELECT nobeli, tglbeli, jam, hari, mingguke, totalbeli1, idsupplier, idoperator "
                                         "FROM %1 WHERE idpembelian = ?")
                              .arg(t.Tbl_G7_beli_retur),
                          {d.id});
    RowReader header(h);
    // With no header row under this id, neither a note nor note lines are written, and the save
    // goes on.
    if (!header.next())
        return;
    const QString nota = header.text(QStringLiteral("nobeli"));
    const QDate date = header.date(QStringLiteral("tglbeli"));
    const Money total = header.money(QStringLiteral("totalbeli1"));
    const ReturnAction action = ReturnAction(d.returned->action);
    // The insert gives the key that each note line below carries in noreturn. The total goes into
    // both totalreturn1 and sisa, because noteRecords takes a difference between the two as a sign
    // that the note was already used. idpembelian is 0 when the return names no purchase.
    const qint64 noreturn = RowWriter(dm, t.Tbl_G10_returnbeli)
                                .set("nota", nota)
                                .set("memotindakan", QString::fromUtf8(""))
                                .set("tglreturn", date)
                                .set("jam", header.time(QStringLiteral("jam")))
                                .set("hari", header.text(QStringLiteral("hari")))
                                .set("keterangan_tindakan", actionText(action))
                                .set("totalreturn1", total)
                                .set("discrp", Money())
                                .set("sisa", total)
                                .set("bulan", date.month())
                                .set("tahun", date.year())
                                .set("mingguke", header.integer(QStringLiteral("mingguke")))
                                .set("idop", header.integer(QStringLiteral("idoperator")))
                                .set("idsupplier", header.integer(QStringLiteral("idsupplier")))
                                .set("idpembelian", d.returned->document)
                                .set("idretur", d.id)
                                .set("tindakan", int(action))
                                .set("lunas", false)
                                .set("postedgl", false)
                                .set("adminproses", false)
                                .insert();
    h.finish();
    QSqlQuery l = dm.exec(QStringLiteral("SELECT idbarang, hsatuan, discrp, total_jml_var, discpct, hbeli1, hbeli2 FROM %1 "
                                         "WHERE idbeli = ?")
                              .arg(t.Tbl_G7_belidtl_retur),
                          {d.id});
    RowReader line(l);
    QList<RowWriter> lines;
    while (line.next()) {
        RowWriter w(dm, t.Tbl_G10_returnbelidetail);
        // The braces fill NoteLine by position, so a field added or moved in that struct shifts
        // the values here. The returned reference is w itself, which lets the two purchase amounts
        // be added to the same row.
        noteLineColumns(w, {nota, noreturn, line.int64(QStringLiteral("idbarang")), line.money(QStringLiteral("hsatuan")),
                            line.money(QStringLiteral("discrp")), line.real(QStringLiteral("total_jml_var")),
                            line.real(QStringLiteral("discpct"))})
            .set("hbeli1", line.money(QStringLiteral("hbeli1")))
            .set("hbeli2", line.money(QStringLiteral("hbeli2")));
        lines << w;
    }
    l.finish();
    RowWriter::insertTogether(lines);
}

} // namespace

// The condition marks a note that may no longer be removed; r is the note's header row. A fresh
// note has its three flags false and equal amounts, so it passes. With totalreturn1 150000 and
// sisa lowered to 100000, the amounts differ and the removal is refused with NoteProcessedText,
// even while lunas is still false.
RecordTables noteRecords(const schema::TableNames &n)
{
    return {n.Tbl_G10_returnbeli, n.Tbl_G10_returnbelidetail,
            QStringLiteral("r.lunas <> 0 OR r.postedgl <> 0 OR r.adminproses <> 0 OR r.totalreturn1 <> r.sisa"),
            NoteProcessedText};
}

namespace {

// The return note follows its return: written with its save, removed with its take-back.
void noteEffect(TDMInventory &dm, const posting::Document &d, int sign)
{
    // A return that names no purchase still gets its note: saveReturn sets d.returned for it as
    // well, with 0 as the purchase. Only a document without that part is passed over.
    if (sign < 0)
        removeRecords(dm, noteRecords(dm.names()), d.id);
    else if (d.returned)
        writeNote(dm, d);
}

// A write-off's damaged-goods rows are written by its save, which has each line's sale price;
// they go with its take-back, refused once they were journaled.
void writeOffEffect(TDMInventory &dm, const posting::Document &d, int sign)
{
    // By the time apply calls this with +1, saveReturn has already inserted the rows, so writing
    // them here would double them.
    if (sign > 0)
        return;
    const QString table = dm.names().Tbl_G5_barang_rusak;
    // One journaled row is enough to keep the whole write-off: with three lines of which one has a
    // nonzero id_trans, all three stay. The test has to come before the delete, and it throws
    // because an effect has no result to return.
    if (dm.exec(QStringLiteral("SELECT 1 FROM %1 WHERE no_bukti = ? AND (posted_gl = ? OR id_trans <> 0)").arg(table),
                {d.number, true})
            .next())
        throw SaveRefusal{WriteOffJournaledText};
    dm.exec(QStringLiteral("DELETE FROM %1 WHERE no_bukti = ?").arg(table), {d.number});
}

// Builds one damaged-goods row without inserting it; saveReturn collects the rows. The purchase
// value is the line's hBeli2 as it stands, while the sale value is worked out: hJual 12000 with
// jmlIsi2() 24 gives nilai_jual 288000 and jml_rusak 24. no_bukti must stay the document number,
// since writeOffEffect finds the rows by it, and id_trans and posted_gl must start as they do here
// or the write-off could not be taken back.
RowWriter damagedGoodsRow(TDMInventory &dm, const Session &s, const PurchaseHeader &h, const PurchaseLine &l,
                          const QTime &time)
{
    RowWriter w(dm, dm.names().Tbl_G5_barang_rusak);
    w.set("id_trans", DamagedGoodsTrans)
        .set("nilai_beli", l.hBeli2)
        .set("nilai_jual", l.hJual * l.jmlIsi2())
        .set("id_operator_inv", s.operatorId)
        .set("posted_gl", false)
        .set("tanggal", h.tglbeli)
        .set("pukul", time)
        .set("no_bukti", h.nobeli)
        .set("kode_barang", l.kdBarang)
        .set("nama_barang", l.namaBrg)
        .set("satuan", storedText(l.satuanVar))
        .set("harga_beli", l.hSatuan)
        .set("jml_rusak", l.jmlIsi2())
        .set("lokasi", storedText(h.gudangName));
    return w;
}

// The supplier appears by id, not by name: number R-15 from supplier 7 gives the kind's caption,
// then "R-15 supplier 7 total" and the amount.
QString auditText(const PurchaseDocumentKind &k, const PurchaseValue &p)
{
    return QStringLiteral("%1 %2 supplier %3 total %4")
        .arg(k.caption, p.header.nobeli)
        .arg(p.header.idsupplier)
        .arg(p.amounts.total.toPlain());
}

} // namespace

// The code may come from a plain int by a cast that checks nothing, so a value outside the three
// falls through the switch and gives an empty text.
QString actionText(ReturnAction action)
{
    switch (action) {
    case ReturnAction::PotongHutang:
        return QStringLiteral("Potong Hutang");
    case ReturnAction::GantiBarang:
        return QStringLiteral("Ganti Barang");
    case ReturnAction::UangKembali:
        return QStringLiteral("Uang Kembali");
    }
    return QString();
}

// Used for item lines of any quantity here and for single units in serialreturn. It only sets
// columns and hands w back, so a caller can chain its own amounts before inserting. The line is
// tied to its note twice, by number in notadet and by key in noreturn.
RowWriter &noteLineColumns(RowWriter &w, const NoteLine &line)
{
    return w.set("notadet", line.nota)
        .set("ketdet", "Barang Retur")
        .set("hsatuan", line.hsatuan)
        .set("discrp", line.discrp)
        .set("jml", line.jml)
        .set("discpct", line.discpct)
        .set("noreturn", line.noreturn)
        .set("idbarang", line.idbarang)
        .set("jml_ganti", 0.0)
        .set("posted_gl_inv", false);
}

// The position in this list is the ReturnAction code, so reordering it would store the wrong
// follow-up. The labels are for display: choice 1 reads "Proses Ganti Barang", but actionText
// stores "Ganti Barang".
QStringList actionChoices()
{
    return {QStringLiteral("Potong Hutang"), QStringLiteral("Proses Ganti Barang"), QStringLiteral("Uang Kembali")};
}

// saveReturn calls neither effect by name. Without this step a return would be stored with no
// note, and a take-back would leave the old note or damaged-goods rows behind.
void attachBeside(const posting::Effects &returnEffects, const posting::Effects &writeOffEffects)
{
    posting::attach(returnEffects, &noteEffect);
    posting::attach(writeOffEffects, &writeOffEffect);
}

// Has three outcomes that callers must keep apart: 0 when no purchase is named (blanks alone count
// as that), the purchase's id, or nothing when the named one isn't found. The supplier is part of
// the match because two suppliers may use the same invoice number. The condition and the bound
// value are both prepared for the same backend and have to change together.
std::optional<qint64> returnedPurchase(TDMInventory &dm, const QString &number, int idsupplier)
{
    if (number.trimmed().isEmpty())
        return 0;
    QSqlQuery q = dm.exec(QStringLiteral("SELECT idpembelian FROM %1 WHERE %2 AND idsupplier = ?")
                              .arg(dm.names().Tbl_G7_beli, schema::keyMatch(schema::purchaseInvoiceKey(), dm.dialect().backend())),
                          {schema::nameValue(number, dm.dialect().backend()), idsupplier});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

QString unknownPurchaseText(const QString &number)
{
    return QStringLiteral("Faktur Beli %1 dari supplier ini tidak ditemukan").arg(number.trimmed());
}

// Works in a fixed order: the stored version is checked and held, the fields are checked, the
// items are locked, the old version is taken back, and only then is the new one written and
// posted.
SaveResult saveReturn(TDMInventory &dm, const Session &session, const PurchaseValue &document)
{
    const PurchaseDocumentKind &k = PurchaseDocumentKind::of(document.kind);
    if (k.kind != PurchaseKind::Return && k.kind != PurchaseKind::DamagedGoods)
        return SaveResult::failure(QStringLiteral("Dokumen ini tidak disimpan sebagai retur pembelian"));
    const bool writeOff = k.kind == PurchaseKind::DamagedGoods;
    // A write-off has no follow-up: its goods always leave the stock.
    PurchaseValue p = document;
    if (writeOff)
        p.header.returnAction = ReturnAction::PotongHutang;
    // A write-off is the purchases' work: a stored one is edited from its list, by that list's right.
    const bool isNew = p.header.isNew();
    // A return needs the same right whether it is new or edited; only the write-off tells the two
    // apart.
    return runSave(core::DbContext(dm).withSession(session),
                   !writeOff ? rights::command::PurchaseReturnSave
                   : isNew   ? rights::command::PurchaseSave
                             : rights::command::PurchaseEdit,
                   [&] {
        if (const std::optional<SaveResult> stale = purchasesave::storedVersionRefusal(dm, k, p))
            return *stale;
        if (const std::optional<SaveResult> refused = purchasesave::check(dm, k, p))
            return *refused;
        // Starts as 0, "none named", so it holds a value for a write-off too. A return either
        // replaces it or is refused, which is why it can be read without a test further down.
        std::optional<qint64> returned = 0;
        if (!writeOff) {
            returned = returnedPurchase(dm, p.header.returnedNumber, p.header.idsupplier);
            if (!returned)
                return SaveResult::refusal(unknownPurchaseText(p.header.returnedNumber), QStringLiteral("edtNoFakturBeli"));
        }
        // The old version is read before the locks because its items need locking as well: if it
        // held items 4 and 9 and the new one holds 9 and 12, all three are locked. The returned
        // set is used near the end to find lines whose item no longer exists.
        const std::optional<posting::Document> previous = purchasesave::replaced(dm, k, p);
        const QSet<int> present = purchasesave::lockItems(dm, p, previous);
        // A return whose note was taken up further stays as it is, told in the edit's words.
        if (!writeOff && !p.header.isNew())
            if (const std::optional<QString> held =
                    references::refusal(dm, references::purchaseReturn(), p.header.storedId, references::Use::Edit))
                return SaveResult::refusal(*held);
        // The stored version goes with its note or damaged-goods rows (the attached effects).
        if (!p.header.isNew() && !previous)
            return SaveResult::refusal(posting::Gone);
        // Has to come before the new rows are written, or both versions would count. When a posted
        // return of 5 pieces is corrected to 3, the 5 come back first and then 3 leave, so the
        // stock ends 2 higher than before the edit.
        if (previous)
            storedpurchases::takeBack(dm, k, *previous);
        const PurchaseHeader &h = p.header;
        // The posted flag and the time are read once and passed to both the header and the posting
        // document, so the stored row and what is moved for it agree.
        const bool posted = shopprofile::load(dm.db()).langsungPostingBeli;
        const QTime time = seams::clock().time();
        const QString supplier = purchasesave::supplierName(dm, h.idsupplier);

        const qint64 id = purchasesave::writeHeader(dm, k, p, session, time, posted);
        // The lines, their damaged goods and the labels they queue are written together, a
        // few rows a statement.
        QList<RowWriter> lines;
        QList<RowWriter> damaged;
        QList<RowWriter> labels;
        const QDate today = seams::clock().today();
        for (int row = 0; row < p.lines.size(); ++row) {
            const PurchaseLine &l = p.lines.at(row);
            if (l.isBlank())
                continue;
            lines << purchasesave::lineRow(dm, k, p, l, id, row == 0);
            if (writeOff)
                damaged << damagedGoodsRow(dm, session, h, l, time);
            if (k.priceQueue)
                if (std::optional<RowWriter> label = purchasesave::priceChangeRow(dm, session, l, h.tglbeli, today))
                    labels << *label;
        }
        // The lines must be stored before posting::apply, because writeNote reads them back from
        // the table. For a return the damaged list is empty.
        RowWriter::insertTogether(lines);
        RowWriter::insertTogether(damaged);
        RowWriter::insertTogether(labels);
        // Goods the supplier will replace stay where they are until the replacement comes
        // (the document's goodsMove); the note is written by the effect attached to the kind.
        posting::Document stored = storedpurchases::documentOf(p, id, time, posted, supplier);
        // This refusal comes after the header and lines were inserted, so it relies on runSave to
        // undo them.
        if (const QList<posting::Line> gone = posting::markGoneItems(stored, present); !gone.isEmpty())
            return SaveResult::refusal(posting::goneItemsText(gone));
        // Setting this part is what makes noteEffect write a note; a write-off leaves it unset.
        if (!writeOff)
            stored.returned = posting::Document::Returned{int(h.returnAction), *returned};
        posting::apply(dm, k.effects, stored, +1);
        auditlog::record(dm, session, k.menuKey, auditText(k, p));
        return SaveResult::saved(id);
    });
}

} // namespace returnsave
