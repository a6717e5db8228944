// Settling customer receivables and supplier debts: the allocation of the money over the
// chosen notes, the note arithmetic, what a save writes for each opener and payment way on
// both backends, the refusals, the return-balance posting, and the sales and purchase lists
// refusing to unpost a settled note.

#include "tests/journals/settlementfixtures.h"
#include "tests/support/backendfixture.h"

#include "journals/core/cashbook.h"
#include "journals/core/settlement.h"

#include "ledger/core/journalwriter.h"
#include "pos/core/saleslists.h"
#include "purchasing/core/purchaselists.h"

#include "schema/ledgerids.h"
#include "shell/core/dminventory.h"

#include <QTest>

using namespace journals;
using namespace settlementfixtures;

// Runs the settlement code at two levels: Allocation and afterPayment on values in memory, then
// saveSettlement and the list readers against a database. The database tests mostly start from
// example(), which makes a party with two notes and spreads 100000 over them; the chosen notes
// then go into a Settlement, and the tests read back the notes, payments, balance, cash books and
// journal. The metatype declarations let the enum and context types travel through the test data
// columns.
Q_DECLARE_METATYPE(journals::PostingContext)
Q_DECLARE_METATYPE(journals::PartyKind)
Q_DECLARE_METATYPE(journals::PayWay)

