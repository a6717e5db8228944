// Sending branch transfers to the online database on the private test server: the header and
// lines as the server keeps them, the local sent mark only after the server committed, a
// number the server holds never sent twice, a send cut in the middle (network gone, a
// statement refused) leaving nothing on the server and the transfer unsent, and a server that
// restarts taken up again.

#include "tests/masters/onlinefixtures.h"
#include "tests/pos/salefixtures.h"
#include "tests/support/serverproxy.h"

#include "pos/core/documentposting.h"
#include "pos/core/transferlist.h"
#include "pos/core/transferremote.h"
#include "pos/core/transfersave.h"
#include "pos/ui/frmdaftarmutasi.h"
#include "shell/core/onlineconnection.h"

#include <QAction>
#include <QMenu>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTest>

using namespace salefixtures;

namespace {

const QString RemoteName = QStringLiteral("inv_transfers_online");
const QString RemoteConnection = QStringLiteral("transfers-remote");

QStringList rows(const QSqlDatabase &db, const QString &sql) { return fixtures::rowTexts(schema::exec(db, sql)); }

} // namespace

class TestTransferList : public onlinefixtures::OnlineTest {
    Q_OBJECT

public:
    TestTransferList() : OnlineTest(RemoteName, RemoteConnection) {}

private:

    Goods goods;
    qint64 transfer = 0;
    QString number;

