// "Posting Semua" posts its documents a group at a time, each group's rows written together;
// the rows it leaves must be exactly the rows posting each document alone, in the list's
// order, leaves. One generated history of both families (sales, sales returns, purchases,
// purchase returns and write-offs, lines in another unit than the item's own, lines of items
// gone from the item master, documents posted already, gone or named twice in the list) is
// posted both ways, on both backends, and every stock, item, card, circulation, flag and
// audit row compared, with what each way told.

#include "tests/pos/salefixtures.h"
#include "tests/purchasing/purchasefixtures.h"
#include "tests/support/generatedhistory.h"

#include "pos/core/documentposting.h"
#include "pos/core/returnsave.h"
#include "pos/core/salesave.h"
#include "pos/core/saleslists.h"
#include "purchasing/core/purchasedocument.h"
#include "purchasing/core/purchaselists.h"
#include "purchasing/core/purchasesave.h"
#include "shell/core/listkind.h"
#include "shell/core/rowreader.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <optional>

namespace {

using purchasefixtures::Rows;

// Every row `sql` reads, a line each, the columns named in `skip` (keys a database hands out
// anew) left out; sorted when the statement gives no order.
QString rowsOf(const QString &sql, const QStringList &skip = {}, bool sorted = false)
{
    QSqlQuery q = TDMInventory::instance()->exec(sql);
    QStringList rows;
    while (q.next()) {
        const QSqlRecord r = q.record();
        QStringList values;
        for (int c = 0; c < r.count(); ++c)
            if (!skip.contains(r.fieldName(c), Qt::CaseInsensitive))
                values << r.fieldName(c).toLower() + QLatin1Char('=') + purchasefixtures::text(q.value(c));
        rows << values.join(QLatin1Char('|'));
    }
    if (sorted)
        rows.sort();
    return rows.join(QLatin1Char('\n'));
}

// What posting writes or could write, in the order it was written where that counts.
QString postingState()
{
    QStringList out{
        rowsOf(QStringLiteral("SELECT * FROM G6_mbarang_1 ORDER BY idgudang, idbarang")),
        rowsOf(QStringLiteral("SELECT * FROM G5_barang ORDER BY idbarang")),
        rowsOf(QStringLiteral("SELECT * FROM G14_katustok ORDER BY NoUrut"), {QStringLiteral("NoUrut")}),
        rowsOf(QStringLiteral("SELECT * FROM G14_sirkulasibarang ORDER BY keterangan, idbarang, gstahun"),
               {QStringLiteral("idsirkulasi")}),
        rowsOf(QStringLiteral("SELECT keterangan, ketmemo FROM G1_myvandupesan"), {}, true),
    };
    for (const char *header : {"G8_jual_1", "G8_jual_retur"})
        out << rowsOf(QStringLiteral("SELECT idpenjualan, nojual, posted, unposting FROM %1 ORDER BY idpenjualan")
                          .arg(QLatin1String(header)));
    for (const char *header : {"G7_beli", "G7_beli_retur"})
        out << rowsOf(QStringLiteral("SELECT idpembelian, nobeli, posted FROM %1 ORDER BY idpembelian").arg(QLatin1String(header)));
    return out.join(QStringLiteral("\n--\n"));
}

// The codes a posting's text names as passed over.
QSet<QString> passedOverCodes(const QString &message)
{
    QSet<QString> codes;
    for (const QString &line : message.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        for (const QString &code : line.section(QStringLiteral(": "), 1).split(QStringLiteral(", "), Qt::SkipEmptyParts))
            codes.insert(code);
    return codes;
}

// One list of either family as "Posting Semua" meets it.
struct ListRow {
    const char *name;
    bool sales;
    saleslists::List salesList;
    purchaselists::List purchaseList;
};
const ListRow Lists[] = {
    {"sales", true, saleslists::List::Sales, purchaselists::List::Purchases},
    {"sales returns", true, saleslists::List::Returns, purchaselists::List::Purchases},
    {"purchases", false, saleslists::List::Sales, purchaselists::List::Purchases},
    {"purchase returns", false, saleslists::List::Sales, purchaselists::List::Returns},
    {"write-offs", false, saleslists::List::Sales, purchaselists::List::DamagedGoods},
};

const lists::ListKind &listKind(const ListRow &l)
{
    return l.sales ? saleslists::kind(l.salesList) : purchaselists::kind(l.purchaseList);
}

SaveResult postOne(TDMInventory &dm, const ListRow &l, qint64 id)
{
    return l.sales ? saleslists::post(dm, salefixtures::cashier(), l.salesList, id)
                   : purchaselists::post(dm, purchasefixtures::session(), l.purchaseList, id);
}

SaveResult postAll(TDMInventory &dm, const ListRow &l, const QList<qint64> &ids)
{
    return l.sales ? saleslists::postAll(dm, salefixtures::cashier(), l.salesList, ids)
                   : purchaselists::postAll(dm, purchasefixtures::session(), l.purchaseList, ids);
}

// A generated shop's documents, stored unposted.
class History {
public:
    History(TDMInventory &dm, const Rows &rows, quint32 seed) : m_dm(dm), m_rows(rows), m_random(seed)
    {
        // Goods with and without a stock row, and one that will be gone from the item master.
        m_codes = {QStringLiteral("MIE01"), QStringLiteral("MIE-DUS")};
        for (const auto &[code, name] : {std::pair{"GULA01", "Gula Pasir"}, {"KOPI01", "Kopi Bubuk"}, {"TEH01", "Teh Celup"},
                                         {"HILANG1", "Barang Hilang"}}) {
            const int id = fixtures::addItem(QString::fromLatin1(code), QString::fromLatin1(name), {{6000, 100}});
            m_codes << QString::fromLatin1(code);
            if (m_codes.size() % 2 == 0)
                dm.exec(QStringLiteral("DELETE FROM G6_mbarang_1 WHERE idbarang = ?"), {id});
            if (QLatin1String(code) == QLatin1String("HILANG1"))
                m_gone = id;
        }
    }

    // `sales` sales and some of everything else; then the item that goes is gone.
    void make(int sales)
    {
        for (int i = 0; i < sales; ++i) {
            const auto [id, number] = saveSale(SalesKind::Sale, lines(4, true));
            m_sales << std::pair{id, number};
        }
        for (int i = 0; i < 12; ++i) {
            const auto &[id, number] = m_sales.at(m_random.bounded(int(m_sales.size())));
            const returnsave::Action action = i % 3 == 2 ? returnsave::Action::Replace : returnsave::Action::Refund;
            saveSale(SalesKind::Return, {{QStringLiteral("MIE01"), 1}}, number, action);
        }
        for (int i = 0; i < 40; ++i)
            m_purchases << savePurchase(PurchaseKind::Purchase, lines(3));
        for (int i = 0; i < 10; ++i)
            savePurchase(PurchaseKind::Return, {{QStringLiteral("MIE01"), 1}}, m_purchases.at(m_random.bounded(int(m_purchases.size()))),
                         i % 4 == 3 ? ReturnAction::GantiBarang : ReturnAction::PotongHutang);
        for (int i = 0; i < 8; ++i)
            savePurchase(PurchaseKind::DamagedGoods, lines(2));
        m_dm.exec(QStringLiteral("DELETE FROM G5_barang WHERE idbarang = ?"), {m_gone});
    }

private:
    using Lines = QList<std::pair<QString, double>>;

    // Up to `most` lines of the goods; with `eighths`, now and then a quantity in eighths.
    Lines lines(int most, bool eighths = false)
    {
        Lines out;
        const int count = 1 + m_random.bounded(most);
        for (int i = 0; i < count; ++i) {
            const double part = eighths && m_random.bounded(4) == 0 ? 0.125 * (1 + m_random.bounded(7)) : 0;
            const double quantity = 1 + m_random.bounded(5) + part;
            out << std::pair{m_codes.at(m_random.bounded(int(m_codes.size()))), quantity};
        }
        return out;
    }

    std::pair<qint64, QString> saveSale(SalesKind kind, const Lines &lines, const QString &returned = QString(),
                                        returnsave::Action action = returnsave::Action::Refund)
    {
        salefixtures::Sale doc(m_dm, kind);
        for (const auto &[code, quantity] : lines)
            doc.add(code, quantity);
        doc.doc->setReturnedNumber(returned);
        if (kind == SalesKind::Sale)
            doc.pay(10000000);
        salesave::Options options;
        options.returnAction = action;
        const salesave::Result r = salesave::saveSale(m_dm, salefixtures::cashier(), *doc.doc, options);
        if (!r.ok())
            qFatal("sale not saved: %s", qPrintable(r.save.message));
        return {r.save.id.toLongLong(), r.nojual};
    }

    QString savePurchase(PurchaseKind kind, const Lines &lines, const QString &returned = QString(),
                         ReturnAction action = ReturnAction::PotongHutang)
    {
        PurchaseDocument doc(m_dm, kind);
        QStringList codes;
        for (const auto &[code, quantity] : lines)
            codes << QStringLiteral("%1*%2").arg(quantity).arg(code);
        const QString number = QStringLiteral("%1-%2").arg(kind == PurchaseKind::Purchase ? QStringLiteral("F")
                                                           : kind == PurchaseKind::Return ? QStringLiteral("R")
                                                                                          : QStringLiteral("X"))
                                   .arg(++m_invoice);
        purchasefixtures::fill(doc, m_rows.supplier, number, codes);
        doc.setReturnAction(action);
        doc.setReturnedNumber(returned);
        doc.settlePayment();
        const SaveResult r = purchasesave::save(m_dm, purchasefixtures::session(), doc.value());
        if (!r.ok())
            qFatal("purchase not saved: %s", qPrintable(r.message));
        return number;
    }

    TDMInventory &m_dm;
    Rows m_rows;
    QRandomGenerator m_random;
    QStringList m_codes;
    int m_gone = 0;
    int m_invoice = 0;
    QList<std::pair<qint64, QString>> m_sales;
    QStringList m_purchases;
};

struct RolledBack {};

// A shop of either backend whose documents are stored posted (`direct`) or unposted.
Rows prepare(TDMInventory &dm, bool direct)
{
    salefixtures::setSwitches(dm, {.directPosting = direct});
    purchasefixtures::setDirectPosting(direct);
    const Rows rows = purchasefixtures::addRows();
    // Sold above its cost, as the till wants it.
    dm.exec(QStringLiteral("UPDATE G5_hjual SET hbeli = 1000, hbelippn = 1000, hpokok = 1000 WHERE idbarang = ?"), {rows.mie});
    return rows;
}

} // namespace

class TestPostingGroups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A history of more sales than one group holds, and of fewer.
    void postAllAsEachAlone_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::addColumn<int>("sales");
        for (const auto &[backend, mariadb] : {std::pair{"local database", false}, {"database server", true}})
            for (const int sales : {30, int(posting::PostManyGroup) + 20})
                QTest::addRow("%s, %d sales", backend, sales) << mariadb << sales;
    }
    void postAllAsEachAlone()
    {
        QFETCH(int, sales);
        const std::unique_ptr<BackendFixture> fixture = salefixtures::rowBackend();
        if (!fixture)
            return;
        TDMInventory &dm = fixture->dm();
        const Rows rows = prepare(dm, false);
        const quint32 seed = generatedhistory::seed();
        const QByteArray seedText = QByteArray("seed ") + QByteArray::number(seed);
        History history(dm, rows, seed);
        history.make(sales);

        // Each list as it shows its unposted documents, with one of them posted already, one
        // named twice and one that is gone.
        QList<QList<qint64>> asked;
        for (const ListRow &l : Lists) {
            const lists::ListKind &k = listKind(l);
            QList<qint64> ids = lists::unpostedKeys(*TDMInventory::instance(), k, {QDate(2000, 1, 1), QDate(2100, 1, 1)}, k.defaultOrder);
            QVERIFY2(ids.size() > 2, l.name);
            QVERIFY2(postOne(dm, l, ids.at(1)).ok(), l.name);
            ids << ids.at(0) << 999999;
            asked << ids;
        }

        QString alone;
        QList<qint64> postedAlone;
        QList<QSet<QString>> passedAlone;
        try {
            dm.transaction([&] {
                for (qsizetype n = 0; n < asked.size(); ++n) {
                    qint64 posted = 0;
                    QSet<QString> passed;
                    for (const qint64 id : asked.at(n)) {
                        const SaveResult r = postOne(dm, Lists[n], id);
                        if (r.ok()) {
                            ++posted;
                            passed |= passedOverCodes(r.message);
                        }
                    }
                    postedAlone << posted;
                    passedAlone << passed;
                }
                alone = postingState();
                throw RolledBack();
            });
        } catch (const RolledBack &) {
        }
        QVERIFY2(postingState() != alone, seedText);
        QVERIFY2(passedAlone.first().contains(QStringLiteral("HILANG1")), seedText);

        for (qsizetype n = 0; n < asked.size(); ++n) {
            const SaveResult all = postAll(dm, Lists[n], asked.at(n));
            QVERIFY2(all.ok(), qPrintable(all.message));
            QVERIFY2(all.id.toLongLong() == postedAlone.at(n), qPrintable(QStringLiteral("%1, %2: %3 posted, alone %4")
                                                                              .arg(QString::fromLatin1(seedText),
                                                                                   QString::fromLatin1(Lists[n].name))
                                                                              .arg(all.id.toLongLong())
                                                                              .arg(postedAlone.at(n))));
            QVERIFY2(passedOverCodes(all.message) == passedAlone.at(n), qPrintable(all.message));
        }
        qInfo("%s", seedText.constData());
        // The lists name the first row that differs.
        QCOMPARE(postingState().split(QLatin1Char('\n')), alone.split(QLatin1Char('\n')));
    }

    // A posting copies its card rows from the stored lines, where a document saved posted
    // writes them from the lines it holds: the same history stored posted, and stored
    // unposted and then posted, leaves the same card rows (their texts with the line's own
    // unit, quantities, items and documents). The item that goes is left out: stored posted,
    // its lines moved before it went. The day and time columns follow the clock of each run.
    void postingCardsAsSavedPosted_data()
    {
        QTest::addColumn<bool>("mariadb");
        QTest::newRow("local database") << false;
        QTest::newRow("database server") << true;
    }
    void postingCardsAsSavedPosted()
    {
        const quint32 seed = generatedhistory::seed();
        const auto cards = [seed](bool direct) -> std::optional<QString> {
            const std::unique_ptr<BackendFixture> fixture = salefixtures::rowBackend();
            if (!fixture)
                return std::nullopt;
            TDMInventory &dm = fixture->dm();
            const Rows rows = prepare(dm, direct);
            History(dm, rows, seed).make(30);
            for (const ListRow &l : Lists) {
                const lists::ListKind &k = listKind(l);
                const QList<qint64> ids = lists::unpostedKeys(*TDMInventory::instance(), k, {QDate(2000, 1, 1), QDate(2100, 1, 1)},
                                                              k.defaultOrder);
                if (direct != ids.isEmpty() || !postAll(dm, l, ids).ok())
                    return QStringLiteral("%1: %2 unposted").arg(QString::fromLatin1(l.name)).arg(ids.size());
            }
            // The month and year are the date's.
            for (QSqlQuery q = dm.exec(QStringLiteral("SELECT tanggal, periode, tahun FROM G14_katustok")); q.next();) {
                const QDate day = RowReader::dateOf(q.value(0));
                if (!day.isValid() || q.value(1).toInt() != day.month() || q.value(2).toInt() != day.year())
                    return QStringLiteral("%1: %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
            }
            return rowsOf(QStringLiteral("SELECT * FROM G14_katustok WHERE kode <> 'HILANG1'"),
                          {QStringLiteral("NoUrut"), QStringLiteral("tanggal"), QStringLiteral("hari"), QStringLiteral("pukul"),
                           QStringLiteral("periode"), QStringLiteral("tahun"), QStringLiteral("mingguke")},
                          true);
        };
        const std::optional<QString> posted = cards(false);
        if (!posted)
            return;
        const std::optional<QString> saved = cards(true);
        QVERIFY(saved);
        QVERIFY2(posted->contains(QStringLiteral(" Dus|")), qPrintable(*posted));
        QCOMPARE(posted->split(QLatin1Char('\n')), saved->split(QLatin1Char('\n')));
        qInfo("seed %u", seed);
    }
};

QTEST_MAIN(TestPostingGroups)
#include "tst_postinggroups.moc"
