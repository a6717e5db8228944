// Text boxes that edit a column of the catalogue take as many characters as that column
// holds, whatever window they stand in: a box that takes more gives a save its length
// check must refuse, one that takes fewer keeps a user from what the column holds.

#include "app/registerall.h"
#include "schema/schema.h"
#include "shell/core/windowregistry.h"
#include "tests/support/testenv.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

class TestBoxLengths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerAllWindows(); }

    void boxesTakeTheirColumns_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        const char *rows[][4] = {
            {"TfrmTambahMasterSubGL", "edNama", "glsub", "namasub"},
            {"TfrmTambahMasterPerkiraanGL", "edNama", "glakun", "namaakun"},
            {"TfrmTambahMasterJV", "edtKeterangan", "jv", "keterangan"},
            {"TfrmUang", "edt2", "G9_kasbon", "keterangan"},
        };
        for (const auto &r : rows)
            QTest::addRow("%s %s", r[0], r[1]) << r[0] << r[1] << r[2] << r[3];
    }
    void boxesTakeTheirColumns()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, table);
        QFETCH(QString, column);
        TestEnv env;
        const std::unique_ptr<QWidget> w(windows::create(window, nullptr));
        QVERIFY(w);
        const auto *edit = w->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        QVERIFY(schema::textLength(table, column) > 0);
        QCOMPARE(edit->maxLength(), schema::textLength(table, column));
    }
};

QTEST_MAIN(TestBoxLengths)
#include "tst_boxlengths.moc"
