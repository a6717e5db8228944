/*
 * Tests the base list window through a small descendant on two scratch tables, and the sorting and
 * period helpers directly. A window test builds a TestEnv, creates the tables and then the list;
 * showing the list runs FormShow, which sets the statement, fills the period tree and opens the
 * query. After that, clicks, keys or direct handler calls act on it, and the test compares the
 * model's rows, the current statement and the recorded messages. Answers to questions and file
 * dialogs must be queued before the action that asks. The environment's clock stands at 5 March
 * 2024, 10:15.
 */
#include "shell/ui/frmmaster.h"
#include "shell/ui/gradientpanel.h"
#include "shell/core/listsort.h"
#include "shell/core/periods.h"
#include "shell/ui/sadrimoedit.h"
#include "tests/support/testenv.h"
#include "tests/support/xlsxsheet.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QSignalSpy>
#include <QMenuBar>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QRadioButton>

namespace {

// The tests address columns by position: 0 is id, 1 kode, 2 nama, 3 tgl. There is no ORDER BY, so
// the sort clause can be appended at the end.
const QString PlainList = QStringLiteral("SELECT id, kode, nama, tgl FROM tst_list");
// Both ends belong to the range. The dates are ISO text, which compares in the same order as the
// dates themselves.
const QString DatedList = QStringLiteral("SELECT id, kode, nama, tgl FROM tst_list WHERE tgl >= :TGL1 AND tgl <= :TGL2");

// A list window as the descendants build one: its statements, its delete, a period tree
// and a search box of its own.
class TestList : public TfrmMaster {
public:
    // The base knows nothing of these two members and finds the tree by its object name, so the
    // names must be set before the window is shown. Both widgets are children of the window, which
    // deletes them.
    explicit TestList(QString base = PlainList) : m_base(std::move(base))
    {
        tv1 = new QTreeWidget(this);
        tv1->setObjectName(QStringLiteral("tv1"));
        edtCari = new TSadrimoEdit(this);
        edtCari->setObjectName(QStringLiteral("edtCari"));
    }

    void btnHapusClick() override
    {
        TableCaption = QStringLiteral("daftar uji");
        // The statements are copied at each click, so a test can replace checkSql or deleteSql at
        // any time before it deletes.
        CheckSql = checkSql;
        DeleteSql = deleteSql;
        // Deletes as the supplier list does.
        Door = QStringLiteral("TfrmMasterSupplier");
        TfrmMaster::btnHapusClick();
    }

    QString m_base;
    // MAX over no matching rows still returns one row, holding NULL. The guard therefore has to
    // take an empty value as "not in use".
    QString checkSql = QStringLiteral("SELECT MAX(idlist) FROM tst_block WHERE idlist = :NoUrut");
    QString deleteSql = QStringLiteral("DELETE FROM tst_list WHERE id = :NoUrut");
    QTreeWidget *tv1;
    TSadrimoEdit *edtCari;
    // Counts the runs of the after-open hook. A refresh that fails must not raise it.
    int afterOpen = 0;

protected:
    // The statement and the tree must be ready before the base's FormShow, which opens the list.
    // As BaseSql is set again here, a test that wants another statement has to assign it after
    // show().
    void FormShow() override
    {
        BaseSql = m_base;
        PeriodTreeName = QStringLiteral("tv1");
        FillPeriodTree();
        TfrmMaster::FormShow();
    }
    void qryMasterAfterOpen() override { ++afterOpen; }
};

// Returns the display text of one column from top to bottom, in the model's current order, so it
// checks content and sorting at once.
QStringList column(const QAbstractItemModel *m, int col)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, col).data().toString();
    return out;
}

void addRow(TestEnv &env, const QString &kode, const QString &nama, const QString &tgl)
{
    env.dm().exec(QStringLiteral("INSERT INTO tst_list (kode, nama, tgl) VALUES (?, ?, ?)"), {kode, nama, tgl});
}

// The rows go in as B, A, C, so insertion order differs from both sort directions. Their dates are
// today, the first of this month and the leap day before it, which puts them on different sides of
// the ranges used below.
void makeTables(TestEnv &env)
{
    env.dm().exec(QStringLiteral("CREATE TABLE tst_list (id INTEGER PRIMARY KEY AUTOINCREMENT, kode TEXT, nama TEXT, tgl TEXT)"));
    env.dm().exec(QStringLiteral("CREATE TABLE tst_block (idlist INTEGER)"));
    addRow(env, QStringLiteral("B"), QStringLiteral("Budi"), QStringLiteral("2024-03-05"));
    addRow(env, QStringLiteral("A"), QStringLiteral("Ani"), QStringLiteral("2024-03-01"));
    addRow(env, QStringLiteral("C"), QStringLiteral("Citra"), QStringLiteral("2024-02-29"));
}

