/*
 * Takes a transfer from the online database into local receipt lines and marks it received on both
 * sides. readIncoming() finds the day's transfers, readLines() fetches one with prices per piece,
 * and save() writes its lines locally, then stamps the server's header before the local commit.
 * One timestamp text ties the sides together: it is stored with the local lines, put on the server
 * by stamp(), and matched by unstamp() when the local side fails afterwards.
 */
#include "pos/core/transferreceipt.h"

#include "shell/core/dminventory.h"
#include "shell/core/onlineconnection.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "schema/sqlexec.h"

namespace transferreceipt {

namespace {

// Whole seconds only. The same text goes into the local rows and the server's column, and
// unstamp() compares it for equality, so the format must suit both.
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A text cut to the width of its column in the received lines.
QString fitted(const QString &text, const char *column)
{
    // A width of 0 or less sets no limit and leaves the text whole.
    const int width = schema::textLength(schema::tableNames().Tbl_G15_kirimbarang, QString::fromLatin1(column));
    return width > 0 ? text.left(width) : text;
}

void insertLine(TDMInventory &dm, const Receipt &r, const Line &l, const QDateTime &now, const QString &stamp)
{
    RowWriter w(dm, dm.names().Tbl_G15_kirimbarang);
    // Only a receipt loaded from the server gets these two columns; one typed by hand leaves them
    // unset.
    if (r.transfer)
        w.set("id_mutasi", *r.transfer).set("tgl_diterima", stamp);
    // Despite their names, hargakg takes the purchase price per piece and totalharga the sale
    // price per piece; neither is multiplied by the quantity in nett.
    w.set("notabeli", r.number)
        .set("tglkirim", now.date())
        .set("tglinput", now.date())
        .set("jam", now.time().toString(QStringLiteral("HH:mm:ss")))
        .set("truck", fitted(r.truck, "truck"))
        .set("sopir", fitted(r.driver, "sopir"))
        .set("kodebarang", fitted(l.code, "kodebarang"))
        .set("namabarang", fitted(l.name, "namabarang"))
        .set("nett", l.quantity)
        .set("hargakg", l.buy)
        .set("totalharga", l.sell)
        .insert();
}

} // namespace

// The day is a half-open range: for 5 March it runs from 5 March 00:00 up to but not including 6
// March 00:00, so a transfer sent at 23:59:59 still counts.
QSqlQuery incoming(const QSqlDatabase &db, const QDate &day, int myOn)
{
    // The shop's own registrant: another registrant's store may carry the same store id.
    const int registrant = Settings().text(keys::IdPendaftar).trimmed().toInt();
    return schema::exec(db,
                        QStringLiteral("SELECT m.*, t.nama_toko AS toko_tujuan FROM tb_mutasi m "
                                       "LEFT OUTER JOIN tb_toko t ON t.id_toko = m.id_toko_tujuan "
                                       "WHERE m.id_toko_tujuan = ? AND m.id_pendaftar = ? AND m.tgl_mutasi >= ? "
                                       "AND m.tgl_mutasi < ? ORDER BY m.id_mutasi"),
                        {myOn, registrant, day, day.addDays(1)});
}

QString readIncoming(const OnlineConnection &connection, const QDate &day, int myOn, QList<Incoming> &out)
{
    out.clear();
    return connection.read([&](const QSqlDatabase &db) {
        // Cleared again inside because the read may be taken up a second time, and rows of the
        // broken attempt would otherwise appear twice. After a failure the list may hold part of
        // the rows, so the returned text decides.
        out.clear();
        QSqlQuery q = incoming(db, day, myOn);
        while (q.next())
            out << Incoming{q.value(QStringLiteral("id_mutasi")).toLongLong(), q.value(QStringLiteral("no_mutasi")).toString(),
                            q.value(QStringLiteral("tgl_mutasi")).toDateTime(), q.value(QStringLiteral("toko_tujuan")).toString(),
                            Money::fromVariant(q.value(QStringLiteral("total_harga_beli")))};
    });
}

QString readLines(const OnlineConnection &connection, const QString &number, QList<Line> &out)
{
    out.clear();
    return connection.read([&](const QSqlDatabase &db) { out = loadLines(db, number); });
}

// The condition on tgl_diterima lets the database decide between two workstations: the first
// update changes one row, the second changes none and is told the number was used.
std::optional<QString> stamp(const OnlineConnection &connection, qint64 transfer, const QString &mark, bool *commitUnknown)
{
    bool received = false;
    const OnlineConnection::Sent sent = connection.send([&](const QSqlDatabase &db) {
        const QSqlQuery q = schema::exec(db,
                                         QStringLiteral("UPDATE tb_mutasi SET tgl_diterima = ? "
                                                        "WHERE id_mutasi = ? AND tgl_diterima IS NULL"),
                                         {mark, transfer});
        // No changed row means the transfer was stamped before or does not exist; both count as
        // received.
        received = q.numRowsAffected() != 1;
        if (received)
            throw schema::DbError(NumberUsedText);
    });
    if (commitUnknown)
        *commitUnknown = sent.commitUnknown;
    // Comes before the general check because the exception thrown above also leaves the send
    // without success.
    if (received)
        return NumberUsedText;
    if (!sent.ok())
        return sent.error;
    return std::nullopt;
}

// Finding no row with this mark is no error, so it can be called when it is unknown whether the
// stamp arrived.
QString unstamp(const OnlineConnection &connection, qint64 transfer, const QString &mark)
{
    return connection
        .send([&](const QSqlDatabase &db) {
            schema::exec(db, QStringLiteral("UPDATE tb_mutasi SET tgl_diterima = NULL WHERE id_mutasi = ? AND tgl_diterima = ?"),
                         {transfer, mark});
        })
        .error;
}

Line lineFromRemote(qint64 product, const QString &code, const QString &name, const QString &unit, double pieces,
                    const Money &lineBuy, const Money &lineSell)
{
    Line l;
    l.filled = true;
    l.item = product;
    l.code = code;
    l.name = name;
    l.unit = unit;
    l.quantity = pieces;
    // A line of 12 pieces worth 60000 bought and 72000 sold becomes 5000 and 6000 per piece. The
    // check keeps a line without pieces from dividing by zero.
    if (pieces != 0) {
        l.buy = lineBuy / pieces;
        l.sell = lineSell / pieces;
    }
    return l;
}

QList<Line> loadLines(const QSqlDatabase &db, const QString &number)
{
    QSqlQuery q = schema::exec(db,
                               QStringLiteral("SELECT id_produk, kode_produk, produk, satuan, harga_beli, harga_jual, "
                                              "jumlah_produk_mutasi FROM tb_mutasi_detail WHERE no_mutasi = ?"),
                               {number});
    QList<Line> lines;
    // The quantity is the last column selected but comes before the two prices in the call.
    while (q.next())
        lines << lineFromRemote(q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), q.value(6).toDouble(), Money::fromVariant(q.value(4)),
                                Money::fromVariant(q.value(5)));
    return lines;
}

