#pragma once
// Items the point-of-sale tests sell: tiers, a price row at 0, an item priced below its
// cost, wholesale and sales-agent prices, a serial-numbered item and an item with two units.

#include "tests/masters/tst_itemfixtures.h"

#include "pos/core/basketmodel.h"

namespace posfixtures {

using fixtures::rp;

struct Items {
    int sabun = 0;     // BRG001: 5000 to 10, 4800 to 50, 4500 to 100, 4400 to 10000
    int sampo = 0;     // BRG002: 8000 to 10, no band above
    int gula = 0;      // BRG003: one of its price rows at 0
    int kopi = 0;      // BRG004: cost 6000 above its price 5000
    int teh = 0;       // BRG005: "Grosir" 4200, "Sales" 4300
    int hp = 0;        // BRG006: sold by serial number
    int beras = 0;     // BRG007: "Pcs" at 6000 and "Dus" of 12 at 66000
    int dusRow = 0;    // the "Dus" price row of BRG007
};

inline Items addItems()
{
    TDMInventory &dm = *TDMInventory::instance();
    Items i;
    i.sabun = fixtures::addItem(QStringLiteral("BRG001"), QStringLiteral("Sabun Mandi"),
                                {{5000, 10}, {4800, 50}, {4500, 100}, {4400, 10000}});
    i.sampo = fixtures::addItem(QStringLiteral("BRG002"), QStringLiteral("Sampo Botol"), {{8000, 10}});
    i.gula = fixtures::addItem(QStringLiteral("BRG003"), QStringLiteral("Gula Pasir"), {{5000, 10}, {4800, 50}});
    dm.exec(QStringLiteral("UPDATE G5_hjual SET hjual = 0 WHERE idbarang = ? AND nourut = 2"), {i.gula});
    i.kopi = fixtures::addItem(QStringLiteral("BRG004"), QStringLiteral("Kopi Bubuk"), {{5000, 10}}, 1,
                               [](Item &item) { item.hbeli = item.hpokok = rp(6000); });
    i.teh = fixtures::addItem(QStringLiteral("BRG005"), QStringLiteral("Teh Celup"), {{5000, 10}, {4800, 100}}, 1,
                              [](Item &item) {
                                  item.hjualplga = rp(4200);
                                  item.hjualplgb = rp(4300);
                              });
    i.hp = fixtures::addItem(QStringLiteral("BRG006"), QStringLiteral("Telepon Genggam"), {{1500000, 10}}, 1,
                             [](Item &item) { item.hbeli = item.hpokok = rp(1200000); });
    dm.exec(QStringLiteral("UPDATE G5_hjual SET noseri = 1 WHERE idbarang = ?"), {i.hp});
    i.beras = fixtures::addItem(QStringLiteral("BRG007"), QStringLiteral("Beras Wangi"), {{6000, 100}});
    i.dusRow = fixtures::addVariant(i.beras, QStringLiteral("BRG007"), QStringLiteral("Dus"), 12, 66000, 0, 100);
    return i;
}

// A supplier's promotion: a gift from `minimum` rupiah of the supplier's goods.
inline void addPromo(TDMInventory &dm, int supplier, const QString &name, qint64 minimum, const QString &gift)
{
    dm.exec(QStringLiteral("INSERT INTO G3_supplier_promo (idsupplier, kode, nama, kota, belanja_min, ket_hadiah, "
                           "bayar, sisahutang) VALUES (?, ?, ?, 'Bandung', ?, ?, 0, 0)"),
            {supplier, name.left(3), name, Money::fromRupiah(minimum).toVariant(), gift});
}

// A basket line of `net` rupiah counting towards `supplier`'s promotion.
inline BasketLine promoLine(int supplier, qint64 net)
{
    BasketLine l;
    l.IDBarang = 1;
    l.KdBarang = QStringLiteral("X");
    l.idsup = supplier;
    l.Jml = 1;
    l.HJual2 = rp(net);
    return l;
}

// A fresh database holding the items, and a basket of `blankRows` blank lines over them.
struct BasketFixture {
    explicit BasketFixture(int blankRows) : items(addItems()), record(env.dm()), basket(&record)
    {
        basket.reset(blankRows);
    }

    TestEnv env;
    Items items;
    ItemRecord record;
    BasketModel basket;
};

} // namespace posfixtures
