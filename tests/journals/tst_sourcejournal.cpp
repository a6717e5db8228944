// The journals of records that wait to be journaled: the eight goods kinds as one table, the
// admin cash-book and credit kinds, and a record stored by another workstation between the
// listing and the save, which the journal neither sums nor marks.

#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/workers.h"

#include "journals/core/cashflow.h"
#include "journals/core/sourcejournal.h"

#include "schema/ledgerids.h"
#include "shell/core/rowwriter.h"
#include "shell/core/savepath.h"
#include "shell/core/rights.h"

#include <QTest>

using namespace journals;

namespace {

const QString Prefix = QStringLiteral("JV");
// The header's week, year and period checked in goodsKinds follow from this date, so changing it
// changes those expected values.
const QDate Day(2021, 1, 4);

// Table and column names cannot be bound as query parameters, so the tests place these strings
// straight into their SQL.
struct KindTable {
    QString table;
    QString key;
    QString flag;          // the journaled mark
    QString amount;        // the column summed
    QString journalNumber; // the column that takes the journal number
};

// Serves the goods kinds only. Damaged, PurchaseReplacement and SalesReplacement share one table
// and all end in the default branch, as a cash-book kind would if it were passed by mistake.
KindTable tableOf(SourceKind kind)
{
    switch (kind) {
    case SourceKind::PurchaseReturn:
        return {"G10_returnbelidetail", "iddetail", "posted_gl_inv", "hbeli2", "nomor_jv_inv"};
    case SourceKind::SalesReturn:
        return {"G10_returnjualdetail", "iddetail", "posted_gl_inv", "hjual2", "nomor_jv_inv"};
    case SourceKind::SupplierBonus:
        return {"G3_bonus_supplier", "idbonus", "postedgl", "nilaibonus", "nojv"};
    case SourceKind::CustomerGift:
        return {"G4_bonus_pelanggan", "idbonus", "postedgl", "nilaibonus", "nojv"};
    case SourceKind::StockCount:
        return {"G5_barang_opname", "id_opname", "posted_gl", "nilai_beli", "nomor_jv"};
    default:
        return {"G5_barang_rusak", "id_rusak", "posted_gl", "nilai_beli", "nomor_jv"};
    }
}

// The value of id_trans that tells the three kinds in G5_barang_rusak apart: 1 for goods replaced
// by a supplier, 2 for goods replaced for a customer, 0 for damaged goods and the rest.
int idTransOf(SourceKind kind)
{
    return kind == SourceKind::PurchaseReplacement ? 1 : kind == SourceKind::SalesReplacement ? 2 : 0;
}

// One record of the kind worth `amount` (and `sale`, its sales value where the kind has one).
qint64 addRecord(const core::DbContext &db, SourceKind kind, qint64 amount, qint64 sale = 0, bool journaled = false)
{
    // Returns the id of the new row, which the tests compare with the ids of the listing. A record
    // added as journaled gets only the mark, not a journal number.
    const KindTable t = tableOf(kind);
    RowWriter w(db, t.table);
    w.set(t.amount, Money::fromRupiah(amount)).set(t.flag, journaled);
    // For a sales return the sale argument is stored as the profit, not as a sales value; the
    // amount itself goes to hjual2.
    if (kind == SourceKind::SalesReturn)
        w.set(QStringLiteral("laba_RJ"), Money::fromRupiah(sale));
    // This asks for the table rather than the kind, so all three kinds that share it get their
    // id_trans. Without it a replacement could not be told from damaged goods.
    if (t.table == QLatin1String("G5_barang_rusak"))
        w.set(QStringLiteral("id_trans"), idTransOf(kind)).set(QStringLiteral("nilai_jual"), Money::fromRupiah(sale));
    return w.insert();
}

// Reads the journal's lines in seq order with the same value types that line() builds, so the two
// lists can be compared directly. Amounts are turned into plain text on both sides.
QList<QVariantList> linesOf(const core::DbContext &db, qint64 idjv)
{
    QList<QVariantList> lines;
    QSqlQuery q = db.exec(QStringLiteral("SELECT seq, idakungl, jumlah, keterangan_cs FROM jvdet WHERE idjv = ? ORDER BY seq"), {idjv});
    while (q.next())
        lines << QVariantList{q.value(0).toInt(), q.value(1).toInt(), Money::fromVariant(q.value(2)).toPlain(), q.value(3).toString()};
    return lines;
}

QVariantList line(int seq, int account, qint64 amount, const QString &label)
{
    return {seq, account, Money::fromRupiah(amount).toPlain(), label};
}

// Builds a journal that should pass the checks, so a test that wants a refusal changes just the
// field it is about. The ids are copied from the listing, which ties the save to the rows that
// were seen and not to those waiting at the time of saving.
SourceJournal journalOf(SourceKind kind, const SourceListing &l)
{
    SourceJournal j;
    j.kind = kind;
    j.tanggal = Day;
    j.nota = QStringLiteral("BK-1");
    j.keterangan = sourceKindInfo(kind).defaultText;
    j.jam = QTime(10, 0);
    j.operatorId = 3;
    // Shows up in the expected lines of the cash-in and cash-out kinds; the goods kinds book no
    // line on it.
    j.cashAccount = ledgerid::ShopCash;
    j.ids = l.ids();
    return j;
}

qint64 addCashFlow(const core::DbContext &db, qint64 amount, int account, bool out, bool hpp = false, bool credit = false,
                   bool konsi = false, const QString &text = QStringLiteral("Baris"))
{
    CashFlowRow r;
    r.tanggal = Day;
    r.keterangan = text;
    r.moneyOut = out;
    r.jumlah = Money::fromRupiah(amount);
    r.counterAccount = account;
    r.jurnalHpp = hpp;
    // The credit argument becomes a sale or a purchase depending on the direction of the money, so
    // a row never carries both marks.
    r.kreditJual = credit && !out;
    r.kreditBeli = credit && out;
    r.kreditKonsi = konsi;
    qint64 id = 0;
    // The write runs inside a transaction, and the id is passed out through the captured variable.
    db.transaction([&] { id = writeCashFlow(db, r); });
    return id;
}

// Stores one more record of the kind given as argument, as a second workstation would.
const workers::Worker addOne(QStringLiteral("addRecord"), [](workers::Context &w) {
    core::DbContext db(w.dataModule());
    w.ready();
    const SaveResult r = runSave(db, rights::command::ItemSave, [&] { return SaveResult::saved(addRecord(db, SourceKind(w.argument().toInt()), 7000)); });
    return r.ok() ? 0 : 1;
});

} // namespace

