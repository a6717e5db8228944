// The online monitoring window and the portal windows it hosts, offscreen: its pages and their
// guests (each made once, owned by its page), the two main-menu openers, the stores' turnover
// report against the private test server (periods, drill-down, sorting, shift reports, today,
// the own store's colour, an unreachable portal, a server that stops and comes back), and the
// turnover and profit pivots.

#include "app/registerall.h"
#include "reports/ui/frmgridomsetpivot.h"
#include "reports/ui/frmlapgridjualnota.h"
#include "shell/ui/recordnavigator.h"
#include "reports/ui/frmmastergrosir.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/windowopeners.h"
#include "tests/masters/onlinefixtures.h"
#include "tests/reports/portalrows.h"
#include "tests/support/serverproxy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QHeaderView>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString RemoteName = QStringLiteral("inv_portal_windows");
const QString RemoteConnection = QStringLiteral("portal-windows-remote");

QStringList visiblePages(const QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            out << tabs->widget(i)->objectName();
    return out;
}

QStringList rowText(const QTableWidget *grid, int row)
{
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        out << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return out;
}

QTreeWidgetItem *node(QTreeWidget *tree, const QString &year, const QString &month = QString())
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *y = tree->topLevelItem(i);
        if (y->text(0) != year)
            continue;
        if (month.isEmpty())
            return y;
        for (int m = 0; m < y->childCount(); ++m)
            if (y->child(m)->text(0) == month)
                return y->child(m);
    }
    return nullptr;
}

} // namespace

class TestFrmMasterGrosir : public onlinefixtures::OnlineTest {
    Q_OBJECT

public:
    TestFrmMasterGrosir() : OnlineTest(RemoteName, RemoteConnection) {}

private Q_SLOTS:
    void initTestCase() { registerAllWindows(); }
    void init()
    {
        if (startOnline())
            portalrows::fill(remote);
        env->clock.set(QDateTime(QDate(2025, 2, 1), QTime(9, 0)));
    }
    void cleanup() { stopOnline(); }
    void cleanupTestCase() { dropOnline(); }

