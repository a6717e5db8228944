// A new-record dialog of the master data opens with the focus in its first field: what the
// user types first is the record's code, never lost on a button.

#include "masters/ui/registermasters.h"
#include "shell/core/windowregistry.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <memory>

class TestDialogFocus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerMastersWindows(); }

    void newRecordStartsInTheFirstField_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("field");
        QTest::newRow("category") << "TfrmTambahMasterKategori" << "edtKode";
        QTest::newRow("supplier") << "TfrmTambahMasterSupplier" << "edtKode";
        QTest::newRow("customer") << "TfrmTambahMasterPelanggan" << "edtKode";
    }
    void newRecordStartsInTheFirstField()
    {
        QFETCH(QString, className);
        QFETCH(QString, field);
        TestEnv env;
        // Created by name, so the windows must already be registered, which initTestCase() does.
        // It has no parent, so the unique_ptr deletes it.
        const std::unique_ptr<QWidget> dialog(windows::create(className, nullptr));
        QVERIFY(dialog);
        // Set by property name because the test knows the dialog only as a QWidget, and before
        // show() so it opens as a new record.
        dialog->setProperty("Mode", QStringLiteral("Tambah"));
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        // QApplication::focusWidget() is null without an active window, so the test skips rather
        // than fails there.
        if (!QTest::qWaitForWindowActive(dialog.get()))
            QSKIP("the window system gives no active window");
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), field);
        // Types into whatever holds the focus, then reads the named field: the keys must have
        // landed there.
        QTest::keyClicks(focus, QStringLiteral("K01"));
        QCOMPARE(dialog->findChild<QLineEdit *>(field)->text(), QStringLiteral("K01"));
    }
};

QTEST_MAIN(TestDialogFocus)
#include "tst_dialogfocus.moc"
