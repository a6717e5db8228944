// Payroll: the slip's figures as a table, the save of a slip with its balanced journal on both
// backends, one slip per employee and month (also for two workstations at once), the refusals
// storing nothing, and the window opened as the accounting window opens it.

#include "shell/core/writtenfigure.h"
#include "cooperative/core/payroll.h"
#include "cooperative/ui/frmgaji.h"
#include "cooperative/ui/registercooperative.h"

#include "journals/core/postingcontext.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/rowwriter.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/windowopeners.h"
#include "tests/support/backendfixture.h"
#include "tests/support/tillscreens.h"
#include "tests/support/workers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

Money rp(double v) { return Money::fromDouble(v); }

// Stores an employee whose allowances match those in slipFor(), and returns the new row's id. The
// code takes the first three letters of the name, so employees in one test need names that differ
// there.
qint64 addEmployee(const core::DbContext &db, const QString &nama, Money gajipokok)
{
    return RowWriter(db, QStringLiteral("G2_salesman"))
        .set(QStringLiteral("kode"), QStringLiteral("K-") + nama.left(3))
        .set(QStringLiteral("nama"), nama)
        .set(QStringLiteral("jabatan"), QStringLiteral("Kasir"))
        .set(QStringLiteral("departemen"), QStringLiteral("TOKO"))
        .set(QStringLiteral("gajipokok"), gajipokok)
        .set(QStringLiteral("tunjanganmakan"), rp(310000))
        .set(QStringLiteral("iuranpensiun"), rp(20000))
        .insert();
}

// A slip that can be saved as it stands; the refusal tests spoil one part of it. Attendance,
// overtime and tax keep the defaults of payroll::Inputs, with which the attendance bonus of 50,000
// and the whole meal allowance are paid. The net is therefore 3,000,000 + 50,000 + 310,000 -
// 20,000 = 3,340,000.
payroll::SlipSave slipFor(qint64 employee, const QDate &date)
{
    payroll::SlipSave s;
    s.employeeId = int(employee);
    s.nama = QStringLiteral("Ani");
    s.jabatan = QStringLiteral("Kasir");
    s.slipDate = date;
    s.inputs.pay.gajipokok = rp(3000000);
    s.inputs.pay.tunjanganmakan = rp(310000);
    s.inputs.pay.iuranpensiun = rp(20000);
    s.cashAccount = 2;   // "Kas Toko" of the starting chart
    s.posting = journals::windowSalary();
    return s;
}

// Reads one whole number, which need not be a count: the journal counter NextJVID is read through
// it too.
int count(const core::DbContext &db, const QString &sql) { return db.scalar(sql).toInt(); }

// One workstation of twoWorkstationsSaveTheSameSlip(). The database is opened and the argument
// read before ready(), so nothing but the save is left to do after it. A refused save is reported
// as its message and still returns 0, because for one of the two programs the refusal is the
// expected outcome.
const workers::Worker saveSlips(QStringLiteral("saveSlips"), [](workers::Context &w) {
    core::DbContext db(w.dataModule());
    const qint64 employee = w.argument().toLongLong();
    w.ready();
    const SaveResult r = payroll::saveSlip(db.withClock(w.clock), slipFor(employee, QDate(2026, 11, 30)));
    w.report(r.ok() ? QStringLiteral("saved") : r.message);
    return 0;
});

} // namespace

