// The journal menu's counts, its two settings, and the record journal windows it opens:
// listed, summed and saved offscreen; the admin cash entry with its running balance.

#include "tests/support/testenv.h"

#include "journals/core/journalmenu.h"
#include "journals/core/sourcejournal.h"
#include "journals/ui/frmjurnalsumber.h"
#include "journals/ui/frmmenujurnal.h"
#include "journals/ui/frmtambahmastersaldokas.h"
#include "app/registerall.h"

#include "schema/ledgerids.h"
#include "shell/core/rowwriter.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/windowopeners.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace journals;

namespace {

} // namespace

// Writes rows into a new TestEnv database, reads them back through journalMenuCounts or through
// the windows themselves, and compares captions, colours, totals and stored rows. Window classes
// are registered once before the first test, because a click in the menu opens its journal through
// the window openers. A modal window would block the test, so a runner set with
// openers::setModalRunner works the opened form and copies what it saw into a local struct. The
// environment has to exist before the windows that read from it.
class TestJournalMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerAllWindows(); }

    // Each case names one button, the table it counts and two rows for that table. Both rows are
    // inserted and a count of 1 is expected, so a case proves the condition that tells waiting
    // from done, not merely that something is counted.
    void counts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("waiting");   // a row that waits
        QTest::addColumn<QVariantMap>("done");      // a row that does not
        QTest::addColumn<QString>("caption");       // with one waiting row
        // This case and the next share G5_barang_rusak and differ in id_trans, 0 here and 1 there.
        // As the other buttons must stay at 0, mixing up the two values fails both cases.
        QTest::newRow("damaged") << "btnBarangRusak" << "G5_barang_rusak" << QVariantMap{{"id_trans", 0}, {"posted_gl", false}}
                                 << QVariantMap{{"id_trans", 0}, {"posted_gl", true}} << "Barang Rusak :: Ada 1 Jurnal";
        // The waiting row leaves posted_gl out, so a row that never had the flag set must count as
        // waiting too.
        QTest::newRow("replacement") << "btnGantiReturSupplier" << "G5_barang_rusak" << QVariantMap{{"id_trans", 1}}
                                     << QVariantMap{{"id_trans", 1}, {"posted_gl", true}}
                                     << "Barang Pengganti Retur Supplier :: Ada 1 Jurnal";
        QTest::newRow("stock count") << "btnStokFisik" << "G5_barang_opname" << QVariantMap{{"posted_gl", false}}
                                     << QVariantMap{{"posted_gl", true}} << "Penyesuaian Stok :: Ada 1 Jurnal";
        QTest::newRow("bonus") << "btnHadiahSupplier" << "G3_bonus_supplier" << QVariantMap{{"nilaibonus", 5}}
                               << QVariantMap{{"postedgl", true}} << "Barang Hadiah Supplier :: Ada 1 Jurnal";
        // An amount of 0 keeps a cash flow row out of the count. The next case uses the same table
        // but sets jurnal_hpp, and neither button may count the other's row.
        QTest::newRow("admin in") << "btnAdminKasMasuk" << "G9_cashflow" << QVariantMap{{"maskul", "Masuk"}, {"jumlah_rp", 10}}
                                  << QVariantMap{{"maskul", "Masuk"}, {"jumlah_rp", 0}} << "Admin Toko-Kas Masuk :: Ada 1 Jurnal";
        QTest::newRow("cost") << "btnHPP" << "G9_cashflow" << QVariantMap{{"jumlah_rp", 10}, {"jurnal_hpp", true}}
                              << QVariantMap{{"jumlah_rp", 0}, {"jurnal_hpp", true}}
                              << "Harga Pokok Penjualan :: Ada 1 Jurnal";
        // The doubled ampersand is Qt's escape for a literal one in a button caption; a single one
        // would mark a shortcut key.
        QTest::newRow("credit purchases") << "btnPembelianKredit" << "G7_beli" << QVariantMap{{"idsupplier", 1}, {"nobeli", "A"}}
                                          << QVariantMap{{"idsupplier", 1}, {"nobeli", "B"}, {"posted_admin_kredit", true}}
                                          << "Pembelian Kredit && Konsinyasi :: Ada 1 Jurnal";
        // The two rows differ only in the supplier: 1 is the one counts() inserts, 99 has no
        // supplier row, and a return without its supplier is not counted.
        QTest::newRow("purchase return refund") << "btnUangReturBeli" << "G10_returnbeli" << QVariantMap{{"tindakan", 2}, {"idsupplier", 1}}
                                                << QVariantMap{{"tindakan", 2}, {"idsupplier", 99}}
                                                << "Uang Retur Pembelian :: Ada 1 Jurnal";
        // This caption ends in "1 Record" instead of "Ada 1 Jurnal", which is why the data holds
        // whole captions and not just a prefix. With tindakan 0 the row must stay out of the
        // refund count above, which takes tindakan 2.
        QTest::newRow("payable offset") << "btnPembayaranHutang" << "G10_returnbeli" << QVariantMap{{"tindakan", 0}, {"idsupplier", 1}}
                                        << QVariantMap{{"tindakan", 0}, {"idsupplier", 1}, {"adminproses", true}}
                                        << "Pembayaran Hutang Supplier:: Potong Saldo :: 1 Record";
    }
    void counts()
    {
        QFETCH(QString, button);
        QFETCH(QString, table);
        QFETCH(QVariantMap, waiting);
        QFETCH(QVariantMap, done);
        QFETCH(QString, caption);
        TestEnv env;
        core::DbContext db(env.dm());
        // The supplier goes in ahead of the rows, because several of them refer to idsupplier 1
        // and are counted only if that supplier is there.
        db.transaction([&] {
            RowWriter(db, QStringLiteral("G3_supplier")).set("nama", QStringLiteral("Pemasok")).insert();
            for (const QVariantMap &row : {waiting, done}) {
                RowWriter w(db, table);
                for (auto it = row.begin(); it != row.end(); ++it) {
                    // Booleans and integers are bound with their own type so that the flags and
                    // numbers compare as such in the database. Whatever else the map holds is
                    // written as text, so a case with another type, such as a 64-bit integer,
                    // needs its own branch here.
                    if (it.value().typeId() == QMetaType::Bool)
                        w.set(it.key(), it.value().toBool());
                    else if (it.value().typeId() == QMetaType::Int)
                        w.set(it.key(), it.value().toInt());
                    else
                        w.set(it.key(), it.value().toString());
                }
                w.insert();
            }
        });
        for (const MenuCount &c : journalMenuCounts(db)) {
            if (c.button == button) {
                QCOMPARE(c.count, 1);
                QCOMPARE(c.caption, caption);
            } else {
                // The rest of the menu must stay at zero, which catches a row that is counted
                // under two buttons.
                QCOMPARE(c.count, 0);
            }
        }
    }

    void menuShowsCountsAndSettings()
    {
        TestEnv env;
        core::DbContext db(env.dm());
        RowWriter(db, QStringLiteral("G5_barang_rusak")).set("id_trans", 0).set("nilai_beli", Money::fromRupiah(100)).insert();
        TfrmMenuJurnal w;
        // Mode 2 shows the stock group and disables btnKasMasukAdmin; mode 1, tried at the end on
        // the same window, does the reverse.
        w.setMenuMode(2);
        w.show();
        QPushButton *rusak = w.button(QStringLiteral("btnBarangRusak"));
        QCOMPARE(rusak->text(), QStringLiteral("Barang Rusak :: Ada 1 Jurnal"));
        QCOMPARE(rusak->palette().color(QPalette::ButtonText), QColor(Qt::red));
        // Nothing waits for this button, so it has the quiet colour instead of red.
        QCOMPARE(w.button(QStringLiteral("btnStokFisik"))->palette().color(QPalette::ButtonText), QColor(0x80, 0x80, 0xFF));
        QVERIFY(w.button(QStringLiteral("btnJurnalUmum"))->isEnabled());
        QVERIFY(!w.button(QStringLiteral("btnKasMasukAdmin"))->isEnabled());
        QCOMPARE(w.button(QStringLiteral("btnModalKasir"))->text(), QStringLiteral("Pemberian Modal Admin Toko"));

        // The damaged goods button opens its journal; saving it and refreshing lowers the count.
        struct Seen {
            // The starting values differ from the expected ones, so if the runner never meets the
            // journal form the comparisons below fail instead of passing on defaults.
            SourceKind kind = SourceKind::PurchaseReturn;
            int rows = 0;
            Money total;
            bool readOnly = false;
            QString words, keterangan;
            bool saveEnabledAfter = true;
        } seen;
        // Stands in for the blocking modal loop: it gets the window the click opened, and its
        // return value is the window's result. It captures seen by reference, so it may not stay
        // installed after this test.
        openers::setModalRunner([&](QWidget *window) {
            auto *form = qobject_cast<TfrmJurnalSumber *>(window);
            if (!form)
                return 0;
            form->show();
            seen.kind = form->kind();
            // Listing comes first because it fills the grid and the total; the values are then
            // read before the save button is clicked.
            QTest::mouseClick(form->btnList, Qt::LeftButton);
            seen.rows = form->grdData->rowCount();
            seen.total = form->edtDebet->value();
            seen.readOnly = form->edtDebet->isReadOnly();
            seen.words = form->mmoDisplay->toPlainText();
            seen.keterangan = form->edtKeterangan->text();
            QTest::mouseClick(form->dxButton1, Qt::LeftButton);
            seen.saveEnabledAfter = form->dxButton1->isEnabled();
            return 1;
        });
        QTest::mouseClick(rusak, Qt::LeftButton);
        // An empty runner removes the lambda before the local struct it refers to goes out of
        // scope.
        openers::setModalRunner({});
        QCOMPARE(seen.kind, SourceKind::Damaged);
        QCOMPARE(seen.rows, 1);
        QCOMPARE(seen.total, Money::fromRupiah(100));
        QVERIFY(seen.readOnly);
        QCOMPARE(seen.words, QStringLiteral("Seratus Rupiah"));
        QCOMPARE(seen.keterangan, QStringLiteral("Barang Rusak"));
        QVERIFY(!seen.saveEnabledAfter);
        // The menu recounts by itself once the modal window has closed; no refresh is called here.
        QCOMPARE(rusak->text(), QStringLiteral("Barang Rusak :: Ada 0 Jurnal"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM jv WHERE transtype = 'Umum'")).toInt(), 1);

        w.setMenuMode(1);
        QVERIFY(w.grpPersediaan->isHidden());
        QVERIFY(w.button(QStringLiteral("btnKasMasukAdmin"))->isEnabled());
        QCOMPARE(w.grpKasMasuk->title(), QStringLiteral("Kas Masuk"));
        QVERIFY(!w.PageControl1->isTabVisible(1));
    }

    void adminCashEntryMovesBalance_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("saldo");
        // Both cases start from a balance of 120000: 120000 + 50000 = 170000 coming in, and 120000
        // - 30000 = 90000 going out.
        QTest::newRow("in") << "Masuk" << qint64(50000) << qint64(170000);
        QTest::newRow("out") << "Keluar" << qint64(30000) << qint64(90000);
    }
    void adminCashEntryMovesBalance()
    {
        QFETCH(QString, direction);
        QFETCH(qint64, amount);
        QFETCH(qint64, saldo);
        TestEnv env;
        core::DbContext db(env.dm());
        // An UPDATE is enough only because the balance row of the shop cash account is already
        // there. The figures agree with each other: 200000 in less 80000 out is 120000.
        db.exec(QStringLiteral("UPDATE G9_saldokas SET masuk = 200000, keluar = 80000, saldo = 120000 WHERE id_gl = ?"),
                {ledgerid::ShopCash});
        // The same number goes into the category's tipeakun2 and into setTipePos, so the category
        // made here matches the type the window is asked for.
        const int type = direction == QLatin1String("Masuk") ? 4 : 5;
        const qint64 category = RowWriter(db, QStringLiteral("G9_perkiraan"))
                                    .set("kode", QStringLiteral("X"))
                                    .set("nama", QStringLiteral("Pos X"))
                                    .set("tipe", direction)
                                    .set("tipeakun", QStringLiteral("Biaya"))
                                    .set("tipeakun2", type)
                                    .insert();
        TfrmTambahMasterSaldoKas w;
        w.Mode = QStringLiteral("Tambah");
        w.setDirection(direction);
        w.setTipePos(type);
        w.show();
        // findData returns -1 for an id the list does not offer, which would leave the box without
        // a selection.
        w.dblkcbbPos->setCurrentIndex(w.dblkcbbPos->findData(category));
        w.dblkcbb2->setCurrentIndex(w.dblkcbb2->findData(ledgerid::ShopCash));
        // The zero amount is refused first, and the same window must then still accept a real one.
        w.edtJumlah->setValue(Money());
        w.edtKeterangan->setText(QStringLiteral("Isi"));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Belum ada transaksi"));
        w.edtJumlah->setValue(Money::fromRupiah(amount));
        QTest::mouseClick(w.btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.shown.last().text, QStringLiteral("Data berhasil di simpan"));
        QVERIFY(!w.btnSimpan->isEnabled());
        QSqlQuery q = db.exec(QStringLiteral("SELECT awal, saldo, gl FROM G9_kaskeluar"));
        QVERIFY(q.next());
        // awal keeps the balance from before the entry and saldo the one after it.
        QCOMPARE(Money::fromVariant(q.value(0)), Money::fromRupiah(120000));
        QCOMPARE(Money::fromVariant(q.value(1)), Money::fromRupiah(saldo));
        QCOMPARE(q.value(2).toLongLong(), category);
        QCOMPARE(w.edtSaldo->value(), Money::fromRupiah(saldo));
    }
};

QTEST_MAIN(TestJournalMenu)
#include "tst_journalmenu.moc"
