#include "cooperative/core/loanlist.h"

#include "cooperative/core/loans.h"
#include "cooperative/core/posting.h"

#include "schema/tablenames.h"
#include "shell/core/dminventory.h"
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
    k.handlers.unpost = [](TDMInventory &dm, const Session &s, qint64 id) {
        return unpost(core::DbContext(dm).withSession(s), id);
    };
    k.handlers.remove = [](TDMInventory &dm, const Session &s, qint64 id) {
        return remove(core::DbContext(dm).withSession(s), id);
    };
    k.texts.deleteQuestion = deleteQuestion(QStringLiteral("%1"));
    k.texts.unpostQuestion = unpostQuestion(QStringLiteral("%1"));
    k.texts.deleted = DeletedText;
    k.texts.deleteFailed = DeleteFailedText;
    k.texts.unpostFailed = UnpostFailedText;
    return k;
}

struct Stored {
    bool found = false;
    bool posted = false;
    posting::Booked booked;
};

// Holds the loan's row until the commit, then reads it: a second workstation acting on the
// same loan waits here and then finds what the first one left.
Stored lockedLoan(const core::DbContext &db, qint64 id)
{
    const QString table = names().Tbl_G12_transaksipeminjman;
    db.exec(QStringLiteral("UPDATE %1 SET posted = posted WHERE idpeminjaman = ?").arg(table), {id});
    QSqlQuery q = db.exec(QStringLiteral("SELECT posted, idkas, jvlama, postingmode, balancemode, glsuffix FROM %1 "
                                         "WHERE idpeminjaman = ?")
                              .arg(table),
                          {id});
    Stored s;
    if (!q.next())
        return s;
    s.found = true;
    s.posted = q.value(0).toBool();
    s.booked.cashRow = q.value(1).toLongLong();
    s.booked.journal = q.value(2).toLongLong();
    s.booked.context = journals::fromFields(q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
    return s;
}

} // namespace

const lists::ListKind &kind()
{
    static const lists::ListKind k = listKind();
    return k;
}

Footers footers(const QSqlDatabase &db, const lists::Filter &f)
{
    const BoundStatement rows = lists::rows(kind(), f, QString());
    QSqlQuery q = liststatement::run(db,
                                     QStringLiteral("SELECT SUM(x.plafon), SUM(x.yangsudah_diangsur) FROM (%1) x").arg(rows.sql),
                                     rows.values, lists::dates(f));
    Footers out;
    if (q.next()) {
        out.lent = Money::fromVariant(q.value(0));
        out.paid = Money::fromVariant(q.value(1));
    }
    return out;
}

Menu menu(bool hasRow, bool posted, const QVariant &baru)
{
    Menu m;
    m.unpostVisible = !baru.toBool();
    if (!hasRow)
        return m;
    m.edit = !posted;
    m.remove = !posted;
    m.unpost = posted;
    m.print = true;
    return m;
}

SaveResult unpost(core::DbContext db, qint64 id)
{
    return runSave(db, [&]() -> SaveResult {
        const Stored s = lockedLoan(db, id);
        if (!s.found)
            return SaveResult::refusal(GoneText);
        if (!s.posted)
            return SaveResult::refusal(UnpostedText);
        if (loans::hasPayments(db, id))
            return SaveResult::refusal(paidNotice().join(QStringLiteral("\r\n")));
        db.exec(QStringLiteral("UPDATE %1 SET posted = ? WHERE idpeminjaman = ?").arg(names().Tbl_G12_transaksipeminjman),
                {false, id});
        return SaveResult::saved(id);
    });
}

