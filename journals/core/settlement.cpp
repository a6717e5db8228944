/*
 * Settles the open notes of a customer or supplier and credits returns to the party's money
 * balance. Allocation spreads an offered sum over the listed notes; saveSettlement takes notes
 * carrying such amounts, rereads each one under a lock, writes its payment row, recomputes it,
 * then books cash and journal as settlementWrites decides. Both party kinds run through the same
 * code, with partyPolicy supplying the tables, columns and captions the SQL is built from. A
 * note's paid and outstanding figures derive from its payment rows, so a payment row must be
 * inserted before recomputeNote runs. postReturnBalances fills the balance that a settlement paid
 * from returns draws down.
 */
#include "journals/core/settlement.h"

#include "journals/core/cashbook.h"
#include "journals/core/cashflow.h"
#include "journals/core/postingroles.h"

#include "ledger/core/journalentry.h"
#include "ledger/core/journalwriter.h"

#include "schema/ledgerids.h"
#include "schema/sqlexec.h"
#include "shell/core/datetexts.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/core/textprint.h"

#include <QSqlQuery>

namespace journals {

const QString NotEnoughMoneyText = QStringLiteral("Uang Bayar Tidak Cukup");
const QString YearRefusalText = QStringLiteral("Tahun tidak sesuai dengan tahun berjalan ");
const QString NoPartyText = QStringLiteral("Supplier atau Pelanggan masih kosong");
const QString NoNotesText = QStringLiteral("Belum ada nota yang dibayar");
const QString NoCashAccountText = QStringLiteral("Perkiraan Kas/Bank belum diisi");
const QString BalanceTooLowText = QStringLiteral("Saldo uang retur tidak cukup");

QString notePaidElsewhereText(const QString &number, const Money &outstanding)
{
    // Both values go in through one arg call, which replaces them in a single pass, so a percent
    // sign with a digit inside a note number is not taken for a placeholder.
    return QStringLiteral("Nota %1 sudah dibayar di tempat lain, sisanya sekarang %2.\nSilakan tampilkan ulang datanya.")
        .arg(number, outstanding.toDisplay());
}

QString noteChangedElsewhereText(const QString &number)
{
    return QStringLiteral("Nota %1 sudah diubah di tempat lain sejak ditampilkan, tidak ada yang dibayar.\n"
                          "Daftar nota ditampilkan ulang.")
        .arg(number);
}

QString noteDeletedElsewhereText(const QString &number)
{
    return QStringLiteral("Nota %1 sudah dihapus di tempat lain sejak ditampilkan, tidak ada yang dibayar.\n"
                          "Daftar nota ditampilkan ulang.")
        .arg(number);
}

// --- Allocation ---

Money Allocation::allocated() const
{
    Money sum;
    for (const OpenNote &n : chosen)
        sum += n.amount;
    return sum;
}

// Negative while offered money is left, zero when it is used up exactly. Its negation is what can
// still be allocated, and the receipt prints that as the change.
Money Allocation::difference() const { return allocated() - offered; }

// Moves one open note to the chosen ones and pays it as far as the money reaches. With 100 offered
// and notes of 70 and 50, the first is paid 70, the second gets the remaining 30 while its
// outstanding stays 50, and a third is refused with NotEnoughMoney. With nothing offered the first
// note is already refused.
Allocation::Move Allocation::allocate(int index)
{
    if (index < 0 || index >= open.size())
        return Move::NoNote;
    if (difference() >= Money())
        return Move::NotEnoughMoney;
    const Money rest = -difference();
    // A copy, because the entry is removed from the open list below and a reference into it would
    // not survive that.
    OpenNote note = open.at(index);
    if (rest <= note.amount)
        note.amount = rest;
    chosen << note;
    open.removeAt(index);
    return Move::Done;
}

// Reverses allocate for one note. The other chosen notes keep their amounts, so the money set free
// is not passed on to a note that was paid in part; it is available to the next allocate. The note
// goes to the end of the open list, not back to its former place.
Allocation::Move Allocation::takeBack(int index)
{
    if (index < 0 || index >= chosen.size())
        return Move::NoNote;
    OpenNote note = chosen.at(index);
    // A part payment may have cut the amount; without this reset the next allocate would pay no
    // more than that earlier part.
    note.amount = note.outstanding;
    open << note;
    chosen.removeAt(index);
    return Move::Done;
}

// The one place where the outstanding sum and the settled flag are derived, so stored and
// predicted figures follow the same rule. Owed 100 and paid 100 leaves 0 and is settled; an
// overpaid note has a negative rest and counts as settled too.
NoteState noteState(const Money &owed, const Money &paid, int payments)
{
    NoteState s;
    s.paid = paid;
    s.sisa = owed - paid;
    s.angsurKe = payments;
    s.lunas = s.sisa <= Money();
    return s;
}

// Predicts the figures without reading the database. The sum owed is recovered as outstanding plus
// paid: with 60 outstanding, 40 paid and one payment, a payment of 60 gives 100 owed, 100 paid,
// nothing outstanding and payment number 2.
NoteState afterPayment(const NoteState &before, const Money &amount)
{
    return noteState(before.sisa + before.paid, before.paid + amount, before.angsurKe + 1);
}

// Works out a note's state from its payment rows instead of the figures stored on the note, and
// locks what it reads when the dialect has a locking clause. A note that does not exist gives a
// default NoteState, so a caller that must tell the two apart has to check for the row itself, as
// readNote does.
NoteState noteFigures(const core::DbContext &db, PartyKind kind, qint64 id)
{
    const PartyPolicy &p = partyPolicy(kind);
    // The left join keeps a note that has no payments yet. Counting the payment's note column, not
    // the rows, makes that case 0, since the joined columns are null there.
    QSqlQuery q = db.exec(QStringLiteral("SELECT n.%1 AS total, n.uangmuka, COALESCE(SUM(b.jmlbayar), 0) AS paid, COUNT(b.%2) AS payments "
                                         "FROM %3 n LEFT JOIN %4 b ON b.%2 = n.%5 WHERE n.%5 = ? GROUP BY n.%1, n.uangmuka%6")
                              .arg(p.noteTotal, p.paymentNote, p.noteTable, p.paymentTable, p.noteKey, db.dialect().forUpdate()),
                          {id});
    RowReader note(q);
    if (!note.next())
        return {};
    // The down payment is taken off the sum owed and is not counted among the payments: a total of
    // 500 with 100 down and one payment of 150 gives 400 owed, 250 outstanding and payment count
    // 1.
    return noteState(note.money("total") - note.money("uangmuka"), note.money("paid"), note.integer("payments"));
}

// Overwrites the note's stored figures with those of its payment rows. Because it recalculates
// rather than adds, running it twice does no harm, but it must come after the payment rows have
// been changed in the same transaction.
NoteState recomputeNote(const core::DbContext &db, PartyKind kind, qint64 id)
{
    const PartyPolicy &p = partyPolicy(kind);
    const NoteState s = noteFigures(db, kind, id);
    RowWriter(db, p.noteTable)
        .set(p.paidColumn, s.paid)
        .set(QStringLiteral("sisa"), s.sisa)
        .set(QStringLiteral("angsur_ke"), s.angsurKe)
        .set(QStringLiteral("lunas"), s.lunas)
        .update(p.noteKey, id);
    db.noteChange(p.noteTable, core::ChangeKind::Update, id);
    return s;
}

// --- The two party kinds ---

const PartyPolicy &partyPolicy(PartyKind kind)
{
    // The policies below are built once, on the first call, and keep the table names as they stood
    // then. Their values are given by position, so a member added to PartyPolicy in the middle
    // needs a value at the same place in both.
    const schema::TableNames &n = schema::tableNames();
    static const PartyPolicy customer{PartyKind::Customer,
                                      QStringLiteral("Tfrm2022"),
                                      QStringLiteral("Pelunasan Piutang"),
                                      n.Tbl_G4_pembeli_1,
                                      QStringLiteral("idpembeli"),
                                      n.Tbl_G8_jual_1,
                                      QStringLiteral("idpenjualan"),
                                      QStringLiteral("nojual"),
                                      QStringLiteral("tgljual"),
                                      QStringLiteral("jenisjual"),
                                      QStringLiteral("totaljual2"),
                                      QStringLiteral("norec"),
                                      QStringLiteral("bayarpiutang"),
                                      n.Tbl_G11_bayarpiutang,
                                      QStringLiteral("idjual"),
                                      QStringLiteral("NOTA JUAL : "),
                                      ledgerid::CategoryReceivableSettlement};
    static const PartyPolicy supplier{PartyKind::Supplier,
                                      QStringLiteral("Tfrm2021"),
                                      QStringLiteral("Pembayaran Hutang"),
                                      n.Tbl_G3_supplier,
                                      QStringLiteral("idsupplier"),
                                      n.Tbl_G7_beli,
                                      QStringLiteral("idpembelian"),
                                      QStringLiteral("nobeli"),
                                      QStringLiteral("tglbeli"),
                                      QStringLiteral("jenisbeli"),
                                      QStringLiteral("totalbeli2"),
                                      QStringLiteral("norecnota"),
                                      QStringLiteral("bayar_hutang"),
                                      n.Tbl_G11_bayarhutang,
                                      QStringLiteral("idbeli"),
                                      QStringLiteral("NOTA BELI : "),
                                      ledgerid::CategoryPayableSettlement};
    return kind == PartyKind::Customer ? customer : supplier;
}

// Adds what is being paid on the notes, not what is outstanding on them; this sum is what the
// balance, the cash book and the journal are booked with.
Money Settlement::total() const
{
    Money sum;
    for (const OpenNote &n : notes)
        sum += n.amount;
    return sum;
}

// Cash goes to the cash book, and the opener's context decides on cash flow and journal. Payment
// from the return balance moves no cash, so the cash flags stay off and the party's balance is
// lowered instead.
SettlementWrites settlementWrites(PartyKind kind, const PostingContext &context, PayWay way)
{
    SettlementWrites w;
    if (way == PayWay::Cash) {
        w.cashBook = true;
        w.cashFlow = context.writesCashFlow();
        w.journal = context.writesJournal();
    } else {
        w.returnBalance = true;
        // The payable form journals a debt paid from the return balance from either opener.
        w.journal = context.writesJournal() || (kind == PartyKind::Supplier && context.writesCashFlow());
    }
    return w;
}

namespace {

bool isCustomer(const Settlement &s) { return s.kind == PartyKind::Customer; }

// Picks the account role on the party's side of the booking. A type other than "Konsinyasi",
// compared without regard to case, counts as ordinary trade, an empty one included.
Role noteRole(const Settlement &s)
{
    const bool konsi = s.saleType.compare(QLatin1String("Konsinyasi"), Qt::CaseInsensitive) == 0;
    if (isCustomer(s))
        return konsi ? Role::ConsignmentReceivable : Role::TradeReceivable;
    return konsi ? Role::ConsignmentPayable : Role::TradePayable;
}

struct StoredNote {
    NoteState state;
    // Whether a row stands under the listed key. It can be false while changed is true: the key is
    // gone but the number is stored under another one.
    bool found = false;
    // Stored again or changed since the form listed it: an edit of a sale stores it under a
    // new key with its number, one of a purchase under its own key with other figures.
    bool changed = false;
};

// The note locked until the commit, with the figures its payment rows give, beside the note
// as the form listed it.
StoredNote readNote(const core::DbContext &db, const PartyPolicy &p, const QString &saleType, const OpenNote &shown)
{
    const QString forUpdate = db.dialect().forUpdate();
    QSqlQuery q = db.exec(QStringLiteral("SELECT %2 AS party_, %3 AS nomor_, %4 AS jenis_, sisa, angsur_ke, posted FROM %1 WHERE %5 = ?%6")
                              .arg(p.noteTable, p.partyKey, p.noteNumber, p.noteType, p.noteKey, forUpdate),
                          {shown.id});
    StoredNote n;
    RowReader row(q);
    if (!row.next()) {
        // Gone under its key: stored again under another one, or deleted.
        n.changed = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4").arg(p.noteKey, p.noteTable, p.noteNumber, forUpdate),
                            {shown.number})
                        .next();
        return n;
    }
    n.found = true;
    // A payment made meanwhile moves the figures too, and counts its row: told as paid
    // elsewhere. The same figures after the same payments and another total, party, number
    // or kind is another note.
    const bool samePayments = row.integer("angsur_ke") == shown.paymentNo - 1;
    // The listing put the payment count plus one in paymentNo. Listed with count 2, the form holds
    // 3: if the stored count is still 2 and the outstanding sum differs, the note itself was
    // edited; if it is 3, the difference may come from the payment and the caller's check of the
    // outstanding sum decides. A purchase that is no longer posted also counts as changed, since
    // openNotes would not list it.
    n.changed = row.int64("party_") != shown.party || row.text("nomor_") != shown.number
                || row.text("jenis_").compare(saleType, Qt::CaseInsensitive) != 0
                || (p.kind == PartyKind::Supplier && !row.flag("posted"))
                || (samePayments && row.money("sisa") != shown.outstanding);
    // Ends the active result before noteFigures sends its own statement on the same connection.
    q.finish();
    n.state = noteFigures(db, p.kind, shown.id);
    return n;
}

// Builds a journal of two lines that cancel out, debit positive and credit negative: a customer
// paying 150 in cash gives +150 on the cash account and -150 on the receivable. For a supplier the
// payable is debited and cash credited. Without cash, the other side is sales returns for a
// customer and inventory for a supplier.
ledger::JournalDraft journalDraft(const Settlement &s, int roleAccount, const QString &bukti)
{
    const Money t = s.total();
    ledger::JournalDraft d;
    const bool cash = s.way == PayWay::Cash;
    if (isCustomer(s)) {
        d.transtype = cash ? ledger::KindCashIn : ledger::KindGeneral;
        d.keterangan = QStringLiteral("Pelunasan Piutang ") + s.partyName + QLatin1Char(' ')
                       + (cash ? QStringLiteral("Tunai") : QStringLiteral("Potong Saldo"));
        const int debit = cash ? s.cashAccount : ledgerid::SalesReturns;
        d.lines << ledger::JournalLine{1, debit, t, QStringLiteral("Kas-Bank Pelunasan Piutang")}
                << ledger::JournalLine{2, roleAccount, -t, s.partyName};
    } else {
        d.transtype = cash ? ledger::KindCashOut : ledger::KindGeneral;
        d.keterangan = s.partyName + QLatin1Char('(') + bukti + QLatin1Char('-')
                       + (cash ? QStringLiteral("Tunai") : QStringLiteral("Potong Hutang")) + QLatin1Char(')');
        const int credit = cash ? s.cashAccount : ledgerid::Inventory;
        d.lines << ledger::JournalLine{1, roleAccount, t, s.partyName}
                << ledger::JournalLine{2, credit, -t, QStringLiteral("Kas-Bank Bayar Hutang")};
    }
    d.nota = bukti;
    d.memo = s.memo;
    d.tanggal = s.tanggal;
    // The ledger year and period follow the settlement date, which checkSettlement has already
    // held to the fiscal year.
    d.gltahun = s.tanggal.year();
    d.glperiode = s.tanggal.month();
    d.idtrans = 1;
    d.dayTimeWeek = true;
    d.jam = s.jam;
    d.urut = 1;
    d.labelledLines = true;
    return d;
}

// The checks that need no stored row beyond the fiscal year.
SaveResult checkSettlement(const Settlement &s, const SettlementWrites &w, int fiscal)
{
    // The order of the checks decides which message and which field the user gets when several
    // things are wrong.
    if (!s.tanggal.isValid() || s.tanggal.year() != fiscal)
        return SaveResult::refusal(YearRefusalText, FocusDate);
    if (s.party <= 0)
        return SaveResult::refusal(NoPartyText, FocusParty);
    if (s.notes.isEmpty())
        return SaveResult::refusal(NoNotesText, FocusChosen);
    // Every cash settlement sets cashBook, so this also guards the cash account that journalDraft
    // puts on its line.
    if (w.cashBook && s.cashAccount <= 0)
        return SaveResult::refusal(NoCashAccountText, FocusCashAccount);
    // A zero amount would add a payment row and raise the instalment count without paying
    // anything, and a negative one would raise the debt.
    for (const OpenNote &n : s.notes)
        if (n.amount <= Money())
            return SaveResult::refusal(NoNotesText, FocusChosen);
    return SaveResult::saved();
}

} // namespace

