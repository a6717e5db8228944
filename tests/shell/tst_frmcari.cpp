/*
 * Drives the party search window with key presses, clicks and direct handler calls, and checks
 * what it lists, when it accepts a choice and which dialog its add and edit buttons open. One fake
 * dialog class is registered once under two names, so the window's lookup by name finds it. Each
 * test builds a TestEnv first and the window after it, so the window is destroyed before the
 * database it reads. The modal runner is shared by the whole process and is reset after each test.
 */
#include "shell/ui/frmcari.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/support/testenv.h"
#include "shell/ui/windowopeners.h"
#include "shell/core/windowregistry.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

namespace {

// Stands for the party dialogs of the master data, which the search knows only by name.
class FakePartyDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Mode MEMBER Mode)
    Q_PROPERTY(QString OpenedFrom MEMBER OpenedFrom)
public:
    explicit FakePartyDialog(QString className) : kind(std::move(className)) {}
    // Invokable, so that a caller without this class's declaration can reach it by name. If it is
    // not called, the record stays without fields, which is how the add case is recognised.
    Q_INVOKABLE void fillFrom(const QSqlRecord &row) { filled = row; }
    void relist(const QString &code) { Q_EMIT relistRequested(code); }

    // The name this object was registered under. Both registrations create the same C++ class, so
    // only this tells the customer dialog from the supplier dialog.
    QString kind;
    QString Mode;
    QString OpenedFrom;
    QSqlRecord filled;

Q_SIGNALS:
    void relistRequested(const QString &code);
};

// Reads the model and not the grid, so hidden columns can be read too. A field name the record
// lacks gives an empty string for each row instead of an error.
QStringList column(const TfrmCari &cari, const QString &field)
{
    QStringList out;
    for (int r = 0; r < cari.qryCari->rowCount(); ++r)
        out << cari.qryCari->record(r).value(field).toString();
    return out;
}

} // namespace

