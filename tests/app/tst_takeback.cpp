// Taking a stored document back leaves the shop's running state exactly as it was: warehouse
// stock, item totals, stock card, circulation, the party's totals, the daily recap, the serial
// units and the return records. A document saved, edited to another basket and edited back to
// the first must leave every one of those rows as the first save did; posting and unposting
// are exact inverses; deleting takes back everything. Any part a take-back missed or overdid
// shows twice (or never) after the round trip.
//
// Whatever moment a document is at, for every item its total is the sum of its warehouse rows
// and of its stock-card rows (in the item's base unit), and every return record belongs to a
// stored return. A held sales or purchase order moves no stock, so nothing of it needs taking
// back.

#include "tests/pos/salefixtures.h"
#include "tests/cooperative/savingsfixture.h"
#include "tests/journals/cashbookchecks.h"
#include "tests/journals/settlementfixtures.h"
#include "tests/ledger/ledgerfixtures.h"
#include "tests/purchasing/purchasefixtures.h"
#include "tests/support/generatedhistory.h"

#include "cooperative/core/interestrun.h"
#include "cooperative/core/savings.h"
#include "cooperative/core/savingslist.h"
#include "pos/core/returnsave.h"
#include "pos/core/salesave.h"
#include "pos/core/saleslists.h"
#include "pos/core/storedsales.h"
#include "pos/core/voids.h"
#include "purchasing/core/purchasedocument.h"
#include "purchasing/core/purchaselists.h"
#include "purchasing/core/purchasesave.h"
#include "purchasing/core/returnsave.h"
#include "purchasing/core/storedpurchases.h"
#include "purchasing/core/unpostedgoods.h"
#include "schema/version.h"
#include "stock/core/stockcount.h"
#include "stock/core/stockrecords.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

using fixtures::rp;

// The rows whose values a posting moves, one table after another, each row rendered alike on
// both backends and sorted, so that deleted and re-inserted rows compare by their content.
// Columns named in `skip` are keys a re-insert renews.
// With `dropEmpty`, a stock or circulation row whose quantities are all zero counts as no row:
// a take-back leaves the row its save made, at zero.
QString table(const QString &name, const QString &select = QStringLiteral("*"), const QStringList &skip = {},
              bool dropEmpty = false)
{
    QSqlQuery q = TDMInventory::instance()->exec(QStringLiteral("SELECT %1 FROM %2").arg(select, name));
    QStringList out;
    while (q.next()) {
        QStringList fields;
        const QSqlRecord rec = q.record();
        bool empty = true;
        for (int i = 0; i < rec.count(); ++i) {
            const QString field = rec.fieldName(i).toLower();
            const QString value = purchasefixtures::text(q.value(i));
            if (skip.contains(field, Qt::CaseInsensitive))
                continue;
            static const QStringList keys{QStringLiteral("idgudang"), QStringLiteral("idbarang"), QStringLiteral("gstahun"),
                                          QStringLiteral("bulan"), QStringLiteral("tahun"), QStringLiteral("minggu_ke")};
            bool number = false;
            value.toDouble(&number);
            if (number && !keys.contains(field))
                empty = empty && value.toDouble() == 0;
            fields << field + QLatin1Char('=') + value;
        }
        if (!(dropEmpty && empty))
            out << fields.join(QLatin1Char('|'));
    }
    out.sort();
    return name + QStringLiteral(":\n  ") + out.join(QStringLiteral("\n  "));
}

// The last-movement dates a take-back leaves; a state without them also drops the rows left at zero (the date a move replaced is kept nowhere).
const QStringList LastDates{QStringLiteral("tglakhirjual"),    QStringLiteral("tglakhirbeli"),
                            QStringLiteral("tgl_akhir_rb"),    QStringLiteral("tgl_akhir_rj"),
                            QStringLiteral("tglakhirbelanja"), QStringLiteral("jamakhirbelanja"),
                            QStringLiteral("tglakhirkulakan"), QStringLiteral("jamakhirkulakan")};

QString state(const QStringList &skip = {}, bool dropEmpty = false)
{
    return QStringList{
        table(QStringLiteral("G6_mbarang_1"), QStringLiteral("*"), {}, dropEmpty),
        table(QStringLiteral("G5_barang"), QStringLiteral("*"), skip),
        // The card rows of a document are written anew with each version: their content counts.
        table(QStringLiteral("G14_katustok"), QStringLiteral("nobukti, tanggal, keterangan, kode, pc, idbarang")),
        table(QStringLiteral("G14_sirkulasibarang"), QStringLiteral("*"), {QStringLiteral("idsirkulasi")}, dropEmpty),
        table(QStringLiteral("G4_pembeli_1"), QStringLiteral("*"), skip),
        table(QStringLiteral("G3_supplier"), QStringLiteral("*"), skip),
        table(QStringLiteral("G1_mytoko"), QStringLiteral("*"), skip),
        table(QStringLiteral("G8_jual_hari"), QStringLiteral("*"), {}, dropEmpty),
        table(QStringLiteral("G5_barangtemp")),
        // Return records and their lines, and the received transfers: keys a re-insert renews
        // are left out.
        table(QStringLiteral("G10_returnjual"), QStringLiteral("*"), {QStringLiteral("noreturn"), QStringLiteral("idretur")}),
        table(QStringLiteral("G10_returnjualdetail"), QStringLiteral("*"), {QStringLiteral("iddetail"), QStringLiteral("noreturn")}),
        table(QStringLiteral("G10_returnbeli"), QStringLiteral("*"), {QStringLiteral("noreturn"), QStringLiteral("idretur")}),
        table(QStringLiteral("G10_returnbelidetail"), QStringLiteral("*"), {QStringLiteral("iddetail"), QStringLiteral("noreturn")}),
        table(QStringLiteral("G5_barang_rusak"), QStringLiteral("*"), {QStringLiteral("id_rusak")}),
        table(QStringLiteral("G15_kirimbarang"), QStringLiteral("*"), {QStringLiteral("idkirim")}),
    }
        .join(QLatin1Char('\n'));
}

// The goods alone: warehouse rows, items (their last dates left out) and card rows.
QString goodsState()
{
    return QStringList{table(QStringLiteral("G6_mbarang_1"), QStringLiteral("*"), {}, true),
                       table(QStringLiteral("G5_barang"), QStringLiteral("*"), LastDates),
                       table(QStringLiteral("G14_katustok"), QStringLiteral("nobukti, tanggal, keterangan, kode, pc, idbarang"))}
        .join(QLatin1Char('\n'));
}

// ---- What holds at every moment ----

// One item's stock as its total, its warehouse rows (both quantities) and its card rows say.
struct ItemStock {
    double total = 0;
    double jumlah = 0;
    double kemasan = 0;
    double card = 0;
};

QMap<int, ItemStock> stockByItem()
{
    TDMInventory &dm = *TDMInventory::instance();
    QMap<int, ItemStock> out;
    for (QSqlQuery q = dm.exec(QStringLiteral("SELECT idbarang, kemasan_qty_total FROM G5_barang")); q.next();)
        out[q.value(0).toInt()].total = q.value(1).toDouble();
    for (QSqlQuery q = dm.exec(QStringLiteral("SELECT idbarang, SUM(jumlah), SUM(kemasan_qty_total) FROM G6_mbarang_1 "
                                              "GROUP BY idbarang"));
         q.next();) {
        out[q.value(0).toInt()].jumlah = q.value(1).toDouble();
        out[q.value(0).toInt()].kemasan = q.value(2).toDouble();
    }
    for (QSqlQuery q = dm.exec(QStringLiteral("SELECT idbarang, SUM(pc) FROM G14_katustok GROUP BY idbarang")); q.next();)
        out[q.value(0).toInt()].card = q.value(1).toDouble();
    return out;
}

double count(const QString &sql) { return TDMInventory::instance()->scalar(sql).toDouble(); }

// What breaks the rules since `start` (the shop's opening stock has no card rows), or nothing:
// every item's total moved as its warehouse rows and its card rows moved, and every return
// record and record line belongs to a stored return.
QString broken(const QMap<int, ItemStock> &start, const QString &step)
{
    const QMap<int, ItemStock> now = stockByItem();
    QStringList out;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const ItemStock was = start.value(it.key());
        const double total = it->total - was.total;
        for (const double other : {it->jumlah - was.jumlah, it->kemasan - was.kemasan, it->card - was.card})
            if (!qFuzzyCompare(1 + total, 1 + other)) {
                out << QStringLiteral("item %1: total %2, warehouses %3 / %4, card %5")
                           .arg(it.key())
                           .arg(total)
                           .arg(it->jumlah - was.jumlah)
                           .arg(it->kemasan - was.kemasan)
                           .arg(it->card - was.card);
                break;
            }
    }
    const double orphans =
        count(QStringLiteral("SELECT COUNT(*) FROM G10_returnjual r WHERE NOT EXISTS "
                             "(SELECT 1 FROM G8_jual_retur j WHERE j.idpenjualan = r.idretur)"))
        + count(QStringLiteral("SELECT COUNT(*) FROM G10_returnjualdetail d WHERE NOT EXISTS "
                               "(SELECT 1 FROM G10_returnjual r WHERE r.noreturn = d.noreturn)"))
        + count(QStringLiteral("SELECT COUNT(*) FROM G10_returnbeli r WHERE NOT EXISTS "
                               "(SELECT 1 FROM G7_beli_retur j WHERE j.idpembelian = r.idretur)"))
        + count(QStringLiteral("SELECT COUNT(*) FROM G10_returnbelidetail d WHERE NOT EXISTS "
                               "(SELECT 1 FROM G10_returnbeli r WHERE r.noreturn = d.noreturn)"));
    if (orphans != 0)
        out << QStringLiteral("%1 return records without their return").arg(orphans);
    return out.isEmpty() ? QString() : step + QStringLiteral(": ") + out.join(QStringLiteral("; "));
}

