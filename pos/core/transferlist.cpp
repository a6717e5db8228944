/*
 * Describes the list of stored branch transfers and carries one transfer at a time to the online
 * database. kind() hands out a single description whose delete command leads back to remove(),
 * which checks the row again and leaves the undoing to storedsales. send() reads header and lines
 * locally, writes both in one remote transaction, and only then sets the local upload mark in a
 * transaction of its own. That mark and the number held in tb_mutasi are the two guards against
 * sending twice; unmarkSent() lifts only the first.
 */
#include "pos/core/transferlist.h"

#include "pos/core/documentposting.h"
#include "pos/core/saleslists.h"
#include "pos/core/storedsales.h"

#include "shell/core/dminventory.h"
#include "shell/core/money.h"
#include "shell/core/onlineconnection.h"
#include "shell/core/savepath.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "schema/sqlexec.h"

#include <QSqlQuery>
#include <cmath>

namespace transferlist {

namespace {

using lists::Column;
using lists::Command;
using lists::Format;
using lists::RowNeeds;

const schema::TableNames &names() { return schema::tableNames(); }

// Starts from the base shared with the sales lists and replaces what differs for transfers, so
// whatever is not assigned here keeps the value familyBase() gave it.
lists::ListKind listKind()
{
    lists::ListKind k = saleslists::familyBase(
        names().Tbl_G8_jual_m, names().Tbl_G8_jualdtl_m, names().Tbl_G1_mytoko,
        {QStringLiteral("kode"), QStringLiteral("nama"), QStringLiteral("idpembeli_on")},
        {QStringLiteral("kode"), QStringLiteral("namabarang")});
    k.formClass = QStringLiteral("TfrmDaftarJual_Mutasi");
    k.objectName = QStringLiteral("frmDaftarJual_Mutasi");
    k.caption = QStringLiteral("Daftar Mutasi");
    k.title = QStringLiteral("Daftar Mutasi");
    // The sales list's code: the colour chooser then re-colours the sales list, as it did.
    k.activeListCode = 14;
    k.firstPage = QStringLiteral("Riwayat Mutasi - Local Site");
    k.furtherPages = QStringList{QStringLiteral("Riwayat Mutasi - Server Site")};
    k.columns = {{QStringLiteral("nojual"), QStringLiteral("Nota Bukti"), Format::Text, 110},
                 {QStringLiteral("tgljual"), QStringLiteral("Periode Waktu|Tgl  Mutasi"), Format::Date, 85},
                 {QStringLiteral("jam"), QStringLiteral("Periode Waktu|Pukul"), Format::Time, 60},
                 {QStringLiteral("totaljual2"), QStringLiteral("Total Nilai"), Format::Money, 110},
                 {QStringLiteral("idpembeli_on"), QStringLiteral("#ID"), Format::Text, 45},
                 {QStringLiteral("nama"), QStringLiteral("Toko Tujuan "), Format::Text, 160},
                 {QStringLiteral("posted"), QStringLiteral("Keterangan| Posted"), Format::Flag, 45},
                 {QStringLiteral("upload"), QStringLiteral("Keterangan|Upload"), Format::Flag, 45}};
    k.lineColumns = {{QStringLiteral("kode_var"), QStringLiteral("Kode Brg & Jasa"), Format::Text, 100},
                     {QStringLiteral("nama_var"), QStringLiteral("Nama Barang & Jasa"), Format::Text, 200},
                     {QStringLiteral("satuan_var"), QStringLiteral("Kemasan|Satuan"), Format::Text, 60},
                     {QStringLiteral("jumlahtotal"), QStringLiteral("Kemasan|Qty"), Format::Quantity, 50},
                     {QStringLiteral("jml_var"), QStringLiteral("Kemasan|Isi"), Format::Quantity, 50},
                     {QStringLiteral("total_jml_var"), QStringLiteral("Kemasan|Total Oty"), Format::Quantity, 60},
                     {QStringLiteral("no_seri"), QStringLiteral("No Seri - No Imei"), Format::Text, 120},
                     {QStringLiteral("garansi"), QStringLiteral("Garansi"), Format::Text, 80}};
    k.footerField = QStringLiteral("totaljual2");
    k.summaryDayTitle = QStringLiteral("Tgl Mutasi");
    k.summaryMonthTitle = QStringLiteral("Bulan");
    k.search = {{QStringLiteral("Faktur Jual"), QStringLiteral("b.nojual")},
                {QStringLiteral("Pelanggan"), QStringLiteral("p.nama")}};
    // Both commands ask for an unposted row, but the list may be older than the database, so
    // remove() reads posted again inside its own transaction.
    k.commands = {{Command::Edit, RowNeeds::Unposted}, {Command::Delete, RowNeeds::Unposted}};
    k.handlers.remove = [](TDMInventory &dm, const Session &s, qint64 id) { return remove(dm, s, id); };
    // The placeholder itself is passed instead of a number, because this description is built once
    // and serves every row.
    k.texts.deleteQuestion = saleslists::deleteQuestion(QStringLiteral("%1"));
    k.texts.deleted = saleslists::DeletedText;
    k.texts.deleteFailed = saleslists::DeleteFailedText;
    return k;
}

// Four decimals at most, as the server keeps amounts and quantities.
QVariant fourDecimals(const QVariant &v) { return std::round(v.toDouble() * 10000.0) / 10000.0; }

// Total and profit are kept apart because the server wants the cost as well, which send() gets by
// subtracting one from the other.
struct Header {
    QString number;
    Money total;
    Money profit;
    // The partner's online id; 0 when the partner row or its online id is missing.
    qint64 destination = 0;
    bool sent = false;
};

// The eight values are bound by position, so their order may change only together with the detail
// insert in send(). The product id stays apart because the two store ids are bound between them.
struct Line {
    QVariantList values;   // from kode_produk to jumlah_produk_mutasi
    qint64 product = 0;
};

// Empty when no row has this id, which send() reports as a refusal; a database error leaves as an
// exception instead.
std::optional<Header> readHeader(TDMInventory &dm, qint64 id)
{
    QSqlQuery q = dm.exec(QStringLiteral("SELECT b.nojual, b.totaljual2, b.totallaba, p.idpembeli_on, b.upload FROM %1 b "
                                         "LEFT OUTER JOIN %2 p ON b.idpembeli = p.idpembeli WHERE b.idpenjualan = ?")
                              .arg(names().Tbl_G8_jual_m, names().Tbl_G1_mytoko),
                          {id});
    if (!q.next())
        return std::nullopt;
    return Header{q.value(0).toString(), Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2)),
                  q.value(3).toLongLong(), q.value(4).toBool()};
}

