// The payment dialog offscreen: the member found by code becomes the sale's customer, the
// wallet pays whole thousands with the rest in cash, the save stores the sale with its
// wallet debit, a check refuses with its message and stores nothing, points move into the
// wallet after the question.

#include "tests/pos/salefixtures.h"

#include "pos/core/wallet.h"
#include "pos/ui/frmmember.h"

#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/frmcari.h"
#include "shell/ui/sadrimoedit.h"
#include "schema/schema.h"

#include <QApplication>
#include <QLabel>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace salefixtures;
using fixtures::child;

// QVariant can only carry a type declared to the metatype system. walletSale depends on this when
// it takes the save's result out of the recorded signal with value<salesave::Result>().
Q_DECLARE_METATYPE(salesave::Result)

namespace {

// One open payment dialog over a one-line sale, with its own environment, two payment means and
// one member who has points and a wallet. Each test builds its own Till, so nothing a test stores
// or selects reaches the next one.
struct Till {
    Till()
    {
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        goods = addGoods();
        // The table is emptied first so that the means list has exactly the two rows inserted
        // next. The row counts in opens() and deleteMeans() rest on that.
        dm.exec(QStringLiteral("DELETE FROM G6_kartubank"));
        // '01' is the means the dialog opens with and the one deleteMeans() removes. 'SLD', named
        // "saldo", is the one that paying from the wallet ends up on.
        dm.exec(QStringLiteral("INSERT INTO G6_kartubank (kdbank, bank) VALUES ('01', 'BCA DEBIT'), ('SLD', 'saldo')"));
        // The two point amounts, 1,000 in simpanan and 500 in poin_nota_rp, add up to the 1,500
        // that the dialog shows as the member's points. The id returned is kept for the wallet row
        // and the later checks.
        ani = int(dm.insert(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, status, simpanan, poin_nota_rp) "
                                           "VALUES ('M001', 'Ani', 0, 1000, 500)")));
        // 75,600 is deliberately not a whole thousand: a wallet payment can then be seen to take
        // 75,000 and leave 600.
        dm.exec(QStringLiteral("INSERT INTO G4_Dompet (id_pembeli, masuk, keluar, saldo) VALUES (?, 75600, 0, 75600)"), {ani});
        sale = std::make_unique<Sale>(dm);
        sale->add(QStringLiteral("BRG104"));
        dialog = std::make_unique<TfrmMember>(dm, cashier(), *sale->doc);
        dialog->show();
        dialog->activateWindow();
        // The keyboard and focus steps of the tests expect an active window. A timeout only logs a
        // warning, so the test goes on and the log tells why a later focus check may have failed.
        if (!QTest::qWaitForWindowActive(dialog.get()))
            qWarning("payment dialog not active");
    }
    TSadrimoCurrencyEdit *amount(const char *name) const { return child<TSadrimoCurrencyEdit>(dialog.get(), QLatin1String(name)); }
    void click(const char *name) const
    {
        QTest::mouseClick(child<QPushButton>(dialog.get(), QLatin1String(name)), Qt::LeftButton);
    }
    // Keys are sent one by one, so the dialog reacts as it does to a cashier's typing. Nothing
    // clears the field first: a second call types into whatever text is left there.
    void typeMember(const QString &code) const
    {
        QTest::keyClicks(child<TSadrimoEdit>(dialog.get(), QStringLiteral("edtCari")), code);
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // dialog goes before the sale whose document it works on, and both go before the environment
    // with the database.
    TestEnv env;
    Goods goods;
    int ani = 0;
    std::unique_ptr<Sale> sale;
    std::unique_ptr<TfrmMember> dialog;
};

} // namespace

