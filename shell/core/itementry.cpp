/*
 * Takes a typed code cell apart and words two refusals. split() cuts at the first asterisk,
 * parseQuantity() reads the left part as a number, and heldQuantity() brings it to the step of
 * Quantity.
 */
#include "shell/core/itementry.h"

#include "shell/core/helpers.h"

namespace itementry {

QString noBandMessage(const QString &code, double quantity)
{
    return QStringLiteral("Harga jual barang \"%1\" untuk jumlah %2 belum ada.\rLengkapi harga bertingkat barang ini "
                          "di Data Barang.")
        .arg(code, QString::number(quantity));
}

QString badQuantityMessage(const QString &text)
{
    return QStringLiteral("\"%1\" bukan jumlah yang benar.\rKetik jumlah, tanda * lalu kode barang.").arg(text);
}

std::optional<double> parseQuantity(const QString &text)
{
    const std::optional<double> typed = parseNumber(text);
    if (!typed)
        return std::nullopt;
    return heldQuantity(*typed);
}

double heldQuantity(double quantity)
{
    const std::optional<Quantity> held = Quantity::tryFromDouble(quantity);
    // A value Quantity cannot hold comes back unchanged, so a later capacity check still sees it.
    return held ? held->toDouble() : quantity;
}

SplitEntry split(const QString &text)
{
    SplitEntry s;
    const int star = text.indexOf(QLatin1Char('*'));
    if (star < 0) {
        s.code = text;
        return s;
    }
    s.code = text.mid(star + 1);
    // "2*ABC" gives 2 and "ABC"; "x*ABC" or "*ABC" leaves the quantity empty and valid false.
    s.quantity = parseQuantity(text.left(star));
    s.valid = s.quantity.has_value();
    return s;
}

} // namespace itementry
