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
        QTest::addColumn<QString>("column");   // table.column
        const char *rows[][3] = {
            {"TfrmTambahMasterSubGL", "edNama", "glsub.namasub"},
            {"TfrmTambahMasterPerkiraanGL", "edNama", "glakun.namaakun"},
            {"TfrmTambahMasterJV", "edtKeterangan", "jv.keterangan"},
            {"TfrmUang", "edt2", "G9_kasbon.keterangan"},
            {"TfrmTambahJVADM", "edtKeterangan", "jv.keterangan"},
            {"TfrmTambahPinjaman", "edtNoPolisi", "G12_jaminan.nopolisi"},
            {"TfrmTambahPinjaman", "edtAlamatLokasi", "G12_jaminan.alamatlokasi"},
        };
        for (const auto &r : rows)
            QTest::addRow("%s %s", r[0], r[1]) << r[0] << r[1] << r[2];
    }
    void boxesTakeTheirColumns()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, column);
        TestEnv env;
        const std::unique_ptr<QWidget> w(windows::create(window, nullptr));
        QVERIFY(w);
        const auto *edit = w->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        const int length = schema::textLength(column.section(QLatin1Char('.'), 0, 0), column.section(QLatin1Char('.'), 1));
        QVERIFY(length > 0);
        QCOMPARE(edit->maxLength(), length);
    }
};

QTEST_MAIN(TestBoxLengths)
#include "tst_boxlengths.moc"
