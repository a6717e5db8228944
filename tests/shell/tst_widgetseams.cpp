// The real message boxes behind the message seam speak Indonesian, whatever words the caller
// gave its standard buttons, and break their lines where the text does.

#include "shell/core/seams.h"
#include "shell/ui/widgetseams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// The button texts of the next message box, which is then closed with its first button.
struct BoxReader {
    QStringList texts;
    QString message;
    void arm()
    {
        QTimer::singleShot(0, [this] { read(); });
    }
    void read()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            arm();
            return;
        }
        message = box->text();
        QList<QAbstractButton *> buttons = box->buttons();
        std::sort(buttons.begin(), buttons.end(),
                  [](QAbstractButton *a, QAbstractButton *b) { return a->x() < b->x(); });
        for (QAbstractButton *b : buttons)
            texts << b->text();
        box->defaultButton() ? box->defaultButton()->click() : buttons.first()->click();
    }
};

} // namespace

class TestWidgetSeams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        seams::installWidgetDefaults();
        seams::setMessages(nullptr);
    }

    void standardButtonsInIndonesian_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("shown");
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
        if (question)
            seams::messages().ask(text, QStringLiteral("Informasi"), MsgIcon::Question, {QStringLiteral("&Yes"), QStringLiteral("&No")});
        else
            seams::info(text, QStringLiteral("Informasi"));
        QCOMPARE(reader.message, shown);
    }
};

QTEST_MAIN(TestWidgetSeams)
#include "tst_widgetseams.moc"
