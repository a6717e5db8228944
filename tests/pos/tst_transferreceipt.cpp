// Receiving branch transfers and applying them, with the private test server as the online
// database: the receipt stores the lines and stamps the transfer, and a failure on either side
// leaves both saying "not received"; applying makes the missing items and raises the stock
// once, also with two workstations at once; a receipt whose lines were applied stays. From
// end to end, branch A sends, branch B (a program of its own on its own database) receives
// and applies, and B's stock rises once.

#include "tests/masters/onlinefixtures.h"
#include "tests/pos/salefixtures.h"
#include "tests/support/serverproxy.h"
#include "tests/support/workers.h"

#include "pos/core/deliveryhistory.h"
#include "pos/core/transferapply.h"
#include "pos/core/transferlist.h"
#include "pos/core/transferreceipt.h"
#include "shell/core/helpers.h"
#include "pos/core/transfersave.h"
#include "shell/core/apppaths.h"
#include "shell/core/onlineconnection.h"

#include <QSqlQuery>
#include <QTest>

using namespace salefixtures;

namespace {

// Both branches in the end-to-end test are pointed at this one database name, which is how the
// transfer branch A writes comes to be found by branch B.
const QString RemoteName = QStringLiteral("inv_transfer_receipt");
const QString RemoteConnection = QStringLiteral("receipt-remote");
// The same day stands as a literal in receivedLines() and addRemoteTransfer(), and incoming()
// selects by day. Changing it here alone would leave the lists and the history empty.
const QDate Day(2024, 3, 6);
// The id has to agree on two sides: the sender keeps it as the customer's idpembeli_on, the
// receiver as its own MyOn. It is also the default destination of addRemoteTransfer().
constexpr int BranchB = 9;   // B's online id

// Inserts the warehouse only when the id is absent, so a test can call it whether or not the fresh
// database already holds that warehouse.
void ensureWarehouse(TDMInventory &dm, int id)
{
    if (!dm.exec(QStringLiteral("SELECT 1 FROM G6_gudang WHERE idgudang = ?"), {id}).next())
        dm.exec(QStringLiteral("INSERT INTO G6_gudang (idgudang, namagudang, defaultbeli, defaultjual) VALUES (?, ?, 0, 1)"),
                {id, QStringLiteral("GUDANG %1").arg(id)});
}

// Two received lines of a code no item has (3 and 4 pieces at 100 / 125) and one of a known item.
void receivedLines(TDMInventory &dm, const QString &number = QStringLiteral("R1"))
{
    // No transfer id is stored with these rows, so they count as a receipt typed by hand:
    // deliveryhistory::remove() can delete them without reaching the server. The applied mark is
    // left to the column's default, which reads as not yet applied.
    const QString sql = QStringLiteral("INSERT INTO G15_kirimbarang (notabeli, tglkirim, tglinput, jam, truck, sopir, kodebarang, "
                                       "namabarang, nett, hargakg, totalharga) VALUES (?, '2024-03-06', '2024-03-06', "
                                       "'10:00:00', 'B 1 A', 'Budi', ?, ?, ?, ?, ?)");
    // Both lines carry the same code on purpose. That shows where the code groups by item (one new
    // code of 3 + 4 = 7 pieces) and where it works line by line (two applied lines, two card
    // rows).
    dm.exec(sql, {number, QStringLiteral("BARU1"), QStringLiteral("Kopi Bubuk"), 3.0, 100.0, 125.0});
    dm.exec(sql, {number, QStringLiteral("BARU1"), QStringLiteral("Kopi Bubuk"), 4.0, 100.0, 125.0});
}

// Branch B: receives the transfer of `argument` (its number) addressed to it today, and
// applies it in warehouse 2; reports the outcomes.
const workers::Worker receiveAndApply(QStringLiteral("receiveAndApply"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    // The worker sets its own clock, on the same day as the sender's, because the incoming list is
    // asked for that day.
    w.clock.set(QDateTime(Day, QTime(15, 0, 0)));
    w.ready();
    QString error;
    if (!dm.ZConnection1.open(&error)) {
        w.report(QStringLiteral("offline ") + error);
        return 1;
    }
    // A transfer already received is still listed here: the second run of the end-to-end test
    // expects the refusal of save(), not "nothing".
    QSqlQuery q = transferreceipt::incoming(dm.ZConnection1.db(), Day, dm.MyOn);
    if (!q.next()) {
        w.report(QStringLiteral("nothing"));
        return 1;
    }
    transferreceipt::Receipt r;
    r.number = q.value(QStringLiteral("no_mutasi")).toString();
    r.transfer = q.value(QStringLiteral("id_mutasi")).toLongLong();
    r.warehouse = 2;
    r.lines = transferreceipt::loadLines(dm.ZConnection1.db(), r.number);
    // Releases the result still open on the online connection before save() works on that same
    // connection. The values needed from the row were copied into the receipt above.
    q = QSqlQuery();
    const SaveResult saved = transferreceipt::save(dm, dm.ZConnection1, r);
    // A refusal is reported and the worker goes on, so that a second run also shows that no
    // further item is made and no further line applied.
    w.report(saved.ok() ? QStringLiteral("received") : saved.message);
    // For both calls the id of the result carries a count: items made here, lines applied below.
    w.report(QStringLiteral("made %1").arg(transferapply::createNewItems(dm, 2).save.id.toInt()));
    w.report(QStringLiteral("applied %1").arg(transferapply::applyStock(dm, 2).id.toInt()));
    return 0;
});

// Every copy applies the waiting lines of warehouse 2 at once.
const workers::Worker applyAtOnce(QStringLiteral("applyAtOnce"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    // Called once the data module is set up, so that the slow start is over and the copies overlap
    // in applyStock() itself.
    w.ready();
    const SaveResult r = transferapply::applyStock(dm, 2);
    w.report(r.ok() ? QStringLiteral("applied %1").arg(r.id.toInt()) : QStringLiteral("failed ") + r.message);
    return 0;
});

} // namespace