class TestFrmCari : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        for (const char *name : {"TfrmTambahMasterPelanggan", "TfrmTambahMasterSupplier"}) {
            const QString className = QString::fromLatin1(name);
            // The name is captured by copy because the factory outlives the loop. The parent it is
            // handed is ignored, so the dialog is created without one.
            windows::registerWindow(className, [className](QWidget *) -> QWidget * { return new FakePartyDialog(className); });
        }
    }

    // Runs after each test, also after a failed one. The runner set below holds references to that
    // test's local variables and must not outlive them.
    void cleanup() { openers::setModalRunner({}); }

    // Key 0 searches by code and key 1 by name. The expected names are in the order the window
    // must list them.
    void searchesWithABoundPattern_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("name with a quote") << "Pembeli" << 1 << "o'h" << QStringList{"Ida O'Hara"};
        // Pasted into the statement, this text would make the condition true for each row. As a
        // bound value it is a name nobody has.
        QTest::newRow("statement text is only text") << "Pembeli" << 1 << "x' OR '1'='1" << QStringList{};
        QTest::newRow("code") << "Pembeli" << 0 << "C" << QStringList{"Budi", "Ida O'Hara"};
        // PELANGGAN UMUM is not inserted by the test; TestEnv's database already holds it.
        QTest::newRow("empty text lists all, by name") << "Pembeli" << 1 << "" << QStringList{"Budi", "Ida O'Hara", "PELANGGAN UMUM"};
        QTest::newRow("suppliers") << "Supplier" << 1 << "a" << QStringList{"Sumber Alam", "Toko Jaya"};
        QTest::newRow("nothing found") << "Supplier" << 0 << "zz" << QStringList{};
        // Typed characters that LIKE would take for wildcards are looked for as they are.
        QTest::newRow("percent lists no one") << "Pembeli" << 1 << "%" << QStringList{};
        // As a wildcard the underscore would match any one character, and so list the customers by
        // their codes.
        QTest::newRow("underscore lists no one") << "Pembeli" << 0 << "_" << QStringList{};
        QTest::newRow("percent in a name") << "Supplier" << 1 << "50%" << QStringList{"Grosir 50% Murni"};
        QTest::newRow("backslash in a name") << "Supplier" << 1 << "b\\c" << QStringList{"Toko B\\C"};
    }

    void searchesWithABoundPattern()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        TestEnv env;
        // C2 goes in before C1, so a list in insertion order would fail the rows that expect Budi
        // first.
        env.dm().exec(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, poin_nota) VALUES ('C2', 'Ida O''Hara', 5), ('C1', 'Budi', 0)"));
        // S4 and S6 are decoys: "50%" read as a wildcard would also find "Grosir 50 Murni", and a
        // backslash read as an escape would find "Toko BC".
        env.dm().exec(QStringLiteral("INSERT INTO G3_supplier (kode, nama) VALUES ('S2', 'Toko Jaya'), ('S1', 'Sumber Alam'), "
                                     "('S3', 'Grosir 50% Murni'), ('S4', 'Grosir 50 Murni'), ('S5', 'Toko B\\C'), "
                                     "('S6', 'Toko BC')"));
        TfrmCari cari;
        cari.SearchKind = kind;
        cari.show();
        QCOMPARE(cari.windowTitle(), QStringLiteral("Pencarian"));
        cari.setKeyIndex(key);
        // An empty text sends no keys at all, so that case is Enter pressed in an untouched box.
        QTest::keyClicks(cari.edtCari, text);
        QTest::keyClick(cari.edtCari, Qt::Key_Return);
        QCOMPARE(column(cari, QStringLiteral("nama")), names);
        QCOMPARE(cari.windowTitle(), QStringLiteral("Hasil Pencarian %1").arg(names.size()));
        QVERIFY(env.messages.shown.isEmpty());
        QVERIFY(cari.isVisible());   // Enter in the search box only searches
    }

    void gridShowsCodeNameAddressAndPoints()
    {
        TestEnv env;
        TfrmCari cari;
        cari.SearchKind = QStringLiteral("Pembeli");
        cari.show();
        QStringList shown;
        for (int c = 0; c < cari.qryCari->columnCount(); ++c) {
            // The model may hold more columns than the user sees, so only those the grid does not
            // hide are compared.
            if (!cari.DBGrid1->isColumnHidden(c))
                shown << cari.qryCari->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(shown, (QStringList{"Kode", "Nama", "Alamat", "Poin Nota"}));
        QVERIFY(cari.rbNama->isChecked());
        QVERIFY(cari.btnOk->isHidden());
    }

    // The first typing after F5 at the till is the search: it lands in the search box.
    void typingStartsInTheSearchBox()
    {
        TestEnv env;
        TfrmCari cari;
        cari.SearchKind = QStringLiteral("Pembeli");
        cari.show();
        // Qt reports a focus widget only while one of its windows is active. Where the platform
        // cannot activate a window, the test is skipped instead of failing.
        QApplication::setActiveWindow(&cari);
        if (!QTest::qWaitForWindowActive(&cari))
            QSKIP("the window system gives no active window");
        QCOMPARE(QApplication::focusWidget(), cari.edtCari);
        // The keys go to whatever has the focus, not to the box by name; otherwise the test would
        // pass with the focus elsewhere.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("umum"));
        QCOMPARE(cari.edtCari->text(), QStringLiteral("umum"));
    }

    void okOnlyWithARow()
    {
        TestEnv env;
        env.dm().exec(QStringLiteral("DELETE FROM G3_supplier"));
        TfrmCari cari;
        cari.SearchKind = QStringLiteral("Supplier");   // no supplier
        cari.show();
        QCOMPARE(cari.rowCount(), 0);
        // Enter in the grid, the OK handler and a double click are three ways to accept; with no
        // row, each must leave the window open.
        QTest::keyClick(cari.DBGrid1, Qt::Key_Return);
        cari.btnOkClick();
        cari.DBGrid1DblClick();
        QVERIFY(cari.isVisible());
        QVERIFY(cari.currentRecord().isEmpty());
        cari.btnEditClick();   // nothing to edit, nothing opened

        TfrmCari buyers;
        buyers.SearchKind = QStringLiteral("Pembeli");
        buyers.show();
        QTest::keyClick(buyers.DBGrid1, Qt::Key_Return);
        QVERIFY(!buyers.isVisible());
        QCOMPARE(buyers.result(), int(QDialog::Accepted));
        QCOMPARE(buyers.currentRecord().value(QStringLiteral("kode")).toString(), QStringLiteral("UMUM"));
    }

    void addAndEditOpenThePartyDialogs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("caption");
        QTest::newRow("add customer") << "Pembeli" << false << "TfrmTambahMasterPelanggan" << "Tambah Master Pelanggan";
        QTest::newRow("edit customer") << "Pembeli" << true << "TfrmTambahMasterPelanggan" << "Edit Master Pelanggan";
        QTest::newRow("add supplier") << "Supplier" << false << "TfrmTambahMasterSupplier" << "Tambah Master Supplier";
        QTest::newRow("edit supplier") << "Supplier" << true << "TfrmTambahMasterSupplier" << "Edit Master Supplier";
    }

    void addAndEditOpenThePartyDialogs()
    {
        QFETCH(QString, kind);
        QFETCH(bool, edit);
        QFETCH(QString, dialog);
        QFETCH(QString, caption);
        TestEnv env;
        // 'ab2' is there for the last check: a partial search for "ab" would list it beside 'AB',
        // while an exact one that ignores case lists only 'AB'.
        env.dm().exec(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama) VALUES ('AB', 'Ani'), ('ab2', 'Abi')"));
        env.dm().exec(QStringLiteral("INSERT INTO G3_supplier (kode, nama) VALUES ('AB', 'Toko Ani'), ('ZZ', 'Toko Zaki')"));
        TfrmCari cari;
        cari.SearchKind = kind;
        cari.show();
        // Starting from the name key makes the later switch back to key 0 visible.
        cari.setKeyIndex(1);
        cari.edtCari->setText(QStringLiteral("Ani"));
        cari.edtCariKeyPress();
        QCOMPARE(cari.rowCount(), 1);

        int opened = 0;
        // Takes the place of the modal loop: it gets the opened dialog, checks it, acts as the
        // user and returns the dialog's result.
        openers::setModalRunner([&](QWidget *w) {
            ++opened;
            auto *d = qobject_cast<FakePartyDialog *>(w);
            if (!d)
                return 0;
            // A failing QCOMPARE leaves with a plain return, which a lambda returning int cannot
            // contain. The inner lambda returns nothing, so a failure ends only these checks and
            // the steps after it still run.
            [&] {
                QCOMPARE(d->kind, dialog);
                QCOMPARE(d->windowTitle(), caption);
                QCOMPARE(d->Mode, edit ? QStringLiteral("Edit") : QStringLiteral("Tambah"));
                QCOMPARE(d->OpenedFrom, QStringLiteral("Cari"));
                // When adding, no row may be passed on, so the name read from the empty record
                // must be empty.
                QCOMPARE(d->filled.value(QStringLiteral("nama")).toString(),
                         edit ? cari.qryCari->record(0).value(QStringLiteral("nama")).toString() : QString());
            }();
            d->relist(QStringLiteral("ab"));
            return int(QDialog::Accepted);
        });
        (edit ? cari.btnEdit : cari.btnTambah)->click();
        QCOMPARE(opened, 1);
        // The saved code is shown, with the key choice back on "Kode".
        QCOMPARE(cari.keyIndex(), 0);
        QCOMPARE(column(cari, QStringLiteral("kode")), QStringList{QStringLiteral("AB")});
    }
};

// The Q_OBJECT classes are declared in this source file, so its moc output has to be included
// after them.
QTEST_MAIN(TestFrmCari)
#include "tst_frmcari.moc"
