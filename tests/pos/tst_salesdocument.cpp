// The sales document: a new document's header, number, party and level, the amounts that
// follow the basket, the sale type, the dates of the header and the kinds of the sale family.

#include "tests/pos/posfixtures.h"

#include "pos/core/salesdocument.h"
#include "shell/core/counters.h"

#include <QSignalSpy>
#include <QTest>

using posfixtures::rp;

// Lets kinds_data() store a SalesKind in a test column and QFETCH read it back: column values
// travel by meta type. The macro has to stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(SalesKind)

namespace {

// The session that the tests hand to open(). newDocument() compares operator 3 and shift 2 with
// the new header, so changing them here means changing them there.
Session cashier()
{
    Session s;
    s.operatorId = 3;
    s.userName = QStringLiteral("KASIR1");
    // A name of the fixture, no operator of the database: its saves are setup work.
    s.setupWork = true;
    s.employeeId = 7;
    s.shift = 2;
    return s;
}

// Returns the id of the inserted row, which is what setParty() takes. `status` decides the price
// level the customer buys at: 0 Umum, 1 Grosir, 2 Sales.
int addCustomer(TDMInventory &dm, const QString &code, const QString &name, int status)
{
    return int(dm.insert(QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, status) VALUES (?, ?, ?)"),
                         {code, name, status}));
}

} // namespace

