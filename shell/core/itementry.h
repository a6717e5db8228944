#pragma once
// Item entry at the till: what the cashier types into a basket line's code cell (a code, or a
// quantity, an asterisk and a code), the refusals of the entry rules with their texts, and
// the result an entry step hands back to the window.

#include "shell/core/money.h"

#include <QMetaType>
#include <QString>
#include <optional>

namespace itementry {

// Refusals shown in a message box (application title, error icon).
inline const QString ZeroPrice = QStringLiteral("\"Harga Satuan\" tidak boleh nol !");
inline const QString BelowCost = QStringLiteral("\"Harga Satuan\" lebih kecil dari \"Harga Beli\" !");
// Refusals shown in yellow on the message label.
inline const QString QuantityNotPositive = QStringLiteral("## jml tidak boleh < dari nol ##");
inline const QString QuantityTooLarge = QStringLiteral("## jml melebihi kapasitas ##");
inline const QString PriceBelowCost = QStringLiteral("## harga jual < harga beli ##");
// A notice in yellow on the message label: the code found no item; the line keeps the typed
// text (and a typed quantity waits) for the next code.
inline const QString UnknownCode = QStringLiteral("Kode barang tidak ditemukan");

// The largest quantity one line takes.
inline constexpr double MaxQuantity = 10000;

// An item whose price rows have no quantity band for the quantity at level "Umum".
QString noBandMessage(const QString &code, double quantity);
// A quantity before the asterisk that is not a number.
QString badQuantityMessage(const QString &text);

// A typed code cell split at its first asterisk.
struct SplitEntry {
    QString code;                     // the text after the asterisk, or the whole text
    std::optional<double> quantity;   // the number before the asterisk
    bool valid = true;                // false: the text before the asterisk is no number
};
SplitEntry split(const QString &text);

// The quantity part of a typed number: "." or "," as decimal mark, held as heldQuantity()
// holds it.
std::optional<double> parseQuantity(const QString &text);
// A quantity as the quantity type holds it: to its smallest step, so that what a line sells
// is what the stock moves ("0,00001" is 0 and refused as not above zero). One beyond the
// type's range, beyond every line's capacity, is left for the capacity check to refuse.
double heldQuantity(double quantity);

} // namespace itementry

// What one entry step did.
struct EntryResult {
    enum class Show { Nothing, MessageBox, Label };

    bool ok = true;
    QString message;
    Show show = Show::Nothing;
    // Code entry: the line was filled from a price row (false for a code without price rows).
    bool filled = false;
    // A repeated code: the line that took the quantity; -1 when nothing was merged.
    int mergedInto = -1;

    static EntryResult refused(const QString &message, Show show)
    {
        EntryResult r;
        r.ok = false;
        r.message = message;
        r.show = show;
        return r;
    }
};

Q_DECLARE_METATYPE(EntryResult)
