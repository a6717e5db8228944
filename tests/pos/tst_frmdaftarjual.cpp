// The sales list window offscreen: the day's and month's sales with their total, the search,
// the popup's enabling, posting, unposting and deleting through the popup's commands, and the
// other lists on their own tables.

#include "tests/pos/salefixtures.h"

#include "pos/core/documentposting.h"
#include "pos/core/salesave.h"
#include "pos/core/saleslists.h"
#include "pos/core/returnsave.h"
#include "pos/core/storedsales.h"
#include "pos/ui/frmdaftarjual.h"
#include "pos/ui/frmjual2.h"
#include "pos/core/receiptreports.h"
#include "shell/ui/frmpreview.h"
#include "shell/ui/progressdialog.h"
#include "shell/ui/sadrimoedit.h"
#include "shell/ui/widgethelpers.h"
#include "shell/ui/windowopeners.h"

#include "shell/core/windowregistry.h"

#include <QDateEdit>
#include <QSqlDriver>
#include <QSqlError>
#include <QPointer>
#include <QTimer>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QPushButton>
#include <QMenu>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <sqlite3.h>

using namespace salefixtures;

namespace {

qint64 saveSale(TDMInventory &dm, const char *code, double quantity)
{
    Sale sale(dm);
    sale.add(QString::fromLatin1(code), quantity).pay(1000000);
    const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
    if (!r.ok())
        qFatal("sale not saved: %s", qPrintable(r.save.message));
    return r.save.id.toLongLong();
}

template <typename T>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no %s", name);
    return c;
}

// Selects the row of the list whose number is `number`.
void select(TfrmDaftarTransaksi &w, const QString &number)
{
    const int col = w.qryMaster->record().indexOf(QStringLiteral("nojual"));
    for (int r = 0; r < w.qryMaster->rowCount(); ++r)
        if (w.qryMaster->index(r, col).data().toString() == number)
            w.grd1->setCurrentIndex(w.qryMaster->index(r, col));
}

// The statements of the posting between two of its reports, at most: a group's claim, its line
// effects and audit rows, each watched.
constexpr qint64 MostStatementsOfAPart = 12;

// The rows the connection of `dm` has written so far (inserted, changed, deleted), read beside
// its statements without one of the program's own.
qint64 rowsWritten(TDMInventory &dm)
{
    const QVariant handle = dm.db().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return sqlite3_total_changes64(*static_cast<sqlite3 *const *>(handle.constData()));
    QSqlQuery q(dm.db());
    if (!q.exec(QStringLiteral("SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME IN "
                               "('HANDLER_WRITE', 'HANDLER_UPDATE', 'HANDLER_DELETE')"))
        || !q.next())
        qFatal("rows written not read: %s", qPrintable(q.lastError().text()));
    return q.value(0).toLongLong();
}

// The program's own progress dialog of a run, as a shop sees it, with what the run did between
// every two of its reports: the statements it sent, the rows it wrote and the documents it
// counted. "Batal" is clicked at the second report of the stage named that follows work of it,
// in the middle of its work.
struct Part {
    QString stage;
    qint64 statements = 0;
    qint64 rows = 0;
    qint64 documents = 0;
    int events = 0;   // of the windows' thread, run since the report before
};

// What a run's dialog saw, kept beyond the dialog.
struct RunRecord {
    QList<Part> parts;
    bool pressed = false;
    // Reports that counted further after "Batal" was clicked.
    int countedAfterStop = 0;
    // The statements sent when the dialog was first painted (-1: never painted).
    qint64 paintedAt = -1;
};

class CountedDialog final : public core::Progress {
public:
    CountedDialog(TDMInventory &dm, const QString &stopIn, RunRecord &record)
        : dialog(QStringLiteral("Posting Semua")), m_dm(dm), m_stopIn(stopIn), m_record(record)
    {
        m_statements = schema::sentCount().statements;
        m_rows = rowsWritten(dm);
    }
    void stage(const QString &text, qint64 total, const QString &unit, bool cancellable) override
    {
        note(0);
        m_stage = text;
        m_reportsInStage = 0;
        dialog.stage(text, total, unit, cancellable);
        after();
    }
    void advance(qint64 done) override
    {
        note(done);
        dialog.advance(done);
        after();
    }
    bool cancelRequested() override { return dialog.cancelRequested(); }

