// The cash book's running balance on both sides and both twins, the openers' posting
// contexts, the balance row of an account that had none, the posting roles, and the cash
// receipt and payment journals with their stored rows.

#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/testenv.h"

#include "journals/core/cashbook.h"
#include "journals/core/cashcategories.h"
#include "journals/core/cashflow.h"
#include "journals/core/cashjournal.h"
#include "journals/core/defaultaccounts.h"
#include "journals/core/postingcontext.h"
#include "journals/core/postingroles.h"

#include "schema/ledgerids.h"

#include <QtTest>

using namespace journals;
using namespace ledgerfixtures;

Q_DECLARE_METATYPE(journals::PostingContext)

namespace {

struct Balance {
    Money masuk, keluar, saldo, masukGl, keluarGl, saldoGl;
};

Balance balanceOf(const core::DbContext &db, int account)
{
    const CashBalance b = *balanceRow(db, account);
    return {b.masuk, b.keluar, b.saldo, b.masukGl, b.keluarGl, b.saldoGl};
}

void setBalance(const core::DbContext &db, int account, qint64 masuk, qint64 keluar, qint64 masukGl, qint64 keluarGl)
{
    db.exec(QStringLiteral("UPDATE G9_saldokas SET masuk = ?, keluar = ?, saldo = ?, masuk_gl = ?, keluar_gl = ?, saldo_gl = ? "
                           "WHERE id_gl = ?"),
            {rp(masuk).toVariant(), rp(keluar).toVariant(), rp(masuk - keluar).toVariant(), rp(masukGl).toVariant(),
             rp(keluarGl).toVariant(), rp(masukGl - keluarGl).toVariant(), account});
}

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

PostedCash post(const core::DbContext &db, const CashMovement &m)
{
    PostedCash p;
    db.transaction([&] { p = postCash(db, m); });
    return p;
}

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

CashJournal payment()
{
    CashJournal j = receipt();
    j.kind = CashJournalKind::Payment;
    j.lines = {ledger::EntryLine{ledgerid::Salaries, {}, {}, rp(70000), {}},
               ledger::EntryLine{ledgerid::OtherExpenses, {}, {}, rp(30000), {}}};
    return j;
}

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

class TestCashBook : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The balance before and after around each posting, read from the twin's own column;
    // only the balance mode's totals move.
    void runningBalance_data()
    {
        QTest::addColumn<PostingContext>("context");
        QTest::addColumn<bool>("moneyIn");
        QTest::addColumn<qint64>("awal");
        QTest::addColumn<qint64>("saldo");
        QTest::addColumn<qint64>("shopBalance");
        QTest::addColumn<qint64>("ledgerBalance");
        // Before: shop 1000 in, 200 out (800); ledger 500 in, 100 out (400). Amount 300.
        QTest::newRow("shop side in") << menuCashierTakings() << true << qint64(800) << qint64(1100) << qint64(1100) << qint64(400);
        QTest::newRow("shop side out") << menuCashPurchase() << false << qint64(800) << qint64(500) << qint64(500) << qint64(400);
        QTest::newRow("ledger side in") << windowCashierTakings() << true << qint64(400) << qint64(700) << qint64(800) << qint64(700);
        QTest::newRow("ledger side out") << windowCashJournal() << false << qint64(400) << qint64(100) << qint64(800) << qint64(100);
        QTest::newRow("no balance mode") << windowCashierCapital() << false << qint64(800) << qint64(800) << qint64(800) << qint64(400);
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
        const qint64 idsaldo = balanceRow(db, ledgerid::ShopCash)->idsaldo;
        const PostedCash p = post(db, movement(context, moneyIn ? Direction::In : Direction::Out, 300));
        QCOMPARE(p.idsaldo, idsaldo);
        QCOMPARE(p.awal, rp(awal));
        QCOMPARE(p.saldo, rp(saldo));
        const Balance b = balanceOf(db, ledgerid::ShopCash);
        QCOMPARE(b.saldo, rp(shopBalance));
        QCOMPARE(b.saldoGl, rp(ledgerBalance));
        QCOMPARE(b.masuk - b.keluar, b.saldo);
        QCOMPARE(b.masukGl - b.keluarGl, b.saldoGl);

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
        for (const OpenerCase &c : openerCases())
            QTest::newRow(qPrintable(c.opener + QLatin1Char(' ') + c.caption + QLatin1Char(' ') + c.receiver))
                << c.context << c.opener << c.context.postingMode();
    }
    void openerTable()
    {
        QFETCH(PostingContext, context);
        QFETCH(QString, opener);
        QFETCH(QString, postingMode);
        const PostingContext read = fromFields(postingMode, context.balanceModeText(), context.glSuffix());
        QCOMPARE(read.balance, context.balance);
        QCOMPARE(read.twin, context.twin);
        QCOMPARE(read.side, context.side);
        QCOMPARE(read.source, context.source);
        if (opener == QLatin1String("Menu")) {
            QCOMPARE(context.glSuffix(), QString());
            QCOMPARE(context.balanceModeText(), QStringLiteral("MYKAS"));
        }
    }
    void openerStrings()
    {
        QCOMPARE(menuCashierTakings().postingMode(), QStringLiteral("KAS_KASIR"));
        QCOMPARE(menuCashierCapital().postingMode(), QStringLiteral("MOKASIR"));
        QCOMPARE(windowCashierTakings().postingMode(), QStringLiteral("TRIMKASIR"));
        QCOMPARE(windowCashPurchase().postingMode(), QStringLiteral("GL_BELI"));
        QCOMPARE(windowSettlement().postingMode(), QStringLiteral("KASGL"));
        QCOMPARE(windowSalary().glSuffix(), QStringLiteral("_GL"));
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
        db.exec(QStringLiteral("DELETE FROM G9_saldokas WHERE id_gl = ?"), {ledgerid::Bank});
        QVERIFY(!balanceRow(db, ledgerid::Bank));
        const PostedCash p = post(db, movement(windowCashJournal(), Direction::In, 250, ledgerid::Bank));
        const auto made = balanceRow(db, ledgerid::Bank);
        QVERIFY(made);
        QVERIFY(p.idsaldo > 0);
        QCOMPARE(p.idsaldo, made->idsaldo);
        QCOMPARE(made->saldoGl, rp(250));
        QCOMPARE(p.awal, Money());
        QCOMPARE(p.saldo, rp(250));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL WHERE id_kas_bank = 0")), 0);
    }

