/*
 * Tests the add/edit dialog base through a small descendant that writes to a scratch table. Saving
 * goes from the button to the overridden btnSimpanClick(), which checks the code, runs its
 * statement inside runSave() on the shared data module and hands the SaveResult to showSaved();
 * that reports a failure, or counts the save and closes an edit dialog, and its return value
 * decides whether the inputs are cleared. Tests then compare the table, the recorded messages,
 * savedCount() and the dialog's visibility. The environment has to be set up first, then the
 * table, then the dialog's mode and inputs.
 */
#include "shell/ui/frmtambahmaster.h"
#include "shell/ui/gradientpanel.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/core/writtenfigure.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"
#include "shell/ui/saveshow.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTest>

namespace {

const QString FailurePrefix = QStringLiteral("Data gagal diSimpan !\r\nPesan kesalahan : \r\n");

// A save of `work` on the program's data module, as a descendant's core save runs.
SaveResult saveOnDataModule(const std::function<void(TDMInventory &)> &work)
{
    // Without a data module this ends as an ordinary failure result, which showSaved() then tells
    // under the usual failure text.
    TDMInventory *dm = TDMInventory::instance();
    if (!dm)
        return SaveResult::failure(QStringLiteral("Database tidak terbuka"));
    // Failure travels as an exception: when a statement throws, the line returning saved() is
    // skipped and what was written is rolled back. With no transaction open around it the caller
    // gets a failure result; inside one the schema::DbError goes on to the owner of that
    // transaction.
    return runSave(*dm, rights::command::ItemSave, [&] {
        work(*dm);
        return SaveResult::saved();
    });
}

// An add/edit dialog as the descendants build one: inputs in pnl3, its own checks, one
// statement through a save the base shows, and the inputs cleared after an added row.
class ItemDialog : public TfrmTambahMaster {
public:
    ItemDialog()
    {
        // Writes as the item master's dialogs do.
        Door = QStringLiteral("TfrmTambahMasterKategori");
        auto *form = new QFormLayout(pnl3);
        edtKode = new TSadrimoEdit(pnl3);
        // The object names matter: a refused save names its field by this text, and showSave()
        // finds the input to focus through it.
        edtKode->setObjectName(QStringLiteral("edtKode"));
        edtNama = new TSadrimoEdit(pnl3);
        edtNama->setObjectName(QStringLiteral("edtNama"));
        edtHarga = new TSadrimoCurrencyEdit(pnl3);
        edtHarga->setObjectName(QStringLiteral("edtHarga"));
        cbbSatuan = new QComboBox(pnl3);
        cbbSatuan->setObjectName(QStringLiteral("cbbSatuan"));
        cbbSatuan->addItems({QStringLiteral("PCS"), QStringLiteral("BOX")});
        cbbKet = new QComboBox(pnl3);
        cbbKet->setObjectName(QStringLiteral("cbbKet"));
        cbbKet->setEditable(true);
        form->addRow(QStringLiteral("Kode"), edtKode);
        form->addRow(QStringLiteral("Nama"), edtNama);
        form->addRow(QStringLiteral("Harga"), edtHarga);
        form->addRow(QStringLiteral("Satuan"), cbbSatuan);
        form->addRow(QStringLiteral("Ket"), cbbKet);
    }

    // Checks first, save second, clearing last. A blank code ends in ShowInfo() before the data
    // module is touched, so a refusal can neither store nor count anything.
    void btnSimpanClick() override
    {
        // Trimmed only for the test: three spaces are refused, while an accepted code is stored
        // exactly as typed.
        if (edtKode->text().trimmed().isEmpty()) {
            MessageText = QStringLiteral("Kode belum diisi");
            ShowInfo();
            return;
        }
        const QVariantList values{edtKode->text(), edtNama->text(), edtHarga->value().toVariant()};
        const bool edit = isEditMode();
        const int id = RecordId.toInt();
        const SaveResult result = saveOnDataModule([&](TDMInventory &dm) {
            if (edit)
                dm.exec(QStringLiteral("UPDATE tst_item SET kode = ?, nama = ?, harga = ? WHERE id = ?"),
                        values + QVariantList{id});
            else
                dm.exec(QStringLiteral("INSERT INTO tst_item (kode, nama, harga) VALUES (?, ?, ?)"), values);
        });
        // showSaved() stands on the left so that it runs in both modes. The inputs are emptied
        // only after a stored add; after a failure they stay for correction, and a stored edit
        // closes the dialog.
        if (showSaved(result) && !edit)
            ClearInputs();
    }

