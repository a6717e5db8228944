// The till's code lookup: the price rows of a code with the item's own values, the same as
// the rows read by name from the full statement, on both sessions and after the connection
// was opened again.

#include "tests/pos/posfixtures.h"
#include "tests/support/backendfixture.h"

#include "masters/core/itemrecord.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Every value of a price row, in one list that QCOMPARE can show.
QVariantList valuesOf(const PriceRow &p)
{
    return {p.idhargajual, p.idbarang, p.kode, p.namabarang, p.satuan, p.isi_satuan, p.nourut, p.jumlah1,
            p.jumlah2, p.hargajual1.units(), p.markup, p.point, p.nilaipoint.units(), p.voucher.units(), p.hadiah,
            p.hbeli.units(), p.hbelippn.units(), p.hpokok.units(), p.hjual.units(), p.hjual2.units(),
            p.hjualplga.units(), p.hjualplgb.units(), p.id_online, p.jenis, p.promo_idsup, p.suspend, p.noseri,
            p.garansi, p.diskonpromo, p.diskonpromorp.units(), p.hargahemat.units(), p.kemasan_qty_total,
            p.promo_idsup2};
}

// The rows by column name from `h.*`, as every other lookup of the item record reads them.
QList<QVariantList> byName(TDMInventory &dm, const QString &code)
{
    QSqlQuery q = dm.exec(QStringLiteral("SELECT h.*, b.hjual2 AS hargahemat, b.kemasan_qty_total, "
                                         "b.promo_idsup AS promo_idsup2 FROM G5_hjual h LEFT JOIN G5_barang b "
                                         "ON b.idbarang = h.idbarang WHERE h.kode = ? ORDER BY h.nourut, h.idhargajual"),
                          {code});
    QList<QVariantList> rows;
    while (q.next())
        rows << valuesOf(PriceRow::fromRecord(q.record()));
    return rows;
}

QList<QVariantList> byCode(const ItemRecord &record, const QString &code)
{
    QList<QVariantList> rows;
    for (const PriceRow &p : record.priceRowsByCode(code))
        rows << valuesOf(p);
    return rows;
}

} // namespace

class TestCodeLookup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameRowsAsByName_data() { BackendFixture::addBackendColumn(); }
    void sameRowsAsByName()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const BackendFixture fixture(mariadb);
        TestEnv *const env = &fixture.env();
        const posfixtures::Items items = posfixtures::addItems();
        // Values the fixtures leave at 0: every column must land in its own field.
        env->dm().exec(QStringLiteral("UPDATE G5_hjual SET markup = 12.5, point = 3, nilaipoint = 250, voucher = 1000, "
                                      "hadiah = 'Gelas', id_online = 77, promo_idsup = 4, suspend = 1, garansi = '1 th', "
                                      "diskonpromo = 2.5, diskonpromorp = 125 WHERE idbarang = ?"),
                       {items.sabun});
        env->dm().exec(QStringLiteral("UPDATE G5_barang SET kemasan_qty_total = 42, promo_idsup = 9 WHERE idbarang = ?"),
                       {items.sabun});
        const ItemRecord record(env->dm());
        for (const QString &code : {QStringLiteral("BRG001"), QStringLiteral("BRG006"), QStringLiteral("BRG007"),
                                    QStringLiteral("TIDAKADA")}) {
            const QList<QVariantList> expected = byName(env->dm(), code);
            QCOMPARE(byCode(record, code), expected);
            // Twice: the kept statement gives the same again.
            QCOMPARE(byCode(record, code), expected);
        }
        QCOMPARE(byCode(record, QStringLiteral("BRG001")).size(), 4);
        QCOMPARE(byCode(record, QStringLiteral("BRG001")).first().at(6).toInt(), 1);
    }

    void newConnectionNewStatement()
    {
        TestEnv env;
        posfixtures::addItems();
        QCOMPARE(ItemRecord(env.dm()).priceRowsByCode(QStringLiteral("BRG002")).size(), 1);
        env.startDataModule();
        env.dm().exec(QStringLiteral("UPDATE G5_hjual SET hjual = 8100 WHERE kode = 'BRG002'"));
        const QList<PriceRow> rows = ItemRecord(env.dm()).priceRowsByCode(QStringLiteral("BRG002"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().hjual, posfixtures::rp(8100));
        // A lookup holds no lock: a write on the same connection commits after it.
        env.dm().transaction([&] { env.dm().exec(QStringLiteral("UPDATE G5_hjual SET hjual = 8200 WHERE kode = 'BRG002'")); });
        QCOMPARE(ItemRecord(env.dm()).priceRowsByCode(QStringLiteral("BRG002")).first().hjual, posfixtures::rp(8200));
    }
};

QTEST_MAIN(TestCodeLookup)
#include "tst_codelookup.moc"
