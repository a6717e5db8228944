// Posting, unposting, editing and deleting stored purchases and returns from their lists, on
// a local database and on the server: the warehouse stock, the item's total and the stock
// card agree with the posted flag after every step, refusals store nothing, two processes
// posting one purchase post it once, and the invoice prints the document.

#include "tests/purchasing/purchasefixtures.h"
#include "tests/support/othertill.h"
#include "tests/support/workers.h"

#include "pos/core/documentposting.h"
#include "purchasing/core/purchaseinvoice.h"
#include "purchasing/core/purchaselists.h"
#include "purchasing/core/returnsave.h"
#include "shell/ui/reportrenderer.h"

#include <QTest>

using namespace purchasefixtures;
using purchaselists::List;

namespace {

// Posts purchase `argument` and reports the outcome: "posted" or the refusal's text.
const workers::Worker postPurchase(QStringLiteral("postPurchase"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const qint64 id = w.argument().toLongLong();
    w.ready();
    const SaveResult r = purchaselists::post(dm, session(), List::Purchases, id);
    w.report(r.ok() ? QStringLiteral("posted") : r.message);
    return 0;
});

double value(const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = TDMInventory::instance()->exec(sql, params);
    return q.next() ? q.value(0).toDouble() : 0;
}

// The stock row of the purchases' warehouse, the item's total and the card's sum of one item.
struct ItemState {
    double stock = 0;
    double total = 0;
    double card = 0;
    bool operator==(const ItemState &) const = default;
};
ItemState stateOf(int item)
{
    return {value(QStringLiteral("SELECT COALESCE(SUM(jumlah), 0) FROM G6_mbarang_1 WHERE idgudang = ? AND idbarang = ?"),
                  {Warehouse, item}),
            value(QStringLiteral("SELECT COALESCE(SUM(kemasan_qty_total), 0) FROM G5_barang WHERE idbarang = ?"), {item}),
            value(QStringLiteral("SELECT COALESCE(SUM(pc), 0) FROM G14_katustok WHERE idbarang = ?"), {item})};
}

QString describe(const ItemState &s) { return QStringLiteral("%1/%2/%3").arg(s.stock).arg(s.total).arg(s.card); }

// What must hold after a step: the stock row, the item's total and the card moved together by
// the stored document (`units` base units) while it is posted, and not at all while it is not.
void checkAgrees(const ItemState &start, int sign, double units, bool isPosted, const char *step)
{
    const ItemState now = stateOf(value(QStringLiteral("SELECT idbarang FROM G5_barang WHERE kode = 'MIE01'")));
    const double moved = isPosted ? sign * units : 0;
    const ItemState expected{start.stock + moved, start.total + moved, start.card + moved};
    QVERIFY2(now == expected, qPrintable(QStringLiteral("%1: %2, expected %3").arg(QLatin1String(step), describe(now),
                                                                                 describe(expected))));
}

const char *table(List list) { return list == List::Purchases ? "G7_beli" : "G7_beli_retur"; }

bool isPosted(List list, qint64 id)
{
    return value(QStringLiteral("SELECT posted FROM %1 WHERE idpembelian = ?").arg(QLatin1String(table(list))), {id}) != 0;
}

// A purchase of 2 cartons (24 pieces), or a return of 3 pieces, stored as the shop posts.
qint64 store(TDMInventory &dm, List list, int supplier, const QString &number, const QStringList &codes)
{
    PurchaseDocument doc(dm, list == List::Returns ? PurchaseKind::Return : PurchaseKind::Purchase);
    fill(doc, supplier, number, codes);
    const SaveResult r = list == List::Returns ? returnsave::saveReturn(dm, session(), doc.value())
                                               : purchasesave::savePurchase(dm, session(), doc.value());
    if (!r.ok())
        qFatal("not saved: %s", qPrintable(r.message));
    return r.id.toLongLong();
}

} // namespace

class TestPurchaseLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Save, post, unpost, post again, edit (unposted) and delete, for purchases and returns,
    // with the shop posting at the save or not, for an item with a stock row and one without.
    void postingTable_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<bool>("stockRow");
        for (const auto &[backend, mariadb] : QList<QPair<const char *, bool>>{{"sqlite", false}, {"mariadb", true}})
            for (const auto &[name, list] : QList<QPair<const char *, List>>{{"purchase", List::Purchases},
                                                                           {"return", List::Returns}})
                for (bool direct : {false, true})
                    for (bool row : {true, false})
                        QTest::addRow("%s, %s, %s, %s", backend, name, direct ? "direct" : "later",
                                      row ? "stock row" : "no stock row")
                            << mariadb << int(list) << direct << row;
    }
    void postingTable()
    {
        QFETCH(int, list);
        QFETCH(bool, direct);
        QFETCH(bool, stockRow);
        PURCHASE_SESSION(env, r, direct);
        TDMInventory &dm = env->dm();
        const List which = List(list);
        const bool isReturn = which == List::Returns;
        const int sign = isReturn ? -1 : +1;
        const double units = isReturn ? 3 : 24;
        const QStringList codes{isReturn ? QStringLiteral("3*MIE01") : QStringLiteral("2*MIE-DUS")};
        if (!stockRow)
            dm.exec(QStringLiteral("DELETE FROM G6_mbarang_1 WHERE idbarang = ?"), {r.mie});
        const ItemState start = stateOf(r.mie);

        const qint64 id = store(dm, which, r.supplier, QStringLiteral("F-100"), codes);
        QCOMPARE(isPosted(which, id), direct);
        checkAgrees(start, sign, units, direct, "save");

        const SaveResult first = purchaselists::post(dm, session(), which, id);
        // A document whose stock moved at its save is not moved again.
        QCOMPARE(first.ok(), !direct);
        if (direct)
            QCOMPARE(first.message, posting::AlreadyPosted);
        checkAgrees(start, sign, units, true, "post");

        const SaveResult undone = purchaselists::unpost(dm, session(), which, id);
        QVERIFY2(undone.ok(), qPrintable(undone.message));
        QVERIFY(!isPosted(which, id));
        checkAgrees(start, sign, units, false, "unpost");
        QCOMPARE(purchaselists::unpost(dm, session(), which, id).message, posting::NotPosted);
        checkAgrees(start, sign, units, false, "unpost twice");

        QVERIFY(purchaselists::post(dm, session(), which, id).ok());
        checkAgrees(start, sign, units, true, "post again");
        // A posted document is not deleted.
        QCOMPARE(purchaselists::remove(dm, session(), which, id).message, posting::AlreadyPosted);
        checkAgrees(start, sign, units, true, "delete refused");
        QVERIFY(purchaselists::unpost(dm, session(), which, id).ok());

        // The edit of the unposted document in its own tables: 3 cartons in place of 2, or 5
        // pieces returned in place of 3.
        PurchaseDocument edit(dm, isReturn ? PurchaseKind::Return : PurchaseKind::Purchase);
        QVERIFY(edit.loadStored(int(id)));
        QVERIFY(edit.basket().setQuantity(0, isReturn ? 5 : 3));
        const SaveResult saved = purchasesave::save(dm, session(), edit.value());
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        const qint64 last = saved.id.toLongLong();
        const double editedUnits = isReturn ? 5 : 36;
        checkAgrees(start, sign, editedUnits, direct, "edit");
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table(which)))), 1.0);
        if (isReturn) {
            // One note, the new version's.
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G10_returnbeli")), 1.0);
            QCOMPARE(value(QStringLiteral("SELECT SUM(jml) FROM G10_returnbelidetail")), 5.0);
        }
        if (direct)
            QVERIFY(purchaselists::unpost(dm, session(), which, last).ok());
        checkAgrees(start, sign, editedUnits, false, "edit unposted");
        const SaveResult removed = purchaselists::remove(dm, session(), which, last);
        QVERIFY2(removed.ok(), qPrintable(removed.message));
        const ItemState end = stateOf(r.mie);
        QVERIFY2(end == start, qPrintable(describe(end) + QStringLiteral(" after delete, not ") + describe(start)));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table(which)))), 0.0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G14_katustok")), 0.0);
        QCOMPARE(value(QStringLiteral("SELECT COALESCE(SUM(jumlah3), 0) FROM G14_sirkulasibarang")), 0.0);
        QCOMPARE(value(QStringLiteral("SELECT COALESCE(SUM(total_belanja_tunai), 0) FROM G3_supplier")), 0.0);
        // No orphan return note is left behind.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G10_returnbeli")), 0.0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G10_returnbelidetail")), 0.0);
    }

    // Each refusal of unposting stores nothing and leaves the document posted.
    void refusals_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        for (const auto &[backend, mariadb] : QList<QPair<const char *, bool>>{{"sqlite", false}, {"mariadb", true}}) {
            QTest::addRow("%s, returned", backend) << mariadb << int(List::Purchases) << "returned"
                                                   << purchaselists::ReturnedText;
            QTest::addRow("%s, paid", backend) << mariadb << int(List::Purchases) << "paid" << purchaselists::PaidText;
            QTest::addRow("%s, other year", backend) << mariadb << int(List::Purchases) << "other year"
                                                     << purchaselists::OutsideYearText;
            QTest::addRow("%s, return of a paid purchase", backend) << mariadb << int(List::Returns) << "paid"
                                                                    << purchaselists::PaidText;
        }
    }
    void refusals()
    {
        QFETCH(int, list);
        QFETCH(QString, what);
        QFETCH(QString, message);
        PURCHASE_SESSION(env, r, true);
        TDMInventory &dm = env->dm();
        const qint64 purchase = store(dm, List::Purchases, r.supplier, QStringLiteral("F-200"), {QStringLiteral("2*MIE-DUS")});
        const List which = List(list);
        qint64 id = purchase;
        if (which == List::Returns) {
            id = store(dm, List::Returns, r.supplier, QStringLiteral("R-200"), {QStringLiteral("MIE01")});
            // The note names the purchase the goods came from.
            dm.exec(QStringLiteral("UPDATE G10_returnbeli SET idpembelian = ?"), {purchase});
        }
        if (what == QLatin1String("returned"))
            dm.exec(QStringLiteral("INSERT INTO G10_returnbeli (nota, idpembelian) VALUES ('R-9', ?)"), {purchase});
        if (what == QLatin1String("paid"))
            dm.exec(QStringLiteral("INSERT INTO G11_bayarhutang (idbeli) VALUES (?)"), {purchase});
        if (what == QLatin1String("other year"))
            dm.exec(QStringLiteral("UPDATE G1_X SET tahun = 2023"));
        const ItemState before = stateOf(r.mie);
        const SaveResult refused = purchaselists::unpost(dm, session(), which, id);
        QVERIFY(refused.refused());
        QCOMPARE(refused.message, message);
        QVERIFY(isPosted(which, id));
        QVERIFY(stateOf(r.mie) == before);
    }

    // A return note already paid or journaled keeps its return; a fresh one goes with it.
    void returnDeleteKeepsNoNoteBehind_data() { BackendFixture::addBackendColumn(); }
    void returnDeleteKeepsNoNoteBehind()
    {
        PURCHASE_SESSION(env, r, false);
        TDMInventory &dm = env->dm();
        const qint64 id = store(dm, List::Returns, r.supplier, QStringLiteral("R-300"), {QStringLiteral("MIE01")});
        dm.exec(QStringLiteral("UPDATE G10_returnbeli SET lunas = ?"), {true});
        const ItemState before = stateOf(r.mie);
        QCOMPARE(purchaselists::remove(dm, session(), List::Returns, id).message, purchaselists::NoteProcessedText);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G7_beli_retur")), 1.0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G10_returnbeli")), 1.0);
        QVERIFY(stateOf(r.mie) == before);
    }

    // "Posting Semua" posts the unposted purchases the list shows, and only those.
    void postAll_data() { BackendFixture::addBackendColumn(); }
    void postAll()
    {
        PURCHASE_SESSION(env, r, false);
        TDMInventory &dm = env->dm();
        const qint64 a = store(dm, List::Purchases, r.supplier, QStringLiteral("F-1"), {QStringLiteral("2*MIE-DUS")});
        const qint64 b = store(dm, List::Purchases, r.supplier, QStringLiteral("F-2"), {QStringLiteral("MIE01")});
        const qint64 early = store(dm, List::Purchases, r.supplier, QStringLiteral("F-3"), {QStringLiteral("MIE01")});
        dm.exec(QStringLiteral("UPDATE G7_beli SET tglbeli = '2024-02-01' WHERE idpembelian = ?"), {early});
        const lists::ListKind &k = purchaselists::kind(List::Purchases);
        const lists::Filter march{QDate(2024, 3, 1), QDate(2024, 3, 31)};
        const QList<qint64> keys = lists::unpostedKeys(*TDMInventory::instance(), k, march, k.defaultOrder);
        QCOMPARE(keys, (QList<qint64>{b, a}));
        const double before = stateOf(r.mie).stock;
        const SaveResult done = k.handlers.postAll(dm, session(), keys, nullptr);
        QVERIFY2(done.ok(), qPrintable(done.message));
        QCOMPARE(done.id.toInt(), 2);
        QCOMPARE(stateOf(r.mie).stock, before + 25);
        QVERIFY(!isPosted(List::Purchases, early));
        QCOMPARE(k.handlers.postAll(dm, session(), keys, nullptr).id.toInt(), 0);
        QCOMPARE(stateOf(r.mie).stock, before + 25);
    }

    // "Posting Semua" of purchases, the other till holding the stock row of the last
    // purchase's item, then asking for the item of the first ones, which the posting holds:
    // the posting is the deadlock's victim. It posts every purchase or none, and says how
    // many it posted.
    void postAllCutByADeadlockPostsAllOrNone()
    {
        REQUIRE_MARIADB();
        const BackendFixture fixture(true);
        TDMInventory &dm = fixture.dm();
        const Rows r = addRows();
        setDirectPosting(false);
        const int gula = fixtures::addItem(QStringLiteral("GULA01"), QStringLiteral("Gula Pasir"), {{5000, 100}});
        // Both stock rows there before: the other till's lock then holds the one row alone,
        // not the gap where the first item's row would go.
        for (const int item : {r.mie, gula})
            dm.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, kemasan_qty_total, totaljual) "
                                   "VALUES (?, ?, 0, 0, 0)"),
                    {Warehouse, item});
        constexpr int Purchases = 10;
        QList<qint64> keys;
        for (int i = 1; i <= Purchases; ++i)
            keys << store(dm, List::Purchases, r.supplier, QStringLiteral("F-%1").arg(i),
                          i < Purchases ? QStringList{QStringLiteral("MIE01")}
                                        : QStringList{QStringLiteral("MIE01"), QStringLiteral("GULA01")});
        const ItemState mie = stateOf(r.mie);
        const ItemState sugar = stateOf(gula);
        const auto posted = [&] {
            return int(std::count_if(keys.cbegin(), keys.cend(), [](qint64 id) { return isPosted(List::Purchases, id); }));
        };

        OtherTill other(dm.db(), dm.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong(),
                        {QStringLiteral("UPDATE G6_mbarang_1 SET jumlah = jumlah WHERE idgudang = ? AND idbarang = ?"), {Warehouse, gula}},
                        {QStringLiteral("SELECT idbarang FROM G5_barang WHERE idbarang = ? FOR UPDATE"), {r.mie}});
        const SaveResult done = purchaselists::postAll(dm, session(), List::Purchases, keys);
        QCOMPARE(other.finish(), QString());
        if (done.ok()) {
            QCOMPARE(done.id.toInt(), Purchases);
            QCOMPARE(posted(), Purchases);
            QCOMPARE(stateOf(r.mie).stock, mie.stock + Purchases);
            QCOMPARE(stateOf(gula).stock, sugar.stock + 1);
        } else {
            QCOMPARE(posted(), 0);
            QVERIFY(stateOf(r.mie) == mie);
            QVERIFY(stateOf(gula) == sugar);
        }
        // The server took the whole posting back, so it ran again.
        QVERIFY2(done.ok(), qPrintable(done.message));
    }

    // Watched, "Posting Semua" counts the purchases as it posts them and stores what it stores
    // unwatched; stopped midway, none of them stays posted and it says so.
    void postAllWatchedAndStopped_data() { BackendFixture::addBackendColumn(); }
    void postAllWatchedAndStopped()
    {
        PURCHASE_SESSION(env, r, false);
        TDMInventory &dm = env->dm();
        QList<qint64> keys;
        for (int i = 1; i <= 4; ++i)
            keys << store(dm, List::Purchases, r.supplier, QStringLiteral("F-%1").arg(i), {QStringLiteral("MIE01")});
        const ItemState before = stateOf(r.mie);
        struct RolledBack {};
        ItemState unwatched;
        try {
            dm.transaction([&] {
                if (purchaselists::postAll(dm, session(), List::Purchases, keys).ok())
                    unwatched = stateOf(r.mie);
                throw RolledBack();
            });
        } catch (const RolledBack &) {
        }
        QVERIFY(!(unwatched == before));

        env->progress.stopIn(posting::PostManyPostingText, 2);
        std::unique_ptr<core::Progress> progress = env->progress.reporter();
        const SaveResult stopped = purchaselists::postAll(dm, session(), List::Purchases, keys, progress.get());
        QVERIFY(stopped.cancelled());
        QCOMPARE(stopped.message, core::CancelledText);
        QVERIFY(stateOf(r.mie) == before);
        for (qint64 id : keys)
            QVERIFY(!isPosted(List::Purchases, id));

        env->progress.clear();
        progress = env->progress.reporter();
        const SaveResult done = purchaselists::postAll(dm, session(), List::Purchases, keys, progress.get());
        QVERIFY2(done.ok(), qPrintable(done.message));
        QCOMPARE(done.id.toInt(), 4);
        const QList<RecordingProgress::Stage> stages = env->progress.stagesWith(posting::PostManyPostingText);
        QCOMPARE(stages.size(), 1);
        QCOMPARE(stages.first().total, qint64(4));
        QCOMPARE(stages.first().unit, QStringLiteral("faktur"));
        QCOMPARE(stages.first().counts.last(), qint64(4));
        QVERIFY(stateOf(r.mie) == unwatched);
    }

    // The return list and the damaged-goods list split the return tables between them.
    void returnsAndWriteOffs_data() { BackendFixture::addBackendColumn(); }
    void returnsAndWriteOffs()
    {
        PURCHASE_SESSION(env, r, false);
        TDMInventory &dm = env->dm();
        store(dm, List::Returns, r.supplier, QStringLiteral("R-1"), {QStringLiteral("MIE01")});
        PurchaseDocument off(dm, PurchaseKind::DamagedGoods);
        fill(off, r.supplier, QStringLiteral("RS-1"), {QStringLiteral("2*MIE01")});
        const SaveResult w = returnsave::saveReturn(dm, session(), off.value());
        QVERIFY2(w.ok(), qPrintable(w.message));
        const lists::Filter march{QDate(2024, 3, 1), QDate(2024, 3, 31)};
        const lists::Totals returns = lists::readTotals(TDMInventory::mainDb(), purchaselists::kind(List::Returns), march);
        const lists::Totals offs = lists::readTotals(TDMInventory::mainDb(), purchaselists::kind(List::DamagedGoods), march);
        QCOMPARE(returns.count, 1);
        QCOMPARE(offs.count, 1);
        QCOMPARE(offs.total.toDouble(),
                 value(QStringLiteral("SELECT totalbeli2 FROM G7_beli_retur WHERE nobeli = 'RS-1'")));
        QVERIFY(offs.total.toDouble() > 0);
        // Deleting the write-off takes its damaged-goods rows with it.
        QVERIFY(purchaselists::remove(dm, session(), List::DamagedGoods, w.id.toLongLong()).ok());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G5_barang_rusak")), 0.0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G7_beli_retur")), 1.0);
    }

    // "Hapus Data Barang": both lines of the item go, the header's total is that of the rest,
    // and what those lines moved is taken back; the purchase stays unposted, its goods waiting
    // for the list's posting.
    void removeItemLines_data() { BackendFixture::addBackendColumn(); }
    void removeItemLines()
    {
        PURCHASE_SESSION(env, r, false);
        TDMInventory &dm = env->dm();
        const ItemState start = stateOf(r.hp);
        const ItemState mieStart = stateOf(r.mie);
        const qint64 id = store(dm, List::Purchases, r.supplier, QStringLiteral("F-400"),
                                {QStringLiteral("MIE01"), QStringLiteral("HP01"), QStringLiteral("MIE01")});
        const SaveResult done = purchaselists::removeItemLines(dm, session(), id, r.mie);
        QVERIFY2(done.ok(), qPrintable(done.message));
        const qint64 now = done.id.toLongLong();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G7_belidtl WHERE idbeli = ?"), {now}), 1.0);
        QCOMPARE(value(QStringLiteral("SELECT totalbeli2 FROM G7_beli WHERE idpembelian = ?"), {now}), 1200000.0);
        QVERIFY(stateOf(r.mie) == mieStart);
        QVERIFY(stateOf(r.hp) == start);
        QVERIFY(purchaselists::post(dm, session(), List::Purchases, now).ok());
        QVERIFY(stateOf(r.mie) == mieStart);
        QCOMPARE(stateOf(r.hp).total, start.total + 1);
    }

    // Two workstations posting one purchase at once: it is posted once, the other is told.
    void twoPostingAtOnce_data() { BackendFixture::addBackendColumn(); }
    void twoPostingAtOnce()
    {
        PURCHASE_SESSION(env, r, false);
        TDMInventory &dm = env->dm();
        const double before = stateOf(r.mie).stock;
        const qint64 id = store(dm, List::Purchases, r.supplier, QStringLiteral("F-500"), {QStringLiteral("2*MIE-DUS")});
        const QList<workers::Result> results = workers::run(QStringLiteral("postPurchase"), 2, *env, QString::number(id));
        QStringList reports = workers::allReports(results);
        reports.sort();
        QStringList expected{QStringLiteral("posted"), posting::AlreadyPosted};
        expected.sort();
        QCOMPARE(reports, expected);
        QCOMPARE(stateOf(r.mie).stock, before + 24);
    }

    // The invoice: its title from "BELI", the supplier, the lines and the amount in words.
    void invoiceText_data() { BackendFixture::addBackendColumn(); }
    void invoiceText()
    {
        PURCHASE_SESSION(env, r, false);
        TDMInventory &dm = env->dm();
        const qint64 id = store(dm, List::Purchases, r.supplier, QStringLiteral("F-600"), {QStringLiteral("2*MIE-DUS")});
        const std::optional<reports::Report> invoice = purchaseinvoice::invoice(dm, List::Purchases, id);
        QVERIFY(invoice);
        QCOMPARE(invoice->variable(QStringLiteral("BELI")).toString(), QStringLiteral("Faktur Pembelian"));
        QCOMPARE(invoice->variable(QStringLiteral("rp")).toString(),
                 QStringLiteral("Sembilan Puluh Enam Ribu Rupiah"));
        const reports::PreparedReport page = reports::prepare(*invoice);
        const QStringList body = page.texts(0, reports::ItemRole::Row);
        QCOMPARE(body.join(QLatin1Char('|')), QStringLiteral("1|MIE01|Mie Instan|Dus|2|48.000|0|96.000"));
        // The whole first page, as the shop's clock and profile of the tests give it.
        const QStringList golden{QStringLiteral("TOKO  Tanggal Cetak: 05-03-2024"),
                                 QStringLiteral("Faktur Pembelian"),
                                 QStringLiteral("No Faktur  :  F-600"),
                                 QStringLiteral("Tanggal  :  05-03-2024"),
                                 QStringLiteral("Jenis  :  Tunai"),
                                 QStringLiteral("Supplier  :  Sumber Rejeki"),
                                 QStringLiteral("Alamat  :"),
                                 QStringLiteral("No  Kode Barang  Nama Barang  Satuan  Qty  Harga  Disc Rp  Total Harga"),
                                 QStringLiteral("Satuan"),
                                 QStringLiteral("1  MIE01  Mie Instan  Dus  2  48.000  0  96.000"),
                                 QStringLiteral("Jumlah  96.000"),
                                 QStringLiteral("Total Faktur  96.000,00"),
                                 QStringLiteral("Terbilang : Sembilan Puluh Enam Ribu Rupiah"),
                                 QStringLiteral("Diterima oleh  Hormat kami"),
                                 QStringLiteral("(____________________)  (____________________)"),
                                 QStringLiteral("Halaman 1 dari 1")};
        QCOMPARE(page.pageText(0).trimmed(), golden.join(QLatin1Char('\n')));
        QVERIFY(!purchaseinvoice::invoice(dm, List::Purchases, id + 100));
    }
};

WORKERS_TEST_MAIN(TestPurchaseLists)
#include "tst_purchaselists.moc"
