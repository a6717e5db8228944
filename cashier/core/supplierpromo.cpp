/*
 * Prepares a supplier's voucher promotion: it finds items, estimates how many of each reach the
 * minimum purchase, prints a notice per item and stores the promotion. The caller owns the list of
 * PromoLine; findItem() supplies a line, takeItem() places it, and applyEstimate() sets quantities
 * and profits before noticeLines() or savePromotion() reads them. Lines without an item may stand
 * in the list, and those steps skip them. savePromotion() replaces a supplier's earlier promotion
 * without asking, so a caller that wants consent calls storedPromotion() and replaceQuestion()
 * first.
 */
#include "cashier/core/supplierpromo.h"
#include "schema/ddl.h"

#include "cashier/core/cashierdates.h"
#include "shell/core/auditlog.h"
#include "shell/core/helpers.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/session.h"
#include "shell/core/textprint.h"
#include "shell/core/saletexts.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"

#include <QSqlQuery>

namespace supplierpromo {

namespace {

const schema::TableNames &tables() { return schema::tableNames(); }

// The search's list and the lookup of one code share their joins and conditions.
QString itemSelect(bool withSalePrice)
{
    const schema::TableNames &n = tables();
    // Ends inside the WHERE clause so that callers can append a condition or a sort, and its one
    // placeholder, the warehouse, must be bound first. COALESCE keeps items with an empty jenis,
    // which a plain <> would drop because a comparison with NULL is not true. EXISTS lists an item
    // once however many stock rows it has, even when its stock is 0.
    return QStringLiteral("SELECT b.namabarang, b.kode, b.idbarang, %1 b.hpokok AS hbeli, b.suspend, "
                          "k.namakategori, b.satuan FROM %2 b LEFT JOIN %3 k ON k.idkategori = b.idkategori "
                          "WHERE COALESCE(b.jenis, '') <> 'Jasa' AND EXISTS (SELECT 1 FROM %4 m "
                          "WHERE m.idbarang = b.idbarang AND m.idgudang = ?)")
        .arg(withSalePrice ? QStringLiteral("b.hjual,") : QString(), n.Tbl_G5_barang, n.Tbl_G5_kategori,
             n.Tbl_G6_mbarang_1);
}

// "Harga      : Rp.          25.000"
// The amount keeps every digit; a row too wide for the notice gives way.
QStringList amountLine(const QString &label, bool labelRight, Money amount)
{
    // The widths add up to 11 + 5 + 16 = 32 columns, like the date and time line of the notice.
    return PrintRow(NoticeWidth).text(label, 11, labelRight ? 0 : 1).literal(QStringLiteral(": Rp.")).figure(amount.toDisplay(0), 16).lines();
}

} // namespace

Money minimalBelanja1Qty(const QList<PromoLine> &lines)
{
    Money sum;
    for (const PromoLine &l : lines)
        sum += l.hrgJual.value_or(Money());
    return sum;
}

Money minimalLaba(const QList<PromoLine> &lines)
{
    Money sum;
    for (const PromoLine &l : lines)
        sum += l.laba();
    return sum;
}

std::optional<qint64> estimateQuantity(Money minimum, Money price)
{
    // Without a positive price no quantity can reach the minimum, and the division below would
    // fail on zero; the empty result tells the caller to leave the quantity alone.
    if (price.units() <= 0)
        return std::nullopt;
    if (minimum.units() <= 0)
        return 0;
    // Integer division rounded up. In units, a minimum of 50000 at a price of 15000 gives 64999 /
    // 15000 = 4, and a minimum of 45000 gives 59999 / 15000 = 3, so an exact multiple is not
    // rounded further.
    return (minimum.units() + price.units() - 1) / price.units();
}

Money applyEstimate(QList<PromoLine> &lines, Money minimum, Money voucher)
{
    for (PromoLine &l : lines) {
        if (!l.hasItem())
            continue;
        // A line without a usable price keeps its quantity, but its profit is still worked out
        // below.
        if (const std::optional<qint64> q = estimateQuantity(minimum, l.hrgJual.value_or(Money())))
            l.qty = double(*q);
        // Each line bears the whole voucher here, while the returned total subtracts it once. The
        // labaMinItem values therefore do not add up to the result.
        l.labaMinItem = l.labaTotal() - voucher;
    }
    return minimalLaba(lines) - voucher;
}

qint64 workingWarehouse(const QSqlDatabase &db)
{
    QSqlQuery q = schema::exec(db, QStringLiteral("SELECT idgudang FROM %1").arg(tables().Tbl_G6_gudang));
    // The first row the query returns is used, and 0 stands for an empty warehouse table.
    return q.next() ? q.value(0).toLongLong() : 0;
}

QString documentNumber(const QSqlDatabase &db)
{
    QSqlQuery q = schema::exec(db, QStringLiteral("SELECT MAX(id_rusak) FROM %1").arg(tables().Tbl_G5_barang_rusak));
    const QVariant last = q.next() ? q.value(0) : QVariant();
    // The prefix is joined as text, not added: a highest id of 57 gives "100057", and an empty
    // table gives "1000".
    return QStringLiteral("1000") + (last.isNull() ? QString() : QString::number(last.toLongLong()));
}

BoundStatement itemSearch(qint64 idgudang)
{
    return {itemSelect(true) + QStringLiteral(" ORDER BY b.kode"), {idgudang}};
}

std::optional<PromoLine> findItem(const QSqlDatabase &db, qint64 idgudang, const QString &kode, bool withSalePrice)
{
    const schema::Backend backend = schema::backendOf(db);
    // The warehouse is bound before the code because its placeholder comes first in itemSelect().
    // nameMatch() and nameValue() must get the same backend, since one writes the condition and
    // the other the value compared in it.
    QSqlQuery q = schema::exec(db, itemSelect(withSalePrice) + QStringLiteral(" AND ") + schema::nameMatch(QStringLiteral("b.kode"), backend),
                               {idgudang, schema::nameValue(kode, backend)});
    if (!q.next())
        return std::nullopt;
    // The row is copied out before the test for a second one, because that next() moves the query
    // off it.
    PromoLine l;
    l.nama = q.value(QStringLiteral("namabarang")).toString();
    l.kode = q.value(QStringLiteral("kode")).toString();
    l.idbarang = q.value(QStringLiteral("idbarang")).toLongLong();
    l.hrgBeli = Money::fromVariant(q.value(QStringLiteral("hbeli")));
    // Without the flag the column is not in the SELECT at all, so it must not be read.
    if (withSalePrice)
        l.hrgJual = Money::fromVariant(q.value(QStringLiteral("hjual")));
    l.jenis = q.value(QStringLiteral("namakategori")).toString();
    l.satuan = q.value(QStringLiteral("satuan")).toString();
    // A second row under the same code leaves the choice open: nothing is taken.
    if (q.next())
        return std::nullopt;
    QSqlQuery stock = schema::exec(
        db, QStringLiteral("SELECT SUM(jumlah) FROM %1 WHERE idbarang = ? AND idgudang = ?").arg(tables().Tbl_G6_mbarang_1),
        {l.idbarang, idgudang});
    if (stock.next())
        l.stok = stock.value(0).toDouble();
    return l;
}

int takeItem(QList<PromoLine> &lines, int row, const PromoLine &item)
{
    // The whole list is searched before `row` is used. A code already listed, in any letter case,
    // gains one on its own line, and the returned index may therefore differ from `row`.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).hasItem() && lines.at(i).kode.compare(item.kode, Qt::CaseInsensitive) == 0) {
            lines[i].qty += 1;
            return i;
        }
    }
    PromoLine l = item;
    l.qty = 1;
    // Overwrites whatever stood in this line, so `row` must be a valid index of the list.
    lines[row] = l;
    return row;
}

