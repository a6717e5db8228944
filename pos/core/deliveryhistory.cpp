#include "pos/core/deliveryhistory.h"

#include "pos/core/transferapply.h"

#include "shell/core/dminventory.h"
#include "shell/core/likepattern.h"
#include "shell/core/savepath.h"

namespace deliveryhistory {

namespace {

QString table() { return schema::tableNames().Tbl_G15_kirimbarang; }
QString groupColumn(Group g) { return g == Group::Driver ? QStringLiteral("sopir") : QStringLiteral("truck"); }

} // namespace

QSqlQuery receipts(core::DbContext db, const QDate &from, const QDate &to, std::optional<Group> group,
                   const QString &contains, const QString &order)
{
    QString sql = QStringLiteral("SELECT notabeli, MIN(tglkirim) AS tglkirim, MIN(jam) AS jam, MIN(truck) AS truck, "
                                 "MIN(sopir) AS sopir FROM %1 WHERE tglkirim >= ? AND tglkirim <= ?")
                      .arg(table());
    QVariantList values{from, to};
    if (group) {
        sql += QStringLiteral(" AND ") + likepattern::containsCondition(groupColumn(*group));
        values << likepattern::containsPattern(contains);
    }
    return db.exec(sql + QStringLiteral(" GROUP BY notabeli") + (order.isEmpty() ? QStringLiteral(" ORDER BY notabeli") : order),
                   values);
}

QSqlQuery summary(core::DbContext db, Group group, const QDate &from, const QDate &to, const QString &order)
{
    const QString column = groupColumn(group);
    return db.exec(QStringLiteral("SELECT %2, SUM(nett) AS nett, SUM(jum) AS jml, SUM(berat1) AS berat1, "
                                  "SUM(berat2) AS berat2, SUM(sisapiutang) AS sisapiutang, SUM(totalharga) AS total "
                                  "FROM %1 WHERE tglkirim >= ? AND tglkirim <= ? GROUP BY %2")
                           .arg(table(), column)
                       + (order.isEmpty() ? QStringLiteral(" ORDER BY ") + column : order),
                   {from, to});
}

QSqlQuery lines(core::DbContext db, const QString &number)
{
    return db.exec(QStringLiteral("SELECT kodebarang, namabarang, nett, baru FROM %1 WHERE notabeli = ? ORDER BY idkirim")
                       .arg(table()),
                   {number});
}

SaveResult remove(TDMInventory &dm, const QString &number)
{
    return runSave(dm, [&]() -> SaveResult {
        if (transferapply::hasAppliedLines(dm, number))
            return SaveResult::refusal(AppliedText);
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE notabeli = ?").arg(table()), {number});
        return SaveResult::saved();
    });
}

QString deleteQuestion(const QString &number)
{
    return QStringLiteral("dan yakin ingin menghapus data %1\r\npenerimaan barang ??\r\nTekan Ya Untuk Melanjutkan").arg(number);
}

} // namespace deliveryhistory
