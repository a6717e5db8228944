/*
 * Turns a search dialog's mode, caption and typed text into one bound SELECT over the members.
 * modeOf() reads the mode, searchedColumn() maps the caption to an aliased column, and statement()
 * joins loans or savings accounts as the mode needs. The aliases `a`, `p` and `t` are a contract
 * between those last two functions. The caption lists at the end supply the texts that
 * searchedColumn() compares with.
 */
#include "cooperative/core/membersearch.h"

#include "schema/tablenames.h"
#include "shell/core/likepattern.h"

namespace coop::membersearch {

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

} // namespace

// The comparison is exact, including letter case.
std::optional<Mode> modeOf(const QString &text)
{
    if (text == QLatin1String("Pinjam"))
        return Mode::Pinjam;
    if (text == QLatin1String("Angsur"))
        return Mode::Angsur;
    if (text == QLatin1String("Simpan"))
        return Mode::Simpan;
    return std::nullopt;
}

std::optional<QString> searchedColumn(Mode mode, const QString &caption)
{
    if (caption == QLatin1String("Cari Kode Anggota"))
        return s("a.sandi");
    if (caption == QLatin1String("Cari Nama Anggota"))
        return s("a.nama");
    // The card number lives in another table for each mode: the loan's in "Angsur", the savings
    // account's in "Simpan". "Pinjam" joins neither, so it has no such column.
    if (caption == QLatin1String("Cari NK")) {
        if (mode == Mode::Angsur)
            return s("p.nomerkartu");
        if (mode == Mode::Simpan)
            return s("t.nomertabungan");
        return std::nullopt;
    }
    // Must stay below the code, name and number captions, which "Angsur" does offer; the captions
    // that follow are for the other two modes.
    if (mode == Mode::Angsur)
        return std::nullopt;
    if (caption == QLatin1String("Cari Alamat"))
        return s("a.alamat1");
    if (caption == QLatin1String("Cari Pekerjaan"))
        return s("a.usaha");
    if (caption == QLatin1String("Cari SIM"))
        return s("a.sim");
    if (caption == QLatin1String("Cari KTP"))
        return s("a.ktp");
    if (caption == QLatin1String("Cari No Pegawai"))
        return s("a.nopegawai");
    return std::nullopt;
}

std::optional<BoundStatement> statement(const Request &r)
{
    // The column is pasted into the SQL, which works because it comes from the fixed names above;
    // the typed text is bound.
    const std::optional<QString> column = searchedColumn(r.mode, r.caption);
    if (!column)
        return std::nullopt;
    const schema::TableNames &n = schema::tableNames();
    const QString head = s("SELECT a.idanggota, a.nama, a.sandi AS kode, a.alamat1, a.usaha AS pekerjaan, a.sim, a.ktp, "
                           "COALESCE(a.status, 0) AS status");
    QString sql;
    // The values must follow the order of the question marks: the pattern here, the status at the
    // end.
    QVariantList values{likepattern::containsPattern(r.text)};
    // A member whose status was never written is a member.
    const QString status = s(" AND COALESCE(a.status, 0) = ?");
    switch (r.mode) {
    case Mode::Pinjam:
        sql = head + s(", a.nopegawai FROM %1 a WHERE %2").arg(n.Tbl_G12_anggota, likepattern::containsCondition(*column));
        break;
    case Mode::Angsur:
        // The inner join gives one row per unpaid loan: a member with two appears twice, a member
        // with none not at all.
        sql = head + s(", p.nomerkartu, a.nopegawai FROM %1 a INNER JOIN %2 p ON p.idanggota = a.idanggota "
                       "WHERE p.sudahlunas = 0 AND %3")
                         .arg(n.Tbl_G12_anggota, n.Tbl_G12_transaksipeminjman, likepattern::containsCondition(*column));
        break;
    case Mode::Simpan:
        sql = head + s(", t.nomertabungan AS nomerkartu, a.nopegawai FROM %1 a INNER JOIN %2 t ON t.idanggota = a.idanggota")
                         .arg(n.Tbl_G12_anggota, n.Tbl_G13_saldoakhittabungan);
        if (r.enter) {
            sql += s(" WHERE %1").arg(likepattern::containsCondition(*column));
        } else {
            sql += s(" INNER JOIN %1 j ON j.idtabungan = t.idtabungan WHERE j.jenissimp = ? AND %2")
                       .arg(n.Tbl_G13_tabungan, likepattern::containsCondition(*column));
            // The kind's question mark stands before the pattern's, so its value goes in front:
            // kind, pattern, status. With `enter` set there is no kind condition and no such
            // value.
            values.prepend(r.savingsKind);
        }
        break;
    }
    // `status` begins with AND, so each branch above has to end inside a WHERE clause.
    sql += status + s(" ORDER BY %1").arg(*column);
    values << r.status;
    return BoundStatement{sql, values};
}

QString resultCaption(int rows) { return s("Hasil Pencarian ") + QString::number(rows); }

QStringList memberFieldItems()
{
    return {s("No Induk"), s("Nama "), s("Alamat1"), s("Pekerjaan"), s("SIM"), s("KTP"), s("NoPegawai")};
}

// Runs parallel to memberFieldItems(): the fourth item, "Pekerjaan", sets "Cari Pekerjaan", which
// searches `a.usaha`. Reorder both lists together.
QStringList memberFieldCaptions()
{
    return {s("Cari Kode Anggota"), s("Cari Nama Anggota"), s("Cari Alamat"), s("Cari Pekerjaan"),
            s("Cari SIM"),          s("Cari KTP"),          s("Cari No Pegawai")};
}

QStringList accountFieldItems() { return {s("No Induk"), s("No Simpanan/Kartu Pinjaman"), s("Nama")}; }

// These three captions are the ones "Angsur" accepts. "Cari NK" stands second, matching the second
// item.
QStringList accountFieldCaptions() { return {s("Cari Kode Anggota"), s("Cari NK"), s("Cari Nama Anggota")}; }

} // namespace coop::membersearch
