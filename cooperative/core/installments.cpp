/*
 * Spreads a loan payment over the open rows of the installment schedule and stores it with its
 * bookings. openLoan and openRows read the present state, and allocation divides the money on a
 * copy of the rows without touching the database. The caller puts that Allocation into an Entry
 * for savePayment, which locks the loan, reads it again, checks the entry against it and then
 * writes the payment, the loan's figures, the memo, the cash book and journal, and last the
 * schedule rows. What savePayment adds to pokokbayar and bungabayar is what openRows and dueList
 * subtract later, so a partly paid row comes back with its remainder.
 */
#include "cooperative/core/installments.h"

#include "cooperative/core/loans.h"

#include "journals/core/cashbook.h"
#include "ledger/core/journalentry.h"
#include "schema/tablenames.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"

#include <utility>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>

namespace coop::installments {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }

// Memo rows of installment payments among the cooperative's memos.
constexpr int MemoOfPayments = 3;
// The cash pos category of the money received and of the admin cash-book rows.
constexpr int CategoryReceived = 45;
// Marks the cash flow rows that split the payment into its parts, while CategoryReceived marks the
// whole amount.
constexpr int CategoryInstallment = 5;
// The delivered database's accounts, where the loan type names none.
constexpr int AdminPrincipal = 5, AdminInterest = 33, AdminPenalty = 34, AdminRounding = 34;
// The ledger's fallbacks differ from the admin ones, so each part of a payment is looked up twice.
// A type without a receivable account gives 5 for the admin row and 58 for the journal line; a
// type with account 12 gives 12 for both.
constexpr int LedgerPrincipal = 58, LedgerInterest = 34, LedgerPenalty = 66, LedgerRounding = 67;
// Both widths are applied with left(), so a long member name cuts off the end of the text, the
// loan number first.
constexpr int DescriptionWidth = 60;
constexpr int CashBookTextWidth = 40;

// Field names that go back with a refusal, to tell the window which entry is meant.
const QString FocusDate = QStringLiteral("dtpTanggal2");
const QString FocusMember = QStringLiteral("edit1");

// The member pointer selects the column, so the totals further down share this one loop. An empty
// list gives zero.
Money sum(const QList<OpenRow> &rows, Money OpenRow::*field)
{
    Money s;
    for (const OpenRow &r : rows)
        s = s + r.*field;
    return s;
}

int account(int typeAccount, int fallback) { return typeAccount > 0 ? typeAccount : fallback; }

QString shortDate(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Indonesian separators with two decimals: 1500000 becomes 1.500.000,00.
QString moneyText(Money m) { return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(m.toDouble(), 'f', 2); }

} // namespace

// Grades a row by its days overdue, where each threshold is the last day of the milder grade. With
// 30, 60 and 90, day 30 is "Lancar", 31 "Kurang Lancar", 61 "Ragu-Ragu" and 91 "Macet". The
// thresholds are expected in ascending order; otherwise several tests can match and the last one
// wins. With all three at 0 the first day overdue is already "Macet".
QString grade(int d, const Thresholds &t)
{
    QString g;
    if (d <= t.doubtfulFrom)
        g = QStringLiteral("Lancar");
    if (d >= t.doubtfulFrom + 1 && d <= t.lossFrom)
        g = QStringLiteral("Kurang Lancar");
    if (d >= t.lossFrom + 1 && d <= t.badFrom)
        g = QStringLiteral("Ragu-Ragu");
    if (d > t.badFrom)
        g = QStringLiteral("Macet");
    return g;
}

QString grade(const QDate &due, const QDate &today, const Thresholds &t)
{
    // The count is positive once the due date has passed and negative before it. An invalid date
    // counts as 0 days.
    return grade(int(due.daysTo(today)), t);
}

// Clears only what an allocation writes; the open amounts stay. Both allocators need this first
// because they stop as soon as the money is used up, and the rows after that point would otherwise
// keep the figures of an earlier run.
void reset(QList<OpenRow> &rows)
{
    for (OpenRow &r : rows) {
        r.applied = r.principalPaid = r.interestPaid = Money();
        r.left = Money();
        r.paid = false;
    }
}

