#pragma once
// Rows the item tests start from: categories, suppliers, items with tier rows, variants,
// stock rows. Everything is written through the item record where it can be.

#include "masters/core/itempricing.h"
#include "masters/core/itemrecord.h"
#include "shell/core/session.h"
#include "tests/support/testenv.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace fixtures {

inline Money rp(qint64 rupiah) { return Money::fromRupiah(rupiah); }

// A logged-in operator for the saves.
inline Session operatorSession(int operatorId = 1)
{
    Session s;
    s.operatorId = operatorId;
    s.userName = QStringLiteral("admin");
    // A name of the fixture, no operator of the database: its saves are setup work.
    s.setupWork = true;
    return s;
}

inline QVariant value(const QString &sql, const QVariantList &values = {})
{
    return TDMInventory::instance()->scalar(sql, values);
}

// Each row of `q` as its fields joined by "|", or only its field `field` when one is named.
inline QStringList rowTexts(QSqlQuery &&q, const QString &field = QString())
{
    QStringList out;
    while (q.next()) {
        const QSqlRecord r = q.record();
        QStringList fields;
        for (int i = 0; i < r.count(); ++i)
            if (field.isEmpty() || r.fieldName(i).compare(field, Qt::CaseInsensitive) == 0)
                fields << r.value(i).toString();
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

inline int count(const QString &sql, const QVariantList &values = {}) { return value(sql, values).toInt(); }

inline int addCategory(const QString &name, const QString &code = QString())
{
    return int(TDMInventory::instance()->insert(
        QStringLiteral("INSERT INTO G5_kategori (namakategori, kdkat) VALUES (?, ?)"), {name, code}));
}

inline int addSupplier(const QString &name, const QString &code = QStringLiteral("S1"))
{
    return int(TDMInventory::instance()->insert(QStringLiteral("INSERT INTO G3_supplier (nama, kode) VALUES (?, ?)"),
                                                {name, code}));
}

// An item with tier rows (price, max) written as the item dialog writes them.
inline int addItem(const QString &code, const QString &name, const QList<std::pair<qint64, int>> &tiers = {{5000, 10}},
                   int categoryId = 1, std::function<void(Item &)> adjust = {})
{
    const ItemRecord record;
    Item item;
    item.kode = code;
    item.namabarang = name;
    item.hpokok = item.hbeli = item.hbelippn = rp(4000);
    item.hjual = item.hjual2 = tiers.isEmpty() ? Money() : rp(tiers.first().first);
    item.idkategori = categoryId;
    item.idsupplierutama = 1;
    item.tglinputbrg = QDate(2024, 3, 1);
    if (adjust)
        adjust(item);
    itempricing::Tiers input;
    for (int i = 0; i < tiers.size() && i < itempricing::TierCount; ++i) {
        input[i].price = rp(tiers[i].first);
        input[i].maxQty = tiers[i].second;
    }
    item.idbarang = record.insertItem(item);
    record.insertTierRows(item, itempricing::tierRows(input), 0, 0);
    return item.idbarang;
}

// A unit variant row of an item.
inline int addVariant(int idbarang, const QString &code, const QString &unit, double contents, qint64 price,
                      int from = 0, int to = 100)
{
    PriceRow p;
    p.idbarang = idbarang;
    p.kode = code;
    p.namabarang = QStringLiteral("Varian ") + unit;
    p.satuan = unit;
    p.isi_satuan = contents;
    p.jumlah1 = from;
    p.jumlah2 = to;
    p.hargajual1 = p.hjual = p.hjual2 = rp(price);
    p.hpokok = p.hbeli = p.hbelippn = rp(4000) * contents;
    p.nourut = 1;
    return ItemRecord().insertPriceRow(p);
}

inline void addStock(int warehouse, int idbarang, double quantity)
{
    TDMInventory::instance()->exec(
        QStringLiteral("INSERT INTO G6_mbarang_1 (idgudang, idbarang, jumlah) VALUES (?, ?, ?)"),
        {warehouse, idbarang, quantity});
}

// A child of a window by its objectName; a missing one ends the test program.
template <typename T>
T *child(QWidget *w, const QString &name)
{
    auto *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no child %s", qPrintable(name));
    return c;
}

inline void click(QWidget *w, const QString &button) { QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton); }

} // namespace fixtures
