// Sending items and price tiers to the online database on the private test server: sending
// twice stores once, the remote product id is kept locally only after the remote commit, a
// failed send leaves the remote side as it was, and the supplier and category update.

#include "tests/masters/onlinefixtures.h"
#include "tests/masters/tst_itemfixtures.h"

#include "masters/core/itemupload.h"
#include "masters/ui/frmmasterbarang.h"

#include <QAction>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTest>

using namespace fixtures;

namespace {

const QString RemoteName = QStringLiteral("inv_items_online");
const QString RemoteConnection = QStringLiteral("items-remote");

// Gives each row as one text with its fields joined by "|", so a whole remote row can be compared
// with a single literal such as "9|4".
QStringList rows(const QSqlDatabase &db, const QString &sql) { return rowTexts(schema::exec(db, sql)); }

} // namespace

// Each test runs on two fresh local items and the remote database that the base class opens as
// `remote`. The tests write through ItemUpload or the item list, then read both sides directly
// with SQL, so a result that only claims success would not pass.
class TestItemUpload : public onlinefixtures::OnlineTest {
    Q_OBJECT

public:
    TestItemUpload() : OnlineTest(RemoteName, RemoteConnection) {}

private:
    int sabun = 0, kopi = 0;

private Q_SLOTS:
    void init()
    {
        // On a false return no item is added, so nothing below this line may be relied on in that
        // case.
        if (!startOnline())
            return;
        withoutGeneralGroups(*TDMInventory::instance());
        addCategory(QStringLiteral("Umum"));
        // The first tier becomes the remote selling price, while the second shows up only among
        // the sent tiers.
        sabun = addItem(QStringLiteral("BRG001"), QStringLiteral("Sabun Mandi"), {{5000, 10}, {4800, 50}});
        kopi = addItem(QStringLiteral("BRG002"), QStringLiteral("Kopi Bubuk"), {{3000, 10}});
    }
    void cleanup() { stopOnline(); }
    void cleanupTestCase() { dropOnline(); }

    // The order of the steps matters: the tiers and the supplier update work on products that the
    // first send has already put on the remote side.
    void sendTwiceStoresOnce()
    {
        REQUIRE_MARIADB();
        TDMInventory &dm = env->dm();
        itemupload::ItemUpload upload(dm, dm.ZConnection1);
        QString error;
        QVERIFY2(upload.connect(&error), qPrintable(error));
        QList<int> walked;
        // The callback gets the running count after the list moves on, here 1 and then 2, which is
        // what a progress display needs.
        const itemupload::Result first = upload.sendItems(operatorSession(), {sabun, kopi}, [&](int n) { walked << n; });
        QVERIFY2(first.ok, qPrintable(first.error));
        QCOMPARE(first.sent, 2);
        QCOMPARE(walked, (QList<int>{1, 2}));
        // The soap goes with 5000, its first tier, and not 4800. The field jml_harga_tingkat is 1
        // for both items although the soap has two tiers, so it is not a count of them.
        QCOMPARE(rows(remote, QStringLiteral("SELECT kode_produk, kode_lokal_produk, produk, deskripsi, harga_beli, harga_jual, "
                                             "id_toko, jml_harga_tingkat FROM tb_produk ORDER BY kode_produk")),
                 (QStringList{"BRG001|BRG001|Sabun Mandi|Grosir|4000|5000|7|1",
                              "BRG002|BRG002|Kopi Bubuk|Grosir|4000|3000|7|1"}));
        // The remote id is kept locally.
        const QVariant remoteId = schema::scalar(remote, QStringLiteral("SELECT id_produk FROM tb_produk WHERE kode_produk = 'BRG001'"));
        // The expected id is read from the server and not written as a literal, because the remote
        // table hands it out.
        QCOMPARE(value(QStringLiteral("SELECT id_online FROM G5_barang WHERE idbarang = ?"), {sabun}).toLongLong(), remoteId.toLongLong());

        const itemupload::Result again = upload.sendItems(operatorSession(), {sabun, kopi});
        QVERIFY(again.ok);
        // Items already sent are counted as skipped and the result stays ok; a repeat is not an
        // error.
        QCOMPARE(again.sent, 0);
        QCOMPARE(again.skipped, 2);
        QCOMPARE(schema::scalar(remote, QStringLiteral("SELECT COUNT(*) FROM tb_produk")).toInt(), 2);

        // The tiers go with the remote id; a second send adds nothing.
        const itemupload::Result tiers = upload.sendPriceTiers({sabun, kopi});
        QVERIFY2(tiers.ok, qPrintable(tiers.error));
        // Two tiers of the soap and one of the coffee.
        QCOMPARE(tiers.sent, 3);
        // The profit is the tier's price less the purchase price of 4000: 5000 gives 1000 and 4800
        // gives 800. Each tier carries its own upper quantity, and no_urut keeps their order.
        QCOMPARE(rows(remote, QStringLiteral("SELECT kode_varian, ket_hadiah, harga_jual, laba_jual, max_qty, no_urut, id_produk, "
                                             "id_toko FROM tb_produk_harga WHERE kode_varian = 'BRG001' ORDER BY no_urut")),
                 (QStringList{QStringLiteral("BRG001|Non Hadiah|5000|1000|10|1|%1|7").arg(remoteId.toString()),
                              QStringLiteral("BRG001|Non Hadiah|4800|800|50|2|%1|7").arg(remoteId.toString())}));
        QVERIFY(upload.sendPriceTiers({sabun, kopi}).ok);
        QCOMPARE(schema::scalar(remote, QStringLiteral("SELECT COUNT(*) FROM tb_produk_harga")).toInt(), 3);

        // Supplier and category ids of the store's rows.
        dm.exec(QStringLiteral("UPDATE G5_barang SET idsupplierutama = 9, idkategori = 4 WHERE idbarang = ?"), {kopi});
        // The coffee is already on the remote side, so its existing row has to take the new ids.
        QVERIFY(upload.updateSupplierCategory({kopi}).ok);
        QCOMPARE(rows(remote, QStringLiteral("SELECT id_suplier_lokal, id_kategori_lokal FROM tb_produk WHERE kode_produk = 'BRG002'")),
                 QStringList{"9|4"});
    }

