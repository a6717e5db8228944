// The purchase window on the two common till screens: it fits, and the header, the grid,
// the amounts and the commands stay on screen.

#include "tests/purchasing/purchasewindow.h"
#include "tests/support/tillscreens.h"

#include <QPushButton>

// Each data row names one screen; the test opens the purchase window there over a fresh
// environment with the fixture rows, checks the window as a whole, and then looks up widgets by
// object name. Qt's check macros return at the first failure, so a window that misfits is reported
// before any widget is examined. A platform without these screens skips the row instead of failing
// it.
class TestFrmBeli1Screens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fitsTheScreen_data() { tillscreens::addScreenRows(); }
    void fitsTheScreen()
    {
        QFETCH(QString, screen);
        QScreen *s = tillscreens::screen(screen);
        if (!s)
            QSKIP("the till screens need the offscreen platform");
        TestEnv env;
        purchasefixtures::addRows();
        TfrmBeli1 w;
        QVERIFY(tillscreens::showOn(w, s));
        const QString misfit = tillscreens::misfit(w, s);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
        const QStringList names{QStringLiteral("dblkcbbSupplier"), QStringLiteral("btnCariSupplier"),
                                QStringLiteral("edtNoFaktur"), QStringLiteral("dtpTanggal"),
                                QStringLiteral("cbbCbxJenisBeli"), QStringLiteral("dblkcbbGudang"),
                                QStringLiteral("GridBeli"), QStringLiteral("edtTotal"), QStringLiteral("EdtDisctRp"),
                                QStringLiteral("EdtGrandTotal"), QStringLiteral("EdtBayar"), QStringLiteral("btnSimpan"),
                                QStringLiteral("btnBatal"), QStringLiteral("btn1"), QStringLiteral("cHargaJual1"),
                                QStringLiteral("lblMinggu"), QStringLiteral("dtpExpired"), QStringLiteral("chkED")};
        for (const QString &name : names) {
            // The lookup goes by object name, so renaming a widget in the form fails here. The
            // null check has to come first because the lines below dereference the pointer.
            auto *c = w.findChild<QWidget *>(name);
            QVERIFY2(c, qPrintable(name));
            QVERIFY2(c->isVisible(), qPrintable(name));
            QVERIFY2(tillscreens::fitsOn(&w, c, s), qPrintable(screen + QLatin1Char(' ') + name));
            // A widget squeezed to a few pixels still counts as visible and on screen, hence the
            // minimum size.
            QVERIFY2(c->width() >= 20 && c->height() >= 12, qPrintable(name));
        }
        // The grid shows lines, not a sliver.
        QVERIFY(w.grid()->viewport()->height() >= 150);
        // The basket's titles show whole.
        const QString cut = tillscreens::cutTitle(w.grid());
        QVERIFY2(cut.isEmpty(), qPrintable(screen + QLatin1Char(' ') + cut));
    }
};

QTEST_MAIN_TILL_SCREENS(TestFrmBeli1Screens)
#include "tst_frmbeli1_screens.moc"
