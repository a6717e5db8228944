/*
 * Drives the customer dialog and the customer list as a user would, then checks what reached the
 * database, the message boxes and the open list. Each test builds its own TestEnv before any
 * window, so it starts with the walk-in customer UMUM (idpembeli 1) as the one row, and the
 * windows are destroyed before the environment. Saves are checked by reading G4_pembeli_1 and the
 * audit table G1_myvandupesan back with SQL. Where a click opens a modal dialog, a ModalScript
 * must exist first, because the click returns only once that dialog has closed. Messages collect
 * in env.messages, and the answer to an expected question is queued before the click that asks it.
 */
#include "tests/masters/partytestsupport.h"

#include "shell/ui/frmcari.h"
#include "masters/ui/frmmasterpelanggan.h"
#include "shell/ui/frmpreview.h"
#include "masters/ui/frmtambahmasterpelanggan.h"
#include "shell/ui/formwidgets.h"
#include "masters/core/partylogic.h"
#include "shell/core/dminventory.h"
#include "shell/core/session.h"
#include "masters/ui/registermasters.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/support/testenv.h"
#include "tests/support/tillscreens.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Only the fixed front of the failure message; the database's own error text follows it, so tests
// compare with startsWith and look for the rest separately.
const QString SaveFailure = QStringLiteral("Data gagal diSimpan !\r\nPesan kesalahan : \r\n");

// Writes the row by SQL, past the dialog's checks and its audit row, so auditRows() still counts
// only real saves. The returned id is the idpembeli that the tests use afterwards; status is the
// customer kind that the list filters on.
qint64 addCustomer(TestEnv &env, const QString &kode, const QString &nama, int status = 0)
{
    return env.dm().insert(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, status, tipe) VALUES (?, ?, ?, 0)"),
                           {kode, nama, status});
}

// Counts the walk-in customer too: a fresh environment gives 1, and two added customers make it 3.
int customers(TestEnv &env) { return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G4_pembeli_1")).toInt(); }

// Counts only audit rows of customer saves, so rows written to the same table under another
// keterangan do not disturb the result.
int auditRows(TestEnv &env)
{
    return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G1_myvandupesan WHERE keterangan = ?"),
                           {QStringLiteral("Simpan Data Pelanggan")}).toInt();
}

// A column name cannot be a bound parameter, so it is spliced into the statement; pass literals
// only. When no row has the id the result is an invalid QVariant, which the delete tests use as
// their proof that the row is gone.
QVariant column(TestEnv &env, const QString &name, qint64 id)
{
    return env.dm().scalar(QStringLiteral("SELECT %1 FROM G4_pembeli_1 WHERE idpembeli = ?").arg(name), {id});
}

// Sends real key events instead of setText. The box is emptied first because an edit dialog is
// already filled: typing "def" into a box holding "ABC" would otherwise give "ABCdef". An empty
// text leaves the box empty.
void type(TfrmTambahMasterParty &d, const QString &box, const QString &text)
{
    TSadrimoEdit *e = d.box(box);
    e->clear();
    QTest::keyClicks(e, text);
}

// A list window shown on the customers.
struct CustomerList {
    // The window is shown in the constructor, so customers meant to be in its first listing must
    // be added before a CustomerList is made.
    TfrmMasterPelanggan list;
    CustomerList() { list.show(); }
    // Makes the row with this code the current one, which delete and edit then act on. Wrap the
    // call in QVERIFY: if the row is not found, the steps after it would act on some other row.
    bool select(const QString &kode) { return selectRow(*list.grd1, *list.qryMaster, QStringLiteral("kode"), kode); }
    // Reads the list's own model in its present order, not the table, so filters, sorting and
    // stale rows show up in the result.
    QStringList codes() const { return columnValues(*list.qryMaster, QStringLiteral("kode")); }
};

} // namespace