// Two connections reach the server. The tests prepare and inspect it through `remote`, while the
// code under test uses dm.ZConnection1, which some tests lead through a ServerProxy. That is why
// the server's rows can still be checked while the proxy is down. Tests that need the server start
// with REQUIRE_MARIADB(); the others work on the local database alone.
class TestTransferReceipt : public onlinefixtures::OnlineTest {
    Q_OBJECT

public:
    TestTransferReceipt() : OnlineTest(RemoteName, RemoteConnection) {}

private:


    // Takes a whole statement, not a table name. A NULL reads as 0, so a SUM over no rows can't be
    // told from a sum of zero.
    int remoteCount(const QString &sql) { return schema::scalar(remote, sql).toInt(); }
    // Writes a header and one line as store 7 would have sent them, and returns the header's id.
    // loadLines() is given the number alone, so two transfers in one test need different numbers.
    qint64 addRemoteTransfer(const QString &number, int destination = BranchB, int registrant = 12)
    {
        schema::exec(remote, QStringLiteral("INSERT INTO tb_mutasi (no_mutasi, tgl_mutasi, total_harga_beli, total_harga_jual, "
                                            "id_toko, id_toko_tujuan, id_pendaftar, no_urut) VALUES (?, '2024-03-06 09:00:00', "
                                            "100000, 120000, 7, ?, ?, 1)"),
                     {number, destination, registrant});
        // The highest id is the row just inserted, as long as the ids grow and nothing else writes
        // to this table meanwhile.
        const qint64 id = schema::scalar(remote, QStringLiteral("SELECT MAX(id_mutasi) FROM tb_mutasi")).toLongLong();
        // The prices are for the whole line, not for a piece: 2 packs of 4 make 8 pieces, so
        // 100000 and 120000 must arrive in the receipt as 12500 and 15000 each.
        schema::exec(remote, QStringLiteral("INSERT INTO tb_mutasi_detail (no_mutasi, kode_produk, produk, satuan, harga_beli, "
                                            "harga_jual, qty_mutasi, qty_isi_mutasi, jumlah_produk_mutasi, qty_diterima, id_toko, "
                                            "id_toko_tujuan, id_mutasi, id_produk) VALUES (?, 'BRG101', 'Sabun Mandi', 'Dus', "
                                            "100000, 120000, 2, 4, 8, 0, 7, ?, 1, 501)"),
                     {number, destination});
        return id;
    }
    // Reads the lines through `remote`, not through the connection under test, so a receipt can be
    // built even after the proxy has been taken down.
    transferreceipt::Receipt loaded(const QString &number, qint64 id)
    {
        transferreceipt::Receipt r;
        r.number = number;
        r.warehouse = 2;
        r.truck = QStringLiteral("B 1234 XYZ");
        r.driver = QStringLiteral("Budi");
        r.lines = transferreceipt::loadLines(remote, number);
        // The id is what ties the receipt to a header on the server. Without it save() treats the
        // lines as typed by hand and stamps nothing.
        r.transfer = id;
        return r;
    }
    // The receiving time is the server's whole record of a receipt: NULL means the transfer is
    // still open.
    bool received(qint64 id)
    {
        return !schema::scalar(remote, QStringLiteral("SELECT tgl_diterima FROM tb_mutasi WHERE id_mutasi = ?"), {id}).isNull();
    }

private Q_SLOTS:
    // The clock and the warehouse are set even when startOnline() returns false, because the tests
    // without a server need them too.
    void init()
    {
        const bool online = startOnline();
        // This time comes back in the expected values, as the receipt's `jam` and as the stamp on
        // the server, which shows that both are taken from the program's clock and not from the
        // server's.
        env->clock.set(QDateTime(Day, QTime(14, 30, 15)));
        ensureWarehouse(env->dm(), 2);
        if (online)
            WRITTEN(env->settings().write(keys::IdPendaftar, QStringLiteral("12")));
    }
    void cleanup() { stopOnline(); }
    void cleanupTestCase() { dropOnline(); }

    void pricesPerPiece_data()
    {
        QTest::addColumn<double>("pieces");
        QTest::addColumn<qint64>("buy");
        QTest::addColumn<qint64>("sell");
        QTest::addColumn<QString>("buyEach");
        QTest::addColumn<QString>("sellEach");
        QTest::newRow("eight pieces") << 8.0 << qint64(100000) << qint64(120000) << QStringLiteral("12500") << QStringLiteral("15000");
        // A price per piece is kept to four decimals: 10000 / 3 gives 3333.3333, and three times
        // that is 9999.9999. The total of a line can't always be had back from the price of a
        // piece.
        QTest::newRow("thirds") << 3.0 << qint64(10000) << qint64(10000) << QStringLiteral("3333.3333") << QStringLiteral("3333.3333");
        // With no pieces there is nothing to divide by, and the prices become 0 instead of
        // failing.
        QTest::newRow("no pieces") << 0.0 << qint64(5000) << qint64(6000) << QStringLiteral("0") << QStringLiteral("0");
    }
    void pricesPerPiece()
    {
        QFETCH(double, pieces);
        QFETCH(qint64, buy);
        QFETCH(qint64, sell);
        const transferreceipt::Line l = transferreceipt::lineFromRemote(501, QStringLiteral("BRG101"), QStringLiteral("Sabun"),
                                                                        QStringLiteral("Dus"), pieces, Money::fromRupiah(buy),
                                                                        Money::fromRupiah(sell));
        QCOMPARE(l.quantity, pieces);
        QTEST(l.buy.toPlain(), "buyEach");
        QTEST(l.sell.toPlain(), "sellEach");
    }