    int remoteCount(const QString &table) { return schema::scalar(remote, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    QStringList shownTexts()
    {
        QStringList texts;
        for (const auto &m : env->messages.shown)
            texts << m.text;
        return texts;
    }
    int uploadMark() { return stored(QStringLiteral("SELECT upload FROM G8_jual_m WHERE idpenjualan = ?"), {transfer}).toInt(); }

private Q_SLOTS:
    void init()
    {
        if (!startOnline())
            return;
        WRITTEN(env->settings().write(keys::IdPendaftar, QStringLiteral("12")));
        TDMInventory &dm = env->dm();
        setSwitches(dm, {});
        dm.exec(QStringLiteral("INSERT INTO G1_mytoko (idpembeli, kode, nama, idpembeli_on) VALUES (1, 'C1', 'CABANG SATU', 9)"));
        goods = addGoods();
        // The soap is known online; the shampoo is not.
        dm.exec(QStringLiteral("UPDATE G5_barang SET id_online = 501 WHERE idbarang = ?"), {goods.sabun});
        env->clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
        Sale t(dm, SalesKind::Transfer);
        t.add(QStringLiteral("BRG101"), 3).add(QStringLiteral("BRG102"), 2);
        t.pay(100000);
        const salesave::Result r = transfersave::saveTransfer(dm, cashier(), *t.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        transfer = r.save.id.toLongLong();
        number = r.nojual;
    }
    void cleanup() { stopOnline(); }
    void cleanupTestCase() { dropOnline(); }

    void sendWritesServerThenMarks()
    {
        REQUIRE_MARIADB();
        TDMInventory &dm = env->dm();
        QCOMPARE(uploadMark(), 0);
        env->clock.set(QDateTime(QDate(2024, 3, 6), QTime(8, 0, 5)));
        const SaveResult r = transferlist::send(dm, dm.ZConnection1, transfer);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(uploadMark(), 1);
        QCOMPARE(rows(remote, QStringLiteral("SELECT no_mutasi, tgl_mutasi, total_harga_beli, total_harga_jual, id_toko, "
                                             "id_toko_tujuan, id_pendaftar, no_urut, tgl_diterima FROM tb_mutasi")),
                 QStringList{number + QStringLiteral("|2024-03-06T08:00:05.000|20000|31000|7|9|12|1|")});
        QCOMPARE(rows(remote, QStringLiteral("SELECT no_mutasi, kode_produk, produk, satuan, harga_beli, harga_jual, qty_mutasi, "
                                             "qty_isi_mutasi, jumlah_produk_mutasi, qty_diterima, id_toko, id_toko_tujuan, "
                                             "id_mutasi, id_produk FROM tb_mutasi_detail ORDER BY kode_produk")),
                 (QStringList{number + QStringLiteral("|BRG101|Sabun Mandi|Pcs|12000|15000|3|1|3|0|7|9|1|501"),
                              number + QStringLiteral("|BRG102|Sampo Botol|Pcs|8000|16000|2|1|2|0|7|9|1|0")}));

        // Sent once: the list's mark refuses a second send, and after clearing it the
        // server's number does.
        QCOMPARE(transferlist::send(dm, dm.ZConnection1, transfer).message, transferlist::AlreadySentText);
        QVERIFY(transferlist::unmarkSent(dm, transfer).ok());
        QCOMPARE(uploadMark(), 0);
        const SaveResult again = transferlist::send(dm, dm.ZConnection1, transfer);
        QVERIFY(again.refused());
        QCOMPARE(again.message, transferlist::NumberUsedText);
        QCOMPARE(uploadMark(), 0);
        QCOMPARE(remoteCount(QStringLiteral("tb_mutasi")), 1);
        QCOMPARE(remoteCount(QStringLiteral("tb_mutasi_detail")), 2);
    }

    void offlineSendWritesNothing()
    {
        REQUIRE_MARIADB();
        TDMInventory &dm = env->dm();
        env->onlineState.online = false;
        const SaveResult r = transferlist::send(dm, dm.ZConnection1, transfer);
        QVERIFY(r.refused());
        QCOMPARE(r.message, transferlist::OfflineText);
        QCOMPARE(remoteCount(QStringLiteral("tb_mutasi")), 0);
        QCOMPARE(uploadMark(), 0);
    }

    // Cut after the first line: by the network, by a statement the server refuses, or at the
    // commit before the server sees it.
    void interruptedSendLeavesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("network cut") << QStringLiteral("cut");
        QTest::newRow("statement refused") << QStringLiteral("refused");
        QTest::newRow("commit lost") << QStringLiteral("commit");
    }
    void interruptedSendLeavesNothing()
    {
        REQUIRE_MARIADB();
        QFETCH(QString, how);
        TDMInventory &dm = env->dm();
        ServerProxy proxy(testmariadb::host(), testmariadb::port());
        WRITTEN(env->settings().write(keys::OnlineHost, proxy.address()));
        if (how == QLatin1String("refused")) {
            // The second line's name is too long for the server's column.
            schema::exec(remote, QStringLiteral("ALTER TABLE tb_mutasi_detail MODIFY produk VARCHAR(10)"));
            QVERIFY(dm.ZConnection1.open());
            schema::exec(dm.ZConnection1.db(), QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES'"));
        }
        const SaveResult r = transferlist::send(dm, dm.ZConnection1, transfer, [&](int line) {
            if (line == 1 && how == QLatin1String("cut"))
                proxy.cut();
            if (line == 2 && how == QLatin1String("commit"))
                proxy.cutAtNextCommit(false);
        });
        QVERIFY(r.failed());
        QVERIFY2(r.message.startsWith(transferlist::SendFailedText), qPrintable(r.message));
        QVERIFY(r.message.size() > transferlist::SendFailedText.size());
        QCOMPARE(uploadMark(), 0);
        // The server dropped what it had of the cut connection.
        QTRY_COMPARE(remoteCount(QStringLiteral("tb_mutasi")), 0);
        QCOMPARE(remoteCount(QStringLiteral("tb_mutasi_detail")), 0);

        // A later send goes through once the server can be reached.
        if (how == QLatin1String("refused"))
            schema::exec(remote, QStringLiteral("ALTER TABLE tb_mutasi_detail MODIFY produk VARCHAR(100)"));
        const SaveResult retry = transferlist::send(dm, dm.ZConnection1, transfer);
        QVERIFY2(retry.ok(), qPrintable(retry.message));
        QCOMPARE(uploadMark(), 1);
        QCOMPARE(remoteCount(QStringLiteral("tb_mutasi_detail")), 2);
    }

    // The server restarts: before the send (the connection an earlier read left is dead), in
    // the middle of it once (the send connects again and runs again, its commit not begun),
    // or it stays stopped (one failure, nothing written, and the send goes through once the
    // server is back).
    void serverRestartUnderTheSend_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("before the send") << QStringLiteral("before");
        QTest::newRow("during the send") << QStringLiteral("during");
        QTest::newRow("stopped") << QStringLiteral("stopped");
    }
    void serverRestartUnderTheSend()
    {
        REQUIRE_MARIADB();
        QFETCH(QString, when);
        TDMInventory &dm = env->dm();
        ServerProxy proxy(testmariadb::host(), testmariadb::port());
        WRITTEN(env->settings().write(keys::OnlineHost, proxy.address()));
        QVERIFY(dm.ZConnection1.open());
        proxy.cut();
        if (when == QLatin1String("stopped"))
            proxy.setDown(true);
        int firstLines = 0;
        const SaveResult r = transferlist::send(dm, dm.ZConnection1, transfer, [&](int line) {
            if (line == 1 && ++firstLines == 1 && when == QLatin1String("during"))
                proxy.cut();
        });
        if (when == QLatin1String("stopped")) {
            QVERIFY(r.failed());
            QVERIFY2(r.message.startsWith(transferlist::SendFailedText), qPrintable(r.message));
            QCOMPARE(firstLines, 0);
            QCOMPARE(uploadMark(), 0);
            QCOMPARE(remoteCount(QStringLiteral("tb_mutasi")), 0);
            proxy.setDown(false);
            const SaveResult again = transferlist::send(dm, dm.ZConnection1, transfer);
            QVERIFY2(again.ok(), qPrintable(again.message));
        } else {
            QVERIFY2(r.ok(), qPrintable(r.message));
            QCOMPARE(firstLines, when == QLatin1String("during") ? 2 : 1);
        }
        QCOMPARE(uploadMark(), 1);
        QCOMPARE(remoteCount(QStringLiteral("tb_mutasi")), 1);
        QCOMPARE(remoteCount(QStringLiteral("tb_mutasi_detail")), 2);
    }

    // The list's popup: the send asks first, tells the success, and is then no longer
    // offered; clearing the mark offers it again.
    void sendFromTheList()
    {
        REQUIRE_MARIADB();
        TfrmDaftarJual_Mutasi w;
        w.show();
        QCOMPARE(w.objectName(), QStringLiteral("frmDaftarJual_Mutasi"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Daftar Mutasi"));
        QCOMPARE(w.qryMaster->rowCount(), 1);
        emit w.pm1->aboutToShow();
        QVERIFY(w.krimutasi->isEnabled());
        env->messages.answer(1);
        w.krimutasi->trigger();
        QCOMPARE(env->messages.shown.last().text, transferlist::SendQuestion);
        QCOMPARE(remoteCount(QStringLiteral("tb_mutasi")), 0);
        env->messages.answer(0);
        w.krimutasi->trigger();
        QVERIFY(shownTexts().contains(transferlist::SentText));
        QCOMPARE(remoteCount(QStringLiteral("tb_mutasi")), 1);
        QCOMPARE(uploadMark(), 1);
        emit w.pm1->aboutToShow();
        QVERIFY(!w.krimutasi->isEnabled());

        env->messages.answer(0);
        w.Upload->trigger();
        QVERIFY(shownTexts().contains(transferlist::unmarkQuestion(number)));
        QCOMPARE(uploadMark(), 0);
        emit w.pm1->aboutToShow();
        QVERIFY(w.krimutasi->isEnabled());
        // The server holds the number: a second send is refused and says why.
        env->messages.answer(0);
        w.krimutasi->trigger();
        QVERIFY(shownTexts().contains(transferlist::NumberUsedText));
        QCOMPARE(uploadMark(), 0);
    }

    // The server's list: this store's transfers only, the destination's name, the sums per
    // destination and the lines of one transfer.
    void serverList()
    {
        REQUIRE_MARIADB();
        TDMInventory &dm = env->dm();
        env->clock.set(QDateTime(QDate(2024, 3, 6), QTime(23, 59, 0)));
        QVERIFY(transferlist::send(dm, dm.ZConnection1, transfer).ok());
        schema::exec(remote, QStringLiteral("INSERT INTO tb_toko (id_toko, nama_toko) VALUES (9, 'CABANG SATU')"));
        // Another branch's transfer on the same server, and one of this store to a store the
        // server does not know.
        schema::exec(remote, QStringLiteral("INSERT INTO tb_mutasi (no_mutasi, tgl_mutasi, total_harga_beli, total_harga_jual, "
                                            "id_toko, id_toko_tujuan, id_pendaftar, no_urut) VALUES "
                                            "('X1', '2024-03-06 09:00:00', 1, 2, 8, 9, 12, 1), "
                                            "('X2', '2024-03-06 10:00:00', 100, 200, 7, 4, 12, 1)"));
        const QDate day(2024, 3, 6);
        QCOMPARE(fixtures::rowTexts(transferremote::headers(remote, day, day)).size(), 2);
        QSqlQuery h = transferremote::headers(remote, day, day, 9);
        QVERIFY(h.next());
        QCOMPARE(h.value("no_mutasi").toString(), number);
        QCOMPARE(h.value("toko_tujuan").toString(), QStringLiteral("CABANG SATU"));
        QVERIFY(h.value("tgl_diterima").isNull());
        QVERIFY(!h.next());
        QCOMPARE(fixtures::rowTexts(transferremote::perDestination(remote, day, day)),
                 (QStringList{QStringLiteral("|4|100|200"), QStringLiteral("CABANG SATU|9|20000|31000")}));
        QCOMPARE(fixtures::rowTexts(transferremote::headers(remote, day.addDays(1), day.addDays(1))).size(), 0);
        QCOMPARE(fixtures::rowTexts(transferremote::lines(remote, number)).size(), 2);
    }

    void periodRange_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("whole year") << 2024 << 0 << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        QTest::newRow("leap February") << 2024 << 2 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("February") << 2023 << 2 << QDate(2023, 2, 1) << QDate(2023, 2, 28);
        QTest::newRow("century") << 1900 << 2 << QDate(1900, 2, 1) << QDate(1900, 2, 28);
        QTest::newRow("fourth century") << 2000 << 2 << QDate(2000, 2, 1) << QDate(2000, 2, 29);
        QTest::newRow("Nopember") << 2024 << 11 << QDate(2024, 11, 1) << QDate(2024, 11, 30);
    }
    void periodRange()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QCOMPARE(transferremote::periodRange(year, month), std::make_pair(from, to));
    }

    // The list's delete removes an unposted transfer and refuses a posted one.
    void deleteOnlyUnposted()
    {
        REQUIRE_MARIADB();
        TDMInventory &dm = env->dm();
        QCOMPARE(transferlist::remove(dm, cashier(), transfer).message, posting::AlreadyPosted);
        dm.exec(QStringLiteral("UPDATE G8_jual_m SET posted = ?"), {false});
        QVERIFY(transferlist::remove(dm, cashier(), transfer).ok());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G8_jual_m")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G8_jualdtl_m")), 0);
    }
};

QTEST_MAIN(TestTransferList)
#include "tst_transferlist.moc"