    // A failure takes the whole walk back on the remote side, and nothing is marked sent.
    void failedSendLeavesNothing()
    {
        REQUIRE_MARIADB();
        // "Kopi Bubuk" has exactly 10 characters and still fits; "Sabun Mandi" has 11 and does
        // not.
        TDMInventory &dm = env->dm();
        // The second product's text is too long for the remote column.
        schema::exec(remote, QStringLiteral("ALTER TABLE tb_produk MODIFY produk VARCHAR(10)"));
        // Strict mode makes MariaDB report an overlong text as an error where it would otherwise
        // cut it to fit with a warning.
        schema::exec(remote, QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES'"));
        itemupload::ItemUpload upload(dm, dm.ZConnection1);
        QString error;
        QVERIFY(upload.connect(&error));
        // The item that fits goes first, so one insert has succeeded when the second fails. In the
        // other order an empty remote table would not prove that anything was taken back.
        const itemupload::Result r = upload.sendItems(operatorSession(), {kopi, sabun});
        QVERIFY(!r.ok);
        QVERIFY(r.message().startsWith(QStringLiteral("Data gagal disimpan. Silakan diulangi lagi !\r\nPesan kesalahan :\r\n")));
        QCOMPARE(schema::scalar(remote, QStringLiteral("SELECT COUNT(*) FROM tb_produk")).toInt(), 0);
        // A local id left behind here would make the next send skip an item that the remote side
        // does not have.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE id_online <> 0")), 0);
    }

    // The list's hidden menu: a question first, then the listed items go.
    void sendFromTheList()
    {
        REQUIRE_MARIADB();
        TfrmMasterBarang w;
        w.show();
        QCOMPARE(w.qryMaster->rowCount(), 2);
        // The answer is set before the trigger because the question is asked and answered inside
        // it. Answer 1 declines and 0 agrees, as the row counts after each show.
        env->messages.answer(1);
        w.TransferBarang->trigger();
        QCOMPARE(env->messages.shown.last().text, QStringLiteral("Yakin Ingin Mengirim Data Barang"));
        QCOMPARE(env->messages.shown.last().caption, QStringLiteral("Informasi"));
        QCOMPARE(schema::scalar(remote, QStringLiteral("SELECT COUNT(*) FROM tb_produk")).toInt(), 0);
        env->messages.answer(0);
        w.TransferBarang->trigger();
        QCOMPARE(schema::scalar(remote, QStringLiteral("SELECT COUNT(*) FROM tb_produk")).toInt(), 2);
        QCOMPARE(w.windowTitle(), QStringLiteral("Barang"));
        // The list closes the connection once its send is over, so the tier send below has to open
        // it again by itself.
        QVERIFY(!env->dm().ZConnection1.isOpen());
        env->messages.answer(0);
        w.TransferHarga->trigger();
        QCOMPARE(env->messages.shown.last().text, QStringLiteral("Yakin Ingin Mengirim Data Vaian Harga"));
        // The tiers can go only because the products were sent just before and their remote ids
        // are known.
        QCOMPARE(schema::scalar(remote, QStringLiteral("SELECT COUNT(*) FROM tb_produk_harga")).toInt(), 3);
    }

    void offlineSendsNothing()
    {
        // The switch goes off before connect, which must then fail with a reason. Sending all the
        // same must give a failed result with nothing counted.
        env->onlineState.online = false;
        itemupload::ItemUpload upload(env->dm(), env->dm().ZConnection1);
        QString error;
        QVERIFY(!upload.connect(&error));
        QVERIFY(!error.isEmpty());
        const itemupload::Result r = upload.sendItems(operatorSession(), {sabun});
        QVERIFY(!r.ok);
        QCOMPARE(r.sent, 0);
    }
};

QTEST_MAIN(TestItemUpload)
#include "tst_itemupload.moc"
