// The delete of an item, from the item list and from the item editor: refused while a stock
// row, a line of a document that is not posted or a line of an order board's order not yet
// paid names the item, with the list's delete refusal and the book that names it, and nothing
// written; once the document is posted or paid (or gone) the item is deleted; an item another
// workstation deleted meanwhile is told gone; on both engines. On the server, a purchase line
// that another workstation commits while the delete waits for it is seen by the delete.

#include "masters/core/itemlist.h"
#include "masters/core/itemrecord.h"
#include "shell/core/references.h"
#include "shell/core/dminventory.h"
#include "shell/core/session.h"
#include "tests/support/backendfixture.h"
#include "tests/support/othertill.h"

#include <QTest>

namespace {

const QString Refused = QStringLiteral("Data ini tidak boleh dihapus");

QString namedIn(const QString &book) { return Refused + QStringLiteral("\r\nmasih dipakai pada ") + book; }

qint64 addItem(TDMInventory &dm, const QString &kode)
{
    return dm.insert(QStringLiteral("INSERT INTO G5_barang (kode, namabarang, satuan) VALUES (?, ?, 'PCS')"),
                     {kode, QStringLiteral("Barang ") + kode});
}

// A document of one line that names an item: its header (stored unposted), its line ("?"
// the header's key, then the item's), and the book its refusal names (none: the list's own
// check, whose refusal is the head alone, and which no posting lifts), and what closes the
// document so that its line no longer holds the item (none: its posting).
struct Naming {
    const char *what;
    const char *header;
    const char *line;
    const char *book;
    const char *close = nullptr;
};
const Naming Namings[] = {
    {"stock row", nullptr, "INSERT INTO G6_mbarang_1 (idgudang, idbarang, kemasan_qty_total) VALUES (1, ?, 0)", nullptr},
    {"sale", "INSERT INTO G8_jual_1 (nojual, posted) VALUES ('7000001.24', 0)",
     "INSERT INTO G8_jualdtl_1 (idJual, idbarang, jml) VALUES (?, ?, 1)", "penjualan"},
    {"sales return", "INSERT INTO G8_jual_retur (nojual, posted) VALUES ('7000002.24', 0)",
     "INSERT INTO G8_jualdtl_retur (idJual, idbarang, jml) VALUES (?, ?, 1)", "retur penjualan"},
    {"transfer", "INSERT INTO G8_jual_m (nojual, posted) VALUES ('MT-1', 0)",
     "INSERT INTO G8_jualdtl_m (idJual, idbarang, jml) VALUES (?, ?, 1)", "mutasi barang"},
    {"sales order", "INSERT INTO G8_jual_o (nojual, posted) VALUES ('7000003.24', 0)",
     "INSERT INTO G8_jualdtl_o (idJual, idbarang, jml) VALUES (?, ?, 1)", "order penjualan"},
    {"held order", "INSERT INTO G8_jualp (idpenjualan, nojual, posted) VALUES (101, 'P1', 0)",
     "INSERT INTO G8_jualdtlp (idjual, idbarang, jml) VALUES (?, ?, 1)", "pesanan penjualan"},
    {"purchase", "INSERT INTO G7_beli (nobeli, jenisbeli, posted) VALUES ('B-1', 'Tunai', 0)",
     "INSERT INTO G7_belidtl (idbeli, idbarang, jml) VALUES (?, ?, 5)", "pembelian"},
    {"purchase return", "INSERT INTO G7_beli_retur (nobeli, posted) VALUES ('R-1', 0)",
     "INSERT INTO G7_belidtl_retur (idbeli, idbarang, jml) VALUES (?, ?, 1)", "retur pembelian"},
    {"purchase order", "INSERT INTO G7_beliPO (nobeli, posted) VALUES ('PO-1', 0)",
     "INSERT INTO G7_belidtlPO (idbeli, idbarang, jml) VALUES (?, ?, 1)", "order pembelian"},
    // A workshop board's order is stored posted; the till's sale of it pays it. A service has
    // no stock row.
    {"service board order", "INSERT INTO G8_jual_Resto (nojual, posted, cabe_salon) VALUES ('Budi', 1, 2)",
     "INSERT INTO G8_jual_RestoDtl (idJual, idbarang, jml, cabe_salon, keterangan) VALUES (?, ?, 1, 2, '-')", "pesanan layanan",
     "UPDATE G8_jual_Resto SET sudah_bayar = 1"},
    {"service board line paid through the merged list, the order still open",
     "INSERT INTO G8_jual_Resto (nojual, posted, cabe_salon) VALUES ('Budi', 1, 2)",
     "INSERT INTO G8_jual_RestoDtl (idJual, idbarang, jml, cabe_salon, keterangan) VALUES (?, ?, 1, 2, '-')", "pesanan layanan",
     "UPDATE G8_jual_RestoDtl SET status = 1, sudah_bayar = 1"},
};

bool exists(TDMInventory &dm, qint64 id)
{
    return dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G5_barang WHERE idbarang = ?"), {id}).toInt() == 1;
}

// Both deletes of an item: the list's and the editor's.
QList<std::pair<const char *, std::function<SaveResult(TDMInventory &, qint64)>>> deletes()
{
    return {{"item list", [](TDMInventory &dm, qint64 id) { return itemlist::remove(dm, Session(), id); }},
            {"item editor", [](TDMInventory &dm, qint64 id) { return ItemRecord(dm).deleteItem(Session(), int(id)); }}};
}

} // namespace