    // A save of one code.
    bool saveCode(const QString &code)
    {
        return showSaved(saveOnDataModule([&](TDMInventory &dm) {
            dm.exec(QStringLiteral("INSERT INTO tst_item (kode) VALUES (?)"), {code});
        }));
    }

    // A save of two statements, the second of which may fail.
    bool saveTwo(const QString &second)
    {
        return showSaved(saveOnDataModule([&](TDMInventory &dm) {
            dm.exec(QStringLiteral("INSERT INTO tst_item (kode) VALUES ('X1')"));
            dm.exec(second);
        }));
    }

    using TfrmTambahMaster::ClearInputs;
    using TfrmTambahMaster::ExecOrOpenQuery;
    using TfrmTambahMaster::ExecSaveQuery;
    using TfrmTambahMaster::ShowInfo;

    TSadrimoEdit *edtKode;
    TSadrimoEdit *edtNama;
    TSadrimoCurrencyEdit *edtHarga;
    QComboBox *cbbSatuan;
    QComboBox *cbbKet;
};

// Leaves two rows, A1 with id 1 and B1 with id 2, which the tests rely on for RecordId and for the
// starting count of 2. The UNIQUE code column is what makes a save fail on purpose.
void makeTable(TestEnv &env)
{
    env.dm().exec(QStringLiteral("CREATE TABLE tst_item (id INTEGER PRIMARY KEY AUTOINCREMENT, kode TEXT UNIQUE, "
                                 "nama TEXT, harga REAL)"));
    env.dm().exec(QStringLiteral("INSERT INTO tst_item (kode, nama, harga) VALUES ('A1', 'Apel', 1500)"));
    env.dm().exec(QStringLiteral("INSERT INTO tst_item (kode, nama, harga) VALUES ('B1', 'Beras', 12000)"));
}

int count(TestEnv &env) { return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM tst_item")).toInt(); }

// A placeholder cannot stand for a column name, so the name is joined into the statement and must
// be a fixed one from the test; the id is bound as a value.
QString field(TestEnv &env, const QString &column, int id)
{
    return env.dm().scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM tst_item WHERE id = ?"), {id}).toString();
}

// The price is given as a user would write it, with points for thousands and a comma for decimals.
// The result of read() is dereferenced at once, so pass only text that it can read as a figure.
void fill(ItemDialog &d, const QString &kode, const QString &nama, const QString &harga)
{
    d.edtKode->setText(kode);
    d.edtNama->setText(nama);
    d.edtHarga->setValue(*writtenfigure::read(harga).value);
}

// The one message shown is the dialog's notice of `text` on the input area's colour
// (settings "$00CCFFCC").
void verifyNotice(const TestEnv &env, const QString &text)
{
    QCOMPARE(env.messages.shown.size(), 1);
    const auto &m = env.messages.shown.first();
    QCOMPARE(m.text, text);
    QCOMPARE(m.caption, QStringLiteral("Pesan"));
    QCOMPARE(m.icon, MsgIcon::Information);
    QCOMPARE(m.background, QColor(0xCC, 0xFF, 0xCC));
}

} // namespace

// Each test function builds its own environment, so rows, settings and recorded messages do not
// carry over to the next, and counts can be compared with fixed numbers.
class TestFrmTambahMaster : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addSavesAndStaysOpen()
    {
        TestEnv env;
        makeTable(env);
        ItemDialog d;
        QVERIFY(d.setProperty("Mode", QStringLiteral("Tambah")));
        d.show();
        QSignalSpy saved(&d, &TfrmTambahMaster::saved);
        fill(d, QStringLiteral("C1"), QStringLiteral("Cabai"), QStringLiteral("2.500,50"));
        d.btnSimpan->click();
        QCOMPARE(count(env), 3);
        const int id = env.dm().scalar(QStringLiteral("SELECT id FROM tst_item WHERE kode = 'C1'")).toInt();
        QCOMPARE(field(env, QStringLiteral("nama"), id), QStringLiteral("Cabai"));
        // Money counts in ten-thousandths: 2.500,50 is 2500.5, and times 10000 that gives 25005000
        // units.
        QCOMPARE(Money::fromVariant(env.dm().scalar(QStringLiteral("SELECT harga FROM tst_item WHERE id = ?"), {id})),
                 Money::fromUnits(25005000));
        QVERIFY(d.isVisible());
        QCOMPARE(d.savedCount(), 1);
        QCOMPARE(saved.size(), 1);
        QVERIFY(d.edtKode->text().isEmpty());   // cleared by the descendant for the next entry
        QVERIFY(env.messages.shown.isEmpty());
        QVERIFY(!env.dm().inTransaction());

