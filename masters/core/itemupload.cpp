#include "masters/core/itemupload.h"

#include "masters/core/categoryupload.h"

#include "shell/core/auditlog.h"
#include "shell/core/dminventory.h"
#include "shell/core/money.h"
#include "shell/core/onlineconnection.h"
#include "shell/core/rowreader.h"
#include "shell/core/rowwriter.h"
#include "shell/core/seams.h"
#include "shell/core/settings.h"
#include "schema/sqlexec.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace itemupload {

namespace {

const schema::TableNames &names() { return schema::tableNames(); }

QVariant money(const QVariant &v) { return Money::fromVariant(v).toVariant(); }

} // namespace

QString Result::message() const { return category::CategoryUpload::failureText(error); }

QString Result::refusedMessage() const
{
    if (refused.isEmpty())
        return {};
    return QStringLiteral("Kode barang terlalu panjang untuk server online (maks. %1 karakter) : %2")
        .arg(refusedWidth)
        .arg(refused.join(QStringLiteral(", ")));
}

int ItemUpload::remoteWidth(const QString &table, const QString &column) const
{
    try {
        return schema::scalar(m_connection.db(),
                              QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                                             "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
                              {table, column})
            .toInt();
    } catch (const schema::DbError &) {
        // Not reachable: the walk that follows reports it.
        return 0;
    }
}

ItemUpload::ItemUpload(TDMInventory &dm, OnlineConnection &connection)
    : m_dm(dm), m_connection(connection), m_idToko(Settings().text(keys::IdToko).trimmed().toInt())
{
}

ItemUpload::~ItemUpload() { finish(); }

void ItemUpload::finish() { m_connection.close(); }

bool ItemUpload::connect(QString *error)
{
    if (!seams::onlineState().isOnline()) {
        if (error)
            *error = category::CategoryUpload::offlineText();
        return false;
    }
    return m_connection.open(error);
}

void ItemUpload::keepRemoteIds(Result &r, const QHash<qint64, qint64> &remoteIds, const std::function<void()> &also)
{
    try {
        m_dm.transaction([&] {
            for (auto it = remoteIds.cbegin(); it != remoteIds.cend(); ++it)
                RowWriter(m_dm, names().Tbl_G5_barang).set(QStringLiteral("id_online"), it.value()).update(QStringLiteral("idbarang"), it.key());
            if (also)
                also();
        });
    } catch (const schema::DbError &e) {
        r.ok = false;
        r.sent = r.skipped = 0;
        r.error = e.message();
    }
}

void ItemUpload::markRefused(Result &r, const QStringList &refused, int width)
{
    if (!r.ok)
        return;
    r.refused = refused;
    r.refusedWidth = width;
    r.skipped -= int(refused.size());
    if (r.skipped < 0)
        r.skipped = 0;
}

Result ItemUpload::walk(const QList<qint64> &items, const std::function<void(int)> &progress,
                        const std::function<bool(qint64)> &sendOne)
{
    Result r;
    r.error = m_connection.inTransaction([&] {
        int number = 0;
        for (qint64 id : items) {
            if (progress)
                progress(++number);
            ++(sendOne(id) ? r.sent : r.skipped);
        }
    });
    r.ok = r.error.isEmpty();
    if (!r.ok)
        r.sent = r.skipped = 0;
    return r;
}

Result ItemUpload::sendItems(const Session &s, const QList<qint64> &items, const std::function<void(int)> &progress)
{
    QSqlDatabase remote = m_connection.db();
    const int width = remoteWidth(QStringLiteral("tb_produk"), QStringLiteral("kode_produk"));
    QStringList refused;
    // Remote product ids of the items, kept locally once the remote side has committed.
    QHash<qint64, qint64> remoteIds;
    Result r = walk(items, progress, [&](qint64 id) {
        QSqlQuery item = m_dm.exec(QStringLiteral("SELECT kode, namabarang, satuan, non_cukai_ppn, hbelippn, hjual2, "
                                                  "idsupplierutama, idkategori FROM %1 WHERE idbarang = ?")
                                       .arg(names().Tbl_G5_barang),
                                   {id});
        RowReader row(item);
        if (!row.next())
            return false;
        const QString kode = row.text(QStringLiteral("kode"));
        if (width > 0 && kode.size() > width) {
            refused << kode;
            return false;
        }
        const QVariant known = schema::scalar(remote, QStringLiteral("SELECT id_produk FROM tb_produk WHERE id_toko = ? "
                                                                     "AND kode_produk = ?"),
                                              {m_idToko, kode});
        if (known.isValid()) {
            remoteIds.insert(id, known.toLongLong());
            return false;
        }
        const QVariant buy = money(row.value(QStringLiteral("hbelippn")));
        const qint64 inserted = schema::insert(
            remote,
            QStringLiteral("INSERT INTO tb_produk (kode_produk, kode_lokal_produk, produk, satuan, status_pajak, deskripsi, "
                           "harga_beli, harga_rerata, harga_jual, laba, margin, markup, persendiskon, id_suplier, "
                           "id_kategori, jml_harga_tingkat, id_user_input, id_user_update, hide_show, fitur_home, "
                           "id_toko, id_pegawai, id_jenis_produk_inventory) "
                           "VALUES (?, ?, ?, ?, ?, 'Grosir', ?, ?, ?, 0, 0, 0, 0, ?, ?, 1, ?, ?, 1, 1, ?, 1, 1)"),
            {kode, kode, row.text(QStringLiteral("namabarang")), row.text(QStringLiteral("satuan")),
             row.text(QStringLiteral("non_cukai_ppn")), buy, buy, money(row.value(QStringLiteral("hjual2"))),
             row.integer(QStringLiteral("idsupplierutama")), row.integer(QStringLiteral("idkategori")), s.operatorId,
             s.operatorId, m_idToko});
        remoteIds.insert(id, inserted);
        return true;
    });
    markRefused(r, refused, width);
    if (!r.ok)
        return r;
    // The remote rows stand when this fails; a repeated send finds them and keeps their ids then.
    keepRemoteIds(r, remoteIds, [&] {
        auditlog::record(m_dm, s, QString(), QStringLiteral("INSERT INTO tb_produk (%1 baris terkirim)").arg(r.sent));
    });
    return r;
}

