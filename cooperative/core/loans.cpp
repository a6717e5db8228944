/*
 * Saves, reads and takes back loans together with what is booked for them. saveLoan() checks the
 * entry, builds the schedule and amounts, inserts the loan with its dependent rows, posts the
 * payout and then records that booking on the loan. A correction takes the same path after
 * heldLoan() has locked the old loan and takeBackLoan() has removed it, so it becomes a new row
 * under the old number. Credit sales move through the column idjadwal_angsuran: 0 or NULL when
 * untouched, 1 when offered for conversion, the loan's id once converted.
 */
#include "cooperative/core/loans.h"

#include "cooperative/core/savings.h"
#include "cooperative/core/types.h"

#include "journals/core/cashbook.h"
#include "ledger/core/journalentry.h"
#include "schema/tablenames.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

#include <QSqlQuery>
#include <functional>

namespace coop::loans {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }

// Memo rows of loans among the cooperative's memos.
constexpr int MemoOfLoans = 2;
// The cash pos category of a loan's payout and of its deductions in the admin cash book.
constexpr int CategoryLoan = 52;
// Commission and risk are both booked under this category, the administration fee under the next
// one.
constexpr int CategoryLoanFee = 35;
constexpr int CategoryLoanAdmin = 7;
// Longest journal description and, below it, longest cash book text, in characters. saveLoan()
// cuts the end off a longer text, which may cost part of the loan number that stands last.
constexpr int DescriptionWidth = 60;
constexpr int CashBookTextWidth = 40;

// A credit sale offered for conversion: marked 1 and still open. The conversion stores the
// loan's id in the same column and settles the sale, so the sale of loan 1 is not offered.
const QString OfferedSale = QStringLiteral("idjadwal_angsuran = 1 AND (lunas IS NULL OR lunas = ?)");
const QString FocusType = QStringLiteral("dblkcbbJnsPeriode");
const QString FocusMember = QStringLiteral("edit1");

// The columns of a loan type's accounts, for members and for non-members.
struct AccountColumns {
    // A loan type keeps the same seven accounts twice under different column names. The two sets
    // below are filled by position, so the order of these members is binding.
    const char *cash, *receivable, *interest, *commission, *penalty, *risk, *admin;
};
constexpr AccountColumns MemberAccounts{"akunkas",  "akunpinjaman",     "akunpendapatanbunga", "akunprovisi",
                                        "akundenda", "akunresikokredit", "idadmanggota"};
constexpr AccountColumns NonMemberAccounts{"idkasnona",   "idpinona",     "idjasanona", "idprovisinona",
                                           "iddendanona", "idresikonona", "idadmnona"};

// The row must come from a query that selects each column named in the set, as the one in
// loanType() does for both sets.
Accounts accountsOf(const RowReader &row, const AccountColumns &c)
{
    Accounts a;
    a.cash = row.integer(c.cash);
    a.receivable = row.integer(c.receivable);
    a.interest = row.integer(c.interest);
    a.commission = row.integer(c.commission);
    a.penalty = row.integer(c.penalty);
    a.risk = row.integer(c.risk);
    a.admin = row.integer(c.admin);
    return a;
}

QString numberPrefix(const core::DbContext &db) { return db.settings().receiptPrefix; }

// nameMatch shapes the condition and nameValue the value bound to it. They form one comparison, so
// both must be given the same backend.
bool numberTaken(const core::DbContext &db, const QString &number)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                         .arg(names().Tbl_G12_transaksipeminjman,
                              schema::nameMatch(QStringLiteral("nomerkartu"), db.dialect().backend())),
                     {schema::nameValue(number, db.dialect().backend())})
               .toInt()
           > 0;
}

// saveLoan() calls this for each loan, whether or not anything is pledged. The row is tied to the
// loan by idpinjaman, by which loanlist::storedLoan reads it and takeBackLoan() deletes it.
void writeCollateral(const core::DbContext &db, const Collateral &c, qint64 memberId, qint64 loanId)
{
    RowWriter(db, names().Tbl_G12_jaminan)
        .set("nosertifikatbangunan", c.certificate)
        .set("tglpengesahan", c.certifiedOn)
        .set("atasnama", c.landOwner)
        .set("alamatlokasi", c.landAddress)
        .set("nobpkb", c.bpkb)
        .set("nopolisi", c.plate)
        .set("nomesin", c.engine)
        .set("norangka", c.chassis)
        .set("merk", c.make)
        .set("warna", c.colour)
        .set("atasnama2", c.vehicleOwner)
        .set("alamat2", c.vehicleAddress)
        .set("keterangan", c.other)
        .set("nilaijaminan", c.landValue)
        .set("nilaijaminan2", c.vehicleValue)
        .set("nilaijaminan3", c.otherValue)
        .set("luas", c.area)
        .set("tahun", c.vehicleYear)
        .set("idanggota", memberId)
        .set("idpinjaman", loanId)
        .insert();
}