// Pays the rows in list order from one sum, the interest of a row before its principal. With 200
// for two rows of 100 principal and 20 interest, the first takes 120 and is paid; the second gets
// the remaining 80, 20 as interest and 60 as principal, and stays open with left at -40.
void allocateAutomatic(QList<OpenRow> &rows, Money money)
{
    reset(rows);
    for (OpenRow &r : rows) {
        r.applied = std::max(money, Money());
        // Negative when the money does not cover the row; the size is then what is missing. An
        // exact payment gives zero and counts as paid.
        r.left = money - r.total;
        r.paid = r.left >= Money();
        if (r.paid) {
            r.interestPaid = r.interest;
            r.principalPaid = r.principal;
        } else {
            r.interestPaid = std::min(r.applied, r.interest);
            // What covers more than the interest but not the rounding pays no more than the
            // open principal; the rest is the payment's rounding difference.
            r.principalPaid = std::clamp(r.applied - r.interest, Money(), r.principal);
        }
        // Until here applied held all the money that reached the row; a row that needs less keeps
        // only its own share, and the surplus moves on through left.
        if (r.total < r.applied)
            r.applied = r.principalPaid + r.interestPaid + r.rounding;
        money = r.left;
        // An exact payment stops here too, so the next row stays as reset left it and is not
        // marked with a payment of zero.
        if (money <= Money())
            break;
    }
}

// Pays the rows from two separate sums, so that money entered as interest does not pay principal
// or the other way round; only a row's rounding may draw on both. With 150 principal and 20
// interest for two rows of 100 and 10, the first row is paid in full, and the second gets 50
// principal and 10 interest and stays open.
void allocateManual(QList<OpenRow> &rows, Money principal, Money interest)
{
    reset(rows);
    for (OpenRow &r : rows) {
        principal = principal - r.principal;
        // The row's share is taken off first. If that goes below zero, adding it back gives what
        // was left before this row. That can be negative as well, when an earlier row used the sum
        // up while the other sum still had money, and the max turns it into zero.
        r.principalPaid = principal >= Money() ? r.principal : std::max(principal + r.principal, Money());
        interest = interest - r.interest;
        r.interestPaid = interest >= Money() ? r.interest : std::max(interest + r.interest, Money());
        r.applied = r.principalPaid + r.interestPaid;
        if (principal >= Money() && interest >= Money()) {
            // The row's rounding is paid from what is left, the interest total first: a cashier
            // rounds a payment up on the interest, and the later rows keep their principal.
            const Money surplus = principal + interest;
            // Principal and interest can both be covered while the rounding is not; the row then
            // stays unpaid and the surplus goes on to the next row.
            if (surplus >= r.rounding) {
                r.paid = true;
                r.applied = r.applied + r.rounding;
                // With 3 interest and 10 principal left and a rounding of 5, the interest gives 3
                // and the principal 2, which leaves 0 and 8. The test on the surplus keeps both
                // sums from going below zero.
                const Money fromInterest = std::min(interest, r.rounding);
                interest = interest - fromInterest;
                principal = principal - (r.rounding - fromInterest);
            }
        }
        r.left = principal + interest;
        // Both sums must be used up: if only the principal is gone, the later rows can still
        // receive interest.
        if (principal <= Money() && interest <= Money())
            break;
    }
}

Money openTotal(const QList<OpenRow> &rows) { return sum(rows, &OpenRow::total); }
// Limits a sum to what the open rows can take, so that no surplus is left over for the difference.
Money capped(Money money, const QList<OpenRow> &rows) { return std::min(money, openTotal(rows)); }
Money principalPaid(const QList<OpenRow> &rows) { return sum(rows, &OpenRow::principalPaid); }
Money interestPaid(const QList<OpenRow> &rows) { return sum(rows, &OpenRow::interestPaid); }
Money roundingTotal(const QList<OpenRow> &rows) { return sum(rows, &OpenRow::rounding); }

// Proposes the amount for a choice: paying off takes all open rows, DueRows those due up to and
// including today, and other choices give zero.
Money choiceMoney(const QList<OpenRow> &rows, Choice choice, const QDate &today)
{
    Money s;
    for (const OpenRow &r : rows)
        if (choice == Choice::PayOff || (choice == Choice::DueRows && r.due <= today))
            s = s + r.total;
    return s;
}

// Counts the interest already allocated to the rows numbered from upwards, so it depends on an
// allocation having run on these rows.
Money interestFrom(const QList<OpenRow> &rows, int from)
{
    Money s;
    for (const OpenRow &r : rows)
        if (r.no >= from)
            s = s + r.interestPaid;
    return s;
}