SettlementSaved saveSettlement(core::DbContext db, const Settlement &s, const QString &prefix)
{
    const PartyPolicy &p = partyPolicy(s.kind);
    const SettlementWrites w = settlementWrites(s.kind, s.context, s.way);
    SettlementSaved r;
    // The body can refuse after it has already lowered the balance or paid earlier notes, so it
    // relies on runSave to undo those writes when the result is not a success.
    r.save = runSave(db, rights::command::CashBook, [&]() -> SaveResult {
        // Clears the result at the start of the body, so nothing left by an earlier run of it can
        // reach the caller.
        r = SettlementSaved{};
        const SaveResult checked = checkSettlement(s, w, ledger::fiscalYear(db));
        if (!checked.ok())
            return checked;
        const Money t = s.total();
        int roleAccount = 0;
        // Read before the first write, so an unset role refuses early. When neither the cash book
        // nor the journal is written the role is not needed and need not be set; roleAccount then
        // stays 0 and is not used.
        if (w.cashBook || w.journal) {
            const RoleValue role = postingRole(db, noteRole(s));
            if (!role.ok())
                return role.refusal;
            roleAccount = role.id;
        }

        // The voucher number: the payable form books under the journal number it draws.
        QString bukti = s.bukti;
        if (!isCustomer(s)) {
            // Holds the journal counter until the commit, so the number read is the one drawn.
            bukti = ledger::nextJournalNumberPreview(db, prefix, true);
        }

        // The return balance as it stands now pays the notes, never more than it holds.
        if (w.returnBalance) {
            const Money balance = Money::fromVariant(
                db.scalar(QStringLiteral("SELECT saldouangretur FROM %1 WHERE %2 = ?%3").arg(p.partyTable, p.partyKey, db.dialect().forUpdate()),
                          {s.party}));
            // A balance equal to the total is enough and ends at 0. The row was read with a lock,
            // so the balance compared here is the one the update below lowers.
            if (balance < t)
                return SaveResult::refusal(BalanceTooLowText, FocusChosen);
            db.exec(QStringLiteral("UPDATE %1 SET saldouangretur = COALESCE(saldouangretur, 0) - ? WHERE %2 = ?")
                        .arg(p.partyTable, p.partyKey),
                    {t.toVariant(), s.party});
        }

        const int week = ledger::journalWeek(s.tanggal);
        // The notes are handled one after the other, each seeing the payment rows inserted before
        // it. A note listed twice is therefore measured the second time against what the first
        // payment left.
        for (const OpenNote &n : s.notes) {
            // The note as it stands now: a payment made meanwhile elsewhere counts.
            const StoredNote stored = readNote(db, p, s.saleType, n);
            if (stored.changed || !stored.found) {
                // Tells the caller that its list is out of date and has to be read again, which
                // the refusal text announces. A note that was merely paid elsewhere does not set
                // it.
                r.listAgain = true;
                return SaveResult::refusal(stored.changed ? noteChangedElsewhereText(n.number) : noteDeletedElsewhereText(n.number),
                                           FocusChosen);
            }
            // A payment made elsewhere blocks this one just when too little is left. Listed at 100
            // with 60 paid meanwhile, 40 remain: an amount of 30 still goes through, 100 is
            // refused and the message names the 40.
            if (stored.state.lunas || stored.state.sisa < n.amount)
                return SaveResult::refusal(notePaidElsewhereText(n.number, stored.found ? stored.state.sisa : Money()),
                                           FocusChosen);
            const NoteState after = afterPayment(stored.state, n.amount);
            // The row carries two periods: tabbulan and tabtahun are those of the note, bulan and
            // tahun those of the payment date. The instalment number comes from the predicted
            // state, because the row has to hold it before recomputeNote can count the row.
            RowWriter(db, p.paymentTable)
                .set(QStringLiteral("nofaktur"), n.number)
                .set(QStringLiteral("tglbayar"), s.tanggal)
                .set(QStringLiteral("tgl_tempo"), n.tempo)
                .set(QStringLiteral("hari"), datetexts::dayName(s.tanggal))
                .set(QStringLiteral("jam"), s.jam)
                .set(QStringLiteral("bayarvia"), s.via)
                .set(QStringLiteral("nobukti"), bukti)
                .set(QStringLiteral("jmlbayar"), n.amount)
                .set(p.paymentNote, n.id)
                .set(QStringLiteral("idakunkasbankpotongan"), s.cashAccount)
                .set(QStringLiteral("tabbulan"), n.bulan)
                .set(QStringLiteral("tabtahun"), n.tahun)
                .set(QStringLiteral("bulan"), s.tanggal.month())
                .set(QStringLiteral("tahun"), s.tanggal.year())
                .set(QStringLiteral("mingguke"), week)
                .set(QStringLiteral("idop"), s.operatorId)
                .set(QStringLiteral("bayar_ke"), after.angsurKe)
                .set(QStringLiteral("postedgl"), false)
                .insert();
            // Must follow the insert, so that the sum and count taken from the payment rows
            // include the one just written.
            recomputeNote(db, s.kind, n.id);
        }
        db.noteChange(p.paymentTable, core::ChangeKind::Insert);

        const QString text = p.caption + QLatin1Char(' ') + s.partyName;
        if (w.cashBook) {
            CashMovement m;
            m.context = s.context;
            m.account = s.cashAccount;
            m.direction = isCustomer(s) ? Direction::In : Direction::Out;
            m.amount = t;
            m.tanggal = s.tanggal;
            // The cash book row takes the first 40 characters; the cash flow row below gets the
            // full text.
            m.keterangan = text.left(40);
            m.category = p.cashCategory;
            m.tipeakun = QStringLiteral("Kewajiban");
            m.jam = s.jam;
            m.operatorId = s.operatorId;
            // The row names the receivable or payable account, not the cash account.
            m.counterAccount = roleAccount;
            // Has to come before the cash flow row, which stores the idtrans this call returns.
            const PostedCash cash = postCash(db, m);
            r.cashRow = cash.idtrans;
            if (w.cashFlow) {
                CashFlowRow f;
                f.tanggal = s.tanggal;
                f.pukul = s.jam;
                f.namaPoskas = p.caption;
                f.keterangan = text;
                f.moneyOut = !isCustomer(s);
                f.jumlah = t;
                f.idTrans = cash.idtrans;
                f.category = p.cashCategory;
                f.counterAccount = roleAccount;
                f.operatorId = s.operatorId;
                writeCashFlow(db, f);
            }
        }

        if (w.journal) {
            const ledger::WrittenJournal j = ledger::writeJournal(db, journalDraft(s, roleAccount, bukti), prefix);
            if (!j.ok())
                return SaveResult::refusal(j.refusal, FocusChosen);
            // The payment rows above already carry bukti as their voucher number. If the journal
            // drew another one they would name a journal that is not theirs, so the save is broken
            // off with an exception.
            if (!isCustomer(s) && j.nomorjv != bukti)
                throw schema::DbError(QStringLiteral("Nomor jurnal berubah selama penyimpanan"));
            r.idjv = j.idjv;
            r.nomorjv = j.nomorjv;
        }
        r.bukti = bukti;
        // Without a journal, idjv still has the value of a fresh SettlementSaved, so a caller
        // cannot take this id as proof that a journal exists.
        return SaveResult::saved(r.idjv);
    });
    // The body may have filled in cash row or journal keys before it failed. These are dropped, so
    // the caller gets the refusal and the request to list again, but no keys of rows that do not
    // stand.
    if (!r.save.ok()) {
        const SaveResult kept = r.save;
        const bool listAgain = r.listAgain;
        r = SettlementSaved{};
        r.save = kept;
        r.listAgain = listAgain;
    }
    return r;
}

