// The loan list and the installment history offscreen: the period's loans with their three
// footers, the search by name narrowing list and footers, the popup's enabling on a filled
// and an empty list, unposting and deleting through the popup with their questions, the
// notice for a paid loan, the correction and the schedule in the loan entry, the loan note, and
// the history
// page with its years from the payments, its period choices, "Preview" and its popup.

#include "cooperative/core/loanlist.h"
#include "cooperative/ui/frmdaftarpinjaman.h"
#include "cooperative/ui/frmlapgridangsuran.h"
#include "cooperative/ui/frmtambahpinjaman.h"

#include "app/registerall.h"
#include "shell/ui/sadrimocurrencyedit.h"
#include "shell/ui/frmpesaneror.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/reportrenderer.h"
#include "shell/ui/windowopeners.h"
#include "tests/cooperative/loanlistfixture.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace ll = coop::loanlist;

namespace {

// The literal dates further down lean on this day: the history page opens on it, and the choice
// rb2 there goes back to 1 March 2024.
const QDate Today(2024, 3, 5);   // the test clock's day

// Inserts the member and reads the id back by its code, so a code must be used once per test, or
// the id could belong to another member.
qint64 memberNamed(TDMInventory &dm, const QString &code, const QString &name)
{
    dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, alamat1, usaha, status) VALUES (?, ?, 'Jl. Mawar', 'Guru', 0)"),
            {code, name});
    return dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = ?"), {code}).toLongLong();
}

// Windows shown modally are recorded and closed at once.
struct Modals {
    // The pointers are borrowed. A window may be gone once its runner has returned, so a test that
    // needs its contents reads them in look.
    QList<QWidget *> shown;
    // Optional hook, called while the window is still alive and before the runner hands back its
    // result.
    std::function<void(QWidget *)> look;
    Modals()
    {
        // The runner captures this object, so the destructor has to take it out again before the
        // object goes. The tests declare Modals ahead of the list window, which is therefore
        // destroyed first.
        openers::setModalRunner([this](QWidget *w) {
            shown << w;
            if (look)
                look(w);
            // Zero is the value of QDialog::Rejected, so a caller asking for Accepted sees a
            // window that was closed without a choice.
            return 0;
        });
    }
    ~Modals() { openers::setModalRunner({}); }
};

// Asks the database and not the window, so a list that merely repainted cannot pass for a stored
// change.
bool posted(TDMInventory &dm, qint64 id)
{
    return dm.scalar(QStringLiteral("SELECT posted FROM G12_transaksipeminjman WHERE idpeminjaman = ?"), {id}).toBool();
}

// Makes the loan's row current and emits aboutToShow by hand, because the popup's enabling is
// worked out when it opens and no menu is opened here. A failing QCOMPARE leaves this helper but
// not the test that called it.
void chooseRow(TfrmDaftarPinjaman &w, qint64 id)
{
    for (int r = 0; r < w.qryMaster->rowCount(); ++r)
        if (w.qryMaster->record(r).value(QStringLiteral("idpeminjaman")).toLongLong() == id)
            w.grd1->setCurrentIndex(w.qryMaster->index(r, 1));
    QCOMPARE(w.currentKey(), id);
    emit w.pm1->aboutToShow();
}

} // namespace

