/*
 * Copies local item rows and price tiers to the online database and brings the online product ids
 * back. Each send reads its local rows through readLocal() into a list parallel to the item ids,
 * then hands walk() a lambda that deals with one item by its index on the remote connection. What
 * the lambdas gather is used once walk() has returned successfully: refused codes go to
 * markRefused(), product ids to keepRemoteIds(). Tiers need the product id kept locally, so
 * sendItems() or synchroniseIds() has to have run for an item before sendPriceTiers() can send its
 * tiers.
 */
#include "masters/core/itemupload.h"

#include "masters/core/categoryupload.h"

#include "shell/core/auditlog.h"
#include "shell/core/backgroundwait.h"
#include "shell/core/dminventory.h"
#include "shell/core/money.h"
#include "shell/core/onlineconnection.h"
#include "shell/core/rights.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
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

// walk() sets denied when the operator lacks the right; that text is complete by itself and must
// not get the failure wording around it.
QString Result::message() const { return denied ? error : category::CategoryUpload::failureText(error); }

QString Result::refusedMessage() const
{
    if (refused.isEmpty())
        return {};
    // The width is filled in before the codes. Each arg() replaces the lowest marker left, so a
    // code that itself contains something like %1 goes in last and is not taken for a marker.
    // Width 20 with codes A1 and B2 ends in "(maks. 20 karakter) : A1, B2".
    return QStringLiteral("Kode barang terlalu panjang untuk server online (maks. %1 karakter) : %2")
        .arg(refusedWidth)
        .arg(refused.join(QStringLiteral(", ")));
}

int ItemUpload::remoteWidth(const QSqlDatabase &remote, const QString &table, const QString &column)
{
    try {
        // DATABASE() limits the lookup to the schema this connection uses, so a table of the same
        // name in another schema does not answer. A column without a character length gives NULL,
        // which toInt() turns into 0, the value the callers read as "do not check".
        return schema::scalar(remote,
                              QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                                             "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
                              {table, column})
            .toInt();
    } catch (const schema::DbError &e) {
        // A lost connection is the send's to take up; a server that does not tell leaves
        // the codes unchecked.
        if (e.isConnectionLost())
            throw;
        return 0;
    }
}

// The store id is read once and stays the same for the life of the object. A missing or
// non-numeric setting becomes 0. The inventory and the connection are held by reference and must
// outlive this object, because the destructor still closes the connection.
ItemUpload::ItemUpload(TDMInventory &dm, OnlineConnection &connection)
    : m_dm(dm), m_connection(connection), m_idToko(Settings().text(keys::IdToko).trimmed().toInt())
{
}

ItemUpload::~ItemUpload() { finish(); }

void ItemUpload::finish() { m_connection.close(); }

bool ItemUpload::connect(QString *error) { return category::reachOnline(m_connection, error); }

// Runs after the remote transaction has committed, as a separate local save. `also` runs inside
// the same save, so what it writes stands or falls with the ids.
void ItemUpload::keepRemoteIds(Result &r, const QHash<qint64, qint64> &remoteIds, const std::function<void()> &also)
{
    // The items' own rows: the item's door, for the operator logged in here.
    const SaveResult kept = runSave(core::DbContext(m_dm), rights::command::ItemSave, [&] {
        // The key is the local idbarang and the value the remote product id. The hash has no fixed
        // order, which does not matter here: each update touches the row of its own key.
        for (auto it = remoteIds.cbegin(); it != remoteIds.cend(); ++it)
            RowWriter(m_dm, names().Tbl_G5_barang).set(QStringLiteral("id_online"), it.value()).update(QStringLiteral("idbarang"), it.key());
        if (also)
            also();
        return SaveResult::saved();
    });
    if (!kept.ok()) {
        // The caller sees a failed send with no counts, even though the remote rows exist. The
        // refused codes set earlier stay in the result.
        r.ok = false;
        r.sent = r.skipped = 0;
        r.error = kept.message;
    }
}

// A refused item makes its lambda return false, so walk() has already counted it as skipped; this
// moves it out of that count. With 10 items, 3 sent and 2 refused, skipped goes from 7 to 5.
void ItemUpload::markRefused(Result &r, const QStringList &refused, int width)
{
    if (!r.ok)
        return;
    r.refused = refused;
    r.refusedWidth = width;
    r.skipped -= int(refused.size());
    // For price tiers the list holds codes, not items, so it can be longer than the skipped count.
    // One item with two different overlong tier codes gives 1 - 2 = -1, which becomes 0.
    if (r.skipped < 0)
        r.skipped = 0;
}