// Writes one row per installment with status false, meaning not yet paid; hasPayments() looks for
// true there. The loan's number is stored beside its id because takeBackLoan() deletes by either.
void writeSchedule(const core::DbContext &db, const schedule::Schedule &s, const QString &number, qint64 loanId, qint64 memberId)
{
    // Each row keeps its own due date where the installment payment and the due lists read
    // it (tglangsur); the loan's due date stands beside it.
    for (const schedule::Row &r : s.rows)
        RowWriter(db, names().Tbl_G12_jadwalangsuran)
            .set("nopinjaman", number)
            .set("namahari", r.dayName)
            .set("tglangsur", r.due)
            .set("tgljatuhtempo", s.lastDue)
            .set("plafon", r.amount)
            .set("angsuranpokok", r.principal)
            .set("sisapokok", r.remaining)
            .set("bungarupiah", r.interest)
            .set("totalangsuran", r.total)
            .set("pembulat", r.rounding)
            .set("bunga", r.ratePercent)
            .set("idpinjaman", loanId)
            .set("idanggota", memberId)
            .set("angsuranke", r.no)
            .set("status", false)
            .insert();
}

// Gives the admin cash-book rows of one loan their common shape. The date, time and operator come
// from the entry, and the amount is passed as a positive figure with moneyOut set, for the
// deductions as well as for the payout. Only the deductions are passed with hpp true.
journals::CashFlowRow adminRow(const Entry &e, const QString &kind, const QString &text, Money amount, int category, int account,
                               bool hpp)
{
    journals::CashFlowRow r;
    r.tanggal = e.tanggal;
    r.pukul = e.jam;
    r.namaPoskas = kind;
    r.keterangan = text;
    r.moneyOut = true;
    r.jumlah = amount;
    r.category = category;
    r.counterAccount = account;
    r.operatorId = e.operatorId;
    r.jurnalHpp = hpp;
    return r;
}


} // namespace

// An account of 0 counts as not set, and a single gap is enough to fail. saveLoan() asks this of
// the set that fits the member's status before it numbers a new loan.
bool Accounts::complete() const
{
    return cash != 0 && receivable != 0 && interest != 0 && commission != 0 && penalty != 0 && risk != 0 && admin != 0;
}

// Reads both account sets in one go; accountsFor() later picks one by the member's status. The
// read takes no lock, so its counter is good for a preview only and saveLoan() reads it again. An
// unknown id leaves found false, which callers have to test.
LoanType loanType(const core::DbContext &db, int id)
{
    LoanType t;
    QSqlQuery q = db.exec(QStringLiteral("SELECT idperiode, keterangan, periode, jumlahhari, harminbul, format, counter, "
                                         "akunkas, akunpinjaman, akunpendapatanbunga, akunprovisi, akundenda, akunresikokredit, "
                                         "idadmanggota, idkasnona, idpinona, idjasanona, idprovisinona, iddendanona, idresikonona, "
                                         "idadmnona FROM %1 WHERE idperiode = ?")
                              .arg(names().Tbl_G12_periode),
                          {id});
    RowReader row(q);
    if (!row.next())
        return t;
    t.found = true;
    t.id = row.integer("idperiode");
    t.name = row.text("keterangan");
    t.count = row.integer("periode");
    t.days = row.integer("jumlahhari");
    // Clamped before the cast, so that the enum gets no number outside 0 to 2: a stored 5 becomes
    // 2 and a stored -1 becomes 0.
    t.kind = schedule::Kind(qBound(0, row.integer("harminbul"), 2));
    t.prefix = row.text("format");
    t.counter = row.integer("counter");
    t.member = accountsOf(row, MemberAccounts);
    t.nonMember = accountsOf(row, NonMemberAccounts);
    return t;
}

// A negative kind lists the types of all kinds, while 0 is a real filter value. The condition and
// the bound value hang on the same test, which keeps placeholders and values equal in number.
QList<TypeChoice> loanTypes(const core::DbContext &db, int kind)
{
    QList<TypeChoice> out;
    const QString where = kind >= 0 ? QStringLiteral(" WHERE harminbul = ?") : QString();
    QSqlQuery q = db.exec(QStringLiteral("SELECT idperiode, keterangan, harminbul FROM %1%2 ORDER BY keterangan")
                              .arg(names().Tbl_G12_periode, where),
                          kind >= 0 ? QVariantList{kind} : QVariantList{});
    RowReader row(q);
    while (row.next())
        out << TypeChoice{row.integer("idperiode"), row.text("keterangan"), row.integer("harminbul")};
    return out;
}

