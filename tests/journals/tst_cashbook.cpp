// The cash book's running balance on both sides and both twins, the openers' posting
// contexts, the balance row of an account that had none, the posting roles, and the cash
// receipt and payment journals with their stored rows.

#include "tests/journals/cashbookchecks.h"
#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/testenv.h"

#include "journals/core/cashbook.h"
#include "journals/core/cashcategories.h"
#include "journals/core/cashflow.h"
#include "journals/core/cashjournal.h"
#include "journals/core/defaultaccounts.h"
#include "journals/core/postingcontext.h"
#include "journals/core/postingroles.h"
#include "ledger/core/journalbook.h"

#include "schema/ledgerids.h"
#include "shell/core/rowreader.h"

#include <QTest>

using namespace journals;
using namespace ledgerfixtures;

// Tests the cash book and the code around it by writing through the real save functions and
// reading the stored rows back with plain SQL. The low-level tests build a movement with
// movement(), book it with post() inside a transaction, and compare the returned id, awal and
// saldo with the book row and the balance row. The journal tests send receipt() or payment()
// through saveCashJournal, then edit or delete the result and check that journal, cash book and
// balance still agree. The chain check from cashbookchecks runs after the changes that can shift
// later rows. PostingContext is declared as a metatype so that it can be a column of the
// data-driven tests.
Q_DECLARE_METATYPE(journals::PostingContext)

