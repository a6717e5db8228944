/*
 * Copies tables between two inventory databases on disk and checks what arrived, first through the
 * dbcopy functions and then through the two folder windows that call them. The tests build their
 * own TestEnv, fill the source with fillSource() or prepare(), run the copy and read the target
 * back through a newly opened OtherDb, so the comparison is with what reached the other file.
 * rowsOf() flattens both sides into strings for that comparison. In the window tests the answer to
 * a question is queued before the click that raises it, and the recorded messages are read
 * afterwards. The last tests cover the saving of folder settings, whose checks run in a fixed
 * order before anything is asked or written.
 */
#include "shell/core/dbcopy.h"
#include "shell/ui/frmpathdbsalin.h"
#include "shell/core/session.h"
#include "tests/support/asnobody.h"
#include "tests/support/smalldisk.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {

// The last message after a copy without failures, the same for both windows; a failed copy starts
// with "Gagal Diproses" instead.
const QString Done = QStringLiteral("Berhasil Diproses");

// The rows of a select, each as its cells joined by "|".
QStringList rowsOf(const QSqlDatabase &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q = schema::exec(db, sql);
    // The column count belongs to the select and not to a row, so it can be taken before the first
    // next() and holds for an empty result too.
    const int columns = q.record().count();
    while (q.next()) {
        QStringList cells;
        // A NULL cell turns into an empty string, so NULL and empty text look alike in the result.
        // The supplier row ('SP1', 'CV Maju') becomes "SP1|CV Maju".
        for (int i = 0; i < columns; ++i)
            cells << q.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    // A select without rows gives an empty list, which the tests compare with QStringList() to say
    // that a table was left empty.
    return out;
}

// A connection of the test to another database file.
class OtherDb {
public:
    explicit OtherDb(const QString &folder) : m_file(QDir(folder).filePath(QStringLiteral("inventory.db")), false)
    {
        // qFatal() ends the whole test program, not just the running test: a constructor cannot
        // report a QtTest failure to its caller, and queries on an unopened file would only give
        // confusing results.
        if (!m_file.error().isEmpty())
            qFatal("cannot open %s", qPrintable(folder));
    }
    QSqlDatabase db() const { return m_file.db(); }
    QStringList rows(const QString &sql) const { return rowsOf(db(), sql); }
    void exec(const QString &sql) const { schema::exec(db(), sql); }

private:
    // Held by value, so it lives exactly as long as this object. A temporary such as
    // OtherDb(client).rows(...) is gone at the end of its statement, while a named OtherDb lasts
    // to the end of its block.
    dbcopy::DatabaseFile m_file;
};

// A second database, as a client's folder holds one.
QString makeClient(TestEnv &env, const QString &name) { return env.otherDatabaseFolder(name); }

// A file that is missing or cannot be opened gives an empty array, so it differs from any content
// read earlier that was not empty.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts a small, fully known set of rows into the source. The ids are written out because the
// tables refer to each other by them and the tests compare them literally.
void fillSource(TestEnv &env)
{
    TDMInventory &dm = env.dm();
    // The shop's own categories and supplier in place of the general ones it started with.
    dm.exec(QStringLiteral("DELETE FROM G5_kategori"));
    dm.exec(QStringLiteral("DELETE FROM G3_supplier"));
    dm.exec(QStringLiteral("INSERT INTO G5_kategori (idkategori, kdkat, namakategori) VALUES (1, 'MKN', 'Makanan'), (2, 'MNM', 'Minuman')"));
    // Teh Botol belongs to category 2 (Minuman) and Roti to category 1 (Makanan). The prices 4500
    // and 8000 appear again in G5_hjual under the same idbarang.
    dm.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, idkategori, hjual) VALUES "
                           "(1, '899001', 'Teh Botol', 2, 4500), (2, '899002', 'Roti', 1, 8000)"));
    dm.exec(QStringLiteral("INSERT INTO G5_hjual (idbarang, hargajual1) VALUES (1, 4500), (2, 8000)"));
    // No id is given here, so the database assigns it; the test on suppliers therefore selects
    // only kode and nama.
    dm.exec(QStringLiteral("INSERT INTO G3_supplier (kode, nama) VALUES ('SP1', 'CV Maju')"));
}

