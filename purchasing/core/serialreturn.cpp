/*
 * Stores the return of a single serial-numbered unit, either back to its supplier or in from the
 * customer. A caller loads the unit with unitInfo and passes it in a UnitReturn to saveUnitReturn,
 * which tests the unit's state again in the database before writing. The side chosen then marks
 * the unit's own row, inserts a note header and, with the key that gives, one note line. The mark
 * is what stops a second return of the same unit. The columns common to both sides are set in
 * noteColumns and returnsave::noteLineColumns, so a change there reaches both kinds of note.
 */
#include "purchasing/core/serialreturn.h"

#include "purchasing/core/purchaseline.h"
#include "purchasing/core/returnsave.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/saletexts.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/session.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace serialreturn {

namespace {

// noteNumber keeps this many characters from the left of the sale number: "ABCDEFGHIJKL" is stored
// as "ABCDEFGHIJ". A search for a note has to cut the number the same way.
constexpr int NoteNumberWidth = 10;

bool isBuy(serial::ReturnKind kind) { return kind == serial::ReturnKind::ReturBeli; }

// Whether the unit may still be returned this way, read inside the save.
bool stillReturnable(TDMInventory &dm, serial::ReturnKind kind, qint64 nourut)
{
    // A flag that was never set may be NULL and counts as 0. A unit with statusjual 1 and statusRJ
    // NULL can therefore come back from the customer, but can't go to the supplier because it is
    // sold. The columns tested here are the ones markUnit sets.
    const QString condition = isBuy(kind)
                                  ? QStringLiteral("COALESCE(statusjual, 0) = 0 AND COALESCE(statusRB, 0) = 0")
                                  : QStringLiteral("COALESCE(statusjual, 0) = 1 AND COALESCE(statusRJ, 0) = 0");
    return dm.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE nourut = ? AND %2")
                         .arg(dm.names().Tbl_G5_barangtemp, condition),
                     {nourut})
               .toInt()
           > 0;
}

// The purchase the unit came in with, or 0.
int purchaseOf(TDMInventory &dm, const UnitInfo &u)
{
    // The number is matched together with the supplier, as an invoice number alone may belong to
    // several. A purchase that isn't found gives 0 and doesn't stop the return, unlike in
    // returnsave::saveReturn.
    if (u.nobeli.isEmpty())
        return 0;
    return dm.scalar(QStringLiteral("SELECT idpembelian FROM %1 WHERE nobeli = ? AND idsupplier = ?")
                         .arg(dm.names().Tbl_G7_beli),
                     {u.nobeli, u.idsupplierutama})
        .toInt();
}

// The sale the unit left with, or 0.
int saleOf(TDMInventory &dm, const UnitInfo &u)
{
    if (u.nojual.isEmpty())
        return 0;
    return dm.scalar(QStringLiteral("SELECT idpenjualan FROM %1 WHERE nojual = ?").arg(dm.names().Tbl_G8_jual_1),
                     {u.nojual})
        .toInt();
}

// The unit marked returned under one side's status, date and memo columns.
void markUnit(TDMInventory &dm, const UnitReturn &r, const char *status, const char *date, const char *memo)
{
    // The three column names come from the caller and must belong to the same side. The status
    // name has to match the one stillReturnable tests, or the unit could be returned again.
    RowWriter(dm, dm.names().Tbl_G5_barangtemp)
        .set(QLatin1String(date), r.date)
        .set(QLatin1String(memo), r.memo)
        .set(QLatin1String(status), true)
        .update("nourut", r.unit.nourut);
}

// The columns the purchase-return and the sales-return note share.
RowWriter &noteColumns(RowWriter &w, const Session &s, const UnitReturn &r)
{
    // The follow-up is stored as code and as text, both taken from r.action so they can't
    // disagree. Dates, amounts and the other party are left to the callers, because the two tables
    // name them differently.
    return w.set("nota", noteNumber(r.unit))
        .set("memotindakan", r.memo)
        .set("hari", saletexts::dayName(r.date))
        .set("jam", r.time)
        .set("keterangan_tindakan", actionText(r.kind, r.action))
        .set("bulan", r.date.month())
        .set("tahun", r.date.year())
        .set("mingguke", saletexts::weekNumber(r.date))
        .set("idop", s.operatorId)
        .set("tindakan", r.action)
        .set("postedgl", false)
        .set("adminproses", false);
}

