// The sales list window offscreen: the day's and month's sales with their total, the search,
// the popup's enabling, posting, unposting and deleting through the popup's commands, and the
// other lists on their own tables.

#include "tests/pos/salefixtures.h"

#include "pos/core/salesave.h"
#include "pos/core/saleslists.h"
#include "pos/ui/frmdaftarjual.h"

#include "shell/core/windowregistry.h"

#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QSqlRecord>
#include <QMenu>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace salefixtures;

namespace {

qint64 saveSale(TDMInventory &dm, const char *code, double quantity)
{
    Sale sale(dm);
    sale.add(QString::fromLatin1(code), quantity).pay(1000000);
    const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
    if (!r.ok())
        qFatal("sale not saved: %s", qPrintable(r.save.message));
    return r.save.id.toLongLong();
}

template <typename T>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no %s", name);
    return c;
}

// Selects the row of the list whose number is `number`.
void select(TfrmDaftarTransaksi &w, const QString &number)
{
    const int col = w.qryMaster->record().indexOf(QStringLiteral("nojual"));
    for (int r = 0; r < w.qryMaster->rowCount(); ++r)
        if (w.qryMaster->index(r, col).data().toString() == number)
            w.grd1->setCurrentIndex(w.qryMaster->index(r, col));
}

QString numberOf(qint64 id)
{
    return stored(QStringLiteral("SELECT nojual FROM G8_jual_1 WHERE idpenjualan = ?"), {id}).toString();
}

} // namespace