    // An event of the windows' thread ran.
    void eventRan() { ++m_events; }

    TfrmProgress dialog;

private:
    void note(qint64 done)
    {
        const qint64 statements = schema::sentCount().statements;
        const qint64 rows = rowsWritten(m_dm);
        const Part part{m_stage, statements - m_statements, rows - m_rows, std::max<qint64>(0, done - m_done), m_events};
        m_worked = part.statements > 0 || part.documents > 0;
        m_record.parts << part;
        if (m_record.pressed && done > m_done)
            ++m_record.countedAfterStop;
        m_done = done;
        m_events = 0;
    }
    void after()
    {
        if (!m_record.pressed && m_stage == m_stopIn && m_worked && ++m_reportsInStage == 2 && dialog.btnBatal->isEnabled()) {
            m_record.pressed = true;
            QTest::mouseClick(dialog.btnBatal, Qt::LeftButton);
        }
        // What the dialog itself did (its events, the rows read for a report) is no part.
        m_statements = schema::sentCount().statements;
        m_rows = rowsWritten(m_dm);
    }

    TDMInventory &m_dm;
    QString m_stopIn;
    RunRecord &m_record;
    QString m_stage;
    // Reports of the stage that followed work of it.
    int m_reportsInStage = 0;
    bool m_worked = false;
    qint64 m_done = 0;
    qint64 m_statements = 0;
    qint64 m_rows = 0;
    int m_events = 0;
};

// Each run's dialog counted; the record of the last run stays after it.
class CountedDialogs final : public ProgressDisplay, public QObject {
public:
    CountedDialogs(TDMInventory &dm, const QString &stopIn) : m_dm(dm), m_stopIn(stopIn) {}
    std::unique_ptr<core::Progress> start(const QString &) override
    {
        record = RunRecord();
        auto d = std::make_unique<CountedDialog>(m_dm, m_stopIn, record);
        dialog = d.get();
        d->dialog.installEventFilter(this);
        QObject::connect(&d->dialog, &QObject::destroyed, this, [this] { dialog = nullptr; });
        return d;
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && record.paintedAt < 0)
            record.paintedAt = schema::sentCount().statements;
        return QObject::eventFilter(watched, event);
    }
    RunRecord record;
    CountedDialog *dialog = nullptr;

private:
    TDMInventory &m_dm;
    QString m_stopIn;
};

QString numberOf(qint64 id)
{
    return stored(QStringLiteral("SELECT nojual FROM G8_jual_1 WHERE idpenjualan = ?"), {id}).toString();
}

} // namespace

