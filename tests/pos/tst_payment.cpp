// Taking the payment: the paid-field rules and checks of the cashier, the split of the
// payment dialog between cash, another means and the member wallet with the checks of its
// save, the payment means list, and the member wallet (points moved in, a sale paid from it).

#include "tests/pos/salefixtures.h"

#include "pos/core/payment.h"
#include "pos/core/wallet.h"

#include <QSqlQuery>
#include <QTest>

using namespace salefixtures;
using payment::Split;

// Tests the money rules of taking a payment against fixed rupiah amounts, from the plain
// paid-field functions through the cash and non-cash split to the database-backed means list and
// member wallet. The rule tests take their figures from data rows, where an empty message means
// that no refusal is expected. The database tests build their own environment, put in the rows
// they need and read the tables back, so no test relies on another's data. The wallet-changing
// tests run once per backend row. SaleType is registered as a metatype because the data columns
// carry it through QFETCH.
Q_DECLARE_METATYPE(SaleType)

namespace {

// The carriage return is part of the expected text, since the refusals are compared as whole
// strings. The same wording is expected from the check on leaving the field and from the check at
// save.
const QString TunaiShort = QStringLiteral("Jenis penjualan adalah Tunai\rJumlah uang pembayaran lebih kecil dari Total Harga");
const QString KreditOver = QStringLiteral("Jenis penjualan adalah Kredit\rJumlah uang pembayaran lebih besar dari Total Harga");

// Inserts a member with status 1 and returns the new row's id, which the wallet calls take. Points
// are held twice, as a count and as a rupiah value. Only the rupiah values and the savings add up
// to money: savings 1500, note points 300 and item points 200 make 2000, whatever the counts are.
int addMember(TDMInventory &dm, const QString &code, const QString &name, qint64 savings, int notePoints, qint64 notePointsRp,
              int itemPoints, qint64 itemPointsRp)
{
    return int(dm.insert(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, status, simpanan, poin_nota, poin_nota_rp, "
                                        "poin_barang, poin_brg_rp) VALUES (?, ?, 1, ?, ?, ?, ?, ?)"),
                         {code, name, double(savings), notePoints, double(notePointsRp), itemPoints, double(itemPointsRp)}));
}

} // namespace

