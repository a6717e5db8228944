// Saving a sale: the stored header, lines, customer totals and recap of cash, credit and
// wallet sales on both backends; each check with its message and nothing written; the
// shop's switches for direct posting, stock card, circulation and recap; the receipt number
// drawn in the save; editing a stored sale; the steps after the commit.

#include "tests/pos/salefixtures.h"
#include "tests/support/servercount.h"

#include "pos/core/returnsave.h"
#include "pos/core/salesave.h"
#include "pos/core/saleposting.h"
#include "pos/core/wallet.h"

#include <QSqlQuery>
#include <QTest>

using namespace salefixtures;

namespace {

// Returns the query already standing on the row, so that callers can read columns by name at once.
// A missing row ends the whole test program with qFatal, since the QVERIFY macros leave with a
// plain return and cannot be used in a function that returns a value.
QSqlQuery header(const QString &nojual)
{
    QSqlQuery q = TDMInventory::instance()->exec(QStringLiteral("SELECT * FROM G8_jual_1 WHERE nojual = ?"), {nojual});
    if (!q.next())
        qFatal("no stored sale %s", qPrintable(nojual));
    return q;
}

// The column name goes into the text with arg(), because a bound parameter can stand for a value
// but not for a name, so pass only fixed names here. Customer 1 is the one a sale is stored for
// when the test sets no party.
QVariant customer(const QString &column, int idpembeli = 1)
{
    return stored(QStringLiteral("SELECT %1 FROM G4_pembeli_1 WHERE idpembeli = ?").arg(column), {idpembeli});
}

// Returns the key the insert generated, which setParty() and the wallet rows then use as the
// customer.
int addMember(const QString &code, const QString &name)
{
    return int(TDMInventory::instance()->insert(
        QStringLiteral("INSERT INTO G4_pembeli_1 (kode, nama, status) VALUES (?, ?, 0)"), {code, name}));
}

// Everything a save could have written, counted.
QString writtenRows()
{
    // The qualified name reaches the helper of the same name that takes a list of tables. Counting
    // rows shows inserts and deletes but not a row updated in place, so the tests look at customer
    // totals, stock and wallet balance separately.
    return salefixtures::writtenRows({QStringLiteral("G8_jual_1"), QStringLiteral("G8_jualdtl_1"),
                                      QStringLiteral("G14_katustok"), QStringLiteral("G14_sirkulasibarang"),
                                      QStringLiteral("G8_jual_hari"), QStringLiteral("G4_Dompet_History")});
}

// Devices for afterCommit() that touch no hardware. They record what was asked of them, and
// printerFails makes printing fail with a text that can be found again in the message shown.
class FakeDevices : public salesave::Devices {
public:
    // The number is noted before the outcome is decided, so a failed attempt counts as well. The
    // error text is written only on failure.
    bool printReceipt(const salesave::Result &sale, QString *error) override
    {
        printed << sale.nojual;
        if (printerFails)
            *error = QStringLiteral("Printer tidak siap");
        return !printerFails;
    }
    bool showThanks(QString *) override
    {
        ++thanks;
        return true;
    }
    bool printerFails = false;
    QStringList printed;
    int thanks = 0;
};

// A line of `quantity` of `code`, on a blank line added where the basket has none left.
void addLine(Sale &sale, const QString &code, double quantity)
{
    // firstEmptyLine() is negative when no blank line is left.
    if (sale.doc->basket().firstEmptyLine() < 0)
        sale.doc->basket().appendBlankLine();
    sale.add(code, quantity);
}

} // namespace

