/*
 * Saves, deletes, pictures and lists the cooperative's members. A save hands the code and name
 * rules, a callback that fills the row and a callback that rewrites the picture to one shared save
 * routine; a delete makes its own check before it touches either table. Pictures pass through
 * fitPicture(), which scales them into the frame with pictureRect() and sends them through JPEG,
 * and are read back by member key. The list functions build statements for the caller to run. Both
 * tables are joined by `idanggota`, so whatever removes a member must remove the picture row too.
 */
#include "cooperative/core/members.h"
#include "shell/core/lookups.h"

#include "masters/core/mastercodes.h"
#include "masters/core/mastersave.h"
#include "masters/core/photoimage.h"

#include "schema/sqlexec.h"
#include "schema/tablenames.h"
#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/likepattern.h"
#include "shell/core/money.h"
#include "shell/core/references.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

#include <QPainter>
#include <cmath>

namespace coop::members {

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

const QString &table() { return schema::tableNames().Tbl_G12_anggota; }
const QString &pictures() { return schema::tableNames().Tbl_G12_anggotafoto; }

mastercodes::Rules rules()
{
    return mastercodes::caseFreeCodes(table(), s("idanggota"), s("sandi"), s("nama"), s("Kode Pelanggan KSP belum diisi"),
                                      s("Nama Pelanggan KSP belum diisi"), s("Kode sudah ada"));
}

// Deleting first and inserting afterwards leaves one row or none, whether or not the member had a
// picture before. A null image stops after the delete, which is how a picture is taken away.
void writePicture(TDMInventory &dm, qint64 id, const QImage &image)
{
    dm.exec(s("DELETE FROM %1 WHERE idanggota = ?").arg(pictures()), {id});
    if (!image.isNull())
        RowWriter(dm, pictures()).set("idanggota", id).set("foto", photo::toJpeg(image)).insert();
}

} // namespace

// Built on the first call and shared from then on. save() walks this list and uses `column` both
// as the key into Input::texts and as the table column, so a box added here is also written by the
// save.
const QList<Box> &boxes()
{
    static const QList<Box> all{
        {s("edtKode"), s("sandi"), s("Kode"), true, false},
        {s("edtNama"), s("nama"), s("Nama"), true, false},
        {s("edtTelephone"), s("telpon"), s("Telp"), true, false},
        {s("edtEmail"), s("email"), s("Email / Surel"), true, false},
        {s("edtsim"), s("sim"), s("SIM"), true, false},
        {s("edtktp"), s("ktp"), s("KTP"), true, false},
        {s("edtnpwp"), s("npwp"), s("NPWP"), true, false},
        {s("edtFax"), s("fax"), s("Telp Kantor / Fax"), true, false},
        {s("edtkarya"), s("kdpelanggan"), s("No Karyawan (NIK)"), false, false},
        {s("edtAlamat"), s("alamat1"), s("Alamat"), true, false},
        {s("edtDesa"), s("desa"), s("Desa / Kelurahan"), true, false},
        {s("edtkec"), s("kecamatan"), s("Kecamatan"), true, false},
        {s("edtKota"), s("kota"), s("Kabupaten / Kota"), true, false},
        {s("edtKodePos"), s("kodepos"), s("Kode Pos"), true, false},
        {s("edtpropinsi"), s("propinsi"), s("Propinsi"), true, false},
        {s("edtDepartemen"), s("departemen"), s("Departemen"), true, true},
        {s("edtJabatan"), s("jabatan"), s("Jabatan"), true, true},
    };
    return all;
}

SaveResult save(TDMInventory &dm, const Session &session, const Input &input, const QVariant &ownKey,
                const QDateTime &now)
{
    const bool insert = ownKey.isNull();
    // Fills the row for insert and update alike. It captures by reference, which holds because it
    // is handed to mastersave::run() within this same call.
    const auto columns = [&](RowWriter &row) {
        // A column that is absent from `texts` yields an empty string, so the row still gets a
        // value for it.
        for (const Box &b : boxes())
            row.set(b.column, mastercodes::storedText(input.texts.value(b.column)));
        // The entry stamp belongs to the insert alone; an update leaves the original date and time
        // as they were, while the edit stamp below changes in both cases.
        if (insert)
            row.set("tglinput", now.date()).set("jaminput", now.time());
        row.set("tgledit", now.date()).set("jamedit", now.time());
        // An invalid date means no birth date was given. Writing NULL explicitly also clears a
        // date stored earlier.
        if (input.birthDate.isValid())
            row.set("tgl_lahir", input.birthDate);
        else
            row.setNull("tgl_lahir");
        row.set("jeniskelamin", input.gender).set("idpelanggan_toko", input.shopCustomerId);
    };
    // The picture callback receives the key as an argument because `ownKey` is null for a new
    // member.
    return mastersave::run(dm, session, rights::command::MemberSave, rules(), input.code(), input.name(), ownKey, columns,
                           s("Simpan Data Pelanggan KSP"),
                           [&](const QVariant &key) { writePicture(dm, key.toLongLong(), input.picture); });
}

