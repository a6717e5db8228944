#pragma once
// Sending categories to the remote online-data database (table tb_kategori) through the
// data module's remote connection. The workstation must be online and the connection open;
// the rows go in one remote transaction, each category at most once per store (a category
// whose local id the store already sent is left out), and nothing counts as sent unless the
// remote side committed. The local data are never changed.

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
    // The failure as the user reads it.
    QString message() const;
};

class CategoryUpload {
public:
    // The store's online id comes from the settings ([Online] IdToko).
    explicit CategoryUpload(OnlineConnection &connection);
    ~CategoryUpload();
    CategoryUpload(const CategoryUpload &) = delete;
    CategoryUpload &operator=(const CategoryUpload &) = delete;

    // Asks the online state and opens the connection when it is closed. False with the
    // reason in `error` when either fails.
    bool connect(QString *error);
    // Sends the rows; `progress` gets each row's number (1 for the first) as it is walked.
    UploadResult send(const QList<UploadRow> &rows, const std::function<void(int)> &progress = {});
    // Closes the connection (also done on destruction).
    void finish();

    static QString remoteTable() { return QStringLiteral("tb_kategori"); }
    // "Data gagal disimpan. Silakan diulangi lagi !\r\nPesan kesalahan :\r\n" + the reason.
    static QString failureText(const QString &error);
    static QString offlineText();

private:
    OnlineConnection &m_connection;
    int m_idToko;
};

} // namespace category
