// Loans without windows: the stored rows of a loan in either book (admin cash book or
// journal), with and without deductions, on both backends; every refusal storing nothing; a
// correction replacing the loan's schedule and booking before an installment is paid and
// refused after; an installment sale converting a marked credit sale.

#include "cooperative/core/loans.h"
#include "cooperative/core/types.h"

#include "schema/ledgerids.h"
#include "shell/core/dminventory.h"
#include "tests/cooperative/coopcounts.h"
#include "tests/cooperative/loanfixture.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"

#include <QSqlQuery>
#include <QTest>

using namespace coop::loans;
namespace sched = coop::schedule;

namespace {

// A monthly type of twelve installments with every member account set; the non-member
// accounts only when `nonMembers`.
int addType(TDMInventory &dm, bool nonMembers = true)
{
    // Multiplying an account by 0 leaves the non-member column at 0, which counts as not set; by 1
    // it keeps the account.
    const int n = nonMembers ? 1 : 0;
    // The counter holds the last number given out, so a type starting at 41 gives its first loan
    // the number ending in 0042. The twelve installments are the type's proposal, and entry() asks
    // for ten on purpose.
    dm.exec(QStringLiteral("INSERT INTO G12_periode (keterangan, periode, jumlahhari, harminbul, format, counter, akunkas, "
                           "akunpinjaman, akunpendapatanbunga, akunprovisi, akundenda, akunresikokredit, idadmanggota, idkasnona, "
                           "idpinona, idjasanona, idprovisinona, iddendanona, idresikonona, idadmnona, akunstatus) "
                           "VALUES ('Bulanan', 12, 30, 2, 'PJ', 41, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {Cash, Receivable, Interest, Commission, Penalty, Risk, Admin, Cash * n, Receivable * n, Interest * n, Commission * n,
             Penalty * n, Risk * n, Admin * n, Interest});
    // Read back by its name, which works as long as a test adds this type once.
    return dm.scalar(QStringLiteral("SELECT idperiode FROM G12_periode WHERE keterangan = 'Bulanan'")).toInt();
}

// A valid entry that the tests then change in one or two places. With deductions the 1,000,000
// loses 10,000 commission, 5,000 risk and 10,000 administration, so 975,000 is paid out; without
// them the full loan is.
Entry entry(qint64 member, int type, const journals::PostingContext &context, bool deductions)
{
    Entry e;
    // The context decides the books: menuLoan leads to the admin cash book, windowLoan to the
    // journal, and an empty one in a correction to the books of the replaced loan.
    e.context = context;
    e.memberId = member;
    e.memberCode = QStringLiteral("A01");
    e.memberName = QStringLiteral("Siti Aminah");
    e.type = type;
    e.tanggal = Day;
    e.jam = Noon;
    e.amount = rp(1000000);
    e.count = 10;
    e.ratePercent = 1;
    e.method = sched::Method::Flat;
    if (deductions) {
        e.commissionPercent = 1;
        e.riskPercent = 0.5;
        e.admin = rp(10000);
    }
    // Any collateral will do here; the number is looked up again in the stored row.
    e.collateral.bpkb = QStringLiteral("BPKB-1");
    e.collateral.vehicleYear = 2024;
    e.collateral.vehicleValue = rp(5000000);
    e.memo = QStringLiteral("Jenis Pinjaman Bulanan");
    e.cashAccount = Cash;
    return e;
}

// The tables a save may touch, with the cash books of both modes. A refusal is checked by counting
// them before and after, so a table that saving newly writes to belongs in this list.
const QStringList Written{QStringLiteral("G12_transaksipeminjman"), QStringLiteral("G12_jaminan"),
                          QStringLiteral("G12_transmemo"),          QStringLiteral("G12_jadwalangsuran"),
                          QStringLiteral("G9_kaskeluar"),           QStringLiteral("G9_kaskeluar_GL"),
                          QStringLiteral("G9_cashflow"),            QStringLiteral("jv"),
                          QStringLiteral("jvdet")};

QList<int> counts(TDMInventory &dm) { return countsOf(dm, Written); }

// The id the next journal will get. Comparing it before and after shows whether a number was used
// up, which counting the journals would not.
qint64 nextJournal(TDMInventory &dm) { return dm.scalar(QStringLiteral("SELECT NextJVID FROM jvctl")).toLongLong(); }

} // namespace

