// The item record: reading and writing items, the uniqueness of codes and names, the
// lookups by code, quantity band and variant, the item dialog's choices, and deleting an item with its rows.

#include "tests/masters/tst_itemfixtures.h"

#include "masters/core/itemrecord.h"
#include "shell/core/session.h"
#include "tests/support/testenv.h"

#include <QTest>

using namespace fixtures;

class TestItemRecord : public QObject {
    Q_OBJECT

private:
    // ItemRecord is built without a connection, so the environment has to exist before a test uses
    // one and must outlive that use.
    std::unique_ptr<TestEnv> env;
    int sabun = 0;   // tiers 10 / 50 / 100 and a box of 12

private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so a case starts from the rows of
    // fill() alone. Tests lean on that: boardFlagOfNewItems expects exactly five price rows.
    void init()
    {
        env = std::make_unique<TestEnv>();
        withoutGeneralGroups(env->dm());
        env->dm().transaction([this] { fill(); });
    }
    // Runs after a failed test too, so the next init() does not meet a leftover environment.
    void cleanup() { env.reset(); }

private:
    void fill()
    {
        // The order sets the keys that later tests use: dialogChoices files a sub-category under
        // category 1 and expects the second supplier to have key 2.
        addCategory(QStringLiteral("Sabun"));
        addSupplier(QStringLiteral("PT Wangi"));
        sabun = addItem(QStringLiteral("SBN01"), QStringLiteral("Sabun Mandi"),
                        {{5000, 10}, {4800, 50}, {4600, 100}}, 1, [](Item &i) {
                            // Stored on the item and not on a tier; codeLookupOrdersByTier expects
                            // it back on a price row.
                            i.hjualplga = rp(4700);
                            i.promo_idsup = 0;
                        });
        // The two box rows share code and unit and differ in range, 0 to 5 and 6 to 100, and in
        // price. With the three tiers they make five price rows.
        addVariant(sabun, QStringLiteral("SBN01-BOX"), QStringLiteral("Box"), 12, 55000, 0, 5);
        addVariant(sabun, QStringLiteral("SBN01-BOX"), QStringLiteral("Box"), 12, 54000, 6, 100);
    }

private Q_SLOTS:

    void itemRoundTrip()
    {
        const ItemRecord record;
        const int id = addItem(QStringLiteral("X1"), QStringLiteral("Barang X"), {{2500, 5}}, 1, [](Item &i) {
            i.kodeplu = QStringLiteral("PLU9");
            i.satuan = QStringLiteral("Kg");
            i.jenis = QStringLiteral("Jasa");
            i.non_cukai_ppn = QStringLiteral("Non PPn");
            i.stokmin = 7;
            i.hjualplgb = rp(2300);
            i.diskonpromo = 2.5;
            i.diskonpromorp = rp(63);
            i.konsi = true;
            i.pkp = false;
        });
        // By its key, and by its code as the till looks it up: the first lookup finds where the
        // columns stand, the second reads by what the first found.
        const std::optional<Item> byKey = record.item(id);
        const std::optional<Item> byCode = record.itemByCode(QStringLiteral("X1"));
        const std::optional<Item> byCodeAgain = record.itemByCode(QStringLiteral("X1"));
        // The three results go through the same checks, so a column read from the wrong place in
        // the repeated lookup would show up in one of the fields.
        for (const std::optional<Item> &item : {byKey, byCode, byCodeAgain}) {
            QVERIFY(item);
            QCOMPARE(item->idbarang, id);
            QCOMPARE(item->namabarang, QStringLiteral("Barang X"));
            QCOMPARE(item->kode, QStringLiteral("X1"));
            QCOMPARE(item->kodeplu, QStringLiteral("PLU9"));
            QCOMPARE(item->satuan, QStringLiteral("Kg"));
            QVERIFY(item->isService());
            QCOMPARE(item->non_cukai_ppn, QStringLiteral("Non PPn"));
            // This test does not set the date; it comes from addItem, just as hjual and hjual2
            // follow from the one tier at 2500.
            QCOMPARE(item->tglinputbrg, QDate(2024, 3, 1));
            QCOMPARE(item->stokmin, 7);
            QCOMPARE(item->hjual, rp(2500));
            QCOMPARE(item->hjual2, rp(2500));
            QCOMPARE(item->hjualplgb, rp(2300));
            QCOMPARE(item->diskonpromo, 2.5);
            QCOMPARE(item->diskonpromorp, rp(63));
            QVERIFY(item->konsi);
            QVERIFY(!item->pkp);
            QVERIFY(!item->suspend);
            // The expected category and supplier keys are not spelled out here, so the lookups by
            // code are held against the lookup by key.
            QCOMPARE(item->idkategori, byKey->idkategori);
            QCOMPARE(item->idsupplierutama, byKey->idsupplierutama);
        }
        QCOMPARE(record.itemByCode(QStringLiteral("X1"))->idbarang, id);
        // A code is one code whatever its letter case, as its unique key takes it.
        QCOMPARE(record.itemByCode(QStringLiteral("x1"))->idbarang, id);
        // An unknown key gives an empty optional and not a blank item.
        QVERIFY(!record.item(9999));
    }

