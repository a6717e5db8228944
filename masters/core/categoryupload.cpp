#include "masters/core/categoryupload.h"

#include "shell/core/onlineconnection.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "schema/sqlexec.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace category {

QString UploadResult::message() const { return CategoryUpload::failureText(error); }

CategoryUpload::CategoryUpload(OnlineConnection &connection)
    : m_connection(connection), m_idToko(Settings().text(keys::IdToko).trimmed().toInt())
{
}

CategoryUpload::~CategoryUpload() { finish(); }

QString CategoryUpload::failureText(const QString &error)
{
    return QStringLiteral("Data gagal disimpan. Silakan diulangi lagi !\r\nPesan kesalahan :\r\n") + error;
}

QString CategoryUpload::offlineText() { return QStringLiteral("Komputer tidak terhubung ke internet"); }

bool CategoryUpload::connect(QString *error)
{
    if (!seams::onlineState().isOnline()) {
        if (error)
            *error = offlineText();
        return false;
    }
    return m_connection.open(error);
}

UploadResult CategoryUpload::send(const QList<UploadRow> &rows, const std::function<void(int)> &progress)
{
    UploadResult r;
    if (!m_connection.isOpen()) {
        r.error = QStringLiteral("Koneksi online belum terbuka");
        return r;
    }
    QSqlDatabase db = m_connection.db();
    if (!db.transaction()) {
        r.error = db.lastError().text();
        return r;
    }
    int sent = 0;
    int skipped = 0;
    try {
        int number = 0;
        for (const UploadRow &row : rows) {
            if (progress)
                progress(++number);
            if (schema::exists(db,
                               QStringLiteral("SELECT 1 FROM %1 WHERE id_toko = ? AND id_kategori_lokal = ?").arg(remoteTable()),
                               {m_idToko, row.id})) {
                ++skipped;
                continue;
            }
            schema::exec(db,
                         QStringLiteral("INSERT INTO %1 (kode_kategori, kategori, id_kategori_lokal, parent, id_toko, "
                                        "id_pegawai, hide_show) VALUES (?, ?, ?, 1, ?, 1, 1)")
                             .arg(remoteTable()),
                         {row.code, row.name, row.id, m_idToko});
            ++sent;
        }
    } catch (const schema::DbError &e) {
        db.rollback();
        r.error = e.message();
        return r;
    }
    if (!db.commit()) {
        r.error = db.lastError().text();
        db.rollback();
        return r;
    }
    r.ok = true;
    r.sent = sent;
    r.skipped = skipped;
    return r;
}

void CategoryUpload::finish() { m_connection.close(); }

} // namespace category
