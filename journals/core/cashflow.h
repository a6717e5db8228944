#pragma once
// The admin shop's cash book (G9_cashflow): the money of a saved cash transaction classified
// by posting kind ("Modal", "Penjualan", "Pembelian" ...) for the admin-shop and credit
// journals, which later turn its rows into journals. Every row is written here, inside the
// caller's transaction, with every flag the journals select on written out (False unless the
// writer sets it) and the direction written as "Masuk" or "Keluar", so no reader depends on
// what an unwritten column reads as.

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace journals {

struct CashFlowRow {
    QDate tanggal;
    QTime pukul;
    QString namaPoskas;       // the posting kind
    QString keterangan;
    bool moneyOut = false;    // maskul "Keluar"; "Masuk" otherwise
    Money jumlah;             // without sign
    qint64 idTrans = 0;       // the cash-book row of the same save; 0 where it writes none
    int category = 0;         // id_poskas: the cash pos category
    int counterAccount = 0;   // id_akungl: the ledger account of the counter side
    int operatorId = 0;
    bool kreditJual = false;
    bool kreditKonsi = false;
    bool kreditBeli = false;
    bool jurnalHpp = false;
    bool kreditPinjam = false;
};

// Writes the row unjournaled; its idcs. Only inside the caller's transaction.
qint64 writeCashFlow(const core::DbContext &db, const CashFlowRow &row);

} // namespace journals
