// Saving a sales return: the stored return, its lines and return record with the columns the
// settlement and journal lists look for, on both backends; what each follow-up action moves
// with direct posting on and off; the refusals with nothing written; the daily recap that a
// return lowers; two tills never storing one return number.

#include "tests/pos/salefixtures.h"
#include "tests/support/workers.h"

#include "pos/core/returnsave.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>

using namespace salefixtures;
using returnsave::Action;

namespace {

// The goods a customer brings back: two boxes of twelve of BRG007 at 66000 a box.
struct Returned {
    // Declared before doc on purpose: members are built in this order, and the goods have to exist
    // before a document uses them.
    posfixtures::Items items;
    Sale doc;

    explicit Returned(TDMInventory &dm) : items(posfixtures::addItems()), doc(dm, SalesKind::Return)
    {
        // Warehouse 2 and the item's total both start at 100 pieces, so a return of 24 that moves
        // stock must read 124 in both places, and one that moves none still reads 100.
        dm.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, kemasan_qty_total, totaljual, "
                               "totalreturjual) VALUES (2, ?, 100, 100, 0, 0)"),
                {items.beras});
        dm.exec(QStringLiteral("UPDATE G5_barang SET kemasan_qty_total = 100 WHERE idbarang = ?"), {items.beras});
        doc.add(QStringLiteral("BRG007"));
        // The unit is chosen before the quantity, so the 2 below means boxes: 2 * 12 = 24 pieces
        // and 2 * 66000 = 132000. A constructor cannot report a test failure and stop the test,
        // hence qFatal.
        if (!doc.doc->basket().chooseUnit(0, items.dusRow).ok)
            qFatal("no box unit");
        doc.doc->basket().setQuantity(0, 2);
    }
};

// Returns the query standing on its first row, for reading columns by name or index. A missing row
// ends the program, because QVERIFY can only leave a function that returns nothing.
QSqlQuery row(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = TDMInventory::instance()->exec(sql, params);
    if (!q.next())
        qFatal("no row for %s", qPrintable(sql));
    return q;
}

// The item's quantity over the whole shop, kept apart from the warehouse rows that stockOf reads.
double itemTotal(int idbarang)
{
    return stored(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {idbarang}).toDouble();
}

// Everything a return could have written, counted.
QString writtenRows()
{
    // The text ends with "=" and the value of the receipt counter, which takenNumber relies on
    // when it cuts at the last "=". Two equal texts therefore also mean that no number was used
    // up.
    return salefixtures::writtenRows({QStringLiteral("G8_jual_retur"), QStringLiteral("G8_jualdtl_retur"),
                                      QStringLiteral("G10_returnjual"), QStringLiteral("G10_returnjualdetail"),
                                      QStringLiteral("G14_katustok"), QStringLiteral("G14_sirkulasibarang"),
                                      QStringLiteral("G8_jual_hari"), QStringLiteral("G8_jual_1")});
}

// Saves returns of one Sabun, `argument` times, reporting each stored number.
const workers::Worker saveReturns(QStringLiteral("saveReturns"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    Session till = cashier();
    // Each worker gets an operator of its own: 10 for index 0, 11 for index 1.
    till.operatorId = 10 + w.index();
    // All preparation is done before this call, so the loop holds nothing but the saves that are
    // meant to collide.
    w.ready();
    for (int i = 0; i < w.argument().toInt(); ++i) {
        // Each pass needs a new document, since a return is stored once under one number.
        Sale ret(dm, SalesKind::Return);
        ret.add(QStringLiteral("BRG101"));
        const salesave::Result r = returnsave::saveReturn(dm, till, *ret.doc, Action::Refund);
        // A failed save is reported too and the loop goes on, so the count of reports stays right
        // and tillsAtOnce can show the message behind the "failed" mark.
        w.report(r.ok() ? r.nojual : QStringLiteral("failed ") + r.save.message);
    }
    return 0;
});

} // namespace

