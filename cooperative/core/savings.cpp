/*
 * Opens savings accounts, saves, corrects and takes back their deposits and withdrawals, and reads
 * accounts for display. The ledger rows are the source; the account row holds figures that
 * recomputeAccount() derives from them through replay(). openAccount() and saveMovement() each
 * hold what they change, check the input, write the ledger row, recompute the account, then build
 * a posting that postAndRecord() books and notes on the row. takeBackRow() uses those notes to
 * undo the newest row, and a correction calls it before writing the replacement. Interest rows are
 * read here but not written.
 */
#include "cooperative/core/savings.h"

#include "cooperative/core/types.h"

#include "journals/core/postingroles.h"
#include "ledger/core/journalentry.h"
#include "schema/cooperativeseed.h"
#include "shell/core/datetexts.h"
#include "shell/core/helpers.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"

#include <QSqlQuery>
#include <functional>
#include <optional>

namespace coop::savings {

namespace {

using journals::CashFlowRow;
using journals::Direction;

const schema::TableNames &names() { return schema::tableNames(); }

// Widths of the text columns the savings rows fill from member and type names.
constexpr int DescriptionWidth = 60;
// Applied to the cash-book text of an opening and of a withdrawal. A deposit passes a short fixed
// text that is not cut, and the texts of the admin rows are built at full length.
constexpr int CashBookTextWidth = 40;

// Picks the wording by how the fee is charged: Minus says it is taken out of the amount, Plus that
// it comes on top. The tail is appended as given, so memoText() decides whether the line ends in a
// blank.
QString feeLine(Fee choice, Money fee, const QString &tail)
{
    return (choice == Fee::Minus ? QStringLiteral("dipotong biaya administrasi ") : QStringLiteral("tambahan biaya administrasi "))
           + currencyText(fee) + tail;
}

// The savings type as the saves read it.
struct TypeRow {
    // Stays false when the type does not exist. The rate and the accounts are then zero, and
    // openAccount() refuses the type.
    bool found = false;
    QString name;
    QString prefix;
    double rate = 0;
    int kind = 0;
    // openAccount() checks only that these three are set. The bookings go to the chosen cash
    // account and to the accounts found by roles(), so changing a type's accounts does not change
    // where a posting lands.
    int cash = 0, savings = 0, admin = 0;
};

// Needs the member's status first, because status 1 switches all three account columns to the
// non-member set. For a member that is not found memberRow() leaves the status at 0, so the member
// columns are read.
TypeRow typeRow(const core::DbContext &db, int type, int memberStatus)
{
    TypeRow t;
    QSqlQuery q = db.exec(QStringLiteral("SELECT namatabungan, formatnotabungan, bunga, jenissimp, idakun, idakunsimpanan, "
                                         "idakunadministrasi, idkasnona, idsimpnona, idadmnona FROM %1 WHERE idtabungan = ?")
                              .arg(names().Tbl_G13_tabungan),
                          {type});
    RowReader row(q);
    if (!row.next())
        return t;
    t.found = true;
    t.name = row.text("namatabungan");
    t.prefix = row.text("formatnotabungan");
    t.rate = row.real("bunga");
    t.kind = row.integer("jenissimp");
    // A non-member's accounts are booked on the type's accounts of their own.
    const bool nonMember = memberStatus == 1;
    t.cash = row.integer(nonMember ? QStringLiteral("idkasnona") : QStringLiteral("idakun"));
    t.savings = row.integer(nonMember ? QStringLiteral("idsimpnona") : QStringLiteral("idakunsimpanan"));
    t.admin = row.integer(nonMember ? QStringLiteral("idadmnona") : QStringLiteral("idakunadministrasi"));
    return t;
}

struct MemberRow {
    bool found = false;
    QString code, name, address, job;
    int status = 0;
};

MemberRow memberRow(const core::DbContext &db, qint64 id)
{
    MemberRow m;
    QSqlQuery q = db.exec(QStringLiteral("SELECT sandi, nama, alamat1, usaha, status FROM %1 WHERE idanggota = ?")
                              .arg(names().Tbl_G12_anggota),
                          {id});
    RowReader row(q);
    if (row.next()) {
        m.found = true;
        m.code = row.text("sandi");
        m.name = row.text("nama");
        m.address = row.text("alamat1");
        m.job = row.text("usaha");
        m.status = row.integer("status");
    }
    return m;
}

// The account row as a movement's save and the account's view read it.
struct AccountRow {
    Money balance;
    // The number of the account's last ledger row. The next movement takes this plus one, and
    // takeBackRow() accepts only the row that carries it.
    int newest = 0;
    int type = 0;
    qint64 member = 0;
    bool closed = false;
};

// A select that feeds this must include saldoakhir, noterakhir, idsimpanan, idanggota and ditutup.
// The initializer follows the field order of AccountRow, so the fields cannot be reordered without
// changing it too.
AccountRow accountRow(const RowReader &row)
{
    return {row.money("saldoakhir"), row.integer("noterakhir"), row.integer("idsimpanan"), row.int64("idanggota"),
            row.flag("ditutup")};
}

// nameMatch() and nameValue() belong together: the condition and the bound value are both shaped
// for the same database backend. Changing one side alone could make a taken number look free.
bool accountExists(const core::DbContext &db, const QString &number)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                         .arg(names().Tbl_G13_saldoakhittabungan,
                              schema::nameMatch(QStringLiteral("nomertabungan"), db.dialect().backend())),
                     {schema::nameValue(number, db.dialect().backend())})
               .toInt()
           > 0;
}

// The journal header shared by the savings forms.
ledger::JournalDraft journalHeader(const QString &transtype, const QString &keterangan, const QString &number,
                                   const QString &memo, const QDate &tanggal, const QTime &jam, qint64 idtrans, int urut)
{
    // The accounting year and month come from the transaction date, not from the day of entry.
    // idtrans is the key of the savings row, which is why that row is written before its journal
    // is built. urut is the row's number within the account, 1 for an opening.
    ledger::JournalDraft d;
    d.transtype = transtype;
    d.keterangan = keterangan.left(DescriptionWidth);
    d.nota = number;
    d.memo = memo;
    d.tanggal = tanggal;
    d.gltahun = tanggal.year();
    d.glperiode = tanggal.month();
    d.idtrans = idtrans;
    d.dayTimeWeek = true;
    d.jam = jam;
    d.urut = urut;
    d.labelledLines = true;
    return d;
}

CashFlowRow adminRow(const QDate &tanggal, const QTime &jam, int operatorId, const QString &kind, const QString &text,
                     Money amount, bool moneyOut, int category, int counter)
{
    // idTrans is left unset here, since the cash-book row it refers to does not exist until post()
    // has written it.
    CashFlowRow r;
    r.tanggal = tanggal;
    r.pukul = jam;
    r.namaPoskas = kind;
    r.keterangan = text;
    r.moneyOut = moneyOut;
    r.jumlah = amount;
    r.category = category;
    r.counterAccount = counter;
    r.operatorId = operatorId;
    return r;
}