#define CHECK_STOCK(start, step)                                                                                  \
    do {                                                                                                           \
        const QString why = broken(start, QStringLiteral(step));                                                  \
        QVERIFY2(why.isEmpty(), qPrintable(why));                                                                  \
    } while (false)

// A kind of either family with the follow-up of a return.
struct KindRow {
    const char *name;
    bool sales;
    SalesKind salesKind;
    PurchaseKind purchaseKind;
    int action;   // a return's follow-up: returnsave::Action of a sales return, ReturnAction of a purchase return
};

const KindRow EveryKind[] = {
    {"sale", true, SalesKind::Sale, PurchaseKind::Purchase, 0},
    {"sales return, refund", true, SalesKind::Return, PurchaseKind::Purchase, int(returnsave::Action::Refund)},
    {"sales return, deduction", true, SalesKind::Return, PurchaseKind::Purchase, int(returnsave::Action::DeductReceivable)},
    {"sales return, replacement", true, SalesKind::Return, PurchaseKind::Purchase, int(returnsave::Action::Replace)},
    {"transfer", true, SalesKind::Transfer, PurchaseKind::Purchase, 0},
    {"purchase", false, SalesKind::Sale, PurchaseKind::Purchase, 0},
    {"purchase return, deduction", false, SalesKind::Sale, PurchaseKind::Return, int(ReturnAction::PotongHutang)},
    {"purchase return, replacement", false, SalesKind::Sale, PurchaseKind::Return, int(ReturnAction::GantiBarang)},
    {"purchase return, refund", false, SalesKind::Sale, PurchaseKind::Return, int(ReturnAction::UangKembali)},
    {"write-off", false, SalesKind::Sale, PurchaseKind::DamagedGoods, 0},
};

// The lines of a document: a code with its quantity, pieces and cartons of 12 of one item.
using Lines = QList<std::pair<QString, double>>;

// Saves, edits, posts, unposts and deletes documents of one kind of either family.
class KindDriver {
public:
    KindDriver(TDMInventory &dm, const KindRow &kind, int supplier) : m_dm(dm), m_kind(kind), m_supplier(supplier) {}

    // Sales and purchases saved from here on are on credit, nothing paid down, or paid in cash.
    void onCredit(bool credit = true) { m_credit = credit; }
    // New purchases of its kind are numbered from n + 1 on, apart from another driver's of the kind.
    void numberFrom(int n) { m_invoice = n; }

    // A new document (`id` 0) or the stored document `id` in its place; its id afterwards.
    SaveResult save(const Lines &lines, qint64 id = 0, const QString &returned = QString())
    {
        return m_kind.sales ? saveSales(lines, id, returned) : savePurchase(lines, id, returned);
    }
    SaveResult act(qint64 id, posting::StoredAction action)
    {
        return m_kind.sales ? storedsales::act(m_dm, salefixtures::cashier(), m_kind.salesKind, id, action)
                            : storedpurchases::act(m_dm, purchasefixtures::session(), m_kind.purchaseKind, id, action);
    }

private:
    SaveResult saveSales(const Lines &lines, qint64 id, const QString &returned)
    {
        salefixtures::Sale doc(m_dm, m_kind.salesKind);
        for (const auto &[code, quantity] : lines)
            doc.add(code, quantity);
        if (id != 0)
            doc.doc->setStored(int(id), m_numbers.value(id));
        doc.doc->setReturnedNumber(returned);
        if (m_credit)
            doc.doc->setSaleType(SaleType::Kredit);
        else if (m_kind.salesKind != SalesKind::Return)
            doc.pay(0).pay(10000000);
        salesave::Options options;
        options.returnAction = returnsave::Action(m_kind.action);
        const salesave::Result r = salesave::saveSale(m_dm, salefixtures::cashier(), *doc.doc, options);
        if (r.ok())
            m_numbers.insert(r.save.id.toLongLong(), r.nojual);
        return r.save;
    }
    SaveResult savePurchase(const Lines &lines, qint64 id, const QString &returned)
    {
        PurchaseDocument doc(m_dm, m_kind.purchaseKind);
        if (id != 0) {
            if (!doc.loadStored(int(id)))
                return SaveResult::refusal(posting::Gone);
            doc.basket().reset();
            for (const auto &[code, quantity] : lines) {
                const int row = doc.basket().ensureBlankLine();
                doc.basket().enterCode(row, QStringLiteral("%1*%2").arg(quantity).arg(code));
                doc.basket().finishLine(row);
            }
        } else {
            QStringList codes;
            for (const auto &[code, quantity] : lines)
                codes << QStringLiteral("%1*%2").arg(quantity).arg(code);
            // Purchases, returns and write-offs numbered apart: "F-1", "R-1", "X-1".
            const QString prefix = m_kind.purchaseKind == PurchaseKind::Purchase ? QStringLiteral("F-")
                                   : m_kind.purchaseKind == PurchaseKind::Return ? QStringLiteral("R-")
                                                                                 : QStringLiteral("X-");
            purchasefixtures::fill(doc, m_supplier, prefix + QString::number(++m_invoice), codes);
        }
        doc.setReturnAction(ReturnAction(m_kind.action));
        doc.setReturnedNumber(returned);
        if (m_credit)
            doc.setPaymentType(PaymentType::Kredit);
        doc.settlePayment();
        return purchasesave::save(m_dm, purchasefixtures::session(), doc.value());
    }

    TDMInventory &m_dm;
    KindRow m_kind;
    int m_supplier;
    int m_invoice = 0;
    bool m_credit = false;
    QHash<qint64, QString> m_numbers;
};

// The backend of the current row with the purchase fixtures' goods and supplier (an item sold
// by the piece and by the carton of 12, costing less than either price), every switch on,
// posting at once or not.
std::unique_ptr<BackendFixture> familyBackend(bool posting, purchasefixtures::Rows *rows)
{
    std::unique_ptr<BackendFixture> fixture = salefixtures::rowBackend();
    if (!fixture)
        return fixture;
    salefixtures::setSwitches(fixture->dm(), {posting, true, true, true});
    purchasefixtures::setDirectPosting(posting);
    *rows = purchasefixtures::addRows();
    // Sold above its cost, as the till wants it.
    fixture->dm().exec(QStringLiteral("UPDATE G5_hjual SET hbeli = 1000, hbelippn = 1000, hpokok = 1000 WHERE idbarang = ?"),
                       {rows->mie});
    fixture->dm().exec(QStringLiteral("INSERT INTO G1_mytoko (idpembeli, kode, nama) VALUES (1, 'C1', 'CABANG SATU')"));
    return fixture;
}

// The backend of the current row, unposted, for the family of its column "sales": a sale or a
// purchase, with the family's goods.
struct FamilyRow {
    std::unique_ptr<BackendFixture> fixture;
    purchasefixtures::Rows rows;
    bool sales = false;
    const KindRow &document() const { return EveryKind[sales ? 0 : 5]; }
};

FamilyRow familyRow()
{
    QFETCH(bool, sales);
    FamilyRow f;
    f.sales = sales;
    f.fixture = familyBackend(false, &f.rows);
    return f;
}

// A family's document of four noodles, stored, with a driver of its kind and one of its return
// kind: where the return tests start.
struct StoredForReturn {
    StoredForReturn(TDMInventory &dm, const FamilyRow &family)
        : documents(dm, family.document(), family.rows.supplier),
          returns(dm, EveryKind[family.sales ? 1 : 6], family.rows.supplier),
          stored(documents.save({{QStringLiteral("MIE01"), 4}})),
          id(stored.id.toLongLong()),
          number(family.sales ? dm.scalar(QStringLiteral("SELECT nojual FROM G8_jual_1 WHERE idpenjualan = ?"), {id}).toString()
                              : QStringLiteral("F-1"))
    {
    }
    KindDriver documents;
    KindDriver returns;
    SaveResult stored;
    qint64 id;
    QString number; // what a return names it by
};

// Takes the stored document `id` of the driver's kind through both moments and an edit, as the
// lists offer them, and deletes it: one stored posted is unposted, edited and deleted; one
// stored unposted is posted, unposted, edited, posted and deleted. After each step the stock
// rules hold since `start` (broken()). Returns what broke or was refused first, or nothing.
QString throughBothMoments(KindDriver &driver, qint64 id, bool posted, const QMap<int, ItemStock> &start)
{
    using posting::StoredAction;
    QString why;
    const auto holds = [&](const SaveResult &r, const char *step) {
        why = r.ok() ? broken(start, QString::fromLatin1(step))
                     : QStringLiteral("%1: refused: %2").arg(QString::fromLatin1(step), r.message);
        return why.isEmpty();
    };
    const auto step = [&](StoredAction action) { return driver.act(id, action); };
    // Each moment left and reached again; the edit comes to an unposted document.
    if (!posted && !holds(step(StoredAction::Post), "posted"))
        return why;
    if (!holds(step(StoredAction::Unpost), "unposted"))
        return why;
    const SaveResult edited = driver.save({{QStringLiteral("MIE-DUS"), 1}, {QStringLiteral("MIE01"), 5}}, id);
    if (!holds(edited, "edited"))
        return why;
    id = edited.id.toLongLong();
    if (!posted && !holds(step(StoredAction::Post), "edited and posted"))
        return why;
    holds(step(StoredAction::Remove), "deleted");
    return why;
}

