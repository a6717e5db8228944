// The online product transfer against the private test server: the three numbered operations
// run twice leave one product per item and one row per price tier, the server's ids come back
// into the items, codes the server cannot hold are named and left out, a server that goes away
// during the send leaves nothing marked as sent, and the operations stay off without a store id.

#include "stock/ui/frmgroupingstokgrosir.h"

#include "tests/masters/onlinefixtures.h"
#include "tests/masters/tst_itemfixtures.h"
#include "tests/support/serverproxy.h"

#include "masters/core/itemupload.h"
#include "shell/core/appcontext.h"
#include "shell/core/progress.h"
#include "shell/core/windowregistry.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

using namespace fixtures;

namespace {

const QString RemoteName = QStringLiteral("inv_product_transfer");
const QString RemoteConnection = QStringLiteral("product-transfer-remote");

QStringList rows(const QSqlDatabase &db, const QString &sql) { return rowTexts(schema::exec(db, sql)); }
int remoteCount(const QSqlDatabase &db, const QString &table)
{
    return schema::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace

class TestOnlineProductTransfer : public onlinefixtures::OnlineTest {
    Q_OBJECT

public:
    TestOnlineProductTransfer() : OnlineTest(RemoteName, RemoteConnection) {}

private:
    int sabun = 0, kopi = 0;

    int sentMarks() { return count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE id_online <> 0")); }

private Q_SLOTS:
    void init()
    {
        if (!startOnline())
            return;
        withoutGeneralGroups(*TDMInventory::instance());
        addCategory(QStringLiteral("Umum"));
        sabun = addItem(QStringLiteral("BRG001"), QStringLiteral("Sabun Mandi"), {{5000, 10}, {4800, 50}});
        kopi = addItem(QStringLiteral("BRG002"), QStringLiteral("Kopi Bubuk"), {{3000, 10}});
    }
    void cleanup()
    {
        windows::setContext(AppContext{});
        stopOnline();
    }
    void cleanupTestCase() { dropOnline(); }

    // Each operation run twice from the grid's menu: one product per item, one row per tier,
    // sent by the logged-in operator, and the server's ids kept in the items.
    void operationsRunTwiceStoreOnce()
    {
        REQUIRE_MARIADB();
        windows::setContext(AppContext{&env->dm(), operatorSession(5), QString()});
        TfrmGroupingStokGrosir w;
        w.show();
        w.mniRefresh->trigger();
        QCOMPARE(w.cxGrid1->rowCount(), 2);
        QCOMPARE(w.cxGrid1->horizontalHeaderItem(6)->text(), QStringLiteral("ID Online"));
        emit w.pm1->aboutToShow();
        QVERIFY(w.mniTransferData->isEnabled());

        for (int round = 0; round < 2; ++round) {
            env->messages.clear();
            env->messages.answer(0);
            w.mniTransferData->trigger();
            QCOMPARE(env->messages.shown.first().text, QStringLiteral("Yakin Ingin Mengirim Data Barang"));
            QCOMPARE(env->messages.shown.last().text, QStringLiteral("Data Berhasil Disimpan"));
            env->messages.answer(0);
            w.mniSinkronisasi->trigger();
            QCOMPARE(env->messages.shown.last().text, QStringLiteral("Data Berhasil Disimpan Lihat (ID_Online<>0)"));
            env->messages.answer(0);
            w.mniTransferHarga->trigger();
            QCOMPARE(env->messages.shown.last().text, QStringLiteral("Data Berhasil Disimpan"));
        }
        QVERIFY(w.window()->windowTitle().startsWith(QStringLiteral("Migrasi Data Grosir ::2 :: 0::Mulai ")));
        QCOMPARE(w.ProgressBar1->value(), 2);
        QCOMPARE(rows(remote, QStringLiteral("SELECT kode_produk, id_toko, id_user_input, id_user_update FROM tb_produk "
                                             "ORDER BY kode_produk")),
                 (QStringList{"BRG001|7|5|5", "BRG002|7|5|5"}));
        QCOMPARE(rows(remote, QStringLiteral("SELECT p.kode_produk, h.no_urut FROM tb_produk_harga h JOIN tb_produk p "
                                             "ON p.id_produk = h.id_produk ORDER BY p.kode_produk, h.no_urut")),
                 (QStringList{"BRG001|1", "BRG001|2", "BRG002|1"}));
        const QVariant remoteId = schema::scalar(remote, QStringLiteral("SELECT id_produk FROM tb_produk WHERE kode_produk = 'BRG002'"));
        QCOMPARE(value(QStringLiteral("SELECT id_online FROM G5_barang WHERE idbarang = ?"), {kopi}).toLongLong(),
                 remoteId.toLongLong());

        // Only items the server does not know are new.
        const int teh = addItem(QStringLiteral("BRG003"), QStringLiteral("Teh Celup"));
        w.mniFilterIdOnline->trigger();
        QCOMPARE(w.listedItems(), QList<qint64>{teh});
    }

    // The server's ids come back into items whose ids were lost locally; an item the server
    // does not have keeps its own.
    void synchroniseBringsIdsBack()
    {
        REQUIRE_MARIADB();
        TDMInventory &dm = env->dm();
        itemupload::ItemUpload upload(dm, dm.ZConnection1);
        QVERIFY(upload.connect(nullptr));
        QVERIFY(upload.sendItems(operatorSession(), {sabun}).ok);
        dm.exec(QStringLiteral("UPDATE G5_barang SET id_online = 0"));
        const itemupload::Result r = upload.synchroniseIds({sabun, kopi});
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.sent, 1);
        QCOMPARE(value(QStringLiteral("SELECT id_online FROM G5_barang WHERE idbarang = ?"), {sabun}).toLongLong(),
                 schema::scalar(remote, QStringLiteral("SELECT id_produk FROM tb_produk")).toLongLong());
        QCOMPARE(value(QStringLiteral("SELECT id_online FROM G5_barang WHERE idbarang = ?"), {kopi}).toInt(), 0);
    }

    // A code longer than the server's column is named and left out, the rest goes, and a
    // second run sends nothing twice.
    void longCodesAreRefused()
    {
        REQUIRE_MARIADB();
        // A server whose code columns are narrower than the local one.
        schema::exec(remote, QStringLiteral("ALTER TABLE tb_produk MODIFY kode_produk VARCHAR(10)"));
        schema::exec(remote, QStringLiteral("ALTER TABLE tb_produk_harga MODIFY kode_varian VARCHAR(10)"));
        const QString longCode = QStringLiteral("BRG-PANJANG-01");
        addItem(longCode, QStringLiteral("Gula Pasir"));
        TfrmGroupingStokGrosir w;
        w.show();
        w.mniRefresh->trigger();
        for (int round = 0; round < 2; ++round) {
            env->messages.clear();
            env->messages.answer(0);
            w.mniTransferData->trigger();
            QCOMPARE(env->messages.shown.size(), 3);
            QCOMPARE(env->messages.shown.at(1).text,
                     QStringLiteral("Kode barang terlalu panjang untuk server online (maks. 10 karakter) : ") + longCode);
            env->messages.answer(0);
            w.mniTransferHarga->trigger();
        }
        QCOMPARE(remoteCount(remote, QStringLiteral("tb_produk")), 2);
        QCOMPARE(remoteCount(remote, QStringLiteral("tb_produk_harga")), 3);
        QCOMPARE(sentMarks(), 2);
    }

    // The server goes away during the send: nothing is marked as sent, the server keeps
    // nothing, and a later run sends everything once.
    void interruptedSendMarksNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("network cut") << QStringLiteral("cut");
        QTest::newRow("commit lost") << QStringLiteral("commit");
    }
    void interruptedSendMarksNothing()
    {
        REQUIRE_MARIADB();
        QFETCH(QString, how);
        ServerProxy proxy(testmariadb::host(), testmariadb::port());
        WRITTEN(env->settings().write(keys::OnlineHost, proxy.address()));
        TDMInventory &dm = env->dm();
        itemupload::ItemUpload upload(dm, dm.ZConnection1);
        QVERIFY(upload.connect(nullptr));
        const itemupload::Result r = upload.sendItems(operatorSession(), {sabun, kopi}, [&](int row) {
            if (row == 2 && how == QLatin1String("cut"))
                proxy.cut();
            if (row == 2 && how == QLatin1String("commit"))
                proxy.cutAtNextCommit(false);
        });
        QVERIFY(!r.ok);
        QVERIFY(r.message().startsWith(QStringLiteral("Data gagal disimpan. Silakan diulangi lagi !")));
        QCOMPARE(sentMarks(), 0);
        QTRY_COMPARE(remoteCount(remote, QStringLiteral("tb_produk")), 0);

        upload.finish();
        QVERIFY(upload.connect(nullptr));
        const itemupload::Result retry = upload.sendItems(operatorSession(), {sabun, kopi});
        QVERIFY2(retry.ok, qPrintable(retry.error));
        QCOMPARE(remoteCount(remote, QStringLiteral("tb_produk")), 2);
        QCOMPARE(sentMarks(), 2);
    }

    // The send shows its progress by the items; stopped, the server keeps nothing of it,
    // nothing is marked as sent, the user is told, and a later send sends everything once.
    void stoppedSendKeepsNothing()
    {
        REQUIRE_MARIADB();
        addItem(QStringLiteral("BRG003"), QStringLiteral("Teh Celup"));
        TfrmGroupingStokGrosir w;
        w.show();
        w.mniRefresh->trigger();
        env->messages.answer(0);
        // Stopped at the first report from the second item on (the second or the third, as the
        // stage spaces its reports by the time the items took): at least the first item went to
        // the server in the send's transaction.
        env->progress.stopIn(itemupload::SendingText, 2);
        w.mniTransferData->trigger();
        QVERIFY2(env->progress.stopGranted, qPrintable(QStringLiteral("%1 items listed; shown: %2")
                                                           .arg(w.cxGrid1->rowCount())
                                                           .arg(env->messages.texts().join(QStringLiteral(" | ")))));
        QCOMPARE(env->messages.shown.last().text, core::CancelledText);
        QCOMPARE(remoteCount(remote, QStringLiteral("tb_produk")), 0);
        QCOMPARE(sentMarks(), 0);

        env->progress.clear();
        env->messages.clear();
        env->messages.answer(0);
        w.mniTransferData->trigger();
        QCOMPARE(env->messages.shown.last().text, QStringLiteral("Data Berhasil Disimpan"));
        QCOMPARE(env->progress.titles, QStringList{QStringLiteral("Migrasi Data Grosir")});
        const QList<RecordingProgress::Stage> sent = env->progress.stagesWith(itemupload::SendingText);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().total, qint64(3));
        QCOMPARE(sent.first().unit, QStringLiteral("barang"));
        QCOMPARE(sent.first().counts.last(), qint64(3));
        QCOMPARE(remoteCount(remote, QStringLiteral("tb_produk")), 3);
        QCOMPARE(sentMarks(), 3);
    }

    // Offline: the connection's reason, no question, nothing sent.
    void offlineSendsNothing()
    {
        env->onlineState.online = false;
        WRITTEN(env->settings().write(keys::IdToko, QStringLiteral("7")));
        TfrmGroupingStokGrosir w;
        w.mniRefresh->trigger();
        w.mniTransferData->trigger();
        QCOMPARE(env->messages.shown.size(), 1);
        QVERIFY(env->messages.shown.first().text.startsWith(QStringLiteral("Data gagal disimpan.")));
        QCOMPARE(sentMarks(), 0);
    }

    void operationsOffWithoutStoreId()
    {
        env = std::make_unique<TestEnv>();
        WRITTEN(env->settings().write(keys::IdToko, QStringLiteral("0")));
        TfrmGroupingStokGrosir w;
        emit w.pm1->aboutToShow();
        for (QAction *a : {w.mniTransferData, w.mniSinkronisasi, w.mniTransferHarga})
            QVERIFY(!a->isEnabled());
        QVERIFY(w.mniRefresh->isEnabled());
        QVERIFY(!w.mniBarangBelumLaku->isVisible());
    }
};

QTEST_MAIN(TestOnlineProductTransfer)
#include "tst_onlineproducttransfer.moc"
