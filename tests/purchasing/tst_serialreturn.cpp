// Returning one serial-numbered unit, on a local database and on the database server: to
// its supplier ("Retur Beli") into the purchase-return note, from a customer ("Retur Jual")
// into the sales-return note with the profit given back; the unit marked, no stock moved;
// the same unit never returned twice.

#include "tests/purchasing/purchasefixtures.h"

#include "purchasing/core/serialreturn.h"
#include "shell/core/rowwriter.h"

#include <QTest>

using namespace purchasefixtures;

namespace {

// Builds two serial-numbered units in the local or server database, returns them through
// serialreturn::saveUnitReturn and reads the stored rows back as text joined with "|". The path is
// the same in the tests that save: addUnits writes a purchase, a sale and the units, returnOf
// reads one unit back and fills in a return, and the save result and tables are compared with
// literal strings. The helpers reach the database through TDMInventory::instance(), so a test must
// set up its environment and the units before it calls returnOf. Tests of a refused save take
// snapshot() just before it and expect the same text afterwards.
struct UnitRows {
    qint64 inStock = 0;   // IMEI-1, bought at 1,200,000 under F-5, never sold
    qint64 sold = 0;      // IMEI-2, bought at 1,000,000, sold at 1,250,000 under a receipt number
    int purchase = 0;     // the purchase F-5
    int sale = 0;         // the sale of IMEI-2
    int customer = 0;
};

// Writes one unit and returns its key, which the tests use as nourut. An empty nojual makes the
// unit unsold, and customer is then ignored.
qint64 addUnit(const Rows &r, const QString &serial, qint64 hbeli, qint64 hjual, const QString &nojual, int customer)
{
    RowWriter w(*TDMInventory::instance(), QStringLiteral("G5_barangtemp"));
    w.set("idbarang", r.hp)
        .set("kode", "HP01")
        .set("namabarang", "Telepon Genggam")
        .set("imeinoseri", serial)
        .set("nobeli", "F-5")
        .set("tglbeli", QDate(2024, 2, 1))
        .set("hbeli", rp(hbeli))
        .set("hjual", rp(hjual))
        .set("idsupplierutama", r.supplier)
        .set("idlokasi", 2)
        .set("statusjual", !nojual.isEmpty())
        .set("statusRB", false)
        .set("statusRJ", false);
    // The sale columns are left out of the insert for an unsold unit, so they keep the table's
    // defaults instead of an empty number or customer 0.
    if (!nojual.isEmpty())
        w.set("nojual", nojual).set("tgljual", QDate(2024, 2, 20)).set("idpembeli", customer);
    return w.insert();
}

// The units name their purchase and sale by number only ("F-5", "0000123456.01"), not by key. The
// tests expect the keys kept here to appear on the notes, so the numbers must match between these
// rows and the units.
UnitRows addUnits(const Rows &r)
{
    TDMInventory &dm = *TDMInventory::instance();
    UnitRows u;
    u.purchase = int(RowWriter(dm, QStringLiteral("G7_beli")).set("nobeli", "F-5").set("idsupplier", r.supplier).insert());
    // The ".01" ending matters: the customer's note is expected to show "0000123456" and still
    // link to this row.
    u.sale = int(RowWriter(dm, QStringLiteral("G8_jual_1")).set("nojual", "0000123456.01").insert());
    // No customer row is inserted here; the number only has to come out again as idpembeli on the
    // sales-return note.
    u.customer = 17;
    u.inStock = addUnit(r, QStringLiteral("IMEI-1"), 1200000, 1500000, QString(), 0);
    u.sold = addUnit(r, QStringLiteral("IMEI-2"), 1000000, 1250000, QStringLiteral("0000123456.01"), u.customer);
    return u;
}

// Fills in a return as it stands before saving, with the unit's own prices. The unit is read at
// this moment, so a change made to its row afterwards is one the save has to discover itself.
serialreturn::UnitReturn returnOf(serial::ReturnKind kind, qint64 nourut, int action = 0)
{
    serialreturn::UnitReturn r;
    r.kind = kind;
    r.unit = serialreturn::unitInfo(*TDMInventory::instance(), nourut);
    // The expected notes depend on this date: 5 March 2024 is a Tuesday in ISO week 10, hence
    // "Selasa", month 3, year 2024 and week 10.
    r.date = QDate(2024, 3, 5);
    r.time = QTime(10, 15, 0);
    r.memo = QStringLiteral("layar mati");
    r.action = action;
    r.hbeli = r.unit.hbeli;
    r.hjual = r.unit.hjual;
    return r;
}

// Every row a unit return may touch.
QString snapshot()
{
    // The note queries have no ORDER BY, which is enough while a test stores at most one note;
    // with more, equal contents could come back in a different order.
    QStringList parts;
    for (const QString &sql :
         {QStringLiteral("SELECT nourut, statusRB, tglreturbeli, memorb, statusRJ, tglreturjual, memorj FROM G5_barangtemp "
                         "ORDER BY nourut"),
          QStringLiteral("SELECT noreturn, nota FROM G10_returnbeli"),
          QStringLiteral("SELECT noreturn, hbeli1 FROM G10_returnbelidetail"),
          QStringLiteral("SELECT noreturn, nota FROM G10_returnjual"),
          QStringLiteral("SELECT noreturn, laba_RJ FROM G10_returnjualdetail"),
          QStringLiteral("SELECT count(*) FROM G6_mbarang_1"), QStringLiteral("SELECT count(*) FROM G14_katustok"),
          QStringLiteral("SELECT kemasan_qty_total FROM G5_barang ORDER BY idbarang")})
        parts << rows(sql);
    return parts.join(QLatin1Char('\n'));
}

// Gives four rows, two backends times two kinds. The kind travels as an int and is cast to
// serial::ReturnKind in the test: 0 is the supplier return, 1 the customer return.
void addBackendAndKind()
{
    QTest::addColumn<bool>("mariadb");
    QTest::addColumn<int>("kind");
    for (const bool mariadb : {false, true})
        for (const int kind : {0, 1})
            QTest::addRow("%s %s", mariadb ? "mariadb" : "sqlite", kind == 0 ? "Retur Beli" : "Retur Jual")
                << mariadb << kind;
}

} // namespace

