// The number a till shows at "Data berhasil disimpan" is the number its sale was stored and
// printed under, on both engines, while another workstation, a process of its own, takes the
// number the till showed before: a number shown before the save is provisional.

#include "tests/pos/kasirwindow.h"
#include "tests/pos/salefixtures.h"
#include "tests/support/workers.h"

#include "pos/core/receipt.h"
#include "pos/core/salesave.h"
#include "pos/core/receiptnumber.h"
#include "shell/core/seams.h"
#include "shell/ui/documentwindow.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Must match the text handed to Messages character for character, with its bare \r between the two
// sentences.
const QString SavedText = QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya");

// The other workstation: one sale of a soap, reporting its stored number.
const workers::Worker otherTill(QStringLiteral("otherTill"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    w.ready();
    salefixtures::Sale sale(dm);
    sale.add(QStringLiteral("BRG001")).pay(5000);
    const salesave::Result r = salesave::saveSale(dm, salefixtures::cashier(), *sale.doc);
    // A refused save is reported as text and the worker still returns 0, so it surfaces when the
    // reports are compared with the till's number, with the reason in the failure output.
    w.report(r.ok() ? r.nojual : QStringLiteral("failed ") + r.save.message);
    return 0;
});

// The till's messages, each with what the till's number box read when it came.
class NumberAtMessages final : public Messages {
public:
    // Both are kept as references, so the wrapped messages and the number box must outlive this
    // object.
    NumberAtMessages(Messages &answers, const QLineEdit &box) : m_answers(answers), m_box(box) {}
    void show(const QString &text, const QString &caption, MsgIcon icon, const QColor &background) override
    {
        // The box is read before the message is passed on, so the entry holds the number visible
        // when the notice arrived, not one set after it was answered.
        shown << text + QStringLiteral(" | ") + m_box.text();
        m_answers.show(text, caption, icon, background);
    }
    int ask(const QString &text, const QString &caption, MsgIcon icon, const QStringList &buttons,
            const QColor &background) override
    {
        // Questions are passed on unrecorded; shown holds notices alone.
        return m_answers.ask(text, caption, icon, buttons, background);
    }
    QStringList shown;

private:
    Messages &m_answers;
    const QLineEdit &m_box;
};

} // namespace

// Forces a number collision: the till notes its provisional number, a worker process stores a sale
// under it, and then the till saves its own sale. The number in the box at the notice, the one in
// the database and the one on the receipt must then agree and differ from the provisional one.
class TestTillNumber : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The printer is static and the test's lambda captures locals by reference, so it is dropped
    // after each row, also when a check has failed and returned early.
    void cleanup() { TfrmJual2::setReceiptPrinter({}); }

    void numberAtTheSuccessIsTheStoredOne_data() { BackendFixture::addBackendColumn(); }
    void numberAtTheSuccessIsTheStoredOne()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        TestEnv &env = fixture->env();
        TDMInventory &dm = env.dm();
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("Style"), QStringLiteral("3"));
        posfixtures::addItems();
        kasir::stocked(env);
        QStringList printed;
        // Builds the receipt from the rows stored under the number the save returned, so the text
        // shows what was stored, not what the window held. The fixed time keeps the clock out of
        // it.
        TfrmJual2::setReceiptPrinter([&](const salesave::Result &sale) {
            const std::optional<receipt::Data> d = receipt::load(dm, sale.nojual, {QTime(10, 0), QStringLiteral("KASIR1"), {}});
            printed << (d ? QString::fromLatin1(receipt::buildText(*d, 0, {})) : QStringLiteral("no receipt"));
            return receipt::PrintResult{};
        });

        TfrmJual2 till;
        till.show();
        QVERIFY(QTest::qWaitForWindowExposed(&till));
        till.activateWindow();
        // The cell editor is found through the application's focus widget, which needs an active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(&till));
        const QString shown = till.edtNoFaktur->text();
        till.grid()->setFocus();
        till.grid()->goTo(0, kasir::Column::KdBarang, true);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY2(editor, "no cell editor");
        // Quantity 2 before the code: two at 8.000 give the 16.000 checked below.
        QTest::keyClicks(editor, QStringLiteral("2*BRG002"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(till.edtTotal->value(), posfixtures::rp(16000));

        // The other workstation stores the number this till shows.
        const QList<workers::Result> others = workers::run(QStringLiteral("otherTill"), 1, env);
        QVERIFY2(others.size() == 1 && others.first().ok(), qPrintable(workers::describe(others)));
        // Without this match there would be no collision, and the later checks would prove
        // nothing.
        QCOMPARE(others.first().reports, QStringList{shown});

        NumberAtMessages messages(env.messages, *till.edtNoFaktur);
        // The seam points at a local object, so it is put back right after the click; a check that
        // can return early must not come between the two calls.
        seams::setMessages(&messages);
        till.chkCetak->setChecked(true);
        till.edtBayar->setValue(posfixtures::rp(20000));
        QTest::mouseClick(till.btnSimpan, Qt::LeftButton);
        seams::setMessages(&env.messages);

        // Leaves out the number the worker took and looks for the till's total of 16000. Had the
        // till's sale kept the provisional number, no row would match and stored would be empty.
        const QString stored =
            dm.scalar(QStringLiteral("SELECT nojual FROM G8_jual_1 WHERE nojual <> ? AND totaljual = 16000"), {shown}).toString();
        QVERIFY(!stored.isEmpty());
        // Comparing the whole list also proves that the save showed one notice and no other.
        QCOMPARE(messages.shown, QStringList{SavedText + QStringLiteral(" | ") + stored});
        QCOMPARE(printed.size(), 1);
        QVERIFY2(printed.first().contains(stored), qPrintable(printed.first()));
        // The next sale shows the next number.
        QCOMPARE(till.edtNoFaktur->text(), receiptnumber::provisional(dm, dm.AwalanNota));
        // Guards the comparison above, which would also hold if the box and the provisional number
        // both still stood at the number just stored.
        QVERIFY(till.edtNoFaktur->text() != stored);
    }
};

WORKERS_TEST_MAIN(TestTillNumber)
#include "tst_tillnumber.moc"