namespace {

// An unmoved note carries its full outstanding sum as amount; allocation may lower it later. The
// id stays 0 for tests that never reach a database.
OpenNote note(const QString &number, qint64 outstanding, qint64 id = 0)
{
    OpenNote n;
    n.id = id;
    n.number = number;
    n.outstanding = rp(outstanding);
    n.amount = n.outstanding;
    return n;
}

// Moves the named notes in order; the outcome of each move, "ok" or the refusal.
QStringList moveAll(Allocation &a, const QStringList &numbers)
{
    QStringList outcomes;
    for (const QString &number : numbers) {
        // The index is looked up again for every move, because a successful move takes the note
        // out of open and shifts those behind it. An unknown number leaves -1, which allocate has
        // to turn down; if a number occurred twice, the last one would win.
        int index = -1;
        for (int i = 0; i < a.open.size(); ++i)
            if (a.open.at(i).number == number)
                index = i;
        const Allocation::Move m = a.allocate(index);
        outcomes << (m == Allocation::Move::Done ? QStringLiteral("ok")
                     : m == Allocation::Move::NotEnoughMoney ? NotEnoughMoneyText
                                                             : QStringLiteral("none"));
    }
    return outcomes;
}

// The example's notes of a party, allocated with 100000: A takes 60000, B 40000.
struct Example {
    // Database ids of the party and its two notes, used later to read back what a save did to
    // them.
    qint64 party = 0;
    qint64 a = 0;
    qint64 b = 0;
    Allocation allocation;
};

// Builds the shared starting point. The balance is the party's return balance, which matters only
// when a test pays from it. N-B gets one earlier instalment, so its next payment is the second,
// and after taking 40000 of its 70000 it still owes 30000.
Example example(const core::DbContext &db, PartyKind kind, qint64 balance)
{
    Example e;
    e.party = addParty(db, kind, QStringLiteral("Budi Santoso"), balance);
    e.a = addNote(db, kind, e.party, QStringLiteral("N-A"), 60000);
    e.b = addNote(db, kind, e.party, QStringLiteral("N-B"), 70000, 1);
    // The notes are read back from the database instead of being built by hand, so the allocation
    // holds real ids. This has to follow both addNote calls.
    e.allocation.open = openNotes(db, kind, QStringLiteral("Kredit"), e.party);
    // The offered money must be set before the moves, since with nothing offered each move is
    // refused.
    e.allocation.offered = rp(100000);
    moveAll(e.allocation, {QStringLiteral("N-A"), QStringLiteral("N-B")});
    return e;
}

// Flattens a journal's lines into one string, for example "1:account:100000:label
// 2:account:-100000:label", so that order, accounts, signs and labels are checked in a single
// comparison. The line helper in writeMatrix_data has to produce the same format.
QString lines(const core::DbContext &db, qint64 idjv)
{
    QStringList out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT seq, idakungl, jumlah, keterangan_cs FROM jvdet WHERE idjv = ? ORDER BY seq"), {idjv});
    // The amount and the label are filled in by one arg call with two strings, so a percent sign
    // followed by a digit inside the label is not taken for a placeholder.
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toInt())
                   .arg(Money::fromVariant(q.value(2)).toPlain(), q.value(3).toString());
    return out.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. The names given
// to addColumn must match the QFETCH variables exactly, and the values must be streamed in column
// order with the column's type, hence the explicit qint64 casts.
class TestSettlement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The money is spent on the notes in the order they are moved, each taking what it needs.
    void allocation_data()
    {
        QTest::addColumn<qint64>("offered");
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QList<qint64>>("amounts");
        QTest::addColumn<qint64>("allocated");
        // The difference is allocated minus offered, so money left over shows as a negative
        // number.
        QTest::addColumn<qint64>("difference");
        const QString no = NotEnoughMoneyText;
        // A takes 60000 and B the remaining 40000 of its 70000. Nothing is left for C, which is
        // refused even though it needs only 5000.
        QTest::newRow("100000 over A then B, a third refused")
            << qint64(100000) << QStringList{"A", "B", "C"} << QStringList{"ok", "ok", no} << QList<qint64>{60000, 40000}
            << qint64(100000) << qint64(0);
        // The order of moves decides who is paid in part: B takes 70000 and leaves 30000 for A,
        // which needs 60000.
        QTest::newRow("B first takes its whole 70000")
            << qint64(100000) << QStringList{"B", "A"} << QStringList{"ok", "ok"} << QList<qint64>{70000, 30000} << qint64(100000)
            << qint64(0);
        // With the money used up exactly, B is refused rather than chosen with an amount of 0.
        QTest::newRow("exactly the first note") << qint64(60000) << QStringList{"A", "B"} << QStringList{"ok", no}
                                                << QList<qint64>{60000} << qint64(60000) << qint64(0);
        // The notes come to 60000 + 70000 + 5000 = 135000, and 135000 - 200000 gives -65000.
        QTest::newRow("more than all notes") << qint64(200000) << QStringList{"A", "B", "C"} << QStringList{"ok", "ok", "ok"}
                                             << QList<qint64>{60000, 70000, 5000} << qint64(135000) << qint64(-65000);
        QTest::newRow("no money") << qint64(0) << QStringList{"A"} << QStringList{no} << QList<qint64>{} << qint64(0) << qint64(0);
        // X matches no note, so the move gets index -1 and the whole 1000 stays unspent.
        QTest::newRow("no such note") << qint64(1000) << QStringList{"X"} << QStringList{"none"} << QList<qint64>{} << qint64(0)
                                      << qint64(-1000);
    }
    void allocation()
    {
        QFETCH(qint64, offered);
        QFETCH(QStringList, moves);
        QFETCH(QStringList, outcomes);
        QFETCH(QList<qint64>, amounts);
        QFETCH(qint64, allocated);
        QFETCH(qint64, difference);
        Allocation a;
        a.offered = rp(offered);
        a.open = {note(QStringLiteral("A"), 60000), note(QStringLiteral("B"), 70000), note(QStringLiteral("C"), 5000)};
        QCOMPARE(moveAll(a, moves), outcomes);
        // The amounts are collected in the order of chosen, which is also the order of the moves.
        QList<qint64> taken;
        for (const OpenNote &n : a.chosen)
            taken << qint64(n.amount.toDouble());
        QCOMPARE(taken, amounts);
        QCOMPARE(a.allocated(), rp(allocated));
        QCOMPARE(a.difference(), rp(difference));
        // No note may vanish or double: a refused one stays in open and a moved one is in chosen
        // only.
        QCOMPARE(a.open.size() + a.chosen.size(), 3);
    }

    // A note taken back returns with its whole outstanding amount; the rest stays as it was.
    void takeBack()
    {
        Allocation a;
        a.offered = rp(100000);
        a.open = {note(QStringLiteral("A"), 60000), note(QStringLiteral("B"), 70000)};
        moveAll(a, {QStringLiteral("A"), QStringLiteral("B")});
        // The index counts within chosen, where B is at 1. Its 40000 goes back, leaving 60000
        // allocated and 60000 - 100000 = -40000 as the difference.
        QCOMPARE(a.takeBack(1), Allocation::Move::Done);
        QCOMPARE(a.allocated(), rp(60000));
        QCOMPARE(a.difference(), rp(-40000));
        QCOMPARE(a.open.last().number, QStringLiteral("B"));
        // B held only 40000 while chosen. It must return with 70000, or a second move would take
        // too little.
        QCOMPARE(a.open.last().amount, rp(70000));
        QCOMPARE(a.takeBack(0), Allocation::Move::Done);
        QCOMPARE(a.allocated(), Money());
        QVERIFY(a.chosen.isEmpty());
        // With nothing chosen even index 0 is out of range, and the answer is NoNote.
        QCOMPARE(a.takeBack(0), Allocation::Move::NoNote);
    }

