#pragma once
// The multi-mode cash form: one movement of money through a cash or bank account, taken from
// a pending business record (a cashier's shift takings, a purchase-return or sales-return
// refund, a cash purchase) or given to a cashier as capital. The opener's posting context
// decides what the save writes besides the cash-book row: the admin shop's cash-flow rows,
// a journal at once, or nothing.
//
// The save is one transaction: the checks, the cash-book row with its balance move, the
// cash-flow rows or the journal, and the marks on the source records. The source record is
// the one the user picked; the save reads it again inside the transaction, held until the
// commit, and refuses when another workstation has booked it in the meantime, so a pending
// shift, return or purchase is booked once. Its amounts are those read there, and the mark
// is set on exactly that row.
//
// The journal counter is the journal writer's: only a written journal draws a number. A save
// that writes no journal (the admin-shop modes, the window's capital item) leaves the counter
// as it is, so no journal number is skipped and the number the form shows next is the one it
// showed before.

#include "journals/core/cashbook.h"
#include "journals/core/postingcontext.h"

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace journals {

// A cashier's shift report not deposited yet (G9_kas, neither posted_kas nor posted_gl).
struct PendingShift {
    qint64 id = 0;                // idtransaksi
    QDate tanggal;
    int operatorId = 0;
    QString kasir;                // the operator's name
    int shift = 0;
    QTime jamMulai;
    QTime jamSelesai;
    Money modal;
    Money totalPenjualan;
    Money uangKredit;
    Money uangKonsi;
    Money pengeluaran;
    Money selisih;
    Money diskonNota;
    Money diskonBrg;
    Money nilaiHpp;
    Money uangDrawer;             // uangdalamdrawer
};

// A purchase return settled by a money refund, or a sales return refunded in money, whose
// money has not gone into the cash book yet.
struct PendingReturn {
    qint64 noreturn = 0;
    QDate tanggal;
    QString hari;
    QTime jam;
    Money uangRetur;
    QString memo;                 // memotindakan
    QString nota;
    QString kode;                 // of the supplier or customer
    QString nama;
};

// A purchase with a payment whose money has not gone into the cash book yet.
struct PendingPurchase {
    qint64 id = 0;                // idpembelian
    QDate tanggal;
    QString hari;
    QTime jam;
    QString nobeli;
    Money bayar;
    QString supplier;
};

QList<PendingShift> pendingShifts(const core::DbContext &db);
QList<PendingReturn> pendingPurchaseReturns(const core::DbContext &db);
QList<PendingReturn> pendingSalesReturns(const core::DbContext &db);
QList<PendingPurchase> pendingCashPurchases(const core::DbContext &db);

// The cashier's photo (a JPEG); empty when there is none.
QByteArray cashierPhoto(const core::DbContext &db, int operatorId);

// The source lists a user can mark as processed without booking them.
enum class SourceList { Shifts, PurchaseReturns, SalesReturns, Purchases };
// Marks one row (`key`) of the list processed, or all of its pending rows (`key` 0).
SaveResult markProcessed(core::DbContext db, SourceList list, qint64 key);

// A cash pos category as the form's lookup offers it.
struct CategoryChoice {
    int id = 0;
    QString kode;
    QString nama;
    QString tipe;                 // "Masuk" or "Keluar"
    QString tipeakun;
    int classNumber = 0;          // tipeakun2
};
// The visible categories of a class (1 to 5; 0: every class), by tipe, then kode.
QList<CategoryChoice> visibleCategoriesOf(const core::DbContext &db, int classNumber);
// A category by id; id 0 when there is none.
CategoryChoice categoryById(const core::DbContext &db, int id);

// What a pick puts into the form: the class chosen first, then the category, amount,
// description and journal memo.
struct CashFormPick {
    int classNumber = 1;
    int category = 0;             // a default of glsetting; 0 when none is set
    Money jumlah;
    QString keterangan;
    QString memo;
};
CashFormPick pickShift(const core::DbContext &db, const PendingShift &shift);
CashFormPick pickPurchaseReturn(const core::DbContext &db, const PendingReturn &r);
CashFormPick pickSalesReturn(const core::DbContext &db, const PendingReturn &r);
CashFormPick pickPurchase(const core::DbContext &db, const PendingPurchase &p);
CashFormPick pickCapital(const core::DbContext &db);

// One entry of the form.
struct CashFormEntry {
    PostingContext context;
    QDate tanggal;
    QTime jam;                    // the clock at the save
    QString keterangan;
    Money jumlah;
    int category = 0;             // the chosen cash pos category; 0 none
    int cashAccount = 0;          // the chosen cash or bank account
    QString nota;                 // "No.Bukti"
    QString memo;                 // "Catatan Jurnal Akuntansi"
    int operatorId = 0;
    // The picked source rows; 0 where none was picked.
    qint64 shift = 0;
    qint64 purchaseReturn = 0;
    qint64 salesReturn = 0;
    qint64 purchase = 0;
};

struct CashFormSaved {
    SaveResult save;
    PostedCash cash;
    qint64 idjv = 0;              // the journal of a ledger mode
    QString nomorjv;
};

// Field names the refusals put the focus on.
inline const QString FocusCashPos = QStringLiteral("dblkcbbPos");
inline const QString FocusCashText = QStringLiteral("edtKeterangan");
inline const QString FocusCashAmount = QStringLiteral("edtJumlah");
inline const QString FocusCashAccountBox = QStringLiteral("dblkcbbAkun");
inline const QString FocusCashShift = QStringLiteral("grdKasir");

// The refusal of a source another workstation booked after it was listed here.
extern const QString SourceTakenText;

// The save (see the file comment); `prefix` is the journal-number prefix of the settings.
CashFormSaved saveCashForm(core::DbContext db, const CashFormEntry &entry, const QString &prefix);

// The journal id the next journal would take, for the form to show.
qint64 nextJournalId(const core::DbContext &db);

} // namespace journals
