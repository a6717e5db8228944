#pragma once
// The purchase basket as a table model: the lines of the purchase form with their entry
// rules. A code (or a quantity, "*" and a code) fills a line from the code's first unit
// variant; a unit chosen afterwards prices the line from that variant; a line entered again
// with the code and unit of an earlier line adds its quantity to that line; the amounts of a
// line follow its quantity, price and discount, and the sale prices follow their mark-ups.
// Every change ends with linesChanged(), after which the document recomputes its totals.
// A change whose amounts, basket sum or document totals would leave the range of Money is
// refused as a whole (entryRefused) and the basket stays as it was. Entering lines reads
// items and writes nothing.

#include "purchasing/core/purchaseamounts.h"
#include "purchasing/core/purchaseline.h"

#include "masters/core/itemrecord.h"
#include "shell/core/helpers.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>
#include <optional>

class PurchaseBasket : public QAbstractTableModel {
    Q_OBJECT
public:
    // The grid's columns, in display order.
    enum Column {
        Kode,        // "Kode Brg & Jasa"
        Nama,        // "Nama Barang & Jasa"
        Satuan,      // "Kemasan|Satuan"
        Qty,         // "Kemasan|Qty"
        Isi,         // "Kemasan|Isi"
        TotalQty,    // "Kemasan|Total Qty"
        StokOnHand,  // "Stok On Hand"
        Expired,     // "Expired Date"
        HSatuan,     // "Harga Beli|Harga Satuan"
        HBeli1,      // "Harga Beli|Harga Total"
        DiscPct,     // "Diskon|Disc %"
        DiscRp,      // "Diskon|Disc Rp"
        HBeli2,      // "Grand Total"
        Unik,        // "Unik"
        No,          // row number
        ColumnCount
    };

    // The refusal of a quantity of 0 or less.
    static QString quantityRefusal();

