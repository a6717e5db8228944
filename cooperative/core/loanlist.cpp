/*
 * Serves the loan list with its description, footer sums, row menu and texts, and carries out
 * unposting and deletion. kind() describes the list, and the handlers in it lead back to unpost()
 * and remove() here. Those two judge the loan as loans::heldLoan reads it inside the save, not as
 * the screen shows it. storedLoan() gathers a loan with its member and collateral, and loanNote()
 * builds on it to lay out the loan slip with its schedule. The payment history consists of a
 * statement, its column titles and the range of years offered.
 */
#include "cooperative/core/loanlist.h"
#include "shell/core/rights.h"

#include "cooperative/core/loans.h"
#include "cooperative/core/posting.h"

#include "schema/tablenames.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/rowreader.h"
#include "shell/core/savepath.h"

#include <QSqlQuery>

#include <algorithm>

namespace coop::loanlist {

namespace {

using lists::Column;
using lists::Command;
using lists::Format;
using lists::RowNeeds;

const schema::TableNames &names() { return schema::tableNames(); }

// Memo rows of loans among the cooperative's memos.
constexpr int MemoOfLoans = 2;

// footers() sums plafon and yangsudah_diangsur by name out of the rows statement made from this
// description, so renaming either column here means changing it there too.
lists::ListKind listKind()
{
    const schema::TableNames &n = names();
    lists::ListKind k;
    k.formClass = QStringLiteral("TfrmDaftarPinjaman");
    k.objectName = QStringLiteral("frmDaftarPinjaman");
    k.caption = QStringLiteral("Daftar Angsuran");
    k.title = QStringLiteral("Daftar Angsuran");
    k.activeListCode = 18;
    k.firstPage = QStringLiteral("Riayat Transaksi ");
    k.furtherPages = QStringList{QStringLiteral("Riwayat Angsuran")};
    k.headerTable = n.Tbl_G12_transaksipeminjman;
    // The loan and payment tables call the loan's id idpeminjaman, while the collateral and
    // schedule tables call it idpinjaman.
    k.headerKey = QStringLiteral("idpeminjaman");
    k.dateColumn = QStringLiteral("tglkredit");
    k.numberColumn = QStringLiteral("nomerkartu");
    k.totalColumn = QStringLiteral("plafon");
    k.countColumn = QStringLiteral("1");
    k.postedColumn = QStringLiteral("posted");
    k.defaultOrder = QStringLiteral(" ORDER BY tglkredit, idpeminjaman");
    k.partyTable = n.Tbl_G12_anggota;
    k.partyKey = QStringLiteral("idanggota");
    k.partyColumns = {QStringLiteral("sandi"), QStringLiteral("nama"), QStringLiteral("alamat1"), QStringLiteral("usaha"),
                      QStringLiteral("sim"), QStringLiteral("status")};
    k.lineTable = n.Tbl_G12_angsuran;
    k.lineKey = QStringLiteral("idpeminjaman");
    k.columns = {{QStringLiteral("pinjamanke"), QStringLiteral("No"), Format::Quantity, 35},
                 {QStringLiteral("nomerkartu"), QStringLiteral("No Transaksi"), Format::Text, 110},
                 {QStringLiteral("nama"), QStringLiteral("Nama"), Format::Text, 160},
                 {QStringLiteral("jam"), QStringLiteral("Periode Waktu|Pukul"), Format::Time, 60},
                 {QStringLiteral("tglkredit"), QStringLiteral("Periode Waktu|Tgl Kredit"), Format::Date, 85},
                 {QStringLiteral("tgljatuhtempo"), QStringLiteral("Periode Waktu|Tgl Tempo"), Format::Date, 85},
                 {QStringLiteral("plafon"), QStringLiteral("Jumlah| Plafon"), Format::Money, 110},
                 {QStringLiteral("yangsudah_diangsur"), QStringLiteral("Jumlah|Sudah Angsur"), Format::Money, 110},
                 {QStringLiteral("sisaangsuran"), QStringLiteral("Jumlah|Sisa Angsuran"), Format::Money, 110},
                 {QStringLiteral("posted"), QStringLiteral("Posted"), Format::Flag, 45},
                 {QStringLiteral("baru"), QStringLiteral("Baru"), Format::Flag, 45}};
    k.lineColumns = {{QStringLiteral("tglbayar"), QStringLiteral("Tgl Angsur"), Format::Date, 85},
                     {QStringLiteral("tglharusbayar"), QStringLiteral("Tgl Tempo"), Format::Date, 85},
                     {QStringLiteral("angsuranpokok"), QStringLiteral("Angsuran Pokok"), Format::Money, 100},
                     {QStringLiteral("angsuranbunga"), QStringLiteral("Angsuran Bunga"), Format::Money, 100},
                     {QStringLiteral("totalangsuran"), QStringLiteral("Total Angsuran"), Format::Money, 100},
                     {QStringLiteral("sisapokok"), QStringLiteral("Sisa Pokok"), Format::Money, 100},
                     {QStringLiteral("denda"), QStringLiteral("Denda"), Format::Money, 80}};
    k.footerField = QStringLiteral("plafon");
    k.summaryDayTitle = QStringLiteral("Tgl Kredit");
    k.summaryMonthTitle = QStringLiteral("Bulan");
    k.search = {{QStringLiteral("No Pinjaman"), QStringLiteral("b.nomerkartu")}, {QStringLiteral("Nama"), QStringLiteral("p.nama")}};
    // The enabling of the loan's commands depends on `baru` as well: see menu().
    k.commands = {{Command::Edit, RowNeeds::Unposted}, {Command::Delete, RowNeeds::Unposted}, {Command::Unpost, RowNeeds::Posted}};
    // A handler receives the inventory module and the session, so it makes its own context with
    // that session before calling on. Inside the lambdas unpost and remove are the functions of
    // this namespace, not the members being assigned.
    k.handlers.unpost = [](TDMInventory &dm, const Session &s, qint64 id) {
        return unpost(core::DbContext(dm).withSession(s), id);
    };
    k.handlers.remove = [](TDMInventory &dm, const Session &s, qint64 id) {
        return remove(core::DbContext(dm).withSession(s), id);
    };
    // Passing the text %1 as the argument puts the placeholder back in its own place, so the
    // result is still a template that can be filled for the row at hand.
    k.texts.deleteQuestion = deleteQuestion(QStringLiteral("%1"));
    k.texts.unpostQuestion = unpostQuestion(QStringLiteral("%1"));
    k.texts.deleted = DeletedText;
    k.texts.deleteFailed = DeleteFailedText;
    k.texts.unpostFailed = UnpostFailedText;
    return k;
}

} // namespace

// The local static is built on the first call and shared from then on. The table names are
// therefore those known at that moment, and the reference stays valid until the program ends.
const lists::ListKind &kind()
{
    static const lists::ListKind k = listKind();
    return k;
}

// Wraps the list's own rows statement as a subquery, so that the footers and the grid follow the
// same filter. Only two sums are read and the third footer is their difference: 5,000,000 lent and
// 1,500,000 paid leave 3,500,000.
Footers footers(const QSqlDatabase &db, const lists::Filter &f)
{
    const BoundStatement rows = lists::rows(kind(), f, QString());
    // The subquery keeps its placeholders, so its values and the filter's dates have to go along
    // with the wrapped text.
    QSqlQuery q = liststatement::run(
        db, QStringLiteral("SELECT SUM(x.plafon) AS plafon, SUM(x.yangsudah_diangsur) AS yangsudah_diangsur FROM (%1) x").arg(rows.sql),
        rows.values, lists::dates(f));
    Footers out;
    RowReader sums(q);
    // A SUM without GROUP BY returns one row even when no loan matches; both sums are then NULL.
    if (sums.next()) {
        out.lent = sums.money("plafon");
        out.paid = sums.money("yangsudah_diangsur");
    }
    return out;
}

Menu menu(bool hasRow, bool posted, const QVariant &baru)
{
    Menu m;
    // Set before the early return, because visibility hangs on the flag alone. An invalid or null
    // variant converts to false, so the command is then shown, though disabled when there is no
    // row.
    m.unpostVisible = !baru.toBool();
    if (!hasRow)
        return m;
    // The states exclude each other: a posted loan allows unposting only, an unposted one editing
    // and deleting only. A posted loan must therefore be unposted before it can be corrected or
    // deleted, the same rule that listKind() states with RowNeeds.
    m.edit = !posted;
    m.remove = !posted;
    m.unpost = posted;
    m.print = true;
    return m;
}

// The checks rest on the row lock that heldLoan takes. Without it another workstation could change
// the flag or take a payment between the check and the update.
SaveResult unpost(core::DbContext db, qint64 id)
{
    return runSave(db, rights::command::UnpostLoan, [&]() -> SaveResult {
        const loans::HeldLoan s = loans::heldLoan(db, id);
        if (!s.found)
            return SaveResult::refusal(GoneText);
        if (!s.posted)
            return SaveResult::refusal(UnpostedText);
        if (loans::hasPayments(db, id))
            return SaveResult::refusal(paidNotice().join(QStringLiteral("\r\n")));
        // The cash book, the journal and the schedule stay as booked. The correction or deletion
        // that may follow deals with them.
        db.exec(QStringLiteral("UPDATE %1 SET posted = ? WHERE idpeminjaman = ?").arg(names().Tbl_G12_transaksipeminjman),
                {false, id});
        return SaveResult::saved(id);
    });
}

// Makes the same checks as unpost() with the posted test turned round: here a posted loan is
// refused. After them the journal goes first, then the booking and the loan's own rows.
SaveResult remove(core::DbContext db, qint64 id)
{
    return runSave(db, rights::command::DeleteLoan, [&]() -> SaveResult {
        const loans::HeldLoan s = loans::heldLoan(db, id);
        if (!s.found)
            return SaveResult::refusal(GoneText);
        if (s.posted)
            return SaveResult::refusal(PostedAgainText);
        if (loans::hasPayments(db, id))
            return SaveResult::refusal(paidNotice().join(QStringLiteral("\r\n")));
        // The journal is removed by the condition itself, so the call must stay in it or run
        // before it. A loan without a journal number skips the call, and any result other than
        // Posted lets the deletion go on.
        if (s.booked.journal > 0 && ledger::removeJournal(db, s.booked.journal) == ledger::Removal::Posted)
            return SaveResult::refusal(JournalPostedText);
        // An empty text means the loan has been taken back, any other text is the refusal to show.
        // The journal is handled above because a correction shares this call but passes its
        // journal number on to the new posting.
        const QString refused = loans::takeBackLoan(db, id, s);
        if (!refused.isEmpty())
            return SaveResult::refusal(refused);
        return SaveResult::saved(id);
    });
}

QString deleteQuestion(const QString &number)
{
    return QStringLiteral("Anda yakin ingin menghapus data %1\r\npada pinjaman ??\r\nTekan Ya Untuk Melanjutkan").arg(number);
}

QString unpostQuestion(const QString &memberName)
{
    return QStringLiteral("Anda yakin ingin unposting data %1\r\npada Pinjaman' ??\r\nTekan Ya Untuk Melanjutkan").arg(memberName);
}

// Returned as separate lines; unpost() and remove() join them with a line break, so both refuse a
// paid loan in the same words.
QStringList paidNotice()
{
    return {QStringLiteral("UnPosting tidak dizinkan"), QStringLiteral("untuk Pinjaman yang sudah pernah"),
            QStringLiteral("di Angsur")};
}

// Reads the loan with its member first and the collateral second, without asking for a lock. It
// therefore serves for showing a loan and filling an entry, while saves go through
// loans::heldLoan. An unknown id leaves found false and the other fields at their defaults.
StoredLoan storedLoan(const core::DbContext &db, qint64 id)
{
    const schema::TableNames &n = names();
    StoredLoan l;
    // The outer join keeps a loan whose member row is missing, with the member's columns NULL. An
    // inner join would report that loan as not found.
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.idanggota, p.sandi, p.nama, p.alamat1, p.usaha, p.sim, p.status, b.nomerkartu, "
                                         "b.pinjamanke, b.tglkredit, b.idjnsperiode, b.plafon, b.jnsbunga, b.bunga, b.adminis, "
                                         "b.jvlama, b.provisi, b.resikopct, b.jangkawaktu FROM %1 b "
                                         "LEFT OUTER JOIN %2 p ON b.idanggota = p.idanggota WHERE b.idpeminjaman = ?")
                              .arg(n.Tbl_G12_transaksipeminjman, n.Tbl_G12_anggota),
                          {id});
    RowReader loan(q);
    if (!loan.next())
        return l;
    l.found = true;
    l.id = id;
    l.memberId = loan.int64("idanggota");
    l.memberCode = loan.text("sandi");
    l.memberName = loan.text("nama");
    l.address = loan.text("alamat1");
    l.work = loan.text("usaha");
    l.licence = loan.text("sim");
    l.memberStatus = loan.integer("status");
    l.number = loan.text("nomerkartu");
    l.loanCount = loan.integer("pinjamanke");
    l.tanggal = loan.date("tglkredit");
    l.type = loan.integer("idjnsperiode");
    l.amount = loan.money("plafon");
    l.method = loan.integer("jnsbunga");
    l.ratePercent = loan.real("bunga");
    l.admin = loan.money("adminis");
    l.journal = loan.int64("jvlama");
    l.commissionPercent = loan.real("provisi");
    l.riskPercent = loan.real("resikopct");
    l.count = loan.integer("jangkawaktu");
    // In this table the columns ending in 2 belong to the vehicle and nilaijaminan3 to the other
    // pledge, the layout in which loans::saveLoan writes them.
    QSqlQuery c = db.exec(QStringLiteral("SELECT * FROM %1 WHERE idpinjaman = ?").arg(n.Tbl_G12_jaminan), {id});
    RowReader pledge(c);
    // Without a collateral row the pledge fields keep their defaults and the loan still counts as
    // found.
    if (pledge.next()) {
        l.certificate = pledge.text("nosertifikatbangunan");
        l.certifiedOn = pledge.date("tglpengesahan");
        l.area = pledge.real("luas");
        l.landOwner = pledge.text("atasnama");
        l.landAddress = pledge.text("alamatlokasi");
        l.landValue = pledge.money("nilaijaminan");
        l.bpkb = pledge.text("nobpkb");
        l.plate = pledge.text("nopolisi");
        l.engine = pledge.text("nomesin");
        l.chassis = pledge.text("norangka");
        l.make = pledge.text("merk");
        l.vehicleYear = pledge.integer("tahun");
        l.colour = pledge.text("warna");
        l.vehicleOwner = pledge.text("atasnama2");
        l.vehicleAddress = pledge.text("alamat2");
        l.vehicleValue = pledge.money("nilaijaminan2");
        l.other = pledge.text("keterangan");
        l.otherValue = pledge.money("nilaijaminan3");
    }
    return l;
}