// Leaves the stored unposted document `id` of `kind` as the earlier program saved it, which
// moved parts of its goods at the save: the item total and the card (in the line's own unit)
// of a purchase, a return or a write-off, a transfer's item total and card but never its
// warehouse row. A sale waited for its posting then as now. Returns whether it is half moved.
bool saveTheEarlierWay(TDMInventory &dm, const KindRow &kind, qint64 id)
{
    const bool transfer = kind.sales && kind.salesKind == SalesKind::Transfer;
    const posting::Effects &k =
        kind.sales ? SalesDocumentKind::of(kind.salesKind).effects : PurchaseDocumentKind::of(kind.purchaseKind).effects;
    const std::optional<posting::Document> d = kind.sales
        ? storedsales::load(dm, SalesDocumentKind::of(kind.salesKind), id)
        : storedpurchases::load(dm, PurchaseDocumentKind::of(kind.purchaseKind), id);
    if (!d || d->posted || !d->goodsMove || (kind.sales && kind.salesKind == SalesKind::Sale))
        return false;
    stock::StockRecords stock(dm);
    for (const posting::Line &l : d->lines) {
        if (transfer) {
            stock.undoStockOut(l.idgudang, l.idbarang, l.baseQty, stock::OutCounter::Sold);
            continue;
        }
        stock.itemTotal(l.idbarang, k.goodsSign * l.baseQty, k.lastDateColumn, d->date);
        stock.writeCard({.side = k.cardSide,
                         .idbarang = l.idbarang,
                         .nobukti = d->number,
                         .tanggal = d->date,
                         .keterangan = k.cardText.arg(d->partyName),
                         .namabarang = l.namabarang,
                         .kode = l.kode,
                         .pc = k.goodsSign * l.qty,
                         .document = int(d->id),
                         .party = d->party});
    }
    return true;
}

// Opens the database again as the program does, as one the earlier program left: the upgrade
// steps from the one that converts its unposted documents on run again.
bool reopenAsEarlier(TDMInventory &dm)
{
    dm.exec(QStringLiteral("DELETE FROM schema_version WHERE langkah >= ?"), {schema::UnpostedGoodsStep});
    return dm.ConnectDatabase();
}

// The backend of the current row with the family goods (familyBackend) and a driver of the
// row's kind (column "kind", its index in EveryKind); no fixture when the row was skipped.
struct KindSession {
    purchasefixtures::Rows rows;
    std::unique_ptr<BackendFixture> fixture;
    std::unique_ptr<KindDriver> driver;
};

KindSession kindSession(bool posting)
{
    QFETCH(int, kind);
    KindSession session;
    session.fixture = familyBackend(posting, &session.rows);
    if (session.fixture)
        session.driver = std::make_unique<KindDriver>(session.fixture->dm(), EveryKind[kind], session.rows.supplier);
    return session;
}

// Each backend with the switch `column` on (named `on`) and off.
void backendRows(const char *column, const char *on, const char *off)
{
    QTest::addColumn<bool>("mariadb");
    QTest::addColumn<bool>(column);
    for (const bool mariadb : {false, true})
        for (const bool value : {true, false})
            QTest::addRow("%s, %s", mariadb ? "database server" : "local database", value ? on : off) << mariadb << value;
}

// Each backend, each kind of EveryKind (column "kind", its index), with the switch `column`
// on (named `on`) and off.
void everyKindRows(const char *column, const char *on, const char *off)
{
    QTest::addColumn<bool>("mariadb");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>(column);
    for (const bool mariadb : {false, true})
        for (int k = 0; k < int(std::size(EveryKind)); ++k)
            for (const bool value : {true, false})
                QTest::addRow("%s, %s, %s", mariadb ? "database server" : "local database", EveryKind[k].name,
                              value ? on : off)
                    << mariadb << k << value;
}

// Both texts alike, or a failure naming the first line that differs.
void compareStates(const QString &actual, const QString &expected)
{
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    for (int i = 0; i < qMin(a.size(), e.size()); ++i)
        if (a.at(i) != e.at(i))
            QFAIL(qPrintable(QStringLiteral("line %1 differs:\n  actual:   %2\n  expected: %3").arg(i).arg(a.at(i), e.at(i))));
    QCOMPARE(a.size(), e.size());
}

// Each backend, each with a cash document posted at once, one left to be posted, and a credit one.
void roundTripRows()
{
    QTest::addColumn<bool>("mariadb");
    QTest::addColumn<bool>("posting");
    QTest::addColumn<bool>("credit");
    for (const bool mariadb : {false, true}) {
        const char *backend = mariadb ? "database server" : "local database";
        QTest::addRow("%s, cash, posted", backend) << mariadb << true << false;
        QTest::addRow("%s, cash, unposted", backend) << mariadb << false << false;
        QTest::addRow("%s, credit, posted", backend) << mariadb << true << true;
    }
}

// Saves the sale paid `paid`, the payment typed afresh as the payment dialog has it typed,
// so that the change follows the amount due of the basket as it is now.
salesave::Result saveSale(TDMInventory &dm, salefixtures::Sale &sale, qint64 paid)
{
    sale.pay(0).pay(paid);
    const salesave::Result r = salesave::saveSale(dm, salefixtures::cashier(), *sale.doc);
    if (!r.ok())
        qWarning("sale refused: %s", qPrintable(r.save.message));
    return r;
}

// Each backend, each kind with goods, saved posted and saved unposted.
template <typename Kind>
void kindRows(const QList<std::pair<const char *, Kind>> &kinds)
{
    QTest::addColumn<bool>("mariadb");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("posting");
    for (const bool mariadb : {false, true})
        for (const auto &[name, kind] : kinds)
            for (const bool posting : {true, false})
                QTest::addRow("%s, %s, %s", mariadb ? "database server" : "local database", name,
                              posting ? "posted" : "unposted")
                    << mariadb << kind << posting;
}

// A stored document of a kind: posting it when it was saved unposted and unposting it again
// is an exact inverse; a second posting is refused and changes nothing; deleting it takes
// back everything it applied.
// `before` is state(LastDates) before the save.
void postUnpostRemove(const QString &before, bool posting, const std::function<SaveResult(posting::StoredAction)> &act)
{
    const auto post = [&] { return act(posting::StoredAction::Post); };
    const auto unpost = [&] { return act(posting::StoredAction::Unpost); };
    const auto remove = [&] { return act(posting::StoredAction::Remove); };
    const QString saved = state({}, true);
    QVERIFY(state(LastDates, true) != before);
    if (!posting) {
        const SaveResult posted = post();
        QVERIFY2(posted.ok(), qPrintable(posted.message));
        const QString afterPosting = state();
        const SaveResult again = post();
        QVERIFY(again.refused());
        QCOMPARE(again.message, posting::AlreadyPosted);
        compareStates(state(), afterPosting);
        const SaveResult unposted = unpost();
        QVERIFY2(unposted.ok(), qPrintable(unposted.message));
        compareStates(state({}, true), saved);
    } else {
        QVERIFY(post().refused());
        compareStates(state({}, true), saved);
    }
    const SaveResult removed = remove();
    QVERIFY2(removed.ok(), qPrintable(removed.message));
    compareStates(state(LastDates, true), before);
    QVERIFY(remove().refused());
}

// The backend of the current row with the goods of the sale fixtures, posting directly or not.
// A document of every kind saved (and, where they are stored unposted, posted from its list)
// and a stock count of the day of the last of them; what failed, empty when all was stored.
QString saveEveryKindAndCount(TDMInventory &dm, const purchasefixtures::Rows &rows, bool posting)
{
    for (const KindRow &kind : EveryKind) {
        KindDriver driver(dm, kind, rows.supplier);
        driver.numberFrom(int(&kind - EveryKind) * 10);
        const SaveResult saved = driver.save({{QStringLiteral("MIE01"), 2}, {QStringLiteral("MIE-DUS"), 1}});
        if (!saved.ok())
            return QStringLiteral("%1: %2").arg(QString::fromLatin1(kind.name), saved.message);
        if (!posting) {
            const SaveResult posted = driver.act(saved.id.toLongLong(), posting::StoredAction::Post);
            if (!posted.ok())
                return QStringLiteral("%1 posted: %2").arg(QString::fromLatin1(kind.name), posted.message);
        }
    }
    const QDate day = dm.scalar(QStringLiteral("SELECT MAX(tanggal) FROM G14_katustok")).toDate();
    stock::StockCount count{.idgudang = 2, .rack = QStringLiteral("Rak"), .tanggal = day, .jam = QTime(9, 0)};
    count.lines << stock::CountLine{rows.mie, QStringLiteral("MIE01"), QStringLiteral("Mie Instan"), 50};
    const SaveResult counted = stock::saveStockCount(dm, purchasefixtures::session(), count);
    return counted.ok() ? QString() : QStringLiteral("stock count: ") + counted.message;
}

