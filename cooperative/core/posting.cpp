#include "cooperative/core/posting.h"

#include "schema/tablenames.h"

#include <QSqlQuery>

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
    r.cash = journals::postCash(db, m);

    if (p.context.writesCashFlow()) {
        for (journals::CashFlowRow row : p.adminRows) {
            row.idTrans = r.cash.idtrans;
            journals::writeCashFlow(db, row);
        }
    } else if (p.context.writesJournal()) {
        const ledger::WrittenJournal w = p.replacesJournal > 0 ? ledger::replaceJournal(db, p.replacesJournal, p.journal)
                                                               : ledger::writeJournal(db, p.journal, journalPrefix);
        if (!w.ok()) {
            r.refusal = w.refusal;
            return r;
        }
        r.idjv = w.idjv;
        r.nomorjv = w.nomorjv;
    }
    return r;
}

void takeBack(const core::DbContext &db, const Booked &booked)
{
    if (booked.cashRow <= 0)
        return;
    const schema::TableNames &n = schema::tableNames();
    const QString book = journals::cashBookTable(booked.context.twin);
    QSqlQuery q = db.exec(QStringLiteral("SELECT id_kas_bank, COALESCE(Masuk, 0), COALESCE(keluar, 0) FROM %1 WHERE idtrans = ?").arg(book),
                          {booked.cashRow});
    if (!q.next())
        return;
    const qint64 idsaldo = q.value(0).toLongLong();
    const Money in = Money::fromVariant(q.value(1));
    const Money out = Money::fromVariant(q.value(2));
    db.exec(QStringLiteral("DELETE FROM %1 WHERE idtrans = ?").arg(book), {booked.cashRow});
    const journals::BalanceColumns columns = journals::balanceColumns(booked.context.balance);
    if (!columns.balance.isEmpty()) {
        db.exec(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) - ?, %3 = COALESCE(%3, 0) - ? WHERE idsaldo = ?")
                    .arg(n.Tbl_G9_saldokas, columns.in, columns.out),
                {in.toVariant(), out.toVariant(), idsaldo});
        db.exec(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%3, 0) - COALESCE(%4, 0) WHERE idsaldo = ?")
                    .arg(n.Tbl_G9_saldokas, columns.balance, columns.in, columns.out),
                {idsaldo});
    }
    if (booked.context.writesCashFlow())
        db.exec(QStringLiteral("DELETE FROM %1 WHERE id_trans = ?").arg(n.Tbl_G9_cashflow), {booked.cashRow});
}

} // namespace coop::posting
