#pragma once
// A transaction list as data. Every list of stored documents (sales, orders, voids, returns,
// transfers, purchases, journals, the cash book, savings, loans) shows the headers of a date
// range with their party, the lines of the current header, a period tree with monthly and
// daily summaries, a search over a few fields and a footer total; its popup runs a few
// commands on the current row, each enabled by the row's state. A ListKind says all of that
// for one list; the one list window base (shell/ui/frmdaftartransaksi.h) shows any kind, and
// the statements below build every query a list runs from it.
//
// A new list is a ListKind and its handlers: the tables and columns, the texts, which
// commands a row state enables, and the core functions its posting, unposting and delete run
// (each one transaction, given the session and the document's key).
//
// The window holds one page of rows (pageSize); the count and the total of the whole range
// come from aggregate queries, so a list over a million documents opens at once.

#include "schema/dialect.h"
#include "shell/core/liststatement.h"
#include "shell/core/money.h"
#include "shell/core/progress.h"
#include "shell/core/saveresult.h"
#include "shell/core/xlsxexport.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class TDMInventory;
struct Session;
namespace core {
class Progress;
}

namespace lists {

enum class Format { Text, Date, Time, Money, Quantity, Flag };

struct Column {
    QString field;      // a column of the statement's result
    QString title;      // "Group|Title" is a two-line title
    Format format = Format::Text;
    int width = 80;
};

// The header columns of a document list, in the order every such list shows them: number,
// type, date and time (and due date but on a return), total, the party's columns, and the
// paid, posted and upload flags. `stem` names the fields ("jual": nojual, jenisjual, tgljual,
// totaljual2), `word` the titles ("Jual": "Tgl Jual", "Total Jual"; a return's say "Retur")
// and `numberWord` the number's ("Nota": "Nota Jual").
QList<Column> documentColumns(const QString &stem, const QString &word, const QString &numberWord, bool isReturn,
                              const QList<Column> &party, const QString &postedTitle);

// The line columns of a document list from the unit to the line's discount: unit, quantity,
// contents, total pieces, unit price, gross amount (`grossField`) and discount, the prices
// under `priceGroup` ("Harga Jual", "Harga Beli").
QList<Column> packColumns(const QString &priceGroup, const QString &totalQtyTitle, const QString &grossField);

// A search choice: its caption and the qualified column it searches ("b.nojual", "p.nama").
struct SearchField {
    QString caption;
    QString column;
};

// The popup commands a list may offer.
enum class Command { Edit, Delete, Post, PostAll, Unpost, Print };

// What the current row must be for a command to be enabled.
enum class RowNeeds {
    Never,            // the list does not offer it
    Always,           // also on an empty list
    Unposted,         // a row whose posted flag is off
    Posted,           // a row whose posted flag is on
    PostedInBookYear, // ... dated in the shop's company year
};

// The current row as the enabling rules see it.
struct RowState {
    bool hasRow = false;
    bool posted = false;
    int year = 0;       // of the document date
    int bookYear = 0;   // G1_X.tahun
};

// What a command does to one stored document (or to the documents of the list, for PostAll),
// as one transaction. The documents of the list report their progress (nullptr: nobody
// watches) and may be stopped, which rolls the posting back.
using RowAction = std::function<SaveResult(TDMInventory &, const Session &, qint64 id)>;
using ListAction =
    std::function<SaveResult(TDMInventory &, const Session &, const QList<qint64> &ids, core::Progress *progress)>;

struct Handlers {
    RowAction post;
    RowAction unpost;
    RowAction remove;
    ListAction postAll;
};

// The handlers of one list among several that share their functions, each taking the list
// after the session.
template <class List>
struct ListFunctions {
    SaveResult (*post)(TDMInventory &, const Session &, List, qint64);
    SaveResult (*unpost)(TDMInventory &, const Session &, List, qint64);
    SaveResult (*remove)(TDMInventory &, const Session &, List, qint64);
    SaveResult (*postAll)(TDMInventory &, const Session &, List, const QList<qint64> &, core::Progress *);
};

template <class List>
Handlers handlersOf(List list, const ListFunctions<List> &f)
{
    Handlers h;
    h.post = [list, f](TDMInventory &dm, const Session &s, qint64 id) { return f.post(dm, s, list, id); };
    h.unpost = [list, f](TDMInventory &dm, const Session &s, qint64 id) { return f.unpost(dm, s, list, id); };
    h.remove = [list, f](TDMInventory &dm, const Session &s, qint64 id) { return f.remove(dm, s, list, id); };
    h.postAll = [list, f](TDMInventory &dm, const Session &s, const QList<qint64> &ids, core::Progress *progress) {
        return f.postAll(dm, s, list, ids, progress);
    };
    return h;
}

// The questions ("%1": the document's number) and notices of the commands.
struct Texts {
    QString postQuestion;
    QString postAllQuestion;
    QString unpostQuestion;
    QString deleteQuestion;
    QString posted;
    QString postFailed;
    QString unpostFailed;     // the engine's message follows
    QString deleted;
    QString deleteFailed;
};

struct ListKind {
    // The window: its class and instance name, caption, title and the main window's
    // active-list code while it is active.
    QString formClass;
    QString objectName;
    QString caption;
    QString title;
    int activeListCode = 0;
    QString firstPage;             // caption of the page of the list
    QStringList furtherPages;      // pages built elsewhere: shown disabled until they come

