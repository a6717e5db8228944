// Windows on the two common till screens (1366 x 768 and 1024 x 768): each opens at a size
// that shows its commands and the first rows of its data without scrolling.

#include "cashier/ui/frmvoucher.h"
#include "masters/ui/frmbarcode.h"
#include "masters/ui/frmmasterbarang.h"
#include "purchasing/ui/frmtambahmasterbarangret.h"
#include "tests/masters/tst_itemfixtures.h"
#include "tests/support/tillscreens.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTableWidget>

using namespace fixtures;

using tillscreens::commandMisfit;
using tillscreens::Frame;
using tillscreens::gridMisfit;

// One data-driven test: each row pairs a window name with a till screen. The list of items is
// measured maximised inside a main-window frame, while the other windows are measured alone on a
// host widget. The misfit helpers return an empty string when all is well, otherwise the text that
// explains the failure.
class TestWindowScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsDataAndCommands_data()
    {
        // These names are compared as strings in showsDataAndCommands(), where a name without a
        // branch of its own is opened as TfrmBarcode. A window added here needs its branch there.
        tillscreens::addWindowScreenRows({QStringLiteral("TfrmMasterBarang"), QStringLiteral("TfrmTambahMasterBarangRET"),
                                          QStringLiteral("TfrmVoucher"), QStringLiteral("TfrmBarcode")});
    }
    void showsDataAndCommands()
    {
        // Besides s, the macro supplies the window and screen variables used below.
        TILLSCREENS_FETCH_WINDOW_ROW(s);
        TestEnv env;
        const int alat = addCategory(QStringLiteral("Alat"));
        // Twelve items are more than the five rows the grid checks ask for. For i = 3 the code is
        // 89912345678933 and the price 1203000; from i = 10 the code grows to 15 digits.
        for (int i = 0; i < 12; ++i)
            addItem(QStringLiteral("899123456789%1").arg(i % 10) + QString::number(i), QStringLiteral("Gunting Kain Besar Nomor %1").arg(i),
                    {{1200000 + i * 1000, 10}}, alat);

        if (window == QLatin1String("TfrmMasterBarang")) {
            Frame frame(s);
            QVERIFY(QTest::qWaitForWindowExposed(&frame.main));
            auto *list = new TfrmMasterBarang;
            QVERIFY2(frame.showMaximised(list), "the list leaves the frame");
            // Asserted first, so that a grid failure below speaks of the layout and not of missing
            // data.
            QVERIFY(list->qryMaster->rowCount() >= 5);
            const QString grid = gridMisfit(list->grd1, 5);
            // 14-digit codes and seven-digit prices: on the narrow screen the titles take
            // more lines rather than the grid scrolling sideways.
            QVERIFY2(grid.isEmpty(), qPrintable(screen + QLatin1Char(' ') + grid));
            // Searched from the main window, not from the list alone; the grid MDBGrid1 is checked
            // as one of the commands.
            const QString commands = commandMisfit(&frame.main, {QStringLiteral("btnTambah"), QStringLiteral("btnEdit"), QStringLiteral("btnHapus"),
                                                          QStringLiteral("btnHargaBerubah"), QStringLiteral("btnKirimLabel"), QStringLiteral("MDBGrid1")},
                                                   s);
            QVERIFY2(commands.isEmpty(), qPrintable(screen + QLatin1Char(' ') + commands));
            return;
        }

        const std::unique_ptr<QWidget> host = tillscreens::hostOn(s);
        QVERIFY(host);
        // Declared after host and so destroyed before it, while the parent given to its
        // constructor still exists.
        std::unique_ptr<QWidget> w;
        QStringList commands;
        // Stays null for TfrmTambahMasterBarangRET, which has no row check.
        QTableView *grid = nullptr;
        if (window == QLatin1String("TfrmTambahMasterBarangRET")) {
            w = std::make_unique<TfrmTambahMasterBarangRET>(host.get());
            commands = {QStringLiteral("btnSimpan"), QStringLiteral("btnBatal"), QStringLiteral("btnCariSupplier"), QStringLiteral("rg3"),
                        QStringLiteral("mmo1"), QStringLiteral("MonthCalendar1"), QStringLiteral("cHargaBeli"), QStringLiteral("cHargaJual1")};
        } else if (window == QLatin1String("TfrmVoucher")) {
            auto *v = new TfrmVoucher(host.get());
            w.reset(v);
            commands = {QStringLiteral("btn1"), QStringLiteral("btnproses"), QStringLiteral("btnbaru"), QStringLiteral("cvrupiah")};
            grid = v->findChild<QTableView *>(QStringLiteral("grdTier"));
        } else {
            auto *b = new TfrmBarcode(host.get());
            w.reset(b);
            commands = {QStringLiteral("btnCari"), QStringLiteral("btnCetak"), QStringLiteral("btnHapusLayar"), QStringLiteral("btnKirimFile"),
                        QStringLiteral("btnTampilkan"), QStringLiteral("btnUbahStatus"), QStringLiteral("btnSimpan")};
            grid = b->GridJual;
        }
        // Shown before anything is measured, because a layout gives its widgets their final places
        // only then.
        QVERIFY(tillscreens::showOn(*w, s));
        const QString misfit = tillscreens::misfit(*w, s);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
        const QString cut = commandMisfit(w.get(), commands, s);
        QVERIFY2(cut.isEmpty(), qPrintable(screen + QLatin1Char(' ') + cut));
        if (grid) {
            const QString rows = gridMisfit(grid, 5);
            QVERIFY2(rows.isEmpty(), qPrintable(screen + QLatin1Char(' ') + rows));
        }
    }
};

// The moc include after this line is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN_TILL_SCREENS(TestWindowScreens)
#include "tst_windowscreens.moc"