// Reserves nothing: two workstations can be shown the same number, and saveLoan() works it out
// again with the type's row locked. An unknown type gives an empty text.
QString nextLoanNumber(const core::DbContext &db, int type)
{
    const LoanType t = loanType(db, type);
    if (!t.found)
        return QString();
    return types::loanNumber(t.prefix, numberPrefix(db), types::fiscalYear(db), t.counter);
}

// Counts the member's stored loans and adds the one being entered, so a member with two loans gets
// 3 and a new member 1. saveLoan() calls it before the insert, otherwise the loan would count
// itself.
int loanCountWith(const core::DbContext &db, qint64 memberId)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE idanggota = ?").arg(names().Tbl_G12_transaksipeminjman), {memberId})
               .toInt()
           + 1;
}

// Both percentages are taken from the full amount, not from what the other deduction leaves. A
// loan of 1,200,000 with 2 percent commission, 1 percent risk and 10,000 administration loses
// 24,000, 12,000 and 10,000, so 1,154,000 is paid out while 1,200,000 is owed. The payout turns
// negative when the deductions exceed the amount; saveLoan() refuses that case.
Amounts amounts(Money amount, int count, double ratePercent, double commissionPercent, double riskPercent, Money admin)
{
    Amounts a;
    a.principal = schedule::principalPerInstallment(amount, count);
    // The method is not a parameter here, so this is the flat figure whatever method the loan
    // uses. The interest of the single installments stands in the schedule rows.
    a.interest = schedule::flatInterest(amount, ratePercent);
    a.installment = a.principal + a.interest;
    a.commission = amount.percent(commissionPercent);
    a.risk = amount.percent(riskPercent);
    a.paidOut = amount - a.commission - a.risk - admin;
    return a;
}

// Gives three lines, and a fourth only for an administration fee above zero. saveLoan() does not
// call this; it stores the memo text that comes with the entry.
QString memoText(const QString &typeName, schedule::Method method, double ratePercent, int count, Money principal,
                 Money totalInterest, Money admin)
{
    QStringList lines{QStringLiteral("Jenis Pinjaman ") + typeName + QStringLiteral(", Bunga ") + schedule::methodName(method)
                          + QLatin1Char(' ') + QString::number(ratePercent) + QStringLiteral(" Persen"),
                      QStringLiteral("Jumlah Angsur ") + QString::number(count) + QStringLiteral(" kali"),
                      QStringLiteral("Angsuran Pokok ") + savings::currencyText(principal) + QStringLiteral(", Total Bunga ")
                          + savings::currencyText(totalInterest)};
    if (admin > Money())
        lines << QStringLiteral("Potongan Administrasi ") + savings::currencyText(admin);
    return lines.join(QStringLiteral("\r\n"));
}

QString paidText() { return QStringLiteral("Pinjaman ini sudah diangsur,\r\ntidak bisa diedit lagi"); }
// Covers both ends of a conversion: markForInstallments() uses it for a sale that is already
// marked, saveLoan() for one that is no longer offered.
QString saleTakenText() { return QStringLiteral("Penjualan Kredit ini sudah diproses ke sistem Angsuran"); }
QString deductionsText() { return QStringLiteral("Potongan melebihi Plafon Pinjaman"); }
QString notCreditText() { return QStringLiteral("Faktur ini bukan penjualan kredit yang belum lunas"); }

// Returns the figures as they stand after one more payment and leaves this object unchanged. With
// 300,000 paid in 3 installments, a payment of 100,000 principal and 10,000 interest gives 400,000
// paid in 4 and 10,000 more interest. The count rises by one whatever the size of the payment.
LoanFigures LoanFigures::with(Money principal, Money interestPaid, Money penaltyPaid) const
{
    LoanFigures f = *this;
    f.paid += principal;
    f.interest += interestPaid;
    f.penalty += penaltyPaid;
    ++f.installments;
    return f;
}

