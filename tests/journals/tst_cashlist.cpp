// The cash transaction list: the rows of one cash account over a period with the balance
// before and after each, on both backends; and its window opened from the main menu, with
// its period tree, account, print, journal menu and docked due monitors.

#include "tests/support/backendfixture.h"

#include "app/registerall.h"
#include "journals/core/cashbook.h"
#include "journals/core/cashlist.h"
#include "journals/ui/frmjualtempo.h"
#include "journals/ui/frmmasterkas.h"
#include "journals/ui/frmmenujurnal.h"

#include "schema/ledgerids.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/reportrenderer.h"
#include "shell/ui/windowopeners.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>

using namespace journals;

namespace {

qint64 book(const core::DbContext &db, const PostingContext &c, Direction d, qint64 amount, const QDate &date,
            int account = ledgerid::ShopCash)
{
    CashMovement m;
    m.context = c;
    m.account = account;
    m.direction = d;
    m.amount = Money::fromRupiah(amount);
    m.tanggal = date;
    m.keterangan = QStringLiteral("Kas %1").arg(amount);
    m.category = ledgerid::CategoryCashJournal;
    m.tipeakun = QStringLiteral("Pendapatan");
    m.jam = QTime(9, 0);
    m.operatorId = 1;
    qint64 id = 0;
    db.transaction([&] { id = postCash(db, m).idtrans; });
    return id;
}

// idtrans, awal, masuk, keluar, saldo of each listed row.
QList<QList<qint64>> shown(const QList<CashListRow> &rows)
{
    QList<QList<qint64>> out;
    for (const CashListRow &r : rows)
        out << QList<qint64>{r.idtrans, qint64(r.awal.toDouble()), qint64(r.masuk.toDouble()), qint64(r.keluar.toDouble()),
                             qint64(r.saldo.toDouble())};
    return out;
}

// The shop's cash book of the shop's cash account: in 300 on the 15th, out 100 booked next
// for the 10th, in 50 on the 20th and in 7 in April; beside them a ledger-twin row and a row
// of another account, and a row written without a balance row.
struct Booked {
    qint64 first, backdated, third, april;
};

Booked bookMarch(const core::DbContext &db)
{
    Booked b;
    b.first = book(db, menuCashierTakings(), Direction::In, 300, QDate(2024, 3, 15));
    book(db, windowCashierTakings(), Direction::In, 9000, QDate(2024, 3, 15));
    b.backdated = book(db, menuCashierTakings(), Direction::Out, 100, QDate(2024, 3, 10));
    book(db, menuCashierTakings(), Direction::In, 4000, QDate(2024, 3, 16), ledgerid::CashierCapital);
    b.third = book(db, menuCashierTakings(), Direction::In, 50, QDate(2024, 3, 20));
    b.april = book(db, menuCashierTakings(), Direction::In, 7, QDate(2024, 4, 1));
    db.exec(QStringLiteral("INSERT INTO G9_kaskeluar (tanggal, keterangan, keluar, gl, posted) VALUES ('2024-03-12', 'lama', 60, ?, 0)"),
            {ledgerid::CategoryCashJournal});
    return b;
}

} // namespace

