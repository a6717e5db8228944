// The savings dialogs offscreen: the opening numbers and stores an account, a deposit through
// the dialog stores its row and prints the text slip, a failing printer is reported while the
// deposit stands, and the closing asks before it withdraws the whole balance.

#include "cooperative/core/savings.h"
#include "cooperative/ui/frmtambahperdana.h"
#include "cooperative/ui/frmtambahsetoran.h"

#include "schema/cooperativeseed.h"
#include "schema/ledgerids.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "tests/support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace coop::savings;

namespace {

QString openAccountFor(TestEnv &env)
{
    env.dm().exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, status) VALUES ('A01', 'Siti Aminah', 0)"));
    TfrmTambahPerdana d;
    d.Mode = QStringLiteral("Tambah");
    d.PostingMode = QStringLiteral("KAS_SIMPANAN");
    d.BalanceMode = QStringLiteral("MYKAS");
    d.chk1->setChecked(false);
    d.show();
    if (!d.windowTitle().startsWith(QStringLiteral("Pendaftaran Simpanan :: ")))
        return QStringLiteral("caption ") + d.windowTitle();
    QTest::keyClicks(d.edit1, QStringLiteral("A01"));
    if (d.Edit2->text() != QStringLiteral("Siti Aminah"))
        return QStringLiteral("member not found");
    d.cEdtSetoran->setValue(100000);
    d.cEdtAdm->setValue(5000);
    d.rb1->setChecked(true);
    QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
    return d.edtSimpanan->text();
}

} // namespace

class TestSavingsWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingThenDepositPrintsTheSlip()
    {
        TestEnv env;
        const QString number = openAccountFor(env);
        QCOMPARE(number, QStringLiteral("7SHR0001"));
        QCOMPARE(Money::fromVariant(env.dm().scalar(QStringLiteral("SELECT saldoakhir FROM G13_saldoakhittabungan"))),
                 Money::fromRupiah(95000));
        TfrmTambahSetoran d;
        d.Mode = QStringLiteral("Tambah");
        d.PostingMode = QStringLiteral("KAS_SIMPANAN");
        d.BalanceMode = QStringLiteral("MYKAS");
        d.show();
        d.rg1->setCurrentIndex(1);
        QTest::keyClicks(d.edtSimpanan, number);
        QCOMPARE(d.Edit2->text(), QStringLiteral("Siti Aminah"));
        QCOMPARE(d.cEdtSaldo->value(), 95000.0);
        d.cEdtJumlah->setValue(25000);
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        QCOMPARE(Money::fromVariant(env.dm().scalar(QStringLiteral("SELECT saldoakhir FROM G13_saldoakhittabungan"))),
                 Money::fromRupiah(120000));
        QCOMPARE(env.printer.jobs.size(), 1);
        const QByteArray slip = env.printer.jobs.constFirst().bytes();
        QVERIFY(slip.contains("SALDO AWAL    :           95.000"));
        QVERIFY(slip.contains("SALDO AKHIR   :          120.000"));
        QVERIFY(!d.btnSimpan->isEnabled());
    }

    void failingPrinterLeavesTheDepositStored()
    {
        TestEnv env;
        const QString number = openAccountFor(env);
        env.printer.offline = QStringLiteral("Printer tidak tersedia");
        TfrmTambahSetoran d;
        d.Mode = QStringLiteral("Tambah");
        d.PostingMode = QStringLiteral("KAS_SIMPANAN");
        d.BalanceMode = QStringLiteral("MYKAS");
        d.show();
        d.rg1->setCurrentIndex(1);
        d.edtSimpanan->setText(number);
        d.cEdtJumlah->setValue(1000);
        env.messages.clear();
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT count(*) FROM G13_transaksitabungan")).toInt(), 2);
        QVERIFY(env.messages.texts().join(QLatin1Char('|')).contains(QStringLiteral("Printer tidak tersedia")));
    }

    void closingAsksFirst()
    {
        TestEnv env;
        const QString number = openAccountFor(env);
        TfrmTambahPengambilan d;
        d.Mode = QStringLiteral("Tambah");
        d.PostingMode = QStringLiteral("KAS_SIMPANAN");
        d.BalanceMode = QStringLiteral("MYKAS");
        d.chkSlip->setChecked(false);
        d.show();
        d.edtSimpanan->setText(number);
        env.messages.answer(1);   // "No"
        QTest::mouseClick(d.chk1, Qt::LeftButton);
        QVERIFY(!d.chk1->isChecked());
        QCOMPARE(d.cEdtJumlah->value(), 0.0);
        env.messages.answer(0);   // "Yes"
        QTest::mouseClick(d.chk1, Qt::LeftButton);
        QCOMPARE(d.cEdtJumlah->value(), 95000.0);
        QTest::mouseClick(d.btnSimpan, Qt::LeftButton);
        QVERIFY(account(env.dm(), number).closed);
        QCOMPARE(Money::fromVariant(env.dm().scalar(QStringLiteral("SELECT saldoakhir FROM G13_saldoakhittabungan"))), Money());
    }
};

QTEST_MAIN(TestSavingsWindows)
#include "tst_savingswindows.moc"