// Works the loan's standing out from its payment rows instead of reading the totals kept on the
// loan. With held the statement also asks for the dialect's row lock, which makes sense only
// inside a transaction. A missing loan gives default figures and no error, so callers who need to
// know must check for the loan themselves.
LoanFigures loanFigures(const core::DbContext &db, qint64 id, bool held)
{
    const schema::TableNames &n = names();
    // The left join gives a loan without payments one row with NULL payment columns. COALESCE
    // turns those sums into 0, and COUNT(a.idangsuran) skips the NULL and yields 0, where COUNT(*)
    // would yield 1 and make the loan look paid on.
    QSqlQuery q = db.exec(QStringLiteral("SELECT COALESCE(l.plafon, 0) AS plafon, COALESCE(SUM(a.angsuranpokok), 0) AS paid, "
                                         "COALESCE(SUM(a.angsuranbunga), 0) AS interest, COALESCE(SUM(a.denda), 0) AS penalty, "
                                         "COUNT(a.idangsuran) AS installments FROM %1 l LEFT JOIN %2 a ON a.idpeminjaman = l.idpeminjaman "
                                         "WHERE l.idpeminjaman = ? GROUP BY l.plafon%3")
                              .arg(n.Tbl_G12_transaksipeminjman, n.Tbl_G12_angsuran, held ? db.dialect().forUpdate() : QString()),
                          {id});
    RowReader row(q);
    if (!row.next())
        return {};
    // Filled by position, so the order must follow the members: amount, paid, interest, penalty,
    // installments.
    return {row.money("plafon"), row.money("paid"), row.money("interest"), row.money("penalty"), row.integer("installments")};
}

// Sets the running totals from one set of figures, so that the rest to pay and the paid-off flag
// cannot disagree with the paid sum. Nothing is stored yet: the writer is returned for further
// columns, and the caller's insert or update does the writing.
RowWriter &writeFigures(RowWriter &w, const LoanFigures &f)
{
    return w.set("yangsudah_diangsur", f.paid)
        .set("sisaangsuran", f.remaining())
        .set("sdhangsur", f.installments)
        .set("aktualbunga", f.interest)
        .set("denda", f.penalty)
        .set("sudahlunas", f.paidOff());
}

// Unposting, deletion and correction all stop on this. Payment rows are asked first and the
// schedule after them, so a payment recorded in either place is enough.
bool hasPayments(const core::DbContext &db, qint64 loanId)
{
    if (loanFigures(db, loanId).installments > 0)
        return true;
    // A schedule row counts when its status is true or when either paid amount differs from 0, so
    // a part payment that left the status false is found too. A NULL amount reads as 0 and does
    // not count.
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 j WHERE j.idpinjaman = ? AND (j.status = ? OR "
                                    "COALESCE(j.pokokbayar, 0) <> 0 OR COALESCE(j.bungabayar, 0) <> 0)%2")
                         .arg(names().Tbl_G12_jadwalangsuran, db.dialect().forUpdate()),
                     {loanId, true})
               .toInt()
           > 0;
}

// Has to run inside the caller's transaction, since the lock lasts only until that ends. unpost(),
// remove() and the correction in saveLoan() call it before they judge the loan, so that what they
// have read still holds when they write.
HeldLoan heldLoan(const core::DbContext &db, qint64 id)
{
    const QString table = names().Tbl_G12_transaksipeminjman;
    // Changes no value, but as a write it takes the row's lock and waits for another transaction
    // that holds it. An unknown id touches no row, and the read below then leaves found false.
    db.exec(QStringLiteral("UPDATE %1 SET posted = posted WHERE idpeminjaman = ?").arg(table), {id});
    // Read by a locking statement too: a plain read after the wait would see the loan as it
    // stood before the other workstation's commit.
    QSqlQuery q = db.exec(QStringLiteral("SELECT nomerkartu, pinjamanke, posted, idkas, jvlama, postingmode, balancemode, glsuffix "
                                         "FROM %1 WHERE idpeminjaman = ?%2")
                              .arg(table, db.dialect().forUpdate()),
                          {id});
    RowReader row(q);
    HeldLoan l;
    if (!row.next())
        return l;
    l.found = true;
    l.number = row.text("nomerkartu");
    l.loanCount = row.integer("pinjamanke");
    l.posted = row.flag("posted");
    // The traces of the booking: takeBackLoan() passes them on to have it undone, and a correction
    // reuses the context and the journal number for the new posting.
    l.booked.cashRow = row.int64("idkas");
    l.booked.journal = row.int64("jvlama");
    l.booked.context = journals::fromFields(row.text("postingmode"), row.text("balancemode"), row.text("glsuffix"));
    // Finds the credit sale this loan converted, or 0. The test on lunas matters for loan 1: a
    // sale merely offered carries 1 in the same column, but it is still open. It must be read
    // before takeBackLoan(), which clears this link.
    l.sale = db.scalar(QStringLiteral("SELECT idpenjualan FROM %1 WHERE idjadwal_angsuran = ? AND lunas = ?").arg(names().Tbl_G8_jual_1),
                       {id, true})
                 .toLongLong();
    return l;
}

