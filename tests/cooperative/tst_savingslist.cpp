// The savings transaction list: what a delete and an unposting do to the account, the cash
// book and the journal (on both backends), the rule that only an account's newest row is
// unposted or deleted, the refusals when another user acted first, two programs unposting or
// deleting one row at once, the slip of a stored row, and the window driven offscreen.

#include "cooperative/core/savingslist.h"
#include "cooperative/core/interestrun.h"
#include "cooperative/core/savings.h"
#include "cooperative/ui/frmdaftarsimpanan2.h"
#include "cooperative/ui/registercooperative.h"

#include "schema/cooperativeseed.h"
#include "schema/ledgerids.h"
#include "shell/core/dminventory.h"
#include "shell/core/helpers.h"
#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmpesaneror.h"
#include "shell/ui/windowopeners.h"
#include "tests/cooperative/coopcounts.h"
#include "tests/cooperative/savingsfixture.h"
#include "tests/support/backendfixture.h"
#include "tests/support/testenv.h"
#include "tests/support/workers.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace coop;
using savings::Fee;
using savings::Kind;

namespace {

// An account of the holiday savings opened with 500,000 on `day` for member `code` (added
// when missing), booked in the shop's cash book or the ledger's; its number.
QString openedAccount(TDMInventory &dm, const QDate &day, const journals::PostingContext &context = journals::menuSavings(),
                      const QString &code = QStringLiteral("A01"))
{
    if (dm.scalar(QStringLiteral("SELECT count(*) FROM G12_anggota WHERE sandi = ?"), {code}).toInt() == 0)
        dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, alamat1, usaha, status) VALUES (?, 'Siti Aminah', "
                               "'Jl. Mawar', 'Guru', 0)"),
                {code});
    const qint64 member = dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = ?"), {code}).toLongLong();
    savings::Opening o = savingsfixture::opening(member, code, QStringLiteral("Siti Aminah"), rp(500000), Money(), Fee::Plus, day, context);
    o.memo = QStringLiteral("Setoran Perdana");
    const savings::Saved s = savings::openAccount(dm, o);
    return s.save.ok() ? s.number : QString();
}

// A deposit or withdrawal on the account; its row.
qint64 moved(TDMInventory &dm, Kind kind, const QString &number, Money amount, Money fee, Fee choice, const QDate &day,
             const journals::PostingContext &context = journals::menuSavings())
{
    const savings::Movement m = savingsfixture::movement(kind, number, amount, fee, choice, day, context);
    const savings::Saved s = savings::saveMovement(dm, m);
    return s.save.ok() ? s.idtransaksi : 0;
}

qint64 rowOf(TDMInventory &dm, const QString &number, int no)
{
    return dm.scalar(QStringLiteral("SELECT idtransaksi FROM G13_transaksitabungan WHERE nomertabungan = ? AND no = ?"), {number, no})
        .toLongLong();
}

// The books an unposting leaves alone and a delete takes back.
const QStringList Books{QStringLiteral("G13_transmemo"), QStringLiteral("G9_kaskeluar"), QStringLiteral("G9_kaskeluar_GL"),
                        QStringLiteral("G9_cashflow"),   QStringLiteral("jv"),           QStringLiteral("jvdet")};

struct BookFigures {
    QList<int> counts;
    Money cash, cashGl;
    Money cashBalance, cashBalanceGl;
    Money journals;
    bool operator==(const BookFigures &) const = default;
};

BookFigures books(TDMInventory &dm)
{
    const QString net = QStringLiteral("SELECT COALESCE(sum(COALESCE(Masuk, 0) - COALESCE(keluar, 0)), 0) FROM ");
    return {countsOf(dm, Books),
            money(dm, net + QStringLiteral("G9_kaskeluar")),
            money(dm, net + QStringLiteral("G9_kaskeluar_GL")),
            money(dm, QStringLiteral("SELECT COALESCE(sum(saldo), 0) FROM G9_saldokas")),
            money(dm, QStringLiteral("SELECT COALESCE(sum(saldo_gl), 0) FROM G9_saldokas")),
            money(dm, QStringLiteral("SELECT COALESCE(sum(jumlah), 0) FROM jv"))};
}