class TestFrmDaftarJual : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsPostsAndDeletes()
    {
        TestEnv env;
        setSwitches(env.dm(), {.directPosting = false});
        const Goods g = addGoods();
        const qint64 a = saveSale(env.dm(), "BRG101", 2);   // 10.000
        const qint64 b = saveSale(env.dm(), "BRG102", 1);   // 8.000
        const qint64 old = saveSale(env.dm(), "BRG101", 1);
        env.dm().exec(QStringLiteral("UPDATE G8_jual_1 SET tgljual = '2024-03-01' WHERE idpenjualan = ?"), {old});

        TfrmDaftarJual w;
        w.resize(1024, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.objectName(), QStringLiteral("frmDaftarJual"));
        QCOMPARE(w.PageControl1->tabText(0), QStringLiteral("Riwayat Penjualan"));
        QCOMPARE(w.PageControl1->tabText(1), QStringLiteral("Barang No Seri"));
        QVERIFY(!w.PageControl1->isTabEnabled(2));
        // Today's sales, the newest number first, and their total.
        QCOMPARE(w.qryMaster->rowCount(), 2);
        QCOMPARE(w.lblFooter->text(), QStringLiteral("Total Jual: 18.000,00  "));
        QCOMPARE(w.qryDetail->rowCount(), 1);
        QVERIFY(w.mmoDisplay.endsWith(QStringLiteral(" Rupiah")));

        // The month holds the older sale too.
        QTest::mouseClick(w.rb2, Qt::LeftButton);
        QCOMPARE(w.qryMaster->rowCount(), 3);
        QCOMPARE(w.lblFooter->text(), QStringLiteral("Total Jual: 23.000,00  "));

        // A search by number narrows the list and its total.
        w.edtCari->setFocus();
        QTest::keyClicks(w.edtCari, numberOf(b));
        QTest::keyClick(w.edtCari, Qt::Key_Return);
        QCOMPARE(w.qryMaster->rowCount(), 1);
        QCOMPARE(w.lblFooter->text(), QStringLiteral("Total Jual: 8.000,00  "));
        w.RefreshClick();
        QCOMPARE(w.qryMaster->rowCount(), 3);

        // The popup on an unposted row: post, not unpost.
        select(w, numberOf(a));
        w.pm1Popup();
        QVERIFY(w.Posting->isEnabled());
        QVERIFY(w.Hapus->isEnabled());
        QVERIFY(!w.unPosting->isEnabled());
        env.messages.answer(QStringLiteral("Ya"));
        w.Posting->trigger();
        QVERIFY(stored(QStringLiteral("SELECT posted FROM G8_jual_1 WHERE idpenjualan = ?"), {a}).toBool());
        QVERIFY(env.messages.texts().contains(saleslists::PostedText));
        QCOMPARE(stockOf(g.sabun), 998.0);

        // On the posted row: unpost, neither post nor delete.
        select(w, numberOf(a));
        w.pm1Popup();
        QVERIFY(!w.Posting->isEnabled());
        QVERIFY(!w.PostingSemua->isEnabled());
        QVERIFY(!w.Hapus->isEnabled());
        QVERIFY(w.unPosting->isEnabled());
        env.messages.answer(QStringLiteral("Ya"));
        w.unPosting->trigger();
        QVERIFY(!stored(QStringLiteral("SELECT posted FROM G8_jual_1 WHERE idpenjualan = ?"), {a}).toBool());
        QCOMPARE(stockOf(g.sabun), 1000.0);

        // "Posting Semua" posts the three of the month.
        select(w, numberOf(b));
        w.pm1Popup();
        env.messages.answer(QStringLiteral("Ya"));
        w.PostingSemua->trigger();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE posted = 1")), 3);
        QCOMPARE(stockOf(g.sabun), 997.0);

        // Unposted again, the sale is deleted after its question.
        select(w, numberOf(b));
        w.pm1Popup();
        env.messages.answer(QStringLiteral("Ya"));
        w.unPosting->trigger();
        select(w, numberOf(b));
        w.pm1Popup();
        env.messages.answer(QStringLiteral("Ya"));
        w.Hapus->trigger();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE idpenjualan = ?"), {b}), 0);
        QCOMPARE(w.qryMaster->rowCount(), 2);
        QCOMPARE(stockOf(g.sampo), 1000.0);
    }

    // A year of the period tree lists a row per month; its first row narrows the list.
    void periodTree()
    {
        TestEnv env;
        setSwitches(env.dm(), {.directPosting = false});
        addGoods();
        saveSale(env.dm(), "BRG101", 1);
        TfrmDaftarJual w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidgetItem *year = w.tv1->topLevelItem(w.tv1->topLevelItemCount() - 1);
        QVERIFY(year);
        w.tv1->setCurrentItem(year);
        QCOMPARE(w.qryTgl->rowCount(), 1);
        QCOMPARE(w.dtpTanggal1->date(), QDate(2024, 3, 5));
        QCOMPARE(w.qryMaster->rowCount(), 1);
    }

    // The other lists on their own tables; a cancelled sale's delete keeps the sale of its id.
    void otherLists()
    {
        TestEnv env;
        setSwitches(env.dm(), {.directPosting = false});
        addGoods();
        const qint64 sale = saveSale(env.dm(), "BRG101", 1);
        env.dm().exec(QStringLiteral("INSERT INTO G8_jual_b (idpenjualan, nojual, tgljual, jam, idpembeli, totaljual2, "
                                     "posted) VALUES (?, 'B-1', '2024-03-05', '09:00:00', 1, 5000, 0)"),
                      {sale});
        std::unique_ptr<QWidget> made(windows::create(QStringLiteral("TfrmDaftarJual_Batal")));
        auto *w = qobject_cast<TfrmDaftarTransaksi *>(made.get());
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->objectName(), QStringLiteral("frmDaftarJual_Batal"));
        QCOMPARE(w->qryMaster->rowCount(), 1);
        QVERIFY(!w->Edit->isVisible());
        select(*w, QStringLiteral("B-1"));
        w->pm1Popup();
        env.messages.answer(QStringLiteral("Ya"));
        w->Hapus->trigger();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE idpenjualan = ?"), {sale}), 1);
        for (const char *name : {"TfrmDaftarJual", "TfrmDaftarJual_Order", "TfrmDaftarJual_Retur2"})
            QVERIFY(windows::isRegistered(QString::fromLatin1(name)));
    }

    void initTestCase() { registerSalesLists(); }
};

QTEST_MAIN(TestFrmDaftarJual)
#include "tst_frmdaftarjual.moc"