// Tests that run on both engines have a row for each and open it with rowBackend(); a null fixture
// ends the row before a database is touched. Others open a TestEnv of their own. The usual course
// is to build a document in a Sale, call saveSale() and read the tables back with SQL.
class TestSaleSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cashSale_data() { BackendFixture::addBackendColumn(); }
    // One item at 12,350 is paid with 20,000, and each amount is followed to its column: the grand
    // total of 12,350 in bayar and totaljual2, the amount due of 12,400 in kas, the 50 between
    // them in simpanan_belanja, and 20,000 - 12,400 = 7,600 in kembalian.
    void cashSale()
    {
        const std::unique_ptr<BackendFixture> envFixture = rowBackend();
        if (!envFixture)
            return;
        TestEnv *env = &envFixture->env();
        TDMInventory &dm = env->dm();
        // NextNota holds the last number used: the save draws 42, puts it into the receipt number
        // and leaves 42 behind.
        dm.exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = 41"));
        const Goods g = addGoods();
        Sale sale(dm);
        sale.add(QStringLiteral("BRG103"));
        QCOMPARE(sale.amounts().grandTotal, rp(12350));
        QCOMPARE(sale.amounts().amountDue, rp(12400));
        sale.pay(20000);

        // Set after the document is filled and just before the save, so the stored 10:20:30 is the
        // time of the save and not that of opening the document.
        env->clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QCOMPARE(r.nojual, QStringLiteral("7000042.24"));

        QSqlQuery h = header(r.nojual);
        QCOMPARE(h.value("idpenjualan").toLongLong(), r.save.id.toLongLong());
        QCOMPARE(h.value("jenisjual").toString(), QStringLiteral("Tunai"));
        QCOMPARE(h.value("tgljual").toDate(), QDate(2024, 3, 5));
        QCOMPARE(h.value("jam").toString().left(8), QStringLiteral("10:20:30"));
        QCOMPARE(h.value("hari").toString(), QStringLiteral("Selasa"));
        QCOMPARE(money(h.value("uangbayar")), rp(20000));
        QCOMPARE(money(h.value("bayar")), rp(12350));
        QCOMPARE(money(h.value("kembalian")), rp(7600));
        QCOMPARE(money(h.value("kas")), rp(12400));
        QCOMPARE(money(h.value("nonkas")), rp(0));
        QCOMPARE(money(h.value("simpanan_belanja")), rp(50));
        QCOMPARE(money(h.value("totaljual")), rp(12350));
        QCOMPARE(money(h.value("totaljual2")), rp(12350));
        QCOMPARE(money(h.value("totallaba")), rp(8350));
        // The grand total goes to the column of the shift the sale was made in, 2 here, and the
        // other two stay NULL.
        QCOMPARE(money(h.value("shift_2")), rp(12350));
        QVERIFY(h.value("shift_1").isNull());
        QVERIFY(h.value("shift_3").isNull());
        // Due date, down payment and rest belong to credit sales and stay NULL for cash;
        // creditSale() finds them filled.
        QVERIFY(h.value("tgljatuhtempo").isNull());
        QVERIFY(h.value("uangmuka").isNull());
        QVERIFY(h.value("sisa").isNull());
        QCOMPARE(h.value("lunas").toInt(), 1);
        QCOMPARE(h.value("posted").toInt(), 1);
        QCOMPARE(h.value("shift").toInt(), 2);
        QCOMPARE(h.value("idoperator").toInt(), 3);
        QCOMPARE(h.value("idpembeli").toInt(), 1);
        QCOMPARE(h.value("idgudang").toInt(), 2);
        QCOMPARE(h.value("idsupir").toInt(), 1);
        QCOMPARE(h.value("idbayar").toInt(), 1);
        QCOMPARE(h.value("bulan").toInt(), 3);
        QCOMPARE(h.value("tahun").toInt(), 2024);
        // 5 March 2024 lies in ISO week 10, as week 1 of that year began on Monday, 1 January.
        QCOMPARE(h.value("mingguke").toInt(), 10);
        QCOMPARE(h.value("pro_time").toString(), QStringLiteral("Connect"));
        QCOMPARE(h.value("upload").toInt(), 1);
        QCOMPARE(h.value("alatbayar").toString(), QStringLiteral("UANG"));

        // The lines are read by the key the save returned, and the last call of next() shows that
        // there is just one. Serial number, operator, warranty and gift were not typed, so their
        // columns hold placeholder texts.
        QSqlQuery l = dm.exec(QStringLiteral("SELECT * FROM G8_jualdtl_1 WHERE idJual = ?"), {r.save.id});
        QVERIFY(l.next());
        QCOMPARE(l.value("kode_var").toString(), QStringLiteral("BRG103"));
        QCOMPARE(l.value("nama_var").toString(), QStringLiteral("Susu Bubuk"));
        QCOMPARE(l.value("no_seri").toString(), QStringLiteral("Non Seri"));
        QCOMPARE(l.value("operator_var").toString(), QStringLiteral("Quorvin Vazur"));
        QCOMPARE(l.value("garansi").toString(), QStringLiteral("Non Garansi"));
        QCOMPARE(l.value("hadiah").toString(), QStringLiteral("none"));
        QCOMPARE(money(l.value("hjual2")), rp(12350));
        QCOMPARE(money(l.value("laba")), rp(8350));
        QCOMPARE(l.value("jml").toDouble(), 1.0);
        QCOMPARE(l.value("idbarang").toInt(), g.susu);
        QCOMPARE(l.value("idpembelidet").toInt(), 1);
        QCOMPARE(l.value("no_urut").toInt(), 1);
        QCOMPARE(l.value("no_satu").toInt(), 1);
        QVERIFY(!l.next());

        // The customer's totals move with the sale: the savings by 50, uang_muka_tunai by the
        // 20,000 handed over, total_piutang_tunai by the 7,600 given back and total_belanja_tunai
        // by the grand total.
        QCOMPARE(money(customer("simpanan")), rp(50));
        QCOMPARE(money(customer("uang_muka_tunai")), rp(20000));
        QCOMPARE(money(customer("total_piutang_tunai")), rp(7600));
        QCOMPARE(money(customer("total_belanja_tunai")), rp(12350));
        QCOMPARE(customer("tglakhirbelanja").toDate(), QDate(2024, 3, 5));
        QCOMPARE(stored(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(), 42);
        QCOMPARE(stockOf(g.susu), 999.0);
        // The save also leaves one entry in G1_myvandupesan, under the cashier's menu key and with
        // the receipt number in its text. A refused save leaves none, as refusals() checks.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G1_myvandupesan WHERE keterangan = ? AND ketmemo LIKE ?"),
                       {cashier().menuKey, QStringLiteral("%7000042.24%")}),
                 1);
    }

    // Tax and service of a percent are stored in the whole rupiah their boxes show, and the
    // grand total, savings and change stored add up from them: 11,25 % of 13.000 is 1.462
    // (1.462,5 to the even rupiah), 2,25 % is 292.
    void percentAmountsStoredAsShown_data() { BackendFixture::addBackendColumn(); }
    // 5,000 + 8,000 make the base of 13,000. The grand total is 13,000 + 1,462 + 292 = 14,754, the
    // amount due 14,800, and 15,000 paid leaves 200 of change. The second tax block is summed
    // apart: 13,000 + 1,462 + 65 = 14,527 in totalsetelahppn.
    void percentAmountsStoredAsShown()
    {
        const std::unique_ptr<BackendFixture> envFixture = rowBackend();
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->env().dm();
        addGoods();
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101")).add(QStringLiteral("BRG102"));
        sale.doc->amounts().setTaxPct(11.25);
        sale.doc->amounts().setServicePct(2.25);
        sale.doc->amounts().setSecondTaxPct(11.25);
        sale.doc->amounts().setLuxuryTaxPct(0.5);
        sale.pay(15000);
        // A copy taken before the save, so that the stored amounts are compared with what the
        // document showed at that moment.
        const SaleAmounts::Values shown = sale.amounts();
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));

        QSqlQuery h = header(r.nojual);
        // Each column is held against a fixed number and the shown amount against the same number,
        // so document and table cannot be wrong together unnoticed. The column name serves as the
        // failure message, which tells the entries of the loop apart.
        const struct {
            const char *column;
            Money value;
            Money shown;
        } expected[] = {
            {"ppnrp", rp(1462), shown.taxRp},
            {"ppnbmrp", rp(65), shown.luxuryTaxRp},
            {"totalsetelahppn", rp(14527), shown.totalAfterSecondTax},
            {"totaljual2", rp(14754), shown.grandTotal},
            {"simpanan_belanja", rp(46), shown.savings},
            {"kas", rp(14800), shown.amountDue},
            {"kembalian", rp(200), shown.change},
        };
        for (const auto &e : expected) {
            QVERIFY2(money(h.value(QString::fromLatin1(e.column))) == e.value, e.column);
            QVERIFY2(e.shown == e.value, e.column);
        }
        QCOMPARE(shown.serviceRp, rp(292));
    }

    // A cash sale paid its grand total but not the rounding to savings (3.750 of a "Total
    // Bayar" of 3.800) is refused as the paid field refuses it, and nothing is written: stored,
    // it held cash and savings never taken. With the savings taken off by the cashier the
    // grand total is due, and the sale stores the 3.750 taken, without savings or change.
    void cashBelowTheAmountDue_data() { BackendFixture::addBackendColumn(); }
    void cashBelowTheAmountDue()
    {
        const std::unique_ptr<BackendFixture> envFixture = rowBackend();
        if (!envFixture)
            return;
        addGoods();
        TDMInventory &dm = envFixture->env().dm();
        Sale sale(dm);
        // 5,000 - 1,250 = 3,750, which goes up to 3,800 due. The payment of 3,750 covers the first
        // but not the second.
        sale.add(QStringLiteral("BRG101")).doc->amounts().setDiscountRp(rp(1250));
        QCOMPARE(sale.amounts().grandTotal, rp(3750));
        QCOMPARE(sale.amounts().amountDue, rp(3800));
        QCOMPARE(sale.amounts().savings, rp(50));
        sale.pay(3750);
        const QString before = writtenRows();
        const salesave::Result refused = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY(!refused.ok());
        QCOMPARE(refused.save.message, QStringLiteral("Jenis penjualan adalah Tunai\rJumlah uang pembayaran lebih kecil dari Total Harga"));
        QCOMPARE(refused.save.field, QStringLiteral("edtBayar"));
        QCOMPARE(writtenRows(), before);
        // writtenRows() would not show a change here, because a customer row is updated in place.
        QCOMPARE(money(customer("simpanan")), rp(0));

        // With savings of 0 the amount due falls to 3,750, so the payment entered before is now
        // enough and is not repeated.
        sale.doc->amounts().setSavings(Money());
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QSqlQuery h = header(r.nojual);
        for (const char *column : {"uangbayar", "bayar", "kas", "totaljual2"})
            QVERIFY2(money(h.value(QLatin1String(column))) == rp(3750), column);
        QCOMPARE(money(h.value("simpanan_belanja")), rp(0));
        QCOMPARE(money(h.value("kembalian")), rp(0));
        QCOMPARE(money(customer("simpanan")), rp(0));
    }

    // The smallest step of a quantity is 0.0001. 1.00001 loses its fifth decimal, 3.00005, half a
    // step above 3, goes down to 3, and 2.0001 is kept. The last row has no quantity in its text,
    // so the test passes one beside the code.
    void quantityStoredAsTheStockMoves_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("sold");
        for (const bool mariadb : {false, true}) {
            const char *backend = mariadb ? "mariadb" : "sqlite";
            QTest::addRow("%s: five decimals before the code", backend) << mariadb << "1,00001*BRG103" << 1.0;
            QTest::addRow("%s: a half of the smallest step", backend) << mariadb << "3,00005*BRG103" << 3.0;
            QTest::addRow("%s: four decimals", backend) << mariadb << "2,0001*BRG103" << 2.0001;
            QTest::addRow("%s: five decimals in the quantity cell", backend) << mariadb << "BRG103" << 2.0;
        }
    }
    // What a line sells is a quantity of the quantity type, the one the stock moves by: the
    // stored line and the warehouse agree to the last decimal.
    void quantityStoredAsTheStockMoves()
    {
        QFETCH(QString, typed);
        QFETCH(double, sold);
        const std::unique_ptr<BackendFixture> envFixture = rowBackend();
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->env().dm();
        const Goods g = addGoods();
        Sale sale(dm);
        // A text with a star carries its own quantity and gets 1 here, while the plain code gets
        // 2.00001.
        sale.add(typed, typed.contains(QLatin1Char('*')) ? 1 : 2.00001);
        // The quantity is already rounded in the basket, before the save, so the stored line and
        // the stock movement start from the same number: with 2.0001 sold the warehouse goes from
        // 1,000 to 997.9999.
        QCOMPARE(sale.doc->basket().line(0).Jml, sold);
        sale.pay(100000);
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QCOMPARE(stored(QStringLiteral("SELECT jml FROM G8_jualdtl_1 WHERE idJual = ?"), {r.save.id}).toDouble(), sold);
        QCOMPARE(stockOf(g.susu), 1000 - sold);
    }

    void creditSale_data() { BackendFixture::addBackendColumn(); }
    // 100,000 bought with 30,000 down leaves 70,000 open. That debt is stored three times and has
    // to agree: in sisa of the sale, in total_piutang_kredit of the customer and in
    // total_pi_utang_kredit of the day's recap.
    void creditSale()
    {
        const std::unique_ptr<BackendFixture> envFixture = rowBackend();
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->dm();
        addGoods();
        Sale sale(dm);
        sale.add(QStringLiteral("BRG104"));
        // Chosen before paying, because choosing a type for a new document replaces the paid
        // amount.
        sale.doc->setSaleType(SaleType::Kredit);
        sale.pay(30000);
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));

        QSqlQuery h = header(r.nojual);
        QCOMPARE(h.value("jenisjual").toString(), QStringLiteral("Kredit"));
        QCOMPARE(money(h.value("uangbayar")), rp(30000));
        QCOMPARE(money(h.value("uangmuka")), rp(30000));
        QCOMPARE(money(h.value("sisa")), rp(70000));
        QCOMPARE(money(h.value("kas")), rp(30000));
        QCOMPARE(h.value("lunas").toInt(), 0);
        // Seven days after 5 March 2024, the day the environment's clock stands on.
        QCOMPARE(h.value("tgljatuhtempo").toDate(), QDate(2024, 3, 12));
        QCOMPARE(money(h.value("bayar")), rp(0));   // the column's default: a credit sale leaves it
        QVERIFY(h.value("kembalian").isNull());
        QVERIFY(h.value("no_kartu").isNull());
        QCOMPARE(money(customer("total_piutang_kredit")), rp(70000));
        QCOMPARE(money(customer("uang_muka_kredit")), rp(30000));
        QCOMPARE(money(customer("total_belanja_kredit")), rp(100000));
        QCOMPARE(money(customer("total_belanja_tunai")), rp(0));
        QCOMPARE(money(stored(QStringLiteral("SELECT total_pi_utang_kredit FROM G8_jual_hari"))), rp(70000));
    }

    void walletSale_data() { BackendFixture::addBackendColumn(); }
    // The 100,000 is split into 75,000 from the wallet and 25,000 in cash, for which the customer
    // hands over 30,000 and gets 5,000 back.
    void walletSale()
    {
        const std::unique_ptr<BackendFixture> envFixture = rowBackend();
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->dm();
        addGoods();
        const int member = addMember(QStringLiteral("M001"), QStringLiteral("Ani"));
        // The balance agrees with its parts, 80,000 - 4,400 = 75,600. After the sale keluar is
        // 4,400 + 75,000 = 79,400, and 600 are left.
        dm.exec(QStringLiteral("INSERT INTO G4_Dompet (id_pembeli, masuk, keluar, saldo) VALUES (?, 80000, 4400, 75600)"),
                {member});
        Sale sale(dm);
        sale.doc->setParty(member);
        sale.add(QStringLiteral("BRG104"));
        sale.doc->amounts().setPaid(rp(100000));
        sale.doc->amounts().setNonCash(rp(75000));
        salesave::Options o;
        // In order: the member, the amount from the wallet, the cash part of the sale, the cash
        // handed over and the cash given back. The last three return as uang_cash, bayar_cash and
        // kembali_cash in the history row.
        o.wallet = salesave::WalletPayment{member, rp(75000), rp(25000), rp(30000), rp(5000)};
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc, o);
        QVERIFY2(r.ok(), qPrintable(r.save.message));

        QSqlQuery h = header(r.nojual);
        QCOMPARE(money(h.value("nonkas")), rp(75000));
        QCOMPARE(money(h.value("kas")), rp(25000));
        QCOMPARE(h.value("idpembeli").toInt(), member);
        QCOMPARE(money(stored(QStringLiteral("SELECT keluar FROM G4_Dompet"))), rp(79400));
        QCOMPARE(wallet::balance(dm, member), rp(600));
        QSqlQuery m = dm.exec(QStringLiteral("SELECT nota, keluar, masuk, saldo, uang_cash, bayar_cash, kembali_cash, id_pembeli "
                                             "FROM G4_Dompet_History"));
        QVERIFY(m.next());
        QCOMPARE(m.value(0).toString(), r.nojual);
        QCOMPARE(money(m.value(1)), rp(75000));
        QCOMPARE(money(m.value(2)), rp(0));
        QCOMPARE(money(m.value(3)), rp(0));
        QCOMPARE(money(m.value(4)), rp(25000));
        QCOMPARE(money(m.value(5)), rp(30000));
        QCOMPARE(money(m.value(6)), rp(5000));
        QCOMPARE(m.value(7).toInt(), member);
        QVERIFY(!m.next());
    }

    // The wallet is debited with the sale or not at all: a balance spent at another till
    // since the dialog read it refuses the whole sale.
    void walletShortRefusesTheSale()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        const Goods g = addGoods();
        const int member = addMember(QStringLiteral("M001"), QStringLiteral("Ani"));
        dm.exec(QStringLiteral("INSERT INTO G4_Dompet (id_pembeli, masuk, keluar, saldo) VALUES (?, 50000, 0, 50000)"), {member});
        Sale sale(dm);
        sale.doc->setParty(member);
        // The 100,000 paid covers the price of BRG104, so the payment gives no reason to refuse.
        // What stops the sale is the wallet, which holds 50,000 against the 75,000 asked of it.
        sale.add(QStringLiteral("BRG104")).pay(100000);
        const QString before = writtenRows();
        salesave::Options o;
        o.wallet = salesave::WalletPayment{member, rp(75000), rp(25000), rp(25000), rp(0)};
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc, o);
        // refused() means that a rule of the sale said no; failed(), checked in
        // databaseFailureRollsBack(), means that the database did. Either way nothing stays
        // written.
        QVERIFY(r.save.refused());
        QCOMPARE(r.save.message, wallet::shortBalanceText());
        QCOMPARE(writtenRows(), before);
        QCOMPARE(wallet::balance(dm, member), rp(50000));
        QCOMPARE(stockOf(g.tv), 1000.0);
    }

    // The first text of a row names the case and is what refusals() branches on, so both places
    // have to use the same words. The other two are the expected message, with \r between its
    // lines, and the name of the field it concerns.
    void refusals_data()
    {
        refusalColumns();
        refusalRow("no number", "Nomor Nota belum diisi", "edtNoFaktur");
        refusalRow("no customer", "Pelanggan masih kosong", "dblkcbbPelanggan");
        refusalRow("empty basket", "Belum ada transaksi", "edtTotal");
        refusalRow("paid short", "Uang Pembayaran belum benar", "edtBayar");
        refusalRow("credit paid below zero", "Uang Pembayaran tidak boleh kurang dari nol", "edtBayar");
        refusalRow("credit paid in full", "Jenis penjualan adalah Kredit\rJumlah uang pembayaran lebih besar dari Total Harga",
                   "edtBayar");
        refusalRow("discount beyond the total", "Grand Total tidak boleh kurang dari nol.\rPotongan lebih besar dari Total",
                   "EdtDisctRp");
    }
    // Except for the empty basket, a case starts from a sale that would be accepted, two of BRG101
    // for 10,000 paid in full, and then spoils it in one respect, so that the message can be laid
    // to that.
    void refusals()
    {
        QFETCH(QString, what);
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        addGoods();
        Sale sale(dm);
        if (what != QLatin1String("empty basket"))
            sale.add(QStringLiteral("BRG101"), 2);
        sale.pay(10000);
        // A number made of blanks counts as none. The document is marked as stored because a new
        // one draws its number in the save.
        if (what == QLatin1String("no number"))
            sale.doc->setStored(77, QStringLiteral("  "));
        if (what == QLatin1String("no customer"))
            sale.doc->setParty(9999);
        if (what == QLatin1String("paid short"))
            sale.pay(9999);
        if (what == QLatin1String("credit paid below zero")) {
            sale.doc->setSaleType(SaleType::Kredit);
            sale.pay(-5000);
        }
        // Paid exactly its total, a credit sale would leave nothing owed, so it is refused from
        // 10,000 on and not just above it.
        if (what == QLatin1String("credit paid in full")) {
            sale.doc->setSaleType(SaleType::Kredit);
            sale.pay(10000);
        }
        // 10,000 - 50,000 would leave -40,000. Kredit with 0 paid is used so that the check on a
        // cash payment is not the one that refuses.
        if (what == QLatin1String("discount beyond the total")) {
            sale.doc->setSaleType(SaleType::Kredit);
            sale.doc->amounts().setDiscountRp(rp(50000));
            sale.pay(0);
        }
        const QString before = writtenRows();
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        verifyRefusal(r.save);
        // A refused sale reports no receipt number, and the message table stays empty too.
        QVERIFY(r.nojual.isEmpty());
        QCOMPARE(writtenRows(), before);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G1_myvandupesan")), 0);
    }

    // A sale is its lines: a total the document holds without any (one typed, one left from a
    // basket emptied) is refused as an empty basket is, on both engines, and nothing is written.
    void totalWithoutLinesRefused_data() { BackendFixture::addBackendColumn(); }
    void totalWithoutLinesRefused()
    {
        const std::unique_ptr<BackendFixture> envFixture = rowBackend();
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->env().dm();
        setSwitches(dm, {});
        addGoods();
        Sale sale(dm);
        // Total and payment agree at 3, so a check on the payment cannot be the one that refuses.
        // What is missing is a line.
        sale.doc->amounts().setTotal(rp(3));
        sale.pay(3);
        QCOMPARE(sale.amounts().total, rp(3));
        const QString before = writtenRows();
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY(r.save.refused());
        QCOMPARE(r.save.message, QStringLiteral("Belum ada transaksi"));
        QCOMPARE(r.save.field, QStringLiteral("edtTotal"));
        QVERIFY(r.nojual.isEmpty());
        QCOMPARE(writtenRows(), before);
    }

    // A credit sale owes the rest; a cash sale paid exactly is fine.
    void creditSaleNeedsNoFullPayment()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        addGoods();
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101"));
        // No payment is entered for this sale before it is saved. The second sale pays exactly
        // 5,000, the edge at which a cash payment is no longer too small.
        sale.doc->setSaleType(SaleType::Kredit);
        QVERIFY(salesave::saveSale(dm, cashier(), *sale.doc).ok());
        Sale exact(dm);
        exact.add(QStringLiteral("BRG101")).pay(5000);
        QVERIFY(salesave::saveSale(dm, cashier(), *exact.doc).ok());
    }

    // A number found taken (the counter was set back) refuses the save, moves the counter past
    // it and shows the next one; saving again succeeds under that number.
    void takenNumber()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {});
        addGoods();
        dm.exec(QStringLiteral("UPDATE G8_NtJualGen SET NextNota = 41"));
        // With the counter at 41 the save draws 42, the number this row already holds.
        dm.exec(QStringLiteral("INSERT INTO G8_jual_1 (nojual, tgljual) VALUES ('7000042.24', '2024-03-04')"));
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101")).pay(5000);
        const salesave::Result refused = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY(refused.save.refused());
        QCOMPARE(refused.save.message, QStringLiteral("Nomor Nota sudah pernah dipakai"));
        QCOMPARE(refused.nextNumber, QStringLiteral("7000043.24"));
        // The counter stays at 42 although the sale itself was not stored. Without that, a new
        // attempt would draw 42 again and be refused again.
        QCOMPARE(stored(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(), 42);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1")), 0);

        // The same document is saved again without a change and receives 43.
        const salesave::Result saved = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(saved.ok(), qPrintable(saved.save.message));
        QCOMPARE(saved.nojual, QStringLiteral("7000043.24"));
        QCOMPARE(stored(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(), 43);
    }

    // The number shown is provisional: another till's sale since it was shown takes it, and
    // this save draws the next one.
    void shownNumberIsProvisional()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        addGoods();
        Sale first(dm);
        Sale second(dm);
        // Opening a document does not move the counter, so both show the same number. Saved in
        // turn, the first gets 7000001.24 and the second 7000002.24, without a refusal in between.
        QCOMPARE(first.doc->header().nojual, second.doc->header().nojual);
        first.add(QStringLiteral("BRG101")).pay(5000);
        second.add(QStringLiteral("BRG102")).pay(8000);
        const salesave::Result a = salesave::saveSale(dm, cashier(), *first.doc);
        const salesave::Result b = salesave::saveSale(dm, cashier(), *second.doc);
        QVERIFY(a.ok() && b.ok());
        QCOMPARE(a.nojual, QStringLiteral("7000001.24"));
        QCOMPARE(b.nojual, QStringLiteral("7000002.24"));
    }

    // The rows mix the switches so that their ties show: stock cards need both their own switch
    // and posting, while circulation and recap follow their own switch alone.
    void switches_data()
    {
        QTest::addColumn<bool>("posting");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("circulation");
        QTest::addColumn<bool>("recap");
        QTest::newRow("all on") << true << true << true << true;
        QTest::newRow("all off") << false << false << false << false;
        QTest::newRow("posted, no card") << true << false << true << false;
        QTest::newRow("unposted, card on") << false << true << false << true;
    }
    void switches()
    {
        QFETCH(bool, posting);
        QFETCH(bool, card);
        QFETCH(bool, circulation);
        QFETCH(bool, recap);
        TestEnv env;
        TDMInventory &dm = env.dm();
        setSwitches(dm, {posting, card, circulation, recap});
        const Goods g = addGoods();
        Sale sale(dm);
        // 3 x 5,000 + 2 x 8,000 = 31,000, paid exactly.
        sale.add(QStringLiteral("BRG101"), 3).add(QStringLiteral("BRG102"), 2).pay(31000);
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));

        QCOMPARE(header(r.nojual).value("posted").toInt(), posting ? 1 : 0);
        // What the save moves at once; an unposted sale leaves it to the posting.
        const saleposting::StockEffects now = saleposting::atSave(posting);
        // The expected figures come from saleposting::atSave(), so this test checks that the save
        // obeys that rule, and postingRule() checks the rule itself. When posted, the warehouse
        // falls from 1,000 to 997 and the sold total rises from 0 to 3.
        QCOMPARE(stockOf(g.sabun), now.warehouseStock ? 997.0 : 1000.0);
        QCOMPARE(stored(QStringLiteral("SELECT totaljual FROM G6_mbarang_1 WHERE idbarang = ?"), {g.sabun}).toDouble(),
                 now.warehouseStock ? 3.0 : 0.0);
        QCOMPARE(stored(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {g.sabun}).toDouble(),
                 now.itemQuantity ? 997.0 : 1000.0);
        // The date of the last sale is written in either case and does not wait for the posting.
        QCOMPARE(stored(QStringLiteral("SELECT tglakhirjual FROM G5_barang WHERE idbarang = ?"), {g.sabun}).toDate(),
                 QDate(2024, 3, 5));
        const int cards = count(QStringLiteral("SELECT count(*) FROM G14_katustok"));
        QCOMPARE(cards, card && now.stockCard ? 2 : 0);
        if (cards) {
            QSqlQuery c = dm.exec(QStringLiteral("SELECT pc, keterangan, nobukti, idjual, idpelanggan, idtrans, hari, mingguke "
                                                 "FROM G14_katustok WHERE idbarang = ?"),
                                  {g.sabun});
            QVERIFY(c.next());
            // A sale enters the card as a negative quantity, so the sum over an item's cards is
            // its net movement, which editReplacesTheStoredSale() makes use of.
            QCOMPARE(c.value(0).toDouble(), -3.0);
            QCOMPARE(c.value(1).toString(), QStringLiteral("Penjualan (PELANGGAN UMUM)"));
            QCOMPARE(c.value(2).toString(), r.nojual);
            QCOMPARE(c.value(3).toLongLong(), r.save.id.toLongLong());
            QCOMPARE(c.value(4).toInt(), 1);
            QCOMPARE(c.value(5).toInt(), 2);
            QCOMPARE(c.value(6).toString(), QStringLiteral("Selasa"));
            QCOMPARE(c.value(7).toInt(), 10);
        }
        // One row for each of the two items, not one for the sale.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G14_sirkulasibarang")), circulation ? 2 : 0);
        if (circulation)
            QCOMPARE(stored(QStringLiteral("SELECT jumlah3 FROM G14_sirkulasibarang WHERE idbarang = ? AND keterangan = "
                                           "'Penjualan' AND gstahun = 2024"),
                            {g.sampo})
                         .toDouble(),
                     2.0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_hari")), recap ? 1 : 0);
    }

    // A second sale of the day adds to the day's recap row; its time becomes the last, which
    // the day's first sale left empty.
    void dailyRecap_data() { BackendFixture::addBackendColumn(); }
    // The first sale is 2 x 5,000 in cash, the second 100,000 on credit with 40,000 paid. The
    // day's row then holds 2 receipts, 110,000 in total, 3 units of 2 items, and 60,000 in
    // total_non_tunai, the part of the credit sale still unpaid.
    void dailyRecap()
    {
        const std::unique_ptr<BackendFixture> f = rowBackend();
        if (!f)
            return;
        TestEnv &env = f->env();
        TDMInventory &dm = env.dm();
        addGoods();
        env.clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0)));
        Sale first(dm);
        first.add(QStringLiteral("BRG101"), 2).pay(10000);
        QVERIFY(salesave::saveSale(dm, cashier(), *first.doc).ok());
        QVERIFY(dm.exec(QStringLiteral("SELECT jam_akhir FROM G8_jual_hari WHERE tanggal = '2024-03-05' AND jum_nota = 1 "
                                       "AND jam_akhir IS NULL"))
                    .next());
        // The date stays and the time moves on: the date picks the recap row, 11:30 becomes its
        // jam_akhir, and jam_awal keeps 09:00.
        env.clock.set(QDateTime(QDate(2024, 3, 5), QTime(11, 30, 0)));
        Sale second(dm);
        second.add(QStringLiteral("BRG104"));
        second.doc->setSaleType(SaleType::Kredit);
        second.pay(40000);
        QVERIFY(salesave::saveSale(dm, cashier(), *second.doc).ok());

        QSqlQuery q = dm.exec(QStringLiteral("SELECT jum_nota, jam_awal, jam_akhir, total_1, total_2, total_qty, total_item, "
                                             "keterangan, hari, uang_muka_tunai, total_belanja_kredit, qty_kredit, "
                                             "total_non_tunai, bulan, tahun FROM G8_jual_hari WHERE tanggal = '2024-03-05'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toString().left(8), QStringLiteral("09:00:00"));
        QCOMPARE(q.value(2).toString().left(8), QStringLiteral("11:30:00"));
        QCOMPARE(money(q.value(3)), rp(110000));
        QCOMPARE(money(q.value(4)), rp(110000));
        QCOMPARE(q.value(5).toDouble(), 3.0);
        QCOMPARE(q.value(6).toInt(), 2);
        QCOMPARE(q.value(7).toString(), QStringLiteral("Maret"));
        QCOMPARE(q.value(8).toString(), QStringLiteral("Selasa"));
        QCOMPARE(money(q.value(9)), rp(10000));
        QCOMPARE(money(q.value(10)), rp(100000));
        QCOMPARE(q.value(11).toDouble(), 1.0);
        QCOMPARE(money(q.value(12)), rp(60000));
        QCOMPARE(q.value(13).toInt(), 3);
        QCOMPARE(q.value(14).toInt(), 2024);
        QVERIFY(!q.next());
    }

    // A sale (or a refunded return) of many lines sends the server as many statements as one
    // of one line, stored posted or not, new or edited: its items are locked by one
    // statement, its lines, their moves and its return record's lines written a table at a
    // time.
    void statementsDoNotGrowWithLines_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("posting");
        QTest::addColumn<int>("kind");
        QTest::newRow("sale, posted") << true << true << int(SalesKind::Sale);
        QTest::newRow("sale, unposted") << true << false << int(SalesKind::Sale);
        QTest::newRow("return, posted") << true << true << int(SalesKind::Return);
    }
    // Runs the same save with few and with many lines and expects equal counts, both for the first
    // save and for the edit. A statement run once for each line would make the counts differ.
    void statementsDoNotGrowWithLines()
    {
        REQUIRE_MARIADB();
        QFETCH(bool, posting);
        QFETCH(int, kind);
        const std::unique_ptr<BackendFixture> envFixture = rowBackend();
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->dm();
        setSwitches(dm, {posting, true, true, true});
        QStringList codes;
        for (int i = 0; i < 24; ++i) {
            codes << QStringLiteral("BANYAK%1").arg(i);
            const int id = fixtures::addItem(codes.last(), QStringLiteral("Barang %1").arg(i), {{5000, 10000}});
            dm.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, kemasan_qty_total, totaljual) "
                                   "VALUES (2, ?, 1000, 1000, 0)"),
                    {id});
        }
        // What a return returns: a sale of every item.
        QString returned;
        // A return refers to a stored sale, so one with all the items is saved first and its
        // number kept for setReturnedNumber(). In the sale rows the number stays empty, and that
        // later decides whether the document is paid.
        if (SalesKind(kind) == SalesKind::Return) {
            Sale sale(dm);
            for (const QString &code : std::as_const(codes))
                addLine(sale, code, 5);
            sale.pay(1000000);
            const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
            QVERIFY2(r.ok(), qPrintable(r.save.message));
            returned = r.nojual;
        }
        salesave::Options options;
        options.returnAction = returnsave::Action::Refund;
        // A new document of `lines` of the items and its edit: the statements of each save.
        const auto saves = [&](int lines) {
            Sale sale(dm, SalesKind(kind));
            for (int i = 0; i < lines; ++i)
                addLine(sale, codes.at(i), 2);
            sale.doc->setReturnedNumber(returned);
            if (returned.isEmpty())
                sale.pay(1000000);
            salesave::Result saved;
            const int fresh = statementsSent(dm.db(), [&] { saved = salesave::saveSale(dm, cashier(), *sale.doc, options); });
            // The lambda returns a value, so QVERIFY2 and QCOMPARE, which leave with a plain
            // return, cannot be used in it. QTest::qVerify() records a failure and the lambda goes
            // on.
            QTest::qVerify(saved.ok(), "saved", qPrintable(saved.save.message), __FILE__, __LINE__);
            // From here on the document stands for the stored one, as when the list opens it. The
            // changed quantity gives the edit something to move.
            sale.doc->setStored(saved.save.id.toInt(), saved.nojual);
            sale.doc->basket().setQuantity(0, 3);
            if (returned.isEmpty())
                sale.pay(0).pay(1000000);
            salesave::Result edited;
            const int edit = statementsSent(dm.db(), [&] { edited = salesave::saveSale(dm, cashier(), *sale.doc, options); });
            QTest::qVerify(edited.ok(), "edited", qPrintable(edited.save.message), __FILE__, __LINE__);
            // Makes sure that a low count is not reached by leaving lines out. The table name
            // comes from the document's kind, as the same lambda serves sales and returns.
            QTest::qCompare(count(QStringLiteral("SELECT count(*) FROM %1 WHERE idJual = ?").arg(sale.doc->kind().lineTable),
                                  {edited.save.id}),
                            lines, "stored lines", "lines", __FILE__, __LINE__);
            return std::pair{fresh, edit};
        };
        sameStatementsForManyLines(saves, int(codes.size()));
    }

    // Saving a stored sale again replaces it: its lines, stock, card, circulation, customer
    // totals and recap move once, for the new version only.
    void editReplacesTheStoredSale_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("posting");
        QTest::newRow("local database, posted") << false << true;
        QTest::newRow("local database, unposted") << false << false;
        QTest::newRow("database server, posted") << true << true;
        QTest::newRow("database server, unposted") << true << false;
    }
    // The first version sells 3 + 2 + 1, the second 4 + 2 + 1. The expected figures are those of
    // the second alone: 7 units for 4 x 5,000 + 2 x 8,000 + 12,350 = 48,350. If the first were not
    // taken back, the totals would hold the sum of both.
    void editReplacesTheStoredSale()
    {
        QFETCH(bool, posting);
        const std::unique_ptr<BackendFixture> envFixture = rowBackend();
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->dm();
        setSwitches(dm, {posting, true, true, true});
        const Goods g = addGoods();
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101"), 3).add(QStringLiteral("BRG102"), 2).add(QStringLiteral("BRG103")).pay(50000);
        const salesave::Result first = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(first.ok(), qPrintable(first.save.message));

        // The list opens it for editing: one sabun more.
        sale.doc->setStored(first.save.id.toInt(), first.nojual);
        sale.doc->basket().setQuantity(0, 4);
        sale.pay(50000);
        const salesave::Result edited = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(edited.ok(), qPrintable(edited.save.message));
        // An edit keeps its receipt number, so the counter stays at 1, and it asks for the window
        // to be closed instead of starting a new sale.
        QCOMPARE(edited.nojual, first.nojual);
        QVERIFY(edited.after.closeWindow);
        QVERIFY(!edited.after.startNew);

        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1")), 3);
        // The lines hang on the key the second save returned. As the whole table holds three, none
        // of the first version are left.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1 WHERE idJual = ?"), {edited.save.id}), 3);
        QCOMPARE(stored(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(), 1);
        // 1,000 - 4 = 996. Had the first version's 3 not been given back, 993 would remain. An
        // unposted sale moves no stock in either save.
        QCOMPARE(stockOf(g.sabun), posting ? 996.0 : 1000.0);
        QCOMPARE(stockOf(g.sampo), posting ? 998.0 : 1000.0);
        QCOMPARE(stored(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {g.sabun}).toDouble(),
                 posting ? 996.0 : 1000.0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G14_katustok")), posting ? 3 : 0);
        if (posting)
            QCOMPARE(stored(QStringLiteral("SELECT sum(pc) FROM G14_katustok WHERE idbarang = ?"), {g.sabun}).toDouble(), -4.0);
        // Circulation does not wait for the posting, so 4 is expected in the unposted rows too.
        QCOMPARE(stored(QStringLiteral("SELECT jumlah3 FROM G14_sirkulasibarang WHERE idbarang = ?"), {g.sabun}).toDouble(), 4.0);
        QCOMPARE(stored(QStringLiteral("SELECT jum_nota FROM G8_jual_hari")).toInt(), 1);
        QCOMPARE(stored(QStringLiteral("SELECT total_qty FROM G8_jual_hari")).toDouble(), 7.0);
        QCOMPARE(money(stored(QStringLiteral("SELECT total_2 FROM G8_jual_hari"))), rp(48350));
        QCOMPARE(money(customer("total_belanja_tunai")), rp(48350));
        QCOMPARE(customer("jual_qty_tunai").toDouble(), 7.0);
    }

    // The item's sale price follows a changed line price; an item bought at 0 keeps its markup.
    void masterPriceChange_data()
    {
        // The markup is a percent of the cost: (6,000 - 4,000) / 4,000 is 50 %. A cost of 0 cannot
        // be divided by, so that item keeps the -1 the test put there.
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<double>("markup");
        QTest::newRow("cost 4000") << "BRG101" << qint64(6000) << 50.0;
        QTest::newRow("cost 0") << "BRG105" << qint64(7700) << -1.0;
    }
    void masterPriceChange()
    {
        QFETCH(QString, code);
        QFETCH(qint64, price);
        QFETCH(double, markup);
        TestEnv env;
        TDMInventory &dm = env.dm();
        // Three things are switched on for the price change: EditHargaJual here,
        // setPriceEditable() on the basket before setUnitPrice() is called, and updateMasterPrice
        // in the options of the save.
        dm.exec(QStringLiteral("UPDATE G1_X SET EditHargaJual = 1"));
        addGoods();
        const int item = stored(QStringLiteral("SELECT idbarang FROM G5_barang WHERE kode = ?"), {code}).toInt();
        // A markup of -1 differs from the 50 expected for the first item, so it shows whether the
        // save wrote the column.
        dm.exec(QStringLiteral("UPDATE G5_hjual SET nourut = 1, markup = -1 WHERE idbarang = ?"), {item});
        Sale sale(dm);
        sale.doc->basket().setPriceEditable(true);
        sale.add(code);
        sale.doc->basket().setUnitPrice(0, rp(price));
        QCOMPARE(sale.doc->basket().line(0).HSatuan, rp(price));
        sale.pay(price);
        salesave::Options o;
        o.updateMasterPrice = true;
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc, o);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        // The new price goes to two tables, the item's own hjual and the first row of its price
        // list.
        QCOMPARE(money(stored(QStringLiteral("SELECT hjual FROM G5_barang WHERE idbarang = ?"), {item})), rp(price));
        QCOMPARE(money(stored(QStringLiteral("SELECT hargajual1 FROM G5_hjual WHERE idbarang = ? AND nourut = 1"), {item})),
                 rp(price));
        QCOMPARE(stored(QStringLiteral("SELECT markup FROM G5_hjual WHERE idbarang = ? AND nourut = 1"), {item}).toDouble(),
                 markup);
    }

    // A line without code or name texts is stored with the placeholders.
    void placeholderTexts()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const Goods g = addGoods();
        Sale sale(dm);
        // The line is put together by hand instead of by entering a code, so its texts stay empty.
        // It gets just the item's key, its prices and its quantities.
        BasketLine line;
        line.IDBarang = g.sabun;
        line.HSatuan = line.HJual1 = line.HJual2 = rp(5000);
        line.Jml = 1;
        line.jml_isi_1 = 1;
        sale.doc->basket().appendLine(line);
        sale.pay(5000);
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QSqlQuery l = dm.exec(QStringLiteral("SELECT kode_var, nama_var, no_seri, operator_var, garansi, hadiah FROM G8_jualdtl_1"));
        QVERIFY(l.next());
        // Of the code only the length is checked, 8 characters; the other texts are compared word
        // for word.
        QCOMPARE(l.value(0).toString().size(), 8);
        QCOMPARE(l.value(1).toString(), QStringLiteral("none"));
        QCOMPARE(l.value(2).toString(), QStringLiteral("Non Seri"));
        QCOMPARE(l.value(3).toString(), QStringLiteral("Quorvin Vazur"));
        QCOMPARE(l.value(4).toString(), QStringLiteral("Non Garansi"));
        QCOMPARE(l.value(5).toString(), QStringLiteral("none"));
    }

    // An order of an order board paid by the sale, and its billed lines, are marked.
    void serviceOrdersMarked()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        addGoods();
        // The order has two lines, and only `line` gets a row in g8_jual_resgo. That row tells the
        // save which lines were billed: `line` receives the receipt number and status 1, `other`
        // stays at 0, and the row itself is gone afterwards.
        const qint64 order = dm.insert(QStringLiteral("INSERT INTO G8_jual_Resto (nojual, sudah_bayar) VALUES ('R1', 0)"));
        const qint64 line = dm.insert(QStringLiteral("INSERT INTO G8_jual_RestoDtl (idJual, status) VALUES (?, 0)"), {order});
        const qint64 other = dm.insert(QStringLiteral("INSERT INTO G8_jual_RestoDtl (idJual, status) VALUES (?, 0)"), {order});
        dm.exec(QStringLiteral("INSERT INTO g8_jual_resgo (idjualp) VALUES (?)"), {line});
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101")).pay(5000);
        sale.doc->setServiceOrder(int(order), true);
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QCOMPARE(stored(QStringLiteral("SELECT sudah_bayar FROM G8_jual_Resto WHERE idpenjualan = ?"), {order}).toInt(), 1);
        QCOMPARE(stored(QStringLiteral("SELECT nota_bayar FROM G8_jual_RestoDtl WHERE idjualp = ?"), {line}).toString(), r.nojual);
        QCOMPARE(stored(QStringLiteral("SELECT status FROM G8_jual_RestoDtl WHERE idjualp = ?"), {line}).toInt(), 1);
        QCOMPARE(stored(QStringLiteral("SELECT status FROM G8_jual_RestoDtl WHERE idjualp = ?"), {other}).toInt(), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM g8_jual_resgo")), 0);
    }

    // A serial-numbered unit sold is marked with the sale.
    void serialUnitMarked()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const posfixtures::Items items = posfixtures::addItems();
        const qint64 unit = dm.insert(QStringLiteral("INSERT INTO G5_barangtemp (idbarang, kode, imeinoseri, statusjual) "
                                                     "VALUES (?, 'BRG006', 'IMEI-1', 0)"),
                                      {items.hp});
        Sale sale(dm);
        SerialUnit su;
        su.kode = QStringLiteral("BRG006");
        su.idbarang = items.hp;
        su.namabarang = QStringLiteral("Telepon Genggam");
        su.imeinoseri = QStringLiteral("IMEI-1");
        // The key of the stored unit travels with the basket line and lets the save find the row
        // to mark as sold.
        su.nourut = int(unit);
        su.hjual = rp(1500000);
        su.hbeli = rp(1200000);
        sale.doc->basket().applySerialUnit(0, su);
        QVERIFY(sale.doc->basket().line(0).noseri);
        // units() counts in parts of 1 / Money::Scale rupiah, so the division gives the whole
        // rupiah that pay() takes. Nothing is lost, as the amount due is a full hundred.
        sale.pay(sale.amounts().amountDue.units() / Money::Scale);
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        QSqlQuery u = dm.exec(QStringLiteral("SELECT statusjual, nojual, tgljual, idpembeli FROM G5_barangtemp WHERE nourut = ?"),
                              {unit});
        QVERIFY(u.next());
        QCOMPARE(u.value(0).toInt(), 1);
        QCOMPARE(u.value(1).toString(), r.nojual);
        QCOMPARE(u.value(2).toDate(), QDate(2024, 3, 5));
        QCOMPARE(u.value(3).toInt(), 1);
        QCOMPARE(stored(QStringLiteral("SELECT unik FROM G8_jualdtl_1")).toInt(), 1);
    }

    // After the commit: the receipt and the pole display; a printer that fails is reported
    // and the sale stays stored.
    void afterCommit_data() { yesNoRows("printerFails", "printer fails", "printed"); }
    // saveSale() only says in r.after what should follow; the devices come into play when
    // afterCommit() is called with them. The sale is committed by then, so a failing printer
    // cannot undo it.
    void afterCommit()
    {
        QFETCH(bool, printerFails);
        TestEnv env;
        TDMInventory &dm = env.dm();
        addGoods();
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101")).pay(5000);
        salesave::Options o;
        o.poleDisplay = true;
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc, o);
        QVERIFY(r.ok());
        QCOMPARE(r.after.infoText, QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya"));
        QVERIFY(r.after.print && r.after.poleThanks && r.after.startNew);
        FakeDevices devices;
        devices.printerFails = printerFails;
        const QStringList failures = salesave::afterCommit(r, devices);
        QCOMPARE(devices.printed, QStringList{r.nojual});
        // The thanks are shown whether or not the receipt was printed: a failure of one device
        // does not hold up the other.
        QCOMPARE(devices.thanks, 1);
        // A failure is both returned to the caller and shown as a message, once each.
        QCOMPARE(failures.size(), printerFails ? 1 : 0);
        QCOMPARE(env.messages.shown.size(), printerFails ? 1 : 0);
        if (printerFails)
            QVERIFY(env.messages.shown.first().text.endsWith(QStringLiteral("Pesan kesalahan : \r\nPrinter tidak siap")));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE nojual = ?"), {r.nojual}), 1);
        // Two lines of 20 characters each, padded with blanks on both sides to centre the text.
        QCOMPARE(salesave::thanksLines(),
                 (QStringList{QStringLiteral("    TERIMA KASIH    "), QStringLiteral(" ATAS KUNJUNGANNYA  ")}));
    }

    // A failing statement rolls the whole sale back, counter included, with the engine's message.
    void databaseFailureRollsBack()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const Goods g = addGoods();
        Sale sale(dm);
        // Two lines are needed, as the trigger below stops the insert of the one with no_urut 2.
        // The trigger is written in SQLite's dialect, so this test has no row for the database
        // server.
        sale.add(QStringLiteral("BRG101")).add(QStringLiteral("BRG102")).pay(13000);
        const QString before = writtenRows();
        // The second line's insert fails.
        dm.exec(QStringLiteral("CREATE TRIGGER failsecond BEFORE INSERT ON G8_jualdtl_1 WHEN NEW.no_urut = 2 "
                               "BEGIN SELECT RAISE(ABORT, 'disk penuh'); END"));
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        // Not refused(): the engine stopped the save, and its own text is passed on inside the
        // message.
        QVERIFY(r.save.failed());
        QVERIFY(r.save.message.contains(QStringLiteral("disk penuh")));
        QCOMPARE(writtenRows(), before);
        QCOMPARE(stockOf(g.sabun), 1000.0);
        QCOMPARE(money(customer("total_belanja_tunai")), rp(0));
    }

    // Checks the rule without a database. The posted flag alone decides between no effect at all
    // and three together: warehouse stock, item quantity and stock card. atSave() and applied()
    // have to agree for either value of the flag.
    void postingRule()
    {
        // An unposted save leaves every stock effect to the posting; a posted one applies it all.
        QCOMPARE(saleposting::atSave(false), saleposting::StockEffects{});
        QCOMPARE(saleposting::atSave(true), saleposting::ofPosting());
        const saleposting::StockEffects p = saleposting::ofPosting();
        QVERIFY(p.warehouseStock && p.itemQuantity && p.stockCard);
        QCOMPARE(saleposting::applied(true), saleposting::ofPosting());
        QCOMPARE(saleposting::applied(false), saleposting::StockEffects{});
    }
};

QTEST_MAIN(TestSaleSave)
#include "tst_salesave.moc"