    // The server lists the transfers addressed to this store on the day; the receipt stores the
    // loaded lines and stamps that transfer; the same number is refused a second time.
    void receiveStoresAndStamps()
    {
        REQUIRE_MARIADB();
        TDMInventory &dm = env->dm();
        dm.MyOn = BranchB;
        const qint64 id = addRemoteTransfer(QStringLiteral("M1"));
        addRemoteTransfer(QStringLiteral("M2"), 4);   // another store's
        addRemoteTransfer(QStringLiteral("M3"), BranchB, 13);   // a store of another registrant with this store's id
        // The three transfers share the day. M2 falls out by its destination 4, and M3 by its
        // registrant 13 against the 12 that init() wrote to the settings.
        QSqlQuery list = transferreceipt::incoming(remote, Day, BranchB);
        QVERIFY(list.next());
        QCOMPARE(list.value(QStringLiteral("no_mutasi")).toString(), QStringLiteral("M1"));
        QVERIFY(!list.next());
        QVERIFY(!transferreceipt::incoming(remote, Day.addDays(1), BranchB).next());

        const SaveResult r = transferreceipt::save(dm, dm.ZConnection1, loaded(QStringLiteral("M1"), id));
        QVERIFY2(r.ok(), qPrintable(r.message));
        // 8 is the number of pieces, not of packs, and the prices are per piece. The closing 0
        // says that receiving alone puts nothing into stock.
        QCOMPARE(fixtures::rowTexts(dm.exec(QStringLiteral("SELECT notabeli, tglkirim, tglinput, jam, truck, sopir, kodebarang, "
                                                           "namabarang, nett, hargakg, totalharga, postedstok FROM G15_kirimbarang"))),
                 QStringList{QStringLiteral("M1|2024-03-06|2024-03-06|14:30:15|B 1234 XYZ|Budi|BRG101|Sabun Mandi|8|12500|15000|0")});
        // The lines keep the transfer and the stamp its receipt put on it.
        QCOMPARE(fixtures::rowTexts(dm.exec(QStringLiteral("SELECT id_mutasi, tgl_diterima FROM G15_kirimbarang"))),
                 QStringList{QStringLiteral("%1|2024-03-06 14:30:15").arg(id)});
        QCOMPARE(schema::scalar(remote, QStringLiteral("SELECT tgl_diterima FROM tb_mutasi WHERE id_mutasi = ?"), {id}).toDateTime(),
                 QDateTime(Day, QTime(14, 30, 15)));
        // The server's other columns stay as the sender left them.
        QCOMPARE(remoteCount(QStringLiteral("SELECT SUM(qty_diterima) FROM tb_mutasi_detail")), 0);

        // Here both the local number and the server's stamp stand against a second receipt. The
        // next test has the stamp alone, and checksBeforeSaving() the number alone.
        const SaveResult again = transferreceipt::save(dm, dm.ZConnection1, loaded(QStringLiteral("M1"), id));
        QVERIFY(again.refused());
        QCOMPARE(again.message, transferreceipt::NumberUsedText);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang")), 1);
    }

    // A transfer another workstation received under another number is not received again.
    void receivedElsewhereIsRefused()
    {
        REQUIRE_MARIADB();
        TDMInventory &dm = env->dm();
        const qint64 id = addRemoteTransfer(QStringLiteral("M1"));
        schema::exec(remote, QStringLiteral("UPDATE tb_mutasi SET tgl_diterima = '2024-03-06 08:00:00'"));
        transferreceipt::Receipt r = loaded(QStringLiteral("M1"), id);
        // Changed only after loaded() has fetched the lines by their real number. No local receipt
        // is called LAIN, so the refusal can come from nothing but the stamp on the server.
        r.number = QStringLiteral("LAIN");
        const SaveResult s = transferreceipt::save(dm, dm.ZConnection1, r);
        QVERIFY(s.refused());
        QCOMPARE(s.message, transferreceipt::NumberUsedText);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang")), 0);
    }

