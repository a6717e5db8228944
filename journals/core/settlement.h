#pragma once
// Settling many open credit notes of one party in one go: customer receivables (open sale
// notes) and supplier debts (open, posted purchase notes). One party kind names everything
// that differs between the two (tables, columns, texts, accounts, categories); the allocation,
// the save and the return-balance posting are the same code for both.
//
// The allocation is a pure value: the money offered, the open notes and the notes chosen, in
// the order the user moves them. Each move spends the remaining money on the note up to its
// outstanding amount; a note taken back returns with its full outstanding amount.
//
// The save runs in one transaction and re-reads every chosen note there: a note paid meanwhile
// on another workstation is refused rather than paid beyond its total, one edited or deleted
// there since it was listed is refused as such, and the return balance
// that pays notes instead of cash is re-read too, so it never goes below zero. What it writes
// besides the notes and their payment rows follows the posting context and the payment way
// (settlementWrites()).

#include "journals/core/cashjournal.h"  // FocusCashAccount
#include "journals/core/postingcontext.h"

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"
#include "shell/core/saveresult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace journals {

enum class PartyKind {
    Customer,  // receivables: G8_jual_1 notes of G4_pembeli_1 customers
    Supplier,  // payables: G7_beli notes of G3_supplier suppliers
};

enum class PayWay {
    Cash,           // "Tunai"
    ReturnBalance,  // "Saldo Potong Piutang" / "Saldo Potong Hiutang"
};

// One open note as the form lists it, and as a chosen one: `outstanding` is the note's sisa
// when it was loaded, `amount` what this payment puts on it (the outstanding amount while the
// note waits in the open list).
struct OpenNote {
    qint64 id = 0;            // idpenjualan / idpembelian
    qint64 party = 0;
    QString number;           // nojual / nobeli
    Money outstanding;        // HPokok
    Money amount;             // HJual
    Money profit;             // totallaba of a sale, ppn of a purchase
    int bulan = 0;
    int tahun = 0;
    QDate tanggal;
    QDate tempo;
    int paymentNo = 1;        // angsur_ke + 1

    bool operator==(const OpenNote &) const = default;
};

struct Allocation {
    Money offered;            // "Jml Bayar"
    QList<OpenNote> open;     // left grid
    QList<OpenNote> chosen;   // right grid, in the order moved

    enum class Move { Done, NotEnoughMoney, NoNote };

    // "Jml Di bayarkan": what the chosen notes take.
    Money allocated() const;
    // "Sisa": allocated − offered; negative while money is left to spend.
    Money difference() const;
    // Moves open note `index` to the chosen ones with as much of the remaining money as it
    // needs; refused when no money is left.
    Move allocate(int index);
    // Returns chosen note `index` to the open ones with its full outstanding amount.
    Move takeBack(int index);
};

// "Uang Bayar Tidak Cukup"
extern const QString NotEnoughMoneyText;

// A note's settlement columns and what one payment does to them.
struct NoteState {
    Money sisa;
    Money paid;               // bayarpiutang / bayar_hutang
    int angsurKe = 0;
    bool lunas = false;
};
// The rule of a note's figures: paid is what its payment rows sum to, sisa what it owes (its
// total less its down payment) less that, angsur_ke the count of the rows, lunas once nothing
// is left.
NoteState noteState(const Money &owed, const Money &paid, int payments);
// The figures once one more payment row of `amount` stands beside those of `before`.
NoteState afterPayment(const NoteState &before, const Money &amount);
// A note's figures as its payment rows give them (noteState() of their sum and count).
// Every payment writes them through recomputeNote(), and a check reads them from here, so the
// note never holds a figure its rows do not give. A locking read inside a transaction: it sees
// what another workstation committed while this one waited for the note.
NoteState noteFigures(const core::DbContext &db, PartyKind kind, qint64 id);
// Writes noteFigures() on note `id`, inside the caller's transaction; returns them.
NoteState recomputeNote(const core::DbContext &db, PartyKind kind, qint64 id);

// What differs between the two forms.
struct PartyPolicy {
    PartyKind kind = PartyKind::Customer;
    QString formClass;        // "Tfrm2022" / "Tfrm2021"
    QString caption;          // "Pelunasan Piutang" / "Pembayaran Hutang"
    QString partyTable;
    QString partyKey;         // idpembeli / idsupplier
    QString noteTable;
    QString noteKey;          // idpenjualan / idpembelian
    QString noteNumber;       // nojual / nobeli
    QString noteDate;         // tgljual / tglbeli
    QString noteType;         // jenisjual / jenisbeli
    QString noteTotal;        // totaljual2 / totalbeli2
    QString noteCount;        // norec / norecnota
    QString paidColumn;       // bayarpiutang / bayar_hutang
    QString paymentTable;     // G11_bayarpiutang / G11_bayarhutang
    QString paymentNote;      // idjual / idbeli
    QString memoLine;         // "NOTA JUAL : " / "NOTA BELI : "
    int cashCategory = 0;     // 5 / 43
};
const PartyPolicy &partyPolicy(PartyKind kind);

