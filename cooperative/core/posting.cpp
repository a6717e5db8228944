/*
 * Books the money side of a save and undoes it again. post() writes the cash-book row first,
 * because the admin shop's rows carry its key, and then either those rows or one journal.
 * takeBack() checks for journaled rows before it removes anything. Both write in the caller's
 * transaction and report a refusal as text.
 */
#include "cooperative/core/posting.h"


namespace coop::posting {

QString noCashAccountText() { return QStringLiteral("Akun/Perkiraan Kas/Bank belum dipilih"); }

Posted post(const core::DbContext &db, const Posting &p, const QString &journalPrefix)
{
    Posted r;
    if (p.cashAccount <= 0) {
        r.refusal = noCashAccountText();
        return r;
    }
    journals::CashMovement m;
    m.context = p.context;
    m.account = p.cashAccount;
    m.direction = p.direction;
    m.amount = p.cashAmount;
    m.tanggal = p.tanggal;
    m.keterangan = p.cashText;
    m.category = p.category;
    m.tipeakun = p.tipeakun;
    m.jam = p.jam;
    m.operatorId = p.operatorId;
    m.recordAccount = p.recordAccount;
    m.counterAccount = p.counterAccount;
    r.cash = journals::postCash(db, m);

    if (p.context.writesCashFlow()) {
        // Copied by value because the posting is const and each row still needs the cash-book key.
        for (journals::CashFlowRow row : p.adminRows) {
            row.idTrans = r.cash.idtrans;
            journals::writeCashFlow(db, row);
        }
    } else if (p.context.writesJournal()) {
        const ledger::WrittenJournal w = p.replacesJournal > 0 ? ledger::replaceJournal(db, p.replacesJournal, p.journal)
                                                               : ledger::writeJournal(db, p.journal, journalPrefix);
        // The cash-book row is already written at this point, so the caller must roll back on this
        // refusal.
        if (!w.ok()) {
            r.refusal = w.refusal;
            return r;
        }
        r.idjv = w.idjv;
        r.nomorjv = w.nomorjv;
    }
    return r;
}

QString flowsJournaledText() { return QStringLiteral("Kas transaksi ini sudah dijurnal,\r\nhapus jurnalnya dulu"); }

QString takeBack(const core::DbContext &db, const Booked &booked)
{
    // Zero means no cash row was recorded: nothing to undo, and no refusal.
    if (booked.cashRow <= 0)
        return {};
    if (journals::flowsJournaled(db, booked.context, booked.cashRow))
        return flowsJournaledText();
    journals::takeBackCash(db, booked.context, booked.cashRow);
    return {};
}

} // namespace coop::posting