    // A new database holds a balance row for each cash and bank account of its chart.
    void newDatabaseHasBalanceRows()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        for (int account : {ledgerid::CashierCapital, ledgerid::ShopCash, ledgerid::Bank})
            QVERIFY(balanceRow(db, account));
    }

    // The poster only runs inside a save's transaction.
    void outsideTransactionRefused()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        QVERIFY_THROWS_EXCEPTION(schema::DbError, postCash(db, movement(menuCashierTakings(), Direction::In, 1)));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar")), 0);
    }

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
        setBalance(db, ledgerid::ShopCash, 0, 0, 1000000, 0);
        const qint64 idsaldo = balanceRow(db, ledgerid::ShopCash)->idsaldo;
        const CashJournalSaved s = saveCashJournal(db, receipt(), env.dm().AwalanJurnal);
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        QSqlQuery jv = db.exec(QStringLiteral("SELECT jumlah, transtype, nota, keterangan, memo, gltahun, glperiode, posted "
                                              "FROM jv WHERE idjv = ?"),
                               {s.idjv});
        QVERIFY(jv.next());
        QCOMPARE(Money::fromVariant(jv.value(0)), rp(200000));
        QCOMPARE(jv.value(1).toString(), QStringLiteral("Kas/Bank Masuk"));
        QCOMPARE(jv.value(2).toString(), QStringLiteral("BKM-7"));
        QCOMPARE(jv.value(3).toString(), QStringLiteral("Sewa gudang"));
        QCOMPARE(jv.value(4).toString(), QStringLiteral("catatan"));
        QCOMPARE(jv.value(5).toInt(), 2024);
        QCOMPARE(jv.value(6).toInt(), 3);
        QCOMPARE(jv.value(7).toInt(), 0);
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
        QCOMPARE(row.value(5).toString(), QStringLiteral("Kas-Bank Sewa gudang"));
        QCOMPARE(Money::fromVariant(row.value(6)), rp(1000000));
        QCOMPARE(Money::fromVariant(row.value(7)), rp(1200000));
        QCOMPARE(row.value(8).toString().left(8), QStringLiteral("09:30:05"));
        QVERIFY(row.value(9).isNull());
        QCOMPARE(row.value(10).toInt(), 1);
        QVERIFY(!row.next());
        QCOMPARE(balanceOf(db, ledgerid::ShopCash).masukGl, rp(1200000));
        QCOMPARE(balanceOf(db, ledgerid::ShopCash).saldo, Money());
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar")), 0);
    }

    void paymentRows()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        setBalance(db, ledgerid::ShopCash, 0, 0, 1000000, 0);
        const CashJournalSaved s = saveCashJournal(db, payment(), env.dm().AwalanJurnal);
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        QCOMPARE(db.scalar(QStringLiteral("SELECT transtype FROM jv WHERE idjv = ?"), {s.idjv}).toString(),
                 QStringLiteral("Kas/Bank Keluar"));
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

    // Editing replaces the journal; the cash book and balance stay as the first save left them.
    void editLeavesCashBook()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const CashJournalSaved first = saveCashJournal(db, receipt(), env.dm().AwalanJurnal);
        QVERIFY(first.save.ok());
        CashJournal changed = storedCashJournal(db, CashJournalKind::Receipt, first.idjv);
        QCOMPARE(changed.cashAccount, ledgerid::ShopCash);
        QCOMPARE(changed.lines.size(), 2);
        changed.lines.removeLast();
        const CashJournalSaved edit = saveCashJournal(db, changed, env.dm().AwalanJurnal, first.idjv);
        QVERIFY2(edit.save.ok(), qPrintable(edit.save.message));
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT jumlah FROM jv WHERE idjv = ?"), {first.idjv})), rp(150000));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL")), 1);
        QCOMPARE(balanceOf(db, ledgerid::ShopCash).masukGl, rp(200000));
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 1);
    }

    void checks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        const QString year = QStringLiteral("Periode Tahun 2023 tidak sesuai dengan\nTahun Fiskal 2024 yang sedang berjalan");
        QTest::newRow("year") << 0 << "year" << year << "dtpTanggal";
        QTest::newRow("no voucher") << 0 << "nota" << "No Bukti belum diisi" << "edtNoBukti";
        QTest::newRow("no description") << 0 << "keterangan" << "Keterangan belum diisi" << "edtKeterangan";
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
        QCOMPARE(q.value(0).toString(), QStringLiteral("Biaya"));
        QCOMPARE(q.value(1).toInt(), 5);
        QCOMPARE(q.value(2).toInt(), 1);
        // The same code or name again is refused; the code with a leading blank is another code.
        CashCategory again = c;
        again.nama = QStringLiteral("Lain");
        QCOMPARE(saveCategory(db, again).message, QStringLiteral("Kode Pos Kas sudah ada"));
        again = c;
        again.kode = QStringLiteral(" B01");
        QCOMPARE(saveCategory(db, again).message, QStringLiteral("Nama Pos Kas sudah ada"));
        again.nama = QStringLiteral("Biaya Air");
        QVERIFY(saveCategory(db, again).ok());
        // Editing without changing code or name saves.
        c.classNumber = 1;
        QVERIFY(saveCategory(db, c, id).ok());
        QCOMPARE(db.scalar(QStringLiteral("SELECT tipeakun FROM G9_perkiraan WHERE idperkiraan = ?"), {id}).toString(),
                 QStringLiteral("Aset"));
        QCOMPARE(saveCategory(db, {QStringLiteral(" "), QStringLiteral("x"), QStringLiteral("Masuk"), 1}).message,
                 QStringLiteral("Kode Perkiraan belum diisi"));
        QCOMPARE(nextCategoryCode(db), QString::number(id + 2));
    }

    // Storing the boxes keeps the row's other columns; an emptied box stores an empty column.
    void defaultAccountsKeepOtherColumns()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        db.exec(QStringLiteral("UPDATE glsetting SET kas_modal = 11, kas_uang_kasir = 12, id_modal_kas = 13, ct_jual_tunai = 14"));
        QMap<QString, int> accounts = readDefaultAccounts(db);
        accounts[QStringLiteral("idkasjual")] = ledgerid::ShopCash;
        accounts[QStringLiteral("idhpp")] = ledgerid::CostOfGoodsSold;
        accounts[QStringLiteral("idreturjual")] = 0;   // a box emptied
        QVERIFY(saveDefaultAccounts(db, accounts).ok());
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
        QVERIFY(q.value(6).isNull());
        // Without a row, storing makes it.
        db.exec(QStringLiteral("DELETE FROM glsetting"));
        QCOMPARE(readDefaultAccounts(db).value(QStringLiteral("idkasjual")), 0);
        QVERIFY(saveDefaultAccounts(db, accounts).ok());
        QCOMPARE(readDefaultAccounts(db).value(QStringLiteral("idkasjual")), ledgerid::ShopCash);
    }
};

QTEST_GUILESS_MAIN(TestCashBook)
#include "tst_cashbook.moc"