// found turns true only after both reads of the loan have succeeded. The plan may already be
// filled when the second read finds nothing, so callers have to test found before they use either
// part.
Note loanNote(const core::DbContext &db, qint64 id)
{
    Note n;
    const StoredLoan l = storedLoan(db, id);
    if (!l.found)
        return n;
    // The kind and the days per installment are not part of StoredLoan, so they are read from the
    // loan's type.
    const loans::LoanType type = loans::loanType(db, l.type);
    schedule::Input in;
    in.amount = l.amount;
    in.count = l.count;
    in.ratePercent = l.ratePercent;
    // saveLoan stores the method as the enum's number in jnsbunga and this cast turns it back, so
    // the enum's values must not be renumbered.
    in.method = schedule::Method(l.method);
    in.kind = type.kind;
    in.daysPerInstallment = type.days;
    in.start = l.tanggal;
    n.plan = schedule::build(in);
    // storedLoan does not read these three amounts. Working them out again from the percentages
    // could give a slip that differs from what was booked.
    QSqlQuery q = db.exec(QStringLiteral("SELECT totalyangditerima, provisirp, danaresiko FROM %1 WHERE idpeminjaman = ?")
                              .arg(names().Tbl_G12_transaksipeminjman),
                          {id});
    RowReader stored(q);
    if (!stored.next())
        return n;
    n.found = true;
    loans::LoanSlip &s = n.slip;
    s.memberCode = l.memberCode;
    s.memberName = l.memberName;
    s.address = l.address;
    s.job = l.work;
    s.amount = l.amount;
    s.ratePercent = l.ratePercent;
    s.methodText = schedule::methodName(in.method);
    s.tanggal = l.tanggal;
    // Counted from the rebuilt rows, so the number on the slip agrees with the schedule printed
    // for it.
    s.count = int(n.plan.rows.size());
    s.totalInterest = n.plan.totalInterest;
    s.paidOut = stored.money("totalyangditerima");
    s.commission = stored.money("provisirp");
    s.risk = stored.money("danaresiko");
    s.number = l.number;
    s.certificate = l.certificate;
    s.landOwner = l.landOwner;
    s.landValue = l.landValue;
    s.bpkb = l.bpkb;
    s.vehicleOwner = l.vehicleOwner;
    s.vehicleValue = l.vehicleValue;
    s.other = l.other;
    s.otherValue = l.otherValue;
    // The words spell the full loan amount, not the smaller sum paid out.
    s.words = Terbilang(l.amount) + QStringLiteral(" Rupiah");
    return n;
}

