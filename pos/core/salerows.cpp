/*
 * Turns an open sales document into the header and line rows of a stored sale. record() first
 * takes a snapshot of the document together with the session's values; headerRow and lineRow then
 * map that snapshot to columns without writing anything, and the insert functions write what they
 * built. The table is a parameter throughout. Line rows carry the sale's id in idJual, so that id
 * must be known before they are built.
 */
#include "pos/core/salerows.h"

#include "pos/core/salesdocument.h"

#include "shell/core/dminventory.h"
#include "shell/core/rowwriter.h"

// A cash sale counts as settled whatever was paid. Other types compare with the grand total, not
// with the rounded amount due: for a grand total of 12,345 (amount due 12,400), 12,345 paid is
// enough.
bool SaleRecord::lunas() const { return type == SaleType::Tunai || amounts.grandTotal <= amounts.paid; }

namespace salerows {

namespace {

QString orText(const QString &value, const QString &fallback) { return value.isEmpty() ? fallback : value; }

} // namespace

// Every type other than Tunai takes the credit form.
HeaderForm formOf(SaleType type) { return type == SaleType::Tunai ? HeaderForm::Cash : HeaderForm::Credit; }

// Fills kode_var for a line with an empty code; being text, it keeps its zeros.
QString placeholderCode() { return QStringLiteral("00000000"); }

SaleRecord record(const SalesDocument &doc, int shift, int idoperator, bool posted, bool online, const QTime &now)
{
    // The document is copied, so later edits to it do not reach the record. Lines without an item
    // are left out, and the others keep the number they had in the basket; nothing is renumbered.
    const SaleHeader &h = doc.header();
    SaleRecord r;
    r.nojual = h.nojual.trimmed();
    r.tgljual = h.tgljual;
    r.jam = now;
    r.tgljatuhtempo = h.tgljatuhtempo;
    r.type = doc.amounts().saleType();
    r.alatbayar = h.alatbayar;
    r.noKartu = h.noKartu;
    r.online = online;
    r.upload = online;
    r.amounts = doc.amounts().values();
    r.pointValue = doc.pointValue();
    r.shift = shift;
    r.idoperator = idoperator;
    r.idsalesman = h.idsalesman;
    r.idpembeli = h.idpembeli;
    r.partyName = h.partyName;
    r.idgudang = h.idgudang;
    r.posted = posted;
    for (const BasketLine &line : doc.basket().lines())
        if (line.hasItem())
            r.lines << line;
    return r;
}

// The type and the form are read separately: kas and lunas follow r.type, the closing columns
// follow `form`. A caller has to pass a form that fits the type, as formOf gives it, or the row
// mixes both.
RowWriter headerRow(TDMInventory &dm, const QString &table, const SaleRecord &r, HeaderForm form)
{
    // discrp3 is the receipt discount and discrp the sum of the line discounts; ppn and ppnbm hold
    // percents, ppnrp and ppnbmrp the amounts. For kas, a cash sale with 12,400 due and 5,000
    // non-cash books 7,400.
    const SaleAmounts::Values &a = r.amounts;
    RowWriter w(dm, table);
    w.set("nojual", r.nojual)
        .set("tgljual", r.tgljual)
        .set("jenisjual", saleTypeText(r.type))
        .set("jam", r.jam)
        .set("alatbayar", r.alatbayar)
        .set("hari", saletexts::dayName(r.tgljual))
        .set("pro_time", r.online ? QStringLiteral("Connect") : QStringLiteral("DisConnect"))
        .set("uangbayar", a.paid)
        .set("discrp3", a.discountRp)
        // The percents as typed, for the receipt: no amount gives them back.
        .set("discpct", a.discountPct)
        .set("servicepct", a.servicePct)
        .set("totalsetelahppn", a.totalAfterSecondTax)
        .set("totaljual", a.total)
        .set("totaljual2", a.grandTotal)
        .set("discrp", a.lineDiscount)
        .set("ppn", Money::fromDouble(a.taxPct))
        .set("ppnbm", Money::fromDouble(a.luxuryTaxPct))
        .set("ppnrp", a.taxRp)
        .set("ppnbmrp", a.luxuryTaxRp)
        .set("totallaba", r.profit())
        // A cash sale books the amount due less what another means paid; a credit sale
        // books what was paid now.
        .set("kas", r.type == SaleType::Tunai ? a.amountDue - a.nonCash : a.paid)
        .set("nonkas", a.nonCash)
        .set("point_belanja", a.points)
        .set("point_belanja_rp", r.pointsRp())
        .set("voucher_belanja", Money())
        .set("simpanan_belanja", a.savings)
        .set("shift", r.shift)
        .set("idoperator", r.idoperator)
        .set("idsalesman", r.idsalesman)
        .set("idpembeli", r.idpembeli)
        .set("idgudang", r.idgudang)
        .set("idsupir", 1)
        .set("idbayar", 1)
        .set("mingguke", saletexts::weekNumber(r.tgljual))
        .set("bulan", r.tgljual.month())
        .set("tahun", r.tgljual.year())
        .set("posted", r.posted)
        .set("lunas", r.lunas())
        .set("upload", r.upload);
    // The grand total goes into the column of the operator's shift; a session without one of
    // the three shifts books it in none.
    if (r.shift >= 1 && r.shift <= 3)
        w.set(QStringLiteral("shift_") + QString::number(r.shift), a.grandTotal);
    // Only the columns of the chosen form are named, so the table passed in must have that form's
    // columns.
    if (form == HeaderForm::Cash) {
        // bayar is the grand total; the money actually handed over is in uangbayar.
        w.set("no_kartu", r.noKartu).set("bayar", a.grandTotal).set("kembalian", a.change);
    } else {
        // With a grand total of 100,000 and 30,000 paid, uangmuka is 30,000 and sisa 70,000.
        w.set("tgljatuhtempo", r.tgljatuhtempo).set("uangmuka", a.paid).set("sisa", a.grandTotal - a.paid);
    }
    return w;
}

qint64 insertHeader(TDMInventory &dm, const QString &table, const SaleRecord &r, HeaderForm form)
{
    return headerRow(dm, table, r, form).insert();
}

// Empty texts are stored as fixed words, so a reader looking for lines without warranty must
// compare with "Non Garansi", not with an empty string. laba is net of the line's discount: 10,000
// less 2,000 gives 8,000. no_seri and noseri are separate fields of the line; the second goes to
// unik.
RowWriter lineRow(TDMInventory &dm, const QString &table, const SaleRecord &r, const BasketLine &line, qint64 idjual)
{
    RowWriter w(dm, table);
    w.set("tgljualdet", r.tgljual)
        .set("haridet", saletexts::dayName(r.tgljual))
        .set("no_seri", orText(line.no_seri, QStringLiteral("Non Seri")))
        .set("operator_var", orText(line.operator_var, QStringLiteral("Quorvin Vazur")))
        .set("garansi", orText(line.garansi, QStringLiteral("Non Garansi")))
        .set("kode_var", orText(line.KdBarang, placeholderCode()))
        .set("nama_var", orText(line.NamaBarang, QStringLiteral("none")))
        .set("satuan_var", line.satuan_var)
        .set("hsatuan", line.HSatuan)
        .set("hjual1", line.HJual1)
        .set("discrp", line.DiscRp2)
        .set("laba", line.Laba - line.DiscRp2)
        .set("hjual2", line.HJual2)
        .set("discpct", line.DiscPct)
        .set("jml", line.Jml)
        .set("jumlahtotal", line.JumlahTotal)
        .set("jml_var", line.jml_isi_1)
        .set("total_jml_var", line.jml_isi_2)
        .set("point", line.point)
        .set("point_rp", line.pointrupiah)
        .set("point_rp2", Money())
        .set("voucher", line.voucher)
        .set("hadiah", orText(line.hadiah, QStringLiteral("none")))
        .set("idgudang", r.idgudang)
        .set("idpembelidet", r.idpembeli)
        .set("idJual", idjual)
        .set("idbarang", line.IDBarang)
        .set("minggukedet", saletexts::weekNumber(r.tgljual))
        .set("bulandet", r.tgljual.month())
        .set("tahundet", r.tgljual.year())
        .set("no_urut", line.No)
        .set("no_satu", line.No == 1 ? 1 : 0)
        .set("unik", line.noseri);
    return w;
}

void insertLine(TDMInventory &dm, const QString &table, const SaleRecord &r, const BasketLine &line, qint64 idjual)
{
    lineRow(dm, table, r, line, idjual).insert();
}

void insertLines(TDMInventory &dm, const QString &table, const SaleRecord &r, qint64 idjual)
{
    // lineRow sets the same columns in the same order for each line, so the rows handed over
    // together are uniform; a column set for some lines only would end that.
    QList<RowWriter> rows;
    rows.reserve(r.lines.size());
    for (const BasketLine &line : r.lines)
        rows << lineRow(dm, table, r, line, idjual);
    RowWriter::insertTogether(rows);
}

} // namespace salerows
