#pragma once
// Documents stored unposted by an earlier program, brought to the moment at which every
// document moves its goods today. That program moved the item total and stock card of a
// purchase, a purchase return, a write-off and a sales return at their save and left only
// the warehouse row to the posting; it moved a branch transfer's item total and card at its
// save and its warehouse row never. Today the three move together: with the posting of the
// purchase and return kinds, with the save of a transfer. So the upgrade takes back what the
// earlier save moved of the first kinds (their posting moves it again, once), and moves the
// warehouse row of each transfer (its delete takes back all three), through the kinds' own
// posting effects. Documents stored posted moved all three at their save and stay as they are.

class TDMInventory;

namespace unpostedgoods {

// Within the caller's transaction: converts every document of those kinds stored unposted.
// Run once per database, as the upgrade's program step.
void convert(TDMInventory &dm);

// Supplies convert() as the work of its upgrade step; called before the data module connects.
void supplyUpgrade();

} // namespace unpostedgoods
