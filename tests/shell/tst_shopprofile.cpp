/*
 * Checks the shop settings window and the load and save functions beneath it across three stores:
 * the profile row in G1_x, the logo in G1_logo and the note in pesannota.txt. Window tests fill
 * the stores, open the window, edit its fields, save or close, and then read the stores directly.
 * Answers for the file picker and the closing question are queued in TestEnv before the action
 * that asks for them. Profile and logo are saved together or not at all, while the note file takes
 * part once its tab has been opened.
 */
#include "shell/ui/frmsettingprogram.h"
#include "shell/core/shopprofile.h"
#include "tests/support/testenv.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Encodes a small picture of one colour in memory. The tests count on equal arguments giving equal
// bytes, so a stored logo can be compared with a second call, and on different colours telling the
// old logo from the new.
QByteArray imageBytes(Qt::GlobalColor colour, const char *format = "PNG")
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Ends the whole program if the file cannot be written, since a test without its input would fail
// for a misleading reason. The file is closed on return, so the caller can hand the path straight
// to the file picker.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A file that cannot be opened gives "<missing>" instead of an empty array, so it is not mistaken
// for an empty file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString noteFile(TestEnv &env) { return QDir(env.printFolder()).filePath(QStringLiteral("pesannota.txt")); }

int logoRows(TestEnv &env) { return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G1_logo")).toInt(); }

// Reads the column directly instead of through shopprofile::loadLogo, so the check does not depend
// on that function.
QByteArray storedLogo(TestEnv &env) { return env.dm().scalar(QStringLiteral("SELECT logo FROM G1_logo WHERE id = 1")).toByteArray(); }

// The texts all differ and the switches are mixed, so two fields swapped on the way to or from the
// database show up when whole profiles are compared.
shopprofile::Profile sample()
{
    shopprofile::Profile p;
    p.namaToko = QStringLiteral("Toko Sinar");
    p.tahun = 2024;
    p.alamat = QStringLiteral("Jl. Merdeka 1");
    p.alamat2 = QStringLiteral("Bandung");
    p.noTelp = QStringLiteral("022-555");
    p.editHargaJual = true;
    p.langsungPostingJual = false;
    p.langsungPostingBeli = true;
    p.nota = QStringLiteral("Terima kasih");
    p.nota1 = QStringLiteral("Barang yang sudah dibeli");
    p.nota2 = QStringLiteral("tidak dapat ditukar");
    p.pesan = QStringLiteral("Selamat berbelanja");
    return p;
}

} // namespace

