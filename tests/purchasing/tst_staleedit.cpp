// A stored document opened for editing from its list, while another workstation posts or edits
// it: the edit's save replaces the version its window opened or nothing, whichever comes first
// (the opening, the other workstation's work, the save), in one program or in two. And the save
// of an edit is the list's work: the till's or the entry's right alone does not pass it.

#include "tests/pos/salefixtures.h"
#include "tests/purchasing/purchasefixtures.h"
#include "tests/support/racesteps.h"
#include "tests/support/workers.h"

#include "pos/core/documentposting.h"
#include "pos/core/salesave.h"
#include "pos/core/saleslists.h"
#include "pos/core/storedversion.h"
#include "purchasing/core/purchasedocument.h"
#include "purchasing/core/purchaselists.h"
#include "purchasing/core/purchasesave.h"
#include "shell/core/operators.h"
#include "shell/core/rights.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <cmath>

using namespace salefixtures;
using racesteps::Steps;

namespace {

enum class Family { Sale, Purchase, PurchaseReturn, WriteOff };
// When another workstation's posting commits: before the edit's save starts, while the save
// waits for it, or after the save.
enum class Order { PostedBeforeSave, PostedDuringSave, SavedBeforePost };

} // namespace

Q_DECLARE_METATYPE(Family)
Q_DECLARE_METATYPE(Order)

namespace {

struct FamilyKind {
    const posting::Effects &effects;
    QString code;  // the item of the document's one line
};

FamilyKind kindOf(Family f)
{
    switch (f) {
    case Family::Sale: return {SalesDocumentKind::of(SalesKind::Sale).effects, QStringLiteral("BRG101")};
    case Family::Purchase: return {PurchaseDocumentKind::of(PurchaseKind::Purchase).effects, QStringLiteral("MIE01")};
    case Family::PurchaseReturn: return {PurchaseDocumentKind::of(PurchaseKind::Return).effects, QStringLiteral("MIE01")};
    case Family::WriteOff: break;
    }
    return {PurchaseDocumentKind::of(PurchaseKind::DamagedGoods).effects, QStringLiteral("MIE01")};
}

PurchaseKind purchaseKindOf(Family f)
{
    return f == Family::PurchaseReturn ? PurchaseKind::Return
           : f == Family::WriteOff     ? PurchaseKind::DamagedGoods
                                       : PurchaseKind::Purchase;
}

Session sessionFor(Family f) { return f == Family::Sale ? cashier() : purchasefixtures::session(); }

// The family's goods and switches, every document stored unposted; a purchase return returns
// the purchase "F-0", stored here.
void setUp(TDMInventory &dm, Family f)
{
    if (f == Family::Sale) {
        setSwitches(dm, {.directPosting = false});
        addGoods();
        return;
    }
    dm.KartuStok = 1;
    purchasefixtures::setDirectPosting(false);
    purchasefixtures::addRows();
    if (f != Family::PurchaseReturn)
        return;
    PurchaseDocument bought(dm);
    purchasefixtures::fill(bought, 1, QStringLiteral("F-0"), {QStringLiteral("10*MIE01")});
    bought.settlePayment();
    const SaveResult r = purchasesave::save(dm, purchasefixtures::session(), bought.value());
    if (!r.ok())
        qFatal("the returned purchase is not stored: %s", qPrintable(r.message));
}

// A new document of one piece of the family's item, stored unposted.
SaveResult store(TDMInventory &dm, Family f)
{
    if (f == Family::Sale) {
        Sale sale(dm);
        return salesave::saveSale(dm, cashier(), *sale.add(QStringLiteral("BRG101")).pay(5000).doc).save;
    }
    PurchaseDocument doc(dm, purchaseKindOf(f));
    purchasefixtures::fill(doc, 1, QStringLiteral("D-1"), {QStringLiteral("1*MIE01")});
    if (f == Family::PurchaseReturn) {
        doc.setReturnedNumber(QStringLiteral("F-0"));
        doc.setReturnAction(ReturnAction::PotongHutang);
    }
    doc.settlePayment();
    return purchasesave::save(dm, purchasefixtures::session(), doc.value());
}

// The current row's backend (column "mariadb") with the goods of its family (column "family")
// and one document of it stored; no fixture when the row is skipped.
struct StoredRow {
    Family family = Family::Sale;
    std::unique_ptr<BackendFixture> fixture;
    SaveResult stored;
    TDMInventory &dm() const { return fixture->dm(); }
    qint64 id() const { return stored.id.toLongLong(); }
};

StoredRow storedRow()
{
    QFETCH(Family, family);
    StoredRow row;
    row.family = family;
    row.fixture = rowBackend();
    if (!row.fixture)
        return row;
    setUp(row.dm(), family);
    row.stored = store(row.dm(), family);
    return row;
}

SaveResult post(TDMInventory &dm, Family f, qint64 id)
{
    if (f == Family::Sale)
        return saleslists::post(dm, cashier(), saleslists::List::Sales, id);
    const purchaselists::List list = f == Family::PurchaseReturn ? purchaselists::List::Returns
                                     : f == Family::WriteOff     ? purchaselists::List::DamagedGoods
                                                                 : purchaselists::List::Purchases;
    return purchaselists::post(dm, purchasefixtures::session(), list, id);
}

// The window a list opens on a stored document: it loads the document, its one line is
// changed, and it is saved.
class EditWindow {
public:
    EditWindow(TDMInventory &dm, Family f) : m_dm(dm), m_family(f) {}
    bool open(qint64 id)
    {
        if (m_family == Family::Sale) {
            m_sale = std::make_unique<Sale>(m_dm);
            return m_sale->doc->loadStored(int(id));
        }
        m_purchase = std::make_unique<PurchaseDocument>(m_dm, purchaseKindOf(m_family));
        return m_purchase->loadStored(int(id));
    }
    void setQuantity(double pieces)
    {
        if (m_sale) {
            m_sale->doc->basket().setQuantity(0, pieces);
            m_sale->pay(qint64(pieces) * 5000);
            return;
        }
        m_purchase->basket().setQuantity(0, pieces);
        m_purchase->settlePayment();
    }
    SaveResult save(const Session &s)
    {
        if (m_sale)
            return salesave::saveSale(m_dm, s, *m_sale->doc).save;
        return purchasesave::save(m_dm, s, m_purchase->value());
    }

private:
    TDMInventory &m_dm;
    Family m_family;
    std::unique_ptr<Sale> m_sale;
    std::unique_ptr<PurchaseDocument> m_purchase;
};

// Every row of `table`, each rendered alike on both backends, sorted.
QString tableRows(TDMInventory &dm, const QString &table)
{
    QSqlQuery q = dm.exec(QStringLiteral("SELECT * FROM %1").arg(table));
    QStringList out;
    const int columns = q.record().count();
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < columns; ++i)
            fields << purchasefixtures::text(q.value(i));
        out << fields.join(QLatin1Char('|'));
    }
    out.sort();
    return table + QStringLiteral(": ") + out.join(QStringLiteral("; "));
}