QStringList noticeLines(const QList<PromoLine> &lines, const NoticeHeader &h)
{
    const QString stars = RepeatChar(QLatin1Char('*'), NoticeWidth);
    const QString dashes = RepeatChar(QLatin1Char('-'), NoticeWidth);
    QStringList out;
    for (const PromoLine &l : lines) {
        if (!l.hasItem())
            continue;
        // Each item gets a notice of its own offering two ways to the voucher: the estimated
        // quantity of this item, or products of the promotion together worth the minimum. A whole
        // quantity prints without decimals, 4 and not 4.0.
        out << stars
            << PadRight(cashierdates::dayText(h.entryDate), 16) + PadLeft(h.printedAt.time().toString(QStringLiteral("HH:mm:ss")), 16)
            << dashes << PadRight(l.nama, NoticeWidth) << amountLine(QStringLiteral("Harga"), false, l.hrgJual.value_or(Money()))
            << dashes
            << PadRight(QStringLiteral("Belanja Min Qty ") + QString::number(l.qty), 23) + PadRight(l.satuan, 5)
            << amountLine(QStringLiteral("Belanja"), true, l.totalJual())
            << amountLine(QStringLiteral("Voucher"), true, h.voucher)
            << PadRight(QStringLiteral("----------- Atau ---------------"), NoticeWidth)
            << PadRight(QStringLiteral("Masing-Masing Qty (1)"), NoticeWidth)
            << PadRight(QStringLiteral("Produk Dengan Kode Promo    ") + h.kode, NoticeWidth)
            << amountLine(QStringLiteral("Belanja"), true, h.minimum) << amountLine(QStringLiteral("Voucher"), true, h.voucher)
            << dashes;
    }
    // Added once after the last notice, and also when no line holds an item.
    for (int i = 0; i < 4; ++i)
        out << QString();
    return out;
}