// Each test builds its TestEnv before any window. Locals are destroyed in reverse order, so the
// windows go first and never outlive the environment they work with.
class TestShopProfile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripKeepsOtherColumns()
    {
        TestEnv env;
        // Marks two columns that the save has to leave alone. It must update the existing row,
        // because deleting and inserting it again would lose both values.
        env.dm().exec(QStringLiteral("UPDATE G1_x SET jenisnotajual = 'Kecil', awaltahun = 2019"));
        shopprofile::save(env.dm(), sample(), imageBytes(Qt::blue));
        QCOMPARE(shopprofile::load(env.db()), sample());
        QCOMPARE(shopprofile::loadLogo(env.db()), imageBytes(Qt::blue));
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT jenisnotajual FROM G1_x")).toString(), QStringLiteral("Kecil"));
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT awaltahun FROM G1_x")).toInt(), 2019);
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G1_x")).toInt(), 1);
    }

    // A switch read alone is the one the whole profile holds, each of the posting switches on
    // and off, and off without the profile's row.
    void switchReadAlone()
    {
        TestEnv env;
        using shopprofile::Profile;
        // In the first two rounds the posting switches differ, so reading one from the other's
        // column would be caught; the third has both on.
        for (const auto &[sales, purchases] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
            Profile p = sample();
            p.langsungPostingJual = sales;
            p.langsungPostingBeli = purchases;
            shopprofile::save(env.dm(), p, QByteArray());
            QCOMPARE(shopprofile::flag(env.db(), &Profile::langsungPostingJual), sales);
            QCOMPARE(shopprofile::flag(env.db(), &Profile::langsungPostingBeli), purchases);
            QCOMPARE(shopprofile::flag(env.db(), &Profile::editHargaJual), p.editHargaJual);
        }
        env.dm().exec(QStringLiteral("DELETE FROM G1_x"));
        QCOMPARE(shopprofile::flag(env.db(), &Profile::langsungPostingJual), false);
    }

    void missingProfileRowIsMade()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("DELETE FROM G1_x"));
        // Without a row the load gives a profile with year 0 instead of failing.
        QCOMPARE(shopprofile::load(env.db()).tahun, 0);
        // The save has to insert the row here, where an update alone would change nothing. The
        // empty byte array means no logo, so G1_logo stays without a row.
        shopprofile::save(env.dm(), sample(), QByteArray());
        QCOMPARE(shopprofile::load(env.db()), sample());
        QCOMPARE(logoRows(env), 0);
    }

    void windowShowsAndSaves()
    {
        TestEnv env;
        shopprofile::save(env.dm(), sample(), QByteArray());
        TfrmSettingProgram w;
        w.show();
        QCOMPARE(w.dbedt2->text(), QStringLiteral("Toko Sinar"));
        QCOMPARE(w.dbedt3->text(), QStringLiteral("2024"));
        QCOMPARE(w.dbedt5->text(), QStringLiteral("Bandung"));
        QVERIFY(w.DBCheckBox1->isChecked());
        // The one switch that is off in sample() is langsungPostingJual, and DBCheckBox4 shows it.
        QVERIFY(!w.DBCheckBox4->isChecked());
        QVERIFY(w.DBCheckBox5->isChecked());
        QCOMPARE(w.dbedtc->text(), QStringLiteral("Barang yang sudah dibeli"));
        QCOMPARE(w.dbedt1->text(), QStringLiteral("Selamat berbelanja"));
        QVERIFY(w.imgGambar->pixmap().isNull());

        w.dbedt2->setText(QStringLiteral("Toko Sinar Jaya"));
        w.dbedt3->setText(QStringLiteral("2025"));
        w.DBCheckBox4->setChecked(true);
        w.dbedt8->setText(QStringLiteral("Baris tiga"));
        // The name ends in .jpg but the content is PNG, so the picture has to be recognised by its
        // bytes and not by its extension.
        const QString picture = writeFile(env.root() + QStringLiteral("/logo.jpg"), imageBytes(Qt::green, "PNG"));
        // The answer has to be queued before the click, because the picker is asked while the
        // click is handled.
        env.files.answer(picture);
        w.btnFileImage->click();
        QVERIFY(!w.imgGambar->pixmap().isNull());
        QCOMPARE(logoRows(env), 0);   // shown, not yet stored
        // Called directly for its result, which tells whether the save went through; after a
        // success the window is closed.
        QVERIFY(w.btnSimpanClick());
        QVERIFY(env.messages.shown.isEmpty());
        QVERIFY(!w.isVisible());

        shopprofile::Profile expected = sample();
        expected.namaToko = QStringLiteral("Toko Sinar Jaya");
        expected.tahun = 2025;
        expected.langsungPostingJual = true;
        expected.nota2 = QStringLiteral("Baris tiga");
        // Comparing the whole profile also shows that fields not edited here came through the
        // window unchanged.
        QCOMPARE(shopprofile::load(env.db()), expected);
        QCOMPARE(logoRows(env), 1);
        QCOMPARE(storedLogo(env), readFile(picture));   // the bytes as loaded
    }

    void logoShownAndCleared()
    {
        TestEnv env;
        shopprofile::save(env.dm(), sample(), imageBytes(Qt::red));
        TfrmSettingProgram w;
        w.show();
        QVERIFY(!w.imgGambar->pixmap().isNull());
        w.btnHapusImage->click();
        QVERIFY(w.imgGambar->pixmap().isNull());
        // Saving without a picture has to delete the stored row, not just skip the insert: the
        // count goes from 1 to 0.
        w.btnSimpan->click();
        QCOMPARE(logoRows(env), 0);
    }

    void unreadablePictureIsRefused()
    {
        TestEnv env;
        TfrmSettingProgram w;
        w.show();
        // The extension suits a picture but the bytes do not decode. One message appears and the
        // window holds no logo that a later save could store.
        env.files.answer(writeFile(env.root() + QStringLiteral("/bad.jpg"), "not a picture"));
        w.btnFileImage->click();
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(w.logo().isEmpty());
    }

    // Deleting the old logo and inserting the new one is one transaction: a failed insert
    // keeps the old logo, and the profile is not written either.
    void failedLogoKeepsEverything()
    {
        TestEnv env;
        shopprofile::save(env.dm(), sample(), imageBytes(Qt::red));
        // Created after the first save, which has to store the red logo. The trigger blocks
        // inserts but not deletes, so once the red row is deleted, a rollback is what brings it
        // back.
        env.dm().exec(QStringLiteral("CREATE TRIGGER no_logo BEFORE INSERT ON G1_logo BEGIN SELECT RAISE(ABORT, 'disk penuh'); END"));
        TfrmSettingProgram w;
        w.show();
        // Changing the name as well shows whether the profile would be written apart from the
        // failed logo.
        w.dbedt2->setText(QStringLiteral("Nama Baru"));
        env.files.answer(writeFile(env.root() + QStringLiteral("/logo.png"), imageBytes(Qt::green)));
        w.btnFileImage->click();
        QVERIFY(!w.btnSimpanClick());
        // The window stays open after the failure, so the user's input is kept.
        QVERIFY(w.isVisible());
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.shown.first().text.startsWith(QStringLiteral("Data gagal diSimpan !\r\nPesan kesalahan : \r\n")));
        QVERIFY(env.messages.shown.first().text.contains(QStringLiteral("disk penuh")));
        QCOMPARE(logoRows(env), 1);
        QCOMPARE(storedLogo(env), imageBytes(Qt::red));
        QCOMPARE(shopprofile::load(env.db()).namaToko, QStringLiteral("Toko Sinar"));
        QVERIFY(!env.dm().inTransaction());
    }

    // The core save tells its result instead of throwing: a failure carries the engine's
    // text and leaves the stored profile as it was.
    void coreSaveTellsItsResult()
    {
        TestEnv env;
        QVERIFY(shopprofile::save(env.dm(), sample(), imageBytes(Qt::red)).ok());
        env.dm().exec(QStringLiteral("CREATE TRIGGER no_logo BEFORE INSERT ON G1_logo BEGIN SELECT RAISE(ABORT, 'disk penuh'); END"));
        shopprofile::Profile changed = sample();
        changed.namaToko = QStringLiteral("Nama Baru");
        const SaveResult r = shopprofile::save(env.dm(), changed, imageBytes(Qt::green));
        QVERIFY(r.failed());
        QVERIFY(r.message.contains(QStringLiteral("disk penuh")));
        // The profile passed in differs from sample() by its name alone, so equality here means
        // that the new name was not stored.
        QCOMPARE(shopprofile::load(env.db()), sample());
        QCOMPARE(storedLogo(env), imageBytes(Qt::red));
        QVERIFY(!env.dm().inTransaction());
    }

    void noteMissingOpensEmptyAndIsWritten()
    {
        TestEnv env;
        QVERIFY(!QFile::exists(noteFile(env)));
        TfrmSettingProgram w;
        w.show();
        // The note belongs to this tab, so the tab is opened before the memo is checked. With no
        // file the memo is empty and no message appears.
        w.PageControl1->setCurrentWidget(w.TabSheet3);
        QVERIFY(w.mmo1->toPlainText().isEmpty());
        QVERIFY(env.messages.shown.isEmpty());
        w.mmo1->setPlainText(QStringLiteral("Pembayaran transfer ke\nBCA 123"));
        QVERIFY(w.btnSimpanClick());
        // On disk every line ends in CR LF, the last one included, while the memo separates its
        // lines with a bare line feed.
        QCOMPARE(readFile(noteFile(env)), QByteArray("Pembayaran transfer ke\r\nBCA 123\r\n"));

        // Read back as lines.
        TfrmSettingProgram again;
        again.show();
        again.PageControl1->setCurrentWidget(again.TabSheet3);
        // The line end after the last line must not come back as an empty third line, or the text
        // would grow with each save.
        QCOMPARE(again.mmo1->toPlainText(), QStringLiteral("Pembayaran transfer ke\nBCA 123"));
    }

    void noteUntouchedWhenTabNeverShown()
    {
        TestEnv env;
        // The old note must survive a save from a window whose note tab was never opened. Writing
        // the memo anyway would replace the text with whatever the memo holds.
        writeFile(noteFile(env), "Catatan lama\r\n");
        TfrmSettingProgram w;
        w.show();
        w.dbedt2->setText(QStringLiteral("Toko Baru"));
        QVERIFY(w.btnSimpanClick());
        QCOMPARE(readFile(noteFile(env)), QByteArray("Catatan lama\r\n"));
        QCOMPARE(shopprofile::load(env.db()).namaToko, QStringLiteral("Toko Baru"));
    }

    void failedNoteWriteKeepsWindowOpen()
    {
        TestEnv env;
        // Points the program folder at a path that does not exist before the window is built, so
        // the note file cannot be created.
        env.dm().LetakProg = env.root() + QStringLiteral("/no-such-folder");
        TfrmSettingProgram w;
        w.show();
        w.PageControl1->setCurrentWidget(w.TabSheet3);
        w.mmo1->setPlainText(QStringLiteral("Catatan"));
        // The failed write makes the save report false and leaves the window open, so the typed
        // note is not lost. The message names the file.
        QVERIFY(!w.btnSimpanClick());
        QVERIFY(w.isVisible());
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.shown.first().text.contains(QStringLiteral("pesannota.txt")));
    }

    void counters_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        // These labels keep their title and append the length: "Toko" gives ":: 4 Char". An empty
        // field brings back the bare title.
        QTest::newRow("shop name") << "dbedt2" << "Toko" << "Nama Toko - Perusahaan :: 4 Char";
        QTest::newRow("shop name empty") << "dbedt2" << "" << "Nama Toko - Perusahaan";
        QTest::newRow("address") << "dbedt4" << "Jl. A" << "Alamat :: 5 Char";
        QTest::newRow("town") << "dbedt5" << "Solo" << "Kota :: 4 Char";
        QTest::newRow("town empty") << "dbedt5" << "" << "Kota";
        QTest::newRow("telephone") << "dbedt6" << "0271" << "No Telp :: 4 Char";
        QTest::newRow("running text") << "dbedt1" << "Halo" << "Text Berjalan Menu Kasir :: 4 Char";
        QTest::newRow("running text empty") << "dbedt1" << "" << "Text Berjalan Menu Kasir";
        // The note line labels show just the count, with a trailing blank that belongs to the
        // expected text. When empty, the second line's label shows its limit instead.
        QTest::newRow("first line") << "dbedt7" << "abc" << "3 Karakter ";
        QTest::newRow("second line") << "dbedtc" << "abcd" << "4 Karakter ";
        QTest::newRow("second line empty") << "dbedtc" << "" << "maks 40 karakter";
        QTest::newRow("third line") << "dbedt8" << "ab" << "2 Karakter ";
    }

    void counters()
    {
        QFETCH(QString, input);
        QFETCH(QString, text);
        QFETCH(QString, label);
        TestEnv env;
        TfrmSettingProgram w;
        // Input and label are found by object name, the label's being "lbl" plus the input's, as
        // in lbldbedt2. Renaming one of them in the window breaks this lookup.
        auto *edit = w.findChild<QLineEdit *>(input);
        QVERIFY(edit);
        // Seven characters go in first so that the next call is a real change even for the empty
        // rows. QLineEdit sends textChanged only when the text differs, so otherwise the label's
        // initial text would be tested.
        edit->setText(QStringLiteral("xxxxxxx"));
        edit->setText(text);
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lbl") + input)->text(), label);
    }

    void emptyingSecondLineLeavesNoteCounter()
    {
        TestEnv env;
        TfrmSettingProgram w;
        w.show();
        w.PageControl1->setCurrentWidget(w.TabSheet3);
        w.mmo1->setPlainText(QStringLiteral("12345"));
        QCOMPARE(w.lblmmo1->text(), QStringLiteral("5 Karakter "));
        QTest::keyClicks(w.dbedtc, QStringLiteral("ab"));
        QCOMPARE(w.lbldbedtc->text(), QStringLiteral("2 Karakter "));
        // Clearing the second line resets its own label alone; the note's counter stays at 5 until
        // the memo itself is cleared.
        w.dbedtc->clear();
        QCOMPARE(w.lbldbedtc->text(), QStringLiteral("maks 40 karakter"));
        QCOMPARE(w.lblmmo1->text(), QStringLiteral("5 Karakter "));
        w.mmo1->clear();
        QCOMPARE(w.lblmmo1->text(), QStringLiteral("maks 220 karakter"));
    }

    void lengthLimits()
    {
        TestEnv env;
        TfrmSettingProgram w;
        w.show();
        for (QLineEdit *e : {w.dbedt7, w.dbedtc, w.dbedt8}) {
            // Typing 45 characters keeps the first 40, the limit that the empty label announces.
            QTest::keyClicks(e, QString(45, QLatin1Char('x')));
            QCOMPARE(e->text().size(), 40);
        }
        w.PageControl1->setCurrentWidget(w.TabSheet3);
        // QPlainTextEdit has no length limit of its own, so the window has to cut the text, and
        // also when it is set in one go rather than typed. The counter must show 220, the length
        // after the cut.
        w.mmo1->setPlainText(QString(230, QLatin1Char('y')));
        QCOMPARE(w.mmo1->toPlainText().size(), 220);
        QCOMPARE(w.lblmmo1->text(), QStringLiteral("220 Karakter "));
    }

    void closingWithChanges_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("stored");
        // The answers are button texts with their mnemonic sign. The second column tells whether
        // the window is still visible afterwards, the third which shop name the database then
        // holds.
        QTest::newRow("No drops") << "&No" << false << "Toko Sinar";
        QTest::newRow("Cancel stays") << "Cancel" << true << "Toko Sinar";
        QTest::newRow("Yes saves") << "&Yes" << false << "Toko Lain";
    }

    void closingWithChanges()
    {
        QFETCH(QString, answer);
        QFETCH(bool, open);
        QFETCH(QString, stored);
        TestEnv env;
        shopprofile::save(env.dm(), sample(), QByteArray());
        TfrmSettingProgram w;
        w.show();
        w.dbedt2->setText(QStringLiteral("Toko Lain"));
        // Queued before Escape is pressed, since the question is asked while the window handles
        // the key.
        env.messages.answer(answer);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Anda ingin menyimpan perubahan?")});
        QCOMPARE(w.isVisible(), open);
        QCOMPARE(shopprofile::load(env.db()).namaToko, stored);
    }

    void closeButtonAndUnchangedCloseSilently()
    {
        TestEnv env;
        TfrmSettingProgram w;
        w.show();
        // With nothing changed, Escape closes the window without the question.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        TfrmSettingProgram v;
        v.show();
        v.dbedt2->setText(QStringLiteral("Tidak Disimpan"));
        // The close button drops the edited name without asking, unlike Escape in
        // closingWithChanges.
        v.btnBatal->click();
        QVERIFY(!v.isVisible());
        QVERIFY(env.messages.shown.isEmpty());
        // TOKO is the name a new TestEnv starts with, so neither window wrote anything to the
        // profile's name.
        QCOMPARE(shopprofile::load(env.db()).namaToko, QStringLiteral("TOKO"));
    }
};

QTEST_MAIN(TestShopProfile)
#include "tst_shopprofile.moc"
