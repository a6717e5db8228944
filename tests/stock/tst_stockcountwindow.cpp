// The stock count window offscreen: codes typed into the grid, a second scan of a code, the
// refused negative count, the save with its messages and stored rows, and its opening from
// the item dialog.

#include "stock/ui/frmtmbbrgklrproduksi.h"
#include "stock/ui/registerstock.h"

#include "masters/ui/frmtambahmasterbarang3.h"
#include "shell/ui/windowopeners.h"

#include "shell/core/dminventory.h"
#include "shell/core/seams.h"
#include "shell/core/session.h"
#include "stock/core/stockcount.h"
#include "shell/core/helpers.h"
#include "tests/support/testenv.h"

#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QRegularExpression>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <memory>

using Col = TfrmTmbBrgKlrProduksi::Column;

namespace {

// Message boxes as the screen shows them: modal, with their own event loop, holding the
// focus until they are answered (here at once).
class ModalMessages final : public Messages {
public:
    // The text is recorded first; exec() then runs a nested event loop inside the caller's
    // handler, so the window is held up in the middle of its reaction and loses the focus to the
    // box until the box is accepted.
    void show(const QString &text, const QString &, MsgIcon, const QColor &) override
    {
        texts << text;
        QDialog box;
        box.setObjectName(QStringLiteral("modalBox"));
        auto *ok = new QPushButton(QStringLiteral("OK"), &box);
        QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
        // The click has to be scheduled before exec(), because exec() returns only once the box is
        // closed. The button is the timer's context object, so the call is dropped if the button
        // is destroyed first.
        QTimer::singleShot(50, ok, [ok] { ok->click(); });
        box.exec();
    }
    // Questions open no box: the text is recorded and 0 returned at once, so the nested event loop
    // is exercised by show() alone.
    int ask(const QString &text, const QString &, MsgIcon, const QStringList &, const QColor &) override
    {
        texts << text;
        return 0;
    }
    QStringList texts;
};

} // namespace