// Tests that touch the database build a TestEnv of their own, so counters, items and settings
// changed in one do not reach the next and the order of the slots does not matter. The environment
// is declared before the document, so it outlives the document that works on its data module.
class TestSalesDocument : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newDocument()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        // The counter holds the last number used, so 41 here makes 42 the next receipt: prefix 7,
        // the number padded to six digits, then the two-digit year, giving 7000042.24.
        dm.exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = 41"));
        dm.exec(QStringLiteral("UPDATE G1_x SET pesan = 'Terima kasih atas kunjungan Anda'"));
        dm.exec(QStringLiteral("UPDATE G8_belanja_poin SET point_belanja = 50000, nilai_pont = 100"));
        SalesDocument doc(dm);
        doc.open(cashier(), 3);
        const SaleHeader &h = doc.header();
        QCOMPARE(h.nojual, QStringLiteral("7000042.24"));
        // The date, the time, the day and month names and the year in the receipt number rest on a
        // clock fixed at 5 March 2024, 10:15; nothing in this test sets it.
        QCOMPARE(h.tgljual, QDate(2024, 3, 5));
        QCOMPARE(h.jam, QTime(10, 15));
        QCOMPARE(h.dayName(), QStringLiteral("Selasa"));
        QCOMPARE(h.monthName(), QStringLiteral("Maret"));
        QCOMPARE(h.month(), 3);
        QCOMPARE(h.year(), 2024);
        // 1 January 2024 is a Monday and 5 March is day 65 of the year, so nine full weeks have
        // passed and this is the tenth.
        QCOMPARE(h.weekNumber(), 10);
        QCOMPARE(h.idpembeli, 1);
        QCOMPARE(h.partyName, QStringLiteral("PELANGGAN UMUM"));
        // The warehouse marked for sales.
        QCOMPARE(h.idgudang, 2);
        QCOMPARE(h.idsalesman, 0);
        QCOMPARE(h.alatbayar, QStringLiteral("UANG"));
        QVERIFY(!h.tgljatuhtempo.isValid());
        QCOMPARE(h.runningText, QStringLiteral("Terima kasih atas kunjungan Anda"));
        QCOMPARE(h.session.operatorId, 3);
        QCOMPARE(h.session.shift, 2);
        QVERIFY(doc.isNew());
        QCOMPARE(doc.amounts().saleType(), SaleType::Tunai);
        QCOMPARE(doc.amounts().spendPerPoint(), qint64(50000));
        QCOMPARE(doc.pointValue(), rp(100));
        // The 3 given to open() is the number of rows the basket starts with. They are blank, so
        // they count as rows but not as filled lines.
        QCOMPARE(doc.basket().rowCount(), 3);
        QCOMPARE(doc.basket().filledLineCount(), 0);
        QCOMPARE(doc.basket().priceLevel(), PriceLevel::Umum);

        // The number is only shown: starting again shows the same one.
        doc.startNew(3);
        QCOMPARE(doc.header().nojual, QStringLiteral("7000042.24"));
        // peek() gives the number to come, not the stored 41, and takes nothing: 42 is still free
        // after two documents have shown it.
        QCOMPARE(core::Counters(dm).peek(core::Counter::Receipt), qint64(42));
        // Another workstation's sale moves it on.
        dm.exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = 42"));
        // startNew() reads the counter again instead of keeping the number shown before, so a
        // document opened earlier picks up what was stored meanwhile.
        doc.startNew(3);
        QCOMPARE(doc.header().nojual, QStringLiteral("7000043.24"));
    }

    // The amounts follow every change of the basket; points by the shop's rule.
    void amountsFollowTheBasket()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        fixtures::addItem(QStringLiteral("MAHAL"), QStringLiteral("Barang Mahal"), {{149999, 10}});
        posfixtures::addItems();
        dm.exec(QStringLiteral("UPDATE G8_belanja_poin SET point_belanja = 50000"));
        SalesDocument doc(dm);
        doc.open(cashier(), 2);
        // The spy has to be connected before the first code is entered, or that change would go
        // uncounted. The check asks for at least one signal, as the number sent for one entry is
        // not part of the rule.
        QSignalSpy changed(&doc, &SalesDocument::amountsChanged);
        QVERIFY(doc.basket().enterCode(0, QStringLiteral("MAHAL")).ok);
        QVERIFY(changed.count() > 0);
        const SaleAmounts::Values &v = doc.amounts().values();
        QCOMPARE(v.total, rp(149999));
        QCOMPARE(v.grandTotal, rp(149999));
        // The amount due is rounded up from 149.999 to 150.000, and the rupiah added is kept as
        // savings.
        QCOMPARE(v.amountDue, rp(150000));
        QCOMPARE(v.savings, rp(1));
        // Points are whole multiples of 50.000 in the unrounded total: 149.999 gives 2, where the
        // rounded 150.000 would already give 3.
        QCOMPARE(v.points, 2);
        QCOMPARE(v.totalQty, 1.0);

        // The entry means quantity times code: two of BRG001 at 5.000 add 10.000, so the total
        // becomes 159.999 and passes the third multiple of 50.000.
        QVERIFY(doc.basket().enterCode(1, QStringLiteral("2*BRG001")).ok);
        QCOMPARE(doc.amounts().values().total, rp(159999));
        QCOMPARE(doc.amounts().values().amountDue, rp(160000));
        QCOMPARE(doc.amounts().values().points, 3);
        // The tax is the whole rupiah of 15.999,9.
        doc.amounts().setTaxPct(10);
        QCOMPARE(doc.amounts().values().taxRp, rp(16000));
        // Tax is added to the total before rounding: 159.999 + 16.000 = 175.999, which then rounds
        // up to 176.000 due.
        QCOMPARE(doc.amounts().values().grandTotal, rp(175999));
        QCOMPARE(doc.amounts().values().amountDue, rp(176000));
        // The tax percentage outlives the line: the 10.000 left is taxed again at 10 percent,
        // giving 11.000, which is already round and stays as it is.
        doc.basket().removeLine(0);
        QCOMPARE(doc.amounts().values().total, rp(10000));
        QCOMPARE(doc.amounts().values().grandTotal, rp(11000));
        QCOMPARE(doc.amounts().values().amountDue, rp(11000));
    }

    void customerPriceLevel_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<PriceLevel>("level");
        QTest::newRow("Umum") << 0 << PriceLevel::Umum;
        QTest::newRow("Grosir - Pelanggan Prima") << 1 << PriceLevel::Grosir;
        QTest::newRow("Sales - Pelanggan Premium") << 2 << PriceLevel::Sales;
    }
    void customerPriceLevel()
    {
        QFETCH(int, status);
        QFETCH(PriceLevel, level);
        TestEnv env;
        TDMInventory &dm = env.dm();
        posfixtures::addItems();
        const int customer = addCustomer(dm, QStringLiteral("P001"), QStringLiteral("Toko Makmur"), status);
        SalesDocument doc(dm);
        doc.open(cashier(), 1);
        // The party is set before the code is entered, so that the line is priced at the
        // customer's level.
        doc.setParty(customer);
        QCOMPARE(doc.header().idpembeli, customer);
        QCOMPARE(doc.header().partyName, QStringLiteral("Toko Makmur"));
        QCOMPARE(doc.basket().priceLevel(), level);
        QVERIFY(doc.basket().enterCode(0, QStringLiteral("20*BRG005")).ok);
        // The three levels have three different prices for the same 20 pieces, so a line priced at
        // the wrong level cannot pass. Sales is dearer than Grosir here: the levels are not in
        // order of price.
        const Money price = level == PriceLevel::Umum ? rp(4800) : level == PriceLevel::Grosir ? rp(4200) : rp(4300);
        QCOMPARE(doc.basket().line(0).HSatuan, price);
        // A new document starts again with the walk-in customer at its level.
        doc.startNew(1);
        QCOMPARE(doc.header().idpembeli, 1);
        QCOMPARE(doc.basket().priceLevel(), PriceLevel::Umum);
    }

    void saleType()
    {
        TestEnv env;
        posfixtures::addItems();
        SalesDocument doc(env.dm());
        doc.open(cashier(), 1);
        QVERIFY(doc.basket().enterCode(0, QStringLiteral("2*BRG001")).ok);
        // Credit sets the due date seven days after the sale, 5 to 12 March, and the paid amount
        // to zero. The open 10.000 then appears in `change` as a positive figure.
        doc.setSaleType(SaleType::Kredit);
        QCOMPARE(doc.header().tgljatuhtempo, QDate(2024, 3, 12));
        QCOMPARE(doc.amounts().values().paid, Money());
        QCOMPARE(doc.amounts().values().change, rp(10000));
        // Going back to cash undoes both: the due date becomes invalid again and the paid amount
        // is filled with the full 10.000, leaving no change.
        doc.setSaleType(SaleType::Tunai);
        QVERIFY(!doc.header().tgljatuhtempo.isValid());
        QCOMPARE(doc.amounts().values().paid, rp(10000));
        QCOMPARE(doc.amounts().values().change, Money());
        // Leaves the document on a type other than the default, so that the check after startNew()
        // proves a reset and not just an untouched value.
        doc.setSaleType(SaleType::Konsinyasi);
        doc.startNew(1);
        QCOMPARE(doc.amounts().saleType(), SaleType::Tunai);
        QVERIFY(!doc.header().tgljatuhtempo.isValid());
    }

    // Weeks start on Monday and week 1 starts on 1 January, however short that makes it. This is
    // not the ISO week: 2 January 2023 is week 2 here but ISO week 1, so QDate::weekNumber() would
    // not do in its place.
    void dates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("week");
        QTest::newRow("Monday 11 March 2024") << QDate(2024, 3, 11) << "Senin" << 11;
        QTest::newRow("1 January on a Wednesday") << QDate(2025, 1, 1) << "Rabu" << 1;
        QTest::newRow("Sunday 5 January 2025") << QDate(2025, 1, 5) << "Minggu" << 1;
        QTest::newRow("Monday 6 January 2025 starts week 2") << QDate(2025, 1, 6) << "Senin" << 2;
        QTest::newRow("1 January on a Monday") << QDate(2024, 1, 1) << "Senin" << 1;
        QTest::newRow("Sunday 7 January 2024") << QDate(2024, 1, 7) << "Minggu" << 1;
        QTest::newRow("Monday 8 January 2024") << QDate(2024, 1, 8) << "Senin" << 2;
        // The shortest first week: the year starts on a Sunday, so the Monday after it already
        // opens week 2.
        QTest::newRow("1 January on a Sunday is week 1 alone") << QDate(2023, 1, 1) << "Minggu" << 1;
        QTest::newRow("Monday 2 January 2023") << QDate(2023, 1, 2) << "Senin" << 2;
        // These three rows are here for the day names not met above; Tuesday is checked in
        // newDocument().
        QTest::newRow("Saturday") << QDate(2024, 3, 9) << "Sabtu" << 10;
        QTest::newRow("Thursday") << QDate(2024, 3, 7) << "Kamis" << 10;
        QTest::newRow("Friday") << QDate(2024, 3, 8) << "Jumat" << 10;
    }
    void dates()
    {
        QFETCH(QDate, date);
        QFETCH(QString, day);
        QFETCH(int, week);
        QCOMPARE(saletexts::dayName(date), day);
        QCOMPARE(saletexts::weekNumber(date), week);
    }

    void stockCaption()
    {
        TestEnv env;
        const posfixtures::Items items = posfixtures::addItems();
        // Making sampo a service changes both the wording and the sign of its caption: a stock of
        // -4 reads as 4 sold.
        env.dm().exec(QStringLiteral("UPDATE G5_barang SET jenis = 'Jasa' WHERE idbarang = ?"), {items.sampo});
        // The caption adds up the stock entered under 1 and 2: 12 + 3.5 = 15.5.
        fixtures::addStock(1, items.sabun, 12);
        fixtures::addStock(2, items.sabun, 3.5);
        fixtures::addStock(2, items.sampo, -4);
        SalesDocument doc(env.dm());
        QCOMPARE(doc.stockCaption(items.sabun), QStringLiteral(" :: Stok Barang = 15.5 "));
        QCOMPARE(doc.stockCaption(items.sampo), QStringLiteral(" :: Jasa Terjual = 4 "));
        // No stock is entered for teh in this test, and its caption is empty instead of showing a
        // zero.
        QVERIFY(doc.stockCaption(items.teh).isEmpty());
    }

    void words()
    {
        // Each type must survive the trip to text and back. The list is written out, so a new sale
        // type has to be added here to be covered.
        for (SaleType t : {SaleType::Tunai, SaleType::Kredit, SaleType::Konsinyasi})
            QCOMPARE(saleTypeFromText(saleTypeText(t)), std::optional<SaleType>(t));
        QCOMPARE(saleTypeText(SaleType::Konsinyasi), QStringLiteral("Konsinyasi"));
        QCOMPARE(saleTypeSuffix(SaleType::Konsinyasi), QStringLiteral("konsi"));
        QCOMPARE(saleTypeSuffix(SaleType::Kredit), QStringLiteral("kredit"));
        // Reading a type is case sensitive: the lower-case word gives no value instead of falling
        // back to a default.
        QVERIFY(!saleTypeFromText(QStringLiteral("tunai")));
        QCOMPARE(priceLevelText(priceLevelFromStatus(2)), QStringLiteral("Sales"));
        // A status outside the known ones falls back to the Umum level, so an odd customer row
        // still gets a price level.
        QCOMPARE(priceLevelFromStatus(7), PriceLevel::Umum);
        // Currency is rounded to whole rupiah with dots between thousands, while number() keeps
        // two decimals after a comma.
        QCOMPARE(saletexts::currency(Money::fromDouble(1234567.5)), QStringLiteral("1.234.568"));
        QCOMPARE(saletexts::number(1234.5), QStringLiteral("1.234,50"));
        QCOMPARE(saletexts::monthName(12), QStringLiteral("Desember"));
    }

    // One row for each kind, with the tables it works on. `stockSign` is -1 where goods leave, 1
    // where they come back and 0 where stock stays put. Sale, return and transfer name the same
    // counter table.
    void kinds_data()
    {
        QTest::addColumn<SalesKind>("kind");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<QString>("formClass");
        QTest::addColumn<QString>("headerTable");
        QTest::addColumn<QString>("lineTable");
        QTest::addColumn<QString>("partyTable");
        QTest::addColumn<QString>("counterTable");
        QTest::addColumn<int>("stockSign");
        QTest::addColumn<bool>("recordsVoids");
        QTest::newRow("sale") << SalesKind::Sale << true << "TfrmJual2" << "G8_jual_1" << "G8_jualdtl_1"
                              << "G4_pembeli_1" << "G8_NtJualGen" << -1 << true;
        QTest::newRow("return") << SalesKind::Return << true << "TfrmJual2_retur" << "G8_jual_retur"
                                << "G8_jualdtl_retur" << "G4_pembeli_1" << "G8_NtJualGen" << 1 << false;
        QTest::newRow("transfer") << SalesKind::Transfer << true << "TfrmJual2_mutasi" << "G8_jual_m" << "G8_jualdtl_m"
                                  << "G1_mytoko" << "G8_NtJualGen" << -1 << false;
        // The empty counter table goes with heldOrderHasNoNumber(): a held order gets no receipt
        // number.
        QTest::newRow("held order") << SalesKind::HeldOrder << false << "TfrmCariPaket" << "G8_jualp" << "G8_jualdtlp"
                                    << "G4_pembeli_1" << "" << 0 << false;
        QTest::newRow("voided sale") << SalesKind::VoidedSale << false << "" << "G8_jual_b" << "G8_jualdtl_b"
                                     << "G4_pembeli_1" << "G8_NtJualGen" << 0 << false;
    }
    void kinds()
    {
        QFETCH(SalesKind, kind);
        QFETCH(bool, inUse);
        QFETCH(QString, formClass);
        QFETCH(QString, headerTable);
        QFETCH(QString, lineTable);
        QFETCH(QString, partyTable);
        QFETCH(QString, counterTable);
        QFETCH(int, stockSign);
        QFETCH(bool, recordsVoids);
        const SalesDocumentKind &k = SalesDocumentKind::of(kind);
        // Guards the lookup itself: an entry filed under the wrong kind would fail here before its
        // other values are compared.
        QCOMPARE(k.kind, kind);
        QCOMPARE(k.inUse, inUse);
        QCOMPARE(k.formClass, formClass);
        QCOMPARE(k.headerTable, headerTable);
        QCOMPARE(k.lineTable, lineTable);
        QCOMPARE(k.partyTable, partyTable);
        QCOMPARE(k.counterTable, counterTable);
        QCOMPARE(k.stockSign, stockSign);
        QCOMPARE(k.recordsVoids, recordsVoids);
        // Every table a kind names is a table of the catalogue.
        TestEnv env;
        const QStringList tables = env.db().tables();
        // An empty name passes, since a held order has no counter table. Case is ignored, so a
        // difference only in the spelling of capitals is not a failure.
        for (const QString &t : {k.headerTable, k.lineTable, k.partyTable, k.counterTable})
            QVERIFY2(t.isEmpty() || tables.contains(t, Qt::CaseInsensitive), qPrintable(t));
    }

    void saleKindTexts()
    {
        const SalesDocumentKind &k = SalesDocumentKind::of(SalesKind::Sale);
        QCOMPARE(k.captionPrefix, QStringLiteral("KASIR :: "));
        // The text holds a placeholder for the party's name, so it has to be filled with arg()
        // before it is used.
        QCOMPARE(k.stockCardText.arg(QStringLiteral("PELANGGAN UMUM")), QStringLiteral("Penjualan (PELANGGAN UMUM)"));
        QCOMPARE(k.circulationLabel, QStringLiteral("Penjualan"));
        QCOMPARE(k.savedText, QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya"));
        QCOMPARE(k.failedText, QStringLiteral("Data gagal disimpan. Silakan diulangi lagi !"));
        QVERIFY(k.hiddenCommands.isEmpty());
        QVERIFY(k.partyTotals && k.partyPoints && k.dailyRecap && k.advancesCounter && k.giftNotice);
        QVERIFY(!k.paidFollowsTotal);
    }

    // The transfer's party is one of the shop's own stores; its running text is its own.
    void transferDocument()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        // The new store's id is passed to setParty() below. Getting the name CABANG DUA back shows
        // that the id is looked up among the stores and not among the customers.
        const int store = int(dm.insert(QStringLiteral("INSERT INTO G1_mytoko (kode, nama) VALUES ('C2', 'CABANG DUA')")));
        SalesDocument doc(dm, SalesKind::Transfer);
        doc.open(cashier(), 1);
        QCOMPARE(doc.header().runningText, QStringLiteral("Mutasi Antar Cabang"));
        QVERIFY(doc.kind().hiddenCommands.contains(QStringLiteral("Button1")));
        QVERIFY(!doc.kind().recordsVoids);
        // With the counter untouched the first number is 1, written in the same form as a sale's.
        QCOMPARE(doc.header().nojual, QStringLiteral("7000001.24"));
        doc.setParty(store);
        QCOMPARE(doc.header().partyName, QStringLiteral("CABANG DUA"));
    }

    // A return keeps its hidden paid amount at the basket sum.
    void returnPaidFollowsTheBasket()
    {
        TestEnv env;
        posfixtures::addItems();
        SalesDocument doc(env.dm(), SalesKind::Return);
        doc.open(cashier(), 2);
        // With the paid field hidden the cashier cannot type into it, so the document itself has
        // to keep the amount right: 5.000 after the entry and zero once the line is gone.
        QVERIFY(doc.kind().hiddenCommands.contains(QStringLiteral("edtBayar")));
        QVERIFY(doc.basket().enterCode(0, QStringLiteral("BRG001")).ok);
        QCOMPARE(doc.amounts().values().total, rp(5000));
        QCOMPARE(doc.amounts().values().paid, rp(5000));
        doc.basket().removeLine(0);
        QCOMPARE(doc.amounts().values().paid, Money());
    }

    void heldOrderHasNoNumber()
    {
        TestEnv env;
        SalesDocument doc(env.dm(), SalesKind::HeldOrder);
        doc.open(cashier(), 1);
        QVERIFY(doc.header().nojual.isEmpty());
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in a source file;
// without it the class's meta-object code would be missing at link time.
QTEST_MAIN(TestSalesDocument)
#include "tst_salesdocument.moc"
