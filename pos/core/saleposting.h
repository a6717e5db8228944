#pragma once
// Which stock effects of a sale happen when, as the sales kinds' posting data has them. A sale stored posted (the shop's direct-posting
// switch on) moves the stock at its save; a sale stored unposted moves nothing of it until a
// transaction list posts it, and the posting then applies exactly these effects (unposting
// takes them back). The save, the edit of a stored sale and the lists' posting all read
// this one rule, so no effect is applied twice and none is lost.
//
// The circulation count, the item's last-sale date and the serial units are not stock
// effects of posting: the save always writes them.
//
// A return and the purchase family follow the same moment. A branch transfer, which no list
// posts, moves all three with its save.

namespace saleposting {

struct StockEffects {
    bool warehouseStock = false;  // G6_mbarang_1 of the line's warehouse
    bool itemQuantity = false;    // kemasan_qty_total of G5_barang
    bool stockCard = false;       // G14_katustok rows (when the stock card is switched on)

    bool operator==(const StockEffects &) const = default;
};

// What the save applies at once to a sale stored with `posted`.
StockEffects atSave(bool posted);
// The same for a branch transfer.
StockEffects transferAtSave(bool posted);
// What posting a stored unposted sale applies, and unposting takes back.
StockEffects ofPosting();
// What a stored sale has applied so far: what its save applied, and, once it has been
// posted by a list after an unposted save, what the posting applied. Editing or deleting the
// sale takes exactly this back.
StockEffects applied(bool postedNow);

} // namespace saleposting
