#pragma once
// The sales basket as a table model: the lines of the cashier's work table with their field
// rules. Assigning a column of a line runs, in this order, the column's check (a refused
// value leaves the line as it was), the line's derived values, and the column's change rule;
// rules assign further columns the same way, while the derived values are set without any
// rule. After every change the basket sums are recomputed and announced. A change whose
// amounts, sums or the document's totals would leave the range of Money is refused as a
// whole: the basket stays as it was.
//
// Lines that other documents bring (a stored sale, a held order, an order board) are taken
// as they are, without rules. Entering an item writes nothing to the database.

#include "pos/core/basketline.h"
#include "pos/core/saleamounts.h"

#include "masters/core/itemrecord.h"
#include "shell/core/itementry.h"
#include "shell/core/saletexts.h"

#include <QAbstractTableModel>
#include <QList>
#include <optional>

// A serial-numbered unit picked for a line (the serial-number search).
struct SerialUnit {
    QString kode;              // the item's code
    int idbarang = 0;
    QString namabarang;
    QString imeinoseri;
    int nourut = 0;
    Money hjual;
    Money hbeli;
};

// What the display panel shows for a line.
struct LineDisplay {
    QString itemName;
    QString price;
    QString point;
    QString voucher;
    QString gift;
};

class BasketModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Column = basket::Column;
    enum class UnitMode { Satu, Multi };

    // The item lookups; without them no code finds an item.
    explicit BasketModel(const ItemRecord *items = nullptr, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A typed value, assigned as assign() does; a refusal emits entryRefused() and returns false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // --- Lines -------------------------------------------------------------------------------
    const QList<BasketLine> &lines() const { return m_lines; }
    const BasketLine &line(int row) const { return m_lines.at(row); }
    // Every line removed, then `blankRows` blank lines.
    void reset(int blankRows);
    int appendBlankLine();
    // A line of another document, stored as it is (derived values computed).
    int appendLine(const BasketLine &line);
    // A line another document sells at its own quantity, unit price and discount (an order
    // board's): the item's unit, content, cost and kind come from its first price row as for
    // its code typed at the till, its amounts follow from the document's values; no rule runs
    // and no earlier line takes it in.
    int appendSoldLine(const BasketLine &sold);
    void removeLine(int row);
    void removeBlankLines();
    int filledLineCount() const;
    // The first line without anything typed, or -1.
    int firstEmptyLine() const;

    // --- Entry context -------------------------------------------------------------------------
    void setItems(const ItemRecord *items) { m_items = items; }
    PriceLevel priceLevel() const { return m_level; }
    // Applies to lines priced afterwards.
    void setPriceLevel(PriceLevel level) { m_level = level; }
    bool priceEditable() const { return m_priceEditable; }
    void setPriceEditable(bool editable) { m_priceEditable = editable; }
    UnitMode unitMode() const { return m_unitMode; }
    std::optional<double> pendingQuantity() const { return m_pending; }
    QString enteredCode() const { return m_enteredCode; }
    // A new document: no pending quantity, nothing looked up.
    void resetEntry();

    // --- Field rules ---------------------------------------------------------------------------
    // Assigns one column of a line through its check and rules (the code cell enters an item,
    // the unit cell takes a price row id). `typed`: the cashier confirmed the value in the
    // grid (the unit-price check runs only then).
    EntryResult assign(int row, int column, const QVariant &value, bool typed = false);

    // The code cell: a code, or a quantity, "*" and a code. Fills the line from the code's first
    // price row at the customer's level; an item with a single unit then merges into an earlier
    // line of the same code and unit. A refused entry leaves the line as it was (an empty
    // line keeps the typed text) and drops its quantity; a code without price rows keeps its
    // quantity for the next code and says so (itementry::UnknownCode, not a refusal).
    EntryResult enterCode(int row, const QString &text);
    // An item picked in the item search.
    EntryResult enterPickedItem(int row, const QString &code, int idbarang);
    EntryResult setQuantity(int row, double quantity) { return assign(row, Column::Jml, quantity, true); }
    EntryResult setUnitPrice(int row, Money price, bool typed = true)
    {
        return assign(row, Column::HSatuan, QVariant::fromValue(price), typed);
    }
    // The unit step of an item with several units: prices the line from one of its price rows.
    EntryResult chooseUnit(int row, int idhargajual);
    // The units a line can take: the item's price rows that start at quantity 0, one per unit.
    QList<PriceRow> unitChoices(int row) const;
    // The end of a line's entry (Enter on the quantity of an item with several units): a
    // repeated code merges into the earlier line.
    EntryResult finishLine(int row);
    // A serial-numbered unit for a line (the sale detail's search).
    void applySerialUnit(int row, const SerialUnit &unit);

    // --- Sums and display ----------------------------------------------------------------------
    BasketTotals totals() const { return m_totals; }
    QString quantityFooter() const;
    QString piecesFooter() const;
    QString pointsFooter() const;
    // The display panel for a line: its own values, or for a line without a code the last
    // item looked up.
    LineDisplay display(int row) const;

Q_SIGNALS:
    void totalsChanged(const BasketTotals &totals);
    void entryRefused(const EntryResult &result);
    // A typed value was taken with something to tell the cashier (a code that found no item).
    void entryNotice(const EntryResult &result);

private:
    // `entry` run as one change: when an amount it leads to leaves the range of Money (in a
    // line, the sums, or the totals computed from them), the lines and the entry state go
    // back to what they were and the entry is refused.
    template <typename Entry>
    EntryResult guarded(Entry &&entry);
    EntryResult assignInner(int row, int column, const QVariant &value, bool typed);
    EntryResult enterCodeInner(int row, const QString &text);
    EntryResult chooseUnitInner(int row, int idhargajual);
    void applySerialUnitInner(int row, const SerialUnit &unit);
    // One assignment: check, store, derived values, change rule; no sums yet.
    EntryResult set(int row, int column, const QVariant &value, bool typed);
    // "Kodesama": the quantity of the line being entered goes to the first other line of the
    // same code, unit and price row (serial-numbered lines never merge), and the line returns
    // to what it was before the entry (a blank line stays blank). mergedInto tells the line
    // that took the quantity.
    EntryResult mergeInner(int row);
    EntryResult check(int row, int column, const QVariant &value, bool typed);
    EntryResult changeRule(int row, int column);
    EntryResult quantityRule(int row);
    void unitPriceRule(int row);
    void discountRule(int row);
    EntryResult fill(int row, const PriceRow &first);
    // The price row of the line's code, item and unit whose quantity band holds `quantity`.
    std::optional<PriceRow> band(int row, double quantity);
    // The price rows found under a code, kept until another code is looked up.
    const QList<PriceRow> &priceRowsOf(const QString &code);
    Money levelPrice(const PriceRow &row) const;
    // The line as last stored: before the entry that is open on it.
    const BasketLine &storedLine(int row) const;
    void beginEntry(int row);
    void endEntry();
    // Restores the line of a refused or fruitless entry; a line that was empty keeps `text`.
    void restoreEntryLine(int row, const QString &text);
    void setLineRaw(int row, const BasketLine &line);
    // The end of one outer change: derived values, changed cells, sums.
    void post(int firstRow, int lastRow);
    void recomputeTotals();
    void renumber(int fromRow);

    const ItemRecord *m_items;
    QList<BasketLine> m_lines;
    BasketTotals m_totals;
    PriceLevel m_level = PriceLevel::Umum;
    bool m_priceEditable = false;

    // Entry state.
    QString m_enteredCode;
    std::optional<double> m_pending;
    UnitMode m_unitMode = UnitMode::Satu;
    int m_entryRow = -1;
    BasketLine m_entrySnapshot;
    QString m_lookedUpCode;
    QList<PriceRow> m_lookedUpRows;
    // The display of the last looked-up item and quantity band.
    QString m_lastItemName;
    QString m_priceText;
    QString m_pointText;
    QString m_voucherText;
    QString m_giftText;
};
