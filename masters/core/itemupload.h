#pragma once
// Sending items and their price tiers to the remote online-data database (tb_produk,
// tb_produk_harga) and updating the local supplier and category ids there. Each send runs in
// one remote transaction; a row the store already sent is left out, so sending twice stores
// once. An item counts as sent only after the remote side committed: then its remote product
// id is kept locally as id_online, which the price tiers send as id_produk.

#include <QList>
#include <QString>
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
    // "Data gagal disimpan. Silakan diulangi lagi !\r\nPesan kesalahan :\r\n" + the reason.
    QString message() const;
};

class ItemUpload {
public:
    // The store's online id comes from the settings ([Online] IdToko).
    ItemUpload(TDMInventory &dm, OnlineConnection &connection);
    ~ItemUpload();
    ItemUpload(const ItemUpload &) = delete;
    ItemUpload &operator=(const ItemUpload &) = delete;

    // Asks the online state and opens the connection when it is closed.
    bool connect(QString *error);
    // "Transfer Master Barang Local  >> Online": one tb_produk row per item.
    Result sendItems(const Session &s, const QList<qint64> &items, const std::function<void(int)> &progress = {});
    // "Transfer Harga Varian Local >> Online": every price row of each item, in tier order.
    Result sendPriceTiers(const QList<qint64> &items, const std::function<void(int)> &progress = {});
    // "Update Suplier && Kategori": the local supplier and category ids of the store's rows
    // with each item's code.
    Result updateSupplierCategory(const QList<qint64> &items, const std::function<void(int)> &progress = {});
    void finish();

private:
    Result walk(const QList<qint64> &items, const std::function<void(int)> &progress,
                const std::function<bool(qint64 idbarang)> &sendOne);

    TDMInventory &m_dm;
    OnlineConnection &m_connection;
    int m_idToko;
};

} // namespace itemupload