// The lines in their order on the transfer; the product id is the item's online id where the
// item has one, else what the line itself carries.
QList<Line> readLines(TDMInventory &dm, qint64 id)
{
    QSqlQuery q = dm.exec(QStringLiteral("SELECT d.kode_var, d.nama_var, d.satuan_var, d.hjual2, d.laba, d.jumlahtotal, "
                                         "d.jml_var, d.total_jml_var, d.idbarang_1, i.id_online FROM %1 d "
                                         "LEFT OUTER JOIN %2 i ON d.idbarang = i.idbarang WHERE d.idJual = ? "
                                         "ORDER BY d.no_urut, d.idbarang")
                              .arg(names().Tbl_G8_jualdtl_m, names().Tbl_G5_barang),
                          {id});
    QList<Line> lines;
    while (q.next()) {
        const Money value = Money::fromVariant(q.value(3));
        // The local line keeps sale value and profit but no cost: a value of 50000 with a laba of
        // 8000 gives a harga_beli of 42000.
        const Money cost = value - Money::fromVariant(q.value(4));
        // An item gone from the master or without an online id yields NULL here, which reads as 0
        // and makes the line fall back to its own idbarang_1.
        const qint64 online = q.value(9).toLongLong();
        // Quantities are rounded before they are bound: 2.34567 is sent as 2.3457.
        lines << Line{{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), cost.toVariant(),
                       value.toVariant(), fourDecimals(q.value(5)), fourDecimals(q.value(6)), fourDecimals(q.value(7))},
                      online != 0 ? online : q.value(8).toLongLong()};
    }
    return lines;
}

} // namespace

const lists::ListKind &kind()
{
    // Built on the first call and kept, so the table names are read then and not while the
    // program's static objects are being set up.
    static const lists::ListKind k = listKind();
    return k;
}

SaveResult remove(TDMInventory &dm, const Session &s, qint64 id)
{
    return runSave(dm, [&]() -> SaveResult {
        QSqlQuery h = dm.exec(QStringLiteral("SELECT posted FROM %1 WHERE idpenjualan = ?").arg(names().Tbl_G8_jual_m), {id});
        if (!h.next())
            return SaveResult::refusal(posting::Gone);
        if (h.value(0).toBool())
            return SaveResult::refusal(posting::AlreadyPosted);
        // Ends the SELECT before storedsales works on the same row through the same connection.
        h.finish();
        return storedsales::act(dm, s, SalesKind::Transfer, id, posting::StoredAction::Remove);
    });
}

QString probe(const OnlineConnection &connection)
{
    return connection.read([](const QSqlDatabase &db) {
        // The rows are dropped: what counts is that the statement ran, so a table without this row
        // also passes as an answer.
        schema::records(schema::exec(db, QStringLiteral("SELECT * FROM tb_pendaftar WHERE id_pendaftar = ?"), {1}));
    });
}