SaveResult save(TDMInventory &dm, const OnlineConnection &connection, const Receipt &r,
                const std::function<void()> &afterStamp)
{
    // Refused without a message; only the field is named.
    if (r.warehouse <= 0)
        return SaveResult::refusal(QString(), QStringLiteral("cbGudang"));
    // Only the first row is required to be filled; later empty rows are passed over when the lines
    // are written.
    if (r.lines.isEmpty() || !r.lines.first().filled)
        return SaveResult::refusal(EmptyText, QStringLiteral("grid"));

    const QDateTime now = seams::clock().now();
    const QString stamp = now.toString(DateTimeFormat);
    // Kept outside the work so that a repeat of it would not stamp again: a second stamp would
    // meet its own mark and report the transfer as received.
    bool stamped = false;
    // The stamp's commit lost its answer: the server may hold it.
    bool maybeStamped = false;
    SaveResult result = runSave(dm, [&]() -> SaveResult {
        if (dm.exec(QStringLiteral("SELECT 1 FROM %1 WHERE notabeli = ?").arg(dm.names().Tbl_G15_kirimbarang), {r.number})
                .next())
            return SaveResult::refusal(NumberUsedText, QStringLiteral("edtNota"));
        for (const Line &l : r.lines)
            if (l.filled)
                insertLine(dm, r, l, now, stamp);
        // Last, so that nothing local can fail after the server holds the stamp but the commit.
        if (r.transfer && !stamped) {
            bool unknown = false;
            const std::optional<QString> refused = transferreceipt::stamp(connection, *r.transfer, stamp, &unknown);
            // Once a commit was left unanswered this stays true, whatever a later attempt reports.
            maybeStamped = maybeStamped || unknown;
            if (refused == NumberUsedText)
                return SaveResult::refusal(NumberUsedText, QStringLiteral("edtNota"));
            // Thrown rather than returned, so that the lines already inserted are rolled back and
            // the reason reaches the result.
            if (refused)
                throw schema::DbError(*refused);
            stamped = true;
            if (afterStamp)
                afterStamp();
        }
        return SaveResult::saved();
    });
    // Either flag is set only where r.transfer has a value, so it can be dereferenced below. If
    // the stamp cannot be taken back, that reason is added to the message of the failed save.
    if ((stamped || maybeStamped) && !result.ok()) {
        // The local side kept nothing: neither may the server.
        const QString undone = unstamp(connection, *r.transfer, stamp);
        if (!undone.isEmpty())
            result.message += QStringLiteral("\r\n") + undone;
    }
    return result;
}

QString failureText(const QString &reason)
{
    if (reason.isEmpty())
        return SaveFailedText;
    return SaveFailedText + QStringLiteral("\r\nPesan kesalahan :\r\n") + reason;
}

} // namespace transferreceipt