class TestPayroll : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the windows are registered by the time a test opens one.
    void initTestCase() { registerCooperativeWindows(); }

    void figures_data()
    {
        QTest::addColumn<double>("gajipokok");
        QTest::addColumn<int>("present");
        QTest::addColumn<double>("overtime");
        QTest::addColumn<double>("pph21");
        QTest::addColumn<double>("dayRate");
        QTest::addColumn<double>("hourRate");
        QTest::addColumn<double>("lembur");
        QTest::addColumn<double>("absen");
        QTest::addColumn<double>("cuti");
        QTest::addColumn<double>("bersih");
        // Meal allowance 310,000 a month is 10,000 a day present.
        QTest::newRow("full attendance, overtime") << 3000000.0 << 31 << 2.5 << 0.0 << 96774.0 << 12097.0 << 45363.75
                                                   << 50000.0 << 0.0 << 3000000.0 + 50000 + 45363.75 + 310000;
        // The rates are rounded before they are used: 3,000,000 / 31 is 96,774.19, kept as 96,774,
        // and an eighth of that is 12,096.75, kept as 12,097. The missed day costs one day rate,
        // drops the attendance bonus of 50,000 and leaves 30 x 10,000 of the meal allowance:
        // 3,000,000 + 300,000 - 96,774 = 3,203,226.
        QTest::newRow("one day missed") << 3000000.0 << 30 << 0.0 << 0.0 << 96774.0 << 12097.0 << 0.0 << 0.0 << 96774.0
                                        << 3000000.0 + 300000 - 96774;
        // The attendance bonus does not depend on the salary: with no components at all it is
        // still paid, and the tax of 10,000 leaves 40,000.
        QTest::newRow("no components") << 0.0 << 31 << 0.0 << 10000.0 << 0.0 << 0.0 << 0.0 << 50000.0 << 0.0
                                       << 40000.0;
    }

    void figures()
    {
        QFETCH(double, gajipokok);
        QFETCH(int, present);
        QFETCH(double, overtime);
        QFETCH(double, pph21);
        payroll::Inputs in;
        in.pay.gajipokok = rp(gajipokok);
        // The meal allowance has no column of its own. It is dropped together with the salary, so
        // that "no components" really leaves the bonus alone.
        in.pay.tunjanganmakan = gajipokok > 0 ? rp(310000) : Money();
        in.daysPresent = present;
        in.overtimeHours = overtime;
        in.pph21 = rp(pph21);
        const payroll::Slip s = payroll::compute(in);
        // currentDataTag() is a plain C string; comparing it with a QByteArray compares the text,
        // not the pointers. The day rate is checked here as an exact Money, while the QTEST lines
        // compare doubles, which Qt does with a small tolerance.
        QCOMPARE(s.dayRate, rp(QTest::currentDataTag() == QByteArray("no components") ? 0 : 96774));
        QTEST(s.dayRate.toDouble(), "dayRate");
        QTEST(s.hourRate.toDouble(), "hourRate");
        QTEST(s.lembur.toDouble(), "lembur");
        QTEST(s.absen.toDouble(), "absen");
        QTEST(s.potCuti.toDouble(), "cuti");
        QTEST(s.gajiBersih.toDouble(), "bersih");
        // Holds for each row of the table: the net is exactly the receipts less the deductions,
        // with no rounding of its own.
        QCOMPARE(s.totalPenerimaan - s.totalPotongan, s.gajiBersih);
    }

    // Late hours are charged at the plain hour rate, 1.5 x 12,097 = 18,145.50. Overtime is paid at
    // half as much again: 2.5 hours in figures_data() give 2.5 x 1.5 x 12,097 = 45,363.75.
    void lateHoursCostTheHourRate()
    {
        payroll::Inputs in;
        in.pay.gajipokok = rp(3000000);
        in.lateHours = 1.5;
        QCOMPARE(payroll::compute(in).potTerlambat, rp(18145.5));
    }

    void slipStoredOnceWithItsJournal_data() { BackendFixture::addBackendColumn(); }

    void slipStoredOnceWithItsJournal()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        const core::DbContext db = session.context();
        const qint64 ani = addEmployee(db, QStringLiteral("Ani"), rp(3000000));
        // Read before the save, so that the test can show the journal took exactly one number from
        // the counter.
        const int nextBefore = count(db, QStringLiteral("SELECT NextJVID FROM jvctl"));

        payroll::SavedSlip saved;
        const SaveResult r = payroll::saveSlip(db, slipFor(ani, QDate(2026, 11, 30)), &saved);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QSqlQuery g = db.exec(QStringLiteral("SELECT tglgaji, gajikotor, potongan, gajibersih, absen, tunjanganmakan, "
                                             "potonganpensiun, bulan, tahun, idkaryawan FROM G2_gaji"));
        QVERIFY(g.next());
        QCOMPARE(g.value(0).toString(), QStringLiteral("2026-11-30"));   // the slip's own date
        // Gross is salary, attendance bonus and meal allowance, 3,360,000. The pension of 20,000
        // is the one deduction, which leaves the 3,340,000 the journal carries.
        QCOMPARE(Money::fromVariant(g.value(1)), rp(3000000 + 50000 + 310000));
        QCOMPARE(Money::fromVariant(g.value(2)), rp(20000));
        QCOMPARE(Money::fromVariant(g.value(3)), rp(3340000));
        QCOMPARE(Money::fromVariant(g.value(4)), rp(50000));
        QCOMPARE(Money::fromVariant(g.value(5)), rp(310000));
        QCOMPARE(Money::fromVariant(g.value(6)), rp(20000));
        QCOMPARE(g.value(7).toInt(), 11);
        QCOMPARE(g.value(8).toInt(), 2026);
        QCOMPARE(g.value(9).toLongLong(), ani);
        // A second row would mean that one save stored the slip twice.
        QVERIFY(!g.next());

        QSqlQuery j = db.exec(QStringLiteral("SELECT idjv, transtype, keterangan, nota, jumlah, gltahun, glperiode, posted, "
                                             "nomorjv FROM jv"));
        QVERIFY(j.next());
        // The id and number handed back in `saved` must be those of the stored journal, as a
        // caller has no other link to it from the save.
        QCOMPARE(j.value(0).toLongLong(), saved.idjv);
        QCOMPARE(j.value(1).toString(), QStringLiteral("Gaji"));
        QCOMPARE(j.value(2).toString(), QStringLiteral("Ani (Kasir)"));
        QCOMPARE(j.value(3).toString(), QStringLiteral("GAJI"));
        QCOMPARE(Money::fromVariant(j.value(4)), rp(3340000));
        // Year and period of the journal follow the slip's date, and the journal is stored with
        // posted = 0.
        QCOMPARE(j.value(5).toInt(), 2026);
        QCOMPARE(j.value(6).toInt(), 11);
        QCOMPARE(j.value(7).toInt(), 0);
        QCOMPARE(j.value(8).toString(), saved.nomorjv);
        QCOMPARE(count(db, QStringLiteral("SELECT NextJVID FROM jvctl")), nextBefore + 1);
        // The order by seq matters, because the expected lines below are compared by position.
        QSqlQuery lines = db.exec(QStringLiteral("SELECT seq, idakungl, jumlah, keterangan_cs FROM jvdet ORDER BY seq"));
        // Debits are positive and credits negative, so the two lines add up to zero. The expense
        // line carries the net of 3,340,000; the pension deduction gets no line of its own.
        const QList<std::pair<int, double>> expected{{63, 3340000}, {2, -3340000}};   // "Biaya Gaji" and "Kas Toko"
        for (const auto &[account, amount] : expected) {
            QVERIFY(lines.next());
            QCOMPARE(lines.value(1).toInt(), account);
            QCOMPARE(Money::fromVariant(lines.value(2)), rp(amount));
            QCOMPARE(lines.value(3).toString(), QStringLiteral("Gaji Ani"));
        }
        QVERIFY(!lines.next());

        // The same month again is refused; the next month is a new slip.
        const SaveResult again = payroll::saveSlip(db, slipFor(ani, QDate(2026, 11, 2)));
        QVERIFY(again.refused());
        QCOMPARE(again.message, payroll::slipExistsText(QStringLiteral("Ani"), QDate(2026, 11, 2)));
        // One day after the first slip, yet a new month: the rule goes by calendar month and year,
        // not by the days between two slips.
        QVERIFY(payroll::saveSlip(db, slipFor(ani, QDate(2026, 12, 1))).ok());
        // Two slips and two journals after three saves show that the refused one in between left
        // neither behind.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G2_gaji")), 2);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 2);
    }

    void refusalsStoreNothing_data()
    {
        // The fault is a key that refusalsStoreNothing() turns into a spoiled slip. A key it does
        // not know falls into its last branch, which clears the salary role, so a new row here
        // needs a branch there.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no employee") << "employee" << payroll::NoEmployeeText;
        QTest::newRow("no cash account") << "cash" << payroll::NoCashAccountText;
        // Account 63 exists, as the salary expense account of the chart, but it is no cash
        // account. It is refused with the same text as a missing one.
        QTest::newRow("not a cash account") << "expense account" << payroll::NoCashAccountText;
        QTest::newRow("nothing to pay") << "nothing" << payroll::NothingToPayText;
        // Basic salary and allowance are 500,000,000,000,000 each. Either fits into Money, which
        // ends near 922,337,203,685,477.58; their sum does not.
        QTest::newRow("salaries past any amount") << "past" << moneyRangeRefusal();
        QTest::newRow("salary role not set")
            << "role"
            << QStringLiteral("Akun/Perkiraan \"Gaji Karyawan\" belum disetting.\r\n"
                              "Setting di Akuntansi > Akuntansi (General Ledger) > SETTING, tab \"Posting Akun\".");
    }

    void refusalsStoreNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        TestEnv env;
        const core::DbContext db(env.dm());
        const qint64 ani = addEmployee(db, QStringLiteral("Ani"), rp(3000000));
        payroll::SlipSave s = slipFor(ani, QDate(2026, 11, 30));
        if (fault == QLatin1String("employee"))
            s.employeeId = 0;
        else if (fault == QLatin1String("cash"))
            s.cashAccount = 0;
        else if (fault == QLatin1String("expense account"))
            s.cashAccount = 63;
        else if (fault == QLatin1String("nothing"))
        {
            // Clearing the components is not enough to leave nothing to pay, because the default
            // attendance still earns the bonus of 50,000. With 30 days present the bonus goes too,
            // and the net is zero.
            s.inputs = payroll::Inputs();
            s.inputs.daysPresent = 30;
        }
        else if (fault == QLatin1String("past"))
            s.inputs.pay.gajipokok = s.inputs.pay.tunjangankerja = Money::fromRupiah(500'000'000'000'000);
        else
            db.exec(QStringLiteral("UPDATE gl_setting_new SET GL_Gaji = 0"));
        const SaveResult r = payroll::saveSlip(db, s);
        QVERIFY(r.refused());
        // Each fault must be caught by its own check; the text tells which one refused, where
        // refused() alone would accept the wrong reason.
        QCOMPARE(r.message, message);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G2_gaji")), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 0);
    }

    // Salary boxes typed to figures that add up past any amount: the slip goes on working, its
    // computed figures say "terlalu besar", and the save refuses them.
    void typedSalariesPastAnyAmount_data()
    {
        QTest::addColumn<QString>("basic");
        QTest::addColumn<QString>("allowance");
        // This salary fits by itself. The employee's meal allowance of 310,000, loaded with the
        // row, is what pushes the total past the limit.
        QTest::newRow("the largest salary") << "922337203685477,58" << "0";
        QTest::newRow("two halves past it") << "500000000000000" << "500000000000000";
    }
    void typedSalariesPastAnyAmount()
    {
        QFETCH(QString, basic);
        QFETCH(QString, allowance);
        TestEnv env;
        const core::DbContext db(env.dm());
        addEmployee(db, QStringLiteral("Ani"), rp(3000000));
        TfrmJurnalGaji host;
        host.show();
        TfrmGaji *form = host.salaryForm();
        // Selecting the row loads the employee's stored components into the boxes, so it must come
        // before the typing, which would otherwise be overwritten.
        form->grdKaryawan->selectRow(0);
        // The cash account is chosen by its id, 2, and not by its place in the list, which may
        // change with the chart.
        form->cbKasBank->setCurrentIndex(form->cbKasBank->findData(2));
        for (const auto &[edit, text] : {std::pair{form->cGajiPokok, basic}, std::pair{form->cTunjanganKerja, allowance}}) {
            // Focus and selectAll() make the typed text replace the loaded figure instead of being
            // added to it.
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        // The typed salary itself is kept to the last digit; the "too large" mark belongs to the
        // computed boxes checked next.
        QCOMPARE(form->cGajiPokok->value(), writtenfigure::read(basic).value.value());
        QVERIFY(form->cTotalPenerimaan->isTooLarge());
        QVERIFY(form->cGajiBersih->isTooLarge());
        // Despite its name, btnBatal is the button that saves the slip; the window test below
        // presses it to store one.
        form->btnBatal->click();
        QCOMPARE(env.messages.texts().last(), moneyRangeRefusal());
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G2_gaji")), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 0);
    }

    // Salaries that add up past any amount are refused on either backend, with nothing stored.
    void slipPastAnyAmountRefused_data() { BackendFixture::addBackendColumn(); }
    void slipPastAnyAmountRefused()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        const core::DbContext db = session.context();
        payroll::SlipSave s = slipFor(addEmployee(db, QStringLiteral("Ani"), rp(3000000)), QDate(2026, 11, 30));
        // The same two halves as in the table of refusals, but here they go to the save on both
        // backends, as the fixture above runs SQLite or MariaDB.
        s.inputs.pay.gajipokok = s.inputs.pay.tunjangankerja = Money::fromRupiah(500'000'000'000'000);
        const SaveResult r = payroll::saveSlip(db, s);
        QCOMPARE(r.message, moneyRangeRefusal());
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G2_gaji")), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 0);
    }

    void twoWorkstationsSaveTheSameSlip_data() { BackendFixture::addBackendColumn(); }

    void twoWorkstationsSaveTheSameSlip()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture session(mariadb);
        const core::DbContext db = session.context();
        const qint64 ani = addEmployee(db, QStringLiteral("Ani"), rp(3000000));
        // Both programs get the same employee id, and saveSlips uses a fixed date, so they compete
        // for one employee and month.
        const QList<workers::Result> results = workers::run(QStringLiteral("saveSlips"), 2, session.env(), QString::number(ani));
        // ok() speaks of the worker program having run through, not of its slip being saved; the
        // outcomes are checked from the reports.
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(workers::describe(results)));
        QStringList outcomes = workers::allReports(results);
        // Either program may win. Sorting removes that chance from the checks: the refusal text
        // sorts before "saved".
        outcomes.sort();
        QCOMPARE(outcomes.first(), payroll::slipExistsText(QStringLiteral("Ani"), QDate(2026, 11, 30)));
        QCOMPARE(outcomes.last(), QStringLiteral("saved"));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G2_gaji")), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 1);
    }

    // Opened as the accounting window opens it; a slip typed, printed and saved, then the
    // history shows it.
    void windowSavesPrintsAndShowsHistory()
    {
        TestEnv env;
        // A fixed clock makes the title, the slip's date and its month predictable; the refusal
        // text near the end names this same date.
        env.clock.set(QDateTime(QDate(2026, 11, 30), QTime(16, 0)));
        const core::DbContext db(env.dm());
        addEmployee(db, QStringLiteral("Budi"), rp(2000000));
        const qint64 ani = addEmployee(db, QStringLiteral("Ani"), rp(3000000));
        QStringList previews;
        // Replaces the running of modal windows, so that the preview's first page is collected and
        // the click on btnPreview returns at once. Otherwise the test would wait for a user to
        // close the preview.
        openers::setModalRunner([&](QWidget *w) {
            if (auto *preview = qobject_cast<TfrmPreview *>(w))
                previews << preview->report().pageText(0);
            return 0;
        });

        TfrmJurnalGaji host;
        openers::apply(&host, {openers::property(QStringLiteral("PostingMode"), QStringLiteral("GL_GAJI")),
                               openers::property(QStringLiteral("BalanceMode"), QStringLiteral("MYGL")),
                               openers::property(QStringLiteral("GlSuffix"), QStringLiteral("_GL"))});
        host.show();
        TfrmGaji *form = host.salaryForm();
        QVERIFY(form);
        QVERIFY(!form->pnlJudul->isVisible());
        // Week 49: 1 January 2026 is a Thursday, so week 1 ends on Sunday the 4th and Monday the
        // 5th opens week 2. 30 November is the Monday 47 weeks later. The Hijri date between the
        // two checked parts is left open.
        QVERIFY(host.windowTitle().startsWith(QStringLiteral("Penggajian :: Senin 30/11/2026 ::  Minggu ke 49 :: ")));
        QVERIFY(host.windowTitle().endsWith(QStringLiteral(" Hijriah")));
        QCOMPARE(form->grdKaryawan->rowCount(), 2);

        // Name search, then the employee's components.
        QTest::keyClicks(form->SadrimoEdit1, QStringLiteral("an"));
        // The search runs on Return. The lower-case text must find a name written with a capital.
        QTest::keyClick(form->SadrimoEdit1, Qt::Key_Return);
        QCOMPARE(form->grdKaryawan->rowCount(), 1);
        form->grdKaryawan->selectRow(0);
        QCOMPARE(form->EmployeeId, int(ani));
        QCOMPARE(form->cGajiPokok->value(), rp(3000000));
        QCOMPARE(form->cGajiPerHari->value(), rp(96774));
        // Hours typed as the shop writes them, whatever the machine's locale.
        form->cJam->setFocus();
        form->cJam->selectAll();
        QTest::keyClicks(form->cJam, QStringLiteral("2,5"));
        // A Quantity counts ten-thousandths, so 2.5 hours are 25,000 units.
        QCOMPARE(form->cJam->quantity(), Quantity::fromUnits(25000));
        QCOMPARE(form->cLembur->value(), rp(45363.75));
        // RxSpinEdit1 holds the days present. Going from full attendance to 30 days removes the
        // bonus, takes off one day rate and cuts the meal allowance to 300,000.
        form->RxSpinEdit1->setValue(30);
        QCOMPARE(form->cAbsen->value(), Money());
        QCOMPARE(form->cPotCuti->value(), rp(96774));
        const Money net = form->cGajiBersih->value();
        // 3,000,000 + 45,363.75 + 300,000 - 96,774 - 20,000 = 3,228,589.75. The same value must
        // then appear on the printed slip, in the stored row and in the history.
        QCOMPARE(net, rp(3000000 + 45363.75 + 300000 - 96774 - 20000));

        // The preview comes before the save, so the slip is printed from what stands in the form
        // and not from a stored row.
        form->btnPreview->click();
        QVERIFY2(previews.size() == 1, qPrintable(env.messages.texts().join(QLatin1Char('|'))));
        QVERIFY2(previews.first().contains(QStringLiteral("SLIP GAJI KARYAWAN")), qPrintable(previews.first()));
        QVERIFY(previews.first().contains(QStringLiteral("Ani")));
        QVERIFY(previews.first().contains(net.toDisplay(2)));

        QCOMPARE(form->cbKasBank->currentText().isEmpty(), false);
        form->cbKasBank->setCurrentIndex(form->cbKasBank->findData(2));
        form->btnBatal->click();
        QCOMPARE(env.messages.texts().last(), QStringLiteral("Berhasil disimpan"));
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT gajibersih FROM G2_gaji"))), net);
        // The second journal line is the cash side, as the stored slip's test shows, so this
        // checks that the account chosen in the box reached the journal.
        QCOMPARE(db.scalar(QStringLiteral("SELECT idakungl FROM jvdet WHERE seq = 2")).toInt(), 2);
        // A successful save empties the form, which is why the employee must be selected again
        // before the second attempt.
        QCOMPARE(form->EmployeeId, 0);
        QCOMPARE(form->cGajiPokok->value(), Money());

        // A second save of the same month is refused and keeps what was typed.
        form->grdKaryawan->selectRow(0);
        form->btnBatal->click();
        QCOMPARE(env.messages.texts().last(), payroll::slipExistsText(QStringLiteral("Ani"), QDate(2026, 11, 30)));
        QCOMPARE(form->EmployeeId, int(ani));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G2_gaji")).toInt(), 1);

        form->pgGaji->setCurrentIndex(1);
        auto *history = form->findChild<TfrmRiwayatGaji *>();
        QVERIFY(history);
        // The tree goes year, month, slip. With a single slip stored, the year's net sum equals
        // that slip's net, and the name stands on the third level.
        QTreeWidgetItem *year = history->grdRiwayat->topLevelItem(0);
        QVERIFY(year);
        QCOMPARE(year->text(3), net.toDisplay(2));
        QCOMPARE(year->child(0)->child(0)->text(5), QStringLiteral("Ani"));
        // The runner refers to the local list `previews`, so it is taken away before that list
        // ends.
        openers::setModalRunner({});
    }

    // A year's sums of a large salary: every column of the history shows its figure whole
    // rather than its front and "…", the year, month and date beside their indentation too.
    void historyShowsLargeSalariesWhole()
    {
        TestEnv env;
        const core::DbContext db(env.dm());
        payroll::SlipSave slip = slipFor(addEmployee(db, QStringLiteral("Ani"), rp(3000000)), QDate(2026, 11, 30));
        // In ten-thousandths this is 999,999,999,999.99. With the bonus of 50,000 and the meal
        // allowance of 310,000 the gross becomes 1,000,000,359,999.99, the figure expected below.
        slip.inputs.pay.gajipokok = Money::fromUnits(9'999'999'999'999'900);
        const SaveResult saved = payroll::saveSlip(db, slip);
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        TfrmRiwayatGaji history;
        history.show();
        // Column widths mean something once the window is laid out on screen, so the check for cut
        // texts waits for that.
        QVERIFY(QTest::qWaitForWindowExposed(&history));
        const QTreeWidgetItem *year = history.grdRiwayat->topLevelItem(0);
        QVERIFY(year);
        QCOMPARE(year->text(1), QStringLiteral("1.000.000.359.999,99"));
        QCOMPARE(year->text(0), QStringLiteral("Tahun : 2026"));
        QCOMPARE(year->child(0)->child(0)->text(0), QStringLiteral("2026-11-30"));
        // Column 0 carries the year, month and date with their indentation; the next three carry
        // sums. An empty result means nothing in the column is cut.
        for (const int c : {0, 1, 2, 3}) {
            const QString cut = tillscreens::cutColumn(history.grdRiwayat, history.grdRiwayat->header(), c);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
    }
};

// saveSlips above is a named worker, so the file has this main in place of QTEST_MAIN.
WORKERS_TEST_MAIN(TestPayroll)
#include "tst_payroll.moc"