// The family's documents and the goods: what a refused save leaves as it was.
QString snapshot(TDMInventory &dm, Family f)
{
    const posting::Effects &k = kindOf(f).effects;
    QStringList out;
    for (const QString &table : {k.headerTable, k.lineTable, QStringLiteral("G5_barang"), QStringLiteral("G6_mbarang_1"),
                                 QStringLiteral("G14_katustok")})
        out << tableRows(dm, table);
    return out.join(QLatin1Char('\n'));
}

// The item's total, its warehouse rows and its stock card, each in the pieces the family's
// documents moved it by: "total / warehouse / card".
struct ItemGoods {
    double total = 0, warehouse = 0, card = 0;
};

ItemGoods goodsOf(const core::DbContext &db, Family f)
{
    const QString code = kindOf(f).code;
    const auto number = [&](const QString &sql) { return db.scalar(sql, {code}).toDouble(); };
    return {number(QStringLiteral("SELECT kemasan_qty_total FROM G5_barang WHERE kode = ?")),
            number(QStringLiteral("SELECT COALESCE(SUM(s.jumlah), 0) FROM G6_mbarang_1 s JOIN G5_barang b ON b.idbarang = s.idbarang "
                                  "WHERE b.kode = ?")),
            number(QStringLiteral("SELECT COALESCE(SUM(c.pc), 0) FROM G14_katustok c JOIN G5_barang b ON b.idbarang = c.idbarang "
                                  "WHERE b.kode = ?"))};
}

QString moved(const ItemGoods &start, const ItemGoods &now, Family f)
{
    const double sign = kindOf(f).effects.goodsSign;
    return QStringLiteral("%1 / %2 / %3")
        .arg(sign * (now.total - start.total))
        .arg(sign * (now.warehouse - start.warehouse))
        .arg(sign * (now.card - start.card));
}