void printNotice(const QList<PromoLine> &lines, const NoticeHeader &header)
{
    PrepareDotMatrixPrint();
    for (const QString &line : noticeLines(lines, header))
        DotMatrixAddLine(line);
    // The lines are collected first and sent only once the file is saved; a failed save ends here
    // with nothing sent to the printer.
    if (!DotMatrixSaveFile())
        return;
    QString ignored;
    SendPrintFile(QStringLiteral("Print "), &ignored);
}

QString caption(const QString &title, const QDate &date)
{
    QStringList parts{title, QStringLiteral("minggu ke ") + QString::number(saletexts::weekNumber(date)),
                      saletexts::dayName(date) + QLatin1Char(' ') + cashierdates::dayText(date)};
    const HijriDate hijri = GregorianToHijri(0, date);
    // A date that cannot be converted leaves this part out, and join() then adds no stray
    // separator.
    if (hijri.isValid())
        parts << HijriDateCaption(hijri) + QStringLiteral("  Hijriah");
    return parts.join(QStringLiteral(" :: "));
}

QString giftText(Money voucher) { return QStringLiteral("Voucher ") + voucher.toPlain(); }

std::optional<SaveResult> refusal(const Promotion &p)
{
    // Only the first line is examined, so the items must start at the top of the list; blank lines
    // further down do no harm.
    if (p.lines.isEmpty() || !p.lines.first().hasItem())
        return SaveResult::refusal(QStringLiteral("Data Masih kosong"), QStringLiteral("GridJual"));
    if (p.idsupplier == 0)
        return SaveResult::refusal(QStringLiteral("Supplier Utama belum dipilih"), QStringLiteral("dblkcbbSupplier"));
    return std::nullopt;
}

std::optional<StoredPromotion> storedPromotion(TDMInventory &dm, qint64 idsupplier)
{
    // Sorted as in savePromotion(), so the promotion named in the question is the row that the
    // save will overwrite.
    QSqlQuery q = dm.exec(QStringLiteral("SELECT kode, nama, ket_hadiah FROM %1 WHERE idsupplier = ? ORDER BY idsuppromo")
                              .arg(tables().Tbl_G3_supplier_promo),
                          {idsupplier});
    RowReader promo(q);
    if (!promo.next())
        return std::nullopt;
    return StoredPromotion{promo.text(QStringLiteral("kode")), promo.text(QStringLiteral("nama")),
                           promo.text(QStringLiteral("ket_hadiah"))};
}

QString replaceQuestion(const StoredPromotion &stored)
{
    return QStringLiteral("Supplier ini sudah mempunyai promo %1 (%2).\rPromo lama akan diganti dengan promo ini. Lanjutkan ?")
        .arg(stored.kode, stored.hadiah);
}

SaveResult savePromotion(TDMInventory &dm, const Session &session, const Promotion &p)
{
    if (const std::optional<SaveResult> refused = refusal(p))
        return *refused;
    return runSave(core::DbContext(dm).withSession(session), rights::command::SupplierSave, [&] {
        const schema::TableNames &n = tables();
        // The ids are collected in full before anything is written, because the first one is
        // updated and the rest are deleted.
        QSqlQuery existing = dm.exec(
            QStringLiteral("SELECT idsuppromo FROM %1 WHERE idsupplier = ? ORDER BY idsuppromo").arg(n.Tbl_G3_supplier_promo),
            {p.idsupplier});
        QVariantList ids;
        RowReader stored(existing);
        while (stored.next())
            ids << stored.value(QStringLiteral("idsuppromo"));
        RowWriter row(dm, n.Tbl_G3_supplier_promo);
        row.set("kode", p.kode)
            .set("nama", p.nama)
            .set("belanja_min", p.belanjaMin)
            .set("nilai_hadiah", p.nilaiVoucher)
            .set("ket_hadiah", giftText(p.nilaiVoucher))
            .set("idsupplier", p.idsupplier);
        QVariant id;
        if (ids.isEmpty()) {
            id = row.insert();
        } else {
            // Rows an earlier version stored twice become one: the till would count the
            // supplier's basket once per row.
            id = ids.takeFirst();
            row.update(QStringLiteral("idsuppromo"), id);
            for (const QVariant &extra : ids)
                dm.exec(QStringLiteral("DELETE FROM %1 WHERE idsuppromo = ?").arg(n.Tbl_G3_supplier_promo), {extra});
        }
        QStringList codes;
        for (const PromoLine &l : p.lines) {
            if (!l.hasItem())
                continue;
            // The mark goes on the item's own row, along with the supplier's id. The codes
            // gathered in this loop are the ones the audit entry lists.
            RowWriter(dm, n.Tbl_G5_barang).set("promo_supplier", true).set("promo_idsup", p.idsupplier).update("idbarang", l.idbarang);
            codes << l.kode;
        }
        auditlog::record(dm, session, QString(),
                         QStringLiteral("Promo supplier %1 (%2): %3").arg(p.kode, giftText(p.nilaiVoucher), codes.join(QStringLiteral(", "))));
        return SaveResult::saved(id);
    });
}

} // namespace supplierpromo
