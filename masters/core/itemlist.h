#pragma once
// The statements of the item list ("Barang"): the group grid on the left, the groupings,
// price filters, day filters and searches of the item grid, the price changes of a period,
// the letter filter and the stock of one item per warehouse. Every statement lists whole
// item rows with idbarang first (the delete and the edit read the row's first column) and
// the category name; typed and stored texts reach SQL only as bound values.
// The lists carry the columns the grid shows and the popup reads, not every item column.

#include "shell/core/liststatement.h"
#include "shell/core/money.h"
#include "shell/core/references.h"
#include "shell/core/saveresult.h"
#include "shell/core/session.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDMInventory;

namespace itemlist {

// The group kind radio ("rg3").
enum class GroupKind { Divisi, Departemen, Kategori, SubKategori, Supplier };
// The grouping radio ("rg2"), in the radio's order.
enum class Grouping {
    JenisBarang,
    JenisJasa,
    Konsinyasi,
    Cukai,
    PPn,
    NonPPn,
    NoSeri,
    HargaBertingkat,
    VarianSatuan,
    NonKategori,
    NonSupplier,
    Berhadiah,
};
// The state radio ("rg5").
enum class State { MasihDijual, TidakDijual, Semua };
// The price-filter radio ("rg4"), in the radio's order.
enum class PriceFilter {
    BeliSamaRata,
    BeliKurangRata,
    BeliLebihRata,
    JualSamaBeli,
    JualKurangBeli,
    JualSamaRata,
    JualKurangRata,
    MarkupNol,
    Grosir,
    Sales,
    GrosirSalesNol,
    GrosirSalesAda,
    RataNol,
    DiskonPromo,
};
// The day radio ("rg1").
enum class Day { TerbeliHariIni, TerjualHariIni, BelumLaku };
enum class SearchField { Kode, Nama };

QStringList groupKindCaptions();
QStringList groupingCaptions();
QStringList stateCaptions();
QStringList priceFilterCaptions();
QStringList dayCaptions();

// The table behind one group kind and the item column that points at its rows.
struct GroupTable {
    QString table;
    QString idColumn;       // first column: the group id
    QString nameColumn;     // the column the grid shows and the search looks in
    QString title;          // the grid column's title
    QString orderColumn;    // the list's order; empty: unordered
    QString itemColumn;     // column of G5_barang holding the group id
};
GroupTable groupTable(GroupKind kind);

// The group grid: the whole table, or the rows whose name contains `search` (trimmed).
BoundStatement groupRows(GroupKind kind, const QString &search = QString());
// The whole group table ordered by one of its columns.
BoundStatement groupRowsOrdered(GroupKind kind, const QString &column, bool descending);

// "b.suspend = 0 AND " and the like; empty for "Semua".
QString stateCondition(State state);

// The items of one grouping under the state radio.
BoundStatement grouping(Grouping g, State state);
// The same, narrowed to the items of one group row.
BoundStatement groupSelection(Grouping g, State state, GroupKind kind, const QVariant &groupId);
// Items still sold that meet the price relation (the state radio does not apply).
BoundStatement priceFilter(PriceFilter f);
// Items bought or sold on `today`, or never sold (the last under the state radio).
BoundStatement dayFilter(Day day, State state, const QDate &today);
// Items whose code or name contains `text`, under the state radio.
BoundStatement search(SearchField field, const QString &text, State state);
// Items with a price-label queue row entered from :TGL1 to :TGL2, one row per item, with
// the price before and after the latest change of the period (hargalama, hargabaru).
BoundStatement priceChanges();
// Items whose name starts with `letter`.
BoundStatement startingWith(QChar letter);
// One item.
BoundStatement singleItem(qint64 idbarang);
// The items `ids`, whatever their state.
BoundStatement items(const QList<qint64> &ids);

// What keeps an item from deletion, the catalogue's checks of it: any stock row of it (even
// with quantity 0), the list's own check whose refusal is the head alone, a line of a document
// not yet posted (sale, sales return, transfer, sales order, held order, purchase, purchase
// return or damaged goods, purchase order), whose posting would pass over a line without its
// item, and an order board's line not yet paid, whose payment would.
const references::Kind &referencedBy();
// Deletes the item's row, as the list's delete does (its tiers, promotion and queue stay), in
// one transaction behind the item master's door; refused while referencedBy() names it, and as
// gone (references::GoneText) when another workstation deleted it meanwhile.
SaveResult remove(TDMInventory &dm, const Session &session, qint64 idbarang);

// One warehouse's stock of the current item; services have none.
struct StockRow {
    QString namagudang;
    double stok = 0;
    QString satuan;
    int isi = 0;
    // Whole packs of `isi` pieces and the pieces left (0 when `isi` is 0).
    qint64 box = 0;
    qint64 box2 = 0;
};
QList<StockRow> stockOf(TDMInventory &dm, qint64 idbarang);

} // namespace itemlist