// Runs the allocator for the method on a copy, so the caller's rows stay unchanged. Automatic uses
// only money; otherwise only principal and interest count.
Allocation allocation(const QList<OpenRow> &rows, Method method, Money money, Money principal, Money interest)
{
    Allocation a;
    a.rows = rows;
    if (method == Method::Automatic) {
        allocateAutomatic(a.rows, money);
        a.received = money;
    } else {
        allocateManual(a.rows, principal, interest);
        a.received = principal + interest;
    }
    a.principal = principalPaid(a.rows);
    a.interest = interestPaid(a.rows);
    // Holds the rounding plus any money the rows did not take: 125 received for 100 principal, 20
    // interest and 5 rounding gives 5. The journal balances on this identity, and savePayment
    // refuses a negative value.
    a.difference = a.received - a.principal - a.interest;
    return a;
}

// Collects what is known of one posted loan that is not yet paid off. With held set, the loan, its
// payments and its schedule are read by locking selects, as savePayment needs inside its
// transaction. An empty number or a loan that does not match returns with found unset.
Loan openLoan(const core::DbContext &db, const QString &number, bool held)
{
    const schema::TableNames &n = names();
    const QString lock = held ? db.dialect().forUpdate() : QString();
    Loan l;
    QSqlQuery q = db.exec(QStringLiteral("SELECT idpeminjaman, nomerkartu, nomerlama, idanggota, idjnsperiode, "
                                         "COALESCE(angsuranpokok, 0) AS angsuranpokok, COALESCE(angsuranbunga, 0) AS angsuranbunga, "
                                         "COALESCE(bunga, 0) AS bunga, COALESCE(jnsbunga, 0) AS jnsbunga, tglkredit, "
                                         "COALESCE(angsurlama, 0) AS angsurlama FROM %1 "
                                         "WHERE nomerkartu = ? AND (sudahlunas IS NULL OR sudahlunas = ?) AND posted = ?%2")
                              .arg(n.Tbl_G12_transaksipeminjman, lock),
                          {number, false, true});
    RowReader loan(q);
    if (number.isEmpty() || !loan.next())
        return l;
    l.found = true;
    l.id = loan.int64("idpeminjaman");
    l.number = loan.text("nomerkartu");
    l.oldNumber = loan.text("nomerlama");
    l.memberId = loan.int64("idanggota");
    // The values needed later are copied out before finish() releases the query, because the row
    // cannot be read after that.
    const int type = loan.integer("idjnsperiode");
    const Money perInstallment = loan.money("angsuranpokok");
    const Money fixedInterest = loan.money("angsuranbunga");
    const double rate = loan.real("bunga");
    const int kind = loan.integer("jnsbunga");
    l.loanDate = loan.date("tglkredit");
    const int oldPayments = loan.integer("angsurlama");
    q.finish();
    l.figures = loans::loanFigures(db, l.id, held);
    l.amount = l.figures.amount;
    l.remaining = l.figures.remaining();
    l.principalPaid = l.figures.paid;
    l.interestPaid = l.figures.interest;
    l.penaltyPaid = l.figures.penalty;
    // The last installment is often smaller than the agreed one: with 30 remaining and 100 per
    // installment, 30 is due.
    l.principalDue = std::min(perInstallment, l.remaining);
    // Kind 0 charges the rate on the remaining principal, so the interest falls with each
    // repayment; the other kinds use the fixed amount stored with the loan.
    l.interestDue = kind == 0 ? l.remaining.percent(rate) : fixedInterest;

    QSqlQuery t = db.exec(QStringLiteral("SELECT COALESCE(jmlharikuranglancar, 0) AS jmlharikuranglancar, "
                                         "COALESCE(jmlhariragu, 0) AS jmlhariragu, COALESCE(jmlharimacet, 0) AS jmlharimacet "
                                         "FROM %1 WHERE idperiode = ?")
                              .arg(n.Tbl_G12_periode),
                          {type});
    RowReader days(t);
    // Without a row for the type, the thresholds keep their initial values.
    if (days.next())
        l.thresholds = {days.integer("jmlharikuranglancar"), days.integer("jmlhariragu"), days.integer("jmlharimacet")};

    QSqlQuery m = db.exec(QStringLiteral("SELECT sandi, nama, alamat1, usaha, sim, ktp, COALESCE(status, 0) AS status FROM %1 "
                                         "WHERE idanggota = ?")
                              .arg(n.Tbl_G12_anggota),
                          {l.memberId});
    RowReader member(m);
    if (member.next()) {
        // The member's texts as the payment window shows them, each in the column it names.
        for (const auto &[field, column] : {std::pair{&Loan::memberCode, "sandi"}, {&Loan::memberName, "nama"},
                                            {&Loan::address, "alamat1"}, {&Loan::occupation, "usaha"},
                                            {&Loan::sim, "sim"}, {&Loan::ktp, "ktp"}})
            l.*field = member.text(QString::fromLatin1(column));
        l.memberStatus = member.integer("status");
    }

    QSqlQuery h = db.exec(QStringLiteral("SELECT angsuranke, tglbayar, COALESCE(angsuranpokok, 0) AS angsuranpokok, "
                                         "COALESCE(angsuranbunga, 0) AS angsuranbunga, COALESCE(denda, 0) AS denda, "
                                         "COALESCE(totalangsuran, 0) AS totalangsuran, COALESCE(bulat, 0) AS bulat, posted FROM %1 "
                                         "WHERE idpeminjaman = ? ORDER BY angsuranke, idangsuran%2")
                              .arg(n.Tbl_G12_angsuran, lock),
                          {l.id});
    RowReader paid(h);
    while (paid.next()) {
        Payment p;
        p.no = paid.integer("angsuranke");
        p.paidOn = paid.date("tglbayar");
        p.principal = paid.money("angsuranpokok");
        p.interest = paid.money("angsuranbunga");
        p.penalty = paid.money("denda");
        p.total = paid.money("totalangsuran");
        p.rounding = paid.money("bulat");
        p.posted = paid.flag("posted");
        l.history << p;
    }
    // The rows come ordered by installment and id, so the last one is the latest payment. Without
    // payments both values stay as a new Loan has them, and savePayment relies on that for the
    // first installment when it tests lastPaymentPosted.
    if (!l.history.isEmpty()) {
        l.lastPaidOn = l.history.last().paidOn;
        l.lastPaymentPosted = l.history.last().posted;
    }
    // Payments made before the loan was entered here count as well: 3 old ones and 4 recorded ones
    // make the next installment number 8.
    l.installmentNo = oldPayments + l.figures.installments + 1;

    // The stored schedule carries each installment's own due date.
    QSqlQuery d = db.exec(QStringLiteral("SELECT tglangsur FROM %1 WHERE nopinjaman = ? AND (status IS NULL OR status = ?) "
                                         "ORDER BY angsuranke%2")
                              .arg(n.Tbl_G12_jadwalangsuran, lock),
                          {l.number, false});
    // Only the first row is read, which is the earliest open installment. With no open row the
    // date stays unset, and savePayment then dates its cash flow rows by the payment.
    if (d.next())
        l.due = d.value(0).toDate();
    return l;
}