// One unit of the item at its purchase price under note `noreturn`.
returnsave::NoteLine unitLine(const UnitReturn &r, qint64 noreturn)
{
    // The values follow the order of NoteLine's fields; the last three are no discount, a quantity
    // of 1 and 0 percent. A customer's return also carries the purchase price here, and its sale
    // price goes into columns of its own.
    return {noteNumber(r.unit), noreturn, r.unit.idbarang, r.hbeli, Money(), 1, 0};
}

void returnToSupplier(TDMInventory &dm, const Session &s, const UnitReturn &r)
{
    const schema::TableNames &t = dm.names();
    markUnit(dm, r, "statusRB", "tglreturbeli", "memorb");
    RowWriter note(dm, t.Tbl_G10_returnbeli);
    // The total and the open remainder start equal, with lunas false, so the note begins as wholly
    // unsettled.
    noteColumns(note, s, r)
        .set("tglreturn", r.date)
        .set("totalreturn1", r.hbeli)
        .set("discrp", Money())
        .set("sisa", r.hbeli)
        .set("idsupplier", r.unit.idsupplierutama)
        .set("idpembelian", purchaseOf(dm, r.unit))
        .set("lunas", false);
    // The header goes in first because its key is needed for the line.
    const qint64 noreturn = note.insert();
    RowWriter line(dm, t.Tbl_G10_returnbelidetail);
    returnsave::noteLineColumns(line, unitLine(r, noreturn)).set("hbeli1", r.hbeli).set("hbeli2", r.hbeli).insert();
}

void returnFromCustomer(TDMInventory &dm, const Session &s, const UnitReturn &r)
{
    const schema::TableNames &t = dm.names();
    markUnit(dm, r, "statusRJ", "tglreturjual", "memorj");
    RowWriter note(dm, t.Tbl_G10_returnjual);
    // The sale price fills the total and the remainder alike, so nothing counts as settled yet. A
    // sale that can't be found leaves idpenjualan at 0.
    noteColumns(note, s, r)
        .set("tgljual", r.date)
        .set("ket", "Gudang")
        .set("bayar", r.hjual)
        .set("sisa", r.hjual)
        .set("totaljual", r.hjual)
        .set("totaljual2", r.hjual)
        .set("idpenjualan", saleOf(dm, r.unit))
        .set("idpembeli", r.unit.idpembeli);
    const qint64 noreturn = note.insert();
    RowWriter line(dm, t.Tbl_G10_returnjualdetail);
    // laba_RJ is the profit the return undoes: a unit sold at 1500000 and bought at 1200000 gives
    // 300000. It is negative for a unit sold below its purchase price.
    returnsave::noteLineColumns(line, unitLine(r, noreturn))
        .set("hjual1", r.hjual)
        .set("hjual2", r.hjual)
        .set("laba_RJ", r.hjual - r.hbeli)
        .insert();
}

} // namespace

// A unit never sold has an empty number, never NULL: the notes are looked up by it.
QString noteNumber(const UnitInfo &unit) { return storedText(unit.nojual.left(NoteNumberWidth)); }

// All columns are selected because the supplier and customer tables need not share the same ones;
// those a table lacks are skipped. A column that exists but is empty still adds an empty line. An
// unknown id gives an empty name and no lines.
PartyDetails partyDetails(TDMInventory &dm, UnitParty party, int id)
{
    const bool supplier = party == UnitParty::Supplier;
    const QString table = supplier ? dm.names().Tbl_G3_supplier : dm.names().Tbl_G4_pembeli_1;
    const QString key = supplier ? QStringLiteral("idsupplier") : QStringLiteral("idpembeli");
    PartyDetails out;
    QSqlQuery q = dm.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {id});
    if (!q.next())
        return out;
    const QSqlRecord r = q.record();
    out.name = r.value(QStringLiteral("nama")).toString();
    for (const char *column : {"kode", "alamat", "kota", "telp"})
        if (r.indexOf(QLatin1String(column)) >= 0)
            out.lines << r.value(QLatin1String(column)).toString();
    return out;
}