SaveResult remove(core::DbContext db, qint64 id)
{
    return runSave(db, [&]() -> SaveResult {
        const schema::TableNames &n = names();
        const Stored s = lockedLoan(db, id);
        if (!s.found)
            return SaveResult::refusal(GoneText);
        if (s.posted)
            return SaveResult::refusal(PostedAgainText);
        if (loans::hasPayments(db, id))
            return SaveResult::refusal(paidNotice().join(QStringLiteral("\r\n")));
        if (s.booked.journal > 0) {
            QSqlQuery j = db.exec(QStringLiteral("SELECT posted FROM %1 WHERE idjv = ?").arg(n.Tbl_jv), {s.booked.journal});
            if (j.next() && j.value(0).toBool())
                return SaveResult::refusal(JournalPostedText);
        }
        const QString number =
            db.scalar(QStringLiteral("SELECT nomerkartu FROM %1 WHERE idpeminjaman = ?").arg(n.Tbl_G12_transaksipeminjman), {id})
                .toString();
        db.exec(QStringLiteral("DELETE FROM %1 WHERE idpeminjaman = ?").arg(n.Tbl_G12_transaksipeminjman), {id});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE idpinjaman = ?").arg(n.Tbl_G12_jaminan), {id});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE idtrans = ? AND daritrans = ?").arg(n.Tbl_G12_transmemo), {id, MemoOfLoans});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE idpinjaman = ? OR nopinjaman = ?").arg(n.Tbl_G12_jadwalangsuran), {id, number});
        posting::takeBack(db, s.booked);
        if (s.booked.journal > 0) {
            db.exec(QStringLiteral("DELETE FROM %1 WHERE idjv = ?").arg(n.Tbl_jvdet), {s.booked.journal});
            db.exec(QStringLiteral("DELETE FROM %1 WHERE idjv = ?").arg(n.Tbl_jv), {s.booked.journal});
        }
        // The credit sale an installment sale converted is an open credit sale again.
        db.exec(QStringLiteral("UPDATE %1 SET idjadwal_angsuran = ?, lunas = ? WHERE idjadwal_angsuran = ? AND lunas = ?")
                    .arg(n.Tbl_G8_jual_1),
                {0, false, id, true});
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

QStringList paidNotice()
{
    return {QStringLiteral("UnPosting tidak dizinkan"), QStringLiteral("untuk Pinjaman yang sudah pernah"),
            QStringLiteral("di Angsur")};
}

StoredLoan storedLoan(const core::DbContext &db, qint64 id)
{
    const schema::TableNames &n = names();
    StoredLoan l;
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.idanggota, p.sandi, p.nama, p.alamat1, p.usaha, p.sim, p.status, b.nomerkartu, "
                                         "b.pinjamanke, b.tglkredit, b.idjnsperiode, b.plafon, b.jnsbunga, b.bunga, b.adminis, "
                                         "b.jvlama, b.provisi, b.resikopct, b.jangkawaktu FROM %1 b "
                                         "LEFT OUTER JOIN %2 p ON b.idanggota = p.idanggota WHERE b.idpeminjaman = ?")
                              .arg(n.Tbl_G12_transaksipeminjman, n.Tbl_G12_anggota),
                          {id});
    if (!q.next())
        return l;
    l.found = true;
    l.id = id;
    l.memberId = q.value(0).toLongLong();
    l.memberCode = q.value(1).toString();
    l.memberName = q.value(2).toString();
    l.address = q.value(3).toString();
    l.work = q.value(4).toString();
    l.licence = q.value(5).toString();
    l.memberStatus = q.value(6).toInt();
    l.number = q.value(7).toString();
    l.loanCount = q.value(8).toInt();
    l.tanggal = q.value(9).toDate();
    l.type = q.value(10).toInt();
    l.amount = Money::fromVariant(q.value(11));
    l.method = q.value(12).toInt();
    l.ratePercent = q.value(13).toDouble();
    l.admin = Money::fromVariant(q.value(14));
    l.journal = q.value(15).toLongLong();
    l.commissionPercent = q.value(16).toDouble();
    l.riskPercent = q.value(17).toDouble();
    l.count = q.value(18).toInt();
    QSqlQuery c = db.exec(QStringLiteral("SELECT nosertifikatbangunan, tglpengesahan, luas, atasnama, alamatlokasi, nilaijaminan, "
                                         "nobpkb, nopolisi, nomesin, norangka, merk, tahun, warna, atasnama2, alamat2, "
                                         "nilaijaminan2, keterangan, nilaijaminan3 FROM %1 WHERE idpinjaman = ?")
                              .arg(n.Tbl_G12_jaminan),
                          {id});
    if (c.next()) {
        l.certificate = c.value(0).toString();
        l.certifiedOn = c.value(1).toDate();
        l.area = c.value(2).toDouble();
        l.landOwner = c.value(3).toString();
        l.landAddress = c.value(4).toString();
        l.landValue = Money::fromVariant(c.value(5));
        l.bpkb = c.value(6).toString();
        l.plate = c.value(7).toString();
        l.engine = c.value(8).toString();
        l.chassis = c.value(9).toString();
        l.make = c.value(10).toString();
        l.vehicleYear = c.value(11).toInt();
        l.colour = c.value(12).toString();
        l.vehicleOwner = c.value(13).toString();
        l.vehicleAddress = c.value(14).toString();
        l.vehicleValue = Money::fromVariant(c.value(15));
        l.other = c.value(16).toString();
        l.otherValue = Money::fromVariant(c.value(17));
    }
    return l;
}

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

BoundStatement historyStatement()
{
    return {QStringLiteral("SELECT j.* FROM %1 j WHERE j.tglbayar >= :%2 AND j.tglbayar <= :%3")
                .arg(names().Tbl_G12_angsuran, QString::fromLatin1(liststatement::FromDate),
                     QString::fromLatin1(liststatement::ToDate)),
            {}};
}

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

QList<int> paymentYears(const core::DbContext &db, int currentYear)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT MIN(tglbayar), MAX(tglbayar) FROM %1 WHERE tglbayar IS NOT NULL")
                              .arg(names().Tbl_G12_angsuran));
    int first = currentYear, last = currentYear;
    // The current year stays offered for the payments still to come.
    if (q.next() && !q.value(0).isNull()) {
        first = std::min(first, q.value(0).toDate().year());
        last = std::max(last, q.value(1).toDate().year());
    }
    QList<int> years;
    for (int y = first; y <= last; ++y)
        years << y;
    return years;
}

} // namespace coop::loanlist