// Finds the current number for an old one under the same conditions as openLoan, so the result can
// be opened there. A blank entry returns early, as it would otherwise match loans stored with an
// empty old number.
QString numberOfOldLoan(const core::DbContext &db, const QString &oldNumber)
{
    if (oldNumber.trimmed().isEmpty())
        return {};
    return db.scalar(QStringLiteral("SELECT nomerkartu FROM %1 WHERE nomerlama = ? AND (sudahlunas IS NULL OR sudahlunas = ?) "
                                    "AND posted = ?")
                         .arg(names().Tbl_G12_transaksipeminjman),
                     {oldNumber.trimmed(), false, true})
        .toString();
}

// Lists the open schedule rows with what is still to pay on each. For 100 principal, 20 interest,
// 5 rounding and a total of 120, of which 30 principal and 20 interest are paid, the row shows 70,
// 0 and 5 with a total of 75. A missing status counts as open.
QList<OpenRow> openRows(const core::DbContext &db, const QString &number, const QDate &today, const Thresholds &t)
{
    QList<OpenRow> rows;
    QSqlQuery q = db.exec(QStringLiteral("SELECT angsuranke, tglangsur, "
                                         "COALESCE(angsuranpokok, 0) - COALESCE(pokokbayar, 0) AS pokok_, "
                                         "COALESCE(bungarupiah, 0) - COALESCE(bungabayar, 0) AS bunga_, "
                                         "COALESCE(pembulat, 0) AS pembulat, "
                                         "COALESCE(totalangsuran, 0) + COALESCE(pembulat, 0) - COALESCE(bungabayar, 0) "
                                         "- COALESCE(pokokbayar, 0) AS total_ FROM %1 WHERE nopinjaman = ? "
                                         "AND (status IS NULL OR status = ?) ORDER BY angsuranke")
                              .arg(names().Tbl_G12_jadwalangsuran),
                          {number, false});
    RowReader open(q);
    while (open.next()) {
        OpenRow r;
        r.no = open.integer("angsuranke");
        r.due = open.date("tglangsur");
        r.principal = open.money("pokok_");
        r.interest = open.money("bunga_");
        r.rounding = open.money("pembulat");
        r.total = open.money("total_");
        // Graded afresh for today instead of read from the table; savePayment later stores this
        // label in keterangan, where settledRows reads it.
        r.label = grade(r.due, today, t);
        rows << r;
    }
    return rows;
}

