/*
 * Tests the category, sub-category and department dialogs, the category search window, and the
 * upload of categories to the remote table tb_kategori. Each test makes its own TestEnv, and most
 * fill it through seed(), whose row ids the expected values rely on. Upload tests that need the
 * server first make an empty remote database and then write the account settings that lead to it,
 * directly or through a proxy. Some drive the upload through the search window's menu action,
 * others call CategoryUpload themselves to see its counts and errors. ModalScript stands in for
 * the modal dialogs that the search window opens.
 */
#include "tests/masters/partytestsupport.h"

#include "masters/core/categorylogic.h"
#include "masters/core/categoryupload.h"
#include "schema/ddl.h"
#include "masters/ui/frmcarikat.h"
#include "masters/ui/frmtambahmasterkategori.h"
#include "shell/ui/sadrimoedit.h"
#include "schema/schema.h"
#include "shell/core/operators.h"
#include "shell/core/rights.h"
#include "shell/core/windowregistry.h"
#include "tests/support/serverproxy.h"
#include "tests/support/testenv.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

// The order of the inserts matters: ABC becomes category 1 and DEF category 2, Teh sub-category 1
// and Kopi sub-category 2, and the edit cases and remote rows name them by these ids. Kopi has an
// empty code on purpose, for the case of a second empty one.
void seed(TestEnv &env)
{
    withoutGeneralGroups(env.dm());
    env.dm().exec(QStringLiteral("INSERT INTO G5_kategori (kdkat, namakategori) VALUES ('ABC', 'Minuman'), ('DEF', 'Makanan')"));
    env.dm().exec(QStringLiteral("INSERT INTO G5_subkategori (kdsub, namasubkategori, idkategori) VALUES ('S1', 'Teh', 1), ('', 'Kopi', 1)"));
    env.dm().exec(QStringLiteral("INSERT INTO G5_departemen (kodedepartemen, namadepartemen) VALUES ('ABC', 'Umum')"));
}