class TestFrmDaftarJual : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsPostsAndDeletes()
    {
        TestEnv env;
        setSwitches(env.dm(), {.directPosting = false});
        const Goods g = addGoods();
        const qint64 a = saveSale(env.dm(), "BRG101", 2);   // 10.000
        const qint64 b = saveSale(env.dm(), "BRG102", 1);   // 8.000
        const qint64 old = saveSale(env.dm(), "BRG101", 1);
        env.dm().exec(QStringLiteral("UPDATE G8_jual_1 SET tgljual = '2024-03-01' WHERE idpenjualan = ?"), {old});

        TfrmDaftarJual w;
        w.resize(1024, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.objectName(), QStringLiteral("frmDaftarJual"));
        QCOMPARE(w.PageControl1->tabText(0), QStringLiteral("Riwayat Penjualan"));
        QCOMPARE(w.PageControl1->tabText(1), QStringLiteral("Barang No Seri"));
        QVERIFY(!w.PageControl1->isTabEnabled(2));
        // Today's sales, the newest number first, and their total.
        QCOMPARE(w.qryMaster->rowCount(), 2);
        QCOMPARE(w.lblFooter->text(), QStringLiteral("Total Jual: 18.000,00  "));
        QCOMPARE(w.qryDetail->rowCount(), 1);
        QVERIFY(w.mmoDisplay.endsWith(QStringLiteral(" Rupiah")));

        // The month holds the older sale too.
        QTest::mouseClick(w.rb2, Qt::LeftButton);
        QCOMPARE(w.qryMaster->rowCount(), 3);
        QCOMPARE(w.lblFooter->text(), QStringLiteral("Total Jual: 23.000,00  "));

        // A search by number narrows the list and its total.
        w.edtCari->setFocus();
        QTest::keyClicks(w.edtCari, numberOf(b));
        QTest::keyClick(w.edtCari, Qt::Key_Return);
        QCOMPARE(w.qryMaster->rowCount(), 1);
        QCOMPARE(w.lblFooter->text(), QStringLiteral("Total Jual: 8.000,00  "));
        w.RefreshClick();
        QCOMPARE(w.qryMaster->rowCount(), 3);

        // The popup on an unposted row: post, not unpost.
        select(w, numberOf(a));
        w.pm1Popup();
        QVERIFY(w.Posting->isEnabled());
        QVERIFY(w.Hapus->isEnabled());
        QVERIFY(!w.unPosting->isEnabled());
        env.messages.answer(QStringLiteral("Ya"));
        w.Posting->trigger();
        QVERIFY(stored(QStringLiteral("SELECT posted FROM G8_jual_1 WHERE idpenjualan = ?"), {a}).toBool());
        QVERIFY(env.messages.texts().contains(saleslists::PostedText));
        QCOMPARE(stockOf(g.sabun), 998.0);
        // The flags show as check marks, not as 1 or 0: set on the posted sale only.
        const auto *cells = qobject_cast<const ui::GridCellDelegate *>(w.grd1->itemDelegate());
        QVERIFY(cells);
        const int postedColumn = w.qryMaster->record().indexOf(QStringLiteral("posted"));
        const int numberColumn = w.qryMaster->record().indexOf(QStringLiteral("nojual"));
        QVERIFY(postedColumn >= 0);
        for (int r = 0; r < w.qryMaster->rowCount(); ++r) {
            bool checked = false;
            QVERIFY(cells->showsCheckMark(w.qryMaster->index(r, postedColumn), &checked));
            QCOMPARE(checked, w.qryMaster->index(r, numberColumn).data().toString() == numberOf(a));
            QCOMPARE(cells->cellText(w.qryMaster->index(r, postedColumn)), QString());
            QVERIFY(!cells->showsCheckMark(w.qryMaster->index(r, numberColumn)));
        }

        // On the posted row: unpost, neither post nor delete.
        select(w, numberOf(a));
        w.pm1Popup();
        QVERIFY(!w.Posting->isEnabled());
        QVERIFY(!w.PostingSemua->isEnabled());
        QVERIFY(!w.Hapus->isEnabled());
        QVERIFY(w.unPosting->isEnabled());
        env.messages.answer(QStringLiteral("Ya"));
        w.unPosting->trigger();
        QVERIFY(!stored(QStringLiteral("SELECT posted FROM G8_jual_1 WHERE idpenjualan = ?"), {a}).toBool());
        QCOMPARE(stockOf(g.sabun), 1000.0);
        // The list shows the unposted sale alone, its total in the footer, until a refresh
        // shows the period again.
        QCOMPARE(w.qryMaster->rowCount(), 1);
        QCOMPARE(w.qryMaster->index(0, w.qryMaster->record().indexOf(QStringLiteral("nojual"))).data().toString(), numberOf(a));
        QVERIFY(w.lblJumlah->text().startsWith(QStringLiteral("Jumlah Nota: 1 ")));
        w.RefreshClick();
        QCOMPARE(w.qryMaster->rowCount(), 3);

        // "Posting Semua" posts the three of the month.
        select(w, numberOf(b));
        w.pm1Popup();
        env.messages.answer(QStringLiteral("Ya"));
        w.PostingSemua->trigger();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE posted = 1")), 3);
        QCOMPARE(stockOf(g.sabun), 997.0);

        // Unposted again, the sale is deleted after its question.
        select(w, numberOf(b));
        w.pm1Popup();
        env.messages.answer(QStringLiteral("Ya"));
        w.unPosting->trigger();
        select(w, numberOf(b));
        w.pm1Popup();
        env.messages.answer(QStringLiteral("Ya"));
        w.Hapus->trigger();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE idpenjualan = ?"), {b}), 0);
        QCOMPARE(w.qryMaster->rowCount(), 2);
        QCOMPARE(stockOf(g.sampo), 1000.0);
    }

    // "Posting Semua" keeps its question and posts every unposted sale of the period, also
    // those beyond the page the list shows; its progress counts them all. Stopped, it posts
    // none and says so.
    void postingSemuaPostsThePeriodBeyondThePage()
    {
        TestEnv env;
        setSwitches(env.dm(), {.directPosting = false});
        const Goods g = addGoods();
        const qint64 sold = saveSale(env.dm(), "BRG101", 2);
        env.dm().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1004) "
                                     "INSERT INTO G8_jual_1 (nojual, tgljual, jam, jenisjual, posted, idpembeli, idgudang, "
                                     "totaljual2) SELECT 'M' || i, '2024-03-01', '08:00:00', 'Tunai', 0, 1, 2, 1000 FROM n"));
        TfrmDaftarJual w;
        w.resize(1024, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.rb2, Qt::LeftButton);
        QCOMPARE(w.lblJumlah->text(), QStringLiteral("Jumlah Nota: 1005 (tampil 1000)"));
        select(w, numberOf(sold));

        // Stopped: nothing posted, and the user is told.
        w.pm1Popup();
        QVERIFY(w.PostingSemua->isEnabled());
        env.messages.clear();
        env.messages.answer(QStringLiteral("Ya"));
        env.progress.stopIn(posting::PostManyPostingText, 500);
        w.PostingSemua->trigger();
        QCOMPARE(env.messages.shown.first().text, saleslists::postAllQuestion());
        QVERIFY(env.messages.texts().contains(core::CancelledText));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE posted = 1")), 0);
        QCOMPARE(stockOf(g.sabun), 1000.0);

        env.progress.clear();
        env.messages.clear();
        select(w, numberOf(sold));
        w.pm1Popup();
        env.messages.answer(QStringLiteral("Ya"));
        w.PostingSemua->trigger();
        QCOMPARE(env.progress.titles, QStringList{QStringLiteral("Posting Semua")});
        const QList<RecordingProgress::Stage> posting = env.progress.stagesWith(posting::PostManyPostingText);
        QCOMPARE(posting.size(), 1);
        QCOMPARE(posting.first().total, qint64(1005));
        QCOMPARE(posting.first().counts.last(), qint64(1005));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE posted = 1")), 1005);
        QCOMPARE(stockOf(g.sabun), 998.0);
        QVERIFY(env.messages.texts().contains(saleslists::PostedText));
    }

    // A shop's large "Posting Semua" stays alive from its first moment: its window is painted
    // before the posting's first statement, the work comes in parts of a bounded size with a
    // report between every two (where the dialog lets the program's events run), and "Batal"
    // is taken at the next report, in whichever stage it is pressed; nothing of it stays. The
    // time all this takes is bench_postingwindow's.
    void postingSemuaAnswersAtOnce_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("mariadb");
        for (const bool mariadb : {false, true})
            // No stage: never stopped, posted to its end.
            for (const QString &stage : {posting::PostManyReadingText, posting::PostManyPostingText, posting::PostManyStockText,
                                         QString()})
                QTest::newRow(qPrintable((mariadb ? QStringLiteral("mariadb ") : QStringLiteral("sqlite "))
                                         + (stage.isEmpty() ? QStringLiteral("to its end") : stage)))
                        << stage << mariadb;
    }
    void postingSemuaAnswersAtOnce()
    {
        if (!rowBackendReady())
            return;
        QFETCH(QString, stage);
        QFETCH(bool, mariadb);
        // Enough for several parts of every stage on both engines.
        constexpr int Sales = 3 * posting::ServerPostManyGroup + 100;
        const BackendFixture fixture(mariadb);
        TestEnv &env = fixture.env();
        setSwitches(env.dm(), {.directPosting = false});
        const Goods g = addGoods();
        env.dm().KartuStok = 1;
        if (mariadb)
            env.dm().exec(QStringLiteral("SET SESSION max_recursive_iterations = %1").arg(Sales));
        env.dm().exec(QStringLiteral("INSERT INTO G8_jual_1 (idpenjualan, nojual, tgljual, jam, jenisjual, posted, idpembeli, "
                                     "idgudang, totaljual2) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                     "WHERE i < ?) SELECT i, CAST(i AS CHAR(12)), '2024-03-01', '08:00:00', 'Tunai', 0, 1, 2, "
                                     "1000 FROM n"),
                      {Sales});
        for (const int item : {g.sabun, g.sampo})
            env.dm().exec(QStringLiteral("INSERT INTO G8_jualdtl_1 (idJual, idbarang, idgudang, jml, jumlahtotal, total_jml_var, "
                                         "kode_var, nama_var, hjual2) SELECT idpenjualan, ?, 2, 1, 1, 1, 'K', 'N', 1000 "
                                         "FROM G8_jual_1"),
                          {item});
        const double stock = stockOf(g.sabun);
        TfrmDaftarJual w;
        w.resize(1024, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.rb2, Qt::LeftButton);
        w.pm1Popup();
        QVERIFY(w.PostingSemua->isEnabled());

        CountedDialogs dialogs(env.dm(), stage);
        seams::setProgressDisplay(&dialogs);
        // Runs whenever the windows' thread takes its events.
        QTimer events;
        events.setInterval(0);
        QObject::connect(&events, &QTimer::timeout, [&] {
            if (dialogs.dialog)
                dialogs.dialog->eventRan();
        });
        env.messages.clear();
        env.messages.answer(QStringLiteral("Ya"));
        const qint64 statementsBefore = schema::sentCount().statements;
        events.start();
        w.PostingSemua->trigger();
        events.stop();
        seams::setProgressDisplay(&env.progress);

        const RunRecord &run = dialogs.record;
        // Painted before the posting's first statement.
        QVERIFY2(run.paintedAt >= 0, "the dialog was never painted");
        QCOMPARE(run.paintedAt - statementsBefore, qint64(0));
        // A report between every two parts of a bounded size: a handful of statements, a
        // group's or a read part's documents and rows; the program's events ran in each stage.
        const qint64 documents = std::max(posting::PostManyReadPart, posting::postManyGroup(env.dm().dialect()));
        QSet<QString> stagesWithEvents;
        for (const Part &p : run.parts) {
            const QString told = QStringLiteral("%1: %2 statements, %3 rows, %4 documents between two reports")
                                     .arg(p.stage).arg(p.statements).arg(p.rows).arg(p.documents);
            // The keys of the period are read in one statement beside the window, which takes
            // its events meanwhile.
            if (p.documents > documents)
                QVERIFY2(p.statements <= 2 && p.rows == 0 && p.events > 0, qPrintable(told));
            QVERIFY2(p.statements <= MostStatementsOfAPart, qPrintable(told));
            QVERIFY2(p.rows <= 2 * documents, qPrintable(told));
            if (p.events > 0)
                stagesWithEvents.insert(p.stage);
        }
        for (const QString &named : {posting::PostManyReadingText, posting::PostManyPostingText, posting::PostManyStockText})
            if (stage.isEmpty() || named == stage)
                QVERIFY2(stagesWithEvents.contains(named), qPrintable(named));
        if (stage.isEmpty()) {
            QVERIFY(!run.pressed);
            QVERIFY(env.messages.texts().contains(saleslists::PostedText));
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE posted = 1")), Sales);
            QCOMPARE(stockOf(g.sabun), stock - Sales);
            return;
        }
        // Taken at the next report: nothing counted after it; nothing of the run stays.
        QVERIFY2(run.pressed, "the stage was not seen");
        QCOMPARE(run.countedAfterStop, 0);
        QVERIFY(env.messages.texts().contains(core::CancelledText));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE posted = 1")), 0);
        QCOMPARE(stockOf(g.sabun), stock);
    }

    // A year of the period tree lists a row per month; its first row narrows the list.
    void periodTree()
    {
        TestEnv env;
        setSwitches(env.dm(), {.directPosting = false});
        addGoods();
        saveSale(env.dm(), "BRG101", 1);
        TfrmDaftarJual w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidgetItem *year = w.tv1->topLevelItem(w.tv1->topLevelItemCount() - 1);
        QVERIFY(year);
        w.tv1->setCurrentItem(year);
        QCOMPARE(w.qryTgl->rowCount(), 1);
        QCOMPARE(w.dtpTanggal1->date(), QDate(2024, 3, 5));
        QCOMPARE(w.qryMaster->rowCount(), 1);
    }

    // The other lists on their own tables; a cancelled sale's delete keeps the sale of its id.
    void otherLists()
    {
        TestEnv env;
        setSwitches(env.dm(), {.directPosting = false});
        addGoods();
        const qint64 sale = saveSale(env.dm(), "BRG101", 1);
        env.dm().exec(QStringLiteral("INSERT INTO G8_jual_b (idpenjualan, nojual, tgljual, jam, idpembeli, totaljual2, "
                                     "posted) VALUES (?, 'B-1', '2024-03-05', '09:00:00', 1, 5000, 0)"),
                      {sale});
        std::unique_ptr<QWidget> made(windows::create(QStringLiteral("TfrmDaftarJual_Batal")));
        auto *w = qobject_cast<TfrmDaftarTransaksi *>(made.get());
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->objectName(), QStringLiteral("frmDaftarJual_Batal"));
        QCOMPARE(w->qryMaster->rowCount(), 1);
        QVERIFY(!w->Edit->isVisible());
        select(*w, QStringLiteral("B-1"));
        w->pm1Popup();
        env.messages.answer(QStringLiteral("Ya"));
        w->Hapus->trigger();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_b")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE idpenjualan = ?"), {sale}), 1);
        for (const char *name : {"TfrmDaftarJual", "TfrmDaftarJual_Order", "TfrmDaftarJual_Retur2"})
            QVERIFY(windows::isRegistered(QString::fromLatin1(name)));
    }

    // The order list opens on its own tables; posting an order marks it and moves no goods.
    void orderList()
    {
        TestEnv env;
        setSwitches(env.dm(), {.directPosting = false});
        const Goods g = addGoods();
        env.dm().exec(QStringLiteral("INSERT INTO G8_jual_o (idpenjualan, nojual, tgljual, jam, idpembeli, totaljual2, "
                                     "posted) VALUES (7, 'SO-1', '2024-03-05', '09:00:00', 1, 10000, 0)"));
        env.dm().exec(QStringLiteral("INSERT INTO G8_jualdtl_o (idJual, idbarang, kode_var, jml, jumlahtotal, jml_var, "
                                     "hsatuan, hjual2, idgudang) VALUES (7, ?, 'BRG101', 2, 2, 1, 5000, 10000, 2)"),
                      {g.sabun});
        std::unique_ptr<QWidget> made(windows::create(QStringLiteral("TfrmDaftarJual_Order")));
        auto *w = qobject_cast<TfrmDaftarTransaksi *>(made.get());
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->objectName(), QStringLiteral("frmDaftarJual_Order"));
        QCOMPARE(w->qryMaster->rowCount(), 1);
        QCOMPARE(w->qryDetail->rowCount(), 1);
        QCOMPARE(w->lblFooter->text(), QStringLiteral("Total Jual: 10.000,00  "));
        QVERIFY(!w->Edit->isVisible());
        select(*w, QStringLiteral("SO-1"));
        w->pm1Popup();
        QVERIFY(w->Posting->isEnabled());
        env.messages.answer(QStringLiteral("Ya"));
        w->Posting->trigger();
        QVERIFY(stored(QStringLiteral("SELECT posted FROM G8_jual_o WHERE idpenjualan = 7")).toBool());
        QCOMPARE(stockOf(g.sabun), 1000.0);
    }

    // "&Edit" opens the sale in the cashier window; its save replaces the sale, which then has
    // moved exactly what a fresh save of the new version moves.
    void editReplacesTheSale()
    {
        TestEnv env;
        setSwitches(env.dm(), {.directPosting = false});
        addGoods();
        const QMap<QString, double> before = movedState(env.dm(), QStringLiteral("G4_pembeli_1"));
        Sale first(env.dm());
        first.add(QStringLiteral("BRG101"), 2).add(QStringLiteral("BRG102"), 1).pay(1000000);
        const salesave::Result saved = salesave::saveSale(env.dm(), cashier(), *first.doc);
        QVERIFY(saved.ok());
        const qint64 id = saved.save.id.toLongLong();

        TfrmDaftarJual w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        select(w, saved.nojual);
        w.pm1Popup();
        QVERIFY(w.Edit->isVisible());
        QVERIFY(w.Edit->isEnabled());
        QString loaded;
        openers::setModalRunner([&](QWidget *window) {
            auto *c = qobject_cast<TfrmJual2 *>(window);
            if (!c)
                return 0;
            c->show();
            loaded = c->edtNoFaktur->text();
            const BasketModel &basket = c->document().basket();
            if (basket.filledLineCount() != 2 || basket.line(0).KdBarang != QStringLiteral("BRG101")
                || c->document().amounts().values().grandTotal != rp(18000))
                return 0;
            c->document().basket().setQuantity(0, 5);
            QTest::mouseClick(c->btnSimpan, Qt::LeftButton);
            return 0;
        });
        w.Edit->trigger();
        openers::setModalRunner({});
        QCOMPARE(loaded, saved.nojual);
        // One sale of that number, the new version, no longer under its old key.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE nojual = ?"), {saved.nojual}), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE idpenjualan = ?"), {id}), 0);
        QCOMPARE(stored(QStringLiteral("SELECT totaljual2 FROM G8_jual_1 WHERE nojual = ?"), {saved.nojual}).toDouble(),
                 33000.0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jualdtl_1")), 2);
        // The list shows the new version, not the key that is gone.
        QCOMPARE(w.qryMaster->rowCount(), 1);
        QCOMPARE(w.currentKey(), stored(QStringLiteral("SELECT idpenjualan FROM G8_jual_1")).toLongLong());
        const QMap<QString, double> edited = difference(movedState(env.dm(), QStringLiteral("G4_pembeli_1")), before);

        // A fresh sale of the new version moves the same.
        const QMap<QString, double> beforeFresh = movedState(env.dm(), QStringLiteral("G4_pembeli_1"));
        Sale fresh(env.dm());
        fresh.add(QStringLiteral("BRG101"), 5).add(QStringLiteral("BRG102"), 1).pay(1000000);
        QVERIFY(salesave::saveSale(env.dm(), cashier(), *fresh.doc).ok());
        const QMap<QString, double> freshMoves = difference(movedState(env.dm(), QStringLiteral("G4_pembeli_1")), beforeFresh);
        QVERIFY(!freshMoves.isEmpty());
        QCOMPARE(edited, freshMoves);
    }

    // The edit is offered on an unposted sale only.
    void editOnlyUnposted()
    {
        TestEnv env;
        setSwitches(env.dm(), {.directPosting = true});
        addGoods();
        const qint64 id = saveSale(env.dm(), "BRG101", 1);
        TfrmDaftarJual w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        select(w, numberOf(id));
        w.pm1Popup();
        QVERIFY(!w.Edit->isEnabled());
        bool opened = false;
        openers::setModalRunner([&](QWidget *) {
            opened = true;
            return 0;
        });
        w.EditClick();
        openers::setModalRunner({});
        QVERIFY(!opened);
    }

    // Posting a sale one of whose items has left the item master moves the other lines and
    // tells, beside its notice, which line it passed over.
    void postingNamesGoneItems()
    {
        TestEnv env;
        setSwitches(env.dm(), {.directPosting = false});
        const Goods g = addGoods();
        Sale sale(env.dm());
        sale.add(QStringLiteral("BRG101"), 2).add(QStringLiteral("BRG102"), 1).pay(1000000);
        const salesave::Result r = salesave::saveSale(env.dm(), cashier(), *sale.doc);
        QVERIFY(r.ok());
        env.dm().exec(QStringLiteral("DELETE FROM G5_barang WHERE idbarang = ?"), {g.sampo});
        const double sampo = stockOf(g.sampo);

        TfrmDaftarJual w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        select(w, r.nojual);
        w.pm1Popup();
        env.messages.answer(QStringLiteral("Ya"));
        w.Posting->trigger();
        QVERIFY(stored(QStringLiteral("SELECT posted FROM G8_jual_1 WHERE nojual = ?"), {r.nojual}).toBool());
        QCOMPARE(stockOf(g.sabun), 998.0);
        QCOMPARE(stockOf(g.sampo), sampo);
        const QString told = env.messages.texts().join(QLatin1Char('\n'));
        QVERIFY2(told.contains(saleslists::PostedText), qPrintable(told));
        QVERIFY2(told.contains(posting::passedOverText({posting::Line{.idbarang = g.sampo, .kode = QStringLiteral("BRG102")}})),
                 qPrintable(told));
    }

    // A sale a refund's return record names is not opened in the cashier window: the list
    // says why.
    void returnedSaleNotOpened()
    {
        TestEnv env;
        setSwitches(env.dm(), {.directPosting = false});
        addGoods();
        const qint64 id = saveSale(env.dm(), "BRG101", 3);
        Sale ret(env.dm(), SalesKind::Return);
        ret.add(QStringLiteral("BRG101"), 1);
        ret.doc->setReturnedNumber(numberOf(id));
        const salesave::Result returned = returnsave::saveReturn(env.dm(), cashier(), *ret.doc, returnsave::Action::Refund);
        QVERIFY2(returned.ok(), qPrintable(returned.save.message));

        TfrmDaftarJual w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        select(w, numberOf(id));
        QCOMPARE(w.currentKey(), id);
        w.pm1Popup();
        QVERIFY(w.Edit->isEnabled());
        bool opened = false;
        openers::setModalRunner([&](QWidget *) {
            opened = true;
            return 0;
        });
        w.Edit->trigger();
        openers::setModalRunner({});
        QVERIFY(!opened);
        QCOMPARE(env.messages.texts(), QStringList{storedsales::ReturnedEditText});
    }

    // "Kecil" and "Besar " show the current document's invoice in the preview, on every list
    // of the family; the designer items say the layouts are built in.
    void printsInvoices()
    {
        TestEnv env;
        setSwitches(env.dm(), {.directPosting = false});
        addGoods();
        const qint64 id = saveSale(env.dm(), "BRG101", 2);
        env.dm().exec(QStringLiteral("INSERT INTO G8_jual_retur (idpenjualan, nojual, tgljual, jam, idpembeli, "
                                     "totaljual2, posted) VALUES (3, 'R-1', '2024-03-05', '09:00:00', 1, 5000, 0)"));
        QStringList pages;
        openers::setModalRunner([&](QWidget *window) {
            if (auto *preview = qobject_cast<TfrmPreview *>(window))
                pages << preview->report().pageText(0);
            return 0;
        });
        TfrmDaftarJual w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        select(w, numberOf(id));
        w.pm1Popup();
        QVERIFY(w.mniNotaKecil->isEnabled());
        w.mniNotaKecil->trigger();
        w.mniNotaBesar->trigger();
        std::unique_ptr<QWidget> made(windows::create(QStringLiteral("TfrmDaftarJual_Retur2")));
        auto *returns = qobject_cast<TfrmDaftarJual *>(made.get());
        QVERIFY(returns);
        returns->show();
        QVERIFY(QTest::qWaitForWindowExposed(returns));
        QVERIFY(!returns->btnOrder);
        select(*returns, QStringLiteral("R-1"));
        returns->mniNotaKecil->trigger();
        w.mniDesainKecil->trigger();
        openers::setModalRunner({});
        QCOMPARE(pages.size(), 3);
        for (const QString &page : pages)
            QVERIFY2(page.contains(QStringLiteral("FAKTUR PENJUALAN")), qPrintable(page));
        QVERIFY2(pages.at(0).contains(numberOf(id)) && pages.at(0).contains(QStringLiteral("BRG101")),
                 qPrintable(pages.at(0)));
        QVERIFY2(pages.at(2).contains(QStringLiteral("R-1")), qPrintable(pages.at(2)));
        QVERIFY(env.messages.texts().contains(saleslists::DesignText));
    }

    void initTestCase()
    {
        receiptreports::registerLayouts();
        registerSalesLists();
        windows::add<TfrmJual2>("TfrmJual2");
    }
};

QTEST_MAIN(TestFrmDaftarJual)
#include "tst_frmdaftarjual.moc"