// Every card row stored, compared column by column with the row the card's value rules make of
// its own facts (side, item, document, party, number, date, texts, quantity): what differs, as
// "<number> <code> (<text>), <column>: stored <x>, its rule <y>"; `sides` the sides seen and
// `compared` the rows.
QStringList cardRowsOtherThanTheirRules(TDMInventory &dm, QSet<int> *sides, int *compared)
{
    const schema::Table &table = *schema::findTable(QStringLiteral("G14_katustok"));
    // A value as both engines give it back and as the writer binds it (a null text binds as
    // NULL), in one text.
    const auto bound = [&](const QString &column, const QVariant &value) {
        if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull()))
            return QStringLiteral("NULL");
        switch (table.column(column)->type) {
        case schema::ColType::Date: return value.toDate().toString(Qt::ISODate);
        case schema::ColType::Time: return value.toTime().toString(QStringLiteral("hh:mm:ss"));
        case schema::ColType::Float: return QString::number(value.toDouble());
        case schema::ColType::Integer:
        case schema::ColType::SmallInt: return QString::number(value.toLongLong());
        default: return value.toString();
        }
    };
    QStringList wrong;
    QSqlQuery stored = dm.exec(QStringLiteral("SELECT * FROM G14_katustok ORDER BY NoUrut"));
    while (stored.next()) {
        const QSqlRecord got = stored.record();
        const auto integer = [&](const char *c) { return got.value(QString::fromLatin1(c)); };
        stock::CardRow row;
        row.side = stock::CardSide(integer("idtrans").toInt());
        row.idbarang = integer("idbarang").toInt();
        row.nobukti = got.value(QStringLiteral("nobukti")).toString();
        row.tanggal = got.value(QStringLiteral("tanggal")).toDate();
        row.keterangan = got.value(QStringLiteral("keterangan")).toString();
        row.namabarang = got.value(QStringLiteral("namabarang")).toString();
        row.kode = got.value(QStringLiteral("kode")).toString();
        row.pc = got.value(QStringLiteral("pc")).toDouble();
        const bool sales = row.side == stock::CardSide::Sales;
        const QVariant document = integer(sales ? "idjual" : "idbeli");
        const QVariant party = integer(sales ? "idpelanggan" : "idsuplier");
        if (row.side != stock::CardSide::StockCount) {
            if (!document.isNull())
                row.document = document.toInt();
            if (!party.isNull())
                row.party = party.toInt();
        }
        row.hari = got.value(QStringLiteral("hari")).toString();
        if (!got.value(QStringLiteral("pukul")).isNull())
            row.pukul = got.value(QStringLiteral("pukul")).toTime();
        if (!integer("mingguke").isNull())
            row.mingguke = integer("mingguke").toInt();
        const RowWriter expected = stock::cardRow(dm, row, table);
        const QStringList columns = expected.columns();
        const QVariantList values = expected.values();
        const QString where = QStringLiteral("%1 %2 (%3)").arg(row.nobukti, row.kode, row.keterangan);
        for (const schema::Column &c : table.columns) {
            if (c.type == schema::ColType::AutoInc)
                continue;
            const qsizetype at = columns.indexOf(c.name);
            const QString want = at < 0 ? QStringLiteral("NULL") : bound(c.name, values.at(at));
            const QString have = bound(c.name, got.value(c.name));
            if (have != want)
                wrong << QStringLiteral("%1, %2: stored %3, its rule %4").arg(where, c.name, have, want);
        }
        sides->insert(int(row.side));
        ++*compared;
    }
    return wrong;
}

std::unique_ptr<BackendFixture> goodsBackend(bool posting)
{
    std::unique_ptr<BackendFixture> fixture = salefixtures::rowBackend();
    if (fixture) {
        salefixtures::setSwitches(fixture->dm(), {posting, true, true, true});
        salefixtures::addGoods();
    }
    return fixture;
}

// A generated history over the books where one record refers to another: sales and purchases
// on cash or credit with their edits, postings, unpostings, deletes, returns and settlements,
// and a savings account with deposits and withdrawals across months, some taken back, beside
// its twin that only ever had the ones that stand, and the month-end interest run over both.
class History {
public:
    History(TDMInventory &dm, const purchasefixtures::Rows &rows, quint32 seed)
        : m_dm(dm), m_db(dm), m_rows(rows), m_random(seed), m_sales(dm, EveryKind[0], rows.supplier),
          m_purchases(dm, EveryKind[5], rows.supplier), m_salesReturns(dm, EveryKind[1], rows.supplier),
          m_purchaseReturns(dm, EveryKind[6], rows.supplier)
    {
        m_start = stockByItem();
        const int owed = cooperativeid::AccountVoluntarySavings;
        const int expense = cooperativeid::AccountSavingsInterest;
        dm.exec(QStringLiteral("UPDATE G13_tabungan SET bunga = 6, jenissimp = 2, idakun = ?, idakunbebanbunga = ?, "
                               "idakunsimpanan = ?, idakunadministrasi = ?, idsimpnona = ?, idbunganona = ? WHERE idtabungan = ?"),
                {ledgerid::ShopCash, expense, owed, cooperativeid::AccountSavingsAdministration, owed, expense,
                 cooperativeid::HolidaySavingsType});
        m_account = open(QStringLiteral("H01"));
        m_twin = open(QStringLiteral("H02"));
    }

    // One step chosen at random; what it did, for the log.
    QString step()
    {
        switch (m_random.bounded(10)) {
        case 0:
        case 1: return saveDocument();
        case 2: return editDocument();
        case 3: return postOrUnpost();
        case 4: return removeDocument();
        case 5: return returnDocument();
        case 6: return settle();
        default: return savingsStep();
        }
    }

    // What breaks the books, or nothing.
    QString broken()
    {
        QStringList out;
        const QString stock = ::broken(m_start, QStringLiteral("stock"));
        if (!stock.isEmpty())
            out << stock;
        for (const journals::PartyKind kind : {journals::PartyKind::Customer, journals::PartyKind::Supplier}) {
            const journals::PartyPolicy &p = journals::partyPolicy(kind);
            if (const int orphans = m_dm.scalar(QStringLiteral("SELECT count(*) FROM %1 b WHERE NOT EXISTS (SELECT 1 FROM %2 n "
                                                                 "WHERE n.%3 = b.%4)")
                                                      .arg(p.paymentTable, p.noteTable, p.noteKey, p.paymentNote))
                                        .toInt())
                out << QStringLiteral("%1 payments name no note").arg(orphans);
            QSqlQuery q = m_dm.exec(QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(p.paymentNote, p.paymentTable));
            QList<qint64> paid;
            while (q.next())
                paid << q.value(0).toLongLong();
            for (const qint64 id : std::as_const(paid)) {
                const settlementfixtures::NoteRow stored = settlementfixtures::noteRow(m_db, kind, id);
                const journals::NoteState rows = journals::noteFigures(m_db, kind, id);
                if (stored.paid != rows.paid || stored.sisa != rows.sisa || stored.angsurKe != rows.angsurKe
                    || stored.lunas != rows.lunas)
                    out << QStringLiteral("note %1: paid %2 sisa %3, its payments give %4 and %5")
                               .arg(id)
                               .arg(stored.paid.toPlain(), stored.sisa.toPlain(), rows.paid.toPlain(), rows.sisa.toPlain());
            }
        }
        out << cashbookchecks::brokenRunningBalances(m_db) << ledgerfixtures::unevenJournals(m_db);
        for (const QString &number : {m_account, m_twin})
            if (coop::savings::storedFigures(m_db, number) != coop::savings::figuresFromRows(m_db, number))
                out << QStringLiteral("account %1 is not what its rows give").arg(number);
        if (!(coop::savings::figuresFromRows(m_db, m_account) == coop::savings::figuresFromRows(m_db, m_twin)))
            out << QStringLiteral("the account differs from its twin without the rows taken back");
        if (const int gone = m_dm.scalar(QStringLiteral("SELECT count(*) FROM G13_transaksitabungan t WHERE t.sandi = '03' "
                                                        "AND t.jvlama > 0 AND NOT EXISTS (SELECT 1 FROM jv j WHERE j.idjv = t.jvlama)"))
                                 .toInt())
            out << QStringLiteral("%1 interest rows name a journal that is gone").arg(gone);
        return out.join(QStringLiteral("; "));
    }

private:
    struct Doc {
        bool sales = true;
        qint64 id = 0;
        bool isReturn = false;
    };

    KindDriver &driver(const Doc &d)
    {
        if (d.isReturn)
            return d.sales ? m_salesReturns : m_purchaseReturns;
        return d.sales ? m_sales : m_purchases;
    }
    Lines lines()
    {
        Lines l{{QStringLiteral("MIE01"), double(1 + m_random.bounded(5))}};
        if (m_random.bounded(3) == 0)
            l << std::pair{QStringLiteral("MIE-DUS"), 1.0};
        return l;
    }
    // A document of the history at random, or none.
    Doc *pick()
    {
        if (m_docs.isEmpty())
            return nullptr;
        return &m_docs[m_random.bounded(int(m_docs.size()))];
    }
    static QString told(const char *what, const SaveResult &r)
    {
        return QString::fromLatin1(what) + (r.ok() ? QStringLiteral(" saved") : QStringLiteral(" refused: ") + r.message);
    }

    QString saveDocument()
    {
        const bool sales = m_random.bounded(2) == 0;
        KindDriver &k = sales ? m_sales : m_purchases;
        k.onCredit(m_random.bounded(2) == 0);
        const SaveResult r = k.save(lines());
        if (r.ok())
            m_docs << Doc{sales, r.id.toLongLong(), false};
        return told(sales ? "sale" : "purchase", r);
    }
    QString editDocument()
    {
        Doc *d = pick();
        if (!d || d->isReturn)
            return QStringLiteral("no edit");
        const SaveResult r = driver(*d).save(lines(), d->id);
        // A document stored again has another id.
        if (r.ok())
            d->id = r.id.toLongLong();
        return told("edit", r);
    }
    QString postOrUnpost()
    {
        Doc *d = pick();
        if (!d)
            return QStringLiteral("no posting");
        const Session &s = d->sales ? salefixtures::cashier() : purchasefixtures::session();
        const bool posted = m_dm.scalar(QStringLiteral("SELECT posted FROM %1 WHERE %2 = ?")
                                            .arg(d->sales ? (d->isReturn ? QStringLiteral("G8_jual_retur") : QStringLiteral("G8_jual_1"))
                                                          : (d->isReturn ? QStringLiteral("G7_beli_retur") : QStringLiteral("G7_beli")),
                                                 d->sales ? QStringLiteral("idpenjualan") : QStringLiteral("idpembelian")),
                                            {d->id})
                                  .toBool();
        if (d->sales) {
            const saleslists::List list = d->isReturn ? saleslists::List::Returns : saleslists::List::Sales;
            return told(posted ? "unposting" : "posting",
                        posted ? saleslists::unpost(m_dm, s, list, d->id) : saleslists::post(m_dm, s, list, d->id));
        }
        const purchaselists::List list = d->isReturn ? purchaselists::List::Returns : purchaselists::List::Purchases;
        return told(posted ? "unposting" : "posting",
                    posted ? purchaselists::unpost(m_dm, s, list, d->id) : purchaselists::post(m_dm, s, list, d->id));
    }
    QString removeDocument()
    {
        Doc *d = pick();
        if (!d)
            return QStringLiteral("no delete");
        const Session &s = d->sales ? salefixtures::cashier() : purchasefixtures::session();
        const SaveResult r =
            d->sales ? saleslists::remove(m_dm, s, d->isReturn ? saleslists::List::Returns : saleslists::List::Sales, d->id)
                     : purchaselists::remove(m_dm, s, d->isReturn ? purchaselists::List::Returns : purchaselists::List::Purchases,
                                             d->id);
        if (r.ok())
            m_docs.removeAt(d - m_docs.data());
        return told("delete", r);
    }
    QString returnDocument()
    {
        Doc *d = pick();
        if (!d || d->isReturn)
            return QStringLiteral("no return");
        const QString number =
            d->sales ? m_dm.scalar(QStringLiteral("SELECT nojual FROM G8_jual_1 WHERE idpenjualan = ?"), {d->id}).toString()
                     : m_dm.scalar(QStringLiteral("SELECT nobeli FROM G7_beli WHERE idpembelian = ?"), {d->id}).toString();
        const bool sales = d->sales;
        const SaveResult r = (sales ? m_salesReturns : m_purchaseReturns).save({{QStringLiteral("MIE01"), 1}}, 0, number);
        if (r.ok())
            m_docs << Doc{sales, r.id.toLongLong(), true};
        return told("return", r);
    }
    QString settle()
    {
        const bool customer = m_random.bounded(2) == 0;
        const journals::PartyKind kind = customer ? journals::PartyKind::Customer : journals::PartyKind::Supplier;
        const qint64 party = customer ? 1 : m_rows.supplier;
        QList<journals::OpenNote> notes = journals::openNotes(m_db, kind, QStringLiteral("Kredit"), party);
        if (notes.isEmpty())
            return QStringLiteral("nothing to settle");
        journals::OpenNote note = notes.at(m_random.bounded(int(notes.size())));
        note.amount = std::min(note.outstanding, rp(500 * (1 + m_random.bounded(8))));
        journals::Settlement s = settlementfixtures::settlement(
            kind, customer ? journals::menuReceivableSettlement() : journals::menuPayableSettlement(), journals::PayWay::Cash,
            party, {note});
        s.tanggal = note.tanggal;
        return told("settlement", journals::saveSettlement(m_db, s, m_dm.AwalanJurnal).save);
    }

