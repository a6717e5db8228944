// Two workstations on one server: one posts a sale stored unposted (alone, or by "Posting
// Semua") while the other edits it from one piece to five, each in a program of its own. The
// edit comes before the posting's first read, or between that read and the posting's hold on
// the sale (the other workstation holds the sale until the posting waits for it). An edit
// stores the sale anew under a key of its own, so the posting finds the sale it read gone: it
// moves nothing, and says so. After every try the item's total and its stock card have moved by
// exactly what the posted sales' stored lines hold.

#include "tests/pos/salefixtures.h"
#include "tests/support/racesteps.h"
#include "tests/support/workers.h"

#include "pos/core/salesave.h"
#include "pos/core/documentposting.h"
#include "pos/core/saleslists.h"

#include <QTest>

using namespace salefixtures;
using racesteps::Steps;

namespace {

enum class Order { BeforeFirstRead, BeforeHold };
enum class Posting { One, All };

double number(const core::DbContext &db, const QString &sql, const QVariantList &params)
{
    return db.scalar(sql, params).toDouble();
}

// What is wrong with the goods of `item` after a try; empty when nothing is.
QString wrongGoods(const core::DbContext &db, int item)
{
    const double moved = 1000 - number(db, QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE idbarang = ?"), {item});
    const double carded = -number(db, QStringLiteral("SELECT COALESCE(SUM(pc), 0) FROM G14_katustok WHERE idbarang = ?"), {item});
    const double posted = number(db,
                                 QStringLiteral("SELECT COALESCE(SUM(d.total_jml_var), 0) FROM G8_jualdtl_1 d JOIN G8_jual_1 h "
                                                "ON h.idpenjualan = d.idJual WHERE h.posted = 1 AND d.idbarang = ?"),
                                 {item});
    if (moved == posted && carded == posted)
        return QString();
    return QStringLiteral("posted lines %1, item total moved %2, card %3").arg(posted).arg(moved).arg(carded);
}

// The argument: order, posting and tries. The poster (copy 0) saves an unposted sale of one
// BRG101 for every try and posts it; the changer (copy 1) edits it to five. The poster reports
// "<try> <posted <count>|refused <text>> <goods right|what is wrong>"; the changer
// "<try> <saved|refused <text>> <waited|not waited>".
const workers::Worker race(QStringLiteral("postingEditRace"), [](workers::Context &w) {
    const QStringList args = w.argument().split(QLatin1Char(' '));
    const auto order = Order(args.at(0).toInt());
    const auto posting = Posting(args.at(1).toInt());
    const int tries = args.at(2).toInt();
    TDMInventory &dm = w.dataModule();
    dm.KartuStok = 1;
    const core::DbContext db(dm);
    const Steps steps(w.appFolder());
    const qint64 other = racesteps::meet(db, steps, w.index());
    const int item = db.scalar(QStringLiteral("SELECT idbarang FROM G5_barang WHERE kode = 'BRG101'")).toInt();
    w.ready();
    for (int t = 1; t <= tries; ++t) {
        const QString n = QString::number(t);
        if (w.index() == 0) {
            Sale sale(dm);
            sale.add(QStringLiteral("BRG101")).pay(5000);
            const salesave::Result stored = salesave::saveSale(dm, cashier(), *sale.doc);
            if (!stored.ok()) {
                w.report(n + QStringLiteral(" sale not saved: ") + stored.save.message);
                return 1;
            }
            const qint64 id = stored.save.id.toLongLong();
            steps.mark(QStringLiteral("sale") + n, QString::number(id));
            steps.waitFor((order == Order::BeforeFirstRead ? QStringLiteral("changed") : QStringLiteral("holding")) + n);
            const SaveResult posted = posting == Posting::One
                                          ? saleslists::post(dm, cashier(), saleslists::List::Sales, id)
                                          : saleslists::postAll(dm, cashier(), saleslists::List::Sales, {id});
            steps.mark(QStringLiteral("posted") + n);
            steps.waitFor(QStringLiteral("changed") + n);
            const QString wrong = wrongGoods(db, item);
            w.report(QStringLiteral("%1 %2 %3").arg(n, posted.ok() ? QStringLiteral("posted %1").arg(posted.id.toLongLong())
                                                                   : QStringLiteral("refused ") + posted.message,
                                                    wrong.isEmpty() ? QStringLiteral("goods right") : wrong));
            continue;
        }
        const int id = steps.waitFor(QStringLiteral("sale") + n).toInt();
        w.report(racesteps::changeStep(db, steps, other, n, order == Order::BeforeHold, [&] {
            Sale edit(dm);
            if (!edit.doc->loadStored(id))
                return SaveResult::refusal(QStringLiteral("not found"));
            edit.doc->basket().setQuantity(0, 5);
            edit.pay(25000);
            return salesave::saveSale(dm, cashier(), *edit.doc).save;
        }));
    }
    return 0;
});

} // namespace

Q_DECLARE_METATYPE(Order)
Q_DECLARE_METATYPE(Posting)

class TestPostingEditRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editMeetsThePosting_data()
    {
        QTest::addColumn<Order>("order");
        QTest::addColumn<Posting>("posting");
        QTest::newRow("edit before the first read, posting one") << Order::BeforeFirstRead << Posting::One;
        QTest::newRow("edit before the first read, Posting Semua") << Order::BeforeFirstRead << Posting::All;
        QTest::newRow("edit between the first read and the hold, posting one") << Order::BeforeHold << Posting::One;
        QTest::newRow("edit between the first read and the hold, Posting Semua") << Order::BeforeHold << Posting::All;
    }
    void editMeetsThePosting()
    {
        QFETCH(Order, order);
        QFETCH(Posting, posting);
        REQUIRE_MARIADB();
        const int tries = 5;
        const auto fixture = std::make_unique<BackendFixture>(true);
        setSwitches(fixture->dm(), {.directPosting = false});
        addGoods();

        const QList<workers::Result> results = workers::run(QStringLiteral("postingEditRace"), 2, fixture->env(),
                                                            QStringLiteral("%1 %2 %3").arg(int(order)).arg(int(posting)).arg(tries));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(workers::describe(results) + QLatin1Char('\n') + workers::allReports(results).join(QLatin1Char('\n'))));
        const QStringList postings = results.at(0).reports;
        const QStringList changes = results.at(1).reports;
        QCOMPARE(postings.size(), tries);
        QCOMPARE(changes.size(), tries);
        for (qsizetype t = 0; t < tries; ++t) {
            const QString &p = postings.at(t);
            const QString &c = changes.at(t);
            QVERIFY2(c.contains(QLatin1String(" saved ")), qPrintable(c));
            // The posting really read before the edit was stored: it waited for it.
            if (order == Order::BeforeHold)
                QVERIFY2(c.endsWith(QLatin1String(" waited")), qPrintable(c));
            QVERIFY2(p.endsWith(QLatin1String(" goods right")), qPrintable(p));
            QVERIFY2(posting == Posting::One ? p.contains(QLatin1String(" refused ") + posting::Gone)
                                             : p.contains(QLatin1String(" posted 0 ")),
                     qPrintable(p));
        }
        // The edited sales stay unposted, with the five pieces each edit stored; no goods moved.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE posted = 0")), tries);
        QCOMPARE(stored(QStringLiteral("SELECT SUM(d.jml) FROM G8_jualdtl_1 d JOIN G8_jual_1 h ON h.idpenjualan = d.idJual")).toDouble(),
                 5.0 * tries);
        QCOMPARE(stored(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE kode = 'BRG101'")).toDouble(), 1000.0);
    }
};

WORKERS_TEST_MAIN(TestPostingEditRace)
#include "tst_postingeditrace.moc"
