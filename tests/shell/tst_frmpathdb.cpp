// The setup program's dialog: its checks in order, the question, the three settings it writes
// (and nothing else), the start of the main program from the same folder, and a main program
// that then opens the chosen database. The built setup program itself starts on a machine with
// no database and no settings file.

#include "shell/core/settings.h"
#include "shell/ui/frmpathdb.h"
#include "tests/support/asnobody.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Each environment is declared before its dialog, since the dialog reads the settings it provides
// and, as the later local, is destroyed first. Message boxes and program starts are recorded in
// `env.messages` and `env.desktop.programs`, which is how a test sees that a click asked, refused
// or started nothing.
class TestFrmPathDB : public QObject {
    Q_OBJECT

    static TestEnv::Options noDataModule() { return {.createDatabase = true, .startDataModule = false}; }

private Q_SLOTS:
    // Rows with several faults fix the order of the checks: blank folders first, then the database
    // folder, then the private folder, then the prefix. The ok and gone tokens stand for paths
    // because Qt Test runs this function before checks() has built the environment whose root they
    // need.
    void checks_data()
    {
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("priv");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString ok = QStringLiteral("<ok>");
        const QString gone = QStringLiteral("<gone>");
        QTest::newRow("both blank") << "" << " " << "7" << "Ada field yang masih kosong" << "edtDB";
        QTest::newRow("private blank") << ok << "" << "7" << "Ada field yang masih kosong" << "edtPriv";
        QTest::newRow("database blank, private missing") << "" << gone << "7" << "Ada field yang masih kosong" << "edtDB";
        // Three faults at once: both folders are missing and the prefix is empty, yet only the
        // database folder is reported.
        QTest::newRow("database missing") << gone << gone << "" << "Folder Database yang Anda pilih tidak ada" << "edtDB";
        QTest::newRow("private missing before prefix") << ok << gone << "" << "Folder Priv yang Anda pilih tidak ada"
                                                       << "edtPriv";
        QTest::newRow("prefix blank") << ok << ok << " " << "Awalan No Nota belum di isi" << "edtAwalan";
    }

    void checks()
    {
        QFETCH(QString, db);
        QFETCH(QString, priv);
        QFETCH(QString, prefix);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestEnv env(noDataModule());
        // Gives the message box a background that can be recognised later: clYellow in the file
        // must come back as Qt::yellow. It is written before the snapshot of the file is taken, so
        // it is not mistaken for a change made by the dialog.
        env.setSetting(QStringLiteral("View"), QStringLiteral("Grid"), QStringLiteral("clYellow"));
        // Takes its text by value because replace() changes the string in place. Text without a
        // token passes through unchanged, and the gone token becomes root/hilang, a folder this
        // test never creates.
        const auto place = [&](QString s) {
            return s.replace(QStringLiteral("<ok>"), env.root()).replace(QStringLiteral("<gone>"), env.root() + QStringLiteral("/hilang"));
        };
        QFile settings(env.settings().file().path());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray before = settings.readAll();
        settings.close();

        TfrmPathDB w;
        w.show();
        w.edtDB->setText(place(db));
        w.edtPriv->setText(place(priv));
        w.edtAwalan->setText(prefix);
        w.btnSimpan->click();
        QCOMPARE(env.messages.texts(), QStringList{message});
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Pesan"));
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QCOMPARE(env.messages.shown.first().background, QColor(Qt::yellow));
        // The window's own focusWidget() is used because it remembers the focused child even when
        // the window is not active.
        QCOMPARE(w.focusWidget() ? w.focusWidget()->objectName() : QString(), focus);
        QVERIFY(w.isVisible());
        QVERIFY(env.desktop.programs.isEmpty());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QCOMPARE(settings.readAll(), before);
    }

    void prefixIsOneCharacter()
    {
        TestEnv env(noDataModule());
        TfrmPathDB w;
        w.show();
        w.edtAwalan->clear();
        QTest::keyClicks(w.edtAwalan, QStringLiteral("AB"));
        QCOMPARE(w.edtAwalan->text(), QStringLiteral("A"));
    }

    void answerNoWritesNothing()
    {
        TestEnv env(noDataModule());
        TfrmPathDB w;
        w.show();
        QCOMPARE(w.edtDB->text(), env.dbFolder());
        w.edtPriv->setText(env.root());
        // Differs from the default 7, so a write despite the answer would show in the comparison
        // below.
        w.edtAwalan->setText(QStringLiteral("5"));
        // Queued before the click, because the click runs through the question to its end.
        env.messages.answer(QStringLiteral("Tidak"));
        w.btnSimpan->click();
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Anda yakin ingin mengubah letak file database?")});
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Peringatan"));
        QCOMPARE(env.messages.shown.first().buttons, (QStringList{QStringLiteral("Ya"), QStringLiteral("Tidak")}));
        QCOMPARE(env.settings().text(keys::AwalanNota), QStringLiteral("7"));   // the default: nothing written
        QVERIFY(w.isVisible());
        QVERIFY(env.desktop.programs.isEmpty());
    }

