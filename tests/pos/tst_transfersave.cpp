// Saving a branch transfer: the stored transfer with the receiving store's running sums, on
// both backends; stock by the direct-posting switch; a serial unit sent to the store; the
// refusals with nothing written; a transfer stored as not yet sent whatever the online state.

#include "tests/pos/salefixtures.h"

#include "pos/core/transfersave.h"

#include <QSqlQuery>
#include <QTest>

using namespace salefixtures;

namespace {

// The receiving store a new transfer starts with (key 1), and a second one.
void addStores(TDMInventory &dm)
{
    // Store 1 has to exist before a transfer document is built, because the document takes its
    // receiving store from this table at construction. The running sums are not given here; the
    // tests rely on them starting at zero.
    dm.exec(QStringLiteral("INSERT INTO G1_mytoko (idpembeli, kode, nama) VALUES (1, 'C1', 'CABANG SATU')"));
    dm.exec(QStringLiteral("INSERT INTO G1_mytoko (idpembeli, kode, nama) VALUES (2, 'C2', 'CABANG DUA')"));
}

// Reads one column of one store's row straight from the database, so the checks see what was saved
// and not what the document holds in memory.
QVariant store(const QString &column, int idpembeli = 1)
{
    // The column name is spliced into the text because SQL placeholders can bind values but not
    // identifiers; the key is bound as usual. Pass only literal column names.
    return stored(QStringLiteral("SELECT %1 FROM G1_mytoko WHERE idpembeli = ?").arg(column), {idpembeli});
}

// The row's backend with the two stores and the goods; null when the row was skipped.
std::unique_ptr<BackendFixture> storesBackend(Goods &goods)
{
    // On a skipped row the goods stay unfilled and null goes back, so a caller must return before
    // it touches either.
    std::unique_ptr<BackendFixture> fixture = rowBackend();
    if (fixture) {
        addStores(fixture->dm());
        goods = addGoods();
    }
    return fixture;
}

// A snapshot for comparing before and after a refused save. Of the stores it covers just the cash
// sum of store 1, so a change to store 2 or to a credit sum would not show in it.
QString writtenRows()
{
    // The namespace must be spelled out: inside this unnamed namespace the bare name finds the
    // function without parameters first and hides the shared one that takes the table list.
    return salefixtures::writtenRows({QStringLiteral("G8_jual_m"), QStringLiteral("G8_jualdtl_m"),
                                      QStringLiteral("G14_katustok"), QStringLiteral("G14_sirkulasibarang"),
                                      QStringLiteral("G8_jual_hari"), QStringLiteral("G8_jual_1")})
           + QStringLiteral(" store=") + money(store(QStringLiteral("total_belanja_tunai"))).toPlain();
}

} // namespace