    explicit PurchaseBasket(const ItemRecord *items = nullptr, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A typed value through the column's rule (the unit cell takes the chosen variant's
    // idhargajual); a refusal emits entryRefused() and returns false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // --- Lines -------------------------------------------------------------------------------
    const QList<PurchaseLine> &lines() const { return m_lines; }
    const PurchaseLine &line(int row) const { return m_lines.at(row); }
    // Every line removed and one blank line appended.
    void reset();
    int appendBlankLine();
    // A line of a stored purchase or order, taken as it is.
    int appendLine(const PurchaseLine &line);
    // "Hapus Item Pembelian": nothing happens on an empty basket.
    void removeLine(int row);
    void removeBlankLines();
    // A blank line at the end unless one is left; returns its row.
    int ensureBlankLine();
    int filledLineCount() const;
    // Sum of the lines' net amounts.
    Money total() const;
    // What the basket's sum must also pass to be taken (the document's totals chain): it
    // throws MoneyRangeError for a sum whose totals would leave the range.
    void setTotalCheck(std::function<void(Money)> check) { m_totalCheck = std::move(check); }

    // --- Entry rules ---------------------------------------------------------------------------
    // While set (the grid has the focus) a changed quantity recomputes the line's amounts.
    void setAmountsFollowQuantity(bool on) { m_amountsFollowQty = on; }
    bool amountsFollowQuantity() const { return m_amountsFollowQty; }

    // A line filled by the code lookup of `text` ("n*code" or "code"); a code without a
    // variant gives a blank line holding the typed text.
    PurchaseLine lookedUp(const QString &text, const PurchaseLine &from = PurchaseLine()) const;
    // The code lookup on a line of the basket. False when the code has no variant: the typed text
    // stays in the line, which stays blank. A quantity before the asterisk that is no number or
    // not above zero is refused (entryRefused) and the line stays as it was.
    bool enterCode(int row, const QString &text);
    // An item picked in the item search: its code looked up, quantity 1.
    bool enterPickedItem(int row, const QString &code, int idbarang);
    // Enter on the code cell: the line's variant priced at its average cost (`hbeli`).
    void confirmCode(int row);
    // The units the line's item can take: one variant per unit name.
    QList<PriceRow> unitChoices(int row) const;
    // A unit chosen in the unit cell: the variant's code, content and price; the sale prices
    // follow their mark-ups when the new price is at least the item's old sale price, else
    // the mark-ups follow the sale prices.
    bool chooseUnit(int row, int idhargajual);
    // A quantity of 0 or less is refused (entryRefused) and the line keeps its quantity.
    // `unitOrQtyColumnKey`: the key was pressed in the unit or quantity column, so the sale
    // prices follow their mark-ups.
    bool setQuantity(int row, double quantity, bool unitOrQtyColumnKey = false);
    // The setters of amounts answer false when the change was refused.
    bool setUnitPrice(int row, Money price, bool unitOrQtyColumnKey = false);
    // A percent replaces the rupiah discount. A discount is at most the line's gross: a
    // percent above 100, a rupiah discount above the gross, and a change of quantity or price
    // that leaves the discount above it are refused (entryRefused).
    bool setDiscountPct(int row, double pct);
    // A rupiah discount keeps the percent in step with it.
    bool setDiscountRp(int row, Money discount);
    bool setPacks(int row, int multiplier, int count);
    // Tier 1 is `hJual`/`markup`, tiers 2 to 4 the extra tiers.
    bool setSalePrice(int row, int tier, Money price);
    bool setMarkup(int row, int tier, double markup);
    void setExpiry(int row, const QDate &date);
    // The serial details of a line (the serial dialogs).
    void setSerial(int row, const QString &noSeri, const QString &garansi, const QString &operatorVar);
    // A serial unit picked from stock: the item's code looked up, its serial number set.
    bool applySerialUnit(int row, const QString &code, int idbarang, const QString &imeinoseri);

    // The end of a line's entry (Enter on the quantity): a line whose code and unit an
    // earlier line already has adds its quantity to that line and becomes blank again;
    // serial-tracked lines never merge. Returns the row that holds the quantity now.
    int finishLine(int row);

Q_SIGNALS:
    void linesChanged();
    void entryRefused(const QString &message);

private:
    // A typed quantity above zero and within the quantity type; otherwise refused (entryRefused).
    bool quantityTaken(double quantity);
    void fillFromVariant(PurchaseLine &l, const PriceRow &row) const;
    bool lookUp(PurchaseLine &l, const QString &text) const;
    void recomputeAmounts(PurchaseLine &l) const;
    void pricesFollowMarkups(PurchaseLine &l) const;
    void markupsFollowPrices(PurchaseLine &l) const;
    // False when a line of `lines` that differs from the basket's has a discount above its
    // gross (a stored line is taken as it was).
    bool discountsWithinLines(const QList<PurchaseLine> &lines) const;
    // After one outer change of `row`: cells and the sums announced.
    void changed(int row);
    // `change` applied to a copy of the lines, taken only when every amount it computes, the
    // sum and the total check stay within the range of Money; otherwise refused (entryRefused)
    // with the basket as it was.
    template <typename Change>
    bool editLines(Change &&change)
    {
        QList<PurchaseLine> lines = m_lines;
        try {
            change(lines);
            if (!discountsWithinLines(lines)) {
                Q_EMIT entryRefused(purchaseamounts::discountAboveLineRefusal());
                return false;
            }
            Money sum;
            for (const PurchaseLine &l : std::as_const(lines))
                sum += l.hBeli2;
            if (m_totalCheck)
                m_totalCheck(sum);
        } catch (const MoneyRangeError &) {
            Q_EMIT entryRefused(moneyRangeRefusal());
            return false;
        }
        m_lines = std::move(lines);
        return true;
    }
    // `change` applied to the line at `row` as editLines() does, and announced; nothing for a
    // row outside the basket.
    template <typename Change>
    bool editLine(int row, Change &&change)
    {
        if (row < 0 || row >= m_lines.size())
            return false;
        if (!editLines([&](QList<PurchaseLine> &lines) { change(lines[row]); }))
            return false;
        changed(row);
        return true;
    }

    const ItemRecord *m_items;
    QList<PurchaseLine> m_lines;
    std::function<void(Money)> m_totalCheck;
    bool m_amountsFollowQty = true;
};
