// Posting, unposting and deleting stored sales from their lists, on a local database and on
// the server: the warehouse stock, the item's total and the stock card agree with the posted
// flag after every step, refusals store nothing, the order, cancelled and return lists work
// on their own tables, and the invoices print the stored document.

#include "tests/pos/goldenfiles.h"
#include "tests/pos/salefixtures.h"
#include "tests/support/heldlock.h"
#include "tests/support/othertill.h"
#include "tests/support/workers.h"

#include "pos/core/documentposting.h"
#include "pos/core/receiptreports.h"
#include "pos/core/salesave.h"
#include "pos/core/salesdocumentkind.h"
#include "pos/core/saleslists.h"
#include "pos/core/storedsales.h"
#include "shell/core/listkind.h"
#include "shell/core/savepath.h"
#include "shell/ui/reportrenderer.h"
#include "stock/core/stockrecords.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

using namespace salefixtures;
using saleslists::List;

namespace {

// Posts sale `argument` and reports the outcome: "posted" or the refusal's text.
const workers::Worker postSale(QStringLiteral("postSale"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const qint64 id = w.argument().toLongLong();
    w.ready();
    const SaveResult r = saleslists::post(dm, cashier(), List::Sales, id);
    w.report(r.ok() ? QStringLiteral("posted") : r.message);
    return 0;
});

// The current row's backend with the shop posting sales at the save (`direct`) or later, and
// the goods; nothing when the row is skipped.
struct Shop {
    std::unique_ptr<BackendFixture> fixture;
    Goods goods;
    TDMInventory &dm() const { return fixture->dm(); }
};
std::optional<Shop> openShop(bool direct)
{
    std::unique_ptr<BackendFixture> f = rowBackend();
    if (!f)
        return std::nullopt;
    setSwitches(f->dm(), {.directPosting = direct});
    const Goods g = addGoods();
    return Shop{std::move(f), g};
}

struct Stored {
    qint64 id = 0;
    QString number;
};

// A sale of 2 sabun and 3 sampo.
Stored saveSale(TDMInventory &dm)
{
    Sale sale(dm);
    sale.add(QStringLiteral("BRG101"), 2).add(QStringLiteral("BRG102"), 3).pay(100000);
    const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
    if (!r.ok())
        qFatal("sale not saved: %s", qPrintable(r.save.message));
    return {r.save.id.toLongLong(), r.nojual};
}

void run(const QString &sql, const QVariantList &params = {}) { TDMInventory::instance()->exec(sql, params); }

double value(const QString &sql, const QVariantList &params = {}) { return stored(sql, params).toDouble(); }

bool posted(const QString &table, qint64 id)
{
    return stored(QStringLiteral("SELECT posted FROM %1 WHERE idpenjualan = ?").arg(table), {id}).toBool();
}

// The stock row (0 when missing), the item's total and the card's sum of one item.
struct ItemState {
    double stock = 0;
    double total = 0;
    double card = 0;
};
ItemState stateOf(int item)
{
    return {value(QStringLiteral("SELECT COALESCE(SUM(jumlah), 0) FROM G6_mbarang_1 WHERE idgudang = 2 AND idbarang = ?"),
                  {item}),
            value(QStringLiteral("SELECT COALESCE(SUM(kemasan_qty_total), 0) FROM G5_barang WHERE idbarang = ?"), {item}),
            value(QStringLiteral("SELECT COALESCE(SUM(pc), 0) FROM G14_katustok WHERE idbarang = ?"), {item})};
}

// What must hold after every step: the item moved by `sold` exactly when the sale is posted;
// a line whose item is gone moves nothing, posted or not.
void checkAgrees(const Goods &g, const ItemState &start, bool isPosted, bool itemGone, const char *step)
{
    const double moved = isPosted && !itemGone ? 2 : 0;
    const ItemState now = stateOf(g.sabun);
    QVERIFY2(qFuzzyCompare(1 + now.stock, 1 + start.stock - moved), step);
    QVERIFY2(qFuzzyCompare(1 + now.card, 1 + start.card - moved), step);
    if (!itemGone)
        QVERIFY2(qFuzzyCompare(1 + now.total, 1 + start.total - moved), step);
    const ItemState sampo = stateOf(g.sampo);
    QVERIFY2(qFuzzyCompare(1 + sampo.stock, 1 + 1000 - (isPosted ? 3 : 0)), step);
}

// Every row count and stock figure a refused action must leave as it was.
QString snapshot(const Goods &g, qint64 id)
{
    const ItemState s = stateOf(g.sabun);
    return writtenRows({QStringLiteral("G8_jual_1"), QStringLiteral("G8_jualdtl_1"), QStringLiteral("G14_katustok")}) +
           QStringLiteral(" %1/%2/%3 posted=%4 unposting=%5")
               .arg(s.stock)
               .arg(s.total)
               .arg(s.card)
               .arg(posted(QStringLiteral("G8_jual_1"), id))
               .arg(stored(QStringLiteral("SELECT unposting FROM G8_jual_1 WHERE idpenjualan = ?"), {id}).toInt());
}

// A document of `table` with one line of 4 sabun, stored unposted under id `id`.
void storeDocument(const QString &table, const QString &lineTable, qint64 id, const QString &number, int sabun)
{
    run(QStringLiteral("INSERT INTO %1 (idpenjualan, nojual, tgljual, jam, idpembeli, idgudang, jenisjual, "
                                  "totaljual2, posted) VALUES (?, ?, '2024-03-05', '10:00:00', 1, 2, 'Tunai', 20000, 0)")
                       .arg(table),
                   {id, number});
    run(QStringLiteral("INSERT INTO %1 (idJual, idbarang, idgudang, jml, jumlahtotal, total_jml_var, kode_var, "
                                  "nama_var, hjual2, bulandet, tahundet) VALUES (?, ?, 2, 4, 4, 4, 'BRG101', 'Sabun Mandi', 20000, 3, 2024)")
                       .arg(lineTable),
                   {id, sabun});
}


// Every row `sql` reads, a line each; sorted when the statement gives no order.
QString rowsOf(const QString &sql, bool sorted = false)
{
    QSqlQuery q(TDMInventory::mainDb());
    if (!q.exec(sql))
        qFatal("%s", qPrintable(q.lastError().text()));
    QStringList rows;
    const int columns = q.record().count();
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < columns; ++i)
            values << q.value(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    if (sorted)
        rows.sort();
    return rows.join(QLatin1Char('\n'));
}

// What a posting writes, whatever the keys the database handed out: the documents' flags,
// the stock rows, the items' quantities, the card rows in the order they were written and
// the log.
QString postingRows(const QString &header)
{
    return rowsOf(QStringLiteral("SELECT idpenjualan, posted, unposting FROM %1 ORDER BY idpenjualan").arg(header)) +
           rowsOf(QStringLiteral("SELECT idgudang, idbarang, jumlah, kemasan_qty_total, totaljual, totalreturjual "
                                 "FROM G6_mbarang_1 ORDER BY idgudang, idbarang")) +
           rowsOf(QStringLiteral("SELECT idbarang, kemasan_qty, kemasan_qty_total FROM G5_barang ORDER BY idbarang")) +
           rowsOf(QStringLiteral("SELECT nobukti, tanggal, hari, pukul, keterangan, namabarang, kode, pc, idbarang, "
                                 "idtrans, idjual, idpelanggan, periode, tahun, mingguke FROM G14_katustok ORDER BY NoUrut")) +
           rowsOf(QStringLiteral("SELECT keterangan, ketmemo FROM G1_myvandupesan"), true);
}

struct RolledBack {};

// Three unposted sales of a fresh shop, for a posting that meets another program's hold:
// their keys, what their posting rows were, and the start of the wait's text.
struct HeldPosting {
    static inline const QString Header = QStringLiteral("G8_jual_1");
    explicit HeldPosting(bool mariadb) : fixture(std::make_unique<BackendFixture>(mariadb))
    {
        setSwitches(fixture->dm(), {.directPosting = false});
        addGoods();
        for (int i = 0; i < 3; ++i)
            ids << saveSale(fixture->dm()).id;
        before = postingRows(Header);
    }
    std::unique_ptr<BackendFixture> fixture;
    QList<qint64> ids;
    QString before;
    const QString waiting = core::WaitingText.left(core::WaitingText.indexOf(QLatin1String("%1")));
};

// The rows of a data table, one per backend.
const QList<QPair<const char *, bool>> &backends()
{
    static const QList<QPair<const char *, bool>> rows{{"sqlite", false}, {"mariadb", true}};
    return rows;
}
} // namespace

class TestSalesLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Save, post, unpost and post again, with the shop posting sales at the save or not, for
    // an item with its stock row, one without and one deleted from the item master.
    void postingTable_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QString>("item");
        const QList<QPair<bool, const char *>> rows{{false, "stock row"}, {true, "stock row"}, {false, "no stock row"},
                                                    {true, "no stock row"}, {false, "deleted item"}};
        QList<QPair<QByteArray, bool>> backends{{"sqlite", false}, {"mariadb", true}};
        for (const auto &[backend, mariadb] : backends)
            for (const auto &[direct, item] : rows)
                QTest::addRow("%s, %s, %s", backend.constData(), direct ? "direct" : "later", item)
                    << mariadb << direct << QString::fromLatin1(item);
    }
    void postingTable()
    {
        QFETCH(bool, direct);
        QFETCH(QString, item);
        const auto shop = openShop(direct);
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        const Goods &g = shop->goods;
        if (item == QLatin1String("no stock row"))
            run(QStringLiteral("DELETE FROM G6_mbarang_1 WHERE idbarang = ?"), {g.sabun});
        const ItemState start = stateOf(g.sabun);
        const Stored sale = saveSale(dm);
        const bool gone = item == QLatin1String("deleted item");
        if (gone)
            run(QStringLiteral("DELETE FROM G5_barang WHERE idbarang = ?"), {g.sabun});
        QCOMPARE(posted(QStringLiteral("G8_jual_1"), sale.id), direct);
        checkAgrees(g, start, direct, gone, "save");

        const SaveResult first = saleslists::post(dm, cashier(), List::Sales, sale.id);
        // A sale whose stock moved at its save is not moved again.
        QCOMPARE(first.ok(), !direct);
        if (direct)
            QCOMPARE(first.message, posting::AlreadyPosted);
        // The posting names the line it passed over.
        if (gone)
            QCOMPARE(first.message, posting::passedOverText({posting::Line{.idbarang = g.sabun, .kode = QStringLiteral("BRG101")}}));
        checkAgrees(g, start, true, gone, "post");

        QVERIFY(saleslists::unpost(dm, cashier(), List::Sales, sale.id).ok());
        checkAgrees(g, start, false, gone, "unpost");
        QCOMPARE(stored(QStringLiteral("SELECT unposting FROM G8_jual_1 WHERE idpenjualan = ?"), {sale.id}).toInt(), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G14_katustok WHERE idjual = ?"), {sale.id}), 0);

        QVERIFY(saleslists::post(dm, cashier(), List::Sales, sale.id).ok());
        checkAgrees(g, start, true, gone, "post again");
        QCOMPARE(saleslists::post(dm, cashier(), List::Sales, sale.id).message, posting::AlreadyPosted);
        checkAgrees(g, start, true, gone, "post twice");
    }

    // Each refusal of unposting stores nothing.
    void refusals_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        for (const auto &[backend, mariadb] : backends()) {
            QTest::addRow("%s, returned", backend) << mariadb << "returned" << saleslists::ReturnedText;
            QTest::addRow("%s, paid", backend) << mariadb << "paid" << saleslists::PaidText;
            QTest::addRow("%s, other year", backend) << mariadb << "other year" << saleslists::OutsideYearText;
            QTest::addRow("%s, not posted", backend) << mariadb << "not posted" << posting::NotPosted;
        }
    }
    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        const auto shop = openShop(what != QLatin1String("not posted"));
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        const Goods &g = shop->goods;
        const Stored sale = saveSale(dm);
        if (what == QLatin1String("returned"))
            run(QStringLiteral("INSERT INTO G10_returnjual (nota, idpenjualan) VALUES ('R1', ?)"), {sale.id});
        if (what == QLatin1String("paid"))
            run(QStringLiteral("INSERT INTO G11_bayarpiutang (idjual) VALUES (?)"), {sale.id});
        if (what == QLatin1String("other year"))
            run(QStringLiteral("UPDATE G1_X SET tahun = 2023"));
        const QString before = snapshot(g, sale.id);
        const SaveResult r = saleslists::unpost(dm, cashier(), List::Sales, sale.id);
        QVERIFY(r.refused());
        QCOMPARE(r.message, message);
        QCOMPARE(snapshot(g, sale.id), before);
    }

    // "Posting Semua" posts the unposted sales the list shows, and only those.
    void postAll_data() { BackendFixture::addBackendColumn(); }
    void postAll()
    {
        const auto shop = openShop(false);
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        const Goods &g = shop->goods;
        const Stored a = saveSale(dm);
        const Stored b = saveSale(dm);
        const Stored other = saveSale(dm);
        const Stored early = saveSale(dm);
        run(QStringLiteral("UPDATE G8_jual_1 SET tgljual = '2024-02-01' WHERE idpenjualan = ?"), {early.id});
        QVERIFY(saleslists::post(dm, cashier(), List::Sales, other.id).ok());
        const lists::ListKind &k = saleslists::kind(List::Sales);
        const lists::Filter march{QDate(2024, 3, 1), QDate(2024, 3, 31)};
        const QList<qint64> keys = lists::unpostedKeys(*TDMInventory::instance(), k, march, k.defaultOrder);
        QCOMPARE(keys, (QList<qint64>{b.id, a.id}));
        const SaveResult r = k.handlers.postAll(dm, cashier(), keys, nullptr);
        QVERIFY(r.ok());
        QCOMPARE(r.id.toInt(), 2);
        for (qint64 id : {a.id, b.id, other.id})
            QVERIFY(posted(QStringLiteral("G8_jual_1"), id));
        QVERIFY(!posted(QStringLiteral("G8_jual_1"), early.id));
        QCOMPARE(stockOf(g.sabun), 1000.0 - 3 * 2);
        // Once more: nothing is left to post and nothing moves.
        QCOMPARE(k.handlers.postAll(dm, cashier(), keys, nullptr).id.toInt(), 0);
        QCOMPARE(stockOf(g.sabun), 1000.0 - 3 * 2);
        const lists::Totals t = lists::readTotals(TDMInventory::mainDb(), k, march);
        QCOMPARE(t.count, 3);
    }

    // The lines whose item left the item master are told from the others however many items
    // a document names (more than one lookup asks for), each item however often it comes.
    void goneItemsAmongManyLines_data() { BackendFixture::addBackendColumn(); }
    void goneItemsAmongManyLines()
    {
        const std::unique_ptr<BackendFixture> f = rowBackend();
        if (!f)
            return;
        TDMInventory &dm = f->dm();
        QList<int> items;
        dm.transaction([&] {
            for (int i = 0; i < 150; ++i)
                items << int(dm.insert(QStringLiteral("INSERT INTO G5_barang (kode, namabarang) VALUES (?, ?)"),
                                       {QStringLiteral("MANY%1").arg(i), QStringLiteral("Barang %1").arg(i)}));
        });
        // Every third item goes; one line names no item.
        QSet<int> gone;
        for (int i = 0; i < items.size(); i += 3)
            gone.insert(items.at(i));
        for (int id : std::as_const(gone))
            dm.exec(QStringLiteral("DELETE FROM G5_barang WHERE idbarang = ?"), {id});
        posting::Document d;
        for (int round = 0; round < 2; ++round)
            for (int i = items.size() - 1; i >= 0; --i)
                d.lines << posting::Line{.idbarang = items.at(i), .kode = QStringLiteral("MANY%1").arg(i)};
        d.lines << posting::Line{.idbarang = 0};
        QList<int> expectedMarked;
        for (const posting::Line &l : std::as_const(d.lines))
            if (gone.contains(l.idbarang))
                expectedMarked << l.idbarang;

        QList<int> lineItems;
        for (const posting::Line &l : std::as_const(d.lines))
            lineItems << l.idbarang;
        const QList<posting::Line> marked = posting::markGoneItems(d, stock::StockRecords(dm).lockPresentItems(lineItems));
        QList<int> markedItems;
        for (const posting::Line &l : marked)
            markedItems << l.idbarang;
        QCOMPARE(markedItems, expectedMarked);
        for (const posting::Line &l : std::as_const(d.lines))
            QCOMPARE(l.itemGone, gone.contains(l.idbarang));
    }

    // "Posting Semua" leaves exactly the rows that posting each document alone leaves, one
    // posted already, one gone and one named twice passed over; a return list's documents
    // move their goods back only where a return record says so.
    void postAllAsOneByOne_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("list");
        for (const auto &[backend, mariadb] : backends()) {
            QTest::addRow("%s, sales", backend) << mariadb << int(List::Sales);
            QTest::addRow("%s, returns", backend) << mariadb << int(List::Returns);
        }
    }
    void postAllAsOneByOne()
    {
        QFETCH(int, list);
        const auto shop = openShop(false);
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        const Goods &g = shop->goods;
        const List which = List(list);
        const SalesDocumentKind &doc = saleslists::documentKind(which);
        // The first posting of the milk makes its stock row.
        run(QStringLiteral("DELETE FROM G6_mbarang_1 WHERE idbarang = ?"), {g.susu});
        QList<qint64> ids;
        for (int i = 0; i < 4; ++i) {
            if (which == List::Sales) {
                Sale sale(dm);
                sale.add(QStringLiteral("BRG101"), 1 + i).add(QStringLiteral("BRG103"), 2).add(QStringLiteral("BRG102"), 3);
                sale.pay(200000);
                const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
                QVERIFY2(r.ok(), qPrintable(r.save.message));
                ids << r.save.id.toLongLong();
            } else {
                const QString number = QStringLiteral("R-%1").arg(i);
                storeDocument(doc.headerTable, doc.lineTable, 100 + i, number, i % 2 ? g.sabun : g.susu);
                if (i != 2)
                    run(QStringLiteral("INSERT INTO G10_returnjual (nota, idpenjualan) VALUES (?, 999)"), {number});
                ids << 100 + i;
            }
        }
        QVERIFY(saleslists::post(dm, cashier(), which, ids.at(1)).ok());
        const QList<qint64> asked = ids + QList<qint64>{ids.at(0), 99999};

        qint64 postedAlone = 0;
        QString alone;
        try {
            dm.transaction([&] {
                for (qint64 id : asked)
                    if (saleslists::post(dm, cashier(), which, id).ok())
                        ++postedAlone;
                alone = postingRows(doc.headerTable);
                throw RolledBack();
            });
        } catch (const RolledBack &) {
        }
        QCOMPARE(postedAlone, ids.size() - 1);
        QVERIFY(postingRows(doc.headerTable) != alone);

        const SaveResult all = saleslists::postAll(dm, cashier(), which, asked);
        QVERIFY2(all.ok(), qPrintable(all.message));
        QCOMPARE(all.id.toLongLong(), postedAlone);
        QCOMPARE(postingRows(doc.headerTable), alone);
    }

    // "Posting Semua" watched names the documents it posts ("x dari 5 faktur") and stores what
    // it stores unwatched; stopped midway, nothing of it stays and it says so.
    void postAllWatchedAndStopped_data() { BackendFixture::addBackendColumn(); }
    void postAllWatchedAndStopped()
    {
        const auto shop = openShop(false);
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        TestEnv &env = shop->fixture->env();
        const QString header = QStringLiteral("G8_jual_1");
        QList<qint64> ids;
        for (int i = 0; i < 5; ++i)
            ids << saveSale(dm).id;
        const QString before = postingRows(header);

        QString unwatched;
        bool postedUnwatched = false;
        try {
            dm.transaction([&] {
                postedUnwatched = saleslists::postAll(dm, cashier(), List::Sales, ids).ok();
                unwatched = postingRows(header);
                throw RolledBack();
            });
        } catch (const RolledBack &) {
        }
        QVERIFY(postedUnwatched);
        QCOMPARE(postingRows(header), before);

        env.progress.stopIn(posting::PostManyPostingText, 3);
        std::unique_ptr<core::Progress> progress = env.progress.reporter();
        const SaveResult stopped = saleslists::postAll(dm, cashier(), List::Sales, ids, progress.get());
        QVERIFY(stopped.cancelled());
        QCOMPARE(stopped.message, core::CancelledText);
        QVERIFY(env.progress.stopGranted);
        QCOMPARE(postingRows(header), before);

        env.progress.clear();
        progress = env.progress.reporter();
        const SaveResult watched = saleslists::postAll(dm, cashier(), List::Sales, ids, progress.get());
        QVERIFY2(watched.ok(), qPrintable(watched.message));
        QCOMPARE(watched.id.toInt(), 5);
        const QList<RecordingProgress::Stage> posting = env.progress.stagesWith(posting::PostManyPostingText);
        QCOMPARE(posting.size(), 1);
        QCOMPARE(posting.first().total, qint64(5));
        QCOMPARE(posting.first().unit, QStringLiteral("faktur"));
        QVERIFY(posting.first().cancellable);
        QCOMPARE(posting.first().counts.last(), qint64(5));
        QCOMPARE(postingRows(header), unwatched);
    }

    // "Posting Semua" while another program holds the local database: the wait is told from
    // its first moment, with the seconds waited, as a stage that may be stopped; stopped
    // there, nothing is posted. Once the other program lets go the posting runs on and names
    // its stages to the end, the stock rows written after the last document counted.
    void postAllTellsItsWaitForAnotherProgram()
    {
        const HeldPosting scene(false);
        TDMInventory &dm = scene.fixture->dm();
        TestEnv &env = scene.fixture->env();

        const QString file = dm.db().databaseName();
        env.progress.stopIn(scene.waiting);
        std::unique_ptr<core::Progress> progress = env.progress.reporter();
        SaveResult stopped;
        {
            const HeldLock other(file, 60000);
            stopped = saleslists::postAll(dm, cashier(), List::Sales, scene.ids, progress.get());
        }
        QVERIFY(stopped.cancelled());
        QCOMPARE(stopped.message, core::CancelledText);
        QCOMPARE(env.progress.stages.size(), 1);
        QVERIFY(env.progress.stages.first().text.startsWith(scene.waiting));
        QVERIFY(env.progress.stages.first().cancellable);
        QCOMPARE(postingRows(HeldPosting::Header), scene.before);

        env.progress.clear();
        progress = env.progress.reporter();
        SaveResult posted;
        {
            const HeldLock other(file, 1500);
            posted = saleslists::postAll(dm, cashier(), List::Sales, scene.ids, progress.get());
        }
        QVERIFY2(posted.ok(), qPrintable(posted.message));
        QCOMPARE(posted.id.toInt(), 3);
        QStringList texts;
        for (const RecordingProgress::Stage &stage : std::as_const(env.progress.stages))
            if (!stage.text.startsWith(scene.waiting) || texts.isEmpty() || !texts.last().startsWith(scene.waiting))
                texts << stage.text;
            else
                texts.last() = stage.text;
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts.at(0), core::WaitingText.arg(1));
        QCOMPARE(texts.mid(1), (QStringList{posting::PostManyReadingText, posting::PostManyPostingText,
                                            posting::PostManyStockText}));
        QVERIFY(postingRows(HeldPosting::Header) != scene.before);
    }

    // "Posting Semua" on a server while another program holds the sales' rows: each try of the
    // lock wait runs the program's events while its statement waits (a timer of the windows'
    // thread sees the posting's locking statement running, in every try), and "Batal",
    // pressed in the middle of a try, is taken at the report after it: no try begins after it,
    // and nothing of the posting stays.
    void postAllRunsEventsThroughEachLockWait()
    {
        REQUIRE_MARIADB();
        const HeldPosting scene(true);
        TDMInventory &dm = scene.fixture->dm();
        TestEnv &env = scene.fixture->env();
        const qint64 posting = dm.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        // Whether the posting's connection is in the middle of its locking statement now, asked
        // on a connection of its own: a window whose thread ran that statement could take no
        // event until it ended.
        QSqlDatabase watch = scene.fixture->secondConnection();
        QSqlQuery waits(watch);
        const auto postingWaits = [&] {
            waits.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ? AND COMMAND <> 'Sleep' "
                                         "AND INFO LIKE '%FOR UPDATE%'"));
            waits.addBindValue(posting);
            return waits.exec() && waits.next() && waits.value(0).toInt() > 0;
        };

        // Another program (a process of its own) holds every sale's header.
        QProcess other;
        QProcessEnvironment otherEnv = QProcessEnvironment::systemEnvironment();
        otherEnv.insert(QStringLiteral("MYSQL_PWD"), testmariadb::password());
        other.setProcessEnvironment(otherEnv);
        other.start(QStringLiteral("mariadb"),
                    {QStringLiteral("--no-defaults"), QStringLiteral("-h"), testmariadb::host(), QStringLiteral("-P"),
                     QString::number(testmariadb::port()), QStringLiteral("-u"), testmariadb::user(), QStringLiteral("-N"),
                     QStringLiteral("-B"), QStringLiteral("--unbuffered"), dm.db().databaseName(), QStringLiteral("-e"),
                     QStringLiteral("START TRANSACTION; SELECT COUNT(*) FROM %1 WHERE idpenjualan > 0 FOR UPDATE; "
                                    "SELECT 'held'; SELECT SLEEP(600);")
                         .arg(HeldPosting::Header)});
        QByteArray told;
        while (!told.contains("held") && other.state() != QProcess::NotRunning && other.waitForReadyRead(30000))
            told += other.readAllStandardOutput();
        QVERIFY2(told.contains("held"), qPrintable(QString::fromLocal8Bit(told + other.readAllStandardError())));

        // The try a stop is asked in, counted from 0: the first tick that sees the posting wait
        // in it asks.
        constexpr int StopInTry = 2;
        QList<int> seenWaiting;   // per try: the timer's ticks that saw the posting wait
        qsizetype triesAtStop = -1;
        const auto triesTold = [&] { return env.progress.stagesWith(scene.waiting).size(); };
        QTimer ticks;
        ticks.setInterval(10);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            if (!postingWaits())
                return;
            const qsizetype tried = triesTold();
            while (seenWaiting.size() <= tried)
                seenWaiting << 0;
            ++seenWaiting[tried];
            if (tried == StopInTry && triesAtStop < 0) {
                triesAtStop = tried;
                env.progress.stopIn(scene.waiting);
            }
        });
        std::unique_ptr<core::Progress> progress = env.progress.reporter();
        ticks.start();
        const SaveResult stopped = saleslists::postAll(dm, cashier(), List::Sales, scene.ids, progress.get());
        ticks.stop();
        other.kill();
        other.waitForFinished();

        // Seen waiting in every try up to the stop, the events running through each.
        QCOMPARE(seenWaiting.size(), StopInTry + 1);
        for (qsizetype i = 0; i < seenWaiting.size(); ++i)
            QVERIFY2(seenWaiting.at(i) > 0, qPrintable(QStringLiteral("try %1").arg(i + 1)));
        QVERIFY2(stopped.cancelled(), qPrintable(stopped.message));
        QCOMPARE(stopped.message, core::CancelledText);
        // Taken at the report after the try it was pressed in.
        QCOMPARE(triesAtStop, qsizetype(StopInTry));
        QCOMPARE(triesTold(), StopInTry + 1);
        QVERIFY(env.progress.stopGranted);
        QCOMPARE(postingRows(HeldPosting::Header), scene.before);
    }

    // A page of the list holds the first rows of the whole ordered list: in the list's order,
    // in an order by a customer column or by a column's position (as a title click orders by
    // a name the result has twice), and while searching by number or by customer; a sale
    // whose customer is gone is listed.
    void pageAsOrderedRows_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("searchField");
        QTest::addColumn<QString>("searchText");
        for (const auto &[backend, mariadb] : backends()) {
            QTest::addRow("%s, by number", backend) << mariadb << QString() << -1 << QString();
            QTest::addRow("%s, by customer", backend) << mariadb << QStringLiteral(" ORDER BY nama DESC, nojual ASC") << -1
                                                      << QString();
            QTest::addRow("%s, by position", backend) << mariadb << QStringLiteral(" ORDER BY 2 DESC") << -1 << QString();
            QTest::addRow("%s, number searched", backend) << mariadb << QString() << 0 << QStringLiteral("J-0");
            QTest::addRow("%s, customer searched", backend) << mariadb << QString() << 1 << QStringLiteral("an B");
        }
    }
    void pageAsOrderedRows()
    {
        QFETCH(QString, order);
        QFETCH(int, searchField);
        QFETCH(QString, searchText);
        const auto shop = openShop(false);
        if (!shop)
            return;
        for (int c = 0; c < 3; ++c)
            run(QStringLiteral("INSERT INTO G4_pembeli_1 (idpembeli, kode, nama) VALUES (?, ?, ?)"),
                {501 + c, QStringLiteral("C%1").arg(c), QStringLiteral("Pelanggan %1").arg(QChar(u'A' + c))});
        // Numbers that do not follow the dates, one sale in February, one of a customer gone.
        for (int i = 0; i < 12; ++i)
            run(QStringLiteral("INSERT INTO G8_jual_1 (idpenjualan, nojual, tgljual, jam, idpembeli, totaljual2, posted) "
                               "VALUES (?, ?, ?, '10:00:00', ?, ?, 0)"),
                {i + 1, QStringLiteral("J-%1").arg((i * 7) % 12, 2, 10, QLatin1Char('0')),
                 QDate(2024, i == 5 ? 2 : 3, 1 + (i * 5) % 28), i == 8 ? 999 : 501 + i % 3, 1000 * (i + 1)});
        lists::ListKind k = saleslists::kind(List::Sales);
        k.pageSize = 3;
        const lists::Filter f{QDate(2024, 3, 1), QDate(2024, 3, 31), searchField, searchText};
        const QString ordered = order.isEmpty() ? k.defaultOrder : order;
        const auto read = [&](const BoundStatement &st, int most) {
            QSqlQuery q = liststatement::run(TDMInventory::mainDb(), st.sql, st.values, lists::dates(f));
            QStringList rows;
            const QSqlRecord record = q.record();
            while (rows.size() < most && q.next()) {
                QStringList values;
                for (int c = 0; c < record.count(); ++c)
                    values << record.fieldName(c) + QLatin1Char('=') + q.value(c).toString();
                rows << values.join(QLatin1Char(' '));
            }
            return rows;
        };
        const QStringList all = read(lists::rows(k, f, ordered), 1000);
        QVERIFY(all.size() > k.pageSize);
        QCOMPARE(read(lists::page(k, f, ordered, k.pageSize), 1000), all.mid(0, k.pageSize));
    }

    // A posted sale is not deleted; unposted, its delete takes back what its save moved.
    void deleteAfterPost_data() { BackendFixture::addBackendColumn(); }
    void deleteAfterPost()
    {
        const auto shop = openShop(false);
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        const Goods &g = shop->goods;
        const ItemState start = stateOf(g.sabun);
        const Stored sale = saveSale(dm);
        QVERIFY(saleslists::post(dm, cashier(), List::Sales, sale.id).ok());
        const QString before = snapshot(g, sale.id);
        const SaveResult refused = saleslists::remove(dm, cashier(), List::Sales, sale.id);
        QCOMPARE(refused.message, posting::AlreadyPosted);
        QCOMPARE(snapshot(g, sale.id), before);

        QVERIFY(saleslists::unpost(dm, cashier(), List::Sales, sale.id).ok());
        QVERIFY(saleslists::remove(dm, cashier(), List::Sales, sale.id).ok());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1")), 0);
        const ItemState end = stateOf(g.sabun);
        QCOMPARE(end.stock, start.stock);
        QCOMPARE(end.total, start.total);
        QCOMPARE(end.card, start.card);
        QCOMPARE(value(QStringLiteral("SELECT COALESCE(SUM(jum_nota), 0) FROM G8_jual_hari")), 0.0);
        QCOMPARE(value(QStringLiteral("SELECT COALESCE(SUM(jumlah3), 0) FROM G14_sirkulasibarang WHERE idbarang = ?"),
                       {g.sabun}),
                 0.0);
    }

    // An edit reads the version it replaces before it holds anything: a version another
    // workstation posted or removed since is not taken back again.
    void staleVersionIsNotTakenBack_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("removed");
        QTest::newRow("sqlite posted since") << false << false;
        QTest::newRow("sqlite removed since") << false << true;
        QTest::newRow("mariadb posted since") << true << false;
        QTest::newRow("mariadb removed since") << true << true;
    }
    void staleVersionIsNotTakenBack()
    {
        QFETCH(bool, removed);
        const auto shop = openShop(false);
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        const Stored sale = saveSale(dm);
        const SalesDocumentKind &kind = SalesDocumentKind::of(SalesKind::Sale);
        const std::optional<posting::Document> read = storedsales::load(dm, kind, sale.id);
        QVERIFY(read);
        QVERIFY(removed ? saleslists::remove(dm, cashier(), List::Sales, sale.id).ok()
                        : saleslists::post(dm, cashier(), List::Sales, sale.id).ok());
        const QString before = snapshot(shop->goods, sale.id);
        QString refused;
        try {
            dm.transaction([&] { storedsales::takeBack(dm, kind, *read); });
        } catch (const SaveRefusal &e) {
            refused = e.text;
        }
        QCOMPARE(refused, removed ? posting::Gone : posting::AlreadyPosted);
        QCOMPARE(snapshot(shop->goods, sale.id), before);
    }

    // Orders and cancelled sales move no stock when posted; a return moves its goods back in;
    // a delete on those lists leaves the sale that shares the id alone.
    void otherLists_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<double>("moved");
        for (const auto &[backend, mariadb] : backends()) {
            QTest::addRow("%s, cancelled", backend) << mariadb << int(List::Voids) << "G8_jual_b" << "G8_jualdtl_b" << 0.0;
            QTest::addRow("%s, return", backend) << mariadb << int(List::Returns) << "G8_jual_retur" << "G8_jualdtl_retur"
                                                 << 4.0;
        }
    }
    void otherLists()
    {
        QFETCH(int, list);
        QFETCH(QString, header);
        QFETCH(QString, lines);
        QFETCH(double, moved);
        const auto shop = openShop(false);
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        const Goods &g = shop->goods;
        const Stored sale = saveSale(dm);
        storeDocument(header, lines, sale.id, QStringLiteral("X-1"), g.sabun);
        // The return record that says the goods came back, of the return stored under that id.
        run(QStringLiteral("INSERT INTO G10_returnjual (nota, idpenjualan, idretur) VALUES ('X-1', 999, ?)"), {sale.id});
        const List which = List(list);
        QVERIFY(saleslists::post(dm, cashier(), which, sale.id).ok());
        QVERIFY(posted(header, sale.id));
        QVERIFY(!posted(QStringLiteral("G8_jual_1"), sale.id));
        QCOMPARE(stockOf(g.sabun), 1000.0 + moved);
        QVERIFY(saleslists::unpost(dm, cashier(), which, sale.id).ok());
        QCOMPARE(stockOf(g.sabun), 1000.0);
        QCOMPARE(stored(QStringLiteral("SELECT unposting FROM %1 WHERE idpenjualan = ?").arg(header), {sale.id}).toInt(), 1);
        const SaveResult removed = saleslists::remove(dm, cashier(), which, sale.id);
        QVERIFY2(removed.ok(), qPrintable(removed.message));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1").arg(header)), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1").arg(lines)), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE idpenjualan = ?"), {sale.id}), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1 WHERE idJual = ?"), {sale.id}), 2);
    }

    // The small and large invoices of a stored sale: paid in full it prints what it paid and
    // its change, otherwise its down payment and its rest; the amount in words includes the
    // tax; the order list prints its own table's document under the same title.
    void invoices_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("paidInFull");
        QTest::addColumn<QString>("golden");
        QTest::newRow("small, paid") << false << true << "faktur-jual-kecil.txt";
        QTest::newRow("large, rest open") << true << false << "faktur-jual-besar.txt";
    }
    void invoices()
    {
        QFETCH(bool, large);
        QFETCH(bool, paidInFull);
        QFETCH(QString, golden);
        TestEnv env;
        receiptreports::registerLayouts();
        TDMInventory &dm = env.dm();
        const Goods g = addGoods();
        const Stored sale = saveSale(dm);
        if (paidInFull)
            run(QStringLiteral("UPDATE G8_jual_1 SET lunas = 1, uangbayar = 50000, kembalian = 16000, sisa = 0, "
                               "ppnrp = 0 WHERE idpenjualan = ?"),
                {sale.id});
        else
            run(QStringLiteral("UPDATE G8_jual_1 SET lunas = 0, jenisjual = 'Kredit', uangbayar = 10000, "
                               "kembalian = 0, sisa = 25400, ppnrp = 1400 WHERE idpenjualan = ?"),
                {sale.id});
        const std::optional<reports::Report> r = saleslists::invoice(dm, List::Sales, sale.id, large);
        QVERIFY(r);
        QCOMPARE(r->variable(QStringLiteral("FAKTUR")).toString(), QStringLiteral("FAKTUR PENJUALAN"));
        QCOMPARE(r->variable(QStringLiteral("Bayar")).toString(),
                 paidInFull ? QStringLiteral("Bayar") : QStringLiteral("Uang Muka"));
        QCOMPARE(r->variable(QStringLiteral("Kembalian")).toString(),
                 paidInFull ? QStringLiteral("Kembali") : QStringLiteral("Sisa"));
        QCOMPARE(r->variable(QStringLiteral("Sisa")).value<Money>(), paidInFull ? rp(16000) : rp(25400));
        QCOMPARE(r->variable(QStringLiteral("rp")).toString(),
                 paidInFull ? QStringLiteral("Tiga Puluh Empat Ribu Rupiah")
                            : QStringLiteral("Tiga Puluh Lima Ribu Empat Ratus Rupiah"));
        QCOMPARE(r->variable(QStringLiteral("pesan")).toString(), QString());
        const reports::PreparedReport page = reports::prepare(*r);
        compareGolden(page.pageText(0).toUtf8(), golden);

        // An order under the sale's id prints the order, not the sale.
        storeDocument(QStringLiteral("G8_jual_o"), QStringLiteral("G8_jualdtl_o"), sale.id, QStringLiteral("SO-9"),
                      g.sabun);
        const std::optional<reports::Report> order = saleslists::invoice(dm, List::Orders, sale.id, large);
        QVERIFY(order);
        QCOMPARE(order->variable(QStringLiteral("NoJual")).toString(), QStringLiteral("SO-9"));
        QCOMPARE(order->data().rowCount(), 1);
        QVERIFY(!saleslists::invoice(dm, List::Sales, sale.id + 100, large));
    }

    // "Posting Semua" meets a sale of its list that another workstation posted: after the list
    // read it and before the posting began (a posting of its own, so its goods moved), or while
    // the posting waits for that workstation's hold of the sale (its flag alone). The claim's
    // guard passes it over and the others are posted: the sale's goods move once.
    void postAllPassesOverASalePostedMeanwhile_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("whileWaiting");
        QTest::newRow("sqlite, after the list read") << false << false;
        QTest::newRow("mariadb, after the list read") << true << false;
        QTest::newRow("mariadb, while the posting waits") << true << true;
    }
    void postAllPassesOverASalePostedMeanwhile()
    {
        QFETCH(bool, whileWaiting);
        const auto shop = openShop(false);
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        const int sabun = shop->goods.sabun;
        for (int i = 0; i < 4; ++i)
            saveSale(dm);
        const lists::ListKind &k = saleslists::kind(List::Sales);
        const QList<qint64> ids =
            lists::unpostedKeys(*TDMInventory::instance(), k, {QDate(2000, 1, 1), QDate(2100, 1, 1)}, k.defaultOrder);
        QCOMPARE(ids.size(), 4);
        const double before = stockOf(sabun);
        const qint64 meanwhile = ids.at(2);
        std::optional<OtherTill> other;
        if (whileWaiting)
            other.emplace(dm.db(), dm.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong(),
                          OtherTill::Step{QStringLiteral("UPDATE G8_jual_1 SET posted = 1 WHERE idpenjualan = ?"), {meanwhile}},
                          OtherTill::Step{QStringLiteral("COMMIT"), {}});
        else
            QCOMPARE(workers::allReports(workers::run(QStringLiteral("postSale"), 1, shop->fixture->env(), QString::number(meanwhile))),
                     QStringList{QStringLiteral("posted")});
        const SaveResult all = saleslists::postAll(dm, cashier(), List::Sales, ids);
        if (other)
            QCOMPARE(other->finish(), QString());
        QVERIFY2(all.ok(), qPrintable(all.message));
        QCOMPARE(all.id.toInt(), 3);
        QCOMPARE(all.message, QString());
        for (qint64 id : std::as_const(ids))
            QVERIFY(posted(QStringLiteral("G8_jual_1"), id));
        // What the other workstation moved: nothing with the flag alone.
        const int otherSales = whileWaiting ? 0 : 1;
        QCOMPARE(stockOf(sabun), before - (3 + otherSales) * 2);
        QCOMPARE(value(QStringLiteral("SELECT SUM(pc) FROM G14_katustok WHERE idbarang = ?"), {sabun}), -(3.0 + otherSales) * 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G14_katustok WHERE idjual = ?"), {meanwhile}), otherSales * 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G14_katustok WHERE idjual <> ?"), {meanwhile}), 6);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G1_myvandupesan WHERE ketmemo LIKE 'Posting %'")), 3 + otherSales);
    }

    // Two workstations posting one sale at once: it is posted once, the other is told.
    void twoPostingAtOnce_data() { BackendFixture::addBackendColumn(); }
    void twoPostingAtOnce()
    {
        const auto shop = openShop(false);
        if (!shop)
            return;
        TDMInventory &dm = shop->dm();
        const Goods &g = shop->goods;
        const Stored sale = saveSale(dm);
        const QList<workers::Result> results =
            workers::run(QStringLiteral("postSale"), 2, shop->fixture->env(), QString::number(sale.id));
        QStringList reports = workers::allReports(results);
        reports.sort();
        QStringList expected{QStringLiteral("posted"), posting::AlreadyPosted};
        expected.sort();
        QCOMPARE(reports, expected);
        QCOMPARE(stockOf(g.sabun), 998.0);
        QCOMPARE(value(QStringLiteral("SELECT SUM(pc) FROM G14_katustok WHERE idbarang = ?"), {g.sabun}), -2.0);
    }
};

WORKERS_TEST_MAIN(TestSalesLists)
#include "tst_saleslists.moc"