void writeMemo(const core::DbContext &db, qint64 idtrans, const QString &memo)
{
    // takeBackRow() deletes a memo by idtrans and daritrans = 1, so the value here and the one
    // there must stay the same. The callers write this row for an empty memo too.
    RowWriter(db, names().Tbl_G13_transmemo).set("idtrans", idtrans).set("daritrans", 1).set("ketmemo", memo).insert();
}

// The role accounts a savings row books against, in the journal of the ledger mode and on the
// admin shop's rows of the cash mode alike; a role without an account refuses the save (the
// fee's only where there is a fee).
struct Roles {
    int savings = 0, admin = 0;
    SaveResult refusal = SaveResult::saved();
};

// The savings role is required, the fee role only with a fee; without a fee, a missing fee account
// leaves admin at 0 and the refusal untouched. Callers look at the refusal only when booksRoles()
// holds, so a save that writes neither a journal nor admin rows goes through with unset roles.
Roles roles(const core::DbContext &db, bool withFee)
{
    Roles r;
    const journals::RoleValue s = journals::postingRole(db, journals::Role::SavingsPayable);
    if (!s.ok()) {
        r.refusal = s.refusal;
        return r;
    }
    r.savings = s.id;
    const journals::RoleValue a = journals::postingRole(db, journals::Role::SavingsAdminFee);
    if (a.ok())
        r.admin = a.id;
    else if (withFee)
        r.refusal = a.refusal;
    return r;
}

// Whether the save books against the roles: a journal, or the admin shop's rows.
bool booksRoles(const journals::PostingContext &context) { return context.writesJournal() || context.writesCashFlow(); }

// Both refusals of post(), a missing cash account and a journal that could not be written, name
// the same control for the focus.
SaveResult postingRefusal(const posting::Posted &p)
{
    return SaveResult::refusal(p.refusal, QStringLiteral("dblkcbb2"));
}

// Records on the savings row what its posting booked: the cash-book row, the books and the
// journal, which a correction takes back.
void recordBooked(const core::DbContext &db, qint64 id, const journals::PostingContext &context, const posting::Posted &p)
{
    // The three context texts are what takeBackRow() later passes to journals::fromFields(). A
    // correction therefore books in the context of the original save, whatever context it is
    // called with.
    RowWriter row(db, names().Tbl_G13_transaksitabungan);
    row.set("idkas", p.cash.idtrans)
        .set("postingmode", context.postingMode())
        .set("balancemode", context.balanceModeText())
        .set("glsuffix", context.glSuffix());
    // jvlama is set only when a journal was written, so that the row never names a journal that
    // does not exist.
    if (p.idjv > 0)
        row.set("jvlama", p.idjv);
    row.update(QStringLiteral("idtransaksi"), id);
}

// One row of the savings ledger.
struct TxValues {
    QString number;
    // 01 for money in, the opening included, and 02 for a withdrawal.
    const char *sandi;
    QString keterangan;
    QString description;
    QDate tanggal;
    QTime jam;
    QDate periodEnd;
    QString amountColumn;   // "setoran" or "pengambilan"
    // amount goes into the column named above, so for a deposit it already reflects the fee
    // choice. saldo is the balance after the row, and interest is one day's interest on that
    // balance.
    Money amount, saldo, fee, interest;
    double rate;
    int type;
    qint64 member;
    int operatorId;
    int no;
    Fee choice;
};

qint64 writeTx(const core::DbContext &db, const TxValues &v)
{
    // Year and month are taken from the transaction date, and takeBackRow() rebuilds the period
    // from them. admid keeps the fee choice as 0 for Minus and 1 for Plus, which storedMovement()
    // reads back. Just one of setoran and pengambilan is named in the insert.
    return RowWriter(db, names().Tbl_G13_transaksitabungan)
        .set("nomertabungan", v.number)
        .set("sandi", QString::fromLatin1(v.sandi))
        .set("tanggal", v.tanggal)
        .set("jam", v.jam)
        .set("keterangan", v.keterangan)
        .set("kodetrans", "A")
        .set("transdescription", v.description.left(DescriptionWidth))
        .set("tglsbl", v.periodEnd)
        .set(v.amountColumn, v.amount)
        .set("saldo", v.saldo)
        .set("administrasi", v.fee)
        .set("saldobunga", v.interest)
        .set("bunga", v.rate)
        .set("idtabungan", v.type)
        .set("idop", v.operatorId)
        .set("glyear", v.tanggal.year())
        .set("glperiod", v.tanggal.month())
        .set("admid", v.choice == Fee::Minus ? 0 : 1)
        .set("idanggota", v.member)
        .set("posted", true)
        .set("statusbunga", true)
        .set("no", v.no)
        .insert();
}


// The posting of savings row `id`, recorded on the row, and the result of the save.
SaveResult postAndRecord(const core::DbContext &db, Saved &r, const posting::Posting &p, qint64 id)
{
    // The savings row already exists here, because the journal carries its key. What was booked is
    // known only after post(), so it goes onto the row in a second write. On a refusal neither the
    // booked columns nor r.idtransaksi is set.
    r.posted = posting::post(db, p, db.settings().journalPrefix);
    if (!r.posted.ok())
        return postingRefusal(r.posted);
    recordBooked(db, id, p.context, r.posted);
    r.idtransaksi = id;
    return SaveResult::saved(id);
}

} // namespace

Amounts amounts(Kind kind, Money amount, Money fee, Fee choice)
{
    Amounts a;
    // A withdrawal of 100,000 with a fee of 2,000: Minus gives 98,000 for total and net, Plus
    // gives 100,000 for both. Under either choice the balance falls by 100,000 and 98,000 leaves
    // the till; the difference is the fee.
    if (kind == Kind::Withdrawal) {
        a.total = choice == Fee::Minus ? amount - fee : amount;
        a.net = a.total;
        a.change = -amount;
        // The fee stays in the till whichever way it is charged, as the journal books it.
        a.cash = amount - fee;
        return a;
    }
    // A deposit of 100,000 with a fee of 2,000: Minus takes in 100,000 and credits 98,000, Plus
    // takes in 102,000 and credits 100,000. Either way cash equals net plus fee, which is what
    // lets the journal lines add up to zero. An opening is computed the same way.
    a.total = choice == Fee::Minus ? amount : amount + fee;
    a.net = choice == Fee::Minus ? amount - fee : amount;
    a.change = a.net;
    a.cash = a.total;
    return a;
}

// The year counts as 365 days, in a leap year too. A balance of 3,650,000 at 6 percent earns
// 219,000 a year and so 600 a day.
Money dailyInterest(Money balance, double ratePercent)
{
    return balance.percent(ratePercent, 365);
}

QString currencyText(Money amount) { return QStringLiteral("Rp") + amount.toDisplay(2); }

// Builds one line for the amount and, with a fee above zero, a second one for the fee. Openings
// and deposits end each line with a blank, withdrawals do not. closing changes the wording of a
// withdrawal only.
QString memoText(Kind kind, Money amount, Money fee, Fee choice, bool closing)
{
    QString first;
    QString tail = QStringLiteral(" ");
    switch (kind) {
    case Kind::Opening:
        first = QStringLiteral("Setoran Perdana ") + currencyText(amount) + tail;
        break;
    case Kind::Deposit:
        first = QStringLiteral("Setoran ") + currencyText(amount) + tail;
        break;
    case Kind::Withdrawal:
        tail.clear();
        first = (closing ? QStringLiteral("Penutupan Simpanan ") : QStringLiteral("Pengambilan ")) + currencyText(amount);
        break;
    }
    if (fee > Money())
        first += QStringLiteral("\r\n") + feeLine(choice, fee, tail);
    return first;
}

