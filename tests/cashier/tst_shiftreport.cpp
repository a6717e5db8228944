/*
 * Checks the life of a cashier's shift report: figures are loaded from receipts, expenses and
 * capital, totals are derived from them, the report is saved as a G9_kas row and then sent to the
 * online portal. The link between these steps is the end of the last saved report, carried in
 * figures.after: loading leaves out receipts that an earlier report holds, and saving recognises a
 * report that was loaded before another one was stored. Tests build their own database through
 * TestEnv or BackendFixture and set its clock where the stored times matter. Expected amounts are
 * written as literals and not computed by the code under test, so a change in a formula shows up
 * here.
 */
#include "cashier/core/shiftreport.h"
#include "tests/cashier/shiftfixtures.h"
#include "tests/masters/onlinefixtures.h"
#include "tests/support/backendfixture.h"

#include "shell/core/dminventory.h"
#include "shell/core/onlineconnection.h"

#include <QSqlQuery>
#include <QTest>
#include <algorithm>

using namespace shiftfixtures;

namespace {

// What the figures are read from: the receipts, the cash book, the capital and the saved
// reports, whose last one the receipts follow.
QStringList shiftTables()
{
    return {QStringLiteral("G8_jual_1"), QStringLiteral("G9_kaskeluar"), QStringLiteral("G9_kasbon"), QStringLiteral("G9_kas")};
}

// Counts the whole table, whichever cashier, day or shift a row belongs to, so the expected
// numbers hold only in an environment that starts without saved reports.
int storedShiftRows(TestEnv &env) { return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G9_kas")).toInt(); }

} // namespace

// QtTest runs the private slots as test functions and calls a slot ending in _data first to fill
// the rows of its namesake. No state is kept in the class, so a test cannot lean on what an
// earlier one stored.
class TestShiftReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The loaded figures: only the chosen cashier's rows of the day count; expenses only with
    // the cashier mark in any letter case.
    void loadedFigures_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("cashier");
        QTest::addColumn<QList<qint64>>("expected");   // tunai, kredit, konsi, cash, modal, keluar, laba, discBrg, discNota, ppn
        // Shared by the SQLite and the MariaDB row, so both engines must give the same figures.
        // The cash due in the drawer follows from it as 200000 modal + 180000 cash - 25000 keluar
        // = 355000.
        const QList<qint64> shift{180000, 50000, 20000, 180000, 200000, 25000, 49000, 2000, 1500, 5000};
        QTest::newRow("shift sqlite") << false << shiftDay() << Cashier << shift;
        QTest::newRow("shift mariadb") << true << shiftDay() << Cashier << shift;
        QTest::newRow("other cashier") << false << shiftDay() << OtherCashier
                                       << QList<qint64>{999000, 0, 0, 999000, 300000, 9000, 1000, 0, 0, 0};
        // The capital is zero as well here: it belongs to the day and is not carried over from the
        // shift a week earlier.
        QTest::newRow("day without anything") << false << shiftDay().addDays(7) << Cashier
                                               << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    void loadedFigures()
    {
        QFETCH(bool, mariadb);
        QFETCH(QDate, day);
        QFETCH(int, cashier);
        QFETCH(QList<qint64>, expected);
        // Asked for before the fixture is built and only in the MariaDB row, so the SQLite rows do
        // not depend on a server.
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture fixture(mariadb, QStringLiteral("shiftreport_load"), shiftTables());
        addShift(fixture);

        const shiftreport::Figures f = shiftreport::load(fixture.context(), day, cashier);
        // The order must follow the expected column, because the lists are compared position by
        // position. Dividing units() by Money::Scale turns the internal units into whole amounts,
        // and rounding comes first because the integer division drops a remainder.
        const QList<qint64> got{f.tunai.rounded().units() / Money::Scale,      f.kredit.rounded().units() / Money::Scale,
                                f.konsinyasi.rounded().units() / Money::Scale, f.uangCash.rounded().units() / Money::Scale,
                                f.modal.rounded().units() / Money::Scale,      f.pengeluaran.rounded().units() / Money::Scale,
                                f.laba.rounded().units() / Money::Scale,       f.discBarang.rounded().units() / Money::Scale,
                                f.discNota.rounded().units() / Money::Scale,   f.ppn.rounded().units() / Money::Scale};
        QCOMPARE(got, expected);
        // Loading leaves the counted cash at zero; it has to be entered afterwards, and save
        // refuses a report without it.
        QCOMPARE(f.drawer, Money());
        // A day without sales: the cash that should be in the drawer is the capital.
        QCOMPARE(f.total(), f.modal + f.uangCash - f.pengeluaran);
    }

