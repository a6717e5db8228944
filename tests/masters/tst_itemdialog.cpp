// The item dialog offscreen: the coupling of its inputs, the save checks in their order,
// duplicates in another letter case, add and edit saves with their tier, promotion and
// price-label rows, a failed save that leaves the stored item as it was, amounts too large
// to store, and its size on the till screens.

#include "tests/masters/tst_itemfixtures.h"

#include "shell/ui/frminventory.h"
#include "masters/ui/frmtambahmasterbarang3.h"
#include "masters/ui/registermasters.h"
#include "masters/core/employeelogic.h"
#include "masters/core/partylogic.h"
#include "shell/ui/registeradmin.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/tillscreens.h"
#include "shell/ui/widgethelpers.h"
#include "schema/schema.h"
#include "shell/core/windowregistry.h"
#include "shell/core/displaytext.h"
#include "shell/core/writtenfigure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <tuple>

using namespace fixtures;

namespace {

// The session of operator `id`, as a login leaves it.
Session loggedInAs(int id)
{
    // Only the operator id is filled in and the other members keep their defaults, which is enough
    // here: operatorIsTheLoggedInOne passes this to the main window and then looks for the id in
    // the dialog and in the label row.
    Session s;
    s.operatorId = id;
    return s;
}

// Head of the message for a save that got past its checks and then failed while writing; the cause
// follows it. Refusals by a check come without it, so comparing with this prefix tells the two
// kinds of failure apart.
const QString FailurePrefix = QStringLiteral("Data gagal diSimpan !\r\nPesan kesalahan : \r\n");

// Ends the whole run when the name is not found, because QVERIFY cannot leave a function that
// returns a value. Callers can therefore use the result without a null check, and a renamed field
// shows up as its name in the output.
TSadrimoCurrencyEdit *amount(QWidget *w, const QString &name)
{
    auto *e = w->findChild<TSadrimoCurrencyEdit *>(name);
    if (!e)
        qFatal("no amount edit %s", qPrintable(name));
    return e;
}

// Same contract as amount(): never returns null, a missing edit stops the run with its name.
TSadrimoEdit *text(QWidget *w, const QString &name)
{
    auto *e = w->findChild<TSadrimoEdit *>(name);
    if (!e)
        qFatal("no edit %s", qPrintable(name));
    return e;
}


// Types into an amount edit as a user does: the typed text replaces the shown one.
void type(QLineEdit *e, const QString &typed)
{
    // Selecting first makes the first key replace the shown figure instead of adding to it. Real
    // key events matter: QLineEdit emits textEdited for them and not for a change made by code,
    // and the tests of PriceTyped depend on which figure the user typed last.
    e->selectAll();
    QTest::keyClicks(e, typed);
}

// Puts a figure in from code, without key events, as whole rupiah. Use type() instead where a test
// is about typing, such as the digit limit or which of percent and price was typed last.
void setAmount(QWidget *w, const QString &name, qint64 rupiah) { amount(w, name)->setValue(rp(rupiah)); }

// An id that no entry carries gives index -1 from findData, and setCurrentIndex(-1) leaves the box
// with nothing chosen. The tests pass -1 on purpose to get an unfilled category or supplier.
void choose(QWidget *w, const QString &lookup, int id)
{
    auto *box = child<QComboBox>(w, lookup);
    box->setCurrentIndex(box->findData(id));
}


// An empty string stands for "no message", so a test that expected one fails in its comparison
// instead of calling last() on an empty list.
QString lastText(const ScriptedMessages &m) { return m.shown.isEmpty() ? QString() : m.shown.last().text; }

// Opens the dialog as its openers do: the item list to add (code check shown) or to edit, or
// a service board to add a service (its own board column, tiers 2 to 4 disabled).
void openAs(TfrmTambahMasterBarang3 &d, const QString &opening, int editId)
{
    // The edit opening is the only one that uses editId; the other two ignore it, so a caller can
    // pass the same id for all three.
    if (opening == QLatin1String("edit")) {
        QVERIFY(d.OpenForEdit(editId));
        return;
    }
    if (opening == QLatin1String("service")) {
        // The board column is given with its leading comma and its value as text, the same pair
        // that boardFlagOfOpener puts into ExtraFlagColumn and ExtraFlagValue.
        d.OpenForAdd(QStringLiteral("Bengkel"), QStringLiteral(",tampil_bengkel"), QStringLiteral("True"));
        child<QRadioButton>(&d, QStringLiteral("rbJasa"))->setChecked(true);
        // Field names are the prefix followed by the tier number, such as cHargaJual2, so the two
        // loops switch off 7 fields in each of 3 tiers, 21 in all. Tier 1 stays open for entry.
        for (int n = 2; n <= 4; ++n)
            for (const char *prefix : {"cHargaJual", "cMax", "P", "JmlPoint", "NPoin", "Voucher", "Kethadiah"})
                child<QWidget>(&d, QString::fromLatin1(prefix) + QString::number(n))->setEnabled(false);
        return;
    }
    d.OpenForAdd();
}

} // namespace

// Drives the real dialog through its named child widgets and then reads the database to see what
// was stored. QtTest runs init() and cleanup() around each test function and each of its data
// rows, so no row sees what another one stored. The _data functions run outside that pair, while
// env is null, and must not touch the database.
class TestItemDialog : public QObject {
    Q_OBJECT

private:
    // Holds the database, the settable clock and the recorded messages of the running test. The
    // fixture helpers and ItemRecord() take no database argument and work on the one set up here,
    // so it must exist before any of them is called.
    std::unique_ptr<TestEnv> env;
    // Keys of the category and supplier stored by init(). They belong to the database of the
    // current env: a test that replaces env has to add both again, as percentsHeldToTheirRange
    // does.
    int category = 0;
    int supplier = 0;

    // A new-item dialog filled with an entry that passes every check.
    std::unique_ptr<TfrmTambahMasterBarang3> filledAdd(const QString &code = QStringLiteral("BRG01"),
                                                       const QString &name = QStringLiteral("Sabun Mandi"))
    {
        // The purchase price goes in before the quantities and prices because it overwrites Maks
        // 1; set later, it would undo the 10. The result is tier 1 up to 10 pieces at 5000 and
        // tier 2 from 11 to 50 at 4800, on a purchase price of 4000. The expected figures in many
        // tests below are worked out from these numbers, so changing one here changes those too.
        auto d = std::make_unique<TfrmTambahMasterBarang3>();
        d->OpenForAdd();
        text(d.get(), QStringLiteral("edtKode"))->setText(code);
        text(d.get(), QStringLiteral("edtNama"))->setText(name);
        choose(d.get(), QStringLiteral("dblkcbbKategori"), category);
        choose(d.get(), QStringLiteral("dblkcbbSupplier"), supplier);
        setAmount(d.get(), QStringLiteral("cHargaBeli"), 4000);   // C, the hidden net price and Maks 1 follow
        setAmount(d.get(), QStringLiteral("cMax1"), 10);
        setAmount(d.get(), QStringLiteral("cHargaJual1"), 5000);
        setAmount(d.get(), QStringLiteral("cMax2"), 50);
        setAmount(d.get(), QStringLiteral("cHargaJual2"), 4800);
        return d;
    }

    // One stored price row of an item, cut down to what the tests compare. The price is in whole
    // rupiah, and online stays a QVariant so that a NULL online id can be told from a stored 0.
    struct Tier {
        int nourut, from, to;
        qint64 price;
        QVariant online;
    };
    // Reads the tier rows in tier order, so index 0 is tier 1. The condition isi_satuan = 1 leaves
    // out package variants, such as the box of 12 in addThenEdit, which share the table. The price
    // is cut to whole rupiah by integer division, which loses nothing as long as the tests use
    // whole prices.
    QList<Tier> tiersOf(int id)
    {
        QList<Tier> tiers;
        QSqlQuery q = env->dm().exec(QStringLiteral("SELECT nourut, jumlah1, jumlah2, hargajual1, id_online FROM G5_hjual "
                                                    "WHERE idbarang = ? AND isi_satuan = 1 ORDER BY nourut"),
                                     {id});
        while (q.next())
            tiers << Tier{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                          Money::fromVariant(q.value(3)).units() / Money::Scale, q.value(4)};
        return tiers;
    }

private Q_SLOTS:
    // A new environment starts with no items, so tests can compare the row counts of G5_barang and
    // G5_hjual with exact numbers. Only a category and a supplier are stored, the two records an
    // entry must refer to in order to pass the checks.
    void init()
    {
        env = std::make_unique<TestEnv>();
        category = addCategory(QStringLiteral("Sabun"), QStringLiteral("K1"));
        supplier = addSupplier(QStringLiteral("PT Wangi"));
    }
    // Drops the environment before the next init() runs. Without this, the assignment there would
    // build the new environment while the old one still existed, since the old object is destroyed
    // only after the new one is complete.
    void cleanup() { env.reset(); }

    void registered()
    {
        // Creates each window by its registered name and compares the class name of its meta
        // object, so a name registered for the wrong class is found as well as a name not
        // registered at all. The unique_ptr takes over the created window.
        registerItemWindows();
        for (const char *name : {"TfrmTambahMasterBarang3", "TfrmTambahVarianBarang", "TfrmSatuan", "TfrmCariBrg",
                                 "TfrmCariBrg_2", "TfrmCariBrgGRS", "TfrmCariBrgStok"}) {
            std::unique_ptr<QWidget> w(windows::create(QString::fromLatin1(name)));
            QVERIFY2(w, name);
            QCOMPARE(QString::fromLatin1(w->metaObject()->className()), QString::fromLatin1(name));
        }
    }