// Returns the parts singly as well as joined into one caption. The week comes from
// ledger::journalWeek(), so the caption follows the ledger's count of weeks and not one of its
// own.
DateCaption dateCaption(const QString &prefix, const QDate &date)
{
    DateCaption c;
    c.dayName = datetexts::dayName(date);
    c.week = ledger::journalWeek(date);
    c.weekText = QStringLiteral("Minggu ke ") + QString::number(c.week);
    c.hijriText = HijriDateCaption(GregorianToHijri(0, date)) + QStringLiteral("  Hijriah");
    c.caption = prefix + c.dayName + QLatin1Char(' ') + date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" :: ")
                + c.weekText + QStringLiteral(" :: ") + c.hijriText;
    return c;
}

// Gives a preview: the counter is read without a lock and not advanced. openAccount() draws the
// number again under a lock and skips numbers already taken, so the stored number can differ from
// this one. Empty when the type does not exist.
QString nextAccountNumber(const core::DbContext &db, int type)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT formatnotabungan, COALESCE(counter, 0) AS counter FROM %1 WHERE idtabungan = ?")
                              .arg(names().Tbl_G13_tabungan),
                          {type});
    RowReader row(q);
    if (!row.next())
        return {};
    return types::savingsNumber(db.settings().receiptPrefix, row.text("formatnotabungan"), row.integer("counter"));
}

QString feeAboveAmountText() { return QStringLiteral("Biaya administrasi melebihi jumlah transaksi"); }
QString aboveBalanceText() { return QStringLiteral("Pengambilan melebihi saldo simpanan"); }
QString closedAccountText() { return QStringLiteral("Simpanan sudah ditutup"); }
QString notPostedText() { return QStringLiteral("Simpanan sebelumnya belum diposting\r\nsehingga proses tidak bisa dilanjutkan"); }
QString noAccountText() { return QStringLiteral("No Simpanan tidak ada"); }
QString editedElsewhereText() { return QStringLiteral("No Simpanan sudah diedit oleh user lain"); }
QString journalPostedText() { return QStringLiteral("Jurnal simpanan ini sudah diposting,\r\nunposting jurnalnya dulu"); }
QString notNewestText() { return QStringLiteral("Hanya transaksi terakhir simpanan yang bisa dikoreksi"); }

// Restores the entered amount from a stored row, the reverse of what saveMovement() writes. A row
// with a code other than 01 or 02, such as an interest row, comes back as not found. An opening
// row also has code 01 and is reported as a deposit.
StoredMovement storedMovement(const core::DbContext &db, qint64 idtransaksi)
{
    StoredMovement m;
    QSqlQuery q = db.exec(QStringLiteral("SELECT nomertabungan, sandi, tanggal, setoran, pengambilan, administrasi, admid FROM %1 "
                                         "WHERE idtransaksi = ?")
                              .arg(names().Tbl_G13_transaksitabungan),
                          {idtransaksi});
    RowReader row(q);
    if (!row.next())
        return m;
    const QString sandi = row.text("sandi");
    if (sandi != QLatin1String("01") && sandi != QLatin1String("02"))
        return m;
    m.found = true;
    m.kind = sandi == QLatin1String("02") ? Kind::Withdrawal : Kind::Deposit;
    m.number = row.text("nomertabungan");
    m.tanggal = row.date("tanggal");
    m.fee = row.money("administrasi");
    m.choice = row.integer("admid") == 0 ? Fee::Minus : Fee::Plus;
    // setoran holds the credited amount, so a Minus fee has to be added back: 98,000 stored with a
    // fee of 2,000 was entered as 100,000. With Plus the stored amount is the entered one.
    // pengambilan holds the amount before the fee under either choice.
    if (m.kind == Kind::Withdrawal)
        m.amount = row.money("pengambilan");
    else
        m.amount = row.money("setoran") + (m.choice == Fee::Minus ? m.fee : Money());
    return m;
}

namespace {

// Tells interest rows from deposits and withdrawals. figuresFromRows() starts at the newest
// interest row, and takeBackRow() leaves the row before an interest row untouched.
constexpr const char *InterestCode = "03";

// A ledger row as the account's figures read it.
struct FigureRow {
    QDate tanggal, tglsbl;
    // change is setoran minus pengambilan, so it is negative for a withdrawal. saldobunga is one
    // day's interest on saldo, or zero once a later row of the same day has replaced it.
    Money saldo, saldobunga, change;
    int no = 0;
    bool interest = false;
};

// Rebuilds the account's figures by walking its rows from oldest to newest. The rows must come
// sorted by number: the first one seeds the sums and the lowest balance, the last one supplies the
// balance and the newest number. Without rows only the fees are filled in.
AccountFigures replay(const QList<FigureRow> &rows, Money fees)
{
    AccountFigures f;
    f.fees = fees;
    if (rows.isEmpty())
        return f;
    const FigureRow &first = rows.constFirst();
    f.interestDays = first.saldobunga;
    f.balanceDays = first.saldo;
    f.lowest = first.saldo;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const FigureRow &previous = rows.at(i - 1);
        const FigureRow &row = rows.at(i);
        // Each row accounts for its own day, so only the days strictly between two rows are added
        // here. From 1 to 11 June that is 9: with daily interest of 20 and then 30, the interest
        // sum runs 20, plus 180, plus 30, to 230. Two rows on the same day give -1 and add
        // nothing.
        const qint64 days = previous.tanggal.daysTo(row.tanggal) - 1;
        if (days > 0) {
            f.interestDays += previous.saldobunga * double(days);
            f.balanceDays += previous.saldo * double(days);
        }
        f.interestDays += row.saldobunga;
        f.balanceDays += row.change;
        f.lowest = std::min(f.lowest, row.saldo);
    }
    const FigureRow &last = rows.constLast();
    f.balance = last.saldo;
    f.newest = last.no;
    // An interest row holds until the period end stored on it; after a deposit or withdrawal the
    // account stands at the date of that row.
    f.tglsbl = last.interest ? last.tglsbl : last.tanggal;
    return f;
}

} // namespace