// Expects the loan as heldLoan() returned it for the same id in this transaction. The caller must
// have ruled out payments, because nothing here looks for them and payment rows are left in place.
// Returns an empty text on success, otherwise the refusal.
QString takeBackLoan(const core::DbContext &db, qint64 id, const HeldLoan &loan)
{
    // The booking is undone first because this step can be refused; the function then returns
    // before any of its own deletes has run.
    const QString refused = posting::takeBack(db, loan.booked);
    if (!refused.isEmpty())
        return refused;
    const schema::TableNames &n = names();
    db.exec(QStringLiteral("DELETE FROM %1 WHERE idpeminjaman = ?").arg(n.Tbl_G12_transaksipeminjman), {id});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE idpinjaman = ?").arg(n.Tbl_G12_jaminan), {id});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE idtrans = ? AND daritrans = ?").arg(n.Tbl_G12_transmemo), {id, MemoOfLoans});
    // Matches the number as well as the id, so schedule rows that carry only the loan's number go
    // too.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE idpinjaman = ? OR nopinjaman = ?").arg(n.Tbl_G12_jadwalangsuran), {id, loan.number});
    // The credit sale an installment sale converted is offered for conversion again, as it was
    // before the save.
    db.exec(QStringLiteral("UPDATE %1 SET idjadwal_angsuran = ?, lunas = ? WHERE idjadwal_angsuran = ? AND lunas = ?").arg(n.Tbl_G8_jual_1),
            {1, false, id, true});
    return {};
}