// The stored document's pieces and posted flag: "<pieces> <posted|unposted>", "gone" when none.
QString storedDocument(const core::DbContext &db, Family f, qint64 id)
{
    const posting::Effects &k = kindOf(f).effects;
    const QVariant posted = db.scalar(QStringLiteral("SELECT posted FROM %1 WHERE %2 = ?").arg(k.headerTable, k.headerKey), {id});
    if (!posted.isValid() || posted.isNull())
        return QStringLiteral("gone");
    const double pieces =
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(total_jml_var), 0) FROM %1 WHERE %2 = ?").arg(k.lineTable, k.lineKey), {id})
            .toDouble();
    return QStringLiteral("%1 %2").arg(pieces).arg(posted.toBool() ? QStringLiteral("posted") : QStringLiteral("unposted"));
}

// The argument: family and order. The editor (copy 1) stores a document of one piece, opens it
// as its list does, changes it to five pieces and saves it, reporting "<key> <saved|refused
// <text>>"; the poster (copy 0) posts the document at the order's moment, reporting
// "<posted|refused <text>> <waited|not waited>": whether the save waited for the posting.
const workers::Worker staleEdit(QStringLiteral("staleEdit"), [](workers::Context &w) {
    const QStringList args = w.argument().split(QLatin1Char(' '));
    const auto family = Family(args.at(0).toInt());
    const auto order = Order(args.at(1).toInt());
    TDMInventory &dm = w.dataModule();
    dm.KartuStok = 1;
    const core::DbContext db(dm);
    const Steps steps(w.appFolder());
    const bool server = !dm.dialect().isSQLite();
    const qint64 other = server ? racesteps::meet(db, steps, w.index()) : 0;
    w.ready();
    if (w.index() == 1) {
        const SaveResult stored = store(dm, family);
        const qint64 id = stored.id.toLongLong();
        EditWindow window(dm, family);
        if (!stored.ok() || !window.open(id)) {
            w.report(QStringLiteral("not stored: ") + stored.message);
            return 1;
        }
        window.setQuantity(5);
        steps.mark(QStringLiteral("opened"), QString::number(id));
        if (order == Order::PostedBeforeSave)
            steps.waitFor(QStringLiteral("posted"));
        if (order == Order::PostedDuringSave)
            steps.waitFor(QStringLiteral("holding"));
        steps.mark(QStringLiteral("saving"));
        const SaveResult saved = window.save(sessionFor(family));
        steps.mark(QStringLiteral("saved"));
        w.report(QStringLiteral("%1 %2").arg(id).arg(saved.ok() ? QStringLiteral("saved") : QStringLiteral("refused ") + saved.message));
        return 0;
    }
    const qint64 id = steps.waitFor(QStringLiteral("opened")).toLongLong();
    if (order == Order::SavedBeforePost)
        steps.waitFor(QStringLiteral("saved"));
    SaveResult posted;
    bool waited = false;
    if (order != Order::PostedDuringSave) {
        posted = post(dm, family, id);
    } else if (server) {
        waited = racesteps::holdUntilWaitedFor(db, steps, other, QStringLiteral("saved"), [&] {
            posted = post(dm, family, id);
            steps.mark(QStringLiteral("holding"));
        });
    } else {
        // A local database tells no one who waits for its lock: the posting's transaction is
        // held a while once the save has started, so that the save meets it.
        db.transaction([&] {
            posted = post(dm, family, id);
            steps.mark(QStringLiteral("holding"));
            steps.waitFor(QStringLiteral("saving"));
            QThread::msleep(300);
            waited = steps.waitFor(QStringLiteral("saved"), 0).isNull();
        });
    }
    steps.mark(QStringLiteral("posted"));
    w.report(QStringLiteral("%1 %2").arg(posted.ok() ? QStringLiteral("posted") : QStringLiteral("refused ") + posted.message,
                                         waited ? QStringLiteral("waited") : QStringLiteral("not waited")));
    return 0;
});

const char *familyName(Family f)
{
    switch (f) {
    case Family::Sale: return "sale";
    case Family::Purchase: return "purchase";
    case Family::PurchaseReturn: return "purchase return";
    case Family::WriteOff: break;
    }
    return "write-off";
}