// Works from the ledger alone, so the result does not depend on what the account row held before.
// With rows 1 to 7 and interest on row 5 it replays 5, 6 and 7; without an interest row the
// COALESCE to 0 takes in all of them. The four bound values follow the placeholders in the text:
// the fee sum, the outer number, then the number and code of the inner select.
AccountFigures figuresFromRows(const core::DbContext &db, const QString &number)
{
    const QString &ledger = names().Tbl_G13_transaksitabungan;
    const QString code = QString::fromLatin1(InterestCode);
    // The rows from the newest interest row on, and the fees of all rows. The account is
    // held by the save that recomputes it: the rows are read by locking selects, each
    // subquery too, which see what another workstation committed while the save waited (a
    // plain read would not, see ledger::postAll).
    QSqlQuery q = db.exec(QStringLiteral("SELECT tanggal, tglsbl, saldo, saldobunga, setoran, pengambilan, no, sandi, "
                                         "(SELECT COALESCE(sum(f.administrasi), 0) FROM %1 f WHERE f.nomertabungan = ?%2) AS fees "
                                         "FROM %1 WHERE nomertabungan = ? AND no >= COALESCE((SELECT max(b.no) FROM %1 b "
                                         "WHERE b.nomertabungan = ? AND b.sandi = ?%2), 0) ORDER BY no, idtransaksi%2")
                              .arg(ledger, db.dialect().forUpdate()),
                          {number, number, number, code});
    QList<FigureRow> rows;
    Money fees;
    RowReader row(q);
    while (row.next()) {
        FigureRow r;
        r.tanggal = row.date("tanggal");
        r.tglsbl = row.date("tglsbl");
        r.saldo = row.money("saldo");
        r.saldobunga = row.money("saldobunga");
        r.change = row.money("setoran") - row.money("pengambilan");
        r.no = row.integer("no");
        r.interest = row.text("sandi") == code;
        // The sum is a column of the select and repeats on each row; it also covers rows before
        // the last interest row. An account without rows ends with zero fees.
        fees = row.money("fees");
        rows << r;
    }
    return replay(rows, fees);
}

// Returns the figures as last saved on the account row, without computing or locking. They come in
// the same struct that figuresFromRows() fills from the ledger. nullopt means there is no such
// account.
std::optional<AccountFigures> storedFigures(const core::DbContext &db, const QString &number)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT saldoakhir, noterakhir, tglsbl, saldorendahsekarang, saldobunga, saldorata, "
                                         "totaladministrasi FROM %1 WHERE nomertabungan = ?")
                              .arg(names().Tbl_G13_saldoakhittabungan),
                          {number});
    RowReader row(q);
    if (!row.next())
        return std::nullopt;
    AccountFigures f;
    f.balance = row.money("saldoakhir");
    f.newest = row.integer("noterakhir");
    f.tglsbl = row.date("tglsbl");
    f.lowest = row.money("saldorendahsekarang");
    f.interestDays = row.money("saldobunga");
    f.balanceDays = row.money("saldorata");
    f.fees = row.money("totaladministrasi");
    return f;
}

namespace {

// The account row's figures; the fee total only where it may have moved.
void writeFigures(RowWriter &w, const QString &number, const AccountFigures &f, bool fees)
{
    // storedFigures() reads these same columns back, so a figure added here needs its counterpart
    // there.
    w.set(QStringLiteral("saldoakhir"), f.balance)
        .set(QStringLiteral("noterakhir"), f.newest)
        .set(QStringLiteral("tglsbl"), f.tglsbl)
        .set(QStringLiteral("saldorendahsekarang"), f.lowest)
        .set(QStringLiteral("saldobunga"), f.interestDays)
        .set(QStringLiteral("saldorata"), f.balanceDays);
    if (fees)
        w.set(QStringLiteral("totaladministrasi"), f.fees);
    w.update(QStringLiteral("nomertabungan"), number);
}

} // namespace

// Has to run after a change to the account's ledger rows, a change to the previous row included.
// The account row must already exist, since this updates and does not insert. The closed flag is
// not touched.
void recomputeAccount(const core::DbContext &db, const QString &number)
{
    RowWriter w(db, names().Tbl_G13_saldoakhittabungan);
    writeFigures(w, number, figuresFromRows(db, number), true);
}

// Sets the figures of many accounts with one update, in place of one recomputeAccount() for each.
// firstKey limits it to interest rows from that key on, and only the year and month of opens are
// used. The fee total stays as it is.
void startPeriodsFromInterest(const core::DbContext &db, int type, const QDate &opens, qint64 firstKey)
{
    const schema::TableNames &n = names();
    const QString &account = n.Tbl_G13_saldoakhittabungan;
    // What replay() gives for the interest row alone: its balance is the balance, the lowest
    // balance and the balance accumulator, its daily interest the interest accumulator, and
    // it holds until the end of its month.
    const QString rows = QStringLiteral("SELECT nomertabungan AS rnumber, saldo AS rsaldo, no AS rno, tglsbl AS runtil, saldobunga AS rdaily "
                                        "FROM %1 WHERE idtransaksi >= ? AND idtabungan = ? AND glyear = ? AND glperiod = ? AND sandi = ?")
                             .arg(n.Tbl_G13_transaksitabungan);
    const QStringList sets{QStringLiteral("saldoakhir = s.rsaldo"), QStringLiteral("noterakhir = s.rno"), QStringLiteral("tglsbl = s.runtil"),
                           QStringLiteral("saldorendahsekarang = s.rsaldo"), QStringLiteral("saldobunga = s.rdaily"),
                           QStringLiteral("saldorata = s.rsaldo")};
    // The bound values belong to the placeholders of the rows select and keep their order; the set
    // list and the join condition have none.
    db.exec(db.dialect().updateFrom(account, sets, rows, QStringLiteral("s"), account + QStringLiteral(".nomertabungan = s.rnumber")),
            {firstKey, type, opens.year(), opens.month(), QString::fromLatin1(InterestCode)});
}