// --- Reading for the form ---

namespace {

// Shared by the party lists; each query must name its columns party_, nama and saldouangretur.
QList<PartyRow> readParties(QSqlQuery &q)
{
    QList<PartyRow> rows;
    RowReader row(q);
    while (row.next())
        rows << PartyRow{row.int64("party_"), row.text("nama"), row.money("saldouangretur")};
    return rows;
}

} // namespace

// Goes by the total kept on the party row, whereas partiesByFilter looks at the notes themselves.
QList<PartyRow> partiesOwing(const core::DbContext &db, PartyKind kind)
{
    const PartyPolicy &p = partyPolicy(kind);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 AS party_, nama, saldouangretur FROM %2 WHERE totalsisa > 0 ORDER BY nama")
                              .arg(p.partyKey, p.partyTable));
    return readParties(q);
}

// All lists every party and ignores the other arguments; OpeningDebt ignores the sale type and the
// dates. The remaining filters compare the note date or the due date, with both ends of the range
// included.
QList<PartyRow> partiesByFilter(const core::DbContext &db, PartyKind kind, PartyFilter filter, const QString &saleType,
                                const QDate &from, const QDate &to)
{
    const PartyPolicy &p = partyPolicy(kind);
    const QString select = QStringLiteral("SELECT p.%1 AS party_, p.nama, p.saldouangretur FROM %2 p").arg(p.partyKey, p.partyTable);
    if (filter == PartyFilter::All) {
        QSqlQuery q = db.exec(select + QStringLiteral(" ORDER BY p.nama"));
        return readParties(q);
    }
    // EXISTS lists a party once however many notes match, which a join would not. The parenthesis
    // opened here is closed where the query is run.
    const QString exists = QStringLiteral(" WHERE EXISTS (SELECT 1 FROM %1 j WHERE j.%2 = p.%2 AND j.lunas = ?")
                               .arg(p.noteTable, p.partyKey);
    // Values are bound by position, so they must be added in the order in which the conditions are
    // appended: settled flag, then type, then the two dates.
    QVariantList params{false};
    QString where;
    if (filter == PartyFilter::OpeningDebt) {
        where = QStringLiteral(" AND j.posted_awal_hutang = ?");
        params << true;
    } else {
        const QString column = filter == PartyFilter::SaleDate ? p.noteDate : QStringLiteral("tgljatuhtempo");
        // The payable list does not narrow by the purchase type.
        if (kind == PartyKind::Customer) {
            where = QStringLiteral(" AND j.%1 = ?").arg(p.noteType);
            params << saleType;
        }
        where += QStringLiteral(" AND j.%1 >= ? AND j.%1 <= ?").arg(column);
        params << from << to;
    }
    QSqlQuery q = db.exec(select + exists + where + QStringLiteral(") ORDER BY p.nama"), params);
    return readParties(q);
}

