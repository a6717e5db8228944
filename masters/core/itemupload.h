#pragma once
// Sending items and their price tiers to the remote online-data database (tb_produk,
// tb_produk_harga) and updating the local supplier and category ids there. Each send runs in
// one remote transaction; a row the store already sent is left out, so sending twice stores
// once. An item counts as sent only after the remote side committed: then its remote product
// id is kept locally as id_online, which the price tiers send as id_produk.

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class OnlineConnection;
class TDMInventory;
struct Session;

namespace itemupload {

struct Result {
    bool ok = false;
    int sent = 0;
    int skipped = 0;    // already on the remote side
    QString error;
    // Codes the server's column cannot hold: those items are left out (never cut short, which
    // would make them look new on every later run).
    QStringList refused;
    bool denied = false;  // the operator may not send: `error` is the door's refusal
    // "Data gagal disimpan. Silakan diulangi lagi !\r\nPesan kesalahan :\r\n" + the reason;
    // a refusal of the door as it is.
    QString message() const;
    // "Kode barang terlalu panjang untuk server online (maks. N karakter) : " + the codes; empty
    // when none was refused.
    QString refusedMessage() const;
    static Result failure(const QString &error)
    {
        Result r;
        r.error = error;
        return r;
    }
    int refusedWidth = 0;
};

// The stage of a send as its progress names it; its units are the items.
inline const QString SendingText = QStringLiteral("Mengirim data ke server online");

class ItemUpload {
public:
    // The store's online id comes from the settings ([Online] IdToko).
    ItemUpload(TDMInventory &dm, OnlineConnection &connection);
    ~ItemUpload();
    ItemUpload(const ItemUpload &) = delete;
    ItemUpload &operator=(const ItemUpload &) = delete;

    // Each send calls `progress` (on the caller's thread) with the number of the item it is
    // at; an exception thrown from there (a stopped run) rolls the remote transaction back and
    // is passed on. Each send is one send of the online connection: the local rows are read
    // first, then the remote work runs away from the window's thread, once more on a new
    // connection when the server dropped it before the commit began.
    // Asks the online state and whether the server answers.
    bool connect(QString *error);
    // "Transfer Master Barang Local  >> Online": one tb_produk row per item. The operator of
    // `s` is the user that inserted and last updated the row.
    Result sendItems(const Session &s, const QList<qint64> &items, const std::function<void(int)> &progress = {});
    // "Transfer Harga Varian Local >> Online": every price row of each item, in tier order. An
    // item without its remote product id (id_online 0) is left out: its tiers would belong to
    // no product.
    Result sendPriceTiers(const QList<qint64> &items, const std::function<void(int)> &progress = {});
    // "Update Suplier && Kategori": the local supplier and category ids of the store's rows
    // with each item's code.
    Result updateSupplierCategory(const QList<qint64> &items, const std::function<void(int)> &progress = {});
    // Writes the server's product id of each item (same code, this store) into its local
    // id_online; an item the server does not have keeps its value. `sent` counts the items
    // whose id was written.
    Result synchroniseIds(const QList<qint64> &items, const std::function<void(int)> &progress = {});
    void finish();

private:
    // The width of the server's text column, 0 when the server does not tell.
    static int remoteWidth(const QSqlDatabase &remote, const QString &table, const QString &column);
    // The rows `sql` gives for each item id (its one bound value), read before the send;
    // nothing, with `r` the failure, when the local database fails.
    std::optional<QList<QList<QSqlRecord>>> readLocal(const QList<qint64> &items, const QString &sql, Result &r) const;
    // Writes the remote product ids into the items in one local transaction (with `also`);
    // a failure turns `r` into one.
    void keepRemoteIds(Result &r, const QHash<qint64, qint64> &remoteIds, const std::function<void()> &also);
    static void markRefused(Result &r, const QStringList &refused, int width);
    // One send of the online connection (OnlineConnection::send(), away from the window's
    // thread): `start`, then `sendOne` for each item by its index, counted as sent when it
    // says so; `progress` runs on the window's thread. A send run again after a lost
    // connection calls `start` again, which clears what the first run gathered. Refused before
    // the server is reached unless the operator of `s` (none: the one logged in here) holds
    // the item master's right, whose windows alone send.
    Result walk(const Session &s, const QList<qint64> &items, const std::function<void(int)> &progress,
                const std::function<void(const QSqlDatabase &)> &start,
                const std::function<bool(const QSqlDatabase &, int index)> &sendOne);

    TDMInventory &m_dm;
    OnlineConnection &m_connection;
    int m_idToko;
};

} // namespace itemupload
