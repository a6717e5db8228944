/*
 * Checks the dialog that adds and edits payment banks in G6_kartubank: what it refuses, what it
 * stores, whether it stays open and when it asks for the banks to be listed again. Each data row
 * runs in a fresh environment that holds two banks, BCA and BNI, and saves with F2. Codes are
 * compared exactly here, so another case or a trailing blank makes a different code.
 */
#include "masters/ui/frmtambahmasterdivisi2.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/support/testenv.h"

#include <QLabel>
#include <QTest>

class TestCardBanks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveChecks_data()
    {
        QTest::addColumn<int>("editId");     // 0: a new row
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("message");  // empty: saved

        QTest::newRow("code in another case is another code") << 0 << "bca" << "BCA kecil" << "";
        QTest::newRow("code taken exactly") << 0 << "BCA" << "Lain" << "Kode bank sudah ada";
        QTest::newRow("code with a trailing blank is another code") << 0 << "BCA " << "Lain" << "";
        QTest::newRow("without code") << 0 << "  " << "Lain" << "Kode Bank belum diisi";
        QTest::newRow("without name") << 0 << "MDR" << "" << "Nama Bank belum diisi";
        QTest::newRow("new") << 0 << "MDR" << "Mandiri" << "";
        // Id 1 is BCA, the first bank inserted in saveChecks(). A bank under edit must not count
        // as a duplicate of itself.
        QTest::newRow("edit keeps its code") << 1 << "BCA" << "BCA Debit" << "";
        QTest::newRow("edit to another's code") << 1 << "BNI" << "BCA" << "Kode bank sudah ada";
    }

    void saveChecks()
    {
        QFETCH(int, editId);
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(QString, message);
        TestEnv env;
        env.dm().exec(QStringLiteral("INSERT INTO G6_kartubank (kdbank, bank) VALUES ('BCA', 'Bank BCA'), ('BNI', 'Bank BNI')"));
        TfrmTambahMasterDivisi2 d;
        d.setWindowTitle(editId ? QStringLiteral("Edit Alat Pembayaran") : QStringLiteral("Tambah Alat Pembayaran"));
        d.Mode = editId ? QStringLiteral("Edit") : QStringLiteral("Tambah");
        d.OpenedFrom = QStringLiteral("Master");
        d.RecordId = QString::number(editId);
        int relisted = 0;
        connect(&d, &TfrmTambahMasterKodeNama::relistRequested, this, [&] { ++relisted; });
        d.show();
        d.edtKode->setText(kode);
        d.edtNama->setText(nama);
        QTest::keyClick(&d, Qt::Key_F2);

        const int banks = env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G6_kartubank")).toInt();
        if (message.isEmpty()) {
            QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('|'))));
            // Two banks are there at the start, so an add gives three and an edit leaves two. The
            // name is then read back through the code as typed, trailing blank included.
            QCOMPARE(banks, editId ? 2 : 3);
            QCOMPARE(env.dm().scalar(QStringLiteral("SELECT bank FROM G6_kartubank WHERE kdbank = ?"), {kode}).toString(), nama);
            // An add leaves the dialog open for the next bank, an edit closes it.
            QCOMPARE(d.isVisible(), !editId);
            QCOMPARE(relisted, 1);   // the payment dialog lists the new bank at once
        } else {
            QCOMPARE(env.messages.texts(), QStringList{message});
            QCOMPARE(env.messages.shown.first().caption, seams::applicationTitle());
            QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
            QCOMPARE(banks, 2);
            QVERIFY(d.isVisible());
            // A duplicate got past the empty-field checks: the bank list is reloaded all the same.
            QCOMPARE(relisted, message == QLatin1String("Kode bank sudah ada") ? 1 : 0);
        }
    }

    void labels()
    {
        TestEnv env;
        TfrmTambahMasterDivisi2 d;
        QCOMPARE(d.lblNama->text(), QStringLiteral("Alat Bayar"));
        d.edtNama->setText(QStringLiteral("Visa"));
        // The label counts the characters typed: "Visa" has four. With an empty field it shows the
        // bare caption.
        QCOMPARE(d.lblNama->text(), QStringLiteral("Alat Bayar :: 4 Char"));
    }
};

QTEST_MAIN(TestCardBanks)
#include "tst_cardbanks.moc"