QString deleteRefusedText() { return s("Pelanggan KSP ini masih mempunyai simpanan atau pinjaman, tidak boleh dihapus"); }

// Runs under the same command right as save(). The check, both deletes and the audit row share one
// runSave() body, in that order.
SaveResult remove(TDMInventory &dm, const Session &session, qint64 id)
{
    return runSave(core::DbContext(dm).withSession(session), rights::command::MemberSave, [&] {
        // The catalogue's checks of a member: his savings and loans, under the list's one text.
        static const references::Kind member = references::masterKind(schema::Master::Member, deleteRefusedText());
        // Returns before anything is deleted, so a refused member keeps both the row and the
        // picture.
        if (const std::optional<SaveResult> held = references::deleteRefusal(dm, member, id))
            return *held;
        // Kept in a variable so that the audit text is made from the very SQL and values that were
        // executed.
        const BoundStatement statement{s("DELETE FROM %1 WHERE idanggota = ?").arg(table()), {id}};
        dm.exec(statement.sql, statement.values);
        dm.exec(s("DELETE FROM %1 WHERE idanggota = ?").arg(pictures()), {id});
        auditlog::record(dm, session, s("Hapus Data Pelanggan KSP"), mastercodes::auditText(statement));
        return SaveResult::saved(id);
    });
}

// The longer side decides the scale. 300 x 200 gives a height of 200 * 150 / 300 = 100 and the
// rectangle (0, 50, 150, 100); 100 x 400 gives a width of 50 and (50, 0, 50, 200). A square takes
// the first branch, so 400 x 400 becomes 150 x 150 at (0, 25).
QRect pictureRect(QSize size)
{
    const int w = size.width();
    const int h = size.height();
    // An empty size would divide by zero below; the caller gets an empty rectangle instead.
    if (w <= 0 || h <= 0)
        return {};
    int drawnW = PictureFrame.width();
    int drawnH = PictureFrame.height();
    if (w >= h)
        drawnH = int(::roundHalfEven((long double)h * PictureFrame.width() / w));
    else
        drawnW = int(::roundHalfEven((long double)w * PictureFrame.height() / h));
    return QRect(PictureFrame.width() / 2 - drawnW / 2, PictureFrame.height() / 2 - drawnH / 2, drawnW, drawnH);
}

QImage fitPicture(const QImage &picture)
{
    // A new QImage holds undefined pixels, so the fill is needed even when a picture is drawn over
    // it. The white also shows through transparent parts.
    QImage canvas(PictureFrame, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    if (picture.isNull())
        return canvas;
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(picture.size()), picture);
    // The painter must let go of the canvas before its pixels are encoded.
    painter.end();
    // What the save stores is JPEG; the editor shows the same.
    return photo::fromJpeg(photo::toJpeg(canvas));
}

QImage picture(const QSqlDatabase &db, qint64 id)
{
    const QVariant bytes = schema::scalar(db, s("SELECT foto FROM %1 WHERE idanggota = ?").arg(pictures()), {id});
    return bytes.isNull() ? QImage() : photo::fromJpeg(bytes.toByteArray());
}

// The loop's indexes 0 and 1 follow the column order of the SELECT; change the two together.
PhotoAndSignature photoAndSignature(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery q = schema::exec(db, s("SELECT foto, tandatangan FROM %1 WHERE idanggota = ?").arg(pictures()), {id});
    if (!q.next())
        return {};
    PhotoAndSignature shown;
    // An empty column is no picture; bytes that are no picture spoil both.
    for (const auto &[column, image] : {std::pair{0, &shown.photo}, std::pair{1, &shown.signature}}) {
        const QByteArray bytes = q.value(column).toByteArray();
        if (bytes.isEmpty())
            continue;
        *image = photo::fromJpeg(bytes);
        // Returning a fresh value also drops a photo that was decoded before an unreadable
        // signature.
        if (image->isNull())
            return {};
    }
    return shown;
}

BoundStatement allRows() { return {s("SELECT * FROM %1").arg(table()), {}}; }

// A column name cannot be bound as a value, so it is checked against the schema; an unknown one
// falls back to the key instead of failing.
BoundStatement ordered(const QString &column, bool descending)
{
    // Only a column of the table is pasted into the statement.
    const QString known = schema::findTable(table())->hasColumn(column) ? column : s("idanggota");
    return {s("SELECT * FROM %1 ORDER BY %2%3").arg(table(), known, descending ? s(" DESC") : QString()), {}};
}

// An unknown column falls back to the name, the usual thing to search by.
BoundStatement containing(const QString &column, const QString &text, schema::Backend backend)
{
    const QString known = schema::findTable(table())->hasColumn(column) ? column : s("nama");
    return lookups::rowsContaining(table(), known, text, backend);
}

BoundStatement withCode(const QString &code, schema::Backend backend)
{
    return lookups::rowsNamed(table(), s("sandi"), code, backend);
}

} // namespace coop::members
