// Two workstations on one server: one posts a sale or a purchase stored unposted (alone, or by
// "Posting Semua") while the other edits it from one piece to five, each in a program of its
// own. The edit comes before the posting's first read, or between that read and the posting's
// hold on the document (the other workstation holds it until the posting waits for it). A
// sale's edit stores it anew under a key of its own, so the posting finds the sale it read gone
// and moves nothing; a purchase's edit keeps its key, and the posting, which holds the headers
// before it reads, waits for the edit and posts the lines it stored. After every try the item's
// total and its stock card have moved by exactly what the posted documents' stored lines hold.
// And a till's sale goes in at once while "Posting Semua" holds most of the table's sales.

#include "tests/pos/salefixtures.h"
#include "tests/purchasing/purchasefixtures.h"
#include "tests/support/racesteps.h"
#include "tests/support/workers.h"

#include "pos/core/salesave.h"
#include "pos/core/documentposting.h"
#include "pos/core/saleslists.h"
#include "purchasing/core/purchasedocument.h"
#include "purchasing/core/purchaselists.h"
#include "purchasing/core/purchasesave.h"

#include <QTest>

using namespace salefixtures;
using racesteps::Steps;

namespace {

enum class Order { BeforeFirstRead, BeforeHold };
enum class Posting { One, All };
enum class Family { Sales, Purchases };

// What a try of one family saves, posts and edits, and where its lines stand.
struct Kind {
    QString code;         // the item of the document's one line
    QString header, key;  // the header table and its key
    QString lines, line;  // the line table and its column naming the document
    double sign;          // the goods' direction: -1 out of stock, +1 into it
};

Kind kindOf(Family f)
{
    if (f == Family::Sales)
        return {QStringLiteral("BRG101"), QStringLiteral("G8_jual_1"), QStringLiteral("idpenjualan"), QStringLiteral("G8_jualdtl_1"),
                QStringLiteral("idJual"), -1};
    return {QStringLiteral("MIE01"), QStringLiteral("G7_beli"), QStringLiteral("idpembelian"), QStringLiteral("G7_belidtl"),
            QStringLiteral("idbeli"), 1};
}

double number(const core::DbContext &db, const QString &sql, const QVariantList &params = {})
{
    return db.scalar(sql, params).toDouble();
}

double itemTotal(const core::DbContext &db, const Kind &k)
{
    return number(db, QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE kode = ?"), {k.code});
}

// What is wrong with the goods of the family's item after a try, its total `start` before the
// first; empty when nothing is.
QString wrongGoods(const core::DbContext &db, const Kind &k, double start)
{
    const double moved = k.sign * (itemTotal(db, k) - start);
    const double carded = k.sign * number(db, QStringLiteral("SELECT COALESCE(SUM(c.pc), 0) FROM G14_katustok c JOIN G5_barang b "
                                                             "ON b.idbarang = c.idbarang WHERE b.kode = ?"),
                                          {k.code});
    const double posted = number(db, QStringLiteral("SELECT COALESCE(SUM(d.total_jml_var), 0) FROM %1 d JOIN %2 h ON h.%3 = d.%4 "
                                                    "WHERE h.posted = 1")
                                         .arg(k.lines, k.header, k.key, k.line));
    if (moved == posted && carded == posted)
        return QString();
    return QStringLiteral("posted lines %1, item total moved %2, card %3").arg(posted).arg(moved).arg(carded);
}

qint64 saveDocument(TDMInventory &dm, Family f, const QString &n, QString &why)
{
    if (f == Family::Sales) {
        Sale sale(dm);
        sale.add(QStringLiteral("BRG101")).pay(5000);
        const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
        why = r.save.message;
        return r.ok() ? r.save.id.toLongLong() : 0;
    }
    PurchaseDocument doc(dm);
    purchasefixtures::fill(doc, 1, QStringLiteral("F-") + n, {QStringLiteral("1*MIE01")});
    doc.settlePayment();
    const SaveResult r = purchasesave::save(dm, purchasefixtures::session(), doc.value());
    why = r.message;
    return r.ok() ? r.id.toLongLong() : 0;
}

SaveResult post(TDMInventory &dm, Family f, Posting posting, qint64 id)
{
    if (f == Family::Sales)
        return posting == Posting::One ? saleslists::post(dm, cashier(), saleslists::List::Sales, id)
                                       : saleslists::postAll(dm, cashier(), saleslists::List::Sales, {id});
    const Session s = purchasefixtures::session();
    return posting == Posting::One ? purchaselists::post(dm, s, purchaselists::List::Purchases, id)
                                   : purchaselists::postAll(dm, s, purchaselists::List::Purchases, {id});
}

// The stored document's one line edited to five.
SaveResult editToFive(TDMInventory &dm, Family f, int id)
{
    if (f == Family::Sales) {
        Sale edit(dm);
        if (!edit.doc->loadStored(id))
            return SaveResult::refusal(QStringLiteral("not found"));
        edit.doc->basket().setQuantity(0, 5);
        edit.pay(25000);
        return salesave::saveSale(dm, cashier(), *edit.doc).save;
    }
    PurchaseDocument edit(dm);
    if (!edit.loadStored(id))
        return SaveResult::refusal(QStringLiteral("not found"));
    edit.basket().setQuantity(0, 5);
    edit.settlePayment();
    return purchasesave::save(dm, purchasefixtures::session(), edit.value());
}

// The argument: family, order, posting and tries. The poster (copy 0) saves an unposted
// document of one piece for every try and posts it; the changer (copy 1) edits it to five. The
// poster reports "<try> <posted <count>|refused <text>> <goods right|what is wrong>"; the
// changer "<try> <saved|refused <text>> <waited|not waited>".
const workers::Worker race(QStringLiteral("postingEditRace"), [](workers::Context &w) {
    const QStringList args = w.argument().split(QLatin1Char(' '));
    const auto family = Family(args.at(0).toInt());
    const auto order = Order(args.at(1).toInt());
    const auto posting = Posting(args.at(2).toInt());
    const int tries = args.at(3).toInt();
    const Kind k = kindOf(family);
    TDMInventory &dm = w.dataModule();
    dm.KartuStok = 1;
    const core::DbContext db(dm);
    const Steps steps(w.appFolder());
    const qint64 other = racesteps::meet(db, steps, w.index());
    const double start = itemTotal(db, k);
    w.ready();
    for (int t = 1; t <= tries; ++t) {
        const QString n = QString::number(t);
        if (w.index() == 0) {
            QString why;
            const qint64 id = saveDocument(dm, family, n, why);
            if (id == 0) {
                w.report(n + QStringLiteral(" not saved: ") + why);
                return 1;
            }
            steps.mark(QStringLiteral("document") + n, QString::number(id));
            steps.waitFor((order == Order::BeforeFirstRead ? QStringLiteral("changed") : QStringLiteral("holding")) + n);
            const SaveResult posted = post(dm, family, posting, id);
            steps.mark(QStringLiteral("posted") + n);
            steps.waitFor(QStringLiteral("changed") + n);
            const QString wrong = wrongGoods(db, k, start);
            w.report(QStringLiteral("%1 %2 %3").arg(n, posted.ok() ? QStringLiteral("posted %1").arg(posted.id.toLongLong())
                                                                   : QStringLiteral("refused ") + posted.message,
                                                    wrong.isEmpty() ? QStringLiteral("goods right") : wrong));
            continue;
        }
        const int id = steps.waitFor(QStringLiteral("document") + n).toInt();
        w.report(racesteps::changeStep(db, steps, other, n, order == Order::BeforeHold, [&] { return editToFive(dm, family, id); }));
    }
    return 0;
});

// The argument: the count of sales. The poster (copy 0) stores that many unposted sales of
// one item, the only ones, and holds "Posting Semua" of all but the newest open until the
// seller's save waits for one of its locks or is done; it reports "posted <count>
// <waited|not waited>". The seller (copy 1) then sells another item and reports
// "<saved|refused <text>>". The newest stays unposted because the posting copies the lines it
// posts into the stock card, and the read of the newest sale's lines holds the room after them
// until the commit: a till's lines would go in there.
const workers::Worker sellWhilePosting(QStringLiteral("sellWhilePosting"), [](workers::Context &w) {
    const int sales = w.argument().toInt();
    TDMInventory &dm = w.dataModule();
    const core::DbContext db(dm);
    const Steps steps(w.appFolder());
    const qint64 other = racesteps::meet(db, steps, w.index());
    w.ready();
    if (w.index() == 0) {
        QList<qint64> ids;
        for (int n = 1; n <= sales; ++n) {
            QString why;
            const qint64 id = saveDocument(dm, Family::Sales, QString::number(n), why);
            if (id == 0) {
                w.report(QStringLiteral("not saved: ") + why);
                return 1;
            }
            ids << id;
        }
        SaveResult posted;
        const bool waited = racesteps::holdUntilWaitedFor(db, steps, other, QStringLiteral("sold"), [&] {
            posted = saleslists::postAll(dm, cashier(), saleslists::List::Sales, ids.mid(0, sales - 1));
            steps.mark(QStringLiteral("holding"));
        });
        w.report(QStringLiteral("%1 %2").arg(posted.ok() ? QStringLiteral("posted %1").arg(posted.id.toLongLong()) : posted.message,
                                             waited ? QStringLiteral("waited") : QStringLiteral("not waited")));
        return 0;
    }
    steps.waitFor(QStringLiteral("holding"));
    Sale sale(dm);
    sale.add(QStringLiteral("BRG102")).pay(10000);
    const salesave::Result r = salesave::saveSale(dm, cashier(), *sale.doc);
    steps.mark(QStringLiteral("sold"));
    w.report(r.ok() ? QStringLiteral("saved") : QStringLiteral("refused ") + r.save.message);
    return 0;
});

} // namespace

Q_DECLARE_METATYPE(Order)
Q_DECLARE_METATYPE(Posting)
Q_DECLARE_METATYPE(Family)

class TestPostingEditRace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editMeetsThePosting_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<Order>("order");
        QTest::addColumn<Posting>("posting");
        for (const auto &[family, name] : {std::pair{Family::Sales, "sale"}, {Family::Purchases, "purchase"}})
            for (const auto &[order, when] : {std::pair{Order::BeforeFirstRead, "before the first read"},
                                              {Order::BeforeHold, "between the first read and the hold"}})
                for (const auto &[posting, how] : {std::pair{Posting::One, "posting one"}, {Posting::All, "Posting Semua"}})
                    QTest::addRow("%s, edit %s, %s", name, when, how) << family << order << posting;
    }
    void editMeetsThePosting()
    {
        QFETCH(Family, family);
        QFETCH(Order, order);
        QFETCH(Posting, posting);
        REQUIRE_MARIADB();
        const int tries = 5;
        const auto fixture = std::make_unique<BackendFixture>(true);
        const Kind k = kindOf(family);
        if (family == Family::Sales) {
            setSwitches(fixture->dm(), {.directPosting = false});
            addGoods();
        } else {
            purchasefixtures::setDirectPosting(false);
            purchasefixtures::addRows();
        }
        const core::DbContext db(fixture->dm());
        const double start = itemTotal(db, k);

        const QList<workers::Result> results =
            workers::run(QStringLiteral("postingEditRace"), 2, fixture->env(),
                         QStringLiteral("%1 %2 %3 %4").arg(int(family)).arg(int(order)).arg(int(posting)).arg(tries));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(workers::describe(results) + QLatin1Char('\n') + workers::allReports(results).join(QLatin1Char('\n'))));
        const QStringList postings = results.at(0).reports;
        const QStringList changes = results.at(1).reports;
        QCOMPARE(postings.size(), tries);
        QCOMPARE(changes.size(), tries);
        // A sale's edit stores it anew under a key of its own: the posting finds the sale it
        // read gone and moves nothing. A purchase's edit keeps its key: the posting waits for
        // the edit and posts what it stored.
        const bool replaced = family == Family::Sales;
        for (qsizetype t = 0; t < tries; ++t) {
            const QString &p = postings.at(t);
            const QString &c = changes.at(t);
            QVERIFY2(c.contains(QLatin1String(" saved ")), qPrintable(c));
            // The posting really read before the edit was stored: it waited for it.
            if (order == Order::BeforeHold)
                QVERIFY2(c.endsWith(QLatin1String(" waited")), qPrintable(c));
            QVERIFY2(p.endsWith(QLatin1String(" goods right")), qPrintable(p));
            const QString told = !replaced ? (posting == Posting::One ? QStringLiteral(" posted ") : QStringLiteral(" posted 1 "))
                                 : posting == Posting::One ? QStringLiteral(" refused ") + posting::Gone
                                                           : QStringLiteral(" posted 0 ");
            QVERIFY2(p.contains(told), qPrintable(p));
        }
        // Every document holds the five pieces its edit stored; posted where its key stayed.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE posted = %2").arg(k.header).arg(replaced ? 0 : 1)), tries);
        QCOMPARE(stored(QStringLiteral("SELECT SUM(d.total_jml_var) FROM %1 d JOIN %2 h ON h.%3 = d.%4").arg(k.lines, k.header, k.key, k.line))
                     .toDouble(),
                 5.0 * tries);
        QCOMPARE(k.sign * (itemTotal(db, k) - start), replaced ? 0.0 : 5.0 * tries);
    }

    // A till sells while the back office posts most of the table's sales: the posting holds
    // the rows it posts, and no more, so the till's new sale goes in at once.
    void saleWhilePostingAllDoesNotWait()
    {
        REQUIRE_MARIADB();
        const int sales = 40;
        const auto fixture = std::make_unique<BackendFixture>(true);
        setSwitches(fixture->dm(), {.directPosting = false});
        addGoods();
        const QList<workers::Result> results =
            workers::run(QStringLiteral("sellWhilePosting"), 2, fixture->env(), QString::number(sales));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(workers::describe(results) + QLatin1Char('\n') + workers::allReports(results).join(QLatin1Char('\n'))));
        QCOMPARE(results.at(1).reports, QStringList{QStringLiteral("saved")});
        QCOMPARE(results.at(0).reports, QStringList{QStringLiteral("posted %1 not waited").arg(sales - 1)});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM G8_jual_1 WHERE posted = 1")), sales - 1);
    }
};

WORKERS_TEST_MAIN(TestPostingEditRace)
#include "tst_postingeditrace.moc"
