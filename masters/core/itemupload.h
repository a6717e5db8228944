#pragma once
// Sending items and their price tiers to the remote online-data database (tb_produk,
// tb_produk_harga) and updating the local supplier and category ids there. Each send runs in
// one remote transaction; a row the store already sent is left out, so sending twice stores
// once. An item counts as sent only after the remote side committed: then its remote product
// id is kept locally as id_online, which the price tiers send as id_produk.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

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
    // "Data gagal disimpan. Silakan diulangi lagi !\r\nPesan kesalahan :\r\n" + the reason.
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

    // Each send calls `progress` with the number of the item it is at; an exception thrown from
    // there (a stopped run) rolls the remote transaction back and is passed on.
    // Asks the online state and opens the connection when it is closed.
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
    int remoteWidth(const QString &table, const QString &column) const;
    // Writes the remote product ids into the items in one local transaction (with `also`);
    // a failure turns `r` into one.
    void keepRemoteIds(Result &r, const QHash<qint64, qint64> &remoteIds, const std::function<void()> &also);
    static void markRefused(Result &r, const QStringList &refused, int width);
    Result walk(const QList<qint64> &items, const std::function<void(int)> &progress,
                const std::function<bool(qint64 idbarang)> &sendOne);

    TDMInventory &m_dm;
    OnlineConnection &m_connection;
    int m_idToko;
};

} // namespace itemupload
