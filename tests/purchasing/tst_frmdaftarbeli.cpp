// The purchase list window offscreen, opened from the main menu: the day's and month's
// purchases with their total, the period tree, a search that stays on screen while the popup
// posts, unposts and deletes (the questions answered through the message seam), the printed
// invoice, and a return edited from the return list in the return tables.

#include "tests/purchasing/purchasefixtures.h"

#include "pos/core/saleslists.h"
#include "purchasing/core/purchaselists.h"
#include "purchasing/core/returnsave.h"
#include "purchasing/ui/frmbeli1.h"
#include "purchasing/ui/frmdaftarbeli.h"

#include "shell/core/windowregistry.h"
#include "shell/ui/frminventory.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/windowopeners.h"

#include <QBrush>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace purchasefixtures;
using purchaselists::List;

namespace {

// Saves purchases and returns through the real save code, drives the list windows by clicks, keys
// and popup actions, and compares what the grids show with what the tables hold. The helpers read
// the database directly, so a list that fails to refresh cannot agree with itself. Questions are
// answered by queuing the reply before the action is triggered, and modal windows go to a
// replaceable runner that has to be cleared after use. A popup action needs a selected row and a
// call of pm1Popup first, which sets what is enabled for that row.
qint64 store(TDMInventory &dm, PurchaseKind kind, int supplier, const QString &number, const QStringList &codes)
{
    PurchaseDocument doc(dm, kind);
    fill(doc, supplier, number, codes);
    const SaveResult r = purchasesave::save(dm, session(), doc.value());
    // The check macros of Qt Test can only return from a void function, so a failed save ends the
    // whole program here rather than handing back an id that means nothing.
    if (!r.ok())
        qFatal("not saved: %s", qPrintable(r.message));
    return r.id.toLongLong();
}

// Reads the first column of the first row. No row and a NULL both come back as 0, so a caller that
// must tell a missing row from a zero has to count rows instead.
double value(const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = TDMInventory::instance()->exec(sql, params);
    return q.next() ? q.value(0).toDouble() : 0;
}

// Counts single pieces in the one fixture warehouse. Posting one MIE01 raises it by 1 and posting
// 2*MIE-DUS by 24; with no stock rows the COALESCE gives 0.
double stockOfMie()
{
    return value(QStringLiteral("SELECT COALESCE(SUM(jumlah), 0) FROM G6_mbarang_1 WHERE idgudang = ? AND idbarang = "
                                "(SELECT idbarang FROM G5_barang WHERE kode = 'MIE01')"),
                 {Warehouse});
}

// A number that is not in the table also reads as unposted, which is why the deletion below is
// checked with a count and not with this.
bool isPosted(const QString &number)
{
    return value(QStringLiteral("SELECT posted FROM G7_beli WHERE nobeli = ?"), {number}) != 0;
}

// Selects the row of the list whose number is `number`; false when it is not shown.
bool select(TfrmDaftarTransaksi &w, const QString &number)
{
    const int col = w.qryMaster->record().indexOf(QStringLiteral("nobeli"));
    for (int r = 0; r < w.qryMaster->rowCount(); ++r)
        if (w.qryMaster->index(r, col).data().toString() == number) {
            // Making the cell current is what selects the purchase: the popup and its actions work
            // on the grid's current row.
            w.grd1->setCurrentIndex(w.qryMaster->index(r, col));
            return true;
        }
    return false;
}

// Keeps the order of the model's rows, so comparing the result with a list checks the sorting as
// well as the contents.
QStringList shownNumbers(const TfrmDaftarTransaksi &w)
{
    QStringList out;
    for (int r = 0; r < w.qryMaster->rowCount(); ++r)
        out << w.qryMaster->record(r).value(QStringLiteral("nobeli")).toString();
    return out;
}

// Records the first page of every report previewed while it lives.
struct PreviewScript {
    PreviewScript()
    {
        // The runner is called in place of a modal loop and returns at once, so the page text is
        // taken while the preview window still exists. Windows of other types are ignored.
        openers::setModalRunner([this](QWidget *window) {
            if (auto *preview = qobject_cast<TfrmPreview *>(window))
                pages << preview->report().pageText(0);
            return 0;
        });
    }
    // The runner holds this object's address. Left installed, it would append to a destroyed list
    // at the next preview.
    ~PreviewScript() { openers::setModalRunner({}); }
    // A copy would clear the shared runner when it ended, while the original still counted on it.
    PreviewScript(const PreviewScript &) = delete;
    PreviewScript &operator=(const PreviewScript &) = delete;
    QStringList pages;
};

} // namespace

