// The count history and the stock value grid offscreen: the period's counts with their lines
// (also a count of a removed operator), and the grid's filter, footers, difference, copy and
// snapshot.

#include "stock/ui/frmdaftarsop.h"
#include "stock/ui/frmlapgridpersediaan.h"

#include "shell/core/dminventory.h"
#include "tests/support/testenv.h"
#include "shell/core/progress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

// Both windows are driven through their public widgets and slots against a fresh TestEnv per test.
// The environment is declared before the window, so it is destroyed after it.
class TestStockWindows : public QObject {
    Q_OBJECT

private slots:
    void historyListsThePeriodsCountsWithTheirLines()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        dm.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, jenis) VALUES (10, 'A001', 'Gula', 'Barang'), "
                               "(11, 'A002', 'Kopi', 'Barang')"));
        // An operator that exists in the fresh database; 999 below plays the removed one.
        const int op = dm.scalar(QStringLiteral("SELECT MIN(IDOperator) FROM G1_op")).toInt();
        dm.exec(QStringLiteral("INSERT INTO G6_stockop (id, tanggal, jam, idoperator, namarak) VALUES "
                               "(1, '2024-03-02', '09:00:00', ?, 'Display'), (2, '2024-03-03', '09:00:00', 999, 'Gudang'), "
                               "(3, '2024-04-01', '09:00:00', ?, 'Display')"),
                {op, op});
        // Kopi is inserted before Gula on purpose, so the order by name cannot come from the order
        // of insertion.
        dm.exec(QStringLiteral("INSERT INTO G6_stockopdtl (id, idbarang, jmllama, selisih, jmlbaru, namarakdet) VALUES "
                               "(1, 11, 5, -1, 4, 'Display'), (1, 10, 10, -2, 8, 'Display'), (2, 10, 8, 1, 9, 'Gudang')"));
        TfrmDaftarSOP w;
        // Set before the window is shown. The dates alone are not relied on to reload the list;
        // RefreshClick() is called after each change of the period.
        w.ListMode = QStringLiteral("Tanggal");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Daftar Stok Opname"));
        QVERIFY(w.btnHapus->isHidden());
        w.dtpTanggal1->setDate(QDate(2024, 3, 1));
        w.dtpTanggal2->setDate(QDate(2024, 3, 31));
        w.RefreshClick();
        // The count of the removed operator stays listed.
        QCOMPARE(w.qryMaster->rowCount(), 2);
        QCOMPARE(w.grdDetail->model()->rowCount(), 2);
        // Lines by item name.
        QCOMPARE(w.qryDetail->index(0, 1).data().toString(), QStringLiteral("Gula"));
        QCOMPARE(w.qryDetail->index(0, 3).data().toDouble(), -2.0);
        QCOMPARE(w.qryDetail->index(1, 1).data().toString(), QStringLiteral("Kopi"));
        // The row is both selected and made current; the detail then has to switch to count 2 with
        // its single line and new quantity 9.
        w.grd1->selectRow(1);
        w.grd1->setCurrentIndex(w.qryMaster->index(1, 1));
        QCOMPARE(w.qryDetail->rowCount(), 1);
        QCOMPARE(w.qryDetail->index(0, 4).data().toDouble(), 9.0);
        // A period without counts.
        w.dtpTanggal1->setDate(QDate(2024, 5, 1));
        w.dtpTanggal2->setDate(QDate(2024, 5, 31));
        w.RefreshClick();
        QCOMPARE(w.qryMaster->rowCount(), 0);
        // The detail must be emptied along with the list, or the lines of the count shown before
        // would remain.
        QCOMPARE(w.qryDetail->rowCount(), 0);
    }

    void gridShowsTheFilterTotalsCopyAndSnapshot()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        dm.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, jenis, suspend, hpokok, hjual2) VALUES "
                               "(1, 'A', 'Apel', 'Barang', 0, 100, 150), (2, 'B', 'Beras', 'Barang', 0, 200, 200), "
                               "(3, 'C', 'Cabai', 'Barang', 0, 50, 80)"));
        // Apel has 5 in warehouse 1 and -3 in warehouse 2. The expected figures use the 5 alone,
        // so netting the two to 2 would change the totals and the snapshot.
        dm.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, kemasan_qty_total) VALUES "
                               "(1, 1, 5, 5), (2, 1, -3, -3), (1, 2, 1, 1), (1, 3, 0, 0)"));
        TfrmLapGridPersediaan w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.grdPersediaan->rowCount(), 0);
        // The button ids of the group are the StockFilter values, so reordering the enum without
        // the buttons breaks the filter.
        w.rgPersediaan->button(int(stock::StockFilter::Positive))->click();
        QTest::mouseClick(w.btnTampilkan, Qt::LeftButton);
        QCOMPARE(w.grdPersediaan->rowCount(), 2);
        QCOMPARE(w.lblJumlahData->text(), QStringLiteral("Jumlah Data :2"));
        // Cost 5 x 100 + 1 x 200 = 700 and sale 5 x 150 + 1 x 200 = 950; Cabai with 0 is filtered
        // out. The labels end in two spaces, which belong to the compared text.
        QCOMPARE(w.lblNilaiBeli->text(), QStringLiteral("700,00  "));
        QCOMPARE(w.lblNilaiJual->text(), QStringLiteral("950,00  "));
        QCOMPARE(w.edtSelisih->text(), QStringLiteral("250"));
        // The percentage is taken of the sale value: 250 / 950 = 26.3 %. Taken of the cost it
        // would be 35.7.
        QCOMPARE(w.edtPersen->text(), QStringLiteral("26,3"));

        // The first title click sorts down, the second up.
        w.TitleClick(1);
        QCOMPARE(w.grdPersediaan->item(0, 1)->text(), QStringLiteral("Beras"));
        w.TitleClick(1);
        QCOMPARE(w.grdPersediaan->item(0, 1)->text(), QStringLiteral("Apel"));
        // One reading for the button and one for each title click: sorting reads the values again
        // instead of reordering the rows on screen.
        QCOMPARE(env.progress.titles.size(), 3);
        QCOMPARE(env.progress.titles.first(), QStringLiteral("Nilai Persediaan"));

        // A reading the user stopped leaves the grid and its order as they were, and says so.
        env.progress.stopIn(QStringLiteral("Membaca nilai persediaan"));
        // This click would have sorted down. As its reading is stopped, rows and sort indicator
        // both stay ascending.
        w.TitleClick(1);
        QCOMPARE(env.messages.texts().last(), core::StoppedText);
        QCOMPARE(w.grdPersediaan->item(0, 1)->text(), QStringLiteral("Apel"));
        QCOMPARE(w.grdPersediaan->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        env.progress.clear();
        // Sorting down now shows that the stopped click did not flip the remembered direction;
        // otherwise this click would sort up again.
        w.TitleClick(1);
        QCOMPARE(w.grdPersediaan->item(0, 1)->text(), QStringLiteral("Beras"));
        // Back to ascending, because the copied lines below are expected to begin with Apel.
        w.TitleClick(1);
        QCOMPARE(w.grdPersediaan->item(0, 1)->text(), QStringLiteral("Apel"));
        env.messages.clear();

        // The copy follows selecting all rows. Three parts mean a header and two rows without a
        // line break after the last; each row ends with a tab after its last column.
        w.PilihSemua();
        w.CopyToClipboard();
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.first().startsWith(QStringLiteral("Barcode\tNama Barang\tTerakhir Beli \t")));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("A\tApel\t")));
        QVERIFY(lines.at(1).endsWith(QLatin1Char('\t')));

        // "No" keeps nothing; "Yes" keeps the rows shown.
        env.messages.answer(1);
        // Answers are queued before the call, since the question is asked inside it.
        w.SimpanOnHand();
        QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G6_mbarangsoh")).toInt(), 0);
        env.messages.answer(0);
        w.SimpanOnHand();
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Data Berhasil Disimpan"));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G6_mbarangsoh")).toInt(), 2);
        // The snapshot keeps the quantity the grid shows for Apel, not the sum over its
        // warehouses.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT jumlah FROM G6_mbarangsoh WHERE idbarang = 1")).toDouble(), 5.0);
    }

    // This variant starts with the All filter without a click on any button. The title is compared
    // only up to the weekday, Selasa being Tuesday, and the test sets no clock of its own.
    void onHandWindowShowsAllItemsWithoutTheBottomBar()
    {
        TestEnv env;
        TfrmLapGridPersediaan_Onhand w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("KASIR :: Selasa")));
        QVERIFY(w.pnlBawah->isHidden());
        QCOMPARE(w.filter(), stock::StockFilter::All);
        QCOMPARE(w.grdPersediaan->columnCount(), 7);
        QCOMPARE(w.grdPersediaan->horizontalHeaderItem(2)->text(), QStringLiteral("Qty"));
    }
};

QTEST_MAIN(TestStockWindows)
#include "tst_stockwindows.moc"
