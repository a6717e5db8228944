// The cashier window and its return and transfer copies on the two common till screens: it
// fits with its title bar, and every command of the sale stays on screen and usable, the
// customer's label whole.

#include "tests/pos/kasirwindow.h"
#include "tests/support/tillscreens.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include "shell/ui/sadrimoedit.h"
#include <QLineEdit>
#include <QPushButton>

class TestFrmJual2Screens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fitsTheScreen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("screen");
        for (const auto &[kind, name] : {std::pair{SalesKind::Sale, "kasir"}, std::pair{SalesKind::Return, "retur"},
                                         std::pair{SalesKind::Transfer, "mutasi"}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 1366").arg(QLatin1String(name)))) << int(kind) << tillscreens::Wide;
            QTest::newRow(qPrintable(QStringLiteral("%1 1024").arg(QLatin1String(name)))) << int(kind) << tillscreens::Narrow;
        }
    }
    void fitsTheScreen()
    {
        QFETCH(int, kind);
        QFETCH(QString, screen);
        QScreen *s = tillscreens::screen(screen);
        if (!s)
            QSKIP("the till screens need the offscreen platform");
        TestEnv env;
        posfixtures::addItems();
        // A customer whose name fills the label.
        env.dm().exec(QStringLiteral("UPDATE G4_pembeli_1 SET nama = 'PELANGGAN UMUM TOKO SEJAHTERA', poin_nota = 12345 WHERE idpembeli = 1"));
        TfrmJual2 w(nullptr, SalesKind(kind));
        QVERIFY(tillscreens::showOn(w, s));
        const QString misfit = tillscreens::misfit(w, s);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));

        // Every command and amount the sale uses is inside the window and on the screen.
        QStringList commands{QStringLiteral("Button1"), QStringLiteral("Button2"), QStringLiteral("btn5"),
                             QStringLiteral("btnPrintUlangNota"), QStringLiteral("btnRefreshPrintNota"),
                             QStringLiteral("btnSimpan"), QStringLiteral("btnBatal"), QStringLiteral("chkCetak"),
                             QStringLiteral("chk3"), QStringLiteral("chk2"), QStringLiteral("chk1"),
                             QStringLiteral("btnCariPelanggan"), QStringLiteral("GridJual"),
                             QStringLiteral("edtNoFaktur"), QStringLiteral("dtpTanggal"), QStringLiteral("dblkcbbPelanggan"),
                             QStringLiteral("cbbJenisJual"), QStringLiteral("dblkcbbSalesman"),
                             QStringLiteral("edtTotal"), QStringLiteral("edtPpnPct"), QStringLiteral("edtPct"),
                             QStringLiteral("edtGrandTotal"), QStringLiteral("edtsos"), QStringLiteral("edtsos1"),
                             QStringLiteral("edtBayar"), QStringLiteral("edtKembalian"), QStringLiteral("lblUang"),
                             QStringLiteral("lblKembaliRp"), QStringLiteral("lbl15"), QStringLiteral("lblDisplay")};
        for (const QString &name : commands) {
            if (w.document().kind().hiddenCommands.contains(name))
                continue;
            auto *c = w.findChild<QWidget *>(name);
            QVERIFY2(c, qPrintable(name));
            QVERIFY2(c->isVisible(), qPrintable(name));
            QVERIFY2(tillscreens::fitsOn(&w, c, s), qPrintable(name + QStringLiteral(" on ") + screen));
            QVERIFY2(c->width() >= 20 && c->height() >= 12, qPrintable(name));
        }
        // Buttons show their whole caption.
        for (auto *b : w.findChildren<QPushButton *>()) {
            if (!b->isVisible())
                continue;
            QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))),
                     qPrintable(b->objectName() + QStringLiteral(" on ") + screen));
        }
        // The basket keeps room for several lines.
        QVERIFY2(w.grid()->viewport()->height() >= 8 * w.grid()->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(w.grid()->viewport()->height())));
        QVERIFY(tillscreens::showsWhole(w.edtNoFaktur));
        // The basket's titles show whole.
        const QString cut = tillscreens::cutTitle(w.grid());
        QVERIFY2(cut.isEmpty(), qPrintable(screen + QLatin1Char(' ') + cut));
        // The customer with the points, the last visit, and the yellow note of a till without
        // its receipt printer, whole; the note's column, short of room, never takes the height
        // of its lines from it.
        QVERIFY2(w.lbl20->text().contains(QStringLiteral("Saldo Poin :")), qPrintable(w.lbl20->text()));
        if (w.document().kind().printTickedAtStart) {
            QVERIFY2(w.lbl15->text().startsWith(QStringLiteral("Nota tidak dicetak")), qPrintable(w.lbl15->text()));
            QVERIFY2(w.lbl15->minimumSizeHint().height() >= w.lbl15->heightForWidth(w.lbl15->width()),
                     qPrintable(QString::number(w.lbl15->minimumSizeHint().height())));
            const QWidget *side = w.findChild<QWidget *>(QStringLiteral("pnlDocumentSide"));
            QVERIFY(side);
            QVERIFY2(side->height() >= side->minimumSizeHint().height(),
                     qPrintable(QStringLiteral("the display column has %1 of %2 dots")
                                    .arg(side->height())
                                    .arg(side->minimumSizeHint().height())));
        }
        for (const QLabel *label : {w.lbl20, w.lbl28, w.lbl15}) {
            const QString cutLabel = tillscreens::labelMisfit(label);
            QVERIFY2(cutLabel.isEmpty(), qPrintable(screen + QLatin1Char(' ') + cutLabel));
        }
    }
};

QTEST_MAIN_TILL_SCREENS(TestFrmJual2Screens)
#include "tst_frmjual2_screens.moc"
