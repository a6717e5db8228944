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
    Out,          // stockOut, a missing row skipped: a sale, a transfer
    OutCreating,  // stockOut, a missing row made below zero: a purchase return, a write-off
    Back,         // stockBack: a sales return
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

    When stock = When::Never;
    StockRule stockRule = StockRule::Out;
    stock::OutCounter outCounter = stock::OutCounter::Sold;

    When itemQuantity = When::Never;   // kemasan_qty_total of the item
    int itemSign = 0;
    When lastDate = When::Never;       // follows the save; moved by no posting
    stock::LastDate lastDateColumn = stock::LastDate::Sale;

    When card = When::Never;
    stock::CardSide cardSide = stock::CardSide::Sales;
    int cardSign = 0;                  // `pc` is cardSign * the line's quantity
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
    // Lines that move goods with `sign` (+1 into stock): the warehouse by `rule` when posted,
    // the item total and card at `itemAndCard`, the last date at the save.
    struct Goods {
        int sign = 0;
        StockRule rule = StockRule::Out;
        stock::OutCounter outCounter = stock::OutCounter::Sold;
        When itemAndCard = When::AtSave;
        stock::LastDate lastDate = stock::LastDate::Sale;
        stock::CardSide cardSide = stock::CardSide::Sales;
        int cardSign = 0;
        QString cardText = {};
    };
    void setGoods(const Goods &goods);
};

} // namespace posting
