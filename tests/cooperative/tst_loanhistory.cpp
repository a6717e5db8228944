// Generated histories of loans and their installment payments, on both engines: loans and
// installment sales saved in either book, paid by automatic, manual and pay-off allocations
// with penalties, paid twice under one installment number or dated back, unposted, corrected
// and deleted, each in an order drawn at random (a new seed every run, INVENTORY_HISTORY_SEED
// repeats one). After every step each loan's paid total, open amount, interest, penalty,
// installment count and paid-off flag are what its payment rows give, and so are its
// schedule's paid amounts and each payment's remaining principal and number; the paid check
// and the payment form read the same; the loans are those the steps left, posted as they
// left them; the cash book's rows follow one another and every journal balances.

#include "cooperative/core/installments.h"
#include "cooperative/core/loanlist.h"
#include "cooperative/core/loans.h"

#include "shell/core/dminventory.h"
#include "tests/cooperative/coopcounts.h"
#include "tests/cooperative/loanlistfixture.h"
#include "tests/journals/cashbookchecks.h"
#include "tests/ledger/ledgerfixtures.h"
#include "tests/support/backendfixture.h"
#include "tests/support/generatedhistory.h"
#include "tests/support/testenv.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <functional>

using namespace coop;

namespace {

// loanlist::unpost refuses a loan with payments with this whole notice as one message, so its
// lines are joined by the same line break before comparing.
const QString PaidNotice = loanlist::paidNotice().join(QStringLiteral("\r\n"));

// Runs random steps against the real loan code and keeps a small model of what they should have
// left. step() acts and compares the answer with the model; broken() then reads the stored rows
// and compares them with each other and with the model. A step changes a loan's model after an
// accepted save, so a refusal that stored something all the same shows up in broken().
class History {
public:
    // Every choice in the steps is drawn from m_random, so one seed repeats one history. The data
    // module is held by reference and must outlive this object.
    History(TDMInventory &dm, quint32 seed) : m_dm(dm), m_db(dm), m_random(seed)
    {
        m_type = loanType(dm);
        // Non-members borrow too, and a payment's rounding is booked to an account of the chart.
        dm.exec(QStringLiteral("UPDATE G12_periode SET idkasnona = ?, idpinona = ?, idjasanona = ?, idprovisinona = ?, "
                               "iddendanona = ?, idresikonona = ?, idadmnona = ?, akunstatus = ? WHERE idperiode = ?"),
                {Cash, Receivable, Interest, Commission, Penalty, Risk, Admin, ledgerid::ReplacementFromSupplier, m_type});
        m_members << addMember(dm);
        dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, alamat1, usaha, status) VALUES ('B01', 'Budi Santoso', "
                               "'Jl. Melati', 'Petani', 1)"));
        // The database gives the id, so it is read back by the member's code. saveLoan() draws
        // between the two borrowers with equal chance.
        m_members << dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = 'B01'")).toLongLong();
    }

    // One step chosen at random; what it did, for the log. A step whose outcome differs from
    // what the loans as they stand call for says so as well.
    QString step()
    {
        // Holds the complaints of one step, so broken() has to be called before the next step()
        // clears them.
        m_wrong.clear();
        // The draw is 0 to 9: two in ten save a loan, two unpost, one corrects, one deletes, and
        // the remaining four (6 to 9) pay. Payments lead because they change the most figures.
        switch (m_random.bounded(10)) {
        case 0:
        case 1: return saveLoan();
        case 2:
        case 3: return unpost();
        case 4: return correct();
        case 5: return remove();
        default: return pay();
        }
    }

    // What is not as the rows say, or a step that went otherwise than it should; empty when
    // all is well.
    QString broken()
    {
        QStringList out = m_wrong;
        QList<qint64> stored;
        // The order by id matches the ascending keys of m_loans, which the list comparison below
        // needs. loanFaults() reads these columns by position, so a change in the column list has
        // to be made there too.
        QSqlQuery q = m_dm.exec(QStringLiteral("SELECT idpeminjaman, nomerkartu, plafon, yangsudah_diangsur, sisaangsuran, "
                                               "aktualbunga, denda, sdhangsur, sudahlunas, posted, angsurlama "
                                               "FROM G12_transaksipeminjman ORDER BY idpeminjaman"));
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            stored << id;
            out << loanFaults(id, q);
        }
        // Catches both a loan that should be gone and one that should be there; loanFaults() sees
        // just the loans that are stored.
        QList<qint64> expected = m_loans.keys();
        if (stored != expected)
            out << QStringLiteral("the loans stored are %1, the steps left %2").arg(ids(stored), ids(expected));
        // Payments left behind by a deleted loan belong to no row of the loop above, so they are
        // counted apart. A count of zero is false and adds nothing.
        if (const int orphans = m_dm.scalar(QStringLiteral("SELECT count(*) FROM G12_angsuran a WHERE NOT EXISTS (SELECT 1 FROM "
                                                             "G12_transaksipeminjman l WHERE l.idpeminjaman = a.idpeminjaman)"))
                                    .toInt())
            out << QStringLiteral("%1 payments name no loan").arg(orphans);
        out << cashbookchecks::brokenRunningBalances(m_db) << ledgerfixtures::unevenJournals(m_db);
        // Joining an empty list gives an empty string, which is the sign that all is well.
        return out.join(QStringLiteral("; "));
    }

