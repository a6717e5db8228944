// The cashier window as a sales return and as a branch transfer: what each shows and hides,
// the return's follow-up action through to the stored return record, the transfer's own
// stores in the party box, the Hijri caption and week number, the keys a return does not
// offer, the print commands, and the registry names that open the two kinds.

#include "tests/pos/kasirwindow.h"

#include "pos/core/receipt.h"
#include "pos/core/returnsave.h"
#include "pos/core/storedsales.h"
#include "pos/ui/registerpos.h"
#include "shell/core/saletexts.h"
#include "shell/core/textprint.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/windowopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

Q_DECLARE_METATYPE(SalesKind)

using kasir::Column;
using posfixtures::rp;

namespace {

const QString SavedText = QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya");

// The window of one kind over the test items, with the shop's two own stores and stock.
struct KindTill : DocumentWindowDriver<TfrmJual2> {
    explicit KindTill(SalesKind kind)
    {
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("Style"), QStringLiteral("3"));
        // The workstation's receipt printer is chosen: the slips print as each kind starts.
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("xl"), QStringLiteral("0"));
        items = posfixtures::addItems();
        TDMInventory &dm = env.dm();
        dm.exec(QStringLiteral("INSERT INTO G1_mytoko (idpembeli, kode, nama) VALUES (1, 'C1', 'CABANG SATU')"));
        dm.exec(QStringLiteral("INSERT INTO G1_mytoko (idpembeli, kode, nama) VALUES (2, 'C2', 'CABANG DUA')"));
        dm.exec(QStringLiteral("INSERT INTO G2_salesman (idsalesman, kode, nama) VALUES (5, 'S5', 'BUDI')"));
        dm.exec(QStringLiteral("UPDATE G1_X SET lansungpostingjual = ?"), {true});
        dm.exec(QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, kemasan_qty_total, totaljual, "
                               "totalreturjual) SELECT g.idgudang, b.idbarang, 100, 100, 0, 0 FROM G5_barang b, G6_gudang g"));
        window = std::make_unique<TfrmJual2>(nullptr, kind);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    template<class T>
    T *child(const char *name) { return window->findChild<T *>(QLatin1String(name)); }
    bool shown(const char *name)
    {
        auto *widget = child<QWidget>(name);
        return widget && widget->isVisibleTo(window.get());
    }
    QString number() { return w().edtNoFaktur->text(); }

    posfixtures::Items items;
};

QVariant value(const QString &sql, const QVariantList &params = {}) { return fixtures::value(sql, params); }
int count(const QString &sql, const QVariantList &params = {}) { return fixtures::count(sql, params); }

} // namespace

