// A new shop's first day on the database the program makes for it, walked through the
// program's own windows from its main window, on both backends: the administrator makes a
// cashier, a supplier, two items and a customer, buys the goods in cash, sells at the till,
// counts the drawer and closes the shift; the cashier does the same; the administrator
// deposits both shifts, pays the purchase from the cash book, writes the admin cash-book and
// cost-of-goods journals, lists and posts them, and prints the month's trial balance. The
// books then show the day as it happened: every journal's header equals its lines, the cash
// book's balance runs row by row, and cash, stock, sales and cost of goods each carry what
// was bought and what was sold.

#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"

#include "app/registerall.h"
#include "cashier/ui/frmuang.h"
#include "journals/ui/frmjurnalsumber.h"
#include "journals/ui/frmtambahmasterkas2022.h"
#include "ledger/core/ledgerreports.h"
#include "ledger/ui/fexcelkedbgridgl.h"
#include "ledger/ui/frmdaftarjv2.h"
#include "ledger/ui/frmjvspost.h"
#include "masters/ui/frmmasterbarang.h"
#include "masters/ui/frmmasterpelanggan.h"
#include "masters/ui/frmmastersupplier.h"
#include "masters/ui/frmtambahmasterbarang3.h"
#include "masters/ui/frmtambahmasterparty.h"
#include "pos/core/basketline.h"
#include "pos/ui/frmjual2.h"
#include "purchasing/core/purchasebasket.h"
#include "purchasing/ui/frmbeli1.h"
#include "reports/ui/frmprintledger.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmoperator.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/frmsecurity.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace {

Money rp(qint64 rupiah) { return Money::fromRupiah(rupiah); }

// Plays the windows the program shows modally: each class has its part, set before the
// action that opens it; a window without one is refused and noted.
class Modals {
public:
    using Play = std::function<void(QWidget *)>;
    Modals()
    {
        openers::setModalRunner([this](QWidget *w) { return run(w); });
    }
    ~Modals() { openers::setModalRunner({}); }
    Modals(const Modals &) = delete;
    Modals &operator=(const Modals &) = delete;

    void on(const char *className, Play play) { m_plays.insert(QString::fromLatin1(className), std::move(play)); }
    QStringList unplayed;

private:
    int run(QWidget *w)
    {
        const QString name = QString::fromLatin1(w->metaObject()->className());
        const Play play = m_plays.value(name);
        if (!play) {
            unplayed << name;
            return QDialog::Rejected;
        }
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("%s not active", qPrintable(name));
        play(w);
        auto *dialog = qobject_cast<QDialog *>(w);
        const int result = dialog ? dialog->result() : 0;
        w->hide();
        return result;
    }
    QHash<QString, Play> m_plays;
};

template <typename T>
T *child(QWidget *w, const QString &name)
{
    auto *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no %s in %s", qPrintable(name), w->metaObject()->className());
    return c;
}

void click(QWidget *w, const QString &button) { QTest::mouseClick(child<QAbstractButton>(w, button), Qt::LeftButton); }

void choose(QComboBox *box, const QString &text)
{
    const int at = box->findText(text);
    if (at < 0)
        qFatal("no %s in %s", qPrintable(text), qPrintable(box->objectName()));
    box->setCurrentIndex(at);
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A cell of a document window's grid typed as a user does: its editor opened, the text typed
// over what it held, Enter.
void typeCell(TransactionDocumentWindow &w, int row, int column, const QString &text)
{
    w.grid()->setFocus();
    w.grid()->goTo(row, column, true);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, "no cell editor");
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
}

void enterKey()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
}

// Logs in through the login dialog as a user types.
void logIn(TfrmInventory &main, Modals &modals, const QString &user, const QString &password, bool cashier)
{
    modals.on("TfrmLogin", [&](QWidget *w) {
        QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("edtNama")), user);
        QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("edtPwd")), password);
        click(w, QStringLiteral("btnLogin"));
    });
    if (cashier)
        main.mniL1Click();
    else
        main.Login2Click();
    QCOMPARE(main.session().userName, user.toUpper());
}

