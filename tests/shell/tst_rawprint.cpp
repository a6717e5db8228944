/*
 * Checks that a printed document reaches its queue byte for byte, and that a document the print
 * system refuses is reported once and leaves nothing half open. A test fills in a TRawPrint and
 * calls BeginDoc(), Write() and EndDoc() in that order. The printer behind it is reached through a
 * seam: in most tests the recorder in TestEnv, whose jobs are then compared, in the others a
 * CupsRawPrinter that CupsPrinterScope puts in its place. CupsSession joins an environment, that
 * scope and the length of what the CUPS printer had received before, so that a test compares just
 * its own bytes.
 */
#include "shell/core/rawprint.h"
#include "tests/support/testenv.h"
#include "shell/core/textprint.h"

#include <QTest>

namespace {

// A receipt as the cashier sends it: drawer kick, text with a byte of the upper half of the
// code page, NUL bytes inside control codes, and the cutter.
const QByteArray DrawerKick("\x1b\x70\x00\x19\xfa", 5);   // ESC p 0 25 250
// The length is given because the last byte is NUL: built from the C string alone, the array would
// end after two bytes.
const QByteArray Cutter("\x1d\x56\x00", 3);               // GS V 0

// Control codes and text joined as one array. The named codes are added as QByteArrays, which keep
// their NUL bytes; a plain literal is added only up to its first NUL. The last three bytes have no
// line end after them, so a line end added on the way would show.
QByteArray receipt()
{
    return DrawerKick + "\r\n" + "  TOKO MAJU  \r\nKopi s\xfasu   1 x  12.500\r\nTotal: Rp.  12.500\r\n\r\n" + Cutter +
           "\r\n" + QByteArray("\x1bp0", 3);
}

// Installs the printer of the test CUPS scheduler for one test.
class CupsPrinterScope {
public:
    // The seam gets a pointer to the member, so the scope has to live as long as anything prints
    // through it.
    explicit CupsPrinterScope(const QString &server) : m_printer(server) { seams::setRawPrinter(&m_printer); }
    // Runs before m_printer is destroyed, so the seam is not left with a pointer to a dead
    // printer.
    ~CupsPrinterScope() { seams::setRawPrinter(nullptr); }

private:
    CupsRawPrinter m_printer;
};

// A test on the test CUPS scheduler, whose `queue` stands for the text printer.
class CupsSession {
public:
    // The environment is built before m_scope, whatever this list shows, because members are built
    // in the order of their declaration.
    explicit CupsSession(const QString &queue) : m_scope(testcups::server())
    {
        // TRawPrint finds its queue through this setting when DeviceName is the text printer, so
        // it must be written before a test begins its document.
        WRITTEN(env.settings().write(keys::PrinterQueue, queue));
        // Jobs of an earlier test must be through before the length is taken, or their late bytes
        // would count as this test's. The result is kept and checked in expectReceived().
        m_idleAtStart = testcups::waitUntilIdle();
        m_before = testcups::received().size();
    }

    // Checks that the printer received exactly `expected` since the start, as the job `jobName`.
    void expectReceived(const QByteArray &expected, const QString &jobName) const
    {
        // A failed check returns from this method alone: the test is marked as failed but goes on
        // with its next statement.
        QVERIFY(m_idleAtStart);
        QVERIFY(testcups::waitUntilIdle());
        // The output is waited for by its length, up to 30 seconds, and compared afterwards. With
        // nothing expected the length must simply still be m_before.
        QTRY_COMPARE_WITH_TIMEOUT(testcups::received().size(), m_before + expected.size(), 30000);
        QCOMPARE(testcups::received().mid(m_before), expected);
        // A null name skips this check, for a test that sends no job: the last job would then be
        // somebody else's.
        if (!jobName.isNull())
            QCOMPARE(testcups::lastJobName(), jobName);
    }

    // Declared before m_scope, so it is built first and destroyed last: the CUPS printer takes its
    // place in a finished environment and leaves it before that goes.
    TestEnv env{TestEnv::Options{false, false}};

private:
    CupsPrinterScope m_scope;
    bool m_idleAtStart = false;
    qsizetype m_before = 0;
};

} // namespace

class TestRawPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The setting stands in for the text printer alone, whose name is matched in any case. A blank
    // setting counts as none, and another device name is used as the queue even while a setting
    // exists.
    void queueNames_data()
    {
        QTest::addColumn<QString>("setting");   // empty: not in the settings file
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("queue");
        QTest::newRow("text printer, default") << "" << "Generic / Text Only" << "Generic_Text_Only";
        QTest::newRow("text printer, setting") << "Kasir_1" << "Generic / Text Only" << "Kasir_1";
        QTest::newRow("text printer, any case") << "Kasir_1" << "generic / text only" << "Kasir_1";
        QTest::newRow("blank setting") << "  " << "Generic / Text Only" << "Generic_Text_Only";
        QTest::newRow("other printer as it is") << "Kasir_1" << "EPSON_TM_U220" << "EPSON_TM_U220";
    }
    void queueNames()
    {
        QFETCH(QString, setting);
        QFETCH(QString, device);
        QFETCH(QString, queue);
        TestEnv env(TestEnv::Options{false, false});
        // Two blanks are not empty, so the "blank setting" row really writes them.
        if (!setting.isEmpty())
            WRITTEN(env.settings().write(keys::PrinterQueue, setting));
        QCOMPARE(RawPrintQueue(device), queue);
    }

    void documentSendsBytesUnchanged()
    {
        TestEnv env(TestEnv::Options{false, false});
        TRawPrint printer;
        QCOMPARE(printer.JobName, QStringLiteral("RawPrint"));
        printer.DeviceName = TextPrinterName();
        printer.JobName = QStringLiteral("Print nota 2");
        QVERIFY(printer.BeginDoc());
        QVERIFY(printer.isDocOpen());
        QVERIFY(printer.isPageOpen());
        QVERIFY(printer.NewPage());
        QVERIFY(printer.Write(DrawerKick));
        QVERIFY(printer.Write(QString::fromUtf8("Caf\u00e9 \u20ac\r\n")));
        QVERIFY(printer.Write(QByteArray()));
        QCOMPARE(env.printer.jobs.size(), 0);   // nothing printed before the end
        QVERIFY(printer.EndDoc());
        QVERIFY(!printer.isDocOpen());
        QVERIFY(!printer.isPageOpen());

        QCOMPARE(env.printer.jobs.size(), 1);
        QCOMPARE(env.printer.jobs.at(0).queue, QStringLiteral("Generic_Text_Only"));
        QCOMPARE(env.printer.jobs.at(0).jobName, QStringLiteral("Print nota 2"));
        QCOMPARE(env.printer.jobs.at(0).bytes(), DrawerKick + "Caf\xe9 \x80\r\n");
        QVERIFY(env.messages.shown.isEmpty());
    }

    // Without an open document Write() fails, while NewPage() and EndDoc() succeed with nothing to
    // do. None of them opens a job or bothers the user.
    void operationsWithoutDocument()
    {
        TestEnv env(TestEnv::Options{false, false});
        TRawPrint printer;
        QVERIFY(!printer.Write(QByteArray("A")));
        QVERIFY(printer.NewPage());
        QVERIFY(!printer.isPageOpen());
        QVERIFY(printer.EndDoc());
        QCOMPARE(env.printer.openJobs, 0);
        QVERIFY(env.printer.jobs.isEmpty());
        QVERIFY(env.messages.shown.isEmpty());
    }

    // One object serves several documents: DeviceName is set once and kept, and the second job
    // starts empty instead of carrying on the first.
    void twoDocumentsInARow()
    {
        TestEnv env(TestEnv::Options{false, false});
        TRawPrint printer;
        printer.DeviceName = TextPrinterName();
        for (const char *text : {"satu", "dua"}) {
            QVERIFY(printer.BeginDoc());
            QVERIFY(printer.isPageOpen());
            QVERIFY(printer.Write(QByteArray(text)));
            QVERIFY(printer.EndDoc());
        }
        QCOMPARE(env.printer.jobs.size(), 2);
        QCOMPARE(env.printer.jobs.at(0).bytes(), QByteArray("satu"));
        QCOMPARE(env.printer.jobs.at(1).bytes(), QByteArray("dua"));
    }

    void openDocumentIsEnded()
    {
        TestEnv env(TestEnv::Options{false, false});
        {
            TRawPrint printer;
            printer.DeviceName = TextPrinterName();
            QVERIFY(printer.BeginDoc());
            QVERIFY(printer.Write(QByteArray("pertama")));
            // A new document ends the open one first.
            QVERIFY(printer.BeginDoc());
            QVERIFY(printer.Write(QByteArray("kedua")));
        }
        // The second document was not ended by a call: the printer's destructor did it at the end
        // of the block, so the jobs can be counted only here.
        QCOMPARE(env.printer.jobs.size(), 2);
        QCOMPARE(env.printer.jobs.at(0).bytes(), QByteArray("pertama"));
        QCOMPARE(env.printer.jobs.at(1).bytes(), QByteArray("kedua"));
        QCOMPARE(env.printer.openJobs, 0);
    }

    // No DeviceName is set, and the job goes to the queue recorded as "default". A document
    // without a single Write() still makes a job.
    void defaultPrinterWhenNoneNamed()
    {
        TestEnv env(TestEnv::Options{false, false});
        TRawPrint printer;
        QVERIFY(printer.BeginDoc());
        QVERIFY(printer.EndDoc());
        QCOMPARE(env.printer.jobs.size(), 1);
        QCOMPARE(env.printer.jobs.at(0).queue, QStringLiteral("default"));
    }

    // A refused document is reported: to OnError when set, otherwise to the user.
    void failureIsReported()
    {
        TestEnv env(TestEnv::Options{false, false});
        env.printer.offline = QStringLiteral("The printer or class does not exist.");
        TRawPrint printer;
        printer.DeviceName = TextPrinterName();

        QVERIFY(!printer.BeginDoc());
        QVERIFY(!printer.isDocOpen());
        // LastErrorText() is the bare text of the print system; FailureText() and the message box
        // wrap it in a sentence with the device and its queue.
        QCOMPARE(printer.LastErrorText(), env.printer.offline);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.at(0).icon, MsgIcon::Error);
        QCOMPARE(env.messages.shown.at(0).caption, seams::applicationTitle());
        QCOMPARE(env.messages.shown.at(0).text,
                 QStringLiteral("Gagal mencetak ke printer \"Generic / Text Only\" (antrean \"Generic_Text_Only\"):\r\n"
                                "The printer or class does not exist."));
        QCOMPARE(printer.FailureText(), env.messages.shown.at(0).text);
        QVERIFY(!printer.Write(QByteArray("A")));

        QStringList reported;
        // The handler gets the bare error text, not the whole sentence, and the sender, from which
        // it can read the device.
        printer.OnError = [&reported](TRawPrint &sender, const QString &message) {
            reported << sender.DeviceName + QLatin1Char('|') + message;
        };
        QVERIFY(!printer.BeginDoc());
        QCOMPARE(reported, QStringList{QStringLiteral("Generic / Text Only|The printer or class does not exist.")});
        // Still the one message of the first failure: neither the refused Write() nor the failure
        // handed to OnError added another.
        QCOMPARE(env.messages.shown.size(), 1);

        // The same object can print again once the queue is back, and a successful BeginDoc()
        // clears the old error text.
        env.printer.offline.clear();
        QVERIFY(printer.BeginDoc());
        QCOMPARE(printer.LastErrorText(), QString());
        QVERIFY(printer.EndDoc());
    }

    // The real print system, when it is not there at all.
    void schedulerDownIsReported_data()
    {
        QTest::addColumn<QString>("server");   // below the test's folder when it starts with "/"
        QTest::addColumn<QString>("host");
        QTest::newRow("socket") << "/tidak-ada/cups.sock" << "/tidak-ada/cups.sock";
        // Relies on nothing listening on port 1 of this machine. The error is expected to name the
        // host in quotes.
        QTest::newRow("host and port") << "127.0.0.1:1" << "\"127.0.0.1\"";
    }
    void schedulerDownIsReported()
    {
        QFETCH(QString, server);
        QFETCH(QString, host);
        TestEnv env(TestEnv::Options{false, false});
        // The socket path is moved below the test's own folder, where no such socket exists. The
        // expected text is the end of that longer path, so contains() still finds it.
        if (server.startsWith(QLatin1Char('/')))
            server.prepend(env.root());
        CupsPrinterScope scope(server);
        TRawPrint printer;
        printer.DeviceName = TextPrinterName();
        printer.JobName = QStringLiteral("Print ");
        QVERIFY(!printer.BeginDoc());
        QVERIFY(!printer.Write(QByteArray("A")));
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(env.messages.shown.at(0).text.contains(QStringLiteral("tidak dapat dihubungi")),
                 qPrintable(env.messages.shown.at(0).text));
        QVERIFY2(printer.LastErrorText().contains(host), qPrintable(printer.LastErrorText()));
    }

    // One raw job through the CUPS scheduler arrives at the printer byte for byte.
    void printsThroughCups()
    {
        REQUIRE_CUPS();
        CupsSession cups(testcups::queue());
        TRawPrint printer;
        printer.DeviceName = TextPrinterName();
        printer.JobName = QStringLiteral("Print nota 2");
        QVERIFY2(printer.BeginDoc(), qPrintable(printer.LastErrorText()));
        QVERIFY(printer.NewPage());
        const QByteArray bytes = receipt();
        // The first 7 bytes are the drawer kick (5) and its line end (2). The cut shows that two
        // writes arrive joined, with nothing between them.
        QVERIFY(printer.Write(bytes.left(7)));
        QVERIFY(printer.Write(bytes.mid(7)));
        QVERIFY2(printer.EndDoc(), qPrintable(printer.LastErrorText()));

        cups.expectReceived(bytes, QStringLiteral("Print nota 2"));
        QVERIFY(cups.env.messages.shown.isEmpty());
    }

    // The whole text printout: buffer, "Print.txt", the send, as the printing screens do it.
    void printFileThroughCups()
    {
        REQUIRE_CUPS();
        CupsSession cups(testcups::queue());
        PrepareDotMatrixPrint();
        DotMatrixAddBytes(DrawerKick);
        DotMatrixAddLine(PadCenter(QStringLiteral("TOKO MAJU"), 32));
        DotMatrixAddLine(PadRight(QString::fromUtf8("Kopi s\u00fasu"), 20) + PadLeft(QStringLiteral("12.500"), 12));
        DotMatrixAddLine(QString());
        DotMatrixAddBytes(Cutter);
        QVERIFY(DotMatrixSaveFile());
        QVERIFY(SendPrintFile(QStringLiteral("Print ")));

        cups.expectReceived(DrawerKick + "\r\n" + QByteArray(11, ' ') + "TOKO MAJU" + QByteArray(12, ' ') +
                                "\r\nKopi s\xfasu" + QByteArray(17, ' ') + "12.500\r\n\r\n" + Cutter + "\r\n",
                            QStringLiteral("Print "));
        QVERIFY(cups.env.messages.shown.isEmpty());
    }

    // The queue of the setting does not exist, so BeginDoc() already fails. The calls after it add
    // no second message, and EndDoc() succeeds because no document is open.
    void unknownQueueIsReported()
    {
        REQUIRE_CUPS();
        CupsSession cups(QStringLiteral("Tidak_Ada_Antrean"));
        TRawPrint printer;
        printer.DeviceName = TextPrinterName();
        QVERIFY(!printer.BeginDoc());
        QVERIFY(!printer.Write(receipt()));
        QVERIFY(printer.EndDoc());
        QVERIFY(!printer.LastErrorText().isEmpty());
        const auto &shown = cups.env.messages.shown;
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).icon, MsgIcon::Error);
        QVERIFY2(shown.at(0).text.startsWith(QStringLiteral(
                     "Gagal mencetak ke printer \"Generic / Text Only\" (antrean \"Tidak_Ada_Antrean\"):\r\n")),
                 qPrintable(shown.at(0).text));
        cups.expectReceived(QByteArray(), QString());
    }
};

// Raw printing draws nothing, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestRawPrint)
#include "tst_rawprint.moc"