class TestSourceJournal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void goodsKinds_data()
    {
        using K = SourceKind;
        using namespace ledgerid;
        QTest::addColumn<int>("kind");
        // Works as a switch in goodsKinds: 0 stores no second value, -1 stores the profits 20000
        // and 5000, and 1 is multiplied out to the sales values 60000 and 40000.
        QTest::addColumn<qint64>("sale");         // sales value per record
        // Equals the sum of the positive lines, since the lines of each journal add up to zero.
        QTest::addColumn<qint64>("jumlah");        // header total
        QTest::addColumn<QString>("transtype");
        QTest::addColumn<QList<QVariantList>>("lines");
        // Records of 100000 and 50000 (T = 150000); the sales returns carry a profit of 20000
        // and 5000, the replacements given to customers a sales value of 60000 and 40000.
        QTest::newRow("RB") << int(K::PurchaseReturn) << qint64(0) << qint64(150000) << "Umum"
                            << QList<QVariantList>{line(1, PurchaseReturnCost, 150000, "HPP Retur Beli"),
                                                   line(2, Inventory, -150000, "Persediaan Retur Beli")};
        // A sales return is booked at cost: 150000 at sales value less 25000 profit gives 125000,
        // for the header and both lines.
        QTest::newRow("RJ") << int(K::SalesReturn) << qint64(-1) << qint64(125000) << "Umum"
                            << QList<QVariantList>{line(1, Inventory, 125000, "Persediaan Retur Jual"),
                                                   line(2, CostOfGoodsSold, -125000, "Harga Pokok Penjualan")};
        QTest::newRow("HS") << int(K::SupplierBonus) << qint64(0) << qint64(150000) << "Umum"
                            << QList<QVariantList>{line(1, BonusInventory, 150000, "Persediaan Barang Bonus Supplier"),
                                                   line(2, CostOfGoodsSold, -150000, "HPP Barang Bonus Supplier")};
        QTest::newRow("HP") << int(K::CustomerGift) << qint64(0) << qint64(150000) << "Umum"
                            << QList<QVariantList>{line(1, Promotion, 150000, "Biaya Promosi"),
                                                   line(2, Inventory, -150000, "Barang Bonus Pelanggan")};
        QTest::newRow("SO") << int(K::StockCount) << qint64(0) << qint64(150000) << "Umum"
                            << QList<QVariantList>{line(1, CostOfGoodsSold, 150000, "HPP Stok Opname"),
                                                   line(2, Inventory, -150000, "Persediaan Stok Opname")};
        QTest::newRow("BR") << int(K::Damaged) << qint64(0) << qint64(150000) << "Umum"
                            << QList<QVariantList>{line(1, DamagedGoods, 150000, "Biaya Barang Rusak"),
                                                   line(2, Inventory, -150000, "Persediaan Barang Rusak")};
        // Replacement goods from a supplier come into stock, so Inventory is on the positive side
        // here, the reverse of the purchase return.
        QTest::newRow("GRB") << int(K::PurchaseReplacement) << qint64(0) << qint64(150000) << "Umum"
                             << QList<QVariantList>{line(1, Inventory, 150000, "Persediaan Ganti Barang Retur Beli"),
                                                    line(2, ReplacementFromSupplier, -150000, "Ganti Barang Retur Beli")};
        // The one kind with two pairs of lines: the cost of 100000 + 50000 = 150000, and the sales
        // value of 60000 + 40000 = 100000. The header takes both, 250000, and the transtype
        // differs from that of the other goods kinds.
        QTest::newRow("GRJ") << int(K::SalesReplacement) << qint64(1) << qint64(250000) << "Re"
                             << QList<QVariantList>{line(1, ReplacementFromSupplierCost, 150000, "HPP Ganti Barang Retur Beli"),
                                                    line(2, Inventory, -150000, "Persediaan Ganti Barang Retur Beli"),
                                                    line(3, ReplacementForCustomerCost, 100000, "HPP Ganti Barang Retur Beli"),
                                                    line(4, SalesReturns, -100000, "Persediaan Ganti Barang Retur Beli")};
    }
    // Runs each kind through the same path: add records, list them, save the journal, then read
    // back header, lines and marks. Two records should be journaled; the others are there to be
    // left out.
    void goodsKinds()
    {
        QFETCH(int, kind);
        QFETCH(qint64, sale);
        QFETCH(qint64, jumlah);
        QFETCH(QString, transtype);
        QFETCH(QList<QVariantList>, lines);
        const auto k = SourceKind(kind);
        TestEnv env;
        core::DbContext db(env.dm());
        const KindTable t = tableOf(k);
        // RJ: profit 20000 and 5000; GRJ: sales value 60000 and 40000.
        const qint64 a = addRecord(db, k, 100000, sale < 0 ? 20000 : sale * 60000);
        const qint64 b = addRecord(db, k, 50000, sale < 0 ? 5000 : sale * 40000);
        // Already journaled, so it must be missing from the listing. Its odd amount would show in
        // the total if it were counted.
        const qint64 done = addRecord(db, k, 999, 0, true);
        // For the kinds that share a table, a waiting record of a neighbouring kind is added. Only
        // id_trans keeps it out of the listing, and its 888 would spoil the total.
        if (k == SourceKind::Damaged || k == SourceKind::SalesReplacement || k == SourceKind::PurchaseReplacement)
            addRecord(db, k == SourceKind::Damaged ? SourceKind::PurchaseReplacement : SourceKind::Damaged, 888);

        const SourceListing l = listSource(db, k);
        QCOMPARE(l.ids(), (QList<qint64>{a, b}));
        // For replacements given to customers the listing's total is the cost alone, 250000 -
        // 100000 = 150000, although the journal header includes the sales value.
        QCOMPARE(l.total, Money::fromRupiah(jumlah - (k == SourceKind::SalesReplacement ? 100000 : 0)));
        if (k == SourceKind::SalesReturn) {
            // The listing keeps the parts of the calculation as well: 150000 at sales value and
            // 25000 profit, whose difference is the total of 125000 checked above.
            QCOMPARE(l.sale, Money::fromRupiah(150000));
            QCOMPARE(l.profit, Money::fromRupiah(25000));
        }

        const SourceJournalSaved s = saveSourceJournal(db, journalOf(k, l), Prefix);
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        QSqlQuery h = db.exec(QStringLiteral("SELECT jumlah, transtype, nomorjv, jv_minggu, gltahun, glperiode, nota, urut FROM jv "
                                             "WHERE idjv = ?"),
                              {s.idjv});
        QVERIFY(h.next());
        QCOMPARE(Money::fromVariant(h.value(0)), Money::fromRupiah(jumlah));
        QCOMPARE(h.value(1).toString(), transtype);
        QCOMPARE(h.value(2).toString(), s.nomorjv);
        // 4 January 2021 is a Monday and lies in ISO week 1, but the journal counts it as week 2:
        // the days from 1 to 3 January already make up the first week. QDate::weekNumber() would
        // give 1 here.
        QCOMPARE(h.value(3).toInt(), 2);
        QCOMPARE(h.value(4).toInt(), 2021);
        QCOMPARE(h.value(5).toInt(), 1);
        QCOMPARE(h.value(6).toString(), QStringLiteral("BK-1"));
        QCOMPARE(h.value(7).toInt(), 1);
        QCOMPARE(linesOf(db, s.idjv), lines);

        // Exactly the listed rows carry the journal's number.
        QSqlQuery m = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1").arg(t.key, t.table, t.journalNumber),
                              {s.nomorjv});
        QList<qint64> marked;
        while (m.next())
            marked << m.value(0).toLongLong();
        QCOMPARE(marked, (QList<qint64>{a, b}));
        // The record that was marked beforehand must not have been given this journal's number.
        QVERIFY(db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.journalNumber, t.table, t.key), {done}).toString()
                != s.nomorjv);
        // Listing again finds nothing, so a saved journal takes its records out of the waiting
        // list.
        QVERIFY(listSource(db, k).rows.isEmpty());
    }

    void checksComeFirst_data()
    {
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("keterangan");
        QTest::addColumn<QString>("message");
        // The blanks are deliberate: a text made only of spaces counts as not filled in.
        QTest::newRow("no voucher") << " " << "x" << "No Bukti belum diisi";
        QTest::newRow("no text") << "B" << "  " << "Keterangan belum diisi";
    }
    // The listing holds a real record, so the blank field is the only reason left for the refusal.
    // The empty jv table shows that the check comes before anything is written.
    void checksComeFirst()
    {
        QFETCH(QString, nota);
        QFETCH(QString, keterangan);
        QFETCH(QString, message);
        TestEnv env;
        core::DbContext db(env.dm());
        addRecord(db, SourceKind::Damaged, 1000);
        SourceJournal j = journalOf(SourceKind::Damaged, listSource(db, SourceKind::Damaged));
        j.nota = nota;
        j.keterangan = keterangan;
        const SourceJournalSaved s = saveSourceJournal(db, j, Prefix);
        QVERIFY(s.save.refused());
        QCOMPARE(s.save.message, message);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM jv")).toInt(), 0);
    }

    // A listed row journaled by another workstation in the meantime: nothing is written.
    void rowJournaledElsewhereRefuses()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        addRecord(db, SourceKind::StockCount, 1000);
        const SourceListing l = listSource(db, SourceKind::StockCount);
        // This first save plays the other workstation. It leaves the listing in l out of date,
        // since its row is now marked.
        QVERIFY(saveSourceJournal(db, journalOf(SourceKind::StockCount, l), Prefix).save.ok());
        const SourceJournalSaved again = saveSourceJournal(db, journalOf(SourceKind::StockCount, l), Prefix);
        // The stale ids lead to a refusal with a message of its own, and the count below shows
        // that no second journal was made.
        QVERIFY(again.save.refused());
        QCOMPARE(again.save.message, SourceChangedText);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM jv")).toInt(), 1);
    }

    void recordAddedAfterListing_data() { BackendFixture::addBackendColumn(); }
    void recordAddedAfterListing()
    {
        QFETCH(bool, mariadb);
        // Needed for the MariaDB row only, and checked before the fixture is built for that
        // backend.
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        core::DbContext db(fixture->dm());
        const SourceKind k = SourceKind::PurchaseReturn;
        addRecord(db, k, 100000);
        // Must be read before the worker runs; the test is about the gap between this listing and
        // the save.
        const SourceListing l = listSource(db, k);
        // The worker gets the fixture's environment, so it stores its record in the same database.
        // The count of 2 below proves that the record is visible here before the journal is saved.
        const QList<workers::Result> other = workers::run(QStringLiteral("addRecord"), 1, fixture->env(), QString::number(int(k)));
        QVERIFY2(other.first().ok(), qPrintable(workers::describe(other)));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G10_returnbelidetail")).toInt(), 2);

        const SourceJournalSaved s = saveSourceJournal(db, journalOf(k, l), Prefix);
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        // 100000 and not 107000: the header sums the listed ids, not whatever waits at the time of
        // saving.
        QCOMPARE(Money::fromVariant(db.scalar(QStringLiteral("SELECT jumlah FROM jv WHERE idjv = ?"), {s.idjv})),
                 Money::fromRupiah(100000));
        // The late record is still unmarked, so its 7000 is offered to the next journal instead of
        // being lost.
        const SourceListing rest = listSource(db, k);
        QCOMPARE(rest.rows.size(), 1);
        QCOMPARE(rest.total, Money::fromRupiah(7000));
    }

    void cashBookKinds_data()
    {
        using namespace ledgerid;
        // The number is turned into a SourceKind by cashBookKind(), and it also picks the rows
        // that cashBookKinds adds.
        QTest::addColumn<int>("journalKind");
        QTest::addColumn<QString>("transtype");
        QTest::addColumn<QList<QVariantList>>("lines");
        // The cash line comes first with the sum 100 + 50 + 25 = 175, then one negative line per
        // row on its own account. The space at the end of the transtype is part of the stored
        // text.
        QTest::newRow("1 cash in") << 1 << "Kas/Bank Masuk "
                                   << QList<QVariantList>{line(1, ShopCash, 175, "Pembelian Persediaan"), line(2, CashSales, -100, "A"),
                                                          line(3, OwnerCapital, -50, "B"), line(4, OtherExpenses, -25, "C")};
        // The reverse of cash in: the rows come first as positive lines, and the cash line closes
        // the journal with -100 and an empty label.
        QTest::newRow("10 cash out") << 10 << "Kas/Bank Keluar "
                                     << QList<QVariantList>{line(1, OtherExpenses, 40, "A"), line(2, Salaries, 60, "B"),
                                                            line(3, ShopCash, -100, "")};
        // Both rows are on the same account and still keep a line each; just the Inventory side is
        // summed, 300 + 200 = 500.
        QTest::newRow("9 cost") << 9 << "Umum"
                                << QList<QVariantList>{line(1, CostOfGoodsSold, 300, "A"), line(2, CostOfGoodsSold, 200, "B"),
                                                       line(3, Inventory, -500, "Persediaan Barang Terjual")};
        // The positive side is split by the consignment mark, 1000 without it and 500 with it. The
        // sales side is one line of -1500 that carries the text of the last row.
        QTest::newRow("5 credit sales") << 5 << "Umum"
                                        << QList<QVariantList>{line(1, CreditReceivable, 1000, "Jual Kredit"),
                                                               line(2, ConsignmentReceivable, 500, "Jual Konsi"),
                                                               line(3, NonCashSales, -1500, "B")};
        // Here the negative side is split, by payable account, and Inventory takes the sum of 2000
        // + 700 = 2700.
        QTest::newRow("23 credit purchases") << 23 << "Umum"
                                             << QList<QVariantList>{line(1, Inventory, 2700, "Beli Persediaan"),
                                                                    line(2, TradePayable, -2000, "A"),
                                                                    line(3, ConsignmentPayable, -700, "B")};
    }
    void cashBookKinds()
    {
        using namespace ledgerid;
        QFETCH(int, journalKind);
        QFETCH(QString, transtype);
        QFETCH(QList<QVariantList>, lines);
        TestEnv env;
        core::DbContext db(env.dm());
        // Filled in the order of insertion, which is also the order expected from the listing and
        // in the journal's lines.
        QList<qint64> rows;
        switch (journalKind) {
        case 1:
            rows << addCashFlow(db, 100, CashSales, false, false, false, false, "A") << addCashFlow(db, 50, OwnerCapital, false, false, false, false, "B")
                 << addCashFlow(db, 25, OtherExpenses, false, false, false, false, "C");
            break;
        case 10:
            rows << addCashFlow(db, 40, OtherExpenses, true, false, false, false, "A") << addCashFlow(db, 60, Salaries, true, false, false, false, "B");
            // A credit purchase's debt is money out, but the credit journal's.
            addCashFlow(db, 900, TradePayable, true, false, true);
            break;
        case 9:
            rows << addCashFlow(db, 300, CostOfGoodsSold, false, true, false, false, "A") << addCashFlow(db, 200, CostOfGoodsSold, false, true, false, false, "B");
            break;
        case 5:
            rows << addCashFlow(db, 1000, NonCashSales, false, false, true, false, "A") << addCashFlow(db, 500, NonCashSales, false, false, true, true, "B");
            break;
        default:
            // Both rows are added without the consignment mark, so the account alone tells the
            // consignment debt from the trade debt.
            rows << addCashFlow(db, 2000, TradePayable, true, false, true, false, "A") << addCashFlow(db, 700, ConsignmentPayable, true, false, true, false, "B");
        }
        // Neither a zero row nor a journaled one is listed.
        addCashFlow(db, 0, CashSales, journalKind == 10 || journalKind == 23, journalKind == 9, journalKind == 5 || journalKind == 23);
        // The result is dereferenced without a check, so the numbers in the data table must be
        // ones that cashBookKind() knows.
        const SourceKind k = *cashBookKind(journalKind);
        const SourceListing l = listSource(db, k);
        QCOMPARE(l.ids(), rows);
        const SourceJournalSaved s = saveSourceJournal(db, journalOf(k, l), Prefix);
        QVERIFY2(s.save.ok(), qPrintable(s.save.message));
        QCOMPARE(db.scalar(QStringLiteral("SELECT transtype FROM jv WHERE idjv = ?"), {s.idjv}).toString(), transtype);
        QCOMPARE(linesOf(db, s.idjv), lines);
        // Each listed row must carry both the journal's number and the posted mark; a row with
        // only one of them would make the count too small.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow WHERE nomer_jv = ? AND posted_gl = 1"), {s.nomorjv}).toInt(),
                 rows.size());
        // Journaling credit purchases also sets kredit_pinjam on its two rows. For the other kinds
        // the column must stay unset.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow WHERE kredit_pinjam = 1")).toInt(),
                 journalKind == 23 ? 2 : 0);
        QVERIFY(listSource(db, k).rows.isEmpty());
    }

    void debtPostingOnce()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        db.exec(QStringLiteral("UPDATE gl_setting_new SET KAS_Beli_Tunai = ?"), {ledgerid::CategoryPayableSettlement});
        // The purchase number is built from the open amount, for example B2000, so each purchase
        // in this test needs a different amount to get its own number.
        const auto purchase = [&](const char *kind, qint64 sisa) {
            return RowWriter(db, QStringLiteral("G7_beli"))
                .set("nobeli", QStringLiteral("B%1").arg(sisa))
                .set("jenisbeli", kind)
                .set("sisa", Money::fromRupiah(sisa))
                .set("tglbeli", Day)
                .insert();
        };
        // Of these four, only the first two bring open debt into the sums: 2000 on credit and 700
        // on consignment. The purchase with nothing left to pay and the cash purchase of 500 add
        // nothing.
        purchase("Kredit", 2000);
        purchase("Konsinyasi", 700);
        purchase("Kredit", 0);
        purchase("Tunai", 500);
        OpenDebts d = openDebts(db);
        QCOMPARE(d.credit, Money::fromRupiah(2000));
        QCOMPARE(d.consignment, Money::fromRupiah(700));
        // The list is longer than the two purchases that make up the sums. All three ids are
        // passed to postDebts, yet only two cash-flow rows are expected afterwards.
        QCOMPARE(d.purchases.size(), 3);
        DebtPosting p{Day, QTime(9, 0), 1, {}};
        for (const QVariantMap &m : d.purchases)
            p.purchases << m.value(QStringLiteral("idpembelian")).toLongLong();
        QVERIFY(postDebts(db, p).ok());
        // Credit and consignment purchases are both booked under the name 'Beli Kredit'.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow WHERE kredit_beli = 1 AND nama_poskas = 'Beli Kredit'")).toInt(), 2);
        QCOMPARE(openDebts(db).total(), Money());
        // The same posting a second time is refused as a whole, and the count stays at 2, so a
        // double click cannot book the debt twice.
        QVERIFY(postDebts(db, p).refused());
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow")).toInt(), 2);
        // The booked rows now wait as a source for the credit purchases journal, with 2000 + 700 =
        // 2700.
        QCOMPARE(listSource(db, SourceKind::CreditPurchases).total, Money::fromRupiah(2700));

        // One of two picked purchases posted by another workstation since the list was read:
        // neither is marked and nothing is booked.
        const qint64 first = purchase("Kredit", 300);
        const qint64 second = purchase("Kredit", 400);
        // Sets the mark directly, as if the purchase had been posted elsewhere after the list was
        // read.
        db.exec(QStringLiteral("UPDATE G7_beli SET posted_admin_kredit = 1 WHERE idpembelian = ?"), {second});
        // The purchase that is still open comes first in the list, so the checks below would
        // notice if its mark had been kept when the second one caused the refusal.
        QVERIFY(postDebts(db, DebtPosting{Day, QTime(10, 0), 1, {first, second}}).refused());
        // COALESCE lets a mark that was never set, and may be NULL, count as 0.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COALESCE(posted_admin_kredit, 0) FROM G7_beli WHERE idpembelian = ?"), {first}).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow")).toInt(), 2);
    }
};

// Takes the place of QTEST_MAIN in a test that defines workers.
WORKERS_TEST_MAIN(TestSourceJournal)
#include "tst_sourcejournal.moc"
