#pragma once
// A supplier purchase promotion: a customer whose purchase of one supplier's goods in a
// single sale reaches a minimum gets a voucher. The entry window lists the promotion's items
// with their prices and profit, estimates how many units of each item reach the minimum,
// prints a notice per item for the shelf and stores the promotion with a mark on every item.

#include "shell/core/liststatement.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class TDMInventory;
struct Session;

namespace supplierpromo {

// The window's list starts (and starts again after each save) with this many empty rows.
inline constexpr int EmptyRows = 15;
// Width of the receipt printer's line.
inline constexpr int NoticeWidth = 32;

// One row of the item list.
struct PromoLine {
    qint64 idbarang = 0;   // 0: a row without an item
    QString kode, nama, jenis, satuan;
    double stok = 0;
    double qty = 0;
    Money hrgBeli;
    // Empty when the row was filled from a typed code, which does not read the sale price.
    std::optional<Money> hrgJual;
    Money labaMinItem;

    bool hasItem() const { return idbarang != 0; }
    Money laba() const { return hrgJual ? *hrgJual - hrgBeli : Money(); }
    Money totalBeli() const { return (hrgBeli * qty).rounded(); }
    Money totalJual() const { return (hrgJual.value_or(Money()) * qty).rounded(); }
    Money labaTotal() const { return (laba() * qty).rounded(); }
};

// Sums over unit prices, not row totals: a quantity change leaves them alone.
Money minimalBelanja1Qty(const QList<PromoLine> &lines);
Money minimalLaba(const QList<PromoLine> &lines);

// The smallest quantity whose value at `price` reaches `minimum`, which is the till's own
// test (the supplier's goods in the basket total at least the minimum). Nothing for a price
// of 0 or less: no quantity reaches anything then.
std::optional<qint64> estimateQuantity(Money minimum, Money price);
// Sets the quantity of every row with an item and its profit after the voucher; rows whose
// price gives no estimate keep their quantity. Returns "Minimal Laba Bersih".
Money applyEstimate(QList<PromoLine> &lines, Money minimum, Money voucher);

// The warehouse the window works in: the first of G6_gudang (0 when there is none).
qint64 workingWarehouse(const QSqlDatabase &db);
// "No Bukti": "1000" followed by the highest id_rusak of G5_barang_rusak.
QString documentNumber(const QSqlDatabase &db);

// The items offered by the search: not services, stocked in `idgudang`; name, code, id,
// hjual, hpokok (as hbeli), suspend, category name and unit, by code.
BoundStatement itemSearch(qint64 idgudang);
// The item of code `kode` as the search offers it, with its stock in the warehouse; nothing
// when no such item is offered. `withSalePrice` false leaves the sale price empty, as a typed
// code does. Throws schema::DbError.
std::optional<PromoLine> findItem(const QSqlDatabase &db, qint64 idgudang, const QString &kode, bool withSalePrice);
// Puts `item` into the list: into row `row` when the code is not listed yet (its quantity
// 1), else one more unit on the row that holds it. Returns the row changed.
int takeItem(QList<PromoLine> &lines, int row, const PromoLine &item);

// The notice for the shelf, per item with an item, 32 characters a line, then four empty lines.
struct NoticeHeader {
    QString kode;        // promotion code
    Money minimum;
    Money voucher;
    QDateTime printedAt;
    QDate entryDate;
};
QStringList noticeLines(const QList<PromoLine> &lines, const NoticeHeader &header);
// Writes the notice as Print.txt into the print folder and sends it to the receipt printer
// as the job "Print ". A printer that cannot be opened prints nothing and says nothing.
void printNotice(const QList<PromoLine> &lines, const NoticeHeader &header);

struct Promotion {
    QString kode;
    QString nama;
    qint64 idsupplier = 0;
    Money belanjaMin;
    Money nilaiVoucher;
    QList<PromoLine> lines;
};
// "Voucher 25000".
QString giftText(Money voucher);

// What the save refuses before it writes anything: "Data Masih kosong" when the first row
// holds no item; "Supplier Utama belum dipilih" without a supplier. Nothing when it can save.
std::optional<SaveResult> refusal(const Promotion &promotion);

// The promotion a supplier has now, which the next save of one for that supplier replaces.
struct StoredPromotion {
    QString kode;
    QString nama;
    QString hadiah;   // ket_hadiah, "Voucher 25000"
};
std::optional<StoredPromotion> storedPromotion(TDMInventory &dm, qint64 idsupplier);
// Asked ("Ya"/"Tidak") before a save replaces `stored`.
QString replaceQuestion(const StoredPromotion &stored);

// Stores the promotion in one transaction: the supplier's promotion row (updated when the
// supplier has one, so that the till counts its basket once) and the promotion mark on every
// listed item. Refused as refusal() says, nothing written.
SaveResult savePromotion(TDMInventory &dm, const Session &session, const Promotion &promotion);

} // namespace supplierpromo

namespace supplierpromo {
// The window's caption: the title, "minggu ke " and the week, the day name and the date, and
// the Hijri date, joined by " :: ".
QString caption(const QString &title, const QDate &date);
} // namespace supplierpromo