class TestFrmMember : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QSignalSpy records arguments by their metatype, so the type has to be registered at run time
    // before the spy in walletSale is set on saleSaved.
    void initTestCase() { qRegisterMetaType<salesave::Result>(); }

    void opens()
    {
        Till t;
        QCOMPARE(t.dialog->windowTitle(), QStringLiteral("SISTEM PEMBAYARAN"));
        QCOMPARE(t.amount("cGrandTotal")->value(), rp(100000));
        // With no cash entered the whole total counts as non-cash: 100,000 - 0 = 100,000.
        QCOMPARE(t.amount("cNonTunai")->value(), rp(100000));
        QCOMPARE(t.amount("edtBayar1")->value(), rp(0));
        QCOMPARE(child<QTableWidget>(t.dialog.get(), QStringLiteral("grd1"))->rowCount(), 2);
        QVERIFY(child<QPushButton>(t.dialog.get(), QStringLiteral("btnSimpan"))->isEnabled());
        QCOMPARE(t.dialog->paymentMeans(), QStringLiteral("BCA DEBIT"));
        // The card number takes what the sale's column holds.
        QCOMPARE(child<TSadrimoEdit>(t.dialog.get(), QStringLiteral("edtNoKartu"))->maxLength(),
                 schema::textLength(QStringLiteral("G8_jual_1"), QStringLiteral("no_kartu")));
        QCOMPARE(child<QLabel>(t.dialog.get(), QStringLiteral("pnl2"))->text(), QStringLiteral("PELANGGAN UMUM"));
        // This button moves points into the wallet, as pointsToWallet() shows, so it stays off
        // while the sale belongs to the walk-in customer.
        QVERIFY(!child<QPushButton>(t.dialog.get(), QStringLiteral("dxButton1"))->isEnabled());
        // A search that finds no means leaves nothing to save with.
        QTest::keyClicks(child<TSadrimoEdit>(t.dialog.get(), QStringLiteral("edtCari2")), QStringLiteral("zzz"));
        QVERIFY(!child<QPushButton>(t.dialog.get(), QStringLiteral("btnSimpan"))->isEnabled());
    }

    // Checks both directions: a matching code sets customer, price level, wallet and points
    // together, and a text without a match takes the sale back to the walk-in customer.
    void memberByCode()
    {
        Till t;
        t.typeMember(QStringLiteral("M001"));
        QCOMPARE(child<QLabel>(t.dialog.get(), QStringLiteral("pnl2"))->text(), QStringLiteral("Ani"));
        QCOMPARE(t.sale->doc->header().idpembeli, t.ani);
        QCOMPARE(t.sale->doc->basket().priceLevel(), PriceLevel::Grosir);
        QCOMPARE(t.amount("cDompet")->value(), rp(75600));
        // 1,000 of simpanan plus 500 of poin_nota_rp.
        QCOMPARE(t.amount("cTotalPointRp")->value(), rp(1500));
        QVERIFY(child<QPushButton>(t.dialog.get(), QStringLiteral("dxButton1"))->isEnabled());
        t.typeMember(QStringLiteral("X"));
        // Id 1 is the walk-in customer. A failed search does not keep the member found before,
        // otherwise a sale could be booked to the wrong person.
        QCOMPARE(t.sale->doc->header().idpembeli, 1);
        QCOMPARE(child<QLabel>(t.dialog.get(), QStringLiteral("pnl2"))->text(), QStringLiteral("PELANGGAN UMUM"));
        QCOMPARE(t.sale->doc->basket().priceLevel(), PriceLevel::Umum);
    }

    void walletSale()
    {
        Till t;
        t.typeMember(QStringLiteral("M001"));
        t.click("btn2");
        QVERIFY(child<QRadioButton>(t.dialog.get(), QStringLiteral("rg4Dompet"))->isChecked());
        // The wallet's 75,600 is cut down to 75,000. The remaining 100,000 - 75,000 = 25,000 is
        // due in cash, and 600 stays in the wallet.
        QCOMPARE(t.amount("cNonTunai")->value(), rp(75000));
        QCOMPARE(t.amount("edtBayar1")->value(), rp(25000));
        QCOMPARE(t.amount("cDompetSaldoSisa")->value(), rp(600));
        QCOMPARE(t.dialog->paymentMeans(), QStringLiteral("saldo"));
        // 30,000 handed over for the 25,000 due in cash gives 5,000 change.
        t.amount("cUangByr")->setValue(rp(30000));
        QCOMPARE(t.amount("cUangSisa")->value(), rp(5000));

        // The spy has to exist before the click, because the signal is emitted while the click is
        // being handled.
        QSignalSpy saved(t.dialog.get(), &TfrmMember::saleSaved);
        t.click("btnSimpan");
        QCOMPARE(saved.size(), 1);
        const auto result = saved.first().first().value<salesave::Result>();
        QVERIFY(result.ok());
        QSqlQuery h = t.env.dm().exec(QStringLiteral("SELECT nonkas, uangbayar, alatbayar, idpembeli FROM G8_jual_1 WHERE nojual = ?"),
                                      {result.nojual});
        QVERIFY(h.next());
        QCOMPARE(money(h.value(0)), rp(75000));
        // uangbayar is the amount settled, 75,000 from the wallet plus 25,000 in cash. The 30,000
        // handed over does not enter it; its change is checked in the wallet history below.
        QCOMPARE(money(h.value(1)), rp(100000));
        QCOMPARE(h.value(2).toString(), QStringLiteral("saldo"));
        QCOMPARE(h.value(3).toInt(), t.ani);
        QCOMPARE(wallet::balance(t.env.dm(), t.ani), rp(600));
        QCOMPARE(stored(QStringLiteral("SELECT kembali_cash FROM G4_Dompet_History WHERE nota = ?"), {result.nojual}).toDouble(),
                 5000.0);
        // After a stored sale the save button is off. After a refused check it stays on, see
        // refusedCheckStoresNothing().
        QVERIFY(!child<QPushButton>(t.dialog.get(), QStringLiteral("btnSimpan"))->isEnabled());
        QCOMPARE(t.amount("cDompet")->value(), rp(600));
        QVERIFY(t.env.messages.shown.isEmpty());
    }

    void refusedCheckStoresNothing()
    {
        Till t;
        auto *cash = t.amount("edtBayar1");
        cash->setFocus();
        cash->setValue(rp(40000));
        QCOMPARE(t.amount("cNonTunai")->value(), rp(60000));
        // Splitting the payment moves money between cash and non-cash and leaves the sum alone:
        // 40,000 + 60,000 = 100,000.
        QCOMPARE(t.sale->doc->amounts().values().paid, rp(100000));
        QCOMPARE(t.sale->doc->amounts().values().nonCash, rp(60000));
        t.click("btnSimpan");
        // This test enters no cash handed over, so the 40,000 due in cash is not covered and the
        // save stops with this text.
        QCOMPARE(t.env.messages.texts(), QStringList{QStringLiteral("Bayar Cash\rlebih kecil dari Jumlah Cash")});
        QCOMPARE(t.env.messages.shown.first().caption, QStringLiteral("Error"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 0);
        QVERIFY(child<QPushButton>(t.dialog.get(), QStringLiteral("btnSimpan"))->isEnabled());
    }

    // The party search picks the member by its code.
    void memberFromSearch()
    {
        Till t;
        bool picked = false;
        // The click further down opens a modal search and does not return until it closes. The
        // timer is therefore set beforehand and fires inside the search's own event loop, where it
        // can pick a row and confirm.
        QTimer::singleShot(0, t.dialog.get(), [&] {
            auto *search = qobject_cast<TfrmCari *>(QApplication::activeModalWidget());
            // Without the search window the lambda leaves picked at false, and the check after the
            // click reports it.
            if (!search)
                return;
            QCOMPARE(search->SearchKind, QStringLiteral("Pembeli"));
            // The member's row is looked up by its code, so the test does not depend on how the
            // search sorts its rows.
            for (int row = 0; row < search->qryCari->rowCount(); ++row) {
                if (search->qryCari->record(row).value(QStringLiteral("kode")).toString() == QLatin1String("M001")) {
                    search->DBGrid1->setCurrentIndex(search->qryCari->index(row, 0));
                    picked = true;
                }
            }
            search->btnOkClick();
        });
        t.click("btnCariPelanggan");
        QVERIFY(picked);
        QCOMPARE(child<TSadrimoEdit>(t.dialog.get(), QStringLiteral("edtCari"))->text(), QStringLiteral("M001"));
        QCOMPARE(t.sale->doc->header().idpembeli, t.ani);
    }

    // "Hapus" of the means list asks first and deletes only on "Ya".
    void deleteMeans_data() { yesNoRows("yes", "Ya", "Tidak"); }
    void deleteMeans()
    {
        QFETCH(bool, yes);
        Till t;
        // The answer is queued before the call because the question is asked inside it. Answers
        // are button positions: 0 is "Ya", 1 is "Tidak".
        t.env.messages.answer(yes ? 0 : 1);
        t.dialog->H1Click();
        QCOMPARE(t.env.messages.texts(),
                 QStringList{QStringLiteral("dan yakin ingin menghapus data 01\r\npada tabel bank' ??\r\nTekan Ya Untuk Melanjutkan")});
        QCOMPARE(t.env.messages.shown.first().caption, QStringLiteral("Peringatan"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G6_kartubank WHERE kdbank = '01'")), yes ? 0 : 1);
        // The grid has to follow the table: one row left after "Ya", both still there after
        // "Tidak".
        QCOMPARE(child<QTableWidget>(t.dialog.get(), QStringLiteral("grd1"))->rowCount(), yes ? 1 : 2);
    }

    // The dialog fits the smaller till screen.
    void fitsTheScreen()
    {
        Till t;
        // The size hint is what the layout asks for, whatever size the window was given on the
        // test machine. On failure the measured size is printed.
        QVERIFY2(t.dialog->sizeHint().width() <= 1024 && t.dialog->sizeHint().height() <= 768,
                 qPrintable(QStringLiteral("%1 x %2").arg(t.dialog->sizeHint().width()).arg(t.dialog->sizeHint().height())));
    }

    void pointsToWallet_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Ya") << 0;
        QTest::newRow("Tidak") << 1;
    }
    void pointsToWallet()
    {
        QFETCH(int, answer);
        Till t;
        t.typeMember(QStringLiteral("M001"));
        t.env.messages.answer(answer);
        t.click("dxButton1");
        QCOMPARE(t.env.messages.texts(), QStringList{QStringLiteral("Yakin Ingin Memindahkan Saldo")});
        // "Ya" adds the 1,500 of points to the wallet, 75,600 + 1,500 = 77,100, and brings the
        // points to 0. "Tidak" leaves both amounts alone.
        QCOMPARE(wallet::balance(t.env.dm(), t.ani), answer == 0 ? rp(77100) : rp(75600));
        QCOMPARE(t.amount("cDompet")->value(), answer == 0 ? rp(77100) : rp(75600));
        QCOMPARE(t.amount("cTotalPointRp")->value(), answer == 0 ? rp(0) : rp(1500));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// after it, or the link fails.
QTEST_MAIN(TestFrmMember)
#include "tst_frmmember.moc"