// Entry i of the result belongs to items[i]. An id without a local row still adds an empty list;
// leaving it out would shift the later entries onto the wrong items.
std::optional<QList<QList<QSqlRecord>>> ItemUpload::readLocal(const QList<qint64> &items, const QString &sql, Result &r) const
{
    QList<QList<QSqlRecord>> rows;
    rows.reserve(items.size());
    try {
        for (qint64 id : items)
            rows << schema::records(m_dm.exec(sql, {id}));
    } catch (const schema::DbError &e) {
        // Replaces the caller's result as a whole, so the caller can return it as it is when
        // nothing comes back.
        r = Result::failure(e.message());
        return std::nullopt;
    }
    return rows;
}

// The checks go from cheap to costly: the operator's right, the online state, then the connection.
// An empty item list passes through as a successful send with zero counts.
Result ItemUpload::walk(const Session &s, const QList<qint64> &items, const std::function<void(int)> &progress,
                        const std::function<void(const QSqlDatabase &)> &start,
                        const std::function<bool(const QSqlDatabase &, int index)> &sendOne)
{
    if (const std::optional<SaveResult> no = rights::refused(core::DbContext(m_dm).withSession(s), rights::command::ItemSave)) {
        Result denied = Result::failure(no->message);
        denied.denied = true;
        return denied;
    }
    // As connect() tells: nothing goes while the workstation is offline.
    if (!seams::onlineState().isOnline())
        return Result::failure(category::CategoryUpload::offlineText());
    Result r;
    // Run once more on a new connection when the first was lost: whatever the first run
    // gathered starts again.
    const OnlineConnection::Sent sent = m_connection.send([&](const QSqlDatabase &remote) {
        // Without this reset a second run would add to the counts of the first: 4 items done
        // before the loss and 10 after it would be reported as 14.
        r = Result();
        if (start)
            start(remote);
        for (int i = 0; i < items.size(); ++i) {
            // The number is one-based and is given before the item is sent, so index 0 reports 1.
            // The call has to be handed over because this lambda runs away from the caller's
            // thread.
            if (progress)
                background::onWaitingThread([&] { progress(i + 1); });
            // The conditional yields the counter itself, so exactly one of the two rises for each
            // item and together they equal the number of items.
            ++(sendOne(remote, i) ? r.sent : r.skipped);
        }
    });
    r.error = sent.error;
    r.ok = sent.ok();
    // A failed send leaves no rows behind remotely, so the counts gathered on the way must not be
    // shown.
    if (!r.ok)
        r.sent = r.skipped = 0;
    return r;
}

