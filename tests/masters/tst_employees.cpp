// Employees: the save (checks, row, photo and audit record in one transaction), the dialog,
// the list with the photo of the current employee, and the main menu's "Karyawan".

#include "tests/masters/partytestsupport.h"

#include "masters/core/employeelogic.h"
#include "shell/core/session.h"
#include "masters/ui/frmambilfoto.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/mainmenu.h"
#include "masters/ui/frmmastersales.h"
#include "shell/ui/frmpreview.h"
#include "masters/ui/frmtambahmastersales.h"
#include "shell/ui/formwidgets.h"
#include "masters/core/photoimage.h"
#include "masters/ui/registermasters.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/support/testenv.h"
#include "shell/ui/windowopeners.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace {

// The fixed head of the message for a save the database refused; the database's own error text
// follows it, so failingSaveIsTakenBackWhole compares it with startsWith and looks for the error
// text separately.
const QString SaveFailure = QStringLiteral("Data gagal diSimpan !\r\nPesan kesalahan : \r\n");
// Used both as the expected message and, in saveChecks, as the sign that the list must be asked to
// show the holder of the code.
const QString Taken = QStringLiteral("Kode Sales sudah ada");

// Inserts straight into the table, past the checks of employee::save, and returns the new key. The
// gender is stored as 0 here, whereas an untouched dialog stores -1, and no photo or audit row is
// written, so the counts in the tests start from a known state.
qint64 addEmployee(TestEnv &env, const QString &kode, const QString &nama, const QString &alamat = QString())
{
    return env.dm().insert(QStringLiteral("INSERT INTO G2_salesman (kode, nama, alamat1, jeniskelamin) VALUES (?, ?, ?, 0)"),
                           {kode, nama, alamat});
}

// Takes the bytes as they are, so a test can also store something that is no picture, such as the
// "bukan jpeg" blob in the list test.
void addPhoto(TestEnv &env, qint64 id, const QByteArray &bytes)
{
    env.dm().exec(QStringLiteral("INSERT INTO G2_anggotafoto (idanggota, foto) VALUES (?, ?)"), {id, bytes});
}

QImage solid(int width, int height, QColor colour)
{
    // A new QImage has uninitialised pixels, so the fill is needed before it is used.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A photo as the dialog holds it: framed and gone through JPEG.
QImage framed(QColor colour)
{
    // Worked example: 300 x 100 has to shrink by half to fit the 150 x 200 frame, giving a 150 x
    // 50 band. Centred, it covers y 75 to 124, with white above and below. That is why the tests
    // read the colour at (75, 100) and white at places such as (75, 20).
    return photo::fromJpeg(photo::toJpeg(photo::fitIntoFrame(solid(300, 100, colour), photo::EmployeeFrame)));
}

// The table name is pasted into the text because an SQL placeholder can stand for a value but not
// for an identifier. Pass only fixed names.
int count(TestEnv &env, const QString &table)
{
    return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// Counts only the records a save of an employee leaves, told apart by their keterangan text, so
// other audit records do not disturb the expected 0 or 1.
int auditRows(TestEnv &env)
{
    return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G1_myvandupesan WHERE keterangan = ?"),
                           {QStringLiteral("Simpan Data Karyawan")}).toInt();
}

// The column name goes into the text of the query, the key is bound. deleteFromTheList reads an
// invalid result as "no such row", which is different from a row whose column is NULL.
QVariant column(TestEnv &env, const QString &name, qint64 id)
{
    return env.dm().scalar(QStringLiteral("SELECT %1 FROM G2_salesman WHERE idsalesman = ?").arg(name), {id});
}

// Gives the whole row in the form fillFrom takes. A key that is not stored gives an empty record.
QSqlRecord row(TestEnv &env, qint64 id)
{
    QSqlQuery q = env.dm().exec(QStringLiteral("SELECT * FROM G2_salesman WHERE idsalesman = ?"), {id});
    return q.next() ? q.record() : QSqlRecord();
}

// The stored photo, or a null image.
QImage storedPhoto(TestEnv &env, qint64 id) { return employee::photo(env.db(), id); }

// The three colour tests leave a margin on each channel because JPEG is lossy: a pure red 255, 0,
// 0 may come back a few steps off after one or more rounds of compression.
bool isRed(QRgb c) { return qRed(c) > 230 && qGreen(c) < 30 && qBlue(c) < 30; }
bool isWhite(QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }
bool isBlue(QRgb c) { return qRed(c) < 30 && qGreen(c) < 30 && qBlue(c) > 230; }

// A list window shown on the employees.
struct EmployeeList {
    // Insert the employees before creating this: the tests read the rows right after construction
    // without a refresh, and the delete test relies on the list still showing a row that was
    // deleted after it.
    TfrmMasterSales list;
    EmployeeList() { list.show(); }
    bool select(const QString &kode) { return selectRow(*list.grd1, *list.qryMaster, QStringLiteral("kode"), kode); }
    QStringList codes() const { return columnValues(*list.qryMaster, QStringLiteral("kode")); }
};

} // namespace

