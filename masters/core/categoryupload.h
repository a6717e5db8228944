#pragma once
// Sending categories to the remote online-data database (table tb_kategori) through the
// online connection (OnlineConnection::send(): away from the window's thread, run once more
// on a new connection when the server dropped it before the commit began). The workstation
// must be online; the rows go in one remote transaction, each category at most once per
// store (a category whose local id the store already sent is left out), and nothing counts
// as sent unless the remote side committed. The local data are never changed.

#include "shell/core/dbcontext.h"

#include <QList>
#include <QString>
#include <functional>

class OnlineConnection;

namespace category {

struct UploadRow {
    qint64 id = 0;        // idkategori
    QString name;         // namakategori
    QString code;         // kdkat
};

struct UploadResult {
    bool ok = false;
    int sent = 0;
    int skipped = 0;      // already on the remote side
    QString error;        // why it failed
    bool refused = false; // the session may not send: `error` is the door's refusal
    // The failure as the user reads it.
    QString message() const;
};

// Asks the online state and whether the server answers, away from the window's thread.
// False with the reason in `error` when either fails.
bool reachOnline(const OnlineConnection &connection, QString *error);

class CategoryUpload {
public:
    // The store's online id comes from the settings ([Online] IdToko).
    explicit CategoryUpload(const OnlineConnection &connection);
    CategoryUpload(const CategoryUpload &) = delete;
    CategoryUpload &operator=(const CategoryUpload &) = delete;

    // reachOnline() on this upload's connection.
    bool connect(QString *error);
    // Sends the rows for the session of `local` (the program's own database, where its rights
    // are read), which must hold the item master's right: the categories are the item
    // master's, whose window alone opens the search that sends them. Refused before anything
    // reaches the server otherwise. `progress` gets each row's number (1 for the first) as it
    // is walked, on the caller's thread.
    UploadResult send(const core::DbContext &local, const QList<UploadRow> &rows,
                      const std::function<void(int)> &progress = {});

    static QString remoteTable() { return QStringLiteral("tb_kategori"); }
    // "Data gagal disimpan. Silakan diulangi lagi !\r\nPesan kesalahan :\r\n" + the reason.
    static QString failureText(const QString &error);
    static QString offlineText();

private:
    const OnlineConnection &m_connection;
    int m_idToko;
};

} // namespace category