    // The header table, aliased "b", and its columns the list works with.
    QString headerTable;
    QString headerKey;
    QString dateColumn;
    QString numberColumn;
    QString totalColumn;           // summed by the footer and the summaries
    QString countColumn;           // summed as the number of documents (1 per row)
    QString postedColumn;          // empty: the list posts nothing
    QString defaultOrder;          // the order of "Hari ini" and "Bulan ini"
    // A further condition on the header rows (alias "b"), for lists that share a table with
    // another kind; empty: every header of the range.
    QString headerCondition;

    // The party, aliased "p", joined to the header by partyKey (left outer: a document whose
    // party row is gone is still listed); its columns are added to the header's.
    QString partyTable;
    QString partyKey;
    QStringList partyColumns;

    // The lines of the current header, aliased "d", with the item master aliased "i" (inner
    // join: a line whose item is gone is not shown); no item table: the lines alone.
    QString lineTable;
    QString lineKey;
    QString itemTable;
    QString itemKey;
    QStringList itemColumns;

    QList<Column> columns;         // the master grid
    QList<Column> lineColumns;     // the line grid
    QString footerField;           // the master column whose footer shows the total
    QString summaryDayTitle;       // first column of the daily summary
    QString summaryMonthTitle;     // ... of the monthly summary
    QList<SearchField> search;

    QMap<Command, RowNeeds> commands;
    Handlers handlers;
    Texts texts;

    int pageSize = 1000;

    RowNeeds needs(Command c) const { return commands.value(c, RowNeeds::Never); }
    bool offers(Command c) const { return needs(c) != RowNeeds::Never; }
    bool enabled(Command c, const RowState &row) const;
};

// The documents a list shows: its date range and an optional search.
struct Filter {
    QDate from = {};
    QDate to = {};
    int searchField = -1;          // index into ListKind::search; -1: none
    QString searchText = {};
    // One document alone, whatever its date (the one an unposting took back); 0: the range.
    qint64 only = 0;

    bool searching() const { return searchField >= 0; }
};

// The statements of a list. Dates bind as ":TGL1" and ":TGL2" (liststatement's names), the
// search text as a "?" value (a LIKE pattern, never SQL text).
// The page of headers with their party columns, in `order` (" ORDER BY ..." or empty).
BoundStatement page(const ListKind &k, const Filter &f, const QString &order, int limit);
// The headers the list shows, unpaged: for ShownTables and the posting of every row.
BoundStatement rows(const ListKind &k, const Filter &f, const QString &order);
// The number of documents and the total of the range: the sum over the range (the search
// does not narrow it) or, while searching, the sum over the documents found whose party row
// exists.
BoundStatement totals(const ListKind &k, const Filter &f);
// The lines of one header.
BoundStatement lines(const ListKind &k, qint64 id);
// The order a click on a summary's column title asks for: one of its columns by name.
struct SummaryOrder {
    QString field;
    bool ascending = false;
};
// The summary of a range: one row per month (byMonth) or per day, with the columns
// `tgljual`-like date, "bulan", "total" and "nota", in date order or in `order` when that
// names one of these columns (no other name reaches the statement).
BoundStatement summary(const ListKind &k, const schema::SqlDialect &dialect, bool byMonth, const SummaryOrder &order = {});

// The named values of a filter's dates.
QVariantMap dates(const Filter &f);

// "Posting Semua" reads the documents it posts first, their keys and then their rows.
inline const QString PostAllReadingText = QStringLiteral("Membaca faktur yang akan diposting");
inline const QString PostAllUnit = QStringLiteral("faktur");

// The keys of the unposted documents the list shows, in `order`; throws schema::DbError. A
// period of a busy shop holds a hundred thousand, which the engine takes a while to find and
// sort: they are read beside the windows' thread (shell/core/asideread.h), counted to
// `stage`, which may stop the read (core::Cancelled).
QList<qint64> unpostedKeys(TDMInventory &dm, const ListKind &k, const Filter &f, const QString &order,
                           core::ProgressStage *stage = nullptr);

struct Totals {
    qint64 count = 0;
    Money total;
};
Totals readTotals(const QSqlDatabase &db, const ListKind &k, const Filter &f);

// The footer's text of a total: thousands separated, two decimals and two trailing blanks.
QString footerText(Money total);

// What an export of the list's headers takes its column types from: the header and party
// tables, and the dates, times and flags of its columns.
XlsxColumns exportColumns(const ListKind &k);

} // namespace lists