// The data tables that run on both backends have mariadb as their first column. The test bodies
// fetch the other columns and leave that one to SESSION(env), which opens the session for the row.
class TestLoansCore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Works out the amounts without a database. The arguments after the loan are count, interest
    // rate, commission and risk in percent, and administration as an amount.
    void amountsOfTheEntry()
    {
        const Amounts a = amounts(rp(1000000), 10, 1, 1, 0.5, rp(10000));
        // 1,000,000 over 10 gives 100,000, and 1 % of the loan gives 10,000 interest, together
        // 110,000 for an installment.
        QCOMPARE(a.principal, rp(100000));
        QCOMPARE(a.interest, rp(10000));
        QCOMPARE(a.installment, rp(110000));
        QCOMPARE(a.commission, rp(10000));
        QCOMPARE(a.risk, rp(5000));
        // 1,000,000 less 10,000, 5,000 and 10,000. The interest is not held back at the payout, it
        // comes with the installments.
        QCOMPARE(a.paidOut, rp(975000));
        // The memo is stored and shown as it stands here, so its line breaks are \r\n and the
        // amounts carry Indonesian separators. The interest in it is the total of all
        // installments.
        QCOMPARE(memoText(QStringLiteral("Bulanan"), sched::Method::Flat, 1, 10, rp(100000), rp(100000), rp(10000)),
                 QStringLiteral("Jenis Pinjaman Bulanan, Bunga Flat 1 Persen\r\nJumlah Angsur 10 kali\r\n"
                                "Angsuran Pokok Rp100.000,00, Total Bunga Rp100.000,00\r\nPotongan Administrasi Rp10.000,00"));
    }

    void storedRowsPerMode_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<bool>("deductions");
        // The lambda runs for each backend with its prefix for the row name, so four rows here
        // stand for four cases on every backend.
        perBackend([](bool mariadb, const QString &b) {
            QTest::newRow(qPrintable(b + "cash, deductions")) << mariadb << false << true;
            QTest::newRow(qPrintable(b + "cash, none")) << mariadb << false << false;
            QTest::newRow(qPrintable(b + "ledger, deductions")) << mariadb << true << true;
            QTest::newRow(qPrintable(b + "ledger, none")) << mariadb << true << false;
        });
    }
    // Follows one saved loan through the tables it touches: the loan, its schedule, collateral and
    // memo, the cash book with its balance, and then either the journal or the cash flow. A second
    // loan at the end shows that the counter went on.
    void storedRowsPerMode()
    {
        QFETCH(bool, ledger);
        QFETCH(bool, deductions);
        SESSION(env);
        TDMInventory &dm = env->dm();
        const qint64 member = addMember(dm);
        const int type = addType(dm);
        // Asking for the next number does not use it up: the loan saved below still gets this one.
        const QString expectedNumber = nextLoanNumber(dm, type);
        QCOMPARE(expectedNumber, coop::types::loanNumber(QStringLiteral("PJ"), dm.settings().receiptPrefix,
                                                         coop::types::fiscalYear(dm), 41));
        // Taken before the save, to see afterwards that the journal mode uses exactly one id and
        // the cash mode none.
        const qint64 journalsBefore = nextJournal(dm);
        const Saved s = saveLoan(dm, entry(member, type, ledger ? journals::windowLoan() : journals::menuLoan(), deductions));
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        QCOMPARE(s.number, expectedNumber);
        // The sum that leaves the cash, 25,000 less than the loan when there are deductions. The
        // member's debt is the full loan either way.
        const Money paidOut = deductions ? rp(975000) : rp(1000000);

        QSqlQuery loan = dm.exec(QStringLiteral("SELECT nomerkartu, plafon, totalyangditerima, jangkawaktu, totalbunga, tgljatuhtempo, "
                                                "sisaangsuran, provisirp, danaresiko, adminis, sudahlunas, sdhangsur, pinjamanke, "
                                                "posted, jnsbunga FROM G12_transaksipeminjman WHERE idpeminjaman = ?"),
                                 {s.id});
        QVERIFY(loan.next());
        QCOMPARE(loan.value(0).toString(), expectedNumber);
        QCOMPARE(Money::fromVariant(loan.value(1)), rp(1000000));
        QCOMPARE(Money::fromVariant(loan.value(2)), paidOut);
        // The ten installments chosen, not the type's twelve.
        QCOMPARE(loan.value(3).toInt(), 10);
        // The interest of the whole loan, 10 × 10,000, and not that of one installment.
        QCOMPARE(Money::fromVariant(loan.value(4)), rp(100000));
        // The loan's own due date is that of its tenth and last installment.
        QCOMPARE(loan.value(5).toDate(), QDate(2024, 11, 30));
        // What is left to pay is stored as principal alone; the 100,000 interest is not part of
        // it.
        QCOMPARE(Money::fromVariant(loan.value(6)), rp(1000000));
        // The deductions are stored as amounts, so the 1 % entered appears as 10,000 and the 0.5 %
        // as 5,000.
        QCOMPARE(Money::fromVariant(loan.value(7)), deductions ? rp(10000) : Money());
        QCOMPARE(Money::fromVariant(loan.value(8)), deductions ? rp(5000) : Money());
        QCOMPARE(Money::fromVariant(loan.value(9)), deductions ? rp(10000) : Money());
        QCOMPARE(loan.value(10).toBool(), false);
        QCOMPARE(loan.value(11).toInt(), 0);
        // The member's first loan; the second one saved below is counted as 2.
        QCOMPARE(loan.value(12).toInt(), 1);
        // Saving posts the loan in the same step, so no separate posting is called.
        QCOMPARE(loan.value(13).toBool(), true);
        // Flat, by its place in the list of methods counted from zero.
        QCOMPARE(loan.value(14).toInt(), 1);

        // Every installment keeps its own due date, clamped to the month's end.
        QSqlQuery rows = dm.exec(QStringLiteral("SELECT angsuranke, tglangsur, tgljatuhtempo, namahari, totalangsuran, pembulat, "
                                                "angsuranpokok, sisapokok, status FROM G12_jadwalangsuran WHERE idpinjaman = ? "
                                                "ORDER BY angsuranke"),
                                 {s.id});
        int k = 0;
        while (rows.next()) {
            ++k;
            QCOMPARE(rows.value(0).toInt(), k);
            // Reckoned from the loan's day with k months added, not from the previous row, so a
            // short February does not pull the later dates forward.
            QCOMPARE(rows.value(1).toDate(), Day.addMonths(k));
            // In the schedule tgljatuhtempo is the end of the whole loan and repeats in every row;
            // the installment's own date is tglangsur.
            QCOMPARE(rows.value(2).toDate(), QDate(2024, 11, 30));
            // The stored names are compared with the schedule that the save returned, which ties
            // the two together row by row.
            QCOMPARE(rows.value(3).toString(), s.schedule.rows.at(k - 1).dayName);
            QCOMPARE(Money::fromVariant(rows.value(4)), rp(110000));
            QCOMPARE(Money::fromVariant(rows.value(5)), Money());
            QCOMPARE(Money::fromVariant(rows.value(6)), rp(100000));
            // The balance after this installment: 900,000 in the first row and zero in the tenth.
            QCOMPARE(Money::fromVariant(rows.value(7)), rp(1000000 - 100000 * k));
            QCOMPARE(rows.value(8).toBool(), false);
        }
        // Without this count an empty or short result would pass, since the checks above sit
        // inside the loop.
        QCOMPARE(k, 10);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT tglangsur FROM G12_jadwalangsuran WHERE idpinjaman = ? AND angsuranke = 1"), {s.id})
                     .toDate(),
                 QDate(2024, 2, 29));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT nobpkb FROM G12_jaminan WHERE idpinjaman = ?"), {s.id}).toString(),
                 QStringLiteral("BPKB-1"));
        // The memo is found by the loan's id together with daritrans 2.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT ketmemo FROM G12_transmemo WHERE idtrans = ? AND daritrans = 2"), {s.id}).toString(),
                 QStringLiteral("Jenis Pinjaman Bulanan"));

        // The payout in the cash book of the mode, with the balance it moves.
        const QString book = ledger ? QStringLiteral("G9_kaskeluar_GL") : QStringLiteral("G9_kaskeluar");
        // The cash book of the other mode must stay empty, or the payout would be counted twice.
        QCOMPARE(count(dm, ledger ? QStringLiteral("G9_kaskeluar") : QStringLiteral("G9_kaskeluar_GL")), 0);
        // The table name goes in through arg, since a bound value cannot take the place of a table
        // name in SQL.
        QSqlQuery cash = dm.exec(QStringLiteral("SELECT keluar, keterangan, gl, id_akun_gl, tipeakun FROM %1").arg(book));
        QVERIFY(cash.next());
        QCOMPARE(Money::fromVariant(cash.value(0)), paidOut);
        QCOMPARE(cash.value(1).toString(), QStringLiteral("Pinjaman Siti Aminah (%1)").arg(expectedNumber));
        QCOMPARE(cash.value(2).toInt(), 52);
        // The other side of the payout is the account for money lent, so the cash book shows where
        // the cash went.
        QCOMPARE(cash.value(3).toInt(), Receivable);
        QCOMPARE(cash.value(4).toString(), QStringLiteral("Aset"));
        // One payout gives one row; the deductions are not booked as cash of their own here.
        QVERIFY(!cash.next());
        const QString out = ledger ? QStringLiteral("keluar_gl") : QStringLiteral("keluar");
        const QString balance = ledger ? QStringLiteral("saldo_gl") : QStringLiteral("saldo");
        // Both modes keep their totals in the same balance row but in separate columns, so the
        // column has to be chosen along with the book.
        QCOMPARE(money(dm, QStringLiteral("SELECT %1 FROM G9_saldokas WHERE id_gl = ?").arg(out), {Cash}), paidOut);
        // The cash started at zero, so the balance falls to minus the payout. The save does not
        // ask for enough cash first.
        QCOMPARE(money(dm, QStringLiteral("SELECT %1 FROM G9_saldokas WHERE id_gl = ?").arg(balance), {Cash}), -paidOut);

        if (ledger) {
            // The cash flow is written in the cash mode and the journal in the ledger mode, not
            // both.
            QCOMPARE(count(dm, QStringLiteral("G9_cashflow")), 0);
            QCOMPARE(count(dm, QStringLiteral("jv")), 1);
            QSqlQuery lines = dm.exec(QStringLiteral("SELECT seq, idakungl, jumlah, keterangan_cs FROM jvdet ORDER BY seq"));
            QList<QList<QVariant>> got;
            // The values are brought to fixed types first, so the lists compare equal even where
            // the two database drivers hand back different ones.
            while (lines.next())
                got << QList<QVariant>{lines.value(0).toInt(), lines.value(1).toInt(),
                                       QVariant::fromValue(Money::fromVariant(lines.value(2))), lines.value(3).toString()};
            // Debits are positive and credits negative. With deductions the lines read 1,000,000 -
            // 975,000 - 10,000 - 5,000 - 10,000 and add up to zero; without them the cash line
            // takes the whole 1,000,000.
            QList<QList<QVariant>> want{{1, Receivable, QVariant::fromValue(rp(1000000)), QStringLiteral("Pinjaman")},
                                        {2, Cash, QVariant::fromValue(-paidOut), QStringLiteral("Kas-Bank Pinjaman")}};
            // A deduction of zero gets no line, so the entry without deductions has two lines and
            // not five with empty amounts.
            if (deductions)
                want << QList<QVariant>{3, Commission, QVariant::fromValue(rp(-10000)), QStringLiteral("Provisi")}
                     << QList<QVariant>{4, Risk, QVariant::fromValue(rp(-5000)), QStringLiteral("Resiko Kredit")}
                     << QList<QVariant>{5, Admin, QVariant::fromValue(rp(-10000)), QStringLiteral("Administrasi")};
            QCOMPARE(got, want);
            QCOMPARE(nextJournal(dm), journalsBefore + 1);
            // The loan row remembers its journal, which ties the two records together.
            QCOMPARE(dm.scalar(QStringLiteral("SELECT jvlama FROM G12_transaksipeminjman WHERE idpeminjaman = ?"), {s.id}).toLongLong(),
                     s.posted.idjv);
            QCOMPARE(dm.scalar(QStringLiteral("SELECT transtype FROM jv")).toString(), QStringLiteral("Kas/Bank Keluar"));
            // The head carries the sum of the debit side, the full loan, and not the 975,000 paid
            // out.
            QCOMPARE(money(dm, QStringLiteral("SELECT jumlah FROM jv")), rp(1000000));
        } else {
            QCOMPARE(count(dm, QStringLiteral("jv")), 0);
            // No journal: the journal counter stays where it was.
            QCOMPARE(nextJournal(dm), journalsBefore);
            // Read in the order of writing, as the payout is expected ahead of its deductions.
            QSqlQuery flow = dm.exec(QStringLiteral("SELECT nama_poskas, jumlah_rp, id_poskas, id_akungl, maskul FROM G9_cashflow "
                                                    "ORDER BY idcs"));
            QStringList kinds;
            while (flow.next()) {
                kinds << flow.value(0).toString();
                // The deductions carry the same direction as the payout itself.
                QCOMPARE(flow.value(4).toString(), QStringLiteral("Keluar"));
            }
            const QStringList want = deductions ? QStringList{"Kas/Bank Keluar", "Provisi", "Risiko Kredit", "Administrasi"}
                                                : QStringList{"Kas/Bank Keluar"};
            QCOMPARE(kinds, want);
            // The payout row holds the net amount, and the deductions follow in rows of their own.
            QCOMPARE(money(dm, QStringLiteral("SELECT jumlah_rp FROM G9_cashflow WHERE nama_poskas = 'Kas/Bank Keluar'")), paidOut);
        }
        // The type's counter moved on: the next loan takes the next number.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT counter FROM G12_periode WHERE idperiode = ?"), {type}).toInt(), 42);
        const Saved second = saveLoan(dm, entry(member, type, ledger ? journals::windowLoan() : journals::menuLoan(), deductions));
        QVERIFY(second.save.ok());
        // The number is the counter plus one, so 42 gives 0043. Cutting off the last four
        // characters leaves prefix and year, which both loans share.
        QCOMPARE(second.number, expectedNumber.chopped(4) + QStringLiteral("0043"));
        QCOMPARE(second.loanCount, 2);
    }

    // Each row breaks one thing in an otherwise valid entry and names the exact message expected,
    // line break included.
    void refusals_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("breaks");
        QTest::addColumn<QString>("message");
        perBackend([](bool mariadb, const QString &b) {
            QTest::newRow(qPrintable(b + "accounts")) << mariadb << "accounts" << "Akun/Perkiraan \r\nada yang belum disetting";
            QTest::newRow(qPrintable(b + "number")) << mariadb << "number" << "No Pinjaman sudah ada";
            QTest::newRow(qPrintable(b + "member")) << mariadb << "member" << "Identitas Anggota tidak ditemukan";
            QTest::newRow(qPrintable(b + "code")) << mariadb << "code" << "No Anggota belum diisi";
            QTest::newRow(qPrintable(b + "name")) << mariadb << "name" << "Nama Anggota belum diisi";
            QTest::newRow(qPrintable(b + "type")) << mariadb << "type" << "Jenis belum diisi";
            QTest::newRow(qPrintable(b + "amount")) << mariadb << "amount" << "Plafon Pinjaman belum diisi";
            QTest::newRow(qPrintable(b + "deductions")) << mariadb << "deductions" << "Potongan melebihi Plafon Pinjaman";
            QTest::newRow(qPrintable(b + "sale")) << mariadb << "sale" << "Penjualan Kredit ini sudah diproses ke sistem Angsuran";
        });
    }
    // The checks at the end are the same for every row: the message, no new row in the written
    // tables and neither counter moved.
    void refusals()
    {
        QFETCH(QString, breaks);
        QFETCH(QString, message);
        SESSION(env);
        TDMInventory &dm = env->dm();
        // A non-member: the type has no non-member accounts in the first row.
        const qint64 member = addMember(dm, breaks == QLatin1String("accounts") ? 1 : 0);
        // The type lacks the non-member accounts throughout. That stops the non-member of the
        // first row, while the members of the other rows get past it and meet the refusal they are
        // meant for.
        const int type = addType(dm, false);
        Entry e = entry(member, type, journals::windowLoan(), true);
        // A bare loan row takes the number that the save is about to give out.
        if (breaks == QLatin1String("number"))
            dm.exec(QStringLiteral("INSERT INTO G12_transaksipeminjman (nomerkartu) VALUES (?)"), {nextLoanNumber(dm, type)});
        // An id that no member has; code and name are still filled, so the refusal comes from
        // looking the member up.
        if (breaks == QLatin1String("member"))
            e.memberId = member + 100;
        // Spaces count as an empty code.
        if (breaks == QLatin1String("code"))
            e.memberCode = QStringLiteral("  ");
        if (breaks == QLatin1String("name"))
            e.memberName.clear();
        if (breaks == QLatin1String("type"))
            e.type = type + 100;
        if (breaks == QLatin1String("amount"))
            e.amount = Money();
        // 990,000 with 10,000 commission and 5,000 risk makes 1,005,000, more than the 1,000,000
        // lent, so the payout would fall below zero.
        if (breaks == QLatin1String("deductions"))
            e.admin = rp(990000);
        // No sale has this id. The save answers as it does for a sale already converted, because
        // it finds none waiting to be taken.
        if (breaks == QLatin1String("sale")) {
            e.transaction = Transaction::Sale;
            e.saleId = 77;
        }
        // Counted after the preparation, since the row "number" has stored a loan of its own by
        // then.
        const QList<int> before = counts(dm);
        const qint64 journalsBefore = nextJournal(dm);
        const Saved s = saveLoan(dm, e);
        QVERIFY(!s.save.ok());
        QCOMPARE(s.save.message, message);
        QCOMPARE(counts(dm), before);
        // A refusal must not use up a number either, or the journals and loan numbers would show
        // gaps.
        QCOMPARE(nextJournal(dm), journalsBefore);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT counter FROM G12_periode WHERE idperiode = ?"), {type}).toInt(), 41);
    }

    void editReplacesTheLoan_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("ledger");
        perBackend([](bool mariadb, const QString &b) {
            QTest::newRow(qPrintable(b + "cash")) << mariadb << false;
            QTest::newRow(qPrintable(b + "ledger")) << mariadb << true;
        });
    }
    // Saves a loan with deductions and corrects it to 2,000,000 over four installments without
    // any. Every trace of the first booking has to be gone, and the new one has to stand in the
    // same books.
    void editReplacesTheLoan()
    {
        QFETCH(bool, ledger);
        SESSION(env);
        TDMInventory &dm = env->dm();
        const qint64 member = addMember(dm);
        const int type = addType(dm);
        const Saved first = saveLoan(dm, entry(member, type, ledger ? journals::windowLoan() : journals::menuLoan(), true));
        QVERIFY(first.save.ok());
        // Taken after the first save, which may itself have used a journal id; just the correction
        // is being watched.
        const qint64 journalsAfterFirst = nextJournal(dm);

        // The loan list hands over no books: the correction is booked where the loan was.
        Entry e = entry(member, type, journals::PostingContext{}, false);
        // Naming the loan to replace is what turns the save into a correction.
        e.replaces = first.id;
        e.amount = rp(2000000);
        e.count = 4;
        const Saved edited = saveLoan(dm, e);
        QVERIFY2(edited.save.ok(), qPrintable(edited.save.message));
        // The member keeps the number already on paper; the row's id, in contrast, is taken from
        // the result below.
        QCOMPARE(edited.number, first.number);
        QCOMPARE(count(dm, QStringLiteral("G12_transaksipeminjman")), 1);
        QCOMPARE(count(dm, QStringLiteral("G12_jaminan")), 1);
        QCOMPARE(count(dm, QStringLiteral("G12_transmemo")), 1);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G12_jadwalangsuran WHERE idpinjaman = ? AND nopinjaman = ?"),
                           {edited.id, first.number})
                     .toInt(),
                 4);
        // Counted without a condition as well, so installments of the first schedule left behind
        // under the former id would show up.
        QCOMPARE(count(dm, QStringLiteral("G12_jadwalangsuran")), 4);
        const QString book = ledger ? QStringLiteral("G9_kaskeluar_GL") : QStringLiteral("G9_kaskeluar");
        QCOMPARE(count(dm, book), 1);
        QCOMPARE(money(dm, QStringLiteral("SELECT keluar FROM %1").arg(book)), rp(2000000));
        const QString balance = ledger ? QStringLiteral("saldo_gl") : QStringLiteral("saldo");
        // The first payout of 975,000 is taken back before the new one is booked. If it were not,
        // the balance would be -2,975,000.
        QCOMPARE(money(dm, QStringLiteral("SELECT %1 FROM G9_saldokas WHERE id_gl = ?").arg(balance), {Cash}), rp(-2000000));
        if (ledger) {
            QCOMPARE(count(dm, QStringLiteral("jv")), 1);
            // The journal keeps its id and gets new contents, so references to it stay good.
            QCOMPARE(dm.scalar(QStringLiteral("SELECT idjv FROM jv")).toLongLong(), first.posted.idjv);
            // The five lines of the first booking make way for two, as the deductions are gone.
            QCOMPARE(count(dm, QStringLiteral("jvdet")), 2);
            QCOMPARE(money(dm, QStringLiteral("SELECT jumlah FROM jv")), rp(2000000));
        } else {
            // The payout is the one row left; the three deduction rows of the first booking are
            // removed with it.
            QCOMPARE(count(dm, QStringLiteral("G9_cashflow")), 1);
            QCOMPARE(money(dm, QStringLiteral("SELECT jumlah_rp FROM G9_cashflow")), rp(2000000));
        }
        // Neither counter moves for a correction.
        QCOMPARE(nextJournal(dm), journalsAfterFirst);
        // The first save brought the counter to 42, and the correction reuses the number.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT counter FROM G12_periode WHERE idperiode = ?"), {type}).toInt(), 42);
    }

    // A payment can show in two places, as a row of its own or as a mark on the scheduled
    // installment, and either must be enough to refuse.
    void editAfterPaymentIsRefused_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("paid");
        perBackend([](bool mariadb, const QString &b) {
            QTest::newRow(qPrintable(b + "payment row")) << mariadb << "payment";
            QTest::newRow(qPrintable(b + "installment paid")) << mariadb << "installment";
        });
    }
    void editAfterPaymentIsRefused()
    {
        QFETCH(QString, paid);
        SESSION(env);
        TDMInventory &dm = env->dm();
        const qint64 member = addMember(dm);
        const int type = addType(dm);
        const Saved first = saveLoan(dm, entry(member, type, journals::menuLoan(), true));
        QVERIFY(first.save.ok());
        if (paid == QLatin1String("payment"))
            dm.exec(QStringLiteral("INSERT INTO G12_angsuran (idpeminjaman, angsuranke, angsuranpokok) VALUES (?, 1, 100000)"),
                    {first.id});
        else
            dm.exec(QStringLiteral("UPDATE G12_jadwalangsuran SET status = ?, pokokbayar = 100000 WHERE idpinjaman = ? AND "
                                   "angsuranke = 1"),
                    {true, first.id});
        // Checked by itself first, so a failure below can be told apart from a payment that was
        // not recognised.
        QVERIFY(hasPayments(dm, first.id));
        // Counted after the payment is entered, so the comparison sees what the refused correction
        // did and nothing else.
        const QList<int> before = counts(dm);
        Entry e = entry(member, type, journals::PostingContext{}, false);
        e.replaces = first.id;
        e.amount = rp(2000000);
        const Saved edited = saveLoan(dm, e);
        QVERIFY(!edited.save.ok());
        QCOMPARE(edited.save.message, paidText());
        QCOMPARE(counts(dm), before);
        // The row counts would not notice a changed amount, so the loan's 1,000,000 is looked at
        // as well.
        QCOMPARE(money(dm, QStringLiteral("SELECT plafon FROM G12_transaksipeminjman WHERE idpeminjaman = ?"), {first.id}),
                 rp(1000000));
    }

    // A correction replaces the loan it names. If that loan is no longer there, the save stops
    // with a message and does not store a new loan in its place.
    void editOfAVanishedLoan()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const qint64 member = addMember(dm);
        const int type = addType(dm);
        Entry e = entry(member, type, journals::PostingContext{}, false);
        e.replaces = 999;
        const Saved s = saveLoan(dm, e);
        QCOMPARE(s.save.message, QStringLiteral("No Pinjaman sudah diedit oleh user lain"));
    }

    void installmentSale_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("ledger");
        perBackend([](bool mariadb, const QString &b) {
            QTest::newRow(qPrintable(b + "cash")) << mariadb << false;
            QTest::newRow(qPrintable(b + "ledger")) << mariadb << true;
        });
    }
    // Takes a credit sale through its whole course: marked, offered, converted into installments,
    // refused a second time, corrected as a sale and at last corrected into a plain loan.
    void installmentSale()
    {
        QFETCH(bool, ledger);
        SESSION(env);
        TDMInventory &dm = env->dm();
        const qint64 member = addMember(dm);
        const int type = addType(dm);
        // 800,000 sold with 600,000 still open. The second sale is fully paid and serves as the
        // one that cannot be marked.
        dm.exec(QStringLiteral("INSERT INTO G8_jual_1 (nojual, totaljual2, sisa, lunas, idpembeli) VALUES ('J001', 800000, 600000, ?, 3)"),
                {false});
        dm.exec(QStringLiteral("INSERT INTO G8_jual_1 (nojual, totaljual2, sisa, lunas) VALUES ('J002', 50000, 0, ?)"), {true});
        const qint64 sale = dm.scalar(QStringLiteral("SELECT idpenjualan FROM G8_jual_1 WHERE nojual = 'J001'")).toLongLong();
        const qint64 paidSale = dm.scalar(QStringLiteral("SELECT idpenjualan FROM G8_jual_1 WHERE nojual = 'J002'")).toLongLong();
        // An open credit sale is not offered by itself, it has to be marked first.
        QVERIFY(creditSales(dm).isEmpty());
        QCOMPARE(convertQuestion(QStringLiteral("J001")), QStringLiteral("ingin mengubah sistem kredit \r\nNo Faktur J001 ke sistem Angsuran"));
        QCOMPARE(markForInstallments(dm, paidSale).message, notCreditText());
        QVERIFY(markForInstallments(dm, sale).ok());
        // Marking twice is refused, so a sale cannot be handed out for conversion again.
        QCOMPARE(markForInstallments(dm, sale).message, saleTakenText());
        const QList<CreditSale> offered = creditSales(dm);
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered.first().id, sale);
        // The open rest is offered and not the sale's total of 800,000, as the 200,000 already
        // paid needs no installments.
        QCOMPARE(offered.first().remaining, rp(600000));

        Entry e = entry(member, type, ledger ? journals::windowLoan() : journals::menuLoan(), false);
        e.transaction = Transaction::Sale;
        e.saleId = sale;
        e.amount = offered.first().remaining;
        const qint64 journalsBefore = nextJournal(dm);
        const Saved s = saveLoan(dm, e);
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        // The sale points to the loan that took it over, and this link is how a correction finds
        // the sale again.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT idjadwal_angsuran FROM G8_jual_1 WHERE idpenjualan = ?"), {sale}).toLongLong(), s.id);
        // The sale counts as settled from now on, because the debt has moved to the loan.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT lunas FROM G8_jual_1 WHERE idpenjualan = ?"), {sale}).toBool(), true);
        QVERIFY(creditSales(dm).isEmpty());
        const QString book = ledger ? QStringLiteral("G9_kaskeluar_GL") : QStringLiteral("G9_kaskeluar");
        // The cash book text begins with "Jual Kredit" where a loan has "Pinjaman", with the same
        // name and number after it.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT keterangan FROM %1").arg(book)).toString(),
                 QStringLiteral("Jual Kredit Siti Aminah (%1)").arg(s.number));
        // An installment sale writes no journal.
        QCOMPARE(count(dm, QStringLiteral("jv")), 0);
        // Holds for both modes, although the ledger row passes the context that books a journal
        // for a loan.
        QCOMPARE(nextJournal(dm), journalsBefore);
        // The sale is converted once.
        const Saved again = saveLoan(dm, e);
        QCOMPARE(again.save.message, saleTakenText());

        // A correction (the loan list hands over neither books nor sale) stays the sale of the
        // credit sale it converted; corrected into a loan, it leaves the sale offered again.
        Entry correction = e;
        correction.context = journals::PostingContext{};
        // The correction names no sale; the save has to take it from the loan being replaced.
        correction.saleId = 0;
        correction.replaces = s.id;
        correction.count = 5;
        const Saved corrected = saveLoan(dm, correction);
        QVERIFY2(corrected.save.ok(), qPrintable(corrected.save.message));
        // The corrected loan may have another id, and the sale must follow it, or it would point
        // to a loan that is gone.
        QCOMPARE(dm.scalar(QStringLiteral("SELECT idjadwal_angsuran FROM G8_jual_1 WHERE idpenjualan = ?"), {sale}).toLongLong(),
                 corrected.id);
        QVERIFY(creditSales(dm).isEmpty());
        // The former payout is replaced and not joined by a second one.
        QCOMPARE(count(dm, book), 1);
        QCOMPARE(count(dm, QStringLiteral("jv")), 0);
        correction.transaction = Transaction::Loan;
        // The loan to replace is the corrected one, since the first was itself replaced in the
        // step before.
        correction.replaces = corrected.id;
        const Saved asLoan = saveLoan(dm, correction);
        QVERIFY2(asLoan.save.ok(), qPrintable(asLoan.save.message));
        // As a plain loan it has no claim on the sale any more, so the link is dropped and the
        // sale can be converted anew.
        QCOMPARE(creditSales(dm).size(), 1);
        // After two corrections there is still one loan.
        QCOMPARE(count(dm, QStringLiteral("G12_transaksipeminjman")), 1);
    }
};

QTEST_MAIN(TestLoansCore)
#include "tst_loanscore.moc"
