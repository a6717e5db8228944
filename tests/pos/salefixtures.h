#pragma once
// Sales for the save, payment and void tests: a cashier's session, items with stock in the
// sales warehouse, and an open sales document filled line by line as the cashier fills it.

#include "tests/pos/posfixtures.h"
#include "tests/support/backendfixture.h"

#include "pos/core/salesdocument.h"
#include "shell/core/saveresult.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

namespace salefixtures {

using fixtures::rp;

inline Session cashier()
{
    Session s;
    s.operatorId = 3;
    s.userName = QStringLiteral("KASIR1");
    // A name of the fixture, no operator of the database: its saves are setup work.
    s.setupWork = true;
    s.employeeId = 7;
    s.shift = 2;
    s.menuKey = QStringLiteral("Penjualan (Kasir)");
    return s;
}

// The shop's switches that decide what a sale moves.
struct Switches {
    bool directPosting = true;
    bool stockCard = true;
    bool circulation = true;
    bool recap = true;
};

inline void setSwitches(TDMInventory &dm, const Switches &s)
{
    dm.exec(QStringLiteral("UPDATE G1_X SET lansungpostingjual = ?"), {s.directPosting});
    dm.KartuStok = s.stockCard ? 1 : 0;
    dm.Sirkulasi = s.circulation ? 1 : 0;
    dm.RekapJual = s.recap ? 1 : 0;
}

// The session of the current data row's backend (column "mariadb") with the shop's switches
// all on; null when the row was skipped because the server is not there.
inline std::unique_ptr<BackendFixture> rowBackend()
{
    QFETCH(bool, mariadb);
    if (!rowBackendReady())
        return nullptr;
    auto fixture = std::make_unique<BackendFixture>(mariadb);
    setSwitches(fixture->dm(), {});
    return fixture;
}

// Items with a single price each (costs 4000 unless said), 1000 of each in warehouse 2.
struct Goods {
    int sabun = 0;    // BRG101 at 5000
    int sampo = 0;    // BRG102 at 8000
    int susu = 0;     // BRG103 at 12350
    int tv = 0;       // BRG104 at 100000
    int jasa = 0;     // BRG105 at 7000, cost 0
};

inline Goods addGoods()
{
    Goods g;
    g.sabun = fixtures::addItem(QStringLiteral("BRG101"), QStringLiteral("Sabun Mandi"), {{5000, 10000}});
    g.sampo = fixtures::addItem(QStringLiteral("BRG102"), QStringLiteral("Sampo Botol"), {{8000, 10000}});
    g.susu = fixtures::addItem(QStringLiteral("BRG103"), QStringLiteral("Susu Bubuk"), {{12350, 10000}});
    g.tv = fixtures::addItem(QStringLiteral("BRG104"), QStringLiteral("Televisi"), {{100000, 10000}});
    g.jasa = fixtures::addItem(QStringLiteral("BRG105"), QStringLiteral("Ongkos Pasang"), {{7000, 10000}}, 1,
                               [](Item &item) { item.hpokok = item.hbeli = item.hbelippn = Money(); });
    for (int id : {g.sabun, g.sampo, g.susu, g.tv, g.jasa})
        TDMInventory::instance()->exec(
            QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah, kemasan_qty_total, totaljual) "
                           "VALUES (2, ?, 1000, 1000, 0)"),
            {id});
    TDMInventory::instance()->exec(QStringLiteral("UPDATE G5_barang SET kemasan_qty_total = 1000"));
    return g;
}

// An open sale (or return, or transfer) on the data module, filled through its basket.
struct Sale {
    explicit Sale(TDMInventory &dm, SalesKind kind = SalesKind::Sale) : doc(std::make_unique<SalesDocument>(dm, kind))
    {
        doc->open(cashier(), 5);
    }

    // The code into the first empty line, then the quantity.
    Sale &add(const QString &code, double quantity = 1)
    {
        const int row = doc->basket().firstEmptyLine();
        doc->basket().enterCode(row, code);
        if (quantity != 1)
            doc->basket().setQuantity(row, quantity);
        return *this;
    }
    Sale &pay(qint64 rupiah)
    {
        doc->amounts().setPaid(rp(rupiah));
        return *this;
    }
    const SaleAmounts::Values &amounts() const { return doc->amounts().values(); }