// Asks the table itself and not the list, so a delete that only changes the display is noticed.
int count(TestEnv &env) { return env.dm().scalar(QStringLiteral("SELECT COUNT(*) FROM tst_list")).toInt(); }

// Clicks the middle of the title, away from the edges where a drag would resize the column. The
// position is relative to the header's viewport, which receives the mouse events, so the column
// has to be scrolled into view and the window wide enough.
void clickTitle(TfrmMaster &w, int col)
{
    QHeaderView *h = w.grd1->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2));
}

// Finds the row by its exact code in column 1. If the code is missing, QVERIFY leaves only this
// helper: the test is marked as failed, but the caller goes on without the wanted selection.
void selectRow(TfrmMaster &w, const QString &kode)
{
    const int row = int(column(w.qryMaster, 1).indexOf(kode));
    QVERIFY(row >= 0);
    w.grd1->setCurrentIndex(w.qryMaster->index(row, 1));
}

} // namespace

class TestFrmMaster : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The window is not shown here: properties, named children and the clock text must be in place
    // right after construction, because openers set them before showing.
    void openedByTheMenusWay()
    {
        TestEnv env;
        makeTables(env);
        TestList w;
        // setProperty returns true only for a property the class declares; an undeclared name
        // would just be stored as a dynamic one and return false.
        QVERIFY(w.setProperty("ListMode", QStringLiteral("Tanggal")));
        w.findChild<QLabel *>(QStringLiteral("lblMaster"))->setText(QStringLiteral("Daftar Uji"));
        QCOMPARE(w.ListMode, QStringLiteral("Tanggal"));
        QCOMPARE(w.lblMaster->text(), QStringLiteral("Daftar Uji"));
        // The components the descendants and openers use are there by name.
        for (const char *name : {"pnl1", "GradientPanel1", "DigitalClock1", "edtPeriode", "edtYear", "pnl6", "lblTanggal",
                                 "dtpTanggal1", "lblTanggal2", "dtpTanggal2", "rb1", "rb2", "PageControl1", "TabSheet1",
                                 "pnl1Master", "grd1", "pnl2", "btnTambah", "btnEdit", "btnHapus", "dbnvgr1", "qryMaster",
                                 "pm1", "Tambah", "Edit", "Hapus", "Detail", "Refresh", "Export"})
            QVERIFY2(w.findChild<QObject *>(QString::fromLatin1(name)), name);
        QVERIFY(!w.Export->isVisible());
        // "Today" is the starting choice, and that is why the date pickers start locked.
        QVERIFY(w.rb1->isChecked());
        QVERIFY(!w.dtpTanggal1->isEnabled());
        QCOMPARE(w.DigitalClock1->text(), QStringLiteral("10:15:00"));
    }

    void plainListHidesTheDateBar()
    {
        TestEnv env;
        makeTables(env);
        TestList w;
        w.show();
        QVERIFY(!w.pnl6->isVisible());
        QCOMPARE(w.qryMaster->rowCount(), 3);
        QCOMPARE(w.CurrentSql, PlainList);
        // Showing the window must open the query once, not once for the statement and again for
        // the tree or the date bar.
        QCOMPARE(w.afterOpen, 1);
    }

    void datedListShowsTheRange()
    {
        TestEnv env;
        makeTables(env);
        TestList w(DatedList);
        // Must be set before show(), since the first open already depends on it for binding the
        // dates.
        w.ListMode = QStringLiteral("Tanggal");
        w.show();
        QVERIFY(w.pnl6->isVisible());
        QCOMPARE(column(w.qryMaster, 1), QStringList{QStringLiteral("B")});   // today, 5 March 2024

        // "Bulan ini" frees the pickers without reopening; a refresh takes the range.
        w.rb2->click();
        QVERIFY(w.dtpTanggal1->isEnabled());
        w.dtpTanggal1->setDate(QDate(2024, 2, 1));
        w.dtpTanggal2->setDate(QDate(2024, 3, 1));
        // Still the one row of today: changing the pickers alone does not run the query.
        QCOMPARE(w.qryMaster->rowCount(), 1);
        w.RefreshClick();
        // The range ends on 1 March, so A, dated that very day, is in; C of 29 February is in as
        // well, and B of 5 March is out.
        QCOMPARE(column(w.qryMaster, 1), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));

        // "Hari ini" sets both to today, locks them and reopens.
        w.rb1->click();
        QVERIFY(!w.dtpTanggal1->isEnabled());
        // The second picker stood at 1 March, so this shows that it was really set back to today.
        QCOMPARE(w.dtpTanggal2->date(), QDate(2024, 3, 5));
        QCOMPARE(column(w.qryMaster, 1), QStringList{QStringLiteral("B")});
        QVERIFY(env.messages.shown.isEmpty());
    }

    // A list that opened its page by the pickers' dates (the transaction lists do, whatever
    // their list mode) reopens the same way when another save changes its table.
    void listOpenedByDateRefreshesByDate()
    {
        TestEnv env;
        makeTables(env);
        TestList w(DatedList);
        w.show();   // its plain first open cannot bind the dates: reported, as a failing query is
        // Drops the report of the first open, so that the check below sees only messages from the
        // reopening.
        env.messages.clear();
        w.dtpTanggal1->setDate(QDate(2024, 2, 1));
        w.dtpTanggal2->setDate(QDate(2024, 3, 31));
        QVERIFY(w.OpenMasterQueryByDate());
        const int before = w.qryMaster->rowCount();
        // Nothing here asks for a refresh; the finished transaction has to cause it. The new date
        // lies inside the range of February and March, so the list grows from 3 rows to 4. The
        // count is read without running the event loop, so the reopening must be done when
        // transaction() returns.
        env.dm().transaction([&] { addRow(env, QStringLiteral("D"), QStringLiteral("Dodol"), QStringLiteral("2024-03-10")); });
        QVERIFY2(env.messages.shown.isEmpty(), qPrintable(env.messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(w.qryMaster->rowCount(), before + 1);
    }

    void failingQueriesAreReported_data()
    {
        QTest::addColumn<bool>("dated");
        QTest::newRow("plain") << false;
        QTest::newRow("dated") << true;
    }

    // Opens a good list, swaps in a statement with an unknown column and refreshes. The plain case
    // starts with 3 rows and the dated one with 1; both must keep them.
    void failingQueriesAreReported()
    {
        QFETCH(bool, dated);
        TestEnv env;
        makeTables(env);
        TestList w(dated ? DatedList : PlainList);
        if (dated)
            w.ListMode = QStringLiteral("Tanggal");
        w.show();
        const int rows = w.qryMaster->rowCount();
        QVERIFY(rows > 0);
        // Assigned after show(), because FormShow would overwrite it. The dated variant keeps both
        // placeholders, so the unknown column is the only error.
        w.BaseSql = QStringLiteral("SELECT id, tidak_ada FROM tst_list")
                    + (dated ? QStringLiteral(" WHERE tgl >= :TGL1 AND tgl <= :TGL2") : QString());
        w.RefreshClick();
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown.first().icon, MsgIcon::Error);
        QVERIFY(env.messages.shown.first().text.contains(QStringLiteral("tidak_ada")));
        // The list stays as it was, and says so instead of looking refreshed.
        QCOMPARE(w.qryMaster->rowCount(), rows);
        QCOMPARE(w.afterOpen, 1);
    }

    void f5PicksUpANewRow()
    {
        TestEnv env;
        makeTables(env);
        TestList w;
        w.show();
        QCOMPARE(w.qryMaster->rowCount(), 3);
        addRow(env, QStringLiteral("D"), QStringLiteral("Dewi"), QStringLiteral("2024-03-05"));
        w.grd1->setFocus();
        // The key goes to the grid, which has the focus in normal use, so the window must catch F5
        // although a child receives it.
        QTest::keyClick(w.grd1, Qt::Key_F5);
        QCOMPARE(w.qryMaster->rowCount(), 4);
        QVERIFY(column(w.qryMaster, 1).contains(QStringLiteral("D")));
    }

    void escapeClosesAndFrees()
    {
        TestEnv env;
        makeTables(env);
        QPointer<TestList> w = new TestList;
        w->show();
        QTest::keyClick(w->grd1, Qt::Key_Escape);
        // Closing only schedules the deletion. No event loop runs in the test, so the pending
        // delete has to be delivered by hand before the pointer can become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }

    // As a child window the list sits inside a frame that is a widget of its own. Escape reaches
    // the list, but the frame has to close and be freed with it.
    void escapeClosesTheChildWindowFrame()
    {
        TestEnv env;
        makeTables(env);
        QMdiArea area;
        auto *w = new TestList;
        QPointer<QMdiSubWindow> frame = area.addSubWindow(w);
        area.show();
        frame->show();
        QVERIFY(frame->isVisible());
        QCOMPARE(w->qryMaster->rowCount(), 3);
        QTest::keyClick(w->grd1, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The frame goes with the list, not only the list out of an empty frame.
        QVERIFY(frame.isNull());
        QVERIFY(area.subWindowList().isEmpty());
    }

    // A list opened in the main window's frame takes the keyboard: its Alt+T is "Tambah", not
    // the main menu's "Tools", from the first key on.
    void openedListTakesTheKeyboard()
    {
        TestEnv env;
        makeTables(env);
        QMainWindow main;
        // The ampersand claims Alt+T for this menu, the same key as the list's add button, so the
        // two compete.
        QMenu *tools = main.menuBar()->addMenu(QStringLiteral("&Tools"));
        tools->addAction(QStringLiteral("Kalkulator"));
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto *w = new TestList;
        QMdiSubWindow *frame = area->addSubWindow(w);
        w->show();
        frame->showMaximized();
        area->setActiveSubWindow(frame);
        // Focus moves only while events are processed, so this waits until the focused widget is
        // one inside the list.
        QTRY_VERIFY(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()));
        QSignalSpy added(w->btnTambah, &QPushButton::clicked);
        // Sent to the focused widget, as the keyboard would do. With the focus left outside the
        // list, Alt+T could open the menu instead.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        QTRY_COMPARE(added.count(), 1);
        QVERIFY(!tools->isVisible());
    }

    void titleClicksSortDescAscDesc()
    {
        TestEnv env;
        makeTables(env);
        TestList w;
        // Wide enough for the titles of columns 1 and 2 to be on screen, where clickTitle can hit
        // them.
        w.resize(800, 400);
        w.show();
        const QStringList desc{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")};
        const QStringList asc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

        clickTitle(w, 1);
        // The clause is added to the plain statement each time. Were it added to the current one,
        // the second click would yield two ORDER BY parts.
        QCOMPARE(w.CurrentSql, PlainList + QStringLiteral(" ORDER BY kode DESC"));
        QCOMPARE(column(w.qryMaster, 1), desc);
        // The mark Up goes with DESC and Down with ASC, which is easy to turn round by mistake.
        QCOMPARE(w.sortState().mark(1), ListSort::Mark::Up);
        QCOMPARE(w.qryMaster->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::blue));

        clickTitle(w, 1);
        QCOMPARE(w.CurrentSql, PlainList + QStringLiteral(" ORDER BY kode ASC"));
        QCOMPARE(column(w.qryMaster, 1), asc);
        QCOMPARE(w.sortState().mark(1), ListSort::Mark::Down);

        clickTitle(w, 1);
        QCOMPARE(w.CurrentSql, PlainList + QStringLiteral(" ORDER BY kode DESC"));
        QCOMPARE(column(w.qryMaster, 1), desc);

        // Another column starts descending and takes the mark from the first.
        clickTitle(w, 2);
        QCOMPARE(w.CurrentSql, PlainList + QStringLiteral(" ORDER BY nama DESC"));
        QCOMPARE(column(w.qryMaster, 2), (QStringList{QStringLiteral("Citra"), QStringLiteral("Budi"), QStringLiteral("Ani")}));
        QCOMPARE(w.sortState().mark(1), ListSort::Mark::None);
        QCOMPARE(w.sortState().markedColumn(), 2);
        // A column that loses the mark must give no colour at all, so that the header falls back
        // to its normal one.
        QVERIFY(!w.qryMaster->headerData(1, Qt::Horizontal, Qt::ForegroundRole).isValid());
    }

    void sortKeepsTheDateRange()
    {
        TestEnv env;
        makeTables(env);
        TestList w(DatedList);
        w.ListMode = QStringLiteral("Tanggal");
        w.show();
        // The pickers are locked under "today", but code can still set them. No refresh follows,
        // so the list holds only B until the sort reopens it with the new dates and shows all
        // three rows.
        w.dtpTanggal1->setDate(QDate(2024, 2, 1));
        w.dtpTanggal2->setDate(QDate(2024, 3, 31));
        w.grd1TitleClick(1);
        QCOMPARE(column(w.qryMaster, 1), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
    }

    void onlyTheGridsColumnsReachOrderBy()
    {
        TestEnv env;
        makeTables(env);
        // A result column whose name is not a plain name is ordered by its position.
        TestList w(QStringLiteral("SELECT id, kode AS \"kode; DELETE FROM tst_list\" FROM tst_list"));
        w.show();
        w.grd1TitleClick(1);
        // Columns count from 0 in the grid and from 1 in ORDER BY, so column 1 becomes position 2.
        QVERIFY(w.CurrentSql.endsWith(QStringLiteral(" ORDER BY 2 DESC")));
        QCOMPARE(column(w.qryMaster, 1), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
        // The column name contains a DELETE; the three rows prove it was not run as part of the
        // statement.
        QCOMPARE(count(env), 3);
        // A column the grid does not have changes nothing.
        const QString before = w.CurrentSql;
        w.grd1TitleClick(7);
        w.grd1TitleClick(-1);
        QCOMPARE(w.CurrentSql, before);
    }

    // A plain name that occurs once is used as it is; other names are replaced by the column's
    // position, which cannot carry text into the statement.
    void orderClauses_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("clause");   // empty: no clause
        const QStringList plain{QStringLiteral("idpembeli"), QStringLiteral("kode"), QStringLiteral("nama")};
        QTest::newRow("field name") << plain << 1 << " ORDER BY kode DESC";
        QTest::newRow("first column") << plain << 0 << " ORDER BY idpembeli DESC";
        QTest::newRow("beyond the grid") << plain << 3 << "";
        QTest::newRow("negative") << plain << -1 << "";
        QTest::newRow("computed column by position")
            << QStringList{QStringLiteral("tgljual"), QStringLiteral("sum(totaljual2)")} << 1 << " ORDER BY 2 DESC";
        // Names are compared without regard to case: "kode" and "KODE" would be ambiguous, so
        // column 0 is ordered as position 1.
        QTest::newRow("name twice by position")
            << QStringList{QStringLiteral("kode"), QStringLiteral("nama"), QStringLiteral("KODE")} << 0 << " ORDER BY 1 DESC";
        QTest::newRow("text with a statement by position")
            << QStringList{QStringLiteral("id"), QStringLiteral("x; DROP TABLE G1_Op")} << 1 << " ORDER BY 2 DESC";
        QTest::newRow("quote by position") << QStringList{QStringLiteral("a'b")} << 0 << " ORDER BY 1 DESC";
        QTest::newRow("empty name by position") << QStringList{QString()} << 0 << " ORDER BY 1 DESC";
    }

    void orderClauses()
    {
        QFETCH(QStringList, fields);
        QFETCH(int, column);
        QFETCH(QString, clause);
        // A fresh state has no marked column, so the clauses asked from it are descending.
        const ListSort sort;
        const std::optional<QString> got = sort.orderClause(column, fields);
        // No clause and an empty clause look the same here; the rows that expect nothing use an
        // empty string for both.
        QCOMPARE(got.value_or(QString()), clause);
    }

    // For a month the range runs from its first to its last day, with the number of days. For a
    // year node the month and the day count are 0 and the range covers the whole year.
    void periodRanges_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("days");
        QTest::newRow("Februari 2024, leap") << "2024" << "Februari" << 2 << QDate(2024, 2, 1) << QDate(2024, 2, 29) << 29;
        QTest::newRow("Februari 2023") << "2023" << "Februari" << 2 << QDate(2023, 2, 1) << QDate(2023, 2, 28) << 28;
        // Century years are leap years only when divisible by 400, so 1900 has 28 days in February
        // and 2000 has 29.
        QTest::newRow("Februari 1900") << "1900" << "Februari" << 2 << QDate(1900, 2, 1) << QDate(1900, 2, 28) << 28;
        QTest::newRow("Februari 2000") << "2000" << "Februari" << 2 << QDate(2000, 2, 1) << QDate(2000, 2, 29) << 29;
        QTest::newRow("Januari") << "2024" << "Januari" << 1 << QDate(2024, 1, 1) << QDate(2024, 1, 31) << 31;
        QTest::newRow("April") << "2024" << "April" << 4 << QDate(2024, 4, 1) << QDate(2024, 4, 30) << 30;
        QTest::newRow("Desember") << "2024" << "Desember" << 12 << QDate(2024, 12, 1) << QDate(2024, 12, 31) << 31;
        QTest::newRow("year node") << "2024" << "2024" << 0 << QDate(2024, 1, 1) << QDate(2024, 12, 31) << 0;
        // Month names must match letter for letter; other text counts as a year node, and the
        // dates then come from the year alone.
        QTest::newRow("month name in other letters is a year") << "2024" << "februari" << 0 << QDate(2024, 1, 1)
                                                             << QDate(2024, 12, 31) << 0;
        // The month is still recognised as 3, but without a readable year both dates stay invalid
        // and the day count is 0.
        QTest::newRow("no year") << "tahun" << "Maret" << 3 << QDate() << QDate() << 0;
    }

    void periodRanges()
    {
        QFETCH(QString, year);
        QFETCH(QString, node);
        QFETCH(int, month);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, days);
        const periods::Range r = periods::rangeOf(year, node);
        QCOMPARE(r.monthNumber, month);
        QCOMPARE(r.from, from);
        QCOMPARE(r.to, to);
        QCOMPARE(r.monthDays, days);
    }

    void periodYears_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("years");
        // Both ends count: 2017 - 2015 + 1 gives 3 years. A current year before the first one
        // gives an empty tree, not an error.
        QTest::newRow("three years") << 2015 << 2017 << 3;
        QTest::newRow("one year") << 2024 << 2024 << 1;
        QTest::newRow("current before first") << 2018 << 2017 << 0;
    }

    void periodYears()
    {
        QFETCH(int, first);
        QFETCH(int, current);
        QFETCH(int, years);
        TestEnv env;
        makeTables(env);
        // Has to happen before show(), because FormShow fills the tree from these two years.
        env.dm().exec(QStringLiteral("UPDATE ") + schema::tableNames().Tbl_G1_x
                          + QStringLiteral(" SET awaltahun = ?, tahun = ?"),
                      {first, current});
        TestList w;
        w.show();
        QCOMPARE(w.tv1->topLevelItemCount(), years);
        for (int i = 0; i < years; ++i) {
            const QTreeWidgetItem *y = w.tv1->topLevelItem(i);
            QCOMPARE(y->text(0), QString::number(first + i));
            QCOMPARE(y->childCount(), 12);
            QCOMPARE(y->child(0)->text(0), QStringLiteral("Januari"));
            QCOMPARE(y->child(11)->text(0), QStringLiteral("Desember"));
        }
    }

    void choosingANodeSetsThePickers()
    {
        TestEnv env;
        makeTables(env);
        env.dm().exec(QStringLiteral("UPDATE ") + schema::tableNames().Tbl_G1_x
                      + QStringLiteral(" SET awaltahun = 2023, tahun = 2024"));
        TestList w;
        w.show();
        // The tree starts at 2023, so item 1 is 2024, and its child 1 is February because months
        // count from 0 in the tree.
        const QTreeWidgetItem *y2024 = w.tv1->topLevelItem(1);
        w.ChoosePeriodNode(y2024->child(1));
        QCOMPARE(w.YearText, QStringLiteral("2024"));
        QCOMPARE(w.MonthName, QStringLiteral("Februari"));
        // The month is kept twice, as text without a leading zero and as a number in CurMonth;
        // both must follow the chosen node.
        QCOMPARE(w.MonthNumber, QStringLiteral("2"));
        QCOMPARE(w.dtpTanggal1->date(), QDate(2024, 2, 1));
        QCOMPARE(w.dtpTanggal2->date(), QDate(2024, 2, 29));
        QCOMPARE(w.CurYear, 2024);
        QCOMPARE(w.CurMonth, 2);
        QCOMPARE(w.CurDay, 1);
        QCOMPARE(w.MonthDays, 29);

        // A year node has no month, so the text becomes "0" and the pickers span the whole of
        // 2023.
        w.ChoosePeriodNode(w.tv1->topLevelItem(0));
        QCOMPARE(w.MonthNumber, QStringLiteral("0"));
        QCOMPARE(w.dtpTanggal1->date(), QDate(2023, 1, 1));
        QCOMPARE(w.dtpTanggal2->date(), QDate(2023, 12, 31));
    }

    void deleteAsksFirst()
    {
        TestEnv env;
        makeTables(env);
        TestList w;
        w.show();
        selectRow(w, QStringLiteral("A"));
        // The answer is queued first because the click does not return until the question has been
        // answered.
        env.messages.answer(QStringLiteral("Tidak"));
        w.btnHapus->click();
        QCOMPARE(env.messages.shown.size(), 1);
        const auto &q = env.messages.shown.first();
        // The text names the selected row's code and the caption that TestList sets on the click,
        // which also shows that the button reaches the overridden handler.
        QCOMPARE(q.text, QStringLiteral("Anda ingin dan yakin ingin menghapus data A\r\npada tabel daftar uji ??\r\n"
                                        "Tekan Ya Untuk Melanjutkan"));
        QCOMPARE(q.caption, QStringLiteral("Konfirmasi"));
        QCOMPARE(q.icon, MsgIcon::Question);
        QCOMPARE(q.buttons, (QStringList{QStringLiteral("Ya"), QStringLiteral("Tidak")}));
        QCOMPARE(count(env), 3);
        // Saying no must not leave a transaction open, or later work on the connection would end
        // up inside it.
        QVERIFY(!env.dm().inTransaction());
    }

    // The guard refuses only for a value above 0. No row, NULL, 0 and an empty check statement all
    // let the delete go on, the last even when the row is in use.
    void deleteGuard_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<bool>("rowInUse");
        QTest::addColumn<bool>("deleted");
        const QString maxOf = QStringLiteral("SELECT MAX(idlist) FROM tst_block WHERE idlist = :NoUrut");
        QTest::newRow("check without a row") << "SELECT idlist FROM tst_block WHERE idlist = :NoUrut" << false << true;
        QTest::newRow("check with an empty value") << maxOf << false << true;
        QTest::newRow("check value 0") << "SELECT COUNT(*) FROM tst_block WHERE idlist = :NoUrut" << false << true;
        QTest::newRow("no check") << "" << true << true;
        QTest::newRow("check value above 0 refuses") << maxOf << true << false;
    }

    void deleteGuard()
    {
        QFETCH(QString, check);
        QFETCH(bool, rowInUse);
        QFETCH(bool, deleted);
        TestEnv env;
        makeTables(env);
        // The id is looked up by code, since it depends on the order in which makeTables inserts.
        const int idA = env.dm().scalar(QStringLiteral("SELECT id FROM tst_list WHERE kode = 'A'")).toInt();
        if (rowInUse)
            env.dm().exec(QStringLiteral("INSERT INTO tst_block (idlist) VALUES (?)"), {idA});
        TestList w;
        w.checkSql = check;
        w.show();
        selectRow(w, QStringLiteral("A"));
        env.messages.answer(QStringLiteral("Ya"));
        w.btnHapusClick();
        QCOMPARE(count(env), deleted ? 2 : 3);
        // The list must agree with the table without an extra refresh: it reopens after a delete
        // and stays as it is after a refusal.
        QCOMPARE(w.qryMaster->rowCount(), deleted ? 2 : 3);
        QCOMPARE(column(w.qryMaster, 1).contains(QStringLiteral("A")), !deleted);
        if (!deleted) {
            // The first message is the question, the second the refusal. A delete that succeeds
            // shows only the question.
            QCOMPARE(env.messages.shown.size(), 2);
            QCOMPARE(env.messages.shown.last().text, QStringLiteral("Data ini tidak boleh dihapus"));
            QCOMPARE(env.messages.shown.last().caption, QStringLiteral("Pesan"));
            QCOMPARE(env.messages.shown.last().icon, MsgIcon::Warning);
        } else {
            QCOMPARE(env.messages.shown.size(), 1);
        }
        QVERIFY(!env.dm().inTransaction());
    }

    void failedDeleteIsReported()
    {
        TestEnv env;
        makeTables(env);
        TestList w;
        // The check still passes and the question is answered with yes, so the failure comes from
        // the delete statement itself.
        w.deleteSql = QStringLiteral("DELETE FROM tst_tidak_ada WHERE id = :NoUrut");
        w.show();
        selectRow(w, QStringLiteral("B"));
        env.messages.answer(QStringLiteral("Ya"));
        w.btnHapusClick();
        QCOMPARE(env.messages.shown.size(), 2);
        const auto &e = env.messages.shown.last();
        QVERIFY(e.text.startsWith(QStringLiteral("Data gagal dihapus !\r\nPesan kesalahan : \r\n")));
        QVERIFY(e.text.contains(QStringLiteral("tst_tidak_ada")));
        QCOMPARE(e.icon, MsgIcon::Error);
        QCOMPARE(count(env), 3);
        QCOMPARE(w.qryMaster->rowCount(), 3);
        // The failed delete must also have ended its transaction.
        QVERIFY(!env.dm().inTransaction());
    }

    void deleteInADatedListKeepsTheRange()
    {
        TestEnv env;
        makeTables(env);
        TestList w(DatedList);
        w.ListMode = QStringLiteral("Tanggal");
        w.show();
        // Leaves "today", which would lock the pickers and hold both at the current date.
        w.rb2->click();
        w.dtpTanggal1->setDate(QDate(2024, 2, 1));
        w.dtpTanggal2->setDate(QDate(2024, 3, 31));
        w.RefreshClick();
        selectRow(w, QStringLiteral("A"));
        env.messages.answer(QStringLiteral("Ya"));
        w.btnHapusClick();
        // The range of February and March covers all three rows, so B and C remain. Falling back
        // to today would show only B.
        QCOMPARE(column(w.qryMaster, 1), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
        // The only message is the question. A plain reopen could not bind the two dates and would
        // add an error.
        QCOMPARE(env.messages.shown.size(), 1);
    }

    void deleteWithoutARowDoesNothing()
    {
        TestEnv env;
        makeTables(env);
        // Emptied before show(), so the list opens without a current row and not even the question
        // may appear.
        env.dm().exec(QStringLiteral("DELETE FROM tst_list"));
        TestList w;
        w.show();
        w.btnHapusClick();
        QVERIFY(env.messages.shown.isEmpty());
    }

    void coloursFromTheSettingsFile()
    {
        TestEnv env;
        makeTables(env);
        TestList w;
        w.show();
        // The design colours are read before any setting is written, as the values to compare with
        // later.
        const QColor designPnl6 = w.pnl6->palette().color(QPalette::Window);
        const QColor designFocus = w.edtCari->warnaOnEnter();
        // Colours are written as blue, green, red from the high byte down, so $000000FF is pure
        // red and $00F3FECD becomes the RGB value CD FE F3.
        env.setSetting(QStringLiteral("View"), QStringLiteral("Pnl1"), QStringLiteral("$000000FF"));
        env.setSetting(QStringLiteral("View"), QStringLiteral("Pnl6"), QStringLiteral("bukan warna"));
        env.setSetting(QStringLiteral("View"), QStringLiteral("GridColorFrom"), QStringLiteral("clYellow"));
        env.setSetting(QStringLiteral("View"), QStringLiteral("fontmaster"), QStringLiteral("$00FF0000"));
        env.setSetting(QStringLiteral("View"), QStringLiteral("Grid"), QStringLiteral("$00F3FECD"));
        env.setSetting(QStringLiteral("Setting"), QStringLiteral("cabang"), QStringLiteral("3"));
        // The settings are read again on each activation, so changed colours show without
        // reopening the window.
        w.FormActivate();
        QCOMPARE(w.pnl1->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(w.pnl6->palette().color(QPalette::Window), designPnl6);   // a bad colour keeps the design
        QCOMPARE(w.GradientPanel1->colorFrom(), QColor(255, 255, 0));
        QCOMPARE(w.GradientPanel1->colorTo(), QColor(192, 192, 192));       // none: the design colour
        QCOMPARE(w.lblMaster->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(w.grd1->horizontalHeader()->palette().color(QPalette::Button), QColor(0xCD, 0xFE, 0xF3));
        QCOMPARE(w.Cabang, 3);
        QCOMPARE(w.edtCari->warnaOnEnter(), designFocus);                   // no pilihgrd yet

        env.setSetting(QStringLiteral("View"), QStringLiteral("pilihgrd"), QStringLiteral("$0000FFFF"));
        w.FormActivate();
        // One setting colours both the focused search box and the selected grid row. The box
        // belongs to the descendant, so the base has to find it itself.
        QCOMPARE(w.edtCari->warnaOnEnter(), QColor(255, 255, 0));
        QCOMPARE(w.grd1->palette().color(QPalette::Highlight), QColor(255, 255, 0));
        QCOMPARE(w.grd1->palette().color(QPalette::HighlightedText), QColor(Qt::black));

        // The warning notice takes the grid colour.
        w.MessageText = QStringLiteral("x");
        w.ShowWarning();
        QCOMPARE(env.messages.shown.last().background, QColor(0xCD, 0xFE, 0xF3));
    }

    void exportWritesTheRows()
    {
        TestEnv env;
        makeTables(env);
        TestList w;
        w.show();
        const QString path = env.root() + QStringLiteral("/daftar.xlsx");
        // Queued before the trigger, because the export asks for a file name and gets this path as
        // the answer.
        env.files.answer(path);
        w.Export->trigger();
        QVERIFY(env.messages.shown.isEmpty());
        // The titles, then the list's rows in the order it shows them.
        const QHash<QString, xlsxsheet::Cell> cells = xlsxsheet::readSheet(path);
        QStringList rows;
        // Reads one title row, the 3 data rows and one more, so rows 1 to 5. The extra one shows
        // that nothing was written below the list.
        for (int row = 1; row <= w.qryMaster->rowCount() + 2; ++row) {
            QStringList line;
            // Sheet columns B and C hold kode and nama, the list's columns 1 and 2.
            for (const char column : {'B', 'C'})
                line << cells.value(QLatin1Char(column) + QString::number(row)).value;
            rows << line.join(QLatin1Char(' '));
        }
        QStringList shown{QStringLiteral("kode nama")};
        for (int row = 0; row < w.qryMaster->rowCount(); ++row)
            shown << w.qryMaster->index(row, 1).data().toString() + QLatin1Char(' ') + w.qryMaster->index(row, 2).data().toString();
        // Two empty cells joined by a blank give a single blank, the expected text of the row
        // after the last.
        shown << QStringLiteral(" ");
        QCOMPARE(w.qryMaster->rowCount(), 3);
        QCOMPARE(rows, shown);
    }

    void navigatorMovesTheCurrentRow()
    {
        TestEnv env;
        makeTables(env);
        TestList w;
        w.show();
        // Clicks a navigator button, found by its object name, and returns the row that is current
        // afterwards.
        const auto press = [&](const char *name) {
            w.dbnvgr1->findChild<QAbstractButton *>(QString::fromLatin1(name))->click();
            return w.currentRow();
        };
        QCOMPARE(press("Last"), 2);
        // At either end a further step keeps the row; it neither wraps round nor loses the
        // selection.
        QCOMPARE(press("Next"), 2);
        QCOMPARE(press("Prior"), 1);
        QCOMPARE(press("First"), 0);
        QCOMPARE(press("Prior"), 0);
    }
};

// The test class is declared in this source file, so its moc output must be included after it.
QTEST_MAIN(TestFrmMaster)
#include "tst_frmmaster.moc"