// For each item the lambda looks up the code under this store's id and inserts a product only when
// none is found. Both outcomes record the remote id.
Result ItemUpload::sendItems(const Session &s, const QList<qint64> &items, const std::function<void(int)> &progress)
{
    Result r;
    const auto local = readLocal(items,
                                 QStringLiteral("SELECT kode, namabarang, satuan, non_cukai_ppn, hbelippn, hjual2, "
                                                "idsupplierutama, idkategori FROM %1 WHERE idbarang = ?")
                                     .arg(names().Tbl_G5_barang),
                                 r);
    if (!local)
        return r;
    int width = 0;
    QStringList refused;
    // Remote product ids of the items, kept locally once the remote side has committed.
    QHash<qint64, qint64> remoteIds;
    r = walk(
        s, items, progress,
        [&](const QSqlDatabase &remote) {
            // Asked again on each run, since a second run works on a new connection.
            width = remoteWidth(remote, QStringLiteral("tb_produk"), QStringLiteral("kode_produk"));
            refused.clear();
            remoteIds.clear();
        },
        [&](const QSqlDatabase &remote, int i) {
            if (local->at(i).isEmpty())
                return false;
            const QSqlRecord &row = local->at(i).first();
            const qint64 id = items.at(i);
            const QString kode = row.value(QStringLiteral("kode")).toString();
            // A code that exactly fills the column passes: with width 20, 20 characters are sent
            // and 21 are refused. Width 0 switches the check off.
            if (width > 0 && kode.size() > width) {
                refused << kode;
                return false;
            }
            const QVariant known = schema::scalar(remote, QStringLiteral("SELECT id_produk FROM tb_produk WHERE id_toko = ? "
                                                                         "AND kode_produk = ?"),
                                                  {m_idToko, kode});
            if (known.isValid()) {
                // The item counts as skipped, yet its id is kept as well. This repairs an item
                // whose product exists remotely but whose local id_online was not written.
                remoteIds.insert(id, known.toLongLong());
                return false;
            }
            const QVariant buy = money(row.value(QStringLiteral("hbelippn")));
            // The bound values follow the question marks, not the column list, because several
            // columns have literals in between. The code fills both code columns, the purchase
            // price both harga_beli and harga_rerata, and the operator both user columns. A
            // missing supplier or category goes out as 0.
            const qint64 inserted = schema::insert(
                remote,
                QStringLiteral("INSERT INTO tb_produk (kode_produk, kode_lokal_produk, produk, satuan, status_pajak, deskripsi, "
                               "harga_beli, harga_rerata, harga_jual, laba, margin, markup, persendiskon, id_suplier, "
                               "id_kategori, jml_harga_tingkat, id_user_input, id_user_update, hide_show, fitur_home, "
                               "id_toko, id_pegawai, id_jenis_produk_inventory) "
                               "VALUES (?, ?, ?, ?, ?, 'Grosir', ?, ?, ?, 0, 0, 0, 0, ?, ?, 1, ?, ?, 1, 1, ?, 1, 1)"),
                {kode, kode, row.value(QStringLiteral("namabarang")).toString(), row.value(QStringLiteral("satuan")).toString(),
                 row.value(QStringLiteral("non_cukai_ppn")).toString(), buy, buy, money(row.value(QStringLiteral("hjual2"))),
                 row.value(QStringLiteral("idsupplierutama")).toInt(), row.value(QStringLiteral("idkategori")).toInt(),
                 s.operatorId, s.operatorId, m_idToko});
            remoteIds.insert(id, inserted);
            return true;
        });
    // Does nothing to a failed result, so it may stand before the check of r.ok.
    markRefused(r, refused, width);
    if (!r.ok)
        return r;
    // The remote rows stand when this fails; a repeated send finds them and keeps their ids then.
    keepRemoteIds(r, remoteIds, [&] {
        // Part of the same local save as the ids. The count is read here, before a failing save
        // could set it to zero.
        auditlog::record(m_dm, s, QString(), QStringLiteral("INSERT INTO tb_produk (%1 baris terkirim)").arg(r.sent));
    });
    return r;
}

