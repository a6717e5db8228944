// The sales-return window hands a serial unit to the serial-return window of purchasing as a
// unit coming back from a customer; the two live in different folders and meet only here.

#include "app/registerall.h"
#include "pos/ui/frmjual2.h"
#include "shell/ui/windowopeners.h"
#include "tests/support/testenv.h"

#include <QPushButton>
#include <QTest>

class TestSaleReturnSerial : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { openers::setModalRunner({}); }

    void serialButtonOpensCustomerReturn()
    {
        TestEnv env;
        registerAllWindows();
        TfrmJual2_retur window;
        QVERIFY(window.btn5->isEnabled());
        QString shownClass;
        QVariant kind;
        openers::setModalRunner([&](QWidget *w) {
            shownClass = QString::fromLatin1(w->metaObject()->className());
            kind = w->property("Transaksi");
            return 0;
        });
        QTest::mouseClick(window.btn5, Qt::LeftButton);
        QCOMPARE(shownClass, QStringLiteral("TfrmTambahMasterBarangRET"));
        QCOMPARE(kind.toInt(), 1);
    }
};

QTEST_MAIN(TestSaleReturnSerial)
#include "tst_salereturnserial.moc"