// Undoes the newest ledger row of an account inside the caller's transaction: hold the account,
// check, take back the cash, restore the row before, delete, recompute. The journal is not
// removed; its key is handed back for the caller to deal with. An opening row is accepted only
// with opening set, and its account row goes with it.
TakenBack takeBackRow(const core::DbContext &db, qint64 id, bool opening)
{
    TakenBack t;
    const schema::TableNames &n = names();
    const QString focus = QStringLiteral("edtSimpanan");
    // The account first, as every savings save holds it first.
    db.exec(QStringLiteral("UPDATE %1 SET noterakhir = noterakhir WHERE nomertabungan = (SELECT nomertabungan FROM %2 "
                           "WHERE idtransaksi = ?)")
                .arg(n.Tbl_G13_saldoakhittabungan, n.Tbl_G13_transaksitabungan),
            {id});
    QSqlQuery q = db.exec(QStringLiteral("SELECT nomertabungan, sandi, keterangan, no, tanggal, idkas, postingmode, balancemode, "
                                         "glsuffix, jvlama, tglsbllama, idtabungan, glyear, glperiod FROM %1 WHERE idtransaksi = ?%2")
                              .arg(n.Tbl_G13_transaksitabungan, db.dialect().forUpdate()),
                          {id});
    RowReader row(q);
    if (!row.next()) {
        t.refusal = SaveResult::refusal(editedElsewhereText(), focus);
        return t;
    }
    t.number = row.text("nomertabungan");
    t.sandi = row.text("sandi");
    t.opening = row.text("keterangan") == QLatin1String("Perdana");
    const int no = row.integer("no");
    const QDate tanggal = row.date("tanggal");
    // An invalid date means no earlier period end was kept on the row, and selects the month-end
    // fallback further down.
    const QDate previousEnd = row.isNull("tglsbllama") ? QDate() : row.date("tglsbllama");
    t.journal = row.int64("jvlama");
    t.type = row.integer("idtabungan");
    // The period the row was booked in, given as the first day of that month.
    t.opens = QDate(row.integer("glyear"), row.integer("glperiod"), 1);
    posting::Booked booked;
    // Without a recorded cash row, booked.cashRow stays 0, which posting::takeBack() treats as
    // nothing to undo. t.context then stays unset, and a correction books in the context it was
    // called with.
    if (!row.isNull("idkas")) {
        booked.context = journals::fromFields(row.text("postingmode"), row.text("balancemode"), row.text("glsuffix"));
        booked.cashRow = row.int64("idkas");
        t.context = booked.context;
    }
    // A row whose account is gone goes alone.
    const QVariant newest = db.scalar(
        QStringLiteral("SELECT noterakhir FROM %1 WHERE nomertabungan = ?%2").arg(n.Tbl_G13_saldoakhittabungan, db.dialect().forUpdate()),
        {t.number});
    const bool account = newest.isValid();
    // With noterakhir at 7 only row 7 passes, because taking out an older row would leave the
    // balances stored on the later rows wrong. An opening row is refused unless the caller asked
    // for one, even when it is the newest.
    if ((account && newest.toInt() != no) || (t.opening && !opening)) {
        t.refusal = SaveResult::refusal(notNewestText(), focus);
        return t;
    }
    // Comes before the savings rows are touched, so a refusal because of journaled cash rows
    // leaves them as they were.
    const QString refused = posting::takeBack(db, booked);
    if (!refused.isEmpty()) {
        t.refusal = SaveResult::refusal(refused, focus);
        return t;
    }

    // A deposit or withdrawal cut the row before it off at its own date (and cleared its daily
    // interest on the same day); that row holds again until the period end the save cut off
    // (kept on the row; a row saved before it was kept: the end of the row's month). An
    // interest row left the row before it as it was.
    if (t.sandi != QLatin1String(InterestCode)) {
        QSqlQuery p = db.exec(QStringLiteral("SELECT tanggal, saldo, bunga FROM %1 WHERE nomertabungan = ? AND no = ?%2")
                                  .arg(n.Tbl_G13_transaksitabungan, db.dialect().forUpdate()),
                              {t.number, no - 1});
        RowReader before(p);
        if (before.next()) {
            const QDate previousDate = before.date("tanggal");
            RowWriter previous(db, n.Tbl_G13_transaksitabungan);
            // Say row 4 of 5 June ran to 30 June until row 5 of 12 June cut it off at 12 June and
            // kept 30 June in tglsbllama. Taking back row 5 gives row 4 its 30 June again.
            previous.set("tglsbl", previousEnd.isValid() ? previousEnd : LastDayOfMonth(previousDate));
            // saveMovement() set the earlier row's daily interest to zero when both fell on one
            // day. The old value was not kept, so it is computed again from that row's own balance
            // and rate.
            if (previousDate == tanggal)
                previous.set("saldobunga", dailyInterest(before.money("saldo"), before.real("bunga")));
            previous.update({QStringLiteral("nomertabungan"), QStringLiteral("no")}, {t.number, no - 1});
        }
    }
    db.exec(QStringLiteral("DELETE FROM %1 WHERE idtransaksi = ?").arg(n.Tbl_G13_transaksitabungan), {id});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE idtrans = ? AND daritrans = 1").arg(n.Tbl_G13_transmemo), {id});
    // Once the opening row is gone the account has no history left, so its row is deleted and not
    // recomputed.
    if (t.opening) {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE nomertabungan = ?").arg(n.Tbl_G13_saldoakhittabungan), {t.number});
        return t;
    }
    if (!account)
        return t;
    // Runs after the delete, so the figures rest on the rows that remain. noterakhir falls back to
    // the previous number, and a correction then reuses the number of the row it replaces.
    recomputeAccount(db, t.number);
    // Only the newest row can have closed the account.
    RowWriter(db, n.Tbl_G13_saldoakhittabungan).set("ditutup", false).update(QStringLiteral("nomertabungan"), t.number);
    return t;
}