// These selects sort by id because the lists are compared position by position, and SQL promises
// no row order without ORDER BY.
const QString Kategori = QStringLiteral("SELECT idkategori, kdkat, namakategori FROM G5_kategori ORDER BY idkategori");
const QString Barang = QStringLiteral("SELECT idbarang, kode, namabarang, hjual FROM G5_barang ORDER BY idbarang");
const QString Hjual = QStringLiteral("SELECT idbarang, hargajual1 FROM G5_hjual ORDER BY idbarang");

QStringList sourceRows(TestEnv &env, const QString &sql) { return rowsOf(env.db(), sql); }

// The source filled and a client database holding the rows of `statements` beforehand.
QString prepare(TestEnv &env, const QStringList &statements)
{
    // Only the source gets the shop's rows. The statements run on the client alone, which lets a
    // test give it older rows or a trigger that makes one table fail.
    fillSource(env);
    const QString client = makeClient(env, QStringLiteral("klien"));
    // Local to this function, so it is gone before the caller starts to copy into the same file.
    OtherDb target(client);
    for (const QString &sql : statements)
        target.exec(sql);
    return client;
}

} // namespace

class TestDbCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The client starts with a category 9 that the source does not have. Equality with the source
    // afterwards shows that a copy replaces the rows of a table and does not merge them.
    void masterTablesAreCopied()
    {
        TestEnv env;
        const QString client =
            prepare(env, {QStringLiteral("INSERT INTO G5_kategori (idkategori, kdkat, namakategori) VALUES (9, 'OLD', 'Lama')")});
        const dbcopy::Report r = dbcopy::copyFolders(env.dbFolder(), client, dbcopy::masterTables());
        QVERIFY2(r.ok(), qPrintable(r.failureText()));
        // The lists are compared in order, so the tables have to be reported in the same sequence
        // as masterTables() gives them.
        QCOMPARE(r.copied, dbcopy::masterTables());
        OtherDb target(client);
        QCOMPARE(target.rows(Kategori), sourceRows(env, Kategori));
        QCOMPARE(target.rows(Barang), sourceRows(env, Barang));
        QCOMPARE(target.rows(Hjual), sourceRows(env, Hjual));
        QCOMPARE(target.rows(QStringLiteral("SELECT kode, nama FROM G3_supplier")), QStringList{QStringLiteral("SP1|CV Maju")});
        // The walk-in customer comes along with the customers.
        QCOMPARE(target.rows(QStringLiteral("SELECT idpembeli, kode FROM G4_pembeli_1")), QStringList{QStringLiteral("1|UMUM")});
        // Tables that are not master data stay the client's own.
        QCOMPARE(target.rows(QStringLiteral("SELECT Username FROM G1_op")), QStringList{QStringLiteral("ADMIN")});
    }

    // A table that cannot be copied is reported and keeps its rows; the others are copied.
    void failingTableKeepsItsRows()
    {
        TestEnv env;
        // The trigger lets idbarang 1 through and aborts on idbarang 2, so the price table can
        // fail half way. The client's own row 7 must be the only one left at the end, which shows
        // that neither the removal of old rows nor an inserted row 1 survived the failure.
        const QString client = prepare(env, {QStringLiteral("INSERT INTO G5_hjual (idbarang, hargajual1) VALUES (7, 1000)"),
                                             QStringLiteral("CREATE TRIGGER no_price BEFORE INSERT ON G5_hjual WHEN NEW.idbarang = 2 "
                                                            "BEGIN SELECT RAISE(ABORT, 'harga terkunci'); END")});
        const dbcopy::Report r = dbcopy::copyFolders(env.dbFolder(), client, dbcopy::masterTables());
        QVERIFY(!r.ok());
        QCOMPARE(r.failed.size(), 1);
        QCOMPARE(r.failed.first().table, QStringLiteral("G5_hjual"));
        QVERIFY(r.failed.first().message.contains(QStringLiteral("harga terkunci")));
        // One table failed, so all the others must be listed as copied: a failure does not stop
        // the run.
        QCOMPARE(r.copied.size(), dbcopy::masterTables().size() - 1);
        QVERIFY(r.failureText().startsWith(QStringLiteral("Gagal Diproses")));
        QVERIFY(r.failureText().contains(QStringLiteral("G5_hjual : ")));
        OtherDb target(client);
        // The failed table is checked together with one that succeeded, as each table has to stand
        // or fall by itself.
        QCOMPARE(target.rows(Hjual), QStringList{QStringLiteral("7|1000")});
        QCOMPARE(target.rows(Barang), sourceRows(env, Barang));
    }

    // A client whose disk fills is told so, in our words before the engine's, and the table
    // that met the full disk keeps its rows.
    void fullTargetDiskIsTold()
    {
        TestEnv env;
        const QString client = prepare(env, {});
        // The recursive select makes customers P1 to P5000, each with a name of 40 digits. The
        // names alone come to 5000 × 40 = 200,000 bytes, well above the 64 × 1024 = 65,536 given
        // to the small disk below.
        env.dm().exec(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                     "SELECT i + 1 FROM n WHERE i < 5000) SELECT 'P' || i, printf('%040d', i) FROM n"));
        const QString customers = QStringLiteral("SELECT idpembeli, kode FROM G4_pembeli_1 ORDER BY idpembeli");
        // Read before the small disk is set up, so these are the rows the client had at the start.
        const QStringList before = OtherDb(client).rows(customers);
        // Held to the end of the test, because the last comparison reads the client's database in
        // the same folder again. Without a disk the test is skipped, not failed.
        const std::unique_ptr<SmallDisk> disk = SmallDisk::under(client, QStringLiteral("inventory.db"), 64 * 1024);
        if (!disk)
            QSKIP("a memory disk cannot be mounted here (mount -t tmpfs needs root)");
        const dbcopy::Report r = dbcopy::copyFolders(env.dbFolder(), client, dbcopy::masterTables());
        QVERIFY(!r.ok());
        // Other tables may run into the full disk as well, so the loop looks for the customer
        // table among the failures instead of expecting exactly one. Its message has to begin with
        // FullText, our own words.
        bool toldFull = false;
        for (const dbcopy::TableFailure &f : r.failed)
            toldFull = toldFull || (f.table == QLatin1String("G4_pembeli_1") && f.message.startsWith(schema::DbError::FullText));
        QVERIFY2(toldFull, qPrintable(r.failureText().replace(QLatin1Char('\r'), QLatin1Char('\n'))));
        QCOMPARE(OtherDb(client).rows(customers), before);
    }

    // The real paths are known only once a TestEnv exists, so the rows carry <root> and <db> as
    // marks that the test replaces.
    void missingOrSameDatabaseIsFatal_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("target without database") << "<root>/kosong";
        QTest::newRow("same folder") << "<db>";
    }

    void missingOrSameDatabaseIsFatal()
    {
        QFETCH(QString, target);
        TestEnv env;
        // The folder is made on purpose: it exists but holds no database, so the refusal concerns
        // the missing file and not a missing folder.
        QDir().mkpath(env.root() + QStringLiteral("/kosong"));
        target.replace(QStringLiteral("<root>"), env.root()).replace(QStringLiteral("<db>"), env.dbFolder());
        const dbcopy::Report r = dbcopy::copyFolders(env.dbFolder(), target, dbcopy::masterTables());
        QVERIFY(!r.fatal.isEmpty());
        QVERIFY(r.copied.isEmpty());
        // SQLite by default creates a file that it is asked to open. A refused copy must not leave
        // an empty inventory.db behind, since a later copy would take it for a database.
        QVERIFY(!QFile::exists(env.root() + QStringLiteral("/kosong/inventory.db")));
    }

    // Three clicks on the same window: refused, accepted, and accepted with a table that fails.
    // The messages are cleared in between, so each list holds only what its own click showed.
    void copyWindowReports()
    {
        TestEnv env;
        const QString client = prepare(env, {});
        TfrmPathDBSalin w;
        w.DirectoryDownload->setText(client);
        // The answer has to be waiting before the click, because the click raises the question and
        // goes on with the reply.
        env.messages.answer(QStringLiteral("Tidak"));
        w.btn1->click();
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Anda yakin ingin Copy Data Master ?")});
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Peringatan"));
        // After "Tidak" there is no second message and the client's product table is still empty.
        QCOMPARE(OtherDb(client).rows(Barang), QStringList());

        env.messages.clear();
        env.messages.answer(QStringLiteral("Ya"));
        w.btn1->click();
        QCOMPARE(env.messages.texts(), (QStringList{QStringLiteral("Anda yakin ingin Copy Data Master ?"), Done}));
        QCOMPARE(env.messages.shown.last().caption, QStringLiteral("Informasi"));
        QCOMPARE(OtherDb(client).rows(Barang), sourceRows(env, Barang));

        // Without a WHEN clause this trigger aborts the insertion of any supplier, so the third
        // run has exactly one known cause of failure.
        OtherDb(client).exec(QStringLiteral("CREATE TRIGGER no_supplier BEFORE INSERT ON G3_supplier "
                                            "BEGIN SELECT RAISE(ABORT, 'pemasok terkunci'); END"));
        env.messages.clear();
        env.messages.answer(QStringLiteral("Ya"));
        w.btn1->click();
        // The question and the failure report; the success text must not follow as well.
        QCOMPARE(env.messages.shown.size(), 2);
        QVERIFY(env.messages.shown.last().text.startsWith(QStringLiteral("Gagal Diproses")));
        QVERIFY(env.messages.shown.last().text.contains(QStringLiteral("G3_supplier")));
        QCOMPARE(env.messages.shown.last().icon, MsgIcon::Error);
    }

    // The price tiers go from the database the program works on to the synchronisation
    // folder, whatever "Database Local Site" was changed to.
    void synchronizeCopiesPriceTiersOnly()
    {
        TestEnv env;
        fillSource(env);
        const QString client = makeClient(env, QStringLiteral("sinkron"));
        const QString other = makeClient(env, QStringLiteral("lain"));
        // These prices of 1 differ from the source's 4500 and 8000, so the rows that arrive at the
        // client tell which database was read.
        OtherDb(other).exec(QStringLiteral("INSERT INTO G5_hjual (idbarang, hargajual1) VALUES (1, 1), (2, 1)"));
        // Written before the window is made, because its constructor fills the folder field from
        // this setting, as the check on DirectoryDownload shows.
        WRITTEN(env.settings().write(keys::LetakProg, client));
        TfrmPathDBSalinCasche w;
        QCOMPARE(w.edtDB->text(), env.dbFolder());
        QCOMPARE(w.DirectoryDownload->text(), client);
        w.edtDB->setText(other);
        w.dxButton2->click();
        QCOMPARE(env.messages.texts(), QStringList{Done});   // no question first
        OtherDb target(client);
        QCOMPARE(target.rows(Hjual), sourceRows(env, Hjual));
        // The source has two products, yet none may arrive: this button moves the price table and
        // leaves the product table alone.
        QCOMPARE(target.rows(Barang), QStringList());
        // The database named in the field is neither read from nor written to, so its prices stay
        // at 1.
        QCOMPARE(OtherDb(other).rows(Hjual), (QStringList{QStringLiteral("1|1"), QStringLiteral("2|1")}));
    }

    // A synchronisation folder that is the working database's, however it is written, is
    // refused and nothing is written into the database the till sells from.
    void synchronizeNeverWritesTheWorkingDatabase_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fatal");
        const QString same = dbcopy::SameFolderText;
        QTest::newRow("the database folder") << "<db>" << same;
        QTest::newRow("with a trailing slash") << "<db>/" << same;
        // This spelling leads back to the same place only because the database folder of the test
        // environment is called "data".
        QTest::newRow("by a detour") << "<db>/../data" << same;
        QTest::newRow("blanks around it") << "  <db>  " << same;
        QTest::newRow("a link to it") << "<root>/tautan" << same;
        // A lone blank counts as an empty field and gets that message, not the one about the same
        // folder.
        QTest::newRow("nothing") << " " << "Ada field yang masih kosong";
    }
    void synchronizeNeverWritesTheWorkingDatabase()
    {
        QFETCH(QString, folder);
        QFETCH(QString, fatal);
        TestEnv env;
        fillSource(env);
        // The link has a different path but leads to the same folder, so comparing the path texts
        // would not catch it. It is made for all rows, though one uses it.
        QVERIFY(QFile::link(env.dbFolder(), env.root() + QStringLiteral("/tautan")));
        const QStringList before = sourceRows(env, Hjual);
        folder.replace(QStringLiteral("<db>"), env.dbFolder()).replace(QStringLiteral("<root>"), env.root());
        const dbcopy::Report r = dbcopy::syncPrices(env.dm(), Session(), folder);
        QCOMPARE(r.fatal, fatal);
        QVERIFY(r.copied.isEmpty());
        // The refusal must come before the first write: a copy of the table onto itself could
        // empty it before reading it.
        QCOMPARE(sourceRows(env, Hjual), before);
    }

    // A read-only settings file: "Simpan Setting Folder" of both folder windows says that the
    // settings could not be written and keeps its window open, the file as it was.
    void unwritableSettingsAreTold_data()
    {
        QTest::addColumn<bool>("synchronize");
        QTest::newRow("Copy Database") << false;
        QTest::newRow("Synchronize Harga Grosir") << true;
    }
    void unwritableSettingsAreTold()
    {
        QFETCH(bool, synchronize);
        // Root may write a file whatever its permission bits say, so the read-only file below
        // would prove nothing. The test is passed on to rerun() and this run of it ends here.
        if (asnobody::isRoot()) {
            asnobody::rerun();
            return;
        }
        TestEnv env;
        // The upload, private and download folders have to be in order first; otherwise the folder
        // checks would stop the click before it came to the write.
        WRITTEN(env.settings().write(keys::UploadNota, env.root()));
        QDir().mkpath(env.root() + QStringLiteral("/priv"));
        const QString client = makeClient(env, QStringLiteral("klien"));
        const QString path = env.settings().file().path();
        const QByteArray before = fileBytes(path);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // The common base class is enough for showing and owning either window. The fields and the
        // button are reached through the concrete type before ownership passes to this pointer;
        // the save pointer owns nothing.
        std::unique_ptr<TPathDBFolderDialog> w;
        QPushButton *save = nullptr;
        if (synchronize) {
            auto *cache = new TfrmPathDBSalinCasche;
            cache->DirectoryDownload->setText(client);
            save = cache->dxButton1;
            w.reset(cache);
        } else {
            auto *copy = new TfrmPathDBSalin;
            copy->DirectoryDownload->setText(client);
            save = copy->dxButton1;
            w.reset(copy);
        }
        // A window that was never shown is not visible either, so without this the later check
        // that it stayed open would fail.
        w->show();
        env.messages.answer(QStringLiteral("Ya"));
        save->click();
        QCOMPARE(env.messages.texts(),
                 (QStringList{QStringLiteral("Anda yakin ingin mengubah Setting Folder  Synchronize ?"),
                              QStringLiteral("Setting folder tidak dapat disimpan: file setting \"%1\" tidak dapat ditulis.").arg(path)}));
        QCOMPARE(env.messages.shown.last().icon, MsgIcon::Error);
        QVERIFY(w->isVisible());
        QCOMPARE(fileBytes(path), before);
    }

    // Most rows hold a second fault that must stay unmentioned, which fixes the order of the
    // checks: empty fields first, then database, private, upload and download folder.
    void folderSettingChecks_data()
    {
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("priv");
        QTest::addColumn<QString>("upload");
        QTest::addColumn<QString>("download");
        QTest::addColumn<QString>("message");
        const QString ok = QStringLiteral("<ok>");
        const QString gone = QStringLiteral("<root>/hilang");
        QTest::newRow("upload folder not set") << ok << ok << "" << ok << "Ada field yang masih kosong";
        // The database folder is missing and the download field is empty; the message is about the
        // empty field, so all fields are looked at for emptiness before any folder is looked for.
        QTest::newRow("empty before missing") << gone << ok << ok << "" << "Ada field yang masih kosong";
        QTest::newRow("database missing") << gone << gone << ok << ok << "Folder Database yang Anda pilih tidak ada";
        QTest::newRow("private missing") << ok << gone << gone << ok << "Folder Priv yang Anda pilih tidak ada";
        QTest::newRow("upload missing") << ok << ok << gone << gone << "Folder Upload yang Anda pilih tidak ada";
        QTest::newRow("download missing") << ok << ok << ok << gone << "Folder Download yang Anda pilih tidak ada";
    }

    void folderSettingChecks()
    {
        QFETCH(QString, db);
        QFETCH(QString, priv);
        QFETCH(QString, upload);
        QFETCH(QString, download);
        QFETCH(QString, message);
        TestEnv env;
        // Takes its text by value because replace() changes it. "<ok>" becomes the existing root
        // folder, "<root>/hilang" a folder that is never made, and an empty text stays empty.
        const auto place = [&](QString s) {
            return s.replace(QStringLiteral("<ok>"), env.root()).replace(QStringLiteral("<root>"), env.root());
        };
        WRITTEN(env.settings().write(keys::Db, place(db)));
        WRITTEN(env.settings().write(keys::Priv, place(priv)));
        WRITTEN(env.settings().write(keys::UploadNota, place(upload)));
        WRITTEN(env.settings().write(keys::DbLokal, place(download)));
        TfrmPathDBSalin w;
        QCOMPARE(w.edtPriv->text(), place(priv));
        QCOMPARE(w.DirectoryUpload->text(), place(upload));
        w.dxButton1->click();
        // A single message: a setting that fails a check is refused before the question about
        // changing it is asked.
        QCOMPARE(env.messages.texts(), QStringList{message});
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Pesan"));
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QCOMPARE(env.settings().text(keys::Db), place(db));
    }

    void folderSettingSaved_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("Ya writes") << "Ya" << true;
        QTest::newRow("Tidak keeps") << "Tidak" << false;
    }

    void folderSettingSaved()
    {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        TestEnv env;
        WRITTEN(env.settings().write(keys::UploadNota, env.root()));
        QDir().mkpath(env.root() + QStringLiteral("/priv"));
        const QString client = makeClient(env, QStringLiteral("klien"));
        TfrmPathDBSalin w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Backup sebelumnya :: Error"));
        w.show();
        w.DirectoryDownload->setText(client);
        w.edtDB->setText(client);
        env.messages.answer(answer);
        w.dxButton1->click();
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Anda yakin ingin mengubah Setting Folder  Synchronize ?")});
        // The local database folder was not set beforehand, so after "Tidak" it is still empty,
        // while the database folder keeps its first value.
        QCOMPARE(env.settings().text(keys::DbLokal), written ? client : QString());
        QCOMPARE(env.settings().text(keys::Db), written ? client : env.dbFolder());
        // The window closes only when the settings were written; after "Tidak" it stays open with
        // the typed folders.
        QCOMPARE(w.isVisible(), !written);
    }

    // Takes one window through an empty folder, a missing one and an existing one. Only the last
    // leads to the question, so only there is an answer queued.
    void synchronizeFolderSetting()
    {
        TestEnv env;
        TfrmPathDBSalinCasche w;
        w.show();
        w.DirectoryDownload->setText(QString());
        w.dxButton1->click();
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Ada field yang masih kosong")});
        env.messages.clear();
        w.DirectoryDownload->setText(env.root() + QStringLiteral("/hilang"));
        w.dxButton1->click();
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Folder Download yang Anda pilih tidak ada")});
        env.messages.clear();
        w.DirectoryDownload->setText(env.root());
        env.messages.answer(QStringLiteral("Ya"));
        w.dxButton1->click();
        QCOMPARE(env.settings().text(keys::LetakProg), env.root());
        QVERIFY(!w.isVisible());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestDbCopy)
#include "tst_dbcopy.moc"