// The class holds no fields, and each slot that needs a database builds its own environment and
// units, so no test relies on another having run.
class TestSerialReturn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toTheSupplier_data() { BackendFixture::addBackendColumn(); }
    // A unit bought at 1,200,000 goes back for a replacement: the unit is marked with the
    // date and memo, the note and its one line carry the price, the follow-up, the supplier
    // and the purchase the unit came with; no stock moves.
    void toTheSupplier()
    {
        PURCHASE_SESSION(env, r, true);
        const UnitRows u = addUnits(r);
        // Action 1 means a replacement for a supplier return, stored as "Ganti Barang" with
        // tindakan 1.
        const SaveResult saved =
            serialreturn::saveUnitReturn(env->dm(), session(), returnOf(serial::ReturnKind::ReturBeli, u.inStock, 1));
        QVERIFY2(saved.ok(), qPrintable(saved.message));

        // The last column shows that a supplier return leaves the customer-return mark at 0.
        QCOMPARE(rows(QStringLiteral("SELECT statusRB, tglreturbeli, memorb, statusRJ FROM G5_barangtemp WHERE nourut = ?"),
                      {u.inStock}),
                 QStringLiteral("1|2024-03-05|layar mati|0"));
        // The total of 1,200,000 less a discount of 0 leaves sisa at 1,200,000. The nota is empty
        // because IMEI-1 was never sold.
        QCOMPARE(rows(QStringLiteral("SELECT nota, memotindakan, tglreturn, jam, hari, keterangan_tindakan, totalreturn1, "
                                     "discrp, sisa, bulan, tahun, mingguke, idop, idsupplier, idpembelian, tindakan, lunas, "
                                     "postedgl, adminproses FROM G10_returnbeli")),
                 QStringLiteral("|layar mati|2024-03-05|10:15:00|Selasa|Ganti Barang|1200000|0|1200000|3|2024|10|1|%1|%2|1|0|"
                                "0|0")
                     .arg(r.supplier)
                     .arg(u.purchase));
        // The join on noreturn also proves that the line carries its note's key.
        QCOMPARE(rows(QStringLiteral("SELECT l.notadet, l.ketdet, l.hsatuan, l.hbeli1, l.hbeli2, l.discrp, l.jml, l.discpct, "
                                     "l.idbarang, l.jml_ganti FROM G10_returnbelidetail l JOIN G10_returnbeli n "
                                     "ON n.noreturn = l.noreturn")),
                 QStringLiteral("|Barang Retur|1200000|1200000|1200000|0|1|0|%1|0").arg(r.hp));
        // These are total counts, not differences, so they hold only while the fixture itself
        // stores no stock rows.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G6_mbarang_1")), QStringLiteral("0"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G14_katustok")), QStringLiteral("0"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G10_returnjual")), QStringLiteral("0"));
    }

    void fromACustomer_data() { BackendFixture::addBackendColumn(); }
    // A unit bought at 1,000,000 and sold at 1,250,000 comes back for the money: the sale
    // price four times on the note, 250,000 of profit given back on its line, the note
    // linked to the sale.
    void fromACustomer()
    {
        PURCHASE_SESSION(env, r, true);
        const UnitRows u = addUnits(r);
        // The same action number 1 means money back for a customer return, unlike in
        // toTheSupplier.
        const SaveResult saved =
            serialreturn::saveUnitReturn(env->dm(), session(), returnOf(serial::ReturnKind::ReturJual, u.sold, 1));
        QVERIFY2(saved.ok(), qPrintable(saved.message));

        QCOMPARE(rows(QStringLiteral("SELECT statusRJ, tglreturjual, memorj, statusRB FROM G5_barangtemp WHERE nourut = ?"),
                      {u.sold}),
                 QStringLiteral("1|2024-03-05|layar mati|0"));
        // The note's tgljual is the date of the return, 2024-03-05, not the unit's sale date of
        // 2024-02-20.
        QCOMPARE(rows(QStringLiteral("SELECT nota, memotindakan, tgljual, ket, hari, jam, keterangan_tindakan, bayar, sisa, "
                                     "totaljual, totaljual2, idpenjualan, idpembeli, bulan, tahun, mingguke, idop, tindakan, "
                                     "postedgl FROM G10_returnjual")),
                 QStringLiteral("0000123456|layar mati|2024-03-05|Gudang|Selasa|10:15:00|Uang Kembali|1250000|1250000|"
                                "1250000|1250000|%1|%2|3|2024|10|1|1|0")
                     .arg(u.sale)
                     .arg(u.customer));
        // The profit given back is 1,250,000 - 1,000,000 = 250,000. Here hsatuan holds the
        // purchase price, while hjual1 and hjual2 hold the sale price.
        QCOMPARE(rows(QStringLiteral("SELECT l.notadet, l.ketdet, l.hsatuan, l.hjual1, l.hjual2, l.discrp, l.laba_RJ, l.jml, "
                                     "l.discpct, l.idbarang FROM G10_returnjualdetail l JOIN G10_returnjual n "
                                     "ON n.noreturn = l.noreturn")),
                 QStringLiteral("0000123456|Barang Retur|1000000|1250000|1250000|0|250000|1|0|%1").arg(r.hp));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G10_returnbeli")), QStringLiteral("0"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM G14_katustok")), QStringLiteral("0"));
    }

    void sameUnitTwice_data() { addBackendAndKind(); }
    // The second return of one unit is refused inside its save and writes nothing.
    void sameUnitTwice()
    {
        QFETCH(int, kind);
        PURCHASE_SESSION(env, r, true);
        const UnitRows u = addUnits(r);
        // The unit has to suit the kind, or the first save would already be refused. The same
        // object is saved twice, so its unit details still date from before the first return.
        const serialreturn::UnitReturn ret = returnOf(serial::ReturnKind(kind), kind == 0 ? u.inStock : u.sold);
        QVERIFY(serialreturn::saveUnitReturn(env->dm(), session(), ret).ok());
        // Taken after the first save, so that the first note belongs to the expected state and a
        // second one would show.
        const QString before = snapshot();
        const SaveResult again = serialreturn::saveUnitReturn(env->dm(), session(), ret);
        QVERIFY(again.refused());
        QCOMPARE(again.message, serialreturn::alreadyReturnedText());
        QCOMPARE(snapshot(), before);
    }

    void unitNotReturnable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("soldUnit");
        QTest::addColumn<bool>("gone");
        QTest::newRow("sold unit to the supplier") << 0 << true << false;
        QTest::newRow("unsold unit from a customer") << 1 << false << false;
        // The deleted unit must be the unsold one, because the test deletes u.inStock.
        QTest::newRow("unit deleted meanwhile") << 0 << false << true;
    }
    // A unit that is not (or no longer) where this return takes it from is refused.
    void unitNotReturnable()
    {
        QFETCH(int, kind);
        QFETCH(bool, soldUnit);
        QFETCH(bool, gone);
        // There is no backend column here, so each row runs once.
        TestEnv env;
        const Rows r = addRows();
        const UnitRows u = addUnits(r);
        // Read before the deletion below, so the return describes a unit that still existed when
        // it was prepared.
        serialreturn::UnitReturn ret = returnOf(serial::ReturnKind(kind), soldUnit ? u.sold : u.inStock);
        if (gone)
            env.dm().exec(QStringLiteral("DELETE FROM G5_barangtemp WHERE nourut = ?"), {u.inStock});
        const QString before = snapshot();
        const SaveResult result = serialreturn::saveUnitReturn(env.dm(), session(), ret);
        QVERIFY(result.refused());
        // All three cases give the same text as a repeated return.
        QCOMPARE(result.message, serialreturn::alreadyReturnedText());
        QCOMPARE(snapshot(), before);
    }

    // A unit without a purchase price cannot be saved until one is typed; one never sold
    // is linked to no sale and its note has an empty number.
    void priceAndUnsoldUnit()
    {
        TestEnv env;
        const Rows r = addRows();
        const UnitRows u = addUnits(r);
        serialreturn::UnitReturn ret = returnOf(serial::ReturnKind::ReturBeli, u.inStock);
        // A default Money stands for a price not yet typed, although the unit's row still has
        // 1,200,000.
        ret.hbeli = Money();
        const QString before = snapshot();
        const SaveResult refused = serialreturn::saveUnitReturn(env.dm(), session(), ret);
        QVERIFY(refused.refused());
        // The refusal names the input it concerns, so this name must stay in step with the save.
        QCOMPARE(refused.field, QStringLiteral("cHargaBeli"));
        QCOMPARE(snapshot(), before);

        // The typed 1,100,000, not the unit's stored 1,200,000, must reach the note. Saving the
        // same return again also shows that a refusal does not block a later attempt.
        ret.hbeli = rp(1100000);
        QVERIFY(serialreturn::saveUnitReturn(env.dm(), session(), ret).ok());
        QCOMPARE(rows(QStringLiteral("SELECT nota, totalreturn1, keterangan_tindakan, tindakan FROM G10_returnbeli")),
                 QStringLiteral("|1100000|Potong Hutang|0"));
    }

    // The text offered and the text stored differ in two rows: "Proses Ganti Barang" is stored as
    // "Ganti Barang", and "Kembalikan Uang" as "Uang Kembali".
    void actionTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("beli 0") << 0 << 0 << "Potong Hutang" << "Potong Hutang";
        QTest::newRow("beli 1") << 0 << 1 << "Proses Ganti Barang" << "Ganti Barang";
        QTest::newRow("beli 2") << 0 << 2 << "Uang Kembali" << "Uang Kembali";
        QTest::newRow("jual 0") << 1 << 0 << "Ganti Barang" << "Ganti Barang";
        QTest::newRow("jual 1") << 1 << 1 << "Kembalikan Uang" << "Uang Kembali";
        QTest::newRow("jual 2") << 1 << 2 << "Potong Piutang" << "Potong Piutang";
    }
    void actionTexts()
    {
        QFETCH(int, kind);
        QFETCH(int, action);
        // The action number is the lookup key into the choices, so reordering them changes what a
        // stored number means.
        QTEST(serialreturn::actionChoices(serial::ReturnKind(kind)).value(action), "shown");
        QTEST(serialreturn::actionText(serial::ReturnKind(kind), action), "stored");
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included below for the
// slots to be found.
QTEST_MAIN(TestSerialReturn)
#include "tst_serialreturn.moc"