// Shows the amounts as scheduled, without subtracting payments. The total here leaves the rounding
// out, unlike the one in openRows.
QList<SettledRow> settledRows(const core::DbContext &db, const QString &number)
{
    QList<SettledRow> rows;
    QSqlQuery q = db.exec(QStringLiteral("SELECT angsuranke, tglangsur, tgllunas, COALESCE(angsuranpokok, 0) AS angsuranpokok, "
                                         "COALESCE(bungarupiah, 0) AS bungarupiah, COALESCE(pembulat, 0) AS pembulat, "
                                         "COALESCE(totalangsuran, 0) AS totalangsuran, keterangan FROM %1 "
                                         "WHERE nopinjaman = ? AND status = ? ORDER BY angsuranke")
                              .arg(names().Tbl_G12_jadwalangsuran),
                          {number, true});
    RowReader settled(q);
    while (settled.next()) {
        SettledRow r;
        r.no = settled.integer("angsuranke");
        r.due = settled.date("tglangsur");
        r.paidOn = settled.date("tgllunas");
        r.principal = settled.money("angsuranpokok");
        r.interest = settled.money("bungarupiah");
        r.rounding = settled.money("pembulat");
        r.total = settled.money("totalangsuran");
        r.label = settled.text("keterangan");
        rows << r;
    }
    return rows;
}

QString memoText(int installmentNo, Money remainingAfter, const QDate &paidOn, const QDate &due)
{
    QString when;
    if (paidOn == due)
        when = QStringLiteral("Tanggal angsuran sesuai dengan tanggal seharusnya ");
    else if (paidOn < due)
        when = QStringLiteral("Tanggal angsuran lebih awal dari tanggal harus bayar ");
    else
        when = QStringLiteral("Tanggal angsuran terlambat dari tanggal harus bayar ");
    return QStringLiteral("Angsuran ke-%1, Sisa Pokok %2\r\n").arg(installmentNo).arg(moneyText(remainingAfter)) + when
        + shortDate(due);
}

QString notPostedText() { return QStringLiteral("Angsuran sebelumnya belum diposting\r\nsehingga proses tidak bisa dilanjutkan"); }
QString processedText(int installmentNo) { return QStringLiteral("Angsuran ke %1 sudah diproses").arg(installmentNo); }
QString noAllocationText() { return QStringLiteral("Jadwal Angsuran belum dipilih"); }