// Each test builds its own environment before anything else, so exact expectations such as one row
// in a return table do not depend on which tests ran earlier.
class TestFrmDaftarBeli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerPurchaseLists();
        windows::add<TfrmBeli1>("TfrmBeli1");
    }

    // One long scenario whose steps build on each other: the stock noted before the first posting
    // is still the base of the last check, and the search typed in the middle has to survive
    // posting, unposting and deleting.
    void listFromTheMenu()
    {
        TestEnv env;
        const Rows r = addRows();
        // Without this a save could post at once, and the Posting action would have nothing to do.
        setDirectPosting(false);
        TDMInventory &dm = env.dm();
        store(dm, PurchaseKind::Purchase, r.supplier, QStringLiteral("F-1"), {QStringLiteral("2*MIE-DUS")});
        store(dm, PurchaseKind::Purchase, r.supplier, QStringLiteral("F-2"), {QStringLiteral("MIE01")});
        const qint64 early =
            store(dm, PurchaseKind::Purchase, r.supplier, QStringLiteral("F-3"), {QStringLiteral("MIE01")});
        // The save dates a document today, so the date is changed in the table afterwards. F-3
        // goes to the first of the current month and F-4 to the month before, which separates the
        // day, month and year views.
        dm.exec(QStringLiteral("UPDATE G7_beli SET tglbeli = '2024-03-01' WHERE idpembelian = ?"), {early});
        const qint64 february =
            store(dm, PurchaseKind::Purchase, r.supplier, QStringLiteral("F-4"), {QStringLiteral("MIE01")});
        dm.exec(QStringLiteral("UPDATE G7_beli SET tglbeli = '2024-02-10' WHERE idpembelian = ?"), {february});
        const double total12 = value(QStringLiteral("SELECT SUM(totalbeli2) FROM G7_beli WHERE nobeli IN ('F-1', 'F-2')"));
        const double total2 = value(QStringLiteral("SELECT totalbeli2 FROM G7_beli WHERE nobeli = 'F-2'"));
        // The helper gives 0 for a missing row, and a zero total would make the footer checks
        // below prove very little.
        QVERIFY(total2 > 0);

        TfrmInventory main;
        main.show();
        main.runMenuItem(QStringLiteral("DaftarPembelian"));
        auto *w = qobject_cast<TfrmDaftarBeli *>(openers::findChildWindow(main.mdiArea(), QStringLiteral("frmDaftarBeli")));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(main.ActiveListCode, 10);

        // Today's purchases, the newest first, and their total.
        QCOMPARE(shownNumbers(*w), (QStringList{QStringLiteral("F-2"), QStringLiteral("F-1")}));
        QCOMPARE(w->lblFooter->text(), QStringLiteral("Total Beli: ") + lists::footerText(Money::fromDouble(total12)));
        QCOMPARE(w->qryDetail->rowCount(), 1);

        // The year of the period tree: a row per month; its first row narrows the list to
        // that date.
        QTreeWidgetItem *year = nullptr;
        for (int i = 0; i < w->tv1->topLevelItemCount(); ++i)
            if (w->tv1->topLevelItem(i)->text(0).contains(QStringLiteral("2024")))
                year = w->tv1->topLevelItem(i);
        QVERIFY(year);
        w->tv1->setCurrentItem(year);
        // The year holds two months: February with F-4, and March with the other three. The oldest
        // month comes first, so the list narrows to 10 February.
        QCOMPARE(w->qryTgl->rowCount(), 2);
        QCOMPARE(w->dtpTanggal1->date(), QDate(2024, 2, 10));
        QCOMPARE(shownNumbers(*w), QStringList{QStringLiteral("F-4")});

        // The month, then a search by number that stays on screen while the popup works on it.
        QTest::mouseClick(w->rb2, Qt::LeftButton);
        // The month is the current one, not the February the tree had just narrowed to: F-1, F-2
        // and F-3 are in it and F-4 is not.
        QCOMPARE(w->qryMaster->rowCount(), 3);
        w->edtCari->setFocus();
        QTest::keyClicks(w->edtCari, QStringLiteral("F-2"));
        QTest::keyClick(w->edtCari, Qt::Key_Return);
        QCOMPARE(shownNumbers(*w), QStringList{QStringLiteral("F-2")});
        // The footer must cover the found purchase alone. The same text is compared again after
        // posting, which shows that the refresh repeated the search instead of falling back to the
        // month.
        const QString searchedFooter = QStringLiteral("Total Beli: ") + lists::footerText(Money::fromDouble(total2));
        QCOMPARE(w->lblFooter->text(), searchedFooter);
        w->grd1->setFocus();
        w->activateWindow();

        QVERIFY(select(*w, QStringLiteral("F-2")));
        // Called directly, so the actions get their enabled state without a menu opening. A
        // disabled action ignores trigger(), so the checks on isEnabled() also guard the steps
        // that follow.
        w->pm1Popup();
        QVERIFY(w->Posting->isEnabled());
        QVERIFY(!w->unPosting->isEnabled());
        QVERIFY(w->P1->isEnabled());
        const double before = stockOfMie();
        // The reply has to be queued first, because the question is asked and answered while
        // trigger() is still running.
        env.messages.answer(QStringLiteral("Ya"));
        w->Posting->trigger();
        QVERIFY(isPosted(QStringLiteral("F-2")));
        QCOMPARE(stockOfMie(), before + 1);
        QCOMPARE(shownNumbers(*w), QStringList{QStringLiteral("F-2")});
        QCOMPARE(w->lblFooter->text(), searchedFooter);

        // Posted: unpost, neither post nor delete nor edit.
        QVERIFY(select(*w, QStringLiteral("F-2")));
        // The enabled states are from before the posting, so they are worked out again for the row
        // now selected.
        w->pm1Popup();
        QVERIFY(!w->Posting->isEnabled());
        QVERIFY(!w->Hapus->isEnabled());
        QVERIFY(!w->Edit->isEnabled());
        QVERIFY(w->unPosting->isEnabled());
        // Answered "Tidak": nothing happens.
        env.messages.answer(QStringLiteral("Tidak"));
        w->unPosting->trigger();
        QVERIFY(isPosted(QStringLiteral("F-2")));
        env.messages.answer(QStringLiteral("Ya"));
        // The popup is not prepared again after the refusal: the purchase is still posted and the
        // action still enabled, so the same trigger now meets the other answer.
        w->unPosting->trigger();
        QVERIFY(!isPosted(QStringLiteral("F-2")));
        QCOMPARE(stockOfMie(), before);
        QCOMPARE(shownNumbers(*w), QStringList{QStringLiteral("F-2")});

        // The invoice of the found purchase, always offered.
        {
            PreviewScript preview;
            w->P1->trigger();
            // Checked before the first page is read, since indexing an empty list would stop the
            // program instead of failing the test.
            QCOMPARE(preview.pages.size(), 1);
            const QString &page = preview.pages.at(0);
            for (const QString &text : {QStringLiteral("Faktur Pembelian"), QStringLiteral("F-2"),
                                        QStringLiteral("Sumber Rejeki"), QStringLiteral("Mie Instan"),
                                        QStringLiteral("Rupiah")})
                QVERIFY2(page.contains(text), qPrintable(text + QStringLiteral(" in:\n") + page));
        }

        // Deleted after its question; the search, with nothing left to find, shows nothing.
        QVERIFY(select(*w, QStringLiteral("F-2")));
        w->pm1Popup();
        QVERIFY(w->Hapus->isEnabled());
        env.messages.answer(QStringLiteral("Ya"));
        w->Hapus->trigger();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G7_beli WHERE nobeli = 'F-2'")), 0.0);
        QVERIFY(env.messages.texts().contains(QStringLiteral("Data Berhasil Dihapus")));
        QCOMPARE(w->qryMaster->rowCount(), 0);

        // "Posting Semua" from the month posts the unposted three that are left.
        w->RefreshClick();
        QTest::mouseClick(w->rb2, Qt::LeftButton);
        // F-1 and F-3 remain in the month: F-2 is deleted and F-4 lies in February.
        QCOMPARE(w->qryMaster->rowCount(), 2);
        w->pm1Popup();
        env.messages.answer(QStringLiteral("Ya"));
        w->PostingSemua->trigger();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G7_beli WHERE posted = 1")), 2.0);
        QVERIFY(!isPosted(QStringLiteral("F-4")));
        // F-2 was posted and unposted, so it adds nothing to the base. F-1 brings 24 pieces and
        // F-3 brings 1.
        QCOMPARE(stockOfMie(), before + 24 + 1);
    }

    // A return reopens from the return list in the return window; its save replaces the return
    // in the return tables and leaves the purchase that shares its id alone.
    void returnEditedInItsOwnTables()
    {
        TestEnv env;
        const Rows r = addRows();
        setDirectPosting(false);
        TDMInventory &dm = env.dm();
        const qint64 purchase =
            store(dm, PurchaseKind::Purchase, r.supplier, QStringLiteral("F-10"), {QStringLiteral("2*MIE-DUS")});
        const qint64 ret = store(dm, PurchaseKind::Return, r.supplier, QStringLiteral("R-10"), {QStringLiteral("3*MIE01")});
        // The two kinds number their documents separately, so the first of each gets the same id.
        // The test relies on this: a save aimed at the wrong tables would hit the purchase.
        QCOMPARE(ret, purchase);
        std::unique_ptr<QWidget> made(windows::create(QStringLiteral("TfrmDaftarBeli_Retur")));
        auto *w = qobject_cast<TfrmDaftarBeli *>(made.get());
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(select(*w, QStringLiteral("R-10")));
        w->pm1Popup();
        QVERIFY(w->Edit->isVisible());
        QVERIFY(w->Edit->isEnabled());
        bool returnWindow = false;
        // Runs inside the Edit trigger. A check macro cannot return from a lambda that gives back
        // an int, so the finding is kept in a flag and verified afterwards. The flag is captured
        // by reference, so the runner must be cleared before this function ends.
        openers::setModalRunner([&](QWidget *window) {
            auto *form = qobject_cast<TfrmBeli1 *>(window);
            if (!form)
                return 0;
            // No modal loop shows the form here, so it is shown by hand before its button is
            // clicked.
            form->show();
            returnWindow = form->document().kind().kind == PurchaseKind::Return && form->edtNoFaktur->text() == QStringLiteral("R-10");
            form->document().basket().setQuantity(0, 5);
            QTest::mouseClick(form->btnSimpan, Qt::LeftButton);
            return 0;
        });
        w->Edit->trigger();
        openers::setModalRunner({});
        QVERIFY(returnWindow);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G7_beli_retur")), 1.0);
        // The return was stored with 3 pieces and edited to 5. A sum of 8 would mean that the old
        // line had been left beside the new one.
        QCOMPARE(value(QStringLiteral("SELECT SUM(jumlahtotal) FROM G7_belidtl_retur")), 5.0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G10_returnbeli")), 1.0);
        QCOMPARE(value(QStringLiteral("SELECT SUM(jml) FROM G10_returnbelidetail")), 5.0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G7_beli WHERE idpembelian = ?"), {purchase}), 1.0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM G7_belidtl WHERE idbeli = ?"), {purchase}), 1.0);
        QCOMPARE(shownNumbers(*w), QStringList{QStringLiteral("R-10")});
    }

    // A click on a title of the period's summary sorts it by that column: descending first,
    // then each way in turn, the title marked. It sums the chosen period again even after a
    // summary row narrowed the dates to one day; another period starts in date order. Only
    // the summary's own columns reach its statement.
    void summarySortsByTitle_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("mariadb");
        QTest::newRow("sales") << QStringLiteral("sales") << false;
        QTest::newRow("purchases") << QStringLiteral("purchases") << false;
        QTest::newRow("purchase returns") << QStringLiteral("returns") << false;
        QTest::newRow("purchases, server") << QStringLiteral("purchases") << true;
    }
    void summarySortsByTitle()
    {
        QFETCH(QString, list);
        QFETCH(bool, mariadb);
        if (mariadb)
            REQUIRE_MARIADB();
        const std::unique_ptr<TestEnv> env = BackendFixture::session(mariadb);
        const lists::ListKind &k = list == QStringLiteral("sales")
                                       ? saleslists::kind(saleslists::List::Sales)
                                       : purchaselists::kind(list == QStringLiteral("returns") ? List::Returns : List::Purchases);
        // One document a month, the totals out of the months' order.
        const QList<QPair<QDate, int>> documents{{QDate(2024, 1, 20), 300}, {QDate(2024, 2, 10), 100}, {QDate(2024, 3, 2), 200}};
        // Table and column names come from the list kind, so one loop serves sales, purchases and
        // returns. Headers without lines are enough, because the summary adds up the header
        // totals.
        for (qsizetype i = 0; i < documents.size(); ++i)
            env->dm().exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, posted) VALUES (?, ?, ?, ?, 0)")
                               .arg(k.headerTable, k.headerKey, k.numberColumn, k.dateColumn, k.totalColumn),
                           {i + 1, QStringLiteral("N-%1").arg(i + 1), documents.at(i).first, documents.at(i).second});

        TfrmDaftarTransaksi w(k);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidgetItem *year = w.tv1->topLevelItem(w.tv1->topLevelItemCount() - 1);
        QCOMPARE(year->text(0), QStringLiteral("2024"));
        w.tv1->setCurrentItem(year);
        // The month goes through an integer so that its text is the same whatever type the
        // database driver returns for it.
        const auto months = [&w] {
            QStringList shown;
            for (int r = 0; r < w.qryTgl->rowCount(); ++r)
                shown << QString::number(w.qryTgl->record(r).value(QStringLiteral("bulan")).toInt());
            return shown;
        };
        QCOMPARE(months(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        const int total = w.qryTgl->record().indexOf(QStringLiteral("total"));
        const int month = w.qryTgl->record().indexOf(QStringLiteral("bulan"));
        QHeaderView *titles = w.MDBGrid2->horizontalHeader();
        // A header receives the mouse on its viewport. The middle of the section is clicked
        // because a press near its edge could start a resize instead of a sort.
        const auto clickTitle = [titles](int column) {
            QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                              QPoint(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                                     titles->height() / 2));
        };
        // An unmarked title yields an empty value, which converts to a default black brush and so
        // compares unequal to blue.
        const auto marked = [&w](int column) {
            return w.qryTgl->headerData(column, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color() == QColor(Qt::blue);
        };

        // February's row narrows the list to its day.
        w.MDBGrid2->setCurrentIndex(w.qryTgl->index(1, total));
        QCOMPARE(w.dtpTanggal1->date(), QDate(2024, 2, 10));
        clickTitle(total);
        // Descending by total: January 300, March 200, February 100. All three months are back
        // although the dates had been narrowed to one day in February.
        QCOMPARE(months(), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));
        QVERIFY(marked(total));
        clickTitle(total);
        QCOMPARE(months(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
        clickTitle(month);
        // A newly clicked column starts descending again, whichever way the previous one was
        // sorted.
        QCOMPARE(months(), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
        QVERIFY(marked(month));
        QVERIFY(!marked(total));
        // The list follows the summary's first row.
        QCOMPARE(w.dtpTanggal1->date(), QDate(2024, 3, 2));

        // Selecting the item that is already current sends no change signal, so the selection
        // moves to another node first and then back to the year.
        w.tv1->setCurrentItem(year->child(1));
        w.tv1->setCurrentItem(year);
        QCOMPARE(months(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QVERIFY(!marked(month));

        // The sort column here is not one of the summary's own. The statement must drop it and
        // fall back to date order, not carry the text into the SQL.
        const BoundStatement odd = lists::summary(k, core::DbContext(env->dm()).dialect(), true,
                                                  {QStringLiteral("total; DELETE FROM jv"), true});
        QVERIFY(!odd.sql.contains(QStringLiteral("DELETE")));
        QVERIFY(odd.sql.endsWith(QStringLiteral(" ORDER BY MIN(%1)").arg(k.dateColumn)));
    }

    // A purchase a return note names is not opened for editing: the list says why and the
    // purchase window does not appear.
    void returnedPurchaseNotOpened()
    {
        TestEnv env;
        const Rows r = addRows();
        setDirectPosting(false);
        TDMInventory &dm = env.dm();
        store(dm, PurchaseKind::Purchase, r.supplier, QStringLiteral("F-20"), {QStringLiteral("2*MIE-DUS")});
        // Built by hand because store() has no way to name the returned purchase, and that number
        // must be set before the save for the return to refer to F-20.
        PurchaseDocument ret(dm, PurchaseKind::Return);
        fill(ret, r.supplier, QStringLiteral("R-20"), {QStringLiteral("MIE01")});
        ret.setReturnedNumber(QStringLiteral("F-20"));
        const SaveResult returned = purchasesave::save(dm, session(), ret.value());
        QVERIFY2(returned.ok(), qPrintable(returned.message));

        std::unique_ptr<QWidget> made(windows::create(QStringLiteral("TfrmDaftarBeli")));
        auto *w = qobject_cast<TfrmDaftarBeli *>(made.get());
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(select(*w, QStringLiteral("F-20")));
        w->pm1Popup();
        bool opened = false;
        // Any modal window sets the flag, whatever its type, so this would also catch an
        // unexpected dialog.
        openers::setModalRunner([&](QWidget *) {
            opened = true;
            return 0;
        });
        w->Edit->trigger();
        openers::setModalRunner({});
        QVERIFY(!opened);
        // Exactly one message is expected. It also proves that Edit really ran, since a disabled
        // action would leave the flag unset as well.
        QCOMPARE(env.messages.texts(), QStringList{purchasesave::ReturnedEditText});
    }
};

QTEST_MAIN(TestFrmDaftarBeli)
#include "tst_frmdaftarbeli.moc"
