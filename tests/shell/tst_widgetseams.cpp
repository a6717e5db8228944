// The real message boxes behind the message seam speak Indonesian, whatever words the caller
// gave its standard buttons.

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
};

QTEST_MAIN(TestWidgetSeams)
#include "tst_widgetseams.moc"