namespace {

// The totals of one balance row, without its id: the first three belong to the shop side, the ones
// ending in Gl to the ledger side. On each side saldo is expected to equal masuk minus keluar,
// which the tests check instead of assuming.
struct Balance {
    Money masuk, keluar, saldo, masukGl, keluarGl, saldoGl;
};

// Takes the ledger account id, not idsaldo, and dereferences the row without a check, so the
// account must already have a balance row. A test of an account that may lack one asks balanceRow
// directly.
Balance balanceOf(const core::DbContext &db, int account)
{
    const CashBalance b = *balanceRow(db, account);
    return {b.masuk, b.keluar, b.saldo, b.masukGl, b.keluarGl, b.saldoGl};
}

// Derives both saldo columns from the totals, so the row starts consistent: 1000, 200, 500, 100
// gives 800 on the shop side and 400 on the ledger side. It is an UPDATE, so an account without a
// balance row stays without one. No book row is written, so an account's first row may then start
// above 0, and the chain check has to run without openingZero.
void setBalance(const core::DbContext &db, int account, qint64 masuk, qint64 keluar, qint64 masukGl, qint64 keluarGl)
{
    db.exec(QStringLiteral("UPDATE G9_saldokas SET masuk = ?, keluar = ?, saldo = ?, masuk_gl = ?, keluar_gl = ?, saldo_gl = ? "
                           "WHERE id_gl = ?"),
            {rp(masuk).toVariant(), rp(keluar).toVariant(), rp(masuk - keluar).toVariant(), rp(masukGl).toVariant(),
             rp(keluarGl).toVariant(), rp(masukGl - keluarGl).toVariant(), account});
}

// A complete movement that differs only in context, direction, amount and account. The fixed date
// matters, because weekday, week, month and year of the stored row are compared with values worked
// out from 15 March 2024. The time of 10:00 is what the amendment tests later expect to find kept.
CashMovement movement(const PostingContext &c, Direction d, qint64 amount, int account = ledgerid::ShopCash)
{
    CashMovement m;
    m.context = c;
    m.account = account;
    m.direction = d;
    m.amount = rp(amount);
    m.tanggal = QDate(2024, 3, 15);
    m.keterangan = QStringLiteral("Uji kas");
    m.category = ledgerid::CategoryCashJournal;
    m.tipeakun = QStringLiteral("Pendapatan");
    m.jam = QTime(10, 0);
    m.operatorId = 1;
    return m;
}

// postCash refuses to run outside a transaction, so each single posting gets one here. The result
// is carried out of the lambda through the captured reference.
PostedCash post(const core::DbContext &db, const CashMovement &m)
{
    PostedCash p;
    db.transaction([&] { p = postCash(db, m); });
    return p;
}

// Two credit lines of 150000 and 50000. The cash account is not among the lines: the save adds its
// debit of 200000 itself.
CashJournal receipt()
{
    CashJournal j;
    j.kind = CashJournalKind::Receipt;
    j.tanggal = QDate(2024, 3, 15);
    j.nota = QStringLiteral("BKM-7");
    j.keterangan = QStringLiteral("Sewa gudang");
    j.memo = QStringLiteral("catatan");
    j.cashAccount = ledgerid::ShopCash;
    j.jam = QTime(9, 30, 5);
    j.operatorId = 1;
    j.lines << ledger::EntryLine{ledgerid::CashSales, {}, {}, {}, rp(150000)}
            << ledger::EntryLine{ledgerid::CashSurplus, {}, {}, {}, rp(50000)};
    return j;
}

// Takes the header of receipt(), voucher number and cash account included, and replaces the lines
// with two debits, 70000 and 30000, against which the save credits 100000 to cash.
CashJournal payment()
{
    CashJournal j = receipt();
    j.kind = CashJournalKind::Payment;
    j.lines = {ledger::EntryLine{ledgerid::Salaries, {}, {}, rp(70000), {}},
               ledger::EntryLine{ledgerid::OtherExpenses, {}, {}, rp(30000), {}}};
    return j;
}

// Returns a journal's lines in seq order as pairs of a packed key and a whole-rupiah amount, so
// that one comparison covers order, account and sign. Debits come out positive and credits
// negative.
QList<QPair<int, qint64>> journalLines(const core::DbContext &db, qint64 idjv)
{
    QList<QPair<int, qint64>> lines;
    QSqlQuery q = db.exec(QStringLiteral("SELECT seq, idakungl, jumlah FROM jvdet WHERE idjv = ? ORDER BY seq"), {idjv});
    while (q.next()) {
        lines << qMakePair(q.value(0).toInt() * 1000 + q.value(1).toInt(), qint64(Money::fromVariant(q.value(2)).toDouble()));
    }
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data slot once per data
// row. Tests that use the database make their own TestEnv, and many count all rows of a table, so
// they rely on starting with empty books.
class TestCashBook : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The balance before and after around each posting, read from the twin's own column;
    // only the balance mode's totals move.
    void runningBalance_data()
    {
        // The values streamed into each row below must follow the order of these columns, and
        // QFETCH finds them by exactly these names.
        QTest::addColumn<PostingContext>("context");
        QTest::addColumn<bool>("moneyIn");
        QTest::addColumn<qint64>("awal");
        QTest::addColumn<qint64>("saldo");
        QTest::addColumn<qint64>("shopBalance");
        QTest::addColumn<qint64>("ledgerBalance");
        // Before: shop 1000 in, 200 out (800); ledger 500 in, 100 out (400). Amount 300.
        QTest::newRow("shop side in") << menuCashierTakings() << true << qint64(800) << qint64(1100) << qint64(1100) << qint64(400);
        // 800 - 300 = 500 in the row and in the shop balance, while the ledger balance stays at
        // 400.
        QTest::newRow("shop side out") << menuCashPurchase() << false << qint64(800) << qint64(500) << qint64(500) << qint64(400);
        // The ledger side starts from its own 400, not from the shop's 800: 400 + 300 = 700, and
        // the shop balance stays at 800.
        QTest::newRow("ledger side in") << windowCashierTakings() << true << qint64(400) << qint64(700) << qint64(800) << qint64(700);
        QTest::newRow("ledger side out") << windowCashJournal() << false << qint64(400) << qint64(100) << qint64(800) << qint64(100);
        // The movement of 300 is still written as a row, but awal and saldo both hold the
        // unchanged shop balance of 800 and neither side's totals move.
        QTest::newRow("no balance mode") << windowCashierCapital() << false << qint64(800) << qint64(800) << qint64(800) << qint64(400);
        // Expects the same figures as the first row: a context without a side still adds to the
        // shop totals, 800 + 300 = 1100.
        QTest::newRow("shop twin, no side") << adminCashEntry() << true << qint64(800) << qint64(1100) << qint64(1100) << qint64(400);
    }
    void runningBalance()
    {
        QFETCH(PostingContext, context);
        QFETCH(bool, moneyIn);
        QFETCH(qint64, awal);
        QFETCH(qint64, saldo);
        QFETCH(qint64, shopBalance);
        QFETCH(qint64, ledgerBalance);
        TestEnv env;
        core::DbContext db(env.dm());
        setBalance(db, ledgerid::ShopCash, 1000, 200, 500, 100);
        // Read before posting, to prove that the posting uses the existing balance row and does
        // not make a second one.
        const qint64 idsaldo = balanceRow(db, ledgerid::ShopCash)->idsaldo;
        const PostedCash p = post(db, movement(context, moneyIn ? Direction::In : Direction::Out, 300));
        QCOMPARE(p.idsaldo, idsaldo);
        QCOMPARE(p.awal, rp(awal));
        QCOMPARE(p.saldo, rp(saldo));
        const Balance b = balanceOf(db, ledgerid::ShopCash);
        QCOMPARE(b.saldo, rp(shopBalance));
        QCOMPARE(b.saldoGl, rp(ledgerBalance));
        // Checks the totals against the balance on both sides, so a posting that changed saldo but
        // not masuk or keluar, or the other way round, would fail here.
        QCOMPARE(b.masuk - b.keluar, b.saldo);
        QCOMPARE(b.masukGl - b.keluarGl, b.saldoGl);

        // The row must land in the book of the context's twin and nowhere else, so the other book
        // is counted as well.
        const QString book = cashBookTable(context.twin);
        const QString other = cashBookTable(context.twin == Twin::Ledger ? Twin::Shop : Twin::Ledger);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM %1").arg(book)), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM %1").arg(other)), 0);
        QSqlQuery q = db.exec(QStringLiteral("SELECT Masuk, keluar, awal, saldo, id_kas_bank, gl, hari, mingguke, periode, tahun "
                                             "FROM %1 WHERE idtrans = ?").arg(book),
                              {p.idtrans});
        QVERIFY(q.next());
        // The money column of the other direction stays unset.
        QCOMPARE(q.value(moneyIn ? 1 : 0).isNull(), true);
        QCOMPARE(Money::fromVariant(q.value(moneyIn ? 0 : 1)), rp(300));
        QCOMPARE(Money::fromVariant(q.value(2)), rp(awal));
        QCOMPARE(Money::fromVariant(q.value(3)), rp(saldo));
        QCOMPARE(q.value(4).toLongLong(), idsaldo);
        QCOMPARE(q.value(5).toInt(), ledgerid::CategoryCashJournal);
        // These four are derived from the movement's date: 15 March 2024 is a Friday in week 11 of
        // the year, month 3.
        QCOMPARE(q.value(6).toString(), QStringLiteral("Jumat"));
        QCOMPARE(q.value(7).toInt(), 11);
        QCOMPARE(q.value(8).toInt(), 3);
        QCOMPARE(q.value(9).toInt(), 2024);
    }

    // Booked once on each side: each side's totals and book move on their own.
    void bothSidesIndependent()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // No opening balance is set, so the expected 100 and 40 also show that the cash account of
        // a new database starts at 0 on both sides.
        post(db, movement(menuCashierTakings(), Direction::In, 100));
        post(db, movement(windowCashierTakings(), Direction::In, 40));
        const Balance b = balanceOf(db, ledgerid::ShopCash);
        QCOMPARE(b.saldo, rp(100));
        QCOMPARE(b.saldoGl, rp(40));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar")), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL")), 1);
    }

    // Each opener passes its strings; a receiver reading them gets the opener's context back.
    void openerTable_data()
    {
        QTest::addColumn<PostingContext>("context");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("postingMode");
        // The posting mode is produced by the context itself and read back by the test, and the
        // row name joins opener, caption and receiver so that a failure tells which case broke.
        for (const OpenerCase &c : openerCases())
            QTest::newRow(qPrintable(c.opener + QLatin1Char(' ') + c.caption + QLatin1Char(' ') + c.receiver))
                << c.context << c.opener << c.context.postingMode();
    }
    void openerTable()
    {
        QFETCH(PostingContext, context);
        QFETCH(QString, opener);
        QFETCH(QString, postingMode);
        // These three strings are all that fromFields receives, so balance, twin, side and source
        // must all be recoverable from them. Two contexts that differ in one of these but give the
        // same three strings would fail here.
        const PostingContext read = fromFields(postingMode, context.balanceModeText(), context.glSuffix());
        QCOMPARE(read.balance, context.balance);
        QCOMPARE(read.twin, context.twin);
        QCOMPARE(read.side, context.side);
        QCOMPARE(read.source, context.source);
        // Contexts opened from the menu must carry an empty suffix and the shop's balance mode,
        // whatever their source is.
        if (opener == QLatin1String("Menu")) {
            QCOMPARE(context.glSuffix(), QString());
            QCOMPARE(context.balanceModeText(), QStringLiteral("MYKAS"));
        }
    }
    // Pins the literal strings. The round trip in openerTable would still pass if a string were
    // changed in the writer and the reader alike, so a changed spelling shows up only here.
    void openerStrings()
    {
        QCOMPARE(menuCashierTakings().postingMode(), QStringLiteral("KAS_KASIR"));
        QCOMPARE(menuCashierCapital().postingMode(), QStringLiteral("MOKASIR"));
        QCOMPARE(windowCashierTakings().postingMode(), QStringLiteral("TRIMKASIR"));
        QCOMPARE(windowCashPurchase().postingMode(), QStringLiteral("GL_BELI"));
        QCOMPARE(windowSettlement().postingMode(), QStringLiteral("KASGL"));
        QCOMPARE(windowSalary().glSuffix(), QStringLiteral("_GL"));
        // The cashier's capital from the window has neither posting mode nor balance mode, which
        // is why other tests use it as the case where no totals move.
        QCOMPARE(windowCashierCapital().postingMode(), QString());
        QCOMPARE(windowCashierCapital().balanceModeText(), QString());
        QVERIFY(menuCashierTakings().writesCashFlow());
        QVERIFY(windowCashierTakings().writesJournal());
        // Letter case of the suffix and blanks around the strings do not change what they mean.
        QCOMPARE(fromFields(QStringLiteral("KAS_RB "), QStringLiteral("MYKAS"), QString()), menuPurchaseReturnRefund());
        QCOMPARE(fromFields(QStringLiteral("RJ"), QStringLiteral("MYGL"), QStringLiteral("_gl")), windowSalesReturnRefund());
        QCOMPARE(cashBookTable(Twin::Ledger), QStringLiteral("G9_kaskeluar_GL"));
    }

    // An account marked cash without its balance row gets one; no row is booked on 0.
    void accountWithoutBalanceRow()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // Takes away the row that a new database has for the bank, leaving an account that exists
        // in the chart but has no balance row.
        db.exec(QStringLiteral("DELETE FROM G9_saldokas WHERE id_gl = ?"), {ledgerid::Bank});
        QVERIFY(!balanceRow(db, ledgerid::Bank));
        // The posting has to create the missing row first and then book on it: the returned
        // idsaldo is the new row's, awal is 0 and saldo 250.
        const PostedCash p = post(db, movement(windowCashJournal(), Direction::In, 250, ledgerid::Bank));
        const auto made = balanceRow(db, ledgerid::Bank);
        QVERIFY(made);
        QVERIFY(p.idsaldo > 0);
        QCOMPARE(p.idsaldo, made->idsaldo);
        QCOMPARE(made->saldoGl, rp(250));
        QCOMPARE(p.awal, Money());
        QCOMPARE(p.saldo, rp(250));
        // A row on id 0 would belong to no account. brokenRunningBalances skips such rows, so it
        // would not report one, and they have to be counted here.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL WHERE id_kas_bank = 0")), 0);
    }

    // A new database holds a balance row for each cash and bank account of its chart.
    void newDatabaseHasBalanceRows()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // balanceOf dereferences the balance row of the account it is given, so the tests that use
        // it on the shop cash and the bank depend on these rows being there from the start.
        for (int account : {ledgerid::CashierCapital, ledgerid::ShopCash, ledgerid::Bank})
            QVERIFY(balanceRow(db, account));
    }

    // The poster only runs inside a save's transaction.
    void outsideTransactionRefused()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // The movement itself is valid, so the missing transaction is the only reason to throw.
        // The count after it shows that the refusal comes before anything is written.
        QVERIFY_THROWS_EXCEPTION(schema::DbError, postCash(db, movement(menuCashierTakings(), Direction::In, 1)));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar")), 0);
    }

    // Sets one flag and leaves the others at their defaults, so a flag bound to the wrong column
    // would show. The direction is not set either: a row left as it is must be stored as "Masuk".
    void cashFlowRowFlagsWritten()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        CashFlowRow r;
        r.tanggal = QDate(2024, 3, 15);
        r.namaPoskas = QStringLiteral("Penjualan");
        r.jumlah = rp(5000);
        r.idTrans = 7;
        r.kreditJual = true;
        qint64 id = 0;
        db.transaction([&] { id = writeCashFlow(db, r); });
        QSqlQuery q = db.exec(QStringLiteral("SELECT maskul, kredit_jual, kredit_beli, jurnal_hpp, posted_gl, id_trans, hari "
                                             "FROM G9_cashflow WHERE idcs = ?"),
                              {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Masuk"));
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toInt(), 0);
        QCOMPARE(q.value(3).toInt(), 0);
        QCOMPARE(q.value(4).toInt(), 0);
        QCOMPARE(q.value(5).toInt(), 7);
        QCOMPARE(q.value(6).toString(), QStringLiteral("Jumat"));
    }

    // An empty role refuses with its text instead of giving account 0.
    void postingRoles_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("id");
        // Id 0 stands for "no account" in the expected results. A NULL column and a stored 0 must
        // both come out that way and be refused.
        QTest::newRow("set") << QVariant(52) << 52;
        QTest::newRow("empty") << QVariant() << 0;
        QTest::newRow("zero") << QVariant(0) << 0;
    }
    void postingRoles()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, id);
        TestEnv env;
        core::DbContext db(env.dm());
        // An invalid QVariant marks the empty case in the data table. It is turned into a null of
        // type int here, so that NULL is bound for the integer column.
        db.exec(QStringLiteral("UPDATE gl_setting_new SET GL_HPP = ?"), {stored.isValid() ? stored : QVariant(QMetaType(QMetaType::Int))});
        const RoleValue v = postingRole(db, Role::CostOfGoodsSold);
        QCOMPARE(v.id, id);
        QCOMPARE(v.ok(), id > 0);
        if (id == 0) {
            QVERIFY(v.refusal.refused());
            // The role as its box in the settings dialog calls it, and where that box is.
            QCOMPARE(v.refusal.message, QStringLiteral("Akun/Perkiraan \"Harga Pokok Penjualan\" belum disetting.\r\n"
                                                       "Setting di Akuntansi > Akuntansi (General Ledger) > SETTING, "
                                                       "tab \"Posting Akun\"."));
        }
    }
    // With the settings row gone altogether there is no column to read, and the role must still
    // refuse, just as it does for an empty column.
    void postingRoleWithoutRow()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        db.exec(QStringLiteral("DELETE FROM gl_setting_new"));
        QVERIFY(postingRole(db, Role::Inventory).refusal.refused());
    }

    // The receipt of the worked example: journal, lines, cash-book row and balance.
    void receiptRows()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // Puts 1,000,000 on the ledger side only, so a journal booked on the wrong side would show
        // both in awal and in the shop balance.
        setBalance(db, ledgerid::ShopCash, 0, 0, 1000000, 0);
        const qint64 idsaldo = balanceRow(db, ledgerid::ShopCash)->idsaldo;
        const CashJournalSaved s = saveCashJournal(db, receipt(), env.dm().AwalanJurnal);
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        QSqlQuery jv = db.exec(QStringLiteral("SELECT jumlah, transtype, nota, keterangan, memo, gltahun, glperiode, posted "
                                              "FROM jv WHERE idjv = ?"),
                               {s.idjv});
        QVERIFY(jv.next());
        // The journal's amount is the sum of one side, 150000 + 50000, not of all lines.
        QCOMPARE(Money::fromVariant(jv.value(0)), rp(200000));
        QCOMPARE(jv.value(1).toString(), QStringLiteral("Kas/Bank Masuk"));
        QCOMPARE(jv.value(2).toString(), QStringLiteral("BKM-7"));
        QCOMPARE(jv.value(3).toString(), QStringLiteral("Sewa gudang"));
        QCOMPARE(jv.value(4).toString(), QStringLiteral("catatan"));
        QCOMPARE(jv.value(5).toInt(), 2024);
        QCOMPARE(jv.value(6).toInt(), 3);
        QCOMPARE(jv.value(7).toInt(), 0);
        // For a receipt the cash account comes first as the debit and the credits follow as
        // negative amounts. The lines add up to zero: 200000 - 150000 - 50000.
        QCOMPARE(journalLines(db, s.idjv),
                 (QList<QPair<int, qint64>>{{1000 + ledgerid::ShopCash, 200000},
                                            {2000 + ledgerid::CashSales, -150000},
                                            {3000 + ledgerid::CashSurplus, -50000}}));
        QSqlQuery row = db.exec(QStringLiteral("SELECT Masuk, keluar, tipeakun, gl, id_kas_bank, keterangan, awal, saldo, jam, "
                                               "id_akun_gl, idoperator FROM G9_kaskeluar_GL"));
        QVERIFY(row.next());
        QCOMPARE(Money::fromVariant(row.value(0)), rp(200000));
        QVERIFY(row.value(1).isNull());
        QCOMPARE(row.value(2).toString(), QStringLiteral("Pendapatan"));
        QCOMPARE(row.value(3).toInt(), 45);
        QCOMPARE(row.value(4).toLongLong(), idsaldo);
        // The cash-book text is the journal's description with "Kas-Bank " put before it, while
        // the journal keeps the description as entered.
        QCOMPARE(row.value(5).toString(), QStringLiteral("Kas-Bank Sewa gudang"));
        QCOMPARE(Money::fromVariant(row.value(6)), rp(1000000));
        QCOMPARE(Money::fromVariant(row.value(7)), rp(1200000));
        QCOMPARE(row.value(8).toString().left(8), QStringLiteral("09:30:05"));
        QVERIFY(row.value(9).isNull());
        QCOMPARE(row.value(10).toInt(), 1);
        // The query has no WHERE, so the missing second row proves that the two journal lines were
        // booked as a single cash movement of 200000.
        QVERIFY(!row.next());
        // 1,000,000 + 200,000 on the ledger side. The shop side stays at 0 and its book is empty,
        // because a cash journal is booked on the ledger side alone.
        QCOMPARE(balanceOf(db, ledgerid::ShopCash).masukGl, rp(1200000));
        QCOMPARE(balanceOf(db, ledgerid::ShopCash).saldo, Money());
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar")), 0);
    }

    // The mirror of receiptRows: the amount goes to keluar, Masuk stays NULL, and the balance
    // falls from 1,000,000 to 900,000.
    void paymentRows()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        setBalance(db, ledgerid::ShopCash, 0, 0, 1000000, 0);
        const CashJournalSaved s = saveCashJournal(db, payment(), env.dm().AwalanJurnal);
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        QCOMPARE(db.scalar(QStringLiteral("SELECT transtype FROM jv WHERE idjv = ?"), {s.idjv}).toString(),
                 QStringLiteral("Kas/Bank Keluar"));
        // In a payment the expense lines keep seq 2 and 3 and the cash line comes last with seq
        // 20, so sorting by seq lists the debits before the credit. 70000 + 30000 - 100000 = 0.
        QCOMPARE(journalLines(db, s.idjv),
                 (QList<QPair<int, qint64>>{{2000 + ledgerid::Salaries, 70000},
                                            {3000 + ledgerid::OtherExpenses, 30000},
                                            {20000 + ledgerid::ShopCash, -100000}}));
        QSqlQuery row = db.exec(QStringLiteral("SELECT Masuk, keluar, tipeakun, awal, saldo FROM G9_kaskeluar_GL"));
        QVERIFY(row.next());
        QVERIFY(row.value(0).isNull());
        QCOMPARE(Money::fromVariant(row.value(1)), rp(100000));
        QCOMPARE(row.value(2).toString(), QStringLiteral("Pengeluaran"));
        QCOMPARE(Money::fromVariant(row.value(3)), rp(1000000));
        QCOMPARE(Money::fromVariant(row.value(4)), rp(900000));
        QCOMPARE(balanceOf(db, ledgerid::ShopCash).saldoGl, rp(900000));
    }

    // Editing a cash journal amends the cash-book row it booked, on its account or moved to the
    // one the edit chose; deleting it from the journal list takes the row back. A later row of
    // the account follows either, and the journal keeps naming its row.
    void editAndDeleteFollowTheCashBook_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("editedAccount");
        QTest::addColumn<qint64>("shopCashAfterEdit");   // saldo_gl of the cash account
        QTest::addColumn<qint64>("bankAfterEdit");
        // Opening 1,000,000; the journal 200,000 (receipt) or 100,000 (payment), edited to a
        // first line of 250,000 (receipt 300,000) or 120,000 (payment 150,000); a later receipt
        // of 200,000 on the cash account.
        QTest::newRow("receipt amended") << int(CashJournalKind::Receipt) << ledgerid::ShopCash << qint64(1500000) << qint64(0);
        // The cash account keeps only the opening and the later receipt, 1,000,000 + 200,000, and
        // the bank, which starts at 0, gets the whole edited 300,000.
        QTest::newRow("receipt moved to the bank") << int(CashJournalKind::Receipt) << ledgerid::Bank << qint64(1200000) << qint64(300000);
        // 1,000,000 - 150,000 + 200,000 = 1,050,000.
        QTest::newRow("payment amended") << int(CashJournalKind::Payment) << ledgerid::ShopCash << qint64(1050000) << qint64(0);
        // The bank has no money of its own here, so the moved payment takes it to -150,000: a
        // negative balance is booked, not refused.
        QTest::newRow("payment moved to the bank") << int(CashJournalKind::Payment) << ledgerid::Bank << qint64(1200000) << qint64(-150000);
    }
    void editAndDeleteFollowTheCashBook()
    {
        QFETCH(int, kind);
        QFETCH(int, editedAccount);
        QFETCH(qint64, shopCashAfterEdit);
        QFETCH(qint64, bankAfterEdit);
        TestEnv env;
        core::DbContext db(env.dm());
        // Connects the cash book to the journal delete of the ledger. It has to come before
        // deleteJournal below, which is expected to take the cash-book row back along with the
        // journal.
        attachCashJournalRemoval();
        setBalance(db, ledgerid::ShopCash, 0, 0, 1000000, 0);
        const bool isReceipt = CashJournalKind(kind) == CashJournalKind::Receipt;
        const CashJournalSaved first = saveCashJournal(db, isReceipt ? receipt() : payment(), env.dm().AwalanJurnal);
        QVERIFY2(first.save.ok(), qPrintable(first.save.message));
        // A receipt even when the first journal is a payment, always on the shop cash. It is saved
        // second so that its row lies after the edited one and has to shift with it.
        CashJournal other = receipt();
        other.nota = QStringLiteral("BKM-8");
        const CashJournalSaved later = saveCashJournal(db, other, env.dm().AwalanJurnal);
        QVERIFY2(later.save.ok(), qPrintable(later.save.message));
        const auto linked = [&db](qint64 idjv) {
            return db.scalar(QStringLiteral("SELECT idtrans FROM jv WHERE idjv = ?"), {idjv}).toLongLong();
        };
        // The journal stores the id of its cash-book row. Edit and delete find the row through
        // this link, so it is checked before either of them runs.
        QCOMPARE(linked(first.idjv), first.cash.idtrans);

        // The edit starts from the stored journal, where the cash line has been taken out of the
        // lines and become cashAccount. That is why lines[0] below is the first counter line and
        // not the cash line.
        CashJournal changed = storedCashJournal(db, CashJournalKind(kind), first.idjv);
        QCOMPARE(changed.cashAccount, ledgerid::ShopCash);
        if (isReceipt)
            changed.lines[0].credit = rp(250000);
        else
            changed.lines[0].debit = rp(120000);
        changed.cashAccount = editedAccount;
        // Passing the journal's id makes this an edit of that journal instead of a new save.
        const CashJournalSaved edit = saveCashJournal(db, changed, env.dm().AwalanJurnal, first.idjv);
        QVERIFY2(edit.save.ok(), qPrintable(edit.save.message));
        // A move to another account can book a new row with a new id, so the link is read again
        // and must name the row the edit returned.
        QCOMPARE(linked(first.idjv), edit.cash.idtrans);
        // Only one of the two money columns is filled, depending on direction, so the sum of both
        // with NULL as 0 gives the amount for receipts and payments alike.
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT COALESCE(Masuk, 0) + COALESCE(keluar, 0) FROM G9_kaskeluar_GL "
                                                             "WHERE idtrans = ?"),
                                              {edit.cash.idtrans})),
                 isReceipt ? rp(300000) : rp(150000));
        // Still two rows, one per journal. A third would mean that the edit booked its amount on
        // top of the old row.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL")), 2);
        QCOMPARE(balanceOf(db, ledgerid::ShopCash).saldoGl, rp(shopCashAfterEdit));
        QCOMPARE(balanceOf(db, ledgerid::Bank).saldoGl, rp(bankAfterEdit));
        // Called without openingZero, since the opening 1,000,000 was written to the balance row
        // and has no book row behind it.
        QCOMPARE(cashbookchecks::brokenRunningBalances(db), QStringList());
        QCOMPARE(unevenJournals(db), QStringList());

        const ledger::DeleteResult removed = ledger::deleteJournal(db, first.idjv);
        QVERIFY2(removed.save.ok(), qPrintable(removed.save.message));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL")), 1);
        // What remains is the opening plus the later receipt, 1,000,000 + 200,000, whichever
        // account the edit had chosen.
        QCOMPARE(balanceOf(db, ledgerid::ShopCash).saldoGl, rp(1200000));
        QCOMPARE(balanceOf(db, ledgerid::Bank).saldoGl, Money());
        // One row is left, the later receipt's, so no WHERE is needed. Its awal must be back at
        // the opening balance, as if the deleted journal had never stood before it.
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT awal FROM G9_kaskeluar_GL"))), rp(1000000));
        QCOMPARE(cashbookchecks::brokenRunningBalances(db), QStringList());
        QCOMPARE(linked(later.idjv), later.cash.idtrans);
    }

    // A journal saved before it kept its cash-book row: an edit and a delete leave the cash
    // book alone, since nothing says which row is its own.
    void journalWithoutItsRowLeavesTheCashBook()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // The removal is attached here too, so that the delete leaving the cash book alone is due
        // to the missing link and not to a missing connection.
        attachCashJournalRemoval();
        const CashJournalSaved first = saveCashJournal(db, receipt(), env.dm().AwalanJurnal);
        QVERIFY(first.save.ok());
        // An idtrans of 0 is how a journal without a known cash-book row looks.
        db.exec(QStringLiteral("UPDATE jv SET idtrans = 0"));
        CashJournal changed = storedCashJournal(db, CashJournalKind::Receipt, first.idjv);
        // Drops the line of 50000. The journal's amount falls to 150000 while the cash book stays
        // at 200000, so the two differ afterwards, and this is the expected outcome.
        changed.lines.removeLast();
        QVERIFY(saveCashJournal(db, changed, env.dm().AwalanJurnal, first.idjv).save.ok());
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT jumlah FROM jv WHERE idjv = ?"), {first.idjv})), rp(150000));
        QCOMPARE(balanceOf(db, ledgerid::ShopCash).masukGl, rp(200000));
        QVERIFY(ledger::deleteJournal(db, first.idjv).save.ok());
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL")), 1);
        QCOMPARE(balanceOf(db, ledgerid::ShopCash).masukGl, rp(200000));
    }

    // A row taken back or amended anywhere in an account's rows: the totals of the context's
    // balance mode move by the difference, the account's later rows shift by it (a row of
    // another account between them does not), and each row still starts where the one before
    // it ended.
    void takeBackAndAmend_data()
    {
        QTest::addColumn<PostingContext>("context");
        QTest::addColumn<int>("row");            // 0..2 of the three rows on the cash account
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("balance");     // of the context's side on the cash account
        QTest::addColumn<qint64>("bank");        // of the context's side on the bank
        // Opening 1000 on each side; rows +300, -100, +50 on the cash account (1250), a row of
        // +40 on the bank between the second and the third.
        const QList<QPair<const char *, PostingContext>> contexts{{"shop side", menuCashierTakings()},
                                                                 {"ledger side", windowCashJournal()}};
        for (const auto &[name, c] : contexts) {
            for (int row = 0; row < 3; ++row) {
                // The expected balance is the final 1250 without the row's own effect, plus
                // whatever replaces it. For the middle row of -100 that gives 1350 taken back,
                // 1350 + 500 = 1850 as money in, 1350 - 70 = 1280 as money out, and for the move
                // 1350 on the cash account with 1040 - 100 = 940 on the bank.
                const qint64 signedAmount = QList<qint64>{300, -100, 50}.at(row);
                QTest::addRow("%s, row %d taken back", name, row) << c << row << QStringLiteral("take back") << 1250 - signedAmount << qint64(1040);
                QTest::addRow("%s, row %d to 500 in", name, row) << c << row << QStringLiteral("in 500") << 1250 - signedAmount + 500 << qint64(1040);
                QTest::addRow("%s, row %d to 70 out", name, row) << c << row << QStringLiteral("out 70") << 1250 - signedAmount - 70 << qint64(1040);
                QTest::addRow("%s, row %d moved to the bank", name, row) << c << row << QStringLiteral("bank") << 1250 - signedAmount
                                                                         << 1040 + signedAmount;
            }
        }
        // Without a balance mode a row holds the untouched balance, and taking it back or
        // changing it moves nothing.
        QTest::newRow("no balance mode, taken back") << windowCashierCapital() << 1 << QStringLiteral("take back") << qint64(1000) << qint64(1000);
        // Even a row raised to 500 leaves the balance at 1000, because its context never added to
        // the totals in the first place.
        QTest::newRow("no balance mode, amended") << windowCashierCapital() << 0 << QStringLiteral("in 500") << qint64(1000) << qint64(1000);
    }
    void takeBackAndAmend()
    {
        QFETCH(PostingContext, context);
        QFETCH(int, row);
        QFETCH(QString, change);
        QFETCH(qint64, balance);
        QFETCH(qint64, bank);
        TestEnv env;
        core::DbContext db(env.dm());
        // Both accounts start at 1000 on both sides, so one figure is enough to check that the
        // side not booked on stayed as it was.
        for (const int account : {ledgerid::ShopCash, ledgerid::Bank})
            setBalance(db, account, 1000, 0, 1000, 0);
        QList<qint64> ids;
        ids << post(db, movement(context, Direction::In, 300)).idtrans << post(db, movement(context, Direction::Out, 100)).idtrans;
        // Posted between the second and the third cash row so that its id lies between theirs. A
        // shift that chose later rows by id alone, without the account, would change it.
        const PostedCash between = post(db, movement(context, Direction::In, 40, ledgerid::Bank));
        ids << post(db, movement(context, Direction::In, 50)).idtrans;
        const bool moves = context.balance != BalanceMode::None;
        // Confirms that the rows follow one another before the change, so a break found afterwards
        // comes from the change.
        QCOMPARE(cashbookchecks::brokenRunningBalances(db), QStringList());

        PostedCash amended;
        // The return inside leaves only this lambda, so the checks after the transaction run for
        // "take back" as well. They test the change again because amended is then still empty.
        db.transaction([&] {
            if (change == QLatin1String("take back")) {
                QVERIFY(takeBackCash(db, context, ids.at(row)));
                return;
            }
            // Starts from the stored row so that everything the test does not set stays as booked.
            // The context is then set explicitly, since it decides which totals the amendment
            // moves.
            CashMovement m = storedCash(db, context.twin, ids.at(row)).movement;
            QCOMPARE(m.account, ledgerid::ShopCash);
            m.context = context;
            m.keterangan = QStringLiteral("Diubah");
            m.jam = QTime(12, 0);
            if (change == QLatin1String("bank"))
                m.account = ledgerid::Bank;
            else {
                // Changes such as "in 500" hold the direction as the first word and the amount in
                // rupiah as the second.
                m.direction = change.startsWith(QLatin1String("in")) ? Direction::In : Direction::Out;
                m.amount = rp(change.section(QLatin1Char(' '), 1).toLongLong());
            }
            amended = amendCash(db, ids.at(row), m);
        });
        const Balance b = balanceOf(db, ledgerid::ShopCash);
        const Balance onBank = balanceOf(db, ledgerid::Bank);
        const bool ledgerSide = context.balance == BalanceMode::Ledger;
        // The column checked follows the balance mode. Without a balance mode the shop column is
        // read, and both columns are then expected to stay at 1000.
        QCOMPARE(ledgerSide ? b.saldoGl : b.saldo, rp(balance));
        QCOMPARE(ledgerSide ? b.masukGl - b.keluarGl : b.masuk - b.keluar, rp(balance));
        QCOMPARE(ledgerSide ? onBank.saldoGl : onBank.saldo, rp(bank));
        // The other side's totals never move.
        QCOMPARE(ledgerSide ? b.saldo : b.saldoGl, rp(1000));
        QCOMPARE(cashbookchecks::brokenRunningBalances(db), QStringList());
        const QString book = cashBookTable(context.twin);
        // The bank's row between them kept its place in the bank's own rows.
        const StoredCash bankRow = storedCash(db, context.twin, between.idtrans);
        QCOMPARE(bankRow.awal, rp(1000));
        // 1000 + 40, or 1000 without a balance mode. This holds for a move to the bank too,
        // because the moved row is added after this one.
        QCOMPARE(bankRow.saldo, rp(moves ? 1040 : 1000));
        if (change == QLatin1String("take back")) {
            // Reading a row that no longer exists gives an idtrans of 0, and of the four posted
            // rows three remain.
            QCOMPARE(storedCash(db, context.twin, ids.at(row)).idtrans, qint64(0));
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM %1").arg(book)), 3);
            return;
        }
        // An amendment in place and a move to the bank both keep the count at four: the moved row
        // leaves its old place when it is booked anew.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM %1").arg(book)), 4);
        const StoredCash now = storedCash(db, context.twin, amended.idtrans);
        QCOMPARE(now.movement.keterangan, QStringLiteral("Diubah"));
        QCOMPARE(now.awal, amended.awal);
        QCOMPARE(now.saldo, amended.saldo);
        if (change == QLatin1String("bank")) {
            // Booked anew at the end of the bank's rows.
            QVERIFY(amended.idtrans > ids.last());
            QCOMPARE(now.movement.account, ledgerid::Bank);
            QCOMPARE(now.saldo, rp(bank));
        } else {
            // In place the row keeps its id, so a journal or cash-flow row that names it stays
            // valid.
            QCOMPARE(amended.idtrans, ids.at(row));
            QCOMPARE(now.movement.amount, rp(change.section(QLatin1Char(' '), 1).toLongLong()));
            // In its place the row keeps the time it was booked at.
            QCOMPARE(now.movement.jam, QTime(10, 0));
        }
    }

    // The cash-flow rows a save linked to its row go with it when it is taken back, follow its
    // date when it is amended, and give way to the rows an amendment brings. The ledger book's
    // row of the same id, booked by another save, keeps its own.
    void linkedCashFlowRows()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // Copies date, time and operator from the movement, because orphanCashFlows matches a
        // cash-flow row to its book row by these three together with the id.
        const auto flow = [&db](qint64 idtrans, const CashMovement &m, const char *kind) {
            CashFlowRow f;
            f.tanggal = m.tanggal;
            f.pukul = m.jam;
            f.namaPoskas = QString::fromLatin1(kind);
            f.jumlah = m.amount;
            f.idTrans = idtrans;
            f.operatorId = m.operatorId;
            writeCashFlow(db, f);
        };
        const CashMovement shop = movement(menuCashierTakings(), Direction::In, 300);
        CashMovement ledgerSide = movement(windowCashierTakings(), Direction::In, 200);
        // One hour after the shop movement. The two book rows share their id, date and operator,
        // so the time is what tells their cash-flow rows apart.
        ledgerSide.jam = QTime(11, 0);
        qint64 shopRow = 0;
        db.transaction([&] {
            shopRow = postCash(db, shop).idtrans;
            flow(shopRow, shop, "Modal");
            flow(shopRow, shop, "Penjualan");
            const qint64 ledgerRow = postCash(db, ledgerSide).idtrans;
            // Each book numbers its own rows, so the first row of both gets the same id. The test
            // rests on this collision: matching cash-flow rows by id alone would touch the other
            // book's row as well.
            QCOMPARE(ledgerRow, shopRow);
            flow(ledgerRow, ledgerSide, "Harga Pokok Penjualan");
        });
        // Gives each row as name, id and day of the month, such as "Modal 1 16", in the order in
        // which they were written.
        const auto flows = [&db] {
            QStringList rows;
            QSqlQuery q = db.exec(QStringLiteral("SELECT nama_poskas, id_trans, tanggal FROM G9_cashflow ORDER BY idcs"));
            while (q.next())
                rows << QStringLiteral("%1 %2 %3").arg(q.value(0).toString()).arg(q.value(1).toLongLong()).arg(RowReader::dateOf(q.value(2)).day());
            return rows;
        };
        const QString n = QString::number(shopRow);

        // Without a list of new rows, the amendment keeps the linked cash-flow rows and moves
        // their date from the 15th to the 16th, while the ledger save's row stays on the 15th.
        db.transaction([&] {
            CashMovement later = shop;
            later.tanggal = QDate(2024, 3, 16);
            QCOMPARE(amendCash(db, shopRow, later).idtrans, shopRow);
        });
        QCOMPARE(flows(), (QStringList{QStringLiteral("Modal %1 16").arg(n), QStringLiteral("Penjualan %1 16").arg(n),
                                       QStringLiteral("Harga Pokok Penjualan %1 15").arg(n)}));
        QCOMPARE(cashbookchecks::orphanCashFlows(db), QStringList());

        db.transaction([&] {
            CashMovement later = shop;
            later.tanggal = QDate(2024, 3, 16);
            // The new row is given no id_trans, yet it is expected below with the book row's id,
            // so amendCash sets the link itself.
            CashFlowRow only;
            only.tanggal = later.tanggal;
            only.pukul = later.jam;
            only.namaPoskas = QStringLiteral("Setoran");
            only.operatorId = later.operatorId;
            amendCash(db, shopRow, later, QList<CashFlowRow>{only});
        });
        // Both old rows are gone. The new one stands last because it was inserted after the
        // ledger's row.
        QCOMPARE(flows(), (QStringList{QStringLiteral("Harga Pokok Penjualan %1 15").arg(n), QStringLiteral("Setoran %1 16").arg(n)}));

        db.transaction([&] { QVERIFY(takeBackCash(db, menuCashierTakings(), shopRow)); });
        QCOMPARE(flows(), QStringList{QStringLiteral("Harga Pokok Penjualan %1 15").arg(n)});
        QCOMPARE(cashbookchecks::orphanCashFlows(db), QStringList());
        db.transaction([&] {
            QVERIFY(takeBackCash(db, windowCashierTakings(), shopRow));
            // A second take-back finds no row and returns false instead of throwing or moving the
            // totals again.
            QVERIFY(!takeBackCash(db, windowCashierTakings(), shopRow));
        });
        QCOMPARE(flows(), QStringList());
        // Here openingZero holds, as no opening balance was set. With both books empty again,
        // every balance must be back at 0.
        QCOMPARE(cashbookchecks::brokenRunningBalances(db, true), QStringList());
        // A missing row alone gives false, as shown above, so the exception comes from the call
        // being outside a transaction.
        QVERIFY_THROWS_EXCEPTION(schema::DbError, takeBackCash(db, menuCashierTakings(), 1));
    }

    void checks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        // The journal's date lies in 2023 while the test database runs fiscal year 2024. The
        // message keeps its line break, since the whole text is compared.
        const QString year = QStringLiteral("Periode Tahun 2023 tidak sesuai dengan\nTahun Fiskal 2024 yang sedang berjalan");
        QTest::newRow("year") << 0 << "year" << year << "dtpTanggal";
        QTest::newRow("no voucher") << 0 << "nota" << "No Bukti belum diisi" << "edtNoBukti";
        QTest::newRow("no description") << 0 << "keterangan" << "Keterangan belum diisi" << "edtKeterangan";
        // With both the account and the lines missing, the message shows which check runs first: a
        // receipt asks for the account, a payment for the lines.
        QTest::newRow("receipt: account before lines") << 0 << "both" << "Perkiraan Kas belum diisi" << "dblkcbb1";
        QTest::newRow("payment: lines before account") << 1 << "both" << "Belum ada transaksi" << "dbgrd1";
        QTest::newRow("payment: account") << 1 << "account" << "Perkiraan Kas belum diisi" << "dblkcbb1";
        QTest::newRow("zero total") << 0 << "zero" << "Nilai transaksi belum diisi" << "dbgrd1";
    }
    void checks()
    {
        QFETCH(int, kind);
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, field);
        TestEnv env;
        core::DbContext db(env.dm());
        CashJournal j = kind == 0 ? receipt() : payment();
        // Each change spoils an otherwise valid journal in one respect, apart from "both", so the
        // message can come only from the check meant. The blank voucher number of two spaces must
        // count as not filled in.
        if (change == QLatin1String("year"))
            j.tanggal = QDate(2023, 12, 1);
        else if (change == QLatin1String("nota"))
            j.nota = QStringLiteral("  ");
        else if (change == QLatin1String("keterangan"))
            j.keterangan.clear();
        else if (change == QLatin1String("both")) {
            j.cashAccount = 0;
            j.lines.clear();
        } else if (change == QLatin1String("account"))
            j.cashAccount = 0;
        else if (change == QLatin1String("zero"))
            for (ledger::EntryLine &l : j.lines)
                l.credit = Money();
        const CashJournalSaved s = saveCashJournal(db, j, env.dm().AwalanJurnal);
        QVERIFY(s.save.refused());
        QCOMPARE(s.save.message, message);
        QCOMPARE(s.save.field, field);
        // A refused save must leave nothing behind, neither a journal nor a cash-book row.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL")), 0);
    }

    // The template keeps the lines; loaded back, the account and the grid are the journal's.
    void templateRoundTrip()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const CashJournalSaved t = saveCashJournalTemplate(db, receipt(), env.dm().AwalanJurnal);
        QVERIFY2(t.save.ok(), qPrintable(t.save.message));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL")), 0);
        CashJournal loaded;
        // The stored template also holds the cash line. fillFromLines takes it out as the cash
        // account, which leaves the two lines of 150000 and 50000 that were entered.
        fillFromLines(loaded, ledger::templateLines(db, t.idjv));
        QCOMPARE(loaded.cashAccount, ledgerid::ShopCash);
        QCOMPARE(loaded.lines.size(), 2);
        QCOMPARE(loaded.lines.at(0).credit, rp(150000));
    }

    void categories()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        CashCategory c{QStringLiteral("B01"), QStringLiteral("Biaya Listrik"), QStringLiteral("Keluar"), 5};
        const SaveResult added = saveCategory(db, c);
        QVERIFY2(added.ok(), qPrintable(added.message));
        const qint64 id = added.id.toLongLong();
        QSqlQuery q = db.exec(QStringLiteral("SELECT tipeakun, tipeakun2, tampil FROM G9_perkiraan WHERE idperkiraan = ?"), {id});
        QVERIFY(q.next());
        // The type name is derived from the class number given in c: 5 is stored as "Biaya", and
        // changing the number to 1 further down turns it into "Aset". The number itself goes to
        // tipeakun2.
        QCOMPARE(q.value(0).toString(), QStringLiteral("Biaya"));
        QCOMPARE(q.value(1).toInt(), 5);
        QCOMPARE(q.value(2).toInt(), 1);
        // The same code or name again is refused; the code with a leading blank is another code.
        CashCategory again = c;
        // Another name, so that only the code clashes. The next case does the reverse, with a new
        // code and the old name, and each must give its own message.
        again.nama = QStringLiteral("Lain");
        QCOMPARE(saveCategory(db, again).message, QStringLiteral("Kode Pos Kas sudah ada"));
        again = c;
        again.kode = QStringLiteral(" B01");
        QCOMPARE(saveCategory(db, again).message, QStringLiteral("Nama Pos Kas sudah ada"));
        again.nama = QStringLiteral("Biaya Air");
        QVERIFY(saveCategory(db, again).ok());
        // Editing without changing code or name saves.
        c.classNumber = 1;
        // Passing the id leaves the category's own row out of the duplicate check. Without that,
        // its unchanged code and name would clash with themselves.
        QVERIFY(saveCategory(db, c, id).ok());
        QCOMPARE(db.scalar(QStringLiteral("SELECT tipeakun FROM G9_perkiraan WHERE idperkiraan = ?"), {id}).toString(),
                 QStringLiteral("Aset"));
        QCOMPARE(saveCategory(db, {QStringLiteral(" "), QStringLiteral("x"), QStringLiteral("Masuk"), 1}).message,
                 QStringLiteral("Kode Perkiraan belum diisi"));
        // The category with the leading blank took id + 1 and the refused saves took none, so the
        // next free number is id + 2.
        QCOMPARE(nextCategoryCode(db), QString::number(id + 2));
    }

    // Storing the boxes keeps the row's other columns; an emptied box stores an empty column.
    void defaultAccountsKeepOtherColumns()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // Four columns that the test never changes through the map, each with its own number, so
        // that a lost or swapped value would show.
        db.exec(QStringLiteral("UPDATE glsetting SET kas_modal = 11, kas_uang_kasir = 12, id_modal_kas = 13, ct_jual_tunai = 14"));
        QMap<QString, int> accounts = readDefaultAccounts(db);
        accounts[QStringLiteral("idkasjual")] = ledgerid::ShopCash;
        accounts[QStringLiteral("idhpp")] = ledgerid::CostOfGoodsSold;
        accounts[QStringLiteral("idreturjual")] = 0;   // a box emptied
        QVERIFY(saveDefaultAccounts(db, accounts).ok());
        // Still one row: the save updated the existing settings and did not add a second set.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM glsetting")), 1);
        QSqlQuery q = db.exec(QStringLiteral("SELECT kas_modal, kas_uang_kasir, id_modal_kas, ct_jual_tunai, idkasjual, idhpp, idreturjual "
                                             "FROM glsetting"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 11);
        QCOMPARE(q.value(1).toInt(), 12);
        QCOMPARE(q.value(2).toInt(), 13);
        QCOMPARE(q.value(3).toInt(), 14);
        QCOMPARE(q.value(4).toInt(), ledgerid::ShopCash);
        QCOMPARE(q.value(5).toInt(), ledgerid::CostOfGoodsSold);
        // The 0 of an emptied box is stored as NULL, not as account number 0.
        QVERIFY(q.value(6).isNull());
        // Without a row, storing makes it.
        db.exec(QStringLiteral("DELETE FROM glsetting"));
        // Reading without a row gives 0 for the account and does not fail. The save after it has
        // to insert the row, because an update would find nothing to change.
        QCOMPARE(readDefaultAccounts(db).value(QStringLiteral("idkasjual")), 0);
        QVERIFY(saveDefaultAccounts(db, accounts).ok());
        QCOMPARE(readDefaultAccounts(db).value(QStringLiteral("idkasjual")), ledgerid::ShopCash);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file has to be
// included here because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCashBook)
#include "tst_cashbook.moc"
