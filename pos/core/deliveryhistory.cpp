/*
 * Reads the table of received branch goods as receipts, as loads per driver or vehicle and as the
 * lines of one receipt, and deletes a receipt. The list functions return the executed query for
 * the caller to step through. A deletion spans two databases: the local rows go inside runSave(),
 * while the marks on the server lie outside that transaction, so remove() keeps its own list of
 * marks taken off and puts them back when the save fails.
 */
#include "pos/core/deliveryhistory.h"

#include "pos/core/transferapply.h"
#include "pos/core/transferreceipt.h"

#include "shell/core/dminventory.h"
#include "shell/core/likepattern.h"
#include "shell/core/onlineconnection.h"
#include "shell/core/savepath.h"

#include <QSqlQuery>

namespace deliveryhistory {

namespace {

QString table() { return schema::tableNames().Tbl_G15_kirimbarang; }
// A column name cannot be a bound value, so it goes into the SQL text; only these two fixed names
// can come out.
QString groupColumn(Group g) { return g == Group::Driver ? QStringLiteral("sopir") : QStringLiteral("truck"); }

} // namespace

// The text filter works on lines before they are grouped, so the MIN values come from matching
// lines alone: a receipt with trucks T1 and T2 shows T1 unfiltered, but T2 when filtered on "T2".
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

SaveResult remove(TDMInventory &dm, const OnlineConnection &connection, const QString &number,
                  const std::function<void()> &afterUnstamp)
{
    // The server's marks this run took off; put back when the local delete does not commit.
    QList<std::pair<qint64, QString>> cleared;
    SaveResult result = runSave(dm, [&]() -> SaveResult {
        if (transferapply::hasAppliedLines(dm, number))
            return SaveResult::refusal(AppliedText);
        // The marks the receipt put on its transfer; none for a receipt typed by hand or stored
        // before receipts kept them.
        QList<std::pair<qint64, QString>> marks;
        // Must run before the DELETE, which removes the rows holding the marks. DISTINCT folds
        // lines that share one mark into one server call.
        QSqlQuery q = dm.exec(QStringLiteral("SELECT DISTINCT id_mutasi, tgl_diterima FROM %1 WHERE notabeli = ? "
                                             "AND id_mutasi IS NOT NULL AND tgl_diterima IS NOT NULL")
                                  .arg(table()),
                              {number});
        while (q.next())
            marks << std::pair{q.value(0).toLongLong(), q.value(1).toString()};
        q.finish();
        dm.exec(QStringLiteral("DELETE FROM %1 WHERE notabeli = ?").arg(table()), {number});
        if (marks.isEmpty())
            return SaveResult::saved();
        // Last, as the receipt's save stamps: the transfer can be received again once the
        // local delete commits; a server out of reach keeps the receipt.
        for (const auto &mark : std::as_const(marks)) {
            // Matters only if runSave() runs this body more than once: the list outlives a run, so
            // a mark already taken off is not asked for again.
            if (cleared.contains(mark))
                continue;
            const QString failed = transferreceipt::unstamp(connection, mark.first, mark.second);
            // With two marks, a failure on the second returns here while the first is already off
            // the server; it stands in cleared, so the loop after runSave() stamps it again.
            if (!failed.isEmpty())
                return SaveResult::refusal(OfflineText + failed);
            cleared << mark;
        }
        if (afterUnstamp)
            afterUnstamp();
        return SaveResult::saved();
    });
    // A mark that cannot be put back adds its reason to the message on a new line; the result
    // stays a failure either way.
    if (!result.ok()) {
        // The receipt stays: so do its marks on the server.
        for (const auto &[transfer, stamp] : std::as_const(cleared))
            if (const std::optional<QString> failed = transferreceipt::stamp(connection, transfer, stamp))
                result.message += QStringLiteral("\r\n") + *failed;
    }
    return result;
}

QString deleteQuestion(const QString &number)
{
    return QStringLiteral("dan yakin ingin menghapus data %1\r\npenerimaan barang ??\r\nTekan Ya Untuk Melanjutkan").arg(number);
}

} // namespace deliveryhistory