// Both queries give their columns the same aliases, so one reader serves both kinds. A party that
// is not found gives default totals.
PartyTotals partyTotals(const core::DbContext &db, PartyKind kind, qint64 party)
{
    // A customer's totals are kept per sale type and carry the quantity bought; a supplier's
    // are kept whole.
    const QString select =
        kind == PartyKind::Customer
            ? QStringLiteral("SELECT COALESCE(total_belanja_konsi, 0) + COALESCE(total_belanja_kredit, 0) + "
                             "COALESCE(total_belanja_tunai, 0) AS belanja, COALESCE(total_piutang_kredit, 0) + "
                             "COALESCE(total_piutang_konsi, 0) AS piutang, COALESCE(jual_qty_kredit, 0) + "
                             "COALESCE(jual_qty_konsi, 0) + COALESCE(jual_qty_tunai, 0) AS qty, totaluangretur, "
                             "saldouangretur FROM %1 WHERE idpembeli = ?")
            : QStringLiteral("SELECT totalbeli AS belanja, totalsisa AS piutang, totaluangretur, saldouangretur FROM %1 "
                             "WHERE idsupplier = ?");
    QSqlQuery q = db.exec(select.arg(partyPolicy(kind).partyTable), {party});
    PartyTotals t;
    RowReader row(q);
    if (row.next()) {
        t.belanja = row.money("belanja");
        t.piutang = row.money("piutang");
        // The supplier query has no qty column; hasQty lets the caller tell "not kept" from a
        // quantity of 0.
        t.hasQty = row.has(QStringLiteral("qty"));
        if (t.hasQty)
            t.qty = row.real("qty");
        t.totalUangRetur = row.money("totaluangretur");
        t.saldoUangRetur = row.money("saldouangretur");
    }
    return t;
}