// The cases store returns through returnsave::saveReturn and then read the tables with plain SQL,
// so the columns are checked as the lists and the journal will find them.
class TestReturnSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A refund with direct posting: two boxes of twelve come back as 24 pieces of stock.
    void refund_data() { BackendFixture::addBackendColumn(); }
    void refund()
    {
        const std::unique_ptr<BackendFixture> fixture = rowBackend();
        // rowBackend() cannot leave this function itself, so a null fixture ends the test here
        // before its env is touched.
        if (!fixture)
            return;
        TestEnv &env = fixture->env();
        TDMInventory &dm = env.dm();
        // The counter holds the last number used, so the return below becomes 42.
        dm.exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = 41"));
        // The clock is set before the document is built. 5 March 2024 is a Tuesday in week 10,
        // which is where Selasa, month 3 and mingguke 10 below come from.
        env.clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
        Returned ret(dm);
        QCOMPARE(ret.doc.amounts().total, rp(132000));
        // The hidden paid amount follows the total.
        QCOMPARE(ret.doc.amounts().paid, rp(132000));

        const salesave::Result r = returnsave::saveReturn(dm, cashier(), *ret.doc.doc, Action::Refund);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QCOMPARE(r.nojual, QStringLiteral("7000042.24"));
        QCOMPARE(r.kind, SalesKind::Return);
        QCOMPARE(r.after.infoText, QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya"));
        QVERIFY(r.after.gifts.isEmpty());
        // Unlike showing a provisional number, saving moves the counter, and by exactly one.
        QCOMPARE(stored(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(), 42);

        QSqlQuery h = row(QStringLiteral("SELECT * FROM G8_jual_retur WHERE nojual = ?"), {r.nojual});
        // In this table idpenjualan is the key of the return itself; in the return record further
        // down the same name refers to a sale.
        QCOMPARE(h.value("idpenjualan").toLongLong(), r.save.id.toLongLong());
        QCOMPARE(h.value("jenisjual").toString(), QStringLiteral("Tunai"));
        QCOMPARE(h.value("tgljual").toDate(), QDate(2024, 3, 5));
        QCOMPARE(h.value("hari").toString(), QStringLiteral("Selasa"));
        QCOMPARE(money(h.value("totaljual")), rp(132000));
        QCOMPARE(money(h.value("totaljual2")), rp(132000));
        QCOMPARE(money(h.value("uangbayar")), rp(132000));
        QCOMPARE(money(h.value("bayar")), rp(132000));
        QCOMPARE(money(h.value("shift_2")), rp(132000));
        // With direct posting the header is marked as posted at the save; actions() checks the 0
        // for the other case.
        QCOMPARE(h.value("posted").toInt(), 1);
        QCOMPARE(h.value("lunas").toInt(), 1);
        QCOMPARE(h.value("upload").toInt(), 1);
        QCOMPARE(h.value("pro_time").toString(), QStringLiteral("Connect"));
        QCOMPARE(h.value("idoperator").toInt(), 3);
        QCOMPARE(h.value("idgudang").toInt(), 2);
        QCOMPARE(h.value("mingguke").toInt(), 10);

        QSqlQuery l = row(QStringLiteral("SELECT * FROM G8_jualdtl_retur WHERE idJual = ?"), {r.save.id});
        QCOMPARE(l.value("kode_var").toString(), QStringLiteral("BRG007"));
        QCOMPARE(l.value("satuan_var").toString(), QStringLiteral("Dus"));
        // The line keeps the unit it was entered in: 2 boxes, 12 pieces to a box, 24 pieces in
        // all.
        QCOMPARE(l.value("jml").toDouble(), 2.0);
        QCOMPARE(l.value("jml_var").toDouble(), 12.0);
        QCOMPARE(l.value("total_jml_var").toDouble(), 24.0);
        QCOMPARE(money(l.value("hjual2")), rp(132000));

        // Header and return record are tied by the receipt number here and by idretur below.
        QSqlQuery rec = row(QStringLiteral("SELECT * FROM G10_returnjual WHERE nota = ?"), {r.nojual});
        QCOMPARE(rec.value("ket").toString(), QStringLiteral("retjual"));
        QCOMPARE(rec.value("keterangan_tindakan").toString(), QStringLiteral("Uang Kembali"));
        // The number of the action is stored beside its text; 1 is the refund.
        QCOMPARE(rec.value("tindakan").toInt(), 1);
        // No sale named: none returned; the record belongs to its return.
        QCOMPARE(rec.value("idpenjualan").toInt(), 0);
        QCOMPARE(rec.value("idretur").toLongLong(), r.save.id.toLongLong());
        QCOMPARE(rec.value("idpembeli").toInt(), 1);
        QCOMPARE(rec.value("idop").toInt(), 3);
        QCOMPARE(rec.value("bulan").toInt(), 3);
        QCOMPARE(rec.value("tahun").toInt(), 2024);
        QCOMPARE(rec.value("hari").toString(), QStringLiteral("Selasa"));
        // Nothing is settled yet, so what remains open equals the whole total.
        for (const char *column : {"bayar", "sisa", "totaljual", "totaljual2"})
            QCOMPARE(money(rec.value(column)), rp(132000));
        // Open for the settlement and the journal.
        QCOMPARE(rec.value("postedgl").toInt(), 0);
        QCOMPARE(rec.value("adminproses").toInt(), 0);

        QSqlQuery rl = row(QStringLiteral("SELECT * FROM G10_returnjualdetail WHERE notadet = ?"), {r.nojual});
        // The record just written, whatever other records the table holds.
        QCOMPARE(rl.value("noreturn").toLongLong(), rec.value("noreturn").toLongLong());
        QCOMPARE(rl.value("ketdet").toString(), QStringLiteral("Barang Retur"));
        // Pieces here, where the line in G8_jualdtl_retur counts 2 boxes.
        QCOMPARE(rl.value("jml").toDouble(), 24.0);
        QCOMPARE(rl.value("idbarang").toInt(), ret.items.beras);
        QCOMPARE(money(rl.value("hjual2")), rp(132000));
        QCOMPARE(money(rl.value("discrp")), rp(0));
        QCOMPARE(rl.value("jml_ganti").toDouble(), 0.0);
        QCOMPARE(rl.value("posted_gl_inv").toInt(), 0);

        QSqlQuery s = row(QStringLiteral("SELECT jumlah, totalreturjual, kemasan_qty_total FROM G6_mbarang_1 "
                                         "WHERE idgudang = 2 AND idbarang = ?"),
                          {ret.items.beras});
        // 100 + 24 = 124. The returned quantity is also added up in a column of its own, which
        // started at 0.
        QCOMPARE(s.value(0).toDouble(), 124.0);
        QCOMPARE(s.value(1).toDouble(), 24.0);
        QCOMPARE(s.value(2).toDouble(), 124.0);
        // The item's total has to move with its warehouse row, or the two would drift apart by 24.
        QCOMPARE(itemTotal(ret.items.beras), 124.0);
        // The date of the last return comes from the test's clock and not from the machine's.
        QCOMPARE(stored(QStringLiteral("SELECT tgl_akhir_rj FROM G5_barang WHERE idbarang = ?"), {ret.items.beras}).toDate(),
                 QDate(2024, 3, 5));

        QSqlQuery card = row(QStringLiteral("SELECT pc, keterangan, idtrans, idjual, idpelanggan FROM G14_katustok "
                                            "WHERE nobukti = ?"),
                             {r.nojual});
        // In the item's pieces; the text names the two boxes it came back in.
        QCOMPARE(card.value(0).toDouble(), 24.0);
        QCOMPARE(card.value(1).toString(), QStringLiteral("Retur Penjualan (PELANGGAN UMUM) 2 Dus"));
        QCOMPARE(card.value(2).toInt(), 2);
        QCOMPARE(card.value(3).toLongLong(), r.save.id.toLongLong());
        QCOMPARE(card.value(4).toInt(), 1);
        // The circulation row counts the 2 boxes as entered, while the stock card above counts 24
        // pieces.
        QCOMPARE(stored(QStringLiteral("SELECT jumlah3 FROM G14_sirkulasibarang WHERE keterangan = 'Retur Penjualan' "
                                       "AND idbarang = ? AND gstahun = 2024"),
                        {ret.items.beras})
                     .toDouble(),
                 2.0);
        // No sale, and the customer's sums stay.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 0);
        QCOMPARE(money(stored(QStringLiteral("SELECT total_belanja_tunai FROM G4_pembeli_1 WHERE idpembeli = 1"))), rp(0));
    }

    // What each follow-up action keeps and moves, with the shop posting sales directly or not:
    // the goods of a refund or a deduction come back into the warehouse, the item's total and
    // the card together, at the save when posted, else with the list's posting.
    void actions_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("directPosting");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("itemQuantity");
        QTest::addColumn<int>("cards");
        // A replacement leaves no return record, so there is no action text to expect, and stock
        // stays at 100 with or without posting.
        QTest::newRow("replace, posting") << 0 << true << "" << 100.0 << 100.0 << 0;
        QTest::newRow("replace, no posting") << 0 << false << "" << 100.0 << 100.0 << 0;
        QTest::newRow("refund, posting") << 1 << true << "Uang Kembali" << 124.0 << 124.0 << 1;
        // The record is written but the goods wait for the later posting: still 100 pieces and no
        // card.
        QTest::newRow("refund, no posting") << 1 << false << "Uang Kembali" << 100.0 << 100.0 << 0;
        QTest::newRow("receivable, posting") << 2 << true << "Potong Piutang" << 124.0 << 124.0 << 1;
        QTest::newRow("receivable, no posting") << 2 << false << "Potong Piutang" << 100.0 << 100.0 << 0;
    }
    void actions()
    {
        QFETCH(int, action);
        QFETCH(bool, directPosting);
        QFETCH(QString, text);
        QFETCH(double, stock);
        QFETCH(double, itemQuantity);
        QFETCH(int, cards);
        TestEnv env;
        TDMInventory &dm = env.dm();
        // Only directPosting varies between the rows; the other switches keep their defaults. It
        // is set before the document is built.
        setSwitches(dm, {.directPosting = directPosting});
        Returned ret(dm);
        // The cast ties the row's number to the order of the enum: 0 replaces, 1 refunds, 2
        // deducts from the receivable. The same number is expected back in tindakan.
        const salesave::Result r = returnsave::saveReturn(dm, cashier(), *ret.doc.doc, Action(action));
        QVERIFY2(r.ok(), qPrintable(r.save.message));

        // No WHERE is needed, since the new database holds this one return.
        QCOMPARE(stored(QStringLiteral("SELECT posted FROM G8_jual_retur")).toInt(), directPosting ? 1 : 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_retur")), 1);
        // Header and line are stored for every action, the G10 record and its detail only where
        // money is owed back.
        const bool record = action != 0;
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G10_returnjual")), record ? 1 : 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G10_returnjualdetail")), record ? 1 : 0);
        if (record) {
            QCOMPARE(stored(QStringLiteral("SELECT keterangan_tindakan FROM G10_returnjual")).toString(), text);
            QCOMPARE(stored(QStringLiteral("SELECT tindakan FROM G10_returnjual")).toInt(), action);
        }
        QCOMPARE(stockOf(ret.items.beras), stock);
        QCOMPARE(itemTotal(ret.items.beras), itemQuantity);
        // The card moves with the goods: a replacement moved none, so it shows none.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G14_katustok")), cards);
        // The circulation row and the daily recap are written whichever action is chosen and
        // whether or not the stock has moved.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G14_sirkulasibarang WHERE keterangan = 'Retur Penjualan'")), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_hari")), 1);
        // The position in this list is the number of the action. The choice reads "Kembalikan
        // Uang", but the record stores "Uang Kembali".
        QCOMPARE(returnsave::actionItems(),
                 (QStringList{QStringLiteral("Ganti Barang"), QStringLiteral("Kembalikan Uang"), QStringLiteral("Potong Piutang")}));
    }

    // Each check refuses with its text and field and leaves nothing written.
    void refusals_data()
    {
        refusalColumns();
        refusalRow("empty basket", "Belum ada transaksi", "edtTotal");
        refusalRow("no customer", "Pelanggan masih kosong", "dblkcbbPelanggan");
    }
    void refusals()
    {
        QFETCH(QString, what);
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        addGoods();
        Sale ret(dm, SalesKind::Return);
        // The row without a customer still gets goods, so its refusal cannot come from the empty
        // basket.
        if (what != QLatin1String("empty basket"))
            ret.add(QStringLiteral("BRG101"));
        if (what == QLatin1String("no customer"))
            ret.doc->setParty(999);
        // Taken after the document is set up and just before the save, so any difference is the
        // save's doing. The counter is part of the text, so a refusal may not use up a number
        // either.
        const QString before = writtenRows();
        verifyRefusal(returnsave::saveReturn(dm, cashier(), *ret.doc, Action::Refund).save);
        QCOMPARE(writtenRows(), before);
    }

    // The paid amount follows the total, so a cash return is never short of payment.
    void neverShortOfPayment()
    {
        TestEnv env;
        setSwitches(env.dm(), {});
        addGoods();
        Sale ret(env.dm(), SalesKind::Return);
        // pay() is not called: the paid amount has to reach 3 * 100000 = 300000 by itself.
        ret.add(QStringLiteral("BRG104"), 3);
        QCOMPARE(ret.amounts().paid, rp(300000));
        const salesave::Result r = returnsave::saveReturn(env.dm(), cashier(), *ret.doc, Action::Refund);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
    }

    // A number another return holds: refused, the counter moves past it, the next save stores
    // under the number shown then.
    void takenNumber()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        addGoods();
        dm.exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = 41"));
        // Holds exactly the number that the counter at 41 gives out next.
        dm.exec(QStringLiteral("INSERT INTO G8_jual_retur (nojual, tgljual) VALUES ('7000042.24', '2024-03-04')"));
        Sale ret(dm, SalesKind::Return);
        ret.add(QStringLiteral("BRG101"));
        const QString before = writtenRows();
        // The clash shows only in the save, after the number has been taken from the counter.
        const salesave::Result refused = returnsave::saveReturn(dm, cashier(), *ret.doc, Action::Replace);
        QVERIFY(refused.save.refused());
        QCOMPARE(refused.save.message, QStringLiteral("Nomor Nota sudah pernah dipakai"));
        // The result carries the number to show next, so the form need not ask for it again.
        QCOMPARE(refused.nextNumber, QStringLiteral("7000043.24"));
        // Everything before the last "=" must be unchanged, so no row was written; only the
        // counter went from 41 to 42. Without that step each new try would meet the same taken
        // number.
        QCOMPARE(writtenRows(), before.left(before.lastIndexOf(QLatin1Char('='))) + QStringLiteral("=42"));

        // The same document is saved again, which shows that a refusal leaves it usable; it now
        // gets 43.
        const salesave::Result saved = returnsave::saveReturn(dm, cashier(), *ret.doc, Action::Replace);
        QVERIFY2(saved.ok(), qPrintable(saved.save.message));
        QCOMPARE(saved.nojual, QStringLiteral("7000043.24"));
    }

    // A return lowers the day's sales recap; it is no receipt of its own.
    void recapLowered()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        addGoods();
        Sale sale(dm);
        // Three pieces at 8000 make 24000, paid exactly.
        sale.add(QStringLiteral("BRG102"), 3).pay(24000);
        QVERIFY(salesave::saveSale(dm, cashier(), *sale.doc).ok());
        Sale ret(dm, SalesKind::Return);
        ret.add(QStringLiteral("BRG102"));
        const salesave::Result r = returnsave::saveReturn(dm, cashier(), *ret.doc, Action::Refund);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        // There is one recap row so far, as both documents fall on the same day.
        QSqlQuery q = row(QStringLiteral("SELECT jum_nota, total_1, total_2, total_qty, total_belanja_tunai, total_laba "
                                         "FROM G8_jual_hari"),
                          {});
        // Still the sale alone. The amounts drop by one piece, 24000 - 8000 = 16000, and the
        // quantity from 3 to 2.
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(money(q.value(1)), rp(16000));
        QCOMPARE(money(q.value(2)), rp(16000));
        QCOMPARE(q.value(3).toDouble(), 2.0);
        QCOMPARE(money(q.value(4)), rp(16000));
        // Profit is lowered as well: 8000 is what the two pieces still sold leave, 4000 each.
        QCOMPARE(money(q.value(5)), rp(8000));

        // The first document of a day may be a return: its row starts below zero.
        env.clock.set(QDateTime(QDate(2024, 3, 6), QTime(8, 0)));
        Sale early(dm, SalesKind::Return);
        early.add(QStringLiteral("BRG101"));
        // A replacement lowers the recap too, although it moves no stock and leaves no return
        // record.
        QVERIFY(returnsave::saveReturn(dm, cashier(), *early.doc, Action::Replace).ok());
        // Two days have rows by now, so the date has to pick the right one.
        QSqlQuery d = row(QStringLiteral("SELECT jum_nota, total_2, keterangan FROM G8_jual_hari WHERE tanggal = ?"),
                          {QStringLiteral("2024-03-06")});
        QCOMPARE(d.value(0).toInt(), 0);
        // One BRG101 at 5000 with no sale to set it against; the row is created and not refused.
        QCOMPARE(money(d.value(1)), rp(-5000));
        QCOMPARE(d.value(2).toString(), QStringLiteral("Maret"));
    }

    // The shared counter: a sale and a return in turn never share a number.
    void sharedCounter()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        addGoods();
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101")).pay(5000);
        const salesave::Result s = salesave::saveSale(dm, cashier(), *sale.doc);
        Sale ret(dm, SalesKind::Return);
        ret.add(QStringLiteral("BRG101"));
        const salesave::Result r = returnsave::saveReturn(dm, cashier(), *ret.doc, Action::Replace);
        // Both saves are checked first, because comparing the numbers means nothing if one of them
        // failed.
        QVERIFY(s.ok() && r.ok());
        QVERIFY(s.nojual != r.nojual);
        // Starting from 0, two documents use up exactly two numbers, so neither save skips one.
        QCOMPARE(stored(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(), 2);
    }

    // Two tills storing returns at once never store one number.
    void tillsAtOnce_data() { BackendFixture::addBackendColumn(); }
    void tillsAtOnce()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        TestEnv *env = &fixture->env();
        // Switches and goods are stored once, before the workers start; these only look up BRG101
        // by its code.
        setSwitches(env->dm(), {});
        addGoods();
        const int returns = 10;
        // The name has to be the one the worker is registered under at the top, and the count
        // travels as text.
        const QList<workers::Result> results = workers::run(QStringLiteral("saveReturns"), 2, *env, QString::number(returns));
        // A worker that stopped early would report fewer than ten numbers, which the checks on
        // duplicates below would not explain.
        for (const workers::Result &r : results)
            QVERIFY2(r.ok() && r.reports.size() == returns, qPrintable(workers::describe(results)));
        const QStringList numbers = workers::allReports(results);
        // Failures are looked for before the numbers are compared, so that the message of the
        // failed save is shown and not just a wrong count.
        for (const QString &n : numbers)
            QVERIFY2(!n.startsWith(QLatin1String("failed")), qPrintable(n));
        // A duplicate would shrink the set: 2 * 10 returns need 20 different numbers.
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * returns);
        // The same count from the stored rows, in case a reported number never reached the table.
        QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT nojual) FROM G8_jual_retur")), 2 * returns);
        // Joining on both the key and the receipt number drops a detail line that hangs on the
        // other till's record. With one line to a return, 20 must remain.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G10_returnjualdetail d JOIN G10_returnjual r "
                                      "ON r.noreturn = d.noreturn AND r.nota = d.notadet")),
                 2 * returns);
    }
};

WORKERS_TEST_MAIN(TestReturnSave)
#include "tst_returnsave.moc"