    // The server stopped before the stamp, or the local side failing after the server
    // committed it: neither side says received.
    void failureLeavesBothUnreceived_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::newRow("server stopped") << QStringLiteral("stopped");
        QTest::newRow("local failure after the stamp") << QStringLiteral("local");
        // The server committed the stamp but its answer was lost: the stamp is taken back.
        QTest::newRow("stamp's answer lost") << QStringLiteral("answer");
    }
    void failureLeavesBothUnreceived()
    {
        REQUIRE_MARIADB();
        QFETCH(QString, trouble);
        TDMInventory &dm = env->dm();
        const qint64 id = addRemoteTransfer(QStringLiteral("M1"));
        ServerProxy proxy(testmariadb::host(), testmariadb::port());
        // The address has to be in the settings before the connection opens, or the traffic would
        // go straight to the server and the proxy would have nothing to cut.
        WRITTEN(env->settings().write(keys::OnlineHost, proxy.address()));
        QVERIFY(dm.ZConnection1.open());
        if (trouble == QLatin1String("stopped")) {
            // Both steps are needed: cut() ends the connection that is already open, and setDown()
            // keeps a new one from being made. After a cut alone, connecting again could mend the
            // loss.
            proxy.setDown(true);
            proxy.cut();
        }
        if (trouble == QLatin1String("answer"))
            proxy.cutAtNextCommit(true);
        // The hook runs after the server has committed the stamp and before the local side is
        // finished. No transaction spans the two databases, so save() has to take the stamp off
        // again itself, and it has to turn the exception into a failed result.
        const SaveResult r = transferreceipt::save(dm, dm.ZConnection1, loaded(QStringLiteral("M1"), id), [&] {
            if (trouble == QLatin1String("local"))
                throw schema::DbError(QStringLiteral("disk penuh"));
        });
        QVERIFY(r.failed());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang")), 0);
        QVERIFY(!received(id));
        // Proves that the commit really was cut, so this row can't pass because of some other
        // failure earlier on.
        if (trouble == QLatin1String("answer"))
            QCOMPARE(proxy.commitsCut(), 1);

        // Once the server is back, the receipt goes through.
        proxy.setDown(false);
        // The retry uses the same number and the same transfer, so it would be refused if the
        // failed attempt had left either a local line or a stamp behind.
        const SaveResult retry = transferreceipt::save(dm, dm.ZConnection1, loaded(QStringLiteral("M1"), id));
        QVERIFY2(retry.ok(), qPrintable(retry.message));
        QVERIFY(received(id));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang")), 1);
    }

    // Deleting a receipt not yet in stock takes its stamp off the transfer on the server, so
    // the transfer can be received again; with the server out of reach the receipt stays, and
    // a local failure after the server took the stamp off puts it back.
    void deletedReceiptFreesItsTransfer_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::newRow("server reached") << QString();
        QTest::newRow("server out of reach") << QStringLiteral("offline");
        QTest::newRow("local failure after the server") << QStringLiteral("local");
    }
    void deletedReceiptFreesItsTransfer()
    {
        REQUIRE_MARIADB();
        QFETCH(QString, trouble);
        TDMInventory &dm = env->dm();
        dm.MyOn = BranchB;
        const qint64 id = addRemoteTransfer(QStringLiteral("M1"));
        ServerProxy proxy(testmariadb::host(), testmariadb::port());
        WRITTEN(env->settings().write(keys::OnlineHost, proxy.address()));
        QVERIFY(dm.ZConnection1.open());
        QVERIFY(transferreceipt::save(dm, dm.ZConnection1, loaded(QStringLiteral("M1"), id)).ok());
        // Kept so that a delete that didn't go through can be checked for leaving this very time
        // on the server, not merely some stamp.
        const QVariant stamp = schema::scalar(remote, QStringLiteral("SELECT tgl_diterima FROM tb_mutasi WHERE id_mutasi = ?"), {id});
        if (trouble == QLatin1String("offline")) {
            proxy.setDown(true);
            proxy.cut();
            // With the connection closed, remove() has to start by connecting. It can then see at
            // once that the server is out of reach and refuse before anything has changed.
            dm.ZConnection1.close();
        }
        // The hook stands between the server's change and the local delete, the mirror image of
        // the one in save(): here the stamp has already been taken off and must be put back.
        const SaveResult r = deliveryhistory::remove(dm, dm.ZConnection1, QStringLiteral("M1"), [&] {
            if (trouble == QLatin1String("local"))
                throw schema::DbError(QStringLiteral("disk penuh"));
        });
        if (!trouble.isEmpty()) {
            QVERIFY(!r.ok());
            if (trouble == QLatin1String("offline")) {
                QVERIFY(r.refused());
                // The text is compared by its beginning, since the message may go on after the
                // fixed part.
                QVERIFY2(r.message.startsWith(deliveryhistory::OfflineText), qPrintable(r.message));
            }
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang")), 1);
            proxy.setDown(false);
            QCOMPARE(schema::scalar(remote, QStringLiteral("SELECT tgl_diterima FROM tb_mutasi WHERE id_mutasi = ?"), {id}), stamp);
            // The rest of the test receives the transfer again, which is possible only after a
            // delete that succeeded.
            return;
        }
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang")), 0);
        QVERIFY(!received(id));
        // Listed and received again.
        QSqlQuery list = transferreceipt::incoming(remote, Day, BranchB);
        QVERIFY(list.next());
        list = QSqlQuery();
        const SaveResult again = transferreceipt::save(dm, dm.ZConnection1, loaded(QStringLiteral("M1"), id));
        QVERIFY2(again.ok(), qPrintable(again.message));
        QVERIFY(received(id));
    }

    // Lines typed by hand stamp nothing; the first row must hold an item, and a warehouse be chosen.
    void checksBeforeSaving()
    {
        // The receipt's transfer id keeps its default throughout, so save() goes through here
        // without a server to stamp.
        TDMInventory &dm = env->dm();
        transferreceipt::Receipt r;
        r.number = QStringLiteral("T1");
        r.warehouse = 2;
        // The second row holds an item and the receipt is still called empty: the first row
        // decides, not whether some row is filled.
        r.lines = {transferreceipt::Line{}, transferreceipt::Line{true, 5, QStringLiteral("X")}};
        QCOMPARE(transferreceipt::save(dm, dm.ZConnection1, r).message, transferreceipt::EmptyText);
        r.lines.removeFirst();
        r.warehouse = 0;
        // Warehouse 0 stands for none chosen. Here the result is checked by the field it names,
        // not by its text.
        QCOMPARE(transferreceipt::save(dm, dm.ZConnection1, r).field, QStringLiteral("cbGudang"));
        r.warehouse = 2;
        QVERIFY(transferreceipt::save(dm, dm.ZConnection1, r).ok());
        QCOMPARE(transferreceipt::save(dm, dm.ZConnection1, r).message, transferreceipt::NumberUsedText);
    }

    // A line's quantity becomes the item's stock when applied: one below zero or beyond any
    // quantity is refused and nothing is stored; the largest is stored as it is.
    void quantitiesOutsideTheType_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("25 digits") << 1.2345678901234568e+24 << quantityRangeRefusal();
        QTest::newRow("1e308") << 1e308 << quantityRangeRefusal();
        // The bound lies between this row and the last one: 99999999999.9999 is still accepted,
        // 100000000000 no longer.
        QTest::newRow("past the largest") << 1e11 << quantityRangeRefusal();
        QTest::newRow("below zero") << -5.0 << transferreceipt::NegativeText;
        QTest::newRow("the largest") << 99999999999.9999 << QString();
    }
    void quantitiesOutsideTheType()
    {
        QFETCH(double, quantity);
        QFETCH(QString, refusal);
        TDMInventory &dm = env->dm();
        transferreceipt::Receipt r;
        r.number = QStringLiteral("T1");
        r.warehouse = 2;
        transferreceipt::Line line{true, 5, QStringLiteral("X")};
        line.quantity = quantity;
        r.lines = {line};
        const SaveResult saved = transferreceipt::save(dm, dm.ZConnection1, r);
        // A save that succeeds leaves the message empty, so the row without a refusal checks
        // success by the same comparison.
        QCOMPARE(saved.message, refusal);
        // With no row stored the value is invalid. This tells "nothing written" apart from a line
        // written with quantity 0.
        const QVariant stored = dm.scalar(QStringLiteral("SELECT nett FROM G15_kirimbarang"));
        if (refusal.isEmpty())
            QCOMPARE(stored.toDouble(), quantity);
        else
            QVERIFY(!stored.isValid());
    }

    void markup_data()
    {
        QTest::addColumn<qint64>("buy");
        QTest::addColumn<qint64>("sell");
        QTest::addColumn<double>("percent");
        QTest::newRow("100 to 125") << qint64(100) << qint64(125) << 25.0;
        QTest::newRow("below cost") << qint64(200) << qint64(150) << -25.0;
        QTest::newRow("no cost") << qint64(0) << qint64(150) << 0.0;
    }
    // The markup is the gain as a percentage of the purchase price: (125 - 100) / 100 gives 25,
    // and (150 - 200) / 200 gives -25. A purchase price of 0 gives 0 instead of a division by
    // zero.
    void markup()
    {
        QFETCH(qint64, buy);
        QFETCH(qint64, sell);
        QTEST(transferapply::markup(Money::fromRupiah(buy), Money::fromRupiah(sell)), "percent");
    }

    // New codes first become items (tier 1, zero stock row); then the lines go into stock once,
    // with their card rows; an applied line never comes back.
    void applyNewThenStock()
    {
        TDMInventory &dm = env->dm();
        receivedLines(dm);
        // New codes are listed once per code with their quantities added up, here 3 + 4 = 7. Known
        // items are listed line by line, so after the item is made the same two rows count as two.
        transferapply::Lists lists = transferapply::read(dm, 2);
        QCOMPARE(lists.fresh.size(), 1);
        QCOMPARE(lists.fresh[0].quantity, 7.0);
        QCOMPARE(lists.known.size(), 0);
        // The order is enforced: as long as a new code waits, applyStock() refuses, so
        // createNewItems() has to run first.
        QCOMPARE(transferapply::applyStock(dm, 2).message, transferapply::NewCodesWaitingText);

        const SaveResult made = transferapply::createNewItems(dm, 2).save;
        QVERIFY2(made.ok(), qPrintable(made.message));
        QCOMPARE(made.id.toInt(), 1);
        const int item = stored(QStringLiteral("SELECT idbarang FROM G5_barang WHERE kode = 'BARU1'")).toInt();
        // The purchase price 100 fills the three cost columns and 125 both sale prices. The total
        // stock at the end is still 0, because making an item moves no goods.
        QCOMPARE(fixtures::rowTexts(dm.exec(QStringLiteral("SELECT namabarang, satuan, jenis, hbeli, hpokok, hbelippn, hjual, hjual2, "
                                                           "minorder, idsupplierutama, idkategori, suspend, konsi, kemasan_qty_total "
                                                           "FROM G5_barang WHERE idbarang = ?"),
                                            {item})),
                 QStringList{QStringLiteral("Kopi Bubuk|Pcs|Barang|100|100|100|125|125|7|1|1|0|0|0")});
        // The 25 is the markup from 100 to 125, the same figure that markup() gives.
        QCOMPARE(fixtures::rowTexts(dm.exec(QStringLiteral("SELECT hargajual1, jumlah1, jumlah2, markup, nourut, isi_satuan, hjualplga "
                                                           "FROM G5_hjual WHERE idbarang = ?"),
                                            {item})),
                 QStringList{QStringLiteral("125|0|1001|25|1|1|0")});
        QCOMPARE(stored(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = 2 AND idbarang = ?"), {item}).toDouble(), 0.0);

        lists = transferapply::read(dm, 2);
        QCOMPARE(lists.fresh.size(), 0);
        QCOMPARE(lists.known.size(), 2);
        const SaveResult applied = transferapply::applyStock(dm, 2);
        QVERIFY2(applied.ok(), qPrintable(applied.message));
        QCOMPARE(applied.id.toInt(), 2);
        // The warehouse row and the item's total below both rise from 0 by 3 + 4. The two are kept
        // side by side and have to move together.
        QCOMPARE(stored(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = 2 AND idbarang = ?"), {item}).toDouble(), 7.0);
        QCOMPARE(stored(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {item}).toDouble(), 7.0);
        // The card has a row for each line, not one for the item, so the single quantities 3 and 4
        // can still be traced to receipt R1.
        QCOMPARE(fixtures::rowTexts(dm.exec(QStringLiteral("SELECT nobukti, keterangan, pc FROM G14_katustok WHERE idbarang = ? "
                                                           "ORDER BY NoUrut"),
                                            {item})),
                 (QStringList{QStringLiteral("R1|Penerimaan Mutasi|3"), QStringLiteral("R1|Penerimaan Mutasi|4")}));
        QCOMPARE(transferapply::read(dm, 2).known.size(), 0);
        // Having nothing left to apply is a success with a count of 0, not a refusal. A caller has
        // to look at the count to know whether any stock moved.
        QCOMPARE(transferapply::applyStock(dm, 2).id.toInt(), 0);
        QCOMPARE(stored(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = 2 AND idbarang = ?"), {item}).toDouble(), 7.0);
    }

    // A received line stored with a quantity beyond any stock (before the receipt checked it)
    // is refused when applied: no stock, total or card moves.
    void applyRefusesAQuantityBeyondAnyStock()
    {
        TDMInventory &dm = env->dm();
        receivedLines(dm);
        QVERIFY(transferapply::createNewItems(dm, 2).save.ok());
        // Writes past the check in save(), and to one of the two lines only. The line of 3 pieces
        // remains valid, so the zeros below also prove that a refusal holds back the good line: it
        // is all or nothing.
        dm.exec(QStringLiteral("UPDATE G15_kirimbarang SET nett = ? WHERE nett = 4"), {1.2345678901234568e+24});
        const int item = stored(QStringLiteral("SELECT idbarang FROM G5_barang WHERE kode = 'BARU1'")).toInt();
        QCOMPARE(transferapply::applyStock(dm, 2).message, quantityRangeRefusal());
        QCOMPARE(stored(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = 2 AND idbarang = ?"), {item}).toDouble(), 0.0);
        QCOMPARE(stored(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {item}).toDouble(), 0.0);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM G14_katustok WHERE idbarang = ?"), {item}).toInt(), 0);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM G15_kirimbarang WHERE postedstok = ?"), {true}).toInt(), 0);
    }

    // A new code whose name (or code, in another letter case) another item holds is skipped
    // and named; the other new codes are made, and the skipped code's lines stay waiting.
    void takenCodeOrNameIsSkipped_data()
    {
        QTest::addColumn<QString>("existingCode");
        QTest::addColumn<QString>("existingName");
        QTest::addColumn<QString>("secondName");
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<int>("taken");
        QTest::newRow("name taken") << "LAMA1" << "Kopi Bubuk" << "Teh Celup" << "BARU1" << int(ItemTaken::Name);
        QTest::newRow("name in other case") << "LAMA1" << "KOPI BUBUK" << "Teh Celup" << "BARU1" << int(ItemTaken::Name);
        QTest::newRow("code in other case") << "baru1" << "Kopi Lain" << "Teh Celup" << "BARU1" << int(ItemTaken::Code);
        // No item exists beforehand. BARU1 is made first and takes the name, so BARU2 meets an
        // item created within the same call.
        QTest::newRow("two new codes, one name") << QString() << QString() << "Kopi Bubuk" << "BARU2" << int(ItemTaken::Name);
    }
    void takenCodeOrNameIsSkipped()
    {
        QFETCH(QString, existingCode);
        QFETCH(QString, existingName);
        QFETCH(QString, secondName);
        QFETCH(QString, skipped);
        QFETCH(int, taken);
        TDMInventory &dm = env->dm();
        if (!existingCode.isEmpty())
            dm.exec(QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES (?, ?)"), {existingCode, existingName});
        receivedLines(dm);
        dm.exec(QStringLiteral("INSERT INTO G15_kirimbarang (notabeli, tglkirim, tglinput, jam, kodebarang, namabarang, nett, "
                               "hargakg, totalharga) VALUES ('R1', '2024-03-06', '2024-03-06', '10:00:00', 'BARU2', ?, 5, 10, 12)"),
                {secondName});
        const int itemsBefore = count(QStringLiteral("SELECT COUNT(*) FROM G5_barang"));

        // Skipping a code doesn't fail the call: the result is ok, its id counts the items made,
        // and the skipped codes come back in a list of their own with the reason for each.
        const transferapply::NewItems made = transferapply::createNewItems(dm, 2);
        QVERIFY2(made.save.ok(), qPrintable(made.save.message));
        QCOMPARE(made.save.id.toInt(), 1);
        QCOMPARE(made.skipped.size(), 1);
        QCOMPARE(made.skipped[0].code.code, skipped);
        QCOMPARE(int(made.skipped[0].taken), taken);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barang")), itemsBefore + 1);
        const QString madeCode = skipped == QLatin1String("BARU1") ? QStringLiteral("BARU2") : QStringLiteral("BARU1");
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE kode = ?"), {madeCode}), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_hjual WHERE kode = ?"), {madeCode}), 1);
        // This also holds where "baru1" exists, because the database compares letter case here. A
        // plain search for BARU1 would therefore miss the clash, and createNewItems() has to
        // compare without regard to case.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE kode = ?"), {skipped}), 0);
        // The text names code, name and reason for each skipped code, in the form "BARU1 - Kopi
        // Bubuk : reason".
        const QString text = transferapply::skippedText(made.skipped);
        QVERIFY2(text.contains(skipped + QStringLiteral(" - ") + made.skipped[0].code.name + QStringLiteral(" : ")
                               + itemTakenMessage(ItemTaken(taken))),
                 qPrintable(text));

        // The skipped code waits, unapplied, in the new list.
        const transferapply::Lists lists = transferapply::read(dm, 2);
        QCOMPARE(lists.fresh.size(), 1);
        QCOMPARE(lists.fresh[0].code, skipped);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang WHERE postedstok <> 0")), 0);
    }

    // In another chosen warehouse the new item's row and the stock go there.
    void applyInChosenWarehouse()
    {
        TDMInventory &dm = env->dm();
        ensureWarehouse(dm, 3);
        receivedLines(dm);
        // The rows from receivedLines() name no warehouse, so the number passed to both calls is
        // what decides where the goods go.
        QVERIFY(transferapply::createNewItems(dm, 3).save.ok());
        QCOMPARE(transferapply::applyStock(dm, 3).id.toInt(), 2);
        QCOMPARE(stored(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = 3")).toDouble(), 7.0);
        // Warehouse 2 exists from init(), yet it must not even get a zero row for the new item.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G6_mbarang_1 WHERE idgudang = 2")), 0);
    }

    void startWarehouse()
    {
        // Without a saved choice warehouse 2 is preferred, and if it isn't in the list the first
        // one is taken. These two checks have to come before the setting is written.
        QCOMPARE(transferapply::startWarehouse({1, 2, 3}), 2);
        QCOMPARE(transferapply::startWarehouse({1, 3}), 1);
        WRITTEN(env->settings().write(keys::GudangMutasi, 3));
        QCOMPARE(transferapply::startWarehouse({1, 2, 3}), 3);
        // An empty list gives 0 even though 3 is still saved. That is the value save() refuses as
        // no warehouse chosen.
        QCOMPARE(transferapply::startWarehouse({}), 0);
    }

    // Zero stock rows only for items that have none anywhere.
    void zeroOpeningStock()
    {
        TDMInventory &dm = env->dm();
        const Goods g = addGoods();
        const int lone = fixtures::addItem(QStringLiteral("BRG900"), QStringLiteral("Tanpa Stok"), {{1000, 10000}});
        // The TV now has 1000 pieces in one warehouse and a NULL in another. The NULL is enough
        // for itemsWithoutStock() to list it, so the list holds two items.
        dm.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah) VALUES (3, ?, NULL)"), {g.tv});
        QCOMPARE(transferapply::itemsWithoutStock(dm).size(), 2);
        const SaveResult r = transferapply::zeroOpeningStock(dm, 2);
        QVERIFY2(r.ok(), qPrintable(r.message));
        // Only one of the two listed items gets a row. The TV has stock elsewhere, so its 1000
        // must survive and it stays in the list afterwards.
        QCOMPARE(r.id.toInt(), 1);
        QCOMPARE(stored(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = 2 AND idbarang = ?"), {lone}).toDouble(), 0.0);
        QCOMPARE(stored(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = 2 AND idbarang = ?"), {g.tv}).toDouble(), 1000.0);
        QCOMPARE(transferapply::itemsWithoutStock(dm).size(), 1);
    }

    // The history: receipts, per driver, lines; an applied receipt is not deleted.
    void historyAndDelete()
    {
        TDMInventory &dm = env->dm();
        receivedLines(dm, QStringLiteral("R1"));
        receivedLines(dm, QStringLiteral("R2"));
        dm.exec(QStringLiteral("UPDATE G15_kirimbarang SET sopir = 'Andi', jum = 1 WHERE notabeli = 'R2'"));
        QCOMPARE(fixtures::rowTexts(deliveryhistory::receipts(dm, Day, Day)).size(), 2);
        // The driver is searched by part of the name: "nd" is found in Andi but not in Budi. The
        // receipt comes back as one row although it has two lines.
        QCOMPARE(fixtures::rowTexts(deliveryhistory::receipts(dm, Day, Day, deliveryhistory::Group::Driver, QStringLiteral("nd"))),
                 QStringList{QStringLiteral("R2|2024-03-06|10:00:00|B 1 A|Andi")});
        // The figures are sums over a driver's lines: 3 + 4 = 7 pieces, 1 + 1 = 2 for `jum`, and
        // 125 + 125 = 250. The price is added up as stored, not multiplied by the quantity.
        QCOMPARE(fixtures::rowTexts(deliveryhistory::summary(dm, deliveryhistory::Group::Driver, Day, Day)),
                 (QStringList{QStringLiteral("Andi|7|2|0|0|0|250"), QStringLiteral("Budi|7|0|0|0|0|250")}));
        QCOMPARE(fixtures::rowTexts(deliveryhistory::lines(dm, QStringLiteral("R1"))).size(), 2);
        QVERIFY(fixtures::rowTexts(deliveryhistory::receipts(dm, Day.addDays(1), Day.addDays(1))).isEmpty());

        QVERIFY(transferapply::createNewItems(dm, 2).save.ok());
        QVERIFY(transferapply::applyStock(dm, 2).ok());
        // Received after the apply, so R3 is the one receipt here whose lines are not yet in stock
        // and which may be deleted.
        receivedLines(dm, QStringLiteral("R3"));
        const SaveResult refused = deliveryhistory::remove(dm, dm.ZConnection1, QStringLiteral("R1"));
        QVERIFY(refused.refused());
        QCOMPARE(refused.message, deliveryhistory::AppliedText);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang WHERE notabeli = 'R1'")), 2);
        // A receipt of no server's transfer is deleted without the server.
        QVERIFY(deliveryhistory::remove(dm, dm.ZConnection1, QStringLiteral("R3")).ok());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G15_kirimbarang WHERE notabeli = 'R3'")), 0);
    }

    // Two workstations applying the same receipt at once apply each line once.
    void twoWorkstationsApplyOnce()
    {
        TDMInventory &dm = env->dm();
        receivedLines(dm);
        // The item must exist before the copies start, or both would be refused because of the
        // waiting code and never compete for the lines.
        QVERIFY(transferapply::createNewItems(dm, 2).save.ok());
        const QList<workers::Result> results = workers::run(QStringLiteral("applyAtOnce"), 2, *env);
        QVERIFY2(results.size() == 2 && results[0].ok() && results[1].ok(), qPrintable(workers::describe(results)));
        QStringList reports = workers::allReports(results);
        // Either copy may win, so the reports are sorted before they are compared. The winner
        // takes both lines and the other finds none; one line each would also be wrong here.
        reports.sort();
        QCOMPARE(reports, (QStringList{QStringLiteral("applied 0"), QStringLiteral("applied 2")}));
        // Applying twice would give 14 pieces here and four card rows below.
        QCOMPARE(stored(QStringLiteral("SELECT SUM(jumlah) FROM G6_mbarang_1")).toDouble(), 7.0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G14_katustok")), 2);
    }

    // Branch A sends; branch B, a program of its own on its own database, receives and applies;
    // B's stock rises once, also when B runs again.
    void sendReceiveApplyAcrossBranches()
    {
        REQUIRE_MARIADB();
        TestEnv branchB(TestEnv::Options{true, false});
        // Branch A again owns the seams, the program folder and the key file of this process;
        // B's copies read their secrets with that key.
        env.reset();
        // The old environment is released above before the new one is built. With a plain
        // assignment the new one would be built first, and the old one's destructor would then run
        // after it and could undo what it had just set up.
        env = std::make_unique<TestEnv>();
        // The program folder is B's only while B's settings are written and is set back to A's
        // below. Everything branch A does afterwards depends on that switch back.
        apppaths::setAppFolder(branchB.appFolder());
        onlinefixtures::pointSettingsAt(branchB, RemoteName, BranchB, testmariadb::host(), testmariadb::port());
        // Stored as a setting because the worker builds its own data module. Setting MyOn on this
        // process's module, as other tests do, wouldn't reach it.
        WRITTEN(branchB.settings().write(keys::MyOn, BranchB));
        // Both branches are stores of the shop's one registrant.
        WRITTEN(branchB.settings().write(keys::IdPendaftar, QStringLiteral("12")));
        apppaths::setAppFolder(env->appFolder());
        // The send dates the transfer by this clock, and B asks for the transfers of the same day.
        env->clock.set(QDateTime(Day, QTime(9, 0, 0)));
        onlinefixtures::pointSettingsAt(*env, RemoteName, 7, testmariadb::host(), testmariadb::port());
        WRITTEN(env->settings().write(keys::IdPendaftar, QStringLiteral("12")));
        // Fetched only now, since the data module of the earlier environment went away with it.
        TDMInventory &dm = env->dm();
        setSwitches(dm, {});
        dm.exec(QStringLiteral("INSERT INTO G1_mytoko (idpembeli, kode, nama, idpembeli_on) VALUES (1, 'C1', 'CABANG B', ?)"), {BranchB});
        addGoods();
        Sale t(dm, SalesKind::Transfer);
        t.add(QStringLiteral("BRG101"), 3);
        t.pay(100000);
        const salesave::Result saved = transfersave::saveTransfer(dm, cashier(), *t.doc);
        QVERIFY2(saved.ok(), qPrintable(saved.save.message));
        const SaveResult sent = transferlist::send(dm, dm.ZConnection1, saved.save.id.toLongLong());
        QVERIFY2(sent.ok(), qPrintable(sent.message));

        // The second run meets the same transfer again: the receipt is refused for its number, and
        // no item or line is left to handle.
        for (int run = 0; run < 2; ++run) {
            const QList<workers::Result> results = workers::run(QStringLiteral("receiveAndApply"), 1, branchB);
            QVERIFY2(results.size() == 1 && results[0].ok(), qPrintable(workers::describe(results) + workers::allReports(results).join(QLatin1Char(';'))));
            QCOMPARE(results[0].reports, run == 0 ? (QStringList{QStringLiteral("received"), QStringLiteral("made 1"),
                                                                 QStringLiteral("applied 1")})
                                                  : (QStringList{transferreceipt::NumberUsedText, QStringLiteral("made 0"),
                                                                 QStringLiteral("applied 0")}));
        }
        // B's data module lived in the worker's process, so its database file is opened directly
        // here, after both runs have ended.
        QSqlDatabase b = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("branch-b"));
        b.setDatabaseName(branchB.dbFolder() + QStringLiteral("/inventory.db"));
        QVERIFY(b.open());
        QCOMPARE(schema::scalar(b, QStringLiteral("SELECT s.jumlah FROM G6_mbarang_1 s JOIN G5_barang i ON i.idbarang = s.idbarang "
                                                  "WHERE i.kode = 'BRG101' AND s.idgudang = 2")).toDouble(),
                 3.0);
        b.close();
        // Qt wants no handle left on a connection when it is removed, so the variable is emptied
        // first. Otherwise removeDatabase() warns that the connection is still in use.
        b = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("branch-b"));
        QVERIFY(!schema::scalar(remote, QStringLiteral("SELECT tgl_diterima FROM tb_mutasi")).isNull());
    }
};

// Used in place of QTEST_MAIN because this program also has to serve the worker copies that
// workers::run() starts by name.
WORKERS_TEST_MAIN(TestTransferReceipt)
#include "tst_transferreceipt.moc"