// Lists the unsettled notes of one party and one type, in order of their number. What is read here
// is also what readNote later compares with the stored row, so a change to these fields has to be
// matched there.
QList<OpenNote> openNotes(const core::DbContext &db, PartyKind kind, const QString &saleType, qint64 party)
{
    const PartyPolicy &p = partyPolicy(kind);
    const bool customer = kind == PartyKind::Customer;
    // The laba_ column differs by kind: totallaba for a sale, ppn for a purchase. For suppliers
    // the profit field therefore carries the ppn figure.
    QString sql = QStringLiteral("SELECT %1 AS note_, %2 AS party_, %3 AS nomor_, sisa, %4 AS laba_, bulan, tahun, %5 AS tanggal_, "
                                 "tgljatuhtempo, angsur_ke FROM %6 "
                                 "WHERE lunas = ? AND %7 = ? AND %2 = ?")
                      .arg(p.noteKey, p.partyKey, p.noteNumber, customer ? QStringLiteral("totallaba") : QStringLiteral("ppn"),
                           p.noteDate, p.noteTable, p.noteType);
    QVariantList params{false, saleType, party};
    if (!customer) {
        sql += QStringLiteral(" AND posted = ?");
        params << true;
    }
    QSqlQuery q = db.exec(sql + QStringLiteral(" ORDER BY %1").arg(p.noteNumber), params);
    QList<OpenNote> notes;
    RowReader row(q);
    while (row.next()) {
        OpenNote n;
        n.id = row.int64("note_");
        n.party = row.int64("party_");
        n.number = row.text("nomor_");
        n.outstanding = row.money("sisa");
        // A note starts with its full outstanding sum as the amount; allocate lowers it when the
        // money runs short.
        n.amount = n.outstanding;
        n.profit = row.money("laba_");
        n.bulan = row.integer("bulan");
        n.tahun = row.integer("tahun");
        n.tanggal = row.date("tanggal_");
        n.tempo = row.date("tgljatuhtempo");
        // The number the next payment will get. readNote subtracts the one again to find the count
        // at the time of listing.
        n.paymentNo = row.integer("angsur_ke") + 1;
        notes << n;
    }
    return notes;
}