    // A sub-category added from the item dialog belongs to the category chosen there, and
    // its dialog closes after the save.
    void subCategoryAddedFromTheDialog()
    {
        registerMastersWindows();
        auto d = filledAdd();
        // The timer has to be set before SubKategoriTambahClick, which does not return while its
        // modal dialog is open. The callback then runs inside that dialog's own event loop, finds
        // it as the active modal widget, fills it and presses save. Closing a dialog that is still
        // open keeps the test from hanging.
        QTimer::singleShot(0, [] {
            QWidget *sub = QApplication::activeModalWidget();
            QVERIFY(sub);
            sub->findChild<QLineEdit *>(QStringLiteral("edtKode"))->setText(QStringLiteral("SB1"));
            sub->findChild<QLineEdit *>(QStringLiteral("edtNama"))->setText(QStringLiteral("Sabun Cair"));
            QTest::mouseClick(sub->findChild<QAbstractButton *>(QStringLiteral("btnSimpan")), Qt::LeftButton);
            if (QApplication::activeModalWidget() == sub)
                sub->close();   // still open: the check below fails
        });
        // Comes back once the sub-category dialog has closed, so the row can be counted right
        // away. The count asks for the category key too: a row stored under another category, or
        // under none, gives 0.
        d->SubKategoriTambahClick();
        QCOMPARE(fixtures::count(QStringLiteral("SELECT count(*) FROM G5_subkategori WHERE namasubkategori = ? "
                                                "AND idkategori = ?"),
                                 {QStringLiteral("Sabun Cair"), category}),
                 1);
    }

    // --- Coupling ---------------------------------------------------------------------------

    void percentAndPrice_data()
    {
        // Each row gives a purchase price, the mark-up percent typed for tier 2 and the price that
        // must follow. For example 4000 plus 25% is 4000 + 1000 = 5000.
        QTest::addColumn<qint64>("purchase");
        QTest::addColumn<QString>("percentTyped");
        QTest::addColumn<qint64>("price");
        QTest::newRow("25% on 4000") << qint64(4000) << "25" << qint64(5000);
        QTest::newRow("10% on 1250") << qint64(1250) << "10" << qint64(1375);
        // Shows where the rounding takes place. 10% of 1005 is 100.5, which goes to the even 100,
        // and 1005 + 100 = 1105. Rounding the sum 1105.5 to even would give 1106 instead, so the
        // order of adding and rounding must stay as it is.
        QTest::newRow("10% on 1005: half to even") << qint64(1005) << "10" << qint64(1105);
    }
    void percentAndPrice()
    {
        QFETCH(qint64, purchase);
        QFETCH(QString, percentTyped);
        QFETCH(qint64, price);
        auto d = filledAdd();
        setAmount(d.get(), QStringLiteral("cHargaBeli"), purchase);
        type(amount(d.get(), QStringLiteral("P2")), percentTyped);
        // 0 means that the percent was typed last and the price follows from it;
        // priceTypedGivesPercent expects 1 for the opposite direction.
        QCOMPARE(d->PriceTyped, 0);
        QCOMPARE(amount(d.get(), QStringLiteral("cHargaJual2"))->value(), rp(price));
        // Profit and margin follow the price: C = B in a new item.
        QCOMPARE(amount(d.get(), QStringLiteral("cLaba2"))->value(), rp(price - purchase));
    }

    void priceTypedGivesPercent()
    {
        // The opposite direction of percentAndPrice: the typed price stays as it is and the
        // percent is worked out from it. 5500 - 4000 is a profit of 1500, and 1500 / 4000 is
        // 37.5%.
        auto d = filledAdd();
        type(amount(d.get(), QStringLiteral("cHargaJual2")), QStringLiteral("5500"));
        QCOMPARE(d->PriceTyped, 1);
        // Money counts in ten-thousandths, so 37.5 is 375000 units. fromUnits is used because rp()
        // takes whole numbers.
        QCOMPARE(amount(d.get(), QStringLiteral("P2"))->value(), Money::fromUnits(375000));   // 37.5
        QCOMPARE(amount(d.get(), QStringLiteral("cHargaJual2"))->value(), rp(5500));
        QCOMPARE(amount(d.get(), QStringLiteral("cLaba2"))->value(), rp(1500));
        // The margin is a share of the selling price, while the mark-up P2 is a share of the
        // purchase price. The same profit of 1500 therefore gives about 27.27% here and 37.5%
        // there.
        QCOMPARE(amount(d.get(), QStringLiteral("margin2"))->value(), Money::fromDouble(1500.0 / 5500 * 100));
        // While the price was typed last, a percent set from elsewhere leaves the price alone.
        amount(d.get(), QStringLiteral("P2"))->setValue(rp(10));
        QCOMPARE(amount(d.get(), QStringLiteral("cHargaJual2"))->value(), rp(5500));
    }

    // Each text edit takes no more characters than its column holds in the catalogue.
    void editsTakeTheirColumnsWidth()
    {
        // The dialog is built but not opened, so the limits have to be in place from construction
        // and cannot depend on whether an item is added or edited.
        auto d = std::make_unique<TfrmTambahMasterBarang3>();
        const QList<std::pair<const char *, const char *>> edits{
            {"edtKode", "kode"}, {"edtNama", "namabarang"}, {"edtkodeplu", "kodeplu"}};
        for (const auto &[edit, column] : edits) {
            auto *e = d->findChild<QLineEdit *>(QString::fromLatin1(edit));
            QVERIFY2(e, edit);
            QCOMPARE(e->maxLength(), schema::textLength(QStringLiteral("G5_barang"), QString::fromLatin1(column)));
        }
        // The gift text belongs to a price tier, so its width comes from the price table and not
        // from G5_barang like the three above.
        auto *gift = d->findChild<QLineEdit *>(QStringLiteral("Kethadiah1"));
        QVERIFY(gift);
        QCOMPARE(gift->maxLength(), schema::textLength(QStringLiteral("G5_hjual"), QStringLiteral("hadiah")));
    }