class TestItemDelete : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each record that names an item, alone: both deletes are refused with its text and the
    // item and the record stay; another item is not held by it; once the document is posted
    // the item is deleted.
    void refusedWhileAnOpenDocumentNamesIt_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("line");   // "?" the header's key (when there is one) and the item's
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("close");
        for (const bool mariadb : {false, true})
            for (const Naming &n : Namings)
                QTest::addRow("%s, %s", n.what, mariadb ? "mariadb" : "sqlite")
                    << mariadb << QString::fromLatin1(n.header) << QString::fromLatin1(n.line)
                    << (n.book ? namedIn(QString::fromLatin1(n.book)) : Refused) << QString::fromLatin1(n.close);
    }
    void refusedWhileAnOpenDocumentNamesIt()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        const BackendFixture fixture(mariadb);
        TDMInventory &dm = fixture.dm();
        const qint64 named = addItem(dm, QStringLiteral("NEWX"));
        const qint64 other = addItem(dm, QStringLiteral("LAIN"));
        QFETCH(QString, header);
        QFETCH(QString, line);
        QFETCH(QString, refusal);
        const QString headerTable = header.section(QLatin1Char(' '), 2, 2);
        if (header.isEmpty()) {
            dm.exec(line, {named});
        } else {
            // The held order's key is the one it names itself.
            const bool ownKey = headerTable == QLatin1String("G8_jualp");
            const qint64 document = ownKey ? (dm.exec(header), 101) : dm.insert(header);
            dm.exec(line, {document, named});
        }

        for (const auto &[what, remove] : deletes()) {
            const SaveResult r = remove(dm, named);
            QVERIFY2(r.refused(), what);
            QCOMPARE(r.message, refusal);
            QVERIFY(exists(dm, named));
        }
        QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(line.section(QLatin1Char(' '), 2, 2))).toInt(), 1);

        // Another item is not held by it.
        QVERIFY2(itemlist::remove(dm, Session(), other).ok(), "an item nothing names");
        QVERIFY(!exists(dm, other));
        if (header.isEmpty())
            return;
        // A posted document's goods moved with its posting, which made the stock row that
        // keeps an item once it is posted; its line alone holds nothing. A paid order's sale
        // named the item itself.
        QFETCH(QString, close);
        dm.exec(close.isEmpty() ? QStringLiteral("UPDATE %1 SET posted = 1").arg(headerTable) : close);
        QVERIFY(ItemRecord(dm).deleteItem(Session(), int(named)).ok());
        QVERIFY(!exists(dm, named));
    }

    // Another workstation deleted the item after this one listed it: both deletes say that it
    // is no longer there, as gone (the list shows its rows again), and write nothing.
    // Both deletes take the item's prices and promotions with it: a price row left behind
    // would keep its unit code taken for the next item.
    void pricesGoWithTheItem_data() { BackendFixture::addBackendColumn(); }
    void pricesGoWithTheItem()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        const BackendFixture fixture(mariadb);
        TDMInventory &dm = fixture.dm();
        for (const auto &[what, remove] : deletes()) {
            const qint64 item = addItem(dm, QStringLiteral("HARGA"));
            dm.exec(QStringLiteral("INSERT INTO G5_hjual (idbarang, kode, satuan, hargajual1) VALUES (?, 'HARGA-DUS', 'DUS', 5000)"), {item});
            const SaveResult r = remove(dm, item);
            QVERIFY2(r.ok(), qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(what), r.message)));
            QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G5_hjual WHERE idbarang = ?"), {item}).toInt(), 0);
        }
    }

    void goneMeanwhileIsTold_data() { BackendFixture::addBackendColumn(); }
    void goneMeanwhileIsTold()
    {
        if (!rowBackendReady())
            return;
        QFETCH(bool, mariadb);
        const BackendFixture fixture(mariadb);
        TDMInventory &dm = fixture.dm();
        const qint64 kept = addItem(dm, QStringLiteral("LAIN"));
        for (const auto &[what, remove] : deletes()) {
            const qint64 gone = addItem(dm, QStringLiteral("NEWX"));
            QVERIFY(itemlist::remove(dm, Session(), gone).ok());   // the other workstation's delete
            const SaveResult r = remove(dm, gone);
            QVERIFY2(r.refusedAsGone(), what);
            QCOMPARE(r.message, references::GoneText);
        }
        QVERIFY(exists(dm, kept));
    }

    // Two workstations on one server: a purchase naming the item is being stored on the
    // other one when the delete starts. The delete waits for it and, once it is committed,
    // sees it: the item stays.
    void purchaseCommittedWhileTheDeleteWaits()
    {
        REQUIRE_MARIADB();
        const BackendFixture fixture(true);
        TDMInventory &dm = fixture.dm();
        const qint64 item = addItem(dm, QStringLiteral("NEWX"));
        const qint64 purchase = dm.insert(QStringLiteral("INSERT INTO G7_beli (nobeli, jenisbeli, posted) VALUES ('B-9', 'Tunai', 0)"));
        const qint64 self = dm.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        OtherTill other(dm.db(), self,
                        {QStringLiteral("INSERT INTO G7_belidtl (idbeli, idbarang, jml) VALUES (?, ?, 5)"), {purchase, item}},
                        {QStringLiteral("COMMIT"), {}});
        const SaveResult r = itemlist::remove(dm, Session(), item);
        QCOMPARE(other.finish(), QString());
        QVERIFY(r.refused());
        QCOMPARE(r.message, namedIn(QStringLiteral("pembelian")));
        QVERIFY(exists(dm, item));
    }
};

QTEST_MAIN(TestItemDelete)
#include "tst_itemdelete.moc"