// Both ends are included: 2020 to 2022 gives three years. Without a row, or with a start after the
// end, the list is empty.
QList<int> periodYears(const core::DbContext &db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT awaltahun, tahun FROM %1").arg(db.names().Tbl_G1_x));
    QList<int> years;
    RowReader row(q);
    if (row.next())
        for (int y = row.integer("awaltahun"); y <= row.integer("tahun"); ++y)
            years << y;
    return years;
}

// --- Return balances ---

namespace {

struct ReturnSource {
    QString table;
    QString amount;
    QString date;
    int action = 0;
};

ReturnSource returnSource(const core::DbContext &db, PartyKind kind)
{
    // Sales returns settled "Potong Piutang" (action 2), purchase returns "Potong Hutang" (0).
    if (kind == PartyKind::Customer)
        return {db.names().Tbl_G10_returnjual, QStringLiteral("totaljual2"), QStringLiteral("tgljual"), 2};
    return {db.names().Tbl_G10_returnbeli, QStringLiteral("totalreturn1"), QStringLiteral("tglreturn"), 0};
}

// Expects the returns table under the alias r and two bound values, the action and false, in that
// order. A null mark counts as still waiting, and the brackets keep the OR from escaping the
// action condition.
QString pendingWhere() { return QStringLiteral(" r.tindakan = ? AND (r.adminproses = ? OR r.adminproses IS NULL)"); }

} // namespace

