#include "cashier/core/cashiercapital.h"

#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"

namespace cashiercapital {

SaveResult saveCapital(core::DbContext db, const QString &keterangan, const Money &deposit, const QDate &day, int operatorId)
{
    if (keterangan.trimmed().isEmpty())
        return SaveResult::refusal(QStringLiteral("Keterangan belum diisi"), FocusCapitalText);
    if (deposit.isZero())
        return SaveResult::refusal(QStringLiteral("Belum ada transaksi"), FocusCapitalAmount);
    return runSave(db, [&] {
        RowWriter(db, db.names().Tbl_G9_kasbon)
            .set(QStringLiteral("keterangan"), keterangan)
            .set(QStringLiteral("tanggal"), day)
            .set(QStringLiteral("deposit"), deposit)
            .set(QStringLiteral("idoperator"), operatorId)
            .insert();
        return SaveResult::saved();
    });
}

QList<ExpenseRow> expenses(const core::DbContext &db, const QDate &day, int operatorId)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT k.idtrans, p.nama, k.keterangan, k.tanggal, k.gl, k.keluar, k.Masuk, k.posted "
                                         "FROM %1 k LEFT JOIN %2 p ON p.idperkiraan = k.gl WHERE k.tanggal BETWEEN ? AND ? "
                                         "AND k.idoperator = ? AND LOWER(k.keterangan) LIKE ? ORDER BY k.idtrans")
                              .arg(db.names().Tbl_G9_kaskeluar, db.names().Tbl_G9_perkiraan),
                          {day.toString(Qt::ISODate), day.toString(Qt::ISODate), operatorId, QStringLiteral("%kasir%")});
    QList<ExpenseRow> rows;
    RowReader r(q);
    while (r.next())
        rows << ExpenseRow{r.int64(QStringLiteral("idtrans")), r.text(QStringLiteral("nama")), r.text(QStringLiteral("keterangan")),
                           r.date(QStringLiteral("tanggal")), r.integer(QStringLiteral("gl")), r.money(QStringLiteral("keluar")),
                           r.money(QStringLiteral("Masuk")), r.flag(QStringLiteral("posted"))};
    return rows;
}

Money totalKeluar(const QList<ExpenseRow> &rows)
{
    Money sum;
    for (const ExpenseRow &r : rows)
        sum += r.keluar;
    return sum;
}

SaveResult deleteExpense(core::DbContext db, qint64 idtrans)
{
    return runSave(db, [&] {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE idtrans = ?").arg(db.names().Tbl_G9_kaskeluar), {idtrans});
        return SaveResult::saved();
    });
}

SaveResult unpostExpense(core::DbContext db, qint64 idtrans)
{
    return runSave(db, [&] {
        RowWriter(db, db.names().Tbl_G9_kaskeluar).set(QStringLiteral("posted"), false).update(QStringLiteral("idtrans"), idtrans);
        return SaveResult::saved();
    });
}

} // namespace cashiercapital