private:
    // What the steps should have left of one loan. It holds no money: the amounts are checked from
    // the payment rows, so the model need not repeat the allocation rules.
    struct Loan {
        QString number;
        // A loan is posted by its save, and so is a corrected one; unpost() is the step that
        // clears this.
        bool posted = true;
        int payments = 0;
        // Not a valid date until the first payment, so pay() looks at it after making sure that
        // there is one.
        QDate lastPaidOn;
        // Taken from the answer of the save and used to choose loans worth paying; loanFaults()
        // works out the paid-off state from the rows instead.
        bool paidOff = false;

        static Loan numbered(const QString &n)
        {
            Loan l;
            l.number = n;
            return l;
        }
    };

    static QString ids(const QList<qint64> &list)
    {
        QStringList out;
        for (const qint64 id : list)
            out << QString::number(id);
        return out.join(QLatin1Char(','));
    }

    // Refusals can span several lines; their line breaks become spaces so that each step stays on
    // one line of the log.
    static QString told(const QString &what, const SaveResult &r)
    {
        if (r.ok())
            return what + QStringLiteral(" saved");
        return what + QStringLiteral(" refused: ") + QString(r.message).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    }

    // Collects the complaint instead of stopping the test, so the log also gets what broken()
    // finds in the rows after the same step.
    void expect(bool ok, const QString &what)
    {
        if (!ok)
            m_wrong << what;
    }

    // A loan at random, or none: mostly one the step has work for, now and then any.
    qint64 pick(const std::function<bool(const Loan &)> &wanted)
    {
        QList<qint64> ids;
        // Drawn once for the whole pick: one time in eight the condition is dropped for every
        // loan. That is how steps meet loans in the wrong state and the refusals get tested.
        const bool any = m_random.bounded(8) == 0;
        for (auto l = m_loans.cbegin(); l != m_loans.cend(); ++l)
            if (any || wanted(l.value()))
                ids << l.key();
        // 0 stands for no loan. It also keeps the draw below from being asked for an index into an
        // empty list.
        if (ids.isEmpty())
            return 0;
        return ids.at(m_random.bounded(int(ids.size())));
    }

    // A whole number of `unit` rupiah from `from` to `to` units.
    Money amount(int from, int to, qint64 unit = 1000) { return rp(unit * (from + m_random.bounded(to - from + 1))); }

    // The faults of loan `id`, whose stored row `q` stands on.
    QStringList loanFaults(qint64 id, const QSqlQuery &q)
    {
        QStringList out;
        const auto fault = [&](const QString &what) { out << QStringLiteral("loan %1: %2").arg(id).arg(what); };
        const Money plafon = Money::fromVariant(q.value(2));
        // Its payments in their order, each holding what remained after it.
        QSqlQuery p = m_dm.exec(QStringLiteral("SELECT angsuranpokok, angsuranbunga, denda, sisapokok, angsuranke FROM G12_angsuran "
                                               "WHERE idpeminjaman = ? ORDER BY idangsuran"),
                                {id});
        // Running sums in payment order, so each row can be checked against what was paid up to
        // and including it.
        Money paid, interest, penalty;
        int count = 0;
        while (p.next()) {
            ++count;
            paid += Money::fromVariant(p.value(0));
            interest += Money::fromVariant(p.value(1));
            penalty += Money::fromVariant(p.value(2));
            // With a loan of 900000 and two payments of 300000 principal, the rows must hold
            // 600000 and then 300000. Interest and penalty do not lower the remaining principal.
            if (Money::fromVariant(p.value(3)) != plafon - paid)
                fault(QStringLiteral("payment %1 leaves %2, its payments %3").arg(count).arg(Money::fromVariant(p.value(3)).toPlain(),
                                                                                             (plafon - paid).toPlain()));
            // Numbering goes on from the loan's angsurlama: with 2 stored there, the first payment
            // row must be number 3 and the next number 4.
            if (p.value(4).toInt() != q.value(10).toInt() + count)
                fault(QStringLiteral("payment %1 is numbered %2").arg(count).arg(p.value(4).toInt()));
        }
        const bool paidOff = paid >= plafon;
        // Both sides are written as the same six values in the same order, so one comparison
        // covers them all and the message can show them side by side.
        const QString held = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                 .arg(Money::fromVariant(q.value(3)).toPlain(), Money::fromVariant(q.value(4)).toPlain(),
                                      Money::fromVariant(q.value(5)).toPlain(), Money::fromVariant(q.value(6)).toPlain())
                                 .arg(q.value(7).toInt())
                                 .arg(int(q.value(8).toBool()));
        const QString rows = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                 .arg(paid.toPlain(), (plafon - paid).toPlain(), interest.toPlain(), penalty.toPlain())
                                 .arg(count)
                                 .arg(int(paidOff));
        if (held != rows)
            fault(QStringLiteral("holds paid, open, interest, penalty, count, paid off %1; its payments give %2").arg(held, rows));
        // The same totals as read by the loan code, which must agree with the sums made here. The
        // remaining amount appears in the message but follows from amount and paid.
        const loans::LoanFigures f = loans::loanFigures(m_db, id);
        if (f.amount != plafon || f.paid != paid || f.interest != interest || f.penalty != penalty || f.installments != count)
            fault(QStringLiteral("its figures read %1 %2 %3 %4 %5").arg(f.paid.toPlain(), f.remaining().toPlain(), f.interest.toPlain(),
                                                                       f.penalty.toPlain()).arg(f.installments));
        // The message is written when the check disagrees with the count, so what the check said
        // is the opposite of count > 0, which is count == 0.
        if (loans::hasPayments(m_db, id) != (count > 0))
            fault(QStringLiteral("the paid check says %1 with %2 payments").arg(int(count == 0)).arg(count));

        // The column name is put in by arg() and the loan id stays a bound value. COALESCE turns
        // the sum of no rows into 0, so a loan without any schedule rows compares as zero.
        const QString schedule = QStringLiteral("SELECT COALESCE(sum(%1), 0) FROM G12_jadwalangsuran WHERE idpinjaman = ?");
        const Money principalTaken = money(m_dm, schedule.arg(QStringLiteral("pokokbayar")), {id});
        const Money interestTaken = money(m_dm, schedule.arg(QStringLiteral("bungabayar")), {id});
        if (principalTaken != paid || interestTaken != interest)
            fault(QStringLiteral("its schedule took %1 and %2").arg(principalTaken.toPlain(), interestTaken.toPlain()));
        // A schedule row whose status was never set counts as open, just like one set to false.
        const int openRows = m_dm.scalar(QStringLiteral("SELECT count(*) FROM G12_jadwalangsuran WHERE idpinjaman = ? AND "
                                                        "(status IS NULL OR status = ?)"),
                                         {id, false})
                                 .toInt();
        if (paidOff && openRows > 0)
            fault(QStringLiteral("paid off with %1 schedule rows open").arg(openRows));

        // value() gives a default loan, posted and without payments, when the model does not know
        // the id; broken() reports such a loan through its list of ids.
        const Loan model = m_loans.value(id);
        if (q.value(9).toBool() != model.posted || count != model.payments)
            fault(QStringLiteral("posted %1 with %2 payments, the steps left %3 with %4")
                      .arg(int(q.value(9).toBool()))
                      .arg(count)
                      .arg(int(model.posted))
                      .arg(model.payments));
        // The payment form looks a loan up by its card number and must find it just when it is
        // posted and not paid off. For a loan it finds, the next number is one past the last:
        // angsurlama 0 with two payments gives installment 3.
        const installments::Loan open = installments::openLoan(m_db, q.value(1).toString());
        if (open.found != (model.posted && !paidOff))
            fault(QStringLiteral("the payment form %1 it").arg(open.found ? QStringLiteral("finds") : QStringLiteral("does not find")));
        else if (open.found && (open.installmentNo != q.value(10).toInt() + count + 1 || open.remaining != plafon - paid
                                || open.principalPaid != paid))
            fault(QStringLiteral("the payment form shows installment %1 with %2 open")
                      .arg(open.installmentNo)
                      .arg(open.remaining.toPlain()));
        return out;
    }

    // Saves a loan with random terms in a random book. All the terms drawn here are valid ones, so
    // any refusal is a fault.
    QString saveLoan()
    {
        const int book = m_random.bounded(3);
        qint64 sale = 0;
        // An installment sale converts a credit sale, so a fresh unpaid one is stored first. The
        // counter gives each a number of its own, by which its id is then read back.
        if (book == int(Book::Sale)) {
            m_dm.exec(QStringLiteral("INSERT INTO G8_jual_1 (nojual, totaljual2, sisa, lunas, idpembeli, idjadwal_angsuran) "
                                     "VALUES (?, 500000, 500000, ?, 3, 1)"),
                      {QStringLiteral("JK%1").arg(++m_sales), false});
            sale = m_dm.scalar(QStringLiteral("SELECT idpenjualan FROM G8_jual_1 WHERE nojual = ?"), {QStringLiteral("JK%1").arg(m_sales)})
                       .toLongLong();
        }
        const qint64 member = m_members.at(m_random.bounded(int(m_members.size())));
        // Between 50 and 1500 units of 10000, so from 500000 to 15000000.
        loans::Entry e = loanEntry(m_dm, member, m_type, Book(book), m_day, amount(50, 1500, 10000), sale);
        // One to six installments; the rate below is 0, 0.5, 1 or 1.5 percent, the commission 0 or
        // 1 percent, and the admin fee 0 or 5000. The zeros matter, as they test loans without
        // interest or fees.
        e.count = 1 + m_random.bounded(6);
        e.ratePercent = m_random.bounded(4) * 0.5;
        e.method = schedule::Method(m_random.bounded(3));
        e.commissionPercent = m_random.bounded(2);
        e.admin = amount(0, 1, 5000);
        const loans::Saved s = loans::saveLoan(m_db, e);
        expect(s.save.ok(), QStringLiteral("a loan was refused"));
        if (s.save.ok())
            m_loans.insert(s.id, Loan::numbered(s.number));
        return told(QStringLiteral("loan of %1 in %2 (%3)").arg(e.amount.toPlain()).arg(e.count).arg(book), s.save);
    }

    // Goes the way of the payment form: opens the loan, reads its open rows, allocates an amount,
    // saves. The state read before the save then decides which outcome was due.
    QString pay()
    {
        const qint64 id = pick([](const Loan &l) { return l.posted && !l.paidOff; });
        if (id == 0)
            return QStringLiteral("nothing to pay");
        // A reference into the map, good for the whole step because nothing is added to or taken
        // from m_loans here.
        Loan &model = m_loans[id];
        // Mostly on a later day; now and then dated before the last payment.
        const bool back = model.payments > 0 && m_random.bounded(8) == 0;
        // Dated back means one to five days before the last payment; otherwise the date is 0 to 11
        // days after the current day of the history.
        QDate on = back ? model.lastPaidOn.addDays(-1 - m_random.bounded(5)) : m_day.addDays(m_random.bounded(12));
        // Keeps payments within one year. A date drawn back from 2 January by three days would
        // fall in December, so it becomes m_day and may no longer lie before the last payment; the
        // check after the save therefore compares the dates again.
        if (on.year() != m_day.year())
            on = m_day;
        // The history's day moves forward with ordinary payments; one dated back leaves it where
        // it was.
        if (!back)
            m_day = on;
        // Read before the save on purpose: number, remaining amount and found flag are what the
        // form showed, and the outcome is judged by them.
        const installments::Loan l = installments::openLoan(m_db, model.number);
        const QList<installments::OpenRow> rows = installments::openRows(m_db, model.number, on, l.thresholds);
        const Money open = installments::openTotal(rows);
        installments::Entry e;
        e.context = m_random.bounded(2) == 0 ? journals::windowInstallment() : journals::menuInstallment();
        e.loanNumber = model.number;
        e.installmentNo = l.installmentNo;
        // A second till still showing the installment before.
        const bool stale = l.installmentNo > 1 && m_random.bounded(8) == 0;
        // The condition above asks for a number greater than 1, so the stale number is at least 1.
        if (stale)
            --e.installmentNo;
        e.tanggal = on;
        e.today = on;
        e.jam = Noon;
        e.penalty = m_random.bounded(3) == 0 ? amount(1, 20) : Money();
        QString how;
        // Of six draws three are automatic, two manual and one a pay-off.
        switch (m_random.bounded(6)) {
        case 0:
        case 1:
        case 2:
            how = QStringLiteral("automatic");
            // The amount is 5000 to 2000000, held down to what is open so that the payment does
            // not exceed it.
            e.allocation = installments::allocation(rows, installments::Method::Automatic,
                                                    std::min(open, amount(1, 400, 5000)), Money(), Money());
            break;
        case 3:
        case 4: {
            how = QStringLiteral("manual");
            // A manual payment names principal and interest itself, so each is limited by its own
            // open sum. Rounding is counted with the interest. Both draws can be 0, which gives
            // the empty allocation that must be refused.
            Money principal, interest;
            for (const installments::OpenRow &r : rows) {
                principal += r.principal;
                interest += r.interest + r.rounding;
            }
            e.allocation = installments::allocation(rows, installments::Method::Manual, Money(),
                                                    std::min(principal, amount(0, 300, 5000)), std::min(interest, amount(0, 30, 5000)));
            break;
        }
        default:
            how = QStringLiteral("pay-off");
            // The pay-off sum for this date is asked of the installment code and then spread like
            // an automatic payment.
            e.allocation = installments::allocation(rows, installments::Method::Automatic,
                                                    installments::choiceMoney(rows, installments::Choice::PayOff, on), Money(), Money());
        }
        e.memo = installments::memoText(l.installmentNo, l.remaining - e.allocation.principal, on, l.due);
        e.cashAccount = Cash;
        const installments::Saved s = installments::savePayment(m_db, e);
        const QString what = QStringLiteral("%1 payment %2 of %3 + %4 on loan %5 on %6%7%8")
                                 .arg(how)
                                 .arg(e.installmentNo)
                                 .arg(e.allocation.received.toPlain(), e.penalty.toPlain())
                                 .arg(id)
                                 .arg(on.toString(Qt::ISODate), stale ? QStringLiteral(", stale") : QString(),
                                      back ? QStringLiteral(", dated back") : QString());
        // A payment can be wrong in more than one way, so the order of these tests is the order in
        // which refusals are expected: loan not open, dated back, stale number, nothing allocated.
        // One that is both dated back and stale must be refused for its date.
        if (!l.found)
            expect(s.save.message == QStringLiteral("No Induk belum diisi"), QStringLiteral("a loan not open was paid"));
        else if (back && model.lastPaidOn > on)
            expect(s.save.refused() && s.save.message.contains(QStringLiteral("tidak boleh mundur")),
                   QStringLiteral("a payment dated back was not refused so"));
        else if (stale)
            expect(s.save.message == installments::processedText(e.installmentNo), QStringLiteral("a stale payment was not refused so"));
        else if (e.allocation.empty())
            expect(s.save.message == installments::noAllocationText(), QStringLiteral("no allocation was not refused so"));
        else
            expect(s.save.ok() && s.installmentNo == l.installmentNo, QStringLiteral("a payment was refused"));
        // A refused payment leaves the model alone, so broken() then expects the stored loan
        // unchanged.
        if (s.save.ok()) {
            ++model.payments;
            model.lastPaidOn = on;
            model.paidOff = s.paidOff;
        }
        return told(what, s.save);
    }

    // Wants a posted loan without payments, but the free draw in pick() also brings unposted and
    // paid ones, each with a refusal text of its own.
    QString unpost()
    {
        const qint64 id = pick([](const Loan &l) { return l.posted && l.payments == 0; });
        if (id == 0)
            return QStringLiteral("nothing to unpost");
        Loan &model = m_loans[id];
        const SaveResult r = loanlist::unpost(m_db, id);
        if (!model.posted)
            expect(r.message == loanlist::UnpostedText, QStringLiteral("an unposted loan was not refused so"));
        else if (model.payments > 0)
            expect(r.message == PaidNotice, QStringLiteral("a paid loan was not refused so"));
        else
            expect(r.ok(), QStringLiteral("an unposting was refused"));
        if (r.ok())
            model.posted = false;
        return told(QStringLiteral("unposting of loan %1").arg(id), r);
    }

    // The loan list corrects only an unposted loan, handing the entry neither books nor sale.
    QString correct()
    {
        const qint64 id = pick([](const Loan &l) { return !l.posted; });
        // The free draw can return a posted loan, which the loan list does not offer for
        // correction, so the step ends here.
        if (id == 0 || m_loans.value(id).posted)
            return QStringLiteral("nothing to correct");
        // The correction keeps the borrower and the date of the stored loan and draws a new amount
        // and number of installments.
        const loanlist::StoredLoan stored = loanlist::storedLoan(m_db, id);
        loans::Entry e = loanEntry(m_dm, stored.memberId, m_type, Book::Cash, stored.tanggal, amount(50, 1500, 10000));
        e.context = journals::PostingContext{};
        // Names the loan this entry takes the place of; without it the save would be a second loan
        // beside the old one.
        e.replaces = id;
        e.count = 1 + m_random.bounded(6);
        const loans::Saved s = loans::saveLoan(m_db, e);
        expect(s.save.ok(), QStringLiteral("a correction was refused"));
        if (s.save.ok()) {
            // The old entry is taken out before the new one goes in, so the model is right even if
            // the id stays the same. The loan keeps its number and starts again as posted and
            // without payments.
            const Loan was = m_loans.take(id);
            m_loans.insert(s.id, Loan::numbered(was.number));
        }
        return told(QStringLiteral("correction of loan %1 to %2").arg(id).arg(e.amount.toPlain()), s.save);
    }

    QString remove()
    {
        const qint64 id = pick([](const Loan &l) { return !l.posted; });
        if (id == 0)
            return QStringLiteral("nothing to delete");
        const SaveResult r = loanlist::remove(m_db, id);
        // Read before the model forgets the loan. Deleting asks for an unposted loan, so a posted
        // one must be refused and stay.
        if (m_loans.value(id).posted)
            expect(r.message == loanlist::PostedAgainText, QStringLiteral("a posted loan was not refused so"));
        else
            expect(r.ok(), QStringLiteral("a delete was refused"));
        if (r.ok())
            m_loans.remove(id);
        return told(QStringLiteral("delete of loan %1").arg(id), r);
    }

    TDMInventory &m_dm;
    core::DbContext m_db;
    QRandomGenerator m_random;
    int m_type = 0;
    QList<qint64> m_members;
    // Sorted by id, which the comparison in broken() relies on; it also keeps the order in which
    // pick() lists the loans the same for a repeated seed.
    QMap<qint64, Loan> m_loans;
    // The current day of the history: new loans are dated on it and pay() moves it on.
    QDate m_day = Day;
    int m_sales = 0;
    QStringList m_wrong;
};

} // namespace

class TestLoanHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void generatedHistory_data() { BackendFixture::addBackendColumn(); }
    void generatedHistory()
    {
        SESSION(env);
        const quint32 seed = generatedhistory::seed();
        History history(env->dm(), seed);
        // Fewer steps on the server than on the local database. The seed is handed over too, so
        // that a failing history can be repeated.
        RUN_HISTORY(seed, mariadb ? 120 : 200, [&] { return history.step(); }, [&] { return history.broken(); });
    }
};

QTEST_MAIN(TestLoanHistory)
#include "tst_loanhistory.moc"