// With held set, the rows are read by a locking select for use inside a save; for display it stays
// a plain read. The inner join leaves out a return whose party row does not exist.
QList<PendingReturnBalance> pendingReturns(const core::DbContext &db, PartyKind kind, bool held)
{
    const PartyPolicy &p = partyPolicy(kind);
    const ReturnSource src = returnSource(db, kind);
    QSqlQuery q = db.exec(QStringLiteral("SELECT r.noreturn, r.%1 AS party_, pt.kode, pt.nama, r.nota, r.%2 AS tanggal_, r.%3 AS jumlah_, r.hari, r.jam, r.mingguke, "
                                         "r.bulan, r.tahun, r.adminproses, r.sediaproses FROM %4 r JOIN %5 pt ON r.%1 = pt.%1 WHERE")
                              .arg(p.partyKey, src.date, src.amount, src.table, p.partyTable)
                              + pendingWhere() + QStringLiteral(" ORDER BY r.noreturn") + (held ? db.dialect().forUpdate() : QString()),
                          {src.action, false});
    QList<PendingReturnBalance> rows;
    RowReader row(q);
    while (row.next()) {
        PendingReturnBalance r;
        r.noreturn = row.int64("noreturn");
        r.party = row.int64("party_");
        r.kode = row.text("kode");
        r.nama = row.text("nama");
        r.nota = row.text("nota");
        r.tanggal = row.date("tanggal_");
        r.amount = row.money("jumlah_");
        r.hari = row.text("hari");
        r.jam = row.text("jam");
        r.mingguke = row.integer("mingguke");
        r.bulan = row.integer("bulan");
        r.tahun = row.integer("tahun");
        r.admin = row.flag("adminproses");
        r.persediaan = row.flag("sediaproses");
        rows << r;
    }
    return rows;
}

