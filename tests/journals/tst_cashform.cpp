// The multi-mode cash form's save in every mode of its openers, on both backends: the cash-book
// row, the admin shop's cash-flow rows, the journal and the marks on the source records
// compared row by row; the journal counter; the refusals that leave nothing behind; and two
// workstations taking the same cashier deposit, which is booked once.

#include "tests/journals/cashformfixtures.h"
#include "tests/support/backendfixture.h"
#include "tests/support/workers.h"

#include "journals/core/cashform.h"

#include "schema/ledgerids.h"
#include "shell/core/dminventory.h"
#include "shell/core/rowreader.h"

#include <QTest>

using namespace journals;
using namespace cashformfixtures;

Q_DECLARE_METATYPE(journals::PostingContext)

namespace {

qint64 rupiah(const QVariant &v) { return qint64(Money::fromVariant(v).toDouble()); }

QStringList cashBook(const core::DbContext &db)
{
    QStringList rows;
    for (const char *book : {"G9_kaskeluar", "G9_kaskeluar_GL"}) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT Masuk, keluar, awal, saldo, keterangan, tipeakun, lembar13, id_akun_gl, hari, "
                                             "mingguke FROM %1 ORDER BY idtrans").arg(QString::fromLatin1(book)));
        while (q.next())
            rows << QStringLiteral("%1 in %2 out %3 awal %4 saldo %5|%6|%7|%8|%9|%10|%11")
                        .arg(QString::fromLatin1(book))
                        .arg(rupiah(q.value(0)))
                        .arg(rupiah(q.value(1)))
                        .arg(rupiah(q.value(2)))
                        .arg(rupiah(q.value(3)))
                        .arg(q.value(4).toString(), q.value(5).toString())
                        .arg(rupiah(q.value(6)))
                        .arg(q.value(7).toInt())
                        .arg(q.value(8).toString())
                        .arg(q.value(9).toInt());
    }
    return rows;
}

// nama|jumlah|id_poskas|id_akungl|maskul|flags|keterangan; every row on the cash-book row.
QStringList cashFlows(const core::DbContext &db, qint64 idtrans)
{
    QStringList rows;
    QSqlQuery q = db.exec(QStringLiteral("SELECT nama_poskas, jumlah_rp, id_poskas, id_akungl, maskul, kredit_jual, kredit_konsi, "
                                         "jurnal_hpp, keterangan, id_trans, id_operator, tanggal, posted_gl FROM G9_cashflow "
                                         "ORDER BY idcs"));
    while (q.next()) {
        QStringList flags;
        if (q.value(5).toBool())
            flags << QStringLiteral("kj");
        if (q.value(6).toBool())
            flags << QStringLiteral("kk");
        if (q.value(7).toBool())
            flags << QStringLiteral("hpp");
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                    .arg(q.value(0).toString())
                    .arg(rupiah(q.value(1)))
                    .arg(q.value(2).toInt())
                    .arg(q.value(3).toInt())
                    .arg(q.value(4).toString(), flags.join(QLatin1Char(' ')), q.value(8).toString());
        if (q.value(9).toLongLong() != idtrans || q.value(10).toInt() != 1 || q.value(12).toBool()
            || RowReader::dateOf(q.value(11)) != QDate(2024, 3, 15))
            rows << QStringLiteral("row of another save or unjournaled state lost");
    }
    return rows;
}

// seq|account|amount|label, after the header's kind, total and texts.
QStringList journal(const core::DbContext &db)
{
    QStringList rows;
    QSqlQuery h = db.exec(QStringLiteral("SELECT transtype, jumlah, keterangan, nota, memo, jv_hari, jv_minggu, urut, idtrans, "
                                         "posted, gltahun, glperiode, idjv FROM jv"));
    while (h.next()) {
        rows << QStringLiteral("%1 %2|%3|%4|%5|%6 %7|%8 %9|%10|%11/%12")
                    .arg(h.value(0).toString())
                    .arg(rupiah(h.value(1)))
                    .arg(h.value(2).toString(), h.value(3).toString(), h.value(4).toString(), h.value(5).toString())
                    .arg(h.value(6).toInt())
                    .arg(h.value(7).toInt())
                    .arg(h.value(8).toInt())
                    .arg(h.value(9).toBool())
                    .arg(h.value(10).toInt())
                    .arg(h.value(11).toInt());
        QSqlQuery l = db.exec(QStringLiteral("SELECT seq, idakungl, jumlah, keterangan_cs FROM jvdet WHERE idjv = ? ORDER BY seq"),
                              {h.value(12)});
        while (l.next())
            rows << QStringLiteral("%1|%2|%3|%4").arg(l.value(0).toInt()).arg(l.value(1).toInt()).arg(rupiah(l.value(2))).arg(l.value(3).toString());
    }
    return rows;
}

