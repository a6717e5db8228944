#pragma once
// What differs between the documents of the sale family. The cashier, its return and its
// transfer copy are one document with one basket and one set of amount rules; a kind names
// the tables it stores into, where its party comes from, which counter numbers it, how its
// goods move, its texts and the commands its window does not offer.

#include "pos/core/postingeffects.h"

#include <QString>
#include <QStringList>

enum class SalesKind {
    Sale,         // the cashier: a sale to a customer
    Return,       // goods a customer brings back
    Transfer,     // goods sent to another store of the shop
    HeldOrder,    // a basket put aside before payment
    VoidedSale,   // a cancelled sale or a deleted line, kept as a record
};

struct SalesDocumentKind {
    SalesKind kind = SalesKind::Sale;
    // Whether the kind is built on this document yet; the others are named for their turn
    // and hold only what is known of them.
    bool inUse = false;
    QString formClass;            // the window's class name
    QString caption;              // the window's design caption
    QString captionPrefix;        // before the day name and date of the document
    bool hijriInCaption = false;  // the Hijri date follows the Gregorian one

    // Tables (registry names).
    QString headerTable;
    QString lineTable;

    // The party: customers, or the shop's own stores.
    QString partyTable;
    QString partyCaption;
    QString visitWord;            // the party's last visit: "Terakhir <word> Hari ini"
    bool partyTotals = false;     // the save adds the document to the party's running sums
    bool partyPoints = false;     // ... and the shopping points and savings

    // Numbering: the counter table and its column (empty: the number is typed).
    QString counterTable;
    QString counterColumn;
    QString numberCaption;        // the caption of the number field

    // Goods and postings. Signs are those of the stored quantities: -1 out of stock, +1 back.
    int stockSign = 0;            // warehouse stock when the shop posts sales directly
    int stockCardSign = 0;        // `pc` of the stock card (0: no stock card)
    QString stockCardText;        // "%1" is the party's name
    QString circulationLabel;     // goods circulation row label (empty: none)
    bool dailyRecap = false;      // G8_jual_hari
    bool itemTotals = false;      // the item's last-sale date and total quantity
    bool serialUnits = false;     // serial-numbered units are marked sold
    bool advancesCounter = false; // the save draws the next number
    // All of the above as the posting applies it, with when each effect happens.
    posting::Effects effects;

    // Behaviour of the shared window.
    bool recordsVoids = false;          // cancel, close and line delete keep a voided record
    bool paidFollowsTotal = false;      // the paid amount is kept equal to the basket sum
    bool payEntryShowsGrandTotal = false; // entering the paid field shows the grand total, not the amount due
    bool printTickedAtStart = true;
    bool supplierFromPriceRow = false;  // a line's promotion supplier: the price row's, not the item's
    bool giftNotice = false;            // supplier promotions reached are shown after the save
    QString runningText;                // the running text strip; empty: the shop's receipt message
    QString savedText;                  // after a successful save
    QString failedText;                 // before the engine's message when a save fails

    // Commands (objectNames) the window hides and never shows for this kind.
    QStringList hiddenCommands;
    // The door of the rights table its save passes (rights::command): the transfer's is its
    // list's, since only that list opens the form.
    QString saveCommand;
    // The door of the save of a stored document opened from its list for editing: that list's
    // right, whatever window the edit is made in.
    QString editCommand;

    static const SalesDocumentKind &of(SalesKind kind);
};