Result ItemUpload::sendPriceTiers(const QList<qint64> &items, const std::function<void(int)> &progress)
{
    QSqlDatabase remote = m_connection.db();
    const int width = remoteWidth(QStringLiteral("tb_produk_harga"), QStringLiteral("kode_varian"));
    QStringList refused;
    int rowsSent = 0;
    Result r = walk(items, progress, [&](qint64 id) {
        const qint64 produk = m_dm.scalar(QStringLiteral("SELECT id_online FROM %1 WHERE idbarang = ?").arg(names().Tbl_G5_barang),
                                          {id})
                                  .toLongLong();
        if (produk == 0)
            return false;
        QSqlQuery tiers = m_dm.exec(QStringLiteral("SELECT kode, namabarang, satuan, hbelippn, hargajual1, jumlah1, "
                                                   "jumlah2, markup, nourut, isi_satuan FROM %1 WHERE idbarang = ? "
                                                   "ORDER BY nourut ASC")
                                        .arg(names().Tbl_G5_hjual),
                                    {id});
        bool any = false;
        RowReader tier(tiers);
        while (tier.next()) {
            const QString kode = tier.text(QStringLiteral("kode"));
            if (width > 0 && kode.size() > width) {
                if (!refused.contains(kode))
                    refused << kode;
                continue;
            }
            const int nourut = tier.integer(QStringLiteral("nourut"));
            if (schema::exists(remote, QStringLiteral("SELECT 1 FROM tb_produk_harga WHERE id_toko = ? AND id_produk = ? "
                                                      "AND kode_varian = ? AND no_urut = ?"),
                               {m_idToko, produk, kode, nourut}))
                continue;
            const Money buy = tier.money(QStringLiteral("hbelippn"));
            const Money sell = tier.money(QStringLiteral("hargajual1"));
            schema::exec(remote,
                         QStringLiteral("INSERT INTO tb_produk_harga (kode_varian, produk_varian, satuan_varian, ket_hadiah, "
                                        "harga_beli, harga_jual, laba_jual, nilai_poin, nilai_voucher, min_qty, max_qty, "
                                        "markup, no_urut, id_produk, jml_poin, isi_satuan, id_toko) "
                                        "VALUES (?, ?, ?, 'Non Hadiah', ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, 0, ?, ?)"),
                         {kode, tier.text(QStringLiteral("namabarang")), tier.text(QStringLiteral("satuan")), buy.toVariant(),
                          sell.toVariant(), (sell - buy).toVariant(), tier.integer(QStringLiteral("jumlah1")),
                          tier.integer(QStringLiteral("jumlah2")), tier.real(QStringLiteral("markup")), nourut, produk,
                          tier.real(QStringLiteral("isi_satuan")), m_idToko});
            ++rowsSent;
            any = true;
        }
        return any;
    });
    markRefused(r, refused, width);
    if (r.ok)
        r.sent = rowsSent;
    return r;
}

Result ItemUpload::synchroniseIds(const QList<qint64> &items, const std::function<void(int)> &progress)
{
    QSqlDatabase remote = m_connection.db();
    QHash<qint64, qint64> remoteIds;
    Result r = walk(items, progress, [&](qint64 id) {
        const QVariant kode = m_dm.scalar(QStringLiteral("SELECT kode FROM %1 WHERE idbarang = ?").arg(names().Tbl_G5_barang), {id});
        if (!kode.isValid())
            return false;
        const QVariant known = schema::scalar(remote, QStringLiteral("SELECT id_produk FROM tb_produk WHERE id_toko = ? "
                                                                     "AND kode_produk = ?"),
                                              {m_idToko, kode.toString()});
        if (!known.isValid())
            return false;
        remoteIds.insert(id, known.toLongLong());
        return true;
    });
    if (!r.ok)
        return r;
    keepRemoteIds(r, remoteIds, {});
    return r;
}

Result ItemUpload::updateSupplierCategory(const QList<qint64> &items, const std::function<void(int)> &progress)
{
    QSqlDatabase remote = m_connection.db();
    return walk(items, progress, [&](qint64 id) {
        QSqlQuery item = m_dm.exec(QStringLiteral("SELECT kode, idsupplierutama, idkategori FROM %1 WHERE idbarang = ?")
                                       .arg(names().Tbl_G5_barang),
                                   {id});
        RowReader row(item);
        if (!row.next())
            return false;
        schema::exec(remote,
                     QStringLiteral("UPDATE tb_produk SET id_suplier_lokal = ?, id_kategori_lokal = ? "
                                    "WHERE kode_produk = ? AND id_toko = ?"),
                     {row.integer(QStringLiteral("idsupplierutama")), row.integer(QStringLiteral("idkategori")),
                      row.text(QStringLiteral("kode")), m_idToko});
        return true;
    });
}

} // namespace itemupload
