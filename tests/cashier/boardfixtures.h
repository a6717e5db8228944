#pragma once
// Orders on the service boards for the board tests: the goods of the sale tests offered on
// the boards, and orders entered as a board enters them.

#include "tests/pos/salefixtures.h"

#include "cashier/core/serviceboard.h"
#include "cashier/core/serviceboardpay.h"
#include "cashier/core/serviceplaces.h"
#include "pos/core/salesave.h"

namespace boardfixtures {

using namespace serviceboard;
using salefixtures::rp;

inline const QDate OrderDay{2024, 3, 5};

// A whole session on the backend, the shop's posting switches on (after REQUIRE_MARIADB()).
inline std::unique_ptr<BackendFixture> sessionOn(bool mariadb)
{
    auto fx = std::make_unique<BackendFixture>(mariadb);
    salefixtures::setSwitches(fx->env().dm(), {});
    return fx;
}

inline Moment at(const QString &clock, const QDate &day = OrderDay) { return {day, clock}; }

inline WorkLine work(int idbarang, qint64 price, const QString &lokasi, const QString &note = QString())
{
    WorkLine l;
    l.idbarang = idbarang;
    l.hsatuan = rp(price);
    l.lokasi = lokasi;
    l.keterangan = note;
    return l;
}

inline OrderEntry newOrder(Mode mode, const QString &name, const QList<WorkLine> &lines, const QString &place = QString())
{
    OrderEntry e;
    e.mode = mode;
    e.name = name;
    e.lines = lines;
    e.place = place;
    e.moment = at(QStringLiteral("10:15:00"));
    return e;
}

// Saves and fails the test on anything but success; the new order's id.
inline int saved(TDMInventory &dm, const OrderEntry &e)
{
    const SaveResult r = saveOrder(dm, salefixtures::cashier(), e);
    if (!r.ok())
        qWarning("order not saved: %s", qPrintable(r.message));
    return r.ok() ? r.id.toInt() : 0;
}

inline QList<int> lineIds(TDMInventory &dm, int orderId)
{
    QSqlQuery q = dm.exec(QStringLiteral("SELECT idjualp FROM G8_jual_RestoDtl WHERE idJual = ? ORDER BY idjualp"), {orderId});
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

inline QVariant orderValue(int orderId, const QString &column)
{
    return salefixtures::stored(QStringLiteral("SELECT %1 FROM G8_jual_Resto WHERE idpenjualan = ?").arg(column), {orderId});
}

inline QVariant lineValue(int lineId, const QString &column)
{
    return salefixtures::stored(QStringLiteral("SELECT %1 FROM G8_jual_RestoDtl WHERE idjualp = ?").arg(column), {lineId});
}

inline int picks(const QString &where = QStringLiteral("1 = 1"), const QVariantList &params = {})
{
    return salefixtures::count(QStringLiteral("SELECT COUNT(*) FROM g8_jual_resgo WHERE ") + where, params);
}

// The cashier's sale carrying a board's hand-over, stored through the sale save.
inline salesave::Result paidAtTill(TDMInventory &dm, const SaleHandOver &handOver, qint64 paidExtra = 0)
{
    salefixtures::Sale sale(dm);
    applyToSale(*sale.doc, handOver);
    if (paidExtra > 0 || !handOver.setsPaid)
        sale.pay(sale.amounts().amountDue.units() / Money::Scale + paidExtra);
    return salesave::saveSale(dm, salefixtures::cashier(), *sale.doc);
}

} // namespace boardfixtures