// The input, the type's settings and the roles are checked before the first write. post() can
// still refuse after the ledger and account rows are written, so the whole save has to be rolled
// back in that case.
Saved openAccount(core::DbContext db, const Opening &o)
{
    return posting::runSaving<Saved>(db, [&](Saved &r) -> SaveResult {
        const MemberRow member = memberRow(db, o.memberId);
        const TypeRow type = typeRow(db, o.type, member.status);
        const QString focusMember = QStringLiteral("edit1");
        const QString focusType = QStringLiteral("dblkcbb1");
        // An unknown type skips these checks and is refused further down, after the member checks,
        // so a missing member is reported first.
        if (type.found) {
            if (type.cash == 0)
                return SaveResult::refusal(QStringLiteral("Akun/Perkiraan Kas \r\nbelum disetting"), focusMember);
            if (type.savings == 0)
                return SaveResult::refusal(QStringLiteral("Akun/Perkiraan Simpanan\r\nbelum disetting"), focusMember);
            // Required even when this opening carries no fee.
            if (type.admin == 0)
                return SaveResult::refusal(QStringLiteral("Akun/Perkiraan Administrasi \r\nbelum disetting"), focusMember);
            // Looks for a record of this type in the year and month of the opening date. Once
            // there is one, no account of the type can be opened in that month.
            if (db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE tahun = ? AND periode = ? AND idsimpanan = ?")
                              .arg(names().Tbl_G13_PemberianJasa),
                          {o.tanggal.year(), o.tanggal.month(), o.type})
                    .toInt()
                > 0)
                return SaveResult::refusal(
                    QStringLiteral("Pendaftaran simpanan tidak bisa di lakukan \r\njika pemberian jasa telah diproses"), focusType);
            if (type.kind == cooperativeid::KindPrincipal || type.kind == cooperativeid::KindCompulsory) {
                // Closed accounts count as well, since ditutup is not part of the condition.
                const bool held = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE idanggota = ? AND idtabungan = ?")
                                                .arg(names().Tbl_G13_saldoakhittabungan),
                                            {o.memberId, o.type})
                                      .toInt()
                                  > 0;
                if (held)
                    return SaveResult::refusal(type.kind == cooperativeid::KindPrincipal
                                                   ? QStringLiteral("Anggota ini \r\nsudah mempunyai Simpanan Pokok")
                                                   : QStringLiteral("Anggota ini \r\nsudah mempunyai Simpanan Wajib"),
                                               focusType);
            }
        }
        if (o.memberId <= 0 || !member.found)
            return SaveResult::refusal(QStringLiteral("Identitas Anggota tidak ditemukan"), focusMember);
        if (o.memberCode.trimmed().isEmpty())
            return SaveResult::refusal(QStringLiteral("No Anggota belum diisi"), focusMember);
        if (o.memberName.trimmed().isEmpty())
            return SaveResult::refusal(QStringLiteral("Nama Anggota belum diisi"), QStringLiteral("Edit2"));
        if (!type.found || o.type == 0)
            return SaveResult::refusal(QStringLiteral("Jenis Simpanan belum diisi"), focusType);
        const Amounts a = amounts(Kind::Opening, o.deposit, o.fee, o.choice);
        if (o.deposit <= Money() || a.total <= Money())
            return SaveResult::refusal(QStringLiteral("Tidak Ada Transaksi"), QStringLiteral("cEdtSetoran"));
        // With Minus a larger fee would credit a negative amount. With Plus the fee comes on top
        // and may exceed the deposit. A fee equal to the deposit passes and credits zero.
        if (o.choice == Fee::Minus && o.fee > o.deposit)
            return SaveResult::refusal(feeAboveAmountText(), QStringLiteral("cEdtAdm"));
        const Roles role = roles(db, o.fee > Money());
        if (booksRoles(o.context) && !role.refusal.ok())
            return role.refusal;

        // The number: the type's counter, held until the commit, past any number an account
        // already holds. Read by the locking read that holds it: a plain read after another
        // opening's commit would still find the counter as this transaction first saw it.
        int counter = db.scalar(QStringLiteral("SELECT COALESCE(counter, 0) FROM %1 WHERE idtabungan = ?%2")
                                    .arg(names().Tbl_G13_tabungan, db.dialect().forUpdate()),
                                {o.type})
                          .toInt();
        const QString prefix = db.settings().receiptPrefix;
        QString number = types::savingsNumber(prefix, type.prefix, counter);
        // With the counter at 12 and the numbers for 12 and 13 already taken, the loop stops at
        // 14, and the update below stores 15 for the next opening. It ends only because a higher
        // counter gives a different number.
        while (accountExists(db, number))
            number = types::savingsNumber(prefix, type.prefix, ++counter);
        db.exec(QStringLiteral("UPDATE %1 SET counter = ? WHERE idtabungan = ?").arg(names().Tbl_G13_tabungan),
                {counter + 1, o.type});

        // Taken on the credited amount, so a fee deducted from the deposit earns no interest.
        const Money interest = dailyInterest(a.net, type.rate);
        // Row 1 of the account, where amount and balance are both the credited amount. The text
        // Perdana in keterangan is more than a label: takeBackRow() recognises an opening by it.
        const qint64 id =
            writeTx(db, TxValues{number, "01", QStringLiteral("Perdana"),
                                 QStringLiteral("Perdana, ") + o.memberName + QLatin1Char('-') + type.name + QStringLiteral(" (")
                                     + number + QLatin1Char(')'),
                                 o.tanggal, o.jam, o.periodEnd, QStringLiteral("setoran"), a.net, a.net, o.fee, interest,
                                 type.rate, o.type, o.memberId, o.operatorId, 1, o.choice});
        // idsimpanan and idtabungan both get the type because both are read: account() and
        // saveMovement() use the first, memberAccounts() joins on the second. The balance figures
        // are left out and filled by recomputeAccount(), which needs this row to exist.
        RowWriter(db, names().Tbl_G13_saldoakhittabungan)
            .set("nomertabungan", number)
            .set("tgldaftar", o.tanggal)
            .set("idtransaksi", id)
            .set("idsimpanan", o.type)
            .set("idtabungan", o.type)
            .set("idanggota", o.memberId)
            .set("ditutup", false)
            .insert();
        recomputeAccount(db, number);
        writeMemo(db, id, o.memo);

        const QString who = o.memberCode + QLatin1Char(',') + o.memberName;
        posting::Posting p;
        p.context = o.context;
        p.cashAccount = o.cashAccount;
        p.direction = Direction::In;
        p.cashAmount = a.cash;
        p.tanggal = o.tanggal;
        p.jam = o.jam;
        p.operatorId = o.operatorId;
        p.cashText = (QStringLiteral("Pendaftaran Simpanan (") + number + QLatin1Char(')') + who).left(CashBookTextWidth);
        // Together the two rows equal the cash-book amount: 98,000 for the savings and 2,000 for
        // the fee make 100,000. They are built whatever the context, but post() uses them only
        // where the context writes cash-flow rows.
        p.adminRows = {
            adminRow(o.tanggal, o.jam, o.operatorId, QStringLiteral("Setoran"),
                     QStringLiteral("Setoran Perdana (") + number + QLatin1Char(')') + who, a.net, false,
                     posting::CategorySavings, role.savings),
            adminRow(o.tanggal, o.jam, o.operatorId, QStringLiteral("Adminitrasi"),
                     QStringLiteral("Adm Setoran Perdana (") + number + QLatin1Char(')') + who, o.fee, false,
                     posting::CategorySavingsFee, role.admin),
        };
        p.journal = journalHeader(ledger::KindCashIn,
                                  QStringLiteral("Perdana ") + type.name + QLatin1Char(',') + o.memberName + QStringLiteral(" (")
                                      + number + QLatin1Char(')'),
                                  number, o.memo, o.tanggal, o.jam, id, 1);
        // Cash coming in is positive, the amounts owed to savings and fee are negative. A deposit
        // of 100,000 with 2,000 deducted gives 100,000 - 98,000 - 2,000 = 0.
        p.journal.lines << ledger::JournalLine{1, o.cashAccount, a.total, QStringLiteral("Kas-Bank Setoran Perdana")}
                        << ledger::JournalLine{2, role.savings, -a.net, type.name + QStringLiteral(" Perdana")};
        // Left out without a fee, as the first two lines then balance by themselves.
        if (o.fee > Money())
            p.journal.lines << ledger::JournalLine{3, role.admin, -o.fee, QStringLiteral("Administrasi ") + type.name};
        r.number = number;
        r.no = 1;
        r.after = a.net;
        r.total = a.total;
        return postAndRecord(db, r, p, id);
    });
}

