#pragma once
// Customers (G4_pembeli_1) and suppliers (G3_supplier): what their dialogs edit, the checks
// and statements of a save, the statements of their lists and the rules of their delete.
// Customer 1 is the walk-in customer every new sale starts with: it is never deleted.

#include "shell/core/lookups.h"
#include "masters/core/mastercodes.h"

#include "shell/core/liststatement.h"
#include "shell/core/money.h"
#include "shell/core/references.h"
#include "shell/core/saveresult.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class TDMInventory;
struct Session;

namespace party {

enum class Kind { Customer, Supplier };

// A text box of the dialog and the column it edits; it takes as many characters as the
// column holds. `countedLabel` is the label's head while
// the box holds text ("Kode :: " gives "Kode :: 4 Char"); empty: the label never counts.
struct Box {
    QString name;
    QString column;
    QString label;
    QString countedLabel;
};

// A radio group of the dialog and the column that stores its index.
struct Choice {
    QString name;
    QString column;
    QString title;
    QStringList items;
    int newValue;   // index for a new row
    bool visible;
};

// A figure of the second tab: shown, never saved.
struct Figure {
    QString name;
    QString column;   // empty: always 0
    QString label;
    bool whole;       // a count, not an amount
};

// A column of the monitoring view.
struct Shown {
    QString column;
    QString title;
};

struct Definition {
    QString table;
    QString keyColumn;
    QString noun;            // "Pelanggan", "Supplier"
    QString tableCaption;    // named in the delete question
    QString otherTab;        // caption of the figures' tab
    QList<Box> boxes;        // in the order of the insert's columns
    QList<Choice> choices;
    QList<Figure> figures;
    QString inputDate, inputTime;   // stamped on insert
    QString editDate, editTime;     // stamped on update; empty: not stamped
    QString auditAction;
    // Columns of the list with their two-level titles ("Identitas|Kode"); the others are hidden.
    QList<Shown> listColumns;
    // Monitoring view: grouped by this date, newest first or oldest first.
    QString monitorGroup;
    bool monitorNewestFirst;
    QList<Shown> monitorColumns;
    int listCode;            // the main window's ActiveListCode of the list
};

const Definition &definition(Kind kind);

// What the user typed and chose: texts and choice indexes by column.
struct Input {
    QHash<QString, QString> texts;
    QHash<QString, int> choices;
    QString code() const { return texts.value(QStringLiteral("kode")); }
    QString name() const { return texts.value(QStringLiteral("nama")); }
};

// The checks of a save: code and name required, code unique without regard to letter case.
std::optional<mastercodes::Problem> check(const QSqlDatabase &db, Kind kind, const Input &input,
                                          const QVariant &ownKey);
// The save of the dialog: check(), the row (insert when ownKey is null, else update of the
// row keyed `ownKey`; the texts stored as typed, names and codes in their stored form) and the audit row in one transaction
// of `dm` (mastersave::run()). A refusal writes nothing, also when another program stored
// the same code at the same moment ("Kode Pelanggan sudah ada").
SaveResult save(TDMInventory &dm, const Session &session, Kind kind, const Input &input, const QVariant &ownKey,
                const QDateTime &now);

// Lists.
enum class SearchField { Kode, Nama };
BoundStatement allRows(Kind kind);
// Rows whose code or name contains `text` as typed ("%" and "_" are no wildcards); an empty
// text lists every row.
BoundStatement search(Kind kind, SearchField field, const QString &text, schema::Backend backend = lookups::sessionBackend());
// Rows with this code, compared as the codes' key compares: what a list shows after a save.
BoundStatement withCode(Kind kind, const QString &code, schema::Backend backend = lookups::sessionBackend());
// Customers of one kind (status 0 "Umum", 1 "Grosir - Pelanggan Prima", 2 "Sales - Pelanggan
// Premium"); any other index lists every customer.
BoundStatement customersOfKind(int status);
QStringList customerKinds();   // the four choices of the list, "Semua" last

// Delete.
bool isProtected(Kind kind, const QVariant &key);
QString protectedText();   // "Tidak Boleh Dihapus"
// What names a party of the kind, the one check of its delete, made from the catalogue's
// checks: a customer's sales, returns, transfers, orders, voided sales, service orders, wallet
// movements and cooperative member; a supplier's items (as their main supplier), purchases,
// returns, orders and promotions. A payment names a document, which names its party. Refused
// "Data ini tidak boleh dihapus", with the book that names it.
const references::Kind &referencedBy(Kind kind);
// The delete of party `id` in one transaction, behind the kind's save door: refused with
// protectedText() for the walk-in customer and with referencedBy()'s refusal while any stored
// record names it (read under the party row's lock), nothing written then.
SaveResult remove(TDMInventory &dm, const Session &session, Kind kind, qint64 id);

// Monitoring view: every row, in group order and by name within a group.
BoundStatement monitoringRows(Kind kind);
// The footer sums (column and sum), in footer order. Throws schema::DbError.
QList<QPair<QString, Money>> monitoringTotals(const QSqlDatabase &db, Kind kind);

// The suppliers a window offers to choose from, by name.
struct SupplierChoice {
    qint64 id = 0;
    QString nama;
    QString kode;
};
QList<SupplierChoice> supplierChoices(const QSqlDatabase &db);

} // namespace party