// A list of the main window's Master menu, opened from it.
template <typename List>
List *openList(TfrmInventory &main, const QString &item)
{
    main.runMenuItem(item);
    auto *list = main.findChild<List *>();
    if (!list)
        qFatal("%s not opened", qPrintable(item));
    return list;
}

// A supplier or a customer added from its list of the Master menu.
template <typename List>
void addParty(TfrmInventory &main, Modals &modals, const char *dialogClass, const QString &item, const QString &kode,
              const QString &nama)
{
    modals.on(dialogClass, [=](QWidget *w) {
        auto *d = qobject_cast<TfrmTambahMasterParty *>(w);
        d->box(QStringLiteral("edtKode"))->setText(kode);
        d->box(QStringLiteral("edtNama"))->setText(nama);
        click(d, QStringLiteral("btnSimpan"));
        d->reject();
    });
    openList<List>(main, item)->Tambah->trigger();
}

// One sale at the till: the lines typed, the cash paid, saved; then the cashier's own shift
// report, with the cash counted in the drawer, saved.
void sellAndCloseTheShift(TestEnv &env, TfrmInventory &main, Modals &modals, const QStringList &lines, const Money &total,
                          const Money &counted)
{
    modals.on("TfrmUang", [&](QWidget *w) {
        auto *report = qobject_cast<TfrmUang *>(w);
        click(report, QStringLiteral("btn16"));
        QCOMPARE(report->edtTotal->value(), total);
        report->edtDrawer->setValue(counted);
        QCOMPARE(report->edtSelisih->value(), counted - total);
        env.messages.clear();
        click(report, QStringLiteral("btnSimpan"));
        QCOMPARE(env.messages.texts().value(0), QStringLiteral("Data berhasil disimpan di (Server Lokal)"));
    });
    modals.on("TfrmJual2", [&](QWidget *w) {
        auto *till = qobject_cast<TfrmJual2 *>(w);
        for (int i = 0; i < lines.size(); ++i)
            typeCell(*till, i, basket::KdBarang, lines.at(i));
        QCOMPARE(till->edtTotal->value(), total);
        till->edtBayar->setValue(total);
        env.messages.clear();
        QTest::mouseClick(till->btnSimpan, Qt::LeftButton);
        QCOMPARE(env.messages.texts(),
                 QStringList{QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya")});
        QTest::mouseClick(till->btn5, Qt::LeftButton);
    });
    main.runMenuItem(QStringLiteral("Penjualan"));
}

// A shift's or a purchase's money booked into the shop's cash from a list of the cash form:
// the row picked by a double click, the cash account chosen, saved.
void bookFromList(TestEnv &env, TfrmTambahMasterKas2022 &form, const QString &grid, const QString &category)
{
    auto *list = child<QTableWidget>(&form, grid);
    QVERIFY(list->rowCount() > 0);
    list->setCurrentCell(0, 0);
    Q_EMIT list->cellDoubleClicked(0, 0);
    QCOMPARE(form.dblkcbbPos->currentText(), category);
    choose(form.dblkcbbAkun, QStringLiteral("Kas Toko"));
    env.messages.clear();
    QTest::mouseClick(form.btnSimpan, Qt::LeftButton);
    QCOMPARE(env.messages.texts(), QStringList{QStringLiteral("Data berhasil di simpan")});
    // Ready for the next one.
    QTest::mouseClick(form.btnBatal, Qt::LeftButton);
}

} // namespace

class TestFirstDay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerAllWindows(); }

    void firstDay_data() { BackendFixture::addBackendColumn(); }
    void firstDay()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        std::unique_ptr<TestEnv> session = BackendFixture::session(mariadb);
        TestEnv &env = *session;
        TDMInventory &dm = env.dm();
        const QDate day = env.clock.today();
        env.clock.set(QDateTime(day, QTime(7, 30)));
        Modals modals;
        TfrmInventory main;
        main.show();
        logIn(main, modals, QStringLiteral("admin"), TestEnv::adminPassword(), false);

        // A cashier of the shop, who may sell.
        modals.on("TfrmSecurity", [](QWidget *w) {
            auto *d = qobject_cast<TfrmSecurity *>(w);
            d->edtNama->setText(QStringLiteral("Siti Aminah"));
            QTest::keyClicks(d->edtUsername, QStringLiteral("siti"));
            d->edtPassword->setText(QStringLiteral("siti2024"));
            d->checks.value(QStringLiteral("JualCatat"))->setChecked(true);
            d->btnOk->click();
        });
        modals.on("TfrmOperator", [](QWidget *w) { qobject_cast<TfrmOperator *>(w)->BitBtn1->click(); });
        main.runMenuItem(QStringLiteral("Operator1"));
        const int siti = dm.scalar(QStringLiteral("SELECT IDOperator FROM G1_op WHERE Username = 'SITI'")).toInt();
        QVERIFY(siti > 1);

        // The supplier and the customer.
        addParty<TfrmMasterSupplier>(main, modals, "TfrmTambahMasterSupplier", QStringLiteral("Supplier"), QStringLiteral("SR01"),
                                     QStringLiteral("CV Sumber Rejeki"));
        addParty<TfrmMasterPelanggan>(main, modals, "TfrmTambahMasterPelanggan", QStringLiteral("Pelanggan"), QStringLiteral("P001"),
                                      QStringLiteral("Bu Rahma"));
        QCOMPARE(env.messages.texts(), QStringList{});
        const int supplier = dm.scalar(QStringLiteral("SELECT idsupplier FROM G3_supplier WHERE kode = 'SR01'")).toInt();
        QVERIFY(supplier > 0);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G4_pembeli_1 WHERE kode = 'P001'")).toInt(), 1);

        // Two items in one sitting of the item dialog, in the general category a new database
        // has; the second keeps the unit and tax class of the first.
        modals.on("TfrmTambahMasterBarang3", [&](QWidget *w) {
            auto *d = qobject_cast<TfrmTambahMasterBarang3 *>(w);
            const struct {
                const char *code, *name;
                qint64 buy, sell;
            } items[] = {{"KOPI01", "Kopi Bubuk 100 g", 5000, 7000}, {"TEH01", "Teh Celup isi 25", 2000, 3500}};
            for (const auto &item : items) {
                d->edtKode->setText(QString::fromLatin1(item.code));
                child<TSadrimoEdit>(d, QStringLiteral("edtNama"))->setText(QString::fromLatin1(item.name));
                choose(child<QComboBox>(d, QStringLiteral("dblkcbbKategori")), QStringLiteral("UMUM"));
                choose(child<QComboBox>(d, QStringLiteral("dblkcbbSupplier")), QStringLiteral("CV Sumber Rejeki  -  SR01"));
                child<TSadrimoCurrencyEdit>(d, QStringLiteral("cHargaBeli"))->setValue(rp(item.buy));
                child<TSadrimoCurrencyEdit>(d, QStringLiteral("cHargaJual1"))->setValue(rp(item.sell));
                click(d, QStringLiteral("btnSimpan"));
            }
            d->reject();
        });
        auto *items = openList<TfrmMasterBarang>(main, QStringLiteral("Barang"));
        items->Tambah->trigger();
        QCOMPARE(env.messages.texts(), QStringList{});
        QStringList listed;
        for (int row = 0; row < items->qryMaster->rowCount(); ++row)
            listed << items->qryMaster->record(row).value(QStringLiteral("kode")).toString();
        listed.sort();
        QCOMPARE(listed, (QStringList{"KOPI01", "TEH01"}));
        QSqlQuery stored = dm.exec(QStringLiteral("SELECT kode, satuan, non_cukai_ppn, idsupplierutama FROM G5_barang ORDER BY kode"));
        QStringList itemRows;
        while (stored.next())
            itemRows << QStringLiteral("%1|%2|%3|%4").arg(stored.value(0).toString(), stored.value(1).toString(), stored.value(2).toString())
                            .arg(stored.value(3).toInt() == supplier);
        QCOMPARE(itemRows, (QStringList{"KOPI01|Pcs|PPn|1", "TEH01|Pcs|PPn|1"}));

        // Ten of each, paid in cash: 70.000.
        env.clock.set(QDateTime(day, QTime(8, 0)));
        modals.on("TfrmBeli1", [&](QWidget *w) {
            auto *buy = qobject_cast<TfrmBeli1 *>(w);
            buy->dblkcbbSupplier->setCurrentIndex(buy->dblkcbbSupplier->findData(supplier));
            buy->edtNoFaktur->setFocus();
            QTest::keyClicks(buy->edtNoFaktur, QStringLiteral("F-0001"));
            for (const QString &line : {QStringLiteral("10*KOPI01"), QStringLiteral("10*TEH01")}) {
                const int row = buy->document().basket().ensureBlankLine();
                typeCell(*buy, row, PurchaseBasket::Kode, line);
                enterKey();   // the unit offered
                enterKey();   // the quantity
            }
            QCOMPARE(buy->EdtGrandTotal->value(), rp(70000));
            QCOMPARE(buy->EdtBayar->value(), rp(70000));
            env.messages.clear();
            QTest::mouseClick(buy->btnSimpan, Qt::LeftButton);
            QCOMPARE(env.messages.texts(),
                     QStringList{QStringLiteral("Data berhasil disimpan\r\nTekan Enter untuk melanjutkan transaksi berikutnya")});
        });
        main.runMenuItem(QStringLiteral("Pembelian"));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G7_beli WHERE nobeli = 'F-0001'")).toInt(), 1);

        // The administrator sells a coffee and two teas (14.000, cost 9.000) and closes the shift.
        env.clock.set(QDateTime(day, QTime(10, 0)));
        sellAndCloseTheShift(env, main, modals, {QStringLiteral("KOPI01"), QStringLiteral("2*TEH01")}, rp(14000), rp(14000));
        main.Logout1Click();

        // The cashier sells a coffee (7.000, cost 5.000) and closes the shift.
        env.clock.set(QDateTime(day, QTime(14, 0)));
        logIn(main, modals, QStringLiteral("siti"), QStringLiteral("siti2024"), true);
        sellAndCloseTheShift(env, main, modals, {QStringLiteral("KOPI01")}, rp(7000), rp(7000));
        main.Logout1Click();
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G9_kas")).toInt(), 2);
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE idoperator = ?"), {siti}).toInt(), 1);

        // The evening: both shifts deposited into the shop's cash, the purchase paid from it.
        env.clock.set(QDateTime(day, QTime(17, 0)));
        logIn(main, modals, QStringLiteral("admin"), TestEnv::adminPassword(), false);
        modals.on("TfrmTambahMasterKas2022", [&](QWidget *w) {
            auto *form = qobject_cast<TfrmTambahMasterKas2022 *>(w);
            for (int shift = 0; shift < 2; ++shift)
                bookFromList(env, *form, QStringLiteral("grdKasir"), QStringLiteral("Setoran Uang Kasir"));
            QCOMPARE(child<QTableWidget>(form, QStringLiteral("grdKasir"))->rowCount(), 0);
        });
        main.runMenuItem(QStringLiteral("Kasmasukuangkasir"));
        modals.on("TfrmTambahMasterKas2022", [&](QWidget *w) {
            bookFromList(env, *qobject_cast<TfrmTambahMasterKas2022 *>(w), QStringLiteral("grdBeli"), QStringLiteral("Pembelian Tunai"));
        });
        main.runMenuItem(QStringLiteral("mniKaskeluarbeli"));

        // The accounting window: the admin cash-book journals of money in and out and the
        // cost of goods sold, the day's journals listed and posted, the trial balance.
        QString trialBalancePrint;
        QStringList listedToday;
        int listedThisMonth = 0;
        // The admin cash-book journal window shows itself under its base class.
        modals.on("TfrmJurnalSumber", [&](QWidget *w) {
            auto *journal = qobject_cast<TfrmJurnalSumber *>(w);
            if (!journal->grpAkun->isHidden())
                choose(journal->dblkcbb1, QStringLiteral("Kas Toko"));
            QTest::mouseClick(journal->btnList, Qt::LeftButton);
            QVERIFY(journal->grdData->rowCount() > 0);
            env.messages.clear();
            QTest::mouseClick(journal->dxButton1, Qt::LeftButton);
            QCOMPARE(env.messages.texts().value(0),
                     QStringLiteral("Data berhasil disimpan\rTekan Enter untuk melanjutkan transaksi berikutnya"));
        });
        modals.on("TfrmJVsPost", [&](QWidget *w) {
            auto *post = qobject_cast<TfrmJVsPost *>(w);
            QCOMPARE(post->lblInfo->text(), QStringLiteral(" Ada 3 Jurnal yang akan diPosting"));
            QTest::mouseClick(post->btnOK, Qt::LeftButton);
        });
        modals.on("TfrmPreview", [&](QWidget *w) {
            auto *preview = qobject_cast<TfrmPreview *>(w);
            for (int p = 0; p < preview->report().pageCount(); ++p)
                trialBalancePrint += preview->report().pageText(p);
        });
        modals.on("TfrmNeracaPercobaan", [&](QWidget *w) {
            auto *report = qobject_cast<TfrmNeracaPercobaan *>(w);
            report->period->editGLPeriod->setText(QString::number(day.month()));
            report->period->editGLYear->setText(QString::number(day.year() % 100));
            report->btnCetakClick();
        });
        modals.on("TFExcelKeDBGridGL", [&](QWidget *w) {
            auto *gl = qobject_cast<TFExcelKeDBGridGL *>(w);
            for (const char *item : {"mniAdminKasMasuk", "mniAdminKasKeluar", "mniHPP"})
                gl->run(QString::fromLatin1(item));
            auto *tabs = gl->PageControl1;
            tabs->setCurrentIndex(tabs->indexOf(tabs->findChild<QWidget *>(QStringLiteral("tsDaftarJurnal"))));
            auto *list = qobject_cast<TfrmDaftarJV2 *>(gl->docked(QStringLiteral("tsDaftarJurnal")));
            QVERIFY(list);
            QTest::mouseClick(list->rb2, Qt::LeftButton);
            listedThisMonth = list->qryMaster->rowCount();
            QTest::mouseClick(list->rb1, Qt::LeftButton);
            for (int row = 0; row < list->qryMaster->rowCount(); ++row)
                listedToday << list->qryMaster->record(row).value(QStringLiteral("transtype")).toString().trimmed();
            listedToday.sort();
            list->PostingJurnal->trigger();
            gl->run(QStringLiteral("mniNeracaSaldo"));
        });
        main.runMenuItem(QStringLiteral("mniDaftarJurnal"));
        QCOMPARE(modals.unplayed, QStringList{});
        QCOMPARE(listedToday, (QStringList{"Kas/Bank Keluar", "Kas/Bank Masuk", "Umum"}));
        QCOMPARE(listedThisMonth, 3);

        const core::DbContext db(dm);
        // Every journal is posted, and its header equals its debits and its credits.
        QSqlQuery journals = db.exec(QStringLiteral("SELECT j.nomorjv, j.jumlah, j.posted, "
                                                    "SUM(CASE WHEN d.jumlah > 0 THEN d.jumlah ELSE 0 END), "
                                                    "SUM(CASE WHEN d.jumlah < 0 THEN -d.jumlah ELSE 0 END) "
                                                    "FROM jv j JOIN jvdet d ON d.idjv = j.idjv GROUP BY j.idjv, j.nomorjv, j.jumlah, j.posted"));
        int journalCount = 0;
        while (journals.next()) {
            ++journalCount;
            const QString number = journals.value(0).toString();
            QVERIFY2(journals.value(2).toBool(), qPrintable(number));
            QCOMPARE(Money::fromVariant(journals.value(3)), Money::fromVariant(journals.value(1)));
            QCOMPARE(Money::fromVariant(journals.value(4)), Money::fromVariant(journals.value(1)));
        }
        QCOMPARE(journalCount, 3);

        // What each account took in and gave out, as posted: the cash took the takings and
        // paid the purchase, the stock took the purchase and gave the goods sold.
        QSqlQuery moved = db.exec(QStringLiteral("SELECT a.kodeakun, SUM(CASE WHEN h.jumlah > 0 THEN h.jumlah ELSE 0 END), "
                                                 "SUM(CASE WHEN h.jumlah < 0 THEN -h.jumlah ELSE 0 END) FROM glhistory h "
                                                 "JOIN glakun a ON a.idakungl = h.idakungl GROUP BY a.kodeakun ORDER BY a.kodeakun"));
        QStringList movements;
        while (moved.next())
            movements << moved.value(0).toString() + QLatin1Char(' ') + Money::fromVariant(moved.value(1)).toPlain() + QLatin1Char('/')
                             + Money::fromVariant(moved.value(2)).toPlain();
        QCOMPARE(movements, (QStringList{"1-1102 21000/70000", "1-1401 70000/14000", "4-1101 0/21000", "5-1101 14000/0"}));

        // The month's trial balance: balances on both sides that agree.
        const reports::ReportData trial = ledger::trialBalanceRows(db, day.year(), day.month());
        QStringList balances;
        Money debit, credit;
        for (int row = 0; row < trial.rowCount(); ++row) {
            const Money d = Money::fromVariant(trial.value(row, 3));
            const Money c = Money::fromVariant(trial.value(row, 4));
            balances << trial.value(row, 0).toString() + QLatin1Char(' ') + d.toPlain() + QLatin1Char('/') + c.toPlain();
            debit += d;
            credit += c;
        }
        QCOMPARE(balances, (QStringList{"1-1102 0/49000", "1-1401 56000/0", "4-1101 0/21000", "5-1101 14000/0"}));
        QCOMPARE(debit, credit);
        for (const QString &shown : {QStringLiteral("Kas Toko"), QStringLiteral("49.000,00"), QStringLiteral("56.000,00"),
                                     QStringLiteral("21.000,00"), QStringLiteral("14.000,00"), QStringLiteral("70.000,00")})
            QVERIFY2(trialBalancePrint.contains(shown), qPrintable(shown));

        // The shop's cash book: each row starts where the one before ended, and the account's
        // balance is where the last one ended.
        const int kasToko = dm.scalar(QStringLiteral("SELECT idakungl FROM glakun WHERE kodeakun = '1-1102'")).toInt();
        QSqlQuery book = db.exec(QStringLiteral("SELECT k.awal, k.masuk, k.keluar, k.saldo FROM G9_kaskeluar k JOIN G9_saldokas s "
                                                "ON s.idsaldo = k.id_kas_bank WHERE s.id_gl = ? ORDER BY k.idtrans"),
                                 {kasToko});
        QStringList rows;
        Money running;
        while (book.next()) {
            const Money awal = Money::fromVariant(book.value(0));
            const Money saldo = Money::fromVariant(book.value(3));
            QCOMPARE(awal, running);
            QCOMPARE(saldo, awal + Money::fromVariant(book.value(1)) - Money::fromVariant(book.value(2)));
            rows << saldo.toPlain();
            running = saldo;
        }
        QCOMPARE(rows, (QStringList{"14000", "21000", "-49000"}));
        QCOMPARE(Money::fromVariant(dm.scalar(QStringLiteral("SELECT saldo FROM G9_saldokas WHERE id_gl = ?"), {kasToko})), running);

        // What is left on the shelf: ten of each bought, two sold.
        QSqlQuery shelf = db.exec(QStringLiteral("SELECT b.kode, s.jumlah FROM G6_mbarang_1 s JOIN G5_barang b ON b.idbarang = s.idbarang "
                                                 "ORDER BY b.kode"));
        QStringList left;
        while (shelf.next())
            left << shelf.value(0).toString() + QLatin1Char('=') + QString::number(shelf.value(1).toDouble());
        QCOMPARE(left, (QStringList{"KOPI01=8", "TEH01=8"}));
    }
};

QTEST_MAIN(TestFirstDay)
#include "tst_firstday.moc"