    // The chain of derived figures of the shift, down to the difference of the drawer.
    void derivedFigures()
    {
        // Sales are 180000 + 50000 + 20000 = 250000. From there the steps are + 1500 = 251500, -
        // 5000 = 246500 and + 2000 = 248500, the same amounts as discNota, ppn and discBrg in
        // loadedFigures. The drawer has a chain of its own: 200000 + 180000 = 380000, less 25000
        // expenses = 355000, and a counted 350000 leaves selisih at -5000. Cost is sales less
        // profit, 250000 - 49000 = 201000.
        const shiftreport::Figures f = shiftFigures();
        QCOMPARE(f.totalPenjualan(), rp(250000));
        QCOMPARE(f.stlPerNota(), rp(250000));
        QCOMPARE(f.ttlStlPpn(), rp(251500));
        QCOMPARE(f.grandTotal(), rp(246500));
        QCOMPARE(f.sblDiscBarang(), rp(248500));
        QCOMPARE(f.subTotal(), rp(380000));
        QCOMPARE(f.total(), rp(355000));
        QCOMPARE(f.selisih(), rp(-5000));
        QCOMPARE(f.hpp(), rp(201000));
    }

    // The stored row carries the shown cashier, the session's shift and the clock's time.
    void saveStoresTheShiftRow()
    {
        TestEnv env;
        // One day after the report's day, so the test can tell the two sources apart: tanggal must
        // come from the report (2024-03-05), while jammulai and jamselesai both take the clock's
        // 21:30:15.
        env.clock.set(QDateTime(QDate(2024, 3, 6), QTime(21, 30, 15)));
        addCashiers(env.dm());
        Session s = cashier();
        s.operatorId = 1;   // the administrator saves cashier 3's report
        const SaveResult r = shiftreport::save(env.dm(), s, shiftReport());
        QVERIFY2(r.ok(), qPrintable(r.message));

        QSqlQuery q = env.dm().exec(
            QStringLiteral("SELECT tanggal, jammulai, jamselesai, modal, totalpenjualan, uang_tunai, uang_kredit, uang_konsi, "
                           "pengeluaran, selisih, uangdalamdrawer, labatotal, nilai_hpp, shift, idoperator, posted_kas, "
                           "posted_gl, idtransaksi FROM G9_kas"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("2024-03-05"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("21:30:15"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("21:30:15"));
        // Same order as the selected columns from modal (index 3) to nilai_hpp (index 12); a
        // column added to the query in between shifts this list and the fixed indexes below.
        const QList<qint64> amounts{200000, 250000, 180000, 50000, 20000, 25000, -5000, 350000, 49000, 201000};
        for (int i = 0; i < amounts.size(); ++i)
            QCOMPARE(Money::fromVariant(q.value(3 + i)), rp(amounts.at(i)));
        QCOMPARE(q.value(13).toInt(), 2);
        // Must be the cashier of the report, although the session that saves belongs to operator
        // 1.
        QCOMPARE(q.value(14).toInt(), Cashier);
        // A new report starts with both posted marks at 0.
        QCOMPARE(q.value(15).toInt(), 0);
        QCOMPARE(q.value(16).toInt(), 0);
        QCOMPARE(q.value(17).toLongLong(), r.id.toLongLong());
        QVERIFY(!q.next());
        // A successful save also leaves one message row; failedSaveLeavesNothing checks that a
        // failed one leaves none.
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G1_myvandupesan WHERE keterangan = 'Laporan Kasir'")).toInt(), 1);
    }

    void saveRefusesWithoutDrawerCash_data()
    {
        QTest::addColumn<qint64>("drawer");
        // The casts are needed because QtTest compares the type of a value with that of its
        // column: a plain 0 is an int and would not be accepted for qint64.
        QTest::newRow("nothing typed") << qint64(0);
        QTest::newRow("negative") << qint64(-1000);
    }
    void saveRefusesWithoutDrawerCash()
    {
        QFETCH(qint64, drawer);
        TestEnv env;
        shiftreport::Report report = shiftReport();
        report.figures.drawer = rp(drawer);
        const SaveResult r = shiftreport::save(env.dm(), cashier(), report);
        // A refusal is an answer about the input, unlike failed(), which stands for a database
        // error. It carries the text for the user and the name of the input concerned, and it
        // comes before anything is written.
        QVERIFY(r.refused());
        QCOMPARE(r.message, QStringLiteral("Uang Dalam Cashdrawer belum diisi"));
        QCOMPARE(r.field, QStringLiteral("edtDrawer"));
        QCOMPARE(storedShiftRows(env), 0);
    }

    // A second save of the cashier, day and shift, loaded after the first, needs the user's
    // word; another shift does not.
    void secondSaveOfTheShiftAsks()
    {
        TestEnv env;
        QVERIFY(shiftreport::save(env.dm(), cashier(), shiftReport()).ok());
        // Stands for a report loaded anew after the last save. Without the fresh end time the
        // report would be a stale one, which secondStintCountsOnlyItsOwnSales shows being turned
        // down even when the user has confirmed.
        const auto reloaded = [&] {
            shiftreport::Report r = shiftReport();
            r.figures.after = shiftreport::lastReportEnd(env.dm(), r.day, r.cashierId);
            return r;
        };
        const SaveResult again = shiftreport::save(env.dm(), cashier(), reloaded());
        QVERIFY(again.refusedAsTaken());
        QCOMPARE(storedShiftRows(env), 1);
        // The last argument is the user's confirmation; with it the same report that was just
        // refused is stored as a second row.
        QVERIFY(shiftreport::save(env.dm(), cashier(), reloaded(), true).ok());
        QCOMPARE(storedShiftRows(env), 2);

        Session nextShift = cashier();
        nextShift.shift = 3;
        QVERIFY(shiftreport::save(env.dm(), nextShift, reloaded()).ok());
        // Needs no refreshed end time, since lastReportEnd is asked by day and cashier and nothing
        // is saved for this day yet. The final count is the first save, the confirmed one, shift 3
        // and this day: 4 rows.
        shiftreport::Report otherDay = shiftReport();
        otherDay.day = otherDay.day.addDays(1);
        QVERIFY(shiftreport::save(env.dm(), cashier(), otherDay).ok());
        QCOMPARE(storedShiftRows(env), 4);
    }

    // Every login of a new database is one shift: a cashier's second stint of the day reports
    // only the receipts no earlier saved report holds, and a report saved twice is stored once,
    // so nothing is counted, deposited or journaled twice.
    void secondStintCountsOnlyItsOwnSales_data() { BackendFixture::addBackendColumn(); }
    void secondStintCountsOnlyItsOwnSales()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture fixture(mariadb);
        TDMInventory &dm = fixture.dm();
        addCashiers(dm);
        const QDate d = shiftDay();
        // The time is set by a separate UPDATE because it decides which report a receipt falls
        // into. The profit is a tenth of the amount, so 30000 in sales must give a laba of 3000.
        const auto sale = [&](const char *nojual, qint64 amount, const QTime &at) {
            addReceipt(dm, {nojual, d, Cashier, "Tunai", "UANG", amount, amount, 0, amount, 0, 0, 0, amount / 10});
            dm.exec(QStringLiteral("UPDATE G8_jual_1 SET jam = ? WHERE nojual = ?"),
                    {at.toString(QStringLiteral("HH:mm:ss")), QString::fromLatin1(nojual)});
        };
        // The counted cash is set to exactly what is due, which gives no difference and passes the
        // check for an empty drawer.
        const auto report = [&] {
            shiftreport::Report r{d, Cashier, QStringLiteral("Siti Aminah"), shiftreport::load(dm, d, Cashier)};
            r.figures.drawer = r.figures.total();
            return r;
        };
        sale("7100001.01", 100000, QTime(8, 0));
        // One second before the first report is saved at 12:00, to test the edge of the first
        // stint: this receipt must be in the first report and not in the second.
        sale("7100002.01", 20000, QTime(11, 59, 59));
        // Has to be set before the save, as the clock's time becomes the stored end of the report,
        // and the next load counts from there.
        fixture.env().clock.set(QDateTime(d, QTime(12, 0)));
        const shiftreport::Report first = report();
        QCOMPARE(first.figures.tunai, rp(120000));
        QVERIFY(shiftreport::save(dm, cashier(), first).ok());
        // Saves the very same object again, still with the end time from before the first save.
        // Confirmation overrides the question about a taken shift but not this check, so the table
        // stays at one row.
        const SaveResult twice = shiftreport::save(dm, cashier(), first, true);
        QCOMPARE(twice.message, shiftreport::AlreadySavedText);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G9_kas")).toInt(), 1);

        sale("7100003.01", 30000, QTime(13, 15));
        fixture.env().clock.set(QDateTime(d, QTime(17, 0)));
        const shiftreport::Report second = report();
        QCOMPARE(second.figures.tunai, rp(30000));
        QCOMPARE(second.figures.laba, rp(3000));
        // New sales do not lift the question: cashier, day and shift are the same as in the first
        // report, so the save still needs the confirmation given in the next call.
        QVERIFY(shiftreport::save(dm, cashier(), second).refusedAsTaken());
        QVERIFY(shiftreport::save(dm, cashier(), second, true).ok());
        // The stored reports must add up to the day without overlap: 120000 + 30000 = 150000 in
        // cash sales and 12000 + 3000 = 15000 in profit.
        QCOMPARE(Money::fromVariant(dm.scalar(QStringLiteral("SELECT SUM(uang_tunai) FROM G9_kas"))), rp(150000));
        QCOMPARE(Money::fromVariant(dm.scalar(QStringLiteral("SELECT SUM(labatotal) FROM G9_kas"))), rp(15000));
    }

    // A failing insert is rolled back with the engine's message; nothing is told as saved.
    void failedSaveLeavesNothing()
    {
        TestEnv env;
        // Makes the insert itself fail after the report has passed the checks on its input.
        // RAISE(ABORT) is SQLite syntax, so this test cannot simply be given a MariaDB row.
        env.dm().exec(QStringLiteral("CREATE TRIGGER no_kas BEFORE INSERT ON G9_kas BEGIN SELECT RAISE(ABORT, 'disk penuh'); END"));
        const SaveResult r = shiftreport::save(env.dm(), cashier(), shiftReport());
        QVERIFY(r.failed());
        QVERIFY2(r.message.contains(QStringLiteral("disk penuh")), qPrintable(r.message));
        QCOMPARE(storedShiftRows(env), 0);
        QCOMPARE(env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM G1_myvandupesan WHERE keterangan = 'Laporan Kasir'")).toInt(), 0);
    }

    // Two receipts paid alike are two takings: a line equal to another is kept.
    void paymentListKeepsEqualLines()
    {
        TestEnv env;
        const QDate d = shiftDay();
        addReceipt(env.dm(), {"7000011.01", d, Cashier, "Tunai", "UANG", 40000, 40000, 0, 40000, 0, 0, 0, 0});
        addReceipt(env.dm(), {"7000012.01", d, Cashier, "Tunai", "UANG", 60000, 60000, 0, 60000, 0, 0, 0, 0});
        // Half in cash, half on the credit account: the sale type's cash part and the
        // means' part are the same line.
        addReceipt(env.dm(), {"7000013.01", d, Cashier, "Kredit", "Kredit", 50000, 25000, 0, 25000, 0, 0, 0, 0});
        addReceipt(env.dm(), {"7000014.01", d, Cashier, "Tunai", "DEBIT BCA", 30000, 30000, 0, 0, 0, 0, 0, 0});
        // Dated one day after the period, which here is the single day d; its 5000 must not appear
        // in the UANG line.
        addReceipt(env.dm(), {"7000015.01", d.addDays(1), Cashier, "Tunai", "UANG", 5000, 5000, 0, 5000, 0, 0, 0, 0});

        QList<QPair<QString, qint64>> lines;
        for (const shiftreport::PaymentLine &l : shiftreport::paymentLines(env.dm(), d, d, Cashier))
            lines.append({l.label, l.amount.units() / Money::Scale});
        // Sorted so that the comparison does not depend on the order in which the lines are
        // returned.
        std::sort(lines.begin(), lines.end());
        // The two UANG receipts are summed into one line, 40000 + 60000 = 100000, while the two
        // equal Kredit lines both stay. Merging equal lines, as a plain SQL UNION does, would lose
        // 25000. A line with amount 0 is kept too.
        const QList<QPair<QString, qint64>> expected{
            {QStringLiteral("DEBIT BCA"), 30000}, {QStringLiteral("Kredit"), 25000}, {QStringLiteral("Kredit"), 25000},
            {QStringLiteral("Tunai"), 0},         {QStringLiteral("UANG"), 100000}};
        QCOMPARE(lines, expected);
    }

    // The credit list: posted credit receipts of the cashier and period, by customer name.
    void creditReceiptsOfThePeriod()
    {
        TestEnv env;
        addCashiers(env.dm());
        env.dm().exec(QStringLiteral("INSERT INTO G4_pembeli_1 (idpembeli, kode, nama) VALUES (11, 'P11', 'Budi'), (12, 'P12', 'Ani')"));
        const auto receipt = [&](const char *nojual, const QDate &day, int customer, const char *type, bool posted, int op,
                                 qint64 sisa) {
            env.dm().exec(QStringLiteral("INSERT INTO G8_jual_1 (nojual, tgljual, jenisjual, idpembeli, posted, idoperator, sisa) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {QString::fromLatin1(nojual), day.toString(QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(type),
                           customer, posted ? 1 : 0, op, double(sisa)});
        };
        const QDate d = shiftDay();
        // The first two receipts belong in the list, the second one on the last day of the period,
        // so the end date is inclusive. The others each miss a condition, and their differing
        // amounts show which filter has let a row through.
        receipt("7000021.01", d, 11, "Kredit", true, Cashier, 30000);
        receipt("7000022.01", d.addDays(1), 12, "Kredit", true, Cashier, 20000);
        receipt("7000023.01", d, 12, "Kredit", false, Cashier, 99000);       // not posted
        receipt("7000024.01", d, 12, "Tunai", true, Cashier, 0);             // not credit
        receipt("7000025.01", d, 11, "Kredit", true, OtherCashier, 77000);   // another cashier
        receipt("7000026.01", d.addDays(5), 11, "Kredit", true, Cashier, 66000);   // after the period

        QStringList got;
        for (const shiftreport::CreditReceipt &r : shiftreport::creditReceipts(env.dm(), d, d.addDays(1), Cashier))
            got << QStringLiteral("%1 %2 %3").arg(r.nama, r.nojual, r.sisa.toPlain());
        // Ani comes before Budi although her receipt is a day later, which proves the order by
        // name and not by date or number.
        QCOMPARE(got, (QStringList{QStringLiteral("Ani 7000022.01 20000"), QStringLiteral("Budi 7000021.01 30000")}));
    }

    // The portal keeps one row per cashier, store and day: sending again replaces it.
    void uploadReplacesThePortalRow()
    {
        REQUIRE_MARIADB();
        TestEnv env;
        // A connection of the test's own, used to prepare and read the portal's table apart from
        // the OnlineConnection that does the upload.
        QSqlDatabase remote = onlinefixtures::freshRemote(QStringLiteral("shiftreport_portal"), QStringLiteral("portal-check"));
        // Must come before portalIds(), which takes no argument and finds store 17 and registrant
        // 901 in the settings written here.
        onlinefixtures::pointSettingsAt(env, QStringLiteral("shiftreport_portal"), 17, testmariadb::host(), testmariadb::port());
        WRITTEN(env.settings().write(keys::IdPendaftar, QStringLiteral("901")));
        // Another store's row for the same cashier and day stays.
        schema::exec(remote, QStringLiteral("INSERT INTO tb_uang_kasir (tanggal, operator, id_kasir, id_toko, selisih) "
                                            "VALUES ('2024-03-05', 'Lain', 3, 18, 1)"));
        OnlineConnection portal(QStringLiteral("shift-portal"));

        const shiftreport::PortalIds ids = shiftreport::portalIds();
        QCOMPARE(ids.storeId, 17);
        QCOMPARE(ids.registrantId, 901);
        shiftreport::UploadResult sent = shiftreport::upload(env.dm(), portal, cashier(), shiftReport(), ids);
        QVERIFY2(sent.sent, qPrintable(sent.error));
        shiftreport::Report later = shiftReport();
        // Only the counted cash changes, so the second upload can be recognised: 356000 - 355000
        // gives a selisih of 1000 instead of -5000.
        later.figures.drawer = rp(356000);
        sent = shiftreport::upload(env.dm(), portal, cashier(), later, ids);
        QVERIFY2(sent.sent, qPrintable(sent.error));
        QCOMPARE(shiftreport::uploadNotice(sent),
                 (QStringList{QStringLiteral("Laporan Anda Terkirim ke Server Online"), QStringLiteral("Terimakasih Sudah Berlangganan")}));

        QSqlQuery q = schema::exec(remote, QStringLiteral(
            "SELECT tanggal, operator, jual_tunai, jual_kredit, jual_konsinyasi, uang_cash, uang_modal, total, pengeluaran, "
            "grand_total, uang_drawer, selisih, harga_pokok, laba, id_kasir, id_pendaftar, shift FROM tb_uang_kasir "
            "WHERE id_toko = 17"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), shiftDay());
        QCOMPARE(q.value(1).toString(), QStringLiteral("Siti Aminah"));
        // The portal's names differ from the methods': its total is subTotal() = 380000 and its
        // grand_total is total() = 355000, not grandTotal(), which is 246500.
        const QList<qint64> amounts{180000, 50000, 20000, 180000, 200000, 380000, 25000, 355000, 356000, 1000, 201000, 49000};
        for (int i = 0; i < amounts.size(); ++i)
            QCOMPARE(Money::fromVariant(q.value(2 + i)), rp(amounts.at(i)));
        QCOMPARE(q.value(14).toInt(), Cashier);
        QCOMPARE(q.value(15).toInt(), 901);
        QCOMPARE(q.value(16).toInt(), 2);
        QVERIFY(!q.next());
        // The replaced row of store 17 plus the untouched one of store 18; a replacement that
        // matched only cashier and day would have hit both.
        QCOMPARE(schema::scalar(remote, QStringLiteral("SELECT COUNT(*) FROM tb_uang_kasir")).toInt(), 2);
        // The handle is let go first, because removeDatabase warns about a connection that is
        // still in use.
        remote = {};
        QSqlDatabase::removeDatabase(QStringLiteral("portal-check"));
    }

    // A server that does not answer: said so, and the local row stays.
    void uploadToDeadServerKeepsTheLocalRow()
    {
        TestEnv env;
        // Port 1 on the local machine stands for a server that does not answer, so this test needs
        // no MariaDB.
        onlinefixtures::pointSettingsAt(env, QStringLiteral("portal"), 17, QStringLiteral("127.0.0.1"), 1);
        // Saved before the upload is tried, so that the count at the end shows a failed upload
        // does not undo the local report.
        QVERIFY(shiftreport::save(env.dm(), cashier(), shiftReport()).ok());
        OnlineConnection portal(QStringLiteral("shift-portal-dead"));
        const shiftreport::UploadResult sent = shiftreport::upload(env.dm(), portal, cashier(), shiftReport(), shiftreport::portalIds());
        QVERIFY(!sent.sent);
        QVERIFY(!sent.error.isEmpty());
        QCOMPARE(shiftreport::uploadNotice(sent),
                 (QStringList{QStringLiteral("Silahkan Cek Koneksi Internet"), QStringLiteral("Laporan Tidak Terkirim ke Server"),
                              QStringLiteral("Silahkan Ulangi Lagi")}));
        QCOMPARE(storedShiftRows(env), 1);
    }
};

// Runs the tests under a QCoreApplication, without a display. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestShiftReport)
#include "tst_shiftreport.moc"
