// The till by keyboard, as a cashier works it all day: three scans, the paid field by its
// keys, the amount, Enter and Enter store the sale (its notice answered) and the next scan
// starts the next sale with nothing left waiting. A new shop that has not chosen a receipt
// printer is told so once and is not held up by print errors; leaving an empty till gives
// the keyboard back to the window below it.

#include "tests/pos/kasirwindow.h"
#include "tests/support/modalkeys.h"

#include "pos/core/receipt.h"
#include "pos/ui/frmhadiah.h"
#include "pos/ui/frmmember.h"
#include "pos/ui/registerpos.h"
#include "shell/core/displaytext.h"
#include "shell/core/saletexts.h"
#include "shell/ui/formwidgets.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/windowopeners.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using kasir::Column;
using kasir::Till;
using posfixtures::rp;

namespace {

const QString SavedText = QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya");

int sales() { return fixtures::count(QStringLiteral("SELECT count(*) FROM G8_jual_1")); }

QString noPrinterShown() { return displaytext::withLineBreaks(receipt::noPrinterText()); }

// A stocked shop; `printerChosen`: its receipt printer was chosen in the printer settings.
std::function<void(TestEnv &)> shop(bool printerChosen)
{
    return [printerChosen](TestEnv &env) {
        kasir::stocked(env);
        if (printerChosen)
            env.setSetting(QStringLiteral("Setting"), QStringLiteral("xl"), QStringLiteral("0"));
    };
}

} // namespace

class TestTillKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The receipt printer the program installs: a sale is printed from its stored rows.
    void initTestCase() { registerPosWindows(); }

    void saleByKeys_data()
    {
        QTest::addColumn<int>("paidKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("printerChosen");
        QTest::newRow("numeric pad plus, new shop") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << false;
        QTest::newRow("F4, new shop") << int(Qt::Key_F4) << int(Qt::NoModifier) << false;
        QTest::newRow("numeric pad plus, printer chosen") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << true;
    }
    void saleByKeys()
    {
        QFETCH(int, paidKey);
        QFETCH(int, modifiers);
        QFETCH(bool, printerChosen);
        Till t(3, shop(printerChosen));
        // Without a printer the till says so once, and does not print.
        QCOMPARE(t.w().chkCetak->isChecked(), printerChosen);
        QCOMPARE(t.w().lbl15->text(), printerChosen ? QString() : noPrinterShown());
        const QString first = t.w().edtNoFaktur->text();

        for (const QString &code : {QStringLiteral("BRG001"), QStringLiteral("BRG002"), QStringLiteral("BRG005")})
            t.scan(code);
        QCOMPARE(t.basket().filledLineCount(), 3);
        QCOMPARE(t.w().lbl15->text(), QStringLiteral("Teh Celup"));

        // Entering the paid field: the display shows the amount due instead of the last
        // line's price, the item's name goes, the field shows it is being typed in.
        t.key(Qt::Key(paidKey), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(t.focusName(), QStringLiteral("edtBayar"));
        QCOMPARE(t.w().lblDisplay->text(), saletexts::currency(rp(18000)));
        QCOMPARE(t.w().lbl15->text(), QString());
        QCOMPARE(t.w().lblJenisUang->text(), QStringLiteral("Bayar"));
        QCOMPARE(t.w().lblalatbayar->text(), QStringLiteral("UANG"));
        QCOMPARE(t.w().edtBayar->palette().color(QPalette::Base), formwidgets::enterColour());

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20000"));
        t.key(Qt::Key_Return);
        QCOMPARE(t.focusName(), QStringLiteral("btnSimpan"));
        QCOMPARE(t.w().edtKembalian->value(), rp(2000));
        t.key(Qt::Key_Return);

        // Stored, its notice (answered as the cashier's Enter would) the only box.
        QCOMPARE(sales(), 1);
        QCOMPARE(t.env.messages.texts(), QStringList{SavedText});
        QCOMPARE(t.env.printer.jobs.size(), printerChosen ? 1 : 0);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(fixtures::value(QStringLiteral("SELECT uangbayar FROM G8_jual_1")).toDouble(), 20000.0);

        // The next scan is the first line of the next sale.
        t.scan(QStringLiteral("BRG002"));
        QCOMPARE(t.basket().filledLineCount(), 1);
        QCOMPARE(t.line(0).IDBarang, t.items.sampo);
        QVERIFY(t.w().edtNoFaktur->text() != first);
        QCOMPARE(t.env.messages.texts().size(), 1);
        QCOMPARE(sales(), 1);
    }

    // What closes a sale with a real notice box, answered by the cashier's Enter in the box:
    // after it the keyboard is in the code cell of the new sale, so that the next scan is
    // its first line (and the next, its second).
    void keyboardInTheNewSaleAfterTheNotice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("stored");
        QTest::newRow("save") << QStringLiteral("save") << 1;
        QTest::newRow("void by F9") << QStringLiteral("void") << 0;
        QTest::newRow("cancel button") << QStringLiteral("cancel") << 0;
    }
    void keyboardInTheNewSaleAfterTheNotice()
    {
        QFETCH(QString, how);
        QFETCH(int, stored);
        Till t(3, shop(false));
        t.env.messages.useRealBoxes();
        ModalKeys keys;
        for (const QString &code : {QStringLiteral("BRG001"), QStringLiteral("BRG002"), QStringLiteral("BRG005")})
            t.scan(code);
        QCOMPARE(t.basket().filledLineCount(), 3);
        keys.press(Qt::Key_Return);
        if (how == QLatin1String("save")) {
            t.key(Qt::Key_Plus, Qt::KeypadModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20000"));
            t.key(Qt::Key_Return);
            t.key(Qt::Key_Return);
        } else if (how == QLatin1String("void")) {
            t.key(Qt::Key_F9);
        } else {
            t.w().btnBatal->click();
        }
        QCOMPARE(keys.pending(), 0);
        QCOMPARE(sales(), stored);
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY(t.w().isActiveWindow());

        QCOMPARE(t.focusName(), t.grid()->objectName());
        QCOMPARE(t.grid()->currentIndex().row(), 0);
        QCOMPARE(t.grid()->currentIndex().column(), int(Column::KdBarang));
        t.scan(QStringLiteral("BRG002"));
        t.scan(QStringLiteral("BRG001"));
        QCOMPARE(t.basket().filledLineCount(), 2);
        QCOMPARE(t.line(0).IDBarang, t.items.sampo);
    }

    // A sale stored from the payment dialog that reached a promotion: the gift notice opens
    // over the dialog (not behind it, where a click could not reach it), shown without asking
    // for the keyboard (that the window manager then leaves the keyboard where it was is for
    // the end-to-end run to see: this platform activates every window it shows); clicked, the
    // cashier's Enter closes it and gives the keyboard back to the dialog; the next such sale
    // shows one notice, not a second one stacked on an earlier one.
    void giftNoticeOverThePaymentDialog()
    {
        Till t(3, [](TestEnv &env) {
            kasir::stocked(env);
            env.dm().exec(QStringLiteral("INSERT INTO G6_kartubank (kdbank, bank) VALUES ('01', 'BCA DEBIT')"));
            posfixtures::addPromo(env.dm(), 1, QStringLiteral("Promo Umum"), 50000, QStringLiteral("Payung"));
            env.dm().exec(QStringLiteral("UPDATE G5_barang SET promo_idsup = 1"));
        });
        t.env.messages.useRealBoxes();
        for (int sale = 1; sale <= 2; ++sale) {
            t.scan(QStringLiteral("9*BRG002"));
            QCOMPARE(t.basket().filledLineCount(), 1);
            QCOMPARE(t.w().document().gifts().size(), 1);
            // What the cashier meets, in turn: the dialog (SIMPAN clicked), the saved notice
            // (Enter), the gift notice (Enter), the dialog again (F3 closes it).
            QStringList met;
            QPointer<TfrmHadiah> notice;
            QString noticeOwner;
            bool dialogHadTheKeyboardBack = false;
            bool withoutAsking = false;
            QTimer person;
            person.setInterval(5);
            QElapsedTimer waited;
            waited.start();
            connect(&person, &QTimer::timeout, this, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                auto *dialog = qobject_cast<TfrmMember *>(modal);
                // A notice that never takes the keyboard: the dialog is closed for the checks.
                if (waited.elapsed() > 20000) {
                    person.stop();
                    if (modal)
                        QTimer::singleShot(0, modal, &QWidget::close);
                    return;
                }
                if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isActiveWindow()) {
                    met << box->text();
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
                } else if (auto *shown = t.w().window()->findChild<TfrmHadiah *>(); shown && !notice) {
                    if (!shown->isVisible())
                        return;
                    withoutAsking = shown->testAttribute(Qt::WA_ShowWithoutActivating);
                    // The cashier clicks it.
                    if (!shown->isActiveWindow()) {
                        shown->activateWindow();
                        shown->setFocus();
                        return;
                    }
                    notice = shown;
                    noticeOwner = shown->parentWidget() ? shown->parentWidget()->objectName() : QString();
                    met << shown->windowTitle();
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown, Qt::Key_Return);
                } else if (dialog && dialog->isActiveWindow() && notice.isNull() && met.size() == 2) {
                    dialogHadTheKeyboardBack = QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog;
                    met << dialog->windowTitle();
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_F3);
                    person.stop();
                } else if (dialog && dialog->isActiveWindow() && met.isEmpty()) {
                    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("btnSimpan"));
                    // Clicked from the event loop: the save opens boxes of its own while this
                    // timer waits for it.
                    if (save->isEnabled())
                        QTimer::singleShot(0, save, &QPushButton::click);
                }
            });
            person.start();
            t.key(Qt::Key_F3);
            QTRY_VERIFY(!person.isActive());
            QCOMPARE(sales(), sale);
            QCOMPARE(met, (QStringList{displaytext::withLineBreaks(SavedText), QStringLiteral("Hadiah"),
                                       QStringLiteral("SISTEM PEMBAYARAN")}));
            QCOMPARE(noticeOwner, QStringLiteral("frmMember"));
            QVERIFY(withoutAsking);
            QVERIFY(dialogHadTheKeyboardBack);
            QTRY_VERIFY(notice.isNull());
            QVERIFY(t.w().findChildren<TfrmHadiah *>().isEmpty());
        }
    }

    // A printer chosen while the till is open (its printer settings are one of its menus):
    // the till prints from then on and stops saying it does not.
    void printerChosenWhileOpen()
    {
        Till t(3, shop(false));
        QVERIFY(!t.w().chkCetak->isChecked());
        t.env.setSetting(QStringLiteral("Setting"), QStringLiteral("xl"), QStringLiteral("1"));
        t.w().FormActivate();
        QVERIFY(t.w().chkCetak->isChecked());
        QCOMPARE(t.w().lbl15->text(), QString());
        QCOMPARE(t.w().rg1->value(), 1);
    }

    // Esc on an empty till: the question, the notice that there was no sale, and the keyboard
    // is back where it was in the window the till was opened from.
    void closingAnEmptyTillGivesTheKeyboardBack()
    {
        TestEnv env;
        QMainWindow main;
        auto *field = new QLineEdit(&main);
        field->setObjectName(QStringLiteral("edtMain"));
        main.setCentralWidget(field);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));

        env.messages.answer(QStringLiteral("Ya"));
        auto *till = new TfrmJual2(&main);
        QTimer press;
        press.setInterval(10);
        QObject::connect(&press, &QTimer::timeout, till, [till, &press] {
            if (!till->isActiveWindow())
                return;
            press.stop();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : till, Qt::Key_Escape);
        });
        press.start();
        openers::runModal(till);
        delete till;

        QCOMPARE(env.messages.texts(), (QStringList{QStringLiteral("Anda ingin keluar ?"), QStringLiteral("Belum ada transaksi")}));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&main));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
    }
};

QTEST_MAIN(TestTillKeys)
#include "tst_tillkeys.moc"