    // The text boxes of the other master and shop windows: a box that takes more than its
    // column holds lets the user type what the save cannot keep.
    void otherWindowsBoxesTakeTheirColumnsWidth_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // Names each data row after its window and box, so a failure tells at once which box is
        // too wide or too narrow.
        const auto row = [](const QString &window, const QString &box, const char *table, const QString &column) {
            QTest::addRow("%s %s", qPrintable(window), qPrintable(box))
                << window << box << QString::fromLatin1(table) << column;
        };
        const QList<std::tuple<const char *, party::Kind, const char *>> parties{
            {"TfrmTambahMasterPelanggan", party::Kind::Customer, "G4_pembeli_1"},
            {"TfrmTambahMasterSupplier", party::Kind::Supplier, "G3_supplier"}};
        // The boxes of the customer and supplier windows are taken from the definitions in the
        // party code. A box added there is tested without a change here.
        for (const auto &[window, kind, table] : parties)
            for (const party::Box &b : party::definition(kind).boxes)
                row(QString::fromLatin1(window), b.name, table, b.column);
        for (const employee::Box &b : employee::boxes())
            row(QStringLiteral("TfrmTambahMasterSales"), b.name, "G2_salesman", b.column);
        // These windows are listed by hand, so a new text box in one of them needs its own row.
        // The numbers in the dbedt names do not follow the order of the columns: dbedt1 is pesan
        // and dbedt2 is namatoko.
        const QList<std::tuple<const char *, const char *, const char *, const char *>> others{
            {"TfrmTambahMasterSupplier2", "edtKode", "G3_supplier_promo", "kode"},
            {"TfrmTambahMasterSupplier2", "edtNama", "G3_supplier_promo", "nama"},
            {"TfrmTambahMasterSupplier2", "edtAlamat", "G3_supplier_promo", "alamat1"},
            {"TfrmTambahMasterSupplier2", "edtKota", "G3_supplier_promo", "kota"},
            {"TfrmTambahMasterSupplier2", "edtKodePos", "G3_supplier_promo", "kodepos"},
            {"TfrmTambahMasterSupplier2", "edtTelephone", "G3_supplier_promo", "telpon"},
            {"TfrmTambahMasterSupplier2", "edtFax", "G3_supplier_promo", "fax"},
            {"TfrmTambahMasterSupplier2", "edtKetHadiah", "G3_supplier_promo", "ket_hadiah"},
            {"TfrmSecurity", "edtNama", "G1_op", "Nama"},
            {"TfrmSecurity", "edtUsername", "G1_op", "Username"},
            {"TfrmSettingProgram", "dbedt2", "G1_x", "namatoko"},
            {"TfrmSettingProgram", "dbedt4", "G1_x", "alamat"},
            {"TfrmSettingProgram", "dbedt5", "G1_x", "alamat2"},
            {"TfrmSettingProgram", "dbedt6", "G1_x", "notelp"},
            {"TfrmSettingProgram", "dbedt1", "G1_x", "pesan"}};
        for (const auto &[window, box, table, column] : others)
            row(QString::fromLatin1(window), QString::fromLatin1(box), table, QString::fromLatin1(column));
    }

    void otherWindowsBoxesTakeTheirColumnsWidth()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, table);
        QFETCH(QString, column);
        // The data rows name windows of the masters as well as of the administration, so both
        // groups are registered before one is created by name.
        registerMastersWindows();
        registerAdminWindows();
        const std::unique_ptr<QWidget> w(windows::create(window));
        QVERIFY(w);
        // Checked on its own before the box is looked at: a mistyped table or column in a data row
        // then fails with its own text and is not taken for a wrong limit in the window.
        const int width = schema::textLength(table, column);
        QVERIFY2(width > 0, "not a text column of the catalogue");
        auto *edit = w->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        QCOMPARE(edit->maxLength(), width);
        // What the box takes is what the save writes: typing beyond the width is cut.
        QTest::keyClicks(edit, QString(width + 3, QLatin1Char('7')));
        QCOMPARE(edit->text().size(), width);
    }

    void purchasePriceOfNewItem()
    {
        // The mark-up is typed while there is no purchase price yet. When 4000 is typed afterwards
        // the percent is applied to it, 4000 + 25% = 5000, and the average cost and the hidden net
        // price take the same 4000. Maks 1 goes to 1000, which is why filledAdd sets its own Maks
        // 1 after the purchase price.
        auto d = std::make_unique<TfrmTambahMasterBarang3>();
        d->OpenForAdd();
        type(amount(d.get(), QStringLiteral("P1")), QStringLiteral("25"));
        type(amount(d.get(), QStringLiteral("cHargaBeli")), QStringLiteral("4000"));
        QCOMPARE(amount(d.get(), QStringLiteral("cHargaPokok"))->value(), rp(4000));
        QCOMPARE(amount(d.get(), QStringLiteral("cHargaNetto"))->value(), rp(4000));
        QCOMPARE(amount(d.get(), QStringLiteral("cMax1"))->value(), rp(1000));
        QCOMPARE(amount(d.get(), QStringLiteral("cHargaJual1"))->value(), rp(5000));
    }

    // A figure left unread as the focus moves on ("2.5", Tab) gives back the figure before and
    // says why where it can still be read once the next box has the focus.
    void figureLeftUnreadSaysWhy()
    {
        // Needs a shown and active window, because Qt hands the keyboard focus from box to box
        // only there. Most other tests leave the dialog hidden and ask only which child it would
        // focus.
        auto d = filledAdd();
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        TSadrimoCurrencyEdit *price = amount(d.get(), QStringLiteral("cHargaBeli"));
        price->setFocus();
        QVERIFY(price->hasFocus());
        QTest::keyClicks(price, QStringLiteral("2.5"));
        QTest::keyClick(price, Qt::Key_Tab);
        // Gives the event loop time to handle what leaving the box has set off before the note is
        // looked for.
        QTest::qWait(50);
        QVERIFY(!price->hasFocus());
        QCOMPARE(price->value(), rp(4000));
        // The expected text is asked from the reader of written figures itself, so a new wording
        // of the refusal needs no change here. The note shows the same text with line breaks put
        // in, hence the conversion in the comparison below.
        const QString why = writtenfigure::read(QStringLiteral("2.5")).refusal;
        QCOMPARE(price->lastRefusal(), why);
        const auto *note = d->findChild<QLabel *>(QString::fromLatin1(TSadrimoCurrencyEdit::RefusalNoteName));
        QVERIFY2(note && note->isVisible(), "the refusal is gone with the focus");
        QCOMPARE(note->text(), displaytext::withLineBreaks(why));
        // It stays while the next box is typed into.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QVERIFY(note->isVisible());
    }

    void rangesSavingsAndDiscount()
    {
        // The filled entry has Maks 1 = 10 and Maks 2 = 50. The lower bound of a tier is the upper
        // bound of the tier before plus one: 10 + 1 = 11 for tier 2 and 50 + 1 = 51 for tier 3. A
        // tier whose upper bound is 0 is not in use, and its lower bound is 0 as well.
        auto d = filledAdd();
        QCOMPARE(amount(d.get(), QStringLiteral("cMin2"))->value(), rp(11));
        setAmount(d.get(), QStringLiteral("cMax3"), 0);
        QCOMPARE(amount(d.get(), QStringLiteral("cMin3"))->value(), Money());
        setAmount(d.get(), QStringLiteral("cMax3"), 100);
        QCOMPARE(amount(d.get(), QStringLiteral("cMin3"))->value(), rp(51));
        // The saving of tier 2 is counted against the price of tier 1: 5000 - 4800 = 200.
        QCOMPARE(amount(d.get(), QStringLiteral("cHemat2"))->value(), rp(200));
        QCOMPARE(amount(d.get(), QStringLiteral("HR2"))->value(), rp(200));
        QCOMPARE(amount(d.get(), QStringLiteral("EsLaba1"))->value(), rp(1000));
        // The profit on one piece, 4800 - 4000 = 800, times the smallest quantity that gets the
        // tier, 11, makes 8800. For tier 1 above it is the profit on one piece, 5000 - 4000 =
        // 1000.
        QCOMPARE(amount(d.get(), QStringLiteral("EsLaba2"))->value(), rp(800 * 11));
        // The promotion discount is worked out on the price of tier 1: 10% of 5000 is 500.
        type(amount(d.get(), QStringLiteral("cdiskon")), QStringLiteral("10"));
        QCOMPARE(amount(d.get(), QStringLiteral("cdiskonrp"))->value(), rp(500));
        // Leaving a Maks Qty that is not above the previous one is an error.
        env->messages.clear();
        setAmount(d.get(), QStringLiteral("cMax2"), 10);
        // Setting the amount from code moves no focus, so the event of leaving the box is sent by
        // hand. sendEvent returns after the box has handled it, and the message can be read on the
        // next line. Here 10 is not above Maks 1, also 10, so equal counts as too small. The
        // caption is "Error", while the same text from the save check has "Pesan".
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(amount(d.get(), QStringLiteral("cMax2")), &out);
        QCOMPARE(lastText(env->messages), QStringLiteral("Jml Maks tidak boleh\rlebih kecil dari Maks 1"));
        QCOMPARE(env->messages.shown.last().caption, QStringLiteral("Error"));
    }

    void calculator()
    {
        // The total of 133200 includes tax at the calculator's default of 11%: 133200 / 1.11 =
        // 120000 without tax. Shared among 12 pieces that is 10000 each, and 133200 / 12 = 11100
        // with tax.
        auto d = filledAdd();
        setAmount(d.get(), QStringLiteral("cKalkIsi"), 12);
        setAmount(d.get(), QStringLiteral("cKalkTotalPpn"), 133200);
        QCOMPARE(amount(d.get(), QStringLiteral("cKalkTotal"))->value(), rp(120000));
        QCOMPARE(amount(d.get(), QStringLiteral("cKalkPerPcs"))->value(), rp(10000));
        QCOMPARE(amount(d.get(), QStringLiteral("cKalkPerPcsPpn"))->value(), rp(11100));
        // Nothing of it is stored: the purchase price stays.
        QCOMPARE(amount(d.get(), QStringLiteral("cHargaBeli"))->value(), rp(4000));
    }

    void captionsFollowState()
    {
        // Looks at the dialog as constructed, before any opening: not on consignment and with tax.
        // The captions are texts of the switches themselves, so they have to change with each
        // click.
        TfrmTambahMasterBarang3 d;
        auto *chk3 = child<QCheckBox>(&d, QStringLiteral("chk3"));
        QCOMPARE(chk3->text(), QStringLiteral("Bukan Konsinyasi"));
        chk3->setChecked(true);
        QCOMPARE(chk3->text(), QStringLiteral("Konsinyasi"));
        auto *chk4 = child<QCheckBox>(&d, QStringLiteral("chk4"));
        QVERIFY(chk4->isChecked());
        chk4->setChecked(false);
        QCOMPARE(chk4->text(), QStringLiteral("Non PPn"));
        child<QRadioButton>(&d, QStringLiteral("rbJasa"))->setChecked(true);
        QCOMPARE(child<QLabel>(&d, QStringLiteral("lblNama"))->text(), QStringLiteral("Nama Jasa"));
        text(&d, QStringLiteral("edtKode"))->setText(QStringLiteral("12345"));
        QCOMPARE(child<QLabel>(&d, QStringLiteral("lblJmlKode"))->text(), QStringLiteral("5 digit"));
        // An empty code shows no count at all, not "0 digit".
        text(&d, QStringLiteral("edtKode"))->clear();
        QCOMPARE(child<QLabel>(&d, QStringLiteral("lblJmlKode"))->text(), QString());
        // Plain numbers on purpose beside editsTakeTheirColumnsWidth, which compares with the
        // catalogue: if a column there gets another width, that test still passes and this one
        // fails.
        QCOMPARE(text(&d, QStringLiteral("edtKode"))->maxLength(), 25);
        QCOMPARE(text(&d, QStringLiteral("edtNama"))->maxLength(), 35);
        QCOMPARE(text(&d, QStringLiteral("Kethadiah1"))->maxLength(), 35);
    }

    // --- Save checks ------------------------------------------------------------------------

    void saveChecks_data()
    {
        // The rows are numbered in the order in which the save runs its checks. Entries that are
        // missing are told with the information icon, wrong amounts and ranges with the error
        // icon. The last column is the field that must have the focus after the message. The line
        // breaks inside the messages are a bare \r and must match exactly.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        const int info = int(MsgIcon::Information);
        const int error = int(MsgIcon::Error);
        QTest::newRow("1") << "code" << "Kode Barang belum diisi" << info << "edtKode";
        QTest::newRow("2") << "name" << "Nama Barang belum diisi" << info << "edtNama";
        QTest::newRow("3") << "category" << "Kategori belum diisi" << info << "dblkcbbKategori";
        QTest::newRow("4") << "supplier" << "Supplier belum diisi" << info << "dblkcbbSupplier";
        QTest::newRow("5") << "purchase" << "Harga beli tidak boleh\rlebih kecil atau sama dengan nol" << error
                           << "cHargaBeli";
        QTest::newRow("6") << "cost" << "Harga pokok tidak boleh\rlebih kecil atau sama dengan nol" << error
                           << "cHargaPokok";
        QTest::newRow("7") << "max1" << "Jml Maks tidak boleh\rlebih kecil atau sama dengan nol" << error << "cMax1";
        QTest::newRow("8") << "max2" << "Jml Maks tidak boleh\rlebih kecil dari Maks 1" << error << "cMax2";
        QTest::newRow("9") << "price1" << "Harga Jual 1 tidak boleh\rlebih kecil dari Harga Beli" << error
                           << "cHargaJual1";
        QTest::newRow("10") << "price1cost" << "Harga Jual 1 tidak boleh\rlebih kecil dari Harga Pokok" << error
                            << "cHargaJual1";
        QTest::newRow("11") << "range2" << "Range Harga 2 \rbelum diisi" << error << "cMax2";
    }
    void saveChecks()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        auto d = filledAdd();
        QWidget *w = d.get();
        // Each case breaks its own check and every later one, so the order shows.
        if (change == QLatin1String("code")) {
            // Two spaces count as not filled. The name is cleared as well, so the message about
            // the code shows that the code is checked before the name.
            text(w, QStringLiteral("edtKode"))->setText(QStringLiteral("  "));
            text(w, QStringLiteral("edtNama"))->clear();
        } else if (change == QLatin1String("name")) {
            text(w, QStringLiteral("edtNama"))->setText(QStringLiteral(" "));
            choose(w, QStringLiteral("dblkcbbKategori"), -1);
        } else if (change == QLatin1String("category")) {
            choose(w, QStringLiteral("dblkcbbKategori"), -1);
            choose(w, QStringLiteral("dblkcbbSupplier"), -1);
        } else if (change == QLatin1String("supplier")) {
            // The supplier is missing and the purchase price is 0: the missing supplier has to be
            // told first.
            choose(w, QStringLiteral("dblkcbbSupplier"), -1);
            setAmount(w, QStringLiteral("cHargaBeli"), 0);
        } else if (change == QLatin1String("purchase")) {
            setAmount(w, QStringLiteral("cHargaBeli"), 0);
        } else if (change == QLatin1String("cost")) {
            // An average cost of 0 together with a Maks 1 of 0: the cost is reported, so it is
            // checked before the quantities.
            setAmount(w, QStringLiteral("cHargaPokok"), 0);
            setAmount(w, QStringLiteral("cMax1"), 0);
        } else if (change == QLatin1String("max1")) {
            setAmount(w, QStringLiteral("cMax1"), 0);
        } else if (change == QLatin1String("max2")) {
            // The upper bound of tier 2 equals that of tier 1, which is refused like a smaller
            // one. The price of 100 is below the purchase price too, but that check comes later
            // and must stay silent.
            setAmount(w, QStringLiteral("cMax2"), 10);
            setAmount(w, QStringLiteral("cHargaJual1"), 100);
        } else if (change == QLatin1String("price1")) {
            // One rupiah under the purchase price of 4000, the nearest price that has to be
            // refused.
            setAmount(w, QStringLiteral("cHargaJual1"), 3999);
        } else if (change == QLatin1String("price1cost")) {
            // Raises the cost instead of lowering the price: 5000 is still above the purchase
            // price of 4000, so the check before this one passes, and it is below the cost of
            // 5001.
            setAmount(w, QStringLiteral("cHargaPokok"), 5001);
        } else if (change == QLatin1String("range2")) {
            // Tier 2 keeps its price of 4800 but loses its range. An upper bound of 0 means "not
            // filled" here, so the message is the one about the missing range and not the one
            // about being smaller than Maks 1.
            setAmount(w, QStringLiteral("cMax2"), 0);
        }
        // Drops whatever filling the entry may have shown, so that the count below covers the save
        // alone.
        env->messages.clear();
        click(w, QStringLiteral("btnSimpan"));
        // Exactly one message: the first check that fails ends the save, and the later ones are
        // not told.
        QCOMPARE(env->messages.shown.size(), 1);
        QCOMPARE(env->messages.shown[0].text, message);
        QCOMPARE(env->messages.shown[0].caption, QStringLiteral("Pesan"));
        QCOMPARE(int(env->messages.shown[0].icon), icon);
        // Asks the dialog for its focus child instead of asking QApplication, because the dialog
        // was never shown. QWidget::focusWidget() still gives the child that last had setFocus
        // called on it.
        QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), focus);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barang")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_hjual")), 0);
        QCOMPARE(d->savedCount(), 0);
    }

    void duplicatesInAnotherCase_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("code") << "sbn01" << "Lain Sekali" << "Kode Barang sudah ada" << "edtKode";
        QTest::newRow("name") << "BARU" << "SABUN mandi" << "Nama Barang sudah ada" << "edtNama";
    }
    void duplicatesInAnotherCase()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // The stored item that the entry collides with. The first row repeats only its code and
        // the second only its name, both in other letter case, so each of the two checks is tested
        // alone.
        addItem(QStringLiteral("SBN01"), QStringLiteral("Sabun Mandi"), {{5000, 10}}, category);
        auto d = filledAdd(code, name);
        // Has to be connected before the click, since the signal is sent during the save.
        QSignalSpy refresh(d.get(), &TfrmTambahMasterBarang3::itemListRefresh);
        env->messages.clear();
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(lastText(env->messages), message);
        QCOMPARE(env->messages.shown.last().caption, QStringLiteral("Pesan"));
        QCOMPARE(d->focusWidget()->objectName(), focus);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barang")), 1);
        // The item list shows what was refused: by code, or by name for a refused name.
        QCOMPARE(refresh.size(), 1);
        // The first argument is the text the list should look for, the second tells whether that
        // text is a name (true) or a code (false).
        QCOMPARE(refresh[0][0].toString(), focus == QLatin1String("edtKode") ? code : name);
        QCOMPARE(refresh[0][1].toBool(), focus == QLatin1String("edtNama"));
    }

    void editKeepsOwnCodeButNotAnothers()
    {
        // Two stored items. Taking the code of the other one is refused in any letter case, while
        // the item's own code passes although it is already stored: the search for duplicates must
        // leave out the item being edited. The changed letter case is then stored as typed.
        const int own = addItem(QStringLiteral("SBN01"), QStringLiteral("Sabun Mandi"), {{5000, 10}}, category);
        addItem(QStringLiteral("SMP01"), QStringLiteral("Sampo"), {{9000, 10}}, category);
        TfrmTambahMasterBarang3 d;
        QVERIFY(d.OpenForEdit(own));
        text(&d, QStringLiteral("edtKode"))->setText(QStringLiteral("smp01"));
        env->messages.clear();
        click(&d, QStringLiteral("btnSimpan"));
        QCOMPARE(lastText(env->messages), QStringLiteral("Kode Barang sudah ada"));
        // 0 is the result of a dialog nobody has accepted, so the refused save left it open and
        // the second attempt below can go on in the same window.
        QCOMPARE(d.result(), 0);
        text(&d, QStringLiteral("edtKode"))->setText(QStringLiteral("sbn01"));
        click(&d, QStringLiteral("btnSimpan"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(value(QStringLiteral("SELECT kode FROM G5_barang WHERE idbarang = ?"), {own}).toString(),
                 QStringLiteral("sbn01"));
    }

    // --- Add and edit -----------------------------------------------------------------------

    void addThenEdit()
    {
        // The stored input date comes from this clock, which is why item->tglinputbrg can be
        // compared with a constant further down. The later edit moves the clock by a day to tell
        // its date from this one.
        env->clock.set(QDateTime(QDate(2024, 4, 2), QTime(9, 0)));
        auto d = filledAdd();
        d->OperatorId = 7;
        text(d.get(), QStringLiteral("edtkodeplu"))->setText(QStringLiteral("PLU1"));
        setAmount(d.get(), QStringLiteral("cHrgpel1"), 4700);
        setAmount(d.get(), QStringLiteral("JmlPoint1"), 2);
        setAmount(d.get(), QStringLiteral("Voucher2"), 300);
        text(d.get(), QStringLiteral("Kethadiah2"))->setText(QStringLiteral("Gantungan kunci"));
        child<QCheckBox>(d.get(), QStringLiteral("chk3"))->setChecked(true);
        QSignalSpy refresh(d.get(), &TfrmTambahMasterBarang3::itemListRefresh);
        env->messages.clear();
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.shown.size(), 0);
        QCOMPARE(d->savedCount(), 1);
        QCOMPARE(d->result(), 0);   // an add dialog stays open
        // RecordId is a text: the key of the item just stored, and empty as long as nothing was
        // saved, as failedAddStoresNothing checks. It survives the clearing of the entry.
        const int id = d->RecordId.toInt();
        QVERIFY(id > 0);
        QCOMPARE(refresh.size(), 1);
        QCOMPARE(refresh[0][0].toString(), QStringLiteral("BRG01"));
        // Cleared for the next item, the kind and switches kept.
        QCOMPARE(text(d.get(), QStringLiteral("edtKode"))->text(), QString());
        QCOMPARE(amount(d.get(), QStringLiteral("cHargaJual1"))->value(), Money());
        QCOMPARE(amount(d.get(), QStringLiteral("cMax1"))->value(), Money());
        QVERIFY(child<QCheckBox>(d.get(), QStringLiteral("chk3"))->isChecked());
        QCOMPARE(d->focusWidget()->objectName(), QStringLiteral("edtKode"));

        // Read back through the record class. The entry was cleared by the save, so the dialog
        // itself can no longer show what was stored.
        std::optional<Item> item = ItemRecord().item(id);
        QVERIFY(item);
        QCOMPARE(item->kode, QStringLiteral("BRG01"));
        QCOMPARE(item->kodeplu, QStringLiteral("PLU1"));
        QCOMPARE(item->jenis, QStringLiteral("Barang"));
        QCOMPARE(item->tglinputbrg, QDate(2024, 4, 2));
        // The average cost, the purchase price and the price with tax are all 4000, because the
        // other two followed the one purchase price that was entered.
        QCOMPARE(item->hpokok, rp(4000));
        QCOMPARE(item->hbeli, rp(4000));
        QCOMPARE(item->hbelippn, rp(4000));
        QCOMPARE(item->hjual, rp(5000));
        // Holds the price of tier 1 like hjual, not the 4800 of tier 2. The tier prices themselves
        // are in the rows of G5_hjual, read below.
        QCOMPARE(item->hjual2, rp(5000));
        QCOMPARE(item->hjualplga, rp(4700));
        QCOMPARE(item->idkategori, category);
        QCOMPARE(item->idsupplierutama, supplier);
        QVERIFY(item->konsi);
        QVERIFY(item->pkp);
        QVERIFY(!item->suspend);
        QVERIFY(!item->tampil_resto);
        QList<Tier> tiers = tiersOf(id);
        QCOMPARE(tiers.size(), 2);
        // The lower bound of tier 1 is stored as 0, that of tier 2 as 11, one more than the upper
        // bound of tier 1. Tiers 3 and 4 were left empty and have no row.
        QCOMPARE((std::tuple{tiers[0].nourut, tiers[0].from, tiers[0].to, tiers[0].price}), (std::tuple{1, 0, 10, qint64(5000)}));
        QCOMPARE((std::tuple{tiers[1].nourut, tiers[1].from, tiers[1].to, tiers[1].price}), (std::tuple{2, 11, 50, qint64(4800)}));
        QCOMPARE(tiers[0].online.toInt(), 0);
        QVERIFY(tiers[1].online.isNull());   // only tier 1 carries the online id of a new item
        QCOMPARE(count(QStringLiteral("SELECT point FROM G5_hjual WHERE idbarang = ? AND nourut = 1"), {id}), 2);
        QCOMPARE(value(QStringLiteral("SELECT hadiah FROM G5_hjual WHERE idbarang = ? AND nourut = 2"), {id}).toString(),
                 QStringLiteral("Gantungan kunci"));
        // A new item without promotion text gets no promotion row, and no label is queued for it,
        // since there is no earlier price that changed.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barangpromo")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barangcetak")), 0);

        // Edit: only the name changes; the tier rows are rewritten, the promotion row appears,
        // no label is queued. A variant row stays.
        addVariant(id, QStringLiteral("BRG01-BOX"), QStringLiteral("Box"), 12, 55000);
        env->dm().exec(QStringLiteral("UPDATE G5_barang SET id_online = 77 WHERE idbarang = ?"), {id});
        // The lowest key among the price rows before the edit; count() simply returns the first
        // column as a number. An edit that rewrites its tier rows gives them new, higher keys,
        // which the comparison after the save relies on.
        const int firstTierKey = count(QStringLiteral("SELECT min(idhargajual) FROM G5_hjual WHERE idbarang = ?"), {id});
        {
            TfrmTambahMasterBarang3 e;
            e.OperatorId = 7;
            QVERIFY(e.OpenForEdit(id));
            QCOMPARE(e.windowTitle(), QStringLiteral("Edit Master Barang & Jasa "));
            // The price found at opening is kept beside the entry. The label row written later in
            // this test has it as its old price, next to the new one.
            QCOMPARE(e.OldPrice, rp(5000));
            QCOMPARE(e.OnlineId, 77);
            // A stored item opens as if its prices had been typed last, so the stored 4800 stands
            // and is not worked out again from a percent.
            QCOMPARE(e.PriceTyped, 1);
            QCOMPARE(amount(&e, QStringLiteral("cHargaJual2"))->value(), rp(4800));
            QCOMPARE(amount(&e, QStringLiteral("cMax2"))->value(), rp(50));
            QCOMPARE(amount(&e, QStringLiteral("cMin2"))->value(), rp(11));
            QCOMPARE(amount(&e, QStringLiteral("Voucher2"))->value(), rp(300));
            QCOMPARE(amount(&e, QStringLiteral("cLaba1"))->value(), rp(1000));
            QCOMPARE(text(&e, QStringLiteral("Kethadiah2"))->text(), QStringLiteral("Gantungan kunci"));
            QCOMPARE(TfrmTambahMasterBarang3::lookupId(child<QComboBox>(&e, QStringLiteral("dblkcbbSupplier"))), supplier);
            text(&e, QStringLiteral("edtNama"))->setText(QStringLiteral("Sabun Mandi Wangi"));
            click(&e, QStringLiteral("btnSimpan"));
            QCOMPARE(e.result(), int(QDialog::Accepted));
        }
        item = ItemRecord().item(id);
        QCOMPARE(item->namabarang, QStringLiteral("Sabun Mandi Wangi"));
        // The online id was written straight into the table and is no entry of the dialog. It has
        // to be carried through opening and saving, or an edit of the name would lose it.
        QCOMPARE(item->id_online, 77);
        tiers = tiersOf(id);
        QCOMPARE(tiers.size(), 2);
        QCOMPARE(tiers[1].from, 11);
        QCOMPARE(tiers[1].online.toInt(), 77);   // every tier row of an edit carries it
        QVERIFY(count(QStringLiteral("SELECT min(idhargajual) FROM G5_hjual WHERE idbarang = ? AND isi_satuan = 1"),
                      {id})
                > firstTierKey);
        // The price rows hold a copy of the item's name, so renaming the item has to reach them
        // too.
        QCOMPARE(value(QStringLiteral("SELECT namabarang FROM G5_hjual WHERE idbarang = ? AND nourut = 1 AND "
                                      "isi_satuan = 1"),
                       {id})
                     .toString(),
                 QStringLiteral("Sabun Mandi Wangi"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_hjual WHERE idbarang = ? AND isi_satuan > 1"), {id}), 1);
        // After an edit there is one promotion row even though no text was entered, unlike after
        // adding an item. Later saves replace this row, so the count stays at 1.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barangpromo WHERE idbarang = ?"), {id}), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barangcetak")), 0);

        // Edit: the tier-1 price changes and a promotion text is set: exactly one label row,
        // with the logged-in operator; still exactly one promotion row.
        env->clock.set(QDateTime(QDate(2024, 4, 3), QTime(9, 0)));
        {
            TfrmTambahMasterBarang3 e;
            e.OperatorId = 7;
            QVERIFY(e.OpenForEdit(id));
            // Only a change of the price of tier 1 is made here, from 5000 to 5200. That is what
            // queues a label; the edit before this one changed the name and queued none.
            type(amount(&e, QStringLiteral("cHargaJual1")), QStringLiteral("5200"));
            child<QPlainTextEdit>(&e, QStringLiteral("mmo1"))->setPlainText(QStringLiteral("Beli 2 gratis 1"));
            click(&e, QStringLiteral("btnSimpan"));
            QCOMPARE(e.result(), int(QDialog::Accepted));
        }
        QCOMPARE(ItemRecord().item(id)->hjual, rp(5200));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barangpromo WHERE idbarang = ?"), {id}), 1);
        QCOMPARE(ItemRecord().promoText(id), QStringLiteral("Beli 2 gratis 1"));
        // One row with the old and the new price, the operator set on the dialog and the day of
        // the moved clock. The last check, that there is no second row, matters as much as the
        // values: two rows would ask for the label twice.
        QSqlQuery q = env->dm().exec(
            QStringLiteral("SELECT idbarang, hargalama, hargabaru, tglinput, idoperator, tglbeli FROM G5_barangcetak"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), id);
        QCOMPARE(Money::fromVariant(q.value(1)), rp(5000));
        QCOMPARE(Money::fromVariant(q.value(2)), rp(5200));
        QCOMPARE(q.value(3).toString(), QStringLiteral("2024-04-03"));
        QCOMPARE(q.value(4).toInt(), 7);
        QCOMPARE(q.value(5).toString(), QStringLiteral("2024-04-03"));
        QVERIFY(!q.next());
    }

    // The second item of one sitting starts from the defaults the first did: its unit, tax
    // class and the calculator's tax percent are not left empty by the first save, and it is
    // stored with them.
    void nextItemStartsFromTheDefaults()
    {
        auto d = filledAdd();
        // Reads the three boxes at the moment it is called, so the same comparison can be made
        // before the first save, after it and after the cancel button.
        const auto defaults = [&] {
            return QStringList{child<QComboBox>(d.get(), QStringLiteral("cbb1"))->currentText(),
                               child<QComboBox>(d.get(), QStringLiteral("cbb2"))->currentText(),
                               amount(d.get(), QStringLiteral("cKalkPpn"))->value().toPlain()};
        };
        const QStringList first = defaults();
        QCOMPARE(first, (QStringList{"Pcs", "PPn", "11"}));
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(d->savedCount(), 1);
        QCOMPARE(defaults(), first);
        text(d.get(), QStringLiteral("edtKode"))->setText(QStringLiteral("BRG02"));
        text(d.get(), QStringLiteral("edtNama"))->setText(QStringLiteral("Sabun Cair"));
        choose(d.get(), QStringLiteral("dblkcbbKategori"), category);
        choose(d.get(), QStringLiteral("dblkcbbSupplier"), supplier);
        // Maks 1 is not set by hand for the second item: it follows the purchase price as it did
        // for the first. Tier 2 was emptied by the save and stays out of use, so this short entry
        // passes the checks.
        setAmount(d.get(), QStringLiteral("cHargaBeli"), 6000);
        setAmount(d.get(), QStringLiteral("cHargaJual1"), 7500);
        click(d.get(), QStringLiteral("btnSimpan"));
        // The messages were not cleared in this test, so the empty list covers both saves.
        QCOMPARE(env->messages.texts(), QStringList{});
        QCOMPARE(d->savedCount(), 2);
        QCOMPARE(rowTexts(env->dm().exec(QStringLiteral("SELECT kode, satuan, non_cukai_ppn FROM G5_barang ORDER BY kode"))),
                 (QStringList{"BRG01|Pcs|PPn", "BRG02|Pcs|PPn"}));
        // "&Batal" empties the entry the same way.
        text(d.get(), QStringLiteral("edtKode"))->setText(QStringLiteral("BRG03"));
        // Moves the unit away from its default first; otherwise the comparison after the cancel
        // button would pass even if the button left the unit alone.
        child<QComboBox>(d.get(), QStringLiteral("cbb1"))->setCurrentText(QStringLiteral("Kg"));
        click(d.get(), QStringLiteral("btnBatal"));
        QCOMPARE(text(d.get(), QStringLiteral("edtKode"))->text(), QString());
        QCOMPARE(defaults(), first);
    }

    void operatorIsTheLoggedInOne()
    {
        // The session has to be set on the main window before the dialog is made: the dialog
        // already has its operator when the constructor is done, as the check of OperatorId right
        // after it shows.
        TfrmInventory main;
        main.setSession(loggedInAs(9));
        const int id = addItem(QStringLiteral("SBN01"), QStringLiteral("Sabun Mandi"), {{5000, 10}}, category);
        TfrmTambahMasterBarang3 d;
        QCOMPARE(d.OperatorId, 9);
        QVERIFY(d.OpenForEdit(id));
        // A changed price is needed to get a label row, the place where the operator's id is
        // stored and can be read back.
        setAmount(&d, QStringLiteral("cHargaJual1"), 5100);
        click(&d, QStringLiteral("btnSimpan"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(count(QStringLiteral("SELECT idoperator FROM G5_barangcetak WHERE idbarang = ?"), {id}), 9);
    }

    void promotionTextOfNewItemKept()
    {
        auto d = filledAdd();
        // A new item gets a promotion row only when there is a text; addThenEdit shows the case
        // without one. After the save the box is empty again, so the text does not pass to the
        // next item.
        child<QPlainTextEdit>(d.get(), QStringLiteral("mmo1"))->setPlainText(QStringLiteral("Promo pembukaan"));
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(ItemRecord().promoText(d->RecordId.toInt()), QStringLiteral("Promo pembukaan"));
        QCOMPARE(child<QPlainTextEdit>(d.get(), QStringLiteral("mmo1"))->toPlainText(), QString());
    }

    void boardFlagOfOpener()
    {
        auto d = filledAdd();
        // Set directly, as an opening from a board would leave it. The flag of that one board must
        // be stored, and the restaurant's flag must stay off.
        d->ExtraFlagColumn = QStringLiteral(",tampil_bengkel");
        d->ExtraFlagValue = QStringLiteral("True");
        click(d.get(), QStringLiteral("btnSimpan"));
        const std::optional<Item> item = ItemRecord().item(d->RecordId.toInt());
        QVERIFY(item->tampil_bengkel);
        QVERIFY(!item->tampil_resto);
    }

    void services_data()
    {
        // The rows column is the number of price rows expected: a service without a price is
        // stored as an item but gets no row in G5_hjual.
        QTest::addColumn<qint64>("price");
        QTest::addColumn<int>("rows");
        QTest::newRow("priced service") << qint64(5000) << 1;
        QTest::newRow("service without price") << qint64(0) << 0;
    }
    void services()
    {
        QFETCH(qint64, price);
        QFETCH(int, rows);
        TfrmTambahMasterBarang3 d;
        d.OpenForAdd();
        // No supplier and no purchase price are entered for the service, yet the save shows no
        // message: the checks for those two hold for goods alone. Code, name and category are
        // still given.
        child<QRadioButton>(&d, QStringLiteral("rbJasa"))->setChecked(true);
        text(&d, QStringLiteral("edtKode"))->setText(QStringLiteral("JS01"));
        text(&d, QStringLiteral("edtNama"))->setText(QStringLiteral("Potong Rambut"));
        choose(&d, QStringLiteral("dblkcbbKategori"), category);
        setAmount(&d, QStringLiteral("cMax1"), 1);
        setAmount(&d, QStringLiteral("cHargaJual1"), price);
        env->messages.clear();
        click(&d, QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.texts(), QStringList());
        const int id = d.RecordId.toInt();
        const std::optional<Item> item = ItemRecord().item(id);
        QVERIFY(item && item->isService());
        // The supplier key is stored as 0, meaning none.
        QCOMPARE(item->idsupplierutama, 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_hjual WHERE idbarang = ?"), {id}), rows);
        QCOMPARE(ItemRecord().priceRowsByCode(QStringLiteral("JS01")).size(), rows);
    }

    void purchasePriceZeroShownAsOne()
    {
        // The last argument changes the item before it is stored, here to a cost of 0, a value the
        // dialog's own checks would refuse.
        const int id = addItem(QStringLiteral("NOL"), QStringLiteral("Tanpa Harga Beli"), {{5000, 10}}, category,
                               [](Item &i) { i.hpokok = Money(); });
        TfrmTambahMasterBarang3 d;
        QVERIFY(d.OpenForEdit(id));
        // The stored 0 is shown as 1 because the save demands a purchase price above zero. Without
        // this the item could not be saved again until the user entered a price.
        QCOMPARE(amount(&d, QStringLiteral("cHargaBeli"))->value(), rp(1));
        // A key that is not stored makes the opening return false; callers have to look at the
        // result.
        QVERIFY(!d.OpenForEdit(9999));
    }

    void failedSaveLeavesItemAsItWas()
    {
        const int id = addItem(QStringLiteral("SBN01"), QStringLiteral("Sabun Mandi"), {{5000, 10}, {4800, 50}}, category);
        // Stores a promotion text too, so that after the failure the item, its tiers and its
        // promotion can each be compared with an earlier state.
        ItemRecord().replacePromo(id, QStringLiteral("lama"));
        const QList<Tier> before = tiersOf(id);
        // The last statement of the save, the label row, fails.
        env->dm().exec(QStringLiteral("CREATE TRIGGER gagal BEFORE INSERT ON G5_barangcetak "
                                      "BEGIN SELECT RAISE(ABORT, 'antrian label rusak'); END"));
        // RAISE(ABORT) in SQLite undoes just the statement that failed. What the save wrote before
        // it goes away only because the whole save is one transaction that is rolled back, and
        // that is what this test proves.
        TfrmTambahMasterBarang3 d;
        QVERIFY(d.OpenForEdit(id));
        text(&d, QStringLiteral("edtNama"))->setText(QStringLiteral("Nama Baru"));
        // The new price is what makes the save queue a label and so run into the trigger. With the
        // name alone changed, the save would go through.
        type(amount(&d, QStringLiteral("cHargaJual1")), QStringLiteral("6000"));
        // Quantity and price of tier 2 are emptied together, because a price without a range is
        // refused by a check before anything is written. Were the rollback missing, one tier would
        // be left afterwards instead of two.
        setAmount(&d, QStringLiteral("cMax2"), 0);
        setAmount(&d, QStringLiteral("cHargaJual2"), 0);
        child<QPlainTextEdit>(&d, QStringLiteral("mmo1"))->setPlainText(QStringLiteral("baru"));
        env->messages.clear();
        click(&d, QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.shown.size(), 1);
        QVERIFY(env->messages.shown[0].text.startsWith(FailurePrefix));
        // The text raised by the database reaches the user behind the prefix, so the cause is not
        // lost.
        QVERIFY(env->messages.shown[0].text.contains(QStringLiteral("antrian label rusak")));
        QCOMPARE(d.result(), 0);   // the dialog stays open with its entries
        QCOMPARE(text(&d, QStringLiteral("edtNama"))->text(), QStringLiteral("Nama Baru"));
        const std::optional<Item> item = ItemRecord().item(id);
        QCOMPARE(item->namabarang, QStringLiteral("Sabun Mandi"));
        QCOMPARE(item->hjual, rp(5000));
        const QList<Tier> after = tiersOf(id);
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE((std::tuple{after[i].nourut, after[i].from, after[i].to, after[i].price}),
                     (std::tuple{before[i].nourut, before[i].from, before[i].to, before[i].price}));
        QCOMPARE(ItemRecord().promoText(id), QStringLiteral("lama"));
    }

    void itemDeletedMeanwhileIsNotWritten()
    {
        const int id = addItem(QStringLiteral("SBN01"), QStringLiteral("Sabun Mandi"), {{5000, 10}}, category);
        TfrmTambahMasterBarang3 d;
        QVERIFY(d.OpenForEdit(id));
        QVERIFY(ItemRecord().deleteItem(Session(), id).ok());   // by another workstation
        env->messages.clear();
        click(&d, QStringLiteral("btnSimpan"));
        // The whole message is compared: an update that finds no item counts as a failed save and
        // has the failure prefix.
        QCOMPARE(env->messages.texts(), QStringList{FailurePrefix + QStringLiteral("Barang tidak ditemukan")});
        // The edit writes tier and promotion rows as well. Without the item they would belong to
        // nothing, so there must be none.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_hjual WHERE idbarang = ?"), {id}), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barangpromo WHERE idbarang = ?"), {id}), 0);
    }

    void failedAddStoresNothing()
    {
        // The price rows carry the key of the new item, so the item's own row is already written
        // when this trigger fires. A count of 0 items at the end means that this row was taken
        // back as well.
        env->dm().exec(QStringLiteral("CREATE TRIGGER gagal BEFORE INSERT ON G5_hjual "
                                      "BEGIN SELECT RAISE(ABORT, 'harga rusak'); END"));
        auto d = filledAdd();
        env->messages.clear();
        click(d.get(), QStringLiteral("btnSimpan"));
        QVERIFY(lastText(env->messages).startsWith(FailurePrefix));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barang")), 0);
        QCOMPARE(d->savedCount(), 0);
        // RecordId stays empty after a failed add, so nobody can take a key from it that is not
        // stored.
        QCOMPARE(d->RecordId, QString());
        QCOMPARE(text(d.get(), QStringLiteral("edtKode"))->text(), QStringLiteral("BRG01"));   // kept for a retry
    }

    // --- Size on the till screens -----------------------------------------------------------

    void fitsTheTillScreens_data()
    {
        // Two screens and three openings make six rows; the opening is the word that openAs()
        // understands.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("opening");
        for (const QString &screen : {tillscreens::Wide, tillscreens::Narrow})
            for (const char *opening : {"add", "edit", "service"})
                QTest::addRow("%s %s", qPrintable(screen), opening) << screen << QString::fromLatin1(opening);
    }
    void fitsTheTillScreens()
    {
        QFETCH(QString, screen);
        QFETCH(QString, opening);
        // There is no such screen when the test runs on another platform; the row is then skipped
        // and not failed.
        QScreen *target = tillscreens::screen(screen);
        if (!target)
            QSKIP("the till screens come with the offscreen platform");
        const int id = addItem(QStringLiteral("SBN01"), QStringLiteral("Sabun Mandi"), {{5000, 10}, {4800, 50}}, category);
        // The host puts the dialog on the wanted screen and becomes its parent. It must be
        // declared before the dialog: locals are destroyed in reverse order, so the dialog goes
        // first and takes itself off its parent. The other way round the host would delete a
        // dialog that lives on the stack.
        const std::unique_ptr<QWidget> host = tillscreens::hostOn(target);
        QVERIFY(host);
        TfrmTambahMasterBarang3 d(host.get());
        openAs(d, opening, id);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.screen(), target);
        // The whole window and both buttons on the screen.
        for (const char *button : {"btnSimpan", "btnBatal"}) {
            auto *b = child<QPushButton>(&d, QString::fromLatin1(button));
            QVERIFY(b->isVisible());
            QVERIFY2(tillscreens::fitsOn(&d, b, target),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4").arg(d.frameGeometry().x()).arg(d.frameGeometry().y())
                                    .arg(d.frameGeometry().width()).arg(d.frameGeometry().height())));
        }
        auto *form = child<QScrollArea>(&d, QStringLiteral("sbForm"));
        // Every price column in view: the narrow screen may scroll down, never sideways.
        QVERIFY2(!form->horizontalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("scrolls %1 dots sideways").arg(form->horizontalScrollBar()->maximum())));
        if (screen == tillscreens::Wide)
            QVERIFY(!form->verticalScrollBar()->isVisible());
        // Every entry field can be brought into view and is as wide as it asks to be.
        for (TSadrimoEdit *e : d.findChildren<TSadrimoEdit *>()) {
            if (e->isHidden())
                continue;   // the hidden price including tax and the package switches
            ui::focusField(e);
            QVERIFY2(e->isVisible(), qPrintable(e->objectName()));
            // The field's rectangle in the coordinates of the visible part of the form. Asking for
            // the whole rectangle also finds a field that is cut off at an edge, which isVisible()
            // alone would still call visible.
            const QRect inView(e->mapTo(form->viewport(), QPoint(0, 0)), e->size());
            QVERIFY2(form->viewport()->rect().contains(inView), qPrintable(e->objectName()));
            QVERIFY2(e->width() >= e->minimumSizeHint().width(), qPrintable(e->objectName()));
        }
    }

    // The profit of a tier shows its whole amount, not its last digits.
    void profitShownWhole_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<QString>("shown");
        // The profit is the price less the purchase price of 4000: 5000 gives 1.000 and 1000004000
        // gives 1.000.000.000. The dots separate thousands.
        QTest::newRow("1366: a thousand") << tillscreens::Wide << qint64(5000) << "1.000";
        QTest::newRow("1024: a thousand") << tillscreens::Narrow << qint64(5000) << "1.000";
        QTest::newRow("1024: a billion") << tillscreens::Narrow << qint64(1000004000) << "1.000.000.000";
    }
    void profitShownWhole()
    {
        QFETCH(QString, screen);
        QFETCH(qint64, price);
        QFETCH(QString, shown);
        QScreen *target = tillscreens::screen(screen);
        if (!target)
            QSKIP("the till screens come with the offscreen platform");
        const std::unique_ptr<QWidget> host = tillscreens::hostOn(target);
        QVERIFY(host);
        auto d = filledAdd();
        // The flags are passed along because QWidget::setParent with a parent alone clears the
        // window flags and would turn the dialog into a plain child of the host. The dialog is
        // declared after the host and so destroyed before it, and the host has nothing left to
        // delete.
        d->setParent(host.get(), d->windowFlags());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        type(amount(d.get(), QStringLiteral("cHargaJual1")), QString::number(price));
        // Both fields show the same amount for tier 1, since the second one counts a single piece
        // there. The text itself is compared first, then whether the box is wide enough to show
        // it.
        for (const char *name : {"cLaba1", "EsLaba1"}) {
            TSadrimoCurrencyEdit *profit = amount(d.get(), QString::fromLatin1(name));
            QCOMPARE(profit->text(), shown);
            QVERIFY2(tillscreens::showsWhole(profit), name);
        }
    }

    // A failed check that names a field on a tab not in front brings that tab forward.
    void failedCheckShowsTheFieldsTab_data()
    {
        QTest::addColumn<QString>("inFront");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("tab");
        // Each row puts one tab in front and breaks a field on the other one. The last row needs
        // an amount that is marked as too large, the others use checks known from saveChecks.
        QTest::newRow("category behind the prices") << "tsHarga" << "category" << "Kategori belum diisi"
                                                    << "dblkcbbKategori" << "tsGrouping";
        QTest::newRow("range behind the grouping") << "tsGrouping" << "range2" << "Range Harga 2 \rbelum diisi"
                                                   << "cMax2" << "tsHarga";
        QTest::newRow("amount too large behind the grouping") << "tsGrouping" << "voucher" << "Nilai terlalu besar"
                                                              << "Voucher3" << "tsHarga";
    }
    void failedCheckShowsTheFieldsTab()
    {
        QFETCH(QString, inFront);
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, field);
        QFETCH(QString, tab);
        auto d = filledAdd();
        if (change == QLatin1String("category"))
            choose(d.get(), QStringLiteral("dblkcbbKategori"), -1);
        else if (change == QLatin1String("range2"))
            setAmount(d.get(), QStringLiteral("cMax2"), 0);
        else
            amount(d.get(), QStringLiteral("Voucher3"))->showTooLarge();
        // The window must be active here, because the check at the end asks QApplication for the
        // focus widget, unlike saveChecks, which works on a hidden dialog.
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        auto *tabs = child<QTabWidget>(d.get(), QStringLiteral("PageControl2"));
        tabs->setCurrentWidget(child<QWidget>(d.get(), inFront));
        // The focus starts in the code box, outside the field under test, so it is the failed
        // check that has to move it.
        text(d.get(), QStringLiteral("edtKode"))->setFocus();
        env->messages.clear();
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.shown.size(), 1);
        // Only the beginning is compared: the message for an amount too large goes on with the
        // name of the field and the largest value.
        QVERIFY2(env->messages.shown[0].text.startsWith(message), qPrintable(env->messages.shown[0].text));
        QCOMPARE(tabs->currentWidget()->objectName(), tab);
        QWidget *named = child<QWidget>(d.get(), field);
        QVERIFY(named->isVisible());
        QCOMPARE(QApplication::focusWidget(), named);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barang")), 0);
    }

    // --- Amounts too large to store ---------------------------------------------------------

    void amountTooLargeIsRefused_data()
    {
        // The largest amount is what a signed 64-bit count of ten-thousandths can hold:
        // 9223372036854775807 / 10000 gives 922337203685477. Typing stops before the digit that
        // would pass the limit: fourteen nines are accepted, a fifteenth would make
        // 999999999999999, which is above it.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");   // what the field takes of it
        QTest::addColumn<QString>("message");
        QTest::newRow("purchase price of sixteen digits")
            << "cHargaBeli" << "9999999999999999" << "99999999999999"
            << "Nilai terlalu besar: Harga Beli Terakhir\r(paling besar 922.337.203.685.477)";
        QTest::newRow("average cost of fifteen nines")
            << "cHargaPokok" << "999999999999999" << "99999999999999"
            << "Nilai terlalu besar: Harga Beli Rata-Rata\r(paling besar 922.337.203.685.477)";
        QTest::newRow("tier price") << "cHargaJual2" << "123456789012345678" << "123456789012345"
                                    << "Nilai terlalu besar: Harga Jual 2 - Harga Jual Satuan\r(paling besar "
                                       "922.337.203.685.477)";
        // Quantities end at 999999999. The first nine digits of the typed number make 100000000,
        // and the tenth would pass the limit.
        QTest::newRow("quantity beyond its whole-number column")
            << "cMax1" << "1000000000" << "100000000"
            << "Nilai terlalu besar: Harga Jual 1 - Maks Qty\r(paling besar 999.999.999)";
        QTest::newRow("minimum stock") << "cStokMin" << "5000000000" << "500000000"
                                       << "Nilai terlalu besar: Stok Minimal\r(paling besar 999.999.999)";
        // A price that a typed mark-up carries beyond the range.
        QTest::newRow("mark-up on the largest purchase price")
            << "P1" << "50" << "50"
            << "Nilai terlalu besar: Harga Jual 1 - Harga Jual Satuan\r(paling besar 922.337.203.685.477)";
    }
    void amountTooLargeIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        // One stored item is the state to compare with: after each refused save there must still
        // be one item and one price row. Both openings run in the same database, so something
        // stored by the first would also show in the second.
        const int id = addItem(QStringLiteral("SBN01"), QStringLiteral("Sabun Mandi"), {{5000, 10}}, category);
        for (const QString &opening : {QStringLiteral("add"), QStringLiteral("edit")}) {
            std::unique_ptr<TfrmTambahMasterBarang3> d;
            if (opening == QLatin1String("add")) {
                d = filledAdd();
            } else {
                d = std::make_unique<TfrmTambahMasterBarang3>();
                QVERIFY(d->OpenForEdit(id));
            }
            // In this case no single entry is too large. 900000000000000 is within the limit, but
            // 50% on top of it makes 1350000000000000, which is not, and the price of tier 1 is
            // the field that gets refused.
            if (field == QLatin1String("P1"))
                type(amount(d.get(), QStringLiteral("cHargaBeli")), QStringLiteral("900000000000000"));
            TSadrimoCurrencyEdit *edit = amount(d.get(), field);
            type(edit, typed);
            if (field != QLatin1String("P1")) {
                // Typing stops at the last digit the field holds: never another number.
                QVERIFY(!edit->isTooLarge());
                QCOMPARE(edit->text(), kept);
                // A figure beyond it reaching the field otherwise (stored, computed) is refused.
                edit->showTooLarge();
            }
            env->messages.clear();
            click(d.get(), QStringLiteral("btnSimpan"));
            QCOMPARE(env->messages.texts(), QStringList{message});
            QCOMPARE(env->messages.shown[0].caption, QStringLiteral("Pesan"));
            QCOMPARE(env->messages.shown[0].icon, MsgIcon::Error);
            QVERIFY(d->focusWidget());
            // The focus goes to the field that holds the amount too large. For the mark-up that is
            // the price worked out from it, not the percent the user typed.
            QVERIFY(amount(d.get(), field == QLatin1String("P1") ? QStringLiteral("cHargaJual1") : field)
                    == d->focusWidget());
            QCOMPARE(d->savedCount(), 0);
            QCOMPARE(d->result(), 0);
            // Nothing stored: no new item, the stored one as it was.
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barang")), 1);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_hjual")), 1);
            const std::optional<Item> item = ItemRecord().item(id);
            QCOMPARE(item->hpokok, rp(4000));
            QCOMPARE(item->hjual, rp(5000));
            QCOMPARE(item->stokmin, 0);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barangcetak")), 0);
        }
    }

    // A mark-up or a promotion discount is a percent: typing stops where the percent's range
    // does, and the save stores the percent shown, on either backend.
    void percentsHeldToTheirRange_data()
    {
        // The last column is a complete query for the stored percent, as the two fields are kept
        // in different tables.
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        for (const bool mariadb : {false, true}) {
            const char *backend = mariadb ? "mariadb" : "sqlite";
            QTest::addRow("%s: promotion discount", backend) << mariadb << "cdiskon" << "SELECT diskonpromo FROM G5_barang";
            QTest::addRow("%s: mark-up of tier 1", backend)
                << mariadb << "P1" << "SELECT markup FROM G5_hjual WHERE nourut = 1 AND isi_satuan = 1";
        }
    }
    void percentsHeldToTheirRange()
    {
        QFETCH(bool, mariadb);
        QFETCH(QString, field);
        QFETCH(QString, column);
        if (mariadb)
            REQUIRE_MARIADB();
        // init() has already made an environment; it is dropped before the one for the wanted
        // backend is built. That one is another database, so the category and the supplier are
        // stored again and their keys replaced, or the entry would refer to records of the old
        // one.
        env.reset();
        env = BackendFixture::session(mariadb);
        category = addCategory(QStringLiteral("Sabun"), QStringLiteral("K1"));
        supplier = addSupplier(QStringLiteral("PT Wangi"));
        auto d = filledAdd();
        TSadrimoCurrencyEdit *percent = amount(d.get(), field);
        // Eleven nines are typed and six are kept, so the percent stops at 999999. On the purchase
        // price of 4000 such a mark-up gives a price of about 40 million, far below the limit for
        // amounts, and the save is not refused for the price.
        type(percent, QStringLiteral("99999999999"));
        QVERIFY(!percent->isTooLarge());
        QCOMPARE(percent->text(), QStringLiteral("999999"));
        QCOMPARE(percent->percent(), Percent::fromUnits(999'999 * Percent::Scale));
        env->messages.clear();
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.texts(), QStringList());
        QCOMPARE(d->savedCount(), 1);
        // Read back from the table to see that the column took the percent; the comparison allows
        // for a stored value below the shown one, but none above the range.
        const double stored = value(column).toDouble();
        QVERIFY2(stored <= Percent::max().toDouble(), qPrintable(QString::number(stored, 'f', 4)));
    }

    // Typed again within the range, the amount is taken and the save goes through.
    void amountMendedAfterTooLarge()
    {
        auto d = filledAdd();
        TSadrimoCurrencyEdit *purchase = amount(d.get(), QStringLiteral("cHargaBeli"));
        // Puts the field in the refused state directly, as typing cannot get it there. The first
        // save below must then be refused with one message.
        purchase->showTooLarge();
        env->messages.clear();
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.shown.size(), 1);
        // Typing a figure within the range lifts the mark; no new dialog is needed.
        type(purchase, QStringLiteral("4000"));
        QVERIFY(!purchase->isTooLarge());
        // Typing the purchase price has set Maks 1 back to 1000, which is above the 50 of tier 2.
        // Without this line the save would be refused for the range, and not for the amount this
        // test is about.
        setAmount(d.get(), QStringLiteral("cMax1"), 10);
        env->messages.clear();
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.texts(), QStringList());
        QCOMPARE(ItemRecord().item(d->RecordId.toInt())->hpokok, rp(4000));
    }

    void codeCheck()
    {
        addItem(QStringLiteral("SBN01"), QStringLiteral("Sabun Mandi"), {{5000, 10}}, category);
        TfrmTambahMasterBarang3 d;
        d.OpenForAdd();
        QVERIFY(!child<QWidget>(&d, QStringLiteral("grpCekKode"))->isHidden());
        auto *edit = child<QPushButton>(&d, QStringLiteral("btnEditKode"));
        QVERIFY(!edit->isEnabled());
        // Switches on the check of the code at the Return key. The two spies below have to be in
        // place before the first key is sent.
        child<QCheckBox>(&d, QStringLiteral("chkCekKode"))->setChecked(true);
        QSignalSpy found(&d, &TfrmTambahMasterBarang3::codeFound);
        QSignalSpy editRequested(&d, &TfrmTambahMasterBarang3::editExistingRequested);
        auto *code = text(&d, QStringLiteral("edtKode"));
        code->setText(QStringLiteral("sbn01"));
        env->messages.clear();
        // The code is found in another letter case, as in the save check. Besides the message the
        // dialog tells its opener through codeFound and offers the edit button.
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(lastText(env->messages), QStringLiteral("Kode Barang sudah ada"));
        QCOMPARE(found.size(), 1);
        QVERIFY(edit->isEnabled());
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(editRequested.size(), 1);
        // One click uses up the offer: the button goes off again until another stored code is
        // found.
        QVERIFY(!edit->isEnabled());
        code->setText(QStringLiteral("BARU"));
        env->messages.clear();
        // A code that is not stored gives no message and leaves the button off, so the user can go
        // on with a new item.
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(env->messages.shown.size(), 0);
        QVERIFY(!edit->isEnabled());
    }
};

// Used in place of QTEST_MAIN because fitsTheTillScreens and profitShownWhole look for the wide
// and the narrow till screen, and skip their rows where these are not found.
QTEST_MAIN_TILL_SCREENS(TestItemDialog)
#include "tst_itemdialog.moc"
