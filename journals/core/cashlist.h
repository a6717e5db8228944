#pragma once
// The cash transaction list ("Daftar Transaksi Keuangan"): the cash-book rows of one cash
// account over a date range, each with its category and the account's balance before (awal)
// and after (saldo) it, and their print.
//
// The balances are the ones stored on each row when it was booked (postCash): the booking
// holds the account's balance row, so in booking order (idtrans) each row starts where the
// row before it ended. The list shows them in that order, so the running balance reads down
// the page even where a row was booked for an earlier date than the one before it.
//
// Rows without a balance row (id_kas_bank empty: the cashier expense entry books none) are
// never listed, nor rows of another account.

#include "journals/core/postingcontext.h"

#include "shell/core/dbcontext.h"
#include "shell/core/liststatement.h"
#include "shell/core/money.h"
#include "shell/core/report.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QTime>

namespace journals {

// The print's template name.
inline constexpr const char *CashListTemplate = "fr_Kas_Masuk_Keluar.frf";

// The rows of balance row `idsaldo` in the twin's cash book between ":TGL1" and ":TGL2"
// (liststatement's date names), unordered, as the list window sorts it by a title click.
BoundStatement cashListStatement(Twin twin, qint64 idsaldo);
// The order the list opens in: booking order.
QString cashListOrder();
// The tables the list reads (lower case), for the window's refresh after a commit.
QStringList cashListTables(Twin twin);
// The grid's columns (field, title).
QList<QPair<QString, QString>> cashListColumns();

struct CashListRow {
    qint64 idtrans = 0;
    QDate tanggal;
    QTime jam;
    QString kategori;   // the cash pos category's name; empty when it is gone
    Money awal;
    Money masuk;
    Money keluar;
    Money saldo;
    QString keterangan;
    bool posted = false;
};

// The listed rows in booking order; throws schema::DbError.
QList<CashListRow> cashListRows(const core::DbContext &db, Twin twin, qint64 idsaldo, const QDate &from, const QDate &to);

// The print of listed rows (the columns of cashListStatement) for the account named
// `account` over the range; registered under CashListTemplate by registerCashListLayout().
reports::Report cashListReport(reports::ReportData rows, const QString &account, const QDate &from, const QDate &to);
void registerCashListLayout();

} // namespace journals