    void noteArithmetic_data()
    {
        QTest::addColumn<qint64>("sisa");
        QTest::addColumn<int>("angsurKe");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("sisaAfter");
        QTest::addColumn<int>("angsurAfter");
        QTest::addColumn<bool>("lunas");
        // 70000 - 40000 leaves 30000, so the note stays open and the instalment number goes from 1
        // to 2.
        QTest::newRow("part") << qint64(70000) << 1 << qint64(40000) << qint64(30000) << 2 << false;
        // The note counts as settled only when the remainder reaches 0; the instalment number
        // rises all the same.
        QTest::newRow("whole") << qint64(70000) << 1 << qint64(70000) << qint64(0) << 2 << true;
        QTest::newRow("first payment") << qint64(5000) << 0 << qint64(1000) << qint64(4000) << 1 << false;
    }
    void noteArithmetic()
    {
        QFETCH(qint64, sisa);
        QFETCH(int, angsurKe);
        QFETCH(qint64, amount);
        QFETCH(qint64, sisaAfter);
        QFETCH(int, angsurAfter);
        QFETCH(bool, lunas);
        // Each case begins with 10000 already paid, so the result must add to that sum and not
        // replace it: a payment of 40000 gives 50000.
        const NoteState s = afterPayment({rp(sisa), rp(10000), angsurKe, false}, rp(amount));
        QCOMPARE(s.sisa, rp(sisaAfter));
        QCOMPARE(s.paid, rp(10000 + amount));
        QCOMPARE(s.angsurKe, angsurAfter);
        QCOMPARE(s.lunas, lunas);
    }