class TestCustomers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program registers the master windows and their printed layouts at start.
    void initTestCase() { registerMastersWindows(); }

    // Every refusal of the dialog's save, and the saves that pass: one table.
    void saveChecks_data()
    {
        // Qt Test runs saveChecks() once per row below. The mode and the expected message together
        // decide which branch of checks a row takes.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("editCode");   // the row being edited
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("message");    // empty: saved
        QTest::addColumn<QString>("focus");

        // Must stay the same text as taken() at the end of the class: saveChecks() compares the
        // row's message with that function to decide whether a relist is expected.
        const QString taken = QStringLiteral("Kode Pelanggan sudah ada");
        QTest::newRow("code in another case") << "Tambah" << "" << "abc" << "Budi" << taken << "edtKode";
        // UMUM is not added by the test but comes with the environment, so this also shows that
        // its code is reserved like another customer's.
        QTest::newRow("walk-in code in lower case") << "Tambah" << "" << "umum" << "Budi" << taken << "edtKode";
        QTest::newRow("empty code") << "Tambah" << "" << "" << "Budi" << "Kode Pelanggan belum diisi" << "edtKode";
        QTest::newRow("blank code") << "Tambah" << "" << "   " << "Budi" << "Kode Pelanggan belum diisi" << "edtKode";
        QTest::newRow("empty name") << "Tambah" << "" << "X1" << "" << "Nama Pelanggan belum diisi" << "edtNama";
        QTest::newRow("blank name") << "Tambah" << "" << "X1" << "  " << "Nama Pelanggan belum diisi" << "edtNama";
        // The focus column has no effect here; it is compared only when a save is refused.
        QTest::newRow("new code") << "Tambah" << "" << "X1" << "Budi" << "" << "edtKode";
        // A code is stored without the blanks around it: " ABC " is the code "ABC" another holds.
        QTest::newRow("code with blanks around it") << "Tambah" << "" << " ABC " << "Budi" << "Kode Pelanggan sudah ada" << "edtKode";
        // The duplicate check must leave out the row being edited, or no customer could be saved
        // without changing his code. The next row shows that only the case may change too, and
        // that "aBc" is then what is stored.
        QTest::newRow("edit keeps its own code") << "Edit" << "ABC" << "ABC" << "Ani" << "" << "";
        QTest::newRow("edit own code in another case") << "Edit" << "ABC" << "aBc" << "Ani" << "" << "";
        QTest::newRow("edit to a taken code") << "Edit" << "ABC" << "def" << "Ani" << taken << "edtKode";
        QTest::newRow("edit with empty name") << "Edit" << "ABC" << "ABC" << "" << "Nama Pelanggan belum diisi" << "edtNama";
    }

    void saveChecks()
    {
        QFETCH(QString, mode);
        QFETCH(QString, editCode);
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestEnv env;
        const qint64 abc = addCustomer(env, QStringLiteral("ABC"), QStringLiteral("Ani"));
        addCustomer(env, QStringLiteral("DEF"), QStringLiteral("Dodi"));
        // Taken after both customers are added, so it is 3 here: UMUM, ABC and DEF. A successful
        // add must give 4, an edit or a refusal 3.
        const int before = customers(env);

        TfrmTambahMasterPelanggan d;
        d.Mode = mode;
        if (!editCode.isEmpty()) {
            // The dialog is filled from a whole record, as SELECT * gives it, so its boxes,
            // RecordId and OldCode come from the same row.
            QSqlQuery q = env.dm().exec(QStringLiteral("SELECT * FROM G4_pembeli_1 WHERE idpembeli = ?"), {abc});
            QVERIFY(q.next());
            d.fillFrom(q.record());
            QCOMPARE(d.RecordId, QString::number(abc));
            QCOMPARE(d.OldCode, QStringLiteral("ABC"));
        }
        QStringList relisted;
        // Collects each code the dialog asks its opener to list again, so the test can check both
        // that the signal came and that it came once.
        connect(&d, &TfrmTambahMasterParty::relistRequested, this, [&](const QString &c) { relisted << c; });
        d.show();
        type(d, QStringLiteral("edtKode"), kode);
        type(d, QStringLiteral("edtNama"), nama);
        // The refusal rows rely on this order of checks in the result: a row breaks one rule only,
        // so exactly one message is expected whichever box is wrong.
        d.btnSimpan->click();

        if (message.isEmpty()) {
            QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('|'))));
            // An add must bring one row more, an edit none; an edit that inserted a second row
            // would pass the column checks but fail here.
            QCOMPARE(customers(env), before + (mode == QLatin1String("Edit") ? 0 : 1));
            // For an add, the highest idpembeli is the new row, since nothing else is inserted
            // after the dialog's save.
            const qint64 id = mode == QLatin1String("Edit")
                                  ? abc
                                  : env.dm().scalar(QStringLiteral("SELECT MAX(idpembeli) FROM G4_pembeli_1")).toLongLong();
            // Stored as typed: these texts are already in their stored form.
            QCOMPARE(column(env, QStringLiteral("kode"), id).toString(), kode);
            QCOMPARE(column(env, QStringLiteral("nama"), id).toString(), nama);
            // The opener is told the code just saved, for adds and edits alike, so it can show
            // that row.
            QCOMPARE(relisted, QStringList{kode});
            QCOMPARE(auditRows(env), 1);
            // An add leaves the dialog open for the next customer, while an edit closes it.
            QCOMPARE(d.isVisible(), mode != QLatin1String("Edit"));
        } else {
            QCOMPARE(env.messages.texts(), QStringList{message});
            QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Pesan"));
            // A refusal must leave no trace: same number of customers, ABC still under its code,
            // no audit row, and the dialog open with the cursor in the box to correct.
            QCOMPARE(customers(env), before);
            QCOMPARE(column(env, QStringLiteral("kode"), abc).toString(), QStringLiteral("ABC"));
            QCOMPARE(auditRows(env), 0);
            QVERIFY(d.isVisible());
            // Asks the dialog for its own focus child, which Qt keeps even while the window is not
            // the active one, so the check does not depend on the window system.
            QCOMPARE(d.focusWidget(), d.box(focus));
            // A taken code makes the opener show the row that holds it.
            QCOMPARE(relisted, message == taken() ? QStringList{kode} : QStringList{});
        }
    }

    void labelsCountTheCharacters()
    {
        TestEnv env;
        TfrmTambahMasterPelanggan d;
        // The label is fetched once and read again after each change, so the same label must gain
        // the count and lose it: "AB12" gives ":: 4 Char", an empty box the bare title.
        QLabel *kode = d.boxLabel(QStringLiteral("edtKode"));
        QCOMPARE(kode->text(), QStringLiteral("Kode"));
        QTest::keyClicks(d.box(QStringLiteral("edtKode")), QStringLiteral("AB12"));
        QCOMPARE(kode->text(), QStringLiteral("Kode :: 4 Char"));
        d.box(QStringLiteral("edtKode"))->clear();
        QCOMPARE(kode->text(), QStringLiteral("Kode"));
        // Text set by code must count as well as typed text, because an edit dialog is filled that
        // way.
        d.box(QStringLiteral("edtFax"))->setText(QStringLiteral("021"));
        QCOMPARE(d.boxLabel(QStringLiteral("edtFax"))->text(), QStringLiteral("Telp Kantor / Fax :: 3 Char"));
        // The employee number does not count.
        d.box(QStringLiteral("edtkarya"))->setText(QStringLiteral("K-77"));
        QCOMPARE(d.boxLabel(QStringLiteral("edtkarya"))->text(), QStringLiteral("No Karyawan (NIK)"));
        // Lengths and hints of the boxes.
        QCOMPARE(d.box(QStringLiteral("edtKode"))->maxLength(), 25);
        QCOMPARE(d.box(QStringLiteral("edtKodePos"))->maxLength(), 6);
        QCOMPARE(d.box(QStringLiteral("edtKodePos"))->toolTip(), QStringLiteral("Maks 6 Char"));
        QCOMPARE(d.PageControl1->tabText(1), QStringLiteral("Lain-Lain"));
        QVERIFY(d.findChild<QPushButton *>(QStringLiteral("btnBrowse")));
        // A new customer starts as "Grosir - Pelanggan Prima", price group 0 (hidden).
        QCOMPARE(d.choice(QStringLiteral("rg2"))->itemIndex(), 1);
        QCOMPARE(d.choice(QStringLiteral("rg1"))->itemIndex(), 0);
        // rg1 is hidden but still has a value that goes into the row, so its starting index
        // matters although the user cannot see it.
        QVERIFY(d.choice(QStringLiteral("rg1"))->isHidden());
    }

    void addStoresEveryBoxInItsColumnAndStaysOpen()
    {
        TestEnv env;
        TfrmTambahMasterPelanggan d;
        d.Mode = QStringLiteral("Tambah");
        d.show();
        // Every text differs from the others, so two boxes stored in each other's columns would
        // show up. The quote in "Siti O'Neil" also tests how the value gets into the statement and
        // the audit text.
        const QList<QPair<QString, QString>> typed{
            {"edtKode", "P-01"}, {"edtNama", "Siti O'Neil"}, {"edtTelephone", "0812"}, {"edtFax", "021-5"},
            {"edtEmail", "siti@contoh.id"}, {"edtsim", "SIM9"}, {"edtktp", "KTP9"}, {"edtnpwp", "NPWP9"},
            {"edtkarya", "K-1"}, {"edtAlamat", "Jl. Mawar 1"}, {"edtDesa", "Sukamaju"}, {"edtkec", "Cibeber"},
            {"edtKota", "Cianjur"}, {"edtKodePos", "43262"}, {"edtpropinsi", "Jawa Barat"}};
        for (const auto &[box, text] : typed)
            d.box(box)->setText(text);
        // Moved off the starting index 1, so that the stored 2 can only come from this choice and
        // not from the default.
        d.choice(QStringLiteral("rg2"))->setItemIndex(2);
        d.choice(QStringLiteral("RadioGroup1"))->setItemIndex(1);
        d.choice(QStringLiteral("RadioGroup2"))->setItemIndex(1);
        // F2 goes to the dialog itself, not to a button, so the save must work through the
        // keyboard shortcut.
        QTest::keyClick(&d, Qt::Key_F2);

        QVERIFY(env.messages.shown.isEmpty());
        QSqlQuery q = env.dm().exec(QStringLiteral("SELECT * FROM G4_pembeli_1 WHERE kode = 'P-01'"));
        QVERIFY(q.next());
        // Columns are looked up by name, and several differ from their box: edtTelephone goes to
        // telpon, edtAlamat to alamat1, edtkarya to kdkarya. The last two entries are the input
        // date and time, which come from the environment's clock, left unmoved in this test.
        const QHash<QString, QString> expected{
            {"nama", "Siti O'Neil"}, {"telpon", "0812"}, {"fax", "021-5"}, {"email", "siti@contoh.id"},
            {"sim", "SIM9"}, {"ktp", "KTP9"}, {"npwp", "NPWP9"}, {"kdkarya", "K-1"}, {"alamat1", "Jl. Mawar 1"},
            {"desa", "Sukamaju"}, {"kecamatan", "Cibeber"}, {"kota", "Cianjur"}, {"kodepos", "43262"},
            {"propinsi", "Jawa Barat"}, {"tgl_input", "2024-03-05"}, {"jam_input", "10:15:00"}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(q.value(it.key()).toString(), it.value());
        // The choices are stored as their index: rg2 gives status 2, and the untouched, hidden rg1
        // gives tipe 0.
        QCOMPARE(q.value("status").toInt(), 2);
        QCOMPARE(q.value("personal").toInt(), 1);
        QCOMPARE(q.value("jeniskelamin").toInt(), 1);
        QCOMPARE(q.value("tipe").toInt(), 0);
        // The edit date stays NULL on an add; only a later edit fills it.
        QVERIFY(q.value("tgl_edit").isNull());

        // Open for the next customer, boxes empty; the audit row holds the statement's values.
        QVERIFY(d.isVisible());
        QVERIFY(d.box(QStringLiteral("edtKode"))->text().isEmpty());
        QCOMPARE(d.savedCount(), 1);
        const QString audit = env.dm().scalar(QStringLiteral("SELECT ketmemo FROM G1_myvandupesan WHERE keterangan = ?"),
                                              {QStringLiteral("Simpan Data Pelanggan")}).toString();
        // The audit text shows the INSERT with its values written in, not with question marks. A
        // quote inside a value is doubled as in SQL, so O'Neil appears as O''Neil.
        QVERIFY2(audit.startsWith(QStringLiteral("INSERT INTO G4_pembeli_1")), qPrintable(audit));
        QVERIFY2(audit.contains(QStringLiteral("'Siti O''Neil'")), qPrintable(audit));
    }

    void editUpdatesTheTextsAndLeavesTheFigures()
    {
        TestEnv env;
        const qint64 id = addCustomer(env, QStringLiteral("Ab1"), QStringLiteral("Lama"), 2);
        // Sets figures that a customer gathers outside this dialog, plus tipe 1, so the test can
        // see whether an edit resets them.
        env.dm().exec(QStringLiteral("UPDATE G4_pembeli_1 SET simpanan = 2500, poin_nota = 7, tipe = 1, desa = 'Desa' "
                                     "WHERE idpembeli = ?"), {id});
        QSqlQuery q = env.dm().exec(QStringLiteral("SELECT * FROM G4_pembeli_1 WHERE idpembeli = ?"), {id});
        QVERIFY(q.next());
        TfrmTambahMasterPelanggan d;
        // Mode is set before fillFrom() and show(), and by the time the dialog is open the cancel
        // button reads "&Tutup".
        d.Mode = QStringLiteral("Edit");
        d.fillFrom(q.record());
        QCOMPARE(d.box(QStringLiteral("edtDesa"))->text(), QStringLiteral("Desa"));
        QCOMPARE(d.figure(QStringLiteral("cSimpanan"))->value(), Money::fromRupiah(2500));
        QCOMPARE(d.figure(QStringLiteral("cPoinNota"))->value(), Money::fromRupiah(7));
        QCOMPARE(d.choice(QStringLiteral("rg2"))->itemIndex(), 2);
        QCOMPARE(d.choice(QStringLiteral("rg1"))->itemIndex(), 1);
        d.show();
        QCOMPARE(d.btnBatal->text(), QStringLiteral("&Tutup"));
        d.box(QStringLiteral("edtNama"))->setText(QStringLiteral("Baru"));
        // Changes the figure on screen from 2500 to 1 on purpose. The save must ignore it: the
        // last check still finds 2500 in the table, so the dialog cannot overwrite a balance.
        d.figure(QStringLiteral("cSimpanan"))->setValue(Money::fromRupiah(1));
        // Moves the clock between filling and saving, so the stamp must be taken at the save. The
        // single-digit 8 and 5 show that the time is stored padded, as "08:00:05".
        env.clock.set(QDateTime(QDate(2024, 4, 1), QTime(8, 0, 5)));
        d.btnSimpanClick();

        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(column(env, QStringLiteral("nama"), id).toString(), QStringLiteral("Baru"));
        QCOMPARE(column(env, QStringLiteral("tgl_edit"), id).toString(), QStringLiteral("2024-04-01"));
        QCOMPARE(column(env, QStringLiteral("jam_edit"), id).toString(), QStringLiteral("08:00:05"));
        // tipe has no visible control in the dialog, so an edit must write back the 1 that was
        // loaded and not the 0 of a new customer.
        QCOMPARE(column(env, QStringLiteral("tipe"), id).toInt(), 1);
        QCOMPARE(Money::fromVariant(column(env, QStringLiteral("simpanan"), id)), Money::fromRupiah(2500));
    }

    void failedSaveWritesNoAuditAndKeepsTheDialog()
    {
        TestEnv env;
        // Makes SQLite refuse the insert itself, after the dialog's own checks have passed. From
        // here on addCustomer() would fail too, so this test adds nobody.
        env.dm().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON G4_pembeli_1 "
                                     "BEGIN SELECT RAISE(ABORT, 'ditolak'); END"));
        TfrmTambahMasterPelanggan d;
        d.Mode = QStringLiteral("Tambah");
        QStringList relisted;
        connect(&d, &TfrmTambahMasterParty::relistRequested, this, [&](const QString &c) { relisted << c; });
        d.show();
        d.box(QStringLiteral("edtKode"))->setText(QStringLiteral("Z9"));
        d.box(QStringLiteral("edtNama"))->setText(QStringLiteral("Zaki"));
        d.btnSimpanClick();

        QCOMPARE(env.messages.shown.size(), 1);
        // The message must hold both the program's wording and the database's reason, here the
        // trigger's "ditolak".
        QVERIFY(env.messages.shown.first().text.startsWith(SaveFailure));
        QVERIFY(env.messages.shown.first().text.contains(QStringLiteral("ditolak")));
        QCOMPARE(auditRows(env), 0);
        QVERIFY(d.isVisible());
        // The typed text must survive the failure, so the user can try again without entering it
        // anew.
        QCOMPARE(d.box(QStringLiteral("edtKode"))->text(), QStringLiteral("Z9"));
        QCOMPARE(d.savedCount(), 0);
        QVERIFY(relisted.isEmpty());
        // RAISE(ABORT) undoes only the failing statement and leaves a surrounding transaction
        // open. The save has to roll back itself, or the next write would land in a transaction
        // nobody ends.
        QVERIFY(!env.dm().inTransaction());
    }

    void walkInCustomerIsNeverDeleted()
    {
        TestEnv env;
        CustomerList l;
        QVERIFY(l.select(QStringLiteral("UMUM")));
        l.list.btnHapus->click();
        // No answer is queued and just one message is expected: the refusal comes straight away,
        // without asking for confirmation first.
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Tidak Boleh Dihapus")});
        QCOMPARE(env.messages.shown.first().caption, QStringLiteral("Pesan"));
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Warning);
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G4_pembeli_1 WHERE idpembeli = 1")).toInt(), 1);
    }

    void customerWithSalesIsRefusedOthersAreDeleted()
    {
        TestEnv env;
        const qint64 buyer = addCustomer(env, QStringLiteral("B1"), QStringLiteral("Pembeli"));
        const qint64 idle = addCustomer(env, QStringLiteral("B2"), QStringLiteral("Belum Belanja"));
        // One sale pointing at the customer is enough to block his deletion; the other customer
        // has none.
        env.dm().exec(QStringLiteral("INSERT INTO G8_jual_1 (nojual, idpembeli) VALUES ('7000001.2024', ?)"), {buyer});
        CustomerList l;

        QVERIFY(l.select(QStringLiteral("B1")));
        // Both customers get the same answer, so the different outcome comes from the sale alone.
        // For B1 the question comes first and the refusal second, hence two messages; for B2 the
        // question is the only one.
        env.messages.answer(QStringLiteral("Ya"));
        l.list.btnHapus->click();
        QCOMPARE(env.messages.shown.size(), 2);
        QVERIFY(env.messages.shown.at(0).text.contains(QStringLiteral("B1\r\npada tabel pelanggan ??")));
        QCOMPARE(env.messages.shown.at(1).text, QStringLiteral("Data ini tidak boleh dihapus"));
        QVERIFY(column(env, QStringLiteral("kode"), buyer).isValid());

        // Empties the collected messages, so the count of 1 below covers the second deletion only.
        env.messages.clear();
        QVERIFY(l.select(QStringLiteral("B2")));
        env.messages.answer(QStringLiteral("Ya"));
        l.list.btnHapus->click();
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(!column(env, QStringLiteral("kode"), idle).isValid());
        QVERIFY(!l.codes().contains(QStringLiteral("B2")));
    }

    void addFromTheListShowsTheNewCustomer()
    {
        TestEnv env;
        addCustomer(env, QStringLiteral("A1"), QStringLiteral("Ada"));
        CustomerList l;
        // UMUM and A1: the list starts with everybody, which makes the single row at the end
        // meaningful.
        QCOMPARE(l.codes().size(), 2);
        ModalScript script([](QWidget *w) {
            auto *d = qobject_cast<TfrmTambahMasterPelanggan *>(w);
            QVERIFY(d);
            QCOMPARE(d->Mode, QStringLiteral("Tambah"));
            QCOMPARE(d->OpenedFrom, QStringLiteral("Master"));
            d->box(QStringLiteral("edtKode"))->setText(QStringLiteral("Baru-1"));
            d->box(QStringLiteral("edtNama"))->setText(QStringLiteral("Pelanggan Baru"));
            d->btnSimpan->click();
            // Opened from the list, the add dialog stays open after a save, so the script has to
            // close it; otherwise the click on btnTambah would not return. Rejecting it does not
            // undo the save.
            d->reject();
        });
        l.list.btnTambah->click();
        QCOMPARE(script.titles, QStringList{QStringLiteral("Tambah Master Pelanggan")});
        // After the dialog the list is narrowed to the new code: UMUM and A1 are still in the
        // table but no longer listed.
        QCOMPARE(l.codes(), QStringList{QStringLiteral("Baru-1")});
    }

    // A save made anywhere shows in an open list without F5, the current row staying current;
    // a refused or taken-back save tells the list nothing.
    void openListShowsCommittedSaves()
    {
        TestEnv env;
        addCustomer(env, QStringLiteral("A1"), QStringLiteral("Ada"));
        CustomerList l;
        QVERIFY(l.select(QStringLiteral("A1")));
        // Created after A1 is added and the list is open, so the spy counts only the signals of
        // the saves below.
        QSignalSpy changes(&env.dm(), &TDMInventory::tablesChanged);
        party::Input in;
        in.texts.insert(QStringLiteral("kode"), QStringLiteral("B2"));
        in.texts.insert(QStringLiteral("nama"), QStringLiteral("Budi"));
        Session session;
        session.menuKey = QStringLiteral("Pelanggan");
        // Saves through the same rules as the dialog but without a window, with an empty QVariant
        // as the id because this is a new customer.
        const SaveResult saved = party::save(env.dm(), session, party::Kind::Customer, in, QVariant(), env.clock.now());
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        QCOMPARE(column(env, QStringLiteral("kode"), saved.id.toLongLong()).toString(), QStringLiteral("B2"));
        QCOMPARE(auditRows(env), 1);
        // The save writes a customer and an audit row, yet listeners get one signal, which carries
        // the set of changed tables. Names in that set are in lower case, so look for
        // "g4_pembeli_1" and not "G4_pembeli_1".
        QCOMPARE(changes.size(), 1);
        QVERIFY(changes.first().first().value<QSet<QString>>().contains(QStringLiteral("g4_pembeli_1")));
        QVERIFY(l.codes().contains(QStringLiteral("B2")));
        const int kode = l.list.qryMaster->record().indexOf(QStringLiteral("kode"));
        // Reloading the model could move the cursor to another row; a user about to press delete
        // would then hit the wrong customer.
        QCOMPARE(l.list.qryMaster->index(l.list.currentRow(), kode).data().toString(), QStringLiteral("A1"));

        changes.clear();
        // Only the case differs from the stored "B2", so the save is refused as a taken code. The
        // result names the box to correct, and no signal may follow.
        in.texts.insert(QStringLiteral("kode"), QStringLiteral("b2"));
        const SaveResult refused = party::save(env.dm(), session, party::Kind::Customer, in, QVariant(), env.clock.now());
        QVERIFY(refused.refused());
        QCOMPARE(refused.field, QStringLiteral("edtKode"));
        QVERIFY(refused.refusedAsTaken());
        // The insert succeeds inside the transaction, then the exception makes transaction() roll
        // back and pass the exception on. The change must be announced only after a commit, so the
        // spy stays at 0 and 3 customers remain: UMUM, A1 and B2.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, env.dm().transaction([&] {
            addCustomer(env, QStringLiteral("C3"), QStringLiteral("Cici"));
            throw std::runtime_error("batal");
        }));
        QCOMPARE(changes.size(), 0);
        QCOMPARE(customers(env), 3);
        QCOMPARE(auditRows(env), 1);
        QVERIFY(!l.codes().contains(QStringLiteral("C3")));
    }

    void editFromTheListFillsTheDialog()
    {
        TestEnv env;
        addCustomer(env, QStringLiteral("E1"), QStringLiteral("Edi"));
        CustomerList l;
        QVERIFY(l.select(QStringLiteral("E1")));
        ModalScript script([](QWidget *w) {
            auto *d = qobject_cast<TfrmTambahMasterPelanggan *>(w);
            QCOMPARE(d->Mode, QStringLiteral("Edit"));
            QCOMPARE(d->OldCode, QStringLiteral("E1"));
            QCOMPARE(d->box(QStringLiteral("edtNama"))->text(), QStringLiteral("Edi"));
            d->box(QStringLiteral("edtNama"))->setText(QStringLiteral("Edi Baru"));
            // An edit closes the dialog by itself after a save, so this script needs no reject()
            // as the add script does.
            d->btnSimpan->click();
        });
        l.list.Edit->trigger();
        QCOMPARE(script.titles, QStringList{QStringLiteral("Edit Master Pelanggan")});
        // UMUM exists too, but the list shows just the edited customer, with the new name read
        // again from the table.
        QCOMPARE(columnValues(*l.list.qryMaster, QStringLiteral("nama")), QStringList{QStringLiteral("Edi Baru")});
    }

    // The customer the dialog edits is deleted by another workstation before "Simpan": the
    // save is refused "Data sudah tidak ada", the dialog closes, nothing is stored, and the list
    // no longer shows him.
    void editOfACustomerDeletedMeanwhileIsToldGone()
    {
        TestEnv env;
        const qint64 id = addCustomer(env, QStringLiteral("G1"), QStringLiteral("Gani"));
        addCustomer(env, QStringLiteral("H2"), QStringLiteral("Hana"));
        CustomerList l;
        QVERIFY(l.select(QStringLiteral("G1")));
        bool closed = false;
        ModalScript script([&](QWidget *w) {
            auto *d = qobject_cast<TfrmTambahMasterPelanggan *>(w);
            d->box(QStringLiteral("edtNama"))->setText(QStringLiteral("Gani Baru"));
            // Runs after the dialog was filled and before its save, so the dialog still holds an
            // id that no longer matches a row.
            env.dm().exec(QStringLiteral("DELETE FROM G4_pembeli_1 WHERE idpembeli = ?"), {id});
            d->btnSimpan->click();
            // Read inside the script, while the dialog is certain to exist. Rejected rather than
            // Accepted tells the opener that nothing was saved.
            closed = !d->isVisible() && d->result() == QDialog::Rejected;
        });
        l.list.Edit->trigger();
        QCOMPARE(script.titles, QStringList{QStringLiteral("Edit Master Pelanggan")});
        QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Data sudah tidak ada")});
        QVERIFY(closed);
        // UMUM and H2. A save that fell back to inserting the missing customer would give 3.
        QCOMPARE(customers(env), 2);
        QCOMPARE(column(env, QStringLiteral("nama"), id), QVariant());
        // Waits for the list instead of reading it once, so the refresh may come a little after
        // the dialog closes.
        QTRY_COMPARE(l.codes(), (QStringList{QStringLiteral("UMUM"), QStringLiteral("H2")}));
    }

    void kindFilterSearchAndSortingKeepTheRowsInView()
    {
        TestEnv env;
        addCustomer(env, QStringLiteral("U1"), QStringLiteral("Umi"), 0);
        addCustomer(env, QStringLiteral("G1"), QStringLiteral("Gita"), 1);
        addCustomer(env, QStringLiteral("G2"), QStringLiteral("Gani"), 1);
        addCustomer(env, QStringLiteral("S1"), QStringLiteral("Sari O'Hara"), 2);
        CustomerList l;
        QCOMPARE(l.codes().size(), 5);   // every customer when shown
        QCOMPARE(l.list.cbb1->currentText(), QStringLiteral("Kode"));

        // Index 1 lists the customers with status 1. The codes are sorted before comparing because
        // the order is not the point here.
        l.list.rg3Click(1);
        QStringList kind = l.codes();
        kind.sort();
        QCOMPARE(kind, (QStringList{"G1", "G2"}));
        // Sorting by a title keeps the kind in view: first click descending, then ascending.
        const int kode = l.list.qryMaster->record().indexOf(QStringLiteral("kode"));
        l.list.grd1TitleClick(kode);
        QCOMPARE(l.codes(), (QStringList{"G2", "G1"}));
        l.list.grd1TitleClick(kode);
        QCOMPARE(l.codes(), (QStringList{"G1", "G2"}));
        // A refresh must load the rows again with the kind filter still on: 2 rows, not 5.
        l.list.RefreshClick();
        QCOMPARE(l.codes().size(), 2);

        // Index 3 stands past the kinds 0 to 2 and lists everybody.
        l.list.rg3Click(3);
        QCOMPARE(l.codes().size(), 5);

        // A search text is a bound pattern: quotes are text, the name choice searches names.
        l.list.cbb1->setCurrentIndex(1);
        // Matches "Sari O'Hara" in the middle of the name and in another case. Pasted into the SQL
        // text, the quote would end the string early.
        l.list.edtCari->setText(QStringLiteral("o'h"));
        l.list.edtCariKeyPress();
        QCOMPARE(l.codes(), QStringList{QStringLiteral("S1")});
        l.list.cbb1->setCurrentIndex(0);
        // Back on the code choice, "g" finds G1 and G2. Still searching names it would find Gita
        // and Gani, the same two rows.
        l.list.edtCari->setText(QStringLiteral("g"));
        l.list.edtCariKeyPress();
        QCOMPARE(l.codes().size(), 2);
        // An empty search text lifts the search and brings back all five customers.
        l.list.edtCari->clear();
        l.list.edtCariKeyPress();
        QCOMPARE(l.codes().size(), 5);
    }

    void printShowsTheListedCustomers()
    {
        TestEnv env;
        addCustomer(env, QStringLiteral("P1"), QStringLiteral("Putri"), 1);
        CustomerList l;
        QString text;
        ModalScript script([&](QWidget *w) {
            auto *preview = qobject_cast<TfrmPreview *>(w);
            QVERIFY(preview);
            // The text is copied out while the preview is open, because the checks run after it
            // has closed.
            text = preview->report().pageText(0);
        });
        l.list.PrintData->trigger();
        QCOMPARE(script.opened, 1);
        QCOMPARE(l.list.PrintData->text(), QStringLiteral("Print Data Pelanggan"));
        QVERIFY2(text.contains(QStringLiteral("Data Pelanggan")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Putri")), qPrintable(text));
        // The walk-in customer is printed as well, since the list was not filtered before
        // printing.
        QVERIFY2(text.contains(QStringLiteral("PELANGGAN UMUM")), qPrintable(text));
    }

    void monitoringGroupsByLastPurchase()
    {
        TestEnv env;
        const qint64 a = addCustomer(env, QStringLiteral("M1"), QStringLiteral("Mira"));
        const qint64 b = addCustomer(env, QStringLiteral("M2"), QStringLiteral("Mila"));
        env.dm().exec(QStringLiteral("UPDATE G4_pembeli_1 SET tglakhirbelanja = '2024-03-01', totalbelanja = 1000 WHERE idpembeli = ?"), {a});
        env.dm().exec(QStringLiteral("UPDATE G4_pembeli_1 SET tglakhirbelanja = '2024-03-04', totalbelanja = 500.5 WHERE idpembeli = ?"), {b});
        CustomerList l;
        l.list.PageControl1->setCurrentWidget(l.list.TabSheet2);
        // The search panel belongs to the list tab only: it goes away on the monitoring tab and
        // must come back with the first one.
        QVERIFY(l.list.pnlCari->isHidden());
        QTreeWidget *tree = l.list.grdMonitoring;
        // Two purchase dates make two groups, and UMUM without a date makes the third.
        QCOMPARE(tree->topLevelItemCount(), 3);   // newest first; the walk-in customer has no date
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("2024-03-04"));
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(1), QStringLiteral("Mila"));
        QCOMPARE(l.list.grdMonitoringFooter->horizontalHeaderItem(0)->text(), QStringLiteral("totalbelanja"));
        // The footer adds up over the groups: 1000 + 500.5 = 1500.5, shown with a point for
        // thousands and a comma before two decimals.
        QCOMPARE(l.list.grdMonitoringFooter->item(0, 0)->text(), QStringLiteral("1.500,50"));
        l.list.PageControl1->setCurrentWidget(l.list.TabSheet1);
        QVERIFY(!l.list.pnlCari->isHidden());
    }

    // A customer's purchases of twelve digits: the monitoring's sum shows whole rather than its
    // front and "…".
    void monitoringSumOfTwelveDigitsShowsWhole()
    {
        TestEnv env;
        const qint64 a = addCustomer(env, QStringLiteral("M1"), QStringLiteral("Mira"));
        env.dm().exec(QStringLiteral("UPDATE G4_pembeli_1 SET tglakhirbelanja = '2024-03-01', totalbelanja = 999999999999.99 WHERE idpembeli = ?"), {a});
        CustomerList l;
        l.list.PageControl1->setCurrentWidget(l.list.TabSheet2);
        QCOMPARE(l.list.grdMonitoringFooter->item(0, 0)->text(), QStringLiteral("999.999.999.999,99"));
        // The cell's text can be complete and still be drawn cut, so the column is checked against
        // its width too; an empty result means nothing is cut, otherwise it becomes the failure
        // message.
        const QString cut = tillscreens::cutColumn(l.list.grdMonitoringFooter, l.list.grdMonitoringFooter->horizontalHeader(), 0);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    // The party search opens the real customer dialog by its class name.
    void partySearchAddsThroughTheCustomerDialog()
    {
        TestEnv env;
        registerMastersWindows();
        TfrmCari cari;
        cari.SearchKind = QStringLiteral("Pembeli");
        cari.show();
        ModalScript script([](QWidget *w) {
            auto *d = qobject_cast<TfrmTambahMasterPelanggan *>(w);
            QVERIFY(d);
            QCOMPARE(d->OpenedFrom, QStringLiteral("Cari"));
            d->box(QStringLiteral("edtKode"))->setText(QStringLiteral("C-77"));
            d->box(QStringLiteral("edtNama"))->setText(QStringLiteral("Cahya"));
            d->btnSimpan->click();
            // Opened from the search, the dialog closes after one save although its mode is an
            // add, because the search needs a single customer to go on with. From the list it
            // would stay open.
            QVERIFY(!d->isVisible());   // closed after the save
        });
        cari.btnTambah->click();
        QCOMPARE(script.titles, QStringList{QStringLiteral("Tambah Master Pelanggan")});
        // The search then shows the new customer alone and has him as its current record, ready to
        // be chosen.
        QCOMPARE(cari.rowCount(), 1);
        QCOMPARE(cari.currentRecord().value(QStringLiteral("kode")).toString(), QStringLiteral("C-77"));
        QCOMPARE(cari.keyIndex(), 0);
    }

private:
    // Stands under plain private and not under the slots, so Qt Test does not run it as a test.
    static QString taken() { return QStringLiteral("Kode Pelanggan sudah ada"); }
};

// Makes a QApplication before the tests run, which the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCustomers)
#include "tst_customers.moc"