class TestCashList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerAllWindows(); }

    // Only the chosen account's rows of the twin in the range, in booking order, each with
    // the balance stored when it was booked; a narrower range keeps those balances.
    void rowsWithRunningBalance_data()
    {
        BackendFixture::addBackendColumn();
    }
    void rowsWithRunningBalance()
    {
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        const core::DbContext db = fixture->context();
        const Booked b = bookMarch(db);
        const qint64 idsaldo = balanceRow(db, ledgerid::ShopCash)->idsaldo;

        const QList<CashListRow> march = cashListRows(db, Twin::Shop, idsaldo, QDate(2024, 3, 1), QDate(2024, 3, 31));
        QCOMPARE(shown(march), (QList<QList<qint64>>{{b.first, 0, 300, 0, 300},
                                                      {b.backdated, 300, 0, 100, 200},
                                                      {b.third, 200, 50, 0, 250}}));
        QCOMPARE(march.first().tanggal, QDate(2024, 3, 15));
        QCOMPARE(march.first().jam, QTime(9, 0));
        QVERIFY(!march.first().kategori.isEmpty());
        QCOMPARE(march.first().keterangan, QStringLiteral("Kas 300"));
        QVERIFY(!march.first().posted);

        QCOMPARE(shown(cashListRows(db, Twin::Shop, idsaldo, QDate(2024, 3, 12), QDate(2024, 3, 20))),
                 (QList<QList<qint64>>{{b.first, 0, 300, 0, 300}, {b.third, 200, 50, 0, 250}}));
        // The ledger's twin keeps its own rows and balance.
        const QList<CashListRow> ledger = cashListRows(db, Twin::Ledger, idsaldo, QDate(2024, 3, 1), QDate(2024, 3, 31));
        QCOMPARE(ledger.size(), 1);
        QCOMPARE(ledger.first().saldo, Money::fromRupiah(9000));
        // An account without a balance row lists nothing.
        QVERIFY(cashListRows(db, Twin::Shop, 0, QDate(2024, 1, 1), QDate(2024, 12, 31)).isEmpty());
    }

    // From the main menu: today's rows of the first cash account; a month of the period tree;
    // another account; the print of the listed rows; the journal menu in its cash setting;
    // the due monitors docked on their pages.
    void windowFromMainMenu()
    {
        TestEnv env;
        const core::DbContext db(env.dm());
        const QDate today = env.clock.today();
        book(db, menuCashierTakings(), Direction::In, 500, today, ledgerid::CashierCapital);
        book(db, menuCashierTakings(), Direction::Out, 120, today, ledgerid::CashierCapital);
        book(db, menuCashierTakings(), Direction::In, 75, today.addDays(-1), ledgerid::CashierCapital);
        book(db, menuCashierTakings(), Direction::In, 800, today, ledgerid::ShopCash);

        QStringList modals;
        std::function<void(QWidget *)> onModal;
        openers::setModalRunner([&](QWidget *w) {
            modals << w->objectName();
            if (onModal)
                onModal(w);
            return int(QDialog::Accepted);
        });
        TfrmInventory main;
        main.show();
        main.ActiveListCode = 0;
        main.runMenuItem(QStringLiteral("DaftarTransKAS"));
        auto *w = qobject_cast<TfrmMasterKas *>(openers::findChildWindow(main.mdiArea(), QStringLiteral("frmMasterKas")));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(main.ActiveListCode, 17);
        QCOMPARE(w->dtpTanggal1->date(), today);
        QCOMPARE(w->dtpTanggal2->date(), today);
        QVERIFY(w->tv1->topLevelItemCount() > 0);
        QVERIFY(w->tv1->topLevelItem(0)->font(0).bold());
        QVERIFY(!w->rbKas->isEnabled());
        QVERIFY(w->rbKas->isChecked());

        // The first cash account (the cashier's float): today's two rows and its balance.
        QCOMPARE(w->dblkcbbKas->currentData().toInt(), ledgerid::CashierCapital);
        QCOMPARE(w->edtSaldo->text(), Money::fromRupiah(455).toDisplay(2));
        QCOMPARE(w->qryMaster->rowCount(), 2);
        const int saldo = w->qryMaster->record().indexOf(QStringLiteral("saldo"));
        QCOMPARE(Money::fromVariant(w->qryMaster->index(0, saldo).data()), Money::fromRupiah(500));
        QCOMPARE(Money::fromVariant(w->qryMaster->index(1, saldo).data()), Money::fromRupiah(380));
        // The title breaks its line where every list does.
        QCOMPARE(w->qryMaster->headerData(saldo, Qt::Horizontal).toString(), QStringLiteral("Jumlah\nSaldo"));

        // The month of the period tree: all three rows, in booking order.
        QTreeWidgetItem *month = nullptr;
        for (int i = 0; i < w->tv1->topLevelItemCount(); ++i)
            if (w->tv1->topLevelItem(i)->text(0) == QString::number(today.year()))
                month = w->tv1->topLevelItem(i)->child(today.month() - 1);
        QVERIFY(month);
        w->tv1Click(month);
        QCOMPARE(w->dtpTanggal1->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(w->qryMaster->rowCount(), 3);
        QCOMPARE(Money::fromVariant(w->qryMaster->index(2, saldo).data()), Money::fromRupiah(455));

        // The print: the listed rows of the account and period.
        w->Print->trigger();
        QCOMPARE(modals.size(), 1);
        const QString text = TfrmPreview::instance()->report().pageText(0);
        QVERIFY2(text.contains(QStringLiteral("Daftar Transaksi Keuangan")), qPrintable(text));
        QVERIFY2(text.contains(w->dblkcbbKas->currentText()), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("455")) && text.contains(QStringLiteral("Jumlah 3 transaksi")), qPrintable(text));

        // Another account: its own row and balance, whatever the period.
        w->dblkcbbKas->setCurrentIndex(w->dblkcbbKas->findData(ledgerid::ShopCash));
        QCOMPARE(w->edtSaldo->text(), Money::fromRupiah(800).toDisplay(2));
        QCOMPARE(w->qryMaster->rowCount(), 1);

        // A row booked elsewhere shows after the commit.
        book(db, menuCashierTakings(), Direction::Out, 30, today, ledgerid::ShopCash);
        QCOMPARE(w->qryMaster->rowCount(), 2);

        // "Menu Jurnal": the journal menu in its cash setting.
        int menuMode = 0;
        bool ledgerGroupShown = true;
        onModal = [&](QWidget *m) {
            if (auto *menu = qobject_cast<TfrmMenuJurnal *>(m)) {
                menuMode = menu->menuMode();
                ledgerGroupShown = !menu->grpPersediaan->isHidden();
            }
        };
        w->MenuJurnal->trigger();
        QCOMPARE(menuMode, 1);
        QVERIFY(!ledgerGroupShown);

        // The monitor pages dock their monitors once and hide the date bar.
        w->PageControl1->setCurrentWidget(w->tsHutang);
        QCOMPARE(w->tsHutangTempo->findChildren<TfrmBeliTempo *>().size(), 1);
        QVERIFY(w->pnl6->isHidden());
        w->PageControl1->setCurrentWidget(w->tsPiutang);
        QCOMPARE(w->tsPiutangTempo->findChildren<TfrmJualTempo *>().size(), 1);
        w->PageControl1->setCurrentWidget(w->tsHutang);
        QCOMPARE(w->tsHutangTempo->findChildren<TfrmBeliTempo *>().size(), 1);
        w->PageControl1->setCurrentWidget(w->TabSheet1);
        QVERIFY(!w->pnl6->isHidden());
        openers::setModalRunner({});
    }
};

QTEST_MAIN(TestCashList)
#include "tst_cashlist.moc"
