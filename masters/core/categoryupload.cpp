/*
 * Copies local categories to a table on the online server, adding those it does not have yet for
 * this shop id. reachOnline() tells whether the server answers, while send() tests the user's
 * right and the online state itself before it uses the connection. Its work runs as a function
 * handed to OnlineConnection, which may run it again, so the counts start inside it.
 */
#include "masters/core/categoryupload.h"

#include "shell/core/backgroundwait.h"
#include "shell/core/onlineconnection.h"
#include "shell/core/rights.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "schema/sqlexec.h"

#include <QSqlDatabase>

namespace category {

// A refusal's text stands alone; other errors get the failure heading in front.
QString UploadResult::message() const { return refused ? error : CategoryUpload::failureText(error); }

// The shop id is read once here; a blank or non-numeric setting gives 0.
CategoryUpload::CategoryUpload(const OnlineConnection &connection)
    : m_connection(connection), m_idToko(Settings().text(keys::IdToko).trimmed().toInt())
{
}

QString CategoryUpload::failureText(const QString &error)
{
    return QStringLiteral("Data gagal disimpan. Silakan diulangi lagi !\r\nPesan kesalahan :\r\n") + error;
}

QString CategoryUpload::offlineText() { return QStringLiteral("Komputer tidak terhubung ke internet"); }

bool reachOnline(const OnlineConnection &connection, QString *error)
{
    if (!seams::onlineState().isOnline()) {
        if (error)
            *error = CategoryUpload::offlineText();
        return false;
    }
    // Whether the server answers, asked as a send asks it: away from the window's thread.
    const QString failed = connection.read([](const QSqlDatabase &) {});
    // Success writes an empty text, so an old error in the caller's string is cleared.
    if (error)
        *error = failed;
    return failed.isEmpty();
}

bool CategoryUpload::connect(QString *error) { return reachOnline(m_connection, error); }

UploadResult CategoryUpload::send(const core::DbContext &local, const QList<UploadRow> &rows,
                                  const std::function<void(int)> &progress)
{
    UploadResult r;
    if (const std::optional<SaveResult> no = rights::refused(local, rights::command::CategoryUpload)) {
        r.refused = true;
        r.error = no->message;
        return r;
    }
    // As connect() tells: nothing goes while the workstation is offline.
    if (!seams::onlineState().isOnline()) {
        r.error = offlineText();
        return r;
    }
    const OnlineConnection::Sent sent = m_connection.send([&](const QSqlDatabase &db) {
        // A run again after a lost connection counts from the start.
        r.sent = r.skipped = 0;
        int number = 0;
        for (const UploadRow &row : rows) {
            if (progress)
                background::onWaitingThread([&] { progress(++number); });
            // A category already online for this shop is skipped, not updated, even if its name
            // has changed since. Rows 3, 4 and 5 with 4 already there give sent 2 and skipped 1,
            // while progress counts 1 to 3.
            if (schema::exists(db,
                               QStringLiteral("SELECT 1 FROM %1 WHERE id_toko = ? AND id_kategori_lokal = ?").arg(remoteTable()),
                               {m_idToko, row.id})) {
                ++r.skipped;
                continue;
            }
            schema::exec(db,
                         QStringLiteral("INSERT INTO %1 (kode_kategori, kategori, id_kategori_lokal, parent, id_toko, "
                                        "id_pegawai, hide_show) VALUES (?, ?, ?, 1, ?, 1, 1)")
                             .arg(remoteTable()),
                         {row.code, row.name, row.id, m_idToko});
            ++r.sent;
        }
    });
    r.ok = sent.ok();
    r.error = sent.error;
    // A failed send reports no rows, even if some were counted before it broke off.
    if (!r.ok)
        r.sent = r.skipped = 0;
    return r;
}

} // namespace category
