#pragma once
// The searches of the item search dialogs: which statement a search box runs in each
// search mode, the promotion and stock-limit lists, the callers' initial lists, and the row
// limit. The typed text always reaches the statement as a bound "%text%" pattern.
//
// Every list returns at most RowLimit rows; the runner reads one row more to tell whether
// the limit cut the list, so the dialog can say that more items match.

#include "shell/core/likepattern.h"
#include "shell/core/liststatement.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class TDMInventory;

namespace itemsearch {

inline constexpr int RowLimit = 77;

enum class Mode { Sale = 0, Purchase = 1, Warehouse = 3 };
enum class Box { Code, Name };

// Columns of the warehouse search of each dialog.
enum class WarehouseColumns {
    Full,       // with both level prices and the stock total (TfrmCariBrg)
    Basic,      // item, price, category and unit (TfrmCariBrgGRS)
    WithStock,  // as Basic plus the warehouse's stock `jumlah`, for every item (TfrmCariBrgStok)
};

// What the caller sets before a search.
struct Filters {
    int warehouseId = 0;
    int supplierId = 0;
    bool konsi = false;           // KonsiFilter1: the purchase search's `konsi` value
    bool perSupplier = false;     // KonsiFilter2 set: only items of `supplierId`
    WarehouseColumns warehouseColumns = WarehouseColumns::Full;
    bool textIndex = false;       // the database's trigram index may narrow "contains" searches
    schema::Backend backend = schema::Backend::SQLite;   // the database's: how names compare
};

// A statement without the row limit, which run() adds.
using Statement = BoundStatement;

// The bound pattern of a "contains" match, shared with every other search of the system.
using likepattern::containsPattern;

// The statement of Enter in a box, or none when the mode does not search with that box
// content (an empty box in modes 0 and 1, an unknown mode).
std::optional<Statement> searchStatement(int mode, Box box, const QString &text, const Filters &filters);

enum class PromoList { Supplier, Item, Either };
// The promotion lists of the sale search ("Promo Supplier", "Promo Barang", "Semua").
Statement promoStatement(PromoList list);
// The purchase lists "Stok Dibawah Limit" (items below their minimum stock) and "Semua".
Statement stockLimitStatement(const Filters &filters, bool belowLimitOnly);

// The callers' initial lists.
enum class InitialList {
    Unsuspended,      // the cashier: every item that is not suspended
    All,              // every item
    Warehouse,        // the items of Filters::warehouseId that are not services, by code
    Purchase,         // the purchase entry: the konsi flag (and supplier), hpokok as the price, by name
};
Statement initialStatement(InitialList list, const Filters &filters);

struct Result {
    QList<QSqlRecord> rows;   // at most RowLimit
    bool more = false;        // the limit cut the list: more items match
};
// Runs a statement with the row limit (throws schema::DbError).
Result run(TDMInventory &dm, const Statement &statement);

// The caption's row count of the sale search: " Data Barang :: " + count, with a note when
// the limit cut the list.
QString countCaption(const Result &result);
// The caption of the copies that show no count: "Data Barang", with the same note.
QString plainCaption(const Result &result);

} // namespace itemsearch

// Read-only grid model over the rows of a search: the columns are fields of the rows with
// their titles; amounts and numbers are shown in Indonesian form.
class ItemRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
    };
    // Colours of a row (text, background); invalid colours leave the grid's own.
    using RowStyle = std::function<std::pair<QColor, QColor>(const QSqlRecord &)>;

    explicit ItemRowsModel(QObject *parent = nullptr);

    void setColumns(const QList<Column> &columns);
    void setRows(const QList<QSqlRecord> &rows);
    void setRowStyle(RowStyle style) { m_style = std::move(style); }
    void clear() { setRows({}); }
    bool isOpen() const { return m_open; }
    void setOpen(bool open) { m_open = open; }

    const QList<QSqlRecord> &rows() const { return m_rows; }
    QSqlRecord record(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QSqlRecord(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Column> m_columns;
    QList<QSqlRecord> m_rows;
    RowStyle m_style;
    bool m_open = false;
};