    std::unique_ptr<SalesDocument> doc;
};

// What a document of the sale family moves, by name: warehouse stock and item totals, the stock
// card's sums per item and the totals of party 1 in `partyTable` (the walk-in customer, the
// receiving store of a transfer).
inline QMap<QString, double> movedState(TDMInventory &dm, const QString &partyTable)
{
    QMap<QString, double> out;
    const auto add = [&](const QString &sql, const QString &prefix) {
        QSqlQuery q = dm.exec(sql);
        while (q.next()) {
            const QSqlRecord r = q.record();
            for (int c = 1; c < r.count(); ++c) {
                if (r.fieldName(c).startsWith(QLatin1String("tgl")) || r.fieldName(c).startsWith(QLatin1String("jam")))
                    continue;
                bool number = false;
                const double v = q.value(c).toDouble(&number);
                if (number)
                    out[prefix + q.value(0).toString() + QLatin1Char('.') + r.fieldName(c)] = v;
            }
        }
    };
    add(QStringLiteral("SELECT idbarang, jumlah, kemasan_qty_total, totaljual FROM G6_mbarang_1 WHERE idgudang = 2"),
        QStringLiteral("stock."));
    add(QStringLiteral("SELECT idbarang, kemasan_qty_total FROM G5_barang"), QStringLiteral("item."));
    add(QStringLiteral("SELECT idbarang, SUM(pc), SUM(Isi) FROM G14_katustok GROUP BY idbarang"), QStringLiteral("card."));
    add(QStringLiteral("SELECT * FROM %1 WHERE idpembeli = 1").arg(partyTable), QStringLiteral("party."));
    return out;
}

inline QMap<QString, double> difference(const QMap<QString, double> &after, const QMap<QString, double> &before)
{
    QMap<QString, double> out;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (const double d = it.value() - before.value(it.key()); d != 0)
            out[it.key()] = d;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()) && it.value() != 0)
            out[it.key()] = -it.value();
    return out;
}

// A table of refusals: what is wrong ("what"), then the text and the field the save names.
inline void refusalColumns()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
}
inline void refusalRow(const char *what, const char *message, const char *field)
{
    QTest::newRow(what) << QString::fromUtf8(what) << QString::fromUtf8(message) << QString::fromUtf8(field);
}
// The save refused with the current row's text and field.
inline void verifyRefusal(const SaveResult &r)
{
    QFETCH(QString, message);
    QFETCH(QString, field);
    QVERIFY(r.refused());
    QCOMPARE(r.message, message);
    QCOMPARE(r.field, field);
}

// A data column `column` with one row where it holds and one where it does not.
inline void yesNoRows(const char *column, const char *yes, const char *no)
{
    QTest::addColumn<bool>(column);
    QTest::newRow(yes) << true;
    QTest::newRow(no) << false;
}

inline QVariant stored(const QString &sql, const QVariantList &params = {}) { return fixtures::value(sql, params); }
inline int count(const QString &sql, const QVariantList &params = {}) { return fixtures::count(sql, params); }
inline double stockOf(int idbarang)
{
    return stored(QStringLiteral("SELECT jumlah FROM G6_mbarang_1 WHERE idgudang = 2 AND idbarang = ?"), {idbarang}).toDouble();
}
inline Money money(const QVariant &v) { return Money::fromVariant(v); }

// The rows of `tables` and the receipt counter, counted: what a refused or failed save must
// leave as it was.
inline QString writtenRows(const QStringList &tables)
{
    QStringList out;
    for (const QString &table : tables)
        out << QStringLiteral("%1=%2").arg(table).arg(count(QStringLiteral("SELECT count(*) FROM ") + table));
    out << QStringLiteral("counter=%1").arg(stored(QStringLiteral("SELECT NextNota FROM G8_NtJualGen")).toInt());
    return out.join(QLatin1Char(' '));
}

} // namespace salefixtures