UnitInfo unitInfo(TDMInventory &dm, qint64 nourut)
{
    UnitInfo u;
    // Fills only the serial::Unit part of u; the purchase and sale details come from the second
    // query. A nourut of 0 afterwards means no such unit, and saveUnitReturn refuses a unit in
    // that state.
    static_cast<serial::Unit &>(u) = serial::unitByKey(dm, nourut);
    if (u.nourut == 0)
        return u;
    QSqlQuery q = dm.exec(QStringLiteral("SELECT nobeli, nojual, idsupplierutama, idpembeli, tglbeli, tgljual FROM %1 "
                                         "WHERE nourut = ?")
                              .arg(dm.names().Tbl_G5_barangtemp),
                          {nourut});
    RowReader row(q);
    if (row.next()) {
        u.nobeli = row.text(QStringLiteral("nobeli"));
        u.nojual = row.text(QStringLiteral("nojual"));
        u.idsupplierutama = row.integer(QStringLiteral("idsupplierutama"));
        u.idpembeli = row.integer(QStringLiteral("idpembeli"));
        u.tglbeli = row.date(QStringLiteral("tglbeli"));
        u.tgljual = row.date(QStringLiteral("tgljual"));
    }
    return u;
}

// The position is the stored code, and it means different things per side: 0 is "Potong Hutang"
// for a supplier return but "Ganti Barang" for a customer's. For customers, choice 1 is shown as
// "Kembalikan Uang" and stored by actionText as "Uang Kembali".
QStringList actionChoices(serial::ReturnKind kind)
{
    if (isBuy(kind))
        return returnsave::actionChoices();
    return {QStringLiteral("Ganti Barang"), QStringLiteral("Kembalikan Uang"), QStringLiteral("Potong Piutang")};
}

QString actionText(serial::ReturnKind kind, int action)
{
    if (isBuy(kind))
        return returnsave::actionText(ReturnAction(action));
    // value() gives an empty text for a code outside 0 to 2, where indexing with [] would not be
    // allowed.
    return QStringList{QStringLiteral("Ganti Barang"), QStringLiteral("Uang Kembali"), QStringLiteral("Potong Piutang")}
        .value(action);
}

QString alreadyReturnedText() { return QStringLiteral("Barang dengan No Seri - Imei ini sudah diretur"); }
QString noPriceText() { return QStringLiteral("Harga Beli masih kosong"); }

SaveResult saveUnitReturn(TDMInventory &dm, const Session &session, const UnitReturn &r)
{
    // The purchase price is required for both kinds: it is the note's total towards the supplier,
    // and on a customer's return it goes into the line and the profit.
    if (r.hbeli.isZero())
        return SaveResult::refusal(noPriceText(), QStringLiteral("cHargaBeli"));
    return runSave(core::DbContext(dm).withSession(session), rights::command::SerialReturn, [&] {
        // Tested inside the save because the unit may have been returned since it was loaded. An
        // unloaded unit, with nourut 0, gets the same answer.
        if (r.unit.nourut == 0 || !stillReturnable(dm, r.kind, r.unit.nourut))
            return SaveResult::refusal(alreadyReturnedText(), QStringLiteral("btnCariSupplier"));
        if (isBuy(r.kind))
            returnToSupplier(dm, session, r);
        else
            returnFromCustomer(dm, session, r);
        auditlog::record(dm, session, isBuy(r.kind) ? QStringLiteral("Retur Beli") : QStringLiteral("Retur Jual"),
                         QStringLiteral("%1 %2 (%3)").arg(isBuy(r.kind) ? QStringLiteral("Retur Beli") : QStringLiteral("Retur Jual"),
                                                        r.unit.imeinoseri, r.unit.kode));
        // The id handed back is the unit's nourut, not the key of the note.
        return SaveResult::saved(r.unit.nourut);
    });
}

} // namespace serialreturn