// shift posted_kas posted_gl, purchase return, purchase, sales return.
QString marks(const core::DbContext &db, const Setup &s)
{
    return QStringLiteral("%1%2 %3 %4 %5")
        .arg(db.scalar(QStringLiteral("SELECT COALESCE(posted_kas, 0) FROM G9_kas WHERE idtransaksi = ?"), {s.shift}).toInt())
        .arg(db.scalar(QStringLiteral("SELECT COALESCE(posted_gl, 0) FROM G9_kas WHERE idtransaksi = ?"), {s.shift}).toInt())
        .arg(db.scalar(QStringLiteral("SELECT COALESCE(adminproses, 0) FROM G10_returnbeli WHERE noreturn = ?"), {s.purchaseReturn}).toInt())
        .arg(db.scalar(QStringLiteral("SELECT COALESCE(posted_admin, 0) FROM G7_beli WHERE idpembelian = ?"), {s.purchaseId}).toInt())
        .arg(db.scalar(QStringLiteral("SELECT COALESCE(adminproses, 0) FROM G10_returnjual WHERE noreturn = ?"), {s.salesReturn}).toInt());
}

qint64 counter(const core::DbContext &db) { return db.scalar(QStringLiteral("SELECT NextJVID FROM jvctl")).toLongLong(); }

QString cashRow(const char *book, qint64 in, qint64 out, qint64 saldo, const char *tipeakun)
{
    return QStringLiteral("%1 in %2 out %3 awal 0 saldo %4|Uji kas|%5|0|2|Jumat|11")
        .arg(QString::fromLatin1(book))
        .arg(in)
        .arg(out)
        .arg(saldo)
        .arg(QString::fromLatin1(tipeakun));
}

// Takes the pending shift as cashier deposit on the admin-shop side; reports "saved" or the
// refusal.
const workers::Worker takeDeposit(QStringLiteral("takeDeposit"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    core::DbContext db(dm);
    const QList<PendingShift> shifts = pendingShifts(db);
    const int takings = db.scalar(QStringLiteral("SELECT idperkiraan FROM G9_perkiraan WHERE kode = 'SK'")).toInt();
    w.ready();
    if (shifts.isEmpty()) {
        w.report(QStringLiteral("no shift listed"));
        return 1;
    }
    CashFormEntry e;
    e.context = menuCashierTakings();
    e.tanggal = QDate(2024, 3, 15);
    e.keterangan = QStringLiteral("Setoran Kasir,") + shifts.first().kasir;
    e.jumlah = shifts.first().uangDrawer;
    e.category = takings;
    e.cashAccount = ledgerid::ShopCash;
    e.operatorId = 1 + w.index();
    e.shift = shifts.first().id;
    const CashFormSaved saved = saveCashForm(db, e, dm.AwalanJurnal);
    w.report(saved.save.ok() ? QStringLiteral("saved") : QStringLiteral("refused ") + saved.save.message);
    return 0;
});

} // namespace

class TestCashForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savesEveryMode_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<PostingContext>("context");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QStringList>("book");
        QTest::addColumn<QStringList>("flows");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("marked");

        const QStringList none;
        const auto rows = [](std::initializer_list<const char *> list) {
            QStringList out;
            for (const char *r : list)
                out << QString::fromUtf8(r);
            return out;
        };
        for (const bool mariadb : {false, true}) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromLatin1(name),
                                                                         mariadb ? QStringLiteral("mariadb") : QStringLiteral("sqlite"))))
                       << mariadb;
            };
            row("KAS_KASIR") << menuCashierTakings() << qint64(580000)
                             << QStringList{cashRow("G9_kaskeluar", 580000, 0, 580000, "Pendapatan")}
                             << rows({"Modal|100000|211|1|Masuk||Uji kas", "Penjualan|500000|201|30|Masuk||Uji kas",
                                      "Penjualan Kredit|40000|202|31|Masuk|kj|Uji kas", "Pengeluaran|25000|204|64|Masuk||Uji kas",
                                      "Selisih Omset dan Uang Cahsdrawer|5000|205|33|Masuk||Uji kas",
                                      "Diskon Nota|3000|206|62|Masuk||Uji kas", "Diskon Barang|2000|206|62|Masuk||Uji kas",
                                      "Harga Pokok Penjualan|350000|207|52|Masuk|hpp|Uji kas"})
                             << none << QStringLiteral("10 0 0 0");
            row("KAS_RB") << menuPurchaseReturnRefund() << qint64(75000)
                          << QStringList{cashRow("G9_kaskeluar", 75000, 0, 75000, "Aset")}
                          << rows({"Uang Retur Beli|75000|208|9|Masuk||Uji kas"}) << none << QStringLiteral("00 1 0 0");
            row("KAS_BELI") << menuCashPurchase() << qint64(120000)
                            << QStringList{cashRow("G9_kaskeluar", 0, 120000, -120000, "Aset")}
                            << rows({"Pembelian|120000|209|9|Keluar||Uji kas"}) << none << QStringLiteral("00 0 1 0");
            row("KAS_RJ") << menuSalesReturnRefund() << qint64(45000)
                          << QStringList{cashRow("G9_kaskeluar", 0, 45000, -45000, "Aset")}
                          << rows({"Uang Retur Jual|45000|210|32|Keluar||Uji kas"}) << none << QStringLiteral("00 0 0 1");
            row("MOKASIR") << menuCashierCapital() << qint64(200000)
                           << QStringList{cashRow("G9_kaskeluar", 0, 200000, -200000, "Aset")}
                           << rows({"Modal Kasir|200000|212|2|Keluar||Uji kas"}) << none << QStringLiteral("00 0 0 0");
            row("TRIMKASIR") << windowCashierTakings() << qint64(600000)
                             << QStringList{cashRow("G9_kaskeluar_GL", 600000, 0, 600000, "Pendapatan")}
                             << rows({"Penjualan Kredit|40000|202|31|Masuk|kj|Kredit, Kasir Administrator",
                                      "Harga Pokok Penjualan|350000|207|52|Masuk|hpp|HPP Kasir Administrator"})
                             << rows({"Kas/Bank Masuk 600000|Uji kas|BKM-9|memo|Jumat 11|1 1|0|2024/3",
                                      "1|2|600000|Penjualan Tunai(Uang Kasir)", "2|1|-100000|Modal Awal Kasir",
                                      "3|30|-500000|Penjualan Tunai"})
                             << QStringLiteral("10 0 0 0");
            row("RB") << windowPurchaseReturnRefund() << qint64(75000)
                      << QStringList{cashRow("G9_kaskeluar_GL", 75000, 0, 75000, "Aset")} << none
                      << rows({"Kas/Bank Masuk 75000|Uji kas|BKM-9|memo|Jumat 11|1 1|0|2024/3", "1|2|75000|Kas-Bank Masuk",
                               "2|9|-75000|Kas-Bank Retur Beli"})
                      << QStringLiteral("00 1 0 0");
            row("GL_BELI") << windowCashPurchase() << qint64(120000)
                           << QStringList{cashRow("G9_kaskeluar_GL", 0, 120000, -120000, "Aset")} << none
                           << rows({"Kas/Bank Keluar 120000|Uji kas|BKM-9|memo|Jumat 11|1 1|0|2024/3",
                                    "1|9|120000|Persediaan,Uji kas", "2|2|-120000|Pembelian Tunai"})
                           << QStringLiteral("00 0 1 0");
            row("RJ") << windowSalesReturnRefund() << qint64(45000)
                      << QStringList{cashRow("G9_kaskeluar_GL", 0, 45000, -45000, "Aset")} << none
                      << rows({"Kas/Bank Keluar 45000|Uji kas|BKM-9|memo|Jumat 11|1 1|0|2024/3", "1|32|45000|Retur Penjualan",
                               "2|2|-45000|Kas-Bank Retur Jual"})
                      << QStringLiteral("00 0 0 1");
            // The window's capital item moves no balance: the row's balance stays the account's.
            row("window capital") << windowCashierCapital() << qint64(200000)
                                  << QStringList{cashRow("G9_kaskeluar", 0, 200000, 0, "Aset")} << none << none
                                  << QStringLiteral("00 0 0 0");
        }
    }
    void savesEveryMode()
    {
        QFETCH(bool, mariadb);
        QFETCH(PostingContext, context);
        QFETCH(qint64, amount);
        QFETCH(QStringList, book);
        QFETCH(QStringList, flows);
        QFETCH(QStringList, lines);
        QFETCH(QString, marked);
        if (mariadb)
            REQUIRE_MARIADB();
        BackendFixture fixture(mariadb);
        core::DbContext db(fixture.dm());
        const Setup s = setUp(db);
        const qint64 before = counter(db);
        QCOMPARE(nextJournalId(db), before + 1);

        const CashFormSaved saved = saveCashForm(db, entryFor(s, context, amount), QStringLiteral("0"));
        QVERIFY2(saved.save.ok(), qPrintable(saved.save.message));
        QCOMPARE(cashBook(db), book);
        QCOMPARE(cashFlows(db, saved.cash.idtrans), flows);
        QCOMPARE(journal(db), lines);
        QCOMPARE(marks(db, s), marked);
        // Only a written journal draws a number.
        QCOMPARE(counter(db), before + (lines.isEmpty() ? 0 : 1));
        if (!lines.isEmpty()) {
            QCOMPARE(saved.idjv, before + 1);
            QCOMPARE(saved.nomorjv, QStringLiteral("0%1").arg(before + 1, 9, 10, QLatin1Char('0')));
        }
        // The booked record leaves its list.
        QCOMPARE(pendingShifts(db).size(), marked.startsWith(QLatin1Char('1')) ? 0 : 1);
    }

    // A deposit with modal 0 journals two lines; the sales line takes what the typed amount
    // leaves after the capital.
    void depositJournalFollowsTypedAmount_data()
    {
        QTest::addColumn<qint64>("modal");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("capital") << qint64(100000)
                                 << QStringList{QStringLiteral("1|2|650000"), QStringLiteral("2|1|-100000"), QStringLiteral("3|30|-550000")};
        QTest::newRow("no capital") << qint64(0) << QStringList{QStringLiteral("1|2|650000"), QStringLiteral("3|30|-650000")};
    }
    void depositJournalFollowsTypedAmount()
    {
        QFETCH(qint64, modal);
        QFETCH(QStringList, lines);
        TestEnv env;
        core::DbContext db(env.dm());
        const Setup s = setUp(db);
        db.exec(QStringLiteral("UPDATE G9_kas SET modal = ?"), {rp(modal).toVariant()});
        const CashFormSaved saved = saveCashForm(db, entryFor(s, windowCashierTakings(), 650000), QStringLiteral("0"));
        QVERIFY2(saved.save.ok(), qPrintable(saved.save.message));
        QStringList stored;
        QSqlQuery q = db.exec(QStringLiteral("SELECT seq, idakungl, jumlah FROM jvdet ORDER BY seq"));
        while (q.next())
            stored << QStringLiteral("%1|%2|%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(rupiah(q.value(2)));
        QCOMPARE(stored, lines);
    }

    // The ledger-side deposit debits the cash account its cash-book row and balance go to,
    // whichever the form chose.
    void depositDebitsTheChosenAccount_data()
    {
        QTest::addColumn<int>("account");
        QTest::newRow("shop cash") << ledgerid::ShopCash;
        QTest::newRow("cashier's capital cash") << ledgerid::CashierCapital;
        QTest::newRow("bank") << ledgerid::Bank;
    }
    void depositDebitsTheChosenAccount()
    {
        QFETCH(int, account);
        TestEnv env;
        core::DbContext db(env.dm());
        const Setup s = setUp(db);
        CashFormEntry e = entryFor(s, windowCashierTakings(), 600000);
        e.cashAccount = account;
        const CashFormSaved saved = saveCashForm(db, e, QStringLiteral("0"));
        QVERIFY2(saved.save.ok(), qPrintable(saved.save.message));
        QCOMPARE(db.scalar(QStringLiteral("SELECT idakungl FROM jvdet WHERE idjv = ? AND seq = 1"), {saved.idjv}).toInt(), account);
        QCOMPARE(rupiah(db.scalar(QStringLiteral("SELECT jumlah FROM jvdet WHERE idjv = ? AND seq = 1"), {saved.idjv})), 600000);
        QCOMPARE(db.scalar(QStringLiteral("SELECT s.id_gl FROM G9_kaskeluar_GL k JOIN G9_saldokas s ON s.idsaldo = k.id_kas_bank"))
                     .toInt(),
                 account);
        QCOMPARE(balanceRow(db, account)->saldoGl, rp(600000));
    }

    // Refusals in the form's order; nothing is written, no number drawn, no record marked.
    void refusals_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("no category") << QStringLiteral("category") << QStringLiteral("Perkiraan belum diisi") << FocusCashPos;
        QTest::newRow("blank text") << QStringLiteral("text") << QStringLiteral("Keterangan belum diisi") << FocusCashText;
        QTest::newRow("no amount") << QStringLiteral("amount") << QStringLiteral("Belum ada transaksi") << FocusCashAmount;
        QTest::newRow("no cash account") << QStringLiteral("account") << QStringLiteral("Perkiraan Kas belum diisi") << FocusCashAccountBox;
        // An empty setting is named by its box in the settings dialog and the tab it is on.
        const QString place = QStringLiteral("Setting di Akuntansi > Akuntansi (General Ledger) > SETTING, ");
        QTest::newRow("role not set") << QStringLiteral("role")
                                      << QStringLiteral("Akun/Perkiraan \"Harga Pokok Penjualan\" belum disetting.\r\n") + place
                                             + QStringLiteral("tab \"Posting Pos Kas\".")
                                      << QString();
        QTest::newRow("setting not set") << QStringLiteral("setting")
                                         << QStringLiteral("Akun/Perkiraan \"Penjualan (Uang Kasir)\" belum disetting.\r\n") + place
                                                + QStringLiteral("tab \"Kas Masuk\".")
                                         << QString();
        QTest::newRow("already booked") << QStringLiteral("taken") << SourceTakenText << QString();
        // A deposit is a shift's takings, on either side.
        QTest::newRow("no shift, ledger side") << QStringLiteral("shift") << QStringLiteral("Belum ada transaksi") << FocusCashShift;
        QTest::newRow("no shift, admin-shop side") << QStringLiteral("shift shop") << QStringLiteral("Belum ada transaksi")
                                                   << FocusCashShift;
    }
    void refusals()
    {
        QFETCH(QString, fault);
        QFETCH(QString, text);
        QFETCH(QString, field);
        TestEnv env;
        core::DbContext db(env.dm());
        const Setup s = setUp(db);
        CashFormEntry e = entryFor(s, windowCashierTakings(), 580000);
        if (fault == QLatin1String("category"))
            e.category = 0;
        if (fault == QLatin1String("text"))
            e.keterangan = QStringLiteral("   ");
        if (fault == QLatin1String("amount"))
            e.jumlah = rp(0);
        if (fault == QLatin1String("account"))
            e.cashAccount = 0;
        if (fault == QLatin1String("role"))
            db.exec(QStringLiteral("UPDATE gl_setting_new SET KAS_HPP = NULL"));
        if (fault == QLatin1String("setting")) {
            e.context = menuCashierTakings();
            db.exec(QStringLiteral("UPDATE glsetting SET kas_uang_kasir = 0"));
        }
        if (fault == QLatin1String("taken"))
            QVERIFY(markProcessed(db, SourceList::Shifts, s.shift).ok());
        if (fault.startsWith(QLatin1String("shift")))
            e.shift = 0;
        if (fault == QLatin1String("shift shop"))
            e.context = menuCashierTakings();
        const QString before = marks(db, s);
        const qint64 number = counter(db);
        const CashFormSaved saved = saveCashForm(db, e, QStringLiteral("0"));
        QVERIFY(saved.save.refused());
        QCOMPARE(saved.save.message, text);
        QCOMPARE(saved.save.field, field);
        QCOMPARE(cashBook(db), QStringList());
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM jv")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COALESCE(saldo_gl, 0) FROM G9_saldokas WHERE id_gl = 2")).toInt(), 0);
        QCOMPARE(counter(db), number);
        QCOMPARE(marks(db, s), before);
    }

    // A purchase return picked and booked on the category named "Retur Beli" is processed,
    // whatever the mode; a category of another name marks nothing of it.
    void returnMarkedByCategoryName()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const Setup s = setUp(db);
        CashFormEntry e = entryFor(s, windowCashierCapital(), 1000);
        e.purchaseReturn = s.purchaseReturn;
        QVERIFY(saveCashForm(db, e, QStringLiteral("0")).save.ok());
        QCOMPARE(marks(db, s), QStringLiteral("00 0 0 0"));
        e.category = s.returnBeliByName;
        QVERIFY(saveCashForm(db, e, QStringLiteral("0")).save.ok());
        QCOMPARE(marks(db, s), QStringLiteral("00 1 0 0"));
    }

    // The lists show only what waits for the cash book; "do not show again" takes a row or
    // every row off without booking anything.
    void pendingListsAndMarks()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        const Setup s = setUp(db);
        // Settled otherwise, or paid nothing: never listed.
        db.exec(QStringLiteral("INSERT INTO G10_returnbeli (nota, totalreturn1, tindakan) VALUES ('RB-2', 5000, 0), ('RB-3', 5000, 1)"));
        db.exec(QStringLiteral("INSERT INTO G10_returnjual (nota, totaljual2, tindakan) VALUES ('RJ-2', 5000, 0), ('RJ-3', 5000, 2)"));
        db.exec(QStringLiteral("INSERT INTO G7_beli (nobeli, bayar) VALUES ('B-2', 0)"));
        db.exec(QStringLiteral("INSERT INTO G9_kas (modal, idoperator, posted_gl) VALUES (1, 1, 1)"));
        QCOMPARE(pendingPurchaseReturns(db).size(), 1);
        QCOMPARE(pendingSalesReturns(db).size(), 1);
        QCOMPARE(pendingCashPurchases(db).size(), 1);
        const QList<PendingShift> shifts = pendingShifts(db);
        QCOMPARE(shifts.size(), 1);
        QCOMPARE(shifts.first().kasir, QStringLiteral("Administrator"));
        QCOMPARE(shifts.first().uangDrawer, rp(580000));
        const CashFormPick pick = pickShift(db, shifts.first());
        QCOMPARE(pick.keterangan, QStringLiteral("Setoran Kasir,Administrator"));
        QCOMPARE(pick.category, s.takings);
        QCOMPARE(pick.memo, QStringLiteral("15/03/2024\nShif 1\nMulai 08:00:00\nSelesai 16:00:00"));

        QVERIFY(markProcessed(db, SourceList::Shifts, s.shift).ok());
        QCOMPARE(marks(db, s), QStringLiteral("11 0 0 0"));
        QVERIFY(pendingShifts(db).isEmpty());
        db.exec(QStringLiteral("INSERT INTO G7_beli (nobeli, bayar) VALUES ('B-3', 10)"));
        QCOMPARE(pendingCashPurchases(db).size(), 2);
        QVERIFY(markProcessed(db, SourceList::Purchases, 0).ok());
        QVERIFY(pendingCashPurchases(db).isEmpty());
        QCOMPARE(pendingPurchaseReturns(db).size(), 1);
        QCOMPARE(cashBook(db), QStringList());
    }

    // Two workstations take the one pending shift at the same moment: one books it, the other
    // is told it is taken, and the shift's money is in the cash book once.
    void depositTakenOnce_data() { BackendFixture::addBackendColumn(); }
    void depositTakenOnce()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        core::DbContext db(fixture->dm());
        const Setup s = setUp(db);
        const QList<workers::Result> results = workers::run(QStringLiteral("takeDeposit"), 2, fixture->env());
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(workers::describe(results)));
        QStringList outcomes = workers::allReports(results);
        outcomes.sort();
        QCOMPARE(outcomes, (QStringList{QStringLiteral("refused ") + QString(SourceTakenText).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                        QStringLiteral("saved")}));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_kaskeluar")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM G9_cashflow")).toInt(), 8);
        QCOMPARE(balanceRow(db, ledgerid::ShopCash)->saldo, rp(580000));
        QCOMPARE(marks(db, s), QStringLiteral("10 0 0 0"));
    }
};

WORKERS_TEST_MAIN(TestCashForm)
#include "tst_cashform.moc"