// Stores one payment and returns its id, number and remaining principal. The checks run in a fixed
// order after the lock and before the first insert, and use the loan as read here instead of what
// the window showed. The rows of the allocation still come from the caller.
Saved savePayment(core::DbContext db, const Entry &e)
{
    return posting::runSaving<Saved>(db, [&](Saved &r) -> SaveResult {
        const schema::TableNames &n = names();
        // The loan's row is held by this update until the commit: a second workstation paying
        // the same loan waits here and then sees this payment.
        db.exec(QStringLiteral("UPDATE %1 SET posted = posted WHERE nomerkartu = ?").arg(n.Tbl_G12_transaksipeminjman),
                {e.loanNumber});
        // Read by locking selects: a payment stored while this one waited is seen (a plain
        // read sees the rows as they stood at the transaction's first read, see
        // ledger::postAll).
        const Loan l = openLoan(db, e.loanNumber, true);
        const Allocation &a = e.allocation;
        const QString dateText = shortDate(e.tanggal);
        // Only the first installment is measured against the loan date; later ones are measured
        // against the previous payment. The same day is accepted in both cases.
        if (l.found && l.installmentNo == 1 && e.tanggal < l.loanDate)
            return SaveResult::refusal(QStringLiteral("Tanggal angsuran sekarang %1 tidak boleh mundur\r\nDari tanggal pinjaman %2")
                                           .arg(dateText, shortDate(l.loanDate)),
                                       FocusDate);
        if (l.found && !l.history.isEmpty() && l.lastPaidOn > e.tanggal)
            return SaveResult::refusal(
                QStringLiteral("Tanggal angsuran sekarang %1 tidak boleh mundur\r\nDari tanggal angsuran sebelumnya %2")
                    .arg(dateText, shortDate(l.lastPaidOn)),
                FocusDate);
        // A loan that openLoan did not find skips the date checks and stops here, since its member
        // code is empty.
        if (l.memberCode.trimmed().isEmpty())
            return SaveResult::refusal(QStringLiteral("No Induk belum diisi"), FocusMember);
        if (l.memberName.trimmed().isEmpty())
            return SaveResult::refusal(QStringLiteral("Nama belum diisi"), QStringLiteral("Edit2"));
        // Locking, so that a payment another workstation stored while this one waited is seen.
        const int taken = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE idpeminjaman = ? AND angsuranke = ?%2")
                                        .arg(n.Tbl_G12_angsuran, db.dialect().forUpdate()),
                                    {l.id, l.installmentNo})
                              .toInt();
        // Catches an entry that has gone stale: if the window showed installment 5 and another
        // workstation has paid it, the loan now stands at 6 and the message names 5. An entry
        // number of 0 skips this comparison.
        if (taken > 0 || (e.installmentNo > 0 && e.installmentNo != l.installmentNo))
            return SaveResult::taken(processedText(e.installmentNo > 0 ? e.installmentNo : l.installmentNo), FocusMember);
        if (!l.lastPaymentPosted)
            return SaveResult::refusal(notPostedText());
        // A negative difference or penalty must not get further: the loop over the parts skips
        // amounts up to zero, and the journal would no longer balance.
        if (a.empty() || a.difference < Money() || e.penalty < Money())
            return SaveResult::refusal(noAllocationText(), QStringLiteral("btn9"));
        if (a.principal > l.remaining)
            return SaveResult::refusal(QStringLiteral("Jumlah Angsuran Pokok  tidak boleh lebih besar dari sisa Pinjaman "),
                                       QStringLiteral("edtAngsuranPokok"));

        // Worked out before the insert because the payment row itself stores the principal that
        // remains after it.
        const loans::LoanFigures after = l.figures.with(a.principal, a.interest, e.penalty);
        const qint64 id = RowWriter(db, n.Tbl_G12_angsuran)
                              .set("tglharusbayar", l.due)
                              .set("tglbayar", e.tanggal)
                              .set("jam", e.jam)
                              .set("angsuranpokok", a.principal)
                              .set("angsuranbunga", a.interest)
                              .set("sisapokok", after.remaining())
                              .set("totalangsuran", a.principal + a.interest)
                              .set("denda", e.penalty)
                              .set("bulat", a.difference)
                              .set("angsuranke", l.installmentNo)
                              .set("idop", e.operatorId)
                              .set("tahun", e.tanggal.year())
                              .set("periode", e.tanggal.month())
                              .set("idpeminjaman", l.id)
                              .set("posted", true)
                              .insert();
        // The loan's figures from its payments, this one among them.
        const loans::LoanFigures figures = loans::loanFigures(db, l.id);
        RowWriter loan(db, n.Tbl_G12_transaksipeminjman);
        loans::writeFigures(loan, figures)
            .set("tglakhirangsur", e.tanggal)
            .set("posted", true)
            .update(QStringLiteral("idpeminjaman"), l.id);
        RowWriter(db, n.Tbl_G12_transmemo).set("idtrans", id).set("daritrans", MemoOfPayments).set("ketmemo", e.memo).insert();

        // Read again because openLoan uses the type only internally and does not return it.
        int typeId = db.scalar(QStringLiteral("SELECT idjnsperiode FROM %1 WHERE idpeminjaman = ?").arg(n.Tbl_G12_transaksipeminjman),
                               {l.id})
                         .toInt();
        const loans::Accounts accounts = loans::loanType(db, typeId).accountsFor(l.memberStatus);
        const int roundingAccount =
            db.scalar(QStringLiteral("SELECT COALESCE(akunstatus, 0) FROM %1 WHERE idperiode = ?").arg(n.Tbl_G12_periode), {typeId})
                .toInt();

        posting::Posting p;
        p.context = e.context;
        p.cashAccount = e.cashAccount;
        p.direction = journals::Direction::In;
        // The cash book takes all the money received, the penalty with it, as the journal's
        // cash line does.
        const Money received = a.received + e.penalty;
        // With 125 received and a penalty of 10 the cash line is 135, which equals the parts 100
        // principal, 20 interest, 10 penalty and 5 difference.
        p.cashAmount = received;
        p.tanggal = e.tanggal;
        p.jam = e.jam;
        p.operatorId = e.operatorId;
        p.cashText = (QStringLiteral("Angsuran ") + l.memberName + QStringLiteral(" (") + l.number + QLatin1Char(')'))
                         .left(CashBookTextWidth);
        p.tipeakun = QStringLiteral("Pendapatan");
        p.category = CategoryReceived;
        const QString who = QStringLiteral("Angsuran ") + l.memberCode + QLatin1Char(' ') + l.memberName;
        struct Part {
            QString adminKind, ledgerText;
            Money amount;
            int admin, ledger;
        };
        // The order fixes the journal's line numbers, and the first entry also supplies the
        // counter account of the cash posting.
        const QList<Part> parts{
            {QStringLiteral("Angsuran Pokok"), QStringLiteral("Angsuran Pokok"), a.principal,
             account(accounts.receivable, AdminPrincipal), account(accounts.receivable, LedgerPrincipal)},
            {QStringLiteral("Angsuran Bunga"), QStringLiteral("Angsuran Jasa"), a.interest, account(accounts.interest, AdminInterest),
             account(accounts.interest, LedgerInterest)},
            {QStringLiteral("Denda"), QStringLiteral("Denda Angsuran"), e.penalty, account(accounts.penalty, AdminPenalty),
             account(accounts.penalty, LedgerPenalty)},
            {QStringLiteral("Pembulatan"), QStringLiteral("Pembulatan Angsuran"), a.difference,
             account(roundingAccount, AdminRounding), account(roundingAccount, LedgerRounding)},
        };
        ledger::JournalDraft &j = p.journal;
        j.transtype = ledger::KindCashIn;
        j.keterangan = (QStringLiteral("Angsuran ") + l.memberName + QLatin1Char('(') + l.number + QLatin1Char(')')).left(DescriptionWidth);
        j.nota = l.number;
        j.memo = e.memo;
        j.tanggal = e.tanggal;
        j.gltahun = e.tanggal.year();
        j.glperiode = e.tanggal.month();
        j.idtrans = id;
        j.urut = figures.installments;
        j.labelledLines = true;
        // The cash line is positive and the parts below are negative, so the lines add up to zero.
        j.lines << ledger::JournalLine{1, e.cashAccount, received, QStringLiteral("Angsuran")};
        int seq = 1;
        for (const Part &part : parts) {
            ++seq;
            if (part.amount <= Money())
                continue;
            journals::CashFlowRow row;
            // The admin rows carry the installment's due date where there is one, while the cash
            // book and the journal carry the payment date.
            row.tanggal = l.due.isValid() ? l.due : e.tanggal;
            row.pukul = e.jam;
            row.namaPoskas = part.adminKind;
            row.keterangan = who;
            row.jumlah = part.amount;
            row.category = CategoryInstallment;
            row.counterAccount = part.admin;
            row.operatorId = e.operatorId;
            p.adminRows << row;
            j.lines << ledger::JournalLine{seq, part.ledger, -part.amount, part.ledgerText};
        }
        p.counterAccount = parts.first().admin;
        r.posted = posting::post(db, p, db.settings().journalPrefix);
        // The payment, the loan's figures and the memo are already written at this point, so this
        // refusal depends on runSaving not committing them.
        if (!r.posted.ok())
            return SaveResult::refusal(r.posted.refusal, QStringLiteral("dblkcbb2"));
        // Links the payment to its journal; without a journal id the column stays as it was.
        if (r.posted.idjv > 0)
            db.exec(QStringLiteral("UPDATE %1 SET jvlama = ? WHERE idangsuran = ?").arg(n.Tbl_G12_angsuran), {r.posted.idjv, id});

        // The amounts are added to what the row already has, so several partial payments build up
        // until one marks it paid. Rows that the allocation did not reach are written too, with
        // zero added.
        for (const OpenRow &row : a.rows)
            db.exec(QStringLiteral("UPDATE %1 SET status = ?, pokokbayar = COALESCE(pokokbayar, 0) + ?, "
                                   "bungabayar = COALESCE(bungabayar, 0) + ?, tgllunas = ?, keterangan = ? "
                                   "WHERE nopinjaman = ? AND angsuranke = ?")
                        .arg(n.Tbl_G12_jadwalangsuran),
                    {row.paid, row.principalPaid.toVariant(), row.interestPaid.toVariant(), e.today.isValid() ? e.today : e.tanggal,
                     row.label, l.number, row.no});
        // Once the principal is paid off the whole schedule is closed, including rows the
        // allocation left open, so that openRows and dueList no longer show them.
        if (figures.paidOff())
            db.exec(QStringLiteral("UPDATE %1 SET status = ? WHERE nopinjaman = ?").arg(n.Tbl_G12_jadwalangsuran), {true, l.number});

        r.id = id;
        r.installmentNo = l.installmentNo;
        r.paidOff = figures.paidOff();
        r.remaining = figures.remaining();
        return SaveResult::saved(id);
    });
}

