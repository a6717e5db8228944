/*
 * Drives the report preview window the way a user does, with clicks and keys, and checks what it
 * shows, writes and tells. Small reports of numbered rows are laid out into pages and given to the
 * window, or passed whole to preview(), which lays them out itself and opens the window modally.
 * TestEnv stands in for file dialogs, messages and progress, so a test has to set its answers or
 * stops before the click that needs them. Tests that write files read them back to see that the
 * right pages arrived.
 */
#include "shell/ui/frmpreview.h"
#include "shell/core/progress.h"
#include "shell/core/report.h"
#include "shell/ui/reportrenderer.h"
#include "shell/ui/windowopeners.h"
#include "tests/support/smalldisk.h"
#include "tests/support/testenv.h"

#include "tests/shell/reporttesting.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace reports;
using namespace reporttesting;

namespace {

// The number of rows decides the number of pages: 3 rows make one page, 200 make at least three.
// Rows count from 1, so "Baris 4" is the last row of listOf(4) and finding it means that the list
// is complete. The data holds only the field ket, and the row number column needs none.
Report listOf(int rows, const QString &title = QStringLiteral("Daftar Uji"))
{
    QList<QVariantList> data;
    for (int i = 1; i <= rows; ++i)
        data.append({QStringLiteral("Baris %1").arg(i)});
    Report r(title);
    r.addColumn(rowNumberColumn());
    r.addColumn(fieldColumn(QStringLiteral("Keterangan"), QStringLiteral("ket")));
    r.setData(ReportData({QStringLiteral("ket")}, data));
    return r;
}

// The toolbar's buttons are told apart by number, from 1: 1 to 3 zoom (whole page, 100 per cent,
// page width), 4 to 7 turn pages (first, previous, next, last), 8 opens, 9 saves, 10 prints and 11
// closes. Gives null when there is no such button.
QToolButton *button(QWidget &w, int number)
{
    return w.findChild<QToolButton *>(QStringLiteral("frSpeedButton%1").arg(number));
}

// The label counts pages from 1 while the view's page() counts from 0, so "Halaman 2" goes with
// page() 1. The label must exist, as it is read without a check.
QString pageLabel(QWidget &w) { return w.findChild<QLabel *>(QStringLiteral("lblHalaman"))->text(); }

// Runs `action` as soon as the modal loop of `exec` is running.
void whileModal(const std::function<void()> &action) { QTimer::singleShot(0, action); }

} // namespace

class TestPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toolbarAsNamed()
    {
        TestEnv env;
        TfrmPreview w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Preview"));
        QVERIFY(w.findChild<ReportView *>(QStringLiteral("frPreview1")));
        // The order is that of the button numbers, so entry 0 belongs to frSpeedButton1. The other
        // tests rely on this numbering when they click.
        const QStringList hints{"Zoom to fit", "Zoom to 100%", "Zoom to page width", "Halaman pertama",
                                "Halaman sebelumnya", "Halaman selanjutnya", "Halaman terakhir", "Buka laporan",
                                "Simpan laporan", "Cetak laporan", "Tutup"};
        for (int i = 0; i < hints.size(); ++i) {
            QToolButton *b = button(w, i + 1);
            // A missing button is reported by its number here, before the next line would use a
            // null pointer.
            QVERIFY2(b, qPrintable(QString::number(i + 1)));
            QCOMPARE(b->toolTip(), hints.at(i));
        }
        QCOMPARE(button(w, 11)->text(), QStringLiteral("X"));
    }

    void paging()
    {
        TestEnv env;
        TfrmPreview w;
        w.setReport(prepare(listOf(200)));
        w.show();
        // The window has to be on the screen before the clicks and keys, which are sent to it as
        // to a window in use.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int pages = w.view()->pageCount();
        // With three pages or more, the second page is not the last one, so a step to the next
        // page and a jump to the end give different labels.
        QVERIFY(pages >= 3);
        // The ending is the same for all pages and is put together once.
        const QString of = QStringLiteral(" dari %1").arg(pages);
        QCOMPARE(pageLabel(w), QStringLiteral("Halaman 1") + of);
        QTest::mouseClick(button(w, 6), Qt::LeftButton);
        QCOMPARE(pageLabel(w), QStringLiteral("Halaman 2") + of);
        QTest::mouseClick(button(w, 7), Qt::LeftButton);
        QCOMPARE(pageLabel(w), QStringLiteral("Halaman %1").arg(pages) + of);
        QTest::mouseClick(button(w, 6), Qt::LeftButton);   // stays on the last page
        // The last page has the index pages - 1: of 5 pages it is 4, shown as "Halaman 5 dari 5".
        QCOMPARE(w.view()->page(), pages - 1);
        QTest::mouseClick(button(w, 5), Qt::LeftButton);
        QCOMPARE(w.view()->page(), pages - 2);
        QTest::mouseClick(button(w, 4), Qt::LeftButton);
        QCOMPARE(pageLabel(w), QStringLiteral("Halaman 1") + of);
        QTest::mouseClick(button(w, 5), Qt::LeftButton);   // stays on the first page
        QCOMPARE(w.view()->page(), 0);

        // Keys pressed on the window reach the page view.
        QTest::keyClick(&w, Qt::Key_End);
        // The key went to the window, not to the view, yet the page changed.
        QCOMPARE(w.view()->page(), pages - 1);
        QTest::keyClick(&w, Qt::Key_Home);
        QCOMPARE(w.view()->page(), 0);
        QTest::mouseClick(button(w, 1), Qt::LeftButton);   // whole page: nothing to scroll
        QTest::keyClick(w.view(), Qt::Key_PageDown);
        // With no part of the page left to scroll to, Page Down turns to the next page.
        QCOMPARE(w.view()->page(), 1);
        QTest::keyClick(w.view(), Qt::Key_PageUp);
        QCOMPARE(w.view()->page(), 0);
    }

    void zooming()
    {
        TestEnv env;
        TfrmPreview w;
        w.setReport(prepare(listOf(10)));
        w.resize(900, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ReportView *view = w.view();
        // Page sizes are in points, 72 to the inch, so this gives the page in pixels at zoom 1. At
        // 96 dots per inch, a page 595 points wide takes about 793 pixels.
        const QSizeF page = w.report().pageSizePoints() * (view->logicalDpiX() / 72.0);
        // Lists all the zoom buttons that are down. Comparing with a list of one number therefore
        // also checks that the other two are up.
        const auto checked = [&] {
            QList<int> down;
            for (int i = 1; i <= 3; ++i) {
                if (button(w, i)->isChecked())
                    down << i;
            }
            return down;
        };
        QCOMPARE(view->zoom(), 1.0);
        QCOMPARE(checked(), QList<int>{2});

        QTest::mouseClick(button(w, 3), Qt::LeftButton);
        QCOMPARE(checked(), QList<int>{3});
        QCOMPARE(view->zoomMode(), ReportView::ZoomMode::PageWidth);
        const double widthZoom = view->zoom();
        QVERIFY(page.width() * widthZoom <= view->maximumViewportSize().width());
        // The line above allows no page wider than the view. This one keeps the zoom from being
        // too small: less than 60 pixels of the width may stay unused.
        QVERIFY(page.width() * widthZoom > view->maximumViewportSize().width() - 60);

        QTest::mouseClick(button(w, 1), Qt::LeftButton);
        QCOMPARE(checked(), QList<int>{1});
        const double pageZoom = view->zoom();
        QVERIFY(pageZoom < widthZoom);   // a portrait page in a landscape window
        QVERIFY(page.height() * pageZoom <= view->maximumViewportSize().height());
        QVERIFY(page.width() * pageZoom <= view->maximumViewportSize().width());

        // The fitting zooms follow the window's size.
        w.resize(1200, 900);
        // The new size reaches the view through the event loop, so the check is repeated until the
        // zoom has grown or the time is up.
        QTRY_VERIFY(view->zoom() > pageZoom);

        QTest::mouseClick(button(w, 2), Qt::LeftButton);
        QCOMPARE(checked(), QList<int>{2});
        QCOMPARE(view->zoom(), 1.0);
        QTest::keyClick(view, Qt::Key_Plus);
        // One step multiplies or divides by 1.25. From 1.25, the two steps down below give 1.0 and
        // then 0.8.
        QCOMPARE(view->zoom(), 1.25);
        QTest::keyClick(view, Qt::Key_Minus);
        QTest::keyClick(view, Qt::Key_Minus);
        QCOMPARE(view->zoom(), 0.8);
        // The widget is as wide as the zoomed page, rounded up, plus 27 pixels. For a page of
        // 793.3 pixels at 0.8 that is 635 + 27 = 662.
        QCOMPARE(view->widget()->width(), qCeil(page.width() * 0.8) + 27);

        // A new report starts again at 100 per cent, whatever zoom was chosen before.
        QTest::mouseClick(button(w, 3), Qt::LeftButton);
        // Page width is chosen just before, so the 100 per cent found below can only come from the
        // new report.
        w.setReport(prepare(listOf(5, QStringLiteral("Laporan Kedua"))));
        QCOMPARE(view->zoom(), 1.0);
        QCOMPARE(checked(), QList<int>{2});
        QCOMPARE(view->page(), 0);
    }

    void saveAsPdfAndReopen()
    {
        TestEnv env;
        TfrmPreview w;
        w.setReport(prepare(listOf(150)));
        // Kept for later: both the PDF and the reopened report must have this many pages.
        const int pages = w.view()->pageCount();

        const QString pdf = env.root() + QStringLiteral("/hasil");
        // The answer waits for the next file dialog, so it has to be set before the click that
        // opens one.
        env.files.answer(pdf);   // no suffix: a PDF
        QTest::mouseClick(button(w, 9), Qt::LeftButton);
        QVERIFY(QFile::exists(pdf + QStringLiteral(".pdf")));
        const QString text = pdfText(pdf + QStringLiteral(".pdf"));
        QVERIFY(text.contains(QStringLiteral("Daftar Uji")));
        // arg() fills both places with the same number, which gives the footer of the last page,
        // such as "Halaman 4 dari 4". Finding it shows that the PDF runs to the end.
        QVERIFY(text.contains(QStringLiteral("Halaman %1 dari %1").arg(pages)));

        const QString kept = env.root() + QStringLiteral("/hasil.lap");
        // The suffix .lap keeps the report itself instead of a PDF, in a form that the open button
        // reads back.
        env.files.answer(kept);
        QTest::mouseClick(button(w, 9), Qt::LeftButton);
        QVERIFY(QFile::exists(kept));

        // A different report of one page comes between, so that the title and page count checked
        // after opening must come from the file.
        w.setReport(prepare(listOf(3, QStringLiteral("Lain"))));
        QCOMPARE(w.view()->pageCount(), 1);
        env.files.answer(kept);
        QTest::mouseClick(button(w, 8), Qt::LeftButton);
        QCOMPARE(w.view()->pageCount(), pages);
        QCOMPARE(w.report().title, QStringLiteral("Daftar Uji"));
        QVERIFY(env.messages.shown.isEmpty());

        // Cancelled dialogs do nothing; a file that is no report says so.
        QTest::mouseClick(button(w, 9), Qt::LeftButton);
        QTest::mouseClick(button(w, 8), Qt::LeftButton);
        QVERIFY(env.messages.shown.isEmpty());
        // The PDF saved above serves as a file that exists but is no report.
        env.files.answer(pdf + QStringLiteral(".pdf"));
        QTest::mouseClick(button(w, 8), Qt::LeftButton);
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("File laporan tidak dapat dibaca: %1.pdf").arg(pdf)});
        QCOMPARE(env.messages.shown.first().caption, seams::applicationTitle());
        QCOMPARE(w.view()->pageCount(), pages);   // the report shown stays
    }

    void printing()
    {
        TestEnv env;
        PdfPrinter printer;
        printer.path = env.root() + QStringLiteral("/cetak.pdf");
        TfrmPreview w;
        w.setReport(prepare(listOf(4)));
        QTest::mouseClick(button(w, 10), Qt::LeftButton);
        QVERIFY(pdfText(printer.path).contains(QStringLiteral("Baris 4")));
        // The first print has to go, or the file found at the end could be that one and not the
        // one made by Ctrl+P.
        QFile::remove(printer.path);
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
        // One entry for each print: the button and the key both went through the print dialog.
        QCOMPARE(printer.asked, (QList<bool>{true, true}));
        QVERIFY(QFile::exists(printer.path));
    }

    // A report written into a file on a full disk, by the preview's own save as PDF or by
    // the print dialog's print to a file: the cause is told, and the older file stays whole.
    void pdfOnAFullDiskIsTold_data()
    {
        // The same disk and the same checks serve both ways of writing a PDF. Only the button and
        // the place the path comes from differ.
        QTest::addColumn<bool>("printed");
        QTest::newRow("saved as PDF") << false;
        QTest::newRow("printed to a file") << true;
    }
    void pdfOnAFullDiskIsTold()
    {
        QFETCH(bool, printed);
        TestEnv env;
        const QString folder = env.root() + QStringLiteral("/disk");
        SMALL_DISK_OR_SKIP(disk, folder);
        const QString pdf = folder + QStringLiteral("/laporan.pdf");
        // The old file is placed while there is still room. After the disk is filled, nothing more
        // could be written for the comparison.
        QVERIFY(SmallDisk::placeOldFile(pdf, "laporan lama"));
        QVERIFY(disk->fill());
        PdfPrinter printer;
        printer.path = pdf;
        TfrmPreview w;
        w.setReport(prepare(listOf(60)));
        if (printed) {
            QTest::mouseClick(button(w, 10), Qt::LeftButton);
        } else {
            // Saving asks the file dialog for the path, while printing takes it from the printer
            // set up above.
            env.files.answer(pdf);
            QTest::mouseClick(button(w, 9), Qt::LeftButton);
        }
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("File PDF tidak dapat ditulis: %1 (ruang disk penuh)").arg(pdf)});
        QFile kept(pdf);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("laporan lama"));
        // Hidden files are listed too, so a half-written temporary file left behind would show up
        // beside the filler and the old PDF.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{SmallDisk::fillerName(), QStringLiteral("laporan.pdf")}));
    }

    void closing_data()
    {
        // Only the X button ends the dialog as accepted; Esc and the double click both reject it.
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("X button") << 0 << int(QDialog::Accepted);
        QTest::newRow("Esc") << 1 << int(QDialog::Rejected);
        QTest::newRow("double click on the window") << 2 << int(QDialog::Rejected);
    }

    void closing()
    {
        QFETCH(int, how);
        QFETCH(int, result);
        TestEnv env;
        TfrmPreview w;
        // This has to be set up before preview() is called, because that call returns only when
        // the window is closed. The timer fires inside its loop, and the action then closes the
        // window in the way asked for.
        whileModal([&] {
            QVERIFY(w.isVisible());
            QCOMPARE(w.view()->pageCount(), 1);
            // A double click on the page itself leaves the window open.
            QTest::mouseDClick(w.view()->viewport(), Qt::LeftButton);
            QVERIFY(w.isVisible());
            if (how == 0)
                QTest::mouseClick(button(w, 11), Qt::LeftButton);
            else if (how == 1)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(w.width() / 2, 2));
        });
        // The call comes back with the dialog's result once the action above has closed the
        // window.
        QCOMPARE(w.preview(listOf(3)), result);
        QVERIFY(!w.isVisible());
    }

    // A report is laid out and written with its progress shown; stopped, the preview does not
    // open (or the PDF is not written) and the user is told.
    void stoppedLayoutAndPdf()
    {
        TestEnv env;
        TfrmPreview w;
        // The stop is set for the stage that lays out the pages, so it comes before there is
        // anything to show.
        env.progress.stopIn(QStringLiteral("Menyusun halaman"));
        int opened = 0;
        // Takes the place of the modal loop: it counts the openings and returns at once. It
        // answers Accepted, so the Rejected below can only come from the stopped layout.
        openers::setModalRunner([&](QWidget *) {
            ++opened;
            return int(QDialog::Accepted);
        });
        QCOMPARE(w.preview(listOf(200, QStringLiteral("Laporan Besar"))), int(QDialog::Rejected));
        QCOMPARE(env.progress.titles, QStringList{QStringLiteral("Laporan Besar")});
        QCOMPARE(env.messages.texts(), QStringList{core::StoppedText});
        QCOMPARE(opened, 0);
        env.progress.clear();
        env.messages.clear();
        QCOMPARE(w.preview(listOf(200, QStringLiteral("Laporan Besar"))), int(QDialog::Accepted));
        QCOMPARE(opened, 1);
        // Run to its end, the layout has counted all 200 rows.
        QCOMPARE(env.progress.stages.first().counts.last(), qint64(200));
        // The runner refers to this test's own counter, so it must be taken out before the test
        // ends.
        openers::setModalRunner({});

        env.progress.clear();
        env.messages.clear();
        w.setReport(prepare(listOf(200)));
        // Now the stop falls in the stage that writes the pages, with the report already laid out.
        env.progress.stopIn(QStringLiteral("Mencetak halaman"), 1);
        const QString pdf = env.root() + QStringLiteral("/besar.pdf");
        env.files.answer(pdf);
        QTest::mouseClick(button(w, 9), Qt::LeftButton);
        QCOMPARE(env.messages.texts(), QStringList{core::StoppedText});
        // Stopped in the middle of the writing, it leaves no partial PDF under the chosen name.
        QVERIFY(!QFile::exists(pdf));

        env.progress.clear();
        env.messages.clear();
        // The same path again: the stopped attempt must not stand in the way of a second one.
        env.files.answer(pdf);
        QTest::mouseClick(button(w, 9), Qt::LeftButton);
        QVERIFY(QFile::exists(pdf));
        // Writing counts pages, not rows, so its last count is the number of pages.
        QCOMPARE(env.progress.stages.last().counts.last(), qint64(w.view()->pageCount()));
        QVERIFY(env.messages.shown.isEmpty());
    }

    void oneSharedWindow()
    {
        TestEnv env;
        {
            TfrmPreview made;
            // A window made directly becomes the shared one, and instance() gives it back instead
            // of making another.
            QCOMPARE(TfrmPreview::instance(), &made);
            QCOMPARE(TfrmPreview::instance(), &made);
        }
        // Without one made at start, the first use makes it.
        TfrmPreview *shared = TfrmPreview::instance();
        // The first window went with its block, so instance() has to make a new one here and then
        // keep to it.
        QVERIFY(shared);
        QCOMPARE(TfrmPreview::instance(), shared);
        // No parent or block owns this window, so the test deletes it, while its TestEnv is still
        // there.
        delete shared;
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