// The table name is joined into the text because SQL takes no bound parameter in that place.
int count(TestEnv &env, const QString &table) { return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

// Builds the dialog for a data row's kind. A kind that is neither "kategori" nor "sub" gets the
// department dialog, and tableOf() falls back in the same way, so a new kind has to be added to
// both.
std::unique_ptr<TfrmTambahMasterKodeNama> dialogFor(const QString &kind)
{
    if (kind == QLatin1String("kategori"))
        return std::make_unique<TfrmTambahMasterKategori>();
    if (kind == QLatin1String("sub")) {
        auto d = std::make_unique<TfrmTambahMasterKategori2>();
        // The seeded sub-categories belong to category 1, while new ones are added under 2. The
        // duplicate cases therefore show that codes and names are compared across categories, not
        // only within one.
        d->IdKategori = 2;
        return d;
    }
    return std::make_unique<TfrmTambahMasterDepartemen>();
}

// Must name the table that the dialog from dialogFor() writes to, since saveChecks() counts its
// rows before and after the save.
QString tableOf(const QString &kind)
{
    if (kind == QLatin1String("kategori"))
        return QStringLiteral("G5_kategori");
    return kind == QLatin1String("sub") ? QStringLiteral("G5_subkategori") : QStringLiteral("G5_departemen");
}

// The online-data account of the test server, with this store's id.
void configureOnline(const TestEnv &env, const QString &host, int port)
{
    const Settings s = env.settings();
    WRITTEN(s.write(keys::OnlineHost, QStringLiteral("%1:%2").arg(host).arg(port)));
    // The same name as in remoteDatabase(); if the two differ, the upload writes to one database
    // and the checks read another.
    WRITTEN(s.write(keys::OnlineDatabase, QStringLiteral("inv_parties_kat")));
    WRITTEN(s.write(keys::OnlineUser, testmariadb::user()));
    QVERIFY(s.writeSecret(keys::OnlinePassword, testmariadb::password()));
    // The store id comes back as the fifth field of each uploaded row, the 7 in
    // "ABC|Minuman|1|1|7|1|1".
    WRITTEN(s.write(keys::IdToko, QStringLiteral("7")));
}

// The connection through which the tests look at the remote side. The upload has its own,
// ZConnection1, so what is read here is what the server really stored.
const QString RemoteSetup = QStringLiteral("parties-remote");

// Makes the remote database anew, so no test sees rows that another one uploaded. The old
// connection is removed first because its name is used again; by then the test that held a copy of
// it has returned.
QSqlDatabase remoteDatabase()
{
    QSqlDatabase::removeDatabase(RemoteSetup);
    QSqlDatabase db = testmariadb::freshDatabase(QStringLiteral("inv_parties_kat"), RemoteSetup);
    schema::ensureSchema(db, schema::Backend::MariaDB, schema::remoteCatalogue());
    return db;
}

// Gives each remote row as one text with its fields joined by "|", in the order of the SELECT.
// Sorting by the local id keeps the comparison independent of the order in which the server
// returns rows.
QStringList remoteRows(const QSqlDatabase &db)
{
    QStringList out;
    QSqlQuery q = schema::exec(db, QStringLiteral("SELECT kode_kategori, kategori, id_kategori_lokal, parent, id_toko, "
                                                  "id_pegawai, hide_show FROM tb_kategori ORDER BY id_kategori_lokal"));
    while (q.next()) {
        QStringList fields;
        // The bound is the number of columns in the SELECT and has to change with it.
        for (int i = 0; i < 7; ++i)
            fields << q.value(i).toString();
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class TestCategories : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once after the last test, when no local QSqlDatabase copy uses the connection any more,
    // as removeDatabase() requires.
    void cleanupTestCase() { QSqlDatabase::removeDatabase(RemoteSetup); }

    // The three kinds follow different rules. Categories and sub-categories compare code and name
    // without regard to case; departments compare the code exactly and let names repeat. A
    // category needs a code, while a sub-category may go without one, but only one of them.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("editId");      // 0: a new row
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("message");  // empty: saved

        QTest::newRow("category code in another case") << "kategori" << 0 << "abc" << "Roti" << "Kode sudah ada";
        QTest::newRow("category name in another case") << "kategori" << 0 << "XYZ" << "MINUMAN" << "Kategori sudah ada";
        QTest::newRow("category without code") << "kategori" << 0 << " " << "Roti" << "Kode Kategori belum diisi";
        QTest::newRow("category without name") << "kategori" << 0 << "XYZ" << "" << "Nama Kategori belum diisi";
        QTest::newRow("new category") << "kategori" << 0 << "XYZ" << "Roti" << "";
        // Differs from row 1 only in case, so it would be refused if the row under edit were
        // compared with itself.
        QTest::newRow("category edit of its own code and name") << "kategori" << 1 << "abc" << "minuman" << "";
        QTest::newRow("category edit to another's code") << "kategori" << 1 << "def" << "Minuman" << "Kode sudah ada";
        QTest::newRow("category edit to another's name") << "kategori" << 1 << "ABC" << "makanan" << "Kategori sudah ada";
        // Kopi already has the empty code, so a second one is a duplicate and not a missing code.
        QTest::newRow("second empty sub-category code") << "sub" << 0 << "" << "Susu" << "Kode sudah ada";
        QTest::newRow("sub-category code in another case") << "sub" << 0 << "s1" << "Susu" << "Kode sudah ada";
        QTest::newRow("sub-category name in another case") << "sub" << 0 << "S2" << "TEH" << "Kategori sudah ada";
        QTest::newRow("sub-category without name") << "sub" << 0 << "S2" << " " << "Nama Sub Kategori belum diisi";
        QTest::newRow("new sub-category") << "sub" << 0 << "S2" << "Susu" << "";
        // The sub-category dialog words a repeated name differently for an edit than for an add,
        // which says "Kategori sudah ada" in the case above.
        QTest::newRow("sub-category edit to another's name") << "sub" << 1 << "S1" << "kopi" << "SubKategori sudah ada";
        QTest::newRow("sub-category edit of its own name") << "sub" << 1 << "S1" << "Teh Hijau" << "";
        QTest::newRow("department code in another case") << "departemen" << 0 << "abc" << "Lain" << "";
        QTest::newRow("department code taken exactly") << "departemen" << 0 << "ABC" << "Lain" << "Kode Departemen sudah ada";
        QTest::newRow("department without code") << "departemen" << 0 << "" << "Lain" << "Kode Departemen belum diisi";
        QTest::newRow("department without name") << "departemen" << 0 << "X" << "" << "Nama Departemen belum diisi";
        QTest::newRow("department name that repeats") << "departemen" << 0 << "X" << "Umum" << "";
    }

    void saveChecks()
    {
        QFETCH(QString, kind);
        QFETCH(int, editId);
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(QString, message);
        TestEnv env;
        seed(env);
        const QString table = tableOf(kind);
        const int before = count(env, table);
        std::unique_ptr<TfrmTambahMasterKodeNama> d = dialogFor(kind);
        d->Mode = editId ? QStringLiteral("Edit") : QStringLiteral("Tambah");
        d->RecordId = QString::number(editId);
        d->show();
        // The dialog is not filled from the row, even for an edit, so the typed text is all that
        // the fields hold when F2 saves.
        QTest::keyClicks(d->edtKode, kode);
        QTest::keyClicks(d->edtNama, nama);
        QTest::keyClick(d.get(), Qt::Key_F2);

        if (message.isEmpty()) {
            QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('|'))));
            QCOMPARE(count(env, table), before + (editId ? 0 : 1));
            QCOMPARE(d->isVisible(), !editId);   // an add stays open and empty for the next row
            if (!editId)
                QVERIFY(d->edtKode->text().isEmpty() && d->edtNama->text().isEmpty());
            // The new row has to carry the IdKategori that dialogFor() set, not that of the seeded
            // sub-categories.
            if (kind == QLatin1String("sub") && !editId)
                QCOMPARE(env.dm().scalar(QStringLiteral("SELECT idkategori FROM G5_subkategori WHERE kdsub = ?"), {kode}).toInt(), 2);
        } else {
            QCOMPARE(env.messages.texts(), QStringList{message});
            // Only the department dialog shows its refusals under the application title; the other
            // two use "Pesan".
            const bool errorBox = kind == QLatin1String("departemen");
            QCOMPARE(env.messages.shown.first().caption, errorBox ? seams::applicationTitle() : QStringLiteral("Pesan"));
            QCOMPARE(count(env, table), before);
            QVERIFY(d->isVisible());
        }
    }

    // Leaves out seed(), since its Kopi row already holds the empty code and would make this one a
    // duplicate.
    void firstSubCategoryMayHaveNoCode()
    {
        TestEnv env;
        TfrmTambahMasterKategori2 d;
        d.IdKategori = 1;
        d.edtNama->setText(QStringLiteral("Tanpa Kode"));
        d.btnSimpanClick();
        QVERIFY(env.messages.shown.isEmpty());
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT kdsub FROM G5_subkategori")).toString(), QString(""));
        // Needed beside the comparison above: a NULL also turns into an empty text and compares
        // equal to "". The code must be stored as an empty string.
        QVERIFY(!env.dm().scalar(QStringLiteral("SELECT kdsub FROM G5_subkategori")).isNull());
    }

    // The opener decides what happens after an add. With OpenedFrom set to "Barang" the dialog
    // closes as accepted, while the adds in saveChecks() and from the search window leave it open.
    void dialogsOpenedFromTheItemDialogCloseAfterTheSave()
    {
        TestEnv env;
        TfrmTambahMasterDepartemen d;
        d.OpenedFrom = QStringLiteral("Barang");
        d.setWindowTitle(QStringLiteral("Tambah Departemen"));
        d.show();
        d.edtKode->setText(QStringLiteral("D1"));
        d.edtNama->setText(QStringLiteral("Dapur"));
        QCOMPARE(d.lblKode->text(), QStringLiteral("Kode :: 2 Char"));
        d.btnSimpanClick();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(count(env, QStringLiteral("G5_departemen")), 1);
    }

    void searchListsAndFindsCategories()
    {
        TestEnv env;
        withoutGeneralGroups(env.dm());
        // Inserted out of name order, so that a sorted result can be told from the order of entry.
        // The doubled quote is a single one in the stored name, "Kue O'Mari".
        env.dm().exec(QStringLiteral("INSERT INTO G5_kategori (kdkat, namakategori) VALUES "
                                     "('K3', 'Sabun'), ('K1', 'Minuman'), ('K2', 'Makanan'), ('K4', 'Kue O''Mari')"));
        TfrmCariKat cari;
        cari.show();
        QCOMPARE(cari.windowTitle(), QStringLiteral("Pencarian"));
        QCOMPARE(cari.pos(), QPoint(359, 15));
        QCOMPARE(cari.rowCount(), 4);
        QCOMPARE(cari.keyIndex(), 1);   // "Nama"
        // Matches inside the name: "Makanan" and "Minuman" both contain "an", "Sabun" and "Kue
        // O'Mari" do not.
        cari.edtCari->setText(QStringLiteral("an"));
        QTest::keyClick(cari.edtCari, Qt::Key_Return);
        QCOMPARE(columnValues(*cari.qryCari, QStringLiteral("namakategori")), (QStringList{"Makanan", "Minuman"}));
        QCOMPARE(cari.windowTitle(), QStringLiteral("Hasil Pencarian 2"));
        // Covers two things at once: the quote must reach the query as plain text, and lower case
        // must find "O'M".
        cari.edtCari->setText(QStringLiteral("o'm"));
        cari.edtCariKeyPress();
        QCOMPARE(columnValues(*cari.qryCari, QStringLiteral("kdkat")), QStringList{QStringLiteral("K4")});
        // Key 0 searches the code instead of the name, so "K1" finds one row.
        cari.setKeyIndex(0);
        cari.edtCari->setText(QStringLiteral("K1"));
        cari.edtCariKeyPress();
        QCOMPARE(cari.windowTitle(), QStringLiteral("Hasil Pencarian 1"));

        // OK takes the current row; on an empty grid it is refused.
        cari.btnOkClick();
        QCOMPARE(cari.result(), int(QDialog::Accepted));
        // K1 was the second category inserted, so its id in the first column is 2.
        QCOMPARE(cari.currentRecord().value(0).toInt(), 2);
        cari.show();
        // The OK before left the result at Accepted. It is set back so that the last check can
        // tell whether OK on the empty grid was refused.
        cari.setResult(QDialog::Rejected);
        cari.edtCari->setText(QStringLiteral("tidak ada"));
        cari.edtCariKeyPress();
        QCOMPARE(cari.windowTitle(), QStringLiteral("Hasil Pencarian 0"));
        QTest::keyClick(cari.DBGrid1, Qt::Key_Return);
        cari.btnOkClick();
        QVERIFY(cari.isVisible());
        QCOMPARE(cari.result(), int(QDialog::Rejected));
    }

    void addFromTheSearchShowsTheNewCategoryAlone()
    {
        TestEnv env;
        seed(env);
        TfrmCariKat cari;
        cari.show();
        // Has to exist before the click: the add dialog opens during click(), and the script then
        // plays the operator.
        ModalScript script([](QWidget *w) {
            auto *d = qobject_cast<TfrmTambahMasterKategori *>(w);
            // QVERIFY returns from the lambda on failure, so a window of another type ends the
            // script before d is used.
            QVERIFY(d);
            QCOMPARE(d->Mode, QStringLiteral("Tambah"));
            QCOMPARE(d->OpenedFrom, QStringLiteral("Cari"));
            d->edtKode->setText(QStringLiteral("BRU"));
            d->edtNama->setText(QStringLiteral("Buah"));
            d->btnSimpanClick();
            QVERIFY(d->isVisible());
            QVERIFY(d->edtNama->text().isEmpty());
        });
        cari.btnTambah->click();
        QCOMPARE(script.titles, QStringList{QStringLiteral("Tambah Master Kategori")});
        // Three categories are stored by now, yet the search lists just the one that was added.
        QCOMPARE(columnValues(*cari.qryCari, QStringLiteral("kdkat")), QStringList{QStringLiteral("BRU")});
    }

    void editFromTheSearchFillsTheDialog()
    {
        TestEnv env;
        seed(env);
        TfrmCariKat cari;
        cari.show();
        QVERIFY(selectRow(*cari.DBGrid1, *cari.qryCari, QStringLiteral("kdkat"), QStringLiteral("DEF")));
        ModalScript script([](QWidget *w) {
            auto *d = qobject_cast<TfrmTambahMasterKategori *>(w);
            QCOMPARE(d->Mode, QStringLiteral("Edit"));
            QCOMPARE(d->RecordId, QStringLiteral("2"));
            QCOMPARE(d->edtKode->text(), QStringLiteral("DEF"));
            QCOMPARE(d->edtNama->text(), QStringLiteral("Makanan"));
            d->edtNama->setText(QStringLiteral("Makanan Ringan"));
            d->btnSimpanClick();
        });
        cari.btnEdit->click();
        QCOMPARE(script.titles, QStringList{QStringLiteral("Edit Master Kategori")});
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT namakategori FROM G5_kategori WHERE idkategori = 2")).toString(),
                 QStringLiteral("Makanan Ringan"));
        // After the edit the list holds only the edited category, although two are stored.
        QCOMPARE(cari.rowCount(), 1);

        // Nothing to edit on an empty grid.
        cari.edtCari->setText(QStringLiteral("tidak ada"));
        cari.edtCariKeyPress();
        cari.btnEdit->click();
        // Still 1 from the edit above: the click on the empty grid opened no dialog.
        QCOMPARE(script.opened, 1);
    }

    // Neither case needs the test server: the first is offline, the second is online but has no
    // account in the settings. Both must end in one error message, without the question and
    // without an open connection.
    void uploadNeedsAConnection_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("reason");
        QTest::newRow("offline") << false << category::CategoryUpload::offlineText();
        QTest::newRow("not configured") << true << QStringLiteral("Koneksi online belum diatur");
    }

    void uploadNeedsAConnection()
    {
        QFETCH(bool, online);
        QFETCH(QString, reason);
        TestEnv env;
        seed(env);
        env.onlineState.online = online;
        TfrmCariKat cari;
        cari.show();
        cari.TransferOnline->trigger();
        QCOMPARE(env.messages.texts(), QStringList{category::CategoryUpload::failureText(reason)});
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QVERIFY(!env.dm().ZConnection1.isOpen());
    }

    // An operator without the item master's right is told so at once: not asked whether to
    // send, no connection opened, nothing sent.
    void uploadRefusedBeforeTheQuestion()
    {
        REQUIRE_MARIADB();
        TestEnv env;
        seed(env);
        QSqlDatabase remote = remoteDatabase();
        // A working account is set up so that neither a missing setting nor a dead server can be
        // what stops the upload; only the right is left.
        configureOnline(env, testmariadb::host(), testmariadb::port());
        QStringList columns{QStringLiteral("Nama"), QStringLiteral("Username"), QStringLiteral("Pwd")};
        QVariantList values{QStringLiteral("kasir"), QStringLiteral("KASIR"), QStringLiteral("-")};
        for (const QString &r : operators::rightColumns()) {
            columns << r;
            // The operator gets every right column, all 0 but JualCatat, so the refusal is not due
            // to an operator without any rights.
            values << (r == QLatin1String("JualCatat") ? 1 : 0);
        }
        env.dm().exec(QStringLiteral("INSERT INTO G1_op (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")),
                               QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                      values);
        Session cashier;
        cashier.operatorId = env.dm().scalar(QStringLiteral("SELECT IDOperator FROM G1_op WHERE Username = 'KASIR'")).toInt();
        cashier.userName = QStringLiteral("KASIR");
        TfrmCariKat cari;
        // Gives the window the cashier's session. The other tests set no such property and are not
        // refused.
        cari.setProperty(windows::ContextProperty, QVariant::fromValue(AppContext{&env.dm(), cashier, {}}));
        cari.show();

        // Yes is prepared although no question is expected: if one were asked, the upload would go
        // on and the check for an empty remote table would fail.
        env.messages.answer(0);
        cari.TransferOnline->trigger();
        QCOMPARE(env.messages.texts(), QStringList{rights::refusalText(rights::command::CategoryUpload)});
        QVERIFY(remoteRows(remote).isEmpty());
        QVERIFY(!env.dm().ZConnection1.isOpen());
    }

    void uploadSendsEachCategoryOnce()
    {
        REQUIRE_MARIADB();
        TestEnv env;
        seed(env);
        QSqlDatabase remote = remoteDatabase();
        configureOnline(env, testmariadb::host(), testmariadb::port());
        TfrmCariKat cari;
        cari.show();

        env.messages.answer(1);   // No: nothing is sent
        cari.TransferOnline->trigger();
        QCOMPARE(env.messages.shown.first().text, QStringLiteral("Yakin Ingin Mengirim Data Barang"));
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Informasi"));
        QVERIFY(remoteRows(remote).isEmpty());
        QVERIFY(!env.dm().ZConnection1.isOpen());

        env.messages.clear();
        env.messages.answer(0);
        cari.TransferOnline->trigger();
        QCOMPARE(env.messages.shown.size(), 1);   // the question only
        // Fields are code, name, local id, parent, store id, employee id and the show flag. Only
        // the first three differ between the rows.
        QCOMPARE(remoteRows(remote), (QStringList{"ABC|Minuman|1|1|7|1|1", "DEF|Makanan|2|1|7|1|1"}));
        QCOMPARE(cari.windowTitle(), QStringLiteral("2"));
        QVERIFY(!env.dm().ZConnection1.isOpen());

        // Again, with one more category: only that one goes.
        env.dm().exec(QStringLiteral("INSERT INTO G5_kategori (kdkat, namakategori) VALUES ('GHI', 'Roti')"));
        // The category was inserted behind the window's back, so the list has to be read again
        // before it can be sent.
        cari.RefreshClick();
        env.messages.answer(0);
        cari.TransferOnline->trigger();
        QCOMPARE(remoteRows(remote).size(), 3);
        QCOMPARE(remoteRows(remote).last(), QStringLiteral("GHI|Roti|3|1|7|1|1"));

        category::CategoryUpload upload(env.dm().ZConnection1);
        QString error;
        QVERIFY2(upload.connect(&error), qPrintable(error));
        // The entries give local id, name and code, in that order. Both are on the remote side
        // already, so they count as skipped, and the upload is a success with nothing sent.
        const category::UploadResult again = upload.send(env.dm(), {{1, "Minuman", "ABC"}, {3, "Roti", "GHI"}});
        QVERIFY(again.ok);
        QCOMPARE(again.sent, 0);
        QCOMPARE(again.skipped, 2);
        QCOMPARE(remoteRows(remote).size(), 3);
    }

    void failedUploadLeavesTheRemoteSideAsItWas()
    {
        REQUIRE_MARIADB();
        TestEnv env;
        QSqlDatabase remote = remoteDatabase();
        configureOnline(env, testmariadb::host(), testmariadb::port());
        category::CategoryUpload upload(env.dm().ZConnection1);
        QString error;
        QVERIFY2(upload.connect(&error), qPrintable(error));
        // The second name is too long for the remote column: the whole walk is taken back.
        const category::UploadResult r = upload.send(env.dm(), {{1, "Pendek", "A"}, {2, QString(80, QLatin1Char('x')), "B"}});
        QVERIFY(!r.ok);
        QCOMPARE(r.sent, 0);
        QVERIFY(r.message().startsWith(QStringLiteral("Data gagal disimpan. Silakan diulangi lagi !\r\nPesan kesalahan :\r\n")));
        QVERIFY2(r.error.contains(QStringLiteral("kategori")), qPrintable(r.error));
        QVERIFY(remoteRows(remote).isEmpty());
    }

    // The server drops the connection while the walk is at its second row: the upload connects
    // again and walks once more, counting each row once, and each row is stored once.
    void uploadDroppedMidwayIsTakenUpOnce()
    {
        REQUIRE_MARIADB();
        TestEnv env;
        QSqlDatabase remote = remoteDatabase();
        ServerProxy proxy(testmariadb::host(), testmariadb::port());
        // The settings lead to the proxy and not to the server, so the test can cut the upload's
        // connection while its own view of the remote database stays open.
        configureOnline(env, QStringLiteral("127.0.0.1"), proxy.port());
        category::CategoryUpload upload(env.dm().ZConnection1);
        QList<int> walked;
        // Called without connect(), unlike in the tests above: send() has to open the connection
        // itself.
        const category::UploadResult r = upload.send(env.dm(), {{1, "Minuman", "ABC"}, {2, "Makanan", "DEF"}}, [&](int number) {
            walked << number;
            // Cuts only once: the second walk brings the size to 3 and 4, so it runs through
            // undisturbed.
            if (walked.size() == 2)
                proxy.cut();
        });
        QVERIFY2(r.ok, qPrintable(r.error));
        // The first walk ended at its first statement after the cut.
        QCOMPARE(walked, (QList<int>{1, 2, 1, 2}));
        QCOMPARE(r.sent, 2);
        // Had row 1 of the broken walk stayed on the server, the second walk would have found it
        // and counted it as skipped, giving 1 sent and 1 skipped.
        QCOMPARE(r.skipped, 0);
        QCOMPARE(remoteRows(remote), (QStringList{"ABC|Minuman|1|1|7|1|1", "DEF|Makanan|2|1|7|1|1"}));
    }

    void unreachableServerSaysSo()
    {
        REQUIRE_MARIADB();
        TestEnv env;
        seed(env);
        // The account is complete, so the upload gets past the check for missing settings and
        // fails only when it connects to a port where no server is expected.
        configureOnline(env, QStringLiteral("127.0.0.1"), 1);
        TfrmCariKat cari;
        cari.show();
        cari.TransferOnline->trigger();
        QCOMPARE(env.messages.shown.size(), 1);   // no question: there is nothing to send to
        const QString text = env.messages.shown.first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Data gagal disimpan. Silakan diulangi lagi !\r\nPesan kesalahan :\r\n")),
                 qPrintable(text));
        // The fixed opening is 65 characters long, so more than 70 means that at least six
        // characters of a reason come after it.
        QVERIFY2(text.size() > 70, qPrintable(text));   // the reason follows
        // The reason comes from the failed connection and is shown to the operator, so the
        // account's password must not be part of it.
        QVERIFY(!text.contains(testmariadb::password()));
        QCOMPARE(count(env, QStringLiteral("G5_kategori")), 2);
    }
};

QTEST_MAIN(TestCategories)
#include "tst_categories.moc"