// The checks go from local to remote: the transfer exists, is not marked sent, the workstation is
// online, and last, inside the remote transaction, the number is free. A refusal at any of them
// leaves both databases as they were.
SaveResult send(TDMInventory &dm, OnlineConnection &connection, qint64 id, const std::function<void(int)> &afterLine)
{
    std::optional<Header> header;
    QList<Line> lines;
    // These reads run outside runSave(), so their exceptions must be turned into a result here.
    // Everything local is fetched before the send starts, because the send works on a thread of
    // its own and a Qt database connection may be used only in the thread that opened it.
    try {
        header = readHeader(dm, id);
        if (header)
            lines = readLines(dm, id);
    } catch (const schema::DbError &e) {
        return SaveResult::failure(SendFailedText + e.message());
    }
    if (!header)
        return SaveResult::refusal(posting::Gone);
    if (header->sent)
        return SaveResult::refusal(AlreadySentText);
    if (!seams::onlineState().isOnline())
        return SaveResult::refusal(OfflineText);

    // Read once before the send, so that a repeated attempt writes the same store, registrant and
    // time. A blank or non-numeric setting becomes 0.
    const Settings settings;
    const int store = settings.text(keys::IdToko).trimmed().toInt();
    const int registrant = settings.text(keys::IdPendaftar).trimmed().toInt();
    const QDateTime now = seams::clock().now();
    bool numberUsed = false;
    const OnlineConnection::Sent sent = connection.send([&](const QSqlDatabase &db) {
        // The connection may run this work a second time after a drop, so the flag must not keep
        // the answer of the first attempt.
        numberUsed = false;
        // Checked in the same transaction as the inserts. Throwing is what abandons that
        // transaction; the flag then tells this case from a real error.
        if (schema::exists(db, QStringLiteral("SELECT 1 FROM tb_mutasi WHERE no_mutasi = ?"), {header->number})) {
            numberUsed = true;
            throw schema::DbError(NumberUsedText);
        }
        // The header's cost is derived like that of a line: a total of 500000 with a profit of
        // 75000 is sent as total_harga_beli 425000. tgl_mutasi takes the moment of sending, not
        // the date of the local transfer.
        schema::exec(db,
                     QStringLiteral("INSERT INTO tb_mutasi (no_mutasi, tgl_mutasi, total_harga_beli, total_harga_jual, id_toko, "
                                    "id_toko_tujuan, id_pendaftar, no_urut) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
                     {header->number, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                      (header->total - header->profit).toVariant(), header->total.toVariant(), store,
                      header->destination, registrant});
        // Counts within one attempt, so a repeated attempt reports its lines from 1 again.
        int number = 0;
        for (const Line &line : lines) {
            QVariantList values{header->number};
            // Appends the eight line values one by one, which with the number before and the three
            // ids after fills the twelve placeholders; qty_diterima and id_mutasi are constants in
            // the statement.
            values << line.values << store << header->destination << line.product;
            schema::exec(db,
                         QStringLiteral("INSERT INTO tb_mutasi_detail (no_mutasi, kode_produk, produk, satuan, harga_beli, "
                                        "harga_jual, qty_mutasi, qty_isi_mutasi, jumlah_produk_mutasi, qty_diterima, "
                                        "id_toko, id_toko_tujuan, id_mutasi, id_produk) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 1, ?)"),
                         values);
            if (afterLine)
                afterLine(++number);
        }
    });
    // Must come before the general check, since the thrown error also makes the send fail and
    // would be reported as a failure instead of a refusal.
    if (numberUsed)
        return SaveResult::refusal(NumberUsedText);
    if (!sent.ok())
        return SaveResult::failure(SendFailedText + sent.error);
    // Reached only after the server committed. If the mark cannot be written, the transfer still
    // looks unsent here, but sending it again ends at the number check.
    const SaveResult marked = runSave(dm, [&]() -> SaveResult {
        dm.exec(QStringLiteral("UPDATE %1 SET upload = ? WHERE idpenjualan = ?").arg(names().Tbl_G8_jual_m), {true, id});
        return SaveResult::saved(id);
    });
    // Has its own text because the usual one asks the user to repeat a send that the server has
    // already taken.
    if (!marked.ok())
        return SaveResult::failure(MarkFailedText + marked.message);
    return marked;
}

// After this, send() passes its local check again but still refuses while the server holds the
// number.
SaveResult unmarkSent(TDMInventory &dm, qint64 id)
{
    return runSave(dm, [&]() -> SaveResult {
        dm.exec(QStringLiteral("UPDATE %1 SET upload = ? WHERE idpenjualan = ?").arg(names().Tbl_G8_jual_m), {false, id});
        return SaveResult::saved(id);
    });
}

QString unmarkQuestion(const QString &number) { return saleslists::unpostQuestion(number); }

} // namespace transferlist
