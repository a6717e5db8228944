#pragma once
// The cashier's shift report: one cashier's takings of one day read from the stored sales,
// capital deposits and cashier expenses, the cash that should be in the drawer against the
// cash counted, the stored shift row (G9_kas) and its copy on the online portal
// (tb_uang_kasir, one row per cashier, store and day).

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class OnlineConnection;
class TDMInventory;
struct Session;

namespace shiftreport {

// Only an operator holding this right may look at another cashier's takings: it is the right
// of the sales reports, which show every cashier's sales anyway.
inline constexpr const char *OthersTakingsRight = "LapPenjualan";

// The figures of the report. The loaded amounts come from the stored tables; every other
// figure follows from them, so a derived figure can never disagree with its inputs.
struct Figures {
    Money discBarang;    // item discounts
    Money ppn;           // sales tax
    Money discNota;      // receipt discounts
    Money tunai;         // money received on the receipts
    Money kredit;        // still open on credit receipts
    Money konsinyasi;    // still open on consignment receipts
    Money uangCash;      // cash part of the receipts
    Money modal;         // capital deposits
    Money pengeluaran;   // cashier expenses
    Money laba;          // profit
    Money service;       // nothing fills it
    Money uangRetur;     // returned money; always 0
    Money drawer;        // counted by the cashier
    // The receipts counted are those entered after this time of the day: when the cashier's
    // last report of the day was saved (invalid: none was, the whole day counts). A report
    // saved holds the receipts up to its own time, so a second stint of the same shift, or a
    // later shift of the same cashier, counts none of them again.
    QTime after;

    Money totalPenjualan() const { return tunai + kredit + konsinyasi; }
    Money stlPerNota() const { return totalPenjualan() - service; }
    Money ttlStlPpn() const { return stlPerNota() + discNota; }
    Money grandTotal() const { return ttlStlPpn() - ppn; }
    Money sblDiscBarang() const { return grandTotal() + discBarang; }
    Money subTotal() const { return modal + uangCash; }
    // The cash that should be in the drawer.
    Money total() const { return subTotal() - pengeluaran; }
    Money selisih() const { return drawer - total(); }
    Money hpp() const { return totalPenjualan() - laba; }
};

// The figures of `operatorId`'s sales (those no saved report of the day holds), capital and
// expenses of `day` (the counted drawer cash stays 0). Throws schema::DbError.
Figures load(const core::DbContext &db, const QDate &day, int operatorId);

// A cashier expense: a cash-book payment the expense entry marked as the cashier's.
struct Expense {
    QString keterangan;
    Money biaya;
};
// The cashier expenses of `from`..`to` of `operatorId` (0: every cashier), in stored order.
// Throws schema::DbError.
QList<Expense> cashierExpenses(const core::DbContext &db, const QDate &from, const QDate &to, int operatorId);

// One line of the payment list: a means of payment or a sale type and its amount.
struct PaymentLine {
    QString label;
    Money amount;
};
// The payment list of `operatorId` for `from`..`to`: the cash receipts, the cash part of
// the other receipts per sale type, and the part paid per means of payment. Lines with the
// same label and amount are all kept: each stands for money taken. Throws schema::DbError.
QList<PaymentLine> paymentLines(const core::DbContext &db, const QDate &from, const QDate &to, int operatorId);

// A posted credit receipt of the period and its customer, for the "Pelanggan Kredit" list.
struct CreditReceipt {
    QString nama;
    QString nojual;
    QDate tanggal;
    Money sisa;
};
// The posted credit receipts of `operatorId` in `from`..`to`, by customer name and date.
// Throws schema::DbError.
QList<CreditReceipt> creditReceipts(const core::DbContext &db, const QDate &from, const QDate &to, int operatorId);

// An item whose price changed on a day, with its old and its current selling price.
struct PriceChange {
    int idbarang = 0;
    QString kode;
    QString namabarang;
    Money hargalama;
    Money hjual;
};
// The items of the price-change queue entered on `day`, printed or not yet printed, one
// row per item. Throws schema::DbError.
QList<PriceChange> priceChanges(const core::DbContext &db, const QDate &day, bool printed);

// A price tier of an item: from `jumlah1` to `jumlah2` of `satuan` (holding `isi`) at `harga`.
struct PriceTier {
    int jumlah1 = 0;
    int jumlah2 = 0;
    QString satuan;
    double isi = 0;
    Money harga;
};
// The price tiers of item `idbarang` in their order. Throws schema::DbError.
QList<PriceTier> priceTiers(const core::DbContext &db, int idbarang);

// What a save stores: the cashier whose figures are shown, the day and the figures.
struct Report {
    QDate day;
    int cashierId = 0;
    QString cashierName;
    Figures figures;
};

// Whether a shift row of the cashier, day and shift is stored already.
bool alreadySaved(const core::DbContext &db, const QDate &day, int cashierId, int shift);

// The time the cashier's last report of `day` was saved; invalid when none was.
QTime lastReportEnd(const core::DbContext &db, const QDate &day, int cashierId);

// Stores the shift row in one transaction, under the cashier of `report` and the session's
// shift, both times the clock's. Refused with "Uang Dalam Cashdrawer belum diisi" (field
// "edtDrawer") unless the counted cash is above 0; refused with AlreadySavedText when a
// report of the cashier and day was saved after its figures were loaded (the same report
// saved twice, or from two windows: its receipts are in that report); and refused as taken
// when the cashier, day and shift have a row already unless `anotherRow` says the user wants
// a second one. Another cashier's report is stored only by an operator with the cash book's
// right; a cashier is refused with OtherCashierText (field "cbxOperator").
SaveResult save(TDMInventory &dm, const Session &s, const Report &report, bool anotherRow = false);
inline const QString AlreadySavedText = QStringLiteral("Laporan kasir ini sudah disimpan.");
extern const QString OtherCashierText;

// The store's ids on the portal.
struct PortalIds {
    int storeId = 0;
    int registrantId = 0;
};
// The ids the settings hold (0 where none is set).
PortalIds portalIds();

struct UploadResult {
    bool sent = false;
    bool refused = false;   // the session may not send it: `error` says why
    QString error;   // why not, when not
};
// Replaces the portal row of the cashier, store and day with `report`'s figures on a fresh
// connection `conn` (a dead server gives up after the connection's short timeout). The
// delete and the insert commit together: a failure leaves the earlier row in place. Refused,
// before the portal is reached, as save() refuses the session: without the door of the
// cashier's money, or for another cashier's report without the cash book's right.
UploadResult upload(TDMInventory &dm, OnlineConnection &conn, const Session &s, const Report &report, const PortalIds &ids);

// The notice lines the window shows after an upload (a refusal's text alone).
QStringList uploadNotice(const UploadResult &result);

} // namespace shiftreport
