#pragma once
// An item as its dialog saves a new one: a code, a name, prices and one price tier.

#include "masters/core/itempricing.h"
#include "masters/core/itemrecord.h"

inline ItemSave newItem(const QString &code, const QString &name)
{
    ItemSave s;
    s.item.kode = code;
    s.item.namabarang = name;
    s.item.hpokok = s.item.hbeli = s.item.hbelippn = Money::fromRupiah(4000);
    s.item.hjual = s.item.hjual2 = Money::fromRupiah(5000);
    s.item.tglinputbrg = QDate(2024, 3, 5);
    itempricing::Tiers tiers;
    tiers[0].price = Money::fromRupiah(5000);
    tiers[0].maxQty = 10;
    s.tiers = itempricing::tierRows(tiers);
    return s;
}