    QString open(const QString &code)
    {
        m_dm.exec(QStringLiteral("INSERT INTO G12_anggota (sandi, nama, alamat1, usaha, status) VALUES (?, 'Siti', 'Jl. Mawar', "
                                 "'Guru', 0)"),
                  {code});
        const qint64 member = m_dm.scalar(QStringLiteral("SELECT idanggota FROM G12_anggota WHERE sandi = ?"), {code}).toLongLong();
        const coop::savings::Saved o =
            coop::savings::openAccount(m_dm, savingsfixture::opening(member, code, QStringLiteral("Siti"), rp(100000), Money(),
                                                                     coop::savings::Fee::Plus, m_day, journals::windowSavings()));
        QTest::qVerify(o.save.ok(), "opened", qPrintable(o.save.message), __FILE__, __LINE__);
        return o.number;
    }
    // A deposit or withdrawal into both accounts, or into the account alone and taken back at
    // once; a month passed runs its interest first. The fee is taken from the amount.
    QString savingsStep()
    {
        const QDate next = m_day.addDays(m_random.bounded(12));
        if (next.month() != m_day.month() && next.year() == m_day.year()) {
            coop::interest::Run run;
            run.type = cooperativeid::HolidaySavingsType;
            run.today = LastDayOfMonth(m_day);
            run.jam = QTime(16, 0);
            run.operatorId = 1;
            const coop::interest::RunResult r = coop::interest::run(m_dm, run);
            m_day = run.today.addDays(1);
            return told("interest run", r.save);
        }
        if (next.year() != m_day.year())
            return QStringLiteral("year over");
        m_day = next;
        const Money balance = coop::savings::figuresFromRows(m_db, m_account).balance;
        const bool out = m_random.bounded(3) == 0 && balance > rp(20000);
        const coop::savings::Kind kind = out ? coop::savings::Kind::Withdrawal : coop::savings::Kind::Deposit;
        const Money amount = rp(1000 * (1 + m_random.bounded(15)));
        const Money fee = rp(100 * m_random.bounded(3));
        // Entered later than its date: its period ends with the month it was entered in.
        const QDate periodEnd = LastDayOfMonth(m_day.addDays(m_random.bounded(20)));
        const auto move = [&](const QString &number) {
            coop::savings::Movement m = savingsfixture::movement(kind, number, amount, fee, coop::savings::Fee::Minus, m_day,
                                                                 journals::windowSavings());
            m.periodEnd = periodEnd;
            return coop::savings::saveMovement(m_dm, m);
        };
        const bool takenBack = m_random.bounded(3) == 0;
        const coop::savings::Saved a = move(m_account);
        if (!a.save.ok())
            return told("savings", a.save);
        if (takenBack) {
            const SaveResult unposted = coop::savingslist::unpost(m_dm, a.idtransaksi);
            const SaveResult removed = unposted.ok() ? coop::savingslist::remove(m_dm, a.idtransaksi) : unposted;
            return told("savings taken back", removed);
        }
        return told("savings", move(m_twin).save);
    }

    TDMInventory &m_dm;
    core::DbContext m_db;
    purchasefixtures::Rows m_rows;
    QRandomGenerator m_random;
    KindDriver m_sales, m_purchases, m_salesReturns, m_purchaseReturns;
    QMap<int, ItemStock> m_start;
    QList<Doc> m_docs;
    QDate m_day{2024, 1, 2};
    QString m_account, m_twin;
};

} // namespace

