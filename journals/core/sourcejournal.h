#pragma once
// The journals that turn business records which wait to be journaled into one journal each:
// the goods records of the stock (returns to suppliers and from customers, bonus and gift
// goods, stock-count adjustments, damaged and replacement goods), the admin shop's cash book
// (money in, money out, cost of goods sold) and its credit business (credit and consignment
// sales and purchases). One descriptor per kind says where its rows are, what they are worth,
// which lines their journal has, how they are marked and what the form shows.
//
// A listing shows the kind's rows and their total; the save journals exactly the rows that
// listing showed. Inside its transaction it reads those rows again by their key, refuses when
// one of them has been journaled since (another workstation was quicker), sums them, writes
// the journal and marks each of them, so the journal's total and its marks always cover the
// same rows; a row stored after the listing waits for the next journal. The total is never
// typed: it is the sum of the rows.

#include "journals/core/cashbook.h"

#include "ledger/core/journalwriter.h"

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariantMap>
#include <optional>

namespace journals {

enum class SourceKind {
    PurchaseReturn,     // RB: lines of goods returned to suppliers
    SalesReturn,        // RJ: lines of goods returned by customers
    SupplierBonus,      // HS: bonus goods received from suppliers
    CustomerGift,       // HP: gift goods given to customers
    StockCount,         // SO: stock-count adjustments
    Damaged,            // BR: damaged goods
    PurchaseReplacement,// GRB: replacement goods received for purchase returns
    SalesReplacement,   // GRJ: replacement goods given for sales returns
    AdminCashIn,        // admin cash book, money in (journal kind 1)
    AdminCashOut,       // admin cash book, money out (journal kind 10)
    AdminCost,          // cost of goods sold of the cashier deposits (journal kind 9)
    CreditSales,        // credit and consignment sales (journal kind 5)
    CreditPurchases,    // credit and consignment purchases (journal kind 23)
};

// One column of a listing grid: its title ("Item|Kode": two levels) and the listed field.
struct GridColumn {
    QString title;
    QString field;
};

struct SourceKindInfo {
    SourceKind kind;
    QString code;          // "RB", ... for the goods kinds; the journal kind number otherwise
    QString className;     // the window that journals it
    QString label;         // the start of the window caption
    QString listButton;    // caption of the list button
    QString defaultText;   // "Keterangan" after a listing
    QString transtype;     // the journal kind stored in the header
    QList<GridColumn> columns;
    QString groupField;    // the grouping grid's hidden column; empty: no grouping tab
    bool cashBook = false; // rows of G9_cashflow: one journal line per row, a memo per row
    bool cashAccount = false; // the journal books against a chosen cash or bank account
};

const SourceKindInfo &sourceKindInfo(SourceKind kind);
// The eight goods kinds, in the order of their letters RB, RJ, HS, HP, SO, BR, GRB, GRJ.
const QList<SourceKind> &goodsKinds();
// The cash-book kind of an admin journal kind (1, 10, 9) or a credit journal kind (5, 23).
std::optional<SourceKind> cashBookKind(int journalKind);

struct SourceRow {
    qint64 id = 0;          // the row's key
    Money amount;           // what the row adds to the total
    QVariantMap fields;     // the listed fields by name
};

struct SourceListing {
    QList<SourceRow> rows;  // in key order: the order of the journal's row lines
    Money total;            // the total box ("Total HPP" of the sales returns, "Nilai Beli" of GRJ)
    Money sale;             // "Total Jual" of the sales returns and of GRJ
    Money profit;           // "Laba" of the sales returns
    QString memo;           // the "Detail" lines of the cash-book kinds
    QList<qint64> ids() const;
};

// The rows of the kind that wait to be journaled.
SourceListing listSource(const core::DbContext &db, SourceKind kind);

struct SourceJournal {
    SourceKind kind = SourceKind::PurchaseReturn;
    QDate tanggal;
    QString nota;           // "No.Bukti"
    QString keterangan;
    QString memo;           // "Detail"
    QTime jam;              // the clock at the save
    int operatorId = 0;
    int cashAccount = 0;    // the cash or bank account of the admin money in and out
    QList<qint64> ids;      // the listed rows
};

inline const QString FocusSourceNota = QStringLiteral("edtNoBukti");
inline const QString FocusSourceKeterangan = QStringLiteral("edtKeterangan");
inline const QString FocusSourceCashAccount = QStringLiteral("dblkcbb1");
// A listed row was journaled by another workstation after the listing.
extern const QString SourceChangedText;

struct SourceJournalSaved {
    SaveResult save;
    qint64 idjv = 0;
    QString nomorjv;
    Money total;
};

// Journals the listed rows in one transaction; `prefix` is the journal-number prefix.
SourceJournalSaved saveSourceJournal(core::DbContext db, const SourceJournal &journal, const QString &prefix);

// The debt posting of the credit purchases ("Posting Hutang"): the credit and consignment
// purchases whose debt is not yet in the admin cash book.
struct OpenDebts {
    Money credit;           // "Hutang Kredit"
    Money consignment;      // "Hutang Konsinyasi"
    Money total() const { return credit + consignment; }
    QList<QVariantMap> purchases;  // idpembelian, nobeli, tglbeli, jam, nama, jenisbeli, sisa
    QString memo;           // the "Detail" lines
};
OpenDebts openDebts(const core::DbContext &db);

struct DebtPosting {
    QDate tanggal;
    QTime jam;
    int operatorId = 0;
    QList<qint64> purchases;  // the purchases "Open >>" listed
};
// Writes the "Beli Kredit" rows of the listed purchases' debts and marks the purchases, in one
// transaction; a purchase posted meanwhile by another workstation refuses the posting.
SaveResult postDebts(core::DbContext db, const DebtPosting &posting);

// The shown caption of a goods or credit journal: the label, the day and date, the week and
// the Hijri date.
QString sourceCaption(const QString &label, const QDate &date, bool twoBlanksBeforeWeek);

} // namespace journals
