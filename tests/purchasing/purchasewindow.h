#pragma once
// The purchase window on a fresh local database holding the purchase test rows, shown and
// active, with the ways a user types into it.

#include "tests/purchasing/purchasefixtures.h"

#include "purchasing/ui/frmbeli1.h"
#include "shell/ui/sadrimoedit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace purchasewindow {

using Col = PurchaseBasket::Column;

struct Window {
    explicit Window(bool directPosting = true)
    {
        rows = purchasefixtures::addRows();
        purchasefixtures::setDirectPosting(directPosting);
        window = std::make_unique<TfrmBeli1>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    TfrmBeli1 &w() { return *window; }
    DocumentGrid *grid() { return window->grid(); }
    PurchaseBasket &basket() { return window->document().basket(); }

    void chooseSupplier(int id)
    {
        window->dblkcbbSupplier->setCurrentIndex(window->dblkcbbSupplier->findData(id));
    }
    void typeInvoice(const QString &text)
    {
        window->edtNoFaktur->setFocus();
        QTest::keyClicks(window->edtNoFaktur, text);
    }

    // The cell's editor opened, `text` typed over what it held, Enter.
    void type(int row, int column, const QString &text)
    {
        grid()->setFocus();
        grid()->goTo(row, column, true);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY2(editor, "no cell editor");
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }

    // Enter on whatever has the focus (a cell at rest or an open editor).
    void enter()
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, Qt::Key_Return);
        settle();
    }

    // A line as the user enters it: the code (or n*code) and Enter, Enter on the unit
    // offered, Enter on the quantity.
    void enterLine(const QString &code)
    {
        const int row = basket().ensureBlankLine();
        type(row, Col::Kode, code);
        QCOMPARE(grid()->currentIndex().column(), int(Col::Satuan));
        enter();
        QCOMPARE(grid()->currentIndex().column(), int(Col::Qty));
        enter();
    }

    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QString focusName() const
    {
        const QWidget *f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }

    TestEnv env;
    purchasefixtures::Rows rows;
    std::unique_ptr<TfrmBeli1> window;
};

} // namespace purchasewindow