// The tests share no data: each slot with a body of its own builds a TestEnv first and the window
// after it, so a test can run alone or in another order.
class TestLoanListWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the windows are registered before a command
    // of the list asks for one.
    void initTestCase() { registerAllWindows(); }

    // One run through the list with two loans, 900,000 for Abdul and 600,000 for Siti. The steps
    // build on each other: the loan has to be unposted before it can be deleted, and the last part
    // needs Siti's loan to be still there.
    void listSearchFootersAndCommands()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const int type = loanType(dm);
        const qint64 abdul = saveLoan(dm, memberNamed(dm, QStringLiteral("A02"), QStringLiteral("Abdul Bakri")), type, Book::Cash, Today);
        const qint64 siti =
            saveLoan(dm, memberNamed(dm, QStringLiteral("A03"), QStringLiteral("Siti")), type, Book::Cash, Today, rp(600000));
        // Sets the paid amount straight in the loan row, without a payment. The footers then read
        // 1,500,000 lent, 100,000 paid and 1,400,000 left.
        dm.exec(QStringLiteral("UPDATE G12_transaksipeminjman SET yangsudah_diangsur = 100000 WHERE idpeminjaman = ?"), {siti});

        TfrmDaftarPinjaman w;
        w.show();
        QCOMPARE(w.objectName(), QStringLiteral("frmDaftarPinjaman"));
        QCOMPARE(w.qryMaster->rowCount(), 2);
        QCOMPARE(w.lblPlafon->text(), lists::footerText(rp(1500000)));
        QCOMPARE(w.lblSudahAngsur->text(), lists::footerText(rp(100000)));
        QCOMPARE(w.lblSisaAngsuran->text(), lists::footerText(rp(1400000)));
        QCOMPARE(w.edtCari->toolTip(), QStringLiteral("ketik kata kunci kemudian enter"));

        // By name: the list and its footers.
        w.searchChoices.at(1)->setChecked(true);
        // Capitals typed against "Abdul Bakri" show that the search ignores case. Typing alone is
        // not enough, the Return key starts it.
        QTest::keyClicks(w.edtCari, QStringLiteral("AB"));
        QTest::keyClick(w.edtCari, Qt::Key_Return);
        QCOMPARE(w.qryMaster->rowCount(), 1);
        QCOMPARE(w.currentKey(), abdul);
        QCOMPARE(w.lblPlafon->text(), lists::footerText(rp(900000)));
        QCOMPARE(w.lblSisaAngsuran->text(), lists::footerText(rp(900000)));
        // What the member receives is the loan less its two deductions: 900,000 - 9,000 - 5,000 =
        // 886,000.
        QCOMPARE(w.TotalYangDiTerima->text(), rp(900000 - 9000 - 5000).toDisplay(2));
        QCOMPARE(w.DBMemo1->toPlainText(), QStringLiteral("memo"));
        // Nothing has been paid on this loan, so its detail table is empty.
        QCOMPARE(w.qryDetail->rowCount(), 0);

        // A posted loan: unposting offered, correction and delete not.
        emit w.pm1->aboutToShow();
        QVERIFY(!w.Edit->isEnabled());
        QVERIFY(!w.Hapus->isEnabled());
        QVERIFY(w.unPosting->isEnabled());
        QVERIFY(w.unPosting->isVisible());
        QVERIFY(w.PrintSlip->isEnabled() && w.Skema->isEnabled());
        QCOMPARE(w.unPosting->text(), QStringLiteral("UnPosting Pinjaman Lama"));

        // Declined, then unposted.
        env.messages.answer(1);
        // Answer 1 declines the question and answer 0 accepts it. The answer has to be queued
        // before the trigger, since the question is asked inside it.
        w.unPosting->trigger();
        QVERIFY(posted(dm, abdul));
        env.messages.answer(0);
        w.unPosting->trigger();
        QVERIFY(env.messages.texts().contains(ll::unpostQuestion(QStringLiteral("Abdul Bakri"))));
        QVERIFY(!posted(dm, abdul));
        // Siti's loan was outside the narrowed list and must not be unposted along with the chosen
        // one.
        QVERIFY(posted(dm, siti));

        // Deleted after its question.
        chooseRow(w, abdul);
        QVERIFY(w.Edit->isEnabled() && w.Hapus->isEnabled() && !w.unPosting->isEnabled());
        // Read before the deletion, because the question is checked against the number when the
        // row is already gone.
        const QString number = w.currentValue(QStringLiteral("nomerkartu")).toString();
        env.messages.answer(0);
        w.Hapus->trigger();
        QVERIFY(env.messages.texts().contains(ll::deleteQuestion(number)));
        QVERIFY(env.messages.texts().contains(ll::DeletedText));
        QCOMPARE(dm.scalar(QStringLiteral("SELECT count(*) FROM G12_transaksipeminjman WHERE idpeminjaman = ?"), {abdul}).toInt(), 0);
        // Siti's loan and its schedule stay.
        QCOMPARE(countsOf(dm, {QStringLiteral("G12_transaksipeminjman"), QStringLiteral("G12_jadwalangsuran")}),
                 (QList<int>{1, 3}));
        // The query needs no condition, as one loan is left; its 600,000 shows that it is Siti's.
        QCOMPARE(money(dm, QStringLiteral("SELECT plafon FROM G12_transaksipeminjman")), rp(600000));
        QCOMPARE(w.qryMaster->rowCount(), 1);

        // An empty period: the row commands off, zero footers; a filled one turns the prints on again.
        w.dtpTanggal1->setDate(QDate(2020, 1, 1));
        w.dtpTanggal2->setDate(QDate(2020, 1, 31));
        // The two dates take effect with this call. Both loans are of 5 March 2024, so January
        // 2020 holds none.
        w.RefreshClick();
        QCOMPARE(w.qryMaster->rowCount(), 0);
        // The enabling belongs to the last opening of the popup, so it is opened anew for the
        // empty list.
        emit w.pm1->aboutToShow();
        for (QAction *a : {w.Edit, w.Hapus, w.unPosting, w.PrintSlip, w.Skema})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        // With no row the footers show a formatted zero and do not keep the figures of the
        // previous period.
        QCOMPARE(w.lblPlafon->text(), lists::footerText(Money()));
        QCOMPARE(w.lblSisaAngsuran->text(), lists::footerText(Money()));
        // Brings back a period with Siti's loan and reads the list again by itself, so no
        // RefreshClick follows.
        w.rb1Click();
        emit w.pm1->aboutToShow();
        QVERIFY(w.PrintSlip->isEnabled() && w.Skema->isEnabled());
    }

    // A paid loan: the notice, no question and no change.
    void unpostingAPaidLoan()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const qint64 id = saveLoan(dm, addMember(dm), loanType(dm), Book::Cash, Today);
        // No condition is needed with a single loan. One installment counted as paid is enough for
        // the unposting to be refused.
        dm.exec(QStringLiteral("UPDATE G12_transaksipeminjman SET sdhangsur = 1"));
        Modals modals;
        QStringList lines;
        // Copies the lines while the notice is alive; other windows are passed over, which would
        // leave the list empty and fail the comparison below.
        modals.look = [&](QWidget *w) {
            if (auto *notice = qobject_cast<TfrmPesanEror *>(w))
                lines = notice->lines();
        };
        TfrmDaftarPinjaman w;
        w.show();
        emit w.pm1->aboutToShow();
        w.unPosting->trigger();
        QCOMPARE(lines, ll::paidNotice());
        // The notice is a window of its own and not a message box, so an empty recorder means that
        // no question was asked before the refusal.
        QCOMPARE(env.messages.shown.size(), 0);
        QVERIFY(posted(dm, id));
    }

    // The correction opens the loan entry on the stored unposted loan, the schedule view the
    // same without its save; a posted loan opens nothing.
    void correctionAndSchedule()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        const qint64 id = saveLoan(dm, addMember(dm), loanType(dm), Book::Cash, Today);
        // Unposted through the core and before the window is made, so the first reading of the
        // list already shows a loan that may be corrected.
        QVERIFY(ll::unpost(dm, id).ok());
        Modals modals;
        QString seen;
        modals.look = [&](QWidget *w) {
            auto *d = qobject_cast<TfrmTambahPinjaman *>(w);
            // Inside the lambda a failure returns from the lambda alone; the text then stays empty
            // and the comparison after the trigger fails too.
            QVERIFY(d);
            // Joins what the entry shows into one text, so one comparison covers the whole window.
            // The flags come out as 0 or 1, and isVisibleTo is used because the window itself need
            // not be on screen.
            seen = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                       .arg(d->Mode, QString::number(d->EditId), d->edtKartu->text(),
                            QString::number(d->edtPlafond->value().toDouble(), 'f', 0), d->edtSertifikat->text(), d->edit1->text())
                       .arg(d->edit1->isReadOnly())
                       .arg(d->btnSimpan->isVisibleTo(d));
            seen += QLatin1Char('|') + QString::number(d->grdSkema->rowCount());
        };
        TfrmDaftarPinjaman w;
        w.show();
        const QString number = w.currentValue(QStringLiteral("nomerkartu")).toString();
        emit w.pm1->aboutToShow();
        QVERIFY(w.Edit->isEnabled());
        w.Edit->trigger();
        // In order: mode, loan id, number, amount, certificate, member code, code locked, save
        // button there, three schedule rows.
        QCOMPARE(seen, QStringLiteral("Edit|%1|%2|900000|SHM 12|A01|1|1|3").arg(id).arg(number));

        seen.clear();
        w.Skema->trigger();
        // The schedule view fills the same window but carries no loan id to replace, leaves the
        // code unlocked and hides the save button.
        QCOMPARE(seen, QStringLiteral("Edit|0|%1|900000|SHM 12|A01|0|0|3").arg(number));

        // A posted loan is not corrected.
        dm.exec(QStringLiteral("UPDATE G12_transaksipeminjman SET posted = ?"), {true});
        w.RefreshClick();
        modals.shown.clear();
        // The popup is not opened again after the refresh, so the refusal must not depend on its
        // enabling having been worked out for the posted row.
        w.Edit->trigger();
        QCOMPARE(modals.shown.size(), 0);
    }

    // "Print Slip Pinjaman": the loan note of the stored loan in the preview.
    void slipPrint()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        saveLoan(dm, addMember(dm), loanType(dm), Book::Cash, Today);
        Modals modals;
        TfrmDaftarPinjaman w;
        w.show();
        emit w.pm1->aboutToShow();
        w.PrintSlip->trigger();
        QCOMPARE(modals.shown.size(), 1);
        QVERIFY(qobject_cast<TfrmPreview *>(modals.shown.first()));
        // The preview is a shared instance that keeps its report after the runner returns, so its
        // text can be read here and not in look.
        const QString note = TfrmPreview::instance()->report().pageText(0);
        QVERIFY2(note.contains(QStringLiteral("NOTA PINJAMAN")), qPrintable(note));
        QVERIFY(note.contains(QStringLiteral("Siti Aminah")));
        QVERIFY(note.contains(w.currentValue(QStringLiteral("nomerkartu")).toString()));
    }

    // The page "Riwayat Angsuran" docks the history; its years come from the payments.
    void historyPage()
    {
        TestEnv env;
        TDMInventory &dm = env.dm();
        // The dates are chosen for the limits: no payment in 2023 leaves a gap between the years,
        // and 29 February and 1 March lie on either side of a month's end.
        const QList<QPair<QDate, int>> payments{{QDate(2022, 6, 1), 100000}, {QDate(2024, 2, 29), 200000},
                                                {QDate(2024, 3, 1), 300000}};
        // The payments name loan 1 although no loan is stored; the history still lists them.
        for (const auto &[on, principal] : payments)
            dm.exec(QStringLiteral("INSERT INTO G12_angsuran (idpeminjaman, tglbayar, angsuranpokok, angsuranke, keterangan) "
                                   "VALUES (1, ?, ?, 1, 'Angsuran')"),
                    {on, principal});
        TfrmDaftarPinjaman w;
        w.show();
        int page = -1;
        for (int i = 0; i < w.PageControl1->count(); ++i)
            if (w.PageControl1->tabText(i) == QLatin1String("Riwayat Angsuran"))
                page = i;
        // Greater than zero rules out both a missing page, which leaves -1, and the first page.
        QVERIFY(page > 0);
        QVERIFY(w.PageControl1->isTabEnabled(page));
        w.PageControl1->setCurrentIndex(page);
        auto *h = w.PageControl1->widget(page)->findChild<TfrmLapGridAngsuran *>();
        QVERIFY(h);
        // The panel with the list's period gives way while the history is in front, which has
        // dates of its own.
        QVERIFY(!w.pnl6->isVisible());
        QCOMPARE(h->lblJudul->text(), QStringLiteral("Riwayat Angsuran"));

        QStringList years;
        for (int i = 0; i < h->tv1->topLevelItemCount(); ++i)
            years << h->tv1->topLevelItem(i)->text(0);
        // The tree runs from the first to the last payment year without a gap, so 2023 is there
        // with no payment in it.
        QCOMPARE(years, (QStringList{QStringLiteral("2022"), QStringLiteral("2023"), QStringLiteral("2024")}));
        QCOMPARE(h->tv1->topLevelItem(2)->childCount(), 12);
        QCOMPARE(h->dtpTanggal1->date(), Today);
        // Stays empty until btnSimpan is clicked for a period with payments.
        QCOMPARE(h->qry1->rowCount(), 0);

        // "Hari ini" locks the dates; a tree node still sets them.
        h->rb1->click();
        QVERIFY(!h->dtpTanggal1->isEnabled());
        // Child 1 is February, whose last day follows the year: the 29th in 2024 and the 28th in
        // 2023.
        h->tv1->setCurrentItem(h->tv1->topLevelItem(2)->child(1));
        QCOMPARE(h->dtpTanggal1->date(), QDate(2024, 2, 1));
        QCOMPARE(h->dtpTanggal2->date(), QDate(2024, 2, 29));
        h->tv1->setCurrentItem(h->tv1->topLevelItem(1)->child(1));
        QCOMPARE(h->dtpTanggal2->date(), QDate(2023, 2, 28));
        h->tv1->setCurrentItem(h->tv1->topLevelItem(2));
        QCOMPARE(h->dtpTanggal1->date(), QDate(2024, 1, 1));
        QCOMPARE(h->dtpTanggal2->date(), QDate(2024, 12, 31));
        h->btnSimpan->click();
        // The whole of 2024 takes in the payments of 29 February and 1 March and leaves out the
        // one of 2022.
        QCOMPARE(h->qry1->rowCount(), 2);
        QVERIFY(h->grd1->isColumnHidden(h->qry1->record().indexOf(QStringLiteral("tglbayar"))));

        h->rb2->click();
        QVERIFY(h->dtpTanggal1->isEnabled());
        QCOMPARE(h->dtpTanggal1->date(), QDate(2024, 3, 1));
        h->btnSimpan->click();
        // From 1 March on, the payment of 29 February falls out and one remains.
        QCOMPARE(h->qry1->rowCount(), 1);

        // The popup works: every row chosen, then copied with the titles.
        h->tv1->setCurrentItem(h->tv1->topLevelItem(0));
        // The node 2022 has set the start to 1 January of that year; moving the end alone
        // stretches the period over all three payments.
        h->dtpTanggal2->setDate(QDate(2024, 12, 31));
        h->btnSimpan->click();
        QCOMPARE(h->qry1->rowCount(), 3);
        h->mniPilihSemua->trigger();
        QCOMPARE(h->grd1->selectionModel()->selectedRows().size(), 3);
        // Emptied first, so text left over from before cannot pass for the copy.
        QApplication::clipboard()->clear();
        h->mniCopy->trigger();
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        // One line of titles and three rows. A line break after the last row would make it five.
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.first().startsWith(QStringLiteral("Angsuran Pokok\tAngsuran Bunga\t")));

        // Back on the first page the period returns.
        w.PageControl1->setCurrentIndex(0);
        QVERIFY(w.pnl6->isVisible());
    }
};

// Makes a QApplication, which the windows need.
QTEST_MAIN(TestLoanListWindows)
#include "tst_loanlistwindows.moc"
