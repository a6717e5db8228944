#pragma once
// The effects a document kind has on the shop's running state, as data: each kind of the
// sale and purchase families carries one of these, and posting::apply() (documentposting.h)
// runs it on a document with a sign.

#include "stock/core/stockrecords.h"

#include <QString>
#include <optional>

namespace posting {

enum class When {
    Never,
    AtSave,      // with the save, whatever the posted flag
    WhenPosted,  // with the save of a document stored posted, else with its posting
};

// The stock rule a line moves the warehouse by (stock/core/stockrecords.h).
enum class StockRule {
    In,           // stockIn: a purchase
    Out,          // stockOut, a missing row skipped
    OutCreating,  // stockOut, a missing row made below zero: a sale, a transfer, a purchase return, a write-off
    Back,         // stockBack, a missing row made: a sales return
};

enum class PartyTotals { None, Customer, OwnStore, Supplier };
enum class Recap {
    None,
    Sale,             // a receipt added to the day's row
    ReturnDeduction,  // its amounts taken off the day's row, no receipt counted
};
enum class SerialUnits { None, Sold };

struct Effects {
    // The stored document: where the posted flag and the lines are.
    QString headerTable;
    QString headerKey;        // idpenjualan, idpembelian
    QString lineTable;
    QString lineKey;          // idJual, idbeli

    // The goods of the lines move at one moment, all together: the warehouse row by
    // `stockRule`, the item's total (kemasan_qty_total) and the stock card. So for every item
    // its total stays the sum of its warehouse rows and of its card rows, whatever moment a
    // document is at.
    When goods = When::Never;
    int goodsSign = 0;                 // +1 into stock, -1 out of it
    StockRule stockRule = StockRule::Out;
    stock::OutCounter outCounter = stock::OutCounter::Sold;
    When lastDate = When::Never;       // follows the save; moved by no posting
    stock::LastDate lastDateColumn = stock::LastDate::Sale;
    stock::CardSide cardSide = stock::CardSide::Sales;
    QString cardText;                  // "%1" is the party's name

    std::optional<stock::CirculationKind> circulation;
    // Goods that do not move (a return the supplier replaces) are not counted either.
    bool circulationFollowsGoods = false;

    PartyTotals partyTotals = PartyTotals::None;
    int partySign = +1;                // a purchase return lowers the supplier's sums
    QString partyTable;                // the own stores' table of a transfer

    Recap recap = Recap::None;
    SerialUnits serialUnits = SerialUnits::None;

    // Whether the kind has anything for a transaction list to post.
    bool hasPosting() const;

    // Where the stored document is.
    void setTables(const QString &header, const QString &headerKeyColumn, const QString &lines,
                   const QString &lineKeyColumn);
    // Lines that move goods with `sign` (+1 into stock): with the save of a document stored
    // posted, else with its posting; the last date at the save.
    struct Goods {
        int sign = 0;
        StockRule rule = StockRule::Out;
        stock::OutCounter outCounter = stock::OutCounter::Sold;
        stock::LastDate lastDate = stock::LastDate::Sale;
        stock::CardSide cardSide = stock::CardSide::Sales;
        QString cardText = {};
    };
    void setGoods(const Goods &goods);
};

} // namespace posting
