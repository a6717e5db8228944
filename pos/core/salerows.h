#pragma once
// The rows a sale leaves: its header and its lines as the sale save writes them into
// G8_jual_1 / G8_jualdtl_1 and the void records write them into G8_jual_b / G8_jualdtl_b.
// Both take the values of the open sale at one moment (SaleRecord) and form every column
// the same way, so a voided sale holds exactly what its save would have stored.

#include "pos/core/basketline.h"
#include "pos/core/saleamounts.h"

#include "shell/core/money.h"
#include "shell/core/rowwriter.h"
#include "shell/core/saletexts.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class SalesDocument;
class TDMInventory;

// The open sale at one moment: the document's header and amounts, the basket lines that hold
// an item, and what the workstation adds (clock, online state, shift and operator).
struct SaleRecord {
    QString nojual;
    QDate tgljual;
    QTime jam;
    QDate tgljatuhtempo;
    SaleType type = SaleType::Tunai;
    QString alatbayar;
    QString noKartu;
    bool online = false;
    bool upload = false;       // stored as sent to the remote database: the online state by default
    SaleAmounts::Values amounts;
    Money pointValue;          // nilai_pont of the shopping-points rule
    int shift = 0;
    int idoperator = 0;
    int idsalesman = 0;
    int idpembeli = 1;
    QString partyName;
    int idgudang = 0;
    bool posted = false;
    QList<BasketLine> lines;   // the lines with an item, in basket order

    // "Tunai": paid in full; other types: when the payment reaches the grand total.
    bool lunas() const;
    Money profit() const { return amounts.totalProfit - amounts.lineDiscount; }
    Money pointsRp() const { return pointValue * double(amounts.points); }
    // The change of a cash sale as the payment step left it, or the remaining debt of another
    // type, which is the header's `sisa`.
    Money changeOrDebt() const
    {
        return type == SaleType::Tunai ? amounts.change : amounts.grandTotal - amounts.paid;
    }
};

namespace salerows {

// The header form: a cash sale's columns or a credit sale's.
enum class HeaderForm { Cash, Credit };
HeaderForm formOf(SaleType type);

// The open sale of `doc` now. `session` names shift and operator; `posted` is the shop's
// direct-posting switch; `online` the workstation's connection state.
SaleRecord record(const SalesDocument &doc, int shift, int idoperator, bool posted, bool online, const QTime &now);

// The header's columns for `table`, ready to insert or to update a stored header with.
RowWriter headerRow(TDMInventory &dm, const QString &table, const SaleRecord &r, HeaderForm form);
// Inserts the header into `table` and returns its new key.
qint64 insertHeader(TDMInventory &dm, const QString &table, const SaleRecord &r, HeaderForm form);
// One line of the sale under header `idjual`, ready to insert.
RowWriter lineRow(TDMInventory &dm, const QString &table, const SaleRecord &r, const BasketLine &line, qint64 idjual);
// Inserts one line of the sale under header `idjual`.
void insertLine(TDMInventory &dm, const QString &table, const SaleRecord &r, const BasketLine &line, qint64 idjual);
// Inserts every line of the sale under header `idjual`, in their order, a few to a statement.
void insertLines(TDMInventory &dm, const QString &table, const SaleRecord &r, qint64 idjual);

// The code written for a line that has none.
QString placeholderCode();

} // namespace salerows
