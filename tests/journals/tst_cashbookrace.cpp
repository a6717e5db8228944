// Several workstations booking cash on one account at once, locally and on the server: the
// account's balance is the sum of its rows, and each row's balance before and after follows
// the row booked before it.

#include "tests/support/backendfixture.h"
#include "tests/support/workers.h"

#include "journals/core/cashbook.h"

#include "schema/ledgerids.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

#include <QTest>

using namespace journals;

namespace {

// Books `argument` receipts of (copy + 1) * 1000 + n on the ledger side of the shop's cash,
// with a payment of 1 after every third; reports "failed <message>" for a save that failed.
const workers::Worker bookCash(QStringLiteral("bookCash"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    core::DbContext db(dm);
    const int bookings = w.argument().toInt();
    w.ready();
    for (int n = 1; n <= bookings; ++n) {
        CashMovement m;
        m.context = n % 3 == 0 ? windowCashJournal() : windowCashierTakings();
        m.account = ledgerid::ShopCash;
        m.direction = n % 3 == 0 ? Direction::Out : Direction::In;
        m.amount = Money::fromRupiah(n % 3 == 0 ? 1 : (w.index() + 1) * 1000 + n);
        m.tanggal = QDate(2024, 3, 15);
        m.keterangan = QStringLiteral("Kas %1/%2").arg(w.index()).arg(n);
        m.category = ledgerid::CategoryCashJournal;
        m.tipeakun = QStringLiteral("Pendapatan");
        const SaveResult r = runSave(db, rights::command::ItemSave, [&] {
            postCash(db, m);
            return SaveResult::saved();
        });
        if (!r.ok())
            w.report(QStringLiteral("failed ") + r.message);
    }
    return 0;
});

} // namespace

class TestCashBookRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workstationsBookingAtOnce_data() { BackendFixture::addBackendColumn(); }
    void workstationsBookingAtOnce()
    {
        QFETCH(bool, mariadb);
        const int copies = 4;
        const int bookings = 15;
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        core::DbContext db(fixture->dm());

        const QList<workers::Result> results = workers::run(QStringLiteral("bookCash"), copies, fixture->env(), QString::number(bookings));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok() && r.reports.isEmpty(), qPrintable(workers::describe(results)));

        const CashBalance b = *balanceRow(db, ledgerid::ShopCash);
        QSqlQuery q = db.exec(QStringLiteral("SELECT idtrans, Masuk, keluar, awal, saldo, id_kas_bank FROM G9_kaskeluar_GL "
                                             "ORDER BY idtrans"));
        Money running;
        Money in;
        Money out;
        int rows = 0;
        while (q.next()) {
            ++rows;
            const Money masuk = Money::fromVariant(q.value(1));
            const Money keluar = Money::fromVariant(q.value(2));
            QCOMPARE(q.value(5).toLongLong(), b.idsaldo);
            // Each row starts where the row before it ended.
            QCOMPARE(Money::fromVariant(q.value(3)), running);
            running = running + masuk - keluar;
            QCOMPARE(Money::fromVariant(q.value(4)), running);
            in += masuk;
            out += keluar;
        }
        QCOMPARE(rows, copies * bookings);
        QCOMPARE(b.masukGl, in);
        QCOMPARE(b.keluarGl, out);
        QCOMPARE(b.saldoGl, running);
        QCOMPARE(b.saldo, Money());
    }
};

WORKERS_TEST_MAIN(TestCashBookRace)
#include "tst_cashbookrace.moc"