        // Values travel as parameters: quotes and statement text are stored as typed.
        fill(d, QStringLiteral("D'1"), QStringLiteral("x'); DROP TABLE tst_item; --"), QStringLiteral("1"));
        d.btnSimpanClick();
        QCOMPARE(count(env), 4);
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT nama FROM tst_item WHERE kode = ?"), {QStringLiteral("D'1")}).toString(),
                 QStringLiteral("x'); DROP TABLE tst_item; --"));
    }

    void editSavesAndCloses()
    {
        TestEnv env;
        makeTable(env);
        ItemDialog d;
        d.Mode = QStringLiteral("Edit");
        // The update finds its row by this id, so the code itself may change from B1 to B2.
        d.RecordId = QStringLiteral("2");
        d.OldCode = QStringLiteral("B1");
        fill(d, QStringLiteral("B2"), QStringLiteral("Beras Pulen"), QStringLiteral("13000"));
        d.show();
        QCOMPARE(d.btnBatal->text(), QStringLiteral("&Tutup"));
        d.btnSimpan->click();
        QCOMPARE(field(env, QStringLiteral("kode"), 2), QStringLiteral("B2"));
        QCOMPARE(field(env, QStringLiteral("nama"), 2), QStringLiteral("Beras Pulen"));
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.savedCount(), 1);
    }

    // Both modes, because success acts differently in them: an add stays open, an edit closes. A
    // failure must look the same in both.
    void failedSaveKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("Tambah") << "Tambah";
        QTest::newRow("Edit") << "Edit";
    }

    void failedSaveKeepsTheDialogOpen()
    {
        QFETCH(QString, mode);
        TestEnv env;
        makeTable(env);
        ItemDialog d;
        d.Mode = mode;
        d.RecordId = QStringLiteral("2");
        // The code of the other row: the unique key refuses it, on add and on edit.
        fill(d, QStringLiteral("A1"), QStringLiteral("Dobel"), QStringLiteral("1"));
        d.show();
        QSignalSpy saved(&d, &TfrmTambahMaster::saved);
        d.btnSimpan->click();

        QCOMPARE(env.messages.shown.size(), 1);
        const auto &m = env.messages.shown.first();
        QVERIFY(m.text.startsWith(FailurePrefix));
        QVERIFY(m.text.size() > FailurePrefix.size());   // the engine's own message follows
        QCOMPARE(m.icon, MsgIcon::Error);
        // Nothing stored, nothing reported as saved, the dialog and its inputs stay.
        QCOMPARE(count(env), 2);
        QCOMPARE(field(env, QStringLiteral("kode"), 2), QStringLiteral("B1"));
        QVERIFY(d.isVisible());
        QCOMPARE(d.savedCount(), 0);
        QCOMPARE(saved.size(), 0);
        QCOMPARE(d.edtKode->text(), QStringLiteral("A1"));
        QVERIFY(!env.dm().inTransaction());

        // Corrected, the same dialog saves.
        d.edtKode->setText(QStringLiteral("Z9"));
        d.btnSimpanClick();
        QCOMPARE(d.savedCount(), 1);
        // Counted by code rather than by rows: the add has now stored a third row, while the edit
        // has renamed row 2, and both leave exactly one Z9.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM tst_item WHERE kode = 'Z9'")).toInt(), 1);
    }

    void aSaveOfSeveralStatementsIsOneTransaction()
    {
        TestEnv env;
        makeTable(env);
        ItemDialog d;
        d.Mode = QStringLiteral("Tambah");
        QVERIFY(!d.saveTwo(QStringLiteral("INSERT INTO tst_item (kode) VALUES ('A1')")));
        QCOMPARE(count(env), 2);   // the first statement went back with the second
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.shown.first().text.startsWith(FailurePrefix));
        // X1 is inserted again here, which the unique key allows only because the first attempt
        // was undone. Two starting rows plus X1 and X2 make 4.
        QVERIFY(d.saveTwo(QStringLiteral("INSERT INTO tst_item (kode) VALUES ('X2')")));
        QCOMPARE(count(env), 4);
    }

    void insideAnOpenTransactionAFailureReachesItsOwner()
    {
        TestEnv env;
        makeTable(env);
        ItemDialog d;
        d.Mode = QStringLiteral("Tambah");
        // A descendant's own transaction with the base save inside it: the save joins it...
        env.dm().transaction([&] {
            env.dm().exec(QStringLiteral("INSERT INTO tst_item (kode) VALUES ('T1')"));
            QVERIFY(d.saveCode(QStringLiteral("T2")));
        });
        QCOMPARE(count(env), 4);
        // ...and its failure rolls the whole of it back instead of committing the rest.
        bool thrown = false;
        try {
            env.dm().transaction([&] {
                env.dm().exec(QStringLiteral("INSERT INTO tst_item (kode) VALUES ('T3')"));
                // T1 was stored by the block above, so this save fails. It throws instead of
                // returning false; otherwise T4 would still run, and T3 and T4 would be committed
                // without it.
                d.saveCode(QStringLiteral("T1"));
                env.dm().exec(QStringLiteral("INSERT INTO tst_item (kode) VALUES ('T4')"));
            });
        } catch (const schema::DbError &) {
            thrown = true;
        }
        QVERIFY(thrown);
        // Still 4: T3 had already been inserted and went back with the rest.
        QCOMPARE(count(env), 4);
        QVERIFY(!env.dm().inTransaction());
    }

    // Edit mode needs the exact letters: edit in lower case and an empty mode both behave as an
    // add.
    void cancelClearsInAddMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("Tambah") << "Tambah";
        QTest::newRow("edit in other letters is an add") << "edit";
        QTest::newRow("empty") << "";
    }

    void cancelClearsInAddMode()
    {
        QFETCH(QString, mode);
        TestEnv env;
        makeTable(env);
        ItemDialog d;
        d.Mode = mode;
        d.show();
        QCOMPARE(d.btnBatal->text(), QStringLiteral("&Batal"));
        for (int round = 0; round < 2; ++round) {
            fill(d, QStringLiteral("K"), QStringLiteral("N"), QStringLiteral("99"));
            d.cbbSatuan->setCurrentIndex(1);
            d.cbbKet->setEditText(QStringLiteral("catatan"));
            d.btnBatal->click();
            QVERIFY(d.isVisible());
            QVERIFY(d.edtKode->text().isEmpty());
            QVERIFY(d.edtNama->text().isEmpty());
            QCOMPARE(d.edtHarga->value(), Money());
            QCOMPARE(d.edtHarga->text(), QStringLiteral("0,00"));
            QCOMPARE(d.cbbSatuan->currentIndex(), -1);
            QVERIFY(d.cbbKet->currentText().isEmpty());
        }
        // Escape closes the dialog even in add mode, where the cancel button only clears it.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(count(env), 2);
    }

    void cancelClosesInEditMode()
    {
        TestEnv env;
        ItemDialog d;
        d.Mode = QStringLiteral("Edit");
        d.show();
        fill(d, QStringLiteral("K"), QStringLiteral("N"), QStringLiteral("1"));
        d.btnBatal->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // The typed code is still there: in edit mode cancelling closes without the clearing that
        // add mode does.
        QCOMPARE(d.edtKode->text(), QStringLiteral("K"));
    }

    void editModeHighlightsLookups()
    {
        TestEnv env;
        ItemDialog d;
        // Taken before show() as the yardstick for add mode, which must leave the list's colour
        // alone; only the second dialog, in edit mode, takes the highlight.
        const QColor before = d.cbbSatuan->palette().color(QPalette::Base);
        d.show();
        QCOMPARE(d.cbbSatuan->palette().color(QPalette::Base), before);
        d.hide();
        ItemDialog e;
        e.Mode = QStringLiteral("Edit");
        e.show();
        QCOMPARE(e.cbbSatuan->palette().color(QPalette::Base), QColor(248, 232, 182));
        QCOMPARE(e.cbbKet->palette().color(QPalette::Button), QColor(248, 232, 182));
    }

    void enterMovesToTheNextInput()
    {
        TestEnv env;
        makeTable(env);
        ItemDialog d;
        d.Mode = QStringLiteral("Tambah");
        d.show();
        // QApplication::focusWidget() is set only while a window of the program is active, so the
        // focus cannot be compared before the activation is done.
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.edtKode->setFocus();
        QTest::keyClick(d.edtKode, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.edtNama);
        // An edit that moves on Enter itself moves once, not twice.
        d.edtNama->setTabOnEnter(true);
        QTest::keyClick(d.edtNama, Qt::Key_Return);
        // A second move would have landed on cbbSatuan, the input after the price.
        QCOMPARE(QApplication::focusWidget(), d.edtHarga);
        // Enter on the save button moves on; it does not save.
        d.edtKode->setText(QStringLiteral("E1"));
        d.btnSimpan->setFocus();
        QTest::keyClick(d.btnSimpan, Qt::Key_Return);
        QCOMPARE(count(env), 2);
        QVERIFY(QApplication::focusWidget() != d.btnSimpan);
        QVERIFY(d.isVisible());
    }

    // The result of a core save as a window tells it: a refusal in the dialog's notice with
    // the focus on the field it names, a failure under the window's head line, a success
    // silently.
    void showSaveTellsRefusalsAndFailures()
    {
        TestEnv env;
        env.setSetting(QStringLiteral("View"), QStringLiteral("panel3master"), QStringLiteral("$00CCFFCC"));
        ItemDialog d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(ui::showSave(&d, SaveResult::saved(7), QStringLiteral("Data gagal diSimpan !")));
        QVERIFY(env.messages.shown.isEmpty());

        // The second text of a refusal is the object name of the input to focus. The head line
        // given with it does not appear: the notice holds the refusal's text alone.
        QVERIFY(!ui::showSave(&d, SaveResult::refusal(QStringLiteral("Nama Pelanggan belum diisi"),
                                                      QStringLiteral("edtNama")),
                              QStringLiteral("Data gagal diSimpan !")));
        verifyNotice(env, QStringLiteral("Nama Pelanggan belum diisi"));
        // Retried, because the focus may arrive only after the event loop has run.
        QTRY_COMPARE(QApplication::focusWidget(), d.edtNama);

        env.messages.clear();
        QVERIFY(!ui::showSave(&d, SaveResult::failure(QStringLiteral("disk penuh")), QStringLiteral("Data gagal diHapus !")));
        QCOMPARE(env.messages.texts(),
                 QStringList{QStringLiteral("Data gagal diHapus !\r\nPesan kesalahan : \r\ndisk penuh")});
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
    }

    void validationStopsBeforeTheSave()
    {
        TestEnv env;
        makeTable(env);
        env.setSetting(QStringLiteral("View"), QStringLiteral("panel3master"), QStringLiteral("$00CCFFCC"));
        ItemDialog d;
        d.Mode = QStringLiteral("Tambah");
        d.edtKode->setText(QStringLiteral("   "));
        d.btnSimpanClick();
        QCOMPARE(count(env), 2);
        verifyNotice(env, QStringLiteral("Kode belum diisi"));
    }

    void coloursFromTheSettingsFile()
    {
        TestEnv env;
        {
            // No colours in the file: the design colours.
            ItemDialog d;
            QCOMPARE(d.GradientPanel1->colorFrom(), QColor(255, 255, 185));
            QCOMPARE(d.GradientPanel1->colorTo(), QColor(234, 234, 0));
            QCOMPARE(d.pnl3->palette().color(QPalette::Window), QColor(247, 247, 247));
            QCOMPARE(d.pnl2->palette().color(QPalette::Window), QColor(233, 117, 12));
            QCOMPARE(d.Cabang, 1);
        }
        env.setSetting(QStringLiteral("View"), QStringLiteral("GridColorFrom"), QStringLiteral("clRed"));
        // The digits run blue, green, red after the leading 00, so FF0000 is pure blue, QColor(0,
        // 0, 255).
        env.setSetting(QStringLiteral("View"), QStringLiteral("panel2master"), QStringLiteral("$00FF0000"));
        env.setSetting(QStringLiteral("View"), QStringLiteral("panel3master"), QStringLiteral("bukan"));
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("cabang"), QStringLiteral("2"));
        // Built anew and compared without show(): the colours and Cabang are read while the dialog
        // is constructed.
        ItemDialog d;
        QCOMPARE(d.GradientPanel1->colorFrom(), QColor(255, 0, 0));
        QCOMPARE(d.pnl2->palette().color(QPalette::Window), QColor(0, 0, 255));
        QCOMPARE(d.pnl3->palette().color(QPalette::Window), QColor(247, 247, 247));   // bad text: design colour
        QCOMPARE(d.Cabang, 2);
    }

    void execOrOpenByKind()
    {
        TestEnv env;
        makeTable(env);
        ItemDialog d;
        // Both prices, 1500 and 12000, exceed 1000, and sorting by code puts Beras second, at
        // index 1.
        d.CurrentSql = QStringLiteral("SELECT kode, nama FROM tst_item WHERE harga > ? ORDER BY kode");
        d.CurrentValues = {1000};
        d.QueryKind = QStringLiteral("Open");
        QVERIFY(d.ExecOrOpenQuery());
        QCOMPARE(d.qry1Rows().size(), 2);
        QCOMPARE(d.qry1Rows().at(1).value(QStringLiteral("nama")).toString(), QStringLiteral("Beras"));

        d.CurrentSql = QStringLiteral("DELETE FROM tst_item WHERE kode = ?");
        d.CurrentValues = {QStringLiteral("A1")};
        // An unknown kind counts as success but runs nothing: the delete leaves both rows, and the
        // same statement removes one once the kind is execsql.
        d.QueryKind = QStringLiteral("something else");
        QVERIFY(d.ExecOrOpenQuery());
        QCOMPARE(count(env), 2);
        d.QueryKind = QStringLiteral("execsql");
        QVERIFY(d.ExecOrOpenQuery());
        QCOMPARE(count(env), 1);
        QVERIFY(env.messages.shown.isEmpty());

        // The column does not exist, so the query fails. The row list must then be empty, so that
        // a caller cannot take rows of an earlier query for the answer.
        d.CurrentSql = QStringLiteral("SELECT tidak_ada FROM tst_item");
        d.QueryKind = QStringLiteral("Open");
        d.CurrentValues.clear();
        QVERIFY(!d.ExecOrOpenQuery());
        QVERIFY(d.qry1Rows().isEmpty());
        QVERIFY(env.messages.shown.first().text.startsWith(FailurePrefix));
    }

    void placeholdersAndValuesMustMatch()
    {
        TestEnv env;
        makeTable(env);
        ItemDialog d;
        // Two placeholders but one value: the statement must be refused as a whole, with the usual
        // failure message, and store x nowhere.
        d.CurrentSql = QStringLiteral("UPDATE tst_item SET nama = ? WHERE kode = ?");
        d.CurrentValues = {QStringLiteral("x")};
        QVERIFY(!d.ExecSaveQuery());
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM tst_item WHERE nama = 'x'")).toInt(), 0);
        QVERIFY(env.messages.shown.first().text.startsWith(FailurePrefix));
    }

    void withoutADatabaseNothingIsReportedSaved()
    {
        // No data module starts, so TDMInventory::instance() is null and the save gives a failure.
        TestEnv env({.createDatabase = false, .startDataModule = false});
        ItemDialog d;
        // Edit mode is the telling case, since a save taken for a success would close the dialog.
        d.Mode = QStringLiteral("Edit");
        d.show();
        fill(d, QStringLiteral("K"), QStringLiteral("N"), QStringLiteral("1"));
        d.btnSimpanClick();
        QCOMPARE(d.savedCount(), 0);
        QVERIFY(d.isVisible());
        QVERIFY(env.messages.shown.first().text.startsWith(FailurePrefix));
    }
};

QTEST_MAIN(TestFrmTambahMaster)
#include "tst_frmtambahmaster.moc"
