// A day of the cash book, on both backends: the cashier deposits on either side, cash
// purchases, refunds of returns, settlements of receivables and payables, the administrator's
// own entries, the window's capital item, the cashier's expenses from the shift report and the
// ledger's cash journals; then each of them amended and each taken back, through the command
// its window runs where it has one (the expense's edit and delete, the cash journal's edit and
// the journal list's delete) and through the cash book's amendment and take-back otherwise.
// After every step the books must agree: each row of an account starts where the row before
// it ended, every balance row holds what its account's last row ends with, every cash-flow
// row stands by the cash-book row of its save, and every journal's header equals its debits
// and its credits. Once everything is taken back the accounts hold nothing again.

#include "tests/journals/cashbookchecks.h"
#include "tests/journals/cashformfixtures.h"
#include "tests/journals/settlementfixtures.h"
#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/backendfixture.h"

#include "journals/core/admincashentry.h"
#include "journals/core/cashbook.h"
#include "journals/core/cashierexpense.h"
#include "journals/core/cashjournal.h"
#include "journals/core/settlement.h"
#include "ledger/core/journalbook.h"

#include "schema/ledgerids.h"

#include <QTest>
#include <functional>

using namespace journals;

namespace {

using cashformfixtures::rp;

const QDate Day(2024, 3, 15);

// What the books show wrong, one line each; empty when they agree.
QString disagreements(const core::DbContext &db)
{
    return (cashbookchecks::brokenRunningBalances(db, true) + cashbookchecks::orphanCashFlows(db) + ledgerfixtures::unevenJournals(db))
        .join(QLatin1Char('\n'));
}

// One booking of the day and how it is amended and taken back.
struct Booking {
    QString name;
    PostingContext context;
    qint64 row = 0;               // its cash-book row
    qint64 journal = 0;           // a cash journal's id
    std::function<void(Booking &)> amend;
    std::function<void(Booking &)> takeBack;
};

// The row amended through the cash book: `change` alters its stored movement.
void amendRow(const core::DbContext &db, Booking &b, const std::function<void(CashMovement &)> &change)
{
    db.transaction([&] {
        CashMovement m = storedCash(db, b.context.twin, b.row).movement;
        QVERIFY2(m.amount > Money(), qPrintable(b.name));
        m.context = b.context;
        change(m);
        b.row = amendCash(db, b.row, m).idtrans;
        QVERIFY2(b.row != 0, qPrintable(b.name));
    });
}

void takeBackRow(const core::DbContext &db, const Booking &b)
{
    db.transaction([&] { QVERIFY2(takeBackCash(db, b.context, b.row), qPrintable(b.name)); });
}

CashJournal cashJournal(CashJournalKind kind, const QTime &jam)
{
    CashJournal j;
    j.kind = kind;
    j.tanggal = Day;
    j.nota = kind == CashJournalKind::Receipt ? QStringLiteral("BKM-7") : QStringLiteral("BKK-7");
    j.keterangan = QStringLiteral("Sewa gudang");
    j.cashAccount = ledgerid::ShopCash;
    j.jam = jam;
    j.operatorId = 1;
    if (kind == CashJournalKind::Receipt)
        j.lines << ledger::EntryLine{ledgerid::CashSales, {}, {}, {}, rp(150000)}
                << ledger::EntryLine{ledgerid::CashSurplus, {}, {}, {}, rp(50000)};
    else
        j.lines << ledger::EntryLine{ledgerid::Salaries, {}, {}, rp(70000), {}}
                << ledger::EntryLine{ledgerid::OtherExpenses, {}, {}, rp(30000), {}};
    return j;
}

} // namespace

