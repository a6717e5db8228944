#include "masters/core/employeelogic.h"

#include "masters/core/mastercodes.h"
#include "masters/core/mastersave.h"
#include "masters/core/photoimage.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/likepattern.h"
#include "shell/core/operators.h"
#include "shell/core/saverunner.h"
#include "shell/core/seams.h"
#include "schema/sqlexec.h"
#include "schema/tablenames.h"
#include "shell/core/usagelog.h"

namespace employee {

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

QString table() { return schema::tableNames().Tbl_G2_salesman; }

mastercodes::Rules rules()
{
    mastercodes::Rules r;
    r.code = {table(), s("idsalesman"), s("kode"), mastercodes::Compare::IgnoreCase};
    r.nameColumn = s("nama");
    r.missingCode = s("Kode Karyawan belum diisi");
    r.missingName = s("Nama Karyawan belum diisi");
    r.codeTaken = s("Kode Sales sudah ada");
    return r;
}

// The columns a save writes with their values, in one list.
using Row = QList<QPair<QString, QVariant>>;

Row rowOf(const Employee &e, const QDateTime &now)
{
    Row row;
    for (const Box &b : boxes())
        row.append({b.column, mastercodes::textValue(e.texts.value(b.column))});
    for (const Amount &a : amounts())
        row.append({a.column, e.amounts.value(a.column).toVariant()});
    row.append({s("tgl_lahir"), e.birthDate.isValid() ? QVariant(usagelog::dateText(e.birthDate))
                                                       : QVariant(QMetaType::fromType<QString>())});
    row.append({s("jeniskelamin"), e.gender});
    row.append({s("tgledit"), usagelog::dateText(now.date())});
    // The entry stamps, and the time of the last change, are written when the row is made.
    if (e.id == 0) {
        const QString time = usagelog::timeText(now.time());
        row.append({s("tglinput"), usagelog::dateText(now.date())});
        row.append({s("jaminput"), time});
        row.append({s("jamedit"), time});
    }
    return row;
}

BoundStatement statementOf(const Employee &e, const QDateTime &now)
{
    QStringList columns;
    QVariantList values;
    for (const auto &[column, value] : rowOf(e, now)) {
        columns << column;
        values << value;
    }
    if (e.id == 0)
        return {schema::insertStatement(table(), columns), values};
    values << e.id;
    return {s("UPDATE %1 SET %2 = ? WHERE idsalesman = ?").arg(table(), columns.join(s(" = ?, "))), values};
}

void writePhoto(const QSqlDatabase &db, qint64 id, const QImage &picture)
{
    const QString photos = schema::tableNames().Tbl_G2_anggotafoto;
    schema::exec(db, s("DELETE FROM %1 WHERE idanggota = ?").arg(photos), {id});
    if (!picture.isNull())
        schema::exec(db, s("INSERT INTO %1 (idanggota, foto) VALUES (?, ?)").arg(photos),
                     {id, photo::toJpeg(picture)});
}

} // namespace

const QList<Box> &boxes()
{
    static const QList<Box> list{
        {s("edtKode"), s("kode"), 25, s("Kode")},
        {s("edtNama"), s("nama"), 30, s("Nama")},
        {s("edtTelephone"), s("telpon"), 20, s("Telp")},
        {s("edtEmail"), s("email"), 50, s("Email / Surel")},
        {s("edtsim"), s("sim"), 25, s("SIM")},
        {s("edtktp"), s("ktp"), 25, s("KTP")},
        {s("edtnpwp"), s("npwp"), 25, s("NPWP")},
        {s("edtFax"), s("fax"), 15, s("Telp Kantor / Fax")},
        {s("edtAlamat"), s("alamat1"), 30, s("Alamat")},
        {s("edtDesa"), s("desa"), 25, s("Desa / Kelurahan")},
        {s("edtKota"), s("kota"), 25, s("Kabupaten / Kota")},
        {s("edtkec"), s("kecamatan"), 25, s("Kecamatan")},
        {s("edtKodePos"), s("kodepos"), 6, s("Kode Pos")},
        {s("edtpropinsi"), s("propinsi"), 25, s("Propinsi")},
        {s("edtDepartemen"), s("departemen"), 6, s("Departemen")},
        {s("edtJabatan"), s("jabatan"), 30, s("Jabatan")},
    };
    return list;
}