// The settlement as the form gives it.
struct Settlement {
    PartyKind kind = PartyKind::Customer;
    PostingContext context;   // menuReceivableSettlement(), menuPayableSettlement(), windowSettlement()
    PayWay way = PayWay::Cash;
    QString saleType = QStringLiteral("Kredit");  // "Kredit" or "Konsinyasi"
    qint64 party = 0;
    QString partyName;
    int cashAccount = 0;      // glakun.idakungl of the cash or bank box
    QString via;              // "Cash", "Transfer", "Saldo" or typed
    QString bukti;            // "No.Bukti" (receivables; payables use the journal number)
    QString memo;
    QDate tanggal;
    QTime jam;
    int operatorId = 0;
    QList<OpenNote> notes;    // the chosen notes with the amounts put on them

    Money total() const;
};

// What a save writes, by context, way and party kind.
struct SettlementWrites {
    bool returnBalance = false;
    bool cashBook = false;
    bool cashFlow = false;
    bool journal = false;
};
SettlementWrites settlementWrites(PartyKind kind, const PostingContext &context, PayWay way);

// Refusals and focus fields of the save.
extern const QString YearRefusalText;      // "Tahun tidak sesuai dengan tahun berjalan "
extern const QString NoPartyText;          // "Supplier atau Pelanggan masih kosong"
extern const QString NoNotesText;
extern const QString NoCashAccountText;
extern const QString BalanceTooLowText;
QString notePaidElsewhereText(const QString &number, const Money &outstanding);
// A chosen note another workstation stored again (an edit) or deleted since the form listed it:
// nothing is paid, and the form lists the notes again.
QString noteChangedElsewhereText(const QString &number);
QString noteDeletedElsewhereText(const QString &number);
inline const QString FocusDate = QStringLiteral("dtpTanggal");
inline const QString FocusParty = QStringLiteral("dblkcbbGudang");
inline const QString FocusChosen = QStringLiteral("dbgrdMutasiTujuan");

struct SettlementSaved {
    SaveResult save;
    qint64 idjv = 0;
    QString nomorjv;
    QString bukti;
    qint64 cashRow = 0;       // the cash-book row, where one was written
    // Refused because a chosen note is no longer the one listed: the list is out of date.
    bool listAgain = false;
};

// The save in one transaction; `prefix` is the journal-number prefix of the settings.
SettlementSaved saveSettlement(core::DbContext db, const Settlement &s, const QString &prefix);

// --- What the form reads ---

struct PartyRow {
    qint64 id = 0;
    QString nama;
    Money saldoUangRetur;
};

enum class PartyFilter { SaleDate, DueDate, All, OpeningDebt };

// The parties with something outstanding (the list on show).
QList<PartyRow> partiesOwing(const core::DbContext &db, PartyKind kind);
// The list filter: parties with open notes dated (or due) within the period; every party; the
// suppliers with open opening-debt notes.
QList<PartyRow> partiesByFilter(const core::DbContext &db, PartyKind kind, PartyFilter filter, const QString &saleType,
                                const QDate &from, const QDate &to);

struct PartyTotals {
    Money belanja;
    Money piutang;
    Money totalUangRetur;
    Money saldoUangRetur;
    double qty = 0;
    bool hasQty = false;      // the supplier form leaves "Belum Posting" empty
};
PartyTotals partyTotals(const core::DbContext &db, PartyKind kind, qint64 party);

// The open notes of a party and sale type, in note-number order.
QList<OpenNote> openNotes(const core::DbContext &db, PartyKind kind, const QString &saleType, qint64 party);

// The years of the period tree: from the shop's first year to its current year.
QList<int> periodYears(const core::DbContext &db);

// --- Return balances (the second tab) ---

struct PendingReturnBalance {
    qint64 noreturn = 0;
    qint64 party = 0;
    QString kode;
    QString nama;
    QString nota;
    QDate tanggal;
    Money amount;
    QString hari;
    QString jam;
    int mingguke = 0;
    int bulan = 0;
    int tahun = 0;
    bool admin = false;
    bool persediaan = false;
};
// `held`: read by a locking select, for a save that credits what it read.
QList<PendingReturnBalance> pendingReturns(const core::DbContext &db, PartyKind kind, bool held = false);
Money pendingReturnTotal(const core::DbContext &db, PartyKind kind);

// Credits every return still waiting to its party's return balance and marks it, in one
// transaction; a return another workstation marked meanwhile is not credited again. The id of
// the result is the number of returns credited.
SaveResult postReturnBalances(core::DbContext db, PartyKind kind);
// "Saldo Berhasil Diposting" / "Data Berhasil Diposting"
QString returnPostedText(PartyKind kind);
inline const QString ReturnPostFailedText = QStringLiteral("Gagal melakukan posting. Silakan diulangi lagi");

// --- The payable receipt ---

// The 40-column receipt text of a settlement: offered money, what the notes took and the rest.
QStringList settlementReceipt(const QString &partyName, const QDate &tanggal, const Allocation &allocation);

} // namespace journals
