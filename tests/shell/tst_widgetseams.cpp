// The real message boxes behind the message seam speak Indonesian, whatever words the caller
// gave its standard buttons, and break their lines where the text does; so do the file dialogs
// behind the file-dialog seam, for which Qt ships no Indonesian words.

#include "shell/core/seams.h"
#include "shell/ui/widgetseams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// The button texts of the next message box, which is then closed with its first button.
struct BoxReader {
    QStringList texts;
    QString message;
    // Must be called before the call that opens the box: that call blocks until the box is closed,
    // and the zero timer fires inside the box's own event loop. The timer holds `this`, so the
    // reader has to outlive it.
    void arm()
    {
        QTimer::singleShot(0, [this] { read(); });
    }
    void read()
    {
        // Null while no box is up yet, and also while another modal widget such as a file dialog
        // is the active one. In both cases the reader arms itself again and so polls until a
        // message box comes.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            arm();
            return;
        }
        message = box->text();
        QList<QAbstractButton *> buttons = box->buttons();
        // Sorted by position, so `texts` runs left to right as on screen and `first()` below is
        // the leftmost button.
        std::sort(buttons.begin(), buttons.end(),
                  [](QAbstractButton *a, QAbstractButton *b) { return a->x() < b->x(); });
        for (QAbstractButton *b : buttons)
            texts << b->text();
        // The click ends the box's event loop and lets the blocked caller go on, so the text and
        // captions are gathered before it. The leftmost button serves only when the box has no
        // default one.
        box->defaultButton() ? box->defaultButton()->click() : buttons.first()->click();
    }
};

// What the next file dialog shows: its labels, the texts of its shown labels and buttons, and
// whether it is Qt's own; then `act` answers it.
struct FileDialogReader {
    // Runs while the seam call is still blocked, and has to bring the dialog to an end or that
    // call never returns. Rejecting is the answer unless a test sets its own.
    std::function<void(QFileDialog &)> act = [](QFileDialog &d) { d.reject(); };
    // Keyed by the number of the QFileDialog::DialogLabel value.
    QHash<int, QString> labels;
    QStringList shown;
    bool own = false;
    bool seen = false;
    void arm()
    {
        QTimer::singleShot(0, [this] { read(); });
    }
    void read()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // A dialog not yet on screen is waited for as well: its children would all count as hidden
        // and `shown` would stay empty.
        if (!dialog || !dialog->isVisible()) {
            arm();
            return;
        }
        // Tells a rejected dialog from one that never came, since both leave the caller with an
        // empty path.
        seen = true;
        own = dialog->testOption(QFileDialog::DontUseNativeDialog);
        for (const QFileDialog::DialogLabel l : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                                 QFileDialog::Accept, QFileDialog::Reject})
            labels.insert(int(l), dialog->labelText(l));
        // Only visible labels count, so `shown` holds what a user can read, while `labels` above
        // holds what the dialog was told to say.
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                shown << label->text();
        for (const QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->isVisible())
                shown << button->text();
        // Last, because it may close the dialog that the lines above read.
        act(*dialog);
    }
};

} // namespace

