#pragma once
// Saving a sale: the open sales document becomes a stored sale in one transaction (header,
// customer totals, lines, stock by the shop's direct-posting switch, item totals, serial
// units, stock card, circulation, service-order marks, daily recap, the receipt number and,
// when the member wallet pays, the wallet's debit). A refusal or a failure leaves nothing
// written. Printing, the pole display and the gift notice come after the commit, from the
// result: a device that fails then is reported, and the sale stays stored.
//
// A new sale draws its receipt number inside the transaction, so two workstations never
// store one number; the number the form showed was provisional. Saving a stored sale again
// (opened for editing) takes back what its stored version applied before it applies the new
// one, and keeps its number.

#include "pos/core/documentposting.h"
#include "pos/core/giftquery.h"
#include "pos/core/paymentsplit.h"
#include "pos/core/saleamounts.h"
#include "pos/core/salesdocumentkind.h"

#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class SalesDocument;
class TDMInventory;
struct BasketLine;
struct SaleRecord;
namespace returnsave {
enum class Action : int;
}
struct SalesDocumentKind;
struct Session;

namespace salesave {

// The refusals of a document whose payment or total is below zero (a sale or a purchase).
inline const QString NegativePayment = QStringLiteral("Uang Pembayaran tidak boleh kurang dari nol");
inline const QString NegativeTotal = QStringLiteral("Grand Total tidak boleh kurang dari nol.\rPotongan lebih besar dari Total");
// The refusal of a sale whose figures no stored sale may hold (a payment or a grand total
// below zero), with the field to mend; nothing for figures a sale may be stored with.
std::optional<SaveResult> figureRefusal(const SaleAmounts::Values &amounts);

// A payment from the member wallet, taken in the sale's own transaction.
struct WalletPayment {
    int idpembeli = 0;
    Money amount;              // the non-cash part
    Money cash;
    Money cashHandedOver;
    Money cashChange;
};

struct Options {
    // "Ubah Harga Jual Master Barang": the item's sale price becomes the line's unit price.
    bool updateMasterPrice = false;
    bool print = true;         // "Cetak"
    bool poleDisplay = false;  // the customer display is switched on
    std::optional<WalletPayment> wallet;
    // The held sales order this sale sells (0: none); the save removes it, and refuses when
    // another sale already sold it.
    int heldOrderId = 0;
    // A return's follow-up ("Tindakan Selanjutnya").
    returnsave::Action returnAction{};
};

// What the window does once the sale is committed.
struct AfterSave {
    QString infoText;          // shown in the info panel
    bool print = false;
    bool poleThanks = false;
    bool startNew = false;     // a new sale follows
    bool closeWindow = false;  // an edited sale closes its window
    QList<GiftRow> gifts;      // the gift notice, when any promotion was reached
};

struct Result {
    SaveResult save;           // id: the stored header's idpenjualan
    SalesKind kind = SalesKind::Sale;   // the family member stored: its tables hold the number
    QString nojual;            // the stored receipt number
    // After "Nomor Nota sudah pernah dipakai": the counter has moved past the taken number
    // and this is the number to show; saving again draws afresh.
    QString nextNumber;
    AfterSave after;
    // The payment dialog's split the sale was paid with (empty: none); the receipt printed
    // after the commit shows it, the stored sale keeps only its means and parts.
    receipt::PaymentSplit payment;

    bool ok() const { return save.ok(); }
};

// The one save of the family: the document's kind (a sale, a return, a branch transfer)
// names what its save stores and applies.
Result saveSale(TDMInventory &dm, const Session &s, const SalesDocument &doc, const Options &options = {});

// The name the order boards keep this workstation's merged-payment lists under (the
// computer's name); a sale bills only the list its board handed to this workstation.
QString workstationName();
// Another name for this process (two workstations in one test); empty: the computer's again.
void setWorkstationName(const QString &name);

// What one kind of the sale family writes besides its header, lines and postings; the sale,
// the return and the transfer each fill one and save through saveDocument, which draws the
// number, runs the checks every kind shares, takes back the stored version of an edited
// document, writes the header and lines into the kind's tables, applies the kind's postings
// (posting::apply) and writes the audit row.
struct DocumentWork {
    std::function<void(SaleRecord &)> adjust;   // the kind's own values of the record
    // The kind's own records under the new header `id`; a refusal rolls the whole save back.
    std::function<SaveResult(const SaleRecord &, qint64 id)> post;
    // An edit: whether the stored version `storedId` may still be replaced (read inside the
    // save's transaction, before anything is taken back); a refusal rolls the save back.
    std::function<SaveResult(TDMInventory &, qint64 storedId)> checkStored;
    bool goodsMove = true;                      // false: the lines move no stock, item total or card
    // The kind's own values of the stored document its postings and attached effects take.
    std::function<void(posting::Document &)> document;
    QString auditText;                          // "%1" the number, "%2" the grand total
};
Result saveDocument(TDMInventory &dm, const Session &s, const SalesDocument &doc, const Options &options,
                    const DocumentWork &work);

// The devices the after-commit step drives. Each returns false with `error` set on a failure.
class Devices {
public:
    virtual ~Devices() = default;
    virtual bool printReceipt(const Result &sale, QString *error) = 0;
    virtual bool showThanks(QString *error) = 0;
};

// The lines the pole display shows after a sale (after the reset bytes 27 and 64).
QStringList thanksLines();

// Runs the after-commit steps of a stored sale: prints, then thanks on the pole display.
// A failing device is reported through the message seam and the steps go on; the sale
// stays stored. Returns the failures' texts.
QStringList afterCommit(const Result &sale, Devices &devices);

} // namespace salesave
