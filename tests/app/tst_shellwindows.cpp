// The notice window and the about box.

#include "shell/ui/frmabout.h"
#include "shell/ui/frmpesaneror.h"
#include "tests/support/testenv.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Drives two dialogs as a user would and checks what they show and when they close. The notice
// tests each build a fresh TfrmPesanEror, feed it lines and check it through its own methods and
// through child widgets looked up by object name. The about box test builds its dialog twice in
// one environment, before and after a web address is set, because the state of its web button
// follows that setting.
class TestShellWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noticeKeepsItsLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one line") << QStringList{QStringLiteral("Data tidak dapat dihapus")};
        QTest::newRow("empty line between") << QStringList{QStringLiteral("Jurnal sudah diposting."), QString(),
                                                           QStringLiteral("Batalkan posting terlebih dahulu.")};
        QTest::newRow("empty lines at the ends") << QStringList{QString(), QStringLiteral("x"), QString()};
        QTest::newRow("nothing") << QStringList{};
    }

    void noticeKeepsItsLines()
    {
        QFETCH(QStringList, lines);
        TfrmPesanEror notice;
        // A leftover line goes in first, so the comparison below fails if clearLines() lets
        // anything through, even in the "nothing" row.
        notice.addLine(QStringLiteral("sisa pesan lama"));
        notice.clearLines();
        for (const QString &line : lines)
            notice.addLine(line);
        QCOMPARE(notice.lines(), lines);
        auto *memo = notice.findChild<QPlainTextEdit *>(QStringLiteral("mmo1"));
        QVERIFY(memo->isReadOnly());
        // An empty text document still has one block, so the "nothing" row expects 1, while the
        // row with empty lines at both ends expects 3.
        QCOMPARE(memo->document()->blockCount(), std::max<qsizetype>(1, lines.size()));
        QCOMPARE(notice.windowTitle(), QStringLiteral("Informasi !!"));
        QCOMPARE(notice.findChild<QLabel *>(QStringLiteral("lblPesan"))->text(), QStringLiteral("Informasi"));
    }

    void noticeCloses_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("Tutup") << false;
    }

    void noticeCloses()
    {
        QFETCH(bool, escape);
        TfrmPesanEror notice;
        notice.addLine(QStringLiteral("Laporan terkirim"));
        auto *ok = notice.findChild<QPushButton *>(QStringLiteral("btnOK"));
        QCOMPARE(ok->text(), QStringLiteral("&Tutup"));
        // exec() blocks until the dialog closes, so the key or click is queued beforehand and runs
        // inside its event loop. If the input did not close the notice, exec() would not return.
        QTimer::singleShot(0, &notice, [&notice, ok, escape] {
            if (escape)
                QTest::keyClick(&notice, Qt::Key_Escape);
            else
                QTest::mouseClick(ok, Qt::LeftButton);
        });
        notice.exec();
        QVERIFY(!notice.isVisible());
    }

    void enterMovesOnInsteadOfClosing()
    {
        TfrmPesanEror notice;
        notice.show();
        auto *ok = notice.findChild<QPushButton *>(QStringLiteral("btnOK"));
        // Return is sent to the close button while it has the focus, and even there it must not
        // close the notice.
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        QVERIFY(notice.isVisible());
    }

    void aboutBox()
    {
        // The about box has to come up with neither a database nor a data module.
        TestEnv env({.createDatabase = false, .startDataModule = false});
        {
            TfrmAbout about;
            QCOMPARE(about.windowTitle(), QStringLiteral("Info Program"));
            QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lbl1"))->text(), QStringLiteral("VELMORA VAZUR"));
            QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lbl3"))->text(),
                     QStringLiteral("Program Aplikasi Penjualan Retail (POS)"));
            QVERIFY(about.findChild<QLabel *>(QStringLiteral("lbl4"))->text().startsWith(QStringLiteral("Versi")));
            // No page configured: nothing to open.
            QVERIFY(!about.findChild<QPushButton *>(QStringLiteral("btn2"))->isEnabled());
        }
        env.setSetting(QStringLiteral("Web"), QStringLiteral("Produk"), QStringLiteral("https://vazur.example/info"));
        // Built anew after the setting is written; the scope above has already destroyed the first
        // dialog.
        TfrmAbout about;
        auto *web = about.findChild<QPushButton *>(QStringLiteral("btn2"));
        QVERIFY(web->isEnabled());
        QTest::mouseClick(web, Qt::LeftButton);
        QCOMPARE(env.desktop.urls, QStringList{QStringLiteral("https://vazur.example/info")});
        about.show();
        QTest::mouseClick(about.findChild<QPushButton *>(QStringLiteral("btn1")), Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }
};

QTEST_MAIN(TestShellWindows)
#include "tst_shellwindows.moc"
