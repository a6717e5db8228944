// A till whose database server goes away under it: the server restarts while the till is
// open, or the connection drops in the middle of a sale's commit. The till does not crash,
// the lamp shows the server's state, the connection is reopened once the server answers,
// the next sale is stored once, and a sale whose commit was cut off is reported as stored or
// as not stored according to what the server really kept.

#include "tests/pos/kasirwindow.h"
#include "tests/pos/salefixtures.h"
#include "tests/support/serverproxy.h"

#include "pos/core/receiptnumber.h"
#include "pos/core/salesave.h"
#include "shell/core/savepath.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace salefixtures;

namespace {

// A session on the test server reached through a relay the test can cut.
struct ServerSession {
    ServerSession() : fixture(true), proxy(testmariadb::host(), testmariadb::port())
    {
        TDMInventory &dm = fixture.dm();
        setSwitches(dm, {});
        goods = addGoods();
        dm.RemoteHost = proxy.address();
        connected = dm.ConnectDatabase();
    }
    TDMInventory &dm() { return fixture.dm(); }
    int sales() { return count(QStringLiteral("SELECT count(*) FROM G8_jual_1")); }
    // A sale of one sabun, opened and filled while the server answers.
    std::unique_ptr<Sale> open()
    {
        auto sale = std::make_unique<Sale>(dm());
        sale->add(QStringLiteral("BRG101")).pay(5000);
        return sale;
    }
    salesave::Result sell(const Sale &sale) { return salesave::saveSale(dm(), cashier(), *sale.doc); }
    salesave::Result sell() { return sell(*open()); }

    BackendFixture fixture;
    ServerProxy proxy;
    Goods goods;
    bool connected = false;
};

// The server stops (every connection cut) and answers no one until it is up again.
void restart(ServerProxy &proxy, const std::function<void()> &whileDown = {})
{
    proxy.setDown(true);
    proxy.cut();
    if (whileDown)
        whileDown();
    proxy.setDown(false);
}

} // namespace

