#pragma once
// The customer's receipt of a stored sale. The text layouts 0 to 2 are written line by line
// into the print buffer (drawer code first, cutter code after the blank lines), saved as
// "Print.txt" and sent unchanged to the text printer; layouts 3 to 6 are reports.
//
// A receipt is always built from the stored sale, read back by its receipt number, so the
// receipt printed right after the save and a later reprint show the same values; only what
// belongs to the moment of printing (the clock, the cashier, the split of the payment) comes
// from the caller: the print right after the save hands in the payment dialog's split, which
// the sale does not store.
//
// Numbers use the Indonesian separators on every receipt ("." between thousands, "," before
// decimals). Texts are cut to their columns; an amount wider than its column keeps all its
// digits and takes the blanks beside it, and a line never runs past the paper: the item's
// name gives way, or the figures go to a line of their own (PrintRow).

#include "pos/core/paymentsplit.h"
#include "pos/core/salesdocumentkind.h"

#include "shell/core/money.h"
#include "shell/core/shopprofile.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

class Settings;
class TDMInventory;

namespace receipt {

// The text layouts; 3 to 6 are the report layouts.
enum Layout { OneLine75 = 0, TwoLine75 = 1, TwoLine60 = 2, LayoutCount = 7 };

struct Line {
    QString code;
    QString name;
    QString unit;
    double qty = 0;
    double pieces = 0;     // quantity in base units
    Money unitPrice;
    double discPct = 0;
    Money discRp;
    Money amount;          // net line amount
    QString gift;
    Money voucher;
    int points = 0;
};

struct Promotion {
    QString nama;
    Money total;
    QString gift;
};

// What the receipt prints that is not stored with the sale.
struct Moment {
    QTime time;            // printed as the current time
    QString userName;      // the cashier at the workstation
    // Empty: the stored sale's own split (its payment means, non-cash and cash parts, and for
    // the member wallet the cash handed over and its change).
    PaymentSplit payment;
};

struct Data {
    shopprofile::Profile shop;
    QString nojual;
    QDate date;
    QTime time;
    QString saleType;      // "Tunai", "Kredit", "Konsinyasi"
    int saleTypeIndex = 0;
    QString customerName;
    QString customerCode;
    QString customerAddress;
    QString customerTown;
    QString customerPhone;
    QDate dueDate;         // sale types other than "Tunai"
    QString userName;
    QString salesmanName;  // empty: no salesman chosen
    QList<Line> lines;

    Money total;
    Money lineDiscount;
    double taxPct = 0;
    Money taxRp;
    Money totalAfterTax;
    double discountPct = 0;
    Money discountRp;      // negative: card surcharge
    double servicePct = 0;
    Money serviceRp;
    Money grandTotal;
    Money savings;
    Money paid;
    Money change;          // change of a cash sale, rest of any other
    // As stored: whether the sale is paid in full, its change and its rest. The lists'
    // invoices choose between the two by `paidInFull`, whatever the sale type.
    bool paidInFull = false;
    Money changeGiven;
    Money rest;
    Money savingTotal;     // the lines at their reference prices
    Money voucher;
    int points = 0;

    bool memberPrices = false;   // the customer buys at a price level above "Umum"
    Money customerSavings;
    int customerPoinNota = 0;
    int customerPoinBarang = 0;

    PaymentSplit payment;
    // The return and the transfer know no split payment: one centred line names the means.
    bool singlePaymentLine = false;
    QString paymentMeans;
    QList<Promotion> promotions;

    int itemCount() const { return int(lines.size()); }
    double qtyTotal() const;
    double piecesTotal() const;
    int basketPoints() const;
};

// Printer codes of the workstation's settings.
struct Codes {
    // "0" to "8" (a key missing from the settings is "0"); anything else, an empty value
    // included, sends no code.
    QString drawer;
    bool cut = false;
    QString cutter;        // as the drawer's
    int blankLines = 0;    // negative: none before the cut

    static Codes fromSettings(const Settings &settings);
};

// An amount to the whole rupiah as receipts print it: a half rupiah rounds away from zero.
Money wholeRupiah(Money amount);

QByteArray drawerCode(const QString &value);
QByteArray cutterCode(const QString &value);

// The stored sale `nojual` with the values of `moment`; nullopt when no sale has that number.
// `kind` names the tables and the party of the document (a return, a transfer).
// Throws schema::DbError on a database failure.
std::optional<Data> load(TDMInventory &dm, const QString &nojual, const Moment &moment,
                         SalesKind kind = SalesKind::Sale);
// The stored document `id` of the tables of `kind` (the lists' own kinds, orders among them).
std::optional<Data> loadStored(TDMInventory &dm, const SalesDocumentKind &kind, qint64 id, const Moment &moment);

// Fills the print buffer with text layout `layout` (0 to 2) and returns the bytes that
// "Print.txt" will hold.
QByteArray buildText(const Data &data, int layout, const Codes &codes);

// Whether this workstation's receipt printer was chosen in the printer settings ([Setting]
// xl written). A new shop's settings have none: its till starts with printing off, rather
// than meeting a print error and a reprint question at every sale.
bool printerChosen(const Settings &settings);
// What the till says while no receipt printer is chosen.
QString noPrinterText();

struct PrintOptions {
    int layout = 0;        // [Setting] xl
    bool print = true;     // the print switch; off: reports are previewed, text prints nothing
    Codes codes;
    SalesKind kind = SalesKind::Sale;   // the document family the number belongs to
    static PrintOptions fromSettings(const Settings &settings);
};

struct PrintResult {
    bool ok = true;
    bool printed = false;    // something went to the printer
    bool attempted = false;  // the printer was asked (a failure before it, such as a missing
                             // sale or an unwritable print file, leaves this false)
    QString error;           // why it failed, for the caller to report
};

// Shows a report layout (3 to 6): printed when `print`, previewed otherwise. Installed by the
// window layer; without it a report layout reports a failure.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual bool show(const Data &data, int layout, bool print, QString *error) = 0;
};
void setReportSink(ReportSink *sink);

// Prints the receipt of the stored sale `nojual`. Never throws: a missing sale, a database
// failure or a printer failure comes back as a failed result.
PrintResult PrintReceipt(TDMInventory &dm, const QString &nojual, const Moment &moment, const PrintOptions &options);
// The same in the workstation's layout and codes, `print` being the cashier's print switch.
PrintResult printStoredSale(TDMInventory &dm, const QString &nojual, const Moment &moment, bool print = true,
                            SalesKind kind = SalesKind::Sale);
// The form of salesave::Devices::printReceipt: true when printed (or nothing was to be
// printed), false with the reason in `error`.
bool printAfterSave(TDMInventory &dm, const QString &nojual, const Moment &moment, QString *error, bool print = true,
                    SalesKind kind = SalesKind::Sale);

} // namespace receipt