// Both parts of the key are needed, since idtrans alone could also hit a memo of another kind with
// the same id. The number must match the constant in loans.cpp, where the memo is written and
// deleted.
QString memoOf(const core::DbContext &db, qint64 id)
{
    return db.scalar(QStringLiteral("SELECT ketmemo FROM %1 WHERE idtrans = ? AND daritrans = ?").arg(names().Tbl_G12_transmemo),
                     {id, MemoOfLoans})
        .toString();
}

QString operatorOf(const core::DbContext &db, qint64 operatorId)
{
    return db.scalar(QStringLiteral("SELECT username FROM %1 WHERE idoperator = ?").arg(names().Tbl_G1_op), {operatorId}).toString();
}

// One call of arg() fills the table name and turns the other two marks into named placeholders.
// The value list is empty because the dates are bound by name when the statement is run. Both end
// dates are included, and a row without a payment date fails the comparison and drops out.
BoundStatement historyStatement()
{
    return {QStringLiteral("SELECT j.* FROM %1 j WHERE j.tglbayar >= :%2 AND j.tglbayar <= :%3")
                .arg(names().Tbl_G12_angsuran, QString::fromLatin1(liststatement::FromDate),
                     QString::fromLatin1(liststatement::ToDate)),
            {}};
}

// The field names must be columns of the payment table: historyStatement() selects all of its
// columns and leaves the choice of what is shown to this list.
QList<QPair<QString, QString>> historyColumns()
{
    const char *const columns[][2] = {
        {"tglbayar", "Tgl Bayar"},         {"angsuranpokok", "Angsuran Pokok"}, {"angsuranbunga", "Angsuran Bunga"},
        {"sangsi", "Sangsi"},              {"sisapokok", "Sisa Pokok"},         {"angsuranke", "Angsuran ke"},
        {"keterangan", "Keterangan"},      {"posted", "Posted"},                {"tglharusbayar", "Tgl Harus Bayar"},
        {"tunggakanpokok", "Tunggakan Pokok"}, {"denda", "Denda"},              {"totalangsuran", "Total Angsuran"},
        {"bonus", "Bonus"},                {"jam", "Pukul"},                    {"periode", "Periode"},
        {"tahun", "Tahun"},                {"postedjurnal", "Posted Jurnal"},   {"bulat", "Bulat"}};
    QList<QPair<QString, QString>> out;
    for (const auto &c : columns)
        out << qMakePair(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]));
    return out;
}

// The years come in ascending order without gaps. Payments from 2019 to 2021 with 2024 as the
// current year give 2019 to 2024, a payment dated 2025 would move the end to 2025, and no payments
// at all give just 2024.
QList<int> paymentYears(const core::DbContext &db, int currentYear)
{
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT MIN(tglbayar) AS pertama_, MAX(tglbayar) AS terakhir_ FROM %1 WHERE tglbayar IS NOT NULL")
            .arg(names().Tbl_G12_angsuran));
    int first = currentYear, last = currentYear;
    // The current year stays offered for the payments still to come.
    RowReader paid(q);
    // MIN over no rows still returns one row, holding NULL, so next() alone would let an empty
    // date through. Where the minimum exists the maximum does too.
    if (paid.next() && !paid.isNull("pertama_")) {
        first = std::min(first, paid.date("pertama_").year());
        last = std::max(last, paid.date("terakhir_").year());
    }
    QList<int> years;
    for (int y = first; y <= last; ++y)
        years << y;
    return years;
}

} // namespace coop::loanlist
