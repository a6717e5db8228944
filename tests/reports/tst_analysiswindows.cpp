// The analysis windows offscreen: the serial grid's footers, the chart's year marks, the
// ranking title clicks, a failing grid telling its error, the monitors' tabs and the pages
// the transaction lists host.

#include "pos/ui/frmdaftarjual.h"
#include "reports/ui/frmgrafik.h"
#include "reports/ui/frmkategori.h"
#include "reports/ui/frmmonitor.h"
#include "reports/ui/frmrangking.h"
#include "reports/ui/registerreports.h"
#include "shell/core/progress.h"
#include "shell/core/windowregistry.h"
#include "tests/support/testenv.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QTest>

#include <cstdlib>

class TestAnalysisWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        registerReportsWindows();
        registerSalesLists();
    }

    // 3 units priced 100, 250 and 50: the footer counts 3 and totals 400.
    void serialFooter()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("INSERT INTO G5_barangtemp (kode, namabarang, imeinoseri, tglbeli, hbeli) VALUES "
                                     "('A', 'Sabun', 'I1', '2024-01-02', 100), ('A', 'Sabun', 'I2', '2024-01-03', 250), "
                                     "('A', 'Sabun', 'I3', '2024-01-04', 50)"));
        TfrmKategoriSeri form(analysis::SerialKind::Bought);
        form.show();
        form.dtpTanggal1->setDate(QDate(2024, 1, 1));
        form.dtpTanggal2->setDate(QDate(2024, 1, 31));
        QCOMPARE(form.qryMaster->rowCount(), 0);
        form.mniE1->trigger();
        QCOMPARE(form.qryMaster->rowCount(), 3);
        QCOMPARE(form.footer().count, 3);
        QCOMPARE(form.lblJumlah->text(), QStringLiteral("Jumlah : 3"));
        QCOMPARE(form.lblTotal->text(), QStringLiteral("Total : 400"));
        QVERIFY(env.messages.shown.isEmpty());
    }

    // A grid whose statement fails says so and stays empty, for each kind of grid.
    void failingGridTellsItsError()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("DROP TABLE G5_barangtemp"));
        env.dm().exec(QStringLiteral("DROP TABLE G5_kategori"));
        TfrmKategoriSeri serial(analysis::SerialKind::Sold);
        serial.show();
        serial.mniE1->trigger();
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(serial.footer().count, 0);
        env.messages.clear();

        TfrmKategori lines(analysis::LineKind::Sales);
        lines.show();
        lines.mniE1->trigger();
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(lines.cxGrid1->topLevelItemCount(), 0);
        env.messages.clear();

        // One message for the ranking grids that failed; the others load.
        TfrmRangking ranking(analysis::RankingKind::Sales);
        ranking.show();
        ranking.mniE1->trigger();
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(ranking.queryOf(analysis::RankingKey::Item)->record().count() > 0);
        QCOMPARE(ranking.queryOf(analysis::RankingKey::Category)->record().count(), 0);
    }

    // Sales of 1,000,000 in 2022 and 3,000,000 in 2023: bars marked 25 % and 75 %.
    void yearChart()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("INSERT INTO G8_jual_1 (idpenjualan, nojual, tgljual, totaljual2) VALUES "
                                     "(1, 'A', '2022-06-01', 1000000), (2, 'B', '2023-02-01', 3000000)"));
        TfrmGrafik chart(analysis::ChartKind::Sales);
        chart.show();
        QVERIFY(chart.marks(chart.DBChart2).isEmpty());
        chart.btn1->click();
        QCOMPARE(chart.marks(chart.DBChart2), (QStringList{"2022 : 25 %", "2023 : 75 %"}));
        // A bar per year on a real category axis, each with its amount as the grids show
        // it and its share, in a colour that reads on the chart's background.
        QCOMPARE(chart.categories(chart.DBChart2), (QStringList{"2022", "2023"}));
        QCOMPARE(chart.barLabels(chart.DBChart2), (QStringList{"1.000.000\n25 %", "3.000.000\n75 %"}));
        // The theme paints the background as a gradient: its colour is that of its stops.
        const QBrush backgroundBrush = chart.DBChart2->chart()->backgroundBrush();
        const QColor background = backgroundBrush.gradient() && !backgroundBrush.gradient()->stops().isEmpty()
            ? backgroundBrush.gradient()->stops().first().second
            : backgroundBrush.color();
        for (QGraphicsItem *item : chart.DBChart2->chart()->childItems()) {
            if (auto *label = dynamic_cast<QGraphicsSimpleTextItem *>(item); label && !label->text().isEmpty())
                QVERIFY2(std::abs(label->brush().color().lightness() - background.lightness()) > 100, qPrintable(label->text()));
        }
        // Two bars in two colours.
        const auto *bars = qobject_cast<QAbstractBarSeries *>(chart.DBChart2->chart()->series().first());
        QVERIFY(bars);
        QCOMPARE(bars->count(), 2);
        QVERIFY(bars->barSets().at(0)->color() != bars->barSets().at(1)->color());

        chart.edtYearku2->setValue(2023);
        chart.btn2->click();
        QCOMPARE(chart.marks(chart.DBChart1), QStringList{"Februari"});
        QCOMPARE(chart.categories(chart.DBChart1), QStringList{"Februari"});
        QCOMPARE(chart.barLabels(chart.DBChart1), QStringList{"3.000.000"});
        // Drawn again, the labels are the new drawing's only.
        chart.btn2->click();
        QCOMPARE(chart.barLabels(chart.DBChart1), QStringList{"3.000.000"});
    }

    // The first click on a title sorts descending, the next ascending; another column starts
    // descending again.
    void titleClicks()
    {
        TestEnv env;
        TfrmRangking form(analysis::RankingKind::Sales);
        form.show();
        form.mniE1->trigger();
        const int laba = form.queryOf(analysis::RankingKey::Item)->record().indexOf(QStringLiteral("laba"));
        const int qty = form.queryOf(analysis::RankingKey::Item)->record().indexOf(QStringLiteral("jmltotal"));
        form.titleClick(analysis::RankingKey::Item, laba);
        QCOMPARE(form.sortOf(analysis::RankingKey::Item), std::make_pair(QStringLiteral("laba"), true));
        form.titleClick(analysis::RankingKey::Item, laba);
        QCOMPARE(form.sortOf(analysis::RankingKey::Item), std::make_pair(QStringLiteral("laba"), false));
        form.titleClick(analysis::RankingKey::Item, qty);
        QCOMPARE(form.sortOf(analysis::RankingKey::Item), std::make_pair(QStringLiteral("jmltotal"), true));
        QVERIFY(env.messages.shown.isEmpty());
    }

    // The line grid counts the lines as it reads them; stopped, it shows none of them rather
    // than a part, and says so.
    void lineGridCountsAndStops()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("INSERT INTO G8_jual_1 (idpenjualan, nojual, tgljual, totaljual2) VALUES "
                                     "(1, 'J1', '2024-03-05', 3000)"));
        env.dm().exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang) VALUES (1, 'A', 'Sabun'), (2, 'B', 'Kopi')"));
        env.dm().exec(QStringLiteral("INSERT INTO G8_jualdtl_1 (idJual, idbarang, jml, hjual2) VALUES (1, 1, 1, 1000), "
                                     "(1, 2, 1, 1000), (1, 1, 2, 1000)"));
        TfrmKategori lines(analysis::LineKind::Sales);
        lines.show();
        env.progress.stopIn(QStringLiteral("Membaca baris transaksi"), 2);
        lines.mniE1->trigger();
        QCOMPARE(lines.cxGrid1->topLevelItemCount(), 0);
        QCOMPARE(env.messages.texts(), QStringList{core::StoppedText});

        env.progress.clear();
        env.messages.clear();
        lines.mniE1->trigger();
        QCOMPARE(lines.cxGrid1->topLevelItemCount(), 1);
        QCOMPARE(lines.cxGrid1->topLevelItem(0)->childCount(), 3);
        QCOMPARE(env.progress.stages.first().counts.last(), qint64(3));
        QVERIFY(env.messages.shown.isEmpty());
    }

    // A refresh counts the grids as it reads them; stopped after the second, the grids read
    // keep their rows, the others stay as they were, and the user is told.
    void rankingRefreshCountsAndStops()
    {
        TestEnv env;
        TfrmRangking form(analysis::RankingKind::Sales);
        form.show();
        const QList<analysis::RankingKey> keys = analysis::rankingForm(analysis::RankingKind::Sales).keys;
        QVERIFY(keys.size() > 2);
        env.progress.stopIn(QStringLiteral("Menghitung peringkat"), 2);
        form.mniE1->trigger();
        QCOMPARE(env.messages.texts(), QStringList{core::StoppedText});
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(form.queryOf(keys.at(i))->record().count() > 0, i < 2);

        env.progress.clear();
        env.messages.clear();
        form.mniE1->trigger();
        QCOMPARE(env.progress.titles, QStringList{QStringLiteral("Top Rangking")});
        QCOMPARE(env.progress.stages.first().total, qint64(keys.size()));
        QCOMPARE(env.progress.stages.first().unit, QStringLiteral("grid"));
        QCOMPARE(env.progress.stages.first().counts.last(), qint64(keys.size()));
        for (analysis::RankingKey key : keys)
            QVERIFY(form.queryOf(key)->record().count() > 0);
        QVERIFY(env.messages.shown.isEmpty());
    }

    // The monitor shows its line grid at once and its rankings when their tab is first shown.
    void monitorTabs()
    {
        TestEnv env;
        std::unique_ptr<QWidget> w(windows::create(QStringLiteral("TfrmMonitorBeli")));
        auto *monitor = qobject_cast<TfrmMonitor *>(w.get());
        QVERIFY(monitor);
        monitor->show();
        QCOMPARE(monitor->lbl3->text(), QStringLiteral("Monitoring Pembelian"));
        QCOMPARE(monitor->pgc1->tabText(0), QStringLiteral("Grouping "));
        QVERIFY(monitor->pnl1->findChild<TfrmKategori *>(QStringLiteral("frmBeliKategori")));
        QVERIFY(!monitor->pnl2->findChild<TfrmRangking *>());
        monitor->pgc1->setCurrentIndex(1);
        auto *ranking = monitor->pnl2->findChild<TfrmRangking *>(QStringLiteral("frmBeliRangking"));
        QVERIFY(ranking);
        monitor->pgc1->setCurrentIndex(0);
        monitor->pgc1->setCurrentIndex(1);
        QCOMPARE(monitor->pnl2->findChildren<TfrmRangking *>().size(), 1);
    }

    // The sales list's pages show the serial grid and the chart, with the list's dates hidden.
    void listPages()
    {
        TestEnv env;
        std::unique_ptr<QWidget> w(windows::create(QStringLiteral("TfrmDaftarJual")));
        auto *list = qobject_cast<TfrmDaftarJual *>(w.get());
        QVERIFY(list);
        list->show();
        QTabWidget *pages = list->PageControl1;
        QCOMPARE(pages->count(), 3);
        QVERIFY(pages->isTabEnabled(1) && pages->isTabEnabled(2));
        pages->setCurrentIndex(1);
        QVERIFY(pages->widget(1)->findChild<TfrmKategoriSeri *>(QStringLiteral("frmJualKategoriSeri2")));
        QVERIFY(!list->pnl6->isVisible());
        pages->setCurrentIndex(2);
        QVERIFY(pages->widget(2)->findChild<TfrmGrafik *>(QStringLiteral("frmGrafik4")));
        pages->setCurrentIndex(0);
        QVERIFY(list->pnl6->isVisible());
    }
};

QTEST_MAIN(TestAnalysisWindows)
#include "tst_analysiswindows.moc"
