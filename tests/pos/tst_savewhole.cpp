// A save the server interrupts is stored whole or not at all, and told as it is: the till's
// sale chosen as a deadlock's victim (another till holding the rows it needs in the opposite
// order), kept waiting for a row past its lock wait, its waiting statement stopped (KILL
// QUERY) or its connection killed (KILL) in the middle of the save. Each either stores the whole sale and says it is saved, or stores
// nothing and says it failed; nothing of it is ever stored statement by statement. A part of
// a save that fails with the whole transaction gone takes the whole save with it, even when
// the save catches that failure and goes on.

#include "tests/pos/salefixtures.h"
#include "tests/support/othertill.h"

#include "pos/core/saleslists.h"
#include "pos/core/salesave.h"
#include "shell/core/savepath.h"

#include <QTest>

using namespace salefixtures;

namespace {

const QStringList SaleTables{QStringLiteral("G8_jual_1"), QStringLiteral("G8_jualdtl_1"), QStringLiteral("G14_katustok")};

enum class Interruption { Deadlock, LockWait, KillQuery, KillConnection };

struct SaleSession {
    SaleSession() : fixture(true)
    {
        setSwitches(fixture.dm(), {});
        goods = addGoods();
    }
    TDMInventory &dm() { return fixture.dm(); }
    qint64 connectionId() { return dm().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong(); }
    // The rows a sale writes, the receipt counter and the stock of its two items.
    QString state()
    {
        return writtenRows(SaleTables) + QStringLiteral(" sabun=%1 sampo=%2").arg(stockOf(goods.sabun)).arg(stockOf(goods.sampo));
    }

    BackendFixture fixture;
    Goods goods;
};

} // namespace

Q_DECLARE_METATYPE(Interruption)