// An operator holding exactly `held`, and his session.
Session operatorWith(TDMInventory &dm, const QString &user, const QStringList &held)
{
    QStringList columns{QStringLiteral("Nama"), QStringLiteral("Username")};
    QVariantList values{user.toLower(), user};
    for (const QString &r : operators::rightColumns()) {
        columns << r;
        values << (held.contains(r) ? 1 : 0);
    }
    dm.exec(QStringLiteral("INSERT INTO G1_op (%1) VALUES (%2)")
                .arg(columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            values);
    Session s;
    s.userName = user;
    s.operatorId = core::DbContext(dm).scalar(QStringLiteral("SELECT IDOperator FROM G1_op WHERE Username = ?"), {user}).toInt();
    s.role = QStringLiteral("Admin");
    s.shift = 1;
    return s;
}

// The current row's change of one stored value (or of the lines) while the window of the
// stored document `row` is open, then the window's save.
void changedUnderTheWindow(const StoredRow &row)
{
    QVERIFY2(row.stored.ok(), qPrintable(row.stored.message));
    QFETCH(bool, line);
    QFETCH(QString, column);
    QFETCH(QVariant, before);
    QFETCH(QVariant, after);
    TDMInventory &dm = row.dm();
    const posting::Effects &k = kindOf(row.family).effects;
    const QString table = line ? k.lineTable : k.headerTable;
    const QString key = line ? k.lineKey : k.headerKey;
    const auto write = [&](const QVariant &value) {
        if (!column.isEmpty())
            dm.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, key), {value, row.id()});
        else if (line)
            dm.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key), {row.id()});
    };
    if (!column.isEmpty())
        write(before);
    EditWindow window(dm, row.family);
    QVERIFY(window.open(row.id()));
    window.setQuantity(5);
    write(after);
    const bool changed = !column.isEmpty() || line;
    const QString stored = snapshot(dm, row.family);
    const SaveResult saved = window.save(sessionFor(row.family));
    if (!changed) {
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        return;
    }
    QVERIFY(saved.refused());
    QCOMPARE(saved.message, storedversion::EditedElsewhere);
    QCOMPARE(snapshot(dm, row.family), stored);
}

} // namespace


