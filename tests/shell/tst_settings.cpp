/*
 * Checks how settings are read from and written to an ini file, how passwords in it are sealed
 * with a key file, and what the user is told when either file fails. The tests put known bytes on
 * disk, go through IniFile, Settings, secrets or the data module, then compare the returned
 * values, the messages shown and often the raw bytes left behind. Order matters where TestEnv
 * holds the data module back: the settings file is changed first, because starting the module is
 * what reads it. Faults such as a full disk or a damaged key are likewise set up before the call
 * under test.
 */
#include "shell/core/colortext.h"
#include "shell/core/inifile.h"
#include "shell/core/secrets.h"
#include "shell/core/settings.h"
#include "tests/support/asnobody.h"
#include "tests/support/readonlyfile.h"
#include "tests/support/smalldisk.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs the private slots as tests and feeds a slot from its "_data" twin, one run per row.
// The two static helpers stand outside the slots, so they are not run as tests.
class TestSettings : public QObject {
    Q_OBJECT

    static void writeFile(const QString &path, const QByteArray &content)
    {
        // QVERIFY returns from this helper alone: on a failed open the test is marked failed, but
        // its body goes on. WriteOnly empties an existing file, and the bytes are flushed when f
        // is destroyed, so they are on disk when the helper returns.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    static QByteArray readFile(const QString &path)
    {
        // Opened without the Text flag, so "\r\n" stays two bytes and comparisons are exact. A
        // file that cannot be opened gives an empty array, the same as an empty file.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void readsValues_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        // The same stored value is read twice, as text with the default "dflt" and as a number
        // with the default 1. In the rows below those two values therefore mean that the default
        // was used.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("integer");

        // Empty content makes readsValues() skip the write, so the file does not exist at all.
        QTest::newRow("missing file") << QByteArray() << "Setting" << "cabang" << "dflt" << 1;
        QTest::newRow("missing key") << QByteArray("[Setting]\ndb=x\n") << "Setting" << "cabang" << "dflt" << 1;
        QTest::newRow("plain") << QByteArray("[Setting]\ncabang=3\n") << "Setting" << "cabang" << "3" << 3;
        QTest::newRow("key case") << QByteArray("[Setting]\nCaBang=4\n") << "Setting" << "cabang" << "4" << 4;
        QTest::newRow("section case") << QByteArray("[SETTING]\ncabang=5\n") << "setting" << "CABANG" << "5" << 5;
        // The two reads differ here: "abc" is a good text, but it is no number, so the integer
        // falls back to 1.
        QTest::newRow("not a number") << QByteArray("[Setting]\ncabang=abc\n") << "Setting" << "cabang" << "abc" << 1;
        // The text comes back as written, while the integer read understands the 0x prefix: 0x1F
        // is 1 * 16 + 15 = 31.
        QTest::newRow("hexadecimal") << QByteArray("[Setting]\ncabang=0x1F\n") << "Setting" << "cabang" << "0x1F" << 31;
        // Blanks around the key and the value are dropped, and the carriage return must not end up
        // in the value.
        QTest::newRow("spaces and CRLF") << QByteArray("[Setting]\r\n  cabang = 7 \r\n") << "Setting" << "cabang" << "7" << 7;
        // A key counts only within its own section: cabang=9 belongs to [View], and [Setting] is
        // there but empty.
        QTest::newRow("other section") << QByteArray("[View]\ncabang=9\n[Setting]\n") << "Setting" << "cabang" << "dflt" << 1;
        QTest::newRow("negative") << QByteArray("[Setting]\ncabang=-2\n") << "Setting" << "cabang" << "-2" << -2;
        QTest::newRow("comment") << QByteArray("[Setting]\n;cabang=8\n") << "Setting" << "cabang" << "dflt" << 1;
        // A lone 0xE9 byte before a line end is not valid UTF-8, so the file has to be read as
        // Latin-1, where that byte is "é".
        QTest::newRow("latin1 value") << QByteArray("[Setting]\ncabang=Caf\xe9\n") << "Setting" << "cabang"
                                      << QString::fromUtf8("Café") << 1;
    }

    void readsValues()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, integer);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Dravo 2010.ini"));
        if (!content.isEmpty())
            writeFile(path, content);
        const IniFile ini(path);
        QCOMPARE(ini.readString(section, key, QStringLiteral("dflt")), text);
        QCOMPARE(ini.readInteger(section, key, 1), integer);
    }

    void writeKeepsTheRestOfTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.ini"));
        // The mix is deliberate: a comment, CRLF line ends, a blank line between sections and a
        // key spelled "Cabang" are the things a careless rewrite would lose.
        writeFile(path, "; kept comment\r\n[Setting]\r\ndb=C:\\Data\r\nCabang=2\r\n\r\n[View]\r\nGrid=clWhite\r\n");
        const IniFile ini(path);
        // Section and key are found whatever their case, and the file's own spelling stays: the
        // line becomes "Cabang=3", not "cabang=3".
        QVERIFY(ini.writeString(QStringLiteral("setting"), QStringLiteral("cabang"), QStringLiteral("3")));
        // A new key goes after the last key of its section and before the blank line, so it does
        // not slip into [View].
        QVERIFY(ini.writeString(QStringLiteral("Setting"), QStringLiteral("xl"), QStringLiteral("1")));
        // A section that does not exist is added at the end, set off by a blank line and using the
        // CRLF ends of the file.
        QVERIFY(ini.writeString(QStringLiteral("Backup"), QStringLiteral("dbcadangan"), QStringLiteral("D:\\B")));
        QCOMPARE(readFile(path),
                 QByteArray("; kept comment\r\n[Setting]\r\ndb=C:\\Data\r\nCabang=3\r\nxl=1\r\n\r\n[View]\r\n"
                            "Grid=clWhite\r\n\r\n[Backup]\r\ndbcadangan=D:\\B\r\n"));
    }

    void writeCreatesTheFileAndEveryReadIsFresh()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.ini"));
        const IniFile writer(path);
        // Made before the file exists, yet it must see both writes of the other object, so an
        // IniFile may not keep content from its construction or from an earlier read.
        const IniFile reader(path);
        QVERIFY(writer.writeString(QStringLiteral("View"), QStringLiteral("panelKasir1"), QStringLiteral("clRed")));
        QCOMPARE(reader.readString(QStringLiteral("View"), QStringLiteral("PanelKasir1")), QStringLiteral("clRed"));
        QVERIFY(writer.writeInteger(QStringLiteral("View"), QStringLiteral("PANELKASIR1"), 12));
        QCOMPARE(reader.readInteger(QStringLiteral("View"), QStringLiteral("PanelKasir1"), 0), 12);
        // The second write used "PANELKASIR1" but changed the existing line: one key remains, in
        // the spelling of the first write.
        QCOMPARE(reader.keys(QStringLiteral("view")), QStringList{QStringLiteral("panelKasir1")});
    }

    // A file an older workstation wrote in Latin-1 keeps that form for what it can hold, and
    // takes a value it cannot hold exactly, never a "?" in its place.
    void latin1FileTakesEveryValueExactly_data()
    {
        QTest::addColumn<QString>("value");
        // The expected bytes cover the whole file, so they also show what happens to the older
        // "nama" line.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("latin-1 value") << QString::fromUtf8("D:/Toko Caf\u00e9/b.zip") << QByteArray("[Setting]\r\nnama=Caf\xe9\r\n"
                                                                                             "dbbackup=D:/Toko Caf\xe9/b.zip\r\n");
        // U+2013 has no Latin-1 byte, so the whole file moves to UTF-8: the dash becomes E2 80 93,
        // and the "é" of the untouched line goes from E9 to C3 A9. Leaving that E9 as it was would
        // mix two encodings in one file.
        QTest::newRow("en dash") << QString::fromUtf8("D:/Toko \u2013 Pusat/b.zip")
                                 << QByteArray("[Setting]\r\nnama=Caf\xc3\xa9\r\ndbbackup=D:/Toko \xe2\x80\x93 Pusat/b.zip\r\n");
        QTest::newRow("g breve") << QString::fromUtf8("D:/\u011eida/b.zip")
                                 << QByteArray("[Setting]\r\nnama=Caf\xc3\xa9\r\ndbbackup=D:/\xc4\x9eida/b.zip\r\n");
    }

    void latin1FileTakesEveryValueExactly()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Dravo 2010.ini"));
        writeFile(path, "[Setting]\r\nnama=Caf\xe9\r\n");
        const IniFile ini(path);
        QVERIFY(ini.writeString(QStringLiteral("Setting"), QStringLiteral("dbbackup"), value));
        QCOMPARE(ini.readString(QStringLiteral("Setting"), QStringLiteral("dbbackup")), value);
        // The neighbouring value must read the same whether its line kept the old byte or was
        // converted.
        QCOMPARE(ini.readString(QStringLiteral("Setting"), QStringLiteral("nama")), QString::fromUtf8("Caf\u00e9"));
        QCOMPARE(readFile(path), bytes);
    }

    // A file a text editor saved as "Unicode" is read whole, and the first write turns it into
    // UTF-8 with every other line kept.
    void utf16FileIsReadAndWrittenBackAsUtf8_data()
    {
        QTest::addColumn<QStringConverter::Encoding>("encoding");
        QTest::newRow("little-endian") << QStringConverter::Utf16LE;
        QTest::newRow("big-endian") << QStringConverter::Utf16BE;
    }
    void utf16FileIsReadAndWrittenBackAsUtf8()
    {
        QFETCH(QStringConverter::Encoding, encoding);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Dravo 2010.ini"));
        const QString text = QString::fromUtf8("[Setting]\r\ndb=D:/Toko Caf\u00e9\r\nCabang=4\r\n");
        // The byte order mark is what tells the reader that this is UTF-16, and in which byte
        // order.
        writeFile(path, QStringEncoder(encoding, QStringEncoder::Flag::WriteBom)(text));
        const IniFile ini(path);
        // An empty text means the file could be read; the tests below use the same call to get the
        // reason when it could not.
        QCOMPARE(ini.unreadableText(), QString());
        QCOMPARE(ini.readString(QStringLiteral("Setting"), QStringLiteral("db")), QString::fromUtf8("D:/Toko Caf\u00e9"));
        QCOMPARE(ini.readInteger(QStringLiteral("Setting"), QStringLiteral("cabang"), 1), 4);
        QVERIFY(ini.writeInteger(QStringLiteral("Setting"), QStringLiteral("xl"), 2));
        // The result starts directly with "[Setting]", without a mark, and the "é" is now C3 A9.
        // The new key follows the last line of its section.
        QCOMPARE(readFile(path), QByteArray("[Setting]\r\ndb=D:/Toko Caf\xc3\xa9\r\nCabang=4\r\nxl=2\r\n"));
    }

    // Text in a form the reader does not know is said so; none of its keys reads as a default,
    // and no write replaces what it holds.
    void unknownTextFormIsTold_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Without WriteBom the encoder adds no mark, so these bytes look like ASCII letters with
        // zero bytes between them.
        const QByteArray utf16 = QStringEncoder(QStringConverter::Utf16LE)(QStringLiteral("[Setting]\r\ndb=D:/Data\r\n"));
        QTest::newRow("UTF-16 without its mark") << utf16;
        // The UTF-32LE mark is FF FE 00 00, which begins with the UTF-16LE mark FF FE. A check of
        // the first two bytes alone would take this file for UTF-16.
        const QByteArray utf32 =
            QStringEncoder(QStringConverter::Utf32LE, QStringEncoder::Flag::WriteBom)(QStringLiteral("[Setting]\r\ndb=D:/Data\r\n"));
        QTest::newRow("UTF-32") << utf32;
        // The text has 23 characters, 46 bytes; dropping one leaves 45, so the last UTF-16 unit is
        // half there.
        QTest::newRow("UTF-16 cut off") << QByteArray("\xff\xfe") + utf16.chopped(1);
        // The bytes 3D D8 are the unit 0xD83D, the first half of a surrogate pair, and the file
        // ends before the second half.
        QTest::newRow("UTF-16 half a pair") << QByteArray("\xff\xfe") + utf16 + QByteArray("\x3d\xd8");
    }
    void unknownTextFormIsTold()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Dravo 2010.ini"));
        writeFile(path, content);
        const IniFile ini(path);
        QCOMPARE(ini.unreadableText(),
                 QStringLiteral("File setting \"%1\" tidak dapat dibaca: isinya bukan teks yang dikenal program (UTF-8, UTF-16 "
                                "dengan penanda BOM, atau ANSI). Simpan ulang file itu sebagai teks UTF-8.")
                     .arg(path));
        // Refusing the write is what protects the content: rewriting text that was not understood
        // would destroy it. The next comparison shows that not a byte changed.
        QVERIFY(!ini.writeString(QStringLiteral("Setting"), QStringLiteral("xl"), QStringLiteral("1")));
        QCOMPARE(readFile(path), content);
        // A window whose write it refused names that cause, not a file it may not write.
        QCOMPARE(Settings(path).notWrittenText(QStringLiteral("Warna")),
                 QStringLiteral("Warna tidak dapat disimpan. ") + ini.unreadableText());
    }

    // The start opens the database the file names in any form it reads, and names the file
    // it cannot read instead of a folder the file never named.
    void startTellsTheFileItCannotRead_data()
    {
        QTest::addColumn<QStringConverter::Encoding>("encoding");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<bool>("opens");
        QTest::newRow("UTF-16") << QStringConverter::Utf16LE << true << true;
        QTest::newRow("UTF-16 without its mark") << QStringConverter::Utf16LE << false << false;
        QTest::newRow("UTF-32") << QStringConverter::Utf32BE << true << false;
    }
    void startTellsTheFileItCannotRead()
    {
        QFETCH(QStringConverter::Encoding, encoding);
        QFETCH(bool, mark);
        QFETCH(bool, opens);
        // The database exists, but the data module waits, so the settings file can be put into
        // another encoding before anything reads it at the start.
        TestEnv env({.createDatabase = true, .startDataModule = false});
        const QString path = env.settings().file().path();
        // The text that TestEnv wrote is kept and just encoded anew, so the file still names the
        // right database and the encoding alone decides whether it opens.
        const QString text = QString::fromUtf8(readFile(path));
        writeFile(path, QStringEncoder(encoding, mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default)(text));
        TDMInventory &dm = env.startDataModule();
        QCOMPARE(dm.isConnected(), opens);
        // A start that works says nothing; one that fails gives exactly one message, the file's
        // own reason, with no second one about the database.
        QCOMPARE(env.messages.texts(), opens ? QStringList() : QStringList{env.settings().file().unreadableText()});
        // The line above takes its expected text from the program itself, so the opening words and
        // the path are pinned here separately.
        QVERIFY(opens || env.messages.texts().value(0).startsWith(QStringLiteral("File setting \"%1\"").arg(path)));
    }

    void writeIntoUnwritableFolderFails()
    {
        // Nobody, not even root, can create a folder under /proc, so the write fails whichever
        // user runs the test.
        const IniFile ini(QStringLiteral("/proc/no-such-folder/x.ini"));
        QVERIFY(!ini.writeString(QStringLiteral("Setting"), QStringLiteral("db"), QStringLiteral("x")));
    }

    void dataModuleDefaultsWithoutSettingsFile()
    {
        TestEnv env({.createDatabase = false, .startDataModule = false});
        // Starting with no settings file shows the defaults built into the program. The file name
        // is joined without a slash, so appFolder() has to end with one.
        QFile::remove(env.appFolder() + QStringLiteral("Dravo 2010.ini"));
        TDMInventory &dm = env.startDataModule();
        QCOMPARE(dm.DbFolder, QStringLiteral("Error"));
        QCOMPARE(dm.PrivFolder, QStringLiteral("Error"));
        QCOMPARE(dm.BackupFolder, QStringLiteral("Error"));
        QCOMPARE(dm.LetakProg, QStringLiteral("Error"));
        // This prefix and the next come from one key, "Awalan", yet have different defaults, "7"
        // and "0"; awalanIsReadWithTwoDefaults() shows the case where the key is set.
        QCOMPARE(dm.AwalanNota, QStringLiteral("7"));
        QCOMPARE(dm.AwalanJurnal, QStringLiteral("0"));
        QCOMPARE(dm.SessionMode, 0);
        QCOMPARE(dm.Cabang, 1);
        QCOMPARE(dm.Cabetosa, 1);
        QCOMPARE(dm.MyOn, 1);
        QCOMPARE(dm.LoginLogKey, QStringLiteral("Error"));
        QCOMPARE(dm.Sirkulasi, 1);
        QCOMPARE(dm.KartuStok, 1);
        QCOMPARE(dm.RekapJual, 1);
        // These keys are not read through a field of the data module here, so their defaults are
        // asked of Settings directly.
        const Settings s = env.settings();
        QCOMPARE(s.integer(keys::Xl), 0);
        QCOMPARE(s.text(keys::Cutter), QStringLiteral("0"));
        QCOMPARE(s.integer(keys::Drawer1), 0);
    }

    void awalanIsReadWithTwoDefaults()
    {
        TestEnv env({.createDatabase = false, .startDataModule = false});
        // A value in the file overrides both defaults, so the two prefixes become equal.
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("Awalan"), QStringLiteral("9"));
        TDMInventory &dm = env.startDataModule();
        QCOMPARE(dm.AwalanNota, QStringLiteral("9"));
        QCOMPARE(dm.AwalanJurnal, QStringLiteral("9"));
    }

    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("name") << "clWhite" << QColor(255, 255, 255);
        QTest::newRow("name in other case") << "clwhite" << QColor(255, 255, 255);
        // The number is laid out as $00BBGGRR, with red in the lowest byte, the reverse of the
        // usual web order.
        QTest::newRow("red is BGR") << "$000000FF" << QColor(255, 0, 0);
        // Split into bytes this is blue C0, green 80 and red 00, while QColor takes red first:
        // (0x00, 0x80, 0xC0).
        QTest::newRow("hex") << "$00C08000" << QColor(0x00, 0x80, 0xC0);
        // Decimal text follows the same layout: 255 is $000000FF, so pure red.
        QTest::newRow("decimal") << "255" << QColor(255, 0, 0);
        QTest::newRow("btnface") << "clBtnFace" << QColor(0xF0, 0xF0, 0xF0);
        // This row and the next two expect (1, 2, 3), the fallback that colours() passes in. No
        // other row yields that colour, so it can only come from the fallback.
        QTest::newRow("empty keeps design colour") << "" << QColor(1, 2, 3);
        QTest::newRow("bad keeps design colour") << "clNoSuchColour" << QColor(1, 2, 3);
        QTest::newRow("bad hex keeps design colour") << "$00ZZ" << QColor(1, 2, 3);
    }

    void colours()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        QCOMPARE(colorOr(text, QColor(1, 2, 3)), expected);
    }

    void colourTextRoundTrip()
    {
        QCOMPARE(colorToText(QColor(0x00, 0x80, 0xC0)), QStringLiteral("$00C08000"));
        // The way through text must lose nothing: 12, 34, 56 are 0C, 22, 38 in hex, which gives
        // "$0038220C" and reads back as the same colour.
        QCOMPARE(*colorFromText(colorToText(QColor(12, 34, 56))), QColor(12, 34, 56));
    }

    void secretsAreNeverLeftInClear()
    {
        TestEnv env({.createDatabase = false, .startDataModule = false});
        const Settings s = env.settings();
        QVERIFY(s.writeSecret(keys::OnlinePassword, QStringLiteral("s3cret-online!")));
        const QByteArray file = readFile(s.file().path());
        // The raw bytes are searched, because reading through Settings would decrypt the value and
        // hide a clear copy.
        QVERIFY(!file.contains("s3cret-online!"));
        QCOMPARE(s.secret(keys::OnlinePassword), QStringLiteral("s3cret-online!"));

        // A password typed into the file by hand is encrypted the first time it is read.
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("RemotePassword"), QStringLiteral("typed-by-hand"));
        // Reading has a side effect here: it returns the typed password and also rewrites the file
        // with the sealed form.
        QCOMPARE(s.secret(keys::RemotePassword), QStringLiteral("typed-by-hand"));
        QVERIFY(!readFile(s.file().path()).contains("typed-by-hand"));
        // This read starts from the sealed form, so it shows that the sealing can be undone.
        QCOMPARE(s.secret(keys::RemotePassword), QStringLiteral("typed-by-hand"));
    }

    // A password typed by hand into a file that takes no write still serves, and the file
    // that keeps it readable is told, once.
    void secretLeftInClearIsTold()
    {
        // Root may write a file whatever its permissions say, so the read-only file would take the
        // write and no message would come. This pass hands over to asnobody::rerun() and stops.
        if (asnobody::isRoot()) {
            asnobody::rerun();
            return;
        }
        TestEnv env({.createDatabase = false, .startDataModule = false});
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("RemotePassword"), QStringLiteral("typed-by-hand"));
        const Settings s = env.settings();
        // It has to come after setSetting(), which still needs to write the file.
        const ReadOnlyFile readOnly(s.file().path(), ReadOnlyFile::Part::File);
        QVERIFY(readOnly.isSet());
        QCOMPARE(s.secret(keys::RemotePassword), QStringLiteral("typed-by-hand"));
        // The second read returns the password again but adds no message: the list compared below
        // holds exactly one.
        QCOMPARE(s.secret(keys::RemotePassword), QStringLiteral("typed-by-hand"));
        QCOMPARE(env.messages.texts(),
                 QStringList{QStringLiteral("Password RemotePassword di file setting \"%1\" masih tertulis terbaca: file itu "
                                            "tidak dapat ditulis, sehingga password tidak dapat disandikan.")
                                 .arg(s.file().path())});
    }

    // A password that cannot be encrypted for want of the workstation's key names the key
    // file as the cause, not the settings file, which takes writes.
    void secretWithoutKeyTellsTheKey_data()
    {
        QTest::addColumn<QString>("keyFile");   // inside the test's folder
        QTest::addColumn<QByteArray>("keyContent");   // empty: none written
        QTest::addColumn<QString>("cause");
        // "a-file" is an ordinary file used as if it were a folder, so no key can be created below
        // it.
        QTest::newRow("key cannot be made") << "a-file/secret.key" << QByteArray() << "tidak dapat dibuat (bukan sebuah folder)";
        // Five bytes cannot be a key, which is 32 bytes long. Such a file is reported and not
        // replaced, unlike the empty one in emptyKeyFileIsMadeAgain().
        QTest::newRow("damaged key") << "secret.key" << QByteArray("short") << "rusak";
    }

    void secretWithoutKeyTellsTheKey()
    {
        QFETCH(QString, keyFile);
        QFETCH(QByteArray, keyContent);
        QFETCH(QString, cause);
        TestEnv env({.createDatabase = false, .startDataModule = false});
        const QString dir = QFileInfo(secrets::keyFilePath()).absolutePath();
        writeFile(dir + QStringLiteral("/a-file"), "not a folder");
        const QString keyPath = dir + QLatin1Char('/') + keyFile;
        // The place of the key comes from this environment variable, so it must be set before the
        // first secret is sealed or read.
        qputenv("INVENTORY_KEY_FILE", QFile::encodeName(keyPath));
        if (!keyContent.isEmpty())
            writeFile(keyPath, keyContent);
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("RemotePassword"), QStringLiteral("typed-by-hand"));
        const Settings s = env.settings();

        QString failure;
        QVERIFY(!s.writeSecret(keys::OnlinePassword, QStringLiteral("x"), &failure));
        // The cause is a sentence fragment in lower case because it is used twice: alone in
        // failure, and inside the longer message below.
        const QString expected = QStringLiteral("file kunci sandi \"%1\" %2").arg(keyPath, cause);
        QCOMPARE(failure, expected);
        QCOMPARE(s.secret(keys::RemotePassword), QStringLiteral("typed-by-hand"));
        // The single message comes from the read. The refused writeSecret() gave its cause through
        // failure and showed nothing itself.
        QCOMPARE(env.messages.texts(),
                 QStringList{QStringLiteral("Password RemotePassword di file setting \"%1\" masih tertulis terbaca: %2, "
                                            "sehingga password tidak dapat disandikan.")
                                 .arg(s.file().path(), expected)});
        // Nothing was written in place of the password.
        QVERIFY(readFile(s.file().path()).contains("typed-by-hand"));
    }

    void secretFromAnotherWorkstationDoesNotDecrypt()
    {
        TestEnv env({.createDatabase = false, .startDataModule = false});
        const QString enc = secrets::encrypt(QStringLiteral("x"));
        // Makes sure the text really is sealed, so that the failure below comes from the missing
        // key and not from plain text.
        QVERIFY(secrets::isEncrypted(enc));
        // Without the key file the workstation is in the place of a different one; decrypt() must
        // then give no value at all, not a wrong or empty text.
        QFile::remove(secrets::keyFilePath());
        QVERIFY(!secrets::decrypt(enc).has_value());
    }

    // A disk that fills while the settings are written (a backup record, a password typed in
    // clear being sealed at the start) leaves the file as it was, byte for byte, and the
    // write is refused as a read-only file's is.
    void fullDiskKeepsTheSettingsFile_data()
    {
        QTest::addColumn<bool>("typedPassword");   // else a value written by a window
        QTest::newRow("a value") << false;
        QTest::newRow("a password typed in clear") << true;
    }
    void fullDiskKeepsTheSettingsFile()
    {
        QFETCH(bool, typedPassword);
        TestEnv env({.createDatabase = false, .startDataModule = false});
        const QString folder = env.root() + QStringLiteral("/disk");
        SMALL_DISK_OR_SKIP(disk, folder);
        const QString path = folder + QStringLiteral("/Dravo 2010.ini");
        const QByteArray before = "[Setting]\r\ndb=D:/Data\r\npriv=D:/Priv\r\nletakprog=D:/Prog\r\nLocalremote=1\r\n"
                                  "RemoteHost=server-toko\r\nRemoteUser=shop\r\nRemotePassword=typed-by-hand\r\n"
                                  "dbbackup2=E:/Lama/\r\n";
        // The file needs room, so it is written before the disk is filled.
        writeFile(path, before);
        QVERIFY(disk->fill());
        const Settings s(path);
        if (typedPassword) {
            // The password still serves although sealing it failed; the failed write shows up as a
            // message, not as an empty result.
            QCOMPARE(s.secret(keys::RemotePassword), QStringLiteral("typed-by-hand"));
            QCOMPARE(env.messages.texts(),
                     QStringList{QStringLiteral("Password RemotePassword di file setting \"%1\" masih tertulis terbaca: "
                                                "file itu tidak dapat ditulis, sehingga password tidak dapat disandikan.")
                                     .arg(path)});
        } else {
            QVERIFY(!s.write(keys::DbBackup2, QStringLiteral("E:/Backup/")));
        }
        QCOMPARE(readFile(path), before);
        // Hidden files are listed too, so a temporary file left by the broken write would show.
        // The filler that takes up the space is the one other entry expected.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("Dravo 2010.ini"), SmallDisk::fillerName()}));
        // The file itself is readable, so the reason is that it cannot be written, unlike the text
        // in unknownTextFormIsTold().
        QCOMPARE(s.notWrittenText(QStringLiteral("Setting folder")),
                 QStringLiteral("Setting folder tidak dapat disimpan: file setting \"%1\" tidak dapat ditulis.").arg(path));
        // With room again the same write goes through.
        disk->freeAgain();
        QVERIFY(s.write(keys::DbBackup2, QStringLiteral("E:/Backup/")));
        QCOMPARE(s.text(keys::DbBackup2), QStringLiteral("E:/Backup/"));
        // A key that was not part of the write is still there, so the rewrite carried the rest of
        // the file along.
        QCOMPARE(s.text(keys::Db), QStringLiteral("D:/Data"));
    }

    // A workstation key that cannot be stored whole on a full disk is not left behind: the
    // next try, with room, makes a sound one instead of calling an empty file damaged.
    void keyOnAFullDiskIsNotLeftBehind()
    {
        TestEnv env({.createDatabase = false, .startDataModule = false});
        const QString folder = env.root() + QStringLiteral("/kunci");
        SMALL_DISK_OR_SKIP(disk, folder);
        const QString keyPath = folder + QStringLiteral("/secret.key");
        qputenv("INVENTORY_KEY_FILE", QFile::encodeName(keyPath));
        QVERIFY(disk->fill());
        QString failure;
        // A failed encryption gives an empty string, and the reason goes to failure. The value
        // must not come back unsealed, or a caller could store it in clear.
        QCOMPARE(secrets::encrypt(QStringLiteral("x"), &failure), QString());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{SmallDisk::fillerName()});
        QCOMPARE(failure, QStringLiteral("file kunci sandi \"%1\" tidak dapat dibuat (ruang disk penuh)").arg(keyPath));
        disk->freeAgain();
        const QString sealed = secrets::encrypt(QStringLiteral("x"), &failure);
        QVERIFY2(secrets::isEncrypted(sealed), qPrintable(failure));
        QCOMPARE(secrets::decrypt(sealed), std::optional<QString>(QStringLiteral("x")));
        QCOMPARE(QFileInfo(keyPath).size(), 32);
        // On Unix Qt reports the rights of the current user in the User flags besides those of the
        // owner. They are masked out, so the comparison says: the owner reads and writes, group
        // and others get nothing.
        QCOMPARE(QFile::permissions(keyPath) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    // What an earlier program left of a key on a full disk, an empty file, sealed nothing: a
    // new key takes its place instead of every start calling the file damaged.
    void emptyKeyFileIsMadeAgain()
    {
        TestEnv env({.createDatabase = false, .startDataModule = false});
        // Zero bytes are treated like a missing key, while a short but filled file counts as
        // damaged.
        writeFile(secrets::keyFilePath(), QByteArray());
        QVERIFY(QFileInfo::exists(secrets::keyFilePath()));
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("RemotePassword"), QStringLiteral("typed-by-hand"));
        const Settings s = env.settings();
        // This read needs a key to seal the typed password, and that need is what replaces the
        // empty file.
        QCOMPARE(s.secret(keys::RemotePassword), QStringLiteral("typed-by-hand"));
        QCOMPARE(env.messages.texts(), QStringList());
        QVERIFY(!readFile(s.file().path()).contains("typed-by-hand"));
        QCOMPARE(QFileInfo(secrets::keyFilePath()).size(), 32);
        // Now the value is opened with the new key, which shows that the key stored on disk is the
        // one that sealed it.
        QCOMPARE(s.secret(keys::RemotePassword), QStringLiteral("typed-by-hand"));
    }

    // A sealed password whose key file cannot be read, is damaged, missing or another one is
    // told with that file and its fault; the start does not ask the server with no password
    // (which it would tell as a wrong one).
    void sealedPasswordWithoutItsKeyIsTold_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("key of another owner") << "unreadable" << "file kunci sandi \"%1\" tidak dapat dibaca";
        QTest::newRow("damaged key") << "damaged" << "file kunci sandi \"%1\" rusak";
        QTest::newRow("key gone") << "missing" << "file kunci sandi \"%1\" tidak ada";
        QTest::newRow("another key") << "replaced"
                                     << "password tersandi itu tidak dapat dibuka dengan file kunci sandi \"%1\" (file kunci "
                                        "itu diganti, atau password disalin dari komputer lain)";
    }
    void sealedPasswordWithoutItsKeyIsTold()
    {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        // Taking away the rights does not stop root from reading, so this row alone needs another
        // user; the other three run as root too.
        if (fault == QLatin1String("unreadable") && asnobody::isRoot()) {
            asnobody::rerun();
            return;
        }
        TestEnv env({.createDatabase = false, .startDataModule = false});
        const Settings s = env.settings();
        // The password is sealed while the key is still good; the fault comes afterwards.
        QVERIFY(s.writeSecret(keys::RemotePassword, QStringLiteral("s3cret")));
        const QString keyPath = secrets::keyFilePath();
        if (fault == QLatin1String("unreadable")) {
            QVERIFY(QFile::setPermissions(keyPath, QFileDevice::Permissions()));
        } else if (fault == QLatin1String("damaged")) {
            writeFile(keyPath, "short");
        } else {
            // "missing" ends here. For "replaced" the encryption that follows makes a fresh key in
            // the same place, so a sound key file exists but does not fit the sealed password.
            QVERIFY(QFile::remove(keyPath));
            if (fault == QLatin1String("replaced"))
                QVERIFY(secrets::isEncrypted(secrets::encrypt(QStringLiteral("other"))));
        }
        cause = cause.arg(keyPath);
        QString why;
        // The caller gets an empty password together with the cause, so it can tell this from a
        // password that was never set.
        QCOMPARE(s.secret(keys::RemotePassword, &why), QString());
        QCOMPARE(why, cause);
        // The sealed text stays in the file: a failed read neither clears nor rewrites it.
        QVERIFY(readFile(s.file().path()).contains("RemotePassword=enc:"));

        // A server that is not there: the start says what is wrong before it asks one.
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("Localremote"), QStringLiteral("1"));
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("RemoteHost"), QStringLiteral("127.0.0.1:1"));
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("RemoteUser"), QStringLiteral("shop"));
        TDMInventory &dm = env.startDataModule();
        QVERIFY(!dm.isConnected());
        const QString said = s.secretUnreadableText(keys::RemotePassword, cause);
        // Only the opening with the file and its fault is pinned; the advice that follows may
        // change its wording without breaking the test.
        QVERIFY2(said.startsWith(QStringLiteral("Password RemotePassword di file setting \"%1\" tidak dapat dibuka: %2. ")
                                     .arg(s.file().path(), cause)),
                 qPrintable(said));
        // Exactly one message, so no complaint about the server or a wrong password is added to
        // it.
        QCOMPARE(env.messages.texts(), QStringList{said});
        // Gives the key file its rights back after the unreadable row. The result is not checked,
        // since in the missing row there may be no file to change.
        QFile::setPermissions(keyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

// The guiless main creates a QCoreApplication, so no display is needed; QColor works without one.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