class TestServerLost : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The server restarted between two sales: the next sale reopens the connection and is
    // stored once; while the server is gone a sale fails and stores nothing.
    void saleAfterRestart()
    {
        REQUIRE_MARIADB();
        ServerSession s;
        QVERIFY(s.connected);
        QVERIFY(s.sell().ok());

        const std::unique_ptr<Sale> during = s.open();
        const std::unique_ptr<Sale> after = s.open();
        restart(s.proxy, [&] {
            const salesave::Result r = s.sell(*during);
            QVERIFY(r.save.failed());
            QVERIFY(!s.dm().databaseOnline());
        });
        const salesave::Result r = s.sell(*after);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QCOMPARE(s.sales(), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE nojual = ?"), {r.nojual}), 1);
        QCOMPARE(stockOf(s.goods.sabun), 998.0);
        QVERIFY(s.dm().databaseOnline());
    }

    // The cashier's window stays open through a restart: a scan while the server is gone
    // shows an error and nothing more, the lamp goes out, and once the server is back the
    // lamp comes on again and the next scan fills its line.
    void tillWindowThroughRestart()
    {
        REQUIRE_MARIADB();
        ServerSession s;
        QVERIFY(s.connected);
        s.fixture.env().setSetting(QStringLiteral("Setting"), QStringLiteral("Style"), QStringLiteral("3"));
        auto window = std::make_unique<TfrmJual2>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const auto scan = [&](int row, const QString &code) {
            DocumentGrid *grid = window->grid();
            grid->setFocus();
            grid->goTo(row, kasir::Column::KdBarang, true);
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY2(editor, "no cell editor");
            editor->selectAll();
            QTest::keyClicks(editor, code);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        const auto lamp = [&] {
            window->tmr1Timer();
            return window->findChild<QLabel *>(QStringLiteral("lbl34"))->text();
        };
        scan(0, QStringLiteral("BRG101"));
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(window->document().basket().line(0).IDBarang, s.goods.sabun);
        QCOMPARE(lamp(), QStringLiteral("Connect"));

        s.proxy.setDown(true);
        s.proxy.cut();
        s.fixture.env().messages.clear();
        scan(1, QStringLiteral("BRG102"));
        QVERIFY(!s.fixture.env().messages.shown.isEmpty());
        scan(1, QStringLiteral("BRG102"));
        QCOMPARE(lamp(), QStringLiteral("DisConnect"));
        s.proxy.setDown(false);
        QTRY_COMPARE_WITH_TIMEOUT(lamp(), QStringLiteral("Connect"), 15000);
        scan(1, QStringLiteral("BRG102"));
        QCOMPARE(window->document().basket().line(1).IDBarang, s.goods.sampo);
    }

    // The connection drops while the server commits the sale: the till reconnects, looks the
    // receipt up and tells what the server kept. Delivered: stored, with its number, once.
    // Not delivered: not stored, and saving again stores it once.
    void commitCutOff_data()
    {
        QTest::addColumn<bool>("delivered");
        QTest::newRow("server committed") << true;
        QTest::newRow("server never saw the commit") << false;
    }
    void commitCutOff()
    {
        QFETCH(bool, delivered);
        REQUIRE_MARIADB();
        ServerSession s;
        QVERIFY(s.connected);
        Sale sale(s.dm());
        sale.add(QStringLiteral("BRG101")).pay(5000);
        s.proxy.cutAtNextCommit(delivered);
        const salesave::Result r = salesave::saveSale(s.dm(), cashier(), *sale.doc);
        QCOMPARE(s.proxy.commitsCut(), 1);
        if (delivered) {
            QVERIFY2(r.ok(), qPrintable(r.save.message));
            QVERIFY(!r.nojual.isEmpty());
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE nojual = ? AND idpenjualan = ?"),
                           {r.nojual, r.save.id}),
                     1);
            QCOMPARE(s.sales(), 1);
            return;
        }
        QVERIFY(r.save.failed());
        QVERIFY2(r.save.message.startsWith(CommitLostNotStoredText), qPrintable(r.save.message));
        QCOMPARE(s.sales(), 0);
        QCOMPARE(stockOf(s.goods.sabun), 1000.0);
        const salesave::Result again = salesave::saveSale(s.dm(), cashier(), *sale.doc);
        QVERIFY2(again.ok(), qPrintable(again.save.message));
        QCOMPARE(s.sales(), 1);
        QCOMPARE(stockOf(s.goods.sabun), 999.0);
    }

    // A save that cannot look up its rows (no check of its own) and whose commit was cut off
    // unanswered says that whether it is stored is not known, and its window does not call
    // it failed, whether or not the server committed it.
    void commitCutOffWithoutLookup_data() { commitCutOff_data(); }
    void commitCutOffWithoutLookup()
    {
        QFETCH(bool, delivered);
        REQUIRE_MARIADB();
        ServerSession s;
        QVERIFY(s.connected);
        TDMInventory &dm = s.dm();
        s.proxy.cutAtNextCommit(delivered);
        const SaveResult r = runSave(dm, rights::command::ItemSave, [&] {
            dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu) VALUES (?)"), {QStringLiteral("terputus")});
            return SaveResult::saved();
        });
        QCOMPARE(s.proxy.commitsCut(), 1);
        QVERIFY(r.failed());
        QVERIFY2(r.message.startsWith(CommitLostUnknownText), qPrintable(r.message));
        const QString shown = saveFailureText(QStringLiteral("Data gagal diSimpan !"), r.message);
        QVERIFY2(!shown.contains(QStringLiteral("gagal")), qPrintable(shown));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G1_iklan WHERE menu = ?"), {QStringLiteral("terputus")}),
                 delivered ? 1 : 0);
    }

    // The commit of a sale is cut off before the server sees it, and before the till is back
    // another till stores a sale under the same key and receipt number (what the live nodes of
    // a cluster do once the node that lost the commit died): the till is told that its sale is
    // not stored, and no other till's sale passes for its own.
    void commitLostWhileAnotherTillTakesItsKey()
    {
        REQUIRE_MARIADB();
        ServerSession s;
        QVERIFY(s.connected);
        TDMInventory &dm = s.dm();
        const salesave::Result first = s.sell();
        QVERIFY2(first.ok(), qPrintable(first.save.message));
        const qint64 key = first.save.id.toLongLong() + 100;
        dm.exec(QStringLiteral("ALTER TABLE G8_jual_1 AUTO_INCREMENT = %1").arg(key));
        const QString number = receiptnumber::provisional(dm, dm.AwalanNota);
        const int otherCashier = cashier().operatorId + 1;
        const QSqlDatabase like = dm.db();
        QString otherTill = QStringLiteral("the other till did not run");
        s.proxy.runAtNextConnection([&] {
            const QString name = QStringLiteral("other-till");
            {
                QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
                d.setHostName(testmariadb::host());
                d.setPort(testmariadb::port());
                d.setDatabaseName(like.databaseName());
                d.setUserName(testmariadb::user());
                d.setPassword(testmariadb::password());
                try {
                    if (!d.open())
                        throw schema::DbError::from(d.lastError());
                    // A sale of its own like the first one, under the key and number the cut-off
                    // sale had.
                    schema::exec(d, QStringLiteral("CREATE TEMPORARY TABLE other_sale LIKE G8_jual_1"));
                    schema::exec(d, QStringLiteral("INSERT INTO other_sale SELECT * FROM G8_jual_1 WHERE idpenjualan = ?"),
                                 {first.save.id});
                    schema::exec(d, QStringLiteral("UPDATE other_sale SET idpenjualan = ?, nojual = ?, idoperator = ?"),
                                 {key, number, otherCashier});
                    schema::exec(d, QStringLiteral("INSERT INTO G8_jual_1 SELECT * FROM other_sale"));
                    schema::exec(d, QStringLiteral("UPDATE G8_NtJualGen SET NextNota = NextNota + 1"));
                    otherTill.clear();
                } catch (const schema::DbError &e) {
                    otherTill = e.message();
                }
                d.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
        s.proxy.cutAtNextCommit(false);
        const salesave::Result r = s.sell();
        QCOMPARE(s.proxy.commitsCut(), 1);
        QCOMPARE(otherTill, QString());
        QVERIFY2(r.save.failed(), qPrintable(r.nojual));
        QVERIFY2(r.save.message.startsWith(CommitLostNotStoredText), qPrintable(r.save.message));
        QVERIFY(r.nojual.isEmpty());
        QCOMPARE(s.sales(), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE nojual = ? AND idoperator = ?"), {number, otherCashier}), 1);
        QCOMPARE(stockOf(s.goods.sabun), 999.0);
    }
};

QTEST_MAIN(TestServerLost)
#include "tst_serverlost.moc"