class TestPayment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paidOnEnter_data()
    {
        QTest::addColumn<SaleType>("type");
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<qint64>("expected");
        // A cash sale with nothing paid yet is offered its whole total of 12400, while an amount
        // already typed is kept. A credit sale stays at 0, because paying nothing now is normal
        // there.
        QTest::newRow("cash, nothing paid") << SaleType::Tunai << qint64(0) << qint64(12400);
        QTest::newRow("cash, paid typed") << SaleType::Tunai << qint64(20000) << qint64(20000);
        QTest::newRow("credit, nothing paid") << SaleType::Kredit << qint64(0) << qint64(0);
    }
    void paidOnEnter()
    {
        QFETCH(SaleType, type);
        QFETCH(qint64, paid);
        QFETCH(qint64, expected);
        QCOMPARE(payment::paidOnEnter(type, rp(paid), rp(12400)), rp(expected));
    }

    // The rows sit on both sides of the limit for a total of 100000. Cash must reach the total, so
    // 99999 is refused and 100000 passes. Credit must stay below it, so 100000 is already refused
    // and 99999 passes. Consignment has no such limit here: twice the total goes through.
    void paidOnLeave_data()
    {
        QTest::addColumn<SaleType>("type");
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<QString>("message");
        QTest::newRow("cash enough") << SaleType::Tunai << qint64(100000) << QString();
        QTest::newRow("cash short") << SaleType::Tunai << qint64(99999) << TunaiShort;
        QTest::newRow("credit the whole") << SaleType::Kredit << qint64(100000) << KreditOver;
        QTest::newRow("credit one less") << SaleType::Kredit << qint64(99999) << QString();
        QTest::newRow("consignment") << SaleType::Konsinyasi << qint64(200000) << QString();
    }
    void paidOnLeave()
    {
        QFETCH(SaleType, type);
        QFETCH(qint64, paid);
        QFETCH(QString, message);
        const std::optional<payment::Refusal> r = payment::checkPaidOnLeave(type, rp(paid), rp(100000));
        // Compares presence first, so a missing refusal and an unexpected one both fail here,
        // before the optional is read.
        QCOMPARE(r.has_value(), !message.isEmpty());
        if (r) {
            QCOMPARE(r->text, message);
            QCOMPARE(r->caption, QStringLiteral("Peringatan"));
            QCOMPARE(r->field, QStringLiteral("edtBayar"));
        }
        // A credit sale paid one rupiah less owes 1.
        if (type == SaleType::Kredit && !r)
            QCOMPARE(payment::changeAtSave(rp(paid), rp(100000)), rp(1));
    }

    // The savings offered are what lifts the total to the next thousand: 12350 needs 650 and 12999
    // needs 1. A total already on a thousand goes a full step up, so 12000 gives 1000 and not 0.
    void rounding_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("toThousand");
        QTest::newRow("12350") << qint64(12350) << qint64(650);
        QTest::newRow("a whole thousand") << qint64(12000) << qint64(1000);
        QTest::newRow("12999") << qint64(12999) << qint64(1);
    }
    void rounding()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, toThousand);
        QCOMPARE(payment::savingsToNextThousand(rp(total)), rp(toThousand));
        QCOMPARE(payment::changeAtSave(rp(total), rp(total)), rp(0));
        // Overpaying by 500 gives 500, and the credit case in paidOnLeave, one rupiah underpaid,
        // gives 1. The result is positive in both directions, so the caller has to know from the
        // sale type whether it is change or debt.
        QCOMPARE(payment::changeAtSave(rp(total + 500), rp(total)), rp(500));
    }

    // Whichever of cash and non-cash was typed in last, the other follows.
    void split()
    {
        Split s;
        // A fresh split puts the whole total on the non-cash side.
        s.start(rp(100000));
        QCOMPARE(s.cash(), rp(0));
        QCOMPARE(s.nonCash(), rp(100000));
        // The side being typed in is announced before its amount is set. That decides which amount
        // is kept and which becomes the remainder: 100000 less 40000 cash leaves 60000 non-cash.
        s.enterCash();
        s.setCash(rp(40000));
        QCOMPARE(s.nonCash(), rp(60000));
        // Change is counted against the cash share, not the sale total: 50000 handed over less
        // 40000 gives 10000.
        s.setHandedOver(rp(50000));
        QCOMPARE(s.handedChange(), rp(10000));
        // Extra savings come out of the change, 10000 less 500, and are added to the total with
        // savings. They do not count as payment for the sale, so paid() below is still 100000.
        s.setExtraSavings(rp(500));
        QCOMPARE(s.handedChange(), rp(9500));
        QCOMPARE(s.totalWithSavings(), rp(100500));
        s.enterNonCash();
        s.setNonCash(rp(70000));
        QCOMPARE(s.cash(), rp(30000));
        QCOMPARE(s.paid(), rp(100000));
        // Choosing another means drops the typed division and puts the whole total back on
        // non-cash.
        s.choose(Split::Source::OtherMeans);
        QCOMPARE(s.cash(), rp(0));
        QCOMPARE(s.nonCash(), rp(100000));
    }

    // The wallet pays in whole thousands and never more than the total of 100000. A balance of
    // 75600 pays 75000, keeps 600 and leaves 25000 for cash. A balance of 900 holds no full
    // thousand, so nothing is taken, the whole sum falls to cash and the source does not become
    // the wallet.
    void walletPayment_data()
    {
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<qint64>("nonCash");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<bool>("wallet");
        QTest::newRow("75600 of 100000") << qint64(75600) << qint64(75000) << qint64(600) << true;
        QTest::newRow("more than the total") << qint64(150000) << qint64(100000) << qint64(50000) << true;
        QTest::newRow("below a thousand") << qint64(900) << qint64(0) << qint64(900) << false;
    }
    void walletPayment()
    {
        QFETCH(qint64, balance);
        QFETCH(qint64, nonCash);
        QFETCH(qint64, left);
        QFETCH(bool, wallet);
        Split s;
        s.start(rp(100000));
        s.payFromWallet(rp(balance));
        QCOMPARE(s.nonCash(), rp(nonCash));
        QCOMPARE(s.cash(), rp(100000 - nonCash));
        QCOMPARE(s.walletLeft(), rp(left));
        QCOMPARE(s.source() == Split::Source::Wallet, wallet);
    }

    void saveChecks_data()
    {
        QTest::addColumn<SaleType>("type");
        QTest::addColumn<qint64>("cash");
        QTest::addColumn<qint64>("handedOver");
        QTest::addColumn<bool>("wallet");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("cash handed over short") << SaleType::Tunai << qint64(30000) << qint64(20000) << false << qint64(0)
                                                << "Bayar Cash\rlebih kecil dari Jumlah Cash" << "cUangByr";
        // With no cash the wallet has to carry the full 100000, so a balance of 99000 falls short.
        // The "wallet fine" row shows that a balance equal to the amount is enough.
        QTest::newRow("wallet short") << SaleType::Tunai << qint64(0) << qint64(0) << true << qint64(99000)
                                      << "Non Cash\rlebih besar dari Saldo Dompet" << "rg4";
        QTest::newRow("credit paid whole in cash") << SaleType::Kredit << qint64(100000) << qint64(100000) << false
                                                   << qint64(0) << KreditOver << "edtBayar1";
        // Here 70000 is non-cash against a balance of 0 and still passes: the balance counts only
        // when the wallet is the source.
        QTest::newRow("cash fine") << SaleType::Tunai << qint64(30000) << qint64(50000) << false << qint64(0) << QString()
                                   << QString();
        QTest::newRow("wallet fine") << SaleType::Tunai << qint64(0) << qint64(0) << true << qint64(100000) << QString()
                                     << QString();
    }
    void saveChecks()
    {
        QFETCH(SaleType, type);
        QFETCH(qint64, cash);
        QFETCH(qint64, handedOver);
        QFETCH(bool, wallet);
        QFETCH(qint64, balance);
        QFETCH(QString, message);
        QFETCH(QString, field);
        Split s;
        s.start(rp(100000));
        // The source is chosen before the cash is typed, since choosing one can reset the amounts,
        // as split() shows for other means.
        if (wallet)
            s.choose(Split::Source::Wallet);
        s.enterCash();
        s.setCash(rp(cash));
        s.setHandedOver(rp(handedOver));
        const std::optional<payment::Refusal> r = s.checkSave(type, rp(100000), rp(balance));
        QCOMPARE(r.has_value(), !message.isEmpty());
        // Accepted rows end here, as there is no refusal to read.
        if (!r)
            return;
        QCOMPARE(r->text, message);
        QCOMPARE(r->caption, QStringLiteral("Error"));
        QCOMPARE(r->field, field);
        // A refused wallet payment turns back to another payment means.
        QCOMPARE(s.source(), Split::Source::OtherMeans);
    }

    // The cash sale's own check: the means pays less than the grand total.
    void cashSaleShort()
    {
        Split s;
        // The split is started with 90000 while the save is checked against 100000. Its two sides
        // agree with each other, so only the comparison with the grand total can refuse it.
        s.start(rp(90000));
        const std::optional<payment::Refusal> r = s.checkSave(SaleType::Tunai, rp(100000), rp(0));
        QVERIFY(r);
        QCOMPARE(r->text, TunaiShort);
        QCOMPARE(r->icon, MsgIcon::Error);
    }

    void paymentMeans()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        // Clears the table first so that the expected lists hold exactly the four rows below. They
        // go in out of code order to make the sorting visible.
        dm.exec(QStringLiteral("DELETE FROM G6_kartubank"));
        for (const auto &[code, name] : {std::pair{"02", "BANK MANDIRI"}, std::pair{"01", "BCA DEBIT"},
                                         std::pair{"SLD", "saldo"}, std::pair{"03", "Kartu 100%"}})
            dm.exec(QStringLiteral("INSERT INTO G6_kartubank (kdbank, bank) VALUES (?, ?)"),
                    {QString::fromLatin1(code), QString::fromLatin1(name)});
        // Joins the codes found into one string, so a single comparison checks both the hits and
        // their order.
        const auto codes = [&](const QString &search) {
            QStringList out;
            for (const payment::Means &m : payment::findMeans(dm, search))
                out << m.kdbank;
            return out.join(QLatin1Char(','));
        };
        QCOMPARE(codes(QString()), QStringLiteral("01,02,03,SLD"));
        // A search of blanks counts as no search and lists everything.
        QCOMPARE(codes(QStringLiteral("  ")), QStringLiteral("01,02,03,SLD"));
        // The search ignores case and looks in the name as well as the code: "bank" finds BANK
        // MANDIRI, and "01" below finds a code.
        QCOMPARE(codes(QStringLiteral("bank")), QStringLiteral("02"));
        QCOMPARE(codes(QStringLiteral("01")), QStringLiteral("01"));
        QCOMPARE(codes(QStringLiteral("saldo")), QStringLiteral("SLD"));
        // Typed wildcards are letters.
        QCOMPARE(codes(QStringLiteral("0%")), QStringLiteral("03"));
        QCOMPARE(codes(QStringLiteral("x")), QString());
    }

    void findMember()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const int ani = addMember(dm, QStringLiteral("M001"), QStringLiteral("Ani"), 1500, 3, 300, 2, 200);
        dm.exec(QStringLiteral("INSERT INTO G4_Dompet (id_pembeli, masuk, keluar, saldo) VALUES (?, 10000, 2500, 7500)"), {ani});
        const wallet::Member m = wallet::findByCode(dm, QStringLiteral("M001"));
        QVERIFY(m.found);
        QCOMPARE(m.idpembeli, ani);
        QCOMPARE(m.nama, QStringLiteral("Ani"));
        // Savings 1500, note points 300 and item points 200. The wallet balance of 7500 is kept
        // apart and is not part of this sum.
        QCOMPARE(m.pointsTotalRp(), rp(2000));
        QCOMPARE(m.saldo, rp(7500));
        QVERIFY(m.canMovePoints());
        const wallet::Member none = wallet::findByCode(dm, QStringLiteral("M999"));
        QVERIFY(!none.found);
        // An unknown code still yields a usable member, the general customer with id 1. Callers
        // must therefore test found and not the id to tell whether the code exists.
        QCOMPARE(none.idpembeli, 1);
        QCOMPARE(none.nama, QStringLiteral("PELANGGAN UMUM"));
        QVERIFY(!none.canMovePoints());
    }

    // The first move makes the wallet, a second adds to it; each writes its movement and
    // empties the member's points and savings, in one transaction.
    void pointsToWallet_data() { BackendFixture::addBackendColumn(); }
    void pointsToWallet()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto sessionFixture = std::make_unique<BackendFixture>(mariadb);
        TestEnv *session = &sessionFixture->env();
        TestEnv &env = *session;
        TDMInventory &dm = env.dm();
        const int ani = addMember(dm, QStringLiteral("M001"), QStringLiteral("Ani"), 1500, 3, 300, 2, 200);
        QVERIFY(wallet::movePointsToWallet(dm, cashier(), ani).ok());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G4_Dompet")), 1);
        QCOMPARE(wallet::balance(dm, ani), rp(2000));
        // The date comes from the environment's clock, not the system date, which is what lets the
        // second move below be dated later.
        QCOMPARE(stored(QStringLiteral("SELECT tgl_masuk FROM G4_Dompet")).toDate(), QDate(2024, 3, 5));
        QCOMPARE(money(stored(QStringLiteral("SELECT simpanan FROM G4_pembeli_1 WHERE idpembeli = ?"), {ani})), rp(0));
        QCOMPARE(stored(QStringLiteral("SELECT poin_nota FROM G4_pembeli_1 WHERE idpembeli = ?"), {ani}).toInt(), 0);

        // Gives the member 100 savings and 50 in item points, 150 in all. Note points are left
        // alone, so they add to the wallet again only if the first move failed to empty them.
        dm.exec(QStringLiteral("UPDATE G4_pembeli_1 SET simpanan = 100, poin_barang = 1, poin_brg_rp = 50 WHERE idpembeli = ?"),
                {ani});
        env.clock.set(QDateTime(QDate(2024, 3, 9), QTime(8, 0)));
        QVERIFY(wallet::movePointsToWallet(dm, cashier(), ani).ok());
        QSqlQuery w = dm.exec(QStringLiteral("SELECT masuk, keluar, saldo, simpanan, poin_nota_rp, poin_barang_rp, poin_nota, "
                                             "poin_barang, tgl_masuk FROM G4_Dompet"));
        QVERIFY(w.next());
        // Totals over both moves: 2000 + 150 in, savings 1500 + 100, item points 200 + 50. Note
        // points stay at 300 because the second move brought none.
        QCOMPARE(money(w.value(0)), rp(2150));
        QCOMPARE(money(w.value(1)), rp(0));
        QCOMPARE(money(w.value(2)), rp(2150));
        QCOMPARE(money(w.value(3)), rp(1600));
        QCOMPARE(money(w.value(4)), rp(300));
        QCOMPARE(money(w.value(5)), rp(250));
        QCOMPARE(w.value(6).toInt(), 3);
        QCOMPARE(w.value(7).toInt(), 3);
        // The wallet keeps the date of its first move; only the history row carries the later one.
        QCOMPARE(w.value(8).toDate(), QDate(2024, 3, 5));
        QVERIFY(!w.next());
        QSqlQuery h = dm.exec(QStringLiteral("SELECT masuk, saldo, tgl_masuk FROM G4_Dompet_History ORDER BY tgl_masuk"));
        QVERIFY(h.next());
        QCOMPARE(money(h.value(0)), rp(2000));
        QVERIFY(h.next());
        // The balance in a history row is that movement's own amount, 150, and not the running
        // balance of 2150.
        QCOMPARE(money(h.value(1)), rp(150));
        QCOMPARE(h.value(2).toDate(), QDate(2024, 3, 9));
        QVERIFY(!h.next());

        // Nothing left to move.
        const SaveResult empty = wallet::movePointsToWallet(dm, cashier(), ani);
        QVERIFY(empty.refused());
        QCOMPARE(empty.message, QStringLiteral("Tidak Ada Saldo\rTidak Bisa DiMutasi"));
        // A refused move writes no history row, so the two earlier ones remain.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G4_Dompet_History")), 2);
    }

    // A debit only where the balance covers it; only inside the sale's transaction.
    void debit_data() { BackendFixture::addBackendColumn(); }
    void debit()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto envFixture = std::make_unique<BackendFixture>(mariadb);
        TestEnv *env = &envFixture->env();
        TDMInventory &dm = env->dm();
        const int ani = addMember(dm, QStringLiteral("M001"), QStringLiteral("Ani"), 0, 0, 0, 0, 0);
        dm.exec(QStringLiteral("INSERT INTO G4_Dompet (id_pembeli, masuk, keluar, saldo) VALUES (?, 10000, 0, 10000)"), {ani});
        // Declared outside the transaction because the lambda hands the debit's result back
        // through it.
        SaveResult r;
        // One rupiah more than the balance is refused and changes nothing. The next call takes
        // exactly the balance, which is allowed and leaves 0.
        dm.transaction([&] { r = wallet::debit(dm, {ani, QStringLiteral("7000001.24"), rp(10001), rp(0), rp(0), rp(0)}); });
        QVERIFY(r.refused());
        QCOMPARE(wallet::balance(dm, ani), rp(10000));
        dm.transaction([&] { r = wallet::debit(dm, {ani, QStringLiteral("7000001.24"), rp(10000), rp(0), rp(0), rp(0)}); });
        QVERIFY(r.ok());
        QCOMPARE(wallet::balance(dm, ani), rp(0));
        QCOMPARE(money(stored(QStringLiteral("SELECT keluar FROM G4_Dompet"))), rp(10000));
        // Two attempts but one history row: the refused debit left none.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G4_Dompet_History")), 1);
    }
};

QTEST_MAIN(TestPayment)
#include "tst_payment.moc"