// Whatever rows and figures the account, its rows and the previous row hold.
struct AccountState {
    savings::AccountFigures figures;
    QDate lastUntil;
    Money lastInterest;
    bool operator==(const AccountState &) const = default;
};

AccountState stateOf(TDMInventory &dm, const QString &number)
{
    AccountState a;
    a.figures = savings::storedFigures(dm, number).value_or(savings::AccountFigures{});
    QSqlQuery q = dm.exec(QStringLiteral("SELECT tglsbl, saldobunga FROM G13_transaksitabungan WHERE nomertabungan = ? "
                                         "ORDER BY no DESC"),
                          {number});
    if (q.next()) {
        a.lastUntil = q.value(0).toDate();
        a.lastInterest = Money::fromVariant(q.value(1));
    }
    return a;
}

Money balanceOf(TDMInventory &dm, const QString &number)
{
    return money(dm, QStringLiteral("SELECT saldoakhir FROM G13_saldoakhittabungan WHERE nomertabungan = ?"), {number});
}

int newestOf(TDMInventory &dm, const QString &number)
{
    return dm.scalar(QStringLiteral("SELECT noterakhir FROM G13_saldoakhittabungan WHERE nomertabungan = ?"), {number}).toInt();
}

const Money HalfRupiah = Money::fromUnits(5000);

const workers::Worker actOnRow(QStringLiteral("actOnRow"), [](workers::Context &w) {
    TDMInventory &dm = w.dataModule();
    const QStringList args = w.argument().split(QLatin1Char(' '));
    w.ready();
    const qint64 id = args.at(1).toLongLong();
    const SaveResult r = args.at(0) == QLatin1String("unpost") ? savingslist::unpost(dm, id) : savingslist::remove(dm, id);
    // One line per outcome.
    w.report(r.ok() ? QStringLiteral("saved") : QString(r.message).replace(QStringLiteral("\r\n"), QStringLiteral(" / ")));
    return 0;
});

} // namespace