// Drives the employee dialog, the list window and employee::save against a database that each test
// sets up for itself. Every test but initTestCase creates its own TestEnv first, so the windows
// made after it are destroyed before it, and no rows, messages or clock settings carry over
// between tests. Saves are started from the dialog or by calling employee::save, and the results
// are then read back from the tables through the helpers above rather than from the windows alone.
class TestEmployees : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program registers the master windows and their printed layouts at start.
    void initTestCase() { registerMastersWindows(); }

    // Every refusal of the save, and the saves that pass, through the dialog.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("message");   // empty: saved
        // Name of the box that must hold the focus after a refusal, so the user can correct the
        // entry at once.
        QTest::addColumn<QString>("focus");

        // The table holds ABC, so "abc" is refused: codes that differ only in case count as the
        // same code.
        QTest::newRow("code in another case") << "Tambah" << "abc" << "Budi" << Taken << "edtKode";
        QTest::newRow("empty code") << "Tambah" << "" << "Budi" << "Kode Karyawan belum diisi" << "edtKode";
        // Spaces alone count as empty, for the code here and for the name below.
        QTest::newRow("blank code") << "Tambah" << "  " << "Budi" << "Kode Karyawan belum diisi" << "edtKode";
        QTest::newRow("empty name") << "Tambah" << "K9" << "" << "Nama Karyawan belum diisi" << "edtNama";
        QTest::newRow("blank name") << "Tambah" << "K9" << "   " << "Nama Karyawan belum diisi" << "edtNama";
        QTest::newRow("new code") << "Tambah" << "K9" << "Budi" << "" << "edtKode";
        // An edit must not collide with its own row: ABC is in the table, but it is the record
        // being edited.
        QTest::newRow("edit keeps its own code") << "Edit" << "ABC" << "Ani" << "" << "";
        // Own code again, with the case changed. The save passes and the new spelling "aBc" is
        // what the row must hold afterwards.
        QTest::newRow("edit own code in another case") << "Edit" << "aBc" << "Ani" << "" << "";
        QTest::newRow("edit to a taken code") << "Edit" << "DEF" << "Ani" << Taken << "edtKode";
        QTest::newRow("edit to a taken code in another case") << "Edit" << "def" << "Ani" << Taken << "edtKode";
    }
    void saveChecks()
    {
        QFETCH(QString, mode);
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestEnv env;
        // Two employees are stored for every data row: ABC is the one edited, DEF is the one whose
        // code is taken. The row counts below start from these two.
        const qint64 abc = addEmployee(env, QStringLiteral("ABC"), QStringLiteral("Ani"));
        addEmployee(env, QStringLiteral("DEF"), QStringLiteral("Dodi"));

        TfrmTambahMasterSales d;
        d.Mode = mode;
        const bool edit = mode == QLatin1String("Edit");
        if (edit) {
            d.fillFrom(row(env, abc));
            // fillFrom must take over the key, which makes the save an update of this row, and the
            // code as it was stored.
            QCOMPARE(d.RecordId, QString::number(abc));
            QCOMPARE(d.OldCode, QStringLiteral("ABC"));
        }
        QStringList relisted;
        // Connected before the click, as the signal is sent during the save. Each code is kept, so
        // a second or a wrong request would show in the comparison.
        connect(&d, &TfrmTambahMasterSales::relistRequested, this, [&](const QString &c) { relisted << c; });
        d.show();
        // In an edit the boxes are already filled, and keyClicks adds to the text that is there,
        // so they are emptied first. Typing goes through key events, as a user's entry would,
        // where setText would bypass them.
        d.box(QStringLiteral("edtKode"))->clear();
        QTest::keyClicks(d.box(QStringLiteral("edtKode")), kode);
        d.box(QStringLiteral("edtNama"))->clear();
        QTest::keyClicks(d.box(QStringLiteral("edtNama")), nama);
        d.btnSimpan->click();

        // An empty message marks a data row that must be saved, so a message of any kind is a
        // failure. The texts shown are joined into the test output to tell which one it was.
        if (message.isEmpty()) {
            QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('|'))));
            // An edit leaves the two stored employees, an add makes a third.
            QCOMPARE(count(env, QStringLiteral("G2_salesman")), edit ? 2 : 3);
            // After an add the dialog's RecordId holds the key of the new row; in an edit the key
            // is already known.
            const qint64 id = edit ? abc : d.RecordId.toLongLong();
            // The code is compared as typed, with its case, so "aBc" must be stored as "aBc" and
            // not be turned into capitals.
            QCOMPARE(column(env, QStringLiteral("kode"), id).toString(), kode);
            QCOMPARE(column(env, QStringLiteral("nama"), id).toString(), nama);
            QCOMPARE(relisted, QStringList{kode});
            QCOMPARE(auditRows(env), 1);
            // An add leaves the dialog open for the next employee, an edit closes it.
            QCOMPARE(d.isVisible(), !edit);
            if (!edit) {
                // Untouched: no gender, no date of birth.
                QCOMPARE(column(env, QStringLiteral("jeniskelamin"), id).toInt(), -1);
                QVERIFY(column(env, QStringLiteral("tgl_lahir"), id).isNull());
            }
        } else {
            // Exactly one message: the checks stop at the first refusal, and no message about the
            // save follows it.
            QCOMPARE(env.messages.texts(), QStringList{message});
            QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Pesan"));
            // The refused entry has changed nothing: still two rows, ABC keeps its code and no
            // audit record was written.
            QCOMPARE(count(env, QStringLiteral("G2_salesman")), 2);
            QCOMPARE(column(env, QStringLiteral("kode"), abc).toString(), QStringLiteral("ABC"));
            QCOMPARE(auditRows(env), 0);
            QVERIFY(d.isVisible());
            QCOMPARE(d.focusWidget(), d.box(focus));
            // A taken code makes the list show the employee that holds it.
            QCOMPARE(relisted, message == Taken ? QStringList{kode} : QStringList{});
        }
    }

    // The label of a box shows the length of its text after " :: " and goes back to the bare title
    // when the box is empty. "K-01" gives "Kode :: 4 Char". The count follows text set by the
    // program as well as typed text, as the edtDesa check shows.
    void labelsCountTheCharacters()
    {
        TestEnv env;
        TfrmTambahMasterSales d;
        QLabel *kode = d.boxLabel(QStringLiteral("edtKode"));
        QCOMPARE(kode->text(), QStringLiteral("Kode"));
        QTest::keyClicks(d.box(QStringLiteral("edtKode")), QStringLiteral("K-01"));
        QCOMPARE(kode->text(), QStringLiteral("Kode :: 4 Char"));
        d.box(QStringLiteral("edtKode"))->clear();
        QCOMPARE(kode->text(), QStringLiteral("Kode"));
        d.box(QStringLiteral("edtDesa"))->setText(QStringLiteral("Cibodas"));
        QCOMPARE(d.boxLabel(QStringLiteral("edtDesa"))->text(), QStringLiteral("Desa / Kelurahan :: 7 Char"));
        // The limit of the box and its tooltip have to name the same number, 6 here.
        QCOMPARE(d.box(QStringLiteral("edtDepartemen"))->maxLength(), 6);
        QCOMPARE(d.box(QStringLiteral("edtDepartemen"))->toolTip(), QStringLiteral("Maks 6 Char"));
        QCOMPARE(d.box(QStringLiteral("edtEmail"))->maxLength(), 50);
        QCOMPARE(d.btnFoto->text(), QStringLiteral("Browe Foto"));
        QCOMPARE(d.rgJenisKelamin->items(), (QStringList{"Laki-Laki", "Perempuan"}));
        // -1 is "nothing chosen". It is also what the save stores for an untouched gender, so the
        // group must not start on its first item.
        QCOMPARE(d.rgJenisKelamin->itemIndex(), -1);
        QVERIFY(d.edtkarya->isReadOnly());
    }

    // Fills every box with a different value, so a value that lands in the wrong column is
    // noticed, then checks that the dialog is really empty for the next employee by saving a
    // second one.
    void addStoresEveryColumnAndStartsTheNextWithoutAPhoto()
    {
        TestEnv env;
        TfrmTambahMasterSales d;
        d.Mode = QStringLiteral("Tambah");
        d.show();
        const QList<QPair<QString, QString>> typed{
            {"edtKode", "K-01"}, {"edtNama", "Siti O'Neil"}, {"edtTelephone", "0812"}, {"edtEmail", "siti@contoh.id"},
            {"edtsim", "SIM9"}, {"edtktp", "KTP9"}, {"edtnpwp", "NPWP9"}, {"edtFax", "021-5"},
            {"edtAlamat", "Jl. Mawar 1"}, {"edtDesa", "Sukamaju"}, {"edtKota", "Cianjur"}, {"edtkec", "Cibeber"},
            {"edtKodePos", "43262"}, {"edtpropinsi", "Jawa Barat"}, {"edtDepartemen", "GDG"}, {"edtJabatan", "Kepala Gudang"}};
        for (const auto &[box, text] : typed)
            d.box(box)->setText(text);
        // Counts up so that each amount gets its own value: the first of employee::amounts() gets
        // 1000, the second 1001, and so on. The checks on tunjangankerja (1001) and pph21 (1009)
        // therefore depend on their being second and tenth in that order; changing the order
        // changes the expected numbers.
        qint64 rupiah = 1000;
        for (const employee::Amount &a : employee::amounts())
            d.amount(a.name)->setValue(Money::fromRupiah(rupiah++));
        // Overwrites what the loop set with a value that has four decimals: 10000 units make one
        // rupiah, so 25000505 units are 2500 rupiah and 0.0505. Rounding to whole rupiah or to two
        // decimals anywhere on the way to the database would fail the comparison below.
        d.amount(QStringLiteral("cGajipokok"))->setValue(Money::fromUnits(25000505));   // 2.500,0505
        d.dtpTgl_lahir->setDate(QDate(1990, 5, 17));
        d.rgJenisKelamin->setItemIndex(1);
        d.setPhoto(framed(Qt::red));
        // F2 must save just as the button does, so this one test goes through the key.
        QTest::keyClick(&d, Qt::Key_F2);

        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('|'))));
        const qint64 id = d.RecordId.toLongLong();
        // The new key reaches the dialog as text; text that is no number would convert to 0 and
        // fail here.
        QVERIFY(id > 0);
        const QSqlRecord r = row(env, id);
        // The expected stamps come from the clock of the test environment, which this test does
        // not set, and not from the clock of the machine. On a new row the entry stamps and the
        // edit stamps are equal.
        const QHash<QString, QString> expected{
            {"kode", "K-01"}, {"nama", "Siti O'Neil"}, {"telpon", "0812"}, {"email", "siti@contoh.id"}, {"sim", "SIM9"},
            {"ktp", "KTP9"}, {"npwp", "NPWP9"}, {"fax", "021-5"}, {"alamat1", "Jl. Mawar 1"}, {"desa", "Sukamaju"},
            {"kota", "Cianjur"}, {"kecamatan", "Cibeber"}, {"kodepos", "43262"}, {"propinsi", "Jawa Barat"},
            {"departemen", "GDG"}, {"jabatan", "Kepala Gudang"}, {"tglinput", "2024-03-05"}, {"jaminput", "10:15:00"},
            {"tgledit", "2024-03-05"}, {"jamedit", "10:15:00"}, {"tgl_lahir", "1990-05-17"}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(r.value(it.key()).toString(), it.value());
        QCOMPARE(r.value("jeniskelamin").toInt(), 1);
        // A new employee has no value here, and it must be stored as NULL and not as an empty
        // text. An edit has to keep a value that is there, which is checked in the edit test.
        QVERIFY(r.value("kdpelanggan").isNull());
        QCOMPARE(Money::fromVariant(r.value("gajipokok")), Money::fromUnits(25000505));
        QCOMPARE(Money::fromVariant(r.value("pph21")), Money::fromRupiah(1009));
        QCOMPARE(Money::fromVariant(r.value("tunjangankerja")), Money::fromRupiah(1001));

        // The photo: a 150 x 200 JPEG, the picture as a band across the middle.
        const QImage stored = storedPhoto(env, id);
        // The size is checked before the pixels, since a null or smaller image would make pixel()
        // read outside the picture.
        QCOMPARE(stored.size(), photo::EmployeeFrame);
        QVERIFY(isRed(stored.pixel(75, 100)));
        QVERIFY(isWhite(stored.pixel(75, 20)));

        // The audit row holds the statement's values; the main window's fields are left alone
        // when there is none.
        const QString audit = env.dm().scalar(QStringLiteral("SELECT ketmemo FROM G1_myvandupesan WHERE keterangan = ?"),
                                              {QStringLiteral("Simpan Data Karyawan")}).toString();
        QVERIFY2(audit.startsWith(QStringLiteral("INSERT INTO G2_salesman")), qPrintable(audit));
        // The values stand in the recorded statement as SQL literals, so the apostrophe of O'Neil
        // must appear doubled: 'Siti O''Neil'.
        QVERIFY2(audit.contains(QStringLiteral("'Siti O''Neil'")), qPrintable(audit));

        // Open for the next employee, boxes and photo empty: the next one saved without
        // loading a photo has none, never the previous employee's.
        QVERIFY(d.isVisible());
        QVERIFY(d.box(QStringLiteral("edtKode"))->text().isEmpty());
        // The amounts are emptied too, back to a zero Money, or the next employee would be saved
        // with the previous one's salary.
        QCOMPARE(d.amount(QStringLiteral("cGajipokok"))->value(), Money());
        QVERIFY(d.photo().isNull());
        QVERIFY(d.imgFoto->pixmap().isNull());
        d.box(QStringLiteral("edtKode"))->setText(QStringLiteral("K-02"));
        d.box(QStringLiteral("edtNama"))->setText(QStringLiteral("Sari"));
        d.btnSimpanClick();
        const qint64 second = d.RecordId.toLongLong();
        // RecordId still held the first key after the first save. The second save must
        // nevertheless insert a new row and replace that key, not update the first employee.
        QVERIFY(second != id);
        QCOMPARE(column(env, QStringLiteral("kode"), second).toString(), QStringLiteral("K-02"));
        QVERIFY(storedPhoto(env, second).isNull());
        // The first employee's photo must survive the second save, which had no photo: the photo
        // is handled by key, not for the table as a whole.
        QVERIFY(isRed(storedPhoto(env, id).pixel(75, 100)));
    }

    void auditLogKeepsTheSavedStatement()
    {
        TestEnv env;
        // Nothing hands this window to the dialog; it only has to exist while the save runs. The
        // test is the counterpart of the one above, where no main window exists: the audit record
        // must be the same and must be written once.
        TfrmInventory main;
        TfrmTambahMasterSales d;
        d.Mode = QStringLiteral("Tambah");
        d.box(QStringLiteral("edtKode"))->setText(QStringLiteral("M1"));
        d.box(QStringLiteral("edtNama"))->setText(QStringLiteral("Mamat"));
        d.btnSimpanClick();
        const QString audit = env.dm().scalar(QStringLiteral("SELECT ketmemo FROM G1_myvandupesan WHERE keterangan = ?"),
                                              {QStringLiteral("Simpan Data Karyawan")}).toString();
        QVERIFY2(audit.startsWith(QStringLiteral("INSERT INTO G2_salesman")), qPrintable(audit));
        QCOMPARE(auditRows(env), 1);   // recorded once
    }

    void editUpdatesTheRowAndReplacesThePhoto()
    {
        TestEnv env;
        const qint64 id = addEmployee(env, QStringLiteral("E1"), QStringLiteral("Edi"));
        // Gives the row stamps, a customer code and amounts that differ from anything the save
        // would write by itself, so a column that is wrongly overwritten by the edit can be
        // recognised.
        env.dm().exec(QStringLiteral("UPDATE G2_salesman SET tglinput = '2024-01-02', jaminput = '08:00:00', "
                                     "jamedit = '08:00:00', kdpelanggan = 'P-7', tgl_lahir = '1985-12-31', "
                                     "gajipokok = 3000000, jeniskelamin = 1 WHERE idsalesman = ?"),
                      {id});
        addPhoto(env, id, photo::toJpeg(framed(Qt::red)));

        TfrmTambahMasterSales d;
        d.Mode = QStringLiteral("Edit");
        d.fillFrom(row(env, id));
        // The photo is handed over separately: fillFrom does not bring it along, as the second
        // edit at the end of this test shows.
        d.setPhoto(storedPhoto(env, id));
        QCOMPARE(d.edtkarya->text(), QStringLiteral("P-7"));
        QCOMPARE(d.dtpTgl_lahir->date(), QDate(1985, 12, 31));
        QCOMPARE(d.rgJenisKelamin->itemIndex(), 1);
        QCOMPARE(d.amount(QStringLiteral("cGajipokok"))->value(), Money::fromRupiah(3000000));
        d.show();
        QCOMPARE(d.btnBatal->text(), QStringLiteral("&Tutup"));
        d.box(QStringLiteral("edtNama"))->setText(QStringLiteral("Edi Baru"));
        d.setPhoto(framed(Qt::blue));
        // Moved after the dialog was filled, so that the edit date can come only from the time of
        // the save. Changing the clock also makes it visible which stamps stay: 8:30:05 must not
        // turn up in jamedit.
        env.clock.set(QDateTime(QDate(2024, 4, 1), QTime(8, 30, 5)));
        d.btnSimpanClick();

        QVERIFY(!d.isVisible());
        // The Accepted result, besides the dialog closing, tells a caller that the edit was
        // stored.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const QSqlRecord r = row(env, id);
        QCOMPARE(r.value("nama").toString(), QStringLiteral("Edi Baru"));
        QCOMPARE(r.value("tgledit").toString(), QStringLiteral("2024-04-01"));
        // The entry stamps, and the time written at entry, stay.
        QCOMPARE(r.value("tglinput").toString(), QStringLiteral("2024-01-02"));
        QCOMPARE(r.value("jaminput").toString(), QStringLiteral("08:00:00"));
        QCOMPARE(r.value("jamedit").toString(), QStringLiteral("08:00:00"));
        QCOMPARE(r.value("kdpelanggan").toString(), QStringLiteral("P-7"));
        QCOMPARE(r.value("tgl_lahir").toString(), QStringLiteral("1985-12-31"));
        // Still one row: the new photo takes the place of the old one and is not added beside it.
        QCOMPARE(count(env, QStringLiteral("G2_anggotafoto")), 1);
        QVERIFY(isBlue(storedPhoto(env, id).pixel(75, 100)));

        // Saved without a photo: the stored one goes.
        TfrmTambahMasterSales again;
        // For the save, a dialog without a photo means an employee without a photo. Code that
        // opens an edit must therefore set the stored photo first, or saving deletes it.
        again.Mode = QStringLiteral("Edit");
        again.fillFrom(row(env, id));
        again.btnSimpanClick();
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(count(env, QStringLiteral("G2_anggotafoto")), 0);
        QVERIFY(storedPhoto(env, id).isNull());
    }

    // The core save on its own: the key the database gave, the refusal that writes nothing.
    void saveFunctionReturnsTheNewKey()
    {
        TestEnv env;
        const qint64 first = addEmployee(env, QStringLiteral("A1"), QStringLiteral("Ade"));
        // A gap in the keys: the new key is the database's, whatever the table holds.
        env.dm().exec(QStringLiteral("DELETE FROM G2_salesman WHERE idsalesman = ?"), {first});
        // No key is set in this record, and save takes that as a new employee.
        employee::Employee e;
        e.texts.insert(QStringLiteral("kode"), QStringLiteral("B2"));
        e.texts.insert(QStringLiteral("nama"), QStringLiteral("Bimo"));
        e.photo = framed(Qt::red);
        const SaveResult saved = employee::save(env.dm(), Session(), e);
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        QVERIFY(saved.message.isEmpty());
        QCOMPARE(column(env, QStringLiteral("kode"), saved.id.toLongLong()).toString(), QStringLiteral("B2"));
        // Read without a condition, as this photo is the only row in the table. It must carry the
        // key the database gave to the employee, which is known only after the employee row was
        // inserted.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT idanggota FROM G2_anggotafoto")).toLongLong(), saved.id.toLongLong());
        QVERIFY(env.dm().scalar(QStringLiteral("SELECT ketmemo FROM G1_myvandupesan")).toString().startsWith(
            QStringLiteral("INSERT INTO G2_salesman")));
        // After a successful save the transaction must be closed, or later statements would
        // silently join it.
        QVERIFY(!env.dm().inTransaction());

        // The same record again, photo included, with the code in lower case. It is refused
        // because B2 is stored, and the counts below show that neither a second photo nor a second
        // audit record was written.
        e.texts.insert(QStringLiteral("kode"), QStringLiteral("b2"));
        const SaveResult refused = employee::save(env.dm(), Session(), e);
        QVERIFY(refused.refused());
        QCOMPARE(refused.message, Taken);
        // The refusal names the box to correct, which is how the dialog knows where to put the
        // focus. refusedAsTaken sets a taken code apart from the other refusals, since only that
        // one makes the list show the holder.
        QCOMPARE(refused.field, QStringLiteral("edtKode"));
        QVERIFY(refused.refusedAsTaken());
        QCOMPARE(count(env, QStringLiteral("G2_salesman")), 1);
        QCOMPARE(count(env, QStringLiteral("G2_anggotafoto")), 1);
        QCOMPARE(auditRows(env), 1);
    }

    // Whichever statement of the save fails, nothing of it stays and the dialog keeps the entry.
    void failingSaveIsTakenBackWhole_data()
    {
        // Each data row names one statement of the save by its table and kind, and that statement
        // is made to fail. A statement added to the save needs a row of its own here.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::newRow("new: employee row") << "Tambah" << "G2_salesman" << "INSERT";
        QTest::newRow("new: photo") << "Tambah" << "G2_anggotafoto" << "INSERT";
        // The audit record belongs to the same transaction: if it cannot be written, the employee
        // and the photo must not stay either.
        QTest::newRow("new: audit record") << "Tambah" << "G1_myvandupesan" << "INSERT";
        QTest::newRow("edit: employee row") << "Edit" << "G2_salesman" << "UPDATE";
        // An edit replaces the photo in two statements, a DELETE and an INSERT. Failing each one
        // separately shows that the old photo comes back even when it had already been deleted.
        QTest::newRow("edit: old photo") << "Edit" << "G2_anggotafoto" << "DELETE";
        QTest::newRow("edit: new photo") << "Edit" << "G2_anggotafoto" << "INSERT";
        QTest::newRow("edit: audit record") << "Edit" << "G1_myvandupesan" << "INSERT";
    }
    void failingSaveIsTakenBackWhole()
    {
        QFETCH(QString, mode);
        QFETCH(QString, table);
        QFETCH(QString, event);
        TestEnv env;
        const qint64 id = addEmployee(env, QStringLiteral("E1"), QStringLiteral("Edi"));
        // The bytes are kept so that the stored photo can be compared byte for byte afterwards; a
        // photo that was only similar would not do.
        const QByteArray oldPhoto = photo::toJpeg(framed(Qt::red));
        addPhoto(env, id, oldPhoto);
        // RAISE(ABORT) undoes the failing statement alone and leaves the transaction open with the
        // earlier statements in it, so taking those back is left to the save. The trigger must be
        // created after the rows above, or it would refuse them as well.
        env.dm().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'ditolak'); END")
                          .arg(event, table));

        TfrmTambahMasterSales d;
        d.Mode = mode;
        if (mode == QLatin1String("Edit"))
            d.fillFrom(row(env, id));
        QStringList relisted;
        // Nothing was saved, so the list must not be asked to show anything; this collects any
        // such request.
        connect(&d, &TfrmTambahMasterSales::relistRequested, this, [&](const QString &c) { relisted << c; });
        d.show();
        d.box(QStringLiteral("edtKode"))->setText(QStringLiteral("Z9"));
        d.box(QStringLiteral("edtNama"))->setText(QStringLiteral("Zaki"));
        d.setPhoto(framed(Qt::blue));
        d.btnSimpanClick();

        QCOMPARE(env.messages.shown.size(), 1);
        const ScriptedMessages::Shown shown = env.messages.shown.first();
        // The message must hold the general text first and the database's reason, here "ditolak"
        // from the trigger, somewhere after it.
        QVERIFY2(shown.text.startsWith(SaveFailure), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QStringLiteral("ditolak")), qPrintable(shown.text));
        QCOMPARE(shown.icon, MsgIcon::Error);
        // The rollback must have ended the transaction; an open one would hide the failure, as
        // reads on the same connection still see its changes.
        QVERIFY(!env.dm().inTransaction());
        // Nothing of the save is stored.
        QCOMPARE(count(env, QStringLiteral("G2_salesman")), 1);
        QCOMPARE(column(env, QStringLiteral("kode"), id).toString(), QStringLiteral("E1"));
        QCOMPARE(column(env, QStringLiteral("nama"), id).toString(), QStringLiteral("Edi"));
        QCOMPARE(count(env, QStringLiteral("G2_anggotafoto")), 1);
        // The old photo has to be there unchanged, also in the case where the DELETE went through
        // before the INSERT failed.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT foto FROM G2_anggotafoto WHERE idanggota = ?"), {id}).toByteArray(),
                 oldPhoto);
        QCOMPARE(auditRows(env), 0);
        // The dialog stays with the entry, for another try.
        QVERIFY(d.isVisible());
        QCOMPARE(d.box(QStringLiteral("edtKode"))->text(), QStringLiteral("Z9"));
        QVERIFY(!d.photo().isNull());
        QVERIFY(relisted.isEmpty());
        // After a failed add there is no key left over from the row that was taken back, while an
        // edit keeps the key of its employee.
        QCOMPARE(d.RecordId, mode == QLatin1String("Edit") ? QString::number(id) : QString());
    }

    // "Browe Foto": the picture of the photo dialog, fitted into the white frame.
    void photoDialogPictureIsFramed()
    {
        TestEnv env;
        TfrmTambahMasterSales d;
        // The script below captures this by reference, so one script serves both runs: false
        // cancels the photo dialog, true accepts it.
        bool accept = false;
        // click() on btnFoto does not return while the photo dialog is open, so the dialog has to
        // be operated from this callback, installed before the click. A QVERIFY that fails in here
        // leaves only the lambda, not the test function.
        ModalScript script([&](QWidget *w) {
            auto *dialog = qobject_cast<TfrmAmbilFoto *>(w);
            QVERIFY(dialog);
            dialog->setPicture(solid(300, 100, Qt::red));
            if (accept)
                dialog->btnOK->click();
            else
                dialog->btnBatal->click();
        });
        d.btnFoto->click();
        QVERIFY(d.photo().isNull());   // cancelled

        accept = true;
        d.btnFoto->click();
        // Two titles prove that the dialog opened both times, so the missing photo after the first
        // run comes from the cancel and not from a dialog that never appeared.
        QCOMPARE(script.titles, (QStringList{"Ambil Foto", "Ambil Foto"}));
        const QImage p = d.photo();
        QCOMPARE(p.size(), photo::EmployeeFrame);
        QVERIFY(isRed(p.pixel(75, 100)));
        // Close to the left edge and just below the top of the band at 75: the picture fills the
        // whole width of the frame.
        QVERIFY(isRed(p.pixel(5, 80)));
        QVERIFY(isWhite(p.pixel(75, 60)));    // above the 150 x 50 band at 75
        QVERIFY(isWhite(p.pixel(75, 140)));   // below it
        QVERIFY(!d.imgFoto->pixmap().isNull());
    }

    // --- The list ------------------------------------------------------------------------

    void listShowsTheEmployeesWithThePhotoOfTheCurrentOne()
    {
        TestEnv env;
        const qint64 withPhoto = addEmployee(env, QStringLiteral("F1"), QStringLiteral("Fani"), QStringLiteral("Jl. Melati 2"));
        const qint64 badPhoto = addEmployee(env, QStringLiteral("F2"), QStringLiteral("Fajar"));
        addEmployee(env, QStringLiteral("F3"), QStringLiteral("Feri"));
        addPhoto(env, withPhoto, photo::toJpeg(framed(Qt::red)));
        // Bytes that cannot be decoded as a picture. The list has to treat them like no photo,
        // without a message.
        addPhoto(env, badPhoto, QByteArray("bukan jpeg"));
        EmployeeList l;
        QCOMPARE(l.list.windowTitle(), QStringLiteral("Sales"));
        QCOMPARE(l.list.PageControl1->tabText(0), QStringLiteral("Karyawan"));
        QCOMPARE(l.codes(), (QStringList{"F1", "F2", "F3"}));
        QCOMPARE(l.list.cbb1->currentText(), QStringLiteral("Kode"));
        QCOMPARE(l.list.edtCari->toolTip(), QStringLiteral("ketik kata kunci kemudian enter"));

        // The listed columns in their order with their titles; the others hidden.
        QTableView *grid = l.list.grd1;
        // Columns can be moved, so the titles are collected in visual order, each visual position
        // being translated to the model's column. The text before the line break is the group and
        // the text after it the column's own title.
        QHeaderView *header = grid->horizontalHeader();
        QStringList titles;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!grid->isColumnHidden(logical))
                titles << l.list.qryMaster->headerData(logical, Qt::Horizontal).toString();
        }
        QCOMPARE(titles, (QStringList{"Identitas\nKode", "Identitas\nNama", "Alamat\nAlamat", "Alamat\nDesa",
                                      "Kontak\nTelphone", "Kontak\nEmail"}));

        // The list opens on its first employee, with photo and address.
        QCOMPARE(l.list.currentRow(), 0);
        QVERIFY(isRed(l.list.photo().pixel(75, 100)));
        QVERIFY(!l.list.imgFoto->pixmap().isNull());
        QCOMPARE(l.list.mmoAlamat->toPlainText(), QStringLiteral("Jl. Melati 2"));
        // Moves from an employee with a photo to one with an unreadable photo, so the previous
        // employee's picture and address must be cleared and not left standing.
        QVERIFY(l.select(QStringLiteral("F2")));   // a blob that is no picture shows none
        QVERIFY(l.list.photo().isNull());
        QVERIFY(l.list.imgFoto->pixmap().isNull());
        QCOMPARE(l.list.mmoAlamat->toPlainText(), QString());
        QVERIFY(l.select(QStringLiteral("F3")));
        QVERIFY(l.list.photo().isNull());
        QVERIFY(l.select(QStringLiteral("F1")));
        QVERIFY(!l.list.photo().isNull());

        // An empty list shows no photo.
        l.list.edtCari->setText(QStringLiteral("tidak ada"));
        // Runs the search that the Enter key would start. With no row left there is no current
        // employee, and the photo of F1 shown before must go.
        l.list.edtCariKeyPress();
        QVERIFY(l.codes().isEmpty());
        QVERIFY(l.list.photo().isNull());
        QVERIFY(env.messages.shown.isEmpty());

        // "Print Data Karyawan" previews the rows in view.
        QVERIFY(!l.list.Detail->isVisible());
        // The search is emptied first because the print takes the rows in view, and at this point
        // there are none.
        l.list.edtCari->clear();
        l.list.edtCariKeyPress();
        QString printed;
        ModalScript preview([&printed](QWidget *w) {
            auto *p = qobject_cast<TfrmPreview *>(w);
            QVERIFY(p);
            // The text is copied out while the preview is open, since the window is only reached
            // through the callback.
            printed = p->report().pageText(0);
        });
        l.list.PrintData->trigger();
        QCOMPARE(preview.opened, 1);
        QCOMPARE(l.list.PrintData->text(), QStringLiteral("Print Data Karyawan"));
        // "Feri" is the last of the three employees, so finding it on the first page shows that
        // the rows, and not only the title, were printed.
        QVERIFY2(printed.contains(QStringLiteral("Karyawan")) && printed.contains(QStringLiteral("Feri")), qPrintable(printed));
    }

    void searchAndSortKeepTheRowsInView()
    {
        TestEnv env;
        addEmployee(env, QStringLiteral("S1"), QStringLiteral("Sari O'Hara"));
        addEmployee(env, QStringLiteral("S2"), QStringLiteral("Sani"));
        addEmployee(env, QStringLiteral("T1"), QStringLiteral("Tono"));
        EmployeeList l;
        // The search ignores case: "s" finds S1 and S2 by their code and leaves out T1.
        l.list.edtCari->setText(QStringLiteral("s"));
        QTest::keyClick(l.list.edtCari, Qt::Key_Return);
        QCOMPARE(l.codes(), (QStringList{"S1", "S2"}));
        const int kode = l.list.qryMaster->record().indexOf(QStringLiteral("kode"));
        // The list is already in ascending order of the code, so one click on that title turns it
        // round to S2, S1.
        l.list.grd1TitleClick(kode);
        QCOMPARE(l.codes(), (QStringList{"S2", "S1"}));
        l.list.RefreshClick();
        // Refreshing keeps the search: two rows, not the three that are stored.
        QCOMPARE(l.codes().size(), 2);

        // Switches the search from the code to the name. "o'h" matches inside "Sari O'Hara", so
        // the text may stand anywhere in the name, and the apostrophe must not break the query.
        l.list.cbb1->setCurrentIndex(1);
        l.list.edtCari->setText(QStringLiteral("o'h"));
        l.list.edtCariKeyPress();
        QCOMPARE(l.codes(), QStringList{QStringLiteral("S1")});
        l.list.edtCari->clear();
        l.list.edtCariKeyPress();
        // An empty search brings back all three employees.
        QCOMPARE(l.codes().size(), 3);
    }

    // The dialog from the list: add, edit with the current photo, a taken code; after each
    // the list stands on the employees with the code concerned.
    void dialogsFromTheList()
    {
        TestEnv env;
        addEmployee(env, QStringLiteral("A1"), QStringLiteral("Ada"));
        EmployeeList l;
        // Collects the mode at each opening; its length also tells the script whether this is the
        // first add or the later one.
        QStringList steps;
        ModalScript script([&steps](QWidget *w) {
            auto *d = qobject_cast<TfrmTambahMasterSales *>(w);
            QVERIFY(d);
            steps << d->Mode;
            if (d->Mode == QLatin1String("Edit")) {
                // Edit must open on the employee just added, the row the list was put on after the
                // save.
                QCOMPARE(d->OldCode, QStringLiteral("Baru-1"));
                QVERIFY(isBlue(d->photo().pixel(75, 100)));   // the list's photo
                d->box(QStringLiteral("edtNama"))->setText(QStringLiteral("Nama Diubah"));
                d->btnSimpan->click();
                return;
            }
            // The first add uses a new code. The second, third opening in all, types "a1", which
            // is taken because A1 is stored.
            const bool first = steps.size() == 1;
            d->box(QStringLiteral("edtKode"))->setText(first ? QStringLiteral("Baru-1") : QStringLiteral("a1"));
            d->box(QStringLiteral("edtNama"))->setText(QStringLiteral("Karyawan Baru"));
            if (first)
                d->setPhoto(framed(Qt::blue));
            d->btnSimpan->click();
            // An add leaves the dialog open after a save and after a refusal alike, so it is
            // closed here. The edit above needs no such step because its save closes it.
            d->reject();
        });

        l.list.btnTambah->click();
        // Only the new employee is listed, A1 is not: after the save the list is narrowed to the
        // code the dialog reported.
        QCOMPARE(l.codes(), QStringList{QStringLiteral("Baru-1")});
        QVERIFY(isBlue(l.list.photo().pixel(75, 100)));

        l.list.Edit->trigger();
        QCOMPARE(columnValues(*l.list.qryMaster, QStringLiteral("nama")), QStringList{QStringLiteral("Nama Diubah")});
        // Column 0 of the list's query is the key, idsalesman.
        const qint64 id = l.list.qryMaster->record(0).value(0).toLongLong();
        QVERIFY(isBlue(storedPhoto(env, id).pixel(75, 100)));   // saved again with the photo it had

        l.list.btnTambah->click();
        // The refusal is the only message of the whole test, so the add and the edit before it
        // passed without one.
        QCOMPARE(env.messages.texts(), QStringList{Taken});
        QCOMPARE(l.codes(), QStringList{QStringLiteral("A1")});
        QCOMPARE(script.titles, (QStringList{"Tambah Master Karyawan", "Edit Master Karyawan", "Tambah Master Karyawan"}));
        QCOMPARE(steps, (QStringList{"Tambah", "Edit", "Tambah"}));
    }

    // Deleting: an employee named on a sale or on a salary slip stays; another goes, its photo
    // row staying behind; one another workstation deleted after the list showed him is told
    // gone and the list shows what is stored.
    void deleteFromTheList_data()
    {
        QTest::addColumn<QString>("naming");   // "?" the employee's key; empty: nothing
        QTest::addColumn<QString>("told");     // after the question; empty: deleted
        // Set when the row is deleted behind the back of a list that is already open.
        QTest::addColumn<bool>("goneMeanwhile");
        const QString refused = QStringLiteral("Data ini tidak boleh dihapus");
        QTest::newRow("named on a sale") << QStringLiteral("INSERT INTO G8_jual_1 (nojual, idsalesman) VALUES ('7000001.2024', ?)")
                                         << refused << false;
        QTest::newRow("named on a salary slip")
            << QStringLiteral("INSERT INTO G2_gaji (tglgaji, bulan, tahun, idkaryawan) VALUES ('2024-03-25', 3, 2024, ?)")
            << refused + QStringLiteral("\r\nmasih dipakai pada slip gaji") << false;
        QTest::newRow("on no sale") << QString() << QString() << false;
        QTest::newRow("deleted meanwhile elsewhere") << QString() << QStringLiteral("Data sudah tidak ada") << true;
    }
    void deleteFromTheList()
    {
        QFETCH(QString, naming);
        QFETCH(QString, told);
        QFETCH(bool, goneMeanwhile);
        TestEnv env;
        const qint64 id = addEmployee(env, QStringLiteral("J1"), QStringLiteral("Joko"));
        addEmployee(env, QStringLiteral("J2"), QStringLiteral("Jaka"));
        addPhoto(env, id, photo::toJpeg(framed(Qt::red)));
        if (!naming.isEmpty())
            env.dm().exec(naming, {id});
        EmployeeList l;
        if (goneMeanwhile)
            env.dm().exec(QStringLiteral("DELETE FROM G2_salesman WHERE idsalesman = ?"), {id});
        // The answer is laid ready before the click, because the question is asked and answered
        // while click() runs.
        env.messages.answer(QStringLiteral("Ya"));
        l.list.btnHapus->click();   // the list stands on its first employee

        // value(0) gives an empty text when no message was shown, so the check fails with a report
        // where first() on an empty list would be an error. The end of the question must name the
        // employee's code.
        QVERIFY2(env.messages.texts().value(0).endsWith(QStringLiteral("J1\r\npada tabel sales ??\r\nTekan Ya Untuk Melanjutkan")),
                 qPrintable(env.messages.texts().value(0)));
        QCOMPARE(env.messages.texts().mid(1), told.isEmpty() ? QStringList{} : QStringList{told});
        // A message after the question means a refusal, except where the employee was already
        // gone. Sale and salary slip: told and not gone, so kept. On no sale: nothing told, so
        // deleted. Deleted meanwhile: told, but there is no row to keep.
        const bool kept = !told.isEmpty() && !goneMeanwhile;
        QCOMPARE(column(env, QStringLiteral("kode"), id).isValid(), kept);
        // When the row is gone the list must have been read again, so J2 alone is shown, also when
        // another workstation did the deleting.
        QCOMPARE(l.codes(), kept ? QStringList({"J1", "J2"}) : QStringList{QStringLiteral("J2")});
        // The photo row remains in all four cases, as deleting an employee does not touch that
        // table.
        QCOMPARE(count(env, QStringLiteral("G2_anggotafoto")), 1);
    }

    // The till screens are 1024 x 768: the windows fit with room for the title bar.
    void windowsFitASmallScreen()
    {
        TestEnv env;
        TfrmTambahMasterSales dialog;
        TfrmAmbilFoto photoDialog;
        TfrmMasterSales list;
        for (QWidget *w : std::initializer_list<QWidget *>{&dialog, &photoDialog, &list}) {
            // The smallest size a window can take is the larger of what its layout asks for and
            // what was set on it explicitly, so both are combined for width and height. The limit
            // of 700 leaves 68 of the 768 pixels for the title bar and the rest of the screen.
            const QSize needed = w->minimumSizeHint().expandedTo(w->minimumSize());
            QVERIFY2(needed.width() <= 1024 && needed.height() <= 700,
                     qPrintable(QStringLiteral("%1: %2 x %3").arg(w->objectName()).arg(needed.width()).arg(needed.height())));
        }
        // The dialog must also open at a height that fits, not merely be able to shrink to one.
        QVERIFY2(dialog.sizeHint().height() <= 700, qPrintable(QString::number(dialog.sizeHint().height())));
        QVERIFY2(photoDialog.size().width() <= 1024 && photoDialog.size().height() <= 700, "photo dialog");
    }

    // Master > "Karyawan" opens the list once and brings it forward again.
    void menuItemOpensTheList()
    {
        TestEnv env;
        // initTestCase has registered the windows already, so registering a second time must do no
        // harm; the check for a single child window below would notice a list opened twice.
        registerMastersWindows();
        addEmployee(env, QStringLiteral("M1"), QStringLiteral("Mira"));
        TfrmInventory main;
        main.show();
        // A value that is not the employees' code, so that the 2 expected below can only have been
        // set by opening the list.
        main.ActiveListCode = 99;
        QVERIFY(main.isItemEnabled(QStringLiteral("Sales")));
        QVERIFY(main.menuItem(QStringLiteral("Sales"))->isEnabled());
        // The item is looked up by the key "Sales" but reads "Karyawan". The mnemonic mark is
        // taken out before comparing, so a change of shortcut letter does not fail the test.
        QCOMPARE(mainmenu::withoutMnemonic(main.menuItem(QStringLiteral("Sales"))->text()), QStringLiteral("Karyawan"));
        main.menuItem(QStringLiteral("Sales"))->trigger();
        auto *list = qobject_cast<TfrmMasterSales *>(
            openers::findChildWindow(main.mdiArea(), QStringLiteral("frmMasterSales")));
        QVERIFY(list);
        QCOMPARE(list->lblMaster->text(), QStringLiteral("Karyawan"));
        QCOMPARE(main.ActiveListCode, 2);
        QCOMPARE(columnValues(*list->qryMaster, QStringLiteral("kode")), QStringList{QStringLiteral("M1")});
        // Opening it again, this time by key and not through the menu action, must bring the
        // existing window forward, so there is still one child window.
        main.runMenuItem(QStringLiteral("Sales"));
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        QVERIFY(env.messages.shown.isEmpty());
    }
};

// Supplies main with the application object that the widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestEmployees)
#include "tst_employees.moc"
