#pragma once
// The purchase window on a fresh local database holding the purchase test rows, shown and
// active, with the ways a user types into it.

#include "tests/purchasing/purchasefixtures.h"
#include "tests/support/documentwindowdriver.h"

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

struct Window : DocumentWindowDriver<TfrmBeli1> {
    explicit Window(bool directPosting = true, PurchaseKind kind = PurchaseKind::Purchase)
    {
        rows = purchasefixtures::addRows();
        purchasefixtures::setDirectPosting(directPosting);
        if (kind == PurchaseKind::Purchase) {
            open();
            return;
        }
        window = std::make_unique<TfrmBeli1>(nullptr, kind);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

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

    // Enter on whatever has the focus (a cell at rest or an open editor).
    void enter() { key(Qt::Key_Return); }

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

    purchasefixtures::Rows rows;
};

} // namespace purchasewindow