    void escapeClosesWithoutWriting()
    {
        TestEnv env(noDataModule());
        TfrmPathDB w;
        w.show();
        w.edtAwalan->setText(QStringLiteral("5"));
        QTest::keyClick(w.edtAwalan, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QVERIFY(env.messages.shown.isEmpty());
        // hasKey() is asked because text() falls back to the default 7 and could not tell a
        // missing key from a written 7.
        QVERIFY(!env.settings().file().hasKey(QStringLiteral("Setting"), QStringLiteral("Awalan")));
    }

    // A new workstation: no database folder in the settings yet. The dialog writes the three
    // keys as typed, keeps every other key, starts the main program of its own folder, and
    // the main program's data module then opens the chosen database.
    void savedSettingsOpenTheChosenDatabase()
    {
        TestEnv env(noDataModule());
        const Settings s = env.settings();
        WRITTEN(s.write(keys::Db, QString()));
        WRITTEN(s.write(keys::Priv, QString()));
        env.setSetting(QStringLiteral("View"), QStringLiteral("Grid"), QStringLiteral("clYellow"));
        const QString priv = env.root() + QStringLiteral("/priv");
        QVERIFY(QDir().mkpath(priv));

        TfrmPathDB w;
        w.show();
        QCOMPARE(w.edtDB->text(), QString());
        QCOMPARE(w.edtAwalan->text(), QString());
        w.edtDB->setText(env.dbFolder());
        w.edtPriv->setText(priv);
        w.edtAwalan->setText(QStringLiteral("9"));
        env.messages.answer(QStringLiteral("Ya"));
        w.btnSimpan->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(env.desktop.programs, QStringList{env.appFolder() + QStringLiteral("inventory")});
        QCOMPARE(s.text(keys::Db), env.dbFolder());
        QCOMPARE(s.text(keys::Priv), priv);
        QCOMPARE(s.text(keys::AwalanNota), QStringLiteral("9"));
        // Not one of the typed keys, so it must still hold the folder from the environment.
        QCOMPARE(s.text(keys::LetakProg), env.printFolder());
        QCOMPARE(s.file().readString(QStringLiteral("View"), QStringLiteral("Grid")), QStringLiteral("clYellow"));

        // Started only now, so that the module reads the settings the dialog has just written; the
        // prefix 9 can come from nowhere else.
        TDMInventory &dm = env.startDataModule();
        QVERIFY(dm.isConnected());
        QCOMPARE(dm.AwalanNota, QStringLiteral("9"));
    }

    // A read-only settings file: "Simpan" says that the settings could not be written, keeps
    // the dialog open and starts no program on the old folder; the file stays as it was.
    void readOnlySettingsAreTold()
    {
        // Root may write to a file whatever its permission bits say, so the save would succeed and
        // the test would prove nothing; a root process hands over to asnobody::rerun() and leaves.
        if (asnobody::isRoot()) {
            asnobody::rerun();
            return;
        }
        TestEnv env(noDataModule());
        const QString path = env.settings().file().path();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        TfrmPathDB w;
        w.show();
        w.edtPriv->setText(env.root());
        w.edtAwalan->setText(QStringLiteral("9"));
        env.messages.answer(QStringLiteral("Ya"));
        w.btnSimpan->click();
        QCOMPARE(env.messages.texts(),
                 (QStringList{QStringLiteral("Anda yakin ingin mengubah letak file database?"),
                              QStringLiteral("Setting folder tidak dapat disimpan: file setting \"%1\" tidak dapat ditulis.").arg(path)}));
        QCOMPARE(env.messages.shown.last().icon, MsgIcon::Error);
        QVERIFY(w.isVisible());
        QVERIFY(env.desktop.programs.isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void setupProgramStartsWithoutDatabase()
    {
        const QString built = QFileInfo(qEnvironmentVariable("INVENTORY_BINARY")).absolutePath() + QStringLiteral("/Korvane");
        QVERIFY2(QFile::exists(built), qPrintable(built));
        QTemporaryDir folder;
        const QString program = folder.filePath(QStringLiteral("Korvane"));
        // Run from a copy in an empty folder, so that no settings file or database beside the
        // built program can help it start.
        QVERIFY(QFile::copy(built, program));
        QProcess p;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(environment);
        p.start(program, {});
        QVERIFY(p.waitForStarted());
        // Still showing its dialog after a while: it neither needed a database nor failed.
        QVERIFY(!p.waitForFinished(1500));
        // The dialog would wait for a user for ever. Waiting after kill() lets the process end
        // before its folder is deleted.
        p.kill();
        p.waitForFinished();
        // Merely opening the dialog must not leave a settings file behind.
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("Dravo 2010.ini"))));
    }
};

QTEST_MAIN(TestFrmPathDB)
#include "tst_frmpathdb.moc"