class TestFrmJual2Kinds : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { openers::setModalRunner({}); }

    // What each kind shows and hides.
    void layout_data()
    {
        QTest::addColumn<SalesKind>("kind");
        QTest::addColumn<QString>("captionStart");
        QTest::addColumn<bool>("printTicked");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("return") << SalesKind::Return << "KASIR :: Selasa 05/03/2024 :: " << false
                                << QStringList{"rg5", "btn5", "btnPrintUlangNota", "btnRefreshPrintNota", "edtTotal", "chkCetak"}
                                << QStringList{"edtBayar", "edtKembalian", "edtGrandTotal", "EdtDisctRp", "Button1", "Button2",
                                               "lblalatbayar", "edtsos"};
        QTest::newRow("transfer") << SalesKind::Transfer << "KASIR MUTASI ANTAR CABANG :: Selasa 05/03/2024 :: " << true
                                  << QStringList{"btnPrintUlangNota", "btnRefreshPrintNota", "edtBayar", "edtGrandTotal"}
                                  << QStringList{"Button1", "Button2", "btn5", "chk1", "rg5"};
    }
    void layout()
    {
        QFETCH(SalesKind, kind);
        QFETCH(QString, captionStart);
        QFETCH(bool, printTicked);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, hidden);
        KindTill t(kind);
        QVERIFY2(t.w().windowTitle().startsWith(captionStart), qPrintable(t.w().windowTitle()));
        QVERIFY(t.w().windowTitle().endsWith(QStringLiteral("  Hijriah")));
        QCOMPARE(t.w().chkCetak->isChecked(), printTicked);
        for (const QString &name : visible)
            QVERIFY2(t.shown(qPrintable(name)), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(!t.shown(qPrintable(name)), qPrintable(name));
    }

    // The return's follow-up action goes into the stored return record and stays chosen for
    // the next return.
    void returnWithRefund()
    {
        KindTill t(SalesKind::Return);
        auto *group = t.child<QGroupBox>("rg5");
        QVERIFY(group);
        QCOMPARE(group->title(), QStringLiteral("Tindakan Selanjutnya"));
        const QList<QRadioButton *> actions = group->findChildren<QRadioButton *>();
        QCOMPARE(actions.size(), 3);
        QVERIFY(actions.at(0)->isChecked());
        QCOMPARE(t.w().btn5->text(), QStringLiteral("Barang Dengan No Seri"));
        t.type(0, Column::KdBarang, QStringLiteral("2*BRG002"));
        QCOMPARE(t.w().edtTotal->value(), rp(16000));
        const QString number = t.number();
        QTest::mouseClick(actions.at(1), Qt::LeftButton);
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);

        QCOMPARE(t.env.messages.texts(), QStringList{SavedText});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_retur WHERE nojual = ?"), {number}), 1);
        QCOMPARE(value(QStringLiteral("SELECT tindakan FROM G10_returnjual WHERE nota = ?"), {number}).toInt(), 1);
        QCOMPARE(value(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = 2 AND idbarang = ?"),
                       {t.items.sampo})
                     .toDouble(),
                 102.0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 0);
        // A new return under the next number, the action kept.
        QVERIFY(t.number() != number);
        QCOMPARE(t.w().edtTotal->value(), Money());
        QVERIFY(actions.at(1)->isChecked());
    }

    // The sale the goods came from, named by its receipt number: the return record names it,
    // and the sale stays as it was sold. A number of no sale is refused, nothing stored.
    void returnNamesTheSale()
    {
        KindTill t(SalesKind::Return);
        TDMInventory &dm = t.env.dm();
        dm.exec(QStringLiteral("INSERT INTO G8_jual_1 (nojual, tgljual, jam, idpembeli, idgudang, jenisjual, totaljual2, "
                               "posted) VALUES ('7000001.24', '2024-03-04', '10:00:00', 1, 2, 'Tunai', 16000, 1)"));
        const qint64 sale = value(QStringLiteral("SELECT idpenjualan FROM G8_jual_1")).toLongLong();
        auto *named = t.child<TSadrimoEdit>("edtNotaJual");
        QVERIFY(named && t.shown("edtNotaJual"));
        auto *refund = t.child<QGroupBox>("rg5")->findChildren<QRadioButton *>().at(1);
        QTest::mouseClick(refund, Qt::LeftButton);
        t.type(0, Column::KdBarang, QStringLiteral("2*BRG002"));
        QTest::keyClicks(named, QStringLiteral("7000009.24"));
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts().last(), returnsave::unknownSaleText(QStringLiteral("7000009.24")));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_retur")), 0);

        named->setText(QStringLiteral("7000001.24"));
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts().last(), SavedText);
        QCOMPARE(value(QStringLiteral("SELECT idpenjualan FROM G10_returnjual")).toLongLong(), sale);
        QVERIFY(named->text().isEmpty());
        QVERIFY(storedsales::returned(dm, sale));
    }

    // F3 and F8 take a sale's payment and held orders: a return offers neither.
    void returnOffersNoPaymentKeys()
    {
        KindTill t(SalesKind::Return);
        int opened = 0;
        openers::setModalRunner([&opened](QWidget *) {
            ++opened;
            return 0;
        });
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.key(Qt::Key_F3);
        t.key(Qt::Key_F8);
        QCOMPARE(opened, 0);
        QVERIFY(t.env.messages.shown.isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_retur")), 0);
    }

    // The customer label names the party, not the code and name the party box lists.
    void partyLabelShowsTheName_data()
    {
        QTest::addColumn<SalesKind>("kind");
        QTest::addColumn<int>("choice");   // -1: the party the window starts with
        QTest::addColumn<QString>("name");
        QTest::newRow("return, walk-in customer") << SalesKind::Return << -1 << QStringLiteral("PELANGGAN UMUM");
        QTest::newRow("transfer, store chosen") << SalesKind::Transfer << 0 << QStringLiteral("CABANG DUA");
    }
    void partyLabelShowsTheName()
    {
        QFETCH(SalesKind, kind);
        QFETCH(int, choice);
        QFETCH(QString, name);
        KindTill t(kind);
        if (choice >= 0) {
            t.w().dblkcbbPelanggan->setCurrentIndex(choice);
            Q_EMIT t.w().dblkcbbPelanggan->activated(choice);
        }
        const QString label = t.w().lbl20->text();
        QVERIFY2(label.contains(QLatin1Char('(') + name + QStringLiteral(") ")), qPrintable(label));
        QVERIFY2(!label.contains(QLatin1Char(';')), qPrintable(label));
    }

    // The transfer's party box lists the shop's own stores, never customers; the save stores
    // a transfer to the store chosen.
    void transferToOwnStore()
    {
        KindTill t(SalesKind::Transfer);
        QComboBox *box = t.w().dblkcbbPelanggan;
        QStringList names;
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        QCOMPARE(names, (QStringList{QStringLiteral("C2;CABANG DUA"), QStringLiteral("C1;CABANG SATU")}));
        box->setCurrentIndex(0);
        Q_EMIT box->activated(0);
        QCOMPARE(t.w().document().header().idpembeli, 2);
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.w().edtBayar->setValue(rp(5000));
        const QString number = t.number();
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts(), QStringList{SavedText});
        QCOMPARE(value(QStringLiteral("SELECT idpembeli FROM G8_jual_m WHERE nojual = ?"), {number}).toInt(), 2);
        QCOMPARE(Money::fromVariant(value(QStringLiteral("SELECT total_belanja_tunai FROM G1_mytoko WHERE idpembeli = 2"))),
                 rp(5000));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1")), 0);
        // The stores' last transfers, as the customer label tells a customer's last purchase.
        QCOMPARE(t.w().lbl28->text(), QStringLiteral("Belum Pernah Mutasi"));
        box->setCurrentIndex(0);
        Q_EMIT box->activated(0);
        QCOMPARE(t.w().lbl28->text(), QStringLiteral("Terakhir Mutasi Hari ini"));
    }

    // The salesman chosen at the till is stored with the document and printed on its slip.
    void salesmanStoredAndPrinted_data()
    {
        QTest::addColumn<SalesKind>("kind");
        QTest::addColumn<QString>("headers");
        QTest::newRow("sale") << SalesKind::Sale << "G8_jual_1";
        QTest::newRow("return") << SalesKind::Return << "G8_jual_retur";
        QTest::newRow("transfer") << SalesKind::Transfer << "G8_jual_m";
    }
    void salesmanStoredAndPrinted()
    {
        QFETCH(SalesKind, kind);
        QFETCH(QString, headers);
        KindTill t(kind);
        t.w().chkCetak->setChecked(false);
        QComboBox *salesman = t.w().dblkcbbSalesman;
        salesman->setCurrentIndex(salesman->findData(5));
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.w().edtBayar->setValue(rp(5000));
        const QString number = t.number();
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts(), QStringList{SavedText});
        QCOMPARE(value(QStringLiteral("SELECT idsalesman FROM %1 WHERE nojual = ?").arg(headers), {number}).toInt(), 5);
        const std::optional<receipt::Data> slip = receipt::load(t.env.dm(), number, {}, kind);
        QVERIFY(slip);
        QVERIFY(receipt::buildText(*slip, 0, {}).contains("Sales =    BUDI"));
        // The next document starts without a salesman.
        QCOMPARE(t.w().document().header().idsalesman, 0);
    }

    // Neither the return nor the transfer keeps voided records: cancelling, closing and
    // deleting a line store nothing and use up no number. Deleting a line asks first.
    void abandonedRecordsNothing_data()
    {
        QTest::addColumn<SalesKind>("kind");
        QTest::newRow("return") << SalesKind::Return;
        QTest::newRow("transfer") << SalesKind::Transfer;
    }
    void abandonedRecordsNothing()
    {
        QFETCH(SalesKind, kind);
        KindTill t(kind);
        const int counter = value(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt();
        const QString number = t.number();
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.type(1, Column::KdBarang, QStringLiteral("BRG002"));
        t.grid()->setFocus();
        t.grid()->goTo(1, Column::KdBarang);
        t.env.messages.answer(1);
        t.key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(t.env.messages.texts(), QStringList{QStringLiteral("Yakin Ingin Menghapus Data")});
        QCOMPARE(t.w().document().basket().filledLineCount(), 2);
        t.env.messages.clear();
        t.env.messages.answer(0);
        t.key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(t.env.messages.texts(), QStringList{QStringLiteral("Yakin Ingin Menghapus Data")});
        QCOMPARE(t.w().document().basket().filledLineCount(), 1);

        t.env.messages.clear();
        QTest::mouseClick(t.w().btnBatal, Qt::LeftButton);
        QVERIFY(t.env.messages.shown.isEmpty());
        QCOMPARE(t.w().document().basket().filledLineCount(), 0);
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.env.messages.answer(0);
        t.w().close();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_b")), 0);
        QCOMPARE(value(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt(), counter);
        QCOMPARE(t.number(), number);
    }

    // The transfer's own basket handlers: the grid menu's delete takes a filled line at once
    // (no question, no voided record), F8 offers no held orders, and entering the paid field
    // shows the grand total on the big display, not the amount rounded up to a hundred.
    void transferBasket()
    {
        KindTill t(SalesKind::Transfer);
        fixtures::addItem(QStringLiteral("BRG099"), QStringLiteral("Susu Kaleng"), {{12350, 10}});
        t.type(0, Column::KdBarang, QStringLiteral("BRG099"));
        t.type(1, Column::KdBarang, QStringLiteral("BRG001"));
        t.grid()->setFocus();
        t.grid()->goTo(1, Column::KdBarang);
        t.w().HapusItemPenjualan1->trigger();
        QVERIFY(t.env.messages.shown.isEmpty());
        QCOMPARE(t.w().document().basket().filledLineCount(), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_b")), 0);

        t.key(Qt::Key_F8);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(t.w().document().basket().filledLineCount(), 1);

        QCOMPARE(t.w().document().amounts().values().amountDue, rp(12400));
        t.key(Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(t.focusName(), QStringLiteral("edtBayar"));
        QCOMPARE(t.w().lblDisplay->text(), saletexts::currency(rp(12350)));
    }

    // The caption's Hijri date and the week number follow the document date.
    void dateCaption_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("week");
        QTest::newRow("first of Ramadhan 1445") << QDate(2024, 3, 11)
                                                << "KASIR :: Senin 11/03/2024 :: 01 Ramadhan 1445  Hijriah" << "minggu ke 11";
        QTest::newRow("Wednesday 1 January") << QDate(2025, 1, 1) << "" << "minggu ke 1";
        QTest::newRow("Sunday after it") << QDate(2025, 1, 5) << "" << "minggu ke 1";
        QTest::newRow("Monday 6 January") << QDate(2025, 1, 6) << "" << "minggu ke 2";
    }
    void dateCaption()
    {
        QFETCH(QDate, date);
        QFETCH(QString, caption);
        QFETCH(QString, week);
        KindTill t(SalesKind::Return);
        t.w().dtpTanggal->setDate(date);
        if (!caption.isEmpty())
            QCOMPARE(t.w().windowTitle(), caption);
        QCOMPARE(t.w().lbl24->text(), week);
    }

    // "PRINT ULANG NOTA" prints the document last stored here: a return at once, a transfer
    // after its question; "REFRESH PRINT NOTA" removes the print files.
    void printCommands_data()
    {
        QTest::addColumn<SalesKind>("kind");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("jobs");
        QTest::newRow("return") << SalesKind::Return << -2 << 1;
        QTest::newRow("transfer, yes") << SalesKind::Transfer << 0 << 1;
        QTest::newRow("transfer, no") << SalesKind::Transfer << 1 << 0;
    }
    void printCommands()
    {
        QFETCH(SalesKind, kind);
        QFETCH(int, answer);
        QFETCH(int, jobs);
        KindTill t(kind);
        t.w().chkCetak->setChecked(false);
        t.type(0, Column::KdBarang, QStringLiteral("BRG001"));
        t.w().edtBayar->setValue(rp(5000));
        QTest::mouseClick(t.w().btnSimpan, Qt::LeftButton);
        QCOMPARE(t.env.printer.jobs.size(), 0);
        t.env.messages.clear();
        t.w().chkCetak->setChecked(true);
        if (answer >= 0)
            t.env.messages.answer(answer);
        QTest::mouseClick(t.w().btnPrintUlangNota, Qt::LeftButton);
        QCOMPARE(t.env.messages.shown.size(), answer >= 0 ? 1 : 0);
        if (answer >= 0)
            QCOMPARE(t.env.messages.shown.first().text, QStringLiteral("Yakin Ingin Print Ulang"));
        QCOMPARE(t.env.printer.jobs.size(), jobs);
        if (jobs)
            QVERIFY(t.env.printer.jobs.at(0).bytes().contains("PEMBAYARAN UANG"));

        QVERIFY(QFile::exists(PrintFilePath()) == bool(jobs));
        t.env.messages.clear();
        QTest::mouseClick(t.w().btnRefreshPrintNota, Qt::LeftButton);
        QCOMPARE(t.env.messages.texts(), QStringList{QStringLiteral("Berhasil Dihapus")});
        QVERIFY(!QFile::exists(PrintFilePath()));
        QVERIFY(!QFile::exists(QDir(PrintFolder()).filePath(QStringLiteral("print.bat"))));
    }

    // The serial-unit return's window belongs to purchasing: until it is registered the
    // button stays disabled.
    void serialReturnWaitsForItsWindow()
    {
        KindTill t(SalesKind::Return);
        QCOMPARE(t.w().btn5->isEnabled(), windows::isRegistered(QStringLiteral("TfrmTambahMasterBarangRET")));
    }

    // The names the menu and the transfer list open are the one window with its kind.
    void registeredNames_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<SalesKind>("kind");
        QTest::newRow("sale") << "TfrmJual2" << SalesKind::Sale;
        QTest::newRow("return") << "TfrmJual2_retur" << SalesKind::Return;
        QTest::newRow("transfer") << "TfrmJual2_mutasi" << SalesKind::Transfer;
    }
    void registeredNames()
    {
        QFETCH(QString, className);
        QFETCH(SalesKind, kind);
        TestEnv env;
        registerPosWindows();
        std::unique_ptr<QWidget> w(windows::create(className));
        auto *till = qobject_cast<TfrmJual2 *>(w.get());
        QVERIFY(till);
        QCOMPARE(till->document().kind().kind, kind);
    }
};

QTEST_MAIN(TestFrmJual2Kinds)
#include "tst_frmjual2_kinds.moc"