    // What a save writes, by party kind, opener and payment way, on both backends.
    void writeMatrix_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<PartyKind>("kind");
        QTest::addColumn<PostingContext>("context");
        QTest::addColumn<PayWay>("way");
        // The three counts stand for rows in G9_kaskeluar, G9_kaskeluar_GL and G9_cashflow, in
        // that order. An empty journalKind means that the save writes no journal.
        QTest::addColumn<int>("shopRows");
        QTest::addColumn<int>("ledgerRows");
        QTest::addColumn<int>("cashFlowRows");
        QTest::addColumn<QString>("journalKind");
        QTest::addColumn<QString>("journalLines");
        const PartyKind c = PartyKind::Customer;
        const PartyKind s = PartyKind::Supplier;
        const PayWay cash = PayWay::Cash;
        const PayWay ret = PayWay::ReturnBalance;
        const QString in = QStringLiteral("Kas/Bank Masuk");
        const QString out = QStringLiteral("Kas/Bank Keluar");
        const QString umum = QStringLiteral("Umum");
        const QString name = QStringLiteral("Budi Santoso");
        // Builds one expected journal line in the format that lines() reads from the database.
        const auto line = [](int seq, int account, qint64 amount, const QString &label) {
            return QStringLiteral("%1:%2:%3:%4").arg(seq).arg(account).arg(amount).arg(label);
        };
        const QString piu = QStringLiteral("Kas-Bank Pelunasan Piutang");
        const QString hut = QStringLiteral("Kas-Bank Bayar Hutang");
        using namespace ledgerid;
        for (const auto &[backend, mariadb] : QList<QPair<const char *, bool>>{{"sqlite", false}, {"mariadb", true}}) {
            // From the menu, cash goes into the shop cash book and the cash flow, and no journal
            // is written. From the window, the ledger cash book and a journal take their place.
            QTest::addRow("%s receivable menu cash", backend)
                << mariadb << c << menuReceivableSettlement() << cash << 1 << 0 << 1 << QString() << QString();
            // This combination leaves neither a cash book row nor a journal; only the notes, the
            // payments and the party's balance change.
            QTest::addRow("%s receivable menu return balance", backend)
                << mariadb << c << menuReceivableSettlement() << ret << 0 << 0 << 0 << QString() << QString();
            // The two lines cancel out: +100000 on the shop cash account and -100000 on the
            // receivable.
            QTest::addRow("%s receivable window cash", backend)
                << mariadb << c << windowSettlement() << cash << 0 << 1 << 0 << in
                << line(1, ShopCash, 100000, piu) + QLatin1Char(' ') + line(2, CreditReceivable, -100000, name);
            // No cash moves, so SalesReturns takes the place of the cash account and the journal
            // is of the general kind.
            QTest::addRow("%s receivable window return balance", backend)
                << mariadb << c << windowSettlement() << ret << 0 << 0 << 0 << umum
                << line(1, SalesReturns, 100000, piu) + QLatin1Char(' ') + line(2, CreditReceivable, -100000, name);
            QTest::addRow("%s payable menu cash", backend)
                << mariadb << s << menuPayableSettlement() << cash << 1 << 0 << 1 << QString() << QString();
            // Unlike its receivable counterpart, the payable menu does write a journal when paying
            // from the return balance, the same one as the window does.
            QTest::addRow("%s payable menu return balance", backend)
                << mariadb << s << menuPayableSettlement() << ret << 0 << 0 << 0 << umum
                << line(1, TradePayable, 100000, name) + QLatin1Char(' ') + line(2, Inventory, -100000, hut);
            // For a supplier the signs turn round: the payable gets +100000 and the cash account
            // -100000.
            QTest::addRow("%s payable window cash", backend)
                << mariadb << s << windowSettlement() << cash << 0 << 1 << 0 << out
                << line(1, TradePayable, 100000, name) + QLatin1Char(' ') + line(2, ShopCash, -100000, hut);
            QTest::addRow("%s payable window return balance", backend)
                << mariadb << s << windowSettlement() << ret << 0 << 0 << 0 << umum
                << line(1, TradePayable, 100000, name) + QLatin1Char(' ') + line(2, Inventory, -100000, hut);
        }
    }
    void writeMatrix()
    {
        QFETCH(bool, mariadb);
        QFETCH(PartyKind, kind);
        QFETCH(PostingContext, context);
        QFETCH(PayWay, way);
        QFETCH(int, shopRows);
        QFETCH(int, ledgerRows);
        QFETCH(int, cashFlowRows);
        QFETCH(QString, journalKind);
        QFETCH(QString, journalLines);
        if (mariadb)
            REQUIRE_MARIADB();
        // The context below works on the fixture's data module, so the fixture must be made first
        // and live until the end of the test.
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        core::DbContext db(fixture->dm());
        const PartyPolicy &p = partyPolicy(kind);
        const bool customer = kind == PartyKind::Customer;
        // The balance of 150000 covers the 100000 being settled, so the return balance cases are
        // not refused.
        const Example e = example(db, kind, 150000);
        // Read before the save as the base for two checks. The counter may advance only if a
        // journal is written, while the payable's receipt number is built from this value plus one
        // even when no journal follows.
        const qint64 nextJv = db.scalar(QStringLiteral("SELECT NextJVID FROM jvctl")).toLongLong();

        const SettlementSaved saved = saveSettlement(db, settlement(kind, context, way, e.party, e.allocation.chosen), QStringLiteral("0"));
        QVERIFY2(saved.save.ok(), qPrintable(saved.save.message));

        // The notes: A paid off, B paid 40000 of the 70000 it owed as its second payment.
        const NoteRow a = noteRow(db, kind, e.a);
        QCOMPARE(a.sisa, Money());
        QCOMPARE(a.paid, rp(60000));
        // A had no earlier instalment, so this payment is its first.
        QCOMPARE(a.angsurKe, 1);
        QVERIFY(a.lunas);
        const NoteRow b = noteRow(db, kind, e.b);
        QCOMPARE(b.sisa, rp(30000));
        // The sum paid adds to what the earlier instalment had brought in.
        QCOMPARE(b.paid, rp(EarlierInstalment + 40000));
        QCOMPARE(b.angsurKe, 2);
        QVERIFY(!b.lunas);

        // One payment row per note.
        QSqlQuery q = db.exec(QStringLiteral("SELECT nofaktur, jmlbayar, bayar_ke, bayarvia, nobukti, idakunkasbankpotongan, tabbulan, "
                                             "tabtahun, bulan, tahun, mingguke, hari, postedgl FROM %1 WHERE %2 = ? AND bayar_ke = 2")
                                  .arg(p.paymentTable, p.paymentNote),
                              {e.b});
        // The filter on bayar_ke = 2 picks the payment this save made and leaves out B's earlier
        // instalment.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("N-B"));
        // The payment row holds the allocated part, 40000, and not the 70000 the note owed.
        QCOMPARE(Money::fromVariant(q.value(1)), rp(40000));
        QCOMPARE(q.value(2).toInt(), 2);
        QCOMPARE(q.value(3).toString(), way == PayWay::Cash ? QStringLiteral("Cash") : QStringLiteral("Saldo"));
        // The payable form books under the journal number.
        QCOMPARE(q.value(4).toString(), customer ? QStringLiteral("BKM-9") : ledger::journalNumber(QStringLiteral("0"), nextJv + 1));
        // The shop cash account is expected here for both payment ways, also when no cash moves.
        QCOMPARE(q.value(5).toInt(), ledgerid::ShopCash);
        // Two sets of month and year are stored, and tabbulan holds 2 where bulan holds 3 for the
        // same payment. By ISO week numbers, week 11 and Jumat (Friday) meet on 15 March 2024.
        QCOMPARE(q.value(6).toInt(), 2);
        QCOMPARE(q.value(7).toInt(), 2024);
        QCOMPARE(q.value(8).toInt(), 3);
        QCOMPARE(q.value(9).toInt(), 2024);
        QCOMPARE(q.value(10).toInt(), 11);
        QCOMPARE(q.value(11).toString(), QStringLiteral("Jumat"));
        QVERIFY(!q.value(12).toBool());
        // Ends the open result before further statements run on the same connection.
        q.finish();
        // Beside B's earlier instalment.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM %1").arg(p.paymentTable)), 3);

        // The return balance pays only in its own way.
        const Money balance = Money::fromVariant(
            db.scalar(QStringLiteral("SELECT saldouangretur FROM %1 WHERE %2 = ?").arg(p.partyTable, p.partyKey), {e.party}));
        // Paying from the balance leaves 150000 - 100000 = 50000; a cash payment must not touch
        // it.
        QCOMPARE(balance, way == PayWay::ReturnBalance ? rp(50000) : rp(150000));

        // The cash book and its balance.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar")), shopRows);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL")), ledgerRows);
        // Despite its name the variable also holds the supplier's side, the trade payable account.
        const int receivableAccount = customer ? ledgerid::CreditReceivable : ledgerid::TradePayable;
        // The return balance ways write to neither cash book, so there is no row to read. In the
        // other cases exactly one of the two counts is 1, which picks the table.
        if (shopRows + ledgerRows > 0) {
            const QString book = shopRows ? QStringLiteral("G9_kaskeluar") : QStringLiteral("G9_kaskeluar_GL");
            QSqlQuery k = db.exec(QStringLiteral("SELECT Masuk, keluar, gl, id_akun_gl, tipeakun, keterangan, idtrans FROM %1").arg(book));
            QVERIFY(k.next());
            // Money from a customer is in Masuk, money to a supplier in keluar.
            QCOMPARE(Money::fromVariant(k.value(customer ? 0 : 1)), rp(100000));
            QCOMPARE(k.value(2).toInt(), p.cashCategory);
            QCOMPARE(k.value(3).toInt(), receivableAccount);
            QCOMPARE(k.value(4).toString(), QStringLiteral("Kewajiban"));
            QCOMPARE(k.value(5).toString(), p.caption + QStringLiteral(" Budi Santoso"));
            // The row's own idtrans must be the number the save handed back, as the cash flow
            // check below relies on it.
            QCOMPARE(k.value(6).toLongLong(), saved.cashRow);
            const CashBalance cb = *balanceRow(db, ledgerid::ShopCash);
            // The balance row keeps separate totals for the shop book and the ledger book, each
            // split into in and out. Only the one that fits the case is read, and it must have
            // grown by the full 100000.
            const Money moved = shopRows ? (customer ? cb.masuk : cb.keluar) : (customer ? cb.masukGl : cb.keluarGl);
            QCOMPARE(moved, rp(100000));
        }

        // The admin cash book names the cash-book row of the same save.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_cashflow")), cashFlowRows);
        if (cashFlowRows) {
            QSqlQuery f = db.exec(QStringLiteral("SELECT id_trans, id_poskas, id_akungl, jumlah_rp, nama_poskas, maskul FROM G9_cashflow"));
            QVERIFY(f.next());
            // The link between the two books: a wrong id here would tie the cash flow to another
            // transaction.
            QCOMPARE(f.value(0).toLongLong(), saved.cashRow);
            QCOMPARE(f.value(1).toInt(), p.cashCategory);
            QCOMPARE(f.value(2).toInt(), receivableAccount);
            QCOMPARE(Money::fromVariant(f.value(3)), rp(100000));
            QCOMPARE(f.value(4).toString(), p.caption);
            QCOMPARE(f.value(5).toString(), customer ? QStringLiteral("Masuk") : QStringLiteral("Keluar"));
        }

        // The journal.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), journalKind.isEmpty() ? 0 : 1);
        // The counter moves by one for a journal and stays put without one, so no number is used
        // up.
        QCOMPARE(db.scalar(QStringLiteral("SELECT NextJVID FROM jvctl")).toLongLong(), nextJv + (journalKind.isEmpty() ? 0 : 1));
        if (!journalKind.isEmpty()) {
            QSqlQuery j = db.exec(QStringLiteral("SELECT transtype, jumlah, idtrans, urut, posted, nota, keterangan, idjv, jv_minggu "
                                                 "FROM jv"));
            QVERIFY(j.next());
            QCOMPARE(j.value(0).toString(), journalKind);
            QCOMPARE(Money::fromVariant(j.value(1)), rp(100000));
            QCOMPARE(j.value(2).toInt(), 1);
            QCOMPARE(j.value(3).toInt(), 1);
            QVERIFY(!j.value(4).toBool());
            // The journal's text names the payment way: the cash wording is shared, while paying
            // from the balance is worded differently for customers and suppliers.
            const QString wording = way == PayWay::Cash ? QStringLiteral("Tunai")
                                    : customer          ? QStringLiteral("Potong Saldo")
                                                        : QStringLiteral("Potong Hutang");
            // A customer's journal carries the receipt number that was entered, a supplier's the
            // journal number of the save, which also appears in its description.
            if (customer) {
                QCOMPARE(j.value(5).toString(), QStringLiteral("BKM-9"));
                QCOMPARE(j.value(6).toString(), QStringLiteral("Pelunasan Piutang Budi Santoso ") + wording);
            } else {
                QCOMPARE(j.value(5).toString(), saved.nomorjv);
                QCOMPARE(j.value(6).toString(), QStringLiteral("Budi Santoso(%1-%2)").arg(saved.nomorjv, wording));
            }
            QCOMPARE(j.value(8).toInt(), 11);
            // Compares all lines at once, so a missing, extra or reordered line fails as well.
            QCOMPARE(lines(db, j.value(7).toLongLong()), journalLines);
        }
    }

    // Refused saves write nothing.
    void refusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("year") << "year" << YearRefusalText << FocusDate;
        QTest::newRow("no party") << "party" << NoPartyText << FocusParty;
        QTest::newRow("no notes") << "notes" << NoNotesText << FocusChosen;
        // Nothing but the payment way changes in this case: the party has 50000 and the notes take
        // 100000.
        QTest::newRow("balance too low") << "balance" << BalanceTooLowText << FocusChosen;
        QTest::newRow("no cash account") << "account" << NoCashAccountText << FocusCashAccount;
        // B owes 70000 and 60000 is paid elsewhere, so 10000 is left, less than the 40000
        // allocated to it. The message names the 10000.
        QTest::newRow("paid elsewhere") << "paid" << notePaidElsewhereText(QStringLiteral("N-B"), rp(10000)) << FocusChosen;
    }
    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        QFETCH(QString, field);
        TestEnv env;
        core::DbContext db(env.dm());
        const Example e = example(db, PartyKind::Customer, 50000);
        // Starts from a settlement that would go through; each case then spoils one thing, so the
        // refusal can only come from that.
        Settlement s = settlement(PartyKind::Customer, windowSettlement(), PayWay::Cash, e.party, e.allocation.chosen);
        if (what == QLatin1String("year"))
            s.tanggal = QDate(2025, 1, 5);
        if (what == QLatin1String("party"))
            s.party = 0;
        if (what == QLatin1String("notes"))
            s.notes.clear();
        if (what == QLatin1String("balance"))
            s.way = PayWay::ReturnBalance;
        if (what == QLatin1String("account"))
            s.cashAccount = 0;
        // Only a payment row is added and the note itself is left as it was. The save therefore
        // has to notice payments made since the notes were read.
        if (what == QLatin1String("paid"))
            db.exec(QStringLiteral("INSERT INTO G11_bayarpiutang (nofaktur, jmlbayar, idjual, bayar_ke) VALUES ('N-B', ?, ?, 2)"),
                    {rp(60000).toVariant(), e.b});
        // Counted after the row above was inserted, so that the comparison below measures the save
        // alone.
        const int payments = count(db, QStringLiteral("SELECT count(*) FROM G11_bayarpiutang"));
        const SettlementSaved saved = saveSettlement(db, s, QStringLiteral("0"));
        QVERIFY(saved.save.refused());
        QCOMPARE(saved.save.message, message);
        // The field tells the form where to put the focus, so it must fit the message.
        QCOMPARE(saved.save.field, field);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G11_bayarpiutang")), payments);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM jv")), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM G9_kaskeluar_GL")), 0);
        // A comes before B in the allocation, yet it must be unchanged even when the refusal is
        // about B.
        QCOMPARE(noteRow(db, PartyKind::Customer, e.a).sisa, rp(60000));
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT saldouangretur FROM G4_pembeli_1 WHERE idpembeli = ?"), {e.party})),
                 rp(50000));
    }

    // The year check follows the ledger's fiscal year, not the shop profile's year.
    void yearIsTheLedgersYear()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const Example e = example(db, PartyKind::Customer, 0);
        // With 2023 in the shop profile the 2024 settlement still has to be saved.
        db.exec(QStringLiteral("UPDATE G1_x SET tahun = 2023"));
        const Settlement s = settlement(PartyKind::Customer, menuReceivableSettlement(), PayWay::Cash, e.party, e.allocation.chosen);
        QVERIFY(saveSettlement(db, s, QStringLiteral("0")).save.ok());
        db.exec(QStringLiteral("UPDATE G1_Company SET FiscalYear = 2025"));
        // A is paid off by the first save, so the first open note is now B with its remaining
        // 30000. Settling it would be fine but for the changed fiscal year.
        const Settlement again = settlement(PartyKind::Customer, menuReceivableSettlement(), PayWay::Cash, e.party,
                                            {openNotes(db, PartyKind::Customer, QStringLiteral("Kredit"), e.party).first()});
        QCOMPARE(saveSettlement(db, again, QStringLiteral("0")).save.message, YearRefusalText);
    }

    // A settled sale or purchase is no longer unposted by its list.
    void settledNoteIsNotUnposted_data()
    {
        QTest::addColumn<PartyKind>("kind");
        QTest::newRow("sale") << PartyKind::Customer;
        QTest::newRow("purchase") << PartyKind::Supplier;
    }
    void settledNoteIsNotUnposted()
    {
        QFETCH(PartyKind, kind);
        TestEnv env;
        core::DbContext db(env.dm());
        const Example e = example(db, kind, 0);
        const PostingContext menu = kind == PartyKind::Customer ? menuReceivableSettlement() : menuPayableSettlement();
        // Only the first chosen note, A, is settled, with its full 60000.
        const Settlement s = settlement(kind, menu, PayWay::Cash, e.party, {e.allocation.chosen.first()});
        QVERIFY(saveSettlement(db, s, QStringLiteral("0")).save.ok());
        Session session;
        session.operatorId = 1;
        // Each kind of note is unposted through its own list, and both must refuse with their own
        // text for a paid note.
        const SaveResult r = kind == PartyKind::Customer
                                 ? saleslists::unpost(env.dm(), session, saleslists::List::Sales, e.a)
                                 : purchaselists::unpost(env.dm(), session, purchaselists::List::Purchases, e.a);
        QVERIFY(r.refused());
        QCOMPARE(r.message, kind == PartyKind::Customer ? saleslists::PaidText : purchaselists::PaidText);
        // Both example notes must still be posted, so the refusal changed neither of them.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM %1 WHERE posted = ?").arg(partyPolicy(kind).noteTable), {true}), 2);
    }

    // Returns settled against the party's balance are credited once and leave the list.
    void returnBalancePosting()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        // The party starts with 1000, which shows that the posting adds to a balance instead of
        // overwriting it.
        const qint64 party = addParty(db, PartyKind::Customer, QStringLiteral("Sari"), 1000);
        const QString insert = QStringLiteral("INSERT INTO G10_returnjual (nota, idpembeli, totaljual2, tindakan, adminproses, tgljual) "
                                              "VALUES (?, ?, ?, ?, ?, ?)");
        db.exec(insert, {QStringLiteral("J1"), party, rp(3000).toVariant(), 2, false, QDate(2024, 3, 1)});
        db.exec(insert, {QStringLiteral("J2"), party, rp(4000).toVariant(), 2, false, QDate(2024, 3, 2)});
        // J3 has tindakan 1 and must be left out; its 9000 would stand out in the totals.
        db.exec(insert, {QStringLiteral("J3"), party, rp(9000).toVariant(), 1, false, QDate(2024, 3, 2)});
        QCOMPARE(pendingReturns(db, PartyKind::Customer).size(), 2);
        QCOMPARE(pendingReturnTotal(db, PartyKind::Customer), rp(7000));

        const SaveResult r = postReturnBalances(db, PartyKind::Customer);
        QVERIFY(r.ok());
        // For this call the id of the result carries the number of returns posted, not a row id.
        QCOMPARE(r.id.toInt(), 2);
        // 1000 + 3000 + 4000 = 8000. The running total in totaluangretur must reach the same
        // figure.
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT saldouangretur FROM G4_pembeli_1 WHERE idpembeli = ?"), {party})),
                 rp(8000));
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT totaluangretur FROM G4_pembeli_1 WHERE idpembeli = ?"), {party})),
                 rp(8000));
        QVERIFY(pendingReturns(db, PartyKind::Customer).isEmpty());
        // Posting again credits nothing.
        QCOMPARE(postReturnBalances(db, PartyKind::Customer).id.toInt(), 0);
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT saldouangretur FROM G4_pembeli_1 WHERE idpembeli = ?"), {party})),
                 rp(8000));
    }

    // The form's lists: parties owing, by period, the open notes in number order.
    void readers()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const qint64 budi = addParty(db, PartyKind::Customer, QStringLiteral("Budi"));
        const qint64 ani = addParty(db, PartyKind::Customer, QStringLiteral("Ani"));
        // N-2 is inserted ahead of N-1, so getting N-1 first proves that the reader sorts by
        // number.
        addNote(db, PartyKind::Customer, budi, QStringLiteral("N-2"), 5000, 2);
        addNote(db, PartyKind::Customer, budi, QStringLiteral("N-1"), 7000);
        addNote(db, PartyKind::Customer, ani, QStringLiteral("N-3"), 1000, 0, QStringLiteral("Konsinyasi"));
        const QList<OpenNote> notes = openNotes(db, PartyKind::Customer, QStringLiteral("Kredit"), budi);
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes.first().number, QStringLiteral("N-1"));
        // N-2 already has two instalments, which makes the next payment its third.
        QCOMPARE(notes.last().paymentNo, 3);
        // The party added last comes first here, and it counts as owing although its only note is
        // on consignment.
        QCOMPARE(partiesOwing(db, PartyKind::Customer).first().nama, QStringLiteral("Ani"));
        // Asks for notes due in April 2024. The type Kredit keeps the party out whose note is
        // Konsinyasi.
        const auto inMarch = partiesByFilter(db, PartyKind::Customer, PartyFilter::DueDate, QStringLiteral("Kredit"),
                                             QDate(2024, 4, 1), QDate(2024, 4, 30));
        QCOMPARE(inMarch.size(), 1);
        QCOMPARE(inMarch.first().id, budi);
        // The same parties filtered by sale date in March give nothing, so the two filters must
        // look at different dates.
        QVERIFY(partiesByFilter(db, PartyKind::Customer, PartyFilter::SaleDate, QStringLiteral("Kredit"), QDate(2024, 3, 1),
                                QDate(2024, 3, 31))
                    .isEmpty());
    }

    // The payable receipt: 40 columns, the money and the notes.
    void receipt()
    {
        Allocation a;
        a.offered = rp(100000);
        a.open = {note(QStringLiteral("B-1"), 60000), note(QStringLiteral("B-2"), 70000)};
        moveAll(a, {QStringLiteral("B-1"), QStringLiteral("B-2")});
        const QStringList text = settlementReceipt(QStringLiteral("PT Maju"), QDate(2024, 3, 15), a);
        // The 13 letters of the heading leave 27 blanks on a 40 column line, 13 before and 14
        // after.
        QCOMPARE(text.at(0), QStringLiteral("             Bayar Piutang              "));
        QCOMPARE(text.at(3), QStringLiteral("Tanggal 15/03/2024"));
        // The label ends at column 28 and the amount fills the last 12 columns, right aligned.
        QCOMPARE(text.at(4), QStringLiteral("                  Uang Bayar      100000"));
        // The whole 100000 is spread over the notes, so no change is left.
        QCOMPARE(text.at(6), QStringLiteral("                     Kembali           0"));
        // After the number come the sum owed and the sum paid now. They are equal for the first
        // note, while the second owes 70000 and gets 40000.
        QCOMPARE(text.at(10), QStringLiteral("B-1                    60000       60000"));
        QCOMPARE(text.at(11), QStringLiteral("B-2                    70000       40000"));
        for (const QString &l : text)
            QVERIFY(l.size() <= 40);
    }

    // Figures wider than their columns keep every digit and stay on the paper.
    void receiptOfLargeFigures()
    {
        Allocation a;
        // Fourteen digits do not fit the usual 12 columns, so the label has to move left: 15
        // blanks, 10 letters, 1 blank and 14 digits make 40.
        a.offered = rp(99999999999999);
        a.open = {note(QStringLiteral("B-2024-000001"), 12345678901)};
        moveAll(a, {QStringLiteral("B-2024-000001")});
        const QStringList text = settlementReceipt(QStringLiteral("PT Maju"), QDate(2024, 3, 15), a);
        for (const QString &l : text)
            QVERIFY2(l.size() <= 40, qPrintable(l));
        QVERIFY(text.contains(QStringLiteral("               Uang Bayar 99999999999999")));
        // The number takes 13 columns and each figure 11, which leaves 4 blanks and 1 blank
        // between them to fill the 40.
        QVERIFY(text.contains(QStringLiteral("B-2024-000001    12345678901 12345678901")));
    }
};

// The class carries Q_OBJECT and is defined in a source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TestSettlement)
#include "tst_settlement.moc"