Money pendingReturnTotal(const core::DbContext &db, PartyKind kind)
{
    const ReturnSource src = returnSource(db, kind);
    // The sum over no rows is null in SQL, so with nothing waiting it is a null that goes to
    // Money::fromVariant.
    return Money::fromVariant(
        db.scalar(QStringLiteral("SELECT sum(r.%1) FROM %2 r WHERE").arg(src.amount, src.table) + pendingWhere(), {src.action, false}));
}

// Credits each waiting return to its party, raising both the running total and the spendable
// balance, and marks it so that it counts once. Running it again finds nothing waiting and saves
// with a count of 0.
SaveResult postReturnBalances(core::DbContext db, PartyKind kind)
{
    const PartyPolicy &p = partyPolicy(kind);
    const ReturnSource src = returnSource(db, kind);
    return runSave(db, rights::command::CashBook, [&]() -> SaveResult {
        // The returns still waiting now, not as a list read earlier showed them, read by a
        // locking select: a plain one would show them as they stood at the transaction's first
        // read (see ledger::postAll).
        QList<PendingReturnBalance> waiting = pendingReturns(db, kind, true);
        int credited = 0;
        for (const PendingReturnBalance &r : waiting) {
            // Marking first: a return another workstation marked meanwhile changes no row here
            // and is not credited a second time.
            const int marked = db.exec(QStringLiteral("UPDATE %1 SET adminproses = ? WHERE noreturn = ? AND "
                                                      "(adminproses = ? OR adminproses IS NULL)")
                                           .arg(src.table),
                                       {true, r.noreturn, false})
                                   .numRowsAffected();
            if (marked != 1)
                continue;
            // Adds to the stored figures instead of writing a computed sum, so several returns of
            // one party build up: 30 and then 20 on a balance of 100 give 150. COALESCE is needed
            // because null plus an amount stays null.
            db.exec(QStringLiteral("UPDATE %1 SET totaluangretur = COALESCE(totaluangretur, 0) + ?, "
                                   "saldouangretur = COALESCE(saldouangretur, 0) + ? WHERE %2 = ?")
                        .arg(p.partyTable, p.partyKey),
                    {r.amount.toVariant(), r.amount.toVariant(), r.party});
            ++credited;
        }
        db.noteChange(src.table, core::ChangeKind::Update);
        db.noteChange(p.partyTable, core::ChangeKind::Update);
        // The number of returns credited travels in the place where other saves pass a row id.
        return SaveResult::saved(credited);
    });
}

QString returnPostedText(PartyKind kind)
{
    return kind == PartyKind::Customer ? QStringLiteral("Saldo Berhasil Diposting") : QStringLiteral("Data Berhasil Diposting");
}

// Lays out a customer's receipt, 40 characters wide, from the allocation as it stands, so the
// change is what was offered less what was allocated: 200 offered and 170 allocated print 30.
QStringList settlementReceipt(const QString &partyName, const QDate &tanggal, const Allocation &a)
{
    const QString rule = RepeatChar(QLatin1Char('-'), 40);
    QStringList lines;
    lines << PadCenter(QStringLiteral("Bayar Piutang"), 40) << PadCenter(partyName, 40) << rule;
    lines << PadRight(QStringLiteral("Tanggal"), 8) + PadCenter(tanggal.toString(QStringLiteral("dd/MM/yyyy")), 10);
    // A figure keeps every digit; a row too wide for the paper gives way.
    const auto amountLine = [](const QString &label, const Money &m) {
        // The widths 28, 1 and 11 fill the 40 columns. The result is a list, because a row that
        // does not fit can take more than one line.
        return PrintRow(40).text(label, 28, 0).space(1).figure(m.toPlain(), 11).lines();
    };
    lines << amountLine(QStringLiteral("Uang Bayar"), a.offered) << amountLine(QStringLiteral("Jml Dibayarkan"), a.allocated())
          << amountLine(QStringLiteral("Kembali"), -a.difference());
    lines << rule;
    // Nine spaces, which with columns of 12, 7 and 12 make up the 40. The note rows below reuse
    // its length, so heading and figures stay aligned.
    const QString gap = QLatin1Char(' ') + RepeatChar(QLatin1Char(' '), 7) + QLatin1Char(' ');
    lines << PadRight(QStringLiteral("NoFaktur"), 12) + gap + PadLeft(QStringLiteral("Piutang"), 7)
                 + PadLeft(QStringLiteral("Uang Bayar"), 12);
    lines << rule;
    // Prints the outstanding sum beside the amount paid, which shows a part payment. A note
    // without a number gets no row, though its amount is still in the allocated total above.
    for (const OpenNote &n : a.chosen)
        if (!n.number.isEmpty())
            lines << PrintRow(40).figure(n.number, 12, 1).space(int(gap.size())).figure(n.outstanding.toPlain(), 7)
                         .figure(n.amount.toPlain(), 12).lines();
    lines << rule;
    for (int i = 0; i < 5; ++i)
        lines << QString();
    return lines;
}

} // namespace journals
