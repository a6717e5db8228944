// The delete of a customer or a supplier: refused while any stored record names the party,
// with the list's delete refusal and the book that names it, and nothing written; a party
// that nothing names is deleted; on both engines. On the server, a purchase that another
// workstation commits while the delete waits for it is seen by the delete.

#include "masters/core/partylogic.h"
#include "shell/core/dminventory.h"
#include "shell/core/session.h"
#include "tests/support/backendfixture.h"
#include "tests/support/othertill.h"

#include <QTest>

namespace {

const QString Refused = QStringLiteral("Data ini tidak boleh dihapus");

QString namedIn(const QString &book) { return Refused + QStringLiteral("\r\nmasih dipakai pada ") + book; }

qint64 addParty(TDMInventory &dm, party::Kind kind, const QString &kode)
{
    const party::Definition &d = party::definition(kind);
    return dm.insert(QStringLiteral("INSERT INTO %1 (kode, nama) VALUES (?, ?)").arg(d.table), {kode, QStringLiteral("Pihak ") + kode});
}

// A record that names a party ("?" its key), and the book its refusal names (none: the
// list's own check, whose refusal is the head alone).
struct Naming {
    const char *what;
    party::Kind kind;
    const char *record;
    const char *book;
};
constexpr party::Kind Customer = party::Kind::Customer;
constexpr party::Kind Supplier = party::Kind::Supplier;
const Naming Namings[] = {
    {"sale", Customer, "INSERT INTO G8_jual_1 (nojual, idpembeli) VALUES ('7000001.24', ?)", nullptr},
    {"sales return", Customer, "INSERT INTO G8_jual_retur (nojual, idpembeli) VALUES ('7000002.24', ?)", "retur penjualan"},
    {"sales return record", Customer, "INSERT INTO G10_returnjual (nota, idpembeli) VALUES ('R1', ?)", "retur penjualan"},
    {"sales order", Customer, "INSERT INTO G8_jual_o (nojual, idpembeli) VALUES ('7000003.24', ?)", "order penjualan"},
    {"held order", Customer, "INSERT INTO G8_jualp (idpenjualan, nojual, idpembeli) VALUES (101, 'P1', ?)", "pesanan penjualan"},
    {"voided sale", Customer, "INSERT INTO G8_jual_b (nojual, idpembeli) VALUES ('7000004.24', ?)", "penjualan batal"},
    {"service order", Customer, "INSERT INTO G8_jual_Resto (nojual, idpembeli) VALUES ('S1', ?)", "pesanan layanan"},
    {"wallet movement", Customer, "INSERT INTO G4_Dompet_History (nota, masuk, id_pembeli) VALUES ('W1', 5000, ?)",
     "dompet pelanggan"},
    {"main supplier of an item", Supplier, "INSERT INTO G5_barang (kode, namabarang, idsupplierutama) VALUES ('B1', 'Barang', ?)",
     nullptr},
    {"credit purchase", Supplier, "INSERT INTO G7_beli (nobeli, jenisbeli, idsupplier) VALUES ('B-1', 'Kredit', ?)", "pembelian"},
    {"purchase return", Supplier, "INSERT INTO G7_beli_retur (nobeli, idsupplier) VALUES ('R-1', ?)", "retur pembelian"},
    {"purchase return record", Supplier, "INSERT INTO G10_returnbeli (nota, idsupplier) VALUES ('R-2', ?)", "retur pembelian"},
    {"purchase order", Supplier, "INSERT INTO G7_beliPO (nobeli, idsupplier) VALUES ('PO-1', ?)", "order pembelian"},
};

bool exists(TDMInventory &dm, party::Kind kind, qint64 id)
{
    const party::Definition &d = party::definition(kind);
    return dm.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(d.table, d.keyColumn), {id}).toInt() == 1;
}

} // namespace

class TestPartyDelete : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each record that names a party, alone: the delete is refused with its text and the party
    // and the record stay; once the record is gone the party is deleted.
    void refusedWhileARecordNamesIt_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("record");   // "?" the party's key
        QTest::addColumn<QString>("refusal");
        for (const bool mariadb : {false, true})
            for (const Naming &n : Namings)
                QTest::addRow("%s, %s", n.what, mariadb ? "mariadb" : "sqlite")
                    << mariadb << int(n.kind) << QString::fromLatin1(n.record)
                    << (n.book ? namedIn(QString::fromLatin1(n.book)) : Refused);
    }
    void refusedWhileARecordNamesIt()
    {
        QFETCH(bool, mariadb);
        QFETCH(int, kind);
        QFETCH(QString, record);
        QFETCH(QString, refusal);
        if (!rowBackendReady())
            return;
        const BackendFixture fixture(mariadb);
        TDMInventory &dm = fixture.dm();
        const party::Kind k = party::Kind(kind);
        const qint64 named = addParty(dm, k, QStringLiteral("P1"));
        const qint64 other = addParty(dm, k, QStringLiteral("P2"));
        dm.exec(record, {named});

        const SaveResult r = party::remove(dm, Session(), k, named);
        QVERIFY(r.refused());
        QCOMPARE(r.message, refusal);
        QVERIFY(exists(dm, k, named));
        QVERIFY(exists(dm, k, other));

        // Another party is not held by it.
        QVERIFY2(party::remove(dm, Session(), k, other).ok(), "a party nothing names");
        QVERIFY(!exists(dm, k, other));
        const QString table = record.section(QLatin1Char(' '), 2, 2);
        dm.exec(QStringLiteral("DELETE FROM %1").arg(table));
        QVERIFY(party::remove(dm, Session(), k, named).ok());
        QVERIFY(!exists(dm, k, named));
    }

    // The walk-in customer is never deleted, whoever asks.
    void walkInCustomerStays()
    {
        TestEnv env;
        const SaveResult r = party::remove(env.dm(), Session(), party::Kind::Customer, 1);
        QVERIFY(r.refused());
        QCOMPARE(r.message, party::protectedText());
        QVERIFY(exists(env.dm(), party::Kind::Customer, 1));
    }

    // Two workstations on one server: a purchase of the supplier is being stored on the other
    // one when the delete starts. The delete waits for it and, once it is committed, sees it:
    // the supplier stays.
    void purchaseCommittedWhileTheDeleteWaits()
    {
        REQUIRE_MARIADB();
        const BackendFixture fixture(true);
        TDMInventory &dm = fixture.dm();
        const qint64 supplier = addParty(dm, party::Kind::Supplier, QStringLiteral("S1"));
        const qint64 self = dm.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        OtherTill other(dm.db(), self,
                        {QStringLiteral("INSERT INTO G7_beli (nobeli, jenisbeli, idsupplier) VALUES ('B-9', 'Kredit', ?)"), {supplier}},
                        {QStringLiteral("COMMIT"), {}});
        const SaveResult r = party::remove(dm, Session(), party::Kind::Supplier, supplier);
        QCOMPARE(other.finish(), QString());
        QVERIFY(r.refused());
        QCOMPARE(r.message, namedIn(QStringLiteral("pembelian")));
        QVERIFY(exists(dm, party::Kind::Supplier, supplier));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT COUNT(*) FROM G7_beli WHERE idsupplier = ?"), {supplier}).toInt(), 1);
    }
};

QTEST_MAIN(TestPartyDelete)
#include "tst_partydelete.moc"
