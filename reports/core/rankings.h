#pragma once
// The ranking grids: the lines of a date range summed per item, category, customer,
// operator, main supplier of the item and tax flag of the item, for sales, sales returns,
// purchases, purchase returns and cancelled sales. One builder writes every grid's statement.

#include "reports/core/reportquery.h"
#include "shell/core/liststatement.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace analysis {

enum class RankingKind { Sales, SalesReturns, Purchases, PurchaseReturns, Voids };
enum class RankingKey { Item, Category, Customer, Operator, Supplier, Tax };
// The payment-type choice "Semua", "Tunai", "Kredit", "Konsinyasi".
enum class PaymentType { All, Cash, Credit, Consignment };

// The payment type's stored text; empty for "Semua".
QString paymentTypeText(PaymentType type);
const QStringList &paymentTypeCaptions();

// A column a ranking grid shows: the result column and its title ("Band|Title" for a two-line
// title).
struct RankingColumn {
    QString field;
    QString title;
    bool amount = false;   // money or a quantity: right-aligned, summed
};

struct RankingForm {
    QString formClass;         // "TfrmJualRangking"
    QString objectName;        // "frmJualRangking"
    bool purchases = false;    // the purchase tables, their amounts, no profit or points
    bool paymentFilter = false;
    QList<RankingKey> keys;    // the grids in the order of a refresh
    QString refreshCaption;
};
const RankingForm &rankingForm(RankingKind kind);
QList<RankingKind> rankingKinds();
// The grid of `key` ("MDBGrid1" ...).
QString rankingGridName(RankingKey key);
// The columns of `key`'s grid in `kind`, left to right.
QList<RankingColumn> rankingColumns(RankingKind kind, RankingKey key);

// The statement of one grid: the sums per key of the lines whose document lies in `period`
// and has the payment type (all types where the form has no filter), ordered by
// `orderField` (one of the grid's result columns; none: the engine's grouping order).
// Throws std::invalid_argument for a key the form has no grid of, or an unknown field.
BoundStatement rankingStatement(RankingKind kind, RankingKey key, PaymentType type, const Period &period,
                                const QString &orderField = QString(), bool descending = true);

} // namespace analysis