// The local query joins from the item to its tiers, so an item without tiers still gives one row
// and its id_online can be read.
Result ItemUpload::sendPriceTiers(const QList<qint64> &items, const std::function<void(int)> &progress)
{
    Result r;
    // Each item's price rows in tier order, with its remote product id.
    const auto local = readLocal(items,
                                 QStringLiteral("SELECT h.kode, h.namabarang, h.satuan, h.hbelippn, h.hargajual1, h.jumlah1, "
                                                "h.jumlah2, h.markup, h.nourut, h.isi_satuan, h.idbarang AS tier_item, b.id_online FROM %1 b "
                                                "LEFT OUTER JOIN %2 h ON h.idbarang = b.idbarang WHERE b.idbarang = ? "
                                                "ORDER BY h.nourut ASC")
                                     .arg(names().Tbl_G5_barang, names().Tbl_G5_hjual),
                                 r);
    if (!local)
        return r;
    int width = 0;
    QStringList refused;
    // walk() counts items while this counts inserted tier rows; it replaces `sent` at the end, and
    // `skipped` goes on counting items. Three items with 4, 0 and 2 new tiers end as sent 6 and
    // skipped 1.
    int rowsSent = 0;
    r = walk(
        Session(), items, progress,
        [&](const QSqlDatabase &remote) {
            width = remoteWidth(remote, QStringLiteral("tb_produk_harga"), QStringLiteral("kode_varian"));
            refused.clear();
            rowsSent = 0;
        },
        [&](const QSqlDatabase &remote, int i) {
            // The joined rows of an item carry the same id_online, so the first one is enough. A
            // NULL reads as 0 and the item is skipped.
            const qint64 produk = local->at(i).isEmpty() ? 0 : local->at(i).first().value(QStringLiteral("id_online")).toLongLong();
            if (produk == 0)
                return false;
            bool any = false;
            for (const QSqlRecord &tier : local->at(i)) {
                // An item without price rows comes as one row without a tier.
                if (tier.isNull(QStringLiteral("tier_item")))
                    continue;
                const QString kode = tier.value(QStringLiteral("kode")).toString();
                if (width > 0 && kode.size() > width) {
                    // Several tiers of an item can share one code; it is named once in the
                    // message. The loop goes on to the next tier, so an item can be sent in part.
                    if (!refused.contains(kode))
                        refused << kode;
                    continue;
                }
                const int nourut = tier.value(QStringLiteral("nourut")).toInt();
                // Store, product, code and tier number together identify a tier. Only its presence
                // is tested: a tier already there keeps its remote prices, and one with a new
                // number is inserted as a new row.
                if (schema::exists(remote, QStringLiteral("SELECT 1 FROM tb_produk_harga WHERE id_toko = ? AND id_produk = ? "
                                                          "AND kode_varian = ? AND no_urut = ?"),
                                   {m_idToko, produk, kode, nourut}))
                    continue;
                const Money buy = Money::fromVariant(tier.value(QStringLiteral("hbelippn")));
                const Money sell = Money::fromVariant(tier.value(QStringLiteral("hargajual1")));
                schema::exec(remote,
                             QStringLiteral("INSERT INTO tb_produk_harga (kode_varian, produk_varian, satuan_varian, ket_hadiah, "
                                            "harga_beli, harga_jual, laba_jual, nilai_poin, nilai_voucher, min_qty, max_qty, "
                                            "markup, no_urut, id_produk, jml_poin, isi_satuan, id_toko) "
                                            "VALUES (?, ?, ?, 'Non Hadiah', ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, 0, ?, ?)"),
                             {kode, tier.value(QStringLiteral("namabarang")).toString(),
                              tier.value(QStringLiteral("satuan")).toString(), buy.toVariant(), sell.toVariant(),
                              (sell - buy).toVariant(), tier.value(QStringLiteral("jumlah1")).toInt(),
                              tier.value(QStringLiteral("jumlah2")).toInt(), tier.value(QStringLiteral("markup")).toDouble(),
                              nourut, produk, tier.value(QStringLiteral("isi_satuan")).toDouble(), m_idToko});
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

// Reads from the remote side and writes only to the local one, after the whole list has been
// looked up. If the send fails, no local id changes.
Result ItemUpload::synchroniseIds(const QList<qint64> &items, const std::function<void(int)> &progress)
{
    Result r;
    const auto local = readLocal(items, QStringLiteral("SELECT kode FROM %1 WHERE idbarang = ?").arg(names().Tbl_G5_barang), r);
    if (!local)
        return r;
    QHash<qint64, qint64> remoteIds;
    r = walk(
        Session(), items, progress, [&](const QSqlDatabase &) { remoteIds.clear(); },
        [&](const QSqlDatabase &remote, int i) {
            if (local->at(i).isEmpty())
                return false;
            const QVariant known = schema::scalar(remote, QStringLiteral("SELECT id_produk FROM tb_produk WHERE id_toko = ? "
                                                                         "AND kode_produk = ?"),
                                                  {m_idToko, local->at(i).first().value(0).toString()});
            if (!known.isValid())
                return false;
            remoteIds.insert(items.at(i), known.toLongLong());
            return true;
        });
    if (!r.ok)
        return r;
    keepRemoteIds(r, remoteIds, {});
    return r;
}

Result ItemUpload::updateSupplierCategory(const QList<qint64> &items, const std::function<void(int)> &progress)
{
    Result r;
    const auto local = readLocal(items,
                                 QStringLiteral("SELECT kode, idsupplierutama, idkategori FROM %1 WHERE idbarang = ?")
                                     .arg(names().Tbl_G5_barang),
                                 r);
    if (!local)
        return r;
    // Nothing is gathered between items, so no start step is given and the result of walk() is
    // final. An item counts as sent once its UPDATE has run, whether or not a remote row had its
    // code. The columns written are the _lokal ones, not the id_suplier and id_kategori that
    // sendItems() fills.
    return walk(Session(), items, progress, {}, [&](const QSqlDatabase &remote, int i) {
        if (local->at(i).isEmpty())
            return false;
        const QSqlRecord &row = local->at(i).first();
        schema::exec(remote,
                     QStringLiteral("UPDATE tb_produk SET id_suplier_lokal = ?, id_kategori_lokal = ? "
                                    "WHERE kode_produk = ? AND id_toko = ?"),
                     {row.value(QStringLiteral("idsupplierutama")).toInt(), row.value(QStringLiteral("idkategori")).toInt(),
                      row.value(QStringLiteral("kode")).toString(), m_idToko});
        return true;
    });
}

} // namespace itemupload