QString noCollectorName() { return QStringLiteral("Tanpa Petugas"); }

// Lists the open installments due on the day, or up to and including it with overdueToo, grouped
// for the collectors. The left join keeps members without a collector, and the CASE in the
// ordering puts them last. The comparison sign is inserted as text because a placeholder can only
// stand for a value.
QList<DueRow> dueList(const core::DbContext &db, const QDate &day, bool overdueToo)
{
    const schema::TableNames &n = names();
    QList<DueRow> out;
    // Members without a collector stay on the list under their own heading.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT j.nopinjaman, a.nama AS anggota_, j.angsuranke, j.tglangsur, COALESCE(j.plafon, 0) AS plafon, "
                       "COALESCE(j.angsuranpokok, 0) - COALESCE(j.pokokbayar, 0) AS pokok_, "
                       "COALESCE(j.sisapokok, 0) AS sisapokok, "
                       "COALESCE(j.bungarupiah, 0) - COALESCE(j.bungabayar, 0) AS bunga_, COALESCE(j.pembulat, 0) AS pembulat, "
                       "COALESCE(p.idpetugas, 0) AS idpetugas, p.nama AS petugas_ "
                       "FROM %1 j JOIN %2 a ON j.idanggota = a.idanggota "
                       "LEFT JOIN %3 p ON a.idpetugas = p.idpetugas "
                       "WHERE (j.status IS NULL OR j.status = ?) AND j.tglangsur %4 ? "
                       "ORDER BY CASE WHEN p.idpetugas IS NULL THEN 1 ELSE 0 END, p.nama, j.nopinjaman, a.nama, j.angsuranke")
            .arg(n.Tbl_G12_jadwalangsuran, n.Tbl_G12_anggota, n.Tbl_G12_petugas,
                 overdueToo ? QStringLiteral("<=") : QStringLiteral("=")),
        {false, day});
    RowReader due(q);
    while (due.next()) {
        DueRow r;
        r.number = due.text("nopinjaman");
        r.memberName = due.text("anggota_");
        r.no = due.integer("angsuranke");
        r.due = due.date("tglangsur");
        r.amount = due.money("plafon");
        r.principal = due.money("pokok_");
        r.remaining = due.money("sisapokok");
        r.interest = due.money("bunga_");
        // Leaves the rounding out, which only rounded includes: 100 principal, 20 interest and 5
        // rounding give 120 and 125.
        r.total = r.principal + r.interest;
        r.rounded = r.total + due.money("pembulat");
        r.collectorId = due.integer("idpetugas");
        // The id is 0 when the left join found no collector, and the fixed heading then replaces
        // the missing name.
        r.collectorName = r.collectorId > 0 ? due.text("petugas_") : noCollectorName();
        out << r;
    }
    return out;
}

// Sorted by name, the order dueList uses for its groups; members without a collector have no entry
// here.
QList<Collector> collectors(const core::DbContext &db)
{
    QList<Collector> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT idpetugas, nama FROM %1 ORDER BY nama").arg(names().Tbl_G12_petugas));
    RowReader row(q);
    while (row.next())
        out << Collector{row.integer("idpetugas"), row.text("nama")};
    return out;
}

} // namespace coop::installments