    void codeLookupOrdersByTier()
    {
        // The three tiers come back in the order of nourut, and each row also carries values of
        // its item, such as hjualplga. The variants have another code and stay out.
        const QList<PriceRow> rows = ItemRecord().priceRowsByCode(QStringLiteral("SBN01"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].nourut, 1);
        QCOMPARE(rows[0].hargajual1, rp(5000));
        QCOMPARE(rows[2].nourut, 3);
        // Tier 1 has no cheaper price to show here, so hargahemat equals its price.
        QCOMPARE(rows[0].hargahemat, rp(5000));
        QCOMPARE(rows[0].hjualplga, rp(4700));
        QCOMPARE(rows[0].idbarang, sabun);
        QVERIFY(ItemRecord().priceRowsByCode(QStringLiteral("TIDAKADA")).isEmpty());
    }

    void bandLookup_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("nourut");        // 0: no band
        QTest::addColumn<qint64>("price");
        // A band fits when code and unit match and the quantity lies in the range with both ends
        // included: 10 is still tier 1, 11 is tier 2.
        QTest::newRow("1 in tier 1") << "SBN01" << "Pcs" << 1.0 << 1 << qint64(5000);
        QTest::newRow("0 in tier 1") << "SBN01" << "Pcs" << 0.0 << 1 << qint64(5000);
        QTest::newRow("10 still tier 1") << "SBN01" << "Pcs" << 10.0 << 1 << qint64(5000);
        QTest::newRow("11 starts tier 2") << "SBN01" << "Pcs" << 11.0 << 2 << qint64(4800);
        QTest::newRow("50 ends tier 2") << "SBN01" << "Pcs" << 50.0 << 2 << qint64(4800);
        QTest::newRow("51 tier 3") << "SBN01" << "Pcs" << 51.0 << 3 << qint64(4600);
        // The last tier ends at 100, and the lookup does not fall back on it for larger
        // quantities.
        QTest::newRow("101 beyond every tier") << "SBN01" << "Pcs" << 101.0 << 0 << qint64(0);
        // The box rows stand under SBN01-BOX, so the code SBN01 with the unit Box finds nothing
        // although the item has boxes.
        QTest::newRow("other unit") << "SBN01" << "Box" << 1.0 << 0 << qint64(0);
        QTest::newRow("variant first range") << "SBN01-BOX" << "Box" << 5.0 << 1 << qint64(55000);
        // Both variant ranges carry nourut 1, so only the price shows which of them was found.
        QTest::newRow("variant second range") << "SBN01-BOX" << "Box" << 6.0 << 1 << qint64(54000);
    }
    void bandLookup()
    {
        QFETCH(QString, code);
        QFETCH(QString, unit);
        QFETCH(double, quantity);
        QFETCH(int, nourut);
        QFETCH(qint64, price);
        const std::optional<PriceRow> row = ItemRecord().bandRow(sabun, code, unit, quantity);
        // Settles whether there is a band before any value is read; the price 0 in the rows
        // without a band is never compared.
        QCOMPARE(row.has_value(), nourut != 0);
        if (row) {
            QCOMPARE(row->nourut, nourut);
            QCOMPARE(row->hargajual1, rp(price));
        }
    }

    void unitsAndVariants()
    {
        const ItemRecord record;
        // Counts different units and not rows: the three tiers of SBN01 are all in Pcs and give 1.
        // The Pak row added below under the same code makes it 2.
        QCOMPARE(record.unitCountByCode(QStringLiteral("SBN01")), 1);
        QCOMPARE(record.unitCountByCode(QStringLiteral("SBN01-BOX")), 1);
        addVariant(sabun, QStringLiteral("SBN01"), QStringLiteral("Pak"), 6, 28000);
        QCOMPARE(record.unitCountByCode(QStringLiteral("SBN01")), 2);

        const QList<PriceRow> variants = record.variantRows(sabun);
        // The two boxes and the Pak row, found by item whatever their code.
        QCOMPARE(variants.size(), 3);
        QCOMPARE(variants[0].hargajual1, rp(55000));   // highest price first
        for (const PriceRow &v : variants)
            QVERIFY(!v.isTier());
        QCOMPARE(record.priceRows(sabun).size(), 6);
        // The Pak row shares the code SBN01 but is a variant, so the tiers stay at three of the
        // six rows.
        QCOMPARE(record.tierRows(sabun, QStringLiteral("SBN01")).size(), 3);
    }

    void pickerViews_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QList<qint64>>("prices");
        // Grouping leaves one row per code, here with the price of the first range: 5000 out of
        // three tiers and 55000 out of two box rows.
        QTest::newRow("Grouping Kode") << int(PickerView::GroupByCode) << QStringList{"SBN01", "SBN01-BOX"}
                                       << QList<qint64>{5000, 55000};
        QTest::newRow("Grouping Nama") << int(PickerView::GroupByName) << QStringList{"SBN01", "SBN01-BOX"}
                                       << QList<qint64>{5000, 55000};
        // The ungrouped view lists the tiers first and then the variants; the tier view below
        // drops the variants.
        QTest::newRow("Semua") << int(PickerView::All)
                               << QStringList{"SBN01", "SBN01", "SBN01", "SBN01-BOX", "SBN01-BOX"}
                               << QList<qint64>{5000, 4800, 4600, 55000, 54000};
        QTest::newRow("Harga Bertingkat") << int(PickerView::Tiers) << QStringList{"SBN01", "SBN01", "SBN01"}
                                          << QList<qint64>{5000, 4800, 4600};
    }
    void pickerViews()
    {
        QFETCH(int, view);
        QFETCH(QStringList, codes);
        QFETCH(QList<qint64>, prices);
        const QList<QSqlRecord> rows = ItemRecord().pickerRows(sabun, PickerView(view), QStringLiteral("SBN01"));
        QStringList gotCodes;
        QList<qint64> gotPrices;
        for (const QSqlRecord &r : rows) {
            gotCodes << r.value(QStringLiteral("kode")).toString();
            // Dividing the units by the scale gives whole rupiah as an integer; these prices have
            // no fraction that could be lost.
            gotPrices << Money::fromVariant(r.value(QStringLiteral("hargajual1"))).units() / Money::Scale;
        }
        QCOMPARE(gotCodes, codes);
        QCOMPARE(gotPrices, prices);
    }

    void unitNamesOnePerUnit()
    {
        // Pcs goes in twice and is expected once, and the order of insertion differs from the
        // sorted result.
        for (const char *unit : {"Pcs", "Box", "Pcs", "Lusin"})
            env->dm().exec(QStringLiteral("INSERT INTO G5_ezko_bremo (idbarang, satuan) VALUES (0, ?)"),
                           {QString::fromLatin1(unit)});
        // A row that belongs to an item, here 5, is no unit name, so Karton must not appear in the
        // list.
        env->dm().exec(QStringLiteral("INSERT INTO G5_ezko_bremo (idbarang, satuan) VALUES (5, 'Karton')"));
        QStringList units;
        for (const PriceRow &r : ItemRecord().unitNames())
            units << r.satuan;
        QCOMPARE(units, (QStringList{"Box", "Lusin", "Pcs"}));
    }

    void uniqueness_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ownId");   // -1: the other item, -2: the sabun item
        QTest::addColumn<bool>("codeTaken");
        QTest::addColumn<bool>("nameTaken");
        QTest::newRow("new item, same code other case") << "sbn01" << "Lain" << 0 << true << false;
        QTest::newRow("new item, same name other case") << "BARU" << "SABUN MANDI" << 0 << false << true;
        QTest::newRow("new item, free") << "BARU" << "Baru" << 0 << false << false;
        // The letter case differs from what is stored, but the only match is the item itself, so
        // neither value counts as taken.
        QTest::newRow("edited item keeps its own") << "SbN01" << "sabun mandi" << -2 << false << false;
        QTest::newRow("edited item takes another's") << "SBN01" << "Sabun Mandi" << -1 << true << true;
    }
    void uniqueness()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, ownId);
        QFETCH(bool, codeTaken);
        QFETCH(bool, nameTaken);
        const int other = addItem(QStringLiteral("LAIN"), QStringLiteral("Barang Lain"));
        // Qt Test builds the table before init() runs, so it cannot hold real keys; -1 and -2 are
        // turned into keys here. A 0 passes through and stands for a new item, which has no code
        // or name of its own yet.
        const int own = ownId == -1 ? other : ownId == -2 ? sabun : ownId;
        const ItemRecord record;
        QCOMPARE(record.codeTaken(code, own), codeTaken);
        QCOMPARE(record.nameTaken(name, own), nameTaken);
    }

    // The save's result: the key of a new item; a taken code or name refused on its box as
    // taken, nothing written; an edited item another workstation deleted is a failure that
    // rewrites none of its rows.
    void saveResults_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("editGone");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("new") << "BARU" << "Baru" << false << int(SaveResult::Outcome::Saved) << "" << "";
        QTest::newRow("code taken") << "sbn01" << "Baru" << false << int(SaveResult::Outcome::Refused)
                                    << "Kode Barang sudah ada" << "edtKode";
        // The code is free, so the save gets past that test and is refused for the name, with the
        // name box as the field.
        QTest::newRow("name taken") << "BARU" << "sabun mandi" << false << int(SaveResult::Outcome::Refused)
                                    << "Nama Barang sudah ada" << "edtNama";
        QTest::newRow("edited item gone") << "BARU" << "Baru" << true << int(SaveResult::Outcome::Failed)
                                          << "Barang tidak ditemukan" << "";
    }
    void saveResults()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, editGone);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(QString, field);
        // Taken after fill() and before the save, so a refused or failed save can be held against
        // them.
        const int items = count(QStringLiteral("SELECT COUNT(*) FROM G5_barang"));
        const int prices = count(QStringLiteral("SELECT COUNT(*) FROM G5_hjual"));
        ItemSave s;
        s.item.kode = code;
        s.item.namabarang = name;
        s.item.hjual = s.item.hjual2 = rp(5000);
        itempricing::Tiers tiers;
        tiers[0].price = rp(5000);
        tiers[0].maxQty = 10;
        // One tier with a price gives one row, which is why the saved item is expected to have
        // exactly one price row.
        s.tiers = itempricing::tierRows(tiers);
        s.promo = QStringLiteral("Promo");
        if (editGone)
            s.item.idbarang = sabun + 100;
        const SaveResult r = ItemRecord().save(Session(), s);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.message, message);
        QCOMPARE(r.field, field);
        // The refusals in this table are all for a taken code or name, so both answers must agree;
        // for a saved or failed item both are false.
        QCOMPARE(r.refusedAsTaken(), r.refused());
        // Checked for every outcome, as a refusal or failure that returned early could leave its
        // transaction open and draw later writes into it.
        QVERIFY(!env->dm().inTransaction());
        if (r.ok()) {
            QCOMPARE(value(QStringLiteral("SELECT kode FROM G5_barang WHERE idbarang = ?"), {r.id}).toString(), code);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_hjual WHERE idbarang = ?"), {r.id}), 1);
            QCOMPARE(value(QStringLiteral("SELECT ketpromo FROM G5_barangpromo WHERE idbarang = ?"), {r.id}).toString(),
                     QStringLiteral("Promo"));
            // A saved item has added rows, so the counts below hold only for the other outcomes.
            return;
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barang")), items);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_hjual")), prices);
        // No promotion row exists before the save, so 0 shows that the promotion text was not
        // written either.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G5_barangpromo")), 0);
    }

    void sharedCodeStaysWithEitherItem()
    {
        // Two items that already share a code (written before the check and the unique key
        // existed): each keeps it.
        for (const char *key : {"ux_g5_barang_kode_ci", "ux_g5_barang_kode_kunci"})
            env->dm().exec(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(key)));
        // Differs from SBN01 in letter case alone, which the unique key would refuse; both indexes
        // have to be gone before this insert.
        const int twin = addItem(QStringLiteral("sbn01"), QStringLiteral("Sabun Kembar"));
        const ItemRecord record;
        // It is not enough to skip the item's own row in the search, since the other twin holds
        // the code too. An item that already has the code is let through, and only a new one, with
        // key 0, finds it taken.
        QVERIFY(!record.codeTaken(QStringLiteral("SBN01"), twin));
        QVERIFY(!record.codeTaken(QStringLiteral("SBN01"), sabun));
        QVERIFY(record.codeTaken(QStringLiteral("SBN01"), 0));
    }

    void priceCodesOfOtherItems()
    {
        const int other = addItem(QStringLiteral("LAIN"), QStringLiteral("Barang Lain"));
        const ItemRecord record;
        // Codes on price rows count whatever their letter case, but only those of other items: the
        // tiers and variants of one item may share a code.
        QVERIFY(record.priceCodeTakenByOther(QStringLiteral("sbn01-box"), other));   // a variant row of sabun
        QVERIFY(record.priceCodeTakenByOther(QStringLiteral("Sbn01"), other));       // sabun's item code
        QVERIFY(!record.priceCodeTakenByOther(QStringLiteral("SBN01-BOX"), sabun));  // its own
        QVERIFY(!record.priceCodeTakenByOther(QStringLiteral("BARU"), sabun));
    }

    void boardFlagOfNewItems_data()
    {
        // A column name cannot be bound as a parameter, so insertItem goes by the names it knows,
        // with or without a leading comma, and ignores other text while still inserting the item.
        // setColumn names the one flag expected to be 1, or is empty for none.
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("value");
        QTest::addColumn<QString>("setColumn");
        QTest::newRow("resto false") << ",tampil_resto" << false << "";
        QTest::newRow("bengkel true") << ",tampil_bengkel" << true << "tampil_bengkel";
        QTest::newRow("salon without comma") << "tampil_salon" << true << "tampil_salon";
        QTest::newRow("other column ignored") << ",suspend" << true << "";
        // The text begins with a known name, so a test of its beginning alone would let it
        // through; the whole text has to match.
        QTest::newRow("statement text ignored") << ",tampil_resto) VALUES (1); DROP TABLE G5_hjual; --" << true << "";
    }
    void boardFlagOfNewItems()
    {
        QFETCH(QString, column);
        QFETCH(bool, value);
        QFETCH(QString, setColumn);
        Item item;
        item.kode = QStringLiteral("BRD");
        item.namabarang = QStringLiteral("Papan");
        const int id = ItemRecord().insertItem(item, column, value);
        for (const char *c : {"tampil_resto", "tampil_bengkel", "tampil_salon", "suspend"}) {
            const QString name = QString::fromLatin1(c);
            QCOMPARE(count(QStringLiteral("SELECT %1 FROM G5_barang WHERE idbarang = ?").arg(name), {id}),
                     name == setColumn ? 1 : 0);
        }
        // Still the five rows of fill(): the table is intact, and insertItem writes no price rows
        // of its own.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_hjual")), 5);
    }

    void deleteTakesPriceAndPromotionRows()
    {
        const ItemRecord record;
        // A second item with its own price and promotion rows shows that the delete keeps to one
        // key.
        const int other = addItem(QStringLiteral("LAIN"), QStringLiteral("Barang Lain"));
        record.replacePromo(sabun, QStringLiteral("Beli 2 gratis 1"));
        // Even an empty text leaves a promotion row, which the last count of this test expects.
        record.replacePromo(other, QString());
        QVERIFY(record.deleteItem(Session(), sabun).ok());
        QVERIFY(!record.item(sabun));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_hjual WHERE idbarang = ?"), {sabun}), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barangpromo WHERE idbarang = ?"), {sabun}), 0);
        QVERIFY(record.item(other));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_hjual WHERE idbarang = ?"), {other}), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barangpromo WHERE idbarang = ?"), {other}), 1);
    }

    void promotionTextIsOneRow()
    {
        const ItemRecord record;
        // An item without a promotion row reads as empty text.
        QCOMPARE(record.promoText(sabun), QString());
        record.replacePromo(sabun, QStringLiteral("Diskon"));
        // The second text replaces the first; a plain insert would leave two rows, and promoText
        // could then return the old one.
        record.replacePromo(sabun, QStringLiteral("Diskon besar"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_barangpromo WHERE idbarang = ?"), {sabun}), 1);
        QCOMPARE(record.promoText(sabun), QStringLiteral("Diskon besar"));
    }

    // The item dialog's choices: by name, keyed by the first column; sub-categories of one
    // category or all of them.
    void dialogChoices()
    {
        const int minuman = addCategory(QStringLiteral("Minuman"));
        addSupplier(QStringLiteral("CV Asri"), QStringLiteral("S2"));
        // Inserted out of name order, and with one row in category 1, so the lists below show both
        // the sorting and the filter.
        for (const auto &[category, name] : {std::pair{minuman, "Teh"}, std::pair{1, "Batang"}, std::pair{minuman, "Kopi"}})
            env->dm().exec(QStringLiteral("INSERT INTO G5_subkategori (kdsub, namasubkategori, idkategori) VALUES (?, ?, ?)"),
                           {QString::fromLatin1(name).toUpper(), QString::fromLatin1(name), category});
        const ItemRecord record;
        // Reads by position, since the choices keep the key in column 0 and the name in column 1.
        const auto column = [](const QList<QSqlRecord> &rows, int c) {
            QStringList texts;
            for (const QSqlRecord &r : rows)
                texts << r.value(c).toString();
            return texts;
        };
        const QList<QSqlRecord> suppliers = record.lookupRows(ItemLookup::Suppliers);
        QCOMPARE(column(suppliers, 1), (QStringList{"CV Asri", "PT Wangi"}));
        // CV Asri was added second but sorts first; its key 2 shows that the key stays with its
        // own name.
        QCOMPARE(suppliers.first().value(0).toInt(), 2);
        QCOMPARE(suppliers.first().value(QStringLiteral("kode")).toString(), QStringLiteral("S2"));
        const QList<QSqlRecord> categories = record.lookupRows(ItemLookup::Categories);
        QCOMPARE(column(categories, 1), (QStringList{"Minuman", "Sabun"}));
        QCOMPARE(categories.first().value(0).toInt(), minuman);
        QCOMPARE(column(record.subCategoryRows(minuman, false), 1), (QStringList{"Kopi", "Teh"}));
        // With true the given category no longer filters, so Batang from category 1 joins the two
        // of Minuman.
        QCOMPARE(column(record.subCategoryRows(minuman, true), 1), (QStringList{"Batang", "Kopi", "Teh"}));
        // An unknown category gives an empty list and does not fall back on all sub-categories.
        QVERIFY(record.subCategoryRows(99, false).isEmpty());
    }
};

// Unlike the pricing tests, these work on a database, and Qt's SQL drivers need the application
// object that this main creates.
QTEST_MAIN(TestItemRecord)
#include "tst_itemrecord.moc"