class TestStaleEdit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Opened, then posted or edited by another workstation, then saved: refused, and the
    // document and the goods stay as the other workstation left them.
    void editOfAChangedDocumentIsRefused_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<Family>("family");
        QTest::addColumn<bool>("posted");  // else edited to seven pieces
        QTest::addColumn<QString>("message");
        for (const auto &[mariadb, engine] : {std::pair{false, "local database"}, {true, "database server"}})
            for (const Family f : {Family::Sale, Family::Purchase, Family::PurchaseReturn}) {
                QTest::addRow("%s, %s, posted", engine, familyName(f)) << mariadb << f << true << posting::AlreadyPosted;
                // A sale's edit stores it under a key of its own, with the number the user sees:
                // told as edited all the same.
                QTest::addRow("%s, %s, edited", engine, familyName(f)) << mariadb << f << false << storedversion::EditedElsewhere;
            }
    }
    void editOfAChangedDocumentIsRefused()
    {
        const StoredRow row = storedRow();
        if (!row.fixture)
            return;
        QVERIFY2(row.stored.ok(), qPrintable(row.stored.message));
        QFETCH(bool, posted);
        QFETCH(QString, message);
        const Family family = row.family;
        const qint64 id = row.id();
        TDMInventory &dm = row.dm();
        const core::DbContext db(dm);
        // What the goods moved by since the document was stored unposted.
        const ItemGoods start = goodsOf(db, family);
        EditWindow window(dm, family);
        QVERIFY(window.open(id));
        window.setQuantity(5);
        if (posted) {
            const SaveResult p = post(dm, family, id);
            QVERIFY2(p.ok(), qPrintable(p.message));
        } else {
            EditWindow other(dm, family);
            QVERIFY(other.open(id));
            other.setQuantity(7);
            const SaveResult e = other.save(sessionFor(family));
            QVERIFY2(e.ok(), qPrintable(e.message));
        }
        const QString before = snapshot(dm, family);
        const SaveResult stale = window.save(sessionFor(family));
        QVERIFY(stale.refused());
        QCOMPARE(stale.message, message);
        QCOMPARE(snapshot(dm, family), before);
        // The other workstation's edit of a sale stored it under a new key with its number.
        const qint64 now = family == Family::Sale && !posted
                               ? db.scalar(QStringLiteral("SELECT MAX(idpenjualan) FROM G8_jual_1")).toLongLong()
                               : id;
        if (now != id)
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM G8_jual_1")).toInt(), 1);
        QCOMPARE(storedDocument(db, family, now), posted ? QStringLiteral("1 posted") : QStringLiteral("7 unposted"));
        QCOMPARE(moved(start, goodsOf(db, family), family), posted ? QStringLiteral("1 / 1 / 1") : QStringLiteral("0 / 0 / 0"));
    }

    // One stored value of the header or of a line written otherwise since the window opened
    // it, however small the change, or a line taken away: the edit is refused and the document
    // stays as it was. Unchanged, the edit saves.
    void everyStoredValueCounts_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<Family>("family");
        QTest::addColumn<bool>("line");       // a line's column, else the header's
        QTest::addColumn<QString>("column");  // empty: the lines taken away, or (header) nothing
        QTest::addColumn<QVariant>("before"); // written before the window opens
        QTest::addColumn<QVariant>("after");  // written while it is open
        const QVariant noText(QMetaType::fromType<QString>());
        const double third = 0.3;
        for (const auto &backend : {std::pair{false, "local database"}, {true, "database server"}})
            for (const Family f : {Family::Sale, Family::Purchase}) {
                const auto &[mariadb, engine] = backend;
                const auto row = [&, mariadb = mariadb, engine = engine](const char *what, bool line, const char *column, const QVariant &before,
                                     const QVariant &after) -> QTestData & {
                    return QTest::addRow("%s, %s, %s", engine, familyName(f), what)
                           << mariadb << f << line << QString::fromLatin1(column) << before << after;
                };
                row("header figure by its smallest step", false, "discrp3", 0.0, 0.0001);
                row("header time", false, "jam", QTime(10, 0), QTime(10, 0, 1));
                row("header date", false, "tgljatuhtempo", QDate(2024, 3, 5), QDate(2024, 3, 6));
                row("header flag", false, "lunas", false, true);
                row("line text, a blank added", true, "nama_var", QStringLiteral("Satu"), QStringLiteral("Satu "));
                row("line text, none to empty", true, "no_seri", noText, QStringLiteral(""));
                row("line float, its last binary digit", true, "discpct", third, std::nextafter(third, 1.0));
                row("line integer", true, "no_satu", 1, 2);
                row("line flag", true, "unik", false, true);
                row("line taken away", true, "", QVariant(), QVariant());
                row("nothing changed", false, "", QVariant(), QVariant());
            }
    }
    void everyStoredValueCounts()
    {
        const StoredRow row = storedRow();
        if (row.fixture)
            changedUnderTheWindow(row);
    }

    // Two programs: the edit's window opens the document, the other program posts it before
    // the save, while the save waits for it, or after the save. Each time the document
    // changed under the window its save is refused; a save that came first stands, and the
    // posting finds what it stored.
    void staleEditInTwoPrograms_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<Family>("family");
        QTest::addColumn<Order>("order");
        for (const auto &[mariadb, engine] : {std::pair{false, "local database"}, {true, "database server"}})
            for (const Family f : {Family::Sale, Family::Purchase, Family::PurchaseReturn})
                for (const auto &[order, when] : {std::pair{Order::PostedBeforeSave, "posted before the save"},
                                                  {Order::PostedDuringSave, "posted while the save waits"},
                                                  {Order::SavedBeforePost, "saved before the posting"}})
                    QTest::addRow("%s, %s, %s", engine, familyName(f), when) << mariadb << f << order;
    }
    void staleEditInTwoPrograms()
    {
        QFETCH(bool, mariadb);
        QFETCH(Family, family);
        QFETCH(Order, order);
        if (!rowBackendReady())
            return;
        const auto fixture = std::make_unique<BackendFixture>(mariadb);
        TDMInventory &dm = fixture->dm();
        setUp(dm, family);
        const core::DbContext db(dm);
        const ItemGoods start = goodsOf(db, family);
        const QList<workers::Result> results =
            workers::run(QStringLiteral("staleEdit"), 2, fixture->env(), QStringLiteral("%1 %2").arg(int(family)).arg(int(order)));
        const QString told = workers::describe(results) + QLatin1Char('\n') + workers::allReports(results).join(QLatin1Char('\n'));
        for (const workers::Result &r : results)
            QVERIFY2(r.ok(), qPrintable(told));
        QCOMPARE(results.at(0).reports.size(), 1);
        QCOMPARE(results.at(1).reports.size(), 1);
        const QString posting = results.at(0).reports.first();
        const QString edit = results.at(1).reports.first();
        const qint64 id = edit.section(QLatin1Char(' '), 0, 0).toLongLong();
        if (order != Order::SavedBeforePost) {
            QCOMPARE(edit.section(QLatin1Char(' '), 1), QStringLiteral("refused ") + posting::AlreadyPosted);
            QVERIFY2(posting.startsWith(QLatin1String("posted ")), qPrintable(told));
            // The save really met the posting's transaction.
            if (order == Order::PostedDuringSave && mariadb)
                QVERIFY2(posting.endsWith(QLatin1String(" waited")), qPrintable(told));
            QCOMPARE(storedDocument(db, family, id), QStringLiteral("1 posted"));
            QCOMPARE(moved(start, goodsOf(db, family), family), QStringLiteral("1 / 1 / 1"));
            return;
        }
        QCOMPARE(edit.section(QLatin1Char(' '), 1), QStringLiteral("saved"));
        // A sale's edit stores it under a key of its own: the posting finds the one it was
        // asked for gone. A purchase's keeps its key, and the posting posts the new version.
        if (family == Family::Sale) {
            QCOMPARE(posting, QStringLiteral("refused %1 not waited").arg(posting::Gone));
            QCOMPARE(storedDocument(db, family, id), QStringLiteral("gone"));
            QCOMPARE(moved(start, goodsOf(db, family), family), QStringLiteral("0 / 0 / 0"));
        } else {
            QCOMPARE(posting, QStringLiteral("posted not waited"));
            QCOMPARE(storedDocument(db, family, id), QStringLiteral("5 posted"));
            QCOMPARE(moved(start, goodsOf(db, family), family), QStringLiteral("5 / 5 / 5"));
        }
    }

    // The save of a stored document takes the right of the list that opens it for editing; a
    // new sale the till's own.
    void editTakesTheListsRight_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<Family>("family");
        QTest::addColumn<bool>("edit");        // else a new document
        QTest::addColumn<QString>("right");    // the operator's one right
        QTest::addColumn<QString>("refusedBy"); // the door that refuses him; empty: saved
        const QString sales = QStringLiteral("JualDaftarJual");
        const QString purchases = QStringLiteral("BeliDaftarBeli");
        for (const auto &[mariadb, engine] : {std::pair{false, "local database"}, {true, "database server"}}) {
            QTest::addRow("%s, sale edited, Catat penjualan", engine)
                << mariadb << Family::Sale << true << QStringLiteral("JualCatat") << rights::command::SaleEdit;
            QTest::addRow("%s, sale edited, Daftar Penjualan", engine) << mariadb << Family::Sale << true << sales << QString();
            QTest::addRow("%s, new sale, Daftar Penjualan", engine)
                << mariadb << Family::Sale << false << sales << rights::command::SaleSave;
            for (const Family f : {Family::Purchase, Family::WriteOff}) {
                QTest::addRow("%s, %s edited, Catat Pembelian", engine, familyName(f))
                    << mariadb << f << true << QStringLiteral("BeliCatat") << rights::command::PurchaseEdit;
                QTest::addRow("%s, %s edited, Daftar Pembelian", engine, familyName(f)) << mariadb << f << true << purchases << QString();
            }
        }
    }
    void editTakesTheListsRight()
    {
        QFETCH(bool, edit);
        QFETCH(QString, right);
        QFETCH(QString, refusedBy);
        const StoredRow row = storedRow();
        if (!row.fixture)
            return;
        QVERIFY2(row.stored.ok(), qPrintable(row.stored.message));
        TDMInventory &dm = row.dm();
        const Family family = row.family;
        const Session op = operatorWith(dm, QStringLiteral("BUDI"), {right});
        const QString before = snapshot(dm, family);
        SaveResult saved;
        if (edit) {
            EditWindow window(dm, family);
            QVERIFY(window.open(row.id()));
            window.setQuantity(3);
            saved = window.save(op);
        } else {
            Sale sale(dm);
            sale.add(QStringLiteral("BRG101"), 3).pay(15000);
            saved = salesave::saveSale(dm, op, *sale.doc).save;
        }
        if (refusedBy.isEmpty()) {
            QVERIFY2(saved.ok(), qPrintable(saved.message));
            QCOMPARE(storedDocument(core::DbContext(dm), family, saved.id.toLongLong()), QStringLiteral("3 unposted"));
            return;
        }
        QVERIFY(saved.refused());
        QCOMPARE(saved.message, rights::refusalText(refusedBy));
        QCOMPARE(snapshot(dm, family), before);
    }
};

WORKERS_TEST_MAIN(TestStaleEdit)
#include "tst_staleedit.moc"