// Qt Test calls init() before and cleanup() after each test function and each data row, so every
// case starts with a fresh database, fresh messages and a new window, and no case depends on the
// rows another one saved.
class TestStockCountWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Declared after env, so that it is also destroyed before it: the window works on the data
    // module that env owns.
    std::unique_ptr<TfrmTmbBrgKlrProduksi> w;

    // Gives the first column of the first row, or an invalid QVariant when the query finds none.
    // An invalid value converts to 0, so a check against 0 should go through COUNT(*), while a
    // check against another number also proves that the row exists.
    QVariant value(const QString &sql)
    {
        QSqlQuery q = env->dm().exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    // Sets the cell's item directly, without opening an editor. The item's change signal is sent
    // during setText(), and the cases read the neighbouring cells on the very next line, so the
    // window must react within this call. The row and column need an existing item.
    void type(int row, int column, const QString &text) { w->grid->item(row, column)->setText(text); }
    QString cell(int row, int column) const { return cell(w.get(), row, column); }
    // Takes the window as a parameter because the item dialog case reads the grid of a window it
    // did not create itself, not that of w.
    static QString cell(const TfrmTmbBrgKlrProduksi *window, int row, int column)
    {
        return window->grid->item(row, column)->text();
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        TDMInventory &dm = env->dm();
        // The warehouses of this shop replace the ones a new database starts with.
        dm.exec(QStringLiteral("DELETE FROM G6_gudang"));
        // Toko comes first and is the warehouse the window is expected to start on. The counts
        // below are therefore counts of warehouse 1.
        dm.exec(QStringLiteral("INSERT INTO G6_gudang (idgudang, namagudang) VALUES (1, 'Toko'), (2, 'Belakang')"));
        // The item totals agree with the stock rows that follow: A001 has 10 in warehouse 1, and
        // A002 has 3, all of it in warehouse 2. A002 thus has no stock row in the warehouse being
        // counted.
        dm.exec(QStringLiteral("INSERT INTO G5_barang (idbarang, kode, namabarang, jenis, satuan, kemasan_qty_total) "
                               "VALUES (10, 'A001', 'Gula', 'Barang', 'Kg', 10), (11, 'A002', 'Kopi', 'Barang', 'Pcs', 3)"));
        dm.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, kemasan_qty_total) "
                               "VALUES (1, 10, 10, 10), (2, 11, 3, 3)"));
        // Built last, since the warehouse box already holds its names before the window is shown;
        // the rows must be stored by then.
        w = std::make_unique<TfrmTmbBrgKlrProduksi>();
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }

    void startsOnTheFirstWarehouseWithBlankRows()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Penyesuian Stok"));
        QCOMPARE(w->cbGudang->currentText(), QStringLiteral("Toko"));
        // The box is locked on a new window. The next case finds it enabled after a successful
        // save.
        QVERIFY(!w->cbGudang->isEnabled());
        QCOMPARE(w->edtNamaRak->text(), QStringLiteral("Display"));
        QCOMPARE(w->edtNamaRak->maxLength(), 15);
        QCOMPARE(w->grid->rowCount(), TfrmTmbBrgKlrProduksi::BlankRows);
        // The expected day comes from the environment's clock, not from the system's, so the
        // result does not depend on when the case runs.
        QCOMPARE(w->dtpTanggal->date(), env->clock.today());
    }

    void typedCodeFillsTheRowAndSaveStoresTheCount()
    {
        type(0, Col::ColKode, QStringLiteral("A001"));
        QCOMPARE(cell(0, Col::ColNama), QStringLiteral("Gula"));
        QCOMPARE(cell(0, Col::ColStok), QStringLiteral("10"));
        QCOMPARE(cell(0, Col::ColSatuan), QStringLiteral("Kg"));
        // A first scan fills in name, stock and unit but leaves the count blank. A blank count is
        // different from a count of 0, which is a valid entry.
        QCOMPARE(cell(0, Col::ColCount), QString());
        type(0, Col::ColCount, QStringLiteral("8"));
        // A day picked by hand, so that the stored date below shows the picker's value was used
        // and not the default of today.
        w->dtpTanggal->setDate(QDate(2024, 3, 1));
        QTest::mouseClick(w->btnSimpan, Qt::LeftButton);
        QCOMPARE(env->messages.texts(), QStringList{QStringLiteral("Data berhasil disimpan")});
        // The difference is counted minus stock: 8 - 10 = -2. The stock row itself is then set to
        // the counted 8.
        QCOMPARE(value(QStringLiteral("SELECT selisih FROM G6_stockopdtl")).toDouble(), -2.0);
        QCOMPARE(value(QStringLiteral("SELECT tanggal FROM G6_stockop")).toDate(), QDate(2024, 3, 1));
        QCOMPARE(value(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idbarang = 10")).toDouble(), 8.0);
        // The card's document number is "SO" followed by the id of the saved count. The id is read
        // back from the table, so the case does not assume which id the database gave.
        QCOMPARE(value(QStringLiteral("SELECT nobukti FROM G14_katustok")).toString(),
                 QStringLiteral("SO") + value(QStringLiteral("SELECT id FROM G6_stockop")).toString());
        // The grid is ready for the next rack.
        QCOMPARE(cell(0, Col::ColKode), QString());
        QVERIFY(w->cbGudang->isEnabled());
    }

    void secondScanAddsOnePieceAndUnknownCodeIsDropped()
    {
        type(0, Col::ColKode, QStringLiteral("A001"));
        type(0, Col::ColCount, QStringLiteral("4"));
        // A001 already stands in row 0 with a count of 4, so the scan in row 1 raises that count
        // to 5 and empties row 1 again. One item keeps one line.
        type(1, Col::ColKode, QStringLiteral("A001"));
        QCOMPARE(cell(0, Col::ColCount), QStringLiteral("5"));
        QCOMPARE(cell(1, Col::ColKode), QString());
        type(1, Col::ColKode, QStringLiteral("TIDAKADA"));
        QCOMPARE(cell(1, Col::ColNama), QString());
        // Kopi never moved in this warehouse (no stock row yet): it can be counted all the same.
        type(1, Col::ColKode, QStringLiteral("A002"));
        QCOMPARE(cell(1, Col::ColKode), QStringLiteral("A002"));
        QCOMPARE(cell(1, Col::ColNama), QStringLiteral("Kopi"));
        // Neither the repeated scan nor the unknown code raises a message; someone scanning item
        // after item is not stopped by a box.
        QVERIFY(env->messages.shown.isEmpty());
    }

    void negativeCountIsRefusedUntilAValidOne()
    {
        type(0, Col::ColKode, QStringLiteral("A001"));
        type(0, Col::ColCount, QStringLiteral("-1"));
        // Waits with QTRY because the message may come from the event loop after setText() has
        // returned.
        QTRY_COMPARE(env->messages.texts(), QStringList{QStringLiteral("Jml Fisik tidak boleh lebih kecil dari Nol !!!")});
        QCOMPARE(cell(0, Col::ColCount), QString());
        // isHidden() tells whether the panel itself was hidden. isVisible() would be false in
        // either state here, because the window is not shown in this case.
        QVERIFY(!w->pnlMerah->isHidden());
        QVERIFY(!w->btnSimpan->isEnabled());
        // Zero is the lowest count accepted. Entering it takes back the whole refusal: the panel
        // is hidden and saving is possible again.
        type(0, Col::ColCount, QStringLiteral("0"));
        QVERIFY(w->pnlMerah->isHidden());
        QVERIFY(w->btnSimpan->isEnabled());
    }

    // "Batal" starts a new count: the refusal of the last one goes with it.
    void cancelClearsTheNegativeRefusal()
    {
        type(0, Col::ColKode, QStringLiteral("A001"));
        type(0, Col::ColCount, QStringLiteral("-1"));
        QTRY_VERIFY(!w->pnlMerah->isHidden());
        QVERIFY(!w->btnSimpan->isEnabled());
        QTest::mouseClick(w->btnBatal, Qt::LeftButton);
        QVERIFY(w->pnlMerah->isHidden());
        QVERIFY(w->btnSimpan->isEnabled());
        QCOMPARE(cell(0, Col::ColKode), QString());
    }

    // -1 typed into the count cell's own editor and Enter: the box that refuses it is a real
    // modal box with its own event loop, taking the focus from the editor, as on screen. The
    // grid closes its editor once, the window goes on and takes a valid count afterwards.
    void negativeCountTypedInTheEditorWithAModalBox()
    {
        ModalMessages modal;
        seams::setMessages(&modal);
        w->show();
        // An editor can receive the focus only in an active window, and the helper below finds the
        // editor through QApplication::focusWidget().
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Turns the item view's own warnings about closing an editor it no longer owns into
        // failures. Without this, an editor closed twice would leave just a line in the log.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("closeEditor|editor that does not belong")));
        type(0, Col::ColKode, QStringLiteral("A001"));
        // Opens the cell's editor, types into it and presses Enter. The grid gets the focus and
        // the current cell before the editor opens. A failing QVERIFY in here leaves the lambda,
        // not the whole test function.
        const auto typeInEditor = [&](const QString &text) {
            w->grid->setFocus();
            w->grid->setCurrentCell(0, Col::ColCount);
            w->grid->editItem(w->grid->item(0, Col::ColCount));
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(editor);
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            // On Enter the item delegate commits and closes the editor through a queued call, so
            // the text reaches the cell only when events are processed.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        typeInEditor(QStringLiteral("-1"));
        QTRY_COMPARE(modal.texts, QStringList{QStringLiteral("Jml Fisik tidak boleh lebih kecil dari Nol !!!")});
        QCoreApplication::processEvents();
        QCOMPARE(cell(0, Col::ColCount), QString());
        QVERIFY(!w->pnlMerah->isHidden());
        QVERIFY(w->isVisible());
        // The Enter walked on to the next line's code once the editor was done.
        QCOMPARE(w->grid->currentRow(), 1);
        QCOMPARE(w->grid->currentColumn(), int(Col::ColKode));
        // The modal box took the activation away, so the window has to be active again before a
        // second editor can be found by its focus.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        typeInEditor(QStringLiteral("4"));
        QCOMPARE(cell(0, Col::ColCount), QStringLiteral("4"));
        QVERIFY(w->pnlMerah->isHidden());
        // Still the one message of the refused -1: the valid 4 raised none.
        QCOMPARE(modal.texts.size(), 1);
        seams::setMessages(&env->messages);
    }

    // A count that is no finite number, or more than any stock holds, never reaches the stock:
    // typed it is no count and the window says why, and the save refuses one handed to it.
    void countThatIsNoNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("inf") << QStringLiteral("inf") << notANumberRefusal(QStringLiteral("inf"));
        QTest::newRow("nan") << QStringLiteral("nan") << notANumberRefusal(QStringLiteral("nan"));
        // Negative infinity is reported as no number and not as a negative count, so the red panel
        // stays hidden for this row too.
        QTest::newRow("-inf") << QStringLiteral("-inf") << notANumberRefusal(QStringLiteral("-inf"));
        QTest::newRow("1e400") << QStringLiteral("1e400") << notANumberRefusal(QStringLiteral("1e400"));
        // 1e308 fits in a double. Typed, it is refused as no number, but the save, which is handed
        // the double itself, sees a finite value and answers with the range refusal.
        QTest::newRow("1e308") << QStringLiteral("1e308") << notANumberRefusal(QStringLiteral("1e308"));
        QTest::newRow("17 nines") << QStringLiteral("99999999999999999") << quantityRangeRefusal();
    }
    void countThatIsNoNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        type(0, Col::ColKode, QStringLiteral("A001"));
        type(0, Col::ColCount, typed);
        QCOMPARE(cell(0, Col::ColCount), QString());
        QTRY_COMPARE(env->messages.texts(), QStringList{message});
        QVERIFY(w->pnlMerah->isHidden());
        // The refused text left the cell blank, so saving now must store no line and leave both
        // the warehouse stock and the item total at 10.
        QTest::mouseClick(w->btnSimpan, Qt::LeftButton);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM G6_stockopdtl")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idbarang = 10")).toDouble(), 10.0);
        QCOMPARE(value(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = 10")).toDouble(), 10.0);

        // Bypasses the grid's check: the line is read from the window and the bad value put
        // straight into it, so the save has to refuse it by itself. The line is still there
        // because the click above did not empty the grid.
        stock::StockCount count = w->currentCount();
        count.lines[0].counted = typed.toDouble();
        const SaveResult r = stock::saveStockCount(env->dm(), Session(), count);
        QVERIFY(r.refused());
        // "inf", "-inf", "nan" and the overflowing 1e400 all convert to a value that is not
        // finite, and the message names the item. 1e308 and the 17 nines are finite and get the
        // range message.
        QCOMPARE(r.message, std::isfinite(typed.toDouble()) ? quantityRangeRefusal()
                                                            : QStringLiteral("Jml Opname A001 bukan angka yang benar"));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM G6_stockopdtl")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = 10")).toDouble(), 10.0);
    }

    void refusedSavesWriteNothing_data()
    {
        QTest::addColumn<QString>("rack");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // A single space counts as an empty rack name.
        QTest::newRow("rak kosong") << QStringLiteral(" ") << 0 << QStringLiteral("Nama Rak/No Rak belum diisi")
                                    << QStringLiteral("edtNamaRak");
        // The code goes into row 1 and row 0 stays empty. That is refused as an empty count
        // although a later row is filled.
        QTest::newRow("baris pertama kosong") << QStringLiteral("Display") << 1 << QStringLiteral("Data Masih kosong")
                                              << QStringLiteral("grid");
    }
    void refusedSavesWriteNothing()
    {
        QFETCH(QString, rack);
        QFETCH(int, row);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        w->show();
        // The focus is part of what is checked: after a refusal it must be on the field to
        // correct, and that needs a window on screen.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->edtNamaRak->setText(rack);
        type(row, Col::ColKode, QStringLiteral("A001"));
        type(row, Col::ColCount, QStringLiteral("3"));
        QTest::mouseClick(w->btnSimpan, Qt::LeftButton);
        QCOMPARE(env->messages.texts(), QStringList{message});
        QCOMPARE(env->messages.shown.first().caption, QStringLiteral("Pesan"));
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM G6_stockop")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idbarang = 10")).toDouble(), 10.0);
        // Closing asks a question, so its answer has to be set before close() is called.
        env->messages.answer(QStringLiteral("Ya"));
        w->close();
    }

    void closingAsksFirst()
    {
        w->show();
        // The answer is laid down beforehand, because close() asks and takes the answer within the
        // one call. "Tidak" must leave the window open, "Ya" lets it go.
        env->messages.answer(QStringLiteral("Tidak"));
        w->close();
        QVERIFY(w->isVisible());
        env->messages.answer(QStringLiteral("Ya"));
        w->close();
        QVERIFY(!w->isVisible());
        QCOMPARE(env->messages.shown.last().text, QStringLiteral("Anda ingin keluar ?"));
    }

    // The item dialog's "Stok Opname" opens a new count of its own modally, once the stock
    // windows are registered, and frees it when it closes.
    void itemDialogOpensANewCount()
    {
        // Built before the stock windows are registered, this dialog has its button disabled. The
        // dialog used further down is built after the registration.
        TfrmTambahMasterBarang3 before;
        QVERIFY(!before.btn7->isEnabled());
        registerStockWindows();
        QStringList shown;
        QPointer<QWidget> opened;
        // Stands in for the modal loop. The window is alive only during this call, so everything
        // to be checked about it is copied out here.
        openers::setModalRunner([&](QWidget *window) {
            shown << QString::fromLatin1(window->metaObject()->className());
            opened = window;
            if (auto *count = qobject_cast<TfrmTmbBrgKlrProduksi *>(window))
                shown << count->cbGudang->currentText() << cell(count, 0, Col::ColKode);
            return 0;
        });
        TfrmTambahMasterBarang3 item;
        item.OpenForAdd();
        QCOMPARE(item.btn7->text(), QStringLiteral("Stok Opname"));
        QVERIFY(item.btn7->isEnabled());
        item.btn7->click();
        // The runner holds references to locals of this function, so it is taken out before they
        // go.
        openers::setModalRunner({});
        QCOMPARE(shown, (QStringList{QStringLiteral("TfrmTmbBrgKlrProduksi"), QStringLiteral("Toko"), QString()}));
        // The QPointer turns null when its widget is deleted, which shows that the opener freed
        // the window after the runner returned.
        QVERIFY(opened.isNull());
    }
};

QTEST_MAIN(TestStockCountWindow)
#include "tst_stockcountwindow.moc"
