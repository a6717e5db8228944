/*
 * Checks text printing from padded columns to the bytes that reach the receipt printer. The layout
 * tests compare finished lines, and the code page tests compare characters with the bytes they
 * become. The file tests follow the order a print needs: PrepareDotMatrixPrint empties the buffer,
 * the DotMatrixAdd calls fill it, DotMatrixSaveFile writes "Print.txt" and SendPrintFile hands
 * that file to the printer. The buffer is shared by these free functions and belongs to no object,
 * so a test prepares it before relying on its contents. TestEnv supplies the folder and settings
 * and records the messages and printer jobs.
 */
#include "shell/core/rawprint.h"
#include "tests/support/testenv.h"
#include "shell/core/textprint.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// A file that cannot be opened gives empty bytes, the same as an empty file, so a comparison with
// empty bytes does not show that the file exists.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because QVERIFY can leave the function it stands in with a bare return.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The length is given because the third byte is zero: built from the literal alone, the array
// would end after two bytes.
const QByteArray DrawerKick("\x1b\x70\x00\x19\xfa", 5);   // ESC p 0 25 250

} // namespace

class TestTextPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows fix the order of the steps: the text is trimmed first, then cut at its end or
    // filled up with blanks. Mode 0 puts the blanks before the text, 1 after it, 2 on both sides,
    // and any other number, here 3, adds none.
    void padding_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("left trims first") << 0 << "  12" << 5 << "   12";
        QTest::newRow("right pads after") << 1 << "ABC" << 5 << "ABC  ";
        // Three blanks are left over: one goes before and two after, so the odd one lands on the
        // right.
        QTest::newRow("centre odd blank after") << 2 << "AB" << 5 << " AB  ";
        QTest::newRow("centre even") << 2 << "AB" << 6 << "  AB  ";
        QTest::newRow("right cuts") << 1 << "ABCDEFG" << 3 << "ABC";
        // Blanks go on the left in this mode, but the cut still takes the end: "ABCDEFG" becomes
        // "ABC", not "EFG".
        QTest::newRow("left cuts the end too") << 0 << "ABCDEFG" << 3 << "ABC";
        QTest::newRow("centre cuts") << 2 << "ABCDEFG" << 3 << "ABC";
        QTest::newRow("centre exact width") << 2 << "ABCDE" << 5 << "ABCDE";
        QTest::newRow("left exact width") << 0 << "ABCDE" << 5 << "ABCDE";
        // A width of zero or below gives an empty text, not the uncut one.
        QTest::newRow("width 0") << 2 << "AB" << 0 << "";
        QTest::newRow("negative width") << 1 << "AB" << -2 << "";
        QTest::newRow("empty text") << 0 << "" << 3 << "   ";
        QTest::newRow("control characters trimmed") << 1 << "\x1b\t ABC \r\n" << 5 << "ABC  ";
        QTest::newRow("inner blanks kept") << 2 << " A  B " << 6 << " A  B ";
        // Trimmed, the text has 19 characters and loses only its last. Cutting to 18 before
        // trimming would leave just "Anda Sudah Berh".
        QTest::newRow("trim then cut") << 1 << "   Anda Sudah Berhemat" << 18 << "Anda Sudah Berhema";
        QTest::newRow("other mode only trims and cuts") << 3 << "  ABCDEFG " << 4 << "ABCD";
        // The emoji takes two UTF-16 units, so the QString's size() is 3 and already equals the
        // width. Counted in characters the text has 2, which leaves room for one blank.
        QTest::newRow("wide character counts once") << 0 << QString::fromUtf8("A😀") << 3 << QString::fromUtf8(" A😀");
    }
    void padding()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(PadText(mode, text, width), expected);
        // Mode 3 has no function of its own, so only PadText is checked for it.
        switch (mode) {
        case 0: QCOMPARE(PadLeft(text, width), expected); break;
        case 1: QCOMPARE(PadRight(text, width), expected); break;
        case 2: QCOMPARE(PadCenter(text, width), expected); break;
        default: break;
        }
    }

    // A row of a receipt's item (a name that may be shortened, a quantity, a price and a total)
    // or of a total (a label, ": Rp." and the amount) on paper of a given width.
    void printRow_data()
    {
        QTest::addColumn<bool>("item");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("paper");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("item as laid out") << true << "12.350" << "16.673" << 38
                                          << QStringList{"Susu Bubuk Kaleng  1,5 12.350   16.673"};
        // The price is one character over its 6, while the total fills 7 of its 9. One of the two
        // blanks between them goes, and the row stays at 38.
        QTest::newRow("a wide price takes the blanks after it")
            << true << "125.000" << "187.500" << 38 << QStringList{"Susu Bubuk Kaleng  1,5 125.000 187.500"};
        // The figures with one blank between them take 3 + 1 + 9 + 1 + 9 = 23 of the 38. One more
        // blank parts them from the name, which keeps 14 characters.
        QTest::newRow("the blanks left of the figures go first")
            << true << "1.250.000" << "1.875.000" << 38 << QStringList{"Susu Bubuk Kal 1,5 1.250.000 1.875.000"};
        // Price and total each grow by one character, so the name gives up two more and keeps 12.
        QTest::newRow("then the name")
            << true << "12.500.000" << "18.750.000" << 38 << QStringList{"Susu Bubuk K 1,5 12.500.000 18.750.000"};
        // The figures now need 31, which would leave the name 6 characters. It gets a line of its
        // own instead, still cut to its 17, and the figures stand flush right below it after 7
        // blanks.
        QTest::newRow("figures on a line of their own")
            << true << "1.250.000.000" << "1.875.000.000" << 38
            << QStringList{"Susu Bubuk Kaleng", "       1,5 1.250.000.000 1.875.000.000"};
        // Quantity and price take 17 of the 20, and the total with its blank would need 14 more,
        // so it moves to a third line, flush right as well.
        QTest::newRow("figures on as many lines as they need")
            << true << "1.250.000.000" << "1.875.000.000" << 20
            << QStringList{"Susu Bubuk Kaleng", "   1,5 1.250.000.000", "       1.875.000.000"};
        QTest::newRow("total as laid out") << false << QString() << "26.673" << 32
                                           << QStringList{"      Total: Rp.          26.673"};
        // The amount has 17 characters, one over its column, and a blank must still part it from
        // ": Rp.". The label therefore gives up two of its six leading blanks.
        QTest::newRow("the label gives its blanks")
            << false << QString() << "1.234.567.890.123" << 32 << QStringList{"    Total: Rp. 1.234.567.890.123"};
        // Label, literal, one blank and the 22 characters of the amount make 5 + 5 + 1 + 22 = 33,
        // one too many even without leading blanks. On a line of its own the label keeps its usual
        // place.
        QTest::newRow("the amount goes under its label")
            << false << QString() << "-9.123.234.567.890.123" << 32 << QStringList{"      Total: Rp.", "          -9.123.234.567.890.123"};
    }
    void printRow()
    {
        QFETCH(bool, item);
        QFETCH(QString, price);
        QFETCH(QString, total);
        QFETCH(int, paper);
        QFETCH(QStringList, expected);
        PrintRow row(paper);
        // The item's columns add up to 17 + 1 + 4 + 1 + 6 + 9 = 38 and the total's to 11 + 5 + 16
        // = 32, the paper of the rows that fit as laid out. The name has 23 characters, so it is
        // cut even there.
        if (item)
            row.text(QStringLiteral("Susu Bubuk Kaleng Besar"), 17, 1, true).space(1).figure(QStringLiteral("1,5"), 4).space(1)
                .figure(price, 6).figure(total, 9);
        else
            row.text(QStringLiteral("Total"), 11, 0).literal(QStringLiteral(": Rp.")).figure(total, 16);
        QCOMPARE(row.lines(), expected);
    }

    // A count of zero or below gives an empty text, as a width does in padding.
    void repeatChar()
    {
        QCOMPARE(RepeatChar(QLatin1Char('-'), 40), QString(40, QLatin1Char('-')));
        QCOMPARE(RepeatChar(QLatin1Char('='), 1), QStringLiteral("="));
        QCOMPARE(RepeatChar(QLatin1Char('-'), 0), QString());
        QCOMPARE(RepeatChar(QLatin1Char('-'), -3), QString());
    }

    // The expected bytes are those of Windows-1252. A character the page lacks becomes a question
    // mark and does not vanish, so the columns behind it keep their place.
    void codePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "Toko 12" << QByteArray("Toko 12");
        QTest::newRow("latin letter") << QString::fromUtf8("Café") << QByteArray("Caf\xe9");
        // The literal is split because a hex escape takes in every hex digit after it: the 5 would
        // become part of the escape.
        QTest::newRow("euro") << QString::fromUtf8("€5") << QByteArray("\x80" "5");
        QTest::newRow("right quote") << QString::fromUtf8("’") << QByteArray("\x92");
        QTest::newRow("control codes as characters")
            << QString(QChar(0x1b)) + QChar(0x70) + QChar(0) + QChar(0x19) + QChar(0xfa) << DrawerKick;
        // Windows-1252 gives byte 0x81 no character, so the control of that number keeps it. Byte
        // 0x80 is the euro sign, so the control U+0080 in the next row has no byte left.
        QTest::newRow("unassigned byte keeps its control") << QString(QChar(0x81)) << QByteArray("\x81");
        QTest::newRow("C1 control outside the page") << QString(QChar(0x80)) << QByteArray("?");
        QTest::newRow("outside the page") << QString::fromUtf8("Rp 中") << QByteArray("Rp ?");
        // Encoding each UTF-16 unit by itself would give two question marks here.
        QTest::newRow("surrogate pair is one character") << QString::fromUtf8("a😀b") << QByteArray("a?b");
    }
    void codePage()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(codepage::encode(text), bytes);
    }

    // Each of the 256 bytes must come back unchanged, the unassigned ones included. The second
    // comparison is needed because a round trip alone does not show which character a byte became.
    void codePageRoundTrip()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(codepage::encode(codepage::decode(all)), all);
        QCOMPARE(codepage::decode(QByteArray("\x92")), QString(QChar(0x2019)));
    }

    // The saved file holds the buffer's lines byte for byte, each ended by CR LF.
    void savesPrintFile()
    {
        TestEnv env;
        QVERIFY(PrepareDotMatrixPrint());
        DotMatrixAddBytes(DrawerKick);
        DotMatrixAddLine(PadCenter(QStringLiteral("Toko Maju"), 12));
        DotMatrixAddLine(PadRight(QString::fromUtf8("Café"), 6) + PadLeft(QStringLiteral("1.500"), 6));
        DotMatrixAddLine(QString());
        DotMatrixAddLine(RepeatChar(QLatin1Char('-'), 4));
        DotMatrixAddLine(QString::fromUtf8("Sisa € 中"));
        DotMatrixAddBytes(QByteArray("\x1d\x56\x00", 3));
        // Raw bytes make a line just as text does, and so does the empty string: seven calls,
        // seven lines.
        QCOMPARE(DotMatrixLines().size(), 7);

        QVERIFY(DotMatrixSaveFile());
        // "Toko Maju" has 9 characters in 12, hence one blank before it and two after. The drawer
        // command and the last three bytes are followed by CR LF like any text.
        const QByteArray expected = DrawerKick + "\r\n"
                                    " Toko Maju  \r\n"
                                    "Caf\xe9   1.500\r\n"
                                    "\r\n"
                                    "----\r\n"
                                    "Sisa \x80 ?\r\n" +
                                    QByteArray("\x1d\x56\x00", 3) + "\r\n";
        QCOMPARE(readFile(QDir(env.printFolder()).filePath(QStringLiteral("Print.txt"))), expected);
        QCOMPARE(PrintFilePath(), QDir(env.printFolder()).filePath(QStringLiteral("Print.txt")));
        QCOMPARE(readFile(QDir(env.printFolder()).filePath(QStringLiteral("print.bat"))),
                 QByteArray("command.com /c type print.txt > prn\r\n"));
        QVERIFY(env.messages.shown.isEmpty());
    }

    void prepareEmptiesBufferAndKeepsBatchFile()
    {
        TestEnv env;
        const QString bat = QDir(env.printFolder()).filePath(QStringLiteral("print.bat"));
        writeFile(bat, "copy print.txt lpt1\r\n");
        // Added before the preparation, as lines left over from an earlier print would be.
        DotMatrixAddLine(QStringLiteral("sisa lama"));
        QVERIFY(PrepareDotMatrixPrint());
        QVERIFY(DotMatrixLines().isEmpty());
        QCOMPARE(readFile(bat), QByteArray("copy print.txt lpt1\r\n"));
    }

    void saveReplacesEarlierFile()
    {
        TestEnv env;
        PrepareDotMatrixPrint();
        DotMatrixAddLine(QStringLiteral("baris panjang pertama"));
        DotMatrixAddLine(QStringLiteral("baris kedua"));
        QVERIFY(DotMatrixSaveFile());
        PrepareDotMatrixPrint();
        // The new file has 3 bytes where the old one had 36, so writing over it without emptying
        // it first would leave the rest of the old lines behind.
        DotMatrixAddLine(QStringLiteral("X"));
        QVERIFY(DotMatrixSaveFile());
        QCOMPARE(readFile(PrintFilePath()), QByteArray("X\r\n"));
        // An empty buffer is saved too: it must replace the earlier print, or those lines could be
        // sent again.
        PrepareDotMatrixPrint();
        QVERIFY(DotMatrixSaveFile());
        QCOMPARE(readFile(PrintFilePath()), QByteArray());
    }

    void printFolderFromSettingsWithoutDataModule()
    {
        TestEnv env(TestEnv::Options{false, false});
        QCOMPARE(PrintFolder(), env.printFolder());
        PrepareDotMatrixPrint();
        DotMatrixAddLine(QStringLiteral("A"));
        QVERIFY(DotMatrixSaveFile());
        QCOMPARE(readFile(QDir(env.printFolder()).filePath(QStringLiteral("Print.txt"))), QByteArray("A\r\n"));
    }

    // A missing print folder is reported, never silent: shown, or handed to the caller.
    void saveFailureIsReported()
    {
        TestEnv env;
        WRITTEN(env.settings().write(keys::LetakProg, env.root() + QStringLiteral("/tidak-ada")));
        env.startDataModule();
        // The failed preparation shows no message of its own: the single one counted below comes
        // from the save.
        QVERIFY(!PrepareDotMatrixPrint());
        DotMatrixAddLine(QStringLiteral("A"));

        QVERIFY(!DotMatrixSaveFile());
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.at(0).icon, MsgIcon::Error);
        QCOMPARE(env.messages.shown.at(0).caption, seams::applicationTitle());
        QVERIFY(env.messages.shown.at(0).text.startsWith(QStringLiteral("File cetak \"")));
        QVERIFY(env.messages.shown.at(0).text.contains(QStringLiteral("tidak-ada/Print.txt")));

        QString error;
        QVERIFY(!DotMatrixSaveFile(&error));
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(error.contains(QStringLiteral("tidak dapat disimpan")));
    }

    // "Print.txt" goes to the receipt printer unchanged, as one job under the caller's name.
    void sendsPrintFile_data()
    {
        QTest::addColumn<QString>("queueSetting");   // empty: not in the settings file
        QTest::addColumn<QString>("queue");
        QTest::newRow("default queue") << "" << "Generic_Text_Only";
        QTest::newRow("queue from settings") << "EPSON_TM_U220" << "EPSON_TM_U220";
    }
    void sendsPrintFile()
    {
        QFETCH(QString, queueSetting);
        QFETCH(QString, queue);
        TestEnv env;
        if (!queueSetting.isEmpty())
            WRITTEN(env.settings().write(keys::PrinterQueue, queueSetting));
        PrepareDotMatrixPrint();
        DotMatrixAddBytes(DrawerKick);
        DotMatrixAddLine(QString::fromUtf8("Total: Rp.  12.500 é"));
        QVERIFY(DotMatrixSaveFile());

        QVERIFY(SendPrintFile(QStringLiteral("Print nota 2")));
        QCOMPARE(env.printer.jobs.size(), 1);
        QCOMPARE(env.printer.jobs.at(0).queue, queue);
        QCOMPARE(env.printer.jobs.at(0).jobName, QStringLiteral("Print nota 2"));
        // The first comparison shows that the job is the file, the second that the file is right:
        // é is the one byte 0xE9, not its two UTF-8 bytes.
        QCOMPARE(env.printer.jobs.at(0).bytes(), readFile(PrintFilePath()));
        QCOMPARE(env.printer.jobs.at(0).bytes(), DrawerKick + "\r\nTotal: Rp.  12.500 \xe9\r\n");
        QVERIFY(env.messages.shown.isEmpty());
    }

    void sendFailuresAreReported_data()
    {
        QTest::addColumn<bool>("writeFile");
        QTest::addColumn<QString>("offline");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no print file") << false << "" << "tidak dapat dibaca";
        QTest::newRow("printer missing") << true << "The printer or class does not exist."
                                         << "Gagal mencetak ke printer \"Generic / Text Only\" (antrean "
                                            "\"Generic_Text_Only\"):\r\nThe printer or class does not exist.";
    }
    void sendFailuresAreReported()
    {
        // Within this function the name means the column's flag and hides the helper writeFile.
        QFETCH(bool, writeFile);
        QFETCH(QString, offline);
        QFETCH(QString, reason);
        TestEnv env;
        env.printer.offline = offline;
        if (writeFile) {
            PrepareDotMatrixPrint();
            DotMatrixAddLine(QStringLiteral("A"));
            QVERIFY(DotMatrixSaveFile());
        }

        QVERIFY(!SendPrintFile(QStringLiteral("Print ")));
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.at(0).icon, MsgIcon::Error);
        QVERIFY2(env.messages.shown.at(0).text.contains(reason), qPrintable(env.messages.shown.at(0).text));

        // A caller that takes the failure text gets it instead of a message.
        QString error;
        QVERIFY(!SendPrintFile(QStringLiteral("Print "), &error));
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(error.contains(reason), qPrintable(error));
        // Neither of the two failed calls may leave a job behind, finished or still open.
        QVERIFY(env.printer.jobs.isEmpty());
        QCOMPARE(env.printer.openJobs, 0);
    }
};

// No window is shown here, so a QCoreApplication without a GUI is enough.
QTEST_GUILESS_MAIN(TestTextPrint)
#include "tst_textprint.moc"