class TestCashBookTakeBack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        attachCashJournalRemoval();
        installCashierExpenseCommands();
    }

    void dayOfTheCashBook_data() { BackendFixture::addBackendColumn(); }
    void dayOfTheCashBook()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        core::DbContext db(fixture->dm());
        const QString prefix = fixture->dm().AwalanJurnal;
        const cashformfixtures::Setup s = cashformfixtures::setUp(db);
        // The ledger side books a second record of each kind.
        const cashformfixtures::Sources second = cashformfixtures::addSources(db, cashformfixtures::Sources::Second);
        const int moneyIn = cashformfixtures::category(db, "TM", "Titipan Masuk", "Masuk", "Kewajiban", 2);
        const int moneyOut = cashformfixtures::category(db, "BL", "Biaya Lain Kasir", "Keluar", "Biaya", 5);
        QCOMPARE(disagreements(db), QString());

        // Every save of the day at its own minute, as a day runs.
        QTime clock(8, 0);
        const auto next = [&clock] {
            clock = clock.addSecs(60);
            return clock;
        };
        QList<Booking> day;
        const auto step = [&](const QString &what) { QVERIFY2(disagreements(db).isEmpty(), qPrintable(what + QStringLiteral(":\n") + disagreements(db))); };

        // The multi-mode cash form in every context that books money.
        const auto cashForm = [&](const QString &name, const PostingContext &c, qint64 amount, const std::function<void(CashFormEntry &)> &pick) {
            CashFormEntry e = cashformfixtures::entryFor(s, c, amount);
            e.jam = next();
            if (pick)
                pick(e);
            const CashFormSaved saved = saveCashForm(db, e, prefix);
            QVERIFY2(saved.save.ok(), qPrintable(name + QStringLiteral(": ") + saved.save.message));
            Booking b{name, c, saved.cash.idtrans, 0, {}, {}};
            // The deposit moves to the next day; the others change their amount.
            b.amend = [&db, c](Booking &me) {
                amendRow(db, me, [c](CashMovement &m) {
                    if (c.source == Source::CashierTakings)
                        m.tanggal = m.tanggal.addDays(1);
                    m.amount = m.amount + Money::fromRupiah(1000);
                });
            };
            b.takeBack = [&db](Booking &me) { takeBackRow(db, me); };
            day << b;
            step(name);
        };
        cashForm(QStringLiteral("deposit, admin-shop side"), menuCashierTakings(), 580000, {});
        cashForm(QStringLiteral("deposit, ledger side"), windowCashierTakings(), 350000, [&](CashFormEntry &e) { e.shift = second.shift; });
        cashForm(QStringLiteral("cash purchase, admin-shop side"), menuCashPurchase(), 120000, {});
        cashForm(QStringLiteral("cash purchase, ledger side"), windowCashPurchase(), 90000, [&](CashFormEntry &e) { e.purchase = second.purchase; });
        cashForm(QStringLiteral("purchase-return refund, admin-shop side"), menuPurchaseReturnRefund(), 75000, {});
        cashForm(QStringLiteral("purchase-return refund, ledger side"), windowPurchaseReturnRefund(), 35000,
                 [&](CashFormEntry &e) { e.purchaseReturn = second.purchaseReturn; });
        cashForm(QStringLiteral("sales-return refund, admin-shop side"), menuSalesReturnRefund(), 45000, {});
        cashForm(QStringLiteral("sales-return refund, ledger side"), windowSalesReturnRefund(), 15000,
                 [&](CashFormEntry &e) { e.salesReturn = second.salesReturn; });
        cashForm(QStringLiteral("cashier's capital"), menuCashierCapital(), 200000, {});
        cashForm(QStringLiteral("capital without a balance mode"), windowCashierCapital(), 100000, {});

        // Settlements: a customer's receivable in the admin-shop book, a supplier's debt on the
        // ledger side.
        const auto settle = [&](const QString &name, PartyKind kind, const PostingContext &c, qint64 sisa) {
            const qint64 party = settlementfixtures::addParty(db, kind, name);
            settlementfixtures::addNote(db, kind, party, name.left(3) + QStringLiteral("-1"), sisa);
            Settlement st = settlementfixtures::settlement(kind, c, PayWay::Cash, party, openNotes(db, kind, QStringLiteral("Kredit"), party));
            st.jam = next();
            const SettlementSaved saved = saveSettlement(db, st, prefix);
            QVERIFY2(saved.save.ok(), qPrintable(name + QStringLiteral(": ") + saved.save.message));
            Booking b{name, c, saved.cashRow, 0, {}, {}};
            b.amend = [&db](Booking &me) { amendRow(db, me, [](CashMovement &m) { m.amount = m.amount - Money::fromRupiah(500); }); };
            b.takeBack = [&db](Booking &me) { takeBackRow(db, me); };
            day << b;
            step(name);
        };
        settle(QStringLiteral("Pelanggan Satu"), PartyKind::Customer, menuReceivableSettlement(), 60000);
        settle(QStringLiteral("Pemasok Dua"), PartyKind::Supplier, windowSettlement(), 70000);

        // The administrator's own entries; the outgoing one is moved to the bank when amended.
        const auto adminEntry = [&](const QString &name, const QString &direction, int category, qint64 amount) {
            AdminCashEntry a{direction, category, ledgerid::ShopCash, Day, name, rp(amount), next(), 1};
            const AdminCashSaved saved = saveAdminCashEntry(db, a);
            QVERIFY2(saved.save.ok(), qPrintable(name + QStringLiteral(": ") + saved.save.message));
            Booking b{name, adminCashEntry(), saved.cash.idtrans, 0, {}, {}};
            const bool out = direction == QLatin1String("Keluar");
            b.amend = [&db, out](Booking &me) {
                amendRow(db, me, [out](CashMovement &m) {
                    if (out)
                        m.account = ledgerid::Bank;
                    else
                        m.amount = m.amount + Money::fromRupiah(2500);
                });
            };
            b.takeBack = [&db](Booking &me) { takeBackRow(db, me); };
            day << b;
            step(name);
        };
        adminEntry(QStringLiteral("Titipan"), QStringLiteral("Masuk"), moneyIn, 50000);
        adminEntry(QStringLiteral("Bensin"), QStringLiteral("Keluar"), moneyOut, 30000);

        // The cashier's expenses from the shift report, through its own commands.
        const auto expense = [&](const QString &text, qint64 amount) {
            CashierExpense e{0, moneyOut, Day, text, rp(amount), next(), 3, true};
            const SaveResult saved = saveCashierExpense(db, e);
            QVERIFY2(saved.ok(), qPrintable(text + QStringLiteral(": ") + saved.message));
            Booking b{text, cashierExpenseEntry(), saved.id.toLongLong(), 0, {}, {}};
            b.amend = [&db, e](Booking &me) {
                CashierExpense edit = e;
                edit.editId = me.row;
                edit.jumlah = e.jumlah + Money::fromRupiah(750);
                const SaveResult r = saveCashierExpense(db, edit);
                QVERIFY2(r.ok(), qPrintable(me.name + QStringLiteral(": ") + r.message));
                QVERIFY(unpostCashierExpense(db, me.row).ok());
            };
            b.takeBack = [&db](Booking &me) {
                const SaveResult r = deleteCashierExpense(db, me.row);
                QVERIFY2(r.ok(), qPrintable(me.name + QStringLiteral(": ") + r.message));
            };
            day << b;
            step(text);
        };
        expense(QStringLiteral("Beli Plastik"), 10000);
        expense(QStringLiteral("Parkir"), 5000);

        // The ledger's cash journals, edited and deleted as the journal list does.
        const auto journal = [&](const QString &name, CashJournalKind kind) {
            const CashJournal j = cashJournal(kind, next());
            const CashJournalSaved saved = saveCashJournal(db, j, prefix);
            QVERIFY2(saved.save.ok(), qPrintable(name + QStringLiteral(": ") + saved.save.message));
            Booking b{name, windowCashJournal(), saved.cash.idtrans, saved.idjv, {}, {}};
            b.amend = [&db, kind, prefix](Booking &me) {
                CashJournal edit = storedCashJournal(db, kind, me.journal);
                if (kind == CashJournalKind::Receipt)
                    edit.lines[0].credit = edit.lines[0].credit + Money::fromRupiah(25000);
                else
                    edit.cashAccount = ledgerid::Bank;
                const CashJournalSaved r = saveCashJournal(db, edit, prefix, me.journal);
                QVERIFY2(r.save.ok(), qPrintable(me.name + QStringLiteral(": ") + r.save.message));
                me.row = r.cash.idtrans;
            };
            b.takeBack = [&db](Booking &me) {
                const ledger::DeleteResult r = ledger::deleteJournal(db, me.journal);
                QVERIFY2(r.save.ok(), qPrintable(me.name + QStringLiteral(": ") + r.save.message));
            };
            day << b;
            step(name);
        };
        journal(QStringLiteral("Jurnal Kas/Bank Masuk"), CashJournalKind::Receipt);
        journal(QStringLiteral("Jurnal Kas/Bank Keluar"), CashJournalKind::Payment);

        QVERIFY(db.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow WHERE id_trans <> 0")).toInt() > 10);

        // Each amended, from the day's first booking to its last, then each taken back, every
        // other one first so that rows go from the middle of the accounts as well as the ends.
        for (Booking &b : day) {
            b.amend(b);
            if (QTest::currentTestFailed())
                return;
            step(b.name + QStringLiteral(" amended"));
        }
        QList<int> order;
        for (int i = 0; i < day.size(); i += 2)
            order << i;
        for (int i = 1; i < day.size(); i += 2)
            order << i;
        for (const int i : std::as_const(order)) {
            day[i].takeBack(day[i]);
            if (QTest::currentTestFailed())
                return;
            step(day.at(i).name + QStringLiteral(" taken back"));
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_kaskeluar")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow WHERE id_trans <> 0")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM jv WHERE transtype IN ('Kas/Bank Masuk', 'Kas/Bank Keluar') AND urut IS NULL"))
                     .toInt(),
                 0);
    }
};

QTEST_MAIN(TestCashBookTakeBack)
#include "tst_cashbooktakeback.moc"