class TestTakeBack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saleRoundTrip_data() { roundTripRows(); }
    void saleRoundTrip()
    {
        QFETCH(bool, posting);
        QFETCH(bool, credit);
        const std::unique_ptr<BackendFixture> envFixture = goodsBackend(posting);
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->dm();
        salefixtures::Sale sale(dm);
        if (credit)
            sale.doc->setSaleType(SaleType::Kredit);
        sale.add(QStringLiteral("BRG101"), 3).add(QStringLiteral("BRG102"), 2).add(QStringLiteral("BRG103"));
        const qint64 paid = credit ? 10000 : 100000;
        const salesave::Result first = saveSale(dm, sale, paid);
        QVERIFY(first.ok());
        const QString saved = state();

        // Another basket over the same items: fewer sabun, no susu.
        sale.doc->setStored(first.save.id.toInt(), first.nojual);
        sale.doc->basket().setQuantity(0, 1);
        sale.doc->basket().removeLine(2);
        const salesave::Result changed = saveSale(dm, sale, paid);
        QVERIFY(changed.ok());
        QVERIFY(state() != saved);

        // And the first basket again.
        sale.doc->setStored(changed.save.id.toInt(), changed.nojual);
        sale.doc->basket().setQuantity(0, 3);
        sale.add(QStringLiteral("BRG103"));
        const salesave::Result again = saveSale(dm, sale, paid);
        QVERIFY(again.ok());
        compareStates(state(), saved);
    }

    // A cancelled sale is recorded apart and moves nothing.
    void voidedSaleMovesNothing_data() { BackendFixture::addBackendColumn(); }
    void voidedSaleMovesNothing()
    {
        const std::unique_ptr<BackendFixture> envFixture = salefixtures::rowBackend();
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->dm();
        salefixtures::addGoods();
        const QString before = state();
        salefixtures::Sale sale(dm);
        sale.add(QStringLiteral("BRG101"), 3).add(QStringLiteral("BRG104"));
        const voids::Result r = voids::recordVoidedSale(dm, salefixtures::cashier(), *sale.doc);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        compareStates(state(), before);
    }

    void purchaseRoundTrip_data() { roundTripRows(); }
    void purchaseRoundTrip()
    {
        QFETCH(bool, posting);
        QFETCH(bool, credit);
        PURCHASE_SESSION(env, r, posting);
        fixtures::addItem(QStringLiteral("GULA01"), QStringLiteral("Gula Pasir"), {{15000, 100}});
        TDMInventory &dm = env->dm();
        const auto save = [&](PurchaseDocument &doc) {
            if (credit) {
                doc.setPaymentType(PaymentType::Kredit);
                doc.setPaid(rp(1000));
            } else {
                doc.settlePayment();
            }
            const SaveResult saved = purchasesave::savePurchase(dm, purchasefixtures::session(), doc.value());
            if (!saved.ok())
                qWarning("purchase refused: %s", qPrintable(saved.message));
            return saved;
        };
        PurchaseDocument doc(dm);
        purchasefixtures::fill(doc, r.supplier, QStringLiteral("F-100"),
                               {QStringLiteral("2*MIE-DUS"), QStringLiteral("3*MIE01"), QStringLiteral("4*GULA01")});
        const SaveResult first = save(doc);
        QVERIFY(first.ok());
        const QString saved = state();

        // The list opens it for editing: one carton, no sugar.
        PurchaseDocument changed(dm);
        QVERIFY(changed.loadStored(first.id.toInt()));
        changed.basket().setQuantity(0, 1);
        changed.basket().removeLine(2);
        QVERIFY(save(changed).ok());
        QVERIFY(state() != saved);

        // And the first basket again.
        PurchaseDocument restored(dm);
        QVERIFY(restored.loadStored(first.id.toInt()));
        restored.basket().setQuantity(0, 2);
        const int row = restored.basket().ensureBlankLine();
        restored.basket().enterCode(row, QStringLiteral("4*GULA01"));
        restored.basket().finishLine(row);
        QVERIFY(save(restored).ok());
        compareStates(state(), saved);
    }

    void salesKinds_data()
    {
        kindRows<SalesKind>({{"sale", SalesKind::Sale}, {"return", SalesKind::Return}, {"transfer", SalesKind::Transfer}});
    }
    void salesKinds()
    {
        QFETCH(SalesKind, kind);
        QFETCH(bool, posting);
        const std::unique_ptr<BackendFixture> envFixture = goodsBackend(posting);
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->dm();
        dm.exec(QStringLiteral("INSERT INTO G1_mytoko (idpembeli, kode, nama) VALUES (1, 'C1', 'CABANG SATU')"));
        const QString before = state(LastDates, true);
        salefixtures::Sale doc(dm, kind);
        doc.add(QStringLiteral("BRG101"), 3).add(QStringLiteral("BRG102"), 2);
        salesave::Options options;
        options.returnAction = returnsave::Action::Refund;
        if (kind != SalesKind::Return)
            doc.pay(0).pay(100000);
        const salesave::Result r = salesave::saveSale(dm, salefixtures::cashier(), *doc.doc, options);
        QVERIFY2(r.ok(), qPrintable(r.save.message));
        const qint64 id = r.save.id.toLongLong();
        const Session &s = salefixtures::cashier();
        postUnpostRemove(before, posting, [&](posting::StoredAction a) { return storedsales::act(dm, s, kind, id, a); });
    }

    void purchaseKinds_data()
    {
        kindRows<PurchaseKind>({{"purchase", PurchaseKind::Purchase},
                                {"return", PurchaseKind::Return},
                                {"write-off", PurchaseKind::DamagedGoods}});
    }
    void purchaseKinds()
    {
        QFETCH(PurchaseKind, kind);
        QFETCH(bool, posting);
        PURCHASE_SESSION(env, r, posting);
        TDMInventory &dm = env->dm();
        const QString before = state(LastDates, true);
        PurchaseDocument doc(dm, kind);
        purchasefixtures::fill(doc, r.supplier, QStringLiteral("F-200"), {QStringLiteral("2*MIE-DUS"), QStringLiteral("3*MIE01")});
        doc.settlePayment();
        const SaveResult saved = purchasesave::save(dm, purchasefixtures::session(), doc.value());
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        const qint64 id = saved.id.toLongLong();
        const Session &s = purchasefixtures::session();
        postUnpostRemove(before, posting, [&](posting::StoredAction a) { return storedpurchases::act(dm, s, kind, id, a); });
    }

    // Every kind of both families, saved posted and unposted, then posted, unposted, edited and
    // deleted: after each step every item's total is what its warehouse rows and its card rows
    // say (in base units, a carton of 12 counting 12), every return record belongs to a stored
    // return, and the deletion leaves everything as it was before the save.
    void stockInvariant_data() { everyKindRows("posting", "posted", "unposted"); }
    void stockInvariant()
    {
        QFETCH(bool, posting);
        const KindSession session = kindSession(posting);
        if (!session.fixture)
            return;
        KindDriver &driver = *session.driver;
        const QMap<int, ItemStock> start = stockByItem();
        const QString before = state(LastDates, true);

        const SaveResult saved = driver.save({{QStringLiteral("MIE-DUS"), 2}, {QStringLiteral("MIE01"), 3}});
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        CHECK_STOCK(start, "saved");
        const QString why = throughBothMoments(driver, saved.id.toLongLong(), posting, start);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        compareStates(state(LastDates, true), before);
    }

    // A carton of 12 bought and three pieces sold: the card ends at the stock, 21 pieces, and
    // the purchase's row names the cartons it was bought in.
    void cardInStockUnits_data() { BackendFixture::addBackendColumn(); }
    void cardInStockUnits()
    {
        purchasefixtures::Rows rows;
        const std::unique_ptr<BackendFixture> envFixture = familyBackend(true, &rows);
        if (!envFixture)
            return;
        TDMInventory &dm = envFixture->dm();
        const QMap<int, ItemStock> start = stockByItem();
        QVERIFY(KindDriver(dm, EveryKind[5], rows.supplier).save({{QStringLiteral("MIE-DUS"), 2}}).ok());
        QVERIFY(KindDriver(dm, EveryKind[0], rows.supplier).save({{QStringLiteral("MIE01"), 3}}).ok());
        CHECK_STOCK(start, "bought and sold");
        QCOMPARE(count(QStringLiteral("SELECT SUM(pc) FROM G14_katustok WHERE idbarang = %1").arg(rows.mie)), 21.0);
        QCOMPARE(stockByItem().value(rows.mie).total - start.value(rows.mie).total, 21.0);
        QCOMPARE(purchasefixtures::rows(QStringLiteral("SELECT keterangan, pc FROM G14_katustok WHERE idbarang = ? ORDER BY pc"),
                                        {rows.mie}),
                 QStringLiteral("Penjualan (PELANGGAN UMUM)|-3; Pembelian (Sumber Rejeki) 2 Dus|24"));
    }

    // A card column's rule changed in the one table of card columns reaches the card rows of
    // every kind alike, whether a row is written with its values (a stock count, a document
    // saved the earlier way) or copied from a document's stored lines at its save or posting.
    // Each column has its rule twice, its value in a row written with its values and the
    // statement text that copies it from stored lines: with the rules as they are and with one
    // changed, every card row of the day is the row the value rules make of its own facts,
    // column by column, so that a copy that computes a column otherwise fails here.
    void cardRuleReachesEveryKind_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("posting");
        QTest::addColumn<bool>("changed");
        for (const bool mariadb : {false, true})
            for (const bool posting : {true, false})
                for (const bool changed : {false, true})
                    QTest::addRow("%s, %s, %s", mariadb ? "database server" : "local database",
                                  posting ? "posted at the save" : "posted from the list", changed ? "a rule changed" : "the rules")
                        << mariadb << posting << changed;
    }
    void cardRuleReachesEveryKind()
    {
        QFETCH(bool, posting);
        QFETCH(bool, changed);
        purchasefixtures::Rows rows;
        const std::unique_ptr<BackendFixture> fixture = familyBackend(posting, &rows);
        if (!fixture)
            return;
        TDMInventory &dm = fixture->dm();
        // The month counted from another start: a rule no stored row follows by chance.
        const stock::CardColumnRule &period = *std::find_if(stock::cardColumnRules().begin(), stock::cardColumnRules().end(),
                                                            [](const stock::CardColumnRule &r) { return r.column == QLatin1String("periode"); });
        stock::CardColumnRule shifted = period;
        shifted.value = [](const stock::CardRow &r) -> std::optional<QVariant> { return QVariant(r.tanggal.month() + 20); };
        shifted.copied = [](const stock::CardCopy &c) { return QStringLiteral("(%1 + 20)").arg(c.dialect.monthOf(QStringLiteral("v.tanggal"))); };
        std::optional<stock::ScopedCardRule> rule;
        if (changed)
            rule.emplace(shifted);

        const QString failed = saveEveryKindAndCount(dm, rows, posting);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        // Rows of both sides and the count's, each following the rule.
        QCOMPARE(purchasefixtures::rows(QStringLiteral("SELECT idtrans, COUNT(*) > 0, MIN(periode - %1), MAX(periode - %1) "
                                                       "FROM G14_katustok GROUP BY idtrans ORDER BY idtrans")
                                            .arg(dm.dialect().monthOf(QStringLiteral("tanggal")))),
                 changed ? QStringLiteral("0|1|20|20; 1|1|20|20; 2|1|20|20") : QStringLiteral("0|1|0|0; 1|1|0|0; 2|1|0|0"));
        QSet<int> sides;
        int compared = 0;
        const QStringList wrong = cardRowsOtherThanTheirRules(dm, &sides, &compared);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        // Rows of both sides and of the count, more than one a kind.
        QCOMPARE(sides, (QSet<int>{0, 1, 2}));
        QVERIFY2(compared > int(std::size(EveryKind)), qPrintable(QString::number(compared)));
    }

    // A database of the earlier program holding a document stored unposted, whose save moved
    // parts of its goods: its upgrade brings the document to the one moment of its kind, once,
    // so that posting, unposting, editing and deleting it afterwards keep every item's total,
    // warehouse rows and card in step, and deleting it leaves everything as before it. A
    // document stored posted moved everything at its save then as now and stays as it is.
    // (The day's recap keeps the time of its last sale, as the item keeps its last dates.)
    void unpostedAtUpgrade_data() { everyKindRows("deleteAtOnce", "deleted", "posted, edited, deleted"); }
    void unpostedAtUpgrade()
    {
        QFETCH(int, kind);
        QFETCH(bool, deleteAtOnce);
        const KindSession session = kindSession(true);
        if (!session.fixture)
            return;
        TDMInventory &dm = session.fixture->dm();
        KindDriver &driver = *session.driver;
        unpostedgoods::supplyUpgrade();
        const QMap<int, ItemStock> start = stockByItem();
        const SaveResult posted = driver.save({{QStringLiteral("MIE01"), 7}});
        QVERIFY2(posted.ok(), qPrintable(posted.message));
        const QString before = goodsState();

        salefixtures::setSwitches(dm, {false, true, true, true});
        purchasefixtures::setDirectPosting(false);
        const SaveResult saved = driver.save({{QStringLiteral("MIE-DUS"), 2}, {QStringLiteral("MIE01"), 3}});
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        const qint64 id = saved.id.toLongLong();
        const bool halfMoved = saveTheEarlierWay(dm, EveryKind[kind], id);
        QCOMPARE(!broken(start, QStringLiteral("earlier")).isEmpty(), halfMoved);

        QVERIFY(reopenAsEarlier(dm));
        QCOMPARE(schema::lastAppliedStep(dm.db()), schema::upgradeSteps().constLast().number);
        CHECK_STOCK(start, "upgraded");
        const QString upgraded = state();
        QVERIFY(dm.ConnectDatabase());
        compareStates(state(), upgraded);

        if (deleteAtOnce) {
            const SaveResult removed = driver.act(id, posting::StoredAction::Remove);
            QVERIFY2(removed.ok(), qPrintable(removed.message));
            CHECK_STOCK(start, "deleted");
        } else {
            const QString why = throughBothMoments(driver, id, false, start);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        compareStates(goodsState(), before);
    }

    // A return that names the document it returns keeps that document as it was: it is not
    // unposted, edited or deleted while the return stands, and is once the return is gone. A
    // number no document has is refused; a return record a settlement took up keeps its return.
    void returnNamesItsDocument_data() { backendRows("sales", "sale", "purchase"); }
    void returnNamesItsDocument()
    {
        const FamilyRow family = familyRow();
        if (!family.fixture)
            return;
        TDMInventory &dm = family.fixture->dm();
        const bool sales = family.sales;
        StoredForReturn first(dm, family);
        QVERIFY(first.stored.ok());
        KindDriver &documents = first.documents, &returns = first.returns;
        const qint64 id = first.id;
        const QString number = first.number;
        const QMap<int, ItemStock> start = stockByItem();
        const QString before = state();

        const SaveResult unknown = returns.save({{QStringLiteral("MIE01"), 1}}, 0, QStringLiteral("TIDAK-ADA"));
        QVERIFY(unknown.refused());
        QCOMPARE(unknown.message, sales ? returnsave::unknownSaleText(QStringLiteral("TIDAK-ADA"))
                                        : returnsave::unknownPurchaseText(QStringLiteral("TIDAK-ADA")));
        compareStates(state(), before);

        const SaveResult returned = returns.save({{QStringLiteral("MIE01"), 1}}, 0, number);
        QVERIFY2(returned.ok(), qPrintable(returned.message));
        const qint64 returnId = returned.id.toLongLong();
        const QString records = sales ? QStringLiteral("G10_returnjual") : QStringLiteral("G10_returnbeli");
        const QString named = sales ? QStringLiteral("idpenjualan") : QStringLiteral("idpembelian");
        QCOMPARE(purchasefixtures::rows(QStringLiteral("SELECT %1, idretur FROM %2").arg(named, records)),
                 QStringLiteral("%1|%2").arg(id).arg(returnId));
        CHECK_STOCK(start, "returned");

        const Session &s = sales ? salefixtures::cashier() : purchasefixtures::session();
        const auto unpost = [&] {
            return sales ? saleslists::unpost(dm, s, saleslists::List::Sales, id)
                         : purchaselists::unpost(dm, s, purchaselists::List::Purchases, id);
        };
        const auto remove = [&] {
            return sales ? saleslists::remove(dm, s, saleslists::List::Sales, id)
                         : purchaselists::remove(dm, s, purchaselists::List::Purchases, id);
        };
        QVERIFY(documents.act(id, posting::StoredAction::Post).ok());
        const QString returnedState = state();
        QCOMPARE(unpost().message, sales ? saleslists::ReturnedText : purchaselists::ReturnedText);
        compareStates(state(), returnedState);
        QVERIFY(documents.act(id, posting::StoredAction::Unpost).ok());
        const QString unposted = state();
        QCOMPARE(remove().message, sales ? storedsales::ReturnedDeleteText : purchaselists::ReturnedDeleteText);
        const SaveResult edit = documents.save({{QStringLiteral("MIE01"), 6}}, id);
        QVERIFY(edit.refused());
        QCOMPARE(edit.message, sales ? storedsales::ReturnedEditText : purchasesave::ReturnedEditText);
        compareStates(state(), unposted);

        // Taken up by a settlement, the record keeps its return.
        dm.exec(QStringLiteral("UPDATE %1 SET adminproses = ?").arg(records), {true});
        const SaveResult kept = returns.act(returnId, posting::StoredAction::Remove);
        QVERIFY(kept.refused());
        QCOMPARE(kept.message, sales ? returnsave::RecordProcessedText : returnsave::NoteProcessedText);
        dm.exec(QStringLiteral("UPDATE %1 SET adminproses = ?").arg(records), {false});

        QVERIFY(returns.act(returnId, posting::StoredAction::Remove).ok());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(records)), 0.0);
        CHECK_STOCK(start, "return deleted");
        const SaveResult gone = remove();
        QVERIFY2(gone.ok(), qPrintable(gone.message));
    }

    // A note a settlement paid part of stays as it was: unposting, editing and deleting it are
    // refused in their own words, so no payment row names a note that is gone or was stored
    // again at its full amount. The note's paid figure, sisa, angsur_ke and lunas are what its
    // payment rows give.
    void paidNoteStaysAsItIs_data() { returnNamesItsDocument_data(); }
    void paidNoteStaysAsItIs()
    {
        const FamilyRow family = familyRow();
        if (!family.fixture)
            return;
        TDMInventory &dm = family.fixture->dm();
        const bool sales = family.sales;
        core::DbContext db(dm);
        const journals::PartyKind party = sales ? journals::PartyKind::Customer : journals::PartyKind::Supplier;
        const journals::PartyPolicy &policy = journals::partyPolicy(party);
        KindDriver documents(dm, family.document(), family.rows.supplier);
        documents.onCredit();
        const SaveResult stored = documents.save({{QStringLiteral("MIE01"), 4}});
        QVERIFY2(stored.ok(), qPrintable(stored.message));
        const qint64 id = stored.id.toLongLong();
        // The debt of a purchase is paid once it is posted; a sale's receivable at once.
        if (!sales)
            QVERIFY(documents.act(id, posting::StoredAction::Post).ok());
        const qint64 partyId = sales ? 1 : family.rows.supplier;
        QList<journals::OpenNote> notes = journals::openNotes(db, party, QStringLiteral("Kredit"), partyId);
        QCOMPARE(notes.size(), 1);
        // Part of what the note owes.
        const Money part = rp(1000);
        notes.first().amount = part;
        journals::Settlement settlement = settlementfixtures::settlement(
            party, sales ? journals::menuReceivableSettlement() : journals::menuPayableSettlement(), journals::PayWay::Cash,
            partyId, notes);
        settlement.tanggal = notes.first().tanggal;
        const journals::SettlementSaved paid = journals::saveSettlement(db, settlement, dm.AwalanJurnal);
        QVERIFY2(paid.save.ok(), qPrintable(paid.save.message));
        const Money total = Money::fromVariant(dm.scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(policy.noteTotal, policy.noteTable, policy.noteKey), {id}));
        const settlementfixtures::NoteRow afterPayment = settlementfixtures::noteRow(db, party, id);
        QCOMPARE(afterPayment.paid, part);
        QCOMPARE(afterPayment.sisa, total - part);
        QCOMPARE(afterPayment.angsurKe, 1);
        QVERIFY(!afterPayment.lunas);
        const journals::NoteState figures = journals::noteFigures(db, party, id);
        QCOMPARE(figures.paid, afterPayment.paid);
        QCOMPARE(figures.sisa, afterPayment.sisa);
        const QString before = state();

        const Session &s = sales ? salefixtures::cashier() : purchasefixtures::session();
        const QString reason = sales ? QStringLiteral("bayar piutang sudah dilakukan ") : QStringLiteral("bayar hutang sudah dilakukan ");
        if (sales) {
            QCOMPARE(saleslists::editRefusal(dm, saleslists::List::Sales, id), QStringLiteral("edit tidak bisa diproses\r\n") + reason);
            const SaveResult edited = documents.save({{QStringLiteral("MIE01"), 6}}, id);
            QCOMPARE(edited.message, QStringLiteral("edit tidak bisa diproses\r\n") + reason);
            QCOMPARE(saleslists::remove(dm, s, saleslists::List::Sales, id).message,
                     QStringLiteral("hapus tidak bisa diproses\r\n") + reason);
            compareStates(state(), before);
            QVERIFY(saleslists::post(dm, s, saleslists::List::Sales, id).ok());
        }
        const QString posted = state();
        QCOMPARE(sales ? saleslists::unpost(dm, s, saleslists::List::Sales, id).message
                       : purchaselists::unpost(dm, s, purchaselists::List::Purchases, id).message,
                 sales ? saleslists::PaidText : purchaselists::PaidText);
        compareStates(state(), posted);
        QCOMPARE(settlementfixtures::noteRow(db, party, id).sisa, afterPayment.sisa);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 b WHERE NOT EXISTS (SELECT 1 FROM %2 n WHERE n.%3 = b.%4)")
                           .arg(policy.paymentTable, policy.noteTable, policy.noteKey, policy.paymentNote)),
                 0.0);
    }

    // A return whose record was taken up further (a refund settled, a deduction paid, either
    // journaled) keeps its goods where its posting put them: unposting it is refused, and so is
    // its edit, in the edit's words.
    void processedReturnStaysPosted_data() { returnNamesItsDocument_data(); }
    void processedReturnStaysPosted()
    {
        const FamilyRow family = familyRow();
        if (!family.fixture)
            return;
        TDMInventory &dm = family.fixture->dm();
        const bool sales = family.sales;
        StoredForReturn first(dm, family);
        QVERIFY(first.stored.ok());
        KindDriver &documents = first.documents, &returns = first.returns;
        const qint64 id = first.id;
        const QString number = first.number;
        QVERIFY(documents.act(id, posting::StoredAction::Post).ok());
        const SaveResult returned = returns.save({{QStringLiteral("MIE01"), 1}}, 0, number);
        QVERIFY2(returned.ok(), qPrintable(returned.message));
        const qint64 returnId = returned.id.toLongLong();
        const QString records = sales ? QStringLiteral("G10_returnjual") : QStringLiteral("G10_returnbeli");
        dm.exec(QStringLiteral("UPDATE %1 SET adminproses = ?").arg(records), {true});
        const QString reason = sales ? returnsave::RecordProcessedReason : returnsave::NoteProcessedReason;
        const QString unprocessed = state();

        const SaveResult edit = returns.save({{QStringLiteral("MIE01"), 2}}, returnId, number);
        QCOMPARE(edit.message, QStringLiteral("Data tidak bisa diedit\r\n") + reason);
        compareStates(state(), unprocessed);

        QVERIFY(returns.act(returnId, posting::StoredAction::Post).ok());
        const QMap<int, ItemStock> posted = stockByItem();
        const QString postedState = state();
        const Session &s = sales ? salefixtures::cashier() : purchasefixtures::session();
        const SaveResult unposted = sales ? saleslists::unpost(dm, s, saleslists::List::Returns, returnId)
                                          : purchaselists::unpost(dm, s, purchaselists::List::Returns, returnId);
        QCOMPARE(unposted.message, QStringLiteral("un posting tidak bisa diproses\r\n") + reason);
        compareStates(state(), postedState);
        CHECK_STOCK(posted, "unposting refused");
    }

    // A line whose item left the item master is passed over by posting and unposting, which
    // name it; the other lines move as ever.
    void postingPassesOverGoneItems_data() { returnNamesItsDocument_data(); }
    void postingPassesOverGoneItems()
    {
        const FamilyRow family = familyRow();
        if (!family.fixture)
            return;
        TDMInventory &dm = family.fixture->dm();
        const bool sales = family.sales;
        const purchasefixtures::Rows &rows = family.rows;
        const int gone = fixtures::addItem(QStringLiteral("GULA01"), QStringLiteral("Gula Pasir"), {{15000, 100}});
        KindDriver documents(dm, family.document(), rows.supplier);
        const SaveResult stored = documents.save({{QStringLiteral("MIE01"), 4}, {QStringLiteral("GULA01"), 2}});
        QVERIFY2(stored.ok(), qPrintable(stored.message));
        const qint64 id = stored.id.toLongLong();
        dm.exec(QStringLiteral("DELETE FROM G5_barang WHERE idbarang = ?"), {gone});
        const QString goneRows = QStringLiteral("SELECT jumlah, kemasan_qty_total FROM G6_mbarang_1 WHERE idbarang = %1").arg(gone);
        const QString goneStock = purchasefixtures::rows(goneRows);
        const QMap<int, ItemStock> start = stockByItem();

        const Session &s = sales ? salefixtures::cashier() : purchasefixtures::session();
        const SaveResult posted = sales ? saleslists::post(dm, s, saleslists::List::Sales, id)
                                        : purchaselists::post(dm, s, purchaselists::List::Purchases, id);
        QVERIFY2(posted.ok(), qPrintable(posted.message));
        QCOMPARE(posted.message, posting::passedOverText({posting::Line{.idbarang = gone, .kode = QStringLiteral("GULA01")}}));
        QCOMPARE(purchasefixtures::rows(goneRows), goneStock);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G14_katustok WHERE idbarang = %1").arg(gone)), 0.0);
        QCOMPARE(stockByItem().value(rows.mie).total - start.value(rows.mie).total, sales ? -4.0 : 4.0);
        CHECK_STOCK(start, "posted");

        const SaveResult unposted = sales ? saleslists::unpost(dm, s, saleslists::List::Sales, id)
                                          : purchaselists::unpost(dm, s, purchaselists::List::Purchases, id);
        QVERIFY2(unposted.ok(), qPrintable(unposted.message));
        QCOMPARE(unposted.message, posted.message);
        QCOMPARE(purchasefixtures::rows(goneRows), goneStock);
        CHECK_STOCK(start, "unposted");
        QCOMPARE(stockByItem().value(rows.mie).total, start.value(rows.mie).total);
    }

    // A stored document whose item left the item master is saved again by its edit only
    // without that line, and a new one whose item goes between its entry and its save is not
    // saved with it: the save names the line and writes nothing, no stock for the gone item
    // above all, posting at once or not.
    // A stored document opened for editing and removed by another workstation before the edit
    // is saved: the edit is refused and stores nothing, rather than standing as a new document.
    void editOfRemovedDocumentIsRefused_data() { returnNamesItsDocument_data(); }
    void editOfRemovedDocumentIsRefused()
    {
        const FamilyRow family = familyRow();
        if (!family.fixture)
            return;
        TDMInventory &dm = family.fixture->dm();
        KindDriver documents(dm, family.document(), family.rows.supplier);
        const SaveResult stored = documents.save({{QStringLiteral("MIE01"), 4}});
        QVERIFY2(stored.ok(), qPrintable(stored.message));
        const qint64 id = stored.id.toLongLong();
        const QString before = state();
        SaveResult edited;
        if (family.sales) {
            QVERIFY(saleslists::remove(dm, salefixtures::cashier(), saleslists::List::Sales, id).ok());
            edited = documents.save({{QStringLiteral("MIE01"), 5}}, id);
        } else {
            PurchaseDocument doc(dm);
            QVERIFY(doc.loadStored(int(id)));
            QVERIFY(purchaselists::remove(dm, purchasefixtures::session(), purchaselists::List::Purchases, id).ok());
            doc.basket().setQuantity(0, 5);
            doc.settlePayment();
            edited = purchasesave::save(dm, purchasefixtures::session(), doc.value());
        }
        const QString removed = state();
        QVERIFY(removed != before);
        QCOMPARE(edited.message, posting::Gone);
        QCOMPARE(state(), removed);
    }

    void editRefusesGoneItems_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<bool>("sales");
        QTest::addColumn<bool>("posting");
        for (const bool mariadb : {false, true})
            for (const bool sales : {true, false})
                for (const bool posting : {false, true})
                    QTest::addRow("%s, %s, %s", mariadb ? "database server" : "local database", sales ? "sale" : "purchase",
                                  posting ? "posted at once" : "stored unposted")
                        << mariadb << sales << posting;
    }
    void editRefusesGoneItems()
    {
        QFETCH(bool, posting);
        const FamilyRow family = familyRow();
        if (!family.fixture)
            return;
        TDMInventory &dm = family.fixture->dm();
        const int gone = fixtures::addItem(QStringLiteral("GULA01"), QStringLiteral("Gula Pasir"), {{15000, 100}});
        KindDriver documents(dm, family.document(), family.rows.supplier);
        const SaveResult stored = documents.save({{QStringLiteral("MIE01"), 4}, {QStringLiteral("GULA01"), 2}});
        QVERIFY2(stored.ok(), qPrintable(stored.message));
        const qint64 id = stored.id.toLongLong();
        dm.exec(QStringLiteral("DELETE FROM G5_barang WHERE idbarang = ?"), {gone});
        salefixtures::setSwitches(dm, {posting, true, true, true});
        purchasefixtures::setDirectPosting(posting);
        const QString before = state();

        const SaveResult edited = documents.save({{QStringLiteral("MIE01"), 5}, {QStringLiteral("GULA01"), 2}}, id);
        QVERIFY(edited.refused());
        QCOMPARE(edited.message, posting::goneItemsText({posting::Line{.idbarang = gone, .kode = QStringLiteral("GULA01")}}));
        compareStates(state(), before);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM G14_katustok WHERE idbarang = %1").arg(gone)), 0.0);

        // A new document whose item goes between its entry and its save.
        const int leaving = fixtures::addItem(QStringLiteral("TEH01"), QStringLiteral("Teh Celup"), {{6000, 100}});
        SaveResult fresh;
        if (family.sales) {
            salefixtures::Sale sale(dm);
            sale.add(QStringLiteral("MIE01"), 2).add(QStringLiteral("TEH01"), 1);
            sale.pay(100000);
            dm.exec(QStringLiteral("DELETE FROM G5_barang WHERE idbarang = ?"), {leaving});
            fresh = salesave::saveSale(dm, salefixtures::cashier(), *sale.doc, {}).save;
        } else {
            PurchaseDocument doc(dm);
            purchasefixtures::fill(doc, family.rows.supplier, QStringLiteral("F-99"), {QStringLiteral("MIE01"), QStringLiteral("TEH01")});
            doc.settlePayment();
            dm.exec(QStringLiteral("DELETE FROM G5_barang WHERE idbarang = ?"), {leaving});
            fresh = purchasesave::save(dm, purchasefixtures::session(), doc.value());
        }
        QCOMPARE(fresh.message, posting::goneItemsText({posting::Line{.idbarang = leaving, .kode = QStringLiteral("TEH01")}}));
        compareStates(state(), before);
    }

    // Generated histories, a new seed every run (INVENTORY_HISTORY_SEED repeats one): after
    // every step every payment names a stored note whose figures its payments give, every
    // item's total moved as its warehouses and card, the cash book's rows follow one another,
    // every journal balances at its header, the savings account is what its rows give and what
    // its twin without the rows taken back is, and every interest row's journal exists.
    void generatedHistory_data() { BackendFixture::addBackendColumn(); }
    void generatedHistory()
    {
        QFETCH(bool, mariadb);
        purchasefixtures::Rows rows;
        const std::unique_ptr<BackendFixture> fixture = familyBackend(false, &rows);
        if (!fixture)
            return;
        const quint32 seed = generatedhistory::seed();
        History history(fixture->dm(), rows, seed);
        RUN_HISTORY(seed, mariadb ? 150 : 250, [&] { return history.step(); }, [&] { return history.broken(); });
    }

    // An effect another subsystem attaches to a kind runs with the save, and with the other
    // sign when the document is taken back, in the same transaction.
    void attachedEffect()
    {
        BackendFixture fixture(false);
        TDMInventory &dm = fixture.dm();
        salefixtures::addGoods();
        QList<std::pair<QString, int>> calls;
        const int handle = posting::attach(SalesDocumentKind::of(SalesKind::Sale).effects,
                                           [&](TDMInventory &, const posting::Document &d, int sign) {
                                               calls << std::pair{d.number, sign};
                                           });
        salefixtures::Sale sale(dm);
        sale.add(QStringLiteral("BRG101"), 2);
        const salesave::Result r = saveSale(dm, sale, 100000);
        QVERIFY(r.ok());
        const qint64 id = r.save.id.toLongLong();
        QVERIFY(storedsales::act(dm, salefixtures::cashier(), SalesKind::Sale, id, posting::StoredAction::Remove).ok());
        posting::detach(handle);
        const QList<std::pair<QString, int>> expected{{r.nojual, +1}, {r.nojual, -1}};
        QCOMPARE(calls, expected);
    }
};

QTEST_MAIN(TestTakeBack)
#include "tst_takeback.moc"