class TestSavingsList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What each command does: an unposting changes the flag only; a delete takes back all the
    // row's save wrote, in the books it was posted in: its memo, cash-book row with the cash
    // balance, admin cash-book rows or journal, and the account's figures (an opening takes its
    // account with it).
    void effects_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<int>("kind");        // the row acted on: 0 opening, 1 deposit, 2 withdrawal
        QTest::addColumn<bool>("remove");     // delete after the unposting
        QTest::addColumn<Money>("balance");
        QTest::addColumn<int>("newest");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("rows");
        for (const bool mariadb : {false, true})
            for (const bool ledger : {false, true}) {
                const QString b = QString::fromLatin1(mariadb ? "mariadb " : "sqlite ") + QString::fromLatin1(ledger ? "ledger " : "cash ");
                const auto row = [&](const char *name) -> QTestData & {
                    return QTest::newRow(qPrintable(b + QString::fromLatin1(name))) << mariadb << ledger;
                };
                // 500,000 opened, 150,000.50 deposited (the half rupiah is not rounded away).
                row("unpost deposit") << 1 << false << rp(650000) + HalfRupiah << 2 << 1 << 2;
                row("delete deposit") << 1 << true << rp(500000) << 1 << 1 << 1;
                // 500,000 opened, 100,000 taken out with a fee of 2,000 from it.
                row("unpost withdrawal") << 2 << false << rp(400000) << 2 << 1 << 2;
                row("delete withdrawal") << 2 << true << rp(500000) << 1 << 1 << 1;
                row("unpost opening") << 0 << false << rp(500000) << 1 << 1 << 1;
                row("delete opening") << 0 << true << Money() << 0 << 0 << 0;
            }
    }

    void effects()
    {
        QFETCH(bool, ledger);
        QFETCH(int, kind);
        QFETCH(bool, remove);
        QFETCH(Money, balance);
        QFETCH(int, newest);
        QFETCH(int, accounts);
        QFETCH(int, rows);
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QDate day(2024, 3, 5);
        const journals::PostingContext context = ledger ? journals::windowSavings() : journals::menuSavings();
        BookFigures beforeRow = books(dm);
        const QString number = openedAccount(dm, day, context);
        QVERIFY(!number.isEmpty());
        qint64 id = rowOf(dm, number, 1);
        if (kind != 0)
            beforeRow = books(dm);
        if (kind == 1)
            id = moved(dm, Kind::Deposit, number, rp(150000) + HalfRupiah, Money(), Fee::Plus, day, context);
        else if (kind == 2)
            id = moved(dm, Kind::Withdrawal, number, rp(100000), rp(2000), Fee::Minus, day, context);
        QVERIFY(id > 0);
        const BookFigures before = books(dm);
        QVERIFY(before != beforeRow);

        QVERIFY(savingslist::isNewest(dm, id));
        const SaveResult u = savingslist::unpost(dm, id);
        QVERIFY2(u.ok(), qPrintable(u.message));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT posted FROM G13_transaksitabungan WHERE idtransaksi = ?"), {id}).toInt(), 0);
        if (remove) {
            const SaveResult d = savingslist::remove(dm, id);
            QVERIFY2(d.ok(), qPrintable(d.message));
        }
        QCOMPARE(count(dm, QStringLiteral("G13_saldoakhittabungan")), accounts);
        QCOMPARE(count(dm, QStringLiteral("G13_transaksitabungan")), rows);
        if (accounts > 0) {
            QCOMPARE(balanceOf(dm, number), balance);
            QCOMPARE(newestOf(dm, number), newest);
            QCOMPARE(savings::storedFigures(dm, number).value(), savings::figuresFromRows(dm, number));
        }
        QCOMPARE(books(dm), remove ? beforeRow : before);
    }

    // Two accounts with the same history: on one a deposit or withdrawal is booked and deleted
    // again. Afterwards both hold the same figures, their newest rows hold until the same day
    // with the same daily interest, and the month's interest is the same by every method.
    void deleteLeavesTheAccountAsItsTwin_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("days");   // after the twin rows
        for (const bool mariadb : {false, true})
            for (const bool ledger : {false, true})
                for (const Kind kind : {Kind::Deposit, Kind::Withdrawal})
                    for (const int days : {0, 6}) {
                        const QString name = QStringLiteral("%1 %2 %3 %4")
                                                 .arg(QLatin1String(mariadb ? "mariadb" : "sqlite"), QLatin1String(ledger ? "ledger" : "cash"),
                                                      QLatin1String(kind == Kind::Deposit ? "deposit" : "withdrawal"),
                                                      days == 0 ? QStringLiteral("same day") : QStringLiteral("later"));
                        QTest::newRow(qPrintable(name)) << mariadb << ledger << int(kind) << days;
                    }
    }

    void deleteLeavesTheAccountAsItsTwin()
    {
        QFETCH(bool, ledger);
        QFETCH(int, kind);
        QFETCH(int, days);
        SESSION(env);
        TDMInventory &dm = env->dm();
        dm.exec(QStringLiteral("UPDATE G13_tabungan SET bunga = 6 WHERE idtabungan = ?"), {cooperativeid::HolidaySavingsType});
        const journals::PostingContext context = ledger ? journals::windowSavings() : journals::menuSavings();
        const QDate day(2024, 3, 5);
        const QString twin = openedAccount(dm, day, context, QStringLiteral("A01"));
        const QString fixed = openedAccount(dm, day, context, QStringLiteral("A02"));
        for (const QString &n : {twin, fixed})
            QVERIFY(moved(dm, Kind::Deposit, n, rp(50000), Money(), Fee::Plus, day.addDays(2), context) > 0);
        const BookFigures before = books(dm);
        const qint64 id = moved(dm, Kind(kind), fixed, rp(300000), rp(1000), Fee::Minus, day.addDays(2 + days), context);
        QVERIFY(id > 0);
        QVERIFY(stateOf(dm, fixed) != stateOf(dm, twin));
        QVERIFY(savingslist::unpost(dm, id).ok());
        const SaveResult d = savingslist::remove(dm, id);
        QVERIFY2(d.ok(), qPrintable(d.message));

        const AccountState left = stateOf(dm, fixed);
        QCOMPARE(left, stateOf(dm, twin));
        QCOMPARE(left.figures, savings::figuresFromRows(dm, fixed));
        QCOMPARE(left.lastUntil, LastDayOfMonth(day));
        QCOMPARE(books(dm), before);
        const interest::Preview p = interest::preview(dm, cooperativeid::HolidaySavingsType, LastDayOfMonth(day));
        QCOMPARE(p.rows.size(), 2);
        for (const interest::Method m : {interest::Method::Daily, interest::Method::AverageDaily, interest::Method::Lowest})
            QCOMPARE(p.rows.at(0).f.of(m), p.rows.at(1).f.of(m));
    }

    // Only the newest row of an account is unposted or deleted; a row another user removed,
    // unposted or corrected is refused with the texts that say so; nothing changes.
    void refusals_data() { BackendFixture::addBackendColumn(); }

    void refusals()
    {
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QDate day(2024, 3, 5);
        const QString number = openedAccount(dm, day);
        const qint64 opening = rowOf(dm, number, 1);
        const qint64 deposit = moved(dm, Kind::Deposit, number, rp(150000), Money(), Fee::Plus, day);
        QVERIFY(deposit > 0);

        QVERIFY(!savingslist::isNewest(dm, opening));
        SaveResult r = savingslist::unpost(dm, opening);
        QVERIFY(r.refused());
        QCOMPARE(r.message, savingslist::notNewestNotice());
        QCOMPARE(savingslist::notNewestLines(),
                 (QStringList{QStringLiteral("UnPosting tidak dizinkan"), QStringLiteral("untuk Simpanan yang lebih kecil dari"),
                              QStringLiteral("Simpanan terakhir")}));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT posted FROM G13_transaksitabungan WHERE idtransaksi = ?"), {opening}).toInt(), 1);

        // A posted row is not deleted (the list offers it only unposted; another user's
        // correction stores its row posted again).
        r = savingslist::remove(dm, deposit);
        QCOMPARE(r.message, savings::editedElsewhereText());
        QCOMPARE(balanceOf(dm, number), rp(650000));

        QVERIFY(savingslist::unpost(dm, deposit).ok());
        r = savingslist::unpost(dm, deposit);
        QVERIFY(r.refused());
        QCOMPARE(r.message, QStringLiteral("Data ini sudah diunposting\r\noleh user lain"));

        // An unposted row that is no longer the newest (a row came after it) is not deleted.
        dm.exec(QStringLiteral("UPDATE G13_transaksitabungan SET posted = 0 WHERE idtransaksi = ?"), {opening});
        r = savingslist::remove(dm, opening);
        QCOMPARE(r.message, savings::notNewestText());
        QCOMPARE(count(dm, QStringLiteral("G13_saldoakhittabungan")), 1);

        QVERIFY(savingslist::remove(dm, deposit).ok());
        for (const SaveResult &again : {savingslist::remove(dm, deposit), savingslist::unpost(dm, deposit)}) {
            QVERIFY(again.refused());
            QCOMPARE(again.message, QStringLiteral("Data ini sudah dihapus\r\noleh user lain"));
        }
        QCOMPARE(balanceOf(dm, number), rp(500000));
        QCOMPARE(newestOf(dm, number), 1);
    }

    // Two programs acting on one row at once: one does it, the other is told another user did.
    void twoProgramsActOnOneRow_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("refusal");
        for (const bool mariadb : {false, true}) {
            const QString b = QString::fromLatin1(mariadb ? "mariadb " : "sqlite ");
            QTest::newRow(qPrintable(b + QStringLiteral("unpost"))) << mariadb << QStringLiteral("unpost")
                                                                    << savingslist::unpostedElsewhereText();
            QTest::newRow(qPrintable(b + QStringLiteral("delete"))) << mariadb << QStringLiteral("remove")
                                                                    << savingslist::deletedElsewhereText();
        }
    }

    void twoProgramsActOnOneRow()
    {
        QFETCH(QString, command);
        QFETCH(QString, refusal);
        SESSION(env);
        TDMInventory &dm = env->dm();
        const QDate day(2024, 3, 5);
        const QString number = openedAccount(dm, day);
        const qint64 id = moved(dm, Kind::Deposit, number, rp(150000), Money(), Fee::Plus, day);
        QVERIFY(id > 0);
        if (command == QLatin1String("remove"))
            QVERIFY(savingslist::unpost(dm, id).ok());
        env->stopDataModule();
        const QList<workers::Result> results =
            workers::run(QStringLiteral("actOnRow"), 2, *env, command + QLatin1Char(' ') + QString::number(id));
        QStringList reports;
        for (const workers::Result &r : results) {
            QVERIFY2(r.ok(), qPrintable(r.errors));
            reports << r.reports;
        }
        reports.sort();
        QStringList expected{QString(refusal).replace(QStringLiteral("\r\n"), QStringLiteral(" / ")), QStringLiteral("saved")};
        expected.sort();
        QCOMPARE(reports, expected);
        TDMInventory &again = env->startDataModule();
        // Taken out of the account once.
        QCOMPARE(balanceOf(again, number), command == QLatin1String("remove") ? rp(500000) : rp(650000));
        QCOMPARE(newestOf(again, number), command == QLatin1String("remove") ? 1 : 2);
    }

    // The slip of a stored row as its form printed it: the amount as typed, the fee, the total
    // and the balance around it.
    void slipOfStoredRow()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const QDate day(2024, 3, 5);
        const QString number = openedAccount(dm, day);
        const qint64 id = moved(dm, Kind::Deposit, number, rp(100000), rp(5000), Fee::Minus, day);
        const savingslist::StoredSlip s = savingslist::storedSlip(dm, id);
        QVERIFY(s.found);
        QCOMPARE(s.slip.kind, Kind::Deposit);
        QCOMPARE(s.slip.number, number);
        QCOMPARE(s.slip.memberName, QStringLiteral("Siti Aminah"));
        QCOMPARE(s.slip.amount, rp(100000));
        QCOMPARE(s.slip.fee, rp(5000));
        QCOMPARE(s.slip.total, rp(100000));
        QCOMPARE(s.slip.before, rp(500000));
        QCOMPARE(s.slip.after, rp(595000));
        dm.exec(QStringLiteral("UPDATE G13_transaksitabungan SET keterangan = 'Bunga' WHERE idtransaksi = ?"), {id});
        QVERIFY(!savingslist::storedSlip(dm, id).found);
    }

    // The window from the main menu: empty until refreshed, the rows with footer and memo, the
    // popup's states, the newest-row notice, unposting, correction, delete, the refusal when
    // another user deleted the row, and the hosted pages.
    void window()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const QDate today = env.clock.today();
        const QString number = openedAccount(dm, today);
        const qint64 deposit = moved(dm, Kind::Deposit, number, rp(150000), Money(), Fee::Plus, today);
        QVERIFY(deposit > 0);

        QStringList modals;
        QStringList noticeLines;
        openers::setModalRunner([&](QWidget *w) {
            modals << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->property("Mode").toString();
            if (auto *notice = qobject_cast<TfrmPesanEror *>(w))
                noticeLines = notice->lines();
            return int(QDialog::Accepted);
        });
        TfrmInventory main;
        main.show();
        registerCooperativeWindows();
        std::unique_ptr<QWidget> made(windows::create(QStringLiteral("TfrmDaftarSimpanan2")));
        auto *w = qobject_cast<TfrmDaftarSimpanan2 *>(made.get());
        QVERIFY(w);
        w->ListMode = QStringLiteral("Tanggal");
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->FormActivate();
        QCOMPARE(main.ActiveListCode, 8);
        QCOMPARE(w->dblkcbb1->currentData().toInt(), cooperativeid::HolidaySavingsType);
        QCOMPARE(w->qryMaster->rowCount(), 0);

        // The popup of an empty list.
        w->pm1Popup();
        QVERIFY(!w->Edit->isEnabled() && !w->Hapus->isEnabled() && !w->UnPosting->isEnabled());

        w->Refresh->trigger();
        QCOMPARE(w->qryMaster->rowCount(), 2);
        QVERIFY2(w->lblFooter->text().contains(QStringLiteral("650.000,00")), qPrintable(w->lblFooter->text()));
        QVERIFY2(w->mmo1->toPlainText().contains(QStringLiteral("Operator :")), qPrintable(w->mmo1->toPlainText()));
        const int nama = w->qryMaster->record().indexOf(QStringLiteral("nama"));
        QCOMPARE(w->qryMaster->index(0, nama).data().toString(), QStringLiteral("Siti Aminah"));
        const auto choose = [w](qint64 id) {
            for (int r = 0; r < w->qryMaster->rowCount(); ++r)
                if (w->qryMaster->record(r).value(QStringLiteral("idtransaksi")).toLongLong() == id)
                    w->grd1->setCurrentIndex(w->qryMaster->index(r, 0));
            return w->currentKey() == id;
        };

        // The opening is older than the deposit: the notice, and nothing is asked or changed.
        QVERIFY(choose(rowOf(dm, number, 1)));
        w->pm1Popup();
        QVERIFY(w->UnPosting->isEnabled() && !w->Edit->isEnabled() && !w->Hapus->isEnabled());
        w->UnPosting->trigger();
        QCOMPARE(modals, QStringList{QStringLiteral("TfrmPesanEror ")});
        QCOMPARE(noticeLines, savingslist::notNewestLines());
        QVERIFY(env.messages.shown.isEmpty());

        // The deposit is unposted after "Ya".
        QVERIFY(choose(deposit));
        env.messages.answer(0);
        w->UnPosting->trigger();
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.shown.at(0).text.startsWith(QStringLiteral("Anda yakin ingin unposting data Siti Aminah")));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT posted FROM G13_transaksitabungan WHERE idtransaksi = ?"), {deposit}).toInt(), 0);

        // Unposted: corrected in the deposit form in mode "Edit", or deleted.
        QVERIFY(choose(deposit));
        w->pm1Popup();
        QVERIFY(w->Edit->isEnabled() && w->Hapus->isEnabled() && !w->UnPosting->isEnabled());
        w->Edit->trigger();
        QCOMPARE(modals.last(), QStringLiteral("TfrmTambahSetoran Edit"));

        env.messages.clear();
        env.messages.answer(0);
        QVERIFY(choose(deposit));
        w->Hapus->trigger();
        QCOMPARE(env.messages.texts(),
                 (QStringList{savingslist::deleteQuestion(number), QStringLiteral("Data Berhasil Dihapus")}));
        QCOMPARE(balanceOf(dm, number), rp(500000));
        QCOMPARE(w->qryMaster->rowCount(), 1);

        // Another workstation deletes the unposted opening while the list still shows it.
        dm.exec(QStringLiteral("UPDATE G13_transaksitabungan SET posted = 0"));
        w->Refresh->trigger();
        QVERIFY(choose(rowOf(dm, number, 1)));
        dm.exec(QStringLiteral("DELETE FROM G13_transaksitabungan"));
        env.messages.clear();
        env.messages.answer(0);
        w->Hapus->trigger();
        QCOMPARE(env.messages.texts().last(), QStringLiteral("Data ini sudah dihapus\r\noleh user lain"));
        QCOMPARE(w->qryMaster->rowCount(), 0);

        // The hosted pages hide the dates; a page whose window is there gets it once.
        if (!windows::isRegistered(TfrmDaftarSimpanan2::recapClass()))
            windows::registerWindow(TfrmDaftarSimpanan2::recapClass(), [](QWidget *parent) -> QWidget * {
                auto *stand = new QLabel(parent);
                stand->setObjectName(QStringLiteral("frmDaftarSimpRekap"));
                return stand;
            });
        w->PageControl1->setCurrentWidget(w->tsRekap);
        QVERIFY(w->pnl6->isHidden());
        QVERIFY(w->tsRekap->findChild<QWidget *>(QStringLiteral("frmDaftarSimpRekap")));
        w->PageControl1->setCurrentWidget(w->tsSaldo);
        w->PageControl1->setCurrentWidget(w->tsRekap);
        QCOMPARE(w->tsRekap->findChildren<QWidget *>(QStringLiteral("frmDaftarSimpRekap")).size(), 1);
        w->PageControl1->setCurrentWidget(w->TabSheet1);
        QVERIFY(!w->pnl6->isHidden());
        openers::setModalRunner({});
    }
};

WORKERS_TEST_MAIN(TestSavingsList)
#include "tst_savingslist.moc"
