#pragma once
// What the purchase tests buy: a supplier, an item sold by the piece and by the carton of
// 12 under a code of its own, and a serial-tracked item; a purchase document over them, and
// the stored rows rendered alike on both backends.

#include "tests/masters/tst_itemfixtures.h"
#include "tests/support/backendfixture.h"

#include "purchasing/core/purchasedocument.h"
#include "purchasing/core/purchasesave.h"
#include "shell/core/session.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace purchasefixtures {

using fixtures::rp;

struct Rows {
    int supplier = 0;   // "Sumber Rejeki"
    int mie = 0;        // MIE01 by the piece; MIE-DUS the carton of 12 (cost 48,000, price 40,000)
    int dusRow = 0;
    int hp = 0;         // HP01, serial-tracked, cost 1,200,000
};

inline Rows addRows()
{
    TDMInventory &dm = *TDMInventory::instance();
    // The test's supplier is the first and only one: the items name it by id 1.
    withoutGeneralGroups(dm);
    Rows r;
    r.supplier = fixtures::addSupplier(QStringLiteral("Sumber Rejeki"), QStringLiteral("S1"));
    r.mie = fixtures::addItem(QStringLiteral("MIE01"), QStringLiteral("Mie Instan"), {{3500, 100}});
    r.dusRow = fixtures::addVariant(r.mie, QStringLiteral("MIE-DUS"), QStringLiteral("Dus"), 12, 40000, 0, 100);
    r.hp = fixtures::addItem(QStringLiteral("HP01"), QStringLiteral("Telepon Genggam"), {{1500000, 10}}, 1,
                             [](Item &item) {
                                 item.hbeli = item.hpokok = rp(1200000);
                                 item.noseri = true;
                             });
    dm.exec(QStringLiteral("UPDATE G5_hjual SET noseri = 1 WHERE idbarang = ?"), {r.hp});
    return r;
}

inline Session session()
{
    Session s;
    s.operatorId = 1;
    s.userName = QStringLiteral("ADMIN");
    s.role = QStringLiteral("Admin");
    return s;
}

// The shop profile's switch: purchases move the warehouse stock at their save.
inline void setDirectPosting(bool on)
{
    TDMInventory::instance()->exec(QStringLiteral("UPDATE G1_X SET langsungpostingbeli = ?"), {on ? 1 : 0});
}

// A value as both backends show it: numbers without trailing zeros, dates and times in ISO.
inline QString text(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime:
        return v.toDateTime().date().toString(Qt::ISODate);
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        break;
    }
    const QString s = v.toString();
    bool numeric = false;
    const double d = s.toDouble(&numeric);
    // A decimal the server sends as text ("96000.0000"); a text with leading zeros stays.
    if (numeric && s.contains(QLatin1Char('.')) && (!s.startsWith(QLatin1Char('0')) || s.startsWith(QLatin1String("0."))))
        return QString::number(d, 'g', 15);
    return s;
}

// Every row of a query, values joined by "|", rows by "; ".
inline QString rows(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = TDMInventory::instance()->exec(sql, values);
    QStringList out;
    const int columns = q.record().count();
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < columns; ++i)
            fields << text(q.value(i));
        out << fields.join(QLatin1Char('|'));
    }
    return out.join(QStringLiteral("; "));
}

// The warehouse the purchases of these tests go to, chosen on the document rather than left to
// the default of a new database: GUDANG.
inline constexpr int Warehouse = 1;

// A document over the data module with a supplier, an invoice number, the warehouse above and
// lines typed as the code cell takes them ("2*MIE-DUS"), each finished as Enter on the quantity
// does.
inline void fill(PurchaseDocument &doc, int supplier, const QString &invoice, const QStringList &codes)
{
    doc.startNew();
    doc.setWarehouse(Warehouse);
    doc.setSupplier(supplier);
    doc.setInvoiceNumber(invoice);
    for (const QString &code : codes) {
        const int row = doc.basket().ensureBlankLine();
        doc.basket().enterCode(row, code);
        doc.basket().finishLine(row);
    }
    doc.basket().ensureBlankLine();
}

} // namespace purchasefixtures

// The start of a test that runs on both sessions (its data column "mariadb"): `env` on the
// row's backend holding the rows of addRows() as `rows`, purchases posted at once or not.
#define PURCHASE_SESSION(env, rows, directPosting)                                                \
    QFETCH(bool, mariadb);                                                                        \
    if (mariadb)                                                                                  \
        REQUIRE_MARIADB();                                                                        \
    const auto env##Fixture = std::make_unique<BackendFixture>(mariadb);                          \
    TestEnv *const env = &env##Fixture->env();                                                    \
    const purchasefixtures::Rows rows = purchasefixtures::addRows();                              \
    purchasefixtures::setDirectPosting(directPosting)