// Qt Test runs a slot once for each row of its matching _data slot, or once if it has none. Each
// run builds its own environment, which is why the tests can expect exact counters, stock and row
// counts.
class TestTransferSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A credit transfer: header, line, the store's sums of its sale type, stock and records.
    void creditTransfer_data() { BackendFixture::addBackendColumn(); }
    // One BRG104 at 100000 is sold on credit with 30000 paid, leaving 70000 owed. Those three
    // figures recur in the header, the store's sums and the day's record.
    void creditTransfer()
    {
        Goods g;
        const std::unique_ptr<BackendFixture> fixture = storesBackend(g);
        if (!fixture)
            return;
        TestEnv &env = fixture->env();
        TDMInventory &dm = env.dm();
        // The counter holds the last number used, so 41 here gives the transfer a number ending in
        // 42, and the save must leave 42 behind.
        dm.exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = 41"));
        // This moment comes back as the store's last purchase date and time, and the due date is
        // counted from it.
        env.clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
        Sale t(dm, SalesKind::Transfer);
        QCOMPARE(t.doc->header().partyName, QStringLiteral("CABANG SATU"));
        t.add(QStringLiteral("BRG104"));
        // Without this the document is a cash sale, and a payment below the total is refused, as
        // the "short" row of the refusals shows.
        t.doc->setSaleType(SaleType::Kredit);
        t.pay(30000);
        // Checked first so that the unsent flag further down means something: it would be no
        // surprise on an offline workstation.
        QVERIFY(env.onlineState.isOnline());

        const salesave::Result r = transfersave::saveTransfer(dm, cashier(), *t.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QCOMPARE(r.nojual, QStringLiteral("7000042.24"));
        QCOMPARE(r.kind, SalesKind::Transfer);
        QVERIFY(r.after.gifts.isEmpty());

        QSqlQuery h = dm.exec(QStringLiteral("SELECT * FROM G8_jual_m WHERE nojual = ?"), {r.nojual});
        QVERIFY(h.next());
        // The id in the result is the header's key, and the line lookup below depends on it.
        QCOMPARE(h.value("idpenjualan").toLongLong(), r.save.id.toLongLong());
        QCOMPARE(h.value("jenisjual").toString(), QStringLiteral("Kredit"));
        QCOMPARE(money(h.value("uangbayar")), rp(30000));
        QCOMPARE(money(h.value("uangmuka")), rp(30000));
        QCOMPARE(money(h.value("sisa")), rp(70000));
        QCOMPARE(money(h.value("kas")), rp(30000));
        // A credit transfer's header leaves the cash columns as they start.
        QCOMPARE(money(h.value("bayar")), rp(0));
        QCOMPARE(money(h.value("kembalian")), rp(0));
        // Seven days after the sale date of 5 March; the test sets no term itself.
        QCOMPARE(h.value("tgljatuhtempo").toDate(), QDate(2024, 3, 12));
        QCOMPARE(h.value("lunas").toInt(), 0);
        QCOMPARE(h.value("posted").toInt(), 1);
        // Not sent yet, though the workstation is online.
        QCOMPARE(h.value("upload").toInt(), 0);
        QCOMPARE(h.value("pro_time").toString(), QStringLiteral("Connect"));
        QCOMPARE(h.value("idpembeli").toInt(), 1);
        QCOMPARE(h.value("idgudang").toInt(), 2);

        QSqlQuery l = dm.exec(QStringLiteral("SELECT * FROM G8_jualdtl_m WHERE idJual = ?"), {r.save.id});
        QVERIFY(l.next());
        QCOMPARE(l.value("kode_var").toString(), QStringLiteral("BRG104"));
        QCOMPARE(l.value("idpembelidet").toInt(), 1);
        QCOMPARE(l.value("no_satu").toInt(), 1);
        // One item was added, so a second line would mean the basket was written twice.
        QVERIFY(!l.next());

        // The paid and owed parts add up to the full value: 30000 + 70000 = 100000. The store's
        // credit total takes the full value, not just the money received.
        QCOMPARE(money(store(QStringLiteral("uang_muka_kredit"))), rp(30000));
        QCOMPARE(money(store(QStringLiteral("total_piutang_kredit"))), rp(70000));
        QCOMPARE(money(store(QStringLiteral("total_belanja_kredit"))), rp(100000));
        QCOMPARE(money(store(QStringLiteral("laba_kredit"))), rp(96000));
        QCOMPARE(store(QStringLiteral("jual_qty_kredit")).toDouble(), 1.0);
        QCOMPARE(store(QStringLiteral("tglakhirbelanja")).toDate(), QDate(2024, 3, 5));
        // Only hours, minutes and seconds are compared, so anything a backend appends after them
        // does not matter.
        QCOMPARE(store(QStringLiteral("jamakhirbelanja")).toString().left(8), QStringLiteral("10:20:30"));
        // The sums are kept per sale type and per store: a credit transfer to store 1 must leave
        // its cash sum and the whole of store 2 alone.
        QCOMPARE(money(store(QStringLiteral("total_belanja_tunai"))), rp(0));
        QCOMPARE(money(store(QStringLiteral("total_belanja_kredit"), 2)), rp(0));
        // No customer is touched.
        QCOMPARE(money(stored(QStringLiteral("SELECT total_belanja_kredit FROM G4_pembeli_1 WHERE idpembeli = 1"))), rp(0));

        // The goods start with a stock of 1000, so one unit sold leaves 999.
        QCOMPARE(stockOf(g.tv), 999.0);
        QCOMPARE(stored(QStringLiteral("SELECT totaljual FROM G6_mbarang_1 WHERE idgudang = 2 AND idbarang = ?"), {g.tv})
                     .toDouble(),
                 1.0);
        // The stock card words the movement as a sale and names the store, whose key stands in the
        // customer column.
        QSqlQuery card = dm.exec(QStringLiteral("SELECT pc, keterangan, idpelanggan FROM G14_katustok WHERE nobukti = ?"),
                                 {r.nojual});
        QVERIFY(card.next());
        QCOMPARE(card.value(0).toDouble(), -1.0);
        QCOMPARE(card.value(1).toString(), QStringLiteral("Penjualan (CABANG SATU)"));
        QCOMPARE(card.value(2).toInt(), 1);
        // The circulation record files the same movement as 'Mutasi' instead, so the two tables
        // use different words for one transfer, and the next check makes sure it is not also filed
        // as a sale.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G14_sirkulasibarang WHERE keterangan = 'Mutasi' AND jumlah3 = 1")), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G14_sirkulasibarang WHERE keterangan = 'Penjualan'")), 0);
        QCOMPARE(stored(QStringLiteral("SELECT jum_nota FROM G8_jual_hari")).toInt(), 1);
        QCOMPARE(money(stored(QStringLiteral("SELECT total_belanja_kredit FROM G8_jual_hari"))), rp(100000));
        // The transfer's header belongs in G8_jual_m; a row here would mean it had been saved as
        // an ordinary sale.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 0);
        QCOMPARE(stored(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(), 42);
    }

    // The direct-posting switch is the transfer's posted flag; its goods leave the warehouse at
    // the save either way, as no list posts a transfer.
    void directPosting_data() { yesNoRows("directPosting", "posting", "no posting"); }
    void directPosting()
    {
        // The name must match the column that the data slot declares, or the fetch fails at run
        // time.
        QFETCH(bool, directPosting);
        TestEnv env;
        TDMInventory &dm = env.dm();
        // Only the named switch is set; the others keep the defaults of the switches type.
        setSwitches(dm, {.directPosting = directPosting});
        addStores(dm);
        const Goods g = addGoods();
        Sale t(dm, SalesKind::Transfer);
        // Four units at 5000 come to exactly 20000, so the cash payment is neither short nor over.
        t.add(QStringLiteral("BRG101"), 4).pay(20000);
        const salesave::Result r = transfersave::saveTransfer(dm, cashier(), *t.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        // The flag is the one result that follows the switch; the stock, sale date and store sum
        // checked below are the same for both rows.
        QCOMPARE(stored(QStringLiteral("SELECT posted FROM G8_jual_m")).toInt(), directPosting ? 1 : 0);
        QCOMPARE(stockOf(g.sabun), 996.0);
        QCOMPARE(stored(QStringLiteral("SELECT tglakhirjual FROM G5_barang WHERE idbarang = ?"), {g.sabun}).toDate(),
                 QDate(2024, 3, 5));
        QCOMPARE(money(store(QStringLiteral("total_belanja_tunai"))), rp(20000));
    }

    // With the direct-posting switch off a transfer still takes its goods out at its save, the
    // warehouse stock, the item's total quantity and its stock card together: no list posts a
    // transfer later.
    void unpostedTransferMovesItemTotalAndCard_data() { BackendFixture::addBackendColumn(); }
    void unpostedTransferMovesItemTotalAndCard()
    {
        Goods g;
        const std::unique_ptr<BackendFixture> fixture = storesBackend(g);
        if (!fixture)
            return;
        TDMInventory &dm = fixture->dm();
        // Must come before the save, which decides the posted flag from this switch.
        setSwitches(dm, {.directPosting = false});
        Sale t(dm, SalesKind::Transfer);
        t.add(QStringLiteral("BRG101"), 4).pay(20000);
        const salesave::Result r = transfersave::saveTransfer(dm, cashier(), *t.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        // The header says not posted while the goods have already left, so this flag cannot be
        // used to tell whether a transfer's stock has moved.
        QCOMPARE(stored(QStringLiteral("SELECT posted FROM G8_jual_m")).toInt(), 0);
        QCOMPARE(stockOf(g.sabun), 996.0);
        // The item's total is kept apart from the warehouse stock read above. Both must fall from
        // 1000 to 996 and match the card's -4, or the records drift apart.
        QCOMPARE(stored(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {g.sabun}).toDouble(),
                 996.0);
        // No filter is needed: this save is the only movement in a fresh database, and the last
        // check confirms there is exactly one card row.
        QSqlQuery card = dm.exec(QStringLiteral("SELECT nobukti, keterangan, pc, idjual FROM G14_katustok"));
        QVERIFY(card.next());
        QCOMPARE(card.value(0).toString(), r.nojual);
        QCOMPARE(card.value(1).toString(), QStringLiteral("Penjualan (CABANG SATU)"));
        QCOMPARE(card.value(2).toDouble(), -4.0);
        QCOMPARE(card.value(3).toInt(), r.save.id.toInt());
        QVERIFY(!card.next());
    }

    // Offline the transfer is stored the same way: not yet sent.
    void storedUnsentOffline()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        addStores(dm);
        addGoods();
        // The workstation state shows up in pro_time, which turns to "DisConnect", while the
        // upload flag is 0 here just as it is online.
        env.onlineState.online = false;
        Sale t(dm, SalesKind::Transfer);
        t.add(QStringLiteral("BRG101")).pay(5000);
        QVERIFY(transfersave::saveTransfer(dm, cashier(), *t.doc).ok());
        QCOMPARE(stored(QStringLiteral("SELECT upload FROM G8_jual_m")).toInt(), 0);
        QCOMPARE(stored(QStringLiteral("SELECT pro_time FROM G8_jual_m")).toString(), QStringLiteral("DisConnect"));
    }

    // A serial-numbered unit goes to the receiving store.
    void serialUnitSent()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        addStores(dm);
        const posfixtures::Items items = posfixtures::addItems();
        // The unit starts with statusjual 0. The returned key is its nourut, which ties the basket
        // row to this record and finds it again after the save.
        const qint64 unit = dm.insert(QStringLiteral("INSERT INTO G5_barangtemp (idbarang, kode, imeinoseri, statusjual) "
                                                     "VALUES (?, 'BRG006', 'IMEI-1', 0)"),
                                      {items.hp});
        Sale t(dm, SalesKind::Transfer);
        // Choosing the second store moves away from the default of store 1, so a save that ignored
        // the choice would fail the checks on the unit's idpembeli and on store 2's sum.
        t.doc->setParty(2);
        SerialUnit su;
        su.kode = QStringLiteral("BRG006");
        su.idbarang = items.hp;
        su.namabarang = QStringLiteral("Telepon Genggam");
        su.imeinoseri = QStringLiteral("IMEI-1");
        su.nourut = int(unit);
        su.hjual = rp(1500000);
        su.hbeli = rp(1200000);
        // The unit is applied to row 0 of a basket to which nothing has been added, so it becomes
        // the transfer's single line.
        t.doc->basket().applySerialUnit(0, su);
        t.pay(1500000);
        const salesave::Result r = transfersave::saveTransfer(dm, cashier(), *t.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QSqlQuery u = dm.exec(QStringLiteral("SELECT statusjual, nojual, idpembeli, hargaterjual FROM G5_barangtemp "
                                             "WHERE nourut = ?"),
                              {unit});
        QVERIFY(u.next());
        // The save turns the status from 0 to 1 and stamps the unit with the transfer's number,
        // the store and the price.
        QCOMPARE(u.value(0).toInt(), 1);
        QCOMPARE(u.value(1).toString(), r.nojual);
        QCOMPARE(u.value(2).toInt(), 2);
        // This is the selling price of 1500000, not the purchase price of 1200000 that the unit
        // also carries.
        QCOMPARE(money(u.value(3)), rp(1500000));
        QCOMPARE(stored(QStringLiteral("SELECT unik FROM G8_jualdtl_m")).toInt(), 1);
        QCOMPARE(money(store(QStringLiteral("total_belanja_tunai"), 2)), rp(1500000));
    }

    // Each check refuses with its text and field and leaves nothing written.
    void refusals_data()
    {
        refusalColumns();
        // A row gives the fault's name, the expected message and the field it points to. The name
        // also steers the set-up in the test, so renaming a row here means changing the
        // comparisons there.
        refusalRow("empty", "Belum ada transaksi", "edtTotal");
        refusalRow("store", "Pelanggan masih kosong", "dblkcbbPelanggan");
        refusalRow("short", "Uang Pembayaran belum benar", "edtBayar");
        refusalRow("taken", "Nomor Nota sudah pernah dipakai", "edtNoFaktur");
    }
    void refusals()
    {
        QFETCH(QString, what);
        const QString &fault = what;
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        // With no store in the table the new document has no receiving party, which is what
        // triggers the "store" refusal.
        if (fault != QLatin1String("store"))
            addStores(dm);
        addGoods();
        // Occupies the number that the first save would take, as the counter starts at 0.
        if (fault == QLatin1String("taken"))
            dm.exec(QStringLiteral("INSERT INTO G8_jual_m (nojual, tgljual) VALUES ('7000001.24', '2024-03-04')"));
        Sale t(dm, SalesKind::Transfer);
        if (fault != QLatin1String("empty"))
            t.add(QStringLiteral("BRG104"));
        // 99999 is one short of the price of 100000, the smallest shortfall in whole units. The
        // other rows pay in full so that only their own fault can stop them.
        t.pay(fault == QLatin1String("short") ? 99999 : 100000);
        // Taken after all the set-up, so that the rows inserted above are not mistaken for
        // something the save wrote.
        const QString before = writtenRows();
        const salesave::Result r = transfersave::saveTransfer(dm, cashier(), *t.doc);
        verifyRefusal(r.save);
        // Here the counter does move although the save is refused: it goes from 0 to 1, past the
        // taken number, and the result offers 7000002.24 so that another attempt does not meet the
        // same clash.
        if (fault == QLatin1String("taken")) {
            QCOMPARE(r.nextNumber, QStringLiteral("7000002.24"));
            QCOMPARE(stored(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(), 1);
            return;
        }
        QCOMPARE(writtenRows(), before);
    }

    // The payment dialog saves the document it is given: a transfer's payment stores a transfer.
    void paymentDialogPathStoresTransfer()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        addStores(dm);
        addGoods();
        Sale t(dm, SalesKind::Transfer);
        t.add(QStringLiteral("BRG101")).pay(5000);
        // The call goes through the general sale entry point on purpose; the document's kind, not
        // the function called, has to decide where it is stored.
        const salesave::Result r = salesave::saveSale(dm, cashier(), *t.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_m WHERE nojual = ?"), {r.nojual}), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 0);
        // Customer 1 and store 1 share the same key value in different tables, so a sum added to
        // the wrong table would show up here.
        QCOMPARE(money(stored(QStringLiteral("SELECT total_belanja_tunai FROM G4_pembeli_1 WHERE idpembeli = 1"))), rp(0));
    }
};

// Supplies the program's main function. The moc file is included below because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestTransferSave)
#include "tst_transfersave.moc"
