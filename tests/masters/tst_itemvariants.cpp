// Unit variants: the variant editor's working list, conversions, checks and save, and the
// price-variant picker.

#include "tests/masters/tst_itemfixtures.h"

#include "masters/ui/frmsatuan.h"
#include "masters/ui/frmtambahvarianbarang.h"
#include "masters/core/itemvariants.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/support/hostileentry.h"
#include "tests/support/testenv.h"
#include "shell/core/helpers.h"
#include "shell/core/writtenfigure.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <limits>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace fixtures;

namespace {

// The fixed heading that a failed save puts before the database's own error text.
const QString FailurePrefix = QStringLiteral("Data gagal disimpan. Silakan diulangi lagi !\r\nPesan kesalahan :\r\n");



// The stored fields of a price row that the save tests compare, with the price in whole rupiah.
struct Row {
    QString kode;
    double isi;
    int nourut;
    qint64 price;
    // Comparing member by member lets QCOMPARE check whole lists. The contents are compared
    // exactly as doubles, which holds for whole numbers such as 6 or 48.
    bool operator==(const Row &) const = default;
};

// Rows come by contents and not by price or position, so expected lists must be written in that
// order. The condition is pasted into the SQL text and must be a literal from the test; only the
// id is bound.
QList<Row> rowsOf(int id, const QString &condition = QStringLiteral("1 = 1"))
{
    QList<Row> rows;
    QSqlQuery q = TDMInventory::instance()->exec(
        QStringLiteral("SELECT kode, isi_satuan, nourut, hargajual1 FROM G5_hjual WHERE idbarang = ? AND %1 "
                       "ORDER BY isi_satuan, nourut, idhargajual")
            .arg(condition),
        {id});
    // The division by the scale is on integers, so a fraction of a rupiah would be dropped from
    // the compared price.
    while (q.next())
        rows << Row{q.value(0).toString(), q.value(1).toDouble(), q.value(2).toInt(),
                    Money::fromVariant(q.value(3)).units() / Money::Scale};
    return rows;
}

// Keys in ascending order. Comparing the lists from before and after a save tells whether the same
// rows are still there, which equal prices and codes alone would not show.
QList<int> keysOf(int id, const QString &condition)
{
    QList<int> keys;
    QSqlQuery q = TDMInventory::instance()->exec(
        QStringLiteral("SELECT idhargajual FROM G5_hjual WHERE idbarang = ? AND %1 ORDER BY idhargajual").arg(condition),
        {id});
    while (q.next())
        keys << q.value(0).toInt();
    return keys;
}

} // namespace