// Each test arms a reader, then makes a seam call that blocks in a modal loop. The reader records
// and answers the box or dialog from within that loop, and the test compares the record once the
// call returns.
class TestWidgetSeams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        seams::installWidgetDefaults();
        // With no replacement set, the message calls reach a real QMessageBox, which is what
        // BoxReader waits for.
        seams::setMessages(nullptr);
    }

    void standardButtonsInIndonesian_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("shown");
        // Captions with and without the ampersand lead to the same word: "&Yes" here and "Yes" in
        // the next row both become "&Ya".
        QTest::newRow("reprint question") << QStringList{"&Yes", "&No"} << QStringList{"&Ya", "&Tidak"};
        QTest::newRow("plain words") << QStringList{"Yes", "No", "Cancel"} << QStringList{"&Ya", "&Tidak", "Batal"};
        QTest::newRow("ok") << QStringList{"OK", "Cancel"} << QStringList{"OK", "Batal"};
        QTest::newRow("own captions stay") << QStringList{"Backup", "Keluar", "Batal"}
                                           << QStringList{"Backup", "Keluar", "Batal"};
    }
    void standardButtonsInIndonesian()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, shown);
        BoxReader reader;
        reader.arm();
        const int answer = seams::messages().ask(QStringLiteral("Yakin Ingin Print Ulang"), QStringLiteral("Informasi"),
                                                 MsgIcon::Question, given);
        // The answer is a position in `given`, not on screen: 0 means the first caption given,
        // whatever place the style put its button in.
        QCOMPARE(answer, 0);
        QStringList expected = shown;
        QStringList got = reader.texts;
        // Their order on screen is the style's; the words are what counts.
        expected.sort();
        got.sort();
        QCOMPARE(got, expected);
    }

    void noticeButton()
    {
        BoxReader reader;
        reader.arm();
        seams::error(QStringLiteral("Printer tidak menerima cetakan."));
        // Comparing the whole list also proves that a notice has no second button.
        QCOMPARE(reader.texts, QStringList{QStringLiteral("OK")});
    }

    // The system's texts break their lines with a lone carriage return; the box shows each
    // line on a line of its own, notices and questions alike.
    void lineBreaksShown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("question");
        QTest::newRow("lone return") << QStringLiteral("Tutup tahun\rselesai di proses")
                                     << QStringLiteral("Tutup tahun\nselesai di proses") << false;
        // A return with its line feed is one break, not two: "\r\n" becomes a single "\n", and the
        // space before it stays.
        QTest::newRow("return and line feed") << QStringLiteral("Data gagal dihapus !\r\nPesan kesalahan : \r\nx")
                                              << QStringLiteral("Data gagal dihapus !\nPesan kesalahan : \nx") << false;
        QTest::newRow("question") << QStringLiteral("Periode salah...\rMasukkan tahun dalam 2 digit")
                                  << QStringLiteral("Periode salah...\nMasukkan tahun dalam 2 digit") << true;
        QTest::newRow("one line") << QStringLiteral("Berhasil Disimpan") << QStringLiteral("Berhasil Disimpan") << false;
    }
    void lineBreaksShown()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(bool, question);
        BoxReader reader;
        reader.arm();
        // Questions and notices enter the seam by different calls, so both are tried; the box is
        // answered by the reader and the answer itself does not matter here.
        if (question)
            seams::messages().ask(text, QStringLiteral("Informasi"), MsgIcon::Question, {QStringLiteral("&Yes"), QStringLiteral("&No")});
        else
            seams::info(text, QStringLiteral("Informasi"));
        QCOMPARE(reader.message, shown);
    }

    // Every file dialog the program opens is Qt's own with Indonesian labels and buttons; no
    // English word of Qt's is left on it.
    void fileDialogsInIndonesian_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("accept");
        QTest::newRow("save") << "save" << "Nama file:" << "&Simpan";
        QTest::newRow("open") << "open" << "Nama file:" << "&Buka";
        // Choosing a folder has its own name label and accept button, unlike the two kinds that
        // choose a file.
        QTest::newRow("folder") << "folder" << "Folder:" << "&Pilih";
    }
    void fileDialogsInIndonesian()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fileName);
        QFETCH(QString, accept);
        QTemporaryDir dir;
        FileDialogReader reader;
        reader.arm();
        QString chosen;
        if (kind == QLatin1String("save"))
            chosen = seams::fileDialogs().saveFileName(QStringLiteral("Export ke Excel"), dir.path(), QStringLiteral("File Excel (*.xlsx)"));
        else if (kind == QLatin1String("open"))
            chosen = seams::fileDialogs().openFileName(QStringLiteral("Buka"), dir.path(), QStringLiteral("File Zip (*.zip)"));
        else
            chosen = seams::fileDialogs().existingFolder(QStringLiteral("Folder Database"), dir.path());
        QVERIFY(reader.seen);
        // The reader's default action rejected the dialog, and a rejected dialog gives an empty
        // path.
        QVERIFY(chosen.isEmpty());
        QVERIFY(reader.own);
        QCOMPARE(reader.labels.value(QFileDialog::LookIn), QStringLiteral("Lihat di:"));
        QCOMPARE(reader.labels.value(QFileDialog::FileName), fileName);
        QCOMPARE(reader.labels.value(QFileDialog::FileType), QStringLiteral("Jenis file:"));
        QCOMPARE(reader.labels.value(QFileDialog::Accept), accept);
        QCOMPARE(reader.labels.value(QFileDialog::Reject), QStringLiteral("&Batal"));
        // The labels set on the dialog are not enough: the visible buttons must carry them too,
        // ampersand included.
        QVERIFY2(reader.shown.contains(accept) && reader.shown.contains(QStringLiteral("&Batal")),
                 qPrintable(reader.shown.join(QLatin1Char('|'))));
        // Each word is looked for as a part of the text, so "Cancel" finds "&Cancel" and "File
        // name" finds "File name:".
        for (const char *english : {"Look in", "File name", "Files of type", "Directory", "&Save", "&Open", "&Choose",
                                       "Cancel"})
            for (const QString &text : std::as_const(reader.shown))
                QVERIFY2(!text.contains(QLatin1String(english)), qPrintable(text));
    }

    // The file list too: its column heads, the computer above the folders, a folder's kind,
    // sizes and dates in the shop's form.
    void fileListInIndonesian()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("arsip")));
        QFile zip(dir.filePath(QStringLiteral("b.zip")));
        QVERIFY(zip.open(QIODevice::WriteOnly));
        // 1536 bytes are 1.5 times 1024, which the list must show as "1,5 kB" with a decimal
        // comma.
        zip.write(QByteArray(1536, 'x'));
        // The bytes must reach the file before its time is set; written later, at close, they
        // would give it the current time again.
        QVERIFY(zip.flush());
        QVERIFY(zip.setFileTime(QDateTime(QDate(2026, 12, 25), QTime(8, 20)), QFileDevice::FileModificationTime));
        zip.close();
        // The folder's time is not set by the test, so the expected text is made from what the
        // disk says.
        const QString folderDate =
            QFileInfo(dir.filePath(QStringLiteral("arsip"))).lastModified().toString(QStringLiteral("dd/MM/yyyy HH.mm"));
        QStringList heads;
        QStringList rows;
        QStringList places;
        FileDialogReader reader;
        // Captures by reference are fine here: it runs while openFileName() below is blocked, with
        // all these locals alive.
        reader.act = [&](QFileDialog &d) {
            // "treeView" and, further down, "sidebar" are the object names Qt's own dialog gives
            // these widgets.
            auto *view = d.findChild<QTreeView *>(QStringLiteral("treeView"));
            QAbstractItemModel *m = view->model();
            for (int c = 0; c < 4; ++c)
                heads << m->headerData(c, Qt::Horizontal).toString();
            // The file model lists a folder in the background, so the rows come some time after
            // the dialog shows. Two are expected, "arsip" and "b.zip"; if they don't come within
            // 10 seconds, the comparison of `rows` fails.
            const bool listed = QTest::qWaitFor([&] { return m->rowCount(view->rootIndex()) == 2; }, 10000);
            Q_UNUSED(listed);
            for (int r = 0; r < m->rowCount(view->rootIndex()); ++r) {
                QStringList cells;
                for (const int c : {0, 1, 3})
                    cells << m->index(r, c, view->rootIndex()).data().toString();
                // The kind is compared for the folder only. The zip gets an empty last cell, so
                // its row ends in a bare separator: "b.zip|1,5 kB|25/12/2026 08.20|".
                cells << (m->index(r, 0, view->rootIndex()).data().toString() == QLatin1String("arsip")
                              ? m->index(r, 2, view->rootIndex()).data().toString()
                              : QString());
                rows << cells.join(QLatin1Char('|'));
            }
            if (auto *sidebar = d.findChild<QListView *>(QStringLiteral("sidebar")))
                for (int r = 0; r < sidebar->model()->rowCount(); ++r)
                    places << sidebar->model()->index(r, 0).data().toString();
            d.reject();
        };
        reader.arm();
        seams::fileDialogs().openFileName(QStringLiteral("Buka"), dir.path(), QStringLiteral("File Zip (*.zip)"));
        QVERIFY(reader.seen);
        QCOMPARE(heads, (QStringList{QStringLiteral("Nama"), QStringLiteral("Ukuran"), QStringLiteral("Jenis"),
                                     QStringLiteral("Tanggal Diubah")}));
        // Sorted, so the order in which the view lists them has no say.
        rows.sort();
        // A folder shows no size, hence the two separators after "arsip".
        QCOMPARE(rows, (QStringList{QStringLiteral("arsip||%1|Folder file").arg(folderDate),
                                    QStringLiteral("b.zip|1,5 kB|25/12/2026 08.20|")}));
        // The other places depend on the machine, so only this one is required.
        QVERIFY2(places.contains(QStringLiteral("Komputer")), qPrintable(places.join(QLatin1Char('|'))));
    }

    // A file chosen to save over is asked about in Indonesian (Qt's own question is English).
    void overwriteAskedInIndonesian()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("penjualan.xlsx"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        int dialogs = 0;
        BoxReader box;
        FileDialogReader reader;
        reader.act = [&](QFileDialog &d) {
            ++dialogs;
            if (dialogs == 1) {
                // Armed before the file is accepted, as the question blocks once it opens. Until
                // then the file dialog is the active modal widget and the box reader keeps
                // polling.
                box.arm();
                d.selectFile(existing);
                // Queued, so that this action returns before the question opens its own event
                // loop. Called by name because accept() is protected in QFileDialog.
                QMetaObject::invokeMethod(&d, "accept", Qt::QueuedConnection);
            } else {
                d.reject();
            }
        };
        reader.arm();
        // BoxReader clicks the default button, "Ya": the first question then chooses the file.
        const QString chosen = seams::fileDialogs().saveFileName(QStringLiteral("Export ke Excel"), dir.path(),
                                                                 QStringLiteral("File Excel (*.xlsx)"));
        // Compared as files rather than strings, so another spelling of the same path still
        // matches.
        QCOMPARE(QFileInfo(chosen), QFileInfo(existing));
        QCOMPARE(dialogs, 1);
        QCOMPARE(box.message, QStringLiteral("File \"%1\" sudah ada.\nGanti file itu?").arg(QDir::toNativeSeparators(existing)));
        // Here the order counts as well: "Ya" must stand to the left of "Tidak".
        QCOMPARE(box.texts, (QStringList{QStringLiteral("Ya"), QStringLiteral("Tidak")}));
    }
};

// Message boxes and file dialogs need a QApplication, which this macro creates in a test built
// with Qt Widgets.
QTEST_MAIN(TestWidgetSeams)
#include "tst_widgetseams.moc"
