// The sale detail over the open basket and the gift notice after a sale.

#include "tests/pos/posfixtures.h"

#include "pos/core/saledetail.h"
#include "pos/core/salesdocument.h"
#include "pos/ui/frmdetailjual.h"
#include "pos/ui/frmhadiah.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/windowopeners.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using posfixtures::rp;

using posfixtures::addPromo;

namespace {
// Keeps the calls in the gift test short. The net figure is passed on as it stands, so a test
// chooses it to fall above or below the promo's minimum.
BasketLine lineOf(int supplier, qint64 net) { return posfixtures::promoLine(supplier, net); }
} // namespace

// The tests build their own TestEnv and SalesDocument, so no basket passes from one to the next.
// The order of the locals matters: the document works on env.dm() and the detail window on the
// document, and C++ destroys them in reverse, window first and environment last.
class TestFrmDetailJual : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void detailEditsTheBasket()
    {
        TestEnv env;
        posfixtures::addItems();
        SalesDocument doc(env.dm());
        doc.open(Session(), 2);
        doc.basket().enterCode(0, QStringLiteral("BRG001"));
        doc.basket().enterCode(1, QStringLiteral("BRG006"));
        // Built once both codes are in the basket, so the grid has two rows from the start.
        Tfrmdetailjual d(doc);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Detail Penjualan"));
        QCOMPARE(d.lblOperator->text(), QStringLiteral("Operator = Reseller,Pelayan Toko,Teknisi"));
        QCOMPARE(d.GridJual->model()->rowCount(), 2);
        QCOMPARE(d.GridJual->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("No Seri - Imei"));

        // The serial number typed here is the basket line's.
        d.GridJual->setFocus();
        // The third argument asks for the cell's editor as well as the move. Column 3 is the
        // serial number, as the header check above shows.
        d.GridJual->goTo(1, 3, true);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        // Stops the test when no editor took the focus; the key calls below need a real widget.
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("IMEI-0001"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Two rounds, so that work queued by Return, and work which that in turn queues, is done
        // before the basket is read.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(doc.basket().line(1).no_seri, QStringLiteral("IMEI-0001"));
        // The name is not typed into.
        d.GridJual->goTo(1, 1, true);
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));

        // "Hapus" takes the current line out of the basket.
        d.GridJual->goTo(0, 0);
        d.mniH1->trigger();
        QCOMPARE(doc.basket().rowCount(), 1);
        QCOMPARE(doc.basket().line(0).KdBarang, QStringLiteral("BRG006"));
        QCOMPARE(d.GridJual->model()->rowCount(), 1);

        QTest::mouseClick(d.btn2, Qt::LeftButton);
        QVERIFY(!d.isVisible());
    }

    void ellipsisOnlyOnTheCode_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("messages");
        QTest::newRow("code") << 0 << 1;
        QTest::newRow("quantity") << 2 << 0;
        QTest::newRow("gift") << 11 << 0;
    }
    void ellipsisOnlyOnTheCode()
    {
        QFETCH(int, column);
        QFETCH(int, messages);
        TestEnv env;
        posfixtures::addItems();
        SalesDocument doc(env.dm());
        doc.open(Session(), 1);
        doc.basket().enterCode(0, QStringLiteral("BRG006"));
        // A copy, not a reference, so it still holds the old serial number and price after the
        // handler has run.
        const BasketLine before = doc.basket().line(0);
        Tfrmdetailjual d(doc);
        // The handler takes no argument; the current cell is what sets the three cases apart.
        d.GridJual->setCurrentIndex(d.GridJual->model()->index(0, column));
        d.GridJualEditButtonClick();
        QCOMPARE(int(env.messages.shown.size()), messages);
        if (messages)
            QCOMPARE(env.messages.texts().first(), openers::notAvailableText(QStringLiteral("Cari Barang No-Seri")));
        QCOMPARE(doc.basket().line(0).no_seri, before.no_seri);
        QCOMPARE(doc.basket().line(0).HSatuan, before.HSatuan);
    }

    void giftNotice_data()
    {
        QTest::addColumn<QList<qint64>>("lines");
        // In the first two cases the second supplier has a promo with a minimum of 0 but no line
        // in the basket. "Kaos" must stay out of the notice even then.
        QTest::addColumn<qint64>("secondMinimum");
        QTest::addColumn<QStringList>("gifts");
        QTest::newRow("60,000 reaches 50,000") << QList<qint64>{60000, 0} << qint64(0) << QStringList{QStringLiteral("Payung")};
        QTest::newRow("40,000 does not") << QList<qint64>{40000, 0} << qint64(0) << QStringList{};
        QTest::newRow("two suppliers reach theirs") << QList<qint64>{60000, 30000} << qint64(20000)
                                                    << QStringList{QStringLiteral("Payung"), QStringLiteral("Kaos")};
    }
    void giftNotice()
    {
        QFETCH(QList<qint64>, lines);
        QFETCH(qint64, secondMinimum);
        QFETCH(QStringList, gifts);
        TestEnv env;
        const int first = fixtures::addSupplier(QStringLiteral("PT Sumber Rejeki"));
        const int second = fixtures::addSupplier(QStringLiteral("CV Maju"), QStringLiteral("S2"));
        addPromo(env.dm(), first, QStringLiteral("Promo Rejeki"), 50000, QStringLiteral("Payung"));
        addPromo(env.dm(), second, QStringLiteral("Promo Maju"), secondMinimum, QStringLiteral("Kaos"));
        SalesDocument doc(env.dm());
        doc.open(Session(), 0);
        doc.basket().appendLine(lineOf(first, lines.at(0)));
        if (lines.at(1) > 0)
            doc.basket().appendLine(lineOf(second, lines.at(1)));

        // A QPointer turns null once the window is destroyed, which is what the last check waits
        // for.
        QPointer<TfrmHadiah> notice = TfrmHadiah::showFor(doc, nullptr);
        // No gift means showFor gives back null, so the test ends here, before anything below uses
        // the pointer.
        if (gifts.isEmpty()) {
            QVERIFY(!notice);
            return;
        }
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->windowTitle(), QStringLiteral("Hadiah"));
        QCOMPARE(notice->lbl1->text(), QStringLiteral("Selamat Anda Dapat Hadiah"));
        QCOMPARE(notice->lbl2->text(), QStringLiteral("Dari Supplier"));
        // Column 1 holds the gift. The comparison is by order too: the first supplier's gift comes
        // before the second's.
        QStringList shown;
        for (int r = 0; r < notice->qryHadiah->rowCount(); ++r)
            shown << notice->qryHadiah->item(r, 1)->text();
        QCOMPARE(shown, gifts);
        QCOMPARE(notice->qryHadiah->horizontalHeaderItem(0)->text(), QStringLiteral("Supplier"));
        // The next sale does not change the notice.
        doc.startNew(1);
        QCOMPARE(notice->qryHadiah->rowCount(), gifts.size());
        // Enter closes it, and it frees itself.
        QTest::keyClick(notice, Qt::Key_Return);
        // Keeps the event loop running until the pointer is null, as the deletion may come after
        // the key has been handled.
        QTRY_VERIFY(!notice);
    }
};

QTEST_MAIN(TestFrmDetailJual)
#include "tst_frmdetailjual.moc"