// Drives the variant editor and the picker through their real buttons, cells and keys, then checks
// three places: the editor's working list, the stored price rows and the messages shown. Every
// test gets a new environment with the same soap, so no test depends on what another has saved.
class TestItemVariants : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnv> env;
    int sabun = 0;   // two tiers and three variants

    // An editor with the item already loaded, but with an empty working list until a button fills
    // it. QVERIFY returns without a value and cannot be used in a function that returns one, so a
    // missing item ends the program through qFatal.
    std::unique_ptr<TfrmTambahVarianBarang> editor(int id)
    {
        auto d = std::make_unique<TfrmTambahVarianBarang>();
        if (!d->LoadItem(id))
            qFatal("no item %d", id);
        return d;
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->dm().transaction([this] {
            addCategory(QStringLiteral("Sabun"));
            // Tiers are price rows with contents 1 under the item's own code, while each variant
            // below has its own code and contents above 1. The save and picker tests tell the two
            // kinds apart by this.
            sabun = addItem(QStringLiteral("SBN01"), QStringLiteral("Sabun Mandi"), {{5000, 10}, {4800, 50}});
            addVariant(sabun, QStringLiteral("SBN-PAK"), QStringLiteral("Pak"), 6, 28000);
            addVariant(sabun, QStringLiteral("SBN-BOX"), QStringLiteral("Box"), 12, 55000);
            addVariant(sabun, QStringLiteral("SBN-KRT"), QStringLiteral("Karton"), 48, 210000);
        });
    }
    // The dialogs are locals of the tests and are gone by now, so none of them outlives the
    // environment it works on.
    void cleanup() { env.reset(); }

    void addAndConvert()
    {
        const int id = addItem(QStringLiteral("AIR"), QStringLiteral("Air Mineral"), {{12000, 10}});
        auto d = editor(id);
        // Set before the row is added, because a new line takes its purchase price from this
        // header field.
        child<TSadrimoCurrencyEdit>(d.get(), QStringLiteral("cHargaBeli"))->setValue(rp(10000));
        click(d.get(), QStringLiteral("btnTambah"));
        const VariantList &list = d->workList();
        QCOMPARE(list.lines.size(), 1);
        // The suggested price belongs to the purchase price of 10000; it is not the stored tier's
        // 12000.
        QCOMPARE(list.lines[0].hargajual1, rp(11100));
        QCOMPARE(list.lines[0].isijml, 1.0);
        QCOMPARE(list.lines[0].hbeli, rp(10000));
        QCOMPARE(list.lines[0].kode, QStringLiteral("AIR"));
        QCOMPARE(list.lines[0].jumlah2, 100);
        // Contents 12, then the multiplying conversion.
        QVERIFY(d->hjualtemp->setData(d->hjualtemp->index(0, VariantListModel::IsiQty), 12));
        click(d.get(), QStringLiteral("btnKali"));
        // 10000 × 12 = 120000. The selling price stays 11100, so the profit is 11100 - 120000 =
        // -108900; a loss is kept as a negative figure and not cut to zero.
        QCOMPARE(list.lines[0].hbeli, rp(120000));
        QCOMPARE(list.lines[0].laba, rp(-108900));
        // Markup is the profit as a percentage of the purchase price: -108900 / 120000 × 100 =
        // -90.75.
        QCOMPARE(list.lines[0].markup, (11100.0 - 120000) / 120000 * 100);
        // The division starts again from the header's 10000 and not from the 120000 now in the
        // line, which would give 10000. The two conversions therefore do not pile up or undo each
        // other.
        click(d.get(), QStringLiteral("btnBagi"));
        QCOMPARE(list.lines[0].hbeli, rp(833));   // 10000 / 12 = 833.33
        QVERIFY(d->hjualtemp->setData(d->hjualtemp->index(0, VariantListModel::IsiQty), 0));
        click(d.get(), QStringLiteral("btnBagi"));
        QCOMPARE(list.lines[0].hbeli, rp(833));   // contents 0 keeps the purchase price
        // "Hapus" on the row, then on the empty list.
        d->grd1->setCurrentIndex(d->hjualtemp->index(0, 1));
        click(d.get(), QStringLiteral("btnHapus"));
        QCOMPARE(list.lines.size(), 0);
        click(d.get(), QStringLiteral("btnHapus"));
        QCOMPARE(list.lines.size(), 0);
    }

    // A price edit recomputes the profit only once stored rows have been loaded. Lines added by
    // hand before that keep the profit they have.
    void priceEditRecomputesOnlyAfterLoad()
    {
        auto d = editor(sabun);
        click(d.get(), QStringLiteral("btnTambah"));
        QCOMPARE(d->rowRecalc(), QString());
        QVERIFY(d->hjualtemp->setData(d->hjualtemp->index(0, VariantListModel::HargaJual), 9000.0));
        // The price is now 9000, yet the profit is still zero because no recalculation is set.
        QCOMPARE(d->workList().lines[0].laba, Money());
        click(d.get(), QStringLiteral("btnLihatVarian"));
        QCOMPARE(d->property("RowRecalc").toString(), QStringLiteral("Laba"));
        // The scope is 1 with only the variants loaded and 0 with all rows, and it changes
        // together with the list. The save tests below show the effect: with the variants loaded
        // the stored tiers stay in place.
        QCOMPARE(d->property("ReplaceScope").toInt(), 1);
        const VariantList &list = d->workList();
        // Loading replaces the working list. The line added by hand is gone, and only the three
        // variants remain.
        QCOMPARE(list.lines.size(), 3);
        QCOMPARE(list.lines[0].hargajual1, rp(210000));   // highest price first
        QCOMPARE(list.lines[0].hbeli, rp(4000 * 48));      // B × contents
        // Row 1 is the box, second by price. Its purchase price is 4000 × 12 = 48000, so a price
        // of 60000 leaves a profit of 12000.
        QVERIFY(d->hjualtemp->setData(d->hjualtemp->index(1, VariantListModel::HargaJual), QStringLiteral("60000")));
        QCOMPARE(list.lines[1].hargajual1, rp(60000));
        QCOMPARE(list.lines[1].laba, rp(60000 - 48000));
        // Margin is taken on the selling price, unlike markup: 12000 / 60000 × 100 = 20.
        QCOMPARE(list.lines[1].margin, 12000.0 / 60000 * 100);
        click(d.get(), QStringLiteral("btnSemuaData"));
        QCOMPARE(d->property("ReplaceScope").toInt(), 0);
        // Two tiers and three variants.
        QCOMPARE(list.lines.size(), 5);
    }

    // A variant's prices are the program's amount edit, not Qt's number box in the machine's
    // locale: a figure reads as written ("1.250.000" is 1.250.000 under C and id_ID alike), a
    // paste rounds to the whole rupiah as a stored figure does, and what is no price keeps the
    // price before and says why.
    void variantPricesReadAsWritten_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<qint64>("rupiah");   // -1: the price before stays, with a word
        const int sell = VariantListModel::HargaJual;
        const int buy = VariantListModel::HargaBeli;
        QTest::newRow("sell, grouped") << sell << "1.250.000" << false << qint64(1250000);
        QTest::newRow("buy, grouped") << buy << "1.250.000" << false << qint64(1250000);
        QTest::newRow("sell, rupiah sign pasted") << sell << "Rp 1.250.000" << true << qint64(1250000);
        // This row and the next need each other. Rounding halves up would give 13 and 14, rounding
        // them down 12 and 13; only rounding to the even neighbour gives 12 and 14.
        QTest::newRow("sell, a half pasted to even") << sell << "12,5" << true << qint64(12);
        QTest::newRow("buy, an odd half pasted") << buy << "13,5" << true << qint64(14);
        // The dot groups thousands, so "2.5" is neither 25 nor two and a half. It is refused and
        // not guessed at.
        QTest::newRow("sell, a decimal point") << sell << "2.5" << false << qint64(-1);
        QTest::newRow("buy, letters") << buy << "abc" << false << qint64(-1);
        QTest::newRow("buy, English grouping pasted") << buy << "1,250,000.00" << true << qint64(-1);
        // The minus must make the whole text refused. Dropping just the sign would turn it into a
        // valid price of 5000.
        QTest::newRow("sell, a minus pasted") << sell << "-5000" << true << qint64(-1);
    }
    void variantPricesReadAsWritten()
    {
        QFETCH(int, column);
        QFETCH(QString, written);
        QFETCH(bool, pasted);
        QFETCH(qint64, rupiah);
        const int id = addItem(QStringLiteral("AIR"), QStringLiteral("Air Mineral"), {{12000, 10}});
        auto d = editor(id);
        d->show();
        d->activateWindow();
        // The cell editor is found through the focus widget, which is null while no window of the
        // program is active.
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        child<TSadrimoCurrencyEdit>(d.get(), QStringLiteral("cHargaBeli"))->setValue(rp(10000));
        click(d.get(), QStringLiteral("btnTambah"));
        const VariantList &list = d->workList();
        QCOMPARE(list.lines.size(), 1);
        // Reads the working list anew on each call, so the same lambda gives the price before and
        // after the entry.
        const auto price = [&] { return column == VariantListModel::HargaJual ? list.lines[0].hargajual1 : list.lines[0].hbeli; };
        const Money before = price();
        const QModelIndex cell = d->hjualtemp->index(0, column);
        d->grd1->setFocus();
        d->grd1->setCurrentIndex(cell);
        d->grd1->edit(cell);
        // The cast fails for any other editor, for instance a number box that a default delegate
        // would open.
        auto *edit = qobject_cast<TSadrimoCurrencyEdit *>(QApplication::focusWidget());
        QVERIFY2(edit, "the price cell's editor is the program's amount edit");
        // The spy has to be attached before the entry, since a refusal may come while the text is
        // still going in.
        QSignalSpy refused(edit, &TSadrimoCurrencyEdit::refused);
        pasted ? hostile::paste(edit, written) : hostile::type(edit, written);
        QTest::keyClick(edit, Qt::Key_Return);
        // The view commits what its editor holds once the key is handled.
        QCoreApplication::processEvents();
        QCOMPARE(price(), rupiah < 0 ? before : rp(rupiah));
        // A refusal is signalled exactly when the price is not taken, so no entry is dropped
        // silently and none is both taken and refused.
        QCOMPARE(refused.isEmpty(), rupiah >= 0);
        // The edit reports through its signal alone. A refused write straight to the model, as in
        // the next test, does bring up a message.
        QVERIFY(env->messages.shown.isEmpty());
    }

    // The model reads a written text as the edit does, and says why it takes none.
    void variantModelRefusesWhatIsNoPrice()
    {
        auto d = editor(sabun);
        click(d.get(), QStringLiteral("btnTambah"));
        QSignalSpy refused(d->hjualtemp, &VariantListModel::entryRefused);
        const QModelIndex sell = d->hjualtemp->index(0, VariantListModel::HargaJual);
        QVERIFY(d->hjualtemp->setData(sell, QStringLiteral("1.250.000")));
        QCOMPARE(d->workList().lines[0].hargajual1, rp(1250000));
        // Three kinds of bad value: an ambiguous text, letters, and a negative number that comes
        // as a number and so never passes through the text reader. Each makes setData return false
        // and leaves 1250000 in place.
        for (const QVariant &none : {QVariant(QStringLiteral("2.5")), QVariant(QStringLiteral("abc")), QVariant(-5.0)}) {
            QVERIFY(!d->hjualtemp->setData(sell, none));
            QCOMPARE(d->workList().lines[0].hargajual1, rp(1250000));
        }
        QCOMPARE(refused.size(), 3);
        // The model passes on the shared reader's own wording, so a cell and an amount edit
        // explain the same text alike.
        QCOMPARE(refused.at(0).at(0).toString(), writtenfigure::read(QStringLiteral("2.5")).refusal);
        QCOMPARE(refused.at(2).at(0).toString(), writtenfigure::negativeRefusal());
        QCOMPARE(env->messages.texts(), (QStringList{refused.at(0).at(0).toString(), refused.at(1).at(0).toString(),
                                                     writtenfigure::negativeRefusal()}));

        // A count past what its column holds is refused, not wrapped into another count.
        const QModelIndex most = d->hjualtemp->index(0, VariantListModel::QtyMax);
        QVERIFY(d->hjualtemp->setData(most, QStringLiteral("2147483647")));
        QCOMPARE(d->workList().lines[0].jumlah2, std::numeric_limits<int>::max());
        // Cut to 32 bits, 9999999999 would become 1410065407, a believable count that nobody
        // entered. The check must come before the narrowing.
        QVERIFY(!d->hjualtemp->setData(most, QStringLiteral("9999999999")));
        QCOMPARE(d->workList().lines[0].jumlah2, std::numeric_limits<int>::max());
        QCOMPARE(refused.size(), 4);
        QCOMPARE(refused.at(3).at(0).toString(), countRangeRefusal());
        QVERIFY2(countRangeRefusal().contains(QStringLiteral("2.147.483.647")), qPrintable(countRangeRefusal()));
    }

    // A count typed into its cell: what the column holds is taken, one beyond it is refused
    // with the largest the column holds named, and the cell keeps its count.
    void countCellNamesWhatItHolds_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<int>("taken");   // -1: refused, the count before stays
        const int least = VariantListModel::QtyMin;
        const int most = VariantListModel::QtyMax;
        QTest::newRow("min, twelve digits") << least << "99.999.999.999" << false << -1;
        // One more than the largest 32-bit integer, so it tests the exact edge from above, as the
        // next row does from below.
        QTest::newRow("max, one past pasted") << most << "2147483648" << true << -1;
        QTest::newRow("min, the largest") << least << "2.147.483.647" << false << std::numeric_limits<int>::max();
        // Ten digits, as many as the refused value above, but within range. The limit goes by the
        // value and not by the length.
        QTest::newRow("max, ten digits pasted") << most << "1234567890" << true << 1234567890;
    }
    void countCellNamesWhatItHolds()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(int, taken);
        auto d = editor(sabun);
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        click(d.get(), QStringLiteral("btnTambah"));
        // Takes the line from the list on each call, so it shows what the model holds now and not
        // a copy from before the entry.
        const auto count = [&] {
            const VariantLine &l = d->workList().lines.at(0);
            return column == VariantListModel::QtyMin ? l.jumlah1 : l.jumlah2;
        };
        const int before = count();
        const QModelIndex cell = d->hjualtemp->index(0, column);
        d->grd1->setFocus();
        d->grd1->setCurrentIndex(cell);
        d->grd1->edit(cell);
        auto *edit = qobject_cast<TSadrimoCurrencyEdit *>(QApplication::focusWidget());
        QVERIFY(edit);
        QSignalSpy refused(edit, &TSadrimoCurrencyEdit::refused);
        pasted ? hostile::paste(edit, typed) : hostile::type(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        // A refused count must leave the earlier one, not zero and not the largest possible value.
        QCOMPARE(count(), taken < 0 ? before : taken);
        if (taken >= 0) {
            QVERIFY(refused.isEmpty());
            return;
        }
        // Only the first refusal is read, since one entry may signal more than once.
        QVERIFY(!refused.isEmpty());
        const QString why = refused.first().at(0).toString();
        QVERIFY2(why.contains(QStringLiteral("paling besar 2.147.483.647")), qPrintable(why));
    }

    // The first column is a keyword that checks() turns into one change to an otherwise valid
    // form. The two checks for empty fields use another caption than the rest. The barcode message
    // quotes the code as typed, "air", and not the stored "AIR".
    void checks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::newRow("code") << "code" << "Kode Barang belum diisi" << "Velmora Vazur";
        QTest::newRow("name") << "name" << "Nama Barang belum diisi" << "Velmora Vazur";
        QTest::newRow("purchase") << "purchase" << "Harga beli tidak boleh\rlebih kecil atau sama dengan nol" << "Pesan";
        QTest::newRow("cost") << "cost" << "Harga pokok tidak boleh\rlebih kecil atau sama dengan nol" << "Pesan";
        QTest::newRow("empty list") << "empty" << "Harga Penjualan \rMasih Kosong" << "Pesan";
        QTest::newRow("code of another item") << "othercode" << "Kode Barang sudah ada" << "Pesan";
        QTest::newRow("name of another item") << "othername" << "Nama Barang sudah ada" << "Pesan";
        QTest::newRow("variant code of another item") << "variantcode" << "Kode Barcode air sudah dipakai barang lain"
                                                      << "Pesan";
    }
    void checks()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        // The other item whose code and name the last three rows clash with.
        addItem(QStringLiteral("AIR"), QStringLiteral("Air Mineral"), {{3000, 10}});
        auto d = editor(sabun);
        // Without loaded lines the list itself would be refused, so only the row that tests the
        // empty list leaves this out.
        if (change != QLatin1String("empty"))
            click(d.get(), QStringLiteral("btnLihatVarian"));
        // A single space counts as no code. The clashing values differ from the stored "AIR" and
        // "Air Mineral" only in case, so these checks must ignore case.
        if (change == QLatin1String("code"))
            child<TSadrimoEdit>(d.get(), QStringLiteral("edtKode"))->setText(QStringLiteral(" "));
        else if (change == QLatin1String("name"))
            child<TSadrimoEdit>(d.get(), QStringLiteral("edtNama"))->clear();
        else if (change == QLatin1String("purchase"))
            child<TSadrimoCurrencyEdit>(d.get(), QStringLiteral("cHargaBeli"))->setValue(Money());
        else if (change == QLatin1String("cost"))
            child<TSadrimoCurrencyEdit>(d.get(), QStringLiteral("cHargaPokok"))->setValue(Money());
        else if (change == QLatin1String("othercode"))
            child<TSadrimoEdit>(d.get(), QStringLiteral("edtKode"))->setText(QStringLiteral("air"));
        else if (change == QLatin1String("othername"))
            child<TSadrimoEdit>(d.get(), QStringLiteral("edtNama"))->setText(QStringLiteral("AIR MINERAL"));
        else if (change == QLatin1String("variantcode"))
            d->hjualtemp->setData(d->hjualtemp->index(2, VariantListModel::Kode), QStringLiteral("air"));
        const QList<int> before = keysOf(sabun, QStringLiteral("1 = 1"));
        // Messages from before the save are dropped, so the count below covers this save alone.
        env->messages.clear();
        click(d.get(), QStringLiteral("btnSimpan"));
        // The save stops at the first check that fails and shows one message, not a list of them.
        QCOMPARE(env->messages.shown.size(), 1);
        QCOMPARE(env->messages.shown[0].text, message);
        QCOMPARE(env->messages.shown[0].caption, caption);
        QCOMPARE(env->messages.shown[0].icon, MsgIcon::Error);
        // A refused save has written nothing: the price rows keep their keys, and the item is not
        // marked as having variants.
        QCOMPARE(keysOf(sabun, QStringLiteral("1 = 1")), before);
        QCOMPARE(ItemRecord().item(sabun)->variasi, false);
    }

    // Both prices are zero, which for goods would be refused. With the service choice the only
    // message is the one about the empty list, so the save got past the purchase checks.
    void serviceSkipsPurchaseChecks()
    {
        auto d = editor(sabun);
        child<QRadioButton>(d.get(), QStringLiteral("rbJasa"))->setChecked(true);
        child<TSadrimoCurrencyEdit>(d.get(), QStringLiteral("cHargaBeli"))->setValue(Money());
        child<TSadrimoCurrencyEdit>(d.get(), QStringLiteral("cHargaPokok"))->setValue(Money());
        env->messages.clear();
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.texts(), QStringList{QStringLiteral("Harga Penjualan \rMasih Kosong")});
    }

    // Saving with only the variants loaded replaces the variants and leaves the tiers alone,
    // although both kinds are in one table.
    void variantsOnlySave()
    {
        // Read before the save, so that the tiers can be shown to be the same rows afterwards and
        // not equal copies.
        const QList<int> tierKeys = keysOf(sabun, QStringLiteral("isi_satuan = 1"));
        auto d = editor(sabun);
        click(d.get(), QStringLiteral("btnLihatVarian"));
        d->grd1->setCurrentIndex(d->hjualtemp->index(1, 1));   // the box
        click(d.get(), QStringLiteral("btnHapus"));
        env->messages.clear();
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.texts(), QStringList{QStringLiteral("Data berhasil disimpan")});
        QCOMPARE(env->messages.shown[0].caption, QStringLiteral("Pesan"));
        // Positions are numbered again from the list, highest price first: with the box gone, the
        // carton is 1 and the pack 2. The pack still comes first here because rowsOf sorts by
        // contents.
        QCOMPARE(rowsOf(sabun, QStringLiteral("isi_satuan > 1")),
                 (QList<Row>{{QStringLiteral("SBN-PAK"), 6, 2, 28000}, {QStringLiteral("SBN-KRT"), 48, 1, 210000}}));
        QCOMPARE(keysOf(sabun, QStringLiteral("isi_satuan = 1")), tierKeys);
        const std::optional<Item> item = ItemRecord().item(sabun);
        // The save also updates the item: it is now marked as having variants, while its selling
        // prices stay at the first tier's 5000 and do not take a variant's price.
        QVERIFY(item->variasi);
        QCOMPARE(item->hjual, rp(5000));
        QCOMPARE(item->hjual2, rp(5000));
        QCOMPARE(item->hpokok, rp(4000));
        QCOMPARE(item->hbelippn, rp(4000));
        // A second save writes the same rows again.
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(rowsOf(sabun, QStringLiteral("isi_satuan > 1")).size(), 2);
    }

    // The item has a tier but no variant, so the variants view is empty. The stored tier does not
    // count towards the list, and the save is refused.
    void emptyVariantListRefused()
    {
        const int id = addItem(QStringLiteral("AIR"), QStringLiteral("Air Mineral"), {{3000, 10}});
        auto d = editor(id);
        click(d.get(), QStringLiteral("btnLihatVarian"));
        QCOMPARE(d->workList().lines.size(), 0);
        env->messages.clear();
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.texts(), QStringList{QStringLiteral("Harga Penjualan \rMasih Kosong")});
    }

    // The working list is written back in full, so columns set outside the editor must travel with
    // their line. Otherwise a plain load and save would clear them.
    void allRowsKeepTheirHiddenValues()
    {
        // The condition on the contents keeps the update to the first tier, whatever positions the
        // variants have.
        env->dm().exec(QStringLiteral("UPDATE G5_hjual SET point = 3, nilaipoint = 250, voucher = 1000, hadiah = 'Payung', "
                                      "hjualplga = 4700, hjualplgb = 4600 WHERE idbarang = ? AND nourut = 1 AND "
                                      "isi_satuan = 1"),
                       {sabun});
        auto d = editor(sabun);
        // The editor writes this id to each row it saves, which is why all five carry 55 below.
        d->OnlineId = 55;
        click(d.get(), QStringLiteral("btnSemuaData"));
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.texts().last(), QStringLiteral("Data berhasil disimpan"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_hjual WHERE idbarang = ?"), {sabun}), 5);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G5_hjual WHERE idbarang = ? AND id_online = 55 AND "
                                      "jenis = 'Barang'"),
                       {sabun}),
                 5);
        // Looked up by price, which only this row has, because a saved row need not keep its key.
        QSqlQuery q = env->dm().exec(QStringLiteral("SELECT point, nilaipoint, voucher, hadiah, hjualplga, hjualplgb "
                                                    "FROM G5_hjual WHERE idbarang = ? AND hargajual1 = 5000"),
                                     {sabun});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 3);
        QCOMPARE(Money::fromVariant(q.value(1)), rp(250));
        QCOMPARE(Money::fromVariant(q.value(2)), rp(1000));
        QCOMPARE(q.value(3).toString(), QStringLiteral("Payung"));
        QCOMPARE(Money::fromVariant(q.value(4)), rp(4700));
        QCOMPARE(Money::fromVariant(q.value(5)), rp(4600));
    }

    // With nothing loaded, the working list does not stand for the stored rows, so the save must
    // add to them. Treating it as the full list would delete the tiers and variants that the user
    // never saw.
    void saveBeforeLoadOnlyAdds()
    {
        const QList<int> keys = keysOf(sabun, QStringLiteral("1 = 1"));
        auto d = editor(sabun);
        click(d.get(), QStringLiteral("btnTambah"));
        // The new line needs its own code, since an added line starts with the item's.
        d->hjualtemp->setData(d->hjualtemp->index(0, VariantListModel::Kode), QStringLiteral("SBN-LSN"));
        d->hjualtemp->setData(d->hjualtemp->index(0, VariantListModel::IsiQty), 12);
        env->messages.clear();
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.texts(), QStringList{QStringLiteral("Data berhasil disimpan")});
        const QList<int> after = keysOf(sabun, QStringLiteral("1 = 1"));
        QCOMPARE(after.size(), keys.size() + 1);
        // The old keys come first and unchanged, and the added row is the only new one behind
        // them.
        QCOMPARE(after.mid(0, keys.size()), keys);
        // The new row follows the stored ones.
        QCOMPARE(count(QStringLiteral("SELECT nourut FROM G5_hjual WHERE kode = 'SBN-LSN'")), 3);
    }

    // Only the variants are in the list, yet the tiers share the item's code and name and must
    // follow when the header changes. Tiers left under the old code would no longer be found by
    // the item's new one.
    void newHeaderCodeCarriesTheTiers()
    {
        auto d = editor(sabun);
        click(d.get(), QStringLiteral("btnLihatVarian"));
        child<TSadrimoEdit>(d.get(), QStringLiteral("edtKode"))->setText(QStringLiteral("SBN02"));
        child<TSadrimoEdit>(d.get(), QStringLiteral("edtNama"))->setText(QStringLiteral("Sabun Wangi"));
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(ItemRecord().item(sabun)->kode, QStringLiteral("SBN02"));
        // Just the two tiers; the variants keep their own codes and so are not found under SBN02.
        QCOMPARE(ItemRecord().priceRowsByCode(QStringLiteral("SBN02")).size(), 2);
        QCOMPARE(ItemRecord().tierRows(sabun, QStringLiteral("SBN02")).first().namabarang, QStringLiteral("Sabun Wangi"));
        QVERIFY(ItemRecord().priceRowsByCode(QStringLiteral("SBN01")).isEmpty());
    }

    void failedSaveChangesNothing()
    {
        // The trigger makes SQLite reject the update of the item itself. Price rows that the same
        // save has changed must then be rolled back with it.
        env->dm().exec(QStringLiteral("CREATE TRIGGER gagal BEFORE UPDATE ON G5_barang "
                                      "BEGIN SELECT RAISE(ABORT, 'barang terkunci'); END"));
        const QList<int> keys = keysOf(sabun, QStringLiteral("1 = 1"));
        auto d = editor(sabun);
        click(d.get(), QStringLiteral("btnSemuaData"));
        d->grd1->setCurrentIndex(d->hjualtemp->index(0, 1));
        click(d.get(), QStringLiteral("btnHapus"));
        env->messages.clear();
        click(d.get(), QStringLiteral("btnSimpan"));
        QCOMPARE(env->messages.shown.size(), 1);
        QCOMPARE(env->messages.shown[0].text, FailurePrefix + QStringLiteral("barang terkunci"));
        // All five stored rows are still there, including the one deleted in the list.
        QCOMPARE(keysOf(sabun, QStringLiteral("1 = 1")), keys);
        QCOMPARE(d->workList().lines.size(), 4);   // the list stays as it was
        // The wait cursor has to be put back on the failing path too, or the program would look
        // busy for good.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // --- Picker -------------------------------------------------------------------------------

    void pickerViews()
    {
        TfrmSatuan d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Varian Harga"));
        // The id and code have to be set before Load, which fetches the rows for them.
        d.ItemId = sabun;
        d.ItemCode = QStringLiteral("SBN01");
        d.Load();
        // The two tiers share the code SBN01 and make one row, next to the three variants.
        QCOMPARE(d.qrySatuan->rowCount(), 4);   // one row per code
        QCOMPARE(d.qrySatuan->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Maks qty"));
        QTest::mouseClick(child<QRadioButton>(&d, QStringLiteral("rbHargaBertingkat")), Qt::LeftButton);
        QCOMPARE(d.qrySatuan->rowCount(), 2);
        QCOMPARE(d.qrySatuan->record(0).value(QStringLiteral("hargajual1")).toDouble(), 5000.0);
        // The second tier starts one above the first one's upper limit of 10.
        QCOMPARE(d.qrySatuan->record(1).value(QStringLiteral("jumlah1")).toInt(), 11);
        QTest::mouseClick(child<QRadioButton>(&d, QStringLiteral("rbSemua")), Qt::LeftButton);
        QCOMPARE(d.qrySatuan->rowCount(), 5);
        // Called by number without a click; 1 brings back the view with one row per code.
        d.rg1Click(1);
        QCOMPARE(d.qrySatuan->rowCount(), 4);
    }

    void pickerResult()
    {
        TfrmSatuan d;
        d.ItemId = sabun;
        d.ItemCode = QStringLiteral("SBN01");
        d.Load();
        d.grd1->setCurrentIndex(d.qrySatuan->index(1, 0));   // codes in order: SBN-BOX, SBN-KRT, SBN-PAK, SBN01
        // Return goes to the grid and not to the dialog, so the grid has to pass the choice on.
        QTest::keyClick(d.grd1, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.selectedCode(), QStringLiteral("SBN-KRT"));
        QCOMPARE(d.selectedItemId(), sabun);
        // The key is that of the chosen price row, so the caller gets the exact variant and not
        // just the item.
        QCOMPARE(d.selectedPriceId(), count(QStringLiteral("SELECT idhargajual FROM G5_hjual WHERE kode = 'SBN-KRT'")));
        QCOMPARE(d.selectedName(), QStringLiteral("Varian Karton"));

        TfrmSatuan e;
        e.ItemId = sabun;
        e.Load();
        QTest::keyClick(&e, Qt::Key_Escape);
        QCOMPARE(e.result(), int(QDialog::Rejected));

        // An unknown item gives an empty list and no error, and the selected price id is then 0,
        // which callers can take as no choice.
        TfrmSatuan none;
        none.ItemId = 9999;
        none.Load();
        QCOMPARE(none.qrySatuan->rowCount(), 0);
        QCOMPARE(none.selectedPriceId(), 0);
    }
};

// Creates the application object that the widgets need and runs the slots. The moc output is
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestItemVariants)
#include "tst_itemvariants.moc"