// Saves a deposit, a withdrawal or a closing, or corrects one. A correction is a take-back
// followed by a fresh save in the same transaction. A refusal further down must undo the take-back
// too, or the old row would be gone with no new one in its place.
Saved saveMovement(core::DbContext db, const Movement &m)
{
    const bool out = m.kind == Kind::Withdrawal;
    return posting::runSaving<Saved>(db, [&](Saved &r) -> SaveResult {
        const QString focusNumber = QStringLiteral("edtSimpanan");
        const QString focusAmount = out ? QStringLiteral("cEdtPengambilan") : QStringLiteral("cEdtSetoran");
        journals::PostingContext context = m.context;
        QString number = m.number;
        qint64 oldJournal = 0;
        if (m.replaces > 0) {
            const TakenBack t = takeBackRow(db, m.replaces, false);
            if (!t.refusal.ok())
                return t.refusal;
            // The number stored on the row wins over the one passed in, so a correction cannot
            // move a movement to another account. The context and journal of the first booking are
            // taken over as well, so the new posting goes where the old one was.
            number = t.number;
            if (t.context)
                context = *t.context;
            oldJournal = t.journal;
        }
        // The account's row, held until the commit.
        db.exec(QStringLiteral("UPDATE %1 SET noterakhir = noterakhir WHERE nomertabungan = ?")
                    .arg(names().Tbl_G13_saldoakhittabungan),
                {number});
        QSqlQuery q = db.exec(QStringLiteral("SELECT saldoakhir, noterakhir, idsimpanan, idanggota, ditutup FROM %1 "
                                             "WHERE nomertabungan = ?%2")
                                  .arg(names().Tbl_G13_saldoakhittabungan, db.dialect().forUpdate()),
                              {number});
        RowReader row(q);
        if (number.trimmed().isEmpty() || !row.next())
            return SaveResult::refusal(noAccountText(), focusNumber);
        const AccountRow held = accountRow(row);
        if (held.closed)
            return SaveResult::refusal(closedAccountText(), focusNumber);
        // After a take-back this is already the balance without the corrected row. Correcting a
        // deposit of 100,000 to 150,000 on a balance of 500,000 starts from 400,000 and ends at
        // 550,000.
        const Money b0 = held.balance;
        const int no = held.newest + 1;

        // The newest row of the account.
        QSqlQuery last = db.exec(QStringLiteral("SELECT tanggal, saldobunga, saldo, posted, no, tglsbl FROM %1 WHERE nomertabungan = ? "
                                                "ORDER BY no DESC, idtransaksi DESC%2")
                                     .arg(names().Tbl_G13_transaksitabungan, db.dialect().forUpdate()),
                                 {number});
        // Only the first row is read, which the descending order makes the newest. Its values are
        // used again below, when its period end is cut off.
        RowReader newest(last);
        const bool hasLast = newest.next();
        if (hasLast && !newest.flag("posted"))
            return SaveResult::refusal(notPostedText(), focusNumber);

        // Closing moves the full balance and ignores the amount passed in. With a balance of zero
        // the next check refuses it, as there is nothing to move.
        const Money amount = m.closing ? b0 : m.amount;
        if (amount <= Money())
            return SaveResult::refusal(QStringLiteral("Tidak Ada Transaksi"), focusAmount);
        // Here both fee choices are held between zero and the amount, unlike at the opening. This
        // keeps the cash of a withdrawal, which is amount minus fee, from going below zero.
        if (m.fee < Money() || m.fee > amount)
            return SaveResult::refusal(feeAboveAmountText(), QStringLiteral("cEdtAdm"));
        // The fee is not added for this test, because amounts() keeps it back from the cash paid
        // out under either choice. Withdrawing exactly the balance is allowed.
        if (out && amount > b0)
            return SaveResult::refusal(aboveBalanceText(), focusAmount);
        const Amounts a = amounts(m.kind, amount, m.fee, m.choice);
        const MemberRow member = memberRow(db, held.member);
        const TypeRow type = typeRow(db, held.type, member.status);
        const Roles role = roles(db, m.fee > Money());
        if (booksRoles(context) && !role.refusal.ok())
            return role.refusal;

        const Money after = b0 + a.change;
        const Money interest = dailyInterest(after, type.rate);
        const QString kindText = out ? QStringLiteral("Ambil") : QStringLiteral("Setoran");
        const QString description =
            (kindText + QLatin1Char(' ') + type.name + QLatin1Char(',') + member.name + QLatin1Char('(') + number + QLatin1Char(')'))
                .left(DescriptionWidth);
        // A withdrawal stores the amount before the fee, a deposit the credited amount, so setoran
        // minus pengambilan equals the change in the balance, as replay() expects.
        // storedMovement() relies on the same convention to get the entered amount back.
        const qint64 id = writeTx(db, TxValues{number, out ? "02" : "01", kindText, description, m.tanggal, m.jam, m.periodEnd,
                                               out ? QStringLiteral("pengambilan") : QStringLiteral("setoran"),
                                               out ? amount : a.net, after, m.fee, interest, type.rate, held.type, held.member,
                                               m.operatorId, no, m.choice});

        // The row before holds until this one; on the same day this row's interest replaces its.
        if (hasLast) {
            // Keeps the previous row's period end on the new row, because the update below
            // overwrites it and takeBackRow() has to restore it.
            RowWriter(db, names().Tbl_G13_transaksitabungan)
                .set("tglsbllama", newest.date("tglsbl"))
                .update(QStringLiteral("idtransaksi"), id);
            RowWriter previous(db, names().Tbl_G13_transaksitabungan);
            previous.set("tglsbl", m.tanggal);
            // Otherwise the day would count twice: with 20 on the earlier row and 30 on this one,
            // replay() would add 50 for a single day.
            if (newest.date("tanggal") == m.tanggal)
                previous.set("saldobunga", Money());
            previous.update({QStringLiteral("nomertabungan"), QStringLiteral("no")}, {number, newest.value("no")});
        }
        // Placed after the update of the previous row, whose daily interest goes into the sum.
        recomputeAccount(db, number);
        if (m.closing)
            RowWriter(db, names().Tbl_G13_saldoakhittabungan).set("ditutup", true).update(QStringLiteral("nomertabungan"), number);
        writeMemo(db, id, m.memo);

        const QString who = member.code + QLatin1Char(',') + member.name;
        const QString account_ = QLatin1Char('(') + number + QLatin1Char(')');
        posting::Posting p;
        p.context = context;
        p.cashAccount = m.cashAccount;
        p.direction = out ? Direction::Out : Direction::In;
        p.cashAmount = a.cash;
        p.tanggal = m.tanggal;
        p.jam = m.jam;
        p.operatorId = m.operatorId;
        const QString journalText = kindText + QLatin1Char(' ') + type.name + QLatin1Char(',') + member.name
                                    + QLatin1Char(' ') + account_;
        if (out) {
            p.cashText = (QStringLiteral("Pengambilan Simpanan ") + account_ + who).left(CashBookTextWidth);
            // The savings row carries the full amount as money out, and the fee row comes back in:
            // 100,000 out and 2,000 in match the 98,000 of the cash-book row.
            p.adminRows = {
                adminRow(m.tanggal, m.jam, m.operatorId, QStringLiteral("Ambil"), QStringLiteral("Ambil Simpanan ") + account_ + who,
                         amount, true, posting::CategorySavings, role.savings),
                adminRow(m.tanggal, m.jam, m.operatorId, QStringLiteral("Adminitrasi"),
                         QStringLiteral("Adm Ambil Simpanan ") + account_ + who, m.fee, false, posting::CategorySavingsFee,
                         role.admin),
            };
            p.journal = journalHeader(ledger::KindCashOut, journalText, number, m.memo, m.tanggal, m.jam, id, no);
            // The savings account is charged with the full amount: 100,000 on savings, -98,000 on
            // cash and, from the fee line below, -2,000 add up to zero.
            p.journal.lines << ledger::JournalLine{1, role.savings, amount, QStringLiteral("Ambil Simpanan")}
                            << ledger::JournalLine{2, m.cashAccount, -a.cash, QStringLiteral("Kas-Bank Ambil Simpanan")};
        } else {
            p.cashText = QStringLiteral("Setoran Simpanan");
            p.adminRows = {
                adminRow(m.tanggal, m.jam, m.operatorId, QStringLiteral("Setoran"),
                         QStringLiteral("Simpanan ") + account_ + QLatin1Char(' ') + who, a.net, false, posting::CategorySavings,
                         role.savings),
                adminRow(m.tanggal, m.jam, m.operatorId, QStringLiteral("Adminitrasi"),
                         QStringLiteral("Adm Simpanan ") + account_ + QLatin1Char(' ') + who, m.fee, false,
                         posting::CategorySavingsFee, role.admin),
            };
            p.journal = journalHeader(ledger::KindCashIn, journalText, number, m.memo, m.tanggal, m.jam, id, no);
            // With a fee of 2,000 on top of 100,000, the 102,000 in cash stands against 100,000
            // for savings here and 2,000 on the fee line below.
            p.journal.lines << ledger::JournalLine{1, m.cashAccount, a.cash, QStringLiteral("Setoran Kas")}
                            << ledger::JournalLine{2, role.savings, -a.net, QStringLiteral("Setoran Simpanan")};
        }
        if (m.fee > Money())
            p.journal.lines << ledger::JournalLine{3, role.admin, -m.fee, QStringLiteral("Administrasi Simpanan")};
        // Above zero this makes post() replace that journal under its number; at zero a new
        // journal is written. It matters only where the context writes journals.
        p.replacesJournal = oldJournal;
        r.number = number;
        r.no = no;
        r.before = b0;
        r.after = after;
        r.total = a.total;
        return postAndRecord(db, r, p, id);
    });
}

