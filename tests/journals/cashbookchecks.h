#pragma once
// Checks of the cash book as a whole, independent of how its rows were written: each
// account's rows follow one another (a row starts where the row before it ended), the balance
// row holds what the account's last row ends with, and every cash-flow row stands by the
// cash-book row of the save that wrote it. Each check lists what it found wrong, so a failing
// comparison with an empty list names the row.

#include "shell/core/dbcontext.h"
#include "shell/core/money.h"

#include <QMap>
#include <QSqlQuery>
#include <QStringList>

namespace cashbookchecks {

// Rows of either cash book whose awal is not the saldo of the account's row before them, and
// balance rows whose running balance on a side is not what the account's last row of that
// side's book ends with. With `openingZero` (every account started empty) an account's first
// row starts at 0 and a side without rows holds 0.
inline QStringList brokenRunningBalances(const core::DbContext &db, bool openingZero = false)
{
    QStringList broken;
    const struct {
        const char *book;
        const char *balance;
    } twins[] = {{"G9_kaskeluar", "saldo"}, {"G9_kaskeluar_GL", "saldo_gl"}};
    for (const auto &t : twins) {
        const QString book = QString::fromLatin1(t.book);
        QMap<qint64, Money> last;
        QSqlQuery q = db.exec(QStringLiteral("SELECT idtrans, id_kas_bank, awal, saldo FROM %1 WHERE COALESCE(id_kas_bank, 0) <> 0 "
                                             "ORDER BY id_kas_bank, idtrans")
                                  .arg(book));
        while (q.next()) {
            const qint64 account = q.value(1).toLongLong();
            const Money awal = Money::fromVariant(q.value(2));
            const auto before = last.constFind(account);
            const bool first = before == last.constEnd();
            if (first ? (openingZero && !awal.isZero()) : awal != *before)
                broken << QStringLiteral("%1 row %2 starts at %3, the row before it ends at %4")
                              .arg(book)
                              .arg(q.value(0).toLongLong())
                              .arg(awal.toPlain(), first ? QStringLiteral("0") : before->toPlain());
            last.insert(account, Money::fromVariant(q.value(3)));
        }
        QSqlQuery held = db.exec(QStringLiteral("SELECT idsaldo, %1 FROM G9_saldokas ORDER BY idsaldo").arg(QString::fromLatin1(t.balance)));
        while (held.next()) {
            const qint64 idsaldo = held.value(0).toLongLong();
            const Money balance = Money::fromVariant(held.value(1));
            const bool rows = last.contains(idsaldo);
            if (rows ? balance != last.value(idsaldo) : (openingZero && !balance.isZero()))
                broken << QStringLiteral("%1 of balance row %2 is %3, its last row ends at %4")
                              .arg(QString::fromLatin1(t.balance))
                              .arg(idsaldo)
                              .arg(balance.toPlain(), rows ? last.value(idsaldo).toPlain() : QStringLiteral("0 (no rows)"));
        }
    }
    return broken;
}

// Cash-flow rows linked to a cash-book row (id_trans not 0) that has no row of the same save
// (its id, date, time and operator) in either cash book.
inline QStringList orphanCashFlows(const core::DbContext &db)
{
    QStringList orphans;
    const QString same = QStringLiteral("k.idtrans = f.id_trans AND k.tanggal = f.tanggal AND k.jam = f.pukul "
                                        "AND k.idoperator = f.id_operator");
    QSqlQuery q = db.exec(QStringLiteral("SELECT f.idcs, f.nama_poskas, f.id_trans FROM G9_cashflow f WHERE COALESCE(f.id_trans, 0) <> 0 "
                                         "AND NOT EXISTS (SELECT 1 FROM G9_kaskeluar k WHERE %1) "
                                         "AND NOT EXISTS (SELECT 1 FROM G9_kaskeluar_GL k WHERE %1) ORDER BY f.idcs")
                              .arg(same));
    while (q.next())
        orphans << QStringLiteral("cash-flow row %1 \"%2\" of cash-book row %3")
                       .arg(q.value(0).toLongLong())
                       .arg(q.value(1).toString())
                       .arg(q.value(2).toLongLong());
    return orphans;
}

} // namespace cashbookchecks