// Saves a new loan, or the correction of loan e.replaces when that is above 0. In a correction the
// old loan is taken back before the entry itself is checked, so a refusal can come after rows have
// been deleted. All steps therefore belong to one transaction and none may be moved out of the
// save.
Saved saveLoan(core::DbContext db, const Entry &e)
{
    return posting::runSaving<Saved>(db, [&](Saved &r) -> SaveResult {
        const schema::TableNames &n = names();
        const bool edit = e.replaces > 0;
        const LoanType type = loanType(db, e.type);
        // The status decides between the accounts for members and for non-members. A member that
        // does not exist gives 0 here and is refused further down, before anything is booked.
        const int status =
            db.scalar(QStringLiteral("SELECT status FROM %1 WHERE idanggota = ?").arg(n.Tbl_G12_anggota), {e.memberId}).toInt();
        const Accounts accounts = type.accountsFor(status);
        HeldLoan old;
        QString number;
        // A new loan gets its number in this branch. An unknown type passes through without one
        // and is refused after the member checks, so the empty number never reaches a row.
        if (!edit) {
            if (type.found && !accounts.complete())
                return SaveResult::refusal(QStringLiteral("Akun/Perkiraan \r\nada yang belum disetting"), FocusType);
            if (type.found) {
                // The type's row is held by this locking read until the commit: the next save
                // of the type waits and numbers after this one. A plain read after that wait
                // would still find the counter as this transaction first saw it.
                const int counter = db.scalar(QStringLiteral("SELECT COALESCE(counter, 0) FROM %1 WHERE idperiode = ?%2")
                                                  .arg(n.Tbl_G12_periode, db.dialect().forUpdate()),
                                              {e.type})
                                        .toInt();
                number = types::loanNumber(type.prefix, numberPrefix(db), types::fiscalYear(db), counter);
                // Guards against a counter that points at a number already on file. The save is
                // refused then; it does not try the next number.
                if (numberTaken(db, number))
                    return SaveResult::refusal(QStringLiteral("No Pinjaman sudah ada"), FocusType);
            }
        } else {
            // Locks the loan being replaced. If another workstation has corrected it meanwhile,
            // its row is gone, since a correction deletes the old row and inserts a new one.
            old = heldLoan(db, e.replaces);
            if (!old.found)
                return SaveResult::refusal(QStringLiteral("No Pinjaman sudah diedit oleh user lain"));
            if (hasPayments(db, e.replaces))
                return SaveResult::refusal(paidText());
            // A correction keeps its number, so no counter is read for it here and none is raised
            // at the end.
            number = old.number;
            // Taken back first, so that the sale an installment sale converted is offered to
            // the corrected entry again.
            const QString refused = takeBackLoan(db, e.replaces, old);
            if (!refused.isEmpty())
                return SaveResult::refusal(refused);
        }
        // The member must exist by id. The code and name are tested only for being filled in and
        // go into the booked texts as the entry gives them.
        if (e.memberId <= 0 || db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE idanggota = ?").arg(n.Tbl_G12_anggota),
                                         {e.memberId})
                                       .toInt()
                                   == 0)
            return SaveResult::refusal(QStringLiteral("Identitas Anggota tidak ditemukan"), FocusMember);
        if (e.memberCode.trimmed().isEmpty())
            return SaveResult::refusal(QStringLiteral("No Anggota belum diisi"), FocusMember);
        if (e.memberName.trimmed().isEmpty())
            return SaveResult::refusal(QStringLiteral("Nama Anggota belum diisi"), QStringLiteral("Edit2"));
        // For a new loan this also catches the type that got no number above.
        if (!type.found)
            return SaveResult::refusal(QStringLiteral("Jenis belum diisi"), FocusType);
        if (e.amount <= Money())
            return SaveResult::refusal(QStringLiteral("Plafon Pinjaman belum diisi"), QStringLiteral("edtPlafond"));
        if (e.cashAccount <= 0)
            return SaveResult::refusal(posting::noCashAccountText(), QStringLiteral("dblkcbb2"));
        const bool sale = e.transaction == Transaction::Sale;
        // A corrected installment sale stays the sale of the credit sale it converted.
        const qint64 saleId = e.saleId > 0 || !edit ? e.saleId : old.sale;
        // Suppose loan 9 converted sale 57 and its correction names no sale: saleId is then 57,
        // and the take-back has just set that sale to 1 and open, so it passes this test again.
        // The bound false belongs to OfferedSale and must follow the sale's id, because that
        // condition stands last.
        if (sale && (saleId <= 0 || db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE idpenjualan = ? AND %2")
                                                  .arg(n.Tbl_G8_jual_1, OfferedSale),
                                              {saleId, false})
                                            .toInt()
                                        == 0))
            return SaveResult::refusal(saleTakenText());

        // A correction is booked again in the books the loan was first posted in.
        const journals::PostingContext context = edit ? old.booked.context : e.context;

        // loanlist::loanNote fills these same inputs from the stored loan. An input added here has
        // to be added there as well, or a reprinted schedule would differ from the saved one.
        schedule::Input in;
        in.amount = e.amount;
        in.count = e.count;
        in.ratePercent = e.ratePercent;
        in.method = e.method;
        in.kind = type.kind;
        in.daysPerInstallment = type.days;
        in.start = e.tanggal;
        const schedule::Schedule plan = schedule::build(in);
        // Stops here before amounts() would have to share the loan among no installments.
        if (plan.rows.isEmpty())
            return SaveResult::refusal(QStringLiteral("Berapa Kali Angsur belum diisi"), QStringLiteral("RxHari"));
        // The number of rows built serves as the count, and the same figure is stored in
        // jangkawaktu, so the amounts, the loan row and the schedule agree.
        const Amounts a = amounts(e.amount, int(plan.rows.size()), e.ratePercent, e.commissionPercent, e.riskPercent, e.admin);
        // A payout of exactly zero is allowed: the deductions then use up the whole loan, and the
        // payout's admin row is dropped below.
        if (a.paidOut < Money())
            return SaveResult::refusal(deductionsText(), QStringLiteral("edtAdm"));
        // The old row of a correction is already deleted at this point, so counting again could
        // give the loan another place among the member's loans than it had.
        const int loanCount = edit ? old.loanCount : loanCountWith(db, e.memberId);

        // Stores the terms and amounts. The cash row, journal number and posting modes are added
        // by a second write once the posting has been made.
        RowWriter loan(db, n.Tbl_G12_transaksipeminjman);
        // A new loan stands with no payment beside it.
        writeFigures(loan, LoanFigures{.amount = e.amount, .paid = {}, .interest = {}, .penalty = {}, .installments = 0});
        // The insert comes before the collateral, memo, schedule and journal because they all
        // refer to the id it returns. tglakhirangsur starts at the credit date, as no installment
        // has been paid yet.
        const qint64 id = loan.set("nomerkartu", number)
                              .set("tglkredit", e.tanggal)
                              .set("jam", e.jam)
                              .set("tgljatuhtempo", plan.lastDue)
                              .set("tglakhirangsur", e.tanggal)
                              .set("plafon", e.amount)
                              .set("angsuranbunga", a.interest)
                              .set("totalbunga", plan.totalInterest)
                              .set("provisirp", a.commission)
                              .set("danaresiko", a.risk)
                              .set("totalyangditerima", a.paidOut)
                              .set("angsuranpokok", a.principal)
                              .set("adminis", e.admin)
                              .set("provisi", e.commissionPercent)
                              .set("bunga", e.ratePercent)
                              .set("resikopct", e.riskPercent)
                              .set("jnsbunga", int(e.method))
                              .set("jmlhari", type.days)
                              .set("tahun", e.tanggal.year())
                              .set("periode", e.tanggal.month())
                              .set("idop", e.operatorId)
                              .set("idanggota", e.memberId)
                              .set("pinjamanke", loanCount)
                              // The installments chosen, which the schedule holds.
                              .set("jangkawaktu", int(plan.rows.size()))
                              .set("idjnsperiode", e.type)
                              .set("posted", true)
                              .insert();
        writeCollateral(db, e.collateral, e.memberId, id);
        // The id and the kind together form the key by which takeBackLoan() and loanlist::memoOf
        // find this memo again.
        RowWriter(db, n.Tbl_G12_transmemo).set("idtrans", id).set("daritrans", MemoOfLoans).set("ketmemo", e.memo).insert();
        writeSchedule(db, plan, number, id, e.memberId);

        // Collects everything posting::post needs: the cash movement, the admin cash-book rows and
        // the journal draft. The context is copied in, so switching off the journal side for a
        // sale changes only this posting.
        posting::Posting p;
        p.context = context;
        // An installment sale is journaled with its sale, never here.
        if (sale && p.context.writesJournal())
            p.context.side = journals::Side::None;
        // Only the sum paid out leaves the cash account. The deductions never reach the borrower
        // and get admin rows and journal lines of their own.
        p.cashAccount = e.cashAccount;
        p.direction = journals::Direction::Out;
        p.cashAmount = a.paidOut;
        p.tanggal = e.tanggal;
        p.jam = e.jam;
        p.operatorId = e.operatorId;
        p.cashText = ((sale ? QStringLiteral("Jual Kredit") : QStringLiteral("Pinjaman")) + QLatin1Char(' ') + e.memberName
                      + QStringLiteral(" (") + number + QLatin1Char(')'))
                         .left(CashBookTextWidth);
        p.tipeakun = QStringLiteral("Aset");
        p.category = CategoryLoan;
        const QString who = e.memberCode + QLatin1Char(' ') + e.memberName;
        // The payout must stay the first row, because it is taken off the front again below when
        // nothing is paid out. Together the rows make up the full loan: 1,154,000, 24,000, 12,000
        // and 10,000 add up to 1,200,000.
        p.adminRows << adminRow(e, QStringLiteral("Kas/Bank Keluar"), QStringLiteral("Piutang ") + who, a.paidOut, CategoryLoan,
                                accounts.receivable, false);
        if (a.commission > Money())
            p.adminRows << adminRow(e, QStringLiteral("Provisi"), QStringLiteral("Provisi ") + who, a.commission, CategoryLoanFee,
                                    accounts.commission, true);
        if (a.risk > Money())
            p.adminRows << adminRow(e, QStringLiteral("Risiko Kredit"), QStringLiteral("Risiko ") + who, a.risk, CategoryLoanFee,
                                    accounts.risk, true);
        if (e.admin > Money())
            p.adminRows << adminRow(e, QStringLiteral("Administrasi"), QStringLiteral("Administrasi ") + who, e.admin,
                                    CategoryLoanAdmin, accounts.admin, true);
        // Negative payouts were refused above, so this is the payout of zero, for which no cash
        // movement is to be listed.
        if (a.paidOut <= Money())
            p.adminRows.removeFirst();
        ledger::JournalDraft &j = p.journal;
        j.transtype = ledger::KindCashOut;
        j.keterangan = (QStringLiteral("Piutang ") + e.memberName + QLatin1Char('-') + type.name + QStringLiteral(" (") + number
                        + QLatin1Char(')'))
                           .left(DescriptionWidth);
        j.nota = number;
        j.memo = e.memo;
        j.tanggal = e.tanggal;
        j.gltahun = e.tanggal.year();
        j.glperiode = e.tanggal.month();
        j.idtrans = id;
        j.labelledLines = true;
        // The receivable stands with a plus for the full amount and the other accounts with a
        // minus, so the lines add up to zero: 1,200,000 less 1,154,000, 24,000, 12,000 and 10,000.
        // A deduction of zero can therefore be left out without upsetting the balance. The line
        // numbers are fixed, so a loan without commission goes from 2 to 4.
        j.lines << ledger::JournalLine{1, accounts.receivable, e.amount, QStringLiteral("Pinjaman")}
                << ledger::JournalLine{2, e.cashAccount, -a.paidOut, QStringLiteral("Kas-Bank Pinjaman")};
        if (a.commission > Money())
            j.lines << ledger::JournalLine{3, accounts.commission, -a.commission, QStringLiteral("Provisi")};
        if (a.risk > Money())
            j.lines << ledger::JournalLine{4, accounts.risk, -a.risk, QStringLiteral("Resiko Kredit")};
        if (e.admin > Money())
            j.lines << ledger::JournalLine{5, accounts.admin, -e.admin, QStringLiteral("Administrasi")};
        // Hands the old journal's number to the new posting. A loan that had no journal leaves the
        // field unset.
        if (edit && old.booked.journal > 0)
            p.replacesJournal = old.booked.journal;
        // The payout's row names the receivable it became.
        p.counterAccount = accounts.receivable;
        // The loan, its schedule and its memo are already written when the posting is refused,
        // which is another reason why all of it is one save.
        r.posted = posting::post(db, p, db.settings().journalPrefix);
        if (!r.posted.ok())
            return SaveResult::refusal(r.posted.refusal, QStringLiteral("dblkcbb2"));

        // The id of the cash row is known only after the posting. The three texts of the context
        // are what heldLoan() reads back, so that a later correction or deletion works in the same
        // books.
        RowWriter booked(db, n.Tbl_G12_transaksipeminjman);
        booked.set("idkas", r.posted.cash.idtrans)
            .set("postingmode", p.context.postingMode())
            .set("balancemode", p.context.balanceModeText())
            .set("glsuffix", p.context.glSuffix());
        // A posting that wrote no journal brings no number above 0, and a correction then keeps
        // the old one: 0 now and 812 before stores 812. When neither exists, jvlama is not set.
        const qint64 journal = r.posted.idjv > 0 ? r.posted.idjv : old.booked.journal;
        if (journal > 0)
            booked.set("jvlama", journal);
        booked.update(QStringLiteral("idpeminjaman"), id);

        // Replaces the mark 1 with the loan's id and settles the sale, so creditSales() no longer
        // lists it and heldLoan() can find it by the loan.
        if (sale)
            db.exec(QStringLiteral("UPDATE %1 SET idjadwal_angsuran = ?, lunas = ? WHERE idpenjualan = ?").arg(n.Tbl_G8_jual_1),
                    {id, true, saleId});
        // Raised for a new loan only, while the type's row is still locked by the numbering above.
        // If this loan was numbered with counter 14, the next save of the type waits for the
        // commit and reads 15.
        if (!edit)
            db.exec(QStringLiteral("UPDATE %1 SET counter = COALESCE(counter, 0) + 1 WHERE idperiode = ?").arg(n.Tbl_G12_periode),
                    {e.type});
        // Hands back the schedule and amounts the rows were written from, so the caller need not
        // read the loan again to show them.
        r.id = id;
        r.number = number;
        r.loanCount = loanCount;
        r.schedule = plan;
        r.amounts = a;
        return SaveResult::saved(id);
    });
}