    // Each page places its guest once; the sales list comes by date; every opening starts on
    // the front page.
    void pagesPlaceTheirGuestsOnce()
    {
        TfrmMasterGrosir w;
        w.show();
        QCOMPARE(w.PageControl1->currentWidget(), w.ts5);
        QCOMPARE(visiblePages(w.PageControl1),
                 (QStringList{"ts5", "ts1", "ts9", "ts10", "ts11", "ts12"}));
        QCOMPARE(w.PageControl1->tabText(w.PageControl1->indexOf(w.ts9)), QStringLiteral("Omset Penjualan"));
        const struct {
            QWidget *page, *panel;
            const char *guest;
        } pages[] = {{w.ts1, w.pnl1, "frmGroupingStokGrosir"},
                     {w.ts9, w.pnl9, "frmLapGridJualNota"},
                     {w.ts10, w.pnl10, "frmGridOmsetPivot"},
                     {w.ts11, w.pnl11, "frmGridLabaPivot"},
                     {w.ts12, w.pnl12, "frmDaftarJual"}};
        for (const auto &p : pages) {
            QVERIFY(!w.guest(p.panel));
            w.PageControl1->setCurrentWidget(p.page);
            QWidget *guest = w.guest(p.panel);
            QVERIFY2(guest, p.guest);
            QCOMPARE(guest->objectName(), QString::fromLatin1(p.guest));
            QVERIFY(guest->isVisible());
            w.PageControl1->setCurrentWidget(w.ts5);
            w.PageControl1->setCurrentWidget(p.page);
            QCOMPARE(w.guest(p.panel), guest);
            QCOMPARE(p.panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        }
        QCOMPARE(w.guest(w.pnl12)->property("ListMode").toString(), QStringLiteral("Tanggal"));
        QVERIFY(env->messages.shown.isEmpty());
        w.close();
        w.show();
        QCOMPARE(w.PageControl1->currentWidget(), w.ts5);
    }

    // A guest belongs to its page: freeing the window frees its guests and no other window of
    // the same class.
    void guestsBelongToTheirPage()
    {
        std::unique_ptr<QWidget> other(windows::create(QStringLiteral("TfrmLapGridJualNota")));
        QPointer<QWidget> guest;
        {
            TfrmMasterGrosir w;
            w.show();
            w.PageControl1->setCurrentWidget(w.ts9);
            guest = w.guest(w.pnl9);
            QVERIFY(guest);
            QVERIFY(guest != other.get());
        }
        QVERIFY(!guest);
        QVERIFY(other);
        QCOMPARE(other->objectName(), QStringLiteral("frmLapGridJualNota"));
    }

    // The monitoring item hides "Master Barang"; the transfer item shows it again.
    void mainMenuOpeners()
    {
        QList<QStringList> shown;
        QList<QWidget *> windowsShown;
        openers::setModalRunner([&](QWidget *window) {
            auto *host = qobject_cast<TfrmMasterGrosir *>(window);
            windowsShown << window;
            shown << (host ? visiblePages(host->PageControl1) : QStringList{QString::fromLatin1(window->metaObject()->className())});
            return 0;
        });
        const auto restore = qScopeGuard([] { openers::setModalRunner({}); });
        TfrmInventory main;
        main.runMenuItem(QStringLiteral("mniuangkasir"));
        main.runMenuItem(QStringLiteral("TransMasterOnline"));
        QVERIFY2(env->messages.shown.isEmpty(), qPrintable(env->messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0), (QStringList{"ts5", "ts9", "ts10", "ts11", "ts12"}));
        QCOMPARE(shown.at(1), (QStringList{"ts5", "ts1", "ts9", "ts10", "ts11", "ts12"}));
        QCOMPARE(windowsShown.at(0)->objectName(), QStringLiteral("frmMasterGrosir"));
    }

    void turnoverReportOfTheStores()
    {
        REQUIRE_MARIADB();
        env->setSetting(QStringLiteral("Setting"), QStringLiteral("myon"), QStringLiteral("2"));
        TfrmLapGridJualNota w;
        w.show();
        // The tree reaches the clock's year, each year with its months.
        QTreeWidget *tree = w.tv1;
        QCOMPARE(tree->topLevelItem(tree->topLevelItemCount() - 1)->text(0), QStringLiteral("2025"));
        QCOMPARE(node(tree, QStringLiteral("2025"))->childCount(), 12);
        QVERIFY(node(tree, QStringLiteral("2025"), QStringLiteral("Nopember")));
        QCOMPARE(w.MDBGrid1->rowCount(), 0);
        // Nothing chosen yet: a double click or a title click does nothing.
        w.MDBGrid1DblClick();
        w.MDBGrid6TitleClick(1);
        QCOMPARE(w.MDBGrid6->rowCount(), 0);

        tree->setCurrentItem(node(tree, QStringLiteral("2025")));
        QCOMPARE(w.MDBGrid1->rowCount(), 3);
        QCOMPARE(rowText(w.MDBGrid1, 0), (QStringList{"Toko Barat", "4.200", "320", "11"}));
        QCOMPARE(rowText(w.MDBGrid1, 2), (QStringList{"Toko Utara", "0", "0", "0"}));
        QCOMPARE(w.MDBGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("Omset Per Periode\nTotal Penjualan"));
        // The own store's row in blue on its light colour, the others in black, all bold.
        QCOMPARE(w.MDBGrid1->item(1, 0)->foreground().color(), QColor(Qt::blue));
        QCOMPARE(w.MDBGrid1->item(1, 3)->background().color(), QColor(231, 248, 245));
        QCOMPARE(w.MDBGrid1->item(0, 0)->foreground().color(), QColor(Qt::black));
        QVERIFY(w.MDBGrid1->item(0, 1)->font().bold());
        // The first store per month; the year's shift reports whatever month row is current.
        QCOMPARE(w.currentStore(), 1);
        QCOMPARE(w.MDBGrid6->horizontalHeaderItem(0)->text(), QStringLiteral("Bulan"));
        QCOMPARE(w.MDBGrid6->rowCount(), 3);
        QCOMPARE(rowText(w.MDBGrid6, 1), (QStringList{"Februari", "2.500", "150", "6"}));
        QCOMPARE(w.MDBGrid3->rowCount(), 3);
        w.MDBGrid6->setCurrentCell(2, 0);
        QCOMPARE(w.MDBGrid3->rowCount(), 3);
        QCOMPARE(rowText(w.MDBGrid3, 0).mid(0, 3), (QStringList{"15-03-2025", "CICI", "700"}));

        // A title sorts descending, the next click on it ascending.
        w.MDBGrid6TitleClick(1);
        QCOMPARE(w.MDBGrid6->item(0, 0)->text(), QStringLiteral("Februari"));
        QCOMPARE(w.MDBGrid6->horizontalHeaderItem(1)->foreground().color(), QColor(Qt::blue));
        w.MDBGrid6TitleClick(1);
        QCOMPARE(w.MDBGrid6->item(0, 0)->text(), QStringLiteral("Maret"));
        w.MDBGrid6TitleClick(3);
        QCOMPARE(w.MDBGrid6->item(0, 0)->text(), QStringLiteral("Februari"));
        QVERIFY(w.MDBGrid6->horizontalHeaderItem(1)->foreground().color() != QColor(Qt::blue));

        // The drill-down's navigator moves its current row; the shift reports follow.
        const auto press = [&w](const char *button) {
            w.dbnvgr1->findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
            return w.MDBGrid6->currentRow();
        };
        QCOMPARE(press("First"), 0);
        QCOMPARE(press("Next"), 1);
        QCOMPARE(press("Last"), 2);
        QCOMPARE(press("Next"), 2);
        QCOMPARE(w.MDBGrid3->rowCount(), 3);

        // A month: per day, the shift reports of the current day.
        tree->setCurrentItem(node(tree, QStringLiteral("2025"), QStringLiteral("Februari")));
        QCOMPARE(w.period().from, QDate(2025, 2, 1));
        QCOMPARE(w.period().to, QDate(2025, 2, 28));
        QCOMPARE(rowText(w.MDBGrid1, 0), (QStringList{"Toko Barat", "2.500", "150", "6"}));
        QCOMPARE(w.MDBGrid6->horizontalHeaderItem(0)->text(), QStringLiteral("Tgl Jual"));
        QCOMPARE(rowText(w.MDBGrid6, 0), (QStringList{"01-02-2025", "2.500", "150", "6"}));
        QCOMPARE(w.MDBGrid3->rowCount(), 1);
        QCOMPARE(w.MDBGrid3->item(0, 1)->text(), QStringLiteral("BUDI"));

        // Another store by double click.
        tree->setCurrentItem(node(tree, QStringLiteral("2025"), QStringLiteral("Maret")));
        w.MDBGrid1->setCurrentCell(1, 0);
        w.MDBGrid1DblClick();
        QCOMPARE(w.currentStore(), 2);
        QCOMPARE(rowText(w.MDBGrid6, 0), (QStringList{"01-03-2025", "4.000", "400", "10"}));
        QCOMPARE(w.MDBGrid3->item(0, 1)->text(), QStringLiteral("DEDI"));

        // Today's stores, all drawn alike.
        QCOMPARE(w.MDBGrid2->rowCount(), 0);
        w.mniP2->trigger();
        QCOMPARE(w.MDBGrid2->rowCount(), 3);
        QCOMPARE(rowText(w.MDBGrid2, 0), (QStringList{"Toko Barat", "2.500", "150", "6"}));
        QVERIFY(w.MDBGrid2->item(1, 0)->foreground().color() != QColor(Qt::blue));
        QVERIFY(!w.mniDetail->isEnabled());
        QVERIFY2(env->messages.shown.isEmpty(), qPrintable(env->messages.texts().join(QLatin1Char('\n'))));
    }

    // A portal that cannot be reached is told once; the window stays and works when it is back.
    void unreachablePortal()
    {
        REQUIRE_MARIADB();
        const QString reachable = env->settings().text(keys::OnlineHost);
        WRITTEN(env->settings().write(keys::OnlineHost, QStringLiteral("127.0.0.1:1")));
        TfrmLapGridJualNota w;
        w.show();
        w.tv1->setCurrentItem(node(w.tv1, QStringLiteral("2025")));
        QCOMPARE(env->messages.shown.size(), 1);
        QCOMPARE(w.MDBGrid1->rowCount(), 0);
        QCOMPARE(w.MDBGrid6->rowCount(), 0);
        w.mniP2->trigger();
        QCOMPARE(env->messages.shown.size(), 2);
        WRITTEN(env->settings().write(keys::OnlineHost, reachable));
        w.tv1->setCurrentItem(node(w.tv1, QStringLiteral("2025"), QStringLiteral("Januari")));
        QCOMPARE(w.MDBGrid1->rowCount(), 3);
        QCOMPARE(env->messages.shown.size(), 2);
    }

    // The server stops while the window shows a year: the next choice tells it once (the
    // emptied drill-down grid reads nothing more), asking the server once; once the server is
    // back, the next choice shows the figures again.
    void lostPortalIsToldOnceAndTakenUpAgain()
    {
        REQUIRE_MARIADB();
        ServerProxy proxy(testmariadb::host(), testmariadb::port());
        WRITTEN(env->settings().write(keys::OnlineHost, proxy.address()));
        TfrmLapGridJualNota w;
        w.show();
        w.tv1->setCurrentItem(node(w.tv1, QStringLiteral("2025")));
        QCOMPARE(w.MDBGrid1->rowCount(), 3);
        QCOMPARE(w.MDBGrid6->rowCount(), 3);
        QCOMPARE(w.MDBGrid3->rowCount(), 3);
        QVERIFY(env->messages.shown.isEmpty());

        proxy.setDown(true);
        proxy.cut();
        w.tv1->setCurrentItem(node(w.tv1, QStringLiteral("2025"), QStringLiteral("Februari")));
        QCOMPARE(env->messages.shown.size(), 1);
        QCOMPARE(env->messages.shown.first().icon, MsgIcon::Error);
        QCOMPARE(w.MDBGrid1->rowCount(), 0);
        QCOMPARE(w.MDBGrid6->rowCount(), 0);
        QCOMPARE(w.MDBGrid3->rowCount(), 0);

        proxy.setDown(false);
        w.tv1->setCurrentItem(node(w.tv1, QStringLiteral("2025"), QStringLiteral("Maret")));
        QCOMPARE(env->messages.shown.size(), 1);
        QCOMPARE(rowText(w.MDBGrid1, 0).first(), QStringLiteral("Toko Barat"));
        QVERIFY(w.MDBGrid6->rowCount() > 0);
    }

    // The pivots: a row per store with its months and total, and the selection as text.
    void pivotWindows_data()
    {
        QTest::addColumn<bool>("profit");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("turnover") << false
                                  << QStringList{"Toko Barat", "4.200", "1.000", "2.500", "700", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
        QTest::newRow("profit") << true
                                << QStringList{"Toko Barat", "320", "100", "150", "70", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    }
    void pivotWindows()
    {
        REQUIRE_MARIADB();
        QFETCH(bool, profit);
        QFETCH(QStringList, first);
        std::unique_ptr<PortalPivotWindow> w;
        if (profit)
            w = std::make_unique<TfrmGridLabaPivot>();
        else
            w = std::make_unique<TfrmGridOmsetPivot>();
        w->show();
        QVERIFY(w->run(2025));
        QStringList titles;
        for (int c = 0; c < w->MDBGrid1->columnCount(); ++c)
            titles << w->MDBGrid1->horizontalHeaderItem(c)->text();
        QCOMPARE(titles, (QStringList{"Nama Toko", "Total", "January", "February", "March", "April", "May", "June", "July",
                                      "August", "September", "October", "November", "December"}));
        QCOMPARE(w->MDBGrid1->rowCount(), 3);
        QCOMPARE(rowText(w->MDBGrid1, 0), first);
        QCOMPARE(rowText(w->MDBGrid1, 2).first(), QStringLiteral("Toko Utara"));
        w->MDBGrid1->clearSelection();
        w->MDBGrid1->selectRow(0);
        w->C1->trigger();
        const QString expected = titles.join(QLatin1Char('\t')) + QStringLiteral("\t\r\n") + first.join(QLatin1Char('\t'))
                                 + QStringLiteral("\t\r\n");
        QCOMPARE(w->clipboardText(), expected);
        QCOMPARE(QApplication::clipboard()->text(), expected);
        QVERIFY(env->messages.shown.isEmpty());
    }

    // A title click reads the year from the portal again and orders it by the clicked column,
    // highest first; the cache keeps the last run's figures and the store chart follows the
    // store of the grid's row, not the row's place.
    void pivotTitleClickOrders()
    {
        REQUIRE_MARIADB();
        TfrmGridOmsetPivot w;
        w.show();
        QVERIFY(w.run(2025));
        QCOMPARE(rowText(w.MDBGrid1, 0).first(), QStringLiteral("Toko Barat"));
        schema::exec(remote, QStringLiteral("INSERT INTO tb_omset_jual (id_toko, tgl_jual, total_jual2, total_laba, jml_nota) "
                                            "VALUES (2, '2025-04-02', 1000, 100, 1)"));
        QHeaderView *titles = w.MDBGrid1->horizontalHeader();
        const auto clickTitle = [&](int column) {
            QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                              QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
        };
        clickTitle(portalpivot::TotalColumn);
        QCOMPARE(w.MDBGrid1->rowCount(), 3);
        QCOMPARE(rowText(w.MDBGrid1, 0).mid(0, 6), (QStringList{"Toko Timur", "5.000", "0", "0", "4.000", "1.000"}));
        QCOMPARE(rowText(w.MDBGrid1, 1).first(), QStringLiteral("Toko Barat"));
        QCOMPARE(rowText(w.MDBGrid1, 2).first(), QStringLiteral("Toko Utara"));
        QCOMPARE(w.MDBGrid1->currentRow(), 0);
        QCOMPARE(w.dbcht1->chart()->title(), QStringLiteral("Toko Timur"));
        const QList<portalpivot::Row> cache = portalpivot::cached(env->dm(), 2025, portalpivot::Measure::Turnover);
        QCOMPARE(cache.size(), 3);
        QCOMPARE(cache.at(1).storeName, QStringLiteral("Toko Timur"));
        QCOMPARE(cache.at(1).total, Money::fromRupiah(4000));

        clickTitle(portalpivot::NameColumn);
        QCOMPARE(rowText(w.MDBGrid1, 0).first(), QStringLiteral("Toko Utara"));
        QCOMPARE(rowText(w.MDBGrid1, 2).first(), QStringLiteral("Toko Barat"));
        clickTitle(portalpivot::FirstMonthColumn + 1);
        QCOMPARE(rowText(w.MDBGrid1, 0).first(), QStringLiteral("Toko Barat"));
        QVERIFY(env->messages.shown.isEmpty());
    }
};

QTEST_MAIN(TestFrmMasterGrosir)
#include "tst_frmmastergrosir.moc"