const QList<Amount> &amounts()
{
    static const QList<Amount> list{
        {s("cGajipokok"), s("gajipokok"), s("Gaji Pokok")},
        {s("cTunjangan"), s("tunjangankerja"), s("Tunjangan Kerja")},
        {s("cTunjanganSales"), s("tunjangansales"), s("Tunjangan Sales")},
        {s("cTotalKomestik"), s("tunjangankomestik"), s("Tunjangan Kosmetik")},
        {s("cTotalTransport"), s("tunjangantransport"), s("Tunjangan Transport")},
        {s("cTotalMakan"), s("tunjanganmakan"), s("Tunjangan Makan")},
        {s("cTunjanganKesehatan"), s("tunjangankesehatan"), s("Tunjangan Kesehatan")},
        {s("cPotPensiun"), s("iuranpensiun"), s("Potongan Iuran Pensiun")},
        {s("cPotKesehatan"), s("danakesehatan"), s("Potongan Dana Kesehatan")},
        {s("cPotPPH21"), s("pph21"), s("Potongan PPh 21")},
    };
    return list;
}

QStringList genders() { return {s("Laki-Laki"), s("Perempuan")}; }

QString auditAction() { return s("Simpan Data Karyawan"); }

SaveResult save(TDMInventory &dm, const Session &session, const Employee &e)
{
    // The save of every master row with a unique code, with the photo written beside the row.
    const BoundStatement statement = statementOf(e, seams::clock().now());
    const QVariant ownKey = e.id == 0 ? QVariant() : QVariant(e.id);
    const ::SaveResult done = mastersave::run(dm, session, rules(), e.code(), e.name(), ownKey, statement,
                                              auditAction(), [&](const QVariant &key) {
                                                  writePhoto(dm.db(), key.toLongLong(), e.photo);
                                              });
    SaveResult result;
    result.ok = done.ok();
    result.field = done.field;
    result.codeTaken = mastersave::refusedAsTaken(rules(), done);
    result.id = done.ok() ? done.id.toLongLong() : e.id;
    if (done.ok())
        result.auditText = mastercodes::auditText(statement);
    result.message = done.failed() ? SaveRunner::failureText(done.message) : done.message;
    return result;
}

QImage photo(const QSqlDatabase &db, qint64 id) { return operators::employeePhoto(db, int(id)); }

BoundStatement allRows() { return {s("SELECT * FROM %1").arg(table()), {}}; }

BoundStatement search(SearchField field, const QString &text)
{
    const QString column = field == SearchField::Kode ? s("kode") : s("nama");
    return {s("SELECT * FROM %1 WHERE %2").arg(table(), likepattern::containsCondition(column)),
            {likepattern::containsPattern(text)}};
}

BoundStatement withCode(const QString &code)
{
    return {s("SELECT * FROM %1 WHERE lower(kode) = lower(?)").arg(table()), {code}};
}

QList<QPair<QString, QString>> listColumns()
{
    return {{s("kode"), s("Identitas|Kode")},   {s("nama"), s("Identitas|Nama")},
            {s("alamat1"), s("Alamat|Alamat")}, {s("desa"), s("Alamat|Desa")},
            {s("telpon"), s("Kontak|Telphone")}, {s("email"), s("Kontak|Email")}};
}

QString tableCaption() { return s("sales"); }

QString deleteCheckSql()
{
    return s("SELECT MAX(idpenjualan) FROM %1 WHERE idsalesman = :NoUrut").arg(schema::tableNames().Tbl_G8_jual_1);
}

QString deleteSql() { return s("DELETE FROM %1 WHERE idsalesman = :NoUrut").arg(table()); }

} // namespace employee