// The bound false fills the lunas test in OfferedSale, which also takes a NULL there as open.
// Converted sales are settled and so stay out of the list, the sale of loan 1 included.
QList<CreditSale> creditSales(const core::DbContext &db)
{
    QList<CreditSale> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT idpenjualan, nojual, totaljual2, sisa, idpembeli FROM %1 WHERE %2 ORDER BY nojual")
                              .arg(names().Tbl_G8_jual_1, OfferedSale),
                          {false});
    RowReader row(q);
    while (row.next())
        out << CreditSale{row.int64("idpenjualan"), row.text("nojual"), row.money("totaljual2"), row.money("sisa"),
                          row.int64("idpembeli")};
    return out;
}

QString convertQuestion(const QString &saleNumber)
{
    return QStringLiteral("ingin mengubah sistem kredit \r\nNo Faktur %1 ke sistem Angsuran").arg(saleNumber);
}

// Takes the first step of turning a credit sale into a loan and sets nothing but the mark.
// Settling the sale and booking the loan are left to saveLoan().
SaveResult markForInstallments(core::DbContext db, qint64 saleId)
{
    return runSave(db, rights::command::InstallmentSale, [&]() -> SaveResult {
        const schema::TableNames &n = names();
        QSqlQuery q = db.exec(QStringLiteral("SELECT COALESCE(sisa, 0) AS sisa, lunas, "
                                             "COALESCE(idjadwal_angsuran, 0) AS idjadwal_angsuran FROM %1 WHERE idpenjualan = ?")
                                  .arg(n.Tbl_G8_jual_1),
                              {saleId});
        RowReader sale(q);
        // next() has to come first, as it loads the row that the other two tests read. Refused
        // here are an unknown id, a sale with nothing left to pay and a settled one.
        if (!sale.next() || sale.money("sisa") <= Money() || sale.flag("lunas"))
            return SaveResult::refusal(notCreditText());
        // The query turns NULL into 0, so both mean that the sale was never marked. An open sale
        // that already carries 1 is refused and not marked twice.
        if (sale.int64("idjadwal_angsuran") != 0)
            return SaveResult::refusal(saleTakenText());
        // From here on OfferedSale matches the sale, until saveLoan() stores a loan's id in the
        // column. takeBackLoan() later sets it back to this same 1.
        db.exec(QStringLiteral("UPDATE %1 SET idjadwal_angsuran = 1 WHERE idpenjualan = ?").arg(n.Tbl_G8_jual_1), {saleId});
        return SaveResult::saved(saleId);
    });
}

} // namespace coop::loans