// Lists closed accounts as well. The outer join keeps an account in the list even when its type
// row no longer exists.
QList<MemberAccount> memberAccounts(const core::DbContext &db, qint64 memberId)
{
    QList<MemberAccount> list;
    QSqlQuery q = db.exec(QStringLiteral("SELECT s.nomertabungan, n.namatabungan, s.tgldaftar, s.tglsbl, s.saldoakhir FROM %1 s "
                                         "LEFT OUTER JOIN %2 n ON s.idtabungan = n.idtabungan WHERE s.idanggota = ? "
                                         "ORDER BY s.nomertabungan")
                              .arg(names().Tbl_G13_saldoakhittabungan, names().Tbl_G13_tabungan),
                          {memberId});
    RowReader row(q);
    while (row.next())
        list << MemberAccount{row.text("nomertabungan"), row.text("namatabungan"), row.date("tgldaftar"), row.date("tglsbl"),
                              row.money("saldoakhir")};
    return list;
}

// Reads without locks, for display, so the figures may be outdated by the time a save runs;
// saveMovement() reads and checks them again. For a blank or unknown number the view comes back
// early with little more than the trimmed number.
AccountView account(const core::DbContext &db, const QString &number)
{
    AccountView v;
    v.number = number.trimmed();
    if (v.number.isEmpty())
        return v;
    QSqlQuery q = db.exec(QStringLiteral("SELECT s.saldoakhir, s.idanggota, s.noterakhir, s.idsimpanan, s.ditutup, n.namatabungan, "
                                         "n.bunga FROM %1 s LEFT OUTER JOIN %2 n ON s.idsimpanan = n.idtabungan "
                                         "WHERE s.nomertabungan = ?")
                              .arg(names().Tbl_G13_saldoakhittabungan, names().Tbl_G13_tabungan),
                          {v.number});
    RowReader stored(q);
    if (!stored.next())
        return v;
    v.found = true;
    const AccountRow held = accountRow(stored);
    v.balance = held.balance;
    v.memberId = held.member;
    v.type = held.type;
    v.closed = held.closed;
    v.typeName = stored.text("namatabungan");
    v.rate = stored.real("bunga");
    const MemberRow member = memberRow(db, v.memberId);
    v.memberCode = member.code;
    v.memberName = member.name;
    v.address = member.address;
    v.job = member.job;
    v.memberStatus = member.status;
    // With the newest row at 25 this reads rows 16 to 25; with 4 rows the bound is negative and
    // all of them are read. The ascending order puts the newest row last, which the posted check
    // below depends on.
    QSqlQuery t = db.exec(QStringLiteral("SELECT idtransaksi, tanggal, sandi, setoran, pengambilan, saldo, saldobunga, posted, no "
                                         "FROM %1 WHERE nomertabungan = ? AND no > ? ORDER BY no, idtransaksi")
                              .arg(names().Tbl_G13_transaksitabungan),
                          {v.number, held.newest - 10});
    RowReader tx(t);
    while (tx.next()) {
        TxRow row;
        row.id = tx.int64("idtransaksi");
        row.tanggal = tx.date("tanggal");
        row.sandi = tx.text("sandi");
        row.setoran = tx.money("setoran");
        row.pengambilan = tx.money("pengambilan");
        row.saldo = tx.money("saldo");
        row.saldobunga = tx.money("saldobunga");
        row.posted = tx.flag("posted");
        row.no = tx.integer("no");
        v.lastTen << row;
    }
    // An account without rows counts as posted. saveMovement() makes the same allowance and tests
    // the flag only when there is a newest row.
    v.lastPosted = v.lastTen.isEmpty() || v.lastTen.constLast().posted;
    v.accounts = memberAccounts(db, v.memberId);
    // The total covers all of the member's accounts, including closed ones and the one being
    // shown.
    for (const MemberAccount &a : v.accounts)
        v.memberTotal += a.saldo;
    return v;
}

} // namespace coop::savings

namespace coop::savings {

// The caller selects the group of accounts by the value stored in kasbank. The list is ordered by
// account code, which is not part of the result.
QList<CashChoice> cashAccounts(const core::DbContext &db, const QString &kasbank)
{
    QList<CashChoice> list;
    QSqlQuery q = db.exec(QStringLiteral("SELECT idakungl, namaakun FROM %1 WHERE kasbank = ? ORDER BY kodeakun").arg(names().Tbl_glakun),
                          {kasbank});
    RowReader row(q);
    while (row.next())
        list << CashChoice{row.integer("idakungl"), row.text("namaakun")};
    return list;
}

// Status 1, the one typeRow() treats as non-member, is limited to types with jenissimp 2; any
// other status gets the types below 3. CashChoice serves here as a plain pair of key and name.
QList<CashChoice> openableTypes(const core::DbContext &db, int status)
{
    QList<CashChoice> list;
    QSqlQuery q = db.exec(QStringLiteral("SELECT idtabungan, namatabungan FROM %1 WHERE %2 ORDER BY idtabungan")
                              .arg(names().Tbl_G13_tabungan, status == 1 ? QStringLiteral("jenissimp = 2")
                                                                         : QStringLiteral("jenissimp < 3")));
    RowReader row(q);
    while (row.next())
        list << CashChoice{row.integer("idtabungan"), row.text("namatabungan")};
    return list;
}

// The code is compared as passed in, without trimming it here. An unknown code gives a
// default-constructed MemberInfo and no error, so the caller has to tell the two apart.
MemberInfo memberByCode(const core::DbContext &db, const QString &code)
{
    MemberInfo m;
    QSqlQuery q = db.exec(QStringLiteral("SELECT idanggota, sandi, nama, alamat1, usaha, status, sim, ktp, nopegawai FROM %1 "
                                         "WHERE sandi = ?")
                              .arg(names().Tbl_G12_anggota),
                          {code});
    RowReader row(q);
    if (row.next())
        m = MemberInfo{row.int64("idanggota"), row.text("sandi"), row.text("nama"), row.text("alamat1"), row.text("usaha"),
                       row.integer("status"), row.text("sim"), row.text("ktp"), row.text("nopegawai")};
    return m;
}

} // namespace coop::savings