class TestSaveWhole : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A sale of two items; the other till holds the stock row of the second one, which the
    // save writes with the statement it kept from the first line. Then the other till asks
    // for the first item, which the save holds (a deadlock: the server takes the save back),
    // or stops the save's waiting statement, or kills its connection.
    void interruptedSaleIsStoredWholeOrNotAtAll_data()
    {
        QTest::addColumn<Interruption>("interruption");
        QTest::addColumn<bool>("saved");
        // The server took everything back: the save runs again and is stored.
        QTest::newRow("deadlock victim") << Interruption::Deadlock << true;
        // The other till held the row past the save's lock wait: the save runs again once.
        QTest::newRow("lock held too long") << Interruption::LockWait << true;
        // Only the statement was stopped: the save fails whole, the statement is not run again.
        QTest::newRow("statement stopped") << Interruption::KillQuery << false;
        // Nothing was committed: the save runs again on a new connection.
        QTest::newRow("connection killed") << Interruption::KillConnection << true;
    }
    void interruptedSaleIsStoredWholeOrNotAtAll()
    {
        QFETCH(Interruption, interruption);
        QFETCH(bool, saved);
        REQUIRE_MARIADB();
        SaleSession s;
        Sale sale(s.dm());
        sale.add(QStringLiteral("BRG101")).add(QStringLiteral("BRG102")).pay(13000);
        const QString before = s.state();
        const qint64 till = s.connectionId();

        const OtherTill::Step hold{QStringLiteral("UPDATE G6_mbarang_1 SET jumlah = jumlah WHERE idgudang = 2 AND idbarang = ?"),
                                   {s.goods.sampo}};
        OtherTill::Step then;
        switch (interruption) {
        case Interruption::Deadlock:
            then = {QStringLiteral("SELECT idbarang FROM G5_barang WHERE idbarang = ? FOR UPDATE"), {s.goods.sabun}};
            break;
        case Interruption::LockWait:
            // Longer than the save waits (2 s), shorter than two waits.
            s.dm().exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 2"));
            then = {QStringLiteral("SELECT SLEEP(3)"), {}};
            break;
        case Interruption::KillQuery:
            then = {QStringLiteral("KILL QUERY ?"), {till}};
            break;
        case Interruption::KillConnection:
            then = {QStringLiteral("KILL ?"), {till}};
            break;
        }
        OtherTill other(s.dm().db(), till, hold, then);
        const salesave::Result r = salesave::saveSale(s.dm(), cashier(), *sale.doc);
        QCOMPARE(other.finish(), QString());

        if (r.ok()) {
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE nojual = ? AND idpenjualan = ?"), {r.nojual, r.save.id}), 1);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 1);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1 WHERE idJual = ?"), {r.save.id}), 2);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G14_katustok")), 2);
            QCOMPARE(stockOf(s.goods.sabun), 999.0);
            QCOMPARE(stockOf(s.goods.sampo), 999.0);
        } else {
            QVERIFY(r.save.failed());
            QCOMPARE(s.state(), before);
        }
        QVERIFY2(r.ok() == saved, qPrintable(r.save.message));
    }

    // "Posting Semua" of stored sales, the other till holding the stock row of the last sale's
    // item, then asking for the first item, which the posting locked at its start: the posting
    // is the deadlock's victim. It posts every sale or none, and says how many it posted.
    void postAllCutByADeadlockPostsAllOrNone()
    {
        REQUIRE_MARIADB();
        SaleSession s;
        TDMInventory &dm = s.dm();
        setSwitches(dm, {.directPosting = false});
        constexpr int Sales = 20;
        QList<qint64> ids;
        for (int i = 0; i < Sales; ++i) {
            Sale sale(dm);
            sale.add(i + 1 < Sales ? QStringLiteral("BRG101") : QStringLiteral("BRG102")).pay(8000);
            const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
            QVERIFY2(r.ok(), qPrintable(r.save.message));
            ids << r.save.id.toLongLong();
        }
        const auto posted = [] { return count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE posted = ?"), {true}); };
        QCOMPARE(posted(), 0);
        const QString before = s.state();

        OtherTill other(dm.db(), s.connectionId(),
                        {QStringLiteral("UPDATE G6_mbarang_1 SET jumlah = jumlah WHERE idgudang = 2 AND idbarang = ?"), {s.goods.sampo}},
                        {QStringLiteral("SELECT idbarang FROM G5_barang WHERE idbarang = ? FOR UPDATE"), {s.goods.sabun}});
        const SaveResult r = saleslists::postAll(dm, cashier(), saleslists::List::Sales, ids);
        QCOMPARE(other.finish(), QString());
        if (r.ok()) {
            QCOMPARE(r.id.toLongLong(), qint64(Sales));
            QCOMPARE(posted(), Sales);
            QCOMPARE(stockOf(s.goods.sabun), 1000.0 - (Sales - 1));
            QCOMPARE(stockOf(s.goods.sampo), 999.0);
        } else {
            QCOMPARE(posted(), 0);
            QCOMPARE(s.state(), before);
        }
        // The server took the whole posting back, so it ran again.
        QVERIFY2(r.ok(), qPrintable(r.message));
    }

    // A part of a save (its own savepoint) is the deadlock's victim; the save catches the
    // part's failure and goes on, as a save may with a part that failed alone. The server took
    // the whole transaction back, so nothing the save wrote before or after may stay: the
    // whole save runs again and stores each of its rows once.
    void partThatLostTheTransactionTakesTheSaveWithIt()
    {
        REQUIRE_MARIADB();
        SaleSession s;
        TDMInventory &dm = s.dm();
        const auto lock = [&](int item) {
            dm.exec(QStringLiteral("SELECT idbarang FROM G5_barang WHERE idbarang = ? FOR UPDATE"), {item});
        };
        int runs = 0;
        bool partFailed = false;
        OtherTill other(dm.db(), s.connectionId(),
                        {QStringLiteral("SELECT idbarang FROM G5_barang WHERE idbarang = ? FOR UPDATE"), {s.goods.sampo}},
                        {QStringLiteral("SELECT idbarang FROM G5_barang WHERE idbarang = ? FOR UPDATE"), {s.goods.sabun}});
        const SaveResult r = runSave(dm, rights::command::ItemSave, [&] {
            ++runs;
            dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu) VALUES (?)"), {QStringLiteral("sebelum")});
            try {
                dm.transaction([&] {
                    lock(s.goods.sabun);
                    dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu) VALUES (?)"), {QStringLiteral("bagian")});
                    lock(s.goods.sampo);
                });
            } catch (const schema::DbError &) {
                partFailed = true;
            }
            dm.exec(QStringLiteral("INSERT INTO G1_iklan (menu) VALUES (?)"), {QStringLiteral("sesudah")});
            return SaveResult::saved();
        });
        QCOMPARE(other.finish(), QString());
        QVERIFY(partFailed);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(runs, 2);
        QStringList rows;
        QSqlQuery q = dm.exec(QStringLiteral("SELECT menu FROM G1_iklan WHERE menu IN (?, ?, ?) ORDER BY menu"),
                              {QStringLiteral("sebelum"), QStringLiteral("bagian"), QStringLiteral("sesudah")});
        while (q.next())
            rows << q.value(0).toString();
        QCOMPARE(rows, (QStringList{QStringLiteral("bagian"), QStringLiteral("sebelum"), QStringLiteral("sesudah")}));
    }
};

QTEST_MAIN(TestSaveWhole)
#include "tst_savewhole.moc"
