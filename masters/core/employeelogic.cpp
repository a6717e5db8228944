/*
 * Saves, deletes and finds employees and reads and writes their photos. boxes() and amounts() tie
 * the dialog's controls to columns, and a save walks the same two lists to fill the row, so they
 * decide what is stored. save() gives mastersave::run the code rules and two callbacks, one
 * filling the row and one writing the photo. The list statements only build SQL with its bound
 * values, and remove() passes the kind from referencedBy() to the shared delete.
 */
#include "masters/core/employeelogic.h"
#include "shell/core/lookups.h"
#include "shell/core/rights.h"

#include "masters/core/mastercodes.h"
#include "masters/core/mastersave.h"
#include "masters/core/photoimage.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/likepattern.h"
#include "shell/core/operators.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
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
    // The key, code and name columns come first, then the messages for an empty code, an empty
    // name and a code already in use.
    return mastercodes::caseFreeCodes(table(), s("idsalesman"), s("kode"), s("nama"), s("Kode Karyawan belum diisi"),
                                      s("Nama Karyawan belum diisi"), s("Kode Sales sudah ada"));
}

// The columns a save writes.
void setColumns(RowWriter &row, const Employee &e, const QDateTime &now)
{
    // Every listed column is written on each save, whether it changed or not. A column missing
    // from `texts` or `amounts` yields an empty text or a default amount, so an edit must load
    // them all first or it overwrites stored values.
    for (const Box &b : boxes())
        row.set(b.column, mastercodes::storedText(e.texts.value(b.column)));
    for (const Amount &a : amounts())
        row.set(a.column, e.amounts.value(a.column));
    row.set(s("tgl_lahir"), e.birthDate);   // null: not known
    row.set(s("jeniskelamin"), e.gender);
    row.set(s("tgledit"), now.date());
    // The entry stamps, and the time of the last change, are written when the row is made.
    if (e.id == 0) {
        // One text serves both columns, so a new row's entry time and edit time are equal.
        const QString time = usagelog::timeText(now.time());
        row.set(s("tglinput"), now.date());
        row.set(s("jaminput"), time);
        row.set(s("jamedit"), time);
    }
}

// Replaces the photo by deleting and inserting, which leaves at most one row per employee. A null
// picture stops after the delete, so saving without a photo also clears a stored one.
void writePhoto(TDMInventory &dm, qint64 id, const QImage &picture)
{
    const QString photos = schema::tableNames().Tbl_G2_anggotafoto;
    dm.exec(s("DELETE FROM %1 WHERE idanggota = ?").arg(photos), {id});
    if (!picture.isNull())
        RowWriter(dm, photos).set("idanggota", id).set("foto", photo::toJpeg(picture)).insert();
}

} // namespace

const QList<Box> &boxes()
{
    // The second text is both the column written and the key into Employee::texts. "kode" and
    // "nama" must stay, because code() and name() read those keys for the checks.
    static const QList<Box> list{
        {s("edtKode"), s("kode"), s("Kode")},
        {s("edtNama"), s("nama"), s("Nama")},
        {s("edtTelephone"), s("telpon"), s("Telp")},
        {s("edtEmail"), s("email"), s("Email / Surel")},
        {s("edtsim"), s("sim"), s("SIM")},
        {s("edtktp"), s("ktp"), s("KTP")},
        {s("edtnpwp"), s("npwp"), s("NPWP")},
        {s("edtFax"), s("fax"), s("Telp Kantor / Fax")},
        {s("edtAlamat"), s("alamat1"), s("Alamat")},
        {s("edtDesa"), s("desa"), s("Desa / Kelurahan")},
        {s("edtKota"), s("kota"), s("Kabupaten / Kota")},
        {s("edtkec"), s("kecamatan"), s("Kecamatan")},
        {s("edtKodePos"), s("kodepos"), s("Kode Pos")},
        {s("edtpropinsi"), s("propinsi"), s("Propinsi")},
        {s("edtDepartemen"), s("departemen"), s("Departemen")},
        {s("edtJabatan"), s("jabatan"), s("Jabatan")},
    };
    return list;
}

const QList<Amount> &amounts()
{
    // As with the boxes, a line added here adds a column to each save, and the column must exist
    // in the employee table.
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
    const QDateTime now = seams::clock().now();
    // A null key marks a new employee, an id the row being edited.
    const QVariant ownKey = e.id == 0 ? QVariant() : QVariant(e.id);
    // The photo callback takes the key it is handed and not e.id, which is still 0 for a new
    // employee.
    return mastersave::run(
        dm, session, rights::command::SalesmanSave, rules(), e.code(), e.name(), ownKey, [&](RowWriter &row) { setColumns(row, e, now); }, auditAction(),
        [&](const QVariant &key) { writePhoto(dm, key.toLongLong(), e.photo); });
}

QImage photo(const QSqlDatabase &db, qint64 id) { return operators::employeePhoto(db, int(id)); }

BoundStatement allRows() { return {s("SELECT * FROM %1").arg(table()), {}}; }

BoundStatement search(SearchField field, const QString &text, schema::Backend backend)
{
    const QString column = field == SearchField::Kode ? s("kode") : s("nama");
    return lookups::rowsContaining(table(), column, text, backend);
}

BoundStatement withCode(const QString &code, schema::Backend backend)
{
    return lookups::rowsNamed(table(), s("kode"), code, backend);
}

QList<QPair<QString, QString>> listColumns()
{
    return {{s("kode"), s("Identitas|Kode")},   {s("nama"), s("Identitas|Nama")},
            {s("alamat1"), s("Alamat|Alamat")}, {s("desa"), s("Alamat|Desa")},
            {s("telpon"), s("Kontak|Telphone")}, {s("email"), s("Kontak|Email")}};
}

QString tableCaption() { return s("sales"); }

const references::Kind &referencedBy()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const references::Kind kind = references::masterKind(schema::Master::Employee, s("Data ini tidak boleh dihapus"));
    return kind;
}

SaveResult remove(TDMInventory &dm, const Session &session, qint64 id)
{
    // Deleting asks for the same right as saving, SalesmanSave.
    return references::removeRecord(core::DbContext(dm).withSession(session), rights::command::SalesmanSave, referencedBy(), id);
}

} // namespace employee
